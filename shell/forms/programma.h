#pragma once
// The program itself: command-line options, the Qt side of the start-up and
// the main window with the windows of the company part registered. Both
// executables run this, differing only in their edition.
//
//   --installa <cartella>   first install of a data folder, then end
//   --schermata <file.png>  start, take the company in "www", save a picture
//                           of the main window and end (for documentation)
//   --finestra <FORM>       with --schermata: that window open in the picture

#include "core/context.h"

#include <QStringList>

#include <memory>

class QApplication;

namespace lumera {

class FinestraPrincipale;
namespace shell {
class AvvioHost;
}

int avviaProgramma(QApplication& app, Edition edizione, const QStringList& argomenti);
// The Qt side of the start-up over `principale`; `automatica` takes the
// company choice's OK by itself.
std::unique_ptr<shell::AvvioHost> creaAvvioQt(FinestraPrincipale& principale, bool automatica);
// Names, icon and Qt's Italian translation of the running program.
void impostaApplicazione(QApplication& app, Edition edizione);

// The families that fontconfig gives for a name through its metric-compatible
// aliases (fonts-liberation), checked on the fonts really installed.
bool aliasMetrico(const QString& nome);

}  // namespace lumera
