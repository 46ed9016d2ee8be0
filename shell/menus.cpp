#include "shell/menus.h"

#include "core/edition.h"
#include "core/titolo.h"
#include "core/ui.h"

#include <QSet>
#include <algorithm>
#include <functional>
#include <map>

namespace lumera::shell {
namespace {

using H = Handover::Value;

MenuItem make(const QString& name, int index, const QString& caption, const QString& form,
              const QString& formCaption, Family family)
{
    MenuItem m;
    m.name = name;
    m.index = index;
    m.caption = caption;
    m.form = form;
    m.formCaption = formCaption;
    m.family = family;
    switch (family) {
    case Family::Restore:
        m.restore = true;
        break;
    case Family::Busy:
    case Family::BusyByIndex:
        m.hourglass = true;
        break;
    case Family::Exclusive:
        m.counted = true;
        m.modal = true;
        m.refusal = Refusal::Lunga;
        break;
    case Family::Submenu:
    case Family::Separator:
        m.failure = Failure::None;
        break;
    default:
        break;
    }
    return m;
}

MenuItem cmd(const QString& name, const QString& caption, const QString& form, const QString& formCaption,
             Family family)
{
    return make(name, 0, caption, form, formCaption, family);
}

MenuItem arr(const QString& name, int index, const QString& caption, const QString& form,
             const QString& formCaption, Family family)
{
    return make(name, index, caption, form, formCaption, family);
}

MenuItem sep(const QString& name = QString())
{
    return make(name, 0, QStringLiteral("-"), {}, {}, Family::Separator);
}

MenuItem sub(const QString& name, const QString& caption, std::vector<MenuItem> children)
{
    MenuItem m = make(name, 0, caption, {}, {}, Family::Submenu);
    m.children = std::move(children);
    return m;
}

MenuItem with(MenuItem m, Handover h)
{
    m.handovers.push_back(std::move(h));
    return m;
}

Handover num(H v, int n) { return Handover{v, n, {}}; }
Handover txt(H v, const QString& t) { return Handover{v, 0, t}; }

std::vector<MenuItem> build(Edition ed)
{
    const ProfiloEdizione& profilo = profiloEdizione(ed);
    const bool lire = profilo.lire();
    const QString altra = profilo.secondaValuta;
    std::vector<MenuItem> bar;

    // Azienda.
    {
        MenuItem ma1 = cmd("ma1", "&Scelta azienda", "SCELTA", "Scelte iniziali", Family::Special);
        ma1.special = Special::SceltaAzienda;
        ma1.counted = true;
        ma1.modal = true;
        ma1.hourglass = true;
        ma1.refusal = Refusal::Breve;
        MenuItem ma3 = cmd("ma3", "&Nuova azienda", "APRIAZ", "Apertura archivi nuova azienda", Family::Special);
        ma3.special = Special::NuovaAzienda;
        ma3.counted = true;
        ma3.modal = true;
        ma3.refusal = Refusal::Breve;
        MenuItem ma2 = cmd("ma2", "&Esci", {}, {}, Family::Special);
        ma2.special = Special::Esci;
        ma2.failure = Failure::None;
        bar.push_back(sub("ma", "&Azienda", {ma1, sep(), ma3, sep(), ma2}));
    }

    // Prima nota.
    {
        std::vector<MenuItem> reg = {
            cmd("mbb1", "Movimento &generico", "MCMG", "Registrazione movimento generico", Family::Plain),
            cmd("mbb2", "Fattura &vendita", "mcfv", "Registrazione fattura vendita", Family::Plain),
            cmd("mbb3", "Fattura &acquisto", "MCFA", "Registrazione fattura acquisto", Family::Plain),
            cmd("mbb4", "&Corrispettivo", "mcco", "Registrazione corrispettivo", Family::Plain),
            cmd("mbb5", "Nota c&redito cliente", "mccv", "Registrazione nota credito cliente", Family::Plain),
            cmd("mbb6", "Nota cr&edito fornitore", "mcca", "Registrazione nota credito fornitore", Family::Plain),
            cmd("mbb7", "&Incasso fattura", "MCIF", "Registrazione incasso fattura", Family::Plain),
            cmd("mbb8", "&Pagamento fattura", "MCPF", "Registrazione pagamento fattura", Family::Plain),
            cmd("mbb9", "Ca&usali automatizzate", "MCXX", "Registrazione causale automatizzata", Family::Plain),
            cmd("rege1", "Fa&ttura acquisto in " + altra, "MCFA3", "Registrazione fattura acquisto in " + altra,
                Family::Plain),
            cmd("rege2", "N&ota credito forn. in " + altra, "mcca3",
                "Registrazione nota credito fornitore in " + altra, Family::Plain),
            cmd("rege3", "Movi&mento generico in " + altra, "MCMG3", "Registrazione movimento generico in " + altra,
                Family::Plain),
        };
        bar.push_back(sub("mb", "&Prima nota",
                          {sub("mb1", "&Registrazione", reg),
                           cmd("mb2", "&Visualizzazione", "VMC", "Prima Nota", Family::Restore),
                           cmd("mb3", "R&evisione", "AMC", "Revisione prima nota", Family::Exclusive),
                           cmd("mb4", "&Stampa", "STMC", "Stampa Prima Nota", Family::Plain),
                           cmd("mb5", "S&tampa controllo", "STMC1", "Stampa controllo Prima Nota", Family::Plain),
                           cmd("mb6", "&Causali automatizzate", "regxx", "Registrazione schema causale automatizzata",
                               Family::Busy),
                           cmd("mb7", "Veri&fica", "VERPN", "Verifica prima nota", Family::Plain),
                           cmd("mb8", "V&ariazione riferimento partita", "VARRIFP", "Variazione riferimento partita",
                               Family::Busy),
                           cmd("mb9", "A&nnullamento singola registrazione", "annsr",
                               "Annullamento singola registrazione", Family::Exclusive)}));
    }

    // Contabilità.
    {
        MenuItem mc15 = cmd("mc15", "Bi&lancio CEE", {}, {}, Family::Special);
        mc15.special = Special::Azione;
        mc15.failure = Failure::None;
        bar.push_back(sub("mc", "&Contabilità",
                          {cmd("mc1", "&Visualizzazione scheda", "visched", "Scheda Contabile", Family::Restore),
                           cmd("mc2", "&Stampa scheda", "STSCHED", "Stampa scheda contabile", Family::Plain),
                           cmd("mc3", "V&isualizz. estratto conto", "vec", "Estratto Conto", Family::Restore),
                           cmd("mc5", "S&tampa estratto conto", "STEC", "Stampa estratto conto", Family::Plain),
                           cmd("mc6", "Stampa &bilancio", "BIL", "Stampa Bilancio", Family::Plain),
                           cmd("mc7", "&Giornale contabilità", "STGC", "Stampa giornale di contabilità", Family::Plain),
                           cmd("mc8", "&Progressivi contabili", "PROGRES", "Progressivi contabili", Family::Busy),
                           cmd("mc12", "&Dati aziendali", "REGDATI", "Variazione dati aziendali", Family::Busy),
                           cmd("mc14", "&Registraz. dati bilancio CEE", "REGCEE", "Registrazione dati bilancio CEE",
                               Family::Plain),
                           mc15}));
    }

    // Piano conti.
    bar.push_back(sub("md", "P&iano conti",
                      {cmd("md1", "&Registrazione", "RPC", "Registrazione Piano dei Conti", Family::Busy),
                       cmd("md2", "&Variazione", "VARPC", "Variazione Piano dei Conti", Family::Busy),
                       cmd("md3", "V&isualizzazione", "VISPC", "Piano dei Conti", Family::Restore),
                       cmd("md4", "&Annullamento", "anpc", "Annullamento voce del piano dei conti", Family::Exclusive),
                       cmd("md5", "&Stampa", "STPC", "Stampa Piano dei Conti", Family::Plain),
                       cmd("mc9", "Ric&ostruzione progressivi", "RICO", "Ricostruzione progressivi", Family::Exclusive),
                       cmd("mc200", "S&ottoconti più usati", "REGFACIL", "Elenco sottoconti più usati", Family::Busy)}));

    // Iva.
    {
        MenuItem me1 = cmd("me1", "&Registrazione tabella", "rtiva", "Registrazione tabella Iva", Family::Exclusive);
        me1.special = Special::TabellaIva;
        MenuItem me6 = cmd("me6", "L&iquidazione annuale", "LIQIVA1", "Liquidazione Iva annuale", Family::Plain);
        me6.modal = true;
        bar.push_back(sub("me", "I&va",
                          {me1,
                           cmd("me2", "&Visualizzazione tabella", "vistiva", "Tabella Iva", Family::Restore),
                           cmd("me3", "R&egistro iva vendite", "STRIV", "Stampa registro iva vendite", Family::Plain),
                           cmd("me4", "Re&gistro iva acquisti", "STRIA", "Stampa registro iva acquisti", Family::Plain),
                           cmd("me13", "Registr&o iva corrispettivi", "STRIC", "Stampa registro iva corrispettivi",
                               Family::Plain),
                           cmd("me5", "&Liquidazione ", "LIQIVA", "Liquidazione Iva", Family::Busy),
                           me6,
                           cmd("me6bb", "Li&quidazione singolo registro", "LIQIVASR",
                               "Liquidazione iva singolo registro", Family::Busy),
                           cmd("me7", "&Situazione iva", "VIVA", "Situazione Iva", Family::Busy),
                           cmd("m277", "Rie&pilogo corrispettivi", "RIEPCORR", "Riepilogo iva corrispettivi",
                               Family::Busy),
                           cmd("me8", "Registra&z. credito anno prec.", "REGCRED",
                               "Registrazione credito Iva anno precedente", Family::Plain),
                           cmd("me9", "&Allegato clienti", "elc", "Stampa allegato clienti", Family::Plain),
                           cmd("me10", "Allega&to fornitori", "ELF", "Stampa allegato fornitori", Family::Plain),
                           cmd("me14", "Riepilogo &dati mod. intra", "STINTRA", "Riepilogo dati modello Intra",
                               Family::Plain),
                           cmd("me15", "Registrazione &manuale", "RMIVA", "Registrazione manuale nel registro iva",
                               Family::Busy),
                           cmd("me16", "A&nnullamento registrazione", "ANNRIVA",
                               "Annullamento registrazione nel registro iva", Family::Plain)}));
    }

    // Scadenzari.
    bar.push_back(sub("ss", "&Scadenzari",
                      {cmd("ss1", "&Registrazione", "REGSCA", "Registrazione scadenzario", Family::Busy),
                       cmd("ss2", "&Variazione", "VARSCA", "Variazione scadenzario", Family::Busy),
                       cmd("ss3", "V&isualizzazione", "VISSCA", "Scadenzario", Family::Plain),
                       cmd("ss4", "&Stampa", "STSCAD", "Stampa scadenzario", Family::Plain)}));

    // Clienti.
    bar.push_back(sub("mq", "C&lienti",
                      {with(arr("mq1", 1, "&Visualizzazione", "VISCLI", "Scheda cliente", Family::Busy),
                            txt(H::Contodaaprire, "")),
                       arr("mq1", 2, "&Registrazione", "RCLIENTE", "Registrazione cliente", Family::Busy),
                       with(arr("mq1", 3, "V&ariazione", "VARCLI", "Variazione scheda cliente", Family::Busy),
                            txt(H::Contodaaprire, "")),
                       arr("mq1", 4, "&Stampa parametrica ", "SPS", "Stampa parametrica selettiva clienti",
                           Family::Plain),
                       with(arr("mq1", 5, "S&ollecito pagamenti", "SOLL", "Stampa lettera di sollecito pagamenti",
                                Family::Busy),
                            txt(H::Contodaaprire, ""))}));

    // Fornitori.
    bar.push_back(sub("mr", "&Fornitori",
                      {arr("mr1", 1, "&Visualizzazione", "VISFORN", "Scheda fornitore", Family::Plain),
                       with(arr("mr1", 2, "&Registrazione", "RFORN", "Registrazione scheda fornitore", Family::Busy),
                            num(H::Modoagenti, 0)),
                       with(arr("mr1", 3, "V&ariazione", "VARFORN", "Variazione scheda fornitore", Family::Busy),
                            txt(H::Contodaaprire, "")),
                       with(arr("mr1", 4, "&Stampa parametrica", "SPSFORN", "Stampa parametrica selettiva fornitori",
                                Family::Busy),
                            num(H::Tipostampaselettiva, 1))}));

    // Agenti.
    {
        const auto B = Family::BusyByIndex;
        bar.push_back(sub(
            "ms", "A&genti",
            {arr("age", 1, "&Visualizzazione", "VISAGEN", "Scheda agente", B),
             with(arr("age", 2, "&Registrazione", "RFORN", "Registrazione scheda agente", B), num(H::Modoagenti, 1)),
             with(with(arr("age", 3, "V&ariazione", "VARFORN", "Variazione scheda agente", B), num(H::Modoagenti, 1)),
                  txt(H::Contodaaprire, "")),
             with(arr("age", 4, "&Stampa parametrica", "SPSFORN", "Stampa parametrica selettiva agenti", B),
                  num(H::Tipostampaselettiva, 2)),
             arr("age", 5, "R&egistrazione provvigione", "REGPROVV", "Registrazione provvigione agente", B),
             arr("age", 6, "Varia&zione provvigioni", "VARPROVV", "Variazione provvigioni agente", B),
             arr("age", 7, "V&isualizzazione provvigioni", "VISPROVV", "Provvigioni agente", B),
             arr("age", 8, "S&tampa provvigioni", "STAPROVV", "Stampa provvigioni", B),
             arr("age", 9, "Stampa provvigioni a buon &fine", "STAPBF", "Stampa provvigioni a buon fine", B),
             arr("age", 10, "Sta&mpa fatturato dettagliato", "STAFAD", "Stampa fatturato agenti dettagliato", B),
             arr("age", 11, "Stam&pa ordini", "staordag", "Stampa ordini agenti ", B)}));
    }

    // Magazzino.
    {
        const auto B = Family::BusyByIndex;
        std::vector<MenuItem> stat = {
            arr("stat1", 1, "&Venduto per articolo", "STVXART", "Venduto per articolo", Family::Busy),
            arr("stat1", 2, "V&enduto per cliente", "STVXclix", "Venduto per cliente", Family::Busy),
            arr("stat1", 3, "Ve&nduto articoli per agente", "STAXAG", "Venduto articoli per agente", Family::Busy),
            arr("stat1", 4, "Ven&duto articoli per zona", "STAXZONA", "Venduto articoli per zona", Family::Busy),
            arr("stat1", 5, "Vend&uto articoli per provincia", "STAXPROV", "Venduto articoli per provincia",
                Family::Busy),
            arr("stat1", 6, "Vendu&to articoli per cliente", "STAXCLI", "Venduto articoli per cliente", Family::Busy),
            arr("stat1", 7, "Vendut&o per periodo", "STAXper", "Venduto articoli per periodo", Family::Busy),
            arr("stat1", 8, "&Acquistato per articolo", "STAQXART", "Acquistato per articolo", Family::Busy),
            arr("stat1", 9, "A&cquistato per fornitore", "STAQXFOR", "Acquistato per fornitore", Family::Busy),
            arr("stat1", 10, "&Movimenti magazzino nel foglio elettr.", "STAMOVM2",
                "Inserimento movimenti di magazzino nel foglio elettronico", Family::Busy),
        };
        std::vector<MenuItem> lifo = {
            cmd("mu30a", "&Calcola", "LIFO1", "Calcola Lifo", Family::Plain),
            cmd("mu30b", "&Modifica", "LIFO2", "Modifica dati Lifo", Family::Plain),
            cmd("mu30c", "&Stampa", "LIFO3", "Stampa Lifo", Family::Plain),
            cmd("mu30d", "&Dati iniziali", "LIFO4", "Dati iniziali Lifo", Family::Plain),
        };
        if (lire)
            lifo.push_back(cmd("conlifo", "C&onverti Lifo in Euro", "LIFO5", "Conversione Lifo in Euro", Family::Plain));
        MenuItem annprofi =
            arr("dx1", 7, "&Annullamento prodotto finito", "ANNPROFI", "Annullamento codice prodotto finito", B);
        annprofi.counted = true;  // counted, but an ordinary window
        annprofi.refusal = Refusal::Lunga;
        std::vector<MenuItem> distinta = {
            arr("dx1", 1, "&Registrazione componente", "REGCOMPO", "Registrazione componente", B),
            arr("dx1", 2, "&Variazione componente", "VARCOMPO", "Variazione componente", B),
            arr("dx1", 3, "V&isualizzazione componente", "VISCOMPO", "Componente ", B),
            arr("dx1", 4, "R&egistrazione prodotto finito", "REGPROFI", "Registrazione prodotto finito", B),
            arr("dx1", 5, "Vi&sualizzazione prodotto finito", "VISPROFI", "Prodotto finito", B),
            arr("dx1", 6, "S&tampa prodotto finito", "STAPROFI", "Stampa prodotto finito", B),
            annprofi,
            arr("dx1", 8, "Re&gistrazione carico", "REGCARCO", "Registrazione carico componente", B),
            arr("dx1", 9, "Regis&trazione scarico", "REGscacc", "Registrazione scarico componente", B),
            arr("dx1", 10, "Registra&zione automatica scarico", "REGSCACO",
                "Registrazione scarico automatico componenti", B),
            arr("dx1", 11, "Sta&mpa magazzino componenti", "STAMAGCO", "Stampa magazzino componenti", B),
            arr("dx1", 12, "Stam&pa componenti fuori scorta", "STASCOCO", "Stampa componenti fuori scorta", B),
            arr("dx1", 13, "Stampa i&nventario", "STAINVCO", "Stampa inventario componenti", B),
            arr("dx1", 14, "Stampa m&ovimenti", "STAMOVCO", "Stampa movimenti componenti", B),
            arr("dx1", 15, "Ri&cerca componente", "RICCOMP", "Ricerca componente", B),
            arr("dx1", 16, "Veri&fica produzione", "VERPROD", "Verifica produzione", B),
            arr("dx1", 17, "Commessa &di produzione", "COMMESSA", "Commessa di produzione", B),
            cmd("dx200", "A&nnullamento movimenti", "ANNMOVCO", "Annullamento movimenti componente",
                Family::Exclusive),
        };
        bar.push_back(sub(
            "mu", "&Magazzino",
            {sub("mu1", "&Magazzino",
                 {cmd("mua1", "&Visualizzazione", "VISMAG1", "Scheda articolo del magazzino", Family::Plain),
                  cmd("mua2", "&Registrazione movimenti", "REGMOVM", "Registrazione movimenti di magazzino",
                      Family::Busy),
                  cmd("mua3", "&Esistenza iniziale", "REGES", "Variazione esistenza iniziale", Family::Plain),
                  cmd("mua4", "&Scorta minima", "REGSM", "Variazione scorta minima", Family::Plain)}),
             cmd("mu2", "&Visualizzazione", "VISMAG", "Scheda articolo del magazzino", Family::Plain),
             cmd("mu3", "&Registrazione", "REGMAG", "Registrazione articolo di magazzino", Family::Busy),
             cmd("mu4", "V&ariazione", "VARMAG", "Variazione articolo di magazzino", Family::Busy),
             cmd("mu7", "A&nnullamento", "ANNMAG", "Annullamento articolo di magazzino", Family::Exclusive),
             cmd("mu5", "V&isualizz. movimenti", "VISMOVM", "Movimenti di magazzino", Family::Busy),
             cmd("mu8", "&Stampa movimenti", "STAMOVM", "Stampa movimenti di magazzino", Family::Plain),
             cmd("mu6", "Ann&ullamento movimenti", "ANNMOVM", "Annullamento movimenti di magazzino", Family::Exclusive),
             cmd("mu9", "S&tampa parametrica", "STAPARM", "Stampa parametrica di magazzino", Family::Plain),
             cmd("mu10", "Stampa &fuori scorta", "STASCOR", "Stampa articoli fuori scorta", Family::Plain),
             cmd("mu12", "Sta&mpa inventario", "STAINV", "Stampa inventario", Family::Plain),
             cmd("mu13", "Ri&costruzione magazzino", "RICMAG", "Ricostruzione progressivi magazzino",
                 Family::Exclusive),
             sub("mu14", "&Gestione listini",
                 {cmd("m14e", "&Variazione prezzo", "VARLIST", "Variazione prezzo di listino", Family::Plain),
                  cmd("mu14a", "&Stampa listino", "STALIST", "Stampa listino prezzi", Family::Plain),
                  cmd("mu14b", "&Aggiorna listino", "AGGLIST", "Aggiorna listino ", Family::Busy),
                  cmd("mu14c", "S&tampa listino calcolato", "CALCLIST", "Stampa listino calcolato", Family::Plain),
                  cmd("mu14d", "&Copia listino", "COPIALIS", "Copia listino prezzi", Family::Busy)}),
             sub("mu15", "Statistic&he", stat),
             sub("mu30", "&Lifo", lifo),
             cmd("mu11", "&Trasferimento", "TRASMAG", "Trasferimento articoli da un magazzino all'altro",
                 Family::Plain),
             sep("mu20"),
             cmd("mu21", "&Apertura magazzino", "APMAG", "Apertura nuovo magazzino", Family::Exclusive),
             sep("ddddll"),
             sub("dddddd", "&Distinta base", distinta)}));
    }

    // Documenti.
    {
        MenuItem mt1 = cmd("mt1", "&Emissione", "EMDOC", "Emissione documenti", Family::Busy);
        mt1.special = Special::Emissione;
        mt1.restore = true;
        bar.push_back(sub(
            "mt", "&Documenti",
            {mt1,
             cmd("mt3", "E&missione da doc. precedente", "PREDOC", "Emissione documento da precedente documento",
                 Family::Busy),
             cmd("mt2", "&Visualizzazione", "VISDOC", "Visualizzazione documento", Family::Busy),
             cmd("mt10", "&Revisione", "REVDOC", "Revisione documenti", Family::Busy),
             cmd("mt5", "R&istampa singola", "RISTDOC", "Ristampa documento", Family::Plain),
             cmd("mt5b", "Ri&stampa multipla", "RISTDOC2", "Ristampa documenti", Family::Plain),
             cmd("mt4", "&Bolla vendita riepilogativa", "BVRIEP", "Bolla vendita riepilogativa", Family::Busy),
             cmd("mt7", "&Fattura riepilogativa", "RIEP", "Fatturazione riepilogativa", Family::Busy),
             cmd("mt6", "&Annullamento", "ANNDOC", "Annullamento documento", Family::Exclusive),
             cmd("mt11", "&Documenti sospesi", "DOCSOSP", "Documenti sospesi", Family::Plain),
             cmd("mt12", "S&tampa ricevute bancarie", "STRB", "Stampa ricevute bancarie", Family::Busy),
             cmd("mt13", "Ri.ba. e&lettroniche", "RIBA", "Ricevute bancarie elettroniche", Family::Busy),
             cmd("mt14", "Re&gistrazione schema ", "REGSCHE", "Registrazione schema documento", Family::Plain)}));
    }

    // Varie.
    {
        MenuItem m7dd2 = cmd("m7dd2", "&Scelta", "SCELTAMO", "Scelta moduli di stampa", Family::Busy);
        m7dd2.hourglass = false;  // the pointer is set to normal, not to the hourglass
        MenuItem back10 = cmd("back10", "&Backup archivi", "BACK1", "Backup archivi", Family::Exclusive);
        back10.failure = lire ? Failure::SenzaNumeroSpazio : Failure::SenzaNumero;
        MenuItem back20 = cmd("back20", "&Ripristino archivi", "BACK2", "Ripristino archivi", Family::Exclusive);
        back20.failure = Failure::SenzaNumero;
        auto val = [](const QString& n, const QString& c, const QString& f, const QString& fc) {
            MenuItem m = cmd(n, c, f, fc, Family::Exclusive);
            m.failure = Failure::Caricamento;
            return m;
        };
        bar.push_back(sub(
            "m7", "Va&rie",
            {cmd("magend", "&Agenda", "AGENDA", "Agenda", Family::Busy),
             cmd("mf20", "L&umeraWrite", "LMWRITE", "LumeraWrite", Family::Busy),
             cmd("m7ff", "&Foglio elettronico", "Foglio", "Foglio elettronico", Family::Busy),
             cmd("m7aa", "&Parametri", "PARGES", "Parametri di gestione", Family::Busy),
             sub("mf", "&Gestione fine/inizio anno",
                 {cmd("mf1", "&Apertura archivi nuovo anno", "APANNO", "Apertura archivi nuovo anno",
                      Family::Exclusive),
                  cmd("mf2", "A&ggiornamento saldi iniziali", "agg", "Aggiornamento saldi iniziali", Family::Exclusive),
                  cmd("mf3", "&Chiusura conti economici", "CHE", "Chiusura conti economici", Family::Exclusive),
                  cmd("mf4", "C&hiusura conti patrimoniali", "CHP", "Chiusura conti patrimoniali", Family::Exclusive),
                  cmd("mf5", "&Trasferimento partite aperte", "TRAPA", "Trasferimento partite aperte",
                      Family::Exclusive),
                  cmd("mf5a", "T&rasferimento documenti sospesi", "TRADOCS", "Trasferimento documenti sospesi",
                      Family::Exclusive),
                  cmd("mf6", "&Bilancio apertura conti patrimoniali", "BAP", "Bilancio apertura conti patrimoniali",
                      Family::Exclusive)}),
             sub("m7cc", "&Moduli ",
                 {cmd("m7dd1", "&Registrazione", "REGMOD", "Registrazione modulo", Family::Busy), m7dd2,
                  cmd("m7dd3", "S&tampa tracciato", "TRACMOD", "Stampa tracciato per modulo", Family::Busy),
                  cmd("m7dd4", "&Modulo ricevuta bancaria", "REGRB", "Registrazione modulo ricevuta bancaria",
                      Family::Busy)}),
             cmd("g2", "C&ondizioni pagamento", "REGPAG", "Registrazione condizioni pagamento", Family::Busy),
             cmd("mf7", "Cop&ia archivi", "COPIAPC", "Copia archivi", Family::Busy),
             sep(),
             cmd("m7c", "Ca&ncellazione archivi", "cancella", "Cancellazione archivi", Family::Exclusive),
             sep(),
             back10,
             back20,
             sep("lll99"),
             val("val1", "&Verifica archivi", "VALL1", "Verifica archivi"),
             val("val2", "R&icostruzione indici", "VALL2", "Ricostruzione indici archivi"),
             val("val3", "Ripara arc&hivi", "VALL3", "Riparazione archivi danneggiati"),
             val("vers", "Ve&rifica versione", "VerVrfy2", "Verifica versione")}));
    }

    // Help.
    {
        MenuItem fff1 = cmd("fff1", "Guida               F1", {}, {}, Family::Special);
        fff1.special = Special::Guida;
        fff1.failure = Failure::None;
        const QString about = profilo.informazioni;
        bar.push_back(sub("m8", "?", {fff1, cmd("m8b", "&Informazioni su ...", "primo", about, Family::Busy)}));
    }

    // The popup holders: never in the bar.
    {
        MenuItem pop1 = sub("pop1", "", {cmd("Poptaglia", "Taglia", {}, {}, Family::Special),
                                         cmd("popcopia", "Copia", {}, {}, Family::Special),
                                         cmd("popincolla", "Incolla", {}, {}, Family::Special), sep("pop1linea1"),
                                         cmd("popseleziona", "Seleziona tutto", {}, {}, Family::Special)});
        MenuItem pop2 = sub("pop2", "", {cmd("pop2a", "Grafico a barre", {}, {}, Family::Special),
                                         cmd("pop2b", "Grafico a linee", {}, {}, Family::Special), sep("pop2linea1"),
                                         cmd("pop2c", "Copia", {}, {}, Family::Special), sep("pop2linea2"),
                                         cmd("pop2d", "Stampa", {}, {}, Family::Special)});
        MenuItem pop5 = sub("pop5", "", {cmd("pop5a", "Visualizza", {}, {}, Family::Special),
                                         cmd("Pop5b", "Ristampa", {}, {}, Family::Special),
                                         cmd("pop5c", "Documento successivo", {}, {}, Family::Special)});
        auto p3 = [](const char* n, const char* c) { return cmd(n, c, {}, {}, Family::Special); };
        MenuItem pop3 = sub("pop3", "", {p3("pop3a", "Inserisci cella (sposta a destra)"),
                                         p3("pop3b", "Inserisci cella (sposta in basso)"),
                                         p3("pop3c", "Inserisci riga"), p3("pop3d", "Inserisci colonna"), sep("pop3l1"),
                                         p3("pop3e", "Elimina cella (sposta a sinistra)"),
                                         p3("pop3f", "Elimina cella (sposta in alto)"), p3("pop3g", "Elimina riga"),
                                         p3("pop3h", "Elimina colonna"), sep("pop3l2"), p3("pop3i", "Altezza riga"),
                                         p3("pop3m", "Larghezza colonna"),
                                         p3("pop3mmm", "Larghezza colonna automatica"), sep("pop3l3"),
                                         p3("pop3n", "Formato numero"), p3("pop3t", "Ordinamento"),
                                         p3("pop3p", "Somma automatica "), sep("pop3l5"),
                                         p3("pop3s", "Impostazioni stampa"), sep("po3l7"),
                                         p3("pop3r", "Aggiorna dati dal piano conti")});
        // The word processor's popup: its items act on LMWRITE.
        std::vector<MenuItem> campi;
        for (const auto& [voce, didascalia] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"pop66a", "Ragione sociale 1°"}, {"pop66b", "Ragione sociale 2°"}, {"pop66c", "Indirizzo"},
                 {"pop66d", "Cap"}, {"pop66e", "Città"}, {"pop66f", "Provincia"}, {"pop66g", "Telefono"},
                 {"pop66h", "Fax"}, {"pop66i", "Saldo contabile"}, {"pop66l", "Fatturato"},
                 {"pop66m", "Fatturato anno prec."}, {"pop66n", "Fido"}, {"pop66o", "Campo libero"}})
            campi.push_back(cmd(QString::fromLatin1(voce), QString::fromUtf8(didascalia), {}, {}, Family::Special));
        MenuItem pop6 = sub("pop6", "", {sub("pop6a", "Inserisci campo", campi),
                                         cmd("pop6b", "Inserisci immagine", {}, {}, Family::Special),
                                         cmd("pop6c", "Inserisci testo", {}, {}, Family::Special), sep("pop6l1"),
                                         cmd("pop6d", "Taglia", {}, {}, Family::Special),
                                         cmd("pop6e", "Copia", {}, {}, Family::Special),
                                         cmd("pop6f", "Incolla", {}, {}, Family::Special),
                                         cmd("pop6g", "Seleziona tutto", {}, {}, Family::Special), sep("pop6l2"),
                                         cmd("pop6trova", "Trova", {}, {}, Family::Special),
                                         cmd("pop6sost", "Sostituisci", {}, {}, Family::Special), sep("pop6l7"),
                                         cmd("pop6h", "Formato foglio", {}, {}, Family::Special), sep("popl3"),
                                         sub("pop6k", "Invia a",
                                             {cmd("pop66k1", "Clienti", {}, {}, Family::Special),
                                              cmd("pop66k2", "Fornitori", {}, {}, Family::Special),
                                              cmd("pop66k3", "Agenti", {}, {}, Family::Special)})});
        MenuItem pop4 = sub("pop4", "", {p3("pop4a", "Parametri"), sep("pop4l1"), p3("pop4b", "Copia"),
                                         p3("pop4c", "Stampa"), sep("pop4l2"), p3("pop4e", "Apri"),
                                         p3("pop4f", "Salva"), sep("pop4l3"), p3("pop4d", "Inserisci grafico"),
                                         sep("pop4l5"), p3("pop4g", "Rotazione")});
        std::vector<MenuItem> pops = {pop1, pop2, pop3, pop4, pop5, pop6};
        const std::function<void(std::vector<MenuItem>&)> azioni = [&azioni](std::vector<MenuItem>& voci) {
            for (auto& c : voci) {
                if (c.family == Family::Submenu) {
                    azioni(c.children);
                    continue;
                }
                c.special = Special::Azione;
                c.failure = Failure::None;
            }
        };
        for (auto& p : pops) {
            p.visibleInBar = false;
            azioni(p.children);
        }
        std::sort(pops.begin(), pops.end(), [](const MenuItem& a, const MenuItem& b) { return a.name < b.name; });
        for (auto& p : pops)
            bar.push_back(p);
    }
    return bar;
}

void flatten(const std::vector<MenuItem>& items, std::vector<const MenuItem*>& out, bool withSubmenus)
{
    for (const auto& m : items) {
        if (m.isCommand() || (withSubmenus && m.family == Family::Submenu))
            out.push_back(&m);
        flatten(m.children, out, withSubmenus);
    }
}

}  // namespace

QString MenuItem::key() const
{
    return index > 0 ? QStringLiteral("%1(%2)").arg(name).arg(index) : name;
}

const std::vector<MenuItem>& menuBar(Edition edition)
{
    static const std::vector<MenuItem> euro = build(Edition::Euro);
    static const std::vector<MenuItem> lire = build(Edition::Lire);
    return edition == Edition::Lire ? lire : euro;
}

std::vector<const MenuItem*> commandItems(Edition edition)
{
    std::vector<const MenuItem*> out;
    for (const auto& top : menuBar(edition))
        if (top.visibleInBar)
            flatten(top.children, out, false);
    return out;
}

const MenuItem* findItem(Edition edition, const QString& name, int index)
{
    std::vector<const MenuItem*> all;
    flatten(menuBar(edition), all, true);
    for (const MenuItem* m : all)
        if (m->name == name && m->index == index)
            return m;
    return nullptr;
}

const MenuItem* findByKey(Edition edition, const QString& key)
{
    const int open = key.indexOf('(');
    if (open > 0 && key.endsWith(')'))
        return findItem(edition, key.left(open), key.mid(open + 1, key.size() - open - 2).toInt());
    return findItem(edition, key, 0);
}

QString testoFallimento(Failure failure, int errorNumber)
{
    switch (failure) {
    case Failure::ConNumero:
        // The number as Str() gives it: a blank before a non-negative value.
        return QStringLiteral("Impossibile caricare il modulo. ") +
               (errorNumber >= 0 ? QStringLiteral(" ") : QString()) + QString::number(errorNumber);
    case Failure::SenzaNumero:
        return QStringLiteral("Impossibile caricare il modulo.");
    case Failure::SenzaNumeroSpazio:
        return QStringLiteral("Impossibile caricare il modulo. ");
    case Failure::Caricamento:
        return QStringLiteral("Errore nel caricamento del modulo");
    case Failure::None:
        break;
    }
    return {};
}

QString testoRifiuto(Refusal refusal)
{
    switch (refusal) {
    case Refusal::Lunga:
        return QStringLiteral("Tutte le finestre devono essere chiuse prima di effettuare l'operazione richiesta");
    case Refusal::Breve:
        return QStringLiteral("Tutte le finestre devono essere chiuse");
    case Refusal::None:
        break;
    }
    return {};
}

QString titoloApplicazione(Edition edition) { return titoloProgramma(edition); }

QString didascaliaPrincipale(Edition edition)
{
    return profiloEdizione(edition).didascalia;
}

QString testoUscita() { return QStringLiteral("Le finestre non risultano tutte chiuse. Terminare Lumera"); }

void applicaConsegne(const MenuItem& item, Contesto& c)
{
    for (const auto& h : item.handovers) {
        switch (h.value) {
        case H::Modoagenti:
            c.consegne.modoagenti = static_cast<std::int16_t>(h.number);
            break;
        case H::Contodaaprire:
            c.consegne.contodaaprire = h.text;
            break;
        case H::Tipostampaselettiva:
            c.consegne.tipostampaselettiva = static_cast<std::int16_t>(h.number);
            break;
        }
    }
}

const std::vector<ToolButton>& toolbar()
{
    static const std::vector<ToolButton> t = {
        {{}, {}, true, {}, {}},
        {"p4", "Esci", true, "ma2", {}},
        {"p5", "Parametri", true, {}, "PARGES"},
        {"p6", "Foglio elettronico", true, {}, "Foglio"},
        {"p7", "LumeraWrite", true, {}, "LMWRITE"},
        {"p8", "Cerca cliente/fornitore", true, {}, "TROVA"},
        {"p9", "Agenda", true, {}, "AGENDA"},
        {"p10", "Calcolatrice", true, {}, {}},
        {"p20", "Struttura piano dei conti", true, {}, "LISTAPC"},
        {"p11", "Disponi finestre", true, {}, {}},
        {{}, {}, true, {}, {}},
        {"pn", "Prima nota", true, {}, {}},
        {"pn1", "Movimento generico", false, "mbb1", {}},
        {"pn2", "Fattura vendita", false, "mbb2", {}},
        {"pn3", "Fattura acquisto", false, "mbb3", {}},
        {"pn4", "Nota credito cliente", false, "mbb5", {}},
        {"pn5", "Nota credito fornitore", false, "mbb6", {}},
        {"pn6", "Incasso fattura", false, "mbb7", {}},
        {"pn7", "Pagamento fattura", false, "mbb8", {}},
        {"pn8", "Corrispettivo", false, "mbb4", {}},
        {"pn9", "Causale automatizzata", false, "mbb9", {}},
    };
    return t;
}

const QStringList& voci_commutabili()
{
    static const QStringList v = {"mbb3", "mbb6", "rege1", "rege2", "pn3", "pn5", "mt1", "mt3", "mt4", "mt7"};
    return v;
}

namespace {

void mostraFallimento(const MenuItem& item, int err)
{
    if (item.failure == Failure::None)
        return;
    ui().message(testoFallimento(item.failure, err), QString(), Icon::Critical);
}

bool rifiuta(const MenuItem& item, WindowHost& host)
{
    if (!item.counted || host.contaFinestre() < 2)
        return false;
    ui().beep();
    ui().message(testoRifiuto(item.refusal), kTitoloLumera, Icon::Exclamation);
    return true;
}

// Unloads the document editor, preloaded or open; its items come back.
int scaricaEditor(WindowHost& host)
{
    int err = 0;
    if (host.caricata(QStringLiteral("EMDOC")))
        err = host.scarica(QStringLiteral("EMDOC"));
    if (!host.caricata(QStringLiteral("EMDOC")))
        abilitaVociEmissione(host, true);
    return err;
}

}  // namespace

void abilitaVociEmissione(WindowHost& host, bool enabled)
{
    for (const char* n : {"mt3", "mt4", "mt7"})
        host.abilita(QString::fromLatin1(n), enabled);
}

void vociEditore(WindowHost& host)
{
    if (!host.visibile(QStringLiteral("EMDOC")))
        abilitaVociEmissione(host, true);
}

Outcome esegui(const MenuItem& item, WindowHost& host)
{
    if (!item.isCommand())
        return Outcome::Disabled;
    if (!host.abilitata(item.name))
        return Outcome::Disabled;

    switch (item.special) {
    case Special::Esci:
        return uscita(host) ? Outcome::Opened : Outcome::Cancelled;
    case Special::Guida:
        host.guida();
        return Outcome::Opened;
    case Special::Azione: {
        const int err = host.azione(item);
        if (err != 0) {
            mostraFallimento(item, err);
            return Outcome::Failed;
        }
        return Outcome::Opened;
    }
    case Special::SceltaAzienda: {
        if (rifiuta(item, host))
            return Outcome::Refused;
        scaricaEditor(host);
        {
            BusyScope busy;
            host.chiudiArchiviAzienda();
        }
        host.sceltaAzienda();
        return Outcome::Opened;
    }
    case Special::TabellaIva: {
        if (rifiuta(item, host))
            return Outcome::Refused;
        int err = scaricaEditor(host);
        if (err != 0) {
            ui().setBusy(false);
            mostraFallimento(item, err);
        }
        err = host.mostra(item.form, true);
        if (err != 0) {
            ui().setBusy(false);
            mostraFallimento(item, err);
            return Outcome::Failed;
        }
        return Outcome::Opened;
    }
    default:
        break;
    }

    // The window families. An item refused by the count writes nothing.
    if (item.hourglass)
        ui().setBusy(true);
    if (rifiuta(item, host)) {
        if (item.hourglass)
            ui().setBusy(false);
        return Outcome::Refused;
    }
    applicaConsegne(item, contesto());
    if (item.restore && host.minimizzata(item.form))
        host.ripristina(item.form);
    const int err = host.mostra(item.form, item.modal);
    if (item.special == Special::Emissione)
        // Off only while the editor is really there to be used.
        abilitaVociEmissione(host, !host.visibile(item.form));
    if (item.hourglass)
        ui().setBusy(false);
    if (err != 0) {
        mostraFallimento(item, err);
        return Outcome::Failed;
    }
    return Outcome::Opened;
}

bool uscita(WindowHost& host)
{
    if (host.contaFinestre() > 1) {
        ui().beep();
        if (ui().question(testoUscita(), kTitoloLumera, Buttons::YesNo, Answer::No, Icon::Question) != Answer::Yes)
            return false;
    }
    host.esci();
    return true;
}

}  // namespace lumera::shell
