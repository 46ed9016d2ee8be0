// Every figure of the warehouse, component, product, commission and balance
// sheet prints whole and apart from its neighbours, in both editions: each
// print's lines built by the procedures the print itself calls, with
// 30-character names and figures of 12 to 16 digits that fill or pass their
// columns, then read back word by word.

#include "core/context.h"
#include "core/money.h"
#include "parties/stampeagenti.h"
#include "support/cifre_intere.h"
#include "support/context_guard.h"
#include "warehouse/lifo/stampalifo.h"
#include "warehouse/reports/fuoriscorta.h"
#include "warehouse/reports/inventario.h"
#include "warehouse/reports/listino.h"
#include "warehouse/reports/movimenti.h"
#include "warehouse/reports/parametrica.h"
#include "warehouse/reports/schedaprodotto.h"
#include "warehouse/reports/stampecomponenti.h"
#include "yearend/balancesheet.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lumera {
namespace {

QString q(const char* s) { return QString::fromUtf8(s); }
Money m(const char* s) { return Money::fromDouble(QString::fromLatin1(s).toDouble()); }

// A name as long as the cards take it, and a code of 13.
const QString kNome = q("Costruzioni Meccaniche Rossi S");
const QString kArticolo = q("ART0000000001");

struct RigaAttesa {
    QString riga;
    QStringList cifre;  // as the page must show them, in order
};

struct Stampa {
    const char* nome;
    // The lines in the edition; `lire` the Lire program's figures.
    std::function<std::vector<RigaAttesa>(bool lire)> righe;
};

// The figure of the edition: Euro with its cents, Lire whole.
QString ed(bool lire, const char* euro, const char* lireIntere) { return q(lire ? lireIntere : euro); }

std::vector<RigaAttesa> lifo(bool lire)
{
    ArticoloLifo a{kArticolo, kNome, q("KG"), m("999999999.99"), {}};
    a.strati.strato[1] = {m("999999.99"), 1499999.99};
    a.strati.strato[2] = {m("12345.67"), 12345.67};
    std::vector<RigaAttesa> r{
        {primaRigaLifo(a, lire),
         {q("999999999,99"), q("999999,99"), q("1499999,99"), ed(lire, "1499999975000,00", "1499999975000")}},
        {rigaStratoLifo(a.strati.strato[2], lire),
         {q("12345,67"), q("12345,67"), ed(lire, "152415567,75", "152415568")}}};
    const QStringList chiusura = chiusuraArticoloLifo(valoreArticoloLifo(a), lire);
    r.push_back({chiusura.at(1), {ed(lire, "1500152390567,75", "1500152390568")}});
    r.push_back({rigaValoreTotaleLifo(valoreArticoloLifo(a), lire),
                 {ed(lire, "1.500.152.390.567,75", "1.500.152.390.568")}});
    return r;
}

std::vector<RigaAttesa> inventario(bool lire)
{
    const Money valore = lire ? m("18289777778") : m("18289777778.01");
    const QString testo = ed(lire, "18.289.777.778,01", "18.289.777.778");
    return {{rigaInventario({kArticolo, kNome + u'X', m("1851.84"), valore}, lire), {q("1.851,84"), testo}},
            {rigaTotaliInventario({m("1851.84"), valore}, lire), {q("1.851,84"), testo}}};
}

std::vector<RigaAttesa> parametrica(bool lire)
{
    RichiestaParametrica r;
    for (int box : {0, 3, 9, 11, 14, 21, 25, 28, 29})
        r.caselle[size_t(box)] = true;
    r.listino2 = q("2");
    const ColonneScelte colonne(r, lire);
    ArticoloParametrico a;
    a.testi[0] = kArticolo;
    a.testi[3] = kNome + u'X';
    a.testi[9] = q("KG");
    a.peso = 9999999.99;
    a.somme[1] = Money::fromUnits(1);  // loaded: the average is the load value
    a.somme[2] = lire ? m("999999999999") : m("999999999999.99");
    a.somme[9] = m("999999999.99");
    a.prezzi = {100000000, 110000000};
    const QString valore = ed(lire, "999.999.999.999,99", "999.999.999.999");
    TotaliParametrica t{};
    t[2] = a.somme[2];
    t[9] = a.somme[9];
    return {{colonne.riga(a),
             {kArticolo, q("KG"), q("9999999,99"), valore, q("999.999.999,99"), valore, q("100.000.000,00"),
              q("110.000.000,00")}},
            {colonne.rigaTotali(t), {valore, q("999.999.999,99")}}};
}

std::vector<RigaAttesa> fuoriScortaEListino(bool)
{
    return {{rigaFuoriScorta({kArticolo, kNome + u'X', m("99999999999.99")}), {q("99.999.999.999,99")}},
            {rigaListino({kArticolo, kNome + u'X', 99999999999.99}), {q("99.999.999.999,99")}}};
}

std::vector<RigaAttesa> movimenti(bool lire)
{
    MovimentoLetto mv;
    mv.tipo = q("sc");
    mv.data = q("20050315");
    mv.numerodocumento = q("1234567");
    mv.codicearticolo = kArticolo;
    mv.magazzino = q("01");
    mv.quantita = 999999999.99;
    mv.valore = lire ? 99999999999 : 99999999999.99;
    mv.nomeConto = kNome + u'X';
    return {{rigaStampaMovimento(mv, lire),
             {q("1234567"), kArticolo, q("01"), q("999.999.999,99"), ed(lire, "99.999.999.999,99", "99.999.999.999")}}};
}

std::vector<RigaAttesa> componenti(bool lire)
{
    std::vector<RigaAttesa> r;
    ComponenteStampato c;
    c.codice = q("COMP000000001");
    c.descrizione = kNome;
    c.unitamisura = q("KG");
    c.esistenzainiziale = c.carico = c.scarico = c.esistenzafinale = c.scortaminima = m("99999999999.99");
    c.valorecarico = lire ? m("99999999999") : m("99999999999.99");
    const QString q17 = q("99.999.999.999,99"), v = ed(lire, "99.999.999.999,99", "99.999.999.999");
    // STAMAGCO: the second line, then the totals.
    RichiestaStampaComponenti magazzino;
    TotaliComponenti t{};
    r.push_back({righeComponente(c, magazzino, lire, t).at(1), {q("KG"), q17, q17, v, q17, q17, q17}});
    r.push_back({rigaTotaliComponenti(t, magazzino, lire), {q17, q17, v, q17, q17, q17}});
    // Out of stock: the quantity missing.
    RichiestaStampaComponenti scorta;
    scorta.tipo = StampaComponenti::FuoriScorta;
    c.esistenzafinale = Money();
    c.scortaminima = m("999999999999.99");
    r.push_back({righeComponente(c, scorta, lire, t).at(0), {q("-999.999.999.999,99")}});
    // STAINVCO at the purchase price.
    RichiestaStampaComponenti inventario;
    inventario.tipo = StampaComponenti::Inventario;
    inventario.valorizzazione = Valorizzazione::UltimoPrezzoAcquisto;
    c.esistenzafinale = m("999998999.9");
    c.prezzo = 1000;
    TotaliComponenti ti{};
    const QString valore = ed(lire, "999.998.999.900,00", "999.998.999.900");
    r.push_back({righeComponente(c, inventario, lire, ti).at(0), {q("999.998.999,90"), valore}});
    r.push_back({rigaTotaliComponenti(ti, inventario, lire), {q("999.998.999,90"), valore}});
    // STAMOVCO: a movement and the totals.
    const MovimentoComponenteStampato mv{q("20050315"), q("COMP000000001"), kNome, m("999999999999.99"),
                                         m("999998999900"), m("99999999999.99")};
    r.push_back({rigaMovimentoComponente(mv, lire), {q("999.999.999.999,99"), valore, q17}});
    r.push_back({rigaTotaliMovimentiComponenti(mv.carico, mv.valorecarico, mv.scarico, lire),
                 {q("999.999.999.999,99"), valore, q17}});
    return r;
}

std::vector<RigaAttesa> schedaProdotto(bool)
{
    const RigaSchedaProdotto riga{1, q("COMP000000001"), kNome + u'X', q("KG"), m("125000"), m("99999999.99"),
                                  m("9999999999990")};
    // The finished-product sheet and the production order share their lines.
    return {{rigaSchedaProdotto(riga, true),
             {q("1"), q("KG"), q("125.000,00"), q("99.999.999,99"), q("9.999.999.999.990,00")}},
            {rigaSchedaProdotto(riga, false), {q("1"), q("KG"), q("125.000,00")}}};
}

std::vector<RigaAttesa> provvigioni(bool lire)
{
    const double importo = lire ? 1234567890123.0 : 1234567890123.45;
    const QString testo = ed(lire, "1.234.567.890.123,45", "1.234.567.890.123");
    std::vector<RigaAttesa> r;
    for (const ModelloStampaAgente* modello : {&kModelloProvvigioni, &kModelloBuonFine})
        r.push_back({rigaProvvigioneStampata(*modello, 12345, q("20050315"), kNome, importo).testo,
                     {q("12345"), q("15/03/2005"), testo}});
    return r;
}

std::vector<RigaAttesa> bilancio(bool lire)
{
    const Money importo = lire ? m("999999999999") : m("999999999999.99");
    return {{rigaImportoBilancio(kNome, importo, lire), {ed(lire, "999.999.999.999,99", "999.999.999.999")}},
            {rigaImportoBilancio(kNome, Money::fromUnits(1), lire), {ed(lire, "1,00", "1")}}};
}

TEST(CifreIntere, EveryPrintedFigureWholeAndApartInBothEditions)
{
    test::ContestoProtetto protetto;
    const Stampa stampe[] = {
        {"LIFO print", lifo},
        {"inventory", inventario},
        {"parametric list", parametrica},
        {"out of stock and price list", fuoriScortaEListino},
        {"stock movements", movimenti},
        {"component prints", componenti},
        {"product sheet and production order", schedaProdotto},
        {"commission prints", provvigioni},
        {"balance sheet", bilancio},
    };
    for (const Edition e : {Edition::Euro, Edition::Lire}) {
        contesto().sessione.edizione = e;
        const bool lire = e == Edition::Lire;
        for (const Stampa& s : stampe) {
            const std::vector<RigaAttesa> righe = s.righe(lire);
            for (std::size_t i = 0; i < righe.size(); ++i)
                test::verificaCifreIntere(std::string(s.nome) + (lire ? " Lire" : " Euro") + " line " +
                                              std::to_string(i + 1),
                                          righe[i].riga, righe[i].cifre);
        }
    }
}

// The checker itself: a cut figure and two figures run together fail it.
TEST(CifreIntere, TheCheckerSeesACutFigureAndFiguresRunTogether)
{
    struct Caso {
        const char* riga;
        QStringList cifre;
        bool intere;
    };
    const Caso casi[] = {
        {"A1   1.851,84 18.289.777.778,01", {q("1.851,84"), q("18.289.777.778,01")}, true},
        {"A1   1.851,8418.289.777.778,01", {q("1.851,84"), q("18.289.777.778,01")}, false},
        {"A1  999.998.999.90", {q("999.998.999.900,00")}, false},
        {"Valore totale:1.234,00", {q("1.234,00")}, true},
        {"A1   2,00 1,00", {q("1,00"), q("2,00")}, false},  // out of order
    };
    for (const Caso& c : casi) {
        ::testing::TestPartResultArray risultati;
        {
            ::testing::ScopedFakeTestPartResultReporter spia(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &risultati);
            test::verificaCifreIntere("case", q(c.riga), c.cifre);
        }
        EXPECT_EQ(risultati.size() == 0, c.intere) << c.riga;
    }
}

}  // namespace
}  // namespace lumera
