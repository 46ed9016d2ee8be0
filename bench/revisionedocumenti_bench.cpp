// The revision and the cancellation of an invoice of the document editor on
// the documents year (bench/anno_documenti.h: 100,000 documents over the
// benchmark year's 825,000 journal lines), with "ag" of 300,000 commissions,
// the invoice's customer holding 5,000 bank-receipt items and 1,000
// commissions of other invoices, and 10,000 open delivery notes, synchronous
// FULL:
//   - opening the revision of a 4-line "Fattura immediata" with two agents
//     and three bank-receipt instalments (goal: under 100 ms);
//   - its "&Registra" unchanged: journal, register lines, due dates,
//     turnover and commissions taken back and posted again (goal: under 100 ms);
//   - "&Registra" of a revised 200-line "Fattura accompagnatoria" (goal:
//     median <= 100 ms);
//   - the lookup of "&Annullamento" (goal: under 100 ms) and the
//     cancellation of a 4-line invoice (goal: median <= 20 ms);
//   - the freeing of a summary invoice's 10 delivery notes, rolled back,
//     against a bare SQLite full scan selecting the same reference in "xx"
//     (goal: within 2x), checked to free the very notes that scan finds.
// Neither the revision nor the cancellation may grow with the archives: the
// sweeps walk only the customer's items and commissions.
//
//   build-bench/bench/revisionedocumenti_bench

#include "bench/ambiente.h"
#include "bench/anno_documenti.h"
#include "bench/rate_clienti.h"
#include "bench/registrazioni_prova.h"
#include "bench/sqlite_nudo.h"
#include "bench/verifica.h"
#include "company/parameters.h"
#include "company/workarchive.h"
#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/counters.h"
#include "core/engine/unit.h"
#include "core/keys.h"
#include "documents/annullamento.h"
#include "documents/revisione.h"
#include "vat/codiciiva.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>

using namespace lumera;
using namespace lumera::bench;

namespace {

const QString kCliente = QStringLiteral("Cliente 001 S.r.l.");
const QString kCondizione = QStringLiteral("Ricevuta bancaria 30/60/90 gg. f.m.");
constexpr int kProvvigioni = 300000, kDelCliente = 1000, kBolleAperte = 10000;


struct Ambiente : AmbienteBench {
    AnnoDocumenti documenti;
    QString chiaveCliente;
    std::int64_t numero = 90000;  // the next invoice number of register 1
    QString riepilogo;            // the summary invoice's number
    sqlite3* xx = nullptr;
    Ambiente()
    {
        const AnnoProva& a = copiaAnno();
        documenti = annoDocumenti(a);
        annoPerRegistrareDocumenti(a);
        const RicercaConto c = cercaConto(kCliente);
        chiaveCliente = c.chiave;
        condizionePagamento(a, {QStringLiteral("9999"), kCondizione, QStringLiteral("rb"), 3, c.chiave});
        RecPianoConti conto = c.voce;
        conto.agente1 = QStringLiteral("00013");
        conto.tipoprovvigione1 = 1;
        conto.provvigione1 = 5;
        conto.agente2 = QStringLiteral("00014");
        conto.tipoprovvigione2 = 1;
        conto.provvigione2 = 2;
        VmxPut(contesto().archivi.archivio[kArchivioPc], c.chiave, conto, VmxWrite);
        parametri().codivatrasporto = QStringLiteral("20");
        aggiungiRateClienti(a, {QStringLiteral("st"), 5000, 1, chiaveCliente, 5000, 20001, 60000000, QStringLiteral("2")});
        {
            ArchivioAperto ag;
            ag.apri(archivio(QStringLiteral("ag")));
            Scrittore w;
            for (int n = 0; n < kProvvigioni; ++n) {
                RecAgente p;
                const bool delCliente = n < kDelCliente;
                p.agente = n % 2 ? QStringLiteral("00013") : QStringLiteral("00014");
                p.cliente = delCliente ? chiaveCliente : chiaveConto(20001 + n % 20000);
                p.numerodocumento = numeroConRegistro(QStringLiteral("2"), 1 + n % 90000);
                p.numerofattura = p.numerodocumento.right(5);
                p.datadocumento = a.anno + QStringLiteral("0115");
                p.provvigione = 10;
                p.tipopagamento = QStringLiteral("rd");
                w.put(ag.h, chiaveNumerata(n + 1), p);
            }
            RecProgressivi agente;
            agente.numero = kProvvigioni;
            VmxPut(contesto().archivi.archivio[kArchivioPr], QStringLiteral("agente"), agente, VmxWrite);
        }
        // Open delivery notes, 10 of them gathered by summary invoice 1/89999.
        riepilogo = numeroConRegistro(QStringLiteral("1"), 89999);
        {
            aprixx();
            Scrittore w;
            for (int n = 0; n < kBolleAperte; ++n) {
                RecDocumenti b;
                b.numerobollavendita = numeroDocumento(80000 + n);
                b.databollavendita = a.anno + QStringLiteral("0110");
                b.cliente = chiaveConto(20001 + n % 20000);
                if (n % 1000 == 0) {
                    b.numerofattura = QStringLiteral("riep.");
                    b.riffatturariepilogativa = riepilogo;
                }
                w.put(contesto().archivi.archivio[kArchivioXx], chiaveNumerata(800000 + n), b);
            }
            w.fine();
            chiudixx();
        }
        sqlite3_open_v2(file("xx").constData(), &xx, SQLITE_OPEN_READONLY, nullptr);
    }
    ~Ambiente() { sqlite3_close(xx); }

    // An invoice of `righe` lines over two revenue accounts, registered.
    QString fattura(int tipo, int righe)
    {
        RegistrazioneDocumento r;
        Documento& d = r.documento;
        d.tipo = tipo;
        entraNumero(d, QStringLiteral("1"));
        d.registro = QStringLiteral("1");
        caricaSlot(d, archivioCodiciIva());
        d.numero = QString::number(++numero);
        d.data = QStringLiteral("15/12/") + anno->anno;
        d.nomeparte = kCliente;
        scegliParte(d, cercaParte(tipo, kCliente).voce);
        d.condizionepagamento = kCondizione;
        d.trasporto = Money::fromUnits(10);
        righeArticoliProva(d, righe, 2);
        r.totali = regoleTotali(parametri(), Edition::Euro);
        return registraDocumento(r).registrato() ? d.numero : QString();
    }
    RevisioneDocumento apri(int tipo, const QString& n)
    {
        RevisioneDocumento r;
        caricaSlot(r.registrazione.documento, archivioCodiciIva());
        r.registrazione.totali = regoleTotali(parametri(), Edition::Euro);
        apriRevisione(tipo, QStringLiteral("1"), n, r);
        return r;
    }
};

void ApreRevisione(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const QString n = a.fattura(8, 4);
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer c;
        c.start();
        const RevisioneDocumento r = a.apri(8, n);
        ms.push_back(double(c.nsecsElapsed()) / 1e6);
        if (r.giornale.linee.size() != 9) {
            state.SkipWithError("the invoice was not opened with its registration");
            return;
        }
    }
    state.counters["mediana_ms"] = mediana(ms);
}

void Registra(benchmark::State& state, int tipo, int righe)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const QString n = a.fattura(tipo, righe);
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        const RevisioneDocumento r = a.apri(tipo, n);
        state.ResumeTiming();
        QElapsedTimer c;
        c.start();
        const EsitoDocumento e = registraRevisione(r, r.registrazione);
        ms.push_back(double(c.nsecsElapsed()) / 1e6);
        if (!e.registrato()) {
            state.SkipWithError("the revision was not registered");
            return;
        }
    }
    state.counters["mediana_ms"] = mediana(ms);
}

void RegistraRevisione(benchmark::State& state) { Registra(state, 8, 4); }
void RegistraRevisione200Righe(benchmark::State& state) { Registra(state, 9, 200); }

void CercaAnnullamento(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const QString n = a.fattura(8, 4);
    std::vector<double> ms;
    for (auto _ : state) {
        DocumentoDaAnnullare d;
        QElapsedTimer c;
        c.start();
        const int s = cercaAnnullamento(8, QStringLiteral("1"), n, d);
        ms.push_back(double(c.nsecsElapsed()) / 1e6);
        if (s != VmxOk) {
            state.SkipWithError("the invoice was not found");
            return;
        }
    }
    state.counters["mediana_ms"] = mediana(ms);
}

void Annulla(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        const QString n = a.fattura(8, 4);
        DocumentoDaAnnullare d;
        cercaAnnullamento(8, QStringLiteral("1"), n, d);
        state.ResumeTiming();
        QElapsedTimer c;
        c.start();
        const EsitoAnnullaDocumento e = annullaDocumento(d);
        ms.push_back(double(c.nsecsElapsed()) / 1e6);
        if (e != EsitoAnnullaDocumento::Annullato) {
            state.SkipWithError("the invoice was not cancelled");
            return;
        }
    }
    state.counters["mediana_ms"] = mediana(ms);
}

// The notes freed and the sum of their keys (so that other notes found
// show).
Figure figureNote(const std::vector<QString>& chiavi)
{
    double somma = 0;
    for (const QString& k : chiavi)
        somma += k.toDouble();
    return {double(chiavi.size()), somma};
}

// The keys of the notes of "xx" that hold `riepilogo` as their summary invoice.
std::vector<QString> noteDellaFattura(VmxHandle xx, const QString& riepilogo)
{
    const QString campo = QStringLiteral("riffatturariepilogativa");
    std::vector<QString> chiavi;
    vmxLeggiCampiDove(xx, {campo}, {{campo, {riepilogo}}}, [&](const VmxCampiLetti& r) {
        chiavi.push_back(r.primaryKey());
        return true;
    });
    std::sort(chiavi.begin(), chiavi.end());
    return chiavi;
}

// The bare lookup (below) once more: what it found.
Figure riferimentoNudo(const Ambiente& a);

void LiberaRiepilogo(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    RecDocumenti fattura;
    fattura.tipofattura = 2;
    std::vector<double> ms;
    for (auto _ : state) {
        aprixx();
        QElapsedTimer c;
        c.start();
        Unit u;
        const int s = liberaSorgenti(contesto().archivi.archivio[kArchivioXx], fattura, a.riepilogo);
        u.rollback();
        ms.push_back(double(c.nsecsElapsed()) / 1e6);
        chiudixx();
        if (s != VmxOk) {
            state.SkipWithError("the sources were not freed");
            return;
        }
    }
    state.counters["mediana_ms"] = mediana(ms);
    // Once more, untimed: the notes that held the invoice before and are
    // free of it after, each with its invoice number cleared.
    aprixx();
    const VmxHandle xx = contesto().archivi.archivio[kArchivioXx];
    std::vector<QString> liberate;
    {
        Unit u;
        const std::vector<QString> prima = noteDellaFattura(xx, a.riepilogo);
        liberaSorgenti(xx, fattura, a.riepilogo);
        const std::vector<QString> dopo = noteDellaFattura(xx, a.riepilogo);
        std::set_difference(prima.begin(), prima.end(), dopo.begin(), dopo.end(), std::back_inserter(liberate));
        const Archivio<RecDocumenti> documenti(xx);
        std::erase_if(liberate, [&](const QString& k) {
            const Letto<RecDocumenti> l = documenti.leggi(k);
            return !l.trovato() || !l.record.numerofattura.isEmpty();
        });
        u.rollback();
    }
    chiudixx();
    stesseFigure(state, figureNote(liberate), riferimentoNudo(a), 0);
}

// The notes that hold the invoice, by a full scan: their keys.
std::vector<QString> trovaNudi(sqlite3_stmt* st, const QByteArray& rif)
{
    std::vector<QString> chiavi;
    sqlite3_bind_text(st, 1, rif.constData(), int(rif.size()), SQLITE_STATIC);
    while (sqlite3_step(st) == SQLITE_ROW)
        chiavi.push_back(QString::fromUtf8(testoNudo(st, 0)));
    sqlite3_reset(st);
    return chiavi;
}

const char* const kSqlRiferimento = "SELECT _k FROM records WHERE \"riffatturariepilogativa\" = ?1";

Figure riferimentoNudo(const Ambiente& a)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(a.xx, kSqlRiferimento, -1, &st, nullptr) != SQLITE_OK)
        return {};
    const Figure f = figureNote(trovaNudi(st, a.riepilogo.toUtf8()));
    sqlite3_finalize(st);
    return f;
}

void SqliteRiferimento(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    sqlite3_stmt* st = preparaNudo(state, a.xx, kSqlRiferimento);
    if (!st)
        return;
    const QByteArray rif = a.riepilogo.toUtf8();
    std::vector<double> ms;
    std::size_t trovati = 0;
    for (auto _ : state) {
        QElapsedTimer c;
        c.start();
        trovati = trovaNudi(st, rif).size();
        ms.push_back(double(c.nsecsElapsed()) / 1e6);
    }
    sqlite3_finalize(st);
    state.counters["mediana_ms"] = mediana(ms);
    state.counters["trovati"] = double(trovati);
}

}  // namespace

BENCHMARK(ApreRevisione)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(RegistraRevisione)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(RegistraRevisione200Righe)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(CercaAnnullamento)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(Annulla)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(LiberaRiepilogo)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(SqliteRiferimento)->Unit(benchmark::kMillisecond)->Iterations(30);
