#include "printing/layouts.h"

#include "company/modulipredefiniti.h"
#include "company/workarchive.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/status.h"
#include "printing/row_scan.h"

#include <algorithm>

namespace lumera {

namespace {

VmxHandle handleModulo() { return contesto().archivi.archivio[kArchivioModulo]; }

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
    QString iv, pk;
    const int st = VmxGet(handleModulo(), 0, VmxFind, chiavemodulo(nome), iv, pk, modulo);
    chiudimodulo();
    contesto().archivi.statoarchivio = st;
    if (st != VmxOk && st != VmxNotFound && posizione != 0)
        controlla(st, 5, kArchivioModulo, posizione);
    return st;
}

QStringList elencomoduli()
{
    QStringList nomi;
    aprimodulo();
    if (contesto().archivi.statoarchivio != VmxOk)
        return nomi;
    RecModulo r;
    VmxBOF(handleModulo(), 0);
    scorri(handleModulo(), 0, r, [&nomi](const QString&, const QString& chiave) {
        nomi << chiave;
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
    const int st = controlla(VmxPut(handleModulo(), chiave, r, VmxWrite), 4, kArchivioModulo, posizione);
    chiudimodulo();
    contesto().archivi.statoarchivio = st;
    return st;
}

int cancellamodulo(const QString& nome, int posizione)
{
    aprimodulo();
    if (contesto().archivi.statoarchivio != VmxOk)
        return contesto().archivi.statoarchivio;
    const int st = VmxDelete(handleModulo(), chiavemodulo(nome));
    chiudimodulo();
    contesto().archivi.statoarchivio = st;
    if (st != VmxOk && st != VmxNotFound && st != VmxNoKey && posizione != 0)
        controlla(st, 6, kArchivioModulo, posizione);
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
    QString iv, pk;
    const int st = VmxGet(contesto().archivi.archivio[kArchivioSceltaModulo], 0, VmxFind, QStringLiteral("1"), iv, pk, scelta);
    chiudissmod();
    contesto().archivi.statoarchivio = st;
    if (st != VmxOk) {
        scelta = RecSceltaModulo{};
        if (st != VmxNotFound)
            controlla(st, 5, kArchivioSceltaModulo, posizione);
    }
    return st;
}

int scrivisceltamodulo(const RecSceltaModulo& scelta, int posizione)
{
    RecSceltaModulo r = scelta;
    r.campo26.clear();
    aprissmod();
    if (contesto().archivi.statoarchivio != VmxOk)
        return contesto().archivi.statoarchivio;
    const int st = controlla(VmxPut(contesto().archivi.archivio[kArchivioSceltaModulo], QStringLiteral("1"), r, VmxWrite), 4,
                             kArchivioSceltaModulo, posizione);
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
    const int st = controlla(scriviModuliPredefiniti(handleModulo(), c.sessione.edizione, scritti), 4,
                             kArchivioModulo, posizione);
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
