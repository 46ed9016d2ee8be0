#include "warehouse/articlepickers.h"

#include "company/parameters.h"
#include "core/archivi/archivio.h"
#include "core/records.h"
#include "warehouse/articles.h"

#include <vector>

namespace lumera {
namespace {

constexpr int kNPredefinito = 50;
const QString kMagazzino01 = QStringLiteral("01");

const MembroArticoli kMembri[] = {
    // The articles' lists read "ma", the components' "cp".
    {"ricercam", 26, 4, true, false, false, 0, 31, 31, 1165, "Descrizione                    Codice                "},
    {"ricercam2", 26, 0, true, true, true, 0, 14, 0, 0, "Codice        Descrizione                "},
    // Components: every read is counted, a failed one only adds no row.
    {"ricercac", 3003, 1, false, false, false, 1, 31, 31, 0, "Descrizione                    Codice                "},
};

QString riga(ListaArticoli lista, const Letto<RecMagazzino>& l)
{
    return rigaArticolo(lista, l.valoreIndice, l.record);
}

QString riga(ListaArticoli, const Letto<RecComponente>& l) { return rigaComponente(l.valoreIndice, l.chiave); }

// The rows of one direction from the position the find left.
template <class R>
void leggiVerso(ListaArticoli lista, const Archivio<R>& a, bool avanti, int limite, std::vector<QString>& righe)
{
    const MembroArticoli& m = membroArticoli(lista);
    auto passo = [&] { return avanti ? a.successivo(m.indice) : a.precedente(m.indice); };
    if (!m.magazzino01) {
        // Each of the reads counts, as the list of components makes them.
        for (int letture = 0; letture < limite; ++letture)
            if (const Letto<R> l = passo(); l.trovato())
                righe.push_back(riga(lista, l));
        return;
    }
    int contate = 0;
    while (contate < limite) {
        const Letto<R> l = passo();
        if (!l.trovato())
            return;
        if (!l.chiave.startsWith(kMagazzino01)) {
            if (m.soloMagazzino)
                return;  // by code every later key is another warehouse's
            continue;    // passed over, not counted
        }
        righe.push_back(riga(lista, l));
        ++contate;
    }
}

template <class R>
ElencoRicerca elenca(ListaArticoli lista, const QString& testo, int n, bool precedenti, const Archivio<R>& a)
{
    ElencoRicerca e;
    const MembroArticoli& m = membroArticoli(lista);
    if (n < 1)
        n = kNPredefinito;
    n += m.oltre;
    if (m.posizione != 0)
        a.inizio(m.indice, m.posizione);

    const QString chiave = m.prefissoMagazzino ? kMagazzino01 + testo : testo;
    std::vector<QString> prima, dopo;
    QString esatta;
    const Letto<R> trovata = a.trova(m.indice, chiave);
    if (trovata.trovato())
        esatta = riga(lista, trovata);
    if (precedenti) {
        leggiVerso(lista, a, false, n, prima);
        a.trova(m.indice, chiave);  // back to the text
    }
    leggiVerso(lista, a, true, n, dopo);

    e.righe.assign(prima.rbegin(), prima.rend());
    if (trovata.trovato())
        e.righe.push_back(esatta);
    e.righe.insert(e.righe.end(), dopo.begin(), dopo.end());
    const int preselezione = int(prima.size());
    e.selezionata = preselezione < int(e.righe.size()) ? preselezione : -1;
    return e;
}

// The list over its archive opened here, N and "previous" from the parameters.
template <class R>
ElencoRicerca elencaInUso(ListaArticoli lista, const QString& testo)
{
    ArchivioProprio<R> a;
    if (a.apri(membroArticoli(lista).posApertura) != VmxOk)
        return {};
    const RecParametri& p = parametri();
    return elenca(lista, testo, p.maxdescrizioni, p.descrizioniprecedenti == 1, a);
}

}  // namespace

const MembroArticoli& membroArticoli(ListaArticoli lista)
{
    return kMembri[static_cast<int>(lista)];
}

QString rigaArticolo(ListaArticoli lista, const QString& valoreIndice, const RecMagazzino& articolo)
{
    const MembroArticoli& m = membroArticoli(lista);
    if (lista == ListaArticoli::PerDescrizione)
        return valoreIndice.leftJustified(m.colonna, QLatin1Char(' ')) + articolo.codice;
    return articolo.codice.leftJustified(m.colonna, QLatin1Char(' ')) + articolo.descrizione;
}

QString rigaComponente(const QString& valoreIndice, const QString& codice)
{
    return valoreIndice.leftJustified(membroArticoli(ListaArticoli::Componenti).colonna, QLatin1Char(' ')) + codice;
}

ElencoRicerca elencaArticoli(ListaArticoli lista, const QString& testo, int n, bool precedenti, VmxHandle h)
{
    if (lista == ListaArticoli::Componenti)
        return elenca(lista, testo, n, precedenti, Archivio<RecComponente>(h));
    return elenca(lista, testo, n, precedenti, Archivio<RecMagazzino>(h));
}

ElencoRicerca elencaArticoli(ListaArticoli lista, const QString& testo)
{
    if (lista == ListaArticoli::Componenti)
        return elencaInUso<RecComponente>(lista, testo);
    return elencaInUso<RecMagazzino>(lista, testo);
}

QString codiceScelto(ListaArticoli lista, const QString& riga)
{
    const MembroArticoli& m = membroArticoli(lista);
    return riga.mid(m.inizioCodice, kLunghezzaCodiceArticolo).trimmed();
}

}  // namespace lumera
