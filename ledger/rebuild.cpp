#include "ledger/rebuild.h"

#include "core/archivi/archivio.h"
#include "core/counters.h"
#include "core/engine/unit.h"
#include "core/keys.h"
#include "core/money.h"
#include "core/records.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "ledger/postedlines.h"
#include "ledger/posting.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace lumera {
namespace {
// Status-check positions.
constexpr int kPosContatore = 1088;   // lock and read of counter "mc"
constexpr int kPosLetturaPc = 1089;   // the scan of the chart
constexpr int kPosScritturaPc = 1090; // the rewrite of an entry
constexpr int kPosAperturaMc = 1096;  // opening the journal
constexpr int kPosLetturaMc = 1097;   // the scan of the journal
constexpr int kPosChiusuraMc = 1098;

struct Totali {
    Money dare, avere;
};

// The totals of the lines per account key: a table by number for the
// five-digit keys every entry has, a hash for anything else a line may hold.
class TotaliPerConto {
public:
    Totali& at(QByteArrayView chiave)
    {
        if (const int n = numeroChiaveConto(chiave); n >= 0) {
            usati_[size_t(n)] = true;
            return numerati_[size_t(n)];
        }
        return altri_[rtrim(QString::fromUtf8(chiave))];
    }
    // Every key met, in key order.
    std::map<QString, Totali> tutti() const
    {
        std::map<QString, Totali> out(altri_.begin(), altri_.end());
        for (size_t n = 0; n < usati_.size(); ++n)
            if (usati_[n])
                out[chiaveConto(std::int64_t(n))] = numerati_[n];
        return out;
    }

private:
    std::vector<Totali> numerati_ = std::vector<Totali>(kNumeriConto);
    std::vector<bool> usati_ = std::vector<bool>(kNumeriConto);
    std::map<QString, Totali> altri_;
};

// The fields read of each line, in this order.
enum CampoRiga { kData, kConto, kDare, kAvere, kTipo, kNumero };
const QStringList& campiRiga()
{
    static const QStringList c{QStringLiteral("dataregistrazione"), QStringLiteral("sottoconto"), QStringLiteral("dare"),
                               QStringLiteral("avere"),             QStringLiteral("tiporegistrazione"),
                               QStringLiteral("numeroregistrazione")};
    return c;
}

// Reads the lines of year `anno` in journal order (index 12), calling `riga`
// for each. Returns 0 at the end of the year's lines, or the status of a
// failed read (reported).
int leggiRigheAnno(VmxHandle mc, const QString& anno, const std::function<void(const VmxCampiLetti&)>& riga)
{
    const QByteArray prefisso = anno.toUtf8();
    const int s = vmxLeggiCampi(mc, 12, anno, campiRiga(), [&](const VmxCampiLetti& r) {
        // The year's lines stand together on the index: the first of another year ends them.
        if (!r.bytes(kData).startsWith(prefisso))
            return false;
        riga(r);
        return true;
    });
    if (s == VmxOk || s == VmxNotFound)
        return VmxOk;
    return controlla(s, Operazione::lettura, kArchivioMc, kPosLetturaMc);
}

// Every entry of the chart, by key.
int leggiPiano(VmxHandle pc, std::map<QString, RecPianoConti>& voci, int posizione = kPosLetturaPc)
{
    int s = Archivio<RecPianoConti>(pc).inizio(0, posizione);
    if (s != VmxOk)
        return s;
    RecPianoConti r;
    s = scorri(
        pc, 0, r,
        [&](const QString&, const QString& chiave) {
            voci.emplace(chiave, r);
            return true;
        },
        kArchivioPc, posizione);
    return s == VmxNotFound ? VmxOk : s;
}

// A line that cannot be carried to the balances: told once per key.
void segnalaSaltato(const QString& chiave, const QString& motivo)
{
    ui().beep();
    ui().message(QStringLiteral("Le righe di prima nota sul conto %1 non sono state riportate nei progressivi: %2.")
                     .arg(chiave, motivo),
                 QStringLiteral("Ricostruzione progressivi"), Icon::Exclamation);
}

// The rebuild itself, inside the caller's unit and under its lock on "mc".
// 0 or the status that stopped it (reported).
int ricalcolaProgressivi(VmxHandle pc, VmxHandle pr, const QString& archivioMc, const QString& anno,
                         const AvanzamentoRicostruzione& avanzamento, EsitoRicostruzione& esito)
{
    // The last line number sizes the progress; a missing counter only leaves it unsized.
    const Letto<RecProgressivi> contatore = Archivio<RecProgressivi>(pr).leggi(QStringLiteral("mc"));
    int s = contatore.stato;
    if (s != VmxOk && s != VmxNotFound)
        return controlla(s, Operazione::lettura, kArchivioPr, kPosContatore);
    std::int64_t totale = s == VmxOk ? std::max<std::int64_t>(0, contatore.record.numero) : 0;

    ArchivioAperto mc;
    s = mc.apri(archivioMc);
    if (s != VmxOk)
        return controlla(s, Operazione::apertura, kArchivioMc, kPosAperturaMc);

    // Totals per key named by the lines; the opening registration's lines
    // counted per registration, to tell its account lines from its transit lines.
    TotaliPerConto perConto;
    QHash<QByteArray, int> righeApertura;
    const std::int64_t passo = 256;
    std::int64_t prossimo = passo;
    if (avanzamento)
        avanzamento(0, totale);
    s = leggiRigheAnno(mc.h, anno, [&](const VmxCampiLetti& r) {
        ++esito.righeLette;
        bool riportata = true;
        if (r.bytes(kTipo) == QByteArrayView("ap"))
            riportata = rigaContabilizzata(QStringLiteral("ap"), ++righeApertura[r.bytes(kNumero).toByteArray()]);
        if (riportata) {
            Totali& t = perConto.at(r.bytes(kConto));
            t.dare += Money::fromDouble(r.number(kDare));
            t.avere += Money::fromDouble(r.number(kAvere));
            ++esito.righeRiportate;
        }
        if (esito.righeLette >= prossimo) {
            totale = std::max(totale, esito.righeLette);
            prossimo = esito.righeLette + std::max(passo, totale / 100);
            if (avanzamento)
                avanzamento(esito.righeLette, totale);
        }
    });
    if (s != VmxOk)
        return s;
    s = controlla(mc.chiudi(), Operazione::chiusura, kArchivioMc, kPosChiusuraMc);
    if (s != VmxOk)
        return s;

    std::map<QString, RecPianoConti> voci;
    s = leggiPiano(pc, voci);
    if (s != VmxOk)
        return s;

    // Every entry from zero, then each key's totals on the entry, its mastro
    // and its conto, as the live posting adds them. A mastro's and a conto's
    // opening balance is the sum of those of the entries below them.
    const Archivio<RecPianoConti> piano(pc);
    std::map<QString, Totali> nuovi;
    std::map<QString, Money> iniziali = saldiInizialiDiRiepilogo(voci);
    for (const auto& v : voci)
        nuovi[v.first];
    for (const auto& [chiave, t] : perConto.tutti()) {
        const auto voce = voci.find(chiave);
        QString motivo;
        if (voce == voci.end())
            motivo = QStringLiteral("il conto non risulta registrato nel piano dei conti");
        else if (!contoRegistrabile(voce->second.tipo))
            motivo = QStringLiteral("è un mastro o un conto, che non riceve movimenti");
        else if (!voci.count(voce->second.mastro))
            motivo = QStringLiteral("il suo mastro %1 non risulta registrato").arg(voce->second.mastro);
        else if (!voci.count(voce->second.conto))
            motivo = QStringLiteral("il suo conto %1 non risulta registrato").arg(voce->second.conto);
        if (!motivo.isEmpty()) {
            segnalaSaltato(chiave, motivo);
            esito.contiSaltati.push_back(chiave);
            continue;
        }
        for (const QString& k : {chiave, voce->second.mastro, voce->second.conto}) {
            Totali& n = nuovi[k];
            n.dare += t.dare;
            n.avere += t.avere;
        }
    }

    for (auto& [chiave, voce] : voci) {
        const Totali& t = nuovi[chiave];
        RecPianoConti scrittura = voce;
        const Money iniziale = contoRegistrabile(voce.tipo) ? Money::fromDouble(voce.saldoiniziale) : iniziali[chiave];
        const bool inLimite = t.dare.inRange() && t.avere.inRange() && iniziale.inRange();
        if (inLimite) {
            scrittura.progdare = t.dare.toDouble();
            scrittura.progavere = t.avere.toDouble();
            scrittura.saldoiniziale = iniziale.toDouble();
        }
        if (!inLimite || !calcolasaldo(scrittura)) {
            controlla(VmxBadValue, Operazione::scrittura, kArchivioPc, kPosScritturaPc);
            ui().beep();
            ui().message(QStringLiteral("Importo fuori limite per il conto %1: i progressivi supererebbero il massimo "
                                        "gestibile.")
                             .arg(chiave),
                         QStringLiteral("Errore"), Icon::Exclamation);
            return VmxBadValue;
        }
        s = piano.riscrivi(chiave, scrittura, kPosScritturaPc);
        if (s != VmxOk)
            return s;
    }
    contesto().archivi.statoarchivio = piano.scriviSuDisco();
    if (avanzamento)
        avanzamento(std::max(totale, esito.righeLette), std::max(totale, esito.righeLette));
    return int(VmxOk);
}

}  // namespace

std::map<QString, Money> saldiInizialiDiRiepilogo(const std::map<QString, RecPianoConti>& voci)
{
    std::map<QString, Money> somme;
    for (const auto& [chiave, voce] : voci)
        if (!contoRegistrabile(voce.tipo))
            somme[chiave];
    for (const auto& [chiave, voce] : voci) {
        if (!contoRegistrabile(voce.tipo))
            continue;
        for (const QString& k : {voce.mastro, voce.conto})
            if (const auto it = somme.find(k); it != somme.end())
                it->second += Money::fromDouble(voce.saldoiniziale);
    }
    return somme;
}

int allineaSaldiInizialiDiRiepilogo(VmxHandle pc, int posLettura, int posScrittura)
{
    std::map<QString, RecPianoConti> voci;
    int s = leggiPiano(pc, voci, posLettura);
    if (s != VmxOk)
        return s;
    for (const auto& [chiave, somma] : saldiInizialiDiRiepilogo(voci)) {
        RecPianoConti scrittura = voci.at(chiave);
        if (Money::fromDouble(scrittura.saldoiniziale) == somma)
            continue;
        scrittura.saldoiniziale = somma.toDouble();
        if (!somma.inRange() || !calcolasaldo(scrittura))
            return controlla(VmxBadValue, Operazione::scrittura, kArchivioPc, posScrittura);
        s = Archivio<RecPianoConti>(pc).riscrivi(chiave, scrittura, posScrittura);
        if (s != VmxOk)
            return s;
    }
    return VmxOk;
}

EsitoRicostruzione ricostruisciprogressivi(VmxHandle pc, VmxHandle pr, const QString& archivioMc, const QString& anno,
                                           const AvanzamentoRicostruzione& avanzamento)
{
    EsitoRicostruzione esito;
    BusyScope attesa;
    bool bloccato = false;
    const Archivio<RecProgressivi> progressivi(pr);
    esito.stato = inUnita([&] {
        // Registrations wait on this lock: nothing lands while the balances are rebuilt.
        const int s = progressivi.bloccaPerAggiornare(QStringLiteral("mc"), kPosContatore,
                                                      QStringLiteral("il progressivo \"mc\""));
        if (s != VmxOk)
            return s;
        bloccato = true;
        return ricalcolaProgressivi(pc, pr, archivioMc, anno, avanzamento, esito);
    });
    if (bloccato)
        progressivi.sblocca(QStringLiteral("mc"));
    return esito;
}

EsitoRicostruzione ricostruisciprogressivi(const AvanzamentoRicostruzione& avanzamento)
{
    const Contesto& c = contesto();
    return ricostruisciprogressivi(
        c.archivi.archivio[kArchivioPc], c.archivi.archivio[kArchivioPr],
        nomeArchivio(c.sessione.cartelladati, QStringLiteral("mc"), c.sessione.annolavoro, c.sessione.codiceazienda),
        c.sessione.annolavoro, avanzamento);
}

}  // namespace lumera
