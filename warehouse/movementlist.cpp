#include "warehouse/movementlist.h"

#include "core/archivi/archivio.h"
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
    const Letto<RecPianoConti> conto = leggiAnagrafica(codice);
    if (!conto.trovato() && !conto.mancante())
        return conto.stato;
    if (conto.trovato())
        nome = conto.record.descrizione;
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
        p.stato = controlla(s, Operazione::lettura, Archivio<RecMovimMagazzino>::numero(), posizione);
        return p;
    };
    if (!seguente) {
        // The find on the date counted the movement lying exactly on it
        // apart from the 500 read after it: without one of the type, 500.
        const Letto<RecMovimMagazzino> primo = Archivio<RecMovimMagazzino>(mm).trova(2, dallaData);
        if (!primo.trovato() && !primo.mancante())
            return fallita(primo.stato);
        if (primo.mancante() || (!tipo.isEmpty() && primo.record.tipo != tipo))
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
        ArchivioProprio<RecMovimMagazzino> mm;
        ArchivioProprio<RecMagazzino> ma;
        int s = mm.apri(28);
        if (s == VmxOk)
            s = apriArchivioArticoli(ma);
        if (s != VmxOk)
            return s;
        for (const QString& chiave : chiavi) {
            const Letto<RecMovimMagazzino> letto = mm.leggi(chiave);
            s = letto.stato;
            if (s == VmxNotFound) {
                e.saltati << chiave;
                continue;
            }
            if (s != VmxOk)
                return controlla(s, Operazione::lettura, mm.numero(), kPosLetturaMovimento);
            const RecMovimMagazzino& m = letto.record;
            // An article without a record takes no change; any other failure stops it all.
            s = leggiArticolo(ma, m.magazzino, m.codicearticolo).stato;
            if (s != VmxOk && s != VmxNotFound)
                return controlla(s, Operazione::lettura, ma.numero(), kPosLetturaArticoloAnnullamento);
            if (s == VmxOk) {
                s = aggiornaArticolo(ma.handle(), chiaveArticolo(m.magazzino, m.codicearticolo), {kPosLetturaArticoloAnnullamento, kPosRiscritturaArticoloAnnullamento},
                                     [&](RecMagazzino& r) { applicamovimento(r, m.tipo, m.quantita, m.valore, -1); });
                if (s != VmxOk)
                    return s;
            } else {
                e.senzaArticolo << chiave;
            }
            s = mm.cancella(chiave, kPosEliminazioneMovimento);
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
