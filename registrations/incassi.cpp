#include "registrations/incassi.h"

#include "core/catalogue.h"
#include "registrations/incassi_interno.h"

#include "core/archivi/archivio.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "duedates/duedates.h"
#include "ledger/gridcheck.h"
#include "core/status.h"
#include "core/ui.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace lumera {
namespace {

const RegoleLato kIncasso{
    .tipo = "if",
    .messaggioParte = "NON E' STATO INSERITO IL CLIENTE",
    .messaggioImporto = "NON E' STATO INSERITO L'IMPORTO INCASSATO",
    .contropartitaInDare = true,
    .contoAbbuoni = kAbbuoniVendite,
    .datanumeroConNumero = true,
    .scadenzario = "sd",
    .archivioScadenze = 17,
    .basePosizioni = 344,
    .posizioneElenco = 9344,
    .tipiParte = kCliente,
    .numeroIntero = false,
    .messaggioSaldata = "La rata è già stata incassata",
};
const RegoleLato kPagamento{
    .tipo = "pf",
    .messaggioParte = "NON E' STATO INSERITO IL FORNITORE",
    .messaggioImporto = "NON E' STATO INSERITO L'IMPORTO PAGATO",
    .contropartitaInDare = false,
    .contoAbbuoni = kAbbuoniAcquisti,
    .datanumeroConNumero = false,
    .scadenzario = "sf",
    .archivioScadenze = 19,
    .basePosizioni = 201,
    .posizioneElenco = 9201,
    .tipiParte = kFornitore | kAgente,
    .numeroIntero = true,
    .messaggioSaldata = "La rata è già stata pagata",
};

// Positions of the steps, counted from the side's base (344 or 201).
enum Passo {
    kLetturaPrima = 0,  // counter "mc" for the counter-account line
    kScritturaPrima = 1,
    kCercaContropartita = 2,
    kInserisciContropartita = 3,
    kLetturaFattura = 4,
    kScritturaFattura = 5,
    kCercaParte = 6,
    kInserisciFattura = 7,
    kLetturaAbbuonoParte = 8,
    kScritturaAbbuonoParte = 9,
    kInserisciAbbuonoParte = 11,
    kLetturaAbbuonoConto = 12,
    kScritturaAbbuonoConto = 13,
    kInserisciAbbuonoConto = 14,
    kLetturaDati = 15,
    kScritturaDati = 16,
    kInserisciDati = 17,
    kSblocco = 18,
    kMarca = 19,
};

RifiutoIncasso rifiuto(const QString& testo, CampoIncasso campo, int riga = -1,
                       const QString& titolo = QStringLiteral("Errore"))
{
    return {testo, titolo, campo, riga};
}

Money valore(const ImportoDigitato& i) { return Money::fromDouble(i.valore); }

template <class R>
RataAperta daRecord(const R& r, const QString& chiave);

template <>
RataAperta daRecord(const RecScadClientiRd& r, const QString& chiave)
{
    return {chiave, r.numerodocumento, r.datadocumento, r.cliente, r.importo, r.datascadenza, r.dataincasso, r.campo8};
}

template <>
RataAperta daRecord(const RecScadFornitori& r, const QString& chiave)
{
    return {chiave,          r.numerodocumento, r.datadocumento, r.fornitore, r.importo,
            r.datascadenza,  r.datapagamento,   r.campo9};
}

void segna(RecScadClientiRd& r, const QString& data, const QString& numero)
{
    r.dataincasso = data;
    r.campo8 = numero;
}

void segna(RecScadFornitori& r, const QString& data, const QString& numero)
{
    r.datapagamento = data;
    r.campo9 = numero;
}

// Runs f with the side's schedule over h, "sd" or "sf", as a typed archive.
template <class F>
auto conScadenze(LatoIncasso lato, VmxHandle h, F&& f)
{
    if (lato == LatoIncasso::Incasso)
        return f(Archivio<RecScadClientiRd>(h));
    return f(Archivio<RecScadFornitori>(h));
}

// The side's schedule, "sd" or "sf", with its open position.
int apriScadenze(ArchivioAperto& sc, const RegoleLato& r)
{
    return apriAnnoCorrente(sc, NumeroArchivio(r.archivioScadenze), r.archivioScadenze == kArchivioSd ? 32 : 33);
}

QString numeroIntero(const QString& cifre) { return QString::number(std::llround(std::floor(Val(cifre)))); }

// Whether a row settles an instalment: its invoice, and its due date.
bool rigaSalda(LatoIncasso lato, const RigaIncasso& riga, const RataAperta& rata)
{
    return rigaNominaFattura(lato, riga, rata) && rata.datascadenza == datainversa(riga.scadenza);
}

// An instalment to mark and the row that takes it.
struct RataPresa {
    QString chiave;
    int riga;
};

RifiutoIncasso rataSaldata(LatoIncasso lato, int riga)
{
    return rifiuto(QString::fromUtf8(regoleLato(lato).messaggioSaldata), CampoIncasso::ImportoRiga, riga,
                   QStringLiteral("Attenzione"));
}

// A RataAperta's fields in its order, then the index of the party and the
// due date, named as each schedule names them.
const QStringList& campiRata(LatoIncasso lato)
{
    static const QStringList incasso{QStringLiteral("numerodocumento"), QStringLiteral("datadocumento"),
                                     QStringLiteral("cliente"),         QStringLiteral("importo"),
                                     QStringLiteral("datascadenza"),    QStringLiteral("dataincasso"),
                                     QStringLiteral("campo8"),          QStringLiteral("clientescadenza")};
    static const QStringList pagamento{QStringLiteral("numerodocumento"), QStringLiteral("datadocumento"),
                                       QStringLiteral("fornitore"),       QStringLiteral("importo"),
                                       QStringLiteral("datascadenza"),    QStringLiteral("datapagamento"),
                                       QStringLiteral("campo9"),          QStringLiteral("fornitorescadenza")};
    return lato == LatoIncasso::Incasso ? incasso : pagamento;
}

RataAperta rataLetta(const VmxCampiLetti& r)
{
    return {r.primaryKey(), r.text(0), r.text(1), r.text(2), r.number(3), r.text(4), r.text(5), r.text(6)};
}

// A read of the schedule as a walk of its index reports it: the status
// kept, a failure told at the list's position. 0 or that failure.
int esitoLettura(LatoIncasso lato, int s)
{
    contesto().archivi.statoarchivio = s;
    if (s == VmxOk || s == VmxNotFound)
        return VmxOk;
    controllaerrore(Operazione::lettura, regoleLato(lato).archivioScadenze, regoleLato(lato).posizioneElenco);
    return s;
}

// The party's instalments falling due on `data` ("yyyymmdd"), through index
// 7 (the party's key then the due date) in index order: those of the date
// alone, never the party's whole schedule.
int rateAllaScadenza(LatoIncasso lato, VmxHandle h, const QString& conto, const QString& data,
                     std::vector<RataAperta>& rate)
{
    const QString voce = clientescadenza(conto, data);
    const QByteArray attesa = voce.toUtf8(), parte = conto.toUtf8(), giorno = data.toUtf8();
    const int s = vmxLeggiCampi(h, 7, voce, campiRata(lato), [&](const VmxCampiLetti& r) {
        if (!r.bytes(7).startsWith(attesa))
            return false;
        if (r.bytes(2) == parte && r.bytes(4) == giorno)
            rate.push_back(rataLetta(r));
        return true;
    });
    return esitoLettura(lato, s);
}

// The instalments the rows settle, among the party's: a row taken from the
// list, its own while it still names it; a typed row, the open ones its
// invoice and due date match, which must be of one invoice. No instalment
// is taken by two rows, and none already settled. 0, the status of a failed
// read, or -1 with the refusal.
int rateDaMarcare(const Incasso& incasso, VmxHandle sc, const QString& chiaveParte, std::vector<RataPresa>& prese,
                  RifiutoIncasso& rifiutoRate)
{
    // A row settles only an instalment falling due on its own due date: the
    // party's of each date the rows name, read once.
    std::vector<std::pair<QString, std::vector<RataAperta>>> perScadenza;
    for (const RigaIncasso& riga : incasso.righe) {
        if (valore(riga.importo) <= Money())
            continue;
        const QString data = datainversa(riga.scadenza);
        if (std::any_of(perScadenza.begin(), perScadenza.end(), [&](const auto& p) { return p.first == data; }))
            continue;
        perScadenza.push_back({data, {}});
        if (int s = rateAllaScadenza(incasso.lato, sc, chiaveParte, data, perScadenza.back().second); s != VmxOk)
            return s;
    }
    for (int n = 0; n < kRigheIncasso; ++n) {
        const RigaIncasso& riga = incasso.righe[size_t(n)];
        if (valore(riga.importo) <= Money())
            continue;
        const QString data = datainversa(riga.scadenza);
        const std::vector<RataAperta>& tutte =
            std::find_if(perScadenza.begin(), perScadenza.end(), [&](const auto& p) { return p.first == data; })->second;
        std::vector<const RataAperta*> nominate;
        if (!riga.rata.isEmpty())
            for (const RataAperta& rata : tutte)
                if (rata.chiave == riga.rata && rigaSalda(incasso.lato, riga, rata))
                    nominate.push_back(&rata);
        if (!nominate.empty()) {
            if (!nominate.front()->marca.isEmpty()) {
                rifiutoRate = rataSaldata(incasso.lato, n);
                return -1;
            }
        } else {
            for (const RataAperta& rata : tutte)
                if (rata.marca.isEmpty() && rigaSalda(incasso.lato, riga, rata))
                    nominate.push_back(&rata);
            for (const RataAperta* rata : nominate)
                if (rata->numerodocumento != nominate.front()->numerodocumento ||
                    rata->datadocumento != nominate.front()->datadocumento) {
                    rifiutoRate = rifiuto(QStringLiteral("La rata indicata corrisponde a più fatture: sceglierla "
                                                         "dallo scadenzario"),
                                          CampoIncasso::ImportoRiga, n, QStringLiteral("Attenzione"));
                    return -1;
                }
        }
        for (const RataAperta* rata : nominate) {
            const bool gia = std::any_of(prese.begin(), prese.end(),
                                         [&](const RataPresa& p) { return p.chiave == rata->chiave; });
            if (gia) {
                rifiutoRate = rataSaldata(incasso.lato, n);
                return -1;
            }
            prese.push_back({rata->chiave, n});
        }
    }
    return VmxOk;
}

}  // namespace

bool rigaNominaFattura(LatoIncasso lato, const RigaIncasso& riga, const RataAperta& rata)
{
    return numeroFatturaRata(lato, rata.numerodocumento) == numeroIntero(riga.numero) &&
           rata.datadocumento == datainversa(riga.datafattura);
}

const RegoleLato& regoleLato(LatoIncasso lato)
{
    return lato == LatoIncasso::Incasso ? kIncasso : kPagamento;
}

QString dataDocumentoEffettiva(const Incasso& i, bool soloMaschera)
{
    const QString& d = i.datadocumento;
    const bool vuota = soloMaschera ? soloMascheraNuda(d) : dataNonInserita(d, mascheraData(i.annolavoro));
    return vuota ? i.dataregistrazione : d;
}

RifiutoIncasso controllaIncasso(const Incasso& i)
{
    const RegoleLato& r = regoleLato(i.lato);
    if (i.parte.isEmpty())
        return rifiuto(QString::fromLatin1(r.messaggioParte), CampoIncasso::Parte);
    if (i.totale.testo.isEmpty() || valore(i.totale).isZero())
        return rifiuto(QString::fromLatin1(r.messaggioImporto), CampoIncasso::Totale);
    if (i.contropartita.isEmpty())
        return rifiuto(QStringLiteral("NON E' STATA INSERITA LA CONTROPARTITA"), CampoIncasso::Contropartita);
    for (int n = 0; n < kRigheIncasso; ++n) {
        const RigaIncasso& riga = i.righe[size_t(n)];
        if (!valore(riga.abbuono).isZero() && valore(riga.importo).isZero())
            return rifiuto(QStringLiteral("E' STATO INSERITO UN ABBUONO MA NON L'IMPORTO"), CampoIncasso::ImportoRiga, n);
    }
    // Lines go only to positive amounts while the balance adds every row: a
    // negative one would leave the journal unbalanced.
    const QString negativo = QStringLiteral("L'IMPORTO NON PUO' ESSERE NEGATIVO");
    if (valore(i.totale).isNegative())
        return rifiuto(negativo, CampoIncasso::Totale);
    for (int n = 0; n < kRigheIncasso; ++n) {
        const RigaIncasso& riga = i.righe[size_t(n)];
        if (valore(riga.importo).isNegative())
            return rifiuto(negativo, CampoIncasso::ImportoRiga, n);
        if (valore(riga.abbuono).isNegative())
            return rifiuto(negativo, CampoIncasso::AbbuonoRiga, n);
    }
    const Money righe = totaleRighe(i), totale = valore(i.totale);
    const Money d = roundMoney((righe - totale).abs(), profiloEdizione(i.edizione).sbilancioIncassi);
    // The counter-account's total on its side, the rows' on the other.
    if (!d.isZero())
        return rifiuto(regoleLato(i.lato).contropartitaInDare ? testoSbilancioTotali(totale, righe, i.edizione)
                                                             : testoSbilancioTotali(righe, totale, i.edizione),
                       CampoIncasso::Nessuno, -1, QStringLiteral("SBILANCIO"));
    // The window checks the dates on leaving them; a date refused there may
    // still be in its box.
    const QString nonValida = QStringLiteral("La data inserita non è valida");
    if (!dataValida(i.dataregistrazione, i.annolavoro))
        return rifiuto(nonValida, CampoIncasso::DataRegistrazione);
    if (!dataValida(dataDocumentoEffettiva(i), QString()))
        return rifiuto(nonValida, CampoIncasso::DataDocumento);
    return {};
}

Money totaleRighe(const Incasso& i)
{
    Money t;
    for (const RigaIncasso& r : i.righe)
        t += valore(r.importo);
    return t;
}

std::vector<LineaFinita> lineeIncasso(const Incasso& i, const QString& chiaveParte, const QString& chiaveContropartita,
                                      bool soloMaschera, int basePosizioni)
{
    const RegoleLato& r = regoleLato(i.lato);
    const int base = basePosizioni ? basePosizioni : r.basePosizioni;
    const QString registrazione = datainversa(i.dataregistrazione);
    const QString numero = numeroDocumentoRegistrato(i.numerodocumento);
    const QString documento = datainversa(dataDocumentoEffettiva(i, soloMaschera));

    auto linea = [&](const QString& conto, Money importo, bool dare, const QString& descrizione, int passo) {
        LineaFinita f;
        RecMovContabili& l = f.linea;
        l = lineaConto(conto, importo, dare, registrazione, numero, documento, descrizione);
        l.datanumero = datanumero(registrazione, r.datanumeroConNumero ? numero : QStringLiteral("999999"));
        l.tiporegistrazione = QString::fromLatin1(r.tipo);
        f.posLettura = base + passo;
        f.posScrittura = base + passo + 1;
        f.posInserimento = base + passo + (passo == kLetturaAbbuonoConto ? 2 : 3);
        return f;
    };
    auto partitaRiga = [&](const RigaIncasso& riga) {
        return partita(chiaveParte, datainversa(riga.datafattura), numeroDocumentoRegistrato(riga.numero));
    };

    const bool dareParte = !r.contropartitaInDare;
    std::vector<LineaFinita> linee;
    linee.push_back(linea(chiaveContropartita, valore(i.totale), r.contropartitaInDare, i.descrizione, kLetturaPrima));
    for (const RigaIncasso& riga : i.righe) {
        if (valore(riga.importo) <= Money())
            continue;
        LineaFinita f = linea(chiaveParte, valore(riga.importo), dareParte, i.descrizione, kLetturaFattura);
        f.linea.partita = partitaRiga(riga);
        linee.push_back(f);
    }
    for (const RigaIncasso& riga : i.righe) {
        if (valore(riga.abbuono) <= Money())
            continue;
        LineaFinita f = linea(chiaveParte, valore(riga.abbuono), dareParte, i.descrizione + QStringLiteral(" (abbuono)"),
                              kLetturaAbbuonoParte);
        f.linea.partita = partitaRiga(riga);
        linee.push_back(f);
        linee.push_back(linea(QString::fromLatin1(r.contoAbbuoni), valore(riga.abbuono), !dareParte, i.descrizione,
                              kLetturaAbbuonoConto));
    }
    return linee;
}

std::vector<ImmagineRiga> immaginiIncasso(const Incasso& i)
{
    std::vector<ImmagineRiga> immagini;
    for (const RigaIncasso& r : i.righe)
        if (!r.importo.testo.isEmpty())
            immagini.push_back({r.numero, r.datafattura, r.importo.testo, r.abbuono.testo});
    return immagini;
}

// ---- Instalments ---------------------------------------------------------

QString numeroFatturaRata(LatoIncasso lato, const QString& riferimento)
{
    return numeroIntero(regoleLato(lato).numeroIntero ? riferimento : riferimento.right(5));
}

QString numeroMostratoRata(LatoIncasso lato, const QString& riferimento)
{
    // A sales reference: the register digit, then the five-digit number.
    const bool conRegistro = !regoleLato(lato).numeroIntero && riferimento.size() == 6
                             && std::all_of(riferimento.begin(), riferimento.end(), [](QChar c) { return c.isDigit(); });
    if (!conRegistro)
        return numeroFatturaRata(lato, riferimento);
    return riferimento.left(1) + u'/' + numeroFatturaRata(lato, riferimento);
}

QString rigaRata(LatoIncasso lato, const RataAperta& rata, Edition edizione)
{
    const QString importo =
        formatta(Money::fromDouble(rata.importo),
                 profiloEdizione(edizione).maschera(QStringLiteral("##,###,##0.00")));
    const QString chiave = rata.chiave.right(8).rightJustified(8, u' ');
    return numeroMostratoRata(lato, rata.numerodocumento).leftJustified(6, u' ') + QStringLiteral("  ") +
           mostradata(rata.datadocumento) + u' ' + importo.rightJustified(14, u' ') + QStringLiteral("   ") +
           mostradata(rata.datascadenza) + QString(10, u' ') + chiave;
}

int leggiRata(LatoIncasso lato, VmxHandle h, const QString& chiave, RataAperta& rata)
{
    return conScadenze(lato, h, [&](const auto& sc) {
        const auto l = sc.leggi(chiave);
        if (l.trovato())
            rata = daRecord(l.record, l.chiave);
        return l.stato;
    });
}

std::vector<QString> elencoRate(LatoIncasso lato, const QString& conto, Edition edizione)
{
    const RegoleLato& regole = regoleLato(lato);
    std::vector<QString> righe;
    ArchivioAperto sc;
    if (apriScadenze(sc, regole) != VmxOk)
        return righe;
    conScadenze(lato, sc.h, [&](const auto& scadenze) {
        return scadenze.scorri({7, conto}, regole.posizioneElenco, [&](const auto& l) {
            const RataAperta rata = daRecord(l.record, l.chiave);
            if (rata.conto != conto)
                return false;
            if (rata.marca.isEmpty())
                righe.push_back(rigaRata(lato, rata, edizione));
            return true;
        });
    });
    return righe;
}

QString elencoVuoto(LatoIncasso lato, const QString& condizionepagamento)
{
    if (lato == LatoIncasso::Incasso && !condizionepagamento.isEmpty()) {
        const CondizioneLetta c = leggicondizione(condizionepagamento);
        if (c.stato == VmxOk && c.condizione.tipopagamento == QLatin1String("rb"))
            return QStringLiteral("Il cliente paga con ricevute bancarie: nessuna rimessa diretta aperta");
    }
    return lato == LatoIncasso::Incasso ? QStringLiteral("Nessuna rimessa diretta aperta per il cliente")
                                        : QStringLiteral("Nessuna scadenza aperta per il fornitore");
}

int prendiRata(Incasso& incasso, const QString& rigaLista)
{
    const RegoleLato& regole = regoleLato(incasso.lato);
    int libera = -1;
    for (int n = 0; n < kRigheIncasso && libera < 0; ++n)
        if (valore(incasso.righe[size_t(n)].importo).isZero())
            libera = n;
    if (libera < 0 || rigaLista.size() < 8 || rataGiaPresa(incasso, rigaLista))
        return -1;
    RataAperta rata;
    {
        ArchivioAperto sc;
        if (apriScadenze(sc, regole) != VmxOk)
            return -1;
        if (leggiRata(incasso.lato, sc.h, rigaLista.right(8), rata) != VmxOk)
            return -1;
    }
    if (Money::fromDouble(rata.importo) <= Money())
        return -1;
    RigaIncasso& riga = incasso.righe[size_t(libera)];
    riga.numero = numeroFatturaRata(incasso.lato, rata.numerodocumento);
    riga.datafattura = mostradata(rata.datadocumento);
    riga.importo.valore = rata.importo;
    riga.importo.testo =
        formatta(Money::fromDouble(rata.importo), profiloEdizione(incasso.edizione).maschera(QStringLiteral("#,##0.00")));
    riga.scadenza = mostradata(rata.datascadenza);
    riga.rata = rata.chiave;
    return libera;
}

bool rataGiaPresa(const Incasso& incasso, const QString& rigaLista)
{
    const QString chiave = rigaLista.right(8).trimmed();
    return std::any_of(incasso.righe.begin(), incasso.righe.end(), [&](const RigaIncasso& r) {
        return !r.rata.isEmpty() && !valore(r.importo).isZero() && r.rata.right(8).trimmed() == chiave;
    });
}

// ---- Registration --------------------------------------------------------

int marcaRata(LatoIncasso lato, VmxHandle h, const QString& chiave, const QString& data, const QString& numero,
              const std::function<bool(const RataAperta&)>& ancora, bool* cambiata)
{
    const RegoleLato& regole = regoleLato(lato);
    const int pos = regole.basePosizioni + kMarca;
    const QString nomeRata = QStringLiteral("la scadenza \"%1\"").arg(chiave);
    return conScadenze(lato, h, [&](const auto& sc) {
        int s = sc.bloccaPerAggiornare(chiave, pos, nomeRata);
        if (s != VmxOk)
            return s;
        auto l = sc.leggi(chiave);
        if (!l.trovato()) {
            segnalaletturafallita(l.stato, sc.numero(), pos, nomeRata);
            s = l.stato;
        } else if (!ancora(daRecord(l.record, l.chiave))) {
            if (cambiata)
                *cambiata = true;  // settled or changed meanwhile: left as it is
        } else {
            segna(l.record, data, numero);
            s = sc.riscrivi(chiave, l.record, pos);
        }
        sc.sblocca(chiave);
        return s;
    });
}

int scorriRateParte(LatoIncasso lato, VmxHandle h, const QString& conto, const std::function<void(const RataAperta&)>& f)
{
    // Field by field: a party's thousand instalments are never decoded whole.
    const QByteArray parte = conto.toUtf8();
    const int s = vmxLeggiCampi(h, 3, conto, campiRata(lato), [&](const VmxCampiLetti& r) {
        if (r.bytes(2) != parte)
            return false;
        f(rataLetta(r));
        return true;
    });
    return esitoLettura(lato, s);
}

int conArchiviBloccati(LatoIncasso lato, int posizioneBlocco,
                       const std::function<int(VmxHandle mc, VmxHandle tt, VmxHandle sc)>& lavoro)
{
    const RegoleLato& regole = regoleLato(lato);
    ArchivioAperto mc, tt, sc;
    int s = apriGiornaleEImmagini(mc, tt);
    if (s == VmxOk)
        s = apriScadenze(sc, regole);
    if (s != VmxOk)
        return s;
    const Archivio<RecProgressivi> pr = Archivio<RecProgressivi>::inUso();
    const QString contatore = QStringLiteral("mc");
    s = pr.bloccaPerAggiornare(contatore, posizioneBlocco, QStringLiteral("il progressivo \"mc\""));
    if (s != VmxOk)
        return s;
    s = lavoro(mc.h, tt.h, sc.h);
    pr.sblocca(contatore);  // inside the unit the lock lasts until it ends
    return s;
}

namespace {

int scriviIncasso(const Incasso& incasso, const OpzioniScrittura& opzioni, EsitoIncasso& esito)
{
    const RegoleLato& regole = regoleLato(incasso.lato);
    const int base = opzioni.basePosizioni ? opzioni.basePosizioni : regole.basePosizioni;
    return conArchiviBloccati(incasso.lato, base + kLetturaPrima, [&](VmxHandle mc, VmxHandle tt, VmxHandle sc) {
        int s = opzioni.primaDiScrivere ? opzioni.primaDiScrivere(mc) : int(VmxOk);

        // The names again, under the lock: a party or counter-account renamed,
        // deleted or changed in kind stops everything before a line is written.
        QString chiaveContropartita, chiaveParte;
        if (s == VmxOk)
            s = cercaPerNome(incasso.contropartita, kSottoconto, base + kCercaContropartita, chiaveContropartita);
        if (s == VmxOk)
            s = cercaPerNome(incasso.parte, regole.tipiParte, base + kCercaParte, chiaveParte);
        if (s == VmxOk) {
            PosizioniScrittura pos;
            pos.blocco = base + kLetturaPrima;
            pos.operazioneSblocco = 1;
            pos.archivioSblocco = 1;
            pos.sblocco = base + kSblocco;
            pos.letturaDati = base + kLetturaDati;
            pos.scritturaDati = base + kScritturaDati;
            pos.inserimentoDati = base + kInserisciDati;
            EsitoMovimento scritto;
            s = scrivilineefinite(
                mc, tt, lineeIncasso(incasso, chiaveParte, chiaveContropartita, opzioni.soloMaschera, base),
                immaginiIncasso(incasso), pos, scritto);
            esito.numeroregistrazione = scritto.numeroregistrazione;
            esito.righe = scritto.righe;
            esito.immagini = scritto.immagini;
        }
        esito.parte = chiaveParte;

        // Only a row that writes an invoice line settles an instalment; each
        // is marked under its lock, read again: one settled since the list
        // was read refuses the whole registration.
        if (s == VmxOk && opzioni.marca) {
            std::vector<RataPresa> prese;
            s = rateDaMarcare(incasso, sc, chiaveParte, prese, esito.rifiuto);
            const QString data = datainversa(incasso.dataregistrazione);
            for (const RataPresa& presa : prese) {
                if (s != VmxOk)
                    break;
                bool cambiata = false;
                s = marcaRata(
                    incasso.lato, sc, presa.chiave, data, esito.numeroregistrazione,
                    [&](const RataAperta& r) { return r.marca.isEmpty() && r.conto == chiaveParte; }, &cambiata);
                if (s == VmxOk && cambiata) {
                    esito.rifiuto = rataSaldata(incasso.lato, presa.riga);
                    s = -1;
                }
                if (s == VmxOk)
                    esito.marcate.push_back(presa.chiave);
            }
        }
        if (s == VmxOk && opzioni.dopoScritto)
            s = opzioni.dopoScritto(sc, esito);
        return s;
    });
}

}  // namespace

EsitoIncasso eseguiIncasso(const Incasso& incasso, const OpzioniScrittura& opzioni)
{
    EsitoIncasso esito;
    esito.rifiuto = controllaIncasso(incasso);
    if (esito.rifiuto.rifiutato()) {
        ui().beep();
        ui().message(esito.rifiuto.testo, esito.rifiuto.titolo, Icon::Exclamation);
        return esito;
    }
    Incasso i = incasso;
    if (!opzioni.soloMaschera)
        i.datadocumento = dataDocumentoEffettiva(incasso);
    if (opzioni.frattanto)
        opzioni.frattanto();
    const int s = inUnita([&] { return scriviIncasso(i, opzioni, esito); });
    esito.stato = s;
    if (s != VmxOk) {
        esito.numeroregistrazione.clear();
        esito.righe.clear();
        esito.immagini.clear();
        esito.marcate.clear();
        if (esito.rifiuto.rifiutato()) {
            ui().beep();
            ui().message(esito.rifiuto.testo, esito.rifiuto.titolo, Icon::Exclamation);
        }
        if (s > 0)
            contesto().archivi.statoarchivio = s;
    }
    return esito;
}

EsitoIncasso registraIncasso(const Incasso& incasso, const std::function<void()>& frattanto)
{
    OpzioniScrittura o;
    o.frattanto = frattanto;
    return eseguiIncasso(incasso, o);
}

}  // namespace lumera
