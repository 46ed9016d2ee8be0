#include "ledger/pickers.h"

#include "company/parameters.h"
#include "core/archivi/archivio.h"
#include "core/status.h"
#include "ledger/chart.h"

#include <algorithm>

namespace lumera {
namespace {
constexpr int kPosLetturaFf = 1119;
constexpr int kPosInserimentoFf = 6001;
constexpr int kPosCancellazioneFf = 6002;
constexpr int kLarghezzaCitta = 31;
constexpr int kNPredefinito = 50;

// The eight members. ricerca3, 7 and 8 share one status-check position.
const MembroRicerca kMembri[] = {
    {1, 1, "", false, 0, 1, false, false, true, 0, 1105},
    {2, 58, "c", true, 0, 0, false, true, false, 30, 1106},
    {3, 58, "f", true, 0, 0, false, true, false, 30, 1107},
    {4, 7, "ag", true, kAgente, 0, true, false, false, 0, 0},
    {5, 58, "s", true, 0, 0, false, false, false, 0, 1109},
    {6, 1, "", false, kSottoconto | kCliente | kFornitore | kAgente, 0, false, false, true, 0, 1110},
    {7, 59, "cf", true, 0, 0, false, true, false, 30, 1107},
    {8, 58, "f", true, kFornitore, 0, false, true, false, 30, 1107},
};

QString riga(const MembroRicerca& m, const RecPianoConti& r, const QString& valoreIndice)
{
    if (m.citta) {
        const int blank = std::max(1, kLarghezzaCitta - int(r.descrizione.size()));
        return r.descrizione + QString(blank, QLatin1Char(' ')) + r.citta;
    }
    return m.dallIndice ? valoreIndice : r.descrizione;
}

bool elencabile(const MembroRicerca& m, const RecPianoConti& r)
{
    return m.tipi == 0 || (bitTipo(r.tipo) & m.tipi) != 0;
}

// The rows of one direction from the position the find left.
void leggiVerso(const MembroRicerca& m, const Archivio<RecPianoConti>& pc, bool avanti, int limite,
                std::vector<QString>& righe)
{
    const QString prefisso = QString::fromLatin1(m.prefisso);
    int contate = 0;
    while (contate < limite) {
        const Letto<RecPianoConti> l = avanti ? pc.successivo(m.indice) : pc.precedente(m.indice);
        if (!l.trovato())
            return;
        if (m.soloRun && !l.valoreIndice.startsWith(prefisso))
            return;
        if (!elencabile(m, l.record))
            continue;  // passed over, not counted
        righe.push_back(riga(m, l.record, l.valoreIndice));
        ++contate;
    }
}

int stato(int s)
{
    contesto().archivi.statoarchivio = s;
    return s;
}

// Every account of "ff" still in "pc", with its use count, in key order.
struct Usato {
    QString chiave;
    QString descrizione;
    double utilizzi = 0;
};

bool leggiUsati(VmxHandle pc, std::vector<Usato>& usati)
{
    apriff();
    if (contesto().archivi.statoarchivio != VmxOk)
        return false;
    RecPianoConti r;
    Archivio<RecFileFf>::inUso().scorri({}, kPosLetturaFf, [&](const Letto<RecFileFf>& f) {
        if (leggiConto(f.chiave, 0, r, pc) == VmxOk)
            usati.push_back({f.chiave, r.descrizione, f.record.utilizzi});
        return true;
    });
    chiudiff();
    return true;
}

}  // namespace

const MembroRicerca* membroRicerca(int numero)
{
    for (const MembroRicerca& m : kMembri)
        if (m.numero == numero)
            return &m;
    return nullptr;
}

ElencoRicerca elencaRicerca(int numero, const QString& filtro, int n, bool precedenti, VmxHandle pc)
{
    ElencoRicerca e;
    const MembroRicerca* m = membroRicerca(numero);
    if (!m)
        return e;
    if (n < 1)
        n = kNPredefinito;
    const Archivio<RecPianoConti> piano(pc);
    if (m->posizione != 0)
        piano.inizio(m->indice, m->posizione);

    if (m->senzaLimite) {
        // Every agent, none selected.
        scorriVociDelTipo(pc, QString::fromLatin1(m->prefisso), 0,
                          [&](const QString&, const RecPianoConti& r) { e.righe.push_back(r.descrizione); });
        return e;
    }

    const QString chiave = QString::fromLatin1(m->prefisso) + filtro;
    const int limite = n + m->oltre;
    std::vector<QString> prima, dopo;
    QString esatta;
    const Letto<RecPianoConti> trovato = piano.trova(m->indice, chiave);
    const bool trovata = trovato.trovato() && elencabile(*m, trovato.record);
    if (trovata)
        esatta = riga(*m, trovato.record, trovato.valoreIndice);
    if (precedenti) {
        leggiVerso(*m, piano, false, limite, prima);
        piano.trova(m->indice, chiave);  // back to the filter
    }
    leggiVerso(*m, piano, true, limite, dopo);

    e.righe.assign(prima.rbegin(), prima.rend());
    if (trovata)
        e.righe.push_back(esatta);
    e.righe.insert(e.righe.end(), dopo.begin(), dopo.end());
    const int terzoindice = int(prima.size());
    e.selezionata = terzoindice < int(e.righe.size()) ? terzoindice : -1;
    return e;
}

ElencoRicerca elencaRicerca(int numero, const QString& filtro)
{
    const RecParametri& p = parametri();
    return elencaRicerca(numero, filtro, p.maxdescrizioni, p.descrizioniprecedenti == 1, archivioPianoConti());
}

QString testoScelto(int numero, const QString& riga)
{
    const MembroRicerca* m = membroRicerca(numero);
    if (!m || m->larghezzaScelta == 0)
        return riga;
    return riga.left(m->larghezzaScelta);
}

QString rigaPiuUsati(const QString& descrizione, const QString& chiave)
{
    return descrizione.leftJustified(kLarghezzaPiuUsati, QLatin1Char(' ')) + chiave;
}

ElencoUsati elencaPiuUsati(VmxHandle pc)
{
    ElencoUsati e;
    std::vector<Usato> usati;
    leggiUsati(pc, usati);
    double migliore = 0;
    QString rigaMigliore;
    for (const Usato& u : usati) {
        e.righe.push_back(rigaPiuUsati(u.descrizione, u.chiave));
        if (u.utilizzi > migliore) {  // strictly: on a tie the lower key stays
            migliore = u.utilizzi;
            rigaMigliore = e.righe.back();
        }
    }
    std::sort(e.righe.begin(), e.righe.end(), precedeAlfabeticamente);
    if (!rigaMigliore.isEmpty()) {
        const auto it = std::find(e.righe.begin(), e.righe.end(), rigaMigliore);
        e.selezionata = int(it - e.righe.begin());
    }
    return e;
}

ElencoUsati elencaPiuUsati() { return elencaPiuUsati(archivioPianoConti()); }

int contaScelta(const QString& riga)
{
    if (riga.size() < 5)
        return VmxNotFound;
    const QString chiave = riga.right(5);
    apriff();
    if (contesto().archivi.statoarchivio != VmxOk)
        return contesto().archivi.statoarchivio;
    const Archivio<RecFileFf> ff = Archivio<RecFileFf>::inUso();
    // Read and rewrite under the record's lock, so two workstations counting
    // at once both count.
    int s = ff.blocca(chiave);
    if (s == VmxOk) {
        const Letto<RecFileFf> f = ff.leggi(chiave);
        s = f.stato;
        if (s == VmxOk) {
            RecFileFf scrittura = f.record;
            scrittura.utilizzi = f.record.utilizzi + 1.0;
            s = ff.riscrivi(chiave, scrittura);
        }
        ff.sblocca(chiave);
    }
    stato(s);
    chiudiff();
    return s;
}

std::vector<QString> descrizioniPiuUsati(VmxHandle pc)
{
    std::vector<Usato> usati;
    leggiUsati(pc, usati);
    std::vector<QString> righe;
    for (const Usato& u : usati)
        righe.push_back(u.descrizione);
    std::sort(righe.begin(), righe.end(), precedeAlfabeticamente);
    return righe;
}

InserimentoUsato inserisciPiuUsato(const QString& descrizione, VmxHandle pc)
{
    InserimentoUsato e;
    // Mastri and conti receive no postings: the list does not take them.
    const RicercaConto r = cercaConto(descrizione, kTipiRegistrabili, pc);
    if (!r.accettata())
        return e;
    e.esito = InserimentoUsato::Errore;
    apriff();
    if (contesto().archivi.statoarchivio != VmxOk)
        return e;
    // A new account starts from 0; one already listed keeps its count.
    const int s = stato(Archivio<RecFileFf>::inUso().inserisci(r.chiave, RecFileFf{}));
    if (s == VmxDuplicate) {
        e.esito = InserimentoUsato::GiaInElenco;
    } else {
        controllaerrore(Operazione::scrittura, kArchivioFf, kPosInserimentoFf);
        if (s == VmxOk) {
            e.esito = InserimentoUsato::Inserito;
            e.descrizione = r.valoreIndice;
        }
    }
    chiudiff();
    return e;
}

bool eliminaPiuUsato(const QString& descrizione, VmxHandle pc)
{
    const RicercaConto r = cercaConto(descrizione, kTuttiITipi, pc);
    if (!r.trovata())
        return false;
    apriff();
    if (contesto().archivi.statoarchivio != VmxOk)
        return false;
    const int s = Archivio<RecFileFf>::inUso().cancella(r.chiave, kPosCancellazioneFf);
    chiudiff();
    return s == VmxOk;
}

}  // namespace lumera
