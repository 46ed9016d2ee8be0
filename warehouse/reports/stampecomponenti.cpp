#include "warehouse/reports/stampecomponenti.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/format.h"
#include "printing/report_frame.h"
#include "warehouse/componenti.h"

#include <QHash>

namespace lumera {
namespace {

constexpr int kPosAperturaMp = 3005;

QString spazi(int n) { return QString(n, QLatin1Char(' ')); }

Money m(double d) { return Money::fromDouble(d); }

bool stessoCodice(const QString& a, const QString& b)
{
    auto senzaCoda = [](const QString& s) {
        qsizetype n = s.size();
        while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
            --n;
        return QStringView(s).left(n);
    };
    return senzaCoda(a).compare(senzaCoda(b), Qt::CaseInsensitive) == 0;
}

int posizioneLettura(StampaComponenti t)
{
    switch (t) {
    case StampaComponenti::Magazzino: return kPosLetturaMagazzinoComponenti;
    case StampaComponenti::FuoriScorta: return kPosLetturaFuoriScortaComponenti;
    case StampaComponenti::Inventario: return kPosLetturaInventarioComponenti;
    }
    return 0;
}

const QStringList& campiComponente()
{
    static const QStringList c{QStringLiteral("descrizione"),   QStringLiteral("categoria"),
                               QStringLiteral("unitamisura"),   QStringLiteral("prezzo"),
                               QStringLiteral("esistenzainiziale"), QStringLiteral("carico"),
                               QStringLiteral("valorecarico"),  QStringLiteral("scarico"),
                               QStringLiteral("esistenzafinale"), QStringLiteral("scortaminima")};
    return c;
}

ComponenteStampato letto(const VmxCampiLetti& r)
{
    ComponenteStampato c;
    c.codice = r.primaryKey();
    c.descrizione = r.text(0);
    c.categoria = r.text(1);
    c.unitamisura = r.text(2);
    c.prezzo = r.number(3);
    c.esistenzainiziale = m(r.number(4));
    c.carico = m(r.number(5));
    c.valorecarico = m(r.number(6));
    c.scarico = m(r.number(7));
    c.esistenzafinale = m(r.number(8));
    c.scortaminima = m(r.number(9));
    return c;
}

QString cifraLire(Money valore, bool lire)
{
    // Parsed once: a year's movements format three figures each.
    static const FormatoNumero lireIntere(profiloEdizione(Edition::Lire).maschera(QStringLiteral("###,###,##0.00")));
    return (lire ? lireIntere : formatoQuantita())(valore);
}

// A number field of 14: whole however wide, apart from the column before.
void accodaCampo(QString& riga, Money valore, bool lire)
{
    accodaColonna(riga, colonnaCifra(0, 14), cifraLire(valore, lire));
}

}  // namespace

FormaStampaComponenti formaStampaComponenti(const RichiestaStampaComponenti& r)
{
    switch (r.tipo) {
    case StampaComponenti::Magazzino:
        return {93, 23, QStringLiteral("MAGAZZINO COMPONENTI"),
                {QStringLiteral("Codice       Descrizione"),
                 QStringLiteral("      UM       Es.iniz.        Carico    Val.Carico       Scarico     Es.finale        Scorta")},
                6};
    case StampaComponenti::FuoriScorta:
        return {70, 13, QStringLiteral("COMPONENTI FUORI SCORTA"),
                {QString::fromUtf8("Codice        Descrizione                          Quantità")}, 0};
    case StampaComponenti::Inventario:
        return {93, 18, QStringLiteral("INVENTARIO MAGAZZINO COMPONENTI"),
                {r.valorizzazione == Valorizzazione::PrezzoMedioAcquisto
                     ? QStringLiteral("Codice        Descrizione                        Esistenza  Valore (prezzo medio acquisto)")
                     : QStringLiteral("Codice       Descrizione                         Esistenza  Valore (prezzo d'acquisto)")},
                2};
    }
    return {};
}

bool componenteStampato(const ComponenteStampato& c, const RichiestaStampaComponenti& r)
{
    if (c.categoria == kCategoriaEsclusa)
        return false;
    if (!r.categoria.isEmpty() && c.categoria.compare(r.categoria, Qt::CaseInsensitive) != 0)
        return false;
    switch (r.tipo) {
    case StampaComponenti::Magazzino: return true;
    case StampaComponenti::FuoriScorta: return !c.scortaminima.isZero() && c.esistenzafinale < c.scortaminima;
    case StampaComponenti::Inventario: return !c.esistenzafinale.isZero();
    }
    return false;
}

Money valoreInventarioComponente(const ComponenteStampato& c, Valorizzazione v, bool lire)
{
    const Rounding regola = arrotondamentoLista(lire);
    if (v == Valorizzazione::PrezzoMedioAcquisto)
        return c.carico.isZero() ? Money() : multiplyDivideRound(c.esistenzafinale, c.valorecarico, c.carico, regola);
    return multiplyDoubleRound(c.esistenzafinale, c.prezzo, regola);
}

namespace {

void aggiungiValore(const ComponenteStampato& c, Valorizzazione v, FineSum& totale)
{
    if (v != Valorizzazione::PrezzoMedioAcquisto)
        totale.addTimes(c.esistenzafinale, c.prezzo);
    else if (!c.carico.isZero())
        totale.add(c.esistenzafinale, c.valorecarico, c.carico);
}

}  // namespace

QString campoComponenti(Money valore, bool importoLire) { return aDestra(cifraLire(valore, importoLire), 14); }

QStringList righeComponente(const ComponenteStampato& c, const RichiestaStampaComponenti& r, bool lire,
                            TotaliComponenti& t)
{
    switch (r.tipo) {
    case StampaComponenti::Magazzino: {
        const Money v[6] = {c.esistenzainiziale, c.carico, c.valorecarico, c.scarico, c.esistenzafinale, c.scortaminima};
        QString seconda = spazi(6) + aSinistra(c.unitamisura, 3);
        for (int i = 0; i < 6; ++i) {
            t[size_t(i)] += v[i];
            accodaCampo(seconda, v[i], lire && i == 2);
        }
        return {aSinistra(c.codice, 14) + c.descrizione, seconda};
    }
    case StampaComponenti::FuoriScorta: {
        QString riga = inizioRigaArticolo(c.codice, c.descrizione);
        accodaCampo(riga, c.esistenzafinale - c.scortaminima, false);
        return {riga};
    }
    case StampaComponenti::Inventario: {
        // The line shows the exact value rounded once; the total adds the
        // exact values and is rounded once too.
        const Money valore = valoreInventarioComponente(c, r.valorizzazione, lire);
        t[0] += c.esistenzafinale;
        aggiungiValore(c, r.valorizzazione, t.valori);
        t[1] = t.valori.rounded(arrotondamentoLista(lire));
        QString riga = inizioRigaArticolo(c.codice, c.descrizione, 30);
        accodaCampo(riga, c.esistenzafinale, false);
        accodaCampo(riga, valore, lire);
        return {riga};
    }
    }
    return {};
}

QString rigaTotaliComponenti(const TotaliComponenti& t, const RichiestaStampaComponenti& r, bool lire)
{
    if (r.tipo == StampaComponenti::Inventario) {
        QString riga = spazi(44);
        accodaCampo(riga, t[0], false);
        accodaCampo(riga, t[1], lire);
        return riga;
    }
    QString riga = spazi(9);
    for (int i = 0; i < 6; ++i)
        accodaCampo(riga, t[size_t(i)], lire && i == 2);
    return riga;
}

EsitoStampaComponenti stampaComponentiInUso(const RichiestaStampaComponenti& r, bool anteprima,
                                            SuperficieStampa& superficie)
{
    EsitoStampaComponenti e;
    ArchivioAperto cp;
    if (apriArchivioComponenti(cp) != VmxOk) {
        e.letturaFallita = true;
        return e;
    }
    const AmbienteStampaMagazzino ambiente = AmbienteStampaMagazzino::dalContesto(anteprima);
    const FormaStampaComponenti forma = formaStampaComponenti(r);
    CorniceStampa c(superficie);
    intestazioneLista(c, ambiente, forma.regola, spazi(forma.spazi) + forma.titolo + QStringLiteral("  ") + r.categoria,
                      forma.colonne);
    static_cast<EsitoStampaMagazzino&>(e) = stampaInCornice(
        c, anteprima, kArchivioCp, posizioneLettura(r.tipo), [&] { cp.chiudi(); },
        [&](CorniceStampa& cornice) {
            return vmxLeggiCampi(cp.h, 0, QString(), campiComponente(), [&](const VmxCampiLetti& l) {
                const ComponenteStampato componente = letto(l);
                if (!componenteStampato(componente, r))
                    return true;
                const QStringList righe = righeComponente(componente, r, ambiente.lire, e.totali);
                for (qsizetype i = 0; i + 1 < righe.size(); ++i)
                    cornice.scrivi(righe[i]);
                cornice.riga(righe.back());
                ++e.componenti;
                return true;
            });
        },
        [&] {
            if (!forma.totali)
                return QStringList();
            return QStringList{c.regola(), rigaTotaliComponenti(e.totali, r, ambiente.lire)};
        });
    return e;
}

// ---- STAMOVCO ------------------------------------------------------------------------

QString dallaDataMovimentiComponenti(const QString& dalla)
{
    const Sessione& s = contesto().sessione;
    return dataLasciata(dalla, s.mascheradata, s.dataoggi);
}

IntervalloMovimenti intervalloMovimentiComponenti(const QString& dalla, const QString& alla)
{
    IntervalloMovimenti i{dallaDataMovimentiComponenti(dalla), alla};
    if (Val(i.alla) == 0)
        i.alla = i.dalla;
    return i;
}

QString colonneMovimentiComponenti()
{
    return QStringLiteral("Data   Codice        Descrizione                           Carico    Val.carico       Scarico");
}

QString rigaMovimentoComponente(const MovimentoComponenteStampato& mv, bool lire)
{
    // "yyyymmdd" shown "dd/mm".
    QString riga = mv.data.mid(6, 2) + QLatin1Char('/') + mv.data.mid(4, 2) + spazi(2) + aSinistra(mv.codice, 14);
    accodaColonna(riga, colonnaTesto(0, 30), mv.descrizione);
    if (mv.carico.isZero())
        riga += spazi(14);
    else
        accodaCampo(riga, mv.carico, false);
    accodaCampo(riga, mv.valorecarico, lire);
    if (mv.scarico.isZero())
        riga += spazi(14);
    else
        accodaCampo(riga, mv.scarico, false);
    return riga;
}

QString rigaTotaliMovimentiComponenti(Money carico, Money valore, Money scarico, bool lire)
{
    QString riga = spazi(53);
    accodaColonna(riga, colonnaCifra(0, 12), formatoQuantita()(carico));
    accodaCampo(riga, valore, lire);
    accodaCampo(riga, scarico, false);
    return riga;
}

int scorriMovimentiComponenti(VmxHandle mp, VmxHandle cp, const RichiestaMovimentiComponenti& r,
                              const std::function<void(const MovimentoComponenteStampato&)>& movimento)
{
    const QByteArray dalla = datainversa(r.dalla).toUtf8(), alla = datainversa(r.alla).toUtf8();
    // A component read failing stops the scan with its own report.
    int componenteFallito = VmxOk;
    struct Componente {
        QString codice, descrizione;
        bool escluso = false;
        bool scelto = true;  // passes the component filter
    };
    // Each stored code once: its filter, description and category.
    QHash<QByteArray, Componente> componenti;
    const QStringList campi{QStringLiteral("codicecomponente"), QStringLiteral("datamovimento"),
                            QStringLiteral("carico"), QStringLiteral("valorecarico"), QStringLiteral("scarico")};
    const int s = vmxLeggiCampi(mp, 2, QString::fromUtf8(dalla), campi, [&](const VmxCampiLetti& l) {
        const QByteArrayView data = l.bytes(1);
        if (data > QByteArrayView(alla))
            return false;
        if (data < QByteArrayView(dalla))
            return true;
        const QByteArrayView codice = l.bytes(0);
        auto it = componenti.find(codice.toByteArray());
        if (it == componenti.end()) {
            Componente c;
            c.codice = QString::fromUtf8(codice);
            c.scelto = r.codice.isEmpty() || stessoCodice(c.codice, r.codice);
            if (c.scelto) {
                const LetturaComponente lc = leggiComponente(c.codice, cp);
                if (lc.stato != VmxOk && lc.stato != VmxNotFound) {
                    componenteFallito = lc.stato;
                    return false;
                }
                c.descrizione = lc.componente.descrizione;
                c.escluso = lc.componente.categoria == kCategoriaEsclusa;
            }
            it = componenti.insert(codice.toByteArray(), c);
        }
        if (!it->scelto || it->escluso)
            return true;
        MovimentoComponenteStampato mv;
        mv.data = QString::fromLatin1(data);
        mv.codice = it->codice;
        mv.descrizione = it->descrizione;
        mv.carico = m(l.number(2));
        mv.valorecarico = m(l.number(3));
        mv.scarico = m(l.number(4));
        movimento(mv);
        return true;
    });
    if (componenteFallito != VmxOk) {
        controlla(componenteFallito, Operazione::lettura, kArchivioCp, kPosComponenteMovimenti);
        return -1;
    }
    return s == VmxOk ? int(VmxNotFound) : s;
}

EsitoMovimentiComponenti stampaMovimentiComponentiInUso(const RichiestaMovimentiComponenti& r, bool anteprima,
                                                        SuperficieStampa& superficie)
{
    EsitoMovimentiComponenti e;
    ArchivioAperto mp, cp;
    if (apriAnnoCorrente(mp, kArchivioMp, kPosAperturaMp) != VmxOk ||
        apriArchivioComponenti(cp) != VmxOk) {
        e.letturaFallita = true;
        return e;
    }
    const AmbienteStampaMagazzino ambiente = AmbienteStampaMagazzino::dalContesto(anteprima);
    CorniceStampa c(superficie);
    c.larghezza = 95;
    c.titoloReport = QStringLiteral("MOVIMENTI COMPONENTI");
    c.spaziPrimaTitolo = 18;
    c.spaziDopoTitolo = 31;
    c.nomeAzienda = ambiente.azienda;
    c.data = ambiente.data;
    c.intestazioniColonne = {colonneMovimentiComponenti()};
    c.limiteRighe = ambiente.righePagina;
    static_cast<EsitoStampaMagazzino&>(e) = stampaInCornice(
        c, anteprima, kArchivioMp, kPosLetturaMovimentiComponenti,
        [&] {
            mp.chiudi();
            cp.chiudi();
        },
        [&](CorniceStampa& cornice) {
            return scorriMovimentiComponenti(mp.h, cp.h, r, [&](const MovimentoComponenteStampato& mv) {
                cornice.riga(rigaMovimentoComponente(mv, ambiente.lire));
                e.carico += mv.carico;
                e.valorecarico += mv.valorecarico;
                e.scarico += mv.scarico;
                ++e.righe;
            });
        },
        [&] {
            return QStringList{c.regola(),
                               rigaTotaliMovimentiComponenti(e.carico, e.valorecarico, e.scarico, ambiente.lire)};
        });
    return e;
}

}  // namespace lumera
