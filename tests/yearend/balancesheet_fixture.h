#pragma once
// A company-year (2024 unless the test says otherwise) for the balance sheet print: "pc" and "pr" open as the
// company choice leaves them, an empty journal "mc" open under a handle of
// the test's own, the print going to the recording output. Header only: the
// headless and the window tests both use it.
//
// The chart of the example (conti under mastri "00001" and "00002",
// the customer, the supplier, costs and revenues) is written by
// `pianoEsempio`, with or without its balances.

#include "company/workarchive.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/engine/unit.h"
#include "core/context.h"
#include "core/keys.h"
#include "core/records.h"
#include "printing/print_fixture.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace yearendtest {

using namespace lumera;

inline QString b(int n) { return QString(n, QLatin1Char(' ')); }

class Bilancio : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Contesto& c = contesto();
        c = Contesto{};
        c.sessione.cartelladati = dir.path() + QLatin1Char('/');
        c.sessione.annolavoro = anno;
        c.sessione.codiceazienda = QStringLiteral("AB");
        c.sessione.dataoggi = QStringLiteral("31/12/") + anno;
        c.sessione.mascheradata = QStringLiteral("__/__/") + anno;
        c.sessione.ragionesocialeInUso = QStringLiteral("Rossi Mario S.r.l.");
        c.sessione.fattorecambio = 1936.27;
        c.sessione.impostaNomiMesi();
        for (const char* code : {"pc", "pr", "mc"})
            ASSERT_EQ(creaArchivio(c.sessione.cartelladati, QString::fromLatin1(code), c.sessione.annolavoro,
                                   c.sessione.codiceazienda, 0),
                      VmxOk);
        apriarchivio(QStringLiteral("pc"));
        ASSERT_EQ(c.archivi.statoarchivio, VmxOk);
        apriarchivio(QStringLiteral("pr"));
        ASSERT_EQ(c.archivi.statoarchivio, VmxOk);
        ASSERT_EQ(VmxOpen(nomeArchivio(c.sessione.cartelladati, QStringLiteral("mc"), c.sessione.annolavoro,
                                       c.sessione.codiceazienda),
                          0, 3, mc, passwordArchivi()),
                  VmxOk);
        installaUscitaStampa(&uscita);
        c.stampa.caratterestampa = QStringLiteral("Courier New");
        c.stampa.dimensionecarattere = 10;
        c.stampa.righepagina = 65;
    }

    void TearDown() override
    {
        installaUscitaStampa(nullptr);
        VmxClose(mc);
        chiudiarchivio(QStringLiteral("pc"));
        chiudiarchivio(QStringLiteral("pr"));
    }

    VmxHandle pc() const { return contesto().archivi.archivio[kArchivioPc]; }

    void voce(const QString& chiave, const QString& tipo, const QString& descrizione, const QString& mastro,
              const QString& conto, const QString& natura, double saldo = 0)
    {
        RecPianoConti r;
        r.tipo = tipo;
        r.descrizione = descrizione;
        r.mastro = mastro;
        r.conto = conto;
        r.natura = natura;
        r.saldo = saldo;
        impostaChiaviConto(r, chiave);
        ASSERT_EQ(VmxPut(pc(), chiave, r, VmxWrite), VmxOk) << qPrintable(chiave);
    }

    // The conti and mastri of the example, without sub-accounts.
    void struttura()
    {
        voce("00001", "m", "Attivita'", "", "", "p");
        voce("00002", "m", "Passivita'", "", "", "p");
        voce("00003", "cc", "Cassa e valori", "00001", "", "p");
        voce("00005", "cc", "Clienti", "00001", "", "p");
        voce("00010", "cc", "Banche", "00001", "", "p");
        voce("00006", "cc", "Fornitori", "00002", "", "p");
        voce("00007", "cc", "Agenti", "00002", "", "p");
        voce("00020", "cc", "Capitale", "00002", "", "p");
        voce("00030", "m", "Costi", "", "", "e");
        voce("00031", "cc", "Acquisti", "00030", "", "e");
        voce("00040", "m", "Ricavi", "", "", "e");
        voce("00041", "cc", "Vendite", "00040", "", "e");
    }

    // Many entries at once, in one unit.
    template <class F>
    void inBlocco(F scrivi)
    {
        Unit u;
        scrivi();
        ASSERT_EQ(u.commit(), 0);
    }

    // The whole example; with `conSaldi` false every balance is 0 (the
    // journal source's fixture).
    void pianoEsempio()
    {
        struttura();
        const double k = conSaldi ? 1 : 0;
        voce("00005", "cc", "Clienti", "00001", "", "p", 500 * k);
        voce("00006", "cc", "Fornitori", "00002", "", "p", -300 * k);
        voce("00101", "s", "Cassa contanti", "00001", "00003", "p", 100 * k);
        voce("00100", "s", "Banca Alfa", "00001", "00010", "p", 1000 * k);
        voce("00300", "s", "Capitale sociale", "00002", "00020", "p", -1100 * k);
        voce("00051", "c", "Rossi S.r.l.", "", "", "p", 500 * k);
        voce("00052", "f", "Bianchi S.p.A.", "", "", "p", -300 * k);
        voce("00310", "s", "Merci c/acquisti", "00030", "00031", "e", 700 * k);
        voce("00410", "s", "Merci c/vendite", "00040", "00041", "e", -900 * k);
    }

    // A journal line of registration date "yyyymmdd".
    void linea(const QString& data, const QString& conto, double dare, double avere)
    {
        const QString numdoc = QStringLiteral("000001");
        RecMovContabili m;
        m.dataregistrazione = data;
        m.numerodocumento = numdoc;
        m.datadocumento = data;
        m.sottoconto = conto;
        m.dare = dare;
        m.avere = avere;
        m.numeroregistrazione = QString::number(++righe);
        m.sottocontodata = sottocontodata(conto, data);
        m.datanumero = datanumero(data, numdoc);
        ASSERT_EQ(VmxPut(mc, chiaveNumerata(righe), m, VmxInsert), VmxOk);
    }

    // The example's balances as lines of 2024 (Banca Alfa in two: 600,00 in
    // March, 400,00 in September), a line of 2023 and one of 2025 on it.
    void movimentiEsempio()
    {
        linea("20240110", "00051", 500, 0);
        linea("20240111", "00101", 100, 0);
        linea("20240112", "00052", 0, 300);
        linea("20240301", "00100", 600, 0);
        linea("20240402", "00300", 0, 1100);
        linea("20240503", "00310", 700, 0);
        linea("20240604", "00410", 0, 900);
        linea("20240915", "00100", 400, 0);
        linea("20231231", "00100", 5000, 0);
        linea("20250101", "00100", 7000, 0);
    }

    QString anno = QStringLiteral("2024");  // the working year, set before SetUp
    test::ContestoProtetto contestoProtetto;
    test::FakeUi fake;
    test::UscitaProva uscita;
    QTemporaryDir dir;
    VmxHandle mc = 0;
    std::int64_t righe = 0;
    bool conSaldi = true;
};

}  // namespace yearendtest
