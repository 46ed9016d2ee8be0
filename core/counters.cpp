#include "core/counters.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/engine/unit.h"
#include "core/keys.h"
#include "core/status.h"
#include "core/ui.h"

#include <algorithm>
#include <utility>

namespace lumera {
namespace {
// Eight digits is all a numbered key holds.
constexpr std::int32_t kUltimoNumero = 99999999;
// A counter far behind its archive is walked forward at most this far in one
// write; beyond it something else is wrong.
constexpr int kTentativiMassimi = 1000000;

int stato(int s)
{
    contesto().archivi.statoarchivio = s;
    return s;
}

QString nomeProgressivo(const QString& nome)
{
    return QStringLiteral("il progressivo \"%1\"").arg(nome);
}

// A counter at the last number a key holds: reported, the unit failed.
int raggiuntoMassimo(const QString& nome, int posScrittura)
{
    const int s = stato(VmxBadValue);
    controllaerrore(Operazione::scrittura, kArchivioPr, posScrittura);
    ui().beep();
    ui().message(QStringLiteral("Il progressivo \"%1\" ha raggiunto il numero massimo %2.").arg(nome).arg(kUltimoNumero),
                 QStringLiteral("Errore"), Icon::Exclamation);
    return s;
}

}  // namespace

void copiaprogressivo(const RecProgressivi& lettura, RecProgressivi& scrittura)
{
    scrittura.numero = lettura.numero;
}

void segnalaletturafallita(int s, int archivio, int posizione, const QString& record)
{
    Contesto& c = contesto();
    c.archivi.statoarchivio = s;
    QString testo;
    if (s == VmxNotFound) {
        testo = QStringLiteral("Lettura non riuscita: %1 non risulta registrato. L'operazione non è stata eseguita.")
                    .arg(record);
    } else {
        controllaerrore(Operazione::lettura, archivio, posizione);
        testo = QStringLiteral("Errore di lettura: %1 non è stato letto. L'operazione non è stata eseguita.").arg(record);
    }
    ui().beep();
    ui().message(testo, QStringLiteral("Errore"), Icon::Exclamation);
    c.archivi.messaggioerrore = testo;
    scrivilogerrori();
    c.archivi.statoarchivio = s;
    failUnit(s);
}

int bloccaperaggiornare(VmxHandle handle, const QString& chiave, int archivio, int posizione, const QString& record)
{
    const int s = stato(lockWithWait(handle, chiave));
    if (s == VmxCancelled)
        failUnit(s);
    else if (s != VmxOk)
        segnalaletturafallita(s, archivio, posizione, record);
    return s;
}

int leggiprogressivo(const QString& nome, int posizione, RecProgressivi& letto)
{
    QString iv, pk;
    const int s = stato(VmxGet(contesto().archivi.archivio[kArchivioPr], 0, VmxFind, nome, iv, pk, letto));
    if (s != VmxOk)
        segnalaletturafallita(s, kArchivioPr, posizione, nomeProgressivo(nome));
    return s;
}

int avanzaprogressivo(const QString& nome, int posLettura, int posScrittura, std::int32_t& numero,
                      RecProgressivi* letto)
{
    const VmxHandle pr = contesto().archivi.archivio[kArchivioPr];
    int s = bloccaperaggiornare(pr, nome, kArchivioPr, posLettura, nomeProgressivo(nome));
    if (s != VmxOk)
        return s;
    RecProgressivi lettura;
    s = leggiprogressivo(nome, posLettura, lettura);
    if (s == VmxOk && lettura.numero >= kUltimoNumero)
        s = raggiuntoMassimo(nome, posScrittura);
    if (s == VmxOk) {
        lettura.numero += 1;
        RecProgressivi scrittura = lettura;  // the counter's own date goes back as it was
        copiaprogressivo(lettura, scrittura);
        s = stato(VmxPut(pr, nome, scrittura, VmxWrite));
        controllaerrore(Operazione::scrittura, kArchivioPr, posScrittura);
        if (s == VmxOk) {
            stato(VmxFlush(pr));
            numero = lettura.numero;
            if (letto)
                *letto = scrittura;
        }
    }
    const int sblocco = VmxUnlock(pr, nome);
    if (s == VmxOk)
        stato(sblocco);
    return s;
}

EsitoRiscrittura riscriviprogressivo(VmxHandle pr, const QString& nome, int posLettura, int posScrittura,
                                     bool creaSeManca, const std::function<bool(RecProgressivi&)>& cambia)
{
    const QString record = nomeProgressivo(nome);
    Unit unit;
    if (bloccaperaggiornare(pr, nome, kArchivioPr, posScrittura, record) != VmxOk) {
        unit.commit();
        return EsitoRiscrittura::Errore;
    }
    RecProgressivi p;
    QString iv, pk;
    int s = VmxGet(pr, 0, VmxFind, nome, iv, pk, p);
    EsitoRiscrittura esito = EsitoRiscrittura::Scritto;
    if (s == VmxNotFound && creaSeManca) {
        p = RecProgressivi{};
        s = VmxOk;
    }
    if (s != VmxOk) {
        segnalaletturafallita(s, kArchivioPr, posLettura, record);
        esito = EsitoRiscrittura::Errore;
    } else if (!cambia(p)) {
        esito = EsitoRiscrittura::Invariato;
    } else if (controlla(VmxPut(pr, nome, p, VmxWrite), Operazione::scrittura, kArchivioPr, posScrittura) == VmxOk) {
        stato(VmxFlush(pr));
    } else {
        esito = EsitoRiscrittura::Errore;
    }
    // Held until the outermost unit ends: nobody takes the counter before its write lands.
    VmxUnlock(pr, nome);
    if (unit.commit() != 0)
        return EsitoRiscrittura::Errore;
    return esito;
}

// A number beyond what the key form holds: reported, the unit failed.
static int oltreMassimo(const Numerazione& n)
{
    stato(VmxBadValue);
    controllaerrore(Operazione::scrittura, n.archivio, n.posInserimento);
    ui().beep();
    ui().message(QStringLiteral("Il progressivo \"%1\" ha superato il numero massimo %2.").arg(n.contatore).arg(n.massimo),
                 QStringLiteral("Errore"), Icon::Exclamation);
    return VmxBadValue;
}

static int inserisciNumerato(const Numerazione& n, VmxHandle handle, const Record& record, QString& chiave)
{
    for (int tentativo = 0; tentativo < kTentativiMassimi; ++tentativo) {
        std::int32_t numero = 0;
        int s = avanzaprogressivo(n.contatore, n.posLettura, n.posScrittura, numero);
        if (s != VmxOk)
            return s;
        if (numero > n.massimo)
            return oltreMassimo(n);
        chiave = n.formaChiave(numero);
        s = stato(VmxPut(handle, chiave, record, VmxInsert));
        if (s == VmxDuplicate)
            continue;  // the counter was behind: take the next number
        controllaerrore(Operazione::scrittura, n.archivio, n.posInserimento);
        return s;
    }
    stato(VmxDuplicate);
    controllaerrore(Operazione::scrittura, n.archivio, n.posInserimento);
    return VmxDuplicate;
}

NumeratoreInBlocco::~NumeratoreInBlocco()
{
    if (bloccato_)
        VmxUnlock(contesto().archivi.archivio[kArchivioPr], n_.contatore);
}

NumeratoreInBlocco::NumeratoreInBlocco(NumeratoreInBlocco&& altro) noexcept
    : n_(std::move(altro.n_)), blocca_(altro.blocca_), bloccato_(std::exchange(altro.bloccato_, false)),
      letto_(altro.letto_), avanzato_(altro.avanzato_), contatore_(std::move(altro.contatore_)), ultimo_(altro.ultimo_)
{
}

int NumeratoreInBlocco::prossimo(std::int64_t& numero)
{
    if (!letto_) {
        if (blocca_ && !bloccato_) {
            const int s = bloccaperaggiornare(contesto().archivi.archivio[kArchivioPr], n_.contatore, kArchivioPr,
                                              n_.posLettura, nomeProgressivo(n_.contatore));
            if (s != VmxOk)
                return s;
            bloccato_ = true;
        }
        const int s = leggiprogressivo(n_.contatore, n_.posLettura, contatore_);
        if (s != VmxOk)
            return s;
        letto_ = true;
        ultimo_ = contatore_.numero;
    }
    numero = ultimo_ + 1;
    return VmxOk;
}

int NumeratoreInBlocco::inserisci(VmxHandle handle, const Record& record, QString& chiave, int posInserimento)
{
    std::int64_t numero = 0;
    int s = prossimo(numero);
    if (s != VmxOk)
        return s;
    for (;; ++numero) {
        // As one advance of the counter per record would say it.
        if (numero > kUltimoNumero)
            return raggiuntoMassimo(n_.contatore, n_.posScrittura);
        if (numero > n_.massimo)
            return oltreMassimo(n_);
        chiave = n_.formaChiave(numero);
        s = stato(VmxPut(handle, chiave, record, VmxInsert));
        if (s != VmxDuplicate)
            break;
    }
    controllaerrore(Operazione::scrittura, n_.archivio, posInserimento != 0 ? posInserimento : n_.posInserimento);
    if (s != VmxOk)
        return s;
    ultimo_ = numero;
    avanzato_ = true;
    return VmxOk;
}

int NumeratoreInBlocco::chiudi()
{
    if (!avanzato_)
        return VmxOk;
    const VmxHandle pr = contesto().archivi.archivio[kArchivioPr];
    RecProgressivi scrittura = contatore_;
    RecProgressivi lettura = contatore_;
    lettura.numero = std::int32_t(ultimo_);
    copiaprogressivo(lettura, scrittura);
    const int s = stato(VmxPut(pr, n_.contatore, scrittura, VmxWrite));
    controllaerrore(Operazione::scrittura, kArchivioPr, n_.posScrittura);
    if (s != VmxOk)
        return s;
    stato(VmxFlush(pr));
    contatore_ = scrittura;
    avanzato_ = false;
    return VmxOk;
}

int registranumerato(const Numerazione& n, VmxHandle handle, const Record& record, QString& chiave)
{
    // The counter and the record land together or not at all.
    return inUnita([&] { return inserisciNumerato(n, handle, record, chiave); });
}

namespace {
const Numerazione& numerazioneMovimenti()
{
    static const Numerazione n{QStringLiteral("mm"), 15, 58, 59, 60};
    return n;
}
const Numerazione& numerazioneProvvigioni()
{
    static const Numerazione n{QStringLiteral("agente"), 16, 61, 62, 63};
    return n;
}
}  // namespace

NumeratoreInBlocco numeratoreMovimenti() { return NumeratoreInBlocco(numerazioneMovimenti(), true); }
NumeratoreInBlocco numeratoreProvvigioni() { return NumeratoreInBlocco(numerazioneProvvigioni(), true); }

int registramovimento(RecMovimMagazzino& movimento, QString& chiave, NumeratoreInBlocco* numeratore)
{
    movimento.codicearticolo = rtrim(movimento.codicearticolo);
    aprimm();
    if (contesto().archivi.statoarchivio != VmxOk)
        return contesto().archivi.statoarchivio;
    const VmxHandle mm = contesto().archivi.archivio[kArchivioMm];
    const int s = numeratore ? numeratore->inserisci(mm, movimento, chiave)
                             : registranumerato(numerazioneMovimenti(), mm, movimento, chiave);
    contesto().consegne.chiave = chiave;
    chiudimm();
    return s != VmxOk ? stato(s) : contesto().archivi.statoarchivio;
}

int registraprovvigione(const RecAgente& provvigione, QString* chiave, NumeratoreInBlocco* numeratore)
{
    apriag();
    if (contesto().archivi.statoarchivio != VmxOk)
        return contesto().archivi.statoarchivio;
    QString k;
    const VmxHandle ag = contesto().archivi.archivio[kArchivioAg];
    const int s = numeratore ? numeratore->inserisci(ag, provvigione, k)
                             : registranumerato(numerazioneProvvigioni(), ag, provvigione, k);
    if (chiave)
        *chiave = k;
    chiudiag();
    return s != VmxOk ? stato(s) : contesto().archivi.statoarchivio;
}

int registradocumento(const RecDocumenti& documento, const QString& chiavedocumento)
{
    aprixx();
    if (contesto().archivi.statoarchivio != VmxOk)
        return contesto().archivi.statoarchivio;
    const int s = stato(VmxPut(contesto().archivi.archivio[kArchivioXx], chiavedocumento, documento, VmxInsert));
    controllaerrore(Operazione::scrittura, kArchivioXx, 84);
    chiudixx();
    return s != VmxOk ? stato(s) : contesto().archivi.statoarchivio;
}

int leggidocumento(const QString& numero, int indice, RecDocumenti& letto, QString* chiave)
{
    Contesto& c = contesto();
    aprixx();
    int s = c.archivi.statoarchivio;
    if (s == VmxOk) {
        QString iv, pk;
        s = VmxGet(c.archivi.archivio[kArchivioXx], indice, VmxFind, numero, iv, pk, letto);
        if (chiave)
            *chiave = s == VmxOk ? pk : QString();
    }
    c.consegne.statodocumento = static_cast<std::int16_t>(s);
    chiudixx();
    return s;
}

int primoNumeroLiberoIn(const std::vector<IndiceNumeri>& indici, std::int64_t numero, std::int64_t& libero)
{
    constexpr std::int64_t kFine = 100000;  // five digits
    std::int64_t da = numero + 1;
    for (std::int64_t finestra = 256; da < kFine; finestra = std::min<std::int64_t>(finestra * 2, 16384)) {
        const std::int64_t a = std::min(da + finestra, kFine);
        std::vector<char> preso(std::size_t(a - da), 0);
        for (const IndiceNumeri& x : indici) {
            const QByteArray prefisso = x.prefisso.toUtf8();
            const QString inizio = x.prefisso + QStringLiteral("%1").arg(da, 5, 10, QLatin1Char('0'));
            const int s = vmxLeggiCampi(x.handle, x.indice, inizio, {x.campo}, [&](const VmxCampiLetti& r) {
                QByteArrayView v = r.bytes(0);
                while (!v.isEmpty() && v.back() == ' ')
                    v.chop(1);
                if (!v.startsWith(prefisso) || v.size() != prefisso.size() + 5)
                    return false;
                bool ok = false;
                const std::int64_t n = v.sliced(prefisso.size()).toLongLong(&ok);
                if (!ok || n >= a)
                    return false;
                if (n >= da)
                    preso[std::size_t(n - da)] = 1;
                return true;
            });
            if (s != VmxOk && s != VmxNotFound)
                return s;
        }
        const auto primo = std::find(preso.begin(), preso.end(), 0);
        if (primo != preso.end()) {
            libero = da + (primo - preso.begin());
            return VmxOk;
        }
        da = a;
    }
    libero = kFine;
    return VmxOk;
}

}  // namespace lumera
