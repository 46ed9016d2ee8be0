#include "spreadsheet/formula.h"

#include "core/money.h"

#include <cmath>

namespace lumera::foglio {

namespace {

const QString kRif = QStringLiteral("#RIF!");
const QString kValore = QStringLiteral("#VALORE!");
const QString kDiv0 = QStringLiteral("#DIV/0!");

// Parentheses, function calls and signs nest no deeper than this: the
// check and the evaluation go down one call per level.
constexpr int kAnnidamentoMassimo = 200;
const QString kTroppoAnnidata = QStringLiteral("Formula troppo annidata: più di 200 livelli di parentesi");

bool lettera(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool cifra(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A reference at position i: [$]letters[$]digits, not followed by a letter,
// a digit or "(" (which would make it a name).
bool leggiRif(const QString& t, qsizetype& i, RifCella& r)
{
    qsizetype j = i;
    r = RifCella{};
    if (j < t.size() && t[j] == u'$') {
        r.colonnaAssoluta = true;
        ++j;
    }
    const qsizetype inizioLettere = j;
    long long colonna = 0;
    bool minuscolo = false;
    while (j < t.size() && lettera(t[j])) {
        minuscolo = minuscolo || t[j].isLower();
        colonna = colonna * 26 + (t[j].toUpper().unicode() - u'A' + 1);
        if (colonna > kColonneFoglio)
            return false;
        ++j;
    }
    if (j == inizioLettere)
        return false;
    if (j < t.size() && t[j] == u'$') {
        r.rigaAssoluta = true;
        ++j;
    }
    const qsizetype inizioCifre = j;
    long long riga = 0;
    while (j < t.size() && cifra(t[j])) {
        riga = riga * 10 + (t[j].unicode() - u'0');
        if (riga > kRigheFoglio)
            return false;
        ++j;
    }
    if (j == inizioCifre || riga < 1)
        return false;
    if (j < t.size() && (lettera(t[j]) || cifra(t[j]) || t[j] == u'(' || t[j] == u'_'))
        return false;
    r.riga = int(riga);
    r.colonna = int(colonna);
    r.minuscolo = minuscolo;
    i = j;
    return true;
}

// Recursive descent over the pieces, used both to check and to evaluate.
class Valutatore {
public:
    Valutatore(const std::vector<Pezzo>& p, const LettoreCelle* l) : p_(p), l_(l)
    {
        salta();
    }

    bool finito() const { return i_ >= p_.size(); }
    bool errato() const { return !errore_.isEmpty(); }
    QString errore() const { return errore_; }

    ValoreCella espressione()
    {
        ValoreCella a = termine();
        while (!errato() && corrente(Pezzo::Operatore) && (p_[i_].testo == u"+" || p_[i_].testo == u"-")) {
            const bool piu = p_[i_].testo == u"+";
            avanza();
            ValoreCella b = termine();
            a = somma(a, b, piu);
        }
        return a;
    }

private:
    bool corrente(Pezzo::Tipo t) const { return i_ < p_.size() && p_[i_].tipo == t; }
    void salta()
    {
        while (i_ < p_.size() && p_[i_].tipo == Pezzo::Spazio)
            ++i_;
    }
    void avanza()
    {
        ++i_;
        salta();
    }
    ValoreCella sbaglia(const QString& e)
    {
        if (errore_.isEmpty())
            errore_ = e;
        return {};
    }

    static ValoreCella numero(double x)
    {
        ValoreCella v;
        v.tipo = ValoreCella::Numero;
        v.numero = x;
        return v;
    }
    static ValoreCella errore(const QString& e)
    {
        ValoreCella v;
        v.tipo = ValoreCella::Errore;
        v.testo = e;
        return v;
    }
    // The operand of arithmetic: empty is 0, a text is an error.
    static bool operando(const ValoreCella& v, double& x, ValoreCella& err)
    {
        switch (v.tipo) {
        case ValoreCella::Vuoto:
            x = 0;
            return true;
        case ValoreCella::Numero:
            x = v.numero;
            return true;
        case ValoreCella::Testo:
            err = errore(kValore);
            return false;
        case ValoreCella::Errore:
            err = v;
            return false;
        }
        return false;
    }

    static ValoreCella somma(const ValoreCella& a, const ValoreCella& b, bool piu)
    {
        double x = 0, y = 0;
        ValoreCella e;
        if (!operando(a, x, e) || !operando(b, y, e))
            return e;
        if (esattoInMoney(x) && esattoInMoney(y)) {
            const Money m = piu ? Money::fromDouble(x) + Money::fromDouble(y)
                                : Money::fromDouble(x) - Money::fromDouble(y);
            if (m.inRange())
                return numero(m.toDouble());
        }
        return numero(piu ? x + y : x - y);
    }

    ValoreCella termine()
    {
        ValoreCella a = unario();
        while (!errato() && corrente(Pezzo::Operatore) && (p_[i_].testo == u"*" || p_[i_].testo == u"/")) {
            const bool per = p_[i_].testo == u"*";
            avanza();
            ValoreCella b = unario();
            double x = 0, y = 0;
            ValoreCella e;
            if (!operando(a, x, e) || !operando(b, y, e)) {
                a = e;
                continue;
            }
            if (!per && y == 0)
                a = errore(kDiv0);
            else
                a = numero(per ? x * y : x / y);
        }
        return a;
    }

    // One level deeper for the duration of a nested part; false past the bound.
    struct Livello {
        Valutatore& v;
        explicit Livello(Valutatore& x) : v(x) { ++v.livello_; }
        ~Livello() { --v.livello_; }
        bool troppo() const { return v.livello_ > kAnnidamentoMassimo; }
    };

    ValoreCella unario()
    {
        if (corrente(Pezzo::Operatore) && (p_[i_].testo == u"-" || p_[i_].testo == u"+")) {
            const bool meno = p_[i_].testo == u"-";
            avanza();
            const Livello l(*this);
            if (l.troppo())
                return sbaglia(kTroppoAnnidata);
            ValoreCella v = unario();
            double x = 0;
            ValoreCella e;
            if (!operando(v, x, e))
                return e;
            return numero(meno ? -x : x);
        }
        return primario();
    }

    // A reference or range at the current piece: its area (true) or not.
    bool area(AreaCelle& a)
    {
        if (!corrente(Pezzo::Rif))
            return false;
        const RifCella r1 = p_[i_].rif;
        avanza();
        RifCella r2 = r1;
        if (corrente(Pezzo::DuePunti)) {
            avanza();
            if (!corrente(Pezzo::Rif)) {
                sbaglia(QStringLiteral("Intervallo incompleto"));
                return true;
            }
            r2 = p_[i_].rif;
            avanza();
        }
        a = {std::min(r1.riga, r2.riga), std::min(r1.colonna, r2.colonna), std::max(r1.riga, r2.riga),
             std::max(r1.colonna, r2.colonna)};
        return true;
    }

    ValoreCella primario()
    {
        if (i_ >= p_.size())
            return sbaglia(QStringLiteral("Formula incompleta"));
        const Pezzo& p = p_[i_];
        switch (p.tipo) {
        case Pezzo::Numero:
            avanza();
            return numero(p.numero);
        case Pezzo::Errore:
            avanza();
            return errore(p.testo);
        case Pezzo::Rif: {
            AreaCelle a;
            area(a);
            if (a.primaRiga != a.ultimaRiga || a.primaColonna != a.ultimaColonna)
                return errore(kValore);  // a range outside a function
            if (!l_)
                return {};
            return l_->cella(a.primaRiga, a.primaColonna);
        }
        case Pezzo::Aperta: {
            avanza();
            const Livello l(*this);
            if (l.troppo())
                return sbaglia(kTroppoAnnidata);
            ValoreCella v = espressione();
            if (!corrente(Pezzo::Chiusa))
                return sbaglia(QStringLiteral("Manca una parentesi chiusa"));
            avanza();
            return v;
        }
        case Pezzo::Nome:
            return funzione();
        default:
            return sbaglia(QStringLiteral("Formula non valida"));
        }
    }

    ValoreCella funzione()
    {
        const QString nome = p_[i_].testo.toUpper();
        if (nome != u"SUM")
            return sbaglia(QStringLiteral("Funzione sconosciuta: ") + p_[i_].testo);
        avanza();
        if (!corrente(Pezzo::Aperta))
            return sbaglia(QStringLiteral("Manca una parentesi aperta"));
        avanza();
        const Livello l(*this);
        if (l.troppo())
            return sbaglia(kTroppoAnnidata);
        Money esatta;
        double doppia = 0;
        bool tuttaEsatta = true;
        ValoreCella err;
        auto aggiungi = [&](const ValoreCella& v, bool daArea) {
            if (err.tipo == ValoreCella::Errore)
                return;
            if (v.tipo == ValoreCella::Errore) {
                err = v;
                return;
            }
            if (v.tipo == ValoreCella::Testo) {
                if (!daArea)
                    err = errore(kValore);
                return;  // a range passes over texts
            }
            if (v.tipo != ValoreCella::Numero)
                return;
            doppia += v.numero;
            if (tuttaEsatta && esattoInMoney(v.numero))
                esatta += Money::fromDouble(v.numero);
            else
                tuttaEsatta = false;
        };
        bool primo = true;
        while (!errato() && !corrente(Pezzo::Chiusa)) {
            if (!primo) {
                if (!corrente(Pezzo::Separatore))
                    return sbaglia(QStringLiteral("Manca un separatore"));
                avanza();
            }
            primo = false;
            // A lone reference or range is read as a range; anything else as an expression.
            const size_t inizio = i_;
            AreaCelle a;
            if (area(a) && (corrente(Pezzo::Separatore) || corrente(Pezzo::Chiusa))) {
                if (l_)
                    l_->area(a, [&](const ValoreCella& v) { aggiungi(v, true); });
                continue;
            }
            i_ = inizio;
            aggiungi(espressione(), false);
        }
        if (!corrente(Pezzo::Chiusa))
            return sbaglia(QStringLiteral("Manca una parentesi chiusa"));
        avanza();
        if (err.tipo == ValoreCella::Errore)
            return err;
        if (tuttaEsatta && esatta.inRange())
            return numero(esatta.toDouble());
        return numero(doppia);
    }

    const std::vector<Pezzo>& p_;
    const LettoreCelle* l_;
    size_t i_ = 0;
    int livello_ = 0;
    QString errore_;
};

}  // namespace

bool esattoInMoney(double x)
{
    if (!std::isfinite(x))
        return false;
    const Money m = Money::fromDouble(x);
    return m.inRange() && m.toDouble() == x;
}

QString RifCella::testo() const
{
    QString c = ModelloFoglio::nomeColonna(colonna);
    if (minuscolo)
        c = c.toLower();
    return (colonnaAssoluta ? QStringLiteral("$") : QString()) + c + (rigaAssoluta ? QStringLiteral("$") : QString()) +
           QString::number(riga);
}

QString Formula::testo() const
{
    QString t;
    for (const Pezzo& p : pezzi)
        t += p.tipo == Pezzo::Rif ? p.rif.testo() : p.testo;
    return t;
}

QString Formula::testoMaiuscolo() const
{
    QString t;
    for (const Pezzo& p : pezzi) {
        if (p.tipo == Pezzo::Rif) {
            RifCella r = p.rif;
            r.minuscolo = false;
            t += r.testo();
        } else {
            t += p.tipo == Pezzo::Nome ? p.testo.toUpper() : p.testo;
        }
    }
    return t;
}

bool analizza(const QString& testo, Formula& formula, QString& errore)
{
    Formula f;
    qsizetype i = 0;
    while (i < testo.size()) {
        const QChar c = testo[i];
        Pezzo p;
        const qsizetype inizio = i;
        RifCella r;
        if (c.isSpace()) {
            while (i < testo.size() && testo[i].isSpace())
                ++i;
            p.tipo = Pezzo::Spazio;
        } else if (cifra(c) || (c == u'.' && i + 1 < testo.size() && cifra(testo[i + 1]))) {
            while (i < testo.size() && (cifra(testo[i]) || testo[i] == u'.'))
                ++i;
            if (i < testo.size() && (testo[i] == u'E' || testo[i] == u'e') && i + 1 < testo.size() &&
                (cifra(testo[i + 1]) || ((testo[i + 1] == u'+' || testo[i + 1] == u'-') && i + 2 < testo.size() &&
                                         cifra(testo[i + 2])))) {
                i += 2;
                while (i < testo.size() && cifra(testo[i]))
                    ++i;
            }
            bool ok = false;
            p.tipo = Pezzo::Numero;
            p.numero = testo.mid(inizio, i - inizio).toDouble(&ok);
            if (!ok) {
                errore = QStringLiteral("Numero non valido nella formula");
                return false;
            }
        } else if ((c == u'$' || lettera(c)) && leggiRif(testo, i, r)) {
            p.tipo = Pezzo::Rif;
            p.rif = r;
        } else if (lettera(c)) {
            while (i < testo.size() && (lettera(testo[i]) || cifra(testo[i]) || testo[i] == u'.' || testo[i] == u'_'))
                ++i;
            p.tipo = Pezzo::Nome;
        } else if (c == u'#') {
            for (const QString& e : {kRif, kValore, kDiv0, QStringLiteral("#CIRC!")})
                if (testo.mid(i, e.size()).compare(e, Qt::CaseInsensitive) == 0) {
                    i += e.size();
                    p.tipo = Pezzo::Errore;
                    break;
                }
            if (p.tipo != Pezzo::Errore) {
                errore = QStringLiteral("Formula non valida");
                return false;
            }
        } else if (c == u'+' || c == u'-' || c == u'*' || c == u'/') {
            ++i;
            p.tipo = Pezzo::Operatore;
        } else if (c == u'(') {
            ++i;
            p.tipo = Pezzo::Aperta;
        } else if (c == u')') {
            ++i;
            p.tipo = Pezzo::Chiusa;
        } else if (c == u':') {
            ++i;
            p.tipo = Pezzo::DuePunti;
        } else if (c == u',' || c == u';') {
            ++i;
            p.tipo = Pezzo::Separatore;
        } else {
            errore = QStringLiteral("Carattere non valido nella formula: ") + c;
            return false;
        }
        p.testo = testo.mid(inizio, i - inizio);
        if (p.tipo == Pezzo::Errore)
            p.testo = p.testo.toUpper();
        f.pezzi.push_back(std::move(p));
    }
    Valutatore v(f.pezzi, nullptr);
    if (v.finito()) {
        errore = QStringLiteral("Formula vuota");
        return false;
    }
    v.espressione();
    if (v.errato()) {
        errore = v.errore();
        return false;
    }
    if (!v.finito()) {
        errore = QStringLiteral("Formula non valida");
        return false;
    }
    formula = std::move(f);
    return true;
}

Formula formulaIlleggibile(const QString& testo)
{
    Formula f;
    Pezzo p;
    p.tipo = Pezzo::Illeggibile;
    p.testo = testo;
    f.pezzi.push_back(std::move(p));
    return f;
}

namespace {

int& coordinata(RifCella& r, bool righe)
{
    return righe ? r.riga : r.colonna;
}

int altra(const RifCella& r, bool righe)
{
    return righe ? r.colonna : r.riga;
}

Pezzo pezzoRif()
{
    Pezzo p;
    p.tipo = Pezzo::Errore;
    p.testo = kRif;
    return p;
}

}  // namespace

bool sposta(Formula& formula, const Spostamento& s)
{
    bool cambiato = false;
    const int tolti = s.n < 0 ? -s.n : 0;
    const int fineTolti = s.da + tolti - 1;
    auto dentro = [&](int altroDa, int altroA) { return altroDa >= s.altroDa && altroA <= s.altroA; };
    std::vector<Pezzo>& p = formula.pezzi;
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i].tipo != Pezzo::Rif)
            continue;
        // A range: "ref : ref" with optional blanks in between.
        size_t j = i + 1;
        while (j < p.size() && p[j].tipo == Pezzo::Spazio)
            ++j;
        size_t k = j + 1;
        while (k < p.size() && p[k].tipo == Pezzo::Spazio)
            ++k;
        const bool intervallo = j < p.size() && p[j].tipo == Pezzo::DuePunti && k < p.size() && p[k].tipo == Pezzo::Rif;
        if (!intervallo) {
            RifCella& r = p[i].rif;
            if (!dentro(altra(r, s.righe), altra(r, s.righe)))
                continue;
            int& x = coordinata(r, s.righe);
            if (x < s.da)
                continue;
            if (s.n > 0) {
                x += s.n;
            } else if (x <= fineTolti) {
                p[i] = pezzoRif();
            } else {
                x -= tolti;
            }
            cambiato = true;
            continue;
        }
        RifCella& a = p[i].rif;
        RifCella& b = p[k].rif;
        const int altroDa = std::min(altra(a, s.righe), altra(b, s.righe));
        const int altroA = std::max(altra(a, s.righe), altra(b, s.righe));
        if (dentro(altroDa, altroA)) {
            int& x1 = coordinata(a, s.righe);
            int& x2 = coordinata(b, s.righe);
            int lo = std::min(x1, x2), hi = std::max(x1, x2);
            const int lo0 = lo, hi0 = hi;
            bool perso = false;
            if (s.n > 0) {
                if (lo >= s.da)
                    lo += s.n;
                if (hi >= s.da)
                    hi += s.n;
            } else {
                auto dopo = [&](int x) { return x > fineTolti ? x - tolti : x; };
                if (lo >= s.da && hi <= fineTolti) {
                    perso = true;
                } else {
                    lo = lo >= s.da && lo <= fineTolti ? s.da : dopo(lo);
                    hi = hi >= s.da && hi <= fineTolti ? s.da - 1 : dopo(hi);
                }
            }
            if (perso) {
                p[i] = pezzoRif();
                p.erase(p.begin() + qsizetype(i) + 1, p.begin() + qsizetype(k) + 1);
                cambiato = true;
                continue;
            }
            if (lo != lo0 || hi != hi0) {
                const bool primoBasso = x1 <= x2;
                x1 = primoBasso ? lo : hi;
                x2 = primoBasso ? hi : lo;
                cambiato = true;
            }
        }
        i = k;
    }
    return cambiato;
}

void trasla(Formula& formula, int righe, int colonne)
{
    for (Pezzo& p : formula.pezzi) {
        if (p.tipo != Pezzo::Rif)
            continue;
        if (!p.rif.rigaAssoluta)
            p.rif.riga += righe;
        if (!p.rif.colonnaAssoluta)
            p.rif.colonna += colonne;
        if (p.rif.riga < 1 || p.rif.riga > kRigheFoglio || p.rif.colonna < 1 || p.rif.colonna > kColonneFoglio)
            p = pezzoRif();
    }
}

ValoreCella calcola(const Formula& formula, const LettoreCelle& lettore)
{
    Valutatore v(formula.pezzi, &lettore);
    ValoreCella r = v.espressione();
    if (v.errato()) {
        r = {};
        r.tipo = ValoreCella::Errore;
        r.testo = kValore;
    }
    return r;
}

}  // namespace lumera::foglio
