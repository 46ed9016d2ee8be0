#include "shell/forms/programma.h"

#include "company/choice.h"
#include "company/forms/scelta.h"
#include "company/install.h"
#include "core/catalogue.h"
#include "core/edition.h"
#include "core/forms/convenzioni.h"
#include "core/forms/qt_ui.h"
#include "core/ui.h"
#include "shell/forms/mainwindow.h"
#include "shell/forms/registration.h"
#include "shell/menus.h"
#include "shell/startup.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace lumera {
namespace {

class AvvioQt final : public shell::AvvioHost {
public:
    AvvioQt(FinestraPrincipale& w, bool automatica) : w_(w), automatica_(automatica) {}

    void mostraPrincipale() override
    {
        w_.show();
        QApplication::processEvents();
    }
    void applicaParametri(int t, int s, std::int32_t c) override { w_.applicaParametri(t, s, c); }
    void precaricaEmissione() override
    {
        w_.carica(QStringLiteral("EMDOC"));
        shell::abilitaVociEmissione(w_, true);
    }
    QStringList caratteriInstallati(bool* ok) override
    {
        const QStringList f = QFontDatabase::families();
        *ok = !f.isEmpty();
        return f;
    }
    bool aliasCarattere(const QString& nome) override { return aliasMetrico(nome); }
    int sceltaAzienda() override
    {
        try {
            Scelta dlg(contesto().archivi.archivio[kArchivioAzienda], &w_);
            if (primaScelta_) {
                // At start the window manager has not placed the main window
                // yet: the choice stands in the middle of the screen.
                primaScelta_ = false;
                if (QScreen* schermo = w_.screen()) {
                    dlg.adjustSize();
                    QRect r(QPoint(), dlg.frameGeometry().size());
                    r.moveCenter(schermo->availableGeometry().center());
                    dlg.move(r.topLeft());
                }
            }
            if (automatica_)
                QTimer::singleShot(0, &dlg, [&dlg] { dlg.ok()->click(); });
            if (dlg.exec() != QDialog::Accepted)
                return 0;
            const TestiScelta t = testiScelta(dlg.scelta(), contesto().sessione.dataoggi);
            w_.mostraScelta(t.pannello4, t.pannello6, t.pannello8, t.menuMagazzino);
            return 1;
        } catch (...) {
            return -kErroreCaricamento;
        }
    }
    int mostraAgenda() override { return w_.mostra(QStringLiteral("AGENDA"), false); }

private:
    FinestraPrincipale& w_;
    bool automatica_;
    bool primaScelta_ = true;
};

QString valore(const QStringList& args, const QString& opzione)
{
    const int i = args.indexOf(opzione);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

}  // namespace

std::unique_ptr<shell::AvvioHost> creaAvvioQt(FinestraPrincipale& principale, bool automatica)
{
    return std::make_unique<AvvioQt>(principale, automatica);
}

bool aliasMetrico(const QString& nome)
{
    // Only the metric-compatible families stand in for a name.
    static const std::map<QString, QStringList> alias = {
        {QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine")}},
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")}},
        {QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos")}},
    };
    auto it = alias.find(nome);
    if (it == alias.end())
        return false;
    const QString trovata = QFontInfo(QFont(nome)).family();
    return it->second.contains(trovata) && QFontDatabase::families().contains(trovata);
}

void impostaApplicazione(QApplication& app, Edition edizione)
{
    app.setApplicationName(profiloEdizione(edizione).programma);
    // No display name: the platform would append it to every title, and
    // boxes must read exactly "Errore" or "ATTENZIONE".
    // The desktop entry is this platform's packaging, not a fact of the edition.
    app.setDesktopFileName(edizione == Edition::Lire ? QStringLiteral("lumera-lire") : QStringLiteral("lumera-euro"));
    QApplication::setWindowIcon(iconaProgramma());
    caricaTraduzioneQt(app);
}

int avviaProgramma(QApplication& app, Edition edizione, const QStringList& argomenti)
{
    contesto().sessione.edizione = edizione;
    impostaApplicazione(app, edizione);
    QtUi qtUi(shell::titoloApplicazione(edizione));
    setUi(&qtUi);
    struct Ripristina {
        ~Ripristina() { setUi(nullptr); }
    } ripristina;

    // First install of a data folder, asked for explicitly.
    const QString installa = valore(argomenti, QStringLiteral("--installa"));
    if (argomenti.contains(QStringLiteral("--installa"))) {
        QTextStream err(stderr);
        if (installa.isEmpty()) {
            err << "uso: --installa <cartella>\n";
            return 2;
        }
        QString cartella = QDir(installa).absolutePath() + QLatin1Char('/');
        QDir().mkpath(cartella);
        QString errore;
        const int st = installaCartella(cartella, QString::number(QDate::currentDate().year()), &errore);
        if (st != 0) {
            err << (errore.isEmpty() ? QStringLiteral("Installazione non riuscita (%1)").arg(st) : errore) << "\n";
            return 1;
        }
        QTextStream(stdout) << "Archivi installati in " << cartella << "\n";
        return 0;
    }

    const QString schermata = valore(argomenti, QStringLiteral("--schermata"));
    const bool automatica = !schermata.isEmpty();

    const QString cartellaProgramma = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    registraTutteLeFinestre(cartellaProgramma);
    FinestraPrincipale w(edizione);
    w.ganci().chiudiArchivi = [] { chiudiarchivi(); };
    w.ganci().chiudiArchiviAzienda = [] { chiudiArchiviAzienda(); };
    const QByteArray calc = qgetenv("LUMERA_CALCOLATRICE");
    if (!calc.isEmpty())
        w.ganci().programmaCalcolatrice = QString::fromLocal8Bit(calc);

    AvvioQt host(w, automatica);
    w.ganci().sceltaAzienda = [&host] { return host.sceltaAzienda() == 1; };
    w.ganci().fine = [] { QCoreApplication::exit(0); };

    if (shell::avvia(shell::ambienteReale(cartellaProgramma), host) != shell::EsitoAvvio::Pronto)
        return 0;

    if (automatica) {
        // A window to show in the picture, opened as its menu item would.
        const QString finestra = valore(argomenti, QStringLiteral("--finestra"));
        if (!finestra.isEmpty())
            QTimer::singleShot(0, &w, [&w, finestra] { w.mostra(finestra, false); });
        QTimer::singleShot(400, &w, [&w, schermata] {
            const bool ok = w.grab().save(schermata);
            QTextStream(ok ? stdout : stderr) << (ok ? "Schermata salvata in " : "Schermata non salvata: ")
                                              << schermata << "\n";
            QTextStream(stdout) << "Finestra principale: [" << w.windowTitle() << "]\n";
            chiudiarchivi();
            QCoreApplication::exit(ok ? 0 : 1);
        });
    }
    return app.exec();
}

}  // namespace lumera
