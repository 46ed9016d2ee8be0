#include "ledger/chart.h"

#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/counters.h"
#include "core/engine/unit.h"
#include "core/keys.h"
#include "core/status.h"
#include "core/ui.h"
#include "ledger/posting.h"

namespace lumera {

QString testoSaldoInizialeDiRiepilogo()
{
    return QStringLiteral("Il saldo iniziale di un mastro o di un conto è la somma di quelli dei conti che vi "
                          "appartengono");
}

namespace {
// Chart keys have five digits.
constexpr std::int32_t kUltimaChiave = 99999;

int stato(int s)
{
    contesto().archivi.statoarchivio = s;
    return s;
}

Rifiuto rifiuta(Rifiuto r)
{
    switch (r) {
    case Rifiuto::DescrizioneGiaRegistrata: avvisaErrore(QStringLiteral("Descrizione già registrata")); break;
    case Rifiuto::MastroMancante: avvisaErrore(QStringLiteral("Non è stato associato nessun mastro")); break;
    case Rifiuto::ContoMancante: avvisaErrore(QStringLiteral("Non è stato associato nessun conto")); break;
    case Rifiuto::DescrizioneVuota: avvisaErrore(QStringLiteral("Non è stata inserita nessuna descrizione")); break;
    case Rifiuto::DescrizioneTroppoLunga:
        avvisaErrore(QStringLiteral("La descrizione non può superare i %1 caratteri").arg(kLunghezzaDescrizioneConto));
        break;
    case Rifiuto::SaldoInizialeDiRiepilogo: avvisaErrore(testoSaldoInizialeDiRiepilogo()); break;
    case Rifiuto::ContoRiservato:
    case Rifiuto::Nessuno: break;
    }
    return r;
}

// Blank or too long: no lookup could ever tell such an entry apart.
Rifiuto controllaForma(const QString& descrizione, bool biancoAmmesso = false)
{
    if (biancoAmmesso ? descrizione.isEmpty() : descrizione.trimmed().isEmpty())
        return Rifiuto::DescrizioneVuota;
    if (descrizione.size() > kLunghezzaDescrizioneConto)
        return Rifiuto::DescrizioneTroppoLunga;
    return Rifiuto::Nessuno;
}

QString messaggioRiservato(const QString& chiavePadre)
{
    if (chiavePadre == QLatin1String(kContoClienti))
        return QStringLiteral("Il conto selezionato è riservato ai clienti");
    if (chiavePadre == QLatin1String(kContoFornitori))
        return QStringLiteral("Il conto selezionato è riservato ai fornitori");
    if (chiavePadre == QLatin1String(kContoAgenti))
        return QStringLiteral("Il conto selezionato è riservato agli agenti");
    return {};
}

RisultatoVoce rifiutata(Rifiuto r)
{
    RisultatoVoce e;
    e.esito = EsitoVoce::Rifiutata;
    e.rifiuto = r;
    return e;
}

// Ends a unit that did not register. A refusal rolls back quietly (its
// message says why); a number that stays used commits what the unit holds;
// a failure fails the unit, which then says that nothing was saved.
RisultatoVoce chiudiUnita(Unit& unit, RisultatoVoce e, bool conserva)
{
    if (e.esito == EsitoVoce::Rifiutata && !conserva) {
        unit.rollback();
        return e;
    }
    if (!conserva)
        failUnit(e.stato == 0 ? VmxBadValue : e.stato);
    const int s = unit.commit();
    if (conserva && s != VmxOk) {
        e.esito = s == VmxCancelled ? EsitoVoce::Annullata : EsitoVoce::Errore;
        e.stato = s;
    }
    return e;
}

}  // namespace

TipoVoce bitTipo(const QString& tipo)
{
    if (tipo == u"m")
        return kMastro;
    if (tipo == u"cc")
        return kConto;
    if (tipo == u"s")
        return kSottoconto;
    if (tipo == u"c")
        return kCliente;
    if (tipo == u"f")
        return kFornitore;
    if (tipo == u"ag")
        return kAgente;
    return TipoVoce(0);
}

bool tipoAccettato(const QString& tipo, TipiConto tipi)
{
    if (tipi == kTipiRegistrabili)
        return contoRegistrabile(tipo);
    return (bitTipo(tipo) & tipi) != 0;
}

int numeroChiaveConto(QByteArrayView chiave)
{
    if (chiave.size() != 5)
        return -1;
    int n = 0;
    for (char c : chiave) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

VmxHandle archivioPianoConti() { return contesto().archivi.archivio[kArchivioPc]; }

int leggiConto(const QString& chiave, int posizione, RecPianoConti& voce, VmxHandle pc)
{
    const Letto<RecPianoConti> l = Archivio<RecPianoConti>(pc).leggi(chiave);
    if (l.trovato())
        voce = l.record;
    return posizione == 0 ? l.stato : controlla(l.stato, Operazione::lettura, kArchivioPc, posizione);
}

QString nomeConto(const QString& chiave, int posizione)
{
    RecPianoConti voce;
    if (leggiConto(chiave, posizione, voce) != VmxOk)
        return {};
    return rtrim(voce.descrizione);
}

QString DescrizioniConti::nome(const QString& chiave)
{
    // The key as a find by key compares it: cut to the key length (in
    // characters), without trailing blanks.
    static const int lunghezza = archiveByNumber(kArchivioPc)->keyLength;
    int unita = 0;
    for (int n = 0; unita < chiave.size() && n < lunghezza; ++n)
        unita += chiave[unita].isHighSurrogate() && unita + 1 < chiave.size() ? 2 : 1;
    const QByteArray cercata = rtrim(chiave.left(unita)).toUtf8();
    if (const std::size_t i = chiavi_.trova(cercata); i != IndiceCodici::npos)
        return nomi_[i];
    if (tutti_)
        return {};
    static const QStringList descrizione{QStringLiteral("descrizione")};
    if (letti_ >= perChiave_ && !passoFallito_) {
        // Every account's description, kept by its key as a find compares it.
        const int stato = vmxLeggiCampi(pc_, 0, QString(), descrizione, [&](const VmxCampiLetti& r) {
            if (const auto [i, nuova] = chiavi_.inserisci(senzaBlanchiFinali(r.primaryKeyBytes())); nuova)
                nomi_.push_back(rtrim(r.text(0)));
            return true;
        });
        tutti_ = stato == VmxNotFound;
        passoFallito_ = !tutti_;
        if (tutti_) {
            const std::size_t i = chiavi_.trova(cercata);
            return i != IndiceCodici::npos ? nomi_[i] : QString();
        }
    }
    // The first entry at or after the key: the account when its key is that one.
    ++letti_;
    QString nome;
    const int stato = vmxLeggiCampi(pc_, 0, chiave, descrizione, [&](const VmxCampiLetti& r) {
        if (senzaBlanchiFinali(r.primaryKeyBytes()) == cercata)
            nome = rtrim(r.text(0));
        return false;
    });
    if (stato == VmxOk || stato == VmxNotFound) {
        chiavi_.inserisci(cercata);
        nomi_.push_back(nome);
    }
    return nome;
}

namespace {

// Changed kind since the window took it: nothing may be written.
int tipoCambiato(const QString& nome, int posizione)
{
    contesto().archivi.statoarchivio = VmxBadValue;
    controllaerrore(Operazione::lettura, kArchivioPc, posizione);
    ui().beep();
    ui().message(QStringLiteral("Il conto \"%1\" non è più del tipo richiesto: la registrazione non è stata eseguita.")
                     .arg(nome),
                 QStringLiteral("Errore"), Icon::Exclamation);
    failUnit(VmxBadValue);
    return VmxBadValue;
}

}  // namespace

int cercaPerNome(const QString& nome, TipiConto tipi, int posizione, QString& chiave)
{
    const RicercaConto c = cercaConto(nome, tipi);
    if (!c.trovata()) {
        segnalaletturafallita(c.stato, kArchivioPc, posizione, QStringLiteral("il conto \"%1\"").arg(nome));
        return c.stato;
    }
    if (!c.tipoAccettato)
        return tipoCambiato(nome, posizione);
    chiave = c.chiave;
    return VmxOk;
}

int cercaPerChiave(const QString& chiave, TipiConto tipi, int posizione, RecPianoConti& voce)
{
    const int s = leggiConto(chiave, 0, voce);
    if (s != VmxOk) {
        segnalaletturafallita(s, kArchivioPc, posizione, QStringLiteral("il conto \"%1\"").arg(chiave));
        return s;
    }
    return tipoAccettato(voce.tipo, tipi) ? int(VmxOk) : tipoCambiato(chiave, posizione);
}

RicercaConto cercaConto(const QString& descrizione, TipiConto tipi, VmxHandle pc)
{
    RicercaConto r;
    if (descrizione.isEmpty())
        return r;
    const Letto<RecPianoConti> l = Archivio<RecPianoConti>(pc).trova(1, descrizione);
    r.stato = l.stato;
    if (!r.trovata())
        return r;
    r.chiave = l.chiave;
    r.valoreIndice = l.valoreIndice;
    r.voce = l.record;
    r.tipoAccettato = tipoAccettato(r.voce.tipo, tipi);
    return r;
}

void scorriVociDelTipo(VmxHandle pc, const QString& tipo, int posizione,
                       const std::function<void(const QString&, const RecPianoConti&)>& fn)
{
    const Letto<RecPianoConti> primo = Archivio<RecPianoConti>(pc).trova(7, tipo);
    if (!primo.trovato() && !primo.mancante()) {
        if (posizione != 0)
            controlla(primo.stato, Operazione::lettura, kArchivioPc, posizione);
        return;
    }
    if (primo.trovato() && primo.record.tipo == tipo)
        fn(primo.chiave, primo.record);
    RecPianoConti r;
    scorri(
        pc, 7, r,
        [&](const QString&, const QString& chiave) {
            if (r.tipo != tipo)
                return false;
            fn(chiave, r);
            return true;
        },
        kArchivioPc, posizione);
}

std::vector<QString> descrizioniDelTipo(const QString& tipo, VmxHandle pc)
{
    std::vector<QString> out;
    scorriVociDelTipo(pc, tipo, 0, [&out](const QString&, const RecPianoConti& r) { out.push_back(r.descrizione); });
    return out;
}

bool precedeAlfabeticamente(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

bool vocePredefinita(const QString& chiave)
{
    bool ok = false;
    const int n = chiave.trimmed().toInt(&ok);
    return ok && n < 50;
}

Rifiuto controllaNuovaVoce(const QString& descrizione, const QString& tipo, const QString& padre)
{
    if (cercaConto(descrizione).trovata())
        return rifiuta(Rifiuto::DescrizioneGiaRegistrata);
    if (tipo == u"cc" && padre.isEmpty())
        return rifiuta(Rifiuto::MastroMancante);
    if (tipo == u"s" && padre.isEmpty())
        return rifiuta(Rifiuto::ContoMancante);
    return rifiuta(controllaForma(descrizione));
}

RisultatoVoce registraVoce(const RecPianoConti& voce, const QString& padre, const PosizioniVoce& pos,
                           const OpzioniVoce& opzioni)
{
    if (const Rifiuto r = controllaForma(voce.descrizione, opzioni.nomeBiancoAmmesso); r != Rifiuto::Nessuno)
        return rifiutata(rifiuta(r));
    const bool sottoconto = voce.tipo == u"s";
    const bool conto = voce.tipo == u"cc";
    if ((sottoconto || conto) && padre.isEmpty())
        return rifiutata(rifiuta(sottoconto ? Rifiuto::ContoMancante : Rifiuto::MastroMancante));
    // A mastro or conto sums its entries' opening balances.
    if (!contoRegistrabile(voce.tipo) && voce.saldoiniziale != 0)
        return rifiutata(rifiuta(Rifiuto::SaldoInizialeDiRiepilogo));

    const VmxHandle pc = archivioPianoConti();
    const Archivio<RecPianoConti> pianoConti(pc);
    Unit unit;
    RisultatoVoce e;
    RecPianoConti nuova = voce;
    nuova.progdare = 0;
    nuova.progavere = 0;
    calcolasaldo(nuova);
    bool controllata = false;
    for (;;) {
        // The number first: its lock makes this unit the only writer, so the
        // description test below cannot be overtaken by another workstation.
        std::int32_t numero = 0;
        int s = avanzaprogressivo(QStringLiteral("conto"), pos.letturaContatore, pos.scritturaContatore, numero);
        if (s != VmxOk) {
            e.esito = s == VmxCancelled ? EsitoVoce::Annullata : EsitoVoce::Errore;
            e.stato = s;
            return chiudiUnita(unit, e, false);
        }
        if (numero > kUltimaChiave) {
            stato(VmxBadValue);
            ui().beep();
            ui().message(QStringLiteral("Il progressivo \"conto\" ha raggiunto il numero massimo %1.").arg(kUltimaChiave),
                         QStringLiteral("Errore"), Icon::Exclamation);
            e.esito = EsitoVoce::Errore;
            e.stato = VmxBadValue;
            return chiudiUnita(unit, e, false);
        }
        const QString chiave = chiaveConto(numero);

        if (!controllata) {
            if (cercaConto(voce.descrizione, kTuttiITipi, pc).trovata()) {
                avvisaErrore(opzioni.testoGiaRegistrata);
                return chiudiUnita(unit, rifiutata(Rifiuto::DescrizioneGiaRegistrata), false);
            }
            if (sottoconto || conto) {
                const RicercaConto p = cercaConto(padre, kTuttiITipi, pc);
                if (!p.trovata()) {
                    controlla(p.stato, Operazione::lettura, kArchivioPc,
                              sottoconto ? pos.padreSottoconto : pos.padreConto);
                    e.esito = EsitoVoce::Errore;
                    e.stato = p.stato;
                    return chiudiUnita(unit, e, false);
                }
                if (p.voce.tipo != (sottoconto ? QStringLiteral("cc") : QStringLiteral("m")))
                    return chiudiUnita(unit, rifiutata(rifiuta(sottoconto ? Rifiuto::ContoMancante : Rifiuto::MastroMancante)),
                                       false);
                if (sottoconto) {
                    if (const QString m = messaggioRiservato(p.chiave); !m.isEmpty()) {
                        // The number drawn stays used.
                        avvisaErrore(m);
                        return chiudiUnita(unit, rifiutata(Rifiuto::ContoRiservato), true);
                    }
                    nuova.conto = p.chiave;
                }
                nuova.mastro = p.voce.mastro;
                nuova.natura = p.voce.natura;
            }
            controllata = true;
        }

        RecPianoConti scrittura = nuova;
        impostaChiaviConto(scrittura, chiave);
        s = stato(pianoConti.inserisci(chiave, scrittura));
        if (s == VmxDuplicate)
            continue;  // the counter was behind the archive: the next number
        controllaerrore(Operazione::scrittura, kArchivioPc, pos.inserimento);
        if (s == VmxOk)
            s = pianoConti.scriviSuDisco(pos.flush);
        // Its opening balance reaches its mastro and conto.
        if (s == VmxOk)
            s = aggiornasaldiiniziali(scrittura, Money::fromDouble(scrittura.saldoiniziale));
        if (s != VmxOk) {
            e.esito = EsitoVoce::Errore;
            e.stato = s;
            return chiudiUnita(unit, e, false);
        }
        s = unit.commit();
        if (s != VmxOk) {
            e.esito = s == VmxCancelled ? EsitoVoce::Annullata : EsitoVoce::Errore;
            e.stato = s;
            return e;
        }
        e.esito = EsitoVoce::Registrata;
        e.chiave = chiave;
        return e;
    }
}

}  // namespace lumera
