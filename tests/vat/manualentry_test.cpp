#include "core/engine/testhooks.h"
#include "core/format.h"
#include "vat/manualentry.h"
#include "vat/receiptsummary.h"
#include "vat_fixture.h"

namespace vattest {
namespace {

using bookstest::shown;

// The VAT of a typed row, exact: a double would give 1,00 for 10% of 10,05.
TEST(IvaRigaManuale, HalfACentUpThenWholeCentsOrWholeLire)
{
    struct Caso {
        std::int64_t centesimi;
        double aliquota;
        bool lire;
        std::int64_t attesa;  // cents; Lire in units
    } casi[] = {
        {10003, 20, false, 2001}, {-10003, 20, false, -2001}, {1005, 10, false, 101}, {10000, 0, false, 0},
        {100, 4.5, false, 5},     {10100, 20, true, 2100},    {-10100, 20, true, -2000}, {10000, 20, true, 2000},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.centesimi << " " << c.aliquota << (c.lire ? " lire" : ""));
        EXPECT_EQ(ivaRigaManuale(Money::fromCents(c.centesimi), c.aliquota, c.lire), Money::fromCents(c.attesa));
    }
}

class Manuale : public RegistriIva {
protected:
    void SetUp() override
    {
        RegistriIva::SetUp();
        standardChart();
        slot(0, QStringLiteral("20"), 20, QStringLiteral("Iva 20%"));
        slot(5, QStringLiteral("E"), 0, QStringLiteral("Esente"));
    }
    InserimentoManuale pieno(RegistroIva tipo)
    {
        InserimentoManuale in;
        in.tipo = tipo;
        in.registro = QStringLiteral("2");
        in.dataregistrazione = QStringLiteral("31/03/2005");
        in.numero = 123;
        in.datadocumento = QStringLiteral("28/02/2004");
        in.protocollo = 45;
        in.nome = tipo == RegistroIva::Vendite ? QStringLiteral("Rossi") : QStringLiteral("Bianchi");
        in.imponibile = Money::fromCents(10003);
        in.codiva = QStringLiteral("20");
        in.importoiva = Money::fromCents(2001);
        return in;
    }
    EsitoManuale registra(const InserimentoManuale& in)
    {
        const VmxHandle h = bookstest::openArchive(codiceRegistro(in.tipo));
        const EsitoManuale e = registraRigaManuale(in, h);
        VmxClose(h);
        return e;
    }
};

// Each refusal in its order, with its text (title "Errore") or a bare beep,
// and nothing written.
TEST_F(Manuale, TheRefusalsComeInOrder)
{
    struct Caso {
        const char* nome;
        std::function<void(InserimentoManuale&)> cambia;
        CampoManuale campo;
        const char* messaggio;  // "" beep only
    } casi[] = {
        {"name of no account", [](InserimentoManuale& in) { in.nome = QStringLiteral("Nessuno"); in.registro.clear(); },
         CampoManuale::Nome, ""},
        {"customer in purchases", [](InserimentoManuale& in) { in.nome = QStringLiteral("Rossi"); }, CampoManuale::Nome, ""},
        {"no register", [](InserimentoManuale& in) { in.registro.clear(); in.nome.clear(); }, CampoManuale::Registro, ""},
        {"no name", [](InserimentoManuale& in) { in.nome.clear(); in.dataregistrazione.clear(); }, CampoManuale::Nome,
         "Non è stato inserito il cliente/fornitore"},
        {"no registration date",
         [](InserimentoManuale& in) { in.dataregistrazione = QStringLiteral("__/__/2005"); in.numero = 0; },
         CampoManuale::DataRegistrazione, "Non è stata inserita la data"},
        {"registration date of another year", [](InserimentoManuale& in) { in.dataregistrazione = QStringLiteral("01/01/2004"); },
         CampoManuale::DataRegistrazione, "La data inserita non è valida"},
        {"no document date", [](InserimentoManuale& in) { in.datadocumento = QStringLiteral("__/__/____"); in.numero = 0; },
         CampoManuale::DataDocumento, "Non è stata inserita la data"},
        {"document date out of range", [](InserimentoManuale& in) { in.datadocumento = QStringLiteral("01/01/1949"); },
         CampoManuale::DataDocumento, "La data inserita non è valida"},
        {"no number", [](InserimentoManuale& in) { in.numero = 0; in.protocollo = 0; }, CampoManuale::Numero,
         "Non è stata inserito il documento"},
        {"no protocol", [](InserimentoManuale& in) { in.protocollo = 0; in.codiva.clear(); }, CampoManuale::Protocollo,
         "Non è stata inserito il protocollo"},
        {"no code", [](InserimentoManuale& in) { in.codiva.clear(); }, CampoManuale::CodiceIva,
         "Non è stata inserito il codice iva"},
        {"code not in the table", [](InserimentoManuale& in) { in.codiva = QStringLiteral("e"); }, CampoManuale::CodiceIva, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        fake->clear();
        InserimentoManuale in = pieno(RegistroIva::Acquisti);
        c.cambia(in);
        const EsitoManuale e = registra(in);
        EXPECT_EQ(e.campo, c.campo);
        EXPECT_FALSE(e.scritta());
        EXPECT_GE(fake->beeps(), 1);
        if (*c.messaggio) {
            ASSERT_EQ(fake->messages().size(), 1u);
            EXPECT_EQ(fake->messages()[0], QString::fromUtf8(c.messaggio));
            EXPECT_EQ(fake->events.back().title, QStringLiteral("Errore"));
        } else {
            EXPECT_TRUE(fake->messages().empty());
        }
    }
    EXPECT_TRUE(all<RecIvaAcquisti>(QStringLiteral("ia")).empty());
    EXPECT_EQ(counter(QStringLiteral("ia")).numero, 0);
}

// Sales accept only a customer, purchases a supplier or an agent; receipts
// take no name and keep no account.
TEST_F(Manuale, EachRegisterTakesItsOwnKindOfAccount)
{
    struct Caso {
        RegistroIva tipo;
        const char* nome;
        bool accettato;
    } casi[] = {
        {RegistroIva::Vendite, "Rossi", true},      {RegistroIva::Vendite, "Bianchi", false},
        {RegistroIva::Acquisti, "Bianchi", true},   {RegistroIva::Acquisti, "Spese", false},
        {RegistroIva::Corrispettivi, "", true},     {RegistroIva::Corrispettivi, "Nessuno", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << codiceRegistro(c.tipo).toStdString() << " " << c.nome);
        InserimentoManuale in = pieno(c.tipo);
        in.nome = QString::fromUtf8(c.nome);
        EXPECT_EQ(registra(in).scritta(), c.accettato);
    }
    const auto ic = all<RecIvaCorrispettivi>(QStringLiteral("ic"));
    ASSERT_EQ(ic.size(), 2u);
    EXPECT_EQ(ic[0].second.datadocumento, QStringLiteral("20040228"));
    EXPECT_EQ(ic[0].second.mese, QStringLiteral("03"));
    const auto iv = all<RecIvaVendite>(QStringLiteral("iv"));
    ASSERT_EQ(iv.size(), 1u);
    EXPECT_EQ(iv[0].second.cliente, QStringLiteral("00051"));
}

// A purchase line as written: six-digit number, five-digit protocol, the
// month of the registration date, the rate of the table; the number already
// there is written again.
TEST_F(Manuale, APurchaseLineAsWritten)
{
    putCounter(QStringLiteral("ia"), 41);
    ASSERT_EQ(registra(pieno(RegistroIva::Acquisti)).chiave, QStringLiteral(" 42"));
    const EsitoManuale e = registra(pieno(RegistroIva::Acquisti));
    ASSERT_TRUE(e.scritta());
    EXPECT_EQ(e.chiave, QStringLiteral(" 43"));
    const auto ia = all<RecIvaAcquisti>(QStringLiteral("ia"));
    ASSERT_EQ(ia.size(), 2u);
    const RecIvaAcquisti& a = ia[1].second;
    EXPECT_EQ(a.numerodocumento, QStringLiteral("000123"));
    EXPECT_EQ(a.protocollo, QStringLiteral("00045"));
    EXPECT_EQ(a.registroprotocollo, QStringLiteral("200045"));
    EXPECT_EQ(a.mese, QStringLiteral("03"));
    EXPECT_EQ(a.datadocumento, QStringLiteral("28/02/2004"));
    EXPECT_EQ(a.fornitore, QStringLiteral("00052"));
    EXPECT_EQ(a.aliquota, QStringLiteral(" 20"));
    EXPECT_EQ(a.importoiva, 20.01);
    EXPECT_EQ(counter(QStringLiteral("ia")).numero, 43);
}

// A line that cannot be written takes its number back: nothing written, the
// counter as it was, the failure told.
TEST_F(Manuale, AFailedWriteLeavesNothing)
{
    putCounter(QStringLiteral("iv"), 41);
    int scritture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::UnitWrite && ++scritture == 2 ? int(VmxIoError) : 0;
    });
    const EsitoManuale e = registra(pieno(RegistroIva::Vendite));
    testhooks::setHook(nullptr);
    EXPECT_NE(e.stato, VmxOk);
    EXPECT_FALSE(e.scritta());
    EXPECT_EQ(e.campo, CampoManuale::Nessuno);
    EXPECT_TRUE(e.chiave.isEmpty());
    EXPECT_TRUE(all<RecIvaVendite>(QStringLiteral("iv")).empty());
    EXPECT_EQ(counter(QStringLiteral("iv")).numero, 41);
    EXPECT_TRUE(shown(*fake, QStringLiteral("iva vendite")));
}

// The summary: a row per rate in first-met order, both bounds in, every
// register together.
TEST_F(Manuale, ReceiptsSummaryPerRate)
{
    corrispettivo(1, "1", "03", "20050301", 1, "20", 100, 20);
    corrispettivo(2, "1", "03", "20050305", 2, "10", 10, 1, " 10");
    corrispettivo(3, "2", "03", "20050310", 3, "2A", 50, 10);
    corrispettivo(4, "1", "03", "20050311", 4, "20", 1, 0.2);
    corrispettivo(5, "1", "03", "20050228", 5, "20", 1000, 200);
    corrispettivo(6, "1", "03", "20050306", 6, "V", 0, 7, " 4");
    const VmxHandle ic = bookstest::openArchive(QStringLiteral("ic"));
    const Riepilogo r = riepilogaCorrispettivi(ic, QStringLiteral("20050301"), QStringLiteral("20050310"));
    ASSERT_EQ(r.righe.size(), 3u);
    EXPECT_EQ(r.righe[0].aliquota, QStringLiteral(" 20"));
    EXPECT_EQ(r.righe[0].imponibile, Money::fromUnits(150));
    EXPECT_EQ(r.righe[0].iva, Money::fromUnits(30));
    EXPECT_EQ(r.righe[1].aliquota, QStringLiteral(" 10"));
    EXPECT_EQ(r.righe[2].aliquota, QStringLiteral(" 4"));
    EXPECT_EQ(importoRiepilogo(r.righe[2].imponibile, false), QString());
    EXPECT_EQ(importoRiepilogo(r.righe[2].totale(), false), QStringLiteral("7,00"));
    EXPECT_EQ(r.totale, Money::fromUnits(198));
    const Riepilogo vuoto = riepilogaCorrispettivi(ic, QStringLiteral("20050310"), QStringLiteral("20050301"));
    EXPECT_TRUE(vuoto.righe.empty());
    EXPECT_EQ(totaleRiepilogo(vuoto.totale, false), QStringLiteral("0,00"));
    VmxClose(ic);
}

// A read failing midway leaves the summary empty, reported.
TEST_F(Manuale, AFailedReadLeavesTheSummaryEmpty)
{
    for (int i = 1; i <= 5; ++i)
        corrispettivo(i, "1", "03", "20050301", i, "20", 10, 2);
    const VmxHandle ic = bookstest::openArchive(QStringLiteral("ic"));
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::Read && ++letture == 3 ? int(VmxIoError) : 0;
    });
    const Riepilogo r = riepilogaCorrispettivi(ic, QStringLiteral("20050101"), QStringLiteral("20051231"));
    testhooks::setHook(nullptr);
    VmxClose(ic);
    EXPECT_NE(r.stato, VmxOk);
    EXPECT_TRUE(r.righe.empty());
    EXPECT_TRUE(r.totale.isZero());
    EXPECT_TRUE(shown(*fake, QStringLiteral("iva corrisp.")));
}

// Every rate met gets its row: nine rates, nine rows.
TEST_F(Manuale, NineRatesNineRows)
{
    for (int i = 1; i <= 9; ++i)
        corrispettivo(i, "1", "03", "20050301", i, "20", i, 0, Str(double(i)));
    const VmxHandle ic = bookstest::openArchive(QStringLiteral("ic"));
    const Riepilogo r = riepilogaCorrispettivi(ic, QStringLiteral("20050101"), QStringLiteral("20051231"));
    VmxClose(ic);
    ASSERT_EQ(r.righe.size(), 9u);
    EXPECT_EQ(r.righe[8].aliquota, QStringLiteral(" 9"));
    EXPECT_EQ(r.totale, Money::fromUnits(45));
}

// The dates of OK: an empty "Dalla data" is today, an empty "Alla data" the
// "Dalla data"; a date of another year is refused.
TEST_F(Manuale, SummaryDates)
{
    struct Caso {
        const char *dalla, *alla;
        bool valide;
        const char *dopoDalla, *dopoAlla;
    } casi[] = {
        {"__/__/____", "__/__/2005", true, "15/03/2005", "15/03/2005"},
        {"01/03/2005", "", true, "01/03/2005", "01/03/2005"},
        {"01/03/2005", "31/03/2005", true, "01/03/2005", "31/03/2005"},
        {"01/03/2005", "31/03/2004", false, "01/03/2005", "31/03/2004"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.alla);
        QString dalla = QLatin1String(c.dalla), alla = QLatin1String(c.alla);
        EXPECT_EQ(controllaDateRiepilogo(dalla, alla), c.valide);
        EXPECT_EQ(dalla, QLatin1String(c.dopoDalla));
        EXPECT_EQ(alla, QLatin1String(c.dopoAlla));
    }
}

}  // namespace
}  // namespace vattest
