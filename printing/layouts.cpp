#include "printing/layouts.h"

#include "core/archives.h"
#include "core/context.h"
#include "core/status.h"
#include "printing/row_scan.h"

namespace lumera {

namespace {
constexpr int kArchivioModulo = 23;

VmxHandle handleModulo() { return contesto().archivi.archivio[kArchivioModulo]; }
}  // namespace

QString chiavemodulo(const QString& nome) { return primiStampati(nome, kLunghezzaNomeModulo); }

int leggimodulo(const QString& nome, RecModulo& modulo)
{
    aprimodulo();
    if (contesto().archivi.statoarchivio != VmxOk)
        return contesto().archivi.statoarchivio;
    QString iv, pk;
    const int st = VmxGet(handleModulo(), 0, VmxFind, chiavemodulo(nome), iv, pk, modulo);
    chiudimodulo();
    contesto().archivi.statoarchivio = st;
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

int cancellamodulo(const QString& nome)
{
    aprimodulo();
    if (contesto().archivi.statoarchivio != VmxOk)
        return contesto().archivi.statoarchivio;
    const int st = VmxDelete(handleModulo(), chiavemodulo(nome));
    chiudimodulo();
    contesto().archivi.statoarchivio = st;
    return st;
}

QString nomemodulo(const RecSceltaModulo& s, const QString& tipo, int estera)
{
    struct Scelta {
        const char* tipo;
        QString RecSceltaModulo::*nazionale;
        QString RecSceltaModulo::*estera;
    };
    static const Scelta scelte[] = {
        {"of", &RecSceltaModulo::moduloofferta, &RecSceltaModulo::modulovalutaofferta},
        {"co", &RecSceltaModulo::moduloconferma, &RecSceltaModulo::modulovalutaconferma},
        {"bp", &RecSceltaModulo::modulobollaproforma, &RecSceltaModulo::modulovalutabollaproforma},
        {"bv", &RecSceltaModulo::modulobollavendita, &RecSceltaModulo::modulovalutabollavendita},
        {"bb", &RecSceltaModulo::modulobollanonvendita, &RecSceltaModulo::modulovalutabollanonvendita},
        {"br", &RecSceltaModulo::modulobollareso, &RecSceltaModulo::modulovalutabollareso},
        {"fp", &RecSceltaModulo::modulofatturaproforma, &RecSceltaModulo::modulovalutafatturaproforma},
        {"fv", &RecSceltaModulo::modulofattura, &RecSceltaModulo::modulovalutafattura},
        {"fa", &RecSceltaModulo::modulofatturaaccompagnatoria,
         &RecSceltaModulo::modulovalutafatturaaccompagnatoria},
        {"nc", &RecSceltaModulo::modulonotacredito, &RecSceltaModulo::modulovalutanotacredito},
        {"or", &RecSceltaModulo::moduloordinefornitore, &RecSceltaModulo::modulovalutaordinefornitore},
        {"bc", &RecSceltaModulo::modulobollacarico, &RecSceltaModulo::modulovalutabollacarico},
        // Receipts have no foreign-currency layout.
        {"rr", &RecSceltaModulo::modulocorrispettivo, &RecSceltaModulo::modulocorrispettivo},
    };
    for (const Scelta& c : scelte)
        if (tipo == QLatin1String(c.tipo))
            return s.*(estera == 1 ? c.estera : c.nazionale);
    return QString();
}

}  // namespace lumera
