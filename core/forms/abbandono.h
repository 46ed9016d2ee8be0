#pragma once
// A registration window closed while it holds typed data asks first
// ("Abbandonare la registrazione in corso?", No the default): Esc, the close
// box, "&Annulla" and the main window's closing all go through the window's
// close, so one watcher covers them all. An empty window closes at once.
//
//   abbandono_ = new DomandaAbbandono(this);   // in the constructor
//   abbandono_->pulita();                      // once the registration landed
//   abbandono_->chiudi();                      // a revision done: the window goes

#include <QObject>

class QWidget;

namespace lumera {

class DomandaAbbandono : public QObject {
    Q_OBJECT
public:
    explicit DomandaAbbandono(QWidget* form);
    ~DomandaAbbandono() override;

    // Typed since the window opened or was last cleared.
    bool datiInseriti() const { return inseriti_; }
    // The window holds nothing typed any more (registered, cleared).
    void pulita() { inseriti_ = false; }
    // Closes the window whose registration landed (or was deleted): nothing to abandon.
    void chiudi();
    // Asks before the window drops what was typed another way than closing
    // (a preloaded window hidden, a cleared one): true when nothing was typed
    // or the user answered Yes; the window is then clean.
    bool abbandonare();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* form_;
    bool inseriti_ = false;
};

}  // namespace lumera
