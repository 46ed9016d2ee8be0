#include "bench/fatturato_generator.h"

#include "bench/generator_support.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/records.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

namespace lumera::bench {

namespace {

constexpr int kVersione = 1;

QString k5(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

// Now and then a value typed in another case: the analyses match them up.
QString scritto(const QString& v, int i) { return i % 7 == 3 ? v.toUpper() : v; }

void costruisci(FatturatoProva& f)
{
    QDir().mkpath(f.cartella);
    {
        ScrittoreArchivio pc(f.cartella, QStringLiteral("pc"), f.anno, f.azienda);
        for (int i = 0; i < f.clienti; ++i) {
            RecPianoConti c;
            c.tipo = QStringLiteral("c");
            c.descrizione = QStringLiteral("Cliente %1").arg(k5(i));
            pc.scrivi(k5(10000 + i), c);
        }
        for (int i = 0; i < f.agenti; ++i) {
            RecPianoConti a;
            a.tipo = QStringLiteral("ag");
            a.descrizione = QStringLiteral("Agente %1").arg(i + 1, 2, 10, QLatin1Char('0'));
            pc.scrivi(k5(90000 + i), a);
        }
    }
    for (int y = 0; y < 3; ++y) {
        const int anno = f.anno.toInt() - y;
        ScrittoreArchivio fa(f.cartella, QStringLiteral("fa"), QString::number(anno), f.azienda);
        Casuale r;
        r.s += std::uint64_t(y);
        const QDate inizio(anno, 1, 1);
        const int giorni = inizio.daysInYear();
        for (int i = 0; i < f.voci; ++i) {
            const int cliente = r.tra(0, f.clienti - 1);
            RecFatt v;
            v.cliente = k5(10000 + cliente);
            v.datadocumento = inizio.addDays(qint64(i) * giorni / f.voci).toString(QStringLiteral("yyyyMMdd"));
            v.zona = scritto(QStringLiteral("Zona %1").arg(cliente % f.zone, 4, 10, QLatin1Char('0')), i);
            v.tipologia = scritto(QStringLiteral("Tipo %1").arg(cliente % f.tipi), i);
            v.provincia = QStringLiteral("P%1").arg(cliente % f.province, 2, 10, QLatin1Char('0'));
            const double importo = r.tra(100, 500000) / 100.0;
            v.totalemerce = i % 40 == 0 ? -importo : importo;
            const int a1 = cliente % f.agenti;
            v.agente1 = k5(90000 + a1);
            if (i % 100 != 0)
                v.agente2 = k5(90000 + (a1 + 1 + r.tra(0, f.agenti - 2)) % f.agenti);
            // Register digit and number: 99,999 documents a register.
            fa.scrivi(QString::number(1 + i / 99999) + k5(i % 99999 + 1), v);
        }
    }
    QFile pronto(f.cartella + QStringLiteral("pronto"));
    pronto.open(QIODevice::WriteOnly);
}

}  // namespace

QString FatturatoProva::file(const QString& a) const
{
    return vmxFileName(nomeArchivio(cartella, QStringLiteral("fa"), a, azienda));
}

const FatturatoProva& fatturatoProva(const QString& base)
{
    static FatturatoProva f = [&] {
        FatturatoProva p;
        const int n = qEnvironmentVariableIntValue("LUMERA_BENCH_FATTURATO");
        p.voci = n > 0 ? n : 100000;
        p.cartella = QDir(cartellaDatiProva(base)).absoluteFilePath(
                         QStringLiteral("fatturato-%1-%2").arg(kVersione).arg(p.voci))
                     + QLatin1Char('/');
        if (!QFileInfo::exists(p.cartella + QStringLiteral("pronto")))
            costruisci(p);
        return p;
    }();
    return f;
}

void apriFatturatoProva(const FatturatoProva& f)
{
    Contesto& c = contesto();
    c.sessione.cartelladati = f.cartella;
    c.sessione.codiceazienda = f.azienda;
    c.sessione.annolavoro = f.anno;
    c.sessione.impostaNomiMesi();
    apriarchivio(QStringLiteral("pc"));
}

}  // namespace lumera::bench
