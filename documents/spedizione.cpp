#include "documents/spedizione.h"

#include "core/dates.h"
#include "core/format.h"
#include "core/ui.h"
#include "documents/tipidocumento.h"

#include <cmath>
#include <limits>

namespace lumera {

void causaleDelTipo(DatiSpedizione& s, int tipo)
{
    s.causaletrasporto = QString::fromLatin1(regoleDocumento(tipo).causale);
}

void scegliVettore(DatiSpedizione& s, const RecParametri& p, int elemento)
{
    if (elemento < 0 || std::size_t(elemento) >= p.vettore.size())
        return;
    const auto i = std::size_t(elemento);
    if (!p.vettore[i].isEmpty())
        s.nomevettore = p.vettore[i];
    if (!p.indirizzovettore[i].isEmpty())
        s.indirizzovettore = p.indirizzovettore[i];
}

void azzeraColli(DatiSpedizione& s) { s.colli = s.pesonetto = s.pesolordo = 0; }

bool conSpedizione(int tipo) { return regoleDocumento(tipo).spedizione; }

bool conSpedizione(QStringView codiceStampa)
{
    for (int tipo = 1; tipo <= kTipiDocumento; ++tipo)
        if (codiceStampa == QLatin1StringView(regoleDocumento(tipo).codice))
            return conSpedizione(tipo);
    return false;
}

namespace {

QString testoNumero(double v) { return Str(v).trimmed(); }

}  // namespace

Spedizione spedizioneStampa(const DatiSpedizione& s, int tipo)
{
    return conSpedizione(tipo) ? spedizioneStampa(s) : Spedizione{};
}

Spedizione spedizioneStampa(const DatiSpedizione& s)
{
    Spedizione h;
    const char* mezzi[] = {"Mittente", "Vettore", "Destinatario"};
    if (s.trasportoamezzo >= 1 && s.trasportoamezzo <= 3)
        h.spedizione = QString::fromLatin1(mezzi[s.trasportoamezzo - 1]);
    h.porto = s.porto == 2 ? QStringLiteral("Porto assegnato") : QStringLiteral("Porto franco");
    h.causale = s.causaletrasporto;
    if (s.trasportoamezzo == kTrasportoVettore) {
        h.vettore = s.nomevettore;
        h.viavettore = s.indirizzovettore;
    }
    h.aspetto = s.aspettoesteriore.left(20);
    h.colli = testoNumero(s.colli);
    h.pesonetto = testoNumero(s.pesonetto);
    h.pesolordo = testoNumero(s.pesolordo);
    h.datatrasporto = s.datatrasporto;
    h.oratrasporto = s.oratrasporto.isEmpty() || s.oratrasporto == QLatin1String(".") ? QString::fromLatin1(kOraVuota)
                                                                                     : s.oratrasporto;
    return h;
}

std::int16_t numeroColli(double colli)
{
    // The default rounding mode sends halves to the even neighbour.
    const double n = std::nearbyint(colli);
    constexpr double minimo = std::numeric_limits<std::int16_t>::min();
    constexpr double massimo = std::numeric_limits<std::int16_t>::max();
    return std::int16_t(n < minimo ? minimo : n > massimo ? massimo : n);
}

void scriviSpedizione(const DatiSpedizione& s, RecDocumenti& rec)
{
    rec.trasportoamezzo = std::int16_t(s.trasportoamezzo);
    rec.porto = std::int16_t(s.porto);
    const bool vettore = s.trasportoamezzo == kTrasportoVettore;
    rec.nomevettore = vettore ? s.nomevettore : QString();
    rec.indirizzovettore = vettore ? s.indirizzovettore : QString();
    rec.aspettoesteriore = s.aspettoesteriore;
    rec.numerocolli = numeroColli(s.colli);
    rec.pesonetto = s.pesonetto;
    rec.pesolordo = s.pesolordo;
    rec.causaletrasporto = s.causaletrasporto;
    rec.datatrasporto = s.datatrasporto.isEmpty() ? QString() : datainversa(s.datatrasporto);
    rec.oratrasporto = s.oratrasporto;
}

void scriviSpedizione(const DatiSpedizione& s, int tipo, RecDocumenti& rec)
{
    if (conSpedizione(tipo)) {
        scriviSpedizione(s, rec);
        return;
    }
    rec.trasportoamezzo = rec.porto = 0;
    rec.nomevettore.clear();
    rec.indirizzovettore.clear();
    rec.aspettoesteriore.clear();
    rec.numerocolli = 0;
    rec.pesonetto = rec.pesolordo = 0;
    rec.causaletrasporto.clear();
    rec.datatrasporto.clear();
    rec.oratrasporto.clear();
}

bool oraValida(const QString& ora)
{
    if (ora.isEmpty() || ora == QLatin1String(kOraVuota) || ora == QLatin1String("."))
        return true;
    if (ora.size() != 5 || ora[2] != u'.')
        return false;
    for (int i : {0, 1, 3, 4})
        if (!ora[i].isDigit())
            return false;
    return ora.left(2).toInt() <= 23 && ora.mid(3).toInt() <= 59;
}

bool controllaora(const QString& ora)
{
    if (oraValida(ora))
        return true;
    ui().beep();
    ui().message(QStringLiteral("L'ora inserita non è valida"), QStringLiteral("Errore"), Icon::Exclamation);
    return false;
}

}  // namespace lumera
