#include "shell/menus.h"

#include "support/fake_ui.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>

using namespace lumera;
using namespace lumera::shell;
using lumera::test::FakeUi;
using lumera::test::UiEvent;

namespace {

// What every item must be. Family codes: P plain, R restore, B busy,
// X exclusive, I busy by index, S special. Flags that differ from what the
// family gives are spelled out: m modal, c counted, h hourglass, r restore,
// and their absence with a "-" before the letter.
struct Expect {
    const char* key;
    char family;
    const char* flags;      // overrides
    Failure failure;
    std::vector<Handover> handovers;
};

using V = Handover::Value;
const Failure N = Failure::ConNumero;

std::vector<Expect> common()
{
    return {
        {"ma1", 'S', "mch", N, {}}, {"ma3", 'S', "mc", N, {}}, {"ma2", 'S', "", Failure::None, {}},
        {"mbb1", 'P', "", N, {}}, {"mbb2", 'P', "", N, {}}, {"mbb3", 'P', "", N, {}}, {"mbb4", 'P', "", N, {}},
        {"mbb5", 'P', "", N, {}}, {"mbb6", 'P', "", N, {}}, {"mbb7", 'P', "", N, {}}, {"mbb8", 'P', "", N, {}},
        {"mbb9", 'P', "", N, {}}, {"rege1", 'P', "", N, {}}, {"rege2", 'P', "", N, {}}, {"rege3", 'P', "", N, {}},
        {"mb2", 'R', "", N, {}}, {"mb3", 'X', "", N, {}}, {"mb4", 'P', "", N, {}}, {"mb5", 'P', "", N, {}},
        {"mb6", 'B', "", N, {}}, {"mb7", 'P', "", N, {}}, {"mb8", 'B', "", N, {}}, {"mb9", 'X', "", N, {}},
        {"mc1", 'R', "", N, {}}, {"mc2", 'P', "", N, {}}, {"mc3", 'R', "", N, {}}, {"mc5", 'P', "", N, {}},
        {"mc6", 'P', "", N, {}}, {"mc7", 'P', "", N, {}}, {"mc8", 'B', "", N, {}}, {"mc12", 'B', "", N, {}},
        {"mc14", 'P', "", N, {}}, {"mc15", 'S', "", Failure::None, {}},
        {"md1", 'B', "", N, {}}, {"md2", 'B', "", N, {}}, {"md3", 'R', "", N, {}}, {"md4", 'X', "", N, {}},
        {"md5", 'P', "", N, {}}, {"mc9", 'X', "", N, {}}, {"mc200", 'B', "", N, {}},
        {"me1", 'X', "", N, {}}, {"me2", 'R', "", N, {}}, {"me3", 'P', "", N, {}}, {"me4", 'P', "", N, {}},
        {"me13", 'P', "", N, {}}, {"me5", 'B', "", N, {}}, {"me6", 'P', "m", N, {}}, {"me6bb", 'B', "", N, {}},
        {"me7", 'B', "", N, {}}, {"m277", 'B', "", N, {}}, {"me8", 'P', "", N, {}}, {"me9", 'P', "", N, {}},
        {"me10", 'P', "", N, {}}, {"me14", 'P', "", N, {}}, {"me15", 'B', "", N, {}}, {"me16", 'P', "", N, {}},
        {"ss1", 'B', "", N, {}}, {"ss2", 'B', "", N, {}}, {"ss3", 'P', "", N, {}}, {"ss4", 'P', "", N, {}},
        {"mq1(1)", 'B', "", N, {{V::Contodaaprire, 0, ""}}}, {"mq1(2)", 'B', "", N, {}},
        {"mq1(3)", 'B', "", N, {{V::Contodaaprire, 0, ""}}}, {"mq1(4)", 'P', "", N, {}},
        {"mq1(5)", 'B', "", N, {{V::Contodaaprire, 0, ""}}},
        {"mr1(1)", 'P', "", N, {}}, {"mr1(2)", 'B', "", N, {{V::Modoagenti, 0, {}}}},
        {"mr1(3)", 'B', "", N, {{V::Contodaaprire, 0, ""}}}, {"mr1(4)", 'B', "", N, {{V::Tipostampaselettiva, 1, {}}}},
        {"age(1)", 'I', "", N, {}}, {"age(2)", 'I', "", N, {{V::Modoagenti, 1, {}}}},
        {"age(3)", 'I', "", N, {{V::Modoagenti, 1, {}}, {V::Contodaaprire, 0, ""}}},
        {"age(4)", 'I', "", N, {{V::Tipostampaselettiva, 2, {}}}}, {"age(5)", 'I', "", N, {}},
        {"age(6)", 'I', "", N, {}}, {"age(7)", 'I', "", N, {}}, {"age(8)", 'I', "", N, {}}, {"age(9)", 'I', "", N, {}},
        {"age(10)", 'I', "", N, {}}, {"age(11)", 'I', "", N, {}},
        {"mua1", 'P', "", N, {}}, {"mua2", 'B', "", N, {}}, {"mua3", 'P', "", N, {}}, {"mua4", 'P', "", N, {}},
        {"mu2", 'P', "", N, {}}, {"mu3", 'B', "", N, {}}, {"mu4", 'B', "", N, {}}, {"mu7", 'X', "", N, {}},
        {"mu5", 'B', "", N, {}}, {"mu8", 'P', "", N, {}}, {"mu6", 'X', "", N, {}}, {"mu9", 'P', "", N, {}},
        {"mu10", 'P', "", N, {}}, {"mu12", 'P', "", N, {}}, {"mu13", 'X', "", N, {}}, {"m14e", 'P', "", N, {}},
        {"mu14a", 'P', "", N, {}}, {"mu14b", 'B', "", N, {}}, {"mu14c", 'P', "", N, {}}, {"mu14d", 'B', "", N, {}},
        {"stat1(1)", 'B', "", N, {}}, {"stat1(2)", 'B', "", N, {}}, {"stat1(3)", 'B', "", N, {}},
        {"stat1(4)", 'B', "", N, {}}, {"stat1(5)", 'B', "", N, {}}, {"stat1(6)", 'B', "", N, {}},
        {"stat1(7)", 'B', "", N, {}}, {"stat1(8)", 'B', "", N, {}}, {"stat1(9)", 'B', "", N, {}},
        {"stat1(10)", 'B', "", N, {}},
        {"mu30a", 'P', "", N, {}}, {"mu30b", 'P', "", N, {}}, {"mu30c", 'P', "", N, {}}, {"mu30d", 'P', "", N, {}},
        {"mu11", 'P', "", N, {}}, {"mu21", 'X', "", N, {}},
        {"dx1(1)", 'I', "", N, {}}, {"dx1(2)", 'I', "", N, {}}, {"dx1(3)", 'I', "", N, {}}, {"dx1(4)", 'I', "", N, {}},
        {"dx1(5)", 'I', "", N, {}}, {"dx1(6)", 'I', "", N, {}}, {"dx1(7)", 'I', "c", N, {}},
        {"dx1(8)", 'I', "", N, {}}, {"dx1(9)", 'I', "", N, {}}, {"dx1(10)", 'I', "", N, {}},
        {"dx1(11)", 'I', "", N, {}}, {"dx1(12)", 'I', "", N, {}}, {"dx1(13)", 'I', "", N, {}},
        {"dx1(14)", 'I', "", N, {}}, {"dx1(15)", 'I', "", N, {}}, {"dx1(16)", 'I', "", N, {}},
        {"dx1(17)", 'I', "", N, {}}, {"dx200", 'X', "", N, {}},
        {"mt1", 'B', "r", N, {}}, {"mt3", 'B', "", N, {}}, {"mt2", 'B', "", N, {}}, {"mt10", 'B', "", N, {}},
        {"mt5", 'P', "", N, {}}, {"mt5b", 'P', "", N, {}}, {"mt4", 'B', "", N, {}}, {"mt7", 'B', "", N, {}},
        {"mt6", 'X', "", N, {}}, {"mt11", 'P', "", N, {}}, {"mt12", 'B', "", N, {}}, {"mt13", 'B', "", N, {}},
        {"mt14", 'P', "", N, {}},
        {"magend", 'B', "", N, {}}, {"mf20", 'B', "", N, {}}, {"m7ff", 'B', "", N, {}}, {"m7aa", 'B', "", N, {}},
        {"mf1", 'X', "", N, {}}, {"mf2", 'X', "", N, {}}, {"mf3", 'X', "", N, {}}, {"mf4", 'X', "", N, {}},
        {"mf5", 'X', "", N, {}}, {"mf5a", 'X', "", N, {}}, {"mf6", 'X', "", N, {}},
        {"m7dd1", 'B', "", N, {}}, {"m7dd2", 'B', "-h", N, {}}, {"m7dd3", 'B', "", N, {}}, {"m7dd4", 'B', "", N, {}},
        {"g2", 'B', "", N, {}}, {"mf7", 'B', "", N, {}}, {"m7c", 'X', "", N, {}},
        {"back20", 'X', "", Failure::SenzaNumero, {}},
        {"val1", 'X', "", Failure::Caricamento, {}}, {"val2", 'X', "", Failure::Caricamento, {}},
        {"val3", 'X', "", Failure::Caricamento, {}}, {"vers", 'X', "", Failure::Caricamento, {}},
        {"fff1", 'S', "", Failure::None, {}}, {"m8b", 'B', "", N, {}},
    };
}

std::vector<Expect> forEdition(Edition ed)
{
    auto rows = common();
    if (ed == Edition::Euro) {
        rows.push_back({"back10", 'X', "", Failure::SenzaNumero, {}});
    } else {
        rows.push_back({"back10", 'X', "", Failure::SenzaNumeroSpazio, {}});
        rows.push_back({"conlifo", 'P', "", N, {}});
    }
    return rows;
}

Family familyOf(char c)
{
    switch (c) {
    case 'P': return Family::Plain;
    case 'R': return Family::Restore;
    case 'B': return Family::Busy;
    case 'X': return Family::Exclusive;
    case 'I': return Family::BusyByIndex;
    default: return Family::Special;
    }
}

TEST(Menus, EveryItemOfBothEditionsHasItsFamilyRulesAndTexts)
{
    for (Edition ed : {Edition::Euro, Edition::Lire}) {
        const auto rows = forEdition(ed);
        QSet<QString> expected;
        for (const auto& e : rows) {
            SCOPED_TRACE(std::string(e.key) + (ed == Edition::Lire ? " Lire" : " Euro"));
            expected.insert(QString::fromLatin1(e.key));
            const MenuItem* m = findByKey(ed, QString::fromLatin1(e.key));
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->family, familyOf(e.family));
            const char f = e.family;
            bool modal = f == 'X', counted = f == 'X', hourglass = f == 'B' || f == 'I', restore = f == 'R';
            const std::string flags = e.flags;
            for (size_t i = 0; i < flags.size(); ++i) {
                const bool off = flags[i] == '-';
                if (off)
                    ++i;
                switch (flags[i]) {
                case 'm': modal = !off; break;
                case 'c': counted = !off; break;
                case 'h': hourglass = !off; break;
                case 'r': restore = !off; break;
                }
            }
            EXPECT_EQ(m->modal, modal);
            EXPECT_EQ(m->counted, counted);
            EXPECT_EQ(m->hourglass, hourglass);
            EXPECT_EQ(m->restore, restore);
            EXPECT_EQ(m->failure, e.failure);
            EXPECT_EQ(m->handovers, e.handovers);
            if (counted) {
                EXPECT_EQ(m->refusal, QString::fromLatin1(e.key).startsWith("ma") ? Refusal::Breve : Refusal::Lunga);
            }
            if (m->family != Family::Special) {
                EXPECT_FALSE(m->form.isEmpty());
            }
        }
        // Nothing in the tree that the table above does not know.
        for (const MenuItem* m : commandItems(ed))
            EXPECT_TRUE(expected.contains(m->key())) << m->key().toStdString();
        EXPECT_EQ(commandItems(ed).size(), rows.size());
    }
}

TEST(Menus, BarOrderCaptionsAndEditionTexts)
{
    struct Row {
        Edition ed;
        const char* key;
        const char* caption;
        const char* formCaption;
    };
    const Row rows[] = {
        {Edition::Euro, "rege1", "Fa&ttura acquisto in Lire", "Registrazione fattura acquisto in Lire"},
        {Edition::Lire, "rege1", "Fa&ttura acquisto in Euro", "Registrazione fattura acquisto in Euro"},
        {Edition::Lire, "rege2", "N&ota credito forn. in Euro", "Registrazione nota credito fornitore in Euro"},
        {Edition::Euro, "rege3", "Movi&mento generico in Lire", "Registrazione movimento generico in Lire"},
        {Edition::Euro, "m8b", "&Informazioni su ...", "Informazioni su Lumera IV Euro"},
        {Edition::Lire, "m8b", "&Informazioni su ...", "Informazioni su Lumera IV"},
        {Edition::Euro, "fff1", "Guida               F1", ""},
        {Edition::Euro, "mf20", "L&umeraWrite", "LumeraWrite"},
        {Edition::Euro, "age(11)", "Stam&pa ordini", "Stampa ordini agenti "},
        {Edition::Euro, "me5", "&Liquidazione ", "Liquidazione Iva"},
        {Edition::Euro, "mq1(4)", "&Stampa parametrica ", "Stampa parametrica selettiva clienti"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        const MenuItem* m = findByKey(r.ed, QString::fromLatin1(r.key));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->caption, QString::fromUtf8(r.caption));
        EXPECT_EQ(m->formCaption, QString::fromUtf8(r.formCaption));
    }
    QStringList top;
    for (const auto& m : menuBar(Edition::Euro))
        if (m.visibleInBar)
            top << m.caption;
    EXPECT_EQ(top, (QStringList{"&Azienda", "&Prima nota", "&Contabilità", "P&iano conti", "I&va", "&Scadenzari",
                                "C&lienti", "&Fornitori", "A&genti", "&Magazzino", "&Documenti", "Va&rie", "?"}));
    EXPECT_EQ(findItem(Edition::Euro, "conlifo"), nullptr);
    EXPECT_EQ(didascaliaPrincipale(Edition::Euro), " Lumera IV Euro");
    EXPECT_EQ(didascaliaPrincipale(Edition::Lire), " Lumera IV ");
    EXPECT_EQ(titoloApplicazione(Edition::Lire), "Lumera IV ");
}

TEST(Menus, FailureTexts)
{
    EXPECT_EQ(testoFallimento(Failure::ConNumero, 7), "Impossibile caricare il modulo.  7");
    EXPECT_EQ(testoFallimento(Failure::SenzaNumero, 7), "Impossibile caricare il modulo.");
    EXPECT_EQ(testoFallimento(Failure::SenzaNumeroSpazio, 7), "Impossibile caricare il modulo. ");
    EXPECT_EQ(testoFallimento(Failure::Caricamento, 7), "Errore nel caricamento del modulo");
}

TEST(Menus, ToolbarKeysRunTheirItems)
{
    std::map<QString, QString> runs;
    int hidden = 0;
    for (const auto& b : toolbar()) {
        if (!b.item.isEmpty())
            runs[b.key] = b.item;
        hidden += !b.visibleAtStart;
    }
    EXPECT_EQ(hidden, 9);
    const std::map<QString, QString> want = {{"p4", "ma2"},   {"pn1", "mbb1"}, {"pn2", "mbb2"}, {"pn3", "mbb3"},
                                             {"pn4", "mbb5"}, {"pn5", "mbb6"}, {"pn6", "mbb7"}, {"pn7", "mbb8"},
                                             {"pn8", "mbb4"}, {"pn9", "mbb9"}};
    EXPECT_EQ(runs, want);
}

// A host that records what the dispatcher asks of the windows.
class FakeHost : public WindowHost {
public:
    int windows = 1;
    QSet<QString> minimised, loaded, visible, disabled;
    int showError = 0;
    int unloadError = 0;
    QStringList log;
    bool busyAtShow = false;
    FakeUi* ui = nullptr;

    int contaFinestre() override { return windows; }
    bool minimizzata(const QString& f) override
    {
        loaded.insert(f);
        return minimised.contains(f);
    }
    void ripristina(const QString& f) override
    {
        minimised.remove(f);
        log << "restore " + f;
    }
    int mostra(const QString& f, bool modal) override
    {
        busyAtShow = ui && ui->busy;
        log << (modal ? "modal " : "show ") + f;
        if (showError)
            return showError;
        loaded.insert(f);
        visible.insert(f);
        return 0;
    }
    int scarica(const QString& f) override
    {
        log << "unload " + f;
        if (unloadError)
            return unloadError;
        loaded.remove(f);
        visible.remove(f);
        return 0;
    }
    bool caricata(const QString& f) override { return loaded.contains(f); }
    bool visibile(const QString& f) override { return visible.contains(f); }
    void abilita(const QString& i, bool e) override
    {
        if (e)
            disabled.remove(i);
        else
            disabled.insert(i);
    }
    bool abilitata(const QString& i) override { return !disabled.contains(i); }
    int azione(const MenuItem& m) override
    {
        log << "action " + m.name;
        return 0;
    }
    void guida() override { log << "help"; }
    void sceltaAzienda() override { log << "choice"; }
    void chiudiArchiviAzienda() override { log << "close pc pr ct"; }
    void esci() override { log << "exit"; }
};

TEST(Dispatcher, FamiliesAgainstTheWindowCount)
{
    const QString lunga = "Tutte le finestre devono essere chiuse prima di effettuare l'operazione richiesta";
    const QString breve = "Tutte le finestre devono essere chiuse";
    struct Case {
        const char* key;
        int windows;
        bool minimised;
        int showError;
        Outcome outcome;
        QStringList log;
        QString message;  // the one message, "" for none
        int beeps;
        bool busyAtShow;
    };
    const Case cases[] = {
        {"mb3", 1, false, 0, Outcome::Opened, {"modal AMC"}, "", 0, false},
        {"mb3", 2, false, 0, Outcome::Refused, {}, lunga, 1, false},
        {"me6", 3, false, 0, Outcome::Opened, {"modal LIQIVA1"}, "", 0, false},
        {"me16", 3, false, 0, Outcome::Opened, {"show ANNRIVA"}, "", 0, false},
        {"mf7", 3, false, 0, Outcome::Opened, {"show COPIAPC"}, "", 0, true},
        {"dx1(7)", 1, false, 0, Outcome::Opened, {"show ANNPROFI"}, "", 0, true},
        {"dx1(7)", 2, false, 0, Outcome::Refused, {}, lunga, 1, false},
        {"mb2", 2, true, 0, Outcome::Opened, {"restore VMC", "show VMC"}, "", 0, false},
        {"mb2", 2, false, 0, Outcome::Opened, {"show VMC"}, "", 0, false},
        {"md1", 1, false, 9, Outcome::Failed, {"show RPC"}, "Impossibile caricare il modulo.  9", 0, true},
        {"m7dd2", 1, false, 0, Outcome::Opened, {"show SCELTAMO"}, "", 0, false},
        {"back10", 1, false, 5, Outcome::Failed, {"modal BACK1"}, "Impossibile caricare il modulo.", 0, false},
        {"val2", 1, false, 5, Outcome::Failed, {"modal VALL2"}, "Errore nel caricamento del modulo", 0, false},
        {"ma1", 2, false, 0, Outcome::Refused, {}, breve, 1, false},
        {"ma3", 2, false, 0, Outcome::Refused, {}, breve, 1, false},
        {"ma3", 1, false, 0, Outcome::Opened, {"modal APRIAZ"}, "", 0, false},
        {"ma1", 1, false, 0, Outcome::Opened, {"close pc pr ct", "choice"}, "", 0, false},
        {"mc15", 4, false, 0, Outcome::Opened, {"action mc15"}, "", 0, false},
        {"fff1", 4, false, 0, Outcome::Opened, {"help"}, "", 0, false},
        {"ma2", 1, false, 0, Outcome::Opened, {"exit"}, "", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " windows " + std::to_string(c.windows));
        FakeUi ui;
        FakeHost host;
        host.ui = &ui;
        host.windows = c.windows;
        host.showError = c.showError;
        const MenuItem* m = findByKey(Edition::Euro, QString::fromLatin1(c.key));
        ASSERT_NE(m, nullptr);
        if (c.minimised)
            host.minimised.insert(m->form);
        EXPECT_EQ(esegui(*m, host), c.outcome);
        EXPECT_EQ(host.log, c.log);
        const auto msgs = ui.messages();
        if (QString(c.message).isEmpty()) {
            EXPECT_TRUE(msgs.empty());
        } else {
            ASSERT_EQ(msgs.size(), 1u);
            EXPECT_EQ(msgs[0], c.message);
        }
        EXPECT_EQ(ui.beeps(), c.beeps);
        EXPECT_EQ(host.busyAtShow, c.busyAtShow);
        EXPECT_FALSE(ui.busy) << "pointer left as hourglass";
        for (const auto& e : ui.events) {
            if (e.kind != UiEvent::Message)
                continue;
            if (e.text == lunga || e.text == breve) {
                EXPECT_EQ(e.title, "Lumera");
                EXPECT_EQ(e.icon, Icon::Exclamation);
            } else {
                EXPECT_EQ(e.title, "");  // the application title
                EXPECT_EQ(e.icon, Icon::Critical);
            }
        }
    }
}

TEST(Dispatcher, HandOverValuesAreWrittenOnlyWhenTheItemProceeds)
{
    struct Case {
        const char* key;
        std::int16_t modo, tipo;
        const char* conto;
    };
    // Start from values no item writes, so every change shows.
    const Case cases[] = {
        {"age(2)", 1, 9, "X"}, {"age(3)", 1, 9, ""},  {"age(4)", 9, 2, "X"}, {"mr1(2)", 0, 9, "X"},
        {"mr1(3)", 9, 9, ""},  {"mr1(4)", 9, 1, "X"}, {"mr1(1)", 9, 9, "X"}, {"mq1(1)", 9, 9, ""},
        {"mq1(5)", 9, 9, ""},  {"mq1(2)", 9, 9, "X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        FakeUi ui;
        FakeHost host;
        auto& ctx = contesto();
        ctx.consegne.modoagenti = 9;
        ctx.consegne.tipostampaselettiva = 9;
        ctx.consegne.contodaaprire = "X";
        esegui(*findByKey(Edition::Euro, QString::fromLatin1(c.key)), host);
        EXPECT_EQ(ctx.consegne.modoagenti, c.modo);
        EXPECT_EQ(ctx.consegne.tipostampaselettiva, c.tipo);
        EXPECT_EQ(ctx.consegne.contodaaprire, QString::fromLatin1(c.conto));
    }
}

TEST(Dispatcher, DocumentItemsFollowTheEditor)
{
    const QStringList docs = {"mt3", "mt4", "mt7"};
    auto allDisabled = [&](FakeHost& h) {
        for (const auto& d : docs)
            if (h.abilitata(d))
                return false;
        return true;
    };
    auto allEnabled = [&](FakeHost& h) {
        for (const auto& d : docs)
            if (!h.abilitata(d))
                return false;
        return true;
    };
    {
        // The editor opens: the three items are off.
        FakeUi ui;
        FakeHost host;
        esegui(*findItem(Edition::Euro, "mt1"), host);
        EXPECT_TRUE(allDisabled(host));
    }
    {
        // The editor fails to open: the items stay usable.
        FakeUi ui;
        FakeHost host;
        host.showError = 3;
        esegui(*findItem(Edition::Euro, "mt1"), host);
        EXPECT_TRUE(allEnabled(host));
        EXPECT_EQ(ui.messages().size(), 1u);
    }
    {
        // Preloaded hidden editor, then the VAT table: unloaded, items back.
        FakeUi ui;
        FakeHost host;
        host.loaded.insert("EMDOC");
        for (const auto& d : docs)
            host.abilita(d, false);
        EXPECT_EQ(esegui(*findItem(Edition::Euro, "me1"), host), Outcome::Opened);
        EXPECT_EQ(host.log, (QStringList{"unload EMDOC", "modal rtiva"}));
        EXPECT_TRUE(allEnabled(host));
    }
    {
        // Change of company unloads it too, before the archives close.
        FakeUi ui;
        FakeHost host;
        host.loaded.insert("EMDOC");
        host.abilita("mt3", false);
        esegui(*findItem(Edition::Euro, "ma1"), host);
        EXPECT_EQ(host.log, (QStringList{"unload EMDOC", "close pc pr ct", "choice"}));
        EXPECT_TRUE(allEnabled(host));
    }
    {
        // A disabled item does nothing.
        FakeUi ui;
        FakeHost host;
        host.abilita("mt3", false);
        EXPECT_EQ(esegui(*findItem(Edition::Euro, "mt3"), host), Outcome::Disabled);
        EXPECT_TRUE(host.log.isEmpty());
    }
}

TEST(Dispatcher, IssueItemsComeBackOnceTheEditorIsNotShown)
{
    const struct {
        bool loaded, shown;
        bool back;
    } cases[] = {
        {false, false, true},  // closed or unloaded
        {true, false, true},   // hidden, or preloaded
        {true, true, false},   // still open: they stay off
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loaded << c.shown);
        FakeHost host;
        if (c.loaded)
            host.loaded.insert("EMDOC");
        if (c.shown)
            host.visible.insert("EMDOC");
        abilitaVociEmissione(host, false);
        host.abilita("mt1", false);
        vociEditore(host);
        for (const char* d : {"mt3", "mt4", "mt7"})
            EXPECT_EQ(host.abilitata(d), c.back) << d;
        EXPECT_FALSE(host.abilitata("mt1")) << "only the three issue items";
        EXPECT_TRUE(host.log.isEmpty()) << "no window is touched";
    }
}

TEST(Dispatcher, ExitAsksOnlyWithOtherWindowsAndNoKeepsEverything)
{
    struct Case {
        int windows;
        std::deque<Answer> answers;
        bool ends;
        int questions;
    };
    const Case cases[] = {{1, {}, true, 0}, {2, {Answer::No}, false, 1}, {2, {}, false, 1}, {3, {Answer::Yes}, true, 1}};
    for (const auto& c : cases) {
        FakeUi ui;
        ui.answers = c.answers;
        FakeHost host;
        host.windows = c.windows;
        EXPECT_EQ(uscita(host), c.ends);
        EXPECT_EQ(host.log.contains("exit"), c.ends);
        int q = 0;
        for (const auto& e : ui.events)
            if (e.kind == UiEvent::Question) {
                ++q;
                EXPECT_EQ(e.text, "Le finestre non risultano tutte chiuse. Terminare Lumera");
                EXPECT_EQ(e.title, "Lumera");
            }
        EXPECT_EQ(q, c.questions);
        EXPECT_EQ(ui.beeps(), c.questions);
    }
}

}  // namespace
