#include "shell/menus.h"

#include "support/context_guard.h"
#include "support/fake_ui.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>

using namespace lumera;
using namespace lumera::shell;
using lumera::test::FakeUi;
using lumera::test::UiEvent;

namespace {

using V = Handover::Value;

struct Flags {
    bool modal, counted, hourglass, restore;
    bool operator==(const Flags&) const = default;
};

Flags flagsOf(const MenuItem& m) { return {m.modal, m.counted, m.hourglass, m.restore}; }

// What a family means: restore first, hourglass around the show, window
// count then modal.
Flags familyFlags(Family f)
{
    return {f == Family::Exclusive, f == Family::Exclusive, f == Family::Busy || f == Family::BusyByIndex,
            f == Family::Restore};
}

// The items whose flags are not their family's, each on purpose.
const std::map<QString, Flags> kEccezioni = {
    {"ma1", {true, true, true, false}},     // company choice: count, modal, hourglass
    {"ma3", {true, true, false, false}},    // new company: count, modal
    {"me6", {true, false, false, false}},   // annual VAT settlement: modal without the count
    {"m7dd2", {false, false, false, false}},// busy family without the hourglass
    {"mt1", {false, false, true, true}},    // the document editor comes back from minimised
    {"dx1(7)", {false, true, true, false}}, // counted, not modal
};

}  // namespace

TEST(Menus, EveryItemFollowsItsFamily)
{
    for (Edition ed : {Edition::Euro, Edition::Lire}) {
        QSet<QString> keys;
        for (const MenuItem* m : commandItems(ed)) {
            SCOPED_TRACE(m->key().toStdString() + (ed == Edition::Lire ? " Lire" : " Euro"));
            EXPECT_FALSE(keys.contains(m->key())) << "one key, one item";
            keys.insert(m->key());
            EXPECT_EQ(findByKey(ed, m->key()), m);
            const auto eccezione = kEccezioni.find(m->key());
            EXPECT_EQ(flagsOf(*m), eccezione != kEccezioni.end() ? eccezione->second : familyFlags(m->family));
            // The window-count refusal: the short text for the company menu only.
            if (m->counted) {
                EXPECT_EQ(m->refusal, m->name.startsWith(QLatin1String("ma")) ? Refusal::Breve : Refusal::Lunga);
            } else {
                EXPECT_EQ(m->refusal, Refusal::None);
            }
            if (m->family != Family::Special) {
                EXPECT_FALSE(m->form.isEmpty());
                EXPECT_NE(m->failure, Failure::None);
            } else {
                EXPECT_NE(m->special, Special::None);
            }
            if (m->family == Family::BusyByIndex) {
                EXPECT_GT(m->index, 0) << "menu arrays only";
            }
            if (!m->handovers.empty()) {
                EXPECT_GT(m->index, 0) << "hand-over values by index";
            }
        }
        for (const auto& [key, flags] : kEccezioni)
            EXPECT_NE(findByKey(ed, key), nullptr) << key.toStdString();
    }
}

TEST(Menus, TheLireEditionHasTheEuroItemsAndTheLifoList)
{
    QStringList euro, lire;
    for (const MenuItem* m : commandItems(Edition::Euro))
        euro << m->key();
    for (const MenuItem* m : commandItems(Edition::Lire))
        if (m->key() != QLatin1String("conlifo"))
            lire << m->key();
    EXPECT_EQ(lire, euro);
    EXPECT_EQ(findItem(Edition::Euro, "conlifo"), nullptr);
    ASSERT_NE(findItem(Edition::Lire, "conlifo"), nullptr);
    EXPECT_EQ(findItem(Edition::Lire, "conlifo")->family, Family::Plain);
    for (const MenuItem* e : commandItems(Edition::Euro)) {
        const MenuItem* l = findByKey(Edition::Lire, e->key());
        ASSERT_NE(l, nullptr) << e->key().toStdString();
        EXPECT_EQ(l->family, e->family) << e->key().toStdString();
        EXPECT_EQ(flagsOf(*l), flagsOf(*e)) << e->key().toStdString();
        EXPECT_EQ(l->handovers, e->handovers) << e->key().toStdString();
    }
}

TEST(Menus, AFewItemsAsWritten)
{
    const Failure N = Failure::ConNumero;
    struct Row {
        Edition ed;
        const char* key;
        Family family;
        const char* form;
        Failure failure;
        std::vector<Handover> handovers;
    };
    const Row rows[] = {
        {Edition::Euro, "mb2", Family::Restore, "VMC", N, {}},
        {Edition::Euro, "mb3", Family::Exclusive, "AMC", N, {}},
        {Edition::Euro, "md1", Family::Busy, "RPC", N, {}},
        {Edition::Euro, "mbb1", Family::Plain, "MCMG", N, {}},
        {Edition::Euro, "age(3)", Family::BusyByIndex, "", N, {{V::Modoagenti, 1, {}}, {V::Contodaaprire, 0, ""}}},
        {Edition::Euro, "mr1(4)", Family::Busy, "", N, {{V::Tipostampaselettiva, 1, {}}}},
        {Edition::Euro, "mq1(1)", Family::Busy, "", N, {{V::Contodaaprire, 0, ""}}},
        {Edition::Euro, "back10", Family::Exclusive, "", Failure::SenzaNumero, {}},
        {Edition::Lire, "back10", Family::Exclusive, "", Failure::SenzaNumeroSpazio, {}},
        {Edition::Euro, "back20", Family::Exclusive, "", Failure::SenzaNumero, {}},
        {Edition::Euro, "val2", Family::Exclusive, "VALL2", Failure::Caricamento, {}},
        {Edition::Euro, "vers", Family::Exclusive, "", Failure::Caricamento, {}},
        {Edition::Euro, "ma2", Family::Special, "", Failure::None, {}},
        {Edition::Euro, "mc15", Family::Special, "", Failure::None, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        const MenuItem* m = findByKey(r.ed, QString::fromLatin1(r.key));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->family, r.family);
        if (*r.form) {
            EXPECT_EQ(m->form, QString::fromLatin1(r.form));
        }
        EXPECT_EQ(m->failure, r.failure);
        EXPECT_EQ(m->handovers, r.handovers);
    }
}

namespace {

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
    test::ContestoProtetto contestoProtetto;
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
