#include "company/registry.h"

#include "core/archivi/archivio.h"
#include "core/records.h"
#include "company/workarchive.h"
#include "core/context.h"
#include "core/engine/server.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "core/keys.h"
#include "core/ui.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <memory>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace lumera {

namespace {

const QString kLettere = QStringLiteral("ABCDEFGHILMNOPQRSTUVZ");

}  // namespace

const QStringList& codiciRegistro()
{
    static const QStringList codici = [] {
        QStringList l;
        for (QChar a : kLettere) {
            if (a == QLatin1Char('O') || a == QLatin1Char('V'))
                continue;
            for (QChar b : kLettere) {
                if (b == QLatin1Char('A'))
                    continue;
                l << QString(a) + b;
            }
        }
        return l;
    }();
    return codici;
}

bool codiceAziendaValido(const QString& codice)
{
    return codice.size() == 2 && codiciRegistro().contains(codice);
}

bool annoValido(const QString& anno)
{
    if (anno.size() != 4)
        return false;
    for (QChar c : anno)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    const int n = anno.toInt();
    return n >= kPrimoAnno && n <= kUltimoAnno;
}

int ricostruisciRegistro(const QString& cartella)
{
    const QString nome = cartella + QStringLiteral("dataz");
    if (vmxExists(nome))
        return VmxExists;
    if (int st = creaArchivio(cartella, QStringLiteral("dataz"), {}, {}, 1306))
        return st;
    ArchivioProprio<RecAzienda> dataz;
    if (int st = dataz.apri(nome, 1306))
        return st;
    Unit unit;  // the 380 slots in one transaction
    for (const QString& codice : codiciRegistro()) {
        RecAzienda r;
        if (codice == QLatin1String("AB"))
            r.ragionesociale = QStringLiteral("Azienda di prova");
        else if (codice == QLatin1String("AC"))
            r.ragionesociale = QStringLiteral("Azienda AAAAAAAAA");
        if (!r.ragionesociale.isEmpty()) {
            r.usato = 1;
            r.attivo = 1;
        }
        if (int st = dataz.scrivi(codice, r, 1306))
            return st;
    }
    if (int st = unit.commit())
        return controlla(st, Operazione::scrittura, kArchivioAzienda, 1306);
    return dataz.chiudi(1306);
}

int cercaSlotLibero(VmxHandle dataz, QString& codice)
{
    codice.clear();
    int conteggio = 0;
    // First walk: a never-used slot; second walk: a freed one.
    const Archivio<RecAzienda> aziende(dataz);
    for (int giro = 0; giro < 2 && codice.isEmpty(); ++giro) {
        const int st = aziende.scorri({}, [&](const Letto<RecAzienda>& l) {
            if (!l.chiave.isEmpty())
                ++conteggio;
            if (l.record.ragionesociale.isEmpty() && (giro == 1 || l.record.usato == 0)) {
                codice = l.chiave;
                return false;
            }
            return true;
        });
        if (st != 0 && st != VmxNotFound)
            return st;
    }
    // The hundredth slot in key order is never given out.
    if (codice.isEmpty() || conteggio == 100) {
        codice.clear();
        return VmxNotFound;
    }
    return 0;
}

QStringList elencoAziende(VmxHandle dataz)
{
    QStringList nomi;
    Archivio<RecAzienda>(dataz).scorri({1}, [&](const Letto<RecAzienda>& l) {
        nomi << l.record.ragionesociale;
        return true;
    });
    return nomi;
}

int trovaAzienda(VmxHandle dataz, const QString& nome, QString& codice, RecAzienda& rec)
{
    codice.clear();
    if (nome.isEmpty())
        return VmxNotFound;
    const Letto<RecAzienda> l = Archivio<RecAzienda>(dataz).trova(1, nome);
    if (!l.trovato())
        return l.stato;
    // The index holds the first 40 characters: take only the exact name.
    if (l.record.ragionesociale != nome)
        return VmxNotFound;
    codice = l.chiave;
    rec = l.record;
    return 0;
}

QStringList anniAzienda(const QString& cartella, const QString& codice)
{
    QStringList anni;
    if (!codiceAziendaValido(codice))
        return anni;
    for (int anno = kPrimoAnno; anno <= kUltimoAnno; ++anno) {
        const QString a = QString::number(anno);
        ArchivioAperto ct;
        if (ct.apri(nomeArchivio(cartella, QStringLiteral("ct"), a, codice)) == 0)
            anni << a;
    }
    return anni;
}

int leggiNumeroMagazzini(const QString& cartella, const QString& anno, const QString& codice,
                         std::int16_t& numero)
{
    numero = 0;
    if (!codiceAziendaValido(codice) || !annoValido(anno))
        return VmxNoFile;
    ArchivioProprio<RecProgressivi> pr;
    if (int st = pr.apri(nomeArchivio(cartella, QStringLiteral("pr"), anno, codice)))
        return st;
    const Letto<RecProgressivi> magaz = pr.leggi(QStringLiteral("magaz"));
    if (!magaz.trovato())
        return magaz.stato;
    numero = std::int16_t(std::clamp<std::int32_t>(magaz.record.numero, 0, 32767));
    return 0;
}

QStringList codiciMagazzino(int numero)
{
    QStringList l;
    if (numero <= 0)
        numero = 1;
    for (int i = 1; i <= numero; ++i)
        l << codiceMagazzino(i);
    return l;
}

QString nomePerFile(const QString& ragioneSociale)
{
    QString s;
    for (QChar c : ragioneSociale) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
            s += QLatin1Char('_');
        else
            s += c;
    }
    while (s.startsWith(QLatin1Char('.')))
        s[0] = QLatin1Char('_');
    s = s.trimmed();
    if (s.isEmpty())
        s = QStringLiteral("_");
    return s;
}

BloccoRegistro::BloccoRegistro(const QString& cartella)
    : cartella_(cartella), file_(cartella + QStringLiteral("dataz.lck"))
{
}

BloccoRegistro::~BloccoRegistro()
{
    rilascia();
}

int BloccoRegistro::prova()
{
    if (fd_ >= 0)
        return 0;
    const int fd = ::open(QFile::encodeName(file_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return VmxIoError;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    // Locks on the open file description: exclusive also between handles of
    // one process, released by the kernel when the process dies.
    int r = ::fcntl(fd, F_OFD_SETLK, &fl);
    if (r != 0 && errno == EINVAL)
        r = ::fcntl(fd, F_SETLK, &fl);
    if (r != 0) {
        const int e = errno;
        ::close(fd);
        return (e == EACCES || e == EAGAIN) ? VmxBusy : VmxIoError;
    }
    // The file lock keeps out the processes of this machine; on a folder
    // whose archives are on a server, other workstations share the registry
    // but not this file: the server's lock of the folder keeps them out.
    if (!vmxServerOf(cartella_).isEmpty()) {
        if (const int st = vmxTryFolderLock(cartella_, QStringLiteral("dataz.lck"))) {
            ::close(fd);
            return st;
        }
        sulServer_ = true;
    }
    fd_ = fd;
    return 0;
}

int BloccoRegistro::acquisisci()
{
    QElapsedTimer t;
    t.start();
    std::unique_ptr<WaitNotice> attesa;
    for (;;) {
        const int st = prova();
        if (st != VmxBusy)
            return st;
        if (!attesa && t.elapsed() > 2000)
            attesa = ui().beginWait(QStringLiteral("Archivio aziende in uso da un'altra postazione: attendere"));
        if (attesa && attesa->cancelled())
            return VmxCancelled;
        if (t.elapsed() > 120000)
            return VmxBusy;
        QThread::msleep(50);
    }
}

void BloccoRegistro::rilascia()
{
    if (fd_ < 0)
        return;
    if (sulServer_)
        vmxReleaseFolderLock(cartella_, QStringLiteral("dataz.lck"));
    sulServer_ = false;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace lumera
