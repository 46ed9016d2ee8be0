#include "bench/vat_year.h"

#include "bench/generator_support.h"

#include "company/workarchive.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/money.h"
#include "core/records.h"
#include "vat/registers.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <map>

namespace lumera::bench {
namespace {

constexpr int kVersioneIva = 1;

QString stampo(const AnnoIva& a) { return QStringLiteral("iva di prova versione %1 %2").arg(kVersioneIva).arg(a.parametri.firma()); }
QString fileStampo(const AnnoProva& anno) { return anno.cartella + QStringLiteral("iva.versione"); }

// An archive of the year made again, empty.
int ricrea(const AnnoProva& anno, const QString& codice)
{
    VmxKill(nomeArchivio(anno.cartella, codice, anno.anno, anno.azienda));
    return creaArchivio(anno.cartella, codice, anno.anno, anno.azienda, 0);
}

// The lines of one register: documents in month order, each with 1..n
// codes, its number the next of its register.
template <class Riempi>
int genera(VmxHandle h, const ParametriAnnoIva& p, int righe, Casuale& rnd, const Riempi& riempi)
{
    Scrittore w;
    std::vector<int> numeri(size_t(p.registri) + 1, 0);
    int k = 0, documenti = 0;
    while (k < righe) {
        const int mese = 1 + int(std::int64_t(k) * p.mesi / righe);
        const QDate data(2005, mese, rnd.tra(1, QDate(2005, mese, 1).daysInMonth()));
        const int registro = rnd.tra(1, p.registri);
        const int numero = ++numeri[size_t(registro)];
        const int codici = std::min(rnd.tra(1, p.codiciPerDocumento), righe - k);
        const int primo = rnd.tra(0, int(p.codici.size()) - 1);
        ++documenti;
        for (int c = 0; c < codici; ++c) {
            const CodiceIvaProva& codice = p.codici[size_t((primo + c) % int(p.codici.size()))];
            const Money imponibile = Money::fromCents(rnd.tra(100, 500000));
            RigaIva r;
            r.registro = QString::number(registro);
            r.dataMese = data.toString(QStringLiteral("dd/MM/yyyy"));
            r.dataregistrazione = r.dataMese;
            r.datadocumento = data.addDays(-rnd.tra(0, 20)).toString(QStringLiteral("dd/MM/yyyy"));
            r.numero = numero;
            r.protocollo = numero;
            r.imponibile = imponibile;
            r.importoiva = vatEuro(imponibile, Money::fromDouble(codice.aliquota));
            r.codiva = codice.codice;
            r.aliquota = codice.aliquota;
            w.put(h, chiaveRegistro(++k), riempi(r, rnd));
        }
    }
    w.fine();
    return documenti;
}

QString chiaveConto(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

// The added customers and suppliers, in the year's "pc".
void scriviContiAggiunti(const AnnoProva& anno, const ParametriAnnoIva& p)
{
    if (p.clientiAggiunti + p.fornitoriAggiunti == 0)
        return;
    ArchivioAperto pc;
    pc.apri(nomeArchivio(anno.cartella, QStringLiteral("pc"), anno.anno, anno.azienda));
    Scrittore w;
    for (int i = 0; i < p.clientiAggiunti + p.fornitoriAggiunti; ++i) {
        const bool cliente = i < p.clientiAggiunti;
        RecPianoConti r;
        r.tipo = cliente ? QStringLiteral("c") : QStringLiteral("f");
        r.descrizione = (cliente ? QStringLiteral("Cliente %1 S.r.l.") : QStringLiteral("Fornitore %1 S.p.A.")).arg(i);
        r.descrizione2 = QStringLiteral("Ufficio amministrativo");
        r.indirizzo = QStringLiteral("Via del Commercio %1").arg(i % 300 + 1);
        r.citta = QStringLiteral("Citta %1").arg(i % 97);
        if (i % p.senzaPartitaIva != 7 % p.senzaPartitaIva)
            r.partitaiva = QStringLiteral("%1").arg(10000000000LL + i * 7919LL, 11, 10, QLatin1Char('0'));
        r.partitaivaestero = QStringLiteral("DE%1").arg(100000000 + i);
        w.put(pc.h, chiaveConto(p.primoAggiunto + i), r);
    }
}

// The accounts an earlier build added (its stamp's third line: first key and
// count) taken out again, so the year's chart stays its own.
void togliContiAggiunti(const AnnoProva& anno, const QStringList& stampoPrecedente)
{
    const QStringList n = stampoPrecedente.value(2).split(QLatin1Char(' '));
    if (n.size() != 2)
        return;
    ArchivioAperto pc;
    pc.apri(nomeArchivio(anno.cartella, QStringLiteral("pc"), anno.anno, anno.azienda));
    for (int i = 0; i < n[1].toInt(); ++i)
        VmxDelete(pc.h, chiaveConto(n[0].toInt() + i));
}

void costruisci(const AnnoProva& anno, AnnoIva& a)
{
    const ParametriAnnoIva& p = a.parametri;
    for (const char* codice : {"iv", "ia", "ic"})
        ricrea(anno, QString::fromLatin1(codice));
    ricrea(anno, QStringLiteral("civa"));
    {
        ArchivioAperto civa;
        civa.apri(nomeArchivio(anno.cartella, QStringLiteral("civa"), anno.anno, anno.azienda));
        for (int n = 0; n < kSlotIva; ++n) {
            RecCodiciIva r;
            if (n < int(p.codici.size())) {
                r.codice = p.codici[size_t(n)].codice;
                r.aliquota = p.codici[size_t(n)].aliquota;
                r.indetraibile = std::int16_t(p.codici[size_t(n)].indetraibile);
                r.descrizione = p.codici[size_t(n)].descrizione;
            }
            VmxPut(civa.h, chiaveSlotIva(n), r, VmxWrite);
        }
    }
    int primoCliente = p.primoCliente, ultimoCliente = p.ultimoCliente;
    int primoFornitore = p.primoFornitore, ultimoFornitore = p.ultimoFornitore;
    scriviContiAggiunti(anno, p);
    if (p.clientiAggiunti > 0) {
        primoCliente = p.primoAggiunto;
        ultimoCliente = primoCliente + p.clientiAggiunti - 1;
    }
    if (p.fornitoriAggiunti > 0) {
        primoFornitore = p.primoAggiunto + p.clientiAggiunti;
        ultimoFornitore = primoFornitore + p.fornitoriAggiunti - 1;
    }
    Casuale rnd{0x1AA2005u};
    ArchivioAperto iv, ia, ic, pr;
    iv.apri(nomeArchivio(anno.cartella, QStringLiteral("iv"), anno.anno, anno.azienda));
    ia.apri(nomeArchivio(anno.cartella, QStringLiteral("ia"), anno.anno, anno.azienda));
    ic.apri(nomeArchivio(anno.cartella, QStringLiteral("ic"), anno.anno, anno.azienda));
    a.documentiVendite = genera(iv.h, p, p.righeVendite, rnd, [&](RigaIva& r, Casuale& c) {
        r.tipo = RegistroIva::Vendite;
        r.conto = chiaveConto(c.tra(primoCliente, ultimoCliente));
        return rigaVendite(r);
    });
    a.documentiAcquisti = genera(ia.h, p, p.righeAcquisti, rnd, [&](RigaIva& r, Casuale& c) {
        r.tipo = RegistroIva::Acquisti;
        r.numero = c.tra(1, 999999);  // the supplier's own number
        r.conto = chiaveConto(c.tra(primoFornitore, ultimoFornitore));
        return rigaAcquisti(r);
    });
    a.documentiCorrispettivi = genera(ic.h, p, p.righeCorrispettivi, rnd, [&](RigaIva& r, Casuale&) {
        r.tipo = RegistroIva::Corrispettivi;
        r.datadocumento = r.dataMese;
        return rigaCorrispettivi(r);
    });
    pr.apri(nomeArchivio(anno.cartella, QStringLiteral("pr"), anno.anno, anno.azienda));
    const std::pair<const char*, int> contatori[] = {{"iv", p.righeVendite}, {"ia", p.righeAcquisti}, {"ic", p.righeCorrispettivi}};
    for (const auto& [nome, n] : contatori) {
        RecProgressivi r;
        r.numero = n;
        VmxPut(pr.h, QString::fromLatin1(nome), r, VmxWrite);
    }
    for (int reg = 1; reg <= 9; ++reg)
        for (const char* k : {"regiv", "regia"}) {
            RecProgressivi r;
            VmxPut(pr.h, QString::fromLatin1(k) + QString::number(reg), r, VmxWrite);
        }
    a.vendite = p.righeVendite;
    a.acquisti = p.righeAcquisti;
    a.corrispettivi = p.righeCorrispettivi;
}

}  // namespace

QString ParametriAnnoIva::firma() const
{
    QString s = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                    .arg(righeVendite)
                    .arg(righeAcquisti)
                    .arg(righeCorrispettivi)
                    .arg(registri)
                    .arg(mesi)
                    .arg(codiciPerDocumento)
                    .arg(primoCliente)
                    .arg(ultimoCliente)
                    .arg(primoFornitore);
    s += QStringLiteral(" %1").arg(ultimoFornitore);
    if (clientiAggiunti + fornitoriAggiunti > 0)
        s += QStringLiteral(" +%1+%2@%3").arg(clientiAggiunti).arg(fornitoriAggiunti).arg(primoAggiunto);
    if (clientiAggiunti + fornitoriAggiunti > 0 && senzaPartitaIva != 20)  // earlier stamps stay valid
        s += QStringLiteral(" /%1").arg(senzaPartitaIva);
    for (const CodiceIvaProva& c : codici)
        s += QStringLiteral(" [%1|%2|%3|%4]").arg(c.codice).arg(c.aliquota).arg(c.indetraibile).arg(c.descrizione);
    return s;
}

const AnnoIva& annoIva(const AnnoProva& anno, const ParametriAnnoIva& parametri)
{
    static std::map<QString, AnnoIva> fatti;
    AnnoIva a;
    a.cartella = anno.cartella;
    a.parametri = parametri;
    const QString chiave = anno.cartella + QLatin1Char('\n') + parametri.firma();
    if (auto it = fatti.find(chiave); it != fatti.end())
        return it->second;
    QFile f(fileStampo(anno));
    QStringList letto;
    if (f.open(QIODevice::ReadOnly))
        letto = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    f.close();
    if (letto.size() >= 2 && letto[0] == stampo(a)) {
        const QStringList n = letto[1].split(QLatin1Char(' '));
        if (n.size() == 3) {
            a.documentiVendite = n[0].toInt();
            a.documentiAcquisti = n[1].toInt();
            a.documentiCorrispettivi = n[2].toInt();
            a.vendite = parametri.righeVendite;
            a.acquisti = parametri.righeAcquisti;
            a.corrispettivi = parametri.righeCorrispettivi;
        }
    }
    if (a.documentiVendite == 0) {
        std::fprintf(stderr, "Writing the VAT registers of the benchmark year ...\n");
        QElapsedTimer t;
        t.start();
        QFile::remove(f.fileName());
        togliContiAggiunti(anno, letto);
        costruisci(anno, a);
        vmxReleaseIdle();
        a.secondiCreazione = t.elapsed() / 1000.0;
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            QTextStream(&f) << stampo(a) << '\n'
                            << a.documentiVendite << ' ' << a.documentiAcquisti << ' ' << a.documentiCorrispettivi << '\n'
                            << parametri.primoAggiunto << ' ' << parametri.clientiAggiunti + parametri.fornitoriAggiunti
                            << '\n';
        std::fprintf(stderr, "Written in %.1f s\n", a.secondiCreazione);
    }
    return fatti.emplace(chiave, a).first->second;
}

void apriCodiciIvaProva(const AnnoIva& iva)
{
    VmxHandle h = 0;
    VmxOpen(nomeArchivio(iva.cartella, QStringLiteral("civa"), QString(), QString()), 0, 3, h, passwordArchivi());
    contesto().archivi.archivio[kArchivioCiva] = h;
}

void chiudiCodiciIvaProva()
{
    VmxClose(contesto().archivi.archivio[kArchivioCiva]);
    contesto().archivi.archivio[kArchivioCiva] = 0;
}

}  // namespace lumera::bench
