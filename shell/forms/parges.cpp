#include "shell/forms/parges.h"

#include "core/archives.h"
#include "core/context.h"
#include "core/forms/campi.h"
#include "core/ui.h"
#include "company/datafolder.h"
#include "shell/forms/agenda.h"
#include "core/forms/registro.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lumera {
namespace {

bool lire() { return contesto().sessione.edizione == Edition::Lire; }

template <class W>
W* nominato(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

void impostaCampione(QLabel* l, std::int32_t colore)
{
    const QColor c(QRgb(0xFF000000u | rgbDaColoreWindows(colore)));
    l->setStyleSheet(QStringLiteral("background-color:%1; border:1px solid gray").arg(c.name()));
}

void seleziona(QComboBox* c, const QString& testo)
{
    c->setCurrentIndex(c->findText(testo, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void errore(QWidget* focus, const QString& testo)
{
    ui().beep();
    ui().message(testo, QStringLiteral("Errore"), Icon::Exclamation);
    if (focus)
        focus->setFocus();
}

// Removes the list's current line, only when it is also selected.
void eliminaSelezionata(QListWidget* lista)
{
    if (lista->currentRow() >= 0 && lista->currentItem()->isSelected())
        delete lista->takeItem(lista->currentRow());
}

}  // namespace

Parges::Parges(const QString& cartellaProgramma, QWidget* parent)
    : QWidget(parent), cartellaProgramma_(cartellaProgramma)
{
    setObjectName(QStringLiteral("PARGES"));
    setWindowTitle(QStringLiteral("Parametri di gestione"));
    setAttribute(Qt::WA_DeleteOnClose);

    SSTab1 = nominato(new QTabWidget(this), "SSTab1");
    SSTab1->addTab(creaContabili(), QStringLiteral("Contabili"));
    SSTab1->addTab(creaDocumenti(), QStringLiteral("Documenti"));
    SSTab1->addTab(creaBollo(), QStringLiteral("Spese bollo"));
    SSTab1->addTab(creaVettori(), QStringLiteral("Vettori "));
    SSTab1->addTab(creaColli(), QStringLiteral("Colli"));
    SSTab1->addTab(creaAmbiente(), QStringLiteral("Ambiente"));
    SSTab1->addTab(creaStampante(), QStringLiteral("Stampante"));
    SSTab1->addTab(creaRete(), QStringLiteral("Rete"));

    // Created after the tabs: leaving the last field of a tab lands on "OK".
    Command1 = nominato(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command2 = nominato(new QPushButton(QStringLiteral("&Annulla"), this), "Command2");
    Command1->setDefault(true);
    Command1->setAutoDefault(true);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(Command1);
    bottoni->addWidget(Command2);
    auto* v = new QVBoxLayout(this);
    v->addWidget(SSTab1);
    v->addLayout(bottoni);

    connect(Command1, &QPushButton::clicked, this, [this] { ok(); });
    connect(Command2, &QPushButton::clicked, this, &Parges::annulla);
    connect(Command4, &QPushButton::clicked, this, &Parges::aggiungiVettore);
    connect(Command5, &QPushButton::clicked, this, &Parges::eliminaVettore);
    connect(Command6, &QPushButton::clicked, this, &Parges::aggiungiCollo);
    connect(Command7, &QPushButton::clicked, this, &Parges::eliminaCollo);
    connect(Command8, &QPushButton::clicked, this, &Parges::scegliColore);
    connect(Command9, &QPushButton::clicked, this, &Parges::sfoglia);
    connect(Option1, &QRadioButton::toggled, this, &Parges::aggiornaRete);
    connect(Option2, &QRadioButton::toggled, this, &Parges::aggiornaRete);

    chiediColore = [](const QColor& iniziale, QWidget* p) {
        return QColorDialog::getColor(iniziale, p, QStringLiteral("Colore di sfondo"));
    };
    chiediCartella = [](const QString& iniziale, QWidget* p) {
        return QFileDialog::getExistingDirectory(p, QStringLiteral("Cartella dei dati di Lumera sul server"),
                                                 iniziale.isEmpty() ? QStringLiteral("/") : iniziale);
    };

    BusyScope busy;
    carica();
}

QWidget* Parges::creaContabili()
{
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    Combo1 = nominato(new QComboBox(w), "Combo1");
    Combo2 = nominato(new QComboBox(w), "Combo2");
    Combo3 = nominato(new QComboBox(w), "Combo3");
    Combo4 = nominato(new QComboBox(w), "Combo4");
    f->addRow(QStringLiteral("Codice iva spese trasporto:"), Combo1);
    f->addRow(QStringLiteral("Codice iva spese imballo:"), Combo2);
    f->addRow(QStringLiteral("Codice iva spese varie:"), Combo3);
    f->addRow(QStringLiteral("Codice iva spese bollo:"), Combo4);
    Text1 = nominato(new CampoImporto(lire() ? FormatoImporto::lireSemplice(6) : FormatoImporto::euro(3), w), "Text1");
    f->addRow(QStringLiteral("Importo minimo iva a debito:"), Text1);
    Check1 = nominato(new QCheckBox(QStringLiteral("Calcolo ponderato iva spese accessorie"), w), "Check1");
    Check2 = nominato(new QCheckBox(QStringLiteral("Registrazione nello scadenzario rimesse dirette della nota credito "
                                                   "(importo negativo)"),
                                    w),
                      "Check2");
    Check14 = nominato(new QCheckBox(QStringLiteral("Registrazione reso cliente da nota credito"), w), "Check14");
    f->addRow(Check1);
    f->addRow(Check2);
    f->addRow(Check14);
    FormatoImporto fattore = FormatoImporto::euro(4);
    fattore.migliaia = false;
    text200 = nominato(new CampoImporto(fattore, w), "text200");
    f->addRow(QStringLiteral("Conversione Euro/Lire:"), text200);
    return w;
}

QWidget* Parges::creaDocumenti()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    Check15 = nominato(new QCheckBox(QStringLiteral("Imposta stampante "), w), "Check15");
    Check7 = nominato(new QCheckBox(QStringLiteral("Inserimento automatico quantità '1'"), w), "Check7");
    Check6 = nominato(new QCheckBox(QStringLiteral("Inserimento facilitato codice a barre"), w), "Check6");
    Check5 = nominato(new QCheckBox(QStringLiteral("Segnala articoli fuori scorta"), w), "Check5");
    Check4 = nominato(new QCheckBox(QStringLiteral("Segnala articoli fuori disponibilità"), w), "Check4");
    Check3 = nominato(new QCheckBox(QStringLiteral("Segnala articoli fuori esistenza"), w), "Check3");
    Check8 = nominato(new QCheckBox(QStringLiteral("Mostra sempre scheda visualizzazione"), w), "Check8");
    for (QCheckBox* c : {Check15, Check7, Check6, Check5, Check4, Check3, Check8})
        v->addWidget(c);
    v->addStretch();
    return w;
}

QWidget* Parges::creaBollo()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    const FormatoImporto fmt = lire() ? FormatoImporto::lireSemplice(8) : FormatoImporto::euro(5);
    const QString fino = lire() ? QStringLiteral("Fino a Lire:") : QStringLiteral("Fino a Euro:");
    const QString oltre = lire() ? QStringLiteral("Oltre Lire:") : QStringLiteral("Oltre Euro:");
    static const char* const nomiSoglie[] = {"text2", "text3", "text4", "text5", "text6", "text7"};
    static const char* const nomiImporti[] = {"text8", "text9", "Text10", "text11", "text12", "text13"};
    for (int i = 0; i < 6; ++i) {
        soglie[i] = nominato(new CampoImporto(fmt, w), nomiSoglie[i]);
        importi[i] = nominato(new CampoImporto(fmt, w), nomiImporti[i]);
        g->addWidget(new QLabel(i < 5 ? fino : oltre, w), i, 0);
        g->addWidget(soglie[i], i, 1);
        g->addWidget(new QLabel(QStringLiteral("Importo:"), w), i, 2);
        g->addWidget(importi[i], i, 3);
    }
    g->setRowStretch(6, 1);
    return w;
}

QWidget* Parges::creaVettori()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    text14 = nominato(new QLineEdit(w), "text14");
    text15 = nominato(new QLineEdit(w), "text15");
    text14->setMaxLength(LunghezzaNomeVettore);
    text15->setMaxLength(LunghezzaIndirizzoVettore);
    Command4 = nominato(new QPushButton(QStringLiteral("Aggiungi"), w), "Command4");
    Command5 = nominato(new QPushButton(QStringLiteral("Elimina"), w), "Command5");
    List1 = nominato(new QListWidget(w), "List1");
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFixedPitch(true);
    List1->setFont(mono);
    g->addWidget(new QLabel(QStringLiteral("Nominativo"), w), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Indirizzo"), w), 0, 1);
    g->addWidget(text14, 1, 0);
    g->addWidget(text15, 1, 1);
    g->addWidget(Command4, 1, 2);
    g->addWidget(List1, 2, 0, 1, 2);
    g->addWidget(Command5, 2, 2, Qt::AlignTop);
    return w;
}

QWidget* Parges::creaColli()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    Text16 = nominato(new QLineEdit(w), "Text16");
    Text16->setMaxLength(LunghezzaCollo);
    Command6 = nominato(new QPushButton(QStringLiteral("Aggiungi"), w), "Command6");
    Command7 = nominato(new QPushButton(QStringLiteral("Elimina"), w), "Command7");
    List2 = nominato(new QListWidget(w), "List2");
    g->addWidget(new QLabel(QStringLiteral("Aspetto esteriore dei colli"), w), 0, 0);
    g->addWidget(Text16, 1, 0);
    g->addWidget(Command6, 1, 1);
    g->addWidget(List2, 2, 0);
    g->addWidget(Command7, 2, 1, Qt::AlignTop);
    return w;
}

QWidget* Parges::creaAmbiente()
{
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    Label22 = nominato(new QLabel(w), "Label22");
    Label22->setMinimumSize(60, 20);
    Command8 = nominato(new QPushButton(QStringLiteral("..."), w), "Command8");
    auto* colore = new QHBoxLayout;
    colore->addWidget(Label22);
    colore->addWidget(Command8);
    colore->addStretch();
    f->addRow(QStringLiteral("Colore di sfondo:"), colore);
    Check10 = nominato(new QCheckBox(QStringLiteral("Mostra toolbar"), w), "Check10");
    Check11 = nominato(new QCheckBox(QStringLiteral("Mostra barra di stato"), w), "Check11");
    Check12 = nominato(new QCheckBox(QStringLiteral("Mostra agenda all'avvio del programma"), w), "Check12");
    Check13 = nominato(new QCheckBox(QStringLiteral("Precarica emiss. doc."), w), "Check13");
    for (QCheckBox* c : {Check10, Check11, Check12, Check13})
        f->addRow(c);
    text100 = nominato(new CampoNumerico(3, w), "text100");
    f->addRow(QStringLiteral("Massimo numero descrizioni nelle finestre di ricerca:"), text100);
    Check9 = nominato(new QCheckBox(QStringLiteral("Visualizza anche descrizioni precedenti"), w), "Check9");
    f->addRow(Check9);
    return w;
}

QWidget* Parges::creaStampante()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    List3 = nominato(new QListWidget(w), "List3");
    g->addWidget(new QLabel(QStringLiteral("Carattere di stampa"), w), 0, 0);
    g->addWidget(List3, 1, 0, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Il carattere non deve essere proporzionale"), w), 5, 0);
    text50 = nominato(new CampoNumerico(2, w), "text50");
    text51 = nominato(new CampoNumerico(2, w), "text51");
    Combo5 = nominato(new QComboBox(w), "Combo5");
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Dimensioni:"), text50);
    f->addRow(QStringLiteral("Numero righe per pagina:"), text51);
    f->addRow(QStringLiteral("Zoom anteprima:"), Combo5);
    g->addLayout(f, 1, 1, Qt::AlignTop);
    return w;
}

QWidget* Parges::creaRete()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    Option1 = nominato(new QRadioButton(QStringLiteral("Monoutente"), w), "Option1");
    Option2 = nominato(new QRadioButton(QStringLiteral("Rete"), w), "Option2");
    frame1_ = nominato(new QGroupBox(w), "Frame1");
    auto* fv = new QVBoxLayout(frame1_);
    Label28 = nominato(
        new QLabel(QStringLiteral("Percorso completo della cartella dei dati di Lumera sul server"), frame1_), "Label28");
    Label29 = nominato(new QLabel(frame1_), "Label29");
    Label29->setFrameShape(QFrame::StyledPanel);
    Label29->setMinimumWidth(300);
    Command9 = nominato(new QPushButton(QStringLiteral("Sfoglia"), frame1_), "Command9");
    fv->addWidget(Label28);
    auto* riga = new QHBoxLayout;
    riga->addWidget(Label29, 1);
    riga->addWidget(Command9);
    fv->addLayout(riga);
    v->addWidget(Option1);
    v->addWidget(Option2);
    v->addWidget(frame1_);
    v->addWidget(new QLabel(QStringLiteral("Dopo aver confermato riavviare  il programma per rendere effettiva la scelta"), w));
    v->addStretch();
    return w;
}

void Parges::carica()
{
    // VAT codes from the table open for the whole run; its end or any failure
    // ends the list without a message.
    RecCodiciIva iva;
    const VmxHandle civa = contesto().archivi.archivio[9];
    if (civa && VmxBOF(civa, 1) == 0) {
        scorri(civa, 1, iva, [this](const QString& codice, const QString&) {
            for (QComboBox* c : {Combo1, Combo2, Combo3, Combo4})
                c->addItem(codice);
            return true;
        });
        contesto().archivi.statoarchivio = 0;
    }
    List3->addItems(QFontDatabase::families());
    for (const char* z : {"40", "50", "60", "70", "75", "80", "85", "90", "95", "100", "120", "150"})
        Combo5->addItem(QString::fromLatin1(z));

    leggiparametri(1316);
    regoleletturaparametri();
    const RecParametri& p = parametri();
    const ValoriParametri v = valoridaparametri(p);

    seleziona(Combo1, v.codivatrasporto);
    seleziona(Combo2, v.codivaimballo);
    seleziona(Combo3, v.codivavarie);
    seleziona(Combo4, v.codivabollo);
    const auto fonts = List3->findItems(v.caratterestampa, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!fonts.isEmpty() && !v.caratterestampa.isEmpty())
        List3->setCurrentItem(fonts.first());
    else
        List3->setCurrentRow(-1);
    List1->addItems(v.vettori);
    List2->addItems(v.colli);
    seleziona(Combo5, v.zoomanteprima);

    Check1->setChecked(v.calcoloponderato);
    Check2->setChecked(v.notacreditoscadenzario);
    Check3->setChecked(v.segnalaesistenza);
    Check4->setChecked(v.segnaladisponibilita);
    Check5->setChecked(v.segnalascorta);
    Check6->setChecked(v.inserimentobarre);
    Check7->setChecked(v.quantitaautomatica);
    Check8->setChecked(v.mostrascheda);
    Check15->setChecked(v.impostastampante);
    Check9->setChecked(v.descrizioniprecedenti);
    Check10->setChecked(v.mostratoolbar);
    Check11->setChecked(v.mostrabarrastato);
    Check12->setChecked(v.mostraagenda);
    Check13->setChecked(v.precaricaemissione);
    Check14->setChecked(v.resonotacredito);
    Text1->setValore(v.minimoivadebito);
    for (int i = 0; i < 6; ++i) {
        soglie[i]->setValore(v.soglie[i]);
        importi[i]->setValore(v.importi[i]);
    }
    coloresfondo_ = v.coloresfondo;
    impostaCampione(Label22, coloresfondo_);
    text50->setNumero(v.dimensionecarattere);
    text51->setNumero(v.righepagina);
    text100->setNumero(v.maxdescrizioni);
    text200->setValore(v.fattorecambio);

    // The network choice, as "rr" says; any problem reading it means single user.
    const VoceRr rr = leggiRr(cartellaProgramma_);
    if (rr.rete()) {
        Option2->setChecked(true);
        Label29->setText(rr.voce);
    } else {
        Option1->setChecked(true);
        Label29->clear();
    }
    aggiornaRete();
}

void Parges::aggiornaRete()
{
    // The path, its label and "Sfoglia" sit in the frame and follow it.
    frame1_->setEnabled(Option2->isChecked());
}

QColor Parges::coloreSfondo() const { return QColor(QRgb(0xFF000000u | rgbDaColoreWindows(coloresfondo_))); }

ValoriParametri Parges::valori() const
{
    ValoriParametri v;
    v.codivatrasporto = Combo1->currentText();
    v.codivaimballo = Combo2->currentText();
    v.codivavarie = Combo3->currentText();
    v.codivabollo = Combo4->currentText();
    // The amounts as typed, also in a field that still has the focus.
    v.minimoivadebito = CampoImporto::leggi(Text1->text(), Text1->formato().decimali);
    for (int i = 0; i < 6; ++i) {
        v.soglie[i] = CampoImporto::leggi(soglie[i]->text(), soglie[i]->formato().decimali);
        v.importi[i] = CampoImporto::leggi(importi[i]->text(), importi[i]->formato().decimali);
    }
    v.fattorecambio = CampoImporto::leggi(text200->text(), text200->formato().decimali);
    v.calcoloponderato = Check1->isChecked();
    v.notacreditoscadenzario = Check2->isChecked();
    v.segnalaesistenza = Check3->isChecked();
    v.segnaladisponibilita = Check4->isChecked();
    v.segnalascorta = Check5->isChecked();
    v.inserimentobarre = Check6->isChecked();
    v.quantitaautomatica = Check7->isChecked();
    v.mostrascheda = Check8->isChecked();
    v.descrizioniprecedenti = Check9->isChecked();
    v.mostratoolbar = Check10->isChecked();
    v.mostrabarrastato = Check11->isChecked();
    v.mostraagenda = Check12->isChecked();
    v.precaricaemissione = Check13->isChecked();
    v.resonotacredito = Check14->isChecked();
    v.impostastampante = Check15->isChecked();
    for (int i = 0; i < List1->count(); ++i)
        v.vettori << List1->item(i)->text();
    for (int i = 0; i < List2->count(); ++i)
        v.colli << List2->item(i)->text();
    v.coloresfondo = coloresfondo_;
    v.maxdescrizioni = int(text100->numero());
    v.caratterestampa = List3->currentItem() && List3->currentItem()->isSelected() ? List3->currentItem()->text() : QString();
    v.dimensionecarattere = int(text50->numero());
    v.righepagina = int(text51->numero());
    v.zoomanteprima = Combo5->currentText();
    v.rete = Option2->isChecked();
    v.cartellarete = Label29->text();
    return v;
}

void Parges::aggiungiVettore()
{
    const QString rifiuto = rifiutoVettore(text14->text(), text15->text(), List1->count());
    if (!rifiuto.isEmpty())
        return errore(!text14->text().isEmpty() && text15->text().isEmpty() ? text15 : text14, rifiuto);
    List1->addItem(rigaVettore(text14->text(), text15->text()));
    text14->clear();
    text15->clear();
    text14->setFocus();
}

void Parges::eliminaVettore() { eliminaSelezionata(List1); }

void Parges::aggiungiCollo()
{
    const QString rifiuto = rifiutoCollo(Text16->text(), List2->count());
    if (!rifiuto.isEmpty())
        return errore(Text16, rifiuto);
    List2->addItem(Text16->text());
    Text16->clear();
    Text16->setFocus();
}

void Parges::eliminaCollo() { eliminaSelezionata(List2); }

void Parges::scegliColore()
{
    const QColor c = chiediColore(coloreSfondo(), this);
    if (!c.isValid())
        return;  // closed without a choice: the sample stays
    coloresfondo_ = coloreWindowsDaRgb(c.rgb() & 0xFFFFFF);
    impostaCampione(Label22, coloresfondo_);
}

void Parges::sfoglia()
{
    QString cartella = chiediCartella(Label29->text(), this);
    if (cartella.isEmpty())
        return;  // the shown path stays
    if (!cartella.endsWith(u'/'))
        cartella += u'/';
    Label29->setText(cartella);
}

bool Parges::ok()
{
    const bool salvato = salvaparametri(valori(), cartellaProgramma_);
    // What is stored now shows in the window and in the running program.
    text100->setNumero(parametri().maxdescrizioni);
    if (OspiteFinestre* o = ospiteFinestre())
        o->applicaParametriFinestra(parametri().mostratoolbar, parametri().mostrabarrastato, parametri().coloresfondo);
    if (salvato)
        chiudiFinestra();
    return salvato;
}

void Parges::annulla() { chiudiFinestra(); }

void Parges::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape)
        return annulla();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        ok();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Parges::chiudiFinestra()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

}  // namespace lumera
