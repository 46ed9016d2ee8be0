#pragma once
// Records of the warehouse and of production: articles per warehouse, stock
// movements, LIFO layers, finished products, components and their movements.
// Fields in the order of the archive's layout; each type is described once by
// its field table, from which the engine columns, reads, writes and copies come.

#include "core/engine/record.h"

#include <QString>
#include <array>
#include <cstdint>

namespace lumera {

// The category the warehouse and component reports leave out (the
// out-of-stock list aside).
inline const QString kCategoriaEsclusa = QStringLiteral("**********");

// "ma": an article in a warehouse; key the warehouse "00" and the code.
struct RecMagazzino : Record {
    QString codice;
    QString codicefornitore;
    QString codicebarre;
    QString descrizione;
    QString categoria;
    QString codiva;
    QString unitamisura;
    double provvigione = 0;
    QString contropartita;
    double esistenzainiziale = 0;
    double carico = 0;
    double valorecarico = 0;
    double scarico = 0;
    double valorescarico = 0;
    double esistenza = 0;
    double impegnato = 0;
    double ordinato = 0;
    double disponibilita = 0;
    double resoclienti = 0;
    double valoreresoclienti = 0;
    double resofornitori = 0;
    double valoreresofornitori = 0;
    double scortaminima = 0;
    double ultimoprezzoacquisto = 0;
    QString dataultimoacquisto;
    QString dataultimavendita;
    double peso = 0;
    double vendutoquantita = 0;
    double vendutovalore = 0;
    QString figura;
    QString campo31;
    double campo32 = 0;
    double campo33 = 0;
    QString descrizionealt1;
    QString descrizionealt2;
    QString campolibero1;
    QString campolibero2;
    std::array<double, 51> listino{};
    QString campo39;
    QString campo40;
    double campo41 = 0;
    double campo42 = 0;

    LUMERA_RECORD(RecMagazzino)
};

// "mm": a stock movement; key the counter "mm" as 8 digits.
struct RecMovimMagazzino : Record {
    QString tipo;
    QString datamovimento;
    QString numerodocumento;
    QString codicearticolo;
    double quantita = 0;
    double valore = 0;
    QString codicecliente;
    QString codiceagente1;
    QString provincia;
    QString zona;
    QString tipocliente;
    QString magazzino;
    QString categoria;
    QString codiceagente2;
    QString campo15;
    QString campo16;

    LUMERA_RECORD(RecMovimMagazzino)
};

// "lf": the LIFO layers of an article; key the article code (no text field).
struct RecLifo : Record {
    double quantitatotale = 0;
    double valoretotale = 0;
    std::array<double, 11> quantitastrato{};
    std::array<double, 11> prezzostrato{};

    LUMERA_RECORD(RecLifo)
};

// "pf": a finished product's bill of materials; key the product code.
struct RecProdottoFinito : Record {
    std::array<QString, 501> componente;
    std::array<double, 501> quantita{};
    QString campo3;
    QString campo4;
    QString campo5;

    LUMERA_RECORD(RecProdottoFinito)
};

// "cp": a component with its stock totals; key the component code.
struct RecComponente : Record {
    QString descrizione;
    QString categoria;
    QString unitamisura;
    double prezzo = 0;
    double esistenzainiziale = 0;
    double carico = 0;
    double scarico = 0;
    double esistenzafinale = 0;
    double scortaminima = 0;
    double valorecarico = 0;
    QString campo11;
    QString campo12;
    double campo13 = 0;
    double campo14 = 0;
    double campo15 = 0;

    LUMERA_RECORD(RecComponente)
};

// "mp": a component load or unload; key the counter "mp" as 8 digits.
struct RecMovimentoComponenti : Record {
    QString codicecomponente;
    QString datamovimento;
    double carico = 0;
    double scarico = 0;
    double valorecarico = 0;
    QString campo6;
    QString campo7;
    double campo8 = 0;
    double campo9 = 0;

    LUMERA_RECORD(RecMovimentoComponenti)
};

}  // namespace lumera
