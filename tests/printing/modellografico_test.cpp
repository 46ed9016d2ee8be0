#include "printing/modellografico.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace lumera {
namespace {

TEST(ModelloGrafico, ANewChartIsPlainBarsWithTitleAboveAndLegendRight)
{
    const ModelloGrafico g;
    EXPECT_EQ(g.tipo(), 1);
    EXPECT_EQ(g.testo("titolo.testo"), "");
    EXPECT_TRUE(g.vero("titolo.visibile"));
    EXPECT_EQ(g.intero("titolo.posizione"), 1);
    EXPECT_TRUE(g.vero("legenda.visibile"));
    EXPECT_EQ(g.intero("legenda.posizione"), 4);
    EXPECT_FALSE(g.vero("note.visibile"));
    EXPECT_EQ(g.intero("sfondo.colore"), 0xFFFFFF);
    EXPECT_EQ(g.intero("sfondo.cornice"), 0);
    EXPECT_EQ(g.intero("sfondo.ombra"), 0);
    EXPECT_EQ(g.intero("muro.colore"), 0xC0C0C0);
    EXPECT_EQ(g.intero("base.colore"), 0xC0C0C0);
    EXPECT_EQ(g.intero("vista.rotazione"), 0);
    EXPECT_EQ(g.intero("vista.inclinazione"), 30);
}

// Each value is checked on its own: a refused one leaves the chart as it was.
TEST(ModelloGrafico, SettersRefuseValuesOutOfRange)
{
    struct Caso {
        const char* nome;
        QVariant valore;
        bool accettato;
    };
    const Caso casi[] = {
        {"titolo.posizione", 7, true},         {"titolo.posizione", 9, false},
        {"legenda.posizione", -1, false},      {"muro.spessore", 0.0, true},
        {"muro.spessore", -2.5, false},        {"sfondo.spessoreCornice", -1.0, false},
        {"vista.rotazione", 359, true},        {"vista.rotazione", 360, false},
        {"vista.inclinazione", 91, false},     {"sfondo.gradiente", 3, true},
        {"sfondo.gradiente", 4, false},        {"titolo.daColore", 0x1000000, false},
        {"titolo.corpo", 10.5, false},         {"titolo.testo", 5, false},
        {"titolo.visibile", 1, false},         {"legenda.testo", QString("x"), false},
        {"sconosciuto", 1, false},             {"note.testo", QString("Fonte: bilancio"), true},
    };
    for (const Caso& c : casi) {
        ModelloGrafico g;
        const ModelloGrafico prima = g;
        EXPECT_EQ(g.impostaStile(c.nome, c.valore), c.accettato) << c.nome << " " << c.valore.toString().toStdString();
        if (c.accettato)
            EXPECT_EQ(g.valoreStile(c.nome).toString(), c.valore.toString()) << c.nome;
        else
            EXPECT_TRUE(g == prima) << c.nome;
    }

    ModelloGrafico g;
    EXPECT_TRUE(g.impostaTipo(7)) << "a kind outside the ten is kept";
    EXPECT_EQ(g.tipo(), 7);
    EXPECT_FALSE(g.impostaTipo(-1));
    g.imposta({"A", "B"}, {"1"});
    EXPECT_FALSE(g.impostaSerieCorrente(3));
    EXPECT_TRUE(g.impostaSerieCorrente(2));
    EXPECT_FALSE(g.impostaTipoSerie(3, 6)) << "no third series";
    EXPECT_FALSE(g.impostaTipoSerie(1, 100));
    EXPECT_FALSE(g.impostaTipoSerie(0, 1));
    EXPECT_FALSE(g.impostaValore(2, 0, 1.0));
}

TEST(ModelloGrafico, SeriesTypesFollowTheKindUntilSet)
{
    ModelloGrafico g;
    g.imposta({"A", "B"}, {"1"});
    g.impostaTipo(9);
    EXPECT_EQ(g.tipoSerie(1), 1);
    EXPECT_EQ(g.tipoSerie(2), 6);
    g.impostaTipo(8);
    EXPECT_EQ(g.tipoSerie(1), 0);
    EXPECT_EQ(g.tipoSerie(2), 5);
    ASSERT_TRUE(g.impostaTipoSerie(2, 7));
    EXPECT_EQ(g.tipoSerie(2), 7);
}

TEST(ModelloGrafico, TheTurningViewsTilt)
{
    const std::pair<int, int> casi[] = {{0, 0},   {45, 45}, {90, 90},  {135, 45}, {180, 0},
                                        {225, 45}, {270, 90}, {315, 45}, {359, 1}};
    for (auto [giro, inclinazione] : casi)
        EXPECT_EQ(inclinazioneRotazione(giro), inclinazione) << giro;
}

// A chart with every value away from a new chart's, and its data with a gap.
ModelloGrafico graficoPieno()
{
    ModelloGrafico g;
    g.imposta({"2023", "2024"}, {"Gen", "Feb", "Mar"});
    g.impostaValore(0, 0, 1.5);
    g.impostaValore(0, 1, -2);
    g.impostaValore(1, 0, 1e9);
    g.impostaValore(1, 2, 0.1);
    g.impostaTipo(8);
    g.impostaTipoSerie(2, 7);
    g.impostaSerieCorrente(2);
    EXPECT_TRUE(g.impostaStile("titolo.testo", QStringLiteral("Vendite «2024»")));
    EXPECT_TRUE(g.impostaStile("titolo.visibile", false));
    EXPECT_TRUE(g.impostaStile("titolo.posizione", 6));
    EXPECT_TRUE(g.impostaStile("titolo.spessoreCornice", 2.5));
    EXPECT_TRUE(g.impostaStile("legenda.carattere", QStringLiteral("Courier New")));
    EXPECT_TRUE(g.impostaStile("legenda.corpo", 12));
    EXPECT_TRUE(g.impostaStile("note.coloreCarattere", 255));
    EXPECT_TRUE(g.impostaStile("sfondo.riempimento", 2));
    EXPECT_TRUE(g.impostaStile("sfondo.gradiente", 3));
    EXPECT_TRUE(g.impostaStile("sfondo.fileImmagine", QStringLiteral("/tmp/sfondo.bmp")));
    EXPECT_TRUE(g.impostaStile("sfondo.incorporata", true));
    EXPECT_TRUE(g.impostaStile("muro.spessore", 3.0));
    EXPECT_TRUE(g.impostaStile("muro.disegno", 7));
    EXPECT_TRUE(g.impostaStile("base.altezza", 0.0));
    EXPECT_TRUE(g.impostaStile("vista.rotazione", 123));
    EXPECT_TRUE(g.impostaStile("vista.rotazioneAbilitata", true));
    return g;
}

TEST(ModelloGrafico, AChartFileGivesBackEveryValueAndTheData)
{
    QTemporaryDir dir;
    const ModelloGrafico g = graficoPieno();
    const QString file = dir.filePath("vendite.vtc");
    ASSERT_TRUE(g.scriviFile(file));
    ModelloGrafico letto;
    QString errore;
    ASSERT_TRUE(letto.leggiFile(file, &errore)) << errore.toStdString();
    EXPECT_TRUE(letto == g);
    for (const QString& n : ModelloGrafico::nomiStile())
        EXPECT_EQ(letto.valoreStile(n), g.valoreStile(n)) << n.toStdString();
    EXPECT_EQ(letto.valore(0, 2), std::nullopt);
    EXPECT_EQ(letto.valore(1, 0), 1e9);
    EXPECT_EQ(letto.tipoSerie(2), 7);
    EXPECT_EQ(letto.serieCorrente(), 2);
}

TEST(ModelloGrafico, ADamagedOrForeignFileLeavesTheChartAsItWas)
{
    QByteArray buono = graficoPieno().json();
    auto cambia = [&](const char* da, const char* a) {
        QByteArray b = buono;
        const qsizetype i = b.indexOf(da);
        EXPECT_GE(i, 0) << da;
        return b.replace(i, qsizetype(strlen(da)), a);
    };
    const std::pair<const char*, QByteArray> casi[] = {
        {"not JSON", "GIF89a\x01\x02"},
        {"cut short", buono.left(buono.size() / 2)},
        {"another format", cambia("\"lumera-grafico\"", "\"altro\"")},
        {"a later version", cambia("\"versione\": 1", "\"versione\": 2")},
        {"a location out of range", cambia("\"titolo.posizione\": 6", "\"titolo.posizione\": 9")},
        {"a value that is a text", cambia("1.5", "\"1,5\"")},
        {"an unknown value", cambia("\"muro.disegno\"", "\"muro.altro\"")},
        {"an array instead of an object", "[1, 2]"},
    };
    ModelloGrafico g;
    g.imposta({"X"}, {"1"});
    g.impostaValore(0, 0, 42);
    const ModelloGrafico prima = g;
    for (const auto& [nome, dati] : casi) {
        QString errore;
        EXPECT_FALSE(g.leggiJson(dati, &errore)) << nome;
        EXPECT_FALSE(errore.isEmpty()) << nome;
        EXPECT_TRUE(g == prima) << nome;
    }
    EXPECT_FALSE(g.leggiFile(QString()));
    EXPECT_TRUE(g == prima);
}

}  // namespace
}  // namespace lumera

namespace lumera {
namespace {

QString scrivi(const QString& file, const QByteArray& dati)
{
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write(dati);
    return file;
}

// The backdrop picture is read once, when it is named: only a regular file
// of a sane size, never waited on; one that cannot be used leaves the bytes
// empty and the chart says so, naming the file.
TEST(ModelloGrafico, TheBackdropIsReadOnceOnlyFromASaneRegularFile)
{
    QTemporaryDir dir;
    const QByteArray bmp = QByteArray("BM") + QByteArray(60, '\0');
    const QString fifo = dir.filePath("fifo.bmp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString grande = dir.filePath("grande.bmp");
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(100) << 20));  // sparse: written in no time
    }
    const struct {
        const char* nome;
        QString file;
        bool letta;
    } casi[] = {
        {"a bitmap", scrivi(dir.filePath("ok.bmp"), bmp), true},
        {"a FIFO", fifo, false},
        {"a folder", dir.path(), false},
        {"100 MB", grande, false},
        {"missing", dir.filePath("manca.bmp"), false},
        {"empty", scrivi(dir.filePath("vuota.bmp"), {}), false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        ModelloGrafico g;
        QElapsedTimer t;
        t.start();
        ASSERT_TRUE(g.impostaStile("sfondo.tipoImmagine", 1));
        ASSERT_TRUE(g.impostaStile("sfondo.fileImmagine", c.file));
        EXPECT_LT(t.elapsed(), 1000);
        EXPECT_EQ(g.immagineSfondo().isEmpty(), !c.letta);
        EXPECT_EQ(g.avvisoSfondo(), c.letta ? QString() : "Immagine di sfondo non trovata: " + c.file);
        // Read from a chart file, the same.
        const QString vtc = scrivi(dir.filePath("g.vtc"), g.json());
        ModelloGrafico letto;
        ASSERT_TRUE(letto.leggiFile(vtc));
        EXPECT_EQ(letto.immagineSfondo(), g.immagineSfondo());
        EXPECT_EQ(letto.avvisoSfondo(), g.avvisoSfondo());
        // Without a picture type the name says nothing.
        ASSERT_TRUE(g.impostaStile("sfondo.tipoImmagine", 0));
        EXPECT_EQ(g.avvisoSfondo(), QString());
    }
    // A chart file that is a FIFO is refused at once.
    ModelloGrafico g;
    QElapsedTimer t;
    t.start();
    QString errore;
    EXPECT_FALSE(g.leggiFile(fifo, &errore));
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_EQ(errore, "file non leggibile");
}

// An SVG backdrop draws only what it holds: one naming a file outside it
// (which the SVG reader would open and wait on, a FIFO for ever) is refused.
TEST(ModelloGrafico, AnSvgBackdropNamingOutsideFilesIsRefused)
{
    QTemporaryDir dir;
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(20, 'x');
    auto svg = [](const QByteArray& dentro) {
        return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='10' "
               "height='10'>" +
               dentro + "</svg>";
    };
    const struct {
        const char* nome;
        QByteArray dati;
        bool usata;
    } casi[] = {
        {"shapes only", svg("<rect width='5' height='5' fill='red'/>"), true},
        {"an inside reference", svg("<defs><rect id='r' width='5' height='5'/></defs><use xlink:href='#r'/>"), true},
        {"a picture in its data", svg("<image width='5' height='5' xlink:href='data:image/png;base64," + png.toBase64() + "'/>"), true},
        {"a file outside", svg("<image width='5' height='5' xlink:href='/tmp/fifo'/>"), false},
        {"a file by URL", svg("<image width='5' height='5' href = \"file:///etc/passwd\"/>"), false},
        {"an SVG in its data", svg("<image xlink:href='data:image/svg+xml;base64," + svg("").toBase64() + "'/>"), false},
        {"plain data", svg("<image xlink:href='data:,hello'/>"), false},
        {"an entity", "<!DOCTYPE svg [<!ENTITY e \"x\">]>" + svg("&e;"), false},
        {"compressed", QByteArray("\x1f\x8b\x08\x00", 4) + QByteArray(30, 'z'), false},
        {"an unquoted name", svg("<image xlink:href=/tmp/fifo/>"), false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        ModelloGrafico g;
        g.impostaStile("sfondo.tipoImmagine", 2);
        g.impostaStile("sfondo.fileImmagine", scrivi(dir.filePath("s.svg"), c.dati));
        EXPECT_EQ(g.immagineSfondo().isEmpty(), !c.usata);
    }
}

}  // namespace
}  // namespace lumera
