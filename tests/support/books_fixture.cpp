#include "support/books_fixture.h"

#include <QElapsedTimer>
#include <QThread>
#include <string>

#include "core/catalogue.h"
#include "company/workarchive.h"
#include "core/archives.h"

namespace bookstest {

namespace {
const char* const kArchives[] = {"pc", "pr", "mm", "ag", "xx", "sd", "st", "sf", "cpag"};
}

bool shown(const test::FakeUi& ui, const QString& text)
{
    for (const QString& m : ui.messages())
        if (m.contains(text))
            return true;
    return false;
}

VmxHandle openArchive(const QString& code)
{
    const Contesto& c = contesto();
    VmxHandle h = 0;
    const int s = VmxOpen(nomeArchivio(c.sessione.cartelladati, code, c.sessione.annolavoro, c.sessione.codiceazienda), 0, 3, h,
                          passwordArchivi());
    EXPECT_EQ(s, VmxOk) << qPrintable(code);
    return h;
}

void Books::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    Contesto& c = contesto();
    c = Contesto{};
    c.sessione.cartelladati = dir.path() + QLatin1Char('/');
    c.sessione.annolavoro = QStringLiteral("2005");
    c.sessione.codiceazienda = QStringLiteral("AB");
    c.sessione.dataoggi = QStringLiteral("15/03/2005");
    c.sessione.impostaNomiMesi();
    for (const char* code : kArchives)
        ASSERT_EQ(creaArchivio(c.sessione.cartelladati, QString::fromLatin1(code), c.sessione.annolavoro, c.sessione.codiceazienda, 0), VmxOk)
            << code;
    apriarchivio(QStringLiteral("pc"));
    ASSERT_EQ(c.archivi.statoarchivio, VmxOk);
    apriarchivio(QStringLiteral("pr"));
    ASSERT_EQ(c.archivi.statoarchivio, VmxOk);
}

void Books::createArchives(std::initializer_list<const char*> codes)
{
    const Contesto& c = contesto();
    for (const char* code : codes)
        ASSERT_EQ(creaArchivio(c.sessione.cartelladati, QString::fromLatin1(code), c.sessione.annolavoro,
                               c.sessione.codiceazienda, 0),
                  VmxOk)
            << code;
}

void Books::TearDown()
{
    chiudiarchivio(QStringLiteral("pc"));
    chiudiarchivio(QStringLiteral("pr"));
}

void Books::putAccount(const QString& key, const QString& tipo, const QString& mastro, const QString& conto,
                       const QString& descrizione, const QString& condizione)
{
    RecPianoConti r;
    r.tipo = tipo;
    r.mastro = mastro;
    r.conto = conto;
    r.descrizione = descrizione.isEmpty() ? QStringLiteral("Conto ") + key : descrizione;
    r.condizionepagamento = condizione;
    ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], key, r, VmxWrite), VmxOk);
}

RecPianoConti Books::account(const QString& key)
{
    RecPianoConti r;
    QString iv, pk;
    EXPECT_EQ(VmxGet(contesto().archivi.archivio[kArchivioPc], 0, VmxFind, key, iv, pk, r), VmxOk) << qPrintable(key);
    return r;
}

void Books::putCounter(const QString& name, std::int32_t numero, const QString& data)
{
    RecProgressivi r;
    r.numero = numero;
    r.data = data;
    ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPr], name, r, VmxWrite), VmxOk);
}

bool Books::hasCounter(const QString& name)
{
    RecProgressivi r;
    QString iv, pk;
    return VmxGet(contesto().archivi.archivio[kArchivioPr], 0, VmxFind, name, iv, pk, r) == VmxOk;
}

RecProgressivi Books::counter(const QString& name)
{
    RecProgressivi r;
    QString iv, pk;
    EXPECT_EQ(VmxGet(contesto().archivi.archivio[kArchivioPr], 0, VmxFind, name, iv, pk, r), VmxOk) << qPrintable(name);
    return r;
}

void Books::putCondition(const QString& code, const QString& descrizione, const QString& tipo, int rate, int prima,
                         int giorno, int agosto, int salta)
{
    RecCodiciPag r;
    r.descrizione = descrizione;
    r.tipopagamento = tipo;
    r.numerorate = static_cast<std::int16_t>(rate);
    r.primarata = static_cast<std::int16_t>(prima);
    r.giornoscadenza = static_cast<std::int16_t>(giorno);
    r.regolaagosto = static_cast<std::int16_t>(agosto);
    r.saltaagosto = static_cast<std::int16_t>(salta);
    put(QStringLiteral("cpag"), code, r);
}

void Books::put(const QString& code, const QString& key, const Record& record)
{
    const VmxHandle h = openArchive(code);
    EXPECT_EQ(VmxPut(h, key, record, VmxWrite), VmxOk) << qPrintable(code) << " " << qPrintable(key);
    VmxClose(h);
}

std::vector<QString> Books::keysOf(const QString& code)
{
    std::vector<QString> out;
    const VmxHandle h = openArchive(code);
    std::unique_ptr<Record> r = blankRecord(code);
    QString iv, pk;
    while (VmxGet(h, 0, VmxNext, QString(), iv, pk, *r) == VmxOk)
        out.push_back(pk);
    VmxClose(h);
    return out;
}

std::unique_ptr<Record> Books::blankRecord(const QString& code)
{
    return archiveByCode(code)->newRecord();
}

void Books::standardChart()
{
    putAccount(QStringLiteral("00001"), QStringLiteral("m"), QStringLiteral("00001"), QString());
    putAccount(QStringLiteral("00002"), QStringLiteral("m"), QStringLiteral("00002"), QString());
    putAccount(QStringLiteral("00003"), QStringLiteral("m"), QStringLiteral("00003"), QString());
    putAccount(QStringLiteral("00005"), QStringLiteral("cc"), QStringLiteral("00001"), QStringLiteral("00005"));
    putAccount(QStringLiteral("00006"), QStringLiteral("cc"), QStringLiteral("00002"), QStringLiteral("00006"));
    putAccount(QStringLiteral("00007"), QStringLiteral("cc"), QStringLiteral("00002"), QStringLiteral("00007"));
    putAccount(QStringLiteral("00008"), QStringLiteral("cc"), QStringLiteral("00003"), QStringLiteral("00008"));
    putAccount(QStringLiteral("00051"), QStringLiteral("c"), QStringLiteral("00001"), QStringLiteral("00005"),
               QStringLiteral("Rossi"));
    putAccount(QStringLiteral("00052"), QStringLiteral("f"), QStringLiteral("00002"), QStringLiteral("00006"),
               QStringLiteral("Bianchi"));
    putAccount(QStringLiteral("00053"), QStringLiteral("s"), QStringLiteral("00003"), QStringLiteral("00008"),
               QStringLiteral("Spese"));
    putAccount(QStringLiteral("00054"), QStringLiteral("ag"), QStringLiteral("00002"), QStringLiteral("00007"),
               QStringLiteral("Verdi"));
}

std::vector<std::string> annoPerIlFiglio()
{
    const Sessione& s = contesto().sessione;
    std::vector<std::string> out;
    for (const QString& v : {QString::number(int(s.edizione)), s.codiceazienda, s.annolavoro, s.mascheradata,
                             s.inizioanno, s.codicemagazzino, QString::number(s.numeromagazzini), s.dataoggi,
                             s.utente, QString::number(s.fattorecambio, 'g', 17), s.ragionesocialeInUso})
        out.push_back(v.toStdString());
    for (int n = 1; n < int(contesto().archivi.archivio.size()); ++n)
        if (contesto().archivi.archivio[size_t(n)] != 0 && archiveByNumber(n))
            out.push_back(std::to_string(n));
    return out;
}

void annoDalGenitore(const enginetest::Args& a)
{
    Contesto& c = contesto();
    c = Contesto{};
    Sessione& s = c.sessione;
    auto word = [&](size_t i) { return QString::fromStdString(a.at(i)); };
    s.cartelladati = word(0);
    s.edizione = Edition(word(1).toInt());
    s.codiceazienda = word(2);
    s.annolavoro = word(3);
    s.mascheradata = word(4);
    s.inizioanno = word(5);
    s.codicemagazzino = word(6);
    s.numeromagazzini = std::int16_t(word(7).toInt());
    s.dataoggi = word(8);
    s.utente = word(9);
    s.fattorecambio = word(10).toDouble();
    s.ragionesocialeInUso = word(11);
    s.impostaNomiMesi();
    for (size_t i = 12; i < a.size(); ++i)
        apriarchivio(archiveByNumber(word(i).toInt())->code);
}

int altraPostazione(const enginetest::Args& a, const std::function<int()>& registra)
{
    test::FakeUi silenzioso;
    Contesto& c = contesto();
    c.sessione.cartelladati = QString::fromStdString(a.at(0));
    c.sessione.annolavoro = QStringLiteral("2005");
    c.sessione.codiceazienda = QStringLiteral("AB");
    apriarchivio(QStringLiteral("pc"));
    apriarchivio(QStringLiteral("pr"));
    enginetest::tellParent("pronto");
    if (enginetest::fromParent() != "via")
        return 2;
    QElapsedTimer t;
    t.start();
    const int s = registra();
    enginetest::tellParent(std::to_string(t.elapsed()) + " " + std::to_string(s));
    return 0;
}

void attesaDellAltraPostazione(enginetest::Child& altro, const std::function<void(const std::function<void()>&)>& lavoro)
{
    ASSERT_EQ(altro.readLine(), "pronto");
    bool avviato = false;
    lavoro([&] {
        if (avviato)
            return;
        avviato = true;
        altro.writeLine("via");
        // Long enough for the other registration to reach its wait.
        QThread::msleep(400);
    });
    const std::string esito = altro.readLine();
    const auto spazio = esito.find(' ');
    ASSERT_NE(spazio, std::string::npos) << esito;
    EXPECT_GE(std::stoi(esito.substr(0, spazio)), 300) << "it waited";
    EXPECT_EQ(esito.substr(spazio + 1), "0") << "and then landed";
    EXPECT_EQ(altro.wait(), 0);
}

std::vector<std::string> bloccoNellAnno(const QString& codice, const QString& chiave)
{
    const Contesto& c = contesto();
    return {nomeArchivio(c.sessione.cartelladati, codice, c.sessione.annolavoro, c.sessione.codiceazienda).toStdString(),
            chiave.toStdString()};
}

}  // namespace bookstest
