#include "spreadsheet/graficofoglio.h"

namespace lumera {

bool caricaDatiFoglio(const ModelloFoglio& foglio, const QString& cellainiziale, ModelloGrafico& grafico,
                      QString* intervallo)
{
    const int ultimaRiga = foglio.LastUsedRow(), ultimaColonna = foglio.LastUsedColumn();
    if (ultimaRiga < 2 || ultimaColonna < 2)
        return false;
    const QString testo = cellainiziale + ModelloFoglio::CellReferenceText(ultimaRiga, ultimaColonna, false);
    AreaCelle a;
    if (!ModelloFoglio::leggiRiferimento(testo, a))
        return false;
    if (intervallo)
        *intervallo = testo;

    const auto eTesto = [&](int r, int c) { return foglio.valore(r, c).tipo == ValoreCella::Testo; };
    bool etichetteSerie = false, etichetteCategorie = false;
    for (int c = a.primaColonna + 1; c <= a.ultimaColonna && !etichetteSerie; ++c)
        etichetteSerie = eTesto(a.primaRiga, c);
    for (int r = a.primaRiga + 1; r <= a.ultimaRiga && !etichetteCategorie; ++r)
        etichetteCategorie = eTesto(r, a.primaColonna);
    const int primaRiga = a.primaRiga + (etichetteSerie ? 1 : 0);
    const int primaColonna = a.primaColonna + (etichetteCategorie ? 1 : 0);

    QStringList serie, categorie;
    for (int c = primaColonna; c <= a.ultimaColonna; ++c)
        serie << (etichetteSerie ? foglio.CellText(a.primaRiga, c)
                                 : QStringLiteral("Serie %1").arg(c - primaColonna + 1));
    for (int r = primaRiga; r <= a.ultimaRiga; ++r)
        categorie << (etichetteCategorie ? foglio.CellText(r, a.primaColonna) : QString::number(r - primaRiga + 1));
    grafico.imposta(serie, categorie);
    for (int c = primaColonna; c <= a.ultimaColonna; ++c)
        for (int r = primaRiga; r <= a.ultimaRiga; ++r) {
            const ValoreCella v = foglio.valore(r, c);
            if (v.tipo == ValoreCella::Numero)
                grafico.impostaValore(c - primaColonna, r - primaRiga, v.numero);
        }
    return true;
}

}  // namespace lumera
