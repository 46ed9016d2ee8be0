#include "yearend/openingbalances.h"

#include "core/engine/testhooks.h"
#include "yearend/openingbalances_fixture.h"

namespace yearendtest {
namespace {

TEST_F(SaldiIniziali, TakesThePreviousBalancesOver)
{
    esempio();
    EXPECT_EQ(aggiornaSaldiIniziali(false), EsitoAggiornamentoSaldi::Aggiornato);
    const RecPianoConti b = leggi("00100");
    EXPECT_EQ(b.saldoiniziale, 1234.56);
    EXPECT_EQ(b.saldo, 1304.56);
    EXPECT_EQ(b.progdare, 100.0);
    EXPECT_EQ(b.progavere, 30.0);
    EXPECT_EQ(b.descrizione, "Banca Alfa s.p.a.");
    EXPECT_EQ(b.citta, "Tortona");
    EXPECT_EQ(leggi("00102").saldoiniziale, -20.0);
    EXPECT_EQ(leggi("00102").saldo, -20.0);
    EXPECT_EQ(leggi("00200").saldoiniziale, 40.0);
    EXPECT_EQ(leggi("00200").saldo, 50.0);
    EXPECT_EQ(fake.messages(), std::vector<QString>{"Il conto Conto chiuso non è registrato"});
    EXPECT_EQ(fake.events.back().title, "ATTENZIONE");
    EXPECT_EQ(fake.events.back().icon, Icon::Information);

    const Stato dopo = stato();
    EXPECT_EQ(aggiornaSaldiIniziali(false), EsitoAggiornamentoSaldi::Aggiornato);
    EXPECT_EQ(stato(), dopo);
}

TEST_F(SaldiIniziali, ConvertsLireWhenConfirmed)
{
    contesto().sessione.fattorecambio = 1936.27;
    precedente("00100", "Banca", -1000000);
    corrente("00100", "Banca", 0, 0, 0);
    const Stato prima = stato();
    fake.answers = {Answer::No};
    EXPECT_EQ(aggiornaSaldiIniziali(true), EsitoAggiornamentoSaldi::NonConfermato);
    EXPECT_EQ(stato(), prima);
    ASSERT_FALSE(fake.events.empty());
    EXPECT_EQ(fake.events.back().defaultAnswer, Answer::No);
    EXPECT_EQ(fake.events.back().title, "Attenzione");

    fake.answers = {Answer::Yes};
    EXPECT_EQ(aggiornaSaldiIniziali(true), EsitoAggiornamentoSaldi::Aggiornato);
    EXPECT_EQ(leggi("00100").saldoiniziale, -516.46);

    contesto().sessione.fattorecambio = 2000;
    precedente("00100", "Banca", 1011);
    fake.answers = {Answer::Yes};
    EXPECT_EQ(aggiornaSaldiIniziali(true), EsitoAggiornamentoSaldi::Aggiornato);
    EXPECT_EQ(leggi("00100").saldoiniziale, 0.51);
}

// The refusals, each before any question and with nothing changed.
TEST_F(SaldiIniziali, RefusalsChangeNothing)
{
    esempio();
    const Stato prima = stato();
    RecCt aperto;
    aperto.bilancioapertura = "n";
    scriviCt(aperto);
    EXPECT_EQ(aggiornaSaldiIniziali(true), EsitoAggiornamentoSaldi::AperturaGiaRegistrata);
    EXPECT_EQ(fake.messages(), std::vector<QString>{"Operazione non effettuabile. Bilancio apertura già effettuato."});
    EXPECT_EQ(stato().conti, prima.conti);

    for (const char* v : {"N", ""}) {
        aperto.bilancioapertura = v;
        scriviCt(aperto);
        EXPECT_EQ(aggiornaSaldiIniziali(false), EsitoAggiornamentoSaldi::Aggiornato) << v;
    }

    scriviCt({});
    const Stato dopo = stato();
    RecCt chiuso;
    chiuso.chiusurapatrimoniali = "n";
    ctPrecedente(chiuso);
    fake.events.clear();
    EXPECT_EQ(aggiornaSaldiIniziali(true), EsitoAggiornamentoSaldi::ChiusuraPrecedente);
    EXPECT_EQ(fake.messages(), std::vector<QString>{"Operazione non effettuabile. Chiusura conti patrimoniali "
                                                    "dell'anno precedente già effettuata."});
    EXPECT_EQ(stato(), dopo);
}

TEST_F(SaldiIniziali, NoPreviousYearOrNoPreviousChart)
{
    esempio();
    const Stato prima = stato();
    vmxReleaseIdle();
    QFile::remove(vmxFileName(nomeArchivioAnnoPrecedente("pc")));
    EXPECT_EQ(aggiornaSaldiIniziali(false), EsitoAggiornamentoSaldi::Fallito);
    ASSERT_FALSE(fake.messages().empty());
    EXPECT_TRUE(fake.messages()[0].contains("969"));  // then the unit tells nothing was changed
    EXPECT_EQ(stato(), prima);

    fake.events.clear();
    vmxReleaseIdle();
    QFile::remove(vmxFileName(nomeArchivioAnnoPrecedente("ct")));
    RecCt aperto;
    aperto.bilancioapertura = "n";
    scriviCt(aperto);
    EXPECT_EQ(aggiornaSaldiIniziali(false), EsitoAggiornamentoSaldi::AnnoPrecedenteAssente);
    EXPECT_EQ(fake.messages(), std::vector<QString>{"Archivi anno precedente non presenti"});
    EXPECT_FALSE(annoPrecedentePresente());
}

// An income account takes its previous balance; 0 once the previous year's
// income accounts were closed.
TEST_F(SaldiIniziali, IncomeAccountsTakeTheirBalanceToo)
{
    precedente("00310", "Merci c/acquisti", 70, "s", "e");
    corrente("00310", "Merci c/acquisti", 0, 5, 0, "e");
    EXPECT_EQ(aggiornaSaldiIniziali(false), EsitoAggiornamentoSaldi::Aggiornato);
    EXPECT_EQ(leggi("00310").saldoiniziale, 70.0);
    EXPECT_EQ(leggi("00310").saldo, 75.0);
    precedente("00310", "Merci c/acquisti", 0, "s", "e");
    EXPECT_EQ(aggiornaSaldiIniziali(false), EsitoAggiornamentoSaldi::Aggiornato);
    EXPECT_EQ(leggi("00310").saldoiniziale, 0.0);
}

// A failed rewrite (the 5th write) changes nothing and is reported.
TEST_F(SaldiIniziali, AFailedRewriteChangesNothing)
{
    for (int i = 0; i < 8; ++i) {
        precedente(chiaveConto(100 + i), QString("Conto %1").arg(i), 10 * i);
        corrente(chiaveConto(100 + i), QString("Conto %1").arg(i), 1, 0, 0);
    }
    const Stato prima = stato();
    int scritture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::UnitWrite && ++scritture == 5 ? int(VmxIoError) : 0;
    });
    EXPECT_EQ(aggiornaSaldiIniziali(false), EsitoAggiornamentoSaldi::Fallito);
    testhooks::setHook({});
    EXPECT_FALSE(fake.messages().empty());
    EXPECT_EQ(stato(), prima);
}

}  // namespace
}  // namespace yearendtest
