#include "spreadsheet/stampafoglio.h"

#include <algorithm>
#include <cmath>

namespace lumera {

namespace {

const QString kCarattere = QStringLiteral("Arial");
constexpr double kCorpo = 10;
constexpr double kMargineCella = 2;  // points inside a cell's sides

// Bands of rows or columns that fit in `spazio` points each: the first
// index of each band, and one past the last at the end.
template <typename Misura>
std::vector<int> fasce(int primo, int ultimo, double spazio, Misura misura)
{
    std::vector<int> v{primo};
    double usato = 0;
    for (int i = primo; i <= ultimo; ++i) {
        const double m = misura(i);
        if (usato > 0 && usato + m > spazio + 1e-6) {
            v.push_back(i);
            usato = 0;
        }
        usato += m;
    }
    v.push_back(ultimo + 1);
    return v;
}

double spessoreBordo(int stile)
{
    return stile == 2 ? 1.5 : 0.5;
}

void bordo(SuperficieStampa& s, const LatoBordo& l, double x1, double y1, double x2, double y2, bool orizzontale)
{
    if (l.stile == 0)
        return;
    if (l.stile == 6) {
        const double d = 1.0;
        if (orizzontale) {
            s.linea(x1, y1 - d, x2, y2 - d, 0.4);
            s.linea(x1, y1 + d, x2, y2 + d, 0.4);
        } else {
            s.linea(x1 - d, y1, x2 - d, y2, 0.4);
            s.linea(x1 + d, y1, x2 + d, y2, 0.4);
        }
        return;
    }
    s.linea(x1, y1, x2, y2, spessoreBordo(l.stile));
}

}  // namespace

bool componiFoglio(const ModelloFoglio& f, SuperficieStampa& s, bool anteprima)
{
    const GeometriaPagina prima = s.geometria();
    GeometriaPagina g = prima;
    const bool orizzontale = f.LandscapePages();
    if ((g.larghezza > g.altezza) != orizzontale)
        std::swap(g.larghezza, g.altezza);
    s.impostaGeometria(g);
    const QString titolo = f.WorkbookTitle().isEmpty() ? f.SheetLabel() : f.WorkbookTitle();
    const bool aperto = s.iniziadocumento(anteprima, titolo);
    s.impostaGeometria(prima);  // other reports keep their own paper
    if (!aperto)
        return false;
    s.adattaLarghezza(false);

    // The area: the used cells and the pictures.
    int ultimaRiga = f.LastUsedRow(), ultimaColonna = f.LastUsedColumn();
    for (const ImmagineFoglio& im : f.immagini()) {
        ultimaRiga = std::max(ultimaRiga, int(std::ceil(im.basso)) - 1);
        ultimaColonna = std::max(ultimaColonna, int(std::ceil(im.destra)) - 1);
    }
    ultimaRiga = std::max(ultimaRiga, 1);
    ultimaColonna = std::max(ultimaColonna, 1);

    const double riga = kCorpo * 17.0 / 15.0;  // header and footer lines
    const double sinistra = g.margineSinistro;
    const double cima = g.margineSuperiore + (f.PageHeaderText().isEmpty() ? 0 : 2 * riga);
    const double fondo = g.fondo() - (f.PageFooterText().isEmpty() ? 0 : 2 * riga);
    const auto larghezza = [&](int c) { return puntiColonna(f.ColumnWidthOf(c)); };
    const auto altezza = [&](int r) { return puntiRiga(f.RowHeightOf(r)); };
    const std::vector<int> colonne = fasce(1, ultimaColonna, g.larghezzaUtile(), larghezza);
    const std::vector<int> righe = fasce(1, ultimaRiga, fondo - cima, altezza);

    auto intestazione = [&](const QString& testo, double y) {
        if (testo.isEmpty())
            return;
        TestoStampa t;
        t.testo = testo;
        t.carattere = kCarattere;
        t.corpo = kCorpo;
        t.x = sinistra;
        t.y = y;
        t.altezza = riga;
        t.larghezzaBox = g.larghezzaUtile();
        t.allineamentoBox = 1;
        s.testo(t);
    };

    bool primaPagina = true;
    for (size_t br = 0; br + 1 < righe.size(); ++br) {
        for (size_t bc = 0; bc + 1 < colonne.size(); ++bc) {
            if (!primaPagina)
                s.nuovapagina();
            primaPagina = false;
            const int r1 = righe[br], r2 = righe[br + 1] - 1;
            const int c1 = colonne[bc], c2 = colonne[bc + 1] - 1;
            intestazione(f.PageHeaderText(), g.margineSuperiore);
            intestazione(f.PageFooterText(), g.fondo() - riga);
            // Left edges of the columns and top edges of the rows on this page.
            std::vector<double> xs{sinistra}, ys{cima};
            for (int c = c1; c <= c2; ++c)
                xs.push_back(xs.back() + larghezza(c));
            for (int r = r1; r <= r2; ++r)
                ys.push_back(ys.back() + altezza(r));
            // Fills first, grid and borders over them, texts last.
            for (int r = r1; r <= r2; ++r)
                for (int c = c1; c <= c2; ++c) {
                    const FormatoCella fc = f.formato(r, c);
                    if (fc.motivo > 0)
                        s.rettangolo(xs[size_t(c - c1)], ys[size_t(r - r1)], larghezza(c), altezza(r),
                                     fc.motivo == 1 ? fc.primoPiano : fc.sfondo);
                }
            if (f.GridOnPaper()) {
                for (double x : xs)
                    s.linea(x, ys.front(), x, ys.back(), 0.25);
                for (double y : ys)
                    s.linea(xs.front(), y, xs.back(), y, 0.25);
            }
            for (int r = r1; r <= r2; ++r)
                for (int c = c1; c <= c2; ++c) {
                    const FormatoCella fc = f.formato(r, c);
                    const double x = xs[size_t(c - c1)], y = ys[size_t(r - r1)];
                    const double w = larghezza(c), h = altezza(r);
                    bordo(s, fc.sopra, x, y, x + w, y, true);
                    bordo(s, fc.sotto, x, y + h, x + w, y + h, true);
                    bordo(s, fc.sinistro, x, y, x, y + h, false);
                    bordo(s, fc.destro, x + w, y, x + w, y + h, false);
                    const QString testo = f.CellText(r, c);
                    if (testo.isEmpty())
                        continue;
                    TestoStampa t;
                    t.testo = testo;
                    t.carattere = fc.carattere.isEmpty() ? kCarattere : fc.carattere;
                    t.corpo = fc.corpo > 0 ? fc.corpo : kCorpo;
                    t.grassetto = fc.grassetto;
                    t.corsivo = fc.corsivo;
                    t.sottolineato = fc.sottolineato;
                    t.colore = fc.coloreTesto;
                    t.altezza = t.corpo * 17.0 / 15.0;
                    t.x = x + kMargineCella;
                    t.y = y;
                    double box = w - 2 * kMargineCella;
                    int allineamento = fc.orizzontale;
                    if (allineamento == 1)
                        allineamento = f.tipoCella(r, c) == TipoCella::Testo ? 2 : 4;
                    if (allineamento == 7) {
                        // Centred across the empty cells that follow with the same alignment.
                        int ultima = c;
                        while (ultima < c2 && f.CellText(r, ultima + 1).isEmpty() &&
                               f.formato(r, ultima + 1).orizzontale == 7)
                            ++ultima;
                        box = xs[size_t(ultima + 1 - c1)] - x - 2 * kMargineCella;
                    }
                    t.larghezzaBox = std::max(1.0, box);
                    t.altezzaBox = h;
                    t.allineamentoBox = allineamento == 2 ? 0 : (allineamento == 4 ? 2 : 1);
                    t.verticaleBox = fc.verticale == 1 ? 0 : (fc.verticale == 2 ? 1 : 2);
                    s.testo(t);
                }
            // Pictures whose top-left corner falls on this page.
            for (const ImmagineFoglio& im : f.immagini()) {
                const int c = int(std::floor(im.sinistra)), r = int(std::floor(im.alto));
                if (c < c1 || c > c2 || r < r1 || r > r2)
                    continue;
                const double x = xs[size_t(c - c1)] + (im.sinistra - c) * larghezza(c);
                const double y = ys[size_t(r - r1)] + (im.alto - r) * altezza(r);
                double w = 0, h = 0;
                for (int k = c; k < int(std::ceil(im.destra)); ++k)
                    w += larghezza(k) * (std::min(im.destra, k + 1.0) - std::max(im.sinistra, double(k)));
                for (int k = r; k < int(std::ceil(im.basso)); ++k)
                    h += altezza(k) * (std::min(im.basso, k + 1.0) - std::max(im.alto, double(k)));
                s.immagine(im.png, x, y, w, h);
            }
        }
    }
    s.finedocumento();
    return true;
}

EsitoStampa stampaFoglio(const ModelloFoglio& foglio)
{
    SuperficieStampa& s = superficiestampa();
    if (!componiFoglio(foglio, s, true))
        return s.finedocumento();
    return s.mostraanteprima();
}

}  // namespace lumera
