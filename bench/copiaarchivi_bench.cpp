// Copy of master data and deletion of a year on the benchmark year's company
// with its article catalogue (300,000 "ma" records in 3 warehouses) and the
// documents year's 20,000 customers and 2,000 suppliers (about 22,500 chart
// entries), copied into an empty company:
//   - the articles step, against a bare SQLite program doing the same
//     "insert ... select" from the attached source "ma" (goal: within 3x),
//     checked after the timed loop to leave the same records and sums;
//   - the chart step (goal: under 2 s);
//   - the deletion of the benchmark year, its company's last (goal: under 2 s).
// Each run starts from an empty target; the shared year stays as generated.
//
//   build-bench/bench/copiaarchivi_bench

#include "bench/ambiente.h"
#include "bench/article_catalogue.h"
#include "bench/sqlite_nudo.h"
#include "bench/verifica.h"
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

#include <memory>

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

// What a copy left in a target file: its records and, for "ma", a few
// sums: of figures the copy of articles zeroes and of ones it carries.
Figure nelFile(const QString& file)
{
    return rigaNuda(vmxFileName(file).toUtf8().constData(),
                    file.endsWith(QLatin1String("ma")) ? "SELECT count(*), total(esistenza), total(valorecarico), "
                                                         "total(peso), total(vendutovalore) FROM records"
                                                       : "SELECT count(*) FROM records");
}

// The bare copy of the articles (below), from an empty target again; what
// it left in the target.
Figure articoliNudi(Ambiente& a);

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
    vmxReleaseIdle();
    const Figure mie = nelFile(a.vuota(piano ? "pc" : "ma"));
    state.counters["record"] = mie.empty() ? 0 : mie[0];
    if (!piano)
        stesseFigure(state, mie, articoliNudi(a));
}

void BM_CopiaPianoDeiConti(benchmark::State& state) { copia(state, true); }
void BM_CopiaArticoli(benchmark::State& state) { copia(state, false); }

// The same copy of the articles as one statement: the target's fresh "ma"
// with the source's attached, the zeroed fields written as constants.
struct CopiaNuda {
    sqlite3* db = nullptr;
    QByteArray sql;
    QByteArray errore;
    // The empty target opened, the statement written (not timed).
    explicit CopiaNuda(Ambiente& a)
    {
        static const QSet<QString> zero = {"esistenzainiziale", "carico", "valorecarico", "scarico", "valorescarico",
                                           "esistenza", "impegnato", "ordinato", "disponibilita", "resoclienti",
                                           "valoreresoclienti", "resofornitori", "valoreresofornitori", "scortaminima",
                                           "ultimoprezzoacquisto", "campo41", "campo42"};
        static const QSet<QString> zeroTesto = {"dataultimoacquisto", "dataultimavendita"};
        static const QSet<QString> vuoto = {"campo39", "campo40"};
        a.svuota();
        vmxReleaseIdle();
        sqlite3_open_v2(vmxFileName(a.vuota("ma")).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        const QByteArray attach = "ATTACH DATABASE '" + vmxFileName(a.archivio("ma")).toUtf8() + "' AS src";
        sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
        QStringList colonne, valori;
        sqlite3_stmt* info = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA src.table_info(records)", -1, &info, nullptr) != SQLITE_OK) {
            errore = sqlite3_errmsg(db);
            return;
        }
        while (sqlite3_step(info) == SQLITE_ROW) {
            const QString c = QString::fromUtf8(testoNudo(info, 1));
            colonne << QLatin1Char('"') + c + QLatin1Char('"');
            valori << (zero.contains(c)        ? QStringLiteral("0")
                       : zeroTesto.contains(c) ? QStringLiteral("'0'")
                       : vuoto.contains(c)     ? QStringLiteral("''")
                                               : QLatin1Char('"') + c + QLatin1Char('"'));
        }
        sqlite3_finalize(info);
        sql = QStringLiteral("INSERT OR IGNORE INTO main.records(%1) SELECT %2 FROM src.records")
                  .arg(colonne.join(QLatin1Char(',')), valori.join(QLatin1Char(',')))
                  .toUtf8();
    }
    ~CopiaNuda() { chiudi(); }
    void chiudi()
    {
        sqlite3_close(db);
        db = nullptr;
    }
    CopiaNuda(const CopiaNuda&) = delete;
    CopiaNuda& operator=(const CopiaNuda&) = delete;
    // The copy in one transaction (timed): the rows written, or -1.
    std::int64_t esegui()
    {
        if (!errore.isEmpty())
            return -1;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        char* e = nullptr;
        const bool fatto = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &e) == SQLITE_OK;
        if (!fatto)
            errore = e ? e : "insert failed";
        sqlite3_free(e);
        const std::int64_t n = sqlite3_changes64(db);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        return fatto ? n : -1;
    }
};

Figure articoliNudi(Ambiente& a)
{
    {
        CopiaNuda c(a);
        if (c.esegui() < 0)
            return {};
    }
    return nelFile(a.vuota("ma"));
}

void BM_ArticoliSqliteNudo(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    for (auto _ : state) {
        state.PauseTiming();
        auto c = std::make_unique<CopiaNuda>(a);
        state.ResumeTiming();
        const std::int64_t n = c->esegui();
        c->chiudi();
        state.PauseTiming();
        if (n < 0)
            state.SkipWithError(c->errore.constData());
        state.counters["record"] = double(n);
        c.reset();
        state.ResumeTiming();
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
