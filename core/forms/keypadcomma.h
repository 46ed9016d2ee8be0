#pragma once
// The decimal key of the numeric keypad types a comma, the Italian decimal
// mark, in every field of the program. Installed once on the application.

#include <QObject>

namespace lumera {

class VirgolaTastierino : public QObject {
public:
    using QObject::QObject;
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs one filter on the running application (a second call does nothing).
void installaVirgolaTastierino();

}  // namespace lumera
