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
        {"documents/annullamento.cpp", R::NotYetMoved},
        {"documents/bollariepilogativa.cpp", R::NotYetMoved},
        {"documents/fatturariepilogativa.cpp", R::NotYetMoved},
        {"documents/print.cpp", R::NotYetMoved},
        {"documents/registrazione.cpp", R::NotYetMoved},
        {"documents/revisione.cpp", R::NotYetMoved},
        {"documents/riepilogo.cpp", R::NotYetMoved},
        {"documents/ristampa.cpp", R::NotYetMoved},
        {"documents/schemi.cpp", R::NotYetMoved},
        {"documents/scritturedocumento.cpp", R::NotYetMoved},
        {"documents/storno.cpp", R::NotYetMoved},
        {"documents/vistadocumento.cpp", R::NotYetMoved},
        {"duedates/bankreceipts.cpp", R::BulkRead},
        {"duedates/duedates.cpp", R::BulkRead},
        {"duedates/reminders.cpp", R::BulkRead},
        {"ledger/accountcard.cpp", R::BulkRead},
        {"ledger/journalprint.cpp", R::BulkRead},
        {"ledger/journalview.cpp", R::BulkRead},
        {"ledger/rebuild.cpp", R::BulkRead},
        {"parties/documentiagenti.cpp", R::BulkRead},
        {"parties/provvigioni.cpp", R::BulkRead},
        {"parties/selettiva.cpp", R::BulkRead},
        {"parties/stampeagenti.cpp", R::BulkRead},
        {"parties/vista.cpp", R::BulkRead},
        {"spreadsheet/fatturato.cpp", R::BulkRead},
        {"utilities/copiaarchivi.cpp", R::AnyArchive},
        {"vat/annuallists.cpp", R::BulkRead},
        {"vat/intra.cpp", R::BulkRead},
        {"vat/receiptsummary.cpp", R::BulkRead},
        {"vat/registerprint.cpp", R::BulkRead},
        {"vat/registers.cpp", R::BulkRead},
        {"vat/settlement.cpp", R::BulkRead},
        {"warehouse/articlepickers.cpp", R::NotYetMoved},
        {"warehouse/articles.cpp", R::NotYetMoved},
        {"warehouse/componenti.cpp", R::NotYetMoved},
        {"warehouse/distinte.cpp", R::NotYetMoved},
        {"warehouse/lifo/calcololifo.cpp", R::NotYetMoved},
        {"warehouse/lifo/datilifo.cpp", R::NotYetMoved},
        {"warehouse/lifo/stampalifo.cpp", R::BulkRead},
        {"warehouse/listini.cpp", R::NotYetMoved},
        {"warehouse/magazzini.cpp", R::NotYetMoved},
        {"warehouse/movementlist.cpp", R::NotYetMoved},
        {"warehouse/movimenticomponenti.cpp", R::NotYetMoved},
        {"warehouse/produzione.cpp", R::NotYetMoved},
        {"warehouse/reports/movimenti.cpp", R::NotYetMoved},
        {"warehouse/reports/selezione.cpp", R::BulkRead},
        {"warehouse/reports/stampecomponenti.cpp", R::BulkRead},
        {"warehouse/schedamagazzino.cpp", R::NotYetMoved},
        {"warehouse/statistichearticolo.cpp", R::BulkRead},
        {"warehouse/statistichemovimenti.cpp", R::NotYetMoved},
        {"warehouse/stock.cpp", R::NotYetMoved},
        {"warehouse/stockrebuild.cpp", R::NotYetMoved},
        {"warehouse/vendutoarticoli.cpp", R::NotYetMoved},
        {"yearend/balancesheet.cpp", R::BulkRead},
        {"yearend/openitems.cpp", R::BulkRead},
        {"yearend/suspendeddocuments.cpp", R::BulkRead},
    };
    return list;
}

}  // namespace layering
