#include "documents/forms/vistadocumento.h"

#include "core/context.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "documents/print.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace lumera {
namespace {

QLabel* valoreFisso(const QString& nome)
{
    auto* l = nominato(new QLabel, nome);
    l->setFont(fontFisso());
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 14);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Centred across, its top at 1/`parte` of the height left free.
void posiziona(QWidget* w, int parte)
{
    const QScreen* s = w->screen();
    if (!s)
        return;
    const QRect r = s->availableGeometry();
    w->adjustSize();
    w->move(r.x() + (r.width() - w->width()) / 2, r.y() + std::max(0, (r.height() - w->height()) / parte));
}

bool tastoDestro(QEvent* e)
{
    return e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton;
}

}  // namespace

// ---- The panel ------------------------------------------------------------------------

PannelloDocumento::PannelloDocumento(QWidget* parent) : QWidget(parent)
{
    auto* testa = nominato(new QLabel(intestazioneRighe()), QStringLiteral("Label1"));
    testa->setFont(fontFisso());
    lista_ = nominato(new QListWidget, QStringLiteral("List1"));
    lista_->setFont(fontFisso());
    lista_->setMinimumWidth(lista_->fontMetrics().horizontalAdvance(QString(92, QLatin1Char('0'))));
    lista_->setMinimumHeight(lista_->fontMetrics().height() * 12);

    auto* totali = new QGridLayout;
    const char* righe[2][4] = {{"Tot.merce:", "Trasporto:", "Varie:", "Imp.:"},
                               {"Sc. cassa:", "Imballo:", "Bollo:", "Iva:"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            const QString d = QString::fromLatin1(righe[r][c]);
            totali->addWidget(new QLabel(d), r, 2 * c);
            totali->addWidget(valori_[d] = valoreFisso(d), r, 2 * c + 1);
        }
    totali->addWidget(new QLabel(QStringLiteral("Totale ")), 0, 8);
    totali->addWidget(valori_[QStringLiteral("Totale ")] = valoreFisso(QStringLiteral("Totale ")), 1, 8);

    spedizione_ = nominato(new QGroupBox(QStringLiteral("Dati spedizione"), this), QStringLiteral("Frame1"));
    auto* g = new QGridLayout(spedizione_);
    int riga = 0;
    for (const char* d : {"Porto:", "A mezzo:", "Vettore:", "N. colli:", "Peso netto:", "Peso lordo:", "Data:", "Ora:"}) {
        const QString t = QString::fromUtf8(d);
        g->addWidget(new QLabel(t), riga, 0);
        auto* v = valoreFisso(t);
        v->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        v->setMinimumWidth(v->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('0'))));
        g->addWidget(valori_[t] = v, riga++, 1);
    }
    spedizione_->hide();

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(testa);
    v->addWidget(lista_, 1);
    v->addLayout(totali);
    for (QObject* o : {static_cast<QObject*>(lista_->viewport()), static_cast<QObject*>(spedizione_)})
        o->installEventFilter(this);
}

void PannelloDocumento::azzera()
{
    lista_->clear();
    for (auto& [d, l] : valori_)
        l->clear();
}

void PannelloDocumento::mostra(const ContenutoDocumento& c)
{
    azzera();
    lista_->addItems(c.righe);
    const TotaliVista& t = c.totali;
    const std::pair<const char*, const QString*> totali[] = {
        {"Tot.merce:", &t.merce}, {"Trasporto:", &t.trasporto}, {"Imballo:", &t.imballo},
        {"Varie:", &t.varie},     {"Bollo:", &t.bollo},         {"Sc. cassa:", &t.scontocassa},
        {"Imp.:", &t.imponibile}, {"Iva:", &t.iva},             {"Totale ", &t.totale}};
    for (const auto& [d, v] : totali)
        valori_.at(QString::fromLatin1(d))->setText(*v);
    const SpedizioneVista& s = c.spedizione;
    const std::pair<const char*, const QString*> spedizione[] = {
        {"Porto:", &s.porto},           {"A mezzo:", &s.mezzo},          {"Vettore:", &s.vettore},
        {"N. colli:", &s.colli},        {"Peso netto:", &s.pesonetto}, {"Peso lordo:", &s.pesolordo},
        {"Data:", &s.data},             {"Ora:", &s.ora}};
    for (const auto& [d, v] : spedizione)
        valori_.at(QString::fromLatin1(d))->setText(*v);
}

bool PannelloDocumento::tasto(QWidget* finestra, const QKeyEvent* e)
{
    if (e->key() != Qt::Key_Escape)
        return false;
    if (spedizioneVisibile())
        nascondiSpedizione();
    else
        finestra->close();
    return true;
}

bool PannelloDocumento::clic(const QMouseEvent* e)
{
    if (e->button() != Qt::RightButton)
        return false;
    alternaSpedizione();
    return true;
}

void PannelloDocumento::alternaSpedizione()
{
    if (spedizione_->isVisible()) {
        spedizione_->hide();
        return;
    }
    // Laid over the list.
    spedizione_->adjustSize();
    spedizione_->move(lista_->geometry().topLeft() + QPoint(8, 8));
    spedizione_->raise();
    spedizione_->show();
}

bool PannelloDocumento::spedizioneVisibile() const { return spedizione_->isVisible(); }
void PannelloDocumento::nascondiSpedizione() { spedizione_->hide(); }

bool PannelloDocumento::eventFilter(QObject* o, QEvent* e)
{
    if (tastoDestro(e)) {
        alternaSpedizione();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// ---- The popup -------------------------------------------------------------------------

namespace {
QPointer<PopupDocumento> popupAperto;
}

PopupDocumento::PopupDocumento(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("VISDOC1"));
    setWindowTitle(QStringLiteral("Documento"));
    setAttribute(Qt::WA_DeleteOnClose);
    pannello_ = new PannelloDocumento(this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(pannello_);
    posiziona(this, 4);
}

void PopupDocumento::azzeravisdoc1() { pannello_->azzera(); }

bool PopupDocumento::visualvisdoc1()
{
    Consegne& c = contesto().consegne;
    RecDocumenti d;
    const int s = leggiDocumentoVista(c.documentoscelto, d);
    contesto().archivi.statoarchivio = s;
    if (s != VmxOk) {
        close();
        return false;
    }
    pannello_->mostra(contenutoDocumento(d));
    return true;
}

void PopupDocumento::keyPressEvent(QKeyEvent* e)
{
    if (!pannello_->tasto(this, e))
        QWidget::keyPressEvent(e);
}

void PopupDocumento::mousePressEvent(QMouseEvent* e)
{
    if (!pannello_->clic(e))
        QWidget::mousePressEvent(e);
}

PopupDocumento* popupDocumento() { return popupAperto.data(); }

bool mostraPopupDocumento()
{
    if (contesto().consegne.documentoscelto.trimmed().isEmpty())
        return false;
    const bool nuovo = popupAperto.isNull();
    if (nuovo)
        popupAperto = new PopupDocumento(QApplication::activeWindow());
    PopupDocumento* p = popupAperto.data();
    p->azzeravisdoc1();
    if (!p->visualvisdoc1()) {
        if (nuovo)
            delete p;  // never seen: gone at once
        return false;  // an open one closed itself
    }
    p->show();
    p->raise();
    p->activateWindow();
    return true;
}

// ---- The view by kind and number -----------------------------------------------------------

VistaDocumenti::VistaDocumenti(QWidget* parent) : QWidget(parent)
{
    BusyScope attesa;
    setObjectName(QStringLiteral("VISDOC"));
    setWindowTitle(QStringLiteral("Visualizzazione documento"));
    auto* frame = nominato(new QGroupBox(QStringLiteral("Documento")), QStringLiteral("Frame1"));
    auto* gf = new QGridLayout(frame);
    gruppo_ = new QButtonGroup(this);
    for (int k = 1; k <= kOpzioniDocumento; ++k) {
        auto* b = nominato(new QRadioButton(QString::fromLatin1(opzioneDocumento(k).didascalia)),
                           QStringLiteral("Option%1").arg(k));
        tipi_[std::size_t(k)] = b;
        gruppo_->addButton(b, k);
        gf->addWidget(b, (k - 1) % 4, (k - 1) / 4);
        connect(b, &QRadioButton::clicked, this, [this, k] { scegliTipo(k); });
    }
    numero_ = nominato(new CampoNumerico(6), QStringLiteral("text3"));
    numeroR_ = nominato(new CampoNumerico(6), QStringLiteral("text1"));
    registro_ = nominato(new QLineEdit(QStringLiteral("1")), QStringLiteral("text2"));
    registro_->setMaxLength(1);
    registro_->setToolTip(QStringLiteral("Numero di registro"));
    registro_->setFixedWidth(misuraCasella(registro_, QStringLiteral("00")).width());
    for (QLineEdit* c : {static_cast<QLineEdit*>(numero_), static_cast<QLineEdit*>(numeroR_), registro_})
        conMenuModifica(c);
    auto fisso = [](const QString& nome) {
        auto* l = nominato(new QLabel, nome);
        l->setFont(fontFisso());
        return l;
    };
    data_ = fisso(QStringLiteral("Label3"));
    ordine_ = fisso(QStringLiteral("Label5"));
    dataOrdine_ = fisso(QStringLiteral("Label7"));
    nome_ = fisso(QStringLiteral("Label9"));
    didascaliaParte_ = nominato(new QLabel(QStringLiteral("Cliente:")), QStringLiteral("Label8"));
    didascaliaOrdine_ = nominato(new QLabel(QStringLiteral("Ordine:")), QStringLiteral("Label4"));
    didascaliaDataOrdine_ = nominato(new QLabel(QStringLiteral("Data ord.:")), QStringLiteral("Label6"));
    auto* testa = new QGridLayout;
    auto* numeri = new QHBoxLayout;
    numeri->addWidget(registro_);
    numeri->addWidget(numeroR_);
    numeri->addWidget(numero_);
    testa->addWidget(new QLabel(QStringLiteral("Numero:")), 0, 0);
    testa->addLayout(numeri, 0, 1);
    testa->addWidget(new QLabel(QStringLiteral("Data:")), 0, 2);
    testa->addWidget(data_, 0, 3);
    testa->addWidget(didascaliaOrdine_, 1, 0);
    testa->addWidget(ordine_, 1, 1);
    testa->addWidget(didascaliaDataOrdine_, 1, 2);
    testa->addWidget(dataOrdine_, 1, 3);
    testa->addWidget(didascaliaParte_, 2, 0);
    testa->addWidget(nome_, 2, 1, 1, 3);
    auto* alto = new QHBoxLayout;
    alto->addWidget(frame);
    alto->addLayout(testa, 1);
    pannello_ = new PannelloDocumento(this);
    auto* v = new QVBoxLayout(this);
    v->addLayout(alto);
    v->addWidget(pannello_, 1);
    for (QWidget* w : {static_cast<QWidget*>(numero_), static_cast<QWidget*>(numeroR_)})
        w->installEventFilter(this);
    pannello_->lista()->viewport()->installEventFilter(this);
    registro_->hide();
    numeroR_->hide();
    tipi_[1]->setChecked(true);
    // Reading order: the kind, the number, the lines.
    std::vector<QWidget*> ordine(tipi_.begin() + 1, tipi_.end());
    ordine.insert(ordine.end(), {registro_, numeroR_, numero_, pannello_->lista()});
    catenaTab(ordine);
    tipi_[1]->setFocus(Qt::OtherFocusReason);
    posiziona(this, 8);
}

CampoNumerico* VistaDocumenti::numeroVisibile() const
{
    return opzioneDocumento(opzione_).conRegistro ? numeroR_ : numero_;
}

void VistaDocumenti::scegliTipo(int opzione)
{
    opzione_ = opzione;
    const bool registro = opzioneDocumento(opzione).conRegistro;
    registro_->setVisible(registro);
    numeroR_->setVisible(registro);
    numero_->setVisible(!registro);
    const DidascalieOrdine d = didascalieOrdine(opzione);
    didascaliaOrdine_->setText(QString::fromLatin1(d.numero));
    didascaliaDataOrdine_->setText(QString::fromLatin1(d.data));
    azzeravisdoc();
}

void VistaDocumenti::azzeravisdoc()
{
    pannello_->azzera();
    numero_->clear();
    numeroR_->clear();
    for (QLabel* l : {data_, nome_, ordine_, dataOrdine_})
        l->clear();
}

void VistaDocumenti::visualvisdoc()
{
    CampoNumerico* campo = numeroVisibile();
    const VistaTrovata v = cercaVista(opzione_, registro_->text(), campo->text());
    if (!v.trovato()) {
        rifiuto(QStringLiteral("Documento non trovato"));
        tornaA(campo);
        return;
    }
    data_->setText(v.data);
    registro_->setText(v.registro);
    ordine_->setText(v.ordine);
    dataOrdine_->setText(v.dataordine);
    if (v.parteMancante)
        segnalaParteMancante();
    nome_->setText(v.nome);
    didascaliaParte_->setText(v.didascaliaParte);
    pannello_->mostra(contenutoDocumento(v.record));
}

bool VistaDocumenti::eventFilter(QObject* o, QEvent* e)
{
    if (o == numero_ || o == numeroR_) {
        if (e->type() == QEvent::FocusIn && uscitaVera(e))
            azzeravisdoc();
        else if (e->type() == QEvent::FocusOut && uscitaVera(e) && isVisible() &&
                 !static_cast<QLineEdit*>(o)->text().isEmpty())
            visualvisdoc();
    } else if (tastoDestro(e)) {
        pannello_->alternaSpedizione();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void VistaDocumenti::keyPressEvent(QKeyEvent* e)
{
    if (!pannello_->tasto(this, e))
        QWidget::keyPressEvent(e);
}

void VistaDocumenti::mousePressEvent(QMouseEvent* e)
{
    if (!pannello_->clic(e))
        QWidget::mousePressEvent(e);
}

// ---- Open documents ---------------------------------------------------------------------------

namespace {
QPointer<DocumentiSospesi> sospesiAperti;
}

// The rows of the open list, each text composed when the view asks for it.
class DocumentiSospesi::Modello : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    void imposta(RigheSospesi righe)
    {
        beginResetModel();
        righe_ = std::move(righe);
        endResetModel();
    }
    int rowCount(const QModelIndex& genitore) const override { return genitore.isValid() ? 0 : righe_.size(); }
    QVariant data(const QModelIndex& i, int ruolo) const override
    {
        if (!i.isValid() || i.row() >= righe_.size() || ruolo != Qt::DisplayRole)
            return {};
        return righe_[i.row()];
    }

private:
    RigheSospesi righe_;
};

DocumentiSospesi* documentiSospesi() { return sospesiAperti.data(); }

DocumentiSospesi::DocumentiSospesi(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DOCSOSP"));
    setWindowTitle(QStringLiteral("Documenti sospesi"));
    auto* frame = nominato(new QGroupBox(QStringLiteral("Documento")), QStringLiteral("Frame1"));
    auto* gf = new QGridLayout(frame);
    auto* gruppo = new QButtonGroup(this);
    for (int k = 1; k <= kTipiSospesi; ++k) {
        auto* b = nominato(new QRadioButton(QString::fromLatin1(tipoSospesi(k).didascalia)),
                           QStringLiteral("Option1_%1").arg(k));
        tipi_[std::size_t(k)] = b;
        gruppo->addButton(b, k);
        gf->addWidget(b, (k - 1) % 3, (k - 1) / 3);
        connect(b, &QRadioButton::clicked, this, [this, k] { listasospesi(k); });
    }
    intestazione_ = nominato(new QLabel(intestazioneSospesi(4)), QStringLiteral("Label1"));
    intestazione_->setFont(fontFisso());
    modello_ = new Modello(this);
    lista_ = nominato(new QListView, QStringLiteral("List1"));
    lista_->setModel(modello_);
    lista_->setUniformItemSizes(true);  // thousands of rows: no per-row measuring
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->setFont(fontFisso());
    lista_->setMinimumWidth(lista_->fontMetrics().horizontalAdvance(QString(76, QLatin1Char('0'))));
    lista_->setMinimumHeight(lista_->fontMetrics().height() * 15);
    lista_->viewport()->installEventFilter(this);
    lista_->installEventFilter(this);
    connect(lista_, &QListView::doubleClicked, this, [this] { docsosp_visual(); });
    totale_ = nominato(new QLabel, QStringLiteral("Label3"));
    totale_->setFont(fontFisso());
    totale_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* etichettaTotale = new QLabel(QStringLiteral("Totale:"));
    etichettaTotale->setFont(fontFisso());
    auto* piede = new QHBoxLayout;
    piede->addStretch(1);
    piede->addWidget(etichettaTotale);
    piede->addWidget(totale_);
    auto* v = new QVBoxLayout(this);
    v->addWidget(frame);
    v->addWidget(intestazione_);
    v->addWidget(lista_, 1);
    v->addLayout(piede);
    tipi_[4]->setChecked(true);
    sospesiAperti = this;
    listasospesi(4);
    posiziona(this, 8);
}

DocumentiSospesi::~DocumentiSospesi() = default;

void DocumentiSospesi::listasospesi(int k)
{
    BusyScope attesa;
    k_ = k;
    intestazione_->setText(intestazioneSospesi(k));
    modello_->imposta(RigheSospesi());
    const Edition edizione = contesto().sessione.edizione;
    const ElencoSospesi e = elencoSospesi(k, edizione);
    modello_->imposta(e.righe);
    totale_->setText(testoTotaleSospesi(e.totale, edizione));
}

QString DocumentiSospesi::rigaScelta() const
{
    const QModelIndex i = lista_->currentIndex();
    return i.isValid() && lista_->selectionModel()->isSelected(i) ? i.data().toString() : QString();
}

void DocumentiSospesi::docsosp_visual()
{
    const QString riga = rigaScelta();
    if (riga.right(8).trimmed().isEmpty())
        return;
    contesto().consegne.documentoscelto = riga.right(8);
    mostraPopupDocumento();
}

void DocumentiSospesi::docsosp_ristampa()
{
    const QString chiave = rigaScelta().right(8);
    if (chiave.trimmed().isEmpty())
        return;
    contesto().consegne.documentoscelto = chiave;
    RecDocumenti d;
    if (leggiDocumentoVista(chiave, d) != VmxOk)
        return;
    consegna_ = consegnaDaRecord(chiave, d, QString::fromLatin1(tipoSospesi(k_).codice));
    stampamodulo(consegna_);
}

void DocumentiSospesi::docsosp_successivo()
{
    const OspiteFinestre* o = ospiteFinestre();
    const Successivo s = documentoSuccessivo(rigaScelta(), k_, o && o->voceAbilitata(QStringLiteral("mt3")));
    if (s.documentoscelto.trimmed().isEmpty() || s.tipoprecedente.isEmpty())
        return;
    Consegne& c = contesto().consegne;
    c.documentoscelto = s.documentoscelto;
    c.tipoprecedente = s.tipoprecedente;
    c.numeroprecedente = s.numeroprecedente;
    if (s.apri)
        ospiteFinestre()->mostraFinestra(QStringLiteral("PREDOC"), false);
}

bool DocumentiSospesi::eventFilter(QObject* o, QEvent* e)
{
    if (o == lista_->viewport() && tastoDestro(e)) {
        // pop5 on the row already selected: the press does not move it.
        if (OspiteFinestre* h = ospiteFinestre())
            h->apriMenu(QStringLiteral("pop5"), static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
        return true;
    }
    if (o == lista_ && e->type() == QEvent::KeyPress) {
        const int t = static_cast<QKeyEvent*>(e)->key();
        if (t == Qt::Key_Return || t == Qt::Key_Enter) {
            docsosp_visual();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void DocumentiSospesi::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace lumera
