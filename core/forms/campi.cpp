#include "core/forms/campi.h"

#include "core/context.h"
#include "core/dates.h"
#include "core/format.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QRegularExpressionValidator>
#include <QValidator>
#include <cmath>

namespace lumera {
namespace {

// What an amount field lets through while it is typed.
class ValidatoreImporto final : public QValidator {
public:
    ValidatoreImporto(const FormatoImporto& f, QObject* parent) : QValidator(parent), f_(f) {}
    void setFormato(const FormatoImporto& f) { f_ = f; }

    State validate(QString& input, int&) const override
    {
        int intere = 0, decimali = 0;
        bool virgola = false;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input[i];
            if (c == u'-' && i == 0 && f_.negativi)
                continue;
            if (c.isDigit() && c.unicode() < 0x80) {
                (virgola ? decimali : intere)++;
            } else if (c == u',' && !virgola && f_.decimali > 0) {
                virgola = true;
            } else if (c == u'.' && !virgola && !f_.senzaFormato) {
                continue;  // thousands point, as shown
            } else {
                return Invalid;
            }
        }
        if (intere > f_.cifreIntere || decimali > f_.decimali)
            return Invalid;
        return intere + decimali == 0 ? Intermediate : Acceptable;
    }

private:
    FormatoImporto f_;
};

class TastiRicerca final : public QObject {
public:
    TastiRicerca(QObject* parent, std::function<void()> f5, std::function<void()> f9, std::function<void()> f6)
        : QObject(parent), f5_(std::move(f5)), f9_(std::move(f9)), f6_(std::move(f6)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto* k = static_cast<QKeyEvent*>(event);
        const std::function<void()>* h = k->key() == Qt::Key_F5   ? &f5_
                                         : k->key() == Qt::Key_F9 ? &f9_
                                         : k->key() == Qt::Key_F6 ? &f6_
                                                                  : nullptr;
        if (!h || !*h || k->modifiers() != Qt::NoModifier)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();  // ours, not a menu shortcut's
            return true;
        }
        (*h)();
        return true;
    }

private:
    std::function<void()> f5_, f9_, f6_;
};

}  // namespace

QSize misuraCasella(const QLineEdit* casella, const QString& testo)
{
    return misuraCasella(casella, casella->fontMetrics().horizontalAdvance(testo));
}

QSize misuraCasella(const QLineEdit* casella, int larghezzaTesto)
{
    QStyleOptionFrame o;
    o.initFrom(casella);
    o.rect = casella->rect();
    o.lineWidth = casella->hasFrame() ? casella->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, casella) : 0;
    o.midLineWidth = 0;
    o.state |= QStyle::State_Sunken;
    const QFontMetrics fm = casella->fontMetrics();
    const QMargins m = casella->textMargins();
    // The line's own margins (2 each side) and the cursor.
    const int w = larghezzaTesto + 4 + 1 + m.left() + m.right();
    const int h = std::max(fm.height(), 14) + 2 + m.top() + m.bottom();
    return casella->style()->sizeFromContents(QStyle::CT_LineEdit, &o, QSize(w, h), casella);
}

// ---------------------------------------------------------------- amounts

CampoImporto::CampoImporto(const FormatoImporto& formato, QWidget* parent) : QLineEdit(parent), formato_(formato)
{
    setAlignment(Qt::AlignRight);
    setValidator(new ValidatoreImporto(formato_, this));
    setText(scrivi(0, formato_));
    // A key the amount cannot take (a digit past its width) is never lost in silence.
    connect(this, &QLineEdit::inputRejected, this, [this] {
        const double massimo = std::pow(10.0, formato_.cifreIntere) - std::pow(10.0, -formato_.decimali);
        rifiuto(QStringLiteral("Importo massimo: %1").arg(scrivi(massimo, formato_)));
    });
}

void CampoImporto::setFormato(const FormatoImporto& f)
{
    formato_ = f;
    static_cast<ValidatoreImporto*>(const_cast<QValidator*>(validator()))->setFormato(f);
    setValore(valore_);
}

QSize CampoImporto::minimumSizeHint() const
{
    const double massimo = std::pow(10.0, formato_.cifreIntere) - 1;
    const QString testo = scrivi(massimo, formato_);
    return misuraCasella(this, formato_.negativi ? u'-' + testo : testo);
}

QSize CampoImporto::sizeHint() const { return QLineEdit::sizeHint().expandedTo(minimumSizeHint()); }

void CampoImporto::setValore(double v)
{
    valore_ = leggi(scrivi(v, formato_), formato_.decimali);
    setText(scrivi(valore_, formato_));
}

void CampoImporto::prendiValore()
{
    const double v = leggi(text(), formato_.decimali);
    const bool cambiato = v != valore_;
    setValore(v);
    if (cambiato)
        emit valoreCambiato(valore_);
}

void CampoImporto::focusOutEvent(QFocusEvent* e)
{
    prendiValore();
    QLineEdit::focusOutEvent(e);
}

double CampoImporto::leggi(const QString& testo, int decimali)
{
    return leggiimporto(testo, decimali);
}

QString CampoImporto::scrivi(double valore, const FormatoImporto& f)
{
    if (f.senzaFormato && f.decimali == 0)
        return QString::number(std::llround(valore));
    QString pattern = f.migliaia ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (f.decimali > 0)
        pattern += u'.' + QString(f.decimali, u'0');
    return formatta(valore, pattern);
}

ImportoDigitato CampoImportoRiga::importo() const
{
    const QString t = text().trimmed();
    return {t, t.isEmpty() ? 0.0 : CampoImporto::leggi(t, formato().decimali)};
}

void CampoImportoRiga::impostaImporto(const ImportoDigitato& i)
{
    if (i.testo.isEmpty() && i.valore == 0) {
        setValore(0);
        clear();
        return;
    }
    setValore(i.valore);
}

void CampoImportoRiga::focusOutEvent(QFocusEvent* e)
{
    const bool vuoto = text().trimmed().isEmpty();
    CampoImporto::focusOutEvent(e);
    if (vuoto)
        clear();
}

// ---------------------------------------------------------------- dates

CampoData::CampoData(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("00/00/0000;_"));
}

QString CampoData::testo() const { return displayText(); }

void CampoData::setTesto(const QString& t) { setText(t); }

bool CampoData::vuoto() const
{
    return dataNonInserita(testo(), contesto().sessione.mascheradata);
}

QSize CampoData::minimumSizeHint() const { return misuraCasella(this, QStringLiteral("00/00/0000")); }

QSize CampoData::sizeHint() const { return QLineEdit::sizeHint().expandedTo(minimumSizeHint()); }

void CampoData::impostaMaschera()
{
    const QString& m = contesto().sessione.mascheradata;
    setText(m.isEmpty() ? mascheraNuda() : m);
    setCursorPosition(0);
}

void CampoData::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (preset_ == Preset::AlFuoco || (preset_ == Preset::SeVuoto && vuoto())) {
        impostaMaschera();
        deselect();
    }
}

// ---------------------------------------------------------------- digits only

CampoNumerico::CampoNumerico(int maxCifre, QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(maxCifre);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

QSize CampoNumerico::minimumSizeHint() const
{
    return misuraCasella(this, QString(std::min(maxLength(), 20), u'0'));
}

QSize CampoNumerico::sizeHint() const { return QLineEdit::sizeHint().expandedTo(minimumSizeHint()); }

long long CampoNumerico::numero() const { return text().toLongLong(); }

void allargaPerTesto(QLineEdit* casella)
{
    if (casella->maxLength() > 200)
        return;  // no stored length
    const int serve = misuraCasella(casella, casella->fontMetrics().averageCharWidth() * casella->maxLength()).width();
    casella->setMinimumWidth(std::max(casella->minimumWidth(), serve));
}

void CampoNumerico::setNumero(long long n) { setText(QString::number(n)); }

void CampoNumerico::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    const bool stampabile = !t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (stampabile && !(t.size() == 1 && t.at(0).isDigit() && t.at(0).unicode() < 0x80)) {
        rifiuto(QStringLiteral("Solo cifre in questo campo"));
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// ---------------------------------------------------------------- F5 / F9 / F6

void collegaTastiRicerca(QWidget* campo, std::function<void()> f5, std::function<void()> f9, std::function<void()> f6)
{
    campo->installEventFilter(new TastiRicerca(campo, std::move(f5), std::move(f9), std::move(f6)));
}

void dataCriterioAllUscita(CampoData* data)
{
    allUscita(data, [data] {
        QString t = data->testo();
        if (Val(t) != 0 && t != contesto().sessione.mascheradata) {
            if (!controlladatalibera(t))
                tornaA(data);
        } else {
            data->setTesto(QString());
        }
    });
}

}  // namespace lumera
