#include "warehouse/lifo/calcololifo.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/counters.h"
#include "core/engine/unit.h"
#include "warehouse/lifo/datilifo.h"
#include "warehouse/reports/selezione.h"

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
    QString codice;
    Money esistenza, carico, valorecarico;
};

}  // namespace

EsitoCalcoloLifo calcolaLifoAnno(const std::function<void(int, int)>& avanzamento)
{
    EsitoCalcoloLifo e;
    const VmxHandle pr = contesto().archivi.archivio[kArchivioPr];
    bool bloccato = false;
    ArchivioAperto ma, lf, precedente;
    e.stato = inUnita([&] {
        // Every writer of stock waits: the stock read is one state.
        int s = bloccaperaggiornare(pr, QStringLiteral("mm"), kArchivioPr, kPosBloccoCalcoloLifo,
                                    QStringLiteral("il progressivo \"mm\""));
        if (s != VmxOk)
            return s;
        bloccato = true;
        if (!apriMagazzinoPerLista(ma))
            return contesto().archivi.statoarchivio;
        if ((s = apriAnnoCorrente(lf, QStringLiteral("lf"), kArchivioLf, kPosAperturaLifo)) != VmxOk)
            return s;
        // No file of last year: every article starts afresh, nothing said.
        const QString nomePrecedente = nomeLifoPrecedente();
        if (vmxExists(nomePrecedente) && (s = precedente.apri(nomePrecedente)) != VmxOk)
            return controlla(s, 2, kArchivioLf, kPosAperturaLifoPrecedente);

        std::vector<ArticoloCalcolo> articoli;
        QByteArray codice;
        s = vmxLeggiCampi(ma.h, 1, QString(),
                          {QStringLiteral("codice"), QStringLiteral("esistenza"), QStringLiteral("carico"),
                           QStringLiteral("valorecarico")},
                          [&](const VmxCampiLetti& r) {
                              if (articoli.empty() || r.bytes(0) != codice) {
                                  codice = r.bytes(0).toByteArray();
                                  articoli.push_back({QString::fromUtf8(codice), {}, {}, {}});
                              }
                              ArticoloCalcolo& a = articoli.back();
                              a.esistenza += Money::fromDouble(r.number(1));
                              a.carico += Money::fromDouble(r.number(2));
                              a.valorecarico += Money::fromDouble(r.number(3));
                              return true;
                          });
        if (s != VmxNotFound)
            return controlla(s, 5, kArchivioMa, kPosLetturaMagazzinoLifo);

        QString iv, pk;
        RecLifo letto;
        int fatti = 0;
        for (const ArticoloCalcolo& a : articoli) {
            if (avanzamento)
                avanzamento(fatti++, int(articoli.size()));
            if (!(a.esistenza > Money())) {
                // Layers of an earlier run would value goods no longer there.
                s = VmxGet(lf.h, 0, VmxFind, a.codice, iv, pk, letto);
                if (s == VmxNotFound)
                    continue;
                if (s != VmxOk)
                    return controlla(s, 5, kArchivioLf, kPosSvuotaLifo);
                if ((s = controlla(VmxPut(lf.h, a.codice, RecLifo(), VmxWrite), 4, kArchivioLf, kPosSvuotaLifo)) != VmxOk)
                    return s;
                ++e.svuotati;
                continue;
            }
            std::optional<StratiLifo> prima;
            if (precedente.h) {
                s = VmxGet(precedente.h, 0, VmxFind, a.codice, iv, pk, letto);
                if (s == VmxOk)
                    prima = stratiDi(letto);
                else if (s != VmxNotFound)
                    return controlla(s, 5, kArchivioLf, kPosLetturaLifoPrecedente);
            }
            const StratiCalcolati c = calcolalifo(a.esistenza, a.carico, a.valorecarico, prima);
            if ((s = controlla(VmxPut(lf.h, a.codice, recordLifo(c.strati), VmxWrite), 4, kArchivioLf, c.posizione)) !=
                VmxOk)
                return s;
            ++e.scritti;
        }
        return int(VmxOk);
    });
    if (bloccato)
        VmxUnlock(pr, QStringLiteral("mm"));
    if (e.stato != VmxOk)
        e.scritti = e.svuotati = 0;
    return e;
}

}  // namespace lumera
