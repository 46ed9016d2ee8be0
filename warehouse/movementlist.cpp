#include "warehouse/movementlist.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/records.h"
#include "printing/report_frame.h"
#include "warehouse/articles.h"
#include "warehouse/stock.h"

#include <QHash>

namespace lumera {

QString numeroDocumento(const QString& numero)
{
    bool numerico = false;
    const long long n = numero.trimmed().toLongLong(&numerico);
    return numerico ? formatta(n, QStringLiteral("######")) : numero;
}

const QStringList& campiElenco()
{
    static const QStringList c{QStringLiteral("tipo"),           QStringLiteral("datamovimento"),
                               QStringLiteral("numerodocumento"), QStringLiteral("codicearticolo"),
                               QStringLiteral("quantita"),       QStringLiteral("valore"),
                               QStringLiteral("codicecliente"),  QStringLiteral("magazzino")};
    return c;
}

int nomeConto(const QString& codice, QHash<QString, QString>& letti, QString& nome)
{
    nome.clear();
    if (rtrim(codice).isEmpty())
        return VmxOk;
    if (auto g = letti.constFind(codice); g != letti.cend()) {
        nome = *g;
        return VmxOk;
    }
    RecPianoConti conto;
    QString iv, pk;
    const int s = VmxGet(contesto().archivi.archivio[kArchivioPc], 0, VmxFind, codice, iv, pk, conto);
    if (s != VmxOk && s != VmxNotFound)
        return s;
    if (s == VmxOk)
        nome = conto.descrizione;
    letti.insert(codice, nome);
    return VmxOk;
}


QString rigaMovimento(const RecMovimMagazzino& m, const QString& nome)
{
    return aSinistra(m.tipo, 2) + u' ' + aSinistra(mostradata(m.datamovimento), 10) +
           aDestraTroncato(numeroDocumento(m.numerodocumento), 6) + u' ' + aSinistra(nome, 31) +
           aSinistra(m.codicearticolo, 14) + aSinistra(m.magazzino, 2) +
           aDestraTroncato(formatta(m.quantita, QStringLiteral("###,###,##0.00")), 14) +
           aDestraTroncato(formatta(m.valore, profiloEdizione().maschera(QStringLiteral("###,###,##0.00"))),
                         14);
}

QString rigaAnnullamento(const RecMovimMagazzino& m, const QString& nome, const QString& chiave)
{
    return rigaMovimento(m, nome) + QString(6, u' ') + chiave;
}

PaginaMovimenti paginaMovimenti(VmxHandle mm, const QString& dallaData, const QString& tipo, int limite,
                                const FineElenco& dopo, int posizione)
{
    PaginaMovimenti p;
    p.fine = dopo;
    if (dopo.finito)
        return p;
    const bool seguente = dopo.valida || dallaData.isEmpty();
    auto fallita = [&](int s) {
        p.righe.clear();
        p.stato = controlla(s, 5, kArchivioMm, posizione);
        return p;
    };
    if (!seguente) {
        // The find on the date counted the movement lying exactly on it
        // apart from the 500 read after it: without one of the type, 500.
        RecMovimMagazzino primo;
        QString iv, pk;
        const int s = VmxGet(mm, 2, VmxFind, dallaData, iv, pk, primo);
        if (s != VmxOk && s != VmxNotFound)
            return fallita(s);
        if (s == VmxNotFound || (!tipo.isEmpty() && primo.tipo != tipo))
            limite = std::min(limite, kRigheSeguenti);
    }
    QList<VmxCondizione> filtro;
    if (!tipo.isEmpty())
        filtro.push_back({QStringLiteral("tipo"), {tipo}});
    const VmxInizio inizio = seguente ? VmxInizio(dopo.data, dopo.chiave) : VmxInizio(dallaData);
    int s = VmxOk;
    if (limite > 0)
        s = vmxLeggiCampiDove(mm, 2, inizio, campiElenco(), filtro, [&](const VmxCampiLetti& r) {
            RigaElenco& riga = p.righe.emplace_back();
            riga.chiave = r.primaryKey();
            RecMovimMagazzino& m = riga.movimento;
            m.tipo = r.text(kElencoTipo);
            m.datamovimento = r.text(kElencoData);
            m.numerodocumento = r.text(kElencoDocumento);
            m.codicearticolo = r.text(kElencoArticolo);
            m.quantita = r.number(kElencoQuantita);
            m.valore = r.number(kElencoValore);
            m.codicecliente = r.text(kElencoConto);
            m.magazzino = r.text(kElencoMagazzino);
            return int(p.righe.size()) < limite;
        });
    if (s != VmxOk && s != VmxNotFound)
        return fallita(s);
    // Names after the walk, one read per account.
    QHash<QString, QString> letti;
    for (RigaElenco& riga : p.righe) {
        if (int n = nomeConto(riga.movimento.codicecliente, letti, riga.nomeConto); n != VmxOk)
            return fallita(n);
        riga.testo = rigaMovimento(riga.movimento, riga.nomeConto);
    }
    if (!p.righe.empty())
        p.fine = {p.righe.back().movimento.datamovimento, p.righe.back().chiave, true, false};
    p.fine.finito = s == VmxNotFound;
    return p;
}

const std::vector<TipoMovimentoElenco>& tipiElencoMovimenti(bool conProduzione)
{
    static const std::vector<TipoMovimentoElenco> tutti{
        {QStringLiteral("ca"), QStringLiteral("Carico")},
        {QStringLiteral("sc"), QStringLiteral("Scarico")},
        {QStringLiteral("rc"), QStringLiteral("Reso clienti")},
        {QStringLiteral("rf"), QStringLiteral("Reso fornitori")},
        {QStringLiteral("sg"), QStringLiteral("Scarico generico")},
        {QStringLiteral("tc"), QStringLiteral("Trasferim. carico")},
        {QStringLiteral("ts"), QStringLiteral("Trasferim. scarico")},
        {QStringLiteral("cp"), QStringLiteral("Carico da produzione")},
        {QString(), QStringLiteral("Tutti")},
    };
    static const std::vector<TipoMovimentoElenco> senzaProduzione = [] {
        std::vector<TipoMovimentoElenco> v;
        for (const TipoMovimentoElenco& t : tutti)
            if (t.codice != u"cp")
                v.push_back(t);
        return v;
    }();
    return conProduzione ? tutti : senzaProduzione;
}

EsitoAnnullamentoMovimenti annullaMovimenti(const QStringList& chiavi)
{
    EsitoAnnullamentoMovimenti e;
    if (chiavi.isEmpty())
        return e;
    e.stato = inUnita([&] {
        ArchivioAperto mm, ma;
        int s = apriAnnoCorrente(mm, QStringLiteral("mm"), kArchivioMm, 28);
        if (s == VmxOk)
            s = apriArchivioArticoli(ma);
        if (s != VmxOk)
            return s;
        for (const QString& chiave : chiavi) {
            RecMovimMagazzino m;
            QString iv, pk;
            s = VmxGet(mm.h, 0, VmxFind, chiave, iv, pk, m);
            if (s == VmxNotFound) {
                e.saltati << chiave;
                continue;
            }
            if (s != VmxOk)
                return controlla(s, 5, kArchivioMm, kPosLetturaMovimento);
            // An article without a record takes no change; any other failure stops it all.
            const QString articolo = chiaveArticolo(m.magazzino, m.codicearticolo);
            RecMagazzino a;
            s = VmxGet(ma.h, 0, VmxFind, articolo, iv, pk, a);
            if (s != VmxOk && s != VmxNotFound)
                return controlla(s, 5, kArchivioMa, kPosLetturaArticoloAnnullamento);
            if (s == VmxOk) {
                s = aggiornaArticolo(ma.h, articolo, {kPosLetturaArticoloAnnullamento, kPosRiscritturaArticoloAnnullamento},
                                     [&](RecMagazzino& r) { applicamovimento(r, m.tipo, m.quantita, m.valore, -1); });
                if (s != VmxOk)
                    return s;
            } else {
                e.senzaArticolo << chiave;
            }
            s = controlla(VmxDelete(mm.h, chiave), 6, kArchivioMm, kPosEliminazioneMovimento);
            if (s != VmxOk)
                return s;
            e.annullati << chiave;
        }
        return int(VmxOk);
    });
    if (e.stato != VmxOk)
        e = EsitoAnnullamentoMovimenti{e.stato, {}, {}, {}};
    return e;
}

}  // namespace lumera
