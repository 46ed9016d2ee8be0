#pragma once
// The entry fields of every form: amounts, dates, digits-only numbers, and the
// F5 / F9 keys that open the search pickers.

#include "core/importodigitato.h"

#include <QLineEdit>
#include <QString>
#include <functional>

namespace lumera {

// How an amount field takes and shows its number.
struct FormatoImporto {
    int cifreIntere = 9;     // digits before the decimal mark
    int decimali = 2;        // digits after it; 0 for whole numbers (Lire)
    bool migliaia = true;    // "." between thousands when shown
    bool negativi = false;   // a leading "-" may be typed
    bool senzaFormato = false;  // shown as typed, plain digits (the Lire fields without a display format)

    // Euro amounts "0,00" with thousands points.
    static FormatoImporto euro(int cifreIntere) { return {cifreIntere, 2, true, false, false}; }
    // Whole Lire with thousands points.
    static FormatoImporto lire(int cifreIntere) { return {cifreIntere, 0, true, false, false}; }
    // Whole Lire, plain digits.
    static FormatoImporto lireSemplice(int cifreIntere) { return {cifreIntere, 0, false, false, true}; }
};

// An amount typed the Italian way: "1.234,50", "1234,5", "-3". The value is
// taken again from the typed text whenever the field loses the focus, and
// then shown in its format ("1.234,50"); an empty field shows zero.
class CampoImporto : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoImporto(const FormatoImporto& formato = {}, QWidget* parent = nullptr);

    void setFormato(const FormatoImporto& f);
    const FormatoImporto& formato() const { return formato_; }

    double valore() const { return valore_; }
    void setValore(double v);
    // Takes the value from the typed text and shows it formatted.
    void prendiValore();

    // The number of an Italian amount text, rounded to `decimali`
    // (leggiimporto() of core/format.h).
    static double leggi(const QString& testo, int decimali);
    // The text of a value in a format.
    static QString scrivi(double valore, const FormatoImporto& f);

    // Wide enough for the largest amount the format takes.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valoreCambiato(double valore);

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    FormatoImporto formato_;
    double valore_ = 0;
};

// An amount box that stays empty when left empty, so an untouched row has
// no text (and no input-image row).
class CampoImportoRiga : public CampoImporto {
    Q_OBJECT
public:
    using CampoImporto::CampoImporto;
    // The text shown and its value.
    ImportoDigitato importo() const;
    void impostaImporto(const ImportoDigitato& i);

protected:
    void focusOutEvent(QFocusEvent* e) override;
};

// A date "dd/mm/yyyy" typed over the input pattern "%%/%%/%%%%". On getting
// the focus it is preset to the working year's mask `mascheradata`
// ("__/__/2002") unless told otherwise; a field still showing a mask is empty.
class CampoData : public QLineEdit {
    Q_OBJECT
public:
    enum class Preset { AlFuoco, SeVuoto, Mai };

    explicit CampoData(QWidget* parent = nullptr);

    void setPreset(Preset p) { preset_ = p; }
    // The text as shown, underscores included ("15/03/2002", "__/__/2002").
    QString testo() const;
    void setTesto(const QString& t);
    // "", "__/__/__", "__/__/____" or the working year's mask.
    bool vuoto() const;
    // Puts the working year's mask in.
    void impostaMaschera();

    // Wide enough for a whole date.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void focusInEvent(QFocusEvent* e) override;

private:
    Preset preset_ = Preset::AlFuoco;
};

// A criteria date box: left with nothing typed it is emptied, a date typed
// must pass controlladatalibera or the focus comes back.
void dataCriterioAllUscita(CampoData* data);

// A field of digits only (years, codes, counts): any other character is
// refused with a beep.
class CampoNumerico : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoNumerico(int maxCifre = 9, QWidget* parent = nullptr);
    // The number typed, 0 when empty.
    long long numero() const;
    void setNumero(long long n);

    // Wide enough for all its digits.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// The size of a box showing `testo` whole in its font: a window asks it for
// the width a box's longest value needs.
QSize misuraCasella(const QLineEdit* casella, const QString& testo);
QSize misuraCasella(const QLineEdit* casella, int larghezzaTesto);
// A text box at least as wide as its stored length of average characters
// (a name of 30 shows 30); call after setMaxLength.
void allargaPerTesto(QLineEdit* casella);

// F5 (search picker), F9 (most-used list) and F6 (the article list by code)
// on any field. The handlers run on the key press; the key goes no further.
// An empty handler leaves the key alone.
void collegaTastiRicerca(QWidget* campo, std::function<void()> f5, std::function<void()> f9 = {},
                         std::function<void()> f6 = {});

}  // namespace lumera
