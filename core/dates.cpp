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

// The bare masks and a text that reads as 0 are an empty date; a mask still
// being typed (it holds "_") is left as it stands.
void svuota(QString& data)
{
    if (data == QLatin1String("__/__/__") || data == QLatin1String("__/__/____"))
        data.clear();
    if (!data.contains(QLatin1Char('_')) && Val(data) == 0.0)
        data.clear();
}

bool check(QString& data, bool freeYear)
{
    svuota(data);
    // No working year refuses every date rather than taking any year.
    const QString anno = freeYear ? QString() : contesto().sessione.annolavoro.trimmed();
    if ((freeYear || !anno.isEmpty()) && dataValida(data, anno))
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

bool dataValida(const QString& testo, const QString& anno)
{
    if (testo.size() != 10 || testo.contains(QLatin1Char('_')))
        return false;
    const QString g = testo.mid(0, 2), m = testo.mid(3, 2), a = testo.mid(6, 4);
    // Every piece must be digits: " 1" or "1a" would be stored as such.
    if (!allDigits(g) || !allDigits(m) || !allDigits(a))
        return false;
    const int giorno = g.toInt(), mese = m.toInt(), annoData = a.toInt();
    if (!dataEsistente(giorno, mese, annoData))
        return false;
    if (anno.isEmpty())
        return annoData >= 1950 && annoData <= 2050;
    return allDigits(anno) && annoData == anno.toInt();
}

bool dataNonInserita(const QString& testo, const QString& maschera)
{
    if (testo.trimmed().isEmpty() || testo == QLatin1String("__/__/__") || soloMascheraNuda(testo)
        || testo == QLatin1String("//"))
        return true;
    return !maschera.isEmpty() && testo == maschera;
}

QString dataLasciata(const QString& testo, const QString& oggi) { return dataNonInserita(testo) ? oggi : testo; }

QString dataLasciata(const QString& testo, const QString& maschera, const QString& oggi)
{
    return dataNonInserita(testo, maschera) ? oggi : testo;
}

QString mascheraNuda() { return QStringLiteral("__/__/____"); }

bool soloMascheraNuda(const QString& testo) { return testo == QLatin1String("__/__/____"); }

QString mascheraData(const QString& anno) { return QStringLiteral("__/__/") + anno; }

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
    // A stored "yyyymmdd" straight into its ten characters: reports show
    // one per line.
    if (memorizzata.size() == 8) {
        const QChar* c = memorizzata.constData();
        const QChar t[10] = {c[6], c[7], u'/', c[4], c[5], u'/', c[0], c[1], c[2], c[3]};
        return QString(t, 10);
    }
    return formattadata(datadiritta(memorizzata));
}

void accodaDataMostrata(QString& riga, QStringView memorizzata)
{
    if (memorizzata.size() != 8) {
        riga += mostradata(memorizzata.toString());
        return;
    }
    const QChar* c = memorizzata.constData();
    const QChar t[10] = {c[6], c[7], u'/', c[4], c[5], u'/', c[0], c[1], c[2], c[3]};
    riga.append(t, 10);
}

}  // namespace lumera
