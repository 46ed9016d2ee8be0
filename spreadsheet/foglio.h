#pragma once
// The program's spreadsheet: one sheet of cells holding texts, numbers and
// formulas, with formats, sizes, pictures and the page settings of its print.
// Every writer of the program (EEC balance sheet, selective lists, warehouse
// prints, turnover analyses) fills it through these operations and the sheet
// window shows it.
//
//   ModelloFoglio f;
//   f.GoToCell(1, 1);                 // current cell and selection
//   f.ApplyFont("Arial", 10, true, false, false, false, 16711680, false, false);
//   f.CellText(1, 1, "STATO PATRIMONIALE");
//   f.CellNumber(3, 4, 1234.5);
//   f.SelectionNumberFormat("#.##0,00");
//   f.CellFormula(3, 5, "sum(d3:d12)");
//   f.InsertCells(3);                  // whole rows at the selection
//   f.WriteWorkbook(percorso);         // an .xlsx workbook
//
// Rows count 1..1048576, columns 1..16384 ("A".."XFD"). Operations that
// refuse (a cell beyond the sheet, a bad formula, a key outside the range)
// return false, leave the sheet as it was and say why in ultimoErrore().
// Colours are Windows colour values (red in the low byte); −1 as a style or
// colour leaves it unchanged, −1 as a bound means every row or column.
// Formulas are kept as written (without "="); values are worked out when
// they are read, so a formula always shows the cells it depends on as they
// are now.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace lumera {

namespace foglio {
struct Spostamento;
}

constexpr int kRigheFoglio = 1048576;
constexpr int kColonneFoglio = 16384;
constexpr int kLarghezzaStandard = 2560;  // 1/256 of a character of the standard font
constexpr int kAltezzaStandard = 255;     // twips
// The blue of the titles the sheets' writers set (a Windows colour value).
constexpr int kBlu = 16711680;

// A rectangle of cells, bounds included.
struct AreaCelle {
    int primaRiga = 0, primaColonna = 0, ultimaRiga = 0, ultimaColonna = 0;
    bool operator==(const AreaCelle&) const = default;
};

// One side of a cell: 0 none, 1 thin, 2 thick, 4 broken, 6 double.
struct LatoBordo {
    int stile = 0;
    int colore = 0;
    bool operator==(const LatoBordo&) const = default;
};

struct FormatoCella {
    QString formatoNumero = QStringLiteral("general");  // "#.##0,00": "." thousands, "," decimals
    QString carattere;  // "" the standard font
    double corpo = 0;   // 0 the standard size
    bool grassetto = false, corsivo = false, sottolineato = false, barrato = false;
    bool contorno = false, ombra = false;
    int coloreTesto = 0;
    int orizzontale = 1;  // 1 by content, 2 left, 3 centre, 4 right, 7 centred across the selection
    bool aCapo = false;
    int verticale = 3;  // 1 top, 2 centre, 3 bottom
    int orientamento = 0;
    LatoBordo sinistro, destro, sopra, sotto;
    int motivo = 0;  // fill pattern, 1 solid
    int primoPiano = 0, sfondo = 0;
    bool operator==(const FormatoCella&) const = default;
};

// What a cell holds and shows.
enum class TipoCella { Vuota, Testo, Numero, Formula };

struct ValoreCella {
    enum Tipo { Vuoto, Numero, Testo, Errore } tipo = Vuoto;
    double numero = 0;
    QString testo;  // the text, or the error ("#RIF!", "#CIRC!", "#VALORE!", "#DIV/0!")
};

// A picture laid over the cells: positions are fractional columns and rows
// (column c spans c..c+1, so 1.0 is the left edge of column A).
struct ImmagineFoglio {
    int id = 0;
    double sinistra = 1, alto = 1, destra = 2, basso = 2;
    QByteArray png;
};

class ModelloFoglio {
public:
    ModelloFoglio();
    ~ModelloFoglio();
    ModelloFoglio(const ModelloFoglio&);
    ModelloFoglio& operator=(const ModelloFoglio&);
    ModelloFoglio(ModelloFoglio&&) noexcept;
    ModelloFoglio& operator=(ModelloFoglio&&) noexcept;

    QString ultimoErrore() const { return errore_; }

    // Cells. Reads of a cell beyond the sheet give the empty value.
    QString CellText(int riga, int colonna) const;  // as shown: formatted number, formula result
    bool CellText(int riga, int colonna, const QString& testo);  // "" empties the cell's content
    double CellNumber(int riga, int colonna) const;  // a text or error gives 0
    bool CellNumber(int riga, int colonna, double numero);
    QString CellFormula(int riga, int colonna) const;  // "" when the cell holds none
    bool CellFormula(int riga, int colonna, const QString& formula);  // a leading "=" is dropped
    TipoCella tipoCella(int riga, int colonna) const;
    ValoreCella valore(int riga, int colonna) const;
    // The text a cell holds as typed: a text, a number in plain digits, "=" and a formula.
    QString testoImmesso(int riga, int colonna) const;

    int CurrentRow() const { return riga_; }
    int CurrentColumn() const { return colonna_; }
    QString CurrentText() const { return CellText(riga_, colonna_); }
    bool CurrentText(const QString& t) { return CellText(riga_, colonna_, t); }
    double CurrentNumber() const { return CellNumber(riga_, colonna_); }
    bool CurrentNumber(double n) { return CellNumber(riga_, colonna_, n); }
    QString CurrentFormula() const { return CellFormula(riga_, colonna_); }
    bool CurrentFormula(const QString& f) { return CellFormula(riga_, colonna_, f); }

    // Selection: one range, the current cell inside it.
    bool GoToCell(int riga, int colonna);
    void GetCurrentCell(int& riga, int& colonna) const;
    bool SelectCells(int primaRiga, int primaColonna, int ultimaRiga, int ultimaColonna);
    void GetSelectionBounds(int indice, int& primaRiga, int& primaColonna, int& ultimaRiga, int& ultimaColonna) const;
    int SelectionFirstRow() const { return selezione_.primaRiga; }
    int SelectionFirstColumn() const { return selezione_.primaColonna; }
    int SelectionLastRow() const { return selezione_.ultimaRiga; }
    int SelectionLastColumn() const { return selezione_.ultimaColonna; }
    AreaCelle selezione() const { return selezione_; }
    QString SelectionReference() const;
    bool SelectionReference(const QString& riferimento);
    // The last row and column holding content (formats alone do not count); 0 on an empty sheet.
    int LastUsedRow() const;
    int LastUsedColumn() const;
    // "$B$3" with the flag, "B3" without.
    static QString CellReferenceText(int riga, int colonna, bool assoluto);
    // "B3", "$B$3:D12", "F20:D12" (any corner order) as a rectangle; false when not a reference.
    static bool leggiRiferimento(const QString& testo, AreaCelle& area);
    static QString nomeColonna(int colonna);

    // Ranges. Kinds: 1 cells right or left, 2 down or up, 3 whole rows, 4 whole columns.
    bool InsertCells(int tipo);
    bool DeleteCells(int tipo);
    // Kind 1 contents and formats, 2 formats only, 3 contents only; all −1 the whole sheet.
    bool ClearCells(int primaRiga, int primaColonna, int ultimaRiga, int ultimaColonna, int tipo = 1);
    // Stable. The key is a column (by rows) or row (by columns) inside the range, negative descending.
    bool SortCells(int primaRiga, int primaColonna, int ultimaRiga, int ultimaColonna, bool perRighe, int chiave);
    bool SetColumnWidths(int prima, int ultima, int larghezza, bool predefinita = false);
    bool SetRowHeights(int prima, int ultima, int altezza, bool predefinita = false);
    int ColumnWidthOf(int colonna) const;
    int RowHeightOf(int riga) const;
    bool FitColumnWidths(int primaRiga, int primaColonna, int ultimaRiga, int ultimaColonna, bool soloTesti = true);

    // Formats of the selection.
    bool SelectionNumberFormat(const QString& formato);
    QString SelectionNumberFormat() const;
    // An empty name or size 0 keeps that attribute; colour −1 keeps the colour.
    bool ApplyFont(const QString& nome, double corpo, bool grassetto, bool corsivo, bool sottolineato,
                   bool barrato, int colore, bool contorno, bool ombra);
    // Horizontal 2 left, 3 centre, 4 right, 7 across the selection (−1 keeps); vertical 1-3.
    bool ApplyAlignment(int orizzontale, bool aCapo, int verticale, int orientamento);
    // Outline (the selection's outer edges), then each cell's own sides; −1 keeps.
    bool ApplyBorder(int contorno, int sinistro, int destro, int sopra, int sotto, int ombra, int coloreContorno,
                     int coloreSinistro, int coloreDestro, int coloreSopra, int coloreSotto);
    bool ApplyFill(int motivo, int primoPiano, int sfondo);
    void GetFill(int& motivo, int& primoPiano, int& sfondo) const;  // of the current cell
    FormatoCella formato(int riga, int colonna) const;
    bool impostaFormato(int riga, int colonna, const FormatoCella& formato);

    // Clipboard of the sheet: contents and formats of the selection.
    bool CutCells();
    bool CopyCells();
    bool PasteCells();  // at the current cell
    // The selection's shown texts, tab-separated, one line per row.
    QString testoSelezione() const;

    // Settings that travel with the sheet.
    QString WorkbookTitle() const { return titolo_; }
    void WorkbookTitle(const QString& t) { titolo_ = t; }
    QString SheetLabel(int foglio = 1) const;
    bool SheetLabel(int foglio, const QString& nome);
    int ZoomPercent() const { return zoom_; }
    bool ZoomPercent(int percento);
    bool GridOnScreen() const { return grigliaSchermo_; }
    void GridOnScreen(bool v) { grigliaSchermo_ = v; }
    QString PageHeaderText() const { return intestazione_; }
    void PageHeaderText(const QString& t) { intestazione_ = t; }
    QString PageFooterText() const { return piede_; }
    void PageFooterText(const QString& t) { piede_ = t; }
    bool LandscapePages() const { return orizzontale_; }
    void LandscapePages(bool v) { orizzontale_ = v; }
    bool GridOnPaper() const { return grigliaCarta_; }
    void GridOnPaper(bool v) { grigliaCarta_ = v; }

    // Pictures: the id of the new one, 0 when refused (no PNG, bad positions).
    int PlacePicture(double sinistra, double alto, double destra, double basso, const QByteArray& png);
    const std::vector<ImmagineFoglio>& immagini() const { return immagini_; }
    bool togliImmagine(int id);

    // Files: an .xlsx workbook. A failed read leaves the sheet as it was.
    bool WriteWorkbook(const QString& percorso);
    bool ReadWorkbook(const QString& percorso);

    // Called when an edit of a cell starts; setting `annulla` refuses it.
    std::function<void(int riga, int colonna, bool& annulla)> StartEdit;
    bool iniziaModifica(int riga, int colonna);

    // Every cell holding content or formats, row by row, for the print and the file.
    void perOgniCella(const std::function<void(int riga, int colonna)>& f) const;
    // Columns and rows with a size of their own.
    std::vector<std::pair<int, int>> larghezzeImpostate() const;
    std::vector<std::pair<int, int>> altezzeImpostate() const;
    // Empties everything, settings included (a fresh sheet).
    void azzera();

private:
    friend class CartellaXlsx;
    struct Dati;
    std::unique_ptr<Dati> d_;
    bool rifiuta(const QString& motivo) const;
    bool cellaValida(int riga, int colonna) const;
    void spostaCelle(const foglio::Spostamento& s, bool intere);
    template <typename F>
    bool suSelezione(F f);

    mutable QString errore_;
    int riga_ = 1, colonna_ = 1;
    AreaCelle selezione_{1, 1, 1, 1};
    QString titolo_, etichetta_ = QStringLiteral("Foglio1"), intestazione_, piede_;
    int zoom_ = 100;
    bool grigliaSchermo_ = true, grigliaCarta_ = false, orizzontale_ = false;
    std::vector<ImmagineFoglio> immagini_;
    int prossimaImmagine_ = 1;
};

// The shown text of a number in a sheet format ("#.##0,00"; "general" the plain number).
QString formattaFoglio(double numero, const QString& formato);
// The sheet's "#.##0,00" is the file's and formatta's "#,##0.00", and back.
QString scambiaSeparatori(const QString& formato);

// Sizes on paper and on screen, at 96 dots per inch: a character is 7
// pixels plus 5 of padding per column, a row of h twips h/20 points.
double pixelColonna(int larghezza);
double puntiColonna(int larghezza);
double puntiRiga(int altezza);

}  // namespace lumera
