#pragma once
// The price-list prints: one list of the warehouse-01 articles as stored
// (STALIST, "Stampa listino prezzi") or as the price rule computes it from
// the stored one (CALCLIST, "Stampa listino calcolato"); nothing is written.
//
//   RichiestaListino r;
//   r.listino = 3;
//   r.selezione.categoria = "VITI";
//   r.perDescrizione = true;
//   EsitoStampaMagazzino e = stampaListinoInUso(r, anteprima);
//
// The data pass reads only the fields it prints (the price as one element
// of the array, "listino[3]") with the bulk read; a read failing midway
// gives the print up.

#include "warehouse/prezzi.h"
#include "warehouse/reports/selezione.h"

namespace lumera {

inline constexpr int kPosLetturaListino = 1825;
inline constexpr int kLarghezzaListino = 65;
inline constexpr int kListini = 50;

enum class DescrizioneListino { Principale, Alternativa1, Alternativa2 };

struct RichiestaListino {
    int listino = 1;               // 1..50
    SelezioneMagazzino selezione;  // escludi always: "**********" never printed
    DescrizioneListino descrizione = DescrizioneListino::Principale;
    bool perDescrizione = false;   // index 4; otherwise the code
    // CALCLIST: the prices through the rule, under `intestazione`.
    bool calcolato = false;
    ParametriPrezzo parametri;
    QString intestazione;
};

struct RigaListino {
    QString codice;
    QString descrizione;
    double prezzo = 0;
};

// The lines in their order, from the open "ma"; the scan's status (1 at the end).
int scorriListino(const RichiestaListino& richiesta, VmxHandle ma, const std::function<void(const RigaListino&)>& riga);

// The title line after "Data: " and the date.
QString titoloListino(const RichiestaListino& richiesta);
QString colonneListino();
// Code 14, description 31, the price "###,###,##0.00" right-aligned in 14
// (a wider one whole).
QString rigaListino(const RigaListino& riga);

struct EsitoListino : EsitoStampaMagazzino {
    int righe = 0;
};

EsitoListino stampaListino(const RichiestaListino& richiesta, const AmbienteStampaMagazzino& ambiente, ArchivioAperto& ma,
                           SuperficieStampa& superficie = superficiestampa());
EsitoListino stampaListinoInUso(const RichiestaListino& richiesta, bool anteprima,
                                SuperficieStampa& superficie = superficiestampa());

}  // namespace lumera
