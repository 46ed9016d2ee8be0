#include "registrations/revisionevendite.h"

#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/status.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "registrations/importo.h"

#include <algorithm>

namespace lumera {
namespace {

const VarianteRevisione kVarianti[] = {
    {TipoVendita::FatturaAcquisto, 566, 567, 569, {574, 574}},
    {TipoVendita::NotaCreditoFornitore, 484, 485, 487, {0, 0}},
    {TipoVendita::Fattura, 593, 594, 596, {601, 602}},
    {TipoVendita::NotaCredito, 537, 538, 540, {0, 0}},
    {TipoVendita::Corrispettivo, 510, 511, 513, {0, 0}},
};

// The due dates a kind writes are a supplier's for purchases, else a customer's.
bool scadenzeCliente(const RegoleVendita& r) { return r.registroIva != RegistroIva::Acquisti; }

std::int64_t intero(const QString& cifre) { return static_cast<std::int64_t>(Val(cifre)); }

QString senzaZeri(const QString& memorizzato, const char* schema)
{
    return formatta(static_cast<long long>(Val(memorizzato)), QString::fromLatin1(schema));
}

// The refusal while an instalment of the invoice is settled: deleting the
// invoice, or changing what its due dates were made of, would leave the
// settlement on instalments no invoice holds.
QString testoRataSaldata(const VarianteRevisione& v)
{
    return scadenzeCliente(v.regole())
               ? QStringLiteral("Una rata del documento risulta già incassata: annullare prima l'incasso")
               : QStringLiteral("Una rata del documento risulta già pagata: annullare prima il pagamento");
}

void avvisaRataSaldata(const VarianteRevisione& v)
{
    ui().beep();
    ui().message(testoRataSaldata(v), QStringLiteral("Attenzione"), Icon::Exclamation);
}

}  // namespace

void avvisaScadenzeTenute()
{
    ui().beep();
    ui().message(QStringLiteral("Una rata della fattura risulta già saldata: le scadenze della fattura non sono "
                                "state modificate"),
                 QStringLiteral("Attenzione"), Icon::Exclamation);
}

const VarianteRevisione* varianteRevisione(const QString& tipo)
{
    for (const VarianteRevisione& v : kVarianti)
        if (tipo == QLatin1String(v.regole().tipo))
            return &v;
    return nullptr;
}

int caricaRegistrazioneIva(const VarianteRevisione& variante, const QString& numero, RegistrazioneIvaCaricata& c)
{
    c = RegistrazioneIvaCaricata{};
    c.variante = &variante;
    const RegoleVendita& regole = variante.regole();
    const Edition edizione = contesto().sessione.edizione;
    ArchivioAperto mc, tt;
    int s = apriGiornaleEImmagini(mc, tt);
    if (s != VmxOk)
        return s;
    s = leggiRegistrazioneSegnalando(mc.h, numero, c.registrazione, variante.posizioneLettura);
    if (s != VmxOk)
        return s;
    const RecMovContabili& prima = c.registrazione.prima;
    if (c.registrazione.tipo != QLatin1String(regole.tipo)) {
        // Another kind under this number since the list was read: as gone.
        controlla(VmxNotFound, Operazione::lettura, kArchivioMc, variante.posizioneLettura);
        return VmxNotFound;
    }

    // The grid first: a registration it cannot show is not opened.
    const Archivio<RecTt> immagini(tt.h);
    int riga = 0;
    for (Letto<RecTt> letto = immagini.trova(1, numero);
         letto.trovato() && letto.record.numeroregistrazione == numero; letto = immagini.successivo(1)) {
        const RecTt& immagine = letto.record;
        if (riga == 0 || !immagine.colonna1.isEmpty()) {
            if (riga == kRigheRevisioneIva) {
                ui().beep();
                ui().message(QStringLiteral("La registrazione ha più di nove righe e non può essere variata"),
                             QStringLiteral("Attenzione"), Icon::Exclamation);
                return -1;
            }
            c.righe[size_t(riga++)] = {immagine.colonna1, importoLetto(immagine.colonna2, edizione), immagine.colonna3,
                                       importoLetto(immagine.colonna4, edizione)};
        }
    }

    c.dataregistrazione = mostradata(prima.dataregistrazione);
    c.numerodocumento = senzaZeri(prima.numerodocumento, "######");
    c.datadocumento = mostradata(prima.datadocumento);
    c.descrizione = rtrim(prima.descrizione);
    c.contoParte = prima.sottoconto;
    c.parte = nomeConto(prima.sottoconto, variante.posizioneConto);
    const double totale = regole.parteInDare ? prima.dare : prima.avere;
    c.totale = {formatta(Money::fromDouble(totale),
                         profiloEdizione(edizione).maschera(QStringLiteral("#,##0.00"))),
                totale};
    c.registro = rtrim(prima.registroiva);
    if (regole.protocollo)
        c.protocollo = senzaZeri(prima.protocollo, "#####");
    if (const QString partita = rtrim(prima.partita); regole.riferimento && partita.size() >= 14) {
        c.numeroriferimento = senzaZeri(partita.right(6), "######");
        c.datariferimento = mostradata(partita.mid(partita.size() - 14, 8));
    }

    c.documento.tipo = regole.registroIva;
    c.documento.registro = c.registro;
    c.documento.numero = regole.registroIva == RegistroIva::Acquisti ? intero(prima.protocollo)
                                                                      : intero(prima.numerodocumento.right(5));
    c.riferimentoScadenze = regole.scadenze && scadenzeCliente(regole)
                                ? c.registro + formatta(static_cast<long long>(Val(prima.numerodocumento)),
                                                        QStringLiteral("00000"))
                                : prima.numerodocumento;
    c.dataScadenze = prima.datadocumento;
    return VmxOk;
}

namespace {

ScadenzeFattura scadenzeDi(const RegistrazioneIvaCaricata& c)
{
    const VarianteRevisione& v = *c.variante;
    ScadenzeFattura f;
    f.cliente = scadenzeCliente(v.regole());
    f.conto = c.contoParte;
    f.riferimento = c.riferimentoScadenze;
    f.datadocumento = c.dataScadenze;
    f.posizioni[0] = v.posizioniScadenze[0];
    f.posizioni[1] = v.posizioniScadenze[1];
    return f;
}

}  // namespace

int trovaScadenzeRevisione(const RegistrazioneIvaCaricata& c, ScadenzeTrovate& trovate)
{
    trovate = ScadenzeTrovate{};
    return c.variante->regole().scadenze ? trovaScadenzeFattura(scadenzeDi(c), trovate) : int(VmxOk);
}

int togliRegistrazioneIva(VmxHandle mc, VmxHandle registro, const RegistrazioneIvaCaricata& c,
                          const ScadenzeTrovate& trovate, bool& tenute)
{
    tenute = false;
    const VarianteRevisione& v = *c.variante;
    // A document whose journal lines are gone still takes the rest with it.
    int s = c.registrazione.linee.empty() ? int(VmxOk) : togliRegistrazione(mc, c.registrazione, true, v.posizioneTogli);
    int cancellate = 0;
    if (s == VmxOk)
        s = annullaRigheDocumento(registro, c.documento, cancellate);
    if (s != VmxOk || !v.sweep())
        return s;
    int tolte = 0;
    return togliScadenzeTrovate(scadenzeDi(c), trovate, tenute, tolte);
}

// ---- The sales kinds -------------------------------------------------------------

const VarianteRevisione& varianteVendita(TipoVendita tipo)
{
    for (const VarianteRevisione& v : kVarianti)
        if (v.tipo == tipo)
            return v;
    return kVarianti[0];  // every kind has its row
}

int caricaRevisioneVendita(TipoVendita tipo, const QString& numero, RevisioneVendita& r)
{
    r = RevisioneVendita{};
    const int s = caricaRegistrazioneIva(varianteVendita(tipo), numero, r.caricata);
    if (s != VmxOk)
        return s;
    const RegistrazioneIvaCaricata& c = r.caricata;
    const Sessione& sessione = contesto().sessione;
    Vendita& v = r.vendita;
    v.tipo = tipo;
    v.edizione = sessione.edizione;
    v.annolavoro = sessione.annolavoro;
    v.dataregistrazione = c.dataregistrazione;
    v.numerodocumento = c.numerodocumento;
    v.datadocumento = c.datadocumento;
    v.descrizione = c.descrizione;
    v.parte = c.parte;
    v.totale = c.totale;
    v.registro = c.registro;
    v.numeroriferimento = c.numeroriferimento;
    v.datariferimento = c.datariferimento;
    v.protocollo = c.protocollo;
    for (size_t n = 0; n < c.righe.size(); ++n)
        v.righe[n] = {c.righe[n].contropartita, c.righe[n].imponibile, c.righe[n].codiva, c.righe[n].importoiva};
    return VmxOk;
}

namespace {

// The number the loaded registration holds in its register: a purchase's
// protocol, else its document number.
std::int64_t numeroCaricato(const RegistrazioneIvaCaricata& c)
{
    return intero(c.variante->regole().protocollo ? c.protocollo : c.numerodocumento);
}

}  // namespace

bool numeroOccupatoInRevisione(const RevisioneVendita& r, const QString& registro, std::int64_t numero)
{
    if (registro == r.caricata.registro && numero == numeroCaricato(r.caricata))
        return false;
    const RegistroIva tipo = r.caricata.variante->regole().registroIva;
    ArchivioAperto aperto;
    // A register that cannot be opened: "&Registra" looks again in its unit.
    if (apriAnnoCorrente(aperto, codiceRegistro(tipo), archivioRegistro(tipo), 0) != VmxOk)
        return false;
    return numeroRegistrato(tipo, aperto.h, registro, numero) == VmxDuplicate;
}

bool scadenzeCambiate(const RevisioneVendita& r)
{
    const RegistrazioneIvaCaricata& c = r.caricata;
    const Vendita& v = r.vendita;
    if (!c.variante->regole().scadenze)
        return false;
    // A sale's items carry the register and number; a purchase's the
    // supplier's own number.
    const bool riferimento = intero(v.numerodocumento) != intero(c.numerodocumento) ||
                             (scadenzeCliente(c.variante->regole()) && v.registro != c.registro);
    return riferimento || Money::fromDouble(v.totale.valore) != Money::fromDouble(c.totale.valore) ||
           v.parte != c.parte || datainversa(dataDocumentoVendita(v)) != c.dataScadenze;
}

// Whether the party's payment terms, as its card gives them now, make other
// instalments than the invoice holds (the card changed since).
bool terminiCambiati(const RegistrazioneIvaCaricata& c, const ScadenzeTrovate& t)
{
    const Letto<RecPianoConti> parte = leggiAnagrafica(c.contoParte);
    if (!parte.trovato())
        return false;  // the unit finds the party again and says so
    const RecPianoConti& conto = parte.record;
    std::array<std::vector<Rata>, 2> attese;
    if (!conto.condizionepagamento.isEmpty()) {
        const CondizioneLetta letta = leggicondizione(conto.condizionepagamento);
        if (letta.stato != VmxOk && letta.stato != VmxNotFound)
            return false;
        const QString& tipo = letta.condizione.tipopagamento;
        if (letta.stato == VmxOk && (tipo == QLatin1String("rd") || tipo == QLatin1String("rb"))) {
            const PianoScadenze piano = pianoscadenze(Money::fromDouble(c.totale.valore), c.dataScadenze,
                                                      letta.condizione, contesto().sessione.edizione);
            const bool tratte = scadenzeCliente(c.variante->regole()) && piano.tipopagamento == QLatin1String("rb");
            attese[tratte ? 1 : 0] = piano.rate;
        }
    }
    auto chiavi = [](const std::vector<Rata>& rate) {
        std::vector<QString> out;
        for (const Rata& r : rate)
            out.push_back(r.datascadenza + u'|' + QString::number(r.importo.raw()));
        std::sort(out.begin(), out.end());
        return out;
    };
    return chiavi(attese[0]) != chiavi(t.rate[0]) || chiavi(attese[1]) != chiavi(t.rate[1]);
}

EsitoVendita registraRevisioneVendita(const RevisioneVendita& r, const std::function<void()>& frattanto)
{
    ScadenzeTrovate trovate;
    if (const int s = trovaScadenzeRevisione(r.caricata, trovate); s != VmxOk) {
        EsitoVendita e;
        e.stato = s;
        return e;
    }
    const VarianteRevisione& v = *r.caricata.variante;
    const bool haScadenze = !trovate.chiavi[0].empty() || !trovate.chiavi[1].empty();
    const bool cambiate = scadenzeCambiate(r) || (haScadenze && terminiCambiati(r.caricata, trovate));
    auto rifiutata = [&v] {
        EsitoVendita e;
        e.rifiuto.rifiutato = true;
        e.rifiuto.testo = testoRataSaldata(v);
        e.rifiuto.titolo = QStringLiteral("Attenzione");
        return e;
    };
    if (trovate.saldata && cambiate) {
        avvisaRataSaldata(v);
        return rifiutata();
    }
    // Again inside the unit: an instalment may have been settled meanwhile.
    bool saldataFrattanto = false;
    RevisioneInVendita rv;
    rv.registroLibero = r.caricata.registro;
    rv.numeroLibero = numeroCaricato(r.caricata);
    rv.togli = [&](VmxHandle mc, VmxHandle registro, bool& tieni) {
        const int s = togliRegistrazioneIva(mc, registro, r.caricata, trovate, tieni);
        if (s == VmxOk && tieni && cambiate) {
            saldataFrattanto = true;
            return -1;
        }
        if (s == VmxOk && tieni)
            afterCommit(avvisaScadenzeTenute);
        return s;
    };
    const EsitoVendita e = registraVendita(r.vendita, frattanto, &rv);
    if (!saldataFrattanto)
        return e;
    avvisaRataSaldata(v);
    return rifiutata();
}

bool eliminaRevisioneVendita(const RevisioneVendita& r)
{
    const RegistrazioneIvaCaricata& c = r.caricata;
    const VarianteRevisione& v = *c.variante;
    const bool ricevuta = regoleVendita(r.vendita.tipo).numeroRicevuta;
    const RegistroIva tipo = v.regole().registroIva;
    ScadenzeTrovate trovate;
    if (trovaScadenzeRevisione(c, trovate) != VmxOk)
        return false;
    if (trovate.saldata) {
        avvisaRataSaldata(v);
        return false;
    }
    bool tenute = false;
    if (ui().question(QStringLiteral("Cancellare la registrazione?"), QStringLiteral("Attenzione"), Buttons::YesNo,
                      Answer::No, Icon::Question) != Answer::Yes)
        return false;
    const int s = inUnita([&] {
        ArchivioAperto mc, registro;
        int st = apriAnnoCorrente(mc, kArchivioMc, 27);
        if (st == VmxOk)
            st = apriAnnoCorrente(registro, archivioRegistro(tipo), 0);
        if (st != VmxOk)
            return st;
        const Archivio<RecProgressivi> pr = Archivio<RecProgressivi>::inUso();
        // The receipt counter before "mc", as "&Registra" takes them.
        const QString contatore = QStringLiteral("co") + c.registro;
        if (ricevuta) {
            st = pr.bloccaPerAggiornare(contatore, v.posizioneTogli,
                                        QStringLiteral("il progressivo \"%1\"").arg(contatore));
            if (st != VmxOk)
                return st;
        }
        st = pr.bloccaPerAggiornare(QStringLiteral("mc"), v.posizioneTogli, QStringLiteral("il progressivo \"mc\""));
        if (st != VmxOk)
            return st;
        st = togliRegistrazioneIva(mc.h, registro.h, c, trovate, tenute);
        if (st == VmxOk && tenute)
            st = -1;  // settled since the look before the unit: nothing goes
        // Inside the unit the locks last until it ends.
        pr.sblocca(QStringLiteral("mc"));
        if (ricevuta)
            pr.sblocca(contatore);
        return st;
    });
    if (tenute)
        avvisaRataSaldata(v);
    return s == VmxOk;
}

}  // namespace lumera
