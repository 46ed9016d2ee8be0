#include "core/forms/caratteri.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace lumera {

namespace {

struct Valori {
    QString carattere;
    double dimensione;
    bool grassetto, corsivo, sottolineato, barrato;
    QColor colore;
};

Valori valoriDi(const QTextCharFormat& f)
{
    const QFont font = f.font();
    return {f.hasProperty(QTextFormat::FontFamilies) ? f.fontFamilies().toStringList().value(0) : font.family(),
            f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : font.pointSizeF(),
            f.fontWeight() >= QFont::DemiBold,
            f.fontItalic(),
            f.fontUnderline(),
            f.fontStrikeOut(),
            f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor(Qt::black)};
}

template <class T>
void unisci(std::optional<T>& acc, bool& primo, bool& misto, const T& v)
{
    if (misto)
        return;
    if (primo) {
        acc = v;
        return;
    }
    if (!(acc && *acc == v)) {
        acc.reset();
        misto = true;
    }
}

}  // namespace

SceltaCaratteri caratteriselezione(const QTextCursor& c)
{
    SceltaCaratteri s;
    if (!c.hasSelection()) {
        const Valori v = valoriDi(c.charFormat());
        return {v.carattere, v.dimensione, v.grassetto, v.corsivo, v.sottolineato, v.barrato, v.colore};
    }
    const int start = c.selectionStart(), end = c.selectionEnd();
    bool primo = true;
    bool m[7] = {};
    const QTextDocument* doc = c.document();
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (fr.position() >= end || fr.position() + fr.length() <= start)
                continue;
            const Valori v = valoriDi(fr.charFormat());
            unisci(s.carattere, primo, m[0], v.carattere);
            unisci(s.dimensione, primo, m[1], v.dimensione);
            unisci(s.grassetto, primo, m[2], v.grassetto);
            unisci(s.corsivo, primo, m[3], v.corsivo);
            unisci(s.sottolineato, primo, m[4], v.sottolineato);
            unisci(s.barrato, primo, m[5], v.barrato);
            unisci(s.colore, primo, m[6], v.colore);
            primo = false;
        }
    }
    return s;
}

QTextCharFormat formatocaratteri(const SceltaCaratteri& s)
{
    QTextCharFormat f;
    if (s.carattere)
        f.setFontFamilies(QStringList{*s.carattere});
    if (s.dimensione && *s.dimensione > 0)
        f.setFontPointSize(*s.dimensione);
    if (s.grassetto)
        f.setFontWeight(*s.grassetto ? QFont::Bold : QFont::Normal);
    if (s.corsivo)
        f.setFontItalic(*s.corsivo);
    if (s.sottolineato)
        f.setFontUnderline(*s.sottolineato);
    if (s.barrato)
        f.setFontStrikeOut(*s.barrato);
    if (s.colore)
        f.setForeground(*s.colore);
    return f;
}

void applicacaratteri(QTextCursor& c, const SceltaCaratteri& s) { c.mergeCharFormat(formatocaratteri(s)); }

DialogoCaratteri::DialogoCaratteri(const SceltaCaratteri& iniziale, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Caratteri e colori"));
    carattere_ = new QFontComboBox(this);
    carattere_->setEditable(true);
    if (iniziale.carattere)
        carattere_->setCurrentFont(QFont(*iniziale.carattere));
    else
        carattere_->setCurrentIndex(-1), carattere_->setEditText(QString());
    dimensione_ = new QComboBox(this);
    dimensione_->setEditable(true);
    for (int p : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        dimensione_->addItem(QString::number(p));
    dimensione_->setEditText(iniziale.dimensione ? QString::number(*iniziale.dimensione) : QString());

    auto casella = [this](const QString& testo, const std::optional<bool>& v) {
        auto* b = new QCheckBox(testo, this);
        b->setTristate(!v.has_value());
        b->setCheckState(!v ? Qt::PartiallyChecked : *v ? Qt::Checked : Qt::Unchecked);
        // Once clicked it has a value: no way back to "mixed".
        connect(b, &QCheckBox::clicked, b, [b] { b->setTristate(false); });
        return b;
    };
    grassetto_ = casella(QStringLiteral("Grassetto"), iniziale.grassetto);
    corsivo_ = casella(QStringLiteral("Corsivo"), iniziale.corsivo);
    sottolineato_ = casella(QStringLiteral("Sottolineato"), iniziale.sottolineato);
    barrato_ = casella(QStringLiteral("Barrato"), iniziale.barrato);

    colore_ = new QPushButton(this);
    const QColor iniz = iniziale.colore.value_or(QColor());
    colore_->setText(iniziale.colore ? QString() : QStringLiteral("(vari)"));
    if (iniziale.colore)
        colore_->setStyleSheet(QStringLiteral("background:%1").arg(iniz.name()));
    connect(colore_, &QPushButton::clicked, this, [this, iniz] {
        const QColor c = QColorDialog::getColor(nuovocolore_.value_or(iniz.isValid() ? iniz : QColor(Qt::black)), this,
                                                QStringLiteral("Colore"));
        if (c.isValid())
            setColore(c);
    });

    connect(carattere_, &QFontComboBox::currentFontChanged, this, [this] { caratterecambiato_ = true; });
    connect(dimensione_, &QComboBox::currentTextChanged, this, [this] { dimensionecambiata_ = true; });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Carattere:"), carattere_);
    form->addRow(QStringLiteral("Dimensioni:"), dimensione_);
    auto* effetti = new QGroupBox(QStringLiteral("Stile ed effetti"), this);
    auto* ev = new QVBoxLayout(effetti);
    for (QCheckBox* b : {grassetto_, corsivo_, sottolineato_, barrato_})
        ev->addWidget(b);
    form->addRow(effetti);
    form->addRow(QStringLiteral("Colore:"), colore_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Annulla"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(buttons);
}

void DialogoCaratteri::setColore(const QColor& c)
{
    nuovocolore_ = c;
    colore_->setText(QString());
    colore_->setStyleSheet(QStringLiteral("background:%1").arg(c.name()));
}

SceltaCaratteri DialogoCaratteri::scelta() const
{
    SceltaCaratteri s;
    if (caratterecambiato_ && !carattere_->currentText().trimmed().isEmpty())
        s.carattere = carattere_->currentText().trimmed();
    if (dimensionecambiata_) {
        bool ok = false;
        const double d = dimensione_->currentText().trimmed().replace(u',', u'.').toDouble(&ok);
        if (ok && d > 0 && d <= 1638)
            s.dimensione = d;
    }
    auto stato = [](QCheckBox* b) -> std::optional<bool> {
        if (b->checkState() == Qt::PartiallyChecked)
            return std::nullopt;
        return b->checkState() == Qt::Checked;
    };
    // A box the user did not touch gives its value back as it was, which
    // changes nothing when applied; a mixed one stays out.
    s.grassetto = stato(grassetto_);
    s.corsivo = stato(corsivo_);
    s.sottolineato = stato(sottolineato_);
    s.barrato = stato(barrato_);
    s.colore = nuovocolore_;
    return s;
}

}  // namespace lumera
