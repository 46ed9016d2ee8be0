// Every amount column of the VAT prints and views in both editions: the same
// figure as whole Lire and as Euro to the cent takes the same characters,
// Lire without decimals, zero as the column's mask says. Each column is cut
// from the line the real print or view builds on a tiny company-year.

#include "core/edition.h"
#include "registerprint_fixture.h"
#include "support/colonne_edizioni.h"
#include "vat/annuallists.h"
#include "vat/intra.h"
#include "vat/settlementprint.h"

#include <functional>
#include <string_view>

namespace vattest {
namespace {

using test::ZeroMostrato;
const auto V = ZeroMostrato::Vuoto;
const auto C = ZeroMostrato::Cifra;
const auto L = ZeroMostrato::Libero;

const QString kRegolaCorta = QString(50, QChar(0x00AF));

// The line `dopo` lines below the first one starting with `inizio`, after
// the first line starting with `da` when given; "" when there is none.
QString riga(const QStringList& righe, const QString& inizio, int dopo = 0, const QString& da = {})
{
    qsizetype i = 0;
    if (!da.isEmpty()) {
        while (i < righe.size() && !righe[i].startsWith(da))
            ++i;
    }
    for (; i < righe.size(); ++i)
        if (righe[i].startsWith(inizio))
            return i + dopo < righe.size() ? righe[i + dopo] : QString();
    return QString();
}

// One amount column: how x gets into the data, the line it shows on, its
// place there.
struct Colonna {
    std::string nome;
    std::function<QString(Money, Edition)> riga;
    int inizio, larghezza;
    ZeroMostrato zero;
    test::Migliaia migliaia = test::Migliaia::Raggruppate;
};

void verificaColonne(const std::vector<Colonna>& colonne, const char* cifraLire = nullptr)
{
    for (const Colonna& c : colonne)
        test::verificaColonna(
            c.nome, [&](Money x, Edition e) { return c.riga(x, e).mid(c.inizio, c.larghezza); }, c.zero, c.migliaia,
            cifraLire);
}

bool lire(Edition e) { return profiloEdizione(e).lire(); }

// A fixed amount beside the one under test, never part of its figure.
Money altro() { return Money::fromUnits(100); }

class ColonneEdizioni : public StampaRegistri {
protected:
    // The one line of March (key 1, whatever stood there before) printed in
    // the edition.
    QStringList registro(RegistroIva tipo, const QString& codice, Money imponibile, Money iva, Edition e)
    {
        switch (tipo) {
        case RegistroIva::Vendite:
            vendita(1, "1", "03", 12, codice, imponibile.toDouble(), iva.toDouble());
            break;
        case RegistroIva::Acquisti:
            acquisto(1, "1", "03", 7, 12, codice, imponibile.toDouble(), iva.toDouble());
            break;
        case RegistroIva::Corrispettivi:
            corrispettivo(1, "1", "03", QStringLiteral("20050320"), 1, codice, imponibile.toDouble(), iva.toDouble());
            break;
        }
        RichiestaRegistroIva r = richiesta(tipo);
        r.lire = lire(e);
        stampa(r);
        return tutte();
    }

    // The columns of a register, in order: x as the taxable, the VAT, or the
    // total of the one line, on the line `inizio` picks (see riga()).
    std::vector<Colonna> colonneRegistro(RegistroIva tipo, const QString& codice, const char* nome, const QString& inizio,
                                         int dopo, const QString& da, std::initializer_list<std::pair<int, int>> posti,
                                         std::initializer_list<ZeroMostrato> zeri)
    {
        using Importi = std::pair<Money, Money> (*)(Money);
        static const Importi importi[] = {
            [](Money x) { return std::pair{x, altro()}; },
            [](Money x) { return std::pair{altro(), x}; },
            [](Money x) { return std::pair{x - altro(), altro()}; },
        };
        static const char* const quale[] = {" taxable", " VAT", " total"};
        std::vector<Colonna> c;
        auto z = zeri.begin();
        int n = 0;
        for (const auto& [inizioColonna, larghezza] : posti) {
            const Importi a = importi[n];
            c.push_back({std::string(nome) + quale[n++],
                         [=, this](Money x, Edition e) {
                             const auto [imponibile, iva] = a(x);
                             return riga(registro(tipo, codice, imponibile, iva, e), inizio, dopo, da);
                         },
                         inizioColonna, larghezza, *z++,
                         // The register's own lines print plain digits, the totals group them.
                         std::string_view(nome) == "line" ? test::Migliaia::Semplici : test::Migliaia::Raggruppate});
        }
        return c;
    }
    // The annual list of one account holding the one line (key 1) of code
    // `codice` in the edition.
    QStringList elenco(const DescrizioneElenco& d, const QString& codice, Money imponibile, Money iva, Edition e)
    {
        const QString aliquota = codice == QLatin1String("10") ? QStringLiteral(" 10") : QStringLiteral(" 0");
        const QString conto = &d == &kElencoClienti ? QStringLiteral("00051") : QStringLiteral("00052");
        RecPianoConti p = account(conto);
        p.partitaiva = QStringLiteral("01234567890");
        EXPECT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], conto, p, VmxWrite), VmxOk);
        if (&d == &kElencoClienti)
            vendita(1, "1", "03", 12, codice, imponibile.toDouble(), iva.toDouble(), conto, aliquota);
        else
            acquisto(1, "1", "03", 7, 12, codice, imponibile.toDouble(), iva.toDouble(), aliquota);
        RichiestaElenco r;
        r.elenco = &d;
        r.anno = QStringLiteral("2005");
        r.codiciC = {QStringLiteral("E"), QStringLiteral("X2"), QStringLiteral("X3")};
        r.codiceD = QStringLiteral("N8");
        r.lire = lire(e);
        const VmxHandle h = bookstest::openArchive(d.registro);
        stampaElenco(r, h, contesto().archivi.archivio[kArchivioPc], s);
        VmxClose(h);
        return uscita.righeStampate();
    }
    // Each column of the account's line and of the totals: A, B, C (D) and
    // the account's total, x put where the column takes it.
    std::vector<Colonna> colonneElenco(const DescrizioneElenco& d, std::initializer_list<int> posti)
    {
        struct Dove {
            const char* nome;
            const char* codice;
            bool iva;
        };
        static const Dove dove[] = {
            {"A", "10", false}, {"B", "10", true}, {"C", "E", false}, {"D", "N8", false},
        };
        std::vector<const Dove*> colonne;
        for (const Dove& c : dove)
            if (d.colonnaD || QLatin1String(c.nome) != QLatin1String("D"))
                colonne.push_back(&c);
        colonne.push_back(&dove[0]);  // the total, of column A alone
        std::vector<Colonna> out;
        auto posto = posti.begin();
        for (size_t i = 0; i < colonne.size(); ++i, ++posto) {
            const Dove* c = colonne[i];
            const std::string nome = i + 1 == colonne.size() ? "total" : c->nome;
            for (const char* inizio : {"   1 ", "Totali"}) {
                const QString codice = QLatin1String(c->codice);
                const bool iva = c->iva;
                out.push_back({nome + " " + inizio,
                               [=, this, &d](Money x, Edition e) {
                                   return riga(elenco(d, codice, iva ? Money() : x, iva ? x : Money(), e),
                                               QLatin1String(inizio));
                               },
                               *posto, int((posto + 1 == posti.end() ? 95 : *(posto + 1)) - *posto), C});
            }
        }
        return out;
    }
    template <class... Gruppi>
    static std::vector<Colonna> insieme(Gruppi... g)
    {
        std::vector<Colonna> out;
        (out.insert(out.end(), g.begin(), g.end()), ...);
        return out;
    }
};

// The lines: the columns each kept apart from the next at its widest.
TEST_F(ColonneEdizioni, SalesVatRegister)
{
    const auto t = RegistroIva::Vendite;
    const QString dieci = QStringLiteral("10"), totali = QStringLiteral("T O T A L I");
    verificaColonne(insieme(
        colonneRegistro(t, dieci, "line", QString(16, u' ') + QStringLiteral("Rossi"), 0, {},
                        {{47, 10}, {63, 10}, {74, 11}}, {V, V, V}),
        colonneRegistro(t, dieci, "rate total", QStringLiteral("10 "), 0, {}, {{18, 14}, {33, 14}}, {V, V}),
        colonneRegistro(t, dieci, "grand total", kRegolaCorta, 1, totali, {{18, 14}, {33, 14}}, {V, V})));
}

// Totals in three blocks: deductible, non-deductible, exempt.
TEST_F(ColonneEdizioni, PurchaseVatRegister)
{
    const auto t = RegistroIva::Acquisti;
    const QString dieci = QStringLiteral("10"), indetraibile = QStringLiteral("IVA INDETRAIBILE");
    verificaColonne(insieme(
        colonneRegistro(t, dieci, "line", QString(7, u' ') + QStringLiteral("Bianchi"), 0, {},
                        {{38, 11}, {55, 10}, {66, 11}}, {V, V, V}),
        colonneRegistro(t, dieci, "normal rate", QStringLiteral("10 "), 0, {}, {{18, 14}, {33, 14}}, {V, V}),
        colonneRegistro(t, dieci, "normal total", kRegolaCorta, 1, QStringLiteral("IVA NORMALE"), {{18, 14}, {33, 14}},
                        {V, V}),
        colonneRegistro(t, QStringLiteral("N"), "non-deductible rate", QStringLiteral("20 "), 0, indetraibile,
                        {{18, 14}, {33, 14}}, {V, V}),
        colonneRegistro(t, QStringLiteral("N"), "non-deductible total", kRegolaCorta, 1, indetraibile,
                        {{18, 14}, {33, 14}}, {V, V}),
        // An exempt code without taxable amount has no line.
        colonneRegistro(t, QStringLiteral("E"), "exempt", QStringLiteral("Esente art.10"), 0, {}, {{16, 14}}, {L}),
        colonneRegistro(t, QStringLiteral("E"), "exempt total", kRegolaCorta, 1,
                        QStringLiteral("ESENTE - NON SOGGETTO"), {{16, 14}}, {V})));
}

// The totals with their sum.
TEST_F(ColonneEdizioni, ReceiptsVatRegister)
{
    const auto t = RegistroIva::Corrispettivi;
    const QString dieci = QStringLiteral("10"), totali = QStringLiteral("T O T A L I");
    verificaColonne(insieme(
        colonneRegistro(t, dieci, "line", QStringLiteral("20/03/2005"), 0, {}, {{11, 11}, {31, 11}, {43, 11}},
                        {V, V, V}),
        // A rate without taxable amount has no totals line.
        colonneRegistro(t, dieci, "rate total", QStringLiteral("10 "), 0, {}, {{18, 14}, {33, 14}, {48, 14}},
                        {L, V, V}),
        colonneRegistro(t, dieci, "grand total", kRegolaCorta, 1, totali, {{18, 14}, {33, 14}, {48, 14}},
                        {V, V, V})));
}

// Every amount of the lists is rounded to the thousand Lire first.
TEST_F(ColonneEdizioni, AnnualListOfSuppliers)
{
    verificaColonne(colonneElenco(kElencoFornitori, {20, 35, 50, 65, 80}), "1.235.000");
}

TEST_F(ColonneEdizioni, AnnualListOfCustomers)
{
    verificaColonne(colonneElenco(kElencoClienti, {20, 35, 55, 75}), "1.235.000");
}

// ---- The settlements: one builder of their lines from the figures -----------

// The report of a settlement whose one figure is x.
using Figura = std::function<void(Liquidazione&, Money)>;
QStringList liquidazione(const RichiestaLiquidazione& richiesta, const TabellaSlotIva& slot, const Figura& figura,
                         Money x, Edition e)
{
    Liquidazione l;
    l.richiesta = richiesta;
    l.richiesta.lire = lire(e);
    l.slot = slot;
    figura(l, x);
    TestiLiquidazione t;
    t.anno = QStringLiteral("2005");
    t.nomeMese = QStringLiteral("Marzo");
    return righeLiquidazione(l, t);
}

// Every amount column of the report of `richiesta`: rate, exempt and
// ventilation lines and their totals (a zero blank in Lire), the summary (a
// zero "0"); the receipts block where the request prints it.
std::vector<Colonna> colonneLiquidazione(const RichiestaLiquidazione& richiesta, const TabellaSlotIva& slot)
{
    const auto acquisti = [](bool imponibile) -> Figura {
        return [imponibile](Liquidazione& l, Money x) {
            l.acquisti.imponibile[0] = imponibile ? x : altro();
            l.acquisti.iva[0] = imponibile ? altro() : x;
        };
    };
    const Figura esente = [](Liquidazione& l, Money x) { l.acquisti.imponibile[2] = x; };
    // Only a ventilated VAT above 0 has its line: the row takes the figure's size.
    const Figura ventilata = [](Liquidazione& l, Money x) {
        l.ventilazione = {{10, x.abs()}};
        l.totaleVentilazione = x;
    };
    const Figura corrispettivi = [](Liquidazione& l, Money x) {
        l.corrispettivi.imponibile[0] = x;
        l.corrispettivi.iva[0] = altro();
    };
    auto colonna = [&](std::string nome, Figura f, QString inizio, int dopo, QString da, int posto, ZeroMostrato z,
                       int larghezza = 14) {
        return Colonna{std::move(nome),
                       [=](Money x, Edition e) { return riga(liquidazione(richiesta, slot, f, x, e), inizio, dopo, da); },
                       posto, larghezza, z};
    };
    auto sommario = [&](std::string nome, Money Liquidazione::*campo, QString inizio, int dopo = 0) {
        return colonna("summary " + nome, [campo](Liquidazione& l, Money x) { l.*campo = x; }, inizio, dopo, {}, 19, C,
                       15);
    };
    const QString tuttiCorrispettivi = QStringLiteral("                  CORRISPETTIVI");
    std::vector<Colonna> c{
        colonna("rate taxable", acquisti(true), QStringLiteral("10  "), 0, {}, 17, V),
        colonna("rate VAT", acquisti(false), QStringLiteral("10  "), 0, {}, 31, V),
        colonna("section taxable", acquisti(true), kRegolaCorta, 1, QStringLiteral("10  "), 17, V),
        colonna("section VAT", acquisti(false), kRegolaCorta, 1, QStringLiteral("10  "), 31, V),
        // A slot with no taxable amount has no exempt line.
        colonna("exempt", esente, QStringLiteral("Esente art.10"), 0, {}, 15, L),
        colonna("exempt total", esente, kRegolaCorta, 1, QStringLiteral("ESENTE - NON SOGGETTO"), 15, V),
        sommario("previous balance", &Liquidazione::saldoprecedente, QStringLiteral("Iva acquisti:"), -1),
        sommario("purchases", &Liquidazione::ivaacquisti, QStringLiteral("Iva acquisti:")),
        sommario("sales", &Liquidazione::ivavendite, QStringLiteral("Iva vendite:")),
        sommario("receipts", &Liquidazione::ivacorrispettivi, QStringLiteral("Iva corrispettivi:")),
        sommario("result", &Liquidazione::saldoliquidazione, QStringLiteral("Iva a ")),
    };
    if (richiesta.ventilazione) {
        c.push_back(colonna("ventilated VAT", ventilata, QStringLiteral("10  "), 0,
                            QStringLiteral("           VENTILAZIONE IVA CORRISPETTIVI"), 17, L));
        c.push_back(colonna("ventilation total", ventilata, kRegolaCorta, 1,
                            QStringLiteral("Aliquota                Imposta"), 17, V));
    } else if (richiesta.corrispettivi == Corrispettivi::Blocco) {
        c.push_back(colonna("receipts rate", corrispettivi, QStringLiteral("10  "), 0, tuttiCorrispettivi, 17, V));
        c.push_back(colonna("receipts total", corrispettivi, kRegolaCorta, 1, QStringLiteral("10  "), 17, V));
    }
    return c;
}

TabellaSlotIva slotLiquidazione()
{
    TabellaSlotIva s;
    s[0] = {QStringLiteral("10"), 10, 0, QStringLiteral("Iva 10%")};
    s[2] = {QStringLiteral("E"), 0, 0, QStringLiteral("Esente art.10")};
    return s;
}

TEST_F(ColonneEdizioni, PeriodicVatSettlement)
{
    const RichiestaLiquidazione r = richiestaPeriodica(false, 3);
    verificaColonne(colonneLiquidazione(r, slotLiquidazione()));
    RichiestaLiquidazione ventilata = r;
    ventilata.ventilazione = true;
    verificaColonne(colonneLiquidazione(ventilata, slotLiquidazione()));
}

TEST_F(ColonneEdizioni, AnnualVatSettlement)
{
    const RichiestaLiquidazione r = richiestaAnnuale();
    verificaColonne(colonneLiquidazione(r, slotLiquidazione()));
    RichiestaLiquidazione ventilata = r;
    ventilata.ventilazione = true;
    verificaColonne(colonneLiquidazione(ventilata, slotLiquidazione()));
}

TEST_F(ColonneEdizioni, SingleRegisterVatSettlement)
{
    verificaColonne(colonneLiquidazione(richiestaRegistro(false, 3, QStringLiteral("1")), slotLiquidazione()));
}

// The VAT position and the receipts summary are windows only: their labels
// in both editions are checked by the window tests (forms/).

TEST_F(ColonneEdizioni, IntraSummary)
{
    verificaColonne({{"taxable",
                      [](Money x, Edition e) {
                          return secondaRigaIntra(QStringLiteral("Hauptstrasse 5"), QStringLiteral("Berlin"),
                                                  QStringLiteral("DE123456789"), x.toDouble(), lire(e));
                      },
                      78, 14, V}});
}

}  // namespace
}  // namespace vattest
