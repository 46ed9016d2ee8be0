// "&Registra" of the sales engine: the checks, then one unit whose steps
// are the methods of Scrittura below, in their order: the locks and the
// counter, the old registration out (a revision), the number again, the
// finished parts completed (a typed sale: names and codes again), the
// journal lines, the register lines, the due dates, the counter raised. A
// step that fails stops the unit, and the unit rolls everything back.

#include "registrations/vendite_interno.h"

#include "core/archivi/archivio.h"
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
#include <optional>

namespace lumera::vendita {
namespace {

class Scrittura {
public:
    Scrittura(VenditaPronta& p, const PassiVendita& passi, bool& conflitto, EsitoVendita& esito)
        : p_(p), regole_(regoleVendita(p.tipo)), passi_(passi), conflitto_(conflitto), esito_(esito)
    {
    }

    int bloccaEContatore();
    int togliVecchia();
    int numeroDiNuovo();
    int completa();
    int righeGiornale();
    int righeRegistro();
    int scadenze();
    int alzaContatore();

private:
    VenditaPronta& p_;
    const RegoleVendita& regole_;
    const PassiVendita& passi_;
    bool& conflitto_;  // taken, and the caller asks
    EsitoVendita& esito_;
    ArchivioAperto mc_, tt_, registro_;
    Archivio<RecProgressivi> pr_ = Archivio<RecProgressivi>::inUso();
    QString contatore_;          // the receipt (protocol) counter
    RecProgressivi letto_;       // ... as read under its lock
    bool contatoreLetto_ = false;
    bool tieniScadenze_ = false;  // the revision keeps the old due dates
    // A typed sale makes its lines once the number is settled; it always has some.
    bool giornale() const { return !p_.linee.empty() || bool(passi_.completa); }
};

// The archives opened, then the receipt (protocol) counter locked and read,
// then "mc" locked: always in this order, since two workstations taking the
// two locks in opposite orders would wait for each other for ever.
int Scrittura::bloccaEContatore()
{
    int s = giornale() ? apriGiornaleEImmagini(mc_, tt_) : int(VmxOk);
    if (s == VmxOk)
        s = apriRegistroVendita(registro_, regole_);
    if (s != VmxOk)
        return s;
    contatore_ = regole_.protocollo ? chiaveProtocollo(p_.registro) : QStringLiteral("co") + p_.registro;
    if (numeroContato(regole_)) {
        const QString nome = QStringLiteral("il progressivo \"%1\"").arg(contatore_);
        s = pr_.bloccaPerAggiornare(contatore_, p_.contatore[0], nome);
        if (s != VmxOk)
            return s;
        const Letto<RecProgressivi> letto = pr_.leggi(contatore_);
        if (!letto.trovato() && !letto.mancante()) {
            segnalaletturafallita(letto.stato, pr_.numero(), p_.contatore[0], nome);
            return letto.stato;
        }
        contatoreLetto_ = letto.trovato();
        if (contatoreLetto_)
            letto_ = letto.record;
    }
    if (!giornale())
        return VmxOk;
    return pr_.bloccaPerAggiornare(QStringLiteral("mc"), p_.giornale.blocco, QStringLiteral("il progressivo \"mc\""));
}

// A revision takes the old registration out under the same locks.
int Scrittura::togliVecchia()
{
    return passi_.togli ? passi_.togli(mc_.h, registro_.h, tieniScadenze_) : int(VmxOk);
}

// The number again, under the locks: another workstation may have
// registered it since the check.
int Scrittura::numeroDiNuovo()
{
    int s = numeroInRegistro(regole_.registroIva, registro_.h, p_.registro, p_.numero);
    if (s == VmxDuplicate) {
        if (!numeroContato(regole_) && !passi_.presoComeConflitto) {
            esito_.rifiuto = rifiuto(QString::fromUtf8(regole_.messaggioDoppio), CampoVendita::Numero);
            return -1;
        }
        if (!passi_.primoLibero || passi_.presoComeConflitto) {
            conflitto_ = true;
            return -1;
        }
        std::int64_t libero = 0;
        s = primoNumeroLibero(regole_.registroIva, registro_.h, p_.registro, p_.numero, libero);
        if (s != VmxOk)
            return controlla(s, Operazione::lettura, archivioRegistro(regole_.registroIva), p_.contatore[0]);
        if (libero > kMassimoNumeroRegistro) {
            esito_.rifiuto = soloBeep(campoNumeroRegistro(regole_));
            return -1;
        }
        p_.numero = libero;
    } else if (s != VmxOk) {
        const int lettura = p_.righeIva.empty() ? regole_.posizioni.registro[0] : p_.righeIva.front().posizioni.lettura;
        return controlla(s, Operazione::lettura, archivioRegistro(regole_.registroIva), lettura);
    }
    return VmxOk;
}

int Scrittura::completa()
{
    return passi_.completa ? passi_.completa(p_) : int(VmxOk);
}

// The lines, their postings and the input image through the journal's one
// writer.
int Scrittura::righeGiornale()
{
    if (p_.linee.empty())
        return VmxOk;
    EsitoMovimento scritto;
    const int s = scrivilineefinite(mc_.h, tt_.h, p_.linee, p_.immagini, p_.giornale, scritto);
    esito_.numeroregistrazione = scritto.numeroregistrazione;
    esito_.righe = scritto.righe;
    esito_.immagini = scritto.immagini;
    return s;
}

// One register line per line whose taxable amount or VAT is not 0.
int Scrittura::righeRegistro()
{
    // The register's counter read at the first line and written once after the last.
    std::optional<NumeratoreInBlocco> numeratore;
    for (const RigaIvaFinita& f : p_.righeIva) {
        if (f.riga.imponibile.isZero() && f.riga.importoiva.isZero())
            continue;
        if (!numeratore)
            numeratore.emplace(numeratoreRegistro(f.riga.tipo, f.posizioni));
        QString chiave;
        const int s = scriviRigaIva(f.riga, registro_.h, chiave, f.posizioni, *numeratore);
        if (s != VmxOk)
            return s;
        esito_.righeIva.push_back(chiave);
    }
    return numeratore ? numeratore->chiudi() : int(VmxOk);
}

// The due dates asked for, unless a revision keeps the old ones.
int Scrittura::scadenze()
{
    const RichiestaScadenze& r = p_.scadenze;
    if (r.tipo == Scadenze::Nessuna || tieniScadenze_)
        return VmxOk;
    QString nome = r.conto;
    if (r.tipo == Scadenze::CondizioneConto)
        return generascadenze(nome, r.importo.toDouble(), r.riferimento, r.data);
    contesto().consegne.pagamentodocumento = r.condizione;
    if (r.letta)
        return generascadenzelette(p_.chiaveParte, r.tipoParte, *r.letta, r.importo.toDouble(), r.riferimento, r.data);
    return generascadenzedoc(nome, r.importo.toDouble(), r.riferimento, r.data);
}

// The receipt (protocol) counter raised, never lowered: the counter as read
// under its lock. A revision may register a number above it too (another
// register, a higher number).
int Scrittura::alzaContatore()
{
    if (!numeroContato(regole_))
        return VmxOk;
    if (!contatoreLetto_ || p_.numero > letto_.numero) {
        letto_.numero = static_cast<std::int32_t>(std::max<std::int64_t>(p_.numero, letto_.numero));
        const int s = pr_.scrivi(contatore_, letto_, p_.contatore[1]);
        if (s != VmxOk)
            return s;
    }
    pr_.sblocca(contatore_);  // inside the unit the lock lasts until it ends
    return VmxOk;
}

// The names again: an account renamed, deleted or changed in kind stops
// everything before a line is written.
int nomiDiNuovo(const Vendita& w, const RegoleVendita& regole, QString& chiaveParte, std::vector<QString>& chiaviGruppi)
{
    int s = cercaPerNome(w.parte, regole.tipiParte, regole.posizioni.cercaParte, chiaveParte);
    for (const GruppoConto& g : gruppiContropartita(w)) {
        if (s != VmxOk)
            break;
        QString chiave;
        s = cercaPerNome(g.nome, regole.tipiContropartita, regole.posizioni.cercaContropartita, chiave);
        chiaviGruppi.push_back(chiave);
    }
    return s;
}

// Each row's code read again for its side of the VAT: a code gone from the
// table stops everything.
int codiciDiNuovo(const Vendita& w, const RegoleVendita& regole, std::array<bool, kRigheVendita>& indetraibili)
{
    if (!regole.contoIvaIndetraibile)
        return VmxOk;
    for (size_t n = 0; n < w.righe.size(); ++n) {
        const RigaVendita& r = w.righe[n];
        if (valore(r.importoiva).isZero())
            continue;
        const CodiceIva c = codiceiva(r.codiva);
        if (!c.trovato()) {
            segnalaletturafallita(c.stato, kArchivioCiva, regole.posizioni.iva[0],
                                  QStringLiteral("il codice iva \"%1\"").arg(r.codiva));
            return c.stato;
        }
        indetraibili[n] = c.voce.indetraibile > 0;
    }
    return VmxOk;
}

// One register line per code, with the code's rate; a code whose taxable sum
// is 0 but whose VAT is not still gets its line, so register and journal agree.
int vociRegistro(const Vendita& w, const RegoleVendita& regole, std::vector<VoceRegistroIva>& voci)
{
    const PosizioniVendita& pos = regole.posizioni;
    for (const GruppoIva& g : gruppiIva(w)) {
        if (g.imponibile.isZero() && g.iva.isZero())
            continue;
        const CodiceIva c = codiceiva(g.codice);
        if (!c.trovato()) {
            segnalaletturafallita(c.stato, kArchivioCiva, pos.registro[2],
                                  QStringLiteral("il codice iva \"%1\"").arg(g.codice));
            return c.stato;
        }
        voci.push_back({.codice = g.codice,
                        .imponibile = g.imponibile,
                        .iva = g.iva,
                        .aliquota = c.voce.aliquota,
                        .posizioni = {pos.registro[0], pos.registro[1], pos.registro[2]}});
    }
    return VmxOk;
}

PosizioniLinea posizioniLinea(const int (&p)[3]) { return {p[0], p[1], p[2]}; }

}  // namespace

int scriviVendita(const Vendita& v, bool primoLibero, std::int64_t& numero, bool& conflitto, EsitoVendita& esito,
                  const RevisioneInVendita* revisione)
{
    VenditaPronta p;
    p.tipo = v.tipo;
    p.registro = v.registro;
    p.numero = numero;
    posizioniDellaRiga(p);
    PassiVendita passi;
    passi.primoLibero = primoLibero;
    if (revisione && revisione->togli)
        passi.togli = revisione->togli;
    passi.completa = [&v](VenditaPronta& pronta) { return prontaDaVendita(v, pronta.numero, pronta); };
    const int s = scriviVenditaPronta(p, passi, conflitto, esito);
    numero = p.numero;
    return s;
}

}  // namespace lumera::vendita

namespace lumera {

using namespace vendita;

void posizioniDellaRiga(VenditaPronta& p)
{
    const PosizioniVendita& pos = regoleVendita(p.tipo).posizioni;
    PosizioniScrittura& ps = p.giornale;
    ps.blocco = pos.parte[0];
    ps.operazioneSblocco = 1;
    ps.archivioSblocco = 1;
    ps.sblocco = pos.sblocco;
    ps.letturaDati = pos.dati[0];
    ps.scritturaDati = pos.dati[1];
    ps.inserimentoDati = pos.dati[2];
    p.contatore[0] = pos.ricevuta;
    p.contatore[1] = pos.scritturaRicevuta;
}

int scriviVenditaPronta(VenditaPronta& p, const PassiVendita& passi, bool& conflitto, EsitoVendita& esito)
{
    static constexpr int (Scrittura::*kPassi[])() = {
        &Scrittura::bloccaEContatore, &Scrittura::togliVecchia,  &Scrittura::numeroDiNuovo,
        &Scrittura::completa,         &Scrittura::righeGiornale, &Scrittura::righeRegistro,
        &Scrittura::scadenze,         &Scrittura::alzaContatore,
    };
    Scrittura w(p, passi, conflitto, esito);
    for (const auto passo : kPassi)
        if (const int s = (w.*passo)(); s != VmxOk)
            return s;
    return VmxOk;
}

int prontaDaVendita(const Vendita& v, std::int64_t numero, VenditaPronta& p)
{
    const RegoleVendita& regole = regoleVendita(v.tipo);
    // The entry under the number registered.
    Vendita w = v;
    (regole.protocollo ? w.protocollo : w.numerodocumento) = QString::number(numero);
    RichiestaVendita r;
    std::vector<QString> chiaviGruppi;
    std::array<bool, kRigheVendita> indetraibili{};
    int s = nomiDiNuovo(w, regole, r.parte, chiaviGruppi);
    if (s == VmxOk)
        s = codiciDiNuovo(w, regole, indetraibili);
    if (s == VmxOk)
        s = vociRegistro(w, regole, r.registroIva);
    if (s != VmxOk)
        return s;
    r.tipo = w.tipo;
    r.registro = w.registro;
    r.numero = numero;
    r.numeroDocumento = w.numerodocumento;
    r.dataregistrazione = w.dataregistrazione;
    r.datadocumento = dataDocumentoVendita(w);
    r.descrizione = w.descrizione;
    r.totale = valore(w.totale);
    r.numeroRiferimento = w.numeroriferimento;
    r.dataRiferimento = w.datariferimento;
    const std::vector<GruppoConto> gruppi = gruppiContropartita(w);
    for (std::size_t n = 0; n < gruppi.size() && n < chiaviGruppi.size(); ++n)
        r.contropartite.push_back({chiaviGruppi[n], gruppi[n].importo});
    for (std::size_t n = 0; n < w.righe.size(); ++n)
        (regole.contoIvaIndetraibile && indetraibili[n] ? r.ivaIndetraibile : r.iva) += valore(w.righe[n].importoiva);
    const PosizioniVendita& pos = regole.posizioni;
    r.posizioni.parte = posizioniLinea(pos.parte);
    r.posizioni.contropartita = posizioniLinea(pos.contropartita);
    r.posizioni.iva = posizioniLinea(pos.iva);
    r.posizioni.ivaIndetraibile = posizioniLinea(pos.ivaIndetraibile);
    if (regole.scadenze) {
        RichiestaScadenze& d = r.scadenze;
        d.tipo = Scadenze::CondizioneConto;
        d.conto = w.parte;
        d.importo = r.totale;
        // A purchase's items carry the supplier's own number.
        d.riferimento = regole.protocollo ? numeroDocumentoRegistrato(w.numerodocumento)
                                          : numeroConRegistro(w.registro, numero);
        d.data = datainversa(r.datadocumento);
    }
    decidiVendita(r, p);
    p.immagini = immaginiVendita(w);
    return VmxOk;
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
