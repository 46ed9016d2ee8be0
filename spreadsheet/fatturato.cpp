#include "spreadsheet/fatturato.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/edition.h"
#include "core/engine/vmx.h"
#include "core/format.h"
#include "core/ui.h"

#include <QHash>

#include <algorithm>
#include <cctype>
#include <deque>
#include <numeric>
#include <cmath>
#include <functional>

namespace lumera {

namespace {

constexpr int kPosAperturaFa = 22;

// Where the customer index would first meet an agent: the customer's index
// value (its first 5 characters, trailing blanks off; bytes compare as the
// index orders them), the record's place in storage order (primary key
// order, which breaks ties in the index) and which of its two fields.
struct PrimoIncontro {
    QByteArray cliente;
    qint64 riga = 0;
    int campo = 0;
    bool operator<(const PrimoIncontro& o) const
    {
        if (const int c = cliente.compare(o.cliente); c != 0)
            return c < 0;
        return riga != o.riga ? riga < o.riga : campo < o.campo;
    }
};

// A customer code as the customer index holds it; empty: not in the index.
QByteArrayView chiaveIndiceCliente(QByteArrayView cliente)
{
    constexpr int kLarghezza = 5;
    qsizetype fine = 0;
    for (int caratteri = 0; fine < cliente.size() && caratteri < kLarghezza; ++caratteri) {
        ++fine;
        while (fine < cliente.size() && (uchar(cliente[fine]) & 0xC0) == 0x80)
            ++fine;
    }
    while (fine > 0 && cliente[fine - 1] == ' ')
        --fine;
    return cliente.first(fine);
}

}  // namespace

int meseFatturato(const QString& data)
{
    const QString mm = data.mid(4, 2);
    if (mm.isEmpty() || mm == QStringLiteral("00"))
        return 0;
    const double m = std::nearbyint(Val(mm));
    return m >= 1 && m <= 12 ? int(m) : -1;
}

namespace {

// The month of a stored date: two digits read in place, anything else the long way.
int meseDi(QByteArrayView data)
{
    if (data.size() >= 6 && std::isdigit(uchar(data[4])) && std::isdigit(uchar(data[5]))) {
        const int m = (data[4] - '0') * 10 + (data[5] - '0');
        return m <= 12 ? m : -1;
    }
    return meseFatturato(QString::fromUtf8(data));
}

}  // namespace

QString annoPrecedente(const QString& anno, int indietro)
{
    return Str(Val(anno) - indietro).trimmed();
}

double valoreGrafico(Money importo, bool lire)
{
    return divideRound(importo, std::int64_t(profiloValuta(lire).scalaGrafico), Rounding::LiraDown).toDouble();
}

namespace {

enum class Scansione { Letta, Assente, Fallita };

// Year `anno`'s "fa" opened (the working year through its own open, an
// earlier one by name) and `campi` read along `indice`; `riga` returning
// false stops the read, which still counts as read. A missing earlier year
// is Assente, silently; every failure is reported.
Scansione scorriAnno(const QString& anno, int indice, const QStringList& campi,
                     const std::function<bool(const VmxCampiLetti&)>& riga)
{
    const Sessione& s = contesto().sessione;
    const bool corrente = anno == s.annolavoro;
    ArchivioAperto fa;
    if (corrente) {
        if (apriAnnoCorrente(fa, kArchivioFa, kPosAperturaFa) != VmxOk)
            return Scansione::Fallita;
    } else if (const int st = fa.apri(nomeArchivio(s.cartelladati, QStringLiteral("fa"), anno, s.codiceazienda));
               st != VmxOk) {
        // A year the company did not keep counts 0; one that will not open is told.
        if (st == VmxNoFile)
            return Scansione::Assente;
        controlla(st, Operazione::apertura, kArchivioFa, kPosAperturaFatturatoPrecedente);
        return Scansione::Fallita;
    }
    const int st = vmxLeggiCampi(fa.h, indice, QString(), campi, riga);
    if (st != VmxNotFound && st != VmxOk) {
        controlla(st, Operazione::lettura, kArchivioFa,
                  corrente ? kPosLetturaFatturato : kPosLetturaFatturatoPrecedente);
        return Scansione::Fallita;
    }
    return Scansione::Letta;
}

}  // namespace

bool leggiFatturato(const QString& anno, bool conAgenti, FatturatoAnno& f)
{
    f = FatturatoAnno{};
    QStringList campi{QStringLiteral("datadocumento"), QStringLiteral("totalemerce")};
    if (conAgenti)
        campi << QStringLiteral("agente1") << QStringLiteral("agente2") << QStringLiteral("cliente");
    // One pass in storage order; the agents come out in the order the
    // customer index meets them (sums in Money are the same in any order).
    // A record without a customer is not in that index and counts nowhere.
    std::deque<QByteArray> chiavi;  // the agents' codes, kept in place for the views below
    QHash<QByteArrayView, size_t> posti;
    std::vector<PrimoIncontro> primi;
    qint64 riga = 0;
    const Scansione esito = scorriAnno(anno, 0, campi, [&](const VmxCampiLetti& r) {
        QByteArrayView cliente;
        if (conAgenti) {
            cliente = chiaveIndiceCliente(r.bytes(4));
            if (cliente.isEmpty())
                return true;
        }
        ++riga;
        const int m = meseDi(r.bytes(0));
        const Money importo = Money::fromDouble(r.number(1));
        if (m >= 0)
            f.mesi[size_t(m)] += importo;
        if (!conAgenti)
            return true;
        auto conta = [&](QByteArrayView codice, int campo) {
            auto it = posti.constFind(codice);
            if (it == posti.cend()) {
                chiavi.emplace_back(codice.toByteArray());
                it = posti.insert(QByteArrayView(chiavi.back()), f.agenti.size());
                f.agenti.push_back(FatturatoAgente{QString::fromUtf8(codice), {}});
                primi.push_back(PrimoIncontro{cliente.toByteArray(), riga, campo});
            } else if (PrimoIncontro& p = primi[*it]; cliente < QByteArrayView(p.cliente)) {
                p = PrimoIncontro{cliente.toByteArray(), riga, campo};
            }
            if (m >= 0)
                f.agenti[*it].mesi[size_t(m)] += importo;
        };
        const QByteArrayView a1 = r.bytes(2), a2 = r.bytes(3);
        if (!a1.isEmpty())
            conta(a1, 0);
        // A document counts once for an agent named in both fields.
        if (!a2.isEmpty() && a2 != a1)
            conta(a2, 1);
        return true;
    });
    if (esito == Scansione::Fallita) {
        f = FatturatoAnno{};
        return false;
    }
    std::vector<size_t> ordine(f.agenti.size());
    std::iota(ordine.begin(), ordine.end(), size_t(0));
    std::sort(ordine.begin(), ordine.end(), [&](size_t x, size_t y) { return primi[x] < primi[y]; });
    std::vector<FatturatoAgente> ordinati;
    ordinati.reserve(ordine.size());
    for (size_t i : ordine)
        ordinati.push_back(std::move(f.agenti[i]));
    f.agenti = std::move(ordinati);
    return true;
}

QString campoAttributo(AttributoFatturato a)
{
    switch (a) {
    case AttributoFatturato::Zona: return QStringLiteral("zona");
    case AttributoFatturato::TipoCliente: return QStringLiteral("tipologia");
    case AttributoFatturato::Provincia: break;
    }
    return QStringLiteral("provincia");
}

QString prefissoAttributo(AttributoFatturato a)
{
    switch (a) {
    case AttributoFatturato::Zona: return QStringLiteral("Fatturato per zona - anno ");
    case AttributoFatturato::TipoCliente: return QStringLiteral("Fatturato per tipo cliente - anno ");
    case AttributoFatturato::Provincia: break;
    }
    return QStringLiteral("Fatturato per provincia - anno ");
}

bool leggiFatturatoAttributo(AttributoFatturato attributo, const QString& anno, bool tre, FatturatoValori& f)
{
    f = FatturatoValori{};
    // A value is found by its upper-cased text: one look-up a record.
    QHash<QByteArray, int> posti;
    QByteArray chiave;
    bool troppi = false;
    const QStringList campi{campoAttributo(attributo), QStringLiteral("totalemerce")};
    for (int k = 0; k < (tre ? 3 : 1); ++k) {
        const size_t colonna = size_t(2 - k);
        const Scansione esito = scorriAnno(k == 0 ? anno : annoPrecedente(anno, k), 0, campi, [&](const VmxCampiLetti& r) {
            const QByteArrayView testo = r.bytes(0);
            bool ascii = true;
            chiave.resize(testo.size());
            for (qsizetype i = 0; i < testo.size(); ++i) {
                const char c = testo[i];
                ascii = ascii && uchar(c) < 0x80;
                chiave[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
            }
            if (!ascii)
                chiave = QString::fromUtf8(testo).toUpper().toUtf8();
            auto it = posti.constFind(chiave);
            if (it == posti.cend()) {
                if (f.valori.size() == kMassimoValoriFatturato) {
                    troppi = true;
                    return false;
                }
                it = posti.insert(chiave, int(f.valori.size()));
                f.valori << QString::fromUtf8(testo);
                f.importi.emplace_back();
            }
            f.importi[size_t(*it)][colonna] += Money::fromDouble(r.number(1));
            return true;
        });
        if (esito == Scansione::Fallita) {
            f = FatturatoValori{};
            return false;
        }
        if (troppi) {
            f = FatturatoValori{};
            ui().message(QStringLiteral("Troppi valori diversi per l'analisi (più di %1)").arg(kMassimoValoriFatturato),
                         QStringLiteral("Errore"), Icon::Exclamation);
            return false;
        }
    }
    return true;
}

// ---- The writing ----------------------------------------------------------------

AmbienteFatturato AmbienteFatturato::dalContesto()
{
    const Sessione& s = contesto().sessione;
    AmbienteFatturato a;
    a.anno = s.annolavoro;
    a.mesi = s.nomimesi;
    a.lire = profiloEdizione(s.edizione).lire();
    a.cartellaDati = s.cartelladati;
    return a;
}

namespace {

QString formatoImporti(bool lire) { return profiloValuta(lire).mascheraFoglio(QStringLiteral(" ###.###.##0,00")); }
QString formatoTotali(bool lire) { return profiloValuta(lire).mascheraTotaleFoglio(QStringLiteral(" ###.###.##0,00")); }

void arial(ModelloFoglio& f, bool grassetto)
{
    f.ApplyFont(QStringLiteral("Arial"), 11, grassetto, false, false, false, 0, false, false);
}

void titolo(ModelloFoglio& f, const QString& t, const QString& nomeFoglio)
{
    f.WorkbookTitle(t);
    // The workbook file takes 31 characters for a sheet's name: the longer
    // titles are cut there rather than leave the sheet unnamed.
    f.SheetLabel(1, nomeFoglio.left(31).trimmed());
    f.CellText(1, 1, t);
    f.GoToCell(1, 1);
    f.ApplyFont(QStringLiteral("Arial"), 18, true, false, false, false, kBlu, false, false);
}

void testo(ModelloFoglio& f, int r, int c, const QString& t)
{
    f.GoToCell(r, c);
    f.CurrentText(t);
    arial(f, false);
}

void intestazione(ModelloFoglio& f, int r, int c, const QString& t, bool grassetto)
{
    f.GoToCell(r, c);
    f.CurrentText(t);
    arial(f, grassetto);
    f.ApplyAlignment(3, false, 2, 0);
}

void importo(ModelloFoglio& f, int r, int c, Money v, bool lire)
{
    f.GoToCell(r, c);
    f.CurrentNumber(v.toDouble());
    arial(f, false);
    f.SelectionNumberFormat(formatoImporti(lire));
}

// A total: its formula, format, the double rule on top and bold.
void totale(ModelloFoglio& f, int r, int c, const QString& formula, bool lire, bool bordo = true)
{
    f.GoToCell(r, c);
    f.CurrentFormula(formula);
    f.SelectionNumberFormat(formatoTotali(lire));
    if (bordo)
        f.ApplyBorder(-1, -1, -1, 6, -1, 0, -1, 4, 4, 4, 4);
    arial(f, true);
}

// "B2+B3+...", the column's letter as the formula spells it.
QString somma(const QString& primo, const QString& lettera, int da, int a)
{
    QStringList termini{primo + QString::number(da)};
    for (int r = da + 1; r <= a; ++r)
        termini << lettera + QString::number(r);
    return termini.join(u'+');
}

// The scale must be read: the footnote is shown.
void notaScala(ModelloGrafico& g, bool lire)
{
    g.impostaStile(QStringLiteral("note.testo"), profiloValuta(lire).notaGrafico);
    g.impostaStile(QStringLiteral("note.visibile"), true);
}

void grafico(ModelloGrafico& g, const AmbienteFatturato& a, const QStringList& serie,
             const std::vector<const MesiFatturato*>& valori, const QString& titoloFoglio)
{
    QStringList punti;
    for (int m = 1; m <= 12; ++m)
        punti << a.mesi[size_t(m)].left(3);
    g.imposta(serie, punti);
    for (int s = 0; s < int(valori.size()); ++s)
        for (int m = 1; m <= 12; ++m)
            g.impostaValore(s, m - 1, valoreGrafico((*valori[size_t(s)])[size_t(m)], a.lire));
    g.impostaStile(QStringLiteral("titolo.testo"), titoloFoglio);
    notaScala(g, a.lire);
    g.impostaTipo(1);
}

}  // namespace

void scriviFatturatoMesi(ModelloFoglio& f, ModelloGrafico& g, const AmbienteFatturato& a, const MesiFatturato& mesi)
{
    const QString t = QStringLiteral("Fatturato ") + a.anno;
    titolo(f, t, t);
    for (int m = 1; m <= 12; ++m) {
        testo(f, m + 1, 1, a.mesi[size_t(m)]);
        importo(f, m + 1, 2, mesi[size_t(m)], a.lire);
    }
    totale(f, 14, 2, somma(QStringLiteral("B"), QStringLiteral("B"), 2, 13), a.lire);
    f.SetColumnWidths(1, 1, 2800);
    f.SetColumnWidths(2, 2, 3800);
    f.SetRowHeights(1, 1, 500);
    f.SetRowHeights(2, 14, 350);
    grafico(g, a, {a.anno}, {&mesi}, f.WorkbookTitle());
}

void scriviFatturatoMesiTreAnni(ModelloFoglio& f, ModelloGrafico& g, const AmbienteFatturato& a,
                                const std::array<MesiFatturato, 3>& anni)
{
    const QStringList nomi{annoPrecedente(a.anno, 2), annoPrecedente(a.anno, 1), a.anno};
    const QString t = QStringLiteral("Fatturato anno ") + nomi.join(u' ');
    titolo(f, t, t);
    for (int k = 0; k < 3; ++k)
        intestazione(f, 2, k + 2, nomi[k], true);
    for (int m = 1; m <= 12; ++m) {
        testo(f, m + 2, 1, a.mesi[size_t(m)]);
        for (int k = 0; k < 3; ++k)
            importo(f, m + 2, k + 2, anni[size_t(k)][size_t(m)], a.lire);
    }
    // The formulas as they have always been spelt.
    totale(f, 15, 2, somma(QStringLiteral("B"), QStringLiteral("B"), 3, 14), a.lire);
    totale(f, 15, 3, somma(QStringLiteral("C"), QStringLiteral("C"), 3, 13) + QStringLiteral("+c14"), a.lire);
    totale(f, 15, 4, somma(QStringLiteral("d"), QStringLiteral("D"), 3, 14), a.lire);
    f.SetColumnWidths(1, 1, 2800);
    f.SetColumnWidths(2, 4, 3800);
    f.SetRowHeights(1, 1, 500);
    f.SetRowHeights(2, 15, 350);
    grafico(g, a, nomi, {&anni[0], &anni[1], &anni[2]}, f.WorkbookTitle());
    g.impostaStile(QStringLiteral("legenda.visibile"), true);
    g.impostaStile(QStringLiteral("legenda.posizione"), 4);
    f.GoToCell(16, 1);
}

void scriviFatturatoAgenti(ModelloFoglio& f, const AmbienteFatturato& a, const std::vector<FatturatoAgente>& agenti,
                           const QStringList& nomi)
{
    const QString t = QStringLiteral("Fatturato agenti anno ") + a.anno;
    titolo(f, t, QStringLiteral("Fatturato agenti anno  ") + a.anno);
    for (int k = 2; k <= 13; ++k)
        intestazione(f, 3, k, a.mesi[size_t(k - 1)], false);
    const int n = int(agenti.size());
    for (int i = 0; i < n; ++i) {
        testo(f, i + 4, 1, nomi.value(i));
        for (int m = 1; m <= 12; ++m)
            importo(f, i + 4, m + 1, agenti[size_t(i)].mesi[size_t(m)], a.lire);
    }
    const int l = n + 4;
    f.SetColumnWidths(1, 1, 8000);
    f.SetColumnWidths(2, 14, 3990);
    f.SetRowHeights(1, 1, 500);
    f.SetRowHeights(2, std::max(160, l), 350);
    // Each row's total, N4 down to the grand total in NL.
    for (int r = 4; r <= l; ++r) {
        QStringList termini;
        for (int c = 2; c <= 13; ++c)
            termini << ModelloFoglio::nomeColonna(c).toLower() + QString::number(r);
        totale(f, r, 14, termini.join(u'+'), a.lire, r == l);
    }
    // Each month's total in row L; with no agent the number 0 in its place.
    for (int c = 2; c <= 13; ++c) {
        const QString lettera = ModelloFoglio::nomeColonna(c).toLower();
        if (n == 0) {
            totale(f, l, c, QString(), a.lire);
            f.CurrentNumber(0);
        } else {
            totale(f, l, c, somma(lettera, lettera, 4, l - 1), a.lire);
        }
    }
    f.GoToCell(l + 1, 14);
}

namespace {

// The value rows from row 3: the value in A, each year's amount to its right.
void righeValori(ModelloFoglio& f, const AmbienteFatturato& a, const FatturatoValori& v,
                 std::initializer_list<int> anni)
{
    for (int i = 0; i < int(v.valori.size()); ++i) {
        testo(f, i + 3, 1, v.valori[i]);
        int c = 2;
        for (const int k : anni)
            importo(f, i + 3, c++, v.importi[size_t(i)][size_t(k)], a.lire);
    }
}

}  // namespace

void scriviFatturatoAttributo(ModelloFoglio& f, ModelloGrafico& g, const AmbienteFatturato& a,
                              AttributoFatturato attributo, const FatturatoValori& v)
{
    const QString t = prefissoAttributo(attributo) + a.anno;
    titolo(f, t, t);
    intestazione(f, 2, 2, QString(), true);
    righeValori(f, a, v, {2});
    const int n = int(v.valori.size());
    const int riga = n + 3;
    // The sum of no rows is 0: the number, with the total's look.
    if (n > 0) {
        f.SelectCells(3, 2, n + 2, 2);
        f.CellFormula(riga, 2, QStringLiteral("Sum(") + f.SelectionReference() + u')');
    } else {
        f.CellNumber(riga, 2, 0);
    }
    f.GoToCell(riga, 2);
    arial(f, false);
    f.SelectionNumberFormat(formatoImporti(a.lire));
    f.ApplyBorder(-1, -1, -1, 6, -1, 0, -1, 4, 4, 4, 4);
    f.SetColumnWidths(1, 1, 3900);
    f.SetColumnWidths(2, 2, 3800);
    f.SetRowHeights(1, 1, 500);
    f.SetRowHeights(2, riga, 350);
    if (n > 0)
        f.SortCells(3, 1, n + 2, 3, true, -2);
    for (int r = 3; r <= n + 2; ++r) {
        f.CellFormula(r, 3, QStringLiteral("b%1/b%2").arg(r).arg(riga));
        f.GoToCell(r, 3);
        f.SelectionNumberFormat(QStringLiteral("##0,0%"));
    }

    // The pie: one series a value, in the order first met.
    g.imposta(v.valori, {QString()});
    for (int i = 0; i < n; ++i)
        g.impostaValore(i, 0, valoreGrafico(v.importi[size_t(i)][2], a.lire));
    g.impostaStile(QStringLiteral("sfondo.riempimento"), 1);
    g.impostaStile(QStringLiteral("sfondo.colore"), 16776960);
    g.impostaStile(QStringLiteral("sfondo.cornice"), 1);
    g.impostaStile(QStringLiteral("sfondo.spessoreCornice"), 1.0);
    g.impostaStile(QStringLiteral("titolo.riempimento"), 0);
    g.impostaStile(QStringLiteral("legenda.cornice"), 1);
    g.impostaStile(QStringLiteral("note.riempimento"), 0);
    g.impostaStile(QStringLiteral("legenda.visibile"), true);
    g.impostaStile(QStringLiteral("legenda.posizione"), 4);
    g.impostaStile(QStringLiteral("titolo.testo"), f.WorkbookTitle());
    g.impostaTipo(13);
    f.GoToCell(2, 1);
}

void scriviFatturatoAttributoTreAnni(ModelloFoglio& f, ModelloGrafico& g, const AmbienteFatturato& a,
                                     AttributoFatturato attributo, const FatturatoValori& v)
{
    const QStringList anni{annoPrecedente(a.anno, 2), annoPrecedente(a.anno, 1), a.anno};
    const QString t = prefissoAttributo(attributo) + anni.join(u' ');
    titolo(f, t, t);
    for (int k = 0; k < 3; ++k)
        intestazione(f, 2, k + 2, anni[k], true);
    righeValori(f, a, v, {0, 1, 2});
    const int n = int(v.valori.size());
    f.SetColumnWidths(1, 1, 3900);
    f.SetColumnWidths(2, 4, 3800);
    f.SetRowHeights(1, 1, 500);
    f.SetRowHeights(2, n + 2, 350);
    if (n > 0)
        f.SortCells(3, 1, n + 2, 4, true, 1);

    // Bars: the points follow the value list, not the sorted rows.
    g.imposta(anni, v.valori);
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < n; ++i)
            g.impostaValore(k, i, valoreGrafico(v.importi[size_t(i)][size_t(k)], a.lire));
    g.impostaStile(QStringLiteral("legenda.visibile"), true);
    g.impostaStile(QStringLiteral("legenda.posizione"), 4);
    g.impostaStile(QStringLiteral("titolo.testo"), f.WorkbookTitle());
    notaScala(g, a.lire);
    g.impostaTipo(1);
    // A bitmap laid on the backdrop, as the chart parameters set a ".bmp";
    // one that cannot be loaded is simply not drawn.
    if (attributo != AttributoFatturato::Provincia) {
        g.impostaStile(QStringLiteral("sfondo.tipoImmagine"), 1);
        g.impostaStile(QStringLiteral("sfondo.mappa"), 3);
        g.impostaStile(QStringLiteral("sfondo.fileImmagine"), a.cartellaDati + QStringLiteral("sfondo1.bmp"));
        g.impostaStile(QStringLiteral("sfondo.incorporata"), true);
    }
    f.GoToCell(2, 1);
}

}  // namespace lumera
