#include "writer/anteprima.h"
#include "writer/formatodialogo.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lumera;

namespace {

using C = CaselleFormato;

// The boxes of a 21 × 29,7 page with margins of 2 cm.
C pagina21()
{
    C f;
    f.testo = {"2", "2", "2", "2", "21", "29,7"};
    return f;
}

}  // namespace

TEST(FormatoPagina, PresetsWriteTheirSizes)
{
    const struct {
        int carta;
        const char *larghezza, *altezza;
    } casi[] = {{3, "21,59", "27,94"}, {0, "21,00", "29,69"}, {1, "14,85", "21,00"},
                {2, "17,60", "25,00"}, {4, "21,59", "35,56"}, {5, "20", "25"}};
    for (const auto& c : casi) {
        C f = pagina21();
        f.testo[C::kLarghezza] = "20";
        f.testo[C::kAltezza] = "25";
        f.scegliCarta(c.carta);
        EXPECT_EQ(f.carta, c.carta);
        EXPECT_EQ(f.testo[C::kLarghezza], QString::fromLatin1(c.larghezza)) << c.carta;
        EXPECT_EQ(f.testo[C::kAltezza], QString::fromLatin1(c.altezza)) << c.carta;
        EXPECT_EQ(f.testo[C::kSinistro], "2") << "margins are not the preset's";
    }
}

TEST(FormatoPagina, MatchingOnLeavingASizeBox)
{
    const struct {
        const char* caso;
        const char *larghezza, *altezza;
        int carta;
        const char *dopoL, *dopoA;
    } casi[] = {
        {"A4 typed roughly", "21", "29,7", 0, "21,00", "29,69"},
        {"a width of 20", "20", "29,7", 5, "20", "29,7"},
        {"Lettera's sizes", "21,59", "27,94", 3, "21,59", "27,94"},
        {"Legale with a point", "21.59", "35.56", 4, "21,59", "35,56"},
        {"beyond 16 bits", "60", "29,7", 5, "60", "29,7"},
        {"beyond 32 bits", "99999999", "99999999", 5, "99999999", "99999999"},
    };
    for (const auto& c : casi) {
        C f = pagina21();
        f.scegliCarta(3);
        f.testo[C::kLarghezza] = QString::fromLatin1(c.larghezza);
        f.testo[C::kAltezza] = QString::fromLatin1(c.altezza);
        f.abbina();
        EXPECT_EQ(f.carta, c.carta) << c.caso;
        EXPECT_EQ(f.testo[C::kLarghezza], QString::fromLatin1(c.dopoL)) << c.caso;
        EXPECT_EQ(f.testo[C::kAltezza], QString::fromLatin1(c.dopoA)) << c.caso;
    }
}

TEST(FormatoPagina, ValidationOfTheSixBoxes)
{
    const struct {
        const char* caso;
        C::Casella casella;
        const char* testo;
        bool valido;
    } casi[] = {
        {"margins of 2", C::kSinistro, "2", true},
        {"a left margin of 0", C::kSinistro, "0", false},
        {"a negative top margin", C::kSuperiore, "-1", false},
        {"a right margin of 30", C::kDestro, "30", false},
        {"a bottom margin of 30", C::kInferiore, "30", false},
        {"width 28,89", C::kLarghezza, "28,89", true},
        {"width 28,90", C::kLarghezza, "28,90", false},
        {"height 57,79", C::kAltezza, "57,79", true},
        {"height 57,80", C::kAltezza, "57,80", false},
        {"a box reading abc", C::kSuperiore, "abc", false},
        {"an empty box", C::kAltezza, "", false},
        {"a point as decimal sign", C::kSinistro, "2.5", true},
        {"a width beyond 32 bits", C::kLarghezza, "99999999999", false},
        {"a margin beyond 32 bits", C::kInferiore, "99999999999", false},
        {"a negative width beyond 32 bits", C::kLarghezza, "-99999999999", false},
    };
    for (const auto& c : casi) {
        C f = pagina21();
        f.testo[c.casella] = QString::fromLatin1(c.testo);
        EXPECT_EQ(f.valido(), c.valido) << c.caso;
    }
    C punto = pagina21();
    punto.testo[C::kSinistro] = "2.5";
    EXPECT_EQ(punto.conferma().sinistro, 1418) << "2.5 reads as 2,5";
}

TEST(FormatoPagina, OppositeMarginsMustLeaveRoomForTheText)
{
    const struct {
        const char *sinistro, *destro, *superiore, *inferiore;
        bool valido;
    } casi[] = {
        {"15", "15", "2", "2", false},        // 30 cm of margins on 21
        {"10,5", "10,5", "2", "2", false},    // exactly the width
        {"10", "10", "2", "2", true},
        {"2", "2", "15", "14,7", false},      // exactly the height
        {"2", "2", "15", "14", true},
    };
    for (const auto& c : casi) {
        C f = pagina21();
        f.testo[C::kSinistro] = c.sinistro;
        f.testo[C::kDestro] = c.destro;
        f.testo[C::kSuperiore] = c.superiore;
        f.testo[C::kInferiore] = c.inferiore;
        EXPECT_EQ(f.valido(), c.valido) << c.sinistro << " " << c.destro << " " << c.superiore << " " << c.inferiore;
    }
}

TEST(FormatoPagina, RoundTripOfTheEditorsA4Page)
{
    FormatoPagina r;
    r.larghezza = 11906;
    r.altezza = 16837;
    r.sinistro = r.superiore = r.destro = r.inferiore = 1440;
    r.carta = 0;
    const C f = C::apri(r);
    EXPECT_EQ(f.testo, (std::array<QString, 6>{"2,54", "2,54", "2,54", "2,54", "21,00", "29,69"}));
    EXPECT_EQ(f.carta, 0);
    EXPECT_TRUE(f.valido());
    const FormatoPagina ok = f.conferma();
    EXPECT_EQ(ok.larghezza, 11907);
    EXPECT_EQ(ok.altezza, 16834);
    EXPECT_EQ(ok.sinistro, 1440);
    EXPECT_EQ(ok.inferiore, 1440);
    EXPECT_EQ(ok.carta, 0);

    C legale = f;
    legale.scegliCarta(4);
    const C dopo = C::apri(legale.conferma());
    EXPECT_EQ(dopo.carta, 4);
    EXPECT_EQ(dopo.testo[C::kLarghezza], "21,59");
    EXPECT_EQ(dopo.testo[C::kAltezza], "35,56");
}

TEST(FormatoPagina, PresetOutsideTheListOpensOnPersonalizzato)
{
    for (std::int16_t carta : {std::int16_t(-1), std::int16_t(6), std::int16_t(300)}) {
        FormatoPagina r = paginaNuova();
        r.larghezza = 11340;  // 20 cm
        r.carta = carta;
        const C f = C::apri(r);
        EXPECT_EQ(f.carta, kCartaPersonalizzata) << carta;
        EXPECT_EQ(f.testo[C::kLarghezza], "20,00") << "the record's own size";
    }
}

TEST(Anteprima, PairsCaptionAndPages)
{
    const struct {
        int pagine, massima;
    } casi[] = {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {100, 49}};
    for (const auto& c : casi)
        EXPECT_EQ(coppiaMassima(c.pagine), c.massima) << c.pagine;
    EXPECT_EQ(didascaliaAnteprima(0), "Pagina  1 - 2");
    EXPECT_EQ(didascaliaAnteprima(1), "Pagina  3 - 4");
    EXPECT_EQ(didascaliaAnteprima(49), "Pagina  99 - 100");
    EXPECT_EQ(paginaAnteprima(0, 0, 1), 1);
    EXPECT_EQ(paginaAnteprima(0, 1, 1), 0) << "one page: the right box stays empty";
    EXPECT_EQ(paginaAnteprima(1, 0, 3), 3);
    EXPECT_EQ(paginaAnteprima(1, 1, 3), 0);
    EXPECT_EQ(paginaAnteprima(1, 1, 4), 4);
}

TEST(Anteprima, FitZoomTakesTheSmallerScale)
{
    // A4 portrait in a wide box: the height decides.
    EXPECT_EQ(zoomAnteprima(30000, 8000, 11906, 16837), 48);
    // The same page in a tall narrow box: the width decides.
    EXPECT_EQ(zoomAnteprima(3000, 30000, 11906, 16837), 25);
    EXPECT_EQ(zoomAnteprima(11906, 16837, 11906, 16837), 100);
    EXPECT_EQ(zoomAnteprima(1000, 1000, 0, 16837), 0);
}
