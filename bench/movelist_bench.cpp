// The stock movement list, the cancellation and the rebuild of stock totals
// on the benchmark year with its catalogue (100,000 articles in 3
// warehouses), its 1,000,000 movements (300 "cp") and 20,000 documents of
// 10 lines, a quarter open:
//   - a page of 501 rows from 1 January for "Tutti", "Scarico" and "Carico
//     da produzione" (300 rows), and "&>>" (goal: under 100 ms each);
//   - "&Elimina" of 500 selected movements, synchronous FULL (goal: under 1 s);
//   - the rebuild with every article's counters zeroed beforehand, so that
//     every record is rewritten, without documents, within 2x of a bare
//     SQLite program on copies of the same files (GROUP BY over "mm", then
//     one UPDATE of the twelve columns per "ma" record in one transaction);
//     the rebuild with the open documents timed apart. The first run's
//     result is checked against sums made apart ("errori" counts the
//     records that disagree).
// The year is copied, so the shared one stays as generated.
//
//   build-bench/bench/movelist_bench --benchmark_repetitions=5

#include "bench/ambiente.h"
#include "bench/article_catalogue.h"
#include "bench/document_generator.h"
#include "bench/verifica.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/keys.h"
#include "core/money.h"
#include "core/records.h"
#include "warehouse/movementlist.h"
#include "warehouse/stock.h"
#include "warehouse/stockrebuild.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstdio>

using namespace lumera;
using namespace lumera::bench;

namespace {

const char* const kCampi[] = {"carico",      "valorecarico",      "scarico",       "valorescarico",
                              "resoclienti", "valoreresoclienti", "resofornitori", "valoreresofornitori",
                              "impegnato",   "ordinato",          "esistenza",     "disponibilita"};

struct Ambiente : AmbienteBench {
    ArchivioAperto mm;
    QString copiaNuda;  // the bare program's copy of "mm" and "ma"
    const DocumentiProva* documenti = nullptr;

    Ambiente()
    {
        const AnnoProva& condiviso = annoProva();
        catalogoArticoli(condiviso);
        movimentiProva(condiviso);
        documenti = &documentiProva(condiviso);
        copiaAnno(condiviso);
        apriAnnoProva(*anno);
        contesto().sessione.numeromagazzini = 3;
        contesto().sessione.codicemagazzino = QStringLiteral("01");
        mm.apri(archivio(QStringLiteral("mm")));
        copiaNuda = dir.path() + QStringLiteral("/nudo/");
        QDir().mkpath(copiaNuda);
    }

    // Runs a statement on a file with no engine handle open on it.
    static void esegui(const QByteArray& file, const char* sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open(file.constData(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // Every article's twelve counters zeroed, behind the engine's back.
    void azzera(const QByteArray& file)
    {
        QByteArray sql = "UPDATE records SET ";
        for (const char* c : kCampi)
            sql += QByteArray("\"") + c + "\"=0,";
        sql.chop(1);
        vmxReleaseIdle();
        esegui(file, sql.constData());
    }
    QByteArray fileNudo(const char* codice) const
    {
        return (copiaNuda + QFileInfo(QString::fromUtf8(file(codice))).fileName()).toUtf8();
    }
};

Ambiente& ambiente() { return ambienteBench<Ambiente>(); }

// `attese` rows, or one fewer when nothing of the type lies first on 1 January.
void Pagina(benchmark::State& state, const char* tipo, size_t attese)
{
    Ambiente& a = ambiente();
    const QString data = a.anno->anno + QStringLiteral("0101");
    size_t righe = 0;
    for (auto _ : state) {
        const PaginaMovimenti p = paginaMovimenti(a.mm.h, data, QString::fromLatin1(tipo), kRigheDallaData, {}, 1939);
        righe = p.righe.size();
        benchmark::DoNotOptimize(p.righe.data());
    }
    state.counters["righe"] = double(righe);
    if (righe != attese && righe + 1 != attese)
        state.SkipWithError("unexpected row count");
}
BENCHMARK_CAPTURE(Pagina, Tutti, "", 501)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pagina, Scarico, "sc", 501)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pagina, CaricoDaProduzione, "cp", 300)->Unit(benchmark::kMillisecond);

void Prossima(benchmark::State& state)
{
    Ambiente& a = ambiente();
    PaginaMovimenti p = paginaMovimenti(a.mm.h, a.anno->anno + QStringLiteral("0301"), QString(), kRigheDallaData, {}, 1940);
    for (auto _ : state) {
        p = paginaMovimenti(a.mm.h, QString(), QString(), kRigheSeguenti, p.fine, 1940);
        benchmark::DoNotOptimize(p.righe.data());
        if (p.righe.size() != 500u)
            state.SkipWithError("short page");
    }
}
BENCHMARK(Prossima)->Unit(benchmark::kMillisecond);

void Elimina500(benchmark::State& state)
{
    Ambiente& a = ambiente();
    PaginaMovimenti p = paginaMovimenti(a.mm.h, a.anno->anno + QStringLiteral("0601"), QString(), kRigheDallaData, {}, 1940);
    for (auto _ : state) {
        state.PauseTiming();
        p = paginaMovimenti(a.mm.h, QString(), QString(), kRigheSeguenti, p.fine, 1940);
        QStringList chiavi;
        for (const RigaElenco& r : p.righe)
            chiavi << r.chiave;
        state.ResumeTiming();
        const EsitoAnnullamentoMovimenti e = annullaMovimenti(chiavi);
        if (e.stato != 0 || e.annullati.size() != 500)
            state.SkipWithError("cancellation failed");
    }
}
BENCHMARK(Elimina500)->Unit(benchmark::kMillisecond)->Iterations(1);

// The independent sums of "mm" per article record, as the bare program
// reads them, and the records that disagree with them after a rebuild.
int disaccordi(Ambiente& a, bool conDocumenti)
{
    QHash<QString, std::array<Money, 8>> somme;
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(a.file("mm").constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT magazzino, codicearticolo, tipo, quantita, valore FROM records", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString k = chiaveArticolo(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                                             QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
            const QByteArray tipo(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
            const int c = tipo == "ca" || tipo == "tc" || tipo == "cp" || tipo == "ts" ? 0
                          : tipo == "sc" || tipo == "sg"                              ? 1
                          : tipo == "rc"                                               ? 2
                                                                                       : 3;
            const int segno = tipo == "ts" ? -1 : 1;
            somme[k][size_t(2 * c)] += Money::fromDouble(segno * sqlite3_column_double(st, 3));
            somme[k][size_t(2 * c + 1)] += Money::fromDouble(segno * sqlite3_column_double(st, 4));
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    int errori = 0;
    ArchivioAperto ma;
    ma.apri(a.archivio(QStringLiteral("ma")));
    vmxLeggiCampi(ma.h, 0, QString(),
                  {QStringLiteral("carico"), QStringLiteral("valorecarico"), QStringLiteral("scarico"),
                   QStringLiteral("valorescarico"), QStringLiteral("resoclienti"), QStringLiteral("valoreresoclienti"),
                   QStringLiteral("resofornitori"), QStringLiteral("valoreresofornitori"), QStringLiteral("impegnato"),
                   QStringLiteral("ordinato")},
                  [&](const VmxCampiLetti& r) {
                      const QString k = r.primaryKey();
                      const auto s = somme.value(k);
                      bool ok = true;
                      for (int i = 0; i < 8; ++i)
                          ok = ok && std::abs(r.number(i) - s[size_t(i)].toDouble()) < 1e-6;
                      const double imp = conDocumenti ? a.documenti->impegnato.count(k) ? a.documenti->impegnato.at(k) : 0 : 0;
                      const double ord = conDocumenti ? a.documenti->ordinato.count(k) ? a.documenti->ordinato.at(k) : 0 : 0;
                      ok = ok && std::abs(r.number(8) - imp) < 1e-6 && std::abs(r.number(9) - ord) < 1e-6;
                      errori += ok ? 0 : 1;
                      return true;
                  });
    return errori;
}

// The bare program (below) on fresh copies of "mm" and "ma", counters zeroed;
// the records it walked and the sums it wrote.
void copieNude(Ambiente& a);
Figure ricostruzioneNuda(Ambiente& a);

// The records walked and the rebuilt sums: loads, their value, unloads, stock
// (each record's to 0,0001, so either side sums the same numbers).
Figure figure(double articoli, const std::array<Money, 4>& somme)
{
    return {articoli, somme[0].toDouble(), somme[1].toDouble(), somme[2].toDouble(), somme[3].toDouble()};
}

// Those of the rebuilt "ma".
Figure figureRicostruite(Ambiente& a, std::int64_t articoli)
{
    std::array<Money, 4> somme{};
    ArchivioAperto ma;
    ma.apri(a.archivio(QStringLiteral("ma")));
    vmxLeggiCampi(ma.h, 0, QString(),
                  {QStringLiteral("carico"), QStringLiteral("valorecarico"), QStringLiteral("scarico"),
                   QStringLiteral("esistenza")},
                  [&](const VmxCampiLetti& r) {
                      for (size_t i = 0; i < 4; ++i)
                          somme[i] += Money::fromDouble(r.number(int(i)));
                      return true;
                  });
    return figure(double(articoli), somme);
}

void Ricostruzione(benchmark::State& state, bool conDocumenti)
{
    Ambiente& a = ambiente();
    const QString xx = QString::fromUtf8(a.file("xx"));
    const QString xxDa = xx + QStringLiteral(".documenti");
    int errori = -1;
    std::int64_t articoli = 0;
    for (auto _ : state) {
        state.PauseTiming();
        a.azzera(a.file("ma"));
        // Without documents: "xx" set aside, an empty one in its place.
        vmxReleaseIdle();
        if (!conDocumenti && !QFile::exists(xxDa)) {
            QFile::rename(xx, xxDa);
            VmxCreate(a.archivio(QStringLiteral("xx")), 8, 0, 0, 0, archiveByCode(QStringLiteral("xx"))->schema,
                      archiveByCode(QStringLiteral("xx"))->recordType());
        }
        if (conDocumenti && QFile::exists(xxDa)) {
            VmxKill(a.archivio(QStringLiteral("xx")));
            QFile::rename(xxDa, xx);
        }
        state.ResumeTiming();
        const EsitoRicostruzioneMagazzino e = ricostruisciMagazzino();
        state.PauseTiming();
        if (e.stato != 0)
            state.SkipWithError("rebuild failed");
        state.counters["riscritti"] = double(e.riscritti);
        state.counters["documenti"] = double(e.documentiAperti);
        articoli = e.articoli;
        if (errori < 0)
            errori = disaccordi(a, conDocumenti);
        state.ResumeTiming();
    }
    state.counters["errori"] = errori;
    if (errori != 0) {
        state.SkipWithError("records differ from the movements' sums");
        return;
    }
    if (conDocumenti)
        return;  // the bare program knows no documents
    const Figure mie = figureRicostruite(a, articoli);
    copieNude(a);
    stesseFigure(state, mie, ricostruzioneNuda(a));
}
BENCHMARK_CAPTURE(Ricostruzione, SenzaDocumenti, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Ricostruzione, ConDocumenti, true)->Unit(benchmark::kMillisecond)->Iterations(1);

void copieNude(Ambiente& a)
{
    vmxReleaseIdle();
    vmxCheckpoint(a.archivio(QStringLiteral("mm")));
    vmxCheckpoint(a.archivio(QStringLiteral("ma")));
    for (const char* c : {"mm", "ma"}) {
        QFile::remove(QString::fromUtf8(a.fileNudo(c)));
        QFile::copy(QString::fromUtf8(a.file(c)), QString::fromUtf8(a.fileNudo(c)));
    }
    a.azzera(a.fileNudo("ma"));
}

// The bare program: GROUP BY over "mm", then one UPDATE of the twelve
// columns per "ma" record in one transaction.
Figure ricostruzioneNuda(Ambiente& a)
{
    std::array<Money, 4> somme{};
    sqlite3* db = nullptr;
    sqlite3_open(a.fileNudo("ma").constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    sqlite3_exec(db, ("ATTACH '" + a.fileNudo("mm") + "' AS mm").constData(), nullptr, nullptr, nullptr);
    struct T {
        double q[4] = {}, v[4] = {};
    };
    QHash<QString, T> t;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT magazzino, codicearticolo, tipo, sum(quantita), sum(valore) FROM mm.records "
                       "GROUP BY magazzino, codicearticolo, tipo",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString k = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) +
                          QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        const QByteArray tipo(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        const int c = tipo == "ca" || tipo == "tc" || tipo == "cp" || tipo == "ts" ? 0
                      : tipo == "sc" || tipo == "sg"                              ? 1
                      : tipo == "rc"                                               ? 2
                                                                                   : 3;
        const double s = tipo == "ts" ? -1 : 1;
        t[k].q[c] += s * sqlite3_column_double(st, 3);
        t[k].v[c] += s * sqlite3_column_double(st, 4);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* leggi = nullptr;
    sqlite3_stmt* scrivi = nullptr;
    sqlite3_prepare_v2(db, "SELECT _k, esistenzainiziale FROM records", -1, &leggi, nullptr);
    sqlite3_prepare_v2(db,
                       "UPDATE records SET carico=?2,valorecarico=?3,scarico=?4,valorescarico=?5,resoclienti=?6,"
                       "valoreresoclienti=?7,resofornitori=?8,valoreresofornitori=?9,impegnato=0,ordinato=0,"
                       "esistenza=?10,disponibilita=?10 WHERE _k=?1",
                       -1, &scrivi, nullptr);
    std::vector<std::pair<QByteArray, double>> righe;
    while (sqlite3_step(leggi) == SQLITE_ROW)
        righe.emplace_back(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(leggi, 0))),
                           sqlite3_column_double(leggi, 1));
    sqlite3_finalize(leggi);
    for (const auto& [k, iniziale] : righe) {
        const T x = t.value(QString::fromUtf8(k));
        sqlite3_bind_text(scrivi, 1, k.constData(), int(k.size()), SQLITE_STATIC);
        for (int c = 0; c < 4; ++c) {
            sqlite3_bind_double(scrivi, 2 + 2 * c, x.q[c]);
            sqlite3_bind_double(scrivi, 3 + 2 * c, x.v[c]);
        }
        const double esistenza = iniziale + x.q[0] + x.q[2] - x.q[1] - x.q[3];
        sqlite3_bind_double(scrivi, 10, esistenza);
        sqlite3_step(scrivi);
        sqlite3_reset(scrivi);
        somme[0] += Money::fromDouble(x.q[0]);
        somme[1] += Money::fromDouble(x.v[0]);
        somme[2] += Money::fromDouble(x.q[1]);
        somme[3] += Money::fromDouble(esistenza);
    }
    sqlite3_finalize(scrivi);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return figure(double(righe.size()), somme);
}

void RicostruzioneNuda(benchmark::State& state)
{
    Ambiente& a = ambiente();
    for (auto _ : state) {
        state.PauseTiming();
        copieNude(a);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ricostruzioneNuda(a));
    }
}
BENCHMARK(RicostruzioneNuda)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
