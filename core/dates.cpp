#include "core/dates.h"

#include "core/context.h"
#include "core/format.h"
#include "core/ui.h"

namespace lumera {
namespace {

// The pieces are cut by 1-based position, as the conversions always have: a
// piece that starts past the end is empty (left() and right() of a short text
// already give the whole text).
QString mid(const QString& s, int start1, int len)
{
    const int from = start1 - 1;
    if (from >= s.size())
        return QString();
    return s.mid(from, len);
}

bool allDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool datePasses(QString& data, bool freeYear)
{
    if (data == QLatin1String("__/__/__") || data == QLatin1String("__/__/____"))
        data.clear();
    // A text that reads as 0 is an empty date; a mask still being typed
    // (it holds "_") is left as it stands.
    if (!data.contains(QLatin1Char('_')) && Val(data) == 0.0)
        data.clear();
    if (data.size() != 10 || data.contains(QLatin1Char('_')))
        return false;
    const QString g = data.mid(0, 2), m = data.mid(3, 2), a = data.mid(6, 4);
    // Every piece must be digits: " 1" or "1a" would be stored as such.
    if (!allDigits(g) || !allDigits(m) || !allDigits(a))
        return false;
    const int giorno = g.toInt(), mese = m.toInt(), anno = a.toInt();
    if (!dataEsistente(giorno, mese, anno))
        return false;
    if (freeYear)
        return anno >= 1950 && anno <= 2050;
    const QString lavoro = contesto().sessione.annolavoro.trimmed();
    return allDigits(lavoro) && anno == lavoro.toInt();
}

bool check(QString& data, bool freeYear)
{
    if (datePasses(data, freeYear))
        return true;
    ui().beep();
    ui().message(QStringLiteral("La data inserita non è valida"), QStringLiteral("Errore"), Icon::Exclamation);
    return false;
}

}  // namespace

bool annoBisestile(int anno)
{
    return (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0;
}

int giorniNelMese(int mese, int anno)
{
    switch (mese) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return annoBisestile(anno) ? 29 : 28;
    default: return 0;
    }
}

bool dataEsistente(int giorno, int mese, int anno)
{
    return mese >= 1 && mese <= 12 && giorno >= 1 && giorno <= giorniNelMese(mese, anno);
}

bool controlladata(QString& data) { return check(data, false); }
bool controlladatalibera(QString& data) { return check(data, true); }

QString datainversa(const QString& data)
{
    return data.right(4) + mid(data, 4, 2) + mid(data, 1, 2);
}

QString datadiritta(const QString& data)
{
    return data.right(2) + mid(data, 5, 2) + data.left(4);
}

QString formattadata(const QString& data)
{
    return mid(data, 1, 2) + QLatin1Char('/') + mid(data, 3, 2) + QLatin1Char('/') + data.right(4);
}

QString formattadatabreve(const QString& data)
{
    return mid(data, 1, 2) + QLatin1Char('/') + mid(data, 3, 2) + QLatin1Char('/') + data.right(2);
}

QString mostradata(const QString& memorizzata)
{
    return formattadata(datadiritta(memorizzata));
}

}  // namespace lumera
