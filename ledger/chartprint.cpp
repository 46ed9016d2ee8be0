#include "ledger/chartprint.h"

#include "core/archivi/archivio.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/ui.h"
#include "printing/report_frame.h"

namespace lumera {
namespace {
constexpr int kIndiceDescrizione = 1;
constexpr int kIndiceCodice = 18;
constexpr int kPosAlfabetico = 1114;
constexpr int kPosPerMastro = 1115;

bool daStampare(const RecPianoConti& r, const OpzioniStampaPiano& o)
{
    if (r.tipo == u"c")
        return o.clienti;
    if (r.tipo == u"f")
        return o.fornitori;
    return r.tipo == u"m" || r.tipo == u"cc" || r.tipo == u"s" || r.tipo == u"ag";
}

QString importi(const RecPianoConti& r, bool lire)
{
    return importoStampaPiano(r.saldoiniziale, lire) + importoStampaPiano(r.progdare, lire)
           + importoStampaPiano(r.progavere, lire) + importoStampaPiano(r.saldo, lire);
}

}  // namespace

QString intestazioneStampaPiano()
{
    return aSinistra(QStringLiteral("Descrizione"), 36) + QStringLiteral("Saldo iniz.    Progr. dare   Progr. avere   Saldo finale");
}

QString importoStampaPiano(double valore, bool lire)
{
    return aDestra(formatta(valore, profiloValuta(lire).mascheraConZero(QStringLiteral("####,###,##0.00"))), 15);
}

QString rigaAlfabeticaPiano(const RecPianoConti& r, bool lire)
{
    return (r.tipo == u"m" ? QStringLiteral("*") : QStringLiteral(" ")) + aSinistra(r.descrizione, 30) + importi(r, lire);
}

QString rigaPerMastroPiano(const RecPianoConti& r, bool lire)
{
    QString d;
    if (r.tipo == u"m")
        d = r.descrizione;
    else if (r.tipo == u"cc")
        d = u' ' + r.descrizione + u' ';
    else
        d = QStringLiteral("  ") + r.descrizione;
    return aSinistra(d, 32) + importi(r, lire);
}

EsitoStampa stampaPianoConti(const OpzioniStampaPiano& o, VmxHandle pc, SuperficieStampa& superficie)
{
    CorniceStampa c(superficie);
    c.larghezza = 95;
    c.titoloReport = QStringLiteral("PIANO DEI CONTI");
    c.spaziPrimaTitolo = 24;
    c.spaziDopoTitolo = 31;
    c.intestazioniColonne = {intestazioneStampaPiano()};

    int fine = VmxNotFound;
    // Nothing is read when the print can go nowhere (no printer, PDF declined).
    if (!c.inizia(o.anteprima))
        return c.chiudi();
    {
        BusyScope attesa;
        const Archivio<RecPianoConti> piano(pc);
        if (o.alfabetico) {
            fine = piano.scorri({kIndiceDescrizione}, kPosAlfabetico, [&](const Letto<RecPianoConti>& l) {
                if (daStampare(l.record, o))
                    c.scrivi(rigaAlfabeticaPiano(l.record, o.lire));
                c.controllaPagina();
                return true;
            });
        } else {
            for (const char* natura : {"p", "e"}) {
                if (*natura == 'e')
                    c.rigaNonContata(QStringLiteral(" "));
                QString ultimoMastro = QStringLiteral("0");
                fine = piano.scorri({kIndiceCodice}, kPosPerMastro, [&](const Letto<RecPianoConti>& l) {
                    const RecPianoConti& r = l.record;
                    if (r.natura != QLatin1String(natura))
                        return true;
                    if (r.mastro != ultimoMastro) {
                        c.scrivi(QStringLiteral(" "));
                        ultimoMastro = r.mastro;
                    }
                    if (daStampare(r, o))
                        c.scrivi(rigaPerMastroPiano(r, o.lire));
                    c.controllaPagina();
                    return true;
                });
                if (fine != VmxNotFound)
                    break;
            }
        }
    }
    if (fine != VmxNotFound) {
        // Reported by the status check: a chart cut short never goes out.
        superficie.scarta();
        return EsitoStampa::Fallito;
    }
    return c.chiudi();
}

}  // namespace lumera
