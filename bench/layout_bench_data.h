#pragma once
// The document-print benchmarks' data: a 150-column layout whose 50 head
// rows, centre row and 50 tail rows are full of field codes, 80 centre rows
// a page, and a 400-line invoice whose every line is an article.

#include "printing/field_codes.h"
#include "printing/print_state.h"

#include <QString>

namespace lumerabench {

using namespace lumera;

inline bool codiceDiRiga(int c) { return (c >= 45 && c <= 76) || c == 164 || c == 165 || c >= 185; }

// Tokens with their blanks, from the codes taken in turn from `inizio`,
// while they fit in 150 columns.
inline QString rigaPiena(bool riga, int& inizio)
{
    const auto& campi = campimodulo(Edition::Euro);
    QString out;
    for (int giri = 0; giri < 2 * int(campi.size()); ++giri) {
        const CampoModulo& c = campi[std::size_t(inizio++ % int(campi.size()))];
        if (codiceDiRiga(c.codice) != riga)
            continue;
        if (out.size() + c.larghezza > 150)
            break;
        out += QStringLiteral("[%1]").arg(c.codice, 3, 10, QLatin1Char('0')) + QString(c.larghezza - 5, QLatin1Char(' '));
    }
    return out;
}

inline RecModulo moduloPieno()
{
    RecModulo m;
    m.colonne = 150;
    m.righetesta = 50;
    m.righecoda = 50;
    m.righecentrali = 80;
    int inizio = 0;
    for (int r = 1; r <= 50; ++r) {
        m.testa[std::size_t(r)] = rigaPiena(false, inizio);
        m.coda[std::size_t(r)] = rigaPiena(false, inizio);
        m.dimensionetesta[std::size_t(r)] = 8;
        m.dimensionecoda[std::size_t(r)] = 8;
    }
    inizio = 0;
    m.rigacentro = rigaPiena(true, inizio);
    m.dimensionecentro = 8;
    return m;
}

inline QString codiceArticolo(int i) { return QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')); }

// An invoice of 400 article lines over articles 0, step, 2 step, ...
inline RecDocumenti fattura400(int passo = 1)
{
    RecDocumenti d;
    d.numerofattura = QStringLiteral("100012");
    d.datafattura = QStringLiteral("20040315");
    d.registro = QStringLiteral("1");
    d.cliente = QStringLiteral("00051");
    d.condizionepagamento = QStringLiteral("RB 30-60-90");
    double merce = 0;
    for (int k = 1; k <= 400; ++k) {
        d.codicearticolo[std::size_t(k)] = codiceArticolo((k - 1) * passo);
        d.descrizione[std::size_t(k)] = QStringLiteral("Articolo di prova numero %1").arg(k);
        d.quantita[std::size_t(k)] = k % 7 + 1;
        d.prezzo[std::size_t(k)] = 12.5 + k;
        d.importo[std::size_t(k)] = d.quantita[std::size_t(k)] * d.prezzo[std::size_t(k)];
        d.sconto1[std::size_t(k)] = -5;
        d.codiva[std::size_t(k)] = QStringLiteral("22");
        merce += d.importo[std::size_t(k)];
    }
    d.totalemerce = merce;
    d.riepilogocodiva[1] = QStringLiteral("22");
    d.riepilogoaliquota[1] = 22;
    d.riepilogoimponibile[1] = merce;
    d.riepilogoimportoiva[1] = merce * 0.22;
    return d;
}

inline RecMagazzino articolo(int i)
{
    RecMagazzino a;
    a.codice = codiceArticolo(i);
    a.descrizione = QStringLiteral("Articolo %1").arg(i);
    a.descrizionealt1 = QStringLiteral("Descrizione aggiuntiva %1").arg(i);
    a.descrizionealt2 = QStringLiteral("Altra descrizione %1").arg(i);
    a.codicefornitore = QStringLiteral("F%1").arg(i);
    a.codicebarre = QStringLiteral("80%1").arg(i, 11, 10, QLatin1Char('0'));
    a.unitamisura = QStringLiteral("pz");
    a.peso = 0.25 + i % 10;
    return a;
}

}  // namespace lumerabench
