#include "warehouse/reports/listino.h"

#include "printing/report_frame.h"

namespace lumera {

namespace {

const char* campoDescrizione(DescrizioneListino d)
{
    switch (d) {
    case DescrizioneListino::Alternativa1: return "descrizionealt1";
    case DescrizioneListino::Alternativa2: return "descrizionealt2";
    case DescrizioneListino::Principale: break;
    }
    return "descrizione";
}

// The blanks that centre a heading of `n` characters in 30: 15 - n / 2,
// a half to the even neighbour.
int spaziIntestazione(qsizetype n)
{
    const int doppio = 30 - int(std::min<qsizetype>(n, 30));
    const int basso = doppio / 2;
    return doppio % 2 == 0 || basso % 2 == 0 ? basso : basso + 1;
}

}  // namespace

int scorriListino(const RichiestaListino& r, VmxHandle ma, const std::function<void(const RigaListino&)>& riga)
{
    SelezioneMagazzino selezione = r.selezione;
    selezione.escludi = true;
    const QStringList campi{QString::fromLatin1(campoDescrizione(r.descrizione)),
                            QStringLiteral("listino[%1]").arg(r.listino)};
    RigaListino l;
    return scorrimagazzinounico(ma, selezione, QStringLiteral("01"), r.perDescrizione ? 4 : 0, campi,
                                [&](const VmxCampiLetti& v) {
        l.codice = v.text(kCampoCodice);
        l.descrizione = v.text(kPrimoCampoReport);
        const double prezzo = v.number(kPrimoCampoReport + 1);
        l.prezzo = r.calcolato ? calcolaprezzo(prezzo, r.parametri) : prezzo;
        riga(l);
    });
}

QString titoloListino(const RichiestaListino& r)
{
    if (r.calcolato)
        return QString(5 + spaziIntestazione(r.intestazione.size()), QLatin1Char(' ')) + r.intestazione;
    const SelezioneMagazzino& s = r.selezione;
    return QString(8, QLatin1Char(' ')) + QStringLiteral("LISTINO PREZZI") + QString::number(r.listino)
           + QStringLiteral("  ") + s.categoria + QLatin1Char(' ') + s.campolibero1 + QLatin1Char(' ') + s.campolibero2;
}

QString colonneListino() { return QStringLiteral("Codice        Descrizione                            Prezzo"); }

QString rigaListino(const RigaListino& r)
{
    return rigaArticoloECifra(r.codice, r.descrizione, formatoQuantita()(r.prezzo));
}

EsitoListino stampaListino(const RichiestaListino& r, const AmbienteStampaMagazzino& ambiente, ArchivioAperto& ma,
                           SuperficieStampa& superficie)
{
    EsitoListino e;
    static_cast<EsitoStampaMagazzino&>(e) = stampaListaMagazzino(
        ambiente, kLarghezzaListino, titoloListino(r), colonneListino(), kPosLetturaListino, ma, superficie,
        [&](CorniceStampa& c, VmxHandle h) {
            return scorriListino(r, h, [&](const RigaListino& riga) {
                ++e.righe;
                c.riga(rigaListino(riga));
            });
        },
        [] { return QStringList(); });
    return e;
}

EsitoListino stampaListinoInUso(const RichiestaListino& r, bool anteprima, SuperficieStampa& superficie)
{
    return stampaListaInUso<EsitoListino>(anteprima, [&](const AmbienteStampaMagazzino& a, ArchivioAperto& ma) {
        return stampaListino(r, a, ma, superficie);
    });
}

}  // namespace lumera
