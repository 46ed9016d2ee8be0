#include "company/newyear.h"

#include "core/records.h"
#include "company/registry.h"
#include "company/staging.h"
#include "company/workarchive.h"
#include "core/context.h"
#include "core/engine/unit.h"
#include "core/ui.h"

namespace lumera {

namespace {

QString cartellaDi(const QString& archivio)
{
    return archivio.left(archivio.lastIndexOf(QLatin1Char('/')) + 1);
}

double converti(const ConversioneImporto& conv, double x)
{
    return conv ? conv(x) : x;
}

// Creation order and positions of the 22 archives.
const Creazione kCreazioni[] = {
    {"ct", 863}, {"pc", 867}, {"iv", 868}, {"ia", 869}, {"ic", 870},  {"tt", 871},  {"mc", 872},  {"si", 873},
    {"xx", 674}, {"fa", 878}, {"ma", 879}, {"mm", 880}, {"ag", 881},  {"sd", 882},  {"st", 883},  {"sf", 884},
    {"lf", 2350}, {"pf", 3201}, {"cp", 3202}, {"mp", 3203}, {"ff", 6004}, {"pr", 885},
};

struct Contatore {
    QString nome;
    int posizione;
    int posizioneLettura;  // 0: not carried
};

std::vector<Contatore> contatoriNuovoAnno()
{
    std::vector<Contatore> c;
    const char* primi[] = {"of", "co", "bp", "bv", "fp", "or", "bc", "rr", "mc", "mm", "ia", "iv", "ic"};
    int pos = 887;
    for (const char* n : primi)
        c.push_back({QString::fromLatin1(n), pos++, 0});
    c.push_back({QStringLiteral("conto"), 901, 900});
    const char* altri[] = {"dati", "xx", "yy", "scaclird", "scaclitr", "agente", "scafornrd", "giornale"};
    pos = 902;
    for (const char* n : altri)
        c.push_back({QString::fromLatin1(n), pos++, 0});
    c.push_back({QStringLiteral("mp"), 3200, 0});
    c.push_back({QStringLiteral("destinaz"), 911, 910});
    c.push_back({QStringLiteral("magaz"), 913, 912});
    for (int i = 1; i <= 9; ++i)
        c.push_back({QStringLiteral("fv%1").arg(i), 913 + i, 0});
    for (int i = 1; i <= 9; ++i)
        c.push_back({QStringLiteral("prot%1").arg(i), 922 + i, 0});
    for (int i = 1; i <= 9; ++i)
        c.push_back({QStringLiteral("co%1").arg(i), 2440 + i, 0});
    for (int i = 1; i <= 9; ++i)
        c.push_back({QStringLiteral("regiv%1").arg(i), 931 + i, 0});
    for (int i = 1; i <= 9; ++i)
        c.push_back({QStringLiteral("regia%1").arg(i), 940 + i, 0});
    return c;
}

// Copies every record of the working year's archive into the new one, built
// by `riporta`, in one transaction. Any read status but 0 and 1 stops it.
template <class R, class F>
int copia(const QString& origine, const QString& destinazione, int archivio, int pApriOrigine,
          int pApri, int pScrivi, int pChiudi, F riporta)
{
    ArchivioAperto src;
    if (int st = controlla(src.apri(origine), Operazione::apertura, NumeroArchivio(archivio), pApriOrigine))
        return st;
    ArchivioAperto dst;
    if (int st = controlla(dst.apri(destinazione), Operazione::apertura, NumeroArchivio(archivio), pApri))
        return st;
    {
        // One consistent state of the working year, one transaction for the
        // new archive.
        VmxFolderReadHold lettura(cartellaDi(origine));
        if (int st = lettura.acquire())
            return controlla(st, Operazione::lettura, NumeroArchivio(archivio), pApriOrigine);
        Unit unit;
        if (int st = VmxBOF(src.h, 0))
            return controlla(st, Operazione::lettura, NumeroArchivio(archivio), pApriOrigine);
        R vecchio, nuovo;
        QString iv, pk;
        int st;
        while ((st = VmxGet(src.h, 0, VmxNext, {}, iv, pk, vecchio)) == 0) {
            R::type().clear(nuovo);
            riporta(vecchio, nuovo);
            if (int s = controlla(VmxPut(dst.h, pk, nuovo, VmxInsert), Operazione::scrittura, NumeroArchivio(archivio),
                                  pScrivi))
                return s;
        }
        if (st != VmxNotFound)
            return controlla(st, Operazione::lettura, NumeroArchivio(archivio), pApriOrigine);
        if (int s = unit.commit())
            return controlla(s, Operazione::scrittura, NumeroArchivio(archivio), pScrivi);
    }
    if (int st = controlla(dst.chiudi(), Operazione::chiusura, NumeroArchivio(archivio), pChiudi))
        return st;
    return controlla(src.chiudi(), Operazione::chiusura, NumeroArchivio(archivio), pChiudi);
}

int costruisciAnno(const QString& cartella, const QString& dest, const QString& codice, const QString& vecchio,
                   const QString& nuovo, const ConversioneImporto& conv)
{
    if (int st = creaArchiviAnno(dest, kCreazioni, nuovo, codice, {864, 865, 866}, {874, 875, 876}))
        return st;

    // Counters: only "conto", "destinaz" and "magaz" carry their number.
    {
        ArchivioAperto prVecchio;
        if (int st = controlla(prVecchio.apri(nomeArchivio(cartella, QStringLiteral("pr"), vecchio, codice)),
                               Operazione::apertura, kArchivioPr, 886))
            return st;
        ArchivioAperto pr;
        if (int st = controlla(pr.apri(nomeArchivio(dest, QStringLiteral("pr"), nuovo, codice)), Operazione::apertura,
                               kArchivioPr, 886))
            return st;
        Unit unit;
        for (const Contatore& c : contatoriNuovoAnno()) {
            RecProgressivi r;
            if (c.posizioneLettura) {
                RecProgressivi letto;
                QString iv, pk;
                const int st = VmxGet(prVecchio.h, 0, VmxFind, c.nome, iv, pk, letto);
                if (st != 0 && st != VmxNotFound)
                    return controlla(st, Operazione::lettura, kArchivioPr, c.posizioneLettura);
                if (st == 0)
                    r.numero = letto.numero;
            }
            if (int st = controlla(VmxPut(pr.h, c.nome, r, VmxWrite), Operazione::scrittura, kArchivioPr, c.posizione))
                return st;
        }
        if (int st = unit.commit())
            return controlla(st, Operazione::scrittura, kArchivioPr, 950);
        if (int st = controlla(pr.chiudi(), Operazione::chiusura, kArchivioPr, 950))
            return st;
    }

    auto da = [&](const char* code) { return nomeArchivio(cartella, QString::fromLatin1(code), vecchio, codice); };
    auto a = [&](const char* code) { return nomeArchivio(dest, QString::fromLatin1(code), nuovo, codice); };

    if (int st = copia<RecPianoConti>(da("pc"), a("pc"), 1, 951, 951, 952, 954,
                                      [&](const RecPianoConti& s, RecPianoConti& d) { riportaConto(s, d, conv); }))
        return st;
    if (int st = copia<RecMagazzino>(da("ma"), a("ma"), 14, 26, 955, 956, 958,
                                     [&](const RecMagazzino& s, RecMagazzino& d) { riportaArticolo(s, d, conv); }))
        return st;
    if (int st = copia<RecComponente>(da("cp"), a("cp"), 31, 3003, 3160, 3161, 3162,
                                      [&](const RecComponente& s, RecComponente& d) { riportaComponente(s, d, conv); }))
        return st;
    if (int st = copia<RecProdottoFinito>(da("pf"), a("pf"), 30, 3004, 3165, 3167, 3166,
                                          [](const RecProdottoFinito& s, RecProdottoFinito& d) { riportaProdottoFinito(s, d); }))
        return st;
    return copia<RecFileFf>(da("ff"), a("ff"), 33, 19, 955, 3167, 3166,
                            [](const RecFileFf& s, RecFileFf& d) { riportaFileFf(s, d); });
}

// True, after a beep and "Archivi già aperti", when any archive of the year is there.
bool segnalaGiaAperto(const QString& cartella, const QString& codice, const QString& anno)
{
    if (!qualcunoEsiste(cartella, kCreazioni, anno, codice))
        return false;
    ui().beep();
    ui().message(QStringLiteral("Archivi già aperti"), QStringLiteral("Errore"), Icon::Exclamation);
    return true;
}

}  // namespace

QString annoSuccessivo(const QString& anno)
{
    bool ok = false;
    const int n = anno.toInt(&ok);
    if (!ok || anno.size() != 4 || n < 1000 || n > 9998)
        return {};
    return QString::number(n + 1);
}

void riportaConto(const RecPianoConti& src, RecPianoConti& dst, const ConversioneImporto& conv)
{
    RecPianoConti::type().copy(src, dst);
    dst.fido = converti(conv, src.fido);
    dst.fatturato = 0;
    dst.fatturatoannoprec = converti(conv, src.fatturato);
    dst.saldoiniziale = converti(conv, src.saldo);
    dst.progdare = 0;
    dst.progavere = 0;
    dst.saldo = dst.saldoiniziale;
    if (src.natura == QLatin1String("e")) {
        dst.saldoiniziale = 0;
        dst.saldo = 0;
    }
    dst.campo36 = 0;
    dst.destinazionenome[0].clear();
    dst.destinazioneindirizzo[0].clear();
    dst.destinazionecitta[0].clear();
}

void riportaArticolo(const RecMagazzino& src, RecMagazzino& dst, const ConversioneImporto& conv)
{
    RecMagazzino::type().copy(src, dst);
    dst.esistenzainiziale = src.esistenza;
    dst.esistenza = src.esistenza;
    dst.carico = dst.valorecarico = dst.scarico = dst.valorescarico = 0;
    dst.resoclienti = dst.valoreresoclienti = dst.resofornitori = dst.valoreresofornitori = 0;
    dst.ultimoprezzoacquisto = converti(conv, src.ultimoprezzoacquisto);
    dst.listino[0] = 0;
    dst.campo39.clear();
    dst.campo40.clear();
    dst.campo41 = 0;
    dst.campo42 = 0;
}

void riportaComponente(const RecComponente& src, RecComponente& dst, const ConversioneImporto& conv)
{
    RecComponente::type().copy(src, dst);
    dst.prezzo = converti(conv, src.prezzo);
    dst.esistenzainiziale = src.esistenzafinale;
    dst.esistenzafinale = src.esistenzafinale;
    dst.carico = dst.scarico = dst.valorecarico = 0;
    dst.campo11.clear();
    dst.campo12.clear();
    dst.campo13 = dst.campo14 = dst.campo15 = 0;
}

void riportaProdottoFinito(const RecProdottoFinito& src, RecProdottoFinito& dst)
{
    RecProdottoFinito::type().clear(dst);
    for (std::size_t i = 1; i < src.componente.size(); ++i) {
        dst.componente[i] = src.componente[i];
        dst.quantita[i] = src.quantita[i];
    }
}

void riportaFileFf(const RecFileFf& src, RecFileFf& dst)
{
    RecFileFf::type().clear(dst);
    dst.utilizzi = src.utilizzi;
}

SceltaConversione confermaConversioneEuro(const QString& cartella, const QString& codice, const QString& nuovo)
{
    if (segnalaGiaAperto(cartella, codice, nuovo))
        return SceltaConversione::GiaAperto;
    const Answer a = ui().question(QStringLiteral("E' stata scelta l'opzione di conversione in Euro. Per operare nel "
                                                  "nuovo anno contabile si dovrà utilizzare il programma Lumera IV "
                                                  "Euro. Si vuole continuare?"),
                                   QStringLiteral("Attenzione"), Buttons::YesNo, Answer::No);
    return a == Answer::Yes ? SceltaConversione::Procedi : SceltaConversione::NonConfermata;
}

RisultatoNuovoAnno nuovoAnno(const QString& cartella, const QString& codice, const QString& annoLavoro,
                             const QString& nuovo, const ConversioneImporto& conversione)
{
    RisultatoNuovoAnno r;
    if (!codiceAziendaValido(codice) || annoSuccessivo(annoLavoro).isEmpty() || nuovo.size() != 4
        || annoSuccessivo(nuovo).isEmpty()) {
        r.esito = EsitoNuovoAnno::AnnoNonValido;
        return r;
    }
    // A year the company choice would never list is not created.
    if (!annoValido(nuovo)) {
        ui().beep();
        ui().message(QStringLiteral("L'anno %1 non può essere aperto: gli anni contabili vanno dal %2 al %3")
                         .arg(nuovo)
                         .arg(kPrimoAnno)
                         .arg(kUltimoAnno),
                     QStringLiteral("Errore"), Icon::Exclamation);
        r.esito = EsitoNuovoAnno::AnnoNonValido;
        return r;
    }
    BloccoRegistro blocco(cartella);
    if (int st = prendiRegistro(blocco, 2, 863)) {
        r.stato = st;
        r.esito = st == VmxCancelled ? EsitoNuovoAnno::Annullato : EsitoNuovoAnno::Errore;
        return r;
    }

    if (segnalaGiaAperto(cartella, codice, nuovo)) {
        r.esito = EsitoNuovoAnno::GiaAperto;
        return r;
    }

    BusyScope busy;
    Cantiere cantiere(cartella, QStringLiteral("nuovoanno-") + nuovo + codice);
    if (int st = cantiere.apri()) {
        r.stato = controlla(st, Operazione::creazione, kArchivioCt, 863);
        return r;
    }
    if (int st = costruisciAnno(cartella, cantiere.percorso(), codice, annoLavoro, nuovo, conversione)) {
        r.stato = st;
        return r;  // reported; the staging folder goes with the object
    }
    cantiere.impostaUltimi({nuovo + codice + QStringLiteral("ct")});
    if (int st = cantiere.consegna()) {
        r.stato = controlla(st, Operazione::scrittura, kArchivioCt, 865);
        return r;
    }
    r.esito = EsitoNuovoAnno::Creato;
    return r;
}

}  // namespace lumera
