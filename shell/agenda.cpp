#include "shell/agenda.h"

#include "core/archivi/archivio.h"
#include "core/keys.h"

namespace lumera {
namespace {

constexpr int PosizioneScrittura = 1289;
constexpr int PosizioneApertura = 1291;
constexpr int PosizioneCancellazione = 1292;
constexpr int PosizioneChiusura = 1293;

const QDate& origine()
{
    static const QDate d(1899, 12, 30);
    return d;
}

using Diario = Archivio<RecAgenda>;

VmxHandle& handle() { return contesto().archivi.archivio[Diario::numero()]; }

}  // namespace

int numerogiorno(const QDate& data) { return int(numeroGiorno(data)); }

QDate datadagiorno(int giorno) { return origine().addDays(giorno); }

QString testoFineRicerca() { return QStringLiteral("Fine ricerca"); }
QString titoloAgenda() { return QStringLiteral("Agenda"); }

Agenda::~Agenda() { chiudi(); }

bool Agenda::apri()
{
    if (aperto_)
        return true;
    Contesto& c = contesto();
    const ArchiveInfo* a = archiveByCode(QStringLiteral("gg"));
    const QString nome = archiveName(*a, c.sessione.cartelladati, {}, {});
    c.archivi.statoarchivio = VmxOpen(nome, 0, 3, handle(), passwordArchivi());
    controllaerrore(Operazione::apertura, Diario::numero(), PosizioneApertura);
    aperto_ = c.archivi.statoarchivio == 0;
    return aperto_;
}

void Agenda::chiudi()
{
    if (!aperto_)
        return;
    Contesto& c = contesto();
    c.archivi.statoarchivio = VmxClose(handle());
    controllaerrore(Operazione::chiusura, Diario::numero(), PosizioneChiusura);
    aperto_ = false;
}

RecAgenda Agenda::mostra(int giorno)
{
    giorno_ = giorno;
    RecAgenda nota;
    if (!aperto_)
        return nota;
    if (const auto letta = Diario::inUso().leggi(chiaveAgenda(giorno, contesto().sessione.utente)); letta.trovato())
        nota = letta.record;
    return nota;
}

int Agenda::registra(const QString& testo, const QString& rtf)
{
    Contesto& c = contesto();
    const QString chiave = chiaveAgenda(giorno_, c.sessione.utente);
    if (testo.isEmpty()) {
        // An emptied note goes, or its last text would come back.
        int s = Diario::inUso().cancella(chiave);
        if (s == VmxNoKey || s == VmxNotFound)
            s = VmxOk;
        return controlla(s, Operazione::cancellazione, Diario::numero(), PosizioneCancellazione);
    }
    RecAgenda nota;
    nota.testo = testo;
    nota.testortf = rtf;
    return Diario::inUso().scrivi(chiave, nota, PosizioneScrittura);
}

std::optional<Agenda::Trovato> Agenda::cerca(int partenza, const QString& testo, bool avanti)
{
    if (testo.isEmpty() || !aperto_)
        return std::nullopt;
    const QString utente = contesto().sessione.utente;
    const Diario gg = Diario::inUso();
    // Stands on the starting day, or where it would be: the next read goes on from there.
    gg.trova(0, chiaveAgenda(partenza, utente));
    auto passo = [&] { return avanti ? gg.successivo(0) : gg.precedente(0); };

    std::optional<Trovato> trovato;
    for (Letto<RecAgenda> l = passo(); l.trovato(); l = passo()) {
        if (l.chiave.mid(8) != utente)
            continue;
        const qsizetype p = l.record.testo.indexOf(testo, 0, Qt::CaseInsensitive);
        if (p < 0)
            continue;
        bool ok = false;
        const int giorno = l.chiave.left(8).toInt(&ok);
        if (ok) {
            trovato = Trovato{giorno, int(p), l.record};
            break;
        }
    }
    contesto().archivi.statoarchivio = 0;  // the end of the archive is no error
    return trovato;
}

}  // namespace lumera
