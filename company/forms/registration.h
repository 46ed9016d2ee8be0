#pragma once

namespace lumera {

// Registers the company windows: new company, new year, company data.
void registraFinestreAzienda();

}  // namespace lumera
