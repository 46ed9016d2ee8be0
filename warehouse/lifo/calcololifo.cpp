#include "warehouse/lifo/calcololifo.h"

#include "core/archivi/archivio.h"
#include "core/engine/unit.h"
#include "core/indicecodici.h"
#include "core/keys.h"
#include "warehouse/lifo/datilifo.h"
#include "warehouse/reports/selezione.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace lumera {

double prezzoCaricoLifo(Money carico, Money valorecarico)
{
    if (carico.isZero())
        return 0;
    // Both raw values are exact as doubles: one correctly rounded division.
    return double(valorecarico.raw()) / double(carico.raw());
}

StratiCalcolati calcolalifo(Money S, Money C, Money V, const std::optional<StratiLifo>& precedenti)
{
    StratiCalcolati r;
    const double P = prezzoCaricoLifo(C, V);
    if (!precedenti) {
        r.strati.strato[1] = {S, P};
        r.posizione = kPosNuovoStrato;
        return r;
    }
    // The filled layers in their order, from element 1.
    std::vector<Strato> l;
    Money Q;
    for (int i = 1; i <= kStratiLifo; ++i)
        if (const Strato& s = precedenti->strato[size_t(i)]; !s.vuoto()) {
            l.push_back(s);
            Q += s.quantita;
        }
    auto metti = [&](const std::vector<Strato>& v) {
        for (size_t i = 0; i < v.size(); ++i)
            r.strati.strato[i + 1] = v[i];
    };
    if (S > Q) {
        if (int(l.size()) < kStratiLifo) {
            l.push_back({S - Q, P});
            r.posizione = kPosAggiungiStrato;
        } else {
            l.erase(l.begin());
            Money resto = S;
            for (const Strato& s : l)
                resto -= s.quantita;
            l.push_back({resto, P});
            r.posizione = kPosAggiungiStratoPieno;
        }
        metti(l);
        return r;
    }
    if (S == Q) {
        metti(l);
        r.posizione = kPosCopiaStrati;
        return r;
    }
    // The newest layers consumed first: the oldest kept while they fit.
    std::vector<Strato> tenuti;
    Money somma;
    for (const Strato& s : l) {
        if (somma + s.quantita >= S) {
            tenuti.push_back({S - somma, s.prezzo});
            break;
        }
        tenuti.push_back(s);
        somma += s.quantita;
    }
    metti(tenuti);
    r.posizione = kPosRiduciStrati;
    return r;
}

namespace {

struct ArticoloCalcolo {
    Money esistenza, carico, valorecarico;
};

// The fields of an "lf" record, as stored.
struct ValoriLifo {
    double quantitatotale = 0, valoretotale = 0;
    std::array<double, 11> quantitastrato{}, prezzostrato{};

    static ValoriLifo di(const RecLifo& r) { return {r.quantitatotale, r.valoretotale, r.quantitastrato, r.prezzostrato}; }
    bool operator==(const ValoriLifo&) const = default;
};

const QStringList& campiLifo()
{
    static const QStringList c{QStringLiteral("quantitatotale"), QStringLiteral("valoretotale"),
                               QStringLiteral("quantitastrato"), QStringLiteral("prezzostrato")};
    return c;
}

// The records of an "lf" read in one pass, found again by key: the keys
// side by side in one buffer, sorted.
class LifoLetti {
public:
    int leggi(VmxHandle lf)
    {
        bool ordinate = true;
        const int s = vmxLeggiCampi(lf, 0, QString(), campiLifo(), [&](const VmxCampiLetti& r) {
            Voce v{chiavi_.size(), 0, {}};
            chiavi_ += senzaBlanchiFinali(r.primaryKeyBytes());
            v.fine = chiavi_.size();
            v.valori.quantitatotale = r.number(0);
            v.valori.valoretotale = r.number(1);
            r.numeri(2, v.valori.quantitastrato.data(), int(v.valori.quantitastrato.size()));
            r.numeri(3, v.valori.prezzostrato.data(), int(v.valori.prezzostrato.size()));
            ordinate = ordinate && (voci_.empty() || chiave(voci_.back()) < chiave(v));
            voci_.push_back(v);
            return true;
        });
        if (!ordinate)
            std::stable_sort(voci_.begin(), voci_.end(),
                             [&](const Voce& x, const Voce& y) { return chiave(x) < chiave(y); });
        return s;
    }
    // The record under `codice` as a find reads it, or none.
    const ValoriLifo* trova(const QByteArray& codice) const
    {
        const QByteArrayView c = senzaBlanchiFinali(codice);
        const auto v = std::lower_bound(voci_.begin(), voci_.end(), c,
                                        [&](const Voce& x, QByteArrayView k) { return chiave(x) < k; });
        return v != voci_.end() && chiave(*v) == c ? &v->valori : nullptr;
    }

private:
    struct Voce {
        qsizetype inizio, fine;
        ValoriLifo valori;
    };
    QByteArrayView chiave(const Voce& v) const { return QByteArrayView(chiavi_.constData() + v.inizio, v.fine - v.inizio); }
    QByteArray chiavi_;
    std::vector<Voce> voci_;
};

}  // namespace

EsitoCalcoloLifo calcolaLifoAnno(const std::function<void(int, int)>& avanzamento)
{
    EsitoCalcoloLifo e;
    const Archivio<RecProgressivi> pr = Archivio<RecProgressivi>::inUso();
    bool bloccato = false;
    ArchivioAperto ma;
    ArchivioProprio<RecLifo> lf, precedente;
    e.stato = inUnita([&] {
        // Every writer of stock waits: the stock read is one state.
        int s = pr.bloccaPerAggiornare(QStringLiteral("mm"), kPosBloccoCalcoloLifo,
                                       QStringLiteral("il progressivo \"mm\""));
        if (s != VmxOk)
            return s;
        bloccato = true;
        if (!apriMagazzinoPerLista(ma))
            return contesto().archivi.statoarchivio;
        if ((s = lf.apri(kPosAperturaLifo)) != VmxOk)
            return s;
        // No file of last year: every article starts afresh, nothing said.
        const QString nomePrecedente = nomeLifoPrecedente();
        if (vmxExists(nomePrecedente) && (s = precedente.apri(nomePrecedente)) != VmxOk)
            return controlla(s, Operazione::apertura, precedente.numero(), kPosAperturaLifoPrecedente);

        // "ma" summed per code in storage order, then taken in code order.
        // A record without a code is not an article (no entry in the code
        // index).
        std::vector<ArticoloCalcolo> articoli;
        IndiceCodici posti;
        s = vmxLeggiCampi(ma.h, 0, QString(),
                          {QStringLiteral("codice"), QStringLiteral("esistenza"), QStringLiteral("carico"),
                           QStringLiteral("valorecarico")},
                          [&](const VmxCampiLetti& r) {
                              const QByteArrayView codice = r.bytes(0);
                              if (senzaBlanchiFinali(codice).isEmpty())
                                  return true;
                              const auto [posto, nuovo] = posti.inserisci(codice);
                              if (nuovo)
                                  articoli.emplace_back();
                              ArticoloCalcolo& a = articoli[posto];
                              a.esistenza += Money::fromDouble(r.number(1));
                              a.carico += Money::fromDouble(r.number(2));
                              a.valorecarico += Money::fromDouble(r.number(3));
                              return true;
                          });
        std::vector<QByteArray> codici;
        codici.reserve(articoli.size());
        for (size_t i = 0; i < articoli.size(); ++i)
            codici.push_back(posti.codice(i).toByteArray());
        std::vector<size_t> ordine(articoli.size());
        std::iota(ordine.begin(), ordine.end(), size_t(0));
        std::sort(ordine.begin(), ordine.end(), [&](size_t x, size_t y) { return codici[x] < codici[y]; });
        if (s != VmxNotFound)
            return controlla(s, Operazione::lettura, Archivio<RecMagazzino>::numero(), kPosLetturaMagazzinoLifo);

        // Both years' records read in one pass each. A working-year record
        // that already holds what the run gives is left as it is; one that
        // is there is rewritten whole in place.
        LifoLetti correnti, precedenti;
        if ((s = correnti.leggi(lf.handle())) != VmxNotFound)
            return controlla(s, Operazione::lettura, lf.numero(), kPosSvuotaLifo);
        if (precedente.aperto() && (s = precedenti.leggi(precedente.handle())) != VmxNotFound)
            return controlla(s, Operazione::lettura, lf.numero(), kPosLetturaLifoPrecedente);
        auto scrivi = [&](const QString& codice, const ValoriLifo* stored, const RecLifo& r, int posizione) {
            if (stored && *stored == ValoriLifo::di(r))
                return int(VmxOk);
            return stored ? lf.riscriviCampi(codice, r, campiLifo(), posizione) : lf.scrivi(codice, r, posizione);
        };
        const RecLifo vuoto;
        RecLifo letto;
        int fatti = 0;
        for (size_t i : ordine) {
            const ArticoloCalcolo& a = articoli[i];
            const QString codice = QString::fromUtf8(codici[i]);
            if (avanzamento)
                avanzamento(fatti++, int(articoli.size()));
            const ValoriLifo* stored = correnti.trova(codici[i]);
            if (!(a.esistenza > Money())) {
                // Layers of an earlier run would value goods no longer there.
                if (!stored || *stored == ValoriLifo::di(vuoto))
                    continue;
                if ((s = scrivi(codice, stored, vuoto, kPosSvuotaLifo)) != VmxOk)
                    return s;
                ++e.svuotati;
                continue;
            }
            std::optional<StratiLifo> prima;
            if (const ValoriLifo* p = precedenti.trova(codici[i])) {
                letto.quantitastrato = p->quantitastrato;
                letto.prezzostrato = p->prezzostrato;
                prima = stratiDi(letto);
            }
            const StratiCalcolati c = calcolalifo(a.esistenza, a.carico, a.valorecarico, prima);
            if ((s = scrivi(codice, stored, recordLifo(c.strati), c.posizione)) != VmxOk)
                return s;
            ++e.scritti;
        }
        return int(VmxOk);
    });
    if (bloccato)
        pr.sblocca(QStringLiteral("mm"));
    if (e.stato != VmxOk)
        e.scritti = e.svuotati = 0;
    return e;
}

}  // namespace lumera
