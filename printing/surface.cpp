#include "printing/surface.h"

#include "core/context.h"
#include "core/ui.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>

namespace lumera {

QString descrizioneEsito(EsitoStampa e)
{
    switch (e) {
    case EsitoStampa::InAttesa: return QStringLiteral("in attesa");
    case EsitoStampa::Stampato: return QStringLiteral("stampato");
    case EsitoStampa::SalvatoPdf: return QStringLiteral("salvato in PDF");
    case EsitoStampa::Annullato: return QStringLiteral("annullato");
    case EsitoStampa::Fallito: return QStringLiteral("non stampato");
    }
    return {};
}

bool anteprimaFinita(EsitoStampa e, bool sceltaStampante, bool stampanteCera)
{
    return e == EsitoStampa::Stampato || e == EsitoStampa::SalvatoPdf
        || (sceltaStampante && stampanteCera && e == EsitoStampa::Annullato);
}

int caratteriStampati(const QString& testo)
{
    // Every report line passes here: four characters a step, each lane
    // tested for the second half of a surrogate pair without a branch.
    const char16_t* c = reinterpret_cast<const char16_t*>(testo.constData());
    const qsizetype n = testo.size();
    constexpr std::uint64_t alti = 0x8000800080008000ULL, bassi = 0x7FFF7FFF7FFF7FFFULL;
    qsizetype seconde = 0;  // second halves of a surrogate pair
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint64_t w;
        std::memcpy(&w, c + i, sizeof w);
        // A lane is 0 where the character is 0xDC00-0xDFFF; its top bit
        // stays clear only then.
        const std::uint64_t y = (w & 0xFC00FC00FC00FC00ULL) ^ 0xDC00DC00DC00DC00ULL;
        const std::uint64_t pieni = ((y & bassi) + bassi) | y;
        // The four lanes' 0 or 1 summed in the top lane by one product.
        seconde += qsizetype((((~pieni & alti) >> 15) * 0x0001000100010001ULL) >> 48);
    }
    for (; i < n; ++i)
        seconde += (c[i] & 0xFC00) == 0xDC00;
    return int(n - seconde);
}

double MetricheFisse::altezzaRiga(const QString&, double corpo, bool) const
{
    return corpo * interlinea;
}

double MetricheFisse::larghezzaTesto(const QString& testo, const QString&, double corpo, bool) const
{
    return caratteriStampati(testo) * corpo * passo;
}

QStringList PaginaStampa::righe() const
{
    // Texts on the same line (same top, within a hair) are joined by x.
    std::map<long long, std::vector<const TestoStampa*>> perRiga;
    for (const auto& e : elementi)
        if (const auto* t = std::get_if<TestoStampa>(&e))
            perRiga[llround(t->y * 100)].push_back(t);
    QStringList out;
    for (auto& [y, testi] : perRiga) {
        std::stable_sort(testi.begin(), testi.end(),
                         [](const TestoStampa* a, const TestoStampa* b) { return a->x < b->x; });
        QString riga;
        for (const TestoStampa* t : testi)
            riga += t->testo;
        out << riga;
    }
    return out;
}

double DocumentoStampa::altezzaUtile() const
{
    return geometria.fondo() - geometria.margineSuperiore;
}

double DocumentoStampa::fondoComposizione() const
{
    return geometria.margineSuperiore + std::max(altezzaUtile(), altezzaComposizione);
}

namespace {

// Right edge of the page's items.
double estremoPagina(const PaginaStampa& p, double estremo)
{
    for (const auto& e : p.elementi) {
        if (const auto* t = std::get_if<TestoStampa>(&e))
            estremo = std::max(estremo, t->x + t->larghezza);
        else if (const auto* l = std::get_if<LineaStampa>(&e))
            estremo = std::max({estremo, l->x1, l->x2});
        else if (const auto* i = std::get_if<ImmagineStampa>(&e))
            estremo = std::max(estremo, i->x + (i->larghezza > 0 ? i->larghezza : i->larghezzaMassima));
        else if (const auto* r = std::get_if<RettangoloStampa>(&e))
            estremo = std::max(estremo, r->x + r->larghezza);
    }
    return estremo;
}

}  // namespace

bool contieneStiliGrafici(const PaginaStampa& pagina)
{
    for (const auto& e : pagina.elementi) {
        if (std::holds_alternative<RettangoloStampa>(e))
            return true;
        if (const auto* t = std::get_if<TestoStampa>(&e))
            if (t->colore != 0 || t->corsivo || t->sottolineato || t->larghezzaBox > 0)
                return true;
    }
    return false;
}

bool contieneImmagini(const PaginaStampa& pagina)
{
    for (const auto& e : pagina.elementi)
        if (std::holds_alternative<ImmagineStampa>(e))
            return true;
    return false;
}

static double scalaDaEstremo(const DocumentoStampa& d, double estremo)
{
    double verticale = 1.0;
    if (d.altezzaComposizione > d.altezzaUtile() + 1e-6)
        verticale = d.altezzaUtile() / d.altezzaComposizione;
    const double sinistra = d.geometria.margineSinistro;
    const double destra = d.geometria.larghezza - d.geometria.margineDestro;
    if (estremo <= destra + 1e-6 || estremo <= sinistra)
        return verticale;
    return std::min(verticale, (destra - sinistra) / (estremo - sinistra));
}

double DocumentoStampa::scala() const
{
    if (!adattaLarghezza)
        return scalaDaEstremo(*this, 0);
    double estremo = std::max(geometria.larghezza - geometria.margineDestro, estremoRiservato);
    for (const auto& p : pagine)
        estremo = estremoPagina(p, estremo);
    return scalaDaEstremo(*this, estremo);
}

double DocumentoStampa::scalaPer(const PaginaStampa& pagina) const
{
    // A document that keeps its true pitch is only drawn smaller when
    // composed taller than the sheet.
    if (!adattaLarghezza)
        return scalaDaEstremo(*this, 0);
    const double estremo = std::max(geometria.larghezza - geometria.margineDestro, estremoRiservato);
    return scalaDaEstremo(*this, estremoPagina(pagina, estremo));
}

namespace {
UscitaStampa* uscitaInstallata = nullptr;
}

void installaUscitaStampa(UscitaStampa* uscita) { uscitaInstallata = uscita; }
UscitaStampa* uscitaStampa() { return uscitaInstallata; }

QString carattereStampaCorrente()
{
    const QString nome = contesto().stampa.caratterestampa.trimmed();
    return nome.isEmpty() ? QStringLiteral("Courier New") : nome;
}

double corpoStampaCorrente()
{
    const int corpo = contesto().stampa.dimensionecarattere;
    return corpo > 0 ? corpo : 10;
}

SuperficieStampa::SuperficieStampa()
    : metriche_(std::make_shared<MetricheFisse>())
{
    nome_ = QStringLiteral("Courier New");
}

bool SuperficieStampa::iniziadocumento(bool anteprima, const QString& titolo)
{
    if (flusso_) {
        // A document left open: what it sent out is given up.
        flusso_->annulla();
        flusso_.reset();
    }
    anteprima_ = anteprima;
    aperto_ = true;
    documento_ = DocumentoStampa{};
    documento_.geometria = geometria_;
    documento_.titolo = titolo;
    documento_.pagine.emplace_back();
    nome_ = carattereStampaCorrente();
    corpo_ = corpoStampaCorrente();
    grassetto_ = false;
    y_ = geometria_.margineSuperiore;
    destinazione_ = Destinazione::Nessuna;
    percorsoPdf_.clear();
    flussoFallito_ = false;
    scalaFlusso_ = 0;
    primaPaginaTenuta_ = 0;
    esitoInizio_ = EsitoStampa::InAttesa;
    if (anteprima)
        return true;
    return scegliDestinazione();
}

void SuperficieStampa::rifiuta(EsitoStampa esito)
{
    aperto_ = false;
    esitoInizio_ = esito;
    flusso_.reset();
}

bool SuperficieStampa::scegliDestinazione()
{
    UscitaStampa* u = uscitaStampa();
    if (!u) {
        ui().message(QStringLiteral("Nessuna uscita di stampa disponibile: il documento non è stato stampato."),
                     QStringLiteral("Errore"), Icon::Exclamation);
        rifiuta(EsitoStampa::Fallito);
        return false;
    }
    if (u->stampanteDisponibile()) {
        destinazione_ = Destinazione::Stampante;
        flusso_ = u->flussoStampante();
    } else {
        // Asked now, before the report reads its data.
        ui().beep();
        const Answer a = ui().question(
            QStringLiteral("Nessuna stampante installata: il documento non è stato stampato.\n"
                           "Salvarlo in un file PDF?"),
            QStringLiteral("Lumera"), Buttons::YesNo, Answer::Yes, Icon::Exclamation);
        if (a != Answer::Yes) {
            rifiuta(EsitoStampa::Annullato);
            return false;
        }
        QString proposto = documento_.titolo.trimmed();
        if (proposto.isEmpty())
            proposto = QStringLiteral("stampa");
        percorsoPdf_ = u->percorsoPdf(proposto + QStringLiteral(".pdf"));
        if (percorsoPdf_.isEmpty()) {
            rifiuta(EsitoStampa::Annullato);
            return false;
        }
        destinazione_ = Destinazione::Pdf;
        flusso_ = u->flussoPdf(percorsoPdf_);
    }
    if (flusso_ && !flusso_->aperto()) {
        if (destinazione_ == Destinazione::Pdf)
            ui().message(QStringLiteral("Impossibile scrivere il file PDF \"%1\".").arg(percorsoPdf_),
                         QStringLiteral("Errore"), Icon::Exclamation);
        rifiuta(EsitoStampa::Fallito);
        return false;
    }
    return true;
}

void SuperficieStampa::consegna(const PaginaStampa& pagina)
{
    if (!flussoFallito_) {
        // One scale for the document, fixed by its first page and the declared
        // width; a later page wider still is drawn smaller, never cut.
        if (scalaFlusso_ <= 0)
            scalaFlusso_ = documento_.scalaPer(pagina);
        const double s = std::min(scalaFlusso_, documento_.scalaPer(pagina));
        if (!flusso_->pagina(documento_, pagina, s))
            flussoFallito_ = true;
    }
    // A long print keeps the windows painted.
    ui().ridisegna();
}

void SuperficieStampa::nuovapagina()
{
    if (!aperto_)
        return;
    // The next page will hold about as many items as this one.
    const size_t elementi = documento_.pagine.empty() ? 0 : documento_.pagine.back().elementi.size();
    if (flusso_) {
        consegna(documento_.pagine.back());
        primaPaginaTenuta_ += int(documento_.pagine.size());
        documento_.pagine.clear();
    }
    documento_.pagine.emplace_back().elementi.reserve(elementi);
    y_ = documento_.geometria.margineSuperiore;
}

EsitoStampa SuperficieStampa::finedocumento()
{
    if (!aperto_)
        return esitoInizio_ != EsitoStampa::InAttesa ? esitoInizio_ : EsitoStampa::Fallito;
    aperto_ = false;
    if (anteprima_)
        return EsitoStampa::InAttesa;
    if (flusso_) {
        // The last page stays readable here after it went out.
        consegna(documento_.pagine.back());
        std::unique_ptr<FlussoStampa> f = std::move(flusso_);
        const EsitoStampa e = f->chiudi(documento_);
        return flussoFallito_ ? EsitoStampa::Fallito : e;
    }
    if (destinazione_ == Destinazione::Pdf)
        return salvapdf(percorsoPdf_);
    if (destinazione_ == Destinazione::Stampante) {
        if (UscitaStampa* u = uscitaStampa())
            return u->stampa(documento_, false);
    }
    return inviaStampante(false);
}

void SuperficieStampa::nomecarattere(const QString& nome)
{
    if (!nome.trimmed().isEmpty())
        nome_ = nome.trimmed();
}

void SuperficieStampa::corpocarattere(double punti)
{
    // A size of 0 or less would stack every line on the same spot.
    if (punti > 0)
        corpo_ = punti;
}

void SuperficieStampa::grassetto(bool attivo) { grassetto_ = attivo; }

double SuperficieStampa::altezzaRiga() const
{
    return metriche_->altezzaRiga(nome_, corpo_, grassetto_);
}

double SuperficieStampa::altezzaRiga(double corpo, bool grassetto) const
{
    return metriche_->altezzaRiga(nome_, corpo, grassetto);
}

int SuperficieStampa::righePerPagina() const
{
    const double h = altezzaRiga();
    const double utile = aperto_ ? documento_.fondoComposizione() - documento_.geometria.margineSuperiore
                                 : geometria_.fondo() - geometria_.margineSuperiore;
    return h > 0 ? int(utile / h + 1e-9) : 0;
}

void SuperficieStampa::riservaRighe(int n)
{
    if (n > 0)
        riservaAltezza(n * altezzaRiga());
}

void SuperficieStampa::riservaAltezza(double punti)
{
    if (!aperto_ || !(punti > 0))
        return;
    documento_.altezzaComposizione = std::max(documento_.altezzaComposizione, punti);
}

PaginaStampa& SuperficieStampa::paginaCorrente()
{
    if (documento_.pagine.empty())
        documento_.pagine.emplace_back();
    return documento_.pagine.back();
}

void SuperficieStampa::posaTesto(double x, double y, const QString& testo) { posaTesto(x, y, testo, altezzaRiga()); }

void SuperficieStampa::posaTesto(double x, double y, const QString& testo, double altezza)
{
    // Built in its place on the page: a report's lines are many.
    TestoStampa& t =
        std::get<TestoStampa>(paginaCorrente().elementi.emplace_back(std::in_place_type<TestoStampa>));
    t.x = x;
    t.y = y;
    t.testo = testo;
    t.carattere = nome_;
    t.corpo = corpo_;
    t.grassetto = grassetto_;
    t.altezza = altezza;
    t.larghezza = metriche_->larghezzaTesto(testo, nome_, corpo_, grassetto_);
}

void SuperficieStampa::scrivirigastampa(const QString& testo)
{
    if (!aperto_)
        return;
    auto posa = [this](const QString& parte) {
        const double h = altezzaRiga();
        const auto& g = documento_.geometria;
        // The first line of a page always goes on it, however tall.
        if (y_ + h > documento_.fondoComposizione() + 1e-6 && y_ > g.margineSuperiore + 1e-6)
            nuovapagina();
        posaTesto(g.margineSinistro, y_, parte, h);
        y_ += h;
    };
    if (!testo.contains(QLatin1Char('\n')) && !testo.endsWith(QLatin1Char('\r'))) {
        posa(testo);  // one line, the text itself shared, not copied
        return;
    }
    const QStringList parti = testo.split(QLatin1Char('\n'));
    for (QString parte : parti) {
        if (parte.endsWith(QLatin1Char('\r')))
            parte.chop(1);
        posa(parte);
    }
}

void SuperficieStampa::testo(double x, double y, const QString& testo)
{
    if (!aperto_)
        return;
    posaTesto(x, y, testo);
}

void SuperficieStampa::linea(double x1, double y1, double x2, double y2, double spessore)
{
    if (!aperto_)
        return;
    paginaCorrente().elementi.emplace_back(LineaStampa{x1, y1, x2, y2, spessore});
}

void SuperficieStampa::immagine(const QString& percorso, double x, double y, double larghezza,
                                double altezza, double larghezzaMassima)
{
    if (!aperto_ || percorso.isEmpty())
        return;
    paginaCorrente().elementi.emplace_back(ImmagineStampa{percorso, x, y, std::max(0.0, larghezza),
                                                          std::max(0.0, altezza),
                                                          std::max(0.0, larghezzaMassima), QByteArray()});
}

void SuperficieStampa::testo(const TestoStampa& testo)
{
    if (!aperto_)
        return;
    paginaCorrente().elementi.emplace_back(testo);
}

void SuperficieStampa::rettangolo(double x, double y, double larghezza, double altezza, int colore)
{
    if (!aperto_ || !(larghezza > 0) || !(altezza > 0))
        return;
    paginaCorrente().elementi.emplace_back(RettangoloStampa{x, y, larghezza, altezza, colore});
}

void SuperficieStampa::immagine(const QByteArray& dati, double x, double y, double larghezza, double altezza)
{
    if (!aperto_ || dati.isEmpty())
        return;
    ImmagineStampa i;
    i.x = x;
    i.y = y;
    i.larghezza = std::max(0.0, larghezza);
    i.altezza = std::max(0.0, altezza);
    i.dati = dati;
    paginaCorrente().elementi.emplace_back(std::move(i));
}

void SuperficieStampa::posizioneverticale(double y)
{
    y_ = std::max(0.0, y);
}

void SuperficieStampa::riservaColonne(int n)
{
    if (!aperto_ || n <= 0)
        return;
    const double larghezza = metriche_->larghezzaTesto(QString(n, QLatin1Char('x')), nome_, corpo_, grassetto_);
    documento_.estremoRiservato = std::max(documento_.estremoRiservato, documento_.geometria.margineSinistro + larghezza);
}

void SuperficieStampa::impostaGeometria(const GeometriaPagina& g) { geometria_ = g; }

void SuperficieStampa::impostaMetriche(std::shared_ptr<const MetricheCarattere> metriche)
{
    metriche_ = metriche ? std::move(metriche) : std::make_shared<MetricheFisse>();
}

void SuperficieStampa::scarta()
{
    if (flusso_) {
        flusso_->annulla();
        flusso_.reset();
    }
    primaPaginaTenuta_ = 0;
    aperto_ = false;
    documento_ = DocumentoStampa{};
    documento_.geometria = geometria_;
}

EsitoStampa SuperficieStampa::stampatutto() { return inviaStampante(false); }

EsitoStampa SuperficieStampa::stampaconscelta() { return inviaStampante(true); }

EsitoStampa SuperficieStampa::inviaStampante(bool scelta)
{
    UscitaStampa* u = uscitaStampa();
    if (!u) {
        ui().message(QStringLiteral("Nessuna uscita di stampa disponibile: il documento non è stato stampato."),
                     QStringLiteral("Errore"), Icon::Exclamation);
        return EsitoStampa::Fallito;
    }
    if (!u->stampanteDisponibile()) {
        // Common on a desktop without printers: never let the print look done.
        ui().beep();
        const Answer a = ui().question(
            QStringLiteral("Nessuna stampante installata: il documento non è stato stampato.\n"
                           "Salvarlo in un file PDF?"),
            QStringLiteral("Lumera"), Buttons::YesNo, Answer::Yes, Icon::Exclamation);
        if (a != Answer::Yes)
            return EsitoStampa::Annullato;
        return salvapdf();
    }
    return u->stampa(documento_, scelta);
}

EsitoStampa SuperficieStampa::salvapdf()
{
    UscitaStampa* u = uscitaStampa();
    if (!u)
        return EsitoStampa::Fallito;
    QString proposto = documento_.titolo.trimmed();
    if (proposto.isEmpty())
        proposto = QStringLiteral("stampa");
    const QString percorso = u->percorsoPdf(proposto + QStringLiteral(".pdf"));
    if (percorso.isEmpty())
        return EsitoStampa::Annullato;
    return salvapdf(percorso);
}

EsitoStampa SuperficieStampa::salvapdf(const QString& percorso)
{
    UscitaStampa* u = uscitaStampa();
    if (!u)
        return EsitoStampa::Fallito;
    if (!u->scriviPdf(documento_, percorso)) {
        ui().message(QStringLiteral("Impossibile scrivere il file PDF \"%1\".").arg(percorso),
                     QStringLiteral("Errore"), Icon::Exclamation);
        return EsitoStampa::Fallito;
    }
    return EsitoStampa::SalvatoPdf;
}

EsitoStampa SuperficieStampa::mostraanteprima()
{
    UscitaStampa* u = uscitaStampa();
    if (!u)
        return EsitoStampa::Fallito;
    // The user pages through the preview with the normal pointer.
    ui().setBusy(false);
    return u->anteprima(*this);
}

SuperficieStampa& superficiestampa()
{
    static SuperficieStampa s;
    return s;
}

}  // namespace lumera
