#include "ledger/chartedit.h"

#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/copy.h"
#include "core/counters.h"
#include "core/edition.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/status.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "ledger/posting.h"

namespace lumera {
namespace {
// Positions of the calls that have none of their own in the old windows.
constexpr int kPosLetturaVariazione = 1116;
constexpr int kPosLetturaAnnullamento = 1117;
constexpr int kPosConteggio = 1113;
constexpr int kIndiceCodice = 18;
constexpr int kPosRiscrittura = 199;
constexpr int kPosFlushVariazione = 200;
constexpr int kPosCancellazione = 221;
constexpr int kPosFlushCancellazione = 222;

int stato(int s)
{
    contesto().archivi.statoarchivio = s;
    return s;
}

QString nomeVoce(const QString& chiave) { return QStringLiteral("il conto %1").arg(chiave); }

// The roles of the predefined entries as the warning names them.
const char* const kRuoli[] = {
    "Crediti", "Debiti", "Ricavi", "Costi", "Crediti clienti", "Debiti verso fornitori", "Agenti",
    "Imposta valore aggiunto", "Ricavi diversi", "Costi diversi", "Iva acquisti", "Iva vendite",
    "Iva corrispettivi", "Iva indetraibile", "Abbuoni su acquisti", "Rivalsa spese trasporto",
    "Rivalsa spese imballo", "Rivalsa spese varie", "Rivalsa spese bollo", "Abbuoni su vendite",
    "Portafoglio effetti", "Crediti clienti ric. bancarie"};

void attenzione(const QString& testo, const QString& titolo)
{
    ui().beep();
    ui().message(testo, titolo, Icon::Exclamation);
}

QString testoPredefinita() { return QStringLiteral("Un conto predefinito non può essere annullato"); }
QString testoValori() { return QStringLiteral("Non può essere annullato - Valori contabili già registrati"); }
QString testoVociSotto()
{
    return QStringLiteral("Non può essere annullato - Risultano registrati conti o sottoconti associati");
}

bool conValori(const RecPianoConti& v) { return v.saldo != 0 || v.progdare != 0 || v.progavere != 0; }

// The entry check without messages.
ControlloAnnullamento esame(const RicercaConto& r)
{
    ControlloAnnullamento c;
    if (!r.trovata())
        return c;
    c.chiave = r.chiave;
    c.voce = r.voce;
    if (vocePredefinita(r.chiave))
        c.esito = VerificaAnnullamento::Predefinita;
    else if (conValori(r.voce))
        c.esito = VerificaAnnullamento::ConValori;
    else
        c.esito = VerificaAnnullamento::Ammessa;
    return c;
}

void mostraEsito(VerificaAnnullamento e)
{
    switch (e) {
    case VerificaAnnullamento::NonTrovata: ui().beep(); break;
    case VerificaAnnullamento::Predefinita: attenzione(testoPredefinita(), QStringLiteral("ATTENZIONE")); break;
    case VerificaAnnullamento::ConValori: attenzione(testoValori(), QStringLiteral("ATTENZIONE")); break;
    case VerificaAnnullamento::ConVociSotto: attenzione(testoVociSotto(), QStringLiteral("Attenzione")); break;
    case VerificaAnnullamento::Errore:
    case VerificaAnnullamento::Ammessa: break;
    }
}

// Reads a parent by key for the view; a failure goes to the status check.
QString descrizioneDi(const QString& chiave, int posizione, VmxHandle pc)
{
    RecPianoConti r;
    const int s = leggiConto(chiave, 0, r, pc);
    if (s != VmxOk) {
        controlla(s, Operazione::lettura, kArchivioPc, posizione);
        return {};
    }
    return r.descrizione;
}

}  // namespace

// ---------------------------------------------------------------- change

QString avvisoVocePredefinita(const QString& chiave)
{
    if (!vocePredefinita(chiave))
        return {};
    const int n = chiave.trimmed().toInt();
    const QString ruolo = n >= 1 && n <= int(std::size(kRuoli)) ? QString::fromUtf8(kRuoli[n - 1]) : QString();
    return QStringLiteral("Si sta variando un mastro o conto o sottoconto predefinito impostato dal programma. "
                          "L'operazione è vivamente sconsigliata. In ogni caso se si cambia la descrizione si deve "
                          "tenere presente che la voce del piano dei conti manterrà sempre la stessa funzione "
                          "predefinita. L'impostazione originaria è: ")
           + ruolo;
}

bool avvisaSePredefinita(const QString& chiave)
{
    const QString avviso = avvisoVocePredefinita(chiave);
    if (avviso.isEmpty())
        return false;
    attenzione(avviso, QStringLiteral("ATTENZIONE"));
    return true;
}

RicercaConto caricaVoceDaVariare(const QString& descrizione)
{
    const RicercaConto r = cercaConto(descrizione);
    if (!r.trovata())
        ui().beep();
    else
        avvisaSePredefinita(r.chiave);
    return r;
}

EsitoVariazione variaVoce(const VariazioneVoce& v, Rifiuto* rifiuto)
{
    Rifiuto dummy;
    Rifiuto& motivo = rifiuto ? *rifiuto : dummy;
    motivo = Rifiuto::Nessuno;
    if (v.chiave.isEmpty())
        return EsitoVariazione::NessunaVoce;
    if (v.descrizione.trimmed().isEmpty()) {
        motivo = Rifiuto::DescrizioneVuota;
        attenzione(QStringLiteral("Non è stata inserita la descrizione"), QStringLiteral("Errore"));
        return EsitoVariazione::Rifiutata;
    }
    if (v.descrizione.size() > kLunghezzaDescrizioneConto) {
        motivo = Rifiuto::DescrizioneTroppoLunga;
        attenzione(QStringLiteral("La descrizione non può superare i %1 caratteri").arg(kLunghezzaDescrizioneConto),
                   QStringLiteral("Errore"));
        return EsitoVariazione::Rifiutata;
    }

    const VmxHandle pc = archivioPianoConti();
    const Archivio<RecPianoConti> pianoConti(pc);
    const int s = inUnita([&] {
        int s = pianoConti.bloccaPerAggiornare(v.chiave, kPosLetturaVariazione, nomeVoce(v.chiave));
        if (s != VmxOk)
            return s;
        RecPianoConti lettura;
        s = stato(leggiConto(v.chiave, 0, lettura, pc));
        if (s != VmxOk) {
            segnalaletturafallita(s, kArchivioPc, kPosLetturaVariazione, nomeVoce(v.chiave));
            return s;
        }
        // Tested under the lock, so two workstations cannot both take one name.
        if (QString::compare(v.descrizione, lettura.descrizione, Qt::CaseInsensitive) != 0) {
            const RicercaConto altra = cercaConto(v.descrizione, kTuttiITipi, pc);
            if (altra.trovata() && altra.chiave != v.chiave) {
                motivo = Rifiuto::DescrizioneGiaRegistrata;
                attenzione(QStringLiteral("Descrizione già registrata"), QStringLiteral("Errore"));
                return -1;
            }
        }

        // A mastro or conto sums its entries' opening balances.
        const Money differenza = Money::fromDouble(v.saldoiniziale) - Money::fromDouble(lettura.saldoiniziale);
        if (!contoRegistrabile(lettura.tipo) && !differenza.isZero()) {
            motivo = Rifiuto::SaldoInizialeDiRiepilogo;
            attenzione(testoSaldoInizialeDiRiepilogo(), QStringLiteral("Errore"));
            return -1;
        }
        RecPianoConti scrittura;
        copiaconto(lettura, scrittura);
        scrittura.descrizione = v.descrizione;
        scrittura.saldoiniziale = v.saldoiniziale;
        calcolasaldo(scrittura);
        // The search keys keep their prefixes.
        scrittura.chiavetipo = (lettura.chiavetipo.isEmpty() ? letteraTipo(lettura.tipo) : lettura.chiavetipo.left(1))
                               + v.descrizione;
        scrittura.chiavegruppo =
            (lettura.chiavegruppo.isEmpty() ? prefissoGruppo(lettura.tipo) : lettura.chiavegruppo.left(2))
            + v.descrizione;
        s = pianoConti.riscrivi(v.chiave, scrittura, kPosRiscrittura);
        if (s == VmxOk)
            s = pianoConti.scriviSuDisco(kPosFlushVariazione);
        // The change reaches its mastro and conto.
        if (s == VmxOk)
            s = aggiornasaldiiniziali(lettura, differenza);
        pianoConti.sblocca(v.chiave);
        if (s != VmxOk)
            return s;
        contesto().archivi.messaggioerrore = QStringLiteral("Variata voce del piano dei conti ") + v.chiave + u' '
                                             + v.descrizioneCercata + QStringLiteral(" / ") + v.descrizione;
        scrivilogerrori();  // written once the unit has landed
        return int(VmxOk);
    });
    if (s < 0)
        return EsitoVariazione::Rifiutata;
    if (s != VmxOk)
        return s == VmxCancelled ? EsitoVariazione::Annullata : EsitoVariazione::Errore;
    return EsitoVariazione::Variata;
}

// ---------------------------------------------------------------- view

QString importoScheda(double valore, bool lire)
{
    return formatta(valore, profiloValuta(lire).mascheraConZero(QStringLiteral("###,###,##0.00")));
}

SchedaVoce schedaVoce(const QString& descrizione, bool lire, VmxHandle pc)
{
    return schedaVoce(cercaConto(descrizione, kTuttiITipi, pc), lire, pc);
}

SchedaVoce schedaVoce(const RicercaConto& r, bool lire, VmxHandle pc)
{
    SchedaVoce s;
    if (!r.trovata())
        return s;
    s.trovata = true;
    const RecPianoConti& v = r.voce;
    s.saldoiniziale = importoScheda(v.saldoiniziale, lire);
    s.progdare = importoScheda(v.progdare, lire);
    s.progavere = importoScheda(v.progavere, lire);
    s.saldo = importoScheda(v.saldo, lire);
    if (v.tipo == u"m") {
        if (v.natura == u"p")
            s.mastro = QStringLiteral("patrimoniale");
        else if (v.natura == u"e")
            s.mastro = QStringLiteral("economico");
    } else if (v.tipo == u"cc") {
        s.mastro = descrizioneDi(v.mastro, 196, pc);
    } else {
        s.mastro = descrizioneDi(v.mastro, 197, pc);
        s.conto = descrizioneDi(v.conto, 198, pc);
        s.mostraConto = true;
    }
    return s;
}

// ---------------------------------------------------------------- deletion

ControlloAnnullamento controllaAnnullamento(const QString& descrizione)
{
    if (descrizione.isEmpty())
        return {};
    return controllaAnnullamento(cercaConto(descrizione));
}

ControlloAnnullamento controllaAnnullamento(const RicercaConto& trovata)
{
    const ControlloAnnullamento c = esame(trovata);
    mostraEsito(c.esito);
    return c;
}

int contaVociSotto(const QString& chiave, const RecPianoConti& voce, int limite, VmxHandle pc)
{
    const bool mastro = voce.tipo == u"m";
    if (!mastro && voce.tipo != u"cc")
        return 0;
    // Everything below a mastro has a code beginning with its key; below a
    // conto, with its mastro's key and its own.
    const QString prefisso = mastro ? chiave : voce.mastro + chiave;
    int n = 0;
    const Letto<RecPianoConti> primo = Archivio<RecPianoConti>(pc).trova(kIndiceCodice, prefisso);
    if (!primo.trovato() && !primo.mancante()) {
        controlla(primo.stato, Operazione::lettura, kArchivioPc, kPosConteggio);
        return -1;
    }
    auto conta = [&](const QString& valore, const RecPianoConti& r) {
        if (!valore.startsWith(prefisso))
            return false;
        if ((mastro ? r.mastro : r.conto) == chiave)
            ++n;
        return limite == 0 || n < limite;
    };
    if (primo.trovato() && !conta(primo.valoreIndice, primo.record))
        return n;
    RecPianoConti r;
    const int s = scorri(
        pc, kIndiceCodice, r, [&](const QString& valore, const QString&) { return conta(valore, r); }, kArchivioPc,
        kPosConteggio);
    return s == VmxOk || s == VmxNotFound ? n : -1;
}

ControlloAnnullamento verificaEliminazione(const QString& descrizione, VmxHandle pc)
{
    ControlloAnnullamento c;
    if (descrizione.isEmpty())
        return c;
    c = esame(cercaConto(descrizione, kTuttiITipi, pc));
    if (c.esito != VerificaAnnullamento::Ammessa)
        return c;
    const int n = contaVociSotto(c.chiave, c.voce, 2, pc);
    if (n < 0)
        c.esito = VerificaAnnullamento::Errore;
    else if (n >= 2)
        c.esito = VerificaAnnullamento::ConVociSotto;
    mostraEsito(c.esito);
    return c;
}

EsitoCancellazioneVoce annullaVoce(const QString& chiave, const QString& descrizione)
{
    if (chiave.isEmpty())
        return EsitoCancellazioneVoce::Rifiutata;
    const VmxHandle pc = archivioPianoConti();
    const Archivio<RecPianoConti> pianoConti(pc);
    const int s = inUnita([&] {
        int s = pianoConti.bloccaPerAggiornare(chiave, kPosLetturaAnnullamento, nomeVoce(chiave));
        if (s != VmxOk)
            return s;
        RecPianoConti lettura;
        s = stato(leggiConto(chiave, 0, lettura, pc));
        if (s != VmxOk) {
            segnalaletturafallita(s, kArchivioPc, kPosLetturaAnnullamento, nomeVoce(chiave));
            return s;
        }
        // The checks again under the lock: amounts or entries below may have
        // arrived since the window made them.
        VerificaAnnullamento esito = VerificaAnnullamento::Ammessa;
        if (vocePredefinita(chiave)) {
            esito = VerificaAnnullamento::Predefinita;
        } else if (conValori(lettura)) {
            esito = VerificaAnnullamento::ConValori;
        } else {
            const int n = contaVociSotto(chiave, lettura, 2, pc);
            if (n < 0)
                return contesto().archivi.statoarchivio;
            if (n >= 2)
                esito = VerificaAnnullamento::ConVociSotto;
        }
        if (esito != VerificaAnnullamento::Ammessa) {
            mostraEsito(esito);
            return -1;
        }
        s = pianoConti.cancella(chiave, kPosCancellazione);
        if (s == VmxOk)
            s = pianoConti.scriviSuDisco(kPosFlushCancellazione);
        pianoConti.sblocca(chiave);
        if (s != VmxOk)
            return s;
        contesto().archivi.messaggioerrore =
            QStringLiteral("Cancellato dal piano dei conti ") + descrizione + u' ' + chiave;
        scrivilogerrori();
        return int(VmxOk);
    });
    if (s < 0)
        return EsitoCancellazioneVoce::Rifiutata;
    if (s != VmxOk)
        return s == VmxCancelled ? EsitoCancellazioneVoce::Interrotta : EsitoCancellazioneVoce::Errore;
    return EsitoCancellazioneVoce::Annullata;
}

}  // namespace lumera
