#include "ledger/accountcard.h"

#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/currency.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/status.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "printing/report_frame.h"

#include <QDate>
#include <string_view>
#include <vector>

namespace lumera {

namespace {

constexpr int kLarghezzaScheda = 95;
const QString kRigaColonne1 = QStringLiteral("Data reg.    N. e data doc.   Prot.");
const QString kRigaColonne2 =
    QStringLiteral("           Descrizione movimento                         Dare         Avere          Saldo");

QString blanchi(int n) { return QString(std::max(0, n), QLatin1Char(' ')); }

// Right-aligned in `n` with at least one blank in front (a sign place).
QString conSegno(const QString& t, int n) { return QLatin1Char(' ') + aDestra(t, n - 1); }

// A protocol: one blank and its number, left-aligned in 6; blank for none.
QString protocolloColonna(const QString& protocollo)
{
    const QString n = numeroIniziale(protocollo);
    if (n == QLatin1String("0"))
        return blanchi(6);
    const QString t = QLatin1Char(' ') + n;
    return t.size() >= 6 ? t : t + blanchi(6 - int(t.size()));
}

// Lire converted from Euro show a zero blank, the edition's own Lire a "0".
QString modelloImporto(const ValutaSchede& v, const QString& mascheraEuro)
{
    const ProfiloEdizione& p = profiloValuta(v.lire());
    return v.convertita ? p.maschera(mascheraEuro) : p.mascheraConZero(mascheraEuro);
}

QString modelloSaldo(const ValutaSchede& v) { return modelloImporto(v, QStringLiteral("###,###,##0.00")); }

QString modelloTotali(const ValutaSchede& v) { return modelloImporto(v, QStringLiteral("####,###,##0.00")); }

}  // namespace

Money ValutaSchede::importo(double memorizzato) const
{
    const Money m = Money::fromDouble(memorizzato);
    if (!convertita)
        return m;
    const double f = fattore == 0 ? 1 : fattore;
    return profiloEdizione(edizione).inSecondaValuta(m, f);
}

QString numeroIniziale(const QString& testo)
{
    int i = 0;
    while (i < testo.size() && testo[i] == QLatin1Char(' '))
        ++i;
    int n = i;
    while (n < testo.size() && testo[n].unicode() >= '0' && testo[n].unicode() <= '9')
        ++n;
    while (i < n - 1 && testo[i] == QLatin1Char('0'))
        ++i;
    return n == i ? QStringLiteral("0") : testo.mid(i, n - i);
}

QString dataColonna(const QString& memorizzata)
{
    return memorizzata.trimmed().isEmpty() ? blanchi(10) : aSinistra(mostradata(memorizzata), 10);
}

namespace {

QString mascheraImporto(bool lire) { return profiloValuta(lire).maschera(QStringLiteral("##,###,##0.00")); }

// The line amount added to a line being built.
void accodaImportoColonna(QString& riga, Money importo, const FormatoNumero& formato)
{
    if (importo.isZero())
        riga.resize(riga.size() + 14, QLatin1Char(' '));
    else
        formato.accodaADestra(riga, importo, 14);
}

// dataColonna() added to a line being built.
void accodaDataColonna(QString& riga, const QString& memorizzata)
{
    if (QStringView(memorizzata).trimmed().isEmpty())
        riga.resize(riga.size() + 10, QLatin1Char(' '));
    else if (memorizzata.size() == 8)
        accodaDataMostrata(riga, memorizzata);  // ten characters
    else
        accodaASinistra(riga, mostradata(memorizzata), 10);
}

}  // namespace

QString importoColonna(Money importo, const ValutaSchede& v)
{
    // The two masks read once: the views call this for every row.
    static const FormatoNumero euro(mascheraImporto(false)), lire(mascheraImporto(true));
    QString riga;
    accodaImportoColonna(riga, importo, v.lire() ? lire : euro);
    return riga;
}

ComposizioneScheda::ComposizioneScheda(const ValutaSchede& v)
    : importo_(mascheraImporto(v.lire())), saldo_(modelloSaldo(v))
{
}

QString ComposizioneScheda::prima(const RecMovContabili& m) const
{
    QString riga;
    riga.reserve(48);
    accodaDataColonna(riga, m.dataregistrazione);
    riga += QLatin1Char(' ');  // conSegno()
    accodaADestra(riga, numeroIniziale(m.numerodocumento), 6);
    riga += QLatin1Char(' ');
    accodaDataColonna(riga, m.datadocumento);
    riga += QLatin1Char(' ');
    riga += protocolloColonna(m.protocollo);
    return riga;
}

QString ComposizioneScheda::seconda(const RecMovContabili& m, Money dare, Money avere, Money saldo) const
{
    QString riga;
    riga.reserve(96);
    riga.resize(11, QLatin1Char(' '));
    accodaASinistra(riga, m.descrizione, 36);
    accodaImportoColonna(riga, dare, importo_);
    accodaImportoColonna(riga, avere, importo_);
    saldo_.accodaADestra(riga, saldo, 15);
    return riga;
}

FigureConto figureConto(const RecPianoConti& voce, Edition edizione)
{
    const QString modello = profiloEdizione(edizione).mascheraConZero(QStringLiteral("###,###,##0.00"));
    auto f = [&](double x) { return formatta(Money::fromDouble(x), modello); };
    return {f(voce.saldoiniziale), f(voce.progdare), f(voce.progavere), f(voce.saldo)};
}

QString rigaVistaScheda(const RecMovContabili& m, Edition edizione)
{
    const ValutaSchede v{edizione, false, 1};
    const QString giorno = datadiritta(m.dataregistrazione);
    const QString ggmm = aSinistra(giorno.left(2) + QLatin1Char('/') + giorno.mid(2, 2), 5);
    return ggmm + conSegno(numeroIniziale(m.numerodocumento), 7) + QLatin1Char(' ') + dataColonna(m.datadocumento)
           + protocolloColonna(m.protocollo) + QLatin1Char(' ') + aSinistra(m.descrizione, 36)
           + importoColonna(v.importo(m.dare), v) + importoColonna(v.importo(m.avere), v);
}

ElencoScheda righeScheda(VmxHandle mc, const QString& conto, const QString& dalla, Edition edizione)
{
    ElencoScheda e;
    // The find returns a line only when one is dated exactly on the date.
    const Letto<RecMovContabili> primo = Archivio<RecMovContabili>(mc).trova(11, conto + dalla);
    if (primo.trovato()) {
        if (primo.record.sottoconto == conto && primo.record.dataregistrazione >= dalla)
            e.righe << rigaVistaScheda(primo.record, edizione);
    } else if (!primo.mancante()) {
        controlla(primo.stato, Operazione::lettura, kArchivioMc, 1097);
        e.letturaFallita = true;
        return e;
    }
    RecMovContabili m;
    int contate = 0;
    const int fine = scorri(
        mc, 11, m,
        [&](const QString& indice, const QString&) {
            if (contate >= kRigheVistaScheda || indice.left(5) != conto || m.sottoconto != conto)
                return false;
            if (m.dataregistrazione < dalla)
                return true;
            e.righe << rigaVistaScheda(m, edizione);
            ++contate;
            return true;
        },
        kArchivioMc, 1097);
    e.letturaFallita = fine != VmxOk && fine != VmxNotFound;
    return e;
}

bool tipoDellaScelta(SceltaSchede scelta, const QString& tipo)
{
    switch (scelta) {
    case SceltaSchede::TuttiISottoconti:
        return tipo == QLatin1String("s");
    case SceltaSchede::TuttiIClienti:
        return tipo == QLatin1String("c");
    case SceltaSchede::TuttiIFornitori:
        return tipo == QLatin1String("f") || tipo == QLatin1String("ag");
    case SceltaSchede::SoloUnSottoconto:
        break;
    }
    return false;
}

bool chiudeDopoStampa(SceltaSchede scelta, bool convertita)
{
    return scelta != SceltaSchede::SoloUnSottoconto && !convertita;
}

TotaliScheda scorriScheda(VmxHandle mc, const QString& conto, const RecPianoConti& voce, const ParametriScheda& p,
                          const RigaScheda& riga)
{
    TotaliScheda t;
    const Money iniziale = p.valuta.importo(voce.saldoiniziale);
    t.saldo = iniziale;
    const QByteArray chiave = conto.toUtf8(), primoGiorno = (p.anno + QStringLiteral("0101")).toUtf8(),
                     dalla = p.dalla.toUtf8(), alla = p.alla.toUtf8(), apertura = p.dataapertura.toUtf8();
    auto vista = [](QByteArrayView b) { return std::string_view(b.data(), size_t(b.size())); };
    const bool aperturaRegistrata = p.bilancioapertura == QLatin1String("n");
    bool compensata = false;
    RecMovContabili m;
    m.sottoconto = conto;
    // Only the fields the card needs, straight from the index (the rows'
    // texts only when the lines are printed).
    QStringList campi{QStringLiteral("sottocontodata"), QStringLiteral("sottoconto"),
                      QStringLiteral("dataregistrazione"), QStringLiteral("tiporegistrazione"),
                      QStringLiteral("dare"), QStringLiteral("avere")};
    if (riga)
        campi << QStringLiteral("numerodocumento") << QStringLiteral("datadocumento") << QStringLiteral("protocollo")
              << QStringLiteral("descrizione");
    // The bare account key sorts before every line of the account.
    const int s = vmxLeggiCampi(mc, 11, conto, campi, [&](const VmxCampiLetti& r) {
        if (!r.bytes(0).startsWith(chiave) || vista(r.bytes(1)) != vista(chiave))
            return false;
        const std::string_view data = vista(r.bytes(2));
        const Money dare = p.valuta.importo(r.number(4)), avere = p.valuta.importo(r.number(5));
        if (data >= vista(primoGiorno))
            t.saldo += dare - avere;
        if (aperturaRegistrata && !compensata && data == vista(apertura) && vista(r.bytes(3)) == "ap") {
            // The opening registration carries the opening balance again.
            compensata = true;
            t.saldo -= iniziale;
        }
        if (data < vista(dalla) || data > vista(alla))
            return true;
        if (riga) {
            m.dataregistrazione = r.text(2);
            m.tiporegistrazione = r.text(3);
            m.dare = r.number(4);
            m.avere = r.number(5);
            m.numerodocumento = r.text(6);
            m.datadocumento = r.text(7);
            m.protocollo = r.text(8);
            m.descrizione = r.text(9);
            riga(m, dare, avere, t.saldo);
        }
        t.dare += dare;
        t.avere += avere;
        ++t.righe;
        return true;
    });
    contesto().archivi.statoarchivio = s;
    if (s != VmxOk && s != VmxNotFound) {
        controllaerrore(Operazione::lettura, kArchivioMc, p.posizione);
        t.letturaFallita = true;
    }
    return t;
}

std::map<QString, TotaliScheda> totaliSchede(VmxHandle mc, const std::map<QString, RecPianoConti>& conti,
                                             const ParametriScheda& p)
{
    struct Conto {
        TotaliScheda t;
        Money iniziale, anno;
        bool apertura = false;
    };
    // Account keys are five digits: a slot per key.
    std::vector<Conto> posti;
    std::vector<int> posto(kNumeriConto, -1);
    std::map<QString, TotaliScheda> esito;
    for (const auto& [chiave, voce] : conti) {
        bool ok = false;
        const int n = chiave.toInt(&ok);
        if (!ok || n < 0 || n >= kNumeriConto || chiave.size() != 5)
            continue;
        posto[size_t(n)] = int(posti.size());
        Conto c;
        c.iniziale = p.valuta.importo(voce.saldoiniziale);
        posti.push_back(c);
    }
    auto vista = [](QByteArrayView b) { return std::string_view(b.data(), size_t(b.size())); };
    const QByteArray primoGiorno = (p.anno + QStringLiteral("0101")).toUtf8(), dalla = p.dalla.toUtf8(),
                     alla = p.alla.toUtf8(), apertura = p.dataapertura.toUtf8();
    const bool aperturaRegistrata = p.bilancioapertura == QLatin1String("n");
    const int s = vmxLeggiCampi(
        mc, 0, QString(),
        {QStringLiteral("sottoconto"), QStringLiteral("dataregistrazione"), QStringLiteral("tiporegistrazione"),
         QStringLiteral("dare"), QStringLiteral("avere")},
        [&](const VmxCampiLetti& r) {
            const int n = numeroChiaveConto(r.bytes(0));
            if (n < 0 || posto[size_t(n)] < 0)
                return true;
            Conto& c = posti[size_t(posto[size_t(n)])];
            const std::string_view data = vista(r.bytes(1));
            const Money dare = p.valuta.importo(r.number(3)), avere = p.valuta.importo(r.number(4));
            if (data >= vista(primoGiorno))
                c.anno += dare - avere;
            if (aperturaRegistrata && data == vista(apertura) && vista(r.bytes(2)) == "ap")
                c.apertura = true;
            if (data >= vista(dalla) && data <= vista(alla)) {
                c.t.dare += dare;
                c.t.avere += avere;
                ++c.t.righe;
            }
            return true;
        });
    contesto().archivi.statoarchivio = s;
    const bool fallita = s != VmxOk && s != VmxNotFound;
    if (fallita)
        controllaerrore(Operazione::lettura, kArchivioMc, p.posizione);
    for (const auto& [chiave, voce] : conti) {
        bool ok = false;
        const int n = chiave.toInt(&ok);
        if (!ok || n < 0 || n >= kNumeriConto || chiave.size() != 5 || posto[size_t(n)] < 0)
            continue;
        Conto& c = posti[size_t(posto[size_t(n)])];
        c.t.saldo = c.iniziale + c.anno - (c.apertura ? c.iniziale : Money());
        c.t.letturaFallita = fallita;
        esito.emplace(chiave, c.t);
    }
    return esito;
}

QStringList intestazioneScheda(const RichiestaSchede& r, const QString& descrizione, int pagina)
{
    const QString regola = lumera::regola(kLarghezzaScheda);
    // Page 1 reads "Pag. 1", the later pages "Pag.  2".
    const QString pag = (pagina == 1 ? QStringLiteral("Pag.") : QStringLiteral("Pag. ")) + Str(double(pagina));
    return {regola,
            QStringLiteral("Data: ") + r.dataStampa + blanchi(22) + QStringLiteral("SCHEDA CONTABILE") + blanchi(6)
                + QStringLiteral("Dalla data: ") + r.dallaData + blanchi(6) + pag,
            aSinistra(r.ragionesociale, 40) + blanchi(20) + QStringLiteral("Alla  data: ") + r.allaData,
            QStringLiteral("Conto: ") + descrizione,
            regola,
            kRigaColonne1,
            kRigaColonne2,
            QStringLiteral(" ")};
}

EsitoSchede stampaSchede(const RichiestaSchede& r, VmxHandle mc, VmxHandle pc, SuperficieStampa& superficie)
{
    EsitoSchede esito;
    const ValutaSchede& v = r.valuta;

    // The accounts to print, in description order.
    std::vector<std::pair<QString, RecPianoConti>> conti;
    RecPianoConti voce;
    if (r.scelta == SceltaSchede::SoloUnSottoconto) {
        const int s = leggiConto(r.conto, 0, voce, pc);
        if (s != VmxOk) {
            controlla(s, Operazione::lettura, kArchivioPc, 1043);
            esito.letturaFallita = true;
            return esito;
        }
        conti.emplace_back(r.conto, voce);
    } else {
        const int s = scorriDa(
            pc, 1, QString(), voce,
            [&](const QString&, const QString& chiave) {
                if (tipoDellaScelta(r.scelta, voce.tipo)
                    && (!r.soloConSaldo || !Money::fromDouble(voce.saldo).isZero()))
                    conti.emplace_back(chiave, voce);
                return true;
            },
            kArchivioPc, 1043);
        if (s != VmxOk && s != VmxNotFound) {
            esito.letturaFallita = true;
            return esito;
        }
        if (conti.empty()) {
            esito.nessunConto = true;
            return esito;
        }
    }

    ParametriScheda p;
    p.anno = r.anno;
    p.dalla = datainversa(r.dallaData);
    p.alla = datainversa(r.allaData);
    p.bilancioapertura = r.bilancioapertura;
    p.dataapertura = r.dataapertura;
    p.valuta = v;

    size_t corrente = 0;
    int primaPagina = 1;  // the frame's page on which the current card began
    CorniceStampa c(superficie);
    c.larghezza = kLarghezzaScheda;
    c.titoloReport = QStringLiteral("SCHEDA CONTABILE");
    c.limiteRighe = r.righePagina > 0 ? r.righePagina : 65;
    c.contatoreDopoIntestazione = 8;
    // The totals block follows the last line without a page check.
    c.righeDopoLimite = 6;
    c.intestazione = [&](int pagina) {
        ++esito.pagine;
        return intestazioneScheda(r, conti[corrente].second.descrizione, pagina - primaPagina + 1);
    };
    if (!c.inizia(r.anteprima)) {
        esito.esito = c.chiudi();
        return esito;
    }
    std::unique_ptr<BusyScope> clessidra;
    if (conti.size() > 1)
        clessidra = std::make_unique<BusyScope>();

    const ComposizioneScheda righe(v);
    const QString modelloTot = modelloTotali(v);
    int lette = 0;
    for (corrente = 0; corrente < conti.size(); ++corrente) {
        const RecPianoConti& conto = conti[corrente].second;
        if (corrente > 0) {
            // Every card starts a page of its own, numbered from 1.
            primaPagina = c.pagina() + 1;
            c.paginaNuova();
        }
        const TotaliScheda t = scorriScheda(mc, conti[corrente].first, conto, p,
                                            [&](const RecMovContabili& m, Money dare, Money avere, Money saldo) {
                                                if ((++lette & 511) == 0)
                                                    ui().ridisegna();
                                                c.scrivi(righe.prima(m));
                                                c.scrivi(righe.seconda(m, dare, avere, saldo));
                                                c.controllaPagina();
                                            });
        if (t.letturaFallita) {
            // A card missing lines would pass for the whole card: give it up.
            superficie.scarta();
            esito.letturaFallita = true;
            esito.esito = EsitoStampa::Fallito;
            return esito;
        }
        // Totals block: range values right-aligned in the widest of them.
        const QString rd = formatta(t.dare, modelloTot), ra = formatta(t.avere, modelloTot),
                      rs = formatta(t.dare - t.avere, modelloTot);
        const int w = int(std::max({rd.size(), ra.size(), rs.size()}));
        const Money saldoFinale = v.convertita
                                      ? v.importo(conto.saldoiniziale) + v.importo(conto.progdare) - v.importo(conto.progavere)
                                      : Money::fromDouble(conto.saldo);
        auto anno = [&](Money x) { return aDestra(formatta(x, modelloTot), 15); };
        const QString regola = c.regola();
        for (const QString& l :
             {regola,
              QStringLiteral("Totali periodo     ") + blanchi(w) + QStringLiteral("Saldo iniz. : ")
                  + anno(v.importo(conto.saldoiniziale)),
              QStringLiteral("Dare : ") + aDestra(rd, w) + QStringLiteral("            Prog. dare  : ")
                  + anno(v.importo(conto.progdare)),
              QStringLiteral("Avere: ") + aDestra(ra, w) + QStringLiteral("            Prog. Avere : ")
                  + anno(v.importo(conto.progavere)),
              QStringLiteral("Saldo: ") + aDestra(rs, w) + QStringLiteral("            Saldo Finale: ") + anno(saldoFinale),
              regola})
            superficie.scrivirigastampa(l);
        ++esito.schede;
        esito.righe += t.righe;
        esito.ultima = t;
    }
    esito.esito = c.chiudi(QStringList{});
    return esito;
}

EsitoSchede stampaSchedeInUso(RichiestaSchede r, SuperficieStampa& superficie)
{
    const Contesto& ctx = contesto();
    r.anno = ctx.sessione.annolavoro;
    r.righePagina = ctx.stampa.righepagina > 0 ? ctx.stampa.righepagina : 65;
    r.valuta.edizione = ctx.sessione.edizione;
    r.valuta.fattore = ctx.sessione.fattorecambio;
    r.ragionesociale = ctx.sessione.ragionesocialeInUso;
    // The print date is the system's, taken once.
    r.dataStampa = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const Letto<RecCt> stato = Archivio<RecCt>::inUso().leggi(QStringLiteral("1"), 1041);
    if (!stato.trovato()) {
        // Without the year's status the running balances could be wrong.
        EsitoSchede e;
        e.letturaFallita = true;
        return e;
    }
    r.bilancioapertura = stato.record.bilancioapertura;
    r.dataapertura = stato.record.dataapertura;
    aprimc();
    if (contesto().archivi.statoarchivio != VmxOk) {
        EsitoSchede e;
        e.letturaFallita = true;
        return e;
    }
    EsitoSchede e = stampaSchede(r, contesto().archivi.archivio[kArchivioMc], contesto().archivi.archivio[kArchivioPc], superficie);
    chiudimc();
    return e;
}

}  // namespace lumera
