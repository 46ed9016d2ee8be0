#include "parties/stampeagenti.h"

#include "core/archivi/archivio.h"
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
#include <algorithm>

namespace lumera {

namespace {

// Status-check positions of the reads and of the marking.
constexpr int kPosAperturaAg = 19, kPosAperturaMc = 27;
constexpr int kPosLetturaAg = 2216, kPosLetturaMc = 2217, kPosBloccoMarca = 2218, kPosMarca = 2213;

// A commission as the reports read it.
struct Provvigione {
    QString data, cliente;
    long long numeroFattura = 0;  // as the detail line shows it
    double importo = 0;
    std::uint32_t sezione = 0;  // the place of its agent among the chosen
    std::uint32_t testi = 0;    // its texts of the collection print, when read
};

// The texts only the collection print looks at (its open items and marks),
// apart: the plain print's entries stay small to gather and to sort. The
// entry's key, invoice number and open item's key as read, one after the
// other in the shared `grezzi`: no text of their own per entry.
struct TestiIncasso {
    std::size_t inizio = 0;
    std::uint32_t chiave = 0, numero = 0, partita = 0;  // their lengths
    QString tipo, scadenza, pagata;
};

struct TestiIncassi {
    std::vector<TestiIncasso> voci;
    std::string grezzi;

    QByteArrayView chiave(const TestiIncasso& t) const { return {grezzi.data() + t.inizio, qsizetype(t.chiave)}; }
    QByteArrayView numero(const TestiIncasso& t) const
    {
        return {grezzi.data() + t.inizio + t.chiave, qsizetype(t.numero)};
    }
    QByteArrayView partita(const TestiIncasso& t) const
    {
        return {grezzi.data() + t.inizio + t.chiave + t.numero, qsizetype(t.partita)};
    }
};

// A stored date "yyyymmdd" as a number that sorts as its text does; -1 for
// any other text.
int giornoNumerico(QByteArrayView data)
{
    if (data.size() != 8)
        return -1;
    int n = 0;
    for (char c : data) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The chosen agents' entries dated from `dalla` to `alla` ("yyyymmdd"), as
// index 2 gives them (date, then key; an entry without a date is not on it),
// from one read in key order, into `out` (what it held replaced); the
// collection print's texts into `testi` only with `perIncasso`. False when
// the read failed (reported).
bool leggiProvvigioni(VmxHandle ag, const std::vector<VoceAgente>& agenti, const QString& dalla, const QString& alla,
                      bool perIncasso, std::vector<Provvigione>& out, TestiIncassi& testi)
{
    QStringList chiavi;
    for (const VoceAgente& a : agenti)
        chiavi << a.chiave;
    const ChiaviScelte scelte(chiavi);
    const QByteArray inizio = dalla.toUtf8(), fine = alla.toUtf8();
    TestoRipetuto data, cliente, tipo, scadenza, pagata;
    std::vector<Provvigione> lette;
    // Each entry's date as a number above its place in the read: sorted,
    // the date order with the key order within a day. A date of another
    // form sorts them all by their texts instead.
    std::vector<std::uint64_t> ordine;
    bool dateNumeriche = true;
    QStringList campi{QStringLiteral("agente"), QStringLiteral("datadocumento"), QStringLiteral("numerofattura"),
                      QStringLiteral("cliente"), QStringLiteral("provvigione")};
    if (perIncasso)
        campi << QStringLiteral("tipopagamento") << QStringLiteral("datascadenza") << QStringLiteral("pagata");
    const int s = vmxLeggiCampiDove(ag, campi, {{QStringLiteral("agente"), chiavi}}, [&](const VmxCampiLetti& r) {
        const QByteArrayView giorno = r.bytes(1);
        const QByteArrayView senzaBlanchi = senzaBlanchiFinali(giorno);
        if (giorno.isEmpty() || senzaBlanchi < QByteArrayView(inizio) || senzaBlanchi > QByteArrayView(fine))
            return true;
        const int a = scelte.posto(r.bytes(0));
        if (a < 0)
            return true;
        const int n = giornoNumerico(senzaBlanchi);
        dateNumeriche = dateNumeriche && n >= 0;
        ordine.push_back(std::uint64_t(std::uint32_t(n)) << 32 | lette.size());
        Provvigione& p = lette.emplace_back();
        p.sezione = std::uint32_t(a);
        p.data = data(giorno);
        const QByteArrayView numero = senzaBlanchiFinali(r.bytes(2));
        p.numeroFattura = numeroDi(numero);
        p.cliente = cliente(r.bytes(3));
        p.importo = r.number(4);
        if (perIncasso) {
            p.testi = std::uint32_t(testi.voci.size());
            TestiIncasso& t = testi.voci.emplace_back();
            t.inizio = testi.grezzi.size();
            const QByteArrayView chiave = r.primaryKeyBytes(), conto = senzaBlanchiFinali(r.bytes(3));
            t.chiave = std::uint32_t(chiave.size());
            t.numero = std::uint32_t(numero.size());
            for (QByteArrayView parte : {chiave, numero})
                testi.grezzi.append(parte.data(), size_t(parte.size()));
            accodaPartita(testi.grezzi, conto, senzaBlanchi, numero);
            t.partita = std::uint32_t(testi.grezzi.size() - t.inizio - t.chiave - t.numero);
            t.tipo = tipo(r.bytes(5));
            t.scadenza = scadenza(r.bytes(6));
            t.pagata = pagata(r.bytes(7));
        }
        return true;
    });
    if (s != VmxOk && s != VmxNotFound) {
        controlla(s, Operazione::lettura, kArchivioAg, kPosLetturaAg);
        return false;
    }
    if (dateNumeriche && std::is_sorted(ordine.begin(), ordine.end())) {
        out = std::move(lette);
        return true;
    }
    if (dateNumeriche)
        std::sort(ordine.begin(), ordine.end());
    else
        std::stable_sort(ordine.begin(), ordine.end(), [&](std::uint64_t x, std::uint64_t y) {
            return lette[std::uint32_t(x)].data < lette[std::uint32_t(y)].data;
        });
    out.clear();
    out.reserve(lette.size());
    for (std::uint64_t o : ordine)
        out.push_back(std::move(lette[std::uint32_t(o)]));
    return true;
}

// The detail line's two figures, their patterns read once.
struct FormatiRiga {
    FormatoNumero numero{QStringLiteral("#####")};
    FormatoNumero importo;
    explicit FormatiRiga(const ModelloStampaAgente& m) : importo(profiloEdizione().mascheraConZero(m.formatoRiga)) {}
};

RigaAgente componiRigaProvvigione(long long numeroFattura, const QString& data, const QString& nome, double valore,
                                  const FormatiRiga& f)
{
    const Money importo = Money::fromDouble(valore);
    QString riga;
    riga.reserve(64);
    f.numero.accodaInteroADestra(riga, numeroFattura, 5);
    riga += u' ';
    accodaDataMostrata(riga, data);
    riga += QLatin1StringView("   ");
    accodaNomeEImporto(riga, nome, f.importo, importo);
    return {riga, importo};
}

RigaAgente rigaProvvigione(const Provvigione& p, const FormatiRiga& f, NomiConti& nomi)
{
    return componiRigaProvvigione(p.numeroFattura, p.data, nomi.nome(p.cliente), p.importo, f);
}

}  // namespace

RigaAgente rigaProvvigioneStampata(const ModelloStampaAgente& m, long long numeroFattura, const QString& data,
                                   const QString& nome, double importo)
{
    return componiRigaProvvigione(numeroFattura, data, nome, importo, FormatiRiga(m));
}

void accodaNomeEImporto(QString& riga, const QString& nome, const FormatoNumero& formato, Money importo)
{
    accodaASinistra(riga, nome, 30);
    const qsizetype inizio = riga.size();
    formato.accodaADestra(riga, importo, 14);
    staccaDallaPrecedente(riga, inizio);
}

namespace {

// Index 10 of the journal holds an item's key cut to this many characters.
constexpr int kLarghezzaPartita = 19;

// An item's key as index 10 sorts it: its first kLarghezzaPartita
// characters, trailing blanks off; `cut` holds it when it is not `p` itself.
QByteArrayView formaIndicePartita(QByteArrayView p, QByteArray& cut)
{
    if (p.size() <= kLarghezzaPartita)
        return p;
    const QList<uint> c = QString::fromUtf8(p).toUcs4();
    if (c.size() <= kLarghezzaPartita)
        return p;
    cut = rtrim(QString::fromUcs4(reinterpret_cast<const char32_t*>(c.constData()), kLarghezzaPartita)).toUtf8();
    return cut;
}

// The lines of one item, read by its key alone: VmxOk or the failed read's status.
int saldoPartita(VmxHandle mc, const QString& chiave, Edition edizione, Money& saldo)
{
    const int s = vmxLeggiCampi(mc, 10, chiave, {"partita", "dare", "avere"}, [&](const VmxCampiLetti& r) {
        if (rtrim(r.text(0)) != chiave)
            return false;
        saldo += unitaPartita(r.number(1), edizione) - unitaPartita(r.number(2), edizione);
        return true;
    });
    return s == VmxNotFound ? int(VmxOk) : s;
}

// Whether each open item of `chiavi` (UTF-8, sorted as bytes, each once)
// balances in the working year's journal, into `saldate`. The lines of one
// key lie together on index 10, in the keys' order. Many keys: the index is
// walked from the first key, its lines matched against the keys in turn;
// past a run of lines of other items the walk starts again at the next key.
// A few keys, or a key longer than the index holds: each read alone. False
// when a read failed (reported).
bool partiteSaldate(const std::vector<QByteArrayView>& chiavi, std::vector<char>& saldate)
{
    constexpr int kEstraneePrimaDiSaltare = 32;
    constexpr size_t kChiaviDaSoleFinoA = 64;
    saldate.assign(chiavi.size(), 1);
    if (chiavi.empty())
        return true;
    ArchivioAperto mc;
    if (apriAnnoCorrente(mc, kArchivioMc, kPosAperturaMc) != VmxOk)
        return false;
    const Edition edizione = contesto().sessione.edizione;
    const auto fallita = [](int s) {
        controlla(s, Operazione::lettura, kArchivioMc, kPosLetturaMc);
        return false;
    };
    std::vector<size_t> corte;  // the keys walked for
    for (size_t k = 0; k < chiavi.size(); ++k) {
        if (chiavi.size() > kChiaviDaSoleFinoA && chiavi[k].size() <= kLarghezzaPartita) {
            corte.push_back(k);
            continue;
        }
        Money saldo;
        if (const int s = saldoPartita(mc.h, QString::fromUtf8(chiavi[k]), edizione, saldo); s != VmxOk)
            return fallita(s);
        saldate[k] = saldo.isZero();
    }
    size_t i = 0;
    Money saldo;  // of corte[i], so far
    bool chiusa = false;  // no more lines of corte[i] count
    QByteArray cut;
    while (i < corte.size()) {
        bool salta = false;
        int estranee = 0;
        const int s = vmxLeggiCampi(mc.h, 10, QString::fromUtf8(chiavi[corte[i]]), {"partita", "dare", "avere"},
                                    [&](const VmxCampiLetti& r) {
            const QByteArrayView p = senzaBlanchiFinali(r.bytes(0));
            const QByteArrayView posto = formaIndicePartita(p, cut);
            while (i < corte.size() && QByteArrayView(chiavi[corte[i]]) < posto) {
                saldate[corte[i]] = saldo.isZero();
                saldo = Money();
                ++i;
                estranee = 0;
                chiusa = false;
            }
            if (i == corte.size())
                return false;
            const QByteArrayView k(chiavi[corte[i]]);
            // A longer item cut to the key's form ends the key's lines, as
            // a read of that key alone stops there.
            if (posto == k && p != k)
                chiusa = true;
            if (p == k && !chiusa) {
                saldo += unitaPartita(r.number(1), edizione) - unitaPartita(r.number(2), edizione);
                estranee = 0;
                return true;
            }
            // Lines of other items before the key: none of its own read yet.
            if (k > posto && ++estranee > kEstraneePrimaDiSaltare) {
                salta = true;
                return false;
            }
            return true;
        });
        if (s != VmxOk && s != VmxNotFound)
            return fallita(s);
        if (!salta)
            break;
    }
    if (i < corte.size())
        saldate[corte[i]] = saldo.isZero();  // the index ended: the keys after it have no lines
    return true;
}

// The definitive marking, one unit: each entry locked and read again, marked
// only when it is still what was printed.
void marcaPagate(VmxHandle h, const std::vector<VoceAgente>& agenti, const std::vector<Provvigione>& stampate,
                 const TestiIncassi& testi, EsitoStampaAgenti& e)
{
    const Archivio<RecAgente> ag(h);
    int s = VmxOk;
    {
        Unit unit;
        for (const Provvigione& stampata : stampate) {
            const TestiIncasso& p = testi.voci[stampata.testi];
            const QString chiave = QString::fromUtf8(testi.chiave(p));
            const QString& agente = agenti[stampata.sezione].chiave;
            s = ag.bloccaPerAggiornare(chiave, kPosBloccoMarca, QStringLiteral("la provvigione ") + chiave);
            if (s != VmxOk)
                break;
            const Letto<RecAgente> lettura = ag.leggi(chiave, mancanteAmmesso(kPosBloccoMarca));
            if (!lettura.trovato() && !lettura.mancante()) {
                s = lettura.stato;
                ag.sblocca(chiave);
                break;
            }
            const RecAgente& letto = lettura.record;
            const bool invariata = lettura.trovato() && rtrim(letto.pagata).isEmpty() && rtrim(letto.agente) == agente
                                   && Money::fromDouble(letto.provvigione) == Money::fromDouble(stampata.importo)
                                   && rtrim(letto.tipopagamento) == p.tipo && rtrim(letto.datadocumento) == stampata.data
                                   && rtrim(letto.datascadenza) == p.scadenza;
            s = VmxOk;
            if (!invariata) {
                ag.sblocca(chiave);
                e.cambiate << formatta(double(QString::fromUtf8(testi.numero(p)).toLongLong()), QStringLiteral("#####")) + QStringLiteral(" del ")
                                  + mostradata(stampata.data);
                continue;
            }
            RecAgente scrittura;
            copiaagente(letto, scrittura);
            scrittura.pagata = QStringLiteral("p");
            s = ag.riscrivi(chiave, scrittura, kPosMarca);
            ag.sblocca(chiave);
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
    if (apriAnnoCorrente(ag, kArchivioAg, kPosAperturaAg) != VmxOk) {
        e.letturaFallita = true;
        return e;
    }
    const QString dalla = datainversa(r.dalla), alla = datainversa(r.alla);
    // The commissions on collection: every one invoiced by the end date,
    // the start date filters nothing.
    std::vector<Provvigione> scelte;
    TestiIncassi testi;
    if (!leggiProvvigioni(ag.h, r.agenti, buonFine ? QString() : dalla, alla, buonFine, scelte, testi)) {
        e.letturaFallita = true;
        return e;
    }
    if (buonFine) {
        // Examined: unpaid and due by the end date.
        const auto testiDi = [&](const Provvigione& p) -> const TestiIncasso& { return testi.voci[p.testi]; };
        std::erase_if(scelte, [&](const Provvigione& p) {
            return testiDi(p).pagata == u"p" || testiDi(p).scadenza > alla;
        });
        // Each "rd" entry's open item, each key once, sorted for the walk
        // of the journal; `partitaDi`: an entry's place among them (-1 none).
        std::vector<std::pair<QByteArrayView, std::uint32_t>> perChiave;
        for (std::uint32_t i = 0; i < std::uint32_t(scelte.size()); ++i)
            if (testiDi(scelte[i]).tipo == u"rd")
                perChiave.emplace_back(testi.partita(testiDi(scelte[i])), i);
        std::sort(perChiave.begin(), perChiave.end());
        std::vector<QByteArrayView> partite;
        std::vector<int> partitaDi(scelte.size(), -1);
        for (auto& [k, i] : perChiave) {
            if (partite.empty() || partite.back() != k)
                partite.push_back(k);
            partitaDi[i] = int(partite.size()) - 1;
        }
        std::vector<char> saldate;
        if (!partiteSaldate(partite, saldate)) {
            e.letturaFallita = true;
            return e;
        }
        size_t dovute = 0;
        for (size_t i = 0; i < scelte.size(); ++i) {
            const int k = partitaDi[i];
            if (testiDi(scelte[i]).tipo == u"rb" || (k >= 0 && saldate[size_t(k)]) || scelte[i].importo < 0) {
                if (dovute != i)
                    scelte[dovute] = std::move(scelte[i]);
                ++dovute;
            }
        }
        scelte.resize(dovute);
    }

    std::vector<std::vector<std::uint32_t>> sezioni(r.agenti.size());
    for (std::uint32_t i = 0; i < std::uint32_t(scelte.size()); ++i)
        sezioni[scelte[i].sezione].push_back(i);
    NomiConti nomi;
    const FormatiRiga formati(m);
    e = componiStampaAgenti(m, r, sezioni, [&](std::uint32_t i) { return rigaProvvigione(scelte[i], formati, nomi); },
                            superficie);
    if (buonFine && r.definitiva && (e.esito == EsitoStampa::Stampato || e.esito == EsitoStampa::SalvatoPdf))
        marcaPagate(ag.h, r.agenti, scelte, testi, e);
    return e;
}

}  // namespace

const ModelloStampaAgente kModelloProvvigioni{
    .larghezza = 92,
    .spaziPrimaTitolo = 3,
    .titolo = QStringLiteral("PROVVIGIONI AGENTE: "),
    .larghezzaNome = 31,
    .spaziPrimaAlla = 30,
    .didascaliaAlla = QStringLiteral("Alla data:  "),
    .colonne = QStringLiteral(" N. e data fatt.   Cliente                          Provvigione"),
    .didascaliaTotale = QStringLiteral("Totale provvigioni: "),
    .formatoRiga = QStringLiteral("####,##0.00"),
    .formatoTotale = QStringLiteral("###,###,##0.00"),
    .titoloDocumento = QStringLiteral("Stampa provvigioni"),
};

const ModelloStampaAgente kModelloBuonFine{
    .larghezza = 92,
    .spaziPrimaTitolo = 1,
    .titolo = QStringLiteral("PROVVIG. A BUON FINE: "),
    .larghezzaNome = 31,
    .spaziPrimaAlla = 30,
    .didascaliaAlla = QStringLiteral("Alla data:  "),
    .colonne = QStringLiteral(" N. e data fatt.   Cliente                          Provvigione"),
    .didascaliaTotale = QStringLiteral("Totale provvigioni: "),
    .formatoRiga = QStringLiteral("####,##0.00"),
    .formatoTotale = QStringLiteral("###,###,##0.00"),
    .titoloDocumento = QStringLiteral("Stampa provvigioni a buon fine"),
};

const QString& TestoRipetuto::operator()(QByteArrayView stored)
{
    const QByteArrayView v = senzaBlanchiFinali(stored);
    if (testo_.isNull() || std::string_view(v.data(), size_t(v.size())) != ultimo_) {
        ultimo_.assign(v.data(), size_t(v.size()));
        testo_ = QString::fromUtf8(v);
        if (testo_.isNull())  // an empty text is shared too
            testo_ = QLatin1StringView("");
    }
    return testo_;
}

ChiaviScelte::ChiaviScelte(const QStringList& chiavi)
{
    indice_.riserva(size_t(chiavi.size()));
    for (int i = 0; i < int(chiavi.size()); ++i)
        if (indice_.inserisci(rtrim(chiavi[i]).toUtf8()).second)
            posti_.push_back(i);  // a key chosen twice: its first place
    const std::size_t vuota = indice_.trova(QByteArrayView());
    postoVuota_ = vuota == IndiceCodici::npos ? -1 : posti_[vuota];
}

long long numeroDi(QByteArrayView testo)
{
    if (testo.isEmpty() || testo.size() > 18)
        return testo.toLongLong();
    long long n = 0;
    for (char c : testo) {
        if (c < '0' || c > '9')
            return testo.toLongLong();
        n = n * 10 + (c - '0');
    }
    return n;
}

int ChiaviScelte::posto(QByteArrayView stored) const
{
    const QByteArrayView chiave = senzaBlanchiFinali(stored);
    if (chiave.isEmpty())
        return postoVuota_;
    const std::size_t i = indice_.trova(chiave);
    return i == IndiceCodici::npos ? -1 : posti_[i];
}

const QString& NomiConti::nome(const QString& chiave)
{
    if (!primo_ && chiave == ultimaChiave_)
        return ultimoNome_;
    primo_ = false;
    ultimaChiave_ = chiave;
    ultimoNome_ = chiave.isEmpty() ? QString() : descrizioni_.nome(chiave);
    return ultimoNome_;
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
        rifiutoConMotivo(QStringLiteral("Scegliere l'agente"));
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
                                      const std::vector<std::vector<std::uint32_t>>& sezioni,
                                      const std::function<RigaAgente(std::uint32_t)>& riga, SuperficieStampa& s)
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
    // The section's heading, the same on each of its pages.
    const auto intestazioneDi = [&](size_t i) {
        return intestazioneAgente(m, oggi, r.agenti[i].nome, ctx.sessione.ragionesocialeInUso, r.dalla, r.alla);
    };
    QStringList testa = intestazioneDi(0);
    c.intestazione = [&](int) { return testa; };
    if (!c.inizia(r.anteprima)) {
        e.esito = c.chiudi(QStringList());
        return e;
    }
    const QString formatoTotale = profiloEdizione().mascheraConZero(m.formatoTotale);
    for (corrente = 0; corrente < r.agenti.size(); ++corrente) {
        if (corrente > 0) {
            testa = intestazioneDi(corrente);
            c.paginaNuova();
        }
        Money totale;
        if (corrente < sezioni.size())
            for (std::uint32_t i : sezioni[corrente]) {
                const RigaAgente l = riga(i);
                c.riga(l.testo);
                totale += l.importo;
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
