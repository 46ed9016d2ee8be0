// The annual lists and the Intra summary on a generated VAT year: the
// supplier list (1,000 suppliers over 120,000 purchase lines) and the customer
// list (2,000 customers over 180,000 sales lines) composed, each against one
// bare SQLite statement reading the same fields of the same lines in index
// order and summing them the same way (goal within 2x); the Intra summary of
// a month against a bare "WHERE mese = ? AND codiva = ?" over both registers
// (goal within 2x). Pages are dropped as they come: the reading and the
// composing are what is measured.
//
//   build-bench/bench/elenchi_bench
//
// The lines are those of the generated VAT year (bench/vat_year.h), written
// with the lists' own customers and suppliers into a company of their own
// (no journal) under lumera-bench-data/elenchi (or $LUMERA_BENCH_DATA/elenchi).

#include "bench/ambiente.h"
#include "bench/generator_support.h"
#include "bench/print_bench_support.h"
#include "bench/sqlite_nudo.h"
#include "bench/vat_year.h"
#include "bench/verifica.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/engine/vmx.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/records.h"
#include "company/newcompany.h"
#include "vat/annuallists.h"
#include "vat/intra.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <vector>

using namespace lumera;
using namespace lumera::bench;

namespace {

// Most lines taxable, some exempt, art. 8 and Intra.
ParametriAnnoIva parametriElenchi()
{
    ParametriAnnoIva p;
    p.righeAcquisti = 120000;
    p.righeVendite = 180000;
    p.righeCorrispettivi = 0;
    p.registri = 3;
    p.fornitoriAggiunti = 1000;
    p.clientiAggiunti = 2000;
    p.primoAggiunto = 100;  // a company of its own: no chart before them
    p.codici = {
        {QStringLiteral("20"), 20, 0, QStringLiteral("Iva 20%")},
        {QStringLiteral("10"), 10, 0, QStringLiteral("Iva 10%")},
        {QStringLiteral("04"), 4, 0, QStringLiteral("Iva 4%")},
        {QStringLiteral("E1"), 0, 0, QStringLiteral("Esente art.10")},
        {QStringLiteral("N8"), 0, 0, QStringLiteral("Non imponibile art.8")},
        {QStringLiteral("CE"), 0, 0, QStringLiteral("Acquisti intracomunitari")},
        {QStringLiteral("CV"), 0, 0, QStringLiteral("Cessioni intracomunitarie")},
        {QStringLiteral("F0"), 0, 0, QStringLiteral("Fuori campo")},
    };
    return p;
}

// The company of the lists, its archives made once.
const AnnoProva& annoElenchi()
{
    static const AnnoProva a = [] {
        AnnoProva a;
        a.cartella = QDir(cartellaDatiProva()).absoluteFilePath(QStringLiteral("elenchi")) + QLatin1Char('/');
        a.azienda = QStringLiteral("BI");
        if (!QFile::exists(vmxFileName(nomeArchivio(a.cartella, QStringLiteral("pc"), a.anno, a.azienda)))) {
            QDir(a.cartella).removeRecursively();
            QDir().mkpath(a.cartella);
            creaArchiviAzienda(a.cartella, a.azienda, a.anno);
        }
        return a;
    }();
    return a;
}

struct Ambiente : AmbienteBench {
    UscitaPdf uscita;
    Ambiente()
    {
        annoIva(annoElenchi(), parametriElenchi());
        apriAnno(annoElenchi());
        uscita.nullo = true;
        uscita.percorso = QDir::temp().filePath(QStringLiteral("elenchi-bench.pdf"));
        impostaStampaBench(&uscita);
    }
};

// The bare list (below): accounts printed, invoices counted (suppliers),
// column A and the total of the columns.
Figure elencoNudo(bool fornitori, benchmark::State* state);

void Elenco(benchmark::State& state, const DescrizioneElenco& elenco)
{
    Ambiente& a = ambienteBench<Ambiente>();
    ArchivioAperto registro;
    registro.apri(nomeArchivio(annoElenchi().cartella, elenco.registro, annoElenchi().anno, annoElenchi().azienda));
    RichiestaElenco r;
    r.elenco = &elenco;
    r.anno = annoElenchi().anno;
    r.codiciC = {QStringLiteral("E1"), QStringLiteral("F0"), QStringLiteral("X")};
    r.codiceD = QStringLiteral("N8");
    r.azienda.ragionesociale = QStringLiteral("Azienda di prova");
    EsitoElenco e;
    for (auto _ : state) {
        SuperficieStampa s;
        e = stampaElenco(r, registro.h, contesto().archivi.archivio[kArchivioPc], s);
        if (e.esito != EsitoStampa::SalvatoPdf)
            state.SkipWithError("the list did not come out");
    }
    (void)a;
    state.counters["conti"] = e.conti;
    state.counters["pagine"] = e.pagine;
    state.counters["totale"] = e.totali.totale().toDouble();
    stesseFigure(state, {double(e.conti), double(e.totali.fatture), e.totali.a.toDouble(), e.totali.totale().toDouble()},
                 elencoNudo(&elenco == &kElencoFornitori, nullptr));
}
void ElencoFornitori(benchmark::State& s) { Elenco(s, kElencoFornitori); }
void ElencoClienti(benchmark::State& s) { Elenco(s, kElencoClienti); }

// The same lines in the same order by one bare statement, summed the same
// way: groups of one account, two periods, the columns, distinct invoices,
// the account's VAT number looked up. Timed with `state`, else run once; its
// figures either way.
Figure elencoNudo(bool fornitori, benchmark::State* state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    sqlite3 *reg = nullptr, *pc = nullptr;
    sqlite3_open_v2(a.file(fornitori ? "ia" : "iv").constData(), &reg, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(a.file("pc").constData(), &pc, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr, *conto = nullptr;
    sqlite3_prepare_v2(reg,
                       fornitori ? "SELECT fornitore, datadocumento, numerodocumento, codiva, aliquota, imponibile, importoiva "
                                   "FROM records WHERE _i5 >= '0' ORDER BY _i5, _k"
                                 : "SELECT cliente, datadocumento, '', codiva, aliquota, imponibile, importoiva "
                                   "FROM records WHERE _i4 >= '0' ORDER BY _i4, _k",
                       -1, &st, nullptr);
    sqlite3_prepare_v2(pc, "SELECT partitaiva FROM records WHERE _pk = ?1", -1, &conto, nullptr);
    auto testo = [](sqlite3_stmt* s, int c) {
        return QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
    };
    int conti = 0, fatture = 0;
    Money colonnaA, totale;
    auto giro = [&] {
        struct Periodo {
            Money a, b, c, d;
            std::vector<QByteArray> numeri;
        } periodi[2];
        QByteArray gruppo;
        conti = 0;
        fatture = 0;
        colonnaA = totale = Money();
        auto chiudi = [&] {
            sqlite3_bind_text(conto, 1, gruppo.constData(), int(gruppo.size()), SQLITE_TRANSIENT);
            const bool stampato = sqlite3_step(conto) == SQLITE_ROW && sqlite3_column_bytes(conto, 0) > 0;
            sqlite3_reset(conto);
            for (Periodo& p : periodi) {
                std::sort(p.numeri.begin(), p.numeri.end());
                const auto n = std::unique(p.numeri.begin(), p.numeri.end()) - p.numeri.begin();
                if (stampato) {
                    totale += p.a + p.b + p.c + p.d;
                    colonnaA += p.a;
                    // The customers' list counts no invoices.
                    fatture += fornitori ? int(n) : 0;
                }
                p = Periodo{};
            }
            conti += stampato;
        };
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QByteArrayView k = testo(st, 0);
            if (!gruppo.isEmpty() && k != gruppo)
                chiudi();
            gruppo = k.toByteArray();
            const QByteArrayView data = testo(st, 1);
            Periodo& p = periodi[data.size() >= 2 && data.last(2) == QByteArrayView("05") ? 0 : 1];
            const QByteArrayView codice = testo(st, 3);
            const Money imponibile = Money::fromDouble(sqlite3_column_double(st, 5));
            const bool inC = codice == QByteArrayView("E1") || codice == QByteArrayView("F0") || codice == QByteArrayView("X");
            const bool inD = fornitori && codice == QByteArrayView("N8");
            if (inC)
                p.c += imponibile;
            if (inD)
                p.d += imponibile;
            if (!inC && !inD && Val(QString::fromUtf8(testo(st, 4))) > 0) {
                p.a += imponibile;
                p.b += Money::fromDouble(sqlite3_column_double(st, 6));
            }
            p.numeri.push_back(testo(st, 2).toByteArray());
        }
        if (!gruppo.isEmpty())
            chiudi();
        sqlite3_reset(st);
        benchmark::DoNotOptimize(totale);
        benchmark::DoNotOptimize(fatture);
    };
    giraNudo(state, giro);
    if (state) {
        state->counters["conti"] = conti;
        state->counters["totale"] = totale.toDouble();
    }
    sqlite3_finalize(st);
    sqlite3_finalize(conto);
    sqlite3_close(reg);
    sqlite3_close(pc);
    return {double(conti), double(fatture), colonnaA.toDouble(), totale.toDouble()};
}
void SqliteFornitori(benchmark::State& s) { elencoNudo(true, &s); }
void SqliteClienti(benchmark::State& s) { elencoNudo(false, &s); }

// The bare summary (below): the entries of each register.
Figure intraNudo(benchmark::State* state);

void IntraMese(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    ArchivioAperto ia, iv;
    ia.apri(nomeArchivio(annoElenchi().cartella, QStringLiteral("ia"), annoElenchi().anno, annoElenchi().azienda));
    iv.apri(nomeArchivio(annoElenchi().cartella, QStringLiteral("iv"), annoElenchi().anno, annoElenchi().azienda));
    RichiestaIntra r;
    r.mese = 3;
    r.codiceAcquisti = QStringLiteral("CE");
    r.codiceVendite = QStringLiteral("CV");
    r.nomeAzienda = QStringLiteral("Azienda di prova");
    r.dataStampa = QStringLiteral("31/12/2005");
    r.nomeMese = QStringLiteral("Marzo");
    EsitoIntra e;
    for (auto _ : state) {
        SuperficieStampa s;
        e = stampaIntra(r, ia.h, iv.h, contesto().archivi.archivio[kArchivioPc], s);
        if (e.esito != EsitoStampa::SalvatoPdf)
            state.SkipWithError("the summary did not come out");
    }
    state.counters["voci"] = e.acquisti + e.vendite;
    stesseFigure(state, {double(e.acquisti), double(e.vendite)}, intraNudo(nullptr));
}

// The month's lines of the two codes by a bare WHERE on both registers, each
// with its account's name fields. Timed with `state`, else run once; the
// entries of each register either way.
Figure intraNudo(benchmark::State* state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    sqlite3 *ia = nullptr, *iv = nullptr, *pc = nullptr;
    sqlite3_open_v2(a.file("ia").constData(), &ia, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(a.file("iv").constData(), &iv, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(a.file("pc").constData(), &pc, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *sa = nullptr, *sv = nullptr, *conto = nullptr;
    sqlite3_prepare_v2(ia, "SELECT fornitore, imponibile FROM records WHERE mese = ?1 AND codiva = ?2 ORDER BY _k", -1,
                       &sa, nullptr);
    sqlite3_prepare_v2(iv, "SELECT cliente, imponibile FROM records WHERE mese = ?1 AND codiva = ?2 ORDER BY _k", -1,
                       &sv, nullptr);
    sqlite3_prepare_v2(pc, "SELECT descrizione, descrizione2, indirizzo, citta, partitaivaestero FROM records WHERE _pk = ?1",
                       -1, &conto, nullptr);
    int voci = 0;
    std::array<int, 2> perRegistro{};
    auto giro = [&] {
        voci = 0;
        for (auto [st, codice] : {std::pair{sa, "CE"}, std::pair{sv, "CV"}}) {
            const int prima = voci;
            sqlite3_bind_text(st, 1, "03", 2, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, codice, 2, SQLITE_STATIC);
            while (sqlite3_step(st) == SQLITE_ROW) {
                sqlite3_bind_text(conto, 1, reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                  sqlite3_column_bytes(st, 0), SQLITE_TRANSIENT);
                if (sqlite3_step(conto) == SQLITE_ROW)
                    benchmark::DoNotOptimize(sqlite3_column_text(conto, 0));
                sqlite3_reset(conto);
                benchmark::DoNotOptimize(formatta(Money::fromDouble(sqlite3_column_double(st, 1)), QStringLiteral("###,###,##0.00")));
                ++voci;
            }
            sqlite3_reset(st);
            perRegistro[st == sa ? 0 : 1] = voci - prima;
        }
    };
    giraNudo(state, giro);
    if (state)
        state->counters["voci"] = voci;
    sqlite3_finalize(sa);
    sqlite3_finalize(sv);
    sqlite3_finalize(conto);
    sqlite3_close(ia);
    sqlite3_close(iv);
    sqlite3_close(pc);
    return {double(perRegistro[0]), double(perRegistro[1])};
}
void SqliteIntra(benchmark::State& state) { intraNudo(&state); }

}  // namespace

BENCHMARK(ElencoFornitori)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SqliteFornitori)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ElencoClienti)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SqliteClienti)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(IntraMese)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SqliteIntra)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
