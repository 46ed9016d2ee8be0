#include "vat/intra.h"

#include "company/companydata.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/records.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "printing/report_frame.h"

#include <QDate>
#include <optional>

namespace lumera {

namespace {

constexpr int kLarghezza = 92;
constexpr int kPosizioneConto = 832;

}  // namespace

QString primaRigaIntra(const QString& descrizione, const QString& descrizione2)
{
    return aSinistra(descrizione, 31) + descrizione2;
}

QString secondaRigaIntra(const QString& indirizzo, const QString& citta, const QString& partitaivaestero,
                         double imponibile, bool lire)
{
    const QString importo = formatta(Money::fromDouble(imponibile),
                                     profiloValuta(lire).maschera(QStringLiteral("###,###,##0.00")));
    return aSinistra(indirizzo, 31) + aSinistra(citta, 31) + aSinistra(partitaivaestero, 16) + aDestra(importo, 14);
}

EsitoIntra stampaIntra(const RichiestaIntra& r, VmxHandle ia, VmxHandle iv, VmxHandle pc, SuperficieStampa& superficie)
{
    EsitoIntra esito;
    CorniceStampa c(superficie);
    c.larghezza = kLarghezza;
    c.titoloReport = QStringLiteral("RIEPILOGO DATI MODELLO INTRA");
    c.limiteRighe = r.righePagina > 0 ? r.righePagina : 65;
    const QStringList testa{c.regola(),
                            QStringLiteral("Data: ") + r.dataStampa + QString(13, QLatin1Char(' '))
                                + QStringLiteral("RIEPILOGO DATI MODELLO INTRA  Mese: ") + r.nomeMese,
                            r.nomeAzienda, c.regola()};
    c.intestazione = [testa](int) { return testa; };
    // The line counter goes on from the heading; the break is tested after each entry.
    if (!c.inizia(r.anteprima)) {
        esito.esito = c.chiudi(QStringList());
        return esito;
    }
    std::optional<BusyScope> clessidra(std::in_place);

    const QByteArray mese = QString::asprintf("%02d", r.mese).toLatin1();
    const QStringList campiAcquisti{QStringLiteral("mese"), QStringLiteral("codiva"), QStringLiteral("fornitore"),
                                    QStringLiteral("imponibile")};
    const QStringList campiVendite{QStringLiteral("mese"), QStringLiteral("codiva"), QStringLiteral("cliente"),
                                   QStringLiteral("imponibile")};
    bool fallita = false;

    // One register, in the order of its numbers: the month's lines of the code.
    auto registro = [&](VmxHandle h, NumeroArchivio archivio, const QStringList& campi, const QString& codice, int& voci) {
        const QByteArray cod = codice.toUtf8();
        int s = vmxLeggiCampi(h, 0, QString(), campi, [&](const VmxCampiLetti& l) {
            if (l.bytes(0) != mese || l.bytes(1) != cod)
                return true;
            RecPianoConti p;
            const int sc = leggiConto(l.text(2), 0, p, pc);
            controlla(sc, Operazione::lettura, kArchivioPc, kPosizioneConto);
            if (sc != VmxOk) {
                if (sc != VmxNotFound) {
                    fallita = true;
                    return false;
                }
                // Not in the chart: the entry stands with empty name fields.
                p = RecPianoConti{};
            }
            c.scrivi(primaRigaIntra(p.descrizione, p.descrizione2));
            c.scrivi(secondaRigaIntra(p.indirizzo, p.citta, p.partitaivaestero, l.number(3), r.lire));
            ++voci;
            c.controllaPagina();
            return true;
        });
        if (s == VmxNotFound)
            s = VmxOk;
        if (s != VmxOk && !fallita) {
            controlla(s, Operazione::lettura, archivio, kPosizioneConto);
            fallita = true;
        }
    };

    c.scrivi(QStringLiteral("Acquisti:"));
    registro(ia, kArchivioIa, campiAcquisti, r.codiceAcquisti, esito.acquisti);
    if (!fallita) {
        c.scrivi(c.regola());
        c.scrivi(QStringLiteral("Vendite:"));
        c.controllaPagina();
        registro(iv, kArchivioIv, campiVendite, r.codiceVendite, esito.vendite);
    }
    if (fallita) {
        // A summary missing entries would pass for the whole month: give it up.
        superficie.scarta();
        esito.letturaFallita = true;
        return esito;
    }
    clessidra.reset();
    esito.esito = c.chiudi(QStringList());
    return esito;
}

EsitoIntra stampaIntraInUso(RichiestaIntra r, SuperficieStampa& superficie)
{
    const Contesto& ctx = contesto();
    r.nomeMese = nomeMese(r.mese);
    r.dataStampa = ctx.sessione.dataoggi.isEmpty() ? QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))
                                                   : ctx.sessione.dataoggi;
    r.righePagina = ctx.stampa.righepagina;
    r.lire = profiloEdizione(ctx.sessione.edizione).lire();
    DatiAzienda azienda;
    r.nomeAzienda = leggiDatiAzienda(ctx.archivi.archivio[kArchivioAzienda], ctx.sessione.codiceazienda, azienda) == VmxOk
                        ? azienda.ragionesociale
                        : ctx.sessione.ragionesocialeInUso;
    EsitoIntra e;
    e.letturaFallita = true;
    apriia();
    if (contesto().archivi.statoarchivio != VmxOk)
        return e;  // reported by the open: nothing printed
    apriiv();
    if (contesto().archivi.statoarchivio == VmxOk) {
        e = stampaIntra(r, ctx.archivi.archivio[kArchivioIa], ctx.archivi.archivio[kArchivioIv], ctx.archivi.archivio[kArchivioPc], superficie);
        chiudiiv();
    }
    chiudiia();
    return e;
}

}  // namespace lumera
