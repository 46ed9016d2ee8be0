#include "warehouse/forms/schedamagazzino.h"

#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "warehouse/forms/campoarticolo.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lumera {

FinestraSchedaMagazzino::FinestraSchedaMagazzino(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VISMAG1"));
    setWindowTitle(titoloSchedaMagazzino());

    codice_ = new CampoArticolo(CampoArticolo::SubitoDopoScelta, this);
    codice_->setObjectName(QStringLiteral("text1"));
    codice_->installEventFilter(this);
    auto* etichetta = new QLabel(QStringLiteral("Codice:"), this);
    etichetta->setBuddy(codice_);
    auto* alto = new QHBoxLayout;
    alto->addWidget(etichetta);
    alto->addWidget(codice_);
    alto->addStretch();

    using S = SchedaMagazzino;
    pagine_ = new QTabWidget(this);
    pagine_->setObjectName(QStringLiteral("SSTab1"));
    pagine_->addTab(pagina({{"Codice articolo", &S::codice},
                            {"Codice a barre", &S::codicebarre},
                            {"Codice fornitore", &S::codicefornitore},
                            {"Descrizione", &S::descrizione},
                            {"Descrizione alternativa 1°", &S::descrizionealt1},
                            {"Descrizione alternativa 2°", &S::descrizionealt2},
                            {"U.M.", &S::unitamisura},
                            {"Codice Iva", &S::codiva},
                            {"Provv.", &S::provvigione, nullptr, true},
                            {"Peso", &S::peso, nullptr, true},
                            {"Contropartita contabile", &S::contropartita},
                            {"Categoria", &S::categoria},
                            {"Campo libero 1", &S::campolibero1},
                            {"Campo libero 2", &S::campolibero2}}),
                    QStringLiteral("Parametri"));
    pagine_->addTab(pagina({{"Esist. iniziale:", &S::esistenzainiziale},
                            {"Carico:", &S::carico, &S::valorecarico},
                            {"Reso clienti:", &S::resoclienti, &S::valoreresoclienti},
                            {"Scarico:", &S::scarico, &S::valorescarico},
                            {"Reso fornit.:", &S::resofornitori, &S::valoreresofornitori},
                            {"Esistenza:", &S::esistenza},
                            {"Impegnato:", &S::impegnato},
                            {"Ordinato:", &S::ordinato},
                            {"Disponibilità:", &S::disponibilita},
                            {"Scorta:", &S::scortaminima},
                            {"Ultimo prezzo acq.:", &S::ultimoprezzoacquisto},
                            {"Prezzo medio acq.:", &S::prezzomedioacquisto},
                            {"Prezzo medio vend.:", &S::prezzomediovendita},
                            {"Ultima data acq.:", &S::dataultimoacquisto},
                            {"Ultima data vend.:", &S::dataultimavendita}}),
                    QStringLiteral("Contabili"));
    auto* figura = new QWidget(this);
    immagine_ = new QLabel(figura);
    immagine_->setObjectName(QStringLiteral("Picture1"));
    immagine_->setMinimumSize(320, 240);
    immagine_->setAlignment(Qt::AlignCenter);
    immagine_->setFrameShape(QFrame::StyledPanel);
    (new QVBoxLayout(figura))->addWidget(immagine_, 1);
    pagine_->addTab(figura, QStringLiteral("Immagine"));
    // The pages only show: the keys stay with the code field.
    pagine_->setFocusPolicy(Qt::NoFocus);

    auto* v = new QVBoxLayout(this);
    v->addLayout(alto);
    v->addWidget(pagine_, 1);
    connect(codice_, &CampoArticolo::daVerificare, this, [this] { cerca(); });
    codice_->setFocus();
}

QLineEdit* FinestraSchedaMagazzino::nuovaCasella(QWidget* pagina, const QString& chiave, Campo campo)
{
    auto* e = new QLineEdit(pagina);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFont(fontFisso());
    e->setStyleSheet(QStringLiteral("background-color: white;"));
    caselle_[chiave] = e;
    campi_[e] = campo;
    return e;
}

QWidget* FinestraSchedaMagazzino::pagina(std::initializer_list<Riga> righe)
{
    auto* p = new QWidget(this);
    auto* g = new QGridLayout(p);
    int r = 0;
    bool valori = false;
    for (const Riga& riga : righe)
        valori = valori || riga.valore;
    if (valori)
        g->addWidget(new QLabel(QStringLiteral("Valore"), p), r++, 2);
    for (const Riga& riga : righe) {
        const QString didascalia = QString::fromUtf8(riga.didascalia);
        g->addWidget(new QLabel(didascalia, p), r, 0);
        QLineEdit* e = nuovaCasella(p, didascalia, riga.campo);
        // Figures to the right, as in every column of amounts.
        if (riga.cifra || valori)
            e->setAlignment(Qt::AlignRight);
        // Descriptions and names are wide, codes and figures narrow.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(valori ? 16 : 31, u'0')));
        g->addWidget(e, r, 1);
        if (riga.valore) {
            QLineEdit* v = nuovaCasella(p, didascalia + QStringLiteral(" Valore"), riga.valore);
            v->setAlignment(Qt::AlignRight);
            g->addWidget(v, r, 2);
        }
        ++r;
    }
    g->setRowStretch(r, 1);
    g->setColumnStretch(3, 1);
    return p;
}

QLineEdit* FinestraSchedaMagazzino::casella(const QString& didascalia) const
{
    const auto i = caselle_.find(didascalia);
    return i == caselle_.end() ? nullptr : i->second;
}

void FinestraSchedaMagazzino::mostra(const SchedaMagazzino& s)
{
    for (auto& [casella, campo] : campi_)
        casella->setText(s.*campo);
    mostrato_ = s.codice;
    // A picture that does not load leaves the box empty, without a word.
    const QPixmap figura(s.figura);
    if (s.figura.isEmpty() || figura.isNull())
        immagine_->clear();
    else
        immagine_->setPixmap(figura.scaled(immagine_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void FinestraSchedaMagazzino::cerca()
{
    codice_->setStyleSheet(QString());
    const QString codice = codice_->text();
    if (codice.isEmpty())
        return;
    const LetturaScheda l = leggiSchedaMagazzino(codice);
    if (l.trovato())
        mostra(l.scheda);
    else
        ui().beep();
    codice_->clear();
    tornaA(codice_);
}

void FinestraSchedaMagazzino::scorri(bool successivo)
{
    const QString codice = codiceVicino(mostrato_, successivo);
    if (codice.isEmpty())
        return;
    codice_->setText(codice);
    cerca();
}

bool FinestraSchedaMagazzino::eventFilter(QObject* o, QEvent* e)
{
    if (o == codice_) {
        if (e->type() == QEvent::FocusIn) {
            codice_->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
            codice_->selectAll();
        } else if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Down || k == Qt::Key_Up) {
                scorri(k == Qt::Key_Down);
                return true;
            }
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                cerca();
                return true;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

void FinestraSchedaMagazzino::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void FinestraSchedaMagazzino::closeEvent(QCloseEvent* e)
{
    cancellasuggerimento();
    QWidget::closeEvent(e);
}

}  // namespace lumera
