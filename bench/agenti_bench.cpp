// The agents' reports on a copy of the benchmark year (its journal) with 50
// agents, 100,000 commissions over the year (agent 0 holding 2,000, all on
// bank receipts due in January), 100,000 documents in "xx" carrying the
// agents (one in five a second agent too; agent 0 on 2,000) and an "fa"
// record for each invoice among them, and agent 0 with 3,000 more "fa" lines
// in this year and in each of the two before:
//   - each print for all 50 agents over the whole year, against the bare
//     SQLite statement reading the same fields (and for the commissions on
//     collection summing the same open items), timed in the same run, each
//     of a pair checking the lines and totals the other saw;
//   - each print for agent 0 alone: goal under 300 ms;
//   - the definitive print of agent 0's 2,000 commissions, marking included
//     (synchronous FULL): goal under 1 s;
//   - each print for all 50 agents saved as PDF: goal under 5 s;
//   - agent 0's card: each order list and the turnover: goal under 100 ms.
//
//   build/bench/agenti_bench --benchmark_repetitions=5

#include "bench/ambiente.h"
#include "bench/print_bench_support.h"
#include "bench/registrazioni_prova.h"
#include "bench/sqlite_nudo.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "parties/documentiagenti.h"
#include "parties/stampeagenti.h"

#include <QDate>
#include <QFileInfo>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <set>

using namespace lumera;
using namespace lumera::bench;

namespace {

constexpr int kAgenti = 50;
constexpr int kVoci = 100000;
constexpr int kVociGrande = 2000;
const QString kCliente = QStringLiteral("00015");

QString chiaveAgente(int n) { return QStringLiteral("99%1").arg(n, 3, 10, QLatin1Char('0')); }
QString nomeAgente(int n) { return QStringLiteral("Agente prova %1").arg(n, 2, 10, QLatin1Char('0')); }

struct Ambiente : AmbienteBench {
    UscitaInMemoria uscita;
    sqlite3* ag = nullptr;
    sqlite3* mc = nullptr;
    sqlite3* fa = nullptr;
    sqlite3* xx = nullptr;
    Ambiente()
    {
        const AnnoProva& anno = copiaAnno();
        apriAnnoRegistrazioni(anno, {"agente"});
        impostaStampaBench(&uscita);
        for (const char* c : {"ag", "fa", "xx"}) {
            ArchivioAperto h;
            if (h.apri(archivio(QLatin1String(c))) != VmxOk)
                creaArchivio(anno.cartella, QLatin1String(c), anno.anno, anno.azienda, 0);
        }
        Unit unit;
        for (int n = 0; n < kAgenti; ++n) {
            RecPianoConti a;
            a.tipo = QStringLiteral("ag");
            a.descrizione = nomeAgente(n);
            VmxPut(contesto().archivi.archivio[kArchivioPc], chiaveAgente(n), a, VmxWrite);
        }
        ArchivioAperto hag, hfa, hxx;
        hag.apri(archivio(QStringLiteral("ag")));
        hfa.apri(archivio(QStringLiteral("fa")));
        hxx.apri(archivio(QStringLiteral("xx")));
        const QDate inizio(anno.anno.toInt(), 1, 1);
        for (int i = 0; i < kVoci; ++i) {
            const bool grande = i % 50 == 0 && i / 50 < kVociGrande;
            const int agente = grande ? 0 : 1 + i % (kAgenti - 1);
            const QString data = inizio.addDays(i * 365 / kVoci).toString(QStringLiteral("yyyyMMdd"));
            RecAgente r;
            r.agente = chiaveAgente(agente);
            r.datadocumento = grande ? inizio.addDays(i % 28).toString(QStringLiteral("yyyyMMdd")) : data;
            r.numerofattura = QStringLiteral("%1").arg(i % 100000, 6, 10, QLatin1Char('0'));
            r.cliente = kCliente;
            r.provvigione = 10 + i % 90;
            r.tipopagamento = grande || i % 3 == 0 ? QStringLiteral("rb") : QStringLiteral("rd");
            r.datascadenza = r.tipopagamento == u"rb" ? inizio.addDays(30).toString(QStringLiteral("yyyyMMdd")) : QString();
            VmxPut(hag.h, QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')), r, VmxInsert);

            RecDocumenti d;
            d.agente1 = chiaveAgente(agente);
            d.agente2 = i % 5 == 0 ? chiaveAgente((agente + 7) % kAgenti) : QString();
            d.cliente = kCliente;
            d.dataordine = data;
            d.totalemerce = 100 + i % 900;
            if (grande ? (i / 50) % 2 == 0 : i % 2 == 0) {
                d.numeroconferma = QString::number(i);
            } else {
                d.numerofattura = QStringLiteral("1%1").arg(i % 100000, 5, 10, QLatin1Char('0'));
                d.tipofattura = std::int16_t(i % 4 == 1 ? 1 : 0);
                RecFatt f;
                f.datadocumento = data;
                f.cliente = kCliente;
                f.totalemerce = d.totalemerce;
                f.agente1 = d.agente1;
                f.agente2 = d.agente2;
                VmxPut(hfa.h, QStringLiteral("%1%2").arg(1 + i % 9).arg(i / 9 % 100000, 5, 10, QLatin1Char('0')), f,
                       VmxWrite);
            }
            VmxPut(hxx.h, QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')), d, VmxInsert);
        }
        // The card's agent: 3,000 turnover lines a year, this year and the
        // two before.
        for (int y = 0; y < 3; ++y) {
            const QString annoFa = QString::number(anno.anno.toInt() - y);
            ArchivioAperto h;
            if (y > 0) {
                creaArchivio(anno.cartella, QStringLiteral("fa"), annoFa, anno.azienda, 0);
                h.apri(nomeArchivio(anno.cartella, QStringLiteral("fa"), annoFa, anno.azienda));
            }
            for (int n = 0; n < 3000; ++n) {
                RecFatt f;
                f.datadocumento = QDate(annoFa.toInt(), 1 + n % 12, 1 + n % 28).toString(QStringLiteral("yyyyMMdd"));
                f.cliente = kCliente;
                f.totalemerce = 100 + n % 50;
                f.agente1 = chiaveAgente(0);
                VmxPut(y == 0 ? hfa.h : h.h, QStringLiteral("1%1").arg(20000 + n, 5, 10, QLatin1Char('0')), f, VmxWrite);
            }
        }
        unit.commit();
        for (auto [db, c] : {std::pair{&ag, "ag"}, {&mc, "mc"}, {&fa, "fa"}, {&xx, "xx"}})
            sqlite3_open_v2(file(c).constData(), db, SQLITE_OPEN_READONLY, nullptr);
        // A set-up cut short (a full disk) would time another workload.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(ag, "SELECT count(*) FROM records", -1, &st, nullptr);
        completo = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == kVoci;
        sqlite3_finalize(st);
    }
    bool completo = false;
};

RichiestaStampaAgenti tutti()
{
    RichiestaStampaAgenti r;
    for (int n = 0; n < kAgenti; ++n)
        r.agenti.push_back({chiaveAgente(n), nomeAgente(n)});
    const QString anno = ambienteBench<Ambiente>().anno->anno;
    r.dalla = QStringLiteral("01/01/") + anno;
    r.alla = QStringLiteral("31/12/") + anno;
    return r;
}

RichiestaStampaAgenti agenteGrande()
{
    RichiestaStampaAgenti r = tutti();
    r.agenti.resize(1);
    return r;
}

void conta(benchmark::State& state, const EsitoStampaAgenti& e)
{
    if (!ambienteBench<Ambiente>().completo)
        state.SkipWithError("the set-up did not write every record");
    state.counters["righe"] = double(e.righe);
    if (e.letturaFallita)
        state.SkipWithError("read failed");
}

using Stampa = EsitoStampaAgenti (*)(const RichiestaStampaAgenti&, SuperficieStampa&);

// What a print and its bare statement both saw: the detail lines and the
// sum of the sections' totals (a record in the sections of both its agents
// counted in each). Each of a pair checks the other's before reporting.
struct Visti {
    long long righe = 0;
    Money somma;
    bool operator==(const Visti&) const = default;
};

// The bare statement's rows once, outside any timing, weighed as the print
// takes them: the whole year's dates, orders only for the orders print, a
// record in each chosen agent's section. `lette`: the statement's rows.
struct VistiRiferimento {
    Visti visti;
    int lette = 0;
};

VistiRiferimento vistiRiferimento(Stampa stampa);
Visti vistiStampa(const EsitoStampaAgenti& e);
void controlla(benchmark::State& state, const Visti& mio, const Visti& altro);

// A print for all 50 agents, or for agent 0 alone.
void BM_Stampa(benchmark::State& state, Stampa stampa, bool unAgente, bool controllaTotali)
{
    ambienteBench<Ambiente>();
    const RichiestaStampaAgenti r = unAgente ? agenteGrande() : tutti();
    EsitoStampaAgenti e;
    for (auto _ : state) {
        e = stampa(r, superficiestampa());
        // The pages made go before the next print, outside the timing.
        state.PauseTiming();
        superficiestampa().scarta();
        state.ResumeTiming();
    }
    conta(state, e);
    if (controllaTotali)
        controlla(state, vistiStampa(e), vistiRiferimento(stampa).visti);
}

// The same print for all 50 agents saved as a PDF file: goal under 5 s.
void BM_StampaPdf(benchmark::State& state, Stampa stampa)
{
    Ambiente& a = ambienteBench<Ambiente>();
    UscitaPdf pdf;
    pdf.percorso = a.dir.filePath(QStringLiteral("agenti.pdf"));
    installaUscitaStampa(&pdf);
    EsitoStampaAgenti e;
    for (auto _ : state)
        e = stampa(tutti(), superficiestampa());
    installaUscitaStampa(&a.uscita);
    state.counters["MB_pdf"] = QFileInfo(pdf.percorso).size() / 1048576.0;
    conta(state, e);
    if (e.esito != EsitoStampa::SalvatoPdf)
        state.SkipWithError("not saved");
}

QString inElenco()
{
    QStringList k;
    for (int n = 0; n < kAgenti; ++n)
        k << QStringLiteral("'%1'").arg(chiaveAgente(n));
    return k.join(u',');
}

// The bare statement: the same fields of the same records, each text taken
// as a string and each number summed as money, as the print takes them;
// `ogni` per row.
int sqlite(sqlite3* db, const QString& sql, const std::function<void(sqlite3_stmt*)>& ogni = {}, Money* sommate = nullptr)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
    const int colonne = sqlite3_column_count(st);
    int n = 0;
    Money somma;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++n;
        for (int c = 0; c < colonne; ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
                const QString t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                    sqlite3_column_bytes(st, c));
                benchmark::DoNotOptimize(t);
            } else {
                somma += Money::fromDouble(sqlite3_column_double(st, c));
            }
        }
        if (ogni)
            ogni(st);
    }
    benchmark::DoNotOptimize(somma);
    if (sommate)
        *sommate = somma;
    sqlite3_finalize(st);
    return n;
}

Visti vistiStampa(const EsitoStampaAgenti& e)
{
    Visti v{e.righe, {}};
    for (Money t : e.totali)
        v.somma += t;
    return v;
}

// The print for all 50 agents once, outside any timing.
Visti vistiStampaTutti(Stampa stampa)
{
    static std::map<Stampa, Visti> visti;
    if (!visti.count(stampa)) {
        visti[stampa] = vistiStampa(stampa(tutti(), superficiestampa()));
        superficiestampa().scarta();
    }
    return visti[stampa];
}

void controlla(benchmark::State& state, const Visti& mio, const Visti& altro)
{
    if (!(mio == altro))
        state.SkipWithError(QStringLiteral("lines/totals %1/%2 against %3/%4")
                                .arg(mio.righe).arg(formatta(mio.somma, QStringLiteral("0.00")))
                                .arg(altro.righe).arg(formatta(altro.somma, QStringLiteral("0.00")))
                                .toUtf8().constData());
    else
        state.counters["verificato"] = 1;
}

QByteArrayView colonna(sqlite3_stmt* st, int c)
{
    return senzaBlanchiFinali(
        QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c)));
}

bool scelto(sqlite3_stmt* st, int c)
{
    static const std::set<QByteArray> chiavi = [] {
        std::set<QByteArray> k;
        for (int n = 0; n < kAgenti; ++n)
            k.insert(chiaveAgente(n).toUtf8());
        return k;
    }();
    return chiavi.count(colonna(st, c).toByteArray()) > 0;
}

QString sqlProvvigioni(bool perData)
{
    // The fields the plain print reads.
    return QStringLiteral("SELECT \"agente\",\"datadocumento\",\"numerofattura\",\"cliente\",\"provvigione\" "
                          "FROM records WHERE \"agente\" IN (%1) ORDER BY %2")
        .arg(inElenco(), perData ? QStringLiteral("_i2,_k") : QStringLiteral("_k"));
}

QString sqlFatturato()
{
    return QStringLiteral("SELECT \"agente1\",\"agente2\",\"datadocumento\",\"cliente\",\"totalemerce\" "
                          "FROM records WHERE \"agente1\" IN (%1) OR \"agente2\" IN (%1) ORDER BY _k")
        .arg(inElenco());
}

QString sqlOrdini(bool perData)
{
    return QStringLiteral("SELECT \"agente1\",\"agente2\",\"numeroconferma\",\"numerobollaproforma\","
                          "\"numerobollavendita\",\"numerofattura\",\"dataordine\",\"cliente\",\"tipofattura\","
                          "\"totalemerce\",\"valutaestera\",\"cambio\" FROM records "
                          "WHERE \"agente1\" IN (%1) OR \"agente2\" IN (%1) ORDER BY %2")
        .arg(inElenco(), perData ? QStringLiteral("\"dataordine\",_k") : QStringLiteral("_k"));
}

// The commissions on collection, as the print works them out: the entries
// of the chosen agents dated by the end date, unpaid and due by then; each
// "rd" entry's open item (each key once, in key order) balanced from one
// walk of the journal's item index over the keys' range; then those due
// ("rb", "rd" balanced, credit notes), each in its agent's section. Returns
// the entries read; `v` what the print would total.
int buonFineNudo(sqlite3* ag, sqlite3_stmt* partite, const QString& sql, const QByteArray& alla, Visti& v)
{
    struct Voce {
        Money importo;
        bool rb = false, negativa = false;
        int partita = -1;
    };
    std::vector<Voce> voci;
    std::vector<std::pair<QByteArray, std::uint32_t>> perChiave;
    const int n = sqlite(ag, sql, [&](sqlite3_stmt* st) {
        const QByteArrayView data = colonna(st, 1);
        if (data.isEmpty() || data > QByteArrayView(alla) || !scelto(st, 0) || colonna(st, 7) == "p"
            || colonna(st, 6) > QByteArrayView(alla))
            return;
        Voce& x = voci.emplace_back();
        x.importo = Money::fromDouble(sqlite3_column_double(st, 4));
        x.negativa = sqlite3_column_double(st, 4) < 0;
        x.rb = colonna(st, 5) == "rb";
        if (colonna(st, 5) == "rd")
            perChiave.emplace_back(colonna(st, 3).toByteArray() + data.toByteArray() + colonna(st, 2).toByteArray(),
                                   std::uint32_t(voci.size() - 1));
    });
    std::sort(perChiave.begin(), perChiave.end());
    std::vector<QByteArray> chiavi;
    for (auto& [k, i] : perChiave) {
        if (chiavi.empty() || chiavi.back() != k)
            chiavi.push_back(k);
        voci[i].partita = int(chiavi.size()) - 1;
    }
    std::vector<Money> saldi(chiavi.size());
    if (!chiavi.empty()) {
        sqlite3_bind_text(partite, 1, chiavi.front().constData(), int(chiavi.front().size()), SQLITE_STATIC);
        sqlite3_bind_text(partite, 2, chiavi.back().constData(), int(chiavi.back().size()), SQLITE_STATIC);
        size_t i = 0;
        while (sqlite3_step(partite) == SQLITE_ROW) {
            const QByteArrayView p = colonna(partite, 0);
            while (i < chiavi.size() && QByteArrayView(chiavi[i]) < p)
                ++i;
            if (i < chiavi.size() && p == QByteArrayView(chiavi[i]))
                saldi[i] += Money::fromDouble(sqlite3_column_double(partite, 1))
                            - Money::fromDouble(sqlite3_column_double(partite, 2));
        }
        sqlite3_reset(partite);
    }
    v = {};
    for (const Voce& x : voci)
        if (x.rb || (x.partita >= 0 && saldi[size_t(x.partita)].isZero()) || x.negativa) {
            v.somma += x.importo;
            ++v.righe;
        }
    return n;
}

QString sqlBuonFine()
{
    return QStringLiteral("SELECT \"agente\",\"datadocumento\",\"numerofattura\",\"cliente\",\"provvigione\","
                          "\"tipopagamento\",\"datascadenza\",\"pagata\" FROM records WHERE \"agente\" IN (%1) ORDER BY _k")
        .arg(inElenco());
}

constexpr const char* kSqlPartite =
    "SELECT \"partita\",\"dare\",\"avere\" FROM records WHERE _i10 >= ?1 AND _i10 <= ?2 ORDER BY _i10,_k";

QByteArray fineAnno() { return (ambienteBench<Ambiente>().anno->anno + QStringLiteral("1231")).toUtf8(); }

VistiRiferimento vistiRiferimento(Stampa stampa)
{
    static std::map<Stampa, VistiRiferimento> visti;
    if (visti.count(stampa))
        return visti[stampa];
    Ambiente& a = ambienteBench<Ambiente>();
    const QByteArray dalla = (a.anno->anno + QStringLiteral("0101")).toUtf8(),
                     alla = (a.anno->anno + QStringLiteral("1231")).toUtf8();
    const auto nellAnno = [&](QByteArrayView d) { return !d.isEmpty() && d >= QByteArrayView(dalla) && d <= QByteArrayView(alla); };
    const auto importo = [](sqlite3_stmt* st, int c) { return Money::fromDouble(sqlite3_column_double(st, c)); };
    VistiRiferimento r;
    Visti& v = r.visti;
    const auto conta = [&](int volte, Money m) {
        v.righe += volte;
        for (int i = 0; i < volte; ++i)
            v.somma += m;
    };
    const auto perSezioni = [&](sqlite3_stmt* st) {
        return int(scelto(st, 0)) + int(colonna(st, 1) != colonna(st, 0) && scelto(st, 1));
    };
    if (stampa == &stampaProvvigioni) {
        r.lette = sqlite(a.ag, sqlProvvigioni(false), [&](sqlite3_stmt* st) {
            if (nellAnno(colonna(st, 1)))
                conta(1, importo(st, 4));
        });
    } else if (stampa == &stampaFatturatoAgenti) {
        r.lette = sqlite(a.fa, sqlFatturato(), [&](sqlite3_stmt* st) {
            if (nellAnno(colonna(st, 2)))
                conta(perSezioni(st), importo(st, 4));
        });
    } else if (stampa == &stampaOrdiniAgenti) {
        r.lette = sqlite(a.xx, sqlOrdini(false), [&](sqlite3_stmt* st) {
            const auto pieno = [&](int c) { return !colonna(st, c).isEmpty(); };
            if (!nellAnno(colonna(st, 6))
                || !eOrdine(pieno(2), pieno(3), pieno(4), pieno(5), sqlite3_column_int(st, 8)))
                return;
            if (sqlite3_column_int(st, 10) == 1)
                v.righe = -1;  // in a foreign currency: not converted here
            conta(perSezioni(st), importo(st, 9));
        });
    } else if (stampa == &stampaProvvigioniBuonFine) {
        sqlite3_stmt* partite = preparaNudo(nullptr, a.mc, kSqlPartite);
        if (partite)
            r.lette = buonFineNudo(a.ag, partite, sqlBuonFine(), alla, v);
        else
            r.visti.righe = -1;
        sqlite3_finalize(partite);
    } else {
        r.visti.righe = -1;
    }
    visti[stampa] = r;
    return r;
}

// A bare statement's run: as many rows as its check read, and what they
// weigh the same as what the print saw.
void verificaRiferimento(benchmark::State& state, Stampa stampa, int lette)
{
    const VistiRiferimento r = vistiRiferimento(stampa);
    if (lette != r.lette)
        state.SkipWithError("the timed statement read other rows than its check");
    else
        controlla(state, r.visti, vistiStampaTutti(stampa));
}

// In key order, or (`perData`) in the print's order: invoice date, then key,
// along the same index.
void BM_SqliteProvvigioni(benchmark::State& state, bool perData)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const QString sql = sqlProvvigioni(perData);
    int n = 0;
    for (auto _ : state)
        n = sqlite(a.ag, sql, [](sqlite3_stmt* st) { benchmark::DoNotOptimize(sqlite3_column_text(st, 1)); });
    state.counters["righe"] = n;
    verificaRiferimento(state, &stampaProvvigioni, n);
}

// The engine's own read of the same fields, without composing a page.
void BM_LetturaProvvigioni(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    QStringList chiavi;
    for (int n = 0; n < kAgenti; ++n)
        chiavi << chiaveAgente(n);
    ArchivioAperto ag;
    ag.apri(a.archivio(QStringLiteral("ag")));
    int n = 0;
    for (auto _ : state) {
        n = 0;
        vmxLeggiCampiDove(ag.h, {"agente", "datadocumento", "numerofattura", "cliente", "provvigione"},
                          {{QStringLiteral("agente"), chiavi}}, [&](const VmxCampiLetti& r) {
                              benchmark::DoNotOptimize(r.text(1));
                              ++n;
                              return true;
                          });
    }
    state.counters["righe"] = n;
}

void BM_SqliteBuonFine(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const QString sql = sqlBuonFine();
    const QByteArray alla = fineAnno();
    sqlite3_stmt* partite = preparaNudo(state, a.mc, kSqlPartite);
    if (!partite)
        return;
    int n = 0;
    Visti v;
    for (auto _ : state) {
        n = buonFineNudo(a.ag, partite, sql, alla, v);
        benchmark::DoNotOptimize(v);
    }
    sqlite3_finalize(partite);
    state.counters["righe"] = n;
    verificaRiferimento(state, &stampaProvvigioniBuonFine, n);
}

// The definitive print of agent 0's 2,000 commissions; the marks taken off
// again outside the timing.
void BM_DefinitivaDuemila(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    RichiestaStampaAgenti r = agenteGrande();
    r.definitiva = true;
    EsitoStampaAgenti e;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        e = stampaProvvigioniBuonFine(r);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        ArchivioAperto ag;
        ag.apri(a.archivio(QStringLiteral("ag")));
        Unit unit;
        for (int i = 0; i < kVociGrande; ++i) {
            const QString k = QStringLiteral("%1").arg(i * 50 + 1, 8, 10, QLatin1Char('0'));
            RecAgente v;
            QString iv, pk;
            VmxGet(ag.h, 0, VmxFind, k, iv, pk, v);
            v.pagata.clear();
            VmxPut(ag.h, k, v, VmxRewrite);
        }
        unit.commit();
    }
    state.counters["marcate"] = e.marcate;
}

// Both agent fields, as the print's filtered read.
void BM_SqliteFatturato(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const QString sql = sqlFatturato();
    int n = 0;
    for (auto _ : state)
        n = sqlite(a.fa, sql, [](sqlite3_stmt* st) { benchmark::DoNotOptimize(sqlite3_column_text(st, 2)); });
    state.counters["righe"] = n;
    verificaRiferimento(state, &stampaFatturatoAgenti, n);
}

// In key order, or (`perData`) in the print's order: order date, then key.
void BM_SqliteOrdini(benchmark::State& state, bool perData)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const QString sql = sqlOrdini(perData);
    int n = 0;
    for (auto _ : state)
        n = sqlite(a.xx, sql, [](sqlite3_stmt* st) { benchmark::DoNotOptimize(sqlite3_column_text(st, 6)); });
    state.counters["righe"] = n;
    verificaRiferimento(state, &stampaOrdiniAgenti, n);
}

// The agent card of agent 0: each order list and the turnover of three years
// (the years before are missing in the copy: their columns stay empty).
void BM_SchedaOrdini(benchmark::State& state, bool evasi)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const FormatiVista f = FormatiVista::per(Edition::Euro);
    ArchivioAperto xx;
    xx.apri(a.archivio(QStringLiteral("xx")));
    OrdiniAgente o;
    for (auto _ : state)
        o = ordiniAgente(xx.h, chiaveAgente(0), evasi, f);
    state.counters["righe"] = double(o.righe.size());
}

void BM_SchedaFatturato(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const FormatiVista f = FormatiVista::per(Edition::Euro);
    for (auto _ : state) {
        const auto anni = fatturatoTreAnni(a.anno->cartella, a.anno->azienda, a.anno->anno,
                                           [](VmxHandle fa) { return fatturatoMensileAgente(fa, chiaveAgente(0)); }, f);
        benchmark::DoNotOptimize(anni);
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_SchedaOrdini, Inevasi, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SchedaOrdini, Evasi, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchedaFatturato)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stampa, ProvvigioniTutti, &stampaProvvigioni, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SqliteProvvigioni, PerChiave, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SqliteProvvigioni, PerData, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LetturaProvvigioni)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stampa, BuonFineTutti, &stampaProvvigioniBuonFine, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteBuonFine)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stampa, ProvvigioniUnAgente, &stampaProvvigioni, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stampa, BuonFineUnAgente, &stampaProvvigioniBuonFine, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefinitivaDuemila)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stampa, FatturatoTutti, &stampaFatturatoAgenti, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteFatturato)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stampa, OrdiniTutti, &stampaOrdiniAgenti, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SqliteOrdini, PerChiave, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SqliteOrdini, PerData, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stampa, FatturatoUnAgente, &stampaFatturatoAgenti, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StampaPdf, ProvvigioniPdf, &stampaProvvigioni)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_StampaPdf, FatturatoPdf, &stampaFatturatoAgenti)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_StampaPdf, OrdiniPdf, &stampaOrdiniAgenti)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Stampa, OrdiniUnAgente, &stampaOrdiniAgenti, true, false)->Unit(benchmark::kMillisecond);
