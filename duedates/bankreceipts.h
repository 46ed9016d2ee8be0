#pragma once
// Customers' bank receipts ("st"): the template "modrb" and its field codes,
// the receipts of a range of invoices with the checks made before anything
// goes out (shared with the bank file), the receipts printed on continuous
// forms and the receipt list "DISTINTA RICEVUTE BANCARIE".
//
//   RichiestaRicevute r = richiestaRicevuteInUso();  // company, today, edition
//   r.serie = "1"; r.dal = 12; r.al = 34;
//   EsitoRicevute e = stamparicevute(r);             // receipts, question, list

#include "company/newcompany.h"
#include "core/context.h"
#include "core/engine/vmx.h"
#include "core/money.h"
#include "core/records.h"
#include "printing/surface.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace lumera {

inline constexpr int kRigheModulo = 50;     // template lines 1..50
inline constexpr int kColonneModulo = 100;  // columns read of each line

// ---- The field codes ------------------------------------------------------------

enum class ValoreCodice {
    RagioneSocialeAzienda, IndirizzoAzienda, CittaAzienda, PartitaIvaAzienda,
    Nome, Nome2, Indirizzo, Cap, Citta, Provincia,
    ImportoCifre, ImportoLettere, NumeroFattura, DataFattura, BancaVersamento, DataEmissione,
    Scadenza, BancaAppoggio, Abi, Cab, PartitaIva,
};

struct CodiceModulo {
    QString codice;           // "01"
    QString testoElenco;      // "Ragione sociale (propria azienda)"
    int larghezzaElenco;      // shown in the editor's list, reserved by its insertion
    int larghezzaStampa;      // the value is cut to it; 0: its own length
    bool riempito;            // shorter values padded with blanks to larghezzaStampa
    bool aDestra;             // right-aligned and never cut (the amount in figures)
    int colonne;              // template columns consumed from the "["; 0: the value's length
    ValoreCodice valore;
};

// The 21 codes in code order: the editor's list and the renderer read this one table.
const std::vector<CodiceModulo>& codiciModulo();
// The code of two characters, nullptr when there is none.
const CodiceModulo* codiceModulo(const QString& codice);

// ---- The template and its editor --------------------------------------------------

struct ModuloRicevuta {
    int lunghezzacm = 0;
    int numerorighe = 0;
    std::array<QString, kRigheModulo + 1> righe;  // 1..50; element 0 unused

    ModuloRicevuta() { righe.fill(QStringLiteral(" ")); }
};

// Reads record "1" of "modrb" into `m`. 0; VmxNotFound when the template was
// never saved (not reported; `m` keeps blank lines and 0 lines); any other
// status is reported through the status check at `posizione`.
int leggimodulo(ModuloRicevuta& m, int posizione);

// An editor's list row: the text padded to 46, the code, a blank and the
// width in parentheses ("Cap" ... "[08] (05)").
QString rigaElencoCodici(const CodiceModulo& c);
// A line with the code of a list row appended, followed by the blanks its
// width reserves (width - 4); never longer than the line box (100).
QString accodacodice(const QString& riga, const QString& rigaElenco);
// The last line the chooser offers: "Numero righe:" kept within 1..50.
int ultimaRigaScelta(int numerorighe);

enum class CasellaModulo { Nessuna, Lunghezza, NumeroRighe };
// The checks of "&Registra": 0 cm, then 0 lines or more than 50 (a beep each).
CasellaModulo controllamodulo(int lunghezzacm, int numerorighe);
// Writes record "1" in one unit of work (a cleared line saved as " "). 0 or
// the status, reported.
int registramodulo(const ModuloRicevuta& m);

// ---- The receipts ----------------------------------------------------------------------

struct RicevutaBancaria {
    QString chiave;            // the "st" key, eight digits
    QString numerodocumento;   // series digit and five digits
    QString datadocumento;     // "yyyymmdd"
    QString cliente;           // "pc" key
    Money importo;
    QString datascadenza;      // "yyyymmdd"
    RecPianoConti voce;        // the customer
};

// The box the range checks send the focus to: the first number 0, the last 0,
// the first above the last (a beep each, no message).
enum class CasellaRicevute { Nessuna, Dal, Al, DataEmissione };
CasellaRicevute controllaintervalloricevute(long long dal, long long al);

struct SelezioneRicevute {
    std::vector<RicevutaBancaria> ricevute;  // by due date, equal ones in key order
    int stato = 0;       // a failed read (reported), nothing selected
    QString rifiuto;     // the first receipt that cannot go out, and why
    bool accettata() const { return stato == 0 && rifiuto.isEmpty(); }
};

// The receipts of the series with first <= reference <= last in plain text
// order ("100012" .. "100034"), each with its customer read by key. Every one
// is checked before any is kept: a customer missing, an amount not above 0 or
// of twelve whole digits refuses the whole selection, naming the receipt.
// Failed reads are reported at `posizione` (st) and `posizione` + 1 (pc).
SelezioneRicevute selezionaricevute(VmxHandle st, VmxHandle pc, const QString& serie, long long dal, long long al,
                                    int posizione);
// The same on the archives of the company in use ("st" opened around it); a
// refusal is shown (beep, message "Errore").
SelezioneRicevute ricevutedellintervallo(const QString& serie, long long dal, long long al, int posizione);

// What a receipt prints besides its own data.
struct DatiStampaRicevute {
    DatiAzienda azienda;
    QString bancaVersamento;  // [15]
    QString dataEmissione;    // [16], as typed
    Edition edizione = Edition::Euro;
};

// The value of a code for one receipt, before padding or cutting.
QString valorecodice(ValoreCodice v, const RicevutaBancaria& r, const DatiStampaRicevute& d);
// One template line printed for one receipt: columns 1 to 100 read, each code
// replaced by its value at its printed width.
QString rigaricevuta(const QString& modello, const RicevutaBancaria& r, const DatiStampaRicevute& d);

// ---- The receipt list ---------------------------------------------------------------

// The paper receipts' list and the bank file's differ only in these.
struct VarianteDistinta {
    QString formatoTotale = QStringLiteral("###,###,##0.00");
};
VarianteDistinta distintaRicevuteCarta();
VarianteDistinta distintaRicevuteFile();

// The list as pages of lines: heading (3 lines), rows, a new page with the
// heading when the counter passes `righepagina` (0: 65), an empty line and
// the total. Longer values stay whole, still a blank apart from the next.
std::vector<QStringList> paginedistinta(const std::vector<RicevutaBancaria>& ricevute, const VarianteDistinta& v,
                                        const QString& oggi, int righepagina, Edition edizione);
// Straight to the printer (with none, the surface offers a PDF).
EsitoStampa stampadistinta(const std::vector<QStringList>& pagine, SuperficieStampa& superficie);

// ---- The paper run -----------------------------------------------------------------------

struct RichiestaRicevute {
    QString serie = QStringLiteral("1");
    long long dal = 0, al = 0;
    QString dataEmissione;    // "dd/mm/yyyy" or empty
    QString bancaVersamento;
    DatiAzienda azienda;
    QString oggi;             // "dd/mm/yyyy"
    int righepagina = 0;
    Edition edizione = Edition::Euro;
};

struct EsitoRicevute {
    CasellaRicevute casella = CasellaRicevute::Nessuna;  // refused before anything
    bool fermata = false;          // template, selection or print failed: nothing more done
    int ricevute = 0;
    EsitoStampa esito = EsitoStampa::Fallito;          // of the receipts (none: Fallito)
    bool distintaChiesta = false;
    EsitoStampa esitoDistinta = EsitoStampa::Fallito;
};

// The company in use, today, the lines per page and the edition of the
// working context. `stato` receives the status of the company's read
// (reported).
RichiestaRicevute richiestaRicevuteInUso(int* stato = nullptr);

// The run of "OK": the range and the issue date checked, the template read
// (missing: said so), the receipts selected and checked, printed one after
// the other with exactly their lines each, a page turning only before a
// receipt that would not fit whole; then "Stampa distinta " (Yes default)
// and the list.
EsitoRicevute stamparicevute(const RichiestaRicevute& r, SuperficieStampa& superficie = superficiestampa());

}  // namespace lumera
