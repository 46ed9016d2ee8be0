#include "warehouse/statistichemovimenti.h"

#include "core/archivi/archivio.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/indicecodici.h"
#include "core/keys.h"
#include "core/records/ledger.h"
#include "core/records/warehouse.h"
#include "core/ui.h"
#include "printing/report_frame.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <vector>

namespace lumera {

namespace {

constexpr int kPosAperturaMa = 26;
constexpr int kPosAperturaMm = 28;

const QString kMaschera = QStringLiteral("%m");

bool vuota(const QString& testo, const QStringList& vuoti)
{
    for (const QString& v : vuoti)
        if (v == kMaschera ? testo == contesto().sessione.mascheradata : testo == v)
            return true;
    return false;
}

// The movements of the selection within the dates, in date and key order.
int leggiMovimenti(VmxHandle mm, const DefinizioneMovimenti& d, const QString& valore, const QString& dal,
                   const QString& al, std::vector<MovimentoStampato>& righe)
{
    const int campo = d.perArticolo ? 0 : 3;
    const QByteArray tipo(d.tipo), reso(d.reso);
    const QByteArray selezione = valore.toUtf8();
    const QByteArray da = dal.toUtf8(), a = al.toUtf8();
    const int s = vmxLeggiCampi(mm, d.perArticolo ? 4 : 7, valore,
                                {QStringLiteral("codicearticolo"), QStringLiteral("tipo"),
                                 QStringLiteral("datamovimento"), QStringLiteral("codicecliente"),
                                 QStringLiteral("quantita"), QStringLiteral("valore")},
                                [&](const VmxCampiLetti& r) {
        if (r.bytes(campo) != selezione)
            return false;
        const QByteArrayView t = r.bytes(1), data = r.bytes(2);
        const bool segnoMeno = t == reso;
        if ((t != tipo && !segnoMeno) || data < da || data > a)
            return true;
        MovimentoStampato m;
        m.data = QString::fromUtf8(data);
        m.chiave = r.primaryKey();
        m.codice = r.text(d.perArticolo ? 3 : 0);
        m.quantita = Money::fromDouble(r.number(4));
        m.valore = Money::fromDouble(r.number(5));
        if (segnoMeno) {
            m.quantita = -m.quantita;
            m.valore = -m.valore;
        }
        righe.push_back(std::move(m));
        return true;
    });
    std::stable_sort(righe.begin(), righe.end(), [](const MovimentoStampato& x, const MovimentoStampato& y) {
        return x.data != y.data ? x.data < y.data : x.chiave < y.chiave;
    });
    return s == VmxOk ? int(VmxNotFound) : s;
}

const FormatoNumero& formato(const char* pattern)
{
    static std::map<std::string, std::unique_ptr<FormatoNumero>> fatti;
    auto& f = fatti[pattern];
    if (!f)
        f = std::make_unique<FormatoNumero>(QString::fromLatin1(pattern));
    return *f;
}

// An amount's pattern from its Euro mask, whole Lire by the edition profile.
const FormatoNumero& formatoImporto(const char* mascheraEuro, bool lire)
{
    if (!lire)
        return formato(mascheraEuro);
    return formato(profiloEdizione(Edition::Lire).maschera(QString::fromLatin1(mascheraEuro)).toLatin1().constData());
}

}  // namespace

int nomiArticoli(VmxHandle ma, const std::vector<QString>& codici, std::vector<NomeArticolo>& out, size_t perChiave)
{
    static const QStringList campi{QStringLiteral("codice"), QStringLiteral("descrizione"), QStringLiteral("categoria")};
    const QByteArray esclusa = kCategoriaEsclusa.toUtf8();
    out.assign(codici.size(), NomeArticolo());
    const auto nome = [&](const VmxCampiLetti& r) {
        return NomeArticolo{true, r.text(0), r.text(1), r.bytes(2) == esclusa};
    };
    if (codici.size() < perChiave) {
        for (size_t i = 0; i < codici.size(); ++i) {
            const QString chiave = chiaveArticolo(1, codici[i]);
            const QByteArray cercata = chiave.toUtf8();
            const int s = vmxLeggiCampi(ma, 0, chiave, campi, [&](const VmxCampiLetti& r) {
                if (senzaBlanchiFinali(r.primaryKeyBytes()) == senzaBlanchiFinali(cercata))
                    out[i] = nome(r);
                return false;
            });
            if (s != VmxOk && s != VmxNotFound)
                return s;
        }
        return VmxNotFound;
    }
    IndiceCodici cercati;
    cercati.riserva(codici.size());
    for (const QString& codice : codici)
        cercati.inserisci(codice.toUtf8());
    const QByteArray magazzino = codiceMagazzino(1).toUtf8();
    const int st = vmxLeggiCampi(ma, 0, codiceMagazzino(1), campi, [&](const VmxCampiLetti& r) {
        if (!r.primaryKeyBytes().startsWith(magazzino))
            return false;
        if (const size_t i = cercati.trova(r.bytes(0)); i != IndiceCodici::npos)
            out[i] = nome(r);
        return true;
    });
    return st == VmxOk ? int(VmxNotFound) : st;
}

const DefinizioneMovimenti& definizioneMovimenti(StatisticaMovimenti s)
{
    const QString m = kMaschera, barre = mascheraNuda();
    static const DefinizioneMovimenti tabella[] = {
        {"STVXART", "Venduto per articolo", true, "sc", "rc", "VENDUTO: ", 18, 95, kTuttiITipi, {m, barre, ""},
         {m, barre, ""}, "Data       Cliente                         Città                         Quantità       Valore"},
        {"STVXclix", "Venduto per cliente", false, "sc", "rc", "VENDUTO CLIENTE: ", 13, 83, kCliente, {m, barre, ""},
         {m, barre, ""}, "Data       Codice        Descrizione                         Quantità        Valore"},
        {"STAQXART", "Acquistato per articolo", true, "ca", "rf", "ACQUISTATO: ", 18, 95, kTuttiITipi, {m, ""},
         {m, ""}, "Data       Fornitore                       Città                         Quantità       Valore"},
        {"STAQXFOR", "Acquistato per fornitore", false, "ca", "rf", "ACQUISTATO FORNITORE: ", 8, 83, kFornitore,
         {m, barre}, {m, barre, ""}, "Data       Codice        Descrizione                         Quantità        Valore"},
    };
    return tabella[int(s)];
}

int dateStatistica(QString& dal, QString& al, const QStringList& dalVuoto, const QStringList& alVuoto)
{
    if (vuota(dal, dalVuoto))
        dal = contesto().sessione.dataoggi;
    if (!controlladata(dal))
        return 1;
    if (vuota(al, alVuoto))
        al = dal;
    if (!controlladata(al))
        return 2;
    return 0;
}

EsitoMovimenti controllaDate(RichiestaMovimenti& r)
{
    const DefinizioneMovimenti& d = definizioneMovimenti(r.statistica);
    EsitoMovimenti e;
    const int rifiutata = dateStatistica(r.dal, r.al, d.dalVuoto, d.alVuoto);
    e.esito = rifiutata == 1   ? EsitoMovimenti::DataDal
              : rifiutata == 2 ? EsitoMovimenti::DataAl
                               : EsitoMovimenti::Stampato;
    return e;
}

QString titoloMovimenti(StatisticaMovimenti s, const QString& selezione)
{
    const DefinizioneMovimenti& d = definizioneMovimenti(s);
    return QString(d.spazi, QLatin1Char(' ')) + QString::fromUtf8(d.titolo) + selezione;
}

QString rigaMovimentoArticolo(const QString& data, const QString& nome, const QString& citta, Money quantita,
                              Money valore, bool lire)
{
    return formattadata(datadiritta(data)) + QLatin1Char(' ') + aSinistra(nome, 31) + QLatin1Char(' ')
           + aSinistra(citta, 25) + aDestra(formato("##,###,##0.00")(quantita), 13)
           + aDestra(formatoImporto("##,###,##0.00", lire)(valore), 13);
}

QString colonneArticolo(const QString& codice, const QString& descrizione, Money quantita, Money valore, bool lire)
{
    return aSinistra(codice, 14) + aSinistra(descrizione, 30) + aDestra(formato("###,###,##0.00")(quantita), 14)
           + aDestra(formatoImporto("###,###,##0.00", lire)(valore), 14);
}

QString rigaMovimentoParte(const QString& data, const QString& codice, const QString& descrizione, Money quantita,
                           Money valore, bool lire)
{
    return formattadata(datadiritta(data)) + QLatin1Char(' ') + colonneArticolo(codice, descrizione, quantita, valore, lire);
}

QStringList totaliMovimenti(Money quantita, Money valore, bool lire)
{
    // The quantity keeps its decimals in the Lire edition too.
    return {QStringLiteral("Totale quantità:") + aDestra(formato("####,###,##0.00")(quantita), 15),
            QStringLiteral("Totale valore:  ") + aDestra(formatoImporto("####,###,##0.00", lire)(valore), 15)};
}

EsitoStampa stampaPagineStatistica(SuperficieStampa& superficie, int regola, const QString& titolo,
                                   const QStringList& righe2e3, const QString& colonne, bool anteprima,
                                   const std::function<void(const std::function<void(const QString&)>&)>& corpo,
                                   const std::function<QStringList()>& totali)
{
    CorniceStampa c(superficie);
    c.larghezza = regola;
    c.titoloReport = titolo.trimmed();
    const int righePagina = contesto().stampa.righepagina;
    c.limiteRighe = righePagina > 0 ? righePagina : 65;
    const QStringList testa = QStringList{c.regola()} + righe2e3 + QStringList{c.regola(), colonne};
    c.intestazione = [testa](int) { return testa; };
    if (!c.inizia(anteprima))
        return c.chiudi(QStringList());
    corpo([&](const QString& riga) { c.riga(riga); });
    return c.chiudi(QStringList{c.regola()} + totali() + QStringList{c.regola()});
}

EsitoMovimenti stampaMovimenti(RichiestaMovimenti& r, bool anteprima, SuperficieStampa& superficie)
{
    const DefinizioneMovimenti& d = definizioneMovimenti(r.statistica);
    EsitoMovimenti e;
    if (r.selezione.isEmpty()) {
        rifiutoConMotivo(QStringLiteral("Inserire il codice o il nome da stampare"));
        e.esito = EsitoMovimenti::SelezioneVuota;
        return e;
    }
    if (e = controllaDate(r); e.esito != EsitoMovimenti::Stampato)
        return e;
    e.esito = EsitoMovimenti::LetturaFallita;
    const Contesto& ctx = contesto();
    const bool lire = profiloEdizione(ctx.sessione.edizione).lire();

    // The selection: the article of warehouse 01, or the account of its kind.
    ArchivioProprio<RecMagazzino> ma;
    if (ma.apri(kPosAperturaMa) != VmxOk)
        return e;
    QString valore, nomeSelezione;
    if (d.perArticolo) {
        const Letto<RecMagazzino> letto = leggiArticolo(ma, 1, r.selezione);
        contesto().archivi.statoarchivio = letto.stato;
        const RecMagazzino& a = letto.record;
        if (!letto.trovato()) {
            rifiutoConMotivo(QStringLiteral("Articolo \"%1\" non trovato: F5 per cercare").arg(r.selezione));
            e.esito = EsitoMovimenti::NonTrovato;
            return e;
        }
        valore = a.codice;
        nomeSelezione = a.codice + QLatin1Char(' ') + a.descrizione;
    } else {
        const RicercaConto c = cercaConto(r.selezione, d.tipoConto);
        contesto().archivi.statoarchivio = c.stato;
        if (!c.accettata()) {
            rifiutoConMotivo(QStringLiteral("\"%1\" non trovato nel piano dei conti: F5 per cercare").arg(r.selezione));
            e.esito = EsitoMovimenti::NonTrovato;
            return e;
        }
        valore = c.chiave;
        nomeSelezione = c.voce.descrizione;
    }

    // The movements, then each account or article once.
    std::vector<MovimentoStampato> righe;
    {
        BusyScope clessidra;
        ArchivioAperto mm;
        if (apriAnnoCorrente(mm, kArchivioMm, kPosAperturaMm) != VmxOk)
            return e;
        const int s = leggiMovimenti(mm.h, d, valore, datainversa(r.dal), datainversa(r.al), righe);
        if (s != VmxNotFound) {
            controlla(s, Operazione::lettura, kArchivioMm, kPosLetturaMovimenti);
            return e;
        }
    }
    struct Nome {
        QString primo, secondo;  // name and city, or code and description
        bool mancante = false;
    };
    // Looked up in code order: neighbouring keys share the index's pages.
    std::map<QString, Nome> nomi;
    for (const MovimentoStampato& m : righe)
        nomi.try_emplace(m.codice);
    if (d.perArticolo) {
        for (auto& [codice, n] : nomi) {
            const Letto<RecPianoConti> c = leggiAnagrafica(codice, Archivio<RecPianoConti>(archivioPianoConti()));
            if (c.stato != VmxOk && c.stato != VmxNotFound) {
                controlla(c.stato, Operazione::lettura, Archivio<RecPianoConti>::numero(), kPosLetturaNomi);
                return e;
            }
            n = c.stato == VmxOk ? Nome{c.record.descrizione, c.record.citta} : Nome{};
            n.mancante = c.stato == VmxNotFound;
        }
    } else {
        std::vector<QString> codici;
        codici.reserve(nomi.size());
        for (const auto& [codice, n] : nomi)
            codici.push_back(codice);
        std::vector<NomeArticolo> articoli;
        if (const int s = nomiArticoli(ma.handle(), codici, articoli); s != VmxNotFound) {
            controlla(s, Operazione::lettura, Archivio<RecMagazzino>::numero(), kPosLetturaNomi);
            return e;
        }
        size_t i = 0;
        for (auto& [codice, n] : nomi) {
            const NomeArticolo& a = articoli[i++];
            n = a.trovato ? Nome{a.codice, a.descrizione} : Nome{codice, QString(), true};
        }
    }
    ma.chiudi();

    e.esito = EsitoMovimenti::Stampato;
    e.stampa = stampaPagineStatistica(
        superficie, d.regola, QString::fromUtf8(d.titolo),
        {QStringLiteral("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))
             + titoloMovimenti(r.statistica, nomeSelezione),
         ctx.sessione.ragionesocialeInUso},
        QString::fromUtf8(d.colonne), anteprima,
        [&](const std::function<void(const QString&)>& riga) {
            for (const MovimentoStampato& m : righe) {
                const Nome& n = nomi[m.codice];
                e.senzaNome += n.mancante;
                riga(d.perArticolo ? rigaMovimentoArticolo(m.data, n.primo, n.secondo, m.quantita, m.valore, lire)
                                   : rigaMovimentoParte(m.data, n.primo, n.secondo, m.quantita, m.valore, lire));
                e.quantita += m.quantita;
                e.valore += m.valore;
                ++e.righe;
            }
        },
        [&] { return totaliMovimenti(e.quantita, e.valore, lire); });
    return e;
}

}  // namespace lumera
