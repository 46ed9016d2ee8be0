#include "core/taxid.h"

#include <algorithm>
#include <iterator>

namespace lumera {
namespace {

bool cifra(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool lettera(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }

// The check digit over the first ten: odd places as they are, even places
// doubled (less 9 above 9).
bool cifraControlloPartitaIva(const QString& p)
{
    int somma = 0;
    for (int i = 0; i < 10; ++i) {
        int d = p[i].unicode() - '0';
        if (i % 2 == 1) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        somma += d;
    }
    return (10 - somma % 10) % 10 == p[10].unicode() - '0';
}

// Homocodes put a letter for a digit: L=0, M=1 ... V=9.
bool cifraOmocodia(QChar c) { return cifra(c) || QStringLiteral("LMNPQRSTUV").contains(c); }

bool formaCodiceFiscale(const QString& c)
{
    static const int cifre[] = {6, 7, 9, 10, 12, 13, 14};
    for (int i = 0; i < 16; ++i) {
        const bool posizioneCifra = std::find(std::begin(cifre), std::end(cifre), i) != std::end(cifre);
        if (posizioneCifra ? !cifraOmocodia(c[i]) : !lettera(c[i]))
            return false;
    }
    return QStringLiteral("ABCDEHLMPRST").contains(c[8]);  // the month
}

bool letteraControlloCodiceFiscale(const QString& c)
{
    // Odd places (1st, 3rd ...) by this table, A..Z and 0..9 alike; even
    // places by their order (A and 0 are 0).
    static const int dispari[26] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18,
                                    20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    int somma = 0;
    for (int i = 0; i < 15; ++i) {
        const QChar ch = c[i];
        const int n = cifra(ch) ? ch.unicode() - '0' : ch.unicode() - 'A';
        somma += i % 2 == 0 ? dispari[n] : n;
    }
    return c[15].unicode() == 'A' + somma % 26;
}

}  // namespace

bool cifreEsatte(const QString& testo, int n)
{
    return testo.size() == n && std::all_of(testo.begin(), testo.end(), cifra);
}

EsitoIdFiscale controllaIdFiscale(const QString& id)
{
    const QString t = id.trimmed().toUpper();
    if (t.isEmpty())
        return EsitoIdFiscale::Vuoto;
    if (cifreEsatte(t, 11))
        return cifraControlloPartitaIva(t) ? EsitoIdFiscale::Valido : EsitoIdFiscale::CifraErrata;
    if (t.size() == 16 && formaCodiceFiscale(t))
        return letteraControlloCodiceFiscale(t) ? EsitoIdFiscale::Valido : EsitoIdFiscale::CifraErrata;
    return EsitoIdFiscale::NonValido;
}

EsitoIdFiscale controllaPartitaIva(const QString& partitaiva)
{
    const QString t = partitaiva.trimmed();
    if (!t.isEmpty() && !cifreEsatte(t, 11))
        return EsitoIdFiscale::NonValido;
    return controllaIdFiscale(t);
}

}  // namespace lumera
