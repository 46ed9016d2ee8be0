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
    return lumera::avviaProgramma(app, edizione, QCoreApplication::arguments());
}
