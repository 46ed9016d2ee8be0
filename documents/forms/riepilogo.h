#pragma once
// What the two summary windows share: the menu items they keep closed while
// they stand, and Enter and Esc.

#include <QString>
#include <functional>
#include <initializer_list>

class QKeyEvent;
class QWidget;

namespace lumera {

// Switches the main window's items `voci` ("mt1", ...), in their order.
void abilitaVoci(std::initializer_list<const char*> voci, bool abilita);
// Esc closes `w`, Enter runs `ok`; true when the key was one of them.
bool okAnnullaDaTastiera(QWidget* w, QKeyEvent* e, const std::function<void()>& ok);

}  // namespace lumera
