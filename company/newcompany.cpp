#include "company/newcompany.h"

#include "company/companydata.h"
#include "company/modulipredefiniti.h"
#include "core/archivi/archivio.h"
#include "core/contifissi.h"
#include "core/records.h"
#include "company/registry.h"
#include "company/staging.h"
#include "company/workarchive.h"
#include "core/context.h"
#include "core/engine/unit.h"
#include "core/status.h"
#include "core/ui.h"

#include <QDir>

#include <vector>

namespace lumera {

namespace {

struct ContoPredefinito {
    const char* chiave;
    const char* descrizione;
    const char* tipo;
    const char* natura;
    const char* mastro;
    const char* conto;
    const char* codicecompleto;
};

const ContoPredefinito kConti[] = {
    {kMastroClienti, "Crediti", "m", "p", kMastroClienti, "", "000010000000000"},
    {kMastroFornitori, "Debiti", "m", "p", kMastroFornitori, "", "000020000000000"},
    {kMastroRicavi, "Ricavi", "m", "e", kMastroRicavi, "", "000030000000000"},
    {kMastroCosti, "Costi", "m", "e", kMastroCosti, "", "000040000000000"},
    {kContoClienti, "Crediti clienti", "cc", "p", kMastroClienti, kContoClienti, "000010000500000"},
    {kContoFornitori, "Debiti verso fornitori", "cc", "p", kMastroFornitori, kContoFornitori, "000020000600000"},
    {kContoAgenti, "Agenti", "cc", "p", kMastroFornitori, kContoAgenti, "000020000700000"},
    {kContoIva, "Imposta Valore Aggiunto", "cc", "p", kMastroFornitori, kContoIva, "000020000800000"},
    {kContoRicaviDiversi, "Ricavi diversi", "cc", "e", kMastroRicavi, kContoRicaviDiversi, "000030000900000"},
    {kContoCostiDiversi, "Costi diversi", "cc", "e", kMastroCosti, kContoCostiDiversi, "000040001000000"},
    {kIvaAcquisti, "Iva acquisti", "s", "p", kMastroFornitori, kContoIva, "000020000800011"},
    {kIvaVendite, "Iva vendite", "s", "p", kMastroFornitori, kContoIva, "000020000800012"},
    {kIvaCorrispettivi, "Iva corrispettivi", "s", "p", kMastroFornitori, kContoIva, "000020000800013"},
    {kIvaIndetraibile, "Iva indetraibile", "s", "p", kMastroFornitori, kContoIva, "000020000800014"},
    {kAbbuoniAcquisti, "Abbuoni su acquisti", "s", "e", kMastroRicavi, kContoRicaviDiversi, "000030000900015"},
    {kSpeseTrasporto, "Rivalsa spese trasporto", "s", "e", kMastroRicavi, kContoRicaviDiversi, "000030000900016"},
    {kSpeseImballo, "Rivalsa spese imballo", "s", "e", kMastroRicavi, kContoRicaviDiversi, "000030000900017"},
    {kSpeseVarie, "Rivalsa spese varie", "s", "e", kMastroRicavi, kContoRicaviDiversi, "000030000900018"},
    {kSpeseBollo, "Rivalsa spese bollo", "s", "e", kMastroRicavi, kContoRicaviDiversi, "000030000900019"},
    {kAbbuoniVendite, "Abbuoni su vendite", "s", "e", kMastroCosti, kContoCostiDiversi, "000040001000020"},
    {kContoPortafoglio, "Portafoglio effetti", "cc", "p", kMastroClienti, kContoPortafoglio, "000010002100000"},
    {kRicevuteBancarie, "Crediti clienti ric. bancarie", "s", "p", kMastroClienti, kContoPortafoglio, "000010002100022"},
};

struct Contatore {
    QString nome;
    int posizione;
};

// The 71 counters of a new company, in writing order, with their positions.
std::vector<Contatore> contatoriNuovaAzienda()
{
    std::vector<Contatore> c;
    const char* primi[] = {"of", "co", "bp", "bv", "fp", "or", "bc", "rr", "mc", "mm"};
    int pos = 708;
    for (const char* n : primi)
        c.push_back({QString::fromLatin1(n), pos++});
    c.push_back({QStringLiteral("ia"), 718});
    c.push_back({QStringLiteral("ic"), 720});
    c.push_back({QStringLiteral("iv"), 719});
    c.push_back({QStringLiteral("mp"), 3003});
    const char* altri[] = {"conto", "dati", "xx", "yy", "scaclird", "scaclitr", "agente",
                           "scafornrd", "giornale", "destinaz", "codpag", "magaz"};
    pos = 721;
    for (const char* n : altri)
        c.push_back({QString::fromLatin1(n), pos++});
    for (int i = 1; i <= 9; ++i)
        c.push_back({QStringLiteral("fv%1").arg(i), 732 + i});
    for (int i = 1; i <= 9; ++i)
        c.push_back({QStringLiteral("prot%1").arg(i), i <= 7 ? 741 + i : 742 + i});
    for (int i = 1; i <= 9; ++i)
        c.push_back({QStringLiteral("co%1").arg(i), 2430 + i});
    for (int i = 1; i <= 9; ++i)
        c.push_back({QStringLiteral("regiv%1").arg(i), i == 1 ? 752 : 750 + i});
    for (int i = 1; i <= 9; ++i)
        c.push_back({QStringLiteral("regia%1").arg(i), 759 + i});
    return c;
}

// Creation order and positions; "ct" and "si" get their record right after.
const Creazione kCreazioni[] = {
    {"ct", 658},  {"pc", 662},  {"iv", 663},   {"ia", 664},  {"ic", 665},  {"tt", 666},   {"mc", 667},
    {"ax", 668},  {"ssmod", 669}, {"si", 670}, {"xx", 674},  {"fa", 675},  {"ma", 676},   {"mm", 677},
    {"ag", 678},  {"sd", 679},  {"st", 680},   {"sf", 681},  {"lf", 2351}, {"pf", 3000},  {"cp", 3001},
    {"mp", 3002}, {"ff", 6003}, {"sh", 2000},  {"ce", 2338},
};

// "pr" is created after the chart of accounts is written.
bool archiviPresenti(const QString& cartella, const QString& codice, const QString& anno)
{
    return qualcunoEsiste(cartella, kCreazioni, anno, codice)
        || vmxExists(nomeArchivio(cartella, QStringLiteral("pr"), anno, codice));
}

void errore(const QString& testo, const QString& titolo = QStringLiteral("Errore"))
{
    ui().beep();
    ui().message(testo, titolo, Icon::Exclamation);
}

// Writes the log line into the log of the company in use, or of the new
// company when none is in use (first install).
void scriviLog(const QString& cartella, const QString& testo, const QString& codice, const QString& anno)
{
    Contesto& c = contesto();
    c.archivi.messaggioerrore = testo;
    if (!c.sessione.codiceazienda.isEmpty() && !c.sessione.annolavoro.isEmpty()) {
        scrivilogerrori();
        return;
    }
    const QString cartellaPrima = c.sessione.cartelladati, aziendaPrima = c.sessione.codiceazienda, annoPrima = c.sessione.annolavoro;
    c.sessione.cartelladati = cartella;
    c.sessione.codiceazienda = codice;
    c.sessione.annolavoro = anno;
    scrivilogerrori();
    c.sessione.cartelladati = cartellaPrima;
    c.sessione.codiceazienda = aziendaPrima;
    c.sessione.annolavoro = annoPrima;
}

}  // namespace

int costruisciAzienda(const QString& dest, const QString& codice, const QString& anno)
{
    if (int st = creaArchiviAnno(dest, kCreazioni, anno, codice, {659, 660, 661}, {671, 672, 673}))
        return st;

    // The layouts every install has print the company's documents from the start.
    {
        ArchivioProprio<RecSceltaModulo> ssmod;
        if (int st = ssmod.apri(nomeArchivio(dest, QStringLiteral("ssmod"), anno, codice), 669))
            return st;
        if (int st = ssmod.scrivi(QStringLiteral("1"), sceltaPredefinita(), 669))
            return st;
        if (int st = ssmod.chiudi(669))
            return st;
    }

    {
        ArchivioProprio<RecPianoConti> pc;
        if (int st = pc.apri(nomeArchivio(dest, QStringLiteral("pc"), anno, codice), 682))
            return st;
        Unit unit;
        RecPianoConti r;
        int pos = 683;
        for (const ContoPredefinito& c : kConti) {
            r.descrizione = QString::fromUtf8(c.descrizione);
            r.tipo = QString::fromLatin1(c.tipo);
            r.natura = QString::fromLatin1(c.natura);
            r.mastro = QString::fromLatin1(c.mastro);
            r.conto = QString::fromLatin1(c.conto);
            r.codicecompleto = QString::fromLatin1(c.codicecompleto);
            r.chiavegruppo = QStringLiteral("ss") + r.descrizione;
            r.chiavetipo = (r.tipo == QLatin1String("s") ? QStringLiteral("s") : QStringLiteral("x")) + r.descrizione;
            if (int st = pc.scrivi(QString::fromLatin1(c.chiave), r, pos++))
                return st;
        }
        if (int st = unit.commit())
            return controlla(st, Operazione::scrittura, kArchivioPc, 704);
        if (int st = pc.chiudi(705))
            return st;
    }

    if (int st = creaArchivio(dest, QStringLiteral("pr"), anno, codice, 706))
        return st;
    ArchivioProprio<RecProgressivi> pr;
    if (int st = pr.apri(nomeArchivio(dest, QStringLiteral("pr"), anno, codice), 707))
        return st;
    Unit unit;
    for (const Contatore& c : contatoriNuovaAzienda()) {
        RecProgressivi r;
        if (c.nome == QLatin1String("conto"))
            r.numero = 50;
        else if (c.nome == QLatin1String("magaz"))
            r.numero = 1;
        if (int st = pr.scrivi(c.nome, r, c.posizione))
            return st;
    }
    if (int st = unit.commit())
        return controlla(st, Operazione::scrittura, kArchivioPr, 768);
    return pr.chiudi(769);
}

int creaArchiviAzienda(const QString& cartella, const QString& codice, const QString& anno)
{
    if (!codiceAziendaValido(codice) || anno.size() != 4)
        return VmxBadValue;
    if (archiviPresenti(cartella, codice, anno))
        return VmxExists;
    Cantiere cantiere(cartella, QStringLiteral("azienda-") + anno + codice);
    if (int st = cantiere.apri())
        return st;
    if (int st = costruisciAzienda(cantiere.percorso(), codice, anno))
        return st;  // the staging folder goes with the object
    cantiere.impostaUltimi({anno + codice + QStringLiteral("ct")});
    return cantiere.consegna();
}

RisultatoNuovaAzienda nuovaAzienda(const QString& cartella, const DatiAzienda& dati, const QString& anno)
{
    RisultatoNuovaAzienda r;
    if (!annoValido(anno)) {
        ui().beep();
        r.esito = EsitoNuovaAzienda::AnnoNonValido;
        return r;
    }
    switch (controllaDatiAzienda(dati)) {
    case ControlloDatiAzienda::NomeVuoto:
        r.esito = EsitoNuovaAzienda::NomeVuoto;
        return r;
    case ControlloDatiAzienda::TroppoLunghi:
        r.esito = EsitoNuovaAzienda::NomeTroppoLungo;
        return r;
    case ControlloDatiAzienda::Validi:
        break;
    }

    // Held from the name check to the slot write: no other workstation can
    // take the same slot or name meanwhile.
    BloccoRegistro blocco(cartella);
    if (int st = prendiRegistro(blocco, 3, 654)) {
        r.stato = st;
        r.esito = st == VmxCancelled ? EsitoNuovaAzienda::Annullata : EsitoNuovaAzienda::Errore;
        return r;
    }

    QString codice;
    {
        ArchivioAperto dataz;
        if (int st = controlla(dataz.apri(cartella + QStringLiteral("dataz")), Operazione::apertura, kArchivioAzienda,
                               654)) {
            r.stato = st;
            return r;
        }
        RecAzienda esistente;
        QString codiceEsistente;
        int st = trovaAzienda(dataz.h, dati.ragionesociale, codiceEsistente, esistente);
        if (st == 0) {
            errore(QStringLiteral("Archivi già creati"));
            r.esito = EsitoNuovaAzienda::NomeGiaRegistrato;
            return r;
        }
        if (st != VmxNotFound) {
            r.stato = controlla(st, Operazione::lettura, kArchivioAzienda, 654);
            return r;
        }
        st = cercaSlotLibero(dataz.h, codice);
        if (st == VmxNotFound) {
            errore(QStringLiteral("Non si possono aprire più aziende"), QStringLiteral("Lumera"));
            r.esito = EsitoNuovaAzienda::Limite;
            return r;
        }
        if (st != 0) {
            r.stato = controlla(st, Operazione::lettura, kArchivioAzienda, 654);
            return r;
        }
    }
    // Files of an older company under the same code are never overwritten.
    if (archiviPresenti(cartella, codice, anno)) {
        errore(QStringLiteral("Archivi già creati"));
        r.esito = EsitoNuovaAzienda::NomeGiaRegistrato;
        return r;
    }

    BusyScope busy;
    Cantiere cantiere(cartella, QStringLiteral("nuovaazienda-") + codice);
    if (int st = cantiere.apri()) {
        r.stato = controlla(st, Operazione::creazione, kArchivioCt, 658);
        return r;
    }
    if (int st = costruisciAzienda(cantiere.percorso(), codice, anno)) {
        r.stato = st;
        return r;  // reported; the staging folder goes with the object
    }
    cantiere.impostaUltimi({anno + codice + QStringLiteral("ct")});
    cantiere.impostaSlot(codice, dati);
    if (int st = cantiere.consegna()) {
        // Finished by the recovery of the next attempt or start.
        r.stato = controlla(st, Operazione::scrittura, kArchivioAzienda, 654);
        return r;
    }
    blocco.rilascia();

    scriviLog(cartella, QStringLiteral("Aperta nuova azienda ") + dati.ragionesociale + QLatin1Char(' ') + codice,
              codice, anno);
    r.esito = EsitoNuovaAzienda::Creata;
    r.codice = codice;
    return r;
}

}  // namespace lumera
