// "&Registra" of the sales engine: the checks, then one unit whose steps
// are the methods of Scrittura below, in their order: the locks and the
// counter, the old registration out (a revision), the number again, the
// names again, the codes again, the journal lines, the register lines, the
// due dates, the counter raised. A step that fails stops the unit, and the
// unit rolls everything back.

#include "registrations/vendite_interno.h"

#include "core/counters.h"
#include "core/dates.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/status.h"
#include "core/ui.h"
#include "duedates/duedates.h"
#include "vat/codiciiva.h"

#include <algorithm>

namespace lumera::vendita {
namespace {

class Scrittura {
public:
    Scrittura(const Vendita& v, const RevisioneInVendita* revisione, bool primoLibero, std::int64_t& numero,
              bool& conflitto, EsitoVendita& esito)
        : v_(v), regole_(regoleVendita(v.tipo)), pos_(regole_.posizioni), revisione_(revisione),
          primoLibero_(primoLibero), numero_(numero), conflitto_(conflitto), esito_(esito)
    {
    }

    int bloccaEContatore();
    int togliVecchia();
    int numeroDiNuovo();
    int nomiDiNuovo();
    int codiciDiNuovo();
    int righeGiornale();
    int righeRegistro();
    int scadenze();
    int alzaContatore();

private:
    const Vendita& v_;
    const RegoleVendita& regole_;
    const PosizioniVendita& pos_;
    const RevisioneInVendita* revisione_;
    const bool primoLibero_;
    std::int64_t& numero_;  // the number registered: moved to the first free one
    bool& conflitto_;       // taken meanwhile, and not primoLibero_
    EsitoVendita& esito_;
    ArchivioAperto mc_, tt_, registro_;
    VmxHandle pr_ = 0;
    QString contatore_;          // the receipt (protocol) counter
    RecProgressivi letto_;       // ... as read under its lock
    bool contatoreLetto_ = false;
    bool tieniScadenze_ = false;  // the revision keeps the old due dates
    Vendita w_;                   // the entry under the number registered
    QString chiaveParte_;
    std::vector<QString> chiaviGruppi_;
    std::array<bool, kRigheVendita> indetraibili_{};
};

// The archives opened, then the receipt (protocol) counter locked and read,
// then "mc" locked: always in this order, since two workstations taking the
// two locks in opposite orders would wait for each other for ever.
int Scrittura::bloccaEContatore()
{
    int s = apriGiornaleEImmagini(mc_, tt_);
    if (s == VmxOk)
        s = apriRegistroVendita(registro_, regole_);
    if (s != VmxOk)
        return s;
    pr_ = contesto().archivi.archivio[kArchivioPr];
    contatore_ = regole_.protocollo ? chiaveProtocollo(v_.registro) : QStringLiteral("co") + v_.registro;
    if (numeroContato(regole_)) {
        s = bloccaperaggiornare(pr_, contatore_, kArchivioPr, pos_.ricevuta,
                                QStringLiteral("il progressivo \"%1\"").arg(contatore_));
        if (s != VmxOk)
            return s;
    }
    if (numeroContato(regole_)) {
        QString iv, pk;
        const int letto = VmxGet(pr_, 0, VmxFind, contatore_, iv, pk, letto_);
        if (letto != VmxOk && letto != VmxNotFound) {
            segnalaletturafallita(letto, kArchivioPr, pos_.ricevuta, QStringLiteral("il progressivo \"%1\"").arg(contatore_));
            return letto;
        }
        contatoreLetto_ = letto == VmxOk;
    }
    return bloccaperaggiornare(pr_, QStringLiteral("mc"), kArchivioPr, pos_.parte[0], QStringLiteral("il progressivo \"mc\""));
}

// A revision takes the old registration out under the same locks.
int Scrittura::togliVecchia()
{
    return revisione_ && revisione_->togli ? revisione_->togli(mc_.h, registro_.h, tieniScadenze_) : int(VmxOk);
}

// The number again, under the locks: another workstation may have
// registered it since the check.
int Scrittura::numeroDiNuovo()
{
    int s = numeroInRegistro(regole_.registroIva, registro_.h, v_.registro, numero_);
    if (s == VmxDuplicate) {
        if (!numeroContato(regole_)) {
            esito_.rifiuto = rifiuto(QString::fromUtf8(regole_.messaggioDoppio), CampoVendita::Numero);
            return -1;
        }
        if (!primoLibero_) {
            conflitto_ = true;
            return -1;
        }
        std::int64_t libero = 0;
        s = primoNumeroLibero(regole_.registroIva, registro_.h, v_.registro, numero_, libero);
        if (s != VmxOk)
            return controlla(s, 5, archivioRegistro(regole_.registroIva), pos_.ricevuta);
        if (libero > kMassimoNumeroRegistro) {
            esito_.rifiuto = soloBeep(campoNumeroRegistro(regole_));
            return -1;
        }
        numero_ = libero;
    } else if (s != VmxOk) {
        return controlla(s, 5, archivioRegistro(regole_.registroIva), pos_.registro[0]);
    }
    w_ = v_;
    (regole_.protocollo ? w_.protocollo : w_.numerodocumento) = QString::number(numero_);
    return VmxOk;
}

// The names again: an account renamed, deleted or changed in kind stops
// everything before a line is written.
int Scrittura::nomiDiNuovo()
{
    int s = cercaPerNome(w_.parte, regole_.tipiParte, pos_.cercaParte, chiaveParte_);
    for (const GruppoConto& g : gruppiContropartita(w_)) {
        if (s != VmxOk)
            break;
        QString chiave;
        s = cercaPerNome(g.nome, regole_.tipiContropartita, pos_.cercaContropartita, chiave);
        chiaviGruppi_.push_back(chiave);
    }
    return s;
}

// Each row's code read again for its side of the VAT: a code gone from the
// table stops everything.
int Scrittura::codiciDiNuovo()
{
    if (!regole_.contoIvaIndetraibile)
        return VmxOk;
    for (size_t n = 0; n < w_.righe.size(); ++n) {
        const RigaVendita& r = w_.righe[n];
        if (valore(r.importoiva).isZero())
            continue;
        const CodiceIva c = codiceiva(r.codiva);
        if (!c.trovato()) {
            segnalaletturafallita(c.stato, 9, pos_.iva[0], QStringLiteral("il codice iva \"%1\"").arg(r.codiva));
            return c.stato;
        }
        indetraibili_[n] = c.voce.indetraibile > 0;
    }
    return VmxOk;
}

// The journal lines, their postings and the input image through the
// journal's one writer.
int Scrittura::righeGiornale()
{
    PosizioniScrittura ps;
    ps.blocco = pos_.parte[0];
    ps.operazioneSblocco = 1;
    ps.archivioSblocco = 1;
    ps.sblocco = pos_.sblocco;
    ps.letturaDati = pos_.dati[0];
    ps.scritturaDati = pos_.dati[1];
    ps.inserimentoDati = pos_.dati[2];
    EsitoMovimento scritto;
    const int s = scrivilineefinite(mc_.h, tt_.h, lineeVendita(w_, chiaveParte_, chiaviGruppi_, indetraibili_),
                                    immaginiVendita(w_), ps, scritto);
    esito_.numeroregistrazione = scritto.numeroregistrazione;
    esito_.righe = scritto.righe;
    esito_.immagini = scritto.immagini;
    return s;
}

// One register line per code; a code whose taxable sum is 0 but whose VAT
// is not still gets its line, so register and journal agree.
int Scrittura::righeRegistro()
{
    const QString documento = dataDocumentoVendita(w_);
    for (const GruppoIva& g : gruppiIva(w_)) {
        if (g.imponibile.isZero() && g.iva.isZero())
            continue;
        const CodiceIva c = codiceiva(g.codice);
        if (!c.trovato()) {
            segnalaletturafallita(c.stato, 9, pos_.registro[2], QStringLiteral("il codice iva \"%1\"").arg(g.codice));
            return c.stato;
        }
        RigaIva r;
        r.tipo = regole_.registroIva;
        r.registro = w_.registro;
        r.dataMese = regole_.meseDaDocumento ? documento : w_.dataregistrazione;
        r.dataregistrazione = w_.dataregistrazione;
        r.datadocumento = documento;
        r.numero = regole_.protocollo ? numeroDi(w_.numerodocumento) : numero_;
        r.protocollo = regole_.protocollo ? numero_ : 0;
        r.conto = chiaveParte_;
        r.imponibile = g.imponibile * regole_.segnoRegistro;
        r.importoiva = g.iva * regole_.segnoRegistro;
        r.codiva = g.codice;
        r.aliquota = c.voce.aliquota;
        QString chiave;
        const int s = scriviRigaIva(r, registro_.h, chiave, {pos_.registro[0], pos_.registro[1], pos_.registro[2]});
        if (s != VmxOk)
            return s;
        esito_.righeIva.push_back(chiave);
    }
    return VmxOk;
}

// An invoice's due dates, unless a revision keeps the old ones.
int Scrittura::scadenze()
{
    if (!regole_.scadenze || tieniScadenze_)
        return VmxOk;
    QString nome = w_.parte;
    // A purchase's items carry the supplier's own number.
    const QString riferimento = regole_.protocollo ? numeroDocumentoRegistrato(w_.numerodocumento)
                                                   : numeroConRegistro(w_.registro, numero_);
    return generascadenze(nome, valore(w_.totale).toDouble(), riferimento, datainversa(dataDocumentoVendita(w_)));
}

// The receipt (protocol) counter raised, never lowered: the counter as read
// under its lock. A revision may register a number above it too (another
// register, a higher number).
int Scrittura::alzaContatore()
{
    if (!numeroContato(regole_))
        return VmxOk;
    if (!contatoreLetto_ || numero_ > letto_.numero) {
        letto_.numero = static_cast<std::int32_t>(std::max<std::int64_t>(numero_, letto_.numero));
        const int s = controlla(VmxPut(pr_, contatore_, letto_, VmxWrite), 4, kArchivioPr, pos_.scritturaRicevuta);
        if (s != VmxOk)
            return s;
    }
    VmxUnlock(pr_, contatore_);  // inside the unit the lock lasts until it ends
    return VmxOk;
}

}  // namespace

int scriviVendita(const Vendita& v, bool primoLibero, std::int64_t& numero, bool& conflitto, EsitoVendita& esito,
                  const RevisioneInVendita* revisione)
{
    static constexpr int (Scrittura::*kPassi[])() = {
        &Scrittura::bloccaEContatore, &Scrittura::togliVecchia,  &Scrittura::numeroDiNuovo,
        &Scrittura::nomiDiNuovo,      &Scrittura::codiciDiNuovo, &Scrittura::righeGiornale,
        &Scrittura::righeRegistro,    &Scrittura::scadenze,      &Scrittura::alzaContatore,
    };
    Scrittura w(v, revisione, primoLibero, numero, conflitto, esito);
    for (const auto passo : kPassi)
        if (const int s = (w.*passo)(); s != VmxOk)
            return s;
    return VmxOk;
}

}  // namespace lumera::vendita

namespace lumera {

using namespace vendita;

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
            if (!primoNumeroAccettato(regole.protocollo ? QStringLiteral("protocollo") : QStringLiteral("documento"))) {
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
