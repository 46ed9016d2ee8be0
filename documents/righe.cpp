#include "documents/righe.h"

#include "core/archivi/archivio.h"
#include "warehouse/articles.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace lumera {
namespace {

// The kinds whose articles leave the stock: offers, order confirmations,
// pro-forma and sale delivery notes, accompanying invoices.
bool avvisaGiacenza(int tipo) { return tipo == 1 || tipo == 2 || tipo == 3 || tipo == 4 || tipo == 9; }

void azzeraValori(Documento& d, std::size_t n)
{
    d.quantitarighe[n] = d.prezzi[n] = d.importi[n] = 0;
    d.sconti1[n] = d.sconti2[n] = d.sconti3[n] = 0;
    d.codiciiva[n].clear();
    d.contropartite[n].clear();
}

}  // namespace

QString testoPercentuale(std::int16_t p)
{
    return p == 0 ? QString() : p > 0 ? QStringLiteral("+%1").arg(p) : QString::number(p);
}

void svuotaRiga(Documento& d, int k)
{
    const auto n = std::size_t(k);
    d.codici[n].clear();
    d.descrizioni[n].clear();
    azzeraValori(d, n);
}

void rigaDiTesto(Documento& d, int k, const QString& codice)
{
    const auto n = std::size_t(k);
    d.codici[n] = codice;
    azzeraValori(d, n);
}

bool prendiArticolo(Documento& d, int k, const RecMagazzino& articolo, const QString& codiceprecedente)
{
    const auto n = std::size_t(k);
    d.codici[n] = articolo.codice;
    d.descrizioni[n] = articolo.descrizione;
    d.codiciiva[n] = articolo.codiva;
    d.contropartite[n] = articolo.contropartita;
    const int listino = d.conto.listino;
    if (listino >= 0 && listino < int(articolo.listino.size()) && articolo.listino[std::size_t(listino)] != 0)
        d.prezzi[n] = articolo.listino[std::size_t(listino)];
    const bool stessa = codiceprecedente.isEmpty() || codiceprecedente == articolo.codice;
    if (stessa && d.conto.scontoautomatico == 1) {
        d.sconti1[n] = d.conto.sconto1;
        d.sconti2[n] = d.conto.sconto2;
        d.sconti3[n] = d.conto.sconto3;
    }
    return stessa;
}

QStringList avvisiGiacenza(int tipo, const RecMagazzino& articolo, const RecParametri& p)
{
    QStringList avvisi;
    if (!avvisaGiacenza(tipo))
        return avvisi;
    if (articolo.esistenza <= 0 && p.segnalaesistenza == 1)
        avvisi << QStringLiteral("Articolo non esistente in magazzino");
    if (articolo.disponibilita <= 0 && p.segnaladisponibilita == 1)
        avvisi << QStringLiteral("Articolo non disponibile in magazzino");
    return avvisi;
}

bool fuoriScorta(int tipo, const RecMagazzino& articolo, double quantita, const RecParametri& p)
{
    return avvisaGiacenza(tipo) && p.segnalascorta == 1 && articolo.scortaminima > 0 &&
           articolo.disponibilita - quantita < articolo.scortaminima;
}

QString rifiutoImporto(const Documento& d, int k)
{
    const auto n = std::size_t(k);
    const QString& codice = d.codici[n];
    if (codice.isEmpty())
        return QStringLiteral("Non è stato inserito il codice");
    if (codice == QLatin1String("*") || codice == QLatin1String("**"))
        return QStringLiteral("Non è possibile inserire l'importo");
    if (d.quantitarighe[n] != 0 || d.prezzi[n] != 0 || d.sconti1[n] != 0 || d.sconti2[n] != 0 || d.sconti3[n] != 0)
        return QStringLiteral(
            "Non è possibile inserire un importo quando è stata già inserita la quantità o il prezzo o lo sconto");
    return {};
}

Avanzamento avanzaDopoArticolo(int pagina, int riga)
{
    if (riga < kRigheGriglia)
        return {Avanzamento::CodiceRiga, pagina, riga + 1};
    if (pagina < kUltimaPagina)
        return {Avanzamento::CodiceRiga, pagina + 1, 1};
    return {Avanzamento::DescrizioneOQuantita, pagina, riga};
}

void ordinacodice(Documento& d)
{
    // The two exchange phases of the old sort come to this stable order:
    // codes ascending (character order, a prefix first), the empty ones last.
    std::vector<int> ordine(kRigheDocumento);
    std::iota(ordine.begin(), ordine.end(), 1);
    std::stable_sort(ordine.begin(), ordine.end(), [&d](int a, int b) {
        const QString& ca = d.codici[std::size_t(a)];
        const QString& cb = d.codici[std::size_t(b)];
        if (ca.isEmpty() || cb.isEmpty())
            return !ca.isEmpty() && cb.isEmpty();
        return QString::compare(ca, cb, Qt::CaseSensitive) < 0;
    });
    const Documento prima = d;
    for (int i = 0; i < kRigheDocumento; ++i) {
        const auto a = std::size_t(i + 1), b = std::size_t(ordine[std::size_t(i)]);
        d.codici[a] = prima.codici[b];
        d.descrizioni[a] = prima.descrizioni[b];
        d.quantitarighe[a] = prima.quantitarighe[b];
        d.prezzi[a] = prima.prezzi[b];
        d.sconti1[a] = prima.sconti1[b];
        d.sconti2[a] = prima.sconti2[b];
        d.sconti3[a] = prima.sconti3[b];
        d.importi[a] = prima.importi[b];
        d.codiciiva[a] = prima.codiciiva[b];
        d.contropartite[a] = prima.contropartite[b];
    }
}

int perArticoloDelleRighe(const Documento& d, const QString& magazzino, std::optional<int> posizione, int& mancante,
                          const std::function<void(std::size_t, const RecMagazzino&)>& trovato)
{
    mancante = 0;
    ArchivioAperto aperto;
    if (const int s = apriArchivioArticoli(aperto); s != VmxOk)
        return s;
    const Archivio<RecMagazzino> ma(aperto.h);
    for (int n = 1; n <= kRigheDocumento; ++n) {
        const auto i = std::size_t(n);
        const QString& codice = d.codici[i];
        if (codice.isEmpty() || codice == QLatin1String("*") || codice == QLatin1String("**"))
            continue;
        const Letto<RecMagazzino> a = posizione ? leggiArticolo(ma, magazzino, codice, mancanteAmmesso(*posizione))
                                                : leggiArticolo(ma, magazzino, codice);
        if (a.trovato()) {
            if (trovato)
                trovato(i, a.record);
        } else if (posizione) {
            if (!a.mancante())
                return a.stato;
            mancante = n;
            return -1;
        }
    }
    return VmxOk;
}

int contropartiteDaMagazzino(Documento& d, std::optional<int> posizione, int& mancante)
{
    return perArticoloDelleRighe(d, QStringLiteral("01"), posizione, mancante,
                                 [&](std::size_t i, const RecMagazzino& a) { d.contropartite[i] = a.contropartita; });
}

}  // namespace lumera
