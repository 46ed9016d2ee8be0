#include "registrations/vendite_interno.h"

#include "core/archivi/archivio.h"
#include "core/contifissi.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/status.h"
#include "core/ui.h"
#include "vat/codiciiva.h"

#include <algorithm>
#include <cmath>

namespace lumera::vendita {
namespace {

int indiceNumero(RegistroIva tipo) { return tipo == RegistroIva::Acquisti ? 11 : 10; }

// The field of the register's number index (register digit and number).
QString campoNumero(RegistroIva tipo)
{
    return tipo == RegistroIva::Acquisti ? QStringLiteral("registroprotocollo") : QStringLiteral("registronumero");
}

}  // namespace

Money valore(const ImportoDigitato& i) { return Money::fromDouble(i.valore); }

bool numeroContato(const RegoleVendita& r) { return r.numeroRicevuta || r.protocollo; }

QString numeroDelRegistro(const Vendita& v, const RegoleVendita& r)
{
    return r.protocollo ? v.protocollo : v.numerodocumento;
}

CampoVendita campoNumeroRegistro(const RegoleVendita& r)
{
    return r.protocollo ? CampoVendita::Protocollo : CampoVendita::Numero;
}

std::int64_t numeroDi(const QString& cifre) { return std::llround(std::floor(Val(cifre))); }

bool registroValido(const QString& r) { return r.size() == 1 && r[0] >= u'1' && r[0] <= u'9'; }

RifiutoVendita rifiuto(const QString& testo, CampoVendita campo, int riga, const QString& titolo)
{
    RifiutoVendita r;
    r.rifiutato = true;
    r.testo = testo;
    r.titolo = titolo;
    r.campo = campo;
    r.riga = riga;
    return r;
}

RifiutoVendita soloBeep(CampoVendita campo, int riga)
{
    RifiutoVendita r;
    r.rifiutato = true;
    r.campo = campo;
    r.riga = riga;
    return r;
}

int numeroInRegistro(RegistroIva tipo, VmxHandle h, const QString& registro, std::int64_t numero)
{
    return conRegistro(tipo, h, [&](const auto& iva) {
        const int s = iva.trova(indiceNumero(tipo), registronumero(registro, numeroRegistro(numero, 5))).stato;
        return s == VmxOk ? int(VmxDuplicate) : s == VmxNotFound ? int(VmxOk) : s;
    });
}

int apriRegistroVendita(ArchivioAperto& a, const RegoleVendita& r)
{
    return apriAnnoCorrente(a, codiceRegistro(r.registroIva), archivioRegistro(r.registroIva), r.posizioni.registro[2]);
}

}  // namespace lumera::vendita

namespace lumera {

using namespace vendita;

QString dataDocumentoVendita(const Vendita& v)
{
    return dataNonInserita(v.datadocumento, mascheraData(v.annolavoro)) ? v.dataregistrazione : v.datadocumento;
}

Money ivaRiga(Money imponibile, Money aliquota, Edition edizione)
{
    return multiplyDivideRound(imponibile, aliquota, 100, profiloEdizione(edizione).ivaRiga);
}

UsoCodice usoCodice(TipoVendita tipo, const CodiceIva& c)
{
    if (!c.trovato() || (c.voce.indetraibile != 0 && !regoleVendita(tipo).contoIvaIndetraibile))
        return UsoCodice::Rifiutato;
    return c.voce.aliquota == 0 ? UsoCodice::Esente : UsoCodice::Imponibile;
}

int numeroRegistrato(RegistroIva tipo, VmxHandle registro, const QString& cifraRegistro, std::int64_t numero)
{
    return numeroInRegistro(tipo, registro, cifraRegistro, numero);
}

int primoNumeroLibero(RegistroIva tipo, VmxHandle registro, const QString& cifraRegistro, std::int64_t numero,
                      std::int64_t& libero)
{
    const QString prefisso = registronumero(cifraRegistro, QString());
    return primoNumeroLiberoIn({{registro, indiceNumero(tipo), campoNumero(tipo), prefisso}}, numero, libero);
}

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

void decidiVendita(const RichiestaVendita& r, VenditaPronta& p)
{
    const RegoleVendita& regole = regoleVendita(r.tipo);
    const auto& pos = r.posizioni;
    p.tipo = r.tipo;
    p.registro = r.registro;
    p.numero = r.numero;
    p.dataregistrazione = r.dataregistrazione;
    p.datadocumento = r.datadocumento;
    p.chiaveParte = r.parte;
    p.scadenze = r.scadenze;
    p.linee.clear();
    p.righeIva.clear();

    const QString registrazione = datainversa(r.dataregistrazione);
    const QString numero = numeroDocumentoRegistrato(r.numeroDocumento);
    const QString documento = datainversa(r.datadocumento);
    // A purchase's lines carry its protocol and are found by it.
    const QString protocollo = regole.protocollo ? numeroRegistro(r.numero, 5) : QString();
    auto linea = [&](const QString& conto, Money importo, bool dare, const PosizioniLinea& at,
                     const QString& testo) -> LineaFinita& {
        LineaFinita f;
        RecMovContabili& l = f.linea;
        l = lineaConto(conto, importo, dare, registrazione, numero, documento, testo);
        l.protocollo = protocollo;
        l.datanumero = datanumero(registrazione, regole.protocollo ? protocollo : numero);
        l.tiporegistrazione = QString::fromLatin1(regole.tipo);
        l.registroiva = r.registro;
        l.emissionedocumenti = r.emissionedocumenti;
        f.posLettura = at.lettura;
        f.posScrittura = at.scrittura;
        f.posInserimento = at.inserimento;
        p.linee.push_back(f);
        return p.linee.back();
    };

    if (r.giornale) {
        const bool latoParte = regole.parteInDare;
        LineaFinita& parte = linea(r.parte, r.totale, latoParte, pos.parte, r.descrizione);
        if (regole.riferimento)
            parte.linea.partita =
                partita(r.parte, datainversa(r.dataRiferimento), numeroDocumentoRegistrato(r.numeroRiferimento));

        const bool conSegno = regole.importiConSegno || r.riepilogo;
        for (const ImportoConto& c : r.contropartite) {
            if (c.importo.isZero() && !regole.gruppiAZero && !r.riepilogo)
                continue;
            if (conSegno || !c.importo.isNegative())
                linea(c.conto, c.importo, !latoParte, pos.contropartita, r.descrizione);
            else
                linea(c.conto, c.importo.abs(), latoParte, pos.contropartita, r.descrizione);
        }
        static constexpr const char* kContiSpese[] = {kSpeseTrasporto, kSpeseImballo, kSpeseVarie, kSpeseBollo};
        for (std::size_t k = 0; k < r.spese.size(); ++k)
            if (!r.spese[k].isZero())
                linea(QString::fromLatin1(kContiSpese[k]), r.spese[k], !latoParte, pos.spese[k], r.descrizione);

        // The VAT total keeps its sign on the rows' side, so the lines
        // balance, unless the kind moves a negative one across as a group.
        auto lineaIva = [&](const char* conto, Money totale, const PosizioniLinea& at) {
            if (totale.isZero())
                return;
            if (regole.ivaComeGruppi && totale.isNegative())
                linea(QString::fromLatin1(conto), totale.abs(), latoParte, at, r.descrizione);
            else
                linea(QString::fromLatin1(conto), totale, !latoParte, at, r.descrizione);
        };
        lineaIva(regole.contoIva, r.iva, pos.iva);
        if (regole.contoIvaIndetraibile)
            lineaIva(regole.contoIvaIndetraibile, r.ivaIndetraibile, pos.ivaIndetraibile);

        // The receivable presented to the bank: the party cleared instalment
        // by instalment, the receipts' account charged with the whole.
        if (!r.ricevute.empty()) {
            const QString ricevuta = QStringLiteral("Ric. bancaria ");
            for (const Rata& rata : r.ricevute)
                linea(r.parte, rata.importo, !latoParte, pos.ricevuta, ricevuta + mostradata(rata.datascadenza));
            linea(QString::fromLatin1(kRicevuteBancarie), r.totale, latoParte, pos.banca, ricevuta);
        }
    }

    // The register lines with the row's sign; a purchase's number is the
    // supplier's, its protocol the register's own.
    for (const VoceRegistroIva& v : r.registroIva) {
        RigaIvaFinita f;
        RigaIva& riga = f.riga;
        riga.tipo = regole.registroIva;
        riga.registro = r.registro;
        riga.dataMese = regole.meseDaDocumento ? r.datadocumento : r.dataregistrazione;
        riga.dataregistrazione = r.dataregistrazione;
        riga.datadocumento = r.datadocumento;
        riga.numero = regole.protocollo ? numeroDi(r.numeroDocumento) : r.numero;
        riga.protocollo = regole.protocollo ? r.numero : 0;
        riga.conto = r.parte;
        riga.imponibile = v.imponibile * regole.segnoRegistro;
        riga.importoiva = v.iva * regole.segnoRegistro;
        riga.codiva = v.codice;
        riga.aliquota = v.aliquota;
        riga.testoAliquota = v.testoAliquota;
        f.posizioni = v.posizioni;
        p.righeIva.push_back(f);
    }
}

std::int64_t numeroRicevutaProposto(const QString& registro)
{
    if (!registroValido(registro))
        return 0;
    const Letto<RecProgressivi> letto = Archivio<RecProgressivi>::inUso().leggi(
        QStringLiteral("co") + registro, mancanteAmmesso(regoleVendita(TipoVendita::Corrispettivo).posizioni.ricevuta));
    if (letto.mancante())
        return 1;
    if (!letto.trovato())
        return 0;
    return letto.record.numero >= kMassimoNumeroRegistro ? 0 : std::int64_t(letto.record.numero) + 1;
}

QString chiaveProtocollo(const QString& registro) { return QStringLiteral("prot") + registro; }

bool protocolloProposto(TipoVendita tipo, const QString& registro, ProtocolloProposto& proposta)
{
    const RegoleVendita& regole = regoleVendita(tipo);
    if (!regole.protocollo || !registroValido(registro))
        return false;
    const Letto<RecProgressivi> letto =
        Archivio<RecProgressivi>::inUso().leggi(chiaveProtocollo(registro), mancanteAmmesso(regole.posizioni.ricevuta));
    if (!letto.trovato() && !letto.mancante())
        return false;
    const std::int64_t ultimo = letto.trovato() ? std::int64_t(letto.record.numero) : 0;
    if (ultimo >= kMassimoNumeroRegistro)
        return false;
    proposta = {ultimo, ultimo + 1};
    return true;
}

bool primoNumeroAccettato(const QString& cosa)
{
    ui().beep();
    const QString domanda = QStringLiteral("Un'altra registrazione è stata nel frattempo effettuata con il numero di %1 "
                                           "inserito. Si vuole effettuare la registrazione con il primo numero "
                                           "successivo disponibile ?")
                                .arg(cosa);
    return ui().question(domanda, QStringLiteral("Lumera"), Buttons::YesNo, Answer::Yes, Icon::Question) == Answer::Yes;
}

}  // namespace lumera
