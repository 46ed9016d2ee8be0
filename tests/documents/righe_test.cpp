#include "documents/righe.h"

#include <gtest/gtest.h>

using namespace lumera;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

TEST(Righe, SortByCodeKeepsEqualCodesInOrderAndEmptyLinesLast)
{
    Documento d;
    const char* codici[] = {"B1", "*", "A1", "", "**", "A1", "A", "", "a"};
    for (int k = 1; k <= 9; ++k) {
        d.codici[std::size_t(k)] = q(codici[k - 1]);
        d.descrizioni[std::size_t(k)] = QStringLiteral("riga %1").arg(k);
        d.quantitarighe[std::size_t(k)] = k;
        d.sconti2[std::size_t(k)] = std::int16_t(-k);
        d.contropartite[std::size_t(k)] = QStringLiteral("c%1").arg(k);
    }
    d.descrizioni[400] = q("ultima");  // an empty line with a text keeps its place among the empty ones
    ordinacodice(d);
    const std::pair<const char*, int> attese[] = {{"*", 2}, {"**", 5}, {"A", 7},  {"A1", 3}, {"A1", 6},
                                                  {"B1", 1}, {"a", 9},  {"", 4},   {"", 8}};
    for (int i = 0; i < 9; ++i) {
        const auto n = std::size_t(i + 1);
        const int da = attese[i].second;
        EXPECT_EQ(d.codici[n], q(attese[i].first)) << i;
        EXPECT_EQ(d.descrizioni[n], QStringLiteral("riga %1").arg(da)) << i;
        EXPECT_EQ(d.quantitarighe[n], da);
        EXPECT_EQ(d.sconti2[n], -da);
        EXPECT_EQ(d.contropartite[n], QStringLiteral("c%1").arg(da));
    }
    EXPECT_EQ(d.descrizioni[400], q("ultima"));
}

TEST(Righe, PercentagesAsTheGridShowsThem)
{
    EXPECT_EQ(testoPercentuale(10), q("+10"));
    EXPECT_EQ(testoPercentuale(-5), q("-5"));
    EXPECT_EQ(testoPercentuale(0), QString());
    EXPECT_EQ(rigaDi(0, 1), 1);
    EXPECT_EQ(rigaDi(39, 10), 400);
    EXPECT_EQ(rigaDi(1, 5), 15);
}

TEST(Righe, EmptyAndTextLines)
{
    Documento d;
    d.codici[3] = q("A1");
    d.descrizioni[3] = q("Vite");
    d.quantitarighe[3] = 2;
    d.prezzi[3] = 5;
    d.sconti1[3] = -10;
    d.importi[3] = 9;
    d.codiciiva[3] = q("22");
    d.contropartite[3] = q("00060");
    Documento t = d;
    rigaDiTesto(t, 3, q("*"));
    EXPECT_EQ(t.codici[3], q("*"));
    EXPECT_EQ(t.descrizioni[3], q("Vite"));
    EXPECT_EQ(t.quantitarighe[3] + t.prezzi[3] + t.importi[3] + t.sconti1[3], 0);
    EXPECT_TRUE(t.codiciiva[3].isEmpty() && t.contropartite[3].isEmpty());
    svuotaRiga(d, 3);
    EXPECT_TRUE(d.codici[3].isEmpty() && d.descrizioni[3].isEmpty() && d.codiciiva[3].isEmpty());
    EXPECT_EQ(d.quantitarighe[3] + d.prezzi[3] + d.importi[3] + d.sconti1[3], 0);
}

RecMagazzino articolo(const char* codice)
{
    RecMagazzino a;
    a.codice = q(codice);
    a.descrizione = q("Bullone");
    a.codiva = q("22");
    a.contropartita = q("00060");
    a.listino[2] = 7.5;
    return a;
}

TEST(Righe, WhatAnArticleGivesTheLine)
{
    struct Caso {
        int listino;
        double prezzoPrima;
        const char* precedente;
        std::int16_t automatico;
        double prezzo;
        bool sconti, fresca;
    };
    const Caso casi[] = {
        {2, 1, "", 1, 7.5, true, true},      {0, 1, "", 1, 1, true, true},       // list 0: the price stays
        {3, 1, "", 1, 1, true, true},        // list 3 holds 0: the price stays
        {51, 1, "", 1, 1, true, true},       {-1, 1, "", 1, 1, true, true},      // no such list: the price stays
        {2, 1, "B1", 1, 7.5, true, true},    // the same code again
        {2, 1, "Z9", 1, 7.5, false, false},  // another article: quantity and percentages stay
        {2, 1, "", 0, 7.5, false, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.precedente) + " " + std::to_string(c.listino));
        Documento d;
        d.conto.listino = std::int16_t(c.listino);
        d.conto.scontoautomatico = c.automatico;
        d.conto.sconto1 = -10;
        d.conto.sconto3 = 5;
        d.prezzi[12] = c.prezzoPrima;
        d.sconti1[12] = -1;
        EXPECT_EQ(prendiArticolo(d, 12, articolo("B1"), q(c.precedente)), c.fresca);
        EXPECT_EQ(d.codici[12], q("B1"));
        EXPECT_EQ(d.descrizioni[12], q("Bullone"));
        EXPECT_EQ(d.codiciiva[12], q("22"));
        EXPECT_EQ(d.contropartite[12], q("00060"));
        EXPECT_EQ(d.prezzi[12], c.prezzo);
        EXPECT_EQ(d.sconti1[12], c.sconti ? -10 : -1);
        EXPECT_EQ(d.sconti3[12], c.sconti ? 5 : 0);
    }
}

TEST(Righe, StockWarnings)
{
    RecParametri p;
    p.segnalaesistenza = p.segnaladisponibilita = 1;
    RecMagazzino a = articolo("B1");
    EXPECT_EQ(avvisiGiacenza(4, a, p),
              (QStringList{q("Articolo non esistente in magazzino"), q("Articolo non disponibile in magazzino")}));
    for (const int tipo : {5, 6, 7, 8, 10, 11, 12, 13})
        EXPECT_TRUE(avvisiGiacenza(tipo, a, p).isEmpty()) << tipo;
    p.segnalaesistenza = 0;
    EXPECT_EQ(avvisiGiacenza(9, a, p), QStringList{q("Articolo non disponibile in magazzino")});
    a.esistenza = 3;
    a.disponibilita = 1;
    p.segnalaesistenza = 1;
    EXPECT_TRUE(avvisiGiacenza(1, a, p).isEmpty());

    p.segnalascorta = 1;
    a.scortaminima = 10;
    a.disponibilita = 12;
    EXPECT_TRUE(fuoriScorta(4, a, 3, p));
    EXPECT_FALSE(fuoriScorta(4, a, 2, p));
    EXPECT_FALSE(fuoriScorta(8, a, 3, p));
    EXPECT_FALSE(fuoriScorta(10, a, 3, p));
    a.scortaminima = 0;
    EXPECT_FALSE(fuoriScorta(4, a, 30, p));
    a.scortaminima = 10;
    p.segnalascorta = 0;
    EXPECT_FALSE(fuoriScorta(4, a, 3, p));
}

TEST(Righe, ATypedAmountIsRefusedInOrder)
{
    Documento d;
    EXPECT_EQ(rifiutoImporto(d, 1), q("Non è stato inserito il codice"));
    d.codici[1] = q("**");
    EXPECT_EQ(rifiutoImporto(d, 1), q("Non è possibile inserire l'importo"));
    d.codici[1] = q("A1");
    d.sconti3[1] = 2;
    EXPECT_EQ(rifiutoImporto(d, 1),
              q("Non è possibile inserire un importo quando è stata già inserita la quantità o il prezzo o lo sconto"));
    d.sconti3[1] = 0;
    EXPECT_TRUE(rifiutoImporto(d, 1).isEmpty());
}

TEST(Righe, WhereTheFocusGoesAfterAnArticle)
{
    const Avanzamento a = avanzaDopoArticolo(0, 4);
    EXPECT_EQ(a.dove, Avanzamento::CodiceRiga);
    EXPECT_EQ(a.riga, 5);
    const Avanzamento b = avanzaDopoArticolo(0, 10);
    EXPECT_EQ(b.pagina, 1);
    EXPECT_EQ(b.riga, 1);
    EXPECT_EQ(avanzaDopoArticolo(39, 10).dove, Avanzamento::DescrizioneOQuantita);
    EXPECT_EQ(avanzaDopoArticolo(39, 9).riga, 10);
}

}  // namespace
