#include "spreadsheet/comandifoglio.h"

#include "core/edition.h"

#include "ledger/chart.h"

#include <algorithm>
#include <charconv>

namespace lumera {

bool leggiNumeroItaliano(const QString& testo, double& numero)
{
    const QString t = testo.trimmed();
    qsizetype i = 0;
    QByteArray c;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        if (t[i] == u'-')
            c += '-';
        ++i;
    }
    // Whole part: digits, thousands points only between groups of three.
    int gruppo = 0, cifre = 0;
    bool punti = false;
    for (; i < t.size() && t[i] != u','; ++i) {
        if (t[i] == u'.') {
            if (gruppo == 0 || (punti && gruppo != 3) || gruppo > 3)
                return false;
            punti = true;
            gruppo = 0;
            continue;
        }
        if (!t[i].isDigit() || t[i].unicode() > 127)
            return false;
        c += char(t[i].unicode());
        ++gruppo;
        ++cifre;
    }
    if (punti && gruppo != 3)
        return false;
    if (i < t.size()) {
        c += '.';
        for (++i; i < t.size(); ++i) {
            if (!t[i].isDigit() || t[i].unicode() > 127)
                return false;
            c += char(t[i].unicode());
            ++cifre;
        }
    }
    if (cifre == 0)
        return false;
    double v = 0;
    const auto esito = std::from_chars(c.constData(), c.constData() + c.size(), v);
    if (esito.ec != std::errc() || esito.ptr != c.constData() + c.size())
        return false;
    numero = v;
    return true;
}

bool immettiTesto(ModelloFoglio& f, int riga, int colonna, const QString& testo)
{
    if (testo.startsWith(u'=') && testo.size() > 1)
        return f.CellFormula(riga, colonna, testo.mid(1));
    double n = 0;
    if (leggiNumeroItaliano(testo, n))
        return f.CellNumber(riga, colonna, n);
    return f.CellText(riga, colonna, testo);
}

EsitoSomma sommaAutomatica(ModelloFoglio& f)
{
    const AreaCelle a = f.selezione();
    const bool unaRiga = a.primaRiga == a.ultimaRiga;
    const bool unaColonna = a.primaColonna == a.ultimaColonna;
    if (unaRiga && unaColonna)
        return EsitoSomma::Beep;
    if (!unaRiga && !unaColonna)
        return EsitoSomma::Niente;
    const int riga = unaRiga ? a.primaRiga : a.ultimaRiga + 1;
    const int colonna = unaRiga ? a.ultimaColonna + 1 : a.primaColonna;
    if (riga > kRigheFoglio || colonna > kColonneFoglio)
        return EsitoSomma::Beep;
    return f.CellFormula(riga, colonna, QStringLiteral("Sum(") + f.SelectionReference() + u')') ? EsitoSomma::Scritta
                                                                                               : EsitoSomma::Beep;
}

QStringList chiaviOrdinamento(const ModelloFoglio& f, bool perRiga)
{
    const AreaCelle a = f.selezione();
    const int da = perRiga ? a.primaColonna : a.primaRiga;
    const int fino = perRiga ? a.ultimaColonna : a.ultimaRiga;
    QStringList v;
    for (int i = da; i <= fino; ++i)
        v << u' ' + QString::number(i);
    return v;
}

int chiaveScelta(const QString& voce, bool decrescente)
{
    const int k = voce.trimmed().toInt();
    return decrescente ? -k : k;
}

int dimensioneUscendo(long long valore)
{
    return int(std::min<long long>(valore, 60000));
}

int dimensioneConferma(long long valore)
{
    return int(std::min<long long>(valore, 32000));
}

bool applicaDimensione(ModelloFoglio& f, int tipo, long long valore)
{
    const int v = dimensioneConferma(valore);
    const AreaCelle a = f.selezione();
    return tipo == 1 ? f.SetRowHeights(a.primaRiga, a.ultimaRiga, v, false)
                     : f.SetColumnWidths(a.primaColonna, a.ultimaColonna, v, false);
}

int aggiornaDaPianoConti(ModelloFoglio& f, const SaldoDaDescrizione& saldo, Edition edizione)
{
    const int ultimaColonna = f.LastUsedColumn();
    const int ultimaRiga = f.LastUsedRow();
    const QString formato = profiloEdizione(edizione).mascheraFoglio(QStringLiteral("###.##0,00"));
    int scritte = 0;
    for (int r = 1; r <= ultimaRiga; ++r)
        for (int c = 1; c <= ultimaColonna; ++c) {
            const QString testo = f.CellText(r, c);
            if (testo.isEmpty())
                continue;
            const std::optional<double> s = saldo(testo);
            if (!s || c + 1 > kColonneFoglio)
                continue;
            f.CellNumber(r, c + 1, *s);
            f.GoToCell(r, c + 1);
            f.SelectionNumberFormat(formato);
            ++scritte;
        }
    return scritte;
}

SaldoDaDescrizione saldoDalPianoConti()
{
    return [](const QString& descrizione) -> std::optional<double> {
        const RicercaConto r = cercaConto(descrizione.left(30));
        if (!r.trovata())
            return std::nullopt;
        return r.voce.saldo;
    };
}

}  // namespace lumera
