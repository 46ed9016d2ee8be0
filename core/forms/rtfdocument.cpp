#include "core/forms/rtfdocument.h"

#include <QBrush>
#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <cmath>

namespace lumera {
namespace {

constexpr int kImmagineTipo = QTextFormat::UserProperty + 2;    // 0 PNG, 1 JPEG
constexpr int kImmaginePixel = QTextFormat::UserProperty + 3;   // QSize
constexpr int kImmagineTwips = QTextFormat::UserProperty + 4;   // QSize
constexpr int kCellaBordo = QTextFormat::UserProperty + 5;      // twips
constexpr int kCellaLarghezza = QTextFormat::UserProperty + 6;  // twips
constexpr int kPaginaTwips = QTextFormat::UserProperty + 7;     // 6 ints
constexpr int kImmagineDati = QTextFormat::UserProperty + 8;    // the file's bytes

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
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush) {
        r.hasBackground = true;
        r.background = f.background().color().rgb() & 0xFFFFFF;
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
    if (r.hasBackground)
        f.setBackground(QColor(QRgb(0xFF000000u | r.background)));
    return f;
}

// The bytes of a picture of the document: its own resource, a data: URL,
// or an image another part of the program put there (kept as PNG).
std::optional<rtf::Picture> pictureOf(const QTextDocument& doc, const QTextImageFormat& img)
{
    const QString name = img.name();
    QByteArray data;
    // Our own pictures carry their bytes: Qt replaces the resource by the
    // decoded image once it has drawn it.
    if (img.hasProperty(kImmagineDati)) {
        data = img.property(kImmagineDati).toByteArray();
    } else if (name.startsWith(QLatin1String("data:"))) {
        const qsizetype comma = name.indexOf(QLatin1Char(','));
        if (comma < 0 || !name.left(comma).endsWith(QLatin1String(";base64")))
            return std::nullopt;
        data = QByteArray::fromBase64(name.mid(comma + 1).toLatin1());
    } else {
        const QVariant res = doc.resource(QTextDocument::ImageResource, QUrl(name));
        if (res.userType() == QMetaType::QByteArray) {
            data = res.toByteArray();
        } else if (res.userType() == QMetaType::QImage || res.userType() == QMetaType::QPixmap) {
            const QImage image = res.value<QImage>();
            if (image.isNull())
                return std::nullopt;
            QBuffer buf(&data);
            buf.open(QIODevice::WriteOnly);
            image.save(&buf, "PNG");
        } else {
            return std::nullopt;
        }
    }
    rtf::Picture p;
    if (rtf::pictureSize(data, rtf::Picture::Kind::Png, p.widthPx, p.heightPx))
        p.kind = rtf::Picture::Kind::Png;
    else if (rtf::pictureSize(data, rtf::Picture::Kind::Jpeg, p.widthPx, p.heightPx))
        p.kind = rtf::Picture::Kind::Jpeg;
    else
        return std::nullopt;
    if (p.widthPx <= 0 || p.heightPx <= 0 || p.widthPx > rtf::MaxPicturePixels || p.heightPx > rtf::MaxPicturePixels)
        return std::nullopt;
    p.data = data;
    const QSize twips = img.property(kImmagineTwips).toSize();
    if (twips.isValid() && !twips.isEmpty()) {
        p.widthTwips = twips.width();
        p.heightTwips = twips.height();
    } else {
        p.widthTwips = int(std::lround((img.width() > 0 ? img.width() : p.widthPx) * kTwipsPerPixel));
        p.heightTwips = int(std::lround((img.height() > 0 ? img.height() : p.heightPx) * kTwipsPerPixel));
    }
    return p;
}

rtf::Paragraph paragraphOf(const QTextDocument& doc, const QTextBlock& b)
{
    rtf::Paragraph p;
    p.alignment = alignmentOf(b.blockFormat().alignment());
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (!frag.isValid())
            continue;
        const QTextCharFormat cf = frag.charFormat();
        if (cf.isImageFormat()) {
            // One fragment may hold several images of one format.
            if (const auto pic = pictureOf(doc, cf.toImageFormat()))
                for (qsizetype i = 0; i < frag.text().size(); ++i) {
                    rtf::Run r;
                    r.text = QString(QChar::ObjectReplacementCharacter);
                    r.format = formatOf(cf);
                    r.picture = pic;
                    p.runs.push_back(std::move(r));
                }
            continue;
        }
        QString text = frag.text();
        text.remove(QChar::ObjectReplacementCharacter);
        rtf::Run r{text, formatOf(cf)};
        r.field = campodi(cf);
        if (r.field > 0)
            r.text.remove(QChar(kCampoVuoto));
        p.runs.push_back(std::move(r));
    }
    return p;
}

void readFrame(const QTextDocument& doc, QTextFrame* frame, std::vector<rtf::Paragraph>& out, bool inCell);

rtf::Paragraph tableOf(const QTextDocument& doc, QTextTable* t)
{
    rtf::Paragraph p;
    const QTextTableFormat tf = t->format();
    const auto widths = tf.columnWidthConstraints();
    for (int r = 0; r < t->rows(); ++r) {
        rtf::Row row;
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            rtf::Cell out;
            const QTextTableCellFormat cf = cell.format().toTableCellFormat();
            if (cf.hasProperty(kCellaLarghezza))
                out.width = cf.intProperty(kCellaLarghezza);
            else if (c < widths.size() && widths[c].type() == QTextLength::FixedLength)
                out.width = int(std::lround(widths[c].rawValue() * kTwipsPerPixel));
            else
                out.width = 1440;
            if (cf.hasProperty(kCellaBordo))
                out.border = cf.intProperty(kCellaBordo);
            else if (cf.hasProperty(QTextFormat::TableCellLeftBorder) && cf.leftBorder() > 0)
                out.border = int(std::lround(cf.leftBorder() * kTwipsPerPixel));
            else if (tf.border() > 0)
                out.border = int(std::lround(tf.border() * kTwipsPerPixel));
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                if (it.currentBlock().isValid())
                    out.paragraphs.push_back(paragraphOf(doc, it.currentBlock()));
                else if (QTextFrame* inner = it.currentFrame()) {
                    std::vector<rtf::Paragraph> nested;
                    readFrame(doc, inner, nested, true);
                    for (auto& n : nested)
                        out.paragraphs.push_back(std::move(n));
                }
            }
            if (out.paragraphs.empty())
                out.paragraphs.emplace_back();
            row.cells.push_back(std::move(out));
        }
        p.rows.push_back(std::move(row));
    }
    return p;
}

void readFrame(const QTextDocument& doc, QTextFrame* frame, std::vector<rtf::Paragraph>& out, bool inCell)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* t = qobject_cast<QTextTable*>(child)) {
                rtf::Paragraph table = tableOf(doc, t);
                if (inCell)  // a table inside a cell: its text
                    out.push_back({rtf::Alignment::Left, {{table.plainText(), {}}}});
                else
                    out.push_back(std::move(table));
            } else {
                readFrame(doc, child, out, inCell);
            }
        } else if (it.currentBlock().isValid()) {
            out.push_back(paragraphOf(doc, it.currentBlock()));
        }
    }
}

void insertRuns(QTextCursor& cursor, const rtf::Paragraph& p)
{
    QTextBlockFormat bf = cursor.blockFormat();
    bf.setAlignment(qtAlignment(p.alignment));
    cursor.setBlockFormat(bf);
    for (const rtf::Run& r : p.runs) {
        if (r.picture) {
            QTextImageFormat img = formatoimmagine(*cursor.document(), *r.picture);
            img.merge(qtFormat(r.format));
            cursor.insertImage(img);
            continue;
        }
        QTextCharFormat f = qtFormat(r.format);
        if (r.field > 0) {
            f.setProperty(kProprietaCampo, r.field);
            cursor.insertText(r.text.isEmpty() ? QString(QChar(kCampoVuoto)) : r.text, f);
        } else {
            cursor.insertText(r.text, f);
        }
    }
    // Text typed next goes in as plain text, not into the last field.
    QTextCharFormat after = cursor.charFormat();
    after.clearProperty(kProprietaCampo);
    cursor.setCharFormat(after);
}

void insertTable(QTextCursor& cursor, const rtf::Paragraph& p)
{
    int columns = 0;
    for (const rtf::Row& r : p.rows)
        columns = std::max(columns, int(r.cells.size()));
    const int rows = int(p.rows.size());
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setCellSpacing(0);
    tf.setCellPadding(3);
    tf.setBorderCollapse(true);
    QList<QTextLength> widths;
    for (int c = 0; c < columns; ++c) {
        const auto& cells = p.rows.front().cells;
        const int w = c < int(cells.size()) ? cells[std::size_t(c)].width : 1440;
        widths << QTextLength(QTextLength::FixedLength, std::max(1, w) / double(kTwipsPerPixel));
    }
    tf.setColumnWidthConstraints(widths);
    QTextTable* t = cursor.insertTable(rows, columns, tf);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            QTextTableCell cell = t->cellAt(r, c);
            const auto& cells = p.rows[std::size_t(r)].cells;
            if (c >= int(cells.size()))
                continue;
            const rtf::Cell& mc = cells[std::size_t(c)];
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            cf.setProperty(kCellaLarghezza, mc.width);
            cf.setProperty(kCellaBordo, mc.border);
            const qreal px = mc.border > 0 ? std::max(1.0, mc.border / double(kTwipsPerPixel)) : 0.0;
            cf.setBorder(px);
            cf.setBorderStyle(mc.border > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
            cf.setBorderBrush(QBrush(Qt::black));
            cell.setFormat(cf);
            QTextCursor cc = cell.firstCursorPosition();
            for (std::size_t i = 0; i < mc.paragraphs.size(); ++i) {
                if (i > 0)
                    cc.insertBlock();
                const rtf::Paragraph& cp = mc.paragraphs[i];
                if (cp.isTable())
                    cc.insertText(cp.plainText());
                else
                    insertRuns(cc, cp);
            }
        }
    }
    cursor.setPosition(t->lastPosition() + 1);
}

}  // namespace

int campodi(const QTextCharFormat& f) { return f.hasProperty(kProprietaCampo) ? f.intProperty(kProprietaCampo) : 0; }

QTextImageFormat formatoimmagine(QTextDocument& doc, const rtf::Picture& p)
{
    // One resource per distinct picture.
    const QString name = QStringLiteral("lmwimg:%1-%2").arg(qHash(p.data), 0, 16).arg(p.data.size());
    const QUrl url(name);
    if (doc.resource(QTextDocument::ImageResource, url).userType() != QMetaType::QByteArray)
        doc.addResource(QTextDocument::ImageResource, url, p.data);
    QTextImageFormat img;
    img.setName(name);
    const int wt = p.widthTwips > 0 ? p.widthTwips : p.widthPx * kTwipsPerPixel;
    const int ht = p.heightTwips > 0 ? p.heightTwips : p.heightPx * kTwipsPerPixel;
    img.setWidth(wt / double(kTwipsPerPixel));
    img.setHeight(ht / double(kTwipsPerPixel));
    img.setProperty(kImmagineTipo, p.kind == rtf::Picture::Kind::Jpeg ? 1 : 0);
    img.setProperty(kImmaginePixel, QSize(p.widthPx, p.heightPx));
    img.setProperty(kImmagineTwips, QSize(wt, ht));
    img.setProperty(kImmagineDati, p.data);
    return img;
}

rtf::Page paginadocumento(const QTextDocument& doc)
{
    const QList<int> v = doc.rootFrame()->frameFormat().property(kPaginaTwips).value<QList<int>>();
    if (v.size() != 6)
        return {};
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

void impostapagina(QTextDocument& doc, const rtf::Page& p)
{
    if (p.width <= 0 || p.height <= 0)
        return;
    const auto px = [](int twips) { return twips / double(kTwipsPerPixel); };
    doc.setPageSize(QSizeF(px(p.width), px(p.height)));
    QTextFrameFormat ff = doc.rootFrame()->frameFormat();
    ff.setLeftMargin(px(p.left));
    ff.setTopMargin(px(p.top));
    ff.setRightMargin(px(p.right));
    ff.setBottomMargin(px(p.bottom));
    ff.setProperty(kPaginaTwips, QVariant::fromValue(QList<int>{p.width, p.height, p.left, p.top, p.right, p.bottom}));
    doc.rootFrame()->setFrameFormat(ff);
}

rtf::Document modellodadocumento(const QTextDocument& doc)
{
    rtf::Document m;
    readFrame(doc, doc.rootFrame(), m.paragraphs, false);
    // Qt keeps a paragraph after a final table; the model does not.
    const auto& ps = m.paragraphs;
    if (ps.size() >= 2 && ps.back().runs.empty() && !ps.back().isTable() && ps[ps.size() - 2].isTable())
        m.paragraphs.pop_back();
    m.page = paginadocumento(doc);
    m.normalise();
    return m;
}

void inseriscimodello(QTextCursor& cursor, const rtf::Document& model)
{
    bool afterTable = false;
    for (std::size_t i = 0; i < model.paragraphs.size(); ++i) {
        const rtf::Paragraph& p = model.paragraphs[i];
        if (p.isTable()) {
            insertTable(cursor, p);
            afterTable = true;
            continue;
        }
        if (i > 0 && !afterTable)
            cursor.insertBlock();
        afterTable = false;
        insertRuns(cursor, p);
    }
}

void documentodamodello(const rtf::Document& model, QTextDocument& doc)
{
    doc.clear();
    impostapagina(doc, model.page);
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
