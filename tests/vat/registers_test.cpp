#include "core/engine/testhooks.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "vat/vattable.h"
#include "vat_fixture.h"

namespace vattest {
namespace {

using bookstest::shown;

RigaIva riga(RegistroIva tipo)
{
    RigaIva r;
    r.tipo = tipo;
    r.registro = QStringLiteral("3");
    r.dataMese = QStringLiteral("28/02/2005");
    r.dataregistrazione = QStringLiteral("28/02/2005");
    r.datadocumento = QStringLiteral("15/03/2004");
    r.numero = 123;
    r.protocollo = 45;
    r.conto = QStringLiteral("00052");
    r.imponibile = Money::fromCents(10003);
    r.importoiva = Money::fromCents(2001);
    r.codiva = QStringLiteral("2a");
    r.aliquota = 4.5;
    return r;
}

class Registri : public RegistriIva {
protected:
    int scrivi(const RigaIva& r, QString& chiave)
    {
        const VmxHandle h = bookstest::openArchive(codiceRegistro(r.tipo));
        const int s = scriviRigaIva(r, h, chiave);
        VmxClose(h);
        return s;
    }
};

// Each register keeps its fields in its own form: purchases number 6 digits
// and protocol 5, receipts the date as yyyymmdd and no account, the month
// always from the date the caller gives.
TEST_F(Registri, EachWriterFillsItsLineFromTheParts)
{
    QString chiave;
    ASSERT_EQ(scrivi(riga(RegistroIva::Acquisti), chiave), VmxOk);
    EXPECT_EQ(chiave, QStringLiteral(" 1"));
    const auto ia = all<RecIvaAcquisti>(QStringLiteral("ia"));
    ASSERT_EQ(ia.size(), 1u);
    const RecIvaAcquisti& a = ia[0].second;
    EXPECT_EQ(a.mese, QStringLiteral("02"));
    EXPECT_EQ(a.numerodocumento, QStringLiteral("000123"));
    EXPECT_EQ(a.protocollo, QStringLiteral("00045"));
    EXPECT_EQ(a.registroprotocollo, QStringLiteral("300045"));
    EXPECT_EQ(a.datadocumento, QStringLiteral("15/03/2004"));
    EXPECT_EQ(a.dataregistrazione, QStringLiteral("28/02/2005"));
    EXPECT_EQ(a.fornitore, QStringLiteral("00052"));
    EXPECT_EQ(a.aliquota, QStringLiteral(" 4.5"));
    EXPECT_EQ(a.imponibile, 100.03);
    EXPECT_EQ(a.importoiva, 20.01);
    EXPECT_EQ(a.codiva, QStringLiteral("2a"));

    RigaIva v = riga(RegistroIva::Vendite);
    v.conto = QStringLiteral("00051");
    v.aliquota = 20;
    ASSERT_EQ(scrivi(v, chiave), VmxOk);
    const RecIvaVendite s = all<RecIvaVendite>(QStringLiteral("iv")).at(0).second;
    EXPECT_EQ(s.numero, QStringLiteral("00123"));
    EXPECT_EQ(s.registronumero, QStringLiteral("300123"));
    EXPECT_EQ(s.cliente, QStringLiteral("00051"));
    EXPECT_EQ(s.aliquota, QStringLiteral(" 20"));
    EXPECT_EQ(s.mese, QStringLiteral("02"));

    RigaIva c = riga(RegistroIva::Corrispettivi);
    c.dataMese = QStringLiteral("31/01/2005");
    c.aliquota = 0;
    ASSERT_EQ(scrivi(c, chiave), VmxOk);
    const RecIvaCorrispettivi r = all<RecIvaCorrispettivi>(QStringLiteral("ic")).at(0).second;
    EXPECT_EQ(r.datadocumento, QStringLiteral("20040315"));
    EXPECT_EQ(r.mese, QStringLiteral("01"));
    EXPECT_EQ(r.numero, QStringLiteral("00123"));
    EXPECT_EQ(r.registronumero, QStringLiteral("300123"));
    EXPECT_EQ(r.aliquota, QStringLiteral(" 0"));
    for (const char* k : {"ia", "iv", "ic"})
        EXPECT_EQ(counter(QLatin1String(k)).numero, 1) << k;
}

// A counter left behind its archive: the key that exists keeps its line and
// the writer takes the next number, leaving the counter on it.
TEST_F(Registri, AnExistingKeyTakesTheNextNumber)
{
    putCounter(QStringLiteral("iv"), 41);
    vendita(42, QStringLiteral("1"), QStringLiteral("03"), 9, QStringLiteral("20"), 1, 0.2);
    QString chiave;
    ASSERT_EQ(scrivi(riga(RegistroIva::Vendite), chiave), VmxOk);
    EXPECT_EQ(chiave, QStringLiteral(" 43"));
    EXPECT_EQ(counter(QStringLiteral("iv")).numero, 43);
    const auto righe = all<RecIvaVendite>(QStringLiteral("iv"));
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].second.numero, QStringLiteral("00009"));
    EXPECT_EQ(righe[1].second.numero, QStringLiteral("00123"));
}

// Past the highest number a key holds the writer refuses: nothing written,
// the counter as it was.
TEST_F(Registri, ACounterPastTheLastKeyIsRefused)
{
    putCounter(QStringLiteral("ia"), std::int32_t(kMassimaChiaveRegistro));
    QString chiave;
    EXPECT_NE(scrivi(riga(RegistroIva::Acquisti), chiave), VmxOk);
    EXPECT_TRUE(shown(*fake, QStringLiteral("ha superato il numero massimo")));
    EXPECT_TRUE(all<RecIvaAcquisti>(QStringLiteral("ia")).empty());
    EXPECT_EQ(counter(QStringLiteral("ia")).numero, std::int32_t(kMassimaChiaveRegistro));
}

// The writer joins the caller's unit: a registration that rolls back takes
// the line and the number back with it.
TEST_F(Registri, TheLineRollsBackWithTheCallersUnit)
{
    const VmxHandle h = bookstest::openArchive(QStringLiteral("ic"));
    {
        Unit unit;
        QString chiave;
        ASSERT_EQ(scriviRigaIva(riga(RegistroIva::Corrispettivi), h, chiave), VmxOk);
        unit.rollback();
    }
    VmxClose(h);
    EXPECT_TRUE(all<RecIvaCorrispettivi>(QStringLiteral("ic")).empty());
    EXPECT_EQ(counter(QStringLiteral("ic")).numero, 0);
}

// One document's lines: register and number exactly; purchases by protocol,
// never by the supplier's invoice number.
TEST_F(Registri, TheCancellationFindsOneDocumentOfOneRegister)
{
    vendita(1, "1", "03", 57, "20", 100, 20);
    vendita(2, "2", "03", 57, "20", 100, 20);
    vendita(3, "1", "03", 57, "10", 50, 5);
    vendita(4, "1", "03", 58, "20", 10, 2);
    vendita(5, "1", "04", 57, "4", 10, 0.4);
    acquisto(1, "1", "03", 7, 57, "20", 100, 20);
    acquisto(2, "1", "03", 57, 8, "20", 100, 20);
    corrispettivo(1, "1", "03", "20050301", 57, "20", 1, 0.2);
    putCounter(QStringLiteral("iv"), 5);
    struct Caso {
        RegistroIva tipo;
        const char* registro;
        int numero;
        std::vector<QString> chiavi;  // left after the cancellation
    } casi[] = {
        {RegistroIva::Vendite, "1", 57, {" 2", " 4"}},
        {RegistroIva::Vendite, "2", 57, {" 4"}},
        {RegistroIva::Vendite, "3", 58, {" 4"}},
        {RegistroIva::Acquisti, "1", 57, {" 1"}},
        {RegistroIva::Corrispettivi, "1", 57, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << codiceRegistro(c.tipo).toStdString() << c.registro << "/" << c.numero);
        const DocumentoRegistro d{c.tipo, QLatin1String(c.registro), c.numero};
        const VmxHandle h = bookstest::openArchive(codiceRegistro(c.tipo));
        int trovate = -1, cancellate = -1;
        ASSERT_EQ(contaRigheDocumento(h, d, trovate), VmxOk);
        ASSERT_EQ(annullaRigheDocumento(h, d, cancellate), VmxOk);
        EXPECT_EQ(cancellate, trovate);
        VmxClose(h);
        EXPECT_EQ(keysOf(codiceRegistro(c.tipo)), c.chiavi);
    }
    EXPECT_EQ(counter(QStringLiteral("iv")).numero, 5);
    EXPECT_EQ(counter(QStringLiteral("ia")).numero, 0);
}

// A delete that fails takes back the ones before it: the document stays whole.
TEST_F(Registri, AFailedDeleteLeavesEveryLine)
{
    vendita(1, "1", "03", 57, "20", 100, 20);
    vendita(2, "1", "03", 57, "10", 50, 5);
    vendita(3, "1", "03", 57, "4", 10, 0.4);
    const VmxHandle h = bookstest::openArchive(QStringLiteral("iv"));
    int scritture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::UnitWrite && ++scritture == 2 ? int(VmxIoError) : 0;
    });
    int cancellate = -1;
    EXPECT_NE(annullaRigheDocumento(h, {RegistroIva::Vendite, QStringLiteral("1"), 57}, cancellate), VmxOk);
    testhooks::setHook(nullptr);
    VmxClose(h);
    EXPECT_EQ(cancellate, 0);
    EXPECT_EQ(keysOf(QStringLiteral("iv")), (std::vector<QString>{" 1", " 2", " 3"}));
    EXPECT_TRUE(shown(*fake, QStringLiteral("cancellazione dati")));
}

// The month of a final print only moves forward; a missing record is made.
TEST_F(Registri, TheFinalMonthNeverMovesBack)
{
    const VmxHandle pr = contesto().archivi.archivio[kArchivioPr];
    putCounter(QStringLiteral("regiv1"), 7, QString());
    struct Passo {
        const char* chiave;
        const char* mese;
        EsitoDefinitivo esito;
        const char* dopo;
    } passi[] = {
        {"regiv1", "03", EsitoDefinitivo::Registrato, "03"},
        {"regiv1", "02", EsitoDefinitivo::Invariato, "03"},
        {"regiv1", "03", EsitoDefinitivo::Registrato, "03"},
        {"regiv1", "11", EsitoDefinitivo::Registrato, "11"},
        {"regia4", "05", EsitoDefinitivo::Registrato, "05"},
    };
    for (const Passo& p : passi) {
        SCOPED_TRACE(testing::Message() << p.chiave << " " << p.mese);
        EXPECT_EQ(registraMeseStampato(pr, QLatin1String(p.chiave), QLatin1String(p.mese), 804), p.esito);
        EXPECT_EQ(leggiMeseStampato(pr, QLatin1String(p.chiave), 805), QLatin1String(p.dopo));
    }
    EXPECT_EQ(counter(QStringLiteral("regiv1")).numero, 7);
}

TEST(ChiaveMeseStampato, OnlySalesAndPurchasesOfRegisters1To9)
{
    EXPECT_EQ(chiaveMeseStampato(RegistroIva::Vendite, QStringLiteral("1")), QStringLiteral("regiv1"));
    EXPECT_EQ(chiaveMeseStampato(RegistroIva::Acquisti, QStringLiteral("9")), QStringLiteral("regia9"));
    for (const char* r : {"", "0", "12", "a"})
        EXPECT_EQ(chiaveMeseStampato(RegistroIva::Vendite, QLatin1String(r)), QString()) << r;
    EXPECT_EQ(chiaveMeseStampato(RegistroIva::Corrispettivi, QStringLiteral("1")), QString());
}

// Slots by key: "0" then "01".."24"; an empty code an empty slot.
TEST_F(Registri, SlotsAreReadByTheirKeys)
{
    slot(0, QStringLiteral("20"), 20, QStringLiteral("Venti"));
    slot(1, QString(), 10, QStringLiteral("Resto"), 100);
    slot(24, QStringLiteral("N"), 10, QStringLiteral("Indetraibile"), 100);
    TabellaSlotIva t;
    ASSERT_EQ(leggiSlotIva(civa, 777, t), VmxOk);
    EXPECT_EQ(t[0].codice, QStringLiteral("20"));
    EXPECT_EQ(t[0].descrizione, QStringLiteral("Venti"));
    EXPECT_TRUE(t[1].vuoto());
    EXPECT_EQ(t[1].aliquota, 0);
    EXPECT_EQ(t[24].codice, QStringLiteral("N"));
    EXPECT_EQ(t[24].indetraibile, 100);
}

// A slot that cannot be read stops the reader; none is filled from another
// read.
TEST_F(Registri, ASlotThatCannotBeReadStopsTheReader)
{
    slot(0, QStringLiteral("20"), 20);
    slot(2, QStringLiteral("10"), 10);
    ASSERT_EQ(VmxDelete(civa, chiaveSlotIva(1)), VmxOk);
    TabellaSlotIva t;
    EXPECT_EQ(leggiSlotIva(civa, 777, t), VmxNotFound);
    EXPECT_TRUE(shown(*fake, QStringLiteral("Posizione:  778")));
    EXPECT_TRUE(t[1].vuoto());
    EXPECT_TRUE(t[2].vuoto());
}

}  // namespace
}  // namespace vattest
