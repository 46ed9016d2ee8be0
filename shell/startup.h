#pragma once
// The start-up of the program, in its order: data folder, today's date, the
// company registry and the VAT table, the parameter record applied to the
// main window, the print-font check, the operator, the company choice and the
// agenda. What needs a window is asked of a host, so the whole sequence runs
// in a test without one.

#include "company/datafolder.h"
#include "core/context.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace lumera::shell {

// The messages of the start-up.
QString testoRegistroMancante();  // "Non è possibile proseguire con il programma. …"
QString testoCarattereMancante(); // "Prima di effettuare una stampa selezionare il carattere di stampa"
// A data folder whose server cannot be used: its words, or the ".isd"
// archives it does not hold.
QString testoServerNonRaggiungibile(const QString& cartella, const QString& parole);
QString testoArchiviNonSulServer(const QString& cartella, Edition edizione);

// The print-font check: the configured name found exactly (case-sensitive)
// stays; else "Courier New" when installed (literally or through a
// metric-compatible alias); else the configured name stays and *avviso is set.
QString controllaCarattere(const QString& configurato, const QStringList& installati,
                           const std::function<bool(const QString&)>& alias, bool* avviso);

// What start-up asks of the windows.
class AvvioHost {
public:
    virtual ~AvvioHost() = default;
    virtual void mostraPrincipale() = 0;
    virtual void applicaParametri(int mostratoolbar, int mostrabarrastato, std::int32_t coloresfondo) = 0;
    // Loads the document editor hidden and gives back mt3, mt4, mt7.
    virtual void precaricaEmissione() = 0;
    // Installed font families; *ok false when they cannot be read.
    virtual QStringList caratteriInstallati(bool* ok) = 0;
    virtual bool aliasCarattere(const QString& nome) = 0;
    // The company choice, modal. 1 after OK, 0 when closed by its close
    // box; a negative value is the error number of a choice that could not
    // be shown.
    virtual int sceltaAzienda() = 0;
    // The agenda; 0 or the error number.
    virtual int mostraAgenda() = 0;
};

// Everything the start-up needs from outside, with the real program's
// defaults; tests replace parts.
struct AmbienteAvvio {
    QString cartellaProgramma;                             // without final "/"
    std::function<QString()> oggi;                         // "dd/mm/yyyy"
    std::function<bool(const QString&)> registroPresente;  // a registry in the folder
    std::function<int(const QString& cartella, const QString& anno, QString* errore)> installa;
    // The folder's server, when it has one: 0, or the status and the server's words.
    std::function<int(const QString& cartella, QString& parole)> controllaServer;
};
AmbienteAvvio ambienteReale(const QString& cartellaProgramma);

enum class EsitoAvvio {
    Pronto,        // the main window waits for commands
    Fine,          // the program ends (no registry, choice closed, ...)
};

// The help file of this run (the version check's reference file: company/datafolder.h).
QString fileGuida();

// Runs the whole start-up.
EsitoAvvio avvia(const AmbienteAvvio& env, AvvioHost& host);

}  // namespace lumera::shell
