// The amount columns of the ledger's views and prints in both editions: each
// built by the procedure the view or print uses, for whole Lire and for Euro
// to the cent, at the place its layout gives it.

#include "core/keys.h"
#include "ledger/accountcard.h"
#include "ledger/cards_fixture.h"
#include "ledger/chartedit.h"
#include "ledger/journalprint.h"
#include "ledger/journalview.h"
#include "ledger/openitems.h"
#include "ledger/revision.h"
#include "ledger/statement.h"
#include "support/colonne_edizioni.h"

namespace bookstest {
namespace {

using test::comeColonna;
using test::Migliaia;
using test::verificaColonna;
using test::ZeroMostrato;

constexpr Edition L = Edition::Lire, E = Edition::Euro;

// The amounts of a card or statement shown in the currency of `e`: by that
// edition, or converted by the other one (Lire printed by the Euro edition
// with its second-currency box, Euro by the Lire one), at a factor of 1.
ValutaSchede valutaIn(Edition e, bool convertita)
{
    return convertita ? ValutaSchede{e == L ? E : L, true, 1} : ValutaSchede{e, false, 1};
}

// Prints need their archives: every test of the sweep runs on the cards' company.
class ColonneEdizioni : public Cards {
protected:
    // A fresh sub-account for each print, so that one amount's lines never
    // meet another's.
    QString nuovoConto(Money x, double saldoiniziale = 0)
    {
        const QString chiave = QStringLiteral("%1").arg(60 + ++conti, 5, 10, QLatin1Char('0'));
        conto(chiave, QStringLiteral("c"), QStringLiteral("Conto ") + chiave, saldoiniziale, x.toDouble(), x.toDouble());
        return chiave;
    }

    // The card print of one account with one journal line of `dare`/`avere`.
    QStringList scheda(Money dare, Money avere, const ValutaSchede& valuta)
    {
        const QString chiave = nuovoConto(dare.isZero() ? avere : dare);
        linea({chiave, QStringLiteral("20050110"), dare.toDouble(), avere.toDouble()});
        RichiestaSchede r;
        r.conto = chiave;
        r.dallaData = QStringLiteral("01/01/2005");
        r.allaData = QStringLiteral("31/12/2005");
        r.anno = QStringLiteral("2005");
        r.dataStampa = QStringLiteral("15/03/2005");
        r.valuta = valuta;
        EXPECT_EQ(stampaSchede(r, mc, contesto().archivi.archivio[kArchivioPc], s).esito, EsitoStampa::Stampato);
        return tutte();
    }

    // The statement print ("Storico": a zero item prints too) of one line.
    QStringList estratto(Money dare, Money avere, const ValutaSchede& valuta)
    {
        const QString chiave = nuovoConto(dare.isZero() ? avere : dare);
        linea({chiave, QStringLiteral("20050110"), dare.toDouble(), avere.toDouble()});
        RichiestaEstratto r;
        r.conto = chiave;
        r.modo = ModoEstratto::Storico;
        r.dataStampa = QStringLiteral("15/03/2005");
        r.valuta = valuta;
        EXPECT_EQ(stampaEstratto(r, account(chiave), mc, s).esito, EsitoStampa::Stampato);
        return tutte();
    }

    // A journal print of one registration of `x` on its own, then taken out
    // of the journal again so that the next print's totals hold only its own.
    QStringList giornale(Money x, const VarianteGiornale& variante, Edition e)
    {
        const QString chiave = nuovoConto(x);
        linea({chiave, QStringLiteral("20050310"), x.toDouble(), 0});
        linea({QStringLiteral("00053"), QStringLiteral("20050310"), 0, x.toDouble()});
        RichiestaGiornale r;
        r.variante = &variante;
        r.anno = QStringLiteral("2005");
        r.dallaData = r.allaData = QStringLiteral("20050310");
        r.dataStampa = QStringLiteral("15/03/2005");
        r.lire = e == L;
        EXPECT_EQ(stampaGiornale(r, mc, contesto().archivi.archivio[kArchivioPc], s).esito, EsitoStampa::Stampato);
        for (int n : {numero - 1, numero})
            EXPECT_EQ(VmxDelete(mc, chiaveNumerata(n)), VmxOk);
        return tutte();
    }

    int conti = 0;
};

// The line of `righe` that begins with `inizio` ("" when none does).
QString rigaCon(const QStringList& righe, const QString& inizio)
{
    for (const QString& r : righe)
        if (r.startsWith(inizio))
            return r;
    ADD_FAILURE() << "no line begins with [" << qPrintable(inizio) << ']';
    return {};
}

// The text between two labels of a line, whole.
QString fra(const QString& riga, const QString& prima, const QString& dopo)
{
    const qsizetype a = riga.indexOf(prima) + prima.size();
    return riga.mid(a, riga.indexOf(dopo, a) - a).trimmed();
}

// VISPC: the four figures of the entry ("###,###,##0.00"; "##,###,###,##0").
TEST_F(ColonneEdizioni, ChartOfAccountsView)
{
    verificaColonna("chart view", [](Money x, Edition e) { return comeColonna(importoScheda(x.toDouble(), e == L)); },
                    ZeroMostrato::Cifra);
}

// VARRIFP: debit at 56-69, credit at 70-83, blank when zero.
TEST_F(ColonneEdizioni, OpenItemReferenceChange)
{
    verificaColonna("reference change, debit", [](Money x, Edition e) {
        RecMovContabili l;
        l.dare = x.toDouble();
        return rigaPartita(l, e).mid(55, 14);
    }, ZeroMostrato::Vuoto);
    verificaColonna("reference change, credit", [](Money x, Edition e) {
        RecMovContabili l;
        l.avere = x.toDouble();
        return rigaPartita(l, e).mid(69, 14);
    }, ZeroMostrato::Vuoto);
}

RecMovContabili lineaGiornale(Money dare, Money avere)
{
    RecMovContabili l;
    l.dataregistrazione = QStringLiteral("20050310");
    l.dare = dare.toDouble();
    l.avere = avere.toDouble();
    l.sottoconto = QStringLiteral("00051");
    l.numeroregistrazione = QStringLiteral("7");
    return l;
}

// The journal lists, "0.00" and plain digits in Lire, blank when zero: VMC
// with debit at 87-97 and credit at 98-108; the revision AMC and the
// cancellation annsr with debit at 84-94 and credit at 95-105.
TEST_F(ColonneEdizioni, JournalLists)
{
    const auto vista = [](Money dare, Money avere, Edition e) {
        return rigaPrimaNota(lineaGiornale(dare, avere), QStringLiteral("Rossi"), e);
    };
    verificaColonna("journal view, debit", [&](Money x, Edition e) { return vista(x, Money(), e).mid(86, 11); },
                    ZeroMostrato::Vuoto, Migliaia::Semplici);
    verificaColonna("journal view, credit", [&](Money x, Edition e) { return vista(Money(), x, e).mid(97, 11); },
                    ZeroMostrato::Vuoto, Migliaia::Semplici);
    const auto revisione = [](Money dare, Money avere, Edition e) {
        return rigaRevisione(lineaGiornale(dare, avere), QStringLiteral("Rossi"), e);
    };
    verificaColonna("journal revision, debit", [&](Money x, Edition e) { return revisione(x, Money(), e).mid(83, 11); },
                    ZeroMostrato::Vuoto, Migliaia::Semplici);
    verificaColonna("journal revision, credit",
                    [&](Money x, Edition e) { return revisione(Money(), x, e).mid(94, 11); }, ZeroMostrato::Vuoto,
                    Migliaia::Semplici);
}

// The journal prints (journal, check, general journal): debit at 70-83 and
// credit at 84-97 of a line's second row.
TEST_F(ColonneEdizioni, JournalPrint)
{
    const auto riga = [](Money dare, Money avere, Edition e) {
        return secondaRigaMovimento(QStringLiteral("Fattura"), QStringLiteral("Rossi"), dare.toDouble(),
                                    avere.toDouble(), e == L);
    };
    verificaColonna("journal print, debit", [&](Money x, Edition e) { return riga(x, Money(), e).mid(69, 14); },
                    ZeroMostrato::Vuoto);
    verificaColonna("journal print, credit", [&](Money x, Edition e) { return riga(Money(), x, e).mid(83, 14); },
                    ZeroMostrato::Vuoto);
}

// The figure a line gives after the `n`-th "Dare : " (from 0), whole.
QString dopoDare(const QString& riga, int n)
{
    qsizetype a = -1;
    for (int i = 0; i <= n; ++i)
        a = riga.indexOf(QStringLiteral("Dare : "), a + 1);
    const QString resto = riga.mid(a + 7);
    return resto.left(resto.indexOf(u' ') < 0 ? resto.size() : resto.indexOf(u' '));
}

// The totals of the journal prints: "####,###,##0.00", whole Lire with
// "###,###,###,###" (zero blank); the range and progressive debit of the
// journal, the progressive debit of the general journal.
TEST_F(ColonneEdizioni, JournalPrintTotals)
{
    const auto dare = [](const QStringList& l) { return rigaCon(l, QStringLiteral("Dare : ")); };
    verificaColonna("journal print, range debit", [&](Money x, Edition e) {
        return comeColonna(dopoDare(dare(giornale(x, kStampaPrimaNota, e)), 0), 15);
    }, ZeroMostrato::Vuoto);
    verificaColonna("journal print, progressive debit", [&](Money x, Edition e) {
        return comeColonna(dopoDare(dare(giornale(x, kStampaPrimaNota, e)), 1), 15);
    }, ZeroMostrato::Vuoto);
    verificaColonna("general journal, progressive debit", [&](Money x, Edition e) {
        return comeColonna(dopoDare(dare(giornale(x, kGiornaleContabilita, e)), 0), 15);
    }, ZeroMostrato::Vuoto);
}

// VISCHED: the rows' debit at 67-80 and credit at 81-94 (blank when zero),
// the four figures "###,###,##0.00" ("##,###,###,##0").
TEST_F(ColonneEdizioni, AccountCardView)
{
    const auto riga = [](Money dare, Money avere, Edition e) {
        RecMovContabili m;
        m.dataregistrazione = QStringLiteral("20050310");
        m.dare = dare.toDouble();
        m.avere = avere.toDouble();
        return rigaVistaScheda(m, e);
    };
    verificaColonna("card view, debit", [&](Money x, Edition e) { return riga(x, Money(), e).mid(66, 14); },
                    ZeroMostrato::Vuoto);
    verificaColonna("card view, credit", [&](Money x, Edition e) { return riga(Money(), x, e).mid(80, 14); },
                    ZeroMostrato::Vuoto);
    verificaColonna("card view, figures", [](Money x, Edition e) {
        RecPianoConti v;
        v.saldo = x.toDouble();
        return comeColonna(figureConto(v, e).saldo);
    }, ZeroMostrato::Cifra);
}

// STSCHED: line amounts at 48-61 and 62-75 (blank when zero), the running
// balance at 76-90 and the year figures in 15, the range figures by their
// mask. In the edition's currency a zero balance or figure shows "0" in
// Lire; with the second-currency box the Euro edition prints Lire with
// "#,###,###,###", "##,###,###,###" and "###,###,###,###" (zero blank), the
// Lire edition Euro with the Euro print's masks, in the same places.
TEST_F(ColonneEdizioni, AccountCardPrint)
{
    const auto riga = [&](const QStringList& l) { return rigaCon(l, b(11) + QStringLiteral("Fattura")); };
    for (const bool convertita : {false, true}) {
        const auto valuta = [&](Edition e) { return valutaIn(e, convertita); };
        const std::string come = convertita ? "converted card print, " : "card print, ";
        const ZeroMostrato zeroSaldi = convertita ? ZeroMostrato::Vuoto : ZeroMostrato::Cifra;
        verificaColonna(come + "debit", [&](Money x, Edition e) { return riga(scheda(x, {}, valuta(e))).mid(47, 14); },
                        ZeroMostrato::Vuoto);
        verificaColonna(come + "credit", [&](Money x, Edition e) { return riga(scheda({}, x, valuta(e))).mid(61, 14); },
                        ZeroMostrato::Vuoto);
        verificaColonna(come + "running balance",
                        [&](Money x, Edition e) { return riga(scheda(x, {}, valuta(e))).mid(75, 15); }, zeroSaldi);
        verificaColonna(come + "year debit", [&](Money x, Edition e) {
            return rigaCon(scheda(x, {}, valuta(e)), QStringLiteral("Dare : ")).right(15);
        }, zeroSaldi);
        // The range figures take the width of the widest of them.
        verificaColonna(come + "range debit", [&](Money x, Edition e) {
            const QString l = rigaCon(scheda(x, {}, valuta(e)), QStringLiteral("Dare : "));
            return comeColonna(fra(l, QStringLiteral("Dare : "), QStringLiteral("Prog.")), 15);
        }, zeroSaldi);
    }
}

// VEC: rows with debit at 56-69 and credit at 70-83 (blank when zero), the
// balance "###,###,##0.00" ("##,###,###,##0").
TEST_F(ColonneEdizioni, StatementView)
{
    const auto riga = [](Money dare, Money avere, Edition e) {
        MovimentoPartita m;
        m.numerodocumento = QStringLiteral("000012");
        m.datadocumento = QStringLiteral("20050310");
        m.descrizione = QStringLiteral("Fattura");
        m.dare = dare.toDouble();
        m.avere = avere.toDouble();
        return rigaEstratto(m, ValutaSchede{e, false, 1});
    };
    verificaColonna("statement view, debit", [&](Money x, Edition e) { return riga(x, {}, e).mid(55, 14); },
                    ZeroMostrato::Vuoto);
    verificaColonna("statement view, credit", [&](Money x, Edition e) { return riga({}, x, e).mid(69, 14); },
                    ZeroMostrato::Vuoto);
    verificaColonna("statement view, balance", [](Money x, Edition e) {
        RecPianoConti v;
        v.saldo = x.toDouble();
        return comeColonna(saldoEstratto(v, e));
    }, ZeroMostrato::Cifra);
}

// STEC in the edition's currency and in the second one: rows at 56-69 and
// 70-83, the closing figures in 15 ("###,###,###,##0" for Lire both ways).
TEST_F(ColonneEdizioni, StatementPrint)
{
    const auto riga = [](const QStringList& l) { return rigaCon(l, QStringLiteral("     12 ")); };
    for (const bool convertita : {false, true}) {
        const auto valuta = [&](Edition e) { return valutaIn(e, convertita); };
        const std::string come = convertita ? "converted statement print, " : "statement print, ";
        verificaColonna(come + "debit", [&](Money x, Edition e) { return riga(estratto(x, {}, valuta(e))).mid(55, 14); },
                        ZeroMostrato::Vuoto);
        verificaColonna(come + "credit",
                        [&](Money x, Edition e) { return riga(estratto({}, x, valuta(e))).mid(69, 14); },
                        ZeroMostrato::Vuoto);
        verificaColonna(come + "closing debit", [&](Money x, Edition e) {
            return rigaCon(estratto(x, {}, valuta(e)), QStringLiteral("Prog. dare  : ")).mid(14);
        }, ZeroMostrato::Cifra);
    }
}

}  // namespace
}  // namespace bookstest
