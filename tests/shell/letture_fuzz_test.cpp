// Every reader of an outside file, fed a few hundred mutations of a sound
// input (fixed seed, so a failure comes back the same): none crashes, hangs
// or takes the memory of the machine; each case is read, or refused with a
// message. The README says how to run it under AddressSanitizer/UBSan.

#include "company/datafolder.h"
#include "core/engine/server.h"
#include "core/rtf/rtf.h"
#include "printing/field_codes.h"
#include "printing/modellografico.h"
#include "spreadsheet/foglio.h"
#include "spreadsheet/xlsx.h"
#include "support/documento_prova.h"
#include "support/fake_ui.h"
#include "writer/documento.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <zip.h>

#include <functional>
#include <random>
#include <vector>

namespace lumera {
namespace {

constexpr int kCasi = 300;

// Pieces that readers treat specially, spliced in by the mutations.
const QByteArray kPezzi[] = {
    "(",      ")",          "((((((((((", "{",     "}",         "\\",        "'",     "\"",
    "<",      ">",          "</",         "&",     "&#x0;",     "&amp;",     "=",     "[",
    "]",      "[001]",      ",",          ";",     ":",         "#",         "-",     "+",
    "E999",   "99999999999999999999",    "-2147483649",        "1e308",     "NaN",   "null",
    "SUM(",   "A1048577",   "XFD1",       "$",     "\\rtf1",    "\\pict",    "\\bin", "{\\*",
    "\\u-1?", "\\'ff",      "password=",  "PASSWORD", "host=", "postgresql://", "…", "\xC3",
    "\xFF",   QByteArray(1, '\0'),        "\r",    "\n",        "\t",        "\x7f",  "\x1b",
    "<row r=\"1048577\">", "<c r=\"A1\" t=\"e\">", "<f>", "</f>", "<v>", "</v>", "<col min=\"1\" max=\"16384\" width=\"9\"/>",
};

// One mutation of `base`: flipped bytes, pieces put in, ranges cut or
// doubled, the end cut off, or several of them.
QByteArray muta(const QByteArray& base, std::mt19937& g)
{
    QByteArray b = base;
    auto a = [&](qsizetype n) { return n <= 0 ? qsizetype(0) : qsizetype(g() % quint64(n)); };
    const int passi = 1 + int(g() % 4);
    for (int i = 0; i < passi; ++i) {
        switch (g() % 7) {
        case 0:
            for (int k = 0, n = 1 + int(g() % 8); k < n && !b.isEmpty(); ++k)
                b[a(b.size())] = char(g());
            break;
        case 1:
            b.insert(a(b.size() + 1), kPezzi[g() % std::size(kPezzi)]);
            break;
        case 2: {
            const qsizetype da = a(b.size());
            b.remove(da, a(std::min<qsizetype>(b.size() - da, 200) + 1));
            break;
        }
        case 3: {
            const qsizetype da = a(b.size());
            const QByteArray parte = b.mid(da, a(200) + 1);
            b.insert(a(b.size() + 1), parte.repeated(1 + int(g() % 50)));
            break;
        }
        case 4:
            b.truncate(a(b.size() + 1));
            break;
        case 5:
            b.insert(a(b.size() + 1), kPezzi[g() % std::size(kPezzi)].repeated(1 + int(g() % 3000)));
            break;
        default:
            if (!b.isEmpty())
                b[a(b.size())] = char(uchar(b[a(b.size())]) ^ (1u << (g() % 8)));
            break;
        }
    }
    return b;
}

void scrivi(const QString& file, const QByteArray& dati)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dati);
}

QByteArray leggi(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The parts of a zip package, in order.
std::vector<std::pair<QByteArray, QByteArray>> parti(const QString& file)
{
    std::vector<std::pair<QByteArray, QByteArray>> out;
    int e = 0;
    zip_t* z = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &e);
    if (!z)
        return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0 || !f)
            continue;
        QByteArray d(qsizetype(st.size), '\0');
        zip_fread(f, d.data(), st.size);
        zip_fclose(f);
        out.emplace_back(QByteArray(st.name), d);
    }
    zip_discard(z);
    return out;
}

bool impacchetta(const QString& file, const std::vector<std::pair<QByteArray, QByteArray>>& p)
{
    int e = 0;
    zip_t* z = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &e);
    if (!z)
        return false;
    for (const auto& [nome, dati] : p) {
        zip_source_t* s = zip_source_buffer(z, dati.constData(), zip_uint64_t(dati.size()), 0);
        if (!s || zip_file_add(z, nome.constData(), s, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(s);
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

// Runs the cases of one reader, each within the time a reader may take.
void perOgniCaso(const QByteArray& base, std::uint32_t seme, const std::function<void(const QByteArray&)>& prova)
{
    std::mt19937 g(seme);
    QElapsedTimer tutto;
    tutto.start();
    for (int i = 0; i < kCasi; ++i) {
        const QByteArray caso = muta(base, g);
        SCOPED_TRACE(testing::Message() << "case " << i << " of seed " << seme);
        QElapsedTimer t;
        t.start();
        prova(caso);
        EXPECT_LT(t.elapsed(), 5000);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    EXPECT_LT(tutto.elapsed(), 60000);
}

TEST(LettureFuzz, Workbooks)
{
    QTemporaryDir dir;
    const QString buono = dir.filePath("buono.xlsx");
    ModelloFoglio f;
    f.WorkbookTitle("Prova");
    f.CellText(1, 1, "Conto");
    f.CellNumber(2, 1, 1234.5);
    f.CellNumber(3, 1, -7);
    f.CellFormula(4, 1, "SUM(A2:A3)*(1+A2)/2");
    f.CellFormula(5, 1, "A4-$A$2");
    f.SetRowHeights(2, 2, 400, false);
    f.SetColumnWidths(1, 1, 5000, false);
    f.GoToCell(2, 1);
    f.SelectionNumberFormat("#.##0,00");
    ASSERT_TRUE(f.WriteWorkbook(buono));
    const QByteArray pacchetto = leggi(buono);
    const auto sane = parti(buono);
    ASSERT_FALSE(sane.empty());
    const QString caso = dir.filePath("caso.xlsx");
    auto leggiCaso = [&] {
        ModelloFoglio letto;
        letto.CellText(9, 9, "prima");
        if (letto.ReadWorkbook(caso)) {
            // Every value worked out, as the window shows them.
            letto.perOgniCella([&](int r, int c) { (void)letto.CellText(r, c); });
            if (letto.LastUsedRow() < 100000 && letto.LastUsedColumn() < 1000) {
                EXPECT_TRUE(letto.WriteWorkbook(dir.filePath("riscritto.xlsx"))) << letto.ultimoErrore().toStdString();
            }
        } else {
            EXPECT_FALSE(letto.ultimoErrore().isEmpty());
            EXPECT_EQ(letto.CellText(9, 9), "prima");
        }
    };
    // The package's own bytes.
    perOgniCaso(pacchetto, 1, [&](const QByteArray& dati) {
        scrivi(caso, dati);
        leggiCaso();
    });
    // Each part of a sound package in turn, the sheet most.
    for (size_t k = 0; k < sane.size(); ++k) {
        const bool foglio = sane[k].first.endsWith("sheet1.xml");
        std::mt19937 g(100 + std::uint32_t(k));
        for (int i = 0; i < (foglio ? kCasi : kCasi / 10); ++i) {
            SCOPED_TRACE(testing::Message() << sane[k].first.constData() << " case " << i);
            auto p = sane;
            p[k].second = muta(p[k].second, g);
            ASSERT_TRUE(impacchetta(caso, p));
            leggiCaso();
        }
    }
}

TEST(LettureFuzz, RtfAndWordProcessorFiles)
{
    const rtf::Document doc = test::documentoDiProva();
    perOgniCaso(rtf::write(doc), 2, [](const QByteArray& dati) {
        const rtf::ReadResult r = rtf::read(dati);
        EXPECT_TRUE(r.ok || !r.message.isEmpty());
    });
    perOgniCaso(fileLmw(doc), 3, [](const QByteArray& dati) {
        const DocumentoCaricato d = leggiLmw(dati, "prova.lmw");
        EXPECT_TRUE(d.ok || !d.messaggio.isEmpty());
    });
}

TEST(LettureFuzz, ChartFiles)
{
    QTemporaryDir dir;
    ModelloGrafico g;
    g.imposta({"2023", "2024"}, {"Gen", "Feb", "Mar"});
    g.impostaValore(0, 1, 12.5);
    g.impostaValore(1, 2, -3);
    g.impostaTipoSerie(2, 6);
    g.impostaStile("titolo.testo", QStringLiteral("Fatturato"));
    g.impostaStile("sfondo.tipoImmagine", 1);
    g.impostaStile("sfondo.fileImmagine", dir.filePath("manca.bmp"));
    const QString file = dir.filePath("g.vtc");
    perOgniCaso(g.json(), 4, [&](const QByteArray& dati) {
        scrivi(file, dati);
        ModelloGrafico letto;
        QString errore;
        if (!letto.leggiFile(file, &errore)) {
            EXPECT_FALSE(errore.isEmpty());
            EXPECT_TRUE(letto == ModelloGrafico()) << "a refused file changes nothing";
        }
    });
}

TEST(LettureFuzz, LayoutRows)
{
    StatoStampa s;
    s.azienda.ragionesociale = QStringLiteral("Acme S.r.l.");
    s.cliente.descrizione = QStringLiteral("Rossi");
    s.numeropagina = 3;
    const QByteArray riga = "Fattura n.[010] del [011] cliente [001][002] pag.[188] totale [042]      fine";
    perOgniCaso(riga, 5, [&](const QByteArray& dati) {
        for (int colonne : {0, 1, 80, 255}) {
            const QString r = rigamodulo(QString::fromLatin1(dati), colonne, s);
            EXPECT_LE(r.size(), colonne);
        }
    });
}

// The password value of a connection string, as libpq reads it ("" none).
QByteArray passwordLetta(const QByteArray& linea)
{
    PQconninfoOption* o = PQconninfoParse(linea.constData(), nullptr);
    QByteArray p;
    for (PQconninfoOption* x = o; x && x->keyword; ++x)
        if (QByteArrayView(x->keyword) == "password" && x->val)
            p = x->val;
    PQconninfoFree(o);
    return p;
}

TEST(LettureFuzz, ServerFiles)
{
    test::FakeUi ui;
    QTemporaryDir dir;
    const QString cartella = dir.path() + u'/';
    const QByteArray linea = "host=db port=5432 dbname=lumera user=rossi password='se gr\\'eta' sslmode=disable";
    const QRegularExpression svelata(QStringLiteral("password\\s*=\\s*(?!…)"), QRegularExpression::CaseInsensitiveOption);
    perOgniCaso(linea + "\nschema_a_mano\n", 6, [&](const QByteArray& dati) {
        scrivi(cartella + "server", dati);
        const QString mostrata = vmxServerOf(cartella);
        const QByteArray prima = dati.left(dati.indexOf('\n')).trimmed();
        EXPECT_FALSE(mostrata.contains(svelata)) << mostrata.toStdString();
        const QByteArray pw = passwordLetta(prima);
        if (pw.size() >= 3) {
            EXPECT_FALSE(mostrata.toUtf8().contains(pw)) << mostrata.toStdString();
        }
        // Set from the window: refused with its reason, or written whole.
        const QString testo = QString::fromUtf8(prima);
        const QString rifiuto = vmxServerRefusal(testo);
        const int st = vmxSetServer(cartella, testo);
        EXPECT_EQ(st == VmxBadValue, !rifiuto.isEmpty()) << st;
        if (st == VmxOk && !testo.trimmed().isEmpty()) {
            EXPECT_EQ(leggi(cartella + "server").left(testo.trimmed().toUtf8().size()), testo.trimmed().toUtf8());
        }
    });
}

TEST(LettureFuzz, StartUpFiles)
{
    QTemporaryDir dir;
    const QString programma = dir.path() + "/prog/";
    QDir().mkpath(programma);
    impostaCartelleUtente({dir.path() + "/config/", dir.path() + "/dati/"});
    perOgniCaso("/srv/lumera/ditta/\r\n", 7, [&](const QByteArray& dati) {
        scrivi(programma + "rr", dati);
        const VoceRr r = leggiRr(programma);
        EXPECT_NE(r.letto, !r.errore.isEmpty());
        for (const QChar c : r.voce)
            EXPECT_NE(c.category(), QChar::Other_Control) << r.voce.toStdString();
    });
    impostaCartelleUtente({});
}

}  // namespace
}  // namespace lumera
