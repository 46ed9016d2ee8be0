#include "spreadsheet/xlsx_interno.h"

#include <QHash>
#include <QXmlStreamReader>

#include <iterator>

// The workbook's styles part read into the sheet's cell formats.

namespace lumera::xlsx {

namespace {

// The file's RGB to a Windows colour (red in the low byte).
int coloreDa(QStringView argb)
{
    bool ok = false;
    const unsigned v = argb.right(6).toUInt(&ok, 16);
    if (!ok)
        return 0;
    return int((v >> 16 & 0xFF) | (v & 0xFF00) | (v & 0xFF) << 16);
}

QString formatoFoglio(const QString& f)
{
    return f.compare(u"General", Qt::CaseInsensitive) == 0 ? QStringLiteral("general") : scambiaSeparatori(f);
}

int bordoFoglio(QStringView stile)
{
    if (stile.isEmpty() || stile == u"none")
        return 0;
    if (stile == u"thick" || stile == u"medium")
        return 2;
    if (stile == u"double")
        return 6;
    if (stile.contains(u"dash") || stile.contains(u"dot"))
        return 4;
    return 1;
}

QString formatoIncorporato(int id)
{
    switch (id) {
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    default:
        return QStringLiteral("General");
    }
}

}  // namespace

Stili leggiStili(const QByteArray& xml)
{
    struct Font {
        QString nome;
        double corpo = 0;
        bool b = false, i = false, u = false, s = false, o = false, sh = false;
        int colore = 0;
    };
    struct Riempimento {
        int motivo = 0, primo = 0, sfondo = 0;
    };
    struct Bordo {
        LatoBordo sinistro, destro, sopra, sotto;
    };
    QHash<int, QString> numeri;
    std::vector<Font> font;
    std::vector<Riempimento> riempimenti;
    std::vector<Bordo> bordi;
    Stili s;
    QXmlStreamReader x(xml);
    QString sezione;
    LatoBordo* lato = nullptr;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isEndElement()) {
            if (x.name() == sezione)
                sezione.clear();
            continue;
        }
        if (!x.isStartElement())
            continue;
        const auto n = x.name();
        if (n == u"numFmts" || n == u"fonts" || n == u"fills" || n == u"borders" || n == u"cellXfs" ||
            n == u"cellStyleXfs" || n == u"dxfs") {
            sezione = n.toString();
        } else if (n == u"numFmt") {
            numeri.insert(attributo(x, u"numFmtId").toInt(), attributo(x, u"formatCode"));
        } else if (sezione == u"fonts") {
            if (n == u"font")
                font.emplace_back();
            else if (!font.empty()) {
                Font& f = font.back();
                const QString val = attributo(x, u"val");
                const bool vero = val.isEmpty() || val == u"1" || val == u"true";
                if (n == u"name" || n == u"rFont")
                    f.nome = val;
                else if (n == u"sz")
                    f.corpo = val.toDouble();
                else if (n == u"b")
                    f.b = vero;
                else if (n == u"i")
                    f.i = vero;
                else if (n == u"u")
                    f.u = val != u"none";
                else if (n == u"strike")
                    f.s = vero;
                else if (n == u"outline")
                    f.o = vero;
                else if (n == u"shadow")
                    f.sh = vero;
                else if (n == u"color" && !attributo(x, u"rgb").isEmpty())
                    f.colore = coloreDa(attributo(x, u"rgb"));
            }
        } else if (sezione == u"fills") {
            if (n == u"fill")
                riempimenti.emplace_back();
            else if (!riempimenti.empty()) {
                Riempimento& r = riempimenti.back();
                if (n == u"patternFill") {
                    const QString t = attributo(x, u"patternType");
                    for (int i = 0; i < int(std::size(kMotivi)); ++i)
                        if (t == QLatin1String(kMotivi[i]))
                            r.motivo = i;
                } else if (n == u"fgColor" && !attributo(x, u"rgb").isEmpty()) {
                    r.primo = coloreDa(attributo(x, u"rgb"));
                } else if (n == u"bgColor" && !attributo(x, u"rgb").isEmpty()) {
                    r.sfondo = coloreDa(attributo(x, u"rgb"));
                }
            }
        } else if (sezione == u"borders") {
            if (n == u"border") {
                bordi.emplace_back();
                lato = nullptr;
            } else if (!bordi.empty()) {
                Bordo& b = bordi.back();
                lato = n == u"left" || n == u"start"  ? &b.sinistro
                       : n == u"right" || n == u"end" ? &b.destro
                       : n == u"top"                  ? &b.sopra
                       : n == u"bottom"               ? &b.sotto
                       : n == u"color"                ? lato
                                                      : nullptr;
                if (lato && n != u"color")
                    lato->stile = bordoFoglio(attributo(x, u"style"));
                else if (lato && n == u"color" && !attributo(x, u"rgb").isEmpty())
                    lato->colore = coloreDa(attributo(x, u"rgb"));
            }
        } else if (sezione == u"cellXfs") {
            if (n == u"xf") {
                FormatoCella f;
                const int id = attributo(x, u"numFmtId").toInt();
                f.formatoNumero = formatoFoglio(numeri.value(id, formatoIncorporato(id)));
                const size_t fi = size_t(attributo(x, u"fontId").toInt());
                if (fi < font.size()) {
                    const Font& ft = font[fi];
                    f.carattere = ft.nome == kCarattereStandard ? QString() : ft.nome;
                    f.corpo = ft.corpo == kCorpoStandard ? 0 : ft.corpo;
                    f.grassetto = ft.b;
                    f.corsivo = ft.i;
                    f.sottolineato = ft.u;
                    f.barrato = ft.s;
                    f.contorno = ft.o;
                    f.ombra = ft.sh;
                    f.coloreTesto = ft.colore;
                }
                const size_t ri = size_t(attributo(x, u"fillId").toInt());
                if (ri < riempimenti.size() && riempimenti[ri].motivo != 0 && riempimenti[ri].motivo != 17) {
                    f.motivo = riempimenti[ri].motivo;
                    f.primoPiano = riempimenti[ri].primo;
                    f.sfondo = riempimenti[ri].sfondo;
                }
                const size_t bi = size_t(attributo(x, u"borderId").toInt());
                if (bi < bordi.size()) {
                    f.sinistro = bordi[bi].sinistro;
                    f.destro = bordi[bi].destro;
                    f.sopra = bordi[bi].sopra;
                    f.sotto = bordi[bi].sotto;
                }
                s.xf.push_back(f);
            } else if (n == u"alignment" && !s.xf.empty()) {
                FormatoCella& f = s.xf.back();
                const QString h = attributo(x, u"horizontal");
                f.orizzontale = h == u"left"                ? 2
                                : h == u"center"            ? 3
                                : h == u"right"             ? 4
                                : h == u"centerContinuous" ? 7
                                                            : 1;
                const QString v = attributo(x, u"vertical");
                f.verticale = v == u"top" ? 1 : v == u"center" ? 2 : 3;
                f.aCapo = attributo(x, u"wrapText") == u"1" || attributo(x, u"wrapText") == u"true";
                const int rot = attributo(x, u"textRotation").toInt();
                f.orientamento = rot == 255 ? 1 : rot == 90 ? 2 : rot == 180 ? 3 : 0;
            }
        }
    }
    return s;
}

}  // namespace lumera::xlsx
