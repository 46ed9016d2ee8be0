#include "yearend/forms/regcee.h"

#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/forms/ricerca.h"
#include "spreadsheet/forms/griglia.h"
#include "yearend/bilanciocee.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

namespace {

constexpr int kGrigio = 0xC0C0C0;

// A character's width in the grid's width unit (1/256 of a character).
constexpr int kCarattere = 256;

// The grid's cells are drawn at 10 points; the heading stands over them.
QFont fissoGriglia()
{
    QFont f = fontFisso();
    f.setPointSize(10);
    return f;
}

}  // namespace

FinestraMappaturaCee::FinestraMappaturaCee(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("REGCEE"));
    setWindowTitle(QStringLiteral("Registrazione dati bilancio CEE"));

    modello_.SelectCells(1, 1, kRigheBilancioCee, 2);
    modello_.ApplyFont(QStringLiteral("Courier New"), 10, false, false, false, false, 0, false, false);
    modello_.SetColumnWidths(1, 1, 64 * kCarattere);
    modello_.SetColumnWidths(2, 2, 36 * kCarattere);
    for (int n = 1; n <= kRigheBilancioCee; ++n) {
        modello_.CellText(n, 1, testoVoceCee(n));
        modello_.GoToCell(n, 1);
        modello_.ApplyFill(1, kGrigio, 0);
        modello_.ApplyBorder(-1, -1, -1, -1, 2, 0, -1, 4, 4, 4, 4);
        // A heading line takes no account.
        if (voceCee(n).titolo) {
            modello_.GoToCell(n, 2);
            modello_.ApplyFill(1, kGrigio, 0);
        }
    }
    const MappaturaCee m = leggiMappaturaCee();
    for (int n = 1; n <= kRigheBilancioCee; ++n)
        modello_.CellText(n, 2, m[size_t(n - 1)]);
    modello_.GoToCell(1, 2);

    auto* etichetta = nominato(new QLabel(QString(57, u' ') + QStringLiteral("Voce del piano dei conti"), this),
                               QStringLiteral("Label1"));
    etichetta->setFont(fissoGriglia());
    griglia_ = nominato(new GrigliaFoglio(&modello_, this), QStringLiteral("F1Book1"));
    griglia_->setFont(fissoGriglia());
    griglia_->mostraIntestazioni(false);
    griglia_->protezione = [this](int riga, int colonna) { return GrigliaFoglio::cellaGrigia(modello_, riga, colonna); };
    registra_ = nominato(new QPushButton(QStringLiteral("&Registra"), this), QStringLiteral("Command1"));
    annulla_ = nominato(new QPushButton(QStringLiteral("&Annulla"), this), QStringLiteral("Command2"));
    registra_->setAutoDefault(false);
    annulla_->setAutoDefault(false);
    auto* v = new QVBoxLayout(this);
    v->addWidget(etichetta);
    v->addWidget(griglia_, 1);
    auto* riga = rigaPulsanti({registra_, annulla_});
    v->addLayout(riga);
    resize(900, 480);
    connect(registra_, &QPushButton::clicked, this, [this] { salva(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
    chiediConto = [](const QString& testo, QWidget* p) { return apriRicerca(1, testo, p); };
    // The window sees F5 wherever the focus is, the cell editor included.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    griglia_->setFocus();
}

bool FinestraMappaturaCee::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F5) {
        ricerca();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void FinestraMappaturaCee::ricerca()
{
    int riga = 0, colonna = 0;
    modello_.GetCurrentCell(riga, colonna);
    if (GrigliaFoglio::cellaGrigia(modello_, riga, colonna)) {
        rifiuto(QStringLiteral("La ricerca vale per la colonna dei conti"));
        return;
    }
    if (griglia_->inModifica() && !griglia_->confermaModifica())
        return;
    // The cursor ready on the next line whatever the choice.
    modello_.GoToCell(riga + 1, colonna);
    modello_.CellText(riga, colonna, chiediConto(modello_.CellText(riga, colonna), this));
    griglia_->mostraCella(modello_.CurrentRow(), modello_.CurrentColumn());
    griglia_->aggiorna();
}

void FinestraMappaturaCee::salva()
{
    if (griglia_->inModifica() && !griglia_->confermaModifica())
        return;
    MappaturaCee m;
    for (int n = 1; n <= kRigheBilancioCee; ++n)
        m[size_t(n - 1)] = modello_.CellText(n, 2);
    if (const int n = primaVoceSconosciuta(m)) {
        ui().beep();
        ui().message(QStringLiteral("Voce non registrata nel piano dei conti"), QStringLiteral("Errore"),
                     Icon::Exclamation);
        griglia_->setFocus();
        modello_.GoToCell(n, 2);
        griglia_->mostraCella(n, 2);
        griglia_->aggiorna();
        return;
    }
    // A failure (told) changes no record: the window stays with the typing.
    if (registraMappaturaCee(m))
        accept();
}

}  // namespace lumera
