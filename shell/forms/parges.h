#pragma once
// The parameters window `PARGES` ("Parametri di gestione"): eight tabs over
// the parameter record and the choice between single-user and network use
// kept in "rr". "OK" saves and applies at once; "&Annulla" writes nothing.

#include "company/parameters.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace lumera {

class CampoImporto;
class CampoNumerico;

class Parges : public QWidget {
    Q_OBJECT
public:
    // `cartellaProgramma`: where "rr" is read and written.
    explicit Parges(const QString& cartellaProgramma, QWidget* parent = nullptr);

    // The window's controls, by the names the program has always used
    // (also their objectName, for findChild).
    QTabWidget* SSTab1 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr, *Combo5 = nullptr;
    CampoImporto* Text1 = nullptr;                  // minimum VAT debit
    CampoImporto* text200 = nullptr;                // Lire/Euro factor
    std::array<CampoImporto*, 6> soglie{};          // text2..text7
    std::array<CampoImporto*, 6> importi{};         // text8..text13
    QLineEdit *text14 = nullptr, *text15 = nullptr, *Text16 = nullptr;
    QListWidget *List1 = nullptr, *List2 = nullptr, *List3 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command4 = nullptr, *Command5 = nullptr,
                *Command6 = nullptr, *Command7 = nullptr, *Command8 = nullptr, *Command9 = nullptr;
    QLabel *Label22 = nullptr, *Label28 = nullptr, *Label29 = nullptr;
    CampoNumerico *text100 = nullptr, *text50 = nullptr, *text51 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr, *Check5 = nullptr,
              *Check6 = nullptr, *Check7 = nullptr, *Check8 = nullptr, *Check9 = nullptr, *Check10 = nullptr,
              *Check11 = nullptr, *Check12 = nullptr, *Check13 = nullptr, *Check14 = nullptr, *Check15 = nullptr;

    // The dialogs; tests replace them. An invalid colour or an empty folder
    // means the dialog was closed without a choice: nothing changes.
    std::function<QColor(const QColor&, QWidget*)> chiediColore;
    std::function<QString(const QString&, QWidget*)> chiediCartella;

    ValoriParametri valori() const;  // what "OK" would save
    QColor coloreSfondo() const;

    void aggiungiVettore();
    void eliminaVettore();
    void aggiungiCollo();
    void eliminaCollo();
    void scegliColore();
    void sfoglia();
    // True when saved (the window then closes).
    bool ok();
    void annulla();

protected:
    void keyPressEvent(QKeyEvent* e) override;  // Enter is "OK", Esc "&Annulla"

private:
    void carica();
    void aggiornaRete();
    void chiudiFinestra();
    QWidget* creaContabili();
    QWidget* creaDocumenti();
    QWidget* creaBollo();
    QWidget* creaVettori();
    QWidget* creaColli();
    QWidget* creaAmbiente();
    QWidget* creaStampante();
    QWidget* creaRete();

    QGroupBox* frame1_ = nullptr;  // the network folder, enabled for "Rete" only
    QString cartellaProgramma_;
    std::int32_t coloresfondo_ = 0;
};

// Registers "PARGES" and "AGENDA" with the main window; the parameters window

}  // namespace lumera
