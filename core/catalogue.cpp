#include "core/catalogue.h"

#include "core/engine/vmx.h"
#include "core/records.h"

#include <algorithm>

namespace lumera {

namespace {

constexpr int kFlag8000 = 0x8000;

struct Entry {
    const RecordType& (*type)();
    std::unique_ptr<Record> (*make)();
};

// The one record type per archive: its field table and a fresh record.
template <class R>
Entry typeOf()
{
    return {&R::type, [] { return std::unique_ptr<Record>(new R); }};
}

std::vector<ArchiveInfo> build()
{
    const Scope G = Scope::Global, C = Scope::Company, Y = Scope::CompanyYear;
    auto e = [](NumeroArchivio number, const char* code, const char* statusName, Scope scope, int keyLength, int flags,
                const QString& schema, Entry type, int open, int close) {
        ArchiveInfo a;
        a.number = number;
        a.code = QString::fromUtf8(code);
        a.statusName = QString::fromUtf8(statusName);
        a.scope = scope;
        a.keyLength = keyLength;
        a.flags = flags;
        a.schema = schema;
        a.recordType = type.type;
        a.newRecord = type.make;
        a.openPosition = open;
        a.closePosition = close;
        return a;
    };
    const QString ax(43, QLatin1Char('$'));
    const QString si(13, QLatin1Char('#'));

    std::vector<ArchiveInfo> v;
    v.push_back(e(kArchivioPc, "pc", "piano conti", Y, 5, 0,
                  "x30$,$,$,X16$,$,$,x2$,$,#,#,#,#,$,$,X10$,X5$,$,X15$,$,x2$,$,$,$,$,$,$,$,$,#,%,%,%,%,%,%,%,$,#,$,$,#,%,"
                  "$,#,#,%,$,#,%,$,$,%,$,$,$,#,#,x31$,x32$,A31$,A31$,A31$",
                  typeOf<RecPianoConti>(), 0, 0));
    v.push_back(e(kArchivioCt, "ct", "ct", Y, 1, 0, "$,$,$,$,$,$", typeOf<RecCt>(), 0, 0));
    v.push_back(e(kArchivioAzienda, "dataz", "azienda", G, 2, 0, "x40$,$,$,$,%,%,$", typeOf<RecAzienda>(), 0, 0));
    v.push_back(e(kArchivioPr, "pr", "progressivi", Y, 10, 0, "&,$", typeOf<RecProgressivi>(), 0, 0));
    v.push_back(e(kArchivioIv, "iv", "iva vendite", Y, 8, 0, "$,x5$,$,x5$,#,$,$,#,$,x6$,$", typeOf<RecIvaVendite>(), 25, 44));
    v.push_back(e(kArchivioIa, "ia", "iva acquisti", Y, 8, 0, "$,x5$,$,$,x5$,#,$,$,#,$,x6$,$,$", typeOf<RecIvaAcquisti>(), 23, 42));
    v.push_back(e(kArchivioIc, "ic", "iva corrisp.", Y, 8, 0, "$,x5$,x8$,#,$,$,#,$,$,x6$,$,#", typeOf<RecIvaCorrispettivi>(), 24, 43));
    v.push_back(e(kArchivioMc, "mc", "mov. contabili", Y, 8, 0, "x8$,$,$,$,$,#,#,x8$,$,x19$,x13$,x14$,$,$,%,$",
                  typeOf<RecMovContabili>(), 27, 46));
    // Installed without a schema string of its own: the slot key "0", "01".."24"
    // and the index on the code (codes are at most 2 characters).
    v.push_back(e(kArchivioCiva, "civa", "codici iva", G, 2, 0, "x2$,#,%,$", typeOf<RecCodiciIva>(), 0, 0));
    v.push_back(e(kArchivioAx, "ax", "auto prima nota", C, 30, 0, ax, typeOf<RecAutoPrimaNota>(), 20, 39));
    v.push_back(e(kArchivioSi, "si", "saldi iva", Y, 1, 0, si, typeOf<RecSaldiIva>(), 34, 52));
    v.push_back(e(kArchivioXx, "xx", "documenti", Y, 8, kFlag8000,
                  "x6$,x6$,x6$,x6$,x6$,x7$,x6$,x6$,x7$,x6$,x6$,x6$,$,$,$,$,$,$,$,$,$,$,$,$,%,x5$,x5$,x8$,#,#,#,#,%,$,#,%,"
                  "#,$,$,$,$,$,$,A401$,A401$,A401#,A401#,A401%,A401%,A401%,A401#,A401$,A401$,,#,%,A25$,A25#,A25#,A25#,#,"
                  "#,$,$,%,%,$,$,$,%,#,#,$,$,$,$,$,#,#,%,%",
                  typeOf<RecDocumenti>(), 37, 55));
    v.push_back(e(kArchivioFa, "fa", "fatt.", Y, 8, 0, "$,x5$,x10$,x2$,x10$,#,x5$,x5$,$", typeOf<RecFatt>(), 22, 41));
    v.push_back(e(kArchivioMa, "ma", "magazzino", Y, 15, 0,
                  "x13$,x13$,x13$,x30$,x10$,$,$,#,$,#,#,#,#,#,#,#,#,#,#,#,#,#,#,#,$,$,#,#,#,$,$,#,#,$,$,$,$,A51#,$,$,#,#",
                  typeOf<RecMagazzino>(), 26, 45));
    v.push_back(e(kArchivioMm, "mm", "movim. magazzino", Y, 8, kFlag8000, "x2$,x8$,$,x13$,#,#,x5$,$,$,$,X10$,$,$,$,$,$",
                  typeOf<RecMovimMagazzino>(), 28, 47));
    v.push_back(e(kArchivioAg, "ag", "agente", Y, 8, 0, "$,x8$,$,x5$,#,$,$,$,$,$", typeOf<RecAgente>(), 19, 38));
    v.push_back(e(kArchivioSd, "sd", "scad. clienti rd", Y, 8, 0, "$,$,x5$,#,x8$,$,x13$,$,$,$,$,#,#", typeOf<RecScadClientiRd>(), 32, 50));
    v.push_back(e(kArchivioSt, "st", "scad. clienti rb", Y, 8, 0, "$,$,x5$,#,x8$,$,$,$", typeOf<RecScadClientiRb>(), 35, 53));
    v.push_back(e(kArchivioSf, "sf", "scad. fornitori", Y, 8, 0, "$,$,x5$,#,x8$,$,x13$,$,$", typeOf<RecScadFornitori>(), 33, 51));
    // Installed without a schema string of its own: the four-digit code as key
    // and an index wide enough for whole descriptions.
    v.push_back(e(kArchivioCpag, "cpag", "codici pag.", G, 4, 0, "x100$,$,%,%,%,%,%", typeOf<RecCodiciPag>(), 21, 40));
    v.push_back(e(kArchivioGg, "gg", "agenda", G, 30, 0, "$,$", typeOf<RecAgenda>(), 0, 0));
    v.push_back(e(kArchivioParam, "param", "parametri", G, 1, 0,
                  "A51$,A51$,A51$,&,$,$,$,$,$,#,#,#,#,#,#,#,#,#,#,#,#,#,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,"
                  "%,%,%,%,%,%,%,#,#,#,#,#,#,#,#,#,#,$,A21$,$,$,$,$,$,$,$,$,$,$,$,$,$",
                  typeOf<RecParametri>(), 1310, 1313));
    // The layout designer creates "modulo" with all 22 fields of the record;
    // the short string describes only the first 7.
    v.push_back(e(kArchivioModulo, "modulo", "modulo", G, 40, 0, "%,%,%,%,$,A51$,A51$,A51%,A51%,A51%,A51%,%,%,$,$,$,$,$,$,#,#,#",
                  typeOf<RecModulo>(), 29, 48));
    v.back().shortSchema = QStringLiteral("%,%,%,%,$,A51$,A51$");
    v.push_back(e(kArchivioSceltaModulo, "ssmod", "scelta modulo", C, 1, 0, "$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$",
                  typeOf<RecSceltaModulo>(), 30, 49));
    v.push_back(e(kArchivioTt, "tt", "tt", Y, 8, 0, "x8$,$,$,$,$", typeOf<RecTt>(), 36, 54));
    v.push_back(e(kArchivioSh, "sh", "schema documento", C, 30, 0, "A101$,A101$,A101#", typeOf<RecSchemaDocumento>(), 2001, 2002));
    v.push_back(e(kArchivioCe, "ce", "bilancio cee", C, 3, 0, "$,$,$", typeOf<RecBilancioCee>(), 2322, 2321));
    v.push_back(e(kArchivioLf, "lf", "lifo", Y, 13, 0, "#,#,A11#,A11#", typeOf<RecLifo>(), 2340, 2341));
    v.push_back(e(kArchivioModrb, "modrb", "modulo rb", G, 1, 0, "%,%,A51$,$", typeOf<RecModuloRb>(), 2411, 2412));
    v.push_back(e(kArchivioPf, "pf", "prodotto finito", Y, 13, 0, "A501$,A501#,$,$,$", typeOf<RecProdottoFinito>(), 3004, 3006));
    v.push_back(e(kArchivioCp, "cp", "componente", Y, 13, 0, "x30$,$,$,#,#,#,#,#,#,#,$,$,#,#,#", typeOf<RecComponente>(), 3003, 3007));
    v.push_back(e(kArchivioMp, "mp", "movimento componenti", Y, 8, 0, "x13$,x8$,#,#,#,$,$,#,#", typeOf<RecMovimentoComponenti>(),
                  3005, 3008));
    v.push_back(e(kArchivioFf, "ff", "file FF", Y, 5, 0, "$,$,#", typeOf<RecFileFf>(), 19, 42));
    // Rows are named, not placed: each stands at its number's slot.
    std::sort(v.begin(), v.end(), [](const ArchiveInfo& a, const ArchiveInfo& b) { return a.number < b.number; });
    return v;
}

}  // namespace

const std::vector<ArchiveInfo>& catalogue()
{
    static const std::vector<ArchiveInfo> c = build();
    return c;
}

const ArchiveInfo* archiveByCode(const QString& code)
{
    for (const ArchiveInfo& a : catalogue())
        if (a.code == code)
            return &a;
    return nullptr;
}

const ArchiveInfo* archiveByNumber(int number)
{
    if (number < 1 || number > int(catalogue().size()))
        return nullptr;
    const ArchiveInfo& a = catalogue()[std::size_t(number - 1)];
    return a.number == number ? &a : nullptr;
}

const ArchiveInfo* archiveByType(const RecordType& type)
{
    for (const ArchiveInfo& a : catalogue())
        if (&a.recordType() == &type)
            return &a;
    return nullptr;
}

namespace {
// Every open checks the archive's stored fields against its record type here.
const RecordType* typeNamed(const QString& name)
{
    for (const ArchiveInfo& a : catalogue())
        if (a.recordType().name == name)
            return &a.recordType();
    return nullptr;
}
[[maybe_unused]] const bool typesRegistered = (vmxSetTypeResolver(typeNamed), true);
}  // namespace

QString archiveName(const ArchiveInfo& a, const QString& folder, const QString& year, const QString& company)
{
    switch (a.scope) {
    case Scope::Global: return folder + a.code;
    case Scope::Company: return folder + company + a.code;
    case Scope::CompanyYear: return folder + year + company + a.code;
    }
    return folder + a.code;
}

}  // namespace lumera
