#include "printing/modellografico.h"

#include "core/filelimitato.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace lumera {

namespace {

constexpr const char* kFormato = "lumera-grafico";
constexpr int kVersione = 1;
constexpr int kBianco = 0xFFFFFF, kGrigio = 0xC0C0C0;
// A chart file is read up to this size.
constexpr qint64 kFileMassimo = qint64(16) << 20;

enum class Genere { Testo, Intero, Reale, Vero, Colore };

struct Definizione {
    QString nome;
    Genere genere;
    double minimo, massimo;
    QVariant iniziale;
};

// Every value of the look with its range and the value of a new chart.
const std::vector<Definizione>& definizioni()
{
    static const std::vector<Definizione> d = [] {
        std::vector<Definizione> v;
        auto testo = [&](const QString& n, const QString& i = {}) { v.push_back({n, Genere::Testo, 0, 0, i}); };
        auto intero = [&](const QString& n, int lo, int hi, int i) { v.push_back({n, Genere::Intero, double(lo), double(hi), i}); };
        auto reale = [&](const QString& n, double hi, double i) { v.push_back({n, Genere::Reale, 0, hi, i}); };
        auto vero = [&](const QString& n, bool i) { v.push_back({n, Genere::Vero, 0, 1, i}); };
        auto colore = [&](const QString& n, int i) { v.push_back({n, Genere::Colore, 0, double(kBianco), i}); };
        // Title, legend and footnote share their shape; only the legend has no text.
        const struct {
            const char* parte;
            bool visibile;
            int posizione;
        } parti[] = {{"titolo", true, 1}, {"legenda", true, 4}, {"note", false, 6}};
        for (const auto& p : parti) {
            const QString n = QString::fromLatin1(p.parte) + QLatin1Char('.');
            if (n != QLatin1String("legenda."))
                testo(n + "testo");
            vero(n + "visibile", p.visibile);
            intero(n + "posizione", 0, 7, p.posizione);
            intero(n + "ombra", 0, 1, 0);
            intero(n + "cornice", 0, 1, 0);
            reale(n + "spessoreCornice", 100, 1);
            intero(n + "riempimento", 0, 2, 0);
            intero(n + "gradiente", 0, 3, 0);
            colore(n + "daColore", kBianco);
            colore(n + "aColore", kGrigio);
            testo(n + "carattere", QStringLiteral("Arial"));
            intero(n + "corpo", 1, 32767, n == QLatin1String("titolo.") ? 14 : 10);
            intero(n + "stileCarattere", 0, 15, 0);
            colore(n + "coloreCarattere", 0);
        }
        intero("sfondo.riempimento", 0, 2, 1);
        colore("sfondo.colore", kBianco);
        intero("sfondo.gradiente", 0, 3, 0);
        colore("sfondo.daColore", kBianco);
        colore("sfondo.aColore", kGrigio);
        intero("sfondo.tipoImmagine", 0, 2, 0);
        intero("sfondo.mappa", 0, 3, 0);
        testo("sfondo.fileImmagine");
        vero("sfondo.incorporata", false);
        reale("sfondo.spessoreCornice", 100, 0);
        colore("sfondo.coloreCornice", 0);
        intero("sfondo.cornice", 0, 1, 0);
        intero("sfondo.ombra", 0, 1, 0);
        reale("muro.spessore", 1000, 10);
        colore("muro.colore", kGrigio);
        intero("muro.stile", 0, 2, 1);
        intero("muro.disegno", 0, 10, 4);
        reale("base.altezza", 1000, 10);
        colore("base.colore", kGrigio);
        intero("base.stile", 0, 2, 1);
        intero("vista.rotazione", 0, 359, 0);
        intero("vista.inclinazione", 0, 90, 30);
        vero("vista.rotazioneAbilitata", false);
        return v;
    }();
    return d;
}

const Definizione* definizione(const QString& nome)
{
    for (const Definizione& d : definizioni())
        if (d.nome == nome)
            return &d;
    return nullptr;
}

// The value in its own kind, or invalid when it is not of that kind or out of range.
QVariant controlla(const Definizione& d, const QVariant& v)
{
    switch (d.genere) {
    case Genere::Testo:
        return v.typeId() == QMetaType::QString ? v : QVariant();
    case Genere::Vero:
        return v.typeId() == QMetaType::Bool ? v : QVariant();
    case Genere::Reale: {
        bool ok = false;
        const double x = v.toDouble(&ok);
        return ok && std::isfinite(x) && x >= d.minimo && x <= d.massimo ? QVariant(x) : QVariant();
    }
    case Genere::Intero:
    case Genere::Colore: {
        bool ok = false;
        const double x = v.toDouble(&ok);
        if (!ok || x != std::floor(x) || x < d.minimo || x > d.massimo)
            return {};
        return QVariant(int(x));
    }
    }
    return {};
}

}  // namespace

ModelloGrafico::ModelloGrafico()
{
    for (const Definizione& d : definizioni())
        stile_[d.nome] = d.iniziale;
}

void ModelloGrafico::imposta(const QStringList& serie, const QStringList& categorie)
{
    serie_ = serie;
    categorie_ = categorie;
    valori_.assign(size_t(serie.size()), std::vector<std::optional<double>>(size_t(categorie.size())));
    serieCorrente_ = 1;
}

bool ModelloGrafico::impostaEtichettaSerie(int serie, const QString& testo)
{
    if (serie < 0 || serie >= numeroSerie())
        return false;
    serie_[serie] = testo;
    return true;
}

std::optional<double> ModelloGrafico::valore(int serie, int categoria) const
{
    if (serie < 0 || serie >= numeroSerie() || categoria < 0 || categoria >= numeroCategorie())
        return std::nullopt;
    return valori_[size_t(serie)][size_t(categoria)];
}

bool ModelloGrafico::impostaValore(int serie, int categoria, std::optional<double> v)
{
    if (serie < 0 || serie >= numeroSerie() || categoria < 0 || categoria >= numeroCategorie())
        return false;
    if (v && !std::isfinite(*v))
        return false;
    valori_[size_t(serie)][size_t(categoria)] = v;
    return true;
}

void ModelloGrafico::azzera()
{
    for (auto& s : valori_)
        for (auto& v : s)
            v = 0.0;
}

bool ModelloGrafico::impostaSerieCorrente(int n)
{
    if (n < 1 || n > numeroSerie())
        return false;
    serieCorrente_ = n;
    return true;
}

int ModelloGrafico::tipoSerie(int n) const
{
    if (auto it = tipiSerie_.find(n); it != tipiSerie_.end())
        return it->second;
    const bool tre = tipo3d(tipo_);
    return n <= 1 ? (tre ? 0 : 1) : (tre ? 5 : 6);
}

bool ModelloGrafico::impostaTipoSerie(int n, int tipo)
{
    // Codes beyond the combinations' are kept (a file may hold them), drawn as bars.
    if (n < 1 || n > numeroSerie() || tipo < 0 || tipo > 99)
        return false;
    tipiSerie_[n] = tipo;
    return true;
}

bool ModelloGrafico::impostaTipo(int tipo)
{
    if (tipo < 0 || tipo > 99)
        return false;
    tipo_ = tipo;
    return true;
}

QVariant ModelloGrafico::valoreStile(const QString& nome) const
{
    auto it = stile_.find(nome);
    return it == stile_.end() ? QVariant() : it->second;
}

bool ModelloGrafico::impostaStile(const QString& nome, const QVariant& valore)
{
    const Definizione* d = definizione(nome);
    if (!d)
        return false;
    const QVariant v = controlla(*d, valore);
    if (!v.isValid())
        return false;
    stile_[nome] = v;
    if (nome == QLatin1String("sfondo.fileImmagine"))
        leggiImmagine(v.toString(), immagineSfondo_);
    return true;
}

QString ModelloGrafico::avvisoSfondo() const
{
    const QString file = testo(QStringLiteral("sfondo.fileImmagine"));
    if (intero(QStringLiteral("sfondo.tipoImmagine")) == 0 || file.isEmpty() || !immagineSfondo_.isEmpty())
        return {};
    return QStringLiteral("Immagine di sfondo non trovata: ") + file;
}

QStringList ModelloGrafico::nomiStile()
{
    QStringList out;
    for (const Definizione& d : definizioni())
        out << d.nome;
    return out;
}

QByteArray ModelloGrafico::json() const
{
    QJsonObject stile;
    for (const auto& [nome, v] : stile_)
        stile[nome] = QJsonValue::fromVariant(v);
    QJsonArray valori;
    for (const auto& s : valori_) {
        QJsonArray riga;
        for (const auto& v : s)
            riga.append(v ? QJsonValue(*v) : QJsonValue());
        valori.append(riga);
    }
    QJsonObject tipi;
    for (const auto& [n, t] : tipiSerie_)
        tipi[QString::number(n)] = t;
    QJsonObject o{{"formato", kFormato},
                  {"versione", kVersione},
                  {"tipo", tipo_},
                  {"serieCorrente", serieCorrente_},
                  {"serie", QJsonArray::fromStringList(serie_)},
                  {"categorie", QJsonArray::fromStringList(categorie_)},
                  {"valori", valori},
                  {"tipiSerie", tipi},
                  {"stile", stile}};
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

bool ModelloGrafico::leggiJson(const QByteArray& dati, QString* errore)
{
    auto fallisci = [errore](const QString& perche) {
        if (errore)
            *errore = perche;
        return false;
    };
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(dati, &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject())
        return fallisci(QStringLiteral("non è un file di grafico"));
    const QJsonObject o = doc.object();
    if (o.value("formato").toString() != QLatin1String(kFormato))
        return fallisci(QStringLiteral("non è un file di grafico"));
    if (o.value("versione").toInt(0) < 1 || o.value("versione").toInt() > kVersione)
        return fallisci(QStringLiteral("versione del file non gestita"));

    // Built apart and moved in only when whole, so a bad file changes nothing.
    ModelloGrafico g;
    QStringList serie, categorie;
    for (const QJsonValue& v : o.value("serie").toArray())
        serie << v.toString();
    for (const QJsonValue& v : o.value("categorie").toArray())
        categorie << v.toString();
    g.imposta(serie, categorie);
    const QJsonArray valori = o.value("valori").toArray();
    if (valori.size() != serie.size())
        return fallisci(QStringLiteral("dati incompleti"));
    for (int s = 0; s < valori.size(); ++s) {
        const QJsonArray riga = valori[s].toArray();
        if (riga.size() != categorie.size())
            return fallisci(QStringLiteral("dati incompleti"));
        for (int c = 0; c < riga.size(); ++c)
            if (!riga[c].isNull()) {
                if (!riga[c].isDouble())
                    return fallisci(QStringLiteral("valore non numerico"));
                g.impostaValore(s, c, riga[c].toDouble());
            }
    }
    if (!g.impostaTipo(o.value("tipo").toInt(-1)))
        return fallisci(QStringLiteral("tipo di grafico non valido"));
    const QJsonObject tipi = o.value("tipiSerie").toObject();
    for (auto it = tipi.begin(); it != tipi.end(); ++it)
        if (!g.impostaTipoSerie(it.key().toInt(), it.value().toInt(-1)))
            return fallisci(QStringLiteral("tipo di serie non valido"));
    if (g.numeroSerie() > 0 && !g.impostaSerieCorrente(o.value("serieCorrente").toInt(1)))
        return fallisci(QStringLiteral("serie corrente non valida"));
    const QJsonObject stile = o.value("stile").toObject();
    for (auto it = stile.begin(); it != stile.end(); ++it) {
        const Definizione* d = definizione(it.key());
        // Reals written whole come back as integers: every number goes in as a double.
        const QVariant v = it.value().isDouble() ? QVariant(it.value().toDouble()) : it.value().toVariant();
        if (!d || !g.impostaStile(it.key(), v))
            return fallisci(QStringLiteral("valore non valido: ") + it.key());
    }
    *this = std::move(g);
    return true;
}

bool ModelloGrafico::scriviFile(const QString& percorso) const
{
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray dati = json();
    if (f.write(dati) != dati.size())
        return false;
    return f.commit();
}

bool ModelloGrafico::leggiFile(const QString& percorso, QString* errore)
{
    // A FIFO or a device named as the chart is never waited on.
    QByteArray dati;
    if (leggiFileLimitato(percorso, kFileMassimo, dati) != EsitoFile::Letto) {
        if (errore)
            *errore = QStringLiteral("file non leggibile");
        return false;
    }
    return leggiJson(dati, errore);
}

int inclinazioneRotazione(int giro)
{
    const int k = ((giro % 180) + 180) % 180;
    return k <= 90 ? k : 180 - k;
}

}  // namespace lumera
