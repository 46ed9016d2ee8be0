#include "bench/componenti_generator.h"

#include "bench/article_catalogue.h"
#include "bench/generator_support.h"
#include "core/keys.h"
#include "core/money.h"
#include "core/records.h"
#include "warehouse/distinte.h"
#include "warehouse/stock.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <map>

namespace lumera::bench {
namespace {

constexpr int kVersione = 2;
constexpr int kComponenteDiffuso = 7;
constexpr int kGiornoPieno = 165;  // 0-based day of the year

const char* const kParti[] = {"Bullone", "Vite", "Dado", "Rondella", "Molla", "Perno", "Rivetto", "Guarnizione",
                              "Cuscinetto", "Ingranaggio", "Cinghia", "Puleggia", "Albero", "Boccola", "Staffa"};
const char* const kMisure[] = {"M3", "M4", "M5", "M6", "M8", "M10", "M12", "M16"};
const char* const kMateriali[] = {"acciaio", "ottone", "inox", "zincato", "nylon", "alluminio", "bronzo"};

QString stampo(const ParametriComponenti& p)
{
    return QStringLiteral("componenti di prova versione %1 %2").arg(kVersione).arg(p.firma());
}
QString fileStampo(const AnnoProva& anno) { return anno.cartella + QStringLiteral("componenti.versione"); }

QDate giornoPieno(const AnnoProva& anno) { return QDate(anno.anno.toInt(), 1, 1).addDays(kGiornoPieno); }

// The day of movement n: `movimentiGiornoPieno` of them on the full day, the
// rest spread evenly over the other days, in date order.
QDate giornoMovimento(const AnnoProva& anno, const ParametriComponenti& p, int n)
{
    const QDate inizio(anno.anno.toInt(), 1, 1);
    const int altri = std::max(1, p.movimenti - p.movimentiGiornoPieno);
    const int giorni = inizio.daysInYear() - 1;
    const int primoPieno = int((std::int64_t(kGiornoPieno) * altri + giorni - 1) / giorni);
    if (n >= primoPieno && n < primoPieno + p.movimentiGiornoPieno)
        return inizio.addDays(kGiornoPieno);
    const int m = n < primoPieno ? n : n - p.movimentiGiornoPieno;
    int giorno = int(std::int64_t(m) * giorni / altri);
    if (giorno >= kGiornoPieno)
        ++giorno;
    return inizio.addDays(giorno);
}

int righeDistinta(int i, const ParametriComponenti& p, Casuale& rnd)
{
    if (i == 0)
        return p.righePiene;
    if (i == 1)
        return p.righeMedie;
    return rnd.tra(1, 2 * p.righeMedie - 1);
}

void costruisci(const AnnoProva& anno, const ParametriComponenti& p)
{
    auto nuovo = [&](const char* codice) {
        VmxKill(nomeArchivio(anno.cartella, QLatin1String(codice), anno.anno, anno.azienda));
        creaArchivio(anno.cartella, QLatin1String(codice), anno.anno, anno.azienda, 0);
    };
    Casuale rnd{0xC0A90u};
    std::vector<RecComponente> componenti(size_t(p.componenti));
    for (int i = 0; i < p.componenti; ++i) {
        RecComponente& c = componenti[size_t(i)];
        c.descrizione = descrizioneComponenteProva(i, p);
        c.categoria = i % 40 == 3 ? QStringLiteral("**********") : QStringLiteral("CAT%1").arg(i % 6);
        c.unitamisura = i % 3 == 0 ? QStringLiteral("KG") : QStringLiteral("PZ");
        c.prezzo = rnd.tra(5, 99999) / 100.0;
        c.esistenzainiziale = rnd.tra(0, 5000);
        c.scortaminima = rnd.tra(0, 200);
    }

    // The bills: products spread over the catalogue, components drawn.
    nuovo("pf");
    {
        ArchivioAperto pf;
        pf.apri(nomeArchivio(anno.cartella, QStringLiteral("pf"), anno.anno, anno.azienda));
        Casuale r{0xB111u};
        Scrittore w(2000);
        for (int i = 0; i < p.distinte; ++i) {
            std::vector<RigaDistinta> righe(size_t(righeDistinta(i, p, r)));
            for (RigaDistinta& riga : righe) {
                riga.codice = codiceComponenteProva(r.tra(0, p.componenti - 1));
                riga.quantita = r.tra(1, 1000) / 100.0;
            }
            if (i % 5 == 0)
                righe[size_t(r.tra(0, int(righe.size()) - 1))].codice = codiceComponenteProva(kComponenteDiffuso);
            w.put(pf.h, prodottoDistintaProva(i), recordDistinta(righe));
        }
        w.fine();
    }

    // The movements, the components' totals moved in fixed point.
    nuovo("mp");
    {
        ArchivioAperto mp;
        mp.apri(nomeArchivio(anno.cartella, QStringLiteral("mp"), anno.anno, anno.azienda));
        std::vector<Money> carico(componenti.size()), scarico(componenti.size()), valore(componenti.size());
        Casuale r{0x3E5u};
        Scrittore w;
        for (int n = 0; n < p.movimenti; ++n) {
            const size_t c = size_t(r.tra(0, p.componenti - 1));
            const Money quantita = Money::fromCents(r.tra(1, 5000));
            RecMovimentoComponenti m;
            m.codicecomponente = codiceComponenteProva(int(c));
            m.datamovimento = giornoMovimento(anno, p, n).toString(QStringLiteral("yyyyMMdd"));
            if (n % 3 != 2) {
                const Money prezzo = Money::fromCents(r.tra(5, 99999));
                const Money v = multiplyRound(prezzo, quantita, Rounding::CentDown);
                m.carico = quantita.toDouble();
                m.valorecarico = v.toDouble();
                carico[c] += quantita;
                valore[c] += v;
                componenti[c].prezzo = prezzo.toDouble();
            } else {
                m.scarico = quantita.toDouble();
                scarico[c] += quantita;
            }
            w.put(mp.h, chiaveNumerata(n + 1), m);
        }
        w.fine();
        for (size_t c = 0; c < componenti.size(); ++c) {
            componenti[c].carico = carico[c].toDouble();
            componenti[c].scarico = scarico[c].toDouble();
            componenti[c].valorecarico = valore[c].toDouble();
        }
        ArchivioAperto pr;
        if (pr.apri(nomeArchivio(anno.cartella, QStringLiteral("pr"), anno.anno, anno.azienda)) == VmxOk) {
            RecProgressivi contatore;
            contatore.numero = p.movimenti;
            VmxPut(pr.h, QStringLiteral("mp"), contatore, VmxWrite);
        }
    }

    nuovo("cp");
    ArchivioAperto cp;
    cp.apri(nomeArchivio(anno.cartella, QStringLiteral("cp"), anno.anno, anno.azienda));
    Scrittore w;
    for (int i = 0; i < p.componenti; ++i) {
        ricalcolacomponente(componenti[size_t(i)]);
        w.put(cp.h, codiceComponenteProva(i), componenti[size_t(i)]);
    }
    w.fine();
}

}  // namespace

QString ParametriComponenti::firma() const
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
        .arg(componenti)
        .arg(ogniGruppo)
        .arg(lunghezzaGruppo)
        .arg(distinte)
        .arg(righeMedie)
        .arg(righePiene)
        .arg(movimenti)
        .arg(movimentiGiornoPieno);
}

QString prodottoDistintaProva(int i) { return codiceArticoloProva(i * 19 + 3); }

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
    c.prodottoPieno = prodottoDistintaProva(0);
    c.prodottoMedio = prodottoDistintaProva(1);
    c.componenteDiffuso = codiceComponenteProva(kComponenteDiffuso);
    c.giornoPieno = giornoPieno(anno).toString(QStringLiteral("dd/MM/yyyy"));
    QFile f(fileStampo(anno));
    if (f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')).value(0) == stampo(p))
        c.componenti = p.componenti;
    f.close();
    c.distinte = c.componenti ? p.distinte : 0;
    c.movimenti = c.componenti ? p.movimenti : 0;
    if (c.componenti == 0) {
        std::fprintf(stderr, "Writing the components of the benchmark year ...\n");
        QElapsedTimer t;
        t.start();
        QFile::remove(f.fileName());
        costruisci(anno, p);
        vmxReleaseIdle();
        c.componenti = p.componenti;
        c.distinte = p.distinte;
        c.movimenti = p.movimenti;
        c.secondiCreazione = t.elapsed() / 1000.0;
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            QTextStream(&f) << stampo(p) << '\n';
        std::fprintf(stderr, "Written in %.1f s\n", c.secondiCreazione);
    }
    return fatti.emplace(chiave, c).first->second;
}

}  // namespace lumera::bench
