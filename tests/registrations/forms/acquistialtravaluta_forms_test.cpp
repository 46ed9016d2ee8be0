#include "core/forms/registro.h"
#include "ledger/forms/campoconto.h"
#include "registrations/forms/finestravendita.h"
#include "registrations/forms/registration.h"
#include "support/libri_fixture.h"
#include "support/ogni_scrittura.h"

#include <QPushButton>

using namespace lumera;

namespace {

using libritest::q;

class AcquistiAltraValuta : public libritest::Acquisti {
protected:
    void SetUp() override
    {
        Acquisti::SetUp();
        contesto().sessione.fattorecambio = 1936.27;
    }
    static void scrivi(CampoImportoRiga* c, const char* testo)
    {
        c->setText(q(testo));
        c->prendiValore();
    }
    // Header of a purchase as the user leaves it: supplier, register 1, the
    // protocol proposed (12), document 123 of 10/03, registered 15/03.
    static void testata(FinestraVendita& w, const char* totale)
    {
        w.dataRegistrazione()->setTesto(q("15/03/2002"));
        w.numeroDocumento()->setText(q("123"));
        w.dataDocumento()->setTesto(q("10/03/2002"));
        w.parte()->setText(q("Alfa Srl"));
        ASSERT_TRUE(w.parte()->verifica());
        scrivi(w.totale(), totale);
        w.entraProtocollo();
        ASSERT_TRUE(w.lasciaProtocollo());
    }
    static void riga(FinestraVendita& w, int i, const char* conto, const char* imponibile, const char* codice)
    {
        w.contropartita(i)->setText(q(conto));
        ASSERT_TRUE(w.contropartita(i)->verifica());
        scrivi(w.imponibile(i), imponibile);
        w.codiceIva(i)->setText(q(codice));
        ASSERT_TRUE(w.lasciaCodice(i));
    }
    static void statoConvertito(const FinestraVendita& w, bool convertito)
    {
        EXPECT_EQ(w.registra()->isEnabled(), convertito);
        EXPECT_EQ(w.converti()->isEnabled(), !convertito);
    }
};

TEST_F(AcquistiAltraValuta, TheTwinsAreRegisteredWithTheirTexts)
{
    registraFinestreRegistrazioni();
    for (const char* f : {"MCFA3", "mcca3"})
        EXPECT_TRUE(finestraRegistrata(q(f))) << f;
    struct Caso {
        Edition edizione;
        const char *fattura, *nota, *converti;
        int decimali;
    };
    const Caso casi[] = {
        {Edition::Euro, "Registrazione fattura acquisto in Lire", "Registrazione nota credito fornitore in Lire",
         "&Converti in Euro", 0},
        {Edition::Lire, "Registrazione fattura acquisto in Euro", "Registrazione nota credito fornitore in Euro",
         "&Converti in Lire", 2},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.converti);
        contesto().sessione.edizione = c.edizione;
        FinestraVendita f(TipoVendita::FatturaAcquisto, true), n(TipoVendita::NotaCreditoFornitore, true);
        EXPECT_EQ(f.windowTitle(), q(c.fattura));
        EXPECT_EQ(n.windowTitle(), q(c.nota));
        EXPECT_EQ(f.descrizione()->text(), q("Fattura acquisto"));
        EXPECT_EQ(n.descrizione()->text(), q("Nota credito"));
        EXPECT_EQ(f.registro()->text(), q("1"));
        for (FinestraVendita* w : {&f, &n}) {
            ASSERT_NE(w->converti(), nullptr);
            EXPECT_EQ(w->converti()->text(), q(c.converti));
            EXPECT_FALSE(w->nuovoSottoconto()->isVisibleTo(w));
            EXPECT_EQ(w->nuovoCliente()->text(), q("&Nuovo fornitore"));
            statoConvertito(*w, false);
            EXPECT_EQ(w->totale()->formato().decimali, c.decimali);
            EXPECT_EQ(w->importoIva(8)->formato().decimali, c.decimali);
            EXPECT_EQ(w->totale()->text(), QString());
        }
        ASSERT_NE(n.numeroRiferimento(), nullptr);
        EXPECT_EQ(n.numeroRiferimento()->maxLength(), 6);
    }
    FinestraVendita euro(TipoVendita::FatturaAcquisto);
    EXPECT_EQ(euro.converti(), nullptr);
}

TEST_F(AcquistiAltraValuta, AnInvoiceOfAMillionLireConvertedAndRegistered)
{
    condizione(q("00102"), q("Rimessa diretta 30 gg. f.m."));
    FinestraVendita w(TipoVendita::FatturaAcquisto, true);
    testata(w, "1.220.000");
    riga(w, 0, "Costi A", "1.000.000", "22");
    EXPECT_EQ(w.importoIva(0)->text(), q("220.000"));
    w.premiRegistra();  // disabled before the conversion
    EXPECT_TRUE(keysOf(q("mc")).empty());

    w.premiConverti();
    EXPECT_EQ(w.imponibile(0)->text(), q("516,46"));
    EXPECT_EQ(w.importoIva(0)->text(), q("113,62"));
    EXPECT_EQ(w.totale()->text(), q("630,08"));
    EXPECT_EQ(w.imponibile(1)->text(), QString());
    EXPECT_EQ(w.totale()->formato().decimali, 2);
    statoConvertito(w, true);

    fake->clear();
    w.premiRegistra();
    ASSERT_TRUE(fake->messages().empty()) << fake->lastMessage().toStdString();
    EXPECT_EQ(linee().size(), 3u);
    const Linea attese[] = {{q("00000042"), q("00102"), 0, 630.08},
                            {q("00000043"), q("00070"), 516.46, 0},
                            {q("00000044"), q("00011"), 113.62, 0}};
    for (size_t i = 0; i < linee().size() && i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(linee()[i].conto, attese[i].conto);
        EXPECT_EQ(linee()[i].dare, attese[i].dare);
        EXPECT_EQ(linee()[i].avere, attese[i].avere);
    }
    for (const auto& [k, r] : all<RecMovContabili>(q("mc"))) {
        EXPECT_EQ(r.tiporegistrazione, q("fa"));
        EXPECT_EQ(r.protocollo, q("00012"));
    }
    EXPECT_EQ(linea(q("00000042")).partita, q("00102") + q("20020310") + q("000123"));
    const auto ia = all<RecIvaAcquisti>(q("ia"));
    ASSERT_EQ(ia.size(), 1u);
    EXPECT_EQ(ia[0].second.imponibile, 516.46);
    EXPECT_EQ(ia[0].second.importoiva, 113.62);
    EXPECT_EQ(ia[0].second.registroprotocollo, q("100012"));
    const auto tt = all<RecTt>(q("tt"));
    ASSERT_EQ(tt.size(), 1u);
    EXPECT_EQ(tt[0].second.colonna2, q("516,46"));
    EXPECT_EQ(tt[0].second.colonna4, q("113,62"));
    EXPECT_EQ(counter(q("prot1")).numero, 12);
    const auto sf = all<RecScadFornitori>(q("sf"));
    ASSERT_EQ(sf.size(), 1u);
    EXPECT_EQ(sf[0].second.importo, 630.08);
    EXPECT_EQ(sf[0].second.numerodocumento, q("000123"));

    // Back to whole Lire for the next one; date, description, register stay.
    statoConvertito(w, false);
    EXPECT_EQ(w.totale()->formato().decimali, 0);
    EXPECT_EQ(w.totale()->text(), QString());
    EXPECT_EQ(w.imponibile(0)->text(), QString());
    EXPECT_EQ(w.parte()->text(), QString());
    EXPECT_EQ(w.protocollo()->text(), QString());
    EXPECT_EQ(w.dataRegistrazione()->testo(), q("15/03/2002"));
    EXPECT_EQ(w.descrizione()->text(), q("Fattura acquisto"));
    EXPECT_EQ(w.registro()->text(), q("1"));
    scrivi(w.imponibile(0), "2.000");
    EXPECT_EQ(w.imponibile(0)->text(), q("2.000"));
}

TEST_F(AcquistiAltraValuta, RowVatOfTheCodes)
{
    struct Caso {
        Edition edizione;
        bool convertito;
        const char* imponibile;
        const char* codice;
        const char* iva;
        const char* messaggio;  // "" for none
    };
    const Caso casi[] = {
        {Edition::Euro, false, "503", "4", "21", ""},
        {Edition::Euro, false, "502", "4", "20", ""},
        {Edition::Euro, false, "845", "10", "85", ""},
        {Edition::Euro, false, "-503", "22", "-110", ""},
        {Edition::Euro, false, "100.000", "RC", "", "Inversione cont"},
        {Edition::Euro, false, "100.000", "IN", "22.000", "Iva indetraibile"},
        {Edition::Euro, true, "516,46", "22", "113,62", ""},
        {Edition::Lire, false, "12,34", "4", "0,50", ""},
        {Edition::Lire, false, "10,01", "22", "2,21", ""},
        {Edition::Lire, true, "845", "10", "85", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.imponibile) + " " + c.codice);
        contesto().sessione.edizione = c.edizione;
        FinestraVendita w(TipoVendita::FatturaAcquisto, true);
        if (c.convertito)
            w.premiConverti();
        fake->clear();
        scrivi(w.importoIva(0), "5");
        riga(w, 0, "Costi A", c.imponibile, c.codice);
        EXPECT_EQ(w.importoIva(0)->text(), q(c.iva));
        EXPECT_EQ(fake->lastMessage(), q(c.messaggio));
    }
}

// Each box converted on its own: two rows of 1.000 Lire against 2.000.
TEST_F(AcquistiAltraValuta, ARefusalKeepsTheWindowConverted)
{
    FinestraVendita w(TipoVendita::FatturaAcquisto, true);
    testata(w, "2.000");
    riga(w, 0, "Costi A", "1.000", "E");
    riga(w, 1, "Costi B", "1.000", "E");
    w.premiConverti();
    EXPECT_EQ(w.imponibile(0)->text(), q("0,52"));
    EXPECT_EQ(w.imponibile(1)->text(), q("0,52"));
    EXPECT_EQ(w.totale()->text(), q("1,03"));
    fake->clear();
    w.premiRegistra();
    EXPECT_EQ(fake->lastMessage(), q("Dare 1,04 – Avere 1,03: differenza 0,01"));
    EXPECT_EQ(fake->events.back().title, q("SBILANCIO"));
    EXPECT_TRUE(keysOf(q("mc")).empty());
    statoConvertito(w, true);
    EXPECT_EQ(w.totale()->text(), q("1,03"));
    EXPECT_EQ(w.parte()->text(), q("Alfa Srl"));

    // Pressed again it does nothing; the box corrected in Euro registers.
    w.premiConverti();
    EXPECT_EQ(w.totale()->text(), q("1,03"));
    scrivi(w.totale(), "1,04");
    fake->clear();
    w.premiRegistra();
    EXPECT_TRUE(fake->messages().empty()) << fake->lastMessage().toStdString();
    EXPECT_EQ(all<RecIvaAcquisti>(q("ia")).size(), 1u);
}

TEST_F(AcquistiAltraValuta, AnEmptyWindowConvertsAndWhatFollowsIsEuro)
{
    FinestraVendita w(TipoVendita::FatturaAcquisto, true);
    w.premiConverti();
    statoConvertito(w, true);
    EXPECT_EQ(w.totale()->text(), QString());
    testata(w, "12,21");
    riga(w, 0, "Costi A", "10,01", "22");
    EXPECT_EQ(w.importoIva(0)->text(), q("2,20"));
    w.premiRegistra();
    EXPECT_TRUE(fake->messages().empty()) << fake->lastMessage().toStdString();
    ASSERT_EQ(linee().size(), 3u);
    EXPECT_EQ(linee()[0].avere, 12.21);
}

TEST_F(AcquistiAltraValuta, TheLireEditionTypesEuroAndRegistersLire)
{
    contesto().sessione.edizione = Edition::Lire;
    FinestraVendita w(TipoVendita::FatturaAcquisto, true);
    testata(w, "10,00");
    riga(w, 0, "Costi A", "10,00", "E");
    w.premiConverti();
    EXPECT_EQ(w.totale()->text(), q("19.363"));
    EXPECT_EQ(w.imponibile(0)->text(), q("19.363"));
    EXPECT_EQ(w.totale()->formato().decimali, 0);
    statoConvertito(w, true);
    // A Lira off: the Lire rule refuses it and shows its plain text.
    scrivi(w.totale(), "19.364");
    fake->clear();
    w.premiRegistra();
    EXPECT_EQ(fake->lastMessage(), q("Dare 19.363 – Avere 19.364: differenza 1"));
    EXPECT_TRUE(keysOf(q("mc")).empty());
    scrivi(w.totale(), "19.363");
    fake->clear();
    w.premiRegistra();
    EXPECT_TRUE(fake->messages().empty()) << fake->lastMessage().toStdString();
    ASSERT_EQ(linee().size(), 2u);
    EXPECT_EQ(linee()[0].avere, 19363.0);
    // Two decimals again for the next entry in Euro.
    statoConvertito(w, false);
    EXPECT_EQ(w.totale()->formato().decimali, 2);
}

TEST_F(AcquistiAltraValuta, ACreditNoteJoinsASixDigitInvoice)
{
    condizione(q("00102"), q("Rimessa diretta 30 gg. f.m."));
    FinestraVendita w(TipoVendita::NotaCreditoFornitore, true);
    testata(w, "122.000");
    riga(w, 0, "Costi A", "100.000", "22");
    w.premiConverti();
    EXPECT_EQ(w.totale()->text(), q("63,01"));

    // The refusals in order: protocol, reference number, reference date.
    struct Passo {
        const char* protocollo;
        const char* numero;
        const char* data;
        const char* messaggio;
        QWidget* fuoco;
    };
    const Passo passi[] = {
        {"", "", "", "NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO", w.protocollo()},
        {"12", "", "", "NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (NUMERO FATTURA)", w.numeroRiferimento()},
        {"12", "123456", "", "NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (DATA FATTURA)", w.dataRiferimento()},
    };
    for (const Passo& p : passi) {
        SCOPED_TRACE(p.messaggio);
        w.protocollo()->setText(q(p.protocollo));
        w.numeroRiferimento()->setText(q(p.numero));
        w.dataRiferimento()->setTesto(q(p.data));
        fake->clear();
        w.premiRegistra();
        EXPECT_EQ(fake->lastMessage(), q(p.messaggio));
        EXPECT_TRUE(keysOf(q("mc")).empty());
        statoConvertito(w, true);
    }

    w.dataRiferimento()->setTesto(q("10/03/2002"));
    fake->clear();
    w.premiRegistra();
    ASSERT_TRUE(fake->messages().empty()) << fake->lastMessage().toStdString();
    ASSERT_EQ(linee().size(), 3u);
    EXPECT_EQ(linee()[0].dare, 63.01);
    EXPECT_EQ(linee()[1].avere, 51.65);
    EXPECT_EQ(linee()[2].avere, 11.36);
    EXPECT_EQ(linea(q("00000042")).partita, q("00102") + q("20020310") + q("123456"));
    EXPECT_EQ(linea(q("00000042")).tiporegistrazione, q("ca"));
    const auto ia = all<RecIvaAcquisti>(q("ia"));
    ASSERT_EQ(ia.size(), 1u);
    EXPECT_EQ(ia[0].second.imponibile, -51.65);
    EXPECT_TRUE(keysOf(q("sf")).empty());
    EXPECT_EQ(w.numeroRiferimento()->text(), QString());
    statoConvertito(w, false);

    // Without a register "&Registra" does nothing at all.
    testata(w, "122.000");
    riga(w, 0, "Costi A", "100.000", "22");
    w.premiConverti();
    w.registro()->clear();
    fake->clear();
    w.premiRegistra();
    EXPECT_TRUE(fake->events.empty());
    EXPECT_EQ(linee().size(), 3u);
}

TEST_F(AcquistiAltraValuta, AFailureAtEachWriteLeavesTheBooksAndTheWindowConverted)
{
    condizione(q("00102"), q("Rimessa diretta 30 gg. f.m."));
    FinestraVendita w(TipoVendita::FatturaAcquisto, true);
    testata(w, "1.342.000");
    riga(w, 0, "Costi A", "1.000.000", "22");
    riga(w, 1, "Costi B", "100.000", "IN");
    w.premiConverti();
    ASSERT_EQ(w.totale()->text(), q("693,09"));
    const TuttoAcquisti prima = tuttoAcquisti();
    const int fallite = test::ogniScrittura(
        [&] {
            fake->clear();
            w.premiRegistra();
            return 0;
        },
        [&](int, bool scattato) {
            if (!scattato) {
                EXPECT_NE(tuttoAcquisti(), prima);
                statoConvertito(w, false);
                return;
            }
            EXPECT_FALSE(fake->messages().empty());
            EXPECT_EQ(tuttoAcquisti(), prima);
            statoConvertito(w, true);
            EXPECT_EQ(w.totale()->text(), q("693,09"));
            EXPECT_EQ(w.importoIva(1)->text(), q("11,36"));
            EXPECT_EQ(w.protocollo()->text(), q("12"));
            EXPECT_EQ(w.parte()->text(), q("Alfa Srl"));
        });
    EXPECT_GE(fallite, 15);
}

}  // namespace
