#include "warehouse/articles.h"

#include "core/archivi/archivio.h"
#include "core/copy.h"
#include "core/engine/unit.h"
#include "core/keys.h"
#include "core/money.h"
#include "core/ui.h"
#include "ledger/chart.h"

#include <algorithm>
#include <vector>

namespace lumera {
namespace {
constexpr int kIndiceFornitore = 2;
constexpr int kIndiceBarre = 3;
constexpr int kPosApertura = 26;
// Registration: counter-account, counter "magaz", inserts.
constexpr int kPosContropartita = 1162;
constexpr int kPosMagaz = 1163;
constexpr int kPosInserimento = 1164;
// Change: counter-account, lock, read and rewrite.
constexpr int kPosContropartitaVariazione = 1168;
constexpr int kPosRiscrittura = 1169;
// Deletion: reads, deletes.
constexpr int kPosLetturaAnnullamento = 1933;
constexpr int kPosCancellazione = 1934;

const QString kTitoloErrore = QStringLiteral("Errore");

int stato(int s)
{
    contesto().archivi.statoarchivio = s;
    return s;
}

RifiutoArticolo rifiuto(const QString& testo, CasellaArticolo casella)
{
    return {true, testo, casella};
}

// What a refusal without a message says in the status bar, by its box.
QString motivoCasella(CasellaArticolo casella)
{
    switch (casella) {
    case CasellaArticolo::Codice: return QStringLiteral("Inserire il codice di un articolo del magazzino 01");
    case CasellaArticolo::Contropartita: return QStringLiteral("Contropartita non trovata tra i sottoconti: F5 per cercare");
    case CasellaArticolo::Caricamento: return QStringLiteral("Caricare prima l'articolo da variare");
    default: break;
    }
    return QStringLiteral("Articolo non registrato");
}

RifiutoArticolo giaRegistrato() { return rifiuto(QStringLiteral("Articolo già registrato"), CasellaArticolo::Codice); }
RifiutoArticolo barreRegistrato()
{
    return rifiuto(QStringLiteral("Codice a barre già registrato"), CasellaArticolo::CodiceBarre);
}
RifiutoArticolo fornitoreRegistrato()
{
    return rifiuto(QStringLiteral("Codice fornitore già registrato"), CasellaArticolo::CodiceFornitore);
}

EsitoArticolo esitoRifiutato(const RifiutoArticolo& r)
{
    EsitoArticolo e;
    e.esito = EsitoArticolo::Rifiutato;
    e.rifiuto = r;
    return e;
}

EsitoArticolo esitoErrore(int s)
{
    EsitoArticolo e;
    e.esito = EsitoArticolo::Errore;
    e.stato = s;
    return e;
}

// The checks of barcode and supplier code, then of the counter-account and
// the VAT code, shared by registration and change.
RifiutoArticolo controllaCodiciAltrui(const SchedaArticolo& s, const QString& proprio, const Archivio<RecMagazzino>& ma,
                                      int posizione, int* errore)
{
    const int b = codiceAltrui(ma.handle(), kIndiceBarre, s.codicebarre, proprio, posizione);
    if (b == VmxDuplicate)
        return barreRegistrato();
    const int f =
        b == VmxOk ? codiceAltrui(ma.handle(), kIndiceFornitore, s.codicefornitore, proprio, posizione) : VmxOk;
    if (f == VmxDuplicate)
        return fornitoreRegistrato();
    if (errore)
        *errore = b != VmxOk ? b : f;
    return {};
}

RifiutoArticolo controllaContabili(const SchedaArticolo& s)
{
    if (s.contropartita.isEmpty())
        return rifiuto(QStringLiteral("Non è stata inserita la contropartita"), CasellaArticolo::Contropartita);
    if (s.codiva.isEmpty())
        return rifiuto(QStringLiteral("Non è stato inserita il codice iva"), CasellaArticolo::CodiceIva);
    return {};
}

// The fields both windows take from the boxes, the code aside.
void riempiDaScheda(RecMagazzino& a, const SchedaArticolo& s, const QString& chiaveContropartita)
{
    a.codicebarre = s.codicebarre;
    a.codicefornitore = s.codicefornitore;
    a.descrizione = s.descrizione;
    a.descrizionealt1 = s.descrizionealt1;
    a.descrizionealt2 = s.descrizionealt2;
    a.unitamisura = s.unitamisura;
    a.codiva = s.codiva;
    a.provvigione = s.provvigione;
    a.peso = s.peso;
    a.contropartita = chiaveContropartita;
    a.categoria = s.categoria.trimmed();
    a.campolibero1 = s.campolibero1.trimmed();
    a.campolibero2 = s.campolibero2.trimmed();
    for (int n = 1; n <= kListiniArticolo; ++n)
        a.listino[size_t(n)] = s.listino[size_t(n)];
    a.figura = s.figura;
}

QString nomeArticolo(int magazzino, const QString& codice)
{
    return nomeRecordArticolo(chiaveArticolo(magazzino, codice));
}

// "ma" under a handle of the caller's own.
int apriMa(ArchivioProprio<RecMagazzino>& ma) { return ma.apri(kPosApertura); }

// A writing unit and its ways out: a failure already reported (everything
// undone), a refusal shown once everything is undone, or the commit.
struct Scrittura {
    Unit unit;

    EsitoArticolo ferma(int st)
    {
        failUnit(st);
        unit.commit();
        return esitoErrore(st);
    }
    EsitoArticolo rifiuta(const RifiutoArticolo& r)
    {
        unit.rollback();
        mostraRifiuto(r);
        return esitoRifiutato(r);
    }
    EsitoArticolo chiudi()
    {
        const int st = unit.commit();
        return st == VmxOk ? EsitoArticolo{EsitoArticolo::Fatto, {}, VmxOk} : esitoErrore(st);
    }
};

// The counter-account found again inside a unit: a read that finds nothing
// stops the unit at `posizione`; an entry that is no longer a sub-account is
// refused with a beep.
struct Contropartita {
    int stato = VmxOk;
    bool rifiutata = false;
    QString chiave;
};

Contropartita trovaContropartita(const QString& descrizione, int posizione)
{
    Contropartita c;
    const RicercaConto r = cercaConto(descrizione, kSottoconto);
    if (!r.trovata()) {
        c.stato = r.stato;
        segnalaletturafallita(r.stato, Archivio<RecPianoConti>::numero(), posizione,
                              QStringLiteral("il conto \"%1\" del piano dei conti").arg(descrizione));
        return c;
    }
    c.rifiutata = !r.accettata();
    c.chiave = r.chiave;
    return c;
}

}  // namespace

int apriArchivioArticoli(ArchivioAperto& ma)
{
    return apriAnnoCorrente(ma, Archivio<RecMagazzino>::numero(), kPosApertura);
}

int apriArchivioArticoli(ArchivioProprio<RecMagazzino>& ma) { return apriMa(ma); }

QString nomeRecordArticolo(const QString& chiave)
{
    return QStringLiteral("l'articolo \"%1\" del magazzino %2").arg(chiave.mid(2), chiave.left(2));
}

int numeroMagazzini()
{
    return std::clamp<int>(contesto().sessione.numeromagazzini, 1, kMassimoMagazzini);
}

int codiceAltrui(VmxHandle ma, int indice, const QString& valore, const QString& codiceProprio, int posizione)
{
    if (valore.isEmpty())
        return VmxOk;
    const QString proprio = codiceProprio.trimmed();
    const Archivio<RecMagazzino> articoli(ma);
    Letto<RecMagazzino> l = articoli.trova(indice, valore);
    // Equal values sort by key: the article's own copies stand side by side,
    // so the run of the value is read until another article holds it.
    const QString chiaveValore = rtrim(valore.left(kLunghezzaCodiceArticolo));
    while (l.trovato()) {
        if (rtrim(l.valoreIndice) != chiaveValore)
            return VmxOk;
        const RecMagazzino& r = l.record;
        const QString& tenuto = indice == kIndiceBarre ? r.codicebarre : r.codicefornitore;
        if (tenuto == valore && r.codice.trimmed() != proprio)
            return stato(VmxDuplicate);
        l = articoli.successivo(indice);
    }
    if (l.mancante())
        return VmxOk;
    return controlla(l.stato, Operazione::lettura, articoli.numero(), posizione);
}

RifiutoArticolo controllaCodiceNuovo(const QString& codice, VmxHandle ma)
{
    // Trimmed, as it would be stored: " * " is "*", the free-text line's mark.
    const QString c = codice.trimmed();
    if (c == u"*" || c == u"**")
        return rifiuto(QStringLiteral("Il codice * o ** non può essere registrato"), CasellaArticolo::Codice);
    if (c.isEmpty())
        return {};
    if (leggiArticolo(Archivio<RecMagazzino>(ma), 1, c).trovato())
        return giaRegistrato();
    return {};
}

RifiutoArticolo controllaCodiceNuovo(const QString& codice)
{
    ArchivioProprio<RecMagazzino> ma;
    if (apriMa(ma) != VmxOk)
        return {};
    return controllaCodiceNuovo(codice, ma.handle());
}

RifiutoArticolo controllaArticolo(const SchedaArticolo& s, VmxHandle ma)
{
    if (RifiutoArticolo r = controllaCodiceNuovo(s.codice, ma); r.rifiutato)
        return r;
    if (s.codice.isEmpty())
        return rifiuto(QString(), CasellaArticolo::Codice);
    if (RifiutoArticolo r = controllaCodiciAltrui(s, s.codice, Archivio<RecMagazzino>(ma), kPosInserimento, nullptr);
        r.rifiutato)
        return r;
    if (RifiutoArticolo r = controllaContabili(s); r.rifiutato)
        return r;
    if (!cercaConto(s.contropartita, kSottoconto).accettata())
        return rifiuto(QString(), CasellaArticolo::Contropartita);
    return {};
}

void mostraRifiuto(const RifiutoArticolo& r)
{
    if (!r.rifiutato)
        return;
    if (r.testo.isEmpty()) {
        rifiutoConMotivo(motivoCasella(r.casella));
        return;
    }
    ui().beep();
    ui().message(r.testo, kTitoloErrore, Icon::Exclamation);
}

RecMagazzino articoloNuovo(const SchedaArticolo& s, const QString& chiaveContropartita)
{
    RecMagazzino a;
    pulisciarticolo(a);
    a.codice = s.codice.trimmed();
    riempiDaScheda(a, s, chiaveContropartita);
    return a;
}

EsitoArticolo registraArticolo(const SchedaArticolo& s)
{
    RifiutoArticolo r;
    {
        ArchivioProprio<RecMagazzino> ma;
        if (const int st = apriMa(ma); st != VmxOk)
            return esitoErrore(st);
        r = controllaArticolo(s, ma.handle());
    }
    if (r.rifiutato) {
        mostraRifiuto(r);
        return esitoRifiutato(r);
    }
    return registraArticoloControllato(s);
}

EsitoArticolo registraArticoloControllato(const SchedaArticolo& s)
{
    const QString codice = s.codice.trimmed();
    if (codice.isEmpty()) {
        rifiutoConMotivo(motivoCasella(CasellaArticolo::Codice));
        return esitoRifiutato(rifiuto(QString(), CasellaArticolo::Codice));
    }
    ArchivioProprio<RecMagazzino> ma;
    if (const int st = apriMa(ma); st != VmxOk)
        return esitoErrore(st);

    Scrittura w;
    // The first lock makes this unit the only writer of the folder: no other
    // workstation can take the code, barcode or supplier code meanwhile.
    int st = ma.bloccaPerAggiornare(chiaveArticolo(1, codice), kPosInserimento, nomeArticolo(1, codice));
    if (st != VmxOk)
        return w.ferma(st);
    RecProgressivi magaz;
    if ((st = leggiprogressivo(QStringLiteral("magaz"), kPosMagaz, magaz)) != VmxOk)
        return w.ferma(st);
    const int magazzini = std::clamp<int>(magaz.numero, 1, kMassimoMagazzini);
    const Contropartita conto = trovaContropartita(s.contropartita, kPosContropartita);
    if (conto.stato != VmxOk)
        return w.ferma(conto.stato);
    if (conto.rifiutata)
        return w.rifiuta(rifiuto(QString(), CasellaArticolo::Contropartita));
    if (RifiutoArticolo r = controllaCodiceNuovo(codice, ma.handle()); r.rifiutato)
        return w.rifiuta(r);
    int errore = VmxOk;
    if (RifiutoArticolo r = controllaCodiciAltrui(s, codice, ma, kPosInserimento, &errore); r.rifiutato)
        return w.rifiuta(r);
    if (errore != VmxOk)
        return w.ferma(errore);

    const RecMagazzino articolo = articoloNuovo(s, conto.chiave);
    for (int n = 1; n <= magazzini; ++n) {
        st = stato(ma.inserisci(chiaveArticolo(n, codice), articolo));
        if (st == VmxDuplicate)
            return w.rifiuta(giaRegistrato());  // another warehouse already holds it
        if (controlla(st, Operazione::scrittura, ma.numero(), kPosInserimento) != VmxOk)
            return w.ferma(st);
    }
    return w.chiudi();
}

// ---- Change ------------------------------------------------------------------

SchedaArticolo schedaDaArticolo(const RecMagazzino& a, const QString& descrizioneContropartita)
{
    SchedaArticolo s;
    s.codice = a.codice;
    s.codicebarre = a.codicebarre;
    s.codicefornitore = a.codicefornitore;
    s.descrizione = a.descrizione;
    s.descrizionealt1 = a.descrizionealt1;
    s.descrizionealt2 = a.descrizionealt2;
    s.unitamisura = a.unitamisura;
    s.codiva = a.codiva;
    s.provvigione = a.provvigione;
    s.peso = a.peso;
    s.contropartita = descrizioneContropartita;
    s.categoria = a.categoria;
    s.campolibero1 = a.campolibero1;
    s.campolibero2 = a.campolibero2;
    for (int n = 1; n <= kListiniArticolo; ++n)
        s.listino[size_t(n)] = a.listino[size_t(n)];
    s.figura = a.figura;
    return s;
}

bool descrizioneContropartita(const RecMagazzino& articolo, QString& descrizione)
{
    Letto<RecPianoConti> conto;
    if (!articolo.contropartita.isEmpty())
        conto = Archivio<RecPianoConti>(archivioPianoConti()).leggi(articolo.contropartita);
    const bool trovata = conto.trovato();
    descrizione = trovata ? conto.record.descrizione : QString();
    if (!trovata) {
        ui().beep();
        ui().message(QStringLiteral("La contropartita non risulta registrata nel piano dei conti"), kTitoloErrore,
                     Icon::Exclamation);
    }
    return trovata;
}

CaricamentoArticolo caricaArticolo(const QString& codice)
{
    CaricamentoArticolo c;
    if (codice.isEmpty())
        return c;
    {
        ArchivioProprio<RecMagazzino> ma;
        if ((c.stato = apriMa(ma)) != VmxOk)
            return c;
        Letto<RecMagazzino> l = leggiArticolo(ma, 1, codice);
        c.stato = stato(l.stato);
        c.articolo = std::move(l.record);
    }
    if (!c.caricato())
        return c;
    QString descrizione;
    c.contropartitaTrovata = descrizioneContropartita(c.articolo, descrizione);
    c.scheda = schedaDaArticolo(c.articolo, descrizione);
    return c;
}

RecMagazzino articoloVariato(const RecMagazzino& memorizzato, const SchedaArticolo& s, const QString& chiaveContropartita)
{
    RecMagazzino a;
    copiaarticolo(memorizzato, a);
    a.codice = s.codice;
    riempiDaScheda(a, s, chiaveContropartita);
    return a;
}

EsitoArticolo variaArticolo(const QString& codice, const SchedaArticolo& s)
{
    if (codice.isEmpty() || s.codice.isEmpty()) {
        rifiutoConMotivo(motivoCasella(codice.isEmpty() ? CasellaArticolo::Caricamento : CasellaArticolo::Codice));
        return esitoRifiutato(rifiuto(QString(), CasellaArticolo::Caricamento));
    }
    {
        ArchivioProprio<RecMagazzino> ma;
        if (const int st = apriMa(ma); st != VmxOk)
            return esitoErrore(st);
        int errore = VmxOk;
        RifiutoArticolo r = controllaCodiciAltrui(s, codice, ma, kPosRiscrittura, &errore);
        if (errore != VmxOk)
            return esitoErrore(errore);
        if (!r.rifiutato)
            r = controllaContabili(s);
        if (r.rifiutato) {
            mostraRifiuto(r);
            return esitoRifiutato(r);
        }
    }
    return variaArticoloControllato(codice, s);
}

EsitoArticolo variaArticoloControllato(const QString& codice, const SchedaArticolo& s)
{
    ArchivioProprio<RecMagazzino> ma;
    if (const int st = apriMa(ma); st != VmxOk)
        return esitoErrore(st);
    if (RifiutoArticolo r = controllaContabili(s); r.rifiutato) {
        mostraRifiuto(r);
        return esitoRifiutato(r);
    }

    Scrittura w;
    const int magazzini = numeroMagazzini();
    // Warehouse 01's lock first: from here no other writer runs.
    int st = ma.bloccaPerAggiornare(chiaveArticolo(1, codice), kPosRiscrittura, nomeArticolo(1, codice));
    if (st != VmxOk)
        return w.ferma(st);
    const Contropartita conto = trovaContropartita(s.contropartita, kPosContropartitaVariazione);
    if (conto.stato != VmxOk)
        return w.ferma(conto.stato);
    if (conto.rifiutata)
        return w.rifiuta(rifiuto(QString(), CasellaArticolo::Contropartita));
    int errore = VmxOk;
    if (RifiutoArticolo r = controllaCodiciAltrui(s, codice, ma, kPosRiscrittura, &errore); r.rifiutato)
        return w.rifiuta(r);
    if (errore != VmxOk)
        return w.ferma(errore);

    for (int n = 1; n <= magazzini; ++n) {
        const QString chiave = chiaveArticolo(n, codice);
        if ((st = ma.bloccaPerAggiornare(chiave, kPosRiscrittura, nomeArticolo(n, codice))) != VmxOk)
            return w.ferma(st);
        const Letto<RecMagazzino> memorizzato = ma.leggi(chiave);
        st = stato(memorizzato.stato);
        if (st != VmxOk) {
            // Never another warehouse's record under this key.
            segnalaletturafallita(st, ma.numero(), kPosRiscrittura, nomeArticolo(n, codice));
            return w.ferma(st);
        }
        st = ma.riscrivi(chiave, articoloVariato(memorizzato.record, s, conto.chiave), kPosRiscrittura);
        if (st != VmxOk)
            return w.ferma(st);
        ma.sblocca(chiave);
    }
    return w.chiudi();
}

// ---- Lookup in the working warehouse ---------------------------------------

ArticoloTrovato cercaArticolo(const QString& testo, CercaArticoloPer per, const QString& codicemagazzino, VmxHandle ma)
{
    ArticoloTrovato t;
    if (testo.isEmpty())
        return t;
    const Archivio<RecMagazzino> articoli(ma);
    QString codice = testo;
    if (per != CercaArticoloPer::Codice) {
        const int indice = per == CercaArticoloPer::CodiceBarre ? kIndiceBarre : kIndiceFornitore;
        const Letto<RecMagazzino> r = articoli.trova(indice, testo);
        t.stato = stato(r.stato);
        if (t.stato != VmxOk)
            return t;
        codice = r.record.codice;
    }
    Letto<RecMagazzino> a = leggiArticolo(articoli, codicemagazzino, codice);
    t.stato = stato(a.stato);
    if (t.stato == VmxOk)
        t.articolo = std::move(a.record);
    return t;
}

ArticoloTrovato cercaArticolo(const QString& testo, CercaArticoloPer per)
{
    ArchivioProprio<RecMagazzino> ma;
    if (const int s = apriMa(ma); s != VmxOk) {
        ArticoloTrovato t;
        t.stato = s;
        return t;
    }
    return cercaArticolo(testo, per, contesto().sessione.codicemagazzino, ma.handle());
}

// ---- Deletion ----------------------------------------------------------------

QString descrizioneArticolo(const QString& codice, int* statoLettura)
{
    int s = VmxNotFound;
    QString descrizione;
    if (!codice.isEmpty()) {
        ArchivioProprio<RecMagazzino> ma;
        s = apriMa(ma);
        if (s == VmxOk) {
            const Letto<RecMagazzino> r = leggiArticolo(ma, 1, codice);
            s = stato(r.stato);
            descrizione = r.record.descrizione;
        }
    }
    if (statoLettura)
        *statoLettura = s;
    return s == VmxOk ? descrizione : QString();
}

EsitoArticolo eliminaArticolo(const QString& codice)
{
    if (codice.isEmpty())
        return esitoRifiutato({});
    ArchivioProprio<RecMagazzino> ma;
    if (const int st = apriMa(ma); st != VmxOk)
        return esitoErrore(st);

    Scrittura w;
    const int magazzini = numeroMagazzini();
    // The eight quantities, each summed over the warehouses.
    std::array<Money, 8> somme{};
    std::vector<int> trovati;
    for (int n = 1; n <= magazzini; ++n) {
        const QString chiave = chiaveArticolo(n, codice);
        // Held until the end: no movement can change the stock between the
        // test and the delete.
        int st = ma.bloccaPerAggiornare(chiave, kPosLetturaAnnullamento, nomeArticolo(n, codice));
        if (st != VmxOk)
            return w.ferma(st);
        const Letto<RecMagazzino> l = ma.leggi(chiave);
        st = stato(l.stato);
        if (st == VmxNotFound)
            continue;
        if (controlla(st, Operazione::lettura, ma.numero(), kPosLetturaAnnullamento) != VmxOk)
            return w.ferma(st);
        const RecMagazzino& r = l.record;
        const double quantita[] = {r.esistenzainiziale, r.carico,  r.scarico,    r.resoclienti,
                                   r.resofornitori,     r.esistenza, r.impegnato, r.ordinato};
        for (size_t i = 0; i < somme.size(); ++i)
            somme[i] += Money::fromDouble(quantita[i]);
        trovati.push_back(n);
    }
    if (trovati.empty() || trovati.front() != 1) {
        // Not an article of warehouse 01: nothing to delete.
        w.unit.rollback();
        rifiutoConMotivo(QStringLiteral("L'articolo non è registrato nel magazzino 01"));
        return esitoRifiutato(rifiuto(QString(), CasellaArticolo::Codice));
    }
    if (std::any_of(somme.begin(), somme.end(), [](Money m) { return !m.isZero(); })) {
        w.unit.rollback();
        ui().beep();
        ui().message(QStringLiteral("L'articolo non può essere annullato"), QStringLiteral("Attenzione"),
                     Icon::Exclamation);
        return esitoRifiutato(rifiuto(QStringLiteral("L'articolo non può essere annullato"), CasellaArticolo::Codice));
    }
    for (int n : trovati) {
        const int st = ma.cancella(chiaveArticolo(n, codice), kPosCancellazione);
        if (st != VmxOk)
            return w.ferma(st);
    }
    afterCommit([codice] {
        contesto().archivi.messaggioerrore = QStringLiteral("Cancellato articolo magazzino ") + codice;
        scrivilogerrori();
    });
    return w.chiudi();
}

}  // namespace lumera
