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
#include <tuple>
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

// Keys in order, asked in about the same order: each search goes on from
// where the last one stopped.
class ChiaviOrdinate {
public:
    explicit ChiaviOrdinate(std::vector<QByteArrayView> chiavi) : chiavi_(std::move(chiavi))
    {
        std::sort(chiavi_.begin(), chiavi_.end());
        chiavi_.erase(std::unique(chiavi_.begin(), chiavi_.end()), chiavi_.end());
    }
    bool contiene(QByteArrayView k) const
    {
        if (cursore_ > 0 && !(chiavi_[cursore_ - 1] < k))
            cursore_ = 0;  // an earlier key: from the start
        for (int passi = 0; cursore_ < chiavi_.size() && chiavi_[cursore_] < k; ++cursore_)
            if (++passi == 8) {
                cursore_ = size_t(std::lower_bound(chiavi_.begin() + qsizetype(cursore_), chiavi_.end(), k)
                                  - chiavi_.begin());
                break;
            }
        return cursore_ < chiavi_.size() && chiavi_[cursore_] == k;
    }
    std::size_t size() const { return chiavi_.size(); }

private:
    std::vector<QByteArrayView> chiavi_;
    mutable std::size_t cursore_ = 0;
};

// The records of an "lf" read in one pass, found again by key: the keys
// side by side in one buffer, sorted. Only the records `tieni` names keep
// their values; of the others only whether they are empty.
class LifoLetti {
public:
    // `tieni` by the key without trailing blanks; `soloTenuti`: the others
    // are not kept at all. `attesi`: about how many records there are.
    int leggi(VmxHandle lf, const ChiaviOrdinate& tieni, bool soloTenuti, std::size_t attesi)
    {
        voci_.reserve(attesi);
        valori_.reserve(tieni.size());
        bool ordinate = true;
        const ValoriLifo vuoti = ValoriLifo::di(RecLifo());
        ValoriLifo v;
        const int s = vmxLeggiCampi(lf, 0, QString(), campiLifo(), [&](const VmxCampiLetti& r) {
            const QByteArrayView k = senzaBlanchiFinali(r.primaryKeyBytes());
            const bool tenuto = tieni.contiene(k);
            if (!tenuto && soloTenuti)
                return true;
            v.quantitatotale = r.number(0);
            v.valoretotale = r.number(1);
            // A record not kept with a total is not empty: its layers unread.
            const bool conTotali = v.quantitatotale != 0 || v.valoretotale != 0;
            if (tenuto || !conTotali) {
                r.numeri(2, v.quantitastrato.data(), int(v.quantitastrato.size()));
                r.numeri(3, v.prezzostrato.data(), int(v.prezzostrato.size()));
            }
            Voce voce{chiavi_.size(), 0, -1, !conTotali && v == vuoti};
            chiavi_ += k;
            voce.fine = chiavi_.size();
            if (tenuto) {
                voce.valori = qsizetype(valori_.size());
                valori_.push_back(v);
            }
            ordinate = ordinate && (voci_.empty() || chiave(voci_.back()) < chiave(voce));
            voci_.push_back(voce);
            return true;
        });
        if (!ordinate)
            std::stable_sort(voci_.begin(), voci_.end(),
                             [&](const Voce& x, const Voce& y) { return chiave(x) < chiave(y); });
        return s;
    }
    struct Trovato {
        bool presente = false;
        bool vuoto = false;                  // every field 0
        const ValoriLifo* valori = nullptr;  // when kept
    };
    // The record under `codice` as a find reads it.
    Trovato trova(QByteArrayView codice) const
    {
        const QByteArrayView c = senzaBlanchiFinali(codice);
        const auto v = std::lower_bound(voci_.begin(), voci_.end(), c,
                                        [&](const Voce& x, QByteArrayView k) { return chiave(x) < k; });
        if (v == voci_.end() || chiave(*v) != c)
            return {};
        return {true, v->vuoto, v->valori < 0 ? nullptr : &valori_[size_t(v->valori)]};
    }

private:
    struct Voce {
        qsizetype inizio, fine;
        qsizetype valori;  // in valori_, -1 not kept
        bool vuoto;
    };
    QByteArrayView chiave(const Voce& v) const { return QByteArrayView(chiavi_.constData() + v.inizio, v.fine - v.inizio); }
    QByteArray chiavi_;
    std::vector<Voce> voci_;
    std::vector<ValoriLifo> valori_;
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
        // Each warehouse's records come in code order: the code after the
        // last one found is tried before the index.
        std::size_t atteso = 0;
        s = vmxLeggiCampi(ma.h, 0, QString(),
                          {QStringLiteral("codice"), QStringLiteral("esistenza"), QStringLiteral("carico"),
                           QStringLiteral("valorecarico")},
                          [&](const VmxCampiLetti& r) {
                              const QByteArrayView codice = r.bytes(0);
                              if (senzaBlanchiFinali(codice).isEmpty())
                                  return true;
                              std::size_t posto = atteso;
                              if (atteso >= posti.size() || posti.codice(atteso) != codice) {
                                  bool nuovo = false;
                                  std::tie(posto, nuovo) = posti.inserisci(codice);
                                  if (nuovo)
                                      articoli.emplace_back();
                              }
                              atteso = posto + 1;
                              ArticoloCalcolo& a = articoli[posto];
                              a.esistenza += Money::fromDouble(r.number(1));
                              a.carico += Money::fromDouble(r.number(2));
                              a.valorecarico += Money::fromDouble(r.number(3));
                              return true;
                          });
        if (s != VmxNotFound)
            return controlla(s, Operazione::lettura, Archivio<RecMagazzino>::numero(), kPosLetturaMagazzinoLifo);
        std::vector<size_t> ordine(articoli.size());
        std::iota(ordine.begin(), ordine.end(), size_t(0));
        std::sort(ordine.begin(), ordine.end(), [&](size_t x, size_t y) { return posti.codice(x) < posti.codice(y); });
        // The articles with stock, by the key their records have: only
        // theirs are needed whole.
        std::vector<QByteArrayView> chiaviConEsistenza;
        for (size_t i : ordine)
            if (articoli[i].esistenza > Money())
                chiaviConEsistenza.push_back(senzaBlanchiFinali(posti.codice(i)));
        const ChiaviOrdinate conEsistenza(std::move(chiaviConEsistenza));

        // Both years' records read in one pass each. A working-year record
        // that already holds what the run gives is left as it is; one that
        // is there is rewritten in place.
        LifoLetti correnti, precedenti;
        if ((s = correnti.leggi(lf.handle(), conEsistenza, false, articoli.size())) != VmxNotFound)
            return controlla(s, Operazione::lettura, lf.numero(), kPosSvuotaLifo);
        if (precedente.aperto()
            && (s = precedenti.leggi(precedente.handle(), conEsistenza, true, conEsistenza.size())) != VmxNotFound)
            return controlla(s, Operazione::lettura, lf.numero(), kPosLetturaLifoPrecedente);
        const RecLifo vuoto;
        RecLifo letto;
        int fatti = 0;
        for (size_t i : ordine) {
            const ArticoloCalcolo& a = articoli[i];
            const QByteArrayView codiceBytes = posti.codice(i);
            if (avanzamento)
                avanzamento(fatti++, int(articoli.size()));
            const LifoLetti::Trovato stored = correnti.trova(codiceBytes);
            if (!(a.esistenza > Money())) {
                // Layers of an earlier run would value goods no longer there.
                if (!stored.presente || stored.vuoto)
                    continue;
                if ((s = lf.riscriviCampi(QString::fromUtf8(codiceBytes), vuoto, campiLifo(), kPosSvuotaLifo)) != VmxOk)
                    return s;
                ++e.svuotati;
                continue;
            }
            std::optional<StratiLifo> prima;
            if (const ValoriLifo* p = precedenti.trova(codiceBytes).valori) {
                letto.quantitastrato = p->quantitastrato;
                letto.prezzostrato = p->prezzostrato;
                prima = stratiDi(letto);
            }
            const StratiCalcolati c = calcolalifo(a.esistenza, a.carico, a.valorecarico, prima);
            const RecLifo r = recordLifo(c.strati);
            if (stored.valori && *stored.valori == ValoriLifo::di(r)) {
                ++e.scritti;
                continue;
            }
            const QString codice = QString::fromUtf8(codiceBytes);
            if ((s = stored.presente ? lf.riscriviCampi(codice, r, campiLifo(), c.posizione)
                                     : lf.scrivi(codice, r, c.posizione)) != VmxOk)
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
