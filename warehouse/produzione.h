#pragma once
// Production: a run (REGSCACO) unloads every component of the product's bill
// by the quantity it consumes and, when asked, loads the produced quantity
// into the working warehouse as a stock movement "cp", all in one unit; the
// check (VERPROD) tells how many units the component stock allows and which
// component limits them.
//
//   Produzione p{"P1", 3.0, "15/03/2024", true};
//   if (registraProduzione(p).fatto()) ...        // everything landed, or nothing
//   VerificaProduzione v = verificaProduzione("P1");  // its answer already shown

#include "core/engine/vmx.h"
#include "core/money.h"

#include <QString>
#include <optional>

namespace lumera {

struct Produzione {
    QString codice;                  // the finished product
    std::optional<double> quantita;  // none: the box left empty
    QString data;                    // as shown
    bool caricoAutomatico = true;    // "Registrazione automatica carico magazzino"
};

struct EsitoProduzione {
    enum Esito {
        Fatto,
        DataRifiutata,  // the date check's message shown
        Rifiutato,      // a beep: no code, quantity 0, no bill
        Errore,         // shown; nothing written
    } esito = Errore;
    int stato = VmxOk;
    bool fatto() const { return esito == Fatto; }
};

// "OK" of REGSCACO: the date, the code and quantity, the bill; then one unit:
// each row with a quantity per unit unloaded by quantity × it (exact; a
// component "cp" does not hold passed over, silently), and with
// `caricoAutomatico` the "cp" movement of the product in the working
// warehouse with its article's load (a missing article stops the unit).
EsitoProduzione registraProduzione(const Produzione& p);

// The answer of VERPROD.
struct VerificaProduzione {
    bool risposta = false;      // false: a read failed (reported), no answer
    long long unita = 0;        // the whole units the stock allows
    QString nome;               // code without trailing blanks, a blank, the description ("" for none)
    QString testo;              // the message shown
};

// For each row: the component read (missing: its message, counted as stock
// 0), rows with quantity 0 passed over, the smallest exact quotient stock ÷
// quantity per unit (ties keep the earlier row; it starts at 9.999.999.999);
// the whole units of it. Shows the answer (title "Verifica produzione").
VerificaProduzione verificaProduzione(const QString& codiceProdotto);

// Whether a ÷ b < c ÷ d exactly (b and d not 0).
bool quozienteMinore(Money a, Money b, Money c, Money d);
// The whole part (towards minus infinity) of a ÷ b, b not 0.
long long parteIntera(Money a, Money b);

}  // namespace lumera
