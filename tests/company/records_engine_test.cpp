// Every record type through the engine: what is written comes back field by
// field, and the keys and indexes behave as the archives rely on.

#include "core/catalogue.h"
#include "core/records.h"
#include "core/engine/vmx.h"
#include "core/keys.h"

#include "record_values.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <memory>

using namespace lumera;

namespace {

// A record with the extreme values: long and non-Latin texts, negative
// doubles, the upper (alto) or lower bounds of the integers, every element.
void estremi(Record& r, bool alto)
{
    const QString lungo = QStringLiteral("Società perché € ").repeated(100);
    for (const FieldDesc& f : r.recordType().fields) {
        for (int i = 0; i < f.count; ++i) {
            switch (f.kind) {
            case FieldKind::String:
                f.at<QString>(r)[i] = alto ? lungo + QString::number(i) : (i % 2 ? QStringLiteral(" ") : QString());
                break;
            case FieldKind::Double:
                f.at<double>(r)[i] = alto ? -1234567.891 - i : (i % 2 ? -0.01 : 1e300);
                break;
            case FieldKind::Integer:
                f.at<std::int16_t>(r)[i] = alto ? std::numeric_limits<std::int16_t>::max()
                                                : std::numeric_limits<std::int16_t>::min();
                break;
            case FieldKind::Long:
                f.at<std::int32_t>(r)[i] = alto ? std::numeric_limits<std::int32_t>::max()
                                                : std::numeric_limits<std::int32_t>::min();
                break;
            }
        }
    }
}

std::unique_ptr<Record> nuovo(const QString& code)
{
    return archiveByCode(code)->newRecord();
}

class RecordsEngine : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString file(const ArchiveInfo& a) const { return dir.path() + u'/' + a.code; }

    // Creates and opens the archive; 0 handle on failure.
    VmxHandle crea(const ArchiveInfo& a)
    {
        const int st = VmxCreate(file(a), a.keyLength, a.flags, 0, 0, a.schema, a.recordType());
        EXPECT_EQ(st, VmxOk) << a.code.toStdString();
        VmxHandle h = 0;
        EXPECT_EQ(VmxOpen(file(a), 0, 3, h, QString()), VmxOk) << a.code.toStdString();
        return h;
    }

    VmxHandle crea(const char* code) { return crea(*archiveByCode(QString::fromLatin1(code))); }
};

}  // namespace

TEST_F(RecordsEngine, EveryArchiveGivesBackWhatWasWritten)
{
    ASSERT_TRUE(dir.isValid());
    for (const ArchiveInfo& a : catalogue()) {
        SCOPED_TRACE(a.code.toStdString());
        const VmxHandle h = crea(a);
        ASSERT_NE(h, 0);
        const RecordType& t = a.recordType();

        auto alto = nuovo(a.code), basso = nuovo(a.code), vari = nuovo(a.code);
        ASSERT_TRUE(alto && basso && vari);
        estremi(*alto, true);
        estremi(*basso, false);
        test::riempiRecord(*vari, 7);
        Record* scritti[] = {alto.get(), basso.get(), vari.get()};
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(VmxPut(h, QString::number(i + 1), *scritti[i], VmxInsert), VmxOk) << i;

        for (int i = 0; i < 3; ++i) {
            auto letto = nuovo(a.code);
            test::riempiRecord(*letto, 9);  // whatever the read copy held before
            QString valore, chiave;
            ASSERT_EQ(VmxGet(h, 0, VmxFind, QString::number(i + 1), valore, chiave, *letto), VmxOk) << i;
            EXPECT_EQ(chiave, QString::number(i + 1));
            EXPECT_TRUE(t.equal(*letto, *scritti[i])) << i;
            for (const FieldDesc& f : t.fields) {
                for (int e = 0; e < f.count && f.kind == FieldKind::String; ++e)
                    ASSERT_EQ(f.at<QString>(*letto)[e], f.at<QString>(*scritti[i])[e]) << f.name.toStdString() << e;
            }
        }
        EXPECT_EQ(VmxClose(h), VmxOk);
    }
}

TEST_F(RecordsEngine, NotANumberIsRefused)
{
    struct Row { const char* code; const char* field; int element; };
    const Row rows[] = {{"pc", "saldo", 0}, {"si", "saldo12", 0}, {"ma", "listino", 50}, {"lf", "prezzostrato", 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        const ArchiveInfo& a = *archiveByCode(QString::fromLatin1(r.code));
        const VmxHandle h = crea(a);
        auto rec = nuovo(a.code);
        const FieldDesc* f = a.recordType().fieldByName(QString::fromLatin1(r.field));
        ASSERT_NE(f, nullptr);
        f->at<double>(*rec)[r.element] = std::nan("");
        EXPECT_NE(VmxPut(h, QStringLiteral("1"), *rec, VmxWrite), VmxOk);
        auto letto = nuovo(a.code);
        QString valore, chiave;
        EXPECT_EQ(VmxGet(h, 0, VmxFind, QStringLiteral("1"), valore, chiave, *letto), VmxNotFound);

        // Negative zero is a number: stored, and reads back as zero.
        f->at<double>(*rec)[r.element] = -0.0;
        EXPECT_EQ(VmxPut(h, QStringLiteral("1"), *rec, VmxWrite), VmxOk);
        ASSERT_EQ(VmxGet(h, 0, VmxFind, QStringLiteral("1"), valore, chiave, *letto), VmxOk);
        EXPECT_EQ(f->at<double>(*letto)[r.element], 0.0);
        VmxClose(h);
    }
}

TEST_F(RecordsEngine, BlankOrderDateStaysInItsIndex)
{
    const VmxHandle h = crea("xx");
    RecDocumenti d;
    d.dataordine = QStringLiteral("      ");
    d.numerofattura = QStringLiteral("100001");
    ASSERT_EQ(VmxPut(h, chiaveNumerata(1), d, VmxInsert), VmxOk);
    RecDocumenti senza;  // no order date at all: not in index 28
    ASSERT_EQ(VmxPut(h, chiaveNumerata(2), senza, VmxInsert), VmxOk);

    RecDocumenti letto;
    QString valore, chiave;
    ASSERT_EQ(VmxGet(h, 0, VmxFind, chiaveNumerata(1), valore, chiave, letto), VmxOk);
    EXPECT_EQ(letto.dataordine, QStringLiteral("      "));

    ASSERT_EQ(VmxBOF(h, 28), VmxOk);
    ASSERT_EQ(VmxGet(h, 28, VmxNext, QString(), valore, chiave, letto), VmxOk);
    EXPECT_EQ(chiave, chiaveNumerata(1));
    EXPECT_EQ(letto.dataordine, QStringLiteral("      "));
    EXPECT_EQ(VmxGet(h, 28, VmxNext, chiave, valore, chiave, letto), VmxNotFound);
    VmxClose(h);
}

TEST_F(RecordsEngine, LifoHandsBackItsArticleCodeAsKey)
{
    const VmxHandle h = crea("lf");
    RecLifo l;
    l.quantitatotale = 12;
    l.quantitastrato[1] = 12;
    l.prezzostrato[1] = 3.5;
    ASSERT_EQ(VmxPut(h, QStringLiteral("AB12"), l, VmxInsert), VmxOk);
    ASSERT_EQ(VmxPut(h, QStringLiteral("ZZ-9 VITE"), l, VmxInsert), VmxOk);

    RecLifo letto;
    QString valore, chiave;
    ASSERT_EQ(VmxBOF(h, 0), VmxOk);
    ASSERT_EQ(VmxGet(h, 0, VmxNext, QString(), valore, chiave, letto), VmxOk);
    EXPECT_EQ(chiave, QStringLiteral("AB12"));
    ASSERT_EQ(VmxGet(h, 0, VmxNext, chiave, valore, chiave, letto), VmxOk);
    EXPECT_EQ(chiave, QStringLiteral("ZZ-9 VITE"));
    EXPECT_EQ(letto.prezzostrato[1], 3.5);
    VmxClose(h);
}

TEST_F(RecordsEngine, GridRowsComeBackInNumberOrder)
{
    const VmxHandle h = crea("tt");
    // A registration whose rows cross from one digit to two, then a
    // registration of its own after them.
    const int righe[] = {8, 9, 10, 11, 100};
    for (int n : righe) {
        RecTt r;
        r.numeroregistrazione = QStringLiteral("101");
        r.colonna1 = QString::number(n);
        ASSERT_EQ(VmxPut(h, chiaveRegistro(n), r, VmxInsert), VmxOk) << n;
    }
    RecTt altra;
    altra.numeroregistrazione = QStringLiteral("99");
    ASSERT_EQ(VmxPut(h, chiaveRegistro(7), altra, VmxInsert), VmxOk);
    // A key that is not a number walks after all the numbers.
    ASSERT_EQ(VmxPut(h, QStringLiteral("A1"), altra, VmxInsert), VmxOk);

    RecTt letto;
    QString valore, chiave;
    // Primary key walk.
    QStringList visti;
    ASSERT_EQ(VmxBOF(h, 0), VmxOk);
    while (VmxGet(h, 0, VmxNext, chiave, valore, chiave, letto) == VmxOk)
        visti << chiave;
    EXPECT_EQ(visti.join(u'|').toStdString(), " 7| 8| 9| 10| 11| 100|A1");

    // Through index 1: one registration's rows in the order they were typed.
    visti.clear();
    int st = VmxGet(h, 1, VmxFind, QStringLiteral("101"), valore, chiave, letto);
    while (st == VmxOk && letto.numeroregistrazione == u"101") {
        visti << letto.colonna1;
        st = VmxGet(h, 1, VmxNext, valore, valore, chiave, letto);
    }
    EXPECT_EQ(visti.join(u'|').toStdString(), "8|9|10|11|100");
    VmxClose(h);
}

TEST_F(RecordsEngine, SqliteShellShowsOneNamedColumnPerField)
{
    {
        QProcess v;
        v.start(QStringLiteral("sqlite3"), {QStringLiteral("-version")});
        if (!v.waitForFinished(30000) || v.exitCode() != 0)
            GTEST_SKIP() << "sqlite3 command-line tool not installed";
    }
    const char* codes[] = {"pc", "xx", "ax", "modulo", "lf"};
    for (const char* code : codes) {
        SCOPED_TRACE(code);
        const ArchiveInfo& a = *archiveByCode(QString::fromLatin1(code));
        VmxClose(crea(a));
        QProcess p;
        p.start(QStringLiteral("sqlite3"),
                {vmxFileName(file(a)),
                 QStringLiteral("SELECT m.name || '|' || c.name FROM sqlite_master m, pragma_table_info(m.name) c"
                                " WHERE m.type = 'table';")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QStringList righe = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // Some table carries every field under its own name, once.
        QMap<QString, QStringList> tabelle;
        for (const QString& r : righe)
            tabelle[r.section(u'|', 0, 0)] << r.section(u'|', 1);
        bool trovata = false;
        for (const QStringList& colonne : tabelle) {
            bool tutte = true;
            for (const FieldDesc& f : a.recordType().fields)
                tutte = tutte && colonne.count(f.name) == 1;
            trovata = trovata || tutte;
        }
        EXPECT_TRUE(trovata) << righe.join(u' ').toStdString();
    }
}

TEST_F(RecordsEngine, ModuloCreatedWithTheShortStringKeepsAllFields)
{
    // An installed "modulo" may have been created with the 7-item string;
    // the layout fields beyond the seventh must still be kept.
    const ArchiveInfo& a = *archiveByCode(QStringLiteral("modulo"));
    const QString nome = dir.path() + QStringLiteral("/corto");
    ASSERT_EQ(VmxCreate(nome, a.keyLength, a.flags, 0, 0, a.shortSchema, RecModulo::type()), VmxOk);
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(nome, 0, 3, h, QString()), VmxOk);
    RecModulo m;
    test::riempiRecord(m, 3);
    m.immagine = QStringLiteral("/immagini/carta intestata.bmp");
    const QString chiave = QStringLiteral("Fattura accompagnatoria su carta intestata A4");  // 45 characters
    ASSERT_EQ(VmxPut(h, chiave, m, VmxWrite), VmxOk);
    RecModulo letto;
    QString valore, primaria;
    ASSERT_EQ(VmxGet(h, 0, VmxFind, chiave.left(40), valore, primaria, letto), VmxOk);
    EXPECT_EQ(primaria, chiave.left(40));
    EXPECT_TRUE(RecModulo::type().equal(letto, m));
    EXPECT_EQ(letto.immagine, QStringLiteral("/immagini/carta intestata.bmp"));
    VmxClose(h);
}

TEST_F(RecordsEngine, IndexWidthsCountCharacters)
{
    const VmxHandle h = crea("pc");
    // 30 characters, seven of them outside ASCII, then more text.
    const QString trenta = QStringLiteral("Società perché più è ò ù € 123");
    ASSERT_EQ(trenta.size(), 30);
    RecPianoConti c;
    c.descrizione = trenta + QStringLiteral(" e oltre");
    c.tipo = QStringLiteral("c");
    ASSERT_EQ(VmxPut(h, QStringLiteral("00051"), c, VmxInsert), VmxOk);
    RecPianoConti altro;
    altro.descrizione = QStringLiteral("Società perché più è ò ù € 122");
    ASSERT_EQ(VmxPut(h, QStringLiteral("00052"), altro, VmxInsert), VmxOk);

    RecPianoConti letto;
    QString valore, chiave;
    ASSERT_EQ(VmxGet(h, 1, VmxFind, trenta, valore, chiave, letto), VmxOk);
    EXPECT_EQ(chiave, QStringLiteral("00051"));
    EXPECT_EQ(letto.descrizione, c.descrizione);
    // The whole description finds it too: the key is cut to the same 30.
    ASSERT_EQ(VmxGet(h, 1, VmxFind, c.descrizione, valore, chiave, letto), VmxOk);
    EXPECT_EQ(chiave, QStringLiteral("00051"));
    VmxClose(h);
}
