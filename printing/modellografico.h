#pragma once
// One chart: categories by series of values, their labels, the chart kind
// and every look of it (title, legend, footnote, backdrop, wall, base, the
// 3D view), kept apart from any drawing so that the sheet's chart window,
// the customer card and the chart parameters share it.
//
// The look is a set of named values ("titolo.posizione", "muro.spessore");
// each setter checks its value on its own and refuses one out of range,
// leaving the chart as it was:
//
//   ModelloGrafico g;
//   g.imposta({"2023", "2024"}, {"Gen", "Feb"});
//   g.impostaValore(0, 1, 12.5);
//   if (!g.impostaStile("titolo.posizione", 9)) ...  // refused: locations are 0-7
//
// Chart kinds: 1 bars, 3 lines, 14 pie, 5 stacked areas, 9 bars with a line,
// 0 3D bars, 2 3D lines, 13 3D pie, 4 3D areas, 8 3D combination; another
// value is kept and drawn as bars. Colours are 0xBBGGRR integers.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <optional>
#include <vector>

namespace lumera {

class ModelloGrafico {
public:
    ModelloGrafico();

    // Data. Series and categories with their labels; every value missing.
    void imposta(const QStringList& serie, const QStringList& categorie);
    int numeroSerie() const { return int(serie_.size()); }
    int numeroCategorie() const { return int(categorie_.size()); }
    const QStringList& serie() const { return serie_; }
    const QStringList& categorie() const { return categorie_; }
    bool impostaEtichettaSerie(int serie, const QString& testo);  // 0-based
    // A missing value is nullopt; out of range reads nullopt and writes nothing.
    std::optional<double> valore(int serie, int categoria) const;
    bool impostaValore(int serie, int categoria, std::optional<double> v);
    // Every value 0, labels kept.
    void azzera();

    // The current series, 1-based, for the label and type read or written next.
    int serieCorrente() const { return serieCorrente_; }
    bool impostaSerieCorrente(int n);
    // The type of series n (1-based), by the combination codes: flat 1 bar,
    // 6 line, 8 area; 3D 0 bar, 5 line, 7 area. Not set: bars for the
    // first series, lines for the others. Another code 0-99 is kept.
    int tipoSerie(int n) const;
    bool impostaTipoSerie(int n, int tipo);

    int tipo() const { return tipo_; }
    bool impostaTipo(int tipo);  // 0-99
    static bool tipo3d(int tipo) { return tipo == 0 || tipo == 2 || tipo == 4 || tipo == 8 || tipo == 13; }

    // The look by name; an unknown name reads an invalid QVariant.
    QVariant valoreStile(const QString& nome) const;
    int intero(const QString& nome) const { return valoreStile(nome).toInt(); }
    double reale(const QString& nome) const { return valoreStile(nome).toDouble(); }
    QString testo(const QString& nome) const { return valoreStile(nome).toString(); }
    bool vero(const QString& nome) const { return valoreStile(nome).toBool(); }
    // False, the chart unchanged: an unknown name, a value of another kind
    // or out of its range.
    bool impostaStile(const QString& nome, const QVariant& valore);
    // Every name of the look, in a fixed order.
    static QStringList nomiStile();

    // The backdrop picture named by "sfondo.fileImmagine", read once when the
    // name is set (by the chart file too), as leggiImmagine (core/
    // filelimitato.h) reads it; empty when there is none or it cannot be
    // used, and the chart is drawn without it.
    const QByteArray& immagineSfondo() const { return immagineSfondo_; }
    // "Immagine di sfondo non trovata: <file>" when the chart shows a
    // backdrop picture (its type set, a file named) that could not be read;
    // "" otherwise.
    QString avvisoSfondo() const;

    // The chart file: JSON with format name, version, the look and the data.
    QByteArray json() const;
    // False with the reason, the chart as it was: not a chart file, a later
    // version, a value out of range.
    bool leggiJson(const QByteArray& dati, QString* errore = nullptr);
    bool scriviFile(const QString& percorso) const;
    bool leggiFile(const QString& percorso, QString* errore = nullptr);

    bool operator==(const ModelloGrafico&) const = default;

private:
    QStringList serie_, categorie_;
    std::vector<std::vector<std::optional<double>>> valori_;  // [serie][categoria]
    std::map<int, int> tipiSerie_;
    int serieCorrente_ = 1;
    int tipo_ = 1;
    std::map<QString, QVariant> stile_;
    QByteArray immagineSfondo_;
};

// The tilt of the turning view at a turn: k = turn mod 180, k up to 90, else 180 - k.
int inclinazioneRotazione(int giro);

}  // namespace lumera
