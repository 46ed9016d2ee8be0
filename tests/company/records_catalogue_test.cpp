// The catalogue and the record types must agree with the schema strings the
// archives are created with, item by item.

#include "core/catalogue.h"
#include "core/records.h"
#include "core/engine/schema.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace lumera;

namespace {

const char* kindName(FieldKind k)
{
    switch (k) {
    case FieldKind::String: return "String";
    case FieldKind::Double: return "Double";
    case FieldKind::Integer: return "Integer";
    case FieldKind::Long: return "Long";
    }
    return "?";
}

// Checks that the record type has exactly the fields the schema describes,
// in order, with kind and array size; marked items must be plain Strings.
void expectAgree(const RecordType& type, const Schema& schema, int items, const QString& what)
{
    SCOPED_TRACE(what.toStdString());
    int fields = 0;
    for (int n = 1; n <= items; ++n) {
        const SchemaItem& item = schema.items[std::size_t(n - 1)];
        const FieldDesc* f = type.fieldByNumber(n);
        if (item.empty) {
            EXPECT_EQ(f, nullptr) << "item " << n << " is empty but the record has a field there";
            continue;
        }
        ++fields;
        ASSERT_NE(f, nullptr) << "no field for item " << n;
        EXPECT_EQ(kindName(f->kind), std::string(kindName(item.kind))) << f->name.toStdString();
        EXPECT_EQ(f->count, item.count) << f->name.toStdString();
        EXPECT_EQ(f->isArray, item.isArray) << f->name.toStdString();
        if (item.indexWidth > 0) {
            EXPECT_EQ(f->kind, FieldKind::String) << "indexed " << f->name.toStdString();
            EXPECT_FALSE(f->isArray) << "indexed " << f->name.toStdString();
        }
    }
    EXPECT_GE(int(type.fields.size()), fields);
}

}  // namespace

TEST(RecordsCatalogue, EveryRecordTypeAgreesWithItsSchemaString)
{
    const auto& cat = catalogue();
    ASSERT_EQ(cat.size(), 33u);
    QSet<QString> codes;
    for (std::size_t i = 0; i < cat.size(); ++i) {
        const ArchiveInfo& a = cat[i];
        SCOPED_TRACE(a.code.toStdString());
        EXPECT_EQ(a.number, int(i) + 1);
        EXPECT_FALSE(codes.contains(a.code));
        codes.insert(a.code);
        ASSERT_NE(a.recordType, nullptr);
        const RecordType& type = a.recordType();
        EXPECT_EQ(type.code, a.code);
        EXPECT_TRUE(type.name.startsWith(QLatin1String("Rec")));
        ASSERT_NE(a.newRecord, nullptr);
        EXPECT_EQ(&a.newRecord()->recordType(), &type);

        QString error;
        auto schema = parseSchema(a.schema, &error);
        ASSERT_TRUE(schema) << error.toStdString();
        EXPECT_EQ(int(schema->items.size()), type.itemCount);
        EXPECT_EQ(schema->fieldCount(), int(type.fields.size()));
        expectAgree(type, *schema, int(schema->items.size()), a.schema);

        // Column names: lower-case, unique within the record.
        QSet<QString> names;
        for (const FieldDesc& f : type.fields) {
            EXPECT_FALSE(f.name.isEmpty());
            EXPECT_EQ(f.name, f.name.toLower());
            EXPECT_FALSE(names.contains(f.name)) << f.name.toStdString();
            names.insert(f.name);
        }

        // Only the registers and the journal grid rows key on Str() of a
        // counter, and they must walk in number order.
        const bool numeric = a.code == u"iv" || a.code == u"ia" || a.code == u"ic" || a.code == u"tt";
        EXPECT_EQ(type.numericKeyOrder, numeric);
    }
}

TEST(RecordsCatalogue, ModuloKeepsAllTwentyTwoFieldsAndTheShortStringCoversTheFirstSeven)
{
    const ArchiveInfo* m = archiveByCode(QStringLiteral("modulo"));
    ASSERT_NE(m, nullptr);
    auto full = parseSchema(m->schema);
    auto shortOne = parseSchema(m->shortSchema);
    ASSERT_TRUE(full && shortOne);
    EXPECT_EQ(full->fieldCount(), 22);
    EXPECT_EQ(shortOne->fieldCount(), 7);
    expectAgree(RecModulo::type(), *shortOne, 7, m->shortSchema);
    EXPECT_EQ(RecModulo::type().fields.size(), 22u);
    EXPECT_EQ(RecModulo::type().fieldByNumber(14)->name, QStringLiteral("immagine"));
    for (const ArchiveInfo& a : catalogue()) {
        if (a.code != u"modulo") {
            EXPECT_TRUE(a.shortSchema.isEmpty()) << a.code.toStdString();
        }
    }
}

TEST(RecordsCatalogue, ImageSizesComeOutOfTheLayoutRule)
{
    struct Row { const char* code; int size; };
    const Row rows[] = {
        {"pc", 644}, {"ct", 24}, {"dataz", 24}, {"pr", 8}, {"iv", 52}, {"ia", 60}, {"ic", 60}, {"mc", 72},
        {"civa", 20}, {"ax", 172}, {"si", 104}, {"xx", 19456}, {"fa", 40}, {"ma", 664}, {"mm", 72}, {"ag", 44},
        {"sd", 64}, {"st", 36}, {"sf", 40}, {"gg", 8}, {"param", 1024}, {"modulo", 880}, {"ssmod", 104},
        {"tt", 20}, {"sh", 1616}, {"ce", 12}, {"lf", 192}, {"modrb", 212}, {"pf", 6024}, {"cp", 100},
        {"mp", 56}, {"ff", 16},
    };
    for (const Row& r : rows) {
        const ArchiveInfo* a = archiveByCode(QString::fromLatin1(r.code));
        ASSERT_NE(a, nullptr) << r.code;
        EXPECT_EQ(recordImageSize(*parseSchema(a->schema)), r.size) << r.code;
    }
    // The short string describes the first 420 bytes of the modulo image.
    EXPECT_EQ(recordImageSize(*parseSchema(archiveByCode(QStringLiteral("modulo"))->shortSchema)), 420);
    // "cpag": two strings and five integers end at 18.
    EXPECT_EQ(recordImageSize(*parseSchema(archiveByCode(QStringLiteral("cpag"))->schema)), 18);
}

TEST(RecordsCatalogue, ParserFieldCounts)
{
    auto xx = parseSchema(archiveByCode(QStringLiteral("xx"))->schema);
    ASSERT_TRUE(xx);
    EXPECT_EQ(xx->items.size(), 81u);
    EXPECT_EQ(xx->fieldCount(), 80);
    EXPECT_TRUE(xx->items[53].empty);
    EXPECT_EQ(xx->items[54].number, 55);
    EXPECT_EQ(xx->items[54].kind, FieldKind::Double);
    EXPECT_EQ(RecDocumenti::type().fieldByNumber(55)->name, QStringLiteral("totalemerce"));
    EXPECT_EQ(RecDocumenti::type().fieldByNumber(54), nullptr);
    EXPECT_EQ(RecDocumenti::type().fieldByNumber(28)->name, QStringLiteral("dataordine"));
    EXPECT_EQ(xx->items[27].indexWidth, 8);

    struct Row { const char* code; int fields; FieldKind kind; };
    const Row rows[] = {{"ax", 43, FieldKind::String}, {"si", 13, FieldKind::Double}};
    for (const Row& r : rows) {
        auto s = parseSchema(archiveByCode(QString::fromLatin1(r.code))->schema);
        ASSERT_TRUE(s) << r.code;
        EXPECT_FALSE(archiveByCode(QString::fromLatin1(r.code))->schema.contains(QLatin1Char(',')));
        EXPECT_EQ(s->fieldCount(), r.fields) << r.code;
        for (const SchemaItem& i : s->items) {
            EXPECT_EQ(i.kind, r.kind) << r.code;
            EXPECT_FALSE(i.isArray);
        }
    }
}

TEST(RecordsCatalogue, ScopesFlagsAndOpenClosePositions)
{
    int global = 0, company = 0, year = 0, pairs = 0;
    for (const ArchiveInfo& a : catalogue()) {
        SCOPED_TRACE(a.code.toStdString());
        global += a.scope == Scope::Global;
        company += a.scope == Scope::Company;
        year += a.scope == Scope::CompanyYear;
        pairs += a.openPosition != 0;
        EXPECT_EQ(archiveByNumber(a.number), &a);
        EXPECT_EQ(archiveByCode(a.code), &a);
        EXPECT_FALSE(a.statusName.isEmpty());
        EXPECT_GT(a.keyLength, 0);
        EXPECT_EQ(a.openPosition != 0, a.closePosition != 0);
        EXPECT_EQ(a.flags, (a.code == u"xx" || a.code == u"mm") ? 0x8000 : 0);
    }
    EXPECT_EQ(global, 7);
    EXPECT_EQ(company, 4);
    EXPECT_EQ(year, 22);
    EXPECT_EQ(pairs, 27);

    // A few rows as the status check and the open procedures name them.
    const Scope G = Scope::Global, C = Scope::Company, Y = Scope::CompanyYear;
    struct Row { int number; const char* code; const char* name; Scope scope; int key; int open; int close; };
    const Row rows[] = {
        {1, "pc", "piano conti", Y, 5, 0, 0},
        {8, "mc", "mov. contabili", Y, 8, 27, 46},
        {10, "ax", "auto prima nota", C, 30, 20, 39},
        {22, "param", "parametri", G, 1, 1310, 1313},
        {27, "ce", "bilancio cee", C, 3, 2322, 2321},
        {33, "ff", "file FF", Y, 5, 19, 42},
    };
    for (const Row& r : rows) {
        const ArchiveInfo* a = archiveByCode(QString::fromLatin1(r.code));
        ASSERT_NE(a, nullptr) << r.code;
        EXPECT_EQ(a->number, r.number) << r.code;
        EXPECT_EQ(a->statusName, QString::fromUtf8(r.name)) << r.code;
        EXPECT_EQ(a->scope, r.scope) << r.code;
        EXPECT_EQ(a->keyLength, r.key) << r.code;
        EXPECT_EQ(a->openPosition, r.open) << r.code;
        EXPECT_EQ(a->closePosition, r.close) << r.code;
    }
    EXPECT_EQ(archiveByNumber(0), nullptr);
    EXPECT_EQ(archiveByNumber(34), nullptr);
    EXPECT_EQ(archiveByCode(QStringLiteral("zz")), nullptr);
}

TEST(RecordsCatalogue, FileNamesFollowTheScope)
{
    const QString folder = QStringLiteral("/dati/");
    auto name = [&](const char* code) {
        return archiveName(*archiveByCode(QString::fromLatin1(code)), folder, QStringLiteral("2002"), QStringLiteral("AB"));
    };
    EXPECT_EQ(name("mc"), QStringLiteral("/dati/2002ABmc"));
    EXPECT_EQ(name("ax"), QStringLiteral("/dati/ABax"));
    EXPECT_EQ(name("cpag"), QStringLiteral("/dati/cpag"));
    EXPECT_EQ(name("dataz"), QStringLiteral("/dati/dataz"));
}
