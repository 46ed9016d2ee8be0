#include "warehouse/distinte.h"

#include "core/archivi/archivio.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/money.h"
#include "core/ui.h"
#include "printing/report_frame.h"
#include "warehouse/articles.h"
#include "warehouse/componenti.h"

#include <map>

namespace lumera {
namespace {

constexpr int kPosApertura = 3004;
constexpr int kPosScrittura = 3020;
constexpr int kPosCancellazione = 3021;
constexpr int kPosScansione = 3022;
constexpr int kPosLetturaArticolo = 3023;
constexpr int kPosLetturaDistinta = 3024;

const QString kFormatoQuantita = QStringLiteral("#####0.00");

QString quantita(double q) { return aDestra(formatta(Money::fromDouble(q), kFormatoQuantita), 9); }

}  // namespace

int apriArchivioDistinte(ArchivioProprio<RecProdottoFinito>& pf) { return pf.apri(kPosApertura); }

RecProdottoFinito recordDistinta(const std::vector<RigaDistinta>& righe)
{
    RecProdottoFinito pf;
    std::size_t e = 1;
    for (const RigaDistinta& r : righe) {
        if (e > std::size_t(kMassimoRigheDistinta))
            break;
        pf.componente[e] = aSinistra(r.codice, kLunghezzaCodiceComponente);
        pf.quantita[e] = roundMoney(Money::fromDouble(r.quantita), Rounding::CentHalfUp).toDouble();
        ++e;
    }
    return pf;
}

std::vector<RigaDistinta> righeDistinta(const RecProdottoFinito& pf)
{
    std::vector<RigaDistinta> righe;
    for (std::size_t e = 1; e <= std::size_t(kMassimoRigheDistinta); ++e)
        if (!pf.componente[e].isEmpty())
            righe.push_back({pf.componente[e], pf.quantita[e], {}, {}});
    return righe;
}

ProdottoControllato controllaProdotto(const QString& codice, bool distintaRichiesta, int posizioneDistinta)
{
    ProdottoControllato p;
    if (codice.isEmpty())
        return p;
    {
        ArchivioProprio<RecMagazzino> ma;
        if ((p.stato = apriArchivioArticoli(ma)) != VmxOk) {
            p.esito = ProdottoControllato::Errore;
            return p;
        }
        const Letto<RecMagazzino> a = leggiArticolo(ma, contesto().sessione.codicemagazzino, codice);
        p.stato = a.stato;
        contesto().archivi.statoarchivio = p.stato;
        if (p.stato == VmxNotFound) {
            rifiutoConMotivo(QStringLiteral("Articolo \"%1\" non trovato: F5 per cercare").arg(codice));
            return p;
        }
        if (p.stato != VmxOk) {
            controlla(p.stato, Operazione::lettura, ma.numero(), kPosLetturaArticolo);
            p.esito = ProdottoControllato::Errore;
            return p;
        }
        p.descrizione = a.record.descrizione;
    }
    ArchivioProprio<RecProdottoFinito> pf;
    if ((p.stato = apriArchivioDistinte(pf)) != VmxOk) {
        p.esito = ProdottoControllato::Errore;
        return p;
    }
    Letto<RecProdottoFinito> distinta = pf.leggi(codice);
    p.pf = std::move(distinta.record);
    const int s = distinta.stato;
    contesto().archivi.statoarchivio = s;
    if (s != VmxOk && s != VmxNotFound) {
        controlla(s, Operazione::lettura, pf.numero(), posizioneDistinta ? posizioneDistinta : kPosLetturaDistinta);
        p.stato = s;
        p.esito = ProdottoControllato::Errore;
        return p;
    }
    p.stato = VmxOk;
    p.distinta = s == VmxOk;
    if (!p.distinta && distintaRichiesta) {
        rifiutoConMotivo(QStringLiteral("L'articolo \"%1\" non ha una distinta base").arg(codice));
        p.esito = ProdottoControllato::SenzaDistinta;
        return p;
    }
    p.esito = ProdottoControllato::Valido;
    return p;
}

std::vector<RigaDistinta> descriviRighe(const RecProdottoFinito& pf, VmxHandle cp)
{
    std::vector<RigaDistinta> righe = righeDistinta(pf);
    for (RigaDistinta& r : righe) {
        const LetturaComponente l = leggiComponente(r.codice, cp);
        if (l.trovato()) {
            r.descrizione = l.componente.descrizione;
            r.unitamisura = l.componente.unitamisura;
            continue;
        }
        segnalaComponenteMancante(r.codice);
    }
    return righe;
}

void segnalaComponenteMancante(const QString& codice)
{
    ui().beep();
    ui().message(QStringLiteral("Il componente ") + codice + QStringLiteral(" non risulta registrato"),
                 QStringLiteral("Errore"), Icon::Exclamation);
}

DistintaCaricata caricaDistinta(const QString& codiceProdotto)
{
    DistintaCaricata d;
    RecProdottoFinito pf;
    {
        ArchivioProprio<RecProdottoFinito> a;
        if ((d.stato = apriArchivioDistinte(a)) != VmxOk)
            return d;
        Letto<RecProdottoFinito> l = a.leggi(codiceProdotto);
        pf = std::move(l.record);
        d.stato = l.stato;
        contesto().archivi.statoarchivio = d.stato;
        if (d.stato != VmxOk) {
            if (d.stato != VmxNotFound)
                controlla(d.stato, Operazione::lettura, a.numero(), kPosLetturaDistinta);
            return d;
        }
    }
    ArchivioProprio<RecComponente> cp;
    if (apriArchivioComponenti(cp) != VmxOk) {
        d.righe = righeDistinta(pf);
        return d;
    }
    d.righe = descriviRighe(pf, cp.handle());
    return d;
}

QString testoRigaDistinta(const RigaDistinta& r)
{
    return aSinistra(r.codice, 15) + aSinistra(r.descrizione, 32) + quantita(r.quantita);
}

QString testoRigaVistaDistinta(const RigaDistinta& r)
{
    return aSinistra(r.codice, 15) + aSinistra(r.descrizione, 32) + aSinistra(r.unitamisura, 2) + quantita(r.quantita);
}

bool DistintaInModifica::inserisci(const RigaDistinta& riga)
{
    if (int(righe_.size()) >= kMassimoRigheDistinta) {
        ui().beep();
        ui().message(QString::fromUtf8("Non si possono registrare più di 500 componenti"), QStringLiteral("Errore"),
                     Icon::Exclamation);
        return false;
    }
    if (riga.codice.isEmpty())
        return false;
    RigaDistinta r = riga;
    // The row holds what it shows: two decimals.
    r.quantita = roundMoney(Money::fromDouble(riga.quantita), Rounding::CentHalfUp).toDouble();
    if (r.quantita == 0) {
        rifiutoConMotivo(QStringLiteral("Inserire la quantità del componente"));
        return false;
    }
    righe_.insert(righe_.begin() + (selezionata_ + 1), r);
    selezionata_ = int(righe_.size()) - 1;
    return true;
}

bool DistintaInModifica::elimina()
{
    if (selezionata_ < 0) {
        rifiutoConMotivo(QStringLiteral("Selezionare la riga da eliminare"));
        return false;
    }
    righe_.erase(righe_.begin() + selezionata_);
    selezionata_ = -1;
    return true;
}

EsitoDistinta registraDistinta(const QString& codiceProdotto, const std::vector<RigaDistinta>& righe)
{
    EsitoDistinta e;
    if (codiceProdotto.isEmpty()) {
        avvisaErrore(QString::fromUtf8("Non è stato inserito il codice del prodotto finito"));
        e.esito = EsitoDistinta::Rifiutato;
        return e;
    }
    const ProdottoControllato p = controllaProdotto(codiceProdotto, false);
    if (!p.valido()) {
        e.esito = p.esito == ProdottoControllato::Errore ? EsitoDistinta::Errore : EsitoDistinta::Rifiutato;
        e.stato = p.stato;
        return e;
    }
    const RecProdottoFinito pf = recordDistinta(righe);
    e.stato = inUnita([&] {
        ArchivioProprio<RecProdottoFinito> a;
        int s = apriArchivioDistinte(a);
        if (s != VmxOk)
            return s;
        return a.scrivi(codiceProdotto, pf, kPosScrittura);
    });
    e.esito = e.stato == VmxOk ? EsitoDistinta::Fatto : EsitoDistinta::Errore;
    return e;
}

EsitoDistinta annullaDistinta(const QString& codiceProdotto)
{
    EsitoDistinta e;
    if (codiceProdotto.isEmpty())
        return e;
    if (ui().question(QStringLiteral("Annullare il codice ") + codiceProdotto, QStringLiteral("Attenzione"),
                      Buttons::YesNo, Answer::No, Icon::Question)
        != Answer::Yes)
        return e;
    e.stato = inUnita([&] {
        ArchivioProprio<RecProdottoFinito> a;
        int s = apriArchivioDistinte(a);
        if (s != VmxOk)
            return s;
        return a.cancella(codiceProdotto, kPosCancellazione);
    });
    e.esito = e.stato == VmxOk ? EsitoDistinta::Fatto : EsitoDistinta::Errore;
    return e;
}

namespace {

// The searched code padded once for every row of every bill.
struct ComponenteCercato {
    explicit ComponenteCercato(const QString& c) : cercato(c), pieno(aSinistra(c, kLunghezzaCodiceComponente)) {}
    bool operator()(const QString& codiceRiga) const
    {
        return !codiceRiga.isEmpty() &&
               (codiceRiga == pieno || codiceRiga.compare(cercato, Qt::CaseInsensitive) == 0);
    }
    QString cercato, pieno;
};

}  // namespace

bool rigaUsaComponente(const QString& codiceRiga, const QString& cercato)
{
    return ComponenteCercato(cercato)(codiceRiga);
}

RicercaImpiego cercaImpiego(const QString& codiceComponente)
{
    RicercaImpiego r;
    if (codiceComponente.isEmpty())
        return r;
    ArchivioProprio<RecProdottoFinito> pf;
    ArchivioProprio<RecMagazzino> ma;
    if ((r.stato = apriArchivioDistinte(pf)) != VmxOk || (r.stato = apriArchivioArticoli(ma)) != VmxOk)
        return r;
    const ComponenteCercato usa(codiceComponente);
    const int s = pf.scorri({}, kPosScansione, [&](const Letto<RecProdottoFinito>& l) {
        const RecProdottoFinito& bill = l.record;
        const QString& prodotto = l.chiave;
        bool letto = false;
        QString descrizione;
        for (std::size_t e = 1; e <= std::size_t(kMassimoRigheDistinta); ++e) {
            if (!usa(bill.componente[e]))
                continue;
            if (!letto) {
                const Letto<RecMagazzino> a = leggiArticolo(ma, 1, prodotto);
                if (a.trovato())
                    descrizione = a.record.descrizione;
                letto = true;
            }
            r.righe.push_back(aSinistra(prodotto, 14) + aSinistra(descrizione, 30) + quantita(bill.quantita[e]));
        }
        return true;
    });
    if (s != VmxNotFound) {
        // A read failing midway: no list that only looks complete.
        r.stato = s;
        r.righe.clear();
    }
    return r;
}

}  // namespace lumera
