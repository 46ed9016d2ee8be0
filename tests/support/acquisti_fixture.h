#pragma once
// The sales registrations' books (year 2002, "mc" at 41, "dati" at 10) with
// what the purchase registrations need: cost accounts "Costi A" (00070) and
// "Costi B" (00071), the VAT accounts 00011 and 00014, the register "ia",
// "prot1" at 11, registers 1 and 2 never printed and the terms "Rimessa
// diretta 30 gg. f.m.". The supplier is
// "Alfa Srl" (00102), the agent "Verdi" (00054).

#include "support/vendite_fixture.h"

namespace acquistitest {

using namespace lumera;
using venditetest::imp;
using venditetest::q;

class Acquisti : public venditetest::Vendite {
protected:
    void SetUp() override
    {
        Vendite::SetUp();
        createArchives({"ia"});
        for (const char* k : {"ia", "scafornrd", "regia1", "regia2"})
            putCounter(q(k), 0);
        putCounter(q("prot1"), 11, q("keep"));
        for (auto [k, d] : {std::pair{"00070", "Costi A"}, {"00071", "Costi B"}, {"00011", "Iva acquisti"},
                            {"00014", "Iva indetraibile"}})
            putAccount(q(k), q("s"), q("00003"), q("00008"), q(d));
        putCondition(q("0002"), q("Rimessa diretta 30 gg. f.m."), q("rd"), 1, 1, 30);
    }

    // A purchase register line straight into "ia".
    void protocollo(int chiave, const QString& registro, int numero)
    {
        RecIvaAcquisti r;
        r.protocollo = numeroRegistro(numero, 5);
        r.registro = registro;
        r.registroprotocollo = registro + r.protocollo;
        put(q("ia"), chiaveRegistro(chiave), r);
    }

    // The first acceptance invoice: Alfa Srl, register 1, protocol 12,
    // document 123 of 10/03, registered 15/03; 1.542,00 over three rows.
    static Vendita fatturaAcquisto()
    {
        Vendita v;
        v.tipo = TipoVendita::FatturaAcquisto;
        v.annolavoro = q("2002");
        v.dataregistrazione = q("15/03/2002");
        v.numerodocumento = q("123");
        v.datadocumento = q("10/03/2002");
        v.descrizione = q("Fattura acquisto");
        v.parte = q("Alfa Srl");
        v.totale = imp("1.542,00", 1542);
        v.protocollo = q("12");
        v.registro = q("1");
        v.righe[0] = {q("Costi A"), imp("1.000,00", 1000), q("22"), imp("220,00", 220)};
        v.righe[1] = {q("Costi B"), imp("100,00", 100), q("IN"), imp("22,00", 22)};
        v.righe[2] = {q("Costi A"), imp("200,00", 200), q("RC"), {}};
        return v;
    }
    // The acceptance credit note: 122,00 crediting invoice 45 of 10/03.
    static Vendita notaFornitore()
    {
        Vendita v;
        v.tipo = TipoVendita::NotaCreditoFornitore;
        v.annolavoro = q("2002");
        v.dataregistrazione = q("20/03/2002");
        v.numerodocumento = q("7");
        v.datadocumento = q("18/03/2002");
        v.descrizione = q("Nota credito");
        v.parte = q("Alfa Srl");
        v.totale = imp("122,00", 122);
        v.protocollo = q("12");
        v.registro = q("1");
        v.numeroriferimento = q("45");
        v.datariferimento = q("10/03/2002");
        v.righe[0] = {q("Costi A"), imp("100,00", 100), q("22"), imp("22,00", 22)};
        return v;
    }

    // Everything a purchase registration may touch.
    struct TuttoAcquisti {
        Tutto vendite;
        std::vector<QString> ia, sf;
        std::int32_t prot1 = 0, contatoreIa = 0, contatoreSf = 0;
        QString dataProt1;
        std::map<QString, std::pair<double, double>> conti;
        bool operator==(const TuttoAcquisti&) const = default;
    };
    TuttoAcquisti tuttoAcquisti()
    {
        TuttoAcquisti t;
        t.vendite = tutto();
        t.ia = keysOf(q("ia"));
        t.sf = keysOf(q("sf"));
        const RecProgressivi p = counter(q("prot1"));
        t.prot1 = p.numero;
        t.dataProt1 = p.data;
        t.contatoreIa = counter(q("ia")).numero;
        t.contatoreSf = counter(q("scafornrd")).numero;
        for (const char* k : {"00070", "00071", "00011", "00014"}) {
            const RecPianoConti r = account(q(k));
            t.conti[q(k)] = {r.progdare, r.progavere};
        }
        return t;
    }
};

}  // namespace acquistitest
