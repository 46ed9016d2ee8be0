#include "spreadsheet/foglio.h"

#include "core/format.h"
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
    return formatta(numero, scambiaSeparatori(formato));
}

QString scambiaSeparatori(const QString& formato)
{
    QString p = formato;
    for (QChar& c : p) {
        if (c == u'.')
            c = u',';
        else if (c == u',')
            c = u'.';
    }
    return p;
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
