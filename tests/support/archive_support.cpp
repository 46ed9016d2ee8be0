#include "support/archive_support.h"

#include <QDir>
#include <QRegularExpression>

#include "core/catalogue.h"

namespace lumera::test {

QString creaArchivioCatalogo(const QString& code, const QString& folder)
{
    const ArchiveInfo* a = archiveByCode(code);
    EXPECT_NE(a, nullptr) << code.toStdString();
    if (!a)
        return {};
    const QString name = archiveName(*a, folder, {}, {});
    const int st = VmxCreate(name, a->keyLength, a->flags, 0, 0, a->schema, a->recordType());
    EXPECT_EQ(st, 0) << name.toStdString();
    return st == 0 ? name : QString();
}

void scriviRecord(const QString& name, const QString& key, const Record& record)
{
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h, passwordArchivi()), 0);
    ASSERT_EQ(VmxPut(h, key, record, VmxWrite), 0);
    VmxClose(h);
}

int leggiRecord(const QString& name, const QString& key, Record& record)
{
    VmxHandle h = 0;
    EXPECT_EQ(VmxOpen(name, 0, 3, h, passwordArchivi()), 0);
    QString i, k;
    const int st = VmxGet(h, 0, VmxFind, key, i, k, record);
    VmxClose(h);
    return st;
}

QStringList lasciatiInCartella(const QString& folder)
{
    QStringList out;
    const QDir dir(folder);
    static const QRegularExpression nascosto(QStringLiteral("^\\.(cantiere|ripara|esporta|copia)-|\\.new-[0-9]+-"));
    static const QRegularExpression accanto(QStringLiteral("^(.+\\.isd)-(wal|shm|journal)$"));
    for (const QString& f : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch m = accanto.match(f);
        if (nascosto.match(f).hasMatch() || (m.hasMatch() && !dir.exists(m.captured(1))))
            out << f;
    }
    return out;
}

}  // namespace lumera::test
