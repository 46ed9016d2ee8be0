#include "spreadsheet/foglio.h"

#include "printing/surface.h"
#include "spreadsheet/foglio_dati.h"

#include <algorithm>
#include <cmath>

namespace lumera {

using foglio::Spostamento;

// ---- structure ----------------------------------------------------------

namespace {

int dopoSpostamento(int x, const Spostamento& s, bool& tolto)
{
    tolto = false;
    if (x < s.da)
        return x;
    if (s.n > 0)
        return x + s.n;
    if (x < s.da - s.n) {
        tolto = true;
        return x;
    }
    return x + s.n;
}

double posizioneDopo(double x, const Spostamento& s)
{
    if (x < s.da)
        return x;
    if (s.n > 0)
        return x + s.n;
    if (x < s.da - s.n)
        return s.da;
    return x + s.n;
}

// -1 for the rows or the columns of a range means all of the sheet's.
void tuttoIlFoglioSeMeno1(int& r1, int& c1, int& r2, int& c2)
{
    if (r1 == -1 || r2 == -1) {
        r1 = 1;
        r2 = kRigheFoglio;
    }
    if (c1 == -1 || c2 == -1) {
        c1 = 1;
        c2 = kColonneFoglio;
    }
}

}  // namespace

bool ModelloFoglio::InsertCells(int tipo)
{
    if (tipo < 1 || tipo > 4)
        return rifiuta(QStringLiteral("Tipo di inserimento non valido"));
    const AreaCelle& a = selezione_;
    Spostamento s;
    s.righe = tipo == 2 || tipo == 3;
    s.da = s.righe ? a.primaRiga : a.primaColonna;
    s.n = s.righe ? a.ultimaRiga - a.primaRiga + 1 : a.ultimaColonna - a.primaColonna + 1;
    if (tipo == 1 || tipo == 2) {
        s.altroDa = s.righe ? a.primaColonna : a.primaRiga;
        s.altroA = s.righe ? a.ultimaColonna : a.ultimaRiga;
    } else {
        s.altroDa = 1;
        s.altroA = s.righe ? kColonneFoglio : kRigheFoglio;
    }
    // Nothing may be pushed off the sheet.
    const int limite = (s.righe ? kRigheFoglio : kColonneFoglio) - s.n;
    bool fuori = false;
    for (const Riga& r : d_->righe) {
        for (const Cella& c : r.celle) {
            const int x = s.righe ? r.indice : c.colonna;
            const int altro = s.righe ? c.colonna : r.indice;
            if (x > limite && altro >= s.altroDa && altro <= s.altroA)
                fuori = true;
        }
        if (s.righe && (tipo == 3) && r.indice > limite)
            fuori = true;
    }
    if (fuori)
        return rifiuta(QStringLiteral("Le celle uscirebbero dal foglio"));
    spostaCelle(s, tipo >= 3);
    return true;
}

bool ModelloFoglio::DeleteCells(int tipo)
{
    if (tipo < 1 || tipo > 4)
        return rifiuta(QStringLiteral("Tipo di eliminazione non valido"));
    const AreaCelle& a = selezione_;
    Spostamento s;
    s.righe = tipo == 2 || tipo == 3;
    s.da = s.righe ? a.primaRiga : a.primaColonna;
    s.n = -(s.righe ? a.ultimaRiga - a.primaRiga + 1 : a.ultimaColonna - a.primaColonna + 1);
    if (tipo == 1 || tipo == 2) {
        s.altroDa = s.righe ? a.primaColonna : a.primaRiga;
        s.altroA = s.righe ? a.ultimaColonna : a.ultimaRiga;
    } else {
        s.altroDa = 1;
        s.altroA = s.righe ? kColonneFoglio : kRigheFoglio;
    }
    spostaCelle(s, tipo >= 3);
    return true;
}

void ModelloFoglio::spostaCelle(const Spostamento& s, bool intere)
{
    Dati& d = *d_;
    bool tolto = false;
    if (s.righe && intere) {
        // Whole rows: the rows' own numbers change, heights travel with them.
        if (s.n < 0) {
            auto da = cercaRiga(d.righe, s.da);
            auto a = cercaRiga(d.righe, s.da - s.n);
            for (auto it = da; it != a; ++it)
                for (const Cella& c : it->celle)
                    if (c.tipo == TipoCella::Formula)
                        --d.formule;
            d.righe.erase(da, a);
        }
        for (auto it = cercaRiga(d.righe, s.da); it != d.righe.end(); ++it)
            it->indice = dopoSpostamento(it->indice, s, tolto);
    } else if (!s.righe) {
        // Columns within each row concerned keep their order.
        for (Riga& r : d.righe) {
            if (r.indice < s.altroDa || r.indice > s.altroA)
                continue;
            if (s.n < 0) {
                auto da = cercaColonna(r.celle, s.da);
                auto a = cercaColonna(r.celle, s.da - s.n);
                for (auto it = da; it != a; ++it)
                    if (it->tipo == TipoCella::Formula)
                        --d.formule;
                r.celle.erase(da, a);
            }
            for (auto it = cercaColonna(r.celle, s.da); it != r.celle.end(); ++it)
                it->colonna = dopoSpostamento(it->colonna, s, tolto);
        }
        if (intere) {
            std::map<int, int> larghezze;
            for (const auto& [c, w] : d.larghezze) {
                const int n = dopoSpostamento(c, s, tolto);
                if (!tolto)
                    larghezze[n] = w;
            }
            d.larghezze = std::move(larghezze);
        }
    } else {
        // Cells down or up within some columns: taken out and put back.
        std::vector<std::pair<int, Cella>> mosse;
        for (auto it = cercaRiga(d.righe, s.da); it != d.righe.end(); ++it) {
            auto& celle = it->celle;
            for (auto ic = cercaColonna(celle, s.altroDa); ic != celle.end() && ic->colonna <= s.altroA;) {
                const int n = dopoSpostamento(it->indice, s, tolto);
                if (!tolto)
                    mosse.emplace_back(n, std::move(*ic));
                else if (ic->tipo == TipoCella::Formula)
                    --d.formule;
                ic = celle.erase(ic);
            }
        }
        for (auto& [r, c] : mosse) {
            const int col = c.colonna;
            d.crea(r, col) = std::move(c);
        }
    }
    d.pulisciRighe();
    for (Riga& r : d.righe)
        for (Cella& c : r.celle)
            if (c.tipo == TipoCella::Formula)
                foglio::sposta(c.formula->formula, s);
    if (intere)
        for (ImmagineFoglio& im : immagini_) {
            double& a = s.righe ? im.alto : im.sinistra;
            double& b = s.righe ? im.basso : im.destra;
            a = posizioneDopo(a, s);
            b = posizioneDopo(b, s);
        }
    d.cambiato();
}

bool ModelloFoglio::ClearCells(int r1, int c1, int r2, int c2, int tipo)
{
    if (tipo < 1 || tipo > 3)
        return rifiuta(QStringLiteral("Tipo di cancellazione non valido"));
    const bool tutto = r1 == -1 && c1 == -1 && r2 == -1 && c2 == -1;
    tuttoIlFoglioSeMeno1(r1, c1, r2, c2);
    if (!cellaValida(r1, c1) || !cellaValida(r2, c2))
        return false;
    if (r1 > r2)
        std::swap(r1, r2);
    if (c1 > c2)
        std::swap(c1, c2);
    Dati& d = *d_;
    for (auto it = cercaRiga(d.righe, r1); it != d.righe.end() && it->indice <= r2; ++it)
        for (auto ic = cercaColonna(it->celle, c1); ic != it->celle.end() && ic->colonna <= c2; ++ic) {
            if (tipo != 2) {
                d.svuota(*ic);
            }
            if (tipo != 3)
                ic->formato = 0;
        }
    d.pulisciRighe();
    if (tutto && tipo == 1)
        immagini_.clear();
    d.cambiato();
    return true;
}

namespace {

// Ascending: numbers, texts (ignoring case), errors; empty cells after them all.
int classe(const ValoreCella& v)
{
    switch (v.tipo) {
    case ValoreCella::Numero:
        return 0;
    case ValoreCella::Testo:
        return 1;
    case ValoreCella::Errore:
        return 2;
    case ValoreCella::Vuoto:
        return 3;
    }
    return 3;
}

int confronta(const ValoreCella& a, const ValoreCella& b)
{
    const int ca = classe(a), cb = classe(b);
    if (ca != cb)
        return ca < cb ? -1 : 1;
    if (ca == 0)
        return a.numero < b.numero ? -1 : (a.numero > b.numero ? 1 : 0);
    if (ca == 1 || ca == 2)
        return a.testo.compare(b.testo);  // already folded
    return 0;
}

}  // namespace

bool ModelloFoglio::SortCells(int r1, int c1, int r2, int c2, bool perRighe, int chiave)
{
    if (r1 == -1 || r2 == -1) {
        r1 = 1;
        r2 = std::max(1, LastUsedRow());
    }
    if (c1 == -1 || c2 == -1) {
        c1 = 1;
        c2 = std::max(1, LastUsedColumn());
    }
    if (!cellaValida(r1, c1) || !cellaValida(r2, c2))
        return false;
    if (r1 > r2)
        std::swap(r1, r2);
    if (c1 > c2)
        std::swap(c1, c2);
    const int k = std::abs(chiave);
    const bool discendente = chiave < 0;
    if (perRighe ? (k < c1 || k > c2) : (k < r1 || k > r2))
        return rifiuta(QStringLiteral("La chiave di ordinamento è fuori dall'area"));
    Dati& d = *d_;
    d.ricalcola();
    const int primaLinea = perRighe ? r1 : c1;
    const int ultimaLinea = perRighe ? r2 : c2;
    struct Linea {
        ValoreCella chiave;
        std::vector<std::pair<int, Cella>> celle;  // position along the line, cell
    };
    std::vector<Linea> linee(size_t(ultimaLinea - primaLinea + 1));
    for (size_t i = 0; i < linee.size(); ++i) {
        const int l = primaLinea + int(i);
        linee[i].chiave = perRighe ? d.valore(l, k) : d.valore(k, l);
    }
    // Take the cells of the range out, line by line.
    for (auto it = cercaRiga(d.righe, r1); it != d.righe.end() && it->indice <= r2; ++it) {
        auto& celle = it->celle;
        const auto da = cercaColonna(celle, c1);
        auto a = da;
        for (; a != celle.end() && a->colonna <= c2; ++a) {
            const int linea = perRighe ? it->indice : a->colonna;
            const int pos = perRighe ? a->colonna : it->indice;
            linee[size_t(linea - primaLinea)].celle.emplace_back(pos, std::move(*a));
        }
        celle.erase(da, a);
    }
    // Texts compare ignoring case: folded once, then compared plainly.
    for (Linea& l : linee)
        if (l.chiave.tipo == ValoreCella::Testo || l.chiave.tipo == ValoreCella::Errore)
            l.chiave.testo = l.chiave.testo.toCaseFolded();
    std::vector<int> ordine(linee.size());
    for (size_t i = 0; i < ordine.size(); ++i)
        ordine[i] = int(i);
    std::stable_sort(ordine.begin(), ordine.end(), [&](int x, int y) {
        const ValoreCella& a = linee[size_t(x)].chiave;
        const ValoreCella& b = linee[size_t(y)].chiave;
        const bool va = a.tipo == ValoreCella::Vuoto, vb = b.tipo == ValoreCella::Vuoto;
        if (va || vb)
            return !va && vb;
        return discendente ? confronta(b, a) < 0 : confronta(a, b) < 0;
    });
    for (size_t i = 0; i < linee.size(); ++i) {
        const int linea = primaLinea + int(i);
        for (auto& [pos, c] : linee[size_t(ordine[i])].celle) {
            const int riga = perRighe ? linea : pos;
            const int colonna = perRighe ? pos : linea;
            c.colonna = colonna;
            d.crea(riga, colonna) = std::move(c);
        }
    }
    d.pulisciRighe();
    d.cambiato();
    return true;
}

bool ModelloFoglio::SetColumnWidths(int prima, int ultima, int larghezza, bool)
{
    if (prima == -1) {
        prima = 1;
        ultima = kColonneFoglio;
    }
    if (!cellaValida(1, prima) || !cellaValida(1, ultima))
        return false;
    if (larghezza < 0 || larghezza > 255 * 256)
        return rifiuta(QStringLiteral("Larghezza non valida"));
    for (int c = std::min(prima, ultima); c <= std::max(prima, ultima); ++c) {
        if (larghezza == kLarghezzaStandard)
            d_->larghezze.erase(c);
        else
            d_->larghezze[c] = larghezza;
    }
    return true;
}

bool ModelloFoglio::SetRowHeights(int prima, int ultima, int altezza, bool)
{
    if (!cellaValida(prima, 1) || !cellaValida(ultima, 1))
        return false;
    if (altezza < 0 || altezza > 32767)
        return rifiuta(QStringLiteral("Altezza non valida"));
    for (int r = std::min(prima, ultima); r <= std::max(prima, ultima); ++r) {
        if (altezza == kAltezzaStandard) {
            if (Riga* rr = d_->riga(r))
                rr->altezza = -1;
        } else {
            d_->creaRiga(r).altezza = altezza;
        }
    }
    d_->pulisciRighe();
    return true;
}

int ModelloFoglio::ColumnWidthOf(int colonna) const
{
    auto it = d_->larghezze.find(colonna);
    return it == d_->larghezze.end() ? kLarghezzaStandard : it->second;
}

int ModelloFoglio::RowHeightOf(int riga) const
{
    const Riga* r = d_->riga(riga);
    return r && r->altezza >= 0 ? r->altezza : kAltezzaStandard;
}

bool ModelloFoglio::FitColumnWidths(int r1, int c1, int r2, int c2, bool)
{
    tuttoIlFoglioSeMeno1(r1, c1, r2, c2);
    if (!cellaValida(r1, c1) || !cellaValida(r2, c2))
        return false;
    std::map<int, double> caratteri;
    for (auto it = cercaRiga(d_->righe, std::min(r1, r2)); it != d_->righe.end() && it->indice <= std::max(r1, r2);
         ++it)
        for (auto ic = cercaColonna(it->celle, std::min(c1, c2));
             ic != it->celle.end() && ic->colonna <= std::max(c1, c2); ++ic) {
            const QString t = CellText(it->indice, ic->colonna);
            if (t.isEmpty())
                continue;
            const double corpo = d_->formati[size_t(ic->formato)].corpo;
            const double n = caratteriStampati(t) * (corpo > 0 ? corpo : 10.0) / 10.0;
            caratteri[ic->colonna] = std::max(caratteri[ic->colonna], n);
        }
    for (const auto& [c, n] : caratteri)
        SetColumnWidths(c, c, std::min(255 * 256, int(std::ceil((n + 1) * 256))), false);
    return true;
}

}  // namespace lumera
