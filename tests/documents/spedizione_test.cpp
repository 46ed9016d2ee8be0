#include "documents/spedizione.h"

#include "documents/spedizione_attese.h"
#include "documents/emissione.h"
#include "support/fake_ui.h"

#include <gtest/gtest.h>

using namespace lumera;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// The delivery note of the shipping example: "Assegnato", "Vettore",
// carrier "Trasporti Rossi", 3 packages, 12,5 / 14 kg, start 20/03/2004 08.30.
DatiSpedizione spedizioneBolla()
{
    DatiSpedizione s;
    s.porto = 2;
    s.trasportoamezzo = 2;
    s.nomevettore = q("Trasporti Rossi");
    s.indirizzovettore = q("Via Roma 1");
    s.aspettoesteriore = q("Scatole di cartone ondulato");
    s.colli = 3;
    s.pesonetto = 12.5;
    s.pesolordo = 14;
    s.causaletrasporto = q("Vendita");
    s.datatrasporto = q("20/03/2004");
    s.oratrasporto = q("08.30");
    return s;
}

TEST(Spedizione, HandOverOfADeliveryNote)
{
    const Spedizione h = spedizioneStampa(spedizioneBolla(), 4);
    documentitest::attendiSpedizioneStampata(h, q("20/03/2004"));
}

TEST(Spedizione, KindsWithoutThePageHandOverNothing)
{
    const DatiSpedizione s = spedizioneBolla();
    for (int tipo = 1; tipo <= kTipiDocumento; ++tipo) {
        SCOPED_TRACE(tipo);
        const bool senza = tipo == 8 || tipo == 10 || tipo == 12 || tipo == 13;
        EXPECT_EQ(conSpedizione(tipo), !senza);
        const Spedizione h = spedizioneStampa(s, tipo);
        const QString valori[] = {h.porto,     h.spedizione, h.aspetto, h.colli,        h.pesonetto,   h.pesolordo,
                                  h.causale, h.datatrasporto, h.oratrasporto, h.vettore, h.viavettore};
        for (const QString& v : valori)
            EXPECT_EQ(v.isEmpty(), senza) << v.toStdString();
    }
}

TEST(Spedizione, CarrierOnlyByVettoreAndTransportNames)
{
    struct Caso {
        int mezzo, porto;
        const char *spedizione, *porti;
        bool vettore;
    };
    const Caso casi[] = {{1, 1, "Mittente", "Porto franco", false},
                         {2, 2, "Vettore", "Porto assegnato", true},
                         {3, 1, "Destinatario", "Porto franco", false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.spedizione);
        DatiSpedizione s = spedizioneBolla();
        s.trasportoamezzo = c.mezzo;
        s.porto = c.porto;
        const Spedizione h = spedizioneStampa(s, 4);
        EXPECT_EQ(h.spedizione, q(c.spedizione));
        EXPECT_EQ(h.porto, q(c.porti));
        EXPECT_EQ(h.vettore, c.vettore ? q("Trasporti Rossi") : QString());
        EXPECT_EQ(h.viavettore, c.vettore ? q("Via Roma 1") : QString());
        RecDocumenti rec;
        scriviSpedizione(s, rec);
        EXPECT_EQ(rec.trasportoamezzo, c.mezzo);
        EXPECT_EQ(rec.porto, c.porto);
        EXPECT_EQ(rec.nomevettore, c.vettore ? q("Trasporti Rossi") : QString());
        EXPECT_EQ(rec.indirizzovettore, c.vettore ? q("Via Roma 1") : QString());
    }
}

TEST(Spedizione, NumbersAndTimeAsTexts)
{
    DatiSpedizione s;
    s.colli = 2.5;
    s.pesonetto = 0.125;
    s.pesolordo = 1234567.5;
    for (const char* ora : {"", "__.__", "."}) {
        s.oratrasporto = q(ora);
        const Spedizione h = spedizioneStampa(s, 1);
        EXPECT_EQ(h.oratrasporto, q("__.__")) << ora;
        EXPECT_EQ(h.colli, q("2.5"));
        EXPECT_EQ(h.pesonetto, q(".125"));
        EXPECT_EQ(h.pesolordo, q("1234567.5"));
        EXPECT_EQ(h.datatrasporto, QString());
        EXPECT_EQ(h.porto, q("Porto franco"));
        EXPECT_EQ(h.spedizione, q("Mittente"));
    }
}

TEST(Spedizione, RecordFields)
{
    RecDocumenti rec;
    scriviSpedizione(spedizioneBolla(), rec);
    EXPECT_EQ(rec.porto, 2);
    EXPECT_EQ(rec.trasportoamezzo, 2);
    EXPECT_EQ(rec.nomevettore, q("Trasporti Rossi"));
    EXPECT_EQ(rec.indirizzovettore, q("Via Roma 1"));
    EXPECT_EQ(rec.aspettoesteriore, q("Scatole di cartone ondulato"));
    EXPECT_EQ(rec.numerocolli, 3);
    EXPECT_DOUBLE_EQ(rec.pesonetto, 12.5);
    EXPECT_DOUBLE_EQ(rec.pesolordo, 14);
    EXPECT_EQ(rec.causaletrasporto, q("Vendita"));
    EXPECT_EQ(rec.datatrasporto, q("20040320"));
    EXPECT_EQ(rec.oratrasporto, q("08.30"));

    DatiSpedizione vuota;
    scriviSpedizione(vuota, rec);
    EXPECT_EQ(rec.datatrasporto, QString());
}

TEST(Spedizione, PackagesRoundedHalfToEven)
{
    const std::pair<double, int> casi[] = {{2.5, 2}, {3.5, 4}, {2.49, 2}, {2.51, 3}, {0, 0}, {9999.99, 10000}, {-1.5, -2}};
    for (const auto& [colli, atteso] : casi)
        EXPECT_EQ(numeroColli(colli), atteso) << colli;
    EXPECT_EQ(numeroColli(1e9), 32767);
}

TEST(Spedizione, CarrierPickTakesOnlyWhatTheElementHolds)
{
    RecParametri p;
    p.vettore[0] = q("Corriere Bianchi");
    p.indirizzovettore[0] = q("Via Po 3");
    p.vettore[1] = q("Trasporti Rossi");
    p.indirizzovettore[1] = q("Via Roma 1");
    p.vettore[2] = q("Verdi");  // no address
    DatiSpedizione s;
    scegliVettore(s, p, 1);
    EXPECT_EQ(s.nomevettore, q("Trasporti Rossi"));
    EXPECT_EQ(s.indirizzovettore, q("Via Roma 1"));
    scegliVettore(s, p, 2);
    EXPECT_EQ(s.nomevettore, q("Verdi"));
    EXPECT_EQ(s.indirizzovettore, q("Via Roma 1"));
    scegliVettore(s, p, 7);   // an empty element
    scegliVettore(s, p, 51);  // outside
    EXPECT_EQ(s.nomevettore, q("Verdi"));
    EXPECT_EQ(s.indirizzovettore, q("Via Roma 1"));
}

TEST(Spedizione, ReasonOfTheKind)
{
    DatiSpedizione s;
    for (int tipo = 1; tipo <= kTipiDocumento; ++tipo) {
        s.causaletrasporto = q("altro");
        causaleDelTipo(s, tipo);
        EXPECT_EQ(s.causaletrasporto, tipo == 5 ? q("Reso") : q("Vendita")) << tipo;
    }
}

TEST(Spedizione, ClearingKeepsWhatCarriesOver)
{
    Documento d;
    d.spedizione = spedizioneBolla();
    d.riganote = q("Fragile");
    azzeratutto(d);
    EXPECT_EQ(d.spedizione.colli, 0);
    EXPECT_EQ(d.spedizione.pesonetto, 0);
    EXPECT_EQ(d.spedizione.pesolordo, 0);
    EXPECT_TRUE(d.riganote.isEmpty());
    const DatiSpedizione resto = spedizioneBolla();
    const DatiSpedizione& s = d.spedizione;
    EXPECT_EQ(s.porto, resto.porto);
    EXPECT_EQ(s.trasportoamezzo, resto.trasportoamezzo);
    EXPECT_EQ(s.nomevettore, resto.nomevettore);
    EXPECT_EQ(s.indirizzovettore, resto.indirizzovettore);
    EXPECT_EQ(s.aspettoesteriore, resto.aspettoesteriore);
    EXPECT_EQ(s.causaletrasporto, resto.causaletrasporto);
    EXPECT_EQ(s.datatrasporto, resto.datatrasporto);
    EXPECT_EQ(s.oratrasporto, resto.oratrasporto);
}

TEST(Spedizione, StartTimeChecked)
{
    test::FakeUi ui;
    for (const char* buona : {"00.00", "23.59", "08.30", "__.__", "", "."})
        EXPECT_TRUE(controllaora(q(buona))) << buona;
    EXPECT_TRUE(ui.events.empty());
    for (const char* cattiva : {"25.99", "08.60", "24.00", "8_.30", "08.3_", "0830"}) {
        SCOPED_TRACE(cattiva);
        ui.clear();
        EXPECT_FALSE(controllaora(q(cattiva)));
        ASSERT_EQ(ui.events.size(), 2u);
        EXPECT_EQ(ui.events[0].kind, test::UiEvent::Beep);
        EXPECT_EQ(ui.events[1].text, q("L'ora inserita non è valida"));
        EXPECT_EQ(ui.events[1].title, q("Errore"));
        EXPECT_EQ(ui.events[1].icon, Icon::Exclamation);
    }
}

}  // namespace
