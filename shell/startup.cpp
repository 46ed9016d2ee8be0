#include "shell/startup.h"

#include "company/install.h"
#include "company/workarchive.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/edition.h"
#include "core/engine/server.h"
#include "core/ui.h"
#include "company/datafolder.h"
#include "shell/menus.h"
#include "company/parameters.h"

#include <QDate>
#include <QDir>

namespace lumera::shell {
namespace {

QString& guida()
{
    static QString s;
    return s;
}

}  // namespace

QString testoRegistroMancante()
{
    return QStringLiteral(
        "Non è possibile proseguire con il programma. Nel caso di utilizzo del programma in rete verificare il "
        "percorso, inserito nei parametri, della directory di Lumera sul server e verificare che sia stata "
        "effettuata la condivisione e che il disco rigido del server sia connesso alla rete.");
}

QString testoServerNonRaggiungibile(const QString& cartella, const QString& parole)
{
    return QStringLiteral("Server degli archivi non raggiungibile:\n%1\n\nControllare il server indicato nei "
                          "parametri (scheda \"Rete\") e il file server della cartella dei dati\n%2")
        .arg(parole.isEmpty() ? QStringLiteral("nessuna risposta") : parole, QDir::toNativeSeparators(cartella));
}

QString testoArchiviNonSulServer(const QString& cartella, Edition edizione)
{
    const QString& programma = profiloEdizione(edizione).programma;
    return QStringLiteral("Nella cartella dei dati\n%1\nci sono gli archivi di Lumera in file .isd, ma il server "
                          "indicato nel suo file server non ne contiene. Per portarli sul server usare\n"
                          "%2 --copia-su-server %1 <connessione>\noppure togliere il file server dalla cartella.")
        .arg(QDir::toNativeSeparators(cartella), programma);
}

QString testoCarattereMancante()
{
    return QStringLiteral("Prima di effettuare una stampa selezionare il carattere di stampa");
}

QString controllaCarattere(const QString& configurato, const QStringList& installati,
                           const std::function<bool(const QString&)>& alias, bool* avviso)
{
    const QString courier = QStringLiteral("Courier New");
    if (avviso)
        *avviso = false;
    bool trovato = false, trovatoCourier = false;
    for (const QString& f : installati) {
        trovato = trovato || f == configurato;
        trovatoCourier = trovatoCourier || f == courier;
    }
    if (trovato)
        return configurato;
    // Fontconfig offers "Courier New" only through its metric alias.
    if (trovatoCourier || (alias && alias(courier)))
        return courier;
    if (avviso)
        *avviso = true;
    return configurato;
}

AmbienteAvvio ambienteReale(const QString& cartellaProgramma)
{
    AmbienteAvvio env;
    env.cartellaProgramma = cartellaProgramma;
    env.oggi = [] { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); };
    env.registroPresente = [](const QString& c) { return lumera::registroPresente(c); };
    env.installa = [](const QString& c, const QString& anno, QString* errore) {
        return installaCartella(c, anno, errore);
    };
    env.controllaServer = [](const QString& c, QString& parole) { return vmxServerCheck(c, parole); };
    return env;
}

QString fileGuida() { return guida(); }

EsitoAvvio avvia(const AmbienteAvvio& env, AvvioHost& host)
{
    Contesto& c = contesto();
    host.mostraPrincipale();
    ui().setBusy(true);

    // Data folder, as "rr" says; an "rr" naming no sound folder ends the
    // start, never taken for another folder.
    QString rrNonValido;
    c.sessione.cartelladati = leggiCartellaDati(env.cartellaProgramma, &rrNonValido);
    if (!rrNonValido.isEmpty()) {
        ui().setBusy(false);
        ui().message(rrNonValido, QStringLiteral("Errore"), Icon::Critical);
        return EsitoAvvio::Fine;
    }
    guida() = env.cartellaProgramma + QStringLiteral("/lumera95.hlp");
    c.sessione.dataoggi = env.oggi();
    impostaFileRiferimento(c.sessione.cartelladati + profiloEdizione().fileRiferimento);

    // A server that cannot be used is told as what it is, never taken for
    // a folder without archives (nor are ".isd" archives hidden by it).
    if (env.controllaServer) {
        QString parole;
        if (const int st = env.controllaServer(c.sessione.cartelladati, parole); st != 0) {
            ui().setBusy(false);
            ui().message(st == VmxNoFile ? testoArchiviNonSulServer(c.sessione.cartelladati, c.sessione.edizione)
                                         : testoServerNonRaggiungibile(c.sessione.cartelladati, parole),
                         QStringLiteral("Errore"), Icon::Critical);
            return EsitoAvvio::Fine;
        }
    }

    // A folder without a registry: the first install is offered, never made
    // on its own (an unmounted network folder would start an empty data set).
    if (env.registroPresente && !env.registroPresente(c.sessione.cartelladati)) {
        ui().setBusy(false);
        const QString domanda = QStringLiteral("Nella cartella dei dati\n%1\nnon ci sono gli archivi di Lumera.\n\n"
                                               "Creare qui gli archivi di base e le aziende di prova?")
                                    .arg(QDir::toNativeSeparators(c.sessione.cartelladati));
        if (ui().question(domanda, titoloApplicazione(c.sessione.edizione), Buttons::YesNo, Answer::No, Icon::Question) ==
            Answer::Yes) {
            QString errore;
            BusyScope busy;
            const int st = env.installa ? env.installa(c.sessione.cartelladati, c.sessione.dataoggi.right(4), &errore) : VmxNoFile;
            if (st != 0 && !errore.isEmpty())
                ui().message(errore, QStringLiteral("Errore"), Icon::Critical);
        }
        ui().setBusy(true);
    }

    // Company registry: without it the program cannot go on.
    VmxHandle dataz = 0;
    controlla(VmxOpen(c.sessione.cartelladati + QStringLiteral("dataz"), 0, 3, dataz, passwordArchivi()), 2, 3, 113);
    if (c.archivi.statoarchivio != 0) {
        ui().setBusy(false);
        ui().message(testoRegistroMancante(), QString(), Icon::Critical);
        return EsitoAvvio::Fine;
    }
    c.archivi.archivio[kArchivioAzienda] = dataz;

    // VAT table: start-up goes on whatever happens.
    VmxHandle civa = 0;
    if (controlla(VmxOpen(c.sessione.cartelladati + QStringLiteral("civa"), 0, 3, civa, passwordArchivi()), 2, 9, 112) == 0)
        c.archivi.archivio[kArchivioCiva] = civa;

    // Parameters: opened only for the read, into the program's read copy.
    RecParametri& p = parametri();
    RecParametri::type().clear(p);
    VmxHandle param = 0;
    if (controlla(VmxOpen(c.sessione.cartelladati + QStringLiteral("param"), 0, 3, param, passwordArchivi()), 2, 22, 109) ==
        0) {
        QString iv, pk;
        RecParametri letto;
        if (controlla(VmxGet(param, 0, VmxFind, QStringLiteral("1"), iv, pk, letto), 5, 22, 110) == 0)
            RecParametri::type().copy(letto, p);  // a failed read keeps no half record
        controlla(VmxClose(param), 3, 22, 111);
    }

    host.applicaParametri(p.mostratoolbar, p.mostrabarrastato, p.coloresfondo);
    if (p.precaricaemissione == 1)
        host.precaricaEmissione();
    // The read rules every reader of the record shares (search lists 0 → 50,
    // print size and lines never 0), then the working context (factor 0 → 1).
    regoleletturaparametri();
    applicaparametri();
    c.sessione.impostaNomiMesi();
    c.consegne.cellainiziale = QStringLiteral("A1:");

    // Print font. Output can always go to PDF, so a machine without a
    // printer goes on; a failure is told as what it is.
    bool ok = true;
    const QStringList installati = host.caratteriInstallati(&ok);
    if (!ok) {
        ui().setBusy(false);
        ui().message(QStringLiteral("Non è stato possibile leggere l'elenco dei caratteri installati. ") +
                         testoCarattereMancante(),
                     QStringLiteral("ATTENZIONE"), Icon::Information);
    } else {
        bool avviso = false;
        c.stampa.caratterestampa = controllaCarattere(c.stampa.caratterestampa, installati,
                                               [&host](const QString& n) { return host.aliasCarattere(n); }, &avviso);
        if (avviso) {
            ui().setBusy(false);
            ui().message(testoCarattereMancante(), QStringLiteral("ATTENZIONE"), Icon::Information);
        }
    }
    ui().setBusy(false);

    c.sessione.utente = QStringLiteral("amministratore");

    const int scelta = host.sceltaAzienda();
    if (scelta < 0) {
        ui().message(testoFallimento(Failure::ConNumero, -scelta), QString(), Icon::Critical);
        return EsitoAvvio::Fine;
    }
    if (scelta == 0)
        return EsitoAvvio::Fine;

    if (p.mostraagenda == 1) {
        ui().setBusy(true);
        const int err = host.mostraAgenda();
        ui().setBusy(false);
        if (err != 0)
            ui().message(testoFallimento(Failure::ConNumero, err), QString(), Icon::Critical);
    }
    return EsitoAvvio::Pronto;
}

}  // namespace lumera::shell
