#include "warehouse/forms/articolo.h"

#include "core/context.h"
#include "core/forms/abbandono.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/forms/campoconto.h"
#include "vat/codiciiva.h"
#include "warehouse/forms/campoarticolo.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lumera {
namespace {

QLineEdit* casella(QWidget* parent, const char* nome, int lunghezza)
{
    auto* e = nominato(new QLineEdit(parent), QLatin1String(nome));
    e->setMaxLength(lunghezza);
    return e;
}

// The same display in both editions.
const FormatoImporto kFormatoProvvigione{3, 1, false, false, false};
const FormatoImporto kFormatoPeso{7, 3, false, false, false};
const FormatoImporto kFormatoPrezzo{9, 2, true, false, false};

// The VAT codes of the table, in its order; empty slots left out.
void riempiCodiciIva(QComboBox* c)
{
    for (const CodiceIva& v : codiciiva())
        if (!v.voce.codice.isEmpty())
            c->addItem(v.voce.codice);
    c->setCurrentIndex(-1);
}

QString scegliFigura(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(), QStringLiteral("Figure (*.bmp *.wmf)"), nullptr,
                                        QFileDialog::ReadOnly);
}

}  // namespace

FinestraArticolo::FinestraArticolo(bool variazione, QWidget* parent) : QWidget(parent), variazione_(variazione)
{
    setObjectName(variazione ? QStringLiteral("VARMAG") : QStringLiteral("REGMAG"));
    setWindowTitle(variazione ? QStringLiteral("Variazione articolo di magazzino")
                              : QStringLiteral("Registrazione articolo di magazzino"));
    sceltaFile = scegliFigura;

    auto* v = new QVBoxLayout(this);
    if (variazione_) {
        caricamento_ = nominato(new CampoArticolo(CampoArticolo::SubitoDopoScelta, this), QStringLiteral("text11"));
        auto* riga = new QHBoxLayout;
        auto* etichetta = new QLabel(QStringLiteral("Codice:"), this);
        etichetta->setBuddy(caricamento_);
        riga->addWidget(etichetta);
        riga->addWidget(caricamento_);
        riga->addStretch();
        v->addLayout(riga);
        caricamento_->installEventFilter(this);
        connect(caricamento_, &CampoArticolo::daVerificare, this, [this] { carica(); });
    }

    pagine_ = nominato(new QTabWidget(this), QStringLiteral("SSTab1"));
    pagine_->addTab(paginaParametri(), QStringLiteral("Parametri"));
    pagine_->addTab(paginaListini(), QStringLiteral("Listini  "));
    pagine_->addTab(paginaImmagine(), QStringLiteral("Immagine"));
    v->addWidget(pagine_);

    registra_ = nominato(new QPushButton(QStringLiteral("&Registra"), this), QStringLiteral("Command1"));
    annulla_ = nominato(new QPushButton(QStringLiteral("&Annulla"), this), QStringLiteral("Command2"));
    v->addLayout(rigaPulsanti({registra_, annulla_}));
    connect(registra_, &QPushButton::clicked, this, [this] { registra(); });
    connect(annulla_, &QPushButton::clicked, this, [this] {
        chiusura_ = true;
        if (close())
            codice_->clear();
        else
            chiusura_ = false;  // "No": the window stays as typed
    });
    // The last box of "Parametri" and the browse button lead to "&Registra".
    setTabOrder(libero2_, registra_);
    setTabOrder(registra_, annulla_);

    riempiCodiciIva(codiceIva_);
    if (variazione_) {
        abilitaPagine(false);
        caricamento_->setFocus();
    } else {
        codice_->setFocus();
        abbandono_ = new DomandaAbbandono(this);
    }
    ui().setBusy(false);
}

QWidget* FinestraArticolo::paginaParametri()
{
    auto* p = new QWidget(this);
    codice_ = casella(p, "text1", kLunghezzaCodiceArticolo);
    barre_ = nominato(new CampoNumerico(kLunghezzaCodiceArticolo, p), QStringLiteral("text2"));
    codiceFornitore_ = casella(p, "text3", kLunghezzaCodiceArticolo);
    descrizione_ = casella(p, "text4", kLunghezzaDescrizioneArticolo);
    alt1_ = casella(p, "text5", kLunghezzaDescrizioneArticolo);
    alt2_ = casella(p, "text6", kLunghezzaDescrizioneArticolo);
    unita_ = casella(p, "text7", 2);
    codiceIva_ = nominato(new QComboBox(p), QStringLiteral("Combo1"));
    codiceIva_->setEditable(false);
    provvigione_ = nominato(new CampoImporto(kFormatoProvvigione, p), QStringLiteral("Text8"));
    peso_ = nominato(new CampoImporto(kFormatoPeso, p), QStringLiteral("Text9"));
    contropartita_ = nominato(new CampoConto(5, kSottoconto, p), QStringLiteral("text10"));
    contropartita_->setMaxLength(kLunghezzaDescrizioneConto);
    categoria_ = casella(p, "text12", 10);
    libero1_ = casella(p, "text13", 10);
    libero2_ = casella(p, "text14", 10);
    if (variazione_)
        codice_->setReadOnly(true);  // the rewrite reaches only the loaded article
    else
        codice_->installEventFilter(this);

    auto* g = new QGridLayout(p);
    auto* sinistra = new QFormLayout;
    sinistra->addRow(QStringLiteral("Codice articolo"), codice_);
    sinistra->addRow(QStringLiteral("Codice a barre"), barre_);
    sinistra->addRow(QStringLiteral("Codice fornitore"), codiceFornitore_);
    sinistra->addRow(QStringLiteral("Descrizione "), descrizione_);
    sinistra->addRow(QStringLiteral("Descrizione alternativa 1°"), alt1_);
    sinistra->addRow(QStringLiteral("Descrizione alternativa 2°"), alt2_);
    sinistra->addRow(QStringLiteral("Contropartita contabile"), contropartita_);
    auto* destra = new QFormLayout;
    destra->addRow(QStringLiteral("U.M."), unita_);
    destra->addRow(QStringLiteral("Codice Iva"), codiceIva_);
    destra->addRow(QStringLiteral("Provv."), provvigione_);
    destra->addRow(QStringLiteral("Peso"), peso_);
    destra->addRow(QStringLiteral("Categoria"), categoria_);
    destra->addRow(QStringLiteral("Campo libero 1"), libero1_);
    destra->addRow(QStringLiteral("Campo libero 2"), libero2_);
    g->addLayout(sinistra, 0, 0);
    g->addLayout(destra, 0, 1);
    g->setRowStretch(1, 1);
    return p;
}

QWidget* FinestraArticolo::paginaListini()
{
    auto* p = new QWidget(this);
    auto* g = new QGridLayout(p);
    constexpr int kRighe = 10;
    for (int n = 1; n <= kListiniArticolo; ++n) {
        auto* prezzo = nominato(new CampoImporto(kFormatoPrezzo, p), QStringLiteral("listino%1").arg(n));
        listini_[size_t(n)] = prezzo;
        auto* etichetta = new QLabel(QStringLiteral("%1°").arg(n), p);
        etichetta->setBuddy(prezzo);
        const int riga = (n - 1) % kRighe, colonna = (n - 1) / kRighe * 2;
        g->addWidget(etichetta, riga, colonna, Qt::AlignRight);
        g->addWidget(prezzo, riga, colonna + 1);
    }
    return p;
}

QWidget* FinestraArticolo::paginaImmagine()
{
    auto* p = new QWidget(this);
    figura_ = nominato(new QLineEdit(p), QStringLiteral("text20"));
    figura_->installEventFilter(this);
    immagine_ = nominato(new QLabel(p), QStringLiteral("Picture1"));
    immagine_->setMinimumSize(240, 180);
    immagine_->setAlignment(Qt::AlignCenter);
    immagine_->setFrameShape(QFrame::StyledPanel);
    sfoglia_ = nominato(new QPushButton(variazione_ ? QStringLiteral("Sfoglia") : QStringLiteral("&Sfoglia"), p),
                        QStringLiteral("Command3"));
    connect(sfoglia_, &QPushButton::clicked, this, [this] { sfoglia(); });
    auto* v = new QVBoxLayout(p);
    auto* riga = new QHBoxLayout;
    auto* etichetta = new QLabel(QStringLiteral("File:"), p);
    etichetta->setBuddy(figura_);
    riga->addWidget(etichetta);
    riga->addWidget(figura_, 1);
    riga->addWidget(sfoglia_);
    v->addLayout(riga);
    v->addWidget(immagine_, 1);
    return p;
}

SchedaArticolo FinestraArticolo::scheda() const
{
    SchedaArticolo s;
    s.codice = codice_->text();
    s.codicebarre = barre_->text();
    s.codicefornitore = codiceFornitore_->text();
    s.descrizione = descrizione_->text();
    s.descrizionealt1 = alt1_->text();
    s.descrizionealt2 = alt2_->text();
    s.unitamisura = unita_->text();
    s.codiva = codiceIva_->currentIndex() < 0 ? QString() : codiceIva_->currentText();
    provvigione_->prendiValore();
    s.provvigione = provvigione_->valore();
    peso_->prendiValore();
    s.peso = peso_->valore();
    s.contropartita = contropartita_->text();
    s.categoria = categoria_->text();
    s.campolibero1 = libero1_->text();
    s.campolibero2 = libero2_->text();
    for (int n = 1; n <= kListiniArticolo; ++n) {
        listini_[size_t(n)]->prendiValore();
        s.listino[size_t(n)] = listini_[size_t(n)]->valore();
    }
    s.figura = figura_->text();
    return s;
}

void FinestraArticolo::impostaScheda(const SchedaArticolo& s)
{
    codice_->setText(s.codice);
    barre_->setText(s.codicebarre);
    codiceFornitore_->setText(s.codicefornitore);
    descrizione_->setText(s.descrizione);
    alt1_->setText(s.descrizionealt1);
    alt2_->setText(s.descrizionealt2);
    unita_->setText(s.unitamisura);
    // No entry equal to the code: the list keeps its selection.
    if (const int i = codiceIva_->findText(s.codiva, Qt::MatchExactly | Qt::MatchCaseSensitive); i >= 0)
        codiceIva_->setCurrentIndex(i);
    provvigione_->setValore(s.provvigione);
    peso_->setValore(s.peso);
    contropartita_->setText(s.contropartita);
    categoria_->setText(s.categoria);
    libero1_->setText(s.campolibero1);
    libero2_->setText(s.campolibero2);
    for (int n = 1; n <= kListiniArticolo; ++n)
        listini_[size_t(n)]->setValore(s.listino[size_t(n)]);
    figura_->setText(s.figura);
    immagine_->clear();
    if (!s.figura.isEmpty())
        mostraFigura(s.figura);  // a picture that does not load is ignored
}

// What "&Registra" empties: every box but the counter-account and the VAT
// code (VARMAG empties the counter-account too).
void FinestraArticolo::svuota()
{
    for (QLineEdit* e : {codice_, static_cast<QLineEdit*>(barre_), codiceFornitore_, descrizione_, alt1_, alt2_,
                         unita_, categoria_, libero1_, libero2_, figura_})
        e->clear();
    provvigione_->setValore(0);
    peso_->setValore(0);
    for (int n = 1; n <= kListiniArticolo; ++n)
        listini_[size_t(n)]->setValore(0);
    immagine_->clear();
    if (variazione_)
        contropartita_->clear();
    pagine_->setCurrentIndex(0);
}

void FinestraArticolo::abilitaPagine(bool attive)
{
    pagine_->setEnabled(attive);
}

void FinestraArticolo::focusSu(CasellaArticolo c)
{
    QWidget* w = nullptr;
    switch (c) {
    case CasellaArticolo::Codice: w = codice_; break;
    case CasellaArticolo::CodiceBarre: w = barre_; break;
    case CasellaArticolo::CodiceFornitore: w = codiceFornitore_; break;
    case CasellaArticolo::Contropartita: w = contropartita_; break;
    case CasellaArticolo::CodiceIva: w = codiceIva_; break;
    case CasellaArticolo::Caricamento: w = caricamento_; break;
    case CasellaArticolo::Nessuna: break;
    }
    if (!w)
        return;
    pagine_->setCurrentIndex(0);
    tornaA(w);
}

void FinestraArticolo::registra()
{
    EsitoArticolo e;
    if (variazione_) {
        e = variaArticolo(codiceCaricato_, scheda());
    } else {
        e = registraArticolo(scheda());
    }
    if (!e.fatto()) {
        if (e.esito == EsitoArticolo::Rifiutato)
            focusSu(e.rifiuto.casella);
        return;
    }
    svuota();
    if (abbandono_)
        if (abbandono_)
            abbandono_->pulita();
    if (variazione_) {
        codiceCaricato_.clear();
        abilitaPagine(false);
        tornaA(caricamento_);
    } else {
        tornaA(codice_);
    }
}

void FinestraArticolo::carica()
{
    if (!caricamento_)
        return;
    caricamento_->setStyleSheet(QString());
    const QString codice = caricamento_->text();
    if (codice.isEmpty())
        return;
    const CaricamentoArticolo c = caricaArticolo(codice);
    if (!c.caricato()) {
        rifiuto(articoloNonTrovato(codice));
        caricamento_->clear();
        tornaA(caricamento_);
        return;
    }
    svuota();
    contropartita_->clear();
    abilitaPagine(true);
    impostaScheda(c.scheda);
    codiceCaricato_ = c.articolo.codice;
    caricamento_->clear();
    tornaA(caricamento_);
}

void FinestraArticolo::lasciatoCodice()
{
    if (chiusura_ || variazione_)
        return;
    const RifiutoArticolo r = controllaCodiceNuovo(codice_->text());
    if (r.rifiutato) {
        mostraRifiuto(r);
        tornaA(codice_);
    }
}

bool FinestraArticolo::mostraFigura(const QString& percorso)
{
    const QPixmap figura(percorso);
    if (!figura.isNull()) {
        immagine_->setPixmap(figura.scaled(immagine_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return true;
    }
    immagine_->clear();
    const QFileInfo file(percorso);
    if (file.isFile() && file.suffix().compare(QLatin1String("wmf"), Qt::CaseInsensitive) == 0) {
        immagine_->setText(QStringLiteral("Immagine WMF: non visualizzabile"));
        return true;
    }
    return false;
}

void FinestraArticolo::lasciataFigura()
{
    if (chiusura_)
        return;
    if (figura_->text().isEmpty()) {
        immagine_->clear();
        return;
    }
    if (!mostraFigura(figura_->text())) {
        rifiuto(QStringLiteral("Immagine \"%1\" non trovata o non leggibile").arg(figura_->text()));
        figura_->clear();
    }
}

void FinestraArticolo::sfoglia()
{
    const QString percorso = sceltaFile(this);
    if (percorso.isEmpty())
        return;
    figura_->setText(percorso);
    mostraFigura(percorso);  // the path stays even when it shows nothing
}

bool FinestraArticolo::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && uscitaVera(e)) {
        if (o == codice_)
            lasciatoCodice();
        else if (o == figura_)
            lasciataFigura();
    } else if (o == caricamento_ && e->type() == QEvent::FocusIn) {
        caricamento_->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
        caricamento_->selectAll();
    } else if (o == caricamento_ && e->type() == QEvent::FocusOut) {
        caricamento_->setStyleSheet(QString());
    }
    return QWidget::eventFilter(o, e);
}

void FinestraArticolo::keyPressEvent(QKeyEvent* e)
{
    // Esc in "Codice:" closes VARMAG; elsewhere it does nothing.
    if (e->key() == Qt::Key_Escape) {
        if (variazione_ && caricamento_->hasFocus()) {
            chiusura_ = true;
            close();
        }
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void FinestraArticolo::showEvent(QShowEvent* e)
{
    chiusura_ = false;
    QWidget::showEvent(e);
}

void FinestraArticolo::closeEvent(QCloseEvent* e)
{
    chiusura_ = true;
    cancellasuggerimento();
    QWidget::closeEvent(e);
    if (!e->isAccepted())
        chiusura_ = false;
}

}  // namespace lumera
