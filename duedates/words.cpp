#include "duedates/words.h"

#include "core/edition.h"

#include <array>

namespace lumera {
namespace {

constexpr std::int64_t kLimiteParole = 100'000'000'000;  // eleven whole digits

QString centinaia(int cifra)
{
    static const std::array<const char*, 10> parole = {"",        "cento",     "duecento",  "trecento",
                                                       "quattrocento", "cinquecento", "seicento", "settecento",
                                                       "ottocento", "novecento"};
    return QString::fromLatin1(parole[std::size_t(cifra)]);
}

}  // namespace

QString paroleUnita(int n)
{
    static const std::array<const char*, 21> finoAVenti = {
        "",         "un",      "due",     "tre",         "quattro",  "cinque",    "sei",
        "sette",    "otto",    "nove",    "dieci",       "undici",   "dodici",    "tredici",
        "quattordici", "quindici", "sedici", "diciassette", "diciotto", "diciannove", "venti"};
    static const std::array<const char*, 10> decine = {"",       "",         "venti",    "trenta",  "quaranta",
                                                       "cinquanta", "sessanta", "settanta", "ottanta", "novanta"};
    static const std::array<const char*, 10> dopoDecine = {"",       "uno",   "due",  "tre",  "quattro",
                                                           "cinque", "sei",   "sette", "otto", "nove"};
    if (n <= 0 || n > 99)
        return QString();
    if (n <= 20)
        return QString::fromLatin1(finoAVenti[std::size_t(n)]);
    QString d = QString::fromLatin1(decine[std::size_t(n / 10)]);
    const int u = n % 10;
    // "ventuno", "trentotto": the tens word drops its last vowel before a vowel.
    if (u == 1 || u == 8)
        d.chop(1);
    return d + QString::fromLatin1(dopoDecine[std::size_t(u)]);
}

QString trasformanumero1(Money importo, Edition edizione)
{
    const ProfiloEdizione& profilo = profiloEdizione(edizione);
    const bool lire = profilo.lire();
    const Money arrotondato = roundMoney(importo, profilo.importo);
    if (!arrotondato.inRange() || arrotondato.isNegative())
        return QString();
    const std::int64_t centesimiTotali = arrotondato.raw() / (Money::Scale / 100);
    const std::int64_t n = centesimiTotali / 100;
    if (n >= kLimiteParole)
        return QString();
    const int centesimi = int(centesimiTotali % 100);

    const int miliardi = int(n / 1'000'000'000);
    const int milioni = int(n / 1'000'000 % 1000);
    const int migliaia = int(n / 1000 % 1000);
    const int unita = int(n % 1000);

    QString p;
    if (miliardi == 1)
        p += QStringLiteral("unmiliardo");
    else if (miliardi > 1)
        p += paroleUnita(miliardi) + QStringLiteral("miliardi");

    if (milioni > 0) {
        p += centinaia(milioni / 100) + paroleUnita(milioni % 100);
        p += milioni == 1 ? QStringLiteral("milione") : QStringLiteral("milioni");
    }

    if (migliaia == 1) {
        p += QStringLiteral("mille");
    } else if (migliaia > 1) {
        // 101.000 reads "centounomila", never the words of 100.000.
        const int resto = migliaia % 100;
        p += centinaia(migliaia / 100) + (resto == 1 ? QStringLiteral("uno") : paroleUnita(resto));
        p += QStringLiteral("mila");
    }

    if (lire)
        return p + QLatin1Char('/') + QStringLiteral("%1").arg(unita, 3, 10, QLatin1Char('0'));

    const int resto = unita % 100;
    p += centinaia(unita / 100) + (resto == 1 ? QStringLiteral("uno") : paroleUnita(resto));
    return p + QLatin1Char(',') + QStringLiteral("%1").arg(centesimi, 2, 10, QLatin1Char('0'));
}

}  // namespace lumera
