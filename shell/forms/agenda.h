#pragma once
// The agenda window `AGENDA`: a month calendar and the note of the chosen day,
// stored at every change; "Caratteri e colori", alignment, "Data odierna" and
// the search through the operator's notes.

#include "core/forms/caratteri.h"
#include "shell/agenda.h"

#include <QColor>
#include <QDate>
#include <QDialog>
#include <QWidget>
#include <functional>
#include <optional>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextCharFormat;
class QTextCursor;
class QTextEdit;
class QToolButton;

namespace lumera {

// A month calendar that starts on Sunday, heads its columns "D L M M G V S"
// and names its months "Gennaio".."Dicembre".
class CalendarioAgenda : public QWidget {
    Q_OBJECT
public:
    explicit CalendarioAgenda(QWidget* parent = nullptr);
    QDate data() const;
    void setData(const QDate& d);
    QCalendarWidget* calendario() const { return cal_; }
    QString titoloMese() const;       // "Gennaio 2002"
    QStringList inizialiGiorni() const;  // the seven column heads, as shown
signals:
    void giornoScelto(const QDate& d);
private:
    void aggiornaTitolo();
    QCalendarWidget* cal_ = nullptr;
    QLabel* titolo_ = nullptr;
};

class FinestraAgenda : public QWidget {
    Q_OBJECT
public:
    explicit FinestraAgenda(QWidget* parent = nullptr);
    ~FinestraAgenda() override;

    CalendarioAgenda* calendario() const { return calendario_; }
    QTextEdit* nota() const { return nota_; }
    QLineEdit* testoRicerca() const { return testoRicerca_; }
    QToolButton* pulsanteCerca() const { return cerca_; }
    QRadioButton* avanti() const { return avanti_; }
    QRadioButton* indietro() const { return indietro_; }
    int giornomostrato() const { return agenda_.giornomostrato(); }

    // The font dialog; tests replace it. nullopt = Cancel.
    std::function<std::optional<SceltaCaratteri>(const SceltaCaratteri&, QWidget*)> chiediCaratteri;

    void caratteriEColori();
    void allinea(Qt::Alignment a);
    void dataOdierna();
    void cerca();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mostraGiorno(const QDate& d);
    void registra();

    Agenda agenda_;
    CalendarioAgenda* calendario_ = nullptr;
    QTextEdit* nota_ = nullptr;
    QLineEdit* testoRicerca_ = nullptr;
    QToolButton* cerca_ = nullptr;
    QRadioButton *avanti_ = nullptr, *indietro_ = nullptr;
    bool caricando_ = false;
};

}  // namespace lumera
