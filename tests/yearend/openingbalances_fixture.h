#pragma once
// The working year 2025 of the year-end tests with the previous year's "ct"
// and "pc" beside it, for the update of opening balances. Header only: the
// headless and the window tests both use it.

#include "company/workarchive.h"
#include "yearend/closing_fixture.h"
#include "yearend/openingbalances.h"

namespace yearendtest {

// The working year 2025 (the fixture's archives, counter "mc" and "ct") and
// the previous year 2024's "ct" and "pc" beside them.
class SaldiIniziali : public Chiusure {
protected:
    SaldiIniziali() { anno = "2025"; }
    void SetUp() override
    {
        Chiusure::SetUp();
        impostaAnnoPrecedente();
        const Contesto& c = contesto();
        for (const char* code : {"ct", "pc"})
            ASSERT_EQ(creaArchivio(c.sessione.cartelladati, code, "2024", c.sessione.codiceazienda, 0), VmxOk);
        ctPrecedente({});
    }
    void ctPrecedente(const RecCt& r)
    {
        ArchivioAperto ct;
        ASSERT_EQ(ct.apri(nomeArchivioAnnoPrecedente("ct")), VmxOk);
        ASSERT_EQ(VmxPut(ct.h, "1", r, VmxWrite), VmxOk);
    }
    void precedente(const QString& chiave, const QString& descrizione, double saldo, const QString& tipo = "s",
                    const QString& natura = "p")
    {
        ArchivioAperto pcp;
        ASSERT_EQ(pcp.apri(nomeArchivioAnnoPrecedente("pc")), VmxOk);
        RecPianoConti r;
        r.tipo = tipo;
        r.descrizione = descrizione;
        r.natura = natura;
        r.saldo = saldo;
        r.progdare = 999;  // never looked at: the balance as stored
        ASSERT_EQ(VmxPut(pcp.h, chiave, r, VmxWrite), VmxOk);
    }
    void corrente(const QString& chiave, const QString& descrizione, double iniziale, double dare, double avere,
                  const QString& natura = "p")
    {
        RecPianoConti r;
        r.tipo = "s";
        r.descrizione = descrizione;
        r.natura = natura;
        r.saldoiniziale = iniziale;
        r.progdare = dare;
        r.progavere = avere;
        r.saldo = iniziale + dare - avere;
        r.citta = "Tortona";
        ASSERT_EQ(VmxPut(pc(), chiave, r, VmxWrite), VmxOk);
    }
    void esempio()
    {
        precedente("00100", "Banca Alfa", 1234.56);
        precedente("00101", "Conto chiuso", 5);  // only in the previous year
        precedente("00102", "Zeta", -20);
        corrente("00100", "Banca Alfa s.p.a.", 1000, 100, 30);
        corrente("00102", "Zeta", 0, 0, 0);
        corrente("00200", "Solo nuovo", 40, 10, 0);
    }
};

}  // namespace yearendtest
