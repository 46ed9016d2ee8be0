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

    Money valore(Valorizzazione v) const
    {
        if (v == Valorizzazione::UltimoPrezzoAcquisto)
            return multiplyDoubleRound(quantita, prezzo, Rounding::Nearest);
        if (quantitaPrezzo.isZero())
            return Money();
        return multiplyDivideRound(valorePrezzo, quantita, quantitaPrezzo, Rounding::Nearest);
    }
};

}  // namespace

int scorriInventario(const RichiestaInventario& r, VmxHandle ma, const QString& codicemagazzino,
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
    ArticoloInventario a;
    auto finisci = [&](bool controllo) {
        const Money valore = a.valore(r.valorizzazione);
        if (!r.soloConEsistenza || a.quantita > Money()) {
            totali.quantita += a.quantita;
            totali.valore += valore;
            riga(RigaInventario{QString::fromUtf8(a.codice), QString::fromUtf8(a.descrizione), a.quantita, valore},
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

QString rigaInventario(const RigaInventario& r, bool lire)
{
    return aSinistra(r.codice, 14) + aSinistra(r.descrizione, 31) + aDestra(formatoQuantita()(r.quantita), 15)
           + aDestra(formatoImporti(lire)(r.valore), 15);
}

QString rigaTotaliInventario(const TotaliInventario& t, bool lire)
{
    return QString(45, QLatin1Char(' ')) + aDestra(formatoQuantita()(t.quantita), 15)
           + aDestra(formatoImporti(lire)(t.valore), 15);
}

EsitoInventario stampaInventario(const RichiestaInventario& r, const AmbienteStampaMagazzino& ambiente,
                                 ArchivioAperto& ma, SuperficieStampa& superficie)
{
    EsitoInventario e;
    static_cast<EsitoStampaMagazzino&>(e) = stampaListaMagazzino(
        ambiente, kLarghezzaInventario, titoloInventario(r.selezione.generale, ambiente.codicemagazzino),
        colonneInventario(r.valorizzazione), kPosLetturaInventario, ma, superficie,
        [&](CorniceStampa& c, VmxHandle h) {
            return scorriInventario(r, h, ambiente.codicemagazzino, [&](const RigaInventario& riga, bool controllo) {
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
