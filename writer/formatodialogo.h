#pragma once
// The page format dialog as a value: the texts of its six boxes (centimetres)
// and the position of its paper list, with the rules the window runs on
// them. The window only shows the texts and passes the user's edits.
//
//   CaselleFormato f = CaselleFormato::apri(formatopagina());
//   f.testo[CaselleFormato::kLarghezza] = "21";  // typed
//   f.abbina();                                  // leaving the box
//   if (f.valido()) formatopagina() = f.conferma();

#include "writer/pagina.h"

#include <QString>
#include <array>
#include <cstdint>

namespace lumera {

struct CaselleFormato {
    enum Casella { kSinistro, kSuperiore, kDestro, kInferiore, kLarghezza, kAltezza };
    std::array<QString, 6> testo;
    std::int16_t carta = kCartaPersonalizzata;

    // The boxes of a record; a preset outside the list opens on
    // "Personalizzato" with the record's sizes.
    static CaselleFormato apri(const FormatoPagina& record);
    // A paper chosen in the list: a preset writes its sizes into the two size
    // boxes, "Personalizzato" leaves them.
    void scegliCarta(int posizione);
    // On leaving a size box: the preset within 4 twips of both sizes, its own
    // sizes then written; else "Personalizzato" (also for sizes beyond 16 bits).
    void abbina();
    // "Ok" may be pressed.
    bool valido() const;
    // The record "Ok" stores.
    FormatoPagina conferma() const;
};

// The six lengths in twips (in the order of CaselleFormato::Casella) pass
// when every margin is above 0 and within the paper, the paper is at most
// 16383 twips wide and 32767 high, and the text keeps some width and height
// between opposite margins.
bool controllaformato(const std::array<std::int32_t, 6>& twips);

}  // namespace lumera
