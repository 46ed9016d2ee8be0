#include "duedates/paymentterms.h"

#include "core/archivi/archivio.h"
#include "core/engine/unit.h"
#include "core/keys.h"
#include "core/status.h"
#include "core/ui.h"

namespace lumera {
namespace {

Archivio<RecCodiciPag> cpag() { return Archivio<RecCodiciPag>::inUso(); }

}  // namespace

ControlliCondizione spunta(ControlliCondizione k, CasellaCondizione casella, bool spuntata)
{
    if (casella == CasellaCondizione::SoloDescrizione) {
        k.soloDescrizione = spuntata;
        return k;
    }
    if (!k.altriAbilitati())
        return k;
    bool* box = casella == CasellaCondizione::AgostoFineMese ? &k.agostoFineMese
                : casella == CasellaCondizione::SaltaAgosto  ? &k.saltaAgosto
                                                             : &k.agostoDicembre;
    if (spuntata)
        k.agostoFineMese = k.saltaAgosto = k.agostoDicembre = false;
    *box = spuntata;
    return k;
}

ControlliCondizione scegliRate(ControlliCondizione k, int numerorate)
{
    if (!k.altriAbilitati() || numerorate < 0 || numerorate > 4)
        return k;
    k.numerorate = numerorate;
    if (numerorate == 0)
        k.giornoscadenza = 0;
    return k;
}

ControlliCondizione mostraCondizione(ControlliCondizione k, const RecCodiciPag& r)
{
    // Unlocked first, so that every choice of the record can land.
    k.soloDescrizione = false;
    if (r.tipopagamento == QLatin1String("rd") || r.tipopagamento == QLatin1String("rb"))
        k.tipopagamento = r.tipopagamento;
    if (r.numerorate >= 0 && r.numerorate <= 4)
        k.numerorate = r.numerorate;
    if (r.primarata >= 1 && r.primarata <= 5)
        k.primarata = r.primarata;
    for (int g : {0, 10, 15, 20, 30})
        if (r.giornoscadenza == g)
            k.giornoscadenza = g;
    k.agostoFineMese = r.regolaagosto == 1;
    k.agostoDicembre = r.regolaagosto == 2;
    k.saltaAgosto = r.saltaagosto == 1 && !k.agostoFineMese && !k.agostoDicembre;
    if (k.numerorate == 0)
        k.giornoscadenza = 0;
    k.soloDescrizione = r.tipopagamento.isEmpty();
    return k;
}

RecCodiciPag condizioneDaControlli(const QString& descrizione, const ControlliCondizione& k)
{
    RecCodiciPag r;
    r.descrizione = descrizione;
    if (k.soloDescrizione)
        return r;
    r.tipopagamento = k.tipopagamento;
    r.numerorate = std::int16_t(k.numerorate);
    r.primarata = std::int16_t(k.primarata);
    r.giornoscadenza = std::int16_t(k.numerorate == 0 ? 0 : k.giornoscadenza);
    r.regolaagosto = std::int16_t(k.agostoDicembre ? 2 : k.agostoFineMese ? 1 : 0);
    r.saltaagosto = std::int16_t(k.saltaAgosto && r.regolaagosto == 0 ? 1 : 0);
    return r;
}

EsitoCondizione aggiungicondizione(const QString& descrizione, const ControlliCondizione& k)
{
    EsitoCondizione e;
    if (descrizione.isEmpty()) {
        avvisaErrore(QStringLiteral("Non è stata inserita la descrizione"));
        e.stato = VmxBadValue;
        return e;
    }
    if (descrizione.size() > kLunghezzaDescrizioneCondizione) {
        avvisaErrore(QStringLiteral("La descrizione supera i %1 caratteri").arg(kLunghezzaDescrizioneCondizione));
        e.stato = VmxBadValue;
        return e;
    }
    Contesto& c = contesto();
    apricpag();
    if (c.archivi.statoarchivio != VmxOk) {
        e.stato = c.archivi.statoarchivio;
        return e;
    }
    if (cpag().trova(1, descrizione).trovato()) {
        chiudicpag();
        avvisaErrore(QStringLiteral("Descrizione già registrata"));
        e.stato = VmxDuplicate;
        return e;
    }
    for (int n = 1; n <= kMassimoCondizioniPagamento && e.codice.isEmpty(); ++n) {
        const QString codice = chiaveCondizionePagamento(n);
        if (cpag().leggi(codice).mancante())
            e.codice = codice;
    }
    if (e.codice.isEmpty()) {
        chiudicpag();
        avvisaErrore(QStringLiteral("Non ci sono codici liberi: la condizione di pagamento non è stata registrata"));
        e.stato = VmxDuplicate;
        return e;
    }
    const int s = inUnita([&] { return cpag().inserisci(e.codice, condizioneDaControlli(descrizione, k), 1146); });
    chiudicpag();
    e.stato = s;
    e.registrata = s == VmxOk;
    if (!e.registrata)
        e.codice.clear();
    return e;
}

int eliminacondizione(const QString& descrizione)
{
    if (descrizione.isEmpty()) {
        avvisaErrore(QStringLiteral("Non è stato selezionato nessun pagamento"));
        return VmxBadValue;
    }
    Contesto& c = contesto();
    apricpag();
    if (c.archivi.statoarchivio != VmxOk)
        return c.archivi.statoarchivio;
    const Letto<RecCodiciPag> letto = cpag().trova(1, descrizione);
    int s = letto.stato;
    if (letto.trovato())
        s = inUnita([&] { return cpag().cancella(letto.chiave, 1147); });
    else
        controlla(s, Operazione::cancellazione, cpag().numero(), 1147);  // a missing one too
    chiudicpag();
    return s;
}

CondizioneRegistrata leggicondizioneregistrata(const QString& descrizione)
{
    CondizioneRegistrata r;
    Contesto& c = contesto();
    apricpag();
    if (c.archivi.statoarchivio != VmxOk) {
        r.stato = c.archivi.statoarchivio;
        return r;
    }
    const Letto<RecCodiciPag> letto = cpag().trova(1, descrizione, 1149);
    r.stato = letto.stato;
    r.rec = letto.record;
    chiudicpag();
    return r;
}

}  // namespace lumera
