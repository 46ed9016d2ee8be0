// Verification, index rebuild and repair of the archives of a company year
// without a window: the walk's lines, damage made on the files and found,
// the repair keeping every record that can still be read.

#include "utilities/manutenzione.h"

#include "company/install.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/engine/maintenance.h"
#include "core/engine/schema.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "core/format.h"
#include "support/context_guard.h"
#include "support/engine_support.h"
#include "support/fake_ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <tuple>
#include <sqlite3.h>
#include <thread>

using namespace lumera;

namespace {

// Every field of a record as text, for comparing records field by field.
QString campi(const Record& r)
{
    QString out;
    const RecordType& t = r.recordType();
    for (const FieldDesc& f : t.fields) {
        for (int i = 0; i < f.count; ++i) {
            switch (f.kind) {
            case FieldKind::String: out += f.at<QString>(r)[i]; break;
            case FieldKind::Double: out += QString::number(f.at<double>(r)[i]); break;
            case FieldKind::Integer: out += QString::number(f.at<std::int16_t>(r)[i]); break;
            case FieldKind::Long: out += QString::number(f.at<std::int32_t>(r)[i]); break;
            }
            out += u'|';
        }
    }
    return out;
}

// A record of the archive's type whose every field tells record n.
std::unique_ptr<Record> recordNumero(const ArchiveInfo& a, int n)
{
    auto r = a.newRecord();
    for (const FieldDesc& f : r->recordType().fields) {
        for (int i = 0; i < f.count; ++i) {
            switch (f.kind) {
            case FieldKind::String:
                // A date field holds a date, as the program writes it.
                f.at<QString>(*r)[i] = f.name.startsWith("data") && f.name != "datanumero"
                                           ? QStringLiteral("2002%1%2").arg(n % 12 + 1, 2, 10, QLatin1Char('0')).arg(n % 28 + 1, 2, 10, QLatin1Char('0'))
                                           : QStringLiteral("%1%2-%3").arg(f.name.left(3)).arg(n).arg(i);
                break;
            case FieldKind::Double: f.at<double>(*r)[i] = n + i / 4.0; break;
            case FieldKind::Integer: f.at<std::int16_t>(*r)[i] = std::int16_t(n % 1000 + i); break;
            case FieldKind::Long: f.at<std::int32_t>(*r)[i] = n * 3 + i; break;
            }
        }
    }
    return r;
}

QString chiave(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

// Every record of an archive: key -> fields.
std::map<QString, QString> contenuto(const QString& archivio, const ArchiveInfo& a)
{
    std::map<QString, QString> m;
    VmxHandle h = 0;
    if (VmxOpen(archivio, 0, 3, h, QString()) != 0)
        return m;
    auto r = a.newRecord();
    QString i, k;
    VmxBOF(h, 0);
    while (VmxGet(h, 0, VmxNext, {}, i, k, *r) == 0)
        m[k] = campi(*r);
    VmxClose(h);
    return m;
}

int eseguiSql(const QString& file, const QString& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    return rc;
}

QString primaColonnaIndice(const QString& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('records') WHERE name LIKE '\\_i%' ESCAPE '\\'", -1, &st,
                       nullptr);
    QString nome;
    if (st && sqlite3_step(st) == SQLITE_ROW)
        nome = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return nome;
}

// The middle leaf page of the records' table: its number, its records and
// the page size; false when the table has fewer than three leaves.
bool paginaFogliaDiMezzo(const QString& file, int& numero, int& celle, int& dimensione)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT pageno, ncell FROM dbstat WHERE name='records' AND pagetype='leaf' ORDER BY pageno",
                       -1, &st, nullptr);
    std::vector<std::pair<int, int>> foglie;
    while (st && sqlite3_step(st) == SQLITE_ROW)
        foglie.emplace_back(sqlite3_column_int(st, 0), sqlite3_column_int(st, 1));
    sqlite3_finalize(st);
    dimensione = 0;
    sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr);
    if (st && sqlite3_step(st) == SQLITE_ROW)
        dimensione = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    if (foglie.size() < 3 || dimensione == 0)
        return false;
    std::tie(numero, celle) = foglie[foglie.size() / 2];
    return true;
}

// The middle leaf page of the records' table changed by `cambia`; the
// number of records it held, -1 when it cannot be done.
int alteraPaginaFoglia(const QString& file, const std::function<void(QByteArray&)>& cambia)
{
    int numero = 0, celle = 0, dimensione = 0;
    if (!paginaFogliaDiMezzo(file, numero, celle, dimensione))
        return -1;
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite) || !f.seek(qint64(numero - 1) * dimensione))
        return -1;
    QByteArray pagina = f.read(dimensione);
    cambia(pagina);
    f.seek(qint64(numero - 1) * dimensione);
    f.write(pagina);
    return celle;
}

// A leaf page of the records' table (the middle one) overwritten with
// zeros; the number of records it held.
int azzeraPaginaFoglia(const QString& file)
{
    return alteraPaginaFoglia(file, [](QByteArray& p) { p.fill('\0'); });
}

QByteArray bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Another workstation posting to "mc": opens it, tells "aperto", on "via"
// writes 100 records one unit each, tells "fatto", closes on "chiudi".
int registraMc(const enginetest::Args& a)
{
    const QString mc = QString::fromStdString(a.at(0));
    const ArchiveInfo& info = *archiveByCode("mc");
    VmxHandle h = 0;
    if (VmxOpen(mc, 0, 3, h, QString()) != 0)
        return 1;
    enginetest::tellParent("aperto");
    if (enginetest::fromParent() != "via")
        return 2;
    for (int i = 1; i <= 100; ++i) {
        Unit u;
        if (VmxPut(h, chiave(i), *recordNumero(info, i), VmxWrite) != 0 || u.commit() != 0)
            return 3;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    enginetest::tellParent("fatto");
    enginetest::fromParent();
    VmxClose(h);
    return 0;
}
const enginetest::ChildRole registra("registramc", registraMc);

class Manutenzione : public ::testing::Test {
protected:
    void SetUp() override { nuovaCartella(); }
    // A data folder of its own, company AB and year 2002 in use.
    void nuovaCartella()
    {
        ASSERT_TRUE(dir.isValid());
        vmxCloseAll();
        cartella = dir.path() + QStringLiteral("/dati%1/").arg(++cartelle);
        QDir().mkpath(cartella);
        ASSERT_EQ(installaCartella(cartella, "2002"), 0);
        Sessione& s = contesto().sessione;
        s.cartelladati = cartella;
        s.annolavoro = "2002";
        s.codiceazienda = "AB";
        vmxCloseAll();
    }
    void TearDown() override { vmxCloseAll(); }

    QString archivio(const QString& codice) const
    {
        return archiveName(*archiveByCode(codice), cartella, "2002", "AB");
    }
    // n records in archive `codice`, one unit.
    void riempi(const QString& codice, int n)
    {
        const ArchiveInfo& a = *archiveByCode(codice);
        VmxHandle h = 0;
        ASSERT_EQ(VmxOpen(archivio(codice), 0, 3, h, QString()), 0);
        Unit u;
        for (int i = 1; i <= n; ++i)
            ASSERT_EQ(VmxPut(h, chiave(i), *recordNumero(a, i), VmxWrite), 0);
        ASSERT_EQ(u.commit(), 0);
        VmxClose(h);
        vmxCloseAll();
    }

    test::ContestoProtetto protetto;
    test::FakeUi ui;
    QTemporaryDir dir;
    QString cartella;
    int cartelle = 0;
};

TEST_F(Manutenzione, AFreshYearIsSoundArchiveByArchiveInTheOrderOfTheList)
{
    QStringList sentite;
    const EsitoGiro e = verificaArchivi([&](const QString& r) { sentite << r; });
    ASSERT_EQ(e.righe.size(), 33);
    EXPECT_EQ(sentite, e.righe);  // each line told as its archive is done
    EXPECT_EQ(e.errori, 0);
    EXPECT_FALSE(e.registroDanneggiato);
    for (const QString& r : e.righe)
        EXPECT_TRUE(r.startsWith("OK archivio " + cartella)) << r.toStdString();
    EXPECT_EQ(e.righe[0], "OK archivio " + cartella + "2002ABct");
    EXPECT_EQ(e.righe[7], "OK archivio " + cartella + "ABax");
    EXPECT_EQ(e.righe[24], "OK archivio " + cartella + "param");
    EXPECT_EQ(e.righe[30], "OK archivio " + cartella + "dataz");
    EXPECT_EQ(e.righe[31], "OK archivio " + cartella + "2002ABpr");
    EXPECT_EQ(e.righe[32], "OK archivio " + cartella + "2002ABff");
    const EsitoGiro r = ricostruisciIndici({});
    EXPECT_EQ(r.errori, 0);
    EXPECT_EQ(r.righe, e.righe);
}

TEST_F(Manutenzione, AMissingArchiveIsAnErrorAndEveryOtherIsStillVerified)
{
    ASSERT_TRUE(QFile::remove(archivio("mm") + ".isd"));
    const EsitoGiro e = verificaArchivi({});
    ASSERT_EQ(e.righe.size(), 33);
    EXPECT_EQ(e.errori, 1);
    EXPECT_EQ(e.righe[13], "ERRORE  21  su archivio " + archivio("mm"));
    EXPECT_EQ(e.righe[14], "OK archivio " + archivio("ag"));
    EXPECT_EQ(ricostruisciIndici({}).errori, 1);
}

TEST(ManutenzioneRighe, TheLineOfAStatusHasItsSignAndTwoBlanksBeforeSu)
{
    EXPECT_EQ(rigaEsito(0, "/d/2003ABct"), "OK archivio /d/2003ABct");
    EXPECT_EQ(rigaEsito(5, "/d/2003ABmm"), "ERRORE  5  su archivio /d/2003ABmm");
    EXPECT_EQ(rigaEsito(-3, "/d/x"), "ERRORE -3  su archivio /d/x");
}

TEST(ManutenzioneRighe, ReportItemsAndGroups)
{
    const struct {
        QString rapporto;
        QStringList voci;
    } casi[] = {
        {"nessuna virgola", {}},
        {"a,b,c", {"a", "b"}},
        {"a,,b,", {"a", "", "b"}},
        {"", {}},
    };
    for (const auto& c : casi)
        EXPECT_EQ(vociRapporto(c.rapporto), c.voci) << c.rapporto.toStdString();
    const struct {
        QString voce;
        int gruppo;
        bool nomina;
    } gruppi[] = {
        {"grp=12 ", 12, true},     {"Grp=", 0, true},       {"Grp=1234567", 12345, true},
        {"GRP= 7 x", 7, true},     {"pagine Grp=3 (2)", 3, true}, {"nessun gruppo", 0, false},
        {"Grp=x12", 0, true},
    };
    for (const auto& g : gruppi) {
        EXPECT_EQ(numeroGruppo(g.voce), g.gruppo) << g.voce.toStdString();
        EXPECT_EQ(nominaGruppo(g.voce), g.nomina) << g.voce.toStdString();
    }
    EXPECT_EQ(numeroGruppo(vociRapporto("grp=12 ,").value(0)), 12);
}

// Damage made on a copy of the company year, each found by the walk and,
// but for the altered field table, mended by the repair of its group.
TEST_F(Manutenzione, DamageIsFoundAndTheRepairKeepsEveryRecordThatCanBeRead)
{
    enum Danno { PaginaAzzerata, ColonnaIndice, ChiaveOrdinata, TabellaCampi };
    const struct {
        Danno danno;
        const char* codice;
        int record;
    } casi[] = {
        {PaginaAzzerata, "mc", 3000},
        {ColonnaIndice, "pc", 300},
        {ChiaveOrdinata, "pc", 300},
        {TabellaCampi, "mc", 50},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.danno);
        nuovaCartella();
        const ArchiveInfo& a = *archiveByCode(c.codice);
        riempi(c.codice, c.record);
        const QString file = archivio(c.codice) + ".isd";
        const auto prima = contenuto(archivio(c.codice), a);
        ASSERT_EQ(int(prima.size()), c.record);
        vmxCloseAll();
        int persi = 0;
        switch (c.danno) {
        case PaginaAzzerata: persi = azzeraPaginaFoglia(file); ASSERT_GT(persi, 0); break;
        case ColonnaIndice: {
            const QString col = primaColonnaIndice(file);
            ASSERT_FALSE(col.isEmpty());
            ASSERT_EQ(eseguiSql(file, "UPDATE records SET " + col + "='ZZZ' WHERE _k='00007'"), SQLITE_OK);
            break;
        }
        case ChiaveOrdinata:
            ASSERT_EQ(eseguiSql(file, "UPDATE records SET _k='00007X' WHERE _k='00007'"), SQLITE_OK);
            break;
        case TabellaCampi:
            ASSERT_EQ(eseguiSql(file, "UPDATE lumera_fields SET count=count+1 WHERE pos=1"), SQLITE_OK);
            break;
        }
        const QByteArray danneggiato = bytes(file);
        const int numero = int(elencoarchivi().indexOf(c.codice));
        EsitoGiro e = verificaArchivi({});
        EXPECT_EQ(e.errori, 1);
        EXPECT_TRUE(e.righe[numero].startsWith("ERRORE ")) << e.righe[numero].toStdString();
        const QStringList voci = rapportoFile(file);
        ASSERT_FALSE(voci.isEmpty());
        if (c.danno == TabellaCampi) {
            EXPECT_EQ(e.righe[numero], "ERRORE  31  su archivio " + archivio(c.codice));
            EXPECT_FALSE(nominaGruppo(voci[0])) << voci[0].toStdString();
            EXPECT_EQ(riparaVoce(file, voci[0]), -1);
            EXPECT_EQ(vmxRepair(file, 1), VmxBadSchema);
            EXPECT_EQ(bytes(file), danneggiato);
            EXPECT_FALSE(QFile::exists(file + ".danneggiato"));
            continue;
        }
        ASSERT_TRUE(nominaGruppo(voci[0])) << voci[0].toStdString();
        for (const QString& v : voci)
            EXPECT_FALSE(v.contains(u',')) << v.toStdString();
        VmxRepairOutcome esito;
        EXPECT_EQ(riparaVoce(file, voci[0], &esito), 0);
        EXPECT_EQ(verificaArchivi({}).errori, 0);
        EXPECT_EQ(bytes(file + ".danneggiato"), danneggiato);  // the file as it was
        const auto dopo = contenuto(archivio(c.codice), a);
        for (const auto& [k, campiDopo] : dopo)
            EXPECT_EQ(campiDopo, prima.at(k)) << k.toStdString();
        EXPECT_EQ(esito.kept, qint64(dopo.size()));
        if (c.danno == PaginaAzzerata) {
            EXPECT_EQ(int(dopo.size()), c.record - persi);  // only the page's records went
            EXPECT_EQ(esito.lost, persi);  // each named by an index
            EXPECT_EQ(esito.setAside, 0);
            EXPECT_FALSE(QFile::exists(file + ".da-parte"));
        } else {
            // A stored column that disagrees with its record's fields: the
            // record and the rest of its page are set aside whole, none lost.
            EXPECT_EQ(esito.lost, 0);
            EXPECT_TRUE(esito.setAsideKeys.contains("00007"));
            EXPECT_EQ(esito.kept + esito.setAside, c.record);
            EXPECT_EQ(esito.setAsideFile, QFileInfo(file).fileName() + ".da-parte");
            const QString messi = dir.path() + "/messi.isd";
            ASSERT_TRUE(QFile::copy(file + ".da-parte", messi));
            const auto daParte = contenuto(messi.chopped(4), a);
            EXPECT_EQ(qint64(daParte.size()), esito.setAside);
            for (const auto& [k, campiDaParte] : daParte)
                EXPECT_EQ(campiDaParte, prima.at(k)) << k.toStdString();
            QFile::remove(messi);
        }
    }
}

// Bytes of a page changed under SQLite: it reads the page's records as if
// they were sound. None of them is kept as sound; each one is set aside or
// lost, and the user is told how many of each.
TEST_F(Manutenzione, ARecordOfADamagedPageIsNeverKeptAsSound)
{
    auto primaCorrispondenza = [](QByteArray& p, const char* modello, int cifra) {
        const QRegularExpression re(QString::fromLatin1(modello));
        const auto m = re.match(QString::fromLatin1(p));
        if (m.hasMatch())
            p[m.capturedStart() + cifra] = char(p[m.capturedStart() + cifra] ^ 0x5a);
    };
    const struct {
        const char* nome;
        std::function<void(QByteArray&)> cambia;
        bool unaSola;  // the damage touches two records only: none is lost
    } casi[] = {
        {"ogni 97 byte delle celle",
         [](QByteArray& p) {
             for (int i = p.size() / 3; i < p.size(); i += 97)
                 p[i] = char(p[i] ^ 0x5a);
         },
         false},
        {"una data e una descrizione",
         [&](QByteArray& p) {
             primaCorrispondenza(p, "2002[0-9]{4}", 6);  // "20020414" -> "200204n4"
             primaCorrispondenza(p, "des[0-9]+-0", 2);   // "des17-0" -> "de)17-0"
         },
         true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        nuovaCartella();
        const ArchiveInfo& a = *archiveByCode("mc");
        riempi("mc", 600);
        const QString file = archivio("mc") + ".isd";
        const auto prima = contenuto(archivio("mc"), a);
        vmxCloseAll();
        ASSERT_GT(alteraPaginaFoglia(file, c.cambia), 0);
        VmxRepairOutcome esito;
        ASSERT_EQ(riparaVoce(file, "Grp=1", &esito), 0);
        EXPECT_EQ(verificaArchivi({}).errori, 0);
        const auto dopo = contenuto(archivio("mc"), a);
        EXPECT_EQ(esito.kept, qint64(dopo.size()));
        for (const auto& [k, campiDopo] : dopo) {
            ASSERT_TRUE(prima.count(k)) << k.toStdString();
            EXPECT_EQ(campiDopo, prima.at(k)) << k.toStdString();  // no altered field kept
        }
        EXPECT_GT(esito.setAside, 0);
        EXPECT_LT(esito.kept, 600);
        EXPECT_EQ(esito.setAsideFile, "2002ABmc.isd.da-parte");
        EXPECT_TRUE(QFile::exists(file + ".da-parte"));
        if (c.unaSola) {
            EXPECT_EQ(esito.lost, 0);
            EXPECT_EQ(esito.kept + esito.setAside, 600);
        }
        EXPECT_EQ(messaggioRiparazione(esito),
                  QStringLiteral("Riparazione completata: %1 record recuperati, %2 messi da parte in "
                                 "2002ABmc.isd.da-parte, %3 persi")
                      .arg(esito.kept)
                      .arg(esito.setAside)
                      .arg(esito.lost));
        EXPECT_TRUE(bytes(cartella + "2002AB--.isx").contains("Messi da parte: " + esito.setAsideKeys.value(0).toUtf8()));
    }
}

// A zeroed page, a file cut short and a sound file: the repair keeps what
// it kept before and says what went.
TEST_F(Manutenzione, AZeroedPageACutFileAndASoundFileAreRepairedAsBefore)
{
    enum Danno { Nessuno, Azzerata, Troncato };
    for (Danno danno : {Nessuno, Azzerata, Troncato}) {
        SCOPED_TRACE(danno);
        nuovaCartella();
        const ArchiveInfo& a = *archiveByCode("mc");
        riempi("mc", 1500);
        const QString file = archivio("mc") + ".isd";
        const auto prima = contenuto(archivio("mc"), a);
        vmxCloseAll();
        int persi = 0;
        if (danno == Azzerata)
            persi = azzeraPaginaFoglia(file);
        if (danno == Troncato)
            QFile(file).resize(QFile(file).size() * 2 / 3 / 4096 * 4096);
        const QByteArray vecchio = bytes(file);
        VmxRepairOutcome esito;
        if (danno == Troncato) {
            // Shorter than its header says: SQLite reads none of it, and
            // nothing is written.
            EXPECT_EQ(vmxRepair(file, 1, &esito), VmxDamaged);
            EXPECT_EQ(bytes(file), vecchio);
            for (const char* accanto : {".danneggiato", ".da-parte"})
                EXPECT_FALSE(QFile::exists(file + accanto));
            EXPECT_EQ(QDir(cartella).entryList({".ripara-*"}, QDir::Files | QDir::Hidden), QStringList());
            continue;
        }
        ASSERT_EQ(vmxRepair(file, 1, &esito), 0);
        const auto dopo = contenuto(archivio("mc"), a);
        for (const auto& [k, campiDopo] : dopo)
            EXPECT_EQ(campiDopo, prima.at(k)) << k.toStdString();
        EXPECT_EQ(esito.kept, qint64(dopo.size()));
        EXPECT_EQ(esito.setAside, 0);
        EXPECT_FALSE(QFile::exists(file + ".da-parte"));
        switch (danno) {
        case Nessuno:
            EXPECT_EQ(bytes(file), vecchio);  // left as it is
            EXPECT_FALSE(QFile::exists(file + ".danneggiato"));
            EXPECT_EQ(esito.kept, 1500);
            EXPECT_EQ(esito.lost, 0);
            break;
        case Azzerata:
            EXPECT_EQ(esito.kept, 1500 - persi);
            EXPECT_EQ(esito.lost, persi);
            break;
        case Troncato:
            break;
        }
    }
}

// An index dropped by hand is reported and made again by the index
// rebuild; an archive whose table is not its name's is reported.
TEST_F(Manutenzione, AnIndexGoneAndAnArchiveUnderAnotherNameAreReported)
{
    riempi("pc", 30);
    const QString pc = archivio("pc") + ".isd";
    const QString col = primaColonnaIndice(pc);
    ASSERT_EQ(eseguiSql(pc, "DROP INDEX records" + col), SQLITE_OK);
    const int numero = int(elencoarchivi().indexOf("pc"));
    EsitoGiro e = verificaArchivi({});
    EXPECT_EQ(e.errori, 1);
    EXPECT_EQ(e.righe[numero], "ERRORE " + Str(VmxDamaged) + "  su archivio " + archivio("pc"));
    EXPECT_EQ(rapportoFile(pc), QStringList{"Indice " + col.mid(2) + " mancante"});
    EXPECT_EQ(ricostruisciIndici({}).errori, 0);
    EXPECT_EQ(verificaArchivi({}).errori, 0);
    vmxCloseAll();

    const QString ct = archivio("ct") + ".isd";
    ASSERT_TRUE(QFile::remove(ct));
    ASSERT_TRUE(QFile::copy(archivio("mc") + ".isd", ct));
    e = verificaArchivi({});
    EXPECT_EQ(e.errori, 1);
    EXPECT_EQ(e.righe[int(elencoarchivi().indexOf("ct"))], "ERRORE " + Str(VmxBadSchema) + "  su archivio " + archivio("ct"));
    EXPECT_EQ(rapportoFile(ct), QStringList{"Archivio di un altro tipo sotto questo nome: RecMovContabili"});
}

TEST_F(Manutenzione, ARepairNeverOverwritesAnEarlierCopyAndGroupZeroDoesNothing)
{
    riempi("pc", 20);
    const QString file = archivio("pc") + ".isd";
    ASSERT_EQ(eseguiSql(file, "UPDATE records SET _k='00003X' WHERE _k='00003'"), SQLITE_OK);
    QFile(file + ".danneggiato").open(QIODevice::WriteOnly);
    const QByteArray prima = bytes(file);
    EXPECT_EQ(vmxRepair(file, 0), VmxBadValue);
    EXPECT_EQ(bytes(file), prima);
    EXPECT_EQ(vmxRepair(file, 1), 0);
    EXPECT_TRUE(bytes(file + ".danneggiato").isEmpty());
    EXPECT_EQ(bytes(file + ".danneggiato.1"), prima);
    QString rapporto;
    EXPECT_EQ(vmxVerify(file, rapporto), 0) << rapporto.toStdString();
}

TEST_F(Manutenzione, TheRebuildMendsIndexColumnsAndKeepsEveryField)
{
    riempi("pc", 200);
    const ArchiveInfo& a = *archiveByCode("pc");
    const auto prima = contenuto(archivio("pc"), a);
    vmxCloseAll();
    const QString file = archivio("pc") + ".isd";
    const QString col = primaColonnaIndice(file);
    ASSERT_EQ(eseguiSql(file, "UPDATE records SET " + col + "='ZZZ' WHERE _k IN ('00010','00020')"), SQLITE_OK);
    ASSERT_EQ(eseguiSql(file, "UPDATE records SET _k='00030X' WHERE _k='00030'"), SQLITE_OK);
    EXPECT_EQ(verificaArchivi({}).errori, 1);
    const EsitoGiro r = ricostruisciIndici({});
    EXPECT_EQ(r.errori, 0);
    EXPECT_EQ(verificaArchivi({}).errori, 0);
    EXPECT_EQ(contenuto(archivio("pc"), a), prima);
}

TEST_F(Manutenzione, TwoRecordsWhoseKeysComeOutEqualRefuseTheRebuild)
{
    riempi("pc", 20);
    const QString file = archivio("pc") + ".isd";
    ASSERT_EQ(eseguiSql(file, "UPDATE records SET _pk='00004' WHERE _k='00005'"), SQLITE_OK);
    const QByteArray prima = bytes(file);
    EXPECT_EQ(vmxRebuild(archivio("pc")), VmxDuplicate);
    vmxCloseAll();
    EXPECT_EQ(bytes(file), prima);
}

TEST_F(Manutenzione, ADamagedCommitLogIsListedFirstAndSetAsideOnlyOnYes)
{
    riempi("pc", 5);
    QFile log(cartella + "lumera-unit.jrn");
    ASSERT_TRUE(log.open(QIODevice::ReadWrite));
    log.write(QByteArray("LUMU") + QByteArray(60, '\x7f'));
    log.close();
    EsitoGiro e = verificaArchivi({});
    ASSERT_EQ(e.righe.size(), 34);
    EXPECT_TRUE(e.registroDanneggiato);
    EXPECT_EQ(e.errori, 1);
    EXPECT_EQ(e.righe[0], "ERRORE " + Str(32) + "  su archivio " + cartella + "lumera-unit.jrn");
    const ArchiveInfo& a = *archiveByCode("pc");
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(archivio("pc"), 0, 3, h, QString()), 0);
    ui.answers = {Answer::No};
    EXPECT_FALSE(mettiDaParteRegistro());
    EXPECT_EQ(VmxPut(h, chiave(99999), *recordNumero(a, 9), VmxInsert), VmxLogDamaged);
    ui.answers = {Answer::Yes};
    EXPECT_TRUE(mettiDaParteRegistro());
    EXPECT_EQ(VmxPut(h, chiave(99999), *recordNumero(a, 9), VmxInsert), 0);
    VmxClose(h);
    EXPECT_TRUE(QFile::exists(cartella + "lumera-unit.jrn.danneggiato"));
    EXPECT_EQ(verificaArchivi({}).errori, 0);
}

TEST_F(Manutenzione, AnotherWorkstationPostingMeetsTheWalksAndRefusesTheRepair)
{
    const QString mc = archivio("mc");
    enginetest::Child altra("registramc", {mc.toStdString()});
    ASSERT_EQ(altra.readLine(), "aperto");
    altra.writeLine("via");
    EXPECT_EQ(verificaArchivi({}).errori, 0);
    EXPECT_EQ(ricostruisciIndici({}).errori, 0);
    EXPECT_EQ(riparaVoce(mc + ".isd", "Grp=1 prova"), VmxInUse);
    EXPECT_FALSE(QFile::exists(mc + ".isd.danneggiato"));
    EXPECT_EQ(altra.readLine(), "fatto");
    altra.writeLine("chiudi");
    EXPECT_EQ(altra.wait(), 0);
    EXPECT_EQ(contenuto(mc, *archiveByCode("mc")).size(), 100u);
    EXPECT_EQ(verificaArchivi({}).errori, 0);
}

}  // namespace
