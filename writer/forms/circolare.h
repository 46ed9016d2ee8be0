#pragma once
// The criteria of a mail merge: `WRITE2` ("Selezione clienti") and `write3`
// ("Selezione fornitori", "Selezione agenti"), opened from the word
// processor's popup. "OK" selects, then prints one letter per account into
// one job: the default printer, or a PDF file when there is no printer.

#include "parties/selettiva.h"
#include "writer/circolare.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace lumera {

class CampoConto;
class CampoData;
class CampoImporto;
class FinestraLumeraWrite;

// The letters of one run onto one printer job, each from a new sheet.
class UscitaLetterePrinter : public UscitaLettere {
public:
    explicit UscitaLetterePrinter(QPrinter& printer);
    ~UscitaLetterePrinter() override;
    bool lettera(const rtf::Document& lettera) override;
    bool chiudi();  // ends the job; false when the printer failed

private:
    QPrinter& printer_;
    struct Stato;
    Stato* stato_;
};

class SelezioneCircolare : public QDialog {
    Q_OBJECT
public:
    // tipoinvio 0 customers, 1 suppliers, 2 agents; the letters are the
    // document of `lumeraWrite`.
    SelezioneCircolare(int tipoinvio, FinestraLumeraWrite* lumeraWrite, QWidget* parent = nullptr);

    std::vector<ValoreFiltro> filtri() const;
    // "OK": the selection, the output, the letters; closes at the end.
    void invia();

    QLineEdit* filtroTesto(int i) const { return testi_.at(std::size_t(i)); }
    QLineEdit* operatore(int i) const { return operatori_.at(std::size_t(i)); }
    CampoImporto* importo(int i) const { return importi_.at(std::size_t(i)); }
    CampoConto* agente() const { return agente_; }
    CampoData* data() const { return data_; }
    QPushButton* ok() const { return ok_; }

    // Where the letters go (tests put a recording output here); none: the
    // default printer, or the PDF file asked for.
    void setUscita(UscitaLettere* u) { uscitaProva_ = u; }

private:
    bool eseguiSu(UscitaLettere& uscita, const QStringList& nomi);

    int tipoinvio_;
    ElencoSelettivo elenco_;
    FinestraLumeraWrite* lumeraWrite_;
    std::vector<QLineEdit*> testi_;
    CampoConto* agente_ = nullptr;
    std::vector<QLineEdit*> operatori_;
    std::vector<CampoImporto*> importi_;
    CampoData* data_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
    UscitaLettere* uscitaProva_ = nullptr;
};

}  // namespace lumera
