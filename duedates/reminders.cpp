#include "duedates/reminders.h"

#include "company/parameters.h"
#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/copy.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "core/format.h"
#include "core/records.h"
#include "core/status.h"
#include "core/ui.h"
#include "ledger/controparti.h"
#include "printing/report_frame.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace lumera {
namespace {
constexpr int kPosizioneLettura = 2001;

QString spazi(int n) { return QString(std::max(0, n), QLatin1Char(' ')); }

struct Lettera {
    std::vector<QString> righe;
    int voci = 0;
};

// The customer's overdue open items in due-date order (index 7). False on a
// failed read (reported).
bool raccogli(VmxHandle sd, const QString& cliente, const RichiestaSolleciti& r, Lettera& l)
{
    Contesto& c = contesto();
    const Archivio<RecScadClientiRd> scadenze(sd);
    Letto<RecScadClientiRd> voce = scadenze.trova(7, cliente + QStringLiteral("00000000"));
    if (!voce.trovato() && !voce.mancante()) {
        c.archivi.statoarchivio = voce.stato;
        controllaerrore(Operazione::lettura, kArchivioSd, kPosizioneLettura);
        return false;
    }
    // Index 7 is customer and due date: past the limit nothing more of this
    // customer can be overdue.
    const QString ultima = cliente + r.limite;
    for (voce = scadenze.successivo(7); voce.trovato(); voce = scadenze.successivo(7)) {
        const RecScadClientiRd& rec = voce.record;
        if (rec.cliente != cliente || rec.clientescadenza > ultima)
            break;
        if (!rec.dataincasso.isEmpty() || rec.datascadenza > r.limite)
            continue;
        if (++l.voci <= kVociPerLettera)
            l.righe.push_back(rigaSollecito(rec.numerodocumento, rec.datadocumento, Money::fromDouble(rec.importo),
                                            rec.datascadenza, r.edizione));
    }
    if (!voce.trovato() && !voce.mancante()) {
        c.archivi.statoarchivio = voce.stato;
        controllaerrore(Operazione::lettura, kArchivioSd, kPosizioneLettura);
        return false;
    }
    return true;
}

// An overdue open item of the general run, with what orders it on index 7.
struct VoceScaduta {
    QString ordine;  // customer and due date
    QString chiave;
    QString riga;
};

// The general run's items, by customer: one read of "sd" in its stored
// order. A find on index 7 per customer reads the items' records at random,
// a page each, and makes a run over thousands of customers slow. Each
// customer's items are then put in index-7 order (due date, then key).
// False on a failed read (reported).
bool raccogliTutti(VmxHandle sd, const RichiestaSolleciti& r, QHash<QString, Lettera>& lettere)
{
    QHash<QString, std::vector<VoceScaduta>> voci;
    const QStringList campi{QStringLiteral("cliente"),      QStringLiteral("numerodocumento"),
                            QStringLiteral("datadocumento"), QStringLiteral("importo"),
                            QStringLiteral("datascadenza"),  QStringLiteral("dataincasso"),
                            QStringLiteral("clientescadenza")};
    const int s = vmxLeggiCampi(sd, 0, QString(), campi, [&](const VmxCampiLetti& c) {
        if (!c.bytes(5).isEmpty())
            return true;
        const QString scadenza = c.text(4);
        if (scadenza > r.limite)
            return true;
        voci[c.text(0)].push_back({c.text(6), c.primaryKey(),
                                   rigaSollecito(c.text(1), c.text(2), Money::fromDouble(c.number(3)), scadenza,
                                                 r.edizione)});
        return true;
    });
    if (s != VmxNotFound) {
        contesto().archivi.statoarchivio = s;
        controllaerrore(Operazione::lettura, kArchivioSd, kPosizioneLettura);
        return false;
    }
    for (auto it = voci.begin(); it != voci.end(); ++it) {
        std::vector<VoceScaduta>& v = it.value();
        std::sort(v.begin(), v.end(), [](const VoceScaduta& a, const VoceScaduta& b) {
            return a.ordine != b.ordine ? a.ordine < b.ordine : a.chiave < b.chiave;
        });
        Lettera& l = lettere[it.key()];
        l.voci = int(v.size());
        for (std::size_t i = 0; i < v.size() && i < std::size_t(kVociPerLettera); ++i)
            l.righe.push_back(std::move(v[i].riga));
    }
    return true;
}

void stampaLettera(SuperficieStampa& su, const RichiestaSolleciti& r, const RecPianoConti& p, const Lettera& l)
{
    const QString regolaLettera = spazi(3) + regola(50);
    const QString m = spazi(10), a = spazi(50);
    for (int i = 0; i < r.saltoRighe; ++i)
        su.scrivirigastampa(QString());
    if (Val(r.dataLettera) != 0)
        su.scrivirigastampa(m + r.dataLettera);
    su.scrivirigastampa(a + QStringLiteral("Spett."));
    su.scrivirigastampa(a + p.descrizione);
    if (!p.descrizione2.isEmpty())
        su.scrivirigastampa(a + p.descrizione2);
    su.scrivirigastampa(a + p.indirizzo);
    su.scrivirigastampa(a + p.cap + spazi(1) + p.citta + spazi(2) + p.provincia);
    for (int i = 0; i < 4; ++i)
        su.scrivirigastampa(QString());
    for (const QString& t : r.testo)
        su.scrivirigastampa(m + t);
    for (int i = 0; i < 3; ++i)
        su.scrivirigastampa(QString());
    su.scrivirigastampa(m + regolaLettera);
    su.scrivirigastampa(m + QStringLiteral("     N.Fatt.  Data            Importo   Scadenza"));
    for (const QString& riga : l.righe)
        su.scrivirigastampa(m + riga);
    su.scrivirigastampa(m + regolaLettera);
}

}  // namespace

QString rigaSollecito(const QString& numerodocumento, const QString& datadocumento, Money importo,
                      const QString& datascadenza, Edition edizione)
{
    const QString numero = formatta(Val(numerodocumento.right(5)), QStringLiteral("#####"));
    const QString imp = formatta(importo, profiloEdizione(edizione).mascheraConBlank(QStringLiteral("###,###,##0.00")));
    return spazi(5) + aDestra(numero, 5) + spazi(3) + mostradata(datadocumento) + aDestra(imp, 14) + spazi(3) +
           mostradata(datascadenza);
}

EsitoSolleciti stampasolleciti(const RichiestaSolleciti& r, SuperficieStampa& su)
{
    EsitoSolleciti e;
    RicercaConto singolo;
    if (!r.generale) {
        singolo = r.cliente.isEmpty() ? RicercaConto{} : cercaCliente(r.cliente);
        if (!singolo.accettata()) {
            // An unknown name must not get the address and items of another customer.
            ui().beep();
            e.rifiutato = true;
            return e;
        }
    }
    Contesto& c = contesto();
    if (!su.iniziadocumento(r.anteprima, QStringLiteral("Sollecito pagamenti"))) {
        e.esito = su.finedocumento();
        return e;
    }
    aprisd();
    if (c.archivi.statoarchivio != VmxOk) {
        su.scarta();
        e.letturaFallita = true;
        return e;
    }
    const VmxHandle sd = c.archivi.archivio[kArchivioSd];
    bool ok = true;
    if (!r.generale) {
        Lettera l;
        ok = raccogli(sd, singolo.chiave, r, l);
        if (ok) {
            stampaLettera(su, r, singolo.voce, l);
            e.lettere = 1;
        }
    } else {
        QHash<QString, Lettera> lettere;
        ok = raccogliTutti(sd, r, lettere);
        // The customers in name order, with only what a letter shows of them.
        const QStringList campi{QStringLiteral("tipo"),      QStringLiteral("descrizione"), QStringLiteral("descrizione2"),
                                QStringLiteral("indirizzo"), QStringLiteral("cap"),         QStringLiteral("citta"),
                                QStringLiteral("provincia")};
        RecPianoConti p;
        const int s = !ok || lettere.isEmpty() ? int(VmxNotFound)
                      : vmxLeggiCampi(archivioPianoConti(), 1, QString(), campi, [&](const VmxCampiLetti& c) {
                            if (c.bytes(0) != "c")
                                return true;
                            const auto l = lettere.constFind(c.primaryKey());
                            if (l == lettere.cend())
                                return true;
                            p.descrizione = c.text(1);
                            p.descrizione2 = c.text(2);
                            p.indirizzo = c.text(3);
                            p.cap = c.text(4);
                            p.citta = c.text(5);
                            p.provincia = c.text(6);
                            stampaLettera(su, r, p, *l);
                            su.nuovapagina();
                            ++e.lettere;
                            return true;
                        });
        if (s != VmxNotFound) {
            c.archivi.statoarchivio = s;
            controllaerrore(Operazione::lettura, kArchivioPc, kPosizioneLettura);
            ok = false;
        }
    }
    chiudisd();
    if (!ok) {
        // Letters missing items would pass for complete: give the run up.
        su.scarta();
        e.letturaFallita = true;
        return e;
    }
    e.esito = su.finedocumento();
    if (r.anteprima && e.esito == EsitoStampa::InAttesa)
        e.esito = su.mostraanteprima();
    return e;
}

int salvatestosollecito(const std::array<QString, kRigheTestoSollecito>& testo, int saltoRighe)
{
    Contesto& c = contesto();
    const int s = inUnita([&] {
        // Never write the whole record back from an older copy.
        if (const int letto = leggiparametri(2401); letto != VmxOk)
            return letto;
        apriparam();
        if (c.archivi.statoarchivio != VmxOk)
            return c.archivi.statoarchivio;
        copiaparametri(parametri(), parametriscrittura());
        for (int i = 0; i < kRigheTestoSollecito; ++i)
            parametriscrittura().testosollecito[std::size_t(i + 1)] = testo[std::size_t(i)];
        parametriscrittura().saltorighe = std::int16_t(std::clamp(saltoRighe, 0, 32767));
        const int scritto = Archivio<RecParametri>::inUso().scrivi(QStringLiteral("1"), parametriscrittura(), 2402);
        chiudiparam();
        return scritto;
    });
    if (s == VmxOk)
        leggiparametri(2404);
    return s;
}

}  // namespace lumera
