#include "ledger/openitems.h"

#include "core/archivi/archivio.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/records.h"

namespace lumera {
namespace {
constexpr int kIndicePartita = 10;
constexpr int kLettureMassime = 1000;

QString importo(double valore, Edition edizione)
{
    const Money m = Money::fromDouble(valore);
    if (m.isZero())
        return QString(14, u' ');
    const QString t = formatta(m, profiloEdizione(edizione).maschera(QStringLiteral("##,###,##0.00")));
    return t.size() > 14 ? QString(14, u'*') : t.rightJustified(14, u' ');
}

// Rewrites the selected lines with `partita` of `nuova` (empty: cleared; null:
// the topmost readable line's), in one unit.
int riscrivi(VmxHandle mc, std::span<const QString> chiavi, bool raggruppa)
{
    const Archivio<RecMovContabili> giornale(mc);
    return inUnita([&] {
        QString destinazione;
        bool trovata = !raggruppa;
        int s = VmxOk;
        for (const QString& chiave : chiavi) {
            if (chiave.isEmpty())
                continue;
            Letto<RecMovContabili> letta = giornale.leggi(chiave);
            if (letta.mancante())
                continue;  // gone meanwhile
            s = controlla(letta.stato, Operazione::lettura, kArchivioMc, 298);
            if (s != VmxOk)
                break;
            RecMovContabili& linea = letta.record;
            if (!trovata) {
                destinazione = linea.partita;
                trovata = true;
            }
            linea.partita = destinazione;
            s = giornale.riscrivi(chiave, linea, 299);
            if (s != VmxOk)
                break;
        }
        return s;
    });
}

}  // namespace

QString rigaPartita(const RecMovContabili& l, Edition edizione)
{
    QString r = Str(double(std::int64_t(Val(l.numerodocumento)))).rightJustified(7, u' ').right(7);
    r += u' ';
    r += mostradata(l.datadocumento).leftJustified(10, u' ').left(10);
    r += u' ';
    r += l.descrizione.leftJustified(36, u' ').left(36);
    r += importo(l.dare, edizione);
    r += importo(l.avere, edizione);
    return r;
}

bool tipoConPartite(const QString& tipo)
{
    return tipo == QLatin1String("c") || tipo == QLatin1String("f") || tipo == QLatin1String("ag");
}

std::vector<RigaPartita> righePartite(VmxHandle mc, const QString& conto, Edition edizione)
{
    std::vector<RigaPartita> righe;
    Archivio<RecMovContabili>(mc).trova(kIndicePartita, conto);  // the scan reads on from here
    RecMovContabili linea;
    QString precedente = QStringLiteral("0");
    int letture = 0;
    scorri(
        mc, kIndicePartita, linea,
        [&](const QString&, const QString& chiave) {
            if (!linea.partita.startsWith(conto))
                return false;  // past the account's references
            if (linea.sottoconto == conto) {
                if (linea.partita != precedente) {
                    righe.push_back({QStringLiteral(" "), QString()});
                    precedente = linea.partita;
                }
                righe.push_back({rigaPartita(linea, edizione), chiave});
            }
            return ++letture < kLettureMassime;
        },
        kArchivioMc, 298);
    return righe;
}

int raggruppapartite(VmxHandle mc, std::span<const QString> chiavi)
{
    return riscrivi(mc, chiavi, true);
}

int eliminapartite(VmxHandle mc, std::span<const QString> chiavi)
{
    return riscrivi(mc, chiavi, false);
}

}  // namespace lumera
