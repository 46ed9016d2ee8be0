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

Money valore(const ImportoDigitato& i) { return Money::fromDouble(i.valore); }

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

// A code the form refuses (not in the table, non-deductible) may have come
// in by a change of the table after the box was left.
RifiutoVendita controllaCodici(const Vendita& v)
{
    for (int n = 0; n < kRigheVendita; ++n) {
        const RigaVendita& r = v.righe[size_t(n)];
        if (valore(r.imponibile).isZero() && valore(r.importoiva).isZero())
            continue;
        const CodiceIva c = codiceiva(r.codiva);
        if (!c.trovato() || c.voce.indetraibile != 0)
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

    // The receipt counter first, then "mc": always in this order.
    const QString contatore = QStringLiteral("co") + v.registro;
    RecProgressivi ricevute;
    bool contatoreLetto = false;
    if (regole.numeroRicevuta) {
        s = bloccaperaggiornare(pr, contatore, kPr, pos.ricevuta, QStringLiteral("il progressivo \"%1\"").arg(contatore));
        if (s != VmxOk)
            return s;
    }
    if (regole.numeroRicevuta && !revisione) {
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
        if (!regole.numeroRicevuta) {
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
            esito.rifiuto = soloBeep(CampoVendita::Numero);
            return -1;
        }
        numero = libero;
    } else if (s != VmxOk) {
        return controlla(s, 5, archivioRegistro(regole.registroIva), pos.registro[0]);
    }
    Vendita w = v;
    w.numerodocumento = QString::number(numero);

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

    PosizioniScrittura ps;
    ps.blocco = pos.parte[0];
    ps.operazioneSblocco = 1;
    ps.archivioSblocco = 1;
    ps.sblocco = pos.sblocco;
    ps.letturaDati = pos.dati[0];
    ps.scritturaDati = pos.dati[1];
    ps.inserimentoDati = pos.dati[2];
    EsitoMovimento scritto;
    s = scrivilineefinite(mc.h, tt.h, lineeVendita(w, chiaveParte, chiavi), immaginiVendita(w), ps, scritto);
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
        r.numero = numero;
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
        s = scadenzeFattura(nome, valore(w.totale).toDouble(), numeroConRegistro(w.registro, numero),
                            datainversa(documento));
        if (s != VmxOk)
            return s;
    }

    if (regole.numeroRicevuta) {
        // Never lowered: the counter as read under its lock; a revision
        // leaves it alone.
        if (!revisione && (!contatoreLetto || numero > ricevute.numero)) {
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
        if (c == C::NumeroLibero && revisione && v.registro == revisione->registroLibero &&
            numeroDi(v.numerodocumento) == revisione->numeroLibero)
            continue;
        if (c == C::NumeroLibero && registro == 0) {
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
                                      const std::vector<QString>& chiaviGruppi)
{
    const RegoleVendita& regole = regoleVendita(v.tipo);
    const PosizioniVendita& pos = regole.posizioni;
    const QString registrazione = datainversa(v.dataregistrazione);
    const QString numero = numeroDocumentoRegistrato(v.numerodocumento);
    const QString documento = datainversa(dataDocumentoVendita(v));

    auto linea = [&](const QString& conto, Money importo, bool dare, const int (&p)[3]) {
        LineaFinita f;
        RecMovContabili& l = f.linea;
        l = lineaConto(conto, importo, dare, registrazione, numero, documento, v.descrizione);
        l.datanumero = datanumero(registrazione, numero);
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

    // The VAT total keeps its sign on the rows' side, so the lines balance.
    Money iva;
    for (const RigaVendita& r : v.righe)
        iva += valore(r.importoiva);
    if (!iva.isZero())
        linee.push_back(linea(QString::fromLatin1(regole.contoIva), iva, latoRighe, pos.iva));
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
    std::int64_t numero = numeroDi(v.numerodocumento);
    bool primoLibero = false;
    for (;;) {
        bool conflitto = false;
        EsitoVendita tentativo;
        const int s = inUnita([&] { return scriviVendita(v, primoLibero, numero, conflitto, tentativo, revisione); });
        if (conflitto && !primoLibero) {
            ui().beep();
            const Answer a = ui().question(
                QStringLiteral("Un'altra registrazione è stata nel frattempo effettuata con il numero di documento "
                               "inserito. Si vuole effettuare la registrazione con il primo numero successivo "
                               "disponibile ?"),
                QStringLiteral("Lumera"), Buttons::YesNo, Answer::Yes, Icon::Question);
            if (a != Answer::Yes) {
                esito.rifiuto = soloBeep(CampoVendita::Numero);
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
