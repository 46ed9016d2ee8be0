#include "yearend/runonce.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/counters.h"
#include "core/engine/vmx.h"
#include "core/ui.h"
#include "yearend/openingbalances.h"

namespace lumera {
namespace {
constexpr int kPosLetturaCt = 1077;
constexpr int kPosScritturaCt = 1085;
const QString kUno = QStringLiteral("1");
const QString kRecordCt = QStringLiteral("lo stato dell'anno");
}  // namespace

ControlloTrasferimento controlliTrasferimento(QString RecCt::*flag)
{
    if (contesto().consegne.altroanno.isEmpty())
        impostaAnnoPrecedente();
    if (!annoPrecedentePresente())
        return ControlloTrasferimento::AnnoPrecedenteAssente;
    ArchivioAperto ct;
    if (apriAnnoCorrente(ct, QStringLiteral("ct"), kArchivioCt, kPosLetturaCt) != VmxOk)
        return ControlloTrasferimento::Fallito;
    RecCt r;
    QString iv, pk;
    if (controlla(VmxGet(ct.h, 0, VmxFind, kUno, iv, pk, r), 5, kArchivioCt, kPosLetturaCt) != VmxOk)
        return ControlloTrasferimento::Fallito;
    if (r.*flag == u"n") {
        operazioneGiaEffettuata();
        return ControlloTrasferimento::GiaEffettuato;
    }
    return ControlloTrasferimento::Procedi;
}

int sottoFlagAnno(QString RecCt::*flag, const std::function<int()>& lavoro)
{
    ArchivioAperto ct;
    int s = apriAnnoCorrente(ct, QStringLiteral("ct"), kArchivioCt, kPosLetturaCt);
    if (s != VmxOk)
        return s;
    s = bloccaperaggiornare(ct.h, kUno, kArchivioCt, kPosLetturaCt, kRecordCt);
    if (s != VmxOk)
        return s;
    auto sottoBlocco = [&]() -> int {
        RecCt stato;
        QString iv, pk;
        int t = VmxGet(ct.h, 0, VmxFind, kUno, iv, pk, stato);
        if (t != VmxOk) {
            segnalaletturafallita(t, kArchivioCt, kPosLetturaCt, kRecordCt);
            return t;
        }
        if (stato.*flag == u"n")
            return kGiaEffettuato;
        t = lavoro();
        if (t != VmxOk)
            return t;
        stato.*flag = QStringLiteral("n");
        return controlla(VmxPut(ct.h, kUno, stato, VmxRewrite), 4, kArchivioCt, kPosScritturaCt);
    };
    s = sottoBlocco();
    const int sblocco = VmxUnlock(ct.h, kUno);
    return s == VmxOk ? controlla(sblocco, 4, kArchivioCt, kPosScritturaCt) : s;
}

void operazioneGiaEffettuata()
{
    avvisaErrore(QStringLiteral("Operazione già effettuata"));
}

}  // namespace lumera
