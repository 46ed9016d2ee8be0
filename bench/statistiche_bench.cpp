// The sales statistics on the benchmark year's movements (100,000 articles
// in 3 warehouses, 1,000,000 movements whose sales and returns carry their
// customer, two of 30 agents, one of 40 provinces and one of 9 zones, the
// loads and returns to suppliers their supplier):
//   - sold and bought per article (the article with 2,000 movements over the
//     whole year), per busiest customer and busiest supplier: the whole
//     report into the preview's page model (goal under 100 ms), against the
//     bare SQLite statement selecting the same movements through the same
//     index in date and key order, each name read once by key (goal: within
//     1.5x, same run);
//   - articles sold over the whole year, for a busy agent, province and
//     zone and the busiest customer: the whole report into the page model
//     against the bare SQLite grouping of the same movements plus the read
//     of the warehouse-01 descriptions (goal: within 1.5x); the whole year to
//     PDF (goal under 5 s).
// Each pair checks after its timed loop that both gave the same lines and
// totals.
//
//   build/bench/statistiche_bench --benchmark_repetitions=5

#include "bench/ambiente.h"
#include "bench/article_catalogue.h"
#include "bench/print_bench_support.h"
#include "bench/sqlite_nudo.h"
#include "bench/verifica.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/records/ledger.h"
#include "core/records/warehouse.h"
#include "warehouse/statistichemovimenti.h"
#include "warehouse/vendutoarticoli.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

using namespace lumera;
using namespace lumera::bench;

namespace {

QString k5(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

// The column the engine keeps a field of "mm"'s index in, for a bare
// statement that walks the same index.
QString indiceMm(const char* campo)
{
    const auto& campi = RecMovimMagazzino::type().fields;
    for (size_t i = 0; i < campi.size(); ++i)
        if (campi[i].name == QLatin1String(campo))
            return QStringLiteral("_i%1").arg(campi[i].number);
    return QString::fromLatin1(campo);
}

struct Ambiente : AmbienteBench {
    UscitaInMemoria memoria;
    UscitaPdf pdf;
    QString pieno, cliente, fornitore, nomeCliente, nomeFornitore, agente, provincia, zona;
    Ambiente()
    {
        const AnnoProva& a = annoProva();
        catalogoArticoli(a);
        pieno = movimentiProva(a).codicePieno;
        apriAnno(a);
        contesto().sessione.numeromagazzini = 3;
        contesto().sessione.codicemagazzino = QStringLiteral("01");
        contesto().sessione.dataoggi = QStringLiteral("31/12/") + a.anno;
        contesto().stampa.righepagina = 65;
        // The agents, by name.
        for (int i = 0; i < kAgentiProva; ++i) {
            RecPianoConti r;
            r.tipo = QStringLiteral("ag");
            r.descrizione = QStringLiteral("Agente %1").arg(i + 1, 2, 10, QLatin1Char('0'));
            VmxPut(contesto().archivi.archivio[kArchivioPc], k5(kPrimoAgenteProva + i), r, VmxWrite);
        }
        cliente = piuFrequente("codicecliente", "tipo IN ('sc','rc')");
        fornitore = piuFrequente("codicecliente", "tipo IN ('ca','rf')");
        agente = piuFrequente("codiceagente1", "tipo IN ('sc','rc')");
        provincia = piuFrequente("provincia", "tipo IN ('sc','rc')");
        zona = piuFrequente("zona", "tipo IN ('sc','rc')");
        nomeCliente = nome(cliente);
        nomeFornitore = nome(fornitore);
        pdf.percorso = QDir::temp().filePath(QStringLiteral("statistiche-bench.pdf"));
        impostaStampaBench(&memoria);
    }
    QString piuFrequente(const char* campo, const char* dove) const
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file("mm").constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        const QByteArray sql = QStringLiteral("SELECT %1 FROM records WHERE %2 GROUP BY %1 ORDER BY count(*) DESC LIMIT 1")
                                   .arg(QLatin1String(campo), QLatin1String(dove)).toUtf8();
        sqlite3_stmt* st = nullptr;
        QString v;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return v;
    }
    static QString nome(const QString& chiave)
    {
        RecPianoConti r;
        QString iv, pk;
        VmxGet(contesto().archivi.archivio[kArchivioPc], 0, VmxFind, chiave, iv, pk, r);
        return r.descrizione;
    }
    QString dal() const { return QStringLiteral("01/01/") + anno->anno; }
    QString al() const { return QStringLiteral("31/12/") + anno->anno; }
};

// ---- Sold and bought ----------------------------------------------------------

Figure movimentiNudi(const Ambiente& a, StatisticaMovimenti s, benchmark::State* state);

void Movimenti(benchmark::State& state, StatisticaMovimenti s)
{
    Ambiente& a = ambienteBench<Ambiente>();
    impostaStampaBench(&a.memoria);
    const bool articolo = definizioneMovimenti(s).perArticolo;
    const bool vendita = s == StatisticaMovimenti::VendutoArticolo || s == StatisticaMovimenti::VendutoCliente;
    EsitoMovimenti e;
    for (auto _ : state) {
        RichiestaMovimenti r{s, articolo ? a.pieno : vendita ? a.nomeCliente : a.nomeFornitore, a.dal(), a.al()};
        e = stampaMovimenti(r, true);
        if (e.esito != EsitoMovimenti::Stampato)
            state.SkipWithError("no report");
    }
    state.counters["righe"] = e.righe;
    stesseFigure(state, {double(e.righe), e.quantita.toDouble(), e.valore.toDouble()}, movimentiNudi(a, s, nullptr));
}

// The bare statement: the same movements through the same index (the
// article's or the customer's, as the engine keeps it), in date and key
// order; then, as the print does, each customer's name and city (from "pc")
// or each article's warehouse-01 description (from "ma") read once by key,
// and each line by snprintf. Its lines and sums.
Figure movimentiNudi(const Ambiente& a, StatisticaMovimenti s, benchmark::State* state)
{
    const bool articolo = definizioneMovimenti(s).perArticolo;
    const bool vendita = s == StatisticaMovimenti::VendutoArticolo || s == StatisticaMovimenti::VendutoCliente;
    sqlite3* db = nullptr;
    sqlite3_open_v2(a.file("mm").constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray attach = "ATTACH '" + (articolo ? a.file("pc") : a.file("ma")) + "' AS nomi";
    sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
    const QByteArray sql = QStringLiteral("SELECT datamovimento, %1, quantita, valore, tipo FROM records WHERE %2 = ?1 "
                                          "AND tipo IN (%3) AND datamovimento BETWEEN ?2 AND ?3 ORDER BY datamovimento, _k")
                               .arg(articolo ? QStringLiteral("codicecliente") : QStringLiteral("codicearticolo"),
                                    articolo ? indiceMm("codicearticolo") : indiceMm("codicecliente"),
                                    vendita ? QStringLiteral("'sc','rc'") : QStringLiteral("'ca','rf'"))
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    sqlite3_stmt* nome = nullptr;
    sqlite3_prepare_v2(db,
                       articolo ? "SELECT descrizione, citta FROM nomi.records WHERE _k = ?1"
                                : "SELECT codice, descrizione FROM nomi.records WHERE _k = ?1",
                       -1, &nome, nullptr);
    const QByteArray chiave = (articolo ? a.pieno : vendita ? a.cliente : a.fornitore).toUtf8();
    const QByteArray da = (a.anno->anno + QStringLiteral("0101")).toUtf8(), al = (a.anno->anno + QStringLiteral("1231")).toUtf8();
    struct Riga {
        QByteArray data, codice;
        double q, v;
    };
    std::vector<Riga> lette;
    std::map<QByteArray, std::pair<QByteArray, QByteArray>> nomi;
    int righe = 0;
    double q = 0, v = 0;
    auto giro = [&] {
        righe = 0;
        q = v = 0;
        lette.clear();
        nomi.clear();
        sqlite3_bind_text(st, 1, chiave.constData(), int(chiave.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 2, da.constData(), int(da.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 3, al.constData(), int(al.size()), SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const double segno = sqlite3_column_text(st, 4)[0] == 'r' ? -1 : 1;
            lette.push_back({QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                             QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))),
                             segno * sqlite3_column_double(st, 2), segno * sqlite3_column_double(st, 3)});
            nomi.emplace(lette.back().codice, std::pair<QByteArray, QByteArray>());
        }
        sqlite3_reset(st);
        for (auto& [codice, n] : nomi) {
            const QByteArray k = articolo ? codice : "01" + codice;
            sqlite3_bind_text(nome, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(nome) == SQLITE_ROW)
                n = {QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(nome, 0))),
                     QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(nome, 1)))};
            else if (!articolo)
                n.first = codice;
            sqlite3_reset(nome);
        }
        char riga[200];
        for (const Riga& r : lette) {
            const auto& n = nomi[r.codice];
            q += r.q;
            v += r.v;
            std::snprintf(riga, sizeof riga, "%s %-31.31s %-31.31s%13.2f%13.2f", r.data.constData(),
                          n.first.constData(), n.second.constData(), r.q, r.v);
            benchmark::DoNotOptimize(riga);
            ++righe;
        }
    };
    giraNudo(state, giro);
    if (state)
        state->counters["righe"] = righe;
    sqlite3_finalize(st);
    sqlite3_finalize(nome);
    sqlite3_close(db);
    return {double(righe), q, v};
}

void SqliteMovimenti(benchmark::State& state, StatisticaMovimenti s)
{
    movimentiNudi(ambienteBench<Ambiente>(), s, &state);
}

void SqliteVendutoArticolo(benchmark::State& s) { SqliteMovimenti(s, StatisticaMovimenti::VendutoArticolo); }
void VendutoArticolo(benchmark::State& s) { Movimenti(s, StatisticaMovimenti::VendutoArticolo); }
void SqliteAcquistatoArticolo(benchmark::State& s) { SqliteMovimenti(s, StatisticaMovimenti::AcquistatoArticolo); }
void AcquistatoArticolo(benchmark::State& s) { Movimenti(s, StatisticaMovimenti::AcquistatoArticolo); }
void SqliteVendutoCliente(benchmark::State& s) { SqliteMovimenti(s, StatisticaMovimenti::VendutoCliente); }
void VendutoCliente(benchmark::State& s) { Movimenti(s, StatisticaMovimenti::VendutoCliente); }
void SqliteAcquistatoFornitore(benchmark::State& s) { SqliteMovimenti(s, StatisticaMovimenti::AcquistatoFornitore); }
void AcquistatoFornitore(benchmark::State& s) { Movimenti(s, StatisticaMovimenti::AcquistatoFornitore); }

// ---- Articles sold ----------------------------------------------------------------

QString selezione(const Ambiente& a, VendutoPer per)
{
    switch (per) {
    case VendutoPer::Cliente: return a.nomeCliente;
    case VendutoPer::Agente: return Ambiente::nome(a.agente);
    case VendutoPer::Provincia: return a.provincia;
    case VendutoPer::Zona: return a.zona;
    case VendutoPer::Periodo: break;
    }
    return {};
}

Figure vendutoNudo(const Ambiente& a, VendutoPer per, benchmark::State* state);

void Venduto(benchmark::State& state, VendutoPer per)
{
    Ambiente& a = ambienteBench<Ambiente>();
    impostaStampaBench(&a.memoria);
    const QString testo = selezione(a, per);
    EsitoVenduto e;
    for (auto _ : state) {
        RichiestaVenduto r{per, testo, a.dal(), a.al()};
        e = stampaVenduto(r, true);
        if (e.esito != EsitoVenduto::Stampato)
            state.SkipWithError("no report");
    }
    state.counters["righe"] = e.righe;
    stesseFigure(state, {double(e.righe), e.quantita.toDouble(), e.valore.toDouble()}, vendutoNudo(a, per, nullptr));
}

// The bare grouping of the same movements (the customer's through its index,
// as the engine keeps it), then as the print: the articles that net to
// nothing dropped, the warehouse-01 description and category of the others
// (read by key for a few, in one pass for many), those of the excluded
// category dropped, each line by snprintf, the totals. Its lines and sums.
Figure vendutoNudo(const Ambiente& a, VendutoPer per, benchmark::State* state)
{
    QString filtro, valore;
    switch (per) {
    case VendutoPer::Cliente: filtro = QStringLiteral(" AND ") + indiceMm("codicecliente") + QStringLiteral(" = ?3"), valore = a.cliente; break;
    case VendutoPer::Agente:
        filtro = QStringLiteral(" AND (codiceagente1 = ?3 OR codiceagente2 = ?3)"), valore = a.agente;
        break;
    case VendutoPer::Provincia: filtro = QStringLiteral(" AND upper(provincia) = ?3"), valore = a.provincia; break;
    case VendutoPer::Zona: filtro = QStringLiteral(" AND upper(zona) = ?3"), valore = a.zona; break;
    case VendutoPer::Periodo: break;
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(a.file("mm").constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray ma = a.file("ma");
    sqlite3_exec(db, (QByteArray("ATTACH '") + ma + "' AS ma").constData(), nullptr, nullptr, nullptr);
    const QByteArray sql = (QStringLiteral("SELECT codicearticolo, sum(CASE WHEN tipo = 'sc' THEN quantita ELSE -quantita END), "
                                           "sum(CASE WHEN tipo = 'sc' THEN valore ELSE -valore END) FROM main.records "
                                           "WHERE tipo IN ('sc','rc') AND datamovimento BETWEEN ?1 AND ?2")
                            + filtro + QStringLiteral(" GROUP BY codicearticolo"))
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_stmt* tutti = nullptr;
    sqlite3_stmt* uno = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    sqlite3_prepare_v2(db, "SELECT codice, descrizione, categoria FROM ma.records WHERE _k >= '01' AND _k < '02' ORDER BY _k",
                       -1, &tutti, nullptr);
    sqlite3_prepare_v2(db, "SELECT descrizione, categoria FROM ma.records WHERE _k = '01' || ?1", -1, &uno, nullptr);
    if (!st || !tutti || !uno) {
        if (state)
            state->SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return {};
    }
    const QByteArray da = (a.anno->anno + QStringLiteral("0101")).toUtf8(), al = (a.anno->anno + QStringLiteral("1231")).toUtf8();
    const QByteArray v = valore.toUtf8();
    int righe = 0;
    double totaleQ = 0, totaleV = 0;
    auto giro = [&] {
        std::map<QByteArray, std::pair<double, double>> somme;
        sqlite3_bind_text(st, 1, da.constData(), int(da.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 2, al.constData(), int(al.size()), SQLITE_STATIC);
        if (!v.isEmpty())
            sqlite3_bind_text(st, 3, v.constData(), int(v.size()), SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const double q = sqlite3_column_double(st, 1), w = sqlite3_column_double(st, 2);
            // Nothing net, to the fourth decimal of the amounts summed.
            if (std::fabs(q) >= 5e-5 || std::fabs(w) >= 5e-5)
                somme[QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))] = {q, w};
        }
        sqlite3_reset(st);
        righe = 0;
        totaleQ = totaleV = 0;
        char riga[160];
        auto stampa = [&](const QByteArray& codice, const unsigned char* descrizione, const unsigned char* categoria,
                          const std::pair<double, double>& s) {
            if (categoria && std::strcmp(reinterpret_cast<const char*>(categoria), "**********") == 0)
                return;
            std::snprintf(riga, sizeof riga, "%-14.14s%-30.30s%14.2f%14.2f", codice.constData(),
                          descrizione ? reinterpret_cast<const char*>(descrizione) : "", s.first, s.second);
            benchmark::DoNotOptimize(riga);
            totaleQ += s.first;
            totaleV += s.second;
            ++righe;
        };
        if (somme.size() < 2000) {
            for (const auto& [codice, s] : somme) {
                sqlite3_bind_text(uno, 1, codice.constData(), int(codice.size()), SQLITE_STATIC);
                const bool c = sqlite3_step(uno) == SQLITE_ROW;
                stampa(codice, c ? sqlite3_column_text(uno, 0) : nullptr, c ? sqlite3_column_text(uno, 1) : nullptr, s);
                sqlite3_reset(uno);
            }
        } else {
            std::map<QByteArray, std::pair<QByteArray, bool>> nomi;
            while (sqlite3_step(tutti) == SQLITE_ROW) {
                const QByteArray codice(reinterpret_cast<const char*>(sqlite3_column_text(tutti, 0)));
                if (somme.count(codice))
                    nomi[codice] = {QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(tutti, 1))),
                                    std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(tutti, 2)), "**********") == 0};
            }
            sqlite3_reset(tutti);
            static const unsigned char esclusa[] = "**********";
            for (const auto& [codice, s] : somme) {
                const auto n = nomi.find(codice);
                stampa(codice, n != nomi.end() ? reinterpret_cast<const unsigned char*>(n->second.first.constData()) : nullptr,
                       n != nomi.end() && n->second.second ? esclusa : nullptr, s);
            }
        }
    };
    giraNudo(state, giro);
    if (state)
        state->counters["righe"] = righe;
    sqlite3_finalize(st);
    sqlite3_finalize(tutti);
    sqlite3_finalize(uno);
    sqlite3_close(db);
    return {double(righe), totaleQ, totaleV};
}

void SqliteVenduto(benchmark::State& state, VendutoPer per) { vendutoNudo(ambienteBench<Ambiente>(), per, &state); }

void SqliteVendutoPeriodo(benchmark::State& s) { SqliteVenduto(s, VendutoPer::Periodo); }
void VendutoPeriodo(benchmark::State& s) { Venduto(s, VendutoPer::Periodo); }
void SqliteVendutoAgente(benchmark::State& s) { SqliteVenduto(s, VendutoPer::Agente); }
void VendutoAgente(benchmark::State& s) { Venduto(s, VendutoPer::Agente); }
void SqliteVendutoProvincia(benchmark::State& s) { SqliteVenduto(s, VendutoPer::Provincia); }
void VendutoProvincia(benchmark::State& s) { Venduto(s, VendutoPer::Provincia); }
void SqliteVendutoZona(benchmark::State& s) { SqliteVenduto(s, VendutoPer::Zona); }
void VendutoZona(benchmark::State& s) { Venduto(s, VendutoPer::Zona); }
void SqliteVendutoClienteArticoli(benchmark::State& s) { SqliteVenduto(s, VendutoPer::Cliente); }
void VendutoClienteArticoli(benchmark::State& s) { Venduto(s, VendutoPer::Cliente); }

void PdfVendutoPeriodo(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    impostaStampaBench(&a.pdf);
    int righe = 0;
    for (auto _ : state) {
        SuperficieStampa s;
        RichiestaVenduto r{VendutoPer::Periodo, QString(), a.dal(), a.al()};
        const EsitoVenduto e = stampaVenduto(r, false, s);
        righe = e.righe;
        if (e.stampa != EsitoStampa::SalvatoPdf)
            state.SkipWithError("the report did not come out");
    }
    state.counters["righe"] = righe;
    impostaStampaBench(&a.memoria);
}

}  // namespace

BENCHMARK(SqliteVendutoArticolo)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(VendutoArticolo)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SqliteAcquistatoArticolo)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(AcquistatoArticolo)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SqliteVendutoCliente)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(VendutoCliente)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SqliteAcquistatoFornitore)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(AcquistatoFornitore)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SqliteVendutoPeriodo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(VendutoPeriodo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteVendutoAgente)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(VendutoAgente)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteVendutoProvincia)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(VendutoProvincia)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteVendutoZona)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(VendutoZona)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteVendutoClienteArticoli)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(VendutoClienteArticoli)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PdfVendutoPeriodo)->Unit(benchmark::kMillisecond)->Iterations(1);
