#include "core/duedates.h"

#include "core/dates.h"
#include "core/format.h"

#include <algorithm>

namespace lumera {
namespace {

QString storedDate(int y, int m, int d)
{
    return QStringLiteral("%1%2%3")
        .arg(y, 4, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(d, 2, 10, QLatin1Char('0'));
}

void nextMonth(int& m, int& y)
{
    if (++m > 12) {
        m = 1;
        ++y;
    }
}

}  // namespace

PianoScadenze pianoscadenze(Money importo, const QString& datadocumento, const CondizioneScadenze& cond,
                            Edition edizione)
{
    PianoScadenze p;
    p.tipopagamento = cond.tipopagamento;
    p.numerorate = std::clamp(cond.numerorate, 0, 4);
    if (p.tipopagamento.isEmpty())
        return p;
    if (importo.isNegative()) {
        // A credit note: one item for the whole amount, due on the document date.
        p.tipopagamento = QStringLiteral("rd");
        p.numerorate = 0;
    }
    const int n = p.numerorate;
    if (n == 0) {
        p.rate.push_back({importo, datadocumento});
        return p;
    }

    // Amounts.
    Money quota;
    if (edizione == Edition::Lire)
        quota = divideRound(importo, n, Rounding::LiraDown);
    else
        quota = roundMoney(divideRound(importo, n, Rounding::Nearest), Rounding::CentDown);
    for (int i = 1; i <= n; ++i)
        p.importi[static_cast<std::size_t>(i)] = quota;
    p.importi[1] = importo - quota * n + quota;

    // Dates.
    int y = static_cast<int>(Val(datadocumento.mid(0, 4)));
    int m = static_cast<int>(Val(datadocumento.mid(4, 2)));
    int d = static_cast<int>(Val(datadocumento.mid(6, 2)));
    m += cond.primarata;
    while (m > 12) {
        m -= 12;
        ++y;
    }
    const int g = cond.giornoscadenza;
    for (int i = 1; i <= n; ++i) {
        if (cond.saltaagosto == 1 && m == 8)
            m = 9;
        if (g == 30)
            d = giorniNelMese(m, y);
        if (g == 10 || g == 15 || g == 20) {
            if (d > g)
                nextMonth(m, y);
            d = g;
        }
        // The item's own date; the running day is not touched by the August rules.
        int itemDay = d, itemMonth = m, itemYear = y;
        if (cond.regolaagosto == 1 && m == 8) {
            itemDay = 31;
        } else if (cond.regolaagosto == 2 && m == 8) {
            itemDay = 15;
            itemMonth = 9;
        } else if (cond.regolaagosto == 2 && m == 12) {
            itemDay = 15;
            itemMonth = 1;
            itemYear = y + 1;
            // The next instalment falls in January of the new year.
            y += 1;
            m = 0;
        }
        itemDay = std::min(itemDay, giorniNelMese(itemMonth, itemYear));
        p.rate.push_back({p.importi[static_cast<std::size_t>(i)], storedDate(itemYear, itemMonth, itemDay)});
        nextMonth(m, y);
    }
    return p;
}

}  // namespace lumera
