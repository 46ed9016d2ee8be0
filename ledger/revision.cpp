#include "ledger/revision.h"

#include "core/archivi/archivio.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/records.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "ledger/journalview.h"
#include "ledger/posting.h"
#include "ledger/postedlines.h"

#include <functional>

namespace lumera {
namespace {
constexpr int kIndiceDataNumero = 12;
constexpr int kIndiceNumero = 8;

QString trimEnd(const QString& t)
{
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == u' ')
        --n;
    return t.left(n);
}

}  // namespace

// ---- Pages -----------------------------------------------------------------

QString rigaRevisione(const RecMovContabili& l, const QString& descrizioneConto, Edition edizione)
{
    const QString& d = l.dataregistrazione;
    QString r = d.mid(6, 2) + u'/' + d.mid(4, 2);
    r += colonnaDestra(Str(double(std::int64_t(Val(l.numerodocumento)))), 6);
    r += u' ';
    r += colonnaSinistra(mostradata(l.datadocumento), 10);
    r += u' ';
    r += colonnaSinistra(l.descrizione, 29);
    r += u' ';
    r += colonnaSinistra(descrizioneConto, 30);
    r += colonnaImporto(l.dare, edizione);
    r += colonnaImporto(l.avere, edizione);
    r += QString(13, u' ');
    r += l.numeroregistrazione;
    return r;
}

QString registrazioneDellaRiga(const QString& riga)
{
    return riga.size() < 10 ? QString() : riga.mid(118);
}

bool revisioneGiraPagina(int righe)
{
    return righe >= 499;
}

std::vector<QString> PagineRegistrazioni::prima(const QString& dallaData, const Filtro& filtro, int massimo)
{
    // The date sorts before every key of its day; the scan reads what the find lands on.
    Archivio<RecMovContabili>(mc_).trova(kIndiceDataNumero, dallaData);
    finito_ = false;
    return leggi(filtro, massimo, false);
}

std::vector<QString> PagineRegistrazioni::successiva(const Filtro& filtro, int massimo)
{
    if (finito_)
        return {};
    return leggi(filtro, massimo, true);
}

std::vector<QString> PagineRegistrazioni::leggi(const Filtro& filtro, int massimo, bool seguente)
{
    std::vector<QString> righe;
    RecMovContabili linea;
    QString precedente;
    bool primaRiga = true;
    int elencate = 0;
    const bool tutti = filtro.tipo == QLatin1String("tt");
    stato_ = VmxOk;
    if (massimo <= 0)
        return righe;
    const int s = scorri(
        mc_, kIndiceDataNumero, linea,
        [&](const QString&, const QString&) {
            if (!filtro.allaData.isEmpty() && linea.dataregistrazione > filtro.allaData)
                return false;
            if (!tutti && linea.tiporegistrazione != filtro.tipo)
                return true;
            if (primaRiga || linea.numeroregistrazione != precedente) {
                righe.push_back(QStringLiteral(" "));
                precedente = linea.numeroregistrazione;
                primaRiga = false;
            }
            RecPianoConti conto;
            const int sc = leggiConto(linea.sottoconto, 0, conto, pc_);
            if (sc != VmxOk) {
                // A missing account only shows blank; a failed read is reported on later pages.
                if (sc != VmxNotFound && seguente && filtro.posizioneConto != 0)
                    controlla(sc, Operazione::lettura, kArchivioPc, filtro.posizioneConto);
                conto.descrizione.clear();
            }
            righe.push_back(rigaRevisione(linea, conto.descrizione, filtro.edizione));
            return ++elencate < massimo;
        },
        kArchivioMc, 0);
    if (s == VmxNotFound)
        finito_ = true;
    else if (s != VmxOk) {
        stato_ = s;
        finito_ = true;
    }
    return righe;
}

// ---- Take-out ----------------------------------------------------------------

int leggiRegistrazione(VmxHandle mc, const QString& numero, Registrazione& r)
{
    r = Registrazione{};
    r.numero = numero;
    const Archivio<RecMovContabili> giornale(mc);
    Letto<RecMovContabili> l = giornale.trova(kIndiceNumero, numero);
    if (!l.trovato())
        return l.stato;
    r.prima = l.record;
    r.tipo = l.record.tiporegistrazione;
    while (l.trovato() && l.record.numeroregistrazione == numero) {
        const RecMovContabili& linea = l.record;
        r.linee.push_back({l.chiave, linea.sottoconto, Money::fromDouble(linea.dare), Money::fromDouble(linea.avere)});
        l = giornale.successivo(kIndiceNumero);
    }
    return (l.trovato() || l.mancante()) ? int(VmxOk) : l.stato;
}

int leggiRegistrazioneSegnalando(VmxHandle mc, const QString& numero, Registrazione& registrazione, int posizione)
{
    const int s = leggiRegistrazione(mc, numero, registrazione);
    if (s != VmxOk)
        segnalaletturafallita(s, kArchivioMc, posizione, QStringLiteral("la registrazione %1").arg(numero.trimmed()));
    return s;
}

int togliRegistrazione(VmxHandle mc, const Registrazione& caricata, bool storna, int posizione)
{
    Registrazione ora;
    const int letto = leggiRegistrazione(mc, caricata.numero, ora);
    if (letto != VmxOk && letto != VmxNotFound) {
        segnalaletturafallita(letto, kArchivioMc, posizione, QStringLiteral("la registrazione %1").arg(caricata.numero));
        return letto;
    }
    if (letto == VmxNotFound || ora.tipo != caricata.tipo || ora.linee != caricata.linee) {
        ui().beep();
        ui().message(QStringLiteral("La registrazione %1 è stata cambiata o cancellata da un'altra postazione: "
                                    "nessuna modifica eseguita")
                         .arg(caricata.numero.trimmed()),
                     QStringLiteral("Attenzione"), Icon::Exclamation);
        failUnit(kRegistrazioneCambiata);
        return kRegistrazioneCambiata;
    }
    int posizioneRiga = 0;
    for (const LineaRegistrazione& l : ora.linee) {
        ++posizioneRiga;
        if (storna && rigaContabilizzata(ora.tipo, posizioneRiga)) {
            if (const int s = aggiornasaldi(l.sottoconto, -l.dare, -l.avere); s != VmxOk) {
                failUnit(s);
                return s;
            }
        }
        if (const int s = Archivio<RecMovContabili>(mc).cancella(l.chiave, posizione); s != VmxOk) {
            failUnit(s);
            return s;
        }
    }
    return VmxOk;
}

// ---- Generic revision --------------------------------------------------------

QString descrizioneDigitata(const QString& memorizzata, const QString& aggiuntivaPrima)
{
    const QString m = trimEnd(memorizzata);
    const int larghezza = 36;
    for (qsizetype n = 0; n <= m.size(); ++n) {
        const QString p = m.left(n);
        if (trimEnd((p + u' ' + aggiuntivaPrima).left(larghezza)) == m)
            return trimEnd(p);
    }
    return m;
}

int caricaRevisione(const QString& numero, RevisioneGenerica& revisione)
{
    revisione = RevisioneGenerica{};
    ArchivioAperto mc, tt;
    int s = apriGiornaleEImmagini(mc, tt, 458, 458);
    if (s != VmxOk)
        return s;
    s = leggiRegistrazioneSegnalando(mc.h, numero, revisione.registrazione, 458);
    if (s != VmxOk)
        return s;

    const Archivio<RecTt> immagini(tt.h);
    for (Letto<RecTt> l = immagini.trova(1, numero);
         l.trovato() && l.record.numeroregistrazione == numero && revisione.righe.size() < 100;
         l = immagini.successivo(1)) {
        const RecTt& riga = l.record;
        if (!riga.colonna1.isEmpty())
            revisione.righe.push_back({riga.colonna1, riga.colonna2, Val(riga.colonna3), Val(riga.colonna4)});
    }

    const RecMovContabili& p = revisione.registrazione.prima;
    const Sessione& sessione = contesto().sessione;
    TestataMovimento& t = revisione.testata;
    t.dataregistrazione = mostradata(p.dataregistrazione);
    t.datadocumento = mostradata(p.datadocumento);
    const auto documento = std::int64_t(Val(p.numerodocumento));
    t.numerodocumento = documento == 0 ? QString() : QString::number(documento);
    t.descrizione =
        descrizioneDigitata(p.descrizione, revisione.righe.empty() ? QString() : revisione.righe.front().aggiuntiva);
    t.tiporegistrazione = QStringLiteral("mg");
    t.annolavoro = sessione.annolavoro;
    t.edizione = sessione.edizione;
    return VmxOk;
}

EsitoMovimento registraRevisione(const RevisioneGenerica& revisione)
{
    EsitoMovimento scritto;
    bool nuova = false;
    for (const RigaMovimento& r : revisione.righe)
        nuova = nuova || haConto(r);
    const int s = sottoBloccoMc(449, [&](VmxHandle mc) {
        const int t = togliRegistrazione(mc, revisione.registrazione, true, 461);
        if (t != VmxOk || !nuova)
            return t;
        scritto = registramovimentogenerico(revisione.testata, revisione.righe);
        return scritto.stato;  // -1: refused by a check, already shown
    });
    EsitoMovimento esito;
    esito.stato = s;
    esito.riga = scritto.riga;
    if (s == VmxOk) {
        esito.numeroregistrazione = scritto.numeroregistrazione;
        esito.righe = scritto.righe;
        esito.immagini = scritto.immagini;
    } else if (s != -1) {
        contesto().archivi.statoarchivio = s;
    }
    return esito;
}

bool eliminaRevisione(const Registrazione& registrazione)
{
    if (ui().question(QStringLiteral("Cancellare la registrazione?"), QStringLiteral("Attenzione"), Buttons::YesNo,
                      Answer::No, Icon::Question) != Answer::Yes)
        return false;
    return sottoBloccoMc(461, [&](VmxHandle mc) { return togliRegistrazione(mc, registrazione, true, 461); }) ==
           VmxOk;
}

// ---- Single cancellation ---------------------------------------------------

bool registrazioneFineAnno(const QString& tipo)
{
    return tipo == QLatin1String("ce") || tipo == QLatin1String("cp") || tipo == QLatin1String("ap");
}

EsitoCancellazione annullaRegistrazione(const QString& riga)
{
    const QString numero = registrazioneDellaRiga(riga);
    if (numero.isEmpty()) {
        ui().beep();
        ui().message(QStringLiteral("Non è stata scelta nessuna registrazione"), QStringLiteral("Errore"),
                     Icon::Exclamation);
        return EsitoCancellazione::NessunaRiga;
    }
    Registrazione caricata;
    {
        ArchivioAperto mc;
        if (apriAnnoCorrente(mc, kArchivioMc, 0) != VmxOk)
            return EsitoCancellazione::Fallita;
        // Gone meanwhile (another workstation): nothing to do, nothing to say.
        if (leggiRegistrazione(mc.h, numero, caricata) != VmxOk)
            return EsitoCancellazione::NonTrovata;
    }
    if (registrazioneFineAnno(caricata.tipo)) {
        ui().beep();
        ui().message(QStringLiteral("La registrazione è di fine anno: annullarla dalla revisione della prima nota"),
                     QStringLiteral("Attenzione"), Icon::Exclamation);
        return EsitoCancellazione::FineAnno;
    }
    if (ui().question(QStringLiteral("Cancellare la registrazione?"), QStringLiteral("Attenzione"), Buttons::YesNo,
                      Answer::No, Icon::Question) != Answer::Yes)
        return EsitoCancellazione::Rinunciata;
    const int s = sottoBloccoMc(0, [&](VmxHandle mc) { return togliRegistrazione(mc, caricata, false, 0); });
    return s == VmxOk ? EsitoCancellazione::Cancellata : EsitoCancellazione::Fallita;
}

// ---- Year-end undo -----------------------------------------------------------

EsitoAnnullamento annullafineanno(const QString& numero, const QString& tipo)
{
    struct Caso {
        const char* tipo;
        const char* domanda;
        int cancella;
        int stato;
    };
    static const Caso casi[] = {
        {"ce", "Si vogliono annullare le registrazioni della chiusura conti economici ?", 372, 380},
        {"cp", "Si vogliono annullare le registrazioni della chiusura conti patrimoniali ?", 388, 404},
        {"ap", "Si vogliono annullare le registrazioni del bilancio d'apertura ?", 407, 415},
    };
    const Caso* caso = nullptr;
    for (const Caso& c : casi)
        if (tipo == QLatin1String(c.tipo))
            caso = &c;
    if (!caso)
        return EsitoAnnullamento::Rinunciato;
    if (ui().question(QString::fromUtf8(caso->domanda), QStringLiteral("ATTENZIONE"), Buttons::YesNo, Answer::No,
                      Icon::Question) != Answer::Yes)
        return EsitoAnnullamento::Rinunciato;

    ui().setBusy(true);
    Registrazione caricata;
    int s = VmxOk;
    {
        ArchivioAperto mc;
        s = apriAnnoCorrente(mc, kArchivioMc, caso->cancella);
        if (s == VmxOk)
            s = leggiRegistrazioneSegnalando(mc.h, numero, caricata, caso->cancella);
    }
    if (s == VmxOk)
        s = sottoBloccoMc(caso->cancella, [&](VmxHandle mc) {
            int t = togliRegistrazione(mc, caricata, true, caso->cancella);
            if (t != VmxOk)
                return t;
            ArchivioProprio<RecCt> ct;
            t = ct.apri(caso->stato);
            if (t != VmxOk)
                return t;
            Letto<RecCt> letto = ct.leggi(QStringLiteral("1"));
            if (!letto.trovato()) {
                segnalaletturafallita(letto.stato, kArchivioCt, caso->stato, QStringLiteral("lo stato dell'anno"));
                return letto.stato;
            }
            RecCt& stato = letto.record;
            if (tipo == QLatin1String("ce"))
                stato.chiusuraeconomici.clear();
            else if (tipo == QLatin1String("cp"))
                stato.chiusurapatrimoniali.clear();
            else {
                stato.bilancioapertura.clear();
                stato.dataapertura.clear();
            }
            return ct.riscrivi(QStringLiteral("1"), stato, caso->stato + 1);
        });
    ui().setBusy(false);
    return s == VmxOk ? EsitoAnnullamento::Annullato : EsitoAnnullamento::Fallito;
}

// ---- Dispatch ----------------------------------------------------------------

DestinazioneRevisione destinazioneRevisione(const QString& tipo)
{
    struct Voce {
        const char* tipo;
        const char* finestra;
    };
    static const Voce voci[] = {
        {"mg", "MCMG2"}, {"fa", "MCFA2"}, {"ca", "mcca2"}, {"fv", "mcfv2"},
        {"cv", "mccv2"}, {"if", "MCIF2"}, {"pf", "MCPF2"}, {"co", "mcco2"},
    };
    if (registrazioneFineAnno(tipo))
        return {AzioneRevisione::AnnullaFineAnno, nullptr};
    for (const Voce& v : voci)
        if (tipo == QLatin1String(v.tipo))
            return {AzioneRevisione::Finestra, v.finestra};
    return {};
}

SceltaRevisione scegliRevisione(VmxHandle mc, const QString& riga, Registrazione& registrazione)
{
    const QString numero = registrazioneDellaRiga(riga);
    if (numero.isEmpty()) {
        ui().beep();
        ui().message(QStringLiteral("Non è stato scelto un articolo"), QStringLiteral("Errore"), Icon::Exclamation);
        return SceltaRevisione::NessunArticolo;
    }
    if (leggiRegistrazione(mc, numero, registrazione) != VmxOk)
        return SceltaRevisione::NonTrovata;
    if (registrazione.prima.emissionedocumenti == 1) {
        ui().beep();
        ui().message(QStringLiteral("La registrazione è stata effettuata con l'emissione documenti"),
                     QStringLiteral("Attenzione"), Icon::Exclamation);
        return SceltaRevisione::EmissioneDocumenti;
    }
    return SceltaRevisione::Pronta;
}

}  // namespace lumera
