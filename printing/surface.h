#pragma once
// The print surface: the one place where every report and document of the
// program composes its pages. It is a page model and nothing more: lines of
// text, rules and pictures with their positions in points (1/72 inch) from the
// top-left corner of the sheet. The preview window, the printer and the PDF
// writer of the front end draw every item at the position held here and never
// re-flow a line, so what a test reads from the model is what reaches paper.
//
// Order of use by a report:
//   auto& s = superficiestampa();
//   if (!s.iniziadocumento(anteprima, titolo)) return;  // no printer and no PDF wanted
//                                          // font and bold back to the print font
//   s.nomecarattere(contesto().caratterestampa);
//   s.corpocarattere(contesto().dimensionecarattere);
//   s.scrivirigastampa("...");             // one call per line; a full page turns by itself
//   s.nuovapagina();                       // when the report breaks a page itself
//   EsitoStampa e = s.finedocumento();     // without preview: sent to the printer now
//   if (anteprima) e = s.mostraanteprima(); // with preview: the modal preview window
// Reports with a header, a line counter and page numbers use CorniceStampa
// (printing/report_frame.h) on top of this.
//
// Without preview the destination is settled at the begin (the printer, or
// with none the PDF question and the file), before the report reads its
// data; when the output streams, each page goes out as it closes and the
// surface keeps only the page being composed (and, after the end, the last
// one). With preview the whole document is held for the preview window.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <variant>
#include <vector>

namespace lumera {

// What became of a document. Only Stampato means paper came out; a caller that
// records "printed" (a final register print) checks for it.
enum class EsitoStampa {
    InAttesa,    // composed and held for the preview or a later print
    Stampato,    // sent to a printer
    SalvatoPdf,  // written to a PDF file
    Annullato,   // the user stopped it (printer dialog, PDF question or file choice)
    Fallito,     // nothing came out: no output, printer or file error
};

QString descrizioneEsito(EsitoStampa e);

// Whether the preview window closes after its print: printed or saved it
// does; the printer dialog cancelled (with a printer there) closes it all the
// same; no printer or a failed print keeps the document there to be saved or
// printed again.
bool anteprimaFinita(EsitoStampa e, bool sceltaStampante, bool stampanteCera);

// A4 portrait. Top and bottom margins leave room for 69 lines of the print
// font at size 10 (a report page of 5 header lines, 61 body lines and the
// closing rule is 67 lines), so a counted page never meets the automatic break.
struct GeometriaPagina {
    double larghezza = 595.28;  // 210 mm
    double altezza = 841.89;    // 297 mm
    double margineSinistro = 36.0;
    double margineDestro = 36.0;
    double margineSuperiore = 28.0;
    double margineInferiore = 28.0;

    double larghezzaUtile() const { return larghezza - margineSinistro - margineDestro; }
    double fondo() const { return altezza - margineInferiore; }
};

// Widths and line heights of the fonts. The core has no font machinery, so the
// default treats every font as the fixed-pitch print font: 0.6 em per
// character and 17/15 em per line (the advance and line spacing of Courier New
// and of Liberation Mono, which stands in for it).
class MetricheCarattere {
public:
    virtual ~MetricheCarattere() = default;
    virtual double altezzaRiga(const QString& nome, double corpo, bool grassetto) const = 0;
    virtual double larghezzaTesto(const QString& testo, const QString& nome, double corpo,
                                  bool grassetto) const = 0;
};

class MetricheFisse final : public MetricheCarattere {
public:
    static constexpr double passo = 0.6;             // em per character
    static constexpr double interlinea = 17.0 / 15;  // em per line
    double altezzaRiga(const QString& nome, double corpo, bool grassetto) const override;
    double larghezzaTesto(const QString& testo, const QString& nome, double corpo,
                          bool grassetto) const override;
};

// Number of characters as printed (a character outside the basic plane counts once).
int caratteriStampati(const QString& testo);

// Items of a page. y is the top of the line box; the baseline lies below it by
// the font's ascent, which the drawing side takes from the real font.
struct TestoStampa {
    double x = 0, y = 0;
    QString testo;
    QString carattere;
    double corpo = 10;
    bool grassetto = false;
    double altezza = 0;    // line height used to place it
    double larghezza = 0;  // width by the metrics, for fitting to the page
    // Drawing style; colour a Windows colour value (red in the low byte).
    int colore = 0;
    bool corsivo = false;
    bool sottolineato = false;
    // A box (width > 0): x, y is its top-left corner; the drawing side places
    // the text in it with the real font and clips it to the box.
    double larghezzaBox = 0;
    double altezzaBox = 0;       // 0: one line of the font
    int allineamentoBox = 0;     // 0 left, 1 centre, 2 right
    int verticaleBox = 0;        // 0 top, 1 centre, 2 bottom
};

// A filled rectangle (a cell's fill), colour a Windows colour value.
struct RettangoloStampa {
    double x = 0, y = 0, larghezza = 0, altezza = 0;
    int colore = 0;
};

struct LineaStampa {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double spessore = 0.5;
};

// A picture drawn from a file; a width or height of 0 means the picture's own
// size (at its own resolution, 96 dots per inch when it has none), resolved
// when it is drawn. A natural width beyond larghezzaMassima (when > 0) is cut
// down to it; the height is not changed with it.
struct ImmagineStampa {
    QString percorso;
    double x = 0, y = 0, larghezza = 0, altezza = 0;
    double larghezzaMassima = 0;
    QByteArray dati;  // the picture's own bytes, in place of the file when set
};

using ElementoStampa = std::variant<TestoStampa, LineaStampa, ImmagineStampa, RettangoloStampa>;

struct PaginaStampa {
    std::vector<ElementoStampa> elementi;  // in drawing order

    // The texts of the page from top to bottom, those on one line joined left
    // to right; a line advance with an empty text gives "".
    QStringList righe() const;
};

struct DocumentoStampa {
    GeometriaPagina geometria;
    std::vector<PaginaStampa> pagine;
    // Reports: a page wider than the printable width is drawn smaller as a
    // whole so that nothing is cut or wrapped. Layout documents and the grid
    // printout measure pre-printed paper: they keep their true size and clip.
    bool adattaLarghezza = true;
    QString titolo;
    // Height between the top and bottom margins in which the pages were
    // composed; taller than the sheet's when a report asked for more lines
    // than fit (see SuperficieStampa::riservaRighe). 0: the sheet's own.
    double altezzaComposizione = 0;
    // Right edge (points) the report's lines will reach, declared before its
    // first page goes out, so that a streamed document gets one scale.
    double estremoRiservato = 0;

    double altezzaUtile() const;   // of the sheet
    double fondoComposizione() const;

    // Scale (at most 1) at which the pages are drawn, the same for every page,
    // about the top-left corner of the printable area: a report wider than
    // the printable width, or composed taller than the sheet, is drawn smaller
    // as a whole; never cut, never wrapped. A document that keeps its true
    // pitch is only drawn smaller when composed taller than the sheet.
    double scala() const;
    // The scale the page needs on its own, with the declared width and the
    // composition height (a streamed page: at most the first page's scale).
    double scalaPer(const PaginaStampa& pagina) const;
};

// Whether the page holds a picture.
bool contieneImmagini(const PaginaStampa& pagina);
// Whether the page holds fills or texts with a colour, a style or a box,
// which only the drawing side renders.
bool contieneStiliGrafici(const PaginaStampa& pagina);

// Where the pages of a document printed without preview go as each page
// closes: a printer or a PDF file. Nothing is kept after a page is out.
class FlussoStampa {
public:
    virtual ~FlussoStampa() = default;
    // False when the destination could not be opened (the file, the printer).
    virtual bool aperto() const { return true; }
    // One finished page, drawn at `scala`. `documento` gives the geometry,
    // the title and the fitting; its pages are not to be read. False: the
    // page could not be written and the document fails.
    virtual bool pagina(const DocumentoStampa& documento, const PaginaStampa& pagina, double scala) = 0;
    // After the last page: the outcome, its messages already shown.
    virtual EsitoStampa chiudi(const DocumentoStampa& documento) = 0;
    // The document was given up: drop what went out (the partial file).
    virtual void annulla() {}
};

class SuperficieStampa;

// The output side, installed by the front end: printer, PDF file and the
// modal preview window. Without one installed nothing can come out and every
// print reports Fallito.
class UscitaStampa {
public:
    virtual ~UscitaStampa() = default;
    virtual bool stampanteDisponibile() = 0;
    // Sends every page to the current printer, or to the one chosen in the
    // system's printer dialog (Annullato when the dialog is cancelled).
    virtual EsitoStampa stampa(const DocumentoStampa& documento, bool sceltaStampante) = 0;
    // Asks where to save a PDF; "" when the user gives up.
    virtual QString percorsoPdf(const QString& proposto) = 0;
    virtual bool scriviPdf(const DocumentoStampa& documento, const QString& percorso) = 0;
    // Shows the finished document in the preview window, modally; the window's
    // buttons print, save or discard through the surface.
    virtual EsitoStampa anteprima(SuperficieStampa& superficie) = 0;
    // Streams for a document printed without preview. nullptr (the default):
    // the surface holds the pages and calls stampa() or scriviPdf() at its end.
    virtual std::unique_ptr<FlussoStampa> flussoStampante() { return nullptr; }
    virtual std::unique_ptr<FlussoStampa> flussoPdf(const QString& percorso)
    {
        (void)percorso;
        return nullptr;
    }
};

void installaUscitaStampa(UscitaStampa* uscita);  // nullptr: none
UscitaStampa* uscitaStampa();

class SuperficieStampa {
public:
    SuperficieStampa();

    // Begins a new document whose first page is ready, discarding any earlier
    // one. `anteprima` says whether the ended document is held for the preview
    // (true) or goes out (false): to the printer, or with no printer, after
    // the question, to a PDF file chosen now (named after `titolo`). False
    // when it can go nowhere (no output, PDF declined, no file): nothing is
    // then recorded and finedocumento() gives that outcome. Font name and
    // size go back to the print font of the working context, bold off.
    bool iniziadocumento(bool anteprima = false, const QString& titolo = QString());
    // Closes the current page (a streamed document sends it out now); the
    // next line goes to the top of a new one.
    void nuovapagina();
    // Closes the last page. Without preview the document is finished on the
    // printer or in the PDF file and the outcome comes back; with preview the
    // document is held and InAttesa comes back.
    EsitoStampa finedocumento();

    bool anteprimaattiva() const { return anteprima_; }
    bool documentoAperto() const { return aperto_; }

    // Font of the lines that follow.
    void nomecarattere(const QString& nome);
    void corpocarattere(double punti);
    void grassetto(bool attivo);
    QString nomecarattere() const { return nome_; }
    double corpocarattere() const { return corpo_; }
    bool grassetto() const { return grassetto_; }

    // One line of text at the left margin and the current height; the next
    // line follows one line height below. A line that would pass the bottom
    // margin goes to the top of a new page first. Embedded line feeds give
    // several lines. Outside a document nothing is recorded.
    void scrivirigastampa(const QString& testo);

    // Text, rules and pictures at given positions (points from the top-left
    // corner of the sheet; y of a text is the top of its line). They do not
    // move the line position.
    void testo(double x, double y, const QString& testo);
    void linea(double x1, double y1, double x2, double y2, double spessore = 0.5);
    void immagine(const QString& percorso, double x, double y, double larghezza = 0,
                  double altezza = 0, double larghezzaMassima = 0);
    // A styled text as given (its font too), a filled rectangle, a picture from its bytes.
    void testo(const TestoStampa& testo);
    void rettangolo(double x, double y, double larghezza, double altezza, int colore);
    void immagine(const QByteArray& dati, double x, double y, double larghezza, double altezza);

    // The current line position (top of the next line), settable.
    double posizioneverticale() const { return y_; }
    void posizioneverticale(double y);

    double larghezzapagina() const { return documento_.geometria.larghezza; }
    double margine() const { return documento_.geometria.margineSinistro; }
    // Pages of the document so far, those already sent out included.
    int numeropagine() const { return primaPaginaTenuta_ + int(documento_.pagine.size()); }
    // Pages held in documento() (a streamed document: one).
    int paginetenute() const { return int(documento_.pagine.size()); }
    // Number (0-based) of the first page held.
    int primapaginatenuta() const { return primaPaginaTenuta_; }
    double altezzaRiga() const;  // of the current font
    // Of the current font name at another size and weight.
    double altezzaRiga(double corpo, bool grassetto) const;
    // Lines of the current font that fit between the margins of one page.
    int righePerPagina() const;
    // A report that breaks its own pages after n lines of the current font
    // asks for them here: when they do not fit on the sheet the pages are
    // composed taller and drawn smaller, so that the automatic break never
    // splits a counted page. Reports fitting their width only.
    void riservaRighe(int n);
    // The same for a page of a given height in points (layout documents,
    // whose rows have sizes of their own).
    void riservaAltezza(double punti);
    // A report whose lines reach n characters of the current font says so
    // here, so that its pages sent out one by one share one scale.
    void riservaColonne(int n);

    // Page geometry and fitting for the next documents (begin keeps them).
    void impostaGeometria(const GeometriaPagina& g);
    const GeometriaPagina& geometria() const { return geometria_; }
    // Reports fit to the page width (the default, set again by every begin);
    // layout documents and the grid printout turn it off after the begin.
    void adattaLarghezza(bool attivo) { documento_.adattaLarghezza = attivo; }
    void titolo(const QString& t) { documento_.titolo = t; }

    void impostaMetriche(std::shared_ptr<const MetricheCarattere> metriche);

    const DocumentoStampa& documento() const { return documento_; }

    // Output of the held document.
    EsitoStampa stampatutto();      // every page to the current printer
    EsitoStampa stampaconscelta();  // the printer dialog first
    EsitoStampa salvapdf();         // asks for the file
    EsitoStampa salvapdf(const QString& percorso);
    EsitoStampa mostraanteprima();  // the preview window, modally

    // Discards the document (the preview window does it when it closes); a
    // streamed document is given up (its partial file removed).
    void scarta();

private:
    EsitoStampa inviaStampante(bool scelta);
    bool scegliDestinazione();
    void rifiuta(EsitoStampa esito);
    void consegna(const PaginaStampa& pagina);
    enum class Destinazione { Nessuna, Stampante, Pdf };
    Destinazione destinazione_ = Destinazione::Nessuna;
    QString percorsoPdf_;
    std::unique_ptr<FlussoStampa> flusso_;
    bool flussoFallito_ = false;
    double scalaFlusso_ = 0;
    int primaPaginaTenuta_ = 0;
    EsitoStampa esitoInizio_ = EsitoStampa::InAttesa;
    PaginaStampa& paginaCorrente();
    // Puts a text at (x, y) in the current font on the current page.
    void posaTesto(double x, double y, const QString& testo);
    void posaTesto(double x, double y, const QString& testo, double altezza);
    bool aperto_ = false;
    bool anteprima_ = false;
    GeometriaPagina geometria_;
    DocumentoStampa documento_;
    QString nome_;
    double corpo_ = 10;
    bool grassetto_ = false;
    double y_ = 0;
    std::shared_ptr<const MetricheCarattere> metriche_;
};

// The program's one print surface.
SuperficieStampa& superficiestampa();

// Print font of the working context with its fallbacks ("Courier New", 10).
QString carattereStampaCorrente();
double corpoStampaCorrente();

}  // namespace lumera
