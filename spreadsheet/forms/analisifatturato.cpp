#include "spreadsheet/forms/analisifatturato.h"

#include "core/context.h"
#include "core/format.h"
#include "core/forms/corredo.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "spreadsheet/fatturato.h"
#include "spreadsheet/forms/finestrafoglio.h"
#include "spreadsheet/forms/finestragrafico.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumera {

namespace {

enum Analisi { kMesi, kMesiTreAnni, kAgenti, kZona, kZonaTreAnni, kTipo, kTipoTreAnni, kProvincia, kProvinciaTreAnni };

// Options 4 to 9: the attribute, and whether over three years.
AttributoFatturato attributoDi(int scelta)
{
    return scelta <= kZonaTreAnni ? AttributoFatturato::Zona
           : scelta <= kTipoTreAnni ? AttributoFatturato::TipoCliente
                                    : AttributoFatturato::Provincia;
}

// The account's name by key, "" when it has none.
QString nomeDelConto(const QString& chiave)
{
    RecPianoConti r;
    return leggiConto(chiave, 0, r) == VmxOk ? r.descrizione : QString();
}

}  // namespace

FinestraAnalisiFatturato::FinestraAnalisiFatturato(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CARFOGL"));
    setWindowTitle(QStringLiteral("Carica dati foglio elettronico"));
    setModal(true);
    const QString y = contesto().sessione.annolavoro;
    const double anno = Val(y);
    // Str puts a blank before each earlier year.
    const QString anni = Str(anno - 2) + Str(anno - 1) + QLatin1Char(' ') + y;
    const QString didascalie[] = {
        QStringLiteral("Fatturato anno corrente"),
        QStringLiteral("Fatturato anno") + anni,
        QStringLiteral("Fatturato agenti anno corrente"),
        QStringLiteral("Fatturato per zona anno corrente"),
        QStringLiteral("Fatturato per zona anno") + anni,
        QStringLiteral("Fatturato per tipo cliente anno corrente"),
        QStringLiteral("Fatturato per tipo cliente anno") + anni,
        QStringLiteral("Fatturato per provincia  anno corrente"),
        QStringLiteral("Fatturato per provincia anno") + anni,
    };
    auto* frame = nominato(new QGroupBox(this), QStringLiteral("Frame1"));
    auto* fv = new QVBoxLayout(frame);
    for (int i = 0; i < 9; ++i) {
        auto* o = nominato(new QRadioButton(didascalie[i], frame), QStringLiteral("Option%1").arg(i + 1));
        fv->addWidget(o);
        opzioni_.push_back(o);
    }
    auto* v = new QVBoxLayout(this);
    v->addWidget(frame);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
}

void FinestraAnalisiFatturato::conferma()
{
    Foglio* foglio = finestraFoglio();
    if (!foglio)
        return;
    // A sheet the user changed is not lost without asking.
    if (!foglio->chiediCancellazione())
        return;
    int scelta = -1;
    for (int i = 0; i < int(opzioni_.size()); ++i)
        if (opzioni_[size_t(i)]->isChecked())
            scelta = i;
    const AmbienteFatturato a = AmbienteFatturato::dalContesto();
    BusyScope attesa;
    // Every year read first: a failure (reported) leaves sheet and chart as they were.
    std::array<FatturatoAnno, 3> letti;
    FatturatoValori valori;
    const bool perAttributo = scelta >= kZona;
    const bool treAnni = (scelta - kZona) % 2 == 1;
    bool riuscito = true;
    if (scelta == kMesi || scelta == kAgenti)
        riuscito = leggiFatturato(a.anno, scelta == kAgenti, letti[2]);
    if (scelta == kMesiTreAnni)
        riuscito = leggiFatturato(a.anno, false, letti[2]) && leggiFatturato(annoPrecedente(a.anno, 1), false, letti[1])
                   && leggiFatturato(annoPrecedente(a.anno, 2), false, letti[0]);
    if (perAttributo)
        riuscito = leggiFatturatoAttributo(attributoDi(scelta), a.anno, treAnni, valori);
    if (riuscito) {
        ModelloFoglio& m = foglio->modello();
        m.ClearCells(-1, -1, -1, -1, 1);
        if (scelta == kMesi || scelta == kMesiTreAnni || perAttributo) {
            FinestraGrafico* g = finestraGrafico();
            if (g) {
                if (scelta == kMesi)
                    scriviFatturatoMesi(m, g->modello(), a, letti[2].mesi);
                else if (scelta == kMesiTreAnni)
                    scriviFatturatoMesiTreAnni(m, g->modello(), a, {letti[0].mesi, letti[1].mesi, letti[2].mesi});
                else if (treAnni)
                    scriviFatturatoAttributoTreAnni(m, g->modello(), a, attributoDi(scelta), valori);
                else
                    scriviFatturatoAttributo(m, g->modello(), a, attributoDi(scelta), valori);
                g->aggiorna();
            }
        } else if (scelta == kAgenti) {
            QStringList nomi;
            for (const FatturatoAgente& ag : letti[2].agenti)
                nomi << nomeDelConto(ag.chiave);
            scriviFatturatoAgenti(m, a, letti[2].agenti, nomi);
        }
        if (scelta >= 0)
            foglio->nome()->setText(m.WorkbookTitle());
        foglio->mostraGrafico(false);
        foglio->aggiorna();
    }
    accept();
}

}  // namespace lumera
