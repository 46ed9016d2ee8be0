#include "warehouse/forms/schedamagazzino.h"

#include "core/context.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "printing/forms/grafico.h"
#include "warehouse/forms/campoarticolo.h"
#include "warehouse/statistichearticolo.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lumera {
namespace {
constexpr int kListini = 50;
}  // namespace

struct FinestraSchedaMagazzino::Mensili {
    DatiMensili anno, precedente;
};

FinestraSchedaMagazzino::FinestraSchedaMagazzino(QWidget* parent) : FinestraSchedaMagazzino(Ambito::Lavoro, parent) {}

FinestraSchedaMagazzino::~FinestraSchedaMagazzino() = default;

FinestraSchedaMagazzino::FinestraSchedaMagazzino(Ambito ambito, QWidget* parent)
    : QWidget(parent), ambito_(ambito), dati_(std::make_unique<Mensili>())
{
    const bool tutti = ambito == Ambito::Tutti;
    setObjectName(tutti ? QStringLiteral("VISMAG") : QStringLiteral("VISMAG1"));
    setWindowTitle(tutti ? QStringLiteral("Scheda articolo del magazzino") : titoloSchedaMagazzino());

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
                            {tutti ? "Prezzo medio acq:" : "Prezzo medio acq.:", &S::prezzomedioacquisto},
                            {"Prezzo medio vend.:", &S::prezzomediovendita},
                            {"Ultima data acq.:", &S::dataultimoacquisto},
                            {"Ultima data vend.:", &S::dataultimavendita}}),
                    QStringLiteral("Contabili"));
    if (tutti) {
        pagine_->addTab(paginaListini(), QStringLiteral("Listini  "));
        pagine_->addTab(paginaStatistiche(), QStringLiteral("Statistiche"));
        pagine_->addTab(paginaGrafici(), QStringLiteral("Grafici"));
    }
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
    if (campo)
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
    if (ambito_ == Ambito::Tutti) {
        // The field keeps its text; a code not found keeps the card too.
        const LetturaSchedaGenerale l = leggiSchedaGenerale(codice);
        if (!l.trovato()) {
            rifiuto(articoloNonTrovato(codice));
            tornaA(codice_);
            return;
        }
        mostra(l.scheda);
        for (int n = 1; n <= kListini; ++n)
            listini_[size_t(n)]->setText(l.listini[size_t(n)]);
        svuotaTabella();
        azzeraMensili();
        return;
    }
    const LetturaScheda l = leggiSchedaMagazzino(codice);
    if (l.trovato())
        mostra(l.scheda);
    else
        rifiuto(articoloNonTrovato(codice));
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

QWidget* FinestraSchedaMagazzino::paginaListini()
{
    auto* p = new QWidget(this);
    auto* g = new QGridLayout(p);
    constexpr int kRighe = 10;
    for (int n = 1; n <= kListini; ++n) {
        QLineEdit* e = nuovaCasella(p, QStringLiteral("%1°").arg(n), nullptr);
        e->setAlignment(Qt::AlignRight);
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("999.999.999,99")));
        listini_[size_t(n)] = e;
        const int riga = (n - 1) % kRighe, colonna = (n - 1) / kRighe * 2;
        g->addWidget(new QLabel(QStringLiteral("%1°").arg(n), p), riga, colonna, Qt::AlignRight);
        g->addWidget(e, riga, colonna + 1);
    }
    g->setRowStretch(kRighe, 1);
    return p;
}

QWidget* FinestraSchedaMagazzino::paginaStatistiche()
{
    auto* p = new QWidget(this);
    auto* g = new QGridLayout(p);
    const int anno = contesto().sessione.annolavoro.toInt();
    // Two years, each with its quantity and value column.
    for (int a = 0; a < 2; ++a) {
        auto* intestazione = new QLabel(QString::number(anno - a), p);
        intestazione->setAlignment(Qt::AlignCenter);
        g->addWidget(intestazione, 0, 1 + 2 * a, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Quantità"), p), 1, 1 + 2 * a, Qt::AlignCenter);
        g->addWidget(new QLabel(QStringLiteral("Valore"), p), 1, 2 + 2 * a, Qt::AlignCenter);
    }
    for (int m = 1; m <= 13; ++m) {
        if (m <= 12)
            g->addWidget(new QLabel(nomeMese(m) + u':', p), m + 1, 0);
        for (int a = 0; a < 2; ++a)
            for (int c = 0; c < 2; ++c) {
                const QString nome = QStringLiteral("%1%2_%3").arg(c == 0 ? u'A' : u'B').arg(a + 1).arg(m);
                QLineEdit* e = nuovaCasella(p, nome, nullptr);
                e->setObjectName(nome);
                e->setAlignment(Qt::AlignRight);
                e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-999.999.999,99")));
                mensili_[size_t((m - 1) * 4 + a * 2 + c)] = e;
                g->addWidget(e, m + 1, 1 + 2 * a + c);
            }
    }
    venduto_ = new QRadioButton(QStringLiteral("Venduto"), p);
    venduto_->setObjectName(QStringLiteral("Option1"));
    acquistato_ = new QRadioButton(QStringLiteral("Acquistato"), p);
    acquistato_->setObjectName(QStringLiteral("Option2"));
    venduto_->setChecked(true);
    auto* carica = new QPushButton(QStringLiteral("&Carica dati"), p);
    carica->setObjectName(QStringLiteral("Command2"));
    carica->setAutoDefault(false);
    auto* scelta = new QHBoxLayout;
    scelta->addWidget(venduto_);
    scelta->addWidget(acquistato_);
    scelta->addStretch();
    scelta->addWidget(carica);
    g->addLayout(scelta, 15, 0, 1, 5);
    g->setRowStretch(16, 1);
    g->setColumnStretch(5, 1);
    // Another kind empties the table; the chart keeps the last load.
    for (QRadioButton* r : {venduto_, acquistato_})
        connect(r, &QRadioButton::toggled, this, [this](bool scelto) {
            if (scelto)
                svuotaTabella();
        });
    connect(carica, &QPushButton::clicked, this, [this] { caricaDati(); });
    return p;
}

QWidget* FinestraSchedaMagazzino::paginaGrafici()
{
    auto* p = new QWidget(this);
    grafico_ = new Grafico(p);
    grafico_->setObjectName(QStringLiteral("VtChart1"));
    const int anno = contesto().sessione.annolavoro.toInt();
    QStringList mesi;
    for (int m = 1; m <= 12; ++m)
        mesi << contesto().sessione.nomimesi[size_t(m)].left(3);
    grafico_->imposta({QString::number(anno), QString::number(anno - 1)}, mesi);
    grafico_->setMinimumSize(480, 300);
    quantita_ = new QRadioButton(QStringLiteral("Quantità"), p);
    quantita_->setObjectName(QStringLiteral("Option3"));
    valori_ = new QRadioButton(QStringLiteral("Valore"), p);
    valori_->setObjectName(QStringLiteral("Option4"));
    quantita_->setChecked(true);
    auto* v = new QVBoxLayout(p);
    v->addWidget(grafico_, 1);
    auto* scelta = new QHBoxLayout;
    scelta->addWidget(quantita_);
    scelta->addWidget(valori_);
    scelta->addStretch();
    v->addLayout(scelta);
    connect(quantita_, &QRadioButton::toggled, this, [this](bool scelto) {
        if (scelto)
            disegna(false);
    });
    connect(valori_, &QRadioButton::toggled, this, [this](bool scelto) {
        if (scelto)
            disegna(true);
    });
    return p;
}

QLineEdit* FinestraSchedaMagazzino::casellaMensile(int mese, int anno, int colonna) const
{
    if (mese < 1 || mese > 13 || anno < 0 || anno > 1 || colonna < 0 || colonna > 1)
        return nullptr;
    return mensili_[size_t((mese - 1) * 4 + anno * 2 + colonna)];
}

void FinestraSchedaMagazzino::svuotaTabella()
{
    for (QLineEdit* e : mensili_)
        if (e)
            e->clear();
}

void FinestraSchedaMagazzino::azzeraMensili()
{
    *dati_ = Mensili{};
    if (grafico_) {
        grafico_->azzera();
        grafico_->update();
    }
}

void FinestraSchedaMagazzino::caricaDati()
{
    if (ambito_ != Ambito::Tutti)
        return;
    {
        BusyScope attesa;
        const Statistica s = venduto_->isChecked() ? Statistica::Venduto : Statistica::Acquistato;
        dati_->anno = datiMensiliAnno(mostrato_, s, false);
        dati_->precedente = datiMensiliAnno(mostrato_, s, true);
    }
    const DatiMensili* anni[] = {&dati_->anno, &dati_->precedente};
    for (int a = 0; a < 2; ++a)
        for (int m = 1; m <= 13; ++m) {
            // Element 0 holds the year's total, shown on the thirteenth row.
            const size_t i = m == 13 ? 0 : size_t(m);
            casellaMensile(m, a, 0)->setText(testoMensile(anni[a]->quantita[i]));
            casellaMensile(m, a, 1)->setText(testoMensile(anni[a]->valore[i]));
        }
    if (quantita_->isChecked())
        disegna(false);
    else
        quantita_->setChecked(true);
}

void FinestraSchedaMagazzino::disegna(bool valori)
{
    if (!grafico_)
        return;
    const DatiMensili* anni[] = {&dati_->anno, &dati_->precedente};
    for (int a = 0; a < 2; ++a)
        for (int m = 1; m <= 12; ++m)
            grafico_->impostaValore(a, m - 1,
                                    puntoGrafico(valori ? anni[a]->valore[size_t(m)] : anni[a]->quantita[size_t(m)],
                                                 valori));
    grafico_->update();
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
