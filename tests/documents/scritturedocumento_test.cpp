#include "documents/scritturedocumento.h"

#include "support/books_fixture.h"
#include "company/parameters.h"
#include "core/catalogue.h"
#include "core/counters.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "documents/emissione_fixture.h"
#include "documents/registrazione.h"
#include "support/engine_support.h"
#include "support/ogni_scrittura.h"
#include "support/power_cut.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace lumera;

namespace {

using libritest::q;

void rigaDocumento(Documento& d, int n, const char* codice, double importo, const char* codiva, const char* conto)
{
    const auto i = std::size_t(n);
    d.codici[i] = q(codice);
    d.descrizioni[i] = q("Riga");
    d.quantitarighe[i] = 1;
    d.prezzi[i] = importo;
    d.importi[i] = importo;
    d.codiciiva[i] = q(codiva);
    d.contropartite[i] = q(conto);
}

// "Fattura immediata" 12 of register 1, 15/03/2002, to Bianchi Spa: the
// four lines, cash discount 2, transport 10,00, total 293,29. The VAT codes
// and the chart of the archives the program holds open.
RegistrazioneDocumento fatturaBianchi(const char* numero = "12", int tipo = 8)
{
    RegistrazioneDocumento r;
    Documento& d = r.documento;
    d.tipo = tipo;
    entraNumero(d, q("1"));
    caricaSlot(d, contesto().archivi.archivio[kArchivioCiva]);
    d.numero = q(numero);
    d.data = q("15/03/2002");
    d.nomeparte = q("Bianchi Spa");
    RecPianoConti parte;
    QString iv, pk;
    EXPECT_EQ(VmxGet(contesto().archivi.archivio[kArchivioPc], 0, VmxFind, q("00100"), iv, pk, parte), VmxOk);
    scegliParte(d, parte);
    rigaDocumento(d, 1, "A1", 108.90, "22", "00040");
    rigaDocumento(d, 2, "A2", 99.99, "10", "00041");
    rigaDocumento(d, 3, "A3", 16.67, "22", "00042");
    rigaDocumento(d, 4, "A4", 19.38, "22", "00040");
    d.trasporto = Money::fromCents(1000);
    d.condizionepagamento = q("Ricevuta bancaria 30/60 gg. f.m.");
    r.totali = regoleTotali(parametri(), Edition::Euro);
    r.totali.scontocassa = Money::fromUnits(2);
    r.scontocassa = 2;
    return r;
}

// The parameters the documents below are written under.
void parametriScritture()
{
    parametri().codivatrasporto = q("22");
    parametri().codivabollo = q("ES");
}

// Customer "Bianchi Spa" (00100): agent 1 "00200" mode 1 at 5 %, agent 2
// "00201" mode 2. Articles A1..A4 of warehouse 01 at 3, 2, 3 and 2,5 %.
// Revenue accounts 00040..00042, the charge accounts, "00022"; transport
// on "22", stamp duty on "ES". "mc" at 41, "xx" at 41, "co2" at 6.
class ScrittureDocumento : public documentstest::LibriDocumenti {
protected:
    void SetUp() override
    {
        LibriDocumenti::SetUp();
        salvati = parametri();
        createArchives({"ma", "mm", "fa", "ag"});
        for (const char* c : {"mm", "xx"})
            putCounter(q(c), 41);
        putCounter(q("co2"), 6);
        putCounter(q("agente"), 0);
        contesto().sessione.codicemagazzino = q("01");
        slot(6, q("ES"), 0);
        parametriScritture();
        putCondition(q("0002"), q("Rimessa diretta 30 gg. f.m."), q("rd"), 1, 1, 30);
        putCondition(q("0003"), q("Ricevuta bancaria 30/60/90 gg. f.m."), q("rb"), 3, 1, 30);
        putCondition(q("0004"), q("Ricevuta bancaria a vista"), q("rb"), 0, 0);
        putCondition(q("0005"), q("Contanti"), QString(), 0, 0);
        putAccount(q("00100"), q("c"), q("00001"), q("00005"), q("Bianchi Spa"));
        RecPianoConti c = account(q("00100"));
        c.agente1 = q("00200");
        c.tipoprovvigione1 = 1;
        c.provvigione1 = 5;
        c.agente2 = q("00201");
        c.tipoprovvigione2 = 2;
        c.zona = q("N");
        put(q("pc"), q("00100"), c);
        for (auto [k, d] : {std::pair{"00040", "Ricavi merci"}, {"00041", "Ricavi libri"}, {"00042", "Ricavi vari"},
                            {"00016", "Rivalsa spese trasporto"}, {"00017", "Rivalsa spese imballo"},
                            {"00018", "Rivalsa spese varie"}, {"00019", "Rivalsa spese bollo"},
                            {"00022", "Crediti clienti ric. bancarie"}})
            putAccount(q(k), q("s"), q("00003"), q("00008"), q(d));
        const std::pair<const char*, double> articoli[] = {{"A1", 3}, {"A2", 2}, {"A3", 3}, {"A4", 2.5}};
        for (auto [codice, provvigione] : articoli) {
            RecMagazzino a;
            a.codice = q(codice);
            a.provvigione = provvigione;
            put(q("ma"), chiaveArticolo(q("01"), q(codice)), a);
        }
    }
    void TearDown() override
    {
        parametri() = salvati;
        LibriDocumenti::TearDown();
    }

    static void riga(Documento& d, int n, const char* codice, double importo, const char* codiva, const char* conto)
    {
        rigaDocumento(d, n, codice, importo, codiva, conto);
    }
    RegistrazioneDocumento fattura(const char* numero = "12", int tipo = 8) { return fatturaBianchi(numero, tipo); }
    // Receipt 7 of register 2, 20/03/2002: 122,00 on "22" and 1,04 on "10".
    RegistrazioneDocumento ricevuta(const char* numero = "7")
    {
        RegistrazioneDocumento r;
        Documento& d = r.documento;
        d.tipo = 13;
        entraNumero(d, q("2"));
        d.registro = q("2");
        caricaSlot(d, civa);
        d.numero = q(numero);
        d.data = q("20/03/2002");
        riga(d, 1, "A1", 122.00, "22", "");
        riga(d, 2, "A2", 1.04, "10", "");
        r.totali = regoleTotali(parametri(), Edition::Euro);
        return r;
    }
    static void unaRiga(RegistrazioneDocumento& r, double importo, const char* codiva, const char* conto)
    {
        Documento& d = r.documento;
        for (std::size_t n = 2; n <= 4; ++n) {
            d.codici[n].clear();
            d.descrizioni[n].clear();
            d.contropartite[n].clear();
            d.importi[n] = d.prezzi[n] = d.quantitarighe[n] = 0;
        }
        riga(r.documento, 1, "A1", importo, codiva, conto);
    }

    // Credit note 15 of register 1, 20/03/2002, to Bianchi Spa for invoice
    // "12" of 15/03/2002: one line 2 x 12,10 at -10 % = 21,78 on "22" and
    // "00040", cash discount 2; "mc" at 50. The customer's own condition is
    // "Ricevuta bancaria 30/60 gg. f.m.".
    RegistrazioneDocumento notaCredito(const char* numero = "15")
    {
        RecPianoConti c = account(q("00100"));
        c.condizionepagamento = q("Ricevuta bancaria 30/60 gg. f.m.");
        put(q("pc"), q("00100"), c);
        RegistrazioneDocumento r = fattura(numero, kTipoNotaCredito);
        Documento& d = r.documento;
        unaRiga(r, 21.78, "22", "00040");
        d.quantitarighe[1] = 2;
        d.prezzi[1] = 12.10;
        d.sconti1[1] = -10;
        d.data = q("20/03/2002");
        d.riferimentonumero = q("12");
        d.riferimentodata = q("15/03/2002");
        d.trasporto = Money();
        d.condizionepagamento.clear();
        scegliParte(d, account(q("00100")));
        return r;
    }
    // "Fattura immediata" 12 in "DEM" at 1,95583 to Bianchi Spa (agent 1 only,
    // 5 % of the goods): one line 3 x 10,00 on "22" and "00040", transport 15,00.
    RegistrazioneDocumento estera(int tipo = 8)
    {
        RecPianoConti c = account(q("00100"));
        c.tipoprovvigione2 = 0;
        put(q("pc"), q("00100"), c);
        RegistrazioneDocumento r = fattura("12", tipo);
        unaRiga(r, 30, "22", "00040");
        r.documento.quantitarighe[1] = 3;
        r.documento.prezzi[1] = 10;
        r.documento.trasporto = Money::fromUnits(15);
        r.documento.condizionepagamento.clear();
        r.totali.scontocassa = Money();
        r.scontocassa = 0;
        r.estera = true;
        r.totali.estera = true;
        r.cambio = 1.95583;
        r.siglavaluta = q("DEM");
        return r;
    }
    RecDocumenti recordDi(const EsitoDocumento& e)
    {
        for (const auto& [k, d] : all<RecDocumenti>(q("xx")))
            if (k == e.chiave)
                return d;
        ADD_FAILURE() << "no record " << e.chiave.toStdString();
        return {};
    }

public:
    // The journal lines of a registration: "account D|C amount[ description]".
    std::vector<std::string> giornale(const QString& registrazione)
    {
        std::vector<std::string> out;
        for (const RecMovContabili& l : lineeDi(registrazione)) {
            QString t = l.sottoconto + (l.dare != 0 ? QStringLiteral(" D ") : QStringLiteral(" C ")) +
                        QString::number(l.dare != 0 ? l.dare : l.avere, 'f', 2);
            if (l.descrizione != QLatin1String("Fattura vendita") && l.descrizione != QLatin1String("Nota credito"))
                t += QLatin1Char(' ') + l.descrizione;
            out.push_back(t.toStdString());
        }
        return out;
    }
    std::vector<std::string> registroIva(const QString& registronumero)
    {
        std::vector<std::string> out;
        for (const auto& [k, r] : all<RecIvaVendite>(q("iv")))
            if (r.registronumero == registronumero)
                out.push_back(QStringLiteral("%1 %2 %3 '%4'")
                                  .arg(r.codiva, QString::number(r.imponibile, 'f', 2),
                                       QString::number(r.importoiva, 'f', 2), r.aliquota)
                                  .toStdString());
        return out;
    }
    std::vector<RecAgente> provvigioni(const QString& numerodocumento)
    {
        std::vector<RecAgente> out;
        for (const auto& [k, a] : all<RecAgente>(q("ag")))
            if (a.numerodocumento == numerodocumento)
                out.push_back(a);
        return out;
    }
    template <class R>
    std::vector<R> scadenze(const char* archivio, const QString& riferimento)
    {
        std::vector<R> out;
        for (const auto& [k, s] : all<R>(q(archivio)))
            if (s.numerodocumento == riferimento)
                out.push_back(s);
        return out;
    }
    std::string bilancio(const QString& registrazione)
    {
        Money dare, avere;
        for (const RecMovContabili& l : lineeDi(registrazione)) {
            dare += Money::fromDouble(l.dare);
            avere += Money::fromDouble(l.avere);
        }
        return (dare - avere).isZero() ? "balanced" : "unbalanced";
    }
    QString registrazioneDi(const EsitoDocumento& e)
    {
        for (const auto& [k, d] : all<RecDocumenti>(q("xx")))
            if (k == e.chiave)
                return d.numeroregistrazione;
        return {};
    }

    // A failure injected at each write of `r`: nothing of it stays. The number of writes failed.
    int ogniScritturaNulla(const RegistrazioneDocumento& r)
    {
        const Tutto prima = tutto();
        const double fatturato = account(q("00100")).fatturato;
        return test::ogniScrittura([&] { return registraDocumento(r); }, [&](const EsitoDocumento& e, bool scattato) {
            if (!scattato) {
                EXPECT_TRUE(e.registrato());
                return;
            }
            EXPECT_FALSE(e.registrato());
            EXPECT_EQ(tutto(), prima);
            EXPECT_TRUE(all<RecFatt>(q("fa")).empty());
            EXPECT_TRUE(all<RecAgente>(q("ag")).empty());
            EXPECT_TRUE(all<RecMovimMagazzino>(q("mm")).empty());
            EXPECT_TRUE(all<RecDocumenti>(q("xx")).empty());
            EXPECT_EQ(account(q("00100")).fatturato, fatturato);
            EXPECT_EQ(counter(q("xx")).numero, 41);
        });
    }
    std::size_t domande() const
    {
        return std::size_t(std::count_if(fake->events.begin(), fake->events.end(),
                                         [](const auto& ev) { return ev.kind == test::UiEvent::Question; }));
    }
    std::vector<std::pair<QString, RecFatt>> fatture() { return all<RecFatt>(q("fa")); }

    RecParametri salvati;
};

// ---- The summary ---------------------------------------------------------------------

TEST_F(ScrittureDocumento, SummaryTakesTheDifferenceOnEntryOne)
{
    RegistrazioneDocumento r = fattura();
    Documento& d = r.documento;
    const Totali t = calcola1(d, r.totali);
    EXPECT_EQ(t.totaledocumento, Money::fromCents(29329));
    const auto voci = riepilogoContropartite(d, t, r.totali.scontocassa, Edition::Euro);
    ASSERT_EQ(voci.size(), 3u);
    EXPECT_EQ(voci[0].conto, q("00040"));
    EXPECT_EQ(voci[0].importo, Money::fromCents(12572));  // 125,71 + 0,01
    EXPECT_EQ(voci[1].importo, Money::fromCents(9799));
    EXPECT_EQ(voci[2].importo, Money::fromCents(1633));
    // 100,00 and 33,33 less 2 %: 98,00 and 32,66 (cut, not rounded).
    Documento e;
    riga(e, 1, "A1", 100, "22", "00040");
    riga(e, 2, "A2", 33.33, "22", "00041");
    Totali z;
    z.totaledocumento = Money::fromCents(13066);
    const auto cut = riepilogoContropartite(e, z, Money::fromUnits(2), Edition::Euro);
    EXPECT_EQ(cut[0].importo, Money::fromCents(9800));
    EXPECT_EQ(cut[1].importo, Money::fromCents(3266));
}

// ---- The invoice -------------------------------------------------------------------

TEST_F(ScrittureDocumento, InvoicePostsJournalRegisterDueDatesTurnoverAndCommissions)
{
    RecPianoConti c = account(q("00100"));
    const double fatturatoPrima = c.fatturato = 1000;
    put(q("pc"), q("00100"), c);
    const EsitoDocumento e = registraDocumento(fattura());
    ASSERT_TRUE(e.registrato());

    const std::vector<std::string> attese = {
        "00100 D 293.29", "00040 C 125.72", "00041 C 97.99", "00042 C 16.33", "00016 C 10.00", "00012 C 43.25",
        "00100 C 146.65 Ric. bancaria 30/04/2002", "00100 C 146.64 Ric. bancaria 31/05/2002",
        "00022 D 293.29 Ric. bancaria "};
    EXPECT_EQ(giornale(q("42")), attese);
    EXPECT_EQ(bilancio(q("42")), "balanced");
    const auto linee = lineeDi(q("42"));
    for (std::size_t i = 0; i < linee.size(); ++i) {
        const RecMovContabili& l = linee[i];
        EXPECT_EQ(l.tiporegistrazione, q("fv"));
        EXPECT_EQ(l.emissionedocumenti, 1);
        EXPECT_EQ(l.registroiva, q("1"));
        EXPECT_EQ(l.dataregistrazione, q("20020315"));
        EXPECT_EQ(l.numerodocumento, q("000012"));
        if (l.sottoconto == q("00100")) {
            EXPECT_EQ(l.partita, q("0010020020315000012"));
        }
    }
    std::vector<QString> chiavi;
    for (const auto& [k, l] : all<RecMovContabili>(q("mc")))
        chiavi.push_back(k);
    ASSERT_EQ(chiavi.size(), 9u);
    EXPECT_EQ(chiavi.front(), q("00000042"));
    EXPECT_EQ(chiavi.back(), q("00000050"));
    EXPECT_TRUE(all<RecMovContabili>(q("tt")).empty());
    // Every account posted, with its mastro and conto.
    EXPECT_DOUBLE_EQ(account(q("00100")).progdare, 293.29);
    EXPECT_DOUBLE_EQ(account(q("00100")).progavere, 293.29);
    EXPECT_DOUBLE_EQ(account(q("00040")).progavere, 125.72);
    EXPECT_DOUBLE_EQ(account(q("00005")).progdare, 293.29);
    EXPECT_DOUBLE_EQ(account(q("00001")).progdare, 293.29);
    EXPECT_DOUBLE_EQ(account(q("00022")).progdare, 293.29);

    const auto st = scadenze<RecScadClientiRb>("st", q("100012"));
    ASSERT_EQ(st.size(), 2u);
    EXPECT_DOUBLE_EQ(st[0].importo, 146.65);
    EXPECT_EQ(st[0].datascadenza, q("20020430"));
    EXPECT_DOUBLE_EQ(st[1].importo, 146.64);
    EXPECT_EQ(st[1].datascadenza, q("20020531"));

    EXPECT_EQ(registroIva(q("100012")), (std::vector<std::string>{"22 152.05 33.45 ' 22'", "10 97.99 9.80 ' 10'"}));
    for (const auto& [k, r] : all<RecIvaVendite>(q("iv"))) {
        EXPECT_EQ(r.numero, q("00012"));
        EXPECT_EQ(r.mese, q("03"));
        EXPECT_EQ(r.cliente, q("00100"));
    }

    const auto fa = all<RecFatt>(q("fa"));
    ASSERT_EQ(fa.size(), 1u);
    EXPECT_EQ(fa[0].first, q("100012"));
    EXPECT_DOUBLE_EQ(fa[0].second.totalemerce, 244.94);
    EXPECT_EQ(fa[0].second.agente1, q("00200"));
    EXPECT_EQ(fa[0].second.zona, q("N"));
    EXPECT_DOUBLE_EQ(account(q("00100")).fatturato, fatturatoPrima + 244.94);
    EXPECT_EQ(account(q("00100")).dataultimafattura, q("20020315"));

    const auto ag = provvigioni(q("100012"));
    ASSERT_EQ(ag.size(), 2u);
    EXPECT_EQ(ag[0].agente, q("00200"));
    EXPECT_DOUBLE_EQ(ag[0].provvigione, 12.25);
    EXPECT_EQ(ag[1].agente, q("00201"));
    EXPECT_DOUBLE_EQ(ag[1].provvigione, 6.25);
    for (const RecAgente& a : ag) {
        EXPECT_EQ(a.tipopagamento, q("rb"));
        EXPECT_EQ(a.datascadenza, q("20020531"));
        EXPECT_EQ(a.numerofattura, q("000012"));
        EXPECT_EQ(a.cliente, q("00100"));
        EXPECT_EQ(a.datadocumento, q("20020315"));
    }

    const auto xx = all<RecDocumenti>(q("xx"));
    ASSERT_EQ(xx.size(), 1u);
    EXPECT_EQ(xx[0].second.numeroregistrazione, q("42"));
    EXPECT_DOUBLE_EQ(xx[0].second.provvigioneagente1, 12.25);
    EXPECT_DOUBLE_EQ(xx[0].second.provvigioneagente2, 6.25);
    EXPECT_EQ(counter(q("fv1")).numero, 12);
}

TEST_F(ScrittureDocumento, ALaterLastInvoiceDateStays)
{
    RecPianoConti c = account(q("00100"));
    c.dataultimafattura = q("20020401");
    put(q("pc"), q("00100"), c);
    ASSERT_TRUE(registraDocumento(fattura()).registrato());
    EXPECT_EQ(account(q("00100")).dataultimafattura, q("20020401"));
}

TEST_F(ScrittureDocumento, AccompanyingInvoiceMovesStockAndPostsAsFv)
{
    const EsitoDocumento e = registraDocumento(fattura("12", 9));
    ASSERT_TRUE(e.registrato());
    const auto mm = all<RecMovimMagazzino>(q("mm"));
    ASSERT_EQ(mm.size(), 4u);
    EXPECT_EQ(mm[0].second.tipo, q("sc"));
    EXPECT_EQ(giornale(q("42")).size(), 9u);
    for (const RecMovContabili& l : lineeDi(q("42")))
        EXPECT_EQ(l.tiporegistrazione, q("fv"));
    EXPECT_EQ(registrazioneDi(e), q("42"));
    // Agent 2 by the articles' percentages, as the stock movements read them.
    const auto xx = all<RecDocumenti>(q("xx"));
    ASSERT_EQ(xx.size(), 1u);
    EXPECT_DOUBLE_EQ(xx[0].second.provvigioneagente1, 12.25);
    EXPECT_DOUBLE_EQ(xx[0].second.provvigioneagente2, 6.25);
    const auto ag = all<RecAgente>(q("ag"));
    ASSERT_EQ(ag.size(), 2u);
}

TEST_F(ScrittureDocumento, Variants)
{
    struct Caso {
        const char* nome;
        std::function<void(RegistrazioneDocumento&)> cambia;
        std::vector<std::string> giornale;  // empty: not compared
        std::vector<std::string> iva;       // compared always
        std::function<void(ScrittureDocumento&, const QString& riferimento)> ancora = {};
    };
    auto condizione = [](const char* c) { return [c](RegistrazioneDocumento& r) { r.documento.condizionepagamento = q(c); }; };
    const Caso casi[] = {
        {"rimessa diretta", condizione("Rimessa diretta 30 gg. f.m."),
         {"00100 D 293.29", "00040 C 125.72", "00041 C 97.99", "00042 C 16.33", "00016 C 10.00", "00012 C 43.25"},
         {"22 152.05 33.45 ' 22'", "10 97.99 9.80 ' 10'"},
         [](ScrittureDocumento& f, const QString& rif) {
             EXPECT_EQ(f.scadenze<RecScadClientiRd>("sd", rif).size(), 1u);
             EXPECT_TRUE(f.scadenze<RecScadClientiRb>("st", rif).empty());
             for (const RecAgente& a : f.provvigioni(rif)) {
                 EXPECT_EQ(a.tipopagamento, q("rd"));
                 EXPECT_EQ(a.datascadenza, QString());
             }
         }},
        {"no condition", condizione(""),
         {"00100 D 293.29", "00040 C 125.72", "00041 C 97.99", "00042 C 16.33", "00016 C 10.00", "00012 C 43.25"},
         {"22 152.05 33.45 ' 22'", "10 97.99 9.80 ' 10'"},
         [](ScrittureDocumento& f, const QString& rif) {
             EXPECT_TRUE(f.scadenze<RecScadClientiRd>("sd", rif).empty());
             EXPECT_TRUE(f.scadenze<RecScadClientiRb>("st", rif).empty());
             for (const RecAgente& a : f.provvigioni(rif))
                 EXPECT_EQ(a.tipopagamento, q("rd"));
         }},
        {"negative total with rb", [](RegistrazioneDocumento& r) { unaRiga(r, -100, "22", "00040"); r.totali.scontocassa = Money(); r.documento.trasporto = Money(); },
         {"00100 D -122.00", "00040 C -100.00", "00012 C -22.00"}, {"22 -100.00 -22.00 ' 22'"}},
        {"one account", [](RegistrazioneDocumento& r) { for (int n = 1; n <= 4; ++n) r.documento.contropartite[std::size_t(n)] = q("00041"); r.documento.condizionepagamento.clear(); },
         {"00100 D 293.29", "00041 C 240.04", "00016 C 10.00", "00012 C 43.25"}, {"22 152.05 33.45 ' 22'", "10 97.99 9.80 ' 10'"}},
        {"a line without account", [](RegistrazioneDocumento& r) { r.documento.contropartite[3].clear(); r.documento.condizionepagamento.clear(); },
         {"00100 D 293.29", "00040 C 142.05", "00041 C 97.99", "00016 C 10.00", "00012 C 43.25"}, {"22 152.05 33.45 ' 22'", "10 97.99 9.80 ' 10'"}},
        {"exempt", [](RegistrazioneDocumento& r) { r.documento.regimeiva = 1; r.documento.codivacliente = q("E"); r.totali.esente = true; r.documento.condizionepagamento.clear(); },
         {"00100 D 250.04", "00040 C 125.72", "00041 C 97.99", "00042 C 16.33", "00016 C 10.00"}, {"E 250.04 0.00 ' 0'"}},
        {"exempt with stamp duty", [](RegistrazioneDocumento& r) {
             unaRiga(r, 498, "22", "00040"); r.totali.scontocassa = Money(); r.documento.trasporto = Money();
             r.documento.bollo = Money::fromUnits(2); r.documento.regimeiva = 1; r.documento.codivacliente = q("E");
             r.totali.esente = true; r.documento.condizionepagamento.clear(); },
         {"00100 D 500.00", "00040 C 498.00", "00019 C 2.00"}, {"E 498.00 0.00 ' 0'", "ES 2.00 0.00 ' 0'"}},
        {"suspension", [](RegistrazioneDocumento& r) { r.documento.regimeiva = 2; r.documento.condizionepagamento.clear(); },
         {"00100 D 293.29", "00040 C 125.72", "00041 C 97.99", "00042 C 16.33", "00016 C 10.00", "00012 C 43.25"}, {},
         [](ScrittureDocumento& f, const QString& rif) {
             EXPECT_EQ(f.fatture().back().first, rif);
         }},
        {"slot at 0 %", [](RegistrazioneDocumento& r) { unaRiga(r, 50, "E", "00040"); r.totali.scontocassa = Money(); r.documento.trasporto = Money(); r.documento.condizionepagamento.clear(); },
         {"00100 D 50.00", "00040 C 50.00"}, {"E 50.00 0.00 ' 0'"}},
        {"stamp duty", [](RegistrazioneDocumento& r) { r.documento.bollo = Money::fromUnits(2); r.documento.condizionepagamento.clear(); },
         {"00100 D 295.29", "00040 C 125.72", "00041 C 97.99", "00042 C 16.33", "00016 C 10.00", "00019 C 2.00", "00012 C 43.25"},
         {"22 152.05 33.45 ' 22'", "10 97.99 9.80 ' 10'", "ES 2.00 0.00 ' 0'"}},
        {"transport -5", [](RegistrazioneDocumento& r) { r.documento.trasporto = Money::fromUnits(-5); r.documento.condizionepagamento.clear(); },
         {"00100 D 274.99", "00040 C 125.72", "00041 C 97.99", "00042 C 16.33", "00016 C -5.00", "00012 C 39.95"},
         {"22 137.05 30.15 ' 22'", "10 97.99 9.80 ' 10'"}},
    };
    int numero = 20;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QByteArray n = QByteArray::number(++numero);
        RegistrazioneDocumento r = fattura(n.constData());
        c.cambia(r);
        const EsitoDocumento e = registraDocumento(r);
        ASSERT_TRUE(e.registrato()) << e.stato << " " << e.rifiuto.testo.toStdString() << " "
                                    << fake->lastMessage().toStdString();
        const QString registrazione = registrazioneDi(e);
        if (!c.giornale.empty()) {
            EXPECT_EQ(giornale(registrazione), c.giornale);
        }
        EXPECT_EQ(bilancio(registrazione), "balanced");
        const QString rif = q("1") + QString::fromLatin1(n).rightJustified(5, u'0');
        EXPECT_EQ(registroIva(rif), c.iva);
        if (c.ancora)
            c.ancora(*this, rif);
    }
}

// ---- Commissions ---------------------------------------------------------------------

TEST_F(ScrittureDocumento, CommissionRules)
{
    EXPECT_EQ(provvigioneCliente(Money::fromCents(123456), 5, false), Money::fromCents(6173));
    EXPECT_EQ(provvigioneCliente(Money::fromCents(123456), 5.5, false), Money::fromCents(6790));
    EXPECT_EQ(provvigioneCliente(Money::fromCents(9), 5, false), Money());
    EXPECT_EQ(provvigioneArticoli({{3, Money::fromCents(10000)}, {3, Money::fromCents(3333)}}, false),
              Money::fromCents(399));
    // Lire: mode 1 cut to the Lira, mode 2 each line half up as it is added.
    EXPECT_EQ(provvigioneCliente(Money::fromUnits(12345), 5, true), Money::fromUnits(617));
    EXPECT_EQ(provvigioneArticoli({{3, Money::fromUnits(150)}, {3, Money::fromUnits(150)}}, true), Money::fromUnits(10));
}

TEST_F(ScrittureDocumento, CommissionEntries)
{
    // 0,09 at 5 %: no entry for agent 1; agent 2 alone.
    RegistrazioneDocumento r = fattura("30");
    unaRiga(r, 0.09, "22", "00040");
    r.totali.scontocassa = Money();
    r.documento.condizionepagamento = q("Contanti");
    ASSERT_TRUE(registraDocumento(r).registrato());
    auto ag = provvigioni(q("100030"));
    ASSERT_EQ(ag.size(), 0u);  // mode 2 at 3 % of 0,09 is 0 too
    RegistrazioneDocumento s = fattura("31");
    unaRiga(s, 100, "22", "00040");
    s.documento.condizionepagamento = q("Contanti");
    RecPianoConti c = account(q("00100"));
    c.tipoprovvigione1 = 0;
    put(q("pc"), q("00100"), c);
    ASSERT_TRUE(registraDocumento(s).registrato());
    ag = provvigioni(q("100031"));
    ASSERT_EQ(ag.size(), 1u);
    EXPECT_EQ(ag[0].agente, q("00201"));
    EXPECT_DOUBLE_EQ(ag[0].provvigione, 3);
    EXPECT_EQ(ag[0].tipopagamento, q("rd"));
    EXPECT_EQ(ag[0].datascadenza, QString());
}

TEST_F(ScrittureDocumento, ABankReceiptCommissionIsDueOnItsOwnLastInstalment)
{
    RegistrazioneDocumento lunga = fattura("40");
    lunga.documento.condizionepagamento = q("Ricevuta bancaria 30/60/90 gg. f.m.");
    ASSERT_TRUE(registraDocumento(lunga).registrato());
    EXPECT_EQ(provvigioni(q("100040"))[0].datascadenza, q("20020630"));
    ASSERT_TRUE(registraDocumento(fattura("41")).registrato());
    EXPECT_EQ(provvigioni(q("100041"))[0].datascadenza, q("20020531"));
    RegistrazioneDocumento vista = fattura("42");
    vista.documento.condizionepagamento = q("Ricevuta bancaria a vista");
    const EsitoDocumento e = registraDocumento(vista);
    ASSERT_TRUE(e.registrato());
    EXPECT_EQ(provvigioni(q("100042"))[0].datascadenza, q("20020315"));
    const auto g = giornale(registrazioneDi(e));
    ASSERT_EQ(g.size(), 8u);
    EXPECT_EQ(g[6], "00100 C 293.29 Ric. bancaria 15/03/2002");
}

TEST_F(ScrittureDocumento, AConditionGoneIsToldOnceAndTheInvoiceGoesWithoutDueDates)
{
    RegistrazioneDocumento r = fattura();
    r.documento.condizionepagamento = q("Ricevuta bancaria 120 gg.");
    const EsitoDocumento e = registraDocumento(r);
    ASSERT_TRUE(e.registrato());
    EXPECT_EQ(fake->messages(),
              std::vector<QString>{q("La condizione di pagamento Ricevuta bancaria 120 gg. non risulta più registrata")});
    EXPECT_EQ(giornale(q("42")).size(), 6u);
    EXPECT_TRUE(scadenze<RecScadClientiRb>("st", q("100012")).empty());
    for (const RecAgente& a : provvigioni(q("100012")))
        EXPECT_EQ(a.tipopagamento, q("rd"));
}

// ---- Refusals and whole or nothing ------------------------------------------------------

TEST_F(ScrittureDocumento, ManyAccountsEachTheirOwnLine)
{
    RegistrazioneDocumento r = fattura();
    r.documento.condizionepagamento.clear();
    r.documento.trasporto = Money();
    r.totali.scontocassa = Money();
    for (int n = 1; n <= 120; ++n) {
        const QString conto = QStringLiteral("%1").arg(300 + n, 5, 10, QLatin1Char('0'));
        putAccount(conto, q("s"), q("00003"), q("00008"), QStringLiteral("Ricavo %1").arg(n));
        riga(r.documento, n, "A1", 1, "22", "");
        r.documento.contropartite[std::size_t(n)] = conto;
    }
    const EsitoDocumento e = registraDocumento(r);
    ASSERT_TRUE(e.registrato());
    const auto g = giornale(registrazioneDi(e));
    EXPECT_EQ(g.size(), 122u);  // customer, 120 accounts, VAT
    EXPECT_EQ(bilancio(registrazioneDi(e)), "balanced");
}

TEST_F(ScrittureDocumento, AnInvoiceWithoutCounterAccountsIsRefused)
{
    RegistrazioneDocumento r = fattura();
    r.documento.codici[1] = q("*");
    r.documento.importi[1] = r.documento.prezzi[1] = r.documento.quantitarighe[1] = 0;
    for (int n = 1; n <= 4; ++n)
        r.documento.contropartite[std::size_t(n)].clear();
    const EsitoDocumento e = registraDocumento(r);
    EXPECT_FALSE(e.registrato());
    EXPECT_EQ(e.rifiuto.testo, q("Nessun articolo del documento ha il conto di contropartita"));
    EXPECT_EQ(e.rifiuto.titolo, q("Errore"));
    EXPECT_EQ(e.rifiuto.riga, 2);
    EXPECT_TRUE(all<RecMovContabili>(q("mc")).empty());
    EXPECT_TRUE(all<RecDocumenti>(q("xx")).empty());
}

TEST_F(ScrittureDocumento, ARevenueAccountDeletedMeanwhileWritesNothing)
{
    auto togli = [&] { VmxDelete(contesto().archivi.archivio[kArchivioPc], q("00042")); };
    const EsitoDocumento e = registraDocumento(fattura(), togli);
    EXPECT_FALSE(e.registrato());
    const auto m = fake->messages();
    EXPECT_TRUE(std::any_of(m.begin(), m.end(), [](const QString& t) { return t.contains(q("\"00042\"")); }));
    EXPECT_TRUE(all<RecMovContabili>(q("mc")).empty());
    EXPECT_TRUE(all<RecIvaVendite>(q("iv")).empty());
    EXPECT_TRUE(all<RecDocumenti>(q("xx")).empty());
    EXPECT_EQ(counter(q("mc")).numero, 41);
}

TEST_F(ScrittureDocumento, AFailureAtEachWriteOfAnInvoiceLeavesNothing)
{
    // movements, journal lines and postings, register lines, due dates, "fa",
    // customer, commissions, record, counters
    EXPECT_GE(ogniScritturaNulla(fattura("12", 9)), 30);
}

TEST_F(ScrittureDocumento, AJournalRegistrationElsewhereMakesTheInvoiceWait)
{
    enginetest::Child altra("holdlock", bookstest::bloccoNellAnno(QStringLiteral("pr"), QStringLiteral("mc")));
    ASSERT_EQ(altra.readLine(), "locked");
    fake->cancelWaits = true;
    EXPECT_FALSE(registraDocumento(fattura()).registrato());
    EXPECT_TRUE(all<RecMovContabili>(q("mc")).empty());
    EXPECT_TRUE(all<RecDocumenti>(q("xx")).empty());
    altra.writeLine("unlock");
    EXPECT_EQ(altra.readLine(), "unlocked");
    fake->cancelWaits = false;
    ASSERT_TRUE(registraDocumento(fattura()).registrato());
    std::vector<QString> chiavi;
    for (const auto& [k, l] : all<RecMovContabili>(q("mc")))
        chiavi.push_back(k);
    EXPECT_EQ(chiavi, (std::vector<QString>{q("00000042"), q("00000043"), q("00000044"), q("00000045"), q("00000046"),
                                            q("00000047"), q("00000048"), q("00000049"), q("00000050")}));
}

// ---- The credit note -----------------------------------------------------------------

TEST_F(ScrittureDocumento, CreditNotePostsTheInvoiceMirroredIntoItsOpenItem)
{
    RecPianoConti c = account(q("00100"));
    c.fatturato = 1000;
    c.dataultimafattura = q("20020101");
    put(q("pc"), q("00100"), c);
    parametri().notacreditoscadenzario = 1;
    putCounter(q("mc"), 50);
    const EsitoDocumento e = registraDocumento(notaCredito());
    ASSERT_TRUE(e.registrato()) << e.stato << " " << fake->lastMessage().toStdString();

    EXPECT_EQ(giornale(q("51")), (std::vector<std::string>{"00100 C 26.03", "00040 D 21.34", "00012 D 4.69"}));
    std::vector<QString> chiavi;
    for (const auto& [k, l] : all<RecMovContabili>(q("mc")))
        chiavi.push_back(k);
    EXPECT_EQ(chiavi, (std::vector<QString>{q("00000051"), q("00000052"), q("00000053")}));
    for (const RecMovContabili& l : lineeDi(q("51"))) {
        EXPECT_EQ(l.tiporegistrazione, q("cv"));
        EXPECT_EQ(l.descrizione, q("Nota credito"));
        EXPECT_EQ(l.emissionedocumenti, 1);
        EXPECT_EQ(l.dataregistrazione, q("20020320"));
        EXPECT_EQ(l.numerodocumento, q("000015"));
        // The customer's credit goes into the invoice's open item.
        EXPECT_EQ(l.partita, l.sottoconto == q("00100") ? q("0010020020315000012") : l.sottoconto + q("20020320000015"));
    }
    EXPECT_EQ(registroIva(q("100015")), std::vector<std::string>{"22 -21.34 -4.69 ' 22'"});
    const auto fa = fatture();
    ASSERT_EQ(fa.size(), 1u);
    EXPECT_EQ(fa[0].first, q("100015"));
    EXPECT_DOUBLE_EQ(fa[0].second.totalemerce, -21.78);
    EXPECT_DOUBLE_EQ(account(q("00100")).fatturato, 1000 - 21.78);
    EXPECT_EQ(account(q("00100")).dataultimafattura, q("20020101"));
    const auto ag = provvigioni(q("100015"));
    ASSERT_EQ(ag.size(), 2u);
    EXPECT_DOUBLE_EQ(ag[0].provvigione, -1.09);
    EXPECT_DOUBLE_EQ(ag[1].provvigione, -0.65);
    for (const RecAgente& a : ag) {
        EXPECT_EQ(a.tipopagamento, q("rd"));
        EXPECT_EQ(a.datascadenza, QString());
    }
    // One open item of the negated total on its own date, whatever the condition.
    const auto sd = scadenze<RecScadClientiRd>("sd", q("100015"));
    ASSERT_EQ(sd.size(), 1u);
    EXPECT_DOUBLE_EQ(sd[0].importo, -26.03);
    EXPECT_EQ(sd[0].datascadenza, q("20020320"));
    EXPECT_TRUE(scadenze<RecScadClientiRb>("st", q("100015")).empty());
    const RecDocumenti rec = recordDi(e);
    EXPECT_EQ(rec.numeronotacredito, q("100015"));
    EXPECT_EQ(rec.numeroregistrazione, q("51"));
    EXPECT_EQ(counter(q("fv1")).numero, 15);
    // Without resonotacredito no movement.
    EXPECT_TRUE(all<RecMovimMagazzino>(q("mm")).empty());
}

TEST_F(ScrittureDocumento, CreditNoteParameters)
{
    int numero = 60;
    for (const bool scadenzario : {false, true}) {
        for (const bool reso : {false, true}) {
            SCOPED_TRACE(std::to_string(scadenzario) + "/" + std::to_string(reso));
            parametri().notacreditoscadenzario = scadenzario;
            parametri().resonotacredito = reso;
            const QByteArray n = QByteArray::number(++numero);
            const RecMagazzino prima = all<RecMagazzino>(q("ma")).at(0).second;
            const std::size_t movimenti = all<RecMovimMagazzino>(q("mm")).size();
            ASSERT_TRUE(registraDocumento(notaCredito(n.constData())).registrato());
            const QString rif = q("1000") + QString::fromLatin1(n);
            EXPECT_EQ(scadenze<RecScadClientiRd>("sd", rif).size(), scadenzario ? 1u : 0u);
            const auto mm = all<RecMovimMagazzino>(q("mm"));
            EXPECT_EQ(mm.size(), movimenti + (reso ? 1 : 0));
            const RecMagazzino dopo = all<RecMagazzino>(q("ma")).at(0).second;
            if (reso) {
                EXPECT_EQ(mm.back().second.tipo, q("rc"));
                EXPECT_DOUBLE_EQ(dopo.resoclienti, prima.resoclienti + 2);
                EXPECT_DOUBLE_EQ(dopo.valoreresoclienti, prima.valoreresoclienti + 21.78);
                EXPECT_DOUBLE_EQ(dopo.esistenza, prima.esistenza + 2);
            } else {
                EXPECT_DOUBLE_EQ(dopo.resoclienti, prima.resoclienti);
            }
        }
    }
}

TEST_F(ScrittureDocumento, CreditNoteVariants)
{
    struct Caso {
        const char* nome;
        std::function<void(ScrittureDocumento&, RegistrazioneDocumento&)> cambia;
        std::vector<std::string> giornale;
        std::vector<std::string> iva;
        std::function<void(ScrittureDocumento&, const QString& riferimento)> ancora = {};
    };
    auto riga = [](double importo) {
        return [importo](ScrittureDocumento&, RegistrazioneDocumento& r) {
            unaRiga(r, importo, "22", "00040");
            r.documento.sconti1[1] = 0;
            r.totali.scontocassa = Money();
        };
    };
    const Caso casi[] = {
        {"packing only", [](ScrittureDocumento&, RegistrazioneDocumento& r) {
             r.documento.imballo = Money::fromUnits(5); r.totali.codivaimballo = q("22"); },
         {"00100 C 32.13", "00040 D 21.34", "00017 D 5.00", "00012 D 5.79"}, {"22 -26.34 -5.79 ' 22'"}},
        {"typed stamp duty", [](ScrittureDocumento&, RegistrazioneDocumento& r) { r.documento.bollo = Money::fromUnits(2); },
         {"00100 C 28.03", "00040 D 21.34", "00019 D 2.00", "00012 D 4.69"}, {"22 -21.34 -4.69 ' 22'", "ES -2.00 0.00 ' 0'"}},
        {"no stamp duty from the scale", [this](ScrittureDocumento&, RegistrazioneDocumento&) {
             RecPianoConti c = account(q("00100"));
             c.addebitobollo = 1;
             put(q("pc"), q("00100"), c);
             parametri().sogliabollooltre = 1;
             parametri().importobollooltre = 2; },
         {"00100 C 26.03", "00040 D 21.34", "00012 D 4.69"}, {"22 -21.34 -4.69 ' 22'"}},
        {"exempt", [](ScrittureDocumento&, RegistrazioneDocumento& r) {
             r.documento.regimeiva = 1; r.documento.codivacliente = q("E"); r.totali.esente = true; },
         {"00100 C 21.34", "00040 D 21.34"}, {"E -21.34 0.00 ' 0'"}},
        {"suspended", [](ScrittureDocumento&, RegistrazioneDocumento& r) { r.documento.regimeiva = 2; },
         {"00100 C 26.03", "00040 D 21.34", "00012 D 4.69"}, {}},
        {"negative VAT total", riga(-100),
         {"00100 C -122.00", "00040 D -100.00", "00012 D -22.00"}, {"22 100.00 22.00 ' 22'"},
         // A positive amount to the due dates: the customer's instalments, and no bank-receipt line.
         [](ScrittureDocumento& f, const QString& rif) {
             const auto st = f.scadenze<RecScadClientiRb>("st", rif);
             ASSERT_EQ(st.size(), 2u);
             EXPECT_DOUBLE_EQ(st[0].importo + st[1].importo, 122);
             EXPECT_TRUE(f.scadenze<RecScadClientiRd>("sd", rif).empty());
         }},
    };
    parametri().notacreditoscadenzario = 1;
    int numero = 20;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QByteArray n = QByteArray::number(++numero);
        RegistrazioneDocumento r = notaCredito(n.constData());
        c.cambia(*this, r);
        const EsitoDocumento e = registraDocumento(r);
        ASSERT_TRUE(e.registrato()) << e.stato << " " << e.rifiuto.testo.toStdString() << " "
                                    << fake->lastMessage().toStdString();
        const QString registrazione = registrazioneDi(e);
        EXPECT_EQ(giornale(registrazione), c.giornale);
        EXPECT_EQ(bilancio(registrazione), "balanced");
        const QString rif = q("1") + QString::fromLatin1(n).rightJustified(5, u'0');
        EXPECT_EQ(registroIva(rif), c.iva);
        if (c.ancora)
            c.ancora(*this, rif);
    }
}

TEST_F(ScrittureDocumento, CreditNoteReferenceChecks)
{
    struct Caso {
        const char* numero;
        const char* data;
        CampoDocumento campo;
    };
    for (const Caso& c : {Caso{"", "15/03/2002", CampoDocumento::RiferimentoNumero},
                          Caso{"12", "", CampoDocumento::RiferimentoData},
                          Caso{"12", "__/__/____", CampoDocumento::RiferimentoData},
                          Caso{"12a", "15/03/2002", CampoDocumento::RiferimentoNumero},
                          Caso{"+12", "15/03/2002", CampoDocumento::RiferimentoNumero},
                          Caso{"-12", "15/03/2002", CampoDocumento::RiferimentoNumero}}) {
        SCOPED_TRACE(c.numero);
        RegistrazioneDocumento r = notaCredito();
        r.documento.riferimentonumero = q(c.numero);
        r.documento.riferimentodata = q(c.data);
        const EsitoDocumento e = registraDocumento(r);
        EXPECT_FALSE(e.registrato());
        EXPECT_EQ(e.rifiuto.testo, q("Non è stato inserito il riferimento alla fattura"));
        EXPECT_EQ(e.rifiuto.pagina, 0);
        EXPECT_EQ(e.rifiuto.campo, c.campo);
    }
    EXPECT_TRUE(all<RecMovContabili>(q("mc")).empty());
    EXPECT_TRUE(all<RecDocumenti>(q("xx")).empty());
}

TEST_F(ScrittureDocumento, ACreditNoteSharesTheNumbersOfItsRegisterOnly)
{
    documento(90, 6, q("200010"));  // invoice 10 of register 2
    documento(91, 6, q("100011"));  // invoice 11 of register 1
    fake->answers.push_back(Answer::No);
    RegistrazioneDocumento r = notaCredito("10");
    r.documento.registro = q("2");
    entraNumero(r.documento, q("2"));
    EXPECT_FALSE(registraDocumento(r).registrato());
    EXPECT_EQ(domande(), 1u);
    RegistrazioneDocumento s = notaCredito("11");
    s.documento.registro = q("2");
    entraNumero(s.documento, q("2"));
    EXPECT_TRUE(registraDocumento(s).registrato());
    EXPECT_EQ(domande(), 1u);
}

TEST_F(ScrittureDocumento, AFailureAtEachWriteOfACreditNoteLeavesNothing)
{
    parametri().notacreditoscadenzario = 1;
    parametri().resonotacredito = 1;
    EXPECT_GE(ogniScritturaNulla(notaCredito()), 15);
}

// ---- Foreign currency ---------------------------------------------------------------

TEST_F(ScrittureDocumento, RatesAtTheirFullDecimals)
{
    struct Caso {
        double cambio;
        Money importo;
        Edition edizione;
        Money atteso;
    };
    const Caso casi[] = {
        {1.5, Money::fromCents(29), Edition::Euro, Money::fromCents(44)},  // exact half cent
        {1.2345679, Money::fromUnits(1000), Edition::Euro, Money::fromCents(123457)},
        {1.2346, Money::fromUnits(1000), Edition::Euro, Money::fromCents(123460)},  // a rate cut to 4 decimals
        {1.95583, Money::fromUnits(30), Edition::Euro, Money::fromCents(5867)},
        {1.95583, Money::fromUnits(10), Edition::Euro, Money::fromCents(1956)},
        {1936.27, Money::fromUnits(10), Edition::Lire, Money::fromUnits(19362)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cambio);
        EXPECT_EQ(inValutaNazionale(c.importo, c.cambio, c.edizione), c.atteso);
    }
}

// A foreign document brought home. Lire edition: prices, amounts and charges
// cut to the Lira, the whole-Lire breakdown (VAT Int(x + 0,9)) and the
// taxable total cut to the Lira. Euro edition: the converted charges to the
// cent, half up, and the taxable total keeps its cents.
TEST_F(ScrittureDocumento, AForeignDocumentConvertedInBothEditions)
{
    struct Caso {
        Edition e;
        double cambio;
        Money trasporto;
        double prezzo;
        Money trasportoConvertito, imponibile, iva, totale;
    };
    const Caso casi[] = {
        {Edition::Lire, 1936.27, Money::fromUnits(15), 19362, Money::fromUnits(29044),  // 29.044,05
         Money::fromUnits(48406), Money::fromUnits(10650), Money::fromUnits(59056)},
        {Edition::Euro, 1.5, Money::fromCents(1001), 15, Money::fromCents(1502),  // 15,015
         Money::fromCents(3002), Money::fromCents(660), Money::fromCents(3662)},  // VAT 6,6044
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cambio);
        Documento d;
        d.codiciivaslot[0] = q("22");
        d.aliquoteslot[0] = Money::fromUnits(22);
        riga(d, 1, "A1", 10, "22", "00040");
        d.trasporto = c.trasporto;
        RegoleTotali r;
        r.edizione = c.e;
        r.estera = true;
        r.codivatrasporto = q("22");
        convertiRighe(d, c.cambio, c.e);
        const Totali t = calcolaestero(d, c.cambio, r);
        EXPECT_EQ(d.prezzi[1], c.prezzo);
        EXPECT_EQ(d.importi[1], c.prezzo);
        EXPECT_EQ(d.trasporto, c.trasportoConvertito);
        EXPECT_EQ(t.totalemerce, Money::fromDouble(c.prezzo));
        EXPECT_EQ(t.totaleimponibile, c.imponibile);
        EXPECT_EQ(t.totaleiva, c.iva);
        EXPECT_EQ(t.totaledocumento, c.totale);
    }
}

TEST_F(ScrittureDocumento, AForeignInvoicePostsInTheHomeCurrencyAndKeepsItsOwnRecord)
{
    const EsitoDocumento e = registraDocumento(estera());
    ASSERT_TRUE(e.registrato()) << e.stato << " " << e.rifiuto.testo.toStdString() << " "
                                << fake->lastMessage().toStdString();
    EXPECT_EQ(giornale(q("42")),
              (std::vector<std::string>{"00100 D 107.37", "00040 C 58.67", "00016 C 29.34", "00012 C 19.36"}));
    EXPECT_EQ(registroIva(q("100012")), std::vector<std::string>{"22 88.01 19.36 ' 22'"});
    EXPECT_DOUBLE_EQ(fatture().at(0).second.totalemerce, 58.67);
    const auto ag = provvigioni(q("100012"));
    ASSERT_EQ(ag.size(), 1u);
    EXPECT_DOUBLE_EQ(ag[0].provvigione, 2.93);
    const RecDocumenti rec = recordDi(e);
    EXPECT_DOUBLE_EQ(rec.prezzo[1], 10);
    EXPECT_DOUBLE_EQ(rec.importo[1], 30);
    EXPECT_DOUBLE_EQ(rec.quantita[1], 3);
    EXPECT_DOUBLE_EQ(rec.spesetrasporto, 15);
    EXPECT_DOUBLE_EQ(rec.totalemerce, 30);
    const auto slot = std::size_t(std::find(rec.riepilogocodiva.begin(), rec.riepilogocodiva.end(), q("22")) -
                                  rec.riepilogocodiva.begin());
    ASSERT_LT(slot, 25u);
    EXPECT_DOUBLE_EQ(rec.riepilogoimponibile[slot], 45);
    EXPECT_DOUBLE_EQ(rec.riepilogoimportoiva[slot], 9.90);
    EXPECT_EQ(rec.valutaestera, 1);
    EXPECT_DOUBLE_EQ(rec.cambio, 1.95583);
    EXPECT_EQ(rec.siglavaluta, q("DEM"));
    EXPECT_DOUBLE_EQ(rec.provvigioneagente1, 1.50);
    EXPECT_EQ(rec.numeroregistrazione, q("42"));
}

TEST_F(ScrittureDocumento, AForeignAccompanyingInvoiceMovesStockAtHomeValues)
{
    const EsitoDocumento e = registraDocumento(estera(9));
    ASSERT_TRUE(e.registrato());
    const auto mm = all<RecMovimMagazzino>(q("mm"));
    ASSERT_EQ(mm.size(), 1u);
    EXPECT_DOUBLE_EQ(mm[0].second.valore, 58.67);
    EXPECT_DOUBLE_EQ(mm[0].second.quantita, 3);
    const RecDocumenti rec = recordDi(e);
    EXPECT_EQ(rec.movimentomagazzino[1], mm[0].first);
    EXPECT_DOUBLE_EQ(rec.importo[1], 30);
    EXPECT_EQ(rec.numeroregistrazione, q("42"));
}

TEST_F(ScrittureDocumento, TheRateWithAndWithoutTheTick)
{
    RegistrazioneDocumento zero = estera();
    zero.cambio = 0;
    const EsitoDocumento e = registraDocumento(zero);
    EXPECT_FALSE(e.registrato());
    EXPECT_EQ(e.rifiuto.testo, q("Non è stato inserito il cambio"));
    EXPECT_EQ(e.rifiuto.pagina, 0);
    EXPECT_EQ(e.rifiuto.campo, CampoDocumento::Cambio);
    EXPECT_TRUE(all<RecMovContabili>(q("mc")).empty());
    EXPECT_TRUE(all<RecDocumenti>(q("xx")).empty());
    // Without the tick the rate is ignored, the code stored as typed.
    RegistrazioneDocumento casa = estera();
    casa.estera = false;
    casa.totali.estera = false;
    const EsitoDocumento f = registraDocumento(casa);
    ASSERT_TRUE(f.registrato());
    EXPECT_EQ(giornale(q("42")).front(), "00100 D 54.90");
    const RecDocumenti rec = recordDi(f);
    EXPECT_EQ(rec.valutaestera, 0);
    EXPECT_EQ(rec.cambio, 0);
    EXPECT_EQ(rec.siglavaluta, q("DEM"));
}

TEST_F(ScrittureDocumento, AFailureAtEachWriteOfAForeignDocumentLeavesNothing)
{
    EXPECT_GE(ogniScritturaNulla(estera(9)), 15);
}

// ---- The receipt ----------------------------------------------------------------------

TEST_F(ScrittureDocumento, ReceiptWritesItsRegisterLinesAndCounterOnly)
{
    const EsitoDocumento e = registraDocumento(ricevuta());
    ASSERT_TRUE(e.registrato());
    const auto ic = all<RecIvaCorrispettivi>(q("ic"));
    ASSERT_EQ(ic.size(), 2u);
    EXPECT_DOUBLE_EQ(ic[0].second.imponibile, 100);
    EXPECT_DOUBLE_EQ(ic[0].second.importoiva, 22);
    EXPECT_EQ(ic[0].second.aliquota, q(" 22"));
    EXPECT_DOUBLE_EQ(ic[1].second.imponibile, 0.94);
    EXPECT_DOUBLE_EQ(ic[1].second.importoiva, 0.10);
    EXPECT_EQ(ic[1].second.aliquota, q(" 10"));
    for (const auto& [k, r] : ic) {
        EXPECT_EQ(r.registronumero, q("200007"));
        EXPECT_EQ(r.datadocumento, q("20020320"));
        EXPECT_EQ(r.mese, q("03"));
    }
    const auto mm = all<RecMovimMagazzino>(q("mm"));
    ASSERT_EQ(mm.size(), 2u);
    EXPECT_EQ(mm[0].second.tipo, q("sc"));
    EXPECT_DOUBLE_EQ(mm[0].second.valore, 100);
    EXPECT_DOUBLE_EQ(mm[1].second.valore, 0.94);
    EXPECT_EQ(counter(q("co2")).numero, 7);
    EXPECT_TRUE(all<RecMovContabili>(q("mc")).empty());
    EXPECT_EQ(counter(q("mc")).numero, 41);
    EXPECT_TRUE(all<RecIvaVendite>(q("iv")).empty());
    EXPECT_TRUE(all<RecFatt>(q("fa")).empty());
    EXPECT_TRUE(all<RecAgente>(q("ag")).empty());
    EXPECT_EQ(all<RecDocumenti>(q("xx")).size(), 1u);
}

TEST_F(ScrittureDocumento, AReceiptNumberTypedInTheJournalAsksTheClashQuestion)
{
    Libri::ricevuta(1, q("2"), 8);  // "200008", typed in the journal
    fake->answers.push_back(Answer::No);
    const EsitoDocumento e = registraDocumento(ricevuta("8"));
    EXPECT_FALSE(e.registrato());
    int domande = 0;
    for (const auto& ev : fake->events)
        domande += ev.kind == test::UiEvent::Question;
    EXPECT_EQ(domande, 1);
    EXPECT_EQ(all<RecIvaCorrispettivi>(q("ic")).size(), 1u);
    EXPECT_EQ(counter(q("co2")).numero, 6);
}

TEST_F(ScrittureDocumento, AFailureAtEachWriteOfAReceiptLeavesNothing)
{
    EXPECT_GE(ogniScritturaNulla(ricevuta()), 8);
}

// ---- A power cut ----------------------------------------------------------------

// Child: accompanying invoices 12, 13 and 14 in a copy of the folder, each
// told once done.
int fattureAccompagnatorieNelFiglio(const enginetest::Args& a)
{
    lumera::test::FakeUi silenzioso;
    bookstest::annoDalGenitore(a);
    parametriScritture();
    const QString cartella = QString::fromStdString(a.at(0));
    enginetest::cutStart(cartella);
    for (const char* numero : {"12", "13", "14"}) {
        if (!registraDocumento(fatturaBianchi(numero, 9)).registrato())
            return 2;
        enginetest::cutUnitDone(cartella);
    }
    return 0;
}
const enginetest::ChildRole accompagnatorieFiglio("accompagnatorietagliate", fattureAccompagnatorieNelFiglio);

// The power goes at any write or sync: every accompanying invoice told done
// is there with its stock movements, articles, journal lines, postings,
// register lines, due dates, turnover, commissions and counters; the one
// under way is there whole or not at all.
TEST_F(ScrittureDocumento, AccompanyingInvoicesOutliveAPowerCutWholeOrNotAtAll)
{
    const enginetest::CutReport r = enginetest::runCutCampaign(
        {contesto().sessione.cartelladati, "accompagnatorietagliate", bookstest::annoPerIlFiglio(), 60, {}});
    EXPECT_EQ(r.cutAfter.size(), 4u);
}

}  // namespace

// ---- A stored record posted ------------------------------------------------------------

class FatturaDaRecord : public ScrittureDocumento {
protected:
    void SetUp() override
    {
        ScrittureDocumento::SetUp();
        for (auto [codice, conto] : {std::pair{"A1", "00040"}, {"A2", "00041"}, {"A3", "00042"}, {"A4", "00040"}}) {
            RecMagazzino a = record<RecMagazzino>(q("ma"), chiaveArticolo(q("01"), q(codice)));
            a.contropartita = q(conto);
            put(q("ma"), chiaveArticolo(q("01"), q(codice)), a);
        }
    }
    // The editor's invoice 12 as a record would store it.
    RecDocumenti memorizzata()
    {
        RegistrazioneDocumento r = fattura();
        calcola1(r.documento, r.totali);
        return recordDocumento(r, q("00100"), q("01"));
    }
    int posta(const RecDocumenti& rec, EsitoFatturaMemorizzata& e, int tipo = 8)
    {
        CondizioneDocumento c;
        if (const int s = condizioneDocumento(rec.condizionepagamento, c); s != VmxOk)
            return s;
        return inUnita([&] { return registraFatturaMemorizzata({rec, tipo, 12, q("15/03/2002"), c}, e); });
    }
};

TEST_F(FatturaDaRecord, PostsAsTheEditorsInvoice)
{
    EsitoFatturaMemorizzata e;
    ASSERT_EQ(posta(memorizzata(), e), 0);
    EXPECT_EQ(e.numeroregistrazione, q("42"));
    const std::vector<std::string> attese = {
        "00100 D 293.29", "00040 C 125.72", "00041 C 97.99", "00042 C 16.33", "00016 C 10.00", "00012 C 43.25",
        "00100 C 146.65 Ric. bancaria 30/04/2002", "00100 C 146.64 Ric. bancaria 31/05/2002",
        "00022 D 293.29 Ric. bancaria "};
    EXPECT_EQ(giornale(q("42")), attese);
    EXPECT_EQ(registroIva(q("100012")), (std::vector<std::string>{"22 152.05 33.45 ' 22'", "10 97.99 9.80 ' 10'"}));
    EXPECT_EQ(scadenze<RecScadClientiRb>("st", q("100012")).size(), 2u);
    ASSERT_EQ(fatture().size(), 1u);
    EXPECT_DOUBLE_EQ(fatture()[0].second.totalemerce, 244.94);
    EXPECT_EQ(e.provvigioni.agente1, Money::fromCents(1225));
    EXPECT_EQ(e.provvigioni.agente2, Money::fromCents(625));
    EXPECT_EQ(provvigioni(q("100012")).size(), 2u);
    // Nothing of the record itself: that is the caller's.
    EXPECT_TRUE(all<RecDocumenti>(q("xx")).empty());
}

TEST_F(FatturaDaRecord, TheRecordsOwnExemptionNotTheCards)
{
    RecDocumenti rec = memorizzata();
    rec.regimeiva = 1;
    rec.codivacliente = q("E");
    rec.condizionepagamento.clear();
    rec.spesetrasporto = 0;
    for (std::size_t s = 0; s < 25; ++s)
        rec.riepilogoimponibile[s] = rec.riepilogoimportoiva[s] = 0;
    rec.riepilogoimponibile[0] = 100;  // "22", its VAT kept on the slot
    rec.riepilogoimportoiva[0] = 22;
    rec.codicearticolo[2].clear();
    rec.codicearticolo[3].clear();
    rec.codicearticolo[4].clear();
    rec.importo[1] = 100;
    rec.totalemerce = 100;
    EsitoFatturaMemorizzata e;
    ASSERT_EQ(posta(rec, e), 0);
    EXPECT_EQ(giornale(q("42")), (std::vector<std::string>{"00100 D 100.00", "00040 C 100.00"}));
    EXPECT_EQ(registroIva(q("100012")), (std::vector<std::string>{"E 100.00 0.00 ' 0'"}));
}

TEST_F(FatturaDaRecord, MissingArticleOrNoRevenueAccountPostsNothing)
{
    {
        RecDocumenti rec = memorizzata();
        rec.codicearticolo[3] = q("ZZ");
        EsitoFatturaMemorizzata e;
        EXPECT_LT(posta(rec, e), 0);
        EXPECT_EQ(e.codiceMancante, q("ZZ"));
    }
    {
        RecDocumenti rec = memorizzata();
        for (auto c : {"A1", "A2", "A3", "A4"}) {
            RecMagazzino a = record<RecMagazzino>(q("ma"), chiaveArticolo(q("01"), q(c)));
            a.contropartita.clear();
            put(q("ma"), chiaveArticolo(q("01"), q(c)), a);
        }
        EsitoFatturaMemorizzata e;
        EXPECT_LT(posta(rec, e), 0);
        EXPECT_TRUE(e.senzaContropartite);
    }
    EXPECT_TRUE(all<RecMovContabili>(q("mc")).empty());
    EXPECT_TRUE(all<RecIvaVendite>(q("iv")).empty());
    EXPECT_TRUE(fatture().empty());
    EXPECT_EQ(counter(q("mc")).numero, 41);
}

// ---- The same sale by both paths ------------------------------------------------------

namespace {

// What a sale leaves in the books: the journal, both registers, the due dates.
struct Lasciato {
    std::vector<std::pair<QString, RecMovContabili>> mc;
    std::vector<std::pair<QString, RecIvaVendite>> iv;
    std::vector<std::pair<QString, RecIvaCorrispettivi>> ic;
    std::vector<std::pair<QString, RecScadClientiRd>> sd;
    std::vector<std::pair<QString, RecScadClientiRb>> st;
};

// The fields in which two records differ, by name ("" when none).
std::string differenze(const Record& a, const Record& b)
{
    const RecordType& t = a.recordType();
    std::string out;
    for (const FieldDesc& f : t.fields) {
        bool uguale = true;
        for (int i = 0; i < f.count && uguale; ++i) {
            switch (f.kind) {
            case FieldKind::String: uguale = f.at<QString>(a)[i] == f.at<QString>(b)[i]; break;
            case FieldKind::Double: uguale = f.at<double>(a)[i] == f.at<double>(b)[i]; break;
            case FieldKind::Integer: uguale = f.at<std::int16_t>(a)[i] == f.at<std::int16_t>(b)[i]; break;
            case FieldKind::Long: uguale = f.at<std::int32_t>(a)[i] == f.at<std::int32_t>(b)[i]; break;
            }
        }
        if (!uguale)
            out += f.name.toStdString() + " ";
    }
    return out;
}

// Every record of the archives a sale touches, to put the books back as they were.
using Fotografia = std::vector<std::pair<QString, std::vector<std::pair<QString, std::shared_ptr<Record>>>>>;
const char* const kArchiviDiUnaVendita[] = {"pc", "pr", "mc", "tt", "iv", "ic", "sd", "st", "xx", "fa", "ag", "mm", "ma"};

template <class R>
void stessiRecord(const std::vector<std::pair<QString, R>>& a, const std::vector<std::pair<QString, R>>& b,
                  const char* archivio)
{
    ASSERT_EQ(a.size(), b.size()) << archivio;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].first, b[i].first) << archivio;
        EXPECT_EQ(differenze(a[i].second, b[i].second), "") << archivio << " " << a[i].first.toStdString();
    }
}

// A document line: article, amount, VAT code, revenue account ("" none).
struct RigaEmessa {
    const char *codice;
    double importo;
    const char *codiva, *conto;
};

struct VenditaDueVie {
    const char* nome;
    int tipo;                     // the editor's kind: 8 invoice, 10 credit note, 13 receipt
    std::vector<RigaEmessa> righe;
    double trasporto;
    double scontocassa;           // percent
    const char* condizione;       // the document's and the customer's own ("" none)
};

}  // namespace

// A sale typed in the sales registration and the same sale issued in the
// document editor end in the same decision of their lines: the typed rows
// are the editor's counter-accounts after the cash discount and its charges,
// each carrying its code, and its breakdown's VAT. What only the editor does
// is the editor's: its lines are marked as issued documents, an "rb"
// condition adds the bank receipts after the VAT, its receipt writes the
// register alone.
TEST_F(ScrittureDocumento, TheTypedSaleAndTheIssuedDocumentPostAlike)
{
    const char* rb = "Ricevuta bancaria 30/60 gg. f.m.";
    const char* rd = "Rimessa diretta 30 gg. f.m.";
    const VenditaDueVie casi[] = {
        {"invoice: two codes, three accounts, transport, cash discount, bank receipts",
         8, {{"A1", 108.90, "22", "00040"}, {"A2", 99.99, "10", "00041"}, {"A3", 16.67, "22", "00042"},
             {"A4", 19.38, "22", "00040"}}, 10, 2, rb},
        {"invoice: no charges, no discount, remittance", 8,
         {{"A1", 100, "22", "00040"}, {"A2", 50, "10", "00041"}, {"A3", 20, "22", "00042"}}, 0, 0, rd},
        {"invoice: an exempt code, no terms", 8, {{"A1", 20, "22", "00040"}, {"A2", 80, "E", "00041"}}, 0, 0, ""},
        {"invoice: bank receipts without discount", 8, {{"A1", 300, "22", "00040"}}, 15, 0, rb},
        {"credit note: cash discount, transport", 10, {{"A1", 21.78, "22", "00040"}, {"A2", 10, "10", "00041"}},
         5, 2, ""},
        {"receipt: two codes", 13, {{"A1", 122, "22", ""}, {"A2", 11, "10", ""}}, 0, 0, ""},
    };
    auto lasciato = [&] {
        Lasciato l;
        l.mc = all<RecMovContabili>(q("mc"));
        l.iv = all<RecIvaVendite>(q("iv"));
        l.ic = all<RecIvaCorrispettivi>(q("ic"));
        l.sd = all<RecScadClientiRd>(q("sd"));
        l.st = all<RecScadClientiRb>(q("st"));
        return l;
    };
    auto fotografa = [&] {
        Fotografia f;
        for (const char* codice : kArchiviDiUnaVendita) {
            auto& righe = f.emplace_back(q(codice), decltype(f)::value_type::second_type{}).second;
            const VmxHandle h = bookstest::openArchive(q(codice));
            QString iv, pk;
            for (std::shared_ptr<Record> r(blankRecord(q(codice))); VmxGet(h, 0, VmxNext, QString(), iv, pk, *r) == VmxOk;
                 r = std::shared_ptr<Record>(blankRecord(q(codice))))
                righe.emplace_back(pk, r);
            VmxClose(h);
        }
        return f;
    };
    auto ripristina = [&](const Fotografia& f) {
        for (const auto& [codice, righe] : f) {
            const std::vector<QString> chiavi = keysOf(codice);
            const VmxHandle h = bookstest::openArchive(codice);
            for (const QString& k : chiavi)
                ASSERT_EQ(VmxDelete(h, k), VmxOk) << codice.toStdString();
            for (const auto& [k, r] : righe)
                ASSERT_EQ(VmxPut(h, k, *r, VmxWrite), VmxOk) << codice.toStdString();
            VmxClose(h);
        }
    };
    for (const VenditaDueVie& c : casi) {
        SCOPED_TRACE(c.nome);
        const Fotografia prima = fotografa();
        const bool corrispettivo = c.tipo == kTipoCorrispettivo, nota = c.tipo == kTipoNotaCredito;
        // The editor's document and what it computes.
        condizione(q("00100"), q(c.condizione));
        RegistrazioneDocumento r = corrispettivo ? ricevuta() : fattura(nota ? "15" : "12", c.tipo);
        Documento& d = r.documento;
        unaRiga(r, 0, "", "");
        d.codici[1].clear();
        d.descrizioni[1].clear();
        for (std::size_t n = 0; n < c.righe.size(); ++n) {
            const RigaEmessa& e = c.righe[n];
            riga(d, int(n) + 1, e.codice, e.importo, e.codiva, e.conto);
        }
        d.trasporto = Money::fromDouble(c.trasporto);
        d.condizionepagamento = q(c.condizione);
        r.totali.scontocassa = Money::fromDouble(c.scontocassa);
        r.scontocassa = c.scontocassa;
        if (nota) {
            d.data = q("20/03/2002");
            d.riferimentonumero = q("12");
            d.riferimentodata = q("15/03/2002");
        }
        if (!corrispettivo)
            scegliParte(d, account(q("00100")));
        Documento calcolato = d;
        const Totali t = corrispettivo ? ripartizioneCorrispettivo(calcolato, r.totali) : calcola1(calcolato, r.totali);

        // The same sale as typed: one row per counter-account (a receipt's
        // slots on one revenue account), the transport on its own account,
        // each code's VAT on its first row.
        Vendita v;
        v.tipo = corrispettivo ? TipoVendita::Corrispettivo : nota ? TipoVendita::NotaCredito : TipoVendita::Fattura;
        v.annolavoro = q("2002");
        v.dataregistrazione = v.datadocumento = d.data;
        v.numerodocumento = d.numero;
        v.descrizione = corrispettivo ? q("Corrispettivo") : nota ? q("Nota credito") : q("Fattura vendita");
        v.parte = corrispettivo ? q("Cassa") : q("Bianchi Spa");
        v.registro = d.registro;
        v.numeroriferimento = d.riferimentonumero;
        v.datariferimento = d.riferimentodata;
        std::size_t n = 0;
        auto rigaDigitata = [&](const QString& conto, Money imponibile, const QString& codiva) {
            RigaVendita& g = v.righe[n++];
            g.contropartita = account(conto).descrizione;
            g.imponibile = {formatta(imponibile, q("#,##0.00")), imponibile.toDouble()};
            g.codiva = codiva;
        };
        if (corrispettivo) {
            for (std::size_t s = 0; s < calcolato.codiciivaslot.size(); ++s)
                if (!calcolato.imponibilislot[s].isZero())
                    rigaDigitata(q("00040"), calcolato.imponibilislot[s], calcolato.codiciivaslot[s]);
        } else {
            for (const VoceRiepilogo& e : riepilogoContropartite(calcolato, t, r.totali.scontocassa, Edition::Euro)) {
                QString codiva;
                for (const RigaEmessa& riga : c.righe)
                    if (e.conto == q(riga.conto) && codiva.isEmpty())
                        codiva = q(riga.codiva);
                rigaDigitata(e.conto, e.importo, codiva);
            }
            if (!d.trasporto.isZero())
                rigaDigitata(q("00016"), d.trasporto, parametri().codivatrasporto);
        }
        for (std::size_t s = 0; s < calcolato.codiciivaslot.size(); ++s) {
            if (calcolato.impostaslot[s].isZero())
                continue;
            auto it = std::find_if(v.righe.begin(), v.righe.end(),
                                   [&](const RigaVendita& g) { return g.codiva == calcolato.codiciivaslot[s]; });
            ASSERT_NE(it, v.righe.end());
            it->importoiva = {formatta(calcolato.impostaslot[s], q("#,##0.00")), calcolato.impostaslot[s].toDouble()};
        }
        v.totale = {formatta(t.totaledocumento, q("#,##0.00")), t.totaledocumento.toDouble()};

        const EsitoDocumento emesso = registraDocumento(r);
        ASSERT_TRUE(emesso.registrato()) << fake->lastMessage().toStdString();
        const Lasciato dalDocumento = lasciato();
        // The same books again, for the typed sale.
        ripristina(prima);
        condizione(q("00100"), q(c.condizione));
        const EsitoVendita digitato = registraVendita(v);
        ASSERT_EQ(digitato.stato, 0) << fake->lastMessage().toStdString();
        const Lasciato aMano = lasciato();

        stessiRecord(dalDocumento.iv, aMano.iv, "iv");
        stessiRecord(dalDocumento.ic, aMano.ic, "ic");
        stessiRecord(dalDocumento.sd, aMano.sd, "sd");
        stessiRecord(dalDocumento.st, aMano.st, "st");
        EXPECT_FALSE(dalDocumento.iv.empty() && dalDocumento.ic.empty());
        if (corrispettivo) {
            EXPECT_TRUE(dalDocumento.mc.empty());
            EXPECT_FALSE(aMano.mc.empty());
        } else {
            // The editor's lines are the typed ones, marked, then its bank receipts.
            std::vector<std::pair<QString, RecMovContabili>> attese = aMano.mc;
            for (auto& [k, l] : attese)
                l.emissionedocumenti = 1;
            const std::size_t ricevute = std::string(c.condizione) == rb ? 3 : 0;
            ASSERT_EQ(dalDocumento.mc.size(), attese.size() + ricevute);
            const std::vector<std::pair<QString, RecMovContabili>> prime(dalDocumento.mc.begin(),
                                                                         dalDocumento.mc.end() - long(ricevute));
            stessiRecord(prime, attese, "mc");
            for (std::size_t i = attese.size(); i < dalDocumento.mc.size(); ++i)
                EXPECT_TRUE(dalDocumento.mc[i].second.descrizione.startsWith(q("Ric. bancaria "))) << i;
        }
        EXPECT_EQ(dalDocumento.st.empty() && dalDocumento.sd.empty(), corrispettivo || nota || !*c.condizione);
        ripristina(prima);
    }
}
