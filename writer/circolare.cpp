#include "writer/circolare.h"

#include "core/ui.h"
#include "writer/campiunione.h"

#include <algorithm>
#include <map>

namespace lumera {

ElencoSelettivo elencoCircolare(int tipoinvio, const QString& annolavoro)
{
    if (tipoinvio == 1 || tipoinvio == 2)
        return elencoFornitori(tipoinvio);
    ElencoSelettivo e = elencoClienti(annolavoro);
    // Letters are not sent by price list.
    e.filtri.erase(std::remove_if(e.filtri.begin(), e.filtri.end(),
                                  [](const FiltroSelettivo& f) { return f.test == TestSelettivo::Listino; }),
                   e.filtri.end());
    return e;
}

std::optional<QStringList> selezioneCircolare(const ElencoSelettivo& elenco, const std::vector<ValoreFiltro>& filtri,
                                              VmxHandle pc)
{
    RichiestaSelettiva r;
    r.elenco = &elenco;
    r.caselle = {0};  // the name only
    r.filtri = filtri;
    r.pc = pc;
    QStringList nomi;
    if (!scorriSelezione(r, [&](const VoceSelettiva& v) { nomi << v.valori[0].testo; }))
        return std::nullopt;
    return nomi;
}

namespace {

// Every run of a field, document order, tables included.
void runsDeiCampi(std::vector<rtf::Paragraph>& paragrafi, std::map<int, std::vector<rtf::Run*>>& campi)
{
    for (rtf::Paragraph& p : paragrafi) {
        for (rtf::Run& r : p.runs)
            if (r.field > 0)
                campi[r.field].push_back(&r);
        for (rtf::Row& riga : p.rows)
            for (rtf::Cell& c : riga.cells)
                runsDeiCampi(c.paragraphs, campi);
    }
}

}  // namespace

rtf::Document letteraCompilata(const rtf::Document& documento, const QString& nome, Edition edizione, VmxHandle pc)
{
    rtf::Document copia = documento;
    const std::optional<RecPianoConti> conto = contoPerUnione(nome, pc ? pc : archivioPianoConti());
    if (!conto)
        return copia;  // no account: the placeholders print as they are
    std::map<int, std::vector<rtf::Run*>> campi;
    runsDeiCampi(copia.paragraphs, campi);
    // Every field, whatever its number and however many there are.
    for (auto& [numero, runs] : campi) {
        QString testo;
        for (const rtf::Run* r : runs)
            testo += r->text;
        const std::optional<QString> valore = valoreCampo(testo, *conto, edizione);
        if (!valore)
            continue;
        // The value takes the format of the field's first run.
        runs.front()->text = *valore;
        for (std::size_t i = 1; i < runs.size(); ++i)
            runs[i]->text.clear();
    }
    return copia;
}

bool UscitaLettereRegistrate::lettera(const rtf::Document& l)
{
    if (rifiutaDa > 0 && int(lettere.size()) + 1 >= rifiutaDa)
        return false;
    lettere.push_back(l);
    return true;
}

EsitoCircolare circolare(const rtf::Document& documento, const QStringList& nomi, UscitaLettere& uscita,
                         const PassoCircolare& passo, VmxHandle pc)
{
    EsitoCircolare esito;
    const Edition edizione = contesto().sessione.edizione;
    for (const QString& nome : nomi) {
        if (passo && !passo(nome, esito.stampate)) {
            esito.annullata = true;
            break;
        }
        if (!uscita.lettera(letteraCompilata(documento, nome, edizione, pc))) {
            // A letter that did not go out must not look printed.
            esito.fallito = nome;
            ui().message(QStringLiteral("Stampa interrotta: ") + nome, QStringLiteral("LumeraWrite"),
                         Icon::Exclamation);
            break;
        }
        ++esito.stampate;
    }
    return esito;
}

}  // namespace lumera
