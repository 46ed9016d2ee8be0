#include "vat/settlement.h"

#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/counters.h"
#include "core/edition.h"
#include "core/engine/unit.h"
#include "core/records.h"
#include "core/ui.h"
#include "vat/codiciiva.h"

#include <QHash>
#include <QSet>
#include <tuple>

namespace lumera {
namespace {
constexpr int kPosizioneSaldiPosizione = 447;
const QString kChiaveSaldi = QStringLiteral("1");

double& elementoRecord(RecSaldiIva& r, int n)
{
    double* campi[] = {&r.saldo1, &r.saldo2, &r.saldo3, &r.saldo4,  &r.saldo5,  &r.saldo6, &r.saldo7,
                       &r.saldo8, &r.saldo9, &r.saldo10, &r.saldo11, &r.saldo12, &r.creditoannoprecedente};
    return *campi[n - 1];
}

// Floor division of 128-bit integers.
__int128 divisioneIntera(__int128 a, __int128 b)
{
    __int128 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// The three fields each register line gives the settlement.
const QStringList kCampi{QStringLiteral("mese"), QStringLiteral("codiva"), QStringLiteral("imponibile"),
                         QStringLiteral("importoiva")};

// The first slot of each code, upper case against upper case.
QHash<QString, int> primoSlotPerCodice(const TabellaSlotIva& slot)
{
    QHash<QString, int> h;
    for (int n = 0; n < kSlotIva; ++n)
        if (!slot[n].vuoto() && !h.contains(slot[n].codice.toUpper()))
            h.insert(slot[n].codice.toUpper(), n);
    return h;
}

// The lines a scan reads, chosen by the store: the months as stored
// ("01".."12") of the period or of the ventilation base (every month for the
// whole year), and the one register's when the request names it.
QList<VmxCondizione> righeLette(const RichiestaLiquidazione& r, bool baseVentilazione)
{
    QList<VmxCondizione> filtro;
    if (!r.tuttoLAnno) {
        QStringList mesi;
        for (int m = 1; m <= 12; ++m) {
            const QString mese = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
            if (baseVentilazione ? nellaBaseVentilazione(r, mese) : nelPeriodo(r, mese))
                mesi << mese;
        }
        filtro.append({QStringLiteral("mese"), mesi});
    }
    if (r.registro)
        filtro.append({QStringLiteral("registro"), {*r.registro}});
    return filtro;
}

// Reads the lines of register `archivio` meeting `filtro`; onRow gets (mese,
// codiva, imponibile, iva). A read failing other than at the end is reported
// at `posizione`.
template <class F>
int leggiRegistro(VmxHandle h, NumeroArchivio archivio, int posizione, const QList<VmxCondizione>& filtro, F onRow)
{
    const int s = vmxLeggiCampiDove(h, kCampi, filtro, [&](const VmxCampiLetti& l) {
        onRow(l.text(0), l.text(1), Money::fromDouble(l.number(2)), Money::fromDouble(l.number(3)));
        return true;
    });
    if (s == VmxNotFound)
        return VmxOk;
    controlla(s, Operazione::lettura, archivio, posizione);
    return s;
}
}  // namespace

// ---- The balances record ---------------------------------------------------

int leggiSaldiIva(VmxHandle si, int posizione, SaldiIva& saldi)
{
    saldi = SaldiIva{};
    Letto<RecSaldiIva> l = Archivio<RecSaldiIva>(si).leggi(kChiaveSaldi, posizione);
    if (l.stato != VmxOk)
        return l.stato;
    for (int n = 1; n <= 13; ++n)
        saldi[n] = Money::fromDouble(elementoRecord(l.record, n));
    return VmxOk;
}

int scriviElementoSaldiIva(VmxHandle si, int elemento, Money valore, int posizione)
{
    if (elemento < 1 || elemento > 13)
        return VmxBadValue;
    const QString nome = QStringLiteral("il record \"1\" dei saldi iva");
    const Archivio<RecSaldiIva> saldi(si);
    return inUnita([&] {
        int s = saldi.bloccaPerAggiornare(kChiaveSaldi, posizione, nome);
        if (s != VmxOk)
            return s;
        Letto<RecSaldiIva> l = saldi.leggi(kChiaveSaldi);
        s = l.stato;
        if (s != VmxOk) {
            segnalaletturafallita(s, kArchivioSi, posizione, nome);
        } else {
            elementoRecord(l.record, elemento) = valore.toDouble();
            s = saldi.riscrivi(kChiaveSaldi, l.record, posizione);
            if (s == VmxOk)
                saldi.scriviSuDisco();
        }
        saldi.sblocca(kChiaveSaldi);
        return s;
    });
}

int scriviElementoSaldiIvaInUso(int elemento, Money valore, int posizione)
{
    ArchivioProprio<RecSaldiIva> si;
    const int s = si.apri(34);
    if (s != VmxOk)
        return s;
    return scriviElementoSaldiIva(si.handle(), elemento, valore, posizione);
}

int elementoPrecedente(int periodo) { return periodo <= 1 || periodo > 12 ? kCreditoAnnoPrecedente : periodo - 1; }

Money saldoPrecedente(const SaldiIva& saldi, int periodo) { return saldi[elementoPrecedente(periodo)]; }

// ---- The request -----------------------------------------------------------

RichiestaLiquidazione richiestaPeriodica(bool trimestrale, int periodo)
{
    RichiestaLiquidazione r;
    r.trimestrale = trimestrale;
    r.periodo = periodo;
    r.elementoSaldi = elementoPrecedente(periodo);
    r.titolo = QString(28, QLatin1Char(' ')) + QStringLiteral("LIQUIDAZIONE IVA  ") +
               (trimestrale ? QStringLiteral("%1° Trimestre").arg(periodo) : QStringLiteral("Mese: {mese}")) +
               QStringLiteral("  Anno: {anno}");
    // 971..993 in key order, "07"/"08" sharing 978 and "09"/"10" 979.
    for (int n = 0; n < kSlotIva; ++n)
        r.posizioni.slot[n] = n <= 7 ? 971 + n : n <= 10 ? 978 + (n - 7) / 2 : 969 + n;
    r.posizioni.saldi = 994;
    r.posizioni.codiceMancante = trimestrale ? 995 + periodo : 995;
    r.posizioni.scansione = {1040, 1041, 1042};
    return r;
}

namespace {
// The blocks of the year's report; slot n's read at `primoSlot` + n.
void comeAnnuale(RichiestaLiquidazione& r, int primoSlot)
{
    r.spazioDopoAliquote = true;
    for (int n = 0; n < kSlotIva; ++n)
        r.posizioni.slot[n] = primoSlot + n;
}
}  // namespace

RichiestaLiquidazione richiestaAnnuale()
{
    RichiestaLiquidazione r;
    r.tuttoLAnno = true;
    r.elementoSaldi = kCreditoAnnoPrecedente;
    r.saldiDopoRegistri = true;
    r.titolo = QString(35, QLatin1Char(' ')) + QStringLiteral("LIQUIDAZIONE IVA Anno: {anno}");
    r.note = false;
    comeAnnuale(r, 1001);
    r.posizioni.codiceMancante = 1026;
    r.posizioni.saldi = 1027;
    r.posizioni.scansione = {1028, 1029, 1030};
    return r;
}

RichiestaLiquidazione richiestaRegistro(bool trimestrale, int periodo, const QString& registro)
{
    // The period's settlement, with the year's blocks, on one register.
    RichiestaLiquidazione r = richiestaPeriodica(trimestrale, periodo);
    r.registro = registro;
    r.titolo.remove(0, 6).append(QStringLiteral("  Registro: {registro}"));  // 22 blanks before it
    comeAnnuale(r, 1111);
    r.corrispettivi = Corrispettivi::SoloIva;
    r.esentiAcquistiConIva = true;
    r.posizioni.codiceMancante = 0;  // nothing is ventilated
    r.posizioni.saldi = 1136;
    r.posizioni.scansione = {1138, 1139, 1141};
    return r;
}

namespace {
// The two-digit text of month m, without building a string per line.
bool eMese(const QString& mese, int m)
{
    return mese.size() == 2 && mese[0] == QChar(u'0' + m / 10) && mese[1] == QChar(u'0' + m % 10);
}
}  // namespace

bool nelPeriodo(const RichiestaLiquidazione& r, const QString& mese)
{
    if (r.tuttoLAnno)
        return true;
    if (!r.trimestrale)
        return eMese(mese, r.periodo);
    const int m = mese.toInt();
    return mese.size() == 2 && m >= 3 * r.periodo - 2 && m <= 3 * r.periodo;
}

bool nellaBaseVentilazione(const RichiestaLiquidazione& r, const QString& mese)
{
    if (r.tuttoLAnno)
        return true;
    if (!r.trimestrale) {
        // Compared as texts, as the months are stored.
        const char16_t fine[2] = {char16_t(u'0' + r.periodo / 10), char16_t(u'0' + r.periodo % 10)};
        return QStringView(mese).compare(QStringView(fine, 2)) <= 0;
    }
    return mese.toInt() < 3 * r.periodo + 1;
}

// ---- Sections ------------------------------------------------------------------

Sezione sezione(const TabellaSlotIva& slot, const SommeSlot& somme, LatoRegistro lato, TipoSezione tipo,
                bool esentiConIva)
{
    Sezione s;
    s.tipo = tipo;
    for (int n = 0; n < kSlotIva; ++n) {
        const SlotIva& v = slot[n];
        const bool movimento = !somme.imponibile[n].isZero() || !somme.iva[n].isZero();
        bool prende = false;
        switch (tipo) {
        case TipoSezione::Normale:
            // A sale on a non-deductible code is VAT owed like any other sale.
            prende = movimento && v.aliquota != 0 && (lato == LatoRegistro::Vendite || v.indetraibile == 0);
            break;
        case TipoSezione::Indetraibile:
            prende = movimento && v.aliquota != 0 && v.indetraibile > 0;
            break;
        case TipoSezione::Esente:
            prende = v.aliquota == 0 && (esentiConIva && lato == LatoRegistro::Acquisti ? movimento
                                                                                         : !somme.imponibile[n].isZero());
            break;
        case TipoSezione::Corrispettivi:
            prende = movimento;
            break;
        }
        if (!prende)
            continue;
        s.slot.push_back(n);
        s.imponibile += somme.imponibile[n];
        if (tipo != TipoSezione::Esente)
            s.iva += somme.iva[n];
    }
    return s;
}

// ---- Ventilation and rounding --------------------------------------------------

Money ivaVentilata(Money sommaSlot, Money importo, Money base, double aliquota, bool lire)
{
    const Money rate = Money::fromDouble(aliquota);
    if (base.raw() <= 0 || !sommaSlot.inRange() || !importo.inRange() || !rate.inRange())
        return Money::outOfRange();
    // iva = somma * importo / base / (1 + rate/100) * rate/100, in raw units.
    const __int128 num = __int128(sommaSlot.raw()) * importo.raw() * rate.raw();
    const __int128 den = __int128(base.raw()) * (rate.raw() + 100 * Money::Scale);
    if (den <= 0)
        return Money::outOfRange();
    // Rounded half up to the home currency's smallest unit: the cent, or the Lira.
    const std::int64_t passo = Money::Scale / profiloValuta(lire).unitaMinime(Money::fromUnits(1));
    const __int128 unita = divisioneIntera(2 * num + passo * den, 2 * passo * den);
    return Money::fromRaw(std::int64_t(unita * passo));
}

Money arrotondaTotale(Money x, bool lire)
{
    return roundMoney(x, profiloValuta(lire).totaliLiquidazione);
}

// ---- The settlement ------------------------------------------------------------

Liquidazione calcolaLiquidazione(const RichiestaLiquidazione& r, const ArchiviLiquidazione& a)
{
    Liquidazione l;
    l.richiesta = r;
    if (r.ventilazione && r.importoCorrispettivi.raw() <= 0) {
        ui().message(QStringLiteral("Non è stato inserito l'importo"), QStringLiteral("Errore"), Icon::Exclamation);
        l.stato = VmxBadValue;
        l.importoMancante = true;
        return l;
    }
    BusyScope clessidra;
    if ((l.stato = leggiSlotIva(a.civa, r.posizioni.slot, l.slot)) != VmxOk)
        return l;
    if (!r.saldiDopoRegistri && (l.stato = leggiSaldiIva(a.si, r.posizioni.saldi, l.saldi)) != VmxOk)
        return l;

    const QHash<QString, int> primo = primoSlotPerCodice(l.slot);
    const QList<VmxCondizione> periodo = righeLette(r, false);
    auto scorri = [&](VmxHandle h, NumeroArchivio archivio, int lato, auto onRow) {
        return leggiRegistro(h, archivio, r.posizioni.scansione[size_t(lato)], periodo,
                             [&](const QString& mese, const QString& codiva, Money imp, Money iva) {
                                 if (nelPeriodo(r, mese))
                                     onRow(codiva, imp, iva);
                             });
    };
    auto somma = [&](SommeSlot& s, VmxHandle h, NumeroArchivio archivio, int lato) {
        return scorri(h, archivio, lato, [&](const QString& codiva, Money imp, Money iva) {
            if (codiva.isEmpty())
                return;
            const auto it = primo.constFind(codiva.toUpper());
            if (it == primo.constEnd())
                return;
            s.imponibile[*it] += imp;
            s.iva[*it] += iva;
        });
    };
    if ((l.stato = somma(l.acquisti, a.ia, kArchivioIa, 0)) != VmxOk)
        return l;
    if ((l.stato = somma(l.vendite, a.iv, kArchivioIv, 1)) != VmxOk)
        return l;
    l.ivaacquisti = sezione(l.slot, l.acquisti, LatoRegistro::Acquisti, TipoSezione::Normale).iva;
    l.ivavendite = sezione(l.slot, l.vendite, LatoRegistro::Vendite, TipoSezione::Normale).iva;

    if (r.ventilazione) {
        // The base: purchases from January on deductible codes with a rate.
        QHash<QString, int> esatto;  // the index's rule: exact, case counting
        for (int n = 0; n < kSlotIva; ++n)
            if (!l.slot[n].vuoto() && !esatto.contains(l.slot[n].codice))
                esatto.insert(l.slot[n].codice, n);
        QSet<QString> mancanti;
        SommeSlot base;
        l.stato = leggiRegistro(a.ia, kArchivioIa, r.posizioni.scansione[0], righeLette(r, true),
                                [&](const QString& mese, const QString& codiva, Money imp, Money iva) {
            if (!nellaBaseVentilazione(r, mese))
                return;
            const auto e = esatto.constFind(codiva);
            if (e == esatto.constEnd()) {
                if (!mancanti.contains(codiva)) {
                    mancanti.insert(codiva);
                    controlla(VmxNotFound, Operazione::lettura, kArchivioCiva, r.posizioni.codiceMancante);
                }
                return;
            }
            const SlotIva& v = l.slot[*e];
            if (v.indetraibile != 0 || v.aliquota <= 0 || r.esclusi.contains(codiva))
                return;
            const int n = primo.value(codiva.toUpper());
            base.imponibile[n] += imp;
            base.iva[n] += iva;
        });
        if (l.stato != VmxOk)
            return l;
        Money totale;
        bool righe = false;
        for (int n = 0; n < kSlotIva; ++n) {
            totale += base.imponibile[n] + base.iva[n];
            righe = righe || base.imponibile[n].raw() > 0;
        }
        if (righe && totale.raw() <= 0) {
            ui().message(QStringLiteral("Ventilazione impossibile: il totale degli acquisti è zero"), QStringLiteral("Errore"),
                         Icon::Exclamation);
            l.ventilazioneImpossibile = true;
            l.stato = VmxBadValue;
            return l;
        }
        for (int n = 0; n < kSlotIva; ++n) {
            if (base.imponibile[n].raw() <= 0)
                continue;
            const Money v = ivaVentilata(base.imponibile[n] + base.iva[n], r.importoCorrispettivi, totale,
                                         l.slot[n].aliquota, r.lire);
            l.ventilazione.push_back({l.slot[n].aliquota, v});
            l.totaleVentilazione += v;
        }
        l.ivacorrispettivi = l.totaleVentilazione;
    } else if (r.corrispettivi == Corrispettivi::SoloIva) {
        // Whatever the code, also one the table does not hold.
        if ((l.stato = scorri(a.ic, kArchivioIc, 2, [&](const QString&, Money, Money iva) { l.ivacorrispettivi += iva; })) != VmxOk)
            return l;
    } else {
        if ((l.stato = somma(l.corrispettivi, a.ic, kArchivioIc, 2)) != VmxOk)
            return l;
        l.ivacorrispettivi = sezione(l.slot, l.corrispettivi, LatoRegistro::Corrispettivi, TipoSezione::Corrispettivi).iva;
    }
    if (r.arrotonda || r.lire) {
        l.ivaacquisti = arrotondaTotale(l.ivaacquisti, r.lire);
        l.ivavendite = arrotondaTotale(l.ivavendite, r.lire);
        l.ivacorrispettivi = arrotondaTotale(l.ivacorrispettivi, r.lire);
    }
    if (r.saldiDopoRegistri && (l.stato = leggiSaldiIva(a.si, r.posizioni.saldi, l.saldi)) != VmxOk)
        return l;
    if (r.elementoSaldi >= 1 && r.elementoSaldi <= kCreditoAnnoPrecedente)
        l.saldoprecedente = l.saldi[size_t(r.elementoSaldi)];
    l.saldoliquidazione = l.saldoprecedente + l.ivaacquisti - l.ivavendite - l.ivacorrispettivi;
    return l;
}

// ---- The VAT position ------------------------------------------------------------

SituazioneIva calcolaSituazione(bool trimestrale, int periodo, const ArchiviLiquidazione& a)
{
    SituazioneIva p;
    BusyScope clessidra;
    SaldiIva saldi;
    if ((p.stato = leggiSaldiIva(a.si, kPosizioneSaldiPosizione, saldi)) != VmxOk)
        return p;
    RichiestaLiquidazione r = richiestaPeriodica(trimestrale, periodo);
    p.saldoprecedente = saldoPrecedente(saldi, periodo);

    // The deductible codes, exactly as the code index finds them: the first
    // slot holding the code.
    TabellaSlotIva slot;
    PosizioniSlotIva posizioni;
    posizioni.fill(kPosizioneSaldiPosizione);
    if ((p.stato = leggiSlotIva(a.civa, posizioni, slot)) != VmxOk)
        return SituazioneIva{p.stato, {}, {}, {}, {}, {}};
    QHash<QString, bool> detraibile;
    for (const SlotIva& v : slot)
        if (!v.vuoto() && !detraibile.contains(v.codice))
            detraibile.insert(v.codice, v.indetraibile == 0);

    const QList<VmxCondizione> mesi = righeLette(r, false);
    p.stato = leggiRegistro(a.ia, kArchivioIa, r.posizioni.scansione[0], mesi, [&](const QString& mese, const QString& codiva, Money, Money iva) {
        if (nelPeriodo(r, mese) && detraibile.value(codiva, false))
            p.ivaacquisti += iva;
    });
    if (p.stato == VmxOk)
        p.stato = leggiRegistro(a.iv, kArchivioIv, r.posizioni.scansione[1], mesi, [&](const QString& mese, const QString&, Money, Money iva) {
            if (nelPeriodo(r, mese))
                p.ivavendite += iva;
        });
    if (p.stato == VmxOk)
        p.stato = leggiRegistro(a.ic, kArchivioIc, r.posizioni.scansione[2], mesi, [&](const QString& mese, const QString&, Money, Money iva) {
            if (nelPeriodo(r, mese))
                p.ivacorrispettivi += iva;
        });
    if (p.stato != VmxOk)
        return SituazioneIva{p.stato, {}, {}, {}, {}, {}};
    p.risultato = p.saldoprecedente + p.ivaacquisti - p.ivavendite - p.ivacorrispettivi;
    return p;
}

// ---- On the company-year in use ------------------------------------------------

namespace {
struct ArchiviAperti {
    ArchivioAperto si, ia, iv, ic;
    int stato = VmxOk;
    ArchiviLiquidazione handles(VmxHandle civa) const { return {civa, si.h, ia.h, iv.h, ic.h}; }
    explicit ArchiviAperti(bool corrispettivi)
    {
        for (auto [arch, numero, pos] : {std::tuple{&si, kArchivioSi, 34}, std::tuple{&ia, kArchivioIa, 23},
                                         std::tuple{&iv, kArchivioIv, 25}, std::tuple{&ic, kArchivioIc, 24}}) {
            if (!corrispettivi && arch == &ic)
                continue;
            if (stato == VmxOk)
                stato = apriAnnoCorrente(*arch, numero, pos);
        }
    }
};
}  // namespace

bool registraCreditoInUso(const QString& cifre)
{
    bool ok = false;
    const qlonglong n = cifre.trimmed().toLongLong(&ok);
    if (cifre.trimmed().isEmpty() || !ok || n < 0) {
        ui().message(QStringLiteral("Non è stato inserito l'importo"), QStringLiteral("Errore"), Icon::Exclamation);
        return false;
    }
    return scriviElementoSaldiIvaInUso(kCreditoAnnoPrecedente, Money::fromUnits(n), 448) == VmxOk;
}

Liquidazione calcolaLiquidazioneInUso(const RichiestaLiquidazione& r)
{
    if (r.ventilazione && r.importoCorrispettivi.raw() <= 0)
        return calcolaLiquidazione(r, {});  // the message only: nothing opened
    ArchiviAperti aperti(!r.ventilazione);
    if (aperti.stato != VmxOk) {
        Liquidazione l;
        l.richiesta = r;
        l.stato = aperti.stato;
        return l;
    }
    return calcolaLiquidazione(r, aperti.handles(archivioCodiciIva()));
}

SituazioneIva calcolaSituazioneInUso(bool trimestrale, int periodo)
{
    ArchiviAperti aperti(true);
    if (aperti.stato != VmxOk)
        return SituazioneIva{aperti.stato, {}, {}, {}, {}, {}};
    return calcolaSituazione(trimestrale, periodo, aperti.handles(archivioCodiciIva()));
}

}  // namespace lumera
