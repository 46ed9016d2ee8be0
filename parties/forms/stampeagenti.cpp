#include "parties/forms/stampeagenti.h"

#include "core/context.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/forms/formeconto.h"
#include "parties/documentiagenti.h"
#include "parties/stampeagenti.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace lumera {

namespace {

// The agents of the chart into the list, several selectable.
std::vector<VoceAgente> riempiAgenti(QListWidget* lista)
{
    lista->setSelectionMode(QAbstractItemView::MultiSelection);
    lista->setFont(fontFisso());
    std::vector<VoceAgente> agenti = elencoAgenti();
    for (const VoceAgente& a : agenti)
        lista->addItem(a.nome);
    return agenti;
}

// The chosen ones in list order, whatever order they were chosen in.
std::vector<VoceAgente> agentiScelti(const QListWidget* lista, const std::vector<VoceAgente>& agenti)
{
    std::vector<VoceAgente> out;
    for (int i = 0; i < lista->count() && size_t(i) < agenti.size(); ++i)
        if (lista->item(i)->isSelected())
            out.push_back(agenti[size_t(i)]);
    return out;
}

}  // namespace

FinestraStampaAgenti::FinestraStampaAgenti(ReportAgente report, QWidget* parent)
    : QDialog(parent), report_(report), lista_(nominato(new QListWidget(this), QStringLiteral("List1"))),
      dalla_(nominato(new CampoData(this), QStringLiteral("text2"))),
      alla_(nominato(new CampoData(this), QStringLiteral("text3"))),
      anteprima_(nominato(new QCheckBox(QStringLiteral("Anteprima di stampa"), this), QStringLiteral("Check1")))
{
    switch (report) {
    case ReportAgente::Provvigioni:
        setObjectName(QStringLiteral("STAPROVV"));
        setWindowTitle(QStringLiteral("Stampa provvigioni"));
        break;
    case ReportAgente::BuonFine:
        setObjectName(QStringLiteral("STAPBF"));
        setWindowTitle(QStringLiteral("Stampa provvigioni a buon fine"));
        break;
    case ReportAgente::Fatturato:
        setObjectName(QStringLiteral("STAFAD"));
        setWindowTitle(QStringLiteral("Stampa fatturato agenti dettagliato"));
        break;
    }
    setAttribute(Qt::WA_DeleteOnClose);
    auto* g = new QGridLayout(this);
    int riga = 0;
    if (report == ReportAgente::BuonFine) {
        auto* avviso = nominato(new QLabel(QStringLiteral("La stampa definitiva può essere fatta solo una volta"), this),
                                QStringLiteral("Label4"));
        g->addWidget(avviso, riga++, 0, 1, 2, Qt::AlignHCenter);
    }
    g->addWidget(nominato(new QLabel(report == ReportAgente::Fatturato ? QStringLiteral("Agente:")
                                                                        : QStringLiteral("Agente"),
                                     this),
                          QStringLiteral("Label1")),
                 riga, 0, Qt::AlignTop);
    g->addWidget(lista_, riga++, 1);
    g->addLayout(rigaDate(this, dalla_, alla_), riga++, 0, 1, 2);
    if (report == ReportAgente::BuonFine) {
        definitiva_ = nominato(new QCheckBox(QStringLiteral("Stampa definitiva"), this), QStringLiteral("Check2"));
        g->addWidget(definitiva_, riga++, 0, 1, 2);
    }
    g->addWidget(anteprima_, riga++, 0, 1, 2);
    g->addLayout(rigaOkAnnulla(this, ok_, annulla_), riga, 0, 1, 2);
    catenaTab({lista_, dalla_, alla_, definitiva_, anteprima_, ok_, annulla_});
    conMenuModifica(dalla_);
    conMenuModifica(alla_);

    allUscita(dalla_, [this] {
        if (dalla_->testo() == contesto().sessione.mascheradata)
            dalla_->setTesto(contesto().sessione.dataoggi);
        QString d = dalla_->testo();
        if (!controlladata(d))
            tornaA(dalla_);
    });
    if (report == ReportAgente::Fatturato)
        allUscita(alla_, [this] {
            if (alla_->testo() == contesto().sessione.mascheradata)
                alla_->setTesto(dalla_->testo());
        });
    connect(ok_, &QPushButton::clicked, this, [this] { stampa(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);

    agenti_ = riempiAgenti(lista_);
    lista_->setFocus(Qt::OtherFocusReason);
}

void FinestraStampaAgenti::stampa()
{
    RichiestaStampaAgenti r;
    r.agenti = agentiScelti(lista_, agenti_);
    r.dalla = dalla_->testo();
    r.alla = alla_->testo();
    switch (controllaStampaAgenti(!r.agenti.empty(), r.dalla, r.alla)) {
    case ControlloStampaAgenti::NessunAgente:
        return;
    case ControlloStampaAgenti::AllaNonValida:
    case ControlloStampaAgenti::AllaPrimaDiDalla:
        tornaA(alla_);
        return;
    case ControlloStampaAgenti::Valide:
        break;
    }
    alla_->setTesto(r.alla);
    r.anteprima = anteprima_->isChecked();
    r.definitiva = definitiva_ && definitiva_->isChecked();
    EsitoStampaAgenti e;
    {
        BusyScope clessidra;
        switch (report_) {
        case ReportAgente::Provvigioni: e = stampaProvvigioni(r); break;
        case ReportAgente::BuonFine: e = stampaProvvigioniBuonFine(r); break;
        case ReportAgente::Fatturato: e = stampaFatturatoAgenti(r); break;
        }
    }
    // A print that could not read stays for another try; otherwise a new
    // print starts from a fresh window.
    if (!e.letturaFallita)
        close();
}

FinestraOrdiniAgenti::FinestraOrdiniAgenti(QWidget* parent)
    : QDialog(parent), lista_(nominato(new QListWidget(this), QStringLiteral("List1"))),
      dalla_(nominato(new CampoData(this), QStringLiteral("text2"))),
      alla_(nominato(new CampoData(this), QStringLiteral("text3"))),
      anteprima_(nominato(new QCheckBox(QStringLiteral("Anteprima di stampa"), this), QStringLiteral("Check1")))
{
    setObjectName(QStringLiteral("staordag"));
    setWindowTitle(QStringLiteral("Stampa ordini agenti"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* g = new QGridLayout(this);
    g->addWidget(nominato(new QLabel(QStringLiteral("Agente:"), this), QStringLiteral("Label1")), 0, 0, Qt::AlignTop);
    g->addWidget(lista_, 0, 1);
    g->addLayout(rigaDate(this, dalla_, alla_), 1, 0, 1, 2);
    g->addWidget(anteprima_, 2, 0, 1, 2);
    g->addLayout(rigaOkAnnulla(this, ok_, annulla_), 3, 0, 1, 2);
    catenaTab({lista_, dalla_, alla_, anteprima_, ok_, annulla_});
    conMenuModifica(dalla_);
    conMenuModifica(alla_);
    // The Lire edition leaves the first date as it is.
    if (!edizioneLire())
        allUscita(dalla_, [this] {
            if (dataNonInserita(dalla_->testo(), contesto().sessione.mascheradata))
                dalla_->setTesto(contesto().sessione.inizioanno);
            QString d = dalla_->testo();
            if (!controlladata(d))
                tornaA(dalla_);
        });
    connect(ok_, &QPushButton::clicked, this, [this] { stampa(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
    agenti_ = riempiAgenti(lista_);
    lista_->setFocus(Qt::OtherFocusReason);
}

void FinestraOrdiniAgenti::stampa()
{
    RichiestaStampaAgenti r;
    r.agenti = agentiScelti(lista_, agenti_);
    if (r.agenti.empty()) {
        rifiuto(QStringLiteral("Scegliere almeno un agente"));
        return;
    }
    r.dalla = dalla_->testo();
    r.alla = alla_->testo();
    if (datainversa(r.alla) < datainversa(r.dalla)) {
        avvisaErrore(QStringLiteral("La data finale è minore della data iniziale"));
        tornaA(alla_);
        return;
    }
    r.anteprima = anteprima_->isChecked();
    {
        BusyScope clessidra;
        stampaOrdiniAgenti(r);
    }
    lista_->setFocus(Qt::OtherFocusReason);
}

}  // namespace lumera
