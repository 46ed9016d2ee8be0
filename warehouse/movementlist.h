#pragma once
// The list of the year's stock movements from a date (VISMOVM, and ANNMOVM
// with each row's key), and the cancellation of chosen movements (ANNMOVM).
//
//   PaginaMovimenti p = paginaMovimenti(mm, "20240315", "sc", kRigheDallaData, {}, 1939);
//   if (p.stato == VmxOk) mostra(p.righe);            // else reported, nothing shown
//   p = paginaMovimenti(mm, {}, "sc", kRigheSeguenti, p.fine, 1940);   // "&>>"
//
//   EsitoAnnullamentoMovimenti e = annullaMovimenti({"00000012", "00000040"});
//   if (e.stato == VmxOk) togliRighe();               // else reported, nothing changed
//
// A page reads only what it lists: the type is chosen inside the store while
// index 2 ("datamovimento") is walked, so "cp" from January reads its 300
// movements, not the year.

#include "core/engine/vmx.h"
#include "core/records/warehouse.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace lumera {

// A listing from the date: the movement found on that very date and 500 more.
inline constexpr int kRigheDallaData = 501;
// "&>>": the next 500.
inline constexpr int kRigheSeguenti = 500;

// Status-check positions of the two windows' reads of "mm".
inline constexpr int kPosLetturaVismovm = 1939;
inline constexpr int kPosLetturaAnnmovm = 1940;

// The fields a bulk read of "mm" names for a movement's row, in this order.
enum CampoElenco {
    kElencoTipo,
    kElencoData,
    kElencoDocumento,
    kElencoArticolo,
    kElencoQuantita,
    kElencoValore,
    kElencoConto,
    kElencoMagazzino
};
const QStringList& campiElenco();

// The document-number cell: "######" (a whole number without leading
// zeros, nothing for 0); a text that is no number stays as it is.
QString numeroDocumento(const QString& numero);
// The account's description by key from the standing "pc", kept in `letti`;
// "" when the key is blank or the account no longer exists. A read failing
// otherwise returns its status, the caller's to report.
int nomeConto(const QString& codice, QHash<QString, QString>& letti, QString& nome);

// The row of a movement (95 characters): type, date, document number,
// account name (cut or padded to 31), article, warehouse, quantity and value.
// `nomeConto` is the account's description, "" when none.
QString rigaMovimento(const RecMovimMagazzino& m, const QString& nomeConto);
// The cancellation's row: the same, six blanks and the movement's key.
QString rigaAnnullamento(const RecMovimMagazzino& m, const QString& nomeConto, const QString& chiave);

// Where a page stopped: the last movement read (date and key).
// A page that reached the end of the index is finished: the next one is
// empty. Not valid: no page read yet (the next starts from the first).
struct FineElenco {
    QString data;
    QString chiave;
    bool valida = false;
    bool finito = false;
};

struct RigaElenco {
    QString chiave;  // the movement's key
    QString testo;   // rigaMovimento
    RecMovimMagazzino movimento;
    QString nomeConto;
};

struct PaginaMovimenti {
    int stato = VmxOk;  // 0 or the read failure (reported): then no rows
    std::vector<RigaElenco> righe;
    FineElenco fine;
};

// A page of "mm" (an open handle) along index 2, in date then key order:
// without `dopo`, from the first movement dated on or after `dallaData`
// ("yyyymmdd"), at most `limite` rows, one fewer when no movement of the
// type lies on that very date first (the old find on the date counted it
// apart); with `dopo` (a valid one, or after an empty `dallaData` the first
// of all), the `limite` rows after it. `tipo` "" takes every
// type. Account names are read from the standing "pc". A read failing other
// than at the end is reported (operation 5, archive 15, `posizione`) and no
// row is given.
PaginaMovimenti paginaMovimenti(VmxHandle mm, const QString& dallaData, const QString& tipo, int limite,
                                const FineElenco& dopo, int posizione);

// The list's movement types, as the options show them; "" for "Tutti".
struct TipoMovimentoElenco {
    QString codice;
    QString didascalia;
};
// VISMOVM's nine options (with "Carico da produzione"); ANNMOVM's eight.
const std::vector<TipoMovimentoElenco>& tipiElencoMovimenti(bool conProduzione);

// ---- Cancellation ------------------------------------------------------------

inline constexpr int kPosLetturaMovimento = 1941;
inline constexpr int kPosLetturaArticoloAnnullamento = 1942;
inline constexpr int kPosRiscritturaArticoloAnnullamento = 1943;
inline constexpr int kPosEliminazioneMovimento = 1944;

struct EsitoAnnullamentoMovimenti {
    int stato = VmxOk;            // 0 landed; else reported, nothing changed
    QStringList annullati;        // the keys deleted
    QStringList senzaArticolo;    // of which deleted without an article to change
    QStringList saltati;          // gone meanwhile: skipped
};

// "&Elimina" after Yes: one unit for the keys in list order. Each movement
// read by key (gone: skipped); its article taken back by the movement
// (aggiornaArticolo, applicamovimento with sign -1), or left alone when it
// has no record; then the movement deleted. Any other failure stops the
// unit: reported, nothing changed.
EsitoAnnullamentoMovimenti annullaMovimenti(const QStringList& chiavi);

}  // namespace lumera
