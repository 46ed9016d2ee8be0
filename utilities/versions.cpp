#include "utilities/versions.h"

#include "riferimento_versioni.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>


namespace lumera {

namespace {

// The marked block kept in the program file. The marker is put together at
// run time elsewhere, so the block is the only place the file holds it whole.
[[gnu::used]] const char kBlocco[] = "@@LUMERA-ELENCO@@\n" LUMERA_ELENCO_RIFERIMENTO "@@FINE-ELENCO@@\n";

QByteArray marcaInizio() { return QByteArray("@@LUMERA-") + "ELENCO@@\n"; }
QByteArray marcaFine() { return QByteArray("@@FINE-") + "ELENCO@@\n"; }

QString dataFile(const QFileInfo& fi) { return fi.lastModified().date().toString(QStringLiteral("dd/MM/yyyy")); }

std::optional<VoceRiferimento> voce(const QString& testo)
{
    const QStringList p = testo.split(QLatin1Char('|'));
    if (p.size() != 5 || p[0].isEmpty())
        return std::nullopt;
    return VoceRiferimento{p[0], p[1], p[2], p[3].toLongLong(), p[4].toUInt()};
}

QDate data(const QString& s) { return QDate::fromString(s, QStringLiteral("dd/MM/yyyy")); }

}  // namespace

std::optional<ElencoRiferimento> leggiElenco(const QByteArray& contenuto, bool lire)
{
    const QByteArray inizio = marcaInizio();
    const qsizetype a = contenuto.indexOf(inizio);
    if (a < 0)
        return std::nullopt;
    const qsizetype b = contenuto.indexOf(marcaFine(), a);
    if (b < 0)
        return std::nullopt;
    const QString testo = QString::fromUtf8(contenuto.mid(a + inizio.size(), b - a - inizio.size()));
    ElencoRiferimento e;
    std::optional<VoceRiferimento> programma;
    bool formato = false;
    for (const QString& riga : testo.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype uguale = riga.indexOf(QLatin1Char('='));
        if (uguale < 0)
            return std::nullopt;
        const QString chiave = riga.left(uguale);
        const QString valore = riga.mid(uguale + 1);
        if (chiave == QLatin1String("formato")) {
            e.formato = valore.toInt(&formato);
        } else if (chiave == QLatin1String("schemi")) {
            e.schemi = valore;
        } else if (chiave == (lire ? QLatin1String("programmalire") : QLatin1String("programma"))) {
            programma = voce(valore);
        } else if (chiave == QLatin1String("voce")) {
            if (auto v = voce(valore))
                e.voci.push_back(*v);
        }
    }
    if (!programma || !formato)
        return std::nullopt;
    e.voci.prepend(*programma);
    return e;
}

QString fileRiferimentoEsistente(const QString& file)
{
    if (file.isEmpty())
        return {};
    if (QFileInfo(file).isFile())
        return file;
    if (file.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        const QString senza = file.chopped(4);
        if (QFileInfo(senza).isFile())
            return senza;
    }
    return {};
}

std::optional<ElencoRiferimento> leggiElencoFile(const QString& file, bool lire)
{
    QFile f(fileRiferimentoEsistente(file));
    if (f.fileName().isEmpty() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    auto e = leggiElenco(f.readAll(), lire);
    if (e) {
        const QFileInfo fi(f.fileName());
        e->voci[0].dimensione = fi.size();
        e->voci[0].data = dataFile(fi);
    }
    return e;
}

ElencoRiferimento elencoCompilato(bool lire)
{
    return *leggiElenco(QByteArray(kBlocco), lire);
}

int confrontaVersioni(const QString& a, const QString& b)
{
    static const QRegularExpression separatori(QStringLiteral("[^0-9]+"));
    const QStringList pa = a.split(separatori, Qt::SkipEmptyParts);
    const QStringList pb = b.split(separatori, Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const qlonglong x = i < pa.size() ? pa[i].toLongLong() : 0;
        const qlonglong y = i < pb.size() ? pb[i].toLongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

quint32 bitConflitto(const VoceRiferimento& rif, const ElencoRiferimento& elenco, const StatoComponente& stato,
                     bool programma, quint32* attributi)
{
    *attributi = stato.caricata.attributi;
    if (!stato.trovato)
        return kNonEsiste;
    quint32 bit = 0;
    const QDate dr = data(rif.data), dt = data(stato.caricata.data);
    if (dr.isValid() && dt.isValid() && dr != dt)
        bit |= dt < dr ? kDataVecchia : kDataNuova;
    if (!stato.versioneNota) {
        bit |= kSenzaVersione;
    } else {
        int ordine = confrontaVersioni(stato.caricata.versione, rif.versione);
        if (programma && ordine == 0)
            ordine = stato.formato == elenco.formato ? 0 : (stato.formato < elenco.formato ? -1 : 1);
        if (ordine != 0)
            bit |= ordine < 0 ? kVersioneVecchia : kVersioneNuova;
        // The same format with other schemas: the two refuse each other's archives.
        if (programma && stato.formato == elenco.formato && stato.schemi != elenco.schemi)
            *attributi |= kSpecialBuild;
    }
    if (*attributi & ~rif.attributi)
        bit |= kVersioneSpeciale;
    if (stato.sostituito)
        bit |= kInMemoria;
    if (rif.dimensione > 0 && stato.caricata.dimensione != rif.dimensione)
        bit |= stato.caricata.dimensione > rif.dimensione ? kPiuGrande : kPiuPiccolo;
    return bit;
}

QString descriviversione(quint32 attributi)
{
    static const std::pair<quint32, const char*> parole[] = {
        {kDebug, "Debug"},           {kInfoinferred, "Infoinferred"}, {kPatched, "Patched"},
        {kPrerelease, "Prerelease"}, {kPrivateBuild, "PrivateBuild"}, {kSpecialBuild, "SpecialBuild"},
    };
    QStringList s;
    for (const auto& [valore, parola] : parole)
        if (attributi & valore)
            s << QString::fromLatin1(parola);
    return s.join(QStringLiteral(", "));
}

QString descriviconflitti(quint32 bit, const QString& acapo, quint32 attributi)
{
    static const char* const frasi[] = {
        "E' stato trovato un vecchio file (rif. alla data)",
        "E' stato trovato un nuovo file (rif. alla data)",
        "E' stata trovata una vecchia versione",
        "E' stata trovata una nuova versione",
        "E' stata trovata una versione speciale: ",
        "Il file non esiste",
        "Il file è stato trovato in memoria",
        "Non è stato trovato il file per il confronto",
        "Il file non contiene le informazioni per la versione",
        "Il file ha dimensioni maggiori",
        "Il file ha dimensioni minori",
        "Il file non è registrato nel registro",
    };
    QString s;
    for (int i = 0; i < 12; ++i) {
        if (!(bit & (1u << i)))
            continue;
        s += QString::fromUtf8(frasi[i]);
        if (i == 4)
            s += descriviversione(attributi);
        s += acapo;
    }
    return s;
}

void VerificaVersioni::iniziaverifica(SondaVersioni& sonda, const QString& fileriferimento)
{
    conflitti = {Conflitto{}};
    filetrovati = {FileTrovato{}};
    numeroconflitti = 0;
    filescansionato = false;
    secondaverifica = false;
    const ElencoRiferimento proprio = sonda.elencoProprio();
    if (fileRiferimentoEsistente(fileriferimento).isEmpty()) {
        passata(sonda, proprio);
    } else {
        const bool lire = !proprio.voci.isEmpty() && proprio.voci[0].file == QLatin1String("LUMERA");
        if (auto e = leggiElencoFile(fileriferimento, lire)) {
            passata(sonda, *e);
        } else {
            // A copy without the block cannot be compared: said on the program's line.
            annullaverifica();
            VoceRiferimento rif;
            rif.file = proprio.voci.isEmpty() ? QFileInfo(fileriferimento).fileName() : proprio.voci[0].file;
            StatoComponente stato;
            stato.caricata.percorso = fileriferimento;
            registrafile(rif, stato, kSenzaConfronto, 0);
        }
    }
    controlloterminato(sonda);
}

void VerificaVersioni::passata(SondaVersioni& sonda, const ElencoRiferimento& elenco)
{
    for (qsizetype i = 0; i < elenco.voci.size(); ++i) {
        const VoceRiferimento& rif = elenco.voci[i];
        annullaverifica();
        const StatoComponente stato = sonda.esamina(rif, i == 0);
        quint32 attributi = 0;
        const quint32 bit = bitConflitto(rif, elenco, stato, i == 0, &attributi);
        if (bit != 0 || !stato.altreCopie.isEmpty())
            registrafile(rif, stato, bit, attributi);
    }
}

void VerificaVersioni::annullaverifica() { filescansionato = true; }

void VerificaVersioni::registrafile(const VoceRiferimento& rif, const StatoComponente& stato, quint32 bit,
                                    quint32 attributi)
{
    ++numeroconflitti;
    Conflitto c{rif.file, rif.versione, rif.data, rif.dimensione > 0 ? QString::number(rif.dimensione) : QString(),
                int(filetrovati.size())};
    conflitti.push_back(c);
    auto riga = [&](const CopiaFile& f, quint32 att) {
        if (filetrovati.size() > c.primacopia)
            filetrovati.back().successivo = int(filetrovati.size());
        FileTrovato t;
        if (!f.percorso.isEmpty())
            t = FileTrovato{f.percorso, f.versione, f.data, QString::number(f.dimensione), 0, att, -1};
        t.tipiconflitto = bit;
        filetrovati.push_back(t);
    };
    riga(stato.trovato ? stato.caricata : CopiaFile{}, attributi);
    for (const CopiaFile& f : stato.altreCopie)
        riga(f, f.attributi);
}

void VerificaVersioni::controlloterminato(SondaVersioni& sonda)
{
    if (secondaverifica) {
        secondaverifica = false;
        return;
    }
    if (numeroconflitti == 0) {
        secondaverifica = true;
        filescansionato = false;
        passata(sonda, sonda.elencoProprio());
        controlloterminato(sonda);
    }
}

QStringList VerificaVersioni::elencaconflitti() const
{
    QStringList righe;
    for (int i = 1; i <= numeroconflitti; ++i)
        righe << conflitti[i].file;
    if (righe.isEmpty())
        righe << (filescansionato ? QStringLiteral("Non è stato trovato nessun conflitto")
                                  : QStringLiteral("Non è possibile fornire informazioni"));
    return righe;
}

QString VerificaVersioni::descrivifile(int n) const
{
    if (n < 1 || n > numeroconflitti)
        return {};
    const Conflitto& c = conflitti[n];
    const QString& t = tabulazione;
    const QString& a = acapo;
    const FileTrovato& f = filetrovati[c.primacopia];
    QString s = QStringLiteral("Data di riferimento : ") + t + c.data + a;
    s += QStringLiteral("Dimensione di riferimento :") + t + c.dimensione + a;
    s += QStringLiteral("Versione di riferimento :") + t + c.versione + a + a;
    s += QStringLiteral("File attuale trovato :") + t + f.percorso + a;
    s += QStringLiteral("Data attuale del file :") + t + f.data + a;
    s += QStringLiteral("Dimensione attuale del file :") + t + f.dimensione + a;
    s += QStringLiteral("Versione attuale del file :") + t + f.versione + a + a;
    s += descriviconflitti(f.tipiconflitto, a, f.attributiversione);
    if (f.successivo > 0) {
        s += a + QStringLiteral("Il file è stato anche trovato nella seguente directory :") + a;
        for (int i = f.successivo; i > 0; i = filetrovati[i].successivo) {
            const FileTrovato& g = filetrovati[i];
            s += a + g.percorso + a;
            s += QStringLiteral("Data attuale del file :") + t + g.data + a;
            s += QStringLiteral("Dimensione attuale del file :") + t + g.dimensione + a;
            s += QStringLiteral("Versione attuale del file :") + t + g.versione + a;
        }
    }
    return s;
}

}  // namespace lumera
