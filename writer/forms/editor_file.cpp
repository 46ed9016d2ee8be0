#include "writer/forms/editor.h"

#include "core/forms/rtfdocument.h"
#include "writer/html.h"

#include <QFile>
#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <map>

// The editor's files: the four formats in and out, HTML through Qt's rich text.

namespace lumera {

QString EditorTesto::carica(const QString& percorso, FormatoFile formato, std::optional<FormatoPagina>* record)
{
    rtf::Document m;
    if (formato == FormatoFile::Html) {
        QFile f(percorso);
        if (!f.open(QIODevice::ReadOnly))
            return messaggioCaricamento(percorso);
        const QByteArray dati = f.readAll();
        if (f.error() != QFileDevice::NoError || !modelloDaHtml(dati, m))
            return messaggioCaricamento(percorso);
    } else {
        DocumentoCaricato d = leggiDocumento(percorso, formato);
        if (!d.ok)
            return d.messaggio;
        m = std::move(d.documento);
        if (record)
            *record = d.record;
    }
    // RTF, HTML and text set only the page values they hold.
    if (formato != FormatoFile::Proprio)
        m.page = unisci(pagina(), m.page);
    setModello(m);
    return QString();
}

QString EditorTesto::salva(const QString& percorso, FormatoFile formato) const
{
    const rtf::Document m = modello();
    if (formato == FormatoFile::Html) {
        const QString e = salvaFile(percorso, htmlDaModello(m));
        return e.isEmpty() ? e : messaggioSalvataggio(percorso);
    }
    return scriviDocumento(percorso, formato, m);
}

bool caricadocumento(EditorTesto& editor, const QString& percorso, FormatoFile formato, QString* messaggio)
{
    std::optional<FormatoPagina> record;
    const QString e = editor.carica(percorso, formato, &record);
    if (messaggio)
        *messaggio = e;
    if (!e.isEmpty())
        return false;
    if (record)
        formatopagina() = *record;
    documentocorrente() = percorso;
    return true;
}

QByteArray htmlDaModello(const rtf::Document& m)
{
    QTextDocument doc;
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(12);
    doc.setDefaultFont(f);
    // The page goes into the @page rule: root-frame margins would make Qt
    // wrap the whole text in a table.
    rtf::Document senzaPagina = m;
    senzaPagina.page = {};
    documentodamodello(senzaPagina, doc);
    // Pictures as data: URLs, readable without our resources.
    std::map<QString, QString> sorgenti;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat cf = it.fragment().charFormat();
            if (!cf.isImageFormat())
                continue;
            const QTextImageFormat img = cf.toImageFormat();
            sorgenti[img.name()] = urlImmagine(img.property(QTextFormat::UserProperty + 8).toByteArray(),
                                               img.intProperty(QTextFormat::UserProperty + 2) == 1);
        }
    QString html = doc.toHtml();
    for (const auto& [nome, url] : sorgenti)
        html.replace(QStringLiteral("src=\"") + nome + QLatin1Char('"'), QStringLiteral("src=\"") + url + QLatin1Char('"'));
    return conRegolaPagina(html, m.page).toUtf8();
}

bool modelloDaHtml(const QByteArray& dati, rtf::Document& m)
{
    const QString html = testoHtml(dati);
    // Pictures over the bounds refuse the file before Qt decodes them.
    if (!immaginiNeiLimiti(html))
        return false;
    QTextDocument doc;
    doc.setHtml(html);
    rtf::Document letto = modellodadocumento(doc);
    // Qt's HTML reader puts an empty paragraph after every table.
    togliParagrafiDopoTabelle(letto);
    leggiRegolaPagina(html, letto.page);
    m = std::move(letto);
    return true;
}

}  // namespace lumera
