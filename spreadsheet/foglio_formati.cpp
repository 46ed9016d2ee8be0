#include "spreadsheet/foglio.h"

#include "spreadsheet/foglio_dati.h"

#include <algorithm>
#include <cmath>

namespace lumera {

// ---- formats ------------------------------------------------------------

template <typename F>
bool ModelloFoglio::suSelezione(F f)
{
    AreaCelle a = selezione_;
    // Whole rows or columns take the format where the sheet is used, not on
    // every one of their millions of cells.
    if (double(a.ultimaRiga - a.primaRiga + 1) * (a.ultimaColonna - a.primaColonna + 1) > 1e6) {
        a.ultimaRiga = std::max(a.primaRiga, std::min(a.ultimaRiga, LastUsedRow()));
        a.ultimaColonna = std::max(a.primaColonna, std::min(a.ultimaColonna, LastUsedColumn()));
    }
    for (int r = a.primaRiga; r <= a.ultimaRiga; ++r)
        for (int c = a.primaColonna; c <= a.ultimaColonna; ++c) {
            Cella& cella = d_->crea(r, c);
            FormatoCella fm = d_->formati[size_t(cella.formato)];
            f(fm, r, c);
            cella.formato = d_->formato(fm);
            d_->pulisci(r, c);
        }
    return true;
}

bool ModelloFoglio::SelectionNumberFormat(const QString& formato)
{
    const QString f = formato.trimmed().isEmpty() ? QStringLiteral("general") : formato.trimmed();
    return suSelezione([&](FormatoCella& fm, int, int) { fm.formatoNumero = f; });
}

QString ModelloFoglio::SelectionNumberFormat() const
{
    return formato(riga_, colonna_).formatoNumero;
}

bool ModelloFoglio::ApplyFont(const QString& nome, double corpo, bool grassetto, bool corsivo, bool sottolineato,
                              bool barrato, int colore, bool contorno, bool ombra)
{
    if (corpo < 0 || corpo > 409)
        return rifiuta(QStringLiteral("Dimensione del carattere non valida"));
    return suSelezione([&](FormatoCella& f, int, int) {
        if (!nome.isEmpty())
            f.carattere = nome;
        if (corpo > 0)
            f.corpo = corpo;
        f.grassetto = grassetto;
        f.corsivo = corsivo;
        f.sottolineato = sottolineato;
        f.barrato = barrato;
        f.contorno = contorno;
        f.ombra = ombra;
        if (colore != -1)
            f.coloreTesto = colore;
    });
}

bool ModelloFoglio::ApplyAlignment(int orizzontale, bool aCapo, int verticale, int orientamento)
{
    if (orizzontale != -1 && (orizzontale < 1 || orizzontale > 7))
        return rifiuta(QStringLiteral("Allineamento non valido"));
    return suSelezione([&](FormatoCella& f, int, int) {
        if (orizzontale != -1)
            f.orizzontale = orizzontale;
        f.aCapo = aCapo;
        if (verticale >= 1 && verticale <= 3)
            f.verticale = verticale;
        if (orientamento != -1)
            f.orientamento = orientamento;
    });
}

namespace {

bool stileBordoValido(int s)
{
    return s == -1 || s == 0 || s == 1 || s == 2 || s == 4 || s == 6;
}

void poniLato(LatoBordo& l, int stile, int colore)
{
    if (stile != -1)
        l.stile = stile;
    if (colore != -1)
        l.colore = colore;
}

}  // namespace

bool ModelloFoglio::ApplyBorder(int contorno, int sinistro, int destro, int sopra, int sotto, int, int coloreContorno,
                                int coloreSinistro, int coloreDestro, int coloreSopra, int coloreSotto)
{
    for (int s : {contorno, sinistro, destro, sopra, sotto})
        if (!stileBordoValido(s))
            return rifiuta(QStringLiteral("Tipo di bordo non valido"));
    const AreaCelle a = selezione_;
    return suSelezione([&](FormatoCella& f, int r, int c) {
        poniLato(f.sinistro, sinistro, sinistro == -1 ? -1 : coloreSinistro);
        poniLato(f.destro, destro, destro == -1 ? -1 : coloreDestro);
        poniLato(f.sopra, sopra, sopra == -1 ? -1 : coloreSopra);
        poniLato(f.sotto, sotto, sotto == -1 ? -1 : coloreSotto);
        if (contorno != -1) {
            if (c == a.primaColonna)
                poniLato(f.sinistro, contorno, coloreContorno);
            if (c == a.ultimaColonna)
                poniLato(f.destro, contorno, coloreContorno);
            if (r == a.primaRiga)
                poniLato(f.sopra, contorno, coloreContorno);
            if (r == a.ultimaRiga)
                poniLato(f.sotto, contorno, coloreContorno);
        }
    });
}

bool ModelloFoglio::ApplyFill(int motivo, int primoPiano, int sfondo)
{
    if (motivo < -1 || motivo > 18)
        return rifiuta(QStringLiteral("Motivo di riempimento non valido"));
    return suSelezione([&](FormatoCella& f, int, int) {
        if (motivo != -1)
            f.motivo = motivo;
        if (primoPiano != -1)
            f.primoPiano = primoPiano;
        if (sfondo != -1)
            f.sfondo = sfondo;
    });
}

void ModelloFoglio::GetFill(int& motivo, int& primoPiano, int& sfondo) const
{
    const FormatoCella f = formato(riga_, colonna_);
    motivo = f.motivo;
    primoPiano = f.primoPiano;
    sfondo = f.sfondo;
}

FormatoCella ModelloFoglio::formato(int riga, int colonna) const
{
    const Cella* c = d_->cella(riga, colonna);
    return d_->formati[size_t(c ? c->formato : 0)];
}

bool ModelloFoglio::impostaFormato(int riga, int colonna, const FormatoCella& f)
{
    if (!cellaValida(riga, colonna))
        return false;
    d_->crea(riga, colonna).formato = d_->formato(f);
    d_->pulisci(riga, colonna);
    return true;
}

// ---- clipboard ----------------------------------------------------------

bool ModelloFoglio::CopyCells()
{
    Dati& d = *d_;
    const AreaCelle& a = selezione_;
    Dati::Appunti ap;
    ap.pieni = true;
    ap.righe = a.ultimaRiga - a.primaRiga + 1;
    ap.colonne = a.ultimaColonna - a.primaColonna + 1;
    ap.rigaOrigine = a.primaRiga;
    ap.colonnaOrigine = a.primaColonna;
    for (auto it = cercaRiga(d.righe, a.primaRiga); it != d.righe.end() && it->indice <= a.ultimaRiga; ++it)
        for (auto ic = cercaColonna(it->celle, a.primaColonna);
             ic != it->celle.end() && ic->colonna <= a.ultimaColonna; ++ic) {
            ap.celle.emplace_back(std::pair{it->indice - a.primaRiga, ic->colonna - a.primaColonna}, *ic);
            ap.formati.push_back(d.formati[size_t(ic->formato)]);
        }
    d.appunti = std::move(ap);
    return true;
}

bool ModelloFoglio::CutCells()
{
    if (!CopyCells())
        return false;
    const AreaCelle a = selezione_;
    return ClearCells(a.primaRiga, a.primaColonna, a.ultimaRiga, a.ultimaColonna, 1);
}

bool ModelloFoglio::PasteCells()
{
    Dati& d = *d_;
    if (!d.appunti.pieni)
        return rifiuta(QStringLiteral("Non ci sono celle da incollare"));
    const Dati::Appunti ap = d.appunti;  // a paste over its own source reads the copy
    const int r0 = riga_, c0 = colonna_;
    if (!cellaValida(r0 + ap.righe - 1, c0 + ap.colonne - 1))
        return false;
    ClearCells(r0, c0, r0 + ap.righe - 1, c0 + ap.colonne - 1, 1);
    for (size_t i = 0; i < ap.celle.size(); ++i) {
        Cella c = ap.celle[i].second;
        const int r = r0 + ap.celle[i].first.first;
        c.colonna = c0 + ap.celle[i].first.second;
        c.formato = d.formato(ap.formati[i]);
        if (c.tipo == TipoCella::Formula) {
            foglio::trasla(c.formula->formula, r0 - ap.rigaOrigine, c0 - ap.colonnaOrigine);
            c.formula->generazione = 0;
            ++d.formule;
        }
        const int col = c.colonna;
        d.crea(r, col) = std::move(c);
    }
    d.pulisciRighe();
    selezione_ = {r0, c0, r0 + ap.righe - 1, c0 + ap.colonne - 1};
    d.cambiato();
    return true;
}

QString ModelloFoglio::testoSelezione() const
{
    QStringList righe;
    const AreaCelle& a = selezione_;
    const int ultima = std::min(a.ultimaRiga, std::max(a.primaRiga, LastUsedRow()));
    const int ultimaColonna = std::min(a.ultimaColonna, std::max(a.primaColonna, LastUsedColumn()));
    for (int r = a.primaRiga; r <= ultima; ++r) {
        QStringList celle;
        for (int c = a.primaColonna; c <= ultimaColonna; ++c)
            celle << CellText(r, c);
        righe << celle.join(u'\t');
    }
    return righe.join(u'\n');
}

}  // namespace lumera
