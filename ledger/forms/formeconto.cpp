#include "ledger/forms/formeconto.h"

#include "core/context.h"

#include <QFocusEvent>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace lumera {

bool edizioneLire() { return contesto().sessione.edizione == Edition::Lire; }

FormatoImporto formatoSaldoIniziale()
{
    FormatoImporto f = edizioneLire() ? FormatoImporto::lireSemplice(15) : FormatoImporto::euro(13);
    f.negativi = true;
    return f;
}

QFont fontFisso()
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(9.75);
    return f;
}

QGroupBox* riquadroModi(QWidget* finestra, QRadioButton* primo, QRadioButton* secondo)
{
    auto* riquadro = new QGroupBox(finestra);
    auto* l = new QVBoxLayout(riquadro);
    l->addWidget(primo);
    l->addWidget(secondo);
    primo->setObjectName(QStringLiteral("Option1"));
    secondo->setObjectName(QStringLiteral("Option2"));
    primo->setChecked(true);
    return riquadro;
}

bool uscitaVera(QEvent* e)
{
    const auto r = static_cast<QFocusEvent*>(e)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

void tornaA(QWidget* w)
{
    QTimer::singleShot(0, w, [w] { w->setFocus(Qt::OtherFocusReason); });
}

QHBoxLayout* rigaPulsanti(std::initializer_list<QPushButton*> pulsanti)
{
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    for (QPushButton* p : pulsanti)
        riga->addWidget(p);
    return riga;
}

}  // namespace lumera
