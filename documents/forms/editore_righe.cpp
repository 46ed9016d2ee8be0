// The document editor's lines: the grid of ten rows over the 400 lines,
// the handlers of its boxes, the totals they move.
#include "documents/forms/editore.h"
#include "documents/print.h"
#include "documents/registrazione.h"

#include "company/parameters.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/format.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "duedates/duedates.h"
#include "ledger/forms/campoconto.h"
#include "parties/forms/aprischeda.h"
#include "warehouse/articles.h"
#include "warehouse/forms/campoarticolo.h"
#include "vat/codiciiva.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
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
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace lumera {

// ---- Lines --------------------------------------------------------------------------------

int EditoreDocumenti::pagina() const { return paginaRighe_->value(); }

RegoleTotali EditoreDocumenti::regole() const
{
    RegoleTotali r = regoleTotali(parametri(), contesto().sessione.edizione);
    r.estera = estera_->isChecked();
    r.scontocassa = Money::fromDouble(Val(scontoCassa_->currentText()));
    r.esente = doc_.conto.esenteiva == 1;
    return r;
}

void EditoreDocumenti::ricalcola(int k)
{
    const bool corrispettivo = doc_.tipo == kTipoCorrispettivo;
    const RegoleTotali r = regole();
    doc_.importi[std::size_t(k)] = importoRiga(doc_, k, r, corrispettivo).toDouble();
    totali_ = corrispettivo ? ripartizioneCorrispettivo(doc_, r) : calcola1(doc_, r);
    mostraTotali();
}

void EditoreDocumenti::calcola()
{
    for (std::size_t i = 0; i < 4; ++i) {
        spese_[i]->prendiValore();
        Money* spesa[] = {&doc_.trasporto, &doc_.imballo, &doc_.varie, &doc_.bollo};
        *spesa[i] = Money::fromDouble(spese_[i]->valore());
    }
    const RegoleTotali r = regole();
    totali_ = doc_.tipo == kTipoCorrispettivo ? ripartizioneCorrispettivo(doc_, r) : calcola1(doc_, r);
    mostraTotali();
}

void EditoreDocumenti::mostraTotali()
{
    totaleMerce_->setText(formatta(totali_.totalemerce, QStringLiteral("##,###,###,##0.00")));
    totaleFattura_->setText(formatta(totali_.totaledocumento, QStringLiteral("##,###,###,##0.00")));
}

void EditoreDocumenti::mostraGiacenza(const RecMagazzino* a)
{
    for (auto [l, v] : {std::pair{esistenza_, a ? a->esistenza : 0.0}, std::pair{disponibile_, a ? a->disponibilita : 0.0}}) {
        l->setText(a ? formatta(v, QStringLiteral("###,###,##0.00")) : QString());
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, a && v <= 0 ? QColor(Qt::red) : palette().color(QPalette::ButtonText));
        l->setPalette(pal);
    }
}

void EditoreDocumenti::mostraRiga(int r)
{
    const RigaGriglia& g = righe_[std::size_t(r)];
    const auto k = std::size_t(rigaDi(pagina(), r));
    g.prog->setText(QStringLiteral(" %1").arg(k));
    g.codice->setText(doc_.codici[k]);
    g.des->setText(doc_.descrizioni[k]);
    g.quantita->setValore(doc_.quantitarighe[k]);
    g.prezzo->setValore(doc_.prezzi[k]);
    g.importo->setValore(doc_.importi[k]);
    const std::int16_t sconti[] = {doc_.sconti1[k], doc_.sconti2[k], doc_.sconti3[k]};
    for (std::size_t n = 0; n < 3; ++n)
        g.sconti[n]->setText(testoPercentuale(sconti[n]));
}

void EditoreDocumenti::visual()
{
    for (int r = 1; r <= kRigheGriglia; ++r)
        mostraRiga(r);
}

void EditoreDocumenti::cambiaPagina(int)
{
    visual();
    pagine_->setFocus(Qt::OtherFocusReason);
    codiceprecedente_.clear();
    descrizioneprecedente_.clear();
    quantitaprecedente_ = 0;
}

void EditoreDocumenti::lasciaCodice(int r)
{
    RigaGriglia& g = righe_[std::size_t(r)];
    const int k = rigaDi(pagina(), r);
    articolonuovo_ = 0;
    const QString testo = g.codice->text();
    if (testo.isEmpty() || testo == QLatin1String("*") || testo == QLatin1String("**")) {
        if (testo.isEmpty())
            svuotaRiga(doc_, k);
        else
            rigaDiTesto(doc_, k, testo);
        ricalcola(k);
        mostraRiga(r);
        return;
    }
    const CercaArticoloPer per = codiceMagazzino_[1]->isChecked()   ? CercaArticoloPer::CodiceBarre
                                 : codiceMagazzino_[2]->isChecked() ? CercaArticoloPer::CodiceFornitore
                                                                    : CercaArticoloPer::Codice;
    const ArticoloTrovato a = cercaArticolo(testo, per);
    if (!a.trovato()) {
        rifiuto(articoloNonTrovato(testo));
        g.codice->clear();
        tornaA(g.codice);
        return;
    }
    articolonuovo_ = 1;
    rigaarticolonuovo_ = r;
    const bool fresca = prendiArticolo(doc_, k, a.articolo, codiceprecedente_);
    const RecMagazzino mostrato = giacenzaInRevisione(revisione_, contesto().sessione.codicemagazzino, a.articolo);
    mostraGiacenza(&mostrato);
    for (const QString& avviso : avvisiGiacenza(doc_.tipo, mostrato, parametri())) {
        ui().beep();
        ui().message(avviso, QStringLiteral("Attenzione"), Icon::Information);
    }
    ricalcola(k);
    mostraRiga(r);
    if (!fresca)
        return;  // another article on the line: quantity and percentages stay
    if (parametri().quantitaautomatica == 1) {
        doc_.quantitarighe[std::size_t(k)] = 1;
        ricalcola(k);
        mostraRiga(r);
        const Avanzamento av = avanzaDopoArticolo(pagina(), r);
        if (av.dove == Avanzamento::CodiceRiga) {
            if (av.pagina != pagina())
                paginaRighe_->setValue(av.pagina);
            tornaA(righe_[std::size_t(av.riga)].codice);
            return;
        }
    }
    tornaA(g.des->text().isEmpty() ? static_cast<QWidget*>(g.des) : g.quantita);
}

void EditoreDocumenti::lasciaQuantita(int r)
{
    RigaGriglia& g = righe_[std::size_t(r)];
    const int k = rigaDi(pagina(), r);
    g.quantita->prendiValore();
    doc_.quantitarighe[std::size_t(k)] = g.quantita->valore();
    if (articolonuovo_ == 1 && rigaarticolonuovo_ == r && doc_.conto.scontoautomatico == 1) {
        ricalcola(k);
        mostraRiga(r);
        articolonuovo_ = rigaarticolonuovo_ = 0;
        if (g.prezzo->valore() == 0) {
            tornaA(g.prezzo);
            return;
        }
        const ArticoloTrovato a = cercaArticolo(doc_.codici[std::size_t(k)], CercaArticoloPer::Codice);
        if (a.trovato() &&
            fuoriScorta(doc_.tipo, giacenzaInRevisione(revisione_, contesto().sessione.codicemagazzino, a.articolo),
                        doc_.quantitarighe[std::size_t(k)], parametri())) {
            ui().beep();
            ui().message(QStringLiteral("Articolo fuori scorta"), QStringLiteral("Attenzione"), Icon::Information);
        }
        if (quantitaprecedente_ == 0) {
            if (r < kRigheGriglia) {
                tornaA(righe_[std::size_t(r + 1)].codice);
                return;
            }
            if (pagina() < kUltimaPagina) {
                paginaRighe_->setValue(pagina() + 1);
                tornaA(righe_[1].codice);
                return;
            }
        }
    }
    ricalcola(k);
    mostraRiga(r);
}

void EditoreDocumenti::lasciaPrezzo(int r) { prendiImporto(r, righe_[std::size_t(r)].prezzo, doc_.prezzi); }

void EditoreDocumenti::lasciaSconto(int r, int n)
{
    RigaGriglia& g = righe_[std::size_t(r)];
    const auto k = std::size_t(rigaDi(pagina(), r));
    const std::optional<std::int16_t> p = percentuale(g.sconti[std::size_t(n)]->text());
    if (!p) {
        rifiuto(QStringLiteral("Sconto non valido: una percentuale, come 10"));
        g.sconti[std::size_t(n)]->clear();
    }
    std::int16_t* sconti[] = {&doc_.sconti1[k], &doc_.sconti2[k], &doc_.sconti3[k]};
    *sconti[n] = p.value_or(0);
    ricalcola(int(k));
    g.importo->setValore(doc_.importi[k]);
    if (n == 2 && doc_.importi[k] == 0 && doc_.sconti1[k] == 0 && doc_.sconti2[k] == 0 && doc_.sconti3[k] == 0)
        tornaA(g.importo);
}

void EditoreDocumenti::entraImporto(int r)
{
    const QString rifiuto = rifiutoImporto(doc_, rigaDi(pagina(), r));
    if (rifiuto.isEmpty())
        return;
    ui().beep();
    ui().message(rifiuto, QStringLiteral("Errore"), Icon::Exclamation);
    tornaA(paginaRighe_);
}

void EditoreDocumenti::lasciaImporto(int r) { prendiImporto(r, righe_[std::size_t(r)].importo, doc_.importi); }

// A price or an amount typed on row r: into the line, the line and the
// totals computed again.
void EditoreDocumenti::prendiImporto(int r, CampoImporto* campo, std::array<double, kRigheDocumento + 1>& valori)
{
    const int k = rigaDi(pagina(), r);
    campo->prendiValore();
    valori[std::size_t(k)] = campo->valore();
    ricalcola(k);
    righe_[std::size_t(r)].importo->setValore(doc_.importi[std::size_t(k)]);
}

void EditoreDocumenti::proseguiDescrizione(int r)
{
    const int k = rigaDi(pagina(), r);
    descrizioneproseguita_ = true;
    doc_.descrizioni[std::size_t(k)] = righe_[std::size_t(r)].des->text();
    if (r >= kRigheGriglia)
        return;  // no continuation on the next page
    doc_.codici[std::size_t(k + 1)] = QStringLiteral("**");
    righe_[std::size_t(r + 1)].codice->setText(QStringLiteral("**"));
    tornaA(righe_[std::size_t(r + 1)].des);
}

void EditoreDocumenti::lasciaDescrizione(int r)
{
    if (OspiteFinestre* o = ospiteFinestre())
        o->impostaPannello(2, QString());
    const auto k = std::size_t(rigaDi(pagina(), r));
    const QString testo = righe_[std::size_t(r)].des->text();
    doc_.descrizioni[k] = testo;
    const QString& codice = doc_.codici[k];
    if (testo == descrizioneprecedente_ || (codice != QLatin1String("*") && codice != QLatin1String("**")))
        return;
    if (r < kRigheGriglia) {
        if (!descrizioneproseguita_)
            tornaA(righe_[std::size_t(r + 1)].codice);
    } else if (!modo_.revisione && pagina() < kUltimaPagina) {
        paginaRighe_->setValue(pagina() + 1);
        descrizioneprecedente_.clear();
        tornaA(righe_[1].codice);
    }
}

void EditoreDocumenti::ordinaPerCodice()
{
    BusyScope attesa;
    ordinacodice(doc_);
    if (pagina() != 0)
        paginaRighe_->setValue(0);
    else
        visual();
}

bool EditoreDocumenti::filtraGriglia(QObject* o, QEvent* e)
{
    const QEvent::Type t = e->type();
    const bool entra = t == QEvent::FocusIn && uscitaVera(e);
    const bool esce = t == QEvent::FocusOut && uscitaVera(e) && isVisible();
    for (CampoImporto* spesa : spese_)
        if (o == spesa) {
            if (entra)
                mostraGiacenza(nullptr);
            else if (esce)
                calcola();
            return false;
        }
    for (int r = 1; r <= kRigheGriglia; ++r) {
        const RigaGriglia& g = righe_[std::size_t(r)];
        if (o == g.codice) {
            if (entra) {
                codiceprecedente_ = g.codice->text();
                mostraGiacenza(nullptr);
                // Easy barcode entry: a scan replaces the whole text.
                if (parametri().inserimentobarre == 1)
                    QTimer::singleShot(0, g.codice, [c = g.codice] { c->selectAll(); });
            } else if (t == QEvent::KeyPress && parametri().inserimentobarre == 1) {
                // ... and its Enter leaves the box, so the code is looked up at once.
                const int tasto = static_cast<QKeyEvent*>(e)->key();
                if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
                    g.des->setFocus(Qt::TabFocusReason);
                    return true;
                }
            }
        } else if (o == g.des) {
            if (entra) {
                descrizioneproseguita_ = false;
                descrizioneprecedente_ = g.des->text();
                if (OspiteFinestre* h = ospiteFinestre())
                    h->impostaPannello(2, QStringLiteral("F8 prosegue descrizione"));
            } else if (esce) {
                lasciaDescrizione(r);
            } else if (t == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F8) {
                proseguiDescrizione(r);
                return true;
            }
        } else if (o == g.quantita) {
            if (entra)
                quantitaprecedente_ = g.quantita->valore();
            else if (esce)
                lasciaQuantita(r);
        } else if (o == g.prezzo) {
            if (esce)
                lasciaPrezzo(r);
        } else if (o == g.importo) {
            if (entra)
                entraImporto(r);
            else if (esce)
                lasciaImporto(r);
        } else {
            for (int n = 0; n < 3; ++n)
                if (o == g.sconti[std::size_t(n)] && esce)
                    lasciaSconto(r, n);
            continue;
        }
        return false;
    }
    return false;
}

}  // namespace lumera
