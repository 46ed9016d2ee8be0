#include "documents/ristampa.h"

#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "documents/revisione.h"

namespace lumera {

// ---- One document ------------------------------------------------------------------

bool spedizioneDelTipo(int opzione) { return opzione >= 4 && opzione <= 6; }

RistampaTrovata cercaRistampa(int opzione, const QString& registro, const QString& numeroTesto)
{
    RistampaTrovata t;
    const VistaTrovata v = cercaVista(opzione, registro, numeroTesto);
    t.stato = v.stato;
    t.tipo = QString::fromLatin1(opzioneDocumento(opzione).codice);
    if (!v.trovato())
        return t;
    const RecDocumenti& r = v.record;
    t.chiave = v.chiave;
    const bool accompagnatoria = opzione == 8 && r.tipofattura == 1;
    if (accompagnatoria)
        t.tipo = QStringLiteral("fa");
    // Each lookup sets the frame anew: an ordinary invoice never takes the
    // shipping data an accompanying one left.
    t.spedizione = spedizioneDelTipo(opzione) || accompagnatoria;
    t.stampaestera = r.valutaestera == 1 ? 1 : 0;
    t.registro = r.registro;
    t.nome = v.nome;
    t.didascaliaParte = v.didascaliaParte == QLatin1String("Fornitore:") ? QStringLiteral("Fornit.:") : v.didascaliaParte;
    t.parteMancante = v.parteMancante;
    // Every box from the record, so no box keeps the document before's text.
    t.caselle = spedizioneDelRecord(r, 0);
    t.caselle.causaletrasporto = r.causaletrasporto;
    if (r.causaletrasporto.isEmpty() && spedizioneDelTipo(opzione))
        t.caselle.causaletrasporto = opzione == 5 ? QStringLiteral("reso") : opzione == 4 ? QStringLiteral("Vendita") : QString();
    t.riganote = r.riganote;
    return t;
}

ConsegnaStampa consegnaRistampa(const RistampaTrovata& t, const DatiSpedizione& caselle, bool anteprima)
{
    ConsegnaStampa c;
    c.chiavedocumento = t.chiave;
    c.stampatipo = t.tipo;
    c.stampaestera = t.stampaestera;
    c.stampaanteprima = anteprima ? 1 : 0;
    // A kind without shipping data hands none, as its print at issue.
    if (conSpedizione(t.tipo))
        c.spedizione = spedizioneStampa(caselle);
    return c;
}

int riscriviSpedizione(const QString& chiave, const DatiSpedizione& caselle, const QString& riganote)
{
    return inUnita([&] {
        ArchivioProprio<RecDocumenti> xx;
        int s = xx.apri(1410);
        if (s != VmxOk)
            return s;
        s = xx.bloccaPerAggiornare(chiave, 1411, QStringLiteral("il documento %1").arg(chiave));
        if (s != VmxOk)
            return s;
        Letto<RecDocumenti> letto = leggiDocumento(xx, chiave, 1411);
        if (!letto.trovato())
            return letto.stato;
        RecDocumenti& r = letto.record;
        scriviSpedizione(caselle, r);
        r.riganote = riganote;
        return xx.riscrivi(chiave, r, 1411);
    });
}

EsitoStampa ristampaSingola(const RistampaTrovata& t, const DatiSpedizione& caselle, const QString& riganote,
                            bool anteprima)
{
    if (t.spedizione && riscriviSpedizione(t.chiave, caselle, riganote) != VmxOk)
        return EsitoStampa::Fallito;
    return stampamodulo(consegnaRistampa(t, caselle, anteprima));
}

// ---- A range ----------------------------------------------------------------------------

const OpzioneDocumento& opzioneRistampaMultipla(int opzione)
{
    static const OpzioneDocumento accompagnatoria{"Fattura accomp.", "fa", 6, true};
    return opzione == 12 ? accompagnatoria : opzioneDocumento(opzione);
}

ConsegnaStampa consegnaDiRange(const QString& chiave, std::int16_t tipofattura, std::int16_t valutaestera,
                               const RecDocumenti& spedizione, const QString& codice)
{
    RecDocumenti d = spedizione;
    d.tipofattura = tipofattura;
    d.valutaestera = valutaestera;
    ConsegnaStampa c = consegnaDaRecord(chiave, d, codice == QLatin1String("fa") ? QStringLiteral("fv") : codice);
    if (conSpedizione(c.stampatipo)) {
        c.spedizione.colli = Str(double(d.numerocolli));
        c.spedizione.pesonetto = Str(d.pesonetto);
        c.spedizione.pesolordo = Str(d.pesolordo);
    }
    c.stampaanteprima = 1;
    return c;
}

std::vector<ConsegnaStampa> documentiDaRistampare(int opzione, const QString& registro, std::int64_t dal,
                                                  std::int64_t al, int* stato)
{
    std::vector<ConsegnaStampa> documenti;
    const OpzioneDocumento& o = opzioneRistampaMultipla(opzione);
    if (stato)
        *stato = VmxOk;
    if (o.indice == 0 || dal <= 0)
        return documenti;
    if (al < dal)
        al = dal;
    auto chiave = [&](std::int64_t n) { return o.conRegistro ? numeroConRegistro(registro, n) : numeroDocumento(n); };
    const QString primo = chiave(dal), ultimo = chiave(al);
    ArchivioProprio<RecDocumenti> xx;
    int s = xx.apri(1412);
    if (s != VmxOk) {
        if (stato)
            *stato = s;
        return documenti;
    }
    const QStringList campi{QString::fromLatin1([&] {
                                const char* nomi[] = {"",
                                                      "numeroofferta",
                                                      "numeroconferma",
                                                      "numerobollaproforma",
                                                      "numerobollavendita",
                                                      "numerofatturaproforma",
                                                      "numerofattura",
                                                      "numerobollareso",
                                                      "numerobollanonvendita",
                                                      "numeronotacredito",
                                                      "numeroordinefornitore",
                                                      "numerobollacarico",
                                                      "numerocorrispettivo"};
                                return nomi[o.indice];
                            }()),
                            QStringLiteral("tipofattura"),     QStringLiteral("valutaestera"),
                            QStringLiteral("porto"),           QStringLiteral("trasportoamezzo"),
                            QStringLiteral("nomevettore"),     QStringLiteral("indirizzovettore"),
                            QStringLiteral("aspettoesteriore"), QStringLiteral("numerocolli"),
                            QStringLiteral("pesonetto"),       QStringLiteral("pesolordo"),
                            QStringLiteral("causaletrasporto"), QStringLiteral("datatrasporto"),
                            QStringLiteral("oratrasporto")};
    const QString codice = QString::fromLatin1(o.codice);
    QString ultimoNumero;
    s = vmxLeggiCampi(xx.handle(), o.indice, primo, campi, [&](const VmxCampiLetti& r) {
        const QString numero = r.text(0);
        if (numero.size() != primo.size() || numero > ultimo)
            return numero <= ultimo;  // another form of number: on to the next
        if (numero == ultimoNumero)
            return true;  // the first record of a number, as a find gives it
        ultimoNumero = numero;
        const auto tipofattura = std::int16_t(r.number(1));
        if (o.indice == 6 && tipofattura != (codice == QLatin1String("fa") ? 1 : 0))
            return true;
        RecDocumenti d;
        d.porto = std::int16_t(r.number(3));
        d.trasportoamezzo = std::int16_t(r.number(4));
        d.nomevettore = r.text(5);
        d.indirizzovettore = r.text(6);
        d.aspettoesteriore = r.text(7);
        d.numerocolli = std::int16_t(r.number(8));
        d.pesonetto = r.number(9);
        d.pesolordo = r.number(10);
        d.causaletrasporto = r.text(11);
        d.datatrasporto = r.text(12);
        d.oratrasporto = r.text(13);
        documenti.push_back(consegnaDiRange(r.primaryKey(), tipofattura, std::int16_t(r.number(2)), d, codice));
        return true;
    });
    if (s != VmxOk && s != VmxNotFound) {
        s = controlla(s, Operazione::lettura, kArchivioXx, 1412);
        if (stato)
            *stato = s;
    }
    return documenti;
}

std::vector<ConsegnaStampa> ristampaMultipla(int opzione, const QString& registro, std::int64_t dal, std::int64_t al,
                                             SuperficieStampa& superficie)
{
    std::vector<ConsegnaStampa> documenti = documentiDaRistampare(opzione, registro, dal, al);
    GiroStampa giro;
    for (const ConsegnaStampa& c : documenti)
        giro.stampa(c, superficie);
    return documenti;
}

}  // namespace lumera
