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

// clang-format off
const RegoleDocumento kTipi[kTipiDocumento + 1] = {
    {0, "", "", "", false, 0, {0, 0, 0}, R::Nessuno, "Cliente", "N&uovo cliente", "Vendita", "Riferimenti ordine",
     false, false, 0, 2, P::Clienti, G::Nessuna, "", false, false, S::Nessuna, {0, 0, 0, 0}},
    {1, "Offerta", "of", "of", false, 1, {1, 0, 0}, R::Nessuno,
     "Cliente", "N&uovo cliente", "Vendita", "Riferimenti ordine", true, true,
     kCliente, 2, P::Clienti, G::Nessuna, "", false, false, S::Nessuna, {2, 3, 4, 6}},
    {2, "Conferma ordine", "co", "co", false, 2, {2, 0, 0}, R::Nessuno,
     "Cliente", "N&uovo cliente", "Vendita", "Riferimenti ordine", true, true,
     kCliente, 2, P::Clienti, G::Impegnato, "", false, false, S::Nessuna, {3, 4, 6, 0}},
    {3, "Bolla proforma", "bp", "bp", false, 3, {3, 0, 0}, R::Nessuno,
     "Cliente", "N&uovo cliente", "Vendita", "Riferimenti ordine", true, true,
     kCliente, 2, P::Clienti, G::Impegnato, "", false, false, S::Nessuna, {4, 6, 0, 0}},
    {4, "Bolla vendita", "bv", "bv", false, 4, {4, 7, 8}, R::Nessuno,
     "Cliente", "N&uovo cliente", "Vendita", "Riferimenti ordine", true, true,
     kCliente, 2, P::Clienti, G::Movimento, "sc", false, false, S::Nessuna, {6, 0, 0, 0}},
    {5, "Bolla reso", "br", "bv", false, 7, {4, 7, 8}, R::Nessuno,
     "Fornitore", "N&uovo fornitore", "Reso", "Riferimenti ordine", true, true,
     kFornitoriEAgenti, 3, P::Fornitori, G::Movimento, "rf", false, false, S::Nessuna, {0, 0, 0, 0}},
    {6, "Bolla non vendita", "bb", "bv", false, 8, {4, 7, 8}, R::Nessuno,
     "Cliente/fornitore", "N&uovo cliente", "Vendita", "Riferimenti ordine", true, true,
     kClientiFornitoriAgenti, 7, P::PerTipoConto, G::Movimento, "sg", false, false, S::Nessuna, {0, 0, 0, 0}},
    {7, "Fattura proforma", "fp", "fp", false, 5, {5, 0, 0}, R::Nessuno,
     "Cliente", "N&uovo cliente", "Vendita", "Riferimenti ordine", true, true,
     kCliente, 2, P::Clienti, G::Nessuna, "", false, false, S::Nessuna, {2, 3, 4, 6}},
    {8, "Fattura immediata", "fv", "fv", true, 6, {6, 9, 0}, R::Vendite,
     "Cliente", "N&uovo cliente", "Vendita", "Riferimenti ordine", false, true,
     kCliente, 2, P::Clienti, G::Nessuna, "", false, false, S::Fattura, {0, 0, 0, 0}},
    {9, "Fattura accompagnatoria", "fa", "fv", true, 6, {6, 9, 0}, R::Vendite,
     "Cliente", "N&uovo cliente", "Vendita", "Riferimenti ordine", true, true,
     kCliente, 2, P::Clienti, G::Movimento, "sc", false, false, S::Fattura, {0, 0, 0, 0}},
    {10, "Nota credito", "nc", "fv", true, 9, {6, 9, 0}, R::Vendite,
     "Cliente", "N&uovo cliente", "Vendita", "Riferimento fattura", false, true,
     kCliente, 2, P::Clienti, G::Movimento, "rc", true, false, S::NotaCredito, {0, 0, 0, 0}},
    {11, "Ordine fornitore", "or", "or", false, 10, {10, 0, 0}, R::Nessuno,
     "Fornitore", "N&uovo fornitore", "Vendita", "Riferimenti ordine", true, true,
     kFornitoriEAgenti, 3, P::Fornitori, G::Ordinato, "", false, false, S::Nessuna, {11, 0, 0, 0}},
    {12, "Bolla carico", "bc", "bc", false, 11, {11, 0, 0}, R::Nessuno,
     "Fornitore", "N&uovo fornitore", "Vendita", "Riferimenti ordine", false, true,
     kFornitoriEAgenti, 3, P::Fornitori, G::Movimento, "ca", false, false, S::Nessuna, {0, 0, 0, 0}},
    // Receipts: any account, or none; the customers' picker all the same.
    {13, "Corrispettivo/ric.fiscale", "rr", "co", true, 12, {12, 0, 0}, R::Corrispettivi,
     "Cliente", "N&uovo cliente", "Vendita", "Riferimenti ordine", false, false,
     kTuttiITipi, 2, P::Clienti, G::Movimento, "sc", false, true, S::Corrispettivi, {0, 0, 0, 0}},
};
// clang-format on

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
