#include "core/catalogue.h"

#include "core/dates.h"
#include "core/engine/archive_files.h"
#include "core/engine/maintenance.h"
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
    // One archive's row, written by name; flags and positions 0 when left out.
    struct Riga {
        NumeroArchivio number;
        const char* code;
        const char* statusName;
        Scope scope;
        int keyLength;
        int flags = 0;
        QString schema;
        Entry type;
        int open = 0, close = 0;  // status-check positions of the open and the close
    };
    auto e = [](const Riga& r) {
        ArchiveInfo a;
        a.number = r.number;
        a.code = QString::fromUtf8(r.code);
        a.statusName = QString::fromUtf8(r.statusName);
        a.scope = r.scope;
        a.keyLength = r.keyLength;
        a.flags = r.flags;
        a.schema = r.schema;
        a.recordType = r.type.type;
        a.newRecord = r.type.make;
        a.openPosition = r.open;
        a.closePosition = r.close;
        return a;
    };
    const QString ax(43, QLatin1Char('$'));
    const QString si(13, QLatin1Char('#'));

    std::vector<ArchiveInfo> v;
    v.push_back(e({.number = kArchivioPc, .code = "pc", .statusName = "piano conti", .scope = Y, .keyLength = 5,
                   .schema = "x30$,$,$,X16$,$,$,x2$,$,#,#,#,#,$,$,X10$,X5$,$,X15$,$,x2$,$,$,$,$,$,$,$,$,#,%,%,%,%,%,%,%,$,#,$,$,#,%,"
                   "$,#,#,%,$,#,%,$,$,%,$,$,$,#,#,x31$,x32$,A31$,A31$,A31$",
                   .type = typeOf<RecPianoConti>()}));
    v.push_back(e({.number = kArchivioCt, .code = "ct", .statusName = "ct", .scope = Y, .keyLength = 1,
                   .schema = "$,$,$,$,$,$", .type = typeOf<RecCt>()}));
    v.push_back(e({.number = kArchivioAzienda, .code = "dataz", .statusName = "azienda", .scope = G, .keyLength = 2,
                   .schema = "x40$,$,$,$,%,%,$", .type = typeOf<RecAzienda>()}));
    v.push_back(e({.number = kArchivioPr, .code = "pr", .statusName = "progressivi", .scope = Y, .keyLength = 10,
                   .schema = "&,$", .type = typeOf<RecProgressivi>()}));
    v.push_back(e({.number = kArchivioIv, .code = "iv", .statusName = "iva vendite", .scope = Y, .keyLength = 8,
                   .schema = "$,x5$,$,x5$,#,$,$,#,$,x6$,$", .type = typeOf<RecIvaVendite>(), .open = 25,
                   .close = 44}));
    v.push_back(e({.number = kArchivioIa, .code = "ia", .statusName = "iva acquisti", .scope = Y, .keyLength = 8,
                   .schema = "$,x5$,$,$,x5$,#,$,$,#,$,x6$,$,$", .type = typeOf<RecIvaAcquisti>(), .open = 23,
                   .close = 42}));
    v.push_back(e({.number = kArchivioIc, .code = "ic", .statusName = "iva corrisp.", .scope = Y, .keyLength = 8,
                   .schema = "$,x5$,x8$,#,$,$,#,$,$,x6$,$,#", .type = typeOf<RecIvaCorrispettivi>(), .open = 24,
                   .close = 43}));
    v.push_back(e({.number = kArchivioMc, .code = "mc", .statusName = "mov. contabili", .scope = Y, .keyLength = 8,
                   .schema = "x8$,$,$,$,$,#,#,x8$,$,x19$,x13$,x14$,$,$,%,$", .type = typeOf<RecMovContabili>(),
                   .open = 27, .close = 46}));
    // Installed without a schema string of its own: the slot key "0", "01".."24"
    // and the index on the code (codes are at most 2 characters).
    v.push_back(e({.number = kArchivioCiva, .code = "civa", .statusName = "codici iva", .scope = G, .keyLength = 2,
                   .schema = "x2$,#,%,$", .type = typeOf<RecCodiciIva>()}));
    v.push_back(e({.number = kArchivioAx, .code = "ax", .statusName = "auto prima nota", .scope = C, .keyLength = 30,
                   .schema = ax, .type = typeOf<RecAutoPrimaNota>(), .open = 20, .close = 39}));
    v.push_back(e({.number = kArchivioSi, .code = "si", .statusName = "saldi iva", .scope = Y, .keyLength = 1,
                   .schema = si, .type = typeOf<RecSaldiIva>(), .open = 34, .close = 52}));
    v.push_back(e({.number = kArchivioXx, .code = "xx", .statusName = "documenti", .scope = Y, .keyLength = 8,
                   .flags = kFlag8000,
                   .schema = "x6$,x6$,x6$,x6$,x6$,x7$,x6$,x6$,x7$,x6$,x6$,x6$,$,$,$,$,$,$,$,$,$,$,$,$,%,x5$,x5$,x8$,#,#,#,#,%,$,#,%,"
                   "#,$,$,$,$,$,$,A401$,A401$,A401#,A401#,A401%,A401%,A401%,A401#,A401$,A401$,,#,%,A25$,A25#,A25#,A25#,#,"
                   "#,$,$,%,%,$,$,$,%,#,#,$,$,$,$,$,#,#,%,%",
                   .type = typeOf<RecDocumenti>(), .open = 37, .close = 55}));
    v.push_back(e({.number = kArchivioFa, .code = "fa", .statusName = "fatt.", .scope = Y, .keyLength = 8,
                   .schema = "$,x5$,x10$,x2$,x10$,#,x5$,x5$,$", .type = typeOf<RecFatt>(), .open = 22, .close = 41}));
    v.push_back(e({.number = kArchivioMa, .code = "ma", .statusName = "magazzino", .scope = Y, .keyLength = 15,
                   .schema = "x13$,x13$,x13$,x30$,x10$,$,$,#,$,#,#,#,#,#,#,#,#,#,#,#,#,#,#,#,$,$,#,#,#,$,$,#,#,$,$,$,$,A51#,$,$,#,#",
                   .type = typeOf<RecMagazzino>(), .open = 26, .close = 45}));
    v.push_back(e({.number = kArchivioMm, .code = "mm", .statusName = "movim. magazzino", .scope = Y, .keyLength = 8,
                   .flags = kFlag8000, .schema = "x2$,x8$,$,x13$,#,#,x5$,$,$,$,X10$,$,$,$,$,$",
                   .type = typeOf<RecMovimMagazzino>(), .open = 28, .close = 47}));
    v.push_back(e({.number = kArchivioAg, .code = "ag", .statusName = "agente", .scope = Y, .keyLength = 8,
                   .schema = "$,x8$,$,x5$,#,$,$,$,$,$", .type = typeOf<RecAgente>(), .open = 19, .close = 38}));
    v.push_back(e({.number = kArchivioSd, .code = "sd", .statusName = "scad. clienti rd", .scope = Y, .keyLength = 8,
                   .schema = "$,$,x5$,#,x8$,$,x13$,$,$,$,$,#,#", .type = typeOf<RecScadClientiRd>(), .open = 32,
                   .close = 50}));
    v.push_back(e({.number = kArchivioSt, .code = "st", .statusName = "scad. clienti rb", .scope = Y, .keyLength = 8,
                   .schema = "$,$,x5$,#,x8$,$,$,$", .type = typeOf<RecScadClientiRb>(), .open = 35, .close = 53}));
    v.push_back(e({.number = kArchivioSf, .code = "sf", .statusName = "scad. fornitori", .scope = Y, .keyLength = 8,
                   .schema = "$,$,x5$,#,x8$,$,x13$,$,$", .type = typeOf<RecScadFornitori>(), .open = 33,
                   .close = 51}));
    // Installed without a schema string of its own: the four-digit code as key
    // and an index wide enough for whole descriptions.
    v.push_back(e({.number = kArchivioCpag, .code = "cpag", .statusName = "codici pag.", .scope = G, .keyLength = 4,
                   .schema = "x100$,$,%,%,%,%,%", .type = typeOf<RecCodiciPag>(), .open = 21, .close = 40}));
    v.push_back(e({.number = kArchivioGg, .code = "gg", .statusName = "agenda", .scope = G, .keyLength = 30,
                   .schema = "$,$", .type = typeOf<RecAgenda>()}));
    v.push_back(e({.number = kArchivioParam, .code = "param", .statusName = "parametri", .scope = G, .keyLength = 1,
                   .schema = "A51$,A51$,A51$,&,$,$,$,$,$,#,#,#,#,#,#,#,#,#,#,#,#,#,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,"
                   "%,%,%,%,%,%,%,#,#,#,#,#,#,#,#,#,#,$,A21$,$,$,$,$,$,$,$,$,$,$,$,$,$",
                   .type = typeOf<RecParametri>(), .open = 1310, .close = 1313}));
    // The layout designer creates "modulo" with all 22 fields of the record;
    // the short string describes only the first 7.
    v.push_back(e({.number = kArchivioModulo, .code = "modulo", .statusName = "modulo", .scope = G, .keyLength = 40,
                   .schema = "%,%,%,%,$,A51$,A51$,A51%,A51%,A51%,A51%,%,%,$,$,$,$,$,$,#,#,#",
                   .type = typeOf<RecModulo>(), .open = 29, .close = 48}));
    v.back().shortSchema = QStringLiteral("%,%,%,%,$,A51$,A51$");
    v.push_back(e({.number = kArchivioSceltaModulo, .code = "ssmod", .statusName = "scelta modulo", .scope = C,
                   .keyLength = 1, .schema = "$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$",
                   .type = typeOf<RecSceltaModulo>(), .open = 30, .close = 49}));
    v.push_back(e({.number = kArchivioTt, .code = "tt", .statusName = "tt", .scope = Y, .keyLength = 8,
                   .schema = "x8$,$,$,$,$", .type = typeOf<RecTt>(), .open = 36, .close = 54}));
    v.push_back(e({.number = kArchivioSh, .code = "sh", .statusName = "schema documento", .scope = C, .keyLength = 30,
                   .schema = "A101$,A101$,A101#", .type = typeOf<RecSchemaDocumento>(), .open = 2001,
                   .close = 2002}));
    v.push_back(e({.number = kArchivioCe, .code = "ce", .statusName = "bilancio cee", .scope = C, .keyLength = 3,
                   .schema = "$,$,$", .type = typeOf<RecBilancioCee>(), .open = 2322, .close = 2321}));
    v.push_back(e({.number = kArchivioLf, .code = "lf", .statusName = "lifo", .scope = Y, .keyLength = 13,
                   .schema = "#,#,A11#,A11#", .type = typeOf<RecLifo>(), .open = 2340, .close = 2341}));
    v.push_back(e({.number = kArchivioModrb, .code = "modrb", .statusName = "modulo rb", .scope = G, .keyLength = 1,
                   .schema = "%,%,A51$,$", .type = typeOf<RecModuloRb>(), .open = 2411, .close = 2412}));
    v.push_back(e({.number = kArchivioPf, .code = "pf", .statusName = "prodotto finito", .scope = Y, .keyLength = 13,
                   .schema = "A501$,A501#,$,$,$", .type = typeOf<RecProdottoFinito>(), .open = 3004, .close = 3006}));
    v.push_back(e({.number = kArchivioCp, .code = "cp", .statusName = "componente", .scope = Y, .keyLength = 13,
                   .schema = "x30$,$,$,#,#,#,#,#,#,#,$,$,#,#,#", .type = typeOf<RecComponente>(), .open = 3003,
                   .close = 3007}));
    v.push_back(e({.number = kArchivioMp, .code = "mp", .statusName = "movimento componenti", .scope = Y,
                   .keyLength = 8, .schema = "x13$,x8$,#,#,#,$,$,#,#", .type = typeOf<RecMovimentoComponenti>(),
                   .open = 3005, .close = 3008}));
    v.push_back(e({.number = kArchivioFf, .code = "ff", .statusName = "file FF", .scope = Y, .keyLength = 5,
                   .schema = "$,$,#", .type = typeOf<RecFileFf>(), .open = 19, .close = 42}));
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

// A stored date: "yyyymmdd" of a day that exists ("ddmmyyyy" in a few old
// fields), empty, or what a date box left unfilled leaves (blanks, "_", "/").
bool dataPlausibile(const QString& v)
{
    if (v.size() > 10)
        return false;
    bool cifre = true;
    for (QChar c : v) {
        if (!c.isDigit() && c != u'_' && c != u' ' && c != u'/')
            return false;
        cifre = cifre && c.isDigit();
    }
    if (v.size() != 8 || !cifre)
        return true;
    return dataEsistente(v.mid(6, 2).toInt(), v.mid(4, 2).toInt(), v.left(4).toInt()) ||
           dataEsistente(v.left(2).toInt(), v.mid(2, 2).toInt(), v.mid(4).toInt());
}

// The fields named "data…" hold a date; "datanumero" a date and a number.
bool testoPlausibile(const RecordType&, const QString& campo, const QString& valore)
{
    if (!campo.startsWith(QLatin1String("data")) || campo == QLatin1String("datanumero"))
        return true;
    return dataPlausibile(valore);
}
[[maybe_unused]] const bool textsRegistered = (vmxSetTextCheck(testoPlausibile), true);

// The archive a file name stands for: the code it ends in, after nothing
// (common), a company (two characters) or a year and a company.
std::optional<VmxLayout> archivioDelNome(const QString& nome)
{
    for (const ArchiveInfo& a : catalogue()) {
        if (!nome.endsWith(a.code))
            continue;
        const QString prima = nome.chopped(a.code.size());
        const bool anno = prima.size() == 6 && std::all_of(prima.begin(), prima.begin() + 4, [](QChar c) { return c.isDigit(); });
        if ((a.scope == Scope::Global && prima.isEmpty()) || (a.scope == Scope::Company && prima.size() == 2) ||
            (a.scope == Scope::CompanyYear && anno)) {
            VmxLayout l;
            l.type = &a.recordType();
            l.keyLength = a.keyLength;
            l.schemas << a.schema;
            if (!a.shortSchema.isEmpty())
                l.schemas << a.shortSchema;
            return l;
        }
    }
    return std::nullopt;
}
[[maybe_unused]] const bool layoutsRegistered = (vmxSetLayoutResolver(archivioDelNome), true);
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
