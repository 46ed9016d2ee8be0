// Copy of master data into another company's year without a window: what a
// copied record holds, the counters, the refusals and a failed step.

#include "utilities/copiaarchivi.h"

#include "company/cancellazione.h"
#include "company/choice.h"
#include "company/install.h"
#include "company/newcompany.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/engine/testhooks.h"
#include "core/engine/unit.h"
#include "core/status.h"
#include "core/records.h"
#include "support/archive_support.h"
#include "support/context_guard.h"
#include "support/engine_support.h"
#include "support/fake_ui.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <unistd.h>

using namespace lumera;

namespace {

const QString kSorgente = "Azienda di prova";   // AB, the company in use
const QString kDestinazione = "Azienda AAAAAAAAA";  // AC

class CopiaArchivi : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        cartella = dir.path() + "/dati/";
        QDir().mkpath(cartella);
        ASSERT_EQ(installaCartella(cartella, "2002"), 0);
        vmxCloseAll();
        contesto().sessione.cartelladati = cartella;
        ASSERT_EQ(dataz.apri(nomeArchivio(cartella, "dataz", "", "")), 0);
        riempiSorgente();
        SceltaIniziale s;
        ASSERT_EQ(confermaScelta(dataz.h, kSorgente, "2002", "01", s), 0);
        ui.clear();
    }
    void TearDown() override
    {
        testhooks::setHook(nullptr);
        chiudiArchiviAzienda();
        dataz.chiudi();
        vmxCloseAll();
    }
    QString ab(const QString& a) const { return nomeArchivio(cartella, a, "2002", "AB"); }
    QString ac(const QString& a) const { return nomeArchivio(cartella, a, "2002", "AC"); }

    static RecPianoConti voce(const char* descrizione, const char* tipo)
    {
        RecPianoConti r;
        r.descrizione = descrizione;
        r.tipo = tipo;
        r.saldoiniziale = 10;
        r.progdare = 20;
        r.progavere = 30;
        r.saldo = 40;
        r.fatturato = 50;
        r.fatturatoannoprec = 60;
        r.campo36 = 7;
        r.dataultimafattura = "12/03/2002";
        return r;
    }
    void contatore(const QString& archivio, const char* nome, int numero)
    {
        RecProgressivi p;
        p.numero = numero;
        test::scriviRecord(archivio, nome, p);
    }
    int numero(const QString& archivio, const char* nome)
    {
        RecProgressivi p;
        EXPECT_EQ(test::leggiRecord(archivio, nome, p), 0);
        return p.numero;
    }
    void riempiSorgente()
    {
        test::scriviRecord(ab("pc"), "00100", voce("Mastro nuovo", "m"));
        test::scriviRecord(ab("pc"), "00101", voce("Conto nuovo", "cc"));
        test::scriviRecord(ab("pc"), "00102", voce("Sottoconto nuovo", "s"));
        RecPianoConti cliente = voce("Cliente Rossi", "c");
        cliente.agente1 = "00105";
        cliente.condizionepagamento = "RB60";
        cliente.indirizzo = "Via Roma 1";
        cliente.partitaiva = "01234567890";
        test::scriviRecord(ab("pc"), "00103", cliente);
        test::scriviRecord(ab("pc"), "00104", voce("Fornitore Bianchi", "f"));
        test::scriviRecord(ab("pc"), "00105", voce("Agente Verdi", "ag"));
        RecPianoConti predefinito;
        ASSERT_EQ(test::leggiRecord(ab("pc"), "00001", predefinito), 0);
        predefinito.descrizione = "Crediti della sorgente";
        test::scriviRecord(ab("pc"), "00001", predefinito);
        contatore(ab("pr"), "conto", 345);
        contatore(ab("pr"), "magaz", 3);
        for (const char* magazzino : {"01", "02", "03"}) {
            RecMagazzino a;
            a.codice = "ART";
            a.descrizione = QString("Articolo ") + magazzino;
            a.contropartita = "00003";
            a.codicebarre = "8001234567890";
            a.esistenzainiziale = a.carico = a.valorecarico = a.scarico = a.valorescarico = 5;
            a.esistenza = a.impegnato = a.ordinato = a.disponibilita = 6;
            a.resoclienti = a.valoreresoclienti = a.resofornitori = a.valoreresofornitori = 7;
            a.scortaminima = 8;
            a.ultimoprezzoacquisto = 9;
            a.dataultimoacquisto = a.dataultimavendita = "01/02/2002";
            a.peso = 1.5;
            a.listino[1] = 100;
            a.listino[50] = 150;
            a.campo39 = "x";
            a.campo41 = 3;
            test::scriviRecord(ab("ma"), QString(magazzino) + "ART", a);
        }
        RecProdottoFinito p;
        p.componente[1] = "COMP1";
        p.quantita[1] = 2;
        test::scriviRecord(ab("pf"), "PROD1", p);
        RecComponente c;
        c.descrizione = "Vite";
        c.prezzo = 0.25;
        c.esistenzainiziale = c.carico = c.scarico = c.esistenzafinale = c.scortaminima = c.valorecarico = 4;
        c.campo11 = "y";
        test::scriviRecord(ab("cp"), "COMP1", c);
    }
    SceltaCopia scelta(bool piano = true)
    {
        SceltaCopia s;
        s.azienda = kDestinazione;
        s.anno = "2002";
        s.pianoConti = piano;
        return s;
    }

    test::ContestoProtetto protetto;
    test::FakeUi ui;
    QTemporaryDir dir;
    QString cartella;
    ArchivioAperto dataz;
};

TEST_F(CopiaArchivi, TheTargetCountersDecideWhetherAndHowTheChartIsCopied)
{
    const struct {
        int contoDestinazione, contoSorgente;
        bool piano;
        EsitoCopia esito;
        int contoDopo;
        bool articoli;
    } casi[] = {
        {51, 345, true, EsitoCopia::NonEffettuabile, 51, false},
        {51, 345, false, EsitoCopia::Copiata, 51, true},
        {50, 345, true, EsitoCopia::Copiata, 345, true},
        {45, 30, true, EsitoCopia::Copiata, 45, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.contoDestinazione * 1000 + c.contoSorgente + (c.piano ? 0 : 100000));
        TearDown();
        dir.remove();
        ASSERT_TRUE(QDir().mkpath(cartella));
        ASSERT_EQ(installaCartella(cartella, "2002"), 0);
        vmxCloseAll();
        riempiSorgente();
        contatore(ab("pr"), "conto", c.contoSorgente);
        contatore(ac("pr"), "conto", c.contoDestinazione);
        ASSERT_EQ(dataz.apri(nomeArchivio(cartella, "dataz", "", "")), 0);
        SceltaIniziale si;
        ASSERT_EQ(confermaScelta(dataz.h, kSorgente, "2002", "01", si), 0);
        ui.clear();

        EXPECT_EQ(copiaArchivi(dataz.h, scelta(c.piano)), c.esito);
        EXPECT_EQ(numero(ac("pr"), "conto"), c.contoDopo);
        EXPECT_EQ(test::recordPerChiave<RecMagazzino>(ac("ma")).size(), c.articoli ? 3u : 0u);
        EXPECT_EQ(test::recordPerChiave<RecComponente>(ac("cp")).size(), c.articoli ? 1u : 0u);
        const bool conti = c.piano && c.esito == EsitoCopia::Copiata;
        EXPECT_EQ(test::recordPerChiave<RecPianoConti>(ac("pc")).count("00101"), conti ? 1u : 0u);
        if (c.esito == EsitoCopia::NonEffettuabile) {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0], "Operazione non effettuabile");
            EXPECT_EQ(ui.events.back().title, "Errore");
            EXPECT_EQ(ui.beeps(), 1);
        } else {
            EXPECT_TRUE(ui.messages().empty()) << ui.lastMessage().toStdString();
        }
    }
}

TEST_F(CopiaArchivi, CustomersSuppliersAndAgentsOnlyWhenTicked)
{
    const struct {
        bool clienti, fornitori, agenti;
    } casi[] = {{false, true, true}, {true, false, false}, {false, false, true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.clienti * 100 + c.fornitori * 10 + c.agenti);
        contatore(ac("pr"), "conto", 50);
        for (const char* k : {"00100", "00101", "00102", "00103", "00104", "00105"}) {
            VmxHandle h = 0;
            ASSERT_EQ(VmxOpen(ac("pc"), 0, 3, h, passwordArchivi()), 0);
            VmxDelete(h, k);
            VmxClose(h);
        }
        SceltaCopia s = scelta();
        s.clienti = c.clienti;
        s.fornitori = c.fornitori;
        s.agenti = c.agenti;
        s.magazzino = s.distinta = false;
        EXPECT_EQ(copiaArchivi(dataz.h, s), EsitoCopia::Copiata);
        EXPECT_TRUE(ui.messages().empty()) << ui.lastMessage().toStdString();
        const auto pc = test::recordPerChiave<RecPianoConti>(ac("pc"));
        for (const char* k : {"00100", "00101", "00102"})
            EXPECT_EQ(pc.count(k), 1u) << k;
        EXPECT_EQ(pc.count("00103"), c.clienti ? 1u : 0u);
        EXPECT_EQ(pc.count("00104"), c.fornitori ? 1u : 0u);
        EXPECT_EQ(pc.count("00105"), c.agenti ? 1u : 0u);
    }
}

TEST_F(CopiaArchivi, CopiedRecordsStartFromZeroAndKeepTheirData)
{
    contatore(ac("pr"), "magaz", 1);
    ASSERT_EQ(copiaArchivi(dataz.h, scelta()), EsitoCopia::Copiata);

    const auto pc = test::recordPerChiave<RecPianoConti>(ac("pc"));
    const RecPianoConti& cliente = pc.at("00103");
    EXPECT_EQ(cliente.descrizione, "Cliente Rossi");
    EXPECT_EQ(cliente.agente1, "00105");
    EXPECT_EQ(cliente.condizionepagamento, "RB60");
    EXPECT_EQ(cliente.indirizzo, "Via Roma 1");
    EXPECT_EQ(cliente.partitaiva, "01234567890");
    for (double v : {cliente.saldoiniziale, cliente.progdare, cliente.progavere, cliente.saldo, cliente.fatturato,
                     cliente.fatturatoannoprec})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(cliente.campo36, 0);
    EXPECT_EQ(cliente.dataultimafattura, "");
    EXPECT_EQ(pc.at("00001").descrizione, "Crediti") << "a predefined account keeps the target's record";

    const auto ma = test::recordPerChiave<RecMagazzino>(ac("ma"));
    ASSERT_EQ(ma.size(), 3u);
    const RecMagazzino& a = ma.at("02ART");
    EXPECT_EQ(a.descrizione, "Articolo 02");
    EXPECT_EQ(a.contropartita, "00003");
    EXPECT_EQ(a.codicebarre, "8001234567890");
    EXPECT_EQ(a.peso, 1.5);
    EXPECT_EQ(a.listino[1], 100);
    EXPECT_EQ(a.listino[50], 150);
    for (double v : {a.esistenzainiziale, a.carico, a.valorecarico, a.scarico, a.valorescarico, a.esistenza,
                     a.impegnato, a.ordinato, a.disponibilita, a.resoclienti, a.valoreresoclienti, a.resofornitori,
                     a.valoreresofornitori, a.scortaminima, a.ultimoprezzoacquisto, a.campo41})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(a.dataultimoacquisto, "0");
    EXPECT_EQ(a.dataultimavendita, "0");
    EXPECT_EQ(a.campo39, "");
    EXPECT_EQ(numero(ac("pr"), "magaz"), 3);

    const auto cp = test::recordPerChiave<RecComponente>(ac("cp"));
    const RecComponente& c = cp.at("COMP1");
    EXPECT_EQ(c.descrizione, "Vite");
    EXPECT_EQ(c.prezzo, 0.25);
    for (double v : {c.esistenzainiziale, c.carico, c.scarico, c.esistenzafinale, c.scortaminima, c.valorecarico})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(c.campo11, "");
    const auto pf = test::recordPerChiave<RecProdottoFinito>(ac("pf"));
    EXPECT_EQ(pf.at("PROD1").componente[1], "COMP1");
    EXPECT_EQ(pf.at("PROD1").quantita[1], 2);
}

TEST_F(CopiaArchivi, TheTargetKeepsItsLargerWarehouseCountAndASecondRunAddsNothing)
{
    contatore(ac("pr"), "magaz", 5);
    contatore(ab("pr"), "conto", 50);  // a target numbered beyond 50 refuses the chart
    ASSERT_EQ(copiaArchivi(dataz.h, scelta()), EsitoCopia::Copiata);
    EXPECT_EQ(numero(ac("pr"), "magaz"), 5);
    const auto pc = test::recordPerChiave<RecPianoConti>(ac("pc"));
    const auto ma = test::recordPerChiave<RecMagazzino>(ac("ma"));
    // A record changed in the target after the copy stays as it is.
    RecMagazzino cambiato = ma.at("01ART");
    cambiato.esistenza = 12;
    test::scriviRecord(ac("ma"), "01ART", cambiato);

    ASSERT_EQ(copiaArchivi(dataz.h, scelta()), EsitoCopia::Copiata);
    EXPECT_EQ(test::recordPerChiave<RecPianoConti>(ac("pc")).size(), pc.size());
    const auto dopo = test::recordPerChiave<RecMagazzino>(ac("ma"));
    EXPECT_EQ(dopo.size(), ma.size());
    EXPECT_EQ(dopo.at("01ART").esistenza, 12);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CopiaArchivi, NoTargetYearCopiesNothingAndSaysArchiviNonPresenti)
{
    const struct {
        const char* azienda;
        const char* anno;
    } casi[] = {
        {"", "2002"},
        {"Azienda AAAAAAAAA", ""},
        {"Azienda AAAAAAAAA", "2003"},
        {"Azienda AAAAAAAAA", "../2002"},
        {"Azienda AAAAAAAAA", "20/2"},
        {"Nessuna", "2002"},
        {"Azienda di prova", "2002"},  // the company in use
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.azienda) + " " + c.anno);
        ui.clear();
        SceltaCopia s = scelta();
        s.azienda = c.azienda;
        s.anno = c.anno;
        EXPECT_EQ(copiaArchivi(dataz.h, s), EsitoCopia::ArchiviNonPresenti);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0], "Archivi non presenti");
        EXPECT_EQ(ui.events.back().title, "Errore");
        EXPECT_EQ(ui.events.back().icon, Icon::Exclamation);
    }
    EXPECT_TRUE(test::recordPerChiave<RecMagazzino>(ac("ma")).empty());
    EXPECT_EQ(test::recordPerChiave<RecPianoConti>(ac("pc")).count("00101"), 0u);
}

TEST_F(CopiaArchivi, TheCompanyInUseIsNeverOfferedAndTheYearsAreThoseWithCt)
{
    EXPECT_EQ(aziendeDestinazione(dataz.h), QStringList{kDestinazione});
    EXPECT_EQ(anniDestinazione(dataz.h, kDestinazione), QStringList{"2002"});
    EXPECT_TRUE(anniDestinazione(dataz.h, "Nessuna").isEmpty());
    EXPECT_EQ(contesto().sessione.ragionesocialeInUso, kSorgente);
}

// A failure in the articles step leaves none of that step's articles and
// keeps the chart step before it.
TEST_F(CopiaArchivi, AFailedArticleStepLeavesNothingOfItAndKeepsTheChart)
{
    contatore(ac("pr"), "magaz", 1);
    const struct {
        const char* nome;
        bool lettura;
    } casi[] = {{"second article insert", false}, {"second read of the article walk", true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        contatore(ac("pr"), "conto", 50);
        int unita = 0, letture = 0;
        bool pianoFatto = false;
        testhooks::setHook([&](testhooks::Point p, int n) {
            if (p == testhooks::Point::LogSync)
                pianoFatto = true;
            if (!c.lettura && p == testhooks::Point::UnitWrite) {
                if (n == 1)
                    ++unita;
                if (unita == 2 && n == 2)
                    return int(VmxIoError);
            }
            if (c.lettura && pianoFatto && p == testhooks::Point::Read && ++letture == 2)
                return int(VmxIoError);
            return 0;
        });
        SceltaCopia s = scelta();
        s.distinta = false;
        ui.clear();
        EXPECT_EQ(copiaArchivi(dataz.h, s), EsitoCopia::Errore);
        testhooks::setHook(nullptr);
        EXPECT_FALSE(ui.messages().empty()) << "the failure is reported";
        EXPECT_TRUE(test::recordPerChiave<RecMagazzino>(ac("ma")).empty());
        EXPECT_EQ(numero(ac("pr"), "magaz"), 1);
        EXPECT_EQ(test::recordPerChiave<RecPianoConti>(ac("pc")).count("00103"), 1u);
        EXPECT_EQ(numero(ac("pr"), "conto"), 345);
    }
}

}  // namespace

namespace {

// Each target archive's close has its status check, at the position of its
// step; a failed close is told and what the step wrote stays.
TEST_F(CopiaArchivi, AFailedCloseOfATargetArchiveIsToldAtItsPosition)
{
    const struct {
        const char* nome;
        int contoDestinazione;
        EsitoCopia esito;
        std::set<QString> attesi;
    } casi[] = {
        {"refused chart", 51, EsitoCopia::NonEffettuabile, {testoErrore(VmxIoError, 3, kArchivioPr, 961)}},
        {"every step",
         50,
         EsitoCopia::Copiata,
         {testoErrore(VmxIoError, 3, kArchivioPc, 963), testoErrore(VmxIoError, 3, kArchivioPr, 967),
          testoErrore(VmxIoError, 3, kArchivioMa, 2201), testoErrore(VmxIoError, 3, kArchivioPr, 2205),
          testoErrore(VmxIoError, 3, kArchivioPf, 2201), testoErrore(VmxIoError, 3, kArchivioCp, 2201)}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        std::set<QString> detti;
        for (int n = 1; n < 60; ++n) {
            SCOPED_TRACE(n);
            contatore(ac("pr"), "conto", c.contoDestinazione);
            int chiusure = 0;
            testhooks::setHook([&](testhooks::Point p, int) {
                return p == testhooks::Point::Close && ++chiusure == n ? int(VmxIoError) : 0;
            });
            ui.clear();
            const EsitoCopia e = copiaArchivi(dataz.h, scelta());
            testhooks::setHook(nullptr);
            if (chiusure < n)
                break;  // no close left to fail
            EXPECT_EQ(e, c.esito);
            for (const QString& m : ui.messages())
                if (m.startsWith("Errore:"))  // the status check's box, not its disk error note
                    detti.insert(m);
            if (c.esito == EsitoCopia::Copiata) {
                EXPECT_EQ(test::recordPerChiave<RecPianoConti>(ac("pc")).count("00103"), 1u);
                EXPECT_EQ(test::recordPerChiave<RecMagazzino>(ac("ma")).size(), 3u);
                EXPECT_EQ(test::recordPerChiave<RecComponente>(ac("cp")).size(), 1u);
            }
        }
        EXPECT_EQ(detti, c.attesi);
    }
}

// Child: another workstation taking the next account key of the target
// year's "pr" (a[0]): tells the status of its first try at the counter's
// lock, then waits for it and tells the number it took.
int prendiConto(const enginetest::Args& a)
{
    VmxHandle pr = 0;
    if (VmxOpen(QString::fromStdString(a.at(0)), 0, 3, pr, passwordArchivi()) != 0)
        return 1;
    // Open before the copy starts: an opening meets the log of the units
    // before it and waits for the unit in course to end.
    enginetest::tellParent("aperto");
    if (enginetest::fromParent() != "prova")
        return 5;
    int s = VmxLock(pr, "conto");
    enginetest::tellParent(std::to_string(s));
    for (int i = 0; s != VmxOk && i < 1000; ++i) {
        ::usleep(10000);
        s = VmxLock(pr, "conto");
    }
    if (s != VmxOk)
        return 2;
    Unit unit;
    RecProgressivi p;
    QString iv, pk;
    if (VmxGet(pr, 0, VmxFind, "conto", iv, pk, p) != VmxOk)
        return 3;
    ++p.numero;
    if (VmxPut(pr, "conto", p, VmxWrite) != VmxOk || unit.commit() != VmxOk)
        return 4;
    VmxUnlock(pr, "conto");
    enginetest::tellParent(std::to_string(p.numero));
    return 0;
}
const enginetest::ChildRole prendi("prendiconto", prendiConto);

// The target's "conto" stays locked until the chart step's unit has
// committed: a workstation asking for it meanwhile waits, then takes the
// number after the copied one, never one the copy set.
TEST_F(CopiaArchivi, TheTargetCounterStaysLockedUntilTheStepCommits)
{
    contatore(ac("pr"), "conto", 45);
    std::string primaProva;
    auto altro = std::make_unique<enginetest::Child>("prendiconto", enginetest::Args{ac("pr").toStdString()});
    ASSERT_EQ(altro->readLine(), "aperto");
    bool provato = false;
    testhooks::setHook([&](testhooks::Point p, int) {
        if (p == testhooks::Point::LogWrite && !provato) {
            provato = true;
            altro->writeLine("prova");
            primaProva = altro->readLine();
        }
        return 0;
    });
    SceltaCopia s = scelta();
    s.magazzino = s.distinta = false;
    EXPECT_EQ(copiaArchivi(dataz.h, s), EsitoCopia::Copiata);
    testhooks::setHook(nullptr);
    ASSERT_TRUE(provato);
    EXPECT_EQ(primaProva, std::to_string(VmxBusy)) << "the lock is held at the commit";
    EXPECT_EQ(altro->readLine(), "346");
    EXPECT_EQ(altro->wait(), 0);
    EXPECT_EQ(numero(ac("pr"), "conto"), 346);
}

}  // namespace

namespace {

// A target whose last year was just deleted: its freed slot is no longer
// offered, a copy chosen from a list read before the deletion creates
// nothing, and a company that takes the slot again receives the copy.
TEST_F(CopiaArchivi, AJustFreedSlotGetsNothingUntilACompanyTakesItAgain)
{
    const RisultatoCancellazione r = cancellaAnno(cartella, kDestinazione, "2002");
    ASSERT_EQ(r.esito, EsitoCancellazione::Cancellato);
    ASSERT_TRUE(r.slotLiberato);
    EXPECT_TRUE(aziendeDestinazione(dataz.h).isEmpty());
    const QStringList prima = QDir(cartella).entryList({"*AC*"}, QDir::Files);
    for (const QString& azienda : {kDestinazione, QString()}) {
        SCOPED_TRACE(azienda.toStdString());
        ui.clear();
        SceltaCopia s = scelta();
        s.azienda = azienda;
        EXPECT_EQ(copiaArchivi(dataz.h, s), EsitoCopia::ArchiviNonPresenti);
        EXPECT_EQ(ui.lastMessage(), "Archivi non presenti");
        EXPECT_EQ(QDir(cartella).entryList({"*AC*"}, QDir::Files), prima) << "no archive made for the freed slot";
    }

    // A new company in the slot, as a new company takes a freed one.
    RecAzienda nuova;
    nuova.ragionesociale = "Nuova S.r.l.";
    nuova.usato = nuova.attivo = 1;
    test::scriviRecord(cartella + "dataz", "AC", nuova);
    ASSERT_EQ(creaArchiviAzienda(cartella, "AC", "2002"), 0);
    EXPECT_EQ(aziendeDestinazione(dataz.h), QStringList{"Nuova S.r.l."});
    ui.clear();
    SceltaCopia s = scelta();
    s.azienda = "Nuova S.r.l.";
    EXPECT_EQ(copiaArchivi(dataz.h, s), EsitoCopia::Copiata);
    EXPECT_TRUE(ui.messages().empty()) << ui.lastMessage().toStdString();
    EXPECT_EQ(test::recordPerChiave<RecPianoConti>(ac("pc")).count("00103"), 1u);
    EXPECT_EQ(test::recordPerChiave<RecMagazzino>(ac("ma")).size(), 3u);
    EXPECT_EQ(numero(ac("pr"), "conto"), 345);
}

}  // namespace
