#pragma once

namespace lumera {

// The VAT windows: rtiva, vistiva, STRIV, STRIA, STRIC, RMIVA, ANNRIVA, RIEPCORR, ELF, elc, STINTRA.
void registraFinestreIva();

}  // namespace lumera
