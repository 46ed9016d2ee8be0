#pragma once
// Reading a file named from outside (a setting, a chart, a picture) without
// waiting on it or taking in more than its use can hold: only a regular file
// is opened, without blocking (a FIFO or a device named there never holds the
// program up), and only up to a bound given by its use.
//
//   QByteArray dati;
//   if (leggiFileLimitato(percorso, 16 << 20, dati) != EsitoFile::Letto) ...

#include <QByteArray>
#include <QString>

namespace lumera {

enum class EsitoFile {
    Letto,
    Mancante,      // no such file (or an empty name)
    NonRegolare,   // a folder, a FIFO, a device, a socket
    TroppoGrande,  // beyond the bound: nothing read
    Illeggibile,   // no permission, a read error
};

EsitoFile leggiFileLimitato(const QString& percorso, qint64 limite, QByteArray& dati);
// The first `quanti` bytes of a regular file (all of a shorter one), the rest
// left unread.
EsitoFile leggiInizioFile(const QString& percorso, qint64 quanti, QByteArray& dati);

}  // namespace lumera
