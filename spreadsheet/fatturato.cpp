#include "spreadsheet/fatturato.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/edition.h"
#include "core/engine/vmx.h"
#include "core/format.h"

#include <cmath>

namespace lumera {

namespace {

constexpr int kPosAperturaFa = 22;

// An agent's place in the tally, found by its key.
FatturatoAgente& agente(std::vector<FatturatoAgente>& agenti, const QString& chiave)
{
    for (FatturatoAgente& a : agenti)
        if (a.chiave == chiave)
            return a;
    agenti.push_back(FatturatoAgente{chiave, {}});
    return agenti.back();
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

QString annoPrecedente(const QString& anno, int indietro)
{
    return Str(Val(anno) - indietro).trimmed();
}

double valoreGrafico(Money importo, bool lire)
{
    return divideRound(importo, std::int64_t(profiloValuta(lire).scalaGrafico), Rounding::LiraDown).toDouble();
}

bool leggiFatturato(const QString& anno, bool conAgenti, FatturatoAnno& f)
{
    f = FatturatoAnno{};
    const Sessione& s = contesto().sessione;
    const bool corrente = anno == s.annolavoro;
    ArchivioAperto fa;
    if (corrente) {
        if (apriAnnoCorrente(fa, QStringLiteral("fa"), kArchivioFa, kPosAperturaFa) != VmxOk)
            return false;
    } else if (const int st = fa.apri(nomeArchivio(s.cartelladati, QStringLiteral("fa"), anno, s.codiceazienda));
               st != VmxOk) {
        // A year the company did not keep counts 0; one that will not open is told.
        if (st == VmxNoFile)
            return true;
        controlla(st, 2, kArchivioFa, kPosAperturaFatturatoPrecedente);
        return false;
    }
    QStringList campi{QStringLiteral("datadocumento"), QStringLiteral("totalemerce")};
    if (conAgenti)
        campi << QStringLiteral("agente1") << QStringLiteral("agente2");
    const int st = vmxLeggiCampi(fa.h, 2, QString(), campi, [&](const VmxCampiLetti& r) {
        const int m = meseFatturato(r.text(0));
        const Money importo = Money::fromDouble(r.number(1));
        if (m >= 0)
            f.mesi[size_t(m)] += importo;
        if (!conAgenti)
            return true;
        const QString a1 = r.text(2), a2 = r.text(3);
        auto conta = [&](const QString& chiave) {
            FatturatoAgente& a = agente(f.agenti, chiave);
            if (m >= 0)
                a.mesi[size_t(m)] += importo;
        };
        if (!a1.isEmpty())
            conta(a1);
        // A document counts once for an agent named in both fields.
        if (!a2.isEmpty() && a2 != a1)
            conta(a2);
        return true;
    });
    if (st != VmxNotFound) {
        controlla(st, 5, kArchivioFa, corrente ? kPosLetturaFatturato : kPosLetturaFatturatoPrecedente);
        f = FatturatoAnno{};
        return false;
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
    return a;
}

namespace {

constexpr int kBlu = 16711680;

QString formatoImporti(bool lire) { return profiloValuta(lire).mascheraFoglio(QStringLiteral(" ###.###.##0,00")); }
QString formatoTotali(bool lire) { return profiloValuta(lire).mascheraTotaleFoglio(QStringLiteral(" ###.###.##0,00")); }

void arial(ModelloFoglio& f, bool grassetto)
{
    f.ApplyFont(QStringLiteral("Arial"), 11, grassetto, false, false, false, 0, false, false);
}

void titolo(ModelloFoglio& f, const QString& t, const QString& nomeFoglio)
{
    f.WorkbookTitle(t);
    f.SheetLabel(1, nomeFoglio);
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
    // The scale must be read: the footnote is shown.
    g.impostaStile(QStringLiteral("note.testo"), profiloValuta(a.lire).notaGrafico);
    g.impostaStile(QStringLiteral("note.visibile"), true);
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

}  // namespace lumera
