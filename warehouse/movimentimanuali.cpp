#include "warehouse/movimentimanuali.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/ui.h"
#include "ledger/controparti.h"
#include "warehouse/stock.h"

namespace lumera {
namespace {

// Status-check positions.
constexpr int kPosConto = 1951;
constexpr PosizioniArticolo kPosMovimento{1170, 1171};
constexpr PosizioniArticolo kPosQuantita{1948, 1821};

// Told (the beep and the message, or the beep and the reason in the status
// bar when `testo` is empty); the box to go back to.
EsitoMovimentoManuale rifiuta(CasellaMovimento casella, const QString& testo, const QString& motivo = {})
{
    if (testo.isEmpty())
        rifiutoConMotivo(motivo);
    else
        avvisaErrore(testo);
    EsitoMovimentoManuale e;
    e.esito = EsitoMovimentoManuale::Rifiutato;
    e.casella = casella;
    return e;
}

}  // namespace

QString codiceTipoManuale(TipoManuale tipo)
{
    switch (tipo) {
    case TipoManuale::Carico: return QStringLiteral("ca");
    case TipoManuale::Scarico: return QStringLiteral("sc");
    case TipoManuale::ResoCliente: return QStringLiteral("rc");
    case TipoManuale::ResoFornitore: return QStringLiteral("rf");
    case TipoManuale::ScaricoGenerico: return QStringLiteral("sg");
    }
    return {};
}

bool gruppoCarico(TipoManuale tipo) { return tipo == TipoManuale::Carico || tipo == TipoManuale::ResoFornitore; }

QString etichettaConto(TipoManuale tipo)
{
    return gruppoCarico(tipo) ? QStringLiteral("Fornitore") : QStringLiteral("Cliente");
}

RicercaConto cercaContoManuale(TipoManuale tipo, const QString& nome)
{
    return gruppoCarico(tipo) ? cercaFornitore(nome) : cercaCliente(nome);
}

std::optional<std::array<QString, 3>> scontiAutomatici(TipoManuale tipo, const RecPianoConti& conto)
{
    if (gruppoCarico(tipo) || conto.scontoautomatico != 1)
        return std::nullopt;
    const auto testo = [](int p) { return p > 0 ? u'+' + QString::number(p) : QString::number(p); };
    return std::array<QString, 3>{testo(conto.sconto1), testo(conto.sconto2), testo(conto.sconto3)};
}

double prezzoDiListino(const RecMagazzino& articolo, int listino)
{
    if (listino < 1 || listino > kListiniArticolo)
        return 0;
    return articolo.listino[size_t(listino)];
}

Money valoreMovimento(double prezzo, double quantita, const std::array<QString, 3>& sconti)
{
    Money v = multiplyRound(Money::fromDouble(prezzo), Money::fromDouble(quantita), Rounding::Nearest);
    for (QString p : sconti)
        v += multiplyDivideRound(v, Money::fromDouble(valoredecimale(p)), 100, Rounding::Nearest);
    return v;
}

EsitoMovimentoManuale registraMovimentoManuale(const MovimentoManuale& m)
{
    const Contesto& c = contesto();
    if (m.conto.isEmpty())
        return rifiuta(CasellaMovimento::Conto, QStringLiteral("Non è stato inserito il cliente/fornitore"));
    if (dataNonInserita(m.data, c.sessione.mascheradata))
        return rifiuta(CasellaMovimento::Data, QStringLiteral("Non è stata inserita la data"));
    // The date again: a box refused on leaving may still hold it.
    QString data = m.data;
    if (!controlladata(data)) {
        EsitoMovimentoManuale e;
        e.esito = EsitoMovimentoManuale::Rifiutato;
        e.casella = CasellaMovimento::Data;
        return e;
    }
    if (m.articolo.isEmpty())
        return rifiuta(CasellaMovimento::Articolo, QStringLiteral("Non è stato inserito l'articolo"));
    if (!m.quantita)
        return rifiuta(CasellaMovimento::Quantita, QStringLiteral("Non è stata inserita la quantità"));
    if (!cercaContoManuale(m.tipo, m.conto).accettata())
        return rifiuta(CasellaMovimento::Conto, {},
                       QStringLiteral("\"%1\" non trovato nel piano dei conti: F5 per cercare").arg(m.conto));

    EsitoMovimentoManuale e;
    const QString magazzino = c.sessione.codicemagazzino;
    const double quantita = *m.quantita;
    const Money valore = m.valore;
    const QString datamovimento = datainversa(data);
    e.stato = inUnita([&] {
        // The account and the article as they stand now, not as the boxes
        // found them: another window may have changed either meanwhile.
        QString chiaveConto;
        int s = cercaPerNome(m.conto, gruppoCarico(m.tipo) ? kTipiFornitoreOAgente : kTipiCliente, kPosConto,
                             chiaveConto);
        RecPianoConti conto;
        if (s == VmxOk)
            s = leggiConto(chiaveConto, kPosConto, conto);
        if (s != VmxOk)
            return s;
        ArchivioAperto ma;
        if ((s = apriArchivioArticoli(ma)) != VmxOk)
            return s;
        const ArticoloTrovato a = cercaArticolo(m.articolo, CercaArticoloPer::Codice, magazzino, ma.h);
        if (!a.trovato()) {
            segnalaletturafallita(a.stato, kArchivioMa, kPosMovimento.lettura,
                                  nomeRecordArticolo(chiaveArticolo(magazzino, m.articolo)));
            return a.stato;
        }

        RecMovimMagazzino mov;
        mov.tipo = codiceTipoManuale(m.tipo);
        mov.datamovimento = datamovimento;
        mov.numerodocumento = m.numerodocumento;
        mov.codicearticolo = m.articolo;
        mov.quantita = quantita;
        // Euro: the movement keeps the cent, the counters what was computed.
        mov.valore = roundMoney(valore, profiloEdizione(c.sessione.edizione).valoreMovimento).toDouble();
        mov.codicecliente = chiaveConto;
        mov.codiceagente1 = conto.agente1;
        mov.codiceagente2 = conto.agente2;
        mov.provincia = conto.provincia;
        mov.zona = conto.zona;
        mov.tipocliente = conto.tipologia;
        mov.magazzino = magazzino;
        mov.categoria = a.articolo.categoria;
        const TipoManuale tipo = m.tipo;
        return registraMovimentoArticolo(mov, kPosMovimento, &e.chiave, valore.toDouble(), [&](RecMagazzino& r) {
            if (tipo == TipoManuale::Carico) {
                if (quantita != 0)
                    r.ultimoprezzoacquisto =
                        divideRound(valore, Money::fromDouble(quantita), Rounding::Nearest).toDouble();
                if (datamovimento > r.dataultimoacquisto)
                    r.dataultimoacquisto = datamovimento;
            } else if (tipo == TipoManuale::Scarico) {
                if (datamovimento > r.dataultimavendita)
                    r.dataultimavendita = datamovimento;
            }
        });
    });
    e.esito = e.stato == VmxOk ? EsitoMovimentoManuale::Fatto : EsitoMovimentoManuale::Errore;
    if (!e.fatto())
        e.chiave.clear();
    return e;
}

// ---- Initial and minimum stock -----------------------------------------------

LetturaQuantita leggiQuantitaArticolo(QuantitaArticolo quale, const QString& codice)
{
    LetturaQuantita l;
    const ArticoloTrovato a = cercaArticolo(codice, CercaArticoloPer::Codice);
    l.stato = a.stato;
    if (a.trovato()) {
        l.descrizione = a.articolo.descrizione;
        l.valore = formatta(quale == QuantitaArticolo::EsistenzaIniziale ? a.articolo.esistenzainiziale
                                                                          : a.articolo.scortaminima,
                            QStringLiteral("###,###,##0.00"));
    }
    return l;
}

EsitoQuantita cambiaQuantitaArticolo(QuantitaArticolo quale, const QString& codice, double valore)
{
    EsitoQuantita e;
    if (codice.isEmpty())
        return e;
    const QString magazzino = contesto().sessione.codicemagazzino;
    bool manca = false;
    e.stato = inUnita([&] {
        ArchivioAperto ma;
        int s = apriArchivioArticoli(ma);
        if (s != VmxOk)
            return s;
        // Units run one at a time: what is found here is still there below.
        const ArticoloTrovato a = cercaArticolo(codice, CercaArticoloPer::Codice, magazzino, ma.h);
        if (a.stato == VmxNotFound) {
            manca = true;
            return -1;
        }
        if (a.stato != VmxOk) {
            segnalaletturafallita(a.stato, kArchivioMa, kPosQuantita.lettura,
                                  nomeRecordArticolo(chiaveArticolo(magazzino, codice)));
            return a.stato;
        }
        const bool iniziale = quale == QuantitaArticolo::EsistenzaIniziale;
        return aggiornaArticolo(
            ma.h, chiaveArticolo(magazzino, codice), kPosQuantita,
            [&](RecMagazzino& r) { (iniziale ? r.esistenzainiziale : r.scortaminima) = valore; }, iniziale);
    });
    if (manca) {
        rifiutoConMotivo(QStringLiteral("Articolo \"%1\" non trovato: F5 per cercare").arg(codice));
        e.esito = EsitoQuantita::Rifiutato;
    } else {
        e.esito = e.stato == VmxOk ? EsitoQuantita::Fatto : EsitoQuantita::Errore;
    }
    return e;
}

EsitoQuantita cambiaEsistenzaIniziale(const QString& codice, double esistenzainiziale)
{
    return cambiaQuantitaArticolo(QuantitaArticolo::EsistenzaIniziale, codice, esistenzainiziale);
}

EsitoQuantita cambiaScortaMinima(const QString& codice, double scortaminima)
{
    return cambiaQuantitaArticolo(QuantitaArticolo::ScortaMinima, codice, scortaminima);
}

}  // namespace lumera
