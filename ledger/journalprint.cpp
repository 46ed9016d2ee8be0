#include "ledger/journalprint.h"

#include "company/companydata.h"
#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/records.h"
#include "core/status.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "printing/report_frame.h"

#include <QDate>
#include <QHash>
#include <charconv>
#include <optional>

namespace lumera {

namespace {

constexpr int kLarghezza = 97;
constexpr QChar kTrattino{u'-'};
const QString kIntestazioneDescrizione =
    QStringLiteral("  Descrizione movimento                Conto                                   Dare         Avere");

// The lines are built in place, piece after piece into one string: a year's
// journal has some 1.6 million of them.

// The digits a stored text (UTF-8) begins with, without leading zeros ("0"
// for none): a number never cut, whatever its length.
QByteArrayView cifreIniziali(QByteArrayView testo)
{
    qsizetype n = 0;
    while (n < testo.size() && testo[n] >= '0' && testo[n] <= '9')
        ++n;
    qsizetype z = 0;
    while (z < n - 1 && testo[z] == '0')
        ++z;
    return n == 0 ? QByteArrayView("0") : testo.sliced(z, n - z);
}

void blanchi(QString& out, qsizetype n)
{
    if (n > 0)
        out.resize(out.size() + n, QLatin1Char(' '));
}

// Padded with blanks or cut to exactly n characters.
void aSinistraIn(QString& out, QStringView t, qsizetype n)
{
    const qsizetype k = std::min(t.size(), n);
    out.append(t.data(), k);
    blanchi(out, n - k);
}

// Right-aligned in n characters, never cut.
void aDestraIn(QString& out, QStringView t, qsizetype n)
{
    blanchi(out, n - t.size());
    out.append(t.data(), t.size());
}

// Digits right-aligned in `n` with at least one blank in front.
void conBlancoIn(QString& out, QByteArrayView cifre, qsizetype n)
{
    blanchi(out, std::max<qsizetype>(1, n - cifre.size()));
    out.append(QLatin1StringView(cifre.data(), cifre.size()));
}

bool ascii(QByteArrayView t)
{
    for (char c : t)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

void dataStampataIn(QString& out, QByteArrayView memorizzata)
{
    if (memorizzata.size() == 8 && memorizzata.front() != ' ' && ascii(memorizzata)) {
        // "yyyymmdd" as "dd/mm/yyyy"
        const char* d = memorizzata.data();
        const char data[10] = {d[6], d[7], '/', d[4], d[5], '/', d[0], d[1], d[2], d[3]};
        out.append(QLatin1StringView(data, 10));
        return;
    }
    const QString testo = QString::fromUtf8(memorizzata);
    if (testo.trimmed().isEmpty())
        blanchi(out, 10);  // a missing date leaves its column blank
    else
        aSinistraIn(out, mostradata(testo), 10);
}

// A stored text (UTF-8) padded with blanks or cut to n characters.
void aSinistraIn(QString& out, QByteArrayView t, qsizetype n)
{
    if (ascii(t)) {
        const qsizetype k = std::min(t.size(), n);
        out.append(QLatin1StringView(t.data(), k));
        blanchi(out, n - k);
    } else {
        aSinistraIn(out, QString::fromUtf8(t), n);
    }
}

// The digits of v grouped by thousands with ".", as the amount patterns
// print them.
void raggruppaIn(QString& out, std::uint64_t v)
{
    char cifre[24];
    const auto fine = std::to_chars(cifre, cifre + sizeof cifre, v).ptr;
    const int n = int(fine - cifre);
    QChar testo[32];
    int k = 0;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            testo[k++] = QLatin1Char('.');
        testo[k++] = QLatin1Char(cifre[i]);
    }
    out.append(testo, k);
}

// What formatta() gives for "##,###,##0.00" (lire: "#,###,###,###"),
// halves away from zero, computed on the fixed-point value.
QString importoTesto(Money m, bool lire)
{
    if (!m.inRange())
        return formatta(m, profiloValuta(lire).maschera(QStringLiteral("##,###,##0.00")));
    const std::int64_t raw = m.raw();
    const std::uint64_t grandezza = raw < 0 ? 0ULL - std::uint64_t(raw) : std::uint64_t(raw);
    QString out;
    out.reserve(20);
    if (lire) {
        const std::uint64_t unita = (grandezza + 5000) / 10000;
        if (unita == 0)
            return out;
        if (raw < 0)
            out.append(QLatin1Char('-'));
        raggruppaIn(out, unita);
        return out;
    }
    const std::uint64_t centesimi = (grandezza + 50) / 100;
    if (raw < 0 && centesimi != 0)
        out.append(QLatin1Char('-'));
    raggruppaIn(out, centesimi / 100);
    const int c = int(centesimi % 100);
    const QChar decimali[3] = {QLatin1Char(','), QLatin1Char(char('0' + c / 10)), QLatin1Char(char('0' + c % 10))};
    out.append(decimali, 3);
    return out;
}

void importoIn(QString& out, Money m, bool lire)
{
    if (m.isZero())
        blanchi(out, 14);
    else
        aDestraIn(out, importoTesto(m, lire), 14);
}

QString totale(Money m, bool lire)
{
    return formatta(m, profiloValuta(lire).maschera(QStringLiteral("####,###,##0.00")));
}

// At least `cifre` digits, zeros in front.
void numeroRigaIn(QString& out, std::int64_t n, int cifre)
{
    if (n < 0) {
        out += QStringLiteral("%1").arg(n, cifre, 10, QLatin1Char('0'));
        return;
    }
    char testo[24];
    const auto fine = std::to_chars(testo, testo + sizeof testo, n).ptr;
    const int k = int(fine - testo);
    for (int i = k; i < cifre; ++i)
        out.append(QLatin1Char('0'));
    out.append(QLatin1String(testo, k));
}

void primaRigaIn(QString& out, QByteArrayView dataregistrazione, QByteArrayView numerodocumento,
                 QByteArrayView datadocumento, QByteArrayView protocollo)
{
    dataStampataIn(out, dataregistrazione);
    conBlancoIn(out, cifreIniziali(numerodocumento), 7);
    out.append(QLatin1Char(' '));
    dataStampataIn(out, datadocumento);
    const QByteArrayView prot = cifreIniziali(protocollo);
    if (prot == "0")
        blanchi(out, 6);
    else
        conBlancoIn(out, prot, 6);
}

void secondaRigaIn(QString& out, QByteArrayView descrizione, const QString& conto, Money dare, Money avere, bool lire)
{
    blanchi(out, 2);
    aSinistraIn(out, descrizione, 37);
    aSinistraIn(out, conto, 30);
    importoIn(out, dare, lire);
    importoIn(out, avere, lire);
}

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
    QString out;
    out.reserve(48);
    primaRigaIn(out, dataregistrazione.toUtf8(), numerodocumento.toUtf8(), datadocumento.toUtf8(), protocollo.toUtf8());
    return out;
}

QString secondaRigaMovimento(const QString& descrizione, const QString& conto, double dare, double avere, bool lire)
{
    QString out;
    out.reserve(kLarghezza);
    secondaRigaIn(out, descrizione.toUtf8(), conto, Money::fromDouble(dare), Money::fromDouble(avere), lire);
    return out;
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
    // Each account's description, read once; looked up by the stored key.
    QHash<QByteArray, QString> conti;
    QByteArray ultimaRegistrazione;
    bool primaRegistrazione = true;
    bool fallita = false;
    int letti = 0;

    auto descrizioneConto = [&](QByteArrayView chiave) -> const QString* {
        auto it = conti.constFind(QByteArray::fromRawData(chiave.data(), chiave.size()));
        if (it != conti.constEnd())
            return &*it;
        RecPianoConti conto;
        QString descrizione;
        const int s = leggiConto(QString::fromUtf8(chiave), 0, conto, pc);
        if (s == VmxOk) {
            descrizione = conto.descrizione;
        } else {
            // Reported once; a missing account leaves its column empty, never
            // the name of the account read before it.
            controlla(s, Operazione::lettura, kArchivioPc, v.posizioneConto);
            if (s != VmxNotFound)
                return nullptr;
        }
        return &*conti.insert(chiave.toByteArray(), descrizione);
    };

    // Only the fields printed are read, as stored.
    static const QStringList campi{QStringLiteral("dataregistrazione"), QStringLiteral("numerodocumento"),
                                   QStringLiteral("datadocumento"),     QStringLiteral("protocollo"),
                                   QStringLiteral("sottoconto"),        QStringLiteral("dare"),
                                   QStringLiteral("avere"),             QStringLiteral("numeroregistrazione"),
                                   QStringLiteral("descrizione")};
    enum { kData, kNumeroDoc, kDataDoc, kProtocollo, kConto, kDare, kAvere, kRegistrazione, kDescrizione };
    const bool perNumero = v.scansione == ScansioneGiornale::PerNumero;
    const std::int64_t inizio = perNumero ? std::min<std::int64_t>(std::max<std::int64_t>(0, r.dalNumero - 1), 99999999) : 0;
    const QByteArray alla = r.allaData.toUtf8(), dalla = r.dallaData.toUtf8(), anno = r.anno.toUtf8();

    auto riga = [&](const VmxCampiLetti& m) -> bool {
        if ((++letti & 511) == 0)
            ui().ridisegna();
        const QByteArrayView dataregistrazione = m.bytes(kData);
        const Money dare = Money::fromDouble(m.number(kDare));
        const Money avere = Money::fromDouble(m.number(kAvere));
        std::int64_t numero = 0;
        if (!perNumero) {
            if (dataregistrazione.compare(alla) > 0)
                return false;
            esito.progressivoDare += dare;
            esito.progressivoAvere += avere;
            if (dataregistrazione.compare(dalla) < 0)
                return true;
        } else {
            numero = std::int64_t(Val(m.primaryKey()));
            // The scan starts after the line before the first asked for.
            if (letti == 1 && numero == inizio)
                return true;
            if (dataregistrazione.first(std::min<qsizetype>(4, dataregistrazione.size())).compare(anno) < 0)
                return true;  // a line of an earlier year, wherever it lies
        }
        const QByteArrayView registrazione = m.bytes(kRegistrazione);
        if (primaRegistrazione || registrazione != ultimaRegistrazione) {
            c.scrivi(trattini);
            ultimaRegistrazione = registrazione.toByteArray();
            primaRegistrazione = false;
        }
        const QString* conto = descrizioneConto(m.bytes(kConto));
        if (!conto) {
            fallita = true;
            return false;
        }
        QString prima;
        prima.reserve(56);
        if (v.numero == NumeroRigaGiornale::Progressivo) {
            numeroRigaIn(prima, ++esito.ultimaRiga, 7);
            prima.append(QLatin1Char(' '));
        } else if (v.numero == NumeroRigaGiornale::Riga) {
            numeroRigaIn(prima, numero, 6);
            prima.append(QLatin1Char(' '));
        }
        primaRigaIn(prima, dataregistrazione, m.bytes(kNumeroDoc), m.bytes(kDataDoc), m.bytes(kProtocollo));
        c.scrivi(prima);
        QString seconda;
        seconda.reserve(kLarghezza);
        secondaRigaIn(seconda, m.bytes(kDescrizione), *conto, dare, avere, r.lire);
        c.scrivi(seconda);
        ++esito.righe;
        c.controllaPagina();
        esito.periodoDare += dare;
        esito.periodoAvere += avere;
        return true;
    };

    // By date: the year sorts before every key of the year. The end of the
    // index and a stop both end the print well.
    int s = perNumero ? vmxLeggiCampi(mc, 0, chiaveNumerata(inizio), campi, riga)
                      : vmxLeggiCampi(mc, 12, r.anno, campi, riga);
    if (s == VmxNotFound)
        s = VmxOk;
    if (s != VmxOk)
        controlla(s, Operazione::lettura, kArchivioMc, v.posizioneLettura);
    if (fallita || s != VmxOk) {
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
    r.lire = profiloEdizione(ctx.sessione.edizione).lire();
    // The print date is the system's, taken once.
    r.dataStampa = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (leggiDatiAzienda(ctx.archivi.archivio[kArchivioAzienda], ctx.sessione.codiceazienda, r.azienda) != 0)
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
        r.pr = contesto().archivi.archivio[kArchivioPr];
    EsitoGiornale e = stampaGiornale(r, contesto().archivi.archivio[kArchivioMc], contesto().archivi.archivio[kArchivioPc], superficie);
    chiudimc();
    return e;
}

UltimaStampaGiornale leggiUltimaStampaGiornale(VmxHandle pr)
{
    UltimaStampaGiornale u;
    const Letto<RecProgressivi> p = Archivio<RecProgressivi>(pr).leggi(QStringLiteral("giornale"), 775);
    if (p.trovato()) {
        u.letto = true;
        u.numero = p.record.numero;
        u.data = p.record.data;
    }
    return u;
}

QString dataUltimaStampaGiornale(const QString& data)
{
    return formattadata(datadiritta(data.isEmpty() ? QStringLiteral("000000") : data));
}

EsitoDefinitivo esitoDefinitivo(EsitoRiscrittura e)
{
    switch (e) {
    case EsitoRiscrittura::Scritto: return EsitoDefinitivo::Registrato;
    case EsitoRiscrittura::Invariato: return EsitoDefinitivo::Invariato;
    case EsitoRiscrittura::Errore: break;
    }
    return EsitoDefinitivo::Errore;
}

EsitoDefinitivo registraGiornaleDefinitivo(VmxHandle pr, std::int64_t ultimaRiga, const QString& allaData)
{
    const EsitoRiscrittura e = riscriviprogressivo(pr, QStringLiteral("giornale"), 775, 774, false, [&](RecProgressivi& p) {
        // Moving it back would silence the warning on dates already printed
        // and propose numbers already used.
        if (!p.data.isEmpty() && allaData < p.data)
            return false;
        p.numero = std::int32_t(std::clamp<std::int64_t>(ultimaRiga, 0, 2147483647));
        p.data = allaData;
        return true;
    });
    return esitoDefinitivo(e);
}

}  // namespace lumera
