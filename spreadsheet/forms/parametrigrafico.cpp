#include "spreadsheet/forms/parametrigrafico.h"

#include "core/filelimitato.h"
#include "core/forms/corredo.h"
#include "core/forms/caratteri.h"
#include "core/forms/campi.h"
#include "printing/forms/grafico.h"
#include "printing/forms/pittoregrafico.h"
#include "spreadsheet/forms/dialoghifoglio.h"
#include "spreadsheet/forms/finestragrafico.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lumera {

namespace {

const QStringList kStili = {"Orizzontale", "Verticale", "Rettangolare", "Ovale"};
// Buttons that hand the focus to "OK" when it leaves them.
const QStringList kVersoOk = {"Command4", "Command5", "Command8", "Command9", "Command10", "Command11", "Command16"};

int coloreCampione(const QLabel* l) { return l->property("colore").toInt(); }

void coloraCampione(QLabel* l, int colore)
{
    l->setProperty("colore", colore);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, coloreGrafico(colore));
    l->setPalette(p);
}

// A small chart of a kind, for its picture on "Tipo".
QPixmap figuraTipo(int tipo)
{
    ModelloGrafico g;
    g.imposta({"A", "B"}, {"1", "2", "3", "4"});
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 4; ++k)
            g.impostaValore(s, k, 2 + (k * 3 + s * 2) % 5);
    g.impostaTipo(tipo);
    g.impostaStile(QStringLiteral("legenda.visibile"), false);
    g.impostaStile(QStringLiteral("titolo.visibile"), false);
    return QPixmap::fromImage(immagineGrafico(g, QSize(96, 72)));
}

// A button group's id of a position: "Nessuna" 0, a location code c as c + 1.
int idPosizione(int posizione) { return posizione == kNessuna ? 0 : posizione + 1; }

void selezionaPosizione(QButtonGroup* g, int posizione)
{
    if (QAbstractButton* b = g->button(idPosizione(posizione)))
        b->setChecked(true);
}

int posizioneScelta(const QButtonGroup* g)
{
    const int id = g->checkedId();
    return id <= 0 ? kNessuna : id - 1;
}

}  // namespace

template <typename T>
T* DialogoParametriGrafico::nomina(T* w, const QString& nome)
{
    w->setObjectName(nome);
    return w;
}

DialogoParametriGrafico::DialogoParametriGrafico(FinestraGrafico& finestra, QWidget* parent)
    : QDialog(parent), finestra_(finestra)
{
    setObjectName(QStringLiteral("PARGRAF"));
    setWindowTitle(QStringLiteral("Parametri grafico"));
    numeroSerie_ = finestra.modello().numeroSerie();

    tab_ = nomina(new QTabWidget(this), QStringLiteral("SSTab1"));
    tab_->addTab(schedaTipo(), QStringLiteral("Tipo"));
    tab_->addTab(schedaSfondo(), QStringLiteral("Sfondo"));
    tab_->addTab(schedaCornice(), QStringLiteral("Cornice"));
    tab_->addTab(schedaTitolo(), QStringLiteral("Titolo"));
    tab_->addTab(schedaLegenda(), QStringLiteral("Leggenda"));
    tab_->addTab(schedaMuro(), QStringLiteral("Muro"));
    tab_->addTab(schedaBase(), QStringLiteral("Base"));
    tab_->addTab(schedaNote(), QStringLiteral("Note"));
    tab_->setCurrentIndex(0);
    // Each tab: the strip comes just before the tab's first control in the focus order.
    // The tab's first control is the first one its own focus chain reaches.
    connect(tab_, &QTabWidget::currentChanged, this, [this](int i) {
        QWidget* pagina = tab_->widget(i);
        for (QWidget* w = pagina->nextInFocusChain(); w != pagina && pagina->isAncestorOf(w); w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(pagina)) {
                QWidget::setTabOrder(tab_->tabBar(), w);
                break;
            }
    });

    ok_ = nomina(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("Command1"));
    ok_->setDefault(true);
    auto* applicaB = nomina(new QPushButton(QStringLiteral("&Applica"), this), QStringLiteral("Command12"));
    auto* annulla = nomina(new QPushButton(QStringLiteral("Annulla"), this), QStringLiteral("Command13"));
    connect(ok_, &QPushButton::clicked, this, [this] {
        applica();
        accept();
    });
    connect(applicaB, &QPushButton::clicked, this, [this] {
        applica();
        ok_->setFocus();
    });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    annulla->installEventFilter(this);
    for (const QString& n : kVersoOk)
        if (QWidget* w = controllo(n))
            w->installEventFilter(this);

    auto* basso = new QHBoxLayout;
    basso->addStretch();
    basso->addWidget(ok_);
    basso->addWidget(applicaB);
    basso->addWidget(annulla);
    auto* l = new QVBoxLayout(this);
    l->addWidget(tab_);
    l->addLayout(basso);

    chiediColore = [](const QColor& iniziale, QWidget* p) {
        // OK or cancel: the colour the dialog holds.
        QColorDialog d(iniziale, p);
        d.exec();
        return d.currentColor();
    };
    chiediCarattere = [](Carattere& c, QWidget* p) {
        SceltaCaratteri iniziale;
        iniziale.carattere = c.nome;
        iniziale.dimensione = c.dimensione;
        iniziale.colore = c.colore;
        DialogoCaratteri d(iniziale, p);
        const bool accettato = d.exec() == QDialog::Accepted;
        c.corsivo = d.corsivo()->isChecked();
        if (!accettato)
            return false;
        const SceltaCaratteri s = d.scelta();
        c.nome = s.carattere.value_or(c.nome);
        c.dimensione = s.dimensione.value_or(c.dimensione);
        c.colore = s.colore.value_or(c.colore);
        return true;
    };
    chiediFile = [](QWidget* p) {
        return QFileDialog::getOpenFileName(p, QString(), QString(), QStringLiteral("Figure(*.bmp *.svg *.wmf)"));
    };

    mostra(leggiParametri(finestra.modello(), [this](const QString& f) { return caricaAnteprima(f); }));
}

QWidget* DialogoParametriGrafico::controllo(const QString& nome) const { return findChild<QWidget*>(nome); }

QLabel* DialogoParametriGrafico::campione(const QString& nome)
{
    auto* l = nomina(new QLabel, nome);
    l->setAutoFillBackground(true);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setFixedSize(60, 20);
    coloraCampione(l, 0xFFFFFF);
    return l;
}

QPushButton* DialogoParametriGrafico::bottoneColore(const QString& nome, QLabel* campione)
{
    auto* b = nomina(new QPushButton(QStringLiteral("...")), nome);
    b->setFixedWidth(30);
    connect(b, &QPushButton::clicked, this, [this, campione] {
        // The dialog starts from the last colour it held here, not from the swatch.
        const QColor c = chiediColore(ultimoColore_, this);
        if (!c.isValid())
            return;
        ultimoColore_ = c;
        coloraCampione(campione, valoreColore(c));
    });
    return b;
}

QPushButton* DialogoParametriGrafico::bottoneCarattere(const QString& nome, CarattereParametri& carattere)
{
    auto* b = nomina(new QPushButton(QStringLiteral("Caratteri ...")), nome);
    connect(b, &QPushButton::clicked, this, [this, &carattere] {
        // The italic is not handed over; a cancel still takes the dialog's italic.
        Carattere c{carattere.nome, double(carattere.dimensione), false, coloreGrafico(carattere.colore)};
        const bool ok = chiediCarattere(c, this);
        carattere.corsivo = c.corsivo;
        if (!ok)
            return;
        carattere.nome = c.nome;
        carattere.dimensione = arrotondaCorpo(c.dimensione);
        carattere.colore = valoreColore(c.colore);
    });
    return b;
}

QButtonGroup* DialogoParametriGrafico::posizioni(QGroupBox* riquadro, const QString& primo,
                                                 const std::vector<std::pair<const char*, int>>& voci)
{
    auto* g = new QButtonGroup(riquadro);
    auto* l = new QGridLayout(riquadro);
    const int numero = primo.mid(6).toInt();
    for (size_t i = 0; i < voci.size(); ++i) {
        auto* o = nomina(new QRadioButton(QString::fromUtf8(voci[i].first)),
                         QStringLiteral("Option%1").arg(numero + int(i)));
        g->addButton(o, idPosizione(voci[i].second));
        l->addWidget(o, int(i) % 5, int(i) / 5);
    }
    g->button(0)->setChecked(true);  // "Nessuna" as built
    return g;
}

QListWidget* DialogoParametriGrafico::stili(const QString& nome)
{
    auto* l = nomina(new QListWidget, nome);
    l->addItems(kStili);
    l->setCurrentRow(0);
    l->setFixedHeight(76);
    return l;
}

CampoImporto* DialogoParametriGrafico::numero(const QString& nome)
{
    auto* c = nomina(new CampoImporto(FormatoImporto::euro(6)), nome);
    conMenuModifica(c);
    return c;
}

QGroupBox* DialogoParametriGrafico::gradazione(const std::array<const char*, 6>& nomi, const QString& stile)
{
    auto n = [&](int i) { return QString::fromLatin1(nomi[size_t(i)]); };
    auto* f = nomina(new QGroupBox(QStringLiteral("Gradazione colore")), n(0));
    auto* g = new QGridLayout(f);
    if (!stile.isEmpty())
        g->addWidget(new QLabel(stile), 0, 0);
    g->addWidget(stili(n(1)), 1, 0, 2, 1);
    const QString etichette[2] = {QStringLiteral("Dal colore:"), QStringLiteral("Al colore:")};
    for (int i = 0; i < 2; ++i) {
        auto* c = campione(n(2 + 2 * i));
        g->addWidget(new QLabel(etichette[i]), 1 + i, 1);
        g->addWidget(c, 1 + i, 2);
        g->addWidget(bottoneColore(n(3 + 2 * i), c), 1 + i, 3);
    }
    return f;
}

QWidget* DialogoParametriGrafico::schedaTipo()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    auto* figure = new QGridLayout;
    for (int i = 0; i < 10; ++i) {
        cornici_[size_t(i)] = nomina(new QFrame, QStringLiteral("Shape1(%1)").arg(i));
        cornici_[size_t(i)]->setLineWidth(2);
        auto* im = nomina(new QLabel, QStringLiteral("Image1(%1)").arg(i));
        im->setPixmap(figuraTipo(kTipiFigura[size_t(i)]));
        im->installEventFilter(this);
        immagini_[size_t(i)] = im;
        auto* fl = new QVBoxLayout(cornici_[size_t(i)]);
        fl->setContentsMargins(3, 3, 3, 3);
        fl->addWidget(im);
        figure->addWidget(cornici_[size_t(i)], i / 5, i % 5);
    }
    l->addLayout(figure);
    auto* serie = new QHBoxLayout;
    static const char* opzioni[] = {"Barra", "Linea", "Area"};
    for (int n = 0; n < 3; ++n) {
        gruppi_[size_t(n)] = nomina(new QGroupBox, QStringLiteral("Frame%1").arg(8 + n));
        gruppiSerie_[size_t(n)] = new QButtonGroup(gruppi_[size_t(n)]);
        auto* gl = new QVBoxLayout(gruppi_[size_t(n)]);
        for (int o = 0; o < 3; ++o) {
            auto* r = nomina(new QRadioButton(QString::fromLatin1(opzioni[o])),
                             QStringLiteral("Option%1").arg(21 + n * 3 + o));
            opzioni_[size_t(n * 3 + o)] = r;
            gruppiSerie_[size_t(n)]->addButton(r, o);
            gl->addWidget(r);
        }
        serie->addWidget(gruppi_[size_t(n)]);
    }
    l->addLayout(serie);
    return w;
}

QWidget* DialogoParametriGrafico::schedaSfondo()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->addWidget(nomina(new QCheckBox(QStringLiteral("Abilità gradazione colore")), QStringLiteral("Check8")));
    l->addWidget(gradazione({"Frame1", "List1", "Label2", "Command2", "Label4", "Command3"}, QStringLiteral("Stile:")));
    auto* f2 = nomina(new QGroupBox(QStringLiteral("Immagine")), QStringLiteral("Frame2"));
    auto* g2 = new QGridLayout(f2);
    auto* testo1 = nomina(new QLineEdit, QStringLiteral("text1"));
    conMenuModifica(testo1);
    g2->addWidget(new QLabel(QStringLiteral("File")), 0, 0);
    g2->addWidget(testo1, 0, 1);
    g2->addWidget(nomina(new QCheckBox(QStringLiteral("Visualizza")), QStringLiteral("Check1")), 1, 1);
    auto* sfoglia = nomina(new QPushButton(QStringLiteral("Sfoglia")), QStringLiteral("Command4"));
    connect(sfoglia, &QPushButton::clicked, this, [this] { this->sfoglia(); });
    g2->addWidget(sfoglia, 0, 2);
    anteprima_ = nomina(new QLabel, QStringLiteral("Picture1"));
    anteprima_->setFixedSize(96, 72);
    anteprima_->setFrameShape(QFrame::Box);
    g2->addWidget(anteprima_, 0, 3, 2, 1);
    l->addWidget(f2);
    return w;
}

QWidget* DialogoParametriGrafico::schedaCornice()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->addWidget(new QLabel(QStringLiteral("Profondità:")), 0, 0);
    g->addWidget(numero(QStringLiteral("text2")), 0, 1);
    auto* l9 = campione(QStringLiteral("Label9"));
    g->addWidget(new QLabel(QStringLiteral("Colore:")), 1, 0);
    g->addWidget(l9, 1, 1);
    g->addWidget(bottoneColore(QStringLiteral("Command5"), l9), 1, 2);
    g->addWidget(nomina(new QCheckBox(QStringLiteral("Visualizza cornice")), QStringLiteral("Check2")), 2, 0, 1, 2);
    g->addWidget(nomina(new QCheckBox(QStringLiteral("Ombreggiata")), QStringLiteral("Check3")), 3, 0, 1, 2);
    g->setRowStretch(4, 1);
    return w;
}

QWidget* DialogoParametriGrafico::schedaTitolo()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    auto* titolo = nomina(new QLineEdit, QStringLiteral("Titolo"));
    conMenuModifica(titolo);
    g->addWidget(new QLabel(QStringLiteral("Testo")), 0, 0);
    g->addWidget(titolo, 0, 1, 1, 2);
    auto* f3 = nomina(new QGroupBox(QStringLiteral("Locazione")), QStringLiteral("Frame3"));
    posTitolo_ = posizioni(f3, QStringLiteral("Option1"),
                           {{"Nessuna", kNessuna}, {"In alto", 1}, {"In basso", 6}, {"A sinistra", 3}, {"A destra", 4}});
    g->addWidget(f3, 1, 0, 3, 1);
    g->addWidget(nomina(new QCheckBox(QStringLiteral("Ombreggiato")), QStringLiteral("Check4")), 1, 1);
    g->addWidget(nomina(new QCheckBox(QStringLiteral("Cornice")), QStringLiteral("Check7")), 2, 1);
    g->addWidget(bottoneCarattere(QStringLiteral("Command8"), caratteri_[0]), 3, 1);
    g->addWidget(nomina(new QCheckBox(QStringLiteral("Abilita gradazione colore")), QStringLiteral("Check9")), 4, 0);
    g->addWidget(gradazione({"Frame4", "List2", "Label13", "Command6", "Label14", "Command7"}), 5, 0, 1, 3);
    return w;
}

QWidget* DialogoParametriGrafico::schedaLegenda()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    auto* f5 = nomina(new QGroupBox(QStringLiteral("Locazione")), QStringLiteral("Frame5"));
    posLegenda_ = posizioni(f5, QStringLiteral("Option6"),
                            {{"Nessuna", kNessuna},
                             {"In alto", 1},
                             {"In alto a destra", 2},
                             {"A sinistra", 3},
                             {"A destra", 4},
                             {"In basso a sinistra", 5},
                             {"In basso", 6},
                             {"In basso a destra", 7},
                             {"In alto a sinistra", 0}});
    g->addWidget(f5, 0, 0, 3, 1);
    g->addWidget(nomina(new QCheckBox(QStringLiteral("Cornice")), QStringLiteral("Check5")), 0, 1);
    g->addWidget(nomina(new QCheckBox(QStringLiteral("Ombreggiata")), QStringLiteral("Check6")), 1, 1);
    g->addWidget(bottoneCarattere(QStringLiteral("Command9"), caratteri_[1]), 2, 1);
    return w;
}

QWidget* DialogoParametriGrafico::schedaMuro()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->addWidget(new QLabel(QStringLiteral("Profondità:")), 0, 0);
    g->addWidget(numero(QStringLiteral("text3")), 0, 1);
    auto* l18 = campione(QStringLiteral("Label18"));
    g->addWidget(new QLabel(QStringLiteral("Colore:")), 1, 0);
    g->addWidget(l18, 1, 1);
    g->addWidget(bottoneColore(QStringLiteral("Command10"), l18), 1, 2);
    auto gruppo = [&](const QString& nome, const QString& titolo, int primo, const QStringList& voci) {
        auto* f = nomina(new QGroupBox(titolo), nome);
        auto* bg = new QButtonGroup(f);
        auto* fl = new QVBoxLayout(f);
        for (int i = 0; i < voci.size(); ++i) {
            auto* o = nomina(new QRadioButton(voci[i]), QStringLiteral("Option%1").arg(primo + i));
            bg->addButton(o, i);
            fl->addWidget(o);
        }
        bg->button(0)->setChecked(true);
        return std::pair{f, bg};
    };
    auto [f6, stile] = gruppo(QStringLiteral("Frame6"), QStringLiteral("Stile"), 15,
                              {QStringLiteral("Nessun muro"), QStringLiteral("Fondo unico"), QStringLiteral("Disegno")});
    auto [f7, disegno] = gruppo(QStringLiteral("Frame7"), QStringLiteral("Disegno"), 18,
                                {QStringLiteral("Leggero"), QStringLiteral("Medio"), QStringLiteral("Intenso")});
    stileMuro_ = stile;
    disegnoMuro_ = disegno;
    g->addWidget(f6, 2, 0);
    g->addWidget(f7, 2, 1);
    return w;
}

QWidget* DialogoParametriGrafico::schedaBase()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->addWidget(new QLabel(QStringLiteral("Altezza:")), 0, 0);
    g->addWidget(numero(QStringLiteral("text4")), 0, 1);
    auto* l21 = campione(QStringLiteral("Label21"));
    g->addWidget(new QLabel(QStringLiteral("Colore:")), 1, 0);
    g->addWidget(l21, 1, 1);
    g->addWidget(bottoneColore(QStringLiteral("Command11"), l21), 1, 2);
    g->setRowStretch(2, 1);
    return w;
}

QWidget* DialogoParametriGrafico::schedaNote()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    auto* testo5 = nomina(new QLineEdit, QStringLiteral("text5"));
    conMenuModifica(testo5);
    g->addWidget(new QLabel(QStringLiteral("Note")), 0, 0);
    g->addWidget(testo5, 0, 1, 1, 2);
    auto* f11 = nomina(new QGroupBox(QStringLiteral("Locazione")), QStringLiteral("Frame11"));
    posNote_ = posizioni(f11, QStringLiteral("Option30"),
                         {{"Nessuna", kNessuna},
                          {"In alto a sinistra", 0},
                          {"In alto", 1},
                          {"In alto a destra", 2},
                          {"A sinistra", 3},
                          {"A destra", 4},
                          {"In basso a sinistra", 5},
                          {"In basso", 6},
                          {"In basso a destra", 7}});
    g->addWidget(f11, 1, 0, 3, 1);
    g->addWidget(nomina(new QCheckBox(QStringLiteral("Ombreggiato")), QStringLiteral("Check11")), 1, 1);
    g->addWidget(nomina(new QCheckBox(QStringLiteral("Cornice")), QStringLiteral("Check12")), 2, 1);
    g->addWidget(bottoneCarattere(QStringLiteral("Command16"), caratteri_[2]), 3, 1);
    g->addWidget(nomina(new QCheckBox(QStringLiteral("Abilita gradazione colore")), QStringLiteral("Check10")), 4, 0);
    g->addWidget(gradazione({"Frame12", "List3", "Label25", "Command14", "Label26", "Command15"}), 5, 0, 1, 3);
    return w;
}

bool DialogoParametriGrafico::incorniciata(int i) const { return cornici_[size_t(i)]->frameShape() != QFrame::NoFrame; }

void DialogoParametriGrafico::scegli(int i)
{
    StatoParametri s = stato();
    scegliFigura(s, i, numeroSerie_);
    for (int k = 0; k < 10; ++k)
        cornici_[size_t(k)]->setFrameShape(k == i ? QFrame::Box : QFrame::NoFrame);
    for (int n = 0; n < 3; ++n)
        gruppi_[size_t(n)]->setEnabled(s.gruppoAbilitato[size_t(n)]);
}

bool DialogoParametriGrafico::caricaAnteprima(const QString& file)
{
    // Read as the chart reads it: a FIFO or an SVG naming outside files never holds the dialog.
    QByteArray dati;
    if (!leggiImmagine(file, dati))
        return false;
    QPixmap pm;
    if (file.right(3).compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        QSvgRenderer svg(dati);
        if (!svg.isValid())
            return false;
        pm = QPixmap(anteprima_->size());
        pm.fill(Qt::white);
        QPainter p(&pm);
        svg.render(&p);
    } else if (!pm.loadFromData(dati)) {
        return false;
    }
    anteprima_->setPixmap(pm.scaled(anteprima_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
}

void DialogoParametriGrafico::sfoglia()
{
    const QString file = chiediFile(this);
    static_cast<QLineEdit*>(controllo(QStringLiteral("text1")))->setText(file);
    if (file.isEmpty())
        anteprima_->clear();
    else
        caricaAnteprima(file);  // a file that cannot be loaded keeps the previous preview
}

void DialogoParametriGrafico::applica()
{
    applicaParametri(stato(), finestra_.modello());
    finestra_.grafico()->repaint();
}

bool DialogoParametriGrafico::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < 10; ++i)
            if (o == immagini_[size_t(i)]) {
                scegli(i);
                return true;
            }
    if (e->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent*>(e)->reason();
        if (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason) {
            if (o->objectName() == QLatin1String("Command13")) {
                tab_->tabBar()->setFocus();
                return false;
            }
            if (kVersoOk.contains(o->objectName()))
                ok_->setFocus();
        }
    }
    return QDialog::eventFilter(o, e);
}

StatoParametri DialogoParametriGrafico::stato() const
{
    auto check = [this](const char* n) { return static_cast<QCheckBox*>(controllo(QString::fromLatin1(n)))->isChecked(); };
    auto colore = [this](const char* n) { return coloreCampione(static_cast<QLabel*>(controllo(QString::fromLatin1(n)))); };
    auto riga = [this](const char* n) { return static_cast<QListWidget*>(controllo(QString::fromLatin1(n)))->currentRow(); };
    auto testo = [this](const char* n) { return static_cast<QLineEdit*>(controllo(QString::fromLatin1(n)))->text(); };
    auto valore = [this](const char* n) {
        auto* c = static_cast<CampoImporto*>(controllo(QString::fromLatin1(n)));
        c->prendiValore();
        return c->valore();
    };
    StatoParametri s;
    for (int i = 0; i < 10; ++i)
        if (incorniciata(i))
            s.figura = i;
    for (int n = 0; n < 3; ++n) {
        s.gruppoAbilitato[size_t(n)] = gruppi_[size_t(n)]->isEnabled();
        s.didascalia[size_t(n)] = gruppi_[size_t(n)]->title();
        s.opzioneSerie[size_t(n)] = gruppiSerie_[size_t(n)]->checkedId();
    }
    s.sfondo = {check("Check8"), riga("List1"), colore("Label2"), colore("Label4")};
    s.immagine = check("Check1");
    s.fileImmagine = testo("text1");
    s.spessoreCornice = valore("text2");
    s.coloreCornice = colore("Label9");
    s.cornice = check("Check2");
    s.ombra = check("Check3");
    s.titolo = {testo("Titolo"), posizioneScelta(posTitolo_), check("Check4"), check("Check7"),
                {check("Check9"), riga("List2"), colore("Label13"), colore("Label14")}, caratteri_[0]};
    s.legenda.posizione = posizioneScelta(posLegenda_);
    s.legenda.cornice = check("Check5");
    s.legenda.ombra = check("Check6");
    s.legenda.carattere = caratteri_[1];
    s.spessoreMuro = valore("text3");
    s.coloreMuro = colore("Label18");
    s.stileMuro = stileMuro_->checkedId();
    s.disegnoMuro = disegnoMuro_->checkedId();
    s.altezzaBase = valore("text4");
    s.coloreBase = colore("Label21");
    s.note = {testo("text5"), posizioneScelta(posNote_), check("Check11"), check("Check12"),
              {check("Check10"), riga("List3"), colore("Label25"), colore("Label26")}, caratteri_[2]};
    return s;
}

void DialogoParametriGrafico::mostra(const StatoParametri& s)
{
    auto check = [this](const char* n, bool v) { static_cast<QCheckBox*>(controllo(QString::fromLatin1(n)))->setChecked(v); };
    auto colore = [this](const char* n, int v) { coloraCampione(static_cast<QLabel*>(controllo(QString::fromLatin1(n))), v); };
    auto riga = [this](const char* n, int v) { static_cast<QListWidget*>(controllo(QString::fromLatin1(n)))->setCurrentRow(v); };
    auto testo = [this](const char* n, const QString& v) {
        static_cast<QLineEdit*>(controllo(QString::fromLatin1(n)))->setText(v);
    };
    auto valore = [this](const char* n, double v) { static_cast<CampoImporto*>(controllo(QString::fromLatin1(n)))->setValore(v); };
    auto gradiente = [&](const char* spunta, const char* lista, const char* da, const char* a, const GradienteParametri& g) {
        check(spunta, g.attivo);
        riga(lista, g.stile);
        colore(da, g.da);
        colore(a, g.a);
    };
    for (int k = 0; k < 10; ++k)
        cornici_[size_t(k)]->setFrameShape(k == s.figura ? QFrame::Box : QFrame::NoFrame);
    for (int n = 0; n < 3; ++n) {
        gruppi_[size_t(n)]->setEnabled(s.gruppoAbilitato[size_t(n)]);
        gruppi_[size_t(n)]->setTitle(s.didascalia[size_t(n)]);
        if (QAbstractButton* b = gruppiSerie_[size_t(n)]->button(s.opzioneSerie[size_t(n)]))
            b->setChecked(true);
    }
    gradiente("Check8", "List1", "Label2", "Label4", s.sfondo);
    check("Check1", s.immagine);
    testo("text1", s.fileImmagine);
    valore("text2", s.spessoreCornice);
    colore("Label9", s.coloreCornice);
    check("Check2", s.cornice);
    check("Check3", s.ombra);
    testo("Titolo", s.titolo.testo);
    selezionaPosizione(posTitolo_, s.titolo.posizione);
    check("Check4", s.titolo.ombra);
    check("Check7", s.titolo.cornice);
    gradiente("Check9", "List2", "Label13", "Label14", s.titolo.gradiente);
    selezionaPosizione(posLegenda_, s.legenda.posizione);
    check("Check5", s.legenda.cornice);
    check("Check6", s.legenda.ombra);
    valore("text3", s.spessoreMuro);
    colore("Label18", s.coloreMuro);
    if (QAbstractButton* b = stileMuro_->button(s.stileMuro))
        b->setChecked(true);
    if (QAbstractButton* b = disegnoMuro_->button(s.disegnoMuro))
        b->setChecked(true);
    valore("text4", s.altezzaBase);
    colore("Label21", s.coloreBase);
    testo("text5", s.note.testo);
    selezionaPosizione(posNote_, s.note.posizione);
    check("Check11", s.note.ombra);
    check("Check12", s.note.cornice);
    gradiente("Check10", "List3", "Label25", "Label26", s.note.gradiente);
    caratteri_ = {s.titolo.carattere, s.legenda.carattere, s.note.carattere};
}

}  // namespace lumera
