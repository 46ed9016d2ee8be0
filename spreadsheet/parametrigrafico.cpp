#include "spreadsheet/parametrigrafico.h"

#include <algorithm>
#include <cmath>

namespace lumera {

namespace {

template <typename A>
int indice(const A& tabella, int valore)
{
    const auto it = std::find(tabella.begin(), tabella.end(), valore);
    return it == tabella.end() ? -1 : int(it - tabella.begin());
}

bool combinata(int figura) { return figura == kFiguraCombinata || figura == kFiguraCombinata3d; }

void abilitaGruppi(StatoParametri& s, int numeroSerie)
{
    for (int n = 0; n < 3; ++n)
        s.gruppoAbilitato[size_t(n)] = combinata(s.figura) && numeroSerie >= n + 1;
}

CarattereParametri leggiCarattere(const ModelloGrafico& g, const QString& parte)
{
    return {g.testo(parte + ".carattere"), g.intero(parte + ".corpo"), g.intero(parte + ".stileCarattere") == 2,
            g.intero(parte + ".coloreCarattere")};
}

// The gradient when the fill is one; otherwise unticked, the swatches as they were.
void leggiGradiente(const ModelloGrafico& g, const QString& parte, GradienteParametri& gr)
{
    if (g.intero(parte + ".riempimento") == 2)
        gr = {true, g.intero(parte + ".gradiente"), g.intero(parte + ".daColore"), g.intero(parte + ".aColore")};
    else
        gr.attivo = false;
}

// A text a new chart of the old control carried reads as empty.
QString testoProprio(const QString& testo, const char* predefinito)
{
    return testo == QLatin1String(predefinito) ? QString() : testo;
}

void scriviPosizione(ModelloGrafico& g, const QString& parte, int posizione)
{
    g.impostaStile(parte + ".visibile", true);
    if (posizione == kNessuna)
        g.impostaStile(parte + ".visibile", false);
    else
        g.impostaStile(parte + ".posizione", posizione);
}

void scriviCarattere(ModelloGrafico& g, const QString& parte, const CarattereParametri& c)
{
    g.impostaStile(parte + ".carattere", c.nome);
    g.impostaStile(parte + ".corpo", c.dimensione);
    g.impostaStile(parte + ".stileCarattere", 0);
    if (c.corsivo)
        g.impostaStile(parte + ".stileCarattere", 2);
    g.impostaStile(parte + ".coloreCarattere", c.colore);
}

void scriviGradiente(ModelloGrafico& g, const QString& parte, const GradienteParametri& gr, int senza)
{
    if (!gr.attivo) {
        g.impostaStile(parte + ".riempimento", senza);
        return;
    }
    g.impostaStile(parte + ".riempimento", 2);
    g.impostaStile(parte + ".gradiente", gr.stile);
    g.impostaStile(parte + ".daColore", gr.da);
    g.impostaStile(parte + ".aColore", gr.a);
}

// The title and the footnote: text, place, font, shadow, frame, gradient.
void scriviElemento(ModelloGrafico& g, const QString& parte, const ElementoParametri& e)
{
    g.impostaStile(parte + ".testo", e.testo);
    scriviPosizione(g, parte, e.posizione);
    scriviCarattere(g, parte, e.carattere);
    g.impostaStile(parte + ".ombra", e.ombra ? 1 : 0);
    g.impostaStile(parte + ".cornice", e.cornice ? 1 : 0);
    if (e.cornice)
        g.impostaStile(parte + ".spessoreCornice", 1.0);
    scriviGradiente(g, parte, e.gradiente, 0);
}

}  // namespace

void scegliFigura(StatoParametri& s, int figura, int numeroSerie)
{
    s.figura = figura;
    abilitaGruppi(s, numeroSerie);
}

StatoParametri leggiParametri(ModelloGrafico& g, const std::function<bool(const QString&)>& caricaFigura)
{
    StatoParametri s;
    s.figura = indice(kTipiFigura, g.tipo());
    abilitaGruppi(s, g.numeroSerie());
    for (int n = 1; n <= 3 && n <= g.numeroSerie(); ++n) {
        g.impostaSerieCorrente(n);
        if (combinata(s.figura))
            s.opzioneSerie[size_t(n - 1)] = indice(s.figura == kFiguraCombinata ? kSerieCombinata : kSerieCombinata3d,
                                                   g.tipoSerie(n));
        s.didascalia[size_t(n - 1)] = g.serie()[n - 1];
    }

    if (g.intero("sfondo.riempimento") == 2)
        s.sfondo = {true, g.intero("sfondo.gradiente"), g.intero("sfondo.daColore"), g.intero("sfondo.aColore")};
    else
        s.sfondo = {false, s.sfondo.stile, g.intero("sfondo.colore"), g.intero("sfondo.colore")};

    s.spessoreCornice = g.reale("sfondo.spessoreCornice") == 0 ? 1 : g.reale("sfondo.spessoreCornice");
    s.coloreCornice = g.intero("sfondo.coloreCornice");
    s.cornice = g.intero("sfondo.cornice") == 1;
    s.ombra = g.intero("sfondo.ombra") == 1;

    s.titolo.testo = testoProprio(g.testo("titolo.testo"), "Chart Title");
    if (indice(kPosizioniTitolo, g.intero("titolo.posizione")) >= 0)
        s.titolo.posizione = g.intero("titolo.posizione");
    if (!g.vero("titolo.visibile"))
        s.titolo.posizione = kNessuna;
    s.titolo.ombra = g.intero("titolo.ombra") == 1;
    s.titolo.cornice = g.intero("titolo.cornice") == 1;
    leggiGradiente(g, "titolo", s.titolo.gradiente);
    s.titolo.carattere = leggiCarattere(g, "titolo");

    s.legenda.posizione = g.vero("legenda.visibile") ? g.intero("legenda.posizione") : kNessuna;
    s.legenda.cornice = g.intero("legenda.cornice") == 1;
    s.legenda.ombra = g.intero("legenda.ombra") == 1;
    s.legenda.carattere = leggiCarattere(g, "legenda");

    s.spessoreMuro = g.reale("muro.spessore");
    s.coloreMuro = g.intero("muro.colore");
    if (const int stile = g.intero("muro.stile"); stile >= 0 && stile <= 2)
        s.stileMuro = stile;
    if (const int d = indice(kDisegniMuro, g.intero("muro.disegno")); d >= 0)
        s.disegnoMuro = d;

    s.altezzaBase = g.reale("base.altezza");
    s.coloreBase = g.intero("base.colore");

    s.note.testo = testoProprio(g.testo("note.testo"), "Footnote");
    s.note.posizione = g.vero("note.visibile") ? g.intero("note.posizione") : kNessuna;
    s.note.carattere = leggiCarattere(g, "note");
    s.note.ombra = g.intero("note.ombra") == 1;
    s.note.cornice = g.intero("note.cornice") == 1;
    leggiGradiente(g, "note", s.note.gradiente);

    if (g.intero("sfondo.tipoImmagine") != 0) {
        s.immagine = true;
        s.fileImmagine = g.testo("sfondo.fileImmagine");
        if (caricaFigura && !caricaFigura(s.fileImmagine)) {
            s.immagine = false;
            s.fileImmagine.clear();
        }
    }
    return s;
}

void applicaParametri(const StatoParametri& s, ModelloGrafico& g)
{
    // 1. The kind, when a picture is framed.
    if (s.figura >= 0 && s.figura < int(kTipiFigura.size()))
        g.impostaTipo(kTipiFigura[size_t(s.figura)]);
    // 2. The backdrop's gradient or plain colour.
    if (s.sfondo.attivo)
        scriviGradiente(g, "sfondo", s.sfondo, 1);
    else {
        g.impostaStile("sfondo.riempimento", 1);
        g.impostaStile("sfondo.colore", s.sfondo.da);
    }
    // 3. The backdrop picture: the ending, exact in case, sets its type.
    if (!s.immagine) {
        g.impostaStile("sfondo.tipoImmagine", 0);
        g.impostaStile("sfondo.fileImmagine", QString());
    } else {
        const QString fine = s.fileImmagine.right(3);
        if (fine == QLatin1String("bmp")) {
            g.impostaStile("sfondo.tipoImmagine", 1);
            g.impostaStile("sfondo.mappa", 3);
        } else if (fine == QLatin1String("svg") || fine == QLatin1String("wmf")) {
            g.impostaStile("sfondo.tipoImmagine", 2);
            g.impostaStile("sfondo.mappa", 1);
        }
        g.impostaStile("sfondo.fileImmagine", s.fileImmagine);
        g.impostaStile("sfondo.incorporata", true);
    }
    // 4. The chart's frame and shadow.
    g.impostaStile("sfondo.spessoreCornice", s.spessoreCornice);
    g.impostaStile("sfondo.coloreCornice", s.coloreCornice);
    g.impostaStile("sfondo.cornice", s.cornice ? 1 : 0);
    g.impostaStile("sfondo.ombra", s.ombra ? 1 : 0);
    // 5. The title.
    scriviElemento(g, "titolo", s.titolo);
    // 6. The legend.
    scriviPosizione(g, "legenda", s.legenda.posizione);
    g.impostaStile("legenda.cornice", s.legenda.cornice ? 1 : 0);
    g.impostaStile("legenda.ombra", s.legenda.ombra ? 1 : 0);
    if (s.legenda.ombra)
        g.impostaStile("legenda.spessoreCornice", 1.0);
    scriviCarattere(g, "legenda", s.legenda.carattere);
    // 7. The wall.
    g.impostaStile("muro.spessore", s.spessoreMuro);
    g.impostaStile("muro.colore", s.coloreMuro);
    g.impostaStile("muro.stile", s.stileMuro);
    if (s.disegnoMuro >= 0 && s.disegnoMuro < 3)
        g.impostaStile("muro.disegno", kDisegniMuro[size_t(s.disegnoMuro)]);
    // 8. The base.
    g.impostaStile("base.altezza", s.altezzaBase);
    g.impostaStile("base.stile", 1);
    g.impostaStile("base.colore", s.coloreBase);
    // 9. The footnote.
    scriviElemento(g, "note", s.note);
    // 10. The first three series of a combination.
    for (int n = 1; n <= 3 && n <= g.numeroSerie(); ++n) {
        g.impostaSerieCorrente(n);
        const int opzione = s.opzioneSerie[size_t(n - 1)];
        if (opzione < 0 || opzione > 2)
            continue;
        if (s.figura == kFiguraCombinata)
            g.impostaTipoSerie(n, kSerieCombinata[size_t(opzione)]);
        else if (s.figura == kFiguraCombinata3d)
            g.impostaTipoSerie(n, kSerieCombinata3d[size_t(opzione)]);
    }
}

int arrotondaCorpo(double dimensione) { return int(std::nearbyint(dimensione)); }

}  // namespace lumera
