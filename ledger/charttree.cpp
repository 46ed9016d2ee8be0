#include "ledger/charttree.h"

#include "core/archives.h"
#include "core/records.h"

#include <algorithm>
#include <map>

namespace lumera {
namespace {

constexpr int kPosLettura = 1118;

}  // namespace

std::vector<NodoPiano> alberoPianoConti(VmxHandle pc)
{
    std::vector<NodoPiano> nodi;
    std::map<QString, int> perChiave;
    auto aggiungi = [&](const QString& padre, const QString& chiave, const QString& testo) {
        int p = -1;
        if (!padre.isEmpty()) {
            const auto it = perChiave.find(padre);
            if (it == perChiave.end())
                return;  // no parent: left out with everything below it
            p = it->second;
        }
        if (!chiave.isEmpty() && perChiave.count(chiave))
            return;  // a key already in the tree
        const int i = int(nodi.size());
        nodi.push_back({chiave, testo, p, {}});
        if (p >= 0)
            nodi[size_t(p)].figli.push_back(i);
        if (!chiave.isEmpty())
            perChiave[chiave] = i;
    };
    aggiungi({}, QStringLiteral("piano"), QStringLiteral("Piano dei conti"));
    aggiungi(QStringLiteral("piano"), QStringLiteral("patrimoniale"), QStringLiteral("Mastri patrimoniali"));
    aggiungi(QStringLiteral("piano"), QStringLiteral("economico"), QStringLiteral("Mastri economici"));

    scorriVociDelTipo(pc, QStringLiteral("m"), kPosLettura, [&](const QString&, const RecPianoConti& r) {
        if (r.natura == u"p")
            aggiungi(QStringLiteral("patrimoniale"), u'x' + r.mastro, r.descrizione);
        else if (r.natura == u"e")
            aggiungi(QStringLiteral("economico"), u'x' + r.mastro, r.descrizione);
    });
    scorriVociDelTipo(pc, QStringLiteral("cc"), kPosLettura, [&](const QString&, const RecPianoConti& r) {
        aggiungi(u'x' + r.mastro, u'x' + r.codicecompleto, r.descrizione);
    });
    scorriVociDelTipo(pc, QStringLiteral("s"), kPosLettura, [&](const QString&, const RecPianoConti& r) {
        aggiungi(u'x' + r.codicecompleto.left(10) + QStringLiteral("00000"), {}, r.descrizione);
    });

    for (size_t i = 1; i < nodi.size(); ++i) {
        auto& f = nodi[i].figli;
        std::stable_sort(f.begin(), f.end(), [&nodi](int a, int b) {
            return precedeAlfabeticamente(nodi[size_t(a)].testo, nodi[size_t(b)].testo);
        });
    }
    return nodi;
}

}  // namespace lumera
