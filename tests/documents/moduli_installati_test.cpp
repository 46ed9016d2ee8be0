// A freshly installed data folder prints its documents: the layouts of the
// first install, named by the company's choice, carry the number, the
// counterpart, the lines, the VAT breakdown and the totals of each kind.

#include "company/modulipredefiniti.h"
#include "company/parameters.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "documents/emissione.h"
#include "documents/print.h"
#include "documents/registrazione.h"
#include "documents/righe.h"
#include "documents/tipidocumento.h"
#include "ledger/chart.h"
#include "parties/scheda.h"
#include "printing/field_codes.h"
#include "printing/layouts.h"
#include "printing/pdf_writer.h"
#include "printing/print_fixture.h"
#include "support/forms/cartella_installata.h"
#include "support/pdf_text.h"
#include "warehouse/articles.h"

#include <QRegularExpression>

using namespace lumera;

namespace {

class ModuliInstallati : public test::CartellaInstallata {
protected:
    void SetUp() override
    {
        CartellaInstallata::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(caricaparametri(1), 0);
        contesto().sessione.codicemagazzino = QStringLiteral("01");
        test::stampaDiProva(uscita);
    }
    void TearDown() override
    {
        installaUscitaStampa(nullptr);
        CartellaInstallata::TearDown();
    }

    void cliente()
    {
        SchedaAnagrafica s;
        s.ragionesociale = QStringLiteral("Rossi Mario");
        s.indirizzo = QStringLiteral("Via Roma 1");
        s.cap = QStringLiteral("20100");
        s.citta = QStringLiteral("Milano");
        s.provincia = QStringLiteral("MI");
        s.partitaiva = QStringLiteral("01234567890");
        ASSERT_EQ(registraScheda(s, Genere::Cliente).esito, EsitoVoce::Registrata);
    }
    // The revenue account the articles post to: a fresh chart has none.
    static void ricavi()
    {
        RecPianoConti v;
        v.tipo = QStringLiteral("s");
        v.descrizione = QStringLiteral("Merci c/vendite");
        ASSERT_EQ(registraVoce(v, QStringLiteral("Ricavi diversi")).esito, EsitoVoce::Registrata);
    }
    void articolo(const char* codice, const char* descrizione, const char* codiva)
    {
        SchedaArticolo a;
        a.codice = QString::fromLatin1(codice);
        a.descrizione = QString::fromUtf8(descrizione);
        a.unitamisura = QStringLiteral("pz");
        a.contropartita = QStringLiteral("Merci c/vendite");
        a.codiva = QString::fromLatin1(codiva);
        const EsitoArticolo e = registraArticolo(a);
        ASSERT_TRUE(e.fatto()) << codice << " " << e.rifiuto.testo.toStdString() << " " << e.stato << " " << ui.lastMessage().toStdString();
    }

    // Vite: 3 at 10,50 (22%); Dado: 2 at 4,00 (4%).
    EsitoDocumento registra(int tipo)
    {
        RegistrazioneDocumento r;
        r.totali = regoleTotali(parametri(), contesto().sessione.edizione);
        Documento& d = r.documento;
        EXPECT_EQ(caricaSlot(d, contesto().archivi.archivio[kArchivioCiva]), 0);
        d.tipo = tipo;
        entraNumero(d, QStringLiteral("1"));
        d.numero = QString::number(propostaNumero(d).value_or(1));
        d.data = QStringLiteral("15/03/2002");
        d.nomeparte = QStringLiteral("Rossi Mario");
        if (tipo == kTipoNotaCredito) {
            d.riferimentonumero = QStringLiteral("1");
            d.riferimentodata = QStringLiteral("15/03/2002");
        }
        const RicercaConto c = cercaParte(tipo, d.nomeparte);
        EXPECT_TRUE(c.accettata()) << tipo;
        scegliParte(d, c.voce);
        const struct {
            const char* codice;
            double quantita, prezzo;
        } righe[] = {{"V1", 3, 10.5}, {"D1", 2, 4}};
        for (std::size_t i = 1; i <= 2; ++i) {
            const auto& g = righe[i - 1];
            // As the editor takes the article: its description, VAT code and account.
            const ArticoloTrovato a = cercaArticolo(QString::fromLatin1(g.codice), CercaArticoloPer::Codice);
            EXPECT_TRUE(a.trovato()) << g.codice;
            prendiArticolo(d, int(i), a.articolo, QString());
            d.quantitarighe[i] = g.quantita;
            d.prezzi[i] = g.prezzo;
            d.importi[i] = g.quantita * g.prezzo;
        }
        return registraDocumento(r);
    }

    // The document through its layout, written as a PDF and read back.
    QString stampaPdf(const EsitoDocumento& e, const QString& tipo)
    {
        uscita.mostrati.clear();
        ConsegnaStampa k;
        k.chiavedocumento = e.chiave;
        k.spedizione = e.spedizione;
        k.stampatipo = tipo;
        k.stampaanteprima = 1;
        EXPECT_EQ(stampamodulo(k, superficie), EsitoStampa::Annullato);
        if (uscita.mostrati.size() != 1)
            return {};
        const QString pdf = dir.path() + QStringLiteral("/") + tipo + QStringLiteral(".pdf");
        EXPECT_TRUE(scriviPdfTesto(uscita.mostrati[0], pdf));
        QString testo;
        for (const QStringList& pagina : test::paginePdf(pdf))
            testo += pagina.join(u'\n') + u'\n';
        return testo;
    }

    test::UscitaProva uscita;
    SuperficieStampa superficie;
};

bool contiene(const QString& testo, const QString& cosa)
{
    // Blanks between the words as the fixed pitch leaves them.
    QString schema = QRegularExpression::escape(cosa);
    schema.replace(QStringLiteral("\\ "), QStringLiteral(" +"));
    return testo.contains(QRegularExpression(schema));
}

TEST_F(ModuliInstallati, EveryListOfTheChoiceNamesAnInstalledLayout)
{
    RecSceltaModulo scelta;
    ASSERT_EQ(leggisceltamodulo(scelta, 1), VmxOk);
    const QStringList nomi = elencomoduli();
    for (const QString& tipo : tipimodulo())
        for (int estera : {0, 1}) {
            const QString nome = nomemodulo(scelta, tipo, estera);
            EXPECT_TRUE(nomi.contains(nome)) << tipo.toStdString() << " " << estera << " " << nome.toStdString();
            RecModulo m;
            ASSERT_EQ(leggimodulo(nome, m), VmxOk) << nome.toStdString();
            // Every token names a field of the edition.
            QStringList righe(m.testa.begin() + 1, m.testa.begin() + 1 + m.righetesta);
            righe << m.rigacentro << QStringList(m.coda.begin() + 1, m.coda.begin() + 1 + m.righecoda);
            const QRegularExpression codice(QStringLiteral("\\[(\\d\\d\\d)\\]"));
            for (const QString& riga : righe) {
                EXPECT_LE(riga.size(), m.colonne) << nome.toStdString() << ": " << riga.toStdString();
                for (const auto& t : codice.globalMatch(riga))
                    EXPECT_NE(campomodulo(t.captured(1), Edition::Euro), nullptr) << nome.toStdString() << ": " << t.captured(0).toStdString();
            }
        }
    // A foreign-currency document shows its currency and rate; a home one does not.
    RecModulo casa, valuta;
    ASSERT_EQ(leggimodulo(nomemodulo(scelta, QStringLiteral("fv"), 0), casa), VmxOk);
    ASSERT_EQ(leggimodulo(nomemodulo(scelta, QStringLiteral("fv"), 1), valuta), VmxOk);
    const auto tutte = [](const RecModulo& m) {
        QString s;
        for (int i = 1; i <= m.righetesta; ++i)
            s += m.testa[std::size_t(i)];
        return s;
    };
    EXPECT_FALSE(tutte(casa).contains(QStringLiteral("[041]")));
    EXPECT_TRUE(tutte(valuta).contains(QStringLiteral("[041]")));
    EXPECT_TRUE(tutte(valuta).contains(QStringLiteral("[042]")));
}

TEST_F(ModuliInstallati, ADeliveryNoteAnInvoiceACreditNoteAndAReceiptPrintWhole)
{
    cliente();
    ricavi();
    articolo("V1", "Vite", "22");
    articolo("D1", "Dado", "4");
    if (HasFatalFailure())
        return;
    const std::vector<const char*> fattura = {"22 22 Aliquota 22% 31,50 6,93", "4 4 Aliquota 4% 8,00 0,32",
                                              "Totale merce 39,50", "Totale imponibile 39,50", "Totale IVA 7,25",
                                              "TOTALE DOCUMENTO 46,75"};
    const struct {
        int tipo;
        const char* titolo;
        bool spedizione;
        std::vector<const char*> riepilogo;  // the VAT lines and the totals
    } casi[] = {
        {4, "DOCUMENTO DI TRASPORTO", true, fattura},
        {9, "FATTURA ACCOMPAGNATORIA", true, fattura},
        {10, "NOTA DI CREDITO", false, fattura},
        // A receipt's amounts include the VAT.
        {13, "RICEVUTA FISCALE", false,
         {"22 22 Aliquota 22% 25,82 5,68", "4 4 Aliquota 4% 7,69 0,31", "Totale merce 39,50",
          "Totale imponibile 33,51", "Totale IVA 5,99", "TOTALE DOCUMENTO 39,50"}},
    };
    for (const auto& c : casi) {
        const RegoleDocumento& regole = regoleDocumento(c.tipo);
        SCOPED_TRACE(regole.didascalia);
        const EsitoDocumento e = registra(c.tipo);
        ASSERT_TRUE(e.registrato()) << e.rifiuto.testo.toStdString();
        ui.clear();
        const QString testo = stampaPdf(e, QString::fromLatin1(regole.codice));
        EXPECT_TRUE(ui.messages().empty()) << ui.lastMessage().toStdString();
        ASSERT_FALSE(testo.isEmpty());
        EXPECT_TRUE(contiene(testo, QString::fromUtf8(c.titolo))) << testo.toStdString();
        // The number: the register digit joins it where the kind has one.
        const QString numero = regole.conRegistro ? QStringLiteral("1/%1").arg(e.numero, 5, 10, QLatin1Char('0'))
                                                  : QString::number(e.numero);
        EXPECT_TRUE(contiene(testo, QStringLiteral("Numero ") + numero + QStringLiteral(" del 15/03/2002"))) << testo.toStdString();
        EXPECT_TRUE(contiene(testo, QStringLiteral("Azienda di prova"))) << testo.toStdString();
        for (const char* parte : {"Rossi Mario", "Via Roma 1", "20100 Milano MI", "P.IVA 01234567890"})
            EXPECT_TRUE(contiene(testo, QString::fromLatin1(parte))) << parte << "\n" << testo.toStdString();
        EXPECT_TRUE(contiene(testo, QStringLiteral("V1 Vite pz 3,00 10,50"))) << testo.toStdString();
        EXPECT_TRUE(contiene(testo, QStringLiteral("D1 Dado pz 2,00 4,00")));
        // The VAT breakdown and the totals.
        for (const char* riga : c.riepilogo)
            EXPECT_TRUE(contiene(testo, QString::fromUtf8(riga))) << riga << "\n" << testo.toStdString();
        EXPECT_EQ(contiene(testo, QStringLiteral("Porto franco Trasporto a mezzo: Mittente")), c.spedizione)
            << testo.toStdString();
    }
}

}  // namespace
