#include "registrations/scadenzevendita.h"

#include "duedates/duedates.h"

namespace lumera {

int scadenzeFattura(QString& nome, double totale, const QString& riferimento, const QString& datadocumento)
{
    return generascadenze(nome, totale, riferimento, datadocumento);
}

}  // namespace lumera
