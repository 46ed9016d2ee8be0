#include "core/context.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
#ifdef LUMERA_EDITION_Lire
    lumera::contesto().edizione = lumera::Edition::Lire;
    const QString title = QStringLiteral(" Lumera IV ");
#else
    lumera::contesto().edizione = lumera::Edition::Euro;
    const QString title = QStringLiteral(" Lumera IV Euro");
#endif
    QMainWindow w;
    w.setWindowTitle(title);
    w.show();
    return app.exec();
}
