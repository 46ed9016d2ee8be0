#include "ledger/posting.h"

#include "core/archivi/archivio.h"
#include "core/counters.h"
#include "core/engine/unit.h"
#include "core/status.h"
#include "core/ui.h"
#include "ledger/chart.h"

#include <QHash>
#include <vector>

namespace lumera {
namespace {

struct Livello {
    const char* nome;  // how the message names the record
    int posLettura;
    int posScrittura;
};

constexpr Livello kLivelli[3] = {{"il conto", 10, 11}, {"il mastro", 13, 14}, {"il conto di secondo livello", 16, 17}};

int stato(int s)
{
    contesto().archivi.statoarchivio = s;
    return s;
}


// What a level takes: a posting's debit and credit, or a change of the
// opening balance.
struct Importi {
    Money dare, avere, iniziale;
};

// The amounts added to the totals and the balance recomputed; false when any
// of them would go beyond the range of amounts (the record is then not written).
bool aggiungi(RecPianoConti& conto, const Importi& i)
{
    const Money progdare = Money::fromDouble(conto.progdare) + i.dare;
    const Money progavere = Money::fromDouble(conto.progavere) + i.avere;
    const Money iniziale = Money::fromDouble(conto.saldoiniziale) + i.iniziale;
    if (!progdare.inRange() || !progavere.inRange() || !iniziale.inRange())
        return false;
    conto.progdare = progdare.toDouble();
    conto.progavere = progavere.toDouble();
    conto.saldoiniziale = iniziale.toDouble();
    return calcolasaldo(conto);
}

// A posting the record cannot take: through the status check as a write
// failure, then the reason.
int rifiuta(const Livello& l, const QString& motivo)
{
    const int s = stato(VmxBadValue);
    controllaerrore(Operazione::scrittura, kArchivioPc, l.posScrittura);
    ui().beep();
    ui().message(motivo, QStringLiteral("Errore"), Icon::Exclamation);
    return s;
}

// One level: lock, read, (check), add, rewrite, flush, unlock.
int aggiornalivello(int livello, const QString& chiave, const Importi& importi, QString* mastro, QString* contoSopra)
{
    const Livello& l = kLivelli[livello];
    const Archivio<RecPianoConti> pc = Archivio<RecPianoConti>::inUso();
    const QString nomeRecord = QStringLiteral("%1 %2").arg(QString::fromUtf8(l.nome), chiave);
    int s = pc.bloccaPerAggiornare(chiave, l.posLettura, nomeRecord);
    if (s != VmxOk)
        return s;
    RecPianoConti lettura;
    s = stato(leggiConto(chiave, 0, lettura, pc.handle()));
    if (s != VmxOk) {
        segnalaletturafallita(s, kArchivioPc, l.posLettura, nomeRecord);
    } else if (livello == 0 && !contoRegistrabile(lettura.tipo)) {
        // A mastro or conto would be updated twice: refuse it.
        s = rifiuta(l, QStringLiteral("Il conto %1 non è un sottoconto, un cliente, un fornitore o un agente: "
                                      "non può ricevere movimenti.")
                           .arg(chiave));
    } else if (!aggiungi(lettura, importi)) {
        s = rifiuta(l, QStringLiteral("Importo fuori limite per %1: i progressivi supererebbero il massimo gestibile.")
                           .arg(nomeRecord));
    } else {
        if (mastro)
            *mastro = lettura.mastro;
        if (contoSopra)
            *contoSopra = lettura.conto;
        // Only the totals and the balance change: the rest of the record
        // stays as stored, and the commit log keeps these four values only.
        static const QStringList kTotali{QStringLiteral("saldoiniziale"), QStringLiteral("progdare"),
                                         QStringLiteral("progavere"), QStringLiteral("saldo")};
        s = pc.riscriviCampi(chiave, lettura, kTotali, l.posScrittura);
        if (s == VmxOk)
            stato(pc.scriviSuDisco());
    }
    const int sblocco = pc.sblocca(chiave);
    if (s == VmxOk)
        stato(sblocco);
    return s;
}

}  // namespace

bool contoRegistrabile(const QString& tipo)
{
    return tipo == QLatin1String("s") || tipo == QLatin1String("c") || tipo == QLatin1String("f") ||
           tipo == QLatin1String("ag");
}

bool calcolasaldo(RecPianoConti& conto)
{
    const Money saldo =
        Money::fromDouble(conto.progdare) + Money::fromDouble(conto.saldoiniziale) - Money::fromDouble(conto.progavere);
    if (!saldo.inRange())
        return false;
    conto.saldo = saldo.toDouble();
    return true;
}

int aggiornasaldi(const QString& conto, Money dare, Money avere)
{
    return inUnita([&] {
        QString mastro, contoSopra;
        const Importi importi{dare, avere, {}};
        int s = aggiornalivello(0, conto, importi, &mastro, &contoSopra);
        if (s == VmxOk)
            s = aggiornalivello(1, mastro, importi, nullptr, nullptr);
        if (s == VmxOk)
            s = aggiornalivello(2, contoSopra, importi, nullptr, nullptr);
        return s;
    });
}

int aggiornasaldi(std::span<const MovimentoSaldo> movimenti)
{
    // In the order each key first occurs.
    struct Somme {
        std::vector<MovimentoSaldo> voci;
        QHash<QString, std::size_t> dove;
        void aggiungi(const QString& chiave, Money dare, Money avere)
        {
            const auto it = dove.constFind(chiave);
            if (it == dove.cend()) {
                dove.insert(chiave, voci.size());
                voci.push_back({chiave, dare, avere});
                return;
            }
            voci[*it].dare += dare;
            voci[*it].avere += avere;
        }
    };
    Somme conti, mastri, sopra;
    for (const MovimentoSaldo& m : movimenti)
        conti.aggiungi(m.conto, m.dare, m.avere);
    return inUnita([&] {
        for (const MovimentoSaldo& c : conti.voci) {
            QString mastro, contoSopra;
            if (const int s = aggiornalivello(0, c.conto, {c.dare, c.avere, {}}, &mastro, &contoSopra); s != VmxOk)
                return s;
            mastri.aggiungi(mastro, c.dare, c.avere);
            sopra.aggiungi(contoSopra, c.dare, c.avere);
        }
        for (const MovimentoSaldo& m : mastri.voci)
            if (const int s = aggiornalivello(1, m.conto, {m.dare, m.avere, {}}, nullptr, nullptr); s != VmxOk)
                return s;
        for (const MovimentoSaldo& c : sopra.voci)
            if (const int s = aggiornalivello(2, c.conto, {c.dare, c.avere, {}}, nullptr, nullptr); s != VmxOk)
                return s;
        return int(VmxOk);
    });
}

int aggiornasaldiiniziali(const RecPianoConti& voce, Money differenza)
{
    if (differenza.isZero() || !contoRegistrabile(voce.tipo))
        return VmxOk;
    return inUnita([&] {
        const Importi importi{{}, {}, differenza};
        int s = aggiornalivello(1, voce.mastro, importi, nullptr, nullptr);
        if (s == VmxOk)
            s = aggiornalivello(2, voce.conto, importi, nullptr, nullptr);
        return s;
    });
}

int aggiornasaldi(const QString& conto, double dare, double avere)
{
    return aggiornasaldi(conto, Money::fromDouble(dare), Money::fromDouble(avere));
}

int aggiornasaldi()
{
    const Contesto& c = contesto();
    return aggiornasaldi(c.consegne.contomovimento, c.consegne.daremovimento, c.consegne.averemovimento);
}

}  // namespace lumera
