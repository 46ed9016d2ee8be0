// Opening balances typed on customers, suppliers, agents and sub-accounts:
// their mastro and conto carry them, as the rebuild of balances computes
// them, into the balance sheet from the chart and through the closing of
// the balance-sheet accounts.

#include "core/counters.h"
#include "ledger/chart.h"
#include "ledger/chartedit.h"
#include "ledger/rebuild.h"
#include "parties/scheda.h"
#include "yearend/balancesheet.h"
#include "yearend/closing.h"
#include "yearend/closing_fixture.h"

namespace yearendtest {
namespace {

const QString kRegola45 = QString(45, QChar(0x00AF));

QString riga(const QString& testo, const QString& importo)
{
    return testo + b(45 - int(testo.size()) - int(importo.size())) + importo;
}

class SaldiInizialiDelleParti : public Chiusure {
protected:
    void SetUp() override
    {
        Chiusure::SetUp();
        struttura();
        voce("00005", "cc", "Crediti clienti", "00001", "", "p");
        voce("00090", "s", "Bilancio di chiusura", "00002", "00020", "p");
        RecProgressivi r;
        r.numero = 200;
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPr], "conto", r, VmxWrite), VmxOk);
    }

    // A customer (or supplier) registered from its card with an opening balance.
    QString parte(const char* nome, double iniziale, Genere genere = Genere::Cliente)
    {
        SchedaAnagrafica s;
        s.ragionesociale = QString::fromUtf8(nome);
        s.saldoiniziale = Money::fromDouble(iniziale);
        const RisultatoVoce e = registraScheda(s, genere);
        EXPECT_EQ(e.esito, EsitoVoce::Registrata);
        return e.chiave;
    }
    QString sottoconto(const char* nome, const char* padre, double iniziale)
    {
        RecPianoConti v;
        v.tipo = QStringLiteral("s");
        v.descrizione = QString::fromUtf8(nome);
        v.saldoiniziale = iniziale;
        const RisultatoVoce e = registraVoce(v, QString::fromUtf8(padre));
        EXPECT_EQ(e.esito, EsitoVoce::Registrata);
        return e.chiave;
    }
    void iniziali(const char* chiave, double saldoiniziale, double saldo)
    {
        const RecPianoConti r = leggi(QString::fromUtf8(chiave));
        EXPECT_EQ(r.saldoiniziale, saldoiniziale) << chiave;
        EXPECT_EQ(r.saldo, saldo) << chiave;
    }
    // The rebuild of balances changes nothing.
    void comeLaRicostruzione()
    {
        const Stato prima = stato();
        ASSERT_EQ(ricostruisciprogressivi().stato, VmxOk);
        EXPECT_EQ(stato(), prima);
    }
    QStringList passivita()
    {
        OpzioniBilancio o;
        o.fonte = FonteBilancio::PianoConti;
        o.data = QStringLiteral("31/12/2024");
        esito = stampaBilancio(o, pc(), mc);
        for (const QStringList& p : uscita.pagineStampate())
            if (const qsizetype i = p.indexOf(QStringLiteral("P A S S I V I T A'")); i >= 0)
                return p.mid(i + 1);
        return {};
    }
    QStringList attivita()
    {
        passivita();
        for (const QStringList& p : uscita.pagineStampate())
            if (const qsizetype i = p.indexOf(QStringLiteral("A T T I V I T A'")); i >= 0)
                return p.mid(i + 1);
        return {};
    }
    EsitoBilancio esito;
};

TEST_F(SaldiInizialiDelleParti, ACustomersOpeningBalanceReachesItsContoMastroBalanceSheetAndClosing)
{
    const QString cliente = parte("Rossi S.r.l.", 100);
    iniziali("00005", 100, 100);
    iniziali("00001", 100, 100);
    comeLaRicostruzione();
    // Changed on the card: the difference follows.
    SchedaAnagrafica s;
    s.ragionesociale = QStringLiteral("Rossi S.r.l.");
    s.saldoiniziale = Money::fromUnits(120);
    ASSERT_EQ(variaScheda(cliente, s.ragionesociale, s, Genere::Cliente), EsitoVariazioneScheda::Variata);
    iniziali("00005", 120, 120);
    iniziali("00001", 120, 120);
    parte("Bianchi S.p.A.", -20, Genere::Fornitore);
    iniziali("00006", -20, -20);
    iniziali("00002", -20, -20);
    comeLaRicostruzione();

    // Only the customer's side typed so far: the print says the openings do not balance.
    EXPECT_EQ(attivita(), (QStringList{riga("Crediti clienti", "120,00"), kRegola45, riga("Totale a pareggio", "120,00")}));
    EXPECT_EQ(passivita(), (QStringList{riga("Fornitori", "20,00"), kRegola45,
                                        riga("Saldi iniziali non quadrati", "100,00"), kRegola45,
                                        riga("Totale a pareggio", "120,00")}));
    EXPECT_EQ(esito.differenzaIniziali, Money::fromUnits(100));

    // A sub-account's opening balance evens them; changed in the chart window too.
    const QString capitale = sottoconto("Capitale sociale", "Capitale", -90);
    iniziali("00020", -90, -90);
    VariazioneVoce v;
    v.chiave = capitale;
    v.descrizioneCercata = v.descrizione = QStringLiteral("Capitale sociale");
    v.saldoiniziale = -100;
    ASSERT_EQ(variaVoce(v), EsitoVariazione::Variata);
    iniziali("00020", -100, -100);
    iniziali("00002", -120, -120);
    comeLaRicostruzione();
    EXPECT_EQ(passivita(), (QStringList{riga("Fornitori", "20,00"), "Capitale", riga("Capitale sociale", "100,00"),
                                        kRegola45, riga("Totale a pareggio", "120,00")}));
    EXPECT_TRUE(esito.differenzaIniziali.isZero());

    // The closing of the balance-sheet accounts leaves every entry at 0.
    ASSERT_EQ(registraChiusura(kChiusuraPatrimoniali, "31/12/2024", "", "Bilancio di chiusura").esito,
              EsitoChiusura::Registrata);
    RecPianoConti r;
    QString iv, pk;
    VmxBOF(pc(), 0);
    while (VmxGet(pc(), 0, VmxNext, QString(), iv, pk, r) == VmxOk)
        EXPECT_EQ(r.saldo, 0) << qPrintable(pk) << " " << qPrintable(r.tipo);
    comeLaRicostruzione();
}

// A mastro or conto takes no opening balance of its own: it sums those of
// its entries, in the chart window and in the rebuild.
TEST_F(SaldiInizialiDelleParti, AMastroOrContoSumsItsEntriesOpeningBalances)
{
    parte("Rossi S.r.l.", 100);
    VariazioneVoce v;
    v.chiave = QStringLiteral("00005");
    v.descrizioneCercata = v.descrizione = QStringLiteral("Crediti clienti");
    v.saldoiniziale = 150;
    Rifiuto motivo = Rifiuto::Nessuno;
    EXPECT_EQ(variaVoce(v, &motivo), EsitoVariazione::Rifiutata);
    EXPECT_EQ(motivo, Rifiuto::SaldoInizialeDiRiepilogo);
    EXPECT_EQ(fake.lastMessage(), testoSaldoInizialeDiRiepilogo());
    iniziali("00005", 100, 100);
    // Its description still changes.
    v.saldoiniziale = 100;
    v.descrizione = QStringLiteral("Clienti Italia");
    EXPECT_EQ(variaVoce(v), EsitoVariazione::Variata);
    EXPECT_EQ(leggi("00005").descrizione, QStringLiteral("Clienti Italia"));

    RecPianoConti nuovo;
    nuovo.tipo = QStringLiteral("cc");
    nuovo.descrizione = QStringLiteral("Clienti esteri");
    nuovo.saldoiniziale = 10;
    EXPECT_EQ(registraVoce(nuovo, QStringLiteral("Attivita'")).rifiuto, Rifiuto::SaldoInizialeDiRiepilogo);

    // An archive of before, its conti without their entries' openings: put
    // right by the rebuild.
    voce("00005", "cc", "Clienti Italia", "00001", "", "p");
    voce("00001", "m", "Attivita'", "", "", "p", 7);
    ASSERT_EQ(ricostruisciprogressivi().stato, VmxOk);
    iniziali("00005", 100, 100);
    iniziali("00001", 100, 100);
}

}  // namespace
}  // namespace yearendtest
