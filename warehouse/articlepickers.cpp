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

constexpr int kPosApertura = 26;
constexpr int kNPredefinito = 50;
const QString kMagazzino01 = QStringLiteral("01");

const MembroArticoli kMembri[] = {
    {"ricercam", 4, false, false, 31, 31, 1165, "Descrizione                    Codice                "},
    {"ricercam2", 0, true, true, 14, 0, 0, "Codice        Descrizione                "},
};

// The rows of one direction from the position the find left.
void leggiVerso(ListaArticoli lista, VmxHandle ma, int operazione, int limite, std::vector<QString>& righe)
{
    const MembroArticoli& m = membroArticoli(lista);
    RecMagazzino r;
    QString iv, pk;
    int contate = 0;
    while (contate < limite) {
        if (VmxGet(ma, m.indice, operazione, QString(), iv, pk, r) != VmxOk)
            return;
        if (!pk.startsWith(kMagazzino01)) {
            if (m.soloMagazzino)
                return;  // by code every later key is another warehouse's
            continue;    // passed over, not counted
        }
        righe.push_back(rigaArticolo(lista, iv, r));
        ++contate;
    }
}

}  // namespace

const MembroArticoli& membroArticoli(ListaArticoli lista)
{
    return kMembri[lista == ListaArticoli::PerDescrizione ? 0 : 1];
}

QString rigaArticolo(ListaArticoli lista, const QString& valoreIndice, const RecMagazzino& articolo)
{
    const MembroArticoli& m = membroArticoli(lista);
    if (lista == ListaArticoli::PerDescrizione)
        return valoreIndice.leftJustified(m.colonna, QLatin1Char(' ')) + articolo.codice;
    return articolo.codice.leftJustified(m.colonna, QLatin1Char(' ')) + articolo.descrizione;
}

ElencoRicerca elencaArticoli(ListaArticoli lista, const QString& testo, int n, bool precedenti, VmxHandle ma)
{
    ElencoRicerca e;
    const MembroArticoli& m = membroArticoli(lista);
    if (n < 1)
        n = kNPredefinito;
    if (m.posizione != 0)
        controlla(VmxBOF(ma, m.indice), 5, kArchivioMa, m.posizione);

    RecMagazzino r;
    QString iv, pk;
    const QString chiave = m.prefissoMagazzino ? kMagazzino01 + testo : testo;
    std::vector<QString> prima, dopo;
    QString esatta;
    const bool trovata = VmxGet(ma, m.indice, VmxFind, chiave, iv, pk, r) == VmxOk;
    if (trovata)
        esatta = rigaArticolo(lista, iv, r);
    if (precedenti) {
        leggiVerso(lista, ma, VmxPrevious, n, prima);
        VmxGet(ma, m.indice, VmxFind, chiave, iv, pk, r);  // back to the text
    }
    leggiVerso(lista, ma, VmxNext, n, dopo);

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
    ArchivioAperto ma;
    if (apriAnnoCorrente(ma, QStringLiteral("ma"), kArchivioMa, kPosApertura) != VmxOk)
        return {};
    const RecParametri& p = parametri();
    return elencaArticoli(lista, testo, p.maxdescrizioni, p.descrizioniprecedenti == 1, ma.h);
}

QString codiceScelto(ListaArticoli lista, const QString& riga)
{
    const MembroArticoli& m = membroArticoli(lista);
    return riga.mid(m.inizioCodice, kLunghezzaCodiceArticolo).trimmed();
}

}  // namespace lumera
