#include "printing/layout_designer.h"

#include "core/engine/vmx.h"
#include "core/ui.h"
#include "printing/layouts.h"

#include <algorithm>

namespace lumera {

namespace {

// A number field's value: its digits, 0 when empty; -1 for anything else,
// which every rule refuses.
int numero(const QString& testo)
{
    if (testo.isEmpty())
        return 0;
    bool ok = false;
    const int n = testo.toInt(&ok);
    return ok && n >= 0 ? n : -1;
}

// Head and tail rows 1-50 with their sizes and bold flags; row 0 is not used.
void copiaRighe(const RecModulo& da, RecModulo& a)
{
    for (std::size_t i = 1; i <= 50; ++i) {
        a.testa[i] = da.testa[i];
        a.coda[i] = da.coda[i];
        a.dimensionetesta[i] = da.dimensionetesta[i];
        a.dimensionecoda[i] = da.dimensionecoda[i];
        a.grassettotesta[i] = da.grassettotesta[i];
        a.grassettocoda[i] = da.grassettocoda[i];
    }
}

}  // namespace

int dimensionemostrata(int dimensione) { return std::clamp(dimensione, kDimensioneMinima, kDimensioneMassima); }

QStringList ordinaperdescrizione(QStringList righe)
{
    std::stable_sort(righe.begin(), righe.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return righe;
}

DisegnoModulo::DisegnoModulo(int dimensionePredefinita) : predefinita_(dimensionemostrata(dimensionePredefinita))
{
    pulisci();
}

void DisegnoModulo::elenca() { nomi = elencomoduli(); }

std::array<DisegnoModulo::Numero, 4> DisegnoModulo::numeri() const
{
    return {{{Campo::Colonne, &colonne, kMassimoColonne},
             {Campo::RigheTesta, &righetesta, kMassimoRigheTesta},
             {Campo::RigheCentrali, &righecentrali, kMassimoRigheCentrali},
             {Campo::RigheCoda, &righecoda, kMassimoRigheCoda}}};
}

bool DisegnoModulo::lascia(Campo campo)
{
    for (const Numero& r : numeri()) {
        if (r.campo != campo)
            continue;
        const int v = numero(*r.testo);
        if (v < 0 || v > r.massimo) {
            ui().beep();
            return false;
        }
        switch (campo) {
        case Campo::Colonne:
            limite = std::max(v, 1);
            break;
        case Campo::RigheTesta:
            if (v > 0) {
                massimoTesta = v;
                rigaTesta = std::min(rigaTesta, v);
            }
            break;
        case Campo::RigheCoda:
            if (v > 0) {
                massimoCoda = v;
                rigaCoda = std::min(rigaCoda, v);
            }
            break;
        default:
            break;
        }
        return true;
    }
    return true;
}

void DisegnoModulo::mostraTesta(int riga) { rigaTesta = std::clamp(riga, 1, massimoTesta); }

void DisegnoModulo::mostraCoda(int riga) { rigaCoda = std::clamp(riga, 1, massimoCoda); }

QString DisegnoModulo::testoEditore(const QString& riga, bool centro)
{
    return riga == (centro ? QStringLiteral("  ") : QStringLiteral(" ")) ? QString() : riga;
}

int DisegnoModulo::inserisciCodice(const QString& riga)
{
    const QString token = riga.mid(46, 5);
    const int spazi = riga.mid(53, 2).trimmed().toInt() - 5;
    const QString testo = token + QString(std::max(spazi, 0), QLatin1Char(' '));
    switch (sezionecorrente) {
    case 1:
        cambiaTesta(testoTesta() + testo);
        break;
    case 2:
        rigacentro = testoCentro() + testo;
        break;
    case 3:
        cambiaCoda(testoCoda() + testo);
        break;
    default:
        return 0;
    }
    return sezionecorrente;
}

void DisegnoModulo::sceltaImmagine(const QString& percorso)
{
    if (!percorso.isEmpty())
        immagine = percorso;
}

bool DisegnoModulo::scegli(const QString& nomeScelto)
{
    nome = nomeScelto;
    RecModulo r;
    if (leggimodulo(nomeScelto, r) != VmxOk)
        return false;
    colonne = QString::number(r.colonne);
    righetesta = QString::number(r.righetesta);
    righecentrali = QString::number(r.righecentrali);
    righecoda = QString::number(r.righecoda);
    limite = std::max<int>(r.colonne, 1);
    rigacentro = r.rigacentro;
    dimensionecentro = dimensionemostrata(r.dimensionecentro);
    grassettocentro = r.grassettocentro == 1;
    copiaRighe(r, lavoro);
    immagine = r.immagine;
    rigaTesta = rigaCoda = 1;
    massimoTesta = std::clamp<int>(r.righetesta, 1, kMassimoRigheTesta);
    massimoCoda = std::clamp<int>(r.righecoda, 1, kMassimoRigheCoda);
    return true;
}

DisegnoModulo::Esito DisegnoModulo::rifiuta(Campo campo)
{
    ui().beep();
    campoRifiutato = campo;
    return Esito::Rifiutato;
}

DisegnoModulo::Esito DisegnoModulo::registra()
{
    campoRifiutato = Campo::Nessuno;
    // Checked before anything is read: a zero, or a value the field itself
    // refuses (a click on a button can come before the field is left).
    if (nome.trimmed().isEmpty())
        return rifiuta(Campo::Nome);
    for (const Numero& r : numeri()) {
        const int v = numero(*r.testo);
        if (v <= 0 || v > r.massimo)
            return rifiuta(r.campo);
    }

    const QString chiave = chiavemodulo(nome);
    RecModulo esistente;
    const int trovato = leggimodulo(chiave, esistente, kPosizioneRegistraModulo);
    if (trovato == VmxOk) {
        if (ui().question(QStringLiteral("Il modulo risulta già registrato. Vuoi sovrascrivere?"),
                          QStringLiteral("Lumera"), Buttons::YesNo, Answer::No, Icon::Question) != Answer::Yes)
            return Esito::NonSovrascritto;
    } else if (trovato != VmxNotFound) {
        return Esito::Fallito;  // reported; nothing written
    }
    if (scrivimodulo(chiave, record(), kPosizioneRegistraModulo) != VmxOk)
        return Esito::Fallito;  // reported; the window keeps its content
    pulisci();
    if (trovato != VmxOk && !nomi.contains(chiave))
        nomi << chiave;
    return Esito::Registrato;
}

bool DisegnoModulo::elimina()
{
    if (nome.trimmed().isEmpty())
        return false;
    if (ui().question(QStringLiteral("Conferma cancellazione del modulo selezionato"), QStringLiteral("Lumera"),
                      Buttons::YesNo, Answer::No, Icon::Question) != Answer::Yes)
        return false;
    cancellamodulo(nome, kPosizioneCancellaModulo);
    pulisci();
    elenca();
    return true;
}

int DisegnoModulo::predefiniti()
{
    int scritti = 0;
    const int st = installamodulipredefiniti(kPosizioneRegistraModulo, &scritti);
    elenca();
    if (st != VmxOk)
        return -1;
    ui().message(scritti == 0 ? QStringLiteral("I moduli predefiniti sono già registrati")
                              : QStringLiteral("Moduli predefiniti registrati: %1").arg(scritti),
                 QStringLiteral("Lumera"), Icon::Information);
    return scritti;
}

RecModulo DisegnoModulo::record() const
{
    RecModulo r;
    r.colonne = std::int16_t(std::max(numero(colonne), 0));
    r.righetesta = std::int16_t(std::max(numero(righetesta), 0));
    r.righecentrali = std::int16_t(std::max(numero(righecentrali), 0));
    r.righecoda = std::int16_t(std::max(numero(righecoda), 0));
    r.rigacentro = rigacentro;
    copiaRighe(lavoro, r);
    r.dimensionecentro = std::int16_t(dimensionecentro);
    r.grassettocentro = grassettocentro ? 1 : 0;
    r.immagine = immagine;
    return r;
}

void DisegnoModulo::pulisci()
{
    for (std::size_t i = 0; i <= 50; ++i) {
        lavoro.testa[i] = lavoro.coda[i] = QStringLiteral(" ");
        lavoro.dimensionetesta[i] = lavoro.dimensionecoda[i] = std::int16_t(predefinita_);
        lavoro.grassettotesta[i] = lavoro.grassettocoda[i] = 0;
    }
    nome.clear();
    colonne.clear();
    righetesta.clear();
    righecentrali.clear();
    righecoda.clear();
    rigacentro.clear();
    immagine.clear();
    dimensionecentro = predefinita_;
    grassettocentro = false;
    limite = 1;
    rigaTesta = rigaCoda = 1;
    massimoTesta = massimoCoda = 1;
}

}  // namespace lumera
