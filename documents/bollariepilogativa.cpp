#include "documents/bollariepilogativa.h"

#include "company/parameters.h"
#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/copy.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/ui.h"
#include "documents/riepilogo.h"
#include "documents/spedizione.h"

namespace lumera {
namespace {

const QString kErrore = QStringLiteral("Errore");
constexpr int kTipoBolla = 4;  // "Bolla vendita": the series 4, 7, 8 and counter "bv"
// Where the sources' reads and rewrites report.
constexpr int kPosizioneSorgente = 1799, kPosizioneMarca = 1791;

QString destra(const QString& t, int larghezza) { return t.rightJustified(larghezza, QLatin1Char(' '), false); }
QString sinistra(const QString& t, int larghezza) { return t.leftJustified(larghezza, QLatin1Char(' '), false); }

bool senzaValore(const QString& data) { return data.trimmed().toLongLong() == 0; }

const QString& messaggioSorgente()
{
    static const QString m = QStringLiteral("Non è possibile emettere il documento selezionato");
    return m;
}

// What a run of the unit leaves beside its status.
struct Passo {
    bool mancante = false;
    QString chiave;
    std::int64_t numero = 0;
};

int scriviBolla(BollaRiepilogativa& b, bool cercaLibero, PassoNumerato& t, Passo& p)
{
    Documento& d = b.documento;
    // The customer again, by name: gone or no longer a customer stops it.
    RicercaConto c;
    int s = bloccoECliente(d, kTipoBolla, 1710, CampoDocumento::Parte, c, t);
    if (s != VmxOk)
        return s;
    const QString magazzino = contesto().sessione.codicemagazzino;

    // Every source again under the lock: another workstation may have
    // delivered or deleted it since the list was made.
    ArchivioProprio<RecDocumenti> xx;
    s = xx.apri(kPosizioneSorgente);
    if (s != VmxOk)
        return s;
    std::vector<RecDocumenti> sorgenti(b.chiavi.size());
    std::vector<const RecDocumenti*> unione;
    for (std::size_t i = 0; i < b.chiavi.size(); ++i) {
        Letto<RecDocumenti> letto = leggiDocumento(xx, b.chiavi[i], mancanteAmmesso(kPosizioneSorgente));
        if (!letto.trovato() && !letto.mancante())
            return letto.stato;
        if (letto.mancante() || !sorgenteAperta(stadiSorgente(letto.record, b.tipo), c.chiave, magazzino)) {
            p.mancante = true;
            t.rifiuto = rifiutoMessaggio(messaggioSorgente());
            return -1;
        }
        sorgenti[i] = std::move(letto.record);
        unione.push_back(&sorgenti[i]);
    }
    const UnioneRighe u = unisciRighe(d, unione, kUnioneBolla);
    if (u.troppeRighe) {
        t.rifiuto = rifiutoMessaggio(QString::fromUtf8(kUnioneBolla.messaggioTroppeRighe));
        return -1;
    }
    d.registro = u.registro;
    d.destinazione = u.destinazione;

    std::int64_t numero = d.numero.trimmed().toLongLong();
    s = numeroSottoBlocco(kTipoBolla, QString(), numero, cercaLibero, t);
    if (s != VmxOk)
        return s;
    d.numero = QString::number(numero);
    p.numero = numero;

    // The totals with the customer's cash discount and exemption; the stamp
    // duty from the scale twice, the second time on the total that holds it.
    const RegoleTotali regole = regoleCliente(b.totali, c.voce);
    Totali tot = calcola1(d, regole);
    bolloDalCliente(d, regole, c.voce, tot);
    if (RifiutoDocumento f = controllaCodiciESpese(d, regole, tot); f.rifiutato) {
        t.rifiuto = f;
        return -1;
    }

    // Every source a confirmation or a pro-forma note: the unload releases what it committed.
    s = movimentaMagazzino(d, c.chiave, c.voce, false, t.rifiuto, &sorgenti.front(), 0, true);
    if (s != VmxOk)
        return s;

    RegistrazioneDocumento r{d, regole, c.voce.scontocassa, QString(), false, 0};
    RecDocumenti rec = recordDocumento(r, c.chiave, magazzino);
    rec.dataordine.clear();
    rec.numeroordine.clear();
    rec.totalemerce = tot.totalemerce.toDouble();
    rec.bollariepilogativa = 1;
    s = registradocumentoxx(rec, p.chiave, {1710, 1711, 1712});
    if (s != VmxOk)
        return s;

    const QString data = datainversa(d.data);
    if (s = alzaContatore(QStringLiteral("bv"), numero, data, 1761, 1762); s != VmxOk)
        return s;
    // The sources delivered by this note: three fields, the rest as stored.
    const QString numero5 = formatta(numero, QStringLiteral("00000"));
    return marcaSorgenti(
        b.chiavi, sorgenti,
        [&](RecDocumenti& r) {
            r.numerobollavendita = QStringLiteral("riep.");
            r.databollavendita = data;
            r.rifbollariepilogativa = numero5;
        },
        kPosizioneMarca);
}

}  // namespace

StadiSorgente stadiSorgente(const RecDocumenti& r, SorgenteBolla tipo)
{
    StadiSorgente s;
    const bool conferma = tipo == SorgenteBolla::Conferma;
    s.numero = conferma ? r.numeroconferma : r.numerobollaproforma;
    s.data = conferma ? r.dataconferma : r.databollaproforma;
    s.bollavendita = r.numerobollavendita;
    s.fattura = r.numerofattura;
    s.cliente = r.cliente;
    s.magazzino = r.codicemagazzino;
    s.valutaestera = r.valutaestera;
    return s;
}

bool sorgenteAperta(const StadiSorgente& s, const QString& chiaveCliente, const QString& magazzino)
{
    return !s.numero.isEmpty() && s.bollavendita.isEmpty() && s.fattura.isEmpty() && s.cliente == chiaveCliente &&
           s.valutaestera == 0 && s.magazzino == magazzino;
}

QString intestazioneSorgenti() { return QStringLiteral(" N. e data doc.        Importo   Rif. ordine     "); }

QString rigaSorgente(const QString& numero, const QString& data, Money merce, const QString& numeroordine,
                     const QString& dataordine, const QString& chiave, Edition edizione)
{
    const QString importo = formatta(merce, profiloEdizione(edizione).maschera(QStringLiteral("###,###,##0.00")));
    const QString ordine = senzaValore(dataordine) ? QString(8, QLatin1Char(' ')) : mostradata(dataordine);
    return destra(formatta(numero.trimmed().toLongLong(), QStringLiteral("#####")), 5) + QLatin1Char(' ') +
           mostradata(data) + destra(importo, 14) + QStringLiteral("  ") + sinistra(numeroordine, 8) +
           QLatin1Char(' ') + ordine + QString(10, QLatin1Char(' ')) + chiave;
}

ElencoSorgenti elencoSorgenti(const QString& chiaveCliente, SorgenteBolla tipo, Edition edizione)
{
    ElencoSorgenti e;
    if (chiaveCliente.isEmpty())
        return e;
    const bool conferma = tipo == SorgenteBolla::Conferma;
    const QStringList campi{conferma ? QStringLiteral("numeroconferma") : QStringLiteral("numerobollaproforma"),
                            conferma ? QStringLiteral("dataconferma") : QStringLiteral("databollaproforma"),
                            QStringLiteral("numerobollavendita"),
                            QStringLiteral("numerofattura"),
                            QStringLiteral("cliente"),
                            QStringLiteral("codicemagazzino"),
                            QStringLiteral("valutaestera"),
                            QStringLiteral("totalemerce"),
                            QStringLiteral("numeroordine"),
                            QStringLiteral("dataordine")};
    ArchivioProprio<RecDocumenti> xx;
    int s = xx.apri(kPosizioneSorgente);
    if (s != VmxOk) {
        e.stato = s;
        return e;
    }
    const QString magazzino = contesto().sessione.codicemagazzino;
    s = vmxLeggiCampi(xx.handle(), 26, chiaveCliente, campi, [&](const VmxCampiLetti& r) {
        const StadiSorgente st{r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), int(r.number(6))};
        if (st.cliente != chiaveCliente)
            return false;
        if (sorgenteAperta(st, chiaveCliente, magazzino))
            e.righe << rigaSorgente(st.numero, st.data, Money::fromDouble(r.number(7)), r.text(8), r.text(9),
                                    r.primaryKey(), edizione);
        return true;
    });
    // A failed read ends the list and is told.
    if (s != VmxOk && s != VmxNotFound)
        e.stato = controlla(s, Operazione::lettura, kArchivioXx, kPosizioneSorgente);
    return e;
}

std::int64_t numeroBollaProposto()
{
    RecProgressivi letto;
    if (leggiprogressivo(QStringLiteral("bv"), kPosizioneContatoreBolla, letto) != VmxOk)
        return 0;
    return std::int64_t(letto.numero) + 1;
}

bool numeroBollaLibero(std::int64_t numero) { return verificaNumero(kTipoBolla, QString(), numero).accettato(); }

EsitoBolla registraBollaRiepilogativa(const BollaRiepilogativa& b, const std::function<void()>& frattanto)
{
    EsitoBolla esito;
    const Documento& d = b.documento;
    const std::int64_t numero = d.numero.trimmed().toLongLong();
    auto rifiuta = [&](const RifiutoDocumento& r) {
        esito.rifiuto = r;
        mostraRifiuto(r);
        return esito;
    };
    if (numero > kMassimoNumeroDocumento)
        return rifiuta(rifiutoBeep(CampoDocumento::Numero));
    if (d.nomeparte.isEmpty())
        return rifiuta(rifiutoBeep(CampoDocumento::Parte));
    if (numero <= 0)
        return rifiuta(rifiutoBeep(CampoDocumento::Numero));
    if (dataNonInserita(d.data))
        return rifiuta(rifiutoBeep(CampoDocumento::Data));
    if (b.chiavi.empty())
        return rifiuta(rifiutoMessaggio(QStringLiteral("Non è stata selezionata nessuna conferma ordine o bolla proforma")));
    if (frattanto)
        frattanto();
    BollaRiepilogativa copia;
    Passo p;
    const int s = unitaConNumero(
        [&](bool cercaLibero, PassoNumerato& t) {
            copia = b;
            copia.documento.tipo = kTipoBolla;
            p = {};
            return scriviBolla(copia, cercaLibero, t, p);
        },
        esito.rifiuto);
    esito.sorgenteMancante = p.mancante;
    esito.stato = s;
    if (s == VmxOk) {
        esito.chiave = p.chiave;
        esito.numero = p.numero;
        esito.stampa.chiavedocumento = p.chiave;
        esito.stampa.stampatipo = QStringLiteral("bv");
        esito.stampa.spedizione = spedizioneStampa(copia.documento.spedizione, kTipoBolla);
    }
    return esito;
}

}  // namespace lumera
