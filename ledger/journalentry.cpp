#include "ledger/journalentry.h"

#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/counters.h"
#include "core/currency.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/money.h"
#include "core/records.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "ledger/gridcheck.h"
#include "ledger/posting.h"

namespace lumera {
namespace {

int stato(int s)
{
    contesto().archivi.statoarchivio = s;
    return s;
}

EsitoMovimento rifiutato(int riga = -1)
{
    EsitoMovimento e;
    e.stato = -1;
    e.riga = riga;
    return e;
}

// A document date never entered is the registration date.
bool documentoNonInserito(const TestataMovimento& t)
{
    return dataNonInserita(t.datadocumento, mascheraData(t.annolavoro));
}

// Lines, postings and input image, inside the caller's unit. 0 or the
// status that stopped it (reported).
int scrivi(const TestataMovimento& testata, std::span<const RigaMovimento> righe, const std::vector<QString>& chiavi,
           EsitoMovimento& esito)
{
    ArchivioAperto mc, tt;
    int s = apriGiornaleEImmagini(mc, tt);
    if (s != VmxOk)
        return s;
    std::vector<LineaFinita> linee;
    std::vector<ImmagineRiga> immagini;
    for (size_t r = 0; r < righe.size(); ++r) {
        if (chiavi[r].isEmpty())
            continue;
        LineaFinita f;
        f.linea = lineaMovimento(testata, righe[r]);
        f.linea.sottoconto = chiavi[r];
        f.linea.partita = partita(f.linea.sottoconto, f.linea.datadocumento, f.linea.numerodocumento);
        f.linea.sottocontodata = sottocontodata(f.linea.sottoconto, f.linea.dataregistrazione);
        linee.push_back(f);
        immagini.push_back({righe[r].conto, righe[r].aggiuntiva, Str(righe[r].dare), Str(righe[r].avere)});
    }
    return scrivilineefinite(mc.h, tt.h, linee, immagini, PosizioniScrittura{}, esito);
}

}  // namespace

bool haConto(const RigaMovimento& riga)
{
    return !riga.conto.isEmpty() && riga.conto != QLatin1String(" ");
}

QString numeroDocumentoRegistrato(const QString& numero)
{
    return numero.rightJustified(6, u'0');
}

int apriGiornaleEImmagini(ArchivioAperto& mc, ArchivioAperto& tt, int posizioneMc, int posizioneTt)
{
    const int s = apriAnnoCorrente(mc, kArchivioMc, posizioneMc);
    return s == VmxOk ? apriAnnoCorrente(tt, kArchivioTt, posizioneTt) : s;
}

int sottoBloccoMc(int posizione, const std::function<int(VmxHandle mc)>& lavoro)
{
    ArchivioAperto mc;
    int s = apriAnnoCorrente(mc, kArchivioMc, posizione);
    if (s != VmxOk)
        return s;
    return inUnita([&] {
        const Archivio<RecProgressivi> pr = Archivio<RecProgressivi>::inUso();
        const QString contatore = QStringLiteral("mc");
        int s = pr.bloccaPerAggiornare(contatore, posizione, QStringLiteral("il progressivo \"mc\""));
        if (s == VmxOk)
            s = lavoro(mc.h);
        const int sblocco = pr.sblocca(contatore);
        return s == VmxOk ? controlla(sblocco, Operazione::scrittura, kArchivioPr, posizione) : s;
    });
}

namespace {
int scriviLinee(VmxHandle mc, VmxHandle tt, std::span<const LineaFinita> linee,
                std::span<const ImmagineRiga> immagini, const PosizioniScrittura& pos, EsitoMovimento& esito)
{
    const Archivio<RecProgressivi> pr = Archivio<RecProgressivi>::inUso();
    const QString contatore = QStringLiteral("mc");
    int s = pr.bloccaPerAggiornare(contatore, pos.blocco, QStringLiteral("il progressivo \"mc\""));
    if (s != VmxOk)
        return s;
    // Under the lock the counter is read once and written once, after the
    // lines: the numbers are those of one advance per line.
    const int scritturaMc = linee.empty() ? 225 : linee.front().posScrittura;
    NumeratoreInBlocco righe({contatore, kArchivioMc, pos.blocco, scritturaMc, 227});
    std::int64_t prossimo = 0;
    s = righe.prossimo(prossimo);
    QString numero = numeroRegistrazione(prossimo);
    // Posted together once the lines are in: each record of "pc" rewritten once.
    std::vector<MovimentoSaldo> saldi;
    for (size_t r = 0; s == VmxOk && r < linee.size(); ++r) {
        const LineaFinita& f = linee[r];
        RecMovContabili linea = f.linea;
        linea.numeroregistrazione = numero;
        QString chiave;
        s = righe.inserisci(mc, linea, chiave, f.posInserimento);
        if (s != VmxOk)
            break;
        if (esito.righe.empty()) {
            // The writer took the next free number when the key existed: the
            // registration is named by the line actually written.
            const QString vero = numeroRegistrazione(numeroDaChiave(chiave));
            if (vero != numero) {
                numero = vero;
                linea.numeroregistrazione = numero;
                s = Archivio<RecMovContabili>(mc).riscrivi(chiave, linea, f.posInserimento);
                if (s != VmxOk)
                    break;
            }
        }
        esito.righe.push_back(chiave);
        if (f.contabilizzata)
            saldi.push_back({linea.sottoconto, Money::fromDouble(linea.dare), Money::fromDouble(linea.avere)});
    }
    if (s == VmxOk)
        s = righe.chiudi();
    if (s == VmxOk && !saldi.empty())
        s = aggiornasaldi(saldi);
    NumeratoreInBlocco numerazioneImmagini({QStringLiteral("dati"), kArchivioTt, pos.letturaDati, pos.scritturaDati,
                                            pos.inserimentoDati, chiaveRegistro, kMassimaChiaveRegistro},
                                           true);
    for (size_t r = 0; s == VmxOk && r < immagini.size(); ++r) {
        RecTt immagine;
        immagine.numeroregistrazione = numero;
        immagine.colonna1 = immagini[r].colonna1;
        immagine.colonna2 = immagini[r].colonna2;
        immagine.colonna3 = immagini[r].colonna3;
        immagine.colonna4 = immagini[r].colonna4;
        QString chiave;
        s = numerazioneImmagini.inserisci(tt, immagine, chiave);
        if (s == VmxOk)
            esito.immagini.push_back(chiave);
    }
    if (s == VmxOk)
        s = numerazioneImmagini.chiudi();
    const int sblocco = pr.sblocca(contatore);
    if (s == VmxOk)
        s = controlla(sblocco, pos.operazioneSblocco, pos.archivioSblocco, pos.sblocco);
    if (!esito.righe.empty())
        esito.numeroregistrazione = numero;
    return s;
}

}  // namespace

int scrivilineefinite(VmxHandle mc, VmxHandle tt, std::span<const LineaFinita> linee,
                      std::span<const ImmagineRiga> immagini, const PosizioniScrittura& pos, EsitoMovimento& esito)
{
    // The counters and the lines land together or not at all.
    return inUnita([&] { return scriviLinee(mc, tt, linee, immagini, pos, esito); });
}

RecMovContabili lineaMovimento(const TestataMovimento& testata, const RigaMovimento& riga)
{
    RecMovContabili l;
    l.dataregistrazione = datainversa(testata.dataregistrazione);
    l.numerodocumento = numeroDocumentoRegistrato(testata.numerodocumento);
    l.datadocumento = datainversa(documentoNonInserito(testata) ? testata.dataregistrazione : testata.datadocumento);
    l.dare = riga.dare;
    l.avere = riga.avere;
    l.descrizione = (testata.descrizione + u' ' + riga.aggiuntiva).left(36);
    l.datanumero = datanumero(l.dataregistrazione, l.numerodocumento);
    l.tiporegistrazione = testata.tiporegistrazione;
    return l;
}

RecMovContabili lineaConto(const QString& conto, Money importo, bool dare, const QString& registrazione,
                           const QString& numero, const QString& documento, const QString& descrizione)
{
    RecMovContabili l;
    l.dataregistrazione = registrazione;
    l.numerodocumento = numero;
    l.datadocumento = documento;
    l.sottoconto = conto;
    (dare ? l.dare : l.avere) = importo.toDouble();
    l.descrizione = descrizione;
    l.partita = partita(conto, documento, numero);
    l.sottocontodata = sottocontodata(conto, registrazione);
    return l;
}

EsitoMovimento registramovimentogenerico(const TestataMovimento& testata, std::span<const RigaMovimento> righe)
{
    // The dates again: a date refused on leaving its field may still be there.
    QString data = testata.dataregistrazione;
    if (!controlladatalibera(data))
        return rifiutato();
    if (data.right(4) != testata.annolavoro) {
        avvisaErrore(QStringLiteral("L'anno inserito non corrisponde all'anno di lavoro"));
        return rifiutato();
    }
    QString datadoc = documentoNonInserito(testata) ? data : testata.datadocumento;
    if (!controlladatalibera(datadoc))
        return rifiutato();

    std::vector<QString> conti;
    std::vector<double> dare, avere;
    for (const RigaMovimento& r : righe) {
        conti.push_back(haConto(r) ? r.conto : QString());
        dare.push_back(r.dare);
        avere.push_back(r.avere);
    }
    const EsitoGriglia g = controllagriglia(conti, dare, avere, testata.edizione);
    if (g.esito != 0)
        return rifiutato(g.riga);

    // Every account found again by its description before anything is
    // written: a deleted or renamed one stops the registration.
    std::vector<QString> chiavi(righe.size());
    for (size_t r = 0; r < righe.size(); ++r) {
        if (conti[r].isEmpty())
            continue;
        const RicercaConto c = cercaConto(conti[r]);
        if (!c.trovata()) {
            segnalaletturafallita(stato(c.stato), kArchivioPc, 226,
                                  QStringLiteral("il conto \"%1\" della riga %2").arg(conti[r]).arg(r + 1));
            return rifiutato(int(r));
        }
        if (!contoRegistrabile(c.voce.tipo)) {
            avvisaErrore(QStringLiteral("Il conto \"%1\" della riga %2 è un mastro o un conto: non può ricevere movimenti.")
                       .arg(conti[r])
                       .arg(r + 1));
            return rifiutato(int(r));
        }
        chiavi[r] = c.chiave;
    }

    TestataMovimento t = testata;
    t.dataregistrazione = data;
    t.datadocumento = datadoc;
    EsitoMovimento esito;
    esito.stato = inUnita([&] { return scrivi(t, righe, chiavi, esito); });
    if (esito.stato != 0) {
        esito.righe.clear();
        esito.immagini.clear();
        esito.numeroregistrazione.clear();
        stato(esito.stato);
    }
    return esito;
}

Money ImmissioneAltraValuta::converte(double importo, double fattore) const
{
    const Money m = Money::fromDouble(importo);
    return profiloEdizione(edizione_).daSecondaValuta(m, fattore == 0 ? 1.0 : fattore);
}

bool ImmissioneAltraValuta::converti(std::span<double> dare, std::span<double> avere, double fattore)
{
    std::vector<double*> importi;
    for (double& x : dare)
        importi.push_back(&x);
    for (double& x : avere)
        importi.push_back(&x);
    return converti(importi, fattore);
}

bool ImmissioneAltraValuta::converti(std::span<double* const> importi, double fattore)
{
    if (convertito_)
        return false;
    std::vector<Money> convertiti;
    for (const double* x : importi) {
        convertiti.push_back(converte(*x, fattore));
        if (!convertiti.back().inRange()) {
            avvisaErrore(QStringLiteral("Un importo convertito supera il massimo gestibile: conversione non eseguita"));
            return false;
        }
    }
    for (size_t i = 0; i < importi.size(); ++i)
        *importi[i] = convertiti[i].toDouble();
    convertito_ = true;
    return true;
}

}  // namespace lumera
