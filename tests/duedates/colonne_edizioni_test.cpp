// The amounts of the due-date views and prints and of the bank receipts in
// both editions, each built by the procedure the window or print uses:
// "###,###,##0.00" in Euro, "##,###,###,###" (zero blank) in whole Lire.

#include "core/keys.h"
#include "duedates/bankreceipts.h"
#include "duedates/schedules.h"
#include "printing/print_fixture.h"
#include "support/books_fixture.h"
#include "support/colonne_edizioni.h"

namespace bookstest {
namespace {

using test::comeColonna;
using test::verificaColonna;
using test::ZeroMostrato;

constexpr Edition L = Edition::Lire, E = Edition::Euro;

QString b(int n) { return QString(n, QLatin1Char(' ')); }

class ColonneEdizioni : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        standardChart();
        test::stampaDiProva(uscita);
    }
    void TearDown() override
    {
        installaUscitaStampa(nullptr);
        Books::TearDown();
    }

    // The schedule print of one direct remittance of `x`, due on a day of its own.
    QStringList stampaDiUna(Money x, Edition e)
    {
        const QString giorno = QStringLiteral("200504%1").arg(++voci, 2, 10, QLatin1Char('0'));
        RecScadClientiRd r;
        r.numerodocumento = QStringLiteral("100012");
        r.datadocumento = QStringLiteral("20050110");
        r.cliente = QStringLiteral("00051");
        r.importo = x.toDouble();
        r.datascadenza = giorno;
        r.clientescadenza = r.cliente + giorno;
        put(QStringLiteral("sd"), chiaveNumerata(voci), r);
        RichiestaStampaScadenzario q;
        q.scadenzario = Scadenzario::RimesseDirette;
        q.dal = giorno;
        q.azienda = QStringLiteral("Ditta Rossi");
        q.data = QStringLiteral("15/03/2005");
        q.edizione = e;
        EXPECT_EQ(stampascadenzario(q, superficie).esito, EsitoStampa::Stampato);
        return uscita.righeStampate();
    }

    int voci = 0;
    test::UscitaProva uscita;
    SuperficieStampa superficie;
};

VoceScadenzario voce(Money x)
{
    VoceScadenzario v;
    v.chiave = QStringLiteral("00000001");
    v.numerodocumento = QStringLiteral("100012");
    v.datadocumento = QStringLiteral("20050110");
    v.conto = QStringLiteral("00051");
    v.nome = QStringLiteral("Rossi");
    v.importo = x;
    v.datascadenza = QStringLiteral("20050401");
    v.tipopagamento = QStringLiteral("rb");
    return v;
}

RicevutaBancaria ricevuta(Money x)
{
    RicevutaBancaria r;
    r.chiave = QStringLiteral("00000001");
    r.numerodocumento = QStringLiteral("100007");
    r.datadocumento = QStringLiteral("20050315");
    r.cliente = QStringLiteral("00051");
    r.importo = x;
    r.datascadenza = QStringLiteral("20050515");
    r.voce.descrizione = QStringLiteral("Rossi");
    r.voce.citta = QStringLiteral("Milano");
    r.voce.partitaiva = QStringLiteral("01234567890");
    return r;
}

DatiStampaRicevute dati(Edition e)
{
    DatiStampaRicevute d;
    d.edizione = e;
    return d;
}

// The schedule view (amount at 49-62), the change list (51-64) and the
// print (50-63) of each schedule, and the print's total.
TEST_F(ColonneEdizioni, DueDateSchedules)
{
    for (const Scadenzario sc : {Scadenzario::RimesseDirette, Scadenzario::RicevuteBancarie, Scadenzario::Fornitori}) {
        SCOPED_TRACE(int(sc));
        verificaColonna("schedule view", [&](Money x, Edition e) { return rigaVista(voce(x), sc, e).mid(48, 14); },
                        ZeroMostrato::Vuoto);
        verificaColonna("schedule change list",
                        [&](Money x, Edition e) { return rigaVariazione(voce(x), sc, e).mid(50, 14); },
                        ZeroMostrato::Vuoto);
        verificaColonna("schedule print",
                        [&](Money x, Edition e) { return rigaStampaScadenzario(voce(x), sc, e).mid(49, 14); },
                        ZeroMostrato::Vuoto);
    }
    verificaColonna("schedule print, page row", [&](Money x, Edition e) {
        return stampaDiUna(x, e).filter(QStringLiteral("100012 10/01/2005")).value(0).mid(49, 14);
    }, ZeroMostrato::Vuoto);
    verificaColonna("schedule print, total", [&](Money x, Edition e) {
        const QString totale = stampaDiUna(x, e).filter(QStringLiteral("Totale importo: ")).value(0);
        return comeColonna(totale.mid(16));
    }, ZeroMostrato::Vuoto);
}

// STRB: the amount in figures ([11], 14 characters) and the receipt list's
// rows (amount at 5-18) and totals: the paper list's "###,###,##0.00", the
// bank file's "##,###,###,##0.00"; "##,###,###,###" for both in Lire.
TEST_F(ColonneEdizioni, BankReceipts)
{
    verificaColonna("receipt, amount in figures", [](Money x, Edition e) {
        return rigaricevuta(QStringLiteral("[11]") + b(10), ricevuta(x), dati(e));
    });
    const QString oggi = QStringLiteral("15/03/2005");
    verificaColonna("receipt list, row", [&](Money x, Edition e) {
        return paginedistinta({ricevuta(x)}, distintaRicevuteCarta(), oggi, 65, e)[0][3].mid(4, 14);
    }, ZeroMostrato::Vuoto);
    for (const VarianteDistinta& v : {distintaRicevuteCarta(), distintaRicevuteFile()}) {
        verificaColonna("receipt list, total " + v.formatoTotale.toStdString(), [&](Money x, Edition e) {
            const QString totale = paginedistinta({ricevuta(x)}, v, oggi, 65, e)[0].back();
            return comeColonna(totale.mid(8), int(v.formatoTotale.size()));
        }, ZeroMostrato::Vuoto);
    }
}

// STRB, the amount in words ([12]): Lire with the thousands and above in
// words, "/" and the last three digits; Euro the whole amount in words ("uno"
// for a last 01), "," and the cents.
TEST_F(ColonneEdizioni, BankReceiptAmountInWords)
{
    struct Caso {
        std::int64_t centesimi;
        Edition edizione;
        const char* parole;
    };
    const Caso casi[] = {
        {150000000, L, "unmilionecinquecentomila/000"},
        {123456700, L, "unmilioneduecentotrentaquattromila/567"},
        {100100, L, "mille/001"},
        {77469, E, "settecentosettantaquattro,69"},
        {120101, E, "milleduecentouno,01"},
        {150000000, E, "unmilionecinquecentomila,00"},
    };
    for (const Caso& c : casi) {
        const QString riga =
            rigaricevuta(QStringLiteral("[12]"), ricevuta(Money::fromCents(c.centesimi)), dati(c.edizione));
        EXPECT_EQ(riga, QString::fromLatin1(c.parole)) << c.centesimi;
    }
}

}  // namespace
}  // namespace bookstest
