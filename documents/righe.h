#pragma once
// The lines of a document without the grid: the ten-row window over the 400
// lines, what a line takes from an article, the empty, free-text and
// continuation lines, the stock warnings, the refusals of a typed amount,
// where the focus goes next, and the sort by code.
//
//   const ArticoloTrovato a = cercaArticolo(testo, per);      // warehouse/articles.h
//   if (a.trovato()) prendiArticolo(d, k, a.articolo, codiceprecedente);
//   for (const QString& m : avvisiGiacenza(d.tipo, a.articolo, parametri())) ...

#include "core/records.h"
#include "documents/documento.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <optional>

namespace lumera {

inline constexpr int kRigheGriglia = 10;
inline constexpr int kUltimaPagina = kRigheDocumento / kRigheGriglia - 1;  // 39

// Line k of row r (1..10) on page p (0..39).
inline int rigaDi(int pagina, int riga) { return pagina * kRigheGriglia + riga; }

// A percentage as the grid shows it: "+10", "-5", "" for 0.
QString testoPercentuale(std::int16_t p);

// Line k emptied entirely (the code box left empty).
void svuotaRiga(Documento& d, int k);
// Line k made a free-text ("*") or continuation ("**") line: its values 0,
// no VAT code nor account; the description stays.
void rigaDiTesto(Documento& d, int k, const QString& codice);

// What an article gives line k: its own code, description, VAT code and
// account; the price of the counterpart's list when not 0 (else the price
// stays); the counterpart's automatic discounts when `codiceprecedente` is
// "" or the same code. True when the line is a fresh one for the article
// (same code or none before): the quantity may be set to 1 next.
bool prendiArticolo(Documento& d, int k, const RecMagazzino& articolo, const QString& codiceprecedente);

// The warnings of an article put on a line of kind `tipo` (offers, order
// confirmations, pro-forma and sale delivery notes, accompanying invoices):
// no stock, then not available, each under its parameter.
QStringList avvisiGiacenza(int tipo, const RecMagazzino& articolo, const RecParametri& p);
// "Articolo fuori scorta": the quantity would bring the available quantity
// below a minimum stock (same kinds, parameter segnalascorta).
bool fuoriScorta(int tipo, const RecMagazzino& articolo, double quantita, const RecParametri& p);

// Why an amount cannot be typed on line k ("" when it can): no code; "*" or
// "**"; a quantity, price or percentage there already.
QString rifiutoImporto(const Documento& d, int k);

// Where the focus goes after an article accepted with the automatic quantity
// on row `riga` of page `pagina`.
struct Avanzamento {
    enum Dove { CodiceRiga, DescrizioneOQuantita } dove = CodiceRiga;
    int pagina = 0;
    int riga = 1;
};
Avanzamento avanzaDopoArticolo(int pagina, int riga);

// The article lines (a code, not "*" nor "**") over their articles in
// warehouse `magazzino`, each found one handed to `trovato`. Without a
// position a line whose article cannot be read is passed over, unreported;
// with one the walk stops at it: a missing article with -1 and its line in
// `mancante`, any other failure reported there with its status. 0, -1 or the
// status of the open or the read.
int perArticoloDelleRighe(const Documento& d, const QString& magazzino, std::optional<int> posizione, int& mancante,
                          const std::function<void(std::size_t riga, const RecMagazzino&)>& trovato = {});
// Each article line's revenue account from its article in warehouse "01",
// where the accounts are kept; a line passed over keeps the account it has.
// As perArticoloDelleRighe.
int contropartiteDaMagazzino(Documento& d, std::optional<int> posizione, int& mancante);

// The 400 lines sorted by code: ascending by character code, a prefix
// before the longer code, equal codes in their earlier order, the empty
// lines last in their earlier order; whole lines move.
void ordinacodice(Documento& d);

}  // namespace lumera
