#include "duedates/bankfile.h"

#include "core/catalogue.h"
#include "core/keys.h"
#include "printing/print_fixture.h"
#include "support/books_fixture.h"

#include <QDir>
#include <QFile>

namespace bookstest {
namespace {

QString b(int n) { return QString(n, QLatin1Char(' ')); }
QString z(int n) { return QString(n, QLatin1Char('0')); }

DatiAzienda azienda()
{
    DatiAzienda a;
    a.ragionesociale = QStringLiteral("Acme Commercio Prodotti Alimentari S.r.l");  // 40
    a.indirizzo = QStringLiteral("Via Roma 1");
    a.citta = QStringLiteral("Milano");
    a.partitaiva = QStringLiteral("09876543210");
    return a;
}

CodiciRiba codici()
{
    CodiciRiba k;
    k.sia = QStringLiteral("ab12c");
    k.abi = QStringLiteral("3069");
    k.cab = QStringLiteral("1600");
    k.chiave = QStringLiteral("K1");
    return k;
}

std::vector<RicevutaBancaria> dueRicevute()
{
    RicevutaBancaria a;
    a.chiave = QStringLiteral("00000003");
    a.numerodocumento = QStringLiteral("100007");
    a.datadocumento = QStringLiteral("20020315");
    a.cliente = QStringLiteral("00051");
    a.importo = Money::fromCents(123450);
    a.datascadenza = QStringLiteral("20050401");
    a.voce.descrizione = QString::fromUtf8("Caffè Più");
    a.voce.indirizzo = QStringLiteral("Via Verdi 2");
    a.voce.cap = QStringLiteral("20100");
    a.voce.citta = QStringLiteral("Milano");
    a.voce.provincia = QStringLiteral("MI");
    a.voce.partitaiva = QStringLiteral("01234567897");
    a.voce.codicefiscale = QStringLiteral("RSSMRA70A01F205X");
    a.voce.banca = QStringLiteral("Banca Intesa");
    a.voce.abi = QStringLiteral("3069");
    a.voce.cab = QStringLiteral("09400");
    RicevutaBancaria c;
    c.chiave = QStringLiteral("00000001");
    c.numerodocumento = QStringLiteral("100012");
    c.datadocumento = QStringLiteral("20050110");
    c.cliente = QStringLiteral("00052");
    c.importo = Money::fromCents(123450);
    c.datascadenza = QStringLiteral("20050402");
    c.voce.descrizione = QStringLiteral("Bianchi Mario");
    c.voce.indirizzo = QStringLiteral("Corso Italia 10");
    c.voce.cap = QStringLiteral("00100");
    c.voce.citta = QStringLiteral("Roma");
    c.voce.provincia = QStringLiteral("RM");
    c.voce.codicefiscale = QStringLiteral("BNCMRA70A01F205B");
    c.voce.banca = QStringLiteral("Unicredit");
    c.voce.abi = QStringLiteral("2008");
    c.voce.cab = QStringLiteral("5012");
    return {a, c};
}

struct Pezzo {
    int record;  // 0 header, 1..7 first receipt, 8..14 second, 15 trailer
    int colonna;
    int larghezza;
    QString testo;
};

std::vector<Pezzo> ricevuta(int base, const char* n, const QString& scadenza, const QString& abiCab,
                            const QString& nome, const QString& id, const QString& indirizzo, const QString& capCitta,
                            const QString& banca, const QString& riferimento, const QString& chiave)
{
    const QString num = QString::fromLatin1(n);
    return {
        {base, 1, 3, QStringLiteral(" 14")}, {base, 4, 7, num}, {base, 11, 12, b(12)}, {base, 23, 6, scadenza},
        {base, 29, 5, QStringLiteral("30000")}, {base, 34, 13, QStringLiteral("0000000123450")},
        {base, 47, 1, QStringLiteral("-")}, {base, 48, 10, QStringLiteral("0306901600")}, {base, 58, 12, b(12)},
        {base, 70, 10, abiCab}, {base, 80, 12, b(12)}, {base, 92, 5, QStringLiteral("AB12C")},
        {base, 97, 1, QStringLiteral("4")}, {base, 98, 16, z(16)}, {base, 114, 6, b(6)},
        {base, 120, 1, QStringLiteral("E")},

        {base + 1, 1, 10, QStringLiteral(" 20") + num},
        {base + 1, 11, 24, QStringLiteral("Acme Commercio Prodotti ")},
        {base + 1, 35, 24, QStringLiteral("Via Roma 1") + b(14)},
        {base + 1, 59, 24, QStringLiteral("Milano") + b(18)},
        {base + 1, 83, 18, QStringLiteral("09876543210") + b(7)},
        {base + 1, 101, 20, b(20)},

        {base + 2, 1, 10, QStringLiteral(" 30") + num}, {base + 2, 11, 30, nome}, {base + 2, 41, 30, b(30)},
        {base + 2, 71, 16, id}, {base + 2, 87, 34, b(34)},

        {base + 3, 1, 10, QStringLiteral(" 40") + num}, {base + 3, 11, 30, indirizzo}, {base + 3, 41, 30, capCitta},
        {base + 3, 71, 50, banca},

        {base + 4, 1, 10, QStringLiteral(" 50") + num}, {base + 4, 11, 40, riferimento}, {base + 4, 51, 50, b(50)},
        {base + 4, 101, 16, QStringLiteral("09876543210") + b(5)}, {base + 4, 117, 4, b(4)},

        {base + 5, 1, 10, QStringLiteral(" 51") + num}, {base + 5, 11, 10, chiave},
        {base + 5, 21, 20, QStringLiteral("Acme Commercio Prodo")}, {base + 5, 41, 80, b(80)},

        {base + 6, 1, 10, QStringLiteral(" 70") + num}, {base + 6, 11, 110, b(110)},
    };
}

std::vector<Pezzo> fileAtteso()
{
    std::vector<Pezzo> t = {
        {0, 1, 3, QStringLiteral(" IB")}, {0, 4, 5, QStringLiteral("AB12C")}, {0, 9, 5, QStringLiteral("03069")},
        {0, 14, 6, QStringLiteral("150305")}, {0, 20, 4, QStringLiteral("  K1")}, {0, 24, 90, b(90)},
        {0, 114, 1, QStringLiteral("E")}, {0, 115, 6, b(6)},
    };
    const auto r1 = ricevuta(1, "0000001", QStringLiteral("010405"), QStringLiteral("0306909400"),
                             QStringLiteral("Caffe Piu") + b(21), QStringLiteral("01234567897") + b(5),
                             QStringLiteral("Via Verdi 2") + b(19), QStringLiteral("20100Milano") + b(17) +
                                                                        QStringLiteral("MI"),
                             QStringLiteral("Banca Intesa") + b(38),
                             QStringLiteral("Fattura n.7 del 15/03/2002") + b(14), QStringLiteral("0000000003"));
    const auto r2 = ricevuta(8, "0000002", QStringLiteral("020405"), QStringLiteral("0200805012"),
                             QStringLiteral("Bianchi Mario") + b(17), QStringLiteral("BNCMRA70A01F205B"),
                             QStringLiteral("Corso Italia 10") + b(15), QStringLiteral("00100Roma") + b(19) +
                                                                            QStringLiteral("RM"),
                             QStringLiteral("Unicredit") + b(41),
                             QStringLiteral("Fattura n.12 del 10/01/2005") + b(13), QStringLiteral("0000000001"));
    t.insert(t.end(), r1.begin(), r1.end());
    t.insert(t.end(), r2.begin(), r2.end());
    const std::vector<Pezzo> coda = {
        {15, 1, 3, QStringLiteral(" EF")}, {15, 4, 5, QStringLiteral("AB12C")}, {15, 9, 5, QStringLiteral("03069")},
        {15, 14, 6, QStringLiteral("150305")}, {15, 20, 4, QStringLiteral("  K1")}, {15, 24, 22, b(22)},
        {15, 46, 7, QStringLiteral("0000002")}, {15, 53, 15, QStringLiteral("000000000246900")},
        {15, 68, 15, z(15)}, {15, 83, 7, QStringLiteral("0000016")}, {15, 90, 24, b(24)},
        {15, 114, 1, QStringLiteral("E")}, {15, 115, 6, b(6)},
    };
    t.insert(t.end(), coda.begin(), coda.end());
    return t;
}

bool stampabile(const QByteArray& r)
{
    for (char ch : r)
        if (ch < 0x20 || ch > 0x7E)
            return false;
    return true;
}

TEST(FileRiba, EveryColumnOfEveryRecordIsWhereTheBankExpectsIt)
{
    const FileRiba f = componiriba(dueRicevute(), codici(), azienda(), QStringLiteral("15/03/2005"), Edition::Euro);
    ASSERT_TRUE(f.rifiuto.isEmpty()) << qPrintable(f.rifiuto);
    ASSERT_EQ(f.record.size(), 16u);
    const std::vector<Pezzo> atteso = fileAtteso();
    std::vector<int> coperte(16, 0);
    for (const Pezzo& p : atteso) {
        ASSERT_EQ(p.testo.size(), p.larghezza) << p.record << " " << p.colonna;  // the table itself
        ASSERT_EQ(coperte[std::size_t(p.record)] + 1, p.colonna) << p.record << ": a gap or overlap";
        coperte[std::size_t(p.record)] += p.larghezza;
        EXPECT_EQ(QString::fromLatin1(f.record[std::size_t(p.record)].mid(p.colonna - 1, p.larghezza)), p.testo)
            << "record " << p.record << " column " << p.colonna;
    }
    for (std::size_t i = 0; i < f.record.size(); ++i) {
        EXPECT_EQ(coperte[i], kLunghezzaRecordRiba) << i;
        EXPECT_EQ(f.record[i].size(), kLunghezzaRecordRiba) << i;
        EXPECT_TRUE(stampabile(f.record[i])) << i;
    }
    EXPECT_EQ(f.totale, Money::fromCents(246900));
}

TEST(FileRiba, TheLireEditionWritesWholeLireAndNoCurrencyFlag)
{
    std::vector<RicevutaBancaria> r = dueRicevute();
    r[0].importo = Money::fromUnits(1234567);
    r[1].importo = Money::fromUnits(1000);
    const FileRiba f = componiriba(r, codici(), azienda(), QStringLiteral("15/03/2005"), Edition::Lire);
    ASSERT_TRUE(f.rifiuto.isEmpty()) << qPrintable(f.rifiuto);
    EXPECT_EQ(f.record[1].mid(33, 13), QByteArray("0000001234567"));
    EXPECT_EQ(f.record[1].mid(119, 1), QByteArray(" "));
    EXPECT_EQ(f.record[0].mid(113, 1), QByteArray(" "));
    EXPECT_EQ(f.record[15].mid(113, 1), QByteArray(" "));
    EXPECT_EQ(f.record[15].mid(52, 15), QByteArray("000000001235567"));
}

TEST(FileRiba, TheTrailerTotalIsTheSumOfTheRecordsCents)
{
    std::vector<RicevutaBancaria> r = dueRicevute();
    // 0,005 twice: each record rounds up to 0,01; the sum must say 0,02.
    r[0].importo = Money::fromRaw(50);
    r[1].importo = Money::fromRaw(50);
    const FileRiba f = componiriba(r, codici(), azienda(), QStringLiteral("15/03/2005"), Edition::Euro);
    ASSERT_TRUE(f.rifiuto.isEmpty());
    EXPECT_EQ(f.record[1].mid(33, 13), QByteArray("0000000000001"));
    EXPECT_EQ(f.record[15].mid(52, 15), QByteArray("000000000000002"));
}

TEST(FileRiba, OnlyPrintableAsciiOneCharacterForOne)
{
    struct Caso { const char* testo; const char* atteso; };
    const Caso casi[] = {
        {"Caffè Più", "Caffe Piu"},
        {"È già là", "E gia la"},
        {"Perché ÀÒ", "Perche AO"},
        {"n° 5 – €", "n  5    "},
        {"Straße", "Stra e"},
        {"a\tb", "a b"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(testoRiba(QString::fromUtf8(c.testo)), QByteArray(c.atteso)) << c.testo;
    EXPECT_EQ(testoRiba(QStringLiteral("a\U0001D11Eb")), QByteArray("a b"));
}

TEST(FileRiba, ACodeOrNumberThatIsNotWhatItsFieldHoldsRefusesTheWholeFile)
{
    struct Caso {
        const char* nome;
        std::function<void(CodiciRiba&, DatiAzienda&, std::vector<RicevutaBancaria>&)> cambia;
        CasellaRiba casella;
        const char* messaggio;  // the start of it
    };
    const QString riferimento = QStringLiteral("Ricevuta della fattura 100012 con scadenza 02/04/2005:\n");
    const Caso casi[] = {
        {"SIA 123", [](auto& k, auto&, auto&) { k.sia = QStringLiteral("123"); }, CasellaRiba::Sia,
         "Il codice SIA deve avere 5 lettere o cifre"},
        {"SIA 12 45", [](auto& k, auto&, auto&) { k.sia = QStringLiteral("12 45"); }, CasellaRiba::Sia,
         "Il codice SIA deve avere 5 lettere o cifre"},
        {"SIA vuoto", [](auto& k, auto&, auto&) { k.sia.clear(); }, CasellaRiba::Sia,
         "Il codice SIA deve avere 5 lettere o cifre"},
        {"ABI vuoto", [](auto& k, auto&, auto&) { k.abi.clear(); }, CasellaRiba::Abi, "Il codice ABI"},
        {"ABI 0", [](auto& k, auto&, auto&) { k.abi = QStringLiteral("00"); }, CasellaRiba::Abi, "Il codice ABI"},
        {"ABI lettera", [](auto& k, auto&, auto&) { k.abi = QStringLiteral("30A9"); }, CasellaRiba::Abi,
         "Il codice ABI"},
        {"CAB vuoto", [](auto& k, auto&, auto&) { k.cab.clear(); }, CasellaRiba::Cab, "Il codice CAB"},
        {"CAB 0", [](auto& k, auto&, auto&) { k.cab = QStringLiteral("0"); }, CasellaRiba::Cab, "Il codice CAB"},
        {"CAB lettera", [](auto& k, auto&, auto&) { k.cab = QStringLiteral("x"); }, CasellaRiba::Cab,
         "Il codice CAB"},
        {"chiave vuota", [](auto& k, auto&, auto&) { k.chiave.clear(); }, CasellaRiba::Chiave,
         "La chiave azienda deve avere da 1 a 4 lettere o cifre"},
        {"azienda senza partita IVA", [](auto&, auto& a, auto&) { a.partitaiva = QStringLiteral(" "); },
         CasellaRiba::Nessuna, "La partita IVA dell'azienda non è stata inserita"},
        {"cliente senza ABI", [](auto&, auto&, auto& r) { r[1].voce.abi.clear(); }, CasellaRiba::Nessuna, ""},
        {"cliente senza CAB", [](auto&, auto&, auto& r) { r[1].voce.cab = QStringLiteral("0"); },
         CasellaRiba::Nessuna, ""},
        {"ABI del cliente di 6 cifre", [](auto&, auto&, auto& r) { r[1].voce.abi = QStringLiteral("123456"); },
         CasellaRiba::Nessuna, ""},
        {"cliente senza identificativo", [](auto&, auto&, auto& r) { r[1].voce.codicefiscale.clear(); },
         CasellaRiba::Nessuna, ""},
        {"codice fiscale di 17",
         [](auto&, auto&, auto& r) { r[1].voce.codicefiscale = QStringLiteral("BNCMRA70A01F205XY"); },
         CasellaRiba::Nessuna, ""},
        {"CAP di 6", [](auto&, auto&, auto& r) { r[1].voce.cap = QStringLiteral("001001"); }, CasellaRiba::Nessuna,
         ""},
        {"provincia di 3", [](auto&, auto&, auto& r) { r[1].voce.provincia = QStringLiteral("Rom"); },
         CasellaRiba::Nessuna, ""},
        {"importo di 14 cifre", [](auto&, auto&, auto& r) { r[1].importo = Money::fromUnits(100'000'000'000); },
         CasellaRiba::Nessuna, ""},
    };
    for (const Caso& c : casi) {
        CodiciRiba k = codici();
        DatiAzienda a = azienda();
        std::vector<RicevutaBancaria> r = dueRicevute();
        c.cambia(k, a, r);
        const FileRiba f = componiriba(r, k, a, QStringLiteral("15/03/2005"), Edition::Euro);
        EXPECT_TRUE(f.record.empty()) << c.nome;
        EXPECT_EQ(f.casella, c.casella) << c.nome;
        const QString inizio = *c.messaggio ? QString::fromUtf8(c.messaggio) : riferimento;
        EXPECT_TRUE(f.rifiuto.startsWith(inizio)) << c.nome << ": " << qPrintable(f.rifiuto);
    }
}

// What a bank refuses about the customer or the item never reaches the file.
TEST(FileRiba, ACustomerOrItemTheBankWouldRefuseStopsTheFile)
{
    struct Caso {
        const char* nome;
        std::function<void(RicevutaBancaria&)> cambia;
        const char* motivo;
    };
    const Caso casi[] = {
        {"CAP 201", [](auto& r) { r.voce.cap = QStringLiteral("201"); }, "il CAP del cliente (\"201\")"},
        {"CAP vuoto", [](auto& r) { r.voce.cap.clear(); }, "il CAP del cliente (\"\")"},
        {"CAP con lettera", [](auto& r) { r.voce.cap = QStringLiteral("0010A"); }, "il CAP del cliente"},
        {"partita IVA con cifra di controllo errata", [](auto& r) { r.voce.partitaiva = QStringLiteral("01234567898"); },
         "la partita IVA o il codice fiscale del cliente (\"01234567898\") non è valido"},
        {"codice fiscale con lettera di controllo errata",
         [](auto& r) {
             r.voce.partitaiva.clear();
             r.voce.codicefiscale = QStringLiteral("RSSMRA85T10A562T");
         },
         "la partita IVA o il codice fiscale del cliente (\"RSSMRA85T10A562T\")"},
        {"ABC",
         [](auto& r) {
             r.voce.partitaiva.clear();
             r.voce.codicefiscale = QStringLiteral("ABC");
         },
         "la partita IVA o il codice fiscale del cliente (\"ABC\")"},
        {"partita IVA di 10 cifre", [](auto& r) { r.voce.partitaiva = QStringLiteral("0123456789"); },
         "la partita IVA o il codice fiscale del cliente"},
        {"senza indirizzo", [](auto& r) { r.voce.indirizzo = QStringLiteral("  "); }, "il cliente non ha l'indirizzo"},
        {"senza città", [](auto& r) { r.voce.citta.clear(); }, "il cliente non ha la città"},
        {"senza scadenza", [](auto& r) { r.datascadenza.clear(); }, "la ricevuta non ha una data di scadenza valida"},
        {"scadenza zero", [](auto& r) { r.datascadenza = QStringLiteral("00000000"); },
         "la ricevuta non ha una data di scadenza valida"},
        {"scadenza 31 aprile", [](auto& r) { r.datascadenza = QStringLiteral("20050431"); },
         "la ricevuta non ha una data di scadenza valida"},
    };
    for (const Caso& c : casi) {
        std::vector<RicevutaBancaria> r = dueRicevute();
        c.cambia(r[1]);
        const FileRiba f = componiriba(r, codici(), azienda(), QStringLiteral("15/03/2005"), Edition::Euro);
        EXPECT_TRUE(f.record.empty()) << c.nome;
        EXPECT_TRUE(f.rifiuto.startsWith(QStringLiteral("Ricevuta della fattura 100012 con scadenza ")))
            << c.nome << ": " << qPrintable(f.rifiuto);
        EXPECT_TRUE(f.rifiuto.contains(QString::fromUtf8(c.motivo))) << c.nome << ": " << qPrintable(f.rifiuto);
    }
}

TEST(FileRiba, AValidVatNumberOrTaxCodeGoesOutUpperCased)
{
    struct Caso {
        const char* partitaiva;
        const char* codicefiscale;
        const char* scritto;
    };
    const Caso casi[] = {
        {"12345678903", "", "12345678903     "},
        {"", "RSSMRA85T10A562S", "RSSMRA85T10A562S"},
        {"", "rssmra85t10a562s", "RSSMRA85T10A562S"},
        {"", "RSSMRA85T10A56NH", "RSSMRA85T10A56NH"},  // a homocode
        {"", "12345678903", "12345678903     "},      // a company's tax code
        {"12345678903", "ABC", "12345678903     "},   // the VAT number goes, the tax code is not looked at
    };
    for (const Caso& c : casi) {
        std::vector<RicevutaBancaria> r = dueRicevute();
        r[1].voce.partitaiva = QString::fromLatin1(c.partitaiva);
        r[1].voce.codicefiscale = QString::fromLatin1(c.codicefiscale);
        const FileRiba f = componiriba(r, codici(), azienda(), QStringLiteral("15/03/2005"), Edition::Euro);
        ASSERT_TRUE(f.rifiuto.isEmpty()) << c.codicefiscale << ": " << qPrintable(f.rifiuto);
        EXPECT_EQ(f.record[10].mid(70, 16), QByteArray(c.scritto)) << c.partitaiva << c.codicefiscale;
    }
}

TEST(FileRiba, TheAcceptedCodesAsTheyAreWritten)
{
    CodiciRiba k = codici();
    k.sia = QStringLiteral("12345");
    k.abi = QStringLiteral("03069");
    k.cab = QStringLiteral("1");
    k.chiave = QStringLiteral("ABCD");
    const FileRiba f = componiriba(dueRicevute(), k, azienda(), QStringLiteral("15/03/2005"), Edition::Euro);
    ASSERT_TRUE(f.rifiuto.isEmpty());
    EXPECT_EQ(f.record[0].mid(3, 20), QByteArray("1234503069150305ABCD"));
    EXPECT_EQ(f.record[1].mid(47, 10), QByteArray("0306900001"));
}

// ---- Writing ----------------------------------------------------------------------------

class ScritturaRiba : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        installaUscitaStampa(&uscita);
        contesto().stampa.caratterestampa = QStringLiteral("Courier New");
        contesto().stampa.dimensionecarattere = 10;
        percorso = dir.filePath(QStringLiteral("riba"));
        QFile vecchio(percorso);
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.write("file non ancora spedito\r\n");
        vecchio.close();
        const auto r = dueRicevute();
        cliente(QStringLiteral("00051"), r[0].voce);
        cliente(QStringLiteral("00052"), r[1].voce);
        voce(3, r[0]);
        voce(1, r[1]);
    }
    void TearDown() override
    {
        installaUscitaStampa(nullptr);
        Books::TearDown();
    }
    void cliente(const QString& k, RecPianoConti p)
    {
        p.tipo = QStringLiteral("c");
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], k, p, VmxWrite), VmxOk);
    }
    void voce(int chiave, const RicevutaBancaria& r)
    {
        RecScadClientiRb s;
        s.numerodocumento = r.numerodocumento;
        s.datadocumento = r.datadocumento;
        s.cliente = r.cliente;
        s.importo = r.importo.toDouble();
        s.datascadenza = r.datascadenza;
        put(QStringLiteral("st"), chiaveNumerata(chiave), s);
    }
    RichiestaRiba richiesta(bool continuo)
    {
        RichiestaRiba r;
        r.dal = 1;
        r.al = 99999;
        r.codici = codici();
        r.codici.continuo = continuo;
        r.azienda = azienda();
        r.oggi = QStringLiteral("15/03/2005");
        r.righepagina = 65;
        return r;
    }
    QByteArray contenuto() const
    {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(mancante)");
    }
    QStringList fileNellaCartella() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    }
    std::function<QString()> scelta() const
    {
        return [p = percorso] { return p; };
    }

    test::UscitaProva uscita;
    QString percorso;
    QStringList iniziali;
};

TEST_F(ScritturaRiba, EveryRecordOnItsLineOrOneLineAndTheListOnYes)
{
    fake->answers = {Answer::No};
    EsitoRiba e = eseguiriba(richiesta(false), scelta());
    ASSERT_EQ(e.fase, FaseRiba::Scritta);
    EXPECT_FALSE(e.distintaStampata);
    const QList<QByteArray> righe = contenuto().split('\n');
    ASSERT_EQ(righe.size(), 17);  // 16 lines and the empty rest after the last line end
    for (int i = 0; i < 16; ++i) {
        ASSERT_EQ(righe[i].size(), kLunghezzaRecordRiba + 1) << i;
        EXPECT_TRUE(righe[i].endsWith('\r'));
    }
    EXPECT_TRUE(righe[16].isEmpty());
    EXPECT_TRUE(righe[0].startsWith(" IB"));
    EXPECT_TRUE(righe[15].startsWith(" EF"));
    EXPECT_TRUE(uscita.stampati.empty());

    fake->answers = {Answer::Yes};
    e = eseguiriba(richiesta(true), scelta());
    EXPECT_TRUE(e.distintaStampata);
    const QByteArray tutto = contenuto();
    ASSERT_EQ(tutto.size(), 1920 + 2);
    EXPECT_TRUE(tutto.endsWith("\r\n"));
    EXPECT_FALSE(tutto.left(1920).contains('\n'));
    EXPECT_FALSE(tutto.left(1920).contains('\r'));
    // The list: the bank file's variant, the VAT number padded to 12.
    const QStringList lista = uscita.righeStampate();
    ASSERT_EQ(lista.size(), 7);
    EXPECT_EQ(lista[3], QStringLiteral("  1       1.234,50 Milano") + b(20) + QStringLiteral("Caffè Più") + b(22) +
                            QStringLiteral("01234567897 01/04/2005"));
    EXPECT_EQ(lista[4], QStringLiteral("  2       1.234,50 Roma") + b(22) + QStringLiteral("Bianchi Mario") + b(18) +
                            b(12) + QStringLiteral("02/04/2005"));
    EXPECT_EQ(lista[6], QStringLiteral("Totale: 2.469,00"));
}

TEST_F(ScritturaRiba, ARefusalOrAnEmptyRangeLeavesTheChosenFileAsItWas)
{
    const QByteArray prima = contenuto();
    const QStringList file = fileNellaCartella();
    int scelte = 0;
    auto conta = [&] { ++scelte; return percorso; };

    RichiestaRiba r = richiesta(true);
    r.codici.sia = QStringLiteral("123");
    EXPECT_EQ(eseguiriba(r, conta).casella, CasellaRiba::Sia);

    r = richiesta(true);
    r.serie = QStringLiteral("2");
    EXPECT_EQ(eseguiriba(r, conta).fase, FaseRiba::Vuota);
    EXPECT_TRUE(shown(*fake, QStringLiteral("il file non è stato scritto")));

    // A receipt the paper run refuses too: its customer is gone.
    RecScadClientiRb s;
    s.numerodocumento = QStringLiteral("100013");
    s.datadocumento = QStringLiteral("20050110");
    s.cliente = QStringLiteral("00099");
    s.importo = 10;
    s.datascadenza = QStringLiteral("20050403");
    put(QStringLiteral("st"), chiaveNumerata(7), s);
    fake->clear();
    EXPECT_EQ(eseguiriba(richiesta(true), conta).fase, FaseRiba::Rifiutata);
    EXPECT_TRUE(shown(*fake, QStringLiteral("il cliente 00099 non esiste")));

    EXPECT_EQ(scelte, 0);
    EXPECT_EQ(contenuto(), prima);
    EXPECT_EQ(fileNellaCartella(), file);
}

TEST_F(ScritturaRiba, ACustomerTheBankWouldRefuseAsksForNoFile)
{
    const QByteArray prima = contenuto();
    RecPianoConti p = dueRicevute()[1].voce;
    p.cap = QStringLiteral("201");
    cliente(QStringLiteral("00052"), p);
    int scelte = 0;
    const EsitoRiba e = eseguiriba(richiesta(true), [&] { ++scelte; return percorso; });
    EXPECT_EQ(e.fase, FaseRiba::Rifiutata);
    EXPECT_EQ(scelte, 0);
    EXPECT_EQ(contenuto(), prima);
    EXPECT_TRUE(shown(*fake, QStringLiteral("Ricevuta della fattura 100012 con scadenza 02/04/2005:\nil CAP")));
    ASSERT_FALSE(fake->events.empty());
    EXPECT_EQ(fake->events.back().title, QStringLiteral("Errore"));
}

TEST_F(ScritturaRiba, AWriteFailureMidwayLeavesTheFileAsItWasAndNoTemporaryFile)
{
    const QByteArray prima = contenuto();
    const QStringList file = fileNellaCartella();
    const EsitoRiba e = eseguiriba(richiesta(true), scelta(), superficiestampa(), [](int record) { return record == 5; });
    EXPECT_FALSE(e.scritto);
    EXPECT_EQ(contenuto(), prima);
    EXPECT_EQ(fileNellaCartella(), file);
    EXPECT_TRUE(shown(*fake, percorso));
    ASSERT_FALSE(fake->events.empty());
    EXPECT_EQ(fake->events.back().title, QStringLiteral("Errore"));
    int domande = 0;
    for (const auto& ev : fake->events)
        domande += ev.kind == test::UiEvent::Question;
    EXPECT_EQ(domande, 0);

    // A folder that is not there: the same, named.
    fake->clear();
    EXPECT_FALSE(scriviriba(dir.filePath(QStringLiteral("manca/riba")), {QByteArray(120, ' ')}, true));
    EXPECT_TRUE(shown(*fake, dir.filePath(QStringLiteral("manca/riba"))));
}

}  // namespace
}  // namespace bookstest
