#include "documents/riepilogo.h"

#include "company/parameters.h"
#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/copy.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/engine/unit.h"
#include "core/ui.h"

namespace lumera {

bool bollaAperta(const QString& numerobollavendita, const QString& numerofattura)
{
    return !numerobollavendita.isEmpty() && numerobollavendita != QLatin1String("riep.") && numerofattura.isEmpty();
}

bool bollaDaFatturare(const QString& numerobollavendita, const QString& numerofattura, int valutaestera)
{
    return bollaAperta(numerobollavendita, numerofattura) && valutaestera == 0;
}

QString intestazioneBolla(const RecDocumenti& bolla)
{
    return QStringLiteral("Documento ") + QString::number(bolla.numerobollavendita.trimmed().toLongLong()) +
           QStringLiteral(" del ") + mostradata(bolla.databollavendita);
}

QString riferimentoOrdine(const RecDocumenti& sorgente)
{
    const QString prefisso = QStringLiteral("Rif. ordine: ") + sorgente.numeroordine + QLatin1Char(' ');
    // A date of only blanks or zeros has no value.
    if (sorgente.dataordine.trimmed().toLongLong() == 0)
        return prefisso;
    const QString diritta = datadiritta(sorgente.dataordine);
    const QString lunga = prefisso + formattadata(diritta);
    return lunga.size() > 30 ? prefisso + formattadatabreve(diritta) : lunga;
}

const RegoleUnione kUnioneFattura{&intestazioneBolla,
                                  "La fattura riepilogativa supera il  numero massimo di righe consentito", false};
const RegoleUnione kUnioneBolla{&riferimentoOrdine,
                                "La bolla riepilogativa supera il  numero massimo di righe consentito", true};

UnioneRighe unisciRighe(Documento& d, const std::vector<const RecDocumenti*>& sorgenti, const RegoleUnione& r)
{
    for (int k = 1; k <= kRigheDocumento; ++k) {
        const auto i = std::size_t(k);
        d.codici[i].clear();
        d.descrizioni[i].clear();
        d.codiciiva[i].clear();
        d.contropartite[i].clear();
        d.movimenti[i].clear();
        d.quantitarighe[i] = d.prezzi[i] = d.importi[i] = 0;
        d.sconti1[i] = d.sconti2[i] = d.sconti3[i] = 0;
    }
    d.trasporto = d.imballo = d.varie = d.bollo = Money();
    UnioneRighe u;
    int n = 0;
    for (const RecDocumenti* s : sorgenti) {
        d.trasporto += Money::fromDouble(s->spesetrasporto);
        d.imballo += Money::fromDouble(s->speseimballo);
        d.varie += Money::fromDouble(s->spesevarie);
        if (r.conBollo)
            d.bollo += Money::fromDouble(s->spesebollo);
        u.registro = s->registro;
        u.destinazione = s->destinazione;
        if (n + 1 > kRigheDocumento) {
            u.troppeRighe = true;
            return u;
        }
        const auto h = std::size_t(++n);
        d.codici[h] = QStringLiteral("**");
        d.descrizioni[h] = r.intestazione(*s);
        for (int k = 1; k <= kRigheDocumento; ++k) {
            const auto j = std::size_t(k);
            const QString& codice = s->codicearticolo[j];
            if (codice.isEmpty() || codice == QLatin1String("*"))
                continue;
            const auto i = std::size_t(++n);
            d.codici[i] = codice;
            d.descrizioni[i] = s->descrizione[j];
            d.quantitarighe[i] = s->quantita[j];
            d.prezzi[i] = s->prezzo[j];
            d.sconti1[i] = s->sconto1[j];
            d.sconti2[i] = s->sconto2[j];
            d.sconti3[i] = s->sconto3[j];
            d.importi[i] = s->importo[j];
            d.codiciiva[i] = s->codiva[j];
            if (n >= kRigheDocumento - 1) {
                u.troppeRighe = true;
                return u;
            }
        }
    }
    u.righe = n;
    return u;
}

void segnalaTroppeRighe(const RegoleUnione& r)
{
    ui().beep();
    ui().message(QString::fromUtf8(r.messaggioTroppeRighe), QStringLiteral("Errore"), Icon::Exclamation);
}

RifiutoDocumento rifiutoBeep(CampoDocumento campo)
{
    RifiutoDocumento r;
    r.rifiutato = true;
    r.campo = campo;
    return r;
}

RifiutoDocumento rifiutoMessaggio(const QString& testo, const QString& titolo)
{
    RifiutoDocumento r;
    r.rifiutato = true;
    r.testo = testo;
    r.titolo = titolo;
    return r;
}

void mostraRifiuto(const RifiutoDocumento& r)
{
    if (!r.testo.isEmpty()) {
        if (r.beep)
            ui().beep();
        ui().message(r.testo, r.titolo, Icon::Exclamation);
    } else if (r.beep) {
        rifiutoConMotivo(r.motivo.isEmpty() ? QStringLiteral("Documento non registrato") : r.motivo);
    }
}

int bloccoECliente(Documento& d, int tipo, int posizione, CampoDocumento campo, RicercaConto& c,
                   PassoNumerato& t)
{
    int s = Archivio<RecProgressivi>::inUso().bloccaPerAggiornare(QStringLiteral("xx"), posizione,
                                                                 QStringLiteral("il progressivo \"xx\""));
    if (s != VmxOk)
        return s;
    c = cercaParte(tipo, d.nomeparte);
    if (!c.accettata()) {
        if (c.stato != VmxOk && c.stato != VmxNotFound) {
            segnalaletturafallita(c.stato, kArchivioPc, posizione, QStringLiteral("il conto \"%1\"").arg(d.nomeparte));
            return c.stato;
        }
        t.rifiuto = rifiutoBeep(campo);
        return -1;
    }
    scegliParte(d, c.voce);
    d.condizionepagamento = c.voce.condizionepagamento;
    return VmxOk;
}

RegoleTotali regoleCliente(RegoleTotali r, const RecPianoConti& cliente)
{
    r.scontocassa = Money::fromDouble(cliente.scontocassa);
    r.esente = cliente.esenteiva == 1;
    r.merceInteraPerRiga = true;
    return r;
}

void bolloDalCliente(Documento& d, const RegoleTotali& r, const RecPianoConti& cliente, Totali& t)
{
    if (cliente.addebitobollo != 1)
        return;
    for (int volta = 0; volta < 2; ++volta) {
        d.bollo = bolloDaScala(t.totaledocumento, parametri(), d.bollo);
        t = calcola1(d, r);
    }
}

int alzaContatore(const QString& nome, std::int64_t numero, const QString& data, int posLettura, int posScrittura)
{
    return alzaContatore(Archivio<RecProgressivi>::inUso().handle(), nome, numero, data, posLettura, posScrittura);
}

int marcaSorgenti(const std::vector<QString>& chiavi, const std::vector<RecDocumenti>& sorgenti,
                  const std::function<void(RecDocumenti&)>& marca, int posizione)
{
    ArchivioProprio<RecDocumenti> xx;
    int s = xx.apri(posizione);
    for (std::size_t i = 0; s == VmxOk && i < chiavi.size(); ++i) {
        RecDocumenti scritto;
        copiadocumento(sorgenti[i], scritto);
        marca(scritto);
        s = xx.riscrivi(chiavi[i], scritto, posizione);
    }
    return s;
}

int unitaConNumero(const std::function<int(bool cercaLibero, PassoNumerato& t)>& scrivi,
                   RifiutoDocumento& rifiuto)
{
    const int s = unitaNumerata(scrivi, rifiuto);
    if (s == -1 && rifiuto.rifiutato)
        mostraRifiuto(rifiuto);
    return s;
}

}  // namespace lumera
