#pragma once
// Showing the customer and supplier windows from other windows.
//
// "&Nuovo cliente" / "&Nuovo fornitore" of the registrations and documents:
//   apriNuovaScheda(Genere::Cliente);       // RCLIENTE, modeless, nobody waits
// "&Mostra scheda", "&Varia dati" of the documents, the finder:
//   riapriScheda(QStringLiteral("VARCLI"), nomeDelConto);
//
// A registration window already open comes forward as it is (with its mode
// and what was typed); modoagenti is never touched here, so the supplier
// window opens on agents only while an agent window has set it.

#include "parties/scheda.h"

#include <QString>

namespace lumera {

// RCLIENTE for Genere::Cliente, RFORN otherwise.
void apriNuovaScheda(Genere genere);

// Closes `form` ("VISCLI", "VISFORN", "VARCLI" or "VARFORN") when it is
// open, puts `nome` into contodaaprire and shows it again, so it loads
// afresh on that name.
void riapriScheda(const QString& form, const QString& nome);

}  // namespace lumera
