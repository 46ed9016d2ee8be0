#include "bench/year_generator.h"

#include "bench/generator_support.h"

#include "company/newcompany.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/money.h"
#include "core/records.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace lumera::bench {

namespace {

constexpr int kRegistrazioni = 300000;
constexpr int kConti = 500;

QString k5(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }
QString n6(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }

// Account plan: mastri 1-5, conti 6-10, four sub-accounts, 200 customers,
// 150 suppliers, 68 cost and 68 revenue sub-accounts.
struct Piano {
    struct Conto { QString tipo, mastro, conto, descrizione; };
    std::vector<Conto> conti;  // index 1..500
    Piano()
    {
        conti.resize(kConti + 1);
        const char* mastri[] = {"Clienti", "Fornitori", "Costi", "Ricavi", "Erario"};
        const char* contiCc[] = {"Crediti v/clienti", "Debiti v/fornitori", "Costi generali", "Vendite", "IVA"};
        for (int i = 1; i <= 5; ++i) {
            conti[size_t(i)] = {QStringLiteral("m"), k5(i), QString(), QString::fromLatin1(mastri[i - 1])};
            conti[size_t(i + 5)] = {QStringLiteral("cc"), k5(i), k5(i + 5), QString::fromLatin1(contiCc[i - 1])};
        }
        conti[11] = {QStringLiteral("s"), k5(5), k5(10), QStringLiteral("IVA su vendite")};
        conti[12] = {QStringLiteral("s"), k5(5), k5(10), QStringLiteral("IVA su acquisti")};
        conti[13] = {QStringLiteral("s"), k5(3), k5(8), QStringLiteral("Banca c/c")};
        conti[14] = {QStringLiteral("s"), k5(3), k5(8), QStringLiteral("Cassa")};
        for (int i = 15; i <= 214; ++i)
            conti[size_t(i)] = {QStringLiteral("c"), k5(1), k5(6), QStringLiteral("Cliente %1 S.r.l.").arg(i - 14, 3, 10, QLatin1Char('0'))};
        for (int i = 215; i <= 364; ++i)
            conti[size_t(i)] = {QStringLiteral("f"), k5(2), k5(7), QStringLiteral("Fornitore %1 S.p.A.").arg(i - 214, 3, 10, QLatin1Char('0'))};
        for (int i = 365; i <= 432; ++i)
            conti[size_t(i)] = {QStringLiteral("s"), k5(3), k5(8), QStringLiteral("Costi per servizi %1").arg(i - 364)};
        for (int i = 433; i <= kConti; ++i)
            conti[size_t(i)] = {QStringLiteral("s"), k5(4), k5(9), QStringLiteral("Ricavi di vendita %1").arg(i - 432)};
    }
};

struct Handle {
    ArchivioAperto a;
    Handle(const AnnoProva& p, const char* codice)
    {
        a.apri(nomeArchivio(p.cartella, QString::fromLatin1(codice), p.anno, p.azienda));
    }
};

QString stampoAtteso() { return QStringLiteral("anno di prova versione %1").arg(kVersioneAnno); }

void costruisci(AnnoProva& p)
{
    QDir(p.cartella).removeRecursively();
    QDir().mkpath(p.cartella);
    creaArchiviAzienda(p.cartella, p.azienda, p.anno);

    Handle pc(p, "pc"), pr(p, "pr"), mc(p, "mc"), iv(p, "iv"), ia(p, "ia"), sd(p, "sd"), st(p, "st"), sf(p, "sf");
    Scrittore w;
    Piano piano;
    std::vector<Money> dare(kConti + 1), avere(kConti + 1);
    Casuale rnd;
    std::int64_t riga = 0;
    int fatture = 0, protocolli = 0, nIv = 0, nIa = 0, nSd = 0, nSt = 0, nSf = 0;
    const QDate inizio(2005, 1, 1);
    QString ultimaData;

    auto linea = [&](const QString& data, const QString& numdoc, const QString& datadoc, const QString& prot, int conto,
                     Money d, Money a, std::int64_t reg, const QString& descrizione, const QString& tipo, bool partita) {
        RecMovContabili m;
        m.dataregistrazione = data;
        m.numerodocumento = numdoc;
        m.datadocumento = datadoc;
        m.protocollo = prot;
        m.sottoconto = k5(conto);
        m.dare = d.toDouble();
        m.avere = a.toDouble();
        m.numeroregistrazione = QString::number(reg);
        m.descrizione = descrizione;
        m.partita = partita ? m.sottoconto + datadoc + numdoc : QString();
        m.sottocontodata = m.sottoconto + data;
        m.datanumero = data + numdoc;
        m.tiporegistrazione = tipo;
        w.put(mc.a.h, chiaveNumerata(++riga), m);
        dare[size_t(conto)] += d;
        avere[size_t(conto)] += a;
    };

    for (int r = 0; r < kRegistrazioni; ++r) {
        const QString data = inizio.addDays(qint64(r) * 365 / kRegistrazioni).toString(QStringLiteral("yyyyMMdd"));
        ultimaData = data;
        const std::int64_t reg = riga + 1;
        const int u = rnd.tra(0, 99);
        const Money netto = Money::fromCents(rnd.tra(1000, 2000000));
        const Money iva = vatEuro(netto, Money::fromUnits(20));
        const Money totale = netto + iva;
        if (u < 45) {
            // Sales invoice: customer, revenue, VAT; register line and due date.
            const QString num = n6(++fatture);
            const int cliente = rnd.tra(15, 214);
            const int ricavo = rnd.tra(433, kConti);
            linea(data, num, data, QString(), cliente, totale, Money(), reg, QStringLiteral("Fattura di vendita"),
                  QStringLiteral("fv"), true);
            linea(data, num, data, QString(), ricavo, Money(), netto, reg, QStringLiteral("Fattura di vendita"),
                  QStringLiteral("fv"), false);
            linea(data, num, data, QString(), 11, Money(), iva, reg, QStringLiteral("IVA su fattura di vendita"),
                  QStringLiteral("fv"), false);
            RecIvaVendite v;
            v.mese = data.mid(4, 2);
            v.numero = num;
            v.datadocumento = data;
            v.cliente = k5(cliente);
            v.imponibile = netto.toDouble();
            v.codiva = QStringLiteral("20");
            v.aliquota = QStringLiteral("20");
            v.importoiva = iva.toDouble();
            v.registro = QStringLiteral("1");
            v.registronumero = QStringLiteral("1") + num;
            v.dataregistrazione = data;
            w.put(iv.a.h, Str(double(++nIv)), v);
            const QString scadenza = QDate::fromString(data, QStringLiteral("yyyyMMdd")).addDays(60).toString(QStringLiteral("yyyyMMdd"));
            if (rnd.tra(0, 1) == 0) {
                RecScadClientiRd s;
                s.numerodocumento = QStringLiteral("1") + num;
                s.datadocumento = data;
                s.cliente = k5(cliente);
                s.importo = totale.toDouble();
                s.datascadenza = scadenza;
                s.clientescadenza = k5(cliente) + scadenza;
                w.put(sd.a.h, chiaveNumerata(++nSd), s);
            } else {
                RecScadClientiRb s;
                s.numerodocumento = QStringLiteral("1") + num;
                s.datadocumento = data;
                s.cliente = k5(cliente);
                s.importo = totale.toDouble();
                s.datascadenza = scadenza;
                w.put(st.a.h, chiaveNumerata(++nSt), s);
            }
        } else if (u < 75) {
            // Purchase invoice: cost, VAT, supplier; register line and due date.
            const QString prot = QStringLiteral("%1").arg(++protocolli, 5, 10, QLatin1Char('0'));
            const QString num = n6(rnd.tra(1, 999999));
            const int fornitore = rnd.tra(215, 364);
            const int costo = rnd.tra(365, 432);
            linea(data, num, data, prot, costo, netto, Money(), reg, QStringLiteral("Fattura di acquisto"),
                  QStringLiteral("fa"), false);
            linea(data, num, data, prot, 12, iva, Money(), reg, QStringLiteral("IVA su fattura di acquisto"),
                  QStringLiteral("fa"), false);
            linea(data, num, data, prot, fornitore, Money(), totale, reg, QStringLiteral("Fattura di acquisto"),
                  QStringLiteral("fa"), true);
            RecIvaAcquisti a;
            a.mese = data.mid(4, 2);
            a.protocollo = prot;
            a.numerodocumento = num;
            a.datadocumento = data;
            a.fornitore = k5(fornitore);
            a.imponibile = netto.toDouble();
            a.codiva = QStringLiteral("20");
            a.aliquota = QStringLiteral("20");
            a.importoiva = iva.toDouble();
            a.registro = QStringLiteral("1");
            a.registroprotocollo = QStringLiteral("1") + prot;
            a.dataregistrazione = data;
            w.put(ia.a.h, Str(double(++nIa)), a);
            RecScadFornitori s;
            s.numerodocumento = num;
            s.datadocumento = data;
            s.fornitore = k5(fornitore);
            s.importo = totale.toDouble();
            s.datascadenza = QDate::fromString(data, QStringLiteral("yyyyMMdd")).addDays(90).toString(QStringLiteral("yyyyMMdd"));
            s.fornitorescadenza = k5(fornitore) + s.datascadenza;
            w.put(sf.a.h, chiaveNumerata(++nSf), s);
        } else {
            // A generic movement: an expense paid from the bank.
            const int costo = rnd.tra(365, 432);
            linea(data, QStringLiteral("000000"), data, QString(), costo, netto, Money(), reg,
                  QStringLiteral("Pagamento spese"), QStringLiteral("mg"), false);
            linea(data, QStringLiteral("000000"), data, QString(), 13, Money(), netto, reg,
                  QStringLiteral("Pagamento spese"), QStringLiteral("mg"), false);
        }
    }

    // Balances of every account, carried up to its conto and mastro.
    std::vector<Money> dt(dare), at(avere);
    for (int i = 11; i <= kConti; ++i) {
        const auto& c = piano.conti[size_t(i)];
        for (const QString& su : {c.mastro, c.conto}) {
            const int k = su.toInt();
            if (k > 0 && k != i) {
                dt[size_t(k)] += dare[size_t(i)];
                at[size_t(k)] += avere[size_t(i)];
            }
        }
    }
    for (int i = 1; i <= kConti; ++i) {
        const auto& c = piano.conti[size_t(i)];
        RecPianoConti r;
        r.descrizione = c.descrizione;
        r.tipo = c.tipo;
        r.mastro = c.mastro;
        r.conto = c.conto;
        r.natura = i <= 2 || c.tipo == QLatin1String("c") || c.tipo == QLatin1String("f") ? QStringLiteral("p") : QStringLiteral("e");
        r.progdare = dt[size_t(i)].toDouble();
        r.progavere = at[size_t(i)].toDouble();
        r.saldo = (dt[size_t(i)] - at[size_t(i)]).toDouble();
        w.put(pc.a.h, k5(i), r);
    }
    auto contatore = [&](const char* nome, std::int64_t n, const QString& data = QString()) {
        RecProgressivi r;
        r.numero = std::int32_t(n);
        r.data = data;
        w.put(pr.a.h, QString::fromLatin1(nome), r);
    };
    contatore("mc", riga);
    contatore("iv", nIv);
    contatore("ia", nIa);
    contatore("scaclird", nSd);
    contatore("scaclitr", nSt);
    contatore("scafornrd", nSf);
    contatore("fv1", fatture, ultimaData);
    contatore("prot1", protocolli);
    contatore("giornale", 0);
    w.fine();

    p.registrazioni = kRegistrazioni;
    p.righe = riga;
    p.conti = kConti;
    p.righeIvaVendite = nIv;
    p.righeIvaAcquisti = nIa;
    p.scadenze = nSd + nSt + nSf;
}

}  // namespace

const AnnoProva& annoProva(const QString& base)
{
    static std::map<QString, AnnoProva> fatti;
    const QString radice = cartellaDatiProva(base);
    auto it = fatti.find(radice);
    if (it != fatti.end())
        return it->second;
    AnnoProva p;
    p.cartella = QDir(radice).absoluteFilePath(QStringLiteral("anno")) + QLatin1Char('/');
    QFile stampo(QDir(radice).filePath(QStringLiteral("anno.versione")));
    QString letto;
    if (stampo.open(QIODevice::ReadOnly))
        letto = QString::fromUtf8(stampo.readAll());
    stampo.close();
    const QStringList parti = letto.split(QLatin1Char('\n'));
    if (parti.size() >= 2 && parti[0] == stampoAtteso()) {
        const QStringList n = parti[1].split(QLatin1Char(' '));
        if (n.size() == 6) {
            p.registrazioni = n[0].toInt();
            p.righe = n[1].toLongLong();
            p.conti = n[2].toInt();
            p.righeIvaVendite = n[3].toInt();
            p.righeIvaAcquisti = n[4].toInt();
            p.scadenze = n[5].toInt();
        }
    }
    if (p.righe == 0) {
        std::fprintf(stderr, "Building the benchmark year in %s ...\n", qPrintable(p.cartella));
        QElapsedTimer t;
        t.start();
        QFile::remove(stampo.fileName());
        costruisci(p);
        vmxReleaseIdle();
        p.secondiCreazione = t.elapsed() / 1000.0;
        if (stampo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QTextStream(&stampo) << stampoAtteso() << '\n'
                                 << p.registrazioni << ' ' << p.righe << ' ' << p.conti << ' ' << p.righeIvaVendite
                                 << ' ' << p.righeIvaAcquisti << ' ' << p.scadenze << '\n';
        }
        std::fprintf(stderr, "Built in %.1f s: %lld journal lines\n", p.secondiCreazione, (long long)p.righe);
    }
    return fatti.emplace(radice, p).first->second;
}

void apriAnnoProva(const AnnoProva& a)
{
    Contesto& c = contesto();
    c.sessione.cartelladati = a.cartella;
    c.sessione.codiceazienda = a.azienda;
    c.sessione.annolavoro = a.anno;
    c.sessione.mascheradata = QStringLiteral("__/__/") + a.anno;
    c.sessione.inizioanno = QStringLiteral("01/01/") + a.anno;
    c.sessione.dataoggi = QStringLiteral("31/12/") + a.anno;
    c.sessione.impostaNomiMesi();
    apriarchivio(QStringLiteral("pc"));
    apriarchivio(QStringLiteral("pr"));
}

void chiudiAnnoProva()
{
    chiudiarchivio(QStringLiteral("pc"));
    chiudiarchivio(QStringLiteral("pr"));
}

AnnoProva copiaAnnoProva(const AnnoProva& a, const QString& cartella)
{
    AnnoProva copia = a;
    copia.cartella = cartella;
    vmxReleaseIdle();
    for (const QString& f : QDir(a.cartella).entryList({QStringLiteral("*.isd")}, QDir::Files)) {
        vmxCheckpoint(a.cartella + f.chopped(4));
        QFile::copy(a.cartella + f, cartella + f);
    }
    vmxReleaseIdle();
    return copia;
}

}  // namespace lumera::bench
