#include "support/archive_support.h"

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

}  // namespace lumera::test
