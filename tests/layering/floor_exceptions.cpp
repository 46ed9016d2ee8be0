#include "layering/layering.h"

namespace layering {

// Every headless file outside core/ that still calls the engine's raw record
// calls, and why. An area moved onto the typed archives leaves this list; a
// new file is never added to it "not yet moved".
const std::vector<Exception>& rawCallExceptions()
{
    using R = Reason;
    static const std::vector<Exception> list = {
        {"company/install.cpp", R::AnyArchive},
        {"company/newyear.cpp", R::AnyArchive},
        {"company/workarchive.cpp", R::AnyArchive},
        {"documents/annullamento.cpp", R::BulkRead},
        {"documents/bollariepilogativa.cpp", R::BulkRead},
        {"documents/fatturariepilogativa.cpp", R::BulkRead},
        {"documents/ristampa.cpp", R::BulkRead},
        {"documents/storno.cpp", R::BulkRead},
        {"documents/vistadocumento.cpp", R::BulkRead},
        {"duedates/bankreceipts.cpp", R::BulkRead},
        {"duedates/duedates.cpp", R::BulkRead},
        {"duedates/reminders.cpp", R::BulkRead},
        {"duedates/schedules.cpp", R::BulkRead},
        {"ledger/accountcard.cpp", R::BulkRead},
        {"ledger/chart.cpp", R::BulkRead},
        {"ledger/journalprint.cpp", R::BulkRead},
        {"ledger/journalview.cpp", R::BulkRead},
        {"ledger/rebuild.cpp", R::BulkRead},
        {"lire/lifoeuro.cpp", R::BulkRead},
        {"parties/documentiagenti.cpp", R::BulkRead},
        {"parties/provvigioni.cpp", R::BulkRead},
        {"parties/selettiva.cpp", R::BulkRead},
        {"parties/stampeagenti.cpp", R::BulkRead},
        {"parties/vista.cpp", R::BulkRead},
        {"registrations/incassi.cpp", R::BulkRead},
        {"spreadsheet/fatturato.cpp", R::BulkRead},
        {"utilities/copiaarchivi.cpp", R::AnyArchive},
        {"vat/annuallists.cpp", R::BulkRead},
        {"vat/intra.cpp", R::BulkRead},
        {"vat/receiptsummary.cpp", R::BulkRead},
        {"vat/registerprint.cpp", R::BulkRead},
        {"vat/registers.cpp", R::BulkRead},
        {"vat/settlement.cpp", R::BulkRead},
        {"warehouse/lifo/calcololifo.cpp", R::BulkRead},
        {"warehouse/lifo/stampalifo.cpp", R::BulkRead},
        {"warehouse/listini.cpp", R::BulkRead},
        {"warehouse/movementlist.cpp", R::BulkRead},
        {"warehouse/reports/movimenti.cpp", R::BulkRead},
        {"warehouse/reports/selezione.cpp", R::BulkRead},
        {"warehouse/reports/stampecomponenti.cpp", R::BulkRead},
        {"warehouse/statistichearticolo.cpp", R::BulkRead},
        {"warehouse/statistichemovimenti.cpp", R::BulkRead},
        {"warehouse/stockrebuild.cpp", R::BulkRead},
        {"warehouse/vendutoarticoli.cpp", R::BulkRead},
        {"yearend/balancesheet.cpp", R::BulkRead},
        {"yearend/openitems.cpp", R::BulkRead},
        {"yearend/suspendeddocuments.cpp", R::BulkRead},
    };
    return list;
}

}  // namespace layering
