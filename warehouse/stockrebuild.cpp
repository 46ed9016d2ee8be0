#include "warehouse/stockrebuild.h"

#include "core/archivi/archivio.h"
#include "core/copy.h"
#include "core/engine/unit.h"
#include "core/keys.h"
#include "core/money.h"
#include "core/records.h"
#include "core/ui.h"
#include "warehouse/articles.h"
#include "warehouse/stock.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <set>

namespace lumera {
namespace {

constexpr int kPosBloccoContatore = kPosLetturaMovimentiRicostruzione;
constexpr int kPosAperturaMm = 28;
constexpr int kPosAperturaXx = 37;

// An article record's totals: the four counters, quantity and value, then
// the committed and ordered quantities.
enum Contatore { kCarico, kScarico, kResoClienti, kResoFornitori };
struct Totali {
    std::array<Money, 4> quantita, valore;
    Money impegnato, ordinato;
    bool trovato = false;  // a record of "ma" answered this key
};

// The counter a movement type moves and its sign; -1 for a type outside the eight.
int contatoreDi(QByteArrayView tipo, int& segno)
{
    segno = 1;
    if (tipo == "ca" || tipo == "tc" || tipo == "cp")
        return kCarico;
    if (tipo == "ts") {
        segno = -1;
        return kCarico;
    }
    if (tipo == "sc" || tipo == "sg")
        return kScarico;
    if (tipo == "rc")
        return kResoClienti;
    if (tipo == "rf")
        return kResoFornitori;
    return -1;
}

QString chiaveDi(const QString& magazzino, const QString& codice) { return chiaveArticolo(magazzino, codice); }

bool nonVuoto(const QString& s) { return !s.isEmpty() && s != u"riep."; }

class Ricostruzione {
public:
    Ricostruzione(const AvanzamentoMagazzino& avanzamento, EsitoRicostruzioneMagazzino& esito)
        : avanzamento_(avanzamento), esito_(esito)
    {
    }

    int esegui()
    {
        const Letto<RecProgressivi> contatore =
            Archivio<RecProgressivi>::inUso().leggi(QStringLiteral("mm"), mancanteAmmesso(kPosBloccoContatore));
        if (!contatore.trovato() && !contatore.mancante())
            return contatore.stato;
        int s = VmxOk;
        massimo_ = contatore.trovato() ? std::max<std::int64_t>(0, 2 * std::int64_t(contatore.record.numero)) : 0;
        avanza(0);
        if ((s = movimenti()) != VmxOk)
            return s;
        if ((s = documenti()) != VmxOk)
            return s;
        if ((s = articoli()) != VmxOk)
            return s;
        avanza(std::max(valore_, massimo_), true);
        return VmxOk;
    }

private:
    void avanza(std::int64_t valore, bool sempre = false)
    {
        valore_ = valore;
        if (!avanzamento_ || (!sempre && valore_ < prossimo_))
            return;
        prossimo_ = valore_ + std::max<std::int64_t>(256, massimo_ / 200);
        avanzamento_(std::min(valore_, massimo_), massimo_);
    }

    int movimenti()
    {
        ArchivioAperto mm;
        int s = apriAnnoCorrente(mm, kArchivioMm, kPosAperturaMm);
        if (s != VmxOk)
            return s;
        enum { kMagazzino, kArticolo, kTipo, kQuantita, kValore };
        s = vmxLeggiCampi(mm.h, 0, QString(),
                          {QStringLiteral("magazzino"), QStringLiteral("codicearticolo"), QStringLiteral("tipo"),
                           QStringLiteral("quantita"), QStringLiteral("valore")},
                          [&](const VmxCampiLetti& r) {
                              ++esito_.movimenti;
                              avanza(valore_ + 1);
                              int segno = 1;
                              const int c = contatoreDi(r.bytes(kTipo), segno);
                              if (c < 0)
                                  return true;
                              Totali& t = totali_[chiaveDi(r.text(kMagazzino), r.text(kArticolo))];
                              const Money q = Money::fromDouble(r.number(kQuantita));
                              const Money v = Money::fromDouble(r.number(kValore));
                              t.quantita[size_t(c)] += segno < 0 ? -q : q;
                              t.valore[size_t(c)] += segno < 0 ? -v : v;
                              return true;
                          });
        if (s != VmxOk && s != VmxNotFound)
            return controlla(s, Operazione::lettura, kArchivioMm, kPosLetturaMovimentiRicostruzione);
        return VmxOk;
    }

    // The documents that went through a stage stand in its index (2 order
    // confirmation, 3 pro-forma delivery note, 10 supplier order): the
    // candidates; each is then read whole and its lines added.
    int documenti()
    {
        ArchivioProprio<RecDocumenti> xx;
        int s = xx.apri(kPosAperturaXx);
        if (s != VmxOk)
            return s;
        const QStringList campi{QStringLiteral("numeroconferma"),        QStringLiteral("numerobollaproforma"),
                                QStringLiteral("numerobollavendita"),    QStringLiteral("numerofattura"),
                                QStringLiteral("numeroordinefornitore"), QStringLiteral("numerobollacarico")};
        std::set<QString> candidati;
        for (int indice : {2, 3, 10}) {
            s = vmxLeggiCampi(xx.handle(), indice, QString(), campi, [&](const VmxCampiLetti& r) {
                avanza(valore_ + 1);
                const StadiDocumento d{r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5)};
                if (d.confermaAperta() || d.proformaAperta() || d.ordineAperto())
                    candidati.insert(r.primaryKey());
                return true;
            });
            if (s != VmxOk && s != VmxNotFound)
                return controlla(s, Operazione::lettura, xx.numero(), kPosLetturaDocumentiRicostruzione);
        }
        for (const QString& chiave : candidati) {
            const Letto<RecDocumenti> letto = leggiDocumento(xx, chiave);
            if (letto.mancante())
                continue;
            if (!letto.trovato())
                return controlla(letto.stato, Operazione::lettura, xx.numero(), kPosLetturaDocumentiRicostruzione);
            const RecDocumenti& doc = letto.record;
            const StadiDocumento d{doc.numeroconferma,     doc.numerobollaproforma,  doc.numerobollavendita,
                                   doc.numerofattura,      doc.numeroordinefornitore, doc.numerobollacarico};
            const int impegni = (d.confermaAperta() ? 1 : 0) + (d.proformaAperta() ? 1 : 0);
            const int ordini = d.ordineAperto() ? 1 : 0;
            if (impegni + ordini == 0)
                continue;
            ++esito_.documentiAperti;
            for (size_t r = 1; r < doc.codicearticolo.size(); ++r) {
                const QString& codice = doc.codicearticolo[r];
                if (codice.isEmpty() || codice == u"*" || codice == u"**")
                    continue;
                Totali& t = totali_[chiaveDi(doc.codicemagazzino, codice)];
                const Money q = Money::fromDouble(doc.quantita[r]);
                for (int i = 0; i < impegni; ++i)
                    t.impegnato += q;
                if (ordini)
                    t.ordinato += q;
            }
        }
        return VmxOk;
    }

    int articoli()
    {
        ArchivioProprio<RecMagazzino> ma;
        int s = apriArchivioArticoli(ma);
        if (s != VmxOk)
            return s;
        const Totali zero;
        int scritto = VmxOk;
        s = ma.scorri({}, kPosLetturaArticoliRicostruzione, [&](const Letto<RecMagazzino>& l) {
            const RecMagazzino& a = l.record;
            const QString& chiave = l.chiave;
            ++esito_.articoli;
            const QString k = rtrim(chiave);
            const auto t = totali_.find(k);
            if (t != totali_.end())
                t->trovato = true;
            const Totali& n = t != totali_.end() ? *t : zero;
            RecMagazzino nuovo = a;
            double* quantita[] = {&nuovo.carico, &nuovo.scarico, &nuovo.resoclienti, &nuovo.resofornitori};
            double* valore[] = {&nuovo.valorecarico, &nuovo.valorescarico, &nuovo.valoreresoclienti,
                                &nuovo.valoreresofornitori};
            for (size_t c = 0; c < 4; ++c) {
                *quantita[c] = n.quantita[c].toDouble();
                *valore[c] = n.valore[c].toDouble();
            }
            nuovo.impegnato = n.impegnato.toDouble();
            nuovo.ordinato = n.ordinato.toDouble();
            ricalcolagiacenza(nuovo);
            const QStringList campi = cambiati(a, nuovo);
            if (campi.isEmpty())
                return true;
            // Only the totals are written: nothing else of the article
            // is read again or touched.
            scritto = ma.riscriviCampi(chiave, nuovo, campi, kPosRiscritturaArticoloRicostruzione);
            ++esito_.riscritti;
            return scritto == VmxOk;
        });
        if (scritto != VmxOk)
            return scritto;
        if (s != VmxNotFound)
            return s;  // reported by the scan
        // The keys no record answered: told once each, the rest rebuilt.
        QStringList mancanti;
        for (auto t = totali_.cbegin(); t != totali_.cend(); ++t)
            if (!t->trovato)
                mancanti << t.key();
        std::sort(mancanti.begin(), mancanti.end());
        for (const QString& k : mancanti) {
            ui().beep();
            ui().message(QStringLiteral("Non è stato trovato l'articolo ") + k.mid(2), QStringLiteral("Errore"),
                         Icon::Exclamation);
        }
        esito_.mancanti = mancanti;
        return VmxOk;
    }

    // The totals the rebuild sets that differ from the stored ones.
    static QStringList cambiati(const RecMagazzino& a, const RecMagazzino& b)
    {
        static const struct {
            const char* nome;
            double RecMagazzino::*campo;
        } totali[] = {{"carico", &RecMagazzino::carico},
                      {"valorecarico", &RecMagazzino::valorecarico},
                      {"scarico", &RecMagazzino::scarico},
                      {"valorescarico", &RecMagazzino::valorescarico},
                      {"resoclienti", &RecMagazzino::resoclienti},
                      {"valoreresoclienti", &RecMagazzino::valoreresoclienti},
                      {"resofornitori", &RecMagazzino::resofornitori},
                      {"valoreresofornitori", &RecMagazzino::valoreresofornitori},
                      {"impegnato", &RecMagazzino::impegnato},
                      {"ordinato", &RecMagazzino::ordinato},
                      {"esistenza", &RecMagazzino::esistenza},
                      {"disponibilita", &RecMagazzino::disponibilita}};
        QStringList out;
        for (const auto& t : totali)
            if (a.*t.campo != b.*t.campo)
                out << QLatin1String(t.nome);
        return out;
    }

    const AvanzamentoMagazzino& avanzamento_;
    EsitoRicostruzioneMagazzino& esito_;
    QHash<QString, Totali> totali_;
    std::int64_t massimo_ = 0, valore_ = 0, prossimo_ = 0;
};

}  // namespace

bool StadiDocumento::confermaAperta() const
{
    return nonVuoto(conferma) && bollaproforma.isEmpty() && bollavendita.isEmpty() && fattura.isEmpty();
}

bool StadiDocumento::proformaAperta() const
{
    return nonVuoto(bollaproforma) && bollavendita.isEmpty() && fattura.isEmpty();
}

bool StadiDocumento::ordineAperto() const { return !ordinefornitore.isEmpty() && bollacarico.isEmpty(); }

EsitoRicostruzioneMagazzino ricostruisciMagazzino(const AvanzamentoMagazzino& avanzamento)
{
    EsitoRicostruzioneMagazzino esito;
    const Archivio<RecProgressivi> pr = Archivio<RecProgressivi>::inUso();
    bool bloccato = false;
    esito.stato = inUnita([&] {
        // Movements of every workstation wait on this lock until the totals are rebuilt.
        const int s = pr.bloccaPerAggiornare(QStringLiteral("mm"), kPosBloccoContatore,
                                             QStringLiteral("il progressivo \"mm\""));
        if (s != VmxOk)
            return s;
        bloccato = true;
        return Ricostruzione(avanzamento, esito).esegui();
    });
    if (bloccato)
        pr.sblocca(QStringLiteral("mm"));
    return esito;
}

}  // namespace lumera
