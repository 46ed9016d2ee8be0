#pragma once
// The font dialog of the formatted-text boxes (the agenda, the notes of the
// customer and supplier cards): the selection's common values in, only what
// the user changed out.
//
//   QTextCursor c = box->textCursor();
//   DialogoCaratteri d(caratteriselezione(c), this);
//   if (d.exec() == QDialog::Accepted) box->mergeCurrentCharFormat(formatocaratteri(d.scelta()));

#include <QColor>
#include <QDialog>
#include <QString>
#include <optional>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QPushButton;
class QTextCharFormat;
class QTextCursor;

namespace lumera {

// The font, size, style and colour of a selection: a value is there only when
// the whole selection has it (a mixed selection leaves it out).
struct SceltaCaratteri {
    std::optional<QString> carattere;
    std::optional<double> dimensione;
    std::optional<bool> grassetto, corsivo, sottolineato, barrato;
    std::optional<QColor> colore;
    bool vuota() const
    {
        return !carattere && !dimensione && !grassetto && !corsivo && !sottolineato && !barrato && !colore;
    }
};
SceltaCaratteri caratteriselezione(const QTextCursor& c);
// A format holding only the values present.
QTextCharFormat formatocaratteri(const SceltaCaratteri& s);
// Applies to the cursor's selection only the values present.
void applicacaratteri(QTextCursor& c, const SceltaCaratteri& s);

// "Caratteri e colori": filled with the selection's common values; gives back
// only what the user changed.
class DialogoCaratteri : public QDialog {
    Q_OBJECT
public:
    explicit DialogoCaratteri(const SceltaCaratteri& iniziale, QWidget* parent = nullptr);
    SceltaCaratteri scelta() const;

    QFontComboBox* carattere() const { return carattere_; }
    QComboBox* dimensione() const { return dimensione_; }
    QCheckBox* grassetto() const { return grassetto_; }
    QCheckBox* corsivo() const { return corsivo_; }
    QCheckBox* sottolineato() const { return sottolineato_; }
    QCheckBox* barrato() const { return barrato_; }
    void setColore(const QColor& c);

private:
    QFontComboBox* carattere_ = nullptr;
    QComboBox* dimensione_ = nullptr;
    QCheckBox *grassetto_ = nullptr, *corsivo_ = nullptr, *sottolineato_ = nullptr, *barrato_ = nullptr;
    QPushButton* colore_ = nullptr;
    bool caratterecambiato_ = false, dimensionecambiata_ = false;
    std::optional<QColor> nuovocolore_;
};

}  // namespace lumera
