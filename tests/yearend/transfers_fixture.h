#pragma once
// The working year 2025 with the previous year's archives beside it, for the
// two year-end transfers: the previous "xx", "mc", "sd", "sf" and "ag"
// written by the tests, the working year's counters, and a snapshot of
// everything a transfer may change. Header only: the headless and the
// window tests both use it.

#include "yearend/openingbalances_fixture.h"

#include <map>

namespace yearendtest {

// Every archive of the working year a transfer writes, record by record, as
// text, with the counters and record "1" of "ct".
struct StatoTrasferimento {
    std::map<QString, QString> documenti, righe, scadenzeClienti, scadenzeFornitori, provvigioni, contatori;
    QString ct;
    bool operator==(const StatoTrasferimento&) const = default;
};

inline void PrintTo(const StatoTrasferimento& s, std::ostream* os)
{
    for (const auto* m : {&s.documenti, &s.righe, &s.scadenzeClienti, &s.scadenzeFornitori, &s.provvigioni, &s.contatori})
        for (const auto& [k, v] : *m)
            *os << qPrintable(k) << "=" << qPrintable(v) << " ";
    *os << "ct=" << qPrintable(s.ct);
}

class Trasferimenti : public SaldiIniziali {
protected:
    void SetUp() override
    {
        SaldiIniziali::SetUp();
        const Contesto& c = contesto();
        for (const char* code : {"xx", "mc", "sd", "sf", "ag", "st"})
            ASSERT_EQ(creaArchivio(c.sessione.cartelladati, code, "2024", c.sessione.codiceazienda, 0), VmxOk);
        for (const char* code : {"xx", "sd", "sf", "ag", "st"})
            ASSERT_EQ(creaArchivio(c.sessione.cartelladati, code, "2025", c.sessione.codiceazienda, 0), VmxOk);
        for (const char* n : {"xx", "scaclird", "scafornrd", "agente"})
            contatoreDi(n, 0);
    }

    void contatoreDi(const QString& nome, int n)
    {
        RecProgressivi r;
        r.numero = n;
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPr], nome, r, VmxWrite), VmxOk);
    }
    int valoreContatore(const QString& nome)
    {
        RecProgressivi r;
        QString iv, pk;
        EXPECT_EQ(VmxGet(contesto().archivi.archivio[kArchivioPr], 0, VmxFind, nome, iv, pk, r), VmxOk);
        return r.numero;
    }

    // A record of the previous year's archive `codice`.
    void precedenteRecord(const char* codice, const QString& chiave, const Record& r)
    {
        ArchivioAperto a;
        ASSERT_EQ(a.apri(nomeArchivioAnnoPrecedente(codice)), VmxOk);
        ASSERT_EQ(VmxPut(a.h, chiave, r, VmxWrite), VmxOk);
    }

    // Every record of an archive, in key order.
    template <class R>
    static std::vector<std::pair<QString, R>> tutti(VmxHandle h)
    {
        std::vector<std::pair<QString, R>> out;
        R r;
        QString iv, pk;
        VmxBOF(h, 0);
        while (VmxGet(h, 0, VmxNext, QString(), iv, pk, r) == VmxOk)
            out.emplace_back(pk, r);
        return out;
    }
    template <class R>
    std::vector<std::pair<QString, R>> correnti(const char* codice)
    {
        ArchivioAperto a;
        EXPECT_EQ(apriAnnoCorrente(a, codice, 0, 0), VmxOk);
        return tutti<R>(a.h);
    }
    template <class R>
    std::vector<std::pair<QString, R>> precedenti(const char* codice)
    {
        ArchivioAperto a;
        EXPECT_EQ(a.apri(nomeArchivioAnnoPrecedente(codice)), VmxOk);
        return tutti<R>(a.h);
    }

    StatoTrasferimento statoTrasferimento()
    {
        StatoTrasferimento s;
        for (const auto& [k, d] : correnti<RecDocumenti>("xx"))
            s.documenti[k] = d.numeroofferta + "|" + d.numeroconferma + "|" + d.numerofatturaproforma + "|"
                             + d.numeroordinefornitore + "|" + d.cliente;
        for (const auto& [k, l] : linee())
            s.righe[k] = l.sottoconto + "|" + Str(l.dare) + "|" + Str(l.avere) + "|" + l.partita + "|"
                         + l.numeroregistrazione;
        for (const auto& [k, r] : correnti<RecScadClientiRd>("sd"))
            s.scadenzeClienti[k] = r.cliente + "|" + Str(r.importo);
        for (const auto& [k, r] : correnti<RecScadFornitori>("sf"))
            s.scadenzeFornitori[k] = r.fornitore + "|" + Str(r.importo);
        for (const auto& [k, r] : correnti<RecAgente>("ag"))
            s.provvigioni[k] = r.agente + "|" + Str(r.provvigione);
        for (const char* n : {"xx", "mc", "scaclird", "scafornrd", "agente"})
            s.contatori[n] = QString::number(valoreContatore(n));
        const RecCt c = ct();
        s.ct = QStringList{c.chiusuraeconomici, c.chiusurapatrimoniali, c.bilancioapertura, c.trasferimentopartite,
                           c.trasferimentodocumenti, c.dataapertura}
                   .join('|');
        return s;
    }
};

}  // namespace yearendtest
