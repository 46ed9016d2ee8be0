// The mail merge on the documents year (bench/anno_documenti.h: 20,000
// customers, 2,000 suppliers), the customers given the cities, provinces,
// agents, balances and turnovers of the selective lists' benchmark and the
// two free fields:
//   - the selection with every criterion of the customers set (city,
//     province, type, zone, both free fields, agent, balance, both turnovers,
//     last invoice date), taken from the first customer so that letters go
//     out, its letters into the recording output (goal: under 300 ms);
//   - 1,000 one-page letters with 10 fields each, the first 1,000 customers
//     in name order, into one PDF (goal: under 20 s).
//
//   QT_QPA_PLATFORM=offscreen build-bench/bench/circolare_bench --benchmark_repetitions=3

#include "bench/ambiente.h"
#include "bench/anno_documenti.h"
#include "bench/clienti_selettivi.h"
#include "core/context.h"
#include "ledger/chart.h"
#include "writer/campiunione.h"
#include "writer/circolare.h"
#include "writer/forms/circolare.h"
#include "writer/forms/editor.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <benchmark/benchmark.h>

using namespace lumera;
using namespace lumera::bench;

namespace {

// One A4 page: a heading of 5 fields, a few lines of text, 5 fields in the
// body; the first 10 placeholders in turn.
rtf::Document lettera()
{
    rtf::Document d;
    d.page = {11906, 16837, 1440, 1440, 1440, 1440};
    int campo = 0;
    auto paragrafoConCampo = [&](const QString& prima) {
        rtf::Paragraph p;
        p.runs.push_back({prima, {}});
        rtf::Run r{QString::fromUtf8(segnapostiUnione()[std::size_t(campo)].testo), {}};
        r.field = ++campo;
        p.runs.push_back(r);
        return p;
    };
    for (int i = 0; i < 5; ++i)
        d.paragraphs.push_back(paragrafoConCampo({}));
    d.paragraphs.emplace_back();
    const QString frase = QStringLiteral("Con la presente vi comunichiamo le nuove condizioni di fornitura, "
                                         "valide dal prossimo mese per tutti gli articoli del catalogo. ");
    for (int i = 0; i < 5; ++i) {
        rtf::Paragraph p = paragrafoConCampo(frase + frase + QStringLiteral("Riferimento: "));
        d.paragraphs.push_back(p);
        d.paragraphs.emplace_back();
    }
    return d;
}

struct Ambiente : AmbienteBench {
    ElencoSelettivo clienti;
    std::vector<ValoreFiltro> ogniCriterio;
    QStringList primiMille;
    rtf::Document documento = lettera();

    Ambiente()
    {
        const AnnoProva& a = copiaAnno();
        annoDocumenti(a);
        arricchisciClienti(archivioPianoConti(), true);
        clienti = elencoCircolare(0, a.anno);
        const QStringList tutti = selezioneCircolare(clienti, {}).value_or(QStringList());
        primiMille = tutti.mid(0, 1000);
        // Every box and operator from the first customer that has a last invoice.
        for (const QString& nome : tutti) {
            const RecPianoConti c = cercaConto(nome).voce;
            if (c.dataultimafattura.isEmpty())
                continue;
            const QString agente = nomeAgenteClienti(c.agente1.toInt() - kPrimoAgenteClienti);
            const QString data = c.dataultimafattura.mid(6, 2) + QLatin1Char('/') + c.dataultimafattura.mid(4, 2) +
                                 QLatin1Char('/') + c.dataultimafattura.left(4);
            ogniCriterio = {
                {c.citta.toLower(), {}, 0},  {c.provincia, {}, 0},     {c.tipologia, {}, 0},
                {c.zona, {}, 0},             {c.campolibero1, {}, 0},  {c.campolibero2, {}, 0},
                {agente, {}, 0},             {{}, QStringLiteral(">"), c.saldo - 1},
                {{}, QStringLiteral(">"), c.fatturato - 1}, {{}, QStringLiteral("<"), c.fatturatoannoprec + 1},
                {data, QStringLiteral("="), 0},
            };
            break;
        }
    }
};

void BM_SelezioneOgniCriterio(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    if (a.ogniCriterio.size() != a.clienti.filtri.size()) {
        state.SkipWithError("the criteria do not match the customers' filters");
        return;
    }
    int lettere = 0;
    for (auto _ : state) {
        const std::optional<QStringList> nomi = selezioneCircolare(a.clienti, a.ogniCriterio);
        UscitaLettereRegistrate uscita;
        if (nomi)
            lettere = circolare(a.documento, *nomi, uscita).stampate;
        benchmark::DoNotOptimize(uscita.lettere);
    }
    if (lettere == 0)
        state.SkipWithError("no customer passed");
    state.counters["lettere"] = lettere;
}

void BM_MilleLetterePdf(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    EditorTesto pagine;
    pagine.setModello(a.documento);
    if (pagine.pagine() != 1) {
        state.SkipWithError("the letter is not one page");
        return;
    }
    const QString pdf = a.dir.filePath(QStringLiteral("lettere.pdf"));
    int lettere = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        UscitaLetterePrinter uscita(printer);
        lettere = circolare(a.documento, a.primiMille, uscita).stampate;
        if (!uscita.chiudi())
            state.SkipWithError("the PDF failed");
    }
    if (lettere != 1000)
        state.SkipWithError("not 1,000 letters");
    state.counters["lettere"] = lettere;
    state.counters["pdf_mb"] = double(QFileInfo(pdf).size()) / 1e6;
}

}  // namespace

BENCHMARK(BM_SelezioneOgniCriterio)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MilleLetterePdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
