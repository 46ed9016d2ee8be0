#include "bench/componenti_generator.h"

#include "bench/article_catalogue.h"
#include "bench/generator_support.h"
#include "core/records.h"
#include "warehouse/stock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <map>

namespace lumera::bench {
namespace {

constexpr int kVersione = 1;

const char* const kParti[] = {"Bullone", "Vite", "Dado", "Rondella", "Molla", "Perno", "Rivetto", "Guarnizione",
                              "Cuscinetto", "Ingranaggio", "Cinghia", "Puleggia", "Albero", "Boccola", "Staffa"};
const char* const kMisure[] = {"M3", "M4", "M5", "M6", "M8", "M10", "M12", "M16"};
const char* const kMateriali[] = {"acciaio", "ottone", "inox", "zincato", "nylon", "alluminio", "bronzo"};

QString stampo(const ParametriComponenti& p)
{
    return QStringLiteral("componenti di prova versione %1 %2").arg(kVersione).arg(p.firma());
}
QString fileStampo(const AnnoProva& anno) { return anno.cartella + QStringLiteral("componenti.versione"); }

void costruisci(const AnnoProva& anno, const ParametriComponenti& p)
{
    VmxKill(nomeArchivio(anno.cartella, QStringLiteral("cp"), anno.anno, anno.azienda));
    creaArchivio(anno.cartella, QStringLiteral("cp"), anno.anno, anno.azienda, 0);
    ArchivioAperto cp;
    cp.apri(nomeArchivio(anno.cartella, QStringLiteral("cp"), anno.anno, anno.azienda));
    Casuale rnd{0xC0A90u};
    Scrittore w;
    for (int i = 0; i < p.componenti; ++i) {
        RecComponente c;
        c.descrizione = descrizioneComponenteProva(i, p);
        c.categoria = i % 40 == 3 ? QStringLiteral("**********") : QStringLiteral("CAT%1").arg(i % 6);
        c.unitamisura = i % 3 == 0 ? QStringLiteral("KG") : QStringLiteral("PZ");
        c.prezzo = rnd.tra(5, 99999) / 100.0;
        c.esistenzainiziale = rnd.tra(0, 5000);
        c.scortaminima = rnd.tra(0, 200);
        ricalcolacomponente(c);
        w.put(cp.h, codiceComponenteProva(i), c);
    }
    w.fine();
}

}  // namespace

QString ParametriComponenti::firma() const
{
    return QStringLiteral("%1 %2 %3").arg(componenti).arg(ogniGruppo).arg(lunghezzaGruppo);
}

QString codiceComponenteProva(int i) { return QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')); }

QString descrizioneComponenteProva(int i, const ParametriComponenti& p)
{
    const bool inGruppo = p.ogniGruppo > 0 && i % p.ogniGruppo < p.lunghezzaGruppo;
    const int base = inGruppo ? i - i % p.ogniGruppo : i;
    const std::uint32_t h = std::uint32_t(base) * 2654435761u;
    const QString d = QStringLiteral("%1 %2 %3 %4")
                          .arg(QLatin1String(kParti[(h >> 3) % std::size(kParti)]),
                               QLatin1String(kMisure[(h >> 11) % std::size(kMisure)]),
                               QLatin1String(kMateriali[(h >> 17) % std::size(kMateriali)]))
                          .arg(base % 991);
    if (inGruppo)
        return d.leftJustified(27, QLatin1Char('.'), true) + QStringLiteral(" v%1").arg(i % p.ogniGruppo);
    return d.left(30);
}

const ComponentiProva& componentiProva(const AnnoProva& anno, const ParametriComponenti& p)
{
    static std::map<QString, ComponentiProva> fatti;
    const QString chiave = anno.cartella + QLatin1Char('\n') + p.firma();
    if (auto it = fatti.find(chiave); it != fatti.end())
        return it->second;
    catalogoArticoli(anno);
    ComponentiProva c;
    QFile f(fileStampo(anno));
    if (f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')).value(0) == stampo(p))
        c.componenti = p.componenti;
    f.close();
    if (c.componenti == 0) {
        std::fprintf(stderr, "Writing the components of the benchmark year ...\n");
        QElapsedTimer t;
        t.start();
        QFile::remove(f.fileName());
        costruisci(anno, p);
        vmxReleaseIdle();
        c.componenti = p.componenti;
        c.secondiCreazione = t.elapsed() / 1000.0;
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            QTextStream(&f) << stampo(p) << '\n';
        std::fprintf(stderr, "Written in %.1f s\n", c.secondiCreazione);
    }
    return fatti.emplace(chiave, c).first->second;
}

}  // namespace lumera::bench
