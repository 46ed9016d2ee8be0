#include "core/engine/vmx.h"
#include "shell/forms/programma.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
#ifdef LUMERA_EDITION_Lire
    const lumera::Edition edizione = lumera::Edition::Lire;
#else
    const lumera::Edition edizione = lumera::Edition::Euro;
#endif
    const int esito = lumera::avviaProgramma(app, edizione, QCoreApplication::arguments());
    // Every connection closed, also after an install or a quit from any
    // window: each archive whole in its own file, no side files left.
    lumera::vmxCloseAll();
    return esito;
}
