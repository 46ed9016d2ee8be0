// A transaction's stages on one record: what a later stage's revision or
// cancellation does to the stock an earlier stage stands on, checked against
// the stock rebuild after every step.

#include "documents/catena_fixture.h"

#include <gtest/gtest.h>

using namespace lumera;

namespace {

using documentstest::Catena;
using libritest::q;

// The archives a refused revision must leave as they were.
struct Archivi {
    std::vector<std::pair<QString, RecDocumenti>> xx;
    std::vector<std::pair<QString, RecMovimMagazzino>> mm;
    std::vector<std::pair<QString, RecMagazzino>> ma;
    std::vector<std::pair<QString, RecMovContabili>> mc;
};

template <class R>
bool uguali(const std::vector<std::pair<QString, R>>& a, const std::vector<std::pair<QString, R>>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].first != b[i].first || !R::type().equal(a[i].second, b[i].second))
            return false;
    return true;
}

class Stadi : public Catena {
protected:
    Archivi archivi()
    {
        return {all<RecDocumenti>(q("xx")), all<RecMovimMagazzino>(q("mm")), all<RecMagazzino>(q("ma")),
                all<RecMovContabili>(q("mc"))};
    }
    void comeprima(const Archivi& a)
    {
        const Archivi b = archivi();
        EXPECT_TRUE(uguali(a.xx, b.xx));
        EXPECT_TRUE(uguali(a.mm, b.mm));
        EXPECT_TRUE(uguali(a.ma, b.ma));
        EXPECT_TRUE(uguali(a.mc, b.mc));
    }
};

// A delivery note of warehouse 02 and its deferred invoice, revised while 01
// is in use: the note's lines, warehouse and movements stay as they stand.
TEST_F(Stadi, ADeferredInvoiceRevisedElsewhereLeavesTheNotesStockWhereItStands)
{
    inUso("02");
    ASSERT_TRUE(emetti(4, 40, "Bianchi Spa", {{"A", 6, 10}, {"B", 2, 5}}).registrato());
    ASSERT_TRUE(daPrecedente(5, 40, 5, 12).registrato());
    magazzinoCoerente("issued");
    const RecDocumenti emesso = all<RecDocumenti>(q("xx")).front().second;
    ASSERT_FALSE(emesso.movimentomagazzino[1].isEmpty());
    inUso("01");

    const struct {
        const char* nome;
        std::function<void(Documento&)> cambia;
        const char* testo;
        int riga;
        CampoDocumento campo;
    } rifiutati[] = {
        {"quantity", [](Documento& d) { d.quantitarighe[1] = 9; },
         "La riga 1 è stata scaricata dalla bolla: variarla dalla revisione della bolla", 1, CampoDocumento::Quantita},
        {"code", [](Documento& d) { d.codici[2] = q("A"); },
         "La riga 2 è stata scaricata dalla bolla: variarla dalla revisione della bolla", 2, CampoDocumento::Codice},
        {"line emptied",
         [](Documento& d) {
             d.codici[2].clear();
             d.descrizioni[2].clear();
             d.codiciiva[2].clear();
             d.quantitarighe[2] = d.prezzi[2] = d.importi[2] = 0;
         },
         "La riga 2 è stata scaricata dalla bolla: variarla dalla revisione della bolla", 2, CampoDocumento::Codice},
        {"line added",
         [](Documento& d) {
             documentstest::riga(d, 3, "B", 1, 5, "22", "00041");
         },
         "La riga 3 non è nella bolla: aggiungerla dalla revisione della bolla", 3, CampoDocumento::Codice},
    };
    for (const auto& c : rifiutati) {
        SCOPED_TRACE(c.nome);
        const Archivi prima = archivi();
        const EsitoDocumento e = rivedi(8, 12, c.cambia);
        EXPECT_FALSE(e.registrato());
        EXPECT_EQ(e.rifiuto.testo, q(c.testo));
        EXPECT_EQ(e.rifiuto.riga, c.riga);
        EXPECT_EQ(e.rifiuto.pagina10, 0);
        EXPECT_EQ(e.rifiuto.campo, c.campo);
        comeprima(prima);
    }

    // A price, a description and a "*" line: the invoice is posted again,
    // stock and movements untouched.
    const auto movimenti = all<RecMovimMagazzino>(q("mm"));
    const auto articoli = all<RecMagazzino>(q("ma"));
    const EsitoDocumento e = rivedi(8, 12, [](Documento& d) {
        d.prezzi[1] = 11;
        d.descrizioni[2] = q("Libro rilegato");
        d.codici[3] = q("*");
        d.descrizioni[3] = q("Consegna al piano");
    });
    ASSERT_TRUE(e.registrato()) << e.rifiuto.testo.toStdString();
    const RecDocumenti rivisto = all<RecDocumenti>(q("xx")).front().second;
    EXPECT_EQ(rivisto.codicemagazzino, q("02"));
    EXPECT_EQ(rivisto.prezzo[1], 11);
    EXPECT_EQ(rivisto.codicearticolo[3], q("*"));
    EXPECT_EQ(rivisto.movimentomagazzino, emesso.movimentomagazzino);
    EXPECT_TRUE(uguali(all<RecMovimMagazzino>(q("mm")), movimenti));
    EXPECT_TRUE(uguali(all<RecMagazzino>(q("ma")), articoli));
    magazzinoCoerente("revised");
    contiCoerenti("revised");

    // Invoice and note cancelled: every article back at its initial stock.
    EXPECT_EQ(annulla(8, 12), EsitoAnnullaDocumento::Annullato);
    EXPECT_EQ(annulla(4, 40), EsitoAnnullaDocumento::Annullato);
    magazzinoCoerente("cancelled");
    EXPECT_TRUE(all<RecMovimMagazzino>(q("mm")).empty());
    for (const auto& [chiave, a] : all<RecMagazzino>(q("ma"))) {
        EXPECT_EQ(a.esistenza, 100) << chiave.toStdString();
        EXPECT_EQ(a.scarico, 0) << chiave.toStdString();
    }
}

// A confirmation of 5 carried on into a pro-forma note, the note revised:
// the commitment moves by the change, in the record's own warehouse.
TEST_F(Stadi, TheCommitmentFollowsTheRevisionsOfAProFormaNote)
{
    inUso("01");
    ASSERT_TRUE(emetti(2, 20, "Bianchi Spa", {{"A", 5, 10}}).registrato());
    ASSERT_TRUE(daPrecedente(2, 20, 2, 30).registrato());
    EXPECT_EQ(in("01", "A").impegnato, 5);
    magazzinoCoerente("note issued");
    const struct {
        const char* magazzino;
        double quantita;
    } passi[] = {{"01", 6}, {"01", 4}, {"02", 7}};
    for (const auto& p : passi) {
        SCOPED_TRACE(std::string(p.magazzino) + " " + std::to_string(p.quantita));
        inUso(p.magazzino);
        const EsitoDocumento e = rivedi(3, 30, [&](Documento& d) { d.quantitarighe[1] = p.quantita; });
        ASSERT_TRUE(e.registrato()) << e.rifiuto.testo.toStdString();
        EXPECT_EQ(in("01", "A").impegnato, p.quantita);
        EXPECT_EQ(in("01", "A").disponibilita, 100 - p.quantita);
        EXPECT_EQ(in("02", "A").impegnato, 0);
        EXPECT_EQ(all<RecDocumenti>(q("xx")).front().second.codicemagazzino, q("01"));
        magazzinoCoerente("revised");
    }
    // Delivered from its own warehouse: nothing left committed.
    inUso("01");
    ASSERT_TRUE(daPrecedente(3, 30, 4, 40).registrato());
    EXPECT_EQ(in("01", "A").impegnato, 0);
    EXPECT_EQ(in("01", "A").esistenza, 93);
    magazzinoCoerente("delivered");
}

// A stage that wrote movements, cancelled on a record that keeps the stage
// before it: the record names none of its deleted movements.
TEST_F(Stadi, ACancelledStageTakesItsMovementKeysWithIt)
{
    const struct {
        const char* nome;
        int tipo;            // the first stage's kind
        const char* parte;
        int precedente, successivo;  // issue from previous
        int opzione;                 // the cancellation of the second
    } casi[] = {
        {"confirmation, delivery note", 2, "Bianchi Spa", 2, 4, 4},
        {"pro-forma note, delivery note", 3, "Bianchi Spa", 3, 4, 4},
        {"pro-forma invoice, delivery note", 7, "Bianchi Spa", 4, 4, 4},
        {"confirmation, accompanying invoice", 2, "Bianchi Spa", 2, 6, 8},
        {"supplier order, goods-in note", 11, "Alfa Srl", 6, 7, 11},
    };
    int numero = 20;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const int primo = ++numero, secondo = ++numero;
        ASSERT_TRUE(emetti(c.tipo, primo, c.parte, {{"A", 3, 10}, {"B", 1, 5}}).registrato());
        ASSERT_TRUE(daPrecedente(c.precedente, primo, c.successivo, secondo).registrato());
        EXPECT_EQ(annulla(c.opzione, secondo), EsitoAnnullaDocumento::Annullato);
        const auto xx = all<RecDocumenti>(q("xx"));
        ASSERT_FALSE(xx.empty());
        for (const QString& m : xx.back().second.movimentomagazzino)
            EXPECT_TRUE(m.isEmpty());
        magazzinoCoerente(c.nome);
    }
}

}  // namespace
