#include "printing/layout_render.h"

#include "printing/field_codes.h"

#include <algorithm>
#include <vector>

namespace lumera {

EsitoStampa stampamodulo2(const RecModulo& m, StatoStampa& st, const CercaArticolo& articolo,
                          SuperficieStampa& s, bool anteprima)
{
    // The title goes with the begin, so a PDF offered for want of a printer is named after it.
    if (!s.iniziadocumento(anteprima, st.titolo))
        return s.finedocumento();
    s.adattaLarghezza(false);

    // Rows beyond the stored 50 do not exist; a damaged count never reads past them.
    const int righeTesta = std::clamp<int>(m.righetesta, 0, 50);
    const int righeCoda = std::clamp<int>(m.righecoda, 0, 50);
    const int centrali = std::max<int>(1, m.righecentrali);
    const double corpoBase = s.corpocarattere();
    auto corpo = [corpoBase](std::int16_t v) { return v < 1 ? corpoBase : double(v); };

    // The height of a full page, so that the surface never breaks one.
    double altezza = 0, ultimaTesta = 0;
    for (int r = 1; r <= righeTesta; ++r)
        altezza += ultimaTesta = s.altezzaRiga(corpo(m.dimensionetesta[std::size_t(r)]),
                                               m.grassettotesta[std::size_t(r)] == 1);
    for (int r = 1; r <= righeCoda; ++r)
        altezza += s.altezzaRiga(corpo(m.dimensionecoda[std::size_t(r)]), m.grassettocoda[std::size_t(r)] == 1);
    // The empty lines after no centre row at all take the last head row's font.
    altezza += centrali * std::max(ultimaTesta, s.altezzaRiga(corpo(m.dimensionecentro), m.grassettocentro == 1));
    s.riservaAltezza(altezza);

    const GeometriaPagina g = s.geometria();
    auto sfondo = [&] {
        if (!m.immagine.isEmpty())
            s.immagine(m.immagine, g.margineSinistro, g.margineSuperiore, 0, 0, g.larghezzaUtile());
    };
    auto stampaRighe = [&](const std::array<QString, 51>& righe, const std::array<std::int16_t, 51>& dimensioni,
                           const std::array<std::int16_t, 51>& grassetti, int quante) {
        st.rigacorrente = 0;
        for (int r = 1; r <= quante; ++r) {
            s.corpocarattere(corpo(dimensioni[std::size_t(r)]));
            s.grassetto(grassetti[std::size_t(r)] == 1);
            s.scrivirigastampa(rigamodulo(righe[std::size_t(r)], m.colonne, st));
        }
    };
    auto testa = [&] { stampaRighe(m.testa, m.dimensionetesta, m.grassettotesta, righeTesta); };

    sfondo();
    st.numeropagina = 1;
    st.pesocalcolato = Money();
    st.quantitatotale = Money();
    testa();

    // The lines that print: free-text lines of some kinds take no row.
    const RecDocumenti& d = st.documento;
    const bool senzaTesto = tipoSenzaTestoLibero(st.tipo);
    std::vector<int> righe;
    const int n = righedocumento(d);
    righe.reserve(std::size_t(n));
    for (int k = 1; k <= n; ++k)
        if (!(senzaTesto && d.codicearticolo[std::size_t(k)] == QLatin1String("*")))
            righe.push_back(k);

    int sullaPagina = 0;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const int k = righe[i];
        const QString& codice = d.codicearticolo[std::size_t(k)];
        if (!rigaDiTesto(codice)) {
            const RecMagazzino* a = articolo ? articolo(codice) : nullptr;
            st.articolo = a ? *a : RecMagazzino{};
            const Money quantita = Money::fromDouble(d.quantita[std::size_t(k)]);
            if (a)
                st.pesocalcolato += multiplyRound(Money::fromDouble(a->peso), quantita, Rounding::Nearest);
            st.quantitatotale += quantita;
        }
        st.rigacorrente = k;
        s.corpocarattere(corpo(m.dimensionecentro));
        s.grassetto(m.grassettocentro == 1);
        s.scrivirigastampa(rigamodulo(m.rigacentro, m.colonne, st));
        if (++sullaPagina >= centrali && i + 1 < righe.size()) {
            sullaPagina = 0;
            s.nuovapagina();
            ++st.numeropagina;
            sfondo();
            testa();
        }
    }
    st.rigacorrente = 0;
    for (; sullaPagina < centrali; ++sullaPagina)
        s.scrivirigastampa(QString());
    stampaRighe(m.coda, m.dimensionecoda, m.grassettocoda, righeCoda);
    return s.finedocumento();
}

}  // namespace lumera
