#include "warehouse/schedamagazzino.h"

#include "core/archives.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/format.h"
#include "core/keys.h"
#include "warehouse/articles.h"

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
    const bool lire = contesto().sessione.edizione == Edition::Lire;
    const QString quantita = QStringLiteral("###,###,##0.00");
    const QString valori = lire ? QStringLiteral("##,###,###,##0") : quantita;
    const QString prezzi = lire ? QStringLiteral("###,###,##0") : QStringLiteral("####,##0.00");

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
        ArchivioAperto ma;
        if ((l.stato = apriArchivioArticoli(ma)) != VmxOk)
            return l;
        QString iv, pk;
        l.stato = VmxGet(ma.h, 0, VmxFind, contesto().sessione.codicemagazzino + codice, iv, pk, a);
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
    ArchivioAperto ma;
    if (apriArchivioArticoli(ma) != VmxOk)
        return {};
    const QString chiave = chiaveArticolo(successivo ? numeroMagazzini() : 1, codice);
    RecMagazzino r;
    QString iv, pk;
    VmxGet(ma.h, 0, VmxFind, chiave, iv, pk, r);
    if (VmxGet(ma.h, 0, successivo ? VmxNext : VmxPrevious, QString(), iv, pk, r) != VmxOk)
        return {};
    // Past the highest warehouse's last article, or before warehouse 01's first.
    if (!pk.startsWith(chiave.left(2)))
        return {};
    return r.codice;
}

}  // namespace lumera
