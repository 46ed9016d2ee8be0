#include "core/edition.h"

#include "core/currency.h"

#include <utility>

namespace lumera {
namespace {

// Each Euro mask and the Lire mask of the same width.
const std::pair<const char*, const char*> kMaschere[] = {
    {"###,###,##0.00", "##,###,###,###"}, {"####,###,##0.00", "###,###,###,###"}, {"##,###,##0.00", "#,###,###,###"},
    {"####,##0.00", "###,###,##0"},       {"######0.00", "##########"},           {"#######0.00", "##########0"},
    {" ###,###,##0.00", " ##,###,###,###"},
};

// Second-currency columns: the Euro edition's Lire mask, the Lire edition's Euro mask.
const std::pair<const char*, const char*> kMaschereSecondaValuta[] = {
    {"###,###,###,###", "####,###,##0.00"},
    {"###,###,###,##0", "####,###,##0.00"},
    {"##,###,###,###", "###,###,##0.00"},
    {"#,###,###,###", "##,###,##0.00"},
};

const std::pair<const char*, const char*> kMaschereFoglio[] = {
    {" ###.###.##0,00", " ###.##0"},
    {"#.##0,00", "#.##0"},
    {"###.##0,00", "###.##0"},
};

const std::pair<const char*, const char*> kTotaliFoglio[] = {
    {" ###.###.##0,00", " ###.###"},
    {"#.##0,00", "#.###"},
};

// A mask without its decimal part: "#,##0.00" gives "#,##0".
QString senzaDecimali(const QString& maschera)
{
    const qsizetype punto = maschera.indexOf(u'.');
    return punto < 0 ? maschera : maschera.left(punto);
}

template <std::size_t N>
QString cerca(const std::pair<const char*, const char*> (&tabella)[N], const QString& chiave)
{
    for (const auto& [da, a] : tabella)
        if (chiave == QLatin1String(da))
            return QString::fromLatin1(a);
    return chiave;
}

// Every Euro document to the cent.
constexpr ArrotondamentiDocumento kDocumentoEuro{.riga = Rounding::CentHalfUp,
                                                 .rigaDigitata = Rounding::CentHalfUp,
                                                 .rigaCorrispettivo = Rounding::CentHalfUp,
                                                 .riduzione = Rounding::Nearest,
                                                 .quotaSpese = Rounding::Nearest,
                                                 .mercePerRiga = Rounding::Nearest,
                                                 .imponibile = Rounding::CentDown,
                                                 .iva = Rounding::CentHalfUp};
// A Lire document in whole Lire (a typed line as typed).
constexpr ArrotondamentiDocumento kDocumentoLire{.riga = Rounding::LiraHalfUp,
                                                 .rigaDigitata = Rounding::Nearest,
                                                 .rigaCorrispettivo = Rounding::LiraHalfUp,
                                                 .riduzione = Rounding::LiraHalfUp,
                                                 .quotaSpese = Rounding::LiraDown,
                                                 .mercePerRiga = Rounding::LiraDown,
                                                 .imponibile = Rounding::Nearest,
                                                 .iva = Rounding::LiraVat};
// A foreign document of the Lire edition: lines to the cent, VAT +0,009.
constexpr ArrotondamentiDocumento kDocumentoEsteroLire{.riga = Rounding::CentHalfUp,
                                                       .rigaDigitata = Rounding::Nearest,
                                                       .rigaCorrispettivo = Rounding::Nearest,
                                                       .riduzione = Rounding::Nearest,
                                                       .quotaSpese = Rounding::Nearest,
                                                       .mercePerRiga = Rounding::Nearest,
                                                       .imponibile = Rounding::Nearest,
                                                       .iva = Rounding::CentPlus009};

ProfiloEdizione euro()
{
    return {Edition::Euro,
            QStringLiteral("LumeraEuro"),
            QStringLiteral("4.00.0021"),
            QStringLiteral("Versione 4.0.21"),
            QStringLiteral("Lumera IV Euro"),
            QStringLiteral(" Lumera IV Euro"),
            QStringLiteral("Informazioni su Lumera IV Euro"),
            QStringLiteral("LumeraEuro.exe"),
            QStringLiteral("Euro"),
            QStringLiteral("Lire"),
            2,
            Rounding::CentHalfUp,
            Rounding::CentHalfUp,
            Rounding::LiraVat,
            Rounding::CentDown,
            Rounding::CentHalfUp,
            Rounding::LiraHalfUp,
            Rounding::CentHalfUp,
            Rounding::CentDown,
            Rounding::CentHalfUp,
            Rounding::ThousandthDown,
            1000,
            QStringLiteral("Valori in migliaia"),
            QStringLiteral("Fino a Euro:"),
            QStringLiteral("Oltre Euro:"),
            QStringLiteral("Importi in Lire"),
            QStringLiteral("&Converti in Euro"),
            QStringLiteral("In Euro"),
            QStringLiteral("Stampa documento in Euro ?"),
            {"Totale fattura in Lire", 14, "##,###,###,###"},
            {"Cambio", 10, "#0.0000000"},
            QStringLiteral("E"),
            kDocumentoEuro,
            kDocumentoEuro,  // a foreign document as a home one
            Rounding::CentHalfUp,
            Rounding::Nearest,
            Rounding::Nearest,
            Rounding::CentDown,
            {.prodotto = Rounding::Nearest, .totale = Rounding::CentHalfUp, .somma = Rounding::Nearest, .fine = Rounding::CentDown}};
}

ProfiloEdizione lire()
{
    return {Edition::Lire,
            QStringLiteral("LUMERA"),
            QStringLiteral("4.00.0019"),
            QStringLiteral("Versione 4.0.19"),
            QStringLiteral("Lumera IV "),
            QStringLiteral(" Lumera IV "),
            QStringLiteral("Informazioni su Lumera IV"),
            QStringLiteral("Lumera.exe"),
            QStringLiteral("Lire"),
            QStringLiteral("Euro"),
            0,
            Rounding::LiraHalfUp,
            Rounding::LiraVat,
            Rounding::CentPlus009,
            Rounding::LiraDown,
            Rounding::ThousandLireHalf,
            Rounding::ThousandLireHalf,
            Rounding::Nearest,
            Rounding::Nearest,
            Rounding::Nearest,
            Rounding::Nearest,
            1000000,
            QStringLiteral("Valori in milioni"),
            QStringLiteral("Fino a Lire:"),
            QStringLiteral("Oltre Lire:"),
            QStringLiteral("Importi in Euro"),
            QStringLiteral("&Converti in Lire"),
            QStringLiteral("In Lire"),
            QStringLiteral("Stampa documento in Lire ?"),
            {"Totale fattura in Euro", 13, "###,###,##0.00"},
            {"Cambio", 9, "###0.0000"},
            QString(),  // the record leaves the position blank
            kDocumentoLire,
            kDocumentoEsteroLire,
            Rounding::LiraDown,
            Rounding::LiraDown,
            Rounding::LiraDown,
            Rounding::Nearest,
            {.prodotto = Rounding::LiraDown, .totale = Rounding::LiraDown, .somma = Rounding::LiraHalfUp, .fine = Rounding::Nearest}};
}

}  // namespace

Money ProfiloEdizione::inSecondaValuta(Money importo, double fattore) const
{
    return lire() ? euroDaLire(importo, fattore) : lireDaEuro(importo, fattore);
}

Money ProfiloEdizione::daSecondaValuta(Money importo, double fattore) const
{
    return lire() ? lireDaEuro(importo, fattore) : euroDaLire(importo, fattore);
}

QString ProfiloEdizione::maschera(const QString& mascheraEuro) const
{
    if (!lire())
        return mascheraEuro;
    const QString m = cerca(kMaschere, mascheraEuro);
    return m != mascheraEuro ? m : senzaDecimali(mascheraEuro);
}

QString ProfiloEdizione::mascheraConZero(const QString& mascheraEuro) const
{
    QString m = maschera(mascheraEuro);
    if (lire() && m.endsWith(u'#'))
        m[m.size() - 1] = u'0';
    return m;
}

QString ProfiloEdizione::mascheraConBlank(const QString& mascheraEuro) const
{
    return lire() ? maschera(u' ' + mascheraEuro) : mascheraEuro;
}

QString ProfiloEdizione::mascheraStretta(const QString& mascheraEuro) const
{
    return lire() ? senzaDecimali(mascheraEuro) : mascheraEuro;
}

std::int64_t ProfiloEdizione::unitaMinime(Money importo) const
{
    // Half away from zero.
    const Money m = roundMoney(importo.abs(), this->importo);
    std::int64_t unita = Money::Scale;
    for (int i = 0; i < decimali; ++i)
        unita /= 10;
    const std::int64_t u = m.raw() / unita;
    return importo.isNegative() ? -u : u;
}

QString ProfiloEdizione::mascheraSecondaValuta(const QString& mascheraEuroDiLire) const
{
    return lire() ? cerca(kMaschereSecondaValuta, mascheraEuroDiLire) : mascheraEuroDiLire;
}

QString ProfiloEdizione::mascheraFoglio(const QString& mascheraEuro) const
{
    return lire() ? cerca(kMaschereFoglio, mascheraEuro) : mascheraEuro;
}

const ProfiloEdizione& profiloEdizione(Edition edizione)
{
    static const ProfiloEdizione e = euro(), l = lire();
    return edizione == Edition::Lire ? l : e;
}

QString ProfiloEdizione::mascheraTotaleFoglio(const QString& mascheraEuro) const
{
    return lire() ? cerca(kTotaliFoglio, mascheraEuro) : mascheraEuro;
}

const ProfiloEdizione& profiloValuta(bool lire) { return profiloEdizione(lire ? Edition::Lire : Edition::Euro); }

const ProfiloEdizione& profiloEdizione() { return profiloEdizione(contesto().sessione.edizione); }

}  // namespace lumera
