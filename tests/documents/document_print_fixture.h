#pragma once
// A company with an invoice ready to print: the chart, the VAT codes, two
// articles, the layout "Fattura" chosen for "fv", the document "00000001",
// and the print output recorded.

#include "documents/print.h"

#include "company/parameters.h"
#include "company/workarchive.h"
#include "core/archives.h"
#include "core/keys.h"
#include "printing/field_codes.h"
#include "printing/grid_printout.h"
#include "printing/layouts.h"
#include "printing/print_fixture.h"
#include "support/books_fixture.h"

namespace documentstest {

using namespace lumera;
using bookstest::Books;

inline QString sp(int n) { return QString(n, QLatin1Char(' ')); }

// A code's token with the blanks of its width, as the designer inserts it.
inline QString t(int codice)
{
    const QString c = QStringLiteral("%1").arg(codice, 3, 10, QLatin1Char('0'));
    return QLatin1Char('[') + c + QLatin1Char(']') + sp(campomodulo(c, Edition::Euro)->larghezza - 5);
}

inline RecModulo layout(const QStringList& testa, const QString& centro, const QStringList& coda, int centrali = 3)
{
    RecModulo m;
    m.colonne = 60;
    m.righetesta = std::int16_t(testa.size());
    m.righecentrali = std::int16_t(centrali);
    m.righecoda = std::int16_t(coda.size());
    for (int i = 0; i < testa.size(); ++i)
        m.testa[std::size_t(i + 1)] = testa[i];
    for (int i = 0; i < coda.size(); ++i)
        m.coda[std::size_t(i + 1)] = coda[i];
    m.rigacentro = centro;
    return m;
}

class DocumentPrint : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        standardChart();
        Contesto& c = contesto();
        for (const char* code : {"ssmod", "modulo", "ma", "civa", "dataz"})
            ASSERT_EQ(creaArchivio(c.sessione.cartelladati, QString::fromLatin1(code), c.sessione.annolavoro,
                                   c.sessione.codiceazienda, 0),
                      VmxOk)
                << code;
        apriarchivio(QStringLiteral("civa"));
        apriarchivio(QStringLiteral("dataz"));
        c.sessione.fattorecambio = 1936.27;
        c.stampa.caratterestampa = QStringLiteral("Courier New");
        c.stampa.dimensionecarattere = 10;
        RecAzienda azienda;
        azienda.ragionesociale = QStringLiteral("Acme S.r.l.");
        ASSERT_EQ(VmxPut(c.archivi.archivio[kArchivioAzienda], QStringLiteral("AB"), azienda, VmxWrite), VmxOk);
        const char* iva[][2] = {{"22", "Iva 22%"}, {"E", "Esente"}, {"B", "Bollo"}, {"4", "Iva 4%"},
                                {"10", "Iva 10%"}, {"20", "Iva 20%"}, {"N", "Non imponibile"}};
        for (int i = 0; i < 7; ++i) {
            RecCodiciIva r;
            r.codice = QString::fromUtf8(iva[i][0]);
            r.descrizione = QString::fromUtf8(iva[i][1]);
            ASSERT_EQ(VmxPut(c.archivi.archivio[kArchivioCiva], chiaveSlotIva(i), r, VmxWrite), VmxOk);
        }
        parametriSalvati = parametri();
        parametri() = RecParametri{};
        parametri().codivabollo = QStringLiteral("B");
        installaUscitaStampa(&uscita);

        putArticle(QStringLiteral("ART1"), 1.5);
        putArticle(QStringLiteral("ART2"), 0.5);
        putLayout(QStringLiteral("Fattura"),
                  layout({t(6), t(7), t(9), t(11), t(24), t(1)}, t(45) + t(166), {t(96), t(98), t(100), t(106), t(116),
                                                                                   t(107), t(117)}));
        RecSceltaModulo scelta;
        scelta.modulofattura = QStringLiteral("Fattura");
        putChoice(scelta);
        put(QStringLiteral("xx"), QStringLiteral("00000001"), fattura());
    }
    void TearDown() override
    {
        installaUscitaStampa(nullptr);
        parametri() = parametriSalvati;
        chiudiarchivio(QStringLiteral("civa"));
        chiudiarchivio(QStringLiteral("dataz"));
        Books::TearDown();
    }

    static RecDocumenti fattura()
    {
        RecDocumenti d;
        d.numerofattura = QStringLiteral("100012");
        d.datafattura = QStringLiteral("20040315");
        d.registro = QStringLiteral("1");
        d.cliente = QStringLiteral("00051");
        d.agente1 = QStringLiteral("00054");
        const char* codici[] = {"ART1", "ART2"};
        const double quantita[] = {2, 1}, importi[] = {100, 50};
        const char* iva[] = {"22", "E"};
        for (std::size_t k = 1; k <= 2; ++k) {
            d.codicearticolo[k] = QString::fromLatin1(codici[k - 1]);
            d.descrizione[k] = QStringLiteral("Riga %1").arg(k);
            d.quantita[k] = quantita[k - 1];
            d.prezzo[k] = importi[k - 1] / quantita[k - 1];
            d.importo[k] = importi[k - 1];
            d.codiva[k] = QString::fromLatin1(iva[k - 1]);
        }
        d.totalemerce = 150;
        d.riepilogocodiva[0] = QStringLiteral("22");
        d.riepilogoaliquota[0] = 22;
        d.riepilogoimponibile[0] = 100;
        d.riepilogoimportoiva[0] = 22;
        d.riepilogocodiva[1] = QStringLiteral("E");
        d.riepilogoimponibile[1] = 50;
        return d;
    }

    void putArticle(const QString& codice, double peso)
    {
        RecMagazzino a;
        a.codice = codice;
        a.peso = peso;
        put(QStringLiteral("ma"), chiaveArticolo(QStringLiteral("01"), codice), a);
    }
    void putLayout(const QString& nome, const RecModulo& m) { ASSERT_EQ(scrivimodulo(nome, m, 1480), VmxOk); }
    void putChoice(const RecSceltaModulo& s) { put(QStringLiteral("ssmod"), QStringLiteral("1"), s); }
    void putDocument(const RecDocumenti& d) { put(QStringLiteral("xx"), QStringLiteral("00000001"), d); }

    static ConsegnaStampa consegna(const QString& tipo = QStringLiteral("fv"), int anteprima = 1, int estera = 0)
    {
        ConsegnaStampa c;
        c.chiavedocumento = QStringLiteral("00000001");
        c.stampatipo = tipo;
        c.stampaanteprima = anteprima;
        c.stampaestera = estera;
        return c;
    }

    // The lines of the document last shown in the preview.
    QStringList righeMostrate(std::size_t documento = 0) const
    {
        QStringList out;
        if (documento < uscita.mostrati.size())
            for (const auto& p : uscita.mostrati[documento].pagine)
                out << p.righe();
        return out;
    }
    bool nullaComposto() const { return uscita.anteprime == 0 && uscita.stampati.empty(); }

    test::UscitaProva uscita;
    SuperficieStampa s;
    RecParametri parametriSalvati;
};

}  // namespace documentstest
