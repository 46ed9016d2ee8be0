#pragma once
// The catalogue of the 33 archives: code, number, status-message name, scope,
// record type, key length, flags and schema string, and the positions of the
// open/close pair where the archive has one.

#include "core/engine/record.h"

#include <QString>
#include <memory>
#include <vector>

namespace lumera {

enum class Scope { Global, Company, CompanyYear };

struct ArchiveInfo {
    int number = 0;             // 1..33, named by the status check
    QString code;               // "pc"
    QString statusName;         // "piano conti"
    Scope scope = Scope::CompanyYear;
    int keyLength = 0;
    int flags = 0;              // 0x8000 for "xx" and "mm"
    QString schema;             // the creation schema string
    // "modulo" only: the 7-item string the installed archive was listed with,
    // which describes just its first fields; "" elsewhere.
    QString shortSchema;
    const RecordType& (*recordType)() = nullptr;
    std::unique_ptr<Record> (*newRecord)() = nullptr;  // an empty record of that type
    int openPosition = 0;       // positions of the open/close pair, 0 when none
    int closePosition = 0;
};

const std::vector<ArchiveInfo>& catalogue();
const ArchiveInfo* archiveByCode(const QString& code);
const ArchiveInfo* archiveByNumber(int number);

// Archive name (no extension): folder + [year] + [company] + code.
QString archiveName(const ArchiveInfo& a, const QString& folder, const QString& year, const QString& company);

}  // namespace lumera
