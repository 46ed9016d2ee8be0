#pragma once
// The stock movements of a date range (STAMOVM, STAMOVM2): one type or all,
// one article, one customer or supplier, the current warehouse or all,
// printed with the page numbers and the totals, or loaded into a sheet with
// each article's description, category and free fields (narrowed by those).
//
//   SelezioneMovimenti s;
//   s.dalla = "20240101"; s.alla = "20240331"; s.tipo = "sc";
//   EsitoStampaMovimenti e = stampaMovimentiInUso(s, anteprima);
//   TabellaFoglio t;
//   if (tabellaMovimenti(s, t)) caricaTabella(foglio, t);
//
// One pass along the date index from the from-date, stopped by the first
// movement after the to-date; with a type chosen, only that type's
// movements are read. Each account name and article record is read once a
// run; a long range reads warehouse 01 whole instead.

#include "warehouse/reports/selezione.h"

#include "core/money.h"
#include "spreadsheet/tabella.h"

namespace lumera {

// Status-check positions of a failed read of "mm".
inline constexpr int kPosLetturaStampaMovimenti = 2373;
inline constexpr int kPosLetturaFoglioMovimenti = 2374;
inline constexpr int kLarghezzaMovimenti = 95;

struct SelezioneMovimenti {
    QString tipo;      // "" every type
    QString dalla;     // "yyyymmdd", both included
    QString alla;
    QString articolo;  // "" any; compared without case
    QString conto;     // the account key; "" any
    bool generale = true;
    QString codicemagazzino;  // the current warehouse
    // The sheet's article filters (as typed, "" none).
    QString categoria;
    QString campolibero1;
    QString campolibero2;
};

struct MovimentoLetto {
    QString tipo, data, numerodocumento, codicearticolo, codicecliente, magazzino;
    double quantita = 0;
    double valore = 0;
    QString nomeConto;  // "" when none or no longer in the chart
    // The article's record of warehouse 01 ("" when it has none).
    QString descrizione, categoria, campolibero1, campolibero2;
};

// Scans the open "mm" for the selection, the articles of the open "ma";
// `conFiltriArticolo` applies the sheet's three article filters. Returns 1
// at the end (or after the to-date) or the status of a failed read.
int scorriMovimenti(VmxHandle mm, VmxHandle ma, const SelezioneMovimenti& selezione, bool conFiltriArticolo,
                    const std::function<void(const MovimentoLetto&)>& movimento);

// The page text.
QString colonneMovimenti();
QString rigaStampaMovimento(const MovimentoLetto& m, bool lire);
QStringList righeTotaliMovimenti(Money quantita, Money valore, bool lire);

struct EsitoStampaMovimenti : EsitoStampaMagazzino {
    Money quantita, valore;
    int righe = 0;
};

// The print for the year in use ("mm" and "ma" opened and closed here).
EsitoStampaMovimenti stampaMovimentiInUso(const SelezioneMovimenti& selezione, bool anteprima,
                                          SuperficieStampa& superficie = superficiestampa());

// The sheet's table for the year in use: false when an archive did not open
// or a read failed (reported), the table then to be left unused.
bool tabellaMovimenti(const SelezioneMovimenti& selezione, bool lire, TabellaFoglio& tabella);

}  // namespace lumera
