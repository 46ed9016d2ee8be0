#include "ledger/statement.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/ui.h"
#include "printing/report_frame.h"

#include <QDate>

namespace lumera {

namespace {

constexpr int kLarghezzaEstratto = 87;
const QString kColonneEstratto = QStringLiteral(
    "  N. e data doc.   Descrizione movimento                         Dare         Avere");

}  // namespace

Money unitaPartita(double importo, Edition edizione)
{
    return roundMoney(Money::fromDouble(importo), profiloEdizione(edizione).importo);
}

bool scorriPartite(VmxHandle mc, const QString& conto, Edition edizione,
                   const std::function<bool(const PartitaEstratto&)>& fn, int posizione)
{
    PartitaEstratto p;
    Money saldo;
    bool fermato = false;
    auto consegna = [&] {
        if (p.righe.empty())
            return true;
        p.aperta = !saldo.isZero();
        const bool avanti = fn(p);
        p.righe.clear();
        saldo = Money();
        return avanti;
    };
    RecMovContabili m;
    // The bare account key sorts before every item of the account.
    const int s = scorriDa(
        mc, 10, conto, m,
        [&](const QString& indice, const QString&) {
            if (indice.left(5) != conto)
                return false;
            if (indice != p.chiave && !consegna()) {
                fermato = true;
                return false;
            }
            p.chiave = indice;
            p.righe.push_back({m.numerodocumento, m.datadocumento, m.descrizione, m.dare, m.avere});
            saldo += unitaPartita(m.dare, edizione) - unitaPartita(m.avere, edizione);
            return true;
        },
        kArchivioMc, posizione);
    if (s != VmxOk && s != VmxNotFound)
        return false;
    if (!fermato)
        consegna();
    return true;
}

QString rigaEstratto(const MovimentoPartita& r, const ValutaSchede& v)
{
    return QLatin1Char(' ') + aDestra(numeroIniziale(r.numerodocumento), 6) + QLatin1Char(' ')
           + dataColonna(r.datadocumento) + QLatin1Char(' ') + aSinistra(r.descrizione, 36)
           + importoColonna(v.importo(r.dare), v) + importoColonna(v.importo(r.avere), v);
}

ElencoEstratto elencoEstratto(VmxHandle mc, const QString& conto, ModoEstratto modo, Edition edizione)
{
    ElencoEstratto e;
    const ValutaSchede v{edizione, false, 1};
    e.letturaFallita = !scorriPartite(
        mc, conto, edizione,
        [&](const PartitaEstratto& p) {
            if (modo == ModoEstratto::Storico || p.aperta) {
                e.righe << QStringLiteral(" ");
                for (const MovimentoPartita& r : p.righe)
                    e.righe << rigaEstratto(r, v);
            }
            return true;
        },
        1098);
    return e;
}

QString saldoEstratto(const RecPianoConti& voce, Edition edizione)
{
    return formatta(Money::fromDouble(voce.saldo), profiloEdizione(edizione).mascheraConZero(QStringLiteral("###,###,##0.00")));
}

QStringList intestazioneEstratto(const RichiestaEstratto& r, const RecPianoConti& voce, int pagina)
{
    const QString regola = lumera::regola(kLarghezzaEstratto);
    return {regola,
            QStringLiteral("Data: ") + r.dataStampa + QString(20, QLatin1Char(' ')) + QStringLiteral("ESTRATTO CONTO  ")
                + QString(26, QLatin1Char(' ')) + QStringLiteral("Pag.") + Str(double(pagina)),
            r.ragionesociale,
            (voce.tipo == QLatin1String("c") ? QStringLiteral("Cliente: ") : QStringLiteral("Fornitore: "))
                + voce.descrizione,
            regola,
            kColonneEstratto,
            QStringLiteral(" ")};
}

EsitoEstratto stampaEstratto(const RichiestaEstratto& r, const RecPianoConti& voce, VmxHandle mc,
                             SuperficieStampa& superficie)
{
    EsitoEstratto esito;
    const ValutaSchede& v = r.valuta;
    CorniceStampa c(superficie);
    c.larghezza = kLarghezzaEstratto;
    c.titoloReport = QStringLiteral("ESTRATTO CONTO");
    c.limiteRighe = kRighePaginaEstratto;
    c.contatoreDopoIntestazione = 7;
    // A blank line may come before the row that turns the page; the closing
    // block follows the last row without a check.
    c.righeDopoLimite = 7;
    c.intestazione = [&](int pagina) { return intestazioneEstratto(r, voce, pagina); };
    if (!c.inizia(r.anteprima)) {
        esito.esito = c.chiudi();
        return esito;
    }
    // The items first: in "Partite aperte" the blank line before an item is
    // not counted, so a page may hold more lines than the count says, and
    // the sheet is sized for the fullest page before any page goes out.
    std::vector<PartitaEstratto> partite;
    int lette = 0;
    const bool letto = scorriPartite(
        mc, r.conto, v.edizione,
        [&](const PartitaEstratto& p) {
            if (r.modo == ModoEstratto::Storico || p.aperta)
                partite.push_back(p);
            if ((++lette & 255) == 0)
                ui().ridisegna();
            return true;
        },
        1099);
    if (!letto) {
        // A statement missing items would pass for the whole one: give it up.
        superficie.scarta();
        esito.letturaFallita = true;
        esito.esito = EsitoStampa::Fallito;
        return esito;
    }
    const bool storico = r.modo == ModoEstratto::Storico;
    int contate = 7, fisiche = 7, massimo = 0;
    for (const PartitaEstratto& p : partite) {
        ++fisiche;
        contate += storico ? 1 : 0;
        for (size_t i = 0; i < p.righe.size(); ++i) {
            ++fisiche;
            if (++contate > kRighePaginaEstratto) {
                massimo = std::max(massimo, fisiche + 1);
                contate = fisiche = 7;
            }
        }
    }
    superficie.riservaRighe(std::max(massimo, fisiche + 6));

    for (const PartitaEstratto& p : partite) {
        if (storico)
            c.scrivi(QStringLiteral(" "));
        else
            c.rigaNonContata(QStringLiteral(" "));
        for (const MovimentoPartita& riga : p.righe) {
            if ((++lette & 511) == 0)
                ui().ridisegna();
            c.riga(rigaEstratto(riga, v));
            ++esito.righe;
        }
    }
    const QString modello = profiloValuta(v.lire()).mascheraConZero(QStringLiteral("####,###,##0.00"));
    const Money saldoFinale = v.convertita
                                  ? v.importo(voce.saldoiniziale) + v.importo(voce.progdare) - v.importo(voce.progavere)
                                  : Money::fromDouble(voce.saldo);
    auto f = [&](Money x) { return aDestra(formatta(x, modello), 15); };
    esito.esito = c.chiudi({c.regola(), QStringLiteral("Saldo iniz. : ") + f(v.importo(voce.saldoiniziale)),
                            QStringLiteral("Prog. dare  : ") + f(v.importo(voce.progdare)),
                            QStringLiteral("Prog. Avere : ") + f(v.importo(voce.progavere)),
                            QStringLiteral("Saldo Finale: ") + f(saldoFinale), c.regola()});
    return esito;
}

EsitoEstratto stampaEstrattoInUso(RichiestaEstratto r, const RecPianoConti& voce, SuperficieStampa& superficie)
{
    const Contesto& ctx = contesto();
    r.valuta.edizione = ctx.sessione.edizione;
    r.valuta.fattore = ctx.sessione.fattorecambio;
    r.ragionesociale = ctx.sessione.ragionesocialeInUso;
    r.dataStampa = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    aprimc();
    if (contesto().archivi.statoarchivio != VmxOk) {
        EsitoEstratto e;
        e.letturaFallita = true;
        return e;
    }
    EsitoEstratto e = stampaEstratto(r, voce, contesto().archivi.archivio[kArchivioMc], superficie);
    chiudimc();
    return e;
}

}  // namespace lumera
