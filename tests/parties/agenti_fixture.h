#pragma once
// A company-year 2004 for the agents' reports and card: agents "Agente Uno"
// (00200) and "Agente Due" (00201), customers "Bianchi Mario" (00100),
// "Rossi S.r.l." (00101), "Verdi Spa" (00102), "Neri" (00103); the print on a
// recording output whose preview ends as the test says.

#include "company/workarchive.h"
#include "core/archives.h"
#include "core/records.h"
#include "ledger/chart.h"
#include "parties/provvigioni.h"
#include "parties/stampeagenti.h"
#include "printing/print_fixture.h"
#include "support/books_fixture.h"

namespace agentitest {

using namespace lumera;

// A preview window that ends the way a test chooses (printed, saved, closed).
class UscitaAnteprima : public test::UscitaProva {
public:
    EsitoStampa dopoAnteprima = EsitoStampa::Annullato;
    EsitoStampa anteprima(SuperficieStampa& s) override
    {
        UscitaProva::anteprima(s);
        return dopoAnteprima;
    }
};

// The agents' company-year 2004 in the test folder of a Books test: its
// chart and counters made again with the customers and agents, the print on
// a recording output. Agenti prepares it in its SetUp; a test of another
// fixture holds one (the print output taken off when it goes).
class AnnoAgenti {
public:
    void prepara()
    {
        chiudiarchivio(QStringLiteral("pc"));
        chiudiarchivio(QStringLiteral("pr"));
        Contesto& c = contesto();
        c.sessione.annolavoro = QStringLiteral("2004");
        c.sessione.mascheradata = QStringLiteral("__/__/2004");
        c.sessione.dataoggi = QStringLiteral("10/04/2004");
        c.sessione.inizioanno = QStringLiteral("01/01/2004");
        c.sessione.ragionesocialeInUso = QStringLiteral("Alfa S.p.A.");
        c.stampa.caratterestampa = QStringLiteral("Courier New");
        c.stampa.dimensionecarattere = 10;
        c.stampa.righepagina = 65;
        for (const char* codice : {"pc", "pr", "ag", "mc", "fa", "xx", "sf"})
            ASSERT_EQ(creaArchivio(c.sessione.cartelladati, QString::fromLatin1(codice), c.sessione.annolavoro,
                                   c.sessione.codiceazienda, 0),
                      VmxOk)
                << codice;
        apriarchivio(QStringLiteral("pc"));
        apriarchivio(QStringLiteral("pr"));
        installaUscitaStampa(&uscita);
        const struct {
            const char *chiave, *tipo, *nome;
        } voci[] = {
            {"00100", "c", "Bianchi Mario"}, {"00101", "c", "Rossi S.r.l."}, {"00102", "c", "Verdi Spa"},
            {"00103", "c", "Neri"},          {"00200", "ag", "Agente Uno"},  {"00201", "ag", "Agente Due"},
        };
        for (const auto& [chiave, tipo, nome] : voci) {
            RecPianoConti r;
            r.tipo = QString::fromLatin1(tipo);
            r.descrizione = QString::fromLatin1(nome);
            ASSERT_EQ(VmxPut(archivioPianoConti(), QString::fromLatin1(chiave), r, VmxWrite), VmxOk);
        }
    }

    // A print of the agents over March, with preview.
    static RichiestaStampaAgenti richiesta(std::vector<VoceAgente> agenti = {uno()}, const char* dalla = "01/03/2004",
                                           const char* alla = "31/03/2004")
    {
        RichiestaStampaAgenti r;
        r.agenti = std::move(agenti);
        r.dalla = QString::fromLatin1(dalla);
        r.alla = QString::fromLatin1(alla);
        r.anteprima = true;
        return r;
    }

    static VoceAgente uno() { return {QStringLiteral("00200"), QStringLiteral("Agente Uno")}; }
    static VoceAgente due() { return {QStringLiteral("00201"), QStringLiteral("Agente Due")}; }

    // The pages of the last document shown in the preview, or printed.
    std::vector<QStringList> pagineMostrate() const
    {
        std::vector<QStringList> out;
        if (!uscita.mostrati.empty())
            for (const auto& p : uscita.mostrati.back().pagine)
                out.push_back(p.righe());
        return out;
    }
    QStringList tutte() const
    {
        QStringList out;
        for (const QStringList& p : pagineMostrate())
            out << p;
        return out;
    }

    UscitaAnteprima uscita;
};

class Agenti : public bookstest::Books, public AnnoAgenti {
protected:
    void SetUp() override
    {
        Books::SetUp();
        prepara();
    }
    void TearDown() override
    {
        installaUscitaStampa(nullptr);
        Books::TearDown();
    }
};

inline QString b(int n) { return QString(n, QLatin1Char(' ')); }
inline QString regola(int n) { return QString(n, QChar(0x00AF)); }

}  // namespace agentitest
