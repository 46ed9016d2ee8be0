#pragma once
// A main window for the window tests: records which windows the forms ask
// it to show, how, and the registration handed over at that moment.

#include "core/context.h"
#include "core/forms/registro.h"

#include <QString>
#include <map>
#include <vector>

namespace lumera::test {

class OspiteProva : public OspiteFinestre {
public:
    OspiteProva() { impostaOspiteFinestre(this); }
    ~OspiteProva() override { impostaOspiteFinestre(nullptr); }
    void apriMenuModifica(QWidget*, const QPoint&) override {}
    void impostaPannello(int n, const QString& testo) override { pannelli[n] = testo; }
    void abilitaVoce(const QString& voce, bool abilita) override
    {
        if (!abilita)
            spente.push_back(voce);
        voci[voce] = abilita;
        if (abilita)
            accese.push_back(voce);
    }
    bool voceAbilitata(const QString&) const override { return true; }
    int mostraFinestra(const QString& form, bool modale) override
    {
        mostrate.push_back(form);
        modali.push_back(modale);
        consegnate.push_back(contesto().consegne.numeroregistrazione);
        return 0;
    }
    QWidget* finestraCaricata(const QString&) const override { return nullptr; }
    void applicaParametriFinestra(int, int, std::int32_t) override {}

    std::map<int, QString> pannelli;  // the status-bar panels as last written
    std::vector<QString> mostrate;
    std::vector<bool> modali;
    std::vector<QString> consegnate;  // numeroregistrazione while each was shown
    std::vector<QString> spente;      // the entries switched off, in order
    std::vector<QString> accese;      // the entries switched on again, in order
    std::map<QString, bool> voci;     // each entry as last switched
};

}  // namespace lumera::test
