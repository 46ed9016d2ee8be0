#include "writer/html.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumera {

namespace {

constexpr int kTwipsPerPixel = 15;  // 96 pixels to the inch

QString pt(int twips) { return QString::number(twips / 20.0, 'f', 2) + QStringLiteral("pt"); }

int twipsDa(double valore, const QString& unita)
{
    const QString u = unita.toLower();
    double t = valore * 20;  // pt
    if (u == QLatin1String("cm"))
        t = valore * 567;
    else if (u == QLatin1String("mm"))
        t = valore * 56.7;
    else if (u == QLatin1String("in"))
        t = valore * 1440;
    else if (u == QLatin1String("px"))
        t = valore * kTwipsPerPixel;
    return int(std::lround(std::clamp(t, 0.0, 1e7)));
}

}  // namespace

QString urlImmagine(const QByteArray& dati, bool jpeg)
{
    return QStringLiteral("data:image/%1;base64,").arg(jpeg ? "jpeg" : "png") + QString::fromLatin1(dati.toBase64());
}

QString conRegolaPagina(const QString& html, const rtf::Page& p)
{
    if (p.width <= 0 || p.height <= 0)
        return html;
    const QString regola = QStringLiteral("@page { size: %1 %2; margin: %3 %4 %5 %6; }\n")
                               .arg(pt(p.width), pt(p.height), pt(p.top), pt(p.right), pt(p.bottom), pt(p.left));
    QString out = html;
    const qsizetype stile = out.indexOf(QLatin1String("</style>"));
    if (stile >= 0)
        out.insert(stile, regola);
    else
        out.replace(QLatin1String("</head>"),
                    QStringLiteral("<style type=\"text/css\">") + regola + QStringLiteral("</style></head>"));
    return out;
}

QString testoHtml(const QByteArray& dati)
{
    QStringDecoder dec = QStringDecoder::decoderForHtml(dati);
    return dec.isValid() ? dec.decode(dati) : QString::fromUtf8(dati);
}

bool immaginiNeiLimiti(const QString& html)
{
    static const QRegularExpression dataUrl(QStringLiteral("data:image/(png|jpeg|jpg);base64,([A-Za-z0-9+/=\\s]+)"));
    for (auto it = dataUrl.globalMatch(html); it.hasNext();) {
        const auto hit = it.next();
        const QByteArray bytes = QByteArray::fromBase64(hit.captured(2).toLatin1());
        if (bytes.size() > rtf::MaxPictureBytes)
            return false;
        int w = 0, h = 0;
        const auto kind = hit.captured(1) == QLatin1String("png") ? rtf::Picture::Kind::Png : rtf::Picture::Kind::Jpeg;
        if (rtf::pictureSize(bytes, kind, w, h) && (w > rtf::MaxPicturePixels || h > rtf::MaxPicturePixels))
            return false;
    }
    return true;
}

void leggiRegolaPagina(const QString& html, rtf::Page& pagina)
{
    static const QRegularExpression regolaPagina(QStringLiteral("@page\\s*\\{([^}]*)\\}"));
    static const QRegularExpression misura(QStringLiteral("([0-9]+(?:\\.[0-9]+)?)\\s*(pt|cm|mm|in|px)"));
    const auto regola = regolaPagina.match(html);
    if (!regola.hasMatch())
        return;
    const QStringList dichiarazioni = regola.captured(1).split(QLatin1Char(';'));
    for (const QString& d : dichiarazioni) {
        const QString nome = d.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
        std::vector<int> v;
        for (auto it = misura.globalMatch(d.section(QLatin1Char(':'), 1)); it.hasNext();) {
            const auto x = it.next();
            v.push_back(twipsDa(x.captured(1).toDouble(), x.captured(2)));
        }
        if (nome == QLatin1String("size") && v.size() >= 2) {
            pagina.width = v[0];
            pagina.height = v[1];
        } else if (nome == QLatin1String("margin") && !v.empty()) {
            // CSS order: top, right, bottom, left; missing ones repeat.
            const int top = v[0], right = v.size() > 1 ? v[1] : top, bottom = v.size() > 2 ? v[2] : top,
                      left = v.size() > 3 ? v[3] : right;
            pagina.top = top;
            pagina.right = right;
            pagina.bottom = bottom;
            pagina.left = left;
        }
    }
}

void togliParagrafiDopoTabelle(rtf::Document& documento)
{
    auto& ps = documento.paragraphs;
    for (std::size_t i = 1; i < ps.size(); ++i)
        if (ps[i - 1].isTable() && !ps[i].isTable() && ps[i].runs.empty()) {
            ps.erase(ps.begin() + std::ptrdiff_t(i));
            --i;
        }
}

}  // namespace lumera
