#pragma once
// Our own PDF writer for the pages of the print surface. It writes each page
// as it arrives (one compressed content stream per page, nothing kept but the
// offsets), so a report of any length goes to a file in constant memory.
// Texts are drawn in the fonts-liberation twin of their font ("Courier New"
// is Liberation Mono), embedded once per file, at the position and scale of
// the page model; rules as lines. Pictures need a loader installed by the
// front end (the core cannot decode images); without one they are skipped,
// as a missing picture is.
//
//   ScrittorePdf w(percorso);
//   if (!w.apri()) ...;
//   for (each page) w.pagina(geometria, pagina, scala);
//   bool ok = w.chiudi(titolo);

#include "printing/surface.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lumera {

// A decoded picture: 8-bit RGB rows, top to bottom, and its resolution.
struct ImmagineRaster {
    int larghezza = 0, altezza = 0;
    QByteArray rgb;  // larghezza * altezza * 3 bytes
    double dpiX = 96, dpiY = 96;
};
using CaricatoreImmagini = std::function<bool(const QString& percorso, ImmagineRaster& immagine)>;
void installaCaricatoreImmagini(CaricatoreImmagini caricatore);

// The font file that stands in for a font name ("Courier New" → Liberation
// Mono), "" when none is installed. Unknown names take the fixed-pitch twin,
// as the page model measures every font at fixed pitch.
QString fileCarattere(const QString& nome, bool grassetto);

// Whether every text of the page has a font file (the writer can draw it).
bool caratteriDisponibili(const PaginaStampa& pagina);

class CarattereTrueType;

class ScrittorePdf {
public:
    explicit ScrittorePdf(QString percorso);
    ~ScrittorePdf();
    ScrittorePdf(const ScrittorePdf&) = delete;
    ScrittorePdf& operator=(const ScrittorePdf&) = delete;

    // Creates the file (replacing one the user chose to replace).
    bool apri();
    // Writes one page; false on a write error or a text without a font file.
    bool pagina(const GeometriaPagina& geometria, const PaginaStampa& pagina, double scala);
    // The same in three steps, so that the compression, the costly one, may
    // run elsewhere: the page's content (fonts and pictures taken in), then
    // compressed (thread-safe), then written. Pages are written in the order
    // their contents were made.
    bool contenutoPagina(const GeometriaPagina& geometria, const PaginaStampa& pagina, double scala,
                         QByteArray& contenuto);
    static QByteArray comprimiContenuto(QByteArrayView contenuto);
    bool scriviPagina(const GeometriaPagina& geometria, const QByteArray& compresso);
    // Fonts, page tree, cross-reference table; false on a write error.
    bool chiudi(const QString& titolo);
    // Gives up: closes and removes the file.
    void annulla();

    int pagine() const { return int(oggettiPagina_.size()); }

private:
    struct FontUsato {
        const CarattereTrueType* carattere = nullptr;
        int oggetto = 0;  // the Type0 font
        QByteArray nomeRisorsa;
        std::vector<char32_t> glifi;  // by glyph: the first character drawn with it, 0 unused
        int oggettoAnsi = 0;  // its simple twin for texts in WinAnsiEncoding (0: unused)
        QByteArray risorsaAnsi;
    };
    int nuovoOggetto();
    void iniziaOggetto(int numero);
    void scrivi(QByteArrayView dati);
    bool svuota();
    void scriviStream(int numero, const QByteArray& dizionario, QByteArrayView dati, bool comprimi = true);
    void scriviStreamCompresso(int numero, const QByteArray& dizionario, const QByteArray& compresso);
    void scriviCorpo(int numero, const QByteArray& dizionario, QByteArrayView corpo, bool compresso);
    FontUsato* font(const QString& nome, bool grassetto);
    const QByteArray& risorsaAnsi(FontUsato& f);
    QByteArray immagine(const QString& percorso, int& larghezza, int& altezza, double& dpiX, double& dpiY);
    bool scriviFont(FontUsato& f);

    QString percorso_;
    QFile file_;
    QByteArray buffer_;
    qint64 posizione_ = 0;
    bool errore_ = false;
    bool chiuso_ = false;
    std::vector<qint64> offset_;  // by object number; 0 = not written yet
    std::vector<int> oggettiPagina_;
    std::map<QString, FontUsato> font_;
    struct ImmagineUsata { int oggetto = 0; QByteArray nome; int larghezza = 0, altezza = 0; double dpiX = 96, dpiY = 96; };
    std::map<QString, ImmagineUsata> immagini_;
    int catalogo_ = 0, radice_ = 0, risorse_ = 0, info_ = 0;
    std::string testi_, linee_, figure_, ansi_;  // a page's content, reused
};

// A whole held document through the writer; false when it cannot be written.
bool scriviPdfTesto(const DocumentoStampa& documento, const QString& percorso);

}  // namespace lumera
