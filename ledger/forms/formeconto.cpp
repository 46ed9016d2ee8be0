#include "ledger/forms/formeconto.h"

#include "core/dates.h"

#include "core/context.h"
#include "core/forms/corredo.h"
#include "ledger/journalview.h"

#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

namespace lumera {

FormatoImporto formatoSaldoIniziale()
{
    FormatoImporto f = edizioneLire() ? FormatoImporto::lireSemplice(15) : FormatoImporto::euro(13);
    f.negativi = true;
    return f;
}

QGroupBox* riquadroModi(QWidget* finestra, QRadioButton* primo, QRadioButton* secondo)
{
    auto* riquadro = new QGroupBox(finestra);
    auto* l = new QVBoxLayout(riquadro);
    l->addWidget(primo);
    l->addWidget(secondo);
    primo->setObjectName(QStringLiteral("Option1"));
    secondo->setObjectName(QStringLiteral("Option2"));
    primo->setChecked(true);
    return riquadro;
}

QGroupBox* riquadroTipiPrimaNota(QWidget* finestra, std::array<QRadioButton*, 9>& opzioni)
{
    auto* riquadro = new QGroupBox(finestra);
    auto* griglia = new QGridLayout(riquadro);
    for (size_t i = 0; i < opzioni.size(); ++i) {
        opzioni[i] = new QRadioButton(QString::fromUtf8(kOpzioniPrimaNota[i].didascalia), riquadro);
        griglia->addWidget(opzioni[i], int(i) / 5, int(i) % 5);
    }
    opzioni[0]->setChecked(true);
    return riquadro;
}

QGridLayout* rigaDate(QWidget* finestra, QWidget* dalla, QWidget* alla)
{
    auto* date = new QGridLayout;
    date->addWidget(new QLabel(QStringLiteral("Dalla data:"), finestra), 0, 0);
    date->addWidget(dalla, 0, 1);
    date->addWidget(new QLabel(QStringLiteral("Alla data:"), finestra), 0, 2);
    date->addWidget(alla, 0, 3);
    return date;
}

void elencoConIntestazione(QGridLayout* griglia, QWidget* finestra, QListWidget* lista, const QString& intestazione,
                           int caratteri, int riga, int colonne)
{
    auto* testa = new QLabel(intestazione, finestra);
    testa->setFont(fontFisso());
    griglia->addWidget(testa, riga, 0, 1, colonne);
    lista->setFont(fontFisso());
    lista->setMinimumWidth(QFontMetrics(fontFisso()).horizontalAdvance(QString(caratteri, QLatin1Char('0'))));
    lista->setMinimumHeight(300);
    griglia->addWidget(lista, riga + 1, 0, 1, colonne);
}

bool dataLasciataValida(CampoData* campo, bool& inControllo)
{
    QString d = campo->testo();
    inControllo = true;
    const bool valida = controlladatalibera(d);
    inControllo = false;
    if (!valida) {
        campo->setTesto(d);
        tornaA(campo);
    }
    return valida;
}

PeriodoPrimaNota periodoPrimaNota(CampoData* dalla, CampoData* alla)
{
    const Sessione& s = contesto().sessione;
    PeriodoPrimaNota p{false, dalla->testo(), alla->testo()};
    const int esito = dateVistaPrimaNota(p.dalla, p.alla, s.mascheradata, s.dataoggi);
    dalla->setTesto(p.dalla);
    alla->setTesto(p.alla);
    if (esito != 0)
        tornaA(esito == 1 ? dalla : alla);
    p.valido = esito == 0;
    return p;
}

}  // namespace lumera
