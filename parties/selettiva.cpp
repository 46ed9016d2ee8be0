#include "parties/selettiva.h"

#include "core/catalogue.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/money.h"
#include "core/status.h"
#include "core/ui.h"
#include "parties/scheda.h"
#include "printing/report_frame.h"

#include <QHash>
#include <algorithm>
#include <optional>

namespace lumera {

namespace {

constexpr int kEtichetta = 19;

QString s(const char* t) { return QString::fromUtf8(t); }

ColonnaSelettiva colonna(int casella, const char* didascalia, const QString& intestazione, const char* foglio,
                         int larghezza, CellaSelettiva cella, const char* campo, bool totale = false)
{
    return {casella, s(didascalia), aSinistra(intestazione, larghezza), s(foglio), larghezza, cella, s(campo), totale};
}

// The amounts' pattern in the working edition, each edition's read once:
// a list of 20,000 lines formats its cells with no pattern read per cell.
const FormatoNumero& formatoImporto()
{
    static const auto di = [](Edition e) {
        return FormatoNumero(profiloEdizione(e).mascheraConZero(QStringLiteral("###,###,##0.00")));
    };
    static const FormatoNumero euro = di(Edition::Euro), lire = di(Edition::Lire);
    return profiloEdizione().lire() ? lire : euro;
}

QString testoSconti(int a, int b, int c)
{
    QString t;
    for (int v : {a, b, c}) {
        if (v > 0)
            t += QLatin1Char('+') + QString::number(v);
        else if (v < 0)
            t += QString::number(v);
    }
    return t;
}

bool operatoreInUso(const QString& o) { return !o.isEmpty() && o != QLatin1String(" "); }

template <class T>
bool confronta(const QString& operatore, const T& campo, const T& valore)
{
    if (operatore == QLatin1String(">"))
        return campo > valore;
    if (operatore == QLatin1String("<"))
        return campo < valore;
    if (operatore == QLatin1String("="))
        return campo == valore;
    return true;
}

// Boxes 0 to 13, the same on both lists: name, address, tax and bank data.
std::vector<ColonnaSelettiva> colonneAnagrafiche()
{
    using C = CellaSelettiva;
    return {
        colonna(0, "Ragione sociale", s("Ragione sociale"), "Ragione sociale", 31, C::Testo, "descrizione"),
        colonna(1, "2° riga rag. sociale", {}, "", 31, C::Testo, "descrizione2"),
        colonna(2, "Indirizzo", s("Indirizzo"), "Indirizzo", 31, C::Testo, "indirizzo"),
        colonna(3, "CAP", s("CAP"), "CAP", 6, C::Testo, "cap"),
        colonna(4, "Città", s("Città"), "Città", 26, C::Testo, "citta"),
        colonna(5, "Provincia", {}, "Prov.", 3, C::Testo, "provincia"),
        colonna(6, "Partita iva", s("P. iva"), "P. iva", 12, C::Testo, "partitaiva"),
        colonna(7, "Partita iva estero", s("P. iva estero"), "P. iva estero", 17, C::Testo, "partitaivaestero"),
        colonna(8, "Codice fiscale", s("Codice fiscale"), "Codice fiscale", 17, C::Testo, "codicefiscale"),
        colonna(9, "Banca", s("Banca"), "Banca", 31, C::Testo, "banca"),
        colonna(10, "Abi", s("Abi"), "Abi", 6, C::Testo, "abi"),
        colonna(11, "Cab", s("Cab"), "Cab", 6, C::Testo, "cab"),
        colonna(12, "Telefono", s("Telefono"), "Telefono", 25, C::Testo, "telefono"),
        colonna(13, "Fax", s("Fax"), "Fax", 25, C::Testo, "fax"),
    };
}

}  // namespace

ElencoSelettivo elencoClienti(const QString& annolavoro)
{
    const QString anno = annolavoro;
    const QString prima = QString::number(annolavoro.toInt() - 1);
    using C = CellaSelettiva;
    ElencoSelettivo e;
    e.tipo = QStringLiteral("c");
    e.titolo = QStringLiteral("STAMPA CLIENTI");
    e.posizioneLettura = 2260;
    e.colonne = colonneAnagrafiche();
    e.colonne.insert(e.colonne.end(), {
        colonna(14, "Tipo cliente", s("Tipo"), "Tipo", 11, C::Testo, "tipologia"),
        colonna(15, "Zona", s("Zona"), "Zona", 11, C::Testo, "zona"),
        colonna(16, "Campo libero 1°", s("Libero 1"), "Libero 1", 11, C::Testo, "campolibero1"),
        colonna(17, "Campo libero 2°", s("Libero 2"), "Libero 2", 11, C::Testo, "campolibero2"),
        colonna(20, "Condizioni pagamento", s("Pagamento"), "Pagamento", 31, C::Testo, "condizionepagamento"),
        colonna(21, "Sconto", s("Sconto"), "Sconto", 10, C::Sconti, "sconto1"),
        colonna(22, "Listino prezzi", s("L"), "L", 3, C::Listino, "listino"),
        colonna(23, "Fido", s("          Fido"), "Fido", 15, C::Fido, "fido"),
        colonna(24, "Saldo contabile", s("          Saldo"), "Saldo", 16, C::Importo, "saldo", true),
        colonna(25, "", s("     Fatt. ") + anno, "", 16, C::Importo, "fatturato", true),
        colonna(26, "", s("     Fatt. ") + prima, "", 16, C::Importo, "fatturatoannoprec", true),
        colonna(27, "Data ultima fattura", s("Data u.f.  "), "Data u.f.", 11, C::Data, "dataultimafattura"),
        colonna(18, "Agente 1°", s("Agente 1°"), "Agente 1°", 31, C::Agente, "agente1"),
        colonna(19, "Agente 2°", s("Agente 2°"), "Agente 2°", 30, C::Agente, "agente2"),
    });
    // The turnover boxes carry their years; headings take them from there.
    for (ColonnaSelettiva& c : e.colonne) {
        if (c.casella == 25 || c.casella == 26) {
            const QString y = c.casella == 25 ? anno : prima;
            c.didascalia = QStringLiteral("Fatturato ") + y;
            c.intestazioneFoglio = QStringLiteral("Fatt. ") + y;
        }
    }
    using T = TestSelettivo;
    e.filtri = {
        {s("Città:"), T::Testo, s("citta")},
        {s("Provincia:"), T::Testo, s("provincia")},
        {s("Tipo cliente:"), T::Testo, s("tipologia")},
        {s("Zona:"), T::Testo, s("zona")},
        {s("Campo libero 1°:"), T::Testo, s("campolibero1")},
        {s("Campo libero 2°:"), T::Testo, s("campolibero2")},
        {s("Agente:"), T::Agente, {}},
        {s("Listino:"), T::Listino, s("listino")},
        {s("Saldo contabile:"), T::Importo, s("saldo")},
        {s("Fatturato ") + anno + QLatin1Char(':'), T::Importo, s("fatturato")},
        {s("Fatturato ") + prima + QLatin1Char(':'), T::Importo, s("fatturatoannoprec")},
        {s("Data ultima fatt.:"), T::Data, s("dataultimafattura")},
    };
    return e;
}

ElencoSelettivo elencoFornitori(int tipostampaselettiva)
{
    using C = CellaSelettiva;
    ElencoSelettivo e;
    e.tipo = tipostampaselettiva == 2 ? QStringLiteral("ag") : QStringLiteral("f");
    // Both kinds print under the supplier title.
    e.titolo = QStringLiteral("STAMPA FORNITORI");
    e.posizioneLettura = 2261;
    e.colonne = colonneAnagrafiche();
    e.colonne.insert(e.colonne.end(), {
        colonna(14, "Tipo fornitore", s("Tipo"), "Tipo", 11, C::Testo, "tipologia"),
        colonna(15, "Campo libero", s("Libero"), "Libero 1", 11, C::Testo, "campolibero1"),
        colonna(16, "Condizioni pagamento", s("Pagamento"), "Pagamento", 31, C::Testo, "condizionepagamento"),
        colonna(17, "Saldo contabile", s("          Saldo"), "Saldo", 15, C::Importo, "saldo", true),
    });
    using T = TestSelettivo;
    e.filtri = {
        {s("Città:"), T::Testo, s("citta")},
        {s("Provincia:"), T::Testo, s("provincia")},
        {s("Tipo fornitore:"), T::Testo, s("tipologia")},
        {s("Campo libero:"), T::Testo, s("campolibero1")},
        {s("Saldo contabile:"), T::Importo, s("saldo")},
    };
    return e;
}

int larghezzaRiga(const ElencoSelettivo& elenco, const std::vector<int>& caselle)
{
    int n = 0;
    for (const ColonnaSelettiva* c : colonneScelte(elenco, caselle))
        n += c->larghezza;
    return n;
}

std::vector<const ColonnaSelettiva*> colonneScelte(const ElencoSelettivo& elenco, const std::vector<int>& caselle)
{
    std::vector<const ColonnaSelettiva*> out;
    for (const ColonnaSelettiva& c : elenco.colonne)
        if (std::find(caselle.begin(), caselle.end(), c.casella) != caselle.end())
            out.push_back(&c);
    return out;
}

namespace {

// The fields of one read and where each column and filter finds its own.
struct PianoLettura {
    QStringList campi{QStringLiteral("tipo")};
    int posto(const QString& campo)
    {
        const qsizetype i = campi.indexOf(campo);
        if (i >= 0)
            return int(i);
        campi << campo;
        return int(campi.size() - 1);
    }
};

// A filter ready for the scan: what the box means, taken once per run.
struct FiltroPronto {
    TestSelettivo test = TestSelettivo::Testo;
    int campo = -1, campo2 = -1;
    QString testo;     // upper-cased box, the agent key, "yyyymmdd"
    QString operatore;
    Money importo;
    int listino = 0;
    bool nessuno = false;
};

}  // namespace

bool scorriSelezione(const RichiestaSelettiva& r, const std::function<void(const VoceSelettiva&)>& voce)
{
    const ElencoSelettivo& e = *r.elenco;
    const VmxHandle pc = r.pc ? r.pc : archivioPianoConti();
    PianoLettura piano;

    std::vector<FiltroPronto> filtri;
    for (std::size_t i = 0; i < e.filtri.size() && i < r.filtri.size(); ++i) {
        const FiltroSelettivo& f = e.filtri[i];
        const ValoreFiltro& v = r.filtri[i];
        FiltroPronto p;
        p.test = f.test;
        p.operatore = v.operatore;
        switch (f.test) {
        case TestSelettivo::Testo:
            if (v.testo.isEmpty())
                continue;
            p.testo = v.testo.toUpper();
            break;
        case TestSelettivo::Agente:
            if (v.testo.isEmpty())
                continue;
            // The key of the name, its first 30 characters counting; no status shown.
            if (const RicercaConto a = cercaConto(v.testo, kTuttiITipi, pc); a.trovata())
                p.testo = a.chiave;
            else
                p.nessuno = true;  // a name of no entry lets nobody through
            p.campo2 = piano.posto(QStringLiteral("agente2"));
            p.campo = piano.posto(QStringLiteral("agente1"));
            filtri.push_back(p);
            continue;
        case TestSelettivo::Listino:
            if (v.testo.isEmpty())
                continue;
            p.listino = int(Val(v.testo));
            break;
        case TestSelettivo::Importo:
            if (!operatoreInUso(v.operatore))
                continue;
            p.importo = Money::fromDouble(v.importo);
            break;
        case TestSelettivo::Data:
            if (!operatoreInUso(v.operatore))
                continue;
            p.testo = v.testo.isEmpty() ? QString() : datainversa(v.testo);
            break;
        }
        p.campo = piano.posto(f.campo);
        filtri.push_back(p);
    }

    const std::vector<const ColonnaSelettiva*> colonne = colonneScelte(e, r.caselle);
    std::vector<int> posti;  // first field of each column
    for (const ColonnaSelettiva* c : colonne) {
        posti.push_back(piano.posto(c->campo));
        if (c->cella == CellaSelettiva::Sconti) {
            piano.posto(QStringLiteral("sconto2"));
            piano.posto(QStringLiteral("sconto3"));
        }
    }
    const int sconto2 = int(piano.campi.indexOf(QStringLiteral("sconto2")));
    const int sconto3 = int(piano.campi.indexOf(QStringLiteral("sconto3")));

    const QByteArray tipo = e.tipo.toUtf8();
    // Names of the agents read once per distinct key; the finds do not move the bulk read.
    QHash<QString, QString> agenti;
    const auto nome = [&](const QString& chiave) {
        if (chiave.isEmpty())
            return QString();
        auto it = agenti.constFind(chiave);
        if (it == agenti.cend())
            it = agenti.insert(chiave, nomeAgente(chiave, pc));
        return *it;
    };

    VoceSelettiva v;
    v.valori.resize(colonne.size());
    const int stato = vmxLeggiCampi(pc, 1, QString(), piano.campi, [&](const VmxCampiLetti& l) {
        if (l.bytes(0) != tipo)
            return true;
        for (const FiltroPronto& f : filtri) {
            bool passa = true;
            switch (f.test) {
            case TestSelettivo::Testo:
                passa = l.text(f.campo).toUpper() == f.testo;
                break;
            case TestSelettivo::Agente:
                passa = !f.nessuno && (l.text(f.campo) == f.testo || l.text(f.campo2) == f.testo);
                break;
            case TestSelettivo::Listino:
                passa = int(l.number(f.campo)) == f.listino;
                break;
            case TestSelettivo::Importo:
                passa = confronta(f.operatore, Money::fromDouble(l.number(f.campo)), f.importo);
                break;
            case TestSelettivo::Data:
                passa = confronta(f.operatore, l.text(f.campo), f.testo);
                break;
            }
            if (!passa)
                return true;
        }
        v.chiave = l.primaryKey();
        for (std::size_t i = 0; i < colonne.size(); ++i) {
            const int p = posti[i];
            ValoreColonna& o = v.valori[i];
            o.numero = 0;
            switch (colonne[i]->cella) {
            case CellaSelettiva::Testo:
                o.testo = l.text(p);
                break;
            case CellaSelettiva::Sconti:
                o.testo = testoSconti(int(l.number(p)), int(l.number(sconto2)), int(l.number(sconto3)));
                break;
            case CellaSelettiva::Listino:
                o.testo = QString::number(int(l.number(p)));
                break;
            case CellaSelettiva::Fido:
            case CellaSelettiva::Importo:
                o.testo.clear();
                o.numero = l.number(p);
                break;
            case CellaSelettiva::Data: {
                const QString d = l.text(p);
                o.testo = d.isEmpty() ? QString() : mostradata(d);
                if (dataNonInserita(o.testo))
                    o.testo.clear();
                break;
            }
            case CellaSelettiva::Agente:
                o.testo = l.text(p);  // the key for now: names after the read's own fields
                break;
            }
        }
        for (std::size_t i = 0; i < colonne.size(); ++i)
            if (colonne[i]->cella == CellaSelettiva::Agente)
                v.valori[i].testo = nome(v.valori[i].testo);
        voce(v);
        return true;
    });
    if (stato != VmxNotFound) {
        // A failed read would leave an entry out of a list that looks complete.
        contesto().archivi.statoarchivio = stato;
        controllaerrore(Operazione::lettura, kArchivioPc, e.posizioneLettura);
        return false;
    }
    return true;
}

void aggiungiCella(QString& riga, const ColonnaSelettiva& c, const ValoreColonna& v)
{
    // Appended in place: a list of 20,000 lines makes no string per cell.
    const auto importo = [&](int larghezza) {
        const QString f = formatoImporto()(v.numero);
        riga.resize(riga.size() + std::max<qsizetype>(0, larghezza - f.size()), QLatin1Char(' '));
        riga.append(f);
        riga.append(QLatin1Char(' '));
    };
    switch (c.cella) {
    case CellaSelettiva::Fido:
        importo(14);
        return;
    case CellaSelettiva::Importo:
        importo(15);
        return;
    default: {
        const qsizetype n = std::min<qsizetype>(v.testo.size(), c.larghezza);
        riga.append(v.testo.constData(), n);
        riga.resize(riga.size() + (c.larghezza - n), QLatin1Char(' '));
    }
    }
}

QString cellaStampata(const ColonnaSelettiva& c, const ValoreColonna& v)
{
    QString s;
    aggiungiCella(s, c, v);
    return s;
}

QStringList righeSelezione(const ElencoSelettivo& elenco, const std::vector<ValoreFiltro>& filtri)
{
    QStringList out;
    for (std::size_t i = 0; i < elenco.filtri.size() && i < filtri.size(); ++i) {
        const FiltroSelettivo& f = elenco.filtri[i];
        const ValoreFiltro& v = filtri[i];
        const QString etichetta = aSinistra(f.etichetta, std::max<int>(kEtichetta, int(f.etichetta.size())));
        if (f.test == TestSelettivo::Importo || f.test == TestSelettivo::Data) {
            if (operatoreInUso(v.operatore))
                out << etichetta + v.operatore + QLatin1Char(' ') + v.testo;
        } else if (!v.testo.isEmpty()) {
            out << etichetta + v.testo;
        }
    }
    return out;
}

QString rigaTitoloSelettiva(const ElencoSelettivo& elenco, int larghezza, const QString& data, int pagina)
{
    // 18 blanks after the date on page 1, 20 after; "Pag." ends two short of the width.
    const int prima = pagina == 1 ? 18 : 20;
    const int dopo = std::max(0, larghezza - 42 - int(elenco.titolo.size()));
    return QStringLiteral("Data: ") + data + QString(prima, QLatin1Char(' ')) + elenco.titolo
           + QString(dopo, QLatin1Char(' ')) + QStringLiteral("Pag.") + Str(pagina);
}

EsitoSelettiva stampaSelettiva(const RichiestaSelettiva& r, SuperficieStampa& superficie)
{
    const ElencoSelettivo& e = *r.elenco;
    EsitoSelettiva esito;
    const std::vector<const ColonnaSelettiva*> colonne = colonneScelte(e, r.caselle);
    QString intestazioni;
    for (const ColonnaSelettiva* c : colonne)
        intestazioni += c->intestazione;
    const QStringList selezione = righeSelezione(e, r.filtri);

    CorniceStampa cornice(superficie);
    cornice.larghezza = std::max(70, larghezzaRiga(e, r.caselle));
    cornice.titoloReport = e.titolo;
    // "Selezione:" is not counted: one more line may stand on page 1.
    cornice.righeDopoLimite = 3;
    const QString data = contesto().sessione.dataoggi;
    cornice.intestazione = [&](int pagina) {
        QStringList righe{cornice.regola(), rigaTitoloSelettiva(e, cornice.larghezza, data, pagina),
                          contesto().sessione.ragionesocialeInUso, cornice.regola()};
        if (pagina > 1)
            righe << intestazioni;
        return righe;
    };
    if (!cornice.inizia(r.anteprima)) {
        esito.esito = cornice.chiudi();
        return esito;
    }
    std::optional<BusyScope> clessidra(std::in_place);
    cornice.rigaNonContata(QStringLiteral("Selezione:"));
    for (const QString& l : selezione)
        cornice.scrivi(l);
    cornice.scrivi(cornice.regola());
    cornice.scrivi(intestazioni);
    cornice.contatore(4 + int(selezione.size()) + 2);

    std::vector<Money> totali(colonne.size());
    const bool ok = scorriSelezione(r, [&](const VoceSelettiva& v) {
        QString riga;
        riga.reserve(cornice.larghezza + 16);
        for (std::size_t i = 0; i < colonne.size(); ++i) {
            aggiungiCella(riga, *colonne[i], v.valori[i]);
            if (colonne[i]->totale)
                totali[i] += Money::fromDouble(v.valori[i].numero);
        }
        ++esito.voci;
        cornice.riga(riga);
    });
    if (!ok) {
        superficie.scarta();
        esito.letturaFallita = true;
        return esito;
    }
    QString riga;
    for (std::size_t i = 0; i < colonne.size(); ++i) {
        const ColonnaSelettiva& c = *colonne[i];
        if (c.totale)
            riga += aDestra(formatoImporto()(totali[i]), 15) + QLatin1Char(' ');
        else if (c.cella != CellaSelettiva::Agente && c.cella != CellaSelettiva::Data)
            riga += QString(c.larghezza, QLatin1Char(' '));
    }
    clessidra.reset();  // the preview is the user's
    esito.esito = cornice.chiudi({cornice.regola(), riga});
    return esito;
}

bool tabellaSelettiva(const RichiestaSelettiva& r, TabellaFoglio& t)
{
    const std::vector<const ColonnaSelettiva*> colonne = colonneScelte(*r.elenco, r.caselle);
    t = TabellaFoglio{};
    for (const ColonnaSelettiva* c : colonne)
        t.intestazioni << c->intestazioneFoglio;
    const bool ok = scorriSelezione(r, [&](const VoceSelettiva& v) {
        std::vector<CellaTabella> riga;
        riga.reserve(colonne.size());
        for (std::size_t i = 0; i < colonne.size(); ++i) {
            const bool numero = colonne[i]->cella == CellaSelettiva::Fido || colonne[i]->cella == CellaSelettiva::Importo;
            riga.push_back(numero ? CellaTabella::di(v.valori[i].numero) : CellaTabella::di(v.valori[i].testo));
        }
        t.righe.push_back(std::move(riga));
    });
    t.formatoNumero = profiloEdizione().mascheraFoglio(QStringLiteral("#.##0,00"));
    t.ultimaColonnaFormato = int(colonne.size()) + 1;
    return ok;
}

}  // namespace lumera
