#pragma once
// The frame "Dati spedizione" of the windows that hand a document's shipping
// data on (the reprint, the issue from a previous document, the summary
// delivery note): who carries, carriage, the carriers of the parameters, the
// boxes, the note line. The carrier's list and boxes are usable with
// "Vettore" only.

#include "documents/spedizione.h"

#include <QGroupBox>
#include <array>

class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace lumera {

class CampoData;
class CampoImporto;

// How a window shows the block; the defaults are the reprint's.
struct FormaSpedizione {
    // The transport date box takes today on every entry and checks the date
    // on leaving; else today only into an empty box.
    bool dataAlFuoco = false;
    // The date and time boxes get their masks on entry; left blank they lose
    // mask and text, and a blank time is handed on as no time.
    bool maschereAlFuoco = false;
    // The reason first, captioned "Causale", ahead of the options (Tab too).
    bool causaleInTesta = false;
    // Who carries and carriage each in a frame of its own ("Frame4", "Frame5").
    bool riquadriOpzioni = false;
    // The carriers' list and the appearances in the fixed-pitch font.
    bool fontFisso = false;
    const char* nomeVettori = "List1";  // the carriers' list's objectName
};

class RiquadroSpedizione : public QGroupBox {
public:
    explicit RiquadroSpedizione(const FormaSpedizione& forma, QWidget* parent = nullptr);
    explicit RiquadroSpedizione(bool dataAlFuoco, QWidget* parent = nullptr)
        : RiquadroSpedizione(FormaSpedizione{.dataAlFuoco = dataAlFuoco}, parent) {}

    QRadioButton* mezzo(int n) const { return mezzi_[std::size_t(n - 1)]; }  // 1..3
    QRadioButton* porto(int n) const { return porti_[std::size_t(n - 1)]; }  // 1..2
    QListWidget* vettori() const { return vettori_; }
    QLineEdit* nomeVettore() const { return nomeVettore_; }
    QLineEdit* viaVettore() const { return viaVettore_; }
    QLineEdit* causale() const { return causale_; }
    QComboBox* aspetto() const { return aspetto_; }
    CampoImporto* colli() const { return colli_; }
    CampoImporto* pesoNetto() const { return pesoNetto_; }
    CampoImporto* pesoLordo() const { return pesoLordo_; }
    CampoData* dataTrasporto() const { return data_; }
    QLineEdit* oraTrasporto() const { return ora_; }
    QLineEdit* riganote() const { return riganote_; }
    // The boxes in tab order.
    std::vector<QWidget*> ordine() const;

    // The frame and its boxes usable or not.
    void abilita(bool si);
    DatiSpedizione caselle() const;
    void mostra(const DatiSpedizione& s, const QString& riganote);
    // After a print: packages, weights and the note line emptied.
    void azzeraColli();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void abilitaVettore();

    FormaSpedizione forma_;
    std::array<QRadioButton*, 3> mezzi_{};
    std::array<QRadioButton*, 2> porti_{};
    QGroupBox* frameVettore_;
    QListWidget* vettori_;
    QLineEdit *nomeVettore_, *viaVettore_, *causale_, *ora_, *riganote_;
    QComboBox* aspetto_;
    CampoImporto *colli_, *pesoNetto_, *pesoLordo_;
    CampoData* data_;
};

}  // namespace lumera
