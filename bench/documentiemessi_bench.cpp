// The issued documents on the documents year (bench/anno_documenti.h:
// 100,000 documents of the 13 kinds), with 10,000 more open delivery notes
// and delivery notes registered through the document registration (their
// stock movements written):
//   - revision: opening a 400-line delivery note (400 article and movement
//     reads) and leaving one of its code boxes (the article, the stock shown
//     as the take-back would leave it, the line and the totals of the 400)
//     (goal: under 100 ms each);
//   - "&Registra" of a revised 10-line delivery note (take-back and new
//     registration in one unit, synchronous FULL; goal median <= 20 ms) and
//     of a 200-line one (goal under 200 ms);
//   - views: the "Bolla vendita" list of open documents against a bare
//     SQLite statement reading the same fields in index order plus the
//     names by key, and against the bare statements of what the list
//     itself reads (its criterion's fields, the names in one walk of the
//     chart), checked after its timed loop to give the first bare
//     statement's rows and total; the list of every other kind, a view
//     lookup and the popup of a 400-line document (goal under 100 ms each);
//   - reprints: a lookup, the ordinary invoices of register 1 numbered 1 to
//     99999 (keys and kinds, no print) (goal under 100 ms each), and a range
//     of 1,000 delivery notes reprinted into an output that takes every page
//     and prints nothing, against the same 1,000 composed through
//     stampamodulo2 from print states filled beforehand (goal within 2x).
//
//   build-bench/bench/documentiemessi_bench

#include "bench/ambiente.h"
#include "bench/anno_documenti.h"
#include "bench/layout_bench_data.h"
#include "bench/registrazioni_prova.h"
#include "bench/sqlite_nudo.h"
#include "bench/verifica.h"
#include "company/parameters.h"
#include "company/workarchive.h"
#include "core/archives.h"
#include "core/keys.h"
#include "documents/registrazione.h"
#include "documents/revisione.h"
#include "documents/righe.h"
#include "documents/ristampa.h"
#include "documents/totali.h"
#include "documents/vistadocumento.h"
#include "ledger/chart.h"
#include "printing/layout_render.h"
#include "printing/layouts.h"
#include "vat/codiciiva.h"
#include "warehouse/articles.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>
#include <unordered_map>

using namespace lumera;
using namespace lumera::bench;

namespace {

constexpr int kBolleAperte = 10000;

// The printer: takes every page, prints nothing; the preview closes at once.
class UscitaMuta : public UscitaStampa {
public:
    int anteprime = 0;
    bool stampanteDisponibile() override { return true; }
    EsitoStampa stampa(const DocumentoStampa&, bool) override { return EsitoStampa::Stampato; }
    QString percorsoPdf(const QString&) override { return {}; }
    bool scriviPdf(const DocumentoStampa&, const QString&) override { return false; }
    EsitoStampa anteprima(SuperficieStampa&) override
    {
        ++anteprime;
        return EsitoStampa::Annullato;
    }
};

struct Ambiente : AmbienteBench {
    AnnoDocumenti documenti;
    UscitaMuta uscita;
    QString cliente;      // the customer of the registered notes
    int primaAperta = 0;  // the first of the 10,000 open delivery notes
    std::int64_t bolla400 = 0;
    QString chiave400;

    Ambiente()
    {
        const AnnoProva& a = copiaAnno();
        documenti = annoDocumenti(a);
        for (const char* c : {"fa", "ag", "mm", "ssmod", "modulo", "dataz"})
            if (!QFile::exists(vmxFileName(archivio(QString::fromLatin1(c)))))
                creaArchivio(a.cartella, QString::fromLatin1(c), a.anno, a.azienda, 0);
        apriAnnoRegistrazioni(a, {"mm", "agente", "scaclird", "scaclitr", "dati"});
        apriarchivio(QStringLiteral("dataz"));
        RecAzienda azienda;
        azienda.ragionesociale = QStringLiteral("Lumera S.p.A.");
        VmxPut(contesto().archivi.archivio[kArchivioAzienda], a.azienda, azienda, VmxWrite);
        contesto().sessione.codicemagazzino = codiceMagazzino(1);
        cliente = cercaConto(QStringLiteral("Cliente 001 S.r.l.")).voce.descrizione;

        // 10,000 open delivery notes after the year's own.
        {
            ArchivioAperto xx;
            xx.apri(archivio(QStringLiteral("xx")));
            Scrittore w(5000);
            Casuale c;
            int& bolle = documenti.contatori[QStringLiteral("bv")];
            primaAperta = bolle + 1;
            for (int k = 0; k < kBolleAperte; ++k) {
                RecDocumenti doc;
                doc.numerobollavendita = numeroDocumento(++bolle);
                doc.databollavendita = a.anno + QStringLiteral("1201");
                doc.cliente = chiaveConto(documenti.parametri.primoAggiunto + c.tra(0, documenti.parametri.clienti - 1));
                doc.codicemagazzino = QStringLiteral("01");
                doc.totalemerce = righeProva(c, doc, c.tra(1, 20));
                doc.trasportoamezzo = 2;
                doc.porto = 1;
                doc.nomevettore = QStringLiteral("Vettore 5");
                doc.numerocolli = std::int16_t(1 + k % 9);
                doc.datatrasporto = doc.databollavendita;
                w.put(xx.h, chiaveNumerata(documenti.parametri.documenti + 1 + k), doc);
            }
            contatore(QStringLiteral("bv"), bolle);
            contatore(QStringLiteral("xx"), documenti.parametri.documenti + kBolleAperte);
        }

        // The delivery note layout: 150 columns full of field codes.
        scrivimodulo(QStringLiteral("Bolla"), lumerabench::moduloPieno(), 1480);
        RecSceltaModulo scelta;
        for (int i = 0; i < 25; ++i)
            *RecSceltaModulo::type().fields[std::size_t(i)].at<QString>(scelta) = QStringLiteral("Bolla");
        aprissmod();
        VmxPut(contesto().archivi.archivio[kArchivioSceltaModulo], QStringLiteral("1"), scelta, VmxWrite);
        chiudissmod();
        parametri().impostastampante = 0;
        installaUscitaStampa(&uscita);

        // A 400-line delivery note registered, its movements written.
        const EsitoDocumento e = registraDocumento(bolla(400));
        if (!e.registrato())
            std::fprintf(stderr, "The 400-line delivery note was not registered (%d)\n", e.stato);
        bolla400 = e.numero;
        chiave400 = e.chiave;
    }

    // A delivery note of `righe` lines of the catalogue's articles for
    // "Cliente 001 S.r.l.", under the series' next number.
    RegistrazioneDocumento bolla(int righe)
    {
        RegistrazioneDocumento r;
        Documento& d = r.documento;
        d.tipo = 4;
        entraNumero(d, QStringLiteral("1"));
        d.registro = QStringLiteral("1");
        caricaSlot(d, archivioCodiciIva());
        d.numero = QString::number(++documenti.contatori[QStringLiteral("bv")]);
        d.data = QStringLiteral("30/12/") + anno->anno;
        const RicercaConto c = cercaParte(4, cliente);
        d.nomeparte = cliente;
        scegliParte(d, c.voce);
        for (int k = 1; k <= righe; ++k) {
            const auto i = std::size_t(k);
            d.codici[i] = codiceArticoloProva(k * 211);
            d.descrizioni[i] = QStringLiteral("Articolo %1").arg(k);
            d.quantitarighe[i] = 2;
            d.prezzi[i] = 10.5;
            d.importi[i] = 21;
            d.codiciiva[i] = QStringLiteral("20");
            d.contropartite[i] = kContropartitaProva;
        }
        r.totali = regoleTotali(parametri(), Edition::Euro);
        return r;
    }
    RevisioneDocumento apri(std::int64_t numero) const
    {
        RevisioneDocumento r;
        caricaSlot(r.registrazione.documento, archivioCodiciIva());
        r.registrazione.totali = regoleTotali(parametri(), Edition::Euro);
        apriRevisione(4, QStringLiteral("1"), QString::number(numero), r);
        return r;
    }
};

// ---- Revision -----------------------------------------------------------------------

void AperturaRevisione400(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    int righe = 0;
    for (auto _ : state) {
        const RevisioneDocumento r = a.apri(a.bolla400);
        if (!r.aperto())
            state.SkipWithError("not opened");
        righe = int(std::count_if(r.movimenti.begin(), r.movimenti.end(), [](const MovimentoLetto& m) { return m.trovato; }));
    }
    state.counters["movimenti"] = righe;
}

// Leaving a code box of the open 400-line note: an article it stored.
void CodiceInRevisione400(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const RevisioneDocumento r = a.apri(a.bolla400);
    Documento d = r.registrazione.documento;
    const RegoleTotali regole = r.registrazione.totali;
    const QString codice = codiceArticoloProva(200 * 211);
    for (auto _ : state) {
        const ArticoloTrovato t = cercaArticolo(codice, CercaArticoloPer::Codice);
        if (!t.trovato())
            state.SkipWithError("article not found");
        prendiArticolo(d, 200, t.articolo, codice);
        const RecMagazzino mostrato = giacenzaInRevisione(r, contesto().sessione.codicemagazzino, t.articolo);
        benchmark::DoNotOptimize(avvisiGiacenza(d.tipo, mostrato, parametri()));
        d.importi[200] = importoRiga(d, 200, regole).toDouble();
        benchmark::DoNotOptimize(calcola1(d, regole));
    }
}

// A note registered and opened (untimed), line 1 changed, "&Registra" timed.
void registraRivista(benchmark::State& state, int righe)
{
    cronometra(
        state,
        [righe] {
            Ambiente& a = ambienteBench<Ambiente>();
            const EsitoDocumento e = registraDocumento(a.bolla(righe));
            RevisioneDocumento r = a.apri(e.numero);
            RegistrazioneDocumento finestra = r.registrazione;
            finestra.documento.quantitarighe[1] = 3;
            finestra.documento.importi[1] = importoRiga(finestra.documento, 1, finestra.totali).toDouble();
            return std::pair{std::move(r), std::move(finestra)};
        },
        [](const auto& v) { return registraRevisione(v.first, v.second).registrato(); });
}

void RegistraRevisione10(benchmark::State& state) { registraRivista(state, 10); }
void RegistraRevisione200(benchmark::State& state) { registraRivista(state, 200); }

// ---- Views ---------------------------------------------------------------------------

// The bare reading of the list (below): its rows and their total.
Figure bollaVenditaNuda(benchmark::State& state);

void SospesiBollaVendita(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    std::size_t righe = 0;
    Money totale;
    for (auto _ : state) {
        const ElencoSospesi e = elencoSospesi(4, Edition::Euro);
        righe = std::size_t(e.righe.size());
        totale = e.totale;
        benchmark::DoNotOptimize(e.totale);
    }
    state.counters["righe"] = double(righe);
    stesseFigure(state, {double(righe), totale.toDouble()}, bollaVenditaNuda(state));
}

// "xx" and "pc" opened read-only with a bare statement on each; all closed
// at the end.
struct NudiXxPc {
    sqlite3* xx = nullptr;
    sqlite3* pc = nullptr;
    sqlite3_stmt* st = nullptr;
    sqlite3_stmt* nomi = nullptr;
    NudiXxPc(benchmark::State& state, const Ambiente& a, const char* sqlXx, const char* sqlPc)
    {
        sqlite3_open_v2(a.file("xx").constData(), &xx, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_open_v2(a.file("pc").constData(), &pc, SQLITE_OPEN_READONLY, nullptr);
        if (!(st = preparaNudo(state, xx, sqlXx)))
            xx = nullptr;  // closed by preparaNudo
        else if (!(nomi = preparaNudo(state, pc, sqlPc)))
            pc = nullptr;
    }
    ~NudiXxPc()
    {
        sqlite3_finalize(st);
        sqlite3_finalize(nomi);
        sqlite3_close(xx);
        sqlite3_close(pc);
    }
    bool pronti() const { return st && nomi; }
};

// The same fields of the same rows, in index order, and the names by key.
struct LetturaBolleNuda : NudiXxPc {
    explicit LetturaBolleNuda(benchmark::State& state)
        : NudiXxPc(state, ambienteBench<Ambiente>(),
                   "SELECT _k,numeroofferta,numeroconferma,numerobollaproforma,numerobollavendita,"
                   "numerofatturaproforma,numerofattura,numeroordinefornitore,numerobollacarico,"
                   "databollavendita,cliente,totalemerce,valutaestera,cambio FROM records "
                   "WHERE _i4 IS NOT NULL ORDER BY _i4,_k",
                   "SELECT descrizione FROM records WHERE _k = ?1")
    {
    }
    // One reading: the rows and their total.
    std::pair<std::size_t, double> leggi();
};

std::pair<std::size_t, double> LetturaBolleNuda::leggi()
{
    QHash<QByteArray, QByteArray> visti;
    double totale = 0;
    std::size_t righe = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (sqlite3_column_bytes(st, 6) > 0)  // invoiced
            continue;
        ++righe;
        const QByteArray k = testoNudo(st, 10).toByteArray();
        if (!visti.contains(k)) {
            sqlite3_bind_text(nomi, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
            visti.insert(k, sqlite3_step(nomi) == SQLITE_ROW ? testoNudo(nomi, 0).toByteArray() : QByteArray());
            sqlite3_reset(nomi);
        }
        double importo = sqlite3_column_double(st, 11);
        if (sqlite3_column_int(st, 12) == 1)
            importo *= sqlite3_column_double(st, 13);
        totale += importo;
        benchmark::DoNotOptimize(testoNudo(st, 4));
        benchmark::DoNotOptimize(testoNudo(st, 9));
    }
    sqlite3_reset(st);
    return {righe, totale};
}

Figure bollaVenditaNuda(benchmark::State& state)
{
    LetturaBolleNuda n(state);
    if (!n.pronti())
        return {};
    const auto [righe, totale] = n.leggi();
    return {double(righe), totale};
}

void SqliteBollaVendita(benchmark::State& state)
{
    LetturaBolleNuda n(state);
    if (!n.pronti())
        return;
    std::size_t righe = 0;
    for (auto _ : state) {
        // Kept whole, total too, through memory: GCC gave the last amount for
        // a total passed to DoNotOptimize as a double in a register.
        const auto letti = n.leggi();
        benchmark::DoNotOptimize(letti);
        righe = letti.first;
    }
    state.counters["righe"] = double(righe);
}

// The fields the list itself reads (its criterion's two stages, the
// invoice number chosen empty by the statement), and the names in one walk
// of the chart's names kept for the customers met: what the list does,
// bare.
void SqliteBollaVenditaStretta(benchmark::State& state)
{
    NudiXxPc n(state, ambienteBench<Ambiente>(),
               "SELECT _pk,numerobollavendita,numerofattura,databollavendita,cliente,totalemerce,"
               "valutaestera,cambio FROM records WHERE _i4 IS NOT NULL AND numerofattura IN ('') "
               "ORDER BY _i4,_k",
               "SELECT _pk,descrizione FROM records WHERE _k IS NOT NULL ORDER BY _k");
    if (!n.pronti())
        return;
    sqlite3_stmt* st = n.st;
    sqlite3_stmt* nomi = n.nomi;
    std::size_t righe = 0;
    for (auto _ : state) {
        QHash<QByteArray, QByteArray> clienti;
        double totale = 0;
        righe = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (testoNudo(st, 1) == "riep.")
                continue;
            ++righe;
            const QByteArrayView k = testoNudo(st, 4);
            if (!clienti.contains(QByteArray::fromRawData(k.data(), k.size())))
                clienti.insert(k.toByteArray(), QByteArray());
            double importo = sqlite3_column_double(st, 5);
            if (sqlite3_column_int(st, 6) == 1)
                importo *= sqlite3_column_double(st, 7);
            totale += importo;
            benchmark::DoNotOptimize(testoNudo(st, 0));
            benchmark::DoNotOptimize(testoNudo(st, 3));
        }
        sqlite3_reset(st);
        while (sqlite3_step(nomi) == SQLITE_ROW) {
            const QByteArrayView k = testoNudo(nomi, 0);
            const auto c = clienti.find(QByteArray::fromRawData(k.data(), k.size()));
            if (c != clienti.end())
                *c = testoNudo(nomi, 1).toByteArray();
        }
        sqlite3_reset(nomi);
        benchmark::DoNotOptimize(totale);
    }
    state.counters["righe"] = double(righe);
}

void SospesiAltriTipi(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    const int k = int(state.range(0));
    std::size_t righe = 0;
    for (auto _ : state) {
        const ElencoSospesi e = elencoSospesi(k, Edition::Euro);
        righe = std::size_t(e.righe.size());
    }
    state.counters["righe"] = double(righe);
}

void VistaPerNumero(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    for (auto _ : state) {
        const VistaTrovata v = cercaVista(8, QStringLiteral("5"), QStringLiteral("1234"));
        if (!v.trovato())
            state.SkipWithError("invoice 5/1234 not found");
        benchmark::DoNotOptimize(v.nome);
    }
}

void Popup400(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    std::size_t righe = 0;
    for (auto _ : state) {
        RecDocumenti d;
        if (leggiDocumentoVista(a.chiave400, d) != VmxOk)
            state.SkipWithError("not found");
        const ContenutoDocumento c = contenutoDocumento(d);
        righe = std::size_t(c.righe.size());
    }
    state.counters["righe"] = double(righe);
}

// ---- Reprints ----------------------------------------------------------------------------

void RistampaLookup(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const QString numero = QString::number(a.primaAperta + 4321);
    for (auto _ : state) {
        const RistampaTrovata t = cercaRistampa(4, QStringLiteral("1"), numero);
        if (!t.trovato())
            state.SkipWithError("not found");
        benchmark::DoNotOptimize(t.caselle);
    }
}

void FattureRegistro1(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    std::size_t n = 0;
    for (auto _ : state) {
        const std::vector<ConsegnaStampa> v = documentiDaRistampare(8, QStringLiteral("1"), 1, 99999);
        n = v.size();
    }
    state.counters["fatture"] = double(n);
}

double secondi(std::chrono::steady_clock::time_point da)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - da).count();
}

// 1,000 delivery notes reprinted as "OK" of the range does it, and the same
// 1,000 composed alone from print states filled beforehand, in the same run.
void Ristampa1000Bolle(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const std::int64_t dal = a.primaAperta, al = a.primaAperta + 999;
    // The print states, filled as the print fills them.
    std::vector<StatoStampa> stati;
    std::unordered_map<QString, RecMagazzino> articoli;
    {
        RecModulo modulo;
        leggimodulo(QStringLiteral("Bolla"), modulo);
        for (const ConsegnaStampa& c : documentiDaRistampare(4, QStringLiteral("1"), dal, al)) {
            StatoStampa st;
            st.edizione = Edition::Euro;
            st.fattorecambio = 1936.27;
            st.tipo = c.stampatipo;
            st.spedizione = c.spedizione;
            leggiDocumentoVista(c.chiavedocumento, st.documento);
            leggiConto(st.documento.cliente, 0, st.cliente, archivioPianoConti());
            const NumeroData nd = numeroedata(st.tipo, st.documento);
            st.numerodocumento = nd.numero;
            st.datadocumento = nd.data;
            st.totali = calcolatotali(st.documento, Edition::Euro);
            st.righeiva = righeivastampa(st.documento, st.totali.totaleimponibile, QString(),
                                         [](const QString&, int) { return QStringLiteral("Iva 20%"); })
                              .righe;
            for (const QString& codice : st.documento.codicearticolo)
                if (!codice.isEmpty() && !articoli.count(codice)) {
                    const ArticoloTrovato t = cercaArticolo(codice, CercaArticoloPer::Codice);
                    articoli.emplace(codice, t.articolo);
                }
            stati.push_back(st);
        }
    }
    RecModulo modulo;
    leggimodulo(QStringLiteral("Bolla"), modulo);
    const CercaArticolo cerca = [&articoli](const QString& codice) -> const RecMagazzino* {
        const auto it = articoli.find(codice);
        return it == articoli.end() ? nullptr : &it->second;
    };
    std::vector<double> ristampa, composizione;
    std::size_t stampati = 0;
    SuperficieStampa superficie;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        stampati = ristampaMultipla(4, QStringLiteral("1"), dal, al, superficie).size();
        ristampa.push_back(secondi(t0));
        t0 = std::chrono::steady_clock::now();
        for (const StatoStampa& base : stati) {
            StatoStampa st = base;
            stampamodulo2(modulo, st, cerca, superficie, true);
            superficie.mostraanteprima();
        }
        composizione.push_back(secondi(t0));
        state.SetIterationTime(ristampa.back());
    }
    state.counters["documenti"] = double(stampati);
    state.counters["ristampa_s"] = mediana(ristampa);
    state.counters["composizione_s"] = mediana(composizione);
    state.counters["rapporto"] = mediana(ristampa) / mediana(composizione);
}

}  // namespace

BENCHMARK(AperturaRevisione400)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(CodiceInRevisione400)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RegistraRevisione10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(RegistraRevisione200)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(SospesiBollaVendita)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SqliteBollaVendita)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SqliteBollaVenditaStretta)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SospesiAltriTipi)->DenseRange(1, 6)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(VistaPerNumero)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Popup400)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RistampaLookup)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(FattureRegistro1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Ristampa1000Bolle)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
