#include "ledger/accountingcounters.h"

#include "core/archivi/archivio.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/records.h"

#include <cmath>

namespace lumera {

namespace {

QStringList serie(const QString& radice)
{
    QStringList out;
    for (int n = 1; n <= 9; ++n)
        out << radice + QString::number(n);
    return out;
}

// Status-check positions: reads from 1318 on, writes from 2461 on, in the
// order of the keys.
int posizioneLettura(int i) { return 1318 + i; }
int posizioneScrittura(int i) { return 2461 + i; }

}  // namespace

const QStringList& progressiviModificabili()
{
    static const QStringList chiavi = serie(QStringLiteral("fv")) + serie(QStringLiteral("co")) + serie(QStringLiteral("prot"))
                                      + QStringList{QStringLiteral("of"), QStringLiteral("co"), QStringLiteral("bp"),
                                                    QStringLiteral("fp"), QStringLiteral("bv"), QStringLiteral("or"),
                                                    QStringLiteral("bc")};
    return chiavi;
}

std::map<QString, ProgressivoLetto> leggiProgressiviContabili(VmxHandle pr)
{
    const QStringList chiavi = QStringList{QStringLiteral("giornale")} + progressiviModificabili()
                               + serie(QStringLiteral("regia")) + serie(QStringLiteral("regiv"));
    std::map<QString, ProgressivoLetto> out;
    for (int i = 0; i < chiavi.size(); ++i) {
        const Letto<RecProgressivi> r = Archivio<RecProgressivi>(pr).leggi(chiavi[i], posizioneLettura(i));
        ProgressivoLetto p;
        if (r.trovato()) {
            // Nothing left over from another read: a failed one shows 0 and empty.
            p.letto = true;
            p.numero = r.record.numero;
            p.data = r.record.data;
        }
        out[chiavi[i]] = p;
    }
    return out;
}

QString meseRegistro(const QString& data)
{
    const double v = Val(data);
    const long mese = std::lround(v);
    return mese >= 1 && mese <= 12 ? nomeMese(int(mese)) : QString();
}

QString dataProgressivo(const QString& data) { return mostradata(data); }

int scriviProgressiviContabili(VmxHandle pr, const std::vector<std::pair<QString, std::int32_t>>& cambiati)
{
    const QStringList& ammessi = progressiviModificabili();
    const Archivio<RecProgressivi> progressivi(pr);
    return inUnita([&] {
        for (const auto& [chiave, numero] : cambiati) {
            const int i = int(ammessi.indexOf(chiave));
            if (i < 0)
                continue;  // register months and the journal are never written here
            const QString nome = QStringLiteral("il progressivo \"%1\"").arg(chiave);
            int s = progressivi.bloccaPerAggiornare(chiave, posizioneLettura(i), nome);
            if (s != VmxOk)
                return s;
            // Read again under the lock: the date (and a number another
            // workstation advanced meanwhile in the other counters) is today's.
            Letto<RecProgressivi> r = progressivi.leggi(chiave);
            if (!r.trovato()) {
                segnalaletturafallita(r.stato, kArchivioPr, posizioneLettura(i), nome);
                return r.stato;
            }
            r.record.numero = numero;
            s = progressivi.riscrivi(chiave, r.record, posizioneScrittura(i));
            progressivi.sblocca(chiave);
            if (s != VmxOk)
                return s;
        }
        progressivi.scriviSuDisco();
        return int(VmxOk);
    });
}

}  // namespace lumera
