#include "warehouse/reports/inventario.h"

#include "core/archives.h"
#include "core/format.h"
#include "printing/report_frame.h"

namespace lumera {

namespace {

// The article in hand: one record, or a group of "Generale".
struct ArticoloInventario {
    QByteArray codice;
    QByteArray descrizione;
    Money quantita, quantitaPrezzo, valorePrezzo;  // loads (unloads) of the year
    double prezzo = 0;                             // last purchase price

    Money valore(Valorizzazione v, Rounding regola) const
    {
        if (v == Valorizzazione::UltimoPrezzoAcquisto)
            return multiplyDoubleRound(quantita, prezzo, regola);
        if (quantitaPrezzo.isZero())
            return Money();
        return multiplyDivideRound(valorePrezzo, quantita, quantitaPrezzo, regola);
    }
    // The same value, exact, into a total.
    void aggiungiA(FineSum& totale, Valorizzazione v) const
    {
        if (v == Valorizzazione::UltimoPrezzoAcquisto)
            totale.addTimes(quantita, prezzo);
        else if (!quantitaPrezzo.isZero())
            totale.add(valorePrezzo, quantita, quantitaPrezzo);
    }
};

}  // namespace

int scorriInventario(const RichiestaInventario& r, VmxHandle ma, const QString& codicemagazzino, bool lire,
                     const std::function<void(const RigaInventario&, bool)>& riga, TotaliInventario& totali)
{
    totali = {};
    SelezioneMagazzino selezione = r.selezione;
    selezione.escludi = true;
    QStringList campi{QStringLiteral("esistenza")};
    switch (r.valorizzazione) {
    case Valorizzazione::UltimoPrezzoAcquisto: campi << QStringLiteral("ultimoprezzoacquisto"); break;
    case Valorizzazione::PrezzoMedioAcquisto: campi << QStringLiteral("carico") << QStringLiteral("valorecarico"); break;
    case Valorizzazione::PrezzoMedioVendita: campi << QStringLiteral("scarico") << QStringLiteral("valorescarico"); break;
    }
    const bool ultimo = r.valorizzazione == Valorizzazione::UltimoPrezzoAcquisto;
    const Rounding regola = arrotondamentoLista(lire);
    FineSum valori;
    ArticoloInventario a;
    auto finisci = [&](bool controllo) {
        if (!r.soloConEsistenza || a.quantita > Money()) {
            // The line shows its exact value rounded once (never to 0,0001
            // first); the total adds the exact values, rounded once as well.
            totali.quantita += a.quantita;
            a.aggiungiA(valori, r.valorizzazione);
            totali.valore = valori.rounded(regola);
            riga(RigaInventario{QString::fromUtf8(a.codice), QString::fromUtf8(a.descrizione), a.quantita,
                                a.valore(r.valorizzazione, regola)},
                 controllo);
        }
        a = ArticoloInventario{};
    };
    auto aggiungi = [&](const VmxCampiLetti& l) {
        constexpr int q = kPrimoCampoReport;
        a.quantita += Money::fromDouble(l.number(q));
        if (ultimo) {
            // "Generale" values at the highest price of the article's records.
            const double p = l.number(q + 1);
            if (!selezione.generale || p > a.prezzo)
                a.prezzo = p;
        } else {
            a.quantitaPrezzo += Money::fromDouble(l.number(q + 1));
            a.valorePrezzo += Money::fromDouble(l.number(q + 2));
        }
        a.descrizione = l.bytes(kCampoDescrizione).toByteArray();
    };
    if (!selezione.generale)
        return scorrimagazzino(ma, selezione, codicemagazzino, campi, [&](const VmxCampiLetti& l) {
            a.codice = l.bytes(kCampoCodice).toByteArray();
            aggiungi(l);
            finisci(true);
        }, {});
    return scorrimagazzino(ma, selezione, codicemagazzino, campi, [&](const VmxCampiLetti& l) {
        if (a.codice.isEmpty())
            a.codice = l.bytes(kCampoCodice).toByteArray();
        aggiungi(l);
    }, [&](bool fine) { finisci(!fine); });
}

QString titoloInventario(bool generale, const QString& codicemagazzino)
{
    return QString(8, QLatin1Char(' ')) + QStringLiteral("INVENTARIO DI MAGAZZINO ")
           + (generale ? QString() : codicemagazzino);
}

QString colonneInventario(Valorizzazione v)
{
    const QString testa = QStringLiteral("Codice        Descrizione                          Esistenza         Valore (");
    switch (v) {
    case Valorizzazione::UltimoPrezzoAcquisto: return testa + QStringLiteral("ult. prezzo acq.)");
    case Valorizzazione::PrezzoMedioAcquisto: return testa + QStringLiteral("prezzo medio acq.)");
    case Valorizzazione::PrezzoMedioVendita: break;
    }
    return testa + QStringLiteral("prezzo medio vend.)");
}

namespace {

// Stock and value in 15 each, whole and apart from the column before.
QString conStockEValore(QString riga, Money quantita, Money valore, bool lire)
{
    accodaColonna(riga, colonnaCifra(0, 15), formatoQuantita()(quantita));
    accodaColonna(riga, colonnaCifra(0, 15), formatoImporti(lire)(valore));
    return riga;
}

}  // namespace

QString rigaInventario(const RigaInventario& r, bool lire)
{
    return conStockEValore(inizioRigaArticolo(r.codice, r.descrizione), r.quantita, r.valore, lire);
}

QString rigaTotaliInventario(const TotaliInventario& t, bool lire)
{
    return conStockEValore(QString(45, QLatin1Char(' ')), t.quantita, t.valore, lire);
}

EsitoInventario stampaInventario(const RichiestaInventario& r, const AmbienteStampaMagazzino& ambiente,
                                 ArchivioAperto& ma, SuperficieStampa& superficie)
{
    EsitoInventario e;
    static_cast<EsitoStampaMagazzino&>(e) = stampaListaMagazzino(
        ambiente, kLarghezzaInventario, titoloInventario(r.selezione.generale, ambiente.codicemagazzino),
        colonneInventario(r.valorizzazione), kPosLetturaInventario, ma, superficie,
        [&](CorniceStampa& c, VmxHandle h) {
            return scorriInventario(r, h, ambiente.codicemagazzino, ambiente.lire, [&](const RigaInventario& riga, bool controllo) {
                ++e.righe;
                rigaLista(c, rigaInventario(riga, ambiente.lire), controllo);
            }, e.totali);
        },
        [&] { return QStringList{rigaTotaliInventario(e.totali, ambiente.lire)}; });
    return e;
}

EsitoInventario stampaInventarioInUso(const RichiestaInventario& r, bool anteprima, SuperficieStampa& superficie)
{
    return stampaListaInUso<EsitoInventario>(anteprima, [&](const AmbienteStampaMagazzino& a, ArchivioAperto& ma) {
        return stampaInventario(r, a, ma, superficie);
    });
}

}  // namespace lumera
