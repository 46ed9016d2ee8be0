#include "warehouse/articlepickers.h"

#include "company/parameters.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/records.h"
#include "warehouse/articles.h"

#include <vector>

namespace lumera {
namespace {

constexpr int kNPredefinito = 50;
const QString kMagazzino01 = QStringLiteral("01");

const MembroArticoli kMembri[] = {
    {"ricercam", "ma", kArchivioMa, 26, 4, true, false, false, 0, 31, 31, 1165,
     "Descrizione                    Codice                "},
    {"ricercam2", "ma", kArchivioMa, 26, 0, true, true, true, 0, 14, 0, 0, "Codice        Descrizione                "},
    // Components: every read is counted, a failed one only adds no row.
    {"ricercac", "cp", kArchivioCp, 3003, 1, false, false, false, 1, 31, 31, 0,
     "Descrizione                    Codice                "},
};

QString riga(ListaArticoli lista, const QString& iv, const QString& pk, const Record& r)
{
    if (lista == ListaArticoli::Componenti)
        return rigaComponente(iv, pk);
    return rigaArticolo(lista, iv, static_cast<const RecMagazzino&>(r));
}

// The rows of one direction from the position the find left.
void leggiVerso(ListaArticoli lista, VmxHandle h, Record& r, int operazione, int limite, std::vector<QString>& righe)
{
    const MembroArticoli& m = membroArticoli(lista);
    QString iv, pk;
    if (!m.magazzino01) {
        // Each of the reads counts, as the list of components makes them.
        for (int letture = 0; letture < limite; ++letture)
            if (VmxGet(h, m.indice, operazione, QString(), iv, pk, r) == VmxOk)
                righe.push_back(riga(lista, iv, pk, r));
        return;
    }
    int contate = 0;
    while (contate < limite) {
        if (VmxGet(h, m.indice, operazione, QString(), iv, pk, r) != VmxOk)
            return;
        if (!pk.startsWith(kMagazzino01)) {
            if (m.soloMagazzino)
                return;  // by code every later key is another warehouse's
            continue;    // passed over, not counted
        }
        righe.push_back(riga(lista, iv, pk, r));
        ++contate;
    }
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
    ElencoRicerca e;
    const MembroArticoli& m = membroArticoli(lista);
    if (n < 1)
        n = kNPredefinito;
    n += m.oltre;
    if (m.posizione != 0)
        controlla(VmxBOF(h, m.indice), 5, m.numeroArchivio, m.posizione);

    RecMagazzino articolo;
    RecComponente componente;
    Record& r = lista == ListaArticoli::Componenti ? static_cast<Record&>(componente) : articolo;
    QString iv, pk;
    const QString chiave = m.prefissoMagazzino ? kMagazzino01 + testo : testo;
    std::vector<QString> prima, dopo;
    QString esatta;
    const bool trovata = VmxGet(h, m.indice, VmxFind, chiave, iv, pk, r) == VmxOk;
    if (trovata)
        esatta = riga(lista, iv, pk, r);
    if (precedenti) {
        leggiVerso(lista, h, r, VmxPrevious, n, prima);
        VmxGet(h, m.indice, VmxFind, chiave, iv, pk, r);  // back to the text
    }
    leggiVerso(lista, h, r, VmxNext, n, dopo);

    e.righe.assign(prima.rbegin(), prima.rend());
    if (trovata)
        e.righe.push_back(esatta);
    e.righe.insert(e.righe.end(), dopo.begin(), dopo.end());
    const int preselezione = int(prima.size());
    e.selezionata = preselezione < int(e.righe.size()) ? preselezione : -1;
    return e;
}

ElencoRicerca elencaArticoli(ListaArticoli lista, const QString& testo)
{
    const MembroArticoli& m = membroArticoli(lista);
    ArchivioAperto a;
    if (apriAnnoCorrente(a, QLatin1String(m.archivio), m.numeroArchivio, m.posApertura) != VmxOk)
        return {};
    const RecParametri& p = parametri();
    return elencaArticoli(lista, testo, p.maxdescrizioni, p.descrizioniprecedenti == 1, a.h);
}

QString codiceScelto(ListaArticoli lista, const QString& riga)
{
    const MembroArticoli& m = membroArticoli(lista);
    return riga.mid(m.inizioCodice, kLunghezzaCodiceArticolo).trimmed();
}

}  // namespace lumera
