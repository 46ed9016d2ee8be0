#include "yearend/suspendeddocuments.h"

#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/copy.h"
#include "core/counters.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "core/ui.h"
#include "yearend/openingbalances.h"

#include <vector>

namespace lumera {
namespace {

// The stage fields, in the order documentoSospeso() reads them.
enum Stadio { kOfferta, kConferma, kBollaProforma, kBollaVendita, kFatturaProforma, kFattura, kOrdine, kBollaCarico };

const QStringList kCampiStadi{
    QStringLiteral("numeroofferta"),        QStringLiteral("numeroconferma"), QStringLiteral("numerobollaproforma"),
    QStringLiteral("numerobollavendita"),   QStringLiteral("numerofatturaproforma"), QStringLiteral("numerofattura"),
    QStringLiteral("numeroordinefornitore"), QStringLiteral("numerobollacarico")};

struct Passo {
    bool PassiDocumenti::*scelto;
    Stadio stadio;          // its own stage: not "" and the index scanned
    int indice;             // of "xx", the field number of that stage
    std::vector<Stadio> vuoti;  // the stages that must still be ""
    int posizione;          // open; counter read and write follow it
};

// In the order the passes run (not the order of the boxes).
const Passo kPassi[] = {
    {&PassiDocumenti::offerte, kOfferta, 1, {kConferma, kBollaProforma, kBollaVendita, kFattura}, 2310},
    {&PassiDocumenti::bolleProforma, kBollaProforma, 3, {kBollaVendita, kFattura}, 2301},
    {&PassiDocumenti::conferme, kConferma, 2, {kBollaProforma, kBollaVendita, kFattura}, 2304},
    {&PassiDocumenti::fattureProforma, kFatturaProforma, 5,
     {kOfferta, kConferma, kBollaProforma, kBollaVendita, kFattura}, 2307},
    {&PassiDocumenti::ordiniFornitori, kOrdine, 10, {kBollaCarico}, 2313},
};

constexpr int kPosInserimento = 84;
const QString kXx = QStringLiteral("xx");

// One pass: the previous "xx" opened by name, its kind's index read once,
// each document passing the test read whole and inserted as a copy.
int passo(const Passo& p, VmxHandle xx, NumeratoreInBlocco& numeratore)
{
    ArchivioProprio<RecDocumenti> precedente;
    int s = precedente.apri(nomeArchivioAnnoPrecedente(kXx), p.posizione);
    if (s != VmxOk)
        return s;
    const int n = int(&p - kPassi);
    std::vector<QString> chiavi;
    QString stadi[8];
    s = vmxLeggiCampi(precedente.handle(), p.indice, QString(), kCampiStadi, [&](const VmxCampiLetti& r) {
        for (int i = 0; i < 8; ++i)
            stadi[i] = r.text(i);
        if (documentoSospeso(n, stadi))
            chiavi.push_back(r.primaryKey());
        return true;
    });
    if (s != VmxNotFound)
        return controlla(s, Operazione::lettura, kArchivioXx, p.posizione);
    for (const QString& chiave : chiavi) {
        const Letto<RecDocumenti> letto = leggiDocumento(precedente, chiave, p.posizione);
        if (!letto.trovato())
            return letto.stato;
        RecDocumenti copia;
        copiadocumento(letto.record, copia);
        QString nuova;
        s = numeratore.inserisci(xx, copia, nuova);
        if (s != VmxOk)
            return s;
    }
    return precedente.chiudi(p.posizione);
}

}  // namespace

bool documentoSospeso(int passo, const QString (&stadi)[8])
{
    const Passo& p = kPassi[passo];
    if (stadi[p.stadio].isEmpty())
        return false;
    for (const Stadio v : p.vuoti)
        if (!stadi[v].isEmpty())
            return false;
    return true;
}

bool documentoSospeso(int passo, const RecDocumenti& d)
{
    const QString stadi[8] = {d.numeroofferta,         d.numeroconferma, d.numerobollaproforma,
                              d.numerobollavendita,    d.numerofatturaproforma, d.numerofattura,
                              d.numeroordinefornitore, d.numerobollacarico};
    return documentoSospeso(passo, stadi);
}

EsitoTrasferimento trasferisciDocumentiSospesi(const PassiDocumenti& passi)
{
    EsitoTrasferimento controlli;
    if (!controlliTrasferimento(&RecCt::trasferimentodocumenti, controlli))
        return controlli;
    BusyScope attesa;
    const int s = inUnita([&] {
        // The lock a document registration holds: no document of any
        // workstation is written until the transfer ends.
        const Archivio<RecProgressivi> pr = Archivio<RecProgressivi>::inUso();
        int t = pr.bloccaPerAggiornare(kXx, kPassi[0].posizione + 1, QStringLiteral("il progressivo \"xx\""));
        if (t != VmxOk)
            return t;
        t = sottoFlagAnno(&RecCt::trasferimentodocumenti, [&] {
            ArchivioAperto xx;
            int u = apriAnnoCorrente(xx, kXx, kArchivioXx, kPosInserimento);
            // Counter "xx" is locked for the whole unit: read once, written once.
            NumeratoreInBlocco numeratore({kXx, kArchivioXx, kPassi[0].posizione + 1, kPassi[0].posizione + 2,
                                           kPosInserimento});
            for (const Passo& p : kPassi)
                if (u == VmxOk && passi.*p.scelto)
                    u = passo(p, xx.h, numeratore);
            return u == VmxOk ? numeratore.chiudi() : u;
        });
        const int sblocco = pr.sblocca(kXx);
        return t == VmxOk ? controlla(sblocco, Operazione::scrittura, pr.numero(), kPassi[0].posizione + 2) : t;
    });
    return esitoTrasferimento(s);
}

}  // namespace lumera
