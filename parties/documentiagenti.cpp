#include "parties/documentiagenti.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/currency.h"
#include "core/dates.h"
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
constexpr int kPosLetturaFa = 2219, kPosLetturaXx = 2220;

bool lire() { return contesto().sessione.edizione == Edition::Lire; }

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
    for (const RigaDocumentoAgenti* d : scelti) {
        const RigaAgente testo = riga(*d);
        for (size_t i = 0; i < r.agenti.size(); ++i)
            if (d->di(r.agenti[i].chiave))
                sezioni[i].push_back(testo);
    }
    return sezioni;
}

QStringList chiaviAgenti(const RichiestaStampaAgenti& r)
{
    QStringList chiavi;
    for (const VoceAgente& a : r.agenti)
        chiavi << a.chiave;
    return chiavi;
}

}  // namespace

const ModelloStampaAgente kModelloFatturato{
    90, 3, QStringLiteral("FATTURATO AGENTE: "), 31, 28, QStringLiteral(" Alla data: "),
    QStringLiteral("Data        N.    Cliente                              Importo"),
    QStringLiteral("Totale fatturato: "), QStringLiteral("###,###,##0.00"), QStringLiteral("##,###,###,##0"),
    QStringLiteral("###,###,##0.00"), QStringLiteral("##,###,###,##0"), QStringLiteral("Stampa fatturato agenti")};

const ModelloStampaAgente kModelloOrdini{
    90, 4, QStringLiteral("ORDINI AGENTE: "), 33, 28, QStringLiteral(" Alla data: "),
    QStringLiteral("Data         Cliente                              Importo"), QStringLiteral("Totale: "),
    QStringLiteral("###,###,##0.00"), QStringLiteral("##,###,###,##0"), QStringLiteral("###,###,##0.00"),
    QStringLiteral("##,###,###,##0"), QStringLiteral("Stampa ordini agenti")};

int leggiDocumentiAgenti(VmxHandle h, const QStringList& agenti, const QStringList& testi, const QStringList& numeri,
                         std::vector<RigaDocumentoAgenti>& out)
{
    out.clear();
    std::vector<RigaDocumentoAgenti> primi, secondi;
    if (int s = leggiDove(h, QStringLiteral("agente1"), agenti, testi, numeri, primi); s != VmxOk)
        return s;
    if (int s = leggiDove(h, QStringLiteral("agente2"), agenti, testi, numeri, secondi); s != VmxOk)
        return s;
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
    return VmxOk;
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
    EsitoStampaAgenti e;
    ArchivioAperto fa;
    if (apriAnnoCorrente(fa, QStringLiteral("fa"), kArchivioFa, kPosAperturaFa) != VmxOk) {
        e.letturaFallita = true;
        return e;
    }
    std::vector<RigaDocumentoAgenti> righe;
    if (int st = leggiDocumentiAgenti(fa.h, chiaviAgenti(r), {"datadocumento", "cliente"}, {"totalemerce"}, righe);
        st != VmxOk) {
        controlla(st, 5, kArchivioFa, kPosLetturaFa);
        e.letturaFallita = true;
        return e;
    }
    const QString dalla = datainversa(r.dalla), alla = datainversa(r.alla);
    std::vector<const RigaDocumentoAgenti*> scelti;
    for (const RigaDocumentoAgenti& d : righe)
        if (d.testi[0] >= dalla && d.testi[0] <= alla)
            scelti.push_back(&d);
    const QString formato = lire() ? kModelloFatturato.formatoRigaLire : kModelloFatturato.formatoRiga;
    NomiConti nomi;
    const auto sezioni = perSezione(r, scelti, [&](const RigaDocumentoAgenti& d) {
        const Money importo = Money::fromDouble(d.numeri[0]);
        return RigaAgente{mostradata(d.testi[0]) + u' '
                              + aDestra(formatta(double(d.chiave.right(5).toLongLong()), QStringLiteral("#####")), 5)
                              + QStringLiteral("  ") + aSinistra(nomi.nome(d.testi[1]), 30)
                              + aDestra(formatta(importo, formato), 14),
                          importo};
    });
    return componiStampaAgenti(kModelloFatturato, r, sezioni, s);
}

EsitoStampaAgenti stampaOrdiniAgenti(const RichiestaStampaAgenti& r, SuperficieStampa& s)
{
    EsitoStampaAgenti e;
    ArchivioAperto xx;
    if (apriAnnoCorrente(xx, QStringLiteral("xx"), kArchivioXx, kPosAperturaXx) != VmxOk) {
        e.letturaFallita = true;
        return e;
    }
    enum { Conferma, BollaProforma, BollaVendita, Fattura, DataOrdine, Cliente };
    enum { TipoFattura, Totale, Valuta, Cambio };
    std::vector<RigaDocumentoAgenti> righe;
    if (int st = leggiDocumentiAgenti(
            xx.h, chiaviAgenti(r),
            {"numeroconferma", "numerobollaproforma", "numerobollavendita", "numerofattura", "dataordine", "cliente"},
            {"tipofattura", "totalemerce", "valutaestera", "cambio"}, righe);
        st != VmxOk) {
        controlla(st, 5, kArchivioXx, kPosLetturaXx);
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
    // As index 28 gives them: order date, then key.
    std::stable_sort(scelti.begin(), scelti.end(), [](const RigaDocumentoAgenti* a, const RigaDocumentoAgenti* b) {
        return a->testi[DataOrdine] != b->testi[DataOrdine] ? a->testi[DataOrdine] < b->testi[DataOrdine]
                                                            : a->chiave < b->chiave;
    });
    const QString formato = lire() ? kModelloOrdini.formatoRigaLire : kModelloOrdini.formatoRiga;
    NomiConti nomi;
    const auto sezioni = perSezione(r, scelti, [&](const RigaDocumentoAgenti& d) {
        const Money importo = totaleInCasa(d.numeri[Totale], int(d.numeri[Valuta]), d.numeri[Cambio]);
        const QString data = mostradata(d.testi[DataOrdine]);
        return RigaAgente{(data == u"//" || data == u"__/__/____" ? QString(10, u' ') : data) + QStringLiteral("   ")
                              + aSinistra(nomi.nome(d.testi[Cliente]), 30) + aDestra(formatta(importo, formato), 14),
                          importo};
    });
    return componiStampaAgenti(kModelloOrdini, r, sezioni, s);
}

}  // namespace lumera
