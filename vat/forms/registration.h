#pragma once

namespace lumera {

// The VAT windows: rtiva, vistiva, STRIV, STRIA, STRIC, RMIVA, ANNRIVA, RIEPCORR.
void registraFinestreIva();

}  // namespace lumera
