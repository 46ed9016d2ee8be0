#include "documents/emissione.h"

#include "core/archives.h"
#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/counters.h"
#include "core/format.h"
#include "duedates/duedates.h"
#include "registrations/vendite.h"
#include "vat/registers.h"
#include "vat/vattable.h"

namespace lumera {
namespace {

// Open positions of the registers the number check consults.
constexpr int kAperturaIv = 25;
constexpr int kAperturaIc = 24;

void azzeraRighe(Documento& d)
{
    RecDocumenti& s = d.scrittura;
    for (int i = 1; i <= kRigheDocumento; ++i) {
        const auto n = std::size_t(i);
        d.codici[n].clear();
        d.descrizioni[n].clear();
        d.codiciiva[n].clear();
        d.movimenti[n].clear();
        d.contropartite[n].clear();
        d.quantitarighe[n] = d.prezzi[n] = d.importi[n] = 0;
        d.sconti1[n] = d.sconti2[n] = d.sconti3[n] = 0;
        s.codicearticolo[n].clear();
        s.descrizione[n].clear();
        s.codiva[n].clear();
        s.movimentomagazzino[n].clear();
        s.quantita[n] = s.prezzo[n] = s.importo[n] = 0;
        s.sconto1[n] = s.sconto2[n] = s.sconto3[n] = 0;
    }
    for (std::size_t i = 0; i < 25; ++i) {
        s.riepilogocodiva[i].clear();
        s.riepilogoaliquota[i] = s.riepilogoimponibile[i] = s.riepilogoimportoiva[i] = 0;
        d.imponibilislot[i] = d.impostaslot[i] = Money();
    }
    for (int i = 1; i <= kContiRiepilogo; ++i) {
        d.contiriepilogo[std::size_t(i)].clear();
        d.importiriepilogo[std::size_t(i)] = 0;
    }
}

void azzeraDestinazioni(Documento& d)
{
    for (int i = 1; i <= kDestinazioni; ++i) {
        const auto n = std::size_t(i);
        d.nomidestinazioni[n].clear();
        d.indirizzidestinazioni[n].clear();
        d.cittadestinazioni[n].clear();
    }
    d.destinazione = 0;
}

}  // namespace

void azzeratutto(Documento& d)
{
    azzeraRighe(d);
    d.numero = QStringLiteral("0");
    d.riferimentonumero.clear();
    d.riferimentodata.clear();
    d.nomeparte.clear();
    azzeraDestinazioni(d);
    d.trasporto = d.imballo = d.varie = d.bollo = Money();
    azzeraColli(d.spedizione);
    d.riganote.clear();
    d.condizionepagamento.clear();
}

void azzeracliente(Documento& d)
{
    RecPianoConti vuoto;
    vuoto.scontoautomatico = 1;
    vuoto.chiavetipo = d.conto.chiavetipo;
    vuoto.chiavegruppo = d.conto.chiavegruppo;
    // Element 0 of the destinations is never used: it stays as it was.
    vuoto.destinazionenome[0] = d.conto.destinazionenome[0];
    vuoto.destinazioneindirizzo[0] = d.conto.destinazioneindirizzo[0];
    vuoto.destinazionecitta[0] = d.conto.destinazionecitta[0];
    d.conto = vuoto;
    d.regimeiva = 0;
    d.codivacliente.clear();
}

// ---- Load -------------------------------------------------------------------------

int caricaSlot(Documento& d, VmxHandle civa, int posizione)
{
    TabellaSlotIva slot;
    const int s = leggiSlotIva(civa, posizione, slot);
    for (std::size_t i = 0; i < std::size_t(kSlotIva); ++i) {
        d.codiciivaslot[i] = slot[i].codice;
        d.aliquoteslot[i] = slot[i].vuoto() ? Money() : Money::fromDouble(slot[i].aliquota);
    }
    return s;
}

QStringList scontiCassa()
{
    QStringList v{QStringLiteral("0")};
    for (int mezzi = 2; mezzi <= 40; ++mezzi)
        v << (mezzi % 2 ? QStringLiteral("%1.5").arg(mezzi / 2) : QString::number(mezzi / 2));
    return v;
}

ListeEditore caricaListe(const RecParametri& p)
{
    ListeEditore l;
    l.condizioni = elencocondizioni();
    for (std::size_t i = 0; i < p.vettore.size(); ++i) {
        if (!p.vettore[i].isEmpty()) {
            l.vettori << p.vettore[i];
            l.elementiVettori.push_back(int(i));
        }
        if (!p.colli[i].isEmpty())
            l.colli << p.colli[i];
    }
    return l;
}

// ---- Number -----------------------------------------------------------------------

void entraNumero(Documento& d, const QString& registro)
{
    const RegoleDocumento& r = regoleDocumento(d.tipo);
    if (r.tipo == 0)
        return;
    d.tipodocumento = std::int16_t(r.tipodocumento);
    d.chiavecontatore = chiaveContatoreDocumento(r, registro);
}

std::optional<std::int64_t> propostaNumero(const Documento& d)
{
    if (d.chiavecontatore.isEmpty())
        return std::nullopt;
    RecProgressivi letto;
    if (leggiprogressivo(d.chiavecontatore, kPosizioneContatore, letto) != VmxOk)
        return std::nullopt;
    if (letto.numero < 0 || letto.numero >= kMassimoNumeroDocumento)
        return std::nullopt;
    return std::int64_t(letto.numero) + 1;
}

QString motivoNumero(const VerificaNumero& v, std::int64_t numero)
{
    switch (v.esito) {
    case EsitoNumero::Libero: return {};
    case EsitoNumero::Preso: return QStringLiteral("Il numero %1 è già stato usato").arg(numero);
    case EsitoNumero::Zero: return QStringLiteral("Inserire il numero del documento");
    case EsitoNumero::Errore: break;
    }
    return QStringLiteral("Il numero %1 non si è potuto controllare").arg(numero);
}

VerificaNumero verificaNumero(int tipo, const QString& registro, std::int64_t numero)
{
    VerificaNumero v;
    const RegoleDocumento& r = regoleDocumento(tipo);
    if (numero <= 0 || numero > kMassimoNumeroDocumento || r.tipo == 0)
        return v;
    v.esito = EsitoNumero::Libero;
    auto esito = [&v](int s, NumeroArchivio archivio) {
        if (s == VmxOk || s == VmxNotFound)
            return;
        controlla(s, Operazione::lettura, archivio, kPosizioneNumero);
        if (v.esito != EsitoNumero::Errore)
            v = {EsitoNumero::Errore, s};
    };
    const QString chiave = chiaveNumeroDocumento(r, registro, numero);
    // The archive opened once for every index of the series.
    aprixx();
    const int aperto = contesto().archivi.statoarchivio;
    for (const int indice : r.serie) {
        if (indice == 0)
            continue;
        const int s = aperto != VmxOk ? aperto : Archivio<RecDocumenti>::inUso().trova(indice, chiave).stato;
        contesto().consegne.statodocumento = static_cast<std::int16_t>(s);
        if (s == VmxOk && v.esito == EsitoNumero::Libero)
            v.esito = EsitoNumero::Preso;
        esito(s, kArchivioXx);
    }
    chiudixx();
    if (r.registroNumeri != RegistroNumeri::Nessuno) {
        const bool vendite = r.registroNumeri == RegistroNumeri::Vendite;
        const RegistroIva tipoRegistro = vendite ? RegistroIva::Vendite : RegistroIva::Corrispettivi;
        ArchivioAperto a;
        // A register that cannot be opened has been reported by the open.
        int s = apriAnnoCorrente(a, archivioRegistro(tipoRegistro), vendite ? kAperturaIv : kAperturaIc);
        if (s != VmxOk) {
            if (v.esito != EsitoNumero::Errore)
                v = {EsitoNumero::Errore, s};
            return v;
        }
        s = numeroRegistrato(tipoRegistro, a.h, registro, numero);
        if (s == VmxDuplicate) {
            if (v.esito == EsitoNumero::Libero)
                v.esito = EsitoNumero::Preso;
        } else {
            esito(s, archivioRegistro(tipoRegistro));
        }
    }
    return v;
}

int primoNumeroLiberoSerie(int tipo, const QString& registro, std::int64_t numero, std::int64_t& libero)
{
    const RegoleDocumento& r = regoleDocumento(tipo);
    libero = numero + 1;
    aprixx();
    int s = contesto().archivi.statoarchivio;
    if (s != VmxOk) {
        chiudixx();
        return s;
    }
    const VmxHandle xx = contesto().archivi.archivio[kArchivioXx];
    ArchivioAperto a;
    const bool vendite = r.registroNumeri == RegistroNumeri::Vendite;
    const RegistroIva tipoRegistro = vendite ? RegistroIva::Vendite : RegistroIva::Corrispettivi;
    if (r.registroNumeri != RegistroNumeri::Nessuno)
        s = apriAnnoCorrente(a, archivioRegistro(tipoRegistro), vendite ? kAperturaIv : kAperturaIc);
    // Every key of the series and of the register: a prefix and five digits.
    const QString prefisso = chiaveNumeroDocumento(r, registro, 0).chopped(5);
    std::vector<IndiceNumeri> indici;
    for (const int indice : r.serie)
        if (indice != 0)
            indici.push_back({xx, indice, nomeCampoNumeroDocumento(indice), prefisso});
    if (r.registroNumeri != RegistroNumeri::Nessuno)
        indici.push_back({a.h, 10, QStringLiteral("registronumero"), registronumero(registro, QString())});
    if (s == VmxOk)
        s = controlla(primoNumeroLiberoIn(indici, numero, libero), Operazione::lettura, kArchivioXx, kPosizioneNumero);
    chiudixx();
    return s;
}

QString registroLasciato(const QString& testo)
{
    return testo.trimmed().toInt() == 0 ? QStringLiteral("1") : testo;
}

// ---- Counterpart -----------------------------------------------------------------

RicercaConto cercaParte(int tipo, const QString& nome)
{
    return cercaConto(nome, regoleDocumento(tipo).tipiParte);
}

void copiaDestinazioni(Documento& d, const RecPianoConti& conto)
{
    for (int i = 1; i <= kDestinazioni; ++i) {
        const auto n = std::size_t(i);
        d.nomidestinazioni[n] = conto.destinazionenome[n];
        d.indirizzidestinazioni[n] = conto.destinazioneindirizzo[n];
        d.cittadestinazioni[n] = conto.destinazionecitta[n];
    }
}

void scegliParte(Documento& d, const RecPianoConti& conto)
{
    d.conto = conto;
    copiaDestinazioni(d, conto);
    d.destinazione = 1;
    d.regimeiva = conto.sospensioneiva == 1 ? 2 : conto.esenteiva == 1 ? 1 : 0;
    d.codivacliente = conto.codiva;
}

PannelloParte pannelloParte(const Documento& d)
{
    PannelloParte p;
    p.descrizione2 = d.conto.descrizione2;
    p.indirizzo = d.conto.indirizzo;
    p.capcitta = d.conto.cap + QLatin1Char(' ') + d.conto.citta;
    if (d.destinazione >= 1 && d.destinazione <= kDestinazioni) {
        const auto n = std::size_t(d.destinazione);
        p.nome = d.nomidestinazioni[n];
        p.indirizzodest = d.indirizzidestinazioni[n];
        p.cittadest = d.cittadestinazioni[n];
    }
    p.numerodest = numeroDestinazione(d.destinazione);
    return p;
}

QString numeroDestinazione(int n) { return n == 0 ? QString() : QString::number(n); }

int voceScontoCassa(const QStringList& voci, double sconto, int attuale)
{
    int scelta = attuale;
    for (int i = 0; i < voci.size(); ++i)
        if (Val(voci[i]) == sconto)
            scelta = i;
    return scelta;
}

int voceCondizione(const QStringList& voci, const QString& condizione, int attuale)
{
    int scelta = attuale;
    for (int i = 0; i < voci.size(); ++i)
        if (voci[i] == condizione)
            scelta = i;
    return scelta;
}

// ---- States -------------------------------------------------------------------------

StatoEditore statoCaricato()
{
    StatoEditore s;
    s.d.tipi = true;
    s.d.spese = true;
    return s;
}

StatoEditore dopo(const StatoEditore& s, Evento e, int tipo, bool precarica)
{
    StatoEditore n = s;
    Disponibilita& d = n.d;
    switch (e) {
    case Evento::SceltaTipo:
        if (!d.tipi)
            return s;
        n.tipo = tipo;
        if (n.fase == Fase::Caricato || n.fase == Fase::ProntoPerTipo || n.fase == Fase::TipoScelto)
            n.fase = Fase::TipoScelto;
        d.numero = d.registro = true;
        break;
    case Evento::IngressoNumero: {
        const RegoleDocumento& r = regoleDocumento(n.tipo);
        n.fase = Fase::Scrittura;
        d.stampa = false;
        d.numero = d.registro = d.data = d.parte = d.riferimenti = true;
        d.tipi = false;
        d.valuta = d.spese = r.valutaESpese;
        d.pagina1 = true;
        d.pagina2 = r.spedizione;
        d.registra = true;
        break;
    }
    case Evento::NumeroAccettato:
        n.fase = Fase::Numerato;
        d.numero = d.registro = false;
        break;
    case Evento::NumeroRifiutato:
        break;
    case Evento::Registrazione:
        n.fase = Fase::Registrato;
        d.numero = d.registro = true;
        d.stampa = true;
        break;
    case Evento::NuovoDocumento:
        n.fase = Fase::ProntoPerTipo;
        d.data = d.parte = d.riferimenti = d.valuta = false;
        d.pagina1 = d.pagina2 = false;
        d.tipi = d.numero = d.registro = true;
        d.registra = false;
        break;
    case Evento::Annulla:
        if (precarica) {
            n = dopo(s, Evento::NuovoDocumento);
            n.fase = Fase::Nascosto;
            n.visibile = false;
            return n;
        }
        [[fallthrough]];
    case Evento::Chiusura:
        n.fase = Fase::Chiuso;
        n.visibile = false;
        n.caricato = false;
        break;
    }
    return n;
}

}  // namespace lumera
