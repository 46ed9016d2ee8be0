#pragma once
// The word processor's editor: a document on pages of a given size and
// margins, shown at a zoom, edited, paged and drawn page by page (the same
// drawing for the screen, the preview and the printer). Merge fields are
// runs of text carrying their number; pictures are characters; tables sit
// between paragraphs.
//
//   EditorTesto e;
//   e.setPagina({11906, 16837, 1440, 1440, 1440, 1440});
//   e.inserisciCampo("[Ragione sociale]");          // field 1 at the caret
//   if (e.setCampoCorrente(1)) e.setTestoCampo("Rossi S.p.A.");
//   for (int n = 1; n <= e.pagine(); ++n) e.disegnaPagina(painter, n, 100);

#include "core/rtf/rtf.h"
#include "writer/documento.h"

#include <QColor>
#include <QGraphicsView>
#include <QTextOption>
#include <array>
#include <optional>
#include <vector>

class QGraphicsTextItem;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;
class QMimeData;

namespace lumera {

class TestoPaginato;

class EditorTesto : public QGraphicsView {
    Q_OBJECT
public:
    explicit EditorTesto(QWidget* parent = nullptr);

    QTextDocument* documento() const;
    QTextCursor cursore() const;
    void setCursore(const QTextCursor& c);

    // Page size and margins in twips.
    rtf::Page pagina() const;
    void setPagina(const rtf::Page& p);

    // The whole content as the model, page included; setting it empties
    // the undo history and raises no change.
    rtf::Document modello() const;
    void setModello(const rtf::Document& m);
    // An empty document on an A4 page with margins of 1440, Arial 12 pt.
    void nuovo();

    QString testo() const;
    void setSelezione(int inizio, int lunghezza);
    int inizioSelezione() const;
    int lunghezzaSelezione() const;

    int zoom() const { return zoom_; }
    void setZoom(int percento);
    bool caratteriControllo() const { return controllo_; }
    void setCaratteriControllo(bool mostra);
    bool sovrascrittura() const { return sovrascrittura_; }
    void setSovrascrittura(bool attiva) { sovrascrittura_ = attiva; }
    void setColoreTesto(const QColor& c);
    void setColoreSfondo(const QColor& c);
    // Tab stops 1 to 14, position in twips (0 = none).
    void setTabulazione(int posto, int twips);
    int tabulazione(int posto) const;

    // Merge fields by number.
    std::vector<int> campi() const;
    bool setCampoCorrente(int numero);  // false: no such field
    int campoCorrente() const { return campo_; }
    QString testoCampo() const;
    void setTestoCampo(const QString& testo);
    // A new field (the highest number + 1) at the caret; its number.
    int inserisciCampo(const QString& testo);

    // Where a length from the page's left edge shows across the viewport
    // (pixels, zoom and scrolling included), and back.
    double xVista(int twips) const;
    int twipsVista(double x) const;

    int pagine() const;
    // Page n (from 1) onto any paint device, at a zoom in percent of its size
    // at the device's resolution.
    void disegnaPagina(QPainter& painter, int n, int zoomPercento) const;

    void annulla();
    void ripristina();
    void taglia();
    void copia();
    void incolla();
    // The clipboard contents of a selection, and their insertion (a pasted
    // field gets a new number).
    QMimeData* datiSelezione() const;
    void inserisciDati(const QMimeData* dati);

    // Find and replace from the caret, wrapping once.
    bool trovaSuccessivo(const QString& testo, bool maiuscole);
    bool sostituisci(const QString& testo, const QString& con, bool maiuscole);
    int sostituisciTutto(const QString& testo, const QString& con, bool maiuscole);
    QDialog* apriTrova();
    QDialog* apriSostituisci();

    // A picture file at the caret: PNG and JPEG kept, BMP, GIF and TIFF made
    // PNG; anything else (WMF) fails.
    bool inserisciImmagine(const QString& percorso);
    // An RTF or text file at the caret.
    bool inserisciFile(const QString& percorso, bool rtf);
    void inserisciTabella(int righe, int colonne);
    bool inTabella() const;
    // Every cell of the table at the caret: a line of this width, 0 none.
    bool impostaBordiTabella(int twips);
    QDialog* apriBordiTabella();

    // Files in the four formats; "" or the message, nothing changed on failure.
    // A mark-23 file's page record comes back in *record.
    QString carica(const QString& percorso, FormatoFile formato, std::optional<FormatoPagina>* record = nullptr);
    QString salva(const QString& percorso, FormatoFile formato) const;

signals:
    void cambiato();
    void errore(int numero, const QString& descrizione);
    void tasto(int codice);
    void mouse(Qt::MouseButton pulsante);
    // Page, zoom, scrolling or tab stops changed: the ruler draws again.
    void vistaCambiata();
    // The caret may have moved (a key, a click, a selection set): the
    // formatting bar shows the format there.
    void cursoreCambiato();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    friend class TestoPaginato;
    void inserisciModelloRinumerato(rtf::Document m);
    void aggiornaScena();
    void collega(QTextDocument* d);
    void unisciFormato(const QTextCharFormat& f);
    void applicaTabulazioni();
    QList<QTextOption::Tab> tabulazioniQt() const;
    void tabulaBlocchi(QTextDocument& d) const;
    void riprendiTabulazioni();
    bool intervalloCampo(int numero, int& inizio, int& fine) const;

    TestoPaginato* testo_ = nullptr;
    int zoom_ = 100;
    bool controllo_ = false;
    bool sovrascrittura_ = false;
    bool caricando_ = false;
    int campo_ = 0;
    std::array<int, 15> tabulazioni_{};
};

// HTML through Qt's rich text: the page as a CSS @page rule, pictures as
// data: URLs, fields as their text.
QByteArray htmlDaModello(const rtf::Document& m);
// The model of an HTML text; false with the model unchanged on a picture
// over the bounds.
bool modelloDaHtml(const QByteArray& html, rtf::Document& m);

// The load of the word processor: the file into the editor; on success the
// path becomes documentocorrente() and a mark-23 file's record
// formatopagina(); on failure *messaggio and nothing changed.
bool caricadocumento(EditorTesto& editor, const QString& percorso, FormatoFile formato, QString* messaggio);

}  // namespace lumera
