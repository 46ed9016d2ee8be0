#include "company_fixture.h"

#include "company/newcompany.h"
#include "company/newyear.h"
#include "core/currency.h"

#include <QFileInfo>

namespace lumera::test {
namespace {

class NuovoAnno : public CartellaDati {
protected:
    void SetUp() override
    {
        CartellaDati::SetUp();
        registro({{"AB", inUso("Esempio S.r.l.")}});
        ASSERT_EQ(creaArchiviAzienda(cartella, "AB", "2002"), 0);
        contesto().sessione.codiceazienda = "AB";
        contesto().sessione.annolavoro = "2002";

        RecPianoConti cliente;
        cliente.descrizione = "Cliente Rossi";
        cliente.tipo = "c";
        cliente.natura = "p";
        cliente.saldoiniziale = 100;
        cliente.progdare = 500;
        cliente.progavere = 900;
        cliente.saldo = -300;
        cliente.fido = 5000;
        cliente.fatturato = 1200;
        cliente.fatturatoannoprec = 800;
        cliente.campo36 = 3;
        cliente.sconto1 = 5;
        cliente.destinazionenome[0] = "zero";
        cliente.destinazionenome[1] = "Magazzino Nord";
        cliente.destinazionecitta[30] = "Bari";
        ASSERT_EQ(scrivi(nome("pc", "2002", "AB"), "00051", cliente), 0);
        RecPianoConti ricavo;
        ricavo.descrizione = "Vendite";
        ricavo.tipo = "s";
        ricavo.natura = "e";
        ricavo.saldo = 500;
        ricavo.progavere = 500;
        ASSERT_EQ(scrivi(nome("pc", "2002", "AB"), "00052", ricavo), 0);

        RecMagazzino art;
        art.codice = "VITE";
        art.esistenzainiziale = 2;
        art.carico = 15;
        art.valorecarico = 30;
        art.scarico = 6;
        art.valorescarico = 18;
        art.esistenza = 11;
        art.impegnato = 4;
        art.ordinato = 6;
        art.disponibilita = 13;
        art.resoclienti = 1;
        art.valoreresofornitori = 9;
        art.ultimoprezzoacquisto = 2.5;
        art.listino[0] = 99;
        art.listino[1] = 3.2;
        art.listino[50] = 4;
        art.campo39 = "x";
        art.campo42 = 7;
        ASSERT_EQ(scrivi(nome("ma", "2002", "AB"), "02VITE", art), 0);

        RecComponente comp;
        comp.descrizione = "Dado";
        comp.prezzo = 7.25;
        comp.esistenzainiziale = 1;
        comp.carico = 9;
        comp.scarico = 3;
        comp.esistenzafinale = 7;
        comp.valorecarico = 12;
        comp.campo11 = "y";
        ASSERT_EQ(scrivi(nome("cp", "2002", "AB"), "DADO", comp), 0);

        RecProdottoFinito pf;
        pf.componente[0] = "scarto";
        pf.componente[1] = "DADO";
        pf.quantita[1] = 4;
        pf.componente[500] = "VITE";
        pf.quantita[500] = 2;
        pf.campo3 = "z";
        ASSERT_EQ(scrivi(nome("pf", "2002", "AB"), "KIT", pf), 0);

        RecFileFf ff;
        ff.campo1 = "a";
        ff.utilizzi = 17;
        ASSERT_EQ(scrivi(nome("ff", "2002", "AB"), "00051", ff), 0);

        const std::pair<const char*, int> contatori[] = {{"conto", 137}, {"destinaz", 4}, {"magaz", 3},
                                                         {"fv1", 120}, {"giornale", 9}, {"mc", 4000}};
        for (const auto& [k, n] : contatori) {
            RecProgressivi p;
            p.numero = n;
            p.data = "20021231";
            ASSERT_EQ(scrivi(nome("pr", "2002", "AB"), k, p), 0);
        }
    }
};

TEST_F(NuovoAnno, RiportaSaldiArticoliEContatori)
{
    const QStringList vecchi = files();
    std::map<QString, QDateTime> mtime;
    for (const QString& f : vecchi)
        mtime[f] = QFileInfo(cartella + f).lastModified();

    const auto r = nuovoAnno(cartella, "AB", "2002", "2003");
    ASSERT_EQ(r.esito, EsitoNuovoAnno::Creato) << r.stato;
    EXPECT_TRUE(ui.messages().empty()) << "no message on success";
    for (const char* a : {"ct", "pc", "iv", "ia", "ic", "tt", "mc", "si", "xx", "fa", "ma",
                          "mm", "ag", "sd", "st", "sf", "lf", "pf", "cp", "mp", "ff", "pr"})
        EXPECT_TRUE(vmxExists(nome(a, "2003", "AB"))) << a;
    EXPECT_TRUE(cantieri().isEmpty());
    EXPECT_EQ(fileIsd().isEmpty(), enginetest::onServer()) << "a server folder keeps its archives on the server only";
    EXPECT_EQ(contesto().sessione.annolavoro, "2002") << "the working year stays";
    for (const QString& f : vecchi) {
        if (f.endsWith(".isd")) {
            EXPECT_EQ(QFileInfo(cartella + f).lastModified(), mtime[f]) << f.toStdString() << " only read";
        }
    }

    const auto pc = leggiTutti<RecPianoConti>(nome("pc", "2003", "AB"));
    ASSERT_EQ(pc.size(), 24u);
    const RecPianoConti& c = pc.at("00051");
    EXPECT_EQ(c.saldoiniziale, -300);
    EXPECT_EQ(c.saldo, -300);
    EXPECT_EQ(c.progdare, 0);
    EXPECT_EQ(c.progavere, 0);
    EXPECT_EQ(c.fatturato, 0);
    EXPECT_EQ(c.fatturatoannoprec, 1200);
    EXPECT_EQ(c.fido, 5000);
    EXPECT_EQ(c.campo36, 0);
    EXPECT_EQ(c.sconto1, 5);
    EXPECT_EQ(c.descrizione, "Cliente Rossi");
    EXPECT_EQ(c.destinazionenome[0], "");
    EXPECT_EQ(c.destinazionenome[1], "Magazzino Nord");
    EXPECT_EQ(c.destinazionecitta[30], "Bari");
    const RecPianoConti& e = pc.at("00052");
    EXPECT_EQ(e.saldoiniziale, 0);
    EXPECT_EQ(e.saldo, 0);
    EXPECT_EQ(e.progavere, 0);
    EXPECT_EQ(pc.at("00012").descrizione, "Iva vendite");

    const auto ma = leggiTutti<RecMagazzino>(nome("ma", "2003", "AB"));
    ASSERT_EQ(ma.size(), 1u);
    const RecMagazzino& a = ma.at("02VITE");
    EXPECT_EQ(a.esistenzainiziale, 11);
    EXPECT_EQ(a.esistenza, 11);
    EXPECT_EQ(a.disponibilita, 13);
    EXPECT_EQ(a.impegnato, 4);
    EXPECT_EQ(a.ordinato, 6);
    for (double v : {a.carico, a.valorecarico, a.scarico, a.valorescarico, a.resoclienti, a.valoreresoclienti,
                     a.resofornitori, a.valoreresofornitori, a.listino[0], a.campo42})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(a.campo39, "");
    EXPECT_EQ(a.ultimoprezzoacquisto, 2.5);
    EXPECT_EQ(a.listino[1], 3.2);
    EXPECT_EQ(a.listino[50], 4);

    const RecComponente& k = leggiTutti<RecComponente>(nome("cp", "2003", "AB")).at("DADO");
    EXPECT_EQ(k.esistenzainiziale, 7);
    EXPECT_EQ(k.esistenzafinale, 7);
    EXPECT_EQ(k.carico, 0);
    EXPECT_EQ(k.scarico, 0);
    EXPECT_EQ(k.valorecarico, 0);
    EXPECT_EQ(k.prezzo, 7.25);
    EXPECT_EQ(k.campo11, "");

    const RecProdottoFinito& p = leggiTutti<RecProdottoFinito>(nome("pf", "2003", "AB")).at("KIT");
    EXPECT_EQ(p.componente[0], "");
    EXPECT_EQ(p.componente[1], "DADO");
    EXPECT_EQ(p.quantita[1], 4);
    EXPECT_EQ(p.componente[500], "VITE");
    EXPECT_EQ(p.campo3, "");
    const RecFileFf& f = leggiTutti<RecFileFf>(nome("ff", "2003", "AB")).at("00051");
    EXPECT_EQ(f.utilizzi, 17);
    EXPECT_EQ(f.campo1, "");

    const auto pr = leggiTutti<RecProgressivi>(nome("pr", "2003", "AB"));
    EXPECT_EQ(pr.size(), 70u);
    EXPECT_EQ(pr.count("codpag"), 0u);
    for (const auto& [n, v] : pr) {
        const int atteso = n == "conto" ? 137 : n == "destinaz" ? 4 : n == "magaz" ? 3 : 0;
        EXPECT_EQ(v.numero, atteso) << n.toStdString();
        EXPECT_EQ(v.data, "") << n.toStdString();
    }
    EXPECT_TRUE(RecCt::type().equal(leggiTutti<RecCt>(nome("ct", "2003", "AB")).at("1"), RecCt{}));
    EXPECT_TRUE(RecSaldiIva::type().equal(leggiTutti<RecSaldiIva>(nome("si", "2003", "AB")).at("1"), RecSaldiIva{}));
    for (const char* vuoto : {"iv", "mc", "xx", "mm", "lf", "mp"})
        EXPECT_EQ(leggiTutti<RecAzienda>(nome(vuoto, "2003", "AB")).size(), 0u) << vuoto;

    // A second run changes nothing.
    ui.clear();
    const auto fileDopo = files();
    EXPECT_EQ(nuovoAnno(cartella, "AB", "2002", "2003").esito, EsitoNuovoAnno::GiaAperto);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], "Archivi già aperti");
    EXPECT_EQ(ui.events.back().title, "Errore");
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(files(), fileDopo);
    EXPECT_EQ(leggiTutti<RecPianoConti>(nome("pc", "2003", "AB")).at("00051").saldo, -300);
}

TEST_F(NuovoAnno, RifiutaSeUnoQualsiasiDegliArchiviEsiste)
{
    // A year whose "ct" is missing but whose journal exists is not made again
    // over it.
    ASSERT_EQ(creaArchivio(cartella, "mc", "2003", "AB", 0), 0);
    RecMovContabili m;
    m.descrizione = "da non perdere";
    ASSERT_EQ(scrivi(nome("mc", "2003", "AB"), "00000001", m), 0);
    EXPECT_EQ(nuovoAnno(cartella, "AB", "2002", "2003").esito, EsitoNuovoAnno::GiaAperto);
    EXPECT_FALSE(vmxExists(nome("ct", "2003", "AB")));
    EXPECT_EQ(leggiTutti<RecMovContabili>(nome("mc", "2003", "AB")).at("00000001").descrizione, "da non perdere");
}

TEST_F(NuovoAnno, ConversioneInEuroChiestaSoloSeLAnnoNonCE)
{
    // Any archive of the new year already there is said before the question;
    // otherwise the answer decides, and nothing is created either way.
    struct Caso {
        const char* archivio;  // already in the new year, or nullptr
        Answer risposta;
        SceltaConversione atteso;
    } const casi[] = {
        {nullptr, Answer::Yes, SceltaConversione::Procedi},
        {nullptr, Answer::No, SceltaConversione::NonConfermata},
        {"ct", Answer::Yes, SceltaConversione::GiaAperto},
        {"mc", Answer::Yes, SceltaConversione::GiaAperto},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.archivio ? c.archivio : "nessuno");
        if (c.archivio) {
            ASSERT_EQ(creaArchivio(cartella, c.archivio, "2003", "AB", 0), 0);
        }
        ui.clear();
        ui.answers.push_back(c.risposta);
        const QStringList prima = files();
        EXPECT_EQ(confermaConversioneEuro(cartella, "AB", "2003"), c.atteso);
        ASSERT_EQ(ui.events.size(), c.archivio ? 2u : 1u);
        if (c.archivio) {
            EXPECT_EQ(ui.beeps(), 1);
            EXPECT_EQ(ui.messages(), std::vector<QString>{"Archivi già aperti"});
        } else {
            EXPECT_EQ(ui.events[0].kind, UiEvent::Question);
            EXPECT_EQ(ui.events[0].title, "Attenzione");
            EXPECT_TRUE(ui.events[0].text.startsWith("E' stata scelta l'opzione di conversione in Euro."));
        }
        EXPECT_EQ(files(), prima);
        if (c.archivio) {
            ASSERT_EQ(VmxKill(nome(c.archivio, "2003", "AB")), 0);
        }
    }
}

TEST_F(NuovoAnno, UnErroreDiLetturaAnnullaTutto)
{
    // The working year's "ff" is missing: the run stops and leaves nothing.
    ASSERT_EQ(VmxKill(nome("ff", "2002", "AB")), 0);
    const QStringList prima = files();
    const auto r = nuovoAnno(cartella, "AB", "2002", "2003");
    EXPECT_EQ(r.esito, EsitoNuovoAnno::Errore);
    EXPECT_NE(r.stato, 0);
    EXPECT_FALSE(ui.messages().empty()) << "reported by the status check";
    EXPECT_EQ(files(), prima);
    EXPECT_TRUE(cantieri().isEmpty());
    // Once the archive is back, a retry works.
    ASSERT_EQ(creaArchivio(cartella, "ff", "2002", "AB", 0), 0);
    ui.clear();
    EXPECT_EQ(nuovoAnno(cartella, "AB", "2002", "2003").esito, EsitoNuovoAnno::Creato);
}

TEST_F(NuovoAnno, GliAnniArrivanoAl2099)
{
    // 2031 is created and then offered by the company choice.
    EXPECT_EQ(nuovoAnno(cartella, "AB", "2002", "2031").esito, EsitoNuovoAnno::Creato);
    EXPECT_EQ(anniAzienda(cartella, "AB"), (QStringList{"2002", "2031"}));
    EXPECT_TRUE(ui.messages().empty());

    // Past 2099 nothing is created, and the user is told why.
    const QStringList prima = files();
    const auto r = nuovoAnno(cartella, "AB", "2099", "2100");
    EXPECT_EQ(r.esito, EsitoNuovoAnno::AnnoNonValido);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], "L'anno 2100 non può essere aperto: gli anni contabili vanno dal 1990 al 2099");
    EXPECT_EQ(ui.events.back().title, "Errore");
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(files(), prima);
    EXPECT_TRUE(cantieri().isEmpty());
}

TEST_F(NuovoAnno, UnImportoCheNonSiPuoConvertireAnnullaTutto)
{
    // A balance whose Euro amount would not fit: the conversion refuses it
    // and the new year is not created at all.
    RecPianoConti enorme;
    enorme.descrizione = "Enorme";
    enorme.natura = "p";
    enorme.saldo = 5e14;
    ASSERT_EQ(scrivi(nome("pc", "2002", "AB"), "00060", enorme), 0);
    contesto().sessione.fattorecambio = 0.5;
    const QStringList prima = files();
    const auto r = nuovoAnno(cartella, "AB", "2002", "2003", [](double x) { return convertieuro(x); });
    EXPECT_EQ(r.esito, EsitoNuovoAnno::Errore);
    EXPECT_EQ(r.stato, VmxBadValue);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages()[0], "L'importo 500.000.000.000.000,00 convertito in Euro supera il massimo gestibile: "
                                "conversione non eseguita");
    EXPECT_EQ(files(), prima);
    EXPECT_TRUE(cantieri().isEmpty());
}

TEST_F(NuovoAnno, LaCopiaLeggeUnoStatoStabile)
{
    // While the copy reads, no write to the folder's archives goes through.
    RecPianoConti c;
    c.descrizione = "Cambiato";
    {
        VmxFolderReadHold lettura(cartella);
        ASSERT_EQ(lettura.acquire(), 0);
        ui.cancelWaits = true;
        EXPECT_NE(scrivi(nome("pc", "2002", "AB"), "00051", c), 0) << "the writer waits and gives up";
        ui.cancelWaits = false;
    }
    EXPECT_EQ(leggiTutti<RecPianoConti>(nome("pc", "2002", "AB")).at("00051").descrizione, "Cliente Rossi");
    EXPECT_EQ(scrivi(nome("pc", "2002", "AB"), "00051", c), 0) << "released";
    EXPECT_EQ(leggiTutti<RecPianoConti>(nome("pc", "2002", "AB")).at("00051").descrizione, "Cambiato");
}

TEST(RiportoImporti, ConversioneApplicataAiCinqueImporti)
{
    ContestoProtetto contestoProtetto;
    contesto().sessione.fattorecambio = 1936.27;
    const ConversioneImporto euro = [](double x) { return convertieuro(x); };

    const struct { const char* natura; double saldo, fido, fatturato, saldoAtteso, fidoAtteso, fatturatoAtteso; } conti[] = {
        {"p", 1000000, 5000000, 12000000, 516.46, 2582.28, 6197.48},
        {"p", -2500000, 0, 0, -1291.14, 0, 0},
        {"e", 1000000, 0, 999, 0, 0, 0.52},
    };
    for (const auto& t : conti) {
        RecPianoConti v, n;
        v.natura = t.natura;
        v.saldo = t.saldo;
        v.fido = t.fido;
        v.fatturato = t.fatturato;
        v.sconto1 = 7;
        v.campo56 = 1000;
        riportaConto(v, n, euro);
        EXPECT_DOUBLE_EQ(n.saldoiniziale, t.saldoAtteso) << t.saldo;
        EXPECT_DOUBLE_EQ(n.saldo, t.saldoAtteso) << t.saldo;
        EXPECT_DOUBLE_EQ(n.fido, t.fidoAtteso);
        EXPECT_DOUBLE_EQ(n.fatturatoannoprec, t.fatturatoAtteso);
        EXPECT_EQ(n.fatturato, 0);
        EXPECT_EQ(n.sconto1, 7);
        EXPECT_EQ(n.campo56, 1000) << "not an amount the conversion touches";
    }
    RecMagazzino a, na;
    a.ultimoprezzoacquisto = 18500;
    a.esistenza = 7;
    a.listino[1] = 25000;
    riportaArticolo(a, na, euro);
    EXPECT_DOUBLE_EQ(na.ultimoprezzoacquisto, 9.55);
    EXPECT_EQ(na.esistenzainiziale, 7);
    EXPECT_EQ(na.listino[1], 25000) << "price lists stay in Lire";
    RecComponente k, nk;
    k.prezzo = 7250;
    k.esistenzafinale = 12;
    riportaComponente(k, nk, euro);
    EXPECT_DOUBLE_EQ(nk.prezzo, 3.74);
    EXPECT_EQ(nk.esistenzainiziale, 12);

    // Without a conversion every amount is carried as it is.
    riportaArticolo(a, na, {});
    EXPECT_EQ(na.ultimoprezzoacquisto, 18500);
}

}  // namespace
}  // namespace lumera::test
