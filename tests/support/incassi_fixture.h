#pragma once
// A company-year 2002 with the accounts, counters and schedules of the
// collections and payments: customer "Rossi Mario" (00101), supplier
// "Alfa Srl" (00102), customer "Neri Luca" (00103), agent "Verdi" (00054),
// counter-account "Banca" (00050), the allowance accounts 00020 and 00015.

#include "registrations/incassi.h"
#include "support/books_fixture.h"

#include <map>

namespace incassitest {

using namespace lumera;

class Libri : public bookstest::Books {
protected:
    void SetUp() override;

    // An instalment of "sd" (collection) or "sf" (payment).
    void putRata(LatoIncasso lato, const QString& chiave, const QString& riferimento, const QString& data,
                 const QString& conto, double importo, const QString& scadenza, const QString& marca = {},
                 const QString& registrazione = {});
    RataAperta rata(LatoIncasso lato, const QString& chiave);

    // The first example: collection from Rossi Mario through Banca.
    static Incasso esempio(LatoIncasso lato = LatoIncasso::Incasso);

    // Everything a registration may touch, to compare before and after.
    struct Stato {
        std::vector<QString> mc, tt;
        std::int32_t contatoreMc = 0, contatoreDati = 0;
        std::map<QString, std::pair<double, double>> progressivi;
        std::vector<std::pair<QString, QString>> marche;  // instalment key -> mark + number
        bool operator==(const Stato&) const = default;
    };
    Stato stato();
};

}  // namespace incassitest
