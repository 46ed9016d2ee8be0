#include "ledger/templates.h"

#include "core/archivi/archivio.h"
#include "core/engine/unit.h"
#include "core/ui.h"

namespace lumera {
namespace {
constexpr int kPosScrittura = 275;
constexpr int kPosEliminazione = 276;
constexpr int kPosElenco = 277;

using Campo = QString RecAutoPrimaNota::*;
struct CampiRiga {
    Campo conto, agg, lato;
};
constexpr CampiRiga kCampi[kRigheSchema] = {
    {&RecAutoPrimaNota::conto1, &RecAutoPrimaNota::agg1, &RecAutoPrimaNota::dareavere1},
    {&RecAutoPrimaNota::conto2, &RecAutoPrimaNota::agg2, &RecAutoPrimaNota::dareavere2},
    {&RecAutoPrimaNota::conto3, &RecAutoPrimaNota::agg3, &RecAutoPrimaNota::dareavere3},
    {&RecAutoPrimaNota::conto4, &RecAutoPrimaNota::agg4, &RecAutoPrimaNota::dareavere4},
    {&RecAutoPrimaNota::conto5, &RecAutoPrimaNota::agg5, &RecAutoPrimaNota::dareavere5},
    {&RecAutoPrimaNota::conto6, &RecAutoPrimaNota::agg6, &RecAutoPrimaNota::dareavere6},
    {&RecAutoPrimaNota::conto7, &RecAutoPrimaNota::agg7, &RecAutoPrimaNota::dareavere7},
    {&RecAutoPrimaNota::conto8, &RecAutoPrimaNota::agg8, &RecAutoPrimaNota::dareavere8},
    {&RecAutoPrimaNota::conto9, &RecAutoPrimaNota::agg9, &RecAutoPrimaNota::dareavere9},
    {&RecAutoPrimaNota::conto10, &RecAutoPrimaNota::agg10, &RecAutoPrimaNota::dareavere10},
    {&RecAutoPrimaNota::conto11, &RecAutoPrimaNota::agg11, &RecAutoPrimaNota::dareavere11},
    {&RecAutoPrimaNota::conto12, &RecAutoPrimaNota::agg12, &RecAutoPrimaNota::dareavere12},
    {&RecAutoPrimaNota::conto13, &RecAutoPrimaNota::agg13, &RecAutoPrimaNota::dareavere13},
    {&RecAutoPrimaNota::conto14, &RecAutoPrimaNota::agg14, &RecAutoPrimaNota::dareavere14},
};

// Runs fn on "ax" of the company in use, opened for the call.
template <class Fn>
int conAx(Fn fn)
{
    Contesto& c = contesto();
    apriax();
    const VmxHandle ax = c.archivi.archivio[kArchivioAx];
    if (c.archivi.statoarchivio != VmxOk)
        return c.archivi.statoarchivio;
    const int s = fn(ax);
    chiudiax();
    c.archivi.statoarchivio = s;
    return s;
}

}  // namespace

QString codiceLato(Lato lato)
{
    switch (lato) {
    case Lato::Dare: return QStringLiteral("d");
    case Lato::Avere: return QStringLiteral("a");
    case Lato::Nessuno: break;
    }
    return QString();
}

Lato latoDaCodice(const QString& codice)
{
    if (codice == QLatin1String("d"))
        return Lato::Dare;
    if (codice == QLatin1String("a"))
        return Lato::Avere;
    return Lato::Nessuno;
}

RecAutoPrimaNota recordSchema(const SchemaCausale& schema)
{
    RecAutoPrimaNota r;
    r.descrizione = schema.descrizione;
    for (int i = 0; i < kRigheSchema; ++i) {
        const RigaSchema& riga = schema.righe[size_t(i)];
        r.*kCampi[i].conto = riga.conto;
        r.*kCampi[i].agg = riga.agg;
        r.*kCampi[i].lato = codiceLato(riga.lato);
    }
    return r;
}

SchemaCausale schemaDaRecord(const QString& nome, const RecAutoPrimaNota& record)
{
    SchemaCausale s;
    s.nome = nome;
    s.descrizione = record.descrizione;
    for (int i = 0; i < kRigheSchema; ++i) {
        RigaSchema& riga = s.righe[size_t(i)];
        riga.conto = record.*kCampi[i].conto;
        riga.agg = record.*kCampi[i].agg;
        riga.lato = latoDaCodice(record.*kCampi[i].lato);
    }
    return s;
}

int leggischema(VmxHandle ax, const QString& nome, SchemaCausale& schema)
{
    const Letto<RecAutoPrimaNota> r = Archivio<RecAutoPrimaNota>(ax).leggi(nome);
    contesto().archivi.statoarchivio = r.stato;
    if (r.trovato())
        schema = schemaDaRecord(nome, r.record);
    return r.stato;
}

int scrivischema(VmxHandle ax, const SchemaCausale& schema)
{
    const Archivio<RecAutoPrimaNota> schemi(ax);
    return inUnita([&] {
        const int s = schemi.scrivi(schema.nome, recordSchema(schema), kPosScrittura);
        if (s == VmxOk)
            schemi.scriviSuDisco();
        return s;
    });
}

int eliminaschema(VmxHandle ax, const QString& nome)
{
    const Archivio<RecAutoPrimaNota> schemi(ax);
    return inUnita([&] {
        int s = schemi.cancella(nome);
        // Already deleted by another workstation: what was asked is done.
        if (s == VmxNoKey || s == VmxNotFound)
            s = VmxOk;
        if (controlla(s, Operazione::cancellazione, kArchivioAx, kPosEliminazione) == VmxOk)
            schemi.scriviSuDisco();
        return s;
    });
}

int elencoschemi(VmxHandle ax, QStringList& nomi)
{
    nomi.clear();
    const int s = Archivio<RecAutoPrimaNota>(ax).scorri({}, kPosElenco, [&](const Letto<RecAutoPrimaNota>& l) {
        nomi.push_back(l.chiave);
        return true;
    });
    return s == VmxNotFound ? VmxOk : s;
}

int leggischema(const QString& nome, SchemaCausale& schema)
{
    return conAx([&](VmxHandle ax) { return leggischema(ax, nome, schema); });
}

int scrivischema(const SchemaCausale& schema)
{
    return conAx([&](VmxHandle ax) { return scrivischema(ax, schema); });
}

int eliminaschema(const QString& nome)
{
    return conAx([&](VmxHandle ax) { return eliminaschema(ax, nome); });
}

int elencoschemi(QStringList& nomi)
{
    return conAx([&](VmxHandle ax) { return elencoschemi(ax, nomi); });
}

EsitoControlloSchema controllaschema(const SchemaCausale& schema)
{
    if (schema.nome.isEmpty()) {
        avvisaErrore(QStringLiteral("NON E' STATA INSERITA LA CAUSALE"));
        return {-1, -1};
    }
    if (schema.nome.size() > kLunghezzaNomeSchema) {
        avvisaErrore(QStringLiteral("Il nome della causale può avere al massimo %1 caratteri").arg(kLunghezzaNomeSchema));
        return {-1, -1};
    }
    for (int i = 0; i < kRigheSchema; ++i) {
        const RigaSchema& riga = schema.righe[size_t(i)];
        if (!riga.conto.isEmpty() && riga.lato == Lato::Nessuno) {
            avvisaErrore(QStringLiteral("NON E' STATA INSERITA LA SCELTA DARE/AVERE"));
            return {-1, i};
        }
    }
    return {};
}

void ModuloSchema::carica(const SchemaCausale& letto)
{
    campi.nome = letto.nome;
    campi.descrizione = letto.descrizione;
    for (int i = 0; i < kRigheSchema; ++i) {
        const RigaSchema& r = letto.righe[size_t(i)];
        campi.righe[size_t(i)] = {r.conto, r.agg, r.lato == Lato::Dare ? Lato::Dare : Lato::Avere};
    }
}

void ModuloSchema::svuota()
{
    campi.nome.clear();
    campi.descrizione.clear();
    for (RigaSchema& r : campi.righe) {
        r.conto.clear();
        r.agg.clear();
    }
}

}  // namespace lumera
