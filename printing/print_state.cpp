#include "printing/print_state.h"

#include "core/dates.h"
#include "core/edition.h"

namespace lumera {

NumeroData numeroedata(const QString& tipo, const RecDocumenti& d)
{
    struct Fase {
        const char* tipo;
        QString RecDocumenti::*numero;
        QString RecDocumenti::*data;
        bool registro;  // the number begins with the register digit
    };
    static const Fase fasi[] = {
        {"of", &RecDocumenti::numeroofferta, &RecDocumenti::dataofferta, false},
        {"co", &RecDocumenti::numeroconferma, &RecDocumenti::dataconferma, false},
        {"bp", &RecDocumenti::numerobollaproforma, &RecDocumenti::databollaproforma, false},
        {"bv", &RecDocumenti::numerobollavendita, &RecDocumenti::databollavendita, false},
        {"bb", &RecDocumenti::numerobollanonvendita, &RecDocumenti::databollanonvendita, false},
        {"br", &RecDocumenti::numerobollareso, &RecDocumenti::databollareso, false},
        {"fp", &RecDocumenti::numerofatturaproforma, &RecDocumenti::datafatturaproforma, false},
        {"fv", &RecDocumenti::numerofattura, &RecDocumenti::datafattura, true},
        {"fa", &RecDocumenti::numerofattura, &RecDocumenti::datafattura, true},
        {"nc", &RecDocumenti::numeronotacredito, &RecDocumenti::datanotacredito, true},
        {"or", &RecDocumenti::numeroordinefornitore, &RecDocumenti::dataordinefornitore, false},
        {"bc", &RecDocumenti::numerobollacarico, &RecDocumenti::databollacarico, false},
        {"rr", &RecDocumenti::numerocorrispettivo, &RecDocumenti::datacorrispettivo, true},
    };
    for (const Fase& f : fasi)
        if (tipo == QLatin1String(f.tipo)) {
            const QString& numero = d.*(f.numero);
            return {f.registro ? numero.right(5) : numero, mostradata(d.*(f.data))};
        }
    return {};
}

TotaliDocumento calcolatotali(const RecDocumenti& d, Edition edizione)
{
    TotaliDocumento t;
    for (std::size_t s = 0; s < d.riepilogoimponibile.size(); ++s) {
        t.totaleimponibile += Money::fromDouble(d.riepilogoimponibile[s]);
        t.totaleiva += Money::fromDouble(d.riepilogoimportoiva[s]);
    }
    if (d.regimeiva == 1)
        t.totaleiva = Money();
    t.totalefattura = t.totaleimponibile + t.totaleiva;
    const Money merce = Money::fromDouble(d.totalemerce);
    // Whole Lire on a Lire document; Euro and foreign amounts stay exact.
    const Rounding riduzione = profiloEdizione(edizione).arrotondamentiDocumento(d.valutaestera != 0).riduzione;
    t.importoscontocassa = multiplyDivideRound(merce, Money::fromDouble(d.scontocassa), 100, riduzione);
    t.totalemercenetto = merce - t.importoscontocassa;
    return t;
}

RigheIva righeivastampa(const RecDocumenti& d, Money totaleimponibile, const QString& codivabollo,
                        const DescrizioneIva& descrizione)
{
    RigheIva r;
    auto riga = [&](int i, const QString& codice, double aliquota, Money imponibile, Money importo, int posizione) {
        RigaIvaStampata& l = r.righe[std::size_t(i)];
        l.codice = codice;
        l.aliquota = aliquota;
        l.imponibile = imponibile;
        l.importo = importo;
        l.descrizione = descrizione ? descrizione(codice, posizione) : QString();
    };
    if (d.regimeiva == 1) {
        // Exempt customer: its own code for the whole taxable amount, the
        // stamp duty under the code of the parameters.
        const Money bollo = Money::fromDouble(d.spesebollo);
        riga(1, d.codivacliente, 0, totaleimponibile - bollo, Money(), 1504);
        if (!bollo.isZero())
            riga(2, codivabollo, 0, bollo, Money(), 1504);
        return r;
    }
    int libera = 1;
    for (int s = 0; s < int(d.riepilogoimponibile.size()); ++s) {
        const Money imponibile = Money::fromDouble(d.riepilogoimponibile[std::size_t(s)]);
        const Money importo = Money::fromDouble(d.riepilogoimportoiva[std::size_t(s)]);
        if (imponibile.isZero()) {
            if (!importo.isZero())
                r.esclusi.push_back(s);
            continue;
        }
        if (libera > 5) {
            r.esclusi.push_back(s);
            continue;
        }
        riga(libera++, d.riepilogocodiva[std::size_t(s)], d.riepilogoaliquota[std::size_t(s)], imponibile, importo,
             1503);
    }
    return r;
}

RecPianoConti azzeraclientestampa() { return RecPianoConti{}; }

bool rigaDiTesto(const QString& codicearticolo)
{
    return codicearticolo == QLatin1String("*") || codicearticolo == QLatin1String("**");
}

int righedocumento(const RecDocumenti& d)
{
    int n = 0;
    while (n + 1 < int(d.codicearticolo.size()) && !d.codicearticolo[std::size_t(n + 1)].isEmpty())
        ++n;
    return n;
}

bool tipoSenzaTestoLibero(const QString& tipo)
{
    static const char* const tipi[] = {"bv", "fv", "fa", "nc", "br", "bb"};
    for (const char* t : tipi)
        if (tipo == QLatin1String(t))
            return true;
    return false;
}

}  // namespace lumera
