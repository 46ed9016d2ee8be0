#include "printing/field_codes.h"

#include "core/currency.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/format.h"
#include "printing/surface.h"

#include <algorithm>
#include <array>

namespace lumera {
namespace {

// What a code prints.
enum class Fonte : int {
    AziendaRagioneSociale, AziendaIndirizzo, AziendaCitta, AziendaPartitaIva, NumeroDocumento, DataDocumento,
    Registro, RegistroNumero, Pagina, ClienteDescrizione, ClienteDescrizione2, ClienteIndirizzo, ClienteCap,
    ClienteCitta, ClienteProvincia, ClientePartitaIva, ClientePartitaIvaEstero, ClienteCodiceFiscale,
    DestinazioneNome, DestinazioneIndirizzo, DestinazioneCitta, CodiceMagazzino, Agente1, Agente2,
    CondizionePagamento, ClienteBanca, ClienteAbi, ClienteCab, ClienteTipologia, ClienteZona,
    ClienteCampoLibero1, ClienteCampoLibero2, ClienteTelefono, ClienteFax, ClienteDataUltimaFattura,
    ClienteFido, ClienteSaldo, ClienteFatturato, ClienteFatturatoPrecedente, SiglaValuta, Cambio, DataOrdine,
    NumeroOrdine, CodiceArticolo, DescrizioneRiga, DescrizioneAggiuntiva1, DescrizioneAggiuntiva2,
    CodiceFornitore, CodiceBarre, Categoria, ArticoloCampoLibero1, ArticoloCampoLibero2, UnitaMisura, Quantita,
    Prezzo, Sconti2, Sconti3, Importo, CodiceIvaRiga, SpeseTrasporto, SpeseImballo, SpeseVarie, SpeseBollo,
    TotaleMerce, TotaleImponibile, TotaleIva, TotaleFattura, ScontoCassa, ImportoScontoCassa, TotaleMerceNetto,
    IvaCodice, IvaAliquota, IvaDescrizione, IvaImponibile, IvaImporto, Porto, Spedizione, Aspetto, Colli,
    PesoNetto, PesoLordo, Causale, DataTrasporto, OraTrasporto, Vettore, IndirizzoVettore, NumeroBollaVendita,
    DataBollaVendita, QuantitaLettereIntera, QuantitaLettere, PesoCalcolato, Provvigione1, Provvigione2,
    RigaNote, QuantitaTotale, DataRata, ImportoRata, ArticoloAggiuntiva1, TotaleAltraValuta,
};

enum Segni : int {
    kRigo = 1,          // reads the current document line
    kVuotoSuTesto = 2,  // blanks on free-text and continuation lines
};

using A = Adattamento;
using F = Fonte;

// Code, description, width, fit, pattern, source, VAT line or instalment, flags.
const CampoModulo kCampi[] = {
    {1, "Ragione sociale (propria azienda)", 40, A::L, "", int(F::AziendaRagioneSociale), 0, 0},
    {2, "Indirizzo (propria azienda)", 40, A::L, "", int(F::AziendaIndirizzo), 0, 0},
    {3, "Città (propria azienda)", 40, A::L, "", int(F::AziendaCitta), 0, 0},
    {4, "Partita iva (propria azienda)", 16, A::L, "", int(F::AziendaPartitaIva), 0, 0},
    {6, "Numero documento", 5, A::L, "#####", int(F::NumeroDocumento), 0, 0},
    {7, "Data documento", 10, A::L, "", int(F::DataDocumento), 0, 0},
    {8, "Registro", 5, A::L, "", int(F::Registro), 0, 0},
    {9, "Registro/Numero documento", 7, A::L, "", int(F::RegistroNumero), 0, 0},
    {10, "Pagina", 5, A::S, "", int(F::Pagina), 0, 0},
    {11, "Ragione sociale 1°rigo", 30, A::L, "", int(F::ClienteDescrizione), 0, 0},
    {12, "Ragione sociale 2°rigo", 30, A::L, "", int(F::ClienteDescrizione2), 0, 0},
    {13, "Indirizzo", 30, A::L, "", int(F::ClienteIndirizzo), 0, 0},
    {14, "C.A.P.", 5, A::L, "", int(F::ClienteCap), 0, 0},
    {15, "Città", 25, A::L, "", int(F::ClienteCitta), 0, 0},
    {16, "Provincia", 5, A::L, "", int(F::ClienteProvincia), 0, 0},
    {17, "Partita iva", 11, A::L, "", int(F::ClientePartitaIva), 0, 0},
    {18, "Partita iva estero", 16, A::L, "", int(F::ClientePartitaIvaEstero), 0, 0},
    {19, "Codice fiscale", 16, A::L, "", int(F::ClienteCodiceFiscale), 0, 0},
    {20, "Destinazione merce 1°rigo", 30, A::L, "", int(F::DestinazioneNome), 0, 0},
    {21, "Destinazione merce 2°rigo", 30, A::L, "", int(F::DestinazioneIndirizzo), 0, 0},
    {22, "Destinazione merce 3°rigo", 30, A::L, "", int(F::DestinazioneCitta), 0, 0},
    {23, "Magazzino", 5, A::L, "", int(F::CodiceMagazzino), 0, 0},
    {24, "Agente 1°", 30, A::L, "", int(F::Agente1), 0, 0},
    {25, "Agente 2°", 30, A::L, "", int(F::Agente2), 0, 0},
    {26, "Condizioni di pagamento", 30, A::L, "", int(F::CondizionePagamento), 0, 0},
    {27, "Banca di appoggio", 30, A::L, "", int(F::ClienteBanca), 0, 0},
    {28, "ABI", 5, A::L, "", int(F::ClienteAbi), 0, 0},
    {29, "CAB", 5, A::L, "", int(F::ClienteCab), 0, 0},
    {30, "Tipo cliente", 10, A::L, "", int(F::ClienteTipologia), 0, 0},
    {31, "Zona cliente", 10, A::L, "", int(F::ClienteZona), 0, 0},
    {32, "Campo libero 1° cliente", 10, A::L, "", int(F::ClienteCampoLibero1), 0, 0},
    {33, "Campo libero 2° cliente", 10, A::L, "", int(F::ClienteCampoLibero2), 0, 0},
    {34, "Telefono", 30, A::L, "", int(F::ClienteTelefono), 0, 0},
    {35, "Fax", 30, A::L, "", int(F::ClienteFax), 0, 0},
    {36, "Data ultima fattura", 10, A::D, "", int(F::ClienteDataUltimaFattura), 0, 0},
    {37, "Fido", 14, A::R, "##,###,###,###", int(F::ClienteFido), 0, 0},
    {38, "Saldo contabile", 14, A::R, "##,###,###,###", int(F::ClienteSaldo), 0, 0},
    {39, "Fatturato anno in corso", 14, A::R, "##,###,###,###", int(F::ClienteFatturato), 0, 0},
    {40, "Fatturato anno precedente", 14, A::R, "##,###,###,###", int(F::ClienteFatturatoPrecedente), 0, 0},
    {41, "Sigla valuta estera", 5, A::L, "", int(F::SiglaValuta), 0, 0},
    {42, "Cambio", 10, A::R, "#0.0000000", int(F::Cambio), 0, 0},
    {43, "Data ordine", 10, A::D, "", int(F::DataOrdine), 0, 0},
    {44, "Numero ordine", 8, A::L, "", int(F::NumeroOrdine), 0, 0},
    {45, "Codice articolo (rigo movimento)", 13, A::L, "", int(F::CodiceArticolo), 0, kRigo | kVuotoSuTesto},
    {46, "Codice articolo max 7 caratteri (rigo mov.)", 7, A::L, "", int(F::CodiceArticolo), 0, kRigo | kVuotoSuTesto},
    {47, "Codice articolo max 10 caratteri (rigo mov.)", 10, A::L, "", int(F::CodiceArticolo), 0, kRigo | kVuotoSuTesto},
    {48, "Descrizione articolo (rigo movimento)", 30, A::L, "", int(F::DescrizioneRiga), 0, kRigo},
    {49, "Descrizione articolo aggiuntiva 1°", 30, A::L, "", int(F::DescrizioneAggiuntiva1), 0, kRigo},
    {50, "Descrizione articolo aggiuntiva 2°", 30, A::L, "", int(F::DescrizioneAggiuntiva2), 0, kRigo},
    {51, "Codice fornitore (rigo movimento)", 13, A::L, "", int(F::CodiceFornitore), 0, kRigo | kVuotoSuTesto},
    {52, "Codice a barre (rigo movimento)", 13, A::L, "", int(F::CodiceBarre), 0, kRigo | kVuotoSuTesto},
    {53, "Categoria (rigo movimento)", 10, A::L, "", int(F::Categoria), 0, kRigo | kVuotoSuTesto},
    {54, "Campo libero 1° art. magazzino (rigo mov.)", 10, A::L, "", int(F::ArticoloCampoLibero1), 0, kRigo | kVuotoSuTesto},
    {55, "Campo libero 2° art. magazzino (rigo mov.)", 10, A::L, "", int(F::ArticoloCampoLibero2), 0, kRigo | kVuotoSuTesto},
    {56, "Unità di misura (rigo movimento)", 5, A::L, "", int(F::UnitaMisura), 0, kRigo | kVuotoSuTesto},
    {57, "Quantità formato nnnnnn (rigo movimento)", 6, A::R0, "######", int(F::Quantita), 0, kRigo},
    {58, "Quantità formato nnn.nnn (rigo movimento)", 7, A::R0, "###,###", int(F::Quantita), 0, kRigo},
    {59, "Quantità formato nnnnnn,00 (rigo movimento)", 9, A::R0, "#####0.00", int(F::Quantita), 0, kRigo},
    {60, "Quantità formato nnnn,00 (rigo movimento)", 7, A::R0, "###0.00", int(F::Quantita), 0, kRigo},
    {61, "Prezzo formato nnnnnnnnn (rigo movimento)", 9, A::R0, "#########", int(F::Prezzo), 0, kRigo},
    {62, "Prezzo formato nnn.nnn.nnn (rigo movimento)", 11, A::R0, "###,###,###", int(F::Prezzo), 0, kRigo},
    {63, "Prezzo formato nnnnnnn (rigo movimento)", 7, A::R0, "#######", int(F::Prezzo), 0, kRigo},
    {64, "Prezzo formato n.nnn.nnn (rigo movimento)", 9, A::R0, "#,###,###", int(F::Prezzo), 0, kRigo},
    {65, "Prezzo formato nnnnnnnnn,00 (rigo movimento)", 12, A::R0, "########0.00", int(F::Prezzo), 0, kRigo},
    {66, "Prezzo formato nnnnn,00 (rigo movimento)", 8, A::R0, "####0.00", int(F::Prezzo), 0, kRigo},
    {67, "Prezzo formato nnn.nnn,00 (rigo movimento)", 10, A::R0, "###,##0.00", int(F::Prezzo), 0, kRigo},
    {68, "Sconto 1° + sconto 2° (rigo movimento)", 6, A::L, "", int(F::Sconti2), 0, kRigo},
    {69, "Sconto 1° + sconto 2° + sconto 3° (rigo mov.)", 9, A::L, "", int(F::Sconti3), 0, kRigo},
    {70, "Importo formato nnnnnnnnnnn (rigo movimento)", 11, A::R0, "###########", int(F::Importo), 0, kRigo},
    {71, "Importo formato nnnnnnnnn (rigo movimento)", 9, A::R0, "#########", int(F::Importo), 0, kRigo},
    {72, "Importo formato nnn.nnn.nnn (rigo movimento)", 11, A::R0, "###,###,###", int(F::Importo), 0, kRigo},
    {73, "Importo formato nnnnnnnnn,00 (rigo mov.)", 12, A::R0, "########0.00", int(F::Importo), 0, kRigo},
    {74, "Importo formato nnnnnnn,00 (rigo movimento)", 10, A::R0, "######0.00", int(F::Importo), 0, kRigo},
    {75, "Importo formato n.nnn.nnn,00 (rigo mov.)", 12, A::R0, "#,###,##0.00", int(F::Importo), 0, kRigo},
    {76, "Codice iva (rigo movimento)", 5, A::L, "", int(F::CodiceIvaRiga), 0, kRigo | kVuotoSuTesto},
    {77, "Spese di trasporto formato nnnnnnnn", 8, A::R0, "########", int(F::SpeseTrasporto), 0, 0},
    {78, "Spese di trasporto formato nn.nnn.nnn", 10, A::R0, "##,###,###", int(F::SpeseTrasporto), 0, 0},
    {79, "Spese di trasporto formato nnnnnnnn,00", 11, A::R0, "#######0.00", int(F::SpeseTrasporto), 0, 0},
    {80, "Spese di trasporto formato nn.nnn.nnn,00", 13, A::R0, "##,###,##0.00", int(F::SpeseTrasporto), 0, 0},
    {81, "Spese di imballo formato nnnnnnnn", 8, A::R0, "########", int(F::SpeseImballo), 0, 0},
    {82, "Spese di imballo formato nn.nnn.nnn", 10, A::R0, "##,###,###", int(F::SpeseImballo), 0, 0},
    {83, "Spese di imballo formato nnnnnnnn,00", 11, A::R0, "#######0.00", int(F::SpeseImballo), 0, 0},
    {84, "Spese di imballo formato nn.nnn.nnn,00", 13, A::R0, "##,###,##0.00", int(F::SpeseImballo), 0, 0},
    {85, "Spese varie formato nnnnnnnn", 8, A::R0, "########", int(F::SpeseVarie), 0, 0},
    {86, "Spese varie formato nn.nnn.nnn", 10, A::R0, "##,###,###", int(F::SpeseVarie), 0, 0},
    {87, "Spese varie formato nnnnnnnn,00", 11, A::R0, "#######0.00", int(F::SpeseVarie), 0, 0},
    {88, "Spese varie formato nn.nnn.nnn,00", 13, A::R0, "##,###,##0.00", int(F::SpeseVarie), 0, 0},
    {89, "Spese di bollo formato nnnnnnnn", 8, A::R0, "########", int(F::SpeseBollo), 0, 0},
    {90, "Spese di bollo formato nn.nnn.nnn", 10, A::R0, "##,###,###", int(F::SpeseBollo), 0, 0},
    {91, "Spese di bollo formato nnnnnnnn,00", 11, A::R0, "#######0.00", int(F::SpeseBollo), 0, 0},
    {92, "Spese di bollo formato nn.nnn.nnn,00", 13, A::R0, "##,###,##0.00", int(F::SpeseBollo), 0, 0},
    {93, "Totale importo merce formato nn.nnn.nnn.nnn", 14, A::R0, "##,###,###,###", int(F::TotaleMerce), 0, 0},
    {94, "Totale importo merce formato nnn.nnn.nnn,00", 14, A::R0, "###,###,##0.00", int(F::TotaleMerce), 0, 0},
    {95, "Totale imponibile formato nn.nnn.nnn.nnn", 14, A::R0, "##,###,###,###", int(F::TotaleImponibile), 0, 0},
    {96, "Totale imponibile formato nnn.nnn.nnn,00", 14, A::R0, "###,###,##0.00", int(F::TotaleImponibile), 0, 0},
    {97, "Totale iva formato nn.nnn.nnn.nnn", 14, A::R0, "##,###,###,###", int(F::TotaleIva), 0, 0},
    {98, "Totale iva formato nnn.nnn.nnn,00", 14, A::R0, "###,###,##0.00", int(F::TotaleIva), 0, 0},
    {99, "Totale fattura formato nn.nnn.nnn.nnn", 14, A::R0, "##,###,###,###", int(F::TotaleFattura), 0, 0},
    {100, "Totale fattura formato nnn.nnn.nnn,00", 14, A::R0, "###,###,##0.00", int(F::TotaleFattura), 0, 0},
    {101, "Sconto cassa (percentuale)", 5, A::S, "", int(F::ScontoCassa), 0, 0},
    {102, "Sconto cassa (importo) formato nnn.nnn.nnn", 11, A::R0, "###,###,###", int(F::ImportoScontoCassa), 0, 0},
    {103, "Sconto cassa (importo) formato nnn.nnn.nnn,00", 14, A::R0, "###,###,##0.00", int(F::ImportoScontoCassa), 0, 0},
    {104, "Totale merce - sconto cassa nn.nnn.nnn.nnn", 14, A::R0, "##,###,###,###", int(F::TotaleMerceNetto), 0, 0},
    {105, "Totale merce - sconto cassa nnn.nnn.nnn,00", 14, A::R0, "###,###,##0.00", int(F::TotaleMerceNetto), 0, 0},
    {106, "Codice iva 1°", 5, A::L, "", int(F::IvaCodice), 1, 0},
    {107, "Codice iva 2°", 5, A::L, "", int(F::IvaCodice), 2, 0},
    {108, "Codice iva 3°", 5, A::L, "", int(F::IvaCodice), 3, 0},
    {109, "Codice iva 4°", 5, A::L, "", int(F::IvaCodice), 4, 0},
    {110, "Codice iva 5°", 5, A::L, "", int(F::IvaCodice), 5, 0},
    {111, "Aliquota iva 1°", 5, A::SR0, "", int(F::IvaAliquota), 1, 0},
    {112, "Aliquota iva 2°", 5, A::SR0, "", int(F::IvaAliquota), 2, 0},
    {113, "Aliquota iva 3°", 5, A::SR0, "", int(F::IvaAliquota), 3, 0},
    {114, "Aliquota iva 4°", 5, A::SR0, "", int(F::IvaAliquota), 4, 0},
    {115, "Aliquota iva 5°", 5, A::SR0, "", int(F::IvaAliquota), 5, 0},
    {116, "Descrizione iva 1°", 15, A::L, "", int(F::IvaDescrizione), 1, 0},
    {117, "Descrizione iva 2°", 15, A::L, "", int(F::IvaDescrizione), 2, 0},
    {118, "Descrizione iva 3°", 15, A::L, "", int(F::IvaDescrizione), 3, 0},
    {119, "Descrizione iva 4°", 15, A::L, "", int(F::IvaDescrizione), 4, 0},
    {120, "Descrizione iva 5°", 15, A::L, "", int(F::IvaDescrizione), 5, 0},
    {121, "Imponibile iva 1° formato nn.nnn.nnn.nnn", 14, A::R0, "##,###,###,###", int(F::IvaImponibile), 1, 0},
    {122, "Imponibile iva 1° formato nnn.nnn.nnn", 11, A::R0, "###,###,###", int(F::IvaImponibile), 1, 0},
    {123, "Imponibile iva 1° formato nnn.nnn.nnn,00", 14, A::R0, "###,###,##0.00", int(F::IvaImponibile), 1, 0},
    {124, "Imponibile iva 2° formato nn.nnn.nnn.nnn", 14, A::R0, "##,###,###,###", int(F::IvaImponibile), 2, 0},
    {125, "Imponibile iva 2° formato nnn.nnn.nnn", 11, A::R0, "###,###,###", int(F::IvaImponibile), 2, 0},
    {126, "Imponibile iva 2° formato nnn.nnn.nnn,00", 14, A::R0, "###,###,##0.00", int(F::IvaImponibile), 2, 0},
    {127, "Imponibile iva 3° formato nn.nnn.nnn.nnn", 14, A::R0, "##,###,###,###", int(F::IvaImponibile), 3, 0},
    {128, "Imponibile iva 3° formato nnn.nnn.nnn", 11, A::R0, "###,###,###", int(F::IvaImponibile), 3, 0},
    {129, "Imponibile iva 3° formato nnn.nnn.nnn,00", 14, A::R0, "###,###,##0.00", int(F::IvaImponibile), 3, 0},
    {130, "Imponibile iva 4° formato nn.nnn.nnn.nnn", 14, A::R0, "##,###,###,###", int(F::IvaImponibile), 4, 0},
    {131, "Imponibile iva 4° formato nnn.nnn.nnn", 11, A::R0, "###,###,###", int(F::IvaImponibile), 4, 0},
    {132, "Imponibile iva 4° formato nnn.nnn.nnn,00", 14, A::R0, "###,###,##0.00", int(F::IvaImponibile), 4, 0},
    {133, "Imponibile iva 5° formato nn.nnn.nnn.nnn", 14, A::R0, "##,###,###,###", int(F::IvaImponibile), 5, 0},
    {134, "Imponibile iva 5° formato nnn.nnn.nnn", 11, A::R0, "###,###,###", int(F::IvaImponibile), 5, 0},
    {135, "Imponibile iva 5° formato nnn.nnn.nnn,00", 14, A::R0, "###,###,##0.00", int(F::IvaImponibile), 5, 0},
    {136, "Importo iva 1° formato nn.nnn.nnn.nnn", 14, A::R0, "##,###,###,###", int(F::IvaImporto), 1, 0},
    {137, "Importo iva 1° formato nnn.nnn.nnn", 11, A::R0, "###,###,###", int(F::IvaImporto), 1, 0},
    {138, "Importo iva 1° formato nnn.nnn.nnn,00", 14, A::R0, "###,###,##0.00", int(F::IvaImporto), 1, 0},
    {139, "Importo iva 2° formato nn.nnn.nnn.nnn", 14, A::R0, "##,###,###,###", int(F::IvaImporto), 2, 0},
    {140, "Importo iva 2° formato nnn.nnn.nnn", 11, A::R0, "###,###,###", int(F::IvaImporto), 2, 0},
    {141, "Importo iva 2° formato nnn.nnn.nnn,00", 14, A::R0, "###,###,##0.00", int(F::IvaImporto), 2, 0},
    {142, "Importo iva 3° formato nn.nnn.nnn.nnn", 14, A::R0, "##,###,###,###", int(F::IvaImporto), 3, 0},
    {143, "Importo iva 3° formato nnn.nnn.nnn", 11, A::R0, "###,###,###", int(F::IvaImporto), 3, 0},
    {144, "Importo iva 3° formato nnn.nnn.nnn,00", 14, A::R0, "###,###,##0.00", int(F::IvaImporto), 3, 0},
    {145, "Importo iva 4° formato nn.nnn.nnn.nnn", 14, A::R0, "##,###,###,###", int(F::IvaImporto), 4, 0},
    {146, "Importo iva 4° formato nnn.nnn.nnn", 11, A::R0, "###,###,###", int(F::IvaImporto), 4, 0},
    {147, "Importo iva 4° formato nnn.nnn.nnn,00", 14, A::R0, "###,###,##0.00", int(F::IvaImporto), 4, 0},
    {148, "Importo iva 5° formato nn.nnn.nnn.nnn", 14, A::R0, "##,###,###,###", int(F::IvaImporto), 5, 0},
    {149, "Importo iva 5° formato nnn.nnn.nnn", 11, A::R0, "###,###,###", int(F::IvaImporto), 5, 0},
    {150, "Importo iva 5° formato nnn.nnn.nnn,00", 14, A::R0, "###,###,##0.00", int(F::IvaImporto), 5, 0},
    {151, "Porto (franco/assegnato)", 16, A::L, "", int(F::Porto), 0, 0},
    {152, "Trasporto a mezzo (mittente/vettore/destin.)", 12, A::L, "", int(F::Spedizione), 0, 0},
    {153, "Aspetto esteriore dei colli", 20, A::L, "", int(F::Aspetto), 0, 0},
    {154, "Numero colli", 5, A::L, "", int(F::Colli), 0, 0},
    {155, "Peso netto", 7, A::L, "", int(F::PesoNetto), 0, 0},
    {156, "Peso lordo", 7, A::L, "", int(F::PesoLordo), 0, 0},
    {157, "Causale trasporto", 20, A::L, "", int(F::Causale), 0, 0},
    {158, "Data inizio trasporto", 10, A::L, "", int(F::DataTrasporto), 0, 0},
    {159, "Orario inizio trasporto", 5, A::L, "", int(F::OraTrasporto), 0, 0},
    {160, "Nome vettore", 30, A::L, "", int(F::Vettore), 0, 0},
    {161, "Indirizzo vettore", 30, A::L, "", int(F::IndirizzoVettore), 0, 0},
    {162, "Riferimento numero bolla di vendita", 5, A::L, "#####", int(F::NumeroBollaVendita), 0, 0},
    {163, "Riferimento data bolla di vendita", 10, A::D, "", int(F::DataBollaVendita), 0, 0},
    {164, "Quantità espressa in lettere senza decimali", 6, A::L, "", int(F::QuantitaLettereIntera), 0, kRigo},
    {165, "Quantità espressa in lettere con decimali", 9, A::L, "", int(F::QuantitaLettere), 0, kRigo},
    {166, "Peso totale merce calcolato", 10, A::R, "###,##0.00", int(F::PesoCalcolato), 0, 0},
    {167, "Totale provvigioni agente 1° nnn.nnn.nnn", 11, A::R0, "###,###,###", int(F::Provvigione1), 0, 0},
    {168, "Totale provvigioni agente 1° nnn.nnn.nnn,00", 14, A::R0, "###,###,##0.00", int(F::Provvigione1), 0, 0},
    {169, "Totale provvigioni agente 2° nnn.nnn.nnn", 11, A::R0, "###,###,###", int(F::Provvigione2), 0, 0},
    {170, "Totale provvigioni agente 2° nnn.nnn.nnn,00", 14, A::R0, "###,###,##0.00", int(F::Provvigione2), 0, 0},
    {171, "Riga di note", 50, A::L, "", int(F::RigaNote), 0, 0},
    {172, "Totale quantità", 6, A::R, "######", int(F::QuantitaTotale), 0, 0},
    {173, "Data scadenza rata 1", 10, A::L, "", int(F::DataRata), 1, 0},
    {174, "Data scadenza rata 2", 10, A::L, "", int(F::DataRata), 2, 0},
    {175, "Data scadenza rata 3", 10, A::L, "", int(F::DataRata), 3, 0},
    {176, "Data scadenza rata 4", 10, A::L, "", int(F::DataRata), 4, 0},
    {177, "Importo scadenza rata 1 formato ###.###.###", 14, A::R, "##,###,###,###", int(F::ImportoRata), 1, 0},
    {178, "Importo scadenza rata 2 formato ###.###.###", 14, A::R, "##,###,###,###", int(F::ImportoRata), 2, 0},
    {179, "Importo scadenza rata 3 formato ###.###.###", 14, A::R, "##,###,###,###", int(F::ImportoRata), 3, 0},
    {180, "Importo scadenza rata 4 formato ###.###.###", 14, A::R, "##,###,###,###", int(F::ImportoRata), 4, 0},
    {181, "Importo scadenza rata 1 formato ###.##0,00", 14, A::R0, "###,###,##0.00", int(F::ImportoRata), 1, 0},
    {182, "Importo scadenza rata 2 formato ###.##0,00", 14, A::R0, "###,###,##0.00", int(F::ImportoRata), 2, 0},
    {183, "Importo scadenza rata 3 formato ###.##0,00", 14, A::R0, "###,###,##0.00", int(F::ImportoRata), 3, 0},
    {184, "Importo scadenza rata 4 formato ###.##0,00", 14, A::R0, "###,###,##0.00", int(F::ImportoRata), 4, 0},
    {185, "Descrizione articolo max 20 caratteri", 20, A::L, "", int(F::DescrizioneRiga), 0, kRigo},
    {186, "Descrizione articolo aggiunt.1° max 10 carat.", 10, A::L, "", int(F::ArticoloAggiuntiva1), 0, kRigo | kVuotoSuTesto},
    {187, "Descrizione articolo aggiunt.1° max 15 carat.", 15, A::L, "", int(F::ArticoloAggiuntiva1), 0, kRigo | kVuotoSuTesto},
    {188, "Totale fattura in Lire", 14, A::R0, "##,###,###,###", int(F::TotaleAltraValuta), 0, 0},
};

std::vector<CampoModulo> tabella(Edition edizione)
{
    std::vector<CampoModulo> t(std::begin(kCampi), std::end(kCampi));
    const ProfiloEdizione& p = profiloEdizione(edizione);
    for (CampoModulo& c : t) {
        const CampoLayoutEdizione* e = c.codice == 42 ? &p.cambio : c.codice == 188 ? &p.totaleSecondaValuta : nullptr;
        if (e) {
            c.descrizione = e->descrizione;
            c.larghezza = e->larghezza;
            c.formato = e->maschera;
        }
    }
    return t;
}

// Entries by code number for the evaluator.
struct Indice {
    std::vector<CampoModulo> campi;
    std::array<int, 189> posizione{};  // code -> entry + 1; 0 none
    explicit Indice(Edition e)
        : campi(tabella(e))
    {
        for (std::size_t i = 0; i < campi.size(); ++i)
            posizione[std::size_t(campi[i].codice)] = int(i) + 1;
    }
};

const Indice& indice(Edition e)
{
    static const Indice euro(Edition::Euro);
    static const Indice lire(Edition::Lire);
    return e == Edition::Lire ? lire : euro;
}

// The code number of three digits, 0 for anything else.
int numeroCodice(const QString& codice)
{
    if (codice.size() != 3)
        return 0;
    int n = 0;
    for (QChar c : codice) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

QString spazi(int n) { return QString(n > 0 ? n : 0, QLatin1Char(' ')); }

// L: the text cut or blank-filled to the width, in printed characters.
QString campoSinistra(const QString& testo, int larghezza)
{
    const QString t = primiStampati(testo, larghezza);
    return t + spazi(larghezza - caratteriStampati(t));
}

// R: right-aligned; a longer text keeps its first `larghezza` characters.
QString campoDestra(const QString& testo, int larghezza)
{
    const int n = caratteriStampati(testo);
    if (n >= larghezza)
        return primiStampati(testo, larghezza);
    return spazi(larghezza - n) + testo;
}

// A value as the table's source gives it.
struct Valore {
    enum Tipo { Testo, Numero, Denaro, Vuoto } tipo = Vuoto;
    QString testo;
    double numero = 0;
    Money denaro;

    static Valore t(const QString& s) { Valore v; v.tipo = Testo; v.testo = s; return v; }
    static Valore n(double d) { Valore v; v.tipo = Numero; v.numero = d; return v; }
    static Valore m(Money d) { Valore v; v.tipo = Denaro; v.denaro = d; return v; }
    static Valore vuoto() { return {}; }

    bool zero() const { return tipo == Numero ? numero == 0 : tipo == Denaro ? denaro.isZero() : true; }
    QString formattato(const QString& formato) const
    {
        return tipo == Denaro ? formatta(denaro, formato) : formatta(numero, formato);
    }
    double comeDouble() const { return tipo == Denaro ? denaro.toDouble() : numero; }
};

// Each discount in 3 columns: "" for 0, "-10", "+5".
QString sconti(const RecDocumenti& d, int k, int quanti)
{
    const std::int16_t valori[] = {d.sconto1[std::size_t(k)], d.sconto2[std::size_t(k)], d.sconto3[std::size_t(k)]};
    QString out;
    for (int i = 0; i < quanti; ++i) {
        const int v = valori[i];
        const QString t = v == 0 ? QString() : v < 0 ? QString::number(v) : QLatin1Char('+') + QString::number(v);
        out += campoDestra(t, 3);
    }
    return out;
}

// A destination of the party; blanks outside 0..30 (a damaged record).
QString destinazione(const std::array<QString, 31>& righe, int d)
{
    return d >= 0 && d < int(righe.size()) ? righe[std::size_t(d)] : QString();
}

// The delivery-note number: a number drops its leading zeros; a mark such
// as "riep." prints as it stands.
QString numeroBolla(const QString& numero)
{
    const QString t = numero.trimmed();
    const bool cifre = !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
    return cifre ? formatta(Val(t), QStringLiteral("#####")) : numero;
}

Valore valore(const CampoModulo& c, const StatoStampa& s)
{
    const RecDocumenti& d = s.documento;
    const RecPianoConti& p = s.cliente;
    const RecMagazzino& a = s.articolo;
    const std::size_t k = std::size_t(s.rigacorrente);
    const std::size_t i = std::size_t(c.indice);
    const bool testo = c.segni & kRigo ? rigaDiTesto(d.codicearticolo[k]) : false;
    switch (static_cast<Fonte>(c.sorgente)) {
    case F::AziendaRagioneSociale: return Valore::t(s.azienda.ragionesociale);
    case F::AziendaIndirizzo: return Valore::t(s.azienda.indirizzo);
    case F::AziendaCitta: return Valore::t(s.azienda.citta);
    case F::AziendaPartitaIva: return Valore::t(s.azienda.partitaiva);
    case F::NumeroDocumento: return Valore::t(formatta(Val(s.numerodocumento), QStringLiteral("#####")));
    case F::DataDocumento: return Valore::t(s.datadocumento);
    case F::Registro: return Valore::t(d.registro);
    case F::RegistroNumero: return Valore::t(d.registro + QLatin1Char('/') + s.numerodocumento);
    case F::Pagina: return Valore::n(s.numeropagina);
    case F::ClienteDescrizione: return Valore::t(p.descrizione);
    case F::ClienteDescrizione2: return Valore::t(p.descrizione2);
    case F::ClienteIndirizzo: return Valore::t(p.indirizzo);
    case F::ClienteCap: return Valore::t(p.cap);
    case F::ClienteCitta: return Valore::t(p.citta);
    case F::ClienteProvincia: return Valore::t(p.provincia);
    case F::ClientePartitaIva: return Valore::t(p.partitaiva);
    case F::ClientePartitaIvaEstero: return Valore::t(p.partitaivaestero);
    case F::ClienteCodiceFiscale: return Valore::t(p.codicefiscale);
    case F::DestinazioneNome: return Valore::t(destinazione(p.destinazionenome, d.destinazione));
    case F::DestinazioneIndirizzo: return Valore::t(destinazione(p.destinazioneindirizzo, d.destinazione));
    case F::DestinazioneCitta: return Valore::t(destinazione(p.destinazionecitta, d.destinazione));
    case F::CodiceMagazzino: return Valore::t(d.codicemagazzino);
    case F::Agente1: return Valore::t(s.nomeagente1);
    case F::Agente2: return Valore::t(s.nomeagente2);
    case F::CondizionePagamento: return Valore::t(d.condizionepagamento);
    case F::ClienteBanca: return Valore::t(p.banca);
    case F::ClienteAbi: return Valore::t(p.abi);
    case F::ClienteCab: return Valore::t(p.cab);
    case F::ClienteTipologia: return Valore::t(p.tipologia);
    case F::ClienteZona: return Valore::t(p.zona);
    case F::ClienteCampoLibero1: return Valore::t(p.campolibero1);
    case F::ClienteCampoLibero2: return Valore::t(p.campolibero2);
    case F::ClienteTelefono: return Valore::t(p.telefono);
    case F::ClienteFax: return Valore::t(p.fax);
    case F::ClienteDataUltimaFattura: return Valore::t(p.dataultimafattura);
    case F::ClienteFido: return Valore::n(p.fido);
    case F::ClienteSaldo: return Valore::n(p.saldo);
    case F::ClienteFatturato: return Valore::n(p.fatturato);
    case F::ClienteFatturatoPrecedente: return Valore::n(p.fatturatoannoprec);
    case F::SiglaValuta: return Valore::t(d.siglavaluta);
    case F::Cambio: return Valore::n(d.cambio);
    case F::DataOrdine: return Valore::t(d.dataordine);
    case F::NumeroOrdine: return Valore::t(d.numeroordine);
    case F::CodiceArticolo: return Valore::t(d.codicearticolo[k]);
    case F::DescrizioneRiga: return Valore::t(d.descrizione[k]);
    case F::DescrizioneAggiuntiva1: return Valore::t(testo ? d.descrizione[k] : a.descrizionealt1);
    case F::DescrizioneAggiuntiva2: return Valore::t(testo ? d.descrizione[k] : a.descrizionealt2);
    case F::CodiceFornitore: return Valore::t(a.codicefornitore);
    case F::CodiceBarre: return Valore::t(a.codicebarre);
    case F::Categoria: return Valore::t(a.categoria);
    case F::ArticoloCampoLibero1: return Valore::t(a.campolibero1);
    case F::ArticoloCampoLibero2: return Valore::t(a.campolibero2);
    case F::UnitaMisura: return Valore::t(a.unitamisura);
    case F::Quantita: return Valore::n(d.quantita[k]);
    case F::Prezzo: return Valore::n(d.prezzo[k]);
    case F::Sconti2: return Valore::t(sconti(d, int(k), 2));
    case F::Sconti3: return Valore::t(sconti(d, int(k), 3));
    case F::Importo: return Valore::n(d.importo[k]);
    case F::CodiceIvaRiga: return Valore::t(d.codiva[k]);
    case F::SpeseTrasporto: return Valore::n(d.spesetrasporto);
    case F::SpeseImballo: return Valore::n(d.speseimballo);
    case F::SpeseVarie: return Valore::n(d.spesevarie);
    case F::SpeseBollo: return Valore::n(d.spesebollo);
    case F::TotaleMerce: return Valore::n(d.totalemerce);
    case F::TotaleImponibile: return Valore::m(s.totali.totaleimponibile);
    case F::TotaleIva: return Valore::m(s.totali.totaleiva);
    case F::TotaleFattura: return Valore::m(s.totali.totalefattura);
    case F::ScontoCassa: return d.scontocassa == 0 ? Valore::vuoto() : Valore::n(d.scontocassa);
    case F::ImportoScontoCassa: return Valore::m(s.totali.importoscontocassa);
    case F::TotaleMerceNetto: return Valore::m(s.totali.totalemercenetto);
    case F::IvaCodice: return Valore::t(s.righeiva[i].codice);
    case F::IvaAliquota: return Valore::n(s.righeiva[i].aliquota);
    case F::IvaDescrizione: return Valore::t(s.righeiva[i].descrizione);
    case F::IvaImponibile: return Valore::m(s.righeiva[i].imponibile);
    case F::IvaImporto: return Valore::m(s.righeiva[i].importo);
    case F::Porto: return Valore::t(s.spedizione.porto);
    case F::Spedizione: return Valore::t(s.spedizione.spedizione);
    case F::Aspetto: return Valore::t(s.spedizione.aspetto);
    case F::Colli: return Valore::t(s.spedizione.colli);
    case F::PesoNetto: return Valore::t(s.spedizione.pesonetto);
    case F::PesoLordo: return Valore::t(s.spedizione.pesolordo);
    case F::Causale: return Valore::t(s.spedizione.causale);
    case F::DataTrasporto:
        // An unfilled box shows its mask: no day, no date.
        return Val(s.spedizione.datatrasporto) == 0 ? Valore::vuoto() : Valore::t(s.spedizione.datatrasporto);
    case F::OraTrasporto:
        return s.spedizione.oratrasporto.isEmpty() || s.spedizione.oratrasporto == QLatin1String("__.__")
                   ? Valore::vuoto()
                   : Valore::t(s.spedizione.oratrasporto);
    case F::Vettore: return Valore::t(s.spedizione.vettore);
    case F::IndirizzoVettore: return Valore::t(s.spedizione.viavettore);
    case F::NumeroBollaVendita: return Valore::t(numeroBolla(d.numerobollavendita));
    case F::DataBollaVendita: return Valore::t(d.databollavendita);
    case F::QuantitaLettereIntera: {
        // Without the comma and the two decimal letters.
        const QString q = quantitalettere(d.quantita[k]);
        return Valore::t(q.left(std::max<qsizetype>(0, q.size() - 3)));
    }
    case F::QuantitaLettere: return Valore::t(quantitalettere(d.quantita[k]));
    case F::PesoCalcolato: return Valore::m(s.pesocalcolato);
    case F::Provvigione1: return Valore::n(d.provvigioneagente1);
    case F::Provvigione2: return Valore::n(d.provvigioneagente2);
    case F::RigaNote: return Valore::t(d.riganote);
    case F::QuantitaTotale: return Valore::m(s.quantitatotale);
    case F::DataRata: return Valore::t(s.daterate[i]);
    case F::ImportoRata: return Valore::m(s.importirate[i]);
    case F::ArticoloAggiuntiva1: return Valore::t(a.descrizionealt1);
    case F::TotaleAltraValuta:
        return Valore::m(profiloEdizione(s.edizione).inSecondaValuta(s.totali.totalefattura, s.fattorecambio));
    }
    return Valore::vuoto();
}

// A stored date prints when it has a day.
bool conGiorno(const QString& memorizzata) { return Val(memorizzata.mid(6, 2)) != 0; }

QString testoCampo(const CampoModulo& c, const StatoStampa& s)
{
    const int w = c.larghezza;
    if (c.segni & kRigo) {
        const int k = s.rigacorrente;
        if (k < 1 || k >= int(s.documento.codicearticolo.size()))
            return spazi(w);
        if ((c.segni & kVuotoSuTesto) && rigaDiTesto(s.documento.codicearticolo[std::size_t(k)]))
            return spazi(w);
    }
    const Valore v = valore(c, s);
    if (v.tipo == Valore::Vuoto)
        return spazi(w);
    const QString formato = QString::fromLatin1(c.formato);
    switch (c.adattamento) {
    case A::L:
        return campoSinistra(v.testo, w);
    case A::R:
        return campoDestra(v.formattato(formato), w);
    case A::R0:
        return v.zero() ? spazi(w) : campoDestra(v.formattato(formato), w);
    case A::D:
        return conGiorno(v.testo) ? campoSinistra(mostradata(v.testo), w) : spazi(w);
    case A::S:
        return campoSinistra(Str(v.comeDouble()), w);
    case A::SR0:
        return v.zero() ? spazi(w) : campoDestra(Str(v.comeDouble()), w);
    }
    return spazi(w);
}

}  // namespace

const std::vector<CampoModulo>& campimodulo(Edition edizione) { return indice(edizione).campi; }

const CampoModulo* campomodulo(const QString& codice, Edition edizione)
{
    const int n = numeroCodice(codice);
    if (n <= 0 || n > 188)
        return nullptr;
    const Indice& x = indice(edizione);
    const int p = x.posizione[std::size_t(n)];
    return p ? &x.campi[std::size_t(p - 1)] : nullptr;
}

CampoRiga valorecampo(const QString& codice, const StatoStampa& stato)
{
    const CampoModulo* c = campomodulo(codice, stato.edizione);
    if (!c)
        return {QString(), 1};
    return {testoCampo(*c, stato), c->larghezza};
}

QString rigamodulo(const QString& modello, int colonne, const StatoStampa& stato)
{
    return scandisciriga(modello, colonne, 3,
                         [&stato](const QString& codice) { return valorecampo(codice, stato); });
}

QStringList caricalistacodici(Edition edizione)
{
    QStringList out;
    for (const CampoModulo& c : campimodulo(edizione))
        out << campoSinistra(QString::fromUtf8(c.descrizione), 46)
                   + QStringLiteral("[%1] (%2)")
                         .arg(c.codice, 3, 10, QLatin1Char('0'))
                         .arg(c.larghezza, 2, 10, QLatin1Char('0'));
    return out;
}

QString quantitalettere(double quantita)
{
    if (quantita == 0)
        return QString();
    static const char lettere[] = "LABCDEFGHI";  // 0, 1..9
    QString out;
    for (QChar c : formatta(quantita, QStringLiteral("#####0.00"))) {
        if (c.isDigit())
            out += QLatin1Char(lettere[c.unicode() - '0']);
        else if (c == QLatin1Char(','))
            out += c;
    }
    return out;
}

}  // namespace lumera
