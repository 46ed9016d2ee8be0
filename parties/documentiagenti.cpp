#include "parties/documentiagenti.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/currency.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/records.h"
#include "printing/report_frame.h"

#include <QHash>
#include <algorithm>
#include <functional>

namespace lumera {

namespace {

constexpr int kPosAperturaFa = 22, kPosAperturaXx = 37;
constexpr int kPosLetturaFa = 2219, kPosLetturaXx = 2220, kPosOrdiniScheda = 2221, kPosFatturatoScheda = 2222;

int leggiDove(VmxHandle h, const QString& campo, const QStringList& agenti, const QStringList& testi,
              const QStringList& numeri, std::vector<RigaDocumentoAgenti>& out)
{
    QStringList campi{QStringLiteral("agente1"), QStringLiteral("agente2")};
    campi << testi << numeri;
    const int nt = int(testi.size()), nn = int(numeri.size());
    const int s = vmxLeggiCampiDove(h, campi, {{campo, agenti}}, [&](const VmxCampiLetti& r) {
        RigaDocumentoAgenti d;
        d.chiave = r.primaryKey();
        d.agente1 = rtrim(r.text(0));
        d.agente2 = rtrim(r.text(1));
        d.testi.reserve(nt);
        d.numeri.reserve(size_t(nn));
        for (int i = 0; i < nt; ++i)
            d.testi << rtrim(r.text(2 + i));
        for (int i = 0; i < nn; ++i)
            d.numeri.push_back(r.number(2 + nt + i));
        out.push_back(std::move(d));
        return true;
    });
    return s == VmxNotFound ? VmxOk : s;
}

// The chosen agents' sections: each record in the section of every chosen
// agent it carries.
std::vector<std::vector<RigaAgente>> perSezione(const RichiestaStampaAgenti& r,
                                                const std::vector<const RigaDocumentoAgenti*>& scelti,
                                                const std::function<RigaAgente(const RigaDocumentoAgenti&)>& riga)
{
    std::vector<std::vector<RigaAgente>> sezioni(r.agenti.size());
    // Each agent's sections by its key, looked up once per record.
    QHash<QString, std::vector<size_t>> perAgente;
    for (size_t i = 0; i < r.agenti.size(); ++i)
        perAgente[r.agenti[i].chiave].push_back(i);
    std::vector<size_t> dove;
    for (const RigaDocumentoAgenti* d : scelti) {
        dove.clear();
        for (const QString* a : {&d->agente1, &d->agente2})
            if (auto it = perAgente.constFind(*a); it != perAgente.cend())
                dove.insert(dove.end(), it->begin(), it->end());
        if (dove.empty())
            continue;
        std::sort(dove.begin(), dove.end());
        dove.erase(std::unique(dove.begin(), dove.end()), dove.end());
        const RigaAgente testo = riga(*d);
        for (size_t i : dove)
            sezioni[i].push_back(testo);
    }
    return sezioni;
}

// The chosen agents' records of the working year's archive `codice` for a
// print; false when the open or a read failed (reported).
bool leggiPerStampa(const RichiestaStampaAgenti& r, const QString& codice, int numero, int posApertura,
                    int posLettura, const QStringList& testi, const QStringList& numeri,
                    std::vector<RigaDocumentoAgenti>& righe)
{
    ArchivioAperto h;
    if (apriAnnoCorrente(h, codice, numero, posApertura) != VmxOk)
        return false;
    QStringList chiavi;
    for (const VoceAgente& a : r.agenti)
        chiavi << a.chiave;
    if (int st = leggiDocumentiAgenti(h.h, chiavi, testi, numeri, righe); st != VmxOk) {
        controlla(st, 5, numero, posLettura);
        return false;
    }
    return true;
}

}  // namespace

const ModelloStampaAgente kModelloFatturato{
    90, 3, QStringLiteral("FATTURATO AGENTE: "), 31, 28, QStringLiteral(" Alla data: "),
    QStringLiteral("Data        N.    Cliente                              Importo"),
    QStringLiteral("Totale fatturato: "), QStringLiteral("###,###,##0.00"), QStringLiteral("###,###,##0.00"),
    QStringLiteral("Stampa fatturato agenti")};

const ModelloStampaAgente kModelloOrdini{
    90, 4, QStringLiteral("ORDINI AGENTE: "), 33, 28, QStringLiteral(" Alla data: "),
    QStringLiteral("Data         Cliente                              Importo"), QStringLiteral("Totale: "),
    QStringLiteral("###,###,##0.00"), QStringLiteral("###,###,##0.00"), QStringLiteral("Stampa ordini agenti")};

int leggiDocumentiAgenti(VmxHandle h, const QStringList& agenti, const QStringList& testi, const QStringList& numeri,
                         std::vector<RigaDocumentoAgenti>& out)
{
    out.clear();
    std::vector<RigaDocumentoAgenti> primi, secondi;
    // A read that fails keeps what came before it.
    int s = leggiDove(h, QStringLiteral("agente1"), agenti, testi, numeri, primi);
    if (s == VmxOk)
        s = leggiDove(h, QStringLiteral("agente2"), agenti, testi, numeri, secondi);
    out.reserve(primi.size() + secondi.size());
    size_t i = 0, j = 0;
    while (i < primi.size() || j < secondi.size()) {
        if (j == secondi.size() || (i < primi.size() && primi[i].chiave < secondi[j].chiave)) {
            out.push_back(std::move(primi[i++]));
        } else if (i == primi.size() || secondi[j].chiave < primi[i].chiave) {
            out.push_back(std::move(secondi[j++]));
        } else {  // carried as first and as second agent: once
            out.push_back(std::move(primi[i++]));
            ++j;
        }
    }
    return s;
}

Money totaleInCasa(double totalemerce, int valutaestera, double cambio)
{
    const Money t = Money::fromDouble(totalemerce);
    return valutaestera == 1 ? perCambio(t, cambio, Rounding::CentHalfUp) : t;
}

bool eOrdine(const QString& conferma, const QString& bollaProforma, const QString& bollaVendita,
             const QString& fattura, int tipofattura)
{
    return !conferma.isEmpty() || !bollaProforma.isEmpty() || !bollaVendita.isEmpty()
           || (!fattura.isEmpty() && tipofattura == 1);
}

EsitoStampaAgenti stampaFatturatoAgenti(const RichiestaStampaAgenti& r, SuperficieStampa& s)
{
    std::vector<RigaDocumentoAgenti> righe;
    if (!leggiPerStampa(r, QStringLiteral("fa"), kArchivioFa, kPosAperturaFa, kPosLetturaFa,
                        {"datadocumento", "cliente"}, {"totalemerce"}, righe)) {
        EsitoStampaAgenti e;
        e.letturaFallita = true;
        return e;
    }
    const QString dalla = datainversa(r.dalla), alla = datainversa(r.alla);
    std::vector<const RigaDocumentoAgenti*> scelti;
    for (const RigaDocumentoAgenti& d : righe)
        if (d.testi[0] >= dalla && d.testi[0] <= alla)
            scelti.push_back(&d);
    const FormatoNumero formato(profiloEdizione().mascheraConZero(kModelloFatturato.formatoRiga));
    const FormatoNumero numero(QStringLiteral("#####"));
    NomiConti nomi;
    const auto sezioni = perSezione(r, scelti, [&](const RigaDocumentoAgenti& d) {
        const Money importo = Money::fromDouble(d.numeri[0]);
        QString riga;
        riga.reserve(64);
        riga += mostradata(d.testi[0]);
        riga += u' ';
        accodaADestra(riga, numero.intero(QStringView(d.chiave).right(5).toLongLong()), 5);
        riga += QLatin1StringView("  ");
        accodaASinistra(riga, nomi.nome(d.testi[1]), 30);
        accodaADestra(riga, formato(importo), 14);
        return RigaAgente{riga, importo};
    });
    return componiStampaAgenti(kModelloFatturato, r, sezioni, s);
}

EsitoStampaAgenti stampaOrdiniAgenti(const RichiestaStampaAgenti& r, SuperficieStampa& s)
{
    enum { Conferma, BollaProforma, BollaVendita, Fattura, DataOrdine, Cliente };
    enum { TipoFattura, Totale, Valuta, Cambio };
    std::vector<RigaDocumentoAgenti> righe;
    if (!leggiPerStampa(
            r, QStringLiteral("xx"), kArchivioXx, kPosAperturaXx, kPosLetturaXx,
            {"numeroconferma", "numerobollaproforma", "numerobollavendita", "numerofattura", "dataordine", "cliente"},
            {"tipofattura", "totalemerce", "valutaestera", "cambio"}, righe)) {
        EsitoStampaAgenti e;
        e.letturaFallita = true;
        return e;
    }
    const QString dalla = datainversa(r.dalla), alla = datainversa(r.alla);
    std::vector<const RigaDocumentoAgenti*> scelti;
    for (const RigaDocumentoAgenti& d : righe) {
        const QString& data = d.testi[DataOrdine];
        if (data >= dalla && data <= alla
            && eOrdine(d.testi[Conferma], d.testi[BollaProforma], d.testi[BollaVendita], d.testi[Fattura],
                       int(d.numeri[TipoFattura])))
            scelti.push_back(&d);
    }
    // As index 28 gives them: order date, then key. A year holds a few
    // hundred dates: the records gathered per date, in the key order they
    // were read in, rather than compared with each other.
    QHash<QString, std::vector<const RigaDocumentoAgenti*>> perData;
    for (const RigaDocumentoAgenti* d : scelti)
        perData[d->testi[DataOrdine]].push_back(d);
    QStringList date = perData.keys();
    std::sort(date.begin(), date.end());
    scelti.clear();
    const auto perChiave = [](const RigaDocumentoAgenti* a, const RigaDocumentoAgenti* b) { return a->chiave < b->chiave; };
    for (const QString& data : date) {
        std::vector<const RigaDocumentoAgenti*>& giorno = perData[data];
        if (!std::is_sorted(giorno.begin(), giorno.end(), perChiave))
            std::stable_sort(giorno.begin(), giorno.end(), perChiave);
        scelti.insert(scelti.end(), giorno.begin(), giorno.end());
    }
    const FormatoNumero formato(profiloEdizione().mascheraConZero(kModelloOrdini.formatoRiga));
    NomiConti nomi;
    const auto sezioni = perSezione(r, scelti, [&](const RigaDocumentoAgenti& d) {
        const Money importo = totaleInCasa(d.numeri[Totale], int(d.numeri[Valuta]), d.numeri[Cambio]);
        const QString data = mostradata(d.testi[DataOrdine]);
        QString riga;
        riga.reserve(64);
        if (data == u"//" || data == u"__/__/____")
            riga.fill(u' ', 10);
        else
            riga += data;
        riga += QLatin1StringView("   ");
        accodaASinistra(riga, nomi.nome(d.testi[Cliente]), 30);
        accodaADestra(riga, formato(importo), 14);
        return RigaAgente{riga, importo};
    });
    return componiStampaAgenti(kModelloOrdini, r, sezioni, s);
}

OrdiniAgente ordiniAgente(VmxHandle xx, const QString& agente, bool evasi, const FormatiVista& f)
{
    OrdiniAgente o;
    if (agente.isEmpty())
        return o;
    enum { Conferma, BollaProforma, BollaVendita, Fattura, DataOrdine, Cliente, DataBolla, DataFattura };
    enum { TipoFattura, Totale, Valuta, Cambio };
    std::vector<RigaDocumentoAgenti> righe;
    const int s = leggiDocumentiAgenti(xx, {agente},
                                       {"numeroconferma", "numerobollaproforma", "numerobollavendita", "numerofattura",
                                        "dataordine", "cliente", "databollavendita", "datafattura"},
                                       {"tipofattura", "totalemerce", "valutaestera", "cambio"}, righe);
    if (s != VmxOk) {
        controlla(s, 5, kArchivioXx, kPosOrdiniScheda);
        o.letturaFallita = true;
    }
    NomiConti nomi;
    const FormatoNumero cifre(QStringLiteral("#####")), formato(f.importi);
    const auto numero = [&](const QString& n) { return aDestra(n.isEmpty() ? QString() : cifre(Val(n)), 5); };
    for (const RigaDocumentoAgenti& d : righe) {
        const QStringList& t = d.testi;
        const int tipo = int(d.numeri[TipoFattura]);
        const bool inevaso = (!t[Conferma].isEmpty() || !t[BollaProforma].isEmpty()) && t[BollaVendita].isEmpty()
                             && t[Fattura].isEmpty();
        const bool evaso = !t[BollaVendita].isEmpty() || (!t[Fattura].isEmpty() && tipo == 1);
        if (evasi ? !evaso : !inevaso)
            continue;
        const Money importo = totaleInCasa(d.numeri[Totale], int(d.numeri[Valuta]), d.numeri[Cambio]);
        QString data = mostradata(t[DataOrdine]);
        if (Val(data.left(2)) == 0)
            data = QString(10, u' ');
        QString riga = data + u' ' + nomi.nome(t[Cliente]).leftJustified(30) + aDestra(formato(importo), 14);
        if (evasi)
            riga += QString(3, u' ') + mostradata(tipo == 1 ? t[DataFattura] : t[DataBolla]) + QString(18, u' ');
        else
            riga += u' ' + numero(t[Conferma]) + QString(5, u' ') + numero(t[BollaProforma]) + QString(10, u' ');
        o.righe.push_back(riga + d.chiave.right(8));
        o.totale += importo;
    }
    o.testoTotale = formatta(o.totale, f.importi);
    return o;
}

Mesi fatturatoMensileAgente(VmxHandle fa, const QString& agente)
{
    Mesi m{};
    if (agente.isEmpty())
        return m;
    std::vector<RigaDocumentoAgenti> righe;
    if (int s = leggiDocumentiAgenti(fa, {agente}, {"datadocumento"}, {"totalemerce"}, righe); s != VmxOk)
        controlla(s, 5, kArchivioFa, kPosFatturatoScheda);
    for (const RigaDocumentoAgenti& d : righe) {
        const int mese = d.testi[0].mid(4, 2).toInt();
        if (mese >= 1 && mese <= 12)
            m[size_t(mese - 1)] += Money::fromDouble(d.numeri[0]);
    }
    return m;
}

}  // namespace lumera
