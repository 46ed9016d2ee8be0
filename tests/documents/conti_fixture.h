#pragma once
// The books of the tests of the revision's and the cancellation's
// take-back of an issued invoice, credit note or receipt (year 2002).

#include "company/parameters.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "documents/emissione_fixture.h"
#include "documents/registrazione.h"
#include "documents/revisione.h"
#include "documents/righe.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace documentstest {

using namespace lumera;
using libritest::q;

inline void riga(Documento& d, int n, const char* codice, double quantita, double prezzo, const char* codiva,
                 const char* conto)
{
    const auto i = std::size_t(n);
    d.codici[i] = q(codice);
    d.descrizioni[i] = q("Riga");
    d.quantitarighe[i] = quantita;
    d.prezzi[i] = prezzo;
    d.importi[i] = quantita * prezzo;
    d.codiciiva[i] = q(codiva);
    d.contropartite[i] = q(conto);
}

// Line n set to `quantita`, its amount recomputed.
inline void quantita(RegistrazioneDocumento& g, int n, double quantita)
{
    Documento& d = g.documento;
    d.quantitarighe[std::size_t(n)] = quantita;
    d.importi[std::size_t(n)] = importoRiga(d, n, g.totali).toDouble();
}

// Customer "Bianchi Spa" (00100): agents "00200" at 5 % and "00201" at 2 %,
// both "Legate al cliente". Articles A (revenue 00040) and B (00041) of
// warehouse 01; the charge accounts, "00022"; transport on "22". "mc" at 41.
class LibriConti : public LibriDocumenti {
protected:
    void SetUp() override
    {
        LibriDocumenti::SetUp();
        salvati = parametri();
        createArchives({"ma", "mm", "fa", "ag"});
        putCounter(q("mm"), 0);
        putCounter(q("xx"), 0);
        putCounter(q("agente"), 0);
        contesto().sessione.codicemagazzino = q("01");
        parametri().codivatrasporto = q("22");
        putCondition(q("0002"), q("Rimessa diretta 30 gg. f.m."), q("rd"), 1, 1, 30);
        putAccount(q("00100"), q("c"), q("00001"), q("00005"), q("Bianchi Spa"));
        RecPianoConti c = account(q("00100"));
        c.agente1 = q("00200");
        c.tipoprovvigione1 = 1;
        c.provvigione1 = 5;
        c.agente2 = q("00201");
        c.tipoprovvigione2 = 1;
        c.provvigione2 = 2;
        c.condizionepagamento = q("Rimessa diretta 30 gg. f.m.");
        put(q("pc"), q("00100"), c);
        for (auto [k, d] : {std::pair{"00040", "Ricavi merci"}, {"00041", "Ricavi libri"},
                            {"00016", "Rivalsa spese trasporto"}, {"00022", "Crediti clienti ric. bancarie"}})
            putAccount(q(k), q("s"), q("00003"), q("00008"), q(d));
        for (auto [codice, conto] : {std::pair{"A", "00040"}, {"B", "00041"}}) {
            RecMagazzino a;
            a.codice = q(codice);
            a.codiva = q("22");
            a.contropartita = q(conto);
            a.esistenzainiziale = a.esistenza = a.disponibilita = 100;
            put(q("ma"), chiaveArticolo(q("01"), q(codice)), a);
        }
    }
    void TearDown() override
    {
        testhooks::setHook({});
        parametri() = salvati;
        LibriDocumenti::TearDown();
    }

    RegistrazioneDocumento documento(int tipo, const char* registro, const char* numero, const char* data)
    {
        RegistrazioneDocumento r;
        Documento& d = r.documento;
        d.tipo = tipo;
        entraNumero(d, q(registro));
        d.registro = q(registro);
        caricaSlot(d, civa);
        d.numero = q(numero);
        d.data = q(data);
        r.totali = regoleTotali(parametri(), Edition::Euro);
        return r;
    }
    // Invoice "fv" 12 of register 1, 15/03/2002, to Bianchi Spa: A 2 x 250,00
    // on "22", B 1 x 100,00 on "10", transport 20,00; total 744,40.
    RegistrazioneDocumento fattura(const char* pagamento = "Ricevuta bancaria 30/60 gg. f.m.")
    {
        RegistrazioneDocumento r = documento(8, "1", "12", "15/03/2002");
        Documento& d = r.documento;
        d.nomeparte = q("Bianchi Spa");
        scegliParte(d, account(q("00100")));
        riga(d, 1, "A", 2, 250, "22", "00040");
        riga(d, 2, "B", 1, 100, "10", "00041");
        d.trasporto = Money::fromUnits(20);
        d.condizionepagamento = q(pagamento);
        return r;
    }
    // Credit note 3 of register 1, 20/03/2002, for invoice 12 of 15/03: A 1 x 250,00 on "22".
    RegistrazioneDocumento nota()
    {
        RegistrazioneDocumento r = documento(kTipoNotaCredito, "1", "3", "20/03/2002");
        Documento& d = r.documento;
        d.nomeparte = q("Bianchi Spa");
        scegliParte(d, account(q("00100")));
        riga(d, 1, "A", 1, 250, "22", "00040");
        d.riferimentonumero = q("12");
        d.riferimentodata = q("15/03/2002");
        return r;
    }
    // Foreign invoice 13 at 1,5: A 0,29 twice on "22", no payment condition.
    RegistrazioneDocumento estera()
    {
        RegistrazioneDocumento f = documento(8, "1", "13", "15/03/2002");
        Documento& d = f.documento;
        d.nomeparte = q("Bianchi Spa");
        scegliParte(d, account(q("00100")));
        riga(d, 1, "A", 1, 0.29, "22", "00040");
        riga(d, 2, "A", 1, 0.29, "22", "00040");
        f.estera = f.totali.estera = true;
        f.cambio = 1.5;
        f.siglavaluta = q("USD");
        return f;
    }
    // The first commission paid (`pagata`), else the first "sd" item
    // collected; `si` false takes the payment or the collection back.
    void salda(bool pagata, bool si = true)
    {
        if (pagata) {
            auto ag = all<RecAgente>(q("ag"));
            ASSERT_FALSE(ag.empty());
            ag[0].second.pagata = si ? q("p") : QString();
            put(q("ag"), ag[0].first, ag[0].second);
        } else {
            auto sd = all<RecScadClientiRd>(q("sd"));
            ASSERT_FALSE(sd.empty());
            sd[0].second.dataincasso = si ? q("20020420") : QString();
            put(q("sd"), sd[0].first, sd[0].second);
        }
    }
    // Receipt 42 of register 2, 20/03/2002: A 1 x 12,20 on "22".
    RegistrazioneDocumento ricevuta()
    {
        RegistrazioneDocumento r = documento(kTipoCorrispettivo, "2", "42", "20/03/2002");
        riga(r.documento, 1, "A", 1, 12.20, "22", "");
        return r;
    }
    void registra(const RegistrazioneDocumento& r)
    {
        const EsitoDocumento e = registraDocumento(r);
        ASSERT_TRUE(e.registrato()) << e.rifiuto.testo.toStdString();
        fake->clear();
    }
    RevisioneDocumento apri(int tipo, const char* numero, const char* registro = "1")
    {
        RevisioneDocumento r;
        caricaSlot(r.registrazione.documento, civa);
        r.registrazione.totali = regoleTotali(parametri(), Edition::Euro);
        EXPECT_EQ(apriRevisione(tipo, q(registro), q(numero), r), EsitoApertura::Aperto);
        return r;
    }

    // ---- What the tests look at ----
    RecDocumenti registrato()
    {
        const auto xx = all<RecDocumenti>(q("xx"));
        EXPECT_EQ(xx.size(), 1u);
        return xx.empty() ? RecDocumenti{} : xx.front().second;
    }
    // "account D|C amount[ description]" of every journal line, in key order.
    std::vector<std::string> giornale(bool chiavi = false)
    {
        std::vector<std::string> out;
        for (const auto& [k, l] : all<RecMovContabili>(q("mc"))) {
            QString t = (chiavi ? k + u' ' + l.numeroregistrazione + u' ' : QString()) + l.sottoconto +
                        (l.dare != 0 ? QStringLiteral(" D ") : QStringLiteral(" C ")) +
                        QString::number(l.dare != 0 ? l.dare : l.avere, 'f', 2);
            if (l.descrizione.startsWith(QLatin1String("Ric.")))
                t += u' ' + l.descrizione.trimmed();
            out.push_back(t.toStdString());
        }
        return out;
    }
    std::vector<std::string> iva(bool chiavi = false)
    {
        std::vector<std::string> out;
        for (const auto& [k, r] : all<RecIvaVendite>(q("iv")))
            out.push_back(((chiavi ? k + u' ' : QString()) + r.registronumero + u' ' + r.codiva.trimmed() + u' ' +
                           QString::number(r.imponibile, 'f', 2) + u' ' + QString::number(r.importoiva, 'f', 2))
                              .toStdString());
        return out;
    }
    std::vector<std::string> corrispettivi(bool chiavi = false)
    {
        std::vector<std::string> out;
        for (const auto& [k, r] : all<RecIvaCorrispettivi>(q("ic")))
            out.push_back(((chiavi ? k + u' ' : QString()) + r.registronumero + u' ' + r.codiva.trimmed() + u' ' +
                           QString::number(r.imponibile, 'f', 2) + u' ' + QString::number(r.importoiva, 'f', 2))
                              .toStdString());
        return out;
    }
    std::vector<std::string> scadenze(bool chiavi = false)
    {
        std::vector<std::string> out;
        for (const auto& [k, s] : all<RecScadClientiRb>(q("st")))
            out.push_back(((chiavi ? k + u' ' : QStringLiteral("st ")) + s.numerodocumento + u' ' + s.datadocumento +
                           u' ' + QString::number(s.importo, 'f', 2) + u' ' + s.datascadenza)
                              .toStdString());
        for (const auto& [k, s] : all<RecScadClientiRd>(q("sd")))
            out.push_back(((chiavi ? k + u' ' : QStringLiteral("sd ")) + s.numerodocumento + u' ' + s.datadocumento +
                           u' ' + QString::number(s.importo, 'f', 2) + u' ' + s.datascadenza + u' ' + s.dataincasso)
                              .toStdString());
        return out;
    }
    std::vector<std::string> fatt()
    {
        std::vector<std::string> out;
        for (const auto& [k, f] : all<RecFatt>(q("fa")))
            out.push_back((k + u' ' + f.datadocumento + u' ' + QString::number(f.totalemerce, 'f', 2)).toStdString());
        return out;
    }
    std::vector<std::string> provvigioni(bool chiavi = false)
    {
        std::vector<std::string> out;
        for (const auto& [k, a] : all<RecAgente>(q("ag")))
            out.push_back(((chiavi ? k + u' ' : QString()) + a.agente + u' ' + a.numerodocumento + u' ' +
                           QString::number(a.provvigione, 'f', 2) + u' ' + a.tipopagamento + u' ' + a.datascadenza +
                           u' ' + a.pagata)
                              .toStdString());
        return out;
    }
    std::map<std::string, std::pair<double, double>> saldi()
    {
        std::map<std::string, std::pair<double, double>> out;
        for (const char* k : {"00100", "00040", "00041", "00016", "00012", "00022", "00001", "00003", "00005", "00008"}) {
            const RecPianoConti c = account(q(k));
            out[k] = {c.progdare, c.progavere};
        }
        return out;
    }
    // The journal emptied as another workstation would.
    void togliGiornale()
    {
        const VmxHandle mc = bookstest::openArchive(q("mc"));
        for (const auto& [k, l] : all<RecMovContabili>(q("mc")))
            ASSERT_EQ(VmxDelete(mc, k), VmxOk);
        VmxClose(mc);
    }
    double fatturato() { return account(q("00100")).fatturato; }
    RecMagazzino articolo(const char* codice) { return record<RecMagazzino>(q("ma"), chiaveArticolo(q("01"), q(codice))); }

    // Everything a revision touches, with or without the keys.
    struct Quadro {
        std::vector<std::string> giornale, iva, ic, scadenze, fatt, provvigioni;
        std::map<std::string, std::pair<double, double>> saldi;
        double fatturato = 0;
        bool operator==(const Quadro&) const = default;
    };
    Quadro quadro(bool chiavi)
    {
        return {giornale(chiavi), iva(chiavi), corrispettivi(chiavi), scadenze(chiavi), fatt(), provvigioni(chiavi),
                saldi(), fatturato()};
    }
    std::vector<std::string> messaggi()
    {
        std::vector<std::string> out;
        for (const QString& m : fake->messages())
            out.push_back(m.toStdString());
        return out;
    }

    RecParametri salvati;
};

}  // namespace documentstest
