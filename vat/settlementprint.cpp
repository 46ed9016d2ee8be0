#include "vat/settlementprint.h"

#include "company/companydata.h"
#include "company/parameters.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/ui.h"
#include "printing/report_frame.h"

namespace lumera {
namespace {
QString b(int n) { return QString(n, QLatin1Char(' ')); }
QString aliquota(double a) { return Str(a).trimmed(); }

const QString kColonneAliquota = QStringLiteral("Aliquota             Imponibile       Imposta");
const QString kColonneEsenti = QStringLiteral("Articolo           Imponibile  ");
const QString kColonneVentilazione = QStringLiteral("Aliquota                Imposta");
const QString kNormale = QStringLiteral("IVA NORMALE");
const QString kIndetraibile = QStringLiteral("IVA INDETRAIBILE");
const QString kEsente = QStringLiteral("ESENTE - NON SOGGETTO");

class Righe {
public:
    Righe(const Liquidazione& l) : l_(l), lire_(l.richiesta.lire) {}

    void sezioneAliquote(const QString& titolo, const SommeSlot& somme, LatoRegistro lato, TipoSezione tipo)
    {
        const Sezione s = sezione(l_.slot, somme, lato, tipo);
        if (!titolo.isEmpty())
            r << titolo;
        r << kColonneAliquota;
        for (int n : s.slot) {
            const SlotIva& v = l_.slot[n];
            // A receipts slot without a rate shows its description.
            const QString testa = v.aliquota == 0 && tipo == TipoSezione::Corrispettivi
                                      ? aSinistra(v.descrizione, 17)
                                      : aSinistra(aliquota(v.aliquota), 4) + b(13);
            r << testa + importo(somme.imponibile[n]) + importo(somme.iva[n]);
        }
        r << regola(50) << b(17) + importo(s.imponibile) + importo(s.iva) << regola(50);
        if (tipo == TipoSezione::Corrispettivi || l_.richiesta.spazioDopoAliquote)
            r << QStringLiteral("  ");
    }
    void sezioneEsenti(const SommeSlot& somme, LatoRegistro lato)
    {
        const Sezione s = sezione(l_.slot, somme, lato, TipoSezione::Esente, l_.richiesta.esentiAcquistiConIva);
        r << kEsente << kColonneEsenti;
        for (int n : s.slot)
            r << aSinistra(l_.slot[n].descrizione, 15) + importo(somme.imponibile[n]);
        r << regola(50) << b(15) + importo(s.imponibile) << regola(50) << QStringLiteral(" ") << QStringLiteral(" ");
    }
    void ventilazione()
    {
        r << b(11) + QStringLiteral("VENTILAZIONE IVA CORRISPETTIVI") << regola(50) << kColonneVentilazione;
        for (const RigaVentilazione& v : l_.ventilazione)
            if (v.iva.raw() > 0)
                r << aSinistra(aliquota(v.aliquota), 4) + b(13) + importo(v.iva);
        r << regola(50) << b(17) + importo(l_.totaleVentilazione) << QStringLiteral(" ") << QStringLiteral(" ");
    }
    void sommario(const QString& etichetta, Money x) { r << etichetta + aDestra(importoSommario(x, lire_), 15); }

    QStringList r;

private:
    QString importo(Money x) const { return aDestra(importoRiga(x, lire_), 14); }
    const Liquidazione& l_;
    bool lire_;
};
}  // namespace

QString importoRiga(Money x, bool lire)
{
    return formatta(x, profiloValuta(lire).maschera(QStringLiteral("###,###,##0.00")));
}

QString importoSommario(Money x, bool lire)
{
    return formatta(x, profiloValuta(lire).mascheraConZero(QStringLiteral("###,###,##0.00")));
}

QString titoloLiquidazione(const RichiestaLiquidazione& r, const TestiLiquidazione& t)
{
    // One pass, so a filled-in text is never read as a placeholder.
    static const QString segnaposto[] = {QStringLiteral("{anno}"), QStringLiteral("{mese}"), QStringLiteral("{registro}")};
    const QString valore[] = {t.anno, t.nomeMese, r.registro.value_or(QString())};
    QString out;
    for (qsizetype i = 0; i < r.titolo.size();) {
        int k = 0;
        while (k < 3 && !QStringView(r.titolo).mid(i).startsWith(segnaposto[k]))
            ++k;
        if (k < 3) {
            out += valore[k];
            i += segnaposto[k].size();
        } else {
            out += r.titolo[i++];
        }
    }
    return out;
}

QStringList righeLiquidazione(const Liquidazione& l, const TestiLiquidazione& t)
{
    Righe x(l);
    QStringList& r = x.r;
    r << regola(95) << titoloLiquidazione(l.richiesta, t);
    if (t.azienda)
        r << t.azienda->ragionesociale << t.azienda->indirizzo << t.azienda->citta
          << QStringLiteral("P.IVA ") + t.azienda->partitaiva;
    else
        r << QString() << QString() << QString() << QString();
    r << regola(95) << QStringLiteral(" ");

    r << b(19) + QStringLiteral("IVA ACQUISTI") << regola(50);
    x.sezioneAliquote(kNormale, l.acquisti, LatoRegistro::Acquisti, TipoSezione::Normale);
    x.sezioneAliquote(kIndetraibile, l.acquisti, LatoRegistro::Acquisti, TipoSezione::Indetraibile);
    x.sezioneEsenti(l.acquisti, LatoRegistro::Acquisti);

    r << b(19) + QStringLiteral("IVA VENDITE ") << regola(50);
    x.sezioneAliquote(kNormale, l.vendite, LatoRegistro::Vendite, TipoSezione::Normale);
    x.sezioneEsenti(l.vendite, LatoRegistro::Vendite);

    if (l.richiesta.ventilazione) {
        x.ventilazione();
    } else if (l.richiesta.corrispettivi == Corrispettivi::Blocco) {
        r << b(18) + QStringLiteral("CORRISPETTIVI") << regola(50);
        x.sezioneAliquote(QString(), l.corrispettivi, LatoRegistro::Corrispettivi, TipoSezione::Corrispettivi);
    }

    x.sommario(l.saldoprecedente.isNegative() ? QStringLiteral("Debito precedente :") : QStringLiteral("Credito precedente:"),
               l.saldoprecedente.abs());
    x.sommario(QStringLiteral("Iva acquisti:      "), l.ivaacquisti);
    x.sommario(QStringLiteral("Iva vendite:       "), l.ivavendite);
    x.sommario(QStringLiteral("Iva corrispettivi: "), l.ivacorrispettivi);
    r << regola(50);
    x.sommario(l.saldoliquidazione.isNegative() ? QStringLiteral("Iva a debito:      ") : QStringLiteral("Iva a credito:     "),
               l.saldoliquidazione.abs());
    r << regola(50) << QStringLiteral(" ");
    if (l.richiesta.note)
        r << t.nota1 << t.nota2;
    return r;
}

Money saldoDaRiportare(Money saldo, Money minimo)
{
    // A debt at or above the minimum is paid: the element must not keep an
    // earlier run's credit.
    if (saldo.raw() > 0 || saldo.abs() < minimo)
        return saldo;
    return Money();
}

EsitoLiquidazione stampaLiquidazione(const Liquidazione& l, const QStringList& righe,
                                     const OpzioniStampaLiquidazione& o, VmxHandle si, SuperficieStampa& superficie)
{
    EsitoLiquidazione e;
    if (superficie.iniziadocumento(o.anteprima, QStringLiteral("Liquidazione IVA"))) {
        for (const QString& riga : righe)
            superficie.scrivirigastampa(riga);
    }
    e.stampa = superficie.finedocumento();
    if (o.definitiva) {
        e.statoSaldi = scriviElementoSaldiIva(si, l.richiesta.periodo,
                                              saldoDaRiportare(l.saldoliquidazione, o.minimoivadebito), 1000);
        e.saldoScritto = e.statoSaldi == VmxOk;
    }
    if (o.anteprima && e.stampa == EsitoStampa::InAttesa)
        e.stampa = superficie.mostraanteprima();
    return e;
}

EsitoLiquidazione liquidaInUso(const SceltaLiquidazione& s)
{
    RichiestaLiquidazione r = s.richiesta;
    const Contesto& ctx = contesto();
    r.lire = profiloEdizione(ctx.sessione.edizione).lire();
    const Liquidazione l = calcolaLiquidazioneInUso(r);
    if (l.stato != VmxOk) {
        EsitoLiquidazione e;
        e.importoMancante = l.importoMancante;
        return e;
    }
    TestiLiquidazione t;
    t.anno = ctx.sessione.annolavoro;
    if (!r.trimestrale && r.periodo >= 1 && r.periodo <= 12)
        t.nomeMese = ctx.sessione.nomimesi[r.periodo];
    if (s.intestazione) {
        DatiAzienda a;
        if (leggiDatiAzienda(ctx.archivi.archivio[kArchivioAzienda], ctx.sessione.codiceazienda, a) == VmxOk)
            t.azienda = a;
        else
            t.azienda = DatiAzienda{};
    }
    t.nota1 = s.nota1;
    t.nota2 = s.nota2;
    OpzioniStampaLiquidazione o;
    o.anteprima = s.anteprima;
    o.definitiva = s.definitiva;
    o.minimoivadebito = Money::fromDouble(parametri().minimoivadebito);
    ArchivioAperto si;
    if (s.definitiva)
        apriAnnoCorrente(si, kArchivioSi, 34);
    return stampaLiquidazione(l, righeLiquidazione(l, t), o, si.h, superficiestampa());
}

}  // namespace lumera
