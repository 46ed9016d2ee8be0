#include "company/cancellazione.h"

#include "company/registry.h"
#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/engine/archive_files.h"
#include "core/records.h"
#include "core/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace lumera {

namespace {

const QStringList& archiviAnno()
{
    static const QStringList codici = {"ct", "pc", "pr", "mc", "tt", "ia", "iv", "ic", "si", "xx", "ma",
                                       "mm", "fa", "ag", "sd", "st", "sf", "lf", "pf", "cp", "mp", "ff"};
    return codici;
}

const QStringList& archiviAzienda()
{
    static const QStringList codici = {"ax", "ssmod", "sh", "ce"};
    return codici;
}

QString nomeFile(const QString& codice, const QString& anno, const QString& azienda)
{
    return QFileInfo(nomeArchivio(QString(), codice, anno, azienda)).fileName();
}

const QString kPrefissoRecord = QStringLiteral(".cancellazione-");

// The record: the company code, whether the slot is to be freed, then the
// set, one name a line.
int scriviRecord(const QString& file, const QString& codice, bool libera, const QStringList& nomi)
{
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return VmxIoError;
    QByteArray testo = codice.toLatin1() + '\n' + (libera ? "1" : "0") + '\n';
    for (const QString& n : nomi)
        testo += n.toUtf8() + '\n';
    if (f.write(testo) != testo.size() || !f.commit())
        return VmxIoError;
    return VmxOk;
}

bool leggiRecord(const QString& file, QString& codice, bool& libera, QStringList& nomi)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QStringList righe = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    if (righe.size() < 2 || !codiceAziendaValido(righe[0]))
        return false;
    codice = righe.takeFirst();
    libera = righe.takeFirst() == u"1";
    nomi = righe;
    return true;
}

// The slot free again, kept as once used; only when nothing of the company
// is left. The reads and the rewrite with their status checks.
int liberaSlot(const QString& cartella, const QString& codice)
{
    if (!anniAzienda(cartella, codice).isEmpty())
        return VmxOk;
    for (const QString& c : archiviAzienda()) {
        ArchivioAperto resto;
        if (resto.apri(nomeArchivio(cartella, c, QString(), codice)) != VmxNoFile)
            return VmxOk;
    }
    ArchivioProprio<RecAzienda> dataz;
    // The open is checked as the read it is made for.
    if (int s = controlla(dataz.apri(nomeArchivio(cartella, QStringLiteral("dataz"), {}, {})), Operazione::lettura,
                          kArchivioAzienda, 2830))
        return s;
    const Letto<RecAzienda> letto = dataz.leggi(codice, 2830);
    if (!letto.trovato())
        return letto.stato;
    RecAzienda slot = letto.record;
    slot.ragionesociale.clear();
    slot.indirizzo.clear();
    slot.citta.clear();
    slot.partitaiva.clear();
    slot.usato = 1;
    slot.attivo = 0;
    if (int s = dataz.riscrivi(codice, slot, 2831))
        return s;
    return dataz.scriviSuDisco(2831);
}

void messaggioInUso(const QStringList& nomi)
{
    ui().beep();
    ui().message(QStringLiteral("Archivi in uso su un'altra postazione: ") + nomi.join(QStringLiteral(", ")),
                 QStringLiteral("Errore"), Icon::Exclamation);
}

}  // namespace

QStringList archiviDaCancellare(const QString& anno, const QString& codice, bool ultimoAnno)
{
    QStringList nomi;
    for (const QString& c : archiviAnno())
        nomi << nomeFile(c, anno, codice);
    if (!ultimoAnno)
        return nomi;
    for (const QString& c : archiviAzienda())
        nomi << nomeFile(c, QString(), codice);
    for (int a = kPrimoAnno; a <= kUltimoAnno; ++a)
        if (QString::number(a) != anno)
            nomi << nomeFile(QStringLiteral("lf"), QString::number(a), codice);
    return nomi;
}

RisultatoCancellazione cancellaAnno(const QString& cartella, const QString& nome, const QString& anno)
{
    RisultatoCancellazione r;
    if (!annoValido(anno))
        return r;
    BloccoRegistro blocco(cartella);
    if (int s = blocco.acquisisci(); s != VmxOk) {
        if (s == VmxCancelled)
            r.esito = EsitoCancellazione::Annullata;
        else
            controlla(s, Operazione::apertura, kArchivioAzienda, 2830);
        return r;
    }
    // What a run cut short left is finished first.
    recuperaLavoriInterrotti(cartella);
    QString codice;
    {
        ArchivioAperto dataz;
        if (controlla(dataz.apri(nomeArchivio(cartella, QStringLiteral("dataz"), {}, {})), Operazione::lettura,
                      kArchivioAzienda, 2830))
            return r;
        RecAzienda rec;
        if (controlla(trovaAzienda(dataz.h, nome, codice, rec), Operazione::lettura, kArchivioAzienda, 2830)
            || !codiceAziendaValido(codice))
            return r;
    }
    const QStringList anni = anniAzienda(cartella, codice);
    const bool ultimo = anni.size() < 2;
    const QStringList nomi = archiviDaCancellare(anno, codice, ultimo);
    const QString record = cartella + kPrefissoRecord + anno + codice;
    QStringList mancanti;
    const int s = vmxKillSet(cartella, nomi, r.inUso, mancanti,
                             [&] { return scriviRecord(record, codice, ultimo, nomi); });
    if (s == VmxInUse) {
        QFile::remove(record);
        messaggioInUso(r.inUso);
        r.esito = EsitoCancellazione::InUso;
        return r;
    }
    // One status check for each archive of the year or of the company that
    // was not there; the "lf" of other years mostly never existed.
    const int archiviControllati = archiviAnno().size() + (ultimo ? archiviAzienda().size() : 0);
    for (int i = 0; i < archiviControllati; ++i)
        if (mancanti.contains(nomi[i])) {
            const QString c = i < archiviAnno().size() ? archiviAnno()[i] : archiviAzienda()[i - archiviAnno().size()];
            controlla(VmxNoFile, Operazione::eliminazione, NumeroArchivio(archiveByCode(c)->number), 2832);
        }
    if (s != VmxOk) {
        controlla(s, Operazione::eliminazione, kArchivioCt, 2832);
        return r;  // the record stays: the next start finishes the run
    }
    if (ultimo) {
        if (liberaSlot(cartella, codice) != VmxOk)
            return r;
        r.slotLiberato = anniAzienda(cartella, codice).isEmpty();
    }
    QFile::remove(record);
    r.esito = EsitoCancellazione::Cancellato;
    return r;
}

int completaCancellazioni(const QString& cartella)
{
    const QStringList record =
        QDir(cartella).entryList({kPrefissoRecord + QLatin1Char('*')}, QDir::Files | QDir::Hidden, QDir::Name);
    int primo = VmxOk;
    for (const QString& file : record) {
        // Only a whole record has the name: a save cut short left another.
        const QString chi = file.mid(kPrefissoRecord.size());
        if (chi.size() != 6 || !annoValido(chi.left(4)) || !codiceAziendaValido(chi.mid(4)))
            continue;
        QString codice;
        bool libera = false;
        QStringList nomi, inUso, mancanti;
        if (!leggiRecord(cartella + file, codice, libera, nomi)) {
            QFile::remove(cartella + file);  // cut before the record was whole: nothing was deleted
            continue;
        }
        int s = vmxKillSet(cartella, nomi, inUso, mancanti);
        if (s == VmxOk && libera)
            s = liberaSlot(cartella, codice);
        if (s == VmxOk)
            QFile::remove(cartella + file);
        else if (primo == VmxOk)
            primo = s;
    }
    return primo;
}

}  // namespace lumera
