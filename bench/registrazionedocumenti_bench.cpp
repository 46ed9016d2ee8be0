// "&Registra" of the document editor for the kinds that post, on the
// documents year (bench/anno_documenti.h: 100,000 documents, 100,000 "iv"
// and "ic" lines over 9 registers, 20,000 more customers), synchronous FULL,
// each registration timed on its own:
//   - a 4-line "Fattura accompagnatoria": 4 movements and article updates, 2
//     revenue accounts, two VAT codes, transport, "Ricevuta bancaria 30/60
//     gg. f.m." (2 due dates, the bank-receipt lines), two agents, one in
//     mode 2 (goal: median <= 5 ms);
//   - a 4-line "Fattura immediata" and a 4-line receipt (same goal);
//   - the three again after 1,000 more accompanying invoices (same goals);
//   - a 200-line accompanying invoice over 20 revenue accounts (goal: under
//     100 ms);
//   - a 4-line "Bolla vendita" whose number another registration takes
//     meanwhile, the next 10,000 taken over the series' three indexes: from
//     the clash to the number found free (goal: under 100 ms);
//   - a 4-line "Nota credito" (the customer's credit in the invoice's open
//     item, its due date, stock back) and a 4-line foreign "Fattura
//     accompagnatoria" at 1,95583 (goal: median <= 5 ms each);
//   - a 4-line "Bolla vendita" (4 movements and article updates, the record,
//     the counter) and a 4-line "Offerta" (the record and the counter), also
//     after the 1,000 more (goal: median <= 5 ms each), and a 200-line
//     "Bolla vendita" (goal: under 100 ms).
// Run vendite_bench beside it: the sales engine's own figures stay.
//
//   build-bench/bench/registrazionedocumenti_bench --benchmark_repetitions=5

#include "bench/ambiente.h"
#include "bench/anno_documenti.h"
#include "bench/registrazioni_prova.h"
#include "company/parameters.h"
#include "company/workarchive.h"
#include "core/catalogue.h"
#include "core/counters.h"
#include "core/engine/unit.h"
#include "core/keys.h"
#include "documents/registrazione.h"
#include "vat/codiciiva.h"

#include <benchmark/benchmark.h>

using namespace lumera;
using namespace lumera::bench;

namespace {

const QString kCliente = QStringLiteral("Cliente 001 S.r.l.");  // of the chart, with its mastro
const QString kCondizione = QStringLiteral("Ricevuta bancaria 30/60 gg. f.m.");

// The key of revenue account n (1..68) of the year's chart.

struct Ambiente : AmbienteBench {
    AnnoDocumenti documenti;
    std::array<int, 10> numeri{};  // the last number taken, per register
    bool altre1000 = false;
    Ambiente()
    {
        const AnnoProva& a = copiaAnno();
        documenti = annoDocumenti(a);
        annoPerRegistrareDocumenti(a);
        // Above both the series and the register of each number.
        const std::array<int, 10> iv = ultimiNumeri(a, QStringLiteral("iv")), ic = ultimiNumeri(a, QStringLiteral("ic"));
        for (int r = 1; r <= 9; ++r) {
            const QString registro = QString::number(r);
            int& n = numeri[std::size_t(r)];
            n = std::max({iv[std::size_t(r)], ic[std::size_t(r)],
                          documenti.contatori[chiaveContatoreDocumento(regoleDocumento(8), registro)],
                          documenti.contatori[chiaveContatoreDocumento(regoleDocumento(13), registro)]});
        }
        const RicercaConto c = cercaConto(kCliente);
        condizionePagamento(a, {QStringLiteral("9999"), kCondizione, QStringLiteral("rb"), 2, c.chiave});
        RecPianoConti conto = cercaConto(kCliente).voce;
        conto.agente1 = QStringLiteral("00013");
        conto.tipoprovvigione1 = 1;
        conto.provvigione1 = 5;
        conto.agente2 = QStringLiteral("00014");
        conto.tipoprovvigione2 = 2;
        VmxPut(contesto().archivi.archivio[kArchivioPc], c.chiave, conto, VmxWrite);
        // The four articles of the small documents carry a commission.
        ArchivioAperto ma;
        ma.apri(archivio(QStringLiteral("ma")));
        for (int i = 0; i < 4; ++i) {
            const QString chiave = chiaveArticolo(codiceMagazzino(1), codiceArticoloProva(i));
            RecMagazzino art;
            QString iv, pk;
            if (VmxGet(ma.h, 0, VmxFind, chiave, iv, pk, art) == VmxOk) {
                art.provvigione = 2 + i;
                VmxPut(ma.h, chiave, art, VmxWrite);
            }
        }
        parametri().codivatrasporto = QStringLiteral("20");
        parametri().notacreditoscadenzario = 1;
        parametri().resonotacredito = 1;
    }

    // A document of `righe` lines over `conti` revenue accounts, under the
    // next number of `registro` (the register free too).
    RegistrazioneDocumento documento(int tipo, int registro, int righe, int conti)
    {
        RegistrazioneDocumento r;
        Documento& d = r.documento;
        const QString reg = QString::number(registro);
        d.tipo = tipo;
        entraNumero(d, reg);
        d.registro = reg;
        caricaSlot(d, archivioCodiciIva());
        d.numero = QString::number(++numeri[std::size_t(registro)]);
        d.data = QStringLiteral("30/12/") + anno->anno;
        if (tipo == kTipoNotaCredito) {
            d.riferimentonumero = QStringLiteral("12");
            d.riferimentodata = QStringLiteral("15/12/") + anno->anno;
        }
        if (tipo != 13) {
            const RicercaConto c = cercaParte(tipo, kCliente);
            d.nomeparte = kCliente;
            scegliParte(d, c.voce);
            d.condizionepagamento = kCondizione;
            d.trasporto = Money::fromUnits(10);
        }
        righeArticoliProva(d, righe, conti);
        r.totali = regoleTotali(parametri(), Edition::Euro);
        r.totali.scontocassa = Money::fromUnits(2);
        r.scontocassa = 2;
        return r;
    }
    // A kind numbered in its own series (no register): the series' next number.
    RegistrazioneDocumento inSerie(int tipo, int righe)
    {
        RegistrazioneDocumento r = documento(tipo, 1, righe, 2);
        --numeri[1];  // the register's number was not used
        int& n = documenti.contatori[chiaveContatoreDocumento(regoleDocumento(tipo), QStringLiteral("1"))];
        r.documento.numero = QString::number(++n);
        return r;
    }
    RegistrazioneDocumento bolla(int righe = 4) { return inSerie(4, righe); }
    RegistrazioneDocumento offerta() { return inSerie(1, 4); }
    RegistrazioneDocumento accompagnatoria() { return documento(9, 1, 4, 2); }
    RegistrazioneDocumento immediata() { return documento(8, 2, 4, 2); }
    RegistrazioneDocumento ricevuta() { return documento(13, 3, 4, 1); }
    RegistrazioneDocumento notaCredito() { return documento(kTipoNotaCredito, 6, 4, 2); }
    RegistrazioneDocumento estera()
    {
        RegistrazioneDocumento r = documento(9, 7, 4, 2);
        r.estera = r.totali.estera = true;
        r.cambio = 1.95583;
        r.siglavaluta = QStringLiteral("DEM");
        return r;
    }
};

bool registra(const RegistrazioneDocumento& r) { return registraDocumento(r).registrato(); }

void Accompagnatoria(benchmark::State& state)
{
    cronometra(state, [] { return ambienteBench<Ambiente>().accompagnatoria(); }, registra);
}

void Immediata(benchmark::State& state)
{
    cronometra(state, [] { return ambienteBench<Ambiente>().immediata(); }, registra);
}

void Ricevuta(benchmark::State& state)
{
    cronometra(state, [] { return ambienteBench<Ambiente>().ricevuta(); }, registra);
}

void NotaCredito(benchmark::State& state)
{
    cronometra(state, [] { return ambienteBench<Ambiente>().notaCredito(); }, registra);
}

void AccompagnatoriaEstera(benchmark::State& state)
{
    cronometra(state, [] { return ambienteBench<Ambiente>().estera(); }, registra);
}

void Bolla(benchmark::State& state)
{
    cronometra(state, [] { return ambienteBench<Ambiente>().bolla(); }, registra);
}

void Offerta(benchmark::State& state)
{
    cronometra(state, [] { return ambienteBench<Ambiente>().offerta(); }, registra);
}

void Bolla200Righe(benchmark::State& state)
{
    cronometra(state, [] { return ambienteBench<Ambiente>().bolla(200); }, registra);
}

// A delivery note whose number is taken meanwhile, with the next 10,000
// taken in turn by delivery, return and non-sale notes: the unit meets the
// clash, the answer is Yes, the series is walked in bulk.
void Conflitto10000(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    std::vector<double> ms;
    int& bolle = a.documenti.contatori[QStringLiteral("bv")];
    QString chiave;
    int prossima = 0;
    auto prendi = [&](int numero) {
        RecDocumenti r;
        const int indici[] = {4, 7, 8};
        *campoNumeroDocumento(r, indici[numero % 3]) = numeroDocumento(numero);
        chiave = chiaveNumerata(900000 + ++prossima);
        VmxPut(contesto().archivi.archivio[kArchivioXx], chiave, r, VmxInsert);
    };
    for (auto _ : state) {
        for (int k = 0; k < int(state.range(0)); ++k) {
            const int primo = ++bolle;
            if (primo + 10001 > int(kMassimoNumeroDocumento)) {
                state.SkipWithError("no room left in the series");
                return;
            }
            aprixx();
            {
                Unit u;
                for (int n = primo + 1; n <= primo + 10000; ++n)
                    prendi(n);
                u.commit();
            }
            RegistrazioneDocumento r = a.documento(4, 1, 4, 2);
            r.documento.numero = QString::number(primo);
            QElapsedTimer c;
            const EsitoDocumento e = registraDocumento(r, [&] {
                Unit u;
                prendi(primo);
                u.commit();
                chiudixx();
                c.start();
            });
            ms.push_back(double(c.nsecsElapsed()) / 1e6);
            bolle = primo + 10001;
            if (e.numero != primo + 10001) {
                state.SkipWithError("the next free number was not found");
                return;
            }
        }
        state.SetIterationTime(std::accumulate(ms.begin(), ms.end(), 0.0) / 1000.0);
    }
    state.counters["mediana_ms"] = mediana(ms);
}

void Accompagnatoria200Righe(benchmark::State& state)
{
    cronometra(state, [] { return ambienteBench<Ambiente>().documento(9, 4, 200, 20); }, registra);
}

// 1,000 more accompanying invoices, untimed and once per run, then the five kinds again.
void Dopo1000(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    if (!a.altre1000) {
        a.altre1000 = true;
        for (int k = 0; k < 1000; ++k)
            if (!registra(a.documento(9, 5, 4, 2))) {
                state.SkipWithError("a registration failed");
                return;
            }
    }
    std::array<std::vector<double>, 5> ms;
    for (auto _ : state) {
        for (int k = 0; k < int(state.range(0)); ++k) {
            const RegistrazioneDocumento documenti[] = {a.accompagnatoria(), a.immediata(), a.ricevuta(), a.bolla(),
                                                        a.offerta()};
            for (std::size_t t = 0; t < ms.size(); ++t) {
                QElapsedTimer c;
                c.start();
                const bool ok = registra(documenti[t]);
                ms[t].push_back(double(c.nsecsElapsed()) / 1e6);
                if (!ok) {
                    state.SkipWithError("a registration failed");
                    return;
                }
            }
        }
        state.SetIterationTime(std::accumulate(ms[0].begin(), ms[0].end(), 0.0) / 1000.0);
    }
    state.counters["mediana_ms_accompagnatoria"] = mediana(ms[0]);
    state.counters["mediana_ms_immediata"] = mediana(ms[1]);
    state.counters["mediana_ms_ricevuta"] = mediana(ms[2]);
    state.counters["mediana_ms_bolla"] = mediana(ms[3]);
    state.counters["mediana_ms_offerta"] = mediana(ms[4]);
}

}  // namespace

BENCHMARK(Accompagnatoria)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(Immediata)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(Ricevuta)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(Bolla)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(Offerta)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(Conflitto10000)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(NotaCredito)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(AccompagnatoriaEstera)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(Accompagnatoria200Righe)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(Bolla200Righe)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(Dopo1000)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
