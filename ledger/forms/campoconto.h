#pragma once
// The account field: an entry field that names an account of the chart by
// its description, the way every form of the program takes an account.
//
//   auto* conto = new CampoConto(5, kTipiRegistrabili, this);   // picker "ricerca5", postable kinds
//   connect(conto, &CampoConto::contoAccettato, this, [this](const RicercaConto& r) { usa(r.chiave); });
//
// What it does:
// - with the focus it shows "F5 ricerca facilitata" in the status bar, and
//   clears it when it loses the focus;
// - F5 puts its text into testoricerca, empties itself, shows its picker
//   modally and takes sceltaricerca (so Esc leaves it empty); F9 shows the
//   most-used list and takes the chosen row (description, blanks, key);
// - when it is left, a non-empty text is looked up by description (only its
//   first 30 characters count, so an F9 row finds its account): an entry of
//   an accepted kind gives contoAccettato(); anything else beeps, puts the
//   focus back and gives contoRifiutato(); an empty field gives svuotato().
//   Leaving for another window (a picker, a message box) checks nothing.
//
// Options: setRicerca() for a form that chooses the picker by its state,
// setPiuUsati(false) where F9 has no list, setVerificaDopoScelta(true) for
// the views that show the chosen account at once, setControlloAllUscita(false)
// for a form that checks by itself (verifica() runs the check on demand).
// A form with checks of its own (predefined entries, amounts) makes them on
// contoAccettato() and calls tornaAlCampo() to keep the user there.
//
// Forms of other areas: the pickers and the list are also registered windows
// ("ricerca1".."ricerca8", "RICERCAF") that the host shows with the same
// hand-over, and the lookup is cercaConto() of ledger/chart.h.

#include "ledger/chart.h"

#include <QLineEdit>

namespace lumera {

class CampoConto : public QLineEdit {
    Q_OBJECT
public:
    // `ricerca`: the picker of F5 (1..8); `tipi`: the kinds accepted on leaving.
    CampoConto(int ricerca, TipiConto tipi, QWidget* parent = nullptr);

    void setRicerca(int membro) { ricerca_ = membro; }
    int ricerca() const { return ricerca_; }
    void setTipi(TipiConto tipi) { tipi_ = tipi; }
    TipiConto tipi() const { return tipi_; }
    void setPiuUsati(bool attivo) { piuUsati_ = attivo; }
    void setVerificaDopoScelta(bool attivo) { verificaDopoScelta_ = attivo; }
    void setControlloAllUscita(bool attivo) { controlloAllUscita_ = attivo; }

    // The account of the last check that accepted one (empty after a refusal
    // or an emptied field).
    const RicercaConto& conto() const { return conto_; }
    QString chiave() const { return conto_.accettata() ? conto_.chiave : QString(); }

    // F5 and F9 as the keys do them.
    void premiF5();
    void premiF9();
    // The check made on leaving; true when the text is empty or accepted.
    bool verifica();
    // Puts the focus back on the field once the current event is over.
    void tornaAlCampo();

    // Wide enough for a whole name of its length (30 characters show 30).
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

signals:
    void contoAccettato(const lumera::RicercaConto& conto);
    void contoRifiutato();
    void svuotato();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    int ricerca_;
    TipiConto tipi_;
    bool piuUsati_ = true;
    bool verificaDopoScelta_ = false;
    bool controlloAllUscita_ = true;
    RicercaConto conto_;
};

}  // namespace lumera
