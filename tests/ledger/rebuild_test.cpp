#include "ledger/rebuild.h"

#include "core/archives.h"
#include "core/counters.h"
#include "core/engine/testhooks.h"
#include "core/engine/unit.h"
#include "core/keys.h"
#include "ledger/postedlines.h"
#include "ledger/posting.h"
#include "ledger/templateposting.h"
#include "support/books_fixture.h"
#include "support/engine_support.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include <map>
#include <string>

using namespace lumera;
using bookstest::Books;

namespace {

struct Riga {
    const char* conto;
    double dare, avere;
};

// The totals of an entry, compared to the cent.
struct Stato {
    Money progdare, progavere, saldo;
    bool operator==(const Stato&) const = default;
};

void PrintTo(const Stato& s, std::ostream* os)
{
    *os << s.progdare.toDouble() << " / " << s.progavere.toDouble() << " / " << s.saldo.toDouble();
}

// Writes journal lines as the registrations do and posts them live, so the
// rebuild can be held against what the live postings leave.
class Giornale {
public:
    explicit Giornale(VmxHandle mc) : mc_(mc) {}

    // A registration: its lines under consecutive numbers, each posted when
    // the rule of posted lines says so. Returns the registration number.
    QString registra(const QString& tipo, const QString& data, const std::vector<Riga>& righe, bool posta = true)
    {
        Unit unit;
        // Numbered as the writers number: counter "mc", the next free key.
        RecProgressivi contatore;
        QString iv, pk;
        VmxGet(contesto().archivi.archivio[kArchivioPr], 0, VmxFind, QStringLiteral("mc"), iv, pk, contatore);
        const QString numero = QString::number(contatore.numero + 1);
        int posizione = 0;
        for (const Riga& r : righe) {
            RecMovContabili m;
            m.dataregistrazione = data;
            m.numerodocumento = QStringLiteral("000000");
            m.datadocumento = data;
            m.sottoconto = QString::fromLatin1(r.conto);
            m.dare = r.dare;
            m.avere = r.avere;
            m.numeroregistrazione = numero;
            m.datanumero = datanumero(data, m.numerodocumento);
            m.sottocontodata = sottocontodata(m.sottoconto, data);
            m.tiporegistrazione = tipo;
            QString chiave;
            EXPECT_EQ(registranumerato(Numerazione{QStringLiteral("mc"), 8, 1, 2, 3}, mc_, m, chiave), VmxOk);
            if (posta && rigaContabilizzata(tipo, ++posizione)) {
                EXPECT_EQ(aggiornasaldi(m.sottoconto, r.dare, r.avere), 0) << r.conto;
            }
        }
        EXPECT_EQ(unit.commit(), 0);
        return numero;
    }

    // Takes a registration out as a revision or an undo does: its posted
    // lines reversed, every line deleted.
    void annulla(const QString& numero)
    {
        Unit unit;
        std::vector<std::pair<QString, RecMovContabili>> righe;
        RecMovContabili m;
        QString iv, pk;
        int s = VmxGet(mc_, 8, VmxFind, numero, iv, pk, m);
        while (s == VmxOk && m.numeroregistrazione == numero) {
            righe.emplace_back(pk, m);
            s = VmxGet(mc_, 8, VmxNext, QString(), iv, pk, m);
        }
        ASSERT_FALSE(righe.empty()) << qPrintable(numero);
        int posizione = 0;
        for (const auto& [chiave, riga] : righe) {
            if (rigaContabilizzata(riga.tiporegistrazione, ++posizione)) {
                EXPECT_EQ(aggiornasaldi(riga.sottoconto, -riga.dare, -riga.avere), 0);
            }
            EXPECT_EQ(VmxDelete(mc_, chiave), VmxOk);
        }
        EXPECT_EQ(unit.commit(), 0);
    }

private:
    VmxHandle mc_;
};

class Rebuild : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"mc", "tt"});
        mc = bookstest::openArchive(QStringLiteral("mc"));
        giornale = std::make_unique<Giornale>(mc);
        // Balance sheet: mastro 00010, conto 00011; income statement: mastro 00020, conto 00021.
        // A mastro's and a conto's opening balance: the sum of their entries'.
        voce("00010", "m", "00010", "", "p", 50);
        voce("00011", "cc", "00010", "00011", "p", 50);
        voce("00020", "m", "00020", "", "e", 70);
        voce("00021", "cc", "00020", "00021", "e", 70);
        voce("00051", "s", "00010", "00011", "p", 100);  // A
        voce("00052", "c", "00010", "00011", "p", -50);  // B, a customer
        voce("00053", "s", "00010", "00011", "p", 0);    // transit
        voce("00054", "s", "00010", "00011", "p", 0);    // C
        voce("00061", "s", "00020", "00021", "e", 70);   // income
        voce("00062", "s", "00020", "00021", "e", 0);
        putCounter(QStringLiteral("mc"), 0);
        putCounter(QStringLiteral("dati"), 0);
    }
    void TearDown() override
    {
        testhooks::setHook(nullptr);
        VmxClose(mc);
        Books::TearDown();
    }

    void voce(const char* chiave, const char* tipo, const char* mastro, const char* conto, const char* natura,
              double saldoiniziale)
    {
        RecPianoConti r;
        r.descrizione = QStringLiteral("Voce ") + QString::fromLatin1(chiave);
        r.tipo = QString::fromLatin1(tipo);
        r.mastro = QString::fromLatin1(mastro);
        r.conto = QString::fromLatin1(conto);
        r.natura = QString::fromLatin1(natura);
        r.saldoiniziale = saldoiniziale;
        r.saldo = saldoiniziale;
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], QString::fromLatin1(chiave), r, VmxWrite), VmxOk);
    }

    Stato stato(const QString& chiave)
    {
        const RecPianoConti r = account(chiave);
        return {Money::fromDouble(r.progdare), Money::fromDouble(r.progavere), Money::fromDouble(r.saldo)};
    }
    static Stato st(double dare, double avere, double saldo)
    {
        return {Money::fromDouble(dare), Money::fromDouble(avere), Money::fromDouble(saldo)};
    }

    std::map<QString, Stato> tutti()
    {
        std::map<QString, Stato> out;
        for (const auto& [chiave, r] : all<RecPianoConti>(QStringLiteral("pc")))
            out[chiave] = {Money::fromDouble(r.progdare), Money::fromDouble(r.progavere), Money::fromDouble(r.saldo)};
        return out;
    }

    // Balances gone wrong: every entry given totals that agree with nothing.
    void scombina()
    {
        std::int64_t n = 0;
        for (auto [chiave, r] : all<RecPianoConti>(QStringLiteral("pc"))) {
            r.progdare = 1000.01 * double(++n);
            r.progavere = 7.77;
            r.saldo = -3.5 * double(n);
            ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], chiave, r, VmxRewrite), VmxOk);
        }
    }

    EsitoRicostruzione ricostruisci(const AvanzamentoRicostruzione& avanzamento = {})
    {
        return ricostruisciprogressivi(avanzamento);
    }

    // The opening registration for A (100 in debit) and B (-50) against the
    // transit account, then A and B moved against income entries.
    void annoConApertura()
    {
        giornale->registra(QStringLiteral("ap"), QStringLiteral("20050101"),
                           {{"00051", 100, 0}, {"00053", 0, 100}, {"00052", 0, 50}, {"00053", 50, 0}});
        giornale->registra(QStringLiteral("mg"), QStringLiteral("20050110"), {{"00051", 30, 0}, {"00061", 0, 30}});
        giornale->registra(QStringLiteral("mg"), QStringLiteral("20050111"), {{"00052", 20, 0}, {"00062", 0, 20}});
    }

    VmxHandle mc = 0;
    std::unique_ptr<Giornale> giornale;
};

TEST_F(Rebuild, AnEmptyJournalLeavesEveryEntryAtItsOpeningBalance)
{
    scombina();
    // Summaries whose opening balance drifted from their entries' (an
    // archive of before): the rebuild puts it back.
    voce("00010", "m", "00010", "", "p", 250);
    voce("00021", "cc", "00020", "00021", "e", 0);
    const EsitoRicostruzione e = ricostruisci();
    EXPECT_EQ(e.stato, 0);
    EXPECT_EQ(e.righeLette, 0);
    for (const auto& [chiave, r] : all<RecPianoConti>(QStringLiteral("pc"))) {
        EXPECT_EQ(r.progdare, 0.0) << qPrintable(chiave);
        EXPECT_EQ(r.progavere, 0.0) << qPrintable(chiave);
        EXPECT_EQ(r.saldo, r.saldoiniziale) << qPrintable(chiave);
    }
    EXPECT_EQ(account(QStringLiteral("00010")).saldo, 50.0) << "a mastro sums its entries' opening balances";
    EXPECT_EQ(account(QStringLiteral("00021")).saldo, 70.0) << "a conto sums its entries' opening balances";
    EXPECT_TRUE(fake->messages().empty());
}

TEST_F(Rebuild, TheOpeningRegistrationsAccountLinesStayOutOfTheTotals)
{
    annoConApertura();
    // An entry given its opening balance after the opening registration.
    RecPianoConti c = account(QStringLiteral("00054"));
    c.saldoiniziale = 200;
    c.saldo = 200;
    ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], QStringLiteral("00054"), c, VmxRewrite), VmxOk);
    ASSERT_EQ(aggiornasaldiiniziali(c, Money::fromUnits(200)), VmxOk);
    giornale->registra(QStringLiteral("mg"), QStringLiteral("20050112"), {{"00054", 40, 0}, {"00062", 0, 40}});
    const auto live = tutti();
    scombina();

    const EsitoRicostruzione e = ricostruisci();
    ASSERT_EQ(e.stato, 0);
    EXPECT_EQ(e.righeLette, 10);
    EXPECT_EQ(e.righeRiportate, 8);
    struct Atteso {
        const char* chiave;
        Stato stato;
    };
    const Atteso attesi[] = {
        {"00051", st(30, 0, 130)},     // A: 100 opening + 30
        {"00052", st(20, 0, -30)},     // B: -50 opening + 20
        {"00053", st(50, 100, -50)},   // transit: both transit lines
        {"00054", st(40, 0, 240)},     // C opened later
        {"00061", st(0, 30, 40)},      // income keeps its opening balance
        {"00062", st(0, 60, -60)},
        {"00010", st(140, 100, 290)},  // only the posted lines of its entries, 250 opening
        {"00011", st(140, 100, 290)},
        {"00020", st(0, 90, -20)},     // 70 opening
        {"00021", st(0, 90, -20)},
    };
    for (const Atteso& a : attesi)
        EXPECT_EQ(stato(QString::fromLatin1(a.chiave)), a.stato) << a.chiave;
    EXPECT_EQ(tutti(), live) << "where the live postings left them";
    EXPECT_TRUE(fake->messages().empty());
}

TEST_F(Rebuild, LinesOfOtherYearsAreNotPosted)
{
    // Carried open items keep last year's date; a line dated next year.
    giornale->registra(QStringLiteral("mg"), QStringLiteral("20041231"), {{"00051", 11, 0}, {"00062", 0, 11}}, false);
    annoConApertura();
    giornale->registra(QStringLiteral("mg"), QStringLiteral("20060101"), {{"00051", 13, 0}, {"00062", 0, 13}}, false);
    const auto live = tutti();
    scombina();
    const EsitoRicostruzione e = ricostruisci();
    ASSERT_EQ(e.stato, 0);
    EXPECT_EQ(e.righeLette, 8);
    EXPECT_EQ(tutti(), live);
}

TEST_F(Rebuild, LinesThatCannotBePostedAreSkippedAndToldOncePerKey)
{
    annoConApertura();
    const auto live = tutti();
    // An entry whose conto is missing, then lines on keys nothing can take.
    voce("00070", "s", "00010", "00099", "p", 0);
    struct Caso {
        const char* chiave;
        const char* motivo;
    };
    const Caso casi[] = {
        {"00098", "non risulta registrato"},
        {"00010", "è un mastro o un conto"},
        {"00011", "è un mastro o un conto"},
        {"00070", "il suo conto 00099 non risulta registrato"},
    };
    for (const Caso& c : casi)
        for (int volte = 0; volte < 2; ++volte)
            giornale->registra(QStringLiteral("mg"), QStringLiteral("20050301"), {{c.chiave, 5, 0}, {"00062", 0, 5}}, false);
    scombina();

    const EsitoRicostruzione e = ricostruisci();
    ASSERT_EQ(e.stato, 0);
    std::vector<QString> saltati;
    for (const Caso& c : casi) {
        const QString chiave = QString::fromLatin1(c.chiave);
        saltati.push_back(chiave);
        int volte = 0;
        for (const QString& m : fake->messages())
            if (m.contains(QStringLiteral("conto %1 ").arg(chiave)))
                ++volte;
        EXPECT_EQ(volte, 1) << c.chiave;
        EXPECT_TRUE(bookstest::shown(*fake, QString::fromUtf8(c.motivo))) << c.chiave;
    }
    std::sort(saltati.begin(), saltati.end());
    EXPECT_EQ(e.contiSaltati, saltati);
    // The other lines are posted: only the income entry's credits differ from before.
    auto attesi = live;
    attesi[QStringLiteral("00062")] = st(0, 60, -60);
    attesi[QStringLiteral("00020")] = st(0, 90, -20);
    attesi[QStringLiteral("00021")] = st(0, 90, -20);
    attesi[QStringLiteral("00070")] = st(0, 0, 0);
    EXPECT_EQ(tutti(), attesi);
}

// A year written by live postings: registrations of 2 to 4 lines (generic
// movements through the journal writer and from templates among them), some
// revised (taken out and written again), an opening registration and a
// closing that is then undone. Scrambled and rebuilt, every entry ends where
// the live postings left it, to the cent.
TEST_F(Rebuild, AGeneratedYearEndsWhereTheLivePostingsLeftIt)
{
    const char* conti[] = {"00051", "00052", "00053", "00054", "00061", "00062"};
    QRandomGenerator caso(20050);
    auto importo = [&] { return double(caso.bounded(1, 1000000)) / 100.0; };
    std::vector<QString> registrate;
    Unit insieme;  // one commit for the year
    giornale->registra(QStringLiteral("ap"), QStringLiteral("20050101"),
                       {{"00051", 100, 0}, {"00053", 0, 100}, {"00052", 0, 50}, {"00053", 50, 0}});
    for (int i = 0; i < 300; ++i) {
        const QString data = QStringLiteral("2005%1%2")
                                 .arg(int(caso.bounded(1, 13)), 2, 10, QLatin1Char('0'))
                                 .arg(int(caso.bounded(1, 29)), 2, 10, QLatin1Char('0'));
        std::vector<Riga> righe;
        double totale = 0;
        const int n = int(caso.bounded(1, 4));
        for (int r = 0; r < n; ++r) {
            const double a = importo();
            totale += a;
            righe.push_back({conti[caso.bounded(6)], a, 0});
        }
        righe.push_back({conti[caso.bounded(6)], 0, Money::fromDouble(totale).toDouble()});
        // Through the journal writer, from a template, or line by line.
        std::vector<RigaMovimento> griglia;
        for (const Riga& r : righe)
            griglia.push_back({QStringLiteral("Voce ") + QString::fromLatin1(r.conto), QString(), r.dare, r.avere});
        TestataMovimento t;
        t.dataregistrazione = data.right(2) + QLatin1Char('/') + data.mid(4, 2) + QStringLiteral("/2005");
        t.annolavoro = QStringLiteral("2005");
        if (i % 3 == 1) {
            const EsitoMovimento e = registramovimentogenerico(t, griglia);
            ASSERT_EQ(e.stato, 0) << i;
            registrate.push_back(e.numeroregistrazione);
        } else if (i % 5 == 2) {
            const EsitoMovimento e = registradaschema(t, griglia);
            ASSERT_EQ(e.stato, 0) << i;
            registrate.push_back(e.numeroregistrazione);
        } else {
            registrate.push_back(giornale->registra(QStringLiteral("mg"), data, righe));
        }
        if (i % 7 == 3) {
            // A revision: out, and written again under a new number.
            giornale->annulla(registrate.back());
            registrate.back() = giornale->registra(QStringLiteral("mg"), data, righe);
        }
    }
    const QString chiusura = giornale->registra(
        QStringLiteral("ce"), QStringLiteral("20051231"), {{"00061", 40, 0}, {"00054", 0, 40}, {"00062", 0, 9.99}, {"00054", 9.99, 0}});
    giornale->annulla(chiusura);
    giornale->registra(QStringLiteral("ce"), QStringLiteral("20051231"), {{"00061", 12.5, 0}, {"00054", 0, 12.5}});
    ASSERT_EQ(insieme.commit(), 0);
    const auto live = tutti();
    scombina();
    const EsitoRicostruzione e = ricostruisci();
    ASSERT_EQ(e.stato, 0);
    EXPECT_EQ(tutti(), live);
    EXPECT_TRUE(fake->messages().empty());
}

// A failure at a read of the journal or of the chart, or at a rewrite:
// every balance as it was, the failure told.
TEST_F(Rebuild, AFailureRollsTheWholeRebuildBack)
{
    annoConApertura();
    scombina();
    const auto prima = tutti();
    struct Caso {
        const char* nome;
        testhooks::Point punto;
        int dopo;  // fails the n-th call
    };
    const Caso casi[] = {
        {"the counter", testhooks::Point::Read, 1},
        {"the journal", testhooks::Point::Read, 2},
        {"the chart's first read", testhooks::Point::Read, 3},
        {"a later read of the chart", testhooks::Point::Read, 8},
        {"the end of the chart", testhooks::Point::Read, 13},
        {"the first rewrite", testhooks::Point::UnitWrite, 1},
        {"a later rewrite", testhooks::Point::UnitWrite, 7},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        fake->clear();
        int chiamate = 0;
        testhooks::setHook([&](testhooks::Point p, int) {
            if (p == c.punto && ++chiamate == c.dopo)
                return int(VmxIoError);
            return 0;
        });
        const EsitoRicostruzione e = ricostruisci();
        testhooks::setHook(nullptr);
        EXPECT_NE(e.stato, 0);
        EXPECT_GE(chiamate, c.dopo) << "the failure was met";
        EXPECT_EQ(tutti(), prima);
        EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("Errore:  14")));
        EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("Operazione non completata")));
    }
    // And once the fault is gone it goes through.
    fake->clear();
    EXPECT_EQ(ricostruisci().stato, 0);
    EXPECT_EQ(stato(QStringLiteral("00051")), st(30, 0, 130));
}

TEST_F(Rebuild, ProgressRisesToTheLinesToRead)
{
    {
        Unit insieme;  // one commit for the lot
        for (int i = 0; i < 1000; ++i)
            giornale->registra(QStringLiteral("mg"), QStringLiteral("20050201"), {{"00051", 1, 0}, {"00062", 0, 1}});
        ASSERT_EQ(insieme.commit(), 0);
    }
    struct Caso {
        const char* nome;
        std::int32_t contatore;
    };
    // The counter as written, left behind by hand, and missing.
    for (const Caso& c : {Caso{"as written", 2000}, Caso{"behind", 150}, Caso{"zero", 0}}) {
        SCOPED_TRACE(c.nome);
        putCounter(QStringLiteral("mc"), c.contatore);
        std::vector<std::pair<std::int64_t, std::int64_t>> valori;
        const EsitoRicostruzione e = ricostruisci([&](std::int64_t fatte, std::int64_t totale) {
            valori.emplace_back(fatte, totale);
        });
        ASSERT_EQ(e.stato, 0);
        ASSERT_GE(valori.size(), 5u);
        for (size_t i = 0; i < valori.size(); ++i) {
            EXPECT_LE(valori[i].first, valori[i].second) << "never beyond the range";
            if (i > 0) {
                EXPECT_GT(valori[i].first, valori[i - 1].first) << "rising";
            }
        }
        EXPECT_EQ(valori.back().first, valori.back().second) << "full at the end";
        EXPECT_EQ(valori.back().second, std::max<std::int64_t>(2000, c.contatore));
    }
    EXPECT_EQ(stato(QStringLiteral("00051")), st(1000, 0, 1100));
}

// The child's side: a generic movement of 7.25 from "00054" to "00062",
// written by the journal writer. Arguments: data folder.
int registraNelFiglio(const enginetest::Args& a)
{
    return bookstest::altraPostazione(a, [] {
        TestataMovimento testata;
        testata.dataregistrazione = QStringLiteral("01/06/2005");
        testata.annolavoro = QStringLiteral("2005");
        const RigaMovimento righe[] = {{QStringLiteral("Voce 00054"), QString(), 7.25, 0},
                                       {QStringLiteral("Voce 00062"), QString(), 0, 7.25}};
        return registramovimentogenerico(testata, righe).stato;
    });
}
const enginetest::ChildRole registraFiglio("registrazionedurantericostruzione", registraNelFiglio);

TEST_F(Rebuild, ARegistrationOnAnotherWorkstationWaitsThenLands)
{
    annoConApertura();
    scombina();
    enginetest::Child altro("registrazionedurantericostruzione", {contesto().sessione.cartelladati.toStdString()});
    bookstest::attesaDellAltraPostazione(altro, [&](const std::function<void()>& via) {
        EXPECT_EQ(ricostruisci([&](std::int64_t, std::int64_t) { via(); }).stato, 0);
    });
    EXPECT_EQ(stato(QStringLiteral("00054")), st(7.25, 0, 7.25));
    EXPECT_EQ(stato(QStringLiteral("00062")), st(0, 27.25, -27.25));
    EXPECT_EQ(stato(QStringLiteral("00051")), st(30, 0, 130));
    // A rebuild now agrees with the registration that waited.
    const auto dopo = tutti();
    scombina();
    ASSERT_EQ(ricostruisci().stato, 0);
    EXPECT_EQ(tutti(), dopo);
}

}  // namespace
