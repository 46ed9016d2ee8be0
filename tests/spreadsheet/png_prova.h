#pragma once
// A small PNG made in the test itself: solid colour, optional resolution.

#include <QByteArray>
#include <QtEndian>

namespace lumera::test {

inline quint32 crcPng(const QByteArray& b)
{
    quint32 c = 0xFFFFFFFFu;
    for (char ch : b) {
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

inline QByteArray pngDiProva(int larghezza, int altezza, quint8 r = 200, quint8 g = 30, quint8 b = 30,
                             int puntiPerMetro = 0)
{
    auto be = [](quint32 v) {
        QByteArray x(4, '\0');
        qToBigEndian(v, x.data());
        return x;
    };
    auto blocco = [&](const char* tipo, const QByteArray& dati) {
        const QByteArray corpo = QByteArray(tipo) + dati;
        return be(quint32(dati.size())) + corpo + be(crcPng(corpo));
    };
    QByteArray ihdr = be(quint32(larghezza)) + be(quint32(altezza));
    ihdr += char(8);  // bits
    ihdr += char(2);  // truecolour
    ihdr += QByteArray(3, '\0');
    QByteArray grezzi;
    for (int y = 0; y < altezza; ++y) {
        grezzi += char(0);
        for (int x = 0; x < larghezza; ++x) {
            grezzi += char(r);
            grezzi += char(g);
            grezzi += char(b);
        }
    }
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += blocco("IHDR", ihdr);
    if (puntiPerMetro > 0)
        png += blocco("pHYs", be(quint32(puntiPerMetro)) + be(quint32(puntiPerMetro)) + QByteArray(1, '\1'));
    png += blocco("IDAT", qCompress(grezzi).mid(4));  // the zlib stream without Qt's length
    png += blocco("IEND", QByteArray());
    return png;
}

}  // namespace lumera::test
