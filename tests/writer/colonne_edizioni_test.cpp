// The amount merge fields in both editions: the letters of a mail merge and
// the word processor's fill from one account, for 0, 1.234.567 and
// -1.234.567 Lire and 0, 1.234,56 and -1.234,56 Euro.

#include "writer/campiunione.h"
#include "writer/circolare.h"

#include "parties/selettiva_fixture.h"

namespace {

using namespace selettivatest;

QString q(const char* t) { return QString::fromUtf8(t); }

class ColonneEdizioni : public Selettive {};

TEST_F(ColonneEdizioni, MailMergeAmountFields)
{
    const char* const campi[] = {"[Saldo contabile]", "[Fatturato]", "[Fatturato anno prec.]", "[Fido]"};
    rtf::Document lettera;
    rtf::Paragraph p{rtf::Alignment::Left, {}};
    for (int i = 0; i < 4; ++i) {
        p.runs.push_back(rtf::Run{q(campi[i]), {}, i + 1});
        p.runs.push_back(rtf::Run{QStringLiteral("|"), {}, 0});
    }
    lettera.paragraphs.push_back(p);

    const struct {
        Edition e;
        double v;
        const char* testo;  // every amount field
    } casi[] = {
        {Edition::Lire, 1234567, "1.234.567"}, {Edition::Lire, -1234567, "-1.234.567"}, {Edition::Lire, 0, ""},
        {Edition::Euro, 1234.56, "1.234,56"},  {Edition::Euro, -1234.56, "-1.234,56"},  {Edition::Euro, 0, "0,00"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.v));
        RecPianoConti r = entry(QStringLiteral("c"), QStringLiteral("Prova"), QStringLiteral("Roma"));
        r.saldo = r.fatturato = r.fatturatoannoprec = r.fido = c.v;
        impostaChiaviConto(r, QStringLiteral("00901"));
        if (VmxPut(pc(), QStringLiteral("00901"), r, VmxRewrite) != VmxOk) {
            ASSERT_EQ(VmxPut(pc(), QStringLiteral("00901"), r, VmxWrite), VmxOk);
        }
        // The word processor's fill from the account.
        for (const char* campo : campi)
            EXPECT_EQ(valoreCampo(q(campo), r, c.e), q(c.testo)) << campo;
        // The mail merge's letter, in the working edition.
        contesto().sessione.edizione = c.e;
        UscitaLettereRegistrate uscita;
        EXPECT_EQ(circolare(lettera, {QStringLiteral("Prova")}, uscita).stampate, 1);
        ASSERT_EQ(uscita.lettere.size(), 1u);
        EXPECT_EQ(uscita.lettere[0].plainText(), (q(c.testo) + u'|').repeated(4));
    }
}

}  // namespace
