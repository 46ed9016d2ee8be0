#pragma once
// The documents year the document benchmarks share, written into their copy
// of the benchmark year: the sales registrations' set-up (100,000 "iv" and
// "ic" lines over 9 registers, 20,000 more customers) with 2,000 suppliers
// added the same way, 2,000 payment conditions in "cpag", and 100,000
// documents in "xx" of all 13 kinds (about half invoices and credit notes
// over 9 registers; 1 to 20 lines, one in 500 of 400), numbered in their
// series, with the series' counters where the documents left them.
//
//   const AnnoProva& anno = copiaAnno();
//   const AnnoDocumenti d = annoDocumenti(anno);   // the year then open as the working year
//
// Open confirmations and delivery notes may follow (register 1, warehouse
// "01", customers of the chart, "Condizione 0001 gg. f.m.", their own numbers
// after the series', 5 or 50 lines alternately for the confirmations, 1 to
// 50 for the notes, the VAT breakdown on "20"):
// the previous documents of the issue from a previous document.
//
// With the article catalogue (bench/article_catalogue.h). Not here yet: the
// stock movements the documents would have written. The open documents the
// stock rebuild reads come from bench/document_generator.h (own parameters).

#include "bench/article_catalogue.h"
#include "bench/generator_support.h"
#include "bench/registrazioni_prova.h"
#include "bench/vat_year.h"
#include "core/keys.h"
#include "documents/emissione.h"
#include "documents/tipidocumento.h"

#include <QFile>
#include <cmath>
#include <map>
#include <vector>

namespace lumera::bench {

struct ParametriAnnoDocumenti {
    int documenti = 100000;
    int condizioni = 2000;
    int clienti = 20000, fornitori = 2000;
    int primoAggiunto = 1001;
    int confermeAperte = 0, bolleAperte = 0;
};

struct AnnoDocumenti {
    ParametriAnnoDocumenti parametri;
    std::map<QString, std::int32_t> contatori;  // each series' last number
    // The open ones: number and lines.
    std::vector<std::pair<std::int32_t, int>> confermeAperte, bolleAperte;
};

inline ParametriAnnoIva parametriIvaDocumenti(const ParametriAnnoDocumenti& p)
{
    ParametriAnnoIva v;
    v.righeVendite = 100000;
    v.righeCorrispettivi = 100000;
    v.righeAcquisti = 0;
    v.clientiAggiunti = p.clienti;
    v.fornitoriAggiunti = p.fornitori;
    v.primoAggiunto = p.primoAggiunto;
    return v;
}

// The kind of document n: about half invoices (8, 9) and credit notes (10),
// the rest spread over the other kinds.
inline int tipoProva(Casuale& c)
{
    static const int altri[] = {1, 2, 3, 4, 5, 6, 7, 11, 12, 13};
    const int t = c.tra(0, 99);
    if (t < 30)
        return 8;
    if (t < 42)
        return 9;
    if (t < 50)
        return 10;
    return altri[c.tra(0, 9)];
}

// Lines 1..righe of a document over the catalogue; returns their total.
// `primo` 1 may name one code past the catalogue's last, 0 never does.
inline double righeProva(Casuale& c, RecDocumenti& doc, int righe, int primo = 1)
{
    double totale = 0;
    for (int k = 1; k <= righe; ++k) {
        const auto i = std::size_t(k);
        doc.codicearticolo[i] = QStringLiteral("A%1").arg(c.tra(primo, 99999 + primo), 7, 10, QLatin1Char('0'));
        doc.descrizione[i] = QStringLiteral("Articolo di prova %1").arg(k);
        doc.quantita[i] = c.tra(1, 50);
        doc.prezzo[i] = c.tra(100, 100000) / 100.0;
        doc.importo[i] = doc.quantita[i] * doc.prezzo[i];
        doc.codiva[i] = QStringLiteral("20");
        totale += doc.importo[i];
    }
    return totale;
}

inline AnnoDocumenti annoDocumenti(const AnnoProva& anno, const ParametriAnnoDocumenti& p = {})
{
    AnnoDocumenti d;
    d.parametri = p;
    annoIva(anno, parametriIvaDocumenti(p));
    catalogoArticoli(anno);
    apriAnnoRegistrazioni(anno, {});
    Casuale c;
    {
        ArchivioAperto cpag;
        apriCondizioniProva(anno, cpag);
        Scrittore w;
        for (int i = 1; i <= p.condizioni; ++i) {
            RecCodiciPag r;
            r.descrizione = QStringLiteral("Condizione %1 gg. f.m.").arg(i, 4, 10, QLatin1Char('0'));
            r.tipopagamento = i % 2 ? QStringLiteral("rb") : QStringLiteral("rd");
            r.numerorate = std::int16_t(i % 5);
            r.primarata = std::int16_t(1 + i % 5);
            w.put(cpag.h, chiaveCondizionePagamento(i), r);
        }
    }
    {
        ArchivioAperto xx;
        xx.apri(nomeArchivio(anno.cartella, QStringLiteral("xx"), anno.anno, anno.azienda));
        Scrittore w(5000);
        for (int n = 1; n <= p.documenti; ++n) {
            const RegoleDocumento& r = regoleDocumento(tipoProva(c));
            const QString registro = QString::number(c.tra(1, 9));
            const std::int32_t numero = ++d.contatori[chiaveContatoreDocumento(r, registro)];
            const int giorno = 1 + (n - 1) * 365 / p.documenti;
            const QString data = QDate(anno.anno.toInt(), 1, 1).addDays(giorno - 1).toString(QStringLiteral("yyyyMMdd"));
            RecDocumenti doc;
            *campoNumeroDocumento(doc, r.tipodocumento) = chiaveNumeroDocumento(r, registro, numero);
            *campoDataDocumento(doc, r.tipodocumento) = data;
            doc.tipofattura = r.tipo == 9 ? 1 : 0;
            doc.registro = registro;
            doc.cliente = chiaveConto(p.primoAggiunto + c.tra(0, p.clienti - 1));
            doc.codicemagazzino = QStringLiteral("01");
            doc.totalemerce = righeProva(c, doc, n % 500 == 0 ? 400 : c.tra(1, 20));
            w.put(xx.h, chiaveNumerata(n), doc);
        }
    }
    // The open documents, after the others.
    int chiave = p.documenti;
    {
        ArchivioAperto xx;
        xx.apri(nomeArchivio(anno.cartella, QStringLiteral("xx"), anno.anno, anno.azienda));
        Scrittore w(5000);
        auto aperto = [&](int tipo, int righe, std::vector<std::pair<std::int32_t, int>>& aperti) {
            const RegoleDocumento& r = regoleDocumento(tipo);
            const std::int32_t numero = ++d.contatori[chiaveContatoreDocumento(r, QStringLiteral("1"))];
            RecDocumenti doc;
            *campoNumeroDocumento(doc, r.tipodocumento) = chiaveNumeroDocumento(r, QStringLiteral("1"), numero);
            *campoDataDocumento(doc, r.tipodocumento) = anno.anno + QStringLiteral("1201");
            doc.registro = QStringLiteral("1");
            // A customer of the chart (with its mastro: an invoice posts to it).
            doc.cliente = chiaveConto(15 + c.tra(0, 199));
            doc.condizionepagamento = QStringLiteral("Condizione 0001 gg. f.m.");
            doc.codicemagazzino = QStringLiteral("01");
            const double merce = righeProva(c, doc, righe, 0);
            doc.totalemerce = merce;
            doc.riepilogocodiva[0] = QStringLiteral("20");
            doc.riepilogoaliquota[0] = 20;
            doc.riepilogoimponibile[0] = merce;
            doc.riepilogoimportoiva[0] = std::floor(merce * 20 + 0.5) / 100;
            w.put(xx.h, chiaveNumerata(++chiave), doc);
            aperti.push_back({numero, righe});
        };
        for (int k = 1; k <= p.confermeAperte; ++k)
            aperto(2, k % 2 ? 5 : 50, d.confermeAperte);
        for (int k = 1; k <= p.bolleAperte; ++k)
            aperto(4, c.tra(1, 50), d.bolleAperte);
    }
    for (const auto& [nome, numero] : d.contatori)
        contatore(nome, numero);
    contatore(QStringLiteral("xx"), chiave);
    return d;
}

// The documents year ready to register documents: the archives their
// postings add (made where missing), the counters they number by, and the
// first warehouse as the working one.
inline void annoPerRegistrareDocumenti(const AnnoProva& anno)
{
    for (const char* c : {"fa", "ag", "mm"}) {
        const QString nome = nomeArchivio(anno.cartella, QString::fromLatin1(c), anno.anno, anno.azienda);
        if (!QFile::exists(vmxFileName(nome)))
            creaArchivio(anno.cartella, QString::fromLatin1(c), anno.anno, anno.azienda, 0);
    }
    apriAnnoRegistrazioni(anno, {"mm", "agente", "scaclird", "scaclitr", "dati"});
    contesto().sessione.codicemagazzino = codiceMagazzino(1);
}

// `righe` article lines of the test catalogue as the editor holds them:
// 2 x 10,50, VAT "20" and "10" in turn, revenue spread over `conti`
// accounts from "00433" on.
inline void righeArticoliProva(Documento& d, int righe, int conti)
{
    for (int k = 1; k <= righe; ++k) {
        const auto i = std::size_t(k);
        d.codici[i] = codiceArticoloProva(k - 1);
        d.descrizioni[i] = QStringLiteral("Articolo %1").arg(k);
        d.quantitarighe[i] = 2;
        d.prezzi[i] = 10.5;
        d.importi[i] = 21;
        d.codiciiva[i] = k % 2 ? QStringLiteral("20") : QStringLiteral("10");
        d.contropartite[i] = QStringLiteral("%1").arg(433 + k % conti, 5, 10, QLatin1Char('0'));
    }
}

}  // namespace lumera::bench
