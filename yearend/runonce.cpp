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

namespace {
// "Operazione già effettuata" (beep, exclamation icon, title "Errore").
EsitoTrasferimento giaEffettuato()
{
    avvisaErrore(QStringLiteral("Operazione già effettuata"));
    return EsitoTrasferimento::GiaEffettuato;
}
}  // namespace

bool controlliTrasferimento(QString RecCt::*flag, EsitoTrasferimento& esito)
{
    if (contesto().consegne.altroanno.isEmpty())
        impostaAnnoPrecedente();
    esito = EsitoTrasferimento::AnnoPrecedenteAssente;
    if (!annoPrecedentePresente())
        return false;
    esito = EsitoTrasferimento::Fallito;
    ArchivioAperto ct;
    if (apriAnnoCorrente(ct, QStringLiteral("ct"), kArchivioCt, kPosLetturaCt) != VmxOk)
        return false;
    RecCt r;
    QString iv, pk;
    if (controlla(VmxGet(ct.h, 0, VmxFind, kUno, iv, pk, r), 5, kArchivioCt, kPosLetturaCt) != VmxOk)
        return false;
    if (r.*flag == u"n") {
        esito = giaEffettuato();
        return false;
    }
    esito = EsitoTrasferimento::Trasferito;
    return true;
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

EsitoTrasferimento esitoTrasferimento(int stato)
{
    if (stato == kGiaEffettuato)
        return giaEffettuato();
    return stato == VmxOk ? EsitoTrasferimento::Trasferito : EsitoTrasferimento::Fallito;
}

}  // namespace lumera
