// The word processor on a generated 100-page document (about 250,000
// characters, 20 tables, 10 pictures, 200 merge fields): open and save in the
// four formats, the first layout, the page count and the drawing of a page.

#include "core/forms/rtfdocument.h"
#include "writer/forms/editor.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

using namespace lumera;

namespace {

rtf::Document documentoLungo()
{
    rtf::Document d;
    d.page = {11906, 16837, 1440, 1440, 1440, 1440};
    rtf::CharFormat grassetto;
    grassetto.bold = true;
    int campo = 0;
    const QString frase = QStringLiteral("Il presente documento riporta le condizioni di fornitura concordate, "
                                         "con le quantità, i prezzi e le scadenze di pagamento. ");
    for (int i = 0; i < 620; ++i) {
        rtf::Paragraph p;
        p.runs.push_back({QStringLiteral("Paragrafo %1. ").arg(i + 1), grassetto});
        for (int k = 0; k < 3; ++k)
            p.runs.push_back({frase, {}});
        p.runs.push_back({frase.left(70), {}});
        if (i % 6 == 0 && campo < 200)
            for (int k = 0; k < 2; ++k) {
                rtf::Run r{QStringLiteral("[Campo %1]").arg(campo + 1), {}};
                r.field = ++campo;
                p.runs.push_back(r);
                p.runs.push_back({QStringLiteral(" "), {}});
            }
        if (i % 62 == 25) {
            QImage img(200, 150, QImage::Format_RGB32);
            img.fill(QColor(40 + i % 200, 90, 160));
            rtf::Picture pic;
            QBuffer b(&pic.data);
            b.open(QIODevice::WriteOnly);
            img.save(&b, "PNG");
            pic.widthPx = 200;
            pic.heightPx = 150;
            pic.widthTwips = 3000;
            pic.heightTwips = 2250;
            rtf::Run r{QString(QChar::ObjectReplacementCharacter), {}};
            r.picture = pic;
            p.runs.push_back(r);
        }
        d.paragraphs.push_back(p);
        d.paragraphs.emplace_back();  // an empty line between paragraphs
        if (i % 31 == 12) {
            rtf::Paragraph t;
            for (int r = 0; r < 5; ++r) {
                rtf::Row row;
                for (int c = 0; c < 4; ++c) {
                    rtf::Cell cell;
                    cell.width = 2250;
                    cell.border = 10;
                    cell.paragraphs.push_back({rtf::Alignment::Left, {{QStringLiteral("Voce %1.%2").arg(r).arg(c), {}}}});
                    row.cells.push_back(cell);
                }
                t.rows.push_back(row);
            }
            d.paragraphs.push_back(t);
        }
    }
    return d;
}

struct Ambiente {
    QTemporaryDir dir;
    rtf::Document modello = documentoLungo();
    QString file(FormatoFile f) const
    {
        switch (f) {
        case FormatoFile::Proprio: return dir.filePath("lungo.lmw");
        case FormatoFile::Rtf: return dir.filePath("lungo.rtf");
        case FormatoFile::Html: return dir.filePath("lungo.html");
        case FormatoFile::Testo: return dir.filePath("lungo.txt");
        }
        return {};
    }
};

Ambiente& ambiente()
{
    static Ambiente a;
    static const bool pronto = [] {
        EditorTesto e;
        e.setModello(a.modello);
        for (FormatoFile f : {FormatoFile::Proprio, FormatoFile::Rtf, FormatoFile::Html, FormatoFile::Testo})
            e.salva(a.file(f), f);
        std::fprintf(stderr, "document: %lld characters, %d pages\n", (long long)a.modello.plainText().size(),
                     e.pagine());
        return true;
    }();
    (void)pronto;
    return a;
}

void BM_Apri(benchmark::State& state)
{
    const auto f = static_cast<FormatoFile>(state.range(0));
    Ambiente& a = ambiente();
    EditorTesto e;
    for (auto _ : state) {
        const QString errore = e.carica(a.file(f), f);
        if (!errore.isEmpty())
            state.SkipWithError(qPrintable(errore));
        benchmark::DoNotOptimize(e.pagine());
    }
}

void BM_Salva(benchmark::State& state)
{
    const auto f = static_cast<FormatoFile>(state.range(0));
    Ambiente& a = ambiente();
    EditorTesto e;
    e.setModello(a.modello);
    for (auto _ : state) {
        const QString errore = e.salva(a.file(f), f);
        if (!errore.isEmpty())
            state.SkipWithError(qPrintable(errore));
    }
}

void BM_PrimaImpaginazione(benchmark::State& state)
{
    Ambiente& a = ambiente();
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<QTextDocument>();
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(12);
        doc->setDefaultFont(f);
        documentodamodello(a.modello, *doc);
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc->pageCount());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}

void BM_ContaPagine(benchmark::State& state)
{
    EditorTesto e;
    e.setModello(ambiente().modello);
    for (auto _ : state)
        benchmark::DoNotOptimize(e.pagine());
}

void BM_DisegnaPagina(benchmark::State& state)
{
    EditorTesto e;
    e.setModello(ambiente().modello);
    QImage img(794, 1123, QImage::Format_RGB32);
    int n = 0;
    for (auto _ : state) {
        img.fill(Qt::white);
        QPainter p(&img);
        e.disegnaPagina(p, 1 + (n++ * 37) % e.pagine(), 100);
    }
}

}  // namespace

BENCHMARK(BM_Apri)->Arg(3)->Arg(5)->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Salva)->Arg(3)->Arg(5)->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrimaImpaginazione)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContaPagine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisegnaPagina)->Unit(benchmark::kMillisecond);

// The parts of an open: the RTF read alone and the editor's document built
// from the model alone.
namespace {
void BM_LeggiRtf(benchmark::State& state)
{
    QFile f(ambiente().file(FormatoFile::Rtf));
    f.open(QIODevice::ReadOnly);
    const QByteArray b = f.readAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(rtf::read(b));
}
void BM_Documento(benchmark::State& state)
{
    for (auto _ : state) {
        QTextDocument d;
        documentodamodello(ambiente().modello, d);
    }
}
}
BENCHMARK(BM_LeggiRtf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Documento)->Unit(benchmark::kMillisecond);
