#include "company_fixture.h"

#include "company/newcompany.h"
#include "core/keys.h"

#include <QFile>

namespace lumera::test {
namespace {

class NuovaAzienda : public CartellaDati {
protected:
    // The company in use: "Esempio S.r.l." in AZ, year 2002.
    void SetUp() override
    {
        CartellaDati::SetUp();
        registro({{"AZ", inUso("Esempio S.r.l.")}});
        contesto().sessione.codiceazienda = "AZ";
        contesto().sessione.annolavoro = "2002";
        contesto().sessione.ragionesocialeInUso = "Esempio S.r.l.";
    }
    QString log() const { return logAzienda("2002", "AZ"); }
};

const char* const kAnnuali[] = {"ct", "pc", "iv", "ia", "ic", "tt", "mc", "si", "xx", "fa", "ma",
                                "mm", "ag", "sd", "st", "sf", "lf", "pf", "cp", "mp", "ff", "pr"};
const char* const kAziendali[] = {"ax", "ssmod", "sh", "ce"};

TEST_F(NuovaAzienda, CreaArchiviERecordIniziali)
{
    const auto r = nuovaAzienda(cartella, {"Nuova S.p.A.", "Via Roma 1", "Milano", "01234567890"}, "2002");
    ASSERT_EQ(r.esito, EsitoNuovaAzienda::Creata) << r.stato;
    EXPECT_EQ(r.codice, "AB") << "AB is the first never-used slot of this registry";

    for (const char* a : kAnnuali)
        EXPECT_TRUE(vmxExists(cartella + "2002AB" + a)) << a;
    for (const char* a : kAziendali)
        EXPECT_TRUE(vmxExists(cartella + "AB" + a)) << a;
    EXPECT_TRUE(cantieri().isEmpty());
    EXPECT_EQ(fileIsd().isEmpty(), enginetest::onServer()) << "a server folder keeps its archives on the server only";

    const auto ct = leggiTutti<RecCt>(nome("ct", "2002", "AB"));
    ASSERT_EQ(ct.size(), 1u);
    EXPECT_TRUE(RecCt::type().equal(ct.at("1"), RecCt{}));
    const auto si = leggiTutti<RecSaldiIva>(nome("si", "2002", "AB"));
    ASSERT_EQ(si.size(), 1u);
    EXPECT_TRUE(RecSaldiIva::type().equal(si.at("1"), RecSaldiIva{}));

    const auto pc = leggiTutti<RecPianoConti>(nome("pc", "2002", "AB"));
    ASSERT_EQ(pc.size(), 22u);
    const struct { const char* k; const char* descr; const char* tipo; const char* natura; const char* mastro;
                   const char* conto; const char* completo; const char* chiavetipo; } attesi[] = {
        {"00001", "Crediti", "m", "p", "00001", "", "000010000000000", "xCrediti"},
        {"00004", "Costi", "m", "e", "00004", "", "000040000000000", "xCosti"},
        {"00008", "Imposta Valore Aggiunto", "cc", "p", "00002", "00008", "000020000800000", "xImposta Valore Aggiunto"},
        {"00012", "Iva vendite", "s", "p", "00002", "00008", "000020000800012", "sIva vendite"},
        {"00020", "Abbuoni su vendite", "s", "e", "00004", "00010", "000040001000020", "sAbbuoni su vendite"},
        {"00022", "Crediti clienti ric. bancarie", "s", "p", "00001", "00021", "000010002100022",
         "sCrediti clienti ric. bancarie"},
    };
    for (const auto& a : attesi) {
        const RecPianoConti& c = pc.at(a.k);
        EXPECT_EQ(c.descrizione, a.descr) << a.k;
        EXPECT_EQ(c.tipo, a.tipo) << a.k;
        EXPECT_EQ(c.natura, a.natura) << a.k;
        EXPECT_EQ(c.mastro, a.mastro) << a.k;
        EXPECT_EQ(c.conto, a.conto) << a.k;
        EXPECT_EQ(c.codicecompleto, a.completo) << a.k;
        EXPECT_EQ(c.chiavetipo, a.chiavetipo) << a.k;
        EXPECT_EQ(c.chiavegruppo, QStringLiteral("ss") + a.descr) << a.k;
        EXPECT_EQ(c.saldo, 0.0);
    }

    const auto pr = leggiTutti<RecProgressivi>(nome("pr", "2002", "AB"));
    EXPECT_EQ(pr.size(), 71u);
    for (const auto& [k, v] : pr) {
        const int atteso = k == "conto" ? 50 : k == "magaz" ? 1 : 0;
        EXPECT_EQ(v.numero, atteso) << k.toStdString();
        EXPECT_EQ(v.data, "") << k.toStdString();
    }
    for (const char* k : {"codpag", "fv9", "prot8", "co1", "regiv2", "regia9", "mp", "destinaz"})
        EXPECT_EQ(pr.count(QString::fromLatin1(k)), 1u) << k;
    EXPECT_EQ(chiaveConto(pr.at("conto").numero + 1), "00051") << "the first account users create";

    // Every document kind prints from the start: its layout choice names the install's layouts.
    const auto ssmod = leggiTutti<RecSceltaModulo>(nome("ssmod", "", "AB"));
    ASSERT_EQ(ssmod.size(), 1u);
    EXPECT_EQ(ssmod.at("1").modulofattura, "Fattura immediata");
    EXPECT_EQ(ssmod.at("1").modulobollavendita, "Bolla vendita");
    EXPECT_EQ(ssmod.at("1").modulovalutanotacredito, "Nota credito in valuta");
    EXPECT_EQ(ssmod.at("1").campo26, "");

    const auto slot = leggiTutti<RecAzienda>(nome("dataz"));
    EXPECT_EQ(slot.at("AB").ragionesociale, "Nuova S.p.A.");
    EXPECT_EQ(slot.at("AB").indirizzo, "Via Roma 1");
    EXPECT_EQ(slot.at("AB").citta, "Milano");
    EXPECT_EQ(slot.at("AB").partitaiva, "01234567890");
    EXPECT_EQ(slot.at("AB").usato, 1);
    EXPECT_EQ(slot.at("AB").attivo, 1);

    EXPECT_TRUE(log().contains("Aperta nuova azienda Nuova S.p.A. AB")) << log().toStdString();
    EXPECT_EQ(contesto().sessione.codiceazienda, "AZ") << "the company in use stays";
    EXPECT_EQ(contesto().sessione.ragionesocialeInUso, "Esempio S.r.l.");
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(NuovaAzienda, RifiutiSenzaToccareNulla)
{
    const struct {
        const char* caso;
        DatiAzienda dati;
        QString anno;
        EsitoNuovaAzienda esito;
        QString messaggio;
    } casi[] = {
        {"anno 1989", {"Nuova", "", "", ""}, "1989", EsitoNuovaAzienda::AnnoNonValido, ""},
        {"anno 2100", {"Nuova", "", "", ""}, "2100", EsitoNuovaAzienda::AnnoNonValido, ""},
        {"anno vuoto", {"Nuova", "", "", ""}, "", EsitoNuovaAzienda::AnnoNonValido, ""},
        {"anno 0", {"Nuova", "", "", ""}, "0", EsitoNuovaAzienda::AnnoNonValido, ""},
        {"anno di tre cifre", {"Nuova", "", "", ""}, "200", EsitoNuovaAzienda::AnnoNonValido, ""},
        {"nome vuoto", {"", "Via", "", ""}, "2002", EsitoNuovaAzienda::NomeVuoto,
         "La ragione sociale non è stata inserita"},
        {"nome di 41 caratteri", {QString(41, 'N'), "", "", ""}, "2002", EsitoNuovaAzienda::NomeTroppoLungo, ""},
        {"partita iva di 17", {"Nuova", "", "", QString(17, '1')}, "2002", EsitoNuovaAzienda::NomeTroppoLungo, ""},
        {"nome già registrato", {"Esempio S.r.l.", "", "", ""}, "2002", EsitoNuovaAzienda::NomeGiaRegistrato,
         "Archivi già creati"},
    };
    const QStringList prima = files();
    for (const auto& c : casi) {
        ui.clear();
        const auto r = nuovaAzienda(cartella, c.dati, c.anno);
        EXPECT_EQ(r.esito, c.esito) << c.caso;
        EXPECT_GE(ui.beeps(), 1) << c.caso;
        if (!c.messaggio.isEmpty()) {
            ASSERT_EQ(ui.messages().size(), 1u) << c.caso;
            EXPECT_EQ(ui.messages()[0], c.messaggio) << c.caso;
        }
        if (c.esito == EsitoNuovaAzienda::AnnoNonValido) {
            EXPECT_TRUE(ui.messages().empty()) << c.caso;
        }
        EXPECT_EQ(files(), prima) << c.caso;
        EXPECT_TRUE(cantieri().isEmpty()) << c.caso;
    }
    EXPECT_EQ(nuovaAzienda(cartella, {QString(40, 'N'), "", "", ""}, "1990").esito, EsitoNuovaAzienda::Creata)
        << "40 characters and 1990 are accepted";
    EXPECT_EQ(nuovaAzienda(cartella, {"Ultima", "", "", ""}, "2099").esito, EsitoNuovaAzienda::Creata);
}

TEST_F(NuovaAzienda, NessunoSlotLiberoEArchiviGiaPresenti)
{
    // 99 slots in use: the hundredth is never given out.
    {
        Unit unit;
        for (int i = 0; i < 99; ++i)
            ASSERT_EQ(scrivi(nome("dataz"), codiciRegistro()[i], inUso(QStringLiteral("Azienda %1").arg(i))), 0);
        ASSERT_EQ(unit.commit(), 0);
    }
    auto r = nuovaAzienda(cartella, {"Nuova", "", "", ""}, "2002");
    EXPECT_EQ(r.esito, EsitoNuovaAzienda::Limite);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], "Non si possono aprire più aziende");
    EXPECT_EQ(ui.events.back().title, "Lumera");

    // Files left by an older company under the free code are never overwritten.
    const QString libero = codiciRegistro()[98];
    ASSERT_EQ(scrivi(nome("dataz"), libero, RecAzienda{}), 0);
    ASSERT_EQ(creaArchivio(cartella, "mc", "2002", libero, 0), 0);
    ui.clear();
    r = nuovaAzienda(cartella, {"Nuova", "", "", ""}, "2002");
    EXPECT_EQ(r.esito, EsitoNuovaAzienda::NomeGiaRegistrato);
    EXPECT_FALSE(vmxExists(nome("ct", "2002", libero)));
    EXPECT_EQ(leggiTutti<RecAzienda>(nome("dataz")).at(libero).ragionesociale, "");
    EXPECT_TRUE(cantieri().isEmpty());
}

}  // namespace
}  // namespace lumera::test
