#include "writer/forms/editor.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

// The editor's dialogs: find, replace and the borders of a table.

namespace lumera {

namespace {

// The find and replace dialogs of the word processor.
QDialog* dialogoRicerca(EditorTesto* editor, bool sostituzione)
{
    auto* d = new QDialog(editor);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setObjectName(sostituzione ? QStringLiteral("sostituisci") : QStringLiteral("trova"));
    d->setWindowTitle(sostituzione ? QStringLiteral("Sostituisci") : QStringLiteral("Trova"));
    auto* form = new QFormLayout;
    auto* cerca = new QLineEdit(d);
    cerca->setObjectName(QStringLiteral("cerca"));
    form->addRow(QStringLiteral("&Trova:"), cerca);
    QLineEdit* con = nullptr;
    if (sostituzione) {
        con = new QLineEdit(d);
        con->setObjectName(QStringLiteral("con"));
        form->addRow(QStringLiteral("&Sostituisci con:"), con);
    }
    auto* maiuscole = new QCheckBox(QStringLiteral("&Maiuscole/minuscole"), d);
    maiuscole->setObjectName(QStringLiteral("maiuscole"));
    form->addRow(maiuscole);
    auto* esito = new QLabel(d);
    esito->setObjectName(QStringLiteral("esito"));
    form->addRow(esito);
    auto* pulsanti = new QHBoxLayout;
    auto* successivo = new QPushButton(QStringLiteral("Trova &successivo"), d);
    successivo->setObjectName(QStringLiteral("successivo"));
    successivo->setDefault(true);
    pulsanti->addWidget(successivo);
    const auto nonTrovato = [esito](bool ok) { esito->setText(ok ? QString() : QStringLiteral("Testo non trovato")); };
    QObject::connect(successivo, &QPushButton::clicked, d, [=] {
        nonTrovato(editor->trovaSuccessivo(cerca->text(), maiuscole->isChecked()));
    });
    if (sostituzione) {
        auto* uno = new QPushButton(QStringLiteral("Sostitu&isci"), d);
        uno->setObjectName(QStringLiteral("sostituisciuno"));
        auto* tutti = new QPushButton(QStringLiteral("Sostituisci t&utto"), d);
        tutti->setObjectName(QStringLiteral("sostituiscitutto"));
        pulsanti->addWidget(uno);
        pulsanti->addWidget(tutti);
        QObject::connect(uno, &QPushButton::clicked, d, [=] {
            nonTrovato(editor->sostituisci(cerca->text(), con->text(), maiuscole->isChecked()));
        });
        QObject::connect(tutti, &QPushButton::clicked, d, [=] {
            const int n = editor->sostituisciTutto(cerca->text(), con->text(), maiuscole->isChecked());
            esito->setText(n ? QStringLiteral("Sostituzioni: %1").arg(n) : QStringLiteral("Testo non trovato"));
        });
    }
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), d);
    chiudi->setObjectName(QStringLiteral("chiudi"));
    pulsanti->addWidget(chiudi);
    QObject::connect(chiudi, &QPushButton::clicked, d, &QDialog::reject);
    auto* v = new QVBoxLayout(d);
    v->addLayout(form);
    v->addLayout(pulsanti);
    d->open();
    cerca->setFocus();
    return d;
}

}  // namespace

QDialog* EditorTesto::apriTrova() { return dialogoRicerca(this, false); }
QDialog* EditorTesto::apriSostituisci() { return dialogoRicerca(this, true); }

QDialog* EditorTesto::apriBordiTabella()
{
    if (!inTabella()) {
        emit errore(2, QStringLiteral("Il cursore non è in una tabella"));
        return nullptr;
    }
    auto* d = new QDialog(this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setObjectName(QStringLiteral("bordi"));
    d->setWindowTitle(QStringLiteral("Bordi tabella"));
    auto* nessuno = new QRadioButton(QStringLiteral("&Nessun bordo"), d);
    nessuno->setObjectName(QStringLiteral("nessuno"));
    auto* linea = new QRadioButton(QStringLiteral("&Linea"), d);
    linea->setObjectName(QStringLiteral("linea"));
    auto* spessore = new QDoubleSpinBox(d);
    spessore->setObjectName(QStringLiteral("spessore"));
    spessore->setRange(0.25, 3.75);
    spessore->setSingleStep(0.25);
    spessore->setSuffix(QStringLiteral(" pt"));
    spessore->setValue(0.5);
    linea->setChecked(true);
    QObject::connect(linea, &QRadioButton::toggled, spessore, &QWidget::setEnabled);
    auto* bottoni = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    bottoni->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Annulla"));
    auto* v = new QVBoxLayout(d);
    v->addWidget(nessuno);
    auto* h = new QHBoxLayout;
    h->addWidget(linea);
    h->addWidget(spessore);
    v->addLayout(h);
    v->addWidget(bottoni);
    QObject::connect(bottoni, &QDialogButtonBox::accepted, d, [=, this] {
        impostaBordiTabella(linea->isChecked() ? int(std::lround(spessore->value() * 20)) : 0);
        d->accept();
    });
    QObject::connect(bottoni, &QDialogButtonBox::rejected, d, &QDialog::reject);
    d->open();
    linea->setFocus();
    return d;
}

}  // namespace lumera
