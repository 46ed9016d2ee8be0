// LumeraWrite printing the generated 100-page document with its 200 merge
// fields filled from a customer, to a PDF file: the fill on a copy, the
// layout and every page drawn; and one step of the two-page preview on it.

#include "company/newcompany.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/keys.h"
#include "core/records.h"
#include "ledger/chartedit.h"
#include "ledger/forms/campoconto.h"
#include "writer/campiunione.h"
#include "writer/forms/anteprima.h"
#include "writer/forms/editor.h"
#include "writer/forms/lmwrite.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace lumera;

namespace {

// 100 pages: 800 paragraphs of about 330 characters, two merge fields
// every third paragraph, the 13 placeholders in turn.
rtf::Document lettera()
{
    rtf::Document d;
    d.page = {11906, 16837, 1440, 1440, 1440, 1440};
    const QString frase = QStringLiteral("Il presente documento riporta le condizioni di fornitura concordate, "
                                         "con le quantità, i prezzi e le scadenze di pagamento. ");
    int campo = 0;
    for (int i = 0; i < 800; ++i) {
        rtf::Paragraph p;
        p.runs.push_back({QStringLiteral("Paragrafo %1. ").arg(i + 1), {}});
        for (int k = 0; k < 3; ++k)
            p.runs.push_back({frase, {}});
        if (i % 3 == 0 && campo < 200)
            for (int k = 0; k < 2; ++k) {
                rtf::Run r{QString::fromUtf8(segnapostiUnione()[std::size_t(campo % 13)].testo), {}};
                r.field = ++campo;
                p.runs.push_back(r);
                p.runs.push_back({QStringLiteral(" "), {}});
            }
        d.paragraphs.push_back(p);
        d.paragraphs.emplace_back();
    }
    return d;
}

struct Ambiente {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/lumera-bench-XXXXXX")};
    Ambiente()
    {
        Contesto& c = contesto();
        c.sessione.cartelladati = dir.path() + QLatin1Char('/');
        c.sessione.annolavoro = QStringLiteral("2004");
        c.sessione.codiceazienda = QStringLiteral("AB");
        creaArchiviAzienda(c.sessione.cartelladati, QStringLiteral("AB"), QStringLiteral("2004"));
        apriarchivio(QStringLiteral("pc"));
        RecPianoConti r;
        r.tipo = QStringLiteral("c");
        r.descrizione = QStringLiteral("Rossi Mario");
        r.mastro = QStringLiteral("02");
        r.conto = QStringLiteral("01");
        r.provincia = QStringLiteral("MI");
        r.saldo = -1234.5;
        impostaChiaviConto(r, QStringLiteral("00090"));
        VmxPut(c.archivi.archivio[kArchivioPc], QStringLiteral("00090"), r, VmxWrite);
    }
};

void BM_StampaPdf(benchmark::State& state)
{
    static Ambiente a;
    FinestraLumeraWrite w;
    w.editor()->setModello(lettera());
    w.conto()->setText(QStringLiteral("Rossi Mario"));
    const QString pdf = a.dir.filePath(QStringLiteral("lettera.pdf"));
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        w.stampaSu(printer, 1);
    }
    state.counters["pagine"] = w.editor()->pagine();
    state.counters["campi"] = double(w.editor()->campi().size());
}

// One step of the preview's spin on the same document: the caption and both
// pages drawn again at the preview's size.
void BM_AnteprimaPasso(benchmark::State& state)
{
    EditorTesto editor;
    editor.setModello(lettera());
    FinestraAnteprima a(&editor);
    a.resize(720, 540);
    a.show();
    QApplication::processEvents();
    const int coppie = a.spin()->maximum() + 1;
    int v = 0;
    for (auto _ : state) {
        v = (v + 7) % coppie;  // pairs far apart, not the next one laid out
        a.spin()->setValue(v);
        benchmark::DoNotOptimize(a.grab());
    }
    state.counters["pagine"] = editor.pagine();
}

}  // namespace

BENCHMARK(BM_AnteprimaPasso)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5);
BENCHMARK(BM_StampaPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

