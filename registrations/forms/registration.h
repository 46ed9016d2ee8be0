#pragma once
// The windows of the collections and payments.

namespace lumera {

void registraFinestreRegistrazioni();

}  // namespace lumera
