#include "warehouse/vendutoarticoli.h"

#include "core/archivi/archivio.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/indicecodici.h"
#include "core/keys.h"
#include "core/records/warehouse.h"
#include "core/ui.h"
#include "printing/report_frame.h"
#include "ledger/chart.h"
#include "warehouse/reports/selezione.h"
#include "warehouse/statistichemovimenti.h"

#include <QDate>
#include <algorithm>
#include <optional>

namespace lumera {

namespace {

constexpr int kPosAperturaMa = 26;
constexpr int kPosAperturaMm = 28;
}  // namespace

const DefinizioneVenduto& definizioneVenduto(VendutoPer per)
{
    static const DefinizioneVenduto tabella[] = {
        {"STAXCLI", "Venduto articoli per cliente", "Cliente:", 90, 3, "VENDUTO CLIENTE: ", 30, "  Dalla data: ", 26,
         "   Alla data: "},
        {"STAXAG", "Venduto articoli per agente", "Agente:", 87, 1, "VENDUTO AGENTE: ", 30, " Dalla data: ", 24,
         " Alla data: "},
        {"STAXPROV", "Venduto articoli per provincia", "Provincia:", 90, 3, "VENDUTO PROVINCIA: ", 26,
         "  Dalla data: ", 24, "   Alla data: "},
        {"STAXZONA", "Venduto articoli per zona", "Zona:", 87, 3, "VENDUTO ZONA: ", 30, "  Dalla data: ", 23,
         "   Alla data: "},
        {"STAXper", "Venduto articoli per periodo", "", 90, 3, "VENDUTO ARTICOLI MAGAZZINO ", 20, "  Dalla data: ", 26,
         "   Alla data: "},
    };
    return tabella[int(per)];
}

namespace {

// Every stored text whose upper case is that of `testo` (the whole-text
// comparison without case), for a condition chosen inside the store; none
// (no condition) beyond plain letters or past 256 texts.
std::optional<QStringList> varianti(const QString& testo)
{
    QStringList v{QString()};
    for (const QChar c : testo) {
        if (c.unicode() > 127)
            return std::nullopt;
        const QChar su = c.toUpper(), giu = c.toLower();
        QStringList altre;
        for (const QString& x : v) {
            altre << x + su;
            if (giu != su)
                altre << x + giu;
        }
        if (altre.size() > 256)
            return std::nullopt;
        v = altre;
    }
    return v;
}

// A period of more than a quarter of a year ("yyyymmdd" dates): most of
// the year's movements, cheaper read in storage order than along the dates.
bool periodoLungo(const QString& dal, const QString& al)
{
    const QDate d = QDate::fromString(dal, QStringLiteral("yyyyMMdd")), a = QDate::fromString(al, QStringLiteral("yyyyMMdd"));
    return !d.isValid() || !a.isValid() || d.daysTo(a) > 91;
}

}  // namespace

int sommeVenduto(VmxHandle mm, VendutoPer per, const QString& chiave, const QString& testo, const QString& dal,
                 const QString& al, std::map<QString, SommeVenduto>& somme)
{
    const QByteArray da = dal.toUtf8(), a = al.toUtf8(), k = chiave.toUtf8();
    const QString maiuscolo = testo.toUpper();
    const bool cliente = per == VendutoPer::Cliente;
    IndiceCodici codici;
    std::vector<SommeVenduto> perCodice;
    // A short period walks the dates from its first day; a long one, and
    // every selection (few movements of the year, or no index to walk),
    // reads the movements in storage order with the conditions chosen
    // inside the store. The customer walks its own index.
    const bool perData = per == VendutoPer::Periodo && !periodoLungo(dal, al);
    // The fields read: the five every movement needs, then the selection's.
    QStringList campi{QStringLiteral("tipo"), QStringLiteral("datamovimento"), QStringLiteral("codicearticolo"),
                      QStringLiteral("quantita"), QStringLiteral("valore")};
    switch (per) {
    case VendutoPer::Cliente: campi << QStringLiteral("codicecliente"); break;
    case VendutoPer::Agente: campi << QStringLiteral("codiceagente1") << QStringLiteral("codiceagente2"); break;
    case VendutoPer::Provincia: campi << QStringLiteral("provincia"); break;
    case VendutoPer::Zona: campi << QStringLiteral("zona"); break;
    case VendutoPer::Periodo: break;
    }
    const auto somma = [&](const VmxCampiLetti& r) {
        const QByteArrayView data = r.bytes(1);
        if (cliente ? r.bytes(5) != k : perData && data > a)
            return false;  // past the customer's entries, or past the range
        const QByteArrayView tipo = r.bytes(0);
        const bool vendita = tipo == "sc";
        if ((!vendita && tipo != "rc") || data < da || data > a)
            return true;
        switch (per) {
        case VendutoPer::Agente:
            // A movement naming the agent twice counts once.
            if (r.bytes(5) != k && r.bytes(6) != k)
                return true;
            break;
        case VendutoPer::Provincia:
        case VendutoPer::Zona:
            if (r.text(5).toUpper() != maiuscolo)
                return true;
            break;
        default: break;
        }
        const auto [posto, nuovo] = codici.inserisci(r.bytes(2));
        if (nuovo)
            perCodice.emplace_back();
        SommeVenduto& t = perCodice[posto];
        const Money q = Money::fromDouble(r.number(3)), v = Money::fromDouble(r.number(4));
        if (vendita) {
            t.quantita += q;
            t.valore += v;
        } else {
            t.quantita -= q;
            t.valore -= v;
        }
        return true;
    };
    int s = VmxNotFound;
    if (cliente) {
        s = vmxLeggiCampi(mm, 7, chiave, campi, somma);
    } else {
        // The conditions chosen inside the store; the checks above still decide.
        QList<VmxCondizione> condizioni{{QStringLiteral("tipo"), {QStringLiteral("sc"), QStringLiteral("rc")}}};
        if (per == VendutoPer::Agente)
            condizioni << VmxCondizione{QStringLiteral("codiceagente1"), {chiave}, QStringLiteral("codiceagente2")};
        if (per == VendutoPer::Provincia || per == VendutoPer::Zona)
            if (const auto v = varianti(testo))
                condizioni << VmxCondizione{per == VendutoPer::Provincia ? QStringLiteral("provincia") : QStringLiteral("zona"), *v};
        s = perData ? vmxLeggiCampiDove(mm, 2, VmxInizio(dal), campi, condizioni, somma)
                    : vmxLeggiCampiDove(mm, campi, condizioni, somma);
    }
    // Into the map in code order: each entry goes in at the end, no search.
    std::vector<std::pair<QString, size_t>> ordine;
    ordine.reserve(perCodice.size());
    for (size_t i = 0; i < perCodice.size(); ++i)
        ordine.emplace_back(QString::fromUtf8(codici.codice(i)), i);
    std::sort(ordine.begin(), ordine.end());
    for (const auto& [codice, i] : ordine)
        somme.emplace_hint(somme.end(), codice, perCodice[i]);
    return s == VmxOk ? int(VmxNotFound) : s;
}

QStringList intestazioneVenduto(VendutoPer per, const QString& data, const QString& selezione, const QString& dal,
                                const QString& al, const QString& azienda)
{
    const DefinizioneVenduto& d = definizioneVenduto(per);
    const QString testo = per == VendutoPer::Periodo ? QString() : selezione;
    return {QStringLiteral("Data: ") + data + QString(d.spaziTitolo, QLatin1Char(' ')) + QString::fromUtf8(d.titolo)
                + aSinistra(testo, d.larghezzaSelezione) + QString::fromUtf8(d.dalla) + dal,
            aSinistra(azienda, 40) + QString(d.spaziAlla, QLatin1Char(' ')) + QString::fromUtf8(d.alla) + al};
}

QString rigaVenduto(const QString& codice, const QString& descrizione, const SommeVenduto& s, bool lire)
{
    return colonneArticolo(codice, descrizione, s.quantita, s.valore, lire);
}

EsitoVenduto stampaVenduto(RichiestaVenduto& r, bool anteprima, SuperficieStampa& superficie)
{
    const DefinizioneVenduto& d = definizioneVenduto(r.per);
    EsitoVenduto e;
    if (r.per != VendutoPer::Periodo && r.selezione.isEmpty()) {
        rifiutoConMotivo(QStringLiteral("Inserire il codice o il nome da stampare"));
        e.esito = EsitoVenduto::SelezioneVuota;
        return e;
    }
    const QString maschera = QStringLiteral("%m"), barre = mascheraNuda();
    if (const int rifiutata = dateStatistica(r.dal, r.al, {maschera, barre}, {maschera, barre, QString()})) {
        e.esito = rifiutata == 1 ? EsitoVenduto::DataDal : EsitoVenduto::DataAl;
        return e;
    }
    QString chiave, nome = r.selezione;
    if (r.per == VendutoPer::Cliente || r.per == VendutoPer::Agente) {
        const RicercaConto c = cercaConto(r.selezione, r.per == VendutoPer::Cliente ? kCliente : kAgente);
        contesto().archivi.statoarchivio = c.stato;
        if (!c.accettata()) {
            rifiutoConMotivo(QStringLiteral("\"%1\" non trovato nel piano dei conti: F5 per cercare").arg(r.selezione));
            e.esito = EsitoVenduto::NonTrovato;
            return e;
        }
        chiave = c.chiave;
        if (r.per == VendutoPer::Cliente)
            nome = c.voce.descrizione;
    }
    const Contesto& ctx = contesto();
    const bool lire = profiloEdizione(ctx.sessione.edizione).lire();
    std::map<QString, SommeVenduto> somme;
    std::vector<NomeArticolo> nomi;
    {
        BusyScope clessidra;
        ArchivioAperto mm, ma;
        if (apriAnnoCorrente(mm, kArchivioMm, kPosAperturaMm) != VmxOk)
            return e;
        int s = sommeVenduto(mm.h, r.per, chiave, r.selezione, datainversa(r.dal), datainversa(r.al), somme);
        if (s != VmxNotFound) {
            controlla(s, Operazione::lettura, kArchivioMm, kPosLetturaVenduto);
            return e;
        }
        mm.chiudi();
        for (auto it = somme.begin(); it != somme.end();)
            it = it->second.quantita.isZero() && it->second.valore.isZero() ? somme.erase(it) : std::next(it);
        if (apriAnnoCorrente(ma, kArchivioMa, kPosAperturaMa) != VmxOk)
            return e;
        std::vector<QString> codici;
        codici.reserve(somme.size());
        for (const auto& [codice, t] : somme)
            codici.push_back(codice);
        s = nomiArticoli(ma.h, codici, nomi);
        if (s != VmxNotFound) {
            controlla(s, Operazione::lettura, kArchivioMa, kPosLetturaArticoliVenduto);
            return e;
        }
    }

    e.esito = EsitoVenduto::Stampato;
    e.stampa = stampaPagineStatistica(
        superficie, d.regola, QString::fromUtf8(d.titolo),
        intestazioneVenduto(r.per, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), nome, r.dal, r.al,
                            ctx.sessione.ragionesocialeInUso),
        QStringLiteral("Codice        Descrizione                         Quantità        Valore"), anteprima,
        [&](const std::function<void(const QString&)>& riga) {
            size_t i = 0;
            for (const auto& [codice, s] : somme) {
                const NomeArticolo& n = nomi[i++];
                if (n.esclusa)
                    continue;
                riga(rigaVenduto(codice, n.descrizione, s, lire));
                e.quantita += s.quantita;
                e.valore += s.valore;
                ++e.righe;
            }
        },
        [&] { return totaliMovimenti(e.quantita, e.valore, lire); });
    return e;
}

}  // namespace lumera
