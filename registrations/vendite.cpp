#include "registrations/vendite.h"

#include "registrations/incassi_interno.h"

#include "core/archives.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/status.h"
#include "core/ui.h"
#include "registrations/scadenzevendita.h"
#include "ledger/gridcheck.h"
#include "vat/codiciiva.h"

#include <algorithm>
#include <cmath>

namespace lumera {
namespace {

constexpr int kPr = 4;

using C = Controllo;

const RegoleVendita kFattura{
    "fv",
    RegistroIva::Vendite,
    "00012",
    kCliente,
    kSottoconto | kCliente,
    true,
    false,
    false,
    1,
    false,
    false,
    true,
    false,
    false,
    "NON E' STATO INSERITO IL CLIENTE",
    "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA",
    "Fattura già registrata",
    "Fattura vendita",
    {C::Registro, C::PartePresente, C::ParteEsiste, C::NumeroPresente, C::NumeroLibero, C::ImportoPresente,
     C::Bilancio, C::Righe, C::CodiciIva, C::Date, C::Fine},
    {{233, 234, 236}, {237, 238, 240}, {241, 242, 243}, 235, 239, {244, 245, 246}, {247, 248, 250}, 251, 0, 0},
};

// The credit note repeats the invoice's checks of the customer and of the
// number: a field left unchecked could otherwise reach the books.
const RegoleVendita kNotaCredito{
    "cv",
    RegistroIva::Vendite,
    "00012",
    kCliente,
    kSottoconto | kCliente,
    false,
    false,
    false,
    -1,
    false,
    false,
    false,
    true,
    false,
    "NON E' STATO INSERITO IL CLIENTE",
    "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA",
    "Fattura già registrata",
    "Nota credito",
    {C::Registro, C::PartePresente, C::ParteEsiste, C::NumeroPresente, C::NumeroLibero, C::ImportoPresente,
     C::RiferimentoNumero, C::RiferimentoData, C::Bilancio, C::Righe, C::CodiciIva, C::Date, C::Fine},
    {{303, 304, 306}, {307, 308, 310}, {311, 312, 313}, 305, 309, {314, 315, 316}, {317, 318, 319}, 320, 0, 0},
};

const RegoleVendita kCorrispettivo{
    "co",
    RegistroIva::Corrispettivi,
    "00013",
    kSottoconto,
    kSottoconto,
    true,
    true,
    true,
    1,
    true,
    true,
    false,
    false,
    true,
    "NON E' STATO INSERITO IL CONTO",
    "NON E' STATO INSERITO L'IMPORTO ",
    "Documento già registrato",
    "Corrispettivo",
    {C::Registro, C::NumeroPresente, C::NumeroLibero, C::PartePresente, C::ImportoPresente, C::Bilancio, C::Righe,
     C::CodiciIva, C::Date, C::Fine},
    {{284, 285, 287}, {288, 289, 291}, {292, 293, 294}, 286, 290, {295, 296, 297}, {298, 299, 300}, 301, 274, 2451},
};

// Purchases: the supplier's invoice and credit note share the register's
// protocol counter; the VAT splits into deductible and non-deductible.
const RegoleVendita kFatturaAcquisto{
    "fa",
    RegistroIva::Acquisti,
    "00011",
    kFornitore | kAgente,
    kSottoconto | kFornitore | kAgente,
    false,
    false,
    false,
    1,
    false,
    false,
    true,
    false,
    false,
    "NON E' STATO INSERITO IL FORNITORE",
    "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA",
    "Protocollo già registrato",
    "Fattura acquisto",
    {C::Registro, C::PartePresente, C::ParteEsiste, C::ProtocolloPresente, C::ProtocolloLibero, C::ImportoPresente,
     C::Bilancio, C::Righe, C::CodiciIva, C::Date, C::Fine},
    {{252, 254, 256}, {257, 258, 260}, {261, 262, 263}, 255, 259, {267, 268, 268}, {269, 270, 271}, 272, 274, 273,
     {264, 265, 266}},
    true,
    "00014",
    true,
};

// The credit note checks its supplier as the invoice does, and its protocol
// and the credited invoice after the amount: a reference without its date
// would file the debit under an open item no invoice has.
const RegoleVendita kNotaCreditoFornitore{
    "ca",
    RegistroIva::Acquisti,
    "00011",
    kFornitore | kAgente,
    kSottoconto | kFornitore | kAgente,
    true,
    false,
    false,
    -1,
    false,
    false,
    false,
    true,
    false,
    "NON E' STATO INSERITO IL FORNITORE",
    "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA",
    "Protocollo già registrato",
    "Nota credito",
    {C::Registro, C::PartePresente, C::ParteEsiste, C::NumeroPresente, C::ImportoPresente, C::ProtocolloPresente,
     C::RiferimentoNumero, C::RiferimentoData, C::Bilancio, C::Righe, C::CodiciIva, C::Date, C::Fine},
    {{321, 322, 324}, {325, 326, 328}, {329, 330, 331}, 323, 327, {335, 336, 337}, {338, 339, 340}, 341, 343, 342,
     {332, 333, 334}},
    true,
    "00014",
    false,
};

Money valore(const ImportoDigitato& i) { return Money::fromDouble(i.valore); }

// The register's number is counted (receipts, purchases' protocols).
bool numeroContato(const RegoleVendita& r) { return r.numeroRicevuta || r.protocollo; }

// The number the register holds: the protocol of a purchase, else the
// document number.
QString numeroDelRegistro(const Vendita& v, const RegoleVendita& r)
{
    return r.protocollo ? v.protocollo : v.numerodocumento;
}

CampoVendita campoNumeroRegistro(const RegoleVendita& r)
{
    return r.protocollo ? CampoVendita::Protocollo : CampoVendita::Numero;
}

bool soloMaschera(const QString& d) { return d.trimmed().isEmpty() || d.startsWith(QLatin1String("__/__/")); }

std::int64_t numeroDi(const QString& cifre) { return std::llround(std::floor(Val(cifre))); }

bool registroValido(const QString& r) { return r.size() == 1 && r[0] >= u'1' && r[0] <= u'9'; }

RifiutoVendita rifiuto(const QString& testo, CampoVendita campo, int riga = -1,
                       const QString& titolo = QStringLiteral("Errore"))
{
    RifiutoVendita r;
    r.rifiutato = true;
    r.testo = testo;
    r.titolo = titolo;
    r.campo = campo;
    r.riga = riga;
    return r;
}

RifiutoVendita soloBeep(CampoVendita campo, int riga = -1)
{
    RifiutoVendita r;
    r.rifiutato = true;
    r.campo = campo;
    r.riga = riga;
    return r;
}

int indiceNumero(RegistroIva tipo) { return tipo == RegistroIva::Acquisti ? 11 : 10; }

template <class F>
int conRecordRegistro(RegistroIva tipo, F&& f)
{
    switch (tipo) {
    case RegistroIva::Vendite: {
        RecIvaVendite r;
        return f(r);
    }
    case RegistroIva::Corrispettivi: {
        RecIvaCorrispettivi r;
        return f(r);
    }
    case RegistroIva::Acquisti: break;
    }
    RecIvaAcquisti r;
    return f(r);
}

int numeroInRegistro(RegistroIva tipo, VmxHandle h, const QString& registro, std::int64_t numero)
{
    return conRecordRegistro(tipo, [&](auto& r) {
        QString iv, pk;
        const int s = VmxGet(h, indiceNumero(tipo), VmxFind, registronumero(registro, numeroRegistro(numero, 5)), iv,
                             pk, r);
        return s == VmxOk ? int(VmxDuplicate) : s == VmxNotFound ? int(VmxOk) : s;
    });
}

// The field of the register's number index (register digit and number).
QString campoNumero(RegistroIva tipo)
{
    return tipo == RegistroIva::Acquisti ? QStringLiteral("registroprotocollo") : QStringLiteral("registronumero");
}

// The first number after `numero` that the register does not hold: one bulk
// walk of the number index from it, stopping at the first gap. 0 or the
// status of a failed read.
int primoNumeroLibero(RegistroIva tipo, VmxHandle h, const QString& registro, std::int64_t numero,
                      std::int64_t& libero)
{
    std::int64_t n = numero;  // the last number seen taken
    QByteArray preso = registronumero(registro, numeroRegistro(n, 5)).toUtf8();
    QByteArray seguente = registronumero(registro, numeroRegistro(n + 1, 5)).toUtf8();
    const int s = vmxLeggiCampi(h, indiceNumero(tipo), QString::fromUtf8(preso), {campoNumero(tipo)},
                                [&](const VmxCampiLetti& r) {
                                    const QByteArrayView v = r.bytes(0);
                                    if (v == preso)
                                        return true;  // more lines of the same document
                                    if (v != seguente)
                                        return false;
                                    ++n;
                                    preso = seguente;
                                    seguente = registronumero(registro, numeroRegistro(n + 1, 5)).toUtf8();
                                    return true;
                                });
    libero = n + 1;
    return s == VmxOk || s == VmxNotFound ? int(VmxOk) : s;
}

int apriRegistroVendita(ArchivioAperto& a, const RegoleVendita& r)
{
    return apriAnnoCorrente(a, codiceRegistro(r.registroIva), archivioRegistro(r.registroIva), r.posizioni.registro[2]);
}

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
        if (soloMaschera(v.datariferimento))
            return rifiuto(QStringLiteral("NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (DATA FATTURA)"),
                           CampoVendita::DataRiferimento);
        break;
    case C::Bilancio: {
        const QString s = testoSbilancio(valore(v.totale) - sommaRighe(v), v.edizione);
        if (!s.isEmpty())
            return rifiuto(s, CampoVendita::Nessuno, -1, QStringLiteral("SBILANCIO"));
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

void mostra(const RifiutoVendita& r)
{
    if (r.beep)
        ui().beep();
    if (!r.testo.isEmpty())
        ui().message(r.testo, r.titolo, Icon::Exclamation);
}

// The whole registration, inside the caller's unit. `numero` is the document
// number to register; a receipt's taken meanwhile sets `conflitto` (when
// not `primoLibero`) or moves `numero` to the first free one.
int scriviVendita(const Vendita& v, bool primoLibero, std::int64_t& numero, bool& conflitto, EsitoVendita& esito,
                  const RevisioneInVendita* revisione)
{
    const RegoleVendita& regole = regoleVendita(v.tipo);
    const PosizioniVendita& pos = regole.posizioni;
    ArchivioAperto mc, tt, reg;
    int s = apriGiornaleEImmagini(mc, tt);
    if (s == VmxOk)
        s = apriRegistroVendita(reg, regole);
    if (s != VmxOk)
        return s;
    const VmxHandle pr = contesto().archivi.archivio[kPr];

    // The receipt (protocol) counter first, then "mc": always in this order.
    const QString contatore = regole.protocollo ? chiaveProtocollo(v.registro) : QStringLiteral("co") + v.registro;
    RecProgressivi ricevute;
    bool contatoreLetto = false;
    if (numeroContato(regole)) {
        s = bloccaperaggiornare(pr, contatore, kPr, pos.ricevuta, QStringLiteral("il progressivo \"%1\"").arg(contatore));
        if (s != VmxOk)
            return s;
    }
    if (numeroContato(regole)) {
        QString iv, pk;
        const int letto = VmxGet(pr, 0, VmxFind, contatore, iv, pk, ricevute);
        if (letto != VmxOk && letto != VmxNotFound) {
            segnalaletturafallita(letto, kPr, pos.ricevuta, QStringLiteral("il progressivo \"%1\"").arg(contatore));
            return letto;
        }
        contatoreLetto = letto == VmxOk;
    }
    s = bloccaperaggiornare(pr, QStringLiteral("mc"), kPr, pos.parte[0], QStringLiteral("il progressivo \"mc\""));
    if (s != VmxOk)
        return s;
    bool tieniScadenze = false;
    if (revisione && revisione->togli) {
        s = revisione->togli(mc.h, reg.h, tieniScadenze);
        if (s != VmxOk)
            return s;
    }

    // The number again, under the locks: another workstation may have
    // registered it since the check.
    s = numeroInRegistro(regole.registroIva, reg.h, v.registro, numero);
    if (s == VmxDuplicate) {
        if (!numeroContato(regole)) {
            esito.rifiuto = rifiuto(QString::fromUtf8(regole.messaggioDoppio), CampoVendita::Numero);
            return -1;
        }
        if (!primoLibero) {
            conflitto = true;
            return -1;
        }
        std::int64_t libero = 0;
        s = primoNumeroLibero(regole.registroIva, reg.h, v.registro, numero, libero);
        if (s != VmxOk)
            return controlla(s, 5, archivioRegistro(regole.registroIva), pos.ricevuta);
        if (libero > kMassimoNumeroRegistro) {
            esito.rifiuto = soloBeep(campoNumeroRegistro(regole));
            return -1;
        }
        numero = libero;
    } else if (s != VmxOk) {
        return controlla(s, 5, archivioRegistro(regole.registroIva), pos.registro[0]);
    }
    Vendita w = v;
    (regole.protocollo ? w.protocollo : w.numerodocumento) = QString::number(numero);

    // The names again: an account renamed, deleted or changed in kind stops
    // everything before a line is written.
    QString chiaveParte;
    s = cercaPerNome(w.parte, regole.tipiParte, pos.cercaParte, chiaveParte);
    if (s != VmxOk)
        return s;
    std::vector<QString> chiavi;
    for (const GruppoConto& g : gruppiContropartita(w)) {
        QString chiave;
        s = cercaPerNome(g.nome, regole.tipiContropartita, pos.cercaContropartita, chiave);
        if (s != VmxOk)
            return s;
        chiavi.push_back(chiave);
    }

    // Each row's code read again for its side of the VAT: a code gone from
    // the table stops everything.
    std::array<bool, kRigheVendita> indetraibili{};
    if (regole.contoIvaIndetraibile) {
        for (size_t n = 0; n < w.righe.size(); ++n) {
            const RigaVendita& r = w.righe[n];
            if (valore(r.importoiva).isZero())
                continue;
            const CodiceIva c = codiceiva(r.codiva);
            if (!c.trovato()) {
                segnalaletturafallita(c.stato, 9, pos.iva[0], QStringLiteral("il codice iva \"%1\"").arg(r.codiva));
                return c.stato;
            }
            indetraibili[n] = c.voce.indetraibile > 0;
        }
    }

    PosizioniScrittura ps;
    ps.blocco = pos.parte[0];
    ps.operazioneSblocco = 1;
    ps.archivioSblocco = 1;
    ps.sblocco = pos.sblocco;
    ps.letturaDati = pos.dati[0];
    ps.scritturaDati = pos.dati[1];
    ps.inserimentoDati = pos.dati[2];
    EsitoMovimento scritto;
    s = scrivilineefinite(mc.h, tt.h, lineeVendita(w, chiaveParte, chiavi, indetraibili), immaginiVendita(w), ps,
                          scritto);
    esito.numeroregistrazione = scritto.numeroregistrazione;
    esito.righe = scritto.righe;
    esito.immagini = scritto.immagini;
    if (s != VmxOk)
        return s;

    // One register line per code; a code whose taxable sum is 0 but whose
    // VAT is not still gets its line, so register and journal agree.
    const QString documento = dataDocumentoVendita(w);
    for (const GruppoIva& g : gruppiIva(w)) {
        if (g.imponibile.isZero() && g.iva.isZero())
            continue;
        const CodiceIva c = codiceiva(g.codice);
        if (!c.trovato()) {
            segnalaletturafallita(c.stato, 9, pos.registro[2], QStringLiteral("il codice iva \"%1\"").arg(g.codice));
            return c.stato;
        }
        RigaIva r;
        r.tipo = regole.registroIva;
        r.registro = w.registro;
        r.dataMese = regole.meseDaDocumento ? documento : w.dataregistrazione;
        r.dataregistrazione = w.dataregistrazione;
        r.datadocumento = documento;
        r.numero = regole.protocollo ? numeroDi(w.numerodocumento) : numero;
        r.protocollo = regole.protocollo ? numero : 0;
        r.conto = chiaveParte;
        r.imponibile = g.imponibile * regole.segnoRegistro;
        r.importoiva = g.iva * regole.segnoRegistro;
        r.codiva = g.codice;
        r.aliquota = c.voce.aliquota;
        QString chiave;
        s = scriviRigaIva(r, reg.h, chiave, {pos.registro[0], pos.registro[1], pos.registro[2]});
        if (s != VmxOk)
            return s;
        esito.righeIva.push_back(chiave);
    }

    if (regole.scadenze && !tieniScadenze) {
        QString nome = w.parte;
        // A purchase's items carry the supplier's own number.
        const QString riferimento = regole.protocollo ? numeroDocumentoRegistrato(w.numerodocumento)
                                                      : numeroConRegistro(w.registro, numero);
        s = scadenzeFattura(nome, valore(w.totale).toDouble(), riferimento, datainversa(documento));
        if (s != VmxOk)
            return s;
    }

    if (numeroContato(regole)) {
        // Never lowered: the counter as read under its lock. A revision may
        // register a number above it too (another register, a higher one).
        if (!contatoreLetto || numero > ricevute.numero) {
            ricevute.numero = static_cast<std::int32_t>(std::max<std::int64_t>(numero, ricevute.numero));
            s = controlla(VmxPut(pr, contatore, ricevute, VmxWrite), 4, kPr, pos.scritturaRicevuta);
            if (s != VmxOk)
                return s;
        }
        VmxUnlock(pr, contatore);  // inside the unit the lock lasts until it ends
    }
    return VmxOk;
}

}  // namespace

const RegoleVendita& regoleVendita(TipoVendita tipo)
{
    switch (tipo) {
    case TipoVendita::Fattura: return kFattura;
    case TipoVendita::NotaCredito: return kNotaCredito;
    case TipoVendita::FatturaAcquisto: return kFatturaAcquisto;
    case TipoVendita::NotaCreditoFornitore: return kNotaCreditoFornitore;
    case TipoVendita::Corrispettivo: break;
    }
    return kCorrispettivo;
}

QString dataDocumentoVendita(const Vendita& v)
{
    return soloMaschera(v.datadocumento) ? v.dataregistrazione : v.datadocumento;
}

Money ivaRiga(Money imponibile, Money aliquota, Edition edizione)
{
    return edizione == Edition::Lire ? vatLire(imponibile, aliquota) : vatEuro(imponibile, aliquota);
}

UsoCodice usoCodice(TipoVendita tipo, const CodiceIva& c)
{
    if (!c.trovato() || (c.voce.indetraibile != 0 && !regoleVendita(tipo).contoIvaIndetraibile))
        return UsoCodice::Rifiutato;
    return c.voce.aliquota == 0 ? UsoCodice::Esente : UsoCodice::Imponibile;
}

Scorporo scorporoIva(Money lordo, Money aliquota, bool lire)
{
    const Money cento = Money::fromUnits(100);
    const Money t =
        multiplyDivideRound(lordo, cento, cento + aliquota, lire ? Rounding::LiraHalfUp : Rounding::CentHalfUp);
    if (lire)
        return {t, lordo - t};
    const Money c = vatEuro(t, aliquota);
    if (t + c - lordo == Money::fromCents(1))
        return {lordo - c, c};
    return {t, lordo - t};
}

int numeroRegistrato(RegistroIva tipo, VmxHandle registro, const QString& cifraRegistro, std::int64_t numero)
{
    return numeroInRegistro(tipo, registro, cifraRegistro, numero);
}

namespace {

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

}  // namespace

RifiutoVendita controllaVendita(const Vendita& v, VmxHandle registro) { return controlli(v, registro, nullptr); }

std::vector<GruppoConto> gruppiContropartita(const Vendita& v)
{
    std::vector<GruppoConto> gruppi;
    for (const RigaVendita& r : v.righe) {
        if (r.contropartita.isEmpty())
            continue;
        auto it = std::find_if(gruppi.begin(), gruppi.end(), [&](const GruppoConto& g) { return g.nome == r.contropartita; });
        if (it == gruppi.end())
            gruppi.push_back({r.contropartita, valore(r.imponibile)});
        else
            it->importo += valore(r.imponibile);
    }
    return gruppi;
}

std::vector<GruppoIva> gruppiIva(const Vendita& v)
{
    std::vector<GruppoIva> gruppi;
    for (const RigaVendita& r : v.righe) {
        if (r.codiva.isEmpty())
            continue;
        auto it = std::find_if(gruppi.begin(), gruppi.end(), [&](const GruppoIva& g) { return g.codice == r.codiva; });
        if (it == gruppi.end())
            gruppi.push_back({r.codiva, valore(r.imponibile), valore(r.importoiva)});
        else {
            it->imponibile += valore(r.imponibile);
            it->iva += valore(r.importoiva);
        }
    }
    return gruppi;
}

std::vector<ImmagineRiga> immaginiVendita(const Vendita& v)
{
    std::vector<ImmagineRiga> immagini;
    for (const RigaVendita& r : v.righe)
        if (!r.contropartita.isEmpty())
            immagini.push_back({r.contropartita, r.imponibile.testo, r.codiva, r.importoiva.testo});
    return immagini;
}

std::vector<LineaFinita> lineeVendita(const Vendita& v, const QString& chiaveParte,
                                      const std::vector<QString>& chiaviGruppi,
                                      const std::array<bool, kRigheVendita>& indetraibili)
{
    const RegoleVendita& regole = regoleVendita(v.tipo);
    const PosizioniVendita& pos = regole.posizioni;
    const QString registrazione = datainversa(v.dataregistrazione);
    const QString numero = numeroDocumentoRegistrato(v.numerodocumento);
    const QString documento = datainversa(dataDocumentoVendita(v));
    // A purchase's lines carry its protocol and are found by it.
    const QString protocollo = regole.protocollo ? numeroRegistro(numeroDi(v.protocollo), 5) : QString();

    auto linea = [&](const QString& conto, Money importo, bool dare, const int (&p)[3]) {
        LineaFinita f;
        RecMovContabili& l = f.linea;
        l = lineaConto(conto, importo, dare, registrazione, numero, documento, v.descrizione);
        l.protocollo = protocollo;
        l.datanumero = datanumero(registrazione, regole.protocollo ? protocollo : numero);
        l.tiporegistrazione = QString::fromLatin1(regole.tipo);
        l.registroiva = v.registro;
        f.posLettura = p[0];
        f.posScrittura = p[1];
        f.posInserimento = p[2];
        return f;
    };

    std::vector<LineaFinita> linee;
    LineaFinita parte = linea(chiaveParte, valore(v.totale), regole.parteInDare, pos.parte);
    if (regole.riferimento)
        parte.linea.partita = partita(chiaveParte, datainversa(v.datariferimento),
                                      numeroDocumentoRegistrato(v.numeroriferimento));
    linee.push_back(parte);

    const bool latoRighe = !regole.parteInDare;
    const std::vector<GruppoConto> gruppi = gruppiContropartita(v);
    for (size_t n = 0; n < gruppi.size() && n < chiaviGruppi.size(); ++n) {
        const Money a = gruppi[n].importo;
        if (a.isZero() && !regole.gruppiAZero)
            continue;
        if (regole.importiConSegno || !a.isNegative())
            linee.push_back(linea(chiaviGruppi[n], a, latoRighe, pos.contropartita));
        else
            linee.push_back(linea(chiaviGruppi[n], a.abs(), !latoRighe, pos.contropartita));
    }

    // The VAT total keeps its sign on the rows' side, so the lines balance,
    // unless the kind moves a negative one across as a group.
    Money iva, indetraibile;
    for (size_t n = 0; n < v.righe.size(); ++n)
        (regole.contoIvaIndetraibile && indetraibili[n] ? indetraibile : iva) += valore(v.righe[n].importoiva);
    auto lineaIva = [&](const char* conto, Money totale, const int (&p)[3]) {
        if (totale.isZero())
            return;
        if (regole.ivaComeGruppi && totale.isNegative())
            linee.push_back(linea(QString::fromLatin1(conto), totale.abs(), !latoRighe, p));
        else
            linee.push_back(linea(QString::fromLatin1(conto), totale, latoRighe, p));
    };
    lineaIva(regole.contoIva, iva, pos.iva);
    if (regole.contoIvaIndetraibile)
        lineaIva(regole.contoIvaIndetraibile, indetraibile, pos.ivaIndetraibile);
    return linee;
}

std::int64_t numeroRicevutaProposto(const QString& registro)
{
    if (!registroValido(registro))
        return 0;
    RecProgressivi letto;
    QString iv, pk;
    const int s = VmxGet(contesto().archivi.archivio[kPr], 0, VmxFind, QStringLiteral("co") + registro, iv, pk, letto);
    if (s == VmxNotFound)
        return 1;
    if (s != VmxOk) {
        controlla(s, 5, kPr, regoleVendita(TipoVendita::Corrispettivo).posizioni.ricevuta);
        return 0;
    }
    return letto.numero >= kMassimoNumeroRegistro ? 0 : std::int64_t(letto.numero) + 1;
}

QString chiaveProtocollo(const QString& registro) { return QStringLiteral("prot") + registro; }

bool protocolloProposto(TipoVendita tipo, const QString& registro, ProtocolloProposto& proposta)
{
    const RegoleVendita& regole = regoleVendita(tipo);
    if (!regole.protocollo || !registroValido(registro))
        return false;
    RecProgressivi letto;
    QString iv, pk;
    const int s = VmxGet(contesto().archivi.archivio[kPr], 0, VmxFind, chiaveProtocollo(registro), iv, pk, letto);
    if (s != VmxOk && s != VmxNotFound) {
        controlla(s, 5, kPr, regole.posizioni.ricevuta);
        return false;
    }
    const std::int64_t ultimo = s == VmxOk ? std::int64_t(letto.numero) : 0;
    if (ultimo >= kMassimoNumeroRegistro)
        return false;
    proposta = {ultimo, ultimo + 1};
    return true;
}

EsitoVendita registraVendita(const Vendita& v, const std::function<void()>& frattanto,
                             const RevisioneInVendita* revisione)
{
    EsitoVendita esito;
    esito.rifiuto = controlli(v, 0, revisione);
    if (esito.rifiuto.rifiutato) {
        mostra(esito.rifiuto);
        return esito;
    }
    if (frattanto)
        frattanto();
    const RegoleVendita& regole = regoleVendita(v.tipo);
    std::int64_t numero = numeroDi(numeroDelRegistro(v, regole));
    bool primoLibero = false;
    for (;;) {
        bool conflitto = false;
        EsitoVendita tentativo;
        const int s = inUnita([&] { return scriviVendita(v, primoLibero, numero, conflitto, tentativo, revisione); });
        if (conflitto && !primoLibero) {
            ui().beep();
            const QString domanda =
                QStringLiteral("Un'altra registrazione è stata nel frattempo effettuata con il numero di %1 "
                               "inserito. Si vuole effettuare la registrazione con il primo numero successivo "
                               "disponibile ?")
                    .arg(regole.protocollo ? QStringLiteral("protocollo") : QStringLiteral("documento"));
            const Answer a = ui().question(domanda, QStringLiteral("Lumera"), Buttons::YesNo, Answer::Yes, Icon::Question);
            if (a != Answer::Yes) {
                esito.rifiuto = soloBeep(campoNumeroRegistro(regole));
                esito.rifiuto.beep = false;
                return esito;
            }
            primoLibero = true;
            continue;
        }
        esito = tentativo;
        esito.stato = s;
        if (s == VmxOk) {
            esito.numero = numero;
        } else {
            esito.numeroregistrazione.clear();
            esito.righe.clear();
            esito.immagini.clear();
            esito.righeIva.clear();
            if (esito.rifiuto.rifiutato)
                mostra(esito.rifiuto);
            if (s > 0)
                contesto().archivi.statoarchivio = s;
        }
        return esito;
    }
}

}  // namespace lumera
