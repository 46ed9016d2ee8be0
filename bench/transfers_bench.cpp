// The two year-end transfers into the year opened after a copy of the
// benchmark year, each one unit with synchronous FULL, undone between runs
// (not timed):
//   - the transfer of open items: the benchmark year's journal with
//     collections added that settle nine items in ten, its due dates with
//     nine in ten collected or paid; the reading and grouping of the journal
//     against a bare SQLite grouped sum on the same file, the items on the
//     same accounts, both checked to carry the same lines (goal: within
//     1.5x),
//     the whole transfer (goal: under 10 s), the carried lines checked per
//     account against the open items summed apart, to the cent;
//   - the transfer of suspended documents from a previous year holding
//     100,000 documents of every kind (1 to 20 lines, one in 500 of 400), 2,000
//     of them suspended across the five kinds (goal: under 5 s), each copy
//     checked equal to its source field by field.
//
//   LUMERA_BENCH_DATA=<folder of the benchmark year> build/bench/transfers_bench

#include "bench/ambiente.h"
#include "bench/anno_documenti.h"
#include "bench/generator_support.h"
#include "bench/sqlite_nudo.h"
#include "bench/verifica.h"
#include "bench/year_generator.h"
#include "company/newyear.h"
#include "company/workarchive.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "core/keys.h"
#include "core/money.h"
#include "core/records.h"
#include "documents/tipidocumento.h"
#include "yearend/openingbalances.h"
#include "yearend/openitems.h"
#include "yearend/suspendeddocuments.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <map>

using namespace lumera;
using namespace lumera::bench;

namespace {

void ctVuoto()
{
    ArchivioAperto ct;
    apriAnnoCorrente(ct, QStringLiteral("ct"), kArchivioCt, 0);
    VmxPut(ct.h, QStringLiteral("1"), RecCt{}, VmxWrite);
}

std::int32_t valore(const QString& contatore)
{
    RecProgressivi r;
    QString iv, pk;
    VmxGet(contesto().archivi.archivio[kArchivioPr], 0, VmxFind, contatore, iv, pk, r);
    return r.numero;
}

void imposta(const QString& contatore, std::int32_t n)
{
    RecProgressivi r;
    QString iv, pk;
    VmxGet(contesto().archivi.archivio[kArchivioPr], 0, VmxFind, contatore, iv, pk, r);
    r.numero = n;
    VmxPut(contesto().archivi.archivio[kArchivioPr], contatore, r, VmxWrite);
}

// Removes the records of archive `codice` of the working year above number
// `n` and sets the counter back to it: the transfer undone.
template <class R>
void togliDopo(const char* codice, const QString& contatore, std::int32_t n)
{
    ArchivioAperto a;
    apriAnnoCorrente(a, QLatin1String(codice), 0, 0);
    std::vector<QString> chiavi;
    vmxLeggiCampi(a.h, 0, chiaveNumerata(n + 1), {}, [&](const VmxCampiLetti& r) {
        chiavi.push_back(r.primaryKey());
        return true;
    });
    Unit u;
    for (const QString& k : chiavi)
        VmxDelete(a.h, k);
    imposta(contatore, n);
    u.commit();
}

// A copy of the benchmark year, completed by `precedente` (working year
// then), and the year opened after it, in which `dopo` reads the counters.
struct AnnoDopo : AmbienteBench {
    AnnoProva dopo;
    void prepara(const std::function<void()>& precedente, const std::function<void()>& seguente)
    {
        const AnnoProva& a = apriAnno(copiaAnno());
        precedente();
        ctVuoto();
        chiudiAnnoProva();
        nuovoAnno(a.cartella, a.azienda, a.anno, annoSuccessivo(a.anno));
        dopo = a;
        dopo.anno = annoSuccessivo(a.anno);
        apriAnnoProva(dopo);
        ctVuoto();
        seguente();
        chiudiAnnoProva();
    }
};

// ---- Open items --------------------------------------------------------

struct Partite : AnnoDopo {
    std::int32_t mc = 0, sd = 0, sf = 0, ag = 0;
    Partite()
    {
        prepara([this] { saldaNoveSuDieci(); },
                [this] {
                    mc = valore(QStringLiteral("mc"));
                    sd = valore(QStringLiteral("scaclird"));
                    sf = valore(QStringLiteral("scafornrd"));
                    ag = valore(QStringLiteral("agente"));
                });
    }
    // A settling line on nine items in ten; nine due dates in ten collected or paid.
    void saldaNoveSuDieci()
    {
        ArchivioAperto giornale;
        giornale.apri(archivio(QStringLiteral("mc")));
        struct Voce {
            QString conto;
            Money saldo;
        };
        std::map<QString, Voce> partite;
        vmxLeggiCampi(giornale.h, 10, QStringLiteral("\x01"),
                      {QStringLiteral("partita"), QStringLiteral("sottoconto"), QStringLiteral("dare"), QStringLiteral("avere")},
                      [&](const VmxCampiLetti& r) {
                          Voce& v = partite[r.text(0)];
                          v.conto = r.text(1);
                          v.saldo += Money::fromDouble(r.number(2)) - Money::fromDouble(r.number(3));
                          return true;
                      });
        std::int64_t numero = valore(QStringLiteral("mc"));
        int n = 0;
        Scrittore w;
        for (const auto& [partita, v] : partite) {
            if (++n % 10 == 0 || v.saldo.isZero())
                continue;
            RecMovContabili l;
            l.dataregistrazione = anno->anno + QStringLiteral("1231");
            l.sottoconto = v.conto;
            (v.saldo.isNegative() ? l.dare : l.avere) = v.saldo.abs().toDouble();
            l.partita = partita;
            l.numeroregistrazione = QString::number(++numero);
            l.descrizione = QStringLiteral("Incasso");
            l.tiporegistrazione = QStringLiteral("in");
            w.put(giornale.h, chiaveNumerata(numero), l);
        }
        w.fine();
        imposta(QStringLiteral("mc"), std::int32_t(numero));
        chiudi<RecScadClientiRd>("sd", &RecScadClientiRd::dataincasso);
        chiudi<RecScadFornitori>("sf", &RecScadFornitori::datapagamento);
    }
    template <class R>
    void chiudi(const char* codice, QString R::*data)
    {
        ArchivioAperto a;
        a.apri(archivio(QLatin1String(codice)));
        std::vector<QString> chiavi;
        vmxLeggiCampi(a.h, 0, QString(), {}, [&](const VmxCampiLetti& r) {
            chiavi.push_back(r.primaryKey());
            return true;
        });
        Unit u;
        R r;
        r.*data = anno->anno + QStringLiteral("1231");
        for (size_t i = 0; i < chiavi.size(); ++i)
            if (i % 10 != 0)
                vmxRiscriviCampi(a.h, chiavi[i], r, {QString::fromLatin1(codice) == u"sd" ? QStringLiteral("dataincasso")
                                                                                           : QStringLiteral("datapagamento")});
        u.commit();
    }
    QString precedente(const char* codice) const
    {
        return nomeArchivio(anno->cartella, QLatin1String(codice), anno->anno, anno->azienda);
    }
};

Figure partiteNude(const Partite& p, benchmark::State* state);

void LetturaPartite(benchmark::State& state)
{
    Partite& p = ambienteBench<Partite>();
    apriAnnoProva(p.dopo);
    impostaAnnoPrecedente();
    ArchivioAperto mc;
    mc.apri(p.precedente("mc"));
    std::vector<QString> r;
    for (auto _ : state) {
        r.clear();
        if (righePartiteAperte(mc.h, r) != VmxOk) {
            state.SkipWithError("read failed");
            break;
        }
    }
    state.counters["righe_da_riportare"] = double(r.size());
    mc.chiudi();
    chiudiAnnoProva();
    double numeri = 0;
    for (const QString& k : r)
        numeri += double(k.toLongLong());
    stesseFigure(state, {double(r.size()), numeri}, partiteNude(p, nullptr));
}

// The same grouping by bare SQLite: the previous year's lines with an
// open-item key on the customers, suppliers and agents of the working
// year's chart (attached), summed per item; an item whose sum is not zero
// to half a cent (the amounts are cents, summed in doubles) is open. The
// lines of the open items and the sum of their numbers.
Figure partiteNude(const Partite& p, benchmark::State* state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(vmxFileName(p.precedente("mc")).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray pc = vmxFileName(nomeArchivio(p.dopo.cartella, QStringLiteral("pc"), p.dopo.anno, p.dopo.azienda)).toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "ATTACH ?1 AS pc", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, pc.constData(), int(pc.size()), SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db,
                       "SELECT count(*), sum(_pk + 0), sum(\"dare\") - sum(\"avere\") FROM records WHERE \"partita\" <> '' "
                       "AND \"sottoconto\" IN (SELECT _pk FROM pc.records WHERE trim(\"tipo\") IN ('c', 'f', 'ag')) "
                       "GROUP BY \"partita\"",
                       -1, &st, nullptr);
    Figure f;
    auto corsa = [&] {
        double righe = 0, numeri = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            if (std::fabs(sqlite3_column_double(st, 2)) >= 0.005) {
                righe += sqlite3_column_double(st, 0);
                numeri += sqlite3_column_double(st, 1);
            }
        sqlite3_reset(st);
        f = {righe, numeri};
    };
    giraNudo(state, corsa);
    if (state)
        state->counters["righe_da_riportare"] = f[0];
    sqlite3_finalize(st);
    sqlite3_close(db);
    return f;
}

void SqlitePartite(benchmark::State& state) { partiteNude(ambienteBench<Partite>(), &state); }

// Per account, the carried lines against the open items summed by SQLite.
bool verificaPartite(const Partite& p, int& conti)
{
    std::map<QString, Money> attesi, riportati;
    sqlite3* db = nullptr;
    sqlite3_open_v2(vmxFileName(p.precedente("mc")).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT \"partita\", \"sottoconto\", \"dare\", \"avere\" FROM records WHERE \"partita\" <> '' "
                       "ORDER BY \"partita\"",
                       -1, &st, nullptr);
    std::map<QString, std::map<QString, Money>> perPartita;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString partita = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        const QString conto = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        perPartita[partita][conto] += roundMoney(Money::fromDouble(sqlite3_column_double(st, 2)), Rounding::CentHalfUp)
                                      - roundMoney(Money::fromDouble(sqlite3_column_double(st, 3)), Rounding::CentHalfUp);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Every line of the benchmark year's items is on a customer or a supplier.
    for (const auto& [partita, conti] : perPartita) {
        Money somma;
        for (const auto& [c, m] : conti)
            somma += m;
        if (!somma.isZero())
            for (const auto& [c, m] : conti)
                attesi[c] += m;
    }
    ArchivioAperto mc;
    apriAnnoCorrente(mc, QStringLiteral("mc"), 0, 0);
    vmxLeggiCampi(mc.h, 0, chiaveNumerata(p.mc + 1), {QStringLiteral("sottoconto"), QStringLiteral("dare"), QStringLiteral("avere")},
                  [&](const VmxCampiLetti& r) {
                      riportati[r.text(0)] += Money::fromDouble(r.number(1)) - Money::fromDouble(r.number(2));
                      return true;
                  });
    conti = int(riportati.size());
    std::erase_if(attesi, [](const auto& e) { return e.second.isZero(); });
    std::erase_if(riportati, [](const auto& e) { return e.second.isZero(); });
    return attesi == riportati;
}

void TrasferimentoPartite(benchmark::State& state)
{
    Partite& p = ambienteBench<Partite>();
    apriAnnoProva(p.dopo);
    impostaAnnoPrecedente();
    int righe = 0, conti = 0;
    bool verificato = false;
    for (auto _ : state) {
        if (trasferisciPartiteAperte(true, false) != EsitoTrasferimento::Trasferito) {
            state.SkipWithError("not transferred");
            break;
        }
        state.PauseTiming();
        righe = valore(QStringLiteral("mc")) - p.mc;
        if (!verificato) {
            if (!verificaPartite(p, conti)) {
                state.SkipWithError("carried lines differ from the open items");
                break;
            }
            verificato = true;
        }
        togliDopo<RecMovContabili>("mc", QStringLiteral("mc"), p.mc);
        togliDopo<RecScadClientiRd>("sd", QStringLiteral("scaclird"), p.sd);
        togliDopo<RecScadFornitori>("sf", QStringLiteral("scafornrd"), p.sf);
        togliDopo<RecAgente>("ag", QStringLiteral("agente"), p.ag);
        ctVuoto();
        state.ResumeTiming();
    }
    state.counters["righe"] = righe;
    state.counters["conti_verificati"] = conti;
    chiudiAnnoProva();
}

// ---- Suspended documents -----------------------------------------------

constexpr int kSospesiPerTipo = 400;

struct Documenti : AnnoDopo {
    std::int32_t xx = 0;
    Documenti()
    {
        prepara([this] { documenti(); }, [this] { xx = valore(QStringLiteral("xx")); });
    }
    // The documents year's 100,000 documents, all but 400 of each kind
    // taken on into an invoice or a goods-in note.
    void documenti()
    {
        Casuale c;
        ArchivioAperto xx;
        xx.apri(archivio(QStringLiteral("xx")));
        Scrittore w(5000);
        int sospesi[5] = {};
        for (int n = 1; n <= 100000; ++n) {
            const RegoleDocumento& r = regoleDocumento(tipoProva(c));
            const QString registro = QString::number(c.tra(1, 9));
            RecDocumenti doc;
            *campoNumeroDocumento(doc, r.tipodocumento) = QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
            doc.registro = registro;
            doc.cliente = chiaveConto(1 + c.tra(0, 499));
            doc.totalemerce = righeProva(c, doc, n % 500 == 0 ? 400 : c.tra(1, 20));
            for (int p = 0; p < 5; ++p)
                if (documentoSospeso(p, doc) && sospesi[p]++ >= kSospesiPerTipo)
                    (p == 4 ? doc.numerobollacarico : doc.numerofattura) = QStringLiteral("riep.");
            w.put(xx.h, chiaveNumerata(n), doc);
        }
        w.fine();
        imposta(QStringLiteral("xx"), 100000);
    }
};

// Each copy against its source: the sources in the passes' order, each
// kind's in its index order.
bool verificaDocumenti(const Documenti& d, int& copie)
{
    ArchivioAperto prec, corr;
    prec.apri(nomeArchivio(d.anno->cartella, QStringLiteral("xx"), d.anno->anno, d.anno->azienda));
    apriAnnoCorrente(corr, QStringLiteral("xx"), 0, 0);
    const int indici[5] = {1, 3, 2, 5, 10};
    std::vector<QString> sorgenti;
    for (int p = 0; p < 5; ++p) {
        RecDocumenti r;
        QString iv, pk;
        VmxBOF(prec.h, indici[p]);
        while (VmxGet(prec.h, indici[p], VmxNext, QString(), iv, pk, r) == VmxOk) {
            if (documentoSospeso(p, r))
                sorgenti.push_back(pk);
        }
    }
    copie = 0;
    for (const QString& s : sorgenti) {
        RecDocumenti a, b;
        QString iv, pk;
        if (VmxGet(prec.h, 0, VmxFind, s, iv, pk, a) != VmxOk
            || VmxGet(corr.h, 0, VmxFind, chiaveNumerata(d.xx + 1 + copie), iv, pk, b) != VmxOk
            || !RecDocumenti::type().equal(a, b))
            return false;
        ++copie;
    }
    return copie == 5 * kSospesiPerTipo;
}

void TrasferimentoDocumenti(benchmark::State& state)
{
    Documenti& d = ambienteBench<Documenti>();
    apriAnnoProva(d.dopo);
    impostaAnnoPrecedente();
    int copie = 0;
    bool verificato = false;
    for (auto _ : state) {
        if (trasferisciDocumentiSospesi({}) != EsitoTrasferimento::Trasferito) {
            state.SkipWithError("not transferred");
            break;
        }
        state.PauseTiming();
        if (!verificato) {
            if (!verificaDocumenti(d, copie)) {
                state.SkipWithError("a copy differs from its source");
                break;
            }
            verificato = true;
        }
        togliDopo<RecDocumenti>("xx", QStringLiteral("xx"), d.xx);
        ctVuoto();
        state.ResumeTiming();
    }
    state.counters["copie"] = copie;
    chiudiAnnoProva();
}

}  // namespace

BENCHMARK(LetturaPartite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SqlitePartite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(TrasferimentoPartite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TrasferimentoDocumenti)->Unit(benchmark::kMillisecond)->Iterations(3);
