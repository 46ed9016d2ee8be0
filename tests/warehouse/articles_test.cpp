// Articles: registration in every warehouse, change, deletion, the checks of
// code, barcode and supplier code.

#include "warehouse/articles.h"

#include "company/parameters.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "support/books_fixture.h"
#include "support/ogni_scrittura.h"

#include <QFile>

#include <functional>
#include <map>

namespace {

using namespace lumera;
using bookstest::openArchive;

QString q(const char* s) { return QString::fromUtf8(s); }

class Articoli : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"ma"});
        standardChart();
        magazzini(3);
    }

    void magazzini(int n)
    {
        putCounter(q("magaz"), n);
        contesto().sessione.numeromagazzini = std::int16_t(n);
    }

    static SchedaArticolo scheda(const QString& codice)
    {
        SchedaArticolo s;
        s.codice = codice;
        s.descrizione = q("Bullone testa esagonale");
        s.unitamisura = q("PZ");
        s.codiva = q("20");
        s.contropartita = q("Spese");
        return s;
    }

    // Records of "ma" by key.
    std::map<QString, RecMagazzino> articoli()
    {
        std::map<QString, RecMagazzino> m;
        for (auto& [k, r] : all<RecMagazzino>(q("ma")))
            m.emplace(k, r);
        return m;
    }
    std::vector<QString> chiavi() { return keysOf(q("ma")); }
    void togli(const QString& chiave)
    {
        const VmxHandle ma = openArchive(q("ma"));
        EXPECT_EQ(VmxDelete(ma, chiave), VmxOk) << qPrintable(chiave);
        VmxClose(ma);
    }

    void scrivi(const QString& chiave, const RecMagazzino& r) { put(q("ma"), chiave, r); }
    void scriviInTutti(const RecMagazzino& r, int n = 3)
    {
        for (int m = 1; m <= n; ++m)
            scrivi(chiaveArticolo(m, r.codice), r);
    }
    static RecMagazzino articolo(const QString& codice, const QString& descrizione = {})
    {
        RecMagazzino r;
        r.codice = codice;
        r.descrizione = descrizione.isEmpty() ? q("Articolo ") + codice : descrizione;
        r.contropartita = q("00053");
        r.codiva = q("20");
        return r;
    }

    static bool uguali(const RecMagazzino& a, const RecMagazzino& b) { return RecMagazzino::type().equal(a, b); }

    QString log() const
    {
        const Contesto& c = contesto();
        QFile f(c.sessione.cartelladati + c.sessione.annolavoro + c.sessione.codiceazienda + q("--.isx"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    bool titolato(const QString& testo, const QString& titolo) const
    {
        for (const test::UiEvent& m : fake->events)
            if (m.kind == test::UiEvent::Message && m.text == testo && m.title == titolo)
                return true;
        return false;
    }
};

// ---- Registration ----------------------------------------------------------

TEST_F(Articoli, RegistrationWritesTheSameClearedRecordInEveryWarehouse)
{
    SchedaArticolo s = scheda(q("ABC"));
    s.codicebarre = q("0080012");
    s.codicefornitore = q("F-77");
    s.descrizionealt1 = q("Alt uno");
    s.categoria = q("  VITI ");
    s.campolibero1 = q(" L1");
    s.provvigione = 2.5;
    s.peso = 0.125;
    s.listino[1] = 10.5;
    s.listino[50] = 99.99;
    s.figura = q("/tmp/bullone.bmp");
    const EsitoArticolo e = registraArticolo(s);
    ASSERT_TRUE(e.fatto()) << qPrintable(fake->lastMessage());
    EXPECT_TRUE(fake->messages().empty());

    const auto m = articoli();
    ASSERT_EQ(chiavi(), (std::vector<QString>{q("01ABC"), q("02ABC"), q("03ABC")}));
    const RecMagazzino& a = m.at(q("01ABC"));
    EXPECT_TRUE(uguali(a, m.at(q("02ABC"))));
    EXPECT_TRUE(uguali(a, m.at(q("03ABC"))));
    EXPECT_EQ(a.codice, q("ABC"));
    EXPECT_EQ(a.codicebarre, q("0080012"));  // leading zeros kept
    EXPECT_EQ(a.codicefornitore, q("F-77"));
    EXPECT_EQ(a.contropartita, q("00053"));
    EXPECT_EQ(a.categoria, q("VITI"));
    EXPECT_EQ(a.campolibero1, q("L1"));
    EXPECT_EQ(a.provvigione, 2.5);
    EXPECT_EQ(a.peso, 0.125);
    EXPECT_EQ(a.listino[1], 10.5);
    EXPECT_EQ(a.listino[50], 99.99);
    EXPECT_EQ(a.listino[0], 0);
    EXPECT_EQ(a.figura, q("/tmp/bullone.bmp"));
    for (double v : {a.esistenzainiziale, a.carico, a.valorecarico, a.scarico, a.valorescarico, a.esistenza,
                     a.impegnato, a.ordinato, a.disponibilita, a.resoclienti, a.valoreresoclienti, a.resofornitori,
                     a.valoreresofornitori, a.scortaminima, a.ultimoprezzoacquisto, a.vendutoquantita,
                     a.vendutovalore})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(a.dataultimoacquisto, QString());
    EXPECT_EQ(a.dataultimavendita, QString());
}

TEST_F(Articoli, TheCodeIsKeyedAndStoredWithoutBlanksAtEitherEnd)
{
    for (const char* typed : {"ABC ", " ABC", "  ABC  "}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(registraArticolo(scheda(q(typed))).fatto()) << qPrintable(fake->lastMessage());
        const auto m = articoli();
        ASSERT_EQ(chiavi(), (std::vector<QString>{q("01ABC"), q("02ABC"), q("03ABC")}));
        EXPECT_EQ(m.at(q("01ABC")).codice, q("ABC"));
        for (const QString& k : chiavi())
            togli(k);
    }
}

TEST_F(Articoli, ACodeWithALeadingBlankMeetsTheArticleAlreadyThere)
{
    ASSERT_TRUE(registraArticolo(scheda(q("ABC"))).fatto());
    fake->clear();
    const EsitoArticolo e = registraArticolo(scheda(q(" ABC")));
    EXPECT_EQ(e.esito, EsitoArticolo::Rifiutato);
    EXPECT_EQ(e.rifiuto.casella, CasellaArticolo::Codice);
    EXPECT_TRUE(titolato(q("Articolo già registrato"), q("Errore")));
    EXPECT_EQ(chiavi().size(), 3u);
}

TEST_F(Articoli, RefusalsInTheirOrderWriteNothing)
{
    RecMagazzino altro = articolo(q("OLD"));
    altro.codicebarre = q("8001");
    altro.codicefornitore = q("FOR1");
    scriviInTutti(altro);
    const auto prima = chiavi();

    struct Caso {
        const char* nome;
        std::function<void(SchedaArticolo&)> cambia;
        const char* testo;  // "" beep only
        CasellaArticolo casella;
    } casi[] = {
        {"asterisk", [](SchedaArticolo& s) { s.codice = q("*"); }, "Il codice * o ** non può essere registrato",
         CasellaArticolo::Codice},
        {"two asterisks", [](SchedaArticolo& s) { s.codice = q("**"); },
         "Il codice * o ** non può essere registrato", CasellaArticolo::Codice},
        {"asterisks among blanks", [](SchedaArticolo& s) { s.codice = q(" ** "); },
         "Il codice * o ** non può essere registrato", CasellaArticolo::Codice},
        {"code in warehouse 01", [](SchedaArticolo& s) { s.codice = q("OLD"); }, "Articolo già registrato",
         CasellaArticolo::Codice},
        {"empty code", [](SchedaArticolo& s) { s.codice.clear(); }, "", CasellaArticolo::Codice},
        {"another's barcode", [](SchedaArticolo& s) { s.codicebarre = q("8001"); }, "Codice a barre già registrato",
         CasellaArticolo::CodiceBarre},
        {"another's supplier code", [](SchedaArticolo& s) { s.codicefornitore = q("FOR1"); },
         "Codice fornitore già registrato", CasellaArticolo::CodiceFornitore},
        {"no counter-account", [](SchedaArticolo& s) { s.contropartita.clear(); },
         "Non è stata inserita la contropartita", CasellaArticolo::Contropartita},
        {"no VAT code", [](SchedaArticolo& s) { s.codiva.clear(); }, "Non è stato inserita il codice iva",
         CasellaArticolo::CodiceIva},
        {"a mastro", [](SchedaArticolo& s) { s.contropartita = q("Conto 00003"); }, "", CasellaArticolo::Contropartita},
        {"a conto", [](SchedaArticolo& s) { s.contropartita = q("Conto 00008"); }, "", CasellaArticolo::Contropartita},
        {"a customer", [](SchedaArticolo& s) { s.contropartita = q("Rossi"); }, "", CasellaArticolo::Contropartita},
        {"no such account", [](SchedaArticolo& s) { s.contropartita = q("Nessuno"); }, "",
         CasellaArticolo::Contropartita},
    };
    // Each case alone, then with every later case's fault too: the first wins.
    for (size_t i = 0; i < std::size(casi); ++i) {
        for (bool conSeguenti : {false, true}) {
            SCOPED_TRACE(casi[i].nome + std::string(conSeguenti ? " with the later faults" : ""));
            SchedaArticolo s = scheda(q("NEW"));
            if (conSeguenti)
                for (size_t j = std::size(casi); j-- > i + 1;)
                    casi[j].cambia(s);
            casi[i].cambia(s);
            fake->clear();
            const EsitoArticolo e = registraArticolo(s);
            EXPECT_EQ(e.esito, EsitoArticolo::Rifiutato);
            EXPECT_EQ(e.rifiuto.casella, casi[i].casella);
            EXPECT_GE(fake->beeps(), 1);
            if (*casi[i].testo) {
                EXPECT_EQ(fake->messages(), std::vector<QString>{q(casi[i].testo)});
                EXPECT_TRUE(titolato(q(casi[i].testo), q("Errore")));
            } else {
                EXPECT_TRUE(fake->messages().empty());
            }
            EXPECT_EQ(chiavi(), prima);
        }
    }
}

TEST_F(Articoli, EmptyBarcodesAndSupplierCodesNeverClash)
{
    ASSERT_TRUE(registraArticolo(scheda(q("A1"))).fatto());
    ASSERT_TRUE(registraArticolo(scheda(q("A2"))).fatto()) << qPrintable(fake->lastMessage());
    EXPECT_EQ(chiavi().size(), 6u);
}

TEST_F(Articoli, ACodeInAnotherWarehouseOnlyWritesNothingAnywhere)
{
    scrivi(q("02ABC"), articolo(q("ABC")));
    const EsitoArticolo e = registraArticolo(scheda(q("ABC")));
    EXPECT_EQ(e.esito, EsitoArticolo::Rifiutato);
    EXPECT_TRUE(titolato(q("Articolo già registrato"), q("Errore")));
    EXPECT_EQ(chiavi(), std::vector<QString>{q("02ABC")});
}

TEST_F(Articoli, WhatAnotherWorkstationTookAfterTheChecksIsRefusedInsideTheUnit)
{
    struct Caso {
        const char* nome;
        const char* chiave;
        RecMagazzino altro;
        const char* testo;
        CasellaArticolo casella;
    };
    RecMagazzino barre = articolo(q("ZZZ"));
    barre.codicebarre = q("123456");
    RecMagazzino fornitore = articolo(q("YYY"));
    fornitore.codicefornitore = q("SUP-9");
    const Caso casi[] = {
        {"same code", "01ABC", articolo(q("ABC")), "Articolo già registrato", CasellaArticolo::Codice},
        {"same barcode", "01ZZZ", barre, "Codice a barre già registrato", CasellaArticolo::CodiceBarre},
        {"same supplier code", "01YYY", fornitore, "Codice fornitore già registrato",
         CasellaArticolo::CodiceFornitore},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        SchedaArticolo s = scheda(q("ABC"));
        s.codicebarre = q("123456");
        s.codicefornitore = q("SUP-9");
        {
            const VmxHandle ma = openArchive(q("ma"));
            ASSERT_FALSE(controllaArticolo(s, ma).rifiutato);
            VmxClose(ma);
        }
        scrivi(q(c.chiave), c.altro);  // the other workstation, meanwhile
        fake->clear();
        const EsitoArticolo e = registraArticoloControllato(s);
        EXPECT_EQ(e.esito, EsitoArticolo::Rifiutato);
        EXPECT_EQ(e.rifiuto.casella, c.casella);
        EXPECT_EQ(fake->messages(), std::vector<QString>{q(c.testo)});
        EXPECT_EQ(chiavi(), std::vector<QString>{q(c.chiave)});
        togli(q(c.chiave));
    }
}

TEST_F(Articoli, AFailedReadOfTheAccountOrOfTheCounterWritesNothing)
{
    {
        // The account deleted after the checks.
        SchedaArticolo s = scheda(q("ABC"));
        ASSERT_EQ(VmxDelete(contesto().archivi.archivio[kArchivioPc], q("00053")), VmxOk);
        const EsitoArticolo e = registraArticoloControllato(s);
        EXPECT_EQ(e.esito, EsitoArticolo::Errore);
        EXPECT_TRUE(bookstest::shown(*fake, q("Spese")));
        EXPECT_TRUE(chiavi().empty());
        putAccount(q("00053"), q("s"), q("00003"), q("00008"), q("Spese"));
    }
    {
        fake->clear();
        ASSERT_EQ(VmxDelete(contesto().archivi.archivio[kArchivioPr], q("magaz")), VmxOk);
        const EsitoArticolo e = registraArticolo(scheda(q("ABC")));
        EXPECT_EQ(e.esito, EsitoArticolo::Errore);
        EXPECT_TRUE(bookstest::shown(*fake, q("magaz")));
        EXPECT_TRUE(chiavi().empty());
    }
}

TEST_F(Articoli, AFailureAtAnyWriteOfTheRegistrationLeavesNoWarehouseWithTheArticle)
{
    const int fallite = test::ogniScrittura(
        [&] {
            fake->clear();
            return registraArticolo(scheda(q("ABC")));
        },
        [&](const EsitoArticolo& e, bool scattato) {
            if (!scattato) {
                EXPECT_TRUE(e.fatto());
                EXPECT_EQ(chiavi().size(), 3u);
                return;
            }
            EXPECT_EQ(e.esito, EsitoArticolo::Errore);
            EXPECT_TRUE(chiavi().empty());
        });
    EXPECT_GE(fallite, 1);
}

// ---- The check shared by registration and change ---------------------------

TEST_F(Articoli, AnotherArticlesCodeIsOnlyTheExactTextOfAnotherCode)
{
    RecMagazzino a = articolo(q("A1"));
    a.codicebarre = q("0012");
    scriviInTutti(a);
    RecMagazzino b = articolo(q("B1"));
    b.codicebarre = q("0012 ");  // the same index value, not the same text
    scriviInTutti(b);
    const VmxHandle ma = openArchive(q("ma"));
    struct Caso {
        const char* valore;
        const char* proprio;
        int atteso;
    } casi[] = {
        {"0012", "A1", VmxOk},          // its own, in every warehouse
        {"0012", " A1 ", VmxOk},        // its own, code trimmed
        {"0012", "C1", VmxDuplicate},   // a new article
        {"0012 ", "A1", VmxDuplicate},  // B1's text exactly
        {"0012 ", "B1", VmxOk},
        {"12", "C1", VmxOk},            // leading zeros count
        {"", "C1", VmxOk},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(codiceAltrui(ma, 3, q(c.valore), q(c.proprio), 0), c.atteso)
            << c.valore << " / " << c.proprio;
    VmxClose(ma);
}

// ---- Change ------------------------------------------------------------------

class Variazione : public Articoli {
protected:
    void SetUp() override
    {
        Articoli::SetUp();
        magazzini(2);
        RecMagazzino a = articolo(q("ART"), q("Vecchia"));
        a.codicebarre = q("5550");
        a.esistenza = 10;
        a.carico = 10;
        a.scortaminima = 4;
        a.dataultimoacquisto = q("20050110");
        scrivi(q("01ART"), a);
        a.esistenza = 3;
        a.carico = 3;
        a.scortaminima = 1;
        a.dataultimoacquisto = q("20050220");
        a.dataultimavendita = q("20050221");
        scrivi(q("02ART"), a);
        RecMagazzino b = articolo(q("OTHER"));
        b.codicebarre = q("7770");
        b.codicefornitore = q("SUPX");
        scriviInTutti(b, 2);
    }
};

TEST_F(Variazione, TheLoadFillsTheBoxesFromWarehouse01)
{
    const CaricamentoArticolo c = caricaArticolo(q("ART"));
    ASSERT_TRUE(c.caricato());
    EXPECT_TRUE(c.contropartitaTrovata);
    EXPECT_EQ(c.scheda.codice, q("ART"));
    EXPECT_EQ(c.scheda.descrizione, q("Vecchia"));
    EXPECT_EQ(c.scheda.codicebarre, q("5550"));
    EXPECT_EQ(c.scheda.contropartita, q("Spese"));
    EXPECT_EQ(c.articolo.esistenza, 10);
    EXPECT_TRUE(fake->events.empty());

    const CaricamentoArticolo assente = caricaArticolo(q("NOPE"));
    EXPECT_EQ(assente.stato, VmxNotFound);
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(Variazione, EachWarehouseKeepsItsStockDatesAndMinimum)
{
    const auto prima = articoli();
    CaricamentoArticolo c = caricaArticolo(q("ART"));
    ASSERT_TRUE(c.caricato());
    c.scheda.descrizione = q("Nuova descrizione");
    c.scheda.listino[7] = 12.34;
    c.scheda.categoria = q(" CAT ");
    ASSERT_TRUE(variaArticolo(c.articolo.codice, c.scheda).fatto()) << qPrintable(fake->lastMessage());
    const auto dopo = articoli();
    for (const char* k : {"01ART", "02ART"}) {
        SCOPED_TRACE(k);
        const RecMagazzino& p = prima.at(q(k));
        const RecMagazzino& d = dopo.at(q(k));
        EXPECT_EQ(d.descrizione, q("Nuova descrizione"));
        EXPECT_EQ(d.listino[7], 12.34);
        EXPECT_EQ(d.categoria, q("CAT"));
        EXPECT_EQ(d.esistenza, p.esistenza);
        EXPECT_EQ(d.carico, p.carico);
        EXPECT_EQ(d.scortaminima, p.scortaminima);
        EXPECT_EQ(d.dataultimoacquisto, p.dataultimoacquisto);
        EXPECT_EQ(d.dataultimavendita, p.dataultimavendita);
    }
    EXPECT_EQ(dopo.at(q("01ART")).esistenza, 10);
    EXPECT_EQ(dopo.at(q("02ART")).esistenza, 3);
    EXPECT_TRUE(uguali(dopo.at(q("01OTHER")), prima.at(q("01OTHER"))));
}

TEST_F(Variazione, BarcodeAndSupplierCodeOfAnotherArticleAreRefused)
{
    struct Caso {
        const char* nome;
        std::function<void(SchedaArticolo&)> cambia;
        const char* testo;
    } casi[] = {
        {"own barcode kept", [](SchedaArticolo&) {}, nullptr},
        {"another's barcode", [](SchedaArticolo& s) { s.codicebarre = q("7770"); }, "Codice a barre già registrato"},
        {"another's supplier code", [](SchedaArticolo& s) { s.codicefornitore = q("SUPX"); },
         "Codice fornitore già registrato"},
        {"no counter-account", [](SchedaArticolo& s) { s.contropartita.clear(); },
         "Non è stata inserita la contropartita"},
        {"no VAT code", [](SchedaArticolo& s) { s.codiva.clear(); }, "Non è stato inserita il codice iva"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CaricamentoArticolo l = caricaArticolo(q("ART"));
        ASSERT_TRUE(l.caricato());
        c.cambia(l.scheda);
        l.scheda.descrizione = q("Cambiata");
        const auto prima = articoli();
        fake->clear();
        const EsitoArticolo e = variaArticolo(l.articolo.codice, l.scheda);
        if (!c.testo) {
            EXPECT_TRUE(e.fatto()) << qPrintable(fake->lastMessage());
            EXPECT_EQ(articoli().at(q("02ART")).descrizione, q("Cambiata"));
            continue;
        }
        EXPECT_EQ(e.esito, EsitoArticolo::Rifiutato);
        EXPECT_EQ(fake->messages(), std::vector<QString>{q(c.testo)});
        EXPECT_TRUE(titolato(q(c.testo), q("Errore")));
        const auto dopo = articoli();
        for (const auto& [k, r] : prima)
            EXPECT_TRUE(uguali(r, dopo.at(k))) << qPrintable(k);
    }
}

TEST_F(Variazione, ABarcodeTakenAfterTheChecksIsRefusedInsideTheUnit)
{
    const auto prima = articoli();
    CaricamentoArticolo c = caricaArticolo(q("ART"));
    c.scheda.codicebarre = q("4440");
    c.scheda.descrizione = q("Cambiata");
    {
        const VmxHandle ma = openArchive(q("ma"));
        EXPECT_EQ(codiceAltrui(ma, 3, q("4440"), q("ART"), 0), VmxOk);
        VmxClose(ma);
    }
    RecMagazzino altro = articolo(q("NEWER"));
    altro.codicebarre = q("4440");
    scrivi(q("02NEWER"), altro);  // another workstation, meanwhile
    const EsitoArticolo e = variaArticoloControllato(c.articolo.codice, c.scheda);
    EXPECT_EQ(e.esito, EsitoArticolo::Rifiutato);
    EXPECT_EQ(e.rifiuto.casella, CasellaArticolo::CodiceBarre);
    EXPECT_EQ(fake->messages(), std::vector<QString>{q("Codice a barre già registrato")});
    for (const auto& [k, r] : prima)
        EXPECT_TRUE(uguali(r, articoli().at(k))) << qPrintable(k);
}

TEST_F(Variazione, ADeletedCounterAccountIsAnnouncedAndMustBeFilledAgain)
{
    ASSERT_EQ(VmxDelete(contesto().archivi.archivio[kArchivioPc], q("00053")), VmxOk);
    const CaricamentoArticolo c = caricaArticolo(q("ART"));
    ASSERT_TRUE(c.caricato());
    EXPECT_FALSE(c.contropartitaTrovata);
    EXPECT_EQ(c.scheda.contropartita, QString());
    EXPECT_TRUE(titolato(q("La contropartita non risulta registrata nel piano dei conti"), q("Errore")));
    fake->clear();
    const EsitoArticolo e = variaArticolo(c.articolo.codice, c.scheda);
    EXPECT_EQ(e.rifiuto.casella, CasellaArticolo::Contropartita);
    EXPECT_EQ(fake->messages(), std::vector<QString>{q("Non è stata inserita la contropartita")});
}

TEST_F(Variazione, AWarehouseWithoutTheRecordStopsTheChangeAndNamesIt)
{
    togli(q("02ART"));
    const auto prima = articoli();
    CaricamentoArticolo c = caricaArticolo(q("ART"));
    c.scheda.descrizione = q("Cambiata");
    const EsitoArticolo e = variaArticolo(c.articolo.codice, c.scheda);
    EXPECT_EQ(e.esito, EsitoArticolo::Errore);
    EXPECT_TRUE(bookstest::shown(*fake, q("\"ART\" del magazzino 02")));
    EXPECT_EQ(articoli().at(q("01ART")).descrizione, prima.at(q("01ART")).descrizione);
}

TEST_F(Variazione, AFailureAtAnyWriteLeavesBothWarehousesUnchanged)
{
    const auto prima = articoli();
    const int fallite = test::ogniScrittura(
        [&] {
            fake->clear();
            CaricamentoArticolo c = caricaArticolo(q("ART"));
            c.scheda.descrizione = q("Cambiata");
            return variaArticolo(c.articolo.codice, c.scheda);
        },
        [&](const EsitoArticolo& e, bool scattato) {
            const auto dopo = articoli();
            if (!scattato) {
                EXPECT_TRUE(e.fatto());
                EXPECT_EQ(dopo.at(q("02ART")).descrizione, q("Cambiata"));
                return;
            }
            EXPECT_EQ(e.esito, EsitoArticolo::Errore);
            for (const auto& [k, r] : prima)
                EXPECT_TRUE(uguali(r, dopo.at(k))) << qPrintable(k);
        });
    EXPECT_GE(fallite, 2);
}

// ---- Deletion ----------------------------------------------------------------

TEST_F(Articoli, DeletionTestsTheQuantitiesSummedOverTheWarehouses)
{
    using Campo = double RecMagazzino::*;
    struct Valore {
        int magazzino;
        Campo campo;
        double valore;
    };
    struct Caso {
        const char* nome;
        std::vector<Valore> valori;
        bool eliminato;
    };
    const Caso casi[] = {
        {"never moved", {}, true},
        {"stock 5 in 01", {{1, &RecMagazzino::esistenza, 5}}, false},
        {"5 in 01, -5 in 02",
         {{1, &RecMagazzino::esistenzainiziale, 5},
          {1, &RecMagazzino::esistenza, 5},
          {2, &RecMagazzino::esistenzainiziale, -5},
          {2, &RecMagazzino::esistenza, -5}},
         true},
        {"load value only", {{1, &RecMagazzino::valorecarico, 12.5}}, true},
        {"ordered in 03", {{3, &RecMagazzino::ordinato, 1}}, false},
        {"committed in 02", {{2, &RecMagazzino::impegnato, 0.5}}, false},
        {"returns", {{1, &RecMagazzino::resoclienti, 2}, {1, &RecMagazzino::resofornitori, 1}}, false},
        {"load and unload", {{2, &RecMagazzino::carico, 3}, {2, &RecMagazzino::scarico, 3}}, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        for (int m = 1; m <= 3; ++m) {
            RecMagazzino r = articolo(q("DEL"));
            for (const Valore& v : c.valori)
                if (v.magazzino == m)
                    r.*v.campo = v.valore;
            scrivi(chiaveArticolo(m, r.codice), r);
        }
        scrivi(q("01KEEP"), articolo(q("KEEP")));
        fake->clear();
        const EsitoArticolo e = eliminaArticolo(q("DEL"));
        EXPECT_EQ(e.fatto(), c.eliminato);
        if (c.eliminato) {
            EXPECT_EQ(chiavi(), std::vector<QString>{q("01KEEP")});
            EXPECT_TRUE(fake->messages().empty());
        } else {
            EXPECT_EQ(chiavi().size(), 4u);
            EXPECT_TRUE(titolato(q("L'articolo non può essere annullato"), q("Attenzione")));
            for (int m = 1; m <= 3; ++m)
                togli(chiaveArticolo(m, q("DEL")));
        }
    }
}

TEST_F(Articoli, ADeletionIsLoggedOnceItHasLanded)
{
    scriviInTutti(articolo(q("LOG1")));
    ASSERT_TRUE(eliminaArticolo(q("LOG1")).fatto());
    EXPECT_TRUE(chiavi().empty());
    EXPECT_TRUE(log().contains(q("Cancellato articolo magazzino LOG1")));
}

TEST_F(Articoli, ACodeWarehouse01DoesNotHoldDeletesNothing)
{
    scrivi(q("02GHOST"), articolo(q("GHOST")));
    const EsitoArticolo e = eliminaArticolo(q("GHOST"));
    EXPECT_EQ(e.esito, EsitoArticolo::Rifiutato);
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(fake->messages().empty());
    EXPECT_EQ(chiavi(), std::vector<QString>{q("02GHOST")});
    EXPECT_FALSE(log().contains(q("Cancellato")));
    EXPECT_EQ(eliminaArticolo(QString()).esito, EsitoArticolo::Rifiutato);
}

TEST_F(Articoli, AFailedDeleteLeavesEveryRecordAndNoLogLine)
{
    scriviInTutti(articolo(q("DEL")));
    // The second delete fails.
    int scritture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::UnitWrite && ++scritture == 2 ? int(VmxIoError) : 0;
    });
    const EsitoArticolo e = eliminaArticolo(q("DEL"));
    testhooks::setHook(nullptr);
    EXPECT_EQ(e.esito, EsitoArticolo::Errore);
    EXPECT_EQ(chiavi().size(), 3u);
    EXPECT_FALSE(log().contains(q("Cancellato articolo")));
}

}  // namespace
