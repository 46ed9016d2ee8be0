#include "core/edition.h"
#include "core/forms/corredo.h"

#include <QCheckBox>

#include "core/forms/registro.h"

#include "core/context.h"
#include "core/ui.h"

#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace lumera {

bool edizioneLire() { return profiloEdizione().lire(); }

QFont fontFisso()
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(9.75);
    return f;
}

QHBoxLayout* rigaPulsanti(std::initializer_list<QPushButton*> pulsanti)
{
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    for (QPushButton* p : pulsanti)
        riga->addWidget(p);
    return riga;
}

QHBoxLayout* rigaOkAnnulla(QWidget* finestra, QPushButton*& ok, QPushButton*& annulla)
{
    ok = new QPushButton(QStringLiteral("OK"), finestra);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    annulla = new QPushButton(QStringLiteral("&Annulla"), finestra);
    annulla->setObjectName(QStringLiteral("Command2"));
    annulla->setAutoDefault(false);
    return rigaPulsanti({ok, annulla});
}

bool uscitaVera(QEvent* e)
{
    const auto r = static_cast<QFocusEvent*>(e)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

bool entrataVera(QEvent* e)
{
    const auto r = static_cast<QFocusEvent*>(e)->reason();
    return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason
        || r == Qt::ShortcutFocusReason;
}

void tornaA(QWidget* w, std::function<void()> poi)
{
    QTimer::singleShot(0, w, [w, poi = std::move(poi)] {
        w->setFocus(Qt::OtherFocusReason);
        if (poi)
            poi();
    });
}

SuEvento::SuEvento(QWidget* w, std::function<bool(QEvent*)> f) : QObject(w), f_(std::move(f))
{
    w->installEventFilter(this);
}

bool SuEvento::eventFilter(QObject*, QEvent* e) { return f_(e); }

void caselleEsclusive(QCheckBox* a, QCheckBox* b)
{
    for (auto [questa, altra] : {std::pair{a, b}, std::pair{b, a}})
        QObject::connect(questa, &QCheckBox::clicked, altra, [altra](bool si) {
            if (si)
                altra->setChecked(false);
            altra->setEnabled(!si);
        });
}

void allUscita(QWidget* w, std::function<void()> f)
{
    new SuEvento(w, [f = std::move(f)](QEvent* e) {
        if (e->type() == QEvent::FocusOut && uscitaVera(e))
            f();
        return false;
    });
}

void alFuoco(QWidget* w, std::function<void()> f)
{
    new SuEvento(w, [f = std::move(f)](QEvent* e) {
        if (e->type() == QEvent::FocusIn)
            f();
        return false;
    });
}

void filtraTasti(QWidget* w, std::function<bool(QChar)> ammesso, const QString& motivo)
{
    new SuEvento(w, [ammesso = std::move(ammesso), motivo](QEvent* e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        const QString t = static_cast<QKeyEvent*>(e)->text();
        if (t.isEmpty() || !t.at(0).isPrint() || ammesso(t.at(0)))
            return false;
        rifiuto(motivo);
        return true;
    });
}

void conMenuModifica(QWidget* campo)
{
    campo->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(campo, &QWidget::customContextMenuRequested, campo, [campo](const QPoint& p) {
        if (OspiteFinestre* o = ospiteFinestre())
            o->apriMenuModifica(campo, campo->mapToGlobal(p));
    });
}

void rigaCriteri(QGridLayout* griglia, int riga, QWidget* etichetta, QWidget* campo, QWidget* secondo)
{
    griglia->addWidget(etichetta, riga, 0);
    if (secondo) {
        auto* coppia = new QHBoxLayout;
        coppia->addWidget(campo);
        coppia->addWidget(secondo);
        coppia->addStretch(1);
        griglia->addLayout(coppia, riga, 1);
    } else {
        griglia->addWidget(campo, riga, 1, Qt::AlignLeft);
    }
    if (auto* l = qobject_cast<QLabel*>(etichetta))
        l->setBuddy(campo);
}

}  // namespace lumera
