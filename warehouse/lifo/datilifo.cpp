#include "warehouse/lifo/datilifo.h"

#include "company/workarchive.h"
#include "core/archivi/archivio.h"
#include "core/engine/unit.h"
#include "warehouse/articles.h"

namespace lumera {

namespace {

// Opens the window's "lf": the previous year's unchecked (a missing file is
// an article without layers), the working year's with its status check.
int apriLifo(AnnoLifo anno, ArchivioProprio<RecLifo>& lf, int posizionePrecedente)
{
    if (anno == AnnoLifo::Corrente)
        return lf.apri(kPosAperturaLifo);
    const int s = apriLifoPrecedente(lf);
    return posizionePrecedente ? controlla(s, Operazione::apertura, lf.numero(), posizionePrecedente) : s;
}

}  // namespace

QString annoPrecedente()
{
    return QStringLiteral("%1").arg(contesto().sessione.annolavoro.toInt() - 1, 4, 10, QLatin1Char('0'));
}

QString nomeLifoPrecedente()
{
    const Sessione& s = contesto().sessione;
    return nomeArchivio(s.cartelladati, QStringLiteral("lf"), annoPrecedente(), s.codiceazienda);
}

int apriLifoPrecedente(ArchivioAperto& lf) { return lf.apri(nomeLifoPrecedente()); }

int apriLifoPrecedente(ArchivioProprio<RecLifo>& lf) { return lf.apri(nomeLifoPrecedente()); }

int assicuraLifoPrecedente()
{
    const QString nome = nomeLifoPrecedente();
    // Created only when absent: a locked or damaged file keeps its layers.
    if (!vmxExists(nome))
        return creaArchivio(contesto().sessione.cartelladati, QStringLiteral("lf"), annoPrecedente(),
                            contesto().sessione.codiceazienda, kPosCreazioneLifoPrecedente);
    ArchivioProprio<RecLifo> lf;
    if (const int s = lf.apri(nome); s != VmxOk)
        return controlla(s, Operazione::apertura, lf.numero(), kPosCreazioneLifoPrecedente);
    return lf.chiudi();
}

LetturaLifo cercaLifo(AnnoLifo anno, const QString& codice)
{
    LetturaLifo l;
    const ArticoloTrovato a = cercaArticolo(codice, CercaArticoloPer::Codice);
    l.statoArticolo = a.stato;
    l.articolo = a.articolo;
    if (!a.trovato())
        return l;
    ArchivioProprio<RecLifo> lf;
    if (apriLifo(anno, lf, 0) != VmxOk)
        return l;
    if (Letto<RecLifo> r = lf.leggi(a.articolo.codice); r.trovato()) {
        l.conRecord = true;
        l.lifo = std::move(r.record);
    }
    const int s = lf.chiudi();
    if (anno == AnnoLifo::Corrente)
        controlla(s, Operazione::chiusura, lf.numero(), kPosChiusuraLifo);
    return l;
}

EsitoRegistrazioneLifo registraLifo(AnnoLifo anno, const QString& codice, const StratiLifo& strati)
{
    EsitoRegistrazioneLifo e;
    const bool precedente = anno == AnnoLifo::Precedente;
    ArchivioProprio<RecLifo> lf;
    RecLifo record = recordLifo(strati);
    const int stato = inUnita([&] {
        if (codice.isEmpty())
            return -1;
        const ArticoloTrovato a = cercaArticolo(codice, CercaArticoloPer::Codice);
        if (!a.trovato())
            return -1;
        if (const int s = apriLifo(anno, lf, kPosAperturaLifoIniziale); s != VmxOk)
            return s;
        return lf.scrivi(a.articolo.codice, record, precedente ? kPosScritturaLifoIniziale : kPosScritturaLifo);
    });
    if (lf.aperto())
        lf.chiudi(precedente ? kPosChiusuraLifoIniziale : kPosChiusuraLifo);
    e.stato = stato;
    if (stato < 0)
        e.esito = EsitoRegistrazioneLifo::Rifiutato;
    else if (stato == VmxOk) {
        e.esito = EsitoRegistrazioneLifo::Fatto;
        e.scritto = record;
    }
    return e;
}

}  // namespace lumera
