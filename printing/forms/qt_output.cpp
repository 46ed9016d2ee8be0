#include "printing/forms/qt_output.h"

#include "core/ui.h"
#include "printing/forms/antep.h"
#include "printing/forms/page_painter.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace lumera {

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

void installaUscitaStampaQt()
{
    static UscitaStampaQt uscita;
    installaUscitaStampa(&uscita);
}

}  // namespace lumera
