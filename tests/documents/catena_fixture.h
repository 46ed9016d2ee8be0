#pragma once
// The books of the tests that carry documents through their stages (issued,
// issued from a previous one, revised, cancelled) and check after each step
// that the live totals equal what the rebuilds compute from the archives.
//
//   Catena: LibriConti with articles A and B (stock 100) also in warehouse
//   "02", supplier "Alfa Srl" (00102), the returns of credit notes moving
//   stock, every document dated 15/03/2002.
//
//   emetti(4, 40, "Bianchi Spa", {{"A", 6, 10}});          // a delivery note
//   ASSERT_TRUE(daPrecedente(5, 40, 5, 12).registrato());  // its deferred invoice
//   rivedi(8, 12, [](Documento& d) { d.prezzi[1] = 11; });
//   magazzinoCoerente();                                   // live == rebuild

#include "documents/annullamento.h"
#include "documents/conti_fixture.h"
#include "documents/precedente.h"
#include "ledger/rebuild.h"
#include "warehouse/stockrebuild.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace documentstest {

struct RigaCatena {
    const char* codice;
    double quantita;
    double prezzo;
};

class Catena : public LibriConti {
protected:
    void SetUp() override
    {
        LibriConti::SetUp();
        for (const char* codice : {"A", "B"}) {
            RecMagazzino a = record<RecMagazzino>(q("ma"), chiaveArticolo(q("01"), q(codice)));
            put(q("ma"), chiaveArticolo(q("02"), q(codice)), a);
        }
        contesto().sessione.numeromagazzini = 2;
        putCounter(q("magaz"), 2);
        parametri().resonotacredito = 1;
    }

    static const char* registroDi(int tipo) { return tipo == kTipoCorrispettivo ? "2" : "1"; }

    // A document of kind `tipo` (1..13) numbered `numero` for `parte` ("" none).
    RegistrazioneDocumento nuovo(int tipo, int numero, const char* parte, const std::vector<RigaCatena>& righe)
    {
        const QByteArray n = QByteArray::number(numero);
        RegistrazioneDocumento r = documento(tipo, registroDi(tipo), n.constData(), "15/03/2002");
        Documento& d = r.documento;
        if (*parte) {
            const RicercaConto c = cercaParte(tipo, q(parte));
            EXPECT_TRUE(c.accettata()) << parte;
            d.nomeparte = q(parte);
            scegliParte(d, c.voce);
        }
        int i = 0;
        for (const RigaCatena& g : righe)
            riga(d, ++i, g.codice, g.quantita, g.prezzo, "22", g.codice == std::string("A") ? "00040" : "00041");
        if (tipo == kTipoNotaCredito) {
            d.riferimentonumero = q("1");
            d.riferimentodata = q("01/03/2002");
        }
        d.condizionepagamento = q("Ricevuta bancaria 30/60 gg. f.m.");
        return r;
    }
    EsitoDocumento emetti(int tipo, int numero, const char* parte, const std::vector<RigaCatena>& righe)
    {
        const EsitoDocumento e = registraDocumento(nuovo(tipo, numero, parte, righe));
        fake->clear();
        return e;
    }
    // Issued from the previous document of option `precedente` (1..6).
    EsitoEmissione daPrecedente(int precedente, int numeroPrecedente, int successivo, int numero)
    {
        EmissioneDaPrecedente e;
        e.precedente = precedente;
        e.numeroPrecedente = QString::number(numeroPrecedente);
        e.successivo = successivo;
        e.numero = QString::number(numero);
        e.data = q("15/03/2002");
        e.spedizione.trasportoamezzo = 0;
        e.spedizione.porto = 0;
        const EsitoEmissione esito = emettiDaPrecedente(e);
        fake->clear();
        return esito;
    }
    // The document of kind `tipo` opened for revision, changed by `cambia`
    // as the window would, and registered. Not opened: a refusal.
    EsitoDocumento rivedi(int tipo, int numero, const std::function<void(Documento&)>& cambia)
    {
        RevisioneDocumento r;
        caricaSlot(r.registrazione.documento, civa);
        if (apriRevisione(tipo, q(registroDi(tipo)), QString::number(numero), r) != EsitoApertura::Aperto) {
            fake->clear();
            EsitoDocumento e;
            e.rifiuto.rifiutato = true;
            return e;
        }
        RegistrazioneDocumento g = r.registrazione;
        cambia(g.documento);
        for (int n = 1; n <= kRigheDocumento; ++n)
            if (!g.documento.codici[std::size_t(n)].isEmpty())
                g.documento.importi[std::size_t(n)] =
                    importoRiga(g.documento, n, g.totali, tipo == kTipoCorrispettivo).toDouble();
        const EsitoDocumento e = registraRevisione(r, g);
        fake->clear();
        return e;
    }
    // The cancellation of option `opzione` (1..12) of `numero`.
    EsitoAnnullaDocumento annulla(int opzione, int numero, const char* registro = "1")
    {
        DocumentoDaAnnullare d;
        EsitoAnnullaDocumento e = EsitoAnnullaDocumento::Rifiutato;
        if (cercaAnnullamento(opzione, q(registro), QString::number(numero), d) == VmxOk)
            e = annullaDocumento(d);
        fake->clear();
        return e;
    }
    void inUso(const char* magazzino) { contesto().sessione.codicemagazzino = q(magazzino); }
    RecMagazzino in(const char* magazzino, const char* codice)
    {
        return record<RecMagazzino>(q("ma"), chiaveArticolo(q(magazzino), q(codice)));
    }

    // Every article as the live writers left it against what the stock
    // rebuild computes from the movements and the open documents; every
    // movement key a document names is a movement of "mm".
    void magazzinoCoerente(const std::string& passo = {})
    {
        SCOPED_TRACE(passo);
        const auto prima = all<RecMagazzino>(q("ma"));
        const EsitoRicostruzioneMagazzino e = ricostruisciMagazzino();
        ASSERT_EQ(e.stato, VmxOk);
        EXPECT_TRUE(e.mancanti.isEmpty());
        const auto dopo = all<RecMagazzino>(q("ma"));
        ASSERT_EQ(prima.size(), dopo.size());
        static const struct {
            const char* nome;
            double RecMagazzino::*campo;
        } campi[] = {{"carico", &RecMagazzino::carico},
                     {"valorecarico", &RecMagazzino::valorecarico},
                     {"scarico", &RecMagazzino::scarico},
                     {"valorescarico", &RecMagazzino::valorescarico},
                     {"resoclienti", &RecMagazzino::resoclienti},
                     {"valoreresoclienti", &RecMagazzino::valoreresoclienti},
                     {"resofornitori", &RecMagazzino::resofornitori},
                     {"valoreresofornitori", &RecMagazzino::valoreresofornitori},
                     {"esistenza", &RecMagazzino::esistenza},
                     {"impegnato", &RecMagazzino::impegnato},
                     {"ordinato", &RecMagazzino::ordinato},
                     {"disponibilita", &RecMagazzino::disponibilita}};
        for (std::size_t i = 0; i < prima.size(); ++i)
            for (const auto& c : campi)
                EXPECT_EQ(prima[i].second.*c.campo, dopo[i].second.*c.campo)
                    << prima[i].first.toStdString() << " " << c.nome << ": live against rebuilt";
        std::set<QString> movimenti;
        for (const auto& m : all<RecMovimMagazzino>(q("mm")))
            movimenti.insert(m.first);
        for (const auto& [chiave, d] : all<RecDocumenti>(q("xx")))
            for (const QString& m : d.movimentomagazzino)
                EXPECT_TRUE(m.isEmpty() || movimenti.count(m))
                    << "document " << chiave.toStdString() << " names movement " << m.toStdString() << ", gone";
    }

    // The journal: each registration balances, and the balances of the chart
    // equal what the rebuild of balances computes from it.
    void contiCoerenti(const std::string& passo = {})
    {
        SCOPED_TRACE(passo);
        std::map<QString, Money> sbilancio;
        for (const auto& [k, l] : all<RecMovContabili>(q("mc")))
            sbilancio[l.numeroregistrazione] += Money::fromDouble(l.dare) - Money::fromDouble(l.avere);
        for (const auto& [numero, s] : sbilancio)
            EXPECT_TRUE(s.isZero()) << "registration " << numero.toStdString() << " does not balance";
        const auto prima = all<RecPianoConti>(q("pc"));
        const EsitoRicostruzione e = ricostruisciprogressivi();
        ASSERT_EQ(e.stato, VmxOk);
        const auto dopo = all<RecPianoConti>(q("pc"));
        ASSERT_EQ(prima.size(), dopo.size());
        for (std::size_t i = 0; i < prima.size(); ++i) {
            const RecPianoConti &a = prima[i].second, &b = dopo[i].second;
            EXPECT_TRUE(a.progdare == b.progdare && a.progavere == b.progavere && a.saldo == b.saldo &&
                        a.saldoiniziale == b.saldoiniziale)
                << prima[i].first.toStdString() << ": live " << a.progdare << "/" << a.progavere << "/" << a.saldo
                << " against rebuilt " << b.progdare << "/" << b.progavere << "/" << b.saldo;
        }
    }
};

}  // namespace documentstest
