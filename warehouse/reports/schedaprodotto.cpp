#include "warehouse/reports/schedaprodotto.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/ui.h"
#include "printing/report_frame.h"
#include "warehouse/componenti.h"
#include "warehouse/distinte.h"

#include <vector>

namespace lumera {
namespace {

constexpr int kLarghezza = 95;

bool commessa(const RichiestaSchedaProdotto& r) { return r.tipo == RichiestaSchedaProdotto::Tipo::Commessa; }

QString importo(Money m) { return formatta(m, QStringLiteral("###,###,##0.00")); }

// The rows of the bill in element order, each component read once per row.
// A read failing other than "not found" is reported and gives none.
std::optional<std::vector<RigaSchedaProdotto>> righeScheda(const RichiestaSchedaProdotto& r,
                                                           const RecProdottoFinito& pf, Money& totale)
{
    ArchivioAperto cp;
    if (apriArchivioComponenti(cp) != VmxOk)
        return std::nullopt;
    const Money daProdurre = commessa(r) ? Money::fromDouble(r.quantita.value_or(0)) : Money::fromUnits(1);
    std::vector<RigaSchedaProdotto> righe;
    for (std::size_t e = 1; e <= std::size_t(kMassimoRigheDistinta); ++e) {
        if (pf.componente[e].isEmpty())
            continue;
        const LetturaComponente l = leggiComponente(pf.componente[e], cp.h);
        RigaSchedaProdotto riga;
        riga.elemento = int(e);
        riga.codice = pf.componente[e];
        if (l.stato == VmxNotFound) {
            // Its own row, cleared: nothing of the previous component.
            segnalaComponenteMancante(pf.componente[e]);
        } else if (l.stato != VmxOk) {
            controlla(l.stato, Operazione::lettura, kArchivioCp,
                      commessa(r) ? kPosComponenteCommessa : kPosComponenteScheda);
            return std::nullopt;
        } else {
            if (l.componente.categoria == kCategoriaEsclusa && !r.asterischi)
                continue;
            riga.descrizione = l.componente.descrizione;
            riga.unitamisura = l.componente.unitamisura;
            riga.prezzo = Money::fromDouble(l.componente.prezzo);
        }
        riga.quantita = multiplyRound(daProdurre, Money::fromDouble(pf.quantita[e]), Rounding::Nearest);
        riga.importo = multiplyDoubleRound(riga.quantita, l.trovato() ? l.componente.prezzo : 0, Rounding::Nearest);
        totale += riga.importo;
        righe.push_back(riga);
    }
    return righe;
}

}  // namespace

QString titoloSchedaProdotto(const RichiestaSchedaProdotto& r, const QString& data, const QString& descrizione,
                             int pagina)
{
    const QString prodotto = r.codice + QLatin1Char(' ') + descrizione;
    const QString pag = QStringLiteral("Pag. ") + QString::number(pagina);
    const int lunghezze = int(r.codice.size() + descrizione.size());
    if (commessa(r))
        return QStringLiteral("Data: ") + data + QStringLiteral("  COMMESSA PRODUZIONE:") + r.testoQuantita +
               QLatin1Char(' ') + prodotto + QString(std::max(0, 45 - lunghezze), QLatin1Char(' ')) + pag;
    return QStringLiteral("Data: ") + data + QStringLiteral("   SCHEDA PRODOTTO FINITO: ") + prodotto +
           QString(std::max(0, 43 - lunghezze), QLatin1Char(' ')) + pag;
}

QString colonneSchedaProdotto(bool valori)
{
    return valori ? QString::fromUtf8("    Codice        Descrizione componente         UM  Quantità        Prezzo       Importo")
                  : QString::fromUtf8("    Codice        Descrizione componente         UM  Quantità ");
}

QString rigaSchedaProdotto(const RigaSchedaProdotto& r, bool valori)
{
    QString t;
    accodaColonna(t, colonnaCifra(0, 3), formatta(r.elemento, QStringLiteral("###")));
    accodaColonna(t, colonnaTesto(1, 14), r.codice);
    accodaColonna(t, colonnaTesto(0, 31), r.descrizione);
    accodaColonna(t, colonnaTesto(0, 2), r.unitamisura);
    accodaColonna(t, colonnaCifra(0, 10), formatta(r.quantita, QStringLiteral("###,##0.00")));
    if (valori) {
        accodaColonna(t, colonnaCifra(0, 14), importo(r.prezzo));
        accodaColonna(t, colonnaCifra(0, 14), importo(r.importo));
    }
    return t;
}

QString totaleSchedaProdotto(Money totale, bool lire)
{
    return QStringLiteral("Totale importo:") +
           formatta(totale, profiloValuta(lire).maschera(QStringLiteral("###,###,##0.00")));
}

EsitoSchedaProdotto stampaSchedaProdotto(const RichiestaSchedaProdotto& r, const AmbienteStampaMagazzino& ambiente,
                                         SuperficieStampa& superficie)
{
    EsitoSchedaProdotto esito;
    if (r.codice.isEmpty())
        return esito;
    std::optional<BusyScope> clessidra(std::in_place);
    // "OK" checks the product itself: Enter may come before the code is left.
    const ProdottoControllato p =
        controllaProdotto(r.codice, true, commessa(r) ? kPosDistintaCommessa : kPosDistintaScheda);
    if (!p.valido()) {
        esito.esito = p.esito == ProdottoControllato::Errore ? EsitoSchedaProdotto::Errore : EsitoSchedaProdotto::Rifiutato;
        return esito;
    }
    const auto righe = righeScheda(r, p.pf, esito.totale);
    if (!righe) {
        esito.esito = EsitoSchedaProdotto::Errore;
        return esito;
    }
    esito.esito = EsitoSchedaProdotto::Stampato;
    esito.righe = int(righe->size());

    CorniceStampa c(superficie);
    c.larghezza = kLarghezza;
    c.limiteRighe = ambiente.righePagina;
    c.righeDopoLimite = r.valori ? 3 : 1;
    const QString descrizione = p.descrizione;
    c.intestazione = [&](int pagina) {
        return QStringList{c.regola(), titoloSchedaProdotto(r, ambiente.data, descrizione, pagina), ambiente.azienda,
                           c.regola(), colonneSchedaProdotto(r.valori)};
    };
    if (!c.inizia(ambiente.anteprima)) {
        esito.stampa = c.chiudi(QStringList());
        return esito;
    }
    for (const RigaSchedaProdotto& riga : *righe)
        c.riga(rigaSchedaProdotto(riga, r.valori));
    clessidra.reset();
    QStringList fine;
    if (r.valori)
        fine << QString() << totaleSchedaProdotto(esito.totale, ambiente.lire);
    fine << c.regola();
    esito.stampa = c.chiudi(fine);
    return esito;
}

EsitoSchedaProdotto stampaSchedaProdottoInUso(const RichiestaSchedaProdotto& r, bool anteprima,
                                              SuperficieStampa& superficie)
{
    return stampaSchedaProdotto(r, AmbienteStampaMagazzino::dalContesto(anteprima), superficie);
}

}  // namespace lumera
