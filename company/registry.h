#pragma once
// The company registry "dataz": its 380 slots, the rebuild that writes them,
// the search for a free slot, the lock that keeps two workstations from
// taking the same slot or name, and the probes the company choice makes
// (years, warehouses) without ever creating a file.

#include "core/engine/vmx.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace lumera {

struct RecAzienda;

inline constexpr int kLunghezzaRagioneSociale = 40;  // name, address, city
inline constexpr int kLunghezzaPartitaIva = 16;
// The company years the program creates, opens and lists.
inline constexpr int kPrimoAnno = 1990;
inline constexpr int kUltimoAnno = 2099;

// The 380 slot codes in key order, "AB" .. "ZZ" (no J K W X Y; first letter
// never O or V, second never A).
const QStringList& codiciRegistro();
bool codiceAziendaValido(const QString& codice);  // one of the 380

// Exactly four digits between 1990 and 2099.
bool annoValido(const QString& anno);

// Creates "dataz" in the folder and writes its 380 slots: "AB" "Azienda di
// prova" and "AC" "Azienda AAAAAAAAA" in use, the rest never used. Refuses
// (VmxExists) when the folder already holds a registry: an existing one is
// never wiped. Returns the first failing status, 0 when done.
int ricostruisciRegistro(const QString& cartella);

// Free slot: the first never-used slot in key order, else the first freed
// one. 0 with the code; VmxNotFound when the registry takes no more
// companies (the hundredth slot in key order, or none free); another status
// when a read failed.
int cercaSlotLibero(VmxHandle dataz, QString& codice);

// The names of the slots in use, in name order (index 1).
QStringList elencoAziende(VmxHandle dataz);

// Finds a company by name through index 1: 0 with its code and record,
// VmxNotFound, or the failing status.
int trovaAzienda(VmxHandle dataz, const QString& nome, QString& codice, RecAzienda& rec);

// The years 1990..2099 whose "ct" archive of the company exists and opens.
// Only opens files that are there; creates nothing.
QStringList anniAzienda(const QString& cartella, const QString& codice);

// The warehouse count: counter "magaz" of the year's "pr" (opened under a
// handle of its own and closed again). 0 with the count, else the status.
// Counts above 32767 are held at 32767.
int leggiNumeroMagazzini(const QString& cartella, const QString& anno, const QString& codice,
                         std::int16_t& numero);

// "01", "02" .. for 1..n; a count of 0 or less gives the single "01".
QStringList codiciMagazzino(int numero);

// A company name made safe as part of a file name: path separators, drive
// colons, control characters and leading dots replaced, so the name can never
// lead a path out of its folder. Never empty.
QString nomePerFile(const QString& ragioneSociale);

// Registry lock: one per data folder, held by the operations that take a slot
// or create a company's or a year's archives, and by the recovery of a killed
// run. Dies with the process that holds it.
class BloccoRegistro {
public:
    explicit BloccoRegistro(const QString& cartella);
    ~BloccoRegistro();
    BloccoRegistro(const BloccoRegistro&) = delete;
    BloccoRegistro& operator=(const BloccoRegistro&) = delete;

    // Waits while another workstation holds it: after about two seconds a
    // cancellable wait is shown. 0, VmxCancelled, VmxIoError, or
    // VmxServerDown (a folder on a server that cannot be reached).
    int acquisisci();
    // One try: 0, VmxBusy, VmxIoError or VmxServerDown.
    int prova();
    void rilascia();
    bool preso() const { return fd_ >= 0; }
    const QString& cartella() const { return cartella_; }

private:
    QString cartella_, file_;
    int fd_ = -1;
    bool sulServer_ = false;  // also holds the server's lock of the folder
};

// Finishes or removes what a killed new company, new year or first install
// left in the data folder (staging folders). Call with the registry lock
// held. Returns 0 when nothing is left over, else the first failing status.
int recuperaLavoriInterrotti(const QString& cartella);

}  // namespace lumera
