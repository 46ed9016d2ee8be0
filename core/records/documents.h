#pragma once
// Records of documents: the documents through their stages, the turnover lines
// of invoices, the line templates and the layout choice per document kind.
// Fields in the order of the archive's layout; each type is described once by
// its field table, from which the engine columns, reads, writes and copies come.

#include "core/engine/record.h"

#include <QString>
#include <array>
#include <cstdint>

namespace lumera {

// "xx": one document through its stages; key the counter "xx" as 8 digits.
// Item 54 of its layout is empty, so fields are numbered 1-53 and 55-81.
struct RecDocumenti : Record {
    QString numeroofferta;
    QString numeroconferma;
    QString numerobollaproforma;
    QString numerobollavendita;
    QString numerofatturaproforma;
    QString numerofattura;
    QString numerobollareso;
    QString numerobollanonvendita;
    QString numeronotacredito;
    QString numeroordinefornitore;
    QString numerobollacarico;
    QString numerocorrispettivo;
    QString dataofferta;
    QString dataconferma;
    QString databollaproforma;
    QString databollavendita;
    QString datafatturaproforma;
    QString datafattura;
    QString databollareso;
    QString databollanonvendita;
    QString datanotacredito;
    QString dataordinefornitore;
    QString databollacarico;
    QString datacorrispettivo;
    std::int16_t tipofattura = 0;
    QString cliente;
    QString agente1;
    QString dataordine;
    double spesetrasporto = 0;
    double speseimballo = 0;
    double spesevarie = 0;
    double spesebollo = 0;
    std::int16_t regimeiva = 0;
    QString codivacliente;
    double scontocassa = 0;
    std::int16_t valutaestera = 0;
    double cambio = 0;
    QString siglavaluta;
    QString codicemagazzino;
    QString numeroregistrazione;
    QString agente2;
    QString registro;
    QString numeroordine;
    std::array<QString, 401> codicearticolo;
    std::array<QString, 401> descrizione;
    std::array<double, 401> quantita{};
    std::array<double, 401> prezzo{};
    std::array<std::int16_t, 401> sconto1{};
    std::array<std::int16_t, 401> sconto2{};
    std::array<std::int16_t, 401> sconto3{};
    std::array<double, 401> importo{};
    std::array<QString, 401> codiva;
    std::array<QString, 401> movimentomagazzino;
    // (an empty item of the layout takes a number here)
    double totalemerce = 0;
    std::int16_t destinazione = 0;
    std::array<QString, 25> riepilogocodiva;
    std::array<double, 25> riepilogoaliquota{};
    std::array<double, 25> riepilogoimponibile{};
    std::array<double, 25> riepilogoimportoiva{};
    double provvigioneagente1 = 0;
    double provvigioneagente2 = 0;
    QString riganote;
    QString riffatturariepilogativa;
    std::int16_t porto = 0;
    std::int16_t trasportoamezzo = 0;
    QString nomevettore;
    QString indirizzovettore;
    QString aspettoesteriore;
    std::int16_t numerocolli = 0;
    double pesonetto = 0;
    double pesolordo = 0;
    QString causaletrasporto;
    QString datatrasporto;
    QString oratrasporto;
    QString rifbollariepilogativa;
    QString condizionepagamento;
    double campo78 = 0;
    double campo79 = 0;
    std::int16_t bollariepilogativa = 0;
    std::int16_t campo81 = 0;

    LUMERA_RECORD(RecDocumenti)
};

// "fa": the turnover line of an invoice or credit note; key register digit
// and five-digit number.
struct RecFatt : Record {
    QString datadocumento;
    QString cliente;
    QString zona;
    QString provincia;
    QString tipologia;
    double totalemerce = 0;
    QString agente1;
    QString agente2;
    QString campo9;

    LUMERA_RECORD(RecFatt)
};

// "sh": a template of up to 100 document lines; key the template's name.
struct RecSchemaDocumento : Record {
    std::array<QString, 101> codicearticolo;
    std::array<QString, 101> descrizione;
    std::array<double, 101> quantita{};

    LUMERA_RECORD(RecSchemaDocumento)
};

// "ssmod": the layout chosen per document kind; one record, key "1".
struct RecSceltaModulo : Record {
    QString moduloofferta;
    QString moduloconferma;
    QString modulobollaproforma;
    QString modulobollavendita;
    QString modulobollanonvendita;
    QString modulobollareso;
    QString modulofatturaproforma;
    QString modulofattura;
    QString modulofatturaaccompagnatoria;
    QString modulonotacredito;
    QString moduloordinefornitore;
    QString modulobollacarico;
    QString modulocorrispettivo;
    QString modulovalutaofferta;
    QString modulovalutaconferma;
    QString modulovalutabollaproforma;
    QString modulovalutabollavendita;
    QString modulovalutabollanonvendita;
    QString modulovalutabollareso;
    QString modulovalutafatturaproforma;
    QString modulovalutafattura;
    QString modulovalutafatturaaccompagnatoria;
    QString modulovalutanotacredito;
    QString modulovalutaordinefornitore;
    QString modulovalutabollacarico;
    QString campo26;

    LUMERA_RECORD(RecSceltaModulo)
};

}  // namespace lumera
