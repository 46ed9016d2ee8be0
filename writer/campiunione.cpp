#include "writer/campiunione.h"

#include "core/edition.h"
#include "core/format.h"

namespace lumera {

const std::array<SegnapostoUnione, 13>& segnapostiUnione()
{
    static const std::array<SegnapostoUnione, 13> voci = {{
        {"pop66a", "Ragione sociale 1°", "[Ragione sociale 1°]"},
        {"pop66b", "Ragione sociale 2°", "[Ragione sociale 2°]"},
        {"pop66c", "Indirizzo", "[Indirizzo]"},
        {"pop66d", "Cap", "[Cap]"},
        {"pop66e", "Città", "[Città]"},
        {"pop66f", "Provincia", "[Prov.]"},
        {"pop66g", "Telefono", "[Telefono]"},
        {"pop66h", "Fax", "[Fax]"},
        {"pop66i", "Saldo contabile", "[Saldo contabile]"},
        {"pop66l", "Fatturato", "[Fatturato]"},
        {"pop66m", "Fatturato anno prec.", "[Fatturato anno prec.]"},
        {"pop66n", "Fido", "[Fido]"},
        {"pop66o", "Campo libero", "[Campo libero]"},
    }};
    return voci;
}

std::optional<QString> valoreCampo(const QString& testo, const RecPianoConti& c, Edition edizione)
{
    // Each field's Euro mask gives its Lire one, whose zero is empty.
    const ProfiloEdizione& p = profiloEdizione(edizione);
    const auto importo = [&p](double v, const char* euro) { return formatta(v, p.maschera(QString::fromLatin1(euro))); };
    const auto& s = segnapostiUnione();
    const auto indice = [&]() -> int {
        for (std::size_t i = 0; i < s.size(); ++i)
            if (testo == QString::fromUtf8(s[i].testo))
                return int(i);
        return -1;
    }();
    switch (indice) {
    case 0: return c.descrizione;
    case 1: return c.descrizione2;
    case 2: return c.indirizzo;
    case 3: return c.cap;
    case 4: return c.citta;
    case 5: return c.provincia;
    case 6: return c.telefono;
    case 7: return c.fax;
    case 8: return importo(c.saldo, "###,###,##0.00");
    case 9: return importo(c.fatturato, "###,###,##0.00");
    case 10: return importo(c.fatturatoannoprec, "###,###,##0.00");
    case 11: return importo(c.fido, "###,###,##0.00");
    case 12: return c.campolibero1;
    default: return std::nullopt;
    }
}

std::optional<RecPianoConti> contoPerUnione(const QString& testo, VmxHandle pc)
{
    const QString chiave = testo.left(30);
    if (chiave.trimmed().isEmpty())
        return std::nullopt;
    const TipiConto tipi = kCliente | kFornitore | kAgente;
    RicercaConto r = cercaConto(chiave, tipi, pc);
    if (!r.trovata()) {
        // A most-used row pads the name with blanks.
        QString senzaBlank = chiave;
        while (senzaBlank.endsWith(QLatin1Char(' ')))
            senzaBlank.chop(1);
        if (senzaBlank != chiave)
            r = cercaConto(senzaBlank, tipi, pc);
    }
    if (!r.accettata())
        return std::nullopt;
    return r.voce;
}

std::vector<int> pianoStampa(int pagine, int copie, int da, int a)
{
    std::vector<int> out;
    if (pagine < 1)
        return out;
    if (da <= 0 && a <= 0) {
        da = 1;
        a = pagine;
    }
    da = std::max(1, da);
    a = std::min(pagine, a <= 0 ? pagine : a);
    for (int c = 0; c < std::max(1, copie); ++c)
        for (int p = da; p <= a; ++p)
            out.push_back(p);
    return out;
}

}  // namespace lumera
