#pragma once
// Inside of the sheet model, shared by its source files only.

#include "spreadsheet/foglio.h"
#include "spreadsheet/formula.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace lumera {

struct DatiFormula {
    foglio::Formula formula;
    ValoreCella valore;
    unsigned generazione = 0;  // the sheet's generation the value was worked out for
    bool inCalcolo = false;
};

struct Cella {
    int colonna = 0;
    TipoCella tipo = TipoCella::Vuota;
    int formato = 0;  // index in the format table, 0 the standard
    double numero = 0;
    QString testo;
    std::unique_ptr<DatiFormula> formula;

    Cella() = default;
    Cella(const Cella& o)
        : colonna(o.colonna), tipo(o.tipo), formato(o.formato), numero(o.numero), testo(o.testo),
          formula(o.formula ? std::make_unique<DatiFormula>(*o.formula) : nullptr)
    {
    }
    Cella(Cella&&) noexcept = default;
    Cella& operator=(const Cella& o)
    {
        if (this != &o)
            *this = Cella(o);
        return *this;
    }
    Cella& operator=(Cella&&) noexcept = default;

    bool vuota() const { return tipo == TipoCella::Vuota && formato == 0; }
    void svuotaContenuto()
    {
        tipo = TipoCella::Vuota;
        numero = 0;
        testo.clear();
        formula.reset();
    }
};

struct Riga {
    int indice = 0;
    int altezza = -1;  // −1 the standard
    std::vector<Cella> celle;  // by column
};

// The row of an index, the cell of a column: the first at or after it.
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

struct ModelloFoglio::Dati {
    std::vector<Riga> righe;  // by index; only rows holding cells or a height
    std::map<int, int> larghezze;
    std::vector<FormatoCella> formati{FormatoCella{}};
    QHash<QString, int> indiceFormati;
    unsigned generazione = 1;  // grows with every change of content
    int formule = 0;  // cells holding a formula (an upper bound)
    mutable unsigned ricalcolata = 0;

    struct Appunti {
        bool pieni = false;
        int righe = 0, colonne = 0;
        int rigaOrigine = 0, colonnaOrigine = 0;
        std::vector<std::pair<std::pair<int, int>, Cella>> celle;  // offsets from the origin
        std::vector<FormatoCella> formati;  // of the cells, by position
    } appunti;

    const Cella* cella(int riga, int colonna) const;
    Cella* cella(int riga, int colonna);
    Cella& crea(int riga, int colonna);
    Riga* riga(int indice);
    const Riga* riga(int indice) const;
    Riga& creaRiga(int indice);
    // Removes the cell when it holds nothing any more.
    void pulisci(int riga, int colonna);
    void pulisciRighe();
    int formato(const FormatoCella& f);

    ValoreCella valore(const Cella& c) const;
    ValoreCella valore(int riga, int colonna) const;
    void ricalcola() const;
    ValoreCella calcolaFormula(const Cella& c) const;
    void cambiato() { ++generazione; }
    // Empties a cell's content, keeping the count of formulas right.
    void svuota(Cella& c)
    {
        if (c.tipo == TipoCella::Formula)
            --formule;
        c.svuotaContenuto();
    }
};

}  // namespace lumera
