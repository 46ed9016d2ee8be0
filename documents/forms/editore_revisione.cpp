// The revise mode of the document window (REVDOC): the number box prepares
// the window and opens the typed document; the rest is the editor's.
#include "documents/forms/editore.h"

#include "core/context.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/forms/campoconto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace lumera {

void EditoreDocumenti::entraNumeroRevisione()
{
    if (doc_.tipo == 0) {
        rifiuto(QStringLiteral("Scegliere prima il tipo di documento"));
        tornaA(tipi_[1]);
        return;
    }
    statoRevisione_ = dopo(statoRevisione_, EventoRevisione::IngressoNumero);
    revisione_ = RevisioneDocumento{};
    // Whatever the window showed goes, the number included: its 0 shows
    // empty, so leaving the box untyped opens nothing.
    azzeracliente(doc_);
    svuotaDocumento();
    numero_->clear();
    lumera::entraNumero(doc_, registro_->text());
    applica();
}

void EditoreDocumenti::lasciaNumeroRevisione()
{
    if (statoRevisione_.fase != FaseRevisione::AttesaNumero)
        return;
    if (numero_->text().trimmed().isEmpty())
        return;
    doc_.numerorifiutato = 0;
    registro_->setText(registroLasciato(registro_->text()));
    RevisioneDocumento r;
    r.registrazione.documento = doc_;  // the VAT slots loaded with the window
    r.registrazione.totali = regole();
    EsitoApertura e;
    {
        BusyScope attesa;
        e = apriRevisione(doc_.tipo, registro_->text(), numero_->text(), r);
    }
    if (e == EsitoApertura::Rifiutato) {
        doc_.numerorifiutato = 1;
        tornaA(numero_);
        return;
    }
    if (e != EsitoApertura::Aperto)
        return;
    revisione_ = std::move(r);
    doc_ = revisione_.registrazione.documento;
    statoRevisione_ = dopo(statoRevisione_, EventoRevisione::Apertura);
    mostraDocumento();
    applica();
}

void EditoreDocumenti::mostraDocumento()
{
    const RegistrazioneDocumento& g = revisione_.registrazione;
    data_->setTesto(doc_.data);
    registro_->setText(doc_.registro);
    estera_->setChecked(g.estera);
    sigla_->setText(g.siglavaluta);
    cambio_->setText(g.cambio == 0 ? QString() : QString::number(g.cambio, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')));
    riferimentoNumero_->setText(doc_.riferimentonumero);
    riferimentoData_->setInputMask(doc_.riferimentodata.isEmpty() ? QString() : QStringLiteral("00/00/0000;_"));
    riferimentoData_->setTesto(doc_.riferimentodata);
    parte_->setText(doc_.nomeparte);
    mostraPannello();
    const int destinazione = doc_.destinazione;
    destinazione_->setValue(destinazione);
    cambiaDestinazione(destinazione);
    QStringList voci;
    for (int i = 0; i < pagamento_->count(); ++i)
        voci << pagamento_->itemText(i);
    pagamento_->setCurrentIndex(voceCondizione(voci, doc_.condizionepagamento, pagamento_->currentIndex()));
    const Money* spese[] = {&doc_.trasporto, &doc_.imballo, &doc_.varie, &doc_.bollo};
    for (std::size_t i = 0; i < 4; ++i)
        spese_[i]->setValore(spese[i]->toDouble());
    scontoCassa_->setCurrentIndex(voceScontoCassa(scontiCassa(), g.scontocassa, scontoCassa_->currentIndex()));
    riganote_->setText(doc_.riganote);
    mostraSpedizione(doc_.spedizione);
    visual();
    calcola();
}

}  // namespace lumera
