#include "ledger/controparti.h"

#include "ledger/chart_fixture.h"

namespace {

using namespace lumera;
using charttest::NuovoPiano;

using Controparti = NuovoPiano;

TEST_F(Controparti, EachLookupAcceptsItsKinds)
{
    scriviVoce(QStringLiteral("00060"), QStringLiteral("c"), QStringLiteral("Cliente"), QStringLiteral("00001"),
               QStringLiteral("00005"));
    scriviVoce(QStringLiteral("00061"), QStringLiteral("f"), QStringLiteral("Fornitore"), QStringLiteral("00002"),
               QStringLiteral("00006"));
    scriviVoce(QStringLiteral("00062"), QStringLiteral("ag"), QStringLiteral("Agente"), QStringLiteral("00002"),
               QStringLiteral("00007"));
    const QString contabile = voce(QStringLiteral("00001")).descrizione;

    using Cerca = RicercaConto (*)(const QString&, VmxHandle);
    struct Caso {
        QString nome;
        const char* chiave;  // "" when no entry has the name
        bool cliente, fornitore, soloFornitore;
    } casi[] = {
        {QStringLiteral("Cliente"), "00060", true, false, false},
        {QStringLiteral("Fornitore"), "00061", false, true, true},
        {QStringLiteral("Agente"), "00062", false, true, false},
        {contabile, "00001", false, false, false},
        {QStringLiteral("Nessuno"), "", false, false, false},
        {QStringLiteral("cliente"), "", false, false, false},  // exact: letter case counts
    };
    for (const Caso& c : casi) {
        const std::pair<Cerca, bool> ricerche[] = {
            {cercaCliente, c.cliente}, {cercaFornitore, c.fornitore}, {cercaSoloFornitore, c.soloFornitore}};
        for (const auto& [cerca, accettata] : ricerche) {
            const RicercaConto r = cerca(c.nome, pc());
            EXPECT_EQ(r.trovata(), *c.chiave != 0) << qPrintable(c.nome);
            EXPECT_EQ(r.accettata(), accettata) << qPrintable(c.nome);
            EXPECT_EQ(r.chiave, QLatin1String(c.chiave)) << qPrintable(c.nome);
            if (r.trovata()) {
                EXPECT_EQ(r.voce.descrizione, c.nome);
            }
        }
    }
}

}  // namespace
