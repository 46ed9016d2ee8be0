#include "warehouse/reports/movimenti.h"

#include "core/archivi/archivio.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/ui.h"
#include "printing/report_frame.h"
#include "warehouse/movementlist.h"

#include <QHash>
#include <optional>

namespace lumera {

namespace {

constexpr int kPosAperturaMm = 28;
// Past this many articles looked up one by one, warehouse 01 is read whole.
constexpr int kRicercheSingole = 2000;

struct Articolo01 {
    QString descrizione, categoria, campolibero1, campolibero2;
};

// The articles' records of warehouse 01, each read once a run.
class Articoli01 {
public:
    explicit Articoli01(VmxHandle ma) : ma_(ma), articoli_(ma) {}

    // The record of the code (empty when it has none); false on a failed read.
    bool leggi(const QString& codice, const Articolo01*& a)
    {
        const QString chiave = chiaveArticolo(1, codice);
        if (auto g = letti_.constFind(chiave); g != letti_.cend() || tutti_) {
            a = g != letti_.cend() ? &*g : &vuoto_;
            return true;
        }
        if (++ricerche_ > kRicercheSingole)
            return leggiTutti() && leggi(codice, a);
        const Letto<RecMagazzino> l = leggiArticolo(articoli_, 1, codice);
        if (!l.trovato() && !l.mancante()) {
            stato = l.stato;
            return false;
        }
        const RecMagazzino& r = l.record;
        a = &*letti_.insert(chiave, l.trovato() ? Articolo01{r.descrizione, r.categoria, r.campolibero1, r.campolibero2}
                                                : Articolo01{});
        return true;
    }
    int stato = VmxOk;

private:
    bool leggiTutti()
    {
        const QByteArray prefisso = codiceMagazzino(1).toUtf8();
        const int s = vmxLeggiCampi(ma_, 0, codiceMagazzino(1),
                                    {QStringLiteral("descrizione"), QStringLiteral("categoria"),
                                     QStringLiteral("campolibero1"), QStringLiteral("campolibero2")},
                                    [&](const VmxCampiLetti& r) {
            if (!r.primaryKeyBytes().startsWith(prefisso))
                return false;
            letti_.insert(r.primaryKey(), Articolo01{r.text(0), r.text(1), r.text(2), r.text(3)});
            return true;
        });
        if (s != VmxOk && s != VmxNotFound) {
            stato = s;
            return false;
        }
        tutti_ = true;
        return true;
    }

    VmxHandle ma_;
    Archivio<RecMagazzino> articoli_;
    QHash<QString, Articolo01> letti_;
    Articolo01 vuoto_;
    int ricerche_ = 0;
    bool tutti_ = false;
};

}  // namespace

int scorriMovimenti(VmxHandle mm, VmxHandle ma, const SelezioneMovimenti& s, bool conFiltriArticolo,
                    const std::function<void(const MovimentoLetto&)>& movimento)
{
    const QByteArray tipo = s.tipo.toUtf8(), dalla = s.dalla.toUtf8(), alla = s.alla.toUtf8(), conto = s.conto.toUtf8(),
                     magazzino = s.codicemagazzino.toUtf8();
    const QString articolo = s.articolo.toUpper();
    const SelezioneMagazzino filtri{s.categoria, s.campolibero1, s.campolibero2, true, true};
    Articoli01 articoli(ma);
    QHash<QString, QString> nomi;
    int errore = VmxOk;
    MovimentoLetto m;
    auto suMovimento = [&](const VmxCampiLetti& r) {
        const QByteArrayView data = r.bytes(kElencoData);
        if (data > alla)
            return false;  // the index goes on in date order
        if ((!tipo.isEmpty() && r.bytes(kElencoTipo) != tipo) || data < dalla)
            return true;
        m.codicearticolo = r.text(kElencoArticolo);
        if (!articolo.isEmpty() && m.codicearticolo.toUpper() != articolo)
            return true;
        if (!conto.isEmpty() && r.bytes(kElencoConto) != conto)
            return true;
        if (!s.generale && r.bytes(kElencoMagazzino) != magazzino)
            return true;
        const Articolo01* a = nullptr;
        if (!articoli.leggi(m.codicearticolo, a)) {
            errore = articoli.stato;
            return false;
        }
        if (a->categoria == kCategoriaEsclusa)
            return true;
        if (conFiltriArticolo && !articoloselezionato(a->categoria, a->campolibero1, a->campolibero2, filtri))
            return true;
        m.codicecliente = r.text(kElencoConto);
        if (const int st = nomeConto(m.codicecliente, nomi, m.nomeConto); st != VmxOk) {
            errore = st;
            return false;
        }
        m.tipo = r.text(kElencoTipo);
        m.data = QString::fromUtf8(data);
        m.numerodocumento = r.text(kElencoDocumento);
        m.magazzino = r.text(kElencoMagazzino);
        m.quantita = r.number(kElencoQuantita);
        m.valore = r.number(kElencoValore);
        m.descrizione = a->descrizione;
        m.categoria = a->categoria;
        m.campolibero1 = a->campolibero1;
        m.campolibero2 = a->campolibero2;
        movimento(m);
        return true;
    };
    // A type chosen: only its movements leave the store.
    const int st = s.tipo.isEmpty()
                       ? vmxLeggiCampi(mm, 2, s.dalla, campiElenco(), suMovimento)
                       : vmxLeggiCampiDove(mm, 2, VmxInizio(s.dalla), campiElenco(), {{QStringLiteral("tipo"), {s.tipo}}},
                                           suMovimento);
    if (errore != VmxOk)
        return errore;
    return st == VmxOk ? int(VmxNotFound) : st;
}

QString colonneMovimenti()
{
    return QStringLiteral("   Data   N.doc. Cliente/Fornitore              Articolo     Mag.     Quantità        Valore");
}

QString rigaStampaMovimento(const MovimentoLetto& m, bool lire)
{
    static const FormatoNumero quantita(QStringLiteral("###,###,##0.00"));
    static const FormatoNumero euro(QStringLiteral("###,###,##0.00")),
        lireIntere(profiloValuta(true).maschera(QStringLiteral("###,###,##0.00")));
    QString riga = aSinistra(m.tipo, 2) + u' ' + mostradata(m.data).left(5) + QStringLiteral("  ");
    riga.reserve(92);
    accodaColonna(riga, colonnaCifra(0, 6), numeroDocumento(m.numerodocumento));
    accodaColonna(riga, colonnaTesto(1, 31), m.nomeConto);
    accodaColonna(riga, colonnaTesto(0, 14), m.codicearticolo);
    accodaColonna(riga, colonnaTesto(0, 2), m.magazzino);
    accodaColonna(riga, colonnaCifra(0, 14), quantita(m.quantita));
    accodaColonna(riga, colonnaCifra(0, 14), (lire ? lireIntere : euro)(m.valore));
    return riga;
}

QStringList righeTotaliMovimenti(Money quantita, Money valore, bool lire)
{
    // Both with their decimals, ending in column 34; the Lire value whole,
    // ending there too, under the lines' value column as the Euro total.
    const QString decimali = QStringLiteral("###,###,###,##0.00");
    return {QStringLiteral("Totale quantità:") + aDestra(formatta(quantita, decimali), 18),
            QStringLiteral("Totale valore:  ")
                + aDestra(formatta(valore, lire ? QStringLiteral("###,###,###,###") : decimali), 18)};
}

namespace {

// "mm" and "ma" of the year in use, open together (a failure reported).
struct ArchiviMovimenti {
    ArchivioAperto mm, ma;
    bool aperti = false;
    ArchiviMovimenti()
    {
        aperti = apriAnnoCorrente(mm, kArchivioMm, kPosAperturaMm) == VmxOk
                 && apriMagazzinoPerLista(ma);
    }
    void chiudi()
    {
        mm.chiudi();
        if (ma.h)
            chiudiMagazzinoPerLista(ma);
    }
    ~ArchiviMovimenti() { chiudi(); }
};

}  // namespace

EsitoStampaMovimenti stampaMovimentiInUso(const SelezioneMovimenti& s, bool anteprima, SuperficieStampa& superficie)
{
    EsitoStampaMovimenti e;
    ArchiviMovimenti archivi;
    if (!archivi.aperti) {
        e.letturaFallita = true;
        return e;
    }
    const AmbienteStampaMagazzino ambiente = AmbienteStampaMagazzino::dalContesto(anteprima);
    CorniceStampa c(superficie);
    c.larghezza = kLarghezzaMovimenti;
    c.titoloReport = QStringLiteral("MOVIMENTI DI MAGAZZINO");
    c.spaziPrimaTitolo = 18;
    c.spaziDopoTitolo = 31;
    c.nomeAzienda = ambiente.azienda;
    c.intestazioniColonne = {colonneMovimenti()};
    c.limiteRighe = ambiente.righePagina;
    c.righeDopoLimite = 4;
    if (!c.inizia(anteprima)) {
        archivi.chiudi();
        e.esito = c.chiudi(QStringList());
        return e;
    }
    std::optional<BusyScope> clessidra(std::in_place);
    const int stato = scorriMovimenti(archivi.mm.h, archivi.ma.h, s, false, [&](const MovimentoLetto& m) {
        c.riga(rigaStampaMovimento(m, ambiente.lire));
        ++e.righe;
        e.quantita += Money::fromDouble(m.quantita);
        e.valore += Money::fromDouble(m.valore);
    });
    archivi.chiudi();
    if (stato != VmxNotFound) {
        // A list missing movements would pass for the whole one: give it up.
        controlla(stato, Operazione::lettura, kArchivioMm, kPosLetturaStampaMovimenti);
        superficie.scarta();
        e.letturaFallita = true;
        return e;
    }
    clessidra.reset();
    e.esito = c.chiudi(QStringList{c.regola()} + righeTotaliMovimenti(e.quantita, e.valore, ambiente.lire)
                       + QStringList{c.regola()});
    return e;
}

bool tabellaMovimenti(const SelezioneMovimenti& s, bool lire, TabellaFoglio& t)
{
    t = TabellaFoglio{};
    ArchiviMovimenti archivi;
    if (!archivi.aperti)
        return false;
    t.intestazioni = {QStringLiteral("Tipo mov."), QStringLiteral("Data"),     QStringLiteral("N. doc."),
                      QStringLiteral("Cliente/Fornitore"), QStringLiteral("Codice"), QStringLiteral("Descrizione"),
                      QStringLiteral("Magazz."), QStringLiteral("Quantità"), QStringLiteral("Valore"),
                      QStringLiteral("Categoria"), QStringLiteral("Campo 1"), QStringLiteral("Campo 2")};
    t.formatoNumero = profiloValuta(lire).mascheraFoglio(QStringLiteral("#.##0,00"));
    t.ultimaColonnaFormato = 12;
    using C = CellaTabella;
    const int stato = scorriMovimenti(archivi.mm.h, archivi.ma.h, s, true, [&](const MovimentoLetto& m) {
        t.righe.push_back({C::di(m.tipo), C::di(mostradata(m.data)), C::di(Val(m.numerodocumento)), C::di(m.nomeConto),
                           C::di(m.codicearticolo), C::di(m.descrizione), C::di(m.magazzino), C::di(m.quantita),
                           C::di(m.valore), C::di(m.categoria), C::di(m.campolibero1), C::di(m.campolibero2)});
    });
    archivi.chiudi();
    if (stato != VmxNotFound) {
        controlla(stato, Operazione::lettura, kArchivioMm, kPosLetturaFoglioMovimenti);
        t = TabellaFoglio{};
        return false;
    }
    return true;
}

}  // namespace lumera
