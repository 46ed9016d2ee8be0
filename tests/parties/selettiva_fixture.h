#pragma once
// The selective lists' chart: four customers in name order, an agent, a
// supplier, as the headless and the window tests of the lists use them.

#include "core/engine/vmx.h"
#include "core/keys.h"
#include "core/records.h"
#include "ledger/chart_fixture.h"
#include "printing/print_fixture.h"

namespace selettivatest {

using namespace lumera;

inline QString b(int n) { return QString(n, QLatin1Char(' ')); }

class Selettive : public charttest::NuovoPiano {
protected:
    void SetUp() override
    {
        NuovoPiano::SetUp();
        Contesto& c = contesto();
        // The most-used list of the working year the lists print for.
        ASSERT_TRUE(QFile::copy(vmxFileName(c.sessione.cartelladati + QStringLiteral("2005ABff")),
                                vmxFileName(c.sessione.cartelladati + QStringLiteral("2004ABff"))));
        c.sessione.annolavoro = QStringLiteral("2004");
        c.sessione.dataoggi = QStringLiteral("15/03/2004");
        c.sessione.mascheradata = QStringLiteral("__/__/2004");
        installaUscitaStampa(&uscita);
        c.stampa.caratterestampa = QStringLiteral("Courier New");
        c.stampa.dimensionecarattere = 10;
        c.stampa.righepagina = 65;
    }
    void TearDown() override
    {
        installaUscitaStampa(nullptr);
        NuovoPiano::TearDown();
    }

    RecPianoConti entry(const QString& tipo, const QString& nome, const QString& citta)
    {
        RecPianoConti r;
        r.tipo = tipo;
        r.descrizione = nome;
        r.citta = citta;
        r.natura = QStringLiteral("p");
        return r;
    }
    void put(const QString& chiave, RecPianoConti r)
    {
        impostaChiaviConto(r, chiave);
        ASSERT_EQ(VmxPut(pc(), chiave, r, VmxWrite), VmxOk) << qPrintable(chiave);
    }

    // The fixture of the customer list.
    void clienti()
    {
        put(QStringLiteral("00200"), entry(QStringLiteral("ag"), QStringLiteral("Agente Uno"), QStringLiteral("Milano")));
        RecPianoConti bianchi = entry(QStringLiteral("c"), QStringLiteral("Bianchi Mario"), QStringLiteral("MILANO"));
        bianchi.provincia = QStringLiteral("MI");
        bianchi.sconto1 = 10;
        bianchi.sconto2 = 5;
        bianchi.listino = 2;
        bianchi.fido = 5000;
        bianchi.saldo = 1234.5;
        bianchi.fatturato = 1000;
        bianchi.fatturatoannoprec = 500;
        bianchi.dataultimafattura = QStringLiteral("20040315");
        bianchi.agente1 = QStringLiteral("00200");
        put(QStringLiteral("00101"), bianchi);
        RecPianoConti neri = entry(QStringLiteral("c"), QStringLiteral("Neri"), QStringLiteral("MILANO MARITTIMA"));
        neri.listino = 1;
        neri.saldo = 250;
        put(QStringLiteral("00102"), neri);
        RecPianoConti rossi = entry(QStringLiteral("c"), QStringLiteral("Rossi S.r.l."), QStringLiteral("Milano"));
        rossi.sconto1 = -3;
        rossi.saldo = -10;
        rossi.agente2 = QStringLiteral("00200");
        put(QStringLiteral("00103"), rossi);
        put(QStringLiteral("00104"), entry(QStringLiteral("c"), QStringLiteral("Verdi Spa"), QStringLiteral("Milano ")));
        put(QStringLiteral("00105"), entry(QStringLiteral("f"), QStringLiteral("Fornitore Alfa"), QStringLiteral("Milano")));
    }

    // The fixture of the supplier and agent list.
    void fornitori()
    {
        RecPianoConti alfa = entry(QStringLiteral("f"), QStringLiteral("Fornitore Alfa"), QStringLiteral("Milano"));
        alfa.provincia = QStringLiteral("MI");
        alfa.saldo = -300;
        alfa.campolibero1 = QStringLiteral("libero alfa");
        put(QStringLiteral("00301"), alfa);
        RecPianoConti beta = entry(QStringLiteral("f"), QStringLiteral("Fornitore Beta"), QStringLiteral("Roma"));
        beta.saldo = 150;
        put(QStringLiteral("00302"), beta);
        RecPianoConti agente = entry(QStringLiteral("ag"), QStringLiteral("Agente Uno"), QStringLiteral("Milano"));
        agente.saldo = -120;
        put(QStringLiteral("00200"), agente);
        put(QStringLiteral("00101"), entry(QStringLiteral("c"), QStringLiteral("Bianchi Mario"), QStringLiteral("MILANO")));
    }

    // The pages of the last document shown in the preview.
    std::vector<QStringList> pagine() const
    {
        std::vector<QStringList> out;
        if (!uscita.mostrati.empty())
            for (const auto& p : uscita.mostrati.back().pagine)
                out.push_back(p.righe());
        return out;
    }

    test::UscitaProva uscita;
};

}  // namespace selettivatest
