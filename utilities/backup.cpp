// Backup and restore of archives. The engine calls (standalone copies, the
// checks and the set replacement) stay on the caller's thread; the zip is
// written and read with no engine call, so a window may run it on a worker.

#include "utilities/backup.h"

#include "company/registry.h"
#include "company/staging.h"
#include "core/archives.h"
#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/engine/archive_files.h"
#include "core/engine/connections.h"
#include "core/engine/copy_folder.h"
#include "core/engine/server.h"
#include "core/engine/textlog.h"
#include "core/engine/vmx.h"
#include "core/records.h"
#include "core/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <zip.h>

namespace lumera {

namespace {

const QString kRegistroPrefisso = QStringLiteral("--.isx");
constexpr zip_uint32_t kLivelloDeflate = 6;

bool eArchivioOLog(const QString& nome)
{
    return (nome.endsWith(QLatin1String(".isd")) && nome.size() > 4) ||
           (nome.endsWith(kRegistroPrefisso) && nome.size() > kRegistroPrefisso.size());
}

// A log is there when it holds anything (a server keeps its entries as rows).
bool registroPresente(const QString& file)
{
    if (vmxServerOf(QFileInfo(file).path() + QLatin1Char('/')).isEmpty())
        return QFileInfo(file).isFile();
    QByteArray voci;
    return vmxReadLog(file, voci) == 0 && !voci.isEmpty();
}

void sincronizza(const QString& percorso, bool cartella)
{
    const int fd = ::open(QFile::encodeName(percorso).constData(), (cartella ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

struct StatoZip {
    const Avanzamento* avanzamento = nullptr;
    int ultimo = -1;
    bool guasto = false;
};

std::function<bool()>& guastoZip()
{
    static std::function<bool()> g;
    return g;
}

void suAvanzamento(zip_t*, double parte, void* dati)
{
    auto* s = static_cast<StatoZip*>(dati);
    const int p = int(parte * 100);
    if (p != s->ultimo && s->avanzamento->avanza) {
        s->ultimo = p;
        s->avanzamento->avanza(p);
    }
}

int suAnnulla(zip_t*, void* dati)
{
    auto* s = static_cast<StatoZip*>(dati);
    if (guastoZip() && guastoZip()()) {
        s->guasto = true;
        return 1;
    }
    return s->avanzamento->annullato && s->avanzamento->annullato() ? 1 : 0;
}

// The status of a libzip error: a full disk, a cancel, a write, a read.
int statoDaZip(int errore, int sistema)
{
    if (errore == ZIP_ER_CANCELLED)
        return VmxCancelled;
    if (sistema == ENOSPC || sistema == EDQUOT)
        return VmxDiskFull;
    switch (errore) {
    case ZIP_ER_OPEN:
    case ZIP_ER_NOENT:
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
        return VmxNoFile;
    case ZIP_ER_READ:
    case ZIP_ER_CRC:
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_EOF:
        return VmxIoError;
    case ZIP_ER_WRITE:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_RENAME:
    case ZIP_ER_CLOSE:
        return VmxDiskFull;
    default:
        return VmxSystemError;
    }
}

EsitoZip esito(int stato, bool ripristino, const QString& testo = {})
{
    EsitoZip e;
    e.stato = stato;
    e.messaggio = testo.isEmpty() && stato != 0 ? testoErroreZip(stato, ripristino) : testo;
    return e;
}

// Reads every entry back against its CRC and size: a zip is delivered only
// once it is whole.
int rileggi(const QString& file, const QStringList& voci, const std::vector<qint64>& dimensioni)
{
    int errore = 0;
    zip_t* z = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &errore);
    if (!z)
        return VmxIoError;
    int st = zip_get_num_entries(z, 0) == voci.size() ? 0 : int(VmxIoError);
    std::vector<char> buffer(1 << 16);
    for (int i = 0; st == 0 && i < voci.size(); ++i) {
        zip_file_t* f = zip_fopen(z, voci[i].toUtf8().constData(), ZIP_FL_ENC_UTF_8);
        if (!f) {
            st = VmxIoError;
            break;
        }
        qint64 letti = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(f, buffer.data(), buffer.size());
            if (n < 0)
                st = VmxIoError;
            if (n <= 0)
                break;
            letti += n;
        }
        zip_fclose(f);
        if (letti != dimensioni[size_t(i)])
            st = VmxIoError;
    }
    zip_discard(z);
    return st;
}

bool nomeAmmesso(const QString& nome, zip_t* z, zip_uint64_t indice)
{
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')))
        return false;
    if (nome.size() >= 2 && nome[1] == QLatin1Char(':'))
        return false;
    for (const QChar c : nome)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    for (const QString& parte : nome.split(QLatin1Char('/')))
        if (parte == QLatin1String(".."))
            return false;
    zip_uint8_t sistema = 0;
    zip_uint32_t attributi = 0;
    if (zip_file_get_external_attributes(z, indice, 0, &sistema, &attributi) == 0 && sistema == ZIP_OPSYS_UNIX) {
        const mode_t modo = mode_t(attributi >> 16);
        if (S_ISLNK(modo))
            return false;
    }
    return true;
}

std::function<qint64(const QString&)>& spazioLibero()
{
    static std::function<qint64(const QString&)> s;
    return s;
}

qint64 byteLiberi(const QString& cartella)
{
    if (spazioLibero())
        return spazioLibero()(cartella);
    struct statvfs sv {};
    if (::statvfs(QFile::encodeName(cartella).constData(), &sv) != 0)
        return -1;
    return qint64(sv.f_bavail) * qint64(sv.f_frsize);
}

// No archive of a company comes near this; a larger entry is no archive of ours.
constexpr qint64 kArchivioMassimo = qint64(16) << 30;
// Archives compress a few times, never a thousand: beyond this ratio, a
// large entry is made to fill a disk.
constexpr qint64 kRapportoMassimo = 100;
constexpr qint64 kGrandeDaControllare = qint64(64) << 20;
// Kept free on the disk of the data folder after a restore.
constexpr qint64 kMargine = qint64(64) << 20;

const QString kNonValido = QStringLiteral("Archivio non valido nel file di backup: ");
const QString kSpazio = QStringLiteral("Spazio su disco insufficiente per il ripristino");

// A log is text: no database, no zero byte.
bool testoDiRegistro(const QByteArray& inizio)
{
    return !inizio.startsWith(QByteArray("SQLite format 3", 16)) && !inizio.contains('\0');
}

// Staging folders of the operation, named per process.
QString nomeCantiere(const char* tipo) { return QString::fromLatin1(tipo) + QString::number(::getpid()); }

}  // namespace

void impostaGuastoZip(std::function<bool()> guasto) { guastoZip() = std::move(guasto); }

void impostaSpazioLibero(std::function<qint64(const QString&)> spazio) { spazioLibero() = std::move(spazio); }

QString nomeCantiereBackup() { return nomeCantiere("backup-"); }
QString nomeCantiereRipristino() { return nomeCantiere("ripristino-"); }

QString testoErroreZip(int stato, bool ripristino)
{
    switch (stato) {
    case 0: return {};
    case VmxCancelled:
        return ripristino ? QStringLiteral("Il ripristino è stato annullato") : QStringLiteral("Il backup è stato annullato");
    case VmxNoFile: return QStringLiteral("Non è possibile aprire il file");
    case VmxIoError:
    case VmxDamaged: return QStringLiteral("Non è possibile leggere il file");
    case VmxDiskFull:
    case VmxReadOnly: return QStringLiteral("Non è possibile scrivere il file");
    default: return QStringLiteral("Errore non identificato");
    }
}

QString nomeNelloZip(const QString& cartella, const QString& nome)
{
    QString percorso = cartella + nome;
    while (percorso.startsWith(QLatin1Char('/')))
        percorso.remove(0, 1);
    return percorso;
}

int elementiBackup(const SceltaBackup& s, QStringList& nomi)
{
    nomi.clear();
    if (s.tutti) {
        std::vector<QString> archivi;
        if (int st = vmxListArchives(s.cartella, archivi))
            return st;
        QSet<QString> registri;
        for (const QString& a : archivi) {
            nomi << a + QStringLiteral(".isd");
            // Each company-year's log, by the prefix of its archives.
            if (a.size() > 6 && a.left(4).toInt() >= kPrimoAnno && codiceAziendaValido(a.mid(4, 2)))
                registri.insert(a.left(6) + kRegistroPrefisso);
        }
        for (const QString& f :
             QDir(s.cartella).entryList({QLatin1Char('*') + kRegistroPrefisso}, QDir::Files, QDir::Name))
            registri.insert(f);
        QStringList elenco(registri.begin(), registri.end());
        elenco.sort();
        for (const QString& r : elenco)
            if (registroPresente(s.cartella + r))
                nomi << r;
        return 0;
    }
    auto aggiungi = [&](Scope ambito) {
        for (const ArchiveInfo& a : catalogue())
            if (a.scope == ambito && vmxExists(archiveName(a, s.cartella, s.anno, s.codice)))
                nomi << archiveName(a, QString(), s.anno, s.codice) + QStringLiteral(".isd");
    };
    aggiungi(Scope::CompanyYear);
    const QString registro = s.anno + s.codice + kRegistroPrefisso;
    if (registroPresente(s.cartella + registro))
        nomi << registro;
    aggiungi(Scope::Company);
    if (s.comuni)
        aggiungi(Scope::Global);
    return 0;
}

EsitoZip copiaPerBackup(const SceltaBackup& scelta, const QString& staging, QStringList& nomi)
{
    // A unit a dead writer left half done lands, and every unit the commit
    // log holds reaches its files, before the copies are taken.
    if (int st = vmxCheckpointFolder(scelta.cartella); st != 0 && st != VmxLogDamaged)
        return esito(st, false);
    VmxFolderReadHold presa(scelta.cartella);
    if (int st = presa.acquire())
        return esito(st, false);
    if (int st = elementiBackup(scelta, nomi))
        return esito(st, false);
    for (const QString& nome : nomi) {
        int st = 0;
        if (nome.endsWith(QLatin1String(".isd"))) {
            st = vmxExportArchive(scelta.cartella + nome.chopped(4), staging + nome);
        } else {
            QByteArray voci;
            st = vmxReadLog(scelta.cartella + nome, voci);
            QFile f(staging + nome);
            if (st == 0 && (!f.open(QIODevice::WriteOnly) || f.write(voci) != voci.size() || !f.flush()))
                st = VmxDiskFull;
        }
        if (st)
            return esito(st, false);
    }
    return {};
}

QString temporaneoZip(const QString& zip)
{
    const QFileInfo destinazione(zip);
    return destinazione.dir().filePath(QStringLiteral(".%1.tmp-%2").arg(destinazione.fileName()).arg(::getpid()));
}

namespace {

// The hidden zips of backups killed while writing, and the temporary files
// made beside them, of processes of this machine that are gone.
void rimuoviZipInterrotti(const QDir& cartella)
{
    static const QRegularExpression interrotto(QStringLiteral("^\\..+\\.zip\\.tmp-(\\d+)(\\..+)?$"));
    for (const QString& f : cartella.entryList({QStringLiteral(".*.tmp-*")}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = interrotto.match(f);
        if (m.hasMatch() && vmxProcessGone(m.captured(1).toLongLong()))
            QFile::remove(cartella.filePath(f));
    }
}

}  // namespace

EsitoZip scriviZip(const QString& cartella, const QString& staging, const QStringList& nomi, const QString& zip,
                   const Avanzamento& avanzamento)
{
    const QFileInfo destinazione(zip);
    if (!destinazione.dir().exists())
        return esito(VmxDiskFull, false);
    rimuoviZipInterrotti(destinazione.dir());
    const QString temporaneo = temporaneoZip(zip);
    const QByteArray tmp = QFile::encodeName(temporaneo);
    ::unlink(tmp.constData());
    int errore = 0;
    zip_t* z = zip_open(tmp.constData(), ZIP_CREATE | ZIP_EXCL, &errore);
    if (!z)
        return esito(VmxDiskFull, false);
    QStringList voci;
    std::vector<qint64> dimensioni;
    int st = 0;
    for (const QString& nome : nomi) {
        const QString voce = nomeNelloZip(cartella, nome);
        zip_source_t* sorgente = zip_source_file(z, QFile::encodeName(staging + nome).constData(), 0, -1);
        const zip_int64_t indice =
            sorgente ? zip_file_add(z, voce.toUtf8().constData(), sorgente, ZIP_FL_ENC_UTF_8) : -1;
        if (indice < 0) {
            if (sorgente)
                zip_source_free(sorgente);
            st = VmxNoFile;
            break;
        }
        // zlib's default level, as zip's: libzip's own default (0) is level 9,
        // three times the time for a few per cent.
        zip_set_file_compression(z, zip_uint64_t(indice), ZIP_CM_DEFLATE, kLivelloDeflate);
        voci << voce;
        dimensioni.push_back(QFileInfo(staging + nome).size());
    }
    StatoZip stato{&avanzamento};
    zip_register_progress_callback_with_state(z, 0.01, suAvanzamento, nullptr, &stato);
    zip_register_cancel_callback_with_state(z, suAnnulla, nullptr, &stato);
    if (st == 0 && zip_close(z) != 0) {
        const zip_error_t* e = zip_get_error(z);
        st = stato.guasto ? int(VmxDiskFull) : statoDaZip(zip_error_code_zip(e), zip_error_code_system(e));
    }
    if (st != 0) {
        zip_discard(z);
        ::unlink(tmp.constData());
        return esito(st, false);
    }
    sincronizza(temporaneo, false);
    st = rileggi(temporaneo, voci, dimensioni);
    if (st == 0 && ::rename(tmp.constData(), QFile::encodeName(zip).constData()) != 0)
        st = VmxDiskFull;
    if (st != 0) {
        ::unlink(tmp.constData());
        return esito(st, false);
    }
    sincronizza(destinazione.absolutePath(), true);
    return {};
}

LavoroBackup::LavoroBackup(const SceltaBackup& scelta, const QString& zip) : scelta_(scelta), zip_(zip) {}
LavoroBackup::~LavoroBackup() = default;

EsitoZip LavoroBackup::prepara()
{
    // No new company, new year or deletion meanwhile, and no recovery
    // removes the staging folder while it is in use.
    blocco_ = std::make_unique<BloccoRegistro>(scelta_.cartella);
    if (int st = blocco_->acquisisci())
        return esito(st, false);
    cantiere_ = std::make_unique<Cantiere>(scelta_.cartella, nomeCantiereBackup());
    if (int st = cantiere_->apri())
        return esito(st, false);
    return copiaPerBackup(scelta_, cantiere_->percorso(), nomi_);
}

EsitoZip LavoroBackup::scrivi(const Avanzamento& avanzamento)
{
    // A kill while the zip is written: the next start removes its hidden file.
    if (int st = cantiere_->annotaEsterno(temporaneoZip(zip_)))
        return esito(st, false);
    return scriviZip(scelta_.cartella, cantiere_->percorso(), nomi_, zip_, avanzamento);
}

EsitoZip eseguiBackup(const SceltaBackup& scelta, const QString& zip, const Avanzamento& avanzamento)
{
    LavoroBackup lavoro(scelta, zip);
    EsitoZip e = lavoro.prepara();
    return e.stato == 0 ? lavoro.scrivi(avanzamento) : e;
}

EsitoZip scegliVoci(const QString& zip, const QString& cartella, bool alternativa, std::vector<VoceRipristino>& voci)
{
    voci.clear();
    int errore = 0;
    zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &errore);
    if (!z)
        return esito(errore == ZIP_ER_NOENT || errore == ZIP_ER_OPEN ? int(VmxNoFile) : int(VmxIoError), true);
    const QString prefisso = nomeNelloZip(cartella, QString());
    const zip_int64_t quante = zip_get_num_entries(z, 0);
    QSet<QString> presi;
    EsitoZip e;
    for (zip_int64_t i = 0; i < quante && e.stato == 0; ++i) {
        const char* grezzo = zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString nome = grezzo ? QString::fromUtf8(grezzo) : QString();
        if (!nomeAmmesso(nome, z, zip_uint64_t(i))) {
            e = esito(VmxBadValue, true, QStringLiteral("Il file di backup contiene un nome non ammesso: ") + nome);
            break;
        }
        if (nome.endsWith(QLatin1Char('/')))
            continue;  // a folder: never an archive
        const QString file = nome.section(QLatin1Char('/'), -1);
        if (!eArchivioOLog(file))
            continue;
        if (!alternativa && nome != prefisso + file)
            continue;
        if (presi.contains(file)) {
            e = esito(VmxBadValue, true, QStringLiteral("Il file di backup contiene un nome non ammesso: ") + nome);
            break;
        }
        presi.insert(file);
        voci.push_back({nome, file});
    }
    zip_discard(z);
    if (e.stato == 0 && voci.empty())
        e = esito(VmxNotFound, true, QStringLiteral("Il file di backup non contiene archivi della cartella dati"));
    if (e.stato != 0)
        voci.clear();
    return e;
}

EsitoZip controllaVoci(const QString& zip, const std::vector<VoceRipristino>& voci, const QString& destinazione)
{
    int errore = 0;
    zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &errore);
    if (!z)
        return esito(VmxNoFile, true);
    EsitoZip e;
    qint64 totale = 0;
    for (const VoceRipristino& v : voci) {
        zip_stat_t info;
        zip_stat_init(&info);
        const QByteArray nome = v.voce.toUtf8();
        const bool letta = zip_stat(z, nome.constData(), ZIP_FL_ENC_UTF_8, &info) == 0 &&
                           (info.valid & ZIP_STAT_SIZE) && (info.valid & ZIP_STAT_COMP_SIZE);
        const qint64 dimensione = letta ? qint64(std::min<zip_uint64_t>(info.size, zip_uint64_t(1) << 62)) : 0;
        const qint64 compressa = letta ? qint64(std::max<zip_uint64_t>(info.comp_size, 1)) : 1;
        bool buona = letta && dimensione <= kArchivioMassimo &&
                     (dimensione <= kGrandeDaControllare || dimensione / compressa <= kRapportoMassimo);
        // Its first bytes: a database for an archive, text for a log.
        if (buona) {
            QByteArray inizio(16, '\0');
            zip_file_t* f = zip_fopen(z, nome.constData(), ZIP_FL_ENC_UTF_8);
            const zip_int64_t n = f ? zip_fread(f, inizio.data(), zip_uint64_t(inizio.size())) : -1;
            if (f)
                zip_fclose(f);
            inizio.resize(n < 0 ? 0 : int(n));
            buona = v.nome.endsWith(QLatin1String(".isd")) ? inizio == QByteArray("SQLite format 3", 16)
                                                           : n >= 0 && testoDiRegistro(inizio);
        }
        if (!buona) {
            e = esito(VmxBadValue, true, kNonValido + v.voce);
            break;
        }
        totale += dimensione;
    }
    zip_discard(z);
    if (e.stato != 0)
        return e;
    const qint64 liberi = byteLiberi(destinazione);
    if (liberi >= 0 && totale > liberi - kMargine)
        return esito(VmxDiskFull, true, kSpazio);
    return {};
}

EsitoZip estraiVoci(const QString& zip, const std::vector<VoceRipristino>& voci, const QString& staging,
                    const Avanzamento& avanzamento)
{
    int errore = 0;
    zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &errore);
    if (!z)
        return esito(VmxNoFile, true);
    qint64 totale = 0, fatti = 0;
    for (const VoceRipristino& v : voci) {
        zip_stat_t info;
        zip_stat_init(&info);
        if (zip_stat(z, v.voce.toUtf8().constData(), ZIP_FL_ENC_UTF_8, &info) == 0 && (info.valid & ZIP_STAT_SIZE))
            totale += qint64(info.size);
    }
    int st = 0;
    int ultimo = -1;
    std::vector<char> buffer(1 << 16);
    for (const VoceRipristino& v : voci) {
        zip_stat_t info;
        zip_stat_init(&info);
        zip_file_t* f = zip_stat(z, v.voce.toUtf8().constData(), ZIP_FL_ENC_UTF_8, &info) == 0
                            ? zip_fopen(z, v.voce.toUtf8().constData(), ZIP_FL_ENC_UTF_8)
                            : nullptr;
        if (!f) {
            st = VmxIoError;
            break;
        }
        QFile out(staging + v.nome);
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            zip_fclose(f);
            st = VmxDiskFull;
            break;
        }
        qint64 scritti = 0;
        for (;;) {
            if (avanzamento.annullato && avanzamento.annullato()) {
                st = VmxCancelled;
                break;
            }
            const zip_int64_t n = zip_fread(f, buffer.data(), buffer.size());
            if (n < 0)
                st = VmxIoError;  // a CRC that disagrees ends here too
            if (n <= 0)
                break;
            if ((info.valid & ZIP_STAT_SIZE) == 0 || zip_uint64_t(scritti + n) > info.size) {
                st = VmxBadValue;  // more than it declared: never written past that
                break;
            }
            if (out.write(buffer.data(), n) != n) {
                st = VmxDiskFull;
                break;
            }
            scritti += n;
            fatti += n;
            const int p = totale > 0 ? int(fatti * 100 / totale) : 100;
            if (p != ultimo && avanzamento.avanza) {
                ultimo = p;
                avanzamento.avanza(p);
            }
        }
        zip_fclose(f);
        if (st == 0 && ((info.valid & ZIP_STAT_SIZE) == 0 || scritti != qint64(info.size)))
            st = VmxIoError;
        if (st == 0 && (!out.flush() || ::fsync(out.handle()) != 0))
            st = VmxDiskFull;
        if (st == VmxBadValue) {
            zip_discard(z);
            return esito(st, true, kNonValido + v.voce);
        }
        if (st != 0)
            break;
    }
    zip_discard(z);
    return esito(st, true);
}

EsitoZip sostituisciArchivi(const QString& destinazione, const QString& staging,
                            const std::vector<VoceRipristino>& voci, const QString& cartella)
{
    std::vector<VmxReplacement> insieme;
    for (const VoceRipristino& v : voci) {
        if (v.nome.endsWith(QLatin1String(".isd"))) {
            if (int st = vmxCheckArchiveFile(staging + v.nome))
                return esito(st, true, kNonValido + v.voce);
        } else if (QFile f(staging + v.nome); !f.open(QIODevice::ReadOnly) || !testoDiRegistro(f.readAll())) {
            return esito(VmxBadValue, true, kNonValido + v.voce);
        }
        insieme.push_back({staging + v.nome, v.nome});
    }
    vmxReleaseIdleIn(staging);  // the checks' connections leave the files that move
    if (!registrati(destinazione, staging, voci, cartella) &&
        ui().question(QStringLiteral("Il file di backup contiene archivi di un'azienda o di un anno non registrati: "
                                     "ripristinarli comunque?"),
                      QStringLiteral("Lumera"), Buttons::YesNo, Answer::No) != Answer::Yes)
        return esito(VmxCancelled, true);
    QStringList inUso;
    EsitoZip e;
    e.stato = vmxReplaceArchives(destinazione, insieme, inUso, &e.registroDanneggiato);
    if (e.stato == VmxInUse)
        e.messaggio = QStringLiteral("Archivi in uso su un'altra postazione: ") + inUso.join(QStringLiteral(", "));
    else if (e.stato != 0)
        e.messaggio = testoErroreZip(e.stato, true);
    return e;
}

namespace {

// A company whose slot in the registry of `cartella` holds a name.
bool aziendaRegistrata(const QString& cartella, const QString& codice)
{
    if (!vmxExists(cartella + QStringLiteral("dataz")))
        return false;
    ArchivioAperto dataz;
    if (dataz.apri(cartella + QStringLiteral("dataz")) != 0)
        return false;
    const Letto<RecAzienda> slot = Archivio<RecAzienda>(dataz.h).leggi(codice);
    return slot.trovato() && !slot.record.ragionesociale.trimmed().isEmpty();
}

}  // namespace

bool registrati(const QString& destinazione, const QString& staging, const std::vector<VoceRipristino>& voci,
                const QString& cartella)
{
    QString programma = cartella.isEmpty() ? destinazione : cartella;
    if (!programma.endsWith(u'/'))
        programma += u'/';
    QSet<QString> nomi;
    for (const VoceRipristino& v : voci)
        nomi.insert(v.nome);
    const bool datazNelloZip = nomi.contains(QStringLiteral("dataz.isd"));
    bool tutti = true;
    QSet<QString> viste;
    for (const VoceRipristino& v : voci) {
        // The company (and year) a name holds: "ABax.isd", "2002ABpc.isd".
        QString anno, codice;
        for (const ArchiveInfo& a : catalogue()) {
            const QString coda = a.code + QStringLiteral(".isd");
            if (a.scope == Scope::Global || !v.nome.endsWith(coda))
                continue;
            const QString prima = v.nome.chopped(coda.size());
            if (a.scope == Scope::Company && prima.size() == 2)
                codice = prima;
            else if (a.scope == Scope::CompanyYear && prima.size() == 6)
                anno = prima.left(4), codice = prima.mid(4);
            else
                continue;
            break;
        }
        if (codice.isEmpty() || viste.contains(anno + codice))
            continue;
        viste.insert(anno + codice);
        const bool azienda = aziendaRegistrata(destinazione, codice) ||
                             (programma != destinazione && aziendaRegistrata(programma, codice)) ||
                             (datazNelloZip && aziendaRegistrata(staging, codice));
        // A year is there when its "ct" is, in the folder or in the zip.
        const QString ct = anno + codice + QStringLiteral("ct");
        const bool annata = anno.isEmpty() || vmxExists(destinazione + ct) || vmxExists(programma + ct) ||
                            nomi.contains(ct + QStringLiteral(".isd"));
        tutti = tutti && azienda && annata;
    }
    vmxReleaseIdleIn(staging);
    return tutti;
}

LavoroRipristino::LavoroRipristino(const QString& cartella, const QString& zip, const QString& alternativa)
    : cartella_(cartella), zip_(zip), destinazione_(alternativa.isEmpty() ? cartella : alternativa),
      alternativa_(!alternativa.isEmpty())
{
    if (!destinazione_.endsWith(QLatin1Char('/')))
        destinazione_ += QLatin1Char('/');
}

LavoroRipristino::~LavoroRipristino()
{
    // A replacement past its commit point still needs its staged files.
    if (cantiere_ && QFileInfo::exists(destinazione_ + QStringLiteral("lumera-replace.jrn")))
        cantiere_->mantieni();
}

EsitoZip LavoroRipristino::prepara()
{
    if (!QFileInfo(destinazione_).isDir())
        return esito(VmxNoFile, true);
    EsitoZip e = scegliVoci(zip_, cartella_, alternativa_, voci_);
    if (e.stato != 0)
        return e;
    e = controllaVoci(zip_, voci_, destinazione_);
    if (e.stato != 0)
        return e;
    // No new company, new year or deletion meanwhile.
    blocco_ = std::make_unique<BloccoRegistro>(destinazione_);
    if (int st = blocco_->acquisisci())
        return esito(st, true);
    recuperaLavoriInterrotti(destinazione_);
    cantiere_ = std::make_unique<Cantiere>(destinazione_, nomeCantiereRipristino());
    if (int st = cantiere_->apri())
        return esito(st, true);
    return {};
}

EsitoZip LavoroRipristino::estrai(const Avanzamento& avanzamento)
{
    return estraiVoci(zip_, voci_, cantiere_->percorso(), avanzamento);
}

EsitoZip LavoroRipristino::sostituisci()
{
    return sostituisciArchivi(destinazione_, cantiere_->percorso(), voci_, cartella_);
}

EsitoZip eseguiRipristino(const QString& cartella, const QString& zip, const QString& alternativa,
                          const Avanzamento& avanzamento)
{
    LavoroRipristino lavoro(cartella, zip, alternativa);
    EsitoZip e = lavoro.prepara();
    if (e.stato == 0)
        e = lavoro.estrai(avanzamento);
    return e.stato == 0 ? lavoro.sostituisci() : e;
}

QString cartellaBackup()
{
    const QString c = QSettings(QStringLiteral("Lumera"), QStringLiteral("LumeraEuro"))
                          .value(QStringLiteral("backup/cartella"))
                          .toString();
    return c.isEmpty() || !QFileInfo(c).isDir() ? QDir::homePath() : c;
}

void ricordaCartellaBackup(const QString& cartella)
{
    QSettings(QStringLiteral("Lumera"), QStringLiteral("LumeraEuro")).setValue(QStringLiteral("backup/cartella"), cartella);
}

QString bersaglioBackup(const QString& cartella, const QString& azienda, const QString& anno, bool tutti, bool archivi)
{
    QString base = cartella;
    while (base.endsWith(QLatin1Char('/')) && base.size() > 1)
        base.chop(1);
    if (tutti)
        return base + QStringLiteral("/backup archivi directory Lumera");
    return base + (archivi ? QStringLiteral("/backup archivi ") : QStringLiteral("/backup ")) + nomePerFile(azienda) +
           QLatin1Char(' ') + anno;
}

bool nomeBackupAmmesso(const QString& bersaglio)
{
    const QString nome = bersaglio.section(QLatin1Char('/'), -1);
    for (const QChar c : nome)
        if (QStringLiteral(".*?<>|\"").contains(c))
            return false;
    return true;
}

QString messaggioCaratteriBackup()
{
    return QStringLiteral("Nel nome del file di backup non è possibile utilizzare i seguenti caratteri:  . * ? < > / | \"");
}

bool proponiRegistroDanneggiato(const QString& cartella, QString& messoDaParte)
{
    const Answer a = ui().question(
        QStringLiteral("Il registro delle operazioni in corso è danneggiato: l'ultima registrazione potrebbe essere "
                       "incompleta. Metterlo da parte e riprendere le registrazioni?"),
        QStringLiteral("Lumera"), Buttons::YesNo, Answer::No, Icon::Exclamation);
    if (a != Answer::Yes)
        return false;
    if (int st = vmxSetAsideDamagedLog(cartella, messoDaParte); st != 0) {
        ui().message(testoErroreZip(st, true), QStringLiteral("Lumera"), Icon::Exclamation);
        return false;
    }
    return true;
}

}  // namespace lumera
