#include "printing/field_codes.h"

#include <gtest/gtest.h>

namespace lumera {
namespace {

QString sp(int n) { return QString(n, QLatin1Char(' ')); }

QString campo(const char* codice, const StatoStampa& s)
{
    const CampoRiga c = valorecampo(QString::fromLatin1(codice), s);
    EXPECT_EQ(c.colonne, c.testo.size()) << codice;
    return c.testo;
}

// A document with one article line and one "*" line and one "**" line.
StatoStampa statoDocumento()
{
    StatoStampa s;
    s.tipo = QStringLiteral("of");
    s.fattorecambio = 1936.27;
    RecDocumenti& d = s.documento;
    d.codicearticolo[1] = QStringLiteral("ART001");
    d.descrizione[1] = QStringLiteral("Vite a testa piana");
    d.quantita[1] = 12.5;
    d.prezzo[1] = 2.5;
    d.importo[1] = 31.25;
    d.codiva[1] = QStringLiteral("22");
    d.codicearticolo[2] = QStringLiteral("*");
    d.descrizione[2] = QStringLiteral("Consegna entro fine mese, grazie");
    d.codicearticolo[3] = QStringLiteral("**");
    d.descrizione[3] = QStringLiteral("segue descrizione");
    s.articolo.descrizionealt1 = QStringLiteral("Vite testa piana zincata");
    s.articolo.descrizionealt2 = QStringLiteral("Screw");
    s.articolo.codicefornitore = QStringLiteral("F-77");
    s.articolo.unitamisura = QStringLiteral("pz");
    return s;
}

TEST(RowScan, CodesTextAndColumns)
{
    StatoStampa s;
    s.azienda.ragionesociale = QStringLiteral("Acme");
    s.cliente.descrizione = QStringLiteral("Rossi");
    s.numeropagina = 3;
    struct Caso { const char* modello; int colonne; QString atteso; };
    const Caso casi[] = {
        {"AB[999]CD", 20, QStringLiteral("AB999]CD")},     // no such code: the "[" is dropped
        {"AB[005]CD", 20, QStringLiteral("AB005]CD")},
        {"AB[01", 20, QStringLiteral("AB01")},             // too short at the end of the row
        {"[010]     ", 20, QStringLiteral(" 3") + sp(8)},  // the field, then the row's own blanks
        {"ABCDEFGH[001]", 10, QStringLiteral("ABCDEFGHAc")},  // cut at the last column
        {"AB", 20, QStringLiteral("AB")},                  // never padded
        {"[011]Cliente                  ", 40, QStringLiteral("Rossi") + sp(25)},  // text inside the field never prints
        {"[010]X", 0, QString()},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(rigamodulo(QString::fromLatin1(c.modello), c.colonne, s), c.atteso) << c.modello;
}

// The bank-receipt template: two-digit codes whose printed width and
// consumed columns differ.
TEST(RowScan, OtherEvaluatorsSkipTheirOwnColumns)
{
    const ValutaCampo ricevuta = [](const QString& codice) -> CampoRiga {
        if (codice == QLatin1String("14"))
            return {QStringLiteral("15/03/2004"), 8};
        if (codice == QLatin1String("10"))
            return {QStringLiteral("MI  "), 5};
        return {QString(), 1};
    };
    EXPECT_EQ(scandisciriga(QStringLiteral("[14]    X"), 100, 2, ricevuta), QStringLiteral("15/03/2004X"));
    EXPECT_EQ(scandisciriga(QStringLiteral("[10]XY"), 100, 2, ricevuta), QStringLiteral("MI  Y"));
    EXPECT_EQ(scandisciriga(QStringLiteral("[99]"), 100, 2, ricevuta), QStringLiteral("99]"));
    // Cut at the last column read, or left to run on when the caller says so.
    EXPECT_EQ(scandisciriga(QStringLiteral("AB[14]XYZ"), 3, 2, ricevuta), QStringLiteral("AB1"));
    EXPECT_EQ(scandisciriga(QStringLiteral("AB[14]XYZ"), 3, 2, ricevuta, false), QStringLiteral("AB15/03/2004"));
    // A character outside the basic plane is one column.
    EXPECT_EQ(scandisciriga(QStringLiteral("a\U0001D11Eb[14]"), 4, 2, ricevuta),
              QStringLiteral("a\U0001D11Eb1"));
}

TEST(PrintState, NumberAndDateByKind)
{
    RecDocumenti d;
    d.numeroofferta = QStringLiteral("00007");
    d.dataofferta = QStringLiteral("20040110");
    d.numerofattura = QStringLiteral("100012");
    d.datafattura = QStringLiteral("20040315");
    d.numeronotacredito = QStringLiteral("200003");
    d.datanotacredito = QStringLiteral("20040401");
    d.numerocorrispettivo = QStringLiteral("300044");
    d.datacorrispettivo = QStringLiteral("20040402");
    d.numerobollareso = QStringLiteral("00005");
    d.databollareso = QStringLiteral("20040403");
    struct Caso { const char* tipo; const char* numero; const char* data; };
    const Caso casi[] = {
        {"of", "00007", "10/01/2004"}, {"fv", "00012", "15/03/2004"}, {"fa", "00012", "15/03/2004"},
        {"nc", "00003", "01/04/2004"}, {"rr", "00044", "02/04/2004"}, {"br", "00005", "03/04/2004"},
        {"xx", "", ""},
    };
    for (const Caso& c : casi) {
        const NumeroData n = numeroedata(QString::fromLatin1(c.tipo), d);
        EXPECT_EQ(n.numero, QString::fromLatin1(c.numero)) << c.tipo;
        EXPECT_EQ(n.data, QString::fromLatin1(c.data)) << c.tipo;
    }
}

TEST(FieldCodes, HeaderAndParty)
{
    StatoStampa s = statoDocumento();
    s.numerodocumento = QStringLiteral("00012");
    s.documento.registro = QStringLiteral("1");
    s.cliente.saldo = -1234.6;
    s.cliente.fido = 5000;
    s.documento.dataordine = QStringLiteral("      ");
    s.cliente.destinazionenome[2] = QStringLiteral("Magazzino Nord");
    EXPECT_EQ(campo("006", s), QStringLiteral("12   "));
    EXPECT_EQ(campo("009", s), QStringLiteral("1/00012"));
    EXPECT_EQ(campo("038", s), sp(8) + QStringLiteral("-1.235"));
    EXPECT_EQ(campo("037", s), sp(9) + QStringLiteral("5.000"));
    EXPECT_EQ(campo("036", s), sp(10));
    EXPECT_EQ(campo("043", s), sp(10));
    s.documento.dataordine = QStringLiteral("20040315");
    EXPECT_EQ(campo("043", s), QStringLiteral("15/03/2004"));
    for (int d : {0, 31, -1, 32767}) {
        s.documento.destinazione = std::int16_t(d);
        for (const char* c : {"020", "021", "022"})
            EXPECT_EQ(campo(c, s), sp(30)) << c << " " << d;
    }
    s.documento.destinazione = 2;
    EXPECT_EQ(campo("020", s), QStringLiteral("Magazzino Nord") + sp(16));
    // A register left empty keeps the field's seven columns.
    s.documento.registro.clear();
    EXPECT_EQ(campo("009", s), QStringLiteral("/00012 "));
    // A long text is cut to its field.
    s.cliente.descrizione = QStringLiteral("Rossi Mario & Figli Costruzioni Meccaniche S.p.A.");
    EXPECT_EQ(campo("011", s), QStringLiteral("Rossi Mario & Figli Costruzion"));
}

TEST(FieldCodes, Numbers)
{
    StatoStampa s = statoDocumento();
    s.rigacorrente = 1;
    s.documento.importo[1] = 1234567.891;
    s.documento.prezzo[1] = 12345678901.0;
    EXPECT_EQ(campo("075", s), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(campo("073", s), sp(2) + QStringLiteral("1234567,89"));
    EXPECT_EQ(campo("072", s), sp(2) + QStringLiteral("1.234.568"));
    EXPECT_EQ(campo("061", s), QStringLiteral("123456789"));
    EXPECT_EQ(campo("042", s), QStringLiteral(" 0,0000000"));
    s.documento.cambio = 1.2345679;
    EXPECT_EQ(campo("042", s), QStringLiteral(" 1,2345679"));
    s.edizione = Edition::Lire;
    s.documento.cambio = 0;
    EXPECT_EQ(campo("042", s), QStringLiteral("   0,0000"));
    s.edizione = Edition::Euro;
    s.documento.scontocassa = 2.5;
    EXPECT_EQ(campo("101", s), QStringLiteral(" 2.5 "));
    s.documento.scontocassa = 0;
    EXPECT_EQ(campo("101", s), sp(5));

    struct Sconti { int a, b, c; const char* due; const char* tre; };
    const Sconti sconti[] = {
        {-10, 5, 0, "-10 +5", "-10 +5   "},
        {-5, 0, 0, " -5   ", " -5      "},
        {0, 0, -3, "      ", "       -3"},
        {-100, 0, 0, "-10   ", "-10      "},  // a longer text keeps its first 3
    };
    for (const Sconti& x : sconti) {
        s.documento.sconto1[1] = std::int16_t(x.a);
        s.documento.sconto2[1] = std::int16_t(x.b);
        s.documento.sconto3[1] = std::int16_t(x.c);
        EXPECT_EQ(campo("068", s), QString::fromLatin1(x.due));
        EXPECT_EQ(campo("069", s), QString::fromLatin1(x.tre));
    }
}

TEST(FieldCodes, LineKinds)
{
    StatoStampa s = statoDocumento();
    const char* descrittivi[] = {"048", "049", "050", "185"};
    const char* vuoti[] = {"045", "046", "047", "051", "052", "053", "054", "055", "056", "076", "186", "187"};
    for (int riga : {2, 3}) {  // "*" of an offer, "**"
        s.rigacorrente = riga;
        const QString d = s.documento.descrizione[std::size_t(riga)];
        for (const char* c : descrittivi) {
            const int w = valorecampo(QString::fromLatin1(c), s).colonne;
            EXPECT_EQ(campo(c, s), (d + sp(w)).left(w)) << c << " " << riga;
        }
        for (const char* c : vuoti)
            EXPECT_EQ(campo(c, s).trimmed(), QString()) << c << " " << riga;
    }
    // The article line reads its article.
    s.rigacorrente = 1;
    EXPECT_EQ(campo("045", s), QStringLiteral("ART001") + sp(7));
    EXPECT_EQ(campo("049", s), QStringLiteral("Vite testa piana zincata") + sp(6));
    EXPECT_EQ(campo("050", s), QStringLiteral("Screw") + sp(25));
    EXPECT_EQ(campo("186", s), QStringLiteral("Vite testa"));
    EXPECT_EQ(campo("185", s), QStringLiteral("Vite a testa piana  "));
    EXPECT_EQ(campo("056", s), QStringLiteral("pz   "));
    // Quantities: 0 blank, negative with its sign.
    s.documento.quantita[1] = 0;
    for (const char* c : {"057", "058", "059", "060"})
        EXPECT_EQ(campo(c, s), sp(valorecampo(QString::fromLatin1(c), s).colonne)) << c;
    s.documento.quantita[1] = -3;
    EXPECT_EQ(campo("057", s), QStringLiteral("    -3"));
    EXPECT_EQ(campo("059", s), QStringLiteral("    -3,00"));
    // Line codes outside a centre row print blanks.
    s.rigacorrente = 0;
    for (const char* c : {"045", "048", "057", "068", "076", "164", "185"})
        EXPECT_EQ(campo(c, s).trimmed(), QString()) << c;
}

TEST(FieldCodes, TotalsAndVatLines)
{
    RecDocumenti d;
    d.riepilogocodiva[0] = QStringLiteral("22");
    d.riepilogoaliquota[0] = 22;
    d.riepilogoimponibile[0] = 100;
    d.riepilogoimportoiva[0] = 22;
    d.riepilogocodiva[4] = QStringLiteral("E");
    d.riepilogoimponibile[4] = 50;
    TotaliDocumento t = calcolatotali(d, Edition::Euro);
    EXPECT_EQ(t.totaleimponibile, Money::fromUnits(150));
    EXPECT_EQ(t.totaleiva, Money::fromUnits(22));
    EXPECT_EQ(t.totalefattura, Money::fromUnits(172));
    d.regimeiva = 1;
    t = calcolatotali(d, Edition::Euro);
    EXPECT_EQ(t.totaleiva, Money());
    EXPECT_EQ(t.totalefattura, Money::fromUnits(150));

    StatoStampa s;
    s.documento.totalemerce = 1234.57;
    s.documento.scontocassa = 2.5;
    s.totali = calcolatotali(s.documento, Edition::Euro);
    EXPECT_EQ(campo("103", s), sp(9) + QStringLiteral("30,86"));
    EXPECT_EQ(campo("105", s), sp(6) + QStringLiteral("1.203,71"));
    // Lire edition, home currency: the discount in whole Lire.
    s.documento.totalemerce = 1234567;
    EXPECT_EQ(calcolatotali(s.documento, Edition::Lire).importoscontocassa, Money::fromUnits(30864));
    EXPECT_EQ(calcolatotali(s.documento, Edition::Lire).totalemercenetto, Money::fromUnits(1203703));
    s.documento.valutaestera = 1;
    EXPECT_EQ(calcolatotali(s.documento, Edition::Lire).importoscontocassa, Money::fromRaw(308641750));
}

QString descrizioneProva(const QString& codice, int)
{
    return codice == QLatin1String("XX") ? QString() : QStringLiteral("Iva ") + codice;
}

TEST(FieldCodes, PrintedVatLines)
{
    RecDocumenti d;
    const char* codici[] = {"4", "10", "20", "22", "E", "N"};
    for (int i = 0; i < 6; ++i) {
        const std::size_t slot = std::size_t(i * 3 + 1);
        d.riepilogocodiva[slot] = QString::fromLatin1(codici[i]);
        d.riepilogoimponibile[slot] = 100 + i;
        d.riepilogoimportoiva[slot] = 10;
    }
    d.riepilogocodiva[2] = QStringLiteral("21");
    d.riepilogoimportoiva[2] = 5;  // VAT without taxable amount
    RigheIva r = righeivastampa(d, Money(), QString(), descrizioneProva);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(r.righe[std::size_t(i)].codice, QString::fromLatin1(codici[i - 1])) << i;
        EXPECT_EQ(r.righe[std::size_t(i)].imponibile, Money::fromUnits(99 + i)) << i;
        EXPECT_EQ(r.righe[std::size_t(i)].descrizione, QStringLiteral("Iva ") + QString::fromLatin1(codici[i - 1]));
    }
    EXPECT_EQ(r.esclusi, (std::vector<int>{2, 16}));
    EXPECT_EQ(calcolatotali(d, Edition::Euro).totaleimponibile, Money::fromUnits(615));
    EXPECT_EQ(calcolatotali(d, Edition::Euro).totaleiva, Money::fromUnits(65));

    // Exempt customer, no stamp duty.
    RecDocumenti e;
    e.regimeiva = 1;
    e.codivacliente = QStringLiteral("E8");
    e.riepilogocodiva[3] = QStringLiteral("22");
    e.riepilogoimponibile[3] = 150;
    StatoStampa s;
    s.documento = e;
    s.totali = calcolatotali(e, Edition::Euro);
    r = righeivastampa(e, s.totali.totaleimponibile, QStringLiteral("B"), descrizioneProva);
    EXPECT_TRUE(r.esclusi.empty());
    s.righeiva = r.righe;
    EXPECT_EQ(campo("106", s), QStringLiteral("E8   "));
    EXPECT_EQ(campo("116", s), QStringLiteral("Iva E8") + sp(9));
    EXPECT_EQ(campo("123", s), sp(8) + QStringLiteral("150,00"));
    EXPECT_EQ(campo("111", s), sp(5));
    EXPECT_EQ(campo("136", s), sp(14));
    for (const char* c : {"107", "112", "117", "124", "126", "139", "148", "150"})
        EXPECT_EQ(campo(c, s).trimmed(), QString()) << c;

    // Exempt, with stamp duty 2,00.
    e.spesebollo = 2;
    r = righeivastampa(e, Money::fromUnits(150), QStringLiteral("B"), descrizioneProva);
    s.righeiva = r.righe;
    EXPECT_EQ(campo("106", s), QStringLiteral("E8   "));
    EXPECT_EQ(campo("123", s), sp(8) + QStringLiteral("148,00"));
    EXPECT_EQ(campo("107", s), QStringLiteral("B    "));
    EXPECT_EQ(campo("117", s), QStringLiteral("Iva B") + sp(10));
    EXPECT_EQ(campo("126", s), sp(10) + QStringLiteral("2,00"));
    EXPECT_EQ(campo("112", s), sp(5));
    EXPECT_EQ(campo("139", s), sp(14));

    // Rates; a negative taxable amount; a code the lookup does not know.
    s.righeiva = {};
    const double aliquote[] = {20, 4.5, 0};
    const char* attese[] = {"   20", "  4.5", "     "};
    for (int i = 0; i < 3; ++i) {
        s.righeiva[1].aliquota = aliquote[i];
        EXPECT_EQ(campo("111", s), QString::fromLatin1(attese[i]));
    }
    RecDocumenti n;
    n.riepilogocodiva[0] = QStringLiteral("XX");
    n.riepilogoimponibile[0] = -40;
    r = righeivastampa(n, Money(), QString(), descrizioneProva);
    s.righeiva = r.righe;
    EXPECT_EQ(campo("123", s), sp(8) + QStringLiteral("-40,00"));
    EXPECT_EQ(campo("116", s), sp(15));
}

TEST(FieldCodes, OtherCodes)
{
    StatoStampa s = statoDocumento();
    s.rigacorrente = 1;
    EXPECT_EQ(campo("165", s), QStringLiteral("AB,EL    "));
    EXPECT_EQ(campo("164", s), QStringLiteral("AB    "));
    s.documento.quantita[1] = 0;
    EXPECT_EQ(campo("165", s), sp(9));
    EXPECT_EQ(campo("164", s), sp(6));

    s.totali.totalefattura = Money::fromUnits(100);
    EXPECT_EQ(campo("188", s), sp(7) + QStringLiteral("193.627"));
    s.totali.totalefattura = Money();
    EXPECT_EQ(campo("188", s), sp(14));
    s.edizione = Edition::Lire;
    s.totali.totalefattura = Money::fromUnits(1000000);
    EXPECT_EQ(campo("188", s), sp(7) + QStringLiteral("516,46"));
    s.edizione = Edition::Euro;

    s.spedizione.datatrasporto = QStringLiteral("__/__/2004");
    s.spedizione.oratrasporto = QStringLiteral("__.__");
    EXPECT_EQ(campo("158", s), sp(10));
    EXPECT_EQ(campo("159", s), sp(5));
    s.spedizione.datatrasporto = QStringLiteral("15/03/2004");
    s.spedizione.oratrasporto = QStringLiteral("8.30");
    EXPECT_EQ(campo("158", s), QStringLiteral("15/03/2004"));
    EXPECT_EQ(campo("159", s), QStringLiteral("8.30 "));
    s.spedizione.colli = QStringLiteral("3");
    EXPECT_EQ(campo("154", s), QStringLiteral("3    "));

    struct Bolla { const char* numero; const char* atteso; };
    const Bolla bolle[] = {{"00012", "12   "}, {"", "     "}, {"00000", "     "}, {"riep.", "riep."}, {"riep", "riep "}};
    for (const Bolla& b : bolle) {
        s.documento.numerobollavendita = QString::fromLatin1(b.numero);
        EXPECT_EQ(campo("162", s), QString::fromLatin1(b.atteso)) << b.numero;
    }
    EXPECT_EQ(campo("163", s), sp(10));
    s.documento.databollavendita = QStringLiteral("20040301");
    EXPECT_EQ(campo("163", s), QStringLiteral("01/03/2004"));

    s.pesocalcolato = Money();
    EXPECT_EQ(campo("166", s), sp(6) + QStringLiteral("0,00"));
    s.quantitatotale = Money::fromRaw(55000);
    EXPECT_EQ(campo("172", s), sp(5) + QStringLiteral("6"));
    s.documento.provvigioneagente1 = 1234.5;
    EXPECT_EQ(campo("168", s), sp(6) + QStringLiteral("1.234,50"));
    EXPECT_EQ(campo("167", s), sp(6) + QStringLiteral("1.235"));
}

TEST(FieldCodes, QuantityInLetters)
{
    struct Caso { double q; const char* atteso; };
    const Caso casi[] = {{12.5, "AB,EL"}, {0, ""}, {-3, "C,LL"}, {1234567.89, "ABCDEFG,HI"}, {0.5, "L,EL"}};
    for (const Caso& c : casi)
        EXPECT_EQ(quantitalettere(c.q), QString::fromLatin1(c.atteso)) << c.q;
}

TEST(FieldCodes, DesignerList)
{
    const QStringList l = caricalistacodici(Edition::Euro);
    ASSERT_EQ(l.size(), 187);
    EXPECT_EQ(l[8], QStringLiteral("Pagina") + sp(40) + QStringLiteral("[010] (05)"));
    int precedente = 0;
    for (const QString& riga : l) {
        EXPECT_EQ(riga.size(), 56) << qPrintable(riga);
        EXPECT_EQ(riga[46], QLatin1Char('['));
        EXPECT_EQ(riga[50], QLatin1Char(']'));
        const int codice = riga.mid(47, 3).toInt();
        EXPECT_GT(codice, precedente);
        EXPECT_NE(codice, 5);
        precedente = codice;
        // The width the designer reads is the width the code prints.
        EXPECT_EQ(riga.mid(53, 2).toInt(), valorecampo(riga.mid(47, 3), StatoStampa{}).colonne) << codice;
    }
    EXPECT_EQ(precedente, 188);
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("Ragione sociale (propria azienda)")));
    EXPECT_TRUE(l[40].endsWith(QStringLiteral("[042] (10)")));

    const QStringList lire = caricalistacodici(Edition::Lire);
    EXPECT_TRUE(lire[40].endsWith(QStringLiteral("[042] (09)")));
    EXPECT_EQ(lire.last(), QStringLiteral("Totale fattura in Euro") + sp(24) + QStringLiteral("[188] (13)"));
    EXPECT_EQ(l.last(), QStringLiteral("Totale fattura in Lire") + sp(24) + QStringLiteral("[188] (14)"));
}

}  // namespace
}  // namespace lumera
