#include "parties/stampeagenti.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/copy.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/records.h"
#include "core/status.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "ledger/journalprint.h"
#include "ledger/statement.h"
#include "printing/report_frame.h"

#include <QDate>
#include <QHash>
#include <algorithm>

namespace lumera {

namespace {

// Status-check positions of the reads and of the marking.
constexpr int kPosAperturaAg = 19, kPosAperturaMc = 27;
constexpr int kPosLetturaAg = 2216, kPosLetturaMc = 2217, kPosBloccoMarca = 2218, kPosMarca = 2213;

// A commission as the reports read it.
struct Provvigione {
    QString chiave, agente, data, numero, cliente, tipo, scadenza, pagata;
    double importo = 0;
};

// The chosen agents' entries dated from `dalla` to `alla` ("yyyymmdd"), one
// read along index 2: date, then key. False when the read failed (reported).
bool leggiProvvigioni(VmxHandle ag, const QStringList& chiavi, const QString& dalla, const QString& alla,
                      std::vector<Provvigione>& out)
{
    const int s = vmxLeggiCampiDove(
        ag, 2, VmxInizio(dalla),
        {"agente", "datadocumento", "numerofattura", "cliente", "provvigione", "tipopagamento", "datascadenza", "pagata"},
        {{QStringLiteral("agente"), chiavi}}, [&](const VmxCampiLetti& r) {
            Provvigione p;
            p.data = rtrim(r.text(1));
            if (p.data > alla)
                return false;
            p.chiave = r.primaryKey();
            p.agente = rtrim(r.text(0));
            p.numero = rtrim(r.text(2));
            p.cliente = rtrim(r.text(3));
            p.importo = r.number(4);
            p.tipo = rtrim(r.text(5));
            p.scadenza = rtrim(r.text(6));
            p.pagata = rtrim(r.text(7));
            out.push_back(std::move(p));
            return true;
        });
    if (s != VmxOk && s != VmxNotFound) {
        controlla(s, 5, kArchivioAg, kPosLetturaAg);
        return false;
    }
    return true;
}

// The detail line's two figures, their patterns read once.
struct FormatiRiga {
    FormatoNumero numero{QStringLiteral("#####")};
    FormatoNumero importo;
    explicit FormatiRiga(const ModelloStampaAgente& m) : importo(profiloEdizione().mascheraConZero(m.formatoRiga)) {}
};

RigaAgente rigaProvvigione(const Provvigione& p, const FormatiRiga& f, NomiConti& nomi)
{
    const Money importo = Money::fromDouble(p.importo);
    QString riga;
    riga.reserve(64);
    accodaADestra(riga, f.numero.intero(p.numero.toLongLong()), 5);
    riga += u' ';
    riga += mostradata(p.data);
    riga += QLatin1StringView("   ");
    accodaASinistra(riga, nomi.nome(p.cliente), 30);
    accodaADestra(riga, f.importo(importo), 14);
    return {riga, importo};
}

// Whether each open item balances in the working year's journal, read once
// per key. False when a read failed (reported).
bool partiteSaldate(const QStringList& chiavi, QHash<QString, bool>& saldate)
{
    if (chiavi.isEmpty())
        return true;
    ArchivioAperto mc;
    if (apriAnnoCorrente(mc, QStringLiteral("mc"), kArchivioMc, kPosAperturaMc) != VmxOk)
        return false;
    const Edition edizione = contesto().sessione.edizione;
    for (const QString& chiave : chiavi) {
        Money saldo;
        // The lines of one key lie together on index 10.
        const int s = vmxLeggiCampi(mc.h, 10, chiave, {"partita", "dare", "avere"}, [&](const VmxCampiLetti& r) {
            if (rtrim(r.text(0)) != chiave)
                return false;
            saldo += unitaPartita(r.number(1), edizione) - unitaPartita(r.number(2), edizione);
            return true;
        });
        if (s != VmxOk && s != VmxNotFound) {
            controlla(s, 5, kArchivioMc, kPosLetturaMc);
            return false;
        }
        saldate.insert(chiave, saldo.isZero());
    }
    return true;
}

// The definitive marking, one unit: each entry locked and read again, marked
// only when it is still what was printed.
void marcaPagate(VmxHandle ag, const std::vector<Provvigione>& stampate, EsitoStampaAgenti& e)
{
    int s = VmxOk;
    {
        Unit unit;
        for (const Provvigione& p : stampate) {
            s = bloccaperaggiornare(ag, p.chiave, kArchivioAg, kPosBloccoMarca, QStringLiteral("la provvigione ") + p.chiave);
            if (s != VmxOk)
                break;
            RecAgente letto;
            QString iv, pk;
            s = VmxGet(ag, 0, VmxFind, p.chiave, iv, pk, letto);
            if (s != VmxOk && s != VmxNotFound) {
                controlla(s, 5, kArchivioAg, kPosBloccoMarca);
                VmxUnlock(ag, p.chiave);
                break;
            }
            const bool invariata = s == VmxOk && rtrim(letto.pagata).isEmpty() && rtrim(letto.agente) == p.agente
                                   && Money::fromDouble(letto.provvigione) == Money::fromDouble(p.importo)
                                   && rtrim(letto.tipopagamento) == p.tipo && rtrim(letto.datadocumento) == p.data
                                   && rtrim(letto.datascadenza) == p.scadenza;
            s = VmxOk;
            if (!invariata) {
                VmxUnlock(ag, p.chiave);
                e.cambiate << formatta(double(p.numero.toLongLong()), QStringLiteral("#####")) + QStringLiteral(" del ")
                                  + mostradata(p.data);
                continue;
            }
            RecAgente scrittura;
            copiaagente(letto, scrittura);
            scrittura.pagata = QStringLiteral("p");
            s = controlla(VmxPut(ag, p.chiave, scrittura, VmxRewrite), 4, kArchivioAg, kPosMarca);
            VmxUnlock(ag, p.chiave);
            if (s != VmxOk)
                break;
            ++e.marcate;
        }
        if (s != VmxOk)
            failUnit(s);
        const int c = unit.commit();
        if (s == VmxOk)
            s = c;
    }
    e.statoMarcatura = s;
    if (s != VmxOk) {
        e.marcate = 0;
        e.cambiate.clear();
        return;
    }
    if (!e.cambiate.isEmpty())
        ui().message(QStringLiteral("Le provvigioni delle fatture seguenti sono state modificate dopo la stampa "
                                    "e non sono state segnate come pagate:\n")
                         + e.cambiate.join(QLatin1Char('\n')),
                     QStringLiteral("Lumera"), Icon::Exclamation);
}

EsitoStampaAgenti stampaCommissioni(const ModelloStampaAgente& m, const RichiestaStampaAgenti& r, bool buonFine,
                                    SuperficieStampa& superficie)
{
    EsitoStampaAgenti e;
    ArchivioAperto ag;
    if (apriAnnoCorrente(ag, QStringLiteral("ag"), kArchivioAg, kPosAperturaAg) != VmxOk) {
        e.letturaFallita = true;
        return e;
    }
    QHash<QString, size_t> sezione;
    QStringList chiavi;
    for (size_t i = 0; i < r.agenti.size(); ++i) {
        sezione.insert(r.agenti[i].chiave, i);
        chiavi << r.agenti[i].chiave;
    }
    const QString dalla = datainversa(r.dalla), alla = datainversa(r.alla);
    // The commissions on collection: every one invoiced by the end date,
    // the start date filters nothing.
    std::vector<Provvigione> scelte;
    if (!leggiProvvigioni(ag.h, chiavi, buonFine ? QString() : dalla, alla, scelte)) {
        e.letturaFallita = true;
        return e;
    }
    if (buonFine) {
        // Examined: unpaid and due by the end date.
        QStringList partite;
        QHash<QString, bool> saldate;
        std::erase_if(scelte, [&](const Provvigione& p) { return p.pagata == u"p" || p.scadenza > alla; });
        for (const Provvigione& p : scelte) {
            if (p.tipo == u"rd") {
                const QString k = partita(p.cliente, p.data, p.numero);
                if (!saldate.contains(k)) {
                    saldate.insert(k, false);
                    partite << k;
                }
            }
        }
        saldate.clear();
        if (!partiteSaldate(partite, saldate)) {
            e.letturaFallita = true;
            return e;
        }
        std::erase_if(scelte, [&](const Provvigione& p) {
            bool dovuta = false;
            if (p.tipo == u"rb")
                dovuta = true;
            if (p.tipo == u"rd" && saldate.value(partita(p.cliente, p.data, p.numero)))
                dovuta = true;
            if (p.importo < 0)
                dovuta = true;
            return !dovuta;
        });
    }

    std::vector<std::vector<RigaAgente>> sezioni(r.agenti.size());
    NomiConti nomi;
    const FormatiRiga formati(m);
    for (const Provvigione& p : scelte)
        sezioni[sezione.value(p.agente)].push_back(rigaProvvigione(p, formati, nomi));
    e = componiStampaAgenti(m, r, sezioni, superficie);
    if (buonFine && r.definitiva && (e.esito == EsitoStampa::Stampato || e.esito == EsitoStampa::SalvatoPdf))
        marcaPagate(ag.h, scelte, e);
    return e;
}

}  // namespace

const ModelloStampaAgente kModelloProvvigioni{
    92, 3, QStringLiteral("PROVVIGIONI AGENTE: "), 31, 30, QStringLiteral("Alla data:  "),
    QStringLiteral(" N. e data fatt.   Cliente                          Provvigione"),
    QStringLiteral("Totale provvigioni: "), QStringLiteral("####,##0.00"), QStringLiteral("###,###,##0.00"),
    QStringLiteral("Stampa provvigioni")};

const ModelloStampaAgente kModelloBuonFine{
    92, 1, QStringLiteral("PROVVIG. A BUON FINE: "), 31, 30, QStringLiteral("Alla data:  "),
    QStringLiteral(" N. e data fatt.   Cliente                          Provvigione"),
    QStringLiteral("Totale provvigioni: "), QStringLiteral("####,##0.00"), QStringLiteral("###,###,##0.00"),
    QStringLiteral("Stampa provvigioni a buon fine")};

QString NomiConti::nome(const QString& chiave)
{
    auto n = nomi_.find(chiave);
    if (n == nomi_.end())
        n = nomi_.insert(chiave, chiave.isEmpty() ? QString() : rtrim(nomeConto(chiave)));
    return *n;
}

QStringList intestazioneAgente(const ModelloStampaAgente& m, const QString& dataStampa, const QString& nomeAgente,
                               const QString& ragioneSociale, const QString& dalla, const QString& alla)
{
    const QString regola = lumera::regola(m.larghezza);
    return {regola,
            QStringLiteral("Data: ") + dataStampa + QString(m.spaziPrimaTitolo, u' ') + m.titolo
                + aSinistra(nomeAgente, m.larghezzaNome) + QStringLiteral("Dalla data: ") + dalla,
            aSinistra(ragioneSociale, 40) + QString(m.spaziPrimaAlla, u' ') + m.didascaliaAlla + alla, regola,
            m.colonne};
}

ControlloStampaAgenti controllaStampaAgenti(bool agenteScelto, const QString& dalla, QString& alla)
{
    if (!agenteScelto) {
        ui().beep();
        return ControlloStampaAgenti::NessunAgente;
    }
    switch (controllaDateGiornale(dalla, alla)) {
    case ControlloDateGiornale::AllaNonValida:
        return ControlloStampaAgenti::AllaNonValida;
    case ControlloDateGiornale::AllaPrimaDiDalla:
        return ControlloStampaAgenti::AllaPrimaDiDalla;
    case ControlloDateGiornale::Valide:
        break;
    }
    return ControlloStampaAgenti::Valide;
}

EsitoStampaAgenti componiStampaAgenti(const ModelloStampaAgente& m, const RichiestaStampaAgenti& r,
                                      const std::vector<std::vector<RigaAgente>>& sezioni, SuperficieStampa& s)
{
    EsitoStampaAgenti e;
    if (r.agenti.empty())
        return e;
    const Contesto& ctx = contesto();
    QString oggi = ctx.sessione.dataoggi;
    if (oggi.isEmpty())
        oggi = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    size_t corrente = 0;
    CorniceStampa c(s);
    c.larghezza = m.larghezza;
    c.titoloReport = m.titoloDocumento;
    c.data = oggi;
    c.contatoreDopoIntestazione = 5;
    c.intestazione = [&](int) {
        return intestazioneAgente(m, oggi, r.agenti[corrente].nome, ctx.sessione.ragionesocialeInUso, r.dalla, r.alla);
    };
    if (!c.inizia(r.anteprima)) {
        e.esito = c.chiudi(QStringList());
        return e;
    }
    const QString formatoTotale = profiloEdizione().mascheraConZero(m.formatoTotale);
    for (corrente = 0; corrente < r.agenti.size(); ++corrente) {
        if (corrente > 0)
            c.paginaNuova();
        Money totale;
        if (corrente < sezioni.size())
            for (const RigaAgente& riga : sezioni[corrente]) {
                c.riga(riga.testo);
                totale += riga.importo;
                ++e.righe;
            }
        c.rigaNonContata(c.regola());
        c.rigaNonContata(m.didascaliaTotale + formatta(totale, formatoTotale));
        e.totali.push_back(totale);
    }
    e.esito = c.chiudi(QStringList());
    return e;
}

EsitoStampaAgenti stampaProvvigioni(const RichiestaStampaAgenti& r, SuperficieStampa& s)
{
    return stampaCommissioni(kModelloProvvigioni, r, false, s);
}

EsitoStampaAgenti stampaProvvigioniBuonFine(const RichiestaStampaAgenti& r, SuperficieStampa& s)
{
    return stampaCommissioni(kModelloBuonFine, r, true, s);
}

}  // namespace lumera
