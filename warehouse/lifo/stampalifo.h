#pragma once
// "Stampa Lifo" (LIFO3): the working year's layers per article with their
// values, the article totals and the grand total, narrowed by category, with
// numbered pages.
//
//   EsitoStampaLifo e = stampaLifoInUso(QStringLiteral("VITI"), anteprima);
//
// "lf" is read in code order; each article is that of warehouse 01 (code,
// description, unit, category), read in one pass beforehand; an article
// without a warehouse-01 record, of another category, "**********", or with
// a total quantity of 0 is left out. Every value comes from the layers (the
// stored total value unused).

#include "warehouse/lifo/strati.h"
#include "warehouse/reports/selezione.h"

#include <QString>

namespace lumera {

inline constexpr int kLarghezzaLifo = 93;
inline constexpr int kPosLetturaStampaLifo = 2376;
inline constexpr int kPosArticoloStampaLifo = 2377;

struct ArticoloLifo {
    QString codice;
    QString descrizione;
    QString unitamisura;
    Money quantitaTotale;
    StratiLifo strati;
};

// The article's lines: the first (layer 1 whatever its quantity), one per
// later non-empty layer, and its value (the sum of those layers).
QString primaRigaLifo(const ArticoloLifo& a, bool lire);
QString rigaStratoLifo(const Strato& s, bool lire);
Money valoreArticoloLifo(const ArticoloLifo& a);
// The three closing lines: the hyphens, the article's value, an empty line.
QStringList chiusuraArticoloLifo(Money valore, bool lire);
QString rigaValoreTotaleLifo(Money totale, bool lire);
QStringList intestazioneLifo(const QString& data, const QString& anno, const QString& azienda, int pagina);

// Where a failed read of the print happened.
struct ErroreLetturaLifo {
    int stato = VmxOk;
    int archivio = 0;
    int posizione = 0;
};

// The articles to print, in code order, from the open "lf" and "ma". Returns
// 1 at the end; another status is that of a failed read, named in `errore`.
int scorriLifo(const QString& categoria, VmxHandle lf, VmxHandle ma,
               const std::function<void(const ArticoloLifo&)>& articolo, ErroreLetturaLifo& errore);

struct EsitoStampaLifo : EsitoStampaMagazzino {
    Money totale;
    int articoli = 0;
};

// The print of the open "lf" and "ma" (closed once read) for year `anno`.
EsitoStampaLifo stampaLifo(const QString& categoria, const QString& anno, const AmbienteStampaMagazzino& ambiente,
                           ArchivioAperto& lf, ArchivioAperto& ma, SuperficieStampa& superficie = superficiestampa());
EsitoStampaLifo stampaLifoInUso(const QString& categoria, bool anteprima,
                                SuperficieStampa& superficie = superficiestampa());

}  // namespace lumera
