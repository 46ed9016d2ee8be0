// The checks of "&Registra", in the kind's order (RegoleVendita::ordine):
// the first refusal, shown by the caller.

#include "registrations/vendite_interno.h"

#include "core/dates.h"
#include "core/ui.h"
#include "ledger/gridcheck.h"
#include "vat/codiciiva.h"

namespace lumera::vendita {

using C = Controllo;

namespace {

Money sommaRighe(const Vendita& v)
{
    Money t;
    for (const RigaVendita& r : v.righe)
        t += valore(r.imponibile) + valore(r.importoiva);
    return t;
}

RifiutoVendita controllaRighe(const Vendita& v)
{
    for (int n = 0; n < kRigheVendita; ++n) {
        const RigaVendita& r = v.righe[size_t(n)];
        const bool conto = !r.contropartita.isEmpty(), imponibile = !valore(r.imponibile).isZero(),
                   iva = !valore(r.importoiva).isZero(), codice = !r.codiva.isEmpty();
        if (conto && !imponibile)
            return rifiuto(QStringLiteral("E' STATA INSERITA LA CONTROPARTITA MA NON L'IMPONIBILE"),
                           CampoVendita::Imponibile, n);
        if (!conto && imponibile)
            return rifiuto(QStringLiteral("E' STATO INSERITO L'IMPONIBILE MA NON LA CONTROPARTITA "),
                           CampoVendita::Contropartita, n);
        if (imponibile && !codice)
            return rifiuto(QStringLiteral("E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA"),
                           CampoVendita::CodiceIva, n);
        if (iva && !conto)
            return rifiuto(QStringLiteral("E' STATO INSERITO UN IMPORTO IVA MA NON LA CONTROPARTITA"),
                           CampoVendita::Contropartita, n);
        if (iva && !codice)
            return rifiuto(QStringLiteral("E' STATO INSERITO UN IMPORTO IVA MA NON IL CODICE IVA"),
                           CampoVendita::CodiceIva, n);
    }
    return {};
}

// A code the form refuses (not in the table, non-deductible where that has
// no account) may have come in by a change of the table after the box was
// left.
RifiutoVendita controllaCodici(const Vendita& v)
{
    for (int n = 0; n < kRigheVendita; ++n) {
        const RigaVendita& r = v.righe[size_t(n)];
        if (valore(r.imponibile).isZero() && valore(r.importoiva).isZero())
            continue;
        if (usoCodice(v.tipo, codiceiva(r.codiva)) == UsoCodice::Rifiutato)
            return soloBeep(CampoVendita::CodiceIva, n);
    }
    return {};
}

RifiutoVendita controllaDate(const Vendita& v, const RegoleVendita& regole)
{
    const QString nonValida = QStringLiteral("La data inserita non è valida");
    if (!dataValida(v.dataregistrazione, v.annolavoro))
        return rifiuto(nonValida, CampoVendita::DataRegistrazione);
    if (!dataValida(dataDocumentoVendita(v), regole.dataDocumentoNellAnno ? v.annolavoro : QString()))
        return rifiuto(nonValida, CampoVendita::DataDocumento);
    if (regole.riferimento && !dataValida(v.datariferimento, QString()))
        return rifiuto(nonValida, CampoVendita::DataRiferimento);
    return {};
}

RifiutoVendita applica(Controllo c, const Vendita& v, const RegoleVendita& regole, VmxHandle registro)
{
    switch (c) {
    case C::Registro:
        if (!registroValido(v.registro)) {
            RifiutoVendita r;
            r.rifiutato = true;
            r.beep = false;
            return r;
        }
        break;
    case C::PartePresente:
        if (v.parte.isEmpty())
            return rifiuto(QString::fromUtf8(regole.messaggioParte), CampoVendita::Parte);
        break;
    case C::ParteEsiste:
        if (!cercaConto(v.parte, regole.tipiParte).accettata())
            return soloBeep(CampoVendita::Parte);
        break;
    case C::NumeroPresente:
        if (numeroDi(v.numerodocumento) == 0)
            return rifiuto(QStringLiteral("NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO"), CampoVendita::Numero);
        break;
    case C::NumeroLibero: {
        // A failed look-up counts as not found: the unit looks again.
        if (numeroInRegistro(regole.registroIva, registro, v.registro, numeroDi(v.numerodocumento)) == VmxDuplicate)
            return rifiuto(QString::fromUtf8(regole.messaggioDoppio), CampoVendita::Numero);
        break;
    }
    case C::ImportoPresente:
        if (v.totale.testo.isEmpty() || valore(v.totale).isZero())
            return rifiuto(QString::fromUtf8(regole.messaggioImporto), CampoVendita::Totale);
        break;
    case C::RiferimentoNumero:
        if (numeroDi(v.numeroriferimento) == 0)
            return rifiuto(QStringLiteral("NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (NUMERO FATTURA)"),
                           CampoVendita::NumeroRiferimento);
        break;
    case C::RiferimentoData:
        if (dataNonInserita(v.datariferimento, mascheraData(v.annolavoro)))
            return rifiuto(QStringLiteral("NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (DATA FATTURA)"),
                           CampoVendita::DataRiferimento);
        break;
    case C::Bilancio: {
        // The header account's total on its side, the rows' on the other.
        const Money parte = valore(v.totale), righe = sommaRighe(v);
        if (!testoSbilancio(parte - righe, v.edizione).isEmpty())
            return rifiuto(regole.parteInDare ? testoSbilancioTotali(parte, righe, v.edizione)
                                              : testoSbilancioTotali(righe, parte, v.edizione), CampoVendita::Nessuno, -1, QStringLiteral("SBILANCIO"));
        break;
    }
    case C::Righe: return controllaRighe(v);
    case C::CodiciIva: return controllaCodici(v);
    case C::Date: return controllaDate(v, regole);
    case C::ProtocolloPresente:
        if (numeroDi(v.protocollo) == 0)
            return rifiuto(QStringLiteral("NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO"), CampoVendita::Protocollo);
        break;
    case C::ProtocolloLibero:
        if (numeroInRegistro(regole.registroIva, registro, v.registro, numeroDi(v.protocollo)) == VmxDuplicate)
            return rifiuto(QString::fromUtf8(regole.messaggioDoppio), CampoVendita::Protocollo);
        break;
    case C::Fine: break;
    }
    return {};
}

}  // namespace

void mostra(const RifiutoVendita& r)
{
    if (r.beep)
        ui().beep();
    if (!r.testo.isEmpty())
        ui().message(r.testo, r.titolo, Icon::Exclamation);
}

RifiutoVendita controlli(const Vendita& v, VmxHandle registro, const RevisioneInVendita* revisione)
{
    const RegoleVendita& regole = regoleVendita(v.tipo);
    ArchivioAperto aperto;
    for (Controllo c : regole.ordine) {
        if (c == C::Fine)
            break;
        // The registration under revision does not hold its own number.
        const bool libero = c == C::NumeroLibero || c == C::ProtocolloLibero;
        if (libero && revisione && v.registro == revisione->registroLibero &&
            numeroDi(numeroDelRegistro(v, regole)) == revisione->numeroLibero)
            continue;
        if (libero && registro == 0) {
            if (apriRegistroVendita(aperto, regole) != VmxOk)
                continue;  // counts as not found: the unit looks again
            registro = aperto.h;
        }
        const RifiutoVendita r = applica(c, v, regole, registro);
        if (r.rifiutato)
            return r;
    }
    return {};
}

}  // namespace lumera::vendita

namespace lumera {

RifiutoVendita controllaVendita(const Vendita& v, VmxHandle registro) { return vendita::controlli(v, registro, nullptr); }

}  // namespace lumera
