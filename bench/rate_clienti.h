#pragma once
// Customer instalments added to a copy of the benchmark year, for the
// benchmarks whose work grows with the due-date archives: `rate` items in
// "sd" (or "st") over `conti` accounts from `primoConto` on, one a day from
// January with its due date 30 days later. The first `aperteCliente` are
// `cliente`'s open invoices 1.. of `registro`. Keys start at `primaChiave`,
// far above the year's own, so the year's counters keep numbering as before.
//
//   aggiungiRateClienti(anno, {QStringLiteral("sd"), 300000, 20000, QStringLiteral("00015"), 1000});

#include "bench/generator_support.h"
#include "bench/year_generator.h"
#include "core/keys.h"
#include "core/records.h"

#include <QDate>

namespace lumera::bench {

struct ParametriRate {
    QString archivio = QStringLiteral("sd");  // "sd" (cash orders) or "st" (bank receipts)
    int rate = 300000;
    int conti = 20000;
    QString cliente;
    int aperteCliente = 0;
    int primoConto = 20001;
    std::int64_t primaChiave = 50000000;
    QString registro = QStringLiteral("1");  // of the references
};

inline void aggiungiRateClienti(const AnnoProva& anno, const ParametriRate& p)
{
    ArchivioAperto a;
    a.apri(nomeArchivio(anno.cartella, p.archivio, anno.anno, anno.azienda));
    const bool ricevute = p.archivio == QLatin1String("st");
    const QDate inizio(anno.anno.toInt(), 1, 1);
    Scrittore w;
    for (int n = 0; n < p.rate; ++n) {
        const bool delCliente = n < p.aperteCliente;
        const QString conto = delCliente ? p.cliente : chiaveConto(p.primoConto + n % p.conti);
        const QString riferimento = numeroConRegistro(p.registro, delCliente ? n + 1 : n % 99999 + 1);
        const QString documento = inizio.addDays(n % 300).toString(QStringLiteral("yyyyMMdd"));
        const QString scadenza = inizio.addDays(n % 300 + 30).toString(QStringLiteral("yyyyMMdd"));
        const QString chiave = chiaveNumerata(p.primaChiave + n);
        auto scrivi = [&](auto& r) {
            r.numerodocumento = riferimento;
            r.datadocumento = documento;
            r.cliente = conto;
            r.importo = 100;
            r.datascadenza = scadenza;
            w.put(a.h, chiave, r);
        };
        if (ricevute) {
            RecScadClientiRb r;
            scrivi(r);
        } else {
            RecScadClientiRd r;
            r.clientescadenza = conto + scadenza;
            scrivi(r);
        }
    }
    w.fine();
}

}  // namespace lumera::bench
