#include "yearend/runonce.h"

#include "core/archivi/archivio.h"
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
    ArchivioProprio<RecCt> ct;
    if (ct.apri(kPosLetturaCt) != VmxOk)
        return false;
    const Letto<RecCt> r = ct.leggi(kUno, kPosLetturaCt);
    if (!r.trovato())
        return false;
    if (r.record.*flag == u"n") {
        esito = giaEffettuato();
        return false;
    }
    esito = EsitoTrasferimento::Trasferito;
    return true;
}

int sottoFlagAnno(QString RecCt::*flag, const std::function<int()>& lavoro)
{
    ArchivioProprio<RecCt> ct;
    int s = ct.apri(kPosLetturaCt);
    if (s != VmxOk)
        return s;
    s = ct.bloccaPerAggiornare(kUno, kPosLetturaCt, kRecordCt);
    if (s != VmxOk)
        return s;
    auto sottoBlocco = [&]() -> int {
        const Letto<RecCt> letto = ct.leggi(kUno);
        if (!letto.trovato()) {
            segnalaletturafallita(letto.stato, ct.numero(), kPosLetturaCt, kRecordCt);
            return letto.stato;
        }
        RecCt stato = letto.record;
        if (stato.*flag == u"n")
            return kGiaEffettuato;
        const int t = lavoro();
        if (t != VmxOk)
            return t;
        stato.*flag = QStringLiteral("n");
        return ct.riscrivi(kUno, stato, kPosScritturaCt);
    };
    s = sottoBlocco();
    const int sblocco = ct.sblocca(kUno);
    return s == VmxOk ? controlla(sblocco, Operazione::scrittura, ct.numero(), kPosScritturaCt) : s;
}

EsitoTrasferimento esitoTrasferimento(int stato)
{
    if (stato == kGiaEffettuato)
        return giaEffettuato();
    return stato == VmxOk ? EsitoTrasferimento::Trasferito : EsitoTrasferimento::Fallito;
}

}  // namespace lumera
