#pragma once
// Due dates of an invoice or document from its payment condition.
//
// pianoscadenze() is the one rule: amount, document date and condition give
// the instalments (amount and due date each), with no reads and no writes.
// The generators below write them into "sd", "st" or "sf"; the printed
// instalments of a document show the same schedule.

#include "core/context.h"
#include "core/counters.h"
#include "core/money.h"

#include <QString>
#include <array>
#include <vector>

namespace lumera {

// What the schedule reads of a payment condition ("cpag").
struct CondizioneScadenze {
    QString tipopagamento;   // "rd", "rb" or "" (a description only: no due dates)
    int numerorate = 0;      // 0 = "a vista", 1..4 instalments (more counts as 4)
    int primarata = 0;       // months from the document month to the first instalment
    int giornoscadenza = 0;  // 0 the document's day, 10, 15, 20, or 30 = month end
    int regolaagosto = 0;    // 1 August at month end, 2 August and December to the 15th after
    int saltaagosto = 0;     // 1: no instalment falls in August
};

struct Rata {
    Money importo;
    QString datascadenza;  // "yyyymmdd"
};

struct PianoScadenze {
    // The condition as the generators leave it: a negative amount turns it
    // into "rd" with no instalments.
    QString tipopagamento;
    int numerorate = 0;
    std::vector<Rata> rate;        // the items to write: one for "a vista"
    std::array<Money, 5> importi{};  // instalment amounts 1..4, 0 beyond (all 0 for "a vista")
};

// The schedule. `datadocumento` is "yyyymmdd". The amount is spread in
// instalments cut to the cent (whole Lire in the Lire edition), the first
// taking the remainder: 100,00 in 3 gives 33,34 / 33,33 / 33,33. A negative
// amount is one item for the whole amount on the document date. A condition
// of type "" gives no items.
//
// Dates: the first instalment falls `primarata` months after the document
// month, each further one a month later; the running day starts as the
// document's and is capped to each month's length (Gregorian leap years).
// Due day 30 is the month end; due day 10/15/20 takes a day not above it to
// that day, a day above it to that day of the next month. Skip August moves
// an August month (before the due-day move) to September. August at month
// end puts an August item on the 31st; August and December to the 15th puts
// an August item on 15 September and a December one on 15 January of the
// next year, the next instalment following in September (January). After a
// moved item the running day returns to its value before the move.
PianoScadenze pianoscadenze(Money importo, const QString& datadocumento, const CondizioneScadenze& condizione,
                            Edition edizione = Edition::Euro);

// The instalments a printed document shows (fields "173" to "184"): exactly
// the items the registration writes. `datadocumento` is "dd/mm/yyyy". Each
// date is "dd/mm/yyyy"; with no instalments (also a credit note, which is
// registered as one item for the whole amount) date 1 is "a vista" and
// amount 1 the total. Unused elements are "" and 0; a condition of type ""
// prints nothing.
struct RateStampate {
    std::array<QString, 5> date;    // 1..4
    std::array<Money, 5> importi{};  // 1..4
};
RateStampate ratestampate(Money totale, const QString& datadocumento, const CondizioneScadenze& condizione,
                          Edition edizione = Edition::Euro);

// Reads the payment condition `descrizione` from "cpag" (index 1, exact),
// opening and closing the archive around the read. `stato` is 0 with the
// condition filled, VmxNotFound when it is no longer registered, or the
// status of a failed open (`apertura`: already reported by the open) or of a
// failed read (left to the caller).
struct CondizioneLetta {
    int stato = 0;
    bool apertura = false;
    CondizioneScadenze condizione;
};
CondizioneLetta leggicondizione(const QString& descrizione);

// The instalments a document prints (fields "173" to "184"): none without a
// condition, for a condition of type other than "rd" and "rb", or for a
// document date ("dd/mm/yyyy") that is no valid date, as the registration
// writes none for them; otherwise ratestampate() of the total. A condition
// no longer in "cpag" beeps and shows "La condizione di pagamento ... non
// risulta più registrata" (title "Attenzione") and prints none; a failed
// read goes through the status check (position 1505) and prints none.
RateStampate calcolarate(const QString& condizione, const QString& datadocumento, Money totale,
                         Edition edizione);

// The generators: read the account ("pc" by its description, exact), the
// payment condition ("cpag" by its description: the account's own for
// generascadenze, contesto().pagamentodocumento for generascadenzedoc) and
// write one item per instalment of pianoscadenze() into "sd" (customer,
// "rd"), "st" (customer, "rb") or "sf" (supplier or agent), each under the
// next number of its counter ("scaclird", "scaclitr", "scafornrd"), taking
// the next number when a key already exists. Other account types get no
// items. The items form one unit of work (joining the caller's).
//
// Hand-over values: contesto().importiscadenze[1..4] for every condition of
// type "rd" or "rb" (all 0 for "a vista"); contesto().datescadenze[i]
// ("dd/mm/yyyy") for each "st" instalment. `conto` receives the key text the
// lookup hands back; `condizione`, when given, receives the condition as
// applied (type "" when there was none or it is no longer registered).
//
// An account without condition does nothing; a condition no longer in
// "cpag" shows "La condizione di pagamento ... non risulta più registrata"
// and writes nothing. An account or counter that cannot be read stops the
// generation (reported naming the record, unit failed); so does an amount
// beyond the range of amounts ("L'importo del documento supera il massimo
// gestibile: scadenze non registrate.", VmxBadValue). Returns 0 or the
// status that stopped it.
int generascadenze(QString& conto, double importo, const QString& riferimento, const QString& data,
                   CondizioneScadenze* condizione = nullptr);
int generascadenzedoc(QString& conto, double importo, const QString& riferimento, const QString& data,
                      CondizioneScadenze* condizione = nullptr);
// As generascadenzedoc, for an account and a condition the caller's unit
// has already read (a document reads its customer and condition once):
// `chiaveConto` the account's key, `tipoConto` its type.
int generascadenzelette(const QString& chiaveConto, const QString& tipoConto, const CondizioneScadenze& letta,
                        double importo, const QString& riferimento, const QString& data,
                        CondizioneScadenze* condizione = nullptr);

// The payment conditions offered by the customer and supplier cards and by
// every window that lets the user choose one: the descriptions of "cpag" in
// the order of its description index (index 1), opening and closing the
// archive around the walk (apricpag / chiudicpag, whose failure the open
// reports). A read that fails ends the list.
//
//   for (const QString& d : elencocondizioni()) list1->addItem(d);
std::vector<QString> elencocondizioni();

// One due-date item as every writer gives it: the generators above and the
// manual registration. `conto` is the five-digit account key; dates are
// "yyyymmdd".
struct VoceScadenza {
    QString numerodocumento;
    QString datadocumento;
    QString conto;
    Money importo;
    QString datascadenza;
    QString tipopagamento;  // "sf" only: "rd" or "rb"
};

// The one writer of a due-date item: inserts it into the open schedule
// (archive 17 "sd", 18 "st", 19 "sf" of contesto()) under the next number of
// the counter in `numerazione`, taking the next number while the key exists.
// "sd" and "sf" get the account-and-due-date field, "sd" an open collection
// date, "sf" an unpaid payment date and its payment type. `chiave` receives
// the key. Returns 0 or the status that stopped it (reported).
int scriviscadenza(int archivio, const VoceScadenza& voce, const Numerazione& numerazione, QString& chiave);
// The same under a numerator the caller's unit holds (its counter written once by chiudi()).
int scriviscadenza(int archivio, const VoceScadenza& voce, NumeratoreInBlocco& numeratore, QString& chiave);

// The due dates of one invoice as a revision takes them out: the account's
// items through index 3, in "sd" then "st" (a customer) or in "sf" (a
// supplier), whose reference and document date are the invoice's; items of
// another invoice with the same reference (one carried from another year)
// stay. When one of them is already collected ("sd") or paid ("sf"), every
// item of the invoice stays and `saldata` is set: the settlement keeps its
// record. Joins the caller's unit; a read or delete that fails stops it
// (reported, unit failed). 0 or that status; `tolte` the items deleted.
struct ScadenzeFattura {
    bool cliente = true;    // "sd" and "st"; false: "sf"
    QString conto;          // the account's key
    QString riferimento;    // the items' numerodocumento
    QString datadocumento;  // "yyyymmdd"
    int posizioni[2] = {0, 0};  // status-check positions: "sd" (or "sf"), "st"
};
int togliScadenzeFattura(const ScadenzeFattura& fattura, bool& saldata, int& tolte);

// The same in two steps. The items are found before the unit (a unit that
// holds its locks reads without reading ahead: one query an item); inside
// it each one found is read again by its key, and they are deleted unless
// one is now settled (`saldata`) or no longer the invoice's. 0 or the
// status that stopped it.
struct ScadenzeTrovate {
    std::array<std::vector<QString>, 2> chiavi;  // "sd" (or "sf"), "st"
    std::array<std::vector<Rata>, 2> rate;       // their amounts and due dates, likewise
    bool saldata = false;
};
int trovaScadenzeFattura(const ScadenzeFattura& fattura, ScadenzeTrovate& trovate);
int togliScadenzeTrovate(const ScadenzeFattura& fattura, const ScadenzeTrovate& trovate, bool& saldata, int& tolte);

}  // namespace lumera
