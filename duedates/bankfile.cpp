#include "duedates/bankfile.h"

#include "core/dates.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/taxid.h"
#include "core/ui.h"
#include "duedates/schedules.h"

#include <QRegularExpression>
#include <QSaveFile>

namespace lumera {
namespace {

constexpr int kPosizioneSelezione = 2431;  // st; +1 pc

enum class Tipo { Testo, Codice, Numero };

enum class Fonte {
    Fisso, Valuta, Sia, Abi, Cab, Chiave, Oggi,
    Progressivo, Scadenza, Importo, AbiCliente, CabCliente,
    NomeAzienda, IndirizzoAzienda, CittaAzienda, PartitaIvaAzienda,
    NomeCliente, IdFiscaleCliente, IndirizzoCliente, CapCliente, CittaCliente, ProvinciaCliente, BancaCliente,
    Riferimento, ChiaveRicevuta, Ricevute, Totale, NumeroRecord,
};

// One box of a record. Text is left-aligned, blank-filled and cut; a code or
// number is never cut: one that does not fit refuses the file.
struct Campo {
    const char* record;  // " IB", " 14", ... " EF"
    int colonna;         // first column, from 1
    int larghezza;
    Tipo tipo;
    bool destra;
    char riempimento;
    Fonte fonte;
    const char* fisso;   // Fonte::Fisso
    const char* nome;    // in a refusal
};

// Columns left out are blanks.
const std::vector<Campo>& campi()
{
    using T = Tipo;
    using F = Fonte;
    static const std::vector<Campo> t = {
        {" IB", 1, 3, T::Codice, false, ' ', F::Fisso, " IB", ""},
        {" IB", 4, 5, T::Codice, false, ' ', F::Sia, "", "il codice SIA"},
        {" IB", 9, 5, T::Codice, true, '0', F::Abi, "", "il codice ABI"},
        {" IB", 14, 6, T::Numero, true, '0', F::Oggi, "", "la data di creazione"},
        {" IB", 20, 4, T::Codice, true, ' ', F::Chiave, "", "la chiave azienda"},
        {" IB", 114, 1, T::Codice, false, ' ', F::Valuta, "", ""},

        {" 14", 1, 3, T::Codice, false, ' ', F::Fisso, " 14", ""},
        {" 14", 4, 7, T::Numero, true, '0', F::Progressivo, "", "il numero progressivo"},
        {" 14", 23, 6, T::Numero, true, '0', F::Scadenza, "", "la scadenza"},
        {" 14", 29, 5, T::Codice, false, ' ', F::Fisso, "30000", ""},
        {" 14", 34, 13, T::Numero, true, '0', F::Importo, "", "l'importo"},
        {" 14", 47, 1, T::Codice, false, ' ', F::Fisso, "-", ""},
        {" 14", 48, 5, T::Codice, true, '0', F::Abi, "", "il codice ABI"},
        {" 14", 53, 5, T::Codice, true, '0', F::Cab, "", "il codice CAB"},
        {" 14", 70, 5, T::Codice, true, '0', F::AbiCliente, "", "il codice ABI del cliente"},
        {" 14", 75, 5, T::Codice, true, '0', F::CabCliente, "", "il codice CAB del cliente"},
        {" 14", 92, 5, T::Codice, false, ' ', F::Sia, "", "il codice SIA"},
        {" 14", 97, 1, T::Codice, false, ' ', F::Fisso, "4", ""},
        {" 14", 98, 16, T::Codice, false, ' ', F::Fisso, "0000000000000000", ""},
        {" 14", 120, 1, T::Codice, false, ' ', F::Valuta, "", ""},

        {" 20", 1, 3, T::Codice, false, ' ', F::Fisso, " 20", ""},
        {" 20", 4, 7, T::Numero, true, '0', F::Progressivo, "", "il numero progressivo"},
        {" 20", 11, 24, T::Testo, false, ' ', F::NomeAzienda, "", ""},
        {" 20", 35, 24, T::Testo, false, ' ', F::IndirizzoAzienda, "", ""},
        {" 20", 59, 24, T::Testo, false, ' ', F::CittaAzienda, "", ""},
        {" 20", 83, 18, T::Codice, false, ' ', F::PartitaIvaAzienda, "", "la partita IVA dell'azienda"},

        {" 30", 1, 3, T::Codice, false, ' ', F::Fisso, " 30", ""},
        {" 30", 4, 7, T::Numero, true, '0', F::Progressivo, "", "il numero progressivo"},
        {" 30", 11, 30, T::Testo, false, ' ', F::NomeCliente, "", ""},
        {" 30", 71, 16, T::Codice, false, ' ', F::IdFiscaleCliente, "",
         "la partita IVA o il codice fiscale del cliente"},

        {" 40", 1, 3, T::Codice, false, ' ', F::Fisso, " 40", ""},
        {" 40", 4, 7, T::Numero, true, '0', F::Progressivo, "", "il numero progressivo"},
        {" 40", 11, 30, T::Testo, false, ' ', F::IndirizzoCliente, "", ""},
        {" 40", 41, 5, T::Codice, false, ' ', F::CapCliente, "", "il CAP del cliente"},
        {" 40", 46, 23, T::Testo, false, ' ', F::CittaCliente, "", ""},
        {" 40", 69, 2, T::Codice, false, ' ', F::ProvinciaCliente, "", "la provincia del cliente"},
        {" 40", 71, 50, T::Testo, false, ' ', F::BancaCliente, "", ""},

        {" 50", 1, 3, T::Codice, false, ' ', F::Fisso, " 50", ""},
        {" 50", 4, 7, T::Numero, true, '0', F::Progressivo, "", "il numero progressivo"},
        {" 50", 11, 40, T::Testo, false, ' ', F::Riferimento, "", ""},
        {" 50", 101, 16, T::Codice, false, ' ', F::PartitaIvaAzienda, "", "la partita IVA dell'azienda"},

        {" 51", 1, 3, T::Codice, false, ' ', F::Fisso, " 51", ""},
        {" 51", 4, 7, T::Numero, true, '0', F::Progressivo, "", "il numero progressivo"},
        {" 51", 11, 10, T::Numero, true, '0', F::ChiaveRicevuta, "", "il numero della ricevuta"},
        {" 51", 21, 20, T::Testo, false, ' ', F::NomeAzienda, "", ""},

        {" 70", 1, 3, T::Codice, false, ' ', F::Fisso, " 70", ""},
        {" 70", 4, 7, T::Numero, true, '0', F::Progressivo, "", "il numero progressivo"},

        {" EF", 1, 3, T::Codice, false, ' ', F::Fisso, " EF", ""},
        {" EF", 4, 5, T::Codice, false, ' ', F::Sia, "", "il codice SIA"},
        {" EF", 9, 5, T::Codice, true, '0', F::Abi, "", "il codice ABI"},
        {" EF", 14, 6, T::Numero, true, '0', F::Oggi, "", "la data di creazione"},
        {" EF", 20, 4, T::Codice, true, ' ', F::Chiave, "", "la chiave azienda"},
        {" EF", 46, 7, T::Numero, true, '0', F::Ricevute, "", "il numero delle ricevute"},
        {" EF", 53, 15, T::Numero, true, '0', F::Totale, "", "il totale"},
        {" EF", 68, 15, T::Codice, false, ' ', F::Fisso, "000000000000000", ""},
        {" EF", 83, 7, T::Numero, true, '0', F::NumeroRecord, "", "il numero dei record"},
        {" EF", 114, 1, T::Codice, false, ' ', F::Valuta, "", ""},
    };
    return t;
}

const char* const kTipiRicevuta[] = {" 14", " 20", " 30", " 40", " 50", " 51", " 70"};

// The values of one record: the receipt's (none for header and trailer).
struct Valori {
    const CodiciRiba* codici = nullptr;
    const DatiAzienda* azienda = nullptr;
    QString oggi;  // ddmmyy
    Edition edizione = Edition::Euro;
    const RicevutaBancaria* ricevuta = nullptr;
    long long progressivo = 0;
    long long ricevute = 0, record = 0;
    std::int64_t totale = 0;
};

QString ddmmyy(const QString& memorizzata)
{
    return memorizzata.mid(6, 2) + memorizzata.mid(4, 2) + memorizzata.mid(2, 2);
}

// Record 30 carries the VAT number, else the tax code.
QString idFiscale(const RecPianoConti& p)
{
    return p.partitaiva.trimmed().isEmpty() ? p.codicefiscale.trimmed() : p.partitaiva.trimmed();
}

bool dataMemorizzataValida(const QString& d)
{
    return cifreEsatte(d, 8) && dataEsistente(d.mid(6, 2).toInt(), d.mid(4, 2).toInt(), d.left(4).toInt());
}

// The leading digits of a stored code ("3069", "03069", "" gives 0).
long long valoreCodice(const QString& t) { return (long long)std::max(0.0, Val(t)); }

QString valore(Fonte f, const Campo& c, const Valori& v)
{
    const RicevutaBancaria* r = v.ricevuta;
    switch (f) {
    case Fonte::Fisso: return QString::fromLatin1(c.fisso);
    case Fonte::Valuta: return profiloEdizione(v.edizione).valutaRicevute;
    case Fonte::Sia: return v.codici->sia.toUpper();
    case Fonte::Abi: return v.codici->abi;
    case Fonte::Cab: return v.codici->cab;
    case Fonte::Chiave: return v.codici->chiave;
    case Fonte::Oggi: return v.oggi;
    case Fonte::Progressivo: return QString::number(v.progressivo);
    case Fonte::Scadenza: return ddmmyy(r->datascadenza);
    case Fonte::Importo: return QString::number(profiloEdizione(v.edizione).unitaMinime(r->importo));
    case Fonte::AbiCliente: return QString::number(valoreCodice(r->voce.abi));
    case Fonte::CabCliente: return QString::number(valoreCodice(r->voce.cab));
    case Fonte::NomeAzienda: return v.azienda->ragionesociale;
    case Fonte::IndirizzoAzienda: return v.azienda->indirizzo;
    case Fonte::CittaAzienda: return v.azienda->citta;
    case Fonte::PartitaIvaAzienda: return v.azienda->partitaiva.trimmed();
    case Fonte::NomeCliente: return r->voce.descrizione;
    case Fonte::IdFiscaleCliente:
        return idFiscale(r->voce).toUpper();
    case Fonte::IndirizzoCliente: return r->voce.indirizzo;
    case Fonte::CapCliente: return r->voce.cap;
    case Fonte::CittaCliente: return r->voce.citta;
    case Fonte::ProvinciaCliente: return r->voce.provincia;
    case Fonte::BancaCliente: return r->voce.banca;
    case Fonte::Riferimento:
        return QStringLiteral("Fattura n.") + formatta(Val(r->numerodocumento.right(5)), QStringLiteral("#####")) +
               QStringLiteral(" del ") + mostradata(r->datadocumento);
    case Fonte::ChiaveRicevuta: return QString::number(valoreCodice(r->chiave));
    case Fonte::Ricevute: return QString::number(v.ricevute);
    case Fonte::Totale: return QString::number(v.totale);
    case Fonte::NumeroRecord: return QString::number(v.record);
    }
    return QString();
}

QString intestazioneRicevuta(const RicevutaBancaria& r)
{
    return QStringLiteral("Ricevuta della fattura %1 con scadenza %2:\n")
        .arg(riferimentoMostrato(r.numerodocumento), mostradata(r.datascadenza));
}

// One record from its fields; "" in `rifiuto` when every value fits.
QByteArray componi(const char* tipo, const Valori& v, QString& rifiuto)
{
    QByteArray rec(kLunghezzaRecordRiba, ' ');
    for (const Campo& c : campi()) {
        if (qstrcmp(c.record, tipo) != 0)
            continue;
        QByteArray t = testoRiba(valore(c.fonte, c, v));
        if (t.size() > c.larghezza) {
            if (c.tipo == Tipo::Testo) {
                t.truncate(c.larghezza);
            } else {
                rifiuto = (v.ricevuta ? intestazioneRicevuta(*v.ricevuta) : QString()) +
                          QStringLiteral("%1 (\"%2\") non entra in %3 caratteri")
                              .arg(QString::fromUtf8(c.nome), QString::fromLatin1(t))
                              .arg(c.larghezza);
                return {};
            }
        }
        const QByteArray riempimento(c.larghezza - t.size(), c.riempimento);
        rec.replace(c.colonna - 1, c.larghezza, c.destra ? riempimento + t : t + riempimento);
    }
    if (rec.size() != kLunghezzaRecordRiba) {
        // A field table that overruns the record must never reach a bank.
        rifiuto = QStringLiteral("Record \"%1\" di %2 caratteri invece di %3")
                      .arg(QString::fromLatin1(tipo))
                      .arg(rec.size())
                      .arg(kLunghezzaRecordRiba);
        return {};
    }
    return rec;
}

bool cifreOLettere(const QString& t, int minimo, int massimo)
{
    if (t.size() < minimo || t.size() > massimo)
        return false;
    for (QChar ch : t)
        if (ch.unicode() >= 0x80 || !ch.isLetterOrNumber())
            return false;
    return true;
}

bool soloCifre(const QString& t)
{
    if (t.isEmpty() || t.size() > 5)
        return false;
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return t.toInt() != 0;
}

// The typed codes and the company's VAT number.
QString controllacodici(const CodiciRiba& k, const DatiAzienda& azienda, CasellaRiba& casella)
{
    if (!cifreOLettere(k.sia, 5, 5)) {
        casella = CasellaRiba::Sia;
        return QStringLiteral("Il codice SIA deve avere 5 lettere o cifre");
    }
    if (!soloCifre(k.abi)) {
        casella = CasellaRiba::Abi;
        return QStringLiteral("Il codice ABI deve avere da 1 a 5 cifre e non essere zero");
    }
    if (!soloCifre(k.cab)) {
        casella = CasellaRiba::Cab;
        return QStringLiteral("Il codice CAB deve avere da 1 a 5 cifre e non essere zero");
    }
    if (!cifreOLettere(k.chiave, 1, 4)) {
        casella = CasellaRiba::Chiave;
        return QStringLiteral("La chiave azienda deve avere da 1 a 4 lettere o cifre");
    }
    if (azienda.partitaiva.trimmed().isEmpty())
        return QStringLiteral("La partita IVA dell'azienda non è stata inserita nei dati azienda");
    return QString();
}

// What a receipt needs beyond fitting its fields.
QString controllaricevuta(const RicevutaBancaria& r)
{
    QString motivo;
    if (valoreCodice(r.voce.abi) == 0)
        motivo = QStringLiteral("il cliente non ha il codice ABI");
    else if (valoreCodice(r.voce.cab) == 0)
        motivo = QStringLiteral("il cliente non ha il codice CAB");
    else if (idFiscale(r.voce).isEmpty())
        motivo = QStringLiteral("il cliente non ha né partita IVA né codice fiscale");
    else if (controllaIdFiscale(idFiscale(r.voce)) != EsitoIdFiscale::Valido)
        motivo = QStringLiteral("la partita IVA o il codice fiscale del cliente (\"%1\") non è valido")
                     .arg(idFiscale(r.voce));
    else if (r.voce.indirizzo.trimmed().isEmpty())
        motivo = QStringLiteral("il cliente non ha l'indirizzo");
    else if (r.voce.citta.trimmed().isEmpty())
        motivo = QStringLiteral("il cliente non ha la città");
    else if (!cifreEsatte(r.voce.cap, 5))
        motivo = QStringLiteral("il CAP del cliente (\"%1\") non è di 5 cifre").arg(r.voce.cap);
    else if (!dataMemorizzataValida(r.datascadenza))
        motivo = QStringLiteral("la ricevuta non ha una data di scadenza valida");
    return motivo.isEmpty() ? QString() : intestazioneRicevuta(r) + motivo;
}

void mostraErrore(const QString& testo)
{
    ui().beep();
    ui().message(testo, QStringLiteral("Errore"), Icon::Exclamation);
}

}  // namespace

QByteArray testoRiba(const QString& testo)
{
    QByteArray out;
    out.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar ch = testo[i];
        if (ch.isHighSurrogate() && i + 1 < testo.size() && testo[i + 1].isLowSurrogate()) {
            ++i;
            out += ' ';
            continue;
        }
        if (ch.unicode() >= 0x20 && ch.unicode() <= 0x7E) {
            out += char(ch.unicode());
            continue;
        }
        // "à" is "a" and a combining accent: the letter stays.
        const QString d = ch.decomposition();
        const QChar base = d.isEmpty() ? QChar() : d[0];
        const bool lettera = ch.decompositionTag() == QChar::Canonical && base.unicode() < 0x80 && base.isLetter();
        out += lettera ? char(base.unicode()) : ' ';
    }
    return out;
}

FileRiba componiriba(const std::vector<RicevutaBancaria>& ricevute, const CodiciRiba& codici,
                     const DatiAzienda& azienda, const QString& oggi, Edition edizione)
{
    FileRiba f;
    f.rifiuto = controllacodici(codici, azienda, f.casella);
    if (!f.rifiuto.isEmpty())
        return f;
    Valori v;
    v.codici = &codici;
    v.azienda = &azienda;
    v.oggi = oggi.left(2) + oggi.mid(3, 2) + oggi.mid(8, 2);
    v.edizione = edizione;
    auto aggiungi = [&](const char* tipo) {
        QByteArray rec = componi(tipo, v, f.rifiuto);
        if (!f.rifiuto.isEmpty())
            return false;
        f.record.push_back(std::move(rec));
        return true;
    };
    if (!aggiungi(" IB"))
        return f;
    for (const RicevutaBancaria& r : ricevute) {
        f.rifiuto = controllaricevuta(r);
        if (!f.rifiuto.isEmpty())
            break;
        v.ricevuta = &r;
        ++v.progressivo;
        v.totale += profiloEdizione(edizione).unitaMinime(r.importo);
        f.totale += r.importo;
        for (const char* tipo : kTipiRicevuta)
            if (!aggiungi(tipo))
                break;
        if (!f.rifiuto.isEmpty())
            break;
    }
    if (f.rifiuto.isEmpty()) {
        v.ricevuta = nullptr;
        v.ricevute = v.progressivo;
        v.record = 7 * v.progressivo + 2;
        aggiungi(" EF");
    }
    if (!f.rifiuto.isEmpty())
        f.record.clear();
    return f;
}

bool scriviriba(const QString& percorso, const std::vector<QByteArray>& record, bool continuo,
                const std::function<bool(int record)>& guasto)
{
    QSaveFile file(percorso);
    QString errore;
    if (!file.open(QIODevice::WriteOnly)) {
        errore = file.errorString();
    } else {
        for (std::size_t i = 0; i < record.size() && errore.isEmpty(); ++i) {
            if (guasto && guasto(int(i))) {
                errore = QStringLiteral("scrittura interrotta");
                break;
            }
            QByteArray r = record[i];
            if (!continuo || i + 1 == record.size())
                r += "\r\n";
            if (file.write(r) != r.size())
                errore = file.errorString();
        }
        if (errore.isEmpty() && !file.commit())
            errore = file.errorString();
        if (!errore.isEmpty())
            file.cancelWriting();
    }
    if (errore.isEmpty())
        return true;
    mostraErrore(QStringLiteral("Impossibile scrivere il file %1:\n%2\nIl file non è stato modificato.")
                     .arg(percorso, errore));
    return false;
}

RichiestaRiba richiestaRibaInUso(int* stato)
{
    const RichiestaRicevute carta = richiestaRicevuteInUso(stato);
    RichiestaRiba r;
    r.azienda = carta.azienda;
    r.oggi = carta.oggi;
    r.righepagina = carta.righepagina;
    r.edizione = carta.edizione;
    return r;
}

EsitoRiba eseguiriba(const RichiestaRiba& r, const std::function<QString()>& scegliPercorso, SuperficieStampa& su,
                     const std::function<bool(int record)>& guasto)
{
    EsitoRiba e;
    e.casellaIntervallo = controllaintervalloricevute(r.dal, r.al);
    if (e.casellaIntervallo != CasellaRicevute::Nessuna)
        return e;
    const QString codici = controllacodici(r.codici, r.azienda, e.casella);
    if (!codici.isEmpty()) {
        mostraErrore(codici);
        return e;
    }
    const SelezioneRicevute sel = ricevutedellintervallo(r.serie, r.dal, r.al, kPosizioneSelezione);
    if (!sel.accettata())
        return e;
    if (sel.ricevute.empty()) {
        e.fase = FaseRiba::Vuota;
        ui().message(QStringLiteral("Nessuna ricevuta bancaria nell'intervallo: il file non è stato scritto"),
                     QStringLiteral("Lumera"), Icon::Information);
        return e;
    }
    const FileRiba f = componiriba(sel.ricevute, r.codici, r.azienda, r.oggi, r.edizione);
    if (!f.rifiuto.isEmpty()) {
        e.casella = f.casella;
        mostraErrore(f.rifiuto);
        return e;
    }
    e.ricevute = int(sel.ricevute.size());
    const QString percorso = scegliPercorso ? scegliPercorso() : QString();
    if (percorso.isEmpty())
        return e;
    {
        BusyScope attesa;
        e.scritto = scriviriba(percorso, f.record, r.codici.continuo, guasto);
    }
    if (!e.scritto)
        return e;
    e.fase = FaseRiba::Scritta;
    if (ui().question(QStringLiteral("Stampa distinta "), QStringLiteral("Lumera"), Buttons::YesNo, Answer::Yes,
                      Icon::Information) != Answer::Yes)
        return e;
    stampadistinta(paginedistinta(sel.ricevute, distintaRicevuteFile(), r.oggi, r.righepagina, r.edizione), su);
    e.distintaStampata = true;
    return e;
}

}  // namespace lumera
