#include "core/forms/rtfdocument.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace lumera;

namespace {

rtf::Document sample()
{
    rtf::CharFormat bold;
    bold.bold = true;
    rtf::CharFormat red;
    red.hasColour = true;
    red.colour = 0xCC0000;
    red.italic = true;
    rtf::CharFormat big;
    big.font = "Liberation Serif";
    big.size = 14.5;
    big.underline = true;
    big.strike = true;
    rtf::Document d;
    d.paragraphs.push_back({rtf::Alignment::Left, {{"Società ", {}}, {"perché", bold}, {" € ", {}}, {"rosso", red}}});
    d.paragraphs.push_back({rtf::Alignment::Centre, {{QString("a\tb") + QChar(rtf::LineBreak) + "c", big}}});
    d.paragraphs.push_back({rtf::Alignment::Right, {}});
    d.paragraphs.push_back({rtf::Alignment::Justify, {{"fine", {}}}});
    return d;
}

}  // namespace

TEST(RtfDocumento, ModelAndDocumentRoundTrip)
{
    QTextDocument doc;
    documentodamodello(sample(), doc);
    EXPECT_EQ(modellodadocumento(doc), sample());

    // Through the stored RTF too.
    QTextDocument again;
    QString msg;
    EXPECT_TRUE(documentodartf(rtfdadocumento(doc), again, &msg)) << msg.toStdString();
    EXPECT_EQ(modellodadocumento(again), sample());
}

TEST(RtfDocumento, PlainTextPositionsAreTheEditorsPositions)
{
    QTextDocument doc;
    documentodamodello(sample(), doc);
    const QString plain = modellodadocumento(doc).plainText();
    EXPECT_EQ(plain, doc.toPlainText());
    for (const char* word : {"perché", "rosso", "fine"}) {
        SCOPED_TRACE(word);
        const QTextCursor hit = doc.find(QString::fromUtf8(word));
        ASSERT_FALSE(hit.isNull());
        EXPECT_EQ(plain.indexOf(QString::fromUtf8(word)), hit.selectionStart());
    }
    // After a tab and a line break the positions still agree.
    const int c = int(plain.indexOf("\nc")) + 1;
    EXPECT_EQ(doc.characterAt(c), u'c');
}

TEST(RtfDocumento, PicturesAreLeftOutAndBadRtfSaysSo)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText("a");
    QTextImageFormat img;
    img.setName("x.png");
    c.insertImage(img);
    c.insertText("b");
    EXPECT_EQ(modellodadocumento(doc).plainText(), "ab");

    QString msg;
    EXPECT_FALSE(documentodartf("{\\rtf1 {\\b troncato", doc, &msg));
    EXPECT_FALSE(msg.isEmpty());
    EXPECT_EQ(doc.toPlainText(), "troncato");
}
