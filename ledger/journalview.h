#pragma once
// The journal on screen: the list of the lines between two dates ("Prima
// Nota") and the day-by-day check of the year ("Verifica prima nota").

#include "core/context.h"
#include "core/engine/vmx.h"
#include "core/money.h"

#include <QString>
#include <functional>
#include <vector>

namespace lumera {

struct RecMovContabili;

// ---- Columns of the journal lists -------------------------------------------

// Cut or padded with blanks to the width.
QString colonnaSinistra(const QString& testo, int larghezza);
// Right-aligned; a number wider than its column shows as asterisks, never cut.
QString colonnaDestra(const QString& testo, int larghezza);
// An amount in 11 columns, "0.00" (whole in the Lire edition); blank when zero.
QString colonnaImporto(double valore, Edition edizione);

// ---- Journal view ----------------------------------------------------------

// The type filter's options; "tt" lists every type, the year-end types
// ("ce", "cp", "ap") too, which have no option of their own.
struct OpzionePrimaNota {
    const char* didascalia;
    const char* tipo;
};
inline constexpr OpzionePrimaNota kOpzioniPrimaNota[] = {
    {"Tutti", "tt"},
    {"Fattura vendita", "fv"},
    {"Fattura acquisto", "fa"},
    {"Nota credito forn.", "ca"},
    {"Nota cred. cliente", "cv"},
    {"Incasso fattura", "if"},
    {"Pagamento fattura", "pf"},
    {"Corrispettivo", "co"},
    {"Mov. generico", "mg"},
};

inline constexpr int kRighePrimaNota = 500;

// One listed line: 127 characters, the account key in columns 123-127. The
// Lire edition shows whole amounts.
QString rigaPrimaNota(const RecMovContabili& linea, const QString& descrizioneConto, Edition edizione);
// The account key at the end of a row ("" for a separator or an empty row).
QString contoDellaRiga(const QString& riga);

struct RichiestaPrimaNota {
    QString dallaData;   // "yyyymmdd"
    QString allaData;    // "yyyymmdd"
    QString tipo = QStringLiteral("tt");
    Edition edizione = Edition::Euro;
    int massimo = kRighePrimaNota;
};

// The rows, a separator " " before the first line and at every change of
// registration, at most `massimo` lines (separators not counted), in order
// of registration date and document number (index 12). An account that
// cannot be read is reported (position 364) and shows a blank name; a
// failed journal read is reported and ends the list. `stato` gets 0, or the
// status of the failed read.
std::vector<QString> righePrimaNota(VmxHandle mc, VmxHandle pc, const RichiestaPrimaNota& richiesta, int* stato = nullptr);

// The two dates of the view as typed ("dd/mm/yyyy" or the mask): a from
// date still the mask is today, a to date still the mask or earlier than
// the from date is the from date; each must be a date of the working year
// (controlladata shows its message). 0 both good, 1 the from date refused,
// 2 the to date refused. The texts are changed as the fields show them.
int dateVistaPrimaNota(QString& dalla, QString& alla, const QString& maschera, const QString& oggi);

// ---- Journal check ---------------------------------------------------------

struct SbilancioGiorno {
    QString data;   // "yyyymmdd"
    Money importo;  // debits minus credits
};

struct EsitoVerifica {
    int stato = 0;  // 0 done; otherwise the failed read (reported)
    std::vector<SbilancioGiorno> giorni;  // in date order
    int giorniLetti = 0;  // days with lines, balanced or not
    Money dare;           // the debits of every line read
};

// Sums every line of the year's journal day by day, exactly, all types
// together; a day whose sum is not zero is listed. `avanzamento` (when
// given) gets the date and the number of the line read now and then.
EsitoVerifica verificaPrimaNota(VmxHandle mc, const QString& anno,
                                const std::function<void(const QString& data, std::int64_t riga)>& avanzamento = {});

// "Sbilancio di 0,01 il giorno 15/03/2005"; whole numbers in the Lire edition.
QString messaggioSbilancio(const SbilancioGiorno& giorno, Edition edizione);

}  // namespace lumera
