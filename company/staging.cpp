#include "company/staging.h"

#include "company/cancellazione.h"

#include "core/engine/archive_files.h"

#include "company/companydata.h"
#include "core/archivi/archivio.h"
#include "core/records.h"
#include "company/registry.h"
#include "company/workarchive.h"
#include "core/context.h"
#include "core/engine/archive_files.h"
#include "core/engine/connections.h"
#include "core/engine/copy_folder.h"
#include "core/engine/server.h"
#include "core/engine/vmx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>

namespace lumera {

namespace {

void (*g_sonda)(const char*) = nullptr;

void sonda(const char* punto)
{
    if (g_sonda)
        g_sonda(punto);
}

const char* const kStato = "stato";

// The archive a file of the folder belongs to: its name up to the first dot.
QString radice(const QString& file)
{
    return file.section(QLatin1Char('.'), 0, 0);
}

// What is moved: the archives with the files the engine keeps beside them
// while they are in use, and "www". The engine's own files of the staging
// folder (its lock file, half-made creations) stay and go with the folder.
bool daSpostare(const QString& f)
{
    return f == QLatin1String("www") || f.endsWith(QLatin1String(".isd")) || f.endsWith(QLatin1String(".isd-wal"))
        || f.endsWith(QLatin1String(".isd-shm"));
}

// Writes everything an archive holds into its main file, so the file is
// whole by itself whatever happens to the files beside it.
int consolida(const QString& file)
{
    return vmxCheckpoint(file.chopped(4)) == VmxOk ? 0 : VmxIoError;
}

// Moves one archive (its main file first, then the files the engine keeps
// beside it) or "www" into the data folder; never replaces anything there.
// An archive whose main file is already there (moved by an interrupted pass
// and recreated since, which the lock rules out) is dropped whole, so no
// companion file ever lands beside another archive.
// On a folder whose archives are on a server: a staged archive is copied
// there, in one transaction of its own, unless it is there already (moved by
// an interrupted pass); "www" is a file of the folder either way.
int copiaSulServer(const QString& cartella, const QString& percorso, const QString& r)
{
    if (!vmxExists(percorso + r) || vmxExists(cartella + r))
        return 0;
    const int st = vmxCopyArchive(percorso + r, cartella + r);
    if (st != 0 && st != VmxExists)
        return st;
    sonda("file");
    return 0;
}

int spostaArchivio(const QString& cartella, const QString& percorso, const QStringList& files, const QString& r)
{
    if (r != QLatin1String("www") && !vmxServerOf(cartella).isEmpty())
        return copiaSulServer(cartella, percorso, r);
    QStringList propri;
    for (const QString& f : files)
        if (radice(f) == r && daSpostare(f))
            propri << f;
    std::sort(propri.begin(), propri.end(), [](const QString& a, const QString& b) {
        // The main file (the shortest name) first.
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    if (propri.isEmpty())
        return 0;
    if (QFileInfo::exists(cartella + propri.first())) {
        for (const QString& f : propri)
            QFile::remove(percorso + f);
        return 0;
    }
    // A log or index file of an archive deleted long ago must not be read as
    // this archive's: with no main file it belongs to nothing.
    for (const char* compagno : {"-wal", "-shm", "-journal"})
        if (propri.first().endsWith(QLatin1String(".isd")))
            QFile::remove(cartella + propri.first() + QLatin1String(compagno));
    for (const QString& f : propri) {
        if (std::rename(QFile::encodeName(percorso + f).constData(), QFile::encodeName(cartella + f).constData()) != 0)
            return VmxIoError;
        sonda("file");
    }
    return 0;
}

int spostaTutto(const QString& cartella, const QString& percorso, const QStringList& ultimi)
{
    const QStringList files = QDir(percorso).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QStringList radici;
    for (const QString& f : files)
        if (daSpostare(f) && !radici.contains(radice(f)) && !ultimi.contains(radice(f)))
            radici << radice(f);
    // Every archive that is not among the last ones first.
    for (const QString& r : radici + ultimi)
        if (int st = spostaArchivio(cartella, percorso, files, r))
            return st;
    return 0;
}

// Writes the slot when it is still free and no slot holds the name.
int scriviSlot(const QString& cartella, const QString& codice, const DatiAzienda& d)
{
    ArchivioProprio<RecAzienda> dataz;
    if (int st = dataz.apri(cartella + QStringLiteral("dataz")))
        return st;
    const Letto<RecAzienda> slot = dataz.leggi(codice);
    if (!slot.trovato())
        return slot.stato;
    if (!slot.record.ragionesociale.isEmpty())
        return slot.record.ragionesociale == d.ragionesociale ? 0 : VmxExists;
    RecAzienda altro;
    QString codiceAltro;
    int st = trovaAzienda(dataz.handle(), d.ragionesociale, codiceAltro, altro);
    if (st == 0)
        return VmxExists;
    if (st != VmxNotFound)
        return st;
    RecAzienda nuovo;
    impostaDatiSlot(nuovo, d);
    nuovo.usato = 1;
    nuovo.attivo = 1;
    st = dataz.riscrivi(codice, nuovo);
    if (st == 0)
        st = dataz.scriviSuDisco();
    return st;
}

const char* const kEsterni = "esterni";

// The folder and, first, the files of the run outside it that it lists.
bool rimuoviCartella(const QString& percorso)
{
    QFile elenco(percorso + QLatin1String(kEsterni));
    if (elenco.open(QIODevice::ReadOnly)) {
        for (const QString& file : QString::fromUtf8(elenco.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            const QFileInfo fi(file);
            QFile::remove(file);
            for (const QString& f : fi.dir().entryList({fi.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
                QFile::remove(fi.dir().filePath(f));
        }
    }
    return QDir(percorso).removeRecursively();
}

}  // namespace

void impostaSondaCantiere(void (*s)(const char*))
{
    g_sonda = s;
}

Cantiere::Cantiere(const QString& cartella, const QString& nome)
    : cartella_(cartella), percorso_(cartella + QStringLiteral(".cantiere-") + nome + QLatin1Char('/'))
{
}

Cantiere::~Cantiere()
{
    if (aperto_ && !consegnato_)
        abbandona();
}

int Cantiere::apri()
{
    QDir d(cartella_);
    const QString nome = percorso_.mid(cartella_.size()).chopped(1);
    if (d.exists(nome))
        return VmxExists;
    if (!d.mkdir(nome))
        return VmxIoError;
    aperto_ = true;
    return 0;
}

int Cantiere::annotaEsterno(const QString& file)
{
    QFile elenco(percorso_ + QLatin1String(kEsterni));
    if (!elenco.open(QIODevice::Append) || elenco.write((file + u'\n').toUtf8()) < 0 || !elenco.flush())
        return VmxIoError;
    return 0;
}

void Cantiere::impostaSlot(const QString& codice, const DatiAzienda& dati)
{
    slot_ = codice;
    dati_ = dati;
}

int Cantiere::consegna()
{
    const QStringList archivi = QDir(percorso_).entryList({QStringLiteral("*.isd")}, QDir::Files);
    for (const QString& f : archivi)
        if (int st = consolida(percorso_ + f))
            return st;
    // Idle connections closed now, while their files are still here: each
    // takes its emptied side files with it, and none is left to point at a
    // name that moves away (its side files would stay in the data folder).
    vmxReleaseIdleIn(percorso_);
    QJsonObject o;
    QJsonArray u;
    for (const QString& n : ultimi_)
        u.append(n);
    o[QStringLiteral("ultimi")] = u;
    if (!slot_.isEmpty()) {
        o[QStringLiteral("slot")] = slot_;
        o[QStringLiteral("ragionesociale")] = dati_.ragionesociale;
        o[QStringLiteral("indirizzo")] = dati_.indirizzo;
        o[QStringLiteral("citta")] = dati_.citta;
        o[QStringLiteral("partitaiva")] = dati_.partitaiva;
    }
    QSaveFile f(percorso_ + QLatin1String(kStato));
    if (!f.open(QIODevice::WriteOnly))
        return VmxIoError;
    f.write(QJsonDocument(o).toJson());
    if (!f.commit())
        return VmxIoError;
    consegnato_ = true;
    sonda("stato");
    return completaCantiere(cartella_, percorso_);
}

void Cantiere::abbandona()
{
    rimuoviCartella(percorso_);
    aperto_ = false;
}

int completaCantiere(const QString& cartella, const QString& percorso)
{
    QFile f(percorso + QLatin1String(kStato));
    if (!f.exists())
        return rimuoviCartella(percorso) ? 0 : VmxIoError;
    if (!f.open(QIODevice::ReadOnly))
        return VmxIoError;
    QJsonParseError err{};
    const QJsonObject o = QJsonDocument::fromJson(f.readAll(), &err).object();
    f.close();
    if (err.error != QJsonParseError::NoError)
        return VmxIoError;  // the file is written whole or not at all: leave it be
    QStringList ultimi;
    for (const QJsonValue v : o.value(QStringLiteral("ultimi")).toArray())
        ultimi << v.toString();
    const int spostati = spostaTutto(cartella, percorso, ultimi);
    vmxReleaseIdleIn(percorso);  // copies to a server read the staged archives
    if (spostati != 0)
        return spostati;
    const QString slot = o.value(QStringLiteral("slot")).toString();
    if (!slot.isEmpty()) {
        DatiAzienda d;
        d.ragionesociale = o.value(QStringLiteral("ragionesociale")).toString();
        d.indirizzo = o.value(QStringLiteral("indirizzo")).toString();
        d.citta = o.value(QStringLiteral("citta")).toString();
        d.partitaiva = o.value(QStringLiteral("partitaiva")).toString();
        int st = scriviSlot(cartella, slot, d);
        if (st != 0 && st != VmxExists)
            return st;
        sonda("slot");
    }
    return rimuoviCartella(percorso) ? 0 : VmxIoError;
}

int prendiRegistro(BloccoRegistro& blocco, int archivio, int posizione)
{
    if (int st = blocco.acquisisci()) {
        if (st != VmxCancelled)
            controlla(st, Operazione::apertura, NumeroArchivio(archivio), posizione);
        return st;
    }
    recuperaLavoriInterrotti(blocco.cartella());
    return 0;
}

int recuperaSeLibero(const QString& cartella)
{
    BloccoRegistro blocco(cartella);
    if (int st = blocco.prova())
        return st;
    return recuperaLavoriInterrotti(cartella);
}

int recuperaLavoriInterrotti(const QString& cartella)
{
    // A restore's replacement cut short is completed first: its staged
    // files are in one of the staging folders removed below.
    if (int st = vmxCompletePending(cartella); st != 0 && st != VmxLogDamaged)
        return st;
    // What repairs, exports and copies of processes that are gone left.
    vmxRemoveLeftovers(cartella);
    QDir dir(cartella);
    const QStringList pendenti = dir.entryList({QStringLiteral(".cantiere-*")},
                                               QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    int primo = 0;
    for (const QString& p : pendenti) {
        int st = completaCantiere(cartella, cartella + p + QLatin1Char('/'));
        if (st != 0 && primo == 0)
            primo = st;
    }
    if (int st = completaCancellazioni(cartella); st != 0 && primo == 0)
        primo = st;
    return primo;
}

}  // namespace lumera
