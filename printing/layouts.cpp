#include "printing/layouts.h"

#include "company/modulipredefiniti.h"
#include "company/workarchive.h"

#include "core/archivi/archivio.h"
#include "printing/row_scan.h"

#include <algorithm>

namespace lumera {

namespace {

using Moduli = Archivio<RecModulo>;
using SceltaModuli = Archivio<RecSceltaModulo>;

// Fields 1-25 of the choice record in order.
QString RecSceltaModulo::* const kCampiScelta[kListeSceltaModulo] = {
    &RecSceltaModulo::moduloofferta,
    &RecSceltaModulo::moduloconferma,
    &RecSceltaModulo::modulobollaproforma,
    &RecSceltaModulo::modulobollavendita,
    &RecSceltaModulo::modulobollanonvendita,
    &RecSceltaModulo::modulobollareso,
    &RecSceltaModulo::modulofatturaproforma,
    &RecSceltaModulo::modulofattura,
    &RecSceltaModulo::modulofatturaaccompagnatoria,
    &RecSceltaModulo::modulonotacredito,
    &RecSceltaModulo::moduloordinefornitore,
    &RecSceltaModulo::modulobollacarico,
    &RecSceltaModulo::modulocorrispettivo,
    &RecSceltaModulo::modulovalutaofferta,
    &RecSceltaModulo::modulovalutaconferma,
    &RecSceltaModulo::modulovalutabollaproforma,
    &RecSceltaModulo::modulovalutabollavendita,
    &RecSceltaModulo::modulovalutabollanonvendita,
    &RecSceltaModulo::modulovalutabollareso,
    &RecSceltaModulo::modulovalutafatturaproforma,
    &RecSceltaModulo::modulovalutafattura,
    &RecSceltaModulo::modulovalutafatturaaccompagnatoria,
    &RecSceltaModulo::modulovalutanotacredito,
    &RecSceltaModulo::modulovalutaordinefornitore,
    &RecSceltaModulo::modulovalutabollacarico,
};
}  // namespace

QString chiavemodulo(const QString& nome) { return primiStampati(nome, kLunghezzaNomeModulo); }

int leggimodulo(const QString& nome, RecModulo& modulo, int posizione)
{
    aprimodulo();
    if (contesto().archivi.statoarchivio != VmxOk)
        return contesto().archivi.statoarchivio;
    const Letto<RecModulo> letto = Moduli::inUso().leggi(chiavemodulo(nome));
    if (letto.trovato())
        modulo = letto.record;
    chiudimodulo();
    contesto().archivi.statoarchivio = letto.stato;
    if (posizione != 0)
        archivi::controllaEsito(letto.stato, Operazione::lettura, Moduli::numero(), mancanteAmmesso(posizione));
    return letto.stato;
}

QStringList elencomoduli()
{
    QStringList nomi;
    aprimodulo();
    if (contesto().archivi.statoarchivio != VmxOk)
        return nomi;
    Moduli::inUso().scorri({}, [&nomi](const Letto<RecModulo>& l) {
        nomi << l.chiave;
        return true;
    });
    chiudimodulo();
    return nomi;
}

int scrivimodulo(const QString& nome, const RecModulo& modulo, int posizione)
{
    const QString chiave = chiavemodulo(nome);
    if (chiave.trimmed().isEmpty())
        return VmxBadValue;
    RecModulo r = modulo;
    for (int i = 1; i <= 50; ++i) {
        if (r.testa[std::size_t(i)].isEmpty())
            r.testa[std::size_t(i)] = QStringLiteral(" ");
        if (r.coda[std::size_t(i)].isEmpty())
            r.coda[std::size_t(i)] = QStringLiteral(" ");
    }
    if (r.rigacentro.isEmpty())
        r.rigacentro = QStringLiteral("  ");
    r.campo15.clear();
    r.campo16.clear();
    r.campo17.clear();
    r.campo18.clear();
    r.campo19.clear();
    r.campo20 = r.campo21 = r.campo22 = 0;
    aprimodulo();
    if (contesto().archivi.statoarchivio != VmxOk)
        return contesto().archivi.statoarchivio;
    const int st = Moduli::inUso().scrivi(chiave, r, posizione);
    chiudimodulo();
    contesto().archivi.statoarchivio = st;
    return st;
}

int cancellamodulo(const QString& nome, int posizione)
{
    aprimodulo();
    if (contesto().archivi.statoarchivio != VmxOk)
        return contesto().archivi.statoarchivio;
    const int st = Moduli::inUso().cancella(chiavemodulo(nome));
    chiudimodulo();
    contesto().archivi.statoarchivio = st;
    if (st != VmxNoKey && posizione != 0)
        archivi::controllaEsito(st, Operazione::cancellazione, Moduli::numero(), mancanteAmmesso(posizione));
    return st;
}

const QStringList& tipimodulo()
{
    static const QStringList tipi = {QStringLiteral("of"), QStringLiteral("co"), QStringLiteral("bp"),
                                     QStringLiteral("bv"), QStringLiteral("bb"), QStringLiteral("br"),
                                     QStringLiteral("fp"), QStringLiteral("fv"), QStringLiteral("fa"),
                                     QStringLiteral("nc"), QStringLiteral("or"), QStringLiteral("bc"),
                                     QStringLiteral("rr")};
    return tipi;
}

QString& modulodellalista(RecSceltaModulo& scelta, int lista)
{
    return scelta.*kCampiScelta[std::size_t(std::clamp(lista, 0, kListeSceltaModulo - 1))];
}

const QString& modulodellalista(const RecSceltaModulo& scelta, int lista)
{
    return scelta.*kCampiScelta[std::size_t(std::clamp(lista, 0, kListeSceltaModulo - 1))];
}

int leggisceltamodulo(RecSceltaModulo& scelta, int posizione)
{
    scelta = RecSceltaModulo{};
    aprissmod();
    if (contesto().archivi.statoarchivio != VmxOk)
        return contesto().archivi.statoarchivio;
    const Letto<RecSceltaModulo> letto = SceltaModuli::inUso().leggi(QStringLiteral("1"));
    chiudissmod();
    contesto().archivi.statoarchivio = letto.stato;
    if (letto.trovato())
        scelta = letto.record;
    else
        archivi::controllaEsito(letto.stato, Operazione::lettura, SceltaModuli::numero(), mancanteAmmesso(posizione));
    return letto.stato;
}

int scrivisceltamodulo(const RecSceltaModulo& scelta, int posizione)
{
    RecSceltaModulo r = scelta;
    r.campo26.clear();
    aprissmod();
    if (contesto().archivi.statoarchivio != VmxOk)
        return contesto().archivi.statoarchivio;
    const int st = SceltaModuli::inUso().scrivi(QStringLiteral("1"), r, posizione);
    chiudissmod();
    contesto().archivi.statoarchivio = st;
    return st;
}

int installamodulipredefiniti(int posizione, int* scritti)
{
    if (scritti)
        *scritti = 0;
    Contesto& c = contesto();
    const QString nome = nomeArchivio(c.sessione.cartelladati, QStringLiteral("modulo"), {}, {});
    if (!vmxExists(nome))
        if (int st = creaArchivio(c.sessione.cartelladati, QStringLiteral("modulo"), {}, {}, posizione))
            return st;
    aprimodulo();
    if (c.archivi.statoarchivio != VmxOk)
        return c.archivi.statoarchivio;
    const int st = controlla(scriviModuliPredefiniti(Moduli::inUso().handle(), c.sessione.edizione, scritti),
                             Operazione::scrittura, Moduli::numero(), posizione);
    chiudimodulo();
    if (st != VmxOk)
        return st;
    RecSceltaModulo scelta;
    const int letta = leggisceltamodulo(scelta, posizione);
    if (letta != VmxOk && letta != VmxNotFound)
        return letta;
    return completaScelta(scelta) ? scrivisceltamodulo(scelta, posizione) : VmxOk;
}

QString nomemodulo(const RecSceltaModulo& s, const QString& tipo, int estera)
{
    const int k = int(tipimodulo().indexOf(tipo));
    if (k < 0)
        return QString();
    // Receipts have no foreign-currency layout.
    const bool valuta = estera == 1 && k < kTipiModulo - 1;
    return modulodellalista(s, valuta ? kTipiModulo + k : k);
}

}  // namespace lumera
