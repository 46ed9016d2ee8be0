#include "bench/document_generator.h"

#include "bench/generator_support.h"

#include "company/workarchive.h"
#include "core/archives.h"
#include "core/keys.h"
#include "core/records.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace lumera::bench {
namespace {

constexpr int kVersioneDocumenti = 1;

QString stampo(const ParametriDocumenti& p)
{
    return QStringLiteral("documenti di prova versione %1 %2").arg(kVersioneDocumenti).arg(p.firma());
}
QString fileStampo(const AnnoProva& anno) { return anno.cartella + QStringLiteral("documenti.versione"); }

QString numero(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

// Writes (when `scrivi`) and sums the documents: the sums are always made,
// so a reused folder still knows them.
void genera(const AnnoProva& anno, DocumentiProva& d, bool scrivi)
{
    const ParametriDocumenti& p = d.parametri;
    std::unique_ptr<ArchivioAperto> xx, pr;
    std::unique_ptr<Scrittore> w;
    if (scrivi) {
        VmxKill(nomeArchivio(anno.cartella, QStringLiteral("xx"), anno.anno, anno.azienda));
        creaArchivio(anno.cartella, QStringLiteral("xx"), anno.anno, anno.azienda, 0);
        xx = std::make_unique<ArchivioAperto>();
        xx->apri(nomeArchivio(anno.cartella, QStringLiteral("xx"), anno.anno, anno.azienda));
        w = std::make_unique<Scrittore>(2000);
    }
    Casuale rnd{0xD0C5u};
    for (int i = 0; i < p.documenti; ++i) {
        RecDocumenti doc;
        const int stadio = i % 3;  // 0 confirmation, 1 pro-forma, 2 supplier order
        const bool aperto = rnd.tra(0, p.apertiOgni - 1) == 0;
        const bool riepilogo = !aperto && rnd.tra(0, 9) == 0;
        const QString n = numero(i + 1);
        doc.codicemagazzino = codiceMagazzino(rnd.tra(1, p.catalogo.magazzini));
        if (stadio == 0) {
            doc.numeroconferma = n;
            if (!aperto)
                doc.numerobollavendita = riepilogo ? QStringLiteral("riep.") : n;
        } else if (stadio == 1) {
            doc.numeroconferma = rnd.tra(0, 1) ? QStringLiteral("riep.") : QString();
            doc.numerobollaproforma = n;
            if (!aperto)
                doc.numerofattura = QStringLiteral("1") + n;
        } else {
            doc.numeroordinefornitore = n;
            if (!aperto)
                doc.numerobollacarico = n;
        }
        for (int r = 1; r <= p.righe; ++r) {
            // Now and then a free-text line and its continuation.
            const int tipoRiga = rnd.tra(0, 19);
            if (tipoRiga == 0)
                doc.codicearticolo[size_t(r)] = QStringLiteral("*");
            else if (tipoRiga == 1 && r > 1 && doc.codicearticolo[size_t(r - 1)] == u"*")
                doc.codicearticolo[size_t(r)] = QStringLiteral("**");
            else
                doc.codicearticolo[size_t(r)] = codiceArticoloProva(rnd.tra(0, p.catalogo.articoli - 1));
            doc.quantita[size_t(r)] = rnd.tra(1, 2000) / 100.0;
            const QString& codice = doc.codicearticolo[size_t(r)];
            if (aperto && codice != u"*" && codice != u"**") {
                const QString chiave = chiaveArticolo(doc.codicemagazzino, codice);
                (stadio == 2 ? d.ordinato : d.impegnato)[chiave] += doc.quantita[size_t(r)];
            }
        }
        d.aperti += aperto ? 1 : 0;
        if (w)
            w->put(xx->h, chiaveNumerata(i + 1), doc);
    }
    d.documenti = p.documenti;
    if (w) {
        w->fine();
        pr = std::make_unique<ArchivioAperto>();
        pr->apri(nomeArchivio(anno.cartella, QStringLiteral("pr"), anno.anno, anno.azienda));
        RecProgressivi contatore;
        contatore.numero = p.documenti;
        VmxPut(pr->h, QStringLiteral("xx"), contatore, VmxWrite);
    }
}

}  // namespace

QString ParametriDocumenti::firma() const
{
    return QStringLiteral("%1 %2 %3 / %4").arg(documenti).arg(righe).arg(apertiOgni).arg(catalogo.firma());
}

const DocumentiProva& documentiProva(const AnnoProva& anno, const ParametriDocumenti& parametri)
{
    static std::map<QString, DocumentiProva> fatti;
    const QString chiave = anno.cartella + QLatin1Char('\n') + parametri.firma();
    if (auto it = fatti.find(chiave); it != fatti.end())
        return it->second;
    DocumentiProva d;
    d.parametri = parametri;
    QFile f(fileStampo(anno));
    const bool pronti = f.open(QIODevice::ReadOnly) &&
                        QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')).value(0) == stampo(parametri);
    f.close();
    QElapsedTimer t;
    t.start();
    if (!pronti) {
        std::fprintf(stderr, "Writing the documents of the benchmark year ...\n");
        QFile::remove(f.fileName());
    }
    genera(anno, d, !pronti);
    if (!pronti) {
        vmxReleaseIdle();
        d.secondiCreazione = t.elapsed() / 1000.0;
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            QTextStream(&f) << stampo(parametri) << '\n';
        std::fprintf(stderr, "Written in %.1f s\n", d.secondiCreazione);
    }
    return fatti.emplace(chiave, std::move(d)).first->second;
}

}  // namespace lumera::bench
