#include "company_fixture.h"
#include "support/engine_support.h"

#include "company/choice.h"
#include "company/companydata.h"
#include "company/install.h"
#include "company/newcompany.h"

#include <QDate>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace lumera::test {
namespace {

// The first install of a folder as a user who may not write it (root, who
// may write anywhere, becomes "nobody" first). Tells the parent the status
// and the text for the user.
int installaSenzaPermessi(const enginetest::Args& a)
{
    if (::geteuid() == 0 && ::setuid(65534) != 0)
        return 3;
    FakeUi silenzioso;
    QString errore;
    const int st = installaCartella(QString::fromStdString(a.at(0)), "2024", &errore);
    enginetest::tellParent(std::to_string(st));
    enginetest::tellParent(errore.toStdString());
    return 0;
}
const enginetest::ChildRole senzaPermessi("installasenzapermessi", installaSenzaPermessi);

class Scelta : public CartellaDati {
protected:
    void scriviWww(const QByteArray& testo)
    {
        QFile f(cartella + "www");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    }
    QByteArray leggiWww()
    {
        QFile f(cartella + "www");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(Scelta, UltimaAziendaDalFileWww)
{
    const struct { const char* testo; bool trovato; const char* nome; } casi[] = {
        {"Esempio S.r.l.\r\n", true, "Esempio S.r.l."},
        {"Esempio S.r.l.", true, "Esempio S.r.l."},
        {"   Rossi, Bianchi & C.\r\naltro\r\n", true, "Rossi"},
        {"Caffè Ùnico\n", true, "Caffè Ùnico"},
        {"", false, ""},
        {"\r\n", false, ""},
    };
    for (const auto& c : casi) {
        scriviWww(c.testo);
        bool trovato = !c.trovato;
        EXPECT_EQ(leggiUltimaAzienda(cartella, &trovato), QString::fromUtf8(c.nome)) << c.testo;
        EXPECT_EQ(trovato, c.trovato) << c.testo;
    }
    QFile::remove(cartella + "www");
    bool trovato = true;
    EXPECT_EQ(leggiUltimaAzienda(cartella, &trovato), "");
    EXPECT_FALSE(trovato);

    ASSERT_TRUE(scriviUltimaAzienda(cartella, "Caffè Ùnico"));
    EXPECT_EQ(leggiWww(), QByteArray("Caff\xc3\xa8 \xc3\x99nico\r\n"));
}

TEST_F(Scelta, AnniDisponibiliSenzaCreareFile)
{
    registro({{"AB", inUso("Esempio S.r.l.")}});
    for (const char* anno : {"1989", "1990", "2001", "2030", "2031", "2099", "2100"})
        ASSERT_EQ(creaArchivio(cartella, "ct", anno, "AB", 0), 0) << anno;
    ASSERT_EQ(creaArchivio(cartella, "ct", "2002", "AC", 0), 0);
    const QStringList prima = files();
    EXPECT_EQ(anniAzienda(cartella, "AB"), (QStringList{"1990", "2001", "2030", "2031", "2099"}));
    EXPECT_EQ(anniAzienda(cartella, "AD"), QStringList{});
    EXPECT_EQ(anniAzienda(cartella, "../AB"), QStringList{}) << "only registry codes make file names";
    EXPECT_EQ(files(), prima) << "the probe creates no archive";

    std::int16_t n = -1;
    EXPECT_NE(leggiNumeroMagazzini(cartella, "2005", "AB", n), 0);
    EXPECT_FALSE(vmxExists(nome("pr", "2005", "AB")));
}

TEST_F(Scelta, ConfermaImpostaIlContestoEApreGliArchivi)
{
    registro({{"AB", inUso("Esempio S.r.l.")}, {"AC", inUso("Altra S.p.A.")}});
    ASSERT_EQ(creaArchiviAzienda(cartella, "AB", "2001"), 0);
    RecProgressivi magaz;
    magaz.numero = 3;
    ASSERT_EQ(scrivi(nome("pr", "2001", "AB"), "magaz", magaz), 0);
    std::int16_t n = 0;
    ASSERT_EQ(leggiNumeroMagazzini(cartella, "2001", "AB", n), 0);
    EXPECT_EQ(n, 3);

    ArchivioAperto dataz;
    ASSERT_EQ(dataz.apri(nome("dataz")), 0);
    SceltaIniziale s;
    // A year without archives, or a company not in the registry: nothing changes.
    for (const auto& [azienda, anno] : {std::pair<QString, QString>{"Esempio S.r.l.", "2002"},
                                        {"Nessuna", "2001"}, {"Altra S.p.A.", "2001"}}) {
        ui.clear();
        EXPECT_NE(confermaScelta(dataz.h, azienda, anno, "01", s), 0);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0], "Archivi azienda non aperti");
        EXPECT_EQ(contesto().sessione.codiceazienda, "");
        EXPECT_EQ(contesto().archivi.archivio[kArchivioPc], 0);
    }

    ui.clear();
    ASSERT_EQ(confermaScelta(dataz.h, "Esempio S.r.l.", "2001", "02", s), 0);
    const Contesto& c = contesto();
    EXPECT_EQ(c.sessione.codiceazienda, "AB");
    EXPECT_EQ(c.sessione.annolavoro, "2001");
    EXPECT_EQ(c.sessione.mascheradata, "__/__/2001");
    EXPECT_EQ(c.sessione.inizioanno, "01/01/2001");
    EXPECT_EQ(c.sessione.codicemagazzino, "02");
    EXPECT_EQ(c.sessione.numeromagazzini, 3);
    EXPECT_EQ(c.sessione.ragionesocialeInUso, "Esempio S.r.l.");
    for (int a : {1, 2, 4}) {
        ASSERT_NE(c.archivi.archivio[a], 0) << a;
        EXPECT_NE(VmxBOF(c.archivi.archivio[a], 0), VmxBadHandle) << a;
    }
    RecProgressivi conto;
    QString iv, pk;
    EXPECT_EQ(VmxGet(c.archivi.archivio[kArchivioPr], 0, VmxFind, "conto", iv, pk, conto), 0);
    EXPECT_EQ(conto.numero, 50);
    EXPECT_EQ(s.codice, "AB");
    EXPECT_EQ(s.magazzino, "02");
    EXPECT_TRUE(ui.messages().empty());

    const TestiScelta t = testiScelta(s, "15/03/2002");
    EXPECT_EQ(t.pannello4, "2001");
    EXPECT_EQ(t.pannello6, "02");
    EXPECT_EQ(t.pannello8, "Esempio S.r.l.");
    EXPECT_EQ(t.menuMagazzino, "Magazzino 2");
    EXPECT_EQ(testiScelta(s, "01/01/2001").pannello4, "") << "the calendar year is not shown";

    // No warehouse chosen: "01".
    chiudiArchiviAzienda();
    EXPECT_EQ(c.archivi.archivio[kArchivioPc], 0);
    ASSERT_EQ(confermaScelta(dataz.h, "Esempio S.r.l.", "2001", "", s), 0);
    EXPECT_EQ(c.sessione.codicemagazzino, "01");
}

TEST(AnnoDiOggi, DallaDataDiOggiOppureDalLOrologio)
{
    const QString orologio = QString::number(QDate::currentDate().year());
    const struct {
        const char* dataoggi;
        QString atteso;
    } casi[] = {
        {"15/03/2002", "2002"},
        {"31/12/1999", "1999"},
        {"", orologio},
        {"1/3/2002", orologio},
    };
    for (const auto& c : casi)
        EXPECT_EQ(annoDiOggi(c.dataoggi), c.atteso) << c.dataoggi;
}

TEST_F(Scelta, UscitaScriveLAziendaInUso)
{
    registro({{"AB", inUso("Esempio S.r.l.")}, {"AC", inUso("Altra S.p.A.")}});
    ASSERT_EQ(creaArchiviAzienda(cartella, "AB", "2002"), 0);
    Contesto& c = contesto();
    VmxHandle dataz = 0;
    ASSERT_EQ(VmxOpen(nome("dataz"), 0, 3, dataz, {}), 0);
    c.archivi.archivio[kArchivioAzienda] = dataz;
    SceltaIniziale s;
    ASSERT_EQ(confermaScelta(dataz, "Esempio S.r.l.", "2002", "01", s), 0);
    // Another window reads another company of the registry meanwhile.
    QString codice;
    RecAzienda altra;
    ASSERT_EQ(trovaAzienda(dataz, "Altra S.p.A.", codice, altra), 0);

    chiudiarchivi();
    EXPECT_EQ(leggiWww(), QByteArray("Esempio S.r.l.\r\n"));
    for (int a : {1, 2, 3, 4, 9})
        EXPECT_EQ(c.archivi.archivio[a], 0) << a;
    EXPECT_TRUE(ui.messages().empty()) << "nothing to report for a clean close";
}

TEST_F(Scelta, DatiAziendaNomeUnicoERegistratoSoloDopoLaScrittura)
{
    registro({{"AB", inUso("Esempio S.r.l.")}, {"AC", inUso("Altra S.p.A.")}});
    ASSERT_EQ(creaArchiviAzienda(cartella, "AB", "2002"), 0);
    VmxHandle dataz = 0;
    ASSERT_EQ(VmxOpen(nome("dataz"), 0, 3, dataz, {}), 0);
    contesto().archivi.archivio[kArchivioAzienda] = dataz;
    SceltaIniziale s;
    ASSERT_EQ(confermaScelta(dataz, "Esempio S.r.l.", "2002", "01", s), 0);

    DatiAzienda d;
    ASSERT_EQ(leggiDatiAzienda(dataz, "AB", d), 0);
    EXPECT_EQ(d.ragionesociale, "Esempio S.r.l.");

    const struct {
        const char* caso;
        DatiAzienda dati;
        EsitoDatiAzienda esito;
        const char* messaggio;
    } casi[] = {
        {"nome di un'altra azienda", {"Altra S.p.A.", "Via Po", "", ""}, EsitoDatiAzienda::NomeGiaRegistrato,
         "Ragione sociale già registrata"},
        {"nome vuoto", {"", "Via Po", "", ""}, EsitoDatiAzienda::NomeVuoto, "La ragione sociale non è stata inserita"},
        {"nome troppo lungo", {QString(41, 'x'), "", "", ""}, EsitoDatiAzienda::NomeTroppoLungo, nullptr},
        {"solo l'indirizzo", {"Esempio S.r.l.", "Via Po 3", "Torino", ""}, EsitoDatiAzienda::Salvati, nullptr},
    };
    for (const auto& k : casi) {
        ui.clear();
        EXPECT_EQ(salvaDatiAzienda(dataz, "AB", "Esempio S.r.l.", k.dati), k.esito) << k.caso;
        if (k.messaggio) {
            ASSERT_EQ(ui.messages().size(), 1u) << k.caso;
            EXPECT_EQ(ui.messages()[0], QString::fromUtf8(k.messaggio)) << k.caso;
        }
        EXPECT_EQ(contesto().sessione.ragionesocialeInUso, "Esempio S.r.l.") << k.caso;
    }
    auto slot = leggiTutti<RecAzienda>(nome("dataz"));
    EXPECT_EQ(slot.at("AB").indirizzo, "Via Po 3");
    EXPECT_EQ(slot.at("AB").partitaiva, "") << "a cleared VAT number is stored empty";
    EXPECT_EQ(slot.at("AC").ragionesociale, "Altra S.p.A.");

    ASSERT_EQ(salvaDatiAzienda(dataz, "AB", "Esempio S.r.l.", {"Esempio Due S.r.l.", "", "", ""}),
              EsitoDatiAzienda::Salvati);
    EXPECT_EQ(contesto().sessione.ragionesocialeInUso, "Esempio Due S.r.l.");
    slot = leggiTutti<RecAzienda>(nome("dataz"));
    EXPECT_EQ(slot.at("AB").ragionesociale, "Esempio Due S.r.l.");
    EXPECT_EQ(slot.at("AB").usato, 1);
    EXPECT_EQ(slot.at("AB").attivo, 1);
    chiudiarchivi();
    EXPECT_EQ(leggiWww(), QByteArray("Esempio Due S.r.l.\r\n"));
}

TEST_F(Scelta, PrimaInstallazione)
{
    QString errore;
    ASSERT_EQ(installaCartella(cartella, "2024", &errore), 0) << errore.toStdString();
    EXPECT_TRUE(registroPresente(cartella));
    EXPECT_TRUE(cantieri().isEmpty());
    EXPECT_EQ(fileIsd().isEmpty(), enginetest::onServer()) << "a server folder keeps its archives on the server only";
    EXPECT_EQ(leggiWww(), QByteArray("Azienda di prova\r\n"));

    const auto iva = leggiTutti<RecCodiciIva>(nome("civa"));
    ASSERT_EQ(iva.size(), 25u);
    EXPECT_EQ(iva.count("0"), 1u);
    EXPECT_EQ(iva.count("24"), 1u);
    QStringList aliquote;
    for (const auto& [k, r] : iva) {
        EXPECT_LE(r.codice.size(), 2) << k.toStdString();
        EXPECT_LE(r.descrizione.size(), 15) << k.toStdString();
        if (!r.codice.isEmpty())
            aliquote << QString::number(r.aliquota);
    }
    for (const char* a : {"22", "10", "5", "4", "0"})
        EXPECT_TRUE(aliquote.contains(QString::fromLatin1(a))) << a;
    EXPECT_EQ(iva.at("24").codice, "") << "free slots";
    EXPECT_GE(leggiTutti<RecCodiciPag>(nome("cpag")).size(), 3u);

    const auto par = leggiTutti<RecParametri>(nome("param"));
    ASSERT_EQ(par.size(), 1u);
    const RecParametri& p = par.at("1");
    EXPECT_EQ(p.mostratoolbar, 1);
    EXPECT_EQ(p.mostrabarrastato, 1);
    EXPECT_EQ(p.coloresfondo, 0x808000) << "RGB(0,128,128) with red in the low byte";
    EXPECT_EQ(p.caratterestampa, "Courier New");
    EXPECT_EQ(p.dimensionecarattere, 10);
    EXPECT_EQ(p.righepagina, 65);
    EXPECT_EQ(p.maxdescrizioni, 50);
    EXPECT_DOUBLE_EQ(p.fattorecambio, 1936.27);
    for (const char* vuoto : {"gg", "modulo", "modrb"})
        EXPECT_TRUE(vmxExists(nome(vuoto))) << vuoto;

    for (const char* az : {"AB", "AC"}) {
        EXPECT_TRUE(vmxExists(nome("ct", "2024", az))) << az;
        EXPECT_TRUE(vmxExists(nome("ff", "2024", az))) << az;
        EXPECT_TRUE(vmxExists(nome("ce", {}, az))) << az;
        EXPECT_EQ(leggiTutti<RecPianoConti>(nome("pc", "2024", az)).size(), 22u) << az;
    }
    EXPECT_EQ(anniAzienda(cartella, "AB"), QStringList{"2024"});

    // The install is never repeated over a registry.
    const auto registroPrima = leggiTutti<RecAzienda>(nome("dataz"));
    ASSERT_EQ(scrivi(nome("dataz"), "AF", inUso("Dati da tenere")), 0);
    EXPECT_EQ(installaCartella(cartella, "2024", &errore), VmxExists);
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(leggiTutti<RecAzienda>(nome("dataz")).at("AF").ragionesociale, "Dati da tenere");

    // A new company on the installed registry takes "AD".
    contesto().sessione.codiceazienda.clear();
    const auto r = nuovaAzienda(cartella, {"Terza S.n.c.", "", "", ""}, "2024");
    EXPECT_EQ(r.esito, EsitoNuovaAzienda::Creata);
    EXPECT_EQ(r.codice, "AD");
    EXPECT_TRUE(logAzienda("2024", "AD").contains("Aperta nuova azienda Terza S.n.c. AD"))
        << "with no company in use the note goes to the new one's log";
}

TEST_F(Scelta, PrimaInstallazioneInUnaCartellaNonScrivibile)
{
    // A folder the user may read but not write.
    const QString sola = cartella + "sola lettura/";
    ASSERT_TRUE(QDir().mkpath(sola));
    ASSERT_EQ(::chmod(QFile::encodeName(cartella).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(sola).constData(), 0555), 0);
    enginetest::Child figlio("installasenzapermessi", {sola.toStdString()});
    EXPECT_EQ(figlio.readLine(), std::to_string(VmxIoError));
    EXPECT_EQ(QString::fromStdString(figlio.readLine()),
              "Non è possibile scrivere nella cartella " + sola + ": installazione non eseguita");
    EXPECT_EQ(figlio.wait(), 0);
    EXPECT_TRUE(QDir(sola).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    ASSERT_EQ(::chmod(QFile::encodeName(sola).constData(), 0755), 0);
}

}  // namespace
}  // namespace lumera::test
