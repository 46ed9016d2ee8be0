#include "support/documento_prova.h"

#include "support/png_prova.h"

namespace lumera::test {

rtf::Run campo(int numero, const QString& testo, rtf::CharFormat f)
{
    rtf::Run r;
    r.text = testo;
    r.format = f;
    r.field = numero;
    return r;
}

rtf::Run immagine(int w, int h)
{
    rtf::Run r;
    r.text = QString(QChar::ObjectReplacementCharacter);
    rtf::Picture p;
    p.data = pngDiProva(w, h);
    p.widthPx = w;
    p.heightPx = h;
    p.widthTwips = w * 15;
    p.heightTwips = h * 15;
    r.picture = p;
    return r;
}

rtf::Paragraph tabella(int righe, int colonne, int bordo)
{
    rtf::Paragraph t;
    for (int r = 0; r < righe; ++r) {
        rtf::Row row;
        for (int c = 0; c < colonne; ++c) {
            rtf::Cell cell;
            cell.width = 2000 + 100 * c;
            cell.border = bordo;
            rtf::Paragraph p;
            if (!(r == 1 && c == 1))  // one empty cell
                p.runs.push_back({QStringLiteral("c%1%2").arg(r + 1).arg(c + 1), {}});
            cell.paragraphs.push_back(p);
            row.cells.push_back(cell);
        }
        t.rows.push_back(row);
    }
    return t;
}

rtf::Document documentoDiProva()
{
    rtf::CharFormat grassetto;
    grassetto.bold = true;
    rtf::CharFormat corsivo;
    corsivo.italic = true;
    rtf::CharFormat colori;
    colori.hasColour = true;
    colori.colour = 0x0000CC;
    colori.hasBackground = true;
    colori.background = 0xFFFF00;
    rtf::CharFormat annidato = grassetto;
    annidato.italic = true;
    annidato.font = QStringLiteral("Liberation Serif");
    annidato.size = 14;

    rtf::Document d;
    d.page = {11906, 16837, 1440, 1440, 1440, 1440};
    d.paragraphs.push_back({rtf::Alignment::Left,
                            {{QStringLiteral("Gentile "), {}}, campo(1, QStringLiteral("Rossi Mario")),
                             {QStringLiteral(", "), {}}, {QStringLiteral("grassetto"), grassetto},
                             {QStringLiteral(" "), {}}, {QStringLiteral("corsivo"), corsivo},
                             {QStringLiteral(" "), {}}, {QStringLiteral("evidenziato"), colori}}});
    d.paragraphs.push_back({rtf::Alignment::Centre,
                            {{QStringLiteral("Società perché €"), annidato}, {QStringLiteral(" Привет Ελλάδα"), {}}}});
    d.paragraphs.push_back(tabella(3, 2, 15));
    d.paragraphs.push_back({rtf::Alignment::Left,
                            {{QStringLiteral("Via "), {}}, campo(2, QStringLiteral("Via Roma 1"), grassetto),
                             {QStringLiteral(" e "), {}}, campo(4, QStringLiteral("Milano")),
                             {QStringLiteral(" "), {}}, immagine(kLarghezzaImmagine, kAltezzaImmagine)}});
    d.paragraphs.push_back({rtf::Alignment::Right, {{QStringLiteral("Fine"), {}}}});
    return d;
}

}  // namespace lumera::test
