#include "core/rtf/codepage.h"
#include "core/rtf/rtf.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <QSet>
#include <QStringList>
#include <QStringDecoder>

namespace lumera::rtf {
namespace {

enum class Dest { Text, FontTable, ColourTable, Skip, FieldInstruction, Picture };

struct State {
    Dest dest = Dest::Text;
    int font = -1;     // font number, -1 none
    double size = 0;
    bool bold = false, italic = false, underline = false, strike = false, hidden = false;
    int colour = 0;    // colour table index, 0 automatic
    int background = 0;  // colour table index, 0 none
    int field = 0;       // our field number inside a field's result, else 0
    int fieldGroup = 0;  // the \field group being read, 0 none
    Alignment alignment = Alignment::Left;
    int uc = 1;        // fallback characters after \uN
};

// Destinations whose content is not part of the text.
bool skippedDestination(const QString& w)
{
    static const QSet<QString> words = {
        QStringLiteral("stylesheet"), QStringLiteral("info"), QStringLiteral("pict"), QStringLiteral("object"),
        QStringLiteral("header"), QStringLiteral("headerl"), QStringLiteral("headerr"), QStringLiteral("headerf"),
        QStringLiteral("footer"), QStringLiteral("footerl"), QStringLiteral("footerr"), QStringLiteral("footerf"),
        QStringLiteral("footnote"), QStringLiteral("annotation"), QStringLiteral("filetbl"),
        QStringLiteral("listtable"), QStringLiteral("listoverridetable"), QStringLiteral("revtbl"),
        QStringLiteral("rsidtbl"), QStringLiteral("generator"), QStringLiteral("xmlnstbl"), QStringLiteral("themedata"),
        QStringLiteral("colorschememapping"), QStringLiteral("latentstyles"), QStringLiteral("datastore"),
        QStringLiteral("nonshppict"), QStringLiteral("bkmkstart"), QStringLiteral("bkmkend"),
        QStringLiteral("pgdsctbl"), QStringLiteral("template"), QStringLiteral("userprops"), QStringLiteral("docvar"),
        QStringLiteral("atnid"), QStringLiteral("atnauthor"), QStringLiteral("private"), QStringLiteral("pn"),
        QStringLiteral("objdata"), QStringLiteral("result"), QStringLiteral("xe"), QStringLiteral("tc"),
        QStringLiteral("txe"), QStringLiteral("rxe"), QStringLiteral("mmathPr"), QStringLiteral("listtext"),
    };
    return words.contains(w);
}

bool underlineWord(const QString& w)
{
    static const QSet<QString> words = {
        QStringLiteral("ul"), QStringLiteral("uld"), QStringLiteral("uldash"), QStringLiteral("uldashd"),
        QStringLiteral("uldashdd"), QStringLiteral("uldb"), QStringLiteral("ulhwave"), QStringLiteral("ulldash"),
        QStringLiteral("ulth"), QStringLiteral("ulthd"), QStringLiteral("ulthdash"), QStringLiteral("ulthdashd"),
        QStringLiteral("ulthdashdd"), QStringLiteral("ulthldash"), QStringLiteral("ululdbwave"), QStringLiteral("ulw"),
        QStringLiteral("ulwave"),
    };
    return words.contains(w);
}

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// A border style word: any but "none", the width and the colour.
bool borderStyleWord(const QString& w)
{
    return w.startsWith(QLatin1String("brdr")) && w != QLatin1String("brdrnone") && w != QLatin1String("brdrw")
        && w != QLatin1String("brdrcf") && w != QLatin1String("brdrt") && w != QLatin1String("brdrb")
        && w != QLatin1String("brdrl") && w != QLatin1String("brdrr");
}

const QString kPictureTooLarge = QStringLiteral("Immagine troppo grande: più di 50 MB");
const QString kPictureTooManyPixels = QStringLiteral("Immagine troppo grande: più di 20.000 × 20.000 pixel");
const QString kTooManyColumns = QStringLiteral("Tabella con più di 1.000 colonne");

class Reader {
public:
    explicit Reader(const QString& in) : in_(in) {}

    ReadResult run()
    {
        ReadResult res;
        qsizetype start = 0;
        while (start < in_.size() && in_[start].isSpace())
            ++start;
        if (start >= in_.size()) {
            res.document.paragraphs.emplace_back();
            return res;
        }
        if (!in_.mid(start, 5).startsWith(QLatin1String("{\\rtf"))) {
            res.ok = false;
            res.message = QStringLiteral("Il testo non è in formato RTF");
            res.document = Document::fromPlainText(in_);
            return res;
        }
        pos_ = start;
        parse();
        if (inRow_ && (!cells_.empty() || !cellParas_.empty()))
            endRow();
        endParagraph();
        res.document = std::move(doc_);
        res.document.normalise();
        if (!error_.isEmpty()) {
            res.ok = false;
            res.message = error_;
        }
        return res;
    }

private:
    void parse()
    {
        while (pos_ < in_.size()) {
            const QChar c = in_[pos_++];
            switch (c.unicode()) {
            case u'{':
                if (stack_.size() >= std::size_t(MaxDepth)) {
                    error_ = QStringLiteral("Il testo formattato ha troppi livelli annidati");
                    return;
                }
                stack_.push_back(st_);
                pendingSkip_ = 0;
                firstInGroup_ = true;
                starred_ = false;
                continue;
            case u'}':
                closeGroup();
                if (stack_.empty())
                    return;  // the document's group is closed: anything after it is not ours
                continue;
            case u'\\':
                controlWord();
                firstInGroup_ = false;
                continue;
            case u'\r':
            case u'\n':
                continue;
            default:
                firstInGroup_ = false;
                if (starred_) {
                    starred_ = false;
                    st_.dest = Dest::Skip;
                }
                text(c.unicode());
            }
        }
        if (!stack_.empty())
            error_ = QStringLiteral("Il testo formattato è incompleto o danneggiato");
    }

    void closeGroup()
    {
        pendingSkip_ = 0;
        starred_ = false;
        if (st_.dest == Dest::FontTable && fontDef_ >= 0 && !fontName_.trimmed().isEmpty())
            commitFont();
        if (stack_.empty())
            return;
        if (st_.dest == Dest::Picture && stack_.back().dest != Dest::Picture)
            endPicture();
        if (st_.field > 0 && stack_.back().field != st_.field && !fieldHadText_ && st_.dest == Dest::Text) {
            // A field whose current text is empty still has its place.
            flushRun();
            Run r;
            r.format = format();
            r.field = st_.field;
            para_.runs.push_back(std::move(r));
            fieldHadText_ = true;
        }
        if (stack_.size() == 1)
            lastAlignment_ = st_.alignment;  // the document's own group keeps the last paragraph's alignment
        st_ = stack_.back();
        stack_.pop_back();
    }

    void commitFont()
    {
        QString name = fontName_.trimmed();
        fonts_[fontDef_] = name;
        fontName_.clear();
        fontDef_ = -1;
    }

    // A character of the text (or of a table being read).
    void text(char16_t c)
    {
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        if (c >= 0x80 && c <= 0xFF)
            c = fromCodePage(static_cast<unsigned char>(c));
        textChar(c);
    }

    void textChar(char16_t c)
    {
        switch (st_.dest) {
        case Dest::Skip:
            return;
        case Dest::FontTable:
            if (c == u';') {
                if (fontDef_ >= 0)
                    commitFont();
            } else {
                fontName_ += QChar(c);
            }
            return;
        case Dest::ColourTable:
            if (c == u';') {
                colours_.push_back(colourSet_ ? std::optional<std::uint32_t>((red_ << 16) | (green_ << 8) | blue_)
                                              : std::nullopt);
                red_ = green_ = blue_ = 0;
                colourSet_ = false;
            }
            return;
        case Dest::FieldInstruction: {
            QString& inst = fieldInstructions_[st_.fieldGroup];
            if (inst.size() < 256)
                inst += QChar(c);
            return;
        }
        case Dest::Picture:
            pictureHex(c);
            return;
        case Dest::Text:
            break;
        }
        if (st_.hidden || c == 0)
            return;
        const CharFormat f = format();
        if (!haveRun_ || f != runFormat_ || st_.field != runField_) {
            flushRun();
            runFormat_ = f;
            runField_ = st_.field;
            haveRun_ = true;
        }
        if (st_.field > 0)
            fieldHadText_ = true;
        runText_ += QChar(c);
    }

    void pictureHex(char16_t c)
    {
        const int v = hexValue(c);
        if (v < 0 || pictureRefused_)
            return;
        if (nibble_ < 0) {
            nibble_ = v;
            return;
        }
        if (picture_.data.size() >= MaxPictureBytes) {
            refusePicture(kPictureTooLarge);
            return;
        }
        picture_.data.append(char((nibble_ << 4) | v));
        nibble_ = -1;
    }

    void refusePicture(const QString& why)
    {
        pictureRefused_ = true;
        picture_.data.clear();
        if (error_.isEmpty())
            error_ = why;
    }

    void startPicture()
    {
        st_.dest = Dest::Picture;
        picture_ = Picture();
        pictureKind_.reset();
        pictureRefused_ = false;
        nibble_ = -1;
        picW_ = picH_ = goalW_ = goalH_ = 0;
        scaleX_ = scaleY_ = 100;
    }

    void pictureWord(const QString& w, int n)
    {
        if (w == QLatin1String("pngblip"))
            pictureKind_ = Picture::Kind::Png;
        else if (w == QLatin1String("jpegblip"))
            pictureKind_ = Picture::Kind::Jpeg;
        else if (w == QLatin1String("picw"))
            picW_ = n;
        else if (w == QLatin1String("pich"))
            picH_ = n;
        else if (w == QLatin1String("picwgoal"))
            goalW_ = n;
        else if (w == QLatin1String("pichgoal"))
            goalH_ = n;
        else if (w == QLatin1String("picscalex"))
            scaleX_ = std::clamp(n, 1, 1000);
        else if (w == QLatin1String("picscaley"))
            scaleY_ = std::clamp(n, 1, 1000);
    }

    void endPicture()
    {
        if (pictureRefused_ || !pictureKind_)
            return;  // WMF, EMF, bitmaps: not kept
        Picture p = std::move(picture_);
        p.kind = *pictureKind_;
        if (picW_ > MaxPicturePixels || picH_ > MaxPicturePixels) {
            refusePicture(kPictureTooManyPixels);
            return;
        }
        if (!pictureSize(p.data, p.kind, p.widthPx, p.heightPx) || p.widthPx <= 0 || p.heightPx <= 0)
            return;  // damaged data: the picture is left out
        if (p.widthPx > MaxPicturePixels || p.heightPx > MaxPicturePixels || picW_ > MaxPicturePixels
            || picH_ > MaxPicturePixels) {
            refusePicture(kPictureTooManyPixels);
            return;
        }
        // Without a shown size: 96 pixels to the inch.
        p.widthTwips = int(std::min<long long>((goalW_ > 0 ? goalW_ : p.widthPx * 15LL) * scaleX_ / 100, 0x7FFFFFF));
        p.heightTwips = int(std::min<long long>((goalH_ > 0 ? goalH_ : p.heightPx * 15LL) * scaleY_ / 100, 0x7FFFFFF));
        flushRun();
        Run r;
        r.text = QString(QChar::ObjectReplacementCharacter);
        r.format = format();
        r.picture = std::move(p);
        para_.runs.push_back(std::move(r));
    }

    CharFormat format() const
    {
        CharFormat f;
        if (st_.font >= 0) {
            auto it = fonts_.find(st_.font);
            if (it != fonts_.end())
                f.font = it->second;
        }
        f.size = st_.size;
        f.bold = st_.bold;
        f.italic = st_.italic;
        f.underline = st_.underline;
        f.strike = st_.strike;
        if (st_.colour > 0 && std::size_t(st_.colour) < colours_.size() && colours_[st_.colour]) {
            f.hasColour = true;
            f.colour = *colours_[st_.colour];
        }
        if (st_.background > 0 && std::size_t(st_.background) < colours_.size() && colours_[st_.background]) {
            f.hasBackground = true;
            f.background = *colours_[st_.background];
        }
        return f;
    }

    void flushRun()
    {
        if (haveRun_ && !runText_.isEmpty())
            para_.runs.push_back({runText_, runFormat_, runField_, {}});
        runText_.clear();
        haveRun_ = false;
    }

    void paragraphBreak()
    {
        if (st_.dest != Dest::Text)
            return;
        flushRun();
        para_.alignment = st_.alignment;
        if (inRow_) {
            cellParas_.push_back(std::move(para_));
        } else {
            doc_.paragraphs.push_back(std::move(para_));
            tableOpen_ = false;
        }
        para_ = Paragraph();
    }

    void endParagraph()
    {
        flushRun();
        para_.alignment = lastAlignment_.value_or(st_.alignment);
        // The empty paragraph an editor keeps after a final table is not ours.
        if (para_.runs.empty() && tableOpen_ && !doc_.paragraphs.empty() && doc_.paragraphs.back().isTable())
            return;
        doc_.paragraphs.push_back(std::move(para_));
    }

    // Table rows: \trowd and \cellx define the cells, \cell and \row end them.
    void commitBorderSide()
    {
        if (borderSide_ && sideHasLine_)
            cellBorder_ = std::max(cellBorder_, sideWidth_ > 0 ? sideWidth_ : 10);
        borderSide_ = sideHasLine_ = false;
        sideWidth_ = 0;
    }

    void endCell()
    {
        flushRun();
        para_.alignment = st_.alignment;
        cellParas_.push_back(std::move(para_));
        para_ = Paragraph();
        if (cells_.size() >= std::size_t(MaxTableColumns)) {
            if (error_.isEmpty())
                error_ = kTooManyColumns;
            cellParas_.clear();
            return;
        }
        Cell cell;
        cell.paragraphs = std::move(cellParas_);
        cellParas_.clear();
        cells_.push_back(std::move(cell));
    }

    void endRow()
    {
        flushRun();
        if (!para_.runs.empty() || !cellParas_.empty())
            endCell();  // text after the last \cell: a cell of its own
        para_ = Paragraph();
        int left = 0;
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            if (i < cellDefs_.size()) {
                cells_[i].width = std::max(1, cellDefs_[i].first - left);
                cells_[i].border = cellDefs_[i].second;
                left = cellDefs_[i].first;
            } else {
                cells_[i].width = 1440;
            }
        }
        inRow_ = false;
        if (cells_.empty())
            return;
        Row row;
        row.cells = std::move(cells_);
        cells_.clear();
        if (!(tableOpen_ && !doc_.paragraphs.empty() && doc_.paragraphs.back().isTable()))
            doc_.paragraphs.emplace_back();
        doc_.paragraphs.back().rows.push_back(std::move(row));
        tableOpen_ = true;
    }

    bool tableWord(const QString& w, int n)
    {
        if (w == QLatin1String("trowd")) {
            cellDefs_.clear();
            cellBorder_ = 0;
            borderSide_ = sideHasLine_ = false;
            return true;
        }
        if (w == QLatin1String("intbl")) {
            inRow_ = true;
            return true;
        }
        if (w == QLatin1String("clbrdrt") || w == QLatin1String("clbrdrl") || w == QLatin1String("clbrdrb")
            || w == QLatin1String("clbrdrr")) {
            commitBorderSide();
            borderSide_ = true;
            return true;
        }
        if (w == QLatin1String("brdrt") || w == QLatin1String("brdrb") || w == QLatin1String("brdrl")
            || w == QLatin1String("brdrr") || w == QLatin1String("box") || w.startsWith(QLatin1String("trbrdr"))) {
            commitBorderSide();  // a paragraph's or a row's border: not a cell's
            return true;
        }
        if (w == QLatin1String("brdrnone")) {
            sideHasLine_ = false;
            return true;
        }
        if (w == QLatin1String("brdrw")) {
            sideWidth_ = std::clamp(n, 0, 255);
            return true;
        }
        if (borderStyleWord(w)) {
            sideHasLine_ = borderSide_;
            return true;
        }
        if (w == QLatin1String("cellx")) {
            commitBorderSide();
            if (cellDefs_.size() >= std::size_t(MaxTableColumns)) {
                if (error_.isEmpty())
                    error_ = kTooManyColumns;
            } else {
                cellDefs_.emplace_back(std::clamp(n, 0, 0x7FFFFFF), cellBorder_);
            }
            cellBorder_ = 0;
            return true;
        }
        if (w == QLatin1String("cell")) {
            inRow_ = true;
            endCell();
            return true;
        }
        if (w == QLatin1String("row")) {
            endRow();
            return true;
        }
        if (w == QLatin1String("nestcell")) {
            textChar(u'\t');
            return true;
        }
        if (w == QLatin1String("nestrow")) {
            textChar(LineBreak);
            return true;
        }
        return false;
    }

    void controlWord()
    {
        if (pos_ >= in_.size())
            return;  // a lone backslash at the end: the missing group end is reported
        const QChar c = in_[pos_];
        if (!c.isLetter() || c.unicode() > 0x7F) {
            ++pos_;
            controlSymbol(c.unicode());
            return;
        }
        QString word;
        while (pos_ < in_.size() && in_[pos_].unicode() < 0x80 && in_[pos_].isLetter()) {
            if (word.size() < 32)
                word += in_[pos_];
            ++pos_;
        }
        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        if (pos_ < in_.size() && in_[pos_] == u'-' && pos_ + 1 < in_.size() && in_[pos_ + 1].isDigit()) {
            negative = true;
            ++pos_;
        }
        int digits = 0;
        while (pos_ < in_.size() && in_[pos_].unicode() < 0x80 && in_[pos_].isDigit()) {
            if (digits < 10)
                param = param * 10 + (in_[pos_].unicode() - u'0');
            ++digits;
            ++pos_;
            hasParam = true;
        }
        if (pos_ < in_.size() && in_[pos_] == u' ')
            ++pos_;  // the delimiter belongs to the word
        param = std::min<long long>(param, 0x7FFFFFFF);
        const int n = int(negative ? -param : param);

        if (word == QLatin1String("bin")) {
            // Raw bytes follow: never read them as RTF.
            const qsizetype end = std::min<qsizetype>(in_.size(), pos_ + std::max(0, n));
            if (st_.dest == Dest::Picture && !pictureRefused_) {
                if (picture_.data.size() + (end - pos_) > MaxPictureBytes)
                    refusePicture(kPictureTooLarge);
                else
                    picture_.data += in_.mid(pos_, end - pos_).toLatin1();
            }
            pos_ = end;
            return;
        }
        if (pendingSkip_ > 0 && word != QLatin1String("u")) {
            --pendingSkip_;  // a control word standing for the fallback of a \uN
            return;
        }
        action(word, hasParam, n);
    }

    void controlSymbol(char16_t c)
    {
        switch (c) {
        case u'*':
            // The destination word that follows decides: ours are read, the rest skipped.
            if (firstInGroup_)
                starred_ = true;
            return;
        case u'\'': {
            if (pos_ + 1 < in_.size() && isHex(in_[pos_]) && isHex(in_[pos_ + 1])) {
                const int b = in_.mid(pos_, 2).toInt(nullptr, 16);
                pos_ += 2;
                if (pendingSkip_ > 0) {
                    --pendingSkip_;
                    return;
                }
                textChar(fromCodePage(static_cast<unsigned char>(b)));
            }
            return;
        }
        case u'\\':
        case u'{':
        case u'}':
            text(c);
            return;
        case u'~':
            text(u'\u00A0');
            return;
        case u'_':
            text(u'\u2011');
            return;
        case u'\t':
            text(u'\t');
            return;
        case u'\n':
        case u'\r':
            if (pendingSkip_ > 0)
                --pendingSkip_;
            else
                paragraphBreak();
            return;
        default:
            if (pendingSkip_ > 0)
                --pendingSkip_;
            return;  // \- optional hyphen, \: index entry, \| formula: nothing to show
        }
    }

    // A byte of the document's code page (\ansicpgN); 1252 unless it names
    // another single-byte page we can decode.
    char16_t fromCodePage(unsigned char b)
    {
        if (b < 0x80 || !decoder_)
            return fromCp1252(b);
        const char bytes[1] = {static_cast<char>(b)};
        const QString s = decoder_->decode(QByteArrayView(bytes, 1));
        return s.size() == 1 ? char16_t(s[0].unicode()) : fromCp1252(b);
    }

    void action(const QString& w, bool hasParam, int n)
    {
        const bool on = !hasParam || n != 0;
        if (starred_) {
            starred_ = false;
            if (w == QLatin1String("fldinst") && st_.dest == Dest::Text && st_.fieldGroup > 0) {
                st_.dest = Dest::FieldInstruction;
                return;
            }
            if (w != QLatin1String("shppict"))
                st_.dest = Dest::Skip;
            return;
        }
        if (st_.dest == Dest::Skip)
            return;
        if (st_.dest == Dest::Picture) {
            pictureWord(w, n);
            return;
        }
        if (w == QLatin1String("ansicpg")) {
            decoder_.reset();
            // Only single-byte pages: a double-byte page would need byte pairs.
            static const QSet<int> singleByte = {437, 850, 852, 866, 874, 1250, 1251, 1253, 1254,
                                                 1255, 1256, 1257, 1258};
            if (hasParam && singleByte.contains(n)) {
                const QByteArray name = (n < 1000 ? QByteArray("IBM") : QByteArray("windows-")) + QByteArray::number(n);
                auto d = std::make_unique<QStringDecoder>(name.constData());
                if (d->isValid())
                    decoder_ = std::move(d);
            }
            return;
        }
        if (w == QLatin1String("fonttbl")) {
            st_.dest = Dest::FontTable;
            return;
        }
        if (w == QLatin1String("colortbl")) {
            st_.dest = Dest::ColourTable;
            colours_.clear();
            return;
        }
        if (st_.dest == Dest::Text) {
            if (w == QLatin1String("pict")) {
                startPicture();
                return;
            }
            if (w == QLatin1String("field")) {
                st_.fieldGroup = ++fields_;
                return;
            }
            if (w == QLatin1String("fldinst")) {
                st_.dest = st_.fieldGroup > 0 ? Dest::FieldInstruction : Dest::Skip;
                return;
            }
            if (w == QLatin1String("fldrslt")) {
                st_.field = ourField(fieldInstructions_[st_.fieldGroup]);
                fieldHadText_ = false;
                return;
            }
        }
        if (st_.dest == Dest::FieldInstruction)
            return;
        if (skippedDestination(w)) {
            st_.dest = Dest::Skip;
            return;
        }
        if (st_.dest == Dest::FontTable) {
            if (w == QLatin1String("f")) {
                if (fontDef_ >= 0 && !fontName_.trimmed().isEmpty())
                    commitFont();
                fontDef_ = n;
                fontName_.clear();
            } else if (w == QLatin1String("u")) {
                unicode(n);
            }
            return;
        }
        if (st_.dest == Dest::ColourTable) {
            const int v = std::clamp(n, 0, 255);
            if (w == QLatin1String("red"))
                red_ = std::uint32_t(v), colourSet_ = true;
            else if (w == QLatin1String("green"))
                green_ = std::uint32_t(v), colourSet_ = true;
            else if (w == QLatin1String("blue"))
                blue_ = std::uint32_t(v), colourSet_ = true;
            return;
        }

        if (tableWord(w, n))
            return;
        if (pageWord(w, n))
            return;
        if (w == QLatin1String("par") || w == QLatin1String("sect") || w == QLatin1String("page"))
            paragraphBreak();
        else if (w == QLatin1String("line"))
            textChar(LineBreak);
        else if (w == QLatin1String("tab"))
            textChar(u'\t');
        else if (w == QLatin1String("u"))
            unicode(n);
        else if (w == QLatin1String("uc"))
            st_.uc = std::clamp(n, 0, 10);
        else if (w == QLatin1String("plain")) {
            st_.font = -1;
            st_.size = 0;
            st_.bold = st_.italic = st_.underline = st_.strike = st_.hidden = false;
            st_.colour = 0;
            st_.background = 0;
        } else if (w == QLatin1String("pard"))
            st_.alignment = Alignment::Left;
        else if (w == QLatin1String("ql"))
            st_.alignment = Alignment::Left;
        else if (w == QLatin1String("qc"))
            st_.alignment = Alignment::Centre;
        else if (w == QLatin1String("qr"))
            st_.alignment = Alignment::Right;
        else if (w == QLatin1String("qj") || w == QLatin1String("qd"))
            st_.alignment = Alignment::Justify;
        else if (w == QLatin1String("b"))
            st_.bold = on;
        else if (w == QLatin1String("i"))
            st_.italic = on;
        else if (w == QLatin1String("strike") || w == QLatin1String("striked"))
            st_.strike = on;
        else if (underlineWord(w))
            st_.underline = on;
        else if (w == QLatin1String("ulnone"))
            st_.underline = false;
        else if (w == QLatin1String("v"))
            st_.hidden = on;
        else if (w == QLatin1String("f"))
            st_.font = n;
        else if (w == QLatin1String("fs"))
            st_.size = hasParam && n > 0 && n < 3277 ? n / 2.0 : 0;
        else if (w == QLatin1String("cf"))
            st_.colour = std::max(0, n);
        else if (w == QLatin1String("highlight") || w == QLatin1String("chcbpat") || w == QLatin1String("cb"))
            st_.background = std::max(0, n);
        else if (w == QLatin1String("emdash"))
            textChar(u'\u2014');
        else if (w == QLatin1String("endash"))
            textChar(u'\u2013');
        else if (w == QLatin1String("bullet"))
            textChar(u'\u2022');
        else if (w == QLatin1String("lquote"))
            textChar(u'\u2018');
        else if (w == QLatin1String("rquote"))
            textChar(u'\u2019');
        else if (w == QLatin1String("ldblquote"))
            textChar(u'\u201C');
        else if (w == QLatin1String("rdblquote"))
            textChar(u'\u201D');
        // Everything else (code page words, page and paragraph geometry,
        // revision marks ...) changes nothing this model keeps.
    }

    // "LMWCAMPO 3": our field number 3; anything else is another program's field.
    static int ourField(const QString& instruction)
    {
        const QStringList words = instruction.simplified().split(QLatin1Char(' '));
        if (words.size() != 2 || words[0] != QLatin1String(FieldInstruction))
            return 0;
        bool ok = false;
        const int n = words[1].toInt(&ok);
        return ok && n > 0 ? n : 0;
    }

    bool pageWord(const QString& w, int n)
    {
        int Page::*member = nullptr;
        if (w == QLatin1String("paperw"))
            member = &Page::width;
        else if (w == QLatin1String("paperh"))
            member = &Page::height;
        else if (w == QLatin1String("margl"))
            member = &Page::left;
        else if (w == QLatin1String("margt"))
            member = &Page::top;
        else if (w == QLatin1String("margr"))
            member = &Page::right;
        else if (w == QLatin1String("margb"))
            member = &Page::bottom;
        if (!member)
            return false;
        doc_.page.*member = std::clamp(n, 0, 0x7FFFFFF);
        return true;
    }

    void unicode(int n)
    {
        if (n < 0)
            n += 65536;
        if (n > 0 && n <= 0xFFFF)
            textChar(char16_t(n));
        pendingSkip_ = st_.uc;
    }

    const QString& in_;
    qsizetype pos_ = 0;
    State st_;
    std::vector<State> stack_;
    bool firstInGroup_ = false;
    int pendingSkip_ = 0;
    QString error_;
    std::unique_ptr<QStringDecoder> decoder_;  // set by \ansicpgN other than 1252

    std::map<int, QString> fonts_;
    int fontDef_ = -1;
    QString fontName_;
    std::vector<std::optional<std::uint32_t>> colours_;
    std::uint32_t red_ = 0, green_ = 0, blue_ = 0;
    bool colourSet_ = false;

    Document doc_;
    Paragraph para_;
    QString runText_;
    CharFormat runFormat_;
    int runField_ = 0;
    bool haveRun_ = false;
    bool starred_ = false;  // a \* waits for its destination word

    int fields_ = 0;
    std::map<int, QString> fieldInstructions_;
    bool fieldHadText_ = false;

    Picture picture_;
    std::optional<Picture::Kind> pictureKind_;
    bool pictureRefused_ = false;
    int nibble_ = -1;
    int picW_ = 0, picH_ = 0, goalW_ = 0, goalH_ = 0, scaleX_ = 100, scaleY_ = 100;

    bool inRow_ = false, tableOpen_ = false;
    std::vector<std::pair<int, int>> cellDefs_;  // right edge, border
    int cellBorder_ = 0;
    bool borderSide_ = false, sideHasLine_ = false;
    int sideWidth_ = 0;
    std::vector<Cell> cells_;
    std::vector<Paragraph> cellParas_;
    std::optional<Alignment> lastAlignment_;
};

}  // namespace

ReadResult read(const QString& rtf) { return Reader(rtf).run(); }

ReadResult read(const QByteArray& rtf) { return Reader(QString::fromLatin1(rtf)).run(); }

}  // namespace lumera::rtf
