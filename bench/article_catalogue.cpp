#include "bench/article_catalogue.h"

#include "bench/generator_support.h"

#include "company/workarchive.h"
#include "core/archives.h"
#include "core/copy.h"
#include "core/keys.h"
#include "core/records.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <map>

namespace lumera::bench {
namespace {

constexpr int kVersioneCatalogo = 1;
constexpr const char* kChiaveContropartita = "00433";  // "Ricavi di vendita 1"

const char* const kOggetti[] = {"Bullone", "Vite", "Dado", "Rondella", "Chiodo", "Tassello", "Staffa", "Cerniera",
                                "Maniglia", "Serratura", "Guarnizione", "Molla", "Perno", "Rivetto", "Fascetta",
                                "Raccordo", "Tubo", "Valvola", "Cavo", "Interruttore"};
const char* const kMateriali[] = {"acciaio", "ottone", "inox", "zincato", "nylon", "alluminio", "rame", "ghisa"};
const char* const kFiniture[] = {"testa esagonale", "testa tonda", "svasato", "filettato", "brunito", "cromato",
                                 "verniciato", "grezzo", "lucido", "satinato"};

QString stampo(const ParametriCatalogo& p)
{
    return QStringLiteral("articoli di prova versione %1 %2").arg(kVersioneCatalogo).arg(p.firma());
}
QString fileStampo(const AnnoProva& anno) { return anno.cartella + QStringLiteral("articoli.versione"); }

template <size_t N>
const char* parola(const char* const (&lista)[N], std::uint32_t n)
{
    return lista[n % N];
}

void costruisci(const AnnoProva& anno, CatalogoArticoli& c)
{
    const ParametriCatalogo& p = c.parametri;
    VmxKill(nomeArchivio(anno.cartella, QStringLiteral("ma"), anno.anno, anno.azienda));
    creaArchivio(anno.cartella, QStringLiteral("ma"), anno.anno, anno.azienda, 0);
    ArchivioAperto ma, pr;
    ma.apri(nomeArchivio(anno.cartella, QStringLiteral("ma"), anno.anno, anno.azienda));
    pr.apri(nomeArchivio(anno.cartella, QStringLiteral("pr"), anno.anno, anno.azienda));
    Casuale rnd{0xA27C0DEu};
    Scrittore w;
    // Warehouse by warehouse, each in key order; the same article everywhere.
    std::vector<RecMagazzino> articoli(size_t(p.articoli));
    for (int i = 0; i < p.articoli; ++i) {
        RecMagazzino& r = articoli[size_t(i)];
        pulisciarticolo(r);
        r.codice = codiceArticoloProva(i);
        r.descrizione = descrizioneArticoloProva(i, p);
        r.codicebarre = barreArticoloProva(i);
        r.codicefornitore = fornitoreArticoloProva(i);
        r.unitamisura = QStringLiteral("PZ");
        r.codiva = QStringLiteral("20");
        r.contropartita = QString::fromLatin1(kChiaveContropartita);
        r.categoria = QStringLiteral("CAT%1").arg(i % 40, 2, 10, QLatin1Char('0'));
        r.peso = rnd.tra(1, 5000) / 1000.0;
        for (int l = 1; l <= 50; ++l)
            r.listino[size_t(l)] = rnd.tra(100, 99999) / 100.0;
    }
    for (int m = 1; m <= p.magazzini; ++m)
        for (int i = 0; i < p.articoli; ++i)
            w.put(ma.h, chiaveArticolo(m, codiceArticoloProva(i)), articoli[size_t(i)]);
    w.fine();
    RecProgressivi magaz;
    magaz.numero = p.magazzini;
    VmxPut(pr.h, QStringLiteral("magaz"), magaz, VmxWrite);
    c.articoli = p.articoli;
}

}  // namespace

QString ParametriCatalogo::firma() const
{
    return QStringLiteral("%1 %2 %3 %4").arg(articoli).arg(magazzini).arg(ogniGruppo).arg(lunghezzaGruppo);
}

QString codiceArticoloProva(int i) { return QStringLiteral("A%1").arg(i, 7, 10, QLatin1Char('0')); }

QString descrizioneArticoloProva(int i, const ParametriCatalogo& p)
{
    // A run shares its group's first 30 characters and differs after them.
    const bool inGruppo = p.ogniGruppo > 0 && i % p.ogniGruppo < p.lunghezzaGruppo;
    const int base = inGruppo ? i - i % p.ogniGruppo : i;
    std::uint32_t h = std::uint32_t(base) * 2654435761u;
    QString d = QStringLiteral("%1 %2 %3 %4")
                    .arg(QLatin1String(parola(kOggetti, h >> 3)), QLatin1String(parola(kMateriali, h >> 11)),
                         QLatin1String(parola(kFiniture, h >> 17)))
                    .arg(base % 997);
    if (inGruppo)
        return d.leftJustified(30, QLatin1Char('.'), true) + QStringLiteral(" var.%1").arg(i % p.ogniGruppo);
    return d;
}

QString barreArticoloProva(int i) { return QStringLiteral("80%1").arg(std::int64_t(i) * 7 + 1000003, 11, 10, QLatin1Char('0')); }

QString fornitoreArticoloProva(int i)
{
    // i * 7919 modulo a prime above every i: unique, not in code order.
    return QStringLiteral("F%1").arg(std::int64_t(i) * 7919 % 1000003, 7, 10, QLatin1Char('0'));
}

const CatalogoArticoli& catalogoArticoli(const AnnoProva& anno, const ParametriCatalogo& parametri)
{
    static std::map<QString, CatalogoArticoli> fatti;
    const QString chiave = anno.cartella + QLatin1Char('\n') + parametri.firma();
    if (auto it = fatti.find(chiave); it != fatti.end())
        return it->second;
    CatalogoArticoli c;
    c.cartella = anno.cartella;
    c.parametri = parametri;
    QFile f(fileStampo(anno));
    if (f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')).value(0) == stampo(parametri))
        c.articoli = parametri.articoli;
    f.close();
    if (c.articoli == 0) {
        std::fprintf(stderr, "Writing the article catalogue of the benchmark year ...\n");
        QElapsedTimer t;
        t.start();
        QFile::remove(f.fileName());
        costruisci(anno, c);
        vmxReleaseIdle();
        c.secondiCreazione = t.elapsed() / 1000.0;
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            QTextStream(&f) << stampo(parametri) << '\n';
        std::fprintf(stderr, "Written in %.1f s\n", c.secondiCreazione);
    }
    return fatti.emplace(chiave, c).first->second;
}

}  // namespace lumera::bench
