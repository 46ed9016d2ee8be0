#include "vat/manualentry.h"

#include "core/context.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/engine/unit.h"
#include "core/ui.h"
#include "ledger/controparti.h"
#include "vat/codiciiva.h"

namespace lumera {
namespace {

EsitoManuale rifiuta(CampoManuale campo, const QString& messaggio = {})
{
    ui().beep();
    if (!messaggio.isEmpty())
        ui().message(messaggio, QStringLiteral("Errore"), Icon::Exclamation);
    EsitoManuale e;
    e.campo = campo;
    return e;
}

}  // namespace

Money ivaRigaManuale(Money imponibile, double aliquota, bool lire)
{
    if (aliquota == 0)
        return Money();
    const Money a = Money::fromDouble(aliquota);
    return multiplyDivideRound(imponibile, a, 100, profiloValuta(lire).ivaRiga);
}

EsitoManuale registraRigaManuale(const InserimentoManuale& in, VmxHandle archivio)
{
    const bool corrispettivi = in.tipo == RegistroIva::Corrispettivi;
    RicercaConto conto;
    if (!corrispettivi && !in.nome.isEmpty()) {
        conto = in.tipo == RegistroIva::Vendite ? cercaCliente(in.nome) : cercaFornitore(in.nome);
        if (!conto.accettata())
            return rifiuta(CampoManuale::Nome);
    }
    if (in.registro.isEmpty())
        return rifiuta(CampoManuale::Registro);
    if (!corrispettivi && in.nome.isEmpty())
        return rifiuta(CampoManuale::Nome, QStringLiteral("Non è stato inserito il cliente/fornitore"));
    if (dataNonInserita(in.dataregistrazione, contesto().sessione.mascheradata))
        return rifiuta(CampoManuale::DataRegistrazione, QStringLiteral("Non è stata inserita la data"));
    // The boxes check their dates when left; a date typed wrong still
    // never reaches the register.
    QString data = in.dataregistrazione;
    if (!controlladata(data)) {
        EsitoManuale e;
        e.campo = CampoManuale::DataRegistrazione;
        return e;
    }
    if (dataNonInserita(in.datadocumento, contesto().sessione.mascheradata))
        return rifiuta(CampoManuale::DataDocumento, QStringLiteral("Non è stata inserita la data"));
    data = in.datadocumento;
    if (!controlladatalibera(data)) {
        EsitoManuale e;
        e.campo = CampoManuale::DataDocumento;
        return e;
    }
    if (in.numero == 0)
        return rifiuta(CampoManuale::Numero, QStringLiteral("Non è stata inserito il documento"));
    if (in.tipo == RegistroIva::Acquisti && in.protocollo == 0)
        return rifiuta(CampoManuale::Protocollo, QStringLiteral("Non è stata inserito il protocollo"));
    if (in.codiva.isEmpty())
        return rifiuta(CampoManuale::CodiceIva, QStringLiteral("Non è stata inserito il codice iva"));
    const CodiceIva codice = codiceiva(in.codiva);
    if (!codice.trovato())
        return rifiuta(CampoManuale::CodiceIva);

    RigaIva r;
    r.tipo = in.tipo;
    r.registro = in.registro;
    r.dataMese = in.dataregistrazione;
    if (!corrispettivi)
        r.dataregistrazione = in.dataregistrazione;
    r.datadocumento = in.datadocumento;
    r.numero = in.numero;
    if (in.tipo == RegistroIva::Acquisti)
        r.protocollo = in.protocollo;
    if (!corrispettivi)
        r.conto = conto.chiave;
    r.imponibile = in.imponibile;
    r.importoiva = in.importoiva;
    r.codiva = in.codiva;
    r.aliquota = codice.voce.aliquota;

    EsitoManuale e;
    e.stato = inUnita([&] {
        const int s = scriviRigaIva(r, archivio, e.chiave);
        return s == VmxOk ? conRegistro(in.tipo, archivio, [](const auto& registro) { return registro.scriviSuDisco(); })
                          : s;
    });
    if (e.stato != VmxOk)
        e.chiave.clear();
    return e;
}

EsitoManuale registraRigaManualeInUso(const InserimentoManuale& in)
{
    EsitoManuale e;
    e.stato = apriRegistro(in.tipo);
    if (e.stato != VmxOk)
        return e;
    e = registraRigaManuale(in, handleRegistro(in.tipo));
    chiudiRegistro(in.tipo);
    return e;
}

}  // namespace lumera
