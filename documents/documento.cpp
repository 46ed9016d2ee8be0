#include "documents/documento.h"

#include "documents/emissione.h"
#include "documents/tipidocumento.h"

namespace lumera {

void caricaDalRecord(const RecDocumenti& rec, Documento& d)
{
    azzeracliente(d);
    d.registro = rec.registro;
    d.regimeiva = rec.regimeiva;
    d.codivacliente = rec.codivacliente;
    d.condizionepagamento = rec.condizionepagamento;
    d.destinazione = rec.destinazione;
    d.riganote = rec.riganote;
    d.trasporto = Money::fromDouble(rec.spesetrasporto);
    d.imballo = Money::fromDouble(rec.speseimballo);
    d.varie = Money::fromDouble(rec.spesevarie);
    d.bollo = Money::fromDouble(rec.spesebollo);
    for (int n = 1; n <= kRigheDocumento; ++n) {
        const auto i = std::size_t(n);
        d.codici[i] = rec.codicearticolo[i];
        d.descrizioni[i] = rec.descrizione[i];
        d.quantitarighe[i] = rec.quantita[i];
        d.prezzi[i] = rec.prezzo[i];
        d.sconti1[i] = rec.sconto1[i];
        d.sconti2[i] = rec.sconto2[i];
        d.sconti3[i] = rec.sconto3[i];
        d.importi[i] = rec.importo[i];
        d.codiciiva[i] = rec.codiva[i];
        d.movimenti[i] = rec.movimentomagazzino[i];
        d.contropartite[i].clear();  // read again from the warehouse
    }
}

Documento documentoDelRecord(const RecDocumenti& rec, int tipo)
{
    Documento d;
    d.tipo = tipo;
    d.tipodocumento = regoleDocumento(tipo).tipodocumento;
    caricaDalRecord(rec, d);
    for (std::size_t s = 0; s < d.codiciivaslot.size(); ++s) {
        d.codiciivaslot[s] = rec.riepilogocodiva[s];
        d.aliquoteslot[s] = Money::fromDouble(rec.riepilogoaliquota[s]);
        d.imponibilislot[s] = Money::fromDouble(rec.riepilogoimponibile[s]);
        d.impostaslot[s] = Money::fromDouble(rec.riepilogoimportoiva[s]);
    }
    return d;
}

}  // namespace lumera
