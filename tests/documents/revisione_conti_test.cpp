// The revision of an invoice, a credit note and a receipt: what the stored
// document posted taken back in "&Registra"'s unit and posted again.

#include "documents/revisione.h"

#include "company/parameters.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "documents/emissione_fixture.h"
#include "documents/righe.h"
#include "documents/scritturedocumento.h"
#include "support/ogni_scrittura.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace lumera;

namespace {

using libritest::q;

void riga(Documento& d, int n, const char* codice, double quantita, double prezzo, const char* codiva,
                 const char* conto)
{
    const auto i = std::size_t(n);
    d.codici[i] = q(codice);
    d.descrizioni[i] = q("Riga");
    d.quantitarighe[i] = quantita;
    d.prezzi[i] = prezzo;
    d.importi[i] = quantita * prezzo;
    d.codiciiva[i] = q(codiva);
    d.contropartite[i] = q(conto);
}

// Line n set to `quantita`, its amount recomputed.
void quantita(RegistrazioneDocumento& g, int n, double quantita)
{
    Documento& d = g.documento;
    d.quantitarighe[std::size_t(n)] = quantita;
    d.importi[std::size_t(n)] = importoRiga(d, n, g.totali).toDouble();
}

// Customer "Bianchi Spa" (00100): agents "00200" at 5 % and "00201" at 2 %,
// both "Legate al cliente". Articles A (revenue 00040) and B (00041) of
// warehouse 01; the charge accounts, "00022"; transport on "22". "mc" at 41.
class RevisioneConti : public documentstest::LibriDocumenti {
protected:
    void SetUp() override
    {
        LibriDocumenti::SetUp();
        salvati = parametri();
        createArchives({"ma", "mm", "fa", "ag"});
        putCounter(q("mm"), 0);
        putCounter(q("xx"), 0);
        putCounter(q("agente"), 0);
        contesto().sessione.codicemagazzino = q("01");
        parametri().codivatrasporto = q("22");
        putCondition(q("0002"), q("Rimessa diretta 30 gg. f.m."), q("rd"), 1, 1, 30);
        putAccount(q("00100"), q("c"), q("00001"), q("00005"), q("Bianchi Spa"));
        RecPianoConti c = account(q("00100"));
        c.agente1 = q("00200");
        c.tipoprovvigione1 = 1;
        c.provvigione1 = 5;
        c.agente2 = q("00201");
        c.tipoprovvigione2 = 1;
        c.provvigione2 = 2;
        c.condizionepagamento = q("Rimessa diretta 30 gg. f.m.");
        put(q("pc"), q("00100"), c);
        for (auto [k, d] : {std::pair{"00040", "Ricavi merci"}, {"00041", "Ricavi libri"},
                            {"00016", "Rivalsa spese trasporto"}, {"00022", "Crediti clienti ric. bancarie"}})
            putAccount(q(k), q("s"), q("00003"), q("00008"), q(d));
        for (auto [codice, conto] : {std::pair{"A", "00040"}, {"B", "00041"}}) {
            RecMagazzino a;
            a.codice = q(codice);
            a.codiva = q("22");
            a.contropartita = q(conto);
            a.esistenzainiziale = a.esistenza = a.disponibilita = 100;
            put(q("ma"), chiaveArticolo(q("01"), q(codice)), a);
        }
    }
    void TearDown() override
    {
        testhooks::setHook({});
        parametri() = salvati;
        LibriDocumenti::TearDown();
    }

    RegistrazioneDocumento documento(int tipo, const char* registro, const char* numero, const char* data)
    {
        RegistrazioneDocumento r;
        Documento& d = r.documento;
        d.tipo = tipo;
        entraNumero(d, q(registro));
        d.registro = q(registro);
        caricaSlot(d, civa);
        d.numero = q(numero);
        d.data = q(data);
        r.totali = regoleTotali(parametri(), Edition::Euro);
        return r;
    }
    // Invoice "fv" 12 of register 1, 15/03/2002, to Bianchi Spa: A 2 x 250,00
    // on "22", B 1 x 100,00 on "10", transport 20,00; total 744,40.
    RegistrazioneDocumento fattura(const char* pagamento = "Ricevuta bancaria 30/60 gg. f.m.")
    {
        RegistrazioneDocumento r = documento(8, "1", "12", "15/03/2002");
        Documento& d = r.documento;
        d.nomeparte = q("Bianchi Spa");
        scegliParte(d, account(q("00100")));
        riga(d, 1, "A", 2, 250, "22", "00040");
        riga(d, 2, "B", 1, 100, "10", "00041");
        d.trasporto = Money::fromUnits(20);
        d.condizionepagamento = q(pagamento);
        return r;
    }
    // Credit note 3 of register 1, 20/03/2002, for invoice 12 of 15/03: A 1 x 250,00 on "22".
    RegistrazioneDocumento nota()
    {
        RegistrazioneDocumento r = documento(kTipoNotaCredito, "1", "3", "20/03/2002");
        Documento& d = r.documento;
        d.nomeparte = q("Bianchi Spa");
        scegliParte(d, account(q("00100")));
        riga(d, 1, "A", 1, 250, "22", "00040");
        d.riferimentonumero = q("12");
        d.riferimentodata = q("15/03/2002");
        return r;
    }
    // Receipt 42 of register 2, 20/03/2002: A 1 x 12,20 on "22".
    RegistrazioneDocumento ricevuta()
    {
        RegistrazioneDocumento r = documento(kTipoCorrispettivo, "2", "42", "20/03/2002");
        riga(r.documento, 1, "A", 1, 12.20, "22", "");
        return r;
    }
    void registra(const RegistrazioneDocumento& r)
    {
        const EsitoDocumento e = registraDocumento(r);
        ASSERT_TRUE(e.registrato()) << e.rifiuto.testo.toStdString();
        fake->clear();
    }
    RevisioneDocumento apri(int tipo, const char* numero, const char* registro = "1")
    {
        RevisioneDocumento r;
        caricaSlot(r.registrazione.documento, civa);
        r.registrazione.totali = regoleTotali(parametri(), Edition::Euro);
        EXPECT_EQ(apriRevisione(tipo, q(registro), q(numero), r), EsitoApertura::Aperto);
        return r;
    }

    // ---- What the tests look at ----
    RecDocumenti registrato()
    {
        const auto xx = all<RecDocumenti>(q("xx"));
        EXPECT_EQ(xx.size(), 1u);
        return xx.empty() ? RecDocumenti{} : xx.front().second;
    }
    // "account D|C amount[ description]" of every journal line, in key order.
    std::vector<std::string> giornale(bool chiavi = false)
    {
        std::vector<std::string> out;
        for (const auto& [k, l] : all<RecMovContabili>(q("mc"))) {
            QString t = (chiavi ? k + u' ' + l.numeroregistrazione + u' ' : QString()) + l.sottoconto +
                        (l.dare != 0 ? QStringLiteral(" D ") : QStringLiteral(" C ")) +
                        QString::number(l.dare != 0 ? l.dare : l.avere, 'f', 2);
            if (l.descrizione.startsWith(QLatin1String("Ric.")))
                t += u' ' + l.descrizione.trimmed();
            out.push_back(t.toStdString());
        }
        return out;
    }
    std::vector<std::string> iva(bool chiavi = false)
    {
        std::vector<std::string> out;
        for (const auto& [k, r] : all<RecIvaVendite>(q("iv")))
            out.push_back(((chiavi ? k + u' ' : QString()) + r.registronumero + u' ' + r.codiva.trimmed() + u' ' +
                           QString::number(r.imponibile, 'f', 2) + u' ' + QString::number(r.importoiva, 'f', 2))
                              .toStdString());
        return out;
    }
    std::vector<std::string> corrispettivi(bool chiavi = false)
    {
        std::vector<std::string> out;
        for (const auto& [k, r] : all<RecIvaCorrispettivi>(q("ic")))
            out.push_back(((chiavi ? k + u' ' : QString()) + r.registronumero + u' ' + r.codiva.trimmed() + u' ' +
                           QString::number(r.imponibile, 'f', 2) + u' ' + QString::number(r.importoiva, 'f', 2))
                              .toStdString());
        return out;
    }
    std::vector<std::string> scadenze(bool chiavi = false)
    {
        std::vector<std::string> out;
        for (const auto& [k, s] : all<RecScadClientiRb>(q("st")))
            out.push_back(((chiavi ? k + u' ' : QStringLiteral("st ")) + s.numerodocumento + u' ' + s.datadocumento +
                           u' ' + QString::number(s.importo, 'f', 2) + u' ' + s.datascadenza)
                              .toStdString());
        for (const auto& [k, s] : all<RecScadClientiRd>(q("sd")))
            out.push_back(((chiavi ? k + u' ' : QStringLiteral("sd ")) + s.numerodocumento + u' ' + s.datadocumento +
                           u' ' + QString::number(s.importo, 'f', 2) + u' ' + s.datascadenza + u' ' + s.dataincasso)
                              .toStdString());
        return out;
    }
    std::vector<std::string> fatt()
    {
        std::vector<std::string> out;
        for (const auto& [k, f] : all<RecFatt>(q("fa")))
            out.push_back((k + u' ' + f.datadocumento + u' ' + QString::number(f.totalemerce, 'f', 2)).toStdString());
        return out;
    }
    std::vector<std::string> provvigioni(bool chiavi = false)
    {
        std::vector<std::string> out;
        for (const auto& [k, a] : all<RecAgente>(q("ag")))
            out.push_back(((chiavi ? k + u' ' : QString()) + a.agente + u' ' + a.numerodocumento + u' ' +
                           QString::number(a.provvigione, 'f', 2) + u' ' + a.tipopagamento + u' ' + a.datascadenza +
                           u' ' + a.pagata)
                              .toStdString());
        return out;
    }
    std::map<std::string, std::pair<double, double>> saldi()
    {
        std::map<std::string, std::pair<double, double>> out;
        for (const char* k : {"00100", "00040", "00041", "00016", "00012", "00022", "00001", "00003", "00005", "00008"}) {
            const RecPianoConti c = account(q(k));
            out[k] = {c.progdare, c.progavere};
        }
        return out;
    }
    // The journal emptied as another workstation would.
    void togliGiornale()
    {
        const VmxHandle mc = bookstest::openArchive(q("mc"));
        for (const auto& [k, l] : all<RecMovContabili>(q("mc")))
            ASSERT_EQ(VmxDelete(mc, k), VmxOk);
        VmxClose(mc);
    }
    double fatturato() { return account(q("00100")).fatturato; }
    RecMagazzino articolo(const char* codice) { return record<RecMagazzino>(q("ma"), chiaveArticolo(q("01"), q(codice))); }

    // Everything a revision touches, with or without the keys.
    struct Quadro {
        std::vector<std::string> giornale, iva, ic, scadenze, fatt, provvigioni;
        std::map<std::string, std::pair<double, double>> saldi;
        double fatturato = 0;
        bool operator==(const Quadro&) const = default;
    };
    Quadro quadro(bool chiavi)
    {
        return {giornale(chiavi), iva(chiavi), corrispettivi(chiavi), scadenze(chiavi), fatt(), provvigioni(chiavi),
                saldi(), fatturato()};
    }
    std::vector<std::string> messaggi()
    {
        std::vector<std::string> out;
        for (const QString& m : fake->messages())
            out.push_back(m.toStdString());
        return out;
    }

    RecParametri salvati;
};

// A table of cases, each on books of its own.
template <class C>
class Tabella : public RevisioneConti, public testing::WithParamInterface<C> {};

const std::vector<std::string> kGiornaleFattura = {
    "00100 D 744.40", "00040 C 500.00", "00041 C 100.00", "00016 C 20.00", "00012 C 124.40",
    "00100 C 372.20 Ric. bancaria 30/04/2002", "00100 C 372.20 Ric. bancaria 31/05/2002",
    "00022 D 744.40 Ric. bancaria"};

TEST_F(RevisioneConti, TheInvoiceAsIssued)
{
    registra(fattura());
    EXPECT_EQ(giornale(), kGiornaleFattura);
    EXPECT_EQ(lineeDi(q("42")).size(), 8u);
    EXPECT_EQ(iva(), (std::vector<std::string>{"100012 22 520.00 114.40", "100012 10 100.00 10.00"}));
    EXPECT_EQ(scadenze(), (std::vector<std::string>{"st 100012 20020315 372.20 20020430",
                                                    "st 100012 20020315 372.20 20020531"}));
    EXPECT_EQ(fatt(), (std::vector<std::string>{"100012 20020315 600.00"}));
    EXPECT_EQ(fatturato(), 600);
    EXPECT_EQ(provvigioni(), (std::vector<std::string>{"00200 100012 30.00 rb 20020531 ", "00201 100012 12.00 rb 20020531 "}));
    EXPECT_EQ(registrato().numeroregistrazione, q("42"));
}

TEST_F(RevisioneConti, RegisteredUnchangedPostsTheSameUnderANewNumber)
{
    registra(fattura());
    const Quadro prima = quadro(false);
    RevisioneDocumento r = apri(8, "12");
    EXPECT_EQ(r.giornale.linee.size(), 8u);
    const EsitoDocumento e = registraRevisione(r, r.registrazione);
    ASSERT_TRUE(e.registrato()) << e.rifiuto.testo.toStdString();
    EXPECT_TRUE(lineeDi(q("42")).empty());
    const auto nuove = lineeDi(q("50"));
    ASSERT_EQ(nuove.size(), 8u);
    EXPECT_EQ(all<RecMovContabili>(q("mc")).front().first, q("00000050"));
    EXPECT_EQ(quadro(false), prima);
    EXPECT_EQ(registrato().numeroregistrazione, q("50"));
    EXPECT_EQ(registrato().provvigioneagente1, 30);
    EXPECT_EQ(registrato().provvigioneagente2, 12);
    EXPECT_FALSE(e.tenuti.scadenze || e.tenuti.provvigioni);
    EXPECT_TRUE(fake->messages().empty());
}

// What a changed revision posts, against the invoice as issued.
struct CasoCambiato {
        const char* nome;
        std::function<void(RegistrazioneDocumento&)> cambia;
        std::vector<std::string> giornale, iva, scadenze, fatt, provvigioni;
        double fatturato;
};
const std::vector<CasoCambiato> kCambiate = {
        {"B twice",
         [](RegistrazioneDocumento& g) { quantita(g, 2, 2); },
         {"00100 D 854.40", "00040 C 500.00", "00041 C 200.00", "00016 C 20.00", "00012 C 134.40",
          "00100 C 427.20 Ric. bancaria 30/04/2002", "00100 C 427.20 Ric. bancaria 31/05/2002",
          "00022 D 854.40 Ric. bancaria"},
         {"100012 22 520.00 114.40", "100012 10 200.00 20.00"},
         {"st 100012 20020315 427.20 20020430", "st 100012 20020315 427.20 20020531"},
         {"100012 20020315 700.00"},
         {"00200 100012 35.00 rb 20020531 ", "00201 100012 14.00 rb 20020531 "},
         700},
        {"dated 16/03",
         [](RegistrazioneDocumento& g) { g.documento.data = q("16/03/2002"); },
         kGiornaleFattura,
         {"100012 22 520.00 114.40", "100012 10 100.00 10.00"},
         {"st 100012 20020316 372.20 20020430", "st 100012 20020316 372.20 20020531"},
         {"100012 20020316 600.00"},
         {"00200 100012 30.00 rb 20020531 ", "00201 100012 12.00 rb 20020531 "},
         600},
};
using RevisioniCambiate = Tabella<CasoCambiato>;

TEST_P(RevisioniCambiate, PostTheDifference)
{
    const CasoCambiato& c = GetParam();
    {
        registra(fattura());
        // Another year's invoice 12 of the customer: its item stays.
        RecScadClientiRd vecchia;
        vecchia.numerodocumento = q("100012");
        vecchia.datadocumento = q("20010310");
        vecchia.cliente = q("00100");
        vecchia.importo = 99;
        vecchia.datascadenza = q("20010430");
        put(q("sd"), q("00000077"), vecchia);
        const auto saldiPrima = saldi();
        RevisioneDocumento r = apri(8, "12");
        RegistrazioneDocumento g = r.registrazione;
        c.cambia(g);
        const EsitoDocumento e = registraRevisione(r, g);
        ASSERT_TRUE(e.registrato()) << e.rifiuto.testo.toStdString();
        EXPECT_EQ(giornale(), c.giornale);
        EXPECT_EQ(lineeDi(q("50")).size(), c.giornale.size());
        EXPECT_EQ(iva(), c.iva);
        std::vector<std::string> attese = c.scadenze;
        attese.push_back("sd 100012 20010310 99.00 20010430 ");
        EXPECT_EQ(scadenze(), attese);
        EXPECT_EQ(fatt(), c.fatt);
        EXPECT_EQ(provvigioni(), c.provvigioni);
        EXPECT_EQ(fatturato(), c.fatturato);
        // The balances move by the difference only.
        const auto dopo = saldi();
        const double diff = c.fatturato - 600;
        const double conIva = diff == 0 ? 0 : 110;
        EXPECT_DOUBLE_EQ(dopo.at("00100").first - saldiPrima.at("00100").first, conIva);
        EXPECT_DOUBLE_EQ(dopo.at("00100").second - saldiPrima.at("00100").second, conIva);
        EXPECT_DOUBLE_EQ(dopo.at("00041").second - saldiPrima.at("00041").second, diff);
        EXPECT_DOUBLE_EQ(dopo.at("00012").second - saldiPrima.at("00012").second, diff / 10);
        EXPECT_DOUBLE_EQ(dopo.at("00022").first - saldiPrima.at("00022").first, conIva);
        EXPECT_DOUBLE_EQ(dopo.at("00040").second, saldiPrima.at("00040").second);
        EXPECT_EQ(registrato().numeroregistrazione, q("50"));
    }
}
INSTANTIATE_TEST_SUITE_P(Casi, RevisioniCambiate, testing::ValuesIn(kCambiate));

// A collected due date or a paid commission: kept, told, never written twice.
struct CasoTenuto {
        const char* nome;
        const char* pagamento;
        bool incassata, pagata;
        const char* avviso;
};
const std::vector<CasoTenuto> kTenuti = {
        {"collected", "Rimessa diretta 30 gg. f.m.", true, false,
         "Una rata della fattura risulta già saldata: le scadenze della fattura non sono state modificate"},
        {"paid", "Ricevuta bancaria 30/60 gg. f.m.", false, true,
         "Una provvigione del documento risulta già pagata: le provvigioni non sono state modificate"},
};
using ScadenzeEProvvigioniTenute = Tabella<CasoTenuto>;

TEST_P(ScadenzeEProvvigioniTenute, StayAndAreTold)
{
    const CasoTenuto& c = GetParam();
    {
        registra(fattura(c.pagamento));
        if (c.incassata) {
            auto sd = all<RecScadClientiRd>(q("sd"));
            ASSERT_EQ(sd.size(), 1u);
            sd[0].second.dataincasso = q("20020420");
            put(q("sd"), sd[0].first, sd[0].second);
        }
        // A commission of "00200" for another invoice is never touched.
        RecAgente altra;
        altra.agente = q("00200");
        altra.cliente = q("00100");
        altra.numerodocumento = q("100013");
        altra.provvigione = 7;
        put(q("ag"), q("00000099"), altra);
        if (c.pagata) {
            auto ag = all<RecAgente>(q("ag"));
            ag[0].second.pagata = q("p");
            put(q("ag"), ag[0].first, ag[0].second);
        }
        const auto scadenzePrima = scadenze(true);
        const auto provvigioniPrima = provvigioni(true);
        RevisioneDocumento r = apri(8, "12");
        RegistrazioneDocumento g = r.registrazione;
        g.documento.descrizioni[1] = q("Riga cambiata");
        const EsitoDocumento e = registraRevisione(r, g);
        ASSERT_TRUE(e.registrato()) << e.rifiuto.testo.toStdString();
        EXPECT_EQ(e.tenuti.scadenze, c.incassata);
        EXPECT_EQ(e.tenuti.provvigioni, c.pagata);
        if (c.incassata) {
            EXPECT_EQ(scadenze(true), scadenzePrima);
        }
        if (c.pagata) {
            EXPECT_EQ(provvigioni(true), provvigioniPrima);
        } else {
            EXPECT_EQ(provvigioni().size(), 3u);
            EXPECT_EQ(provvigioni(true).back(), provvigioniPrima.back());  // "00000099", untouched
        }
        EXPECT_EQ(registrato().provvigioneagente1, 30);
        EXPECT_EQ(registrato().provvigioneagente2, 12);
        EXPECT_EQ(registrato().descrizione[1], q("Riga cambiata"));
        EXPECT_TRUE(lineeDi(q("42")).empty());
        EXPECT_FALSE(lineeDi(registrato().numeroregistrazione).empty());
        EXPECT_EQ(fatt(), (std::vector<std::string>{"100012 20020315 600.00"}));
        EXPECT_EQ(fatturato(), 600);
        EXPECT_EQ(iva().size(), 2u);
        avvisaTenuti(e.tenuti);
        EXPECT_EQ(fake->lastMessage().toStdString(), c.avviso);
    }
}
INSTANTIATE_TEST_SUITE_P(Casi, ScadenzeEProvvigioniTenute, testing::ValuesIn(kTenuti));

struct CasoRifiutato {
        const char* nome;
        bool pagata;
        std::function<void(RegistrazioneDocumento&)> cambia;
};
const std::vector<CasoRifiutato> kRifiutati = {
        {"total", false, [](RegistrazioneDocumento& g) { quantita(g, 2, 2); }},
        {"date", false, [](RegistrazioneDocumento& g) { g.documento.data = q("16/03/2002"); }},
        {"payment", false, [](RegistrazioneDocumento& g) { g.documento.condizionepagamento = q("Ricevuta bancaria 30/60 gg. f.m."); }},
        {"paid, total", true, [](RegistrazioneDocumento& g) { quantita(g, 2, 2); }},
};
using CambiSuUnIncasso = Tabella<CasoRifiutato>;

TEST_P(CambiSuUnIncasso, AreRefusedWithNothingWritten)
{
    const CasoRifiutato& c = GetParam();
    {
        registra(fattura("Rimessa diretta 30 gg. f.m."));
        if (c.pagata) {
            auto ag = all<RecAgente>(q("ag"));
            ag[0].second.pagata = q("p");
            put(q("ag"), ag[0].first, ag[0].second);
        } else {
            auto sd = all<RecScadClientiRd>(q("sd"));
            sd[0].second.dataincasso = q("20020420");
            put(q("sd"), sd[0].first, sd[0].second);
        }
        const Quadro prima = quadro(true);
        const RecDocumenti rec = registrato();
        RevisioneDocumento r = apri(8, "12");
        RegistrazioneDocumento g = r.registrazione;
        c.cambia(g);
        const EsitoDocumento e = registraRevisione(r, g);
        EXPECT_FALSE(e.registrato());
        EXPECT_EQ(e.rifiuto.titolo, q("Attenzione"));
        EXPECT_EQ(e.rifiuto.testo, c.pagata ? q("Una provvigione del documento risulta già pagata: annullare prima il pagamento")
                                            : q("Una rata del documento risulta già incassata: annullare prima l'incasso"));
        EXPECT_EQ(quadro(true), prima);
        EXPECT_TRUE(RecDocumenti::type().equal(registrato(), rec));
    }
}
INSTANTIATE_TEST_SUITE_P(Casi, CambiSuUnIncasso, testing::ValuesIn(kRifiutati));

TEST_F(RevisioneConti, ARegistrationGoneSinceTheOpeningIsRefused)
{
    registra(fattura());
    RevisioneDocumento r = apri(8, "12");
    // The single cancellation of "42" on another workstation.
    togliGiornale();
    const Quadro prima = quadro(true);
    const RecDocumenti rec = registrato();
    EXPECT_FALSE(registraRevisione(r, r.registrazione).registrato());
    EXPECT_FALSE(fake->messages().empty());
    EXPECT_EQ(quadro(true), prima);
    EXPECT_TRUE(RecDocumenti::type().equal(registrato(), rec));
}

TEST_F(RevisioneConti, LinesGoneBeforeTheOpeningStillTakeTheRest)
{
    registra(fattura());
    togliGiornale();
    RevisioneDocumento r = apri(8, "12");
    EXPECT_TRUE(r.giornale.linee.empty());
    ASSERT_TRUE(registraRevisione(r, r.registrazione).registrato());
    EXPECT_EQ(giornale(), kGiornaleFattura);
    EXPECT_EQ(iva().size(), 2u);
    EXPECT_EQ(scadenze().size(), 2u);
    EXPECT_EQ(fatt(), (std::vector<std::string>{"100012 20020315 600.00"}));
    EXPECT_EQ(provvigioni().size(), 2u);
    EXPECT_EQ(fatturato(), 600);
}

using NotaCreditoRivista = Tabella<int>;

// With and without the credit note's due date (notacreditoscadenzario).
TEST_P(NotaCreditoRivista, PostsAgainUnderANewNumber)
{
    const int scadenzario = GetParam();
    {
        parametri().notacreditoscadenzario = scadenzario;
        registra(nota());
        const auto linee = lineeDi(q("42"));
        ASSERT_EQ(linee.size(), 3u);
        EXPECT_EQ(linee[0].partita, q("0010020020315000012"));
        EXPECT_EQ(giornale(), (std::vector<std::string>{"00100 C 305.00", "00040 D 250.00", "00012 D 55.00"}));
        EXPECT_EQ(iva(), (std::vector<std::string>{"100003 22 -250.00 -55.00"}));
        EXPECT_EQ(fatt(), (std::vector<std::string>{"100003 20020320 -250.00"}));
        EXPECT_EQ(fatturato(), -250);
        EXPECT_EQ(provvigioni(), (std::vector<std::string>{"00200 100003 -12.50 rd  ", "00201 100003 -5.00 rd  "}));
        const auto saldiPrima = saldi();
        const auto sd = all<RecScadClientiRd>(q("sd"));
        ASSERT_EQ(sd.size(), std::size_t(scadenzario));
        const QString scadenza = sd.empty() ? QString() : sd[0].second.datascadenza;
        if (scadenzario == 1) {
            EXPECT_EQ(sd[0].second.importo, -305);
        }
        RevisioneDocumento r = apri(kTipoNotaCredito, "3");
        RegistrazioneDocumento g = r.registrazione;
        g.documento.prezzi[1] = 200;
        g.documento.importi[1] = 200;
        ASSERT_TRUE(registraRevisione(r, g).registrato());
        EXPECT_TRUE(lineeDi(q("42")).empty());
        EXPECT_EQ(lineeDi(q("45")).size(), 3u);
        EXPECT_EQ(lineeDi(q("45"))[0].partita, q("0010020020315000012"));
        EXPECT_EQ(giornale(), (std::vector<std::string>{"00100 C 244.00", "00040 D 200.00", "00012 D 44.00"}));
        EXPECT_EQ(iva(), (std::vector<std::string>{"100003 22 -200.00 -44.00"}));
        EXPECT_EQ(fatt(), (std::vector<std::string>{"100003 20020320 -200.00"}));
        EXPECT_EQ(fatturato(), -200);
        EXPECT_DOUBLE_EQ(saldi().at("00100").second - saldiPrima.at("00100").second, -61);
        EXPECT_EQ(provvigioni(), (std::vector<std::string>{"00200 100003 -10.00 rd  ", "00201 100003 -4.00 rd  "}));
        EXPECT_EQ(registrato().numeroregistrazione, q("45"));
        const std::vector<std::string> attese = {"sd 100003 20020320 -244.00 " + scadenza.toStdString() + ' '};
        EXPECT_EQ(scadenze(), scadenzario == 1 ? attese : std::vector<std::string>{});
    }
}
INSTANTIATE_TEST_SUITE_P(Casi, NotaCreditoRivista, testing::Values(0, 1));

struct CasoRicevuta {
        const char* nome;
        std::function<void(RegistrazioneDocumento&)> cambia;
        std::vector<std::string> ic;
        double scarico, valore;
};
const std::vector<CasoRicevuta> kRicevute = {
        {"unchanged", [](RegistrazioneDocumento&) {}, {"200042 22 10.00 2.20"}, 1, 10},
        {"two", [](RegistrazioneDocumento& g) { quantita(g, 1, 2); }, {"200042 22 20.00 4.40"}, 2, 20},
        {"another line on 10",
         [](RegistrazioneDocumento& g) {
             riga(g.documento, 2, "B", 1, 11, "10", "");
         },
         {"200042 22 10.00 2.20", "200042 10 10.00 1.00"}, 1, 10},
};
using RicevutaRivista = Tabella<CasoRicevuta>;

TEST_P(RicevutaRivista, RegisterLinesAndStockOnly)
{
    const CasoRicevuta& c = GetParam();
    {
        registra(ricevuta());
        EXPECT_EQ(corrispettivi(), (std::vector<std::string>{"200042 22 10.00 2.20"}));
        ASSERT_EQ(all<RecMovimMagazzino>(q("mm")).size(), 1u);
        EXPECT_EQ(all<RecMovimMagazzino>(q("mm"))[0].second.valore, 10);
        RevisioneDocumento r = apri(kTipoCorrispettivo, "42", "2");
        RegistrazioneDocumento g = r.registrazione;
        c.cambia(g);
        ASSERT_TRUE(registraRevisione(r, g).registrato());
        EXPECT_EQ(corrispettivi(), c.ic);
        const auto ic = all<RecIvaCorrispettivi>(q("ic"));
        for (std::size_t i = 1; i < ic.size(); ++i)
            EXPECT_EQ(ic[i].first.trimmed().toInt(), ic[i - 1].first.trimmed().toInt() + 1);
        const RecMagazzino a = articolo("A");
        EXPECT_EQ(a.scarico, c.scarico);
        EXPECT_EQ(a.valorescarico, c.valore);  // net of VAT, never the gross amount
        const auto mm = all<RecMovimMagazzino>(q("mm"));
        EXPECT_EQ(mm[0].second.quantita, c.scarico);
        EXPECT_EQ(mm[0].second.valore, c.valore);
        EXPECT_TRUE(giornale().empty());
        EXPECT_TRUE(scadenze().empty());
        EXPECT_EQ(counter(q("co2")).numero, 42);
    }
}
INSTANTIATE_TEST_SUITE_P(Casi, RicevutaRivista, testing::ValuesIn(kRicevute));

TEST_F(RevisioneConti, AForeignInvoiceKeepsItsTurnover)
{
    RegistrazioneDocumento f = documento(8, "1", "13", "15/03/2002");
    Documento& d = f.documento;
    d.nomeparte = q("Bianchi Spa");
    scegliParte(d, account(q("00100")));
    riga(d, 1, "A", 1, 0.29, "22", "00040");
    riga(d, 2, "A", 1, 0.29, "22", "00040");
    f.estera = f.totali.estera = true;
    f.cambio = 1.5;
    f.siglavaluta = q("USD");
    registra(f);
    EXPECT_EQ(giornale(), (std::vector<std::string>{"00100 D 1.07", "00040 C 0.88", "00012 C 0.19"}));
    EXPECT_DOUBLE_EQ(fatturato(), 0.88);
    for (int volta = 0; volta < 2; ++volta) {
        RevisioneDocumento r = apri(8, "13");
        ASSERT_TRUE(registraRevisione(r, r.registrazione).registrato());
        EXPECT_DOUBLE_EQ(fatturato(), 0.88);
        EXPECT_EQ(giornale(), (std::vector<std::string>{"00100 D 1.07", "00040 C 0.88", "00012 C 0.19"}));
        const RecDocumenti rec = registrato();
        EXPECT_EQ(rec.importo[1], 0.29);
        EXPECT_EQ(rec.importo[2], 0.29);
        EXPECT_EQ(rec.cambio, 1.5);
    }
}

TEST_F(RevisioneConti, ADeliveryNoteAfterAnInvoiceStoresNoRegistration)
{
    registra(fattura());
    RegistrazioneDocumento b = documento(4, "1", "7", "15/03/2002");
    b.documento.nomeparte = q("Bianchi Spa");
    scegliParte(b.documento, account(q("00100")));
    riga(b.documento, 1, "A", 1, 10, "22", "00040");
    registra(b);
    RevisioneDocumento r = apri(8, "12");
    ASSERT_TRUE(registraRevisione(r, r.registrazione).registrato());
    r = apri(4, "7");
    ASSERT_TRUE(registraRevisione(r, r.registrazione).registrato());
    for (const auto& [k, rec] : all<RecDocumenti>(q("xx")))
        EXPECT_EQ(rec.numeroregistrazione, rec.numerobollavendita.isEmpty() ? q("50") : QString()) << k.toStdString();
}

TEST_F(RevisioneConti, AFailureAtEachWriteLeavesEverythingAsBefore)
{
    registra(fattura("Rimessa diretta 30 gg. f.m."));
    const Quadro prima = quadro(true);
    const RecDocumenti rec = registrato();
    const auto ma = all<RecMagazzino>(q("ma"));
    RevisioneDocumento r = apri(8, "12");
    RegistrazioneDocumento g = r.registrazione;
    quantita(g, 2, 2);
    const RegistrazioneDocumento typed = g;
    const int fallite = test::ogniScrittura([&] { return registraRevisione(r, g); },
                                            [&](const EsitoDocumento& e, bool scattato) {
                                                if (!scattato) {
                                                    EXPECT_TRUE(e.registrato());
                                                    return;
                                                }
                                                EXPECT_FALSE(e.registrato());
                                                EXPECT_EQ(quadro(true), prima);
                                                EXPECT_TRUE(RecDocumenti::type().equal(registrato(), rec));
                                                EXPECT_EQ(all<RecMagazzino>(q("ma")).size(), ma.size());
                                                EXPECT_EQ(g.documento.quantitarighe[2], typed.documento.quantitarighe[2]);
                                            });
    // lines deleted and balances, register lines, due date, turnover, commissions, new postings, record
    EXPECT_GE(fallite, 30);
}

}  // namespace
