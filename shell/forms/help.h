#pragma once
// The program's help: HTML pages in a window of the program, opening at the
// contents, one entry per menu function with the window it opens.

#include "core/context.h"

#include <QWidget>

class QTextBrowser;

namespace lumera {

// The contents page, built from the menu tree.
QString indiceGuida(Edition edizione);

class Guida : public QWidget {
    Q_OBJECT
public:
    explicit Guida(Edition edizione, QWidget* parent = nullptr);
    void indice();  // back to the contents
    QTextBrowser* pagina() const { return browser_; }

private:
    Edition edizione_;
    QTextBrowser* browser_;
};

}  // namespace lumera
