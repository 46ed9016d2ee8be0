// Fields, tables, pictures, background and page between the model and Qt's document.
#include "core/forms/rtfdocument.h"

#include "support/documento_prova.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace lumera;

TEST(RtfDocumentoWord, EveryKindOfContentRoundTrips)
{
    QTextDocument doc;
    const rtf::Document m = test::documentoDiProva();
    documentodamodello(m, doc);
    EXPECT_EQ(modellodadocumento(doc), m);

    // Through the stored RTF too.
    QTextDocument again;
    QString msg;
    EXPECT_TRUE(documentodartf(rtfdadocumento(doc), again, &msg)) << msg.toStdString();
    EXPECT_EQ(modellodadocumento(again), m);
}

TEST(RtfDocumentoWord, QtSeesATableAPictureFieldsAndThePage)
{
    QTextDocument doc;
    documentodamodello(test::documentoDiProva(), doc);
    // The page in pixels of 15 twips, margins on the root frame.
    EXPECT_NEAR(doc.pageSize().width(), 11906 / 15.0, 1e-9);
    EXPECT_NEAR(doc.pageSize().height(), 16837 / 15.0, 1e-9);
    EXPECT_NEAR(doc.rootFrame()->frameFormat().leftMargin(), 96.0, 1e-9);
    int tables = 0;
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f)) {
            ++tables;
            EXPECT_EQ(t->rows(), 3);
            EXPECT_EQ(t->columns(), 2);
            EXPECT_EQ(t->cellAt(2, 1).firstCursorPosition().block().text(), "c32");
            EXPECT_GT(t->cellAt(0, 0).format().toTableCellFormat().leftBorder(), 0.0);
        }
    EXPECT_EQ(tables, 1);
    std::vector<int> fields;
    int images = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (campodi(it.fragment().charFormat()))
                fields.push_back(campodi(it.fragment().charFormat()));
            if (it.fragment().charFormat().isImageFormat()) {
                ++images;
                EXPECT_NEAR(it.fragment().charFormat().toImageFormat().width(), test::kLarghezzaImmagine, 1e-9);
            }
        }
    EXPECT_EQ(fields, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(images, 1);
    // The layout pages it: an A4 page of one page.
    EXPECT_EQ(doc.pageCount(), 1);
}

TEST(RtfDocumentoWord, AnEmptyFieldKeepsItsPlace)
{
    rtf::Document m;
    m.paragraphs.push_back({rtf::Alignment::Left, {test::campo(7, QString())}});
    QTextDocument doc;
    documentodamodello(m, doc);
    EXPECT_EQ(modellodadocumento(doc), m);
    EXPECT_EQ(doc.toPlainText(), QString(QChar(kCampoVuoto)));
}

TEST(RtfDocumentoWord, NotesWithoutPageLeaveThePageAlone)
{
    QTextDocument doc;
    doc.setPageSize(QSizeF(300, -1));
    rtf::Document m;
    m.paragraphs.push_back({rtf::Alignment::Left, {{"nota", {}}}});
    documentodamodello(m, doc);
    EXPECT_EQ(doc.pageSize(), QSizeF(300, -1));
    EXPECT_EQ(modellodadocumento(doc).page, rtf::Page());
}
