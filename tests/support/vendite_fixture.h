#pragma once
// The collections' books (year 2002, "mc" at 41) with what the sales
// registrations need: revenue accounts "Ricavi A" (00060) and "Ricavi B"
// (00061), "Cassa" (00062), the VAT accounts 00012 and 00013, the installed
// VAT codes ("22", "10", "4", "E", "RC" of rate 0, "IN" non-deductible), the
// register counters, "co2" at 41 and the terms "Ricevuta bancaria 30/60 gg.
// f.m.".

#include "company/workarchive.h"
#include "core/format.h"
#include "core/keys.h"
#include "registrations/vendite.h"
#include "support/incassi_fixture.h"

#include <map>

namespace venditetest {

using namespace lumera;
using incassitest::Libri;

inline QString q(const char* s) { return QString::fromUtf8(s); }

inline ImportoDigitato imp(const char* testo, double valore) { return {q(testo), valore}; }

// The chart and archives of the sales registrations on top of the collections'
// books (year 2002, "mc" at 41): revenue accounts "Ricavi A" (00060) and
// "Ricavi B" (00061), "Cassa" (00062), the VAT accounts 00012 and 00013, the
// installed VAT codes.
class Vendite : public Libri {
protected:
    void SetUp() override
    {
        Libri::SetUp();
        createArchives({"iv", "ic", "st"});
        const Contesto& c = contesto();
        ASSERT_EQ(creaArchivio(c.sessione.cartelladati, q("civa"), c.sessione.annolavoro, c.sessione.codiceazienda, 0),
                  VmxOk);
        civa = bookstest::openArchive(q("civa"));
        contesto().archivi.archivio[9] = civa;
        slot(0, q("22"), 22);
        slot(1, q("10"), 10);
        slot(2, q("4"), 4);
        slot(3, q("E"), 0, q("Esente art. 10"));
        slot(4, q("RC"), 0, q("Inversione cont"));
        slot(5, q("IN"), 22, {}, 1);
        for (const char* k : {"iv", "ic", "scaclird", "scaclitr"})
            putCounter(q(k), 0);
        putCounter(q("co2"), 41);
        for (auto [k, d] : {std::pair{"00060", "Ricavi A"}, {"00061", "Ricavi B"}, {"00062", "Cassa"},
                            {"00012", "Iva su vendite"}, {"00013", "Iva corrispettivi"}})
            putAccount(q(k), q("s"), q("00003"), q("00008"), q(d));
        putCondition(q("0001"), q("Ricevuta bancaria 30/60 gg. f.m."), q("rb"), 2, 1, 30);
    }
    void TearDown() override
    {
        VmxClose(civa);
        contesto().archivi.archivio[9] = 0;
        Libri::TearDown();
    }

    void slot(int n, const QString& codice, double aliquota, const QString& descrizione = {}, int indetraibile = 0)
    {
        RecCodiciIva r;
        r.codice = codice;
        r.aliquota = aliquota;
        r.descrizione = descrizione;
        r.indetraibile = static_cast<std::int16_t>(indetraibile);
        ASSERT_EQ(VmxPut(civa, chiaveSlotIva(n), r, VmxWrite), VmxOk);
    }
    void condizione(const QString& chiave, const QString& descrizione)
    {
        RecPianoConti r = account(chiave);
        r.condizionepagamento = descrizione;
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[1], chiave, r, VmxWrite), VmxOk);
    }
    // A register line straight into "ic" or "iv".
    void ricevuta(int chiave, const QString& registro, int numero)
    {
        rigaRegistro<RecIvaCorrispettivi>("ic", chiave, registro, numero);
    }
    void fattura(int chiave, const QString& registro, int numero)
    {
        rigaRegistro<RecIvaVendite>("iv", chiave, registro, numero);
    }
    template <class Riga>
    void rigaRegistro(const char* archivio, int chiave, const QString& registro, int numero)
    {
        Riga r;
        r.numero = numeroRegistro(numero, 5);
        r.registro = registro;
        r.registronumero = registro + r.numero;
        put(q(archivio), chiaveRegistro(chiave), r);
    }
    // The journal lines of registration `numero`.
    std::vector<RecMovContabili> lineeDi(const QString& numero)
    {
        std::vector<RecMovContabili> out;
        for (const auto& [k, l] : all<RecMovContabili>(q("mc")))
            if (l.numeroregistrazione == numero)
                out.push_back(l);
        return out;
    }

    // The first acceptance invoice: register 1, number 12, 15/03, three rows.
    static Vendita fatturaEsempio()
    {
        Vendita v;
        v.tipo = TipoVendita::Fattura;
        v.annolavoro = q("2002");
        v.dataregistrazione = q("15/03/2002");
        v.numerodocumento = q("12");
        v.datadocumento = q("15/03/2002");
        v.descrizione = q("Fattura vendita");
        v.parte = q("Rossi Mario");
        v.totale = imp("2.440,00", 2440);
        v.registro = q("1");
        v.righe[0] = {q("Ricavi A"), imp("1.000,00", 1000), q("22"), imp("220,00", 220)};
        v.righe[1] = {q("Ricavi B"), imp("500,00", 500), q("22"), imp("110,00", 110)};
        v.righe[2] = {q("Ricavi A"), imp("500,00", 500), q("22"), imp("110,00", 110)};
        return v;
    }
    static Vendita notaEsempio()
    {
        Vendita v;
        v.tipo = TipoVendita::NotaCredito;
        v.annolavoro = q("2002");
        v.dataregistrazione = q("20/03/2002");
        v.numerodocumento = q("3");
        v.datadocumento = q("__/__/2002");
        v.descrizione = q("Nota credito");
        v.parte = q("Rossi Mario");
        v.totale = imp("122,00", 122);
        v.registro = q("1");
        v.numeroriferimento = q("123");
        v.datariferimento = q("05/03/2002");
        v.righe[0] = {q("Ricavi A"), imp("100,00", 100), q("22"), imp("22,00", 22)};
        return v;
    }
    static Vendita ricevutaEsempio()
    {
        Vendita v;
        v.tipo = TipoVendita::Corrispettivo;
        v.annolavoro = q("2002");
        v.dataregistrazione = q("20/03/2002");
        v.numerodocumento = q("42");
        v.datadocumento = q("18/03/2002");
        v.descrizione = q("Corrispettivo");
        v.parte = q("Cassa");
        v.totale = imp("122,00", 122);
        v.registro = q("2");
        v.righe[0] = {q("Ricavi A"), imp("100,00", 100), q("22"), imp("22,00", 22)};
        return v;
    }

public:
    struct Linea {
        QString chiave, conto;
        double dare, avere;
    };

protected:
    std::vector<Linea> linee()
    {
        std::vector<Linea> out;
        for (const auto& [k, r] : all<RecMovContabili>(q("mc")))
            out.push_back({k, r.sottoconto, r.dare, r.avere});
        return out;
    }
    RecMovContabili linea(const QString& chiave)
    {
        for (const auto& [k, r] : all<RecMovContabili>(q("mc")))
            if (k == chiave)
                return r;
        ADD_FAILURE() << qPrintable(chiave);
        return {};
    }

    // Everything a sales registration may touch.
    struct Tutto {
        Stato base;
        std::vector<QString> iv, ic, sd, st;
        std::int32_t co2 = 0, contatoreIv = 0, contatoreIc = 0;
        std::map<QString, std::pair<double, double>> iva;
        bool operator==(const Tutto&) const = default;
    };
    Tutto tutto()
    {
        Tutto t;
        t.base = stato();
        t.iv = keysOf(q("iv"));
        t.ic = keysOf(q("ic"));
        t.sd = keysOf(q("sd"));
        t.st = keysOf(q("st"));
        t.co2 = counter(q("co2")).numero;
        t.contatoreIv = counter(q("iv")).numero;
        t.contatoreIc = counter(q("ic")).numero;
        for (const char* k : {"00060", "00061", "00062", "00012", "00013"}) {
            const RecPianoConti r = account(q(k));
            t.iva[q(k)] = {r.progdare, r.progavere};
        }
        return t;
    }

    VmxHandle civa = 0;
};

// The journal lines written against those expected, line by line.
inline void confrontaLinee(const std::vector<Vendite::Linea>& got, const std::vector<Vendite::Linea>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].chiave, want[i].chiave);
        EXPECT_EQ(got[i].conto, want[i].conto);
        EXPECT_EQ(got[i].dare, want[i].dare);
        EXPECT_EQ(got[i].avere, want[i].avere);
    }
}

}  // namespace venditetest
