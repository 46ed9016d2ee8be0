#include "core/status.h"

#include "core/catalogue.h"
#include "core/context.h"
#include "core/engine/textlog.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "core/format.h"
#include "core/ui.h"

#include <QTime>

namespace lumera {

namespace {

QString operationText(int op)
{
    switch (op) {
    case 1: return QStringLiteral("creazione archivi");
    case 2: return QStringLiteral("apertura file");
    case 3: return QStringLiteral("chiusura file");
    case 4: return QStringLiteral("registrazione dati");
    case 5: return QStringLiteral("lettura dati");
    case 6: return QStringLiteral("cancellazione dati");
    case 7: return QStringLiteral("cancellazione archivi");
    default: return {};
    }
}

QString archiveText(int number)
{
    const ArchiveInfo* a = archiveByNumber(number);
    return a ? a->statusName : QString();
}

QString logFileName()
{
    const Contesto& c = contesto();
    return c.sessione.cartelladati + c.sessione.annolavoro + c.sessione.codiceazienda + QStringLiteral("--.isx");
}

// One entry, one append: several processes share the log.
void appendLog(const QString& text)
{
    const QString entry = QStringLiteral("---------------\r\n%1 %2\r\n%3\r\n---------------\r\n")
                              .arg(contesto().sessione.dataoggi, QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), text);
    vmxAppendLog(logFileName(), entry.toUtf8());  // a log that cannot be written loses the entry, silently
}

}  // namespace

QString testoErrore(int stato, int operazione, int archivio, int posizione)
{
    return QStringLiteral("Errore: ") + Str(stato) + u'\r' + QStringLiteral("Operazione: ") +
           operationText(operazione) + u'\r' + QStringLiteral("Archivio: ") + archiveText(archivio) + u'\r' +
           QStringLiteral("Posizione: ") + Str(posizione);
}

void controllaerrore(int operazione, int archivio, int posizione)
{
    Contesto& c = contesto();
    const int stato = c.archivi.statoarchivio;
    if (stato == 0)
        return;
    // Inside a unit a reported failure undoes the whole unit.
    failUnit(stato);
    Ui& u = ui();
    u.beep();
    struct Box {
        int status;
        const char* text;
        const char* title;
    };
    static const Box boxes[] = {{12, "OUT OF MEMORY", "Lumera"},
                                {11, "DISCO PIENO", "Errore"},
                                {13, "ERRORE DOS", "Errore"},
                                {14, "ERRORE DISCO", "Errore"},
                                {18, "TROPPI FILE APERTI", "Errore"},
                                {33, "SERVER NON RAGGIUNGIBILE", "Errore"}};
    for (const Box& b : boxes) {
        if (b.status == stato) {
            u.message(QString::fromLatin1(b.text), QString::fromLatin1(b.title), Icon::Critical);
            break;
        }
    }
    // What the user can do about a damaged archive or a protected folder.
    if (stato == VmxDamaged)
        u.message(QStringLiteral("Archivio danneggiato: ") + archiveText(archivio) +
                      QStringLiteral(". Controllare gli archivi con \"Verifica archivi\" delle utilità oppure "
                                     "ripristinare una copia."),
                  QStringLiteral("Errore"), Icon::Critical);
    else if (stato == VmxReadOnly)
        u.message(QStringLiteral("La cartella dei dati %1 è protetta da scrittura: gli archivi non possono essere "
                                 "aggiornati. Controllare i permessi della cartella.")
                      .arg(c.sessione.cartelladati),
                  QStringLiteral("Errore"), Icon::Critical);
    const QString text = testoErrore(stato, operazione, archivio, posizione);
    u.message(text, QStringLiteral("Errore durante operazione sugli archivi"), Icon::Exclamation);
    c.archivi.messaggioerrore = text;
    appendLog(text);
}

void controllaerrore(Operazione operazione, int archivio, int posizione)
{
    controllaerrore(int(operazione), archivio, posizione);
}

void scrivilogerrori()
{
    // A note of an operation is written once the operation's unit has landed.
    afterCommit([text = contesto().archivi.messaggioerrore] { appendLog(text); });
}

}  // namespace lumera
