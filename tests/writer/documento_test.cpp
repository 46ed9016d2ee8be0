#include "writer/documento.h"

#include "support/documento_prova.h"
#include "support/png_prova.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace lumera;

namespace {

QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void scrivi(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dati);
}

QByteArray le32(std::int32_t v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    return QByteArray(b, 4);
}

// unrtf's HTML with entities spelled out as characters.
QString unrtfHtml(const QString& file, const QString& cartella)
{
    const QString unrtf = QStandardPaths::findExecutable("unrtf");
    if (unrtf.isEmpty())
        return {};
    QProcess p;
    p.setWorkingDirectory(cartella);
    p.start(unrtf, {"--html", file});
    if (!p.waitForFinished(20000))
        return {};
    QString html = QString::fromUtf8(p.readAllStandardOutput());
    const std::pair<const char*, const char*> entita[] = {
        {"&agrave;", "à"}, {"&eacute;", "é"}, {"&euro;", "€"}, {"&#8364;", "€"}, {"&#224;", "à"}, {"&#233;", "é"}};
    for (const auto& [e, c] : entita)
        html.replace(QString::fromLatin1(e), QString::fromUtf8(c));
    return html;
}

class DocumentoFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString percorso(const QString& nome) const { return dir.filePath(nome); }
};

}  // namespace

TEST_F(DocumentoFile, BriefLmwBytesAndReopen)
{
    const rtf::Document doc = test::documentoDiProva();
    const QString brief = percorso("brief.lmw");
    ASSERT_EQ(formatoSalvataggio(brief), FormatoFile::Proprio);
    ASSERT_EQ(scriviDocumento(brief, FormatoFile::Proprio, doc), QString());
    const QByteArray b = leggi(brief);
    const QByteArray intestazione = QByteArray::fromHex("17000000" "a0050000" "a0050000" "a0050000" "a0050000"
                                                        "c5410000" "822e0000" "0000");
    EXPECT_EQ(b.left(30).toHex(), intestazione.toHex());
    EXPECT_EQ(b.mid(30, 6), "{\\rtf1");

    const DocumentoCaricato letto = leggiDocumento(brief, formatoDaFile(brief));
    ASSERT_TRUE(letto.ok) << letto.messaggio.toStdString();
    EXPECT_EQ(letto.documento, doc);
    ASSERT_TRUE(letto.record.has_value());
    EXPECT_EQ(*letto.record, (FormatoPagina{1440, 1440, 1440, 1440, 16837, 11906, kCartaA4}));
}

TEST_F(DocumentoFile, OlderMarkAndWrongMarks)
{
    rtf::Document corpo;
    corpo.paragraphs.push_back({rtf::Alignment::Left, {{"vecchio", {}}}});
    corpo.page = {5000, 6000, 1, 2, 3, 4};  // the body's page does not count
    const QString vecchio = percorso("vecchio.lmw");
    scrivi(vecchio, le32(20) + rtf::write(corpo));
    const DocumentoCaricato v = leggiDocumento(vecchio, FormatoFile::Proprio);
    ASSERT_TRUE(v.ok) << v.messaggio.toStdString();
    EXPECT_EQ(v.documento.plainText(), "vecchio");
    EXPECT_EQ(v.documento.page, (rtf::Page{11906, 16837, 1440, 1440, 1440, 1440}));
    EXPECT_FALSE(v.record.has_value()) << "the page record is not touched";

    for (std::int32_t marca : {0, 21, 22, 24, -23, 0x17000000}) {
        SCOPED_TRACE(marca);
        const QString p = percorso("altro.lmw");
        scrivi(p, le32(marca) + QByteArray(26, '\0') + rtf::write(corpo));
        const DocumentoCaricato r = leggiDocumento(p, FormatoFile::Proprio);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.messaggio, "Wrong file type: " + p);
        EXPECT_FALSE(r.record.has_value());
    }
    const DocumentoCaricato manca = leggiDocumento(percorso("manca.lmw"), FormatoFile::Proprio);
    EXPECT_EQ(manca.messaggio, "Impossibile aprire il file: " + percorso("manca.lmw"));
    const DocumentoCaricato mancaRtf = leggiDocumento(percorso("manca.rtf"), FormatoFile::Rtf);
    EXPECT_EQ(mancaRtf.messaggio, "Impossibile caricare il file: " + percorso("manca.rtf"));
}

TEST(FormatoFile, ByName)
{
    const struct {
        const char* nome;
        FormatoFile apre;
        FormatoFile salva;
    } casi[] = {
        {"a.lmw", FormatoFile::Proprio, FormatoFile::Proprio},
        {"A.LMW", FormatoFile::Proprio, FormatoFile::Proprio},
        {"a.rtf", FormatoFile::Rtf, FormatoFile::Rtf},
        {"C:/x/A.Rtf", FormatoFile::Rtf, FormatoFile::Rtf},
        {"a.htm", FormatoFile::Html, FormatoFile::Html},
        {"a.html", FormatoFile::Html, FormatoFile::Html},
        {"lettera.HTML", FormatoFile::Html, FormatoFile::Html},
        {"a.txt", FormatoFile::Testo, FormatoFile::Testo},
        {"nota.TXT", FormatoFile::Testo, FormatoFile::Testo},
        {"a.doc", FormatoFile::Testo, FormatoFile::Proprio},
        {"testo.doc", FormatoFile::Testo, FormatoFile::Proprio},
        {"nota", FormatoFile::Testo, FormatoFile::Proprio},
        {"cartella.rtf/nota", FormatoFile::Testo, FormatoFile::Proprio},
        {"xrtf", FormatoFile::Rtf, FormatoFile::Rtf},  // the Part compares the last characters only
    };
    for (const auto& c : casi) {
        EXPECT_EQ(formatoApertura(c.nome), c.apre) << c.nome;
        EXPECT_EQ(formatoSalvataggio(c.nome), c.salva) << c.nome;
    }
    EXPECT_EQ(conEstensione("lettera"), "lettera.lmw");
    EXPECT_EQ(conEstensione("/tmp/d.x/lettera"), "/tmp/d.x/lettera.lmw");
    EXPECT_EQ(conEstensione("lettera.rtf"), "lettera.rtf");
    EXPECT_EQ(conEstensione(""), "");
}

TEST(FormatoFile, EnclosingQuotes)
{
    const std::pair<const char*, const char*> casi[] = {
        {"\"/tmp/a b.lmw\"", "/tmp/a b.lmw"}, {"\"/tmp/a.lmw", "\"/tmp/a.lmw"}, {"/tmp/a.lmw\"", "/tmp/a.lmw\""},
        {"\"\"", ""}, {"\"", "\""}, {"/tmp/a.lmw", "/tmp/a.lmw"}, {"\"\"x\"\"", "\"x\""},
    };
    for (const auto& [in, out] : casi)
        EXPECT_EQ(senzaVirgolette(in), out) << in;
}

TEST_F(DocumentoFile, OwnFileWithAnotherNameOpensAsOwn)
{
    const QString doc = percorso("testo.doc");
    ASSERT_EQ(scriviDocumento(doc, formatoSalvataggio(doc), test::documentoDiProva()), QString());
    EXPECT_EQ(formatoDaFile(doc), FormatoFile::Proprio);
    const DocumentoCaricato r = leggiDocumento(doc, formatoDaFile(doc));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.documento, test::documentoDiProva());
    // Mark 20 too; a text that merely starts with those bytes stays text.
    scrivi(doc, le32(20) + "{\\rtf1 x}");
    EXPECT_EQ(formatoDaFile(doc), FormatoFile::Proprio);
    scrivi(doc, le32(23) + QByteArray(26, '\0') + "testo");
    EXPECT_EQ(formatoDaFile(doc), FormatoFile::Testo);
    scrivi(doc, "ab");
    EXPECT_EQ(formatoDaFile(doc), FormatoFile::Testo);
    EXPECT_EQ(formatoDaFile(percorso("manca.txt")), FormatoFile::Testo);
}

TEST_F(DocumentoFile, PagePresetWrittenAndRead)
{
    const struct {
        const char* caso;
        rtf::Page pagina;
        std::int16_t carta;
    } casi[] = {
        {"Legale", {12240, 20160, 1440, 1440, 1440, 1440}, 4},
        {"Lettera", {12240, 15840, 1000, 1000, 1000, 1000}, 3},
        {"20 x 25 cm", {cmintwips("20"), cmintwips("25"), 567, 567, 567, 567}, 5},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        rtf::Document d = test::documentoDiProva();
        d.page = c.pagina;
        const QString p = percorso("pagina.lmw");
        ASSERT_EQ(scriviDocumento(p, FormatoFile::Proprio, d), QString());
        EXPECT_EQ(qFromLittleEndian<qint16>(leggi(p).constData() + 28), c.carta);
        const DocumentoCaricato r = leggiDocumento(p, FormatoFile::Proprio);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.record->carta, c.carta);
        EXPECT_EQ(r.documento.page, c.pagina);
    }
    // A stored preset outside 0-5 reads as "Personalizzato".
    for (std::int16_t fuori : {-1, 6, 32767}) {
        QByteArray b = fileLmw(test::documentoDiProva());
        qToLittleEndian<qint16>(fuori, b.data() + 28);
        EXPECT_EQ(leggiLmw(b, "x").record->carta, kCartaPersonalizzata) << fuori;
    }
}

TEST_F(DocumentoFile, RtfPageValuesOfZeroKeepThePageInForce)
{
    const rtf::Page inVigore{12240, 20160, 1000, 1100, 1200, 1300};
    const struct {
        const char* caso;
        QByteArray rtf;
        rtf::Page attesa;
    } casi[] = {
        {"absent", "{\\rtf1 x}", inVigore},
        {"zero", "{\\rtf1\\paperw0\\paperh0\\margl0\\margt0\\margr0\\margb0 x}", inVigore},
        {"some set", "{\\rtf1\\paperw11906\\margb500 x}", {11906, 20160, 1000, 1100, 1200, 500}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const QString p = percorso("pagina.rtf");
        scrivi(p, c.rtf);
        const DocumentoCaricato r = leggiDocumento(p, FormatoFile::Rtf);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(unisci(inVigore, r.documento.page), c.attesa);
    }
}

TEST_F(DocumentoFile, RtfAndPlainTextFiles)
{
    const rtf::Document doc = test::documentoDiProva();
    const QString r = percorso("a.rtf");
    ASSERT_EQ(scriviDocumento(r, FormatoFile::Rtf, doc), QString());
    EXPECT_TRUE(leggi(r).startsWith("{\\rtf1"));
    const DocumentoCaricato lr = leggiDocumento(r, FormatoFile::Rtf);
    ASSERT_TRUE(lr.ok);
    EXPECT_EQ(lr.documento, doc);
    EXPECT_FALSE(lr.record.has_value());

    const QString t = percorso("nota.TXT");
    ASSERT_EQ(scriviDocumento(t, FormatoFile::Testo, doc), QString());
    const QByteArray testo = leggi(t);
    EXPECT_TRUE(testo.startsWith(QStringLiteral("Gentile Rossi Mario, grassetto").toUtf8()));
    EXPECT_TRUE(testo.contains(QStringLiteral("Società perché € Привет").toUtf8())) << "UTF-8";
    EXPECT_TRUE(testo.contains("c11\tc12\nc21\t\nc31\tc32"));
    EXPECT_FALSE(testo.contains("\xef\xbf\xbc")) << "no picture characters";
    const DocumentoCaricato lt = leggiDocumento(t, FormatoFile::Testo);
    ASSERT_TRUE(lt.ok);
    EXPECT_EQ(lt.documento.plainText(), QString::fromUtf8(testo));
    EXPECT_EQ(lt.documento.page, rtf::Page());

    EXPECT_EQ(testoDaFile("Citt\xe0 \x80 \x93x\x94"), QStringLiteral("Città € “x”")) << "not UTF-8: code page 1252";
    EXPECT_EQ(testoDaFile("\xef\xbb\xbf" "Citt\xc3\xa0"), QStringLiteral("Città"));
}

TEST_F(DocumentoFile, SaveReplacesTheWholeFileAndAFailedSaveKeepsTheOld)
{
    const QString p = percorso("lungo.lmw");
    rtf::Document lungo = test::documentoDiProva();
    for (int i = 0; i < 200; ++i)
        lungo.paragraphs.push_back({rtf::Alignment::Left, {{"riga lunga di prova", {}}}});
    ASSERT_EQ(scriviDocumento(p, FormatoFile::Proprio, lungo), QString());
    rtf::Document corto;
    corto.paragraphs.push_back({rtf::Alignment::Left, {{"corto", {}}}});
    corto.page = {11906, 16837, 1440, 1440, 1440, 1440};
    ASSERT_EQ(scriviDocumento(p, FormatoFile::Proprio, corto), QString());
    EXPECT_EQ(leggi(p), fileLmw(corto)) << "no tail of the old file";

    // A save that fails half-way (the file size limit) leaves the old file whole.
    for (FormatoFile f : {FormatoFile::Proprio, FormatoFile::Rtf, FormatoFile::Testo}) {
        SCOPED_TRACE(int(f));
        const QByteArray prima = leggi(p);
        rlimit vecchio{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vecchio), 0);
        const auto segnale = std::signal(SIGXFSZ, SIG_IGN);
        rlimit piccolo = vecchio;
        piccolo.rlim_cur = 2000;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &piccolo), 0);
        const QString errore = scriviDocumento(p, f, lungo);
        setrlimit(RLIMIT_FSIZE, &vecchio);
        std::signal(SIGXFSZ, segnale);
        EXPECT_EQ(errore, "Impossibile salvare il file: " + p);
        EXPECT_EQ(leggi(p), prima);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"lungo.lmw"}) << "no temporary left";
    }
    // A target that cannot be opened.
    QDir(dir.path()).mkdir("cartella.lmw");
    EXPECT_EQ(scriviDocumento(percorso("cartella.lmw"), FormatoFile::Proprio, corto),
              "Impossibile aprire il file: " + percorso("cartella.lmw"));
    EXPECT_EQ(scriviDocumento(percorso("cartella.lmw"), FormatoFile::Rtf, corto),
              "Impossibile salvare il file: " + percorso("cartella.lmw"));
}

TEST_F(DocumentoFile, BadFilesGiveAMessage)
{
    const QByteArray buono = fileLmw(test::documentoDiProva());
    QByteArray profondo = le32(23) + QByteArray(26, '\0') + "{\\rtf1 ";
    profondo += QByteArray(10000, '{');
    const QByteArray enorme = le32(23) + buono.mid(4, 26) + "{\\rtf1 {\\pict\\pngblip "
        + test::pngDiProva(2, 2, 100000, 100000).toHex() + "}}";
    const struct {
        const char* caso;
        QByteArray dati;
        const char* messaggio;
    } casi[] = {
        {"truncated body", buono.left(buono.size() / 2), "Impossibile caricare il file: "},
        {"truncated header", buono.left(20), "Impossibile caricare il file: "},
        {"shorter than the mark", buono.left(2), "Wrong file type: "},
        {"nested 10,000 deep", profondo, "Impossibile caricare il file: "},
        {"a picture claiming 100,000 x 100,000 pixels", enorme, "Impossibile caricare il file: "},
        {"no RTF after the header", le32(23) + QByteArray(26, '\0') + "ciao", "Impossibile caricare il file: "},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const QString p = percorso("rotto.lmw");
        scrivi(p, c.dati);
        const DocumentoCaricato r = leggiDocumento(p, FormatoFile::Proprio);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.messaggio, QString::fromUtf8(c.messaggio) + p);
        EXPECT_FALSE(r.record.has_value()) << "nothing to put into the page record";
        const QString rtfp = percorso("rotto.rtf");
        scrivi(rtfp, c.dati.mid(30));
        if (c.dati.size() > 30) {
            EXPECT_EQ(leggiDocumento(rtfp, FormatoFile::Rtf).messaggio, "Impossibile caricare il file: " + rtfp);
        }
    }
}

TEST_F(DocumentoFile, UnrtfReadsOurRtfAndTheLmwTail)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("unrtf").isEmpty()) << "unrtf is installed by scripts/install-deps.sh";
    const rtf::Document doc = test::documentoDiProva();
    const QString r = percorso("lettera.rtf");
    ASSERT_EQ(scriviDocumento(r, FormatoFile::Rtf, doc), QString());
    const QString lmw = percorso("lettera.lmw");
    ASSERT_EQ(scriviDocumento(lmw, FormatoFile::Proprio, doc), QString());
    const QString coda = percorso("coda.rtf");
    scrivi(coda, leggi(lmw).mid(30));

    for (const QString& file : {r, coda}) {
        SCOPED_TRACE(file.toStdString());
        QTemporaryDir uscita;
        const QString html = unrtfHtml(file, uscita.path());
        QString testo = html;
        testo.remove(QRegularExpression("<[^>]*>"));
        for (const char* parola : {"Gentile", "Rossi Mario", "grassetto", "corsivo", "evidenziato", "Società perché €",
                                   "Via Roma 1", "Milano", "Fine"})
            EXPECT_TRUE(testo.contains(QString::fromUtf8(parola))) << parola << "\n" << html.toStdString();
        EXPECT_TRUE(html.contains("<table")) << html.toStdString();
        const QRegularExpression celle("c11.*c12.*c21.*c31.*c32", QRegularExpression::DotMatchesEverythingOption);
        EXPECT_TRUE(html.contains(celle));
        const auto img = QRegularExpression("<img src=\"([^\"]+)\"").match(html);
        ASSERT_TRUE(img.hasMatch()) << html.toStdString();
        const QByteArray png = leggi(QDir(uscita.path()).filePath(img.captured(1)));
        int w = 0, h = 0;
        ASSERT_TRUE(rtf::pictureSize(png, rtf::Picture::Kind::Png, w, h)) << img.captured(1).toStdString();
        EXPECT_EQ(w, test::kLarghezzaImmagine);
        EXPECT_EQ(h, test::kAltezzaImmagine);
    }
}
