#include "warehouse/lifo/stampalifo.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/ui.h"
#include "printing/report_frame.h"
#include "warehouse/lifo/datilifo.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace lumera {

namespace {

// The patterns read once: a print formats a million figures.
const FormatoNumero& formatoLifo()
{
    static const FormatoNumero f(QStringLiteral("########0.00"));
    return f;
}

QString valoreStratoTesto(Money v, bool lire)
{
    static const FormatoNumero euro(QStringLiteral("######0.00")),
        lireIntere(profiloValuta(true).mascheraConZero(QStringLiteral("######0.00")));
    return (lire ? lireIntere : euro)(v);
}

// Quantity, price and value of a layer; a figure wider than its column
// stays whole and pushes the rest.
void accodaStrato(QString& riga, const Strato& s, bool lire)
{
    accodaColonna(riga, colonnaCifra(0, 12), formatoLifo()(s.quantita));
    accodaColonna(riga, colonnaCifra(0, 12), formatoLifo()(s.prezzo));
    accodaColonna(riga, colonnaCifra(0, 10), valoreStratoTesto(valoreStrato(s), lire));
}

}  // namespace

QString primaRigaLifo(const ArticoloLifo& a, bool lire)
{
    QString riga = inizioRigaArticolo(a.codice, a.descrizione);
    accodaColonna(riga, colonnaTesto(0, 2), a.unitamisura);
    accodaColonna(riga, colonnaCifra(0, 12), formatoLifo()(a.quantitaTotale));
    accodaStrato(riga, a.strati.strato[1], lire);
    return riga;
}

QString rigaStratoLifo(const Strato& s, bool lire)
{
    QString riga(59, QLatin1Char(' '));
    riga.reserve(kLarghezzaLifo);
    accodaStrato(riga, s, lire);
    return riga;
}

Money valoreArticoloLifo(const ArticoloLifo& a)
{
    Money v = valoreStrato(a.strati.strato[1]);
    for (int k = 2; k <= kStratiLifo; ++k)
        if (!a.strati.strato[size_t(k)].vuoto())
            v += valoreStrato(a.strati.strato[size_t(k)]);
    return v;
}

QStringList chiusuraArticoloLifo(Money valore, bool lire)
{
    static const FormatoNumero euro(QStringLiteral("#######0.00")),
        lireIntere(profiloValuta(true).maschera(QStringLiteral("#######0.00")));
    return {QString(83, QLatin1Char(' ')) + QString(10, QLatin1Char('-')),
            rigaColonne({colonnaCifra(82, 11)}, {(lire ? lireIntere : euro)(valore)}), QString()};
}

QString rigaValoreTotaleLifo(Money totale, bool lire)
{
    return QStringLiteral("Valore totale:") + formatta(totale, formatoImporto(lire));
}

QStringList intestazioneLifo(const QString& data, const QString& anno, const QString& azienda, int pagina)
{
    const QString regola = lumera::regola(kLarghezzaLifo);
    return {regola,
            QStringLiteral("Data: ") + data + QString(18, QLatin1Char(' ')) + QStringLiteral("MAGAZZINO LIFO ") + anno
                + QString(30, QLatin1Char(' ')) + QStringLiteral("Pag.") + Str(pagina),
            azienda, regola,
            QStringLiteral("Codice        Descrizione                    UM   Esistenza    Quantità      Prezzo    Valore")};
}

int scorriLifo(const QString& categoria, VmxHandle lf, VmxHandle ma,
               const std::function<void(const ArticoloLifo&)>& articolo, ErroreLetturaLifo& errore)
{
    errore = {};
    // The selected articles of warehouse 01 in one pass, their texts side
    // by side in one buffer and sorted by code for the look-ups below.
    struct Voce {
        qsizetype codice, descrizione, unitamisura, fine;
    };
    QByteArray testi;
    std::vector<Voce> voci;
    auto testo = [&](qsizetype da, qsizetype a) { return QByteArrayView(testi.constData() + da, a - da); };
    auto codiceDi = [&](const Voce& v) { return testo(v.codice, v.descrizione); };
    bool ordinate = true;
    SelezioneMagazzino selezione;
    selezione.categoria = categoria;
    selezione.generale = false;
    int s = scorrimagazzino(ma, selezione, QStringLiteral("01"), {QStringLiteral("unitamisura")},
                            [&](const VmxCampiLetti& r) {
        Voce v;
        v.codice = testi.size();
        testi += r.bytes(kCampoCodice);
        v.descrizione = testi.size();
        testi += r.bytes(kCampoDescrizione);
        v.unitamisura = testi.size();
        testi += r.bytes(kPrimoCampoReport);
        v.fine = testi.size();
        ordinate = ordinate && (voci.empty() || codiceDi(voci.back()) < codiceDi(v));
        voci.push_back(v);
    }, {});
    if (s != VmxNotFound) {
        errore = {s, kArchivioMa, kPosArticoloStampaLifo};
        return s;
    }
    auto prima = [&](const Voce& x, const Voce& y) { return codiceDi(x) < codiceDi(y); };
    if (!ordinate)
        std::stable_sort(voci.begin(), voci.end(), prima);
    // "lf" read in code order, its layers straight into the record's arrays.
    RecLifo r;
    s = vmxLeggiCampi(lf, 0, QString(),
                      {QStringLiteral("quantitatotale"), QStringLiteral("quantitastrato"), QStringLiteral("prezzostrato")},
                      [&](const VmxCampiLetti& l) {
        const QByteArrayView chiave = l.primaryKeyBytes();
        const auto v = std::lower_bound(voci.begin(), voci.end(), chiave,
                                        [&](const Voce& x, QByteArrayView c) { return codiceDi(x) < c; });
        if (v == voci.end() || codiceDi(*v) != chiave)
            return true;
        const Money totale = Money::fromDouble(l.number(0));
        if (totale.isZero())
            return true;
        l.numeri(1, r.quantitastrato.data(), int(r.quantitastrato.size()));
        l.numeri(2, r.prezzostrato.data(), int(r.prezzostrato.size()));
        articolo(ArticoloLifo{QString::fromUtf8(chiave), QString::fromUtf8(testo(v->descrizione, v->unitamisura)),
                              QString::fromUtf8(testo(v->unitamisura, v->fine)), totale, stratiDi(r)});
        return true;
    });
    if (s != VmxNotFound)
        errore = {s, kArchivioLf, kPosLetturaStampaLifo};
    return s;
}

EsitoStampaLifo stampaLifo(const QString& categoria, const QString& anno, const AmbienteStampaMagazzino& ambiente,
                           ArchivioAperto& lf, ArchivioAperto& ma, SuperficieStampa& superficie)
{
    EsitoStampaLifo e;
    CorniceStampa c(superficie);
    c.larghezza = kLarghezzaLifo;
    c.titoloReport = QStringLiteral("MAGAZZINO LIFO ") + anno;
    c.limiteRighe = ambiente.righePagina;
    // An article's three closing lines are counted together: a page may
    // reach the limit + 3, then its rule.
    c.righeDopoLimite = 4;
    c.intestazione = [&](int pagina) { return intestazioneLifo(ambiente.data, anno, ambiente.azienda, pagina); };
    auto chiudiArchivi = [&] {
        controlla(ma.chiudi(), Operazione::chiusura, kArchivioMa, 45);
        controlla(lf.chiudi(), Operazione::chiusura, kArchivioLf, kPosChiusuraLifo);
    };
    if (!c.inizia(ambiente.anteprima)) {
        chiudiArchivi();
        e.esito = c.chiudi(QStringList());
        return e;
    }
    std::optional<BusyScope> clessidra(std::in_place);
    ErroreLetturaLifo errore;
    const int stato = scorriLifo(categoria, lf.h, ma.h, [&](const ArticoloLifo& a) {
        c.riga(primaRigaLifo(a, ambiente.lire));
        for (int k = 2; k <= kStratiLifo; ++k)
            if (!a.strati.strato[size_t(k)].vuoto())
                c.riga(rigaStratoLifo(a.strati.strato[size_t(k)], ambiente.lire));
        const Money valore = valoreArticoloLifo(a);
        for (const QString& r : chiusuraArticoloLifo(valore, ambiente.lire))
            c.scrivi(r);
        c.controllaPagina();
        e.totale += valore;
        ++e.articoli;
    }, errore);
    chiudiArchivi();
    if (stato != VmxNotFound) {
        // A print missing articles would pass for the whole one: give it up.
        controlla(errore.stato, Operazione::lettura, NumeroArchivio(errore.archivio), errore.posizione);
        superficie.scarta();
        e.letturaFallita = true;
        return e;
    }
    clessidra.reset();
    e.esito = c.chiudi(QStringList{c.regola(), rigaValoreTotaleLifo(e.totale, ambiente.lire)});
    return e;
}

EsitoStampaLifo stampaLifoInUso(const QString& categoria, bool anteprima, SuperficieStampa& superficie)
{
    EsitoStampaLifo e;
    e.letturaFallita = true;
    ArchivioAperto ma, lf;
    if (!apriMagazzinoPerLista(ma))
        return e;
    if (apriAnnoCorrente(lf, kArchivioLf, kPosAperturaLifo) != VmxOk)
        return e;
    return stampaLifo(categoria, contesto().sessione.annolavoro, AmbienteStampaMagazzino::dalContesto(anteprima), lf, ma,
                      superficie);
}

}  // namespace lumera
