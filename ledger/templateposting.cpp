#include "ledger/templateposting.h"

#include "core/ui.h"
#include "ledger/chart.h"
#include "ledger/gridcheck.h"

namespace lumera {
namespace {

// The rows of a journal entry the check looks at.
constexpr size_t kRigheControllo = 20;

}  // namespace

std::array<RigaMovimento, kRigheSchema> righeDaSchema(const SchemaCausale& schema)
{
    std::array<RigaMovimento, kRigheSchema> righe;
    for (size_t i = 0; i < righe.size(); ++i) {
        righe[i].conto = schema.righe[i].conto;
        righe[i].aggiuntiva = schema.righe[i].agg;
    }
    return righe;
}

EsitoMovimento registradaschema(const TestataMovimento& testata, std::span<const RigaMovimento> righe)
{
    EsitoMovimento rifiuto;
    for (size_t i = 0; i < righe.size(); ++i) {
        if (!haConto(righe[i]))
            continue;
        // A mastro or conto under the old name is refused like a missing account.
        if (!cercaConto(righe[i].conto, kTipiRegistrabili).accettata()) {
            ui().beep();
            ui().message(QStringLiteral("Un conto (") + righe[i].conto +
                             QStringLiteral(") non risulta più registrato nel piano dei conti"),
                         QStringLiteral("Errore"), Icon::Exclamation);
            rifiuto.stato = kContoNonPiuRegistrato;
            rifiuto.riga = int(i);
            return rifiuto;
        }
    }
    std::array<RigaMovimento, kRigheControllo> griglia;
    std::array<QString, kRigheControllo> conti;
    std::array<double, kRigheControllo> dare{}, avere{};
    for (size_t i = 0; i < righe.size() && i < kRigheControllo; ++i) {
        griglia[i] = righe[i];
        conti[i] = haConto(righe[i]) ? righe[i].conto : QString();
        dare[i] = righe[i].dare;
        avere[i] = righe[i].avere;
    }
    const EsitoGriglia g = controllagriglia(conti, dare, avere, testata.edizione);
    if (g.esito != 0) {
        rifiuto.riga = g.riga;
        return rifiuto;
    }
    return registramovimentogenerico(testata, griglia);
}

}  // namespace lumera
