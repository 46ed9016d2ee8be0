// The stamp duty of a foreign-currency invoice is a home amount: the scale
// weighs the home total and the duty is posted unconverted, so the invoice
// posts exactly what the same sale in Euro posts. A duty typed in the
// currency converts at the rate.

#include "documents/conti_fixture.h"
#include "documents/print.h"
#include "documents/registrazione.h"
#include "documents/revisione.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lumera;

namespace {

using libritest::q;

struct Caso {
    const char* nome;
    double cambio;
    double prezzo;        // one line of A on "22" in the currency
    double bolloDigitato; // in the currency; 0: from the scale
    bool esente;          // the customer exempt on "E"
    double bolloPostato;  // the home duty both invoices post
};

// 100,00 and 50,00 in the currency (81,97 and 40,98 with their VAT).
const Caso kCasi[] = {
    {"100,00 at 117,25", 117.25, 81.97, 0, false, 2},
    {"50,00 at 117,25: under the scale in the currency", 117.25, 40.98, 0, false, 2},
    {"100,00 at 1,5", 1.5, 81.97, 0, false, 2},
    {"a duty typed in the currency converts", 1.5, 81.97, 1, false, 1.5},
    {"exempt customer", 117.25, 100, 0, true, 2},
};

class BolloEstero : public documentstest::LibriConti, public testing::WithParamInterface<Caso> {
protected:
    void SetUp() override
    {
        LibriConti::SetUp();
        putAccount(q("00019"), q("s"), q("00003"), q("00008"), q("Rivalsa spese bolli"));
        RecPianoConti c = account(q("00100"));
        c.addebitobollo = 1;
        put(q("pc"), q("00100"), c);
        RecParametri& p = parametri();
        p.codivabollo = q("E");
        p.sogliabollo1 = p.sogliabollo2 = p.sogliabollo3 = p.sogliabollo4 = p.sogliabollo5 = 77.47;
        p.importobollo1 = p.importobollo2 = p.importobollo3 = p.importobollo4 = p.importobollo5 = 0;
        p.sogliabollooltre = 77.47;
        p.importobollooltre = 2;
    }

    // Invoice `numero`: one line of A at `prezzo` (the Euro twin at the
    // foreign price converted as the registration converts it).
    RegistrazioneDocumento fatturaDi(const Caso& c, const char* numero, bool estera)
    {
        RegistrazioneDocumento f = documento(8, "1", numero, "15/03/2002");
        Documento& d = f.documento;
        d.nomeparte = q("Bianchi Spa");
        scegliParte(d, account(q("00100")));
        const Money prezzo = estera ? Money::fromDouble(c.prezzo)
                                    : inValutaNazionale(Money::fromDouble(c.prezzo), c.cambio, Edition::Euro);
        documentstest::riga(d, 1, "A", 1, prezzo.toDouble(), "22", "00040");
        const Money bollo = Money::fromDouble(c.bolloDigitato);
        d.bollo = estera ? bollo : inValutaNazionale(bollo, c.cambio, Edition::Euro);
        if (c.esente) {
            d.regimeiva = 1;
            d.codivacliente = q("E");
        }
        if (estera) {
            f.estera = f.totali.estera = true;
            f.cambio = c.cambio;
            f.siglavaluta = q("USD");
        }
        return f;
    }

    // The register lines without their numbers.
    std::vector<std::string> righeIva()
    {
        std::vector<std::string> out;
        for (const auto& [k, r] : all<RecIvaVendite>(q("iv")))
            out.push_back((r.codiva.trimmed() + u' ' + QString::number(r.imponibile, 'f', 2) + u' ' +
                           QString::number(r.importoiva, 'f', 2))
                              .toStdString());
        return out;
    }
    RecDocumenti registrato(const char* numero)
    {
        for (const auto& [k, r] : all<RecDocumenti>(q("xx")))
            if (r.numerofattura == q("1") + QString::fromLatin1(numero).rightJustified(5, u'0'))
                return r;
        ADD_FAILURE() << "invoice " << numero << " not stored";
        return {};
    }
};

std::vector<std::string> dopo(const std::vector<std::string>& tutte, std::size_t primi)
{
    return std::vector<std::string>(tutte.begin() + std::ptrdiff_t(std::min(primi, tutte.size())), tutte.end());
}

TEST_P(BolloEstero, PostsWhatTheSameSaleInEuroPosts)
{
    const Caso& c = GetParam();
    registra(fatturaDi(c, "12", false));
    const std::vector<std::string> giornaleEuro = giornale(), ivaEuro = righeIva();
    EXPECT_DOUBLE_EQ(registrato("12").spesebollo, c.bolloPostato);

    registra(fatturaDi(c, "13", true));
    EXPECT_EQ(dopo(giornale(), giornaleEuro.size()), giornaleEuro);
    EXPECT_EQ(dopo(righeIva(), ivaEuro.size()), ivaEuro);
    const std::string bollo = "E " + QString::number(c.bolloPostato, 'f', 2).toStdString() + " 0.00";
    EXPECT_NE(std::find(ivaEuro.begin(), ivaEuro.end(), bollo), ivaEuro.end()) << "the duty's register line";

    // The record keeps the duty in its currency and, from the scale, the home
    // amount posted; its home copy (print, deferred posting) shows that.
    const RecDocumenti rec = registrato("13");
    const bool scala = c.bolloDigitato == 0;
    EXPECT_DOUBLE_EQ(rec.campo79, scala ? c.bolloPostato : 0);
    if (!scala) {
        EXPECT_DOUBLE_EQ(rec.spesebollo, c.bolloDigitato);
    }
    const RecDocumenti copia = convertidocumentoestero(rec, parametricopia(parametri()), Edition::Euro);
    EXPECT_DOUBLE_EQ(copia.spesebollo, c.bolloPostato);
    EXPECT_EQ(bolloInValutaNazionale(rec, Edition::Euro), Money::fromDouble(c.bolloPostato));

    // Revised as it stands, it posts the same again.
    const std::vector<std::string> prima = giornale(), ivaPrima = righeIva();
    RevisioneDocumento r = apri(8, "13");
    ASSERT_TRUE(registraRevisione(r, r.registrazione).registrato());
    EXPECT_EQ(giornale(), prima);
    EXPECT_EQ(righeIva(), ivaPrima);
    EXPECT_DOUBLE_EQ(registrato("13").campo79, rec.campo79);
}
INSTANTIATE_TEST_SUITE_P(Casi, BolloEstero, testing::ValuesIn(kCasi));

}  // namespace
