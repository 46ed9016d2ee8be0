#include "bench/article_catalogue.h"

#include "bench/generator_support.h"

#include "company/workarchive.h"
#include "core/archives.h"
#include "core/copy.h"
#include "core/keys.h"
#include "core/money.h"
#include "core/records.h"
#include "warehouse/stock.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <map>

namespace lumera::bench {
namespace {

constexpr int kVersioneCatalogo = 2;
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
QString fileStampoMovimenti(const AnnoProva& anno) { return anno.cartella + QStringLiteral("movimenti.versione"); }

// 2: sales and returns carry their customer's two agents and province.
constexpr int kVersioneMovimenti = 2;
QString stampoMovimenti(const ParametriCatalogo& c, const ParametriMovimenti& p)
{
    return QStringLiteral("movimenti di prova versione %1 %2 / %3").arg(kVersioneMovimenti).arg(c.firma(), p.firma());
}

template <size_t N>
const char* parola(const char* const (&lista)[N], std::uint32_t n)
{
    return lista[n % N];
}

void costruisci(const AnnoProva& anno, CatalogoArticoli& c)
{
    const ParametriCatalogo& p = c.parametri;
    QFile::remove(fileStampoMovimenti(anno));  // the totals are rewritten: the movements no longer match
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
        // One article in 50 of the category no list but the out-of-stock one shows.
        r.categoria = i % 50 == 7 ? QStringLiteral("**********") : QStringLiteral("CAT%1").arg(i % 8);
        r.campolibero1 = QStringLiteral("L%1").arg(i % 5);
        r.campolibero2 = QStringLiteral("M%1").arg(i % 3);
        r.scortaminima = rnd.tra(0, 40);
        r.ultimoprezzoacquisto = rnd.tra(100, 99999) / 100.0;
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

// The customers and suppliers of the benchmark year's chart.
constexpr int kPrimoCliente = 15, kClienti = 200, kPrimoFornitore = 215, kFornitori = 150;
constexpr int kPrimoAgente = kPrimoAgenteProva, kAgenti = kAgentiProva;

QString k5(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

}  // namespace

QString ParametriMovimenti::firma() const
{
    return QStringLiteral("%1 %2 %3").arg(movimenti).arg(produzione).arg(articoloPieno);
}

int articoloPienoProva(const ParametriCatalogo& c) { return c.articoli / 2; }

int scriviMovimenti(const AnnoProva& anno, const QString& annoMovimenti, const ParametriCatalogo& c,
                    const ParametriMovimenti& p, bool aggiornaArticoli)
{
    const QString mm = nomeArchivio(anno.cartella, QStringLiteral("mm"), annoMovimenti, anno.azienda);
    VmxKill(mm);
    creaArchivio(anno.cartella, QStringLiteral("mm"), annoMovimenti, anno.azienda, 0);
    ArchivioAperto hmm;
    hmm.apri(mm);
    const int magazzini = c.magazzini, articoli = c.articoli, pieno = articoloPienoProva(c);
    // The totals in memory, one record per warehouse and article, moved by
    // the program's own rules.
    std::vector<RecMagazzino> totali(aggiornaArticoli ? size_t(magazzini) * size_t(articoli) : 0);
    auto totale = [&](int m, int a) -> RecMagazzino& { return totali[size_t(m - 1) * size_t(articoli) + size_t(a)]; };

    Casuale rnd{0x5707C0u + std::uint32_t(annoMovimenti.toInt())};
    Scrittore w;
    const QDate inizio(annoMovimenti.toInt(), 1, 1);
    const int giorni = inizio.daysInYear();
    // Exactly `produzione` "cp" and `articoloPieno` movements of one article,
    // each on slots spread evenly; the rest drawn by the mix.
    const int passoProduzione = p.produzione > 0 ? p.movimenti / p.produzione : 0;
    const int passoPieno = p.articoloPieno > 0 ? p.movimenti / p.articoloPieno : 0;
    int n = 0, produzione = 0, nelPieno = 0;
    std::int64_t prossimaProduzione = passoProduzione / 2, prossimoPieno = 1;
    auto scrivi = [&](const char* tipo, int m, int a, Money quantita, Money valore, bool conConto) {
        RecMovimMagazzino r;
        r.tipo = QLatin1String(tipo);
        r.datamovimento = inizio.addDays(std::int64_t(n) * giorni / p.movimenti).toString(QStringLiteral("yyyyMMdd"));
        r.codicearticolo = codiceArticoloProva(a);
        r.quantita = quantita.toDouble();
        r.valore = valore.toDouble();
        r.magazzino = codiceMagazzino(m);
        r.categoria = QStringLiteral("CAT%1").arg(a % 40, 2, 10, QLatin1Char('0'));
        if (r.tipo == u"cp") {
            r.numerodocumento = QStringLiteral("0");
        } else if (conConto) {
            const bool fornitore = r.tipo == u"ca" || r.tipo == u"rf";
            const int conto = fornitore ? kPrimoFornitore + rnd.tra(0, kFornitori - 1)
                                        : kPrimoCliente + rnd.tra(0, kClienti - 1);
            r.codicecliente = k5(conto);
            r.numerodocumento = QString::number(1 + n / 7);
            // The customer's own: two of 30 agents, one of 40 provinces
            // (drawn from its number, so the other draws stay as they were).
            static const char* const province[] = {"MI", "TO", "RM", "NA", "BO", "FI", "GE", "VE", "BA", "PA",
                                                   "BG", "BS", "CO", "VA", "PV", "CR", "MN", "LC", "LO", "SO",
                                                   "NO", "VC", "AL", "AT", "CN", "BI", "VB", "AO", "SV", "IM",
                                                   "SP", "PR", "PC", "RE", "MO", "FE", "RA", "FC", "RN", "VR"};
            r.provincia = QString::fromLatin1(province[conto % 40]);
            if (!fornitore) {
                r.codiceagente1 = k5(kPrimoAgente + conto % kAgenti);
                r.codiceagente2 = k5(kPrimoAgente + (conto * 7 + 3) % kAgenti);
            }
            r.zona = QStringLiteral("Z%1").arg(rnd.tra(1, 9));
        }
        w.put(hmm.h, chiaveNumerata(++n), r);
        if (aggiornaArticoli)
            applicamovimento(totale(m, a), r.tipo, r.quantita, r.valore);
    };
    // Any article but the full one.
    auto unArticolo = [&] {
        const int a = rnd.tra(0, articoli - 2);
        return a >= pieno ? a + 1 : a;
    };
    while (n < p.movimenti) {
        const Money quantita = Money::fromUnits(rnd.tra(1, 50));
        const Money prezzo = Money::fromCents(rnd.tra(100, 99999));
        const Money valore = multiplyRound(quantita, prezzo, Rounding::Nearest);
        if (passoProduzione && n >= prossimaProduzione && produzione < p.produzione) {
            ++produzione;
            prossimaProduzione += passoProduzione;
            scrivi("cp", rnd.tra(1, magazzini), unArticolo(), quantita, valore, false);
            continue;
        }
        const bool pienoQui = passoPieno && n >= prossimoPieno && nelPieno < p.articoloPieno;
        if (pienoQui)
            prossimoPieno += passoPieno;
        // Per 95 draws: 45 sc, 25 ca, 10 sg, 5 rc, 5 rf, 5 pairs (10 movements).
        int r = rnd.tra(0, 94);
        if (pienoQui || n + 1 >= p.movimenti)
            r %= 90;  // one movement
        const char* tipo = r < 45 ? "sc" : r < 70 ? "ca" : r < 80 ? "sg" : r < 85 ? "rc" : r < 90 ? "rf" : nullptr;
        if (tipo) {
            if (pienoQui)
                ++nelPieno;
            scrivi(tipo, pienoQui ? 1 : rnd.tra(1, magazzini), pienoQui ? pieno : unArticolo(), quantita, valore,
                   true);
            continue;
        }
        // A transfer: out of one warehouse at its average load price, into another.
        const int a = unArticolo();
        const int da = rnd.tra(1, magazzini);
        const int a2 = magazzini > 1 ? (da % magazzini) + 1 : da;
        Money media;
        if (aggiornaArticoli && totale(da, a).carico != 0)
            media = multiplyDivideRound(quantita, Money::fromDouble(totale(da, a).valorecarico),
                                        Money::fromDouble(totale(da, a).carico), Rounding::Nearest);
        scrivi("ts", da, a, quantita, media, false);
        scrivi("tc", a2, a, quantita, media, false);
    }
    w.fine();

    ArchivioAperto pr;
    if (pr.apri(nomeArchivio(anno.cartella, QStringLiteral("pr"), annoMovimenti, anno.azienda)) == VmxOk) {
        RecProgressivi contatore;
        contatore.numero = n;
        VmxPut(pr.h, QStringLiteral("mm"), contatore, VmxWrite);
    }
    if (aggiornaArticoli) {
        ArchivioAperto ma;
        ma.apri(nomeArchivio(anno.cartella, QStringLiteral("ma"), anno.anno, anno.azienda));
        for (int m = 1; m <= magazzini; ++m)
            for (int a = 0; a < articoli; ++a) {
                const QString chiave = chiaveArticolo(m, codiceArticoloProva(a));
                RecMagazzino r;
                QString iv, pk;
                if (VmxGet(ma.h, 0, VmxFind, chiave, iv, pk, r) != VmxOk)
                    continue;
                const RecMagazzino& t = totale(m, a);
                r.carico = t.carico;
                r.valorecarico = t.valorecarico;
                r.scarico = t.scarico;
                r.valorescarico = t.valorescarico;
                r.resoclienti = t.resoclienti;
                r.valoreresoclienti = t.valoreresoclienti;
                r.resofornitori = t.resofornitori;
                r.valoreresofornitori = t.valoreresofornitori;
                ricalcolagiacenza(r);
                w.put(ma.h, chiave, r);
            }
        w.fine();
    }
    return n;
}

namespace {

// The movements of the year (`precedente` false) or of the year before,
// reused while their stamp matches.
const MovimentiProva& movimentiConStampo(const AnnoProva& anno, const ParametriCatalogo& c,
                                         const ParametriMovimenti& p, bool precedente)
{
    static std::map<QString, MovimentiProva> fatti;
    const QString annoMovimenti = precedente ? QString::number(anno.anno.toInt() - 1) : anno.anno;
    const QString chiave = anno.cartella + QLatin1Char('\n') + annoMovimenti + QLatin1Char('\n') + c.firma()
        + QLatin1Char('\n') + p.firma();
    if (auto it = fatti.find(chiave); it != fatti.end())
        return it->second;
    catalogoArticoli(anno, c);
    MovimentiProva m;
    m.codicePieno = codiceArticoloProva(articoloPienoProva(c));
    QFile f(precedente ? anno.cartella + QStringLiteral("movimenti%1.versione").arg(annoMovimenti)
                       : fileStampoMovimenti(anno));
    if (f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')).value(0) == stampoMovimenti(c, p))
        m.movimenti = p.movimenti;
    f.close();
    if (m.movimenti == 0) {
        std::fprintf(stderr, "Writing the stock movements of %s ...\n", qPrintable(annoMovimenti));
        QElapsedTimer t;
        t.start();
        QFile::remove(f.fileName());
        m.movimenti = scriviMovimenti(anno, annoMovimenti, c, p, !precedente);
        vmxReleaseIdle();
        m.secondiCreazione = t.elapsed() / 1000.0;
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            QTextStream(&f) << stampoMovimenti(c, p) << '\n';
        std::fprintf(stderr, "Written in %.1f s\n", m.secondiCreazione);
    }
    return fatti.emplace(chiave, m).first->second;
}

}  // namespace

const MovimentiProva& movimentiProva(const AnnoProva& anno, const ParametriCatalogo& c, const ParametriMovimenti& p)
{
    return movimentiConStampo(anno, c, p, false);
}

const MovimentiProva& movimentiAnnoPrecedenteProva(const AnnoProva& anno, const ParametriCatalogo& c,
                                                   const ParametriMovimenti& p)
{
    return movimentiConStampo(anno, c, p, true);
}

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
