#include "printing/row_scan.h"

#include <algorithm>
#include <vector>

namespace lumera {

QString primiStampati(const QString& testo, int n)
{
    if (n <= 0)
        return QString();
    if (testo.size() <= n)
        return testo;
    qsizetype unita = 0;
    int caratteri = 0;
    while (unita < testo.size() && caratteri < n) {
        unita += (testo[unita].isHighSurrogate() && unita + 1 < testo.size()) ? 2 : 1;
        ++caratteri;
    }
    return testo.left(unita);
}

QString scandisciriga(const QString& modello, int colonne, int lunghezzaCodice, const ValutaCampo& valuta,
                      bool tagliaAlleColonne)
{
    if (colonne <= 0)
        return QString();
    // Where each printed character of the template starts; the plain case,
    // with no characters outside the basic plane, needs no table.
    const bool semplice = std::none_of(modello.begin(), modello.end(), [](QChar c) { return c.isSurrogate(); });
    std::vector<qsizetype> inizio;
    if (!semplice) {
        for (qsizetype i = 0; i < modello.size(); ++i) {
            inizio.push_back(i);
            if (modello[i].isHighSurrogate() && i + 1 < modello.size())
                ++i;
        }
        inizio.push_back(modello.size());
    }
    const qsizetype caratteri = semplice ? modello.size() : qsizetype(inizio.size()) - 1;
    auto posizione = [&](qsizetype c) { return semplice ? c : inizio[size_t(c)]; };
    auto tratto = [&](qsizetype da, qsizetype quanti) {
        const qsizetype fine = std::min(caratteri, da + quanti);
        return da >= fine ? QString() : modello.mid(posizione(da), posizione(fine) - posizione(da));
    };

    QString riga;
    riga.reserve(colonne + 16);
    const qsizetype limite = std::min<qsizetype>(colonne, caratteri);
    qsizetype c = 0;  // 0-based column
    while (c < limite) {
        const QChar ch = modello[posizione(c)];
        if (ch != QLatin1Char('[')) {
            if (semplice)
                riga += ch;
            else
                riga += tratto(c, 1);
            ++c;
            continue;
        }
        const CampoRiga campo = valuta(tratto(c + 1, lunghezzaCodice));
        riga += campo.testo;
        c += std::max(1, campo.colonne);
    }
    return tagliaAlleColonne ? primiStampati(riga, colonne) : riga;
}

}  // namespace lumera
