#include "documents/schemi.h"

#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/counters.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/ui.h"
#include "documents/righe.h"
#include "documents/tipidocumento.h"
#include "warehouse/articles.h"

namespace lumera {
namespace {

constexpr int kColonnaDescrizione = 15, kColonnaQuantita = 47;

QString codiceDiTesto(const QString& codice)
{
    // "*" and "**" as the template pads them.
    const QString c = codice.trimmed();
    return c == QLatin1String("*") || c == QLatin1String("**") ? c : QString();
}

}  // namespace

QString intestazioneSchema() { return QStringLiteral("Codice         Descrizione                      Quantità"); }

QString testoRigaSchema(const RigaSchema& r)
{
    const QString quantita = r.quantita == 0 ? QString(9, u' ') : formatta(r.quantita, QStringLiteral("#####0.00"));
    return r.codice.leftJustified(kColonnaDescrizione, u' ') + r.descrizione.leftJustified(32, u' ') +
           quantita.rightJustified(9, u' ');
}

RigaSchema rigaDalTesto(const QString& testo)
{
    RigaSchema r;
    r.codice = testo.left(kLunghezzaCodiceSchema).leftJustified(kLunghezzaCodiceSchema, u' ');
    QString descrizione = testo.mid(kColonnaDescrizione, kLunghezzaDescrizioneSchema);
    while (descrizione.endsWith(u' '))
        descrizione.chop(1);
    r.descrizione = descrizione;
    // From its column to the end: a long negative quantity stays whole.
    r.quantita = leggiimporto(testo.mid(kColonnaQuantita), 2);
    return r;
}

std::vector<RigaSchema> righeSchema(const RecSchemaDocumento& s)
{
    std::vector<RigaSchema> righe;
    for (int n = 1; n <= kRigheSchema; ++n) {
        const auto i = std::size_t(n);
        if (!s.codicearticolo[i].isEmpty())
            righe.push_back({s.codicearticolo[i], s.descrizione[i], s.quantita[i]});
    }
    return righe;
}

QStringList nomiSchemi(int* stato)
{
    QStringList nomi;
    aprish();
    int s = contesto().archivi.statoarchivio;
    if (s == VmxOk) {
        s = Archivio<RecSchemaDocumento>::inUso().scorri({}, kPosizioneNomiSchemi,
                                                         [&](const Letto<RecSchemaDocumento>& r) {
                                                             nomi << r.chiave;
                                                             return true;
                                                         });
        chiudish();
    }
    if (stato)
        *stato = s;
    return nomi;
}

int registraSchema(const QString& nome, const std::vector<RigaSchema>& righe)
{
    if (nome.isEmpty()) {
        ui().beep();
        ui().message(QStringLiteral("Non è stato inserito il nome dello schema"), QStringLiteral("Errore"),
                     Icon::Exclamation);
        return -1;
    }
    RecSchemaDocumento scrittura;
    for (std::size_t k = 0; k < righe.size() && k < std::size_t(kRigheSchema); ++k) {
        const RigaSchema r = rigaDalTesto(testoRigaSchema(righe[k]));
        scrittura.codicearticolo[k + 1] = r.codice;
        scrittura.descrizione[k + 1] = r.descrizione;
        scrittura.quantita[k + 1] = r.quantita;
    }
    return inUnita([&] {
        aprish();
        int s = contesto().archivi.statoarchivio;
        if (s != VmxOk)
            return s;
        s = Archivio<RecSchemaDocumento>::inUso().scrivi(nome.left(kLunghezzaNomeSchema), scrittura,
                                                         kPosizioneScritturaSchema);
        chiudish();
        return s;
    });
}

int leggiSchema(const QString& nome, RecSchemaDocumento& schema)
{
    aprish();
    int s = contesto().archivi.statoarchivio;
    if (s != VmxOk)
        return s;
    Letto<RecSchemaDocumento> letto = Archivio<RecSchemaDocumento>::inUso().leggi(
        nome.left(kLunghezzaNomeSchema), mancanteAmmesso(kPosizioneLetturaSchema));
    if (letto.trovato())
        schema = std::move(letto.record);
    chiudish();
    return letto.stato;
}

CaricamentoSchema caricaSchema(Documento& d, const RecSchemaDocumento& schema, const RegoleTotali& regole)
{
    for (int k = 1; k <= kRigheDocumento; ++k) {
        svuotaRiga(d, k);
        d.movimenti[std::size_t(k)].clear();
    }
    for (int n = 1; n <= kRigheSchema; ++n) {
        const auto i = std::size_t(n);
        if (schema.codicearticolo[i].isEmpty())
            continue;
        d.codici[i] = schema.codicearticolo[i];
        d.descrizioni[i] = schema.descrizione[i];
        d.quantitarighe[i] = schema.quantita[i];
    }
    CaricamentoSchema esito;
    const bool corrispettivo = d.tipo == kTipoCorrispettivo;
    aprima();
    const VmxHandle ma = Archivio<RecMagazzino>::inUso().handle();
    for (int n = 1; n <= kRigheSchema; ++n) {
        const auto i = std::size_t(n);
        const QString codice = d.codici[i];
        if (codice.isEmpty())
            continue;
        const QString testo = codiceDiTesto(codice);
        if (!testo.isEmpty()) {
            d.codici[i] = testo;
            continue;
        }
        const ArticoloTrovato a =
            cercaArticolo(codice, CercaArticoloPer::Codice, contesto().sessione.codicemagazzino, ma);
        if (!a.trovato()) {
            if (a.stato != VmxNotFound)
                controlla(a.stato, Operazione::lettura, kArchivioMa, kPosizioneLetturaSchema);
            ui().beep();
            ui().message(QStringLiteral("Il codice ") + codice + QStringLiteral(" non è registrato"),
                         QStringLiteral("Errore"), Icon::Exclamation);
            svuotaRiga(d, n);
            continue;
        }
        prendiArticolo(d, n, a.articolo, QString());
        d.importi[i] = importoRiga(d, n, regole, corrispettivo).toDouble();
        ++esito.righeCalcolate;
    }
    chiudima();
    if (esito.righeCalcolate > 0)
        esito.totali = corrispettivo ? ripartizioneCorrispettivo(d, regole) : calcola1(d, regole);
    return esito;
}

}  // namespace lumera
