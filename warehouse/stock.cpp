#include "warehouse/stock.h"

namespace lumera {

void ricalcolagiacenza(RecMagazzino& a)
{
    a.esistenza = a.esistenzainiziale + a.carico + a.resoclienti - a.scarico - a.resofornitori;
    a.disponibilita = a.esistenza - a.impegnato + a.ordinato;
}

void ricalcolacomponente(RecComponente& c)
{
    c.esistenzafinale = c.esistenzainiziale + c.carico - c.scarico;
}

bool applicamovimento(RecMagazzino& a, const QString& tipo, double quantita, double valore, int segno)
{
    double* q = nullptr;
    double* v = nullptr;
    double verso = segno < 0 ? -1 : 1;
    if (tipo == u"ca" || tipo == u"tc" || tipo == u"cp" || tipo == u"ts") {
        q = &a.carico;
        v = &a.valorecarico;
        if (tipo == u"ts")
            verso = -verso;
    } else if (tipo == u"sc" || tipo == u"sg") {
        q = &a.scarico;
        v = &a.valorescarico;
    } else if (tipo == u"rc") {
        q = &a.resoclienti;
        v = &a.valoreresoclienti;
    } else if (tipo == u"rf") {
        q = &a.resofornitori;
        v = &a.valoreresofornitori;
    } else {
        return false;
    }
    *q += verso * quantita;
    *v += verso * valore;
    ricalcolagiacenza(a);
    return true;
}

}  // namespace lumera
