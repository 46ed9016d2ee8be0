#pragma once
// The settlement's company-year: the three registers, "si" with its record,
// the VAT table "20" (20%), "10", "4", "ID" (20%, not deductible), "E1"
// (0%, "Esente art.10"), and the March lines of the worked example.

#include "core/engine/testhooks.h"
#include "core/records.h"
#include "vat/settlement.h"
#include "vat/vat_fixture.h"

namespace vattest {

class Liquidazioni : public RegistriIva {
protected:
    void SetUp() override
    {
        RegistriIva::SetUp();
        createArchives({"si"});
        slot(0, QStringLiteral("20"), 20, QStringLiteral("Aliquota 20"));
        slot(1, QStringLiteral("10"), 10, QStringLiteral("Aliquota 10"));
        slot(2, QStringLiteral("4"), 4, QStringLiteral("Aliquota 4"));
        slot(3, QStringLiteral("ID"), 20, QStringLiteral("Indetraibile"), 100);
        slot(4, QStringLiteral("E1"), 0, QStringLiteral("Esente art.10"));
        RecSaldiIva s;
        s.saldo2 = 150;
        s.creditoannoprecedente = 1000;
        put(QStringLiteral("si"), QStringLiteral("1"), s);
    }

    // The worked example's lines.
    void esempio()
    {
        int k = 0;
        acquisto(++k, "1", "03", 1, 1, "20", 1000, 200);
        acquisto(++k, "1", "03", 2, 2, "20", -100, -20);
        acquisto(++k, "1", "03", 3, 3, "10", 500, 50);
        acquisto(++k, "1", "03", 4, 4, "ID", 300, 60);
        acquisto(++k, "1", "03", 5, 5, "E1", 80, 0);
        acquisto(++k, "1", "01", 6, 6, "20", 2000, 400);
        acquisto(++k, "1", "04", 7, 7, "20", 100, 20);
        k = 0;
        vendita(++k, "1", "03", 1, "20", 2000, 400);
        vendita(++k, "1", "03", 2, "4", 250, 10);
        vendita(++k, "1", "03", 3, "E1", 120, 0);
        vendita(++k, "1", "03", 4, "ID", 100, 20);
        k = 0;
        corrispettivo(++k, "1", "03", "20020310", 1, "10", 909.09, 90.91);
        corrispettivo(++k, "1", "03", "20020311", 2, "E1", 50, 0);
    }

    // Two registers: register 1 as in the example but for the "10"
    // purchase, which is register 2's with a sale; a receipt on a code the
    // table does not hold.
    void esempioRegistri()
    {
        int k = 0;
        acquisto(++k, "1", "01", 1, 1, "20", 2000, 400);
        acquisto(++k, "1", "03", 2, 2, "20", 1000, 200);
        acquisto(++k, "1", "03", 3, 3, "20", -100, -20);
        acquisto(++k, "1", "03", 4, 4, "ID", 300, 60);
        acquisto(++k, "1", "03", 5, 5, "E1", 80, 0);
        acquisto(++k, "2", "03", 1, 6, "10", 500, 50);
        acquisto(++k, "1", "04", 6, 7, "20", 100, 20);
        k = 0;
        vendita(++k, "1", "03", 1, "20", 2000, 400);
        vendita(++k, "1", "03", 2, "4", 250, 10);
        vendita(++k, "1", "03", 3, "E1", 120, 0);
        vendita(++k, "1", "03", 4, "ID", 100, 20);
        vendita(++k, "2", "03", 1, "20", 500, 100);
        k = 0;
        corrispettivo(++k, "1", "03", "20020310", 1, "10", 909.09, 90.91);
        corrispettivo(++k, "1", "03", "20020311", 2, "E1", 50, 0);
        corrispettivo(++k, "1", "03", "20020312", 3, "99", 20, 4.40);
    }

    void acquisto(int k, const char* reg, const char* mese, int prot, int num, const char* cod, double imp, double iva)
    {
        RegistriIva::acquisto(k, QLatin1String(reg), QLatin1String(mese), prot, num, QLatin1String(cod), imp, iva);
    }
    void vendita(int k, const char* reg, const char* mese, int num, const char* cod, double imp, double iva)
    {
        RegistriIva::vendita(k, QLatin1String(reg), QLatin1String(mese), num, QLatin1String(cod), imp, iva);
    }
    void corrispettivo(int k, const char* reg, const char* mese, const char* data, int num, const char* cod, double imp,
                       double iva)
    {
        RegistriIva::corrispettivo(k, QLatin1String(reg), QLatin1String(mese), QLatin1String(data), num,
                                   QLatin1String(cod), imp, iva);
    }

    RecSaldiIva saldi() { return all<RecSaldiIva>(QStringLiteral("si")).at(0).second; }
    void saldi(const RecSaldiIva& s) { put(QStringLiteral("si"), QStringLiteral("1"), s); }

    static Money euro(double x) { return Money::fromDouble(x); }

    // The engine reads `passo` makes.
    static int letture(const std::function<void()>& passo)
    {
        int n = 0;
        testhooks::setHook([&](testhooks::Point p, int) {
            n += p == testhooks::Point::Read ? 1 : 0;
            return 0;
        });
        passo();
        testhooks::setHook({});
        return n;
    }
    // `passo` with read number n failing.
    static void conLetturaFallita(int n, const std::function<void()>& passo)
    {
        int letta = 0;
        testhooks::setHook([&](testhooks::Point p, int) {
            return p == testhooks::Point::Read && ++letta == n ? int(VmxIoError) : 0;
        });
        passo();
        testhooks::setHook({});
    }
};

}  // namespace vattest
