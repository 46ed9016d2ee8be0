#include "yearend/balancesheet.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/currency.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/records.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "printing/report_frame.h"

#include <QHash>
#include <algorithm>
#include <array>

namespace lumera {
namespace {
// Status-check positions.
constexpr int kPosRiassunti[] = {1028, 1029, 1030};  // the chart source's summary accounts
constexpr int kPosScansionePiano = 1021;   // the chart read along the code index
constexpr int kPosTabellaPiano = 1022;     // the chart read for the journal source
constexpr int kPosContoMancante = 1034;    // a journal line's account missing from the chart
constexpr int kPosLetturaMc = 1037;        // the journal read
constexpr int kPosAperturaMc = 27;
constexpr int kPosChiusuraMc = 46;
constexpr int kIndiceCodice = 18;    // "pc" on codicecompleto
constexpr int kIndiceDataNumero = 12;  // "mc" on datanumero
constexpr int kLarghezzaPagina = 95;
constexpr int kLarghezzaRiga = 45;
constexpr int kLarghezzaTesto = 30;

const QString kCodiciRiassunto[] = {QStringLiteral("000010000500000"), QStringLiteral("000020000600000"),
                                    QStringLiteral("000020000700000")};

QString chiaveRiassunto(int i)
{
    static const char* const chiavi[] = {kContoClienti, kContoFornitori, kContoAgenti};
    return QString::fromLatin1(chiavi[i]);
}

bool contoRiassunto(const QString& conto)
{
    return conto == QLatin1String(kContoClienti) || conto == QLatin1String(kContoFornitori)
           || conto == QLatin1String(kContoAgenti);
}

// The summary row of a customer (0), supplier (1) or agent (2); -1 otherwise.
int rigaRiassunto(QStringView tipo)
{
    if (tipo == u"c")
        return 0;
    if (tipo == u"f")
        return 1;
    if (tipo == u"ag")
        return 2;
    return -1;
}

// Per account met in the journal: its sum and when it was first met.
struct SommaConto {
    QString chiave;
    Money somma;
};

// The accounts met, numbered in the order they were met: a table by number
// for the five-digit keys, a hash for anything else a line may hold.
class SommePerConto {
public:
    SommaConto& at(QByteArrayView chiave)
    {
        if (const int n = numeroChiaveConto(chiave); n >= 0) {
            int& i = numerati_[size_t(n)];
            if (i < 0) {
                i = int(somme_.size());
                somme_.push_back({QString::fromLatin1(chiave.data(), 5), Money()});
            }
            return somme_[size_t(i)];
        }
        const QString k = rtrim(QString::fromUtf8(chiave));
        auto it = altri_.find(k);
        if (it == altri_.end()) {
            it = altri_.insert(k, int(somme_.size()));
            somme_.push_back({k, Money()});
        }
        return somme_[size_t(*it)];
    }
    const std::vector<SommaConto>& inOrdine() const { return somme_; }

private:
    std::vector<int> numerati_ = std::vector<int>(kNumeriConto, -1);
    QHash<QString, int> altri_;
    std::vector<SommaConto> somme_;
};

struct VocePiano {
    QString tipo, natura, codice;
};

// One section of the print.
struct Sezione {
    const char* titolo;
    bool patrimoniale;
    bool positivi;  // its rows are those above 0 (assets, costs), else those below 0
    int spaziPrimaPagina, spaziSeguenti;
    const char* risultato;  // the result line it may carry
    int posizionePiano, posizioneMovimenti;
};

const Sezione kSezioni[] = {
    {"A T T I V I T A'", true, true, 20, 20, "Perdita d'esercizio", 1031, 1036},
    {"P A S S I V I T A'", true, false, 20, 20, "Utile d'esercizio", 1032, 1038},
    {"C O S T I", false, true, 24, 25, "Utile d'esercizio", 1033, 1039},
    {"R I C A V I", false, false, 25, 25, "Perdita d'esercizio", 1035, 1040},
};

bool nellaSezione(const Sezione& s, Money importo) { return s.positivi ? importo > Money() : importo < Money(); }

// Not zero to the cent, as the amount prints.
bool nonNullo(Money m) { return !roundMoney(m.abs(), Rounding::CentHalfUp).isZero(); }

}  // namespace

ValutaBilancio valutaBilancio(bool altraValuta)
{
    if (!altraValuta)
        return ValutaBilancio::Archivio;
    return profiloEdizione().lire() ? ValutaBilancio::EuroDaLire : ValutaBilancio::LireDaEuro;
}

bool importiInLire(ValutaBilancio v)
{
    if (v == ValutaBilancio::Archivio)
        return profiloEdizione().lire();
    return v == ValutaBilancio::LireDaEuro;
}

int righeDaPiano(VmxHandle pc, RigheBilancio& righe)
{
    righe = {};
    for (int i = 0; i < 3; ++i) {
        RecPianoConti v;
        const QString chiave = chiaveRiassunto(i);
        const bool letto = leggiConto(chiave, kPosRiassunti[i], v, pc) == VmxOk;
        righe.patrimoniale.push_back({chiave, letto ? Money::fromDouble(v.saldo) : Money(), QStringLiteral("0")});
    }
    const int s = vmxLeggiCampi(pc, kIndiceCodice, QStringLiteral("0"),
                                {QStringLiteral("tipo"), QStringLiteral("natura"), QStringLiteral("saldo")},
                                [&](const VmxCampiLetti& r) {
                                    if (r.bytes(0) != "s")
                                        return true;
                                    const QByteArrayView natura = r.bytes(1);
                                    auto* dove = natura == "p"   ? &righe.patrimoniale
                                                 : natura == "e" ? &righe.economico
                                                                 : nullptr;
                                    if (dove)
                                        dove->push_back({r.primaryKey(), Money::fromDouble(r.number(2)), QStringLiteral("0")});
                                    return true;
                                });
    if (s == VmxOk || s == VmxNotFound)
        return VmxOk;
    return controlla(s, Operazione::lettura, kArchivioPc, kPosScansionePiano);
}

int righeDaMovimenti(VmxHandle mc, VmxHandle pc, const QString& anno, const QString& limite, RigheBilancio& righe)
{
    righe = {};
    // The year's lines up to the limit, summed per account.
    SommePerConto somme;
    const QByteArray prefisso = anno.toUtf8();
    const QByteArray fine = limite.toUtf8();
    int s = vmxLeggiCampi(mc, kIndiceDataNumero, anno,
                          {QStringLiteral("dataregistrazione"), QStringLiteral("sottoconto"), QStringLiteral("dare"),
                           QStringLiteral("avere")},
                          [&](const VmxCampiLetti& r) {
                              // The index runs by date: the first line after the limit or of another year ends them.
                              const QByteArrayView data = r.bytes(0);
                              if (!data.startsWith(prefisso) || QByteArrayView(data.first(std::min<qsizetype>(data.size(), 8))) > fine)
                                  return false;
                              somme.at(r.bytes(1)).somma += Money::fromDouble(r.number(2)) - Money::fromDouble(r.number(3));
                              return true;
                          });
    if (s != VmxOk && s != VmxNotFound)
        return controlla(s, Operazione::lettura, kArchivioMc, kPosLetturaMc);

    QHash<QString, VocePiano> piano;
    s = vmxLeggiCampi(pc, 0, QString(), {QStringLiteral("tipo"), QStringLiteral("natura"), QStringLiteral("codicecompleto")},
                      [&](const VmxCampiLetti& r) {
                          piano.insert(r.primaryKey(), {r.text(0), r.text(1), r.text(2)});
                          return true;
                      });
    if (s != VmxOk && s != VmxNotFound)
        return controlla(s, Operazione::lettura, kArchivioPc, kPosTabellaPiano);

    for (int i = 0; i < 3; ++i)
        righe.patrimoniale.push_back({chiaveRiassunto(i), Money(), kCodiciRiassunto[i]});
    righe.economico.push_back({QStringLiteral("0"), Money(), QStringLiteral("0")});
    for (const SommaConto& c : somme.inOrdine()) {
        const auto it = piano.constFind(c.chiave);
        if (it == piano.constEnd()) {
            controlla(VmxNotFound, Operazione::lettura, kArchivioPc, kPosContoMancante);
            continue;
        }
        const int riassunto = rigaRiassunto(it->tipo);
        if (riassunto >= 0) {
            righe.patrimoniale[size_t(riassunto)].importo += c.somma;
            continue;
        }
        if (it->tipo != u"s")
            continue;
        if (it->natura == u"p")
            righe.patrimoniale.push_back({c.chiave, c.somma, it->codice});
        else if (it->natura == u"e")
            righe.economico.push_back({c.chiave, c.somma, it->codice});
    }
    ordinaconti(righe.patrimoniale);
    ordinaconti(righe.economico);
    return VmxOk;
}

void ordinaconti(std::vector<RigaBilancio>& righe)
{
    std::stable_sort(righe.begin(), righe.end(), [](const RigaBilancio& a, const RigaBilancio& b) {
        if (a.codice.isEmpty() || b.codice.isEmpty())
            return !a.codice.isEmpty() && b.codice.isEmpty();
        return a.codice < b.codice;
    });
}

void convertiRighe(std::vector<RigaBilancio>& righe, ValutaBilancio valuta, double fattore)
{
    if (valuta == ValutaBilancio::Archivio)
        return;
    for (RigaBilancio& r : righe)
        r.importo = valuta == ValutaBilancio::LireDaEuro ? lireDaEuro(r.importo, fattore == 0 ? 1.0 : fattore)
                                                         : euroDaLire(r.importo, fattore);
}

TotaliBilancio totaliBilancio(const std::vector<RigaBilancio>& righe)
{
    TotaliBilancio t;
    Money negativi;
    for (const RigaBilancio& r : righe) {
        if (r.importo > Money())
            t.positivi += r.importo;
        else
            negativi += r.importo;
    }
    t.negativi = negativi.abs();
    t.differenza = t.positivi - t.negativi;
    return t;
}

QString testoImportoBilancio(Money importo, bool lire)
{
    return formatta(importo.abs(), profiloValuta(lire).maschera(QStringLiteral("####,###,##0.00")));
}

QString rigaImportoBilancio(const QString& testo, Money importo, bool lire)
{
    static const std::vector<ColonnaRiga> colonne{colonnaTesto(0, kLarghezzaTesto),
                                                  colonnaCifra(0, kLarghezzaRiga - kLarghezzaTesto)};
    return rigaColonne(colonne, {testo, testoImportoBilancio(importo, lire)});
}

EsitoBilancio stampaBilancio(const OpzioniBilancio& o, VmxHandle pc, VmxHandle mc, SuperficieStampa& superficie)
{
    EsitoBilancio esito;
    const bool lire = importiInLire(o.valuta);
    const bool movimenti = o.fonte == FonteBilancio::Movimenti;

    CorniceStampa c(superficie);
    c.larghezza = kLarghezzaPagina;
    c.spaziDopoTitolo = 29;
    c.data = o.data;
    c.intestazioniColonne = {QStringLiteral(" ")};
    // The section's title heads only its first page.
    const Sezione* sezione = &kSezioni[0];
    bool primaPagina = true;
    c.intestazione = [&](int pagina) {
        c.spaziPrimaTitolo = primaPagina ? sezione->spaziPrimaPagina : sezione->spaziSeguenti;
        QStringList r = c.intestazioneStandard(pagina);
        if (primaPagina)
            r << QString::fromUtf8(sezione->titolo);
        primaPagina = false;
        return r;
    };
    c.titoloReport = QStringLiteral("SITUAZIONE PATRIMONIALE");
    // Nothing is read when the print can go nowhere (no printer, PDF declined).
    if (!c.inizia(o.anteprima)) {
        esito.esito = c.chiudi(QStringList{});
        return esito;
    }
    {
        BusyScope attesa;
        RigheBilancio righe;
        const int s = movimenti ? righeDaMovimenti(mc, pc, contesto().sessione.annolavoro, datainversa(o.data), righe)
                                : righeDaPiano(pc, righe);
        if (s != VmxOk) {
            // Reported by the status check: a balance sheet cut short never goes out.
            superficie.scarta();
            esito.letturaFallita = true;
            return esito;
        }
        // Balances that do not balance: the chart's opening balances, where
        // nothing else could leave the two statements apart.
        const bool sbilanciato =
            !movimenti && nonNullo(totaliBilancio(righe.patrimoniale).differenza +
                                   totaliBilancio(righe.economico).differenza);
        const double fattore = contesto().sessione.fattorecambio;
        convertiRighe(righe.patrimoniale, o.valuta, fattore);
        convertiRighe(righe.economico, o.valuta, fattore);
        esito.patrimoniale = totaliBilancio(righe.patrimoniale);
        esito.economico = totaliBilancio(righe.economico);
        if (sbilanciato)
            esito.differenzaIniziali = esito.patrimoniale.differenza + esito.economico.differenza;

        for (const Sezione& sez : kSezioni) {
            if (&sez != &kSezioni[0]) {
                sezione = &sez;
                primaPagina = true;
                if (!sez.patrimoniale)
                    c.titoloReport = QStringLiteral("PROFITTI E PERDITE");
                c.paginaNuova();
            }
            const std::vector<RigaBilancio>& lista = sez.patrimoniale ? righe.patrimoniale : righe.economico;
            const TotaliBilancio& t = sez.patrimoniale ? esito.patrimoniale : esito.economico;
            const int posizione = movimenti ? sez.posizioneMovimenti : sez.posizionePiano;

            QString contoCorrente = QStringLiteral("0");
            for (const RigaBilancio& r : lista) {
                if (!nellaSezione(sez, r.importo))
                    continue;
                RecPianoConti v;
                const bool letto = leggiConto(r.conto, posizione, v, pc) == VmxOk;
                if (letto && v.conto != contoCorrente) {
                    // A summary row opening a balance-sheet section needs no heading.
                    const bool apertura = contoCorrente == u"0";
                    contoCorrente = v.conto;
                    if (!(apertura && sez.patrimoniale && contoRiassunto(v.conto))) {
                        RecPianoConti conto;
                        c.scrivi(leggiConto(v.conto, 0, conto, pc) == VmxOk ? conto.descrizione : v.conto);
                    }
                }
                c.riga(rigaImportoBilancio(letto ? v.descrizione : r.conto, r.importo, lire));
            }

            // The tail, without a page-break test. The year's result is the
            // profit-and-loss account's; the balance sheet takes it, and
            // opening balances that do not balance their difference, each on
            // the side it evens.
            c.scrivi(regola(kLarghezzaRiga));
            const bool conDifferenza = sez.patrimoniale && !esito.differenzaIniziali.isZero();
            const Money d = conDifferenza ? -esito.economico.differenza : t.differenza;
            Money pareggio = sez.positivi ? t.positivi : t.negativi;
            const auto chiusura = [&](const QString& testo, Money importo) {
                if (!nonNullo(importo) || (sez.positivi ? importo > Money() : importo < Money()))
                    return;
                c.scrivi(rigaImportoBilancio(testo, importo, lire));
                c.scrivi(regola(kLarghezzaRiga));
                pareggio += importo.abs();
            };
            chiusura(QString::fromUtf8(sez.risultato), d);
            if (conDifferenza)
                chiusura(QStringLiteral("Saldi iniziali non quadrati"), esito.differenzaIniziali);
            c.scrivi(rigaImportoBilancio(QStringLiteral("Totale a pareggio"), pareggio, lire));
        }
    }
    esito.esito = c.chiudi(QStringList{});
    return esito;
}

EsitoBilancio stampaBilancioInUso(const OpzioniBilancio& o, SuperficieStampa& superficie)
{
    const VmxHandle pc = archivioPianoConti();
    if (o.fonte == FonteBilancio::PianoConti)
        return stampaBilancio(o, pc, 0, superficie);
    ArchivioAperto mc;
    if (apriAnnoCorrente(mc, kArchivioMc, kPosAperturaMc) != VmxOk)
        return {};
    EsitoBilancio e = stampaBilancio(o, pc, mc.h, superficie);
    controlla(mc.chiudi(), Operazione::chiusura, kArchivioMc, kPosChiusuraMc);
    return e;
}

}  // namespace lumera
