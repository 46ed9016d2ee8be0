#include "duedates/bankreceipts.h"

#include "company/companydata.h"
#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/status.h"
#include "core/ui.h"
#include "duedates/schedules.h"
#include "duedates/words.h"
#include "ledger/chart.h"
#include "printing/report_frame.h"
#include "printing/row_scan.h"

#include <algorithm>
#include <unordered_map>

namespace lumera {
namespace {
constexpr int kPosizioneRegistraModulo = 2413;
constexpr int kPosizioneModuloStampa = 2415;
constexpr int kPosizioneSelezione = 2416;  // st; +1 pc
constexpr int kLarghezzaElenco = 46;
constexpr int kRighePaginaPredefinite = 65;
constexpr int kLarghezzaDistinta = kColonneModulo;  // the receipts' own paper
// Eleven whole digits: the words and the bank file's fields hold no more.
constexpr std::int64_t kImportoMassimo = 100'000'000'000;

QString spazi(int n) { return QString(std::max(0, n), QLatin1Char(' ')); }

// Padded with blanks to n; a longer text stays whole.
QString riempi(const QString& t, int n) { return t.size() >= n ? t : t + spazi(n - int(t.size())); }

QString formatoImporto(Edition e)
{
    return profiloEdizione(e).maschera(QStringLiteral("###,###,##0.00"));
}

void mostraErrore(const QString& testo)
{
    ui().beep();
    ui().message(testo, QStringLiteral("Errore"), Icon::Exclamation);
}

QString motivoRifiuto(const RicevutaBancaria& r, bool clienteTrovato)
{
    if (r.cliente.isEmpty())
        return QStringLiteral("la ricevuta non ha cliente");
    if (!clienteTrovato)
        return QStringLiteral("il cliente %1 non esiste").arg(r.cliente);
    if (r.importo <= Money())
        return QStringLiteral("l'importo non è maggiore di zero");
    if (r.importo >= Money::fromUnits(kImportoMassimo))
        return QStringLiteral("l'importo ha più di 11 cifre intere");
    return QString();
}

}  // namespace

// ---- The field codes ------------------------------------------------------------

const std::vector<CodiceModulo>& codiciModulo()
{
    using V = ValoreCodice;
    auto c = [](const char* codice, const char* testo, int elenco, int stampa, bool riempito, bool destra,
                int colonne, V v) {
        return CodiceModulo{QString::fromLatin1(codice), QString::fromUtf8(testo), elenco, stampa, riempito,
                            destra, colonne, v};
    };
    static const std::vector<CodiceModulo> t = {
        c("01", "Ragione sociale (propria azienda)", 40, 40, true, false, 40, V::RagioneSocialeAzienda),
        c("02", "Indirizzo (propria azienda)", 40, 40, true, false, 40, V::IndirizzoAzienda),
        c("03", "Città (propria azienda)", 40, 40, true, false, 40, V::CittaAzienda),
        c("04", "Partita iva (propria azienda)", 11, 40, true, false, 16, V::PartitaIvaAzienda),
        c("05", "Ragione sociale 1° rigo", 30, 30, true, false, 30, V::Nome),
        c("06", "Ragione sociale 2° rigo", 30, 30, true, false, 30, V::Nome2),
        c("07", "Indirizzo", 30, 30, true, false, 30, V::Indirizzo),
        c("08", "Cap", 5, 5, true, false, 5, V::Cap),
        c("09", "Città", 25, 30, true, false, 25, V::Citta),
        c("10", "Provincia", 4, 4, true, false, 5, V::Provincia),
        c("11", "Importo in cifre", 14, 14, true, true, 14, V::ImportoCifre),
        c("12", "Importo in lettere", 70, 0, false, false, 0, V::ImportoLettere),
        c("13", "Numero fattura", 5, 5, true, false, 5, V::NumeroFattura),
        c("14", "Data fattura", 8, 10, false, false, 8, V::DataFattura),
        c("15", "Banca di versamento", 30, 30, true, false, 30, V::BancaVersamento),
        c("16", "Data emissione", 8, 10, false, false, 8, V::DataEmissione),
        c("17", "Scadenza ricevuta bancaria", 8, 10, false, false, 8, V::Scadenza),
        c("18", "Banca di appoggio", 30, 30, true, false, 30, V::BancaAppoggio),
        c("19", "Abi", 5, 5, true, false, 5, V::Abi),
        c("20", "Cab", 5, 5, true, false, 5, V::Cab),
        c("21", "Partita iva", 11, 11, true, false, 11, V::PartitaIva),
    };
    return t;
}

const CodiceModulo* codiceModulo(const QString& codice)
{
    for (const CodiceModulo& c : codiciModulo())
        if (c.codice == codice)
            return &c;
    return nullptr;
}

// ---- The template and its editor --------------------------------------------------

int leggimodulo(ModuloRicevuta& m, int posizione)
{
    Contesto& c = contesto();
    aprimodrb();
    if (c.archivi.statoarchivio != VmxOk)
        return c.archivi.statoarchivio;
    const Letto<RecModuloRb> letto = Archivio<RecModuloRb>::inUso().leggi(QStringLiteral("1"), mancanteAmmesso(posizione));
    const int s = letto.stato;
    c.archivi.statoarchivio = s;
    chiudimodrb();
    if (s != VmxOk)
        return s;
    const RecModuloRb& rec = letto.record;
    m.lunghezzacm = rec.lunghezzacm;
    m.numerorighe = rec.numerorighe;
    for (int i = 1; i <= kRigheModulo; ++i) {
        const QString& riga = rec.righe[std::size_t(i)];
        m.righe[std::size_t(i)] = riga.isEmpty() ? QStringLiteral(" ") : riga;
    }
    return VmxOk;
}

QString rigaElencoCodici(const CodiceModulo& c)
{
    return riempi(c.testoElenco, kLarghezzaElenco) + QLatin1Char('[') + c.codice + QStringLiteral("] (") +
           QStringLiteral("%1").arg(c.larghezzaElenco, 2, 10, QLatin1Char('0')) + QLatin1Char(')');
}

QString accodacodice(const QString& riga, const QString& rigaElenco)
{
    const QString codice = rigaElenco.mid(kLarghezzaElenco, 4);
    const int larghezza = int(Val(rigaElenco.mid(kLarghezzaElenco + 6, 2)));
    return (riga + codice + spazi(larghezza - 4)).left(kColonneModulo);
}

int ultimaRigaScelta(int numerorighe) { return std::clamp(numerorighe, 1, kRigheModulo); }

CasellaModulo controllamodulo(int lunghezzacm, int numerorighe)
{
    CasellaModulo k = CasellaModulo::Nessuna;
    if (lunghezzacm <= 0 || lunghezzacm > 32767)
        k = CasellaModulo::Lunghezza;
    else if (numerorighe <= 0 || numerorighe > kRigheModulo)
        k = CasellaModulo::NumeroRighe;
    if (k != CasellaModulo::Nessuna)
        ui().beep();
    return k;
}

int registramodulo(const ModuloRicevuta& m)
{
    Contesto& c = contesto();
    return inUnita([&] {
        aprimodrb();
        int s = c.archivi.statoarchivio;
        if (s == VmxOk) {
            RecModuloRb rec;
            rec.lunghezzacm = std::int16_t(m.lunghezzacm);
            rec.numerorighe = std::int16_t(m.numerorighe);
            rec.righe[0] = QString();
            for (int i = 1; i <= kRigheModulo; ++i) {
                const QString& riga = m.righe[std::size_t(i)];
                rec.righe[std::size_t(i)] = riga.isEmpty() ? QStringLiteral(" ") : riga;
            }
            s = Archivio<RecModuloRb>::inUso().scrivi(QStringLiteral("1"), rec, kPosizioneRegistraModulo);
            chiudimodrb();
        }
        return s;
    });
}

// ---- The receipts ----------------------------------------------------------------------

CasellaRicevute controllaintervalloricevute(long long dal, long long al)
{
    CasellaRicevute k = CasellaRicevute::Nessuna;
    if (dal == 0)
        k = CasellaRicevute::Dal;
    else if (al == 0 || dal > al)
        k = CasellaRicevute::Al;
    if (k != CasellaRicevute::Nessuna)
        ui().beep();
    return k;
}

SelezioneRicevute selezionaricevute(VmxHandle st, VmxHandle pc, const QString& serie, long long dal, long long al,
                                    int posizione)
{
    SelezioneRicevute sel;
    const QString primo = numeroConRegistro(serie, dal);
    const QString ultimo = numeroConRegistro(serie, al);
    // One pass on the primary key, then a stable sort by due date: the order of
    // the due-date index, equal dates in key order, without a record per item.
    const int s = vmxLeggiCampi(st, 0, QString(),
                                {QStringLiteral("numerodocumento"), QStringLiteral("datadocumento"),
                                 QStringLiteral("cliente"), QStringLiteral("importo"), QStringLiteral("datascadenza")},
                                [&](const VmxCampiLetti& l) {
                                    const QString numero = l.text(0);
                                    if (numero < primo || numero > ultimo)
                                        return true;
                                    RicevutaBancaria r;
                                    r.chiave = l.primaryKey();
                                    r.numerodocumento = numero;
                                    r.datadocumento = l.text(1);
                                    r.cliente = l.text(2);
                                    r.importo = Money::fromDouble(l.number(3));
                                    r.datascadenza = l.text(4);
                                    sel.ricevute.push_back(std::move(r));
                                    return true;
                                });
    if (s != VmxOk && s != VmxNotFound) {
        controlla(s, Operazione::lettura, kArchivioSt, posizione);
        sel.ricevute.clear();
        sel.stato = s;
        return sel;
    }
    std::stable_sort(sel.ricevute.begin(), sel.ricevute.end(),
                     [](const RicevutaBancaria& a, const RicevutaBancaria& b) { return a.datascadenza < b.datascadenza; });

    std::unordered_map<QString, RecPianoConti> clienti;
    for (RicevutaBancaria& r : sel.ricevute) {
        auto it = clienti.find(r.cliente);
        bool trovato = it != clienti.end();
        if (!trovato) {
            RecPianoConti p;
            const int sp = r.cliente.isEmpty() ? int(VmxNotFound) : leggiConto(r.cliente, 0, p, pc);
            if (sp != VmxOk && sp != VmxNotFound) {
                controlla(sp, Operazione::lettura, kArchivioPc, posizione + 1);
                sel.ricevute.clear();
                sel.stato = sp;
                return sel;
            }
            trovato = sp == VmxOk;
            if (trovato)
                it = clienti.emplace(r.cliente, p).first;
        }
        if (trovato)
            r.voce = it->second;
        const QString motivo = motivoRifiuto(r, trovato);
        if (!motivo.isEmpty()) {
            sel.rifiuto = QStringLiteral("Ricevuta della fattura %1 con scadenza %2:\n%3")
                              .arg(riferimentoMostrato(r.numerodocumento), mostradata(r.datascadenza), motivo);
            sel.ricevute.clear();
            return sel;
        }
    }
    return sel;
}

SelezioneRicevute ricevutedellintervallo(const QString& serie, long long dal, long long al, int posizione)
{
    Contesto& c = contesto();
    aprist();
    if (c.archivi.statoarchivio != VmxOk) {
        SelezioneRicevute sel;
        sel.stato = c.archivi.statoarchivio;
        return sel;
    }
    SelezioneRicevute sel =
        selezionaricevute(c.archivi.archivio[kArchivioSt], archivioPianoConti(), serie, dal, al, posizione);
    chiudist();
    if (!sel.rifiuto.isEmpty())
        mostraErrore(sel.rifiuto);
    return sel;
}

QString valorecodice(ValoreCodice v, const RicevutaBancaria& r, const DatiStampaRicevute& d)
{
    const RecPianoConti& p = r.voce;
    switch (v) {
    case ValoreCodice::RagioneSocialeAzienda: return d.azienda.ragionesociale;
    case ValoreCodice::IndirizzoAzienda: return d.azienda.indirizzo;
    case ValoreCodice::CittaAzienda: return d.azienda.citta;
    case ValoreCodice::PartitaIvaAzienda: return d.azienda.partitaiva;
    case ValoreCodice::Nome: return p.descrizione;
    case ValoreCodice::Nome2: return p.descrizione2;
    case ValoreCodice::Indirizzo: return p.indirizzo;
    case ValoreCodice::Cap: return p.cap;
    case ValoreCodice::Citta: return p.citta;
    case ValoreCodice::Provincia: return p.provincia;
    case ValoreCodice::ImportoCifre: return formatta(r.importo, formatoImporto(d.edizione));
    case ValoreCodice::ImportoLettere: return trasformanumero1(r.importo, d.edizione);
    case ValoreCodice::NumeroFattura: return formatta(Val(r.numerodocumento.right(5)), QStringLiteral("#####"));
    case ValoreCodice::DataFattura: return mostradata(r.datadocumento);
    case ValoreCodice::BancaVersamento: return d.bancaVersamento;
    case ValoreCodice::DataEmissione: return Val(d.dataEmissione) == 0 ? spazi(8) : d.dataEmissione;
    case ValoreCodice::Scadenza: return mostradata(r.datascadenza);
    case ValoreCodice::BancaAppoggio: return p.banca;
    case ValoreCodice::Abi: return p.abi;
    case ValoreCodice::Cab: return p.cab;
    case ValoreCodice::PartitaIva: return p.partitaiva;
    }
    return QString();
}

QString rigaricevuta(const QString& modello, const RicevutaBancaria& r, const DatiStampaRicevute& d)
{
    return scandisciriga(
        modello, kColonneModulo, 2,
        [&](const QString& codice) -> CampoRiga {
            const CodiceModulo* c = codiceModulo(codice);
            if (!c)
                return {QString(), 1};
            QString t = valorecodice(c->valore, r, d);
            if (c->aDestra)
                t = aDestra(t, c->larghezzaStampa);  // a figure is never cut
            else if (c->larghezzaStampa > 0)
                t = c->riempito ? aSinistra(t, c->larghezzaStampa) : primiStampati(t, c->larghezzaStampa);
            return {t, c->colonne > 0 ? c->colonne : std::max(1, int(t.size()))};
        },
        false);
}

// ---- The receipt list ---------------------------------------------------------------

VarianteDistinta distintaRicevuteCarta() { return {QStringLiteral("###,###,##0.00")}; }
VarianteDistinta distintaRicevuteFile() { return {QStringLiteral("##,###,###,##0.00")}; }

namespace {

// Row number, amount, city, name, VAT number, due date: each apart from the
// next at its widest (a city of 25, a name of 30, a VAT number of 11, as
// the card takes them); a longer one stays whole and pushes the rest.
const std::vector<ColonnaRiga>& colonneDistinta()
{
    static const std::vector<ColonnaRiga> c = colonneSeparate(
        {colonnaCifra(0, 3), colonnaCifra(0, 14), colonnaCifraASinistra(1, 25), colonnaCifraASinistra(1, 30),
         colonnaCifraASinistra(1, 11), colonnaTesto(1, 0)},
        kLarghezzaDistinta);
    return c;
}

}  // namespace

std::vector<QStringList> paginedistinta(const std::vector<RicevutaBancaria>& ricevute, const VarianteDistinta& v,
                                        const QString& oggi, int righepagina, Edition edizione)
{
    const int limite = righepagina > 0 ? righepagina : kRighePaginaPredefinite;
    const QStringList intestazione = {
        QStringLiteral("Data: ") + oggi + spazi(10) + QStringLiteral("DISTINTA RICEVUTE BANCARIE"),
        QString(),
        QStringLiteral(" N.        Importo Piazza                    Trassato                       P.Iva       "
                       "Scadenza "),
    };
    std::vector<QStringList> pagine;
    QStringList pagina = intestazione;
    int contatore = 3;
    int numero = 0;
    Money totale;
    for (const RicevutaBancaria& r : ricevute) {
        ++numero;
        pagina << rigaColonne(colonneDistinta(),
                              {formatta(numero, QStringLiteral("###")), importoScadenza(r.importo, edizione),
                               r.voce.citta, r.voce.descrizione, r.voce.partitaiva, mostradata(r.datascadenza)});
        totale += r.importo;
        if (++contatore > limite) {
            pagine.push_back(pagina);
            pagina = intestazione;
            contatore = 3;
        }
    }
    // The bank file's list has a wider Euro total; in Lire both take the edition's mask.
    const ProfiloEdizione& p = profiloEdizione(edizione);
    const QString formatoTotale = p.lire() ? p.maschera(QStringLiteral("###,###,##0.00")) : v.formatoTotale;
    pagina << QString() << QStringLiteral("Totale: ") + formatta(totale, formatoTotale);
    pagine.push_back(pagina);
    return pagine;
}

EsitoStampa stampadistinta(const std::vector<QStringList>& pagine, SuperficieStampa& su)
{
    BusyScope attesa;
    if (!su.iniziadocumento(false, QStringLiteral("Distinta ricevute bancarie")))
        return su.finedocumento();
    su.nomecarattere(carattereStampaCorrente());
    su.corpocarattere(corpoStampaCorrente());
    int massimo = 0;
    for (const QStringList& p : pagine)
        massimo = std::max(massimo, int(p.size()));
    su.riservaRighe(massimo);
    for (std::size_t i = 0; i < pagine.size(); ++i) {
        if (i > 0)
            su.nuovapagina();
        for (const QString& riga : pagine[i])
            su.scrivirigastampa(riga);
    }
    return su.finedocumento();
}

// ---- The paper run -----------------------------------------------------------------------

RichiestaRicevute richiestaRicevuteInUso(int* stato)
{
    const Contesto& c = contesto();
    RichiestaRicevute r;
    r.oggi = c.sessione.dataoggi;
    r.righepagina = c.stampa.righepagina;
    r.edizione = c.sessione.edizione;
    const int s = leggiDatiAzienda(c.archivi.archivio[kArchivioAzienda], c.sessione.codiceazienda, r.azienda);
    if (stato)
        *stato = s;
    return r;
}

EsitoRicevute stamparicevute(const RichiestaRicevute& r, SuperficieStampa& su)
{
    EsitoRicevute e;
    e.casella = controllaintervalloricevute(r.dal, r.al);
    if (e.casella != CasellaRicevute::Nessuna)
        return e;
    if (Val(r.dataEmissione) != 0) {
        QString data = r.dataEmissione;
        if (!controlladata(data)) {
            e.casella = CasellaRicevute::DataEmissione;
            return e;
        }
    }
    ModuloRicevuta m;
    const int sm = leggimodulo(m, kPosizioneModuloStampa);
    if (sm == VmxNotFound || (sm == VmxOk && m.numerorighe <= 0)) {
        mostraErrore(QStringLiteral("Il modulo della ricevuta bancaria non è stato registrato"));
        e.fermata = true;
        return e;
    }
    if (sm != VmxOk) {
        e.fermata = true;
        return e;
    }
    const int righe = ultimaRigaScelta(m.numerorighe);

    SelezioneRicevute sel = ricevutedellintervallo(r.serie, r.dal, r.al, kPosizioneSelezione);
    if (!sel.accettata()) {
        e.fermata = true;
        return e;
    }
    e.ricevute = int(sel.ricevute.size());
    if (!sel.ricevute.empty()) {
        BusyScope attesa;
        if (!su.iniziadocumento(false, QStringLiteral("Ricevute bancarie"))) {
            e.esito = su.finedocumento();
            e.fermata = true;
            return e;
        }
        su.nomecarattere(carattereStampaCorrente());
        su.corpocarattere(corpoStampaCorrente());
        // Pre-printed forms: the true pitch, never drawn smaller.
        su.adattaLarghezza(false);
        const int perPagina = std::max(1, su.righePerPagina());
        const DatiStampaRicevute dati{r.azienda, r.bancaVersamento, r.dataEmissione, r.edizione};
        int usate = 0;
        for (const RicevutaBancaria& ric : sel.ricevute) {
            // A receipt is never split across two sheets.
            if (usate > 0 && usate + righe > perPagina) {
                su.nuovapagina();
                usate = 0;
            }
            for (int l = 1; l <= righe; ++l)
                su.scrivirigastampa(rigaricevuta(m.righe[std::size_t(l)], ric, dati));
            usate = (usate + righe) % perPagina == 0 ? perPagina : (usate + righe) % perPagina;
        }
        e.esito = su.finedocumento();
        if (e.esito == EsitoStampa::Fallito || e.esito == EsitoStampa::Annullato) {
            e.fermata = true;
            return e;
        }
    }
    e.distintaChiesta = true;
    if (ui().question(QStringLiteral("Stampa distinta "), QStringLiteral("Lumera"), Buttons::YesNo, Answer::Yes,
                      Icon::Information) != Answer::Yes)
        return e;
    e.esitoDistinta =
        stampadistinta(paginedistinta(sel.ricevute, distintaRicevuteCarta(), r.oggi, r.righepagina, r.edizione), su);
    return e;
}

}  // namespace lumera
