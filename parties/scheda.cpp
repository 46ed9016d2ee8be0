#include "parties/scheda.h"

#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/status.h"
#include "core/taxid.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "ledger/controparti.h"
#include "ledger/posting.h"

#include <algorithm>
#include <limits>

namespace lumera {
namespace {

bool cliente(Genere g) { return g == Genere::Cliente; }

std::int16_t flag(bool b) { return b ? 1 : 0; }

double importo(Money m) { return m.toDouble(); }

// Positions of the status check: counter read and write, insert, flush of a
// registration; rewrite and flush of a change.
PosizioniVoce posizioniRegistrazione(Genere g)
{
    return cliente(g) ? PosizioniVoce{1150, 1151, 0, 0, 1152, 1153} : PosizioniVoce{1154, 1155, 0, 0, 1156, 1157};
}

void messaggioNomeMancante(const QString& titolo)
{
    ui().beep();
    ui().message(QStringLiteral("Non è stata inserita la ragione sociale"), titolo, Icon::Exclamation);
}

}  // namespace

QString tipoGenere(Genere g)
{
    switch (g) {
    case Genere::Cliente: return QStringLiteral("c");
    case Genere::Fornitore: return QStringLiteral("f");
    case Genere::Agente: return QStringLiteral("ag");
    }
    return {};
}

QStringList vociScontoCassa()
{
    QStringList v{QStringLiteral("0")};
    for (int mezzi = 2; mezzi <= 40; ++mezzi)
        v << (mezzi % 2 == 0 ? QString::number(mezzi / 2) : QStringLiteral("%1.5").arg(mezzi / 2));
    return v;
}

QString voceScontoCassa(double scontocassa)
{
    for (const QString& v : vociScontoCassa())
        if (Money::fromDouble(Val(v)) == Money::fromDouble(scontocassa))
            return v;
    return QStringLiteral("0");
}

QString testoSconto(int sconto)
{
    return sconto > 0 ? QStringLiteral("+%1").arg(sconto) : QString::number(sconto);
}

std::int16_t valoreSconto(const QString& testo)
{
    const double v = Val(testo.trimmed());
    // The box takes a sign and two digits: anything wider is out of place.
    return static_cast<std::int16_t>(std::clamp(v, -99.0, 99.0));
}

std::vector<QString> agenti(VmxHandle pc) { return descrizioniDelTipo(QStringLiteral("ag"), pc); }

std::vector<QString> agentiPerNome(VmxHandle pc)
{
    std::vector<QString> out;
    Archivio<RecPianoConti>(pc).scorri({1}, [&](const Letto<RecPianoConti>& l) {
        if (l.record.tipo == u"ag")
            out.push_back(l.valoreIndice);
        return true;
    });
    return out;
}

QString chiaveAgente(const QString& nome, VmxHandle pc) { return cercaConto(nome, kTuttiITipi, pc).chiave; }

QString nomeAgente(const QString& chiave, VmxHandle pc)
{
    if (chiave.isEmpty())
        return {};
    RecPianoConti r;
    return leggiConto(chiave, 0, r, pc) == VmxOk ? r.descrizione : QString();
}

RecPianoConti voceNuova(const SchedaAnagrafica& s, Genere g, const ChiaveDaNome& chiaveDaNome)
{
    RecPianoConti v;
    v.descrizione = s.ragionesociale;
    v.descrizione2 = s.ragionesociale2;
    v.indirizzo = s.indirizzo;
    v.citta = s.citta;
    v.provincia = s.provincia;
    v.cap = s.cap;
    v.partitaiva = s.partitaiva;
    v.partitaivaestero = s.partitaivaestero;
    v.codicefiscale = s.codicefiscale;
    v.banca = s.banca;
    v.abi = s.abi;
    v.cab = s.cab;
    v.telefono = s.telefono;
    v.fax = s.fax;
    v.note = s.note;
    v.tipo = tipoGenere(g);
    v.mastro = mastroFisso(v.tipo);
    v.conto = contoFisso(v.tipo);
    v.natura = QStringLiteral("p");
    v.saldoiniziale = importo(s.saldoiniziale);
    v.saldo = v.saldoiniziale;
    v.tipologia = s.tipologia.trimmed();
    v.condizionepagamento = s.pagamento;
    v.listino = static_cast<std::int16_t>(std::clamp(s.listino, 0, 50));
    for (int i = 1; i <= kDestinazioni; ++i) {
        v.destinazionenome[i] = s.destinazioni[i].nome;
        v.destinazioneindirizzo[i] = s.destinazioni[i].indirizzo;
        v.destinazionecitta[i] = s.destinazioni[i].citta;
    }
    if (!cliente(g)) {
        // The supplier card lacks these: fixed values.
        v.campolibero1 = s.campolibero1;
        v.dataultimafattura = QStringLiteral("0");
        v.codiva = QStringLiteral("0");
        return v;
    }
    v.zona = s.zona.trimmed();
    v.campolibero1 = s.campolibero1.trimmed();
    v.campolibero2 = s.campolibero2.trimmed();
    v.agente1 = s.agenti[0].isEmpty() ? QString() : chiaveDaNome(s.agenti[0]);
    v.agente2 = s.agenti[1].isEmpty() ? QString() : chiaveDaNome(s.agenti[1]);
    v.provvigione1 = importo(s.provvigioni[0]);
    v.provvigione2 = importo(s.provvigioni[1]);
    v.tipoprovvigione1 = static_cast<std::int16_t>(s.tipiprovvigione[0]);
    v.tipoprovvigione2 = static_cast<std::int16_t>(s.tipiprovvigione[1]);
    v.sconto1 = valoreSconto(s.sconti[0]);
    v.sconto2 = valoreSconto(s.sconti[1]);
    v.sconto3 = valoreSconto(s.sconti[2]);
    v.scontoautomatico = flag(s.scontoautomatico);
    v.dataultimafattura = s.dataultimafattura.isEmpty() ? QString() : datainversa(s.dataultimafattura);
    v.fido = importo(s.fido);
    v.scontocassa = Val(s.scontocassa);
    v.esenteiva = flag(s.esenteiva);
    v.codiva = s.codiva;
    v.fatturatoannoprec = importo(s.fatturatoannoprec);
    v.sospensioneiva = flag(s.sospensioneiva);
    v.addebitobollo = flag(s.addebitobollo);
    return v;
}

SchedaAnagrafica schedaDaVoce(const RecPianoConti& v, Genere g, const NomeDaChiave& nomeDaChiave)
{
    SchedaAnagrafica s;
    s.ragionesociale = v.descrizione;
    s.ragionesociale2 = v.descrizione2;
    s.indirizzo = v.indirizzo;
    s.cap = v.cap;
    s.citta = v.citta;
    s.provincia = v.provincia;
    s.partitaiva = v.partitaiva;
    s.partitaivaestero = v.partitaivaestero;
    s.codicefiscale = v.codicefiscale;
    s.banca = v.banca;
    s.abi = v.abi;
    s.cab = v.cab;
    s.telefono = v.telefono;
    s.fax = v.fax;
    s.tipologia = v.tipologia;
    s.campolibero1 = v.campolibero1;
    s.pagamento = v.condizionepagamento;
    s.listino = v.listino >= 0 && v.listino <= 50 ? v.listino : 0;
    s.note = v.note;
    s.saldoiniziale = Money::fromDouble(v.saldoiniziale);
    for (int i = 1; i <= kDestinazioni; ++i)
        s.destinazioni[i] = {v.destinazionenome[i], v.destinazioneindirizzo[i], v.destinazionecitta[i]};
    if (!cliente(g))
        return s;
    s.zona = v.zona;
    s.campolibero2 = v.campolibero2;
    s.scontocassa = voceScontoCassa(v.scontocassa);
    // Loaded in this order on the card, each unticking the other.
    s.esenteiva = v.esenteiva == 1 && v.sospensioneiva != 1;
    s.sospensioneiva = v.sospensioneiva == 1;
    s.codiva = v.codiva;
    s.sconti = {testoSconto(v.sconto1), testoSconto(v.sconto2), testoSconto(v.sconto3)};
    s.scontoautomatico = v.scontoautomatico == 1;
    s.addebitobollo = v.addebitobollo == 1;
    s.agenti = {nomeDaChiave(v.agente1), nomeDaChiave(v.agente2)};
    s.provvigioni = {Money::fromDouble(v.provvigione1), Money::fromDouble(v.provvigione2)};
    s.tipiprovvigione = {std::clamp<int>(v.tipoprovvigione1, 0, 2), std::clamp<int>(v.tipoprovvigione2, 0, 2)};
    s.fido = Money::fromDouble(v.fido);
    s.fatturatoannoprec = Money::fromDouble(v.fatturatoannoprec);
    s.dataultimafattura = v.dataultimafattura.isEmpty() ? QString() : mostradata(v.dataultimafattura);
    return s;
}

RecPianoConti voceVariata(const SchedaAnagrafica& s, Genere g, const RecPianoConti& m, const ChiaveDaNome& chiaveDaNome)
{
    RecPianoConti v = voceNuova(s, cliente(g) ? Genere::Cliente : Genere::Fornitore, chiaveDaNome);
    if (!cliente(g))
        v.tipo = m.tipo;  // an agent stays an agent, a supplier a supplier
    v.mastro = m.mastro;
    v.conto = m.conto;
    v.codicecompleto = m.codicecompleto;
    v.progdare = m.progdare;
    v.progavere = m.progavere;
    v.campo36 = m.campo36;
    v.campo53 = m.campo53;
    v.campo54 = m.campo54;
    v.campo55 = m.campo55;
    v.campo56 = m.campo56;
    v.campo57 = m.campo57;
    v.fatturato = m.fatturato;
    if (!cliente(g)) {
        // Kept by the documents, not shown on the supplier card.
        v.fatturatoannoprec = m.fatturatoannoprec;
        v.campolibero2 = m.campolibero2;
        v.addebitobollo = m.addebitobollo;
    }
    v.chiavetipo = chiavetipo(v.tipo, v.descrizione);
    v.chiavegruppo = chiavegruppo(v.tipo, v.descrizione);
    v.saldo = v.saldoiniziale;
    calcolasaldo(v);
    return v;
}

bool nomeGiaRegistrato(const QString& nome, VmxHandle pc)
{
    if (nome.isEmpty() || !cercaConto(nome, kTuttiITipi, pc).trovata())
        return false;
    ui().beep();
    ui().message(QStringLiteral("Già registrato"), QStringLiteral("Errore"), Icon::Exclamation);
    return true;
}

int avvisaPartitaIva(const QString& partitaiva, const QString& tipo, VmxHandle pc)
{
    if (partitaiva.isEmpty())
        return 0;
    const QString testo = tipo == u"c" ? QStringLiteral("Già registrato un altro cliente con la stessa partita iva")
                                       : QStringLiteral("Già registrato un altro fornitore con la stessa partita iva");
    int avvisi = 0;
    auto avvisa = [&] {
        ui().beep();
        ui().message(testo, QStringLiteral("Lumera"), Icon::Information);
        ++avvisi;
    };
    const Archivio<RecPianoConti> conti(pc);
    if (const auto primo = conti.trova(4, partitaiva); primo.trovato() && primo.record.tipo == tipo)
        avvisa();
    // The entry after it: a second one with the number, also behind one of
    // another kind.
    if (const auto altro = conti.successivo(4);
        altro.trovato() && altro.record.tipo == tipo && altro.record.partitaiva == partitaiva)
        avvisa();
    return avvisi;
}

CasellaFiscale controllaCaselleFiscali(const SchedaAnagrafica& s)
{
    auto rifiuta = [](const QString& testo, CasellaFiscale k) {
        ui().beep();
        ui().message(testo, QStringLiteral("Errore"), Icon::Exclamation);
        return k;
    };
    if (!s.cap.isEmpty() && !cifreEsatte(s.cap, 5))
        return rifiuta(QStringLiteral("Il CAP deve avere 5 cifre"), CasellaFiscale::Cap);
    const EsitoIdFiscale piva = controllaPartitaIva(s.partitaiva);
    if (piva == EsitoIdFiscale::NonValido)
        return rifiuta(QStringLiteral("La partita iva deve avere 11 cifre"), CasellaFiscale::PartitaIva);
    const EsitoIdFiscale cf = controllaIdFiscale(s.codicefiscale);
    if (cf == EsitoIdFiscale::NonValido)
        return rifiuta(QStringLiteral("Il codice fiscale deve avere 16 caratteri o 11 cifre"),
                       CasellaFiscale::CodiceFiscale);
    if (piva != EsitoIdFiscale::CifraErrata && cf != EsitoIdFiscale::CifraErrata)
        return CasellaFiscale::Nessuna;
    if (ui().question(QStringLiteral("Il codice fiscale (la partita iva) non è valido: registrarlo comunque?"),
                      QStringLiteral("Attenzione"), Buttons::YesNo, Answer::No, Icon::Exclamation) == Answer::Yes)
        return CasellaFiscale::Nessuna;
    return piva == EsitoIdFiscale::CifraErrata ? CasellaFiscale::PartitaIva : CasellaFiscale::CodiceFiscale;
}

RisultatoVoce registraScheda(const SchedaAnagrafica& s, Genere g)
{
    if (s.ragionesociale.isEmpty()) {
        messaggioNomeMancante(QString());
        RisultatoVoce e;
        e.esito = EsitoVoce::Rifiutata;
        e.rifiuto = Rifiuto::DescrizioneVuota;
        return e;
    }
    const VmxHandle pc = archivioPianoConti();
    const RecPianoConti v = voceNuova(s, g, [pc](const QString& nome) { return chiaveAgente(nome, pc); });
    OpzioniVoce opzioni;
    opzioni.nomeBiancoAmmesso = true;
    opzioni.testoGiaRegistrata = QStringLiteral("Già registrato");
    return registraVoce(v, {}, posizioniRegistrazione(g), opzioni);
}

CaricamentoScheda caricaScheda(const QString& nome, Genere g, VmxHandle pc)
{
    CaricamentoScheda c;
    c.ricerca = cliente(g) ? cercaCliente(nome, pc) : cercaFornitore(nome, pc);
    if (!c.caricata())
        return c;
    c.genere = cliente(g) ? Genere::Cliente : c.ricerca.voce.tipo == u"ag" ? Genere::Agente : Genere::Fornitore;
    c.scheda = schedaDaVoce(c.ricerca.voce, c.genere, [pc](const QString& k) { return nomeAgente(k, pc); });
    return c;
}

EsitoVariazioneScheda variaScheda(const QString& chiave, const QString& nomeCaricato, const SchedaAnagrafica& s,
                                  Genere g)
{
    const bool cli = cliente(g);
    if (s.ragionesociale.trimmed().isEmpty()) {
        // The customer change titles it; the other windows do not.
        messaggioNomeMancante(cli ? QStringLiteral("Errore") : QString());
        return EsitoVariazioneScheda::Rifiutata;
    }
    const Archivio<RecPianoConti> conti = Archivio<RecPianoConti>::inUso();
    const VmxHandle pc = conti.handle();
    const int posRiscrittura = cli ? 1158 : 1160;
    const int posFlush = cli ? 1159 : 1161;
    const QString nomeRecord = QStringLiteral("il conto %1").arg(chiave);

    const int esito = inUnita([&] {
        int st = conti.bloccaPerAggiornare(chiave, posRiscrittura, nomeRecord);
        if (st != VmxOk)
            return st;
        // Under the unit's lock no other registration can take the name meanwhile.
        if (s.ragionesociale != nomeCaricato && cercaConto(s.ragionesociale, kTuttiITipi, pc).trovata()) {
            ui().beep();
            ui().message(QStringLiteral("Descrizione già registrata"), QStringLiteral("Errore"), Icon::Exclamation);
            return -1;
        }
        RecPianoConti memorizzata;
        st = leggiConto(chiave, 0, memorizzata, pc);
        contesto().archivi.statoarchivio = st;
        if (st != VmxOk) {
            segnalaletturafallita(st, kArchivioPc, posRiscrittura, nomeRecord);
            return st;
        }
        RecPianoConti scrittura =
            voceVariata(s, g, memorizzata, [pc](const QString& nome) { return chiaveAgente(nome, pc); });
        if (RecPianoConti prova = scrittura; !calcolasaldo(prova)) {
            ui().beep();
            ui().message(QStringLiteral("Importo fuori limite: il saldo supererebbe il massimo gestibile."),
                         QStringLiteral("Errore"), Icon::Exclamation);
            return int(VmxBadValue);
        }
        st = conti.riscrivi(chiave, scrittura, posRiscrittura);
        if (st == VmxOk)
            st = conti.scriviSuDisco(posFlush);
        // A changed opening balance reaches the account's mastro and conto.
        if (st == VmxOk)
            st = aggiornasaldiiniziali(memorizzata, Money::fromDouble(scrittura.saldoiniziale) -
                                                        Money::fromDouble(memorizzata.saldoiniziale));
        conti.sblocca(chiave);
        return st;
    });
    if (esito < 0)
        return EsitoVariazioneScheda::Rifiutata;
    return esito == VmxOk ? EsitoVariazioneScheda::Variata : EsitoVariazioneScheda::Errore;
}

}  // namespace lumera
