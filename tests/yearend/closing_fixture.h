#pragma once
// The company-year of the balance sheet tests with "ct" (record "1", every
// flag empty) and counter "mc" at 41, for the year-end registrations; the
// chart of the examples and a snapshot of everything a registration
// may change. Header only: the headless and the window tests both use it.

#include "core/archives.h"
#include "core/engine/testhooks.h"
#include "core/format.h"
#include "support/engine_support.h"
#include "yearend/balancesheet_fixture.h"

#include <QThread>
#include <map>
#include <memory>

namespace yearendtest {

// The other workstation of a two-process test: the company-year `anno` of the
// test folder `cartella` with "pc" and "pr" open as the company choice leaves
// them; tells "pronto" and waits for "via" (false when something else came).
inline bool annoNelFiglio(const std::string& cartella, const QString& anno)
{
    Contesto& c = contesto();
    c.sessione.cartelladati = QString::fromStdString(cartella);
    c.sessione.annolavoro = anno;
    c.sessione.codiceazienda = QStringLiteral("AB");
    apriarchivio(QStringLiteral("pc"));
    apriarchivio(QStringLiteral("pr"));
    enginetest::tellParent("pronto");
    return enginetest::fromParent() == "via";
}

// At the first write of this process's unit, "via" to the other one and a
// pause for it to reach its wait.
inline void viaAllaPrimaScrittura(enginetest::Child& altro)
{
    auto avviato = std::make_shared<bool>(false);
    testhooks::setHook([&altro, avviato](testhooks::Point p, int) {
        if (p == testhooks::Point::UnitWrite && !*avviato) {
            *avviato = true;
            altro.writeLine("via");
            QThread::msleep(400);  // the other one reaches its wait
        }
        return 0;
    });
}

// The accounts, the journal, counter "mc" and record "1" of "ct" as text.
struct Stato {
    std::map<QString, QString> conti, righe;
    QString ct;
    int contatore = 0;
    bool operator==(const Stato&) const = default;
};

inline void PrintTo(const Stato& s, std::ostream* os)
{
    for (const auto& [k, v] : s.conti)
        *os << qPrintable(k) << "=" << qPrintable(v) << " ";
    for (const auto& [k, v] : s.righe)
        *os << qPrintable(k) << "=" << qPrintable(v) << " ";
    *os << "ct=" << qPrintable(s.ct) << " mc=" << s.contatore;
}

class Chiusure : public Bilancio {
protected:
    void SetUp() override
    {
        Bilancio::SetUp();
        Contesto& c = contesto();
        ASSERT_EQ(creaArchivio(c.sessione.cartelladati, "ct", c.sessione.annolavoro, c.sessione.codiceazienda, 0), VmxOk);
        scriviCt({});
        contatore(41);
    }

    void contatore(int n)
    {
        RecProgressivi r;
        r.numero = n;
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPr], "mc", r, VmxWrite), VmxOk);
    }
    void scriviCt(const RecCt& r)
    {
        ArchivioAperto ct;
        ASSERT_EQ(apriAnnoCorrente(ct, "ct", kArchivioCt, 0), VmxOk);
        ASSERT_EQ(VmxPut(ct.h, "1", r, VmxWrite), VmxOk);
    }
    RecCt ct()
    {
        ArchivioAperto a;
        EXPECT_EQ(apriAnnoCorrente(a, "ct", kArchivioCt, 0), VmxOk);
        RecCt r;
        QString iv, pk;
        EXPECT_EQ(VmxGet(a.h, 0, VmxFind, "1", iv, pk, r), VmxOk);
        return r;
    }
    RecPianoConti leggi(const QString& chiave)
    {
        RecPianoConti r;
        QString iv, pk;
        EXPECT_EQ(VmxGet(pc(), 0, VmxFind, chiave, iv, pk, r), VmxOk) << qPrintable(chiave);
        return r;
    }
    // An entry with its balance made of an opening balance and totals.
    void conto(const QString& chiave, const QString& tipo, const QString& descrizione, const QString& mastro,
               const QString& contoSopra, const QString& natura, double saldo, double iniziale = 0)
    {
        RecPianoConti r;
        r.tipo = tipo;
        r.descrizione = descrizione;
        r.mastro = mastro;
        r.conto = contoSopra;
        r.natura = natura;
        r.saldoiniziale = iniziale;
        const double m = saldo - iniziale;
        r.progdare = m > 0 ? m : 0;
        r.progavere = m < 0 ? -m : 0;
        r.saldo = saldo;
        impostaChiaviConto(r, chiave);
        ASSERT_EQ(VmxPut(pc(), chiave, r, VmxWrite), VmxOk) << qPrintable(chiave);
    }
    std::vector<std::pair<QString, RecMovContabili>> linee()
    {
        std::vector<std::pair<QString, RecMovContabili>> out;
        RecMovContabili r;
        QString iv, pk;
        VmxBOF(mc, 0);
        while (VmxGet(mc, 0, VmxNext, QString(), iv, pk, r) == VmxOk)
            out.emplace_back(pk, r);
        return out;
    }
    Stato stato()
    {
        Stato s;
        RecPianoConti r;
        QString iv, pk;
        VmxBOF(pc(), 0);
        while (VmxGet(pc(), 0, VmxNext, QString(), iv, pk, r) == VmxOk)
            s.conti[pk] = QString("%1|%2|%3|%4").arg(r.saldoiniziale).arg(r.progdare).arg(r.progavere).arg(r.saldo);
        for (const auto& [k, l] : linee())
            s.righe[k] = l.sottoconto + "|" + Str(l.dare) + "|" + Str(l.avere) + "|" + l.tiporegistrazione;
        const RecCt c = ct();
        s.ct = QStringList{c.chiusuraeconomici, c.chiusurapatrimoniali, c.bilancioapertura, c.trasferimentopartite,
                           c.trasferimentodocumenti, c.dataapertura}
                   .join('|');
        RecProgressivi p;
        EXPECT_EQ(VmxGet(contesto().archivi.archivio[kArchivioPr], 0, VmxFind, "mc", iv, pk, p), VmxOk);
        s.contatore = p.numero;
        return s;
    }

    // The income accounts of the example.
    void economici()
    {
        conto("00030", "m", "Costi", "", "", "e", 800);
        conto("00031", "cc", "Acquisti", "00030", "", "e", 800);
        conto("00040", "m", "Ricavi", "", "", "e", -1200.5);
        conto("00041", "cc", "Vendite", "00040", "", "e", -1200.5);
        conto("00050", "m", "Risultato", "", "", "e", 0);
        conto("00051", "cc", "Conto economico", "00050", "", "e", 0);
        conto("00310", "s", "Merci c/acquisti", "00030", "00031", "e", 800);
        conto("00410", "s", "Merci c/vendite", "00040", "00041", "e", -1200.5);
        conto("00411", "s", "Interessi attivi", "00040", "00041", "e", 0);
        conto("00500", "s", "Profitti e perdite", "00050", "00051", "e", 0);
        // A balance-sheet account is never closed with them.
        conto("00001", "m", "Attivita'", "", "", "p", 5);
        conto("00010", "cc", "Banche", "00001", "", "p", 5);
        conto("00100", "s", "Banca Alfa", "00001", "00010", "p", 5);
    }

    // The balance-sheet accounts of the example.
    void patrimoniali(double transito)
    {
        conto("00001", "m", "Attivita'", "", "", "p", 450);
        conto("00002", "m", "Passivita'", "", "", "p", -300 + transito - 50);
        conto("00005", "cc", "Clienti", "00001", "", "p", 500);
        conto("00006", "cc", "Fornitori", "00002", "", "p", -300);
        conto("00010", "cc", "Banche", "00002", "", "p", -50);
        conto("00020", "cc", "Chiusure", "00002", "", "p", transito);
        conto("00100", "s", "Banca Alfa", "00002", "00010", "p", -50);
        conto("00052", "f", "Bianchi S.p.A.", "", "", "p", -300);
        conto("00051", "c", "Rossi S.r.l.", "", "", "p", 500);
        conto("00200", "s", "Bilancio di chiusura", "00002", "00020", "p", transito);
    }
};

}  // namespace yearendtest
