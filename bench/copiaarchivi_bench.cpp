// Copy of master data and deletion of a year on the benchmark year's company
// with its article catalogue (300,000 "ma" records in 3 warehouses) and the
// documents year's 20,000 customers and 2,000 suppliers (about 22,500 chart
// entries), copied into an empty company:
//   - the articles step, against a bare SQLite program doing the same
//     "insert ... select" from the attached source "ma" (goal: within 3x);
//   - the chart step (goal: under 2 s);
//   - the deletion of the benchmark year, its company's last (goal: under 2 s).
// Each run starts from an empty target; the shared year stays as generated.
//
//   build-bench/bench/copiaarchivi_bench

#include "bench/ambiente.h"
#include "bench/article_catalogue.h"
#include "bench/sqlite_nudo.h"
#include "bench/vat_year.h"
#include "company/cancellazione.h"
#include "company/newcompany.h"
#include "company/registry.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/records.h"
#include "utilities/copiaarchivi.h"

#include <QDir>
#include <QSet>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace lumera;
using namespace lumera::bench;

namespace {

const QString kSorgente = QStringLiteral("Azienda del benchmark S.r.l.");
const QString kVuota = QStringLiteral("Azienda vuota S.r.l.");
const QString kCodiceVuota = QStringLiteral("BF");

// The registry of the folder with the benchmark company and an empty one.
void registro(const QString& cartella, const QString& azienda)
{
    ricostruisciRegistro(cartella);
    ArchivioAperto dataz;
    dataz.apri(nomeArchivio(cartella, QStringLiteral("dataz"), {}, {}));
    for (const auto& [codice, nome] : {std::pair{azienda, kSorgente}, std::pair{kCodiceVuota, kVuota}}) {
        RecAzienda r;
        r.ragionesociale = nome;
        r.usato = 1;
        r.attivo = 1;
        VmxPut(dataz.h, codice, r, VmxWrite);
    }
}

struct Ambiente : AmbienteBench {
    ArchivioAperto dataz;
    Ambiente()
    {
        catalogoArticoli(annoProva());
        copiaAnno();
        ParametriAnnoIva iva;
        iva.righeVendite = iva.righeAcquisti = iva.righeCorrispettivi = 0;
        iva.clientiAggiunti = 20000;
        iva.fornitoriAggiunti = 2000;
        annoIva(*anno, iva);
        registro(anno->cartella, anno->azienda);
        apriAnno(*anno);
        contesto().sessione.ragionesocialeInUso = kSorgente;
        dataz.apri(nomeArchivio(anno->cartella, QStringLiteral("dataz"), {}, {}));
    }
    // The empty company's year made again, with nothing of an earlier run.
    void svuota()
    {
        vmxReleaseIdle();
        for (const QString& n : archiviDaCancellare(anno->anno, kCodiceVuota, true))
            VmxKill(anno->cartella + n);
        creaArchiviAzienda(anno->cartella, kCodiceVuota, anno->anno);
    }
    QString vuota(const char* codice) const
    {
        return nomeArchivio(anno->cartella, QLatin1String(codice), anno->anno, kCodiceVuota);
    }
};

void copia(benchmark::State& state, bool piano)
{
    Ambiente& a = ambienteBench<Ambiente>();
    for (auto _ : state) {
        state.PauseTiming();
        a.svuota();
        state.ResumeTiming();
        SceltaCopia s;
        s.azienda = kVuota;
        s.anno = a.anno->anno;
        s.pianoConti = piano;
        s.magazzino = !piano;
        s.distinta = false;
        if (copiaArchivi(a.dataz.h, s) != EsitoCopia::Copiata)
            state.SkipWithError("copy failed");
    }
    sqlite3* db = nullptr;
    vmxReleaseIdle();
    sqlite3_open_v2(vmxFileName(a.vuota(piano ? "pc" : "ma")).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (sqlite3_stmt* n = preparaNudo(state, db, "SELECT count(*) FROM records")) {
        if (sqlite3_step(n) == SQLITE_ROW)
            state.counters["record"] = double(sqlite3_column_int64(n, 0));
        sqlite3_finalize(n);
        sqlite3_close(db);
    }
}

void BM_CopiaPianoDeiConti(benchmark::State& state) { copia(state, true); }
void BM_CopiaArticoli(benchmark::State& state) { copia(state, false); }

// The same copy of the articles as one statement: the target's fresh "ma"
// with the source's attached, the zeroed fields written as constants.
void BM_ArticoliSqliteNudo(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const QSet<QString> zero = {"esistenzainiziale", "carico", "valorecarico", "scarico", "valorescarico",
                                "esistenza", "impegnato", "ordinato", "disponibilita", "resoclienti",
                                "valoreresoclienti", "resofornitori", "valoreresofornitori", "scortaminima",
                                "ultimoprezzoacquisto", "campo41", "campo42"};
    const QSet<QString> zeroTesto = {"dataultimoacquisto", "dataultimavendita"};
    const QSet<QString> vuoto = {"campo39", "campo40"};
    for (auto _ : state) {
        state.PauseTiming();
        a.svuota();
        vmxReleaseIdle();
        sqlite3* db = nullptr;
        sqlite3_open_v2(vmxFileName(a.vuota("ma")).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        const QByteArray attach = "ATTACH DATABASE '" + vmxFileName(a.archivio("ma")).toUtf8() + "' AS src";
        sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
        QStringList colonne, valori;
        if (sqlite3_stmt* info = preparaNudo(state, db, "PRAGMA src.table_info(records)")) {
            while (sqlite3_step(info) == SQLITE_ROW) {
                const QString c = QString::fromUtf8(testoNudo(info, 1));
                colonne << QLatin1Char('"') + c + QLatin1Char('"');
                valori << (zero.contains(c)        ? QStringLiteral("0")
                           : zeroTesto.contains(c) ? QStringLiteral("'0'")
                           : vuoto.contains(c)     ? QStringLiteral("''")
                                                   : QLatin1Char('"') + c + QLatin1Char('"'));
            }
            sqlite3_finalize(info);
        } else {
            break;
        }
        const QByteArray sql = QStringLiteral("INSERT OR IGNORE INTO main.records(%1) SELECT %2 FROM src.records")
                                   .arg(colonne.join(QLatin1Char(',')), valori.join(QLatin1Char(',')))
                                   .toUtf8();
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        char* errore = nullptr;
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &errore) != SQLITE_OK)
            state.SkipWithError(errore ? errore : "insert failed");
        sqlite3_free(errore);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.counters["record"] = double(sqlite3_changes(db));
        sqlite3_close(db);
    }
}

// The benchmark year deleted, the company's only year: its 22 archives, the
// company's own and every "lf", the slot freed. A fresh copy each run.
void BM_CancellaAnno(benchmark::State& state)
{
    static UiMuta ui;
    setUi(&ui);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const AnnoProva copia = copiaAnnoProva(annoProva(), dir.path() + QLatin1Char('/'));
        registro(copia.cartella, copia.azienda);
        vmxReleaseIdle();
        state.ResumeTiming();
        const RisultatoCancellazione r = cancellaAnno(copia.cartella, kSorgente, copia.anno);
        state.PauseTiming();
        if (r.esito != EsitoCancellazione::Cancellato || !r.slotLiberato)
            state.SkipWithError("deletion failed");
        vmxCloseAll();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_CopiaPianoDeiConti)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopiaArticoli)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ArticoliSqliteNudo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CancellaAnno)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
