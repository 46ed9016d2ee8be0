// Several warehouses on the benchmark year with its article catalogue
// (100,000 articles in 3 warehouses), its 1,000,000 movements and the
// previous year's movements of the same mix:
//   - the card over all warehouses: the lookup over the 3 warehouses, and
//     "&Carica dati" for the article with 2,000 movements in each year
//     (goal: under 100 ms each);
//   - a transfer, each timed on its own, synchronous FULL (goal: median
//     <= 5 ms);
//   - opening a fourth warehouse over the 100,000 articles, and a bare
//     SQLite "insert ... select" of the same rows into a copy of the same
//     file, timed in the same run (goal: within 2x of it), the opening
//     checked to leave the same records and sums as that statement.
// The year is copied, so the shared one stays as generated.
//
//   build/bench/magazzini_bench --benchmark_repetitions=5

#include "bench/ambiente.h"
#include "bench/article_catalogue.h"
#include "bench/registrazioni_prova.h"
#include "bench/sqlite_nudo.h"
#include "bench/verifica.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "warehouse/magazzini.h"
#include "warehouse/schedamagazzino.h"
#include "warehouse/statistichearticolo.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

using namespace lumera;
using namespace lumera::bench;

namespace {

constexpr int kArticoli = 100000;

struct Ambiente : AmbienteBench {
    QString pieno;              // the article with 2,000 movements in each year
    QString maOriginale;        // the shared year's "ma" file, three warehouses
    int trasferiti = 0;
    Ambiente()
    {
        const AnnoProva& condiviso = annoProva();
        pieno = movimentiProva(condiviso).codicePieno;
        movimentiAnnoPrecedenteProva(condiviso);
        maOriginale = vmxFileName(nomeArchivio(condiviso.cartella, QStringLiteral("ma"), condiviso.anno,
                                               condiviso.azienda));
        apriAnno(copiaAnno(condiviso));
        contesto().sessione.numeromagazzini = 3;
        contesto().sessione.codicemagazzino = QStringLiteral("01");
    }
    // "ma" of the copy back to the shared year's three warehouses.
    void ripristinaMa()
    {
        vmxReleaseIdle();
        const QString copia = file("ma");
        for (const char* coda : {"", "-wal", "-shm"})
            QFile::remove(copia + QLatin1String(coda));
        QFile::copy(maOriginale, copia);
        RecProgressivi magaz;
        magaz.numero = 3;
        VmxPut(contesto().archivi.archivio[kArchivioPr], QStringLiteral("magaz"), magaz, VmxWrite);
        contesto().sessione.numeromagazzini = 3;
    }
};
Ambiente& ambiente() { return ambienteBench<Ambiente>(); }

int articolo(int i) { return int((std::int64_t(i) * 7919 + 12345) % kArticoli); }

void SchedaGenerale(benchmark::State& state)
{
    Ambiente& a = ambiente();
    int i = 0;
    for (auto _ : state) {
        const QString codice = i++ % 2 ? a.pieno : codiceArticoloProva(articolo(i));
        const LetturaSchedaGenerale l = leggiSchedaGenerale(codice);
        if (!l.trovato())
            state.SkipWithError("article not found");
        benchmark::DoNotOptimize(l.scheda.esistenza);
    }
}
BENCHMARK(SchedaGenerale)->Unit(benchmark::kMillisecond);

// "&Carica dati": both years of the article with 2,000 movements in each.
void CaricaDati(benchmark::State& state)
{
    Ambiente& a = ambiente();
    for (auto _ : state) {
        const DatiMensili anno = datiMensiliAnno(a.pieno, Statistica::Venduto, false);
        const DatiMensili prec = datiMensiliAnno(a.pieno, Statistica::Venduto, true);
        if (anno.stato != 0 || anno.quantita[0].isZero() || prec.quantita[0].isZero())
            state.SkipWithError("no figures");
        benchmark::DoNotOptimize(prec.valore[0]);
    }
}
BENCHMARK(CaricaDati)->Unit(benchmark::kMillisecond);

void Trasferimento(benchmark::State& state)
{
    Ambiente& a = ambiente();
    cronometra(
        state,
        [&a] {
            const int k = ++a.trasferiti;
            return lumera::Trasferimento{1 + k % 3, 1 + (k + 1) % 3, codiceArticoloProva(articolo(k)), double(1 + k % 7)};
        },
        [](const lumera::Trasferimento& t) { return trasferisci(t).fatto(); });
}
BENCHMARK(Trasferimento)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);

// The bare opening: the fourth warehouse's rows inserted from the first's
// by one statement on the copy's "ma".
struct AperturaNuda {
    sqlite3* db = nullptr;
    std::string sql;
    // The file opened, the statement written (not timed).
    explicit AperturaNuda(const Ambiente& a)
    {
        // Every column as it is, but the key, the fifteen figures and the dates.
        sqlite3_open_v2(a.file("ma").constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        const QStringList zero = {"esistenzainiziale", "carico", "valorecarico", "scarico", "valorescarico",
                                  "esistenza", "impegnato", "ordinato", "disponibilita", "resoclienti",
                                  "valoreresoclienti", "resofornitori", "valoreresofornitori", "scortaminima",
                                  "ultimoprezzoacquisto"};
        QStringList colonne, valori;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('records')", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString c = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            colonne << u'"' + c + u'"';
            if (c == u"_k" || c == u"_pk")
                valori << QStringLiteral("'04' || substr(\"%1\", 3)").arg(c);
            else if (zero.contains(c))
                valori << QStringLiteral("0");
            else if (c == u"dataultimoacquisto" || c == u"dataultimavendita")
                valori << QStringLiteral("''");
            else
                valori << u'"' + c + u'"';
        }
        sqlite3_finalize(st);
        sql = QStringLiteral("BEGIN; INSERT INTO records (%1) SELECT %2 FROM records WHERE _k >= '01' AND _k < '02'; COMMIT;")
                  .arg(colonne.join(u','), valori.join(u','))
                  .toStdString();
    }
    // The insert, and the file closed (timed); the error or "".
    std::string esegui()
    {
        std::string errore;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            errore = sqlite3_errmsg(db);
        sqlite3_close(db);
        db = nullptr;
        return errore;
    }
    ~AperturaNuda() { sqlite3_close(db); }
    AperturaNuda(const AperturaNuda&) = delete;
    AperturaNuda& operator=(const AperturaNuda&) = delete;
};

// What "ma" holds once a warehouse is opened: all its records, the fourth
// warehouse's, and over these the figures zeroed and two carried as they are.
Figure nelMa(const Ambiente& a)
{
    vmxReleaseIdle();
    return rigaNuda(a.file("ma").constData(),
                    "SELECT (SELECT count(*) FROM records), count(*), total(esistenza), total(valorecarico), "
                    "total(peso), total(vendutovalore) FROM records WHERE _k >= '04' AND _k < '05'");
}

// The bare opening on "ma" as the shared year has it; what it left there.
Figure aperturaNuda(Ambiente& a)
{
    a.ripristinaMa();
    if (!AperturaNuda(a).esegui().empty())
        return {};
    return nelMa(a);
}

// The fourth warehouse: 0 through APMAG's core, 1 a bare statement; the
// first checked after its timed loop to leave what the second leaves.
void Apertura(benchmark::State& state)
{
    Ambiente& a = ambiente();
    const bool nudo = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        a.ripristinaMa();
        std::unique_ptr<AperturaNuda> n;
        if (nudo)
            n = std::make_unique<AperturaNuda>(a);
        state.ResumeTiming();
        if (nudo) {
            if (const std::string e = n->esegui(); !e.empty())
                state.SkipWithError(e.c_str());
        } else {
            const EsitoMagazzini e = apriMagazzino();
            if (!e.fatto() || e.numero != 4)
                state.SkipWithError("not opened");
        }
    }
    if (!nudo) {
        // Read before the bare opening puts its own rows in the same file.
        const Figure mie = nelMa(a);
        stesseFigure(state, mie, aperturaNuda(a));
    }
}
BENCHMARK(Apertura)->ArgName("sqlite")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
