#pragma once
// The books of the summary invoice's tests (year 2002).
//
// Customer Rossi Mario (00101): cash discount 3, stamp duty charged,
// "Ricevuta bancaria 30/60 gg. f.m.", agent 00054 by customer at 5%.
// Charges on "22", duty on "ES", brackets 1-5 up to 77,47 with 0 and
// "oltre" 77,47 with 1,81. Articles of warehouse "01": ART1 on "00060",
// ART2 and ART3 on "00061". Delivery notes of Rossi Mario: 5 of 10/03
// ("00000101": ART1 2 x 50,00 "22", a "*" line, "**" "colore blu", ART2
// 10,05 "10", transport 10,00), 7 of 31/03 ("00000102": ART3 10,05 "22"),
// 9 of 01/04 ("00000103") and a foreign one ("00000104"). "fv1" at 22,
// "mc" at 41.

#include "company/parameters.h"
#include "core/keys.h"
#include "documents/emissione_fixture.h"
#include "documents/fatturariepilogativa.h"

namespace documentstest {

using libritest::q;

class FatturaRiep : public LibriDocumenti {
protected:
    void SetUp() override
    {
        LibriDocumenti::SetUp();
        salvati = parametri();
        createArchives({"ma", "fa", "ag"});
        putCounter(q("xx"), 200);
        putCounter(q("fv1"), 22);
        putCounter(q("fv2"), 7);
        putCounter(q("agente"), 0);
        slot(6, q("ES"), 0);
        contesto().sessione.codicemagazzino = q("01");
        parametriRiepilogo();
        for (auto [k, d] : {std::pair{"00016", "Rivalsa spese trasporto"}, {"00017", "Rivalsa spese imballo"},
                            {"00018", "Rivalsa spese varie"}, {"00019", "Rivalsa spese bollo"},
                            {"00022", "Crediti clienti ric. bancarie"}})
            putAccount(q(k), q("s"), q("00003"), q("00008"), q(d));
        RecPianoConti c = account(q("00101"));
        c.scontocassa = 3;
        c.addebitobollo = 1;
        c.condizionepagamento = q("Ricevuta bancaria 30/60 gg. f.m.");
        c.agente1 = q("00054");
        c.tipoprovvigione1 = 1;
        c.provvigione1 = 5;
        c.dataultimafattura = q("20020101");
        put(q("pc"), q("00101"), c);
        articolo(q("ART1"), q("00060"));
        articolo(q("ART2"), q("00061"));
        articolo(q("ART3"), q("00061"));
        RecDocumenti b5 = bolla(5, "20020310");
        riga(b5, 1, "ART1", 2, 50, 100, "22");
        riga(b5, 2, "*", 0, 0, 0, "");
        riga(b5, 3, "**", 0, 0, 0, "");
        b5.descrizione[3] = q("colore blu");
        riga(b5, 4, "ART2", 1, 10.05, 10.05, "10");
        b5.spesetrasporto = 10;
        put(q("xx"), q("00000101"), b5);
        RecDocumenti b7 = bolla(7, "20020331");
        riga(b7, 1, "ART3", 1, 10.05, 10.05, "22");
        put(q("xx"), q("00000102"), b7);
        RecDocumenti b9 = bolla(9, "20020401");
        riga(b9, 1, "ART3", 1, 1, 1, "22");
        put(q("xx"), q("00000103"), b9);
        RecDocumenti estera = bolla(11, "20020310");
        riga(estera, 1, "ART3", 1, 1, 1, "22");
        estera.valutaestera = 1;
        put(q("xx"), q("00000104"), estera);
    }
    void TearDown() override
    {
        parametri() = salvati;
        LibriDocumenti::TearDown();
    }
    void articolo(const QString& codice, const QString& contropartita)
    {
        RecMagazzino a;
        a.codice = codice;
        a.contropartita = contropartita;
        a.provvigione = 10;
        put(q("ma"), chiaveArticolo(q("01"), codice), a);
    }
    static RecDocumenti bolla(int numero, const char* data, const char* cliente = "00101")
    {
        RecDocumenti r;
        r.numerobollavendita = QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0'));
        r.databollavendita = q(data);
        r.cliente = q(cliente);
        r.codicemagazzino = q("01");
        r.registro = q("1");
        return r;
    }
    static constexpr auto riga = &LibriDocumenti::rigaRecord;
    using LibriDocumenti::fattura;
    // Invoice 23 of register 1 dated 31/03 to Rossi Mario.
    FatturaRiepilogativa fattura(const char* cliente = "Rossi Mario")
    {
        FatturaRiepilogativa f;
        caricaSlot(f.documento, civa, kPosizioneSlotFattura);
        f.documento.nomeparte = q(cliente);
        f.documento.registro = q("1");
        f.documento.numero = q("23");
        f.documento.data = q("31/03/2002");
        f.totali = regoleTotali(parametri(), Edition::Euro);
        return f;
    }

    // Everything a registration may touch.
    struct Stato {
        std::vector<std::pair<QString, RecDocumenti>> xx;
        std::vector<QString> mc, iv, st, sd, fa, ag;
        std::map<QString, std::int32_t> contatori;
        double fatturato = 0;
    };
    Stato stato()
    {
        Stato s;
        s.xx = all<RecDocumenti>(q("xx"));
        for (const char* a : {"mc", "iv", "st", "sd", "fa", "ag"}) {
            std::vector<QString>& v = a == std::string("mc")   ? s.mc
                                      : a == std::string("iv") ? s.iv
                                      : a == std::string("st") ? s.st
                                      : a == std::string("sd") ? s.sd
                                      : a == std::string("fa") ? s.fa
                                                               : s.ag;
            v = keysOf(q(a));
        }
        for (const char* k : {"xx", "fv1", "mc", "iv", "agente", "scaclitr", "scaclird"})
            s.contatori[k] = counter(q(k)).numero;
        s.fatturato = account(q("00101")).fatturato;
        return s;
    }
    void invariato(const Stato& prima)
    {
        const Stato dopo = stato();
        ASSERT_EQ(dopo.xx.size(), prima.xx.size());
        for (std::size_t i = 0; i < dopo.xx.size(); ++i)
            EXPECT_TRUE(RecDocumenti::type().equal(dopo.xx[i].second, prima.xx[i].second));
        EXPECT_EQ(dopo.mc, prima.mc);
        EXPECT_EQ(dopo.iv, prima.iv);
        EXPECT_EQ(dopo.st, prima.st);
        EXPECT_EQ(dopo.sd, prima.sd);
        EXPECT_EQ(dopo.fa, prima.fa);
        EXPECT_EQ(dopo.ag, prima.ag);
        EXPECT_EQ(dopo.contatori, prima.contatori);
        EXPECT_EQ(dopo.fatturato, prima.fatturato);
    }

    RecParametri salvati;
};

}  // namespace documentstest
