#include "parties/provvigioni.h"

#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/copy.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/records.h"
#include "core/status.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "ledger/controparti.h"

#include <QHash>

namespace lumera {

namespace {

// Where the list's reads are told when one fails before the end.
constexpr int kPosLetturaElenco = 2213;
constexpr int kPosLettura = 2211, kPosRiscrittura = 2212;
constexpr int kPosAgenteRiletto = 2214, kPosClienteRiletto = 2215;
// The first entry found, then this many more of the agent's.
constexpr int kRigheOltreLaPrima = 500;

bool senzaData(const QString& testo) { return dataNonInserita(testo, contesto().sessione.mascheradata); }

}  // namespace

std::vector<VoceAgente> elencoAgenti()
{
    std::vector<VoceAgente> out;
    scorriVociDelTipo(archivioPianoConti(), QStringLiteral("ag"), 0, [&](const QString& chiave, const RecPianoConti& v) {
        out.push_back({chiave, rtrim(v.descrizione)});
    });
    return out;
}

RifiutoProvvigione controllaProvvigione(const ProvvigioneManuale& p)
{
    using C = CampoProvvigione;
    bool ok = false;
    const long long numero = p.numero.trimmed().toLongLong(&ok);
    if (ok && numero > 99999)
        return {C::Numero, {}};
    if (p.agente.isEmpty())
        return {C::Agente, QStringLiteral("Non è stato selezionato l'agente")};
    if (p.numero.trimmed().isEmpty() || !ok || numero < 0)
        return {C::Numero, QStringLiteral("Non è stato inserito il numero di fattura")};
    if (senzaData(p.data))
        return {C::Data, QStringLiteral("Non è stata inserita la data")};
    // The box checks on leaving; a date that slipped past it is no date.
    if (!dataValida(p.data, contesto().sessione.annolavoro))
        return {C::Data, QStringLiteral("La data inserita non è valida")};
    if (p.cliente.isEmpty())
        return {C::Cliente, QStringLiteral("Non è stato inserito il cliente")};
    if (p.importo.isZero())
        return {C::Importo, QStringLiteral("Non è stato inserito l'importo")};
    if (p.ricevutaBancaria) {
        if (senzaData(p.scadenza))
            return {C::Scadenza, QStringLiteral("Non è stata inserita la scadenza")};
        if (!dataValida(p.scadenza, contesto().sessione.annolavoro))
            return {C::Scadenza, QStringLiteral("La data inserita non è valida")};
    }
    return {};
}

int registraProvvigioneManuale(const ProvvigioneManuale& p, QString* chiave)
{
    return inUnita([&] {
        // The agent as the chart has it now: a name gone or changed in kind
        // since the list was filled writes nothing.
        RecPianoConti agente;
        const int sa = leggiConto(p.agente, 0, agente);
        if (sa != VmxOk || agente.tipo != u"ag") {
            if (sa != VmxOk && sa != VmxNotFound) {
                controllaerrore(Operazione::lettura, kArchivioPc, kPosAgenteRiletto);
                return sa;
            }
            avvisaErrore(QStringLiteral("Non è stato selezionato l'agente"));
            return -1;
        }
        // The customer found again by name here: never another window's lookup.
        QString cliente;
        if (int s = cercaPerNome(p.cliente, kTipiCliente, kPosClienteRiletto, cliente); s != VmxOk)
            return s;
        RecAgente r;
        r.agente = p.agente;
        r.numerofattura = formatta(double(p.numero.trimmed().toLongLong()), QStringLiteral("000000"));
        r.datadocumento = datainversa(p.data);
        r.cliente = cliente;
        r.provvigione = p.importo.toDouble();
        r.tipopagamento = p.ricevutaBancaria ? QStringLiteral("rb") : QStringLiteral("rd");
        r.datascadenza = p.ricevutaBancaria ? datainversa(p.scadenza) : QString();
        return registraprovvigione(r, chiave);
    });
}

int elencoProvvigioni(const QString& agente, const QString& dataInversa, bool conChiave,
                      std::vector<RigaProvvigione>& righe)
{
    righe.clear();
    if (agente.isEmpty())
        return VmxOk;  // no entry has an empty agent
    apriag();
    if (contesto().archivi.statoarchivio != VmxOk)
        return contesto().archivi.statoarchivio;
    const QString modello = profiloEdizione().maschera(QStringLiteral("####,##0.00"));
    const VmxHandle ag = contesto().archivi.archivio[kArchivioAg];
    QHash<QString, QString> nomi;  // one read per customer
    // The first entry found on or after the date counts when it is the
    // agent's; then 500 more of the agent's, chosen inside the store.
    QString primo;
    int s = vmxLeggiCampi(ag, 2, dataInversa, {"agente"}, [&](const VmxCampiLetti& r) {
        primo = r.primaryKey();
        return false;
    });
    if (s == VmxOk)
        s = vmxLeggiCampiDove(
            ag, 2, VmxInizio(dataInversa),
            {"datadocumento", "numerofattura", "cliente", "provvigione", "tipopagamento", "datascadenza", "pagata"},
            {{QStringLiteral("agente"), {agente}}}, [&](const VmxCampiLetti& r) {
                RigaProvvigione riga;
                riga.chiave = r.primaryKey();
                const bool conPrimo = (righe.empty() ? riga.chiave : righe[0].chiave) == primo;
                if (righe.size() >= size_t(kRigheOltreLaPrima) + (conPrimo ? 1 : 0))
                    return false;
                riga.importo = Money::fromDouble(r.number(3));
                riga.tipo = r.text(4);
                riga.scadenza = rtrim(r.text(5));
                riga.pagata = rtrim(r.text(6));
                const QString cliente = r.text(2);
                auto n = nomi.find(cliente);
                if (n == nomi.end())
                    n = nomi.insert(cliente, nomeConto(cliente));
                QString scadenza = mostradata(riga.scadenza);
                const bool senzaScadenza = scadenza.remove(u'/').toLongLong() == 0;
                riga.testo = formatta(double(r.text(1).toLongLong()), QStringLiteral("#####")).rightJustified(5) +
                             u' ' + mostradata(r.text(0)) + u' ' + n->left(31).leftJustified(31) +
                             formatta(riga.importo, modello).rightJustified(14) + QStringLiteral("  ") + riga.tipo +
                             QStringLiteral("  ") + (senzaScadenza ? QString(8, u' ') : mostradata(riga.scadenza)) +
                             u' ' + riga.pagata;
                if (conChiave)
                    riga.testo += QString(6, u' ') + riga.chiave;
                righe.push_back(std::move(riga));
                return true;
            });
    int esito = VmxOk;
    if (s != VmxOk && s != VmxNotFound) {
        contesto().archivi.statoarchivio = s;
        controllaerrore(Operazione::lettura, kArchivioAg, kPosLetturaElenco);
        esito = s;
    }
    chiudiag();
    return esito;
}

RifiutoProvvigione controllaVariazione(Money importo, bool ricevutaBancaria, const QString& scadenza)
{
    using C = CampoProvvigione;
    if (importo.isZero())
        return {C::Importo, QStringLiteral("Non è stato inserito l'importo")};
    if (ricevutaBancaria && senzaData(scadenza))
        return {C::Scadenza, QStringLiteral("Non è stata inserita la scadenza")};
    if (ricevutaBancaria && !dataValida(scadenza))
        return {C::Scadenza, QStringLiteral("La data inserita non è valida")};
    return {};
}

int variaProvvigione(const QString& chiave, Money importo, bool ricevutaBancaria, const QString& scadenza)
{
    apriag();
    if (contesto().archivi.statoarchivio != VmxOk)
        return contesto().archivi.statoarchivio;
    const Archivio<RecAgente> ag = Archivio<RecAgente>::inUso();
    const int esito = inUnita([&] {
        const QString nome = QStringLiteral("la provvigione ") + chiave;
        // Locked, then read: a paid mark set meanwhile by a print stays.
        int s = ag.bloccaPerAggiornare(chiave, kPosLettura, nome);
        Letto<RecAgente> letto;
        if (s == VmxOk) {
            letto = ag.leggi(chiave, kPosLettura);
            s = letto.stato;
        }
        if (s == VmxOk) {
            RecAgente scrittura;
            copiaagente(letto.record, scrittura);
            scrittura.provvigione = importo.toDouble();
            scrittura.tipopagamento = ricevutaBancaria ? QStringLiteral("rb") : QStringLiteral("rd");
            scrittura.datascadenza = ricevutaBancaria ? datainversa(scadenza) : QString();
            s = ag.riscrivi(chiave, scrittura, kPosRiscrittura);
            ag.sblocca(chiave);
        }
        return s;
    });
    chiudiag();
    return esito;
}

int eliminaProvvigione(const QString& chiave)
{
    apriag();
    if (contesto().archivi.statoarchivio != VmxOk)
        return contesto().archivi.statoarchivio;
    int s = VmxOk;
    {
        Unit unit;
        s = Archivio<RecAgente>::inUso().cancella(chiave);
        if (s != VmxOk)
            unit.rollback();
        else
            s = unit.commit();
    }
    chiudiag();
    if (s != VmxOk)
        avvisaErrore(QStringLiteral("L'operazione non è stata effettuata"));
    return s;
}

}  // namespace lumera
