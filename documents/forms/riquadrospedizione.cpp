#include "documents/forms/riquadrospedizione.h"

#include "company/parameters.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lumera {

RiquadroSpedizione::RiquadroSpedizione(const FormaSpedizione& forma, QWidget* parent)
    : QGroupBox(QStringLiteral("Dati spedizione"), parent), forma_(forma)
{
    const char* mezzi[] = {"Mittente", "Vettore", "Destinat."};
    auto* gm = new QButtonGroup(this);
    auto* hm = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        mezzi_[std::size_t(i)] = nominato(new QRadioButton(QString::fromLatin1(mezzi[i])), QStringLiteral("Option%1").arg(12 + i));
        gm->addButton(mezzi_[std::size_t(i)]);
        connect(mezzi_[std::size_t(i)], &QRadioButton::toggled, this, [this] { abilitaVettore(); });
    }
    auto* gp = new QButtonGroup(this);
    porti_[0] = nominato(new QRadioButton(QStringLiteral("Porto franco")), QStringLiteral("Option15"));
    porti_[1] = nominato(new QRadioButton(QStringLiteral("Porto ass.")), QStringLiteral("Option16"));
    for (QRadioButton* p : porti_)
        gp->addButton(p);
    causale_ = nominato(new QLineEdit, QStringLiteral("Text10"));
    causale_->setMaxLength(20);
    allargaPerTesto(causale_);
    if (forma_.causaleInTesta) {
        hm->addWidget(new QLabel(QStringLiteral("Causale")));
        hm->addWidget(causale_);
    }
    // The options straight in the row, or each group in a frame of its own.
    auto opzioni = [&](std::initializer_list<QRadioButton*> gruppo, const char* nome) {
        QBoxLayout* l = hm;
        if (forma_.riquadriOpzioni) {
            auto* riquadro = nominato(new QGroupBox, QString::fromLatin1(nome));
            l = new QHBoxLayout(riquadro);
            hm->addWidget(riquadro);
        }
        for (QRadioButton* b : gruppo)
            l->addWidget(b);
    };
    opzioni({mezzi_[0], mezzi_[1], mezzi_[2]}, "Frame4");
    opzioni({porti_[0], porti_[1]}, "Frame5");
    frameVettore_ = new QGroupBox(QStringLiteral("Vettore"));
    vettori_ = nominato(new QListWidget, QString::fromLatin1(forma_.nomeVettori));
    nomeVettore_ = nominato(new QLineEdit, QStringLiteral("text11"));
    viaVettore_ = nominato(new QLineEdit, QStringLiteral("text12"));
    nomeVettore_->setMaxLength(30);
    viaVettore_->setMaxLength(30);
    allargaPerTesto(nomeVettore_);
    allargaPerTesto(viaVettore_);
    auto* lv = new QVBoxLayout(frameVettore_);
    lv->addWidget(vettori_, 1);
    auto* fv = new QFormLayout;
    lv->addLayout(fv);
    fv->addRow(QStringLiteral("Nominativo"), nomeVettore_);
    fv->addRow(QStringLiteral("Indirizzo"), viaVettore_);
    aspetto_ = nominato(new QComboBox, QStringLiteral("Combo1"));
    aspetto_->setEditable(true);
    aspetto_->setInsertPolicy(QComboBox::NoInsert);
    if (forma_.fontFisso) {
        vettori_->setFont(fontFisso());
        aspetto_->setFont(fontFisso());
    }
    // The carriers scroll: the list takes the height the boxes beside it give,
    // never fewer than four rows.
    vettori_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    vettori_->setMinimumHeight(4 * vettori_->fontMetrics().lineSpacing() + 2 * vettori_->frameWidth());
    colli_ = nominato(new CampoImporto({kCifreColli, kDecimaliColli, false, false, false}), QStringLiteral("text13"));
    const FormatoImporto peso{kCifrePeso, kDecimaliPeso, false, false, false};
    pesoNetto_ = nominato(new CampoImporto(peso), QStringLiteral("text14"));
    pesoLordo_ = nominato(new CampoImporto(peso), QStringLiteral("text15"));
    data_ = nominato(new CampoData, QStringLiteral("text16"));
    data_->setPreset(CampoData::Preset::Mai);
    ora_ = nominato(new QLineEdit, QStringLiteral("text17"));
    const QString mascheraOra = QStringLiteral("00.00;_");
    if (forma_.maschereAlFuoco) {
        data_->setInputMask(QString());
        alFuoco(ora_, [this, mascheraOra] { ora_->setInputMask(mascheraOra); });
    } else {
        ora_->setInputMask(mascheraOra);
    }
    // Today on entry: every time, or only into an empty box (a stored date stays).
    alFuoco(data_, [this] {
        if (!forma_.dataAlFuoco && !data_->vuoto())
            return;
        if (forma_.maschereAlFuoco)
            data_->setInputMask(QStringLiteral("00/00/0000;_"));
        data_->setTesto(contesto().sessione.dataoggi);
        data_->setCursorPosition(0);
    });
    if (forma_.dataAlFuoco) {
        // Left blank it stays empty, else a date of the working year.
        allUscita(data_, [this] {
            QString t = data_->testo();
            if (dataNonInserita(t)) {
                if (forma_.maschereAlFuoco)
                    data_->setInputMask(QString());
                data_->clear();
                return;
            }
            if (!controlladata(t))
                tornaA(data_);
        });
    }
    riganote_ = nominato(new QLineEdit, QStringLiteral("Riganote"));
    riganote_->setMaxLength(50);
    allargaPerTesto(riganote_);
    auto* fs = new QFormLayout;
    if (!forma_.causaleInTesta)
        fs->addRow(QStringLiteral("Causale trasporto"), causale_);
    fs->addRow(QStringLiteral("Aspetto esteriore"), aspetto_);
    fs->addRow(QStringLiteral("N.colli"), colli_);
    fs->addRow(QStringLiteral("Peso netto"), pesoNetto_);
    fs->addRow(QStringLiteral("Peso lordo"), pesoLordo_);
    fs->addRow(QStringLiteral("Data"), data_);
    fs->addRow(QStringLiteral("Ora"), ora_);
    fs->addRow(QStringLiteral("Riga di note"), riganote_);
    auto* vs = new QVBoxLayout(this);
    vs->addLayout(hm);
    auto* hs = new QHBoxLayout;
    hs->addWidget(frameVettore_);
    hs->addLayout(fs);
    vs->addLayout(hs);
    const RecParametri& p = parametri();
    for (std::size_t i = 0; i < p.vettore.size(); ++i)
        if (!p.vettore[i].isEmpty()) {
            auto* v = new QListWidgetItem(p.vettore[i], vettori_);
            v->setData(Qt::UserRole, int(i));
        }
    for (const QString& c : p.colli)
        if (!c.isEmpty())
            aspetto_->addItem(c);
    aspetto_->setCurrentIndex(-1);
    connect(vettori_, &QListWidget::itemClicked, this, [this](QListWidgetItem* v) {
        DatiSpedizione s;
        s.nomevettore = nomeVettore_->text();
        s.indirizzovettore = viaVettore_->text();
        scegliVettore(s, parametri(), v->data(Qt::UserRole).toInt());
        nomeVettore_->setText(s.nomevettore);
        viaVettore_->setText(s.indirizzovettore);
    });
    mezzi_[0]->setChecked(true);
    porti_[0]->setChecked(true);
    ora_->installEventFilter(this);
    for (QLineEdit* c : {nomeVettore_, viaVettore_, causale_, static_cast<QLineEdit*>(colli_),
                         static_cast<QLineEdit*>(pesoNetto_), static_cast<QLineEdit*>(pesoLordo_),
                         static_cast<QLineEdit*>(data_), ora_, riganote_})
        conMenuModifica(c);
}

std::vector<QWidget*> RiquadroSpedizione::ordine() const
{
    if (forma_.causaleInTesta)
        return {causale_, mezzi_[0], mezzi_[1], mezzi_[2], porti_[0], porti_[1], vettori_, nomeVettore_, viaVettore_,
                aspetto_, colli_, pesoNetto_, pesoLordo_, data_, ora_, riganote_};
    return {mezzi_[0], mezzi_[1], mezzi_[2], porti_[0], porti_[1], vettori_, nomeVettore_, viaVettore_,
            causale_, aspetto_, colli_, pesoNetto_, pesoLordo_, data_, ora_, riganote_};
}

void RiquadroSpedizione::abilitaVettore()
{
    // The carrier's boxes keep their text while disabled.
    frameVettore_->setEnabled(isEnabled() && mezzi_[1]->isChecked());
}

void RiquadroSpedizione::abilita(bool si)
{
    setEnabled(si);
    abilitaVettore();
}

void RiquadroSpedizione::mostra(const DatiSpedizione& s, const QString& riganote)
{
    mezzi_[std::size_t(std::clamp(s.trasportoamezzo, 1, 3) - 1)]->setChecked(true);
    porti_[s.porto == 2 ? 1 : 0]->setChecked(true);
    nomeVettore_->setText(s.nomevettore);
    viaVettore_->setText(s.indirizzovettore);
    aspetto_->setEditText(s.aspettoesteriore);
    causale_->setText(s.causaletrasporto);
    colli_->setValore(s.colli);
    pesoNetto_->setValore(s.pesonetto);
    pesoLordo_->setValore(s.pesolordo);
    if (forma_.maschereAlFuoco) {  // a box shows its mask only with a value
        data_->setInputMask(s.datatrasporto.isEmpty() ? QString() : QStringLiteral("00/00/0000;_"));
        ora_->setInputMask(s.oratrasporto.isEmpty() ? QString() : QStringLiteral("00.00;_"));
    }
    data_->setTesto(s.datatrasporto);
    ora_->setText(s.oratrasporto);
    riganote_->setText(riganote);
}

DatiSpedizione RiquadroSpedizione::caselle() const
{
    DatiSpedizione s;
    for (int n = 1; n <= 3; ++n)
        if (mezzi_[std::size_t(n - 1)]->isChecked())
            s.trasportoamezzo = n;
    s.porto = porti_[1]->isChecked() ? 2 : 1;
    s.nomevettore = nomeVettore_->text();
    s.indirizzovettore = viaVettore_->text();
    s.aspettoesteriore = aspetto_->currentText();
    s.causaletrasporto = causale_->text();
    for (auto [campo, valore] : {std::pair{colli_, &s.colli}, std::pair{pesoNetto_, &s.pesonetto},
                                 std::pair{pesoLordo_, &s.pesolordo}}) {
        campo->prendiValore();
        *valore = campo->valore();
    }
    s.datatrasporto = data_->vuoto() ? QString() : data_->testo();
    const QString ora = ora_->displayText();
    s.oratrasporto = forma_.maschereAlFuoco && ora == QLatin1String(kOraVuota) ? QString() : ora;
    return s;
}

void RiquadroSpedizione::azzeraColli()
{
    colli_->setValore(0);
    pesoNetto_->setValore(0);
    pesoLordo_->setValore(0);
    riganote_->clear();
}

bool RiquadroSpedizione::eventFilter(QObject* o, QEvent* e)
{
    if (o == ora_ && e->type() == QEvent::FocusOut && uscitaVera(e) && isVisible()) {
        const QString t = ora_->displayText();
        if (forma_.maschereAlFuoco && (t.isEmpty() || t == QLatin1String(kOraVuota))) {
            ora_->setInputMask(QString());
            ora_->clear();
        } else if (!controllaora(t)) {
            tornaA(ora_);
        }
    }
    return QGroupBox::eventFilter(o, e);
}

}  // namespace lumera
