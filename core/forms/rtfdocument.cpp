#include "core/forms/rtfdocument.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace lumera {
namespace {

rtf::Alignment alignmentOf(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return rtf::Alignment::Centre;
    if (a & Qt::AlignJustify)
        return rtf::Alignment::Justify;
    if (a & Qt::AlignRight)
        return rtf::Alignment::Right;
    return rtf::Alignment::Left;
}

Qt::Alignment qtAlignment(rtf::Alignment a)
{
    switch (a) {
    case rtf::Alignment::Centre: return Qt::AlignHCenter;
    case rtf::Alignment::Right: return Qt::AlignRight | Qt::AlignAbsolute;
    case rtf::Alignment::Justify: return Qt::AlignJustify;
    case rtf::Alignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignAbsolute;
}

rtf::CharFormat formatOf(const QTextCharFormat& f)
{
    rtf::CharFormat r;
    if (f.hasProperty(QTextFormat::FontFamilies))
        r.font = f.fontFamilies().toStringList().value(0);
    if (f.hasProperty(QTextFormat::FontPointSize))
        r.size = std::round(f.fontPointSize() * 2) / 2;
    r.bold = f.fontWeight() >= QFont::DemiBold;
    r.italic = f.fontItalic();
    r.underline = f.fontUnderline();
    r.strike = f.fontStrikeOut();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
        r.hasColour = true;
        r.colour = f.foreground().color().rgb() & 0xFFFFFF;
    }
    return r;
}

QTextCharFormat qtFormat(const rtf::CharFormat& r)
{
    QTextCharFormat f;
    if (!r.font.isEmpty())
        f.setFontFamilies(QStringList{r.font});
    if (r.size > 0)
        f.setFontPointSize(r.size);
    if (r.bold)
        f.setFontWeight(QFont::Bold);
    if (r.italic)
        f.setFontItalic(true);
    if (r.underline)
        f.setFontUnderline(true);
    if (r.strike)
        f.setFontStrikeOut(true);
    if (r.hasColour)
        f.setForeground(QColor(QRgb(0xFF000000u | r.colour)));
    return f;
}

}  // namespace

rtf::Document modellodadocumento(const QTextDocument& doc)
{
    rtf::Document m;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        rtf::Paragraph p;
        p.alignment = alignmentOf(b.blockFormat().alignment());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            QString text = frag.text();
            text.remove(QChar::ObjectReplacementCharacter);
            p.runs.push_back({text, formatOf(frag.charFormat())});
        }
        m.paragraphs.push_back(std::move(p));
    }
    m.normalise();
    return m;
}

void inseriscimodello(QTextCursor& cursor, const rtf::Document& model)
{
    for (std::size_t i = 0; i < model.paragraphs.size(); ++i) {
        const rtf::Paragraph& p = model.paragraphs[i];
        if (i > 0)
            cursor.insertBlock();
        QTextBlockFormat bf = cursor.blockFormat();
        bf.setAlignment(qtAlignment(p.alignment));
        cursor.setBlockFormat(bf);
        for (const rtf::Run& r : p.runs)
            cursor.insertText(r.text, qtFormat(r.format));
    }
}

void documentodamodello(const rtf::Document& model, QTextDocument& doc)
{
    doc.clear();
    QTextCursor c(&doc);
    c.setBlockCharFormat(QTextCharFormat());
    inseriscimodello(c, model);
}

QString rtfdadocumento(const QTextDocument& doc) { return rtf::writeString(modellodadocumento(doc)); }

bool documentodartf(const QString& text, QTextDocument& doc, QString* messaggio)
{
    const rtf::ReadResult r = rtf::read(text);
    documentodamodello(r.document, doc);
    if (messaggio)
        *messaggio = r.message;
    return r.ok;
}

}  // namespace lumera
