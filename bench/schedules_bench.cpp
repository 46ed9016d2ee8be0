// The due-date schedules on a company of their own: 20,000 customers and
// 20,000 suppliers, 300,000 items in "sd" and 300,000 in "sf" (a third of
// them settled or paid) falling due over the five years 2003-2007, so a
// month holds about 5,000 items. Goals: a view page (501 rows) of "sd" and
// "sf" under 100 ms, a one-month schedule print composed under 1 s, a
// general run of reminder letters over the 20,000 customers under 2 s, and
// the print of two years within 1.5x of bare SQLite reading the same items
// with the same name lookups (each account's once) and total, both
// checked to give the same items and total.
//
//   build-bench/bench/schedules_bench
//
// The company is built once under $LUMERA_BENCH_DATA (else
// "lumera-bench-data") in "schedules-<version>" and reused.

#include "bench/ambiente.h"
#include "bench/generator_support.h"
#include "bench/print_bench_support.h"
#include "bench/sqlite_nudo.h"
#include "bench/verifica.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/engine/vmx.h"
#include "core/keys.h"
#include "core/records.h"
#include "duedates/reminders.h"
#include "duedates/schedules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace lumera;
using namespace lumera::bench;

namespace {

constexpr int kVersione = 1;
constexpr int kConti = 20000;   // customers, and as many suppliers
constexpr int kVoci = 300000;   // in "sd" and in "sf"
const QString kAzienda = QStringLiteral("SC");
const QString kAnno = QStringLiteral("2005");

QString chiave5(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

QString cartella()
{
    return QDir(cartellaDatiProva()).absoluteFilePath(QStringLiteral("schedules-%1").arg(kVersione)) + QLatin1Char('/');
}

// The due date of item i: the five years spread evenly, day 1 to 28.
QString scadenza(int i)
{
    const int mese = i % 60;
    return QStringLiteral("%1%2%3")
        .arg(2003 + mese / 12)
        .arg(1 + mese % 12, 2, 10, QLatin1Char('0'))
        .arg(1 + (i / 60) % 28, 2, 10, QLatin1Char('0'));
}

void costruisci(const QString& c)
{
    QDir().mkpath(c);
    {
        bench::ScrittoreArchivio pc(c, QStringLiteral("pc"), kAnno, kAzienda);
        for (int i = 0; i < 2 * kConti; ++i) {
            RecPianoConti v;
            const bool cliente = i < kConti;
            v.tipo = cliente ? QStringLiteral("c") : QStringLiteral("f");
            v.descrizione = (cliente ? QStringLiteral("Cliente %1 S.r.l.") : QStringLiteral("Fornitore %1 S.p.A."))
                                .arg(i % kConti, 5, 10, QLatin1Char('0'));
            v.indirizzo = QStringLiteral("Via Roma %1").arg(i % 300);
            v.cap = QStringLiteral("20100");
            v.citta = QStringLiteral("Milano");
            v.provincia = QStringLiteral("MI");
            pc.scrivi(chiave5(10000 + i), v);
        }
    }
    {
        bench::ScrittoreArchivio sd(c, QStringLiteral("sd"), kAnno, kAzienda);
        bench::ScrittoreArchivio sf(c, QStringLiteral("sf"), kAnno, kAzienda);
        for (int i = 0; i < kVoci; ++i) {
            // Customer and supplier numbers walk apart from the due dates.
            const int conto = int((std::int64_t(i) * 7919) % kConti);
            RecScadClientiRd r;
            r.cliente = chiave5(10000 + conto);
            r.numerodocumento = QStringLiteral("1%1").arg(i % 99999 + 1, 5, 10, QLatin1Char('0'));
            r.datadocumento = QStringLiteral("20030110");
            r.importo = double(100 + i % 5000) + 0.25;
            r.datascadenza = scadenza(i);
            r.dataincasso = i % 3 == 0 ? QStringLiteral("20050101") : QString();
            r.clientescadenza = r.cliente + r.datascadenza;
            sd.scrivi(chiaveNumerata(i + 1), r);
            RecScadFornitori f;
            f.fornitore = chiave5(10000 + kConti + conto);
            f.numerodocumento = QString::number(i % 99999 + 1);
            f.datadocumento = r.datadocumento;
            f.importo = r.importo;
            f.datascadenza = r.datascadenza;
            f.datapagamento = r.dataincasso;
            f.fornitorescadenza = f.fornitore + f.datascadenza;
            f.tipopagamento = i % 2 ? QStringLiteral("rb") : QStringLiteral("rd");
            sf.scrivi(chiaveNumerata(i + 1), f);
        }
    }
    QFile(c + QStringLiteral("pronto")).open(QIODevice::WriteOnly);
}

// The company of its own, not the benchmark year.
struct Ambiente : AmbienteBench {
    UscitaInMemoria uscita;
    QString cartella = [] {
        const QString c = ::cartella();
        if (!QFileInfo::exists(c + QStringLiteral("pronto")))
            costruisci(c);
        return c;
    }();
    ArchivioAperto pc;
    Ambiente()
    {
        Contesto& x = contesto();
        x.sessione.cartelladati = cartella;
        x.sessione.codiceazienda = kAzienda;
        x.sessione.annolavoro = kAnno;
        x.sessione.impostaNomiMesi();
        pc.apri(nomeArchivio(cartella, QStringLiteral("pc"), kAnno, kAzienda));
        x.archivi.archivio[kArchivioPc] = pc.h;
        impostaStampaBench(&uscita);
    }
};

void Vista(benchmark::State& state, Scadenzario sc)
{
    ambienteBench<Ambiente>();
    std::size_t righe = 0;
    for (auto _ : state) {
        const Scorrimento s = scorriscadenzario(sc, QStringLiteral("20050601"), kLimiteVista);
        righe = s.voci.size();
        for (const VoceScadenzario& v : s.voci)
            benchmark::DoNotOptimize(rigaVista(v, sc, Edition::Euro));
    }
    state.counters["righe"] = double(righe);
}
void VistaSd(benchmark::State& s) { Vista(s, Scadenzario::RimesseDirette); }
void VistaSf(benchmark::State& s) { Vista(s, Scadenzario::Fornitori); }

EsitoStampaScadenzario Stampa(benchmark::State& state, const char* dal, const char* al)
{
    ambienteBench<Ambiente>();
    EsitoStampaScadenzario e;
    for (auto _ : state) {
        RichiestaStampaScadenzario r;
        r.dal = QString::fromLatin1(dal);
        r.al = QString::fromLatin1(al);
        r.azienda = QStringLiteral("Azienda di prova");
        SuperficieStampa s;
        e = stampascadenzario(r, s);
    }
    state.counters["voci"] = e.voci;
    return e;
}

Figure dueAnniNudi(const Ambiente& a, benchmark::State* state);

void StampaMese(benchmark::State& s) { Stampa(s, "20050601", "20050630"); }
void StampaDueAnni(benchmark::State& s)
{
    const EsitoStampaScadenzario e = Stampa(s, "20050101", "20061231");
    stesseFigure(s, {double(e.voci), e.totale.toDouble()}, dueAnniNudi(ambienteBench<Ambiente>(), nullptr));
}

// The same items in the same order by bare SQLite, the open ones' fields
// taken as texts and their amounts summed as money; each account's name read
// once, as the print reads it: by the table's key column (as the engine
// reads an account by key) for the first 2,000 accounts, then the whole
// chart in one pass. Its items and total.
Figure dueAnniNudi(const Ambiente& a, benchmark::State* state)
{
    auto file = [&](const char* codice) {
        return vmxFileName(nomeArchivio(a.cartella, QString::fromLatin1(codice), kAnno, kAzienda)).toUtf8();
    };
    sqlite3 *sd = nullptr, *pc = nullptr;
    sqlite3_open_v2(file("sd").constData(), &sd, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(file("pc").constData(), &pc, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr, *nome = nullptr, *tutti = nullptr;
    sqlite3_prepare_v2(sd,
                       "SELECT _pk,\"numerodocumento\",\"datadocumento\",\"cliente\",\"importo\",\"datascadenza\","
                       "\"dataincasso\" FROM records WHERE _i5 >= ?1 AND _i5 IS NOT NULL ORDER BY _i5,_k",
                       -1, &st, nullptr);
    sqlite3_prepare_v2(pc, "SELECT \"descrizione\" FROM records WHERE _k = ?1", -1, &nome, nullptr);
    sqlite3_prepare_v2(pc, "SELECT _k, \"descrizione\" FROM records", -1, &tutti, nullptr);
    auto testo = [](sqlite3_stmt* s, int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
    };
    auto byte = [](sqlite3_stmt* s, int c) {
        return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
    };
    Figure f;
    auto corsa = [&] {
        sqlite3_bind_text(st, 1, "20050101", 8, SQLITE_STATIC);
        QHash<QByteArray, QString> nomi;
        bool pianoLetto = false;
        int perChiave = 0;
        Money totale;
        std::int64_t voci = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (testo(st, 5) > QLatin1String("20061231"))
                break;
            if (!testo(st, 6).isEmpty())
                continue;
            const QString cliente = testo(st, 3);
            const QByteArray k = cliente.toUtf8();
            auto n = nomi.constFind(k);
            if (n == nomi.cend() && !pianoLetto && perChiave >= 2000) {
                while (sqlite3_step(tutti) == SQLITE_ROW)
                    nomi.insert(byte(tutti, 0), testo(tutti, 1));
                sqlite3_reset(tutti);
                pianoLetto = true;
                n = nomi.constFind(k);
            }
            QString trovato;
            if (n != nomi.cend()) {
                trovato = *n;
            } else if (!pianoLetto) {
                ++perChiave;
                sqlite3_bind_text(nome, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
                if (sqlite3_step(nome) == SQLITE_ROW)
                    trovato = testo(nome, 0);
                sqlite3_reset(nome);
                nomi.insert(k, trovato);
            }
            benchmark::DoNotOptimize(trovato);
            benchmark::DoNotOptimize(testo(st, 0) + testo(st, 1) + testo(st, 2));
            totale += Money::fromDouble(sqlite3_column_double(st, 4));
            ++voci;
        }
        sqlite3_reset(st);
        f = {double(voci), totale.toDouble()};
    };
    giraNudo(state, corsa);
    if (state)
        state->counters["voci"] = f[0];
    sqlite3_finalize(st);
    sqlite3_finalize(nome);
    sqlite3_finalize(tutti);
    sqlite3_close(sd);
    sqlite3_close(pc);
    return f;
}

void SqliteDueAnni(benchmark::State& state) { dueAnniNudi(ambienteBench<Ambiente>(), &state); }

void LettereGenerali(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    int lettere = 0;
    for (auto _ : state) {
        RichiestaSolleciti r;
        r.generale = true;
        r.limite = QStringLiteral("20050331");
        SuperficieStampa s;
        lettere = stampasolleciti(r, s).lettere;
    }
    state.counters["lettere"] = lettere;
}

}  // namespace

BENCHMARK(VistaSd)->Unit(benchmark::kMillisecond);
BENCHMARK(VistaSf)->Unit(benchmark::kMillisecond);
BENCHMARK(StampaMese)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(StampaDueAnni)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteDueAnni)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LettereGenerali)->Unit(benchmark::kMillisecond)->Iterations(3);
