#include "registrations/vendite_interno.h"

#include "core/archivi/archivio.h"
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
