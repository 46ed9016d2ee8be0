#include "printing/layout_designer.h"

#include "core/engine/testhooks.h"
#include "printing/field_codes.h"
#include "printing/layout_store_fixture.h"

#include <QFile>

namespace lumera {
namespace {

using test::UiEvent;
using Campo = DisegnoModulo::Campo;
using Esito = DisegnoModulo::Esito;

QString sp(int n) { return QString(n, QLatin1Char(' ')); }

// The designer's list line of a code.
QString riga(const char* token)
{
    for (const QString& r : caricalistacodici(Edition::Euro))
        if (r.mid(46, 5) == QLatin1String(token))
            return r;
    ADD_FAILURE() << token;
    return QString();
}

class Designer : public test::LayoutStore {
protected:
    void TearDown() override
    {
        testhooks::setHook(nullptr);
        LayoutStore::TearDown();
    }

    // A layout of 40 columns, 9 head rows and 2 tail rows, every row of the
    // record filled with its own text, size and bold flag.
    static RecModulo memorizzato()
    {
        RecModulo m;
        m.colonne = 40;
        m.righetesta = 9;
        m.righecentrali = 20;
        m.righecoda = 2;
        m.rigacentro = QStringLiteral("[045]");
        for (std::size_t i = 1; i <= 50; ++i) {
            m.testa[i] = QStringLiteral("testa %1").arg(i);
            m.coda[i] = QStringLiteral("coda %1").arg(i);
            m.dimensionetesta[i] = std::int16_t(8 + i);
            m.dimensionecoda[i] = std::int16_t(20 + i);
            m.grassettotesta[i] = std::int16_t(i % 2);
            m.grassettocoda[i] = std::int16_t((i + 1) % 2);
        }
        m.dimensionecentro = 14;
        m.grassettocentro = 1;
        m.immagine = QStringLiteral("/srv/sfondo.png");
        return m;
    }

    // Fills the fields as a user would before saving.
    static void compila(DisegnoModulo& d, const QString& nome)
    {
        d.nome = nome;
        d.colonne = QStringLiteral("80");
        d.righetesta = QStringLiteral("3");
        d.righecentrali = QStringLiteral("20");
        d.righecoda = QStringLiteral("2");
    }

    RecModulo letto(const QString& nome)
    {
        RecModulo r;
        EXPECT_EQ(test::leggiRecord(archivio, nome, r), 0) << qPrintable(nome);
        return r;
    }
};

TEST_F(Designer, CodesGoAtTheEndOfTheEditorLeftLast)
{
    DisegnoModulo d(10);
    d.cambiaTesta(QStringLiteral("Cliente: "));
    // No editor left yet: nothing anywhere.
    EXPECT_EQ(d.inserisciCodice(riga("[001]")), 0);
    EXPECT_EQ(d.lavoro.testa[1], QStringLiteral("Cliente: "));
    EXPECT_EQ(d.rigacentro, QString());

    struct Caso {
        int sezione;
        const char* token;
        QString atteso;
    };
    const Caso casi[] = {
        {1, "[001]", QStringLiteral("Cliente: [001]") + sp(35)},
        {1, "[010]", QStringLiteral("Cliente: [010]")},
        {2, "[045]", QStringLiteral("[045]") + sp(campomodulo(QStringLiteral("045"), Edition::Euro)->larghezza - 5)},
        {3, "[010]", QStringLiteral("[010]")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.token);
        DisegnoModulo e(10);
        e.cambiaTesta(QStringLiteral("Cliente: "));
        e.mostraCoda(1);
        e.lasciaEditor(c.sezione);
        EXPECT_EQ(e.inserisciCodice(riga(c.token)), c.sezione);
        const QString ottenuto = c.sezione == 1 ? e.lavoro.testa[1] : c.sezione == 2 ? e.rigacentro : e.lavoro.coda[1];
        EXPECT_EQ(ottenuto, c.atteso);
    }

    // The tail editor's row is the one its selector shows, and a row of the
    // lone blank of an empty row starts with the code.
    DisegnoModulo f(10);
    f.righecoda = QStringLiteral("5");
    ASSERT_TRUE(f.lascia(Campo::RigheCoda));
    f.mostraCoda(4);
    f.lasciaEditor(3);
    f.inserisciCodice(riga("[010]"));
    EXPECT_EQ(f.lavoro.coda[4], QStringLiteral("[010]"));
    EXPECT_EQ(f.lavoro.coda[1], QStringLiteral(" "));
}

TEST_F(Designer, NumberFieldsRefuseWithABeepAndSetTheLimits)
{
    struct Caso {
        Campo campo;
        const char* testo;
        bool accettato;
        int limite, massimoTesta, massimoCoda;
    };
    const Caso casi[] = {
        {Campo::Colonne, "151", false, 1, 1, 1},
        {Campo::Colonne, "150", true, 150, 1, 1},
        {Campo::Colonne, "40", true, 40, 1, 1},
        {Campo::Colonne, "0", true, 1, 1, 1},
        {Campo::Colonne, "", true, 1, 1, 1},
        {Campo::Colonne, "-5", false, 1, 1, 1},
        {Campo::RigheTesta, "51", false, 1, 1, 1},
        {Campo::RigheTesta, "50", true, 1, 50, 1},
        {Campo::RigheTesta, "0", true, 1, 1, 1},
        {Campo::RigheCentrali, "81", false, 1, 1, 1},
        {Campo::RigheCentrali, "80", true, 1, 1, 1},
        {Campo::RigheCoda, "51", false, 1, 1, 1},
        {Campo::RigheCoda, "12", true, 1, 1, 12},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.testo) + " in field " + std::to_string(int(c.campo)));
        fakeUi.clear();
        DisegnoModulo d(10);
        QString* campi[] = {nullptr, nullptr, &d.colonne, &d.righetesta, &d.righecentrali, &d.righecoda};
        *campi[int(c.campo)] = QString::fromLatin1(c.testo);
        EXPECT_EQ(d.lascia(c.campo), c.accettato);
        EXPECT_EQ(fakeUi.beeps(), c.accettato ? 0 : 1);
        EXPECT_TRUE(fakeUi.messages().empty());
        EXPECT_EQ(d.limite, c.limite);
        EXPECT_EQ(d.massimoTesta, c.massimoTesta);
        EXPECT_EQ(d.massimoCoda, c.massimoCoda);
    }

    // Fewer head rows bring the selector back onto the last of them; 0 keeps the range.
    DisegnoModulo d(10);
    d.righetesta = QStringLiteral("20");
    d.lascia(Campo::RigheTesta);
    d.mostraTesta(15);
    d.righetesta = QStringLiteral("10");
    d.lascia(Campo::RigheTesta);
    EXPECT_EQ(d.rigaTesta, 10);
    d.righetesta = QStringLiteral("0");
    d.lascia(Campo::RigheTesta);
    EXPECT_EQ(d.massimoTesta, 10);
    d.mostraTesta(99);
    EXPECT_EQ(d.rigaTesta, 10);

    // The typing limit: never past it, but a longer row may shrink or stay.
    d.colonne = QStringLiteral("40");
    d.lascia(Campo::Colonne);
    EXPECT_TRUE(d.digitazioneAmmessa(39, 40));
    EXPECT_FALSE(d.digitazioneAmmessa(40, 41));
    EXPECT_TRUE(d.digitazioneAmmessa(60, 59));
    EXPECT_TRUE(d.digitazioneAmmessa(60, 60));
    EXPECT_FALSE(d.digitazioneAmmessa(60, 61));
}

// Each refusal beeps, names its field and happens before the archive is
// touched: with the archive gone, any read would show a message.
TEST_F(Designer, SaveChecksTheFieldsInOrderBeforeReadingAnything)
{
    ASSERT_EQ(VmxKill(archivio), 0);
    struct Caso {
        const char* nome;
        const char *colonne, *testa, *centrali, *coda;
        Campo rifiutato;
    };
    const Caso casi[] = {
        {"", "80", "3", "20", "2", Campo::Nome},
        {"   ", "80", "3", "20", "2", Campo::Nome},
        {"Fattura", "", "3", "20", "2", Campo::Colonne},
        {"Fattura", "0", "0", "0", "0", Campo::Colonne},
        {"Fattura", "151", "3", "20", "2", Campo::Colonne},
        {"Fattura", "80", "0", "20", "2", Campo::RigheTesta},
        {"Fattura", "80", "51", "20", "2", Campo::RigheTesta},
        {"Fattura", "80", "3", "0", "2", Campo::RigheCentrali},
        {"Fattura", "80", "3", "81", "2", Campo::RigheCentrali},
        {"Fattura", "80", "3", "20", "", Campo::RigheCoda},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.nome) + "/" + c.colonne + "/" + c.testa + "/" + c.centrali + "/" + c.coda);
        fakeUi.clear();
        DisegnoModulo d(10);
        d.nome = QString::fromLatin1(c.nome);
        d.colonne = QString::fromLatin1(c.colonne);
        d.righetesta = QString::fromLatin1(c.testa);
        d.righecentrali = QString::fromLatin1(c.centrali);
        d.righecoda = QString::fromLatin1(c.coda);
        EXPECT_EQ(d.registra(), Esito::Rifiutato);
        EXPECT_EQ(d.campoRifiutato, c.rifiutato);
        ASSERT_EQ(fakeUi.events.size(), 1u);
        EXPECT_EQ(fakeUi.events[0].kind, UiEvent::Beep);
        EXPECT_EQ(d.nome, QString::fromLatin1(c.nome));
    }
}

TEST_F(Designer, SaveStoresBlanksForEmptyRowsClearsAndListsTheNewNameOnce)
{
    DisegnoModulo d(10);
    d.elenca();
    ASSERT_TRUE(d.nomi.isEmpty());
    const QString lungo = QStringLiteral("Fattura accompagnatoria su carta intestata A4");  // 45
    compila(d, lungo);
    d.cambiaTesta(QStringLiteral("[001]"));
    d.cambiaDimensioneTesta(12);
    d.cambiaGrassettoTesta(true);
    d.mostraCoda(1);
    d.cambiaCoda(QString());
    d.dimensionecentro = 9;
    d.grassettocentro = true;
    d.immagine = QStringLiteral("/srv/logo.png");
    ASSERT_EQ(d.registra(), Esito::Registrato);

    const RecModulo r = letto(lungo.left(40));
    EXPECT_EQ(r.colonne, 80);
    EXPECT_EQ(r.righetesta, 3);
    EXPECT_EQ(r.righecentrali, 20);
    EXPECT_EQ(r.righecoda, 2);
    EXPECT_EQ(r.rigacentro, QStringLiteral("  "));
    EXPECT_EQ(r.testa[1], QStringLiteral("[001]"));
    EXPECT_EQ(r.dimensionetesta[1], 12);
    EXPECT_EQ(r.grassettotesta[1], 1);
    EXPECT_EQ(r.coda[1], QStringLiteral(" "));
    for (std::size_t i = 2; i <= 50; ++i) {
        EXPECT_EQ(r.testa[i], QStringLiteral(" ")) << i;
        EXPECT_EQ(r.coda[i], QStringLiteral(" ")) << i;
        EXPECT_EQ(r.dimensionetesta[i], 10) << i;
    }
    EXPECT_EQ(r.dimensionecentro, 9);
    EXPECT_EQ(r.grassettocentro, 1);
    EXPECT_EQ(r.immagine, QStringLiteral("/srv/logo.png"));
    EXPECT_TRUE(fakeUi.events.empty());

    // Cleared: every field empty, every working row back to " ", the default size, not bold.
    EXPECT_EQ(d.nome, QString());
    EXPECT_EQ(d.colonne + d.righetesta + d.righecentrali + d.righecoda + d.rigacentro + d.immagine, QString());
    EXPECT_EQ(d.lavoro.testa[1], QStringLiteral(" "));
    EXPECT_EQ(d.lavoro.dimensionetesta[1], 10);
    EXPECT_EQ(d.lavoro.grassettotesta[1], 0);
    EXPECT_EQ(d.dimensionecentro, 10);
    EXPECT_FALSE(d.grassettocentro);
    EXPECT_EQ(d.limite, 1);
    EXPECT_EQ(d.massimoTesta, 1);
    EXPECT_EQ(d.nomi, QStringList{lungo.left(40)});

    // The same name again: the question; No keeps the window and the record.
    compila(d, lungo);
    d.colonne = QStringLiteral("120");
    d.cambiaTesta(QStringLiteral("nuova testata"));
    fakeUi.answers = {Answer::No};
    EXPECT_EQ(d.registra(), Esito::NonSovrascritto);
    ASSERT_EQ(fakeUi.events.size(), 1u);
    const UiEvent& q = fakeUi.events[0];
    EXPECT_EQ(q.kind, UiEvent::Question);
    EXPECT_EQ(q.text, QStringLiteral("Il modulo risulta già registrato. Vuoi sovrascrivere?"));
    EXPECT_EQ(q.title, QStringLiteral("Lumera"));
    EXPECT_EQ(q.icon, Icon::Question);
    EXPECT_EQ(q.buttons, Buttons::YesNo);
    EXPECT_EQ(q.defaultAnswer, Answer::No);
    EXPECT_EQ(letto(lungo.left(40)).colonne, 80);
    EXPECT_EQ(d.colonne, QStringLiteral("120"));
    EXPECT_EQ(d.lavoro.testa[1], QStringLiteral("nuova testata"));

    // Yes replaces it and lists nothing new.
    fakeUi.answers = {Answer::Yes};
    EXPECT_EQ(d.registra(), Esito::Registrato);
    EXPECT_EQ(letto(lungo.left(40)).colonne, 120);
    EXPECT_EQ(letto(lungo.left(40)).testa[1], QStringLiteral("nuova testata"));
    EXPECT_EQ(d.nomi, QStringList{lungo.left(40)});
}

TEST_F(Designer, ARowLongerThanTheWidthLoadsAndSavesWhole)
{
    RecModulo m = memorizzato();
    const QString lunga = QStringLiteral("0123456789").repeated(6);  // 60 in 40 columns
    m.testa[2] = lunga;
    m.coda[1] = lunga + QStringLiteral("[100]") + sp(9);
    m.rigacentro = lunga;
    test::scriviRecord(archivio, QStringLiteral("Lunga"), m);

    DisegnoModulo d(10);
    ASSERT_TRUE(d.scegli(QStringLiteral("Lunga")));
    EXPECT_EQ(d.limite, 40);
    d.mostraTesta(2);
    EXPECT_EQ(d.testoTesta(), lunga);
    EXPECT_EQ(d.testoCentro(), lunga);
    fakeUi.answers = {Answer::Yes};
    ASSERT_EQ(d.registra(), Esito::Registrato);
    const RecModulo r = letto(QStringLiteral("Lunga"));
    EXPECT_EQ(r.testa[2], lunga);
    EXPECT_EQ(r.coda[1], m.coda[1]);
    EXPECT_EQ(r.rigacentro, lunga);
}

TEST_F(Designer, ChoosingALayoutFillsTheWorkingCopyAndShowsRowOne)
{
    const RecModulo m = memorizzato();
    test::scriviRecord(archivio, QStringLiteral("Bolla"), m);

    DisegnoModulo d(10);
    d.righetesta = QStringLiteral("20");
    d.lascia(Campo::RigheTesta);
    d.mostraTesta(7);
    d.cambiaTesta(QStringLiteral("da perdere"));
    ASSERT_TRUE(d.scegli(QStringLiteral("Bolla")));
    for (std::size_t i = 1; i <= 50; ++i) {
        EXPECT_EQ(d.lavoro.testa[i], m.testa[i]) << i;
        EXPECT_EQ(d.lavoro.dimensionetesta[i], m.dimensionetesta[i]) << i;
        EXPECT_EQ(d.lavoro.grassettotesta[i], m.grassettotesta[i]) << i;
        EXPECT_EQ(d.lavoro.coda[i], m.coda[i]) << i;
        EXPECT_EQ(d.lavoro.dimensionecoda[i], m.dimensionecoda[i]) << i;
        EXPECT_EQ(d.lavoro.grassettocoda[i], m.grassettocoda[i]) << i;
    }
    EXPECT_EQ(d.rigaTesta, 1);
    EXPECT_EQ(d.rigaCoda, 1);
    EXPECT_EQ(d.massimoTesta, 9);
    EXPECT_EQ(d.massimoCoda, 2);
    EXPECT_EQ(d.testoTesta(), QStringLiteral("testa 1"));
    EXPECT_EQ(d.colonne, QStringLiteral("40"));
    EXPECT_EQ(d.righecentrali, QStringLiteral("20"));
    EXPECT_EQ(d.rigacentro, QStringLiteral("[045]"));
    EXPECT_EQ(d.dimensionecentro, 14);
    EXPECT_TRUE(d.grassettocentro);
    EXPECT_EQ(d.immagine, QStringLiteral("/srv/sfondo.png"));
    EXPECT_EQ(d.limite, 40);

    // A name that cannot be read changes nothing but the name.
    d.mostraTesta(5);
    EXPECT_FALSE(d.scegli(QStringLiteral("Sparita")));
    EXPECT_EQ(d.nome, QStringLiteral("Sparita"));
    EXPECT_EQ(d.rigaTesta, 5);
    EXPECT_EQ(d.colonne, QStringLiteral("40"));
    EXPECT_EQ(d.lavoro.testa[5], m.testa[5]);
    EXPECT_TRUE(fakeUi.events.empty());
}

TEST_F(Designer, SizesOutsideTheListShowClamped)
{
    EXPECT_EQ(DisegnoModulo(0).dimensionePredefinita(), 8);
    EXPECT_EQ(DisegnoModulo(100).dimensionePredefinita(), 72);
    EXPECT_EQ(DisegnoModulo(11).lavoro.dimensionecoda[50], 11);
    RecModulo m = memorizzato();
    m.dimensionecentro = 4;
    test::scriviRecord(archivio, QStringLiteral("Piccolo"), m);
    DisegnoModulo d(10);
    ASSERT_TRUE(d.scegli(QStringLiteral("Piccolo")));
    EXPECT_EQ(d.dimensionecentro, 8);
}

TEST_F(Designer, DeleteAsksThenClearsAndListsAgain)
{
    test::scriviRecord(archivio, QStringLiteral("Bolla"), memorizzato());
    test::scriviRecord(archivio, QStringLiteral("Fattura"), memorizzato());
    DisegnoModulo d(10);
    d.elenca();

    // No name: nothing, not even the question.
    EXPECT_FALSE(d.elimina());
    EXPECT_TRUE(fakeUi.events.empty());

    ASSERT_TRUE(d.scegli(QStringLiteral("Fattura")));
    fakeUi.answers = {Answer::No};
    EXPECT_FALSE(d.elimina());
    ASSERT_EQ(fakeUi.events.size(), 1u);
    EXPECT_EQ(fakeUi.events[0].text, QStringLiteral("Conferma cancellazione del modulo selezionato"));
    EXPECT_EQ(fakeUi.events[0].title, QStringLiteral("Lumera"));
    EXPECT_EQ(fakeUi.events[0].icon, Icon::Question);
    EXPECT_EQ(fakeUi.events[0].defaultAnswer, Answer::No);
    EXPECT_EQ(d.colonne, QStringLiteral("40"));
    EXPECT_EQ(test::recordPerChiave<RecModulo>(archivio).size(), 2u);

    fakeUi.clear();
    fakeUi.answers = {Answer::Yes};
    EXPECT_TRUE(d.elimina());
    EXPECT_EQ(d.nomi, QStringList{QStringLiteral("Bolla")});
    EXPECT_EQ(d.nome, QString());
    EXPECT_EQ(d.colonne, QString());
    EXPECT_EQ(d.lavoro.testa[1], QStringLiteral(" "));
    EXPECT_EQ(fakeUi.messages().size(), 0u);

    // A name that is not stored: silent.
    d.nome = QStringLiteral("Nessuno");
    fakeUi.clear();
    fakeUi.answers = {Answer::Yes};
    EXPECT_TRUE(d.elimina());
    EXPECT_TRUE(fakeUi.messages().empty());
}

TEST_F(Designer, AFailedDeleteIsReported)
{
    test::scriviRecord(archivio, QStringLiteral("Bolla"), memorizzato());
    DisegnoModulo d(10);
    d.nome = QStringLiteral("Bolla");
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::SingleWrite ? int(VmxBusy) : 0; });
    fakeUi.answers = {Answer::Yes};
    EXPECT_TRUE(d.elimina());
    testhooks::setHook(nullptr);
    ASSERT_EQ(fakeUi.messages().size(), 1u);
    const QString m = fakeUi.messages()[0];
    EXPECT_TRUE(m.contains(QStringLiteral("cancellazione dati"))) << qPrintable(m);
    EXPECT_TRUE(m.contains(QStringLiteral("modulo"))) << qPrintable(m);
    EXPECT_TRUE(m.contains(QStringLiteral("1481"))) << qPrintable(m);
    EXPECT_EQ(d.nomi, QStringList{QStringLiteral("Bolla")});  // listed again: still stored
}

TEST_F(Designer, AFailedWriteKeepsTheWindowAndListsNoName)
{
    DisegnoModulo d(10);
    compila(d, QStringLiteral("Ordine"));
    d.cambiaTesta(QStringLiteral("Ordine n. [006]"));
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::SingleWrite ? int(VmxBusy) : 0; });
    EXPECT_EQ(d.registra(), Esito::Fallito);
    testhooks::setHook(nullptr);
    ASSERT_EQ(fakeUi.messages().size(), 1u);
    EXPECT_TRUE(fakeUi.messages()[0].contains(QStringLiteral("registrazione dati")));
    EXPECT_TRUE(fakeUi.messages()[0].contains(QStringLiteral("1480")));
    EXPECT_EQ(d.nome, QStringLiteral("Ordine"));
    EXPECT_EQ(d.colonne, QStringLiteral("80"));
    EXPECT_EQ(d.lavoro.testa[1], QStringLiteral("Ordine n. [006]"));
    EXPECT_TRUE(d.nomi.isEmpty());
    EXPECT_TRUE(test::recordPerChiave<RecModulo>(archivio).empty());

    // The same save once the archive works again.
    fakeUi.clear();
    EXPECT_EQ(d.registra(), Esito::Registrato);
    EXPECT_EQ(d.nomi, QStringList{QStringLiteral("Ordine")});
}

TEST_F(Designer, CancellingThePictureChoiceKeepsThePath)
{
    DisegnoModulo d(10);
    d.sceltaImmagine(QStringLiteral("/srv/a.png"));
    d.sceltaImmagine(QString());
    EXPECT_EQ(d.immagine, QStringLiteral("/srv/a.png"));
    d.sceltaImmagine(QStringLiteral("/srv/b.svg"));
    EXPECT_EQ(d.immagine, QStringLiteral("/srv/b.svg"));
}

TEST_F(Designer, TheDescriptionListIgnoresCase)
{
    const QStringList righe = {QStringLiteral("beta"), QStringLiteral("Alfa"), QStringLiteral("alfa"),
                               QStringLiteral("Gamma")};
    EXPECT_EQ(ordinaperdescrizione(righe), (QStringList{QStringLiteral("Alfa"), QStringLiteral("alfa"),
                                                        QStringLiteral("beta"), QStringLiteral("Gamma")}));
}

// A data folder made before the layouts came with the install: "Moduli
// predefiniti" adds ours where their names are free and fills the lists of
// the choice that name nothing; the user's layouts and choices stay.
TEST_F(Designer, OurOwnLayoutsJoinAnOldFolderAndKeepTheUsersOwn)
{
    const QString ssmod = test::creaArchivioCatalogo(QStringLiteral("ssmod"), contesto().sessione.cartelladati);
    ASSERT_FALSE(ssmod.isEmpty());
    RecModulo mio = memorizzato();
    test::scriviRecord(archivio, QStringLiteral("Mio"), mio);
    // The user's own layout under one of our names.
    test::scriviRecord(archivio, QStringLiteral("Bolla vendita"), mio);
    RecSceltaModulo scelta;
    scelta.modulofattura = QStringLiteral("Mio");
    test::scriviRecord(ssmod, QStringLiteral("1"), scelta);

    DisegnoModulo d(10);
    EXPECT_EQ(d.predefiniti(), 24);
    EXPECT_EQ(fakeUi.lastMessage(), QStringLiteral("Moduli predefiniti registrati: 24"));
    EXPECT_EQ(d.nomi.size(), 25 + 1);
    EXPECT_TRUE(d.nomi.contains(QStringLiteral("Fattura accompagnatoria")));
    EXPECT_EQ(letto(QStringLiteral("Mio")).testa[1], mio.testa[1]);
    EXPECT_EQ(letto(QStringLiteral("Bolla vendita")).testa[1], mio.testa[1]);
    EXPECT_EQ(letto(QStringLiteral("Fattura immediata")).colonne, 96);

    RecSceltaModulo dopo;
    ASSERT_EQ(test::leggiRecord(ssmod, QStringLiteral("1"), dopo), 0);
    EXPECT_EQ(nomemodulo(dopo, QStringLiteral("fv"), 0), QStringLiteral("Mio"));
    EXPECT_EQ(nomemodulo(dopo, QStringLiteral("bv"), 0), QStringLiteral("Bolla vendita"));
    EXPECT_EQ(nomemodulo(dopo, QStringLiteral("fv"), 1), QStringLiteral("Fattura immediata in valuta"));
    EXPECT_EQ(nomemodulo(dopo, QStringLiteral("rr"), 0), QStringLiteral("Corrispettivo/ric.fiscale"));

    // Again: nothing left to write.
    EXPECT_EQ(d.predefiniti(), 0);
    EXPECT_EQ(fakeUi.lastMessage(), QStringLiteral("I moduli predefiniti sono già registrati"));
}

// A folder without the archive at all: it is created first.
TEST_F(Designer, OurOwnLayoutsCreateTheArchiveWhenItIsMissing)
{
    ASSERT_TRUE(test::creaArchivioCatalogo(QStringLiteral("ssmod"), contesto().sessione.cartelladati).size() > 0);
    vmxCloseAll();
    ASSERT_TRUE(QFile::remove(archivio + QStringLiteral(".isd")));
    ASSERT_FALSE(vmxExists(archivio));
    DisegnoModulo d(10);
    EXPECT_EQ(d.predefiniti(), 25);
    EXPECT_EQ(d.nomi.size(), 25);
}

}  // namespace
}  // namespace lumera
