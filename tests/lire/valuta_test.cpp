// The currency rules of the two editions, each through the procedure that
// applies it: a row names the kind of difference, the edition, what the
// procedure is given and what it must give back.

#include "core/edition.h"
#include "core/format.h"
#include "duedates/bankfile.h"
#include "documents/bollariepilogativa.h"
#include "documents/totali.h"
#include "documents/vistadocumento.h"
#include "duedates/duedates.h"
#include "duedates/reminders.h"
#include "duedates/schedules.h"
#include "ledger/accountcard.h"
#include "ledger/chartprint.h"
#include "ledger/gridcheck.h"
#include "ledger/journalentry.h"
#include "ledger/journalview.h"
#include "ledger/openitems.h"
#include "parties/vista.h"
#include "printing/field_codes.h"
#include "registrations/acquistialtravaluta.h"
#include "registrations/vendite.h"
#include "spreadsheet/fatturato.h"
#include "support/colonne_edizioni.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"
#include "vat/settlement.h"
#include "warehouse/movimenticomponenti.h"
#include "warehouse/reports/movimenti.h"
#include "yearend/balancesheet.h"

#include <gtest/gtest.h>

#include <functional>

namespace lumera {
namespace {

constexpr double kFattore = 1936.27;
constexpr Edition L = Edition::Lire, E = Edition::Euro;

Money m(const char* testo) { return Money::fromDouble(QString::fromLatin1(testo).toDouble()); }
// Plain digits of an amount, "." for decimals: what a row expects.
QString t(Money x) { return QString::number(x.toDouble(), 'g', 15); }

// A balance check of two rows differing by `scarto`: the imbalance text, or
// "ok" when the rows may be registered, and the title shown.
// A document of one line on one VAT slot through its totals: the line's
// amount (quantity times price) and the slot's VAT.
QString documento(const char* quantita, const char* prezzo, const char* aliquota, Edition e, bool estera = false)
{
    Documento d;
    d.codiciivaslot[0] = QStringLiteral("A");
    d.aliquoteslot[0] = m(aliquota);
    d.codici[1] = QStringLiteral("X");
    d.quantitarighe[1] = m(quantita).toDouble();
    d.prezzi[1] = m(prezzo).toDouble();
    d.codiciiva[1] = QStringLiteral("A");
    RegoleTotali r;
    r.edizione = e;
    r.estera = estera;
    d.importi[1] = importoRiga(d, 1, r).toDouble();
    calcola1(d, r);
    return t(Money::fromDouble(d.importi[1])) + u' ' + t(d.impostaslot[0]);
}

QString bilancio(const char* scarto, Edition e)
{
    test::FakeUi fake;
    const QString conti[] = {QStringLiteral("00051"), QStringLiteral("00052")};
    const double dare[] = {1000 + QString::fromLatin1(scarto).toDouble(), 0};
    const double avere[] = {0, 1000};
    const EsitoGriglia g = controllagriglia(conti, dare, avere, e);
    if (g.esito == 0)
        return fake.events.empty() ? QStringLiteral("ok") : QStringLiteral("ok with a message");
    return QLatin1Char('[') + g.sbilancio + QStringLiteral("] ") + fake.events.back().title;
}

QString rate(const char* totale, Edition e)
{
    CondizioneScadenze c;
    c.tipopagamento = QStringLiteral("rb");
    c.numerorate = 3;
    c.primarata = 1;
    const PianoScadenze p = pianoscadenze(m(totale), QStringLiteral("20050115"), c, e);
    return t(p.importi[1]) + u' ' + t(p.importi[2]) + u' ' + t(p.importi[3]);
}

// "&Converti" of a registration typed in the second currency.
QString converti(const char* importo, Edition e)
{
    ImmissioneAltraValuta stato(e);
    double dare[] = {QString::fromLatin1(importo).toDouble()};
    double avere[] = {0};
    if (!stato.converti(dare, avere, kFattore))
        return QStringLiteral("refused");
    return t(Money::fromDouble(dare[0]));
}

QString carico(const char* prezzo, const char* quantita, Edition e)
{
    test::ContestoProtetto protetto;
    contesto().sessione.edizione = e;
    return t(valoreCaricoComponente(QString::fromLatin1(prezzo).toDouble(), QString::fromLatin1(quantita).toDouble()));
}

// The amount and currency positions of the bank file's "14" record.
QString riba(const char* importo, Edition e)
{
    RicevutaBancaria r;
    r.chiave = QStringLiteral("00000001");
    r.numerodocumento = QStringLiteral("100007");
    r.datadocumento = QStringLiteral("20020315");
    r.cliente = QStringLiteral("00051");
    r.importo = m(importo);
    r.datascadenza = QStringLiteral("20050401");
    r.voce.descrizione = QStringLiteral("Rossi");
    r.voce.indirizzo = QStringLiteral("Via Verdi 2");
    r.voce.cap = QStringLiteral("20100");
    r.voce.citta = QStringLiteral("Milano");
    r.voce.provincia = QStringLiteral("MI");
    r.voce.partitaiva = QStringLiteral("01234567897");
    r.voce.abi = QStringLiteral("3069");
    r.voce.cab = QStringLiteral("09400");
    CodiciRiba k{QStringLiteral("ab12c"), QStringLiteral("3069"), QStringLiteral("1600"), QStringLiteral("K1"), true};
    DatiAzienda a{QStringLiteral("Acme"), QStringLiteral("Via Roma 1"), QStringLiteral("Milano"),
                  QStringLiteral("09876543210")};
    const FileRiba f = componiriba({r}, k, a, QStringLiteral("15/03/2005"), e);
    if (!f.rifiuto.isEmpty() || f.record.size() < 2)
        return f.rifiuto;
    return QString::fromLatin1(f.record[1].mid(33, 13)) + u'|' + QString::fromLatin1(f.record[1].mid(119, 1)) + u'|';
}

QString campo188(const char* totale, Edition e)
{
    StatoStampa s;
    s.edizione = e;
    s.fattorecambio = kFattore;
    s.totali.totalefattura = m(totale);
    const CampoModulo* c = campomodulo(QStringLiteral("188"), e);
    return QLatin1Char('[') + valorecampo(QStringLiteral("188"), s).testo + QStringLiteral("] ") +
           QString::number(c ? c->larghezza : 0);
}

struct Riga {
    const char* tipo;
    Edition edizione;
    std::function<QString()> procedura;
    const char* atteso;
};

TEST(ValutaEdizioni, EveryKindOfDifferenceThroughItsProcedure)
{
    const ProfiloEdizione& pl = profiloEdizione(L);
    const Riga righe[] = {
        // VAT of a registration row.
        {"row VAT", L, [] { return t(ivaRiga(m("1005"), m("4"), L)); }, "41"},
        {"row VAT", L, [] { return t(ivaRiga(m("1002"), m("4"), L)); }, "40"},
        {"row VAT", L, [] { return t(ivaRiga(m("1000"), m("20"), L)); }, "200"},
        {"row VAT", E, [] { return t(ivaRiga(m("100.10"), m("20"), E)); }, "20.02"},
        {"row VAT", E, [] { return t(ivaRiga(m("10.01"), m("20"), E)); }, "2"},
        // VAT of a row typed in the second currency, before "&Converti".
        {"second-currency VAT", L, [] { return t(ivaRigaAltraValuta(ImmissioneAltraValuta(L), m("100.10"), m("20"))); },
         "20.02"},
        {"second-currency VAT", L, [] { return t(ivaRigaAltraValuta(ImmissioneAltraValuta(L), m("10.01"), m("20"))); },
         "2.01"},
        {"second-currency VAT", E, [] { return t(ivaRigaAltraValuta(ImmissioneAltraValuta(E), m("1005"), m("4"))); },
         "41"},
        // "&Converti in Lire" / "&Converti in Euro".
        {"conversion", L, [] { return converti("5.16", L); }, "9991"},
        {"conversion", E, [] { return converti("1000000", E); }, "516.46"},
        // The three settlement totals.
        {"settlement", L, [] { return t(arrotondaTotale(m("1400"), true)); }, "1000"},
        {"settlement", L, [] { return t(arrotondaTotale(m("1600"), true)); }, "2000"},
        {"settlement", L, [] { return t(arrotondaTotale(m("2499"), true)); }, "2000"},
        {"settlement", L, [] { return t(arrotondaTotale(m("2600"), true)); }, "3000"},
        {"settlement", L, [] { return t(arrotondaTotale(m("-1400"), true)); }, "-1000"},
        {"settlement", L, [] { return t(arrotondaTotale(m("-1600"), true)); }, "-2000"},
        {"settlement", E, [] { return t(arrotondaTotale(m("1234.50"), false)); }, "1235"},
        // The annual lists, printed in full.
        {"annual lists", L, [&] { return formatta(roundThousandLireLists(m("1500")), pl.mascheraConZero(QStringLiteral("###,###,##0.00"))); }, "1.000"},
        {"annual lists", L, [] { return t(roundThousandLireLists(m("1501"))); }, "2000"},
        {"annual lists", L, [] { return t(roundThousandLireLists(m("999"))); }, "1000"},
        {"annual lists", L, [&] { return formatta(roundThousandLireLists(m("500")), pl.mascheraConZero(QStringLiteral("###,###,##0.00"))); }, "0"},
        // Masks of the same width.
        {"masks", L, [&] { return formatta(0.0, pl.maschera(QStringLiteral("###,###,##0.00"))); }, ""},
        {"masks", L, [&] { return formatta(0.0, pl.mascheraConZero(QStringLiteral("###,###,##0.00"))); }, "0"},
        {"masks", L, [&] { return formatta(1234567.0, pl.maschera(QStringLiteral("###,###,##0.00"))); }, "1.234.567"},
        {"masks", L, [&] { return pl.maschera(QStringLiteral("###,###,##0.00")); }, "##,###,###,###"},
        {"masks", E, [] { return profiloEdizione(E).maschera(QStringLiteral("###,###,##0.00")); }, "###,###,##0.00"},
        // Document computations: a Lire document in whole Lire (line half
        // up, VAT + 0,9), a foreign one to the cent (VAT + 0,009), Euro to the cent.
        {"document", L, [] { return documento("3", "335", "4", L); }, "1005 41"},
        {"document", L, [] { return documento("3", "333.5", "20", L); }, "1001 201"},  // 200,2 + 0,9
        {"document", L, [] { return documento("1", "10.01", "20", L, true); }, "10.01 2.01"},
        {"document", E, [] { return documento("1", "10.01", "20", E); }, "10.01 2"},
        {"document", E, [] { return documento("3", "33.335", "20", E); }, "100.01 20"},  // 20,002
        // Balance checks.
        {"balance", L, [] { return bilancio("1", L); }, "[ 1] SBILANCIO"},
        {"balance", E, [] { return bilancio("0.01", E); }, "[0,01] SBILANCIO"},
        {"balance", E, [] { return bilancio("0.004", E); }, "ok"},
        // Journal lists.
        {"journal", L, [] { return colonnaImporto(1500, L); }, "       1500"},
        {"journal", L, [] { return colonnaImporto(0, L); }, "           "},
        {"journal", E, [] { return colonnaImporto(1500, E); }, "    1500,00"},
        // Due-date instalments through the generator.
        {"instalments", L, [] { return rate("1000", L); }, "334 333 333"},
        {"instalments", E, [] { return rate("100", E); }, "33.34 33.33 33.33"},
        // Values the Euro edition brings to the cent before storing.
        {"component load", E, [] { return carico("1.25", "0.5", E); }, "0.62"},
        {"component load", L, [] { return carico("1.25", "0.5", L); }, "0.625"},
        // Second-currency prints.
        {"second-currency print", L, [] { return t(ValutaSchede{L, true, kFattore}.importo(1000000)); }, "516.46"},
        {"second-currency print", E, [] { return t(ValutaSchede{E, true, kFattore}.importo(516.46)); }, "1000006"},
        // Turnover analyses and card charts.
        {"chart scale", L, [] { return QString::number(valoreGrafico(m("12345678"), true)); }, "12"},
        {"chart scale", E, [] { return QString::number(valoreGrafico(m("12345.67"), false)); }, "12"},
        {"chart scale", L, [] { return QString::number(FormatiVista::per(L).unitaGrafico, 'f', 0); }, "1000000"},
        {"chart note", L, [] { return profiloEdizione(L).notaGrafico; }, "Valori in milioni"},
        // Electronic bank receipts.
        {"bank file", L, [] { return riba("1500000", L); }, "0000001500000| |"},
        {"bank file", E, [] { return riba("774.69", E); }, "0000000077469|E|"},
        // The layout field [188].
        {"layout [188]", L, [] { return campo188("1000000", L); }, "[       516,46] 13"},
        {"layout [188]", E, [] { return campo188("516.46", E); }, "[     1.000.006] 14"},
    };
    for (const Riga& r : righe)
        EXPECT_EQ(r.procedura(), QString::fromUtf8(r.atteso))
            << r.tipo << " in " << qPrintable(profiloEdizione(r.edizione).programma);
}

// The captions and texts of both programs.
TEST(ValutaEdizioni, TheTextsOfBothPrograms)
{
    struct Caso {
        Edition e;
        const char *converti, *colonna, *seconda, *titolo;
    };
    const Caso casi[] = {
        {E, "&Converti in Euro", "In Euro", "Stampa documento in Euro ?", "Registrazione fattura acquisto in Lire"},
        {L, "&Converti in Lire", "In Lire", "Stampa documento in Lire ?", "Registrazione fattura acquisto in Euro"},
    };
    for (const Caso& c : casi) {
        const ProfiloEdizione& p = profiloEdizione(c.e);
        EXPECT_EQ(p.pulsanteConverti, QString::fromLatin1(c.converti));
        EXPECT_EQ(p.colonnaValuta, QString::fromLatin1(c.colonna));
        EXPECT_EQ(p.secondaStampa, QString::fromLatin1(c.seconda));
        EXPECT_EQ(p.inSecondaValutaTitolo(QStringLiteral("Registrazione fattura acquisto")), QString::fromLatin1(c.titolo));
    }
    EXPECT_EQ(profiloEdizione(E).informazioni, "Informazioni su Lumera IV Euro");
    EXPECT_EQ(profiloEdizione(L).informazioni, "Informazioni su Lumera IV");
}

// The amount columns of the views and prints: whole Lire, Euro to the cent,
// in the same place in both editions.
TEST(ValutaEdizioni, AmountColumnsKeepTheirPlaceInBothEditions)
{
    using Colonna = std::function<QString(Money, Edition)>;
    const auto lire = [](Edition e) { return e == L; };
    const std::pair<const char*, Colonna> colonne[] = {
        {"due dates", [](Money x, Edition e) { return importoScadenza(x, e); }},
        {"chart of accounts print", [&](Money x, Edition e) { return importoStampaPiano(x.toDouble(), lire(e)); }},
        {"balance sheet", [&](Money x, Edition e) { return rigaImportoBilancio(QStringLiteral("Cassa"), x, lire(e)); }},
        {"open documents", [](Money x, Edition e) {
             return rigaSospeso(QStringLiteral("7"), QStringLiteral("15/03/2005"), QStringLiteral("Rossi"), x,
                                QStringLiteral("k"), e);
         }},
        {"account card", [](Money x, Edition e) { return importoColonna(x, ValutaSchede{e, false, 1}); }},
        {"reminders", [](Money x, Edition e) {
             return rigaSollecito(QStringLiteral("100012"), QStringLiteral("20050315"), x, QStringLiteral("20050415"), e);
         }},
        {"summary delivery note", [](Money x, Edition e) {
             return rigaSorgente(QStringLiteral("12"), QStringLiteral("20050315"), x, QString(), QString(),
                                 QStringLiteral("k"), e);
         }},
        {"stock movements", [&](Money x, Edition e) {
             MovimentoLetto l;
             l.tipo = QStringLiteral("CA");
             l.data = QStringLiteral("20050315");
             l.valore = x.toDouble();
             return rigaStampaMovimento(l, lire(e)).right(14);  // the value column (the quantity keeps decimals)
         }},
        {"open items", [](Money x, Edition e) {
             RecMovContabili l;
             l.dare = x.toDouble();
             return rigaPartita(l, e);
         }},
    };
    for (const auto& [nome, colonna] : colonne)
        test::verificaColonna(nome, colonna);
}

}  // namespace
}  // namespace lumera
