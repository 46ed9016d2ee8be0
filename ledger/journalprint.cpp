#include "ledger/journalprint.h"

#include "company/companydata.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/records.h"
#include "core/status.h"
#include "core/ui.h"
#include "printing/report_frame.h"

#include <QDate>
#include <QHash>
#include <optional>

namespace lumera {

namespace {

constexpr int kLarghezza = 97;
constexpr QChar kTrattino{u'-'};
const QString kIntestazioneDescrizione =
    QStringLiteral("  Descrizione movimento                Conto                                   Dare         Avere");

// The digits a text begins with, without leading zeros ("0" for none): a
// number never cut, whatever its length.
QString cifreIniziali(const QString& testo)
{
    int n = 0;
    while (n < testo.size() && testo[n].isDigit() && testo[n].unicode() < 0x80)
        ++n;
    int z = 0;
    while (z < n - 1 && testo[z] == QLatin1Char('0'))
        ++z;
    return n == 0 ? QStringLiteral("0") : testo.mid(z, n - z);
}

// Right-aligned in `n` with at least one blank in front.
QString conBlanco(const QString& t, int n) { return QLatin1Char(' ') + aDestra(t, n - 1); }

QString dataStampata(const QString& memorizzata)
{
    // A missing date leaves its column blank.
    return memorizzata.trimmed().isEmpty() ? QString(10, QLatin1Char(' ')) : aSinistra(mostradata(memorizzata), 10);
}

QString importo(double valore, bool lire)
{
    const Money m = Money::fromDouble(valore);
    if (m.isZero())
        return QString(14, QLatin1Char(' '));
    return aDestra(formatta(m, lire ? QStringLiteral("#,###,###,###") : QStringLiteral("##,###,##0.00")), 14);
}

QString totale(Money m, bool lire)
{
    return formatta(m, lire ? QStringLiteral("###,###,###,###") : QStringLiteral("####,###,##0.00"));
}

QString numeroRiga(std::int64_t n, int cifre) { return QStringLiteral("%1").arg(n, cifre, 10, QLatin1Char('0')); }

}  // namespace

const VarianteGiornale kStampaPrimaNota{
    QStringLiteral("PRIMA NOTA"), 27, 33, ScansioneGiornale::PerData, IntestazioneGiornale::Pagina,
    QStringLiteral("Data reg.    N. e data doc.   Prot."), NumeroRigaGiornale::Nessuno,
    TotaliGiornale::PeriodoEProgressivi, 652, 653};
const VarianteGiornale kControlloPrimaNota{
    QStringLiteral("CONTROLLO PRIMA NOTA"), 22, 28, ScansioneGiornale::PerNumero, IntestazioneGiornale::Pagina,
    QStringLiteral("N.    Data reg.    N. e data doc.   Prot."), NumeroRigaGiornale::Riga, TotaliGiornale::Nessuno,
    777, 776};
const VarianteGiornale kGiornaleContabilita{
    QStringLiteral("GIORNALE CONTABILITA'"), 37, 0, ScansioneGiornale::PerData, IntestazioneGiornale::Giornale,
    QStringLiteral("Numero  Data reg.    N. e data doc.   Prot."), NumeroRigaGiornale::Progressivo,
    TotaliGiornale::Progressivi, 772, 773};

QString primaRigaMovimento(const QString& dataregistrazione, const QString& numerodocumento,
                           const QString& datadocumento, const QString& protocollo)
{
    const QString prot = cifreIniziali(protocollo);
    return dataStampata(dataregistrazione) + conBlanco(cifreIniziali(numerodocumento), 7) + QLatin1Char(' ')
           + dataStampata(datadocumento) + (prot == QLatin1String("0") ? QString(6, QLatin1Char(' ')) : conBlanco(prot, 6));
}

QString secondaRigaMovimento(const QString& descrizione, const QString& conto, double dare, double avere, bool lire)
{
    return QStringLiteral("  ") + aSinistra(descrizione, 37) + aSinistra(conto, 30) + importo(dare, lire)
           + importo(avere, lire);
}

EsitoGiornale stampaGiornale(const RichiestaGiornale& r, VmxHandle mc, VmxHandle pc, SuperficieStampa& superficie)
{
    const VarianteGiornale& v = *r.variante;
    EsitoGiornale esito;
    esito.ultimaRiga = r.primoNumero - 1;

    CorniceStampa c(superficie);
    c.larghezza = kLarghezza;
    c.titoloReport = v.titolo;
    c.limiteRighe = r.righePagina > 0 ? r.righePagina : 65;
    c.data = r.dataStampa;
    // A registration's rule and two lines may follow the last counted line.
    c.righeDopoLimite = 3;
    if (v.intestazione == IntestazioneGiornale::Pagina) {
        c.spaziPrimaTitolo = v.spaziPrimaTitolo;
        c.spaziDopoTitolo = v.spaziDopoTitolo;
        c.nomeAzienda = r.azienda.ragionesociale.isEmpty() ? QStringLiteral(" ") : r.azienda.ragionesociale;
        c.intestazioniColonne = {v.colonne, kIntestazioneDescrizione};
    } else {
        QStringList testa{c.regola(), QString(v.spaziPrimaTitolo, QLatin1Char(' ')) + v.titolo};
        if (r.intestazioneAzienda)
            testa << r.azienda.ragionesociale << r.azienda.indirizzo << r.azienda.citta
                  << QStringLiteral("P.IVA ") + r.azienda.partitaiva;
        else
            testa << QString() << QString() << QString() << QString();
        testa << c.regola() << v.colonne << kIntestazioneDescrizione;
        c.intestazione = [testa](int) { return testa; };
    }
    // The destination (and with no printer the PDF file) is settled first.
    if (!c.inizia(r.anteprima)) {
        esito.esito = c.chiudi();
        if (r.definitiva)
            esito.definitivo = EsitoDefinitivo::NonStampato;
        return esito;
    }
    BusyScope clessidra;

    const QString trattini = regola(kLarghezza, kTrattino);
    QHash<QString, QString> conti;  // each account's description, read once
    std::optional<QString> ultimaRegistrazione;
    bool fallita = false;
    int letti = 0;
    RecMovContabili m;
    QString iv, pk;

    auto descrizioneConto = [&](const QString& chiave, QString& descrizione) {
        auto it = conti.constFind(chiave);
        if (it != conti.constEnd()) {
            descrizione = *it;
            return true;
        }
        RecPianoConti conto;
        QString civ, cpk;
        const int s = VmxGet(pc, 0, VmxFind, chiave, civ, cpk, conto);
        if (s == VmxOk) {
            descrizione = conto.descrizione;
        } else {
            // Reported once; a missing account leaves its column empty, never
            // the name of the account read before it.
            controlla(s, 5, 1, v.posizioneConto);
            if (s != VmxNotFound)
                return false;
            descrizione.clear();
        }
        conti.insert(chiave, descrizione);
        return true;
    };

    auto riga = [&](const QString& chiave) -> bool {
        if ((++letti & 511) == 0)
            ui().ridisegna();
        if (v.scansione == ScansioneGiornale::PerData) {
            if (m.dataregistrazione > r.allaData)
                return false;
            esito.progressivoDare += Money::fromDouble(m.dare);
            esito.progressivoAvere += Money::fromDouble(m.avere);
            if (m.dataregistrazione < r.dallaData)
                return true;
        } else if (m.dataregistrazione.left(4) < r.anno) {
            return true;  // a line of an earlier year, wherever it lies
        }
        if (!ultimaRegistrazione || *ultimaRegistrazione != m.numeroregistrazione) {
            c.scrivi(trattini);
            ultimaRegistrazione = m.numeroregistrazione;
        }
        QString conto;
        if (!descrizioneConto(m.sottoconto, conto)) {
            fallita = true;
            return false;
        }
        QString prima = primaRigaMovimento(m.dataregistrazione, m.numerodocumento, m.datadocumento, m.protocollo);
        if (v.numero == NumeroRigaGiornale::Progressivo)
            prima = numeroRiga(++esito.ultimaRiga, 7) + QLatin1Char(' ') + prima;
        else if (v.numero == NumeroRigaGiornale::Riga)
            prima = numeroRiga(std::int64_t(Val(chiave)), 6) + QLatin1Char(' ') + prima;
        c.scrivi(prima);
        c.scrivi(secondaRigaMovimento(m.descrizione, conto, m.dare, m.avere, r.lire));
        ++esito.righe;
        c.controllaPagina();
        esito.periodoDare += Money::fromDouble(m.dare);
        esito.periodoAvere += Money::fromDouble(m.avere);
        return true;
    };

    int s = VmxOk;
    if (v.scansione == ScansioneGiornale::PerData) {
        // The year sorts before every key of the year; the record found is not used.
        s = VmxGet(mc, 12, VmxFind, r.anno, iv, pk, m);
        if (s == VmxOk || s == VmxNotFound)
            s = scorri(mc, 12, m, [&](const QString&, const QString& chiave) { return riga(chiave); }, 8,
                       v.posizioneLettura);
        else
            controlla(s, 5, 8, v.posizioneLettura);
    } else {
        const std::int64_t inizio = std::max<std::int64_t>(0, r.dalNumero - 1);
        s = VmxGet(mc, 0, VmxFind, chiaveNumerata(std::int32_t(std::min<std::int64_t>(inizio, 99999999))), iv, pk, m);
        if (s == VmxOk || s == VmxNotFound)
            s = scorri(mc, 0, m, [&](const QString&, const QString& chiave) { return riga(chiave); }, 8,
                       v.posizioneLettura);
        else
            controlla(s, 5, 8, v.posizioneLettura);
    }
    if (fallita || (s != VmxOk && s != VmxNotFound)) {
        // A print missing lines would pass for the journal: give it up.
        superficie.scarta();
        esito.letturaFallita = true;
        esito.esito = EsitoStampa::Fallito;
        if (r.definitiva)
            esito.definitivo = EsitoDefinitivo::NonStampato;
        return esito;
    }

    QStringList finali{c.regola()};
    const QString rd = totale(esito.periodoDare, r.lire), ra = totale(esito.periodoAvere, r.lire);
    const QString pd = totale(esito.progressivoDare, r.lire), pa = totale(esito.progressivoAvere, r.lire);
    if (v.totali == TotaliGiornale::PeriodoEProgressivi) {
        finali << QStringLiteral("Totali periodo     ") + QString(rd.size(), QLatin1Char(' ')) + QStringLiteral("Totali progressivi ")
               << QStringLiteral("Dare : ") + rd + QStringLiteral("            Dare : ") + pd
               << QStringLiteral("Avere: ") + ra + QStringLiteral("            Avere: ") + pa << c.regola();
    } else if (v.totali == TotaliGiornale::Progressivi) {
        finali << QStringLiteral("Totali progressivi ") << QStringLiteral("Dare : ") + pd << QStringLiteral("Avere: ") + pa
               << c.regola();
    }
    esito.esito = c.chiudi(finali);
    if (r.definitiva) {
        // Recorded only once the pages really came out.
        if (esito.esito == EsitoStampa::Stampato || esito.esito == EsitoStampa::SalvatoPdf)
            esito.definitivo = registraGiornaleDefinitivo(r.pr, esito.ultimaRiga, r.allaData);
        else
            esito.definitivo = EsitoDefinitivo::NonStampato;
    }
    return esito;
}

ControlloDateGiornale controllaDateGiornale(const QString& dalla, QString& alla)
{
    if (!controlladata(alla))
        return ControlloDateGiornale::AllaNonValida;
    if (datainversa(alla) < datainversa(dalla)) {
        ui().beep();
        ui().message(QStringLiteral("La data finale è minore della data iniziale"), QStringLiteral("Errore"),
                     Icon::Exclamation);
        return ControlloDateGiornale::AllaPrimaDiDalla;
    }
    return ControlloDateGiornale::Valide;
}

EsitoGiornale stampaGiornaleInUso(RichiestaGiornale r, SuperficieStampa& superficie)
{
    const Contesto& ctx = contesto();
    r.anno = ctx.sessione.annolavoro;
    r.righePagina = ctx.stampa.righepagina > 0 ? ctx.stampa.righepagina : 65;
    r.lire = ctx.sessione.edizione == Edition::Lire;
    // The print date is the system's, taken once.
    r.dataStampa = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (leggiDatiAzienda(ctx.archivi.archivio[3], ctx.sessione.codiceazienda, r.azienda) != 0)
        r.azienda = DatiAzienda{ctx.sessione.ragionesocialeInUso, {}, {}, {}};
    aprimc();
    if (contesto().archivi.statoarchivio != VmxOk) {
        // Reported by the open: no journal, no print.
        EsitoGiornale e;
        e.letturaFallita = true;
        e.ultimaRiga = r.primoNumero - 1;
        if (r.definitiva)
            e.definitivo = EsitoDefinitivo::NonStampato;
        return e;
    }
    if (r.definitiva)
        r.pr = contesto().archivi.archivio[4];
    EsitoGiornale e = stampaGiornale(r, contesto().archivi.archivio[8], contesto().archivi.archivio[1], superficie);
    chiudimc();
    return e;
}

UltimaStampaGiornale leggiUltimaStampaGiornale(VmxHandle pr)
{
    UltimaStampaGiornale u;
    RecProgressivi p;
    QString iv, pk;
    const int s = VmxGet(pr, 0, VmxFind, QStringLiteral("giornale"), iv, pk, p);
    controlla(s, 5, 4, 775);
    if (s == VmxOk) {
        u.letto = true;
        u.numero = p.numero;
        u.data = p.data;
    }
    return u;
}

QString dataUltimaStampaGiornale(const QString& data)
{
    return formattadata(datadiritta(data.isEmpty() ? QStringLiteral("000000") : data));
}

EsitoDefinitivo registraGiornaleDefinitivo(VmxHandle pr, std::int64_t ultimaRiga, const QString& allaData)
{
    const QString chiave = QStringLiteral("giornale");
    const QString nome = QStringLiteral("il progressivo \"giornale\"");
    Unit unit;
    if (bloccaperaggiornare(pr, chiave, 4, 774, nome) != VmxOk) {
        unit.commit();
        return EsitoDefinitivo::Errore;
    }
    RecProgressivi p;
    QString iv, pk;
    int s = VmxGet(pr, 0, VmxFind, chiave, iv, pk, p);
    EsitoDefinitivo esito = EsitoDefinitivo::Registrato;
    if (s != VmxOk) {
        segnalaletturafallita(s, 4, 775, nome);
        esito = EsitoDefinitivo::Errore;
    } else if (!p.data.isEmpty() && allaData < p.data) {
        // Moving it back would silence the warning on dates already printed
        // and propose numbers already used.
        esito = EsitoDefinitivo::Invariato;
    } else {
        p.numero = std::int32_t(std::clamp<std::int64_t>(ultimaRiga, 0, 2147483647));
        p.data = allaData;
        s = controlla(VmxPut(pr, chiave, p, VmxRewrite), 4, 4, 774);
        if (s == VmxOk)
            contesto().archivi.statoarchivio = VmxFlush(pr);
        else
            esito = EsitoDefinitivo::Errore;
    }
    VmxUnlock(pr, chiave);
    if (unit.commit() != 0)
        return EsitoDefinitivo::Errore;
    return esito;
}

}  // namespace lumera
