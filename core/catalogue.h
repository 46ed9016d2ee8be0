#pragma once
// The catalogue of the 33 archives: code, number, status-message name, scope,
// record type, key length, flags and schema string, and the positions of the
// open/close pair where the archive has one.

#include "core/engine/record.h"

#include <QString>
#include <memory>
#include <vector>

namespace lumera {

// Each archive's number: its slot in contesto().archivi.archivio, the row of
// the catalogue and the archive the status check names.
//
//   const VmxHandle mc = contesto().archivi.archivio[kArchivioMc];
//   controlla(VmxPut(mc, chiave, linea, VmxRewrite), Operazione::scrittura, kArchivioMc, posizione);
//
// The number is written here alone: the catalogue's rows name it, and a
// typed archive (core/archivi/archivio.h) takes it from its record type's row.
enum NumeroArchivio : int {
    kArchivioPc = 1,          // "pc", the chart of accounts
    kArchivioCt = 2,          // "ct"
    kArchivioAzienda = 3,     // "dataz", the companies
    kArchivioPr = 4,          // "pr", the counters
    kArchivioIv = 5,          // "iv", sales VAT register
    kArchivioIa = 6,          // "ia", purchase VAT register
    kArchivioIc = 7,          // "ic", receipts VAT register
    kArchivioMc = 8,          // "mc", the journal
    kArchivioCiva = 9,        // "civa", the VAT codes
    kArchivioAx = 10,         // "ax", the journal templates
    kArchivioSi = 11,         // "si", the VAT balances
    kArchivioXx = 12,         // "xx", the documents
    kArchivioFa = 13,         // "fa"
    kArchivioMa = 14,         // "ma", the warehouse
    kArchivioMm = 15,         // "mm", warehouse movements
    kArchivioAg = 16,         // "ag", agents
    kArchivioSd = 17,         // "sd", customers' direct remittances
    kArchivioSt = 18,         // "st", customers' bank receipts
    kArchivioSf = 19,         // "sf", suppliers' due dates
    kArchivioCpag = 20,       // "cpag", the payment terms
    kArchivioGg = 21,         // "gg", the diary
    kArchivioParam = 22,      // "param", the parameters
    kArchivioModulo = 23,     // "modulo", the print layouts
    kArchivioSceltaModulo = 24,  // "ssmod", the layout choice
    kArchivioTt = 25,         // "tt", the registrations' input images
    kArchivioSh = 26,         // "sh", document schemes
    kArchivioCe = 27,         // "ce", the EEC balance sheet
    kArchivioLf = 28,         // "lf", LIFO
    kArchivioModrb = 29,      // "modrb", the bank receipt form
    kArchivioPf = 30,         // "pf", finished products
    kArchivioCp = 31,         // "cp", components
    kArchivioMp = 32,         // "mp", component movements
    kArchivioFf = 33,         // "ff"
};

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
// The row whose records are of `type` (each record type is one archive's).
const ArchiveInfo* archiveByType(const RecordType& type);

// Archive name (no extension): folder + [year] + [company] + code.
QString archiveName(const ArchiveInfo& a, const QString& folder, const QString& year, const QString& company);

}  // namespace lumera
