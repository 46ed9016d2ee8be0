// The amounts of the customer and supplier card views in both editions, as
// the view's readers build them for the window: balances "###,###,##0.00"
// ("##,###,###,##0"), open items, their totals, orders and monthly turnover
// "###,###,##0.00" ("##,###,###,###", zero blank). Then the agents' prints
// and views and the selective lists, each run on one entry of the amount:
// fixed columns take the same characters in both editions, the figures that
// stand after a caption (the prints' totals) are checked by their texts.

#include "agenti_fixture.h"
#include "company/workarchive.h"
#include "core/engine/vmx.h"
#include "core/keys.h"
#include "ledger/chart.h"
#include "parties/documentiagenti.h"
#include "parties/provvigioni.h"
#include "parties/selettiva.h"
#include "parties/stampeagenti.h"
#include "parties/vista.h"
#include "spreadsheet/tabella.h"
#include "support/books_fixture.h"
#include "support/colonne_edizioni.h"

#include <algorithm>
#include <functional>

namespace bookstest {
namespace {

using namespace lumera;
using agentitest::AnnoAgenti;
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


// ---- Agents and commissions, selective lists ----------------------------------

constexpr Edition L = Edition::Lire, E = Edition::Euro;

QString q(const char* t) { return QString::fromUtf8(t); }

// The amounts of the sweep as each edition keeps them.
struct Importo {
    Edition edizione;
    double valore;
};
const Importo kImporti[] = {{L, 1234567}, {L, -1234567}, {L, 0}, {E, 1234.56}, {E, -1234.56}, {E, 0}};
// A total after its caption, for each of them: "##,###,###,##0", "###,###,##0.00".
const char* const kTotali[] = {"1.234.567", "-1.234.567", "0", "1.234,56", "-1.234,56", "0,00"};

// The amount column of a line: its `n` characters from `da`, in their place,
// the rest blanked (so that a zero is seen as the column shows it).
QString colonna(const QString& riga, int da, int n)
{
    return QString(da, u' ') + riga.mid(da, n);
}

// The agents' year of a test, with the records and prints of the sweep.
class ProvaAgenti : public AnnoAgenti {
public:
    ProvaAgenti() { prepara(); }
    ~ProvaAgenti() { installaUscitaStampa(nullptr); }
    ProvaAgenti(const ProvaAgenti&) = delete;
    ProvaAgenti& operator=(const ProvaAgenti&) = delete;

    // A record written over any one of the same key.
    void scrivi(const char* codice, const QString& chiave, const Record& r)
    {
        const VmxHandle h = openArchive(q(codice));
        if (VmxPut(h, chiave, r, VmxRewrite) != VmxOk) {
            EXPECT_EQ(VmxPut(h, chiave, r, VmxWrite), VmxOk) << codice << ' ' << qPrintable(chiave);
        }
        VmxClose(h);
    }
    void provvigione(double importo, const char* tipo = "rd")
    {
        RecAgente r;
        r.agente = QStringLiteral("00200");
        r.datadocumento = QStringLiteral("20040310");
        r.numerofattura = QStringLiteral("000042");
        r.cliente = QStringLiteral("00101");
        r.provvigione = importo;
        r.tipopagamento = q(tipo);
        r.datascadenza = QStringLiteral("20040315");
        scrivi("ag", QStringLiteral("00000001"), r);
    }
    void fattura(double totale)
    {
        RecFatt f;
        f.datadocumento = QStringLiteral("20040310");
        f.cliente = QStringLiteral("00101");
        f.totalemerce = totale;
        f.agente1 = QStringLiteral("00200");
        scrivi("fa", QStringLiteral("100012"), f);
    }
    void ordine(const QString& chiave, double totale, int valuta = 0, double cambio = 0, bool evaso = false)
    {
        RecDocumenti r;
        r.numeroconferma = QStringLiteral("5");
        r.numerobollavendita = evaso ? QStringLiteral("7") : QString();
        r.databollavendita = QStringLiteral("20040320");
        r.dataordine = QStringLiteral("20040310");
        r.cliente = QStringLiteral("00101");
        r.totalemerce = totale;
        r.agente1 = QStringLiteral("00200");
        r.valutaestera = std::int16_t(valuta);
        r.cambio = cambio;
        scrivi("xx", chiave, r);
    }
    // The detail line and the total line of an agent's section printed in
    // edition `e` (one entry: the line after the five heading lines).
    std::pair<QString, QString> sezione(Edition e, const std::function<EsitoStampaAgenti()>& stampa)
    {
        contesto().sessione.edizione = e;
        stampa();
        const QStringList l = tutte();
        return {l.value(5), l.isEmpty() ? QString() : l.last()};
    }
    // The agent's section of an agent report, one entry of `importo`, in edition `e`.
    using Stampa = std::function<std::pair<QString, QString>(double importo, Edition e)>;
    // The detail column (`da`, 14 wide) in both editions; the total as its
    // caption and the figure.
    void verificaStampa(const char* nome, const Stampa& stampa, int da, const char* didascalia)
    {
        verificaColonna(nome, [&](Money x, Edition e) { return colonna(stampa(x.toDouble(), e).first, da, 14); },
                        ZeroMostrato::Cifra);
        for (std::size_t i = 0; i < std::size(kImporti); ++i)
            EXPECT_EQ(stampa(kImporti[i].valore, kImporti[i].edizione).second, q(didascalia) + q(kTotali[i]))
                << nome << ' ' << kImporti[i].valore;
    }
};

// The commission view (VISPROVV) and the list of the change (VARPROVV).
TEST_F(ColonneEdizioni, CommissionViews)
{
    ProvaAgenti p;
    for (const bool conChiave : {false, true}) {
        verificaColonna(conChiave ? "VARPROVV" : "VISPROVV", [&](Money x, Edition e) {
            contesto().sessione.edizione = e;
            p.provvigione(x.toDouble());
            std::vector<RigaProvvigione> righe;
            EXPECT_EQ(elencoProvvigioni(QStringLiteral("00200"), QStringLiteral("20040101"), conChiave, righe), VmxOk);
            return righe.empty() ? QString() : colonna(righe[0].testo, 48, 14);
        }, ZeroMostrato::Cifra);
    }
}

// The commission print (STAPROVV) and the commissions on collection (STAPBF).
TEST_F(ColonneEdizioni, CommissionPrints)
{
    ProvaAgenti p;
    p.verificaStampa("STAPROVV", [&](double v, Edition e) {
        p.provvigione(v);
        return p.sezione(e, [&] { return stampaProvvigioni(p.richiesta()); });
    }, 49, "Totale provvigioni: ");
    p.verificaStampa("STAPBF", [&](double v, Edition e) {
        p.provvigione(v, "rb");  // due by the end date
        return p.sezione(e, [&] { return stampaProvvigioniBuonFine(p.richiesta()); });
    }, 49, "Totale provvigioni: ");
}

// The detailed agent turnover (STAFAD) and the orders per agent (staordag).
TEST_F(ColonneEdizioni, AgentTurnoverAndOrdersPrints)
{
    ProvaAgenti p;
    p.verificaStampa("STAFAD", [&](double v, Edition e) {
        p.fattura(v);
        return p.sezione(e, [&] { return stampaFatturatoAgenti(p.richiesta()); });
    }, 48, "Totale fatturato: ");
    p.verificaStampa("staordag", [&](double v, Edition e) {
        p.ordine(QStringLiteral("00000001"), v);
        return p.sezione(e, [&] { return stampaOrdiniAgenti(p.richiesta()); });
    }, 43, "Totale: ");
}

// A foreign order comes home as its own document's turnover does: whole Lire
// in the Lire edition (the product cut to the Lira), to the cent in Euro; so
// each row shows what the total adds.
TEST_F(ColonneEdizioni, ForeignOrdersComeHomeInTheEditionsUnits)
{
    ProvaAgenti p;
    struct Caso {
        Edition e;
        double totale, cambio;
        const char *riga, *totaleStampa, *totaleScheda;
    } casi[] = {
        // 1,5 at 1000,33...: each row 1.500 and the total 4.500 (to the cent a row
        // was 1.500,50, shown 1.501, and the total 4.501,50 shown 4.502).
        {L, 1.5, 1000.3333333, "1.500", "Totale: 4.500", "4.500"},
        {L, 100, 1936.27, "193.627", "Totale: 580.881", "580.881"},
        {E, 100, 1.95583, "195,58", "Totale: 586,74", "586,74"},
        {E, 0.5, 2.0001, "1,00", "Totale: 3,00", "3,00"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.totale) + " at " + std::to_string(c.cambio));
        for (const char* k : {"00000001", "00000002", "00000003"})
            p.ordine(q(k), c.totale, 1, c.cambio);
        contesto().sessione.edizione = c.e;
        stampaOrdiniAgenti(p.richiesta());
        const QStringList l = p.tutte();
        ASSERT_EQ(l.size(), 5 + 3 + 2);
        for (int i = 5; i < 8; ++i)
            EXPECT_EQ(l[i].mid(43).trimmed(), q(c.riga));
        EXPECT_EQ(l.last(), q(c.totaleStampa));
        const VmxHandle xx = openArchive(QStringLiteral("xx"));
        const OrdiniAgente o = ordiniAgente(xx, QStringLiteral("00200"), false, FormatiVista::per(c.e));
        VmxClose(xx);
        ASSERT_EQ(o.righe.size(), 3u);
        EXPECT_EQ(o.righe[0].mid(41, 14).trimmed(), q(c.riga));
        EXPECT_EQ(o.testoTotale, q(c.totaleScheda));
    }
}

// The agent card (VISAGEN): its two order lists (amount at 42-55) and their
// total. (Its due dates, turnover boxes and balances are the supplier and
// customer cards' own, checked with those.)
TEST_F(ColonneEdizioni, AgentCard)
{
    ProvaAgenti p;
    const auto ordini = [&](Money x, Edition e, bool evasi) {
        contesto().sessione.edizione = e;
        p.ordine(QStringLiteral("00000001"), x.toDouble(), 0, 0, evasi);
        const VmxHandle xx = openArchive(QStringLiteral("xx"));
        OrdiniAgente o = ordiniAgente(xx, QStringLiteral("00200"), evasi, FormatiVista::per(e));
        VmxClose(xx);
        return o;
    };
    for (const bool evasi : {false, true}) {
        const std::string lista = evasi ? "VISAGEN fulfilled orders" : "VISAGEN unfulfilled orders";
        verificaColonna(lista, [&](Money x, Edition e) {
            const OrdiniAgente o = ordini(x, e, evasi);
            return o.righe.empty() ? QString() : colonna(o.righe[0], 41, 14);
        }, ZeroMostrato::Vuoto);
        verificaColonna(lista + ", total", [&](Money x, Edition e) { return comeColonna(ordini(x, e, evasi).testoTotale); },
                        ZeroMostrato::Vuoto);
    }
}

// The selective lists (SPS, SPSFORN): the amount columns and the totals line
// printed, and the sheet's cells with their format.
TEST_F(ColonneEdizioni, SelectiveLists)
{
    ProvaAgenti p;
    const ElencoSelettivo clienti = elencoClienti(QStringLiteral("2004"));
    const ElencoSelettivo fornitori = elencoFornitori(1), agenti = elencoFornitori(2);
    // One entry of the list's kind in the city "ZETA", every amount `v`.
    const auto voce = [&](const QString& tipo, double v) {
        RecPianoConti r;
        r.tipo = tipo;
        r.descrizione = QStringLiteral("Zeta Prova");
        r.citta = QStringLiteral("ZETA");
        r.natura = QStringLiteral("p");
        r.fido = r.saldo = r.fatturato = r.fatturatoannoprec = v;
        impostaChiaviConto(r, QStringLiteral("00300"));
        const VmxHandle pc = archivioPianoConti();
        if (VmxPut(pc, QStringLiteral("00300"), r, VmxRewrite) != VmxOk) {
            EXPECT_EQ(VmxPut(pc, QStringLiteral("00300"), r, VmxWrite), VmxOk);
        }
    };
    const auto richiesta = [](const ElencoSelettivo& el, std::vector<int> caselle) {
        RichiestaSelettiva r;
        r.elenco = &el;
        r.caselle = std::move(caselle);
        r.filtri.resize(el.filtri.size());
        r.filtri[0].testo = QStringLiteral("zeta");  // "Città:"
        return r;
    };
    // The entry's line and the totals line of a printed list.
    const auto stampa = [&](const RichiestaSelettiva& r, Edition e) {
        contesto().sessione.edizione = e;
        EXPECT_EQ(stampaSelettiva(r).voci, 1);
        const QStringList righe = p.tutte();
        const auto i = std::find_if(righe.begin(), righe.end(), [](const QString& s) { return s.startsWith(u"Zeta Prova"); });
        return std::pair{i == righe.end() ? QString() : *i, righe.isEmpty() ? QString() : righe.last()};
    };
    struct Colonna {
        const char* nome;
        int da, larghezza;
        bool totale;
    };
    struct Lista {
        const char* nome;
        const ElencoSelettivo* elenco;
        const char* tipo;
        std::vector<int> caselle;  // the name and the amount columns
        std::vector<Colonna> colonne;
    } liste[] = {
        {"SPS", &clienti, "c", {0, 23, 24, 25, 26},
         {{"Fido", 31, 15, false}, {"Saldo", 46, 16, true}, {"Fatt. 2004", 62, 16, true}, {"Fatt. 2003", 78, 16, true}}},
        {"SPSFORN suppliers", &fornitori, "f", {0, 17}, {{"Saldo", 31, 16, true}}},
        {"SPSFORN agents", &agenti, "ag", {0, 17}, {{"Saldo", 31, 16, true}}},
    };
    for (const Lista& l : liste) {
        const RichiestaSelettiva r = richiesta(*l.elenco, l.caselle);
        for (const Colonna& c : l.colonne) {
            verificaColonna(std::string(l.nome) + ' ' + c.nome, [&](Money x, Edition e) {
                voce(q(l.tipo), x.toDouble());
                return colonna(stampa(r, e).first, c.da, c.larghezza);
            }, ZeroMostrato::Cifra);
            // The totals line: each total under its column.
            if (c.totale)
                verificaColonna(std::string(l.nome) + ' ' + c.nome + " total", [&](Money x, Edition e) {
                    voce(q(l.tipo), x.toDouble());
                    return colonna(stampa(r, e).second, c.da, c.larghezza);
                }, ZeroMostrato::Cifra);
        }
        // No total of the credit limit: blanks under the name and it.
        for (const Importo& i : kImporti) {
            voce(q(l.tipo), i.valore);
            EXPECT_EQ(stampa(r, i.edizione).second.left(l.colonne[0].da), QString(l.colonne[0].da, u' ')) << l.nome;
        }

        // Into the sheet: every amount cell with the edition's format.
        const struct {
            Edition e;
            double v;
            const char *formato, *testo;
        } celle[] = {
            {L, 1234567, "#.##0", "1.234.567"}, {L, -1234567, "#.##0", "-1.234.567"}, {L, 0, "#.##0", "0"},
            {E, 1234.56, "#.##0,00", "1.234,56"}, {E, -1234.56, "#.##0,00", "-1.234,56"}, {E, 0, "#.##0,00", "0,00"},
        };
        for (const auto& c : celle) {
            SCOPED_TRACE(std::string(l.nome) + " sheet " + std::to_string(c.v));
            contesto().sessione.edizione = c.e;
            voce(q(l.tipo), c.v);
            TabellaFoglio t;
            ASSERT_TRUE(tabellaSelettiva(r, t));
            ModelloFoglio f;
            caricaTabella(f, t);
            for (int colonna = 2; colonna <= int(l.caselle.size()); ++colonna) {
                EXPECT_EQ(f.formato(3, colonna).formatoNumero, q(c.formato)) << colonna;
                EXPECT_EQ(f.CellText(3, colonna), q(c.testo)) << colonna;
            }
        }
    }
}

}  // namespace
}  // namespace bookstest
