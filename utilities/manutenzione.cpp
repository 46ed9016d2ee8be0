#include "utilities/manutenzione.h"

#include "core/catalogue.h"
#include "core/context.h"
#include "core/engine/maintenance.h"
#include "core/format.h"
#include "core/status.h"
#include "utilities/backup.h"

namespace lumera {

const QStringList& elencoarchivi()
{
    static const QStringList codici = {
        "ct", "pc",     "iv", "ia", "ic", "tt", "mc", "ax", "ssmod", "si",   "xx",   "fa", "ma", "mm",    "ag", "sd", "st",
        "sf", "lf",     "pf", "cp", "mp", "sh", "ce", "param", "modulo", "gg", "cpag", "civa", "modrb", "dataz", "pr", "ff"};
    return codici;
}

QStringList percorsiArchivi(const QString& cartella, const QString& anno, const QString& azienda)
{
    QStringList out;
    for (const QString& codice : elencoarchivi())
        out << archiveName(*archiveByCode(codice), cartella, anno, azienda);
    return out;
}

QString rigaEsito(int stato, const QString& percorso)
{
    if (stato == 0)
        return QStringLiteral("OK archivio ") + percorso;
    return QStringLiteral("ERRORE ") + Str(stato) + QStringLiteral("  su archivio ") + percorso;
}

namespace {

EsitoGiro giro(const std::function<int(const QString&)>& lavoro, const std::function<void(const QString&)>& riga)
{
    const Sessione& s = contesto().sessione;
    EsitoGiro e;
    auto aggiungi = [&](int stato, const QString& percorso) {
        e.righe << rigaEsito(stato, percorso);
        if (stato != 0)
            ++e.errori;
        if (riga)
            riga(e.righe.back());
    };
    if (vmxCommitLogDamaged(s.cartelladati)) {
        e.registroDanneggiato = true;
        aggiungi(32, vmxCommitLogPath(s.cartelladati));
    }
    for (const QString& percorso : percorsiArchivi(s.cartelladati, s.annolavoro, s.codiceazienda))
        aggiungi(lavoro(percorso), percorso);
    return e;
}

}  // namespace

EsitoGiro verificaArchivi(const std::function<void(const QString&)>& riga)
{
    return giro(
        [](const QString& percorso) {
            QString rapporto;
            return vmxVerify(percorso, rapporto);
        },
        riga);
}

EsitoGiro ricostruisciIndici(const std::function<void(const QString&)>& riga)
{
    return giro([](const QString& percorso) { return vmxRebuild(percorso); }, riga);
}

QStringList vociRapporto(const QString& rapporto)
{
    QStringList voci;
    qsizetype inizio = 0;
    for (qsizetype virgola; (virgola = rapporto.indexOf(u',', inizio)) >= 0; inizio = virgola + 1)
        voci << rapporto.mid(inizio, virgola - inizio);
    return voci;
}

bool nominaGruppo(const QString& voce) { return voce.contains(QStringLiteral("Grp="), Qt::CaseInsensitive); }

int numeroGruppo(const QString& voce)
{
    const qsizetype at = voce.indexOf(QStringLiteral("Grp="), 0, Qt::CaseInsensitive);
    if (at < 0)
        return 0;
    const QString cinque = voce.mid(at + 4, 5).remove(u' ');
    int n = 0;
    for (QChar c : cinque) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

QStringList rapportoFile(const QString& file)
{
    QString rapporto;
    vmxVerify(file, rapporto);
    return vociRapporto(rapporto);
}

namespace {

// Keys listed in a log note: the first hundred, then how many more.
QString elencoChiavi(const QStringList& chiavi)
{
    constexpr int kMassimo = 100;
    QString testo = chiavi.mid(0, kMassimo).join(QStringLiteral(", "));
    if (chiavi.size() > kMassimo)
        testo += QStringLiteral(" e altre %1").arg(chiavi.size() - kMassimo);
    return testo;
}

}  // namespace

int riparaVoce(const QString& file, const QString& voce, VmxRepairOutcome* esito)
{
    if (!nominaGruppo(voce))
        return -1;
    VmxRepairOutcome e;
    const int stato = vmxRepair(file, numeroGruppo(voce), &e);
    if (esito)
        *esito = e;
    if (stato == 0 && (e.setAside > 0 || e.lost > 0)) {
        QString nota = QStringLiteral("Riparazione archivio ") + file + u'\r' + messaggioRiparazione(e);
        if (!e.setAsideKeys.isEmpty())
            nota += QStringLiteral("\rMessi da parte: ") + elencoChiavi(e.setAsideKeys);
        if (!e.lostKeys.isEmpty())
            nota += QStringLiteral("\rPersi: ") + elencoChiavi(e.lostKeys);
        contesto().archivi.messaggioerrore = nota;
        scrivilogerrori();
    }
    return stato;
}

QString messaggioRiparazione(const VmxRepairOutcome& e)
{
    const QString daParte = e.setAside > 0
                                ? QStringLiteral("%1 messi da parte in %2").arg(e.setAside).arg(e.setAsideFile)
                                : QStringLiteral("0 messi da parte");
    return QStringLiteral("Riparazione completata: %1 record recuperati, %2, %3 persi").arg(e.kept).arg(daParte).arg(e.lost);
}

bool mettiDaParteRegistro()
{
    QString messoDaParte;
    if (!proponiRegistroDanneggiato(contesto().sessione.cartelladati, messoDaParte))
        return false;
    contesto().archivi.messaggioerrore =
        QStringLiteral("Registro delle operazioni in corso danneggiato messo da parte: ") + messoDaParte;
    scrivilogerrori();
    return true;
}

}  // namespace lumera
