#include "duedates/reminders.h"

#include "company/parameters.h"
#include "core/archives.h"
#include "core/copy.h"
#include "core/dates.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/records.h"
#include "core/status.h"
#include "core/ui.h"
#include "ledger/controparti.h"
#include "printing/report_frame.h"

#include <algorithm>
#include <vector>

namespace lumera {
namespace {

constexpr int kArchivioSd = 17;
constexpr int kArchivioParam = 22;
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
    RecScadClientiRd rec;
    QString iv, pk;
    int s = VmxGet(sd, 7, VmxFind, cliente + QStringLiteral("00000000"), iv, pk, rec);
    if (s != VmxOk && s != VmxNotFound) {
        c.archivi.statoarchivio = s;
        controllaerrore(5, kArchivioSd, kPosizioneLettura);
        return false;
    }
    // Index 7 is customer and due date: past the limit nothing more of this
    // customer can be overdue.
    const QString ultima = cliente + r.limite;
    while ((s = VmxGet(sd, 7, VmxNext, QString(), iv, pk, rec)) == VmxOk) {
        if (rec.cliente != cliente || rec.clientescadenza > ultima)
            break;
        if (!rec.dataincasso.isEmpty() || rec.datascadenza > r.limite)
            continue;
        if (++l.voci <= kVociPerLettera)
            l.righe.push_back(rigaSollecito(rec.numerodocumento, rec.datadocumento, Money::fromDouble(rec.importo),
                                            rec.datascadenza, r.edizione));
    }
    if (s != VmxOk && s != VmxNotFound) {
        c.archivi.statoarchivio = s;
        controllaerrore(5, kArchivioSd, kPosizioneLettura);
        return false;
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
    const QString imp = formatta(importo, edizione == Edition::Lire ? QStringLiteral(" ##,###,###,###")
                                                                   : QStringLiteral("###,###,##0.00"));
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
        const VmxHandle pc = archivioPianoConti();
        RecPianoConti p;
        if (VmxBOF(pc, 1) == VmxOk) {
            const int s = scorri(pc, 1, p, [&](const QString&, const QString& chiave) {
                if (p.tipo != QLatin1String("c"))
                    return true;
                Lettera l;
                if (!raccogli(sd, chiave, r, l)) {
                    ok = false;
                    return false;
                }
                if (l.voci == 0)
                    return true;
                stampaLettera(su, r, p, l);
                su.nuovapagina();
                ++e.lettere;
                return true;
            }, 1, kPosizioneLettura);
            if (s != VmxOk && s != VmxNotFound)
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
    Unit unit;
    int s = leggiparametri(2401);
    if (s != VmxOk) {
        // Never write the whole record back from an older copy.
        failUnit(s);
        unit.commit();
        return s;
    }
    apriparam();
    if (c.archivi.statoarchivio != VmxOk) {
        s = c.archivi.statoarchivio;
        failUnit(s);
        unit.commit();
        return s;
    }
    copiaparametri(parametri(), parametriscrittura());
    for (int i = 0; i < kRigheTestoSollecito; ++i)
        parametriscrittura().testosollecito[std::size_t(i + 1)] = testo[std::size_t(i)];
    parametriscrittura().saltorighe = std::int16_t(std::clamp(saltoRighe, 0, 32767));
    s = VmxPut(c.archivi.archivio[kArchivioParam], QStringLiteral("1"), parametriscrittura(), VmxWrite);
    c.archivi.statoarchivio = s;
    controllaerrore(4, kArchivioParam, 2402);
    chiudiparam();
    if (s != VmxOk) {
        unit.commit();
        return s;
    }
    s = unit.commit();
    leggiparametri(2404);
    return s;
}

}  // namespace lumera
