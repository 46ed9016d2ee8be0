// The kinds of registration typed by hand, one row each: what differs
// between them is here, the engine is one (vendite.h).

#include "registrations/vendite.h"

#include "core/contifissi.h"

namespace lumera {
namespace {

using C = Controllo;

const RegoleVendita kFattura{
    .tipo = "fv",
    .registroIva = RegistroIva::Vendite,
    .contoIva = kIvaVendite,
    .tipiParte = kCliente,
    .tipiContropartita = kSottoconto | kCliente,
    .parteInDare = true,
    .importiConSegno = false,
    .gruppiAZero = false,
    .segnoRegistro = 1,
    .meseDaDocumento = false,
    .dataDocumentoNellAnno = false,
    .scadenze = true,
    .riferimento = false,
    .numeroRicevuta = false,
    .messaggioParte = "NON E' STATO INSERITO IL CLIENTE",
    .messaggioImporto = "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA",
    .messaggioDoppio = "Fattura già registrata",
    .descrizione = "Fattura vendita",
    .ordine = {C::Registro, C::PartePresente, C::ParteEsiste, C::NumeroPresente, C::NumeroLibero, C::ImportoPresente,
               C::Bilancio, C::Righe, C::CodiciIva, C::Date, C::Fine},
    .posizioni = {.parte = {233, 234, 236},
                  .contropartita = {237, 238, 240},
                  .iva = {241, 242, 243},
                  .cercaParte = 235,
                  .cercaContropartita = 239,
                  .registro = {244, 245, 246},
                  .dati = {247, 248, 250},
                  .sblocco = 251},
};

// The credit note repeats the invoice's checks of the customer and of the
// number: a field left unchecked could otherwise reach the books.
const RegoleVendita kNotaCredito{
    .tipo = "cv",
    .registroIva = RegistroIva::Vendite,
    .contoIva = kIvaVendite,
    .tipiParte = kCliente,
    .tipiContropartita = kSottoconto | kCliente,
    .parteInDare = false,
    .importiConSegno = false,
    .gruppiAZero = false,
    .segnoRegistro = -1,
    .meseDaDocumento = false,
    .dataDocumentoNellAnno = false,
    .scadenze = false,
    .riferimento = true,
    .numeroRicevuta = false,
    .messaggioParte = "NON E' STATO INSERITO IL CLIENTE",
    .messaggioImporto = "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA",
    .messaggioDoppio = "Fattura già registrata",
    .descrizione = "Nota credito",
    .ordine = {C::Registro, C::PartePresente, C::ParteEsiste, C::NumeroPresente, C::NumeroLibero, C::ImportoPresente,
               C::RiferimentoNumero, C::RiferimentoData, C::Bilancio, C::Righe, C::CodiciIva, C::Date, C::Fine},
    .posizioni = {.parte = {303, 304, 306},
                  .contropartita = {307, 308, 310},
                  .iva = {311, 312, 313},
                  .cercaParte = 305,
                  .cercaContropartita = 309,
                  .registro = {314, 315, 316},
                  .dati = {317, 318, 319},
                  .sblocco = 320},
};

const RegoleVendita kCorrispettivo{
    .tipo = "co",
    .registroIva = RegistroIva::Corrispettivi,
    .contoIva = kIvaCorrispettivi,
    .tipiParte = kSottoconto,
    .tipiContropartita = kSottoconto,
    .parteInDare = true,
    .importiConSegno = true,
    .gruppiAZero = true,
    .segnoRegistro = 1,
    .meseDaDocumento = true,
    .dataDocumentoNellAnno = true,
    .scadenze = false,
    .riferimento = false,
    .numeroRicevuta = true,
    .messaggioParte = "NON E' STATO INSERITO IL CONTO",
    .messaggioImporto = "NON E' STATO INSERITO L'IMPORTO ",
    .messaggioDoppio = "Documento già registrato",
    .descrizione = "Corrispettivo",
    .ordine = {C::Registro, C::NumeroPresente, C::NumeroLibero, C::PartePresente, C::ImportoPresente, C::Bilancio,
               C::Righe, C::CodiciIva, C::Date, C::Fine},
    .posizioni = {.parte = {284, 285, 287},
                  .contropartita = {288, 289, 291},
                  .iva = {292, 293, 294},
                  .cercaParte = 286,
                  .cercaContropartita = 290,
                  .registro = {295, 296, 297},
                  .dati = {298, 299, 300},
                  .sblocco = 301,
                  .ricevuta = 274,
                  .scritturaRicevuta = 2451},
};

// Purchases: the supplier's invoice and credit note share the register's
// protocol counter; the VAT splits into deductible and non-deductible.
const RegoleVendita kFatturaAcquisto{
    .tipo = "fa",
    .registroIva = RegistroIva::Acquisti,
    .contoIva = kIvaAcquisti,
    .tipiParte = kFornitore | kAgente,
    .tipiContropartita = kSottoconto | kFornitore | kAgente,
    .parteInDare = false,
    .importiConSegno = false,
    .gruppiAZero = false,
    .segnoRegistro = 1,
    .meseDaDocumento = false,
    .dataDocumentoNellAnno = false,
    .scadenze = true,
    .riferimento = false,
    .numeroRicevuta = false,
    .messaggioParte = "NON E' STATO INSERITO IL FORNITORE",
    .messaggioImporto = "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA",
    .messaggioDoppio = "Protocollo già registrato",
    .descrizione = "Fattura acquisto",
    .ordine = {C::Registro, C::PartePresente, C::ParteEsiste, C::ProtocolloPresente, C::ProtocolloLibero,
               C::ImportoPresente, C::Bilancio, C::Righe, C::CodiciIva, C::Date, C::Fine},
    .posizioni = {.parte = {252, 254, 256},
                  .contropartita = {257, 258, 260},
                  .iva = {261, 262, 263},
                  .cercaParte = 255,
                  .cercaContropartita = 259,
                  .registro = {267, 268, 268},
                  .dati = {269, 270, 271},
                  .sblocco = 272,
                  .ricevuta = 274,
                  .scritturaRicevuta = 273,
                  .ivaIndetraibile = {264, 265, 266}},
    .protocollo = true,
    .contoIvaIndetraibile = kIvaIndetraibile,
    .ivaComeGruppi = true,
};

// The credit note checks its supplier as the invoice does, and its protocol
// and the credited invoice after the amount: a reference without its date
// would file the debit under an open item no invoice has.
const RegoleVendita kNotaCreditoFornitore{
    .tipo = "ca",
    .registroIva = RegistroIva::Acquisti,
    .contoIva = kIvaAcquisti,
    .tipiParte = kFornitore | kAgente,
    .tipiContropartita = kSottoconto | kFornitore | kAgente,
    .parteInDare = true,
    .importiConSegno = false,
    .gruppiAZero = false,
    .segnoRegistro = -1,
    .meseDaDocumento = false,
    .dataDocumentoNellAnno = false,
    .scadenze = false,
    .riferimento = true,
    .numeroRicevuta = false,
    .messaggioParte = "NON E' STATO INSERITO IL FORNITORE",
    .messaggioImporto = "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA",
    .messaggioDoppio = "Protocollo già registrato",
    .descrizione = "Nota credito",
    .ordine = {C::Registro, C::PartePresente, C::ParteEsiste, C::NumeroPresente, C::ImportoPresente,
               C::ProtocolloPresente, C::RiferimentoNumero, C::RiferimentoData, C::Bilancio, C::Righe, C::CodiciIva,
               C::Date, C::Fine},
    .posizioni = {.parte = {321, 322, 324},
                  .contropartita = {325, 326, 328},
                  .iva = {329, 330, 331},
                  .cercaParte = 323,
                  .cercaContropartita = 327,
                  .registro = {335, 336, 337},
                  .dati = {338, 339, 340},
                  .sblocco = 341,
                  .ricevuta = 343,
                  .scritturaRicevuta = 342,
                  .ivaIndetraibile = {332, 333, 334}},
    .protocollo = true,
    .contoIvaIndetraibile = kIvaIndetraibile,
    .ivaComeGruppi = false,
};

}  // namespace

const RegoleVendita& regoleVendita(TipoVendita tipo)
{
    switch (tipo) {
    case TipoVendita::Fattura: return kFattura;
    case TipoVendita::NotaCredito: return kNotaCredito;
    case TipoVendita::FatturaAcquisto: return kFatturaAcquisto;
    case TipoVendita::NotaCreditoFornitore: return kNotaCreditoFornitore;
    case TipoVendita::Corrispettivo: break;
    }
    return kCorrispettivo;
}

}  // namespace lumera
