#pragma once
// The program's main window for the window tests that need the real host
// (the sheet window inside it, menu items run by code): no company choice,
// no archives closed, no end of the program.

#include "shell/forms/mainwindow.h"

#include <memory>

namespace lumera::test {

inline std::unique_ptr<FinestraPrincipale> principaleDiProva(Edition edizione = Edition::Euro)
{
    auto p = std::make_unique<FinestraPrincipale>(edizione);
    p->ganci().sceltaAzienda = [] { return true; };
    p->ganci().chiudiArchivi = [] {};
    p->ganci().chiudiArchiviAzienda = [] {};
    p->ganci().fine = [] {};
    p->show();
    return p;
}

}  // namespace lumera::test
