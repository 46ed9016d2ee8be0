#include "vat/registerprint.h"

#include "company/companydata.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "printing/report_frame.h"
#include "vat/codiciiva.h"
#include "vat/vattable.h"

#include <QDate>
#include <algorithm>
#include <vector>

namespace lumera {
namespace {

// What tells the three prints apart, besides their line layouts.
struct VarianteRegistroIva {
    int larghezza;       // long rule
    int regolaCorta;
    QString titolo;      // after its leading blanks, before the register
    int spaziTitolo;
    QString primaDelMese;
    QStringList colonne;
    int indice;          // the index the print follows
    int larghezzaIndice;
    // Fields read: month, register, the index's field, registration date,
    // document date, account, taxable, VAT, code, rate, document number.
    QStringList campi;
    bool perDocumento;   // a document's first code takes two lines
    QString salto;       // gap notice; "" no numbering check
    int posizioneSlot, posizioneConto, posizioneCodice, posizioneScansione, posizioneMese;
};

enum { kMese, kRegistro, kOrdine, kDataReg, kDataDoc, kContoRiga, kImponibile, kIva, kCodice, kAliquota, kNumeroDoc };

const VarianteRegistroIva& variante(RegistroIva tipo)
{
    static const VarianteRegistroIva vendite{
        97, 50, QStringLiteral("REGISTRO IVA VENDITE "), 23, QStringLiteral("   Mese: "),
        {QStringLiteral("Data reg.   Fatt. Data   "),
         QStringLiteral("                Ragione sociale                Imponibile Aliq.   Imposta      Totale Note      ")},
        2, 5,
        {QStringLiteral("mese"), QStringLiteral("registro"), QStringLiteral("numero"), QStringLiteral("dataregistrazione"),
         QStringLiteral("datadocumento"), QStringLiteral("cliente"), QStringLiteral("imponibile"),
         QStringLiteral("importoiva"), QStringLiteral("codiva"), QStringLiteral("aliquota"), QStringLiteral("numero")},
        true, QStringLiteral("Salto fattura dal numero:"), 777, 802, 803, 890, 804};
    static const VarianteRegistroIva acquisti{
        91, 50, QStringLiteral("REGISTRO IVA ACQUISTI "), 23, QStringLiteral("   Mese: "),
        {QStringLiteral("N.Reg. Data Reg.   N.Fatt. Data fatt."),
         QStringLiteral("       Ragione sociale                 Imponibile Aliq.   Imposta      Totale Note")},
        2, 5,
        {QStringLiteral("mese"), QStringLiteral("registro"), QStringLiteral("protocollo"),
         QStringLiteral("dataregistrazione"), QStringLiteral("datadocumento"), QStringLiteral("fornitore"),
         QStringLiteral("imponibile"), QStringLiteral("importoiva"), QStringLiteral("codiva"), QStringLiteral("aliquota"),
         QStringLiteral("numerodocumento")},
        true, QStringLiteral("Salto protocollo dal numero:"), 807, 832, 833, 891, 834};
    static const VarianteRegistroIva corrispettivi{
        95, 65, QStringLiteral("REGISTRO IVA CORRISPETTIVI  "), 17, QStringLiteral(" Mese: "),
        {QStringLiteral("Data      ") + QStringLiteral("  Imponibile  Aliq.      Imposta      Totale Note")},
        3, 8,
        {QStringLiteral("mese"), QStringLiteral("registro"), QStringLiteral("datadocumento"), QStringLiteral("mese"),
         QStringLiteral("datadocumento"), QStringLiteral("mese"), QStringLiteral("imponibile"),
         QStringLiteral("importoiva"), QStringLiteral("codiva"), QStringLiteral("aliquota"), QStringLiteral("numero")},
        false, QString(), 837, 0, 862, 892, 0};
    switch (tipo) {
    case RegistroIva::Acquisti: return acquisti;
    case RegistroIva::Corrispettivi: return corrispettivi;
    case RegistroIva::Vendite: break;
    }
    return vendite;
}

// One line of the register as the print needs it.
struct Linea {
    QString ordine;           // the index's value, as the index compares it
    std::int64_t chiave = 0;  // the primary key's number
    QString numero;           // sales: invoice number; purchases: protocol
    QString dataregistrazione, datadocumento, conto, codiva, aliquota, numerodocumento;
    Money imponibile, iva;
};

QString b(int n) { return QString(std::max(0, n), QLatin1Char(' ')); }

QString numeroSenzaZeri(const QString& testo) { return QString::number(static_cast<long long>(Val(testo))); }

// The rate as a number: "20", "4.5", no blanks.
QString aliquotaNumero(double aliquota) { return Str(aliquota).trimmed(); }

QString importoRiga(Money v, bool lire)
{
    return formatta(v, profiloValuta(lire).maschera(QStringLiteral("######0.00")));
}
// A line's taxable or VAT amount: blank when it is 0.
QString importoRigaOVuoto(Money v, bool lire) { return v.isZero() ? QString() : importoRiga(v, lire); }

QString importoTotale(Money v, bool lire)
{
    return formatta(v, profiloValuta(lire).maschera(QStringLiteral("###,###,##0.00")));
}

// The line layouts, every column kept apart from the next at its widest.
using Colonne = std::vector<ColonnaRiga>;
constexpr ColonnaRiga testo(int spazi, int larghezza) { return {spazi, larghezza, true, false}; }
constexpr ColonnaRiga cifra(int spazi, int larghezza) { return {spazi, larghezza, false, false}; }
constexpr ColonnaRiga cifraASinistra(int spazi, int larghezza) { return {spazi, larghezza, false, true}; }

// The name or nothing, then taxable, rate, VAT, total and the note.
const Colonne& colonneImporti(RegistroIva tipo)
{
    static const Colonne vendite = colonneSeparate(
        {testo(16, 30), cifra(0, 10), cifra(1, 4), cifra(0, 10), cifra(0, 11), testo(1, 0)}, 97);
    static const Colonne acquisti = colonneSeparate(
        {testo(7, 30), cifra(0, 11), cifraASinistra(1, 4), cifra(0, 10), cifra(0, 11), testo(1, 0)}, 91);
    static const Colonne corrispettivi = colonneSeparate(
        {testo(0, 10), cifra(1, 11), cifraASinistra(3, 4), cifra(2, 11), cifra(0, 11), testo(1, 0)}, 95);
    switch (tipo) {
    case RegistroIva::Acquisti: return acquisti;
    case RegistroIva::Corrispettivi: return corrispettivi;
    case RegistroIva::Vendite: break;
    }
    return vendite;
}

// The purchase protocol line: protocol, registration date, invoice number,
// invoice date.
const Colonne& colonneProtocollo()
{
    static const Colonne c = colonneSeparate({cifra(0, 6), testo(1, 10), cifra(0, 8), testo(1, 0)}, 91);
    return c;
}

// The totals: the rate or the description, taxable, VAT (receipts: and
// their sum).
const Colonne& colonneTotali(RegistroIva tipo)
{
    static const Colonne vendite = colonneSeparate({testo(0, 17), cifra(0, 14), cifra(0, 14)}, 97);
    static const Colonne corrispettivi =
        colonneSeparate({testo(0, 17), cifra(0, 14), cifra(0, 14), cifra(0, 14)}, 95);
    static const Colonne acquisti = colonneSeparate({cifraASinistra(0, 4), cifra(13, 14), cifra(0, 14)}, 91);
    switch (tipo) {
    case RegistroIva::Acquisti: return acquisti;
    case RegistroIva::Corrispettivi: return corrispettivi;
    case RegistroIva::Vendite: break;
    }
    return vendite;
}

const Colonne& colonneEsenti()
{
    static const Colonne c = colonneSeparate({testo(0, 15), cifra(0, 14)}, 91);
    return c;
}

// The lines of one register line: two for a document's first code (the
// document's own line, then the name with the amounts), one otherwise.
QStringList righeStampa(RegistroIva tipo, const Linea& l, bool primoCodice, const QString& nome, const QString& nota,
                        bool lire)
{
    const QString aliquota = aliquotaNumero(Val(l.aliquota));
    const QString imponibile = importoRigaOVuoto(l.imponibile, lire), iva = importoRigaOVuoto(l.iva, lire);
    const QString totale = importoRiga(l.imponibile + l.iva, lire);
    switch (tipo) {
    case RegistroIva::Vendite:
    case RegistroIva::Acquisti: {
        const QString importi = rigaColonne(colonneImporti(tipo), {primoCodice ? nome : QString(), imponibile,
                                                                   aliquota, iva, totale, nota});
        if (!primoCodice)
            return {importi};
        if (tipo == RegistroIva::Acquisti)
            return {rigaColonne(colonneProtocollo(), {numeroSenzaZeri(l.numero), l.dataregistrazione,
                                                      numeroSenzaZeri(l.numerodocumento), l.datadocumento}),
                    importi};
        return {(l.dataregistrazione.isEmpty() ? b(8) : l.dataregistrazione) + b(2)
                    + aDestra(numeroSenzaZeri(l.numero), 5) + b(1) + l.datadocumento,
                importi};
    }
    case RegistroIva::Corrispettivi:
        return {rigaColonne(colonneImporti(tipo), {formattadata(datadiritta(l.datadocumento)), imponibile, aliquota,
                                                   iva, totale, nota})};
    }
    return {};
}

// The 9 (receipts 8) lines over every page; without the company heading its
// four lines stay, empty.
QStringList intestazione(const VarianteRegistroIva& v, const RichiestaRegistroIva& r, bool colonne)
{
    const QString regola = lumera::regola(v.larghezza);
    QStringList righe{regola, b(v.spaziTitolo) + v.titolo + r.registro + v.primaDelMese + r.nomeMese
                                  + QStringLiteral("  Anno: ") + r.anno};
    if (r.intestazioneAzienda)
        righe << r.azienda.ragionesociale << r.azienda.indirizzo << r.azienda.citta
              << QStringLiteral("P.IVA ") + r.azienda.partitaiva;
    else
        righe << QString() << QString() << QString() << QString();
    righe << regola;
    if (colonne)
        righe << v.colonne;
    return righe;
}

// The totals of sales and receipts: a line per slot, then the grand total.
QStringList totaliPerCodice(RegistroIva tipo, const VarianteRegistroIva& v, const TabellaSlotIva& slot,
                            EsitoRegistroIva& e, bool lire)
{
    const bool conTotale = tipo == RegistroIva::Corrispettivi;
    QStringList righe{QStringLiteral("T O T A L I"),
                      QStringLiteral("Aliquota              Imponibile        Imposta")
                          + (conTotale ? QStringLiteral("         Totale") : QString())};
    auto riga = [&](const QString& testa, const TotaleSlot& t) {
        return rigaColonne(colonneTotali(tipo), {testa, importoTotale(t.imponibile, lire), importoTotale(t.iva, lire),
                                                 importoTotale(t.imponibile + t.iva, lire)});
    };
    for (int n = 0; n < kSlotIva; ++n) {
        const TotaleSlot& t = e.totali[n];
        // A code with VAT and no taxable amount still has its line.
        if (t.imponibile.isZero() && t.iva.isZero())
            continue;
        righe << riga(slot[n].aliquota != 0 ? aliquotaNumero(slot[n].aliquota) : slot[n].descrizione, t);
        e.totale.imponibile += t.imponibile;
        e.totale.iva += t.iva;
    }
    const QString corta = regola(v.regolaCorta);
    righe << corta << riga(QString(), e.totale) << corta;
    return righe;
}

// The purchase totals: deductible, non-deductible, exempt.
QStringList totaliAcquisti(const VarianteRegistroIva& v, const TabellaSlotIva& slot, EsitoRegistroIva& e, bool lire)
{
    const QString corta = regola(v.regolaCorta);
    const QString colonne = QStringLiteral("Aliquota             Imponibile        Imposta");
    auto riga = [&](const QString& aliquota, const TotaleSlot& t) {
        return rigaColonne(colonneTotali(RegistroIva::Acquisti),
                           {aliquota, importoTotale(t.imponibile, lire), importoTotale(t.iva, lire)});
    };
    QStringList righe;
    auto blocco = [&](const QString& titolo, bool indetraibile) {
        righe << titolo << colonne;
        TotaleSlot somma;
        for (int n = 0; n < kSlotIva; ++n) {
            const TotaleSlot& t = e.totali[n];
            if ((t.imponibile.isZero() && t.iva.isZero()) || slot[n].aliquota == 0
                || (slot[n].indetraibile >= 1) != indetraibile)
                continue;
            righe << riga(aliquotaNumero(slot[n].aliquota), t);
            somma.imponibile += t.imponibile;
            somma.iva += t.iva;
        }
        righe << corta << riga(QString(), somma) << corta;
        e.totale.imponibile += somma.imponibile;
        e.totale.iva += somma.iva;
    };
    blocco(QStringLiteral("IVA NORMALE"), false);
    righe << b(2) << b(2);
    blocco(QStringLiteral("IVA INDETRAIBILE"), true);
    righe << b(2) << b(2);
    righe << QStringLiteral("ESENTE - NON SOGGETTO") << QStringLiteral("Articolo            Imponibile  ");
    Money esente;
    for (int n = 0; n < kSlotIva; ++n) {
        const TotaleSlot& t = e.totali[n];
        if (t.imponibile.isZero() || slot[n].aliquota != 0)
            continue;
        righe << rigaColonne(colonneEsenti(), {slot[n].descrizione, importoTotale(t.imponibile, lire)});
        esente += t.imponibile;
    }
    righe << corta << rigaColonne(colonneEsenti(), {QString(), importoTotale(esente, lire)}) << corta;
    e.totale.imponibile += esente;
    return righe;
}

}  // namespace

EsitoRegistroIva stampaRegistroIva(const RichiestaRegistroIva& r, VmxHandle registro, VmxHandle pc, VmxHandle civa,
                                   SuperficieStampa& superficie)
{
    const VarianteRegistroIva& v = variante(r.tipo);
    EsitoRegistroIva e;
    const bool definitiva = r.definitiva && r.tipo != RegistroIva::Corrispettivi;
    if (definitiva)
        e.definitivo = EsitoDefinitivo::NonStampato;

    TabellaSlotIva slot;
    if (leggiSlotIva(civa, v.posizioneSlot, slot) != VmxOk) {
        e.letturaFallita = true;
        return e;
    }

    CorniceStampa c(superficie);
    c.larghezza = v.larghezza;
    c.titoloReport = v.titolo.trimmed();
    c.limiteRighe = r.righePagina > 0 ? r.righePagina : 65;
    const QStringList testa = intestazione(v, r, true);
    c.intestazione = [testa](int) { return testa; };
    if (!c.inizia(r.anteprima)) {
        e.esito = c.chiudi();
        return e;
    }
    BusyScope clessidra;

    // The register's lines of the month, in the order of the print's index:
    // its value, then the key (the engine keeps equal values in key order).
    const QString meseCodice = QString::number(r.mese).rightJustified(2, QLatin1Char('0'));
    const QByteArray meseUtf8 = meseCodice.toUtf8(), registroUtf8 = r.registro.toUtf8();
    std::vector<Linea> linee;
    int s = vmxLeggiCampi(registro, 0, QString(), v.campi, [&](const VmxCampiLetti& m) {
        if (m.bytes(kRegistro) != registroUtf8 || m.bytes(kMese) != meseUtf8)
            return true;
        Linea l;
        l.numero = m.text(kOrdine);
        l.ordine = rtrim(l.numero.left(v.larghezzaIndice));
        l.chiave = numeroDaChiave(m.primaryKey());
        l.dataregistrazione = m.text(kDataReg);
        l.datadocumento = m.text(kDataDoc);
        l.conto = m.text(kContoRiga);
        l.imponibile = Money::fromDouble(m.number(kImponibile));
        l.iva = Money::fromDouble(m.number(kIva));
        l.codiva = m.text(kCodice);
        l.aliquota = m.text(kAliquota);
        l.numerodocumento = m.text(kNumeroDoc);
        linee.push_back(std::move(l));
        return true;
    });
    if (s == VmxNotFound)
        s = VmxOk;
    if (s != VmxOk) {
        // Totals missing lines would pass for the month's: give the print up.
        controlla(s, Operazione::lettura, archivioRegistro(r.tipo), v.posizioneScansione);
        superficie.scarta();
        e.letturaFallita = true;
        return e;
    }
    std::stable_sort(linee.begin(), linee.end(), [](const Linea& a, const Linea& b) {
        const int o = QString::compare(a.ordine, b.ordine);
        return o != 0 ? o < 0 : a.chiave < b.chiave;
    });

    QString precedente = QStringLiteral("0");
    for (const Linea& l : linee) {
        // Each line reads its account and code afresh: a failed read prints
        // nothing in their place, never the line before's.
        QString nome;
        if (r.tipo != RegistroIva::Corrispettivi) {
            RecPianoConti conto;
            if (leggiConto(l.conto, v.posizioneConto, conto, pc) == VmxOk)
                nome = conto.descrizione;
        }
        QString nota;
        const CodiceIva codice = codiceiva(l.codiva, civa);
        if (codice.trovato()) {
            nota = codice.voce.descrizione;
        } else {
            controlla(codice.stato, Operazione::lettura, kArchivioCiva, v.posizioneCodice);
            if (codice.stato == VmxNotFound)
                ui().message(QStringLiteral("Il codice iva ") + l.codiva
                                 + QStringLiteral(" non risulta più registrato nella tabella iva. Il registro non sarà "
                                                  "stampato correttamente."),
                             QStringLiteral("Errore"), Icon::Exclamation);
            contesto().archivi.statoarchivio = VmxOk;
        }
        for (int n = 0; n < kSlotIva; ++n) {
            if (!slot[n].vuoto() && slot[n].codice.compare(l.codiva, Qt::CaseInsensitive) == 0) {
                e.totali[n].imponibile += l.imponibile;
                e.totali[n].iva += l.iva;
            }
        }
        const bool nuovo = !v.perDocumento || l.numero != precedente;
        for (const QString& riga : righeStampa(r.tipo, l, nuovo, nome, nota, r.lire))
            c.scrivi(riga);
        if (!v.salto.isEmpty()) {
            const double prima = Val(precedente), ora = Val(l.numero);
            if (prima > 0 && l.numero != precedente && prima + 1 != ora)
                ui().message(v.salto + Str(prima) + QLatin1Char('-') + Str(ora), QStringLiteral("Lumera"),
                             Icon::Information);
            precedente = l.numero;
        }
        ++e.righe;
        c.controllaPagina();
    }

    QStringList finali{c.regola()};
    QStringList totali;
    bool paginaNuova = false;
    switch (r.tipo) {
    case RegistroIva::Vendite:
        paginaNuova = c.contatore() > c.limite() - 15;
        totali = totaliPerCodice(r.tipo, v, slot, e, r.lire);
        break;
    case RegistroIva::Corrispettivi:
        // A fixed 50, whatever the lines per page.
        paginaNuova = c.contatore() > 50;
        totali = totaliPerCodice(r.tipo, v, slot, e, r.lire);
        break;
    case RegistroIva::Acquisti:
        paginaNuova = true;
        totali = totaliAcquisti(v, slot, e, r.lire);
        break;
    }
    for (const QString& riga : finali)
        c.rigaNonContata(riga);
    if (paginaNuova) {
        superficie.nuovapagina();
        for (const QString& riga : intestazione(v, r, false))
            c.rigaNonContata(riga);
        if (r.tipo != RegistroIva::Corrispettivi)
            c.rigaNonContata(r.tipo == RegistroIva::Acquisti ? b(2) : QString());
    }
    e.esito = c.chiudi(totali);

    if (definitiva) {
        // Recorded only once the pages really came out.
        if (e.esito == EsitoStampa::Stampato || e.esito == EsitoStampa::SalvatoPdf)
            e.definitivo = registraMeseStampato(r.pr, chiaveMeseStampato(r.tipo, r.registro), meseCodice, v.posizioneMese);
    } else {
        e.definitivo = EsitoDefinitivo::NonRichiesto;
    }
    return e;
}

EsitoRegistroIva stampaRegistroIvaInUso(RichiestaRegistroIva r, SuperficieStampa& superficie)
{
    const Contesto& ctx = contesto();
    r.anno = ctx.sessione.annolavoro;
    if (r.mese >= 1 && r.mese <= 12)
        r.nomeMese = ctx.sessione.nomimesi[size_t(r.mese)];
    r.righePagina = ctx.stampa.righepagina > 0 ? ctx.stampa.righepagina : 65;
    r.lire = profiloEdizione(ctx.sessione.edizione).lire();
    if (r.intestazioneAzienda && leggiDatiAzienda(ctx.archivi.archivio[kArchivioAzienda], ctx.sessione.codiceazienda, r.azienda) != 0)
        r.azienda = DatiAzienda{ctx.sessione.ragionesocialeInUso, {}, {}, {}};
    r.pr = ctx.archivi.archivio[kArchivioPr];
    if (apriRegistro(r.tipo) != VmxOk) {
        // Reported by the open: no register, no print.
        EsitoRegistroIva e;
        e.letturaFallita = true;
        return e;
    }
    EsitoRegistroIva e =
        stampaRegistroIva(r, handleRegistro(r.tipo), ctx.archivi.archivio[kArchivioPc], archivioCodiciIva(), superficie);
    chiudiRegistro(r.tipo);
    return e;
}

QString ultimoMeseStampato(RegistroIva tipo, const QString& registro, int posizione)
{
    const QString mese = leggiMeseStampato(contesto().archivi.archivio[kArchivioPr], chiaveMeseStampato(tipo, registro), posizione);
    const int n = mese.toInt();
    return n >= 1 && n <= 12 ? contesto().sessione.nomimesi[size_t(n)] : QString();
}

}  // namespace lumera
