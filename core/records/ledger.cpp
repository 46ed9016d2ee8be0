#include "core/records/ledger.h"

namespace lumera {

const RecordType& RecPianoConti::type()
{
    static const RecordType t = RecordTypeBuilder<RecPianoConti>("RecPianoConti", "pc")
        .field("descrizione", &RecPianoConti::descrizione)
        .field("indirizzo", &RecPianoConti::indirizzo)
        .field("citta", &RecPianoConti::citta)
        .field("partitaiva", &RecPianoConti::partitaiva)
        .field("note", &RecPianoConti::note)
        .field("mastro", &RecPianoConti::mastro)
        .field("tipo", &RecPianoConti::tipo)
        .field("natura", &RecPianoConti::natura)
        .field("saldoiniziale", &RecPianoConti::saldoiniziale)
        .field("progdare", &RecPianoConti::progdare)
        .field("progavere", &RecPianoConti::progavere)
        .field("saldo", &RecPianoConti::saldo)
        .field("descrizione2", &RecPianoConti::descrizione2)
        .field("tipologia", &RecPianoConti::tipologia)
        .field("zona", &RecPianoConti::zona)
        .field("agente1", &RecPianoConti::agente1)
        .field("conto", &RecPianoConti::conto)
        .field("codicecompleto", &RecPianoConti::codicecompleto)
        .field("cap", &RecPianoConti::cap)
        .field("provincia", &RecPianoConti::provincia)
        .field("partitaivaestero", &RecPianoConti::partitaivaestero)
        .field("codicefiscale", &RecPianoConti::codicefiscale)
        .field("condizionepagamento", &RecPianoConti::condizionepagamento)
        .field("campo24", &RecPianoConti::campo24)
        .field("banca", &RecPianoConti::banca)
        .field("abi", &RecPianoConti::abi)
        .field("cab", &RecPianoConti::cab)
        .field("campo28", &RecPianoConti::campo28)
        .field("provvigione1", &RecPianoConti::provvigione1)
        .field("tipoprovvigione1", &RecPianoConti::tipoprovvigione1)
        .field("sconto1", &RecPianoConti::sconto1)
        .field("sconto2", &RecPianoConti::sconto2)
        .field("sconto3", &RecPianoConti::sconto3)
        .field("scontoautomatico", &RecPianoConti::scontoautomatico)
        .field("listino", &RecPianoConti::listino)
        .field("campo36", &RecPianoConti::campo36)
        .field("dataultimafattura", &RecPianoConti::dataultimafattura)
        .field("fido", &RecPianoConti::fido)
        .field("telefono", &RecPianoConti::telefono)
        .field("fax", &RecPianoConti::fax)
        .field("scontocassa", &RecPianoConti::scontocassa)
        .field("esenteiva", &RecPianoConti::esenteiva)
        .field("codiva", &RecPianoConti::codiva)
        .field("fatturato", &RecPianoConti::fatturato)
        .field("fatturatoannoprec", &RecPianoConti::fatturatoannoprec)
        .field("sospensioneiva", &RecPianoConti::sospensioneiva)
        .field("agente2", &RecPianoConti::agente2)
        .field("provvigione2", &RecPianoConti::provvigione2)
        .field("tipoprovvigione2", &RecPianoConti::tipoprovvigione2)
        .field("campolibero1", &RecPianoConti::campolibero1)
        .field("campolibero2", &RecPianoConti::campolibero2)
        .field("addebitobollo", &RecPianoConti::addebitobollo)
        .field("campo53", &RecPianoConti::campo53)
        .field("campo54", &RecPianoConti::campo54)
        .field("campo55", &RecPianoConti::campo55)
        .field("campo56", &RecPianoConti::campo56)
        .field("campo57", &RecPianoConti::campo57)
        .field("chiavetipo", &RecPianoConti::chiavetipo)
        .field("chiavegruppo", &RecPianoConti::chiavegruppo)
        .field("destinazionenome", &RecPianoConti::destinazionenome)
        .field("destinazioneindirizzo", &RecPianoConti::destinazioneindirizzo)
        .field("destinazionecitta", &RecPianoConti::destinazionecitta)
        .build();
    return t;
}

const RecordType& RecCt::type()
{
    static const RecordType t = RecordTypeBuilder<RecCt>("RecCt", "ct")
        .field("chiusuraeconomici", &RecCt::chiusuraeconomici)
        .field("chiusurapatrimoniali", &RecCt::chiusurapatrimoniali)
        .field("bilancioapertura", &RecCt::bilancioapertura)
        .field("trasferimentopartite", &RecCt::trasferimentopartite)
        .field("trasferimentodocumenti", &RecCt::trasferimentodocumenti)
        .field("dataapertura", &RecCt::dataapertura)
        .build();
    return t;
}

const RecordType& RecProgressivi::type()
{
    static const RecordType t = RecordTypeBuilder<RecProgressivi>("RecProgressivi", "pr")
        .field("numero", &RecProgressivi::numero)
        .field("data", &RecProgressivi::data)
        .build();
    return t;
}

const RecordType& RecMovContabili::type()
{
    static const RecordType t = RecordTypeBuilder<RecMovContabili>("RecMovContabili", "mc")
        .field("dataregistrazione", &RecMovContabili::dataregistrazione)
        .field("numerodocumento", &RecMovContabili::numerodocumento)
        .field("datadocumento", &RecMovContabili::datadocumento)
        .field("protocollo", &RecMovContabili::protocollo)
        .field("sottoconto", &RecMovContabili::sottoconto)
        .field("dare", &RecMovContabili::dare)
        .field("avere", &RecMovContabili::avere)
        .field("numeroregistrazione", &RecMovContabili::numeroregistrazione)
        .field("descrizione", &RecMovContabili::descrizione)
        .field("partita", &RecMovContabili::partita)
        .field("sottocontodata", &RecMovContabili::sottocontodata)
        .field("datanumero", &RecMovContabili::datanumero)
        .field("tiporegistrazione", &RecMovContabili::tiporegistrazione)
        .field("registroiva", &RecMovContabili::registroiva)
        .field("emissionedocumenti", &RecMovContabili::emissionedocumenti)
        .field("campo16", &RecMovContabili::campo16)
        .build();
    return t;
}

const RecordType& RecTt::type()
{
    static const RecordType t = RecordTypeBuilder<RecTt>("RecTt", "tt")
        .field("numeroregistrazione", &RecTt::numeroregistrazione)
        .field("colonna1", &RecTt::colonna1)
        .field("colonna2", &RecTt::colonna2)
        .field("colonna3", &RecTt::colonna3)
        .field("colonna4", &RecTt::colonna4)
        .numericKeyOrder()
        .build();
    return t;
}

const RecordType& RecAutoPrimaNota::type()
{
    static const RecordType t = RecordTypeBuilder<RecAutoPrimaNota>("RecAutoPrimaNota", "ax")
        .field("descrizione", &RecAutoPrimaNota::descrizione)
        .field("conto1", &RecAutoPrimaNota::conto1)
        .field("agg1", &RecAutoPrimaNota::agg1)
        .field("dareavere1", &RecAutoPrimaNota::dareavere1)
        .field("conto2", &RecAutoPrimaNota::conto2)
        .field("agg2", &RecAutoPrimaNota::agg2)
        .field("dareavere2", &RecAutoPrimaNota::dareavere2)
        .field("conto3", &RecAutoPrimaNota::conto3)
        .field("agg3", &RecAutoPrimaNota::agg3)
        .field("dareavere3", &RecAutoPrimaNota::dareavere3)
        .field("conto4", &RecAutoPrimaNota::conto4)
        .field("agg4", &RecAutoPrimaNota::agg4)
        .field("dareavere4", &RecAutoPrimaNota::dareavere4)
        .field("conto5", &RecAutoPrimaNota::conto5)
        .field("agg5", &RecAutoPrimaNota::agg5)
        .field("dareavere5", &RecAutoPrimaNota::dareavere5)
        .field("conto6", &RecAutoPrimaNota::conto6)
        .field("agg6", &RecAutoPrimaNota::agg6)
        .field("dareavere6", &RecAutoPrimaNota::dareavere6)
        .field("conto7", &RecAutoPrimaNota::conto7)
        .field("agg7", &RecAutoPrimaNota::agg7)
        .field("dareavere7", &RecAutoPrimaNota::dareavere7)
        .field("conto8", &RecAutoPrimaNota::conto8)
        .field("agg8", &RecAutoPrimaNota::agg8)
        .field("dareavere8", &RecAutoPrimaNota::dareavere8)
        .field("conto9", &RecAutoPrimaNota::conto9)
        .field("agg9", &RecAutoPrimaNota::agg9)
        .field("dareavere9", &RecAutoPrimaNota::dareavere9)
        .field("conto10", &RecAutoPrimaNota::conto10)
        .field("agg10", &RecAutoPrimaNota::agg10)
        .field("dareavere10", &RecAutoPrimaNota::dareavere10)
        .field("conto11", &RecAutoPrimaNota::conto11)
        .field("agg11", &RecAutoPrimaNota::agg11)
        .field("dareavere11", &RecAutoPrimaNota::dareavere11)
        .field("conto12", &RecAutoPrimaNota::conto12)
        .field("agg12", &RecAutoPrimaNota::agg12)
        .field("dareavere12", &RecAutoPrimaNota::dareavere12)
        .field("conto13", &RecAutoPrimaNota::conto13)
        .field("agg13", &RecAutoPrimaNota::agg13)
        .field("dareavere13", &RecAutoPrimaNota::dareavere13)
        .field("conto14", &RecAutoPrimaNota::conto14)
        .field("agg14", &RecAutoPrimaNota::agg14)
        .field("dareavere14", &RecAutoPrimaNota::dareavere14)
        .build();
    return t;
}

const RecordType& RecFileFf::type()
{
    static const RecordType t = RecordTypeBuilder<RecFileFf>("RecFileFf", "ff")
        .field("campo1", &RecFileFf::campo1)
        .field("campo2", &RecFileFf::campo2)
        .field("utilizzi", &RecFileFf::utilizzi)
        .build();
    return t;
}

const RecordType& RecBilancioCee::type()
{
    static const RecordType t = RecordTypeBuilder<RecBilancioCee>("RecBilancioCee", "ce")
        .field("voce", &RecBilancioCee::voce)
        .field("descrizioneconto", &RecBilancioCee::descrizioneconto)
        .field("campo3", &RecBilancioCee::campo3)
        .build();
    return t;
}

}  // namespace lumera
