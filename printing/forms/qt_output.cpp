#include "printing/forms/qt_output.h"

#include "core/ui.h"
#include "printing/forms/antep.h"
#include "printing/forms/page_painter.h"
#include "printing/pdf_stream.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace lumera {

// The printer fed one page at a time.
class FlussoStampanteQt : public FlussoStampa {
public:
    explicit FlussoStampanteQt(UscitaStampaQt& uscita)
        : uscita_(uscita), stampante_(QPrinter::HighResolution)
    {
    }
    ~FlussoStampanteQt() override
    {
        if (pittore_.isActive())
            annulla();
    }

    bool pagina(const DocumentoStampa& d, const PaginaStampa& p, double scala) override
    {
        if (esito_ != EsitoStampa::InAttesa)
            return false;
        if (!pittore_.isActive()) {
            // Printing goes through the preview window's surface: it loads the
            // window (hidden) like any other use.
            Antep::istanza();
            if (!uscita_.preparaStampante(stampante_, false)) {
                esito_ = EsitoStampa::Annullato;
                return false;
            }
            if (stampante_.outputFormat() == QPrinter::NativeFormat && !stampante_.isValid()) {
                ui().message(QStringLiteral("La stampante non è disponibile: il documento non è stato stampato."),
                             QStringLiteral("Errore"), Icon::Exclamation);
                esito_ = EsitoStampa::Fallito;
                return false;
            }
            const GeometriaPagina& g = d.geometria;
            stampante_.setFullPage(true);
            stampante_.setPageLayout(QPageLayout(QPageSize(QSizeF(g.larghezza, g.altezza), QPageSize::Point),
                                                 QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            if (!d.titolo.isEmpty())
                stampante_.setDocName(d.titolo);
            if (!pittore_.begin(&stampante_))
                return fallisci();
        } else if (!stampante_.newPage()) {
            return fallisci();
        }
        disegnaPagina(pittore_, d.geometria, p, scala, stampante_.resolution() / 72.0);
        return true;
    }

    EsitoStampa chiudi(const DocumentoStampa&) override
    {
        if (esito_ != EsitoStampa::InAttesa) {
            if (pittore_.isActive())
                pittore_.end();
            return esito_;
        }
        if (!pittore_.end()) {
            fallisci();
            return esito_;
        }
        return stampante_.outputFormat() == QPrinter::PdfFormat ? EsitoStampa::SalvatoPdf : EsitoStampa::Stampato;
    }

    void annulla() override
    {
        if (pittore_.isActive()) {
            stampante_.abort();
            pittore_.end();
        }
        esito_ = EsitoStampa::Annullato;
    }

private:
    bool fallisci()
    {
        if (pittore_.isActive())
            pittore_.end();
        ui().message(QStringLiteral("La stampa non è riuscita: il documento non è stato stampato."),
                     QStringLiteral("Errore"), Icon::Exclamation);
        esito_ = EsitoStampa::Fallito;
        return false;
    }

    UscitaStampaQt& uscita_;
    QPrinter stampante_;
    QPainter pittore_;
    EsitoStampa esito_ = EsitoStampa::InAttesa;
};

namespace {

// A PDF file fed one page at a time: our own writer for text and rules, Qt's
// for layout documents and pictures (chosen by the first page).
class FlussoPdfQt : public FlussoStampa {
public:
    explicit FlussoPdfQt(const QString& percorso)
        : percorso_(percorso)
    {
        QFile prova(percorso);
        aperto_ = prova.open(QIODevice::WriteOnly);
    }
    ~FlussoPdfQt() override
    {
        if (pittore_.isActive())
            annulla();
    }
    bool aperto() const override { return aperto_; }

    bool pagina(const DocumentoStampa& d, const PaginaStampa& p, double scala) override
    {
        if (fallito_)
            return false;
        if (!nostro_ && !pittore_.isActive()) {
            if (!pdfConQt(d, p)) {
                nostro_ = std::make_unique<FlussoPdf>(percorso_);
                if (!nostro_->aperto())
                    fallito_ = true;
            } else {
                qt_ = std::make_unique<QPdfWriter>(percorso_);
                qt_->setResolution(1200);
                const GeometriaPagina& g = d.geometria;
                qt_->setPageLayout(QPageLayout(QPageSize(QSizeF(g.larghezza, g.altezza), QPageSize::Point),
                                               QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
                qt_->setTitle(d.titolo);
                qt_->setCreator(QStringLiteral("Lumera IV Euro"));
                if (!pittore_.begin(qt_.get()))
                    fallito_ = true;
                primaQt_ = true;
            }
            if (fallito_)
                return false;
        }
        if (nostro_) {
            fallito_ = !nostro_->pagina(d, p, scala);
            return !fallito_;
        }
        if (!primaQt_ && !qt_->newPage()) {
            fallito_ = true;
            return false;
        }
        primaQt_ = false;
        disegnaPagina(pittore_, d.geometria, p, scala, qt_->resolution() / 72.0);
        return true;
    }

    EsitoStampa chiudi(const DocumentoStampa& d) override
    {
        if (nostro_ && !fallito_)
            return nostro_->chiudi(d);
        bool ok = !fallito_;
        if (pittore_.isActive())
            ok = pittore_.end() && ok;
        qt_.reset();
        if (ok && QFileInfo(percorso_).size() > 0)
            return EsitoStampa::SalvatoPdf;
        annulla();
        ui().message(QStringLiteral("Impossibile scrivere il file PDF \"%1\".").arg(percorso_), QStringLiteral("Errore"),
                     Icon::Exclamation);
        return EsitoStampa::Fallito;
    }

    void annulla() override
    {
        if (nostro_)
            nostro_->annulla();
        if (pittore_.isActive())
            pittore_.end();
        qt_.reset();
        QFile::remove(percorso_);
    }

private:
    QString percorso_;
    bool aperto_ = false;
    bool fallito_ = false;
    bool primaQt_ = false;
    std::unique_ptr<FlussoPdf> nostro_;
    std::unique_ptr<QPdfWriter> qt_;
    QPainter pittore_;
};

}  // namespace

bool UscitaStampaQt::stampanteDisponibile()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

EsitoStampa UscitaStampaQt::stampa(const DocumentoStampa& documento, bool sceltaStampante)
{
    // Printing goes through the preview window's surface: it loads the window
    // (hidden) like any other use, and the window then keeps its zoom.
    Antep::istanza();
    QPrinter printer(QPrinter::HighResolution);
    if (!preparaStampante(printer, sceltaStampante))
        return EsitoStampa::Annullato;
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.isValid()) {
        ui().message(QStringLiteral("La stampante non è disponibile: il documento non è stato stampato."),
                     QStringLiteral("Errore"), Icon::Exclamation);
        return EsitoStampa::Fallito;
    }
    if (!disegnaSuStampante(documento, printer)) {
        ui().message(QStringLiteral("La stampa non è riuscita: il documento non è stato stampato."),
                     QStringLiteral("Errore"), Icon::Exclamation);
        return EsitoStampa::Fallito;
    }
    return printer.outputFormat() == QPrinter::PdfFormat ? EsitoStampa::SalvatoPdf : EsitoStampa::Stampato;
}

bool UscitaStampaQt::preparaStampante(QPrinter& stampante, bool sceltaStampante)
{
    if (!sceltaStampante)
        return true;
    QPrintDialog dialogo(&stampante, QApplication::activeWindow());
    dialogo.setWindowTitle(QStringLiteral("Stampa"));
    return dialogo.exec() == QDialog::Accepted;
}

QString UscitaStampaQt::percorsoPdf(const QString& proposto)
{
    QString percorso = QFileDialog::getSaveFileName(
        QApplication::activeWindow(), QStringLiteral("Salva in PDF"),
        QDir::home().filePath(proposto), QStringLiteral("Documenti PDF (*.pdf)"));
    if (!percorso.isEmpty() && !percorso.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        percorso += QStringLiteral(".pdf");
    return percorso;
}

bool UscitaStampaQt::scriviPdf(const DocumentoStampa& documento, const QString& percorso)
{
    return scriviPdfDocumento(documento, percorso);
}

EsitoStampa UscitaStampaQt::anteprima(SuperficieStampa& superficie)
{
    return Antep::mostra(superficie);
}

std::unique_ptr<FlussoStampa> UscitaStampaQt::flussoStampante() { return std::make_unique<FlussoStampanteQt>(*this); }

std::unique_ptr<FlussoStampa> UscitaStampaQt::flussoPdf(const QString& percorso)
{
    return std::make_unique<FlussoPdfQt>(percorso);
}

void installaUscitaStampaQt()
{
    static UscitaStampaQt uscita;
    installaUscitaStampa(&uscita);
    installaCaricatoreImmagini(caricaImmagineRaster);
}

}  // namespace lumera
