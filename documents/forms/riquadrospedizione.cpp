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

DatiSpedizione CaselleSpedizione::leggi() const
{
    DatiSpedizione s;
    for (int n = 1; n <= 3; ++n)
        if (mezzi[std::size_t(n - 1)]->isChecked())
            s.trasportoamezzo = n;
    s.porto = porti[1]->isChecked() ? 2 : 1;
    s.nomevettore = nomeVettore->text();
    s.indirizzovettore = viaVettore->text();
    s.aspettoesteriore = aspetto->currentText();
    s.causaletrasporto = causale->text();
    for (auto [campo, valore] : {std::pair{colli, &s.colli}, std::pair{pesoNetto, &s.pesonetto},
                                 std::pair{pesoLordo, &s.pesolordo}}) {
        campo->prendiValore();
        *valore = campo->valore();
    }
    s.datatrasporto = data->vuoto() ? QString() : data->testo();
    s.oratrasporto = ora->displayText();
    return s;
}

void CaselleSpedizione::mostra(const DatiSpedizione& s) const
{
    mezzi[std::size_t(std::clamp(s.trasportoamezzo, 1, 3) - 1)]->setChecked(true);
    porti[s.porto == 2 ? 1 : 0]->setChecked(true);
    nomeVettore->setText(s.nomevettore);
    viaVettore->setText(s.indirizzovettore);
    aspetto->setEditText(s.aspettoesteriore);
    causale->setText(s.causaletrasporto);
    colli->setValore(s.colli);
    pesoNetto->setValore(s.pesonetto);
    pesoLordo->setValore(s.pesolordo);
}

void CaselleSpedizione::scegliVettore(int elemento) const
{
    DatiSpedizione s;
    s.nomevettore = nomeVettore->text();
    s.indirizzovettore = viaVettore->text();
    lumera::scegliVettore(s, parametri(), elemento);
    nomeVettore->setText(s.nomevettore);
    viaVettore->setText(s.indirizzovettore);
}

RiquadroSpedizione::RiquadroSpedizione(const FormaSpedizione& forma, QWidget* parent)
    : QGroupBox(QStringLiteral("Dati spedizione"), parent), forma_(forma)
{
    const char* mezzi[] = {"Mittente", "Vettore", "Destinat."};
    auto* gm = new QButtonGroup(this);
    auto* hm = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        c_.mezzi[std::size_t(i)] = nominato(new QRadioButton(QString::fromLatin1(mezzi[i])), QStringLiteral("Option%1").arg(12 + i));
        gm->addButton(c_.mezzi[std::size_t(i)]);
        connect(c_.mezzi[std::size_t(i)], &QRadioButton::toggled, this, [this] { abilitaVettore(); });
    }
    auto* gp = new QButtonGroup(this);
    c_.porti[0] = nominato(new QRadioButton(QStringLiteral("Porto franco")), QStringLiteral("Option15"));
    c_.porti[1] = nominato(new QRadioButton(QStringLiteral("Porto ass.")), QStringLiteral("Option16"));
    for (QRadioButton* p : c_.porti)
        gp->addButton(p);
    c_.causale = nominato(new QLineEdit, QStringLiteral("Text10"));
    c_.causale->setMaxLength(20);
    allargaPerTesto(c_.causale);
    if (forma_.causaleInTesta) {
        hm->addWidget(new QLabel(QStringLiteral("Causale")));
        hm->addWidget(c_.causale);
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
    opzioni({c_.mezzi[0], c_.mezzi[1], c_.mezzi[2]}, "Frame4");
    opzioni({c_.porti[0], c_.porti[1]}, "Frame5");
    frameVettore_ = new QGroupBox(QStringLiteral("Vettore"));
    vettori_ = nominato(new QListWidget, QString::fromLatin1(forma_.nomeVettori));
    c_.nomeVettore = nominato(new QLineEdit, QStringLiteral("text11"));
    c_.viaVettore = nominato(new QLineEdit, QStringLiteral("text12"));
    c_.nomeVettore->setMaxLength(30);
    c_.viaVettore->setMaxLength(30);
    allargaPerTesto(c_.nomeVettore);
    allargaPerTesto(c_.viaVettore);
    auto* lv = new QVBoxLayout(frameVettore_);
    lv->addWidget(vettori_, 1);
    auto* fv = new QFormLayout;
    lv->addLayout(fv);
    fv->addRow(QStringLiteral("Nominativo"), c_.nomeVettore);
    fv->addRow(QStringLiteral("Indirizzo"), c_.viaVettore);
    c_.aspetto = nominato(new QComboBox, QStringLiteral("Combo1"));
    c_.aspetto->setEditable(true);
    c_.aspetto->setInsertPolicy(QComboBox::NoInsert);
    if (forma_.fontFisso) {
        vettori_->setFont(fontFisso());
        c_.aspetto->setFont(fontFisso());
    }
    // The carriers scroll: the list takes the height the boxes beside it give,
    // never fewer than four rows.
    vettori_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    vettori_->setMinimumHeight(4 * vettori_->fontMetrics().lineSpacing() + 2 * vettori_->frameWidth());
    c_.colli = nominato(new CampoImporto({kCifreColli, kDecimaliColli, false, false, false}), QStringLiteral("text13"));
    const FormatoImporto peso{kCifrePeso, kDecimaliPeso, false, false, false};
    c_.pesoNetto = nominato(new CampoImporto(peso), QStringLiteral("text14"));
    c_.pesoLordo = nominato(new CampoImporto(peso), QStringLiteral("text15"));
    c_.data = nominato(new CampoData, QStringLiteral("text16"));
    c_.data->setPreset(CampoData::Preset::Mai);
    c_.ora = nominato(new QLineEdit, QStringLiteral("text17"));
    const QString mascheraOra = QStringLiteral("00.00;_");
    if (forma_.maschereAlFuoco) {
        c_.data->setInputMask(QString());
        alFuoco(c_.ora, [this, mascheraOra] { c_.ora->setInputMask(mascheraOra); });
    } else {
        c_.ora->setInputMask(mascheraOra);
    }
    // Today on entry: every time, or only into an empty box (a stored date stays).
    alFuoco(c_.data, [this] {
        if (!forma_.dataAlFuoco && !c_.data->vuoto())
            return;
        if (forma_.maschereAlFuoco)
            c_.data->setInputMask(QStringLiteral("00/00/0000;_"));
        c_.data->setTesto(contesto().sessione.dataoggi);
        c_.data->setCursorPosition(0);
    });
    if (forma_.dataAlFuoco) {
        // Left blank it stays empty, else a date of the working year.
        allUscita(c_.data, [this] {
            QString t = c_.data->testo();
            if (dataNonInserita(t)) {
                if (forma_.maschereAlFuoco)
                    c_.data->setInputMask(QString());
                c_.data->clear();
                return;
            }
            if (!controlladata(t))
                tornaA(c_.data);
        });
    }
    riganote_ = nominato(new QLineEdit, QStringLiteral("Riganote"));
    riganote_->setMaxLength(50);
    allargaPerTesto(riganote_);
    auto* fs = new QFormLayout;
    if (!forma_.causaleInTesta)
        fs->addRow(QStringLiteral("Causale trasporto"), c_.causale);
    fs->addRow(QStringLiteral("Aspetto esteriore"), c_.aspetto);
    fs->addRow(QStringLiteral("N.colli"), c_.colli);
    fs->addRow(QStringLiteral("Peso netto"), c_.pesoNetto);
    fs->addRow(QStringLiteral("Peso lordo"), c_.pesoLordo);
    fs->addRow(QStringLiteral("Data"), c_.data);
    fs->addRow(QStringLiteral("Ora"), c_.ora);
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
            c_.aspetto->addItem(c);
    c_.aspetto->setCurrentIndex(-1);
    connect(vettori_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* v) { c_.scegliVettore(v->data(Qt::UserRole).toInt()); });
    c_.mezzi[0]->setChecked(true);
    c_.porti[0]->setChecked(true);
    c_.ora->installEventFilter(this);
    for (QLineEdit* c : {c_.nomeVettore, c_.viaVettore, c_.causale, static_cast<QLineEdit*>(c_.colli),
                         static_cast<QLineEdit*>(c_.pesoNetto), static_cast<QLineEdit*>(c_.pesoLordo),
                         static_cast<QLineEdit*>(c_.data), c_.ora, riganote_})
        conMenuModifica(c);
}

std::vector<QWidget*> RiquadroSpedizione::ordine() const
{
    if (forma_.causaleInTesta)
        return {c_.causale, c_.mezzi[0], c_.mezzi[1], c_.mezzi[2], c_.porti[0], c_.porti[1], vettori_, c_.nomeVettore, c_.viaVettore,
                c_.aspetto, c_.colli, c_.pesoNetto, c_.pesoLordo, c_.data, c_.ora, riganote_};
    return {c_.mezzi[0], c_.mezzi[1], c_.mezzi[2], c_.porti[0], c_.porti[1], vettori_, c_.nomeVettore, c_.viaVettore,
            c_.causale, c_.aspetto, c_.colli, c_.pesoNetto, c_.pesoLordo, c_.data, c_.ora, riganote_};
}

void RiquadroSpedizione::abilitaVettore()
{
    // The carrier's boxes keep their text while disabled.
    frameVettore_->setEnabled(isEnabled() && c_.mezzi[1]->isChecked());
}

void RiquadroSpedizione::abilita(bool si)
{
    setEnabled(si);
    abilitaVettore();
}

void RiquadroSpedizione::mostra(const DatiSpedizione& s, const QString& riganote)
{
    c_.mostra(s);
    if (forma_.maschereAlFuoco) {  // a box shows its mask only with a value
        c_.data->setInputMask(s.datatrasporto.isEmpty() ? QString() : QStringLiteral("00/00/0000;_"));
        c_.ora->setInputMask(s.oratrasporto.isEmpty() ? QString() : QStringLiteral("00.00;_"));
    }
    c_.data->setTesto(s.datatrasporto);
    c_.ora->setText(s.oratrasporto);
    riganote_->setText(riganote);
}

DatiSpedizione RiquadroSpedizione::caselle() const
{
    DatiSpedizione s = c_.leggi();
    if (forma_.maschereAlFuoco && s.oratrasporto == QLatin1String(kOraVuota))
        s.oratrasporto.clear();
    return s;
}

void RiquadroSpedizione::azzeraColli()
{
    c_.colli->setValore(0);
    c_.pesoNetto->setValore(0);
    c_.pesoLordo->setValore(0);
    riganote_->clear();
}

bool RiquadroSpedizione::eventFilter(QObject* o, QEvent* e)
{
    if (o == c_.ora && e->type() == QEvent::FocusOut && uscitaVera(e) && isVisible()) {
        const QString t = c_.ora->displayText();
        if (forma_.maschereAlFuoco && (t.isEmpty() || t == QLatin1String(kOraVuota))) {
            c_.ora->setInputMask(QString());
            c_.ora->clear();
        } else if (!controllaora(t)) {
            tornaA(c_.ora);
        }
    }
    return QGroupBox::eventFilter(o, e);
}

}  // namespace lumera
