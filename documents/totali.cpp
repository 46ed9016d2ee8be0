#include "documents/totali.h"

#include "core/edition.h"
#include "core/format.h"

#include <cfenv>
#include <cmath>

namespace lumera {
namespace {

constexpr std::size_t kSlot = 25;

// Each line's amount on the slot of its code (exact comparison).
void sommaSlot(Documento& d)
{
    for (std::size_t s = 0; s < kSlot; ++s)
        d.imponibilislot[s] = d.impostaslot[s] = Money();
    for (int k = 1; k <= kRigheDocumento; ++k) {
        const QString& codice = d.codiciiva[std::size_t(k)];
        if (codice.isEmpty())
            continue;
        for (std::size_t s = 0; s < kSlot; ++s)
            if (d.codiciivaslot[s] == codice)
                d.imponibilislot[s] += Money::fromDouble(d.importi[std::size_t(k)]);
    }
}

const ArrotondamentiDocumento& arrotondamenti(const RegoleTotali& r)
{
    return profiloEdizione(r.edizione).arrotondamentiDocumento(r.estera);
}

// The cash discount off each slot and the discounted goods total.
Money scontoCassa(Documento& d, const RegoleTotali& r, Money merce)
{
    const Rounding sconto = arrotondamenti(r).riduzione;
    for (Money& t : d.imponibilislot)
        if (!t.isZero())
            t -= multiplyDivideRound(t, r.scontocassa, 100, sconto);
    return merce - multiplyDivideRound(merce, r.scontocassa, 100, Rounding::Nearest);
}

// The goods total, the slots' sums, the charges and the cash discount: the
// start of both breakdowns.
Totali avvia(Documento& d, const RegoleTotali& r)
{
    Totali t;
    if (r.merceInteraPerRiga) {
        const Rounding perRiga = arrotondamenti(r).mercePerRiga;
        for (int k = 1; k <= kRigheDocumento; ++k)
            t.totalemerce = roundMoney(t.totalemerce + Money::fromDouble(d.importi[std::size_t(k)]), perRiga);
    } else {
        t.totalemerce = totaleMerce(d);
    }
    sommaSlot(d);
    t.totalespese = d.imballo + d.trasporto + d.varie;
    t.totalescontato = scontoCassa(d, r, t.totalemerce);
    return t;
}

Totali chiudi(Documento& d, Totali t, bool esente)
{
    for (std::size_t s = 0; s < kSlot; ++s) {
        t.totaleimponibile += d.imponibilislot[s];
        t.totaleiva += d.impostaslot[s];
    }
    if (esente)
        t.totaleiva = Money();
    t.totaledocumento = t.totaleimponibile + t.totaleiva;
    return t;
}

}  // namespace

RegoleTotali regoleTotali(const RecParametri& p, Edition edizione)
{
    RegoleTotali r;
    r.edizione = edizione;
    r.ponderato = p.calcoloponderato == 1;
    r.codivatrasporto = p.codivatrasporto;
    r.codivaimballo = p.codivaimballo;
    r.codivavarie = p.codivavarie;
    r.codivabollo = p.codivabollo;
    return r;
}

std::optional<std::int16_t> percentuale(const QString& testo)
{
    const double v = Val(testo);
    const int prima = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double intero = std::nearbyint(v);
    std::fesetround(prima);
    if (intero < -32768 || intero > 32767)
        return std::nullopt;
    return std::int16_t(intero);
}

Money importoRiga(const Documento& d, int k, const RegoleTotali& r, bool corrispettivo)
{
    const auto n = std::size_t(k);
    const bool tuttiZero = d.quantitarighe[n] == 0 && d.prezzi[n] == 0 && d.sconti1[n] == 0 && d.sconti2[n] == 0 &&
                           d.sconti3[n] == 0;
    Money lordo = multiplyRound(Money::fromDouble(d.quantitarighe[n]), Money::fromDouble(d.prezzi[n]), Rounding::Nearest);
    for (const std::int16_t p : {d.sconti1[n], d.sconti2[n], d.sconti3[n]})
        lordo += divideRound(lordo * p, 100, Rounding::Nearest);
    const bool calcolato = !tuttiZero || !lordo.isZero();
    const ArrotondamentiDocumento& a = arrotondamenti(r);
    if (!calcolato)
        return roundMoney(Money::fromDouble(d.importi[n]), a.rigaDigitata);
    return roundMoney(lordo, corrispettivo ? a.rigaCorrispettivo : a.riga);
}

Money totaleMerce(const Documento& d)
{
    Money t;
    for (int k = 1; k <= kRigheDocumento; ++k)
        t += Money::fromDouble(d.importi[std::size_t(k)]);
    return t;
}

Totali calcola1(Documento& d, const RegoleTotali& r)
{
    Totali t = avvia(d, r);
    const ArrotondamentiDocumento& a = arrotondamenti(r);
    for (std::size_t s = 0; s < kSlot; ++s) {
        Money& x = d.imponibilislot[s];
        const QString& codice = d.codiciivaslot[s];
        if (r.ponderato) {
            // No share while nothing is left to spread it over.
            if (t.totalescontato > Money())
                x += multiplyDivideRound(x, t.totalespese, t.totalescontato,
                                         a.quotaSpese);
        } else if (!codice.isEmpty()) {
            if (codice == r.codivatrasporto)
                x += d.trasporto;
            if (codice == r.codivaimballo)
                x += d.imballo;
            if (codice == r.codivavarie)
                x += d.varie;
        }
        if (!codice.isEmpty() && codice == r.codivabollo)
            x += d.bollo;
    }
    for (std::size_t s = 0; s < kSlot; ++s) {
        Money& x = d.imponibilislot[s];
        x = roundMoney(x, a.imponibile);
        if (!x.isZero())
            d.impostaslot[s] = multiplyDivideRound(x, d.aliquoteslot[s], 100, a.iva);
    }
    return chiudi(d, t, r.esente);
}

Totali ripartizioneCorrispettivo(Documento& d, const RegoleTotali& r)
{
    Totali t = avvia(d, r);  // the charges in no slot
    const ProfiloEdizione& p = profiloEdizione(r.edizione);
    const Rounding taglio = p.arrotondamentiDocumento(r.estera).imponibile;
    for (std::size_t s = 0; s < kSlot; ++s) {
        Money& lordo = d.imponibilislot[s];
        lordo = roundMoney(lordo, taglio);
        if (lordo.isZero())
            continue;
        const Scorporo parti = scorporoIva(lordo, d.aliquoteslot[s], p.lire());
        lordo = parti.imponibile;
        d.impostaslot[s] = parti.iva;
    }
    return chiudi(d, t, false);
}

Money bolloDaScala(Money totale, const RecParametri& p, Money bollo)
{
    const std::pair<double, double> fasce[] = {{p.sogliabollo5, p.importobollo5}, {p.sogliabollo4, p.importobollo4},
                                               {p.sogliabollo3, p.importobollo3}, {p.sogliabollo2, p.importobollo2},
                                               {p.sogliabollo1, p.importobollo1}};
    for (const auto& [soglia, importo] : fasce)
        if (totale <= Money::fromDouble(soglia))
            bollo = Money::fromDouble(importo);
    if (totale > Money::fromDouble(p.sogliabollooltre))
        bollo = Money::fromDouble(p.importobollooltre);
    return bollo;
}

}  // namespace lumera
