#include "warehouse/listini.h"

#include "core/archivi/archivio.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/records/warehouse.h"
#include "core/ui.h"
#include "warehouse/stock.h"

namespace lumera {

namespace {

constexpr int kPosAperturaMa = 26;

// The fields riscriviListini reads, by their place.
enum CampoListini { kLetturaCodice, kLetturaListino, kLetturaCategoria, kLetturaLibero1, kLetturaLibero2 };

// Every record of "ma" that index 1 holds (a code not empty) inside one
// unit, walked in primary key order: the rewrites go to the table's pages
// one after another, and to the unit's images in key order. `cambia` sees
// the record's filter fields and whole price array and says whether to
// rewrite it; the price array alone is rewritten. A read or a rewrite
// failing stops the unit (reported).
int riscriviListini(const std::function<bool(const VmxCampiLetti&, RecMagazzino&)>& cambia, int posLettura,
                    int posRiscrittura)
{
    ArchivioProprio<RecMagazzino> ma;
    if (const int s = ma.apri(kPosAperturaMa); s != VmxOk)
        return s;
    BusyScope clessidra;
    Unit unit;
    RecMagazzino r;
    int scrittura = VmxOk;
    int contati = 0;
    const QStringList listino{QStringLiteral("listino")};
    const int s = vmxLeggiCampi(ma.handle(), 0, QString(),
                                {QStringLiteral("codice"), QStringLiteral("listino"), QStringLiteral("categoria"),
                                 QStringLiteral("campolibero1"), QStringLiteral("campolibero2")},
                                [&](const VmxCampiLetti& v) {
        // No code: out of index 1, as the run along it never saw it.
        if (v.bytes(kLetturaCodice).isEmpty())
            return true;
        v.numeri(kLetturaListino, r.listino.data(), int(r.listino.size()));
        // As copiaarticolo: element 0 is no list and holds 0.
        r.listino[0] = 0;
        if (!cambia(v, r))
            return true;
        scrittura = ma.riscriviCampi(v.primaryKey(), r, listino);
        if (++contati % 4096 == 0)
            ui().ridisegna();
        return scrittura == VmxOk;
    });
    if (scrittura != VmxOk) {
        controlla(scrittura, Operazione::scrittura, ma.numero(), posRiscrittura);
        failUnit(scrittura);
        return scrittura;
    }
    if (s != VmxNotFound) {
        controlla(s, Operazione::lettura, ma.numero(), posLettura);
        failUnit(s);
        return s;
    }
    return unit.commit();
}

}  // namespace

int aggiornaListino(const RichiestaAggiornaListino& richiesta)
{
    SelezioneMagazzino selezione = richiesta.selezione;
    selezione.escludi = false;
    const size_t n = size_t(richiesta.listino);
    if (n < 1 || n > 50)
        return VmxBadValue;
    // No text asked: every record is selected, none need be looked at.
    const bool tutti =
        selezione.categoria.isEmpty() && selezione.campolibero1.isEmpty() && selezione.campolibero2.isEmpty();
    return riscriviListini(
        [&](const VmxCampiLetti& v, RecMagazzino& r) {
            if (!tutti && !articoloselezionato(v.text(kLetturaCategoria), v.text(kLetturaLibero1),
                                               v.text(kLetturaLibero2), selezione))
                return false;
            r.listino[n] = calcolaprezzo(r.listino[n], richiesta.parametri);
            return true;
        },
        kPosLetturaAggiorna, kPosRiscritturaAggiorna);
}

int copiaListino(int da, int a, bool viceversa)
{
    if (da < 1 || da > 50 || a < 1 || a > 50)
        return VmxBadValue;
    return riscriviListini(
        [&](const VmxCampiLetti&, RecMagazzino& r) {
            const double vecchio = r.listino[size_t(a)];
            // Already equal: nothing to write.
            if (vecchio == r.listino[size_t(da)])
                return false;
            r.listino[size_t(a)] = r.listino[size_t(da)];
            if (viceversa)
                r.listino[size_t(da)] = vecchio;
            return true;
        },
        kPosLetturaCopia, kPosRiscritturaCopia);
}

std::optional<PrezzoArticolo> leggiPrezzoListino(const QString& codice, int listino)
{
    if (codice.isEmpty() || listino < 0 || listino > 50)
        return std::nullopt;
    ArchivioProprio<RecMagazzino> ma;
    if (ma.apri(kPosAperturaMa) != VmxOk)
        return std::nullopt;
    const Letto<RecMagazzino> a = leggiArticolo(ma, contesto().sessione.codicemagazzino, codice);
    contesto().archivi.statoarchivio = a.stato;
    if (!a.trovato()) {
        if (!a.mancante())
            controlla(a.stato, Operazione::lettura, ma.numero(), kPosLetturaVariazione);
        return std::nullopt;
    }
    const RecMagazzino& r = a.record;
    return PrezzoArticolo{r.descrizione, formatta(r.listino[size_t(listino)], QStringLiteral("###,###,##0.00"))};
}

int variaPrezzoListino(const QString& codice, int listino, double prezzo)
{
    if (codice.isEmpty() || listino < 1 || listino > 50)
        return VmxBadValue;
    ArchivioProprio<RecMagazzino> ma;
    if (const int s = ma.apri(kPosAperturaMa); s != VmxOk)
        return s;
    return inUnita([&] {
        const int magazzini = std::max(1, int(contesto().sessione.numeromagazzini));
        for (int k = 1; k <= magazzini; ++k) {
            const int s = aggiornaArticolo(ma.handle(), chiaveArticolo(k, codice), {kPosLetturaVariazione, kPosRiscritturaVariazione},
                                           [&](RecMagazzino& a) { a.listino[size_t(listino)] = prezzo; }, false);
            if (s != VmxOk)
                return s;
        }
        return int(VmxOk);
    });
}

}  // namespace lumera
