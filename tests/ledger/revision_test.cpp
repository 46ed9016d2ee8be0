#include "ledger/revision.h"

#include "core/archives.h"
#include "core/engine/testhooks.h"
#include "ledger/posting.h"
#include "support/books_fixture.h"
#include "support/ogni_scrittura.h"

#include <map>

using namespace lumera;
using bookstest::Books;

namespace {

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

using test::ogniScrittura;

class Revisione : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        standardChart();
        putAccount(q("00004"), q("m"), q("00004"), QString());
        putAccount(q("00009"), q("cc"), q("00004"), q("00009"));
        putAccount(q("00060"), q("s"), q("00004"), q("00009"), q("Transito"));
        createArchives({"mc", "tt", "ct"});
        putCounter(q("mc"), 41);
        putCounter(q("dati"), 10);
    }

    static TestataMovimento testata()
    {
        TestataMovimento t;
        t.dataregistrazione = q("15/03/2005");
        t.numerodocumento = q("12");
        t.datadocumento = q("10/03/2005");
        t.descrizione = q("Saldo");
        t.annolavoro = q("2005");
        return t;
    }

    // The first makes registration "42": lines 42-44, counter "mc" left at 44.
    QString registraTre()
    {
        std::vector<RigaMovimento> g(100);
        g[0] = {q("Spese"), q("acconto"), 100, 0};
        g[2] = {q("Rossi"), QString(), 0, 60};
        g[5] = {q("Bianchi"), QString(), 0, 40};
        const QString numero = registramovimentogenerico(testata(), g).numeroregistrazione;
        EXPECT_FALSE(numero.isEmpty());
        fake->clear();
        return numero;
    }

    struct Stato {
        std::vector<std::pair<QString, QString>> mc;  // key, registration number + account
        std::vector<QString> tt;
        std::int32_t contatoreMc, contatoreDati;
        std::map<QString, std::tuple<double, double, double>> conti;
        std::vector<QString> ct;
        bool operator==(const Stato&) const = default;
    };
    Stato stato()
    {
        Stato s;
        for (const auto& [k, l] : all<RecMovContabili>(q("mc")))
            s.mc.push_back({k, l.numeroregistrazione + u'|' + l.sottoconto + u'|' + QString::number(l.dare - l.avere)});
        s.tt = keysOf(q("tt"));
        s.contatoreMc = counter(q("mc")).numero;
        s.contatoreDati = counter(q("dati")).numero;
        for (const char* k : {"00001", "00002", "00003", "00004", "00005", "00006", "00008", "00009", "00051", "00052",
                              "00053", "00060"}) {
            const RecPianoConti r = account(q(k));
            s.conti[q(k)] = {r.progdare, r.progavere, r.saldo};
        }
        for (const auto& [k, c] : all<RecCt>(q("ct")))
            s.ct = {c.chiusuraeconomici, c.chiusurapatrimoniali, c.bilancioapertura, c.trasferimentopartite,
                    c.trasferimentodocumenti, c.dataapertura};
        return s;
    }

    void cancellaRiga(const QString& chiave)
    {
        ArchivioAperto mc;
        ASSERT_EQ(mc.apri(nomeArchivio(contesto().sessione.cartelladati, q("mc"), contesto().sessione.annolavoro,
                                       contesto().sessione.codiceazienda)),
                  VmxOk);
        ASSERT_EQ(VmxDelete(mc.h, chiave), VmxOk);
    }

    // A journal line written straight into "mc" (posted when asked).
    void linea(const QString& chiave, const QString& numero, const QString& tipo, const QString& conto, double dare,
               double avere, bool posta, const QString& data = q("20050315"))
    {
        RecMovContabili l;
        l.numeroregistrazione = numero;
        l.tiporegistrazione = tipo;
        l.sottoconto = conto;
        l.dare = dare;
        l.avere = avere;
        l.dataregistrazione = data;
        l.numerodocumento = q("000001");
        l.datadocumento = data;
        l.datanumero = data + q("000001");
        l.descrizione = q("Riga ") + chiave;
        put(q("mc"), chiave, l);
        if (posta) {
            ASSERT_EQ(aggiornasaldi(conto, dare, avere), VmxOk);
        }
    }

    void statoAnno(const char* ce, const char* cp, const char* ap, const char* data)
    {
        RecCt c;
        c.chiusuraeconomici = q(ce);
        c.chiusurapatrimoniali = q(cp);
        c.bilancioapertura = q(ap);
        c.trasferimentopartite = q("n");
        c.dataapertura = q(data);
        put(q("ct"), q("1"), c);
    }

    std::vector<QString> pagina(const QString& dalla, const PagineRegistrazioni::Filtro& f = {})
    {
        ArchivioAperto mc;
        EXPECT_EQ(mc.apri(nomeArchivio(contesto().sessione.cartelladati, q("mc"), contesto().sessione.annolavoro,
                                       contesto().sessione.codiceazienda)),
                  VmxOk);
        PagineRegistrazioni p(mc.h, contesto().archivi.archivio[kArchivioPc]);
        return p.prima(dalla, f);
    }
};

// ---- Generic revision ----------------------------------------------------------

TEST_F(Revisione, LoadingOnlyReadsAndFillsTheGrid)
{
    registraTre();
    const Stato prima = stato();
    RevisioneGenerica r;
    ASSERT_EQ(caricaRevisione(q("42"), r), 0);
    EXPECT_EQ(stato(), prima);
    EXPECT_EQ(r.testata.dataregistrazione, q("15/03/2005"));
    EXPECT_EQ(r.testata.datadocumento, q("10/03/2005"));
    EXPECT_EQ(r.testata.numerodocumento, q("12"));
    EXPECT_EQ(r.testata.descrizione, q("Saldo"));
    ASSERT_EQ(r.righe.size(), 3u);
    EXPECT_EQ(r.righe[0].conto, q("Spese"));
    EXPECT_EQ(r.righe[0].aggiuntiva, q("acconto"));
    EXPECT_EQ(r.righe[0].dare, 100.0);
    EXPECT_EQ(r.righe[1].conto, q("Rossi"));
    EXPECT_EQ(r.righe[1].avere, 60.0);
    EXPECT_EQ(r.righe[2].conto, q("Bianchi"));
    EXPECT_EQ(r.registrazione.linee.size(), 3u);
}

TEST_F(Revisione, RegistraUnchangedWritesANewNumberInRowOrder)
{
    registraTre();
    const Stato prima = stato();
    ASSERT_EQ(prima.contatoreMc, 44);
    RevisioneGenerica r;
    ASSERT_EQ(caricaRevisione(q("42"), r), 0);
    const EsitoMovimento e = registraRevisione(r);
    ASSERT_EQ(e.stato, 0);
    EXPECT_TRUE(fake->events.empty());
    EXPECT_EQ(e.numeroregistrazione, q("45"));
    const auto linee = all<RecMovContabili>(q("mc"));
    ASSERT_EQ(linee.size(), 3u);
    const char* attesi[][2] = {{"00000045", "00053"}, {"00000046", "00051"}, {"00000047", "00052"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(linee[i].first, q(attesi[i][0]));
        EXPECT_EQ(linee[i].second.sottoconto, q(attesi[i][1]));
        EXPECT_EQ(linee[i].second.numeroregistrazione, q("45"));
    }
    EXPECT_EQ(linee[0].second.descrizione, q("Saldo acconto"));
    EXPECT_EQ(stato().conti, prima.conti);
    std::map<QString, int> immagini;
    for (const auto& [k, t] : all<RecTt>(q("tt")))
        ++immagini[t.numeroregistrazione];
    EXPECT_EQ(immagini, (std::map<QString, int>{{q("42"), 3}, {q("45"), 3}}));

    // A second revision shows the description as typed, not grown.
    ASSERT_EQ(caricaRevisione(q("45"), r), 0);
    EXPECT_EQ(r.testata.descrizione, q("Saldo"));
    ASSERT_EQ(registraRevisione(r).numeroregistrazione, q("48"));
    EXPECT_EQ(all<RecMovContabili>(q("mc"))[0].second.descrizione, q("Saldo acconto"));
}

TEST(DescrizioneDigitata, TakesOffWhatRegisteringAppended)
{
    const struct {
        const char* memorizzata;
        const char* aggiuntiva;
        const char* attesa;
    } casi[] = {
        {"Saldo acconto", "acconto", "Saldo"},
        {"Saldo ", "", "Saldo"},
        {"Saldo  ", " ", "Saldo"},
        {"Saldo", "", "Saldo"},
        // Cut at 36 characters: the typed 30 come back whole.
        {"Pagamento fornitore marzo 2005 accon", "acconto iva", "Pagamento fornitore marzo 2005"},
        // Not what registering wrote: kept as it stands.
        {"Altro testo", "acconto", "Altro testo"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(descrizioneDigitata(q(c.memorizzata), q(c.aggiuntiva)), q(c.attesa)) << c.memorizzata;
}

TEST_F(Revisione, EliminaAsksThenTakesLinesAndAmountsOut)
{
    registraTre();
    Stato zero = stato();
    for (auto& [k, v] : zero.conti)
        v = {0.0, 0.0, 0.0};
    zero.mc.clear();

    RevisioneGenerica r;
    ASSERT_EQ(caricaRevisione(q("42"), r), 0);
    const Stato prima = stato();
    fake->answers = {Answer::No};
    EXPECT_FALSE(eliminaRevisione(r.registrazione));
    EXPECT_EQ(stato(), prima);
    ASSERT_EQ(fake->events.size(), 1u);
    EXPECT_EQ(fake->events[0].text, q("Cancellare la registrazione?"));
    EXPECT_EQ(fake->events[0].title, q("Attenzione"));
    EXPECT_EQ(fake->events[0].buttons, Buttons::YesNo);
    EXPECT_EQ(fake->events[0].defaultAnswer, Answer::No);

    fake->answers = {Answer::Yes};
    EXPECT_TRUE(eliminaRevisione(r.registrazione));
    const Stato dopo = stato();
    EXPECT_TRUE(dopo.mc.empty());
    EXPECT_EQ(dopo.conti, zero.conti);
    EXPECT_EQ(dopo.tt.size(), 3u) << "the input image stays";
}

TEST_F(Revisione, AnEmptiedGridTakesTheRegistrationOutAndWritesNothing)
{
    registraTre();
    RevisioneGenerica r;
    ASSERT_EQ(caricaRevisione(q("42"), r), 0);
    for (auto& riga : r.righe)
        riga = {};
    const EsitoMovimento e = registraRevisione(r);
    EXPECT_EQ(e.stato, 0);
    EXPECT_TRUE(e.numeroregistrazione.isEmpty());
    const Stato s = stato();
    EXPECT_TRUE(s.mc.empty());
    EXPECT_EQ(s.contatoreMc, 44);
    EXPECT_EQ(s.contatoreDati, 13);
    EXPECT_EQ(account(q("00053")).progdare, 0.0);
    EXPECT_EQ(account(q("00003")).progdare, 0.0);
    EXPECT_EQ(account(q("00051")).progavere, 0.0);
}

TEST_F(Revisione, ARegistrationChangedSinceLoadingIsRefusedWithNothingChanged)
{
    const struct {
        const char* nome;
        std::function<void(const Registrazione&)> cambia;
        const char* messaggio;
    } casi[] = {
        {"deleted on another workstation",
         [this](const Registrazione& r) {
             for (const auto& l : r.linee)
                 cancellaRiga(l.chiave);
         },
         "cambiata o cancellata"},
        {"a line deleted elsewhere", [this](const Registrazione& r) { cancellaRiga(r.linee[1].chiave); },
         "cambiata o cancellata"},
        {"an amount changed elsewhere",
         [this](const Registrazione& r) {
             for (auto [k, l] : all<RecMovContabili>(q("mc")))
                 if (k == r.linee[2].chiave) {
                     l.avere = 41;
                     put(q("mc"), k, l);
                 }
         },
         "cambiata o cancellata"},
        // Last: the other cases need the account's name.
        {"account renamed",
         [this](const Registrazione&) { putAccount(q("00051"), q("c"), q("00001"), q("00005"), q("Rossi Srl")); },
         "il conto \"Rossi\""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString numero = registraTre();
        RevisioneGenerica r;
        ASSERT_EQ(caricaRevisione(numero, r), 0);
        c.cambia(r.registrazione);
        const Stato prima = stato();
        fake->clear();
        const EsitoMovimento e = registraRevisione(r);
        EXPECT_NE(e.stato, 0);
        EXPECT_EQ(stato(), prima);
        EXPECT_TRUE(bookstest::shown(*fake, q(c.messaggio)));
    }
}

TEST_F(Revisione, AFailureAtAnyWriteOfRegistraLeavesTheOldRegistration)
{
    registraTre();
    RevisioneGenerica r;
    ASSERT_EQ(caricaRevisione(q("42"), r), 0);
    const Stato prima = stato();
    const int fallite = ogniScrittura([&] { return registraRevisione(r); },
                                      [&](const EsitoMovimento& e, bool fallita) {
                                          EXPECT_EQ(e.stato != 0, fallita);
                                          if (fallita) {
                                              EXPECT_EQ(stato(), prima);
                                          }
                                      });
    // Three reversals of three levels, three deletions, then the new writing.
    EXPECT_GE(fallite, 9 + 3 + 3 + 9 + 3);
}

// ---- Pages -------------------------------------------------------------------

TEST_F(Revisione, ARowShowsItsColumnsAndTheRegistrationFrom119)
{
    RecMovContabili l;
    l.dataregistrazione = q("20050315");
    l.numerodocumento = q("000123");
    l.datadocumento = q("20050310");
    l.descrizione = q("Una descrizione lunga più di ventinove caratteri");
    l.dare = 0;
    l.avere = 1234.5;
    l.numeroregistrazione = q("42");
    const QString r = rigaRevisione(l, q("Spese"), Edition::Euro);
    EXPECT_EQ(r.left(5), q("15/03"));
    EXPECT_EQ(r.mid(5, 6), q("   123"));
    EXPECT_EQ(r.mid(12, 10), q("10/03/2005"));
    EXPECT_EQ(r.mid(23, 29), q("Una descrizione lunga più di "));
    EXPECT_EQ(r.mid(53, 30), q("Spese").leftJustified(30));
    EXPECT_EQ(r.mid(83, 11), QString(11, u' '));
    EXPECT_EQ(r.mid(94, 11), q("    1234,50"));
    EXPECT_EQ(r.mid(105, 13), QString(13, u' '));
    EXPECT_EQ(registrazioneDellaRiga(r), q("42"));
    EXPECT_EQ(rigaRevisione(l, q("Spese"), Edition::Lire).mid(94, 11), q("       1235"));
    for (const char* vuota : {"", " "})
        EXPECT_TRUE(registrazioneDellaRiga(q(vuota)).isEmpty());
}

TEST_F(Revisione, PagesOf500LinesKeepRegistrationsTogether)
{
    // 400 registrations of 3 lines: 1200 lines.
    {
        ArchivioAperto mc;
        ASSERT_EQ(mc.apri(nomeArchivio(contesto().sessione.cartelladati, q("mc"), contesto().sessione.annolavoro,
                                       contesto().sessione.codiceazienda)),
                  VmxOk);
        for (int i = 0; i < 1200; ++i) {
            RecMovContabili l;
            l.numeroregistrazione = QString::number(i / 3 * 3 + 1);
            l.tiporegistrazione = q("mg");
            l.sottoconto = q("00053");
            l.dare = 1;
            l.dataregistrazione = q("20050315");
            l.numerodocumento = QString::number(i / 3).rightJustified(6, u'0');
            l.datadocumento = l.dataregistrazione;
            l.datanumero = l.dataregistrazione + l.numerodocumento;
            ASSERT_EQ(VmxPut(mc.h, QString::number(i + 1).rightJustified(8, u'0'), l, VmxInsert), VmxOk);
        }
    }
    ArchivioAperto mc;
    ASSERT_EQ(mc.apri(nomeArchivio(contesto().sessione.cartelladati, q("mc"), contesto().sessione.annolavoro,
                                   contesto().sessione.codiceazienda)),
              VmxOk);
    PagineRegistrazioni p(mc.h, contesto().archivi.archivio[kArchivioPc]);
    auto linee = [](const std::vector<QString>& r) {
        return std::count_if(r.begin(), r.end(), [](const QString& x) { return x.size() > 1; });
    };
    const auto p1 = p.prima(q("20050101"), {});
    EXPECT_EQ(linee(p1), 500);
    EXPECT_EQ(p1.size(), 500u + 167u);
    EXPECT_EQ(registrazioneDellaRiga(p1.back()), q("499"));
    const auto p2 = p.successiva({});
    EXPECT_EQ(linee(p2), 500);
    // The registration across the limit goes on after a separator.
    EXPECT_EQ(p2[0], q(" "));
    EXPECT_EQ(registrazioneDellaRiga(p2[1]), q("499"));
    EXPECT_EQ(registrazioneDellaRiga(p2[2]), QString());
    // A lookup on another handle does not move the pages.
    Registrazione r;
    {
        ArchivioAperto altro;
        ASSERT_EQ(altro.apri(nomeArchivio(contesto().sessione.cartelladati, q("mc"), contesto().sessione.annolavoro,
                                          contesto().sessione.codiceazienda)),
                  VmxOk);
        EXPECT_EQ(scegliRevisione(altro.h, p2[1], r), SceltaRevisione::Pronta);
    }
    EXPECT_EQ(linee(p.successiva({})), 200);
    EXPECT_TRUE(p.successiva({}).empty());
    EXPECT_EQ(p.stato(), 0);
}

TEST(GiraPagina, OnlyAFullPageTurns)
{
    EXPECT_FALSE(revisioneGiraPagina(0));
    EXPECT_FALSE(revisioneGiraPagina(498));
    EXPECT_TRUE(revisioneGiraPagina(499));
    EXPECT_TRUE(revisioneGiraPagina(667));
}

TEST_F(Revisione, YearEndTypesAreListedOnlyUnderTutti)
{
    linea(q("00000001"), q("1"), q("mg"), q("00053"), 5, 0, false);
    linea(q("00000002"), q("2"), q("ce"), q("00053"), 0, 5, false);
    linea(q("00000003"), q("3"), q("cp"), q("00053"), 0, 5, false);
    linea(q("00000004"), q("4"), q("ap"), q("00053"), 0, 5, false);
    linea(q("00000005"), q("5"), q("mg"), q("00053"), 0, 5, false, q("20050316"));
    auto numeri = [](const std::vector<QString>& righe) {
        QStringList n;
        for (const QString& r : righe)
            if (r.size() > 1)
                n << registrazioneDellaRiga(r);
        return n.join(u',');
    };
    PagineRegistrazioni::Filtro f;
    EXPECT_EQ(numeri(pagina(q("20050101"), f)), q("1,2,3,4,5"));
    f.allaData = q("20050315");
    EXPECT_EQ(numeri(pagina(q("20050101"), f)), q("1,2,3,4"));
    f.tipo = q("mg");
    EXPECT_EQ(numeri(pagina(q("20050101"), f)), q("1"));
    f.tipo = q("ce");  // no option of its own, but never listed apart from "Tutti" anyway
    f.allaData.clear();
    EXPECT_EQ(numeri(pagina(q("20050316"), f)), QString());
}

// ---- "&Varia" ----------------------------------------------------------------------

TEST_F(Revisione, VariaRefusesNoRowAndDocumentIssue)
{
    registraTre();
    auto l = all<RecMovContabili>(q("mc"))[0].second;
    l.emissionedocumenti = 1;
    put(q("mc"), q("00000042"), l);
    ArchivioAperto mc;
    ASSERT_EQ(mc.apri(nomeArchivio(contesto().sessione.cartelladati, q("mc"), contesto().sessione.annolavoro,
                                   contesto().sessione.codiceazienda)),
              VmxOk);
    const QString riga = rigaRevisione(l, q("Spese"), Edition::Euro);
    const struct {
        QString riga;
        SceltaRevisione attesa;
        const char* messaggio;
    } casi[] = {
        {QString(), SceltaRevisione::NessunArticolo, "Non è stato scelto un articolo"},
        {q(" "), SceltaRevisione::NessunArticolo, "Non è stato scelto un articolo"},
        {riga, SceltaRevisione::EmissioneDocumenti, "La registrazione è stata effettuata con l'emissione documenti"},
        {riga.left(118) + q("77"), SceltaRevisione::NonTrovata, nullptr},
    };
    for (const auto& c : casi) {
        fake->clear();
        Registrazione r;
        EXPECT_EQ(scegliRevisione(mc.h, c.riga, r), c.attesa) << qPrintable(c.riga);
        if (c.messaggio) {
            EXPECT_EQ(fake->messages(), std::vector<QString>{q(c.messaggio)});
        } else {
            EXPECT_TRUE(fake->events.empty());
        }
    }
}

// ---- Single cancellation ------------------------------------------------------------

TEST_F(Revisione, CancellationDeletesEveryLineAndLeavesTheBalances)
{
    registraTre();
    linea(q("00000045"), q("45"), q("mg"), q("00053"), 1, 0, false);
    const Stato prima = stato();
    const auto righe = pagina(q("20050101"));
    ASSERT_EQ(righe.size(), 6u);
    ASSERT_EQ(registrazioneDellaRiga(righe[4]), q("42"));

    fake->answers = {Answer::No};
    EXPECT_EQ(annullaRegistrazione(righe[4]), EsitoCancellazione::Rinunciata);
    EXPECT_EQ(stato(), prima);
    ASSERT_FALSE(fake->events.empty());
    EXPECT_EQ(fake->events.back().text, q("Cancellare la registrazione?"));
    EXPECT_EQ(fake->events.back().defaultAnswer, Answer::No);

    fake->answers = {Answer::Yes};
    EXPECT_EQ(annullaRegistrazione(righe[4]), EsitoCancellazione::Cancellata);
    const Stato dopo = stato();
    ASSERT_EQ(dopo.mc.size(), 1u);
    EXPECT_EQ(dopo.mc[0].first, q("00000045"));
    EXPECT_EQ(dopo.conti, prima.conti);
    EXPECT_EQ(dopo.tt, prima.tt);

    fake->clear();
    EXPECT_EQ(annullaRegistrazione(righe[4]), EsitoCancellazione::NonTrovata);
    EXPECT_TRUE(fake->events.empty());
    EXPECT_EQ(annullaRegistrazione(q(" ")), EsitoCancellazione::NessunaRiga);
    EXPECT_EQ(fake->messages(), std::vector<QString>{q("Non è stata scelta nessuna registrazione")});
}

TEST_F(Revisione, ARefusedDeleteLeavesTheWholeRegistrationAndIsReported)
{
    registraTre();
    const Stato prima = stato();
    const auto righe = pagina(q("20050101"));
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        fake->clear();
        fake->answers = {Answer::Yes};
        int scritture = 0;
        testhooks::setHook([&](testhooks::Point p, int) {
            return p == testhooks::Point::UnitWrite && ++scritture == n ? int(VmxIoError) : 0;
        });
        EXPECT_EQ(annullaRegistrazione(righe[1]), EsitoCancellazione::Fallita);
        testhooks::setHook(nullptr);
        EXPECT_EQ(stato(), prima);
        EXPECT_TRUE(bookstest::shown(*fake, q("Operazione non completata")));
    }
}

TEST_F(Revisione, CancellationRefusesYearEndRegistrations)
{
    statoAnno("n", "", "", "");
    for (const char* tipo : {"ce", "cp", "ap"}) {
        SCOPED_TRACE(tipo);
        linea(q("00000001"), q("1"), q(tipo), q("00053"), 5, 0, false);
        const Stato prima = stato();
        fake->clear();
        EXPECT_EQ(annullaRegistrazione(pagina(q("20050101"))[1]), EsitoCancellazione::FineAnno);
        EXPECT_EQ(stato(), prima);
        EXPECT_EQ(fake->messages(),
                  std::vector<QString>{q("La registrazione è di fine anno: annullarla dalla revisione della prima nota")});
    }
}

// ---- Year-end undo -------------------------------------------------------------------

class FineAnno : public Revisione {
protected:
    // Opening balance of 00051 (100), 00052 (-50), 00053 (30) against the transit 00060.
    void apertura()
    {
        const struct {
            const char* conto;
            double saldo;
        } conti[] = {{"00051", 100}, {"00052", -50}, {"00053", 30}};
        int chiave = 10;
        for (const auto& c : conti) {
            RecPianoConti r = account(q(c.conto));
            r.saldoiniziale = c.saldo;
            r.saldo = c.saldo;
            ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], q(c.conto), r, VmxWrite), VmxOk);
        }
        for (const auto& c : conti) {
            const double d = c.saldo > 0 ? c.saldo : 0, a = c.saldo < 0 ? -c.saldo : 0;
            linea(QString::number(chiave++).rightJustified(8, u'0'), q("10"), q("ap"), q(c.conto), d, a, false,
                  q("20050101"));
            linea(QString::number(chiave++).rightJustified(8, u'0'), q("10"), q("ap"), q("00060"), a, d, true,
                  q("20050101"));
        }
        statoAnno("n", "n", "n", "20050101");
    }
};

TEST_F(FineAnno, OpeningUndoReversesTheTransitLinesAndClearsItsMark)
{
    apertura();
    registraTre();  // the next registration must stay
    const Stato conRegistrazione = stato();
    fake->answers = {Answer::Yes};
    EXPECT_EQ(annullafineanno(q("10"), q("ap")), EsitoAnnullamento::Annullato);
    ASSERT_FALSE(fake->events.empty());
    EXPECT_EQ(fake->events[0].text, q("Si vogliono annullare le registrazioni del bilancio d'apertura ?"));
    EXPECT_EQ(fake->events[0].title, q("ATTENZIONE"));
    EXPECT_EQ(fake->events[0].defaultAnswer, Answer::No);

    const Stato s = stato();
    ASSERT_EQ(s.mc.size(), 3u);
    for (const auto& [k, v] : s.mc)
        EXPECT_TRUE(v.startsWith(q("42|"))) << qPrintable(k);
    for (const char* k : {"00060", "00004", "00009"})
        EXPECT_EQ(s.conti.at(q(k)), std::make_tuple(0.0, 0.0, 0.0)) << k;
    EXPECT_EQ(account(q("00051")).saldoiniziale, 100.0);
    EXPECT_EQ(account(q("00052")).saldoiniziale, -50.0);
    EXPECT_EQ(s.conti.at(q("00051")), conRegistrazione.conti.at(q("00051")));
    EXPECT_EQ(s.ct, (std::vector<QString>{q("n"), q("n"), QString(), q("n"), QString(), QString()}));
}

TEST_F(FineAnno, ClosingUndoRestoresEveryTotalAndClearsOnlyItsMark)
{
    registraTre();
    const Stato prima = stato();
    // Closing pairs, every line posted.
    linea(q("00000050"), q("50"), q("ce"), q("00053"), 0, 100, true, q("20051231"));
    linea(q("00000051"), q("50"), q("ce"), q("00060"), 100, 0, true, q("20051231"));
    linea(q("00000052"), q("50"), q("ce"), q("00051"), 60, 0, true, q("20051231"));
    linea(q("00000053"), q("50"), q("ce"), q("00060"), 0, 60, true, q("20051231"));
    statoAnno("n", "n", "", "");
    ASSERT_NE(stato().conti, prima.conti);
    fake->answers = {Answer::Yes};
    EXPECT_EQ(annullafineanno(q("50"), q("ce")), EsitoAnnullamento::Annullato);
    const Stato s = stato();
    EXPECT_EQ(s.mc, prima.mc);
    EXPECT_EQ(s.conti, prima.conti);
    EXPECT_EQ(s.ct, (std::vector<QString>{QString(), q("n"), QString(), q("n"), QString(), QString()}));
}

TEST_F(FineAnno, NoAndEveryFailureChangeNothingTheMarkIncluded)
{
    apertura();
    const Stato prima = stato();
    fake->answers = {Answer::No};
    EXPECT_EQ(annullafineanno(q("10"), q("ap")), EsitoAnnullamento::Rinunciato);
    EXPECT_EQ(stato(), prima);

    // The first line gone.
    fake->answers = {Answer::Yes};
    EXPECT_EQ(annullafineanno(q("99"), q("ap")), EsitoAnnullamento::Fallito);
    EXPECT_EQ(stato(), prima);
    EXPECT_FALSE(fake->messages().empty());

    // Any write refused.
    const int fallite = ogniScrittura(
        [&] {
            fake->answers = {Answer::Yes};
            return annullafineanno(q("10"), q("ap"));
        },
        [&](EsitoAnnullamento e, bool fallita) {
            EXPECT_EQ(e, fallita ? EsitoAnnullamento::Fallito : EsitoAnnullamento::Annullato);
            if (fallita) {
                EXPECT_EQ(stato(), prima);
            }
        });
    // Three transit reversals of three levels, six deletions, the mark.
    EXPECT_GE(fallite, 9 + 6 + 1);
}

TEST_F(FineAnno, AMissingAccountOrStatusRecordStopsTheUndo)
{
    apertura();
    const auto mc = keysOf(q("mc"));
    const RecPianoConti transito = account(q("00060"));
    ASSERT_EQ(VmxDelete(contesto().archivi.archivio[kArchivioPc], q("00060")), VmxOk);
    fake->answers = {Answer::Yes};
    EXPECT_EQ(annullafineanno(q("10"), q("ap")), EsitoAnnullamento::Fallito);
    EXPECT_EQ(keysOf(q("mc")), mc);
    ASSERT_EQ(all<RecCt>(q("ct")).size(), 1u);
    EXPECT_EQ(all<RecCt>(q("ct"))[0].second.bilancioapertura, q("n"));
    EXPECT_FALSE(fake->messages().empty());

    ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], q("00060"), transito, VmxWrite), VmxOk);
    {
        ArchivioAperto a;
        ASSERT_EQ(a.apri(nomeArchivio(contesto().sessione.cartelladati, q("ct"), contesto().sessione.annolavoro,
                                      contesto().sessione.codiceazienda)),
                  VmxOk);
        ASSERT_EQ(VmxDelete(a.h, q("1")), VmxOk);
    }
    fake->clear();
    fake->answers = {Answer::Yes};
    EXPECT_EQ(annullafineanno(q("10"), q("ap")), EsitoAnnullamento::Fallito);
    EXPECT_EQ(keysOf(q("mc")), mc);
    EXPECT_EQ(account(q("00060")).progdare, transito.progdare);
    EXPECT_FALSE(fake->messages().empty());
}

TEST(DestinazioneRevisione, GenericWindowYearEndUndoOrNothing)
{
    EXPECT_EQ(destinazioneRevisione(q("mg")).azione, AzioneRevisione::Finestra);
    EXPECT_STREQ(destinazioneRevisione(q("mg")).finestra, "MCMG2");
    for (const char* t : {"ce", "cp", "ap"})
        EXPECT_EQ(destinazioneRevisione(q(t)).azione, AzioneRevisione::AnnullaFineAnno) << t;
    EXPECT_EQ(destinazioneRevisione(q("zz")).azione, AzioneRevisione::Nessuna);
}

}  // namespace
