#include "utilities/copiaarchivi.h"

#include "company/registry.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/copy.h"
#include "core/counters.h"
#include "core/engine/archive_files.h"
#include "core/engine/unit.h"
#include "core/ui.h"

#include <functional>

namespace lumera {

namespace {

// The target company's code, or empty: never touches the registry data of
// the company in use.
QString codiceDi(VmxHandle dataz, const QString& nome)
{
    if (nome.trimmed().isEmpty())
        return {};
    QString codice;
    RecAzienda rec;
    if (trovaAzienda(dataz, nome, codice, rec) != VmxOk || !codiceAziendaValido(codice))
        return {};
    return codice;
}

void errore(const QString& testo)
{
    ui().beep();
    ui().message(testo, QStringLiteral("Errore"), Icon::Exclamation);
}

// Inserts `record` under `chiave`; a key already there keeps the target's
// record and is no failure. Any other status is reported (the unit fails).
int inserisci(VmxHandle h, const QString& chiave, const Record& record, int archivio, int posizione)
{
    const int s = VmxPut(h, chiave, record, VmxInsert);
    if (s == VmxOk || s == VmxDuplicate)
        return VmxOk;
    return controlla(s, Operazione::scrittura, NumeroArchivio(archivio), posizione);
}

// A walk that did not reach its end normally.
int esitoGiro(int s) { return s == VmxNotFound || s == VmxOk ? VmxOk : s; }

struct Destinazione {
    QString cartella, anno, codice;
    QString nome(const QString& archivio) const { return nomeArchivio(cartella, archivio, anno, codice); }
};

// Positions of a counter's raise: the target "pr" opened, the source's
// counter read, the target's read and rewritten.
struct PosizioniContatore {
    int apri, sorgente, lettura, scrittura;
};

// The target counter `nome` raised to the source's, never lowered: a lower
// value would give the next key of an existing record. The target "pr" is
// opened into `pr` (closed by the caller once the step is over). Inside the
// step's unit the counter's lock is held until that unit ends, so no other
// workstation takes a key in between.
int alzaContatore(const Destinazione& d, ArchivioAperto& pr, const QString& nome, const PosizioniContatore& pos)
{
    if (int s = controlla(pr.apri(d.nome("pr")), Operazione::apertura, kArchivioPr, pos.apri); s != VmxOk)
        return s;
    RecProgressivi sorgente;
    if (int s = leggiprogressivo(nome, pos.sorgente, sorgente); s != VmxOk)
        return s;
    const auto alza = [&](RecProgressivi& p) {
        if (p.numero >= sorgente.numero)
            return false;
        p.numero = sorgente.numero;
        return true;
    };
    const EsitoRiscrittura e = riscriviprogressivo(pr.h, nome, pos.lettura, pos.scrittura, true, alza);
    return e == EsitoRiscrittura::Errore ? VmxIoError : VmxOk;
}

// A target archive closed once its step is over, with its status check; a
// failed close is reported and what the step wrote stays.
void chiudiDestinazione(ArchivioAperto& a, int archivio, int posizione)
{
    if (a.h != 0)
        controlla(a.chiudi(), Operazione::chiusura, NumeroArchivio(archivio), posizione);
}

bool tipoCopiato(const QString& tipo, const SceltaCopia& s)
{
    const QString t = tipo.trimmed();
    return t == u"m" || t == u"cc" || t == u"s" || (t == u"c" && s.clienti) || (t == u"f" && s.fornitori) ||
           (t == u"ag" && s.agenti);
}

// One source walk into one target archive: each record the walk passes
// (`prepara` false skips it) inserted under its key. A walk that stops short
// or an insert that fails is reported and returned; the caller's unit then
// rolls the step back.
template <class R>
int travasa(VmxHandle sorgente, int indice, VmxHandle destinazione, int archivio, int posGiro, int posInserimento,
            const std::function<bool(const R&, R&)>& prepara)
{
    if (int s = controlla(VmxBOF(sorgente, indice), Operazione::lettura, NumeroArchivio(archivio), posGiro); s != VmxOk)
        return s;
    R letto, copia;
    int fallito = VmxOk;
    const int s = scorri(
        sorgente, indice, letto,
        [&](const QString&, const QString& chiave) {
            if (!prepara(letto, copia))
                return true;
            fallito = inserisci(destinazione, chiave, copia, archivio, posInserimento);
            return fallito == VmxOk;
        },
        archivio, posGiro);
    return fallito != VmxOk ? fallito : esitoGiro(s);
}

// The target archive `codice` and, when asked, the source's of the working
// year, each with its open check.
int apriCoppia(const Destinazione& d, const QString& codice, int archivio, ArchivioAperto& destinazione,
               ArchivioAperto& sorgente)
{
    if (int s = controlla(destinazione.apri(d.nome(codice)), Operazione::apertura, NumeroArchivio(archivio), 2200);
        s != VmxOk)
        return s;
    return apriAnnoCorrente(sorgente, codice, archivio, 2200);
}

int copiaPiano(const Destinazione& d, const SceltaCopia& scelta)
{
    BusyScope clessidra;
    ArchivioAperto pc, pr;
    const int esito = inUnita([&] {
        if (int s = controlla(pc.apri(d.nome("pc")), Operazione::apertura, kArchivioPc, 962); s != VmxOk)
            return s;
        // The standing chart, walked by name from its first entry.
        if (int s = travasa<RecPianoConti>(contesto().archivi.archivio[kArchivioPc], 1, pc.h, kArchivioPc, 2820, 2824,
                                           [&](const RecPianoConti& voce, RecPianoConti& copia) {
                                               if (!tipoCopiato(voce.tipo, scelta))
                                                   return false;
                                               preparaConto(voce, copia);
                                               return true;
                                           });
            s != VmxOk)
            return s;
        return alzaContatore(d, pr, QStringLiteral("conto"), {959, 964, 965, 966});
    });
    chiudiDestinazione(pc, kArchivioPc, 963);
    chiudiDestinazione(pr, kArchivioPr, 967);
    return esito;
}

int copiaMagazzino(const Destinazione& d)
{
    BusyScope clessidra;
    ArchivioAperto ma, sorgente, pr;
    const int esito = inUnita([&] {
        if (int s = apriCoppia(d, QStringLiteral("ma"), kArchivioMa, ma, sorgente); s != VmxOk)
            return s;
        if (int s = travasa<RecMagazzino>(sorgente.h, 0, ma.h, kArchivioMa, 2821, 2825,
                                          [](const RecMagazzino& articolo, RecMagazzino& copia) {
                                              preparaArticolo(articolo, copia);
                                              return true;
                                          });
            s != VmxOk)
            return s;
        return alzaContatore(d, pr, QStringLiteral("magaz"), {2202, 2203, 2204, 2204});
    });
    chiudiDestinazione(ma, kArchivioMa, 2201);
    chiudiDestinazione(pr, kArchivioPr, 2205);
    return esito;
}

int copiaDistinta(const Destinazione& d)
{
    BusyScope clessidra;
    ArchivioAperto pf, cp, sorgentePf, sorgenteCp;
    const int esito = inUnita([&] {
        if (int s = apriCoppia(d, QStringLiteral("pf"), kArchivioPf, pf, sorgentePf); s != VmxOk)
            return s;
        if (int s = travasa<RecProdottoFinito>(sorgentePf.h, 0, pf.h, kArchivioPf, 2822, 2826,
                                               [](const RecProdottoFinito& prodotto, RecProdottoFinito& copia) {
                                                   copia = prodotto;
                                                   return true;
                                               });
            s != VmxOk)
            return s;
        if (int s = apriCoppia(d, QStringLiteral("cp"), kArchivioCp, cp, sorgenteCp); s != VmxOk)
            return s;
        return travasa<RecComponente>(sorgenteCp.h, 0, cp.h, kArchivioCp, 2823, 2827,
                                      [](const RecComponente& componente, RecComponente& copia) {
                                          preparaComponente(componente, copia);
                                          return true;
                                      });
    });
    chiudiDestinazione(pf, kArchivioPf, 2201);
    chiudiDestinazione(cp, kArchivioCp, 2201);
    return esito;
}

}  // namespace

void preparaConto(const RecPianoConti& sorgente, RecPianoConti& copia)
{
    copiaconto(sorgente, copia);
    copia.saldoiniziale = copia.progdare = copia.progavere = copia.saldo = 0;
    copia.fatturato = copia.fatturatoannoprec = 0;
    copia.campo36 = 0;
    copia.dataultimafattura.clear();
}

void preparaArticolo(const RecMagazzino& sorgente, RecMagazzino& copia)
{
    copiaarticolo(sorgente, copia);
    copia.esistenzainiziale = copia.carico = copia.valorecarico = copia.scarico = copia.valorescarico = 0;
    copia.esistenza = copia.impegnato = copia.ordinato = copia.disponibilita = 0;
    copia.resoclienti = copia.valoreresoclienti = copia.resofornitori = copia.valoreresofornitori = 0;
    copia.scortaminima = copia.ultimoprezzoacquisto = 0;
    copia.dataultimoacquisto = copia.dataultimavendita = QStringLiteral("0");
    copia.campo39.clear();
    copia.campo40.clear();
    copia.campo41 = copia.campo42 = 0;
}

void preparaComponente(const RecComponente& sorgente, RecComponente& copia)
{
    copiacomponente(sorgente, copia);
    copia.esistenzainiziale = copia.carico = copia.scarico = copia.esistenzafinale = 0;
    copia.scortaminima = copia.valorecarico = 0;
    copia.campo11.clear();
    copia.campo12.clear();
    copia.campo13 = copia.campo14 = copia.campo15 = 0;
}

QStringList aziendeDestinazione(VmxHandle dataz)
{
    const QString inUso = contesto().sessione.codiceazienda;
    QStringList out;
    for (const QString& nome : elencoAziende(dataz))
        if (codiceDi(dataz, nome) != inUso)
            out << nome;
    return out;
}

QStringList anniDestinazione(VmxHandle dataz, const QString& nome)
{
    const QString codice = codiceDi(dataz, nome);
    if (codice.isEmpty())
        return {};
    return anniAzienda(contesto().sessione.cartelladati, codice);
}

EsitoCopia copiaArchivi(VmxHandle dataz, const SceltaCopia& scelta)
{
    const Sessione& sessione = contesto().sessione;
    const Destinazione d{sessione.cartelladati, scelta.anno, codiceDi(dataz, scelta.azienda)};
    // The year goes into a file name: only four digits in range pass.
    bool presente = !d.codice.isEmpty() && d.codice != sessione.codiceazienda && annoValido(scelta.anno);
    if (presente) {
        ArchivioAperto ct;
        presente = ct.apri(d.nome("ct")) == VmxOk;
    }
    if (!presente) {
        errore(QStringLiteral("Archivi non presenti"));
        return EsitoCopia::ArchiviNonPresenti;
    }
    if (scelta.pianoConti) {
        ArchivioAperto pr;
        if (controlla(pr.apri(d.nome("pr")), Operazione::apertura, kArchivioPr, 959) != VmxOk)
            return EsitoCopia::Errore;
        RecProgressivi conto;
        QString iv, pk;
        if (controlla(VmxGet(pr.h, 0, VmxFind, QStringLiteral("conto"), iv, pk, conto), Operazione::lettura,
                      kArchivioPr, 960)
            != VmxOk)
            return EsitoCopia::Errore;
        if (conto.numero > 50) {
            errore(QStringLiteral("Operazione non effettuabile"));
            chiudiDestinazione(pr, kArchivioPr, 961);
            return EsitoCopia::NonEffettuabile;
        }
    }
    // The source's units the commit log still holds reach its files first.
    if (int s = vmxCheckpointFolder(sessione.cartelladati); s != VmxOk && s != VmxLogDamaged) {
        errore(QStringLiteral("Operazione non completata: nessuna modifica è stata registrata negli archivi."));
        return EsitoCopia::Errore;
    }
    bool fallita = false;
    if (scelta.pianoConti)
        fallita |= copiaPiano(d, scelta) != VmxOk;
    if (scelta.magazzino)
        fallita |= copiaMagazzino(d) != VmxOk;
    if (scelta.distinta)
        fallita |= copiaDistinta(d) != VmxOk;
    return fallita ? EsitoCopia::Errore : EsitoCopia::Copiata;
}

}  // namespace lumera
