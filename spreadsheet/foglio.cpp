#include "spreadsheet/foglio.h"

#include "core/format.h"
#include "printing/surface.h"
#include "spreadsheet/foglio_dati.h"
#include "spreadsheet/xlsx.h"

#include <algorithm>
#include <cmath>

namespace lumera {

using foglio::Formula;
using foglio::Spostamento;

namespace {

// The work list of the formulas still to work out grows by every formula
// an attempt meets not worked out yet, up to this; beyond it an attempt
// puts only its first such formula on the list.
constexpr size_t kListaMassima = size_t(1) << 20;

QString chiaveFormato(const FormatoCella& f)
{
    auto lato = [](const LatoBordo& l) { return QString::number(l.stile) + u'/' + QString::number(l.colore); };
    return QStringList{f.formatoNumero,
                       f.carattere,
                       QString::number(f.corpo),
                       QString::number(int(f.grassetto) | int(f.corsivo) << 1 | int(f.sottolineato) << 2 |
                                       int(f.barrato) << 3 | int(f.contorno) << 4 | int(f.ombra) << 5 |
                                       int(f.aCapo) << 6),
                       QString::number(f.coloreTesto),
                       QString::number(f.orizzontale),
                       QString::number(f.verticale),
                       QString::number(f.orientamento),
                       lato(f.sinistro),
                       lato(f.destro),
                       lato(f.sopra),
                       lato(f.sotto),
                       QString::number(f.motivo),
                       QString::number(f.primoPiano),
                       QString::number(f.sfondo)}
        .join(QChar(0x1f));
}

template <typename Righe>
auto cercaRiga(Righe& righe, int indice)
{
    return std::lower_bound(righe.begin(), righe.end(), indice,
                            [](const Riga& r, int i) { return r.indice < i; });
}

template <typename Celle>
auto cercaColonna(Celle& celle, int colonna)
{
    return std::lower_bound(celle.begin(), celle.end(), colonna,
                            [](const Cella& c, int i) { return c.colonna < i; });
}

ValoreCella valoreDi(const QString& errore)
{
    ValoreCella v;
    v.tipo = ValoreCella::Errore;
    v.testo = errore;
    return v;
}

}  // namespace

// ---- inside -------------------------------------------------------------

const Riga* ModelloFoglio::Dati::riga(int indice) const
{
    auto it = cercaRiga(righe, indice);
    return it != righe.end() && it->indice == indice ? &*it : nullptr;
}

Riga* ModelloFoglio::Dati::riga(int indice)
{
    return const_cast<Riga*>(std::as_const(*this).riga(indice));
}

Riga& ModelloFoglio::Dati::creaRiga(int indice)
{
    if (righe.empty() || righe.back().indice < indice) {
        righe.push_back(Riga{indice, -1, {}});
        return righe.back();
    }
    auto it = cercaRiga(righe, indice);
    if (it != righe.end() && it->indice == indice)
        return righe[size_t(it - righe.begin())];
    return *righe.insert(righe.begin() + (it - righe.begin()), Riga{indice, -1, {}});
}

const Cella* ModelloFoglio::Dati::cella(int r, int c) const
{
    const Riga* rr = riga(r);
    if (!rr)
        return nullptr;
    auto it = cercaColonna(rr->celle, c);
    return it != rr->celle.end() && it->colonna == c ? &*it : nullptr;
}

Cella* ModelloFoglio::Dati::cella(int r, int c)
{
    return const_cast<Cella*>(std::as_const(*this).cella(r, c));
}

Cella& ModelloFoglio::Dati::crea(int r, int c)
{
    Riga& rr = creaRiga(r);
    if (rr.celle.empty() || rr.celle.back().colonna < c) {
        rr.celle.emplace_back();
        rr.celle.back().colonna = c;
        return rr.celle.back();
    }
    auto it = cercaColonna(rr.celle, c);
    if (it != rr.celle.end() && it->colonna == c)
        return rr.celle[size_t(it - rr.celle.begin())];
    Cella nuova;
    nuova.colonna = c;
    return *rr.celle.insert(rr.celle.begin() + (it - rr.celle.begin()), std::move(nuova));
}

void ModelloFoglio::Dati::pulisci(int r, int c)
{
    auto ir = cercaRiga(righe, r);
    if (ir == righe.end() || ir->indice != r)
        return;
    Riga& rr = righe[size_t(ir - righe.begin())];
    auto ic = cercaColonna(rr.celle, c);
    if (ic != rr.celle.end() && ic->colonna == c && ic->vuota())
        rr.celle.erase(ic);
    if (rr.celle.empty() && rr.altezza < 0)
        righe.erase(ir);
}

void ModelloFoglio::Dati::pulisciRighe()
{
    for (Riga& r : righe)
        std::erase_if(r.celle, [](const Cella& c) { return c.vuota(); });
    std::erase_if(righe, [](const Riga& r) { return r.celle.empty() && r.altezza < 0; });
}

int ModelloFoglio::Dati::formato(const FormatoCella& f)
{
    const QString k = chiaveFormato(f);
    auto it = indiceFormati.constFind(k);
    if (it != indiceFormati.constEnd())
        return *it;
    if (f == formati[0])
        return 0;
    formati.push_back(f);
    indiceFormati.insert(k, int(formati.size()) - 1);
    return int(formati.size()) - 1;
}

// A formula is worked out without one call per cell it depends on, however
// long the chain: a work list, each formula on it tried with the values
// known; one that meets formulas not worked out yet puts them on the list
// above itself and is tried again once they are. A formula met while it is
// being worked out is a cycle: "#CIRC!" there.
ValoreCella ModelloFoglio::Dati::calcolaFormula(const Cella& c) const
{
    DatiFormula& df = *c.formula;
    if (df.generazione == generazione)
        return df.valore;
    if (df.inCalcolo)
        return valoreDi(QStringLiteral("#CIRC!"));
    std::vector<const Cella*> lista{&c};
    std::vector<const Cella*> mancanti;
    auto noto = [&](const Cella& x) -> ValoreCella {
        if (x.tipo != TipoCella::Formula)
            return valore(x);
        const DatiFormula& d = *x.formula;
        if (d.generazione == generazione)
            return d.valore;
        if (d.inCalcolo)
            return valoreDi(QStringLiteral("#CIRC!"));
        if (mancanti.empty() || lista.size() + mancanti.size() < kListaMassima)
            mancanti.push_back(&x);
        return {};
    };
    foglio::LettoreCelle l;
    l.cella = [&](int r, int col) {
        const Cella* x = cella(r, col);
        return x ? noto(*x) : ValoreCella{};
    };
    l.area = [&](const AreaCelle& a, const std::function<void(const ValoreCella&)>& f) {
        for (auto it = cercaRiga(righe, a.primaRiga); it != righe.end() && it->indice <= a.ultimaRiga; ++it)
            for (auto ic = cercaColonna(it->celle, a.primaColonna);
                 ic != it->celle.end() && ic->colonna <= a.ultimaColonna; ++ic)
                if (ic->tipo != TipoCella::Vuota)
                    f(noto(*ic));
    };
    while (!lista.empty()) {
        DatiFormula& d = *lista.back()->formula;
        if (d.generazione == generazione) {
            lista.pop_back();
            continue;
        }
        d.inCalcolo = true;
        mancanti.clear();
        const ValoreCella v = foglio::calcola(d.formula, l);
        if (!mancanti.empty()) {
            // The first met is worked out first, as the formula reads them.
            lista.insert(lista.end(), mancanti.rbegin(), mancanti.rend());
            continue;
        }
        d.inCalcolo = false;
        d.valore = v;
        d.generazione = generazione;
        lista.pop_back();
    }
    return df.valore;
}

ValoreCella ModelloFoglio::Dati::valore(const Cella& c) const
{
    ValoreCella v;
    switch (c.tipo) {
    case TipoCella::Vuota:
        break;
    case TipoCella::Testo:
        v.tipo = ValoreCella::Testo;
        v.testo = c.testo;
        break;
    case TipoCella::Numero:
        v.tipo = ValoreCella::Numero;
        v.numero = c.numero;
        break;
    case TipoCella::Formula: {
        v = calcolaFormula(c);
        break;
    }
    }
    return v;
}

ValoreCella ModelloFoglio::Dati::valore(int r, int c) const
{
    const Cella* x = cella(r, c);
    return x ? valore(*x) : ValoreCella{};
}

// After a change every formula is worked out again in the order of the
// sheet: a chain running down the rows then finds each value known.
void ModelloFoglio::Dati::ricalcola() const
{
    if (ricalcolata == generazione || formule == 0)
        return;
    ricalcolata = generazione;
    for (const Riga& r : righe)
        for (const Cella& c : r.celle)
            if (c.tipo == TipoCella::Formula)
                calcolaFormula(c);
}

// ---- sizes and formats --------------------------------------------------

QString formattaFoglio(double numero, const QString& formato)
{
    if (formato.isEmpty() || formato.compare(u"general", Qt::CaseInsensitive) == 0)
        return formatta(numero, QString());
    // The sheet writes "." for thousands and "," for decimals, formatta the other way round.
    QString p = formato;
    for (QChar& c : p) {
        if (c == u'.')
            c = u',';
        else if (c == u',')
            c = u'.';
    }
    return formatta(numero, p);
}

double pixelColonna(int larghezza)
{
    return larghezza <= 0 ? 0 : larghezza / 256.0 * 7.0 + 5.0;
}

double puntiColonna(int larghezza)
{
    return pixelColonna(larghezza) * 0.75;
}

double puntiRiga(int altezza)
{
    return altezza / 20.0;
}

// ---- the model ----------------------------------------------------------

ModelloFoglio::ModelloFoglio() : d_(std::make_unique<Dati>()) {}
ModelloFoglio::~ModelloFoglio() = default;
ModelloFoglio::ModelloFoglio(const ModelloFoglio& o) : d_(std::make_unique<Dati>())
{
    *this = o;
}

ModelloFoglio& ModelloFoglio::operator=(const ModelloFoglio& o)
{
    if (this == &o)
        return *this;
    *d_ = *o.d_;
    errore_ = o.errore_;
    riga_ = o.riga_;
    colonna_ = o.colonna_;
    selezione_ = o.selezione_;
    titolo_ = o.titolo_;
    etichetta_ = o.etichetta_;
    intestazione_ = o.intestazione_;
    piede_ = o.piede_;
    zoom_ = o.zoom_;
    grigliaSchermo_ = o.grigliaSchermo_;
    grigliaCarta_ = o.grigliaCarta_;
    orizzontale_ = o.orizzontale_;
    immagini_ = o.immagini_;
    prossimaImmagine_ = o.prossimaImmagine_;
    return *this;
}

ModelloFoglio::ModelloFoglio(ModelloFoglio&&) noexcept = default;
ModelloFoglio& ModelloFoglio::operator=(ModelloFoglio&&) noexcept = default;

void ModelloFoglio::azzera()
{
    auto inizio = std::move(StartEdit);
    *this = ModelloFoglio();
    StartEdit = std::move(inizio);
}

bool ModelloFoglio::rifiuta(const QString& motivo) const
{
    errore_ = motivo;
    return false;
}

bool ModelloFoglio::cellaValida(int riga, int colonna) const
{
    if (riga >= 1 && riga <= kRigheFoglio && colonna >= 1 && colonna <= kColonneFoglio)
        return true;
    return rifiuta(QStringLiteral("Cella fuori dal foglio"));
}

QString ModelloFoglio::nomeColonna(int colonna)
{
    QString s;
    while (colonna > 0) {
        const int r = (colonna - 1) % 26;
        s.prepend(QChar(u'A' + r));
        colonna = (colonna - 1) / 26;
    }
    return s;
}

QString ModelloFoglio::CellReferenceText(int riga, int colonna, bool assoluto)
{
    const QString d = assoluto ? QStringLiteral("$") : QString();
    return d + nomeColonna(colonna) + d + QString::number(riga);
}

bool ModelloFoglio::leggiRiferimento(const QString& testo, AreaCelle& area)
{
    const QString t = testo.trimmed();
    const QStringList parti = t.split(u':');
    if (parti.size() > 2)
        return false;
    foglio::Formula f;
    QString errore;
    std::vector<foglio::RifCella> rif;
    for (const QString& p : parti) {
        if (!foglio::analizza(p.trimmed(), f, errore) || f.pezzi.size() != 1 || f.pezzi[0].tipo != foglio::Pezzo::Rif)
            return false;
        rif.push_back(f.pezzi[0].rif);
    }
    const auto& a = rif.front();
    const auto& b = rif.back();
    area = {std::min(a.riga, b.riga), std::min(a.colonna, b.colonna), std::max(a.riga, b.riga),
            std::max(a.colonna, b.colonna)};
    return true;
}

TipoCella ModelloFoglio::tipoCella(int riga, int colonna) const
{
    const Cella* c = d_->cella(riga, colonna);
    return c ? c->tipo : TipoCella::Vuota;
}

ValoreCella ModelloFoglio::valore(int riga, int colonna) const
{
    d_->ricalcola();
    return d_->valore(riga, colonna);
}

QString ModelloFoglio::CellText(int riga, int colonna) const
{
    const Cella* c = d_->cella(riga, colonna);
    if (!c || c->tipo == TipoCella::Vuota)
        return {};
    if (c->tipo == TipoCella::Testo)
        return c->testo;
    const ValoreCella v = valore(riga, colonna);
    if (v.tipo == ValoreCella::Numero)
        return formattaFoglio(v.numero, d_->formati[size_t(c->formato)].formatoNumero);
    return v.testo;
}

QString ModelloFoglio::testoImmesso(int riga, int colonna) const
{
    const Cella* c = d_->cella(riga, colonna);
    if (!c)
        return {};
    switch (c->tipo) {
    case TipoCella::Vuota:
        return {};
    case TipoCella::Testo:
        return c->testo;
    case TipoCella::Numero:
        return formatta(c->numero, QString());
    case TipoCella::Formula:
        return u'=' + c->formula->formula.testo();
    }
    return {};
}

bool ModelloFoglio::CellText(int riga, int colonna, const QString& testo)
{
    if (!cellaValida(riga, colonna))
        return false;
    if (testo.isEmpty()) {
        if (Cella* c = d_->cella(riga, colonna)) {
            d_->svuota(*c);
            d_->pulisci(riga, colonna);
        }
    } else {
        Cella& c = d_->crea(riga, colonna);
        d_->svuota(c);
        c.tipo = TipoCella::Testo;
        c.testo = testo;
    }
    d_->cambiato();
    return true;
}

double ModelloFoglio::CellNumber(int riga, int colonna) const
{
    const ValoreCella v = valore(riga, colonna);
    return v.tipo == ValoreCella::Numero ? v.numero : 0.0;
}

bool ModelloFoglio::CellNumber(int riga, int colonna, double numero)
{
    if (!cellaValida(riga, colonna))
        return false;
    if (!std::isfinite(numero))
        return rifiuta(QStringLiteral("Numero non valido"));
    Cella& c = d_->crea(riga, colonna);
    d_->svuota(c);
    c.tipo = TipoCella::Numero;
    c.numero = numero;
    d_->cambiato();
    return true;
}

QString ModelloFoglio::CellFormula(int riga, int colonna) const
{
    const Cella* c = d_->cella(riga, colonna);
    return c && c->tipo == TipoCella::Formula ? c->formula->formula.testo() : QString();
}

bool ModelloFoglio::CellFormula(int riga, int colonna, const QString& formula)
{
    if (!cellaValida(riga, colonna))
        return false;
    QString testo = formula.trimmed();
    if (testo.startsWith(u'='))
        testo.remove(0, 1);
    auto df = std::make_unique<DatiFormula>();
    QString errore;
    if (!foglio::analizza(testo, df->formula, errore))
        return rifiuta(errore);
    Cella& c = d_->crea(riga, colonna);
    d_->svuota(c);
    ++d_->formule;
    c.tipo = TipoCella::Formula;
    c.formula = std::move(df);
    d_->cambiato();
    return true;
}

// ---- selection ----------------------------------------------------------

bool ModelloFoglio::GoToCell(int riga, int colonna)
{
    if (!cellaValida(riga, colonna))
        return false;
    riga_ = riga;
    colonna_ = colonna;
    selezione_ = {riga, colonna, riga, colonna};
    return true;
}

void ModelloFoglio::GetCurrentCell(int& riga, int& colonna) const
{
    riga = riga_;
    colonna = colonna_;
}

bool ModelloFoglio::SelectCells(int r1, int c1, int r2, int c2)
{
    if (r1 == -1) {
        r1 = 1;
        r2 = kRigheFoglio;
    }
    if (c1 == -1) {
        c1 = 1;
        c2 = kColonneFoglio;
    }
    if (!cellaValida(r1, c1) || !cellaValida(r2, c2))
        return false;
    selezione_ = {std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
    riga_ = selezione_.primaRiga;
    colonna_ = selezione_.primaColonna;
    return true;
}

void ModelloFoglio::GetSelectionBounds(int, int& r1, int& c1, int& r2, int& c2) const
{
    r1 = selezione_.primaRiga;
    c1 = selezione_.primaColonna;
    r2 = selezione_.ultimaRiga;
    c2 = selezione_.ultimaColonna;
}

QString ModelloFoglio::SelectionReference() const
{
    const QString a = CellReferenceText(selezione_.primaRiga, selezione_.primaColonna, false);
    if (selezione_.primaRiga == selezione_.ultimaRiga && selezione_.primaColonna == selezione_.ultimaColonna)
        return a;
    return a + u':' + CellReferenceText(selezione_.ultimaRiga, selezione_.ultimaColonna, false);
}

bool ModelloFoglio::SelectionReference(const QString& riferimento)
{
    AreaCelle a;
    if (!leggiRiferimento(riferimento, a))
        return rifiuta(QStringLiteral("Riferimento non valido: ") + riferimento);
    return SelectCells(a.primaRiga, a.primaColonna, a.ultimaRiga, a.ultimaColonna);
}

int ModelloFoglio::LastUsedRow() const
{
    for (auto it = d_->righe.rbegin(); it != d_->righe.rend(); ++it)
        for (const Cella& c : it->celle)
            if (c.tipo != TipoCella::Vuota)
                return it->indice;
    return 0;
}

int ModelloFoglio::LastUsedColumn() const
{
    int ultima = 0;
    for (const Riga& r : d_->righe)
        for (auto it = r.celle.rbegin(); it != r.celle.rend(); ++it)
            if (it->tipo != TipoCella::Vuota) {
                ultima = std::max(ultima, it->colonna);
                break;
            }
    return ultima;
}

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
    if (r1 == -1 || r2 == -1) {
        r1 = 1;
        r2 = kRigheFoglio;
    }
    if (c1 == -1 || c2 == -1) {
        c1 = 1;
        c2 = kColonneFoglio;
    }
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
    if (r1 == -1 || r2 == -1) {
        r1 = 1;
        r2 = kRigheFoglio;
    }
    if (c1 == -1 || c2 == -1) {
        c1 = 1;
        c2 = kColonneFoglio;
    }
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

// ---- settings, pictures, files ------------------------------------------

QString ModelloFoglio::SheetLabel(int) const
{
    return etichetta_;
}

bool ModelloFoglio::SheetLabel(int foglio, const QString& nome)
{
    if (foglio != 1)
        return rifiuta(QStringLiteral("Il foglio non esiste"));
    // The workbook format allows 31 characters and none of these.
    static const QString vietati = QStringLiteral("[]:*?/\\");
    if (nome.isEmpty() || nome.size() > 31 || std::any_of(nome.begin(), nome.end(), [](QChar c) {
            return vietati.contains(c);
        }))
        return rifiuta(QStringLiteral("Nome del foglio non valido: ") + nome);
    etichetta_ = nome;
    return true;
}

bool ModelloFoglio::ZoomPercent(int percento)
{
    if (percento < 25 || percento > 400)
        return rifiuta(QStringLiteral("Lo zoom va da 25 a 400"));
    zoom_ = percento;
    return true;
}

int ModelloFoglio::PlacePicture(double sinistra, double alto, double destra, double basso, const QByteArray& png)
{
    static const QByteArray firma("\x89PNG\r\n\x1a\n", 8);
    if (!png.startsWith(firma))
        return rifiuta(QStringLiteral("L'immagine non è un PNG")), 0;
    if (!(sinistra >= 1 && alto >= 1 && destra > sinistra && basso > alto && destra <= kColonneFoglio + 1 &&
          basso <= kRigheFoglio + 1))
        return rifiuta(QStringLiteral("Posizione dell'immagine non valida")), 0;
    ImmagineFoglio im;
    im.id = prossimaImmagine_++;
    im.sinistra = sinistra;
    im.alto = alto;
    im.destra = destra;
    im.basso = basso;
    im.png = png;
    immagini_.push_back(std::move(im));
    return immagini_.back().id;
}

bool ModelloFoglio::togliImmagine(int id)
{
    return std::erase_if(immagini_, [id](const ImmagineFoglio& i) { return i.id == id; }) > 0;
}

bool ModelloFoglio::WriteWorkbook(const QString& percorso)
{
    QString errore;
    if (!scriviCartella(*this, percorso, errore))
        return rifiuta(errore);
    return true;
}

bool ModelloFoglio::ReadWorkbook(const QString& percorso)
{
    ModelloFoglio letto;
    QString errore;
    if (!leggiCartella(letto, percorso, errore))
        return rifiuta(errore);
    letto.StartEdit = std::move(StartEdit);  // the window's hook stays with the window
    *this = std::move(letto);
    return true;
}

bool ModelloFoglio::iniziaModifica(int riga, int colonna)
{
    bool annulla = false;
    if (StartEdit)
        StartEdit(riga, colonna, annulla);
    return !annulla;
}

void ModelloFoglio::perOgniCella(const std::function<void(int, int)>& f) const
{
    for (const Riga& r : d_->righe)
        for (const Cella& c : r.celle)
            f(r.indice, c.colonna);
}

std::vector<std::pair<int, int>> ModelloFoglio::larghezzeImpostate() const
{
    return {d_->larghezze.begin(), d_->larghezze.end()};
}

std::vector<std::pair<int, int>> ModelloFoglio::altezzeImpostate() const
{
    std::vector<std::pair<int, int>> v;
    for (const Riga& r : d_->righe)
        if (r.altezza >= 0)
            v.emplace_back(r.indice, r.altezza);
    return v;
}

}  // namespace lumera
