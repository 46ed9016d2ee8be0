#include "writer/forms/circolare.h"

#include "core/context.h"
#include "core/dates.h"
#include "core/format.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/forms/campoconto.h"
#include "printing/surface.h"
#include "writer/forms/editor.h"
#include "writer/forms/lmwrite.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

// ---------------------------------------------------------------- the output

struct UscitaLetterePrinter::Stato {
    QPainter painter;
    bool iniziata = false;
    bool fallita = false;
};

UscitaLetterePrinter::UscitaLetterePrinter(QPrinter& printer) : printer_(printer), stato_(new Stato) {}

UscitaLetterePrinter::~UscitaLetterePrinter()
{
    chiudi();
    delete stato_;
}

bool UscitaLetterePrinter::lettera(const rtf::Document& lettera)
{
    if (stato_->fallita)
        return false;
    EditorTesto copia;
    copia.setModello(lettera);
    const rtf::Page p = copia.pagina();
    const QPageSize formato(QSizeF(p.width / 1440.0, p.height / 1440.0), QPageSize::Inch);
    if (!stato_->iniziata) {
        printer_.setPageSize(formato);
        printer_.setPageMargins(QMarginsF(0, 0, 0, 0));
        printer_.setFullPage(true);
        printer_.setCopyCount(1);
        if (!stato_->painter.begin(&printer_)) {
            stato_->fallita = true;
            return false;
        }
        stato_->iniziata = true;
    } else {
        // Each letter from a new sheet.
        printer_.setPageSize(formato);
        if (!printer_.newPage()) {
            stato_->fallita = true;
            return false;
        }
    }
    for (int n = 1; n <= copia.pagine(); ++n) {
        if (n > 1 && !printer_.newPage()) {
            stato_->fallita = true;
            return false;
        }
        const double scala = printer_.resolution() / double(stato_->painter.device()->logicalDpiX());
        stato_->painter.save();
        stato_->painter.scale(scala, scala);
        copia.disegnaPagina(stato_->painter, n, 100);
        stato_->painter.restore();
    }
    if (printer_.printerState() == QPrinter::Error) {
        stato_->fallita = true;
        return false;
    }
    return true;
}

bool UscitaLetterePrinter::chiudi()
{
    if (stato_->iniziata) {
        stato_->iniziata = false;
        if (!stato_->painter.end())
            stato_->fallita = true;
    }
    return !stato_->fallita;
}

// ---------------------------------------------------------------- the criteria

namespace {

QString titolo(int tipoinvio)
{
    if (tipoinvio == 2)
        return QStringLiteral("Selezione agenti");
    return tipoinvio == 1 ? QStringLiteral("Selezione fornitori") : QStringLiteral("Selezione clienti");
}

}  // namespace

SelezioneCircolare::SelezioneCircolare(int tipoinvio, FinestraLumeraWrite* lumeraWrite, QWidget* parent)
    : QDialog(parent),
      tipoinvio_(tipoinvio),
      elenco_(elencoCircolare(tipoinvio, contesto().sessione.annolavoro)),
      lumeraWrite_(lumeraWrite)
{
    setObjectName(tipoinvio == 0 ? QStringLiteral("WRITE2") : QStringLiteral("write3"));
    setWindowTitle(titolo(tipoinvio));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* griglia = new QGridLayout;
    int riga = 0;
    const auto aggiungi = [&](QWidget* etichetta, QWidget* campo, QWidget* secondo = nullptr) {
        rigaCriteri(griglia, riga++, etichetta, campo, secondo);
    };
    const auto etichetta = [this](const QString& t) { return new QLabel(t, this); };

    // The text filters, in the list's order, with their lengths.
    const int lunghezze[] = {25, 2, 10, 10, 10, 10};
    int t = 0;
    for (const FiltroSelettivo& f : elenco_.filtri) {
        if (f.test != TestSelettivo::Testo)
            continue;
        auto* box = nominato(new QLineEdit(this), QStringLiteral("text%1").arg(t + 1));
        box->setMaxLength(lunghezze[std::min(t, 5)]);
        allargaPerTesto(box);
        conMenuModifica(box);
        testi_.push_back(box);
        aggiungi(etichetta(f.etichetta), box);
        ++t;
    }
    if (tipoinvio == 0) {
        agente_ = nominato(new CampoConto(7, kAgente, this), "text7");
        agente_->setMaxLength(30);
        conMenuModifica(agente_);
        aggiungi(etichetta(QStringLiteral("Agente:")), agente_);
    }
    FormatoImporto formato = edizioneLire() ? FormatoImporto::lire(12) : FormatoImporto::euro(12);
    formato.negativi = true;
    int o = 0;
    for (const FiltroSelettivo& f : elenco_.filtri) {
        if (f.test != TestSelettivo::Importo && f.test != TestSelettivo::Data)
            continue;
        auto* op = nominato(new QLineEdit(this), QStringLiteral("sa%1").arg(o + 1));
        op->setMaxLength(1);
        op->setFixedWidth(misuraCasella(op, QStringLiteral("MM")).width());
        filtraTasti(op, [](QChar c) { return c == u'<' || c == u'=' || c == u'>'; },
                    QStringLiteral("Operatori ammessi: < = >"));
        conMenuModifica(op);
        operatori_.push_back(op);
        QLabel* l = etichetta(f.etichetta);
        if (f.test == TestSelettivo::Importo) {
            if (o == 1 || o == 2)
                l->setObjectName(QStringLiteral("Label1%1").arg(o));
            auto* importo = nominato(new CampoImporto(formato, this), QStringLiteral("sb%1").arg(o + 1));
            conMenuModifica(importo);
            importi_.push_back(importo);
            aggiungi(l, op, importo);
        } else {
            data_ = nominato(new CampoData(this), QStringLiteral("sb%1").arg(o + 1));
            conMenuModifica(data_);
            aggiungi(l, op, data_);
            dataCriterioAllUscita(data_);
        }
        ++o;
    }
    griglia->setColumnStretch(2, 1);

    auto* v = new QVBoxLayout(this);
    v->addLayout(griglia);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    connect(ok_, &QPushButton::clicked, this, &SelezioneCircolare::invia);
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
}

std::vector<ValoreFiltro> SelezioneCircolare::filtri() const
{
    std::vector<ValoreFiltro> out;
    std::size_t t = 0, o = 0, i = 0;
    for (const FiltroSelettivo& f : elenco_.filtri) {
        switch (f.test) {
        case TestSelettivo::Testo:
            out.push_back({testi_[t++]->text(), {}, 0});
            break;
        case TestSelettivo::Agente:
            out.push_back({agente_ ? agente_->text() : QString(), {}, 0});
            break;
        case TestSelettivo::Importo: {
            const CampoImporto* importo = importi_[i++];
            out.push_back({importo->text(), operatori_[o++]->text(), importo->text().isEmpty() ? 0.0 : importo->valore()});
            break;
        }
        case TestSelettivo::Data:
            out.push_back({data_->vuoto() ? QString() : data_->testo(), operatori_[o++]->text(), 0});
            break;
        case TestSelettivo::Listino:
            out.push_back({});
            break;
        }
    }
    return out;
}

bool SelezioneCircolare::eseguiSu(UscitaLettere& uscita, const QStringList& nomi)
{
    const rtf::Document documento = lumeraWrite_->editor()->modello();
    BusyScope attesa;
    std::unique_ptr<WaitNotice> avviso;
    const EsitoCircolare e = circolare(documento, nomi, uscita, [&](const QString& nome, int fatte) {
        if (avviso && avviso->cancelled())
            return false;
        avviso = ui().beginWait(QStringLiteral("Lettere stampate: ") + QString::number(fatte));
        // The account box shows whose letter is going out.
        lumeraWrite_->conto()->setText(nome);
        return true;
    });
    return e.fallito.isEmpty();
}

void SelezioneCircolare::invia()
{
    // Enter may reach OK without leaving the agent box.
    if (agente_ && !agente_->verifica()) {
        agente_->setFocus();
        return;
    }
    if (!lumeraWrite_)
        return;
    const std::optional<QStringList> nomi = selezioneCircolare(elenco_, filtri());
    if (!nomi)
        return;  // the failed read was reported
    if (nomi->isEmpty()) {
        accept();
        return;
    }
    if (uscitaProva_) {
        eseguiSu(*uscitaProva_, *nomi);
        accept();
        return;
    }
    UscitaStampa* u = uscitaStampa();
    QPrinter printer(QPrinter::HighResolution);
    if (!u || !u->stampanteDisponibile()) {
        const QString percorso = u ? u->percorsoPdf(QStringLiteral("Lettere.pdf")) : QString();
        if (percorso.isEmpty())
            return;  // nothing printed, the form stays open
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(percorso);
    }
    UscitaLetterePrinter uscita(printer);
    if (eseguiSu(uscita, *nomi) && !uscita.chiudi())
        ui().message(QStringLiteral("Stampa interrotta: ") + lumeraWrite_->conto()->text(), QStringLiteral("LumeraWrite"),
                     Icon::Exclamation);
    accept();
}

}  // namespace lumera
