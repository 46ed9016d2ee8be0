#include "documents/document_print_fixture.h"
#include "documents/ristampa.h"
#include "documents/spedizione.h"

using namespace lumera;
using namespace documentstest;

namespace {

TEST_F(DocumentPrint, InvoiceEndToEnd)
{
    contesto().consegne.chiavedocumento = QStringLiteral("00000001");
    contesto().consegne.stampatipo = QStringLiteral("fv");
    contesto().consegne.stampaanteprima = 1;
    EXPECT_EQ(stampamodulo(), EsitoStampa::Annullato);  // the preview was closed
    ASSERT_EQ(uscita.anteprime, 1);
    const QStringList attese = {
        QStringLiteral("12   "),
        QStringLiteral("15/03/2004"),
        QStringLiteral("1/00012"),
        QStringLiteral("Rossi") + sp(25),
        QStringLiteral("Verdi") + sp(25),
        QStringLiteral("Acme S.r.l.") + sp(29),
        QStringLiteral("ART1") + sp(15) + QStringLiteral("3,00"),
        QStringLiteral("ART2") + sp(15) + QStringLiteral("3,50"),
        QString(),
        sp(8) + QStringLiteral("150,00"),
        sp(9) + QStringLiteral("22,00"),
        sp(8) + QStringLiteral("172,00"),
        QStringLiteral("22   "),
        QStringLiteral("Iva 22%") + sp(8),
        QStringLiteral("E    "),
        QStringLiteral("Esente") + sp(9),
    };
    EXPECT_EQ(righeMostrate(), attese);
    EXPECT_TRUE(fake->events.empty());
    EXPECT_FALSE(fake->busy);
    EXPECT_FALSE(uscita.mostrati[0].adattaLarghezza);
}

TEST_F(DocumentPrint, LayoutChoicePerKindAndCurrency)
{
    const char* tipi[] = {"of", "co", "bp", "bv", "bb", "br", "fp", "fv", "fa", "nc", "or", "bc", "rr"};
    // Fields 1-13 home, 14-25 foreign of the first twelve, in the kinds' order.
    RecSceltaModulo scelta;
    const RecordType& tipo = RecSceltaModulo::type();
    for (int i = 0; i < 25; ++i) {
        const QString nome = (i < 13 ? QStringLiteral("Casa ") + QString::fromLatin1(tipi[i])
                                     : QStringLiteral("Estero ") + QString::fromLatin1(tipi[i - 13]));
        *tipo.fields[std::size_t(i)].at<QString>(scelta) = nome;
        RecModulo m = layout({nome}, QString(), {}, 1);
        putLayout(nome, m);
    }
    putChoice(scelta);
    for (const char* k : tipi)
        for (int estera : {0, 1}) {
            uscita.mostrati.clear();
            stampamodulo(consegna(QString::fromLatin1(k), 1, estera), s);
            const bool casa = estera == 0 || QLatin1String(k) == QLatin1String("rr");
            const QString attesa = (casa ? QStringLiteral("Casa ") : QStringLiteral("Estero ")) + QString::fromLatin1(k);
            ASSERT_FALSE(righeMostrate().isEmpty()) << k;
            EXPECT_EQ(righeMostrate().first(), attesa) << k << " " << estera;
        }
    EXPECT_TRUE(fake->messages().empty());

    uscita.mostrati.clear();
    EXPECT_EQ(stampamodulo(consegna(QStringLiteral("zz")), s), EsitoStampa::Fallito);
    EXPECT_EQ(fake->messages(), std::vector<QString>{QStringLiteral("Il modulo di stampa non è registrato")});
    EXPECT_TRUE(uscita.mostrati.empty());
}

TEST_F(DocumentPrint, RefusalsComposeNothing)
{
    const QString noModulo = QStringLiteral("Il modulo di stampa non è registrato");
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString chiave;
        QString messaggio;
        QString titolo;
    };
    const Caso casi[] = {
        {"unknown key", [] {}, QStringLiteral("00000002"), QStringLiteral("Il documento da stampare non è stato trovato"),
         QStringLiteral("Lumera")},
        {"empty layout name", [this] { putChoice(RecSceltaModulo{}); }, QStringLiteral("00000001"), noModulo,
         QStringLiteral("Lumera")},
        {"unknown layout name",
         [this] {
             RecSceltaModulo sc;
             sc.modulofattura = QStringLiteral("Nessuno");
             putChoice(sc);
         },
         QStringLiteral("00000001"), noModulo, QStringLiteral("Lumera")},
        {"company without record 1",
         [] {
             const VmxHandle h = bookstest::openArchive(QStringLiteral("ssmod"));
             EXPECT_EQ(VmxDelete(h, QStringLiteral("1")), VmxOk);
             VmxClose(h);
         },
         QStringLiteral("00000001"), noModulo, QStringLiteral("Lumera")},
        {"party not in the chart",
         [this] {
             RecDocumenti d = fattura();
             d.cliente = QStringLiteral("00999");
             putDocument(d);
         },
         QStringLiteral("00000001"),
         QStringLiteral("Non è stato trovato nel piano dei conti il nominativo corrispondente"),
         QStringLiteral("Errore")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        fake->clear();
        ConsegnaStampa k = consegna();
        k.chiavedocumento = c.chiave;
        EXPECT_EQ(stampamodulo(k, s), EsitoStampa::Fallito);
        EXPECT_TRUE(nullaComposto());
        EXPECT_EQ(s.numeropagine(), 0);
        ASSERT_EQ(fake->events.size(), 2u);
        EXPECT_EQ(fake->events[0].kind, test::UiEvent::Beep);
        EXPECT_EQ(fake->events[1].text, c.messaggio);
        EXPECT_EQ(fake->events[1].title, c.titolo);
        EXPECT_EQ(fake->events[1].icon, Icon::Exclamation);
        // Back to the printable invoice.
        RecSceltaModulo scelta;
        scelta.modulofattura = QStringLiteral("Fattura");
        putChoice(scelta);
        putDocument(fattura());
    }
    fake->clear();
    EXPECT_EQ(stampamodulo(consegna(), s), EsitoStampa::Annullato);
    EXPECT_EQ(uscita.anteprime, 1);
}

TEST_F(DocumentPrint, ThePrintGoesOn)
{
    // No party, an agent not in the chart, a VAT code not in "civa", an
    // article not in "ma".
    RecDocumenti d = fattura();
    d.cliente.clear();
    d.agente1 = QStringLiteral("00998");
    d.riepilogocodiva[1] = QStringLiteral("Z");
    d.codicearticolo[1] = QStringLiteral("ART9");
    putDocument(d);
    putLayout(QStringLiteral("Fattura"),
              layout({t(11), t(24)}, t(45) + t(166), {t(107), t(117), t(124)}));
    EXPECT_EQ(stampamodulo(consegna(), s), EsitoStampa::Annullato);
    const QStringList r = righeMostrate();
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(r[0], sp(30));
    EXPECT_EQ(r[1], sp(30));
    EXPECT_EQ(r[2], QStringLiteral("ART9") + sp(15) + QStringLiteral("0,00"));  // printed, no weight
    EXPECT_EQ(r[3], QStringLiteral("ART2") + sp(15) + QStringLiteral("0,50"));
    EXPECT_EQ(r[5], QStringLiteral("Z    "));
    EXPECT_EQ(r[6], sp(15));
    EXPECT_EQ(r[7], sp(12) + QStringLiteral("50"));
    // Two status reports, one for the VAT code and one for the article.
    const std::vector<QString> m = fake->messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_TRUE(m[0].contains(QStringLiteral("codici iva")));
    EXPECT_TRUE(m[0].contains(QStringLiteral("1503")));
    EXPECT_TRUE(m[1].contains(QStringLiteral("magazzino")));
    EXPECT_TRUE(m[1].contains(QStringLiteral("1500")));
}

TEST_F(DocumentPrint, OutputPaths)
{
    struct Caso {
        int anteprima, impostastampante;
        EsitoStampa esitoStampante;
        EsitoStampa atteso;
        int anteprime;
        std::vector<bool> scelte;
    };
    const Caso casi[] = {
        {1, 0, EsitoStampa::Stampato, EsitoStampa::Annullato, 1, {}},
        {1, 1, EsitoStampa::Stampato, EsitoStampa::Annullato, 1, {}},
        {0, 1, EsitoStampa::Annullato, EsitoStampa::Annullato, 0, {true}},  // the dialog cancelled
        {0, 1, EsitoStampa::Stampato, EsitoStampa::Stampato, 0, {true}},
        {0, 0, EsitoStampa::Stampato, EsitoStampa::Stampato, 0, {false}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::Message() << c.anteprima << "/" << c.impostastampante);
        uscita = test::UscitaProva{};
        uscita.esitoStampa = c.esitoStampante;
        parametri().impostastampante = std::int16_t(c.impostastampante);
        EXPECT_EQ(stampamodulo(consegna(QStringLiteral("fv"), c.anteprima), s), c.atteso);
        EXPECT_EQ(uscita.anteprime, c.anteprime);
        EXPECT_EQ(uscita.scelte, c.scelte);
        // A report printed without preview right after goes to the printer.
        stampaTracciato(s, 1, 10);
        ASSERT_EQ(uscita.scelte.size(), c.scelte.size() + 1);
        EXPECT_FALSE(uscita.scelte.back());
        EXPECT_EQ(uscita.anteprime, c.anteprime);
    }
    EXPECT_TRUE(fake->messages().empty());
}

// Records whether the document was composed when a message came.
class UiConSuperficie : public test::FakeUi {
public:
    explicit UiConSuperficie(const SuperficieStampa& s) : s_(s) {}
    void message(const QString& text, const QString& title, Icon icon) override
    {
        pagineAlMessaggio.push_back(s_.numeropagine());
        FakeUi::message(text, title, icon);
    }
    std::vector<int> pagineAlMessaggio;

private:
    const SuperficieStampa& s_;
};

TEST_F(DocumentPrint, SixVatCodesWarnBeforeTheComposition)
{
    RecDocumenti d = fattura();
    const char* codici[] = {"4", "10", "20", "22", "E", "N"};
    for (std::size_t i = 0; i < 6; ++i) {
        d.riepilogocodiva[i] = QString::fromLatin1(codici[i]);
        d.riepilogoimponibile[i] = 10.0 * double(i + 1);
    }
    putDocument(d);
    putLayout(QStringLiteral("Fattura"), layout({}, QString(), {t(106), t(107), t(108), t(109), t(110), t(100)}, 2));
    s.iniziadocumento(true);  // an earlier document, discarded by the print
    s.finedocumento();
    s.scarta();
    UiConSuperficie ui(s);
    stampamodulo(consegna(), s);
    ASSERT_EQ(ui.messages(), std::vector<QString>{
                                 QStringLiteral("Il riepilogo iva stampato non comprende tutte le aliquote del documento")});
    EXPECT_EQ(ui.events[1].title, QStringLiteral("Lumera"));
    EXPECT_EQ(ui.events[1].icon, Icon::Exclamation);
    EXPECT_EQ(ui.pagineAlMessaggio, std::vector<int>{0});
    const QStringList r = righeMostrate();
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(r.mid(2, 5), (QStringList{QStringLiteral("4    "), QStringLiteral("10   "), QStringLiteral("20   "),
                                        QStringLiteral("22   "), QStringLiteral("E    ")}));
    EXPECT_EQ(r[7], sp(8) + QStringLiteral("232,00"));  // the sixth still in the total: 210 + 22
}

// ---- The home-currency copy of a foreign-currency document -----------------

RecDocumenti estera(double cambio, std::initializer_list<double> importi)
{
    RecDocumenti d;
    d.valutaestera = 1;
    d.cambio = cambio;
    std::size_t k = 1;
    for (double v : importi) {
        d.codicearticolo[k] = QStringLiteral("ART1");
        d.importo[k] = v;
        d.prezzo[k] = v;
        d.codiva[k] = QStringLiteral("22");
        ++k;
    }
    d.riepilogocodiva[0] = QStringLiteral("22");
    d.riepilogoaliquota[0] = 22;
    return d;
}

TEST(ForeignCopy, AmountsAtTheFullRate)
{
    struct Caso { double cambio, importo, atteso; };
    const Caso casi[] = {
        {1.2, 0.99, 1.19}, {1.2, 10.01, 12.01}, {1.5, 0.29, 0.44}, {1.2345679, 1000, 1234.57}, {1.2, -0.99, -1.19},
    };
    for (const Caso& c : casi) {
        const RecDocumenti d = convertidocumentoestero(estera(c.cambio, {c.importo}), {}, Edition::Euro);
        EXPECT_EQ(Money::fromDouble(d.importo[1]), Money::fromDouble(c.atteso)) << c.cambio << " " << c.importo;
        EXPECT_EQ(Money::fromDouble(d.prezzo[1]), Money::fromDouble(c.atteso));
    }
    const RecDocumenti l = convertidocumentoestero(estera(1936.27, {10}), {}, Edition::Lire);
    EXPECT_EQ(l.importo[1], 19362);
}

TEST(ForeignCopy, BreakdownChargesAndVat)
{
    RecDocumenti d = estera(2, {100, 50});
    d.codiva[2] = QStringLiteral("E");
    d.riepilogocodiva[3] = QStringLiteral("E");
    d.spesetrasporto = 10;
    d.scontocassa = 2;
    d.provvigioneagente1 = 3.333;
    ParametriCopia p;
    p.ponderato = true;
    Money netto;
    RecDocumenti c = convertidocumentoestero(d, p, Edition::Euro, &netto);
    EXPECT_EQ(netto, Money::fromUnits(294));
    EXPECT_EQ(Money::fromDouble(c.riepilogoimponibile[0]), Money::fromCents(20933));
    EXPECT_EQ(Money::fromDouble(c.riepilogoimponibile[3]), Money::fromCents(10466));
    EXPECT_EQ(Money::fromDouble(c.riepilogoimportoiva[0]), Money::fromCents(4605));
    EXPECT_EQ(c.riepilogoimportoiva[3], 0);
    EXPECT_EQ(calcolatotali(c, Edition::Euro).totalefattura, Money::fromCents(36004));
    EXPECT_EQ(c.spesetrasporto, 20);
    EXPECT_EQ(c.totalemerce, 300);
    EXPECT_EQ(Money::fromDouble(c.provvigioneagente1), Money::fromCents(667));

    p.ponderato = false;
    p.codivatrasporto = QStringLiteral("22");
    c = convertidocumentoestero(d, p, Edition::Euro);
    EXPECT_EQ(Money::fromDouble(c.riepilogoimponibile[0]), Money::fromUnits(216));
    EXPECT_EQ(Money::fromDouble(c.riepilogoimponibile[3]), Money::fromUnits(98));
    EXPECT_EQ(Money::fromDouble(c.riepilogoimportoiva[0]), Money::fromCents(4752));
    EXPECT_EQ(calcolatotali(c, Edition::Euro).totalefattura, Money::fromCents(36152));

    // Every code exempt: no VAT.
    RecDocumenti e = d;
    e.riepilogoaliquota[0] = 0;
    EXPECT_EQ(calcolatotali(convertidocumentoestero(e, p, Edition::Euro), Edition::Euro).totaleiva, Money());

    // Weighted charges on a goods total of 0 spread nothing.
    RecDocumenti z = estera(2, {0});
    z.spesetrasporto = 10;
    p.ponderato = true;
    c = convertidocumentoestero(z, p, Edition::Euro, &netto);
    EXPECT_EQ(netto, Money());
    for (double v : c.riepilogoimponibile)
        EXPECT_EQ(v, 0);

    // Stamp duty goes to the stamp-duty code.
    RecDocumenti b = d;
    b.spesebollo = 1;
    b.riepilogocodiva[4] = QStringLiteral("B");
    p.codivabollo = QStringLiteral("B");
    c = convertidocumentoestero(b, p, Edition::Euro);
    EXPECT_EQ(c.riepilogoimponibile[4], 2);
}

class ForeignPrint : public DocumentPrint {
protected:
    void SetUp() override
    {
        DocumentPrint::SetUp();
        putCondition(QStringLiteral("0001"), QStringLiteral("RD 3 rate"), QStringLiteral("rd"), 3, 1);
        RecDocumenti d = fattura();
        d.valutaestera = 1;
        d.cambio = 2;
        d.condizionepagamento = QStringLiteral("RD 3 rate");
        putDocument(d);
        putLayout(QStringLiteral("Fattura"), layout({QStringLiteral("casa")}, t(73), {t(100), t(181), t(182)}));
        putLayout(QStringLiteral("Estera"), layout({QStringLiteral("estera")}, t(73), {t(100), t(181), t(182)}));
        RecSceltaModulo scelta;
        scelta.modulofattura = QStringLiteral("Fattura");
        scelta.modulovalutafattura = QStringLiteral("Estera");
        scelta.modulocorrispettivo = QStringLiteral("Fattura");
        putChoice(scelta);
    }
    RecDocumenti stored()
    {
        RecDocumenti r;
        const VmxHandle h = bookstest::openArchive(QStringLiteral("xx"));
        QString iv, pk;
        EXPECT_EQ(VmxGet(h, 0, VmxFind, QStringLiteral("00000001"), iv, pk, r), VmxOk);
        VmxClose(h);
        return r;
    }
};

TEST_F(ForeignPrint, YesPrintsTheConvertedCopy)
{
    fake->answers = {Answer::Yes};
    const RecDocumenti prima = stored();
    stampamodulo(consegna(QStringLiteral("fv"), 1, 1), s);
    ASSERT_EQ(uscita.anteprime, 2);
    ASSERT_EQ(fake->events.size(), 1u);
    EXPECT_EQ(fake->events[0].kind, test::UiEvent::Question);
    EXPECT_EQ(fake->events[0].text, QStringLiteral("Stampa documento in Euro ?"));
    EXPECT_EQ(fake->events[0].title, QStringLiteral("Lumera"));
    EXPECT_EQ(fake->events[0].icon, Icon::Question);
    const QStringList uno = righeMostrate(0), due = righeMostrate(1);
    ASSERT_EQ(uno.size(), 7);
    ASSERT_EQ(due.size(), 7);
    EXPECT_EQ(uno[0], QStringLiteral("estera"));
    EXPECT_EQ(uno[1], sp(6) + QStringLiteral("100,00"));
    EXPECT_EQ(uno[4], sp(8) + QStringLiteral("172,00"));
    EXPECT_EQ(uno[5], sp(9) + QStringLiteral("57,34"));
    EXPECT_EQ(due[0], QStringLiteral("casa"));
    EXPECT_EQ(due[1], sp(6) + QStringLiteral("200,00"));
    EXPECT_EQ(due[2], sp(6) + QStringLiteral("100,00"));
    EXPECT_EQ(due[4], sp(8) + QStringLiteral("344,00"));  // 300 + 44 of VAT
    EXPECT_EQ(due[5], sp(8) + QStringLiteral("114,68"));
    EXPECT_EQ(due[6], sp(8) + QStringLiteral("114,66"));
    EXPECT_TRUE(RecDocumenti::type().equal(stored(), prima));
}

TEST_F(ForeignPrint, NoReceiptsRateZeroAndMissingLayout)
{
    // No: nothing more.
    fake->answers = {Answer::No};
    stampamodulo(consegna(QStringLiteral("fv"), 1, 1), s);
    EXPECT_EQ(uscita.anteprime, 1);

    // A receipt is never asked.
    fake->clear();
    stampamodulo(consegna(QStringLiteral("rr"), 1, 1), s);
    EXPECT_EQ(uscita.anteprime, 2);
    EXPECT_TRUE(fake->events.empty());

    // Rate 0: refused.
    RecDocumenti d = stored();
    d.cambio = 0;
    putDocument(d);
    fake->answers = {Answer::Yes};
    stampamodulo(consegna(QStringLiteral("fv"), 1, 1), s);
    EXPECT_EQ(uscita.anteprime, 3);
    EXPECT_EQ(fake->messages(),
              std::vector<QString>{QStringLiteral("Il documento non ha il cambio: la copia in Euro non viene stampata")});

    // No home layout for the kind.
    d.cambio = 2;
    putDocument(d);
    RecSceltaModulo scelta;
    scelta.modulovalutafattura = QStringLiteral("Estera");
    putChoice(scelta);
    fake->clear();
    fake->answers = {Answer::Yes};
    stampamodulo(consegna(QStringLiteral("fv"), 1, 1), s);
    EXPECT_EQ(uscita.anteprime, 4);
    EXPECT_EQ(fake->messages(), std::vector<QString>{QStringLiteral("Il modulo di stampa non è registrato")});
}

TEST_F(ForeignPrint, LireEdition)
{
    contesto().sessione.edizione = Edition::Lire;
    RecDocumenti d = stored();
    d.cambio = 1936.27;
    d.importo[1] = 10;
    d.importo[2] = 0;
    putDocument(d);
    fake->answers = {Answer::Yes};
    stampamodulo(consegna(QStringLiteral("fv"), 1, 1), s);
    EXPECT_EQ(fake->events[0].text, QStringLiteral("Stampa documento in Lire ?"));
    ASSERT_EQ(uscita.anteprime, 2);
    EXPECT_EQ(righeMostrate(1)[1], sp(4) + QStringLiteral("19362,00"));
}

// The converted copy's cash discount: exact in the Euro edition (3 % of
// 200,30 is 6,009), cut to the Lira in the Lire one (3 % of 19.362 is 580,86).
TEST_F(ForeignPrint, TheConvertedCopysCashDiscountInBothEditions)
{
    struct Caso {
        Edition e;
        double cambio, importo;
        const char *sconto, *netto;
    };
    const Caso casi[] = {
        {Edition::Euro, 2, 100.15, "6,01", "194,29"},
        {Edition::Lire, 1936.27, 10, "580,00", "18.782,00"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(int(c.e));
        contesto().sessione.edizione = c.e;
        putLayout(QStringLiteral("Fattura"), layout({QStringLiteral("casa")}, t(73), {t(103), t(105)}));
        RecDocumenti d = stored();
        d.cambio = c.cambio;
        d.scontocassa = 3;
        d.importo[1] = c.importo;
        d.importo[2] = 0;
        putDocument(d);
        const std::size_t prima = uscita.mostrati.size();
        fake->clear();
        fake->answers = {Answer::Yes};
        stampamodulo(consegna(QStringLiteral("fv"), 1, 1), s);
        ASSERT_EQ(uscita.mostrati.size(), prima + 2);
        const QStringList copia = righeMostrate(prima + 1);
        ASSERT_GE(copia.size(), 2);
        EXPECT_EQ(copia[copia.size() - 2].trimmed(), QString::fromUtf8(c.sconto));
        EXPECT_EQ(copia.last().trimmed(), QString::fromUtf8(c.netto));
    }
}

}  // namespace

namespace {

// The shipping block of a delivery note through the layout's shipping fields.
TEST_F(DocumentPrint, ShippingFieldsPrintTheHandOver)
{
    putLayout(QStringLiteral("Fattura"),
              layout({t(151), t(152), t(153), t(154), t(155), t(156), t(157), t(158), t(159), t(160), t(161)},
                     QString(), {}, 1));
    DatiSpedizione d;
    d.porto = 2;
    d.trasportoamezzo = 2;
    d.nomevettore = QStringLiteral("Trasporti Rossi");
    d.indirizzovettore = QStringLiteral("Via Roma 1");
    d.aspettoesteriore = QStringLiteral("Scatole di cartone ondulato");
    d.colli = 3;
    d.pesonetto = 12.5;
    d.pesolordo = 14;
    d.causaletrasporto = QStringLiteral("Vendita");
    d.datatrasporto = QStringLiteral("20/03/2004");
    d.oratrasporto = QStringLiteral("08.30");
    ConsegnaStampa c = consegna();
    c.spedizione = spedizioneStampa(d, 4);
    stampamodulo(c);
    const QStringList righe = righeMostrate();
    ASSERT_GE(righe.size(), 11);
    const QStringList attese = {
        QStringLiteral("Porto assegnato "),     QStringLiteral("Vettore     "), QStringLiteral("Scatole di cartone o"),
        QStringLiteral("3    "),                QStringLiteral("12.5   "),      QStringLiteral("14     "),
        QStringLiteral("Vendita") + sp(13),     QStringLiteral("20/03/2004"),   QStringLiteral("08.30"),
        QStringLiteral("Trasporti Rossi") + sp(15), QStringLiteral("Via Roma 1") + sp(20)};
    EXPECT_EQ(righe.mid(0, 11), attese);

    // A kind without shipping data, or no time typed: blanks.
    uscita = test::UscitaProva{};
    d.oratrasporto.clear();
    c.spedizione = spedizioneStampa(d, 4);
    stampamodulo(c);
    EXPECT_EQ(righeMostrate().value(8), sp(5));
    uscita = test::UscitaProva{};
    c.spedizione = spedizioneStampa(d, 8);
    stampamodulo(c);
    const QStringList vuote = righeMostrate().mid(0, 11);
    ASSERT_EQ(vuote.size(), 11);
    for (const QString& r : vuote)
        EXPECT_TRUE(r.trimmed().isEmpty()) << r.toStdString();
}

}  // namespace

namespace {

// A run of prints keeps the layout choice, the layouts and the company data
// it read; one print reads them afresh.
TEST_F(DocumentPrint, ARunReadsLayoutsAndCompanyOnce)
{
    GiroStampa giro;
    ASSERT_NE(giro.stampa(consegna(), s), EsitoStampa::Fallito);
    const QStringList prima = righeMostrate(0);
    ASSERT_EQ(prima.value(5), QStringLiteral("Acme S.r.l.") + sp(29));
    putLayout(QStringLiteral("Fattura"), layout({QStringLiteral("cambiato"), t(1)}, t(45), {}));
    RecAzienda azienda;
    azienda.ragionesociale = QStringLiteral("Altra S.p.A.");
    ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioAzienda], QStringLiteral("AB"), azienda, VmxRewrite), VmxOk);
    ASSERT_NE(giro.stampa(consegna(), s), EsitoStampa::Fallito);
    EXPECT_EQ(righeMostrate(1), prima);
    stampamodulo(consegna(), s);
    EXPECT_EQ(righeMostrate(2).value(0), QStringLiteral("cambiato"));
    EXPECT_EQ(righeMostrate(2).value(1), QStringLiteral("Altra S.p.A.") + sp(28));

    // The choice too: emptied meanwhile, the run still prints.
    putChoice(RecSceltaModulo{});
    ASSERT_NE(giro.stampa(consegna(), s), EsitoStampa::Fallito);
    EXPECT_EQ(righeMostrate(3), prima);
    EXPECT_TRUE(fake->messages().empty());

    // No layout for the kind: told once for the run, each print refused.
    GiroStampa senza;
    EXPECT_EQ(senza.stampa(consegna(), s), EsitoStampa::Fallito);
    EXPECT_EQ(senza.stampa(consegna(), s), EsitoStampa::Fallito);
    EXPECT_EQ(fake->messages(), std::vector<QString>{QStringLiteral("Il modulo di stampa non è registrato")});
    EXPECT_EQ(uscita.anteprime, 4);
}

// Reprints of a foreign accompanying invoice (12 of register 1, rate 2)
// and a home one (13): the foreign layout, then the question.
class ForeignReprint : public ForeignPrint {
protected:
    void SetUp() override
    {
        ForeignPrint::SetUp();
        RecSceltaModulo scelta;
        for (int i = 0; i < 25; ++i)
            *RecSceltaModulo::type().fields[std::size_t(i)].at<QString>(scelta) =
                i < 13 ? QStringLiteral("Fattura") : QStringLiteral("Estera");
        putChoice(scelta);
        RecDocumenti d = stored();
        d.tipofattura = 1;
        putDocument(d);
        d.numerofattura = QStringLiteral("100013");
        d.valutaestera = 0;
        put(QStringLiteral("xx"), QStringLiteral("00000002"), d);
        uscita.allAnteprima = [this] { domandePrimaDi.push_back(domande()); };
    }
    int domande() const
    {
        int n = 0;
        for (const auto& e : fake->events)
            n += e.kind == test::UiEvent::Question ? 1 : 0;
        return n;
    }
    std::vector<int> domandePrimaDi;  // per preview: the questions asked before it
};

TEST_F(ForeignReprint, OneDocumentPrintsTheForeignLayoutThenAsks)
{
    const RistampaTrovata t = cercaRistampa(8, QStringLiteral("1"), QStringLiteral("12"));
    ASSERT_TRUE(t.trovato());
    EXPECT_EQ(t.stampaestera, 1);
    EXPECT_EQ(t.tipo, QStringLiteral("fa"));
    fake->answers = {Answer::Yes};
    ristampaSingola(t, t.caselle, QString(), true);
    ASSERT_EQ(uscita.anteprime, 2);
    EXPECT_EQ(righeMostrate(0).value(0), QStringLiteral("estera"));
    EXPECT_EQ(righeMostrate(1).value(0), QStringLiteral("casa"));
    EXPECT_EQ(domandePrimaDi, (std::vector<int>{0, 1}));
    EXPECT_EQ(fake->events.at(0).text, QStringLiteral("Stampa documento in Euro ?"));

    // A home invoice: its own layout, no question.
    fake->clear();
    domandePrimaDi.clear();
    const RistampaTrovata casa = cercaRistampa(8, QStringLiteral("1"), QStringLiteral("13"));
    EXPECT_EQ(casa.stampaestera, 0);
    ristampaSingola(casa, casa.caselle, QString(), true);
    EXPECT_EQ(righeMostrate(2).value(0), QStringLiteral("casa"));
    EXPECT_EQ(domande(), 0);
}

TEST_F(ForeignReprint, TheRangeAsksBeforeItGoesOn)
{
    fake->answers = {Answer::Yes};
    std::vector<ConsegnaStampa> v = ristampaMultipla(12, QStringLiteral("1"), 12, 13, s);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].stampaestera, 1);
    EXPECT_EQ(v[1].stampaestera, 0);
    ASSERT_EQ(uscita.anteprime, 3);
    EXPECT_EQ(righeMostrate(0).value(0), QStringLiteral("estera"));
    EXPECT_EQ(righeMostrate(1).value(0), QStringLiteral("casa"));
    EXPECT_EQ(righeMostrate(1).value(1), sp(6) + QStringLiteral("200,00"));  // the converted copy
    EXPECT_EQ(righeMostrate(2).value(1), sp(6) + QStringLiteral("100,00"));  // invoice 13
    EXPECT_EQ(domandePrimaDi, (std::vector<int>{0, 1, 1}));

    // "No": the range goes on with the next document.
    fake->clear();
    domandePrimaDi.clear();
    fake->answers = {Answer::No};
    ristampaMultipla(12, QStringLiteral("1"), 12, 13, s);
    EXPECT_EQ(domandePrimaDi, (std::vector<int>{0, 1}));
    EXPECT_EQ(uscita.anteprime, 5);
}

}  // namespace
