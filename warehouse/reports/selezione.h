#pragma once
// What the warehouse reports share: the article selection of their filter
// fields, the scan of "ma" for a warehouse choice with the gathering of one
// article's records of all warehouses, and the frame of their pages.
//
//   SelezioneMagazzino s{categoria, libero1, libero2, generale, true};
//   int st = scorrimagazzino(ma, s, "01", {"esistenza"},
//       [&](const VmxCampiLetti& r) { somma += r.number(kPrimoCampoReport); },
//       [&](bool ultimo) { chiudiArticolo(ultimo); });
//
// The scan reads with the bulk read: the current warehouse from its first key
// to the first key of another warehouse, "Generale" along index 1 (the
// article code; equal codes in primary-key order, so the last record of a
// group is that of the highest warehouse).

#include "core/archives.h"
#include "core/engine/vmx.h"
#include "core/format.h"
#include "core/records/warehouse.h"
#include "printing/surface.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace lumera {

class CorniceStampa;

struct SelezioneMagazzino {
    QString categoria;     // the three texts as typed: "" no condition
    QString campolibero1;
    QString campolibero2;
    bool generale = true;  // all warehouses; false: the current one
    bool escludi = true;   // the category "**********" never selected
};

// Each text empty, or equal to its field once both are upper-cased (whole
// strings, no trimming); with `escludi` the category "**********" never.
bool articoloselezionato(const QString& categoria, const QString& campolibero1, const QString& campolibero2,
                         const SelezioneMagazzino& selezione);
bool articoloselezionato(const RecMagazzino& articolo, const SelezioneMagazzino& selezione);

// The fields every scan reads first, in this order; a report's own fields
// follow from kPrimoCampoReport.
enum CampoScansione { kCampoCodice, kCampoDescrizione, kCampoCategoria, kCampoLibero1, kCampoLibero2, kPrimoCampoReport };

// Scans the open "ma" for the selection: `record` for each selected record
// (its fields: the five above, then `campi`); under "Generale" `gruppo` each
// time a run of selected records of one code (exact) ends, with `ultimo` true
// for the last, after the end of the archive (never when nothing was
// selected). A record failing the selection neither ends nor starts a group.
// Returns 1 at the end, or the status of a failed read (not reported: the
// report names its position).
int scorrimagazzino(VmxHandle ma, const SelezioneMagazzino& selezione, const QString& codicemagazzino,
                    const QStringList& campi, const std::function<void(const VmxCampiLetti&)>& record,
                    const std::function<void(bool ultimo)>& gruppo);

// The records of one warehouse along `indice` of "ma": index 0 from the
// warehouse's first key to its last, another index whole (the other
// warehouses' entries passed over), in that index's order. `record` and the
// status as for scorrimagazzino.
int scorrimagazzinounico(VmxHandle ma, const SelezioneMagazzino& selezione, const QString& codicemagazzino, int indice,
                         const QStringList& campi, const std::function<void(const VmxCampiLetti&)>& record);

// ---- The frame -------------------------------------------------------------------

// What a warehouse print takes from the working context.
struct AmbienteStampaMagazzino {
    QString codicemagazzino;  // "01"
    QString data;             // "dd/mm/yyyy" of the heading
    QString azienda;          // the company name
    int righePagina = 65;
    bool lire = false;
    bool anteprima = false;

    static AmbienteStampaMagazzino dalContesto(bool anteprima);
};

// The quantity and the amount patterns of the lists (whole Lire in the Lire
// edition; quantities always with two decimals).
inline const QString kFormatoQuantita = QStringLiteral("###,###,##0.00");
QString formatoImporto(bool lire);
// The same, read once for the lines of a list.
const FormatoNumero& formatoQuantita();
const FormatoNumero& formatoImporti(bool lire);
// The start of an article's line in a list: the code in 14 and the
// description in `larghezza` (cut), the figures to follow kept apart.
QString inizioRigaArticolo(QStringView codice, QStringView descrizione, int larghezza = 31);
// That start and one figure right-aligned in 14, whole however wide.
QString rigaArticoloECifra(QStringView codice, QStringView descrizione, const QString& cifra);
// A value a list computes (stock times a price): its exact value rounded
// once to what the page shows, the cent or the whole Lira, halves away from
// zero as the figure is printed (never to 0,0001 first: 32.286,49498 is
// 32.286,49).
inline Rounding arrotondamentoLista(bool lire) { return lire ? Rounding::LiraHalfAway : Rounding::CentHalfAway; }

struct EsitoStampaMagazzino {
    EsitoStampa esito = EsitoStampa::Fallito;
    bool letturaFallita = false;  // a read failed (reported): nothing came out
};

// The frame of every warehouse print around its body `c` (set up): the
// document begun (nothing read when it can go nowhere), the hourglass while
// `corpo` reads, then `chiudiArchivi` (before the preview). A read that ended
// `corpo` other than 0 or 1 is reported (operation 5, `archivio`,
// `posizione`) and the pages dropped (a negative status: already reported,
// dropped alike); otherwise `fine` ends the document.
EsitoStampaMagazzino stampaInCornice(CorniceStampa& c, bool anteprima, NumeroArchivio archivio, int posizione,
                                     const std::function<void()>& chiudiArchivi,
                                     const std::function<int(CorniceStampa&)>& corpo,
                                     const std::function<QStringList()>& fine);
// The header of a list without page numbers: rule, "Data: " and the date
// followed by `titolo`, company, rule, the heading lines; `larghezza` wide.
void intestazioneLista(CorniceStampa& c, const AmbienteStampaMagazzino& ambiente, int larghezza, const QString& titolo,
                       const QStringList& colonne);

// A warehouse list: `larghezza` wide, the five header lines without page
// number (rule, "Data: " and the date followed by `titolo`, company, rule,
// `colonne`), counter 5 after them. `corpo` prints through the frame and
// returns the status its scan ended with; then `ma` is closed (before the
// preview), and at 0 or 1 the closing rule and `totali` end the document.
// Another status is reported (operation 5, archive 14, `posizione`) and the
// pages are dropped.
EsitoStampaMagazzino stampaListaMagazzino(const AmbienteStampaMagazzino& ambiente, int larghezza, const QString& titolo,
                                          const QString& colonne, int posizione, ArchivioAperto& ma,
                                          SuperficieStampa& superficie, const std::function<int(CorniceStampa&, VmxHandle ma)>& corpo,
                                          const std::function<QStringList()>& totali);

// Opens "ma" of the year in use for a list (a failure reported: false),
// and closes it (a failure reported).
bool apriMagazzinoPerLista(ArchivioAperto& ma);
void chiudiMagazzinoPerLista(ArchivioAperto& ma);

// A line of a list: with the page test after it, or (the last of
// "Generale") without.
void rigaLista(CorniceStampa& cornice, const QString& testo, bool controllo);

// A list for the year in use: "ma" opened (a failure reported, nothing
// printed), then `stampa(ambiente, ma)`.
template <class Esito, class Stampa>
Esito stampaListaInUso(bool anteprima, Stampa stampa)
{
    ArchivioAperto ma;
    if (!apriMagazzinoPerLista(ma)) {
        Esito e;
        e.letturaFallita = true;
        return e;
    }
    return stampa(AmbienteStampaMagazzino::dalContesto(anteprima), ma);
}

}  // namespace lumera
