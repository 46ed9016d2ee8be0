#include "warehouse/reports/fuoriscorta.h"

#include "core/archives.h"
#include "core/format.h"
#include "printing/report_frame.h"

namespace lumera {

std::optional<Money> quantitaMancante(Money disponibile, Money scortaMinima)
{
    if (scortaMinima.isZero() || !(disponibile < scortaMinima))
        return std::nullopt;
    return scortaMinima - disponibile;
}

int scorriFuoriScorta(const RichiestaFuoriScorta& r, VmxHandle ma, const QString& codicemagazzino,
                      const std::function<void(const RigaFuoriScorta&, bool)>& riga, Money& totale)
{
    totale = Money();
    SelezioneMagazzino selezione = r.selezione;
    selezione.escludi = false;
    const QStringList campi{QStringLiteral("disponibilita"), QStringLiteral("scortaminima")};
    QByteArray codice, descrizione;
    Money disponibile, minimo;
    auto finisci = [&](bool controllo) {
        if (const auto q = quantitaMancante(disponibile, minimo)) {
            totale += *q;
            riga(RigaFuoriScorta{QString::fromUtf8(codice), QString::fromUtf8(descrizione), *q}, controllo);
        }
        codice.clear();
        disponibile = minimo = Money();
    };
    auto aggiungi = [&](const VmxCampiLetti& l) {
        if (codice.isEmpty())
            codice = l.bytes(kCampoCodice).toByteArray();
        descrizione = l.bytes(kCampoDescrizione).toByteArray();
        disponibile += Money::fromDouble(l.number(kPrimoCampoReport));
        minimo += Money::fromDouble(l.number(kPrimoCampoReport + 1));
    };
    if (!selezione.generale)
        return scorrimagazzino(ma, selezione, codicemagazzino, campi, [&](const VmxCampiLetti& l) {
            aggiungi(l);
            finisci(true);
        }, {});
    return scorrimagazzino(ma, selezione, codicemagazzino, campi, aggiungi, [&](bool fine) { finisci(!fine); });
}

QString titoloFuoriScorta(bool generale, const QString& codicemagazzino)
{
    const QString testo = QStringLiteral("ARTICOLI FUORI SCORTA  Magazzino: ");
    if (generale)
        return QString(6, QLatin1Char(' ')) + testo + QStringLiteral("generale");
    return QString(8, QLatin1Char(' ')) + testo + codicemagazzino;
}

QString colonneFuoriScorta()
{
    return QStringLiteral("Codice        Descrizione                          Quantità");
}

QString rigaFuoriScorta(const RigaFuoriScorta& r)
{
    return rigaArticoloECifra(r.codice, r.descrizione, formatoQuantita()(r.mancante));
}

QString rigaTotaleFuoriScorta(Money totale) { return QStringLiteral("Totale: ") + formatta(totale, kFormatoQuantita); }

EsitoFuoriScorta stampaFuoriScorta(const RichiestaFuoriScorta& r, const AmbienteStampaMagazzino& ambiente,
                                   ArchivioAperto& ma, SuperficieStampa& superficie)
{
    EsitoFuoriScorta e;
    static_cast<EsitoStampaMagazzino&>(e) = stampaListaMagazzino(
        ambiente, kLarghezzaFuoriScorta, titoloFuoriScorta(r.selezione.generale, ambiente.codicemagazzino),
        colonneFuoriScorta(), kPosLetturaFuoriScorta, ma, superficie,
        [&](CorniceStampa& c, VmxHandle h) {
            return scorriFuoriScorta(r, h, ambiente.codicemagazzino, [&](const RigaFuoriScorta& riga, bool controllo) {
                ++e.righe;
                rigaLista(c, rigaFuoriScorta(riga), controllo);
            }, e.totale);
        },
        [&] { return QStringList{rigaTotaleFuoriScorta(e.totale)}; });
    return e;
}

EsitoFuoriScorta stampaFuoriScortaInUso(const RichiestaFuoriScorta& r, bool anteprima, SuperficieStampa& superficie)
{
    return stampaListaInUso<EsitoFuoriScorta>(anteprima, [&](const AmbienteStampaMagazzino& a, ArchivioAperto& ma) {
        return stampaFuoriScorta(r, a, ma, superficie);
    });
}

}  // namespace lumera
