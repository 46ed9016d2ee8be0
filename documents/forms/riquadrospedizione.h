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

// The shipping boxes of a window wherever its page puts them (the block
// below, the document editor's page): what they hold, what they show and the
// carrier picked. The carrier's boxes keep their text while another
// transport is chosen.
struct CaselleSpedizione {
    std::array<QRadioButton*, 3> mezzi{};  // "Mittente", "Vettore", "Destinat."
    std::array<QRadioButton*, 2> porti{};  // franco, assegnato
    QLineEdit *nomeVettore = nullptr, *viaVettore = nullptr, *causale = nullptr, *ora = nullptr;
    QComboBox* aspetto = nullptr;
    CampoImporto *colli = nullptr, *pesoNetto = nullptr, *pesoLordo = nullptr;
    CampoData* data = nullptr;

    // The amounts taken as typed; a date not entered is none, the time as shown.
    DatiSpedizione leggi() const;
    // Options, carrier, reason, appearance, packages and weights; the date
    // and the time each window shows in its own way.
    void mostra(const DatiSpedizione& s) const;
    // Carrier `elemento` of the parameters into the name and address boxes.
    void scegliVettore(int elemento) const;
};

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

    QRadioButton* mezzo(int n) const { return c_.mezzi[std::size_t(n - 1)]; }  // 1..3
    QRadioButton* porto(int n) const { return c_.porti[std::size_t(n - 1)]; }  // 1..2
    QListWidget* vettori() const { return vettori_; }
    QLineEdit* nomeVettore() const { return c_.nomeVettore; }
    QLineEdit* viaVettore() const { return c_.viaVettore; }
    QLineEdit* causale() const { return c_.causale; }
    QComboBox* aspetto() const { return c_.aspetto; }
    CampoImporto* colli() const { return c_.colli; }
    CampoImporto* pesoNetto() const { return c_.pesoNetto; }
    CampoImporto* pesoLordo() const { return c_.pesoLordo; }
    CampoData* dataTrasporto() const { return c_.data; }
    QLineEdit* oraTrasporto() const { return c_.ora; }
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
    CaselleSpedizione c_;
    QGroupBox* frameVettore_;
    QListWidget* vettori_;
    QLineEdit* riganote_;
};

}  // namespace lumera
