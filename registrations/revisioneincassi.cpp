#include "registrations/revisioneincassi.h"

#include "core/catalogue.h"
#include "registrations/importo.h"
#include "registrations/incassi_interno.h"

#include "core/archivi/archivio.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/ui.h"

namespace lumera {
namespace {

// The revision's status-check positions: load, then the writing steps
// counted from their base as the entry's are.
struct PosizioniRevisione {
    int lettura;       // first line of the registration
    int conto;         // an account's name
    int togli;         // the take-out
    int baseScrittura;
};

const PosizioniRevisione& posizioni(LatoIncasso lato)
{
    static const PosizioniRevisione incasso{622, 623, 625, 603};
    static const PosizioniRevisione pagamento{647, 648, 650, 628};
    return lato == LatoIncasso::Incasso ? incasso : pagamento;
}

// The old registration's marks: each instalment of the old party whose mark
// and number are the old registration's. `nuova`: the mark it keeps, or
// nullptr when it opens again.
int spostaMarche(const RevisioneIncasso& r, VmxHandle sc,
                 const std::function<bool(const RataAperta&)>& resta, const QString& nuovaData, const QString& nuovoNumero)
{
    if (r.parteVecchia.isEmpty())
        return VmxOk;
    const QString& numero = r.registrazione.numero;
    std::vector<RataAperta> marcate;
    int s = scorriRateParte(r.incasso.lato, sc, r.parteVecchia, [&](const RataAperta& rata) {
        if (rata.marca == r.dataVecchia && rata.registrazione == numero)
            marcate.push_back(rata);
    });
    for (const RataAperta& rata : marcate) {
        if (s != VmxOk)
            break;
        const bool tiene = resta(rata);
        s = marcaRata(r.incasso.lato, sc, rata.chiave, tiene ? nuovaData : QString(), tiene ? nuovoNumero : QString(),
                      [&](const RataAperta& ora) { return ora.marca == r.dataVecchia && ora.registrazione == numero; });
    }
    return s;
}

}  // namespace

QString numeroDocumentoMostrato(const QString& memorizzato)
{
    return formatta(static_cast<long long>(Val(memorizzato)), QStringLiteral("######"));
}

int caricaRevisioneIncasso(LatoIncasso lato, const QString& numero, RevisioneIncasso& revisione)
{
    revisione = RevisioneIncasso{};
    const PosizioniRevisione& pos = posizioni(lato);
    const Sessione& sessione = contesto().sessione;
    Incasso& i = revisione.incasso;
    i.lato = lato;
    i.edizione = sessione.edizione;
    i.annolavoro = sessione.annolavoro;

    ArchivioAperto mc, tt;
    int s = apriGiornaleEImmagini(mc, tt);
    if (s != VmxOk)
        return s;
    s = leggiRegistrazioneSegnalando(mc.h, numero, revisione.registrazione, pos.lettura);
    if (s != VmxOk)
        return s;
    const Registrazione& reg = revisione.registrazione;
    const RecMovContabili& prima = reg.prima;
    i.dataregistrazione = mostradata(prima.dataregistrazione);
    i.numerodocumento = numeroDocumentoMostrato(prima.numerodocumento);
    i.datadocumento = mostradata(prima.datadocumento);
    i.descrizione = rtrim(prima.descrizione);
    const double totale = lato == LatoIncasso::Incasso ? prima.dare : prima.avere;
    i.totale = {formatta(Money::fromDouble(totale), profiloEdizione(i.edizione).maschera(QStringLiteral("#,##0.00"))),
                totale};
    i.contropartita = nomeConto(prima.sottoconto, pos.conto);
    if (reg.linee.size() > 1) {
        revisione.parteVecchia = reg.linee[1].sottoconto;
        i.parte = nomeConto(revisione.parteVecchia, pos.conto + 1);
    }
    revisione.dataVecchia = prima.dataregistrazione;

    // The rows: the first record whatever it holds, then the ones with an
    // invoice number, moving up.
    const Archivio<RecTt> immagini(tt.h);
    int riga = 0;
    for (Letto<RecTt> letto = immagini.trova(1, numero);
         letto.trovato() && letto.record.numeroregistrazione == numero && riga < kRigheIncasso;
         letto = immagini.successivo(1)) {
        const RecTt& immagine = letto.record;
        if (riga == 0 || !immagine.colonna1.isEmpty()) {
            RigaIncasso& r = i.righe[size_t(riga++)];
            r.numero = immagine.colonna1;
            r.datafattura = immagine.colonna2;
            r.importo = importoLetto(immagine.colonna3, i.edizione);
            r.abbuono = importoLetto(immagine.colonna4, i.edizione);
        }
    }
    return VmxOk;
}

EsitoIncasso registraRevisioneIncasso(const RevisioneIncasso& r)
{
    const PosizioniRevisione& pos = posizioni(r.incasso.lato);
    OpzioniScrittura o;
    o.soloMaschera = true;
    o.marca = false;  // the rows carry no due date: nothing new is marked
    o.basePosizioni = pos.baseScrittura;
    o.primaDiScrivere = [&](VmxHandle mc) { return togliRegistrazione(mc, r.registrazione, true, pos.togli); };
    o.dopoScritto = [&](VmxHandle sc, const EsitoIncasso& scritto) {
        // Still marked while the party is the same and a row that collects
        // or pays names the invoice.
        auto resta = [&](const RataAperta& rata) {
            if (scritto.parte != r.parteVecchia)
                return false;
            for (const RigaIncasso& riga : r.incasso.righe)
                if (Money::fromDouble(riga.importo.valore) > Money() && rigaNominaFattura(r.incasso.lato, riga, rata))
                    return true;
            return false;
        };
        return spostaMarche(r, sc, resta, datainversa(r.incasso.dataregistrazione), scritto.numeroregistrazione);
    };
    return eseguiIncasso(r.incasso, o);
}

bool eliminaRevisioneIncasso(const RevisioneIncasso& r)
{
    if (ui().question(QStringLiteral("Cancellare la registrazione?"), QStringLiteral("Attenzione"), Buttons::YesNo,
                      Answer::No, Icon::Question) != Answer::Yes)
        return false;
    const PosizioniRevisione& pos = posizioni(r.incasso.lato);
    BusyScope attesa;
    const int s = inUnita([&] {
        return conArchiviBloccati(r.incasso.lato, pos.togli, [&](VmxHandle mc, VmxHandle, VmxHandle sc) {
            const int t = togliRegistrazione(mc, r.registrazione, true, pos.togli);
            if (t != VmxOk)
                return t;
            return spostaMarche(r, sc, [](const RataAperta&) { return false; }, QString(), QString());
        });
    });
    return s == VmxOk;
}

}  // namespace lumera
