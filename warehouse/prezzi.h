#pragma once
// The price rule of the price lists: up to three percentages in cascade, an
// optional division by an exchange rate, one of eleven roundings. Worked on
// the exact decimal values (a fraction of 128-bit integers), so the cents of
// 1,13 stay 113 and 2,30 + 10% is 2,53, never a binary-fraction artefact.
//
//   ParametriPrezzo p;
//   p.percentuali = {percentualeListino("+10"), percentualeListino("-05"), 0};
//   p.cambio = 1936.27;
//   p.arrotondamento = Arrotondamento::Decimi;
//   double nuovo = calcolaprezzo(vecchio, p);    // 5,20 from 10000
//
// The base enters as the decimal its double stands for to 15 significant
// digits (as formatta takes it), the rate as typed (7 decimals); the result
// leaves as the double nearest the exact value.

#include <QString>
#include <array>

namespace lumera {

// The options of the frame "Arrotondamento", in their order.
enum class Arrotondamento {
    Nessuno,      // "Nessuno"
    Cinquecent,   // "nnnnn,n5": cents to 0, 5 or the next ten, in bands
    Decimi,       // "nnnnn,10": tenths, half up
    Mezzi,        // "nnnnn,50": to 0, 50 cents or the next unit, in bands
    Unita,        // "nnnnn,00": units, half up
    Cinque,       // "nnnn5,00": units to 0, 5 or the next ten, in bands
    Decine,       // "nnn10,00": tens, half up
    Cinquanta,    // "nnn50,00": to 0, 50 or the next hundred, in bands
    Centinaia,    // "nn100,00": hundreds, half up
    Cinquecento,  // "nn500,00": to 0, 500 or the next thousand, in bands
    Migliaia,     // "n1000,00": thousands, half up
};
inline constexpr int kArrotondamenti = 11;

// The caption of an option ("nnnnn,n5").
QString didascaliaArrotondamento(Arrotondamento a);

struct ParametriPrezzo {
    std::array<int, 3> percentuali{};  // -99..+99, in cascade
    double cambio = 0;                 // 0: no division
    Arrotondamento arrotondamento = Arrotondamento::Nessuno;
};

// A percentage field's value: the whole number at the start of its text,
// "+10" 10, "-05" -5, "" or an unfilled mask ("+__") 0.
int percentualeListino(const QString& testo);

// The new price from `base`.
double calcolaprezzo(double base, const ParametriPrezzo& parametri);
double calcolaprezzo(double base, int k1, int k2, int k3, double cambio, Arrotondamento arrotondamento);

}  // namespace lumera
