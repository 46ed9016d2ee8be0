#include "shell/agenda.h"

#include "core/catalogue.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/keys.h"
#include "core/status.h"

namespace lumera {
namespace {

constexpr int ArchivioAgenda = 21;
constexpr int PosizioneScrittura = 1289;
constexpr int PosizioneApertura = 1291;
constexpr int PosizioneCancellazione = 1292;
constexpr int PosizioneChiusura = 1293;

const QDate& origine()
{
    static const QDate d(1899, 12, 30);
    return d;
}

VmxHandle& handle() { return contesto().archivi.archivio[ArchivioAgenda]; }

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
    controllaerrore(2, ArchivioAgenda, PosizioneApertura);
    aperto_ = c.archivi.statoarchivio == 0;
    return aperto_;
}

void Agenda::chiudi()
{
    if (!aperto_)
        return;
    Contesto& c = contesto();
    c.archivi.statoarchivio = VmxClose(handle());
    controllaerrore(3, ArchivioAgenda, PosizioneChiusura);
    aperto_ = false;
}

RecAgenda Agenda::mostra(int giorno)
{
    giorno_ = giorno;
    RecAgenda nota;
    if (!aperto_)
        return nota;
    RecAgenda letta;
    QString indice, primaria;
    if (VmxGet(handle(), 0, VmxFind, chiaveAgenda(giorno, contesto().sessione.utente), indice, primaria, letta) == 0)
        nota = letta;
    return nota;
}

int Agenda::registra(const QString& testo, const QString& rtf)
{
    Contesto& c = contesto();
    const QString chiave = chiaveAgenda(giorno_, c.sessione.utente);
    if (testo.isEmpty()) {
        // An emptied note goes, or its last text would come back.
        c.archivi.statoarchivio = VmxDelete(handle(), chiave);
        if (c.archivi.statoarchivio == VmxNoKey || c.archivi.statoarchivio == VmxNotFound)
            c.archivi.statoarchivio = 0;
        controllaerrore(6, ArchivioAgenda, PosizioneCancellazione);
        return c.archivi.statoarchivio;
    }
    RecAgenda nota;
    nota.testo = testo;
    nota.testortf = rtf;
    c.archivi.statoarchivio = VmxPut(handle(), chiave, nota, VmxWrite);
    controllaerrore(4, ArchivioAgenda, PosizioneScrittura);
    return c.archivi.statoarchivio;
}

std::optional<Agenda::Trovato> Agenda::cerca(int partenza, const QString& testo, bool avanti)
{
    if (testo.isEmpty() || !aperto_)
        return std::nullopt;
    const QString utente = contesto().sessione.utente;
    RecAgenda nota;
    QString indice, primaria;
    // Stands on the starting day, or where it would be: the next read goes on from there.
    VmxGet(handle(), 0, VmxFind, chiaveAgenda(partenza, utente), indice, primaria, nota);

    std::optional<Trovato> trovato;
    scorri(
        handle(), 0, nota,
        [&](const QString&, const QString& chiave) {
            if (chiave.mid(8) != utente)
                return true;
            const qsizetype p = nota.testo.indexOf(testo, 0, Qt::CaseInsensitive);
            if (p < 0)
                return true;
            bool ok = false;
            const int giorno = chiave.left(8).toInt(&ok);
            if (!ok)
                return true;
            trovato = Trovato{giorno, int(p), nota};
            return false;
        },
        0, 0, avanti ? VmxNext : VmxPrevious);
    contesto().archivi.statoarchivio = 0;  // the end of the archive is no error
    return trovato;
}

}  // namespace lumera
