#pragma once
// The books of the warehouse tests: the standard chart (customer 00051
// "Rossi", supplier 00052 "Bianchi", agent 00054 "Verdi"), "ma" with 3
// warehouses, warehouse "02" working, counter "mm" at 41, and articles A1,
// A2, A3 in every warehouse (initial stock 100, barcode "800A1", supplier
// code "F-A1", ...).
//
//   class MieiTest : public magazzinotest::Magazzino {};
//   auto a = articoli();                   // "ma" by key
//   EXPECT_EQ(a.at("02A1").carico, 3);

#include "core/catalogue.h"
#include "core/keys.h"
#include "support/books_fixture.h"

#include <map>

namespace magazzinotest {

using namespace lumera;

inline QString q(const char* s) { return QString::fromUtf8(s); }

class Magazzino : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"ma"});
        standardChart();
        putCounter(q("magaz"), 3);
        putCounter(q("mm"), 41);
        contesto().sessione.numeromagazzini = 3;
        contesto().sessione.codicemagazzino = q("02");
        contesto().sessione.mascheradata = q("__/__/2005");
        for (int m = 1; m <= 3; ++m)
            for (const char* c : {"A1", "A2", "A3"})
                put(q("ma"), chiaveArticolo(m, q(c)), articolo(q(c)));
    }

    static RecMagazzino articolo(const QString& codice)
    {
        RecMagazzino r;
        r.codice = codice;
        r.descrizione = q("Articolo ") + codice;
        r.codicebarre = q("800") + codice;
        r.codicefornitore = q("F-") + codice;
        r.contropartita = q("00053");
        r.esistenzainiziale = 100;
        r.esistenza = 100;
        r.disponibilita = 100;
        return r;
    }

    // Customer "Rossi" (00051) with automatic discounts +5, 0, -3 and price
    // list 3.
    void scontiAlCliente()
    {
        RecPianoConti c = account(q("00051"));
        c.scontoautomatico = 1;
        c.sconto1 = 5;
        c.sconto2 = 0;
        c.sconto3 = -3;
        c.listino = 3;
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], q("00051"), c, VmxWrite), VmxOk);
    }

    std::map<QString, RecMagazzino> articoli()
    {
        std::map<QString, RecMagazzino> m;
        for (auto& [k, r] : all<RecMagazzino>(q("ma")))
            m.emplace(k, r);
        return m;
    }
    RecMagazzino articoloIn(const char* chiave) { return articoli().at(q(chiave)); }
    void scriviArticolo(const QString& chiave, const RecMagazzino& r)
    {
        const VmxHandle ma = bookstest::openArchive(q("ma"));
        EXPECT_EQ(VmxPut(ma, chiave, r, VmxWrite), VmxOk);
        VmxClose(ma);
    }
    void togliArticolo(const QString& chiave)
    {
        const VmxHandle ma = bookstest::openArchive(q("ma"));
        EXPECT_EQ(VmxDelete(ma, chiave), VmxOk);
        VmxClose(ma);
    }
    std::vector<std::pair<QString, RecMovimMagazzino>> movimenti() { return all<RecMovimMagazzino>(q("mm")); }

    static bool uguali(const std::map<QString, RecMagazzino>& a, const std::map<QString, RecMagazzino>& b)
    {
        if (a.size() != b.size())
            return false;
        for (const auto& [k, r] : a)
            if (!b.count(k) || !RecMagazzino::type().equal(r, b.at(k)))
                return false;
        return true;
    }
};

}  // namespace magazzinotest
