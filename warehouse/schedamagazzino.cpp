#include "warehouse/schedamagazzino.h"

#include "core/archivi/archivio.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/money.h"
#include "warehouse/articles.h"

#include <algorithm>

namespace lumera {
namespace {

// A stored date as shown; blank when empty or zero.
QString dataScheda(const QString& memorizzata)
{
    const QString d = mostradata(memorizzata);
    return Val(d) == 0 ? QString() : d;
}

// value / quantity, 0 for no quantity.
double media(double valore, double quantita) { return quantita == 0 ? 0 : valore / quantita; }

}  // namespace

QString titoloSchedaMagazzino()
{
    return QStringLiteral("Scheda articolo del magazzino ") + QString::number(contesto().sessione.codicemagazzino.toInt());
}

SchedaMagazzino schedaMagazzino(const QString& codice, const RecMagazzino& a, const QString& conto)
{
    const ProfiloEdizione& edizione = profiloEdizione();
    const QString quantita = QStringLiteral("###,###,##0.00");
    const QString valori = edizione.mascheraConZero(quantita);
    const QString prezzi = edizione.maschera(QStringLiteral("####,##0.00"));

    SchedaMagazzino s;
    s.codice = codice;
    s.codicebarre = a.codicebarre;
    s.codicefornitore = a.codicefornitore;
    s.descrizione = a.descrizione;
    s.descrizionealt1 = a.descrizionealt1;
    s.descrizionealt2 = a.descrizionealt2;
    s.unitamisura = a.unitamisura;
    s.codiva = a.codiva;
    s.provvigione = formatta(a.provvigione, QStringLiteral("#0.0"));
    s.peso = formatta(a.peso, QStringLiteral("##,##0.00"));
    s.contropartita = conto;
    s.categoria = a.categoria;
    s.campolibero1 = a.campolibero1;
    s.campolibero2 = a.campolibero2;

    s.esistenzainiziale = formatta(a.esistenzainiziale, quantita);
    s.carico = formatta(a.carico, quantita);
    s.valorecarico = formatta(a.valorecarico, valori);
    s.resoclienti = formatta(a.resoclienti, quantita);
    s.valoreresoclienti = formatta(a.valoreresoclienti, valori);
    s.scarico = formatta(a.scarico, quantita);
    s.valorescarico = formatta(a.valorescarico, valori);
    s.resofornitori = formatta(a.resofornitori, quantita);
    s.valoreresofornitori = formatta(a.valoreresofornitori, valori);
    s.esistenza = formatta(a.esistenza, quantita);
    s.impegnato = formatta(a.impegnato, quantita);
    s.ordinato = formatta(a.ordinato, quantita);
    s.disponibilita = formatta(a.disponibilita, quantita);
    s.scortaminima = formatta(a.scortaminima, quantita);
    s.ultimoprezzoacquisto = formatta(a.ultimoprezzoacquisto, prezzi);
    s.prezzomedioacquisto = formatta(media(a.valorecarico, a.carico), prezzi);
    s.prezzomediovendita = formatta(media(a.valorescarico, a.scarico), prezzi);
    s.dataultimoacquisto = dataScheda(a.dataultimoacquisto);
    s.dataultimavendita = dataScheda(a.dataultimavendita);
    s.figura = a.figura;
    return s;
}

LetturaScheda leggiSchedaMagazzino(const QString& codice)
{
    LetturaScheda l;
    if (codice.isEmpty())
        return l;
    RecMagazzino a;
    {
        ArchivioProprio<RecMagazzino> ma;
        if ((l.stato = apriArchivioArticoli(ma)) != VmxOk)
            return l;
        Letto<RecMagazzino> letto = leggiArticolo(ma, contesto().sessione.codicemagazzino, codice);
        l.stato = letto.stato;
        a = std::move(letto.record);
        contesto().archivi.statoarchivio = l.stato;
    }
    if (!l.trovato())
        return l;
    QString conto;
    descrizioneContropartita(a, conto);
    l.scheda = schedaMagazzino(codice, a, conto);
    return l;
}

QString codiceVicino(const QString& codice, bool successivo)
{
    ArchivioProprio<RecMagazzino> ma;
    if (apriArchivioArticoli(ma) != VmxOk)
        return {};
    const QString chiave = chiaveArticolo(successivo ? numeroMagazzini() : 1, codice);
    ma.trova(0, chiave);
    const Letto<RecMagazzino> r = successivo ? ma.successivo(0) : ma.precedente(0);
    if (!r.trovato())
        return {};
    // Past the highest warehouse's last article, or before warehouse 01's first.
    if (!r.chiave.startsWith(chiave.left(2)))
        return {};
    return r.record.codice;
}

// ---- The card over all warehouses -------------------------------------------------

LetturaSchedaGenerale leggiSchedaGenerale(const QString& codice)
{
    LetturaSchedaGenerale l;
    if (codice.isEmpty())
        return l;
    RecMagazzino primo, somma;
    {
        ArchivioProprio<RecMagazzino> ma;
        if ((l.stato = apriArchivioArticoli(ma)) != VmxOk)
            return l;
        Letto<RecMagazzino> letto = leggiArticolo(ma, 1, codice);
        l.stato = letto.stato;
        primo = std::move(letto.record);
        contesto().archivi.statoarchivio = l.stato;
        if (!l.trovato())
            return l;
        somma = primo;
        std::array<Money, 14> totali{};
        auto campi = [](RecMagazzino& r) {
            return std::array<double*, 14>{&r.esistenzainiziale, &r.carico,        &r.resoclienti,
                                           &r.scarico,           &r.resofornitori, &r.esistenza,
                                           &r.impegnato,         &r.ordinato,      &r.disponibilita,
                                           &r.scortaminima,      &r.valorecarico,  &r.valoreresoclienti,
                                           &r.valorescarico,     &r.valoreresofornitori};
        };
        somma.ultimoprezzoacquisto = 0;
        somma.dataultimoacquisto.clear();
        somma.dataultimavendita.clear();
        for (int n = 1; n <= numeroMagazzini(); ++n) {
            Letto<RecMagazzino> letto = leggiArticolo(ma, n, codice);
            if (!letto.trovato())
                continue;
            RecMagazzino& r = letto.record;
            const auto c = campi(r);
            for (size_t i = 0; i < totali.size(); ++i)
                totali[i] += Money::fromDouble(*c[i]);
            somma.ultimoprezzoacquisto = std::max(somma.ultimoprezzoacquisto, r.ultimoprezzoacquisto);
            somma.dataultimoacquisto = std::max(somma.dataultimoacquisto, r.dataultimoacquisto);
            somma.dataultimavendita = std::max(somma.dataultimavendita, r.dataultimavendita);
            somma.figura = r.figura;
        }
        const auto c = campi(somma);
        for (size_t i = 0; i < totali.size(); ++i)
            *c[i] = totali[i].toDouble();
    }
    QString conto;
    descrizioneContropartita(primo, conto);
    l.scheda = schedaMagazzino(primo.codice, somma, conto);
    for (int n = 1; n <= kListiniArticolo; ++n)
        l.listini[size_t(n)] = formatta(primo.listino[size_t(n)], QStringLiteral("###,###,##0.00"));
    return l;
}

}  // namespace lumera
