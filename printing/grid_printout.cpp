#include "printing/grid_printout.h"

namespace lumera {
namespace {

const QString decine = QStringLiteral(
    "01       1         2         3         4         5         6         7         8         9"
    "         0         1         2         3         4         5");
const QString unita = QStringLiteral(
    "4567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567"
    "89012345678901234567890123456789012345678901234567890");
const QString zeri = QStringLiteral(
    "       0         0         0         0         0         0         0         0         0"
    "         0         0         0         0         0");

QString numeroRiga(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace

QStringList righeTracciato(int righe, int colonne)
{
    QStringList out;
    if (righe == 0)
        return out;
    const int c = colonne < 0 ? 0 : colonne;
    out << decine.left(c);
    for (long long k = 1; righe + 2LL > k; k += 2) {
        out << (numeroRiga(int(k + 1)) + QLatin1Char(' ') + unita).left(c);
        out << (numeroRiga(int(k + 2)) + zeri).left(c);
    }
    return out;
}

EsitoStampa stampaTracciato(SuperficieStampa& superficie, int righe, int colonne)
{
    if (righe == 0)
        return EsitoStampa::InAttesa;
    superficie.iniziadocumento(false);
    superficie.adattaLarghezza(false);
    superficie.titolo(QStringLiteral("tracciato"));
    superficie.nomecarattere(carattereStampaCorrente());
    superficie.corpocarattere(corpoStampaCorrente());
    for (const QString& r : righeTracciato(righe, colonne))
        superficie.scrivirigastampa(r);
    return superficie.finedocumento();
}

}  // namespace lumera
