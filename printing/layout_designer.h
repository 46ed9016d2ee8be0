#pragma once
// The layout designer without its window: the name, the four numbers, the
// working copy of the head and tail rows, the centre row and the picture, and
// what loading, saving and deleting do with the layout store. The window
// shows these fields and passes every change of its controls in; beeps and
// questions go through ui().
//
//   DisegnoModulo d(parametri().dimensionecarattere);
//   d.elenca();                      // the names for the name list
//   d.lasciaEditor(1);               // the head editor lost the focus
//   d.inserisciCodice(riga);         // a code list line double-clicked
//   if (d.registra() == DisegnoModulo::Esito::Rifiutato) focus(d.campoRifiutato);

#include "core/records.h"

#include <QString>
#include <QStringList>
#include <array>

namespace lumera {

inline constexpr int kMassimoColonne = 150;
inline constexpr int kMassimoRigheTesta = 50;
inline constexpr int kMassimoRigheCentrali = 80;
inline constexpr int kMassimoRigheCoda = 50;
inline constexpr int kDimensioneMinima = 8;
inline constexpr int kDimensioneMassima = 72;

// Status-check positions of the designer's archive work.
inline constexpr int kPosizioneRegistraModulo = 1480;
inline constexpr int kPosizioneCancellaModulo = 1481;

// The size a size list ("8" to "72") shows for a stored or default size.
int dimensionemostrata(int dimensione);

// The code lines ordered by their text, as the description list shows them
// (case ignored; equal texts keep their code order).
QStringList ordinaperdescrizione(QStringList righe);

class DisegnoModulo {
public:
    // The entry fields a save can refuse, in the order it checks them.
    enum class Campo { Nessuno, Nome, Colonne, RigheTesta, RigheCentrali, RigheCoda };
    enum class Esito { Registrato, Rifiutato, NonSovrascritto, Fallito };

    explicit DisegnoModulo(int dimensionePredefinita);

    // Working copy: head and tail rows 0-50 with their sizes and bold flags;
    // the other fields of the record are not used.
    RecModulo lavoro;
    // The row editor that lost the focus last: 0 none, 1 head, 2 centre, 3 tail.
    int sezionecorrente = 0;

    // What the controls hold.
    QString nome;
    QString colonne, righetesta, righecentrali, righecoda;  // digits as typed
    QString rigacentro;
    int dimensionecentro = 0;
    bool grassettocentro = false;
    QString immagine;
    QStringList nomi;  // the name list

    // The row each selector shows and the highest row it reaches.
    int rigaTesta = 1, rigaCoda = 1;
    int massimoTesta = 1, massimoCoda = 1;
    // Characters a row editor accepts by typing (a longer row stays whole).
    int limite = 1;

    int dimensionePredefinita() const { return predefinita_; }

    // Lists the stored names.
    void elenca();

    // Leaving a number field with what it holds; false when the value is
    // refused (a beep: the window puts the focus back).
    bool lascia(Campo campo);
    // Whether a typed change from `prima` to `dopo` characters is accepted.
    bool digitazioneAmmessa(int prima, int dopo) const { return dopo <= limite || dopo <= prima; }

    void lasciaEditor(int sezione) { sezionecorrente = sezione; }
    void mostraTesta(int riga);
    void mostraCoda(int riga);

    // The text an editor shows for a row: a row of the lone blank that
    // stands for an empty head or tail row (two for the centre) shows empty,
    // so that typing does not start after a blank.
    static QString testoEditore(const QString& riga, bool centro = false);
    QString testoTesta() const { return testoEditore(lavoro.testa[std::size_t(rigaTesta)]); }
    QString testoCoda() const { return testoEditore(lavoro.coda[std::size_t(rigaCoda)]); }
    QString testoCentro() const { return testoEditore(rigacentro, true); }

    // Changes of the head and tail controls, for the row shown.
    void cambiaTesta(const QString& testo) { lavoro.testa[std::size_t(rigaTesta)] = testo; }
    void cambiaCoda(const QString& testo) { lavoro.coda[std::size_t(rigaCoda)] = testo; }
    void cambiaDimensioneTesta(int d) { lavoro.dimensionetesta[std::size_t(rigaTesta)] = std::int16_t(d); }
    void cambiaDimensioneCoda(int d) { lavoro.dimensionecoda[std::size_t(rigaCoda)] = std::int16_t(d); }
    void cambiaGrassettoTesta(bool g) { lavoro.grassettotesta[std::size_t(rigaTesta)] = g ? 1 : 0; }
    void cambiaGrassettoCoda(bool g) { lavoro.grassettocoda[std::size_t(rigaCoda)] = g ? 1 : 0; }

    // A line of the code list double-clicked: its token (columns 47-51) and
    // as many blanks as its width (columns 54-55) exceeds 5 go at the end of
    // the editor left last. The section changed, 0 when none was left yet.
    int inserisciCodice(const QString& riga);

    // A picture file chosen; a cancelled choice ("") keeps the path.
    void sceltaImmagine(const QString& percorso);

    // A name picked from the list: the stored layout fills the window and
    // the working copy, both selectors back on row 1. False, with nothing
    // changed but the name, when it cannot be read.
    bool scegli(const QString& nomeScelto);

    // Saves under the name cut to 40 characters: the name and the four
    // numbers checked in order (the first refused beeps and is named in
    // `campoRifiutato`), an existing name asks before it is replaced, the
    // write goes through the store; a saved layout clears the window and a
    // new name joins the list. A failed write keeps everything as it was.
    Esito registra();
    Campo campoRifiutato = Campo::Nessuno;

    // Asks, deletes the layout of the name, clears the window and lists the
    // names again. False when nothing happened (no name, or No).
    bool elimina();

    // "Moduli predefiniti": our own layouts written where their names are
    // free (a stored layout of the same name, the user's, stays), the
    // company's choice completed where a list names nothing, the names
    // listed again; says how many were written. The count, -1 on a failure
    // (told by the status check).
    int predefiniti();

    // The record a save writes.
    RecModulo record() const;

    // Back to an empty layout: every working row " " in the default size,
    // not bold; every field empty; the selectors on row 1 of 1.
    void pulisci();

private:
    struct Numero {
        Campo campo;
        const QString* testo;
        int massimo;
    };
    std::array<Numero, 4> numeri() const;
    Esito rifiuta(Campo campo);

    int predefinita_;
};

}  // namespace lumera
