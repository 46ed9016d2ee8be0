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

// A picture named from outside (a chart's backdrop, a layout's logo), its
// bytes ready for Qt's readers: a regular file up to 64 MB, a raster (BMP,
// PNG, JPEG, GIF) or an SVG that draws only what it holds. An SVG naming a
// file outside itself (which Qt's reader would open, a FIFO for ever), one
// with entities or compressed is refused. False, `dati` empty, when the
// picture cannot be used.
bool leggiImmagine(const QString& percorso, QByteArray& dati);

}  // namespace lumera
