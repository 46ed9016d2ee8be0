#include "utilities/forms/versioni.h"

#include "company/datafolder.h"
#include "core/forms/corredo.h"
#include "core/ui.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextOption>
#include <QVBoxLayout>
#include <algorithm>

namespace lumera {

qint64 numerocolori(const QWidget* finestra)
{
    return qint64(1) << std::min(finestra->depth(), 24);
}

QString FinestraVerificaVersione::fileRiferimentoCorrente() { return fileRiferimento(); }

FinestraVerificaVersione::FinestraVerificaVersione(QWidget* parent, SondaVersioni* sonda,
                                                   const QString& fileriferimento)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("VerVrfy2"));
    setWindowTitle(QStringLiteral("Verifica versione"));
    auto* lay = new QVBoxLayout(this);
    lista_ = nominato(new QListWidget(this), QStringLiteral("ConflictListBox"));
    dettaglio_ = nominato(new QPlainTextEdit(this), QStringLiteral("DetailText"));
    auto* l1 = nominato(new QLabel(QStringLiteral("File incompatibili"), this), QStringLiteral("Label1"));
    auto* l2 = nominato(new QLabel(QStringLiteral("Descrizione delle incompatibilità"), this), QStringLiteral("Label2"));
    l1->setBuddy(lista_);
    l2->setBuddy(dettaglio_);
    lay->addWidget(l1);
    lay->addWidget(lista_, 1);
    lay->addWidget(l2);
    lay->addWidget(dettaglio_, 2);
    dettaglio_->setReadOnly(true);
    dettaglio_->setLineWrapMode(QPlainTextEdit::NoWrap);
    resize(560, 420);
    setTabOrder(lista_, dettaglio_);

    if (numerocolori(this) == 2) {
        for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(dettaglio_)}) {
            QPalette p = w->palette();
            p.setColor(QPalette::Window, Qt::white);
            p.setColor(QPalette::Base, Qt::white);
            w->setPalette(p);
            w->setAutoFillBackground(true);
        }
    }
    {
        BusyScope clessidra;
        verifica_.iniziaverifica(sonda ? *sonda : sondaReale(), fileriferimento);
    }
    lista_->clear();
    lista_->addItems(verifica_.elencaconflitti());
    tabulazioni();
    connect(lista_, &QListWidget::currentRowChanged, this, &FinestraVerificaVersione::mostra);
    connect(lista_, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { mostra(lista_->row(i)); });
}

void FinestraVerificaVersione::mostra(int riga)
{
    if (riga != -1)
        dettaglio_->setPlainText(verifica_.descrivifile(riga + 1));
}

// Tab stops at 88, 176 and 264 dialog units (a unit: a quarter of the mean character width).
void FinestraVerificaVersione::tabulazioni()
{
    const qreal unita = dettaglio_->fontMetrics().averageCharWidth() / 4.0;
    QTextOption o = dettaglio_->document()->defaultTextOption();
    QList<QTextOption::Tab> tab;
    for (int du : {88, 176, 264})
        tab << QTextOption::Tab(du * unita, QTextOption::LeftTab);
    o.setTabs(tab);
    dettaglio_->document()->setDefaultTextOption(o);
}

void FinestraVerificaVersione::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    tabulazioni();
}

}  // namespace lumera
