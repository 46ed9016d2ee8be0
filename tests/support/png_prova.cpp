#include "support/png_prova.h"

#include <QtEndian>
#include <array>

namespace lumera::test {
namespace {

quint32 crc32(const QByteArray& data)
{
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (char b : data)
        c = table[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray be32(quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    return QByteArray(b, 4);
}

QByteArray chunk(const char* type, const QByteArray& body)
{
    const QByteArray typed = QByteArray(type) + body;
    return be32(quint32(body.size())) + typed + be32(crc32(typed));
}

}  // namespace

QByteArray pngDiProva(int w, int h, int larghezzaDichiarata, int altezzaDichiarata)
{
    QByteArray ihdr = be32(quint32(larghezzaDichiarata ? larghezzaDichiarata : w))
        + be32(quint32(altezzaDichiarata ? altezzaDichiarata : h));
    ihdr += char(8);  // bit depth
    ihdr += char(2);  // RGB
    ihdr += QByteArray(3, '\0');
    QByteArray raw;
    for (int y = 0; y < h; ++y) {
        raw += char(0);  // no filter
        for (int x = 0; x < w; ++x) {
            raw += char(x * 255 / std::max(1, w - 1));
            raw += char(y * 255 / std::max(1, h - 1));
            raw += char(128);
        }
    }
    // qCompress puts a 4-byte length before the zlib stream.
    const QByteArray zlib = qCompress(raw).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", zlib) + chunk("IEND", {});
}

}  // namespace lumera::test
