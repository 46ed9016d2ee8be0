#include "vat/forms/camporegistro.h"

#include "core/ui.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTimer>

namespace lumera {

RegistroIva SceltaRegistro::tipo() const
{
    if (vendite->isChecked())
        return RegistroIva::Vendite;
    if (corrispettivi->isChecked())
        return RegistroIva::Corrispettivi;
    return RegistroIva::Acquisti;
}

SceltaRegistro sceltaRegistro(const QString& titolo, QWidget* padre)
{
    auto* frame = new QGroupBox(titolo, padre);
    auto* opzioni = new QHBoxLayout(frame);
    SceltaRegistro s{frame, new QRadioButton(QStringLiteral("Acquisti"), frame),
                     new QRadioButton(QStringLiteral("Vendite"), frame),
                     new QRadioButton(QStringLiteral("Corrispettivi"), frame)};
    s.acquisti->setObjectName(QStringLiteral("Option1"));
    s.vendite->setObjectName(QStringLiteral("Option2"));
    s.corrispettivi->setObjectName(QStringLiteral("Option3"));
    for (QRadioButton* o : {s.acquisti, s.vendite, s.corrispettivi})
        opzioni->addWidget(o);
    s.acquisti->setChecked(true);
    return s;
}

CampoRegistro::CampoRegistro(QWidget* parent)
    : QLineEdit(QStringLiteral("1"), parent)
{
    // One digit names a register.
    setMaxLength(1);
    setFixedWidth(30);
}

void CampoRegistro::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    const bool cifra = t.size() == 1 && t[0] >= QLatin1Char('1') && t[0] <= QLatin1Char('9');
    const bool modifica = e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete;
    const bool movimento = e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == Qt::Key_Home
                           || e->key() == Qt::Key_End || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab
                           || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape;
    if (cifra || modifica || movimento || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (!t.isEmpty())
        ui().beep();
    e->accept();
}

void CampoRegistro::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

void CampoRegistro::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (text().isEmpty())
        setText(QStringLiteral("1"));
    emit lasciato();
}

}  // namespace lumera
