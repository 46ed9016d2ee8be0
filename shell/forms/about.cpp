#include "shell/forms/about.h"

#include "core/edition.h"
#include "core/forms/convenzioni.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {
namespace {

QFrame* linea(QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

}  // namespace

Primo::Primo(Edition edizione, QWidget* parent) : QWidget(parent)
{
    const ProfiloEdizione& profilo = profiloEdizione(edizione);
    setObjectName(QStringLiteral("primo"));
    setWindowTitle(profilo.informazioni);
    auto* lay = new QVBoxLayout(this);
    auto* picture1 = new QLabel(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setPixmap(iconaProgramma().pixmap(64, 64));
    nome_ = new QLabel(profilo.titolo.trimmed(), this);
    nome_->setObjectName(QStringLiteral("Label1"));
    QFont big = nome_->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    nome_->setFont(big);
    versione_ = new QLabel(versioneProgramma(edizione), this);
    versione_->setObjectName(QStringLiteral("Label2"));

    auto* top = new QHBoxLayout;
    top->addWidget(picture1);
    auto* texts = new QVBoxLayout;
    texts->addWidget(nome_);
    texts->addWidget(versione_);
    top->addLayout(texts, 1);
    lay->addWidget(linea(this));
    lay->addLayout(top);
    lay->addWidget(linea(this));
    lay->addWidget(linea(this));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    lay->addLayout(row);
    lay->addWidget(linea(this));
    setMinimumWidth(340);
}

}  // namespace lumera
