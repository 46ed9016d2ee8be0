#include "company/install.h"

#include "company/choice.h"
#include "company/datafolder.h"
#include "company/modulipredefiniti.h"
#include "core/records.h"
#include "company/registry.h"
#include "company/staging.h"
#include "company/workarchive.h"
#include "core/catalogue.h"
#include "core/engine/vmx.h"
#include "core/keys.h"

#include <QDir>

namespace lumera {

namespace {

struct CodiceIva {
    const char* codice;
    double aliquota;
    std::int16_t indetraibile;
    const char* descrizione;  // at most 15 characters
};

// Slots 0 .. 9 of the VAT table; 10 .. 24 stay free.
const CodiceIva kCodiciIva[] = {
    {"22", 22, 0, "Aliquota 22%"},
    {"10", 10, 0, "Aliquota 10%"},
    {"5", 5, 0, "Aliquota 5%"},
    {"4", 4, 0, "Aliquota 4%"},
    {"E", 0, 0, "Esente art.10"},
    {"NI", 0, 0, "Non imp. art.8"},
    {"FC", 0, 0, "Fuori campo iva"},
    {"ES", 0, 0, "Escluso art.15"},
    {"RC", 0, 0, "Inversione cont"},
    {"IN", 22, 100, "22% indetraib."},
};

struct CodicePag {
    const char* chiave;
    const char* descrizione;
    const char* tipo;
    std::int16_t rate, prima, giorno;
};

const CodicePag kCodiciPag[] = {
    {"0001", "Rimessa diretta vista", "rd", 0, 0, 0},
    {"0002", "Rimessa diretta 30 gg. f.m.", "rd", 1, 1, 30},
    {"0003", "Ricevuta bancaria 30 gg. f.m.", "rb", 1, 1, 30},
    {"0004", "Ricevuta bancaria 60 gg. f.m.", "rb", 1, 2, 30},
    {"0005", "Ricevuta bancaria 30/60 gg. f.m.", "rb", 2, 1, 30},
    {"0006", "Ricevuta bancaria 30/60/90 gg. f.m.", "rb", 3, 1, 30},
    {"0007", "Bonifico 30 gg. data fattura", "rd", 1, 1, 0},
    {"0008", "Contrassegno", "", 0, 0, 0},
};

int crea(const QString& dest, const char* codice)
{
    return creaArchivio(dest, QString::fromLatin1(codice), {}, {}, 0);
}

int scriviTutti(const QString& nome, int archivio, const std::vector<std::pair<QString, const Record*>>& record)
{
    ArchivioAperto a;
    if (int st = controlla(a.apri(nome), Operazione::apertura, NumeroArchivio(archivio), 0))
        return st;
    for (const auto& [chiave, r] : record)
        if (int st = controlla(VmxPut(a.h, chiave, *r, VmxWrite), Operazione::scrittura, NumeroArchivio(archivio), 0))
            return st;
    return controlla(a.chiudi(), Operazione::chiusura, NumeroArchivio(archivio), 0);
}

int costruisciGlobali(const QString& dest)
{
    if (int st = ricostruisciRegistro(dest))
        return st;

    if (int st = crea(dest, "civa"))
        return st;
    {
        std::vector<RecCodiciIva> iva(25);
        std::vector<std::pair<QString, const Record*>> rec;
        for (int i = 0; i < 25; ++i) {
            if (i < int(std::size(kCodiciIva))) {
                iva[i].codice = QString::fromUtf8(kCodiciIva[i].codice);
                iva[i].aliquota = kCodiciIva[i].aliquota;
                iva[i].indetraibile = kCodiciIva[i].indetraibile;
                iva[i].descrizione = QString::fromUtf8(kCodiciIva[i].descrizione);
            }
            rec.emplace_back(chiaveSlotIva(i), &iva[i]);
        }
        if (int st = scriviTutti(dest + QStringLiteral("civa"), 9, rec))
            return st;
    }

    if (int st = crea(dest, "cpag"))
        return st;
    {
        std::vector<RecCodiciPag> pag(std::size(kCodiciPag));
        std::vector<std::pair<QString, const Record*>> rec;
        for (std::size_t i = 0; i < pag.size(); ++i) {
            pag[i].descrizione = QString::fromUtf8(kCodiciPag[i].descrizione);
            pag[i].tipopagamento = QString::fromLatin1(kCodiciPag[i].tipo);
            pag[i].numerorate = kCodiciPag[i].rate;
            pag[i].primarata = kCodiciPag[i].prima;
            pag[i].giornoscadenza = kCodiciPag[i].giorno;
            rec.emplace_back(QString::fromLatin1(kCodiciPag[i].chiave), &pag[i]);
        }
        if (int st = scriviTutti(dest + QStringLiteral("cpag"), 20, rec))
            return st;
    }

    if (int st = crea(dest, "param"))
        return st;
    {
        RecParametri p;
        p.mostratoolbar = 1;
        p.mostrabarrastato = 1;
        p.coloresfondo = 0 | (128 << 8) | (128 << 16);  // RGB(0,128,128) as the platform stores it
        p.caratterestampa = QStringLiteral("Courier New");
        p.dimensionecarattere = 10;
        p.righepagina = 65;
        p.maxdescrizioni = 50;
        p.fattorecambio = 1936.27;
        p.codivatrasporto = p.codivaimballo = p.codivavarie = QStringLiteral("22");
        p.codivabollo = QStringLiteral("ES");  // stamp duty recharged: excluded
        if (int st = scriviTutti(dest + QStringLiteral("param"), 22, {{QStringLiteral("1"), &p}}))
            return st;
    }

    for (const char* vuoto : {"gg", "modulo", "modrb"})
        if (int st = crea(dest, vuoto))
            return st;
    // Every document kind prints from the first day: our own layouts, which
    // the choice of every company names.
    ArchivioAperto modulo;
    if (int st = controlla(modulo.apri(dest + QStringLiteral("modulo")), Operazione::apertura, kArchivioModulo, 0))
        return st;
    if (int st = controlla(scriviModuliPredefiniti(modulo.h, contesto().sessione.edizione), Operazione::scrittura,
                           kArchivioModulo, 0))
        return st;
    return controlla(modulo.chiudi(), Operazione::chiusura, kArchivioModulo, 0);
}

}  // namespace

bool registroPresente(const QString& cartella)
{
    return vmxExists(cartella + QStringLiteral("dataz"));
}

int installaCartella(const QString& cartella, const QString& anno, QString* errore)
{
    auto esito = [&](int st, const QString& testo) {
        if (errore)
            *errore = testo;
        return st;
    };
    if (!annoValido(anno))
        return esito(VmxBadValue, QStringLiteral("Anno non valido: ") + anno);
    if (!QDir(cartella).exists() && !QDir().mkpath(cartella))
        return esito(VmxIoError, QStringLiteral("Impossibile creare la cartella ") + cartella);

    if (registroPresente(cartella))
        return esito(VmxExists, QStringLiteral("La cartella ") + cartella + QStringLiteral(" contiene già gli archivi"));
    const QString nonScrivibile =
        QStringLiteral("Non è possibile scrivere nella cartella %1: installazione non eseguita").arg(cartella);
    if (!cartellaScrivibile(cartella))
        return esito(VmxIoError, nonScrivibile);
    BloccoRegistro blocco(cartella);
    if (int st = blocco.acquisisci())
        return esito(st, st == VmxIoError      ? nonScrivibile
                         : st == VmxServerDown ? QStringLiteral("Server degli archivi non raggiungibile: "
                                                                "installazione non eseguita")
                                               : QStringLiteral("Archivio aziende in uso: installazione non eseguita"));
    // An install killed while moving its archives into place is finished here.
    recuperaLavoriInterrotti(cartella);
    if (registroPresente(cartella))
        return esito(0, {});

    Cantiere cantiere(cartella, QStringLiteral("installazione"));
    if (int st = cantiere.apri())
        return esito(st, QStringLiteral("Impossibile preparare gli archivi in ") + cartella);
    if (int st = costruisciGlobali(cantiere.percorso()))
        return esito(st, QStringLiteral("Errore nella creazione degli archivi generali"));

    // Every company the registry lists as in use gets its current year.
    QStringList ultimi;
    QString prima;
    {
        ArchivioAperto dataz;
        if (int st = dataz.apri(cantiere.percorso() + QStringLiteral("dataz")))
            return esito(st, QStringLiteral("Errore nella lettura dell'archivio aziende"));
        for (const QString& codice : codiciRegistro()) {
            RecAzienda r;
            QString iv, pk;
            if (int st = VmxGet(dataz.h, 0, VmxFind, codice, iv, pk, r))
                return esito(st, QStringLiteral("Errore nella lettura dell'archivio aziende"));
            if (r.ragionesociale.isEmpty())
                continue;
            if (prima.isEmpty())
                prima = r.ragionesociale;
            if (int st = costruisciAzienda(cantiere.percorso(), codice, anno))
                return esito(st, QStringLiteral("Errore nella creazione degli archivi di ") + r.ragionesociale);
            ultimi << anno + codice + QStringLiteral("ct");
        }
    }
    if (!prima.isEmpty() && !scriviUltimaAzienda(cantiere.percorso(), prima))
        return esito(VmxIoError, QStringLiteral("Impossibile scrivere il file www"));

    ultimi << QStringLiteral("dataz");
    cantiere.impostaUltimi(ultimi);
    if (int st = cantiere.consegna())
        return esito(st, QStringLiteral("Installazione interrotta: verrà completata al prossimo avvio"));
    return esito(0, {});
}

}  // namespace lumera
