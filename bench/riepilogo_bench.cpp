// The summary documents on the documents year (bench/anno_documenti.h),
// synchronous FULL:
//   - the summary delivery note: for one customer 1,000 more documents of
//     which 200 open order confirmations of 5 lines; its list (goal: under
//     100 ms); a note gathering 10 confirmations (goal: median <= 30 ms);
//     the next free number after a clash with the next 10,000 taken (goal:
//     under 100 ms);
//   - the summary invoice: 10,000 open delivery notes of 5 lines for 1,000
//     customers (10 each); the customer list against bare SQLite reading
//     the same four fields in index order and the names by key (goal:
//     within 2x); the collection of every customer's notes against bare
//     SQLite finding the notes through the customer's index and reading the
//     open ones whole by key (goal: within 2x); a 10-note invoice (goal:
//     median <= 30 ms), and every customer invoiced in turn (its total time).
//
//   build/bench/riepilogo_bench --benchmark_repetitions=1

#include "bench/ambiente.h"
#include "bench/anno_documenti.h"
#include "bench/registrazioni_prova.h"
#include "bench/sqlite_nudo.h"
#include "company/parameters.h"
#include "company/workarchive.h"
#include "core/keys.h"
#include "documents/bollariepilogativa.h"
#include "documents/fatturariepilogativa.h"
#include "documents/riepilogo.h"
#include "ledger/chart.h"
#include "vat/codiciiva.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <numeric>

using namespace lumera;
using namespace lumera::bench;

namespace {

const QString kCliente = QStringLiteral("Cliente 001 S.r.l.");
constexpr int kConfermeAperte = 200, kAltriDelCliente = 800;
constexpr int kClientiBolle = 1000, kBolleACliente = 10;

struct Ambiente : AmbienteBench {
    AnnoDocumenti documenti;
    QString chiaveCliente;
    std::vector<QString> conferme;  // the open confirmations, in list order
    std::size_t prossimaConferma = 0;
    std::int64_t numeroBolla = 0;
    QStringList nomiClienti;  // the customers of the generated delivery notes
    std::size_t prossimoCliente = 0;
    std::int64_t numeroFattura = 0;
    int chiave = 0;
    // What the list and the collection gave last, for their references to match.
    qsizetype clientiElencati = 0;
    std::size_t bolleRaccolte = 0;

    Ambiente()
    {
        const AnnoProva& a = copiaAnno();
        documenti = annoDocumenti(a);
        annoPerRegistrareDocumenti(a);
        chiaveCliente = cercaConto(kCliente).chiave;
        // The articles of the lines name a revenue account by key.
        {
            ArchivioAperto ma;
            ma.apri(archivio(QStringLiteral("ma")));
            for (int i = 0; i < 5; ++i) {
                const QString k = chiaveArticolo(codiceMagazzino(1), codiceArticoloProva(i));
                RecMagazzino art;
                QString iv, pk;
                if (VmxGet(ma.h, 0, VmxFind, k, iv, pk, art) == VmxOk) {
                    art.contropartita = QStringLiteral("00433");
                    VmxPut(ma.h, k, art, VmxWrite);
                }
            }
        }
        chiave = documenti.parametri.documenti;
        numeroBolla = documenti.contatori[QStringLiteral("bv")];
        numeroFattura = std::max(documenti.contatori[QStringLiteral("fv1")], ultimiNumeri(a, QStringLiteral("iv"))[1]);
        ArchivioAperto xx;
        xx.apri(archivio(QStringLiteral("xx")));
        Scrittore w(5000);
        std::int64_t co = documenti.contatori[QStringLiteral("co")];
        for (int i = 0; i < kConfermeAperte + kAltriDelCliente; ++i) {
            RecDocumenti r = documento(chiaveCliente);
            r.numeroconferma = chiaveNumeroDocumento(regoleDocumento(2), QString(), ++co);
            r.dataconferma = anno->anno + QStringLiteral("0601");
            r.numeroordine = QStringLiteral("ORD%1").arg(i);
            if (i >= kConfermeAperte)
                r.numerobollavendita = QStringLiteral("riep.");
            const QString k = chiaveNumerata(++chiave);
            if (i < kConfermeAperte)
                conferme.push_back(k);
            w.put(xx.h, k, r);
        }
        // The customers of the notes post to the journal: each takes the mastro
        // and conto of a customer of the chart, and a name no other account has.
        {
            ArchivioAperto pc;
            pc.apri(archivio(QStringLiteral("pc")));
            RecPianoConti modello;
            QString iv, pk;
            VmxGet(pc.h, 0, VmxFind, chiaveConto(15), iv, pk, modello);
            for (int c = 0; c < kClientiBolle; ++c) {
                const QString k = chiaveConto(documenti.parametri.primoAggiunto + c);
                RecPianoConti r;
                if (VmxGet(pc.h, 0, VmxFind, k, iv, pk, r) == VmxOk) {
                    r.descrizione = QStringLiteral("Destinatario bolle %1 S.r.l.").arg(c, 4, 10, QLatin1Char('0'));  // a name of its own
                    nomiClienti << r.descrizione;
                    r.mastro = modello.mastro;
                    r.conto = modello.conto;
                    VmxPut(pc.h, k, r, VmxWrite);
                }
            }
        }
        for (int c = 0; c < kClientiBolle; ++c) {
            const QString cliente = chiaveConto(documenti.parametri.primoAggiunto + c);
            for (int b = 0; b < kBolleACliente; ++b) {
                RecDocumenti r = documento(cliente);
                r.numerobollavendita = chiaveNumeroDocumento(regoleDocumento(4), QString(), ++numeroBolla);
                r.databollavendita = anno->anno + QStringLiteral("0601");
                w.put(xx.h, chiaveNumerata(++chiave), r);
            }
        }
        w.fine();
        contatore(QStringLiteral("xx"), chiave);
        contatore(QStringLiteral("bv"), std::int32_t(numeroBolla));
        contatore(QStringLiteral("fv1"), std::int32_t(numeroFattura));
    }
    static RecDocumenti documento(const QString& cliente)
    {
        RecDocumenti r;
        r.cliente = cliente;
        r.codicemagazzino = codiceMagazzino(1);
        r.registro = QStringLiteral("1");
        for (int k = 1; k <= 5; ++k) {
            const auto i = std::size_t(k);
            r.codicearticolo[i] = codiceArticoloProva(k - 1);
            r.descrizione[i] = QStringLiteral("Articolo %1").arg(k);
            r.quantita[i] = 1;
            r.prezzo[i] = r.importo[i] = 10.5;
            r.codiva[i] = QStringLiteral("20");
        }
        r.totalemerce = 52.5;
        return r;
    }
    BollaRiepilogativa bolla()
    {
        BollaRiepilogativa b;
        caricaSlot(b.documento, archivioCodiciIva(), kPosizioneSlotBolla);
        b.documento.nomeparte = kCliente;
        b.documento.numero = QString::number(++numeroBolla);
        b.documento.data = QStringLiteral("30/12/") + anno->anno;
        for (int i = 0; i < 10 && prossimaConferma < conferme.size(); ++i)
            b.chiavi.push_back(conferme[prossimaConferma++]);
        b.totali = regoleTotali(parametri(), Edition::Euro);
        return b;
    }
    FatturaRiepilogativa fattura()
    {
        FatturaRiepilogativa f;
        caricaSlot(f.documento, archivioCodiciIva(), kPosizioneSlotFattura);
        f.documento.nomeparte = nomiClienti[qsizetype(prossimoCliente++) % nomiClienti.size()];
        f.documento.registro = QStringLiteral("1");
        f.documento.numero = QString::number(++numeroFattura);
        f.documento.data = QStringLiteral("30/12/") + anno->anno;
        f.totali = regoleTotali(parametri(), Edition::Euro);
        return f;
    }
};

void ElencoConferme(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    cronometra(state, [&] { return a.chiaveCliente; }, [](const QString& k) {
        return elencoSorgenti(k, SorgenteBolla::Conferma, Edition::Euro).righe.size() == kConfermeAperte;
    });
}

void BollaDieciConferme(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    cronometra(state, [&] { return a.bolla(); },
               [](const BollaRiepilogativa& b) { return registraBollaRiepilogativa(b).registrato(); });
}

// The next 10,000 delivery-note numbers taken: the search from the clash.
void ConflittoBolla(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const std::int64_t primo = a.numeroBolla + 1;
    {
        ArchivioAperto xx;
        xx.apri(a.archivio(QStringLiteral("xx")));
        Scrittore w(5000);
        for (int i = 0; i <= 10000; ++i) {
            RecDocumenti r;
            r.numerobollavendita = chiaveNumeroDocumento(regoleDocumento(4), QString(), primo + i);
            w.put(xx.h, chiaveNumerata(++a.chiave), r);
        }
        w.fine();
        contatore(QStringLiteral("xx"), a.chiave);
    }
    cronometra(state, [&] { return primo; }, [&](std::int64_t n) {
        std::int64_t libero = 0;
        return primoNumeroLiberoSerie(4, QString(), n, libero) == VmxOk && libero == primo + 10001;
    });
}

void ClientiConBolle(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    cronometra(state, [] { return 0; }, [&](int) {
        a.clientiElencati = clientiConBolle().nomi.size();
        return a.clientiElencati >= kClientiBolle;
    });
}

void SqliteClientiConBolle(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    sqlite3 *xx = nullptr, *pc = nullptr;
    sqlite3_open_v2(a.file("xx").constData(), &xx, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(a.file("pc").constData(), &pc, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = preparaNudo(state, xx,
                                   "SELECT cliente,numerobollavendita,numerofattura,valutaestera FROM records "
                                   "WHERE _i26 IS NOT NULL ORDER BY _i26,_k");
    sqlite3_stmt* nome = preparaNudo(state, pc, "SELECT descrizione FROM records WHERE _k = ?1");
    if (!st || !nome)
        return;
    std::vector<double> ms;
    qsizetype elencati = 0;
    for (auto _ : state) {
        QElapsedTimer c;
        c.start();
        QSet<QByteArray> visti;
        QStringList nomi;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QByteArrayView bv = testoNudo(st, 1);
            if (bv.isEmpty() || bv == "riep." || sqlite3_column_bytes(st, 2) > 0 || sqlite3_column_int(st, 3) != 0)
                continue;
            const QByteArray k = testoNudo(st, 0).toByteArray();
            if (visti.contains(k))
                continue;
            visti.insert(k);
            sqlite3_bind_text(nome, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(nome) == SQLITE_ROW)
                nomi << QString::fromUtf8(testoNudo(nome, 0));
            sqlite3_reset(nome);
        }
        sqlite3_reset(st);
        ms.push_back(double(c.nsecsElapsed()) / 1e6);
        elencati = nomi.size();
    }
    state.counters["mediana_ms"] = mediana(ms);
    if (a.clientiElencati != 0 && elencati != a.clientiElencati)
        state.SkipWithError("the bare reads listed other customers than the list");
    else if (a.clientiElencati != 0)
        state.counters["verificato"] = 1;
    sqlite3_finalize(st);
    sqlite3_finalize(nome);
    sqlite3_close(xx);
    sqlite3_close(pc);
}

// The headless collection of every customer's notes.
void RaccoltaTutte(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const QString data = a.anno->anno + QStringLiteral("1231");
    cronometra(state, [] { return 0; }, [&](int) {
        std::size_t n = 0;
        for (int c = 0; c < kClientiBolle; ++c) {
            BolleDaFatturare r;
            if (raccogliBolle(chiaveConto(a.documenti.parametri.primoAggiunto + c), data, r) != VmxOk)
                return false;
            n += r.chiavi.size();
        }
        a.bolleRaccolte = n;
        return n >= std::size_t(kClientiBolle * kBolleACliente);
    });
}

// The same work bare: the customer's notes through its index, the open ones
// read whole by key (every column touched), as the collection reads them.
void SqliteRaccoltaTutte(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    sqlite3* xx = nullptr;
    sqlite3_open_v2(a.file("xx").constData(), &xx, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = preparaNudo(state, xx,
                                   "SELECT _k,numerobollavendita,numerofattura,valutaestera,databollavendita FROM records "
                                   "WHERE _i26 = ?1 ORDER BY _k");
    sqlite3_stmt* intero = preparaNudo(state, xx, "SELECT * FROM records WHERE _k = ?1");
    if (!st || !intero)
        return;
    std::vector<double> ms;
    std::size_t ultime = 0;
    for (auto _ : state) {
        QElapsedTimer c;
        c.start();
        std::size_t n = 0, byte = 0;
        std::vector<QByteArray> chiavi;
        for (int k = 0; k < kClientiBolle; ++k) {
            const QByteArray cliente = chiaveConto(a.documenti.parametri.primoAggiunto + k).toUtf8();
            sqlite3_bind_text(st, 1, cliente.constData(), int(cliente.size()), SQLITE_TRANSIENT);
            chiavi.clear();
            while (sqlite3_step(st) == SQLITE_ROW) {
                const QByteArrayView bv = testoNudo(st, 1);
                if (!bv.isEmpty() && bv != "riep." && sqlite3_column_bytes(st, 2) == 0 && sqlite3_column_int(st, 3) == 0)
                    chiavi.push_back(testoNudo(st, 0).toByteArray());
                benchmark::DoNotOptimize(testoNudo(st, 4));
            }
            sqlite3_reset(st);
            for (const QByteArray& chiave : chiavi) {
                sqlite3_bind_text(intero, 1, chiave.constData(), int(chiave.size()), SQLITE_TRANSIENT);
                if (sqlite3_step(intero) == SQLITE_ROW) {
                    ++n;
                    for (int col = 0; col < sqlite3_column_count(intero); ++col)
                        byte += std::size_t(sqlite3_column_bytes(intero, col));
                }
                sqlite3_reset(intero);
            }
        }
        ms.push_back(double(c.nsecsElapsed()) / 1e6);
        ultime = n;
        benchmark::DoNotOptimize(byte);
    }
    state.counters["mediana_ms"] = mediana(ms);
    // The same notes as the collection, when it ran before.
    if (a.bolleRaccolte != 0 && ultime != a.bolleRaccolte)
        state.SkipWithError("the bare reads found other notes than the collection");
    else if (a.bolleRaccolte != 0)
        state.counters["verificato"] = 1;
    sqlite3_finalize(st);
    sqlite3_finalize(intero);
    sqlite3_close(xx);
}

void FatturaDieciBolle(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    cronometra(state, [&] { return a.fattura(); },
               [](const FatturaRiepilogativa& f) { return registraFatturaRiepilogativa(f).registrato(); });
}

// Every other customer invoiced in turn (the total time), then the median again.
void TuttiIClienti(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    for (auto _ : state) {
        QElapsedTimer c;
        c.start();
        while (qsizetype(a.prossimoCliente) < a.nomiClienti.size()) {
            const FatturaRiepilogativa f = a.fattura();
            if (!registraFatturaRiepilogativa(f).registrato()) {
                const std::string perche = ("an invoice failed: " + f.documento.nomeparte).toStdString();
                state.SkipWithError(perche.c_str());
                return;
            }
        }
        state.SetIterationTime(double(c.nsecsElapsed()) / 1e9);
        state.counters["totale_s"] = double(c.nsecsElapsed()) / 1e9;
    }
}

}  // namespace

BENCHMARK(ElencoConferme)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BollaDieciConferme)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(ConflittoBolla)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(ClientiConBolle)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(SqliteClientiConBolle)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RaccoltaTutte)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(SqliteRaccoltaTutte)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FatturaDieciBolle)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(TuttiIClienti)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
