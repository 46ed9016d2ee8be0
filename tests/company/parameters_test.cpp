#include "core/catalogue.h"
#include "core/archives.h"
#include "core/context.h"
#include "company/datafolder.h"
#include "company/parameters.h"
#include "support/archive_support.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumera;

namespace {

class Parametri : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        data = tmp.path() + "/data/";
        program = tmp.path() + "/prog/";
        QDir().mkpath(data);
        QDir().mkpath(program);
        contesto().sessione.cartelladati = data;
        name = test::creaArchivioCatalogo("param", data);
        ASSERT_FALSE(name.isEmpty());
        RecParametri::type().clear(parametri());
        RecParametri::type().clear(parametriscrittura());
    }

    // What another workstation does: its own open, write, close.
    void store(const RecParametri& r) { test::scriviRecord(name, "1", r); }
    RecParametri stored()
    {
        RecParametri r;
        EXPECT_EQ(test::leggiRecord(name, "1", r), 0);
        return r;
    }

    test::ContestoProtetto contestoProtetto;
    test::FakeUi fake;
    QTemporaryDir tmp;
    QString data, program, name;
};

}  // namespace

TEST_F(Parametri, AllZeroRecordReadsWithTheDefaults)
{
    RecParametri zero;
    store(zero);
    contesto().sessione.fattorecambio = 0;
    EXPECT_EQ(caricaparametri(0), 0);
    const RecParametri& p = parametri();
    EXPECT_EQ(p.maxdescrizioni, 50);
    EXPECT_EQ(p.mostratoolbar, 0);
    EXPECT_EQ(p.mostrabarrastato, 0);
    EXPECT_EQ(p.fattorecambio, 0.0);  // the field itself stays
    EXPECT_EQ(contesto().sessione.fattorecambio, 1.0);
    EXPECT_EQ(contesto().stampa.dimensionecarattere, 10);
    EXPECT_EQ(contesto().stampa.righepagina, 65);
    EXPECT_EQ(p.dimensionecarattere, 10);
    EXPECT_EQ(p.righepagina, 65);
    EXPECT_EQ(rgbDaColoreWindows(p.coloresfondo), 0u);  // black
    EXPECT_TRUE(fake.events.empty());
}

TEST_F(Parametri, StoredValuesAreTakenAsTheyAre)
{
    RecParametri r;
    r.maxdescrizioni = 120;
    r.fattorecambio = 1936.27;
    r.dimensionecarattere = 8;
    r.righepagina = 72;
    r.caratterestampa = "Liberation Mono";
    r.zoomanteprima = "75";
    store(r);
    caricaparametri(0);
    EXPECT_EQ(parametri().maxdescrizioni, 120);
    EXPECT_EQ(contesto().sessione.fattorecambio, 1936.27);
    EXPECT_EQ(contesto().stampa.dimensionecarattere, 8);
    EXPECT_EQ(contesto().stampa.righepagina, 72);
    EXPECT_EQ(contesto().stampa.caratterestampa, "Liberation Mono");
    EXPECT_EQ(contesto().stampa.zoomanteprima, "75");
}

TEST_F(Parametri, FailedReadLeavesTheReadCopyAndSaysSo)
{
    parametri().maxdescrizioni = 33;
    QFile::remove(vmxFileName(name));
    EXPECT_NE(leggiparametri(1316), 0);
    EXPECT_EQ(parametri().maxdescrizioni, 33);
    ASSERT_FALSE(fake.messages().empty());
    EXPECT_TRUE(fake.messages()[0].contains("parametri"));
}

TEST_F(Parametri, SaveDefaultsAndValues)
{
    struct Case {
        const char* name;
        ValoriParametri v;
        QString font;
        int size, lines, entries;
        double factor;
    };
    ValoriParametri empty;
    ValoriParametri set;
    set.caratterestampa = "Courier";
    set.dimensionecarattere = 12;
    set.righepagina = 60;
    set.maxdescrizioni = 999;
    set.fattorecambio = 1936.27;
    Case cases[] = {
        {"empty", empty, "Courier New", 10, 65, 2, 1.0},
        {"set", set, "Courier", 12, 60, 999, 1936.27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(salvaparametri(c.v, program));
        const RecParametri s = stored();
        EXPECT_EQ(s.caratterestampa, c.font);
        EXPECT_EQ(s.dimensionecarattere, c.size);
        EXPECT_EQ(s.righepagina, c.lines);
        EXPECT_EQ(s.maxdescrizioni, c.entries);
        EXPECT_EQ(s.fattorecambio, c.factor);
        // Applied to the running program at once.
        EXPECT_EQ(contesto().stampa.caratterestampa, c.font);
        EXPECT_EQ(contesto().stampa.dimensionecarattere, c.size);
        EXPECT_EQ(contesto().stampa.righepagina, c.lines);
        EXPECT_EQ(contesto().sessione.fattorecambio, c.factor);
        EXPECT_EQ(parametri().maxdescrizioni, c.entries);
    }
}

TEST_F(Parametri, EveryWindowFieldRoundTrips)
{
    ValoriParametri v;
    v.codivatrasporto = "20";
    v.codivaimballo = "10";
    v.codivavarie = "4";
    v.codivabollo = "E15";
    v.minimoivadebito = 25.82;
    v.calcoloponderato = v.notacreditoscadenzario = v.resonotacredito = true;
    v.fattorecambio = 1936.27;
    v.impostastampante = v.mostrascheda = v.quantitaautomatica = v.inserimentobarre = true;
    v.segnalascorta = v.segnaladisponibilita = v.segnalaesistenza = true;
    v.soglie = {10.33, 77.47, 129.11, 258.23, 516.46, 516.46};
    v.importi = {0, 0.52, 1.03, 2.07, 4.13, 1.81};
    v.vettori = {rigaVettore("Bartolini", "Via Roma 1"), rigaVettore("SDA", "")};
    v.colli = {"Cartoni", "Bancale"};
    v.coloresfondo = coloreWindowsDaRgb(0x008080);
    v.mostratoolbar = v.mostrabarrastato = v.mostraagenda = v.precaricaemissione = v.descrizioniprecedenti = true;
    v.maxdescrizioni = 80;
    v.caratterestampa = "Courier New";
    v.dimensionecarattere = 9;
    v.righepagina = 70;
    v.zoomanteprima = "120";
    ASSERT_TRUE(salvaparametri(v, program));

    RecParametri::type().clear(parametri());
    ASSERT_EQ(leggiparametri(1316), 0);
    const ValoriParametri back = valoridaparametri(parametri());
    EXPECT_EQ(back.codivabollo, "E15");
    EXPECT_EQ(back.minimoivadebito, 25.82);
    EXPECT_TRUE(back.calcoloponderato && back.notacreditoscadenzario && back.resonotacredito);
    EXPECT_TRUE(back.impostastampante && back.mostrascheda && back.quantitaautomatica && back.inserimentobarre);
    EXPECT_TRUE(back.segnalascorta && back.segnaladisponibilita && back.segnalaesistenza);
    EXPECT_EQ(back.soglie, v.soglie);
    EXPECT_EQ(back.importi, v.importi);
    EXPECT_EQ(back.vettori, v.vettori);
    EXPECT_EQ(back.colli, v.colli);
    EXPECT_EQ(rgbDaColoreWindows(back.coloresfondo), 0x008080u);
    EXPECT_EQ(back.coloresfondo, 0x808000);  // RGB(0,128,128) in the Windows form
    EXPECT_TRUE(back.mostratoolbar && back.mostrabarrastato && back.mostraagenda && back.precaricaemissione);
    EXPECT_TRUE(back.descrizioniprecedenti);
    EXPECT_EQ(back.maxdescrizioni, 80);
    EXPECT_EQ(back.dimensionecarattere, 9);
    EXPECT_EQ(back.righepagina, 70);
    EXPECT_EQ(back.zoomanteprima, "120");
    EXPECT_EQ(parametri().vettore[0], "Bartolini");  // no filling blanks stored
    EXPECT_EQ(parametri().indirizzovettore[0], "Via Roma 1");
}

TEST_F(Parametri, CarrierLinesJoinAndSplit)
{
    const QString name30 = "Trasporti Rossi e Figli S.r.l.";
    const QString addr30 = "Via Emilia Ponente 123, Modena";
    ASSERT_EQ(name30.size(), 30);
    ASSERT_EQ(addr30.size(), 30);
    const QString line = rigaVettore(name30, addr30);
    EXPECT_EQ(line.size(), 61);
    EXPECT_EQ(line.mid(31), addr30);  // the address begins at character 32
    EXPECT_EQ(line.at(30), u' ');
    EXPECT_EQ(nomeVettore(line), name30);
    EXPECT_EQ(indirizzoVettore(line), addr30);
    EXPECT_EQ(rigaVettore("SDA", "Via X"), QString("SDA").leftJustified(31, ' ') + "Via X");

    ValoriParametri v;
    v.vettori = {line};
    ASSERT_TRUE(salvaparametri(v, program));
    EXPECT_EQ(stored().vettore[0], name30);
    EXPECT_EQ(stored().indirizzovettore[0], addr30);
    EXPECT_EQ(valoridaparametri(stored()).vettori, QStringList{line});
}

TEST(ParametriRighe, ANewLineNeedsItsFieldsAndRoomInTheList)
{
    const struct {
        const char* nome;
        const char* indirizzo;  // nullptr: a package line with `nome` as its description
        int righe;
        QString rifiuto;
    } cases[] = {
        {"", "Via X", 0, "Non è stato inserito il nominativo"},
        {"", "", 51, "Non è stato inserito il nominativo"},
        {"Rossi", "", 0, "Non è stato inserito l'indirizzo"},
        {"Rossi", "Via A", 50, ""},
        {"Rossi", "Via A", 51, messaggioTroppiVettori()},
        {"", nullptr, 0, "Non è stata inserita la descrizione"},
        {"Cartoni", nullptr, 50, ""},
        {"Cartoni", nullptr, 51, messaggioTroppiColli()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nome << "/" << (c.indirizzo ? c.indirizzo : "-") << "/" << c.righe);
        EXPECT_EQ(c.indirizzo ? rifiutoVettore(c.nome, c.indirizzo, c.righe) : rifiutoCollo(c.nome, c.righe),
                  c.rifiuto);
    }
}

TEST_F(Parametri, ListsAreStoredFromElementZeroWithoutGaps)
{
    struct Case {
        int carriers, packages;
        bool saved;
    } cases[] = {{0, 0, true}, {3, 2, true}, {51, 51, true}, {52, 0, false}, {0, 52, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.carriers << " " << c.packages);
        RecParametri before;
        before.vettore[50] = "vecchio";
        before.colli[50] = "vecchio";
        store(before);
        fake.clear();
        ValoriParametri v;
        for (int i = 0; i < c.carriers; ++i)
            v.vettori << rigaVettore(QString("V%1").arg(i), QString("I%1").arg(i));
        for (int i = 0; i < c.packages; ++i)
            v.colli << QString("C%1").arg(i);
        EXPECT_EQ(salvaparametri(v, program), c.saved);
        const RecParametri s = stored();
        if (!c.saved) {
            EXPECT_EQ(s.vettore[50], "vecchio");  // nothing written
            ASSERT_EQ(fake.messages().size(), 1u);
            EXPECT_EQ(fake.messages()[0], c.carriers > 51 ? messaggioTroppiVettori() : messaggioTroppiColli());
            EXPECT_EQ(fake.events.back().title, "Errore");
            continue;
        }
        for (int i = 0; i < 51; ++i) {
            EXPECT_EQ(s.vettore[i], i < c.carriers ? QString("V%1").arg(i) : QString());
            EXPECT_EQ(s.indirizzovettore[i], i < c.carriers ? QString("I%1").arg(i) : QString());
            EXPECT_EQ(s.colli[i], i < c.packages ? QString("C%1").arg(i) : QString());
        }
    }
}

TEST_F(Parametri, SaveKeepsTheReminderLetterWrittenMeanwhile)
{
    RecParametri start;
    start.vettore[0] = "Primo";
    start.campo47 = 7;
    start.campo79 = "riservato";
    store(start);
    ASSERT_EQ(leggiparametri(1316), 0);  // the window opens
    ValoriParametri v = valoridaparametri(parametri());

    // Another workstation saves its reminder letter.
    RecParametri letter = stored();
    letter.saltorighe = 4;
    for (int i = 1; i <= 12; ++i)
        letter.testosollecito[i] = QString("Riga %1 del sollecito").arg(i);
    store(letter);

    v.mostratoolbar = true;
    ASSERT_TRUE(salvaparametri(v, program));
    const RecParametri s = stored();
    EXPECT_EQ(s.saltorighe, 4);
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(s.testosollecito[i], QString("Riga %1 del sollecito").arg(i));
    EXPECT_EQ(s.mostratoolbar, 1);
    EXPECT_EQ(s.vettore[0], "Primo");
    EXPECT_EQ(s.campo47, 0);  // reserved fields are written empty
    EXPECT_EQ(s.campo79, "");
    EXPECT_EQ(parametri().saltorighe, 4);
}

TEST_F(Parametri, NetworkChoiceWritesRrOrIsRefused)
{
    const QString shared = tmp.path() + "/shared";
    const QString comma = tmp.path() + "/a,b";
    QDir().mkpath(shared);
    QDir().mkpath(comma);
    struct Case {
        const char* name;
        bool rete;
        QString folder;
        bool saved;
        const char* message;
        QString rr;  // "" = not written
    } cases[] = {
        {"single user", false, "", true, nullptr, "mono"},
        {"network", true, shared, true, nullptr, shared + "/"},
        {"no folder", true, "", false, "Non è stato inserito il percorso di rete", ""},
        {"comma", true, comma, false, "Il percorso della cartella non può contenere virgole", ""},
        {"missing", true, tmp.path() + "/none", false, "La cartella scelta non esiste", ""},
        {"single user keeps a shown path", false, comma, true, nullptr, "mono"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(program + "rr");
        RecParametri before;
        before.righepagina = 11;
        store(before);
        fake.clear();
        ValoriParametri v;
        v.righepagina = 50;
        v.rete = c.rete;
        v.cartellarete = c.folder;
        EXPECT_EQ(salvaparametri(v, program), c.saved);
        if (c.message) {
            ASSERT_EQ(fake.messages().size(), 1u);
            EXPECT_EQ(fake.messages()[0], QString::fromUtf8(c.message));
            EXPECT_EQ(fake.events.back().title, "Errore");
            EXPECT_EQ(stored().righepagina, 11);  // nothing written
        } else {
            EXPECT_TRUE(fake.messages().empty());
            EXPECT_EQ(stored().righepagina, 50);
        }
        const VoceRr rr = leggiRr(program);
        EXPECT_EQ(rr.letto, !c.rr.isEmpty());
        EXPECT_EQ(rr.voce, c.rr);
    }
}

TEST_F(Parametri, UnwritableRrIsReportedAndTheWindowStaysOpen)
{
    QDir().mkpath(program + "rr/x");  // a folder where the file should go
    ValoriParametri v;
    EXPECT_FALSE(salvaparametri(v, program));
    ASSERT_EQ(fake.messages().size(), 1u);
    EXPECT_TRUE(fake.messages()[0].startsWith("Non è stato possibile scrivere il file"));
    EXPECT_EQ(stored().caratterestampa, "Courier New");  // the record itself was saved
}
