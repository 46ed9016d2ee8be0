#pragma once
// First install of a data folder: an explicit act (command-line option, or
// the question start-up asks on a folder without a registry), never run on a
// folder that already holds one.

#include <QString>

namespace lumera {

// True when the folder holds a company registry "dataz".
bool registroPresente(const QString& cartella);

// Creates the global archives ("dataz" by the registry rebuild, "civa" with
// 25 codes, "cpag" with common payment terms, "param" record "1", empty "gg",
// "modulo", "modrb"), the archives of every company the registry lists as in
// use for the year given ("yyyy"), and "www" naming the first of them.
// Everything is built in a staging folder and moved into place at the end,
// "dataz" last, so a killed install leaves no registry and can be run again.
// Refuses (VmxExists) when a registry exists, and (VmxIoError, naming the
// folder) when no file can be created in it. 0 when done; otherwise the
// status, with *errore a text for the user (title "Errore").
int installaCartella(const QString& cartella, const QString& anno, QString* errore = nullptr);

}  // namespace lumera
