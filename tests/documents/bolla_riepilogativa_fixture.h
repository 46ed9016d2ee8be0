#pragma once
// The books of the summary delivery note's tests (year 2002).

#include "company/parameters.h"
#include "core/keys.h"
#include "documents/bollariepilogativa.h"
#include "documents/emissione_fixture.h"

namespace documentstest {

using libritest::q;

// Customer Rossi Mario (00101) charged the stamp duty, no cash discount;
// charges on "22", duty on "ES", brackets 1-5 up to 77,47 with 0 and
// "oltre" 77,47 with 1,81. Warehouse "01": ART1 and ART2 committed 3 and 2.
// Confirmation 12 of 05/03 ("00000101": ART1 3 x 20,00 "22", a "*" line, a
// "**" line, transport 5,00; order "ORD123" of 01/03) and confirmation 14
// ("00000102": order "ORD1234" of 08/03, ART2 2 x 5,00 "10"). "bv" at 39.
class BollaRiep : public documentstest::LibriDocumenti {
protected:
    void SetUp() override
    {
        LibriDocumenti::SetUp();
        salvati = parametri();
        createArchives({"ma", "mm"});
        putCounter(q("mm"), 0);
        putCounter(q("xx"), 200);
        putCounter(q("bv"), 39);
        slot(6, q("ES"), 0);
        contesto().sessione.codicemagazzino = q("01");
        parametriRiepilogo();
        RecPianoConti c = account(q("00101"));
        c.addebitobollo = 1;
        c.agente1 = q("00054");
        c.provincia = q("MI");
        put(q("pc"), q("00101"), c);
        articolo(q("ART1"), 3);
        articolo(q("ART2"), 2);
        RecDocumenti c12 = conferma(12, "20020305", "ORD123", "20020301");
        riga(c12, 1, "ART1", 3, 20, 60, "22");
        riga(c12, 2, "*", 0, 0, 0, "");
        riga(c12, 3, "**", 0, 0, 0, "");
        c12.descrizione[3] = q("colore blu");
        c12.spesetrasporto = 5;
        c12.totalemerce = 60;
        put(q("xx"), q("00000101"), c12);
        RecDocumenti c14 = conferma(14, "20020306", "ORD1234", "20020308");
        riga(c14, 1, "ART2", 2, 5, 10, "10");
        c14.totalemerce = 10;
        put(q("xx"), q("00000102"), c14);
    }
    void TearDown() override
    {
        parametri() = salvati;
        LibriDocumenti::TearDown();
    }
    void articolo(const QString& codice, double impegnato, const QString& magazzino = QStringLiteral("01"))
    {
        RecMagazzino a;
        a.codice = codice;
        a.categoria = q("CAT");
        a.esistenzainiziale = 10;
        a.esistenza = 10;
        a.impegnato = impegnato;
        a.disponibilita = 10 - impegnato;
        a.dataultimavendita = q("20020101");
        put(q("ma"), chiaveArticolo(magazzino, codice), a);
    }
    static RecDocumenti conferma(int numero, const char* data, const char* ordine, const char* dataordine)
    {
        RecDocumenti r;
        r.numeroconferma = QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0'));
        r.dataconferma = q(data);
        r.numeroordine = q(ordine);
        r.dataordine = q(dataordine);
        r.cliente = q("00101");
        r.codicemagazzino = q("01");
        r.registro = q("1");
        return r;
    }
    static constexpr auto riga = &LibriDocumenti::rigaRecord;
    // Note 40 of 31/03 over the two confirmations.
    BollaRiepilogativa bolla(std::vector<QString> chiavi = {q("00000101"), q("00000102")})
    {
        BollaRiepilogativa b;
        caricaSlot(b.documento, civa, kPosizioneSlotBolla);
        b.documento.nomeparte = q("Rossi Mario");
        b.documento.numero = q("40");
        b.documento.data = q("31/03/2002");
        b.documento.spedizione.causaletrasporto = q("Vendita");
        b.chiavi = std::move(chiavi);
        b.totali = regoleTotali(parametri(), Edition::Euro);
        return b;
    }
    RecMagazzino art(const char* codice) { return record<RecMagazzino>(q("ma"), chiaveArticolo(q("01"), q(codice))); }

    // Everything a registration may touch.
    struct Stato {
        std::vector<std::pair<QString, RecDocumenti>> xx;
        std::vector<std::pair<QString, RecMovimMagazzino>> mm;
        std::vector<std::pair<QString, RecMagazzino>> ma;
        std::int32_t bv = 0, contatoreXx = 0, contatoreMm = 0;
    };
    Stato stato()
    {
        return {all<RecDocumenti>(q("xx")), all<RecMovimMagazzino>(q("mm")), all<RecMagazzino>(q("ma")),
                counter(q("bv")).numero, counter(q("xx")).numero, counter(q("mm")).numero};
    }
    void invariato(const Stato& prima)
    {
        const Stato dopo = stato();
        ASSERT_EQ(dopo.xx.size(), prima.xx.size());
        for (std::size_t i = 0; i < dopo.xx.size(); ++i)
            EXPECT_TRUE(RecDocumenti::type().equal(dopo.xx[i].second, prima.xx[i].second)) << dopo.xx[i].first.toStdString();
        EXPECT_TRUE(dopo.mm.empty() && prima.mm.empty());
        ASSERT_EQ(dopo.ma.size(), prima.ma.size());
        for (std::size_t i = 0; i < dopo.ma.size(); ++i)
            EXPECT_TRUE(RecMagazzino::type().equal(dopo.ma[i].second, prima.ma[i].second));
        EXPECT_EQ(dopo.bv, prima.bv);
        EXPECT_EQ(dopo.contatoreXx, prima.contatoreXx);
        EXPECT_EQ(dopo.contatoreMm, prima.contatoreMm);
    }

    RecParametri salvati;
};

}  // namespace documentstest
