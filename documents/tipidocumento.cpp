#include "documents/tipidocumento.h"

#include "core/keys.h"

namespace lumera {
namespace {

constexpr TipiConto kFornitoriEAgenti = kFornitore | kAgente;
constexpr TipiConto kClientiFornitoriAgenti = kCliente | kFornitore | kAgente;

using R = RegistroNumeri;
using G = Giacenza;
using S = Scritture;
using P = SchedeParte;

constexpr RegoleDocumento kTipi[kTipiDocumento + 1] = {
    {
        .tipo = 0,
        .didascalia = "",
        .codice = "",
        .contatore = "",
        .tipodocumento = 0,
        .serie = {0, 0, 0},
        .spedizione = false,
        .valutaESpese = false,
        .tipiParte = 0,
        .ricerca = 2,
    },
    {
        .tipo = 1,
        .didascalia = "Offerta",
        .codice = "of",
        .contatore = "of",
        .tipodocumento = 1,
        .serie = {1, 0, 0},
        .spedizione = true,
        .valutaESpese = true,
        .tipiParte = kCliente,
        .ricerca = 2,
        .seguito = {2, 3, 4, 6},
    },
    {
        .tipo = 2,
        .didascalia = "Conferma ordine",
        .codice = "co",
        .contatore = "co",
        .tipodocumento = 2,
        .serie = {2, 0, 0},
        .spedizione = true,
        .valutaESpese = true,
        .tipiParte = kCliente,
        .ricerca = 2,
        .giacenza = G::Impegnato,
        .seguito = {3, 4, 6, 0},
    },
    {
        .tipo = 3,
        .didascalia = "Bolla proforma",
        .codice = "bp",
        .contatore = "bp",
        .tipodocumento = 3,
        .serie = {3, 0, 0},
        .spedizione = true,
        .valutaESpese = true,
        .tipiParte = kCliente,
        .ricerca = 2,
        .giacenza = G::Impegnato,
        .seguito = {4, 6, 0, 0},
    },
    {
        .tipo = 4,
        .didascalia = "Bolla vendita",
        .codice = "bv",
        .contatore = "bv",
        .tipodocumento = 4,
        .serie = {4, 7, 8},
        .spedizione = true,
        .valutaESpese = true,
        .tipiParte = kCliente,
        .ricerca = 2,
        .giacenza = G::Movimento,
        .tipoMovimento = "sc",
        .seguito = {6, 0, 0, 0},
    },
    {
        .tipo = 5,
        .didascalia = "Bolla reso",
        .codice = "br",
        .contatore = "bv",
        .tipodocumento = 7,
        .serie = {4, 7, 8},
        .etichettaParte = "Fornitore",
        .nuovaParte = "N&uovo fornitore",
        .causale = "Reso",
        .spedizione = true,
        .valutaESpese = true,
        .tipiParte = kFornitoriEAgenti,
        .ricerca = 3,
        .schede = P::Fornitori,
        .giacenza = G::Movimento,
        .tipoMovimento = "rf",
    },
    {
        .tipo = 6,
        .didascalia = "Bolla non vendita",
        .codice = "bb",
        .contatore = "bv",
        .tipodocumento = 8,
        .serie = {4, 7, 8},
        .etichettaParte = "Cliente/fornitore",
        .spedizione = true,
        .valutaESpese = true,
        .tipiParte = kClientiFornitoriAgenti,
        .ricerca = 7,
        .schede = P::PerTipoConto,
        .giacenza = G::Movimento,
        .tipoMovimento = "sg",
    },
    {
        .tipo = 7,
        .didascalia = "Fattura proforma",
        .codice = "fp",
        .contatore = "fp",
        .tipodocumento = 5,
        .serie = {5, 0, 0},
        .spedizione = true,
        .valutaESpese = true,
        .tipiParte = kCliente,
        .ricerca = 2,
        .seguito = {2, 3, 4, 6},
    },
    {
        .tipo = 8,
        .didascalia = "Fattura immediata",
        .codice = "fv",
        .contatore = "fv",
        .conRegistro = true,
        .tipodocumento = 6,
        .serie = {6, 9, 0},
        .registroNumeri = R::Vendite,
        .spedizione = false,
        .valutaESpese = true,
        .tipiParte = kCliente,
        .ricerca = 2,
        .scritture = S::Fattura,
    },
    {
        .tipo = 9,
        .didascalia = "Fattura accompagnatoria",
        .codice = "fa",
        .contatore = "fv",
        .conRegistro = true,
        .tipodocumento = 6,
        .serie = {6, 9, 0},
        .registroNumeri = R::Vendite,
        .spedizione = true,
        .valutaESpese = true,
        .tipiParte = kCliente,
        .ricerca = 2,
        .giacenza = G::Movimento,
        .tipoMovimento = "sc",
        .scritture = S::Fattura,
    },
    {
        .tipo = 10,
        .didascalia = "Nota credito",
        .codice = "nc",
        .contatore = "fv",
        .conRegistro = true,
        .tipodocumento = 9,
        .serie = {6, 9, 0},
        .registroNumeri = R::Vendite,
        .riferimenti = "Riferimento fattura",
        .spedizione = false,
        .valutaESpese = true,
        .tipiParte = kCliente,
        .ricerca = 2,
        .giacenza = G::Movimento,
        .tipoMovimento = "rc",
        .movimentoSoloConReso = true,
        .scritture = S::NotaCredito,
    },
    {
        .tipo = 11,
        .didascalia = "Ordine fornitore",
        .codice = "or",
        .contatore = "or",
        .tipodocumento = 10,
        .serie = {10, 0, 0},
        .etichettaParte = "Fornitore",
        .nuovaParte = "N&uovo fornitore",
        .spedizione = true,
        .valutaESpese = true,
        .tipiParte = kFornitoriEAgenti,
        .ricerca = 3,
        .schede = P::Fornitori,
        .giacenza = G::Ordinato,
        .seguito = {11, 0, 0, 0},
    },
    {
        .tipo = 12,
        .didascalia = "Bolla carico",
        .codice = "bc",
        .contatore = "bc",
        .tipodocumento = 11,
        .serie = {11, 0, 0},
        .etichettaParte = "Fornitore",
        .nuovaParte = "N&uovo fornitore",
        .spedizione = false,
        .valutaESpese = true,
        .tipiParte = kFornitoriEAgenti,
        .ricerca = 3,
        .schede = P::Fornitori,
        .giacenza = G::Movimento,
        .tipoMovimento = "ca",
    },
    // Receipts: any account, or none; the customers' picker all the same.
    {
        .tipo = 13,
        .didascalia = "Corrispettivo/ric.fiscale",
        .codice = "rr",
        .contatore = "co",
        .conRegistro = true,
        .tipodocumento = 12,
        .serie = {12, 0, 0},
        .registroNumeri = R::Corrispettivi,
        .spedizione = false,
        .valutaESpese = false,
        .tipiParte = kTuttiITipi,
        .ricerca = 2,
        .giacenza = G::Movimento,
        .tipoMovimento = "sc",
        .valoreNettoIva = true,
        .scritture = S::Corrispettivi,
    },
};

bool cliente(const RegoleDocumento& r, const QString& tipoConto)
{
    return r.schede == P::Clienti || (r.schede == P::PerTipoConto && tipoConto == QLatin1String("c"));
}

}  // namespace

const RegoleDocumento& regoleDocumento(int tipo)
{
    return tipo >= 1 && tipo <= kTipiDocumento ? kTipi[tipo] : kTipi[0];
}

QString chiaveContatoreDocumento(const RegoleDocumento& r, const QString& registro)
{
    const QString c = QString::fromLatin1(r.contatore);
    return r.conRegistro ? c + registro : c;
}

QString chiaveNumeroDocumento(const RegoleDocumento& r, const QString& registro, std::int64_t numero)
{
    return r.conRegistro ? numeroConRegistro(registro, numero) : numeroDocumento(numero);
}

QString* campoNumeroDocumento(RecDocumenti& r, int indice)
{
    QString* campi[] = {&r.numeroofferta,         &r.numeroconferma,        &r.numerobollaproforma,
                        &r.numerobollavendita,    &r.numerofatturaproforma, &r.numerofattura,
                        &r.numerobollareso,       &r.numerobollanonvendita, &r.numeronotacredito,
                        &r.numeroordinefornitore, &r.numerobollacarico,     &r.numerocorrispettivo};
    return indice >= 1 && indice <= 12 ? campi[indice - 1] : nullptr;
}

QString nomeCampoNumeroDocumento(int indice)
{
    static const char* const nomi[] = {"numeroofferta",         "numeroconferma",        "numerobollaproforma",
                                       "numerobollavendita",    "numerofatturaproforma", "numerofattura",
                                       "numerobollareso",       "numerobollanonvendita", "numeronotacredito",
                                       "numeroordinefornitore", "numerobollacarico",     "numerocorrispettivo"};
    return indice >= 1 && indice <= 12 ? QString::fromLatin1(nomi[indice - 1]) : QString();
}

QString* campoDataDocumento(RecDocumenti& r, int indice)
{
    QString* campi[] = {&r.dataofferta,         &r.dataconferma,        &r.databollaproforma,
                        &r.databollavendita,    &r.datafatturaproforma, &r.datafattura,
                        &r.databollareso,       &r.databollanonvendita, &r.datanotacredito,
                        &r.dataordinefornitore, &r.databollacarico,     &r.datacorrispettivo};
    return indice >= 1 && indice <= 12 ? campi[indice - 1] : nullptr;
}

QString schedaParte(const RegoleDocumento& r, const QString& tipoConto)
{
    return cliente(r, tipoConto) ? QStringLiteral("VISCLI") : QStringLiteral("VISFORN");
}

QString variazioneParte(const RegoleDocumento& r, const QString& tipoConto)
{
    return cliente(r, tipoConto) ? QStringLiteral("VARCLI") : QStringLiteral("VARFORN");
}

bool nuovoCliente(const RegoleDocumento& r) { return r.schede != P::Fornitori; }

}  // namespace lumera
