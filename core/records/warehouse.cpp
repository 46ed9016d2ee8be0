#include "core/records/warehouse.h"

namespace lumera {

const RecordType& RecMagazzino::type()
{
    static const RecordType t = RecordTypeBuilder<RecMagazzino>("RecMagazzino", "ma")
        .field("codice", &RecMagazzino::codice)
        .field("codicefornitore", &RecMagazzino::codicefornitore)
        .field("codicebarre", &RecMagazzino::codicebarre)
        .field("descrizione", &RecMagazzino::descrizione)
        .field("categoria", &RecMagazzino::categoria)
        .field("codiva", &RecMagazzino::codiva)
        .field("unitamisura", &RecMagazzino::unitamisura)
        .field("provvigione", &RecMagazzino::provvigione)
        .field("contropartita", &RecMagazzino::contropartita)
        .field("esistenzainiziale", &RecMagazzino::esistenzainiziale)
        .field("carico", &RecMagazzino::carico)
        .field("valorecarico", &RecMagazzino::valorecarico)
        .field("scarico", &RecMagazzino::scarico)
        .field("valorescarico", &RecMagazzino::valorescarico)
        .field("esistenza", &RecMagazzino::esistenza)
        .field("impegnato", &RecMagazzino::impegnato)
        .field("ordinato", &RecMagazzino::ordinato)
        .field("disponibilita", &RecMagazzino::disponibilita)
        .field("resoclienti", &RecMagazzino::resoclienti)
        .field("valoreresoclienti", &RecMagazzino::valoreresoclienti)
        .field("resofornitori", &RecMagazzino::resofornitori)
        .field("valoreresofornitori", &RecMagazzino::valoreresofornitori)
        .field("scortaminima", &RecMagazzino::scortaminima)
        .field("ultimoprezzoacquisto", &RecMagazzino::ultimoprezzoacquisto)
        .field("dataultimoacquisto", &RecMagazzino::dataultimoacquisto)
        .field("dataultimavendita", &RecMagazzino::dataultimavendita)
        .field("peso", &RecMagazzino::peso)
        .field("vendutoquantita", &RecMagazzino::vendutoquantita)
        .field("vendutovalore", &RecMagazzino::vendutovalore)
        .field("figura", &RecMagazzino::figura)
        .field("campo31", &RecMagazzino::campo31)
        .field("campo32", &RecMagazzino::campo32)
        .field("campo33", &RecMagazzino::campo33)
        .field("descrizionealt1", &RecMagazzino::descrizionealt1)
        .field("descrizionealt2", &RecMagazzino::descrizionealt2)
        .field("campolibero1", &RecMagazzino::campolibero1)
        .field("campolibero2", &RecMagazzino::campolibero2)
        .field("listino", &RecMagazzino::listino)
        .field("campo39", &RecMagazzino::campo39)
        .field("campo40", &RecMagazzino::campo40)
        .field("campo41", &RecMagazzino::campo41)
        .field("campo42", &RecMagazzino::campo42)
        .build();
    return t;
}

const RecordType& RecMovimMagazzino::type()
{
    static const RecordType t = RecordTypeBuilder<RecMovimMagazzino>("RecMovimMagazzino", "mm")
        .field("tipo", &RecMovimMagazzino::tipo)
        .field("datamovimento", &RecMovimMagazzino::datamovimento)
        .field("numerodocumento", &RecMovimMagazzino::numerodocumento)
        .field("codicearticolo", &RecMovimMagazzino::codicearticolo)
        .field("quantita", &RecMovimMagazzino::quantita)
        .field("valore", &RecMovimMagazzino::valore)
        .field("codicecliente", &RecMovimMagazzino::codicecliente)
        .field("codiceagente1", &RecMovimMagazzino::codiceagente1)
        .field("provincia", &RecMovimMagazzino::provincia)
        .field("zona", &RecMovimMagazzino::zona)
        .field("tipocliente", &RecMovimMagazzino::tipocliente)
        .field("magazzino", &RecMovimMagazzino::magazzino)
        .field("categoria", &RecMovimMagazzino::categoria)
        .field("codiceagente2", &RecMovimMagazzino::codiceagente2)
        .field("campo15", &RecMovimMagazzino::campo15)
        .field("campo16", &RecMovimMagazzino::campo16)
        .build();
    return t;
}

const RecordType& RecLifo::type()
{
    static const RecordType t = RecordTypeBuilder<RecLifo>("RecLifo", "lf")
        .field("quantitatotale", &RecLifo::quantitatotale)
        .field("valoretotale", &RecLifo::valoretotale)
        .field("quantitastrato", &RecLifo::quantitastrato)
        .field("prezzostrato", &RecLifo::prezzostrato)
        .build();
    return t;
}

const RecordType& RecProdottoFinito::type()
{
    static const RecordType t = RecordTypeBuilder<RecProdottoFinito>("RecProdottoFinito", "pf")
        .field("componente", &RecProdottoFinito::componente)
        .field("quantita", &RecProdottoFinito::quantita)
        .field("campo3", &RecProdottoFinito::campo3)
        .field("campo4", &RecProdottoFinito::campo4)
        .field("campo5", &RecProdottoFinito::campo5)
        .build();
    return t;
}

const RecordType& RecComponente::type()
{
    static const RecordType t = RecordTypeBuilder<RecComponente>("RecComponente", "cp")
        .field("descrizione", &RecComponente::descrizione)
        .field("categoria", &RecComponente::categoria)
        .field("unitamisura", &RecComponente::unitamisura)
        .field("prezzo", &RecComponente::prezzo)
        .field("esistenzainiziale", &RecComponente::esistenzainiziale)
        .field("carico", &RecComponente::carico)
        .field("scarico", &RecComponente::scarico)
        .field("esistenzafinale", &RecComponente::esistenzafinale)
        .field("scortaminima", &RecComponente::scortaminima)
        .field("valorecarico", &RecComponente::valorecarico)
        .field("campo11", &RecComponente::campo11)
        .field("campo12", &RecComponente::campo12)
        .field("campo13", &RecComponente::campo13)
        .field("campo14", &RecComponente::campo14)
        .field("campo15", &RecComponente::campo15)
        .build();
    return t;
}

const RecordType& RecMovimentoComponenti::type()
{
    static const RecordType t = RecordTypeBuilder<RecMovimentoComponenti>("RecMovimentoComponenti", "mp")
        .field("codicecomponente", &RecMovimentoComponenti::codicecomponente)
        .field("datamovimento", &RecMovimentoComponenti::datamovimento)
        .field("carico", &RecMovimentoComponenti::carico)
        .field("scarico", &RecMovimentoComponenti::scarico)
        .field("valorecarico", &RecMovimentoComponenti::valorecarico)
        .field("campo6", &RecMovimentoComponenti::campo6)
        .field("campo7", &RecMovimentoComponenti::campo7)
        .field("campo8", &RecMovimentoComponenti::campo8)
        .field("campo9", &RecMovimentoComponenti::campo9)
        .build();
    return t;
}

}  // namespace lumera
