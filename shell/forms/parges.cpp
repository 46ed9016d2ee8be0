#include "shell/forms/parges.h"

#include "core/edition.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/engine/server.h"
#include "core/engine/vmx.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/ui.h"
#include "company/datafolder.h"
#include "shell/forms/agenda.h"
#include "core/forms/registro.h"
#include "vat/codiciiva.h"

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

bool lire() { return profiloEdizione().lire(); }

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

// The print fonts as the user knows them: one line per family, without the
// foundry Qt adds when two foundries share a name ("C059 [UKWN]"), and
// "Courier New" always there (fontconfig gives its metric twin).
QStringList famiglieStampa()
{
    QStringList f;
    for (QString nome : QFontDatabase::families()) {
        if (const qsizetype q = nome.indexOf(QStringLiteral(" [")); q > 0 && nome.endsWith(u']'))
            nome.truncate(q);
        f << nome;
    }
    f << QStringLiteral("Courier New");
    f.sort(Qt::CaseInsensitive);
    f.removeDuplicates();
    return f;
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

    schede = nominato(new QTabWidget(this), "SSTab1");
    schede->addTab(creaContabili(), QStringLiteral("Contabili"));
    schede->addTab(creaDocumenti(), QStringLiteral("Documenti"));
    schede->addTab(creaBollo(), QStringLiteral("Spese bollo"));
    schede->addTab(creaVettori(), QStringLiteral("Vettori "));
    schede->addTab(creaColli(), QStringLiteral("Colli"));
    schede->addTab(creaAmbiente(), QStringLiteral("Ambiente"));
    schede->addTab(creaStampante(), QStringLiteral("Stampante"));
    schede->addTab(creaRete(), QStringLiteral("Rete"));

    // Created after the tabs: leaving the last field of a tab lands on "OK".
    bottoneOk = nominato(new QPushButton(QStringLiteral("OK"), this), "Command1");
    bottoneAnnulla = nominato(new QPushButton(QStringLiteral("&Annulla"), this), "Command2");
    bottoneOk->setDefault(true);
    bottoneOk->setAutoDefault(true);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(bottoneOk);
    bottoni->addWidget(bottoneAnnulla);
    auto* v = new QVBoxLayout(this);
    v->addWidget(schede);
    v->addLayout(bottoni);

    connect(bottoneOk, &QPushButton::clicked, this, [this] { ok(); });
    connect(bottoneAnnulla, &QPushButton::clicked, this, &Parges::annulla);
    connect(bottoneAggiungiVettore, &QPushButton::clicked, this, &Parges::aggiungiVettore);
    connect(bottoneEliminaVettore, &QPushButton::clicked, this, &Parges::eliminaVettore);
    connect(bottoneAggiungiCollo, &QPushButton::clicked, this, &Parges::aggiungiCollo);
    connect(bottoneEliminaCollo, &QPushButton::clicked, this, &Parges::eliminaCollo);
    connect(bottoneColore, &QPushButton::clicked, this, &Parges::scegliColore);
    connect(bottoneSfoglia, &QPushButton::clicked, this, &Parges::sfoglia);
    connect(bottoneProva, &QPushButton::clicked, this, &Parges::prova);
    connect(monoutente, &QRadioButton::toggled, this, &Parges::aggiornaRete);
    connect(rete, &QRadioButton::toggled, this, &Parges::aggiornaRete);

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
    codiceIvaTrasporto = nominato(new QComboBox(w), "Combo1");
    codiceIvaImballo = nominato(new QComboBox(w), "Combo2");
    codiceIvaVarie = nominato(new QComboBox(w), "Combo3");
    codiceIvaBollo = nominato(new QComboBox(w), "Combo4");
    f->addRow(QStringLiteral("Codice iva spese trasporto:"), codiceIvaTrasporto);
    f->addRow(QStringLiteral("Codice iva spese imballo:"), codiceIvaImballo);
    f->addRow(QStringLiteral("Codice iva spese varie:"), codiceIvaVarie);
    f->addRow(QStringLiteral("Codice iva spese bollo:"), codiceIvaBollo);
    minimoIvaDebito =
        nominato(new CampoImporto(lire() ? FormatoImporto::lireSemplice(6) : FormatoImporto::euro(3), w), "Text1");
    f->addRow(QStringLiteral("Importo minimo iva a debito:"), minimoIvaDebito);
    calcoloPonderato = nominato(new QCheckBox(QStringLiteral("Calcolo ponderato iva spese accessorie"), w), "Check1");
    notaCreditoScadenzario = nominato(
        new QCheckBox(QStringLiteral("Registrazione nello scadenzario rimesse dirette della nota credito "
                                     "(importo negativo)"),
                      w),
        "Check2");
    resoNotaCredito = nominato(new QCheckBox(QStringLiteral("Registrazione reso cliente da nota credito"), w), "Check14");
    f->addRow(calcoloPonderato);
    f->addRow(notaCreditoScadenzario);
    f->addRow(resoNotaCredito);
    FormatoImporto fattore = FormatoImporto::euro(4);
    fattore.migliaia = false;
    fattoreCambio = nominato(new CampoImporto(fattore, w), "text200");
    f->addRow(QStringLiteral("Conversione Euro/Lire:"), fattoreCambio);
    return w;
}

QWidget* Parges::creaDocumenti()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    impostaStampante = nominato(new QCheckBox(QStringLiteral("Imposta stampante "), w), "Check15");
    quantitaAutomatica = nominato(new QCheckBox(QStringLiteral("Inserimento automatico quantità '1'"), w), "Check7");
    inserimentoBarre = nominato(new QCheckBox(QStringLiteral("Inserimento facilitato codice a barre"), w), "Check6");
    segnalaScorta = nominato(new QCheckBox(QStringLiteral("Segnala articoli fuori scorta"), w), "Check5");
    segnalaDisponibilita = nominato(new QCheckBox(QStringLiteral("Segnala articoli fuori disponibilità"), w), "Check4");
    segnalaEsistenza = nominato(new QCheckBox(QStringLiteral("Segnala articoli fuori esistenza"), w), "Check3");
    mostraScheda = nominato(new QCheckBox(QStringLiteral("Mostra sempre scheda visualizzazione"), w), "Check8");
    for (QCheckBox* c : {impostaStampante, quantitaAutomatica, inserimentoBarre, segnalaScorta, segnalaDisponibilita,
                         segnalaEsistenza, mostraScheda})
        v->addWidget(c);
    v->addStretch();
    return w;
}

QWidget* Parges::creaBollo()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    const FormatoImporto fmt = lire() ? FormatoImporto::lireSemplice(8) : FormatoImporto::euro(5);
    const QString fino = profiloEdizione().sogliaFino;
    const QString oltre = profiloEdizione().sogliaOltre;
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
    nomeVettore = nominato(new QLineEdit(w), "text14");
    indirizzoVettore = nominato(new QLineEdit(w), "text15");
    nomeVettore->setMaxLength(LunghezzaNomeVettore);
    indirizzoVettore->setMaxLength(LunghezzaIndirizzoVettore);
    bottoneAggiungiVettore = nominato(new QPushButton(QStringLiteral("Aggiungi"), w), "Command4");
    bottoneEliminaVettore = nominato(new QPushButton(QStringLiteral("Elimina"), w), "Command5");
    vettori = nominato(new QListWidget(w), "List1");
    vettori->setFont(fontFisso());
    g->addWidget(new QLabel(QStringLiteral("Nominativo"), w), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Indirizzo"), w), 0, 1);
    g->addWidget(nomeVettore, 1, 0);
    g->addWidget(indirizzoVettore, 1, 1);
    g->addWidget(bottoneAggiungiVettore, 1, 2);
    g->addWidget(vettori, 2, 0, 1, 2);
    g->addWidget(bottoneEliminaVettore, 2, 2, Qt::AlignTop);
    return w;
}

QWidget* Parges::creaColli()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    collo = nominato(new QLineEdit(w), "Text16");
    collo->setMaxLength(LunghezzaCollo);
    bottoneAggiungiCollo = nominato(new QPushButton(QStringLiteral("Aggiungi"), w), "Command6");
    bottoneEliminaCollo = nominato(new QPushButton(QStringLiteral("Elimina"), w), "Command7");
    colli = nominato(new QListWidget(w), "List2");
    g->addWidget(new QLabel(QStringLiteral("Aspetto esteriore dei colli"), w), 0, 0);
    g->addWidget(collo, 1, 0);
    g->addWidget(bottoneAggiungiCollo, 1, 1);
    g->addWidget(colli, 2, 0);
    g->addWidget(bottoneEliminaCollo, 2, 1, Qt::AlignTop);
    return w;
}

QWidget* Parges::creaAmbiente()
{
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    campioneColore = nominato(new QLabel(w), "Label22");
    campioneColore->setMinimumSize(60, 20);
    bottoneColore = nominato(new QPushButton(QStringLiteral("..."), w), "Command8");
    auto* colore = new QHBoxLayout;
    colore->addWidget(campioneColore);
    colore->addWidget(bottoneColore);
    colore->addStretch();
    f->addRow(QStringLiteral("Colore di sfondo:"), colore);
    mostraToolbar = nominato(new QCheckBox(QStringLiteral("Mostra toolbar"), w), "Check10");
    mostraBarraStato = nominato(new QCheckBox(QStringLiteral("Mostra barra di stato"), w), "Check11");
    mostraAgenda = nominato(new QCheckBox(QStringLiteral("Mostra agenda all'avvio del programma"), w), "Check12");
    precaricaEmissione = nominato(new QCheckBox(QStringLiteral("Precarica emiss. doc."), w), "Check13");
    for (QCheckBox* c : {mostraToolbar, mostraBarraStato, mostraAgenda, precaricaEmissione})
        f->addRow(c);
    maxDescrizioni = nominato(new CampoNumerico(3, w), "text100");
    f->addRow(QStringLiteral("Massimo numero descrizioni nelle finestre di ricerca:"), maxDescrizioni);
    descrizioniPrecedenti = nominato(new QCheckBox(QStringLiteral("Visualizza anche descrizioni precedenti"), w), "Check9");
    f->addRow(descrizioniPrecedenti);
    return w;
}

QWidget* Parges::creaStampante()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    carattereStampa = nominato(new QListWidget(w), "List3");
    g->addWidget(new QLabel(QStringLiteral("Carattere di stampa"), w), 0, 0);
    g->addWidget(carattereStampa, 1, 0, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Il carattere non deve essere proporzionale"), w), 5, 0);
    dimensioneCarattere = nominato(new CampoNumerico(2, w), "text50");
    righePagina = nominato(new CampoNumerico(2, w), "text51");
    zoomAnteprima = nominato(new QComboBox(w), "Combo5");
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Dimensioni:"), dimensioneCarattere);
    f->addRow(QStringLiteral("Numero righe per pagina:"), righePagina);
    f->addRow(QStringLiteral("Zoom anteprima:"), zoomAnteprima);
    g->addLayout(f, 1, 1, Qt::AlignTop);
    return w;
}

QWidget* Parges::creaRete()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    monoutente = nominato(new QRadioButton(QStringLiteral("Monoutente"), w), "Option1");
    rete = nominato(new QRadioButton(QStringLiteral("Rete"), w), "Option2");
    frameRete_ = nominato(new QGroupBox(w), "Frame1");
    auto* fv = new QVBoxLayout(frameRete_);
    spiegazioneRete = nominato(
        new QLabel(QStringLiteral("Percorso completo della cartella dei dati di Lumera sul server"), frameRete_),
        "Label28");
    cartellaRete = nominato(new QLabel(frameRete_), "Label29");
    cartellaRete->setFrameShape(QFrame::StyledPanel);
    cartellaRete->setMinimumWidth(300);
    bottoneSfoglia = nominato(new QPushButton(QStringLiteral("Sfoglia"), frameRete_), "Command9");
    fv->addWidget(spiegazioneRete);
    auto* riga = new QHBoxLayout;
    riga->addWidget(cartellaRete, 1);
    riga->addWidget(bottoneSfoglia);
    fv->addLayout(riga);
    // The archives of that folder on a PostgreSQL server; the password stays
    // in each workstation's ~/.pgpass.
    server = nominato(new QLineEdit(frameRete_), "TextServer");
    server->setPlaceholderText(QStringLiteral("host=... dbname=... user=..."));
    bottoneProva = nominato(new QPushButton(QStringLiteral("Prova"), frameRete_), "CommandProva");
    rispostaServer = nominato(new QLabel(frameRete_), "LabelServer");
    rispostaServer->setWordWrap(true);
    auto* rigaServer = new QHBoxLayout;
    rigaServer->addWidget(new QLabel(QStringLiteral("Server"), frameRete_));
    rigaServer->addWidget(server, 1);
    rigaServer->addWidget(bottoneProva);
    fv->addLayout(rigaServer);
    fv->addWidget(rispostaServer);
    // The folder's archives stay where they are while the program uses them.
    fv->addWidget(nominato(new QLabel(QStringLiteral("Il server indicato vale per la cartella dal prossimo avvio del "
                                                     "programma"),
                                      frameRete_),
                           "LabelServerAvvio"));
    v->addWidget(monoutente);
    v->addWidget(rete);
    v->addWidget(frameRete_);
    v->addWidget(new QLabel(QStringLiteral("Dopo aver confermato riavviare  il programma per rendere effettiva la scelta"), w));
    v->addStretch();
    return w;
}

void Parges::carica()
{
    // VAT codes from the table open for the whole run; its end or any failure
    // ends the list without a message.
    for (const CodiceIva& iva : codiciiva())
        for (QComboBox* c : {codiceIvaTrasporto, codiceIvaImballo, codiceIvaVarie, codiceIvaBollo})
            c->addItem(iva.voce.codice);
    contesto().archivi.statoarchivio = 0;
    carattereStampa->addItems(famiglieStampa());
    for (const char* z : {"40", "50", "60", "70", "75", "80", "85", "90", "95", "100", "120", "150"})
        zoomAnteprima->addItem(QString::fromLatin1(z));

    leggiparametri(1316);
    regoleletturaparametri();
    const RecParametri& p = parametri();
    const ValoriParametri v = valoridaparametri(p);

    seleziona(codiceIvaTrasporto, v.codivatrasporto);
    seleziona(codiceIvaImballo, v.codivaimballo);
    seleziona(codiceIvaVarie, v.codivavarie);
    seleziona(codiceIvaBollo, v.codivabollo);
    const auto fonts = carattereStampa->findItems(v.caratterestampa, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!fonts.isEmpty() && !v.caratterestampa.isEmpty())
        carattereStampa->setCurrentItem(fonts.first());
    else
        carattereStampa->setCurrentRow(-1);
    vettori->addItems(v.vettori);
    colli->addItems(v.colli);
    seleziona(zoomAnteprima, v.zoomanteprima);

    calcoloPonderato->setChecked(v.calcoloponderato);
    notaCreditoScadenzario->setChecked(v.notacreditoscadenzario);
    segnalaEsistenza->setChecked(v.segnalaesistenza);
    segnalaDisponibilita->setChecked(v.segnaladisponibilita);
    segnalaScorta->setChecked(v.segnalascorta);
    inserimentoBarre->setChecked(v.inserimentobarre);
    quantitaAutomatica->setChecked(v.quantitaautomatica);
    mostraScheda->setChecked(v.mostrascheda);
    impostaStampante->setChecked(v.impostastampante);
    descrizioniPrecedenti->setChecked(v.descrizioniprecedenti);
    mostraToolbar->setChecked(v.mostratoolbar);
    mostraBarraStato->setChecked(v.mostrabarrastato);
    mostraAgenda->setChecked(v.mostraagenda);
    precaricaEmissione->setChecked(v.precaricaemissione);
    resoNotaCredito->setChecked(v.resonotacredito);
    minimoIvaDebito->setValore(v.minimoivadebito);
    for (int i = 0; i < 6; ++i) {
        soglie[i]->setValore(v.soglie[i]);
        importi[i]->setValore(v.importi[i]);
    }
    coloresfondo_ = v.coloresfondo;
    impostaCampione(campioneColore, coloresfondo_);
    dimensioneCarattere->setNumero(v.dimensionecarattere);
    righePagina->setNumero(v.righepagina);
    maxDescrizioni->setNumero(v.maxdescrizioni);
    fattoreCambio->setValore(v.fattorecambio);

    // The network choice, as "rr" says; any problem reading it means single user.
    const VoceRr rr = leggiRr(cartellaProgramma_);
    if (rr.rete()) {
        rete->setChecked(true);
        cartellaRete->setText(rr.voce);
        server->setText(vmxServerOf(rr.voce));
    } else {
        monoutente->setChecked(true);
        cartellaRete->clear();
    }
    aggiornaRete();
}

void Parges::aggiornaRete()
{
    // The path, its label and "Sfoglia" sit in the frame and follow it.
    frameRete_->setEnabled(rete->isChecked());
}

QColor Parges::coloreSfondo() const { return QColor(QRgb(0xFF000000u | rgbDaColoreWindows(coloresfondo_))); }

ValoriParametri Parges::valori() const
{
    ValoriParametri v;
    v.codivatrasporto = codiceIvaTrasporto->currentText();
    v.codivaimballo = codiceIvaImballo->currentText();
    v.codivavarie = codiceIvaVarie->currentText();
    v.codivabollo = codiceIvaBollo->currentText();
    // The amounts as typed, also in a field that still has the focus.
    v.minimoivadebito = CampoImporto::leggi(minimoIvaDebito->text(), minimoIvaDebito->formato().decimali);
    for (int i = 0; i < 6; ++i) {
        v.soglie[i] = CampoImporto::leggi(soglie[i]->text(), soglie[i]->formato().decimali);
        v.importi[i] = CampoImporto::leggi(importi[i]->text(), importi[i]->formato().decimali);
    }
    v.fattorecambio = CampoImporto::leggi(fattoreCambio->text(), fattoreCambio->formato().decimali);
    v.calcoloponderato = calcoloPonderato->isChecked();
    v.notacreditoscadenzario = notaCreditoScadenzario->isChecked();
    v.segnalaesistenza = segnalaEsistenza->isChecked();
    v.segnaladisponibilita = segnalaDisponibilita->isChecked();
    v.segnalascorta = segnalaScorta->isChecked();
    v.inserimentobarre = inserimentoBarre->isChecked();
    v.quantitaautomatica = quantitaAutomatica->isChecked();
    v.mostrascheda = mostraScheda->isChecked();
    v.descrizioniprecedenti = descrizioniPrecedenti->isChecked();
    v.mostratoolbar = mostraToolbar->isChecked();
    v.mostrabarrastato = mostraBarraStato->isChecked();
    v.mostraagenda = mostraAgenda->isChecked();
    v.precaricaemissione = precaricaEmissione->isChecked();
    v.resonotacredito = resoNotaCredito->isChecked();
    v.impostastampante = impostaStampante->isChecked();
    for (int i = 0; i < vettori->count(); ++i)
        v.vettori << vettori->item(i)->text();
    for (int i = 0; i < colli->count(); ++i)
        v.colli << colli->item(i)->text();
    v.coloresfondo = coloresfondo_;
    v.maxdescrizioni = int(maxDescrizioni->numero());
    const QListWidgetItem* font = carattereStampa->currentItem();
    v.caratterestampa = font && font->isSelected() ? font->text() : QString();
    v.dimensionecarattere = int(dimensioneCarattere->numero());
    v.righepagina = int(righePagina->numero());
    v.zoomanteprima = zoomAnteprima->currentText();
    v.rete = rete->isChecked();
    v.cartellarete = cartellaRete->text();
    return v;
}

void Parges::aggiungiVettore()
{
    const QString rifiuto = rifiutoVettore(nomeVettore->text(), indirizzoVettore->text(), vettori->count());
    if (!rifiuto.isEmpty())
        return errore(!nomeVettore->text().isEmpty() && indirizzoVettore->text().isEmpty() ? indirizzoVettore
                                                                                             : nomeVettore,
                      rifiuto);
    vettori->addItem(rigaVettore(nomeVettore->text(), indirizzoVettore->text()));
    nomeVettore->clear();
    indirizzoVettore->clear();
    nomeVettore->setFocus();
}

void Parges::eliminaVettore() { eliminaSelezionata(vettori); }

void Parges::aggiungiCollo()
{
    const QString rifiuto = rifiutoCollo(collo->text(), colli->count());
    if (!rifiuto.isEmpty())
        return errore(collo, rifiuto);
    colli->addItem(collo->text());
    collo->clear();
    collo->setFocus();
}

void Parges::eliminaCollo() { eliminaSelezionata(colli); }

void Parges::scegliColore()
{
    const QColor c = chiediColore(coloreSfondo(), this);
    if (!c.isValid())
        return;  // closed without a choice: the sample stays
    coloresfondo_ = coloreWindowsDaRgb(c.rgb() & 0xFFFFFF);
    impostaCampione(campioneColore, coloresfondo_);
}

void Parges::sfoglia()
{
    QString cartella = chiediCartella(cartellaRete->text(), this);
    if (cartella.isEmpty())
        return;  // the shown path stays
    if (!cartella.endsWith(u'/'))
        cartella += u'/';
    cartellaRete->setText(cartella);
    server->setText(vmxServerOf(cartella));  // what the chosen folder uses
}

void Parges::prova()
{
    if (server->text().trimmed().isEmpty())
        return errore(server, QStringLiteral("Non è stato inserito il server"));
    QString risposta;
    int st = VmxOk;
    {
        BusyScope attesa;
        st = vmxProbeServer(server->text(), risposta);
    }
    rispostaServer->setText(risposta);
    ui().message(risposta, QStringLiteral("Prova"), st == VmxOk ? Icon::Information : Icon::Exclamation);
}

bool Parges::ok()
{
    bool salvato = salvaparametri(valori(), cartellaProgramma_);
    // The folder's server beside it; refused (a password in it, a string the
    // server library cannot read), nothing is written and the window stays.
    if (salvato && rete->isChecked()) {
        const int st = vmxSetServer(cartellaRete->text(), server->text());
        if (st == VmxBadValue)
            errore(server, vmxServerRefusal(server->text()));
        else if (st != VmxOk)
            errore(server, QStringLiteral("Impossibile scrivere il file server nella cartella di rete"));
        salvato = st == VmxOk;
    }
    // What is stored now shows in the window and in the running program.
    maxDescrizioni->setNumero(parametri().maxdescrizioni);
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
