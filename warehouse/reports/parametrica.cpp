#include "warehouse/reports/parametrica.h"

#include "core/catalogue.h"
#include "core/context.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/ui.h"
#include "printing/report_frame.h"

#include <cmath>
#include <optional>

namespace lumera {

namespace {

constexpr const char* kQuantita = "###,###,##0.00";

}  // namespace

const std::array<ColonnaParametrica, kColonneParametriche>& catalogoParametrico()
{
    using R = Raccolta;
    static const std::array<ColonnaParametrica, kColonneParametriche> c{{
        {"Codice", "Codice        ", "Codice", 14, false, "", false, false, R::Codice},
        {"Codice barre", "Codice barre  ", "Codice barre", 14, false, "", false, false, R::Ultimo},
        {"Codice forn.", "Codice forn.  ", "Codice forn.", 14, false, "", false, false, R::Ultimo},
        {"Descrizione", "Descrizione                    ", "Descrizione", 31, false, "", false, false, R::Ultimo},
        {"Descr. altern. 1", "Descrizione alternativa 1      ", "Descrizione alternativa 1", 31, false, "", false, false,
         R::Ultimo},
        {"Descr. altern. 2", "Descrizione alternativa 2      ", "Descrizione alternativa 2", 31, false, "", false, false,
         R::Ultimo},
        {"Categoria", "Categoria  ", "Categoria", 11, false, "", false, false, R::Ultimo},
        {"Campo libero 1", "Libero 1   ", "Libero 1", 11, false, "", false, false, R::Ultimo},
        {"Campo libero 2", "Libero 2   ", "Libero 2", 11, false, "", false, false, R::Ultimo},
        {"Unità misura", "UM ", "UM", 3, false, "", false, false, R::Ultimo},
        {"Codice iva", "CI ", "CI", 3, false, "", false, false, R::Ultimo},
        {"Peso", "     Peso", "Peso", 9, true, "####0.00", false, false, R::Ultimo},
        {"Esist.iniziale", "  Esist .iniz.", "Esist .iniz.", 14, true, kQuantita, false, true, R::Somma},
        {"Carico", "        Carico", "Carico", 14, true, kQuantita, false, true, R::Somma},
        {"Valore carico", "   Val. carico", "Val. carico", 14, true, kQuantita, true, true, R::Somma},
        {"Reso clienti", "  Reso clienti", "Reso clienti", 14, true, kQuantita, false, true, R::Somma},
        {"Val. reso clienti", " Val.reso cli.", "Val.reso cli.", 14, true, kQuantita, true, true, R::Somma},
        {"Scarico", "       Scarico", "Scarico", 14, true, kQuantita, false, true, R::Somma},
        {"Valore scarico", "  Val. scarico", "Val. scarico", 14, true, kQuantita, true, true, R::Somma},
        {"Reso fornitore", "    Reso forn.", "Reso forn.", 14, true, kQuantita, false, true, R::Somma},
        {"Val. reso forn.", " Val.reso for.", "Val.reso for.", 14, true, kQuantita, true, true, R::Somma},
        {"Esistenza", "     Esistenza", "Esistenza", 14, true, kQuantita, false, true, R::Somma},
        {"Impegnato", "     Impegnato", "Impegnato", 14, true, kQuantita, false, true, R::Somma},
        {"Ordinato", "      Ordinato", "Ordinato", 14, true, kQuantita, false, true, R::Somma},
        {"Disponibilità", " Disponibilità", "Disponibilità", 14, true, kQuantita, false, true, R::Somma},
        {"Prezzo medio acq.", "  Prez.m.a.", "Prez.m.a.", 11, true, "####,##0.00", true, false, R::DalleSomme},
        {"Prezzo medio vend.", "  Prez.m.v.", "Prez.m.v.", 11, true, "####,##0.00", true, false, R::DalleSomme},
        {"Scorta", "        Scorta", "Scorta", 14, true, kQuantita, false, true, R::Somma},
        {"Listino", "     Listino", "Listino", 14, true, kQuantita, false, false, R::Ultimo},
        {"Listino", "     Listino", "Listino", 14, true, kQuantita, false, false, R::Ultimo},
    }};
    return c;
}

namespace {

// The record's field of each box ("" for the two averages).
constexpr const char* kCampi[kColonneParametriche] = {
    "codice",       "codicebarre",       "codicefornitore", "descrizione",   "descrizionealt1",
    "descrizionealt2", "categoria",      "campolibero1",    "campolibero2",  "unitamisura",
    "codiva",       "peso",              "esistenzainiziale", "carico",      "valorecarico",
    "resoclienti",  "valoreresoclienti", "scarico",         "valorescarico", "resofornitori",
    "valoreresofornitori", "esistenza",  "impegnato",       "ordinato",      "disponibilita",
    "",             "",                  "scortaminima",    "listino",       "listino"};

// Box (from 0) of a sum, and back.
int sommaDi(int box) { return box >= 12 && box <= 24 ? box - 12 : box == 27 ? 13 : -1; }
constexpr int kBoxPeso = 11, kBoxMediaAcquisto = 25, kBoxMediaVendita = 26, kBoxListino1 = 28;
constexpr int kSommaCarico = 1, kSommaValoreCarico = 2, kSommaScarico = 5, kSommaValoreScarico = 6;

double media(Money valore, Money quantita)
{
    return quantita.isZero() ? 0.0 : double(valore.raw()) / double(quantita.raw());
}

// The text boxes read by the scan itself, at its own positions.
int campoScansione(int box)
{
    switch (box) {
    case 0: return kCampoCodice;
    case 3: return kCampoDescrizione;
    case 6: return kCampoCategoria;
    case 7: return kCampoLibero1;
    case 8: return kCampoLibero2;
    default: return -1;
    }
}

// What a scan reads for the ticked boxes, and where each value lands.
struct Lettura {
    QStringList campi;                          // after the scan's five
    std::vector<std::pair<int, int>> testi;     // (box, field read)
    std::vector<std::pair<int, int>> somme;     // (sum, field read)
    int peso = -1;
    std::array<int, 2> prezzi{-1, -1};

    explicit Lettura(const RichiestaParametrica& r)
    {
        auto leggi = [&](const QString& campo) {
            campi << campo;
            return kPrimoCampoReport + int(campi.size()) - 1;
        };
        std::array<bool, kSommeParametriche> serve{};
        for (int box = 0; box < kColonneParametriche; ++box) {
            if (!r.caselle[size_t(box)])
                continue;
            if (box < 11) {
                const int s = campoScansione(box);
                testi.emplace_back(box, s >= 0 ? s : leggi(QString::fromLatin1(kCampi[box])));
            } else if (box == kBoxPeso) {
                peso = leggi(QStringLiteral("peso"));
            } else if (sommaDi(box) >= 0) {
                serve[size_t(sommaDi(box))] = true;
            } else if (box == kBoxMediaAcquisto) {
                serve[kSommaCarico] = serve[kSommaValoreCarico] = true;
            } else if (box == kBoxMediaVendita) {
                serve[kSommaScarico] = serve[kSommaValoreScarico] = true;
            } else {
                const int p = box - kBoxListino1;
                const int n = numeroListino(p == 0 ? r.listino1 : r.listino2);
                if (n >= 0)
                    prezzi[size_t(p)] = leggi(QStringLiteral("listino[%1]").arg(n));
            }
        }
        for (int box = 0; box < kColonneParametriche; ++box)
            if (const int s = sommaDi(box); s >= 0 && serve[size_t(s)])
                somme.emplace_back(s, leggi(QString::fromLatin1(kCampi[box])));
    }

    // A record's own values; `a.somme` and the texts replaced, not added.
    void valori(const VmxCampiLetti& l, ArticoloParametrico& a) const
    {
        for (const auto& [box, campo] : testi)
            a.testi[size_t(box)] = QString::fromUtf8(l.bytes(campo));
        if (peso >= 0)
            a.peso = l.number(peso);
        for (int p = 0; p < 2; ++p) {
            a.conPrezzo[size_t(p)] = prezzi[size_t(p)] >= 0;
            a.prezzi[size_t(p)] = prezzi[size_t(p)] >= 0 ? l.number(prezzi[size_t(p)]) : 0.0;
        }
    }
    void somma(const VmxCampiLetti& l, ArticoloParametrico& a, TotaliParametrica& totali) const
    {
        for (const auto& [s, campo] : somme) {
            const Money v = Money::fromDouble(l.number(campo));
            a.somme[size_t(s)] += v;
            totali[size_t(s)] += v;
        }
    }
};

}  // namespace

double ArticoloParametrico::mediaAcquisto() const { return media(somme[kSommaValoreCarico], somme[kSommaCarico]); }
double ArticoloParametrico::mediaVendita() const { return media(somme[kSommaValoreScarico], somme[kSommaScarico]); }

int calcolalarghezza(const CaselleParametriche& caselle)
{
    int n = 0;
    for (int i = 0; i < kColonneParametriche; ++i)
        if (caselle[size_t(i)])
            n += catalogoParametrico()[size_t(i)].larghezza;
    return n;
}

int numeroListino(const QString& testo)
{
    const double n = std::nearbyint(Val(testo));
    return n >= 0 && n <= 50 ? int(n) : -1;
}

int scorriParametrica(const RichiestaParametrica& r, VmxHandle ma, const QString& codicemagazzino,
                      const std::function<void(const ArticoloParametrico&, bool)>& riga, TotaliParametrica& totali)
{
    totali = {};
    SelezioneMagazzino selezione = r.selezione;
    selezione.escludi = true;
    const Lettura lettura(r);
    ArticoloParametrico a;
    if (!selezione.generale)
        return scorrimagazzino(ma, selezione, codicemagazzino, lettura.campi, [&](const VmxCampiLetti& l) {
            a.somme = {};
            lettura.valori(l, a);
            lettura.somma(l, a, totali);
            riga(a, true);
        }, {});
    // The texts, weight and prices of the group's last record; the sums of all.
    return scorrimagazzino(ma, selezione, codicemagazzino, lettura.campi, [&](const VmxCampiLetti& l) {
        lettura.valori(l, a);
        lettura.somma(l, a, totali);
    }, [&](bool fine) {
        riga(a, !fine);
        a.somme = {};
    });
}

// ---- The columns -------------------------------------------------------------------

struct ColonneScelte::Dati {
    std::vector<int> box;  // the ticked boxes in order
    std::vector<std::unique_ptr<FormatoNumero>> formato;
    QString listini[2];
};

ColonneScelte::ColonneScelte(const RichiestaParametrica& r, bool lire) : d_(std::make_unique<Dati>())
{
    d_->listini[0] = r.listino1;
    d_->listini[1] = r.listino2;
    for (int i = 0; i < kColonneParametriche; ++i) {
        if (!r.caselle[size_t(i)])
            continue;
        const ColonnaParametrica& c = catalogoParametrico()[size_t(i)];
        d_->box.push_back(i);
        // An amount in whole Lire by the edition profile, its zero shown "0".
        const QString euro = QString::fromLatin1(c.formatoEuro);
        d_->formato.push_back(c.numero ? std::make_unique<FormatoNumero>(
                                             c.importo ? profiloValuta(lire).mascheraConZero(euro) : euro)
                                       : nullptr);
    }
    larghezza_ = calcolalarghezza(r.caselle);
}

ColonneScelte::~ColonneScelte() = default;

QString ColonneScelte::teste() const
{
    QString t;
    for (int box : d_->box) {
        t += QString::fromUtf8(catalogoParametrico()[size_t(box)].testa);
        if (box >= kBoxListino1)
            t += d_->listini[box - kBoxListino1];
    }
    return t;
}

QStringList ColonneScelte::titoli() const
{
    QStringList t;
    for (int box : d_->box) {
        QString s = QString::fromUtf8(catalogoParametrico()[size_t(box)].titolo);
        if (box >= kBoxListino1)
            s += d_->listini[box - kBoxListino1];
        t << s;
    }
    return t;
}

namespace {

// A number box's value on a line (the price of a list outside 0 to 50: 0).
double numeroDi(const ArticoloParametrico& a, int box)
{
    if (box == kBoxPeso)
        return a.peso;
    if (box == kBoxMediaAcquisto)
        return a.mediaAcquisto();
    if (box == kBoxMediaVendita)
        return a.mediaVendita();
    return a.prezzi[size_t(box - kBoxListino1)];
}

}  // namespace

QString ColonneScelte::riga(const ArticoloParametrico& a) const
{
    QString t;
    t.reserve(larghezza_);
    for (size_t i = 0; i < d_->box.size(); ++i) {
        const int box = d_->box[i];
        const int larghezza = catalogoParametrico()[size_t(box)].larghezza;
        if (box < 11) {
            accodaColonna(t, colonnaTesto(0, larghezza), a.testi[size_t(box)]);
            continue;
        }
        const FormatoNumero& f = *d_->formato[i];
        const int s = sommaDi(box);
        accodaColonna(t, colonnaCifra(0, larghezza), s >= 0 ? f(a.somme[size_t(s)]) : f(numeroDi(a, box)));
    }
    return t;
}

QString ColonneScelte::rigaTotali(const TotaliParametrica& totali) const
{
    QString t;
    for (size_t i = 0; i < d_->box.size(); ++i) {
        const int box = d_->box[i];
        const int larghezza = catalogoParametrico()[size_t(box)].larghezza;
        const int s = sommaDi(box);
        if (s >= 0)
            accodaColonna(t, colonnaCifra(0, larghezza), (*d_->formato[i])(totali[size_t(s)]));
        else
            t.resize(t.size() + larghezza, QLatin1Char(' '));
    }
    return t;
}

std::vector<CellaTabella> ColonneScelte::celle(const ArticoloParametrico& a, bool generale) const
{
    std::vector<CellaTabella> c;
    c.reserve(d_->box.size());
    for (int box : d_->box) {
        if (box < 11)
            c.push_back(CellaTabella::di(a.testi[size_t(box)]));
        else if (const int s = sommaDi(box); s >= 0)
            c.push_back(CellaTabella::di(a.somme[size_t(s)].toDouble()));
        else if (box >= kBoxListino1 && !generale && !a.conPrezzo[size_t(box - kBoxListino1)])
            c.push_back(CellaTabella::di(QString()));
        else
            c.push_back(CellaTabella::di(numeroDi(a, box)));
    }
    return c;
}

QString titoloParametrica(const SelezioneMagazzino& s, const QString& codicemagazzino)
{
    if (s.generale)
        return QString(6, QLatin1Char(' ')) + QStringLiteral("STAMPA MAGAZZINO generale");
    QString selezione = s.categoria;
    for (const QString& t : {s.campolibero1, s.campolibero2})
        if (!t.isEmpty())
            selezione += QLatin1Char(' ') + t;
    QString titolo = QString(8, QLatin1Char(' ')) + QStringLiteral("STAMPA MAGAZZINO ") + codicemagazzino
                     + QStringLiteral("  ");
    if (!selezione.isEmpty())
        titolo += QLatin1Char('(') + selezione + QLatin1Char(')');
    return titolo;
}

EsitoParametrica stampaParametrica(const RichiestaParametrica& r, const AmbienteStampaMagazzino& ambiente,
                                   ArchivioAperto& ma, SuperficieStampa& superficie)
{
    EsitoParametrica e;
    const ColonneScelte colonne(r, ambiente.lire);
    static_cast<EsitoStampaMagazzino&>(e) = stampaListaMagazzino(
        ambiente, std::max(colonne.larghezza(), kLarghezzaMinimaParametrica),
        titoloParametrica(r.selezione, ambiente.codicemagazzino), colonne.teste(), kPosLetturaParametrica, ma,
        superficie,
        [&](CorniceStampa& c, VmxHandle h) {
            return scorriParametrica(r, h, ambiente.codicemagazzino, [&](const ArticoloParametrico& a, bool controllo) {
                ++e.righe;
                rigaLista(c, colonne.riga(a), controllo);
            }, e.totali);
        },
        [&] { return QStringList{colonne.rigaTotali(e.totali)}; });
    return e;
}

EsitoParametrica stampaParametricaInUso(const RichiestaParametrica& r, bool anteprima, SuperficieStampa& superficie)
{
    return stampaListaInUso<EsitoParametrica>(anteprima, [&](const AmbienteStampaMagazzino& a, ArchivioAperto& ma) {
        return stampaParametrica(r, a, ma, superficie);
    });
}

bool tabellaParametrica(const RichiestaParametrica& r, TabellaFoglio& t)
{
    ArchivioAperto ma;
    if (!apriMagazzinoPerLista(ma))
        return false;
    const QString magazzino = contesto().sessione.codicemagazzino;
    const ColonneScelte colonne(r, false);
    t = TabellaFoglio{};
    t.intestazioni = colonne.titoli();
    t.formatoNumero = QStringLiteral("#.##0,00");
    t.ultimaColonnaFormato = int(t.intestazioni.size()) + 1;
    TotaliParametrica totali;
    const int stato = scorriParametrica(r, ma.h, magazzino, [&](const ArticoloParametrico& a, bool) {
        t.righe.push_back(colonne.celle(a, r.selezione.generale));
    }, totali);
    chiudiMagazzinoPerLista(ma);
    if (stato != VmxNotFound) {
        // A sheet missing articles would pass for the whole list.
        controlla(stato, Operazione::lettura, kArchivioMa, kPosLetturaParametrica);
        t = TabellaFoglio{};
        return false;
    }
    return true;
}

}  // namespace lumera
