#include "warehouse/lifo/datilifo.h"

#include "company/workarchive.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/engine/unit.h"
#include "warehouse/articles.h"

namespace lumera {

namespace {

// Opens the window's "lf": the previous year's unchecked (a missing file is
// an article without layers), the working year's with its status check.
int apriLifo(AnnoLifo anno, ArchivioAperto& lf, int posizionePrecedente)
{
    if (anno == AnnoLifo::Corrente)
        return apriAnnoCorrente(lf, QStringLiteral("lf"), kArchivioLf, kPosAperturaLifo);
    const int s = apriLifoPrecedente(lf);
    return posizionePrecedente ? controlla(s, 2, kArchivioLf, posizionePrecedente) : s;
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

int assicuraLifoPrecedente()
{
    const QString nome = nomeLifoPrecedente();
    // Created only when absent: a locked or damaged file keeps its layers.
    if (!vmxExists(nome))
        return creaArchivio(contesto().sessione.cartelladati, QStringLiteral("lf"), annoPrecedente(),
                            contesto().sessione.codiceazienda, kPosCreazioneLifoPrecedente);
    ArchivioAperto lf;
    if (const int s = lf.apri(nome); s != VmxOk)
        return controlla(s, 2, kArchivioLf, kPosCreazioneLifoPrecedente);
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
    ArchivioAperto lf;
    if (apriLifo(anno, lf, 0) != VmxOk)
        return l;
    QString iv, pk;
    RecLifo r;
    if (VmxGet(lf.h, 0, VmxFind, a.articolo.codice, iv, pk, r) == VmxOk) {
        l.conRecord = true;
        l.lifo = r;
    }
    const int s = lf.chiudi();
    if (anno == AnnoLifo::Corrente)
        controlla(s, 3, kArchivioLf, kPosChiusuraLifo);
    return l;
}

EsitoRegistrazioneLifo registraLifo(AnnoLifo anno, const QString& codice, const StratiLifo& strati)
{
    EsitoRegistrazioneLifo e;
    const bool precedente = anno == AnnoLifo::Precedente;
    ArchivioAperto lf;
    RecLifo record = recordLifo(strati);
    const int stato = inUnita([&] {
        if (codice.isEmpty())
            return -1;
        const ArticoloTrovato a = cercaArticolo(codice, CercaArticoloPer::Codice);
        if (!a.trovato())
            return -1;
        if (const int s = apriLifo(anno, lf, kPosAperturaLifoIniziale); s != VmxOk)
            return s;
        return controlla(VmxPut(lf.h, a.articolo.codice, record, VmxWrite), 4, kArchivioLf,
                         precedente ? kPosScritturaLifoIniziale : kPosScritturaLifo);
    });
    if (lf.h)
        controlla(lf.chiudi(), 3, kArchivioLf, precedente ? kPosChiusuraLifoIniziale : kPosChiusuraLifo);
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
