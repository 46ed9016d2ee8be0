#include "vat/annuallists.h"

#include "company/companydata.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/records.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "printing/report_frame.h"

#include <algorithm>
#include <vector>

namespace lumera {

const DescrizioneElenco kElencoFornitori{
    QStringLiteral("ia"),
    kArchivioIa,
    5,
    QStringLiteral("fornitore"),
    QStringLiteral("numerodocumento"),
    QStringLiteral("ELENCO FORNITORI"),
    QStringLiteral("                  N.  (A)Operazioni  (B)Imposte     (C)Acq.senza   (D)Acquisti non       Totale"),
    QStringLiteral("                Fatt.    imponibili     addebitate     imposta        imp.art.8/2c    (A+B+C+D)"),
    true,
    15,
    15,
    QStringLiteral("Dati relativi import."),
    1097,
    1098,
};

const DescrizioneElenco kElencoClienti{
    QStringLiteral("iv"),
    kArchivioIv,
    4,
    QStringLiteral("cliente"),
    QString(),
    QStringLiteral("ELENCO CLIENTI  "),
    QStringLiteral("                      (A)Operazioni       (B)Imposte          (C)Non imponibili          Totale"),
    QStringLiteral("                         imponibili          addebitate          ed esenti              (A+B+C)"),
    false,
    15,
    20,
    QString(),
    1099,
    1100,
};

SommeElenco& SommeElenco::operator+=(const SommeElenco& o)
{
    a += o.a;
    b += o.b;
    c += o.c;
    d += o.d;
    fatture += o.fatture;
    return *this;
}

namespace {

constexpr int kLarghezza = 95;
constexpr int kContiPerPagina = 13;
constexpr int kRighePagina = 12 + kContiPerPagina * 4 + 3;

QString blank(int n) { return QString(n, QLatin1Char(' ')); }
QString regola1() { return regola(kLarghezza); }
QString regola2() { return blank(5) + QString(90, QLatin1Char('-')); }

// A number right-aligned in its column; one wider than the column is never
// cut: the line grows, a blank still parting it from what stands before.
QString colonna(const QString& numero, int larghezza)
{
    return numero.size() > larghezza ? QLatin1Char(' ') + numero : aDestra(numero, larghezza);
}

// The lines of one account in one period, as they come.
class Periodo {
public:
    void aggiungi(Money imponibile, Money iva, QByteArrayView codice, QByteArrayView aliquota,
                  QByteArrayView numero, const std::array<QByteArray, 3>& codiciC, const QByteArray* codiceD)
    {
        const bool inC = codice == codiciC[0] || codice == codiciC[1] || codice == codiciC[2];
        const bool inD = codiceD && codice == *codiceD;
        if (inC)
            s_.c += imponibile;
        if (inD)
            s_.d += imponibile;
        if (!inC && !inD && Val(QString::fromUtf8(aliquota)) > 0) {
            s_.a += imponibile;
            s_.b += iva;
        }
        numeri_.emplace_back(numero.data(), numero.size());
    }

    // The period's columns: in the Lire edition each rounded to the
    // thousand before anything adds them.
    SommeElenco somme(bool lire, bool contaFatture)
    {
        SommeElenco s = s_;
        const ProfiloEdizione& p = profiloValuta(lire);
        for (Money* x : {&s.a, &s.b, &s.c, &s.d})
            *x = p.elencoAnnuale(*x);
        if (contaFatture) {
            std::sort(numeri_.begin(), numeri_.end());
            s.fatture = int(std::unique(numeri_.begin(), numeri_.end()) - numeri_.begin());
        }
        return s;
    }

    void svuota()
    {
        s_ = SommeElenco{};
        numeri_.clear();
    }

private:
    SommeElenco s_;
    std::vector<QByteArray> numeri_;  // no bound: an account may have any number of lines
};

class Composizione {
public:
    Composizione(const RichiestaElenco& r, SuperficieStampa& s)
        : r_(r), e_(*r.elenco), s_(s), formato_(profiloValuta(r.lire).mascheraConZero(QStringLiteral("###,###,##0.00")))
    {
    }

    void intestazione()
    {
        for (const QString& riga : intestazioneElenco(e_, r_.azienda, pagina_))
            s_.scrivirigastampa(riga);
    }

    // The account block; the page ends after its 13th account.
    void conto(const RecPianoConti& p, const SommeElenco& anno, const SommeElenco& altri)
    {
        ++numero_;
        s_.scrivirigastampa(blank(5) + aSinistra(p.descrizione, 30) + QLatin1Char(' ') + aSinistra(p.indirizzo, 30)
                            + QLatin1Char(' ') + aSinistra(p.citta, 30));
        s_.scrivirigastampa(colonna(formatta(numero_, QStringLiteral("###0")), 4) + QLatin1Char(' ')
                            + aSinistra(p.partitaiva, 11) + QLatin1Char(' ') + fatture(anno, 3) + importi(anno));
        s_.scrivirigastampa(blank(5) + QStringLiteral("PF") + blank(10) + fatture(altri, 3) + importi(altri));
        s_.scrivirigastampa(regola1());
        sommePagina_ += anno;
        sommePagina_ += altri;
        if (++contiPagina_ == kContiPerPagina) {
            riepilogo();
            s_.nuovapagina();
            ++pagina_;
            intestazione();
        }
    }

    // The closing summary after the last account.
    void chiusura()
    {
        if (!e_.rigaChiusura.isEmpty())
            s_.scrivirigastampa(e_.rigaChiusura);
        riepilogo();
    }

    int conti() const { return numero_; }
    int pagina() const { return pagina_; }
    const SommeElenco& riportati() const { return riportati_; }

private:
    // Carried-forward line, total line, rule; the carried sums take the totals.
    void riepilogo()
    {
        s_.scrivirigastampa(QStringLiteral("Riporti prec.   ") + conteggio(riportati_) + importi(riportati_));
        riportati_ += sommePagina_;
        s_.scrivirigastampa(QStringLiteral("Totali          ") + conteggio(riportati_) + importi(riportati_));
        s_.scrivirigastampa(regola1());
        sommePagina_ = SommeElenco{};
        contiPagina_ = 0;
    }

    QString fatture(const SommeElenco& s, int larghezza) const
    {
        return e_.campoNumero.isEmpty() ? blank(larghezza) : colonna(formatta(s.fatture, QStringLiteral("#0")), larghezza);
    }
    QString conteggio(const SommeElenco& s) const
    {
        return e_.campoNumero.isEmpty() ? blank(4) : colonna(formatta(s.fatture, QStringLiteral("###0")), 4);
    }
    QString importi(const SommeElenco& s) const
    {
        QString t = colonna(formatta(s.a, formato_), e_.larghezzaA);
        t += colonna(formatta(s.b, formato_), e_.larghezzaAltre);
        t += colonna(formatta(s.c, formato_), e_.larghezzaAltre);
        if (e_.colonnaD)
            t += colonna(formatta(s.d, formato_), e_.larghezzaAltre);
        t += colonna(formatta(s.totale(), formato_), e_.larghezzaAltre);
        return t;
    }

    const RichiestaElenco& r_;
    const DescrizioneElenco& e_;
    SuperficieStampa& s_;
    const QString formato_;
    int pagina_ = 1;
    int numero_ = 0;
    int contiPagina_ = 0;
    SommeElenco sommePagina_, riportati_;
};

}  // namespace

QStringList intestazioneElenco(const DescrizioneElenco& elenco, const DatiAzienda& azienda, int pagina)
{
    return {
        blank(40) + elenco.titolo + blank(32) + QStringLiteral("Pag. ") + QString::number(pagina),
        QStringLiteral("Dichiarante: ") + aSinistra(azienda.ragionesociale, 40) + blank(15)
            + QStringLiteral("Partita iva: ") + azienda.partitaiva,
        regola1(),
        QStringLiteral("     Denominazione o Rag.Sociale o Cognome e Nome   Sede, Domicilio, Via e n.civico,  Comune"),
        regola2(),
        elenco.colonne1,
        elenco.colonne2,
        QStringLiteral("N.   ") + QString(90, QLatin1Char('-')),
        QStringLiteral("Prog.  Partita iva                         Da fatture emesse nell'anno"),
        regola2(),
        QStringLiteral("     PF - da barrare se persona fisica     Da fatture emesse nell'anno precedente "),
        regola1(),
    };
}

EsitoElenco stampaElenco(const RichiestaElenco& r, VmxHandle registro, VmxHandle pc, SuperficieStampa& superficie)
{
    EsitoElenco esito;
    const DescrizioneElenco& e = *r.elenco;
    if (!superficie.iniziadocumento(false, e.titolo.trimmed())) {
        esito.esito = superficie.finedocumento();
        return esito;
    }
    BusyScope clessidra;
    superficie.nomecarattere(carattereStampaCorrente());
    superficie.corpocarattere(corpoStampaCorrente());
    // A counted page never meets the automatic break; the name lines are the widest.
    superficie.riservaRighe(kRighePagina);
    superficie.riservaColonne(97);

    Composizione c(r, superficie);
    c.intestazione();

    const std::array<QByteArray, 3> codiciC{r.codiciC[0].toUtf8(), r.codiciC[1].toUtf8(), r.codiciC[2].toUtf8()};
    const QByteArray codiceD = r.codiceD.toUtf8();
    const QByteArray annoDue = r.anno.right(2).toUtf8();
    const bool contaFatture = !e.campoNumero.isEmpty();

    QStringList campi{e.campoConto, QStringLiteral("datadocumento"), QStringLiteral("codiva"), QStringLiteral("aliquota"),
                      QStringLiteral("imponibile"), QStringLiteral("importoiva")};
    if (contaFatture)
        campi << e.campoNumero;

    QByteArray gruppo;
    bool aperto = false;
    bool fallita = false;
    Periodo anno, altri;

    // The group's account, when found with a VAT number, printed.
    auto chiudi = [&](int posizione) {
        RecPianoConti p;
        const int s = leggiConto(QString::fromUtf8(gruppo), 0, p, pc);
        controlla(s, Operazione::lettura, kArchivioPc, posizione);
        if (s == VmxOk) {
            if (!p.partitaiva.isEmpty())
                c.conto(p, anno.somme(r.lire, contaFatture), altri.somme(r.lire, contaFatture));
        } else if (s != VmxNotFound) {
            fallita = true;  // an account that may exist would be missing from the list
        }
        anno.svuota();
        altri.svuota();
    };

    // From "0": account keys are five digits, lines without an account are not read.
    int s = vmxLeggiCampi(registro, e.indice, QStringLiteral("0"), campi, [&](const VmxCampiLetti& l) {
        const QByteArrayView conto = l.bytes(0);
        if (aperto && conto != gruppo) {
            chiudi(e.posizioneScansione);
            if (fallita)
                return false;
        }
        if (!aperto || conto != gruppo) {
            gruppo = conto.toByteArray();
            aperto = true;
        }
        const QByteArrayView data = l.bytes(1);
        Periodo& periodo = data.size() >= 2 && data.last(2) == annoDue ? anno : altri;
        periodo.aggiungi(Money::fromDouble(l.number(4)), Money::fromDouble(l.number(5)), l.bytes(2), l.bytes(3),
                         contaFatture ? l.bytes(6) : QByteArrayView(), codiciC, e.colonnaD ? &codiceD : nullptr);
        return true;
    });
    if (!fallita) {
        if (s == VmxNotFound) {
            s = VmxOk;
            if (aperto)
                chiudi(e.posizioneFine);
        } else if (s != VmxOk) {
            controlla(s, Operazione::lettura, e.archivio, e.posizioneScansione);
        }
    }
    if (fallita || s != VmxOk) {
        // A list missing accounts would pass for the whole year: give it up.
        superficie.scarta();
        esito.letturaFallita = true;
        return esito;
    }
    c.chiusura();
    esito.conti = c.conti();
    esito.pagine = c.pagina();
    esito.totali = c.riportati();
    esito.esito = superficie.finedocumento();
    return esito;
}

EsitoElenco stampaElencoInUso(RichiestaElenco r, SuperficieStampa& superficie)
{
    const Contesto& ctx = contesto();
    r.anno = ctx.sessione.annolavoro;
    r.lire = profiloEdizione(ctx.sessione.edizione).lire();
    if (leggiDatiAzienda(ctx.archivi.archivio[kArchivioAzienda], ctx.sessione.codiceazienda, r.azienda) != VmxOk)
        r.azienda = DatiAzienda{ctx.sessione.ragionesocialeInUso, {}, {}, {}};
    apriarchivio(r.elenco->registro);
    if (contesto().archivi.statoarchivio != VmxOk) {
        // Reported by the open: a register that cannot be read prints nothing.
        EsitoElenco e;
        e.letturaFallita = true;
        return e;
    }
    EsitoElenco e = stampaElenco(r, contesto().archivi.archivio[r.elenco->archivio], ctx.archivi.archivio[kArchivioPc], superficie);
    chiudiarchivio(r.elenco->registro);
    return e;
}

}  // namespace lumera
