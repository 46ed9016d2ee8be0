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

namespace lumera {

namespace {

constexpr int kPosAperturaFa = 22, kPosAperturaXx = 37;
constexpr int kPosLetturaFa = 2219, kPosLetturaXx = 2220, kPosOrdiniScheda = 2221, kPosFatturatoScheda = 2222;

// One filtered read into `d`'s texts and numbers, its records into `out` in
// key order: those naming a chosen agent as first or as second agent, once.
int leggiDove(VmxHandle h, const QStringList& agenti, const ChiaviScelte& scelte, const QStringList& testi,
              const QStringList& numeri, const QStringList& presenze, std::vector<TestoRipetuto>& ripetuti,
              DocumentiAgenti& d, std::vector<DocumentiAgenti::Riga>& out)
{
    QStringList campi{QStringLiteral("agente1"), QStringLiteral("agente2")};
    campi << testi << numeri << presenze;
    const int nt = d.quantiTesti, nn = d.quantiNumeri, np = int(presenze.size());
    std::size_t letti = 0;
    const int s = vmxLeggiCampiDove(h, campi, {{QStringLiteral("agente1"), agenti, QStringLiteral("agente2")}},
                                    [&](const VmxCampiLetti& r) {
        DocumentiAgenti::Riga& riga = out.emplace_back();
        const QByteArrayView chiave = r.primaryKeyBytes();
        riga.inizioChiave = std::uint32_t(d.chiavi.size());
        riga.lunghezzaChiave = std::uint32_t(chiave.size());
        d.chiavi.append(chiave.data(), size_t(chiave.size()));
        riga.agente1 = scelte.posto(r.bytes(0));
        riga.agente2 = scelte.posto(r.bytes(1));
        riga.at = letti++;
        for (int i = 0; i < nt; ++i)
            d.testi.push_back(ripetuti[size_t(i)](r.bytes(2 + i)));
        for (int i = 0; i < nn; ++i)
            d.numeri.push_back(r.number(2 + nt + i));
        for (int i = 0; i < np; ++i)
            if (!senzaBlanchiFinali(r.bytes(2 + nt + nn + i)).isEmpty())
                riga.pieni |= 1U << i;
        return true;
    });
    return s == VmxNotFound ? VmxOk : s;
}

// The chosen agents' sections: the places in `scelti` of the records of
// each, a record in the section of every chosen agent it carries.
std::vector<std::vector<std::uint32_t>> perSezione(const RichiestaStampaAgenti& r,
                                                   const std::vector<const DocumentiAgenti::Riga*>& scelti)
{
    // The sections of each agent's place in the read (a key chosen twice
    // is read at its first place and printed in both sections).
    QStringList chiavi;
    for (const VoceAgente& a : r.agenti)
        chiavi << a.chiave;
    const ChiaviScelte posti(chiavi);
    std::vector<std::vector<std::uint32_t>> sezioniDi(r.agenti.size());
    for (std::uint32_t i = 0; i < std::uint32_t(r.agenti.size()); ++i)
        sezioniDi[size_t(posti.posto(rtrim(r.agenti[i].chiave).toUtf8()))].push_back(i);
    std::vector<std::vector<std::uint32_t>> sezioni(r.agenti.size());
    for (std::uint32_t k = 0; k < std::uint32_t(scelti.size()); ++k) {
        const DocumentiAgenti::Riga& d = *scelti[k];
        const auto aggiungi = [&](int a) {
            if (a >= 0)
                for (std::uint32_t i : sezioniDi[size_t(a)])
                    sezioni[i].push_back(k);
        };
        aggiungi(d.agente1);
        if (d.agente2 != d.agente1)
            aggiungi(d.agente2);
    }
    return sezioni;
}

// The chosen agents' records of the working year's archive `codice` for a
// print; false when the open or a read failed (reported).
bool leggiPerStampa(const RichiestaStampaAgenti& r, const QString& codice, int numero, int posApertura,
                    int posLettura, const QStringList& testi, const QStringList& numeri, DocumentiAgenti& righe,
                    const QStringList& presenze = {})
{
    ArchivioAperto h;
    if (apriAnnoCorrente(h, codice, numero, posApertura) != VmxOk)
        return false;
    QStringList chiavi;
    for (const VoceAgente& a : r.agenti)
        chiavi << a.chiave;
    if (int st = leggiDocumentiAgenti(h.h, chiavi, testi, numeri, righe, presenze); st != VmxOk) {
        controlla(st, Operazione::lettura, NumeroArchivio(numero), posLettura);
        return false;
    }
    return true;
}

}  // namespace

const ModelloStampaAgente kModelloFatturato{
    .larghezza = 90,
    .spaziPrimaTitolo = 3,
    .titolo = QStringLiteral("FATTURATO AGENTE: "),
    .larghezzaNome = 31,
    .spaziPrimaAlla = 28,
    .didascaliaAlla = QStringLiteral(" Alla data: "),
    .colonne = QStringLiteral("Data        N.    Cliente                              Importo"),
    .didascaliaTotale = QStringLiteral("Totale fatturato: "),
    .formatoRiga = QStringLiteral("###,###,##0.00"),
    .formatoTotale = QStringLiteral("###,###,##0.00"),
    .titoloDocumento = QStringLiteral("Stampa fatturato agenti"),
};

const ModelloStampaAgente kModelloOrdini{
    .larghezza = 90,
    .spaziPrimaTitolo = 4,
    .titolo = QStringLiteral("ORDINI AGENTE: "),
    .larghezzaNome = 33,
    .spaziPrimaAlla = 28,
    .didascaliaAlla = QStringLiteral(" Alla data: "),
    .colonne = QStringLiteral("Data         Cliente                              Importo"),
    .didascaliaTotale = QStringLiteral("Totale: "),
    .formatoRiga = QStringLiteral("###,###,##0.00"),
    .formatoTotale = QStringLiteral("###,###,##0.00"),
    .titoloDocumento = QStringLiteral("Stampa ordini agenti"),
};

int leggiDocumentiAgenti(VmxHandle h, const QStringList& agenti, const QStringList& testi, const QStringList& numeri,
                         DocumentiAgenti& out, const QStringList& presenze)
{
    Q_ASSERT(presenze.size() <= 32);
    out = DocumentiAgenti{};
    out.quantiTesti = int(testi.size());
    out.quantiNumeri = int(numeri.size());
    const ChiaviScelte scelte(agenti);
    std::vector<TestoRipetuto> ripetuti(size_t(testi.size()));
    // A read that fails keeps what came before it.
    return leggiDove(h, agenti, scelte, testi, numeri, presenze, ripetuti, out, out.righe);
}

Money totaleInCasa(double totalemerce, int valutaestera, double cambio, Edition edizione)
{
    const Money t = Money::fromDouble(totalemerce);
    return valutaestera == 1 ? perCambio(t, cambio, profiloEdizione(edizione).daValutaEstera) : t;
}

bool eOrdine(bool conferma, bool bollaProforma, bool bollaVendita, bool fattura, int tipofattura)
{
    return conferma || bollaProforma || bollaVendita || (fattura && tipofattura == 1);
}

EsitoStampaAgenti stampaFatturatoAgenti(const RichiestaStampaAgenti& r, SuperficieStampa& s)
{
    enum { Data, Cliente };
    DocumentiAgenti letti;
    if (!leggiPerStampa(r, QStringLiteral("fa"), kArchivioFa, kPosAperturaFa, kPosLetturaFa,
                        {"datadocumento", "cliente"}, {"totalemerce"}, letti)) {
        EsitoStampaAgenti e;
        e.letturaFallita = true;
        return e;
    }
    const QString dalla = datainversa(r.dalla), alla = datainversa(r.alla);
    std::vector<const DocumentiAgenti::Riga*> scelti;
    for (const DocumentiAgenti::Riga& d : letti.righe)
        if (const QString& data = letti.testo(d, Data); data >= dalla && data <= alla)
            scelti.push_back(&d);
    // What each line shows, taken in one pass over the read and then laid
    // out in the sections' order: the lines are built walking one small
    // array straight through, not fetching every field of a record from the
    // read's arrays an agent's record at a time (a cache miss each). A
    // stored date of 8 characters is held here; a customer the record shares
    // with the one read before it is taken from there.
    struct Voce {
        char16_t giorno[8];
        const QString* altraData;  // a date of another length
        const QString* cliente;
        Money importo;
        long long numero;
    };
    const auto condiviso = [](const QString*& ultimo, const QString& t) {
        if (!ultimo || ultimo->constData() != t.constData() || ultimo->size() != t.size()
            || ultimo->isNull() != t.isNull())
            ultimo = &t;
        return ultimo;
    };
    const QString* ultimoCliente = nullptr;
    std::vector<Voce> voci;
    voci.reserve(scelti.size());
    for (const DocumentiAgenti::Riga* d : scelti) {
        const QByteArrayView chiave = letti.chiaveGrezza(*d);
        const QString& data = letti.testo(*d, Data);
        Voce& v = voci.emplace_back(Voce{{}, data.size() == 8 ? nullptr : &data,
                                         condiviso(ultimoCliente, letti.testo(*d, Cliente)),
                                         Money::fromDouble(letti.numero(*d, 0)),
                                         numeroDi(chiave.sliced(std::max<qsizetype>(0, chiave.size() - 5)))});
        if (!v.altraData)
            std::copy_n(reinterpret_cast<const char16_t*>(data.constData()), 8, v.giorno);
    }
    std::vector<std::vector<std::uint32_t>> sezioni = perSezione(r, scelti);
    std::size_t righe = 0;
    for (const auto& sezione : sezioni)
        righe += sezione.size();
    std::vector<Voce> inOrdine;
    inOrdine.reserve(righe);
    for (auto& sezione : sezioni)
        for (std::uint32_t& k : sezione) {
            inOrdine.push_back(voci[k]);
            k = std::uint32_t(inOrdine.size() - 1);
        }
    const FormatoNumero formato(profiloEdizione().mascheraConZero(kModelloFatturato.formatoRiga));
    const FormatoNumero numero(QStringLiteral("#####"));
    NomiConti nomi;
    return componiStampaAgenti(
        kModelloFatturato, r, sezioni,
        [&](std::uint32_t k) {
            const Voce& v = inOrdine[k];
            QString riga;
            riga.reserve(64);
            if (v.altraData)
                accodaDataMostrata(riga, *v.altraData);
            else
                accodaDataMostrata(riga, QStringView(v.giorno, 8));
            riga += u' ';
            numero.accodaInteroADestra(riga, v.numero, 5);
            riga += QLatin1StringView("  ");
            accodaNomeEImporto(riga, nomi.nome(*v.cliente), formato, v.importo);
            return RigaAgente{riga, v.importo};
        },
        s);
}

EsitoStampaAgenti stampaOrdiniAgenti(const RichiestaStampaAgenti& r, SuperficieStampa& s)
{
    enum { DataOrdine, Cliente };
    enum { TipoFattura, Totale, Valuta, Cambio };
    enum { Conferma, BollaProforma, BollaVendita, Fattura };
    DocumentiAgenti letti;
    if (!leggiPerStampa(r, QStringLiteral("xx"), kArchivioXx, kPosAperturaXx, kPosLetturaXx, {"dataordine", "cliente"},
                        {"tipofattura", "totalemerce", "valutaestera", "cambio"}, letti,
                        {"numeroconferma", "numerobollaproforma", "numerobollavendita", "numerofattura"})) {
        EsitoStampaAgenti e;
        e.letturaFallita = true;
        return e;
    }
    const QString dalla = datainversa(r.dalla), alla = datainversa(r.alla);
    // As index 28 gives them: order date, then key. A year holds a few
    // hundred dates: the records gathered per date, in the key order they
    // were read in, rather than compared with each other.
    QHash<QString, std::vector<const DocumentiAgenti::Riga*>> perData;
    for (const DocumentiAgenti::Riga& d : letti.righe) {
        const auto c = [&](int i) { return DocumentiAgenti::pieno(d, i); };
        const QString& data = letti.testo(d, DataOrdine);
        if (data >= dalla && data <= alla
            && eOrdine(c(Conferma), c(BollaProforma), c(BollaVendita), c(Fattura), int(letti.numero(d, TipoFattura))))
            perData[data].push_back(&d);
    }
    QStringList date = perData.keys();
    std::sort(date.begin(), date.end());
    std::vector<const DocumentiAgenti::Riga*> scelti;
    const auto perChiave = [&](const DocumentiAgenti::Riga* a, const DocumentiAgenti::Riga* b) {
        return letti.chiaveGrezza(*a) < letti.chiaveGrezza(*b);
    };
    for (const QString& data : date) {
        std::vector<const DocumentiAgenti::Riga*>& giorno = perData[data];
        if (!std::is_sorted(giorno.begin(), giorno.end(), perChiave))
            std::stable_sort(giorno.begin(), giorno.end(), perChiave);
        scelti.insert(scelti.end(), giorno.begin(), giorno.end());
    }
    const Edition edizione = contesto().sessione.edizione;
    const FormatoNumero formato(profiloEdizione(edizione).mascheraConZero(kModelloOrdini.formatoRiga));
    NomiConti nomi;
    return componiStampaAgenti(
        kModelloOrdini, r, perSezione(r, scelti),
        [&](std::uint32_t k) {
            const DocumentiAgenti::Riga& d = *scelti[k];
            const Money importo =
                totaleInCasa(letti.numero(d, Totale), int(letti.numero(d, Valuta)), letti.numero(d, Cambio), edizione);
            QString riga;
            riga.reserve(64);
            accodaDataMostrata(riga, letti.testo(d, DataOrdine));
            if (dataNonInserita(riga))
                riga.fill(u' ', 10);
            riga += QLatin1StringView("   ");
            accodaNomeEImporto(riga, nomi.nome(letti.testo(d, Cliente)), formato, importo);
            return RigaAgente{riga, importo};
        },
        s);
}

OrdiniAgente ordiniAgente(VmxHandle xx, const QString& agente, bool evasi, const FormatiVista& f)
{
    OrdiniAgente o;
    if (agente.isEmpty())
        return o;
    enum { Conferma, BollaProforma, BollaVendita, Fattura, DataOrdine, Cliente, DataBolla, DataFattura };
    enum { TipoFattura, Totale, Valuta, Cambio };
    DocumentiAgenti letti;
    const int s = leggiDocumentiAgenti(xx, {agente},
                                       {"numeroconferma", "numerobollaproforma", "numerobollavendita", "numerofattura",
                                        "dataordine", "cliente", "databollavendita", "datafattura"},
                                       {"tipofattura", "totalemerce", "valutaestera", "cambio"}, letti);
    if (s != VmxOk) {
        controlla(s, Operazione::lettura, kArchivioXx, kPosOrdiniScheda);
        o.letturaFallita = true;
    }
    NomiConti nomi;
    const Edition edizione = contesto().sessione.edizione;
    const FormatoNumero cifre(QStringLiteral("#####")), formato(f.importi);
    const auto numero = [&](const QString& n) { return aDestra(n.isEmpty() ? QString() : cifre(Val(n)), 5); };
    for (const DocumentiAgenti::Riga& d : letti.righe) {
        const auto t = [&](int i) -> const QString& { return letti.testo(d, i); };
        const int tipo = int(letti.numero(d, TipoFattura));
        const bool inevaso = (!t(Conferma).isEmpty() || !t(BollaProforma).isEmpty()) && t(BollaVendita).isEmpty()
                             && t(Fattura).isEmpty();
        const bool evaso = !t(BollaVendita).isEmpty() || (!t(Fattura).isEmpty() && tipo == 1);
        if (evasi ? !evaso : !inevaso)
            continue;
        const Money importo =
            totaleInCasa(letti.numero(d, Totale), int(letti.numero(d, Valuta)), letti.numero(d, Cambio), edizione);
        QString data = mostradata(t(DataOrdine));
        if (Val(data.left(2)) == 0)
            data = QString(10, u' ');
        QString riga = data + u' ' + nomi.nome(t(Cliente)).leftJustified(30) + aDestra(formato(importo), 14);
        if (evasi)
            riga += QString(3, u' ') + mostradata(tipo == 1 ? t(DataFattura) : t(DataBolla)) + QString(18, u' ');
        else
            riga += u' ' + numero(t(Conferma)) + QString(5, u' ') + numero(t(BollaProforma)) + QString(10, u' ');
        o.righe.push_back(riga + letti.chiave(d).right(8));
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
    DocumentiAgenti letti;
    if (int s = leggiDocumentiAgenti(fa, {agente}, {"datadocumento"}, {"totalemerce"}, letti); s != VmxOk)
        controlla(s, Operazione::lettura, kArchivioFa, kPosFatturatoScheda);
    for (const DocumentiAgenti::Riga& d : letti.righe) {
        const int mese = letti.testo(d, 0).mid(4, 2).toInt();
        if (mese >= 1 && mese <= 12)
            m[size_t(mese - 1)] += Money::fromDouble(letti.numero(d, 0));
    }
    return m;
}

}  // namespace lumera
