#pragma once
// A journal registration drawn from an automated posting template: the
// template's rows with one amount each, on the side the template gives.
//
//   std::array<RigaMovimento, kRigheSchema> righe = righeDaSchema(schema);
//   righe[i].dare = ...;                       // the amounts typed
//   EsitoMovimento e = registradaschema(testata, righe);
//   if (e.stato == kContoNonPiuRegistrato) close(); else if (e.registrato()) pulisci();

#include "ledger/journalentry.h"
#include "ledger/templates.h"

#include <array>
#include <span>

namespace lumera {

// The outcome of a template naming an account no longer in the chart (or
// one that now names a mastro or conto): the window closes.
inline constexpr int kContoNonPiuRegistrato = -2;

// The rows of a template as the posting window starts them: account and
// additional description, no amounts.
std::array<RigaMovimento, kRigheSchema> righeDaSchema(const SchemaCausale& schema);

// Registers the rows as a generic movement: every account found again by its
// description in row order ("Un conto (" + description + ") non risulta più
// registrato nel piano dei conti" for one that is missing or no longer
// postable: nothing written, kContoNonPiuRegistrato), then the journal check
// over the 20 rows of a journal entry, then the journal writer.
EsitoMovimento registradaschema(const TestataMovimento& testata, std::span<const RigaMovimento> righe);

}  // namespace lumera
