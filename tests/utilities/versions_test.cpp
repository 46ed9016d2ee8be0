// The version check without a window: the comparison of each component, the
// two passes, the list's lines and each conflict's description, and the
// reference copy's marked block, read and never run.

#include "utilities/versions.h"


#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace lumera;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

ElencoRiferimento elencoBase()
{
    ElencoRiferimento e;
    e.formato = 1;
    e.schemi = QStringLiteral("abc");
    e.voci = {
        {"LumeraEuro", "4.00.0021", "10/12/2026", 1000, 0},
        {"libQt6Core.so.6", "6.4.2", "28/05/2023", 5000, 0},
        {"libsqlite3.so.0", "3.40.1", "26/08/2025", 1400, 0},
    };
    return e;
}

// The workstation as a test sets it: by default every entry as the list says.
class SondaFinta : public SondaVersioni {
public:
    ElencoRiferimento proprio = elencoBase();
    std::map<QString, StatoComponente> stati;
    int esami = 0;

    ElencoRiferimento elencoProprio() override { return proprio; }
    StatoComponente esamina(const VoceRiferimento& v, bool programma) override
    {
        ++esami;
        if (auto it = stati.find(v.file); it != stati.end())
            return it->second;
        // The workstation holds what its own list says, whatever the reference asks.
        for (const VoceRiferimento& p : proprio.voci)
            if (p.file == v.file)
                return uguale(p, programma);
        return StatoComponente{};
    }
    StatoComponente uguale(const VoceRiferimento& v, bool programma) const
    {
        StatoComponente s;
        s.trovato = true;
        s.caricata = {"/usr/lib/" + v.file, v.versione, v.data, v.dimensione, v.attributi};
        if (programma) {
            s.formato = proprio.formato;
            s.schemi = proprio.schemi;
        }
        return s;
    }
    StatoComponente& stato(int i) { return stati[proprio.voci[i].file] = uguale(proprio.voci[i], i == 0); }
};

QString bloccoTesto(const ElencoRiferimento& e)
{
    QString s = QStringLiteral("@@LUMERA-ELENCO@@\nformato=%1\nschemi=%2\n").arg(e.formato).arg(e.schemi);
    for (qsizetype i = 0; i < e.voci.size(); ++i) {
        const VoceRiferimento& v = e.voci[i];
        s += (i == 0 ? QStringLiteral("programma=") : QStringLiteral("voce=")) +
             QStringLiteral("%1|%2|%3|%4|%5\n").arg(v.file, v.versione, v.data).arg(v.dimensione).arg(v.attributi);
    }
    return s + QStringLiteral("@@FINE-ELENCO@@\n");
}

}  // namespace

TEST(VerificaVersioni, EveryEntryMatchingEndsAfterTheSecondPassWithNoConflict)
{
    SondaFinta sonda;
    VerificaVersioni v;
    v.iniziaverifica(sonda, QString());
    EXPECT_EQ(sonda.esami, 6);  // both passes over the three entries
    EXPECT_EQ(v.numeroconflitti, 0);
    EXPECT_FALSE(v.secondaverifica);
    EXPECT_EQ(v.elencaconflitti(), QStringList{"Non è stato trovato nessun conflitto"});
    EXPECT_EQ(v.descrivifile(1), "");

    sonda.proprio.voci.clear();  // a second pass that examines nothing
    v.iniziaverifica(sonda, QString());
    EXPECT_EQ(v.elencaconflitti(), QStringList{"Non è possibile fornire informazioni"});
}

struct CasoStato {
    const char* nome;
    int voce;
    std::function<void(StatoComponente&)> cambia;
    const char* riga;
    const char* frase;
};

TEST(VerificaVersioni, EachDifferenceOfOneEntryIsItsLineAndItsSentence)
{
    const CasoStato casi[] = {
        {"Qt newer", 1, [](StatoComponente& s) { s.caricata.versione = "6.10.0"; }, "libQt6Core.so.6",
         "E' stata trovata una nuova versione"},
        {"Qt older", 1, [](StatoComponente& s) { s.caricata.versione = "6.4.1"; }, "libQt6Core.so.6",
         "E' stata trovata una vecchia versione"},
        {"missing", 2, [](StatoComponente& s) { s = StatoComponente{}; }, "libsqlite3.so.0", "Il file non esiste"},
        {"larger", 2, [](StatoComponente& s) { s.caricata.dimensione = 1401; }, "libsqlite3.so.0",
         "Il file ha dimensioni maggiori"},
        {"smaller", 2, [](StatoComponente& s) { s.caricata.dimensione = 10; }, "libsqlite3.so.0",
         "Il file ha dimensioni minori"},
        {"older date", 1, [](StatoComponente& s) { s.caricata.data = "27/05/2023"; }, "libQt6Core.so.6",
         "E' stato trovato un vecchio file (rif. alla data)"},
        {"newer date", 1, [](StatoComponente& s) { s.caricata.data = "01/01/2024"; }, "libQt6Core.so.6",
         "E' stato trovato un nuovo file (rif. alla data)"},
        {"debug, uncommitted", 0, [](StatoComponente& s) { s.caricata.attributi = kDebug | kPrivateBuild; },
         "LumeraEuro", "E' stata trovata una versione speciale: Debug, PrivateBuild"},
        {"replaced on disk", 1, [](StatoComponente& s) { s.sostituito = true; }, "libQt6Core.so.6",
         "Il file è stato trovato in memoria"},
        {"no run-time version", 1, [](StatoComponente& s) { s.versioneNota = false; }, "libQt6Core.so.6",
         "Il file non contiene le informazioni per la versione"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        SondaFinta sonda;
        c.cambia(sonda.stato(c.voce));
        VerificaVersioni v;
        v.iniziaverifica(sonda, QString());
        EXPECT_EQ(sonda.esami, 3);  // a conflict in pass 1: no pass 2
        ASSERT_EQ(v.elencaconflitti(), QStringList{c.riga});
        EXPECT_TRUE(v.descrivifile(1).contains(QString::fromUtf8(c.frase) + kCrLf)) << v.descrivifile(1).toStdString();
        EXPECT_EQ(v.descrivifile(1).count(QStringLiteral("E' st")) + v.descrivifile(1).count(QStringLiteral("Il file")),
                  1)
            << "only the one difference: " << v.descrivifile(1).toStdString();
    }
}

TEST(VerificaVersioni, DescriptionLaysOutReferenceFoundCopyBitsAndFurtherCopies)
{
    SondaFinta sonda;
    StatoComponente& s = sonda.stato(1);
    s.caricata = {"/usr/lib/libQt6Core.so.6", "6.5.0", "28/05/2023", 5000, 0};
    s.altreCopie = {{"/opt/qt/libQt6Core.so.6", "6.2.0", "01/02/2022", 4800, 0}};
    VerificaVersioni v;
    v.iniziaverifica(sonda, QString());
    ASSERT_EQ(v.numeroconflitti, 1);
    const QString atteso =
        "Data di riferimento : \t28/05/2023\r\n"
        "Dimensione di riferimento :\t5000\r\n"
        "Versione di riferimento :\t6.4.2\r\n"
        "\r\n"
        "File attuale trovato :\t/usr/lib/libQt6Core.so.6\r\n"
        "Data attuale del file :\t28/05/2023\r\n"
        "Dimensione attuale del file :\t5000\r\n"
        "Versione attuale del file :\t6.5.0\r\n"
        "\r\n"
        "E' stata trovata una nuova versione\r\n"
        "\r\n"
        "Il file è stato anche trovato nella seguente directory :\r\n"
        "\r\n"
        "/opt/qt/libQt6Core.so.6\r\n"
        "Data attuale del file :\t01/02/2022\r\n"
        "Dimensione attuale del file :\t4800\r\n"
        "Versione attuale del file :\t6.2.0\r\n";
    EXPECT_EQ(v.descrivifile(1), atteso);
    EXPECT_EQ(v.descrivifile(2), "");
    EXPECT_EQ(v.descrivifile(0), "");
    // The rows as kept: both carry the bits, the first links to the second.
    ASSERT_EQ(v.filetrovati.size(), 3);
    EXPECT_EQ(v.filetrovati[1].successivo, 2);
    EXPECT_EQ(v.filetrovati[2].successivo, -1);
    EXPECT_EQ(v.filetrovati[2].tipiconflitto, quint32(kVersioneNuova));
}

TEST(VerificaVersioni, ConflictSentencesOfEveryBit)
{
    const std::pair<int, const char*> frasi[] = {
        {0, "E' stato trovato un vecchio file (rif. alla data)"},
        {1, "E' stato trovato un nuovo file (rif. alla data)"},
        {2, "E' stata trovata una vecchia versione"},
        {3, "E' stata trovata una nuova versione"},
        {4, "E' stata trovata una versione speciale: Debug, Infoinferred, Patched, Prerelease, PrivateBuild, SpecialBuild"},
        {5, "Il file non esiste"},
        {6, "Il file è stato trovato in memoria"},
        {7, "Non è stato trovato il file per il confronto"},
        {8, "Il file non contiene le informazioni per la versione"},
        {9, "Il file ha dimensioni maggiori"},
        {10, "Il file ha dimensioni minori"},
        {11, "Il file non è registrato nel registro"},
        {12, ""},
    };
    QString tutte;
    for (const auto& [bit, frase] : frasi) {
        SCOPED_TRACE(bit);
        const QString riga = *frase ? QString::fromUtf8(frase) + "|" : QString();
        EXPECT_EQ(descriviconflitti(1u << bit, "|", 63), riga);
        tutte += riga;
    }
    EXPECT_EQ(descriviconflitti(0x1FFF, "|", 63), tutte);
    EXPECT_EQ(descriviversione(kPrivateBuild | kDebug), "Debug, PrivateBuild");
    EXPECT_EQ(descriviversione(kSpecialBuild | kPatched), "Patched, SpecialBuild");
    EXPECT_EQ(descriviversione(0), "");
}

TEST(VerificaVersioni, VersionsComparePartByPartAsNumbers)
{
    EXPECT_GT(confrontaVersioni("6.10.0", "6.9.9"), 0);
    EXPECT_LT(confrontaVersioni("4.00.0019", "4.00.0021"), 0);
    EXPECT_EQ(confrontaVersioni("15.18", "15.18.0"), 0);
    EXPECT_LT(confrontaVersioni("1.7", "1.7.3"), 0);
}

// The reference copy in the data folder: its marked block is pass 1's list.
TEST(VerificaVersioni, ReferenceCopyInTheDataFolderIsReadNeverRun)
{
    struct Caso {
        const char* nome;
        std::function<void(ElencoRiferimento&)> cambia;
        bool blocco;
        const char* riga;
        const char* frase;
    };
    const Caso casi[] = {
        {"older Qt", [](ElencoRiferimento& e) { e.voci[1].versione = "6.2.0"; }, true, "libQt6Core.so.6",
         "E' stata trovata una nuova versione"},
        {"format version 0", [](ElencoRiferimento& e) { e.formato = 0; }, true, "LumeraEuro",
         "E' stata trovata una nuova versione"},
        {"other schema for pc", [](ElencoRiferimento& e) { e.schemi = "pc=altro"; }, true, "LumeraEuro",
         "E' stata trovata una versione speciale: SpecialBuild"},
        {"no block", [](ElencoRiferimento&) {}, false, "LumeraEuro", "Non è stato trovato il file per il confronto"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        SondaFinta sonda;
        ElencoRiferimento rif = elencoBase();
        c.cambia(rif);
        // A script that would leave a marker if it were ever started.
        const QString marca = dir.filePath("eseguito");
        QByteArray contenuto = "#!/bin/sh\ntouch '" + marca.toUtf8() + "'\n";
        if (c.blocco)
            contenuto += bloccoTesto(rif).toUtf8();
        QFile f(dir.filePath("LumeraEuro.exe"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        // The program's own size and date are the copy's: make them match.
        sonda.stato(0).caricata.dimensione = contenuto.size();
        sonda.stati["LumeraEuro"].caricata.data = QFileInfo(f.fileName()).lastModified().date().toString("dd/MM/yyyy");

        VerificaVersioni v;
        v.iniziaverifica(sonda, f.fileName());
        EXPECT_EQ(v.elencaconflitti(), QStringList{c.riga});
        EXPECT_TRUE(v.descrivifile(1).contains(QString::fromUtf8(c.frase) + kCrLf)) << v.descrivifile(1).toStdString();
        EXPECT_FALSE(QFile::exists(marca));
    }
}

TEST(VerificaVersioni, ReferenceNameWithoutExeIsAcceptedAndAMissingOneUsesTheOwnList)
{
    QTemporaryDir dir;
    ElencoRiferimento rif = elencoBase();
    rif.voci[1].versione = "6.2.0";
    QFile f(dir.filePath("LumeraEuro"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bloccoTesto(rif).toUtf8());
    f.close();
    EXPECT_EQ(fileRiferimentoEsistente(dir.filePath("LumeraEuro.exe")), f.fileName());
    auto letto = leggiElencoFile(dir.filePath("LumeraEuro.exe"), false);
    ASSERT_TRUE(letto);
    EXPECT_EQ(letto->voci[1].versione, "6.2.0");
    EXPECT_EQ(letto->voci[0].dimensione, f.size());

    SondaFinta sonda;
    VerificaVersioni v;
    v.iniziaverifica(sonda, dir.filePath("Lumera.exe"));  // not there: the own list
    EXPECT_EQ(v.elencaconflitti(), QStringList{"Non è stato trovato nessun conflitto"});
}

// The program as built, on this machine, against its own list.
TEST(VerificaVersioni, TheProgramAsBuiltFindsNoConflict)
{
    const ElencoRiferimento e = elencoCompilato(false);
    ASSERT_GE(e.voci.size(), 5);
    EXPECT_EQ(e.voci[0].file, "LumeraEuro");
    EXPECT_EQ(e.voci[0].versione, "4.00.0021");
    EXPECT_EQ(elencoCompilato(true).voci[0].versione, "4.00.0019");
    QStringList nomi;
    for (const auto& voce : e.voci)
        nomi << voce.file;
    EXPECT_TRUE(nomi.contains("libQt6Core.so.6")) << nomi.join(",").toStdString();
    VerificaVersioni v;
    v.iniziaverifica(sondaReale(), QString());
    EXPECT_EQ(v.elencaconflitti(), QStringList{"Non è stato trovato nessun conflitto"}) << v.descrivifile(1).toStdString();
}
