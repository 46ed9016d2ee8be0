#pragma once
// Reminder letters for customers' overdue direct-remittance items ("sd"):
// one letter for a customer or one per customer with such items, and the
// letter text kept in parameter "1".

#include "core/context.h"
#include "core/money.h"
#include "printing/surface.h"

#include <QString>
#include <array>

namespace lumera {

inline constexpr int kRigheTestoSollecito = 12;
// A text line as the letter prints it: an 80-column page after its 10-column margin.
inline constexpr int kColonneTestoSollecito = 70;
inline constexpr int kVociPerLettera = 200;

struct RichiestaSolleciti {
    bool generale = false;    // every customer with overdue items (else `cliente` only)
    QString cliente;          // customer name
    QString limite;           // "yyyymmdd": items due on or before it are overdue
    QString dataLettera;      // as typed; no date line when its leading number is 0
    int saltoRighe = 0;       // blank lines before each letter
    std::array<QString, kRigheTestoSollecito> testo;
    bool anteprima = false;
    Edition edizione = Edition::Euro;
};

struct EsitoSolleciti {
    EsitoStampa esito = EsitoStampa::Fallito;
    int lettere = 0;
    bool rifiutato = false;       // single customer without a name, or not a customer: a beep
    bool letturaFallita = false;  // reported; nothing printed
};

// The 50-character item line of a letter.
QString rigaSollecito(const QString& numerodocumento, const QString& datadocumento, Money importo,
                      const QString& datascadenza, Edition edizione);

// Prints the letters on the surface (no line count: the surface turns a page
// that overflows). A general run skips customers without overdue items and
// follows each letter with a new page.
EsitoSolleciti stampasolleciti(const RichiestaSolleciti& r, SuperficieStampa& superficie = superficiestampa());

// Stores the twelve lines and the blank lines in parameter "1" in one unit of
// work: read (2401), copy, set, write (2402), read back (2404). A failed read
// stops before writing. Returns 0 or the status (reported).
int salvatestosollecito(const std::array<QString, kRigheTestoSollecito>& testo, int saltoRighe);

}  // namespace lumera
