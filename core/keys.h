#pragma once
// Keys and composite values formed from several fields. Each is written once
// here; forms and writers call these instead of gluing strings themselves.

#include "core/contifissi.h"

#include <QDate>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <string>

namespace lumera {

struct RecPianoConti;

// ---- Number forms -------------------------------------------------------
// (Str() of any number and the numeric Format are in core/format.h.)

// The text without its trailing blanks.
QString rtrim(const QString& s);
// A stored text without its trailing blanks, as a find on a key compares it.
QByteArrayView senzaBlanchiFinali(QByteArrayView testo);

// ---- Primary keys --------------------------------------------------------

// Numbered records ("mc", "xx", "mm", "mp", "ag", "sd", "st", "sf"): the
// counter formatted "00000000".
QString chiaveNumerata(std::int64_t n);

// A chart-of-accounts key: the counter "conto" formatted "00000".
QString chiaveConto(std::int64_t n);

// Keys of "iv", "ia", "ic" and "tt": Str() of the counter (" 9", " 10";
// "-1" for a negative number).
// The highest number whose key fits the key length of 8.
QString chiaveRegistro(std::int64_t n);
inline constexpr std::int64_t kMassimaChiaveRegistro = 9999999;

// The number in a key of "iv", "ia", "ic", "tt" or of a numbered record; -1
// when the key is not a number.
std::int64_t numeroDaChiave(const QString& chiave);

// "ma": the warehouse number formatted "00" and the article code right-trimmed.
QString chiaveArticolo(int magazzino, const QString& codice);
// The same with the warehouse code as the working context holds it ("03").
QString chiaveArticolo(const QString& codicemagazzino, const QString& codice);
// The warehouse code of a number: "01".."nn".
QString codiceMagazzino(int magazzino);

// "civa": slot 0 is "0", slots 1..24 are "01".."24"; "" outside 0..24.
QString chiaveSlotIva(int slot);
inline constexpr int kSlotIva = 25;

// "cpag": the four-digit condition code "0001".."2000".
QString chiaveCondizionePagamento(int n);
inline constexpr int kMassimoCondizioniPagamento = 2000;

// "ce": the heading's row "001".."170".
QString chiaveBilancioCee(int riga);
inline constexpr int kRigheBilancioCee = 170;

// "gg": the day's serial (days since 30 December 1899) as 8 digits,
// followed by the operator.
std::int64_t numeroGiorno(const QDate& giorno);
QString chiaveAgenda(std::int64_t giorno, const QString& utente);
QString chiaveAgenda(const QDate& giorno, const QString& utente);

// ---- Chart of accounts ----------------------------------------------------

// The fixed mastro and conto of a kind ("c", "f", "ag"); "" for chart entries.
QString mastroFisso(const QString& tipo);
QString contoFisso(const QString& tipo);

// Kind letter of the search key: "x" mastro or conto, "s" sottoconto,
// "c" customer, "f" supplier or agent; "" for an unknown kind.
QString letteraTipo(const QString& tipo);
// Group of the second search key: "ss" chart entries, "cf" customers,
// suppliers and agents; "" for an unknown kind.
QString prefissoGruppo(const QString& tipo);

QString chiavetipo(const QString& tipo, const QString& descrizione);
QString chiavegruppo(const QString& tipo, const QString& descrizione);

// The 15-digit hierarchical code: a mastro is its key and "0000000000", a
// conto its mastro's key, its key and "00000", everything else mastro,
// conto and its own key.
QString codicecompleto(const QString& tipo, const QString& mastro, const QString& conto, const QString& chiave);

// Sets what the kind fixes in an entry about to be written under `chiave`:
// mastro and conto of a mastro, a conto, a customer, supplier or agent (a
// sottoconto keeps those of its chosen conto), natura "p" for customers,
// suppliers and agents, the hierarchical code and both search keys. Reads
// tipo, mastro, conto and descrizione.
void impostaChiaviConto(RecPianoConti& conto, const QString& chiave);

// ---- Journal ----------------------------------------------------------------

// Open-item key: account (5), document date (8), document number (6).
QString partita(const QString& conto, const QString& datadocumento, const QString& numerodocumento);
// The same key from the parts' UTF-8 bytes, added to `chiave`.
void accodaPartita(std::string& chiave, QByteArrayView conto, QByteArrayView datadocumento,
                   QByteArrayView numerodocumento);
// Account (5) and registration date (8).
QString sottocontodata(const QString& conto, const QString& dataregistrazione);
// Registration date (8) and document number (6).
QString datanumero(const QString& dataregistrazione, const QString& numerodocumento);
// The registration number: the first line's number as decimal text without
// leading zeros ("101" from line "00000101").
QString numeroRegistrazione(std::int64_t primaRiga);

// ---- VAT registers and documents ------------------------------------------

// Register digit followed by the five-digit number (or protocol): index 10
// of "iv" and "ic", index 11 of "ia".
QString registronumero(const QString& registro, const QString& numero);

// A document number of a kind without register: "00000".
QString numeroDocumento(std::int64_t n);
// A number with register: the register digit and "00000" ("fv", "fa", "nc",
// "rr", and the references of due dates and commissions).
QString numeroConRegistro(const QString& registro, std::int64_t n);

// "fa": the register digit and the last five characters of the five-digit
// number.
QString chiaveFatt(const QString& registro, const QString& numero);

// ---- Due dates ----------------------------------------------------------------

// Index 7 of "sd" and "sf": account key (5) and due date (8).
QString clientescadenza(const QString& conto, const QString& datascadenza);

}  // namespace lumera
