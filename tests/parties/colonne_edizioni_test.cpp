// The amounts of the customer and supplier card views in both editions, as
// the view's readers build them for the window: balances "###,###,##0.00"
// ("##,###,###,##0"), open items, their totals, orders and monthly turnover
// "###,###,##0.00" ("##,###,###,###", zero blank).

#include "company/workarchive.h"
#include "parties/vista.h"
#include "support/books_fixture.h"
#include "support/colonne_edizioni.h"

namespace bookstest {
namespace {

using test::comeColonna;
using test::verificaColonna;
using test::ZeroMostrato;

class ColonneEdizioni : public Books {
protected:
    // A new party key for each amount, so that the lists hold one item.
    QString nuovaParte() { return QStringLiteral("%1").arg(70 + ++parti, 5, 10, QLatin1Char('0')); }
    QString chiave() { return QStringLiteral("%1").arg(++chiavi, 8, 10, QLatin1Char('0')); }

    template <class F>
    auto con(const QString& codice, F fn)
    {
        const VmxHandle h = openArchive(codice);
        auto r = fn(h);
        VmxClose(h);
        return r;
    }

    ElencoScadenze rimessa(Money x, Edition e)
    {
        RecScadClientiRd r;
        r.numerodocumento = QStringLiteral("100012");
        r.datadocumento = QStringLiteral("20050110");
        r.cliente = nuovaParte();
        r.importo = x.toDouble();
        r.datascadenza = QStringLiteral("20050310");
        r.clientescadenza = r.cliente + r.datascadenza;
        put(QStringLiteral("sd"), chiave(), r);
        return con(QStringLiteral("sd"), [&](VmxHandle h) { return scadenzeRimesse(h, r.cliente, FormatiVista::per(e)); });
    }

    ElencoScadenze debito(Money x, Edition e)
    {
        RecScadFornitori r;
        r.numerodocumento = QStringLiteral("A/77");
        r.datadocumento = QStringLiteral("20050110");
        r.fornitore = nuovaParte();
        r.importo = x.toDouble();
        r.datascadenza = QStringLiteral("20050310");
        r.fornitorescadenza = r.fornitore + r.datascadenza;
        put(QStringLiteral("sf"), chiave(), r);
        return con(QStringLiteral("sf"),
                   [&](VmxHandle h) { return scadenzeFornitore(h, r.fornitore, FormatiVista::per(e)); });
    }

    QString ordine(Money x, Edition e)
    {
        auto d = std::make_unique<RecDocumenti>();
        d->cliente = nuovaParte();
        d->numeroordinefornitore = QStringLiteral("00004");
        d->dataordinefornitore = QStringLiteral("20050102");
        d->totalemerce = x.toDouble();
        put(QStringLiteral("xx"), chiave(), *d);
        const auto righe =
            con(QStringLiteral("xx"), [&](VmxHandle h) { return righeOrdini(h, d->cliente, FormatiVista::per(e)); });
        return righe.size() == 1 ? righe[0] : QString();
    }

    int parti = 0, chiavi = 0;
};

QString nessuno(const QString&) { return {}; }

QString riga(const ElencoScadenze& e) { return e.righe.size() == 1 ? e.righe[0] : QString(); }

// VISCLI: the balance labels, an open item (amount at 20-33 of the row),
// the list's total and the monthly turnover with the year's total.
TEST_F(ColonneEdizioni, CustomerCardView)
{
    verificaColonna("customer card, balance", [](Money x, Edition e) {
        RecPianoConti v;
        v.saldo = x.toDouble();
        return comeColonna(etichetteCliente(v, FormatiVista::per(e), nessuno, nessuno).saldo);
    }, ZeroMostrato::Cifra);
    verificaColonna("customer card, credit limit", [](Money x, Edition e) {
        RecPianoConti v;
        v.fido = x.toDouble();
        return comeColonna(etichetteCliente(v, FormatiVista::per(e), nessuno, nessuno).fido);
    }, ZeroMostrato::Cifra);
    verificaColonna("customer card, open item", [&](Money x, Edition e) { return riga(rimessa(x, e)).mid(19, 14); },
                    ZeroMostrato::Vuoto);
    verificaColonna("customer card, open items total",
                    [&](Money x, Edition e) { return comeColonna(rimessa(x, e).testoTotale); }, ZeroMostrato::Vuoto);
    verificaColonna("customer card, month", [](Money x, Edition e) {
        Mesi m{};
        m[0] = x;
        return comeColonna(annoFatturato(QStringLiteral("2005"), m, FormatiVista::per(e)).etichette[0]);
    }, ZeroMostrato::Vuoto);
    verificaColonna("customer card, year's turnover", [](Money x, Edition e) {
        Mesi m{};
        m[11] = x;
        return comeColonna(annoFatturato(QStringLiteral("2005"), m, FormatiVista::per(e)).etichette[12]);
    }, ZeroMostrato::Vuoto);
}

// VISFORN: an unpaid item (amount at 19-32), its total, an order (30-43).
TEST_F(ColonneEdizioni, SupplierCardView)
{
    verificaColonna("supplier card, open item", [&](Money x, Edition e) { return riga(debito(x, e)).mid(18, 14); },
                    ZeroMostrato::Vuoto);
    verificaColonna("supplier card, open items total",
                    [&](Money x, Edition e) { return comeColonna(debito(x, e).testoTotale); }, ZeroMostrato::Vuoto);
    verificaColonna("supplier card, order", [&](Money x, Edition e) { return ordine(x, e).mid(29, 14); },
                    ZeroMostrato::Vuoto);
}

}  // namespace
}  // namespace bookstest
