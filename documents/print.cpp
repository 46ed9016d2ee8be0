#include "documents/print.h"

#include "company/companydata.h"
#include "company/parameters.h"
#include "core/archivi/archivio.h"
#include "core/currency.h"
#include "core/edition.h"
#include "core/keys.h"
#include "core/ui.h"
#include "documents/registrazione.h"
#include "duedates/duedates.h"
#include "printing/layout_render.h"
#include "printing/layouts.h"

namespace lumera {

namespace {

// The positions of the reads of this print.
constexpr int kPosDocumento = 1501, kPosSceltaModulo = 1502, kPosArticolo = 1500;

const QString kTitolo = QStringLiteral("Lumera");

void avviso(const QString& testo, const QString& titolo = kTitolo)
{
    ui().beep();
    ui().message(testo, titolo, Icon::Exclamation);
}

// The description of an account of the chart, "" when it is not there.
QString descrizioneConto(const QString& chiave)
{
    if (chiave.isEmpty())
        return QString();
    const Letto<RecPianoConti> conto = leggiAnagrafica(chiave);
    return conto.trovato() ? conto.record.descrizione : QString();
}

// The description of a VAT code; a code not in the table is reported and
// prints with no description.
QString descrizioneIva(const QString& codice, int posizione)
{
    const Letto<RecCodiciIva> iva = Archivio<RecCodiciIva>::inUso().trova(1, codice, posizione);
    return iva.trovato() ? iva.record.descrizione : QString();
}

// The articles of one print: "ma" opened once, each article read under
// warehouse "01"; a missing one is reported and prints blank.
class ArticoliStampa {
public:
    ArticoliStampa()
    {
        aprima();
        aperto_ = contesto().archivi.statoarchivio == VmxOk;
    }
    ~ArticoliStampa()
    {
        if (aperto_)
            chiudima();
    }
    ArticoliStampa(const ArticoliStampa&) = delete;
    ArticoliStampa& operator=(const ArticoliStampa&) = delete;

    const RecMagazzino* cerca(const QString& codice)
    {
        if (!aperto_)
            return nullptr;  // the open was reported once
        Letto<RecMagazzino> a =
            leggiArticolo(Archivio<RecMagazzino>::inUso(), QStringLiteral("01"), codice, kPosArticolo);
        if (!a.trovato())
            return nullptr;
        articolo_ = std::move(a.record);
        return &articolo_;
    }

private:
    bool aperto_ = false;
    RecMagazzino articolo_;
};

// Totals, printed VAT lines and instalments of the state's document; warns
// when the VAT lines leave out amounts that the totals hold.
void importiStampa(StatoStampa& st, bool copia)
{
    st.totali = calcolatotali(st.documento, st.edizione);
    if (copia) {
        // The converted copy: the cash discount by the converted document's rule.
        const Money merce = Money::fromDouble(st.documento.totalemerce);
        st.totali.importoscontocassa = multiplyDivideRound(merce, Money::fromDouble(st.documento.scontocassa), 100,
                                                           profiloEdizione(st.edizione).scontoConvertito);
        st.totali.totalemercenetto = merce - st.totali.importoscontocassa;
    }
    const RigheIva righe =
        righeivastampa(st.documento, st.totali.totaleimponibile, parametri().codivabollo, descrizioneIva);
    st.righeiva = righe.righe;
    const RateStampate rate =
        calcolarate(st.documento.condizionepagamento, st.datadocumento, st.totali.totalefattura, st.edizione);
    st.daterate = rate.date;
    st.importirate = rate.importi;
    if (!righe.esclusi.empty())
        avviso(QStringLiteral("Il riepilogo iva stampato non comprende tutte le aliquote del documento"));
}

// Composes the document: held for the preview or the printer dialog, else
// straight to the printer when it ends.
EsitoStampa componi(const RecModulo& modulo, StatoStampa& st, const ConsegnaStampa& c, SuperficieStampa& s)
{
    ArticoliStampa articoli;
    const bool trattenuto = c.stampaanteprima == 1 || parametri().impostastampante == 1;
    return stampamodulo2(
        modulo, st, [&articoli](const QString& codice) { return articoli.cerca(codice); }, s, trattenuto);
}

EsitoStampa uscita(EsitoStampa composto, const ConsegnaStampa& c, SuperficieStampa& s)
{
    if (c.stampaanteprima == 1)
        return s.mostraanteprima();
    if (parametri().impostastampante == 1)
        return s.stampaconscelta();
    return composto;
}

// The second print of a foreign-currency document, converted into the home
// currency, on a copy: the stored record and the first print stay as they are.
void stampaestero(const StatoStampa& prima, const ConsegnaStampa& c, GiroStampa& giro, SuperficieStampa& s)
{
    const ProfiloEdizione& p = profiloEdizione(prima.edizione);
    const QString& valuta = p.valuta;
    if (ui().question(p.secondaStampa, kTitolo, Buttons::YesNo,
                      Answer::Yes, Icon::Question)
        != Answer::Yes)
        return;
    if (prima.documento.cambio == 0) {
        // Every amount would print as 0.
        avviso(QStringLiteral("Il documento non ha il cambio: la copia in ") + valuta +
               QStringLiteral(" non viene stampata"));
        return;
    }
    const RecModulo* modulo = giro.modulo(prima.tipo, 0);
    if (!modulo)
        return;
    StatoStampa st = prima;
    st.documento = convertidocumentoestero(prima.documento, parametricopia(parametri()), prima.edizione);
    EsitoStampa composto;
    {
        BusyScope attesa;
        importiStampa(st, true);
        composto = componi(*modulo, st, c, s);
    }
    uscita(composto, c, s);
}

}  // namespace

ConsegnaStampa consegnadalcontesto()
{
    const Consegne& k = contesto().consegne;
    ConsegnaStampa c;
    c.chiavedocumento = k.chiavedocumento;
    c.stampatipo = k.stampatipo;
    c.stampaestera = k.stampaestera;
    c.stampaanteprima = k.stampaanteprima;
    c.spedizione = {k.stampaporto,     k.stampaspedizione,    k.stampaaspetto,       k.stampacolli,
                    k.stampapesonetto, k.stampapesolordo,     k.stampacausale,       k.stampadatatrasporto,
                    k.stampaoratrasporto, k.stampavettore,    k.stampaviavettore};
    return c;
}

EsitoStampa stampamodulo() { return stampamodulo(consegnadalcontesto()); }

EsitoStampa stampamodulo(const ConsegnaStampa& c, SuperficieStampa& s)
{
    GiroStampa giro;
    return giro.stampa(c, s);
}

const RecModulo* GiroStampa::modulo(const QString& tipo, int estera)
{
    if (!scelta_) {
        // A company that has chosen none has no names.
        scelta_.emplace();
        leggisceltamodulo(*scelta_, kPosSceltaModulo);
    }
    const QString nome = nomemodulo(*scelta_, tipo, estera);
    auto it = moduli_.find(nome);
    if (it == moduli_.end()) {
        std::optional<RecModulo> letto;
        RecModulo m;
        if (!nome.trimmed().isEmpty() && leggimodulo(nome, m) == VmxOk)
            letto = m;
        else
            avviso(QStringLiteral("Il modulo di stampa non è registrato"));
        it = moduli_.emplace(nome, std::move(letto)).first;
    }
    return it->second ? &*it->second : nullptr;
}

EsitoStampa GiroStampa::stampa(const ConsegnaStampa& c, SuperficieStampa& s)
{
    const Sessione& sessione = contesto().sessione;
    StatoStampa st;
    st.edizione = sessione.edizione;
    st.fattorecambio = sessione.fattorecambio == 0 ? 1.0 : sessione.fattorecambio;
    st.tipo = c.stampatipo;
    st.spedizione = c.spedizione;

    // The document.
    aprixx();
    if (contesto().archivi.statoarchivio != VmxOk)
        return EsitoStampa::Fallito;
    Letto<RecDocumenti> letto = leggiDocumento(Archivio<RecDocumenti>::inUso(), c.chiavedocumento);
    chiudixx();
    if (letto.mancante()) {
        avviso(QStringLiteral("Il documento da stampare non è stato trovato"));
        return EsitoStampa::Fallito;
    }
    if (controlla(letto.stato, Operazione::lettura, kArchivioXx, kPosDocumento) != VmxOk)
        return EsitoStampa::Fallito;
    st.documento = std::move(letto.record);

    // The layout chosen for the kind.
    const RecModulo* modulo = this->modulo(st.tipo, c.stampaestera);
    if (!modulo)
        return EsitoStampa::Fallito;

    // The party.
    const RecDocumenti& d = st.documento;
    if (d.cliente.isEmpty()) {
        st.cliente = azzeraclientestampa();
    } else if (Letto<RecPianoConti> parte = leggiAnagrafica(d.cliente); parte.trovato()) {
        st.cliente = std::move(parte.record);
    } else {
        avviso(QStringLiteral("Non è stato trovato nel piano dei conti il nominativo corrispondente"),
               QStringLiteral("Errore"));
        return EsitoStampa::Fallito;
    }

    EsitoStampa composto;
    {
        BusyScope attesa;
        st.nomeagente1 = descrizioneConto(d.agente1);
        st.nomeagente2 = descrizioneConto(d.agente2);
        if (!azienda_) {
            DatiAzienda azienda;
            const VmxHandle dataz = contesto().archivi.archivio[kArchivioAzienda];
            azienda_ = leggiDatiAzienda(dataz, sessione.codiceazienda, azienda) == VmxOk ? azienda : DatiAzienda{};
        }
        st.azienda = *azienda_;
        const NumeroData nd = numeroedata(st.tipo, d);
        st.numerodocumento = nd.numero;
        st.datadocumento = nd.data;
        st.titolo = st.tipo + QLatin1Char(' ') + st.numerodocumento;
        importiStampa(st, false);
        composto = componi(*modulo, st, c, s);
    }
    const EsitoStampa esito = uscita(composto, c, s);

    if (st.tipo != QLatin1String("rr") && d.valutaestera == 1)
        stampaestero(st, c, *this, s);
    return esito;
}

ParametriCopia parametricopia(const RecParametri& p)
{
    return {p.calcoloponderato == 1, p.codivatrasporto, p.codivaimballo, p.codivavarie, p.codivabollo};
}

RecDocumenti convertidocumentoestero(const RecDocumenti& originale, const ParametriCopia& p, Edition edizione,
                                     Money* mercenetto)
{
    RecDocumenti d = originale;
    const ProfiloEdizione& profilo = profiloEdizione(edizione);
    const ArrotondamentiDocumento& a = profilo.documento;  // the copy is in the home currency
    const double cambio = originale.cambio;
    auto converti = [&](double v) { return perCambio(Money::fromDouble(v), cambio, profilo.daValutaEstera); };

    // Lines and goods total.
    constexpr std::size_t kRighe = 401, kSlot = 25;
    std::array<Money, kRighe> importi{};
    Money merce;
    for (std::size_t k = 1; k < kRighe; ++k) {
        d.prezzo[k] = converti(originale.prezzo[k]).toDouble();
        importi[k] = converti(originale.importo[k]);
        d.importo[k] = importi[k].toDouble();
        merce += importi[k];
    }
    d.totalemerce = merce.toDouble();

    // The breakdown from the lines.
    std::array<Money, kSlot> imponibile{};
    for (std::size_t k = 1; k < kRighe; ++k) {
        if (d.codiva[k].isEmpty())
            continue;
        for (std::size_t s = 0; s < kSlot; ++s)
            if (d.riepilogocodiva[s] == d.codiva[k])
                imponibile[s] += importi[k];
    }

    // Charges.
    const Money trasporto = converti(originale.spesetrasporto);
    const Money imballo = converti(originale.speseimballo);
    const Money varie = converti(originale.spesevarie);
    // A duty from the scale is kept as the home amount it was posted at.
    const Money bollo = bolloInValutaNazionale(originale, edizione);
    d.campo79 = 0;
    d.spesetrasporto = trasporto.toDouble();
    d.speseimballo = imballo.toDouble();
    d.spesevarie = varie.toDouble();
    d.spesebollo = bollo.toDouble();
    const Money spese = trasporto + imballo + varie;

    // Cash discount.
    const Money sconto = Money::fromDouble(d.scontocassa);
    for (Money& x : imponibile)
        if (!x.isZero())
            x -= multiplyDivideRound(x, sconto, 100, a.riduzione);
    const Money netto = merce - multiplyDivideRound(merce, sconto, 100, profilo.scontoConvertito);
    if (mercenetto)
        *mercenetto = netto;

    // Charges into the slots.
    for (std::size_t s = 0; s < kSlot; ++s) {
        const QString& codice = d.riepilogocodiva[s];
        if (p.ponderato) {
            if (netto > Money())
                imponibile[s] += multiplyDivideRound(spese, imponibile[s], netto, a.quotaSpese);
        } else if (!codice.isEmpty()) {
            if (codice == p.codivatrasporto)
                imponibile[s] += trasporto;
            if (codice == p.codivaimballo)
                imponibile[s] += imballo;
            if (codice == p.codivavarie)
                imponibile[s] += varie;
        }
        if (!codice.isEmpty() && codice == p.codivabollo)
            imponibile[s] += bollo;
    }

    // Taxable amounts to the cent (whole Lire already), VAT per rate.
    for (std::size_t s = 0; s < kSlot; ++s) {
        imponibile[s] = roundMoney(imponibile[s], a.imponibile);
        const Money aliquota = Money::fromDouble(d.riepilogoaliquota[s]);
        const Money iva = aliquota.isZero() ? Money() : multiplyDivideRound(imponibile[s], aliquota, 100, a.iva);
        d.riepilogoimponibile[s] = imponibile[s].toDouble();
        d.riepilogoimportoiva[s] = iva.toDouble();
    }

    d.provvigioneagente1 = converti(originale.provvigioneagente1).toDouble();
    d.provvigioneagente2 = converti(originale.provvigioneagente2).toDouble();
    return d;
}

}  // namespace lumera
