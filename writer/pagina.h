#pragma once
// The word processor's page: lengths in twips (1/1440 inch, 567 to the
// centimetre), the paper sizes the page format offers and the page record of
// the running program.

#include <QString>
#include <array>
#include <cstdint>

namespace lumera {

// Centimetres typed with a decimal comma to twips (nearest, halves to even;
// the caller's text is not changed). Values beyond the 32-bit range saturate.
std::int32_t cmintwips(const QString& centimetri);
// Twips to centimetres with two decimals, pattern "###0.00" ("2,50").
QString twipsincm(float twips);

struct FormatoCarta {
    const char* nome;
    std::int32_t larghezza, altezza;  // twips; 0 for "Personalizzato"
};

// "A4", "A5", "B5", "Lettera", "Legale", "Personalizzato", in list order.
const std::array<FormatoCarta, 6>& formatiCarta();
inline constexpr std::int16_t kCartaA4 = 0;
inline constexpr std::int16_t kCartaPersonalizzata = 5;

// The first paper (in list order) whose width and height both lie within 4
// twips of the given ones, else "Personalizzato".
std::int16_t sceltaformato(std::int32_t larghezza, std::int32_t altezza);

// The page record, in the order of the own file's header.
struct FormatoPagina {
    std::int32_t sinistro = 0, superiore = 0, destro = 0, inferiore = 0;
    std::int32_t altezza = 0, larghezza = 0;
    std::int16_t carta = 0;  // position in formatiCarta()
    bool operator==(const FormatoPagina&) const = default;
};

// A new document's page: A4 with margins of 1440.
FormatoPagina paginaNuova();

// Values of the running program that outlive the word-processor window: the
// page record the page format works on and the path of the document last
// loaded ("" until the first load), which the save proposes.
FormatoPagina& formatopagina();
QString& documentocorrente();

}  // namespace lumera
