#pragma once
// The fixed accounts of the standard chart every new company is given
// (company/newcompany.cpp): the postings that need the sales VAT account or
// the transport charges name it here, never by its digits.

namespace lumera {

// Mastri.
inline constexpr const char* kMastroClienti = "00001";    // "Crediti": the customers' mastro
inline constexpr const char* kMastroFornitori = "00002";  // "Debiti": suppliers', agents' and the VAT's
inline constexpr const char* kMastroRicavi = "00003";
inline constexpr const char* kMastroCosti = "00004";

// Conti.
inline constexpr const char* kContoClienti = "00005";       // every customer's
inline constexpr const char* kContoFornitori = "00006";     // every supplier's
inline constexpr const char* kContoAgenti = "00007";        // every agent's
inline constexpr const char* kContoIva = "00008";           // "Imposta Valore Aggiunto": the VAT accounts'
inline constexpr const char* kContoRicaviDiversi = "00009"; // the charges recharged, allowances received
inline constexpr const char* kContoCostiDiversi = "00010";  // allowances granted
inline constexpr const char* kContoPortafoglio = "00021";   // "Portafoglio effetti"

// Sottoconti the registrations post to.
inline constexpr const char* kIvaAcquisti = "00011";         // deductible VAT of purchases
inline constexpr const char* kIvaVendite = "00012";          // VAT of invoices and credit notes
inline constexpr const char* kIvaCorrispettivi = "00013";    // VAT of retail receipts
inline constexpr const char* kIvaIndetraibile = "00014";     // non-deductible VAT of purchases
inline constexpr const char* kAbbuoniAcquisti = "00015";     // allowances received on payments
inline constexpr const char* kSpeseTrasporto = "00016";      // a document's transport charge
inline constexpr const char* kSpeseImballo = "00017";        // ... packing
inline constexpr const char* kSpeseVarie = "00018";          // ... other charges
inline constexpr const char* kSpeseBollo = "00019";          // ... stamp duty
inline constexpr const char* kAbbuoniVendite = "00020";      // allowances granted on collections
inline constexpr const char* kRicevuteBancarie = "00022";    // customers' bank receipts presented

}  // namespace lumera
