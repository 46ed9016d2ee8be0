#pragma once
// The LIFO layers by hand: "Dati iniziali Lifo" (LIFO4) writes the previous
// year's "lf", where the computation starts from; "Modifica dati Lifo"
// (LIFO2) the working year's.
//
//   if (assicuraLifoPrecedente() != VmxOk) ...;   // LIFO4's load: created only when absent
//   LetturaLifo l = cercaLifo(AnnoLifo::Precedente, codice);
//   if (!l.articoloTrovato()) beep();
//   EsitoRegistrazioneLifo e = registraLifo(AnnoLifo::Precedente, codice, strati);

#include "core/engine/vmx.h"
#include "core/records/warehouse.h"
#include "warehouse/lifo/strati.h"

#include <QString>

namespace lumera {

struct ArchivioAperto;
template <class R>
class ArchivioProprio;

enum class AnnoLifo { Precedente, Corrente };

// Status-check positions.
inline constexpr int kPosAperturaLifoIniziale = 2343;
inline constexpr int kPosScritturaLifoIniziale = 2345;
inline constexpr int kPosChiusuraLifoIniziale = 2344;
inline constexpr int kPosAperturaLifo = 2340;
inline constexpr int kPosScritturaLifo = 2355;
inline constexpr int kPosChiusuraLifo = 2341;
inline constexpr int kPosCreazioneLifoPrecedente = 2375;

// The previous year's "lf" of the company in use: the working year minus one
// in four digits.
QString annoPrecedente();
QString nomeLifoPrecedente();
// Opens it on the caller's handle; a missing file is VmxNoFile and is never
// created. Not checked.
int apriLifoPrecedente(ArchivioAperto& lf);
int apriLifoPrecedente(ArchivioProprio<RecLifo>& lf);

// LIFO4's load: the previous year's "lf" created empty when it does not
// exist; an existing one is opened and closed again and never replaced. A
// failure other than its absence is reported (operation 2, archive 28,
// position 2375) and nothing is created.
int assicuraLifoPrecedente();

// The lookup of a code: the article of the current warehouse, then its
// layers in the window's year.
struct LetturaLifo {
    int statoArticolo = VmxNotFound;  // 0 found
    RecMagazzino articolo;
    bool conRecord = false;           // the article has layers in that year
    RecLifo lifo;

    bool articoloTrovato() const { return statoArticolo == VmxOk; }
};
LetturaLifo cercaLifo(AnnoLifo anno, const QString& codice);

struct EsitoRegistrazioneLifo {
    enum Esito { Fatto, Rifiutato, Errore } esito = Errore;
    int stato = VmxOk;
    RecLifo scritto;

    bool fatto() const { return esito == Fatto; }
};

// "&Registra": in one unit, the article looked up again (an empty code or no
// article of the current warehouse: refused, nothing written), the record of
// the layers written with mode 0 under the article's code.
EsitoRegistrazioneLifo registraLifo(AnnoLifo anno, const QString& codice, const StratiLifo& strati);

}  // namespace lumera
