// The typed archives against the raw calls they stand on, on archive files
// and again on the server (test_engine_server): each case runs once through
// the raw calls as the areas write them and once through the typed archive,
// on twin archives, and both must leave the same status, the same record,
// the same words to the user and the same archive.

#include "support/archive_support.h"
#include "support/context_guard.h"
#include "support/engine_support.h"
#include "support/fake_ui.h"

#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using namespace lumera;
using namespace enginetest;
using lumera::test::FakeUi;
using lumera::test::UiEvent;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

constexpr int kPos = 1215;

// The articles every case starts from: key, code, description (index 4).
struct Articolo {
    int magazzino;
    const char* codice;
    const char* descrizione;
};
const Articolo kArticoli[] = {{1, "A1", "Alfa"}, {1, "A2", "Beta"}, {1, "B1", "Gamma"}, {2, "A1", "Delta"}};

RecMagazzino articolo(const char* codice, const char* descrizione)
{
    RecMagazzino r;
    r.codice = q(codice);
    r.descrizione = q(descrizione);
    return r;
}

enum class Op {
    Leggi,                 // by primary key, reported at kPos
    LeggiMancanteAmmesso,  // a missing record is an answer
    LeggiSenzaControllo,   // the caller judges
    LeggiIn,               // by primary key into the caller's record, reported
    Trova,                 // on an index, reported
    Scrivi,
    Inserisci,
    Riscrivi,
    Cancella,
    ScriviSuDisco,
    Scorri,                // a stretch, reported
    ProvaBlocco,
};

enum class Guasto { Nessuno, HandleChiuso, LetturaFallita, ScritturaFallita, BloccoAltrui };

struct Caso {
    const char* cosa;
    Op op;
    const char* chiave;  // key; a find's value; a scan's `da`
    int indice = 0;
    const char* fino = "";  // a scan's `a`
    Guasto guasto = Guasto::Nessuno;
    int atteso = VmxOk;
    std::vector<const char*> chiavi = {};  // the key read, or the keys a scan hands on
    int fermaDopo = 0;                     // a scan stopped by its callback after so many
};

// What a run leaves behind.
struct Esito {
    int stato = -1;
    QStringList chiavi;       // read or walked
    QStringList descrizioni;  // of the records read or walked
    std::vector<UiEvent> detto;
    int statoArchivio = -99;
    std::map<QString, RecMagazzino> archivio;
};

class TwinArchive {
public:
    TwinArchive()
    {
        name = test::creaArchivioCatalogo(q("ma"), folder.path());
        for (const Articolo& a : kArticoli)
            test::scriviRecord(name, chiaveArticolo(a.magazzino, q(a.codice)), articolo(a.codice, a.descrizione));
        EXPECT_EQ(VmxOpen(name, 0, 3, h, passwordArchivi()), VmxOk);
    }
    ~TwinArchive()
    {
        if (h != 0)
            VmxClose(h);
    }
    Folder folder;
    QString name;
    VmxHandle h = 0;
};

// The raw calls, as the areas write them today.
int raw(const Caso& c, VmxHandle h, Esito& e)
{
    const QString k = q(c.chiave);
    RecMagazzino r = articolo("N1", "Nuovo");
    QString iv, pk;
    auto letto = [&](int s) {
        if (s == VmxOk) {
            e.chiavi << pk;
            e.descrizioni << r.descrizione;
        }
        return s;
    };
    switch (c.op) {
    case Op::Leggi:
    case Op::LeggiIn: return letto(controlla(VmxGet(h, 0, VmxFind, k, iv, pk, r), 5, kArchivioMa, kPos));
    case Op::LeggiMancanteAmmesso: {
        const int s = VmxGet(h, 0, VmxFind, k, iv, pk, r);
        if (s != VmxOk && s != VmxNotFound)
            controlla(s, 5, kArchivioMa, kPos);
        return letto(s);
    }
    case Op::LeggiSenzaControllo: return letto(VmxGet(h, 0, VmxFind, k, iv, pk, r));
    case Op::Trova: return letto(controlla(VmxGet(h, c.indice, VmxFind, k, iv, pk, r), 5, kArchivioMa, kPos));
    case Op::Scrivi: return controlla(VmxPut(h, k, r, VmxWrite), 4, kArchivioMa, kPos);
    case Op::Inserisci: return controlla(VmxPut(h, k, r, VmxInsert), 4, kArchivioMa, kPos);
    case Op::Riscrivi: return controlla(VmxPut(h, k, r, VmxRewrite), 4, kArchivioMa, kPos);
    case Op::Cancella: return controlla(VmxDelete(h, k), 6, kArchivioMa, kPos);
    case Op::ScriviSuDisco: return controlla(VmxFlush(h), 4, kArchivioMa, kPos);
    case Op::Scorri: {
        // A walk as the loops write it: BOF (or a find) then next until the
        // end, the stretch's end or the caller's stop; a failure checked.
        const QString fino = q(c.fino);
        int visti = 0;
        auto visita = [&] {
            e.chiavi << pk;
            e.descrizioni << r.descrizione;
            return !(c.fermaDopo != 0 && ++visti == c.fermaDopo);
        };
        auto fine = [&](int s) {
            contesto().archivi.statoarchivio = s;
            if (s != VmxOk && s != VmxNotFound)
                controlla(s, 5, kArchivioMa, kPos);
            return s;
        };
        int s;
        if (k.isEmpty()) {
            if ((s = VmxBOF(h, c.indice)) != VmxOk)
                return fine(s);
        } else if ((s = VmxGet(h, c.indice, VmxFind, k, iv, pk, r)) == VmxOk) {
            if (!fino.isEmpty() && iv.left(fino.size()) > fino)
                return fine(VmxNotFound);
            if (!visita())
                return fine(VmxOk);
        } else if (s != VmxNotFound) {
            return fine(s);
        }
        while ((s = VmxGet(h, c.indice, VmxNext, QString(), iv, pk, r)) == VmxOk) {
            if (!fino.isEmpty() && iv.left(fino.size()) > fino)
                return fine(VmxNotFound);  // no further entry in the stretch
            if (!visita())
                return fine(VmxOk);
        }
        return fine(s);
    }
    case Op::ProvaBlocco: return VmxLock(h, k);
    }
    return -1;
}

// The same through the typed archive.
int typed(const Caso& c, const Archivio<RecMagazzino>& ma, Esito& e)
{
    const QString k = q(c.chiave);
    const RecMagazzino r = articolo("N1", "Nuovo");
    auto letto = [&](const Letto<RecMagazzino>& l) {
        if (l.trovato()) {
            e.chiavi << l.chiave;
            e.descrizioni << l.record.descrizione;
        }
        return l.stato;
    };
    switch (c.op) {
    case Op::Leggi: return letto(ma.leggi(k, kPos));
    case Op::LeggiMancanteAmmesso: return letto(ma.leggi(k, mancanteAmmesso(kPos)));
    case Op::LeggiSenzaControllo: return letto(ma.leggi(k));
    case Op::LeggiIn: {
        // Into a record already holding another's fields, as a reused one would.
        RecMagazzino dentro = r;
        const int s = ma.leggiIn(k, dentro, kPos);
        if (s == VmxOk) {
            e.chiavi << k.trimmed();
            e.descrizioni << dentro.descrizione;
        }
        return s;
    }
    case Op::Trova: return letto(ma.trova(c.indice, k, kPos));
    case Op::Scrivi: return ma.scrivi(k, r, kPos);
    case Op::Inserisci: return ma.inserisci(k, r, kPos);
    case Op::Riscrivi: return ma.riscrivi(k, r, kPos);
    case Op::Cancella: return ma.cancella(k, kPos);
    case Op::ScriviSuDisco: return ma.scriviSuDisco(kPos);
    case Op::Scorri: {
        int visti = 0;
        return ma.scorri({c.indice, k, q(c.fino)}, kPos, [&](const Letto<RecMagazzino>& l) {
            e.chiavi << l.chiave;
            e.descrizioni << l.record.descrizione;
            return !(c.fermaDopo != 0 && ++visti == c.fermaDopo);
        });
    }
    case Op::ProvaBlocco: return ma.provaBlocco(k);
    }
    return -1;
}

class ArchivioTipizzato : public ::testing::Test {
protected:
    void SetUp() override
    {
        Contesto& c = contesto();
        c.sessione.cartelladati = logs.path() + QLatin1Char('/');
        c.sessione.annolavoro = q("2004");
        c.sessione.codiceazienda = q("AB");
        c.sessione.dataoggi = q("01/02/2004");
    }
    void TearDown() override { testhooks::setHook({}); }

    // One run of the case on its own twin, through `via`.
    template <class Via>
    Esito corri(const Caso& c, Via via)
    {
        Esito e;
        TwinArchive twin;
        if (twin.h == 0)
            return e;
        VmxHandle h = twin.h;
        std::unique_ptr<Child> altro;
        switch (c.guasto) {
        case Guasto::Nessuno: break;
        case Guasto::HandleChiuso:
            VmxClose(twin.h);
            twin.h = 0;
            break;
        case Guasto::LetturaFallita:
            testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::Read ? int(VmxIoError) : 0; });
            break;
        case Guasto::ScritturaFallita:
            testhooks::setHook(
                [](testhooks::Point p, int) { return p == testhooks::Point::SingleWrite ? int(VmxDiskFull) : 0; });
            break;
        case Guasto::BloccoAltrui:
            altro = std::make_unique<Child>("holdlock", Args{twin.name.toStdString(), c.chiave});
            EXPECT_EQ(altro->readLine(), "locked");
            break;
        }
        contesto().archivi.statoarchivio = -99;
        {
            FakeUi ui;
            e.stato = via(c, h, e);
            e.detto = ui.events;
        }
        testhooks::setHook({});
        e.statoArchivio = contesto().archivi.statoarchivio;
        if (twin.h != 0)
            VmxUnlock(twin.h, q(c.chiave));
        altro.reset();
        e.archivio = test::recordPerChiave<RecMagazzino>(twin.name);
        return e;
    }

    test::ContestoProtetto contestoProtetto;
    QTemporaryDir logs;
};

TEST_F(ArchivioTipizzato, EveryCallLeavesWhatTheRawCallLeaves)
{
    const std::vector<const char*> tutte = {"01A1", "01A2", "01B1", "02A1"};
    const Caso casi[] = {
        {"a record read by key", Op::Leggi, "01A2", 0, "", Guasto::Nessuno, VmxOk, {"01A2"}},
        {"a padded key reads the same record", Op::Leggi, "01A2   ", 0, "", Guasto::Nessuno, VmxOk, {"01A2"}},
        {"a missing record is reported", Op::Leggi, "01ZZ", 0, "", Guasto::Nessuno, VmxNotFound},
        {"a missing record taken as an answer", Op::LeggiMancanteAmmesso, "01ZZ", 0, "", Guasto::Nessuno,
         VmxNotFound},
        {"a record found where missing is an answer", Op::LeggiMancanteAmmesso, "01B1", 0, "", Guasto::Nessuno, VmxOk,
         {"01B1"}},
        {"a record read into the caller's", Op::LeggiIn, "01B1", 0, "", Guasto::Nessuno, VmxOk, {"01B1"}},
        {"a padded key read into the caller's", Op::LeggiIn, "01A2   ", 0, "", Guasto::Nessuno, VmxOk, {"01A2"}},
        {"a missing record read into the caller's", Op::LeggiIn, "01ZZ", 0, "", Guasto::Nessuno, VmxNotFound},
        {"a failed read into the caller's", Op::LeggiIn, "01A1", 0, "", Guasto::LetturaFallita, VmxIoError},
        {"a read into the caller's on a closed handle", Op::LeggiIn, "01A1", 0, "", Guasto::HandleChiuso,
         VmxBadHandle},
        {"a read left to the caller", Op::LeggiSenzaControllo, "01ZZ", 0, "", Guasto::Nessuno, VmxNotFound},
        {"a read on a closed handle", Op::Leggi, "01A1", 0, "", Guasto::HandleChiuso, VmxBadHandle},
        {"a closed handle is no answer", Op::LeggiMancanteAmmesso, "01A1", 0, "", Guasto::HandleChiuso,
         VmxBadHandle},
        {"a failed read shows its box", Op::Leggi, "01A1", 0, "", Guasto::LetturaFallita, VmxIoError},
        {"a find on the description index", Op::Trova, "Beta", 4, "", Guasto::Nessuno, VmxOk, {"01A2"}},
        {"a prefix is no match", Op::Trova, "Bet", 4, "", Guasto::Nessuno, VmxNotFound},
        {"an index the archive lacks", Op::Trova, "x", 60, "", Guasto::Nessuno, VmxBadIndex},
        {"a new record written", Op::Scrivi, "01C1", 0, "", Guasto::Nessuno, VmxOk},
        {"a record written over", Op::Scrivi, "01A1", 0, "", Guasto::Nessuno, VmxOk},
        {"an insert on an existing key", Op::Inserisci, "01A1", 0, "", Guasto::Nessuno, VmxDuplicate},
        {"an insert of a new key", Op::Inserisci, "03A1", 0, "", Guasto::Nessuno, VmxOk},
        {"a rewrite", Op::Riscrivi, "01B1", 0, "", Guasto::Nessuno, VmxOk},
        {"a rewrite of a missing key", Op::Riscrivi, "01ZZ", 0, "", Guasto::Nessuno, VmxNoKey},
        {"a write on a full disk", Op::Scrivi, "01C1", 0, "", Guasto::ScritturaFallita, VmxDiskFull},
        {"a write on a closed handle", Op::Scrivi, "01C1", 0, "", Guasto::HandleChiuso, VmxBadHandle},
        {"a delete", Op::Cancella, "01A2", 0, "", Guasto::Nessuno, VmxOk},
        {"a delete of a missing key", Op::Cancella, "01ZZ", 0, "", Guasto::Nessuno, VmxNoKey},
        {"a flush", Op::ScriviSuDisco, "", 0, "", Guasto::Nessuno, VmxOk},
        {"a flush on a closed handle", Op::ScriviSuDisco, "", 0, "", Guasto::HandleChiuso, VmxBadHandle},
        {"the whole primary key", Op::Scorri, "", 0, "", Guasto::Nessuno, VmxNotFound, tutte},
        {"from a key that is not there", Op::Scorri, "01B", 0, "", Guasto::Nessuno, VmxNotFound, {"01B1", "02A1"}},
        {"from a key that is there", Op::Scorri, "01A2", 0, "", Guasto::Nessuno, VmxNotFound,
         {"01A2", "01B1", "02A1"}},
        {"one warehouse", Op::Scorri, "01", 0, "01", Guasto::Nessuno, VmxNotFound, {"01A1", "01A2", "01B1"}},
        {"the description index, whole", Op::Scorri, "", 4, "", Guasto::Nessuno, VmxNotFound,
         {"01A1", "01A2", "02A1", "01B1"}},
        {"a stretch of descriptions", Op::Scorri, "Beta", 4, "Delta", Guasto::Nessuno, VmxNotFound, {"01A2", "02A1"}},
        {"a stretch past every entry", Op::Scorri, "Zeta", 4, "Zz", Guasto::Nessuno, VmxNotFound},
        {"stopped by the caller", Op::Scorri, "", 0, "", Guasto::Nessuno, VmxOk, {"01A1", "01A2"}, 2},
        {"a walk on a closed handle", Op::Scorri, "", 0, "", Guasto::HandleChiuso, VmxBadHandle},
        {"a walk whose reads fail", Op::Scorri, "01", 0, "", Guasto::LetturaFallita, VmxIoError},
        {"an index the archive lacks, walked", Op::Scorri, "", 60, "", Guasto::Nessuno, VmxBadIndex},
        {"a free record locked", Op::ProvaBlocco, "01A1", 0, "", Guasto::Nessuno, VmxOk},
        {"a record another workstation holds", Op::ProvaBlocco, "01A1", 0, "", Guasto::BloccoAltrui, VmxBusy},
        {"another record of the same archive", Op::ProvaBlocco, "01A2", 0, "", Guasto::Nessuno, VmxOk},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        const Esito grezzo = corri(c, [](const Caso& k, VmxHandle h, Esito& e) { return raw(k, h, e); });
        const Esito tipizzato = corri(c, [](const Caso& k, VmxHandle h, Esito& e) {
            return typed(k, Archivio<RecMagazzino>(h), e);
        });
        EXPECT_EQ(grezzo.stato, c.atteso);
        EXPECT_EQ(tipizzato.stato, grezzo.stato);
        QStringList attese;
        for (const char* k : c.chiavi)
            attese << q(k);
        EXPECT_EQ(grezzo.chiavi, attese);
        EXPECT_EQ(tipizzato.chiavi, grezzo.chiavi);
        EXPECT_EQ(tipizzato.descrizioni, grezzo.descrizioni);
        ASSERT_EQ(tipizzato.detto.size(), grezzo.detto.size());
        for (std::size_t i = 0; i < grezzo.detto.size(); ++i) {
            EXPECT_EQ(tipizzato.detto[i].kind, grezzo.detto[i].kind) << i;
            EXPECT_EQ(tipizzato.detto[i].text, grezzo.detto[i].text) << i;
            EXPECT_EQ(tipizzato.detto[i].title, grezzo.detto[i].title) << i;
        }
        EXPECT_EQ(tipizzato.statoArchivio, grezzo.statoArchivio);
        ASSERT_EQ(tipizzato.archivio.size(), grezzo.archivio.size());
        for (const auto& [k, r] : grezzo.archivio) {
            ASSERT_TRUE(tipizzato.archivio.count(k)) << k.toStdString();
            EXPECT_TRUE(RecMagazzino::type().equal(tipizzato.archivio.at(k), r)) << k.toStdString();
        }
        // Every failure but a missing record taken as an answer is told.
        const bool taciuto = c.op == Op::LeggiSenzaControllo || c.op == Op::ProvaBlocco ||
                             (c.op == Op::LeggiMancanteAmmesso && c.atteso == VmxNotFound) ||
                             (c.op == Op::Scorri && c.atteso == VmxNotFound);
        EXPECT_EQ(grezzo.detto.empty(), c.atteso == VmxOk || taciuto);
    }
}

// The message names the archive and the operation as the user has always
// read them.
TEST_F(ArchivioTipizzato, TheMessageNamesTheArchiveAndTheOperation)
{
    TwinArchive twin;
    const Archivio<RecMagazzino> ma(twin.h);
    FakeUi ui;
    EXPECT_EQ(ma.riscrivi(q("01ZZ"), articolo("ZZ", "Zeta"), 1948), VmxNoKey);
    EXPECT_EQ(ma.cancella(q("01ZZ"), 1949), VmxNoKey);
    EXPECT_EQ(ma.leggi(q("01ZZ"), 1950).stato, VmxNotFound);
    EXPECT_EQ(ui.messages(), (std::vector<QString>{
                                 q("Errore:  23\rOperazione: registrazione dati\rArchivio: magazzino\rPosizione:  1948"),
                                 q("Errore:  23\rOperazione: cancellazione dati\rArchivio: magazzino\rPosizione:  1949"),
                                 q("Errore:  1\rOperazione: lettura dati\rArchivio: magazzino\rPosizione:  1950"),
                             }));
    EXPECT_EQ(contesto().archivi.statoarchivio, VmxNotFound);
}

// Opened under a handle of its own, the archive of the working year and
// company: the open checked as apriAnnoCorrente checks it.
TEST_F(ArchivioTipizzato, AnArchiveOfItsOwnOpensTheWorkingYearsArchive)
{
    Folder dati;
    contesto().sessione.cartelladati = dati.path();
    const ArchiveInfo& info = *archiveByCode(q("ma"));
    const QString nome = archiveName(info, dati.path(), q("2004"), q("AB"));
    ASSERT_EQ(VmxCreate(nome, info.keyLength, info.flags, 0, 0, info.schema, info.recordType()), VmxOk);
    test::scriviRecord(nome, chiaveArticolo(1, q("A1")), articolo("A1", "Alfa"));
    {
        FakeUi ui;
        ArchivioProprio<RecMagazzino> ma;
        EXPECT_FALSE(ma.aperto());
        ASSERT_EQ(ma.apri(26), VmxOk);
        EXPECT_TRUE(ma.aperto());
        const auto a = leggiArticolo(ma, q("01"), q("A1  "), kPos);
        EXPECT_EQ(a.stato, VmxOk);
        EXPECT_EQ(a.chiave, q("01A1"));
        EXPECT_EQ(a.record.descrizione, q("Alfa"));
        EXPECT_EQ(leggiArticolo(ma, 1, q("A1")).chiave, q("01A1"));
        EXPECT_TRUE(ui.events.empty());
        EXPECT_EQ(ma.chiudi(45), VmxOk);
        EXPECT_FALSE(ma.aperto());
    }
    // Another year has no "ma": the same message as the raw open's.
    contesto().sessione.annolavoro = q("2005");
    std::vector<UiEvent> grezzo, tipizzato;
    {
        FakeUi ui;
        ArchivioAperto a;
        EXPECT_EQ(apriAnnoCorrente(a, q("ma"), kArchivioMa, 26), VmxNoFile);
        grezzo = ui.events;
    }
    {
        FakeUi ui;
        ArchivioProprio<RecMagazzino> ma;
        EXPECT_EQ(ma.apri(26), VmxNoFile);
        EXPECT_FALSE(ma.aperto());
        tipizzato = ui.events;
        EXPECT_EQ(ui.lastMessage(), q("Errore:  21\rOperazione: apertura file\rArchivio: magazzino\rPosizione:  26"));
    }
    ASSERT_EQ(tipizzato.size(), grezzo.size());
    for (std::size_t i = 0; i < grezzo.size(); ++i)
        EXPECT_EQ(tipizzato[i].text, grezzo[i].text);
}

// The standing handle is read at each call: a view taken before the
// archive was reopened reads the archive open now.
TEST_F(ArchivioTipizzato, TheStandingArchiveFollowsItsSlot)
{
    TwinArchive primo, secondo;
    test::scriviRecord(secondo.name, q("09X1"), articolo("X1", "Solo nel secondo"));
    const Archivio<RecMagazzino> ma = Archivio<RecMagazzino>::inUso();
    contesto().archivi.archivio[kArchivioMa] = primo.h;
    EXPECT_EQ(ma.handle(), primo.h);
    EXPECT_EQ(ma.leggi(q("09X1")).stato, VmxNotFound);
    contesto().archivi.archivio[kArchivioMa] = secondo.h;
    EXPECT_EQ(ma.leggi(q("09X1")).record.descrizione, q("Solo nel secondo"));
}

// The documents and the cards are read by their keys.
TEST_F(ArchivioTipizzato, DocumentsAndCardsByTheirKeys)
{
    Folder dati;
    const QString xx = test::creaArchivioCatalogo(q("xx"), dati.path());
    const QString pc = test::creaArchivioCatalogo(q("pc"), dati.path());
    RecDocumenti d;
    d.cliente = q("00123");
    test::scriviRecord(xx, chiaveNumerata(57), d);
    RecPianoConti cliente;
    cliente.descrizione = q("Rossi Srl");
    cliente.tipo = q("c");
    test::scriviRecord(pc, q("00123"), cliente);
    ArchivioProprio<RecDocumenti> documenti;
    ArchivioProprio<RecPianoConti> conti;
    ASSERT_EQ(documenti.apri(xx), VmxOk);
    ASSERT_EQ(conti.apri(pc), VmxOk);
    contesto().archivi.archivio[kArchivioPc] = conti.handle();

    FakeUi ui;
    const auto letto = leggiDocumento(documenti, 57, kPos);
    ASSERT_EQ(letto.stato, VmxOk);
    EXPECT_EQ(letto.chiave, q("00000057"));
    EXPECT_EQ(leggiAnagrafica(letto.record.cliente).record.descrizione, q("Rossi Srl"));
    EXPECT_EQ(leggiAnagrafica(letto.record.cliente, kPos, conti).record.tipo, q("c"));
    EXPECT_TRUE(ui.events.empty());
    EXPECT_EQ(leggiDocumento(documenti, 58, kPos).stato, VmxNotFound);
    EXPECT_EQ(leggiAnagrafica(q("00999"), mancanteAmmesso(kPos)).stato, VmxNotFound);
    EXPECT_EQ(ui.messages(),
              (std::vector<QString>{q("Errore:  1\rOperazione: lettura dati\rArchivio: documenti\rPosizione:  1215")}));
}

// Every archive of the catalogue through its typed archive, on files and on
// the server: the type opens the archive its row creates, every call goes
// through on that table, and a failure names that archive. A type standing
// for another row reads a record of the wrong shape or names another archive.
struct TabellaTipizzata {
    const char* cosa;
    std::function<std::vector<QString>(const QString& cartella)> corri;
    const char* nome;  // the archive's name in the status messages
};

template <class R>
std::vector<QString> giroCompleto(const QString& cartella)
{
    std::vector<QString> passi;
    auto passo = [&](const char* cosa, int stato, int atteso) {
        if (stato != atteso)
            passi.push_back(q(cosa) + q(": ") + QString::number(stato));
    };
    const QString nome = test::creaArchivioCatalogo(Archivio<R>::codice(), cartella);
    const ArchiveInfo* riga = archiveByNumber(Archivio<R>::numero());
    if (nome.isEmpty() || !riga)
        return {q("no archive")};
    ArchivioProprio<R> a;
    passo("apri", a.apri(nome, kPos), VmxOk);
    const QString k = q("1").rightJustified(std::min(riga->keyLength, 8), QLatin1Char('0'));
    const R vuoto;
    passo("inserisci", a.inserisci(k, vuoto, kPos), VmxOk);
    passo("inserisci di nuovo", a.inserisci(k, vuoto, kPos), VmxDuplicate);
    const Letto<R> letto = a.leggi(k, kPos);
    passo("leggi", letto.stato, VmxOk);
    if (letto.chiave != k)
        passi.push_back(q("letto sotto ") + letto.chiave);
    passo("riscrivi", a.riscrivi(k, letto.record, kPos), VmxOk);
    passo("scrivi", a.scrivi(k, letto.record, kPos), VmxOk);
    int visti = 0;
    passo("scorri", a.scorri({}, kPos, [&](const Letto<R>&) { return ++visti < 10; }), VmxNotFound);
    passo("visti", visti, 1);
    passo("trova", a.trova(0, k, kPos).stato, VmxOk);
    passo("provaBlocco", a.provaBlocco(k), VmxOk);
    passo("sblocca", a.sblocca(k), VmxOk);
    passo("cancella", a.cancella(k, kPos), VmxOk);
    passo("mancante ammesso", a.leggi(k, mancanteAmmesso(kPos)).stato, VmxNotFound);
    passo("mancante", a.leggi(k, kPos).stato, VmxNotFound);
    passo("scriviSuDisco", a.scriviSuDisco(kPos), VmxOk);
    passo("chiudi", a.chiudi(kPos), VmxOk);
    return passi;
}

template <class R>
TabellaTipizzata tabella(const char* cosa, const char* nome)
{
    return {cosa, giroCompleto<R>, nome};
}

TEST_F(ArchivioTipizzato, EveryArchiveOfTheCatalogueThroughItsType)
{
    const TabellaTipizzata tabelle[] = {
        tabella<RecPianoConti>("pc", "piano conti"),
        tabella<RecCt>("ct", "ct"),
        tabella<RecAzienda>("dataz", "azienda"),
        tabella<RecProgressivi>("pr", "progressivi"),
        tabella<RecIvaVendite>("iv", "iva vendite"),
        tabella<RecIvaAcquisti>("ia", "iva acquisti"),
        tabella<RecIvaCorrispettivi>("ic", "iva corrisp."),
        tabella<RecMovContabili>("mc", "mov. contabili"),
        tabella<RecCodiciIva>("civa", "codici iva"),
        tabella<RecAutoPrimaNota>("ax", "auto prima nota"),
        tabella<RecSaldiIva>("si", "saldi iva"),
        tabella<RecDocumenti>("xx", "documenti"),
        tabella<RecFatt>("fa", "fatt."),
        tabella<RecMagazzino>("ma", "magazzino"),
        tabella<RecMovimMagazzino>("mm", "movim. magazzino"),
        tabella<RecAgente>("ag", "agente"),
        tabella<RecScadClientiRd>("sd", "scad. clienti rd"),
        tabella<RecScadClientiRb>("st", "scad. clienti rb"),
        tabella<RecScadFornitori>("sf", "scad. fornitori"),
        tabella<RecCodiciPag>("cpag", "codici pag."),
        tabella<RecAgenda>("gg", "agenda"),
        tabella<RecParametri>("param", "parametri"),
        tabella<RecModulo>("modulo", "modulo"),
        tabella<RecSceltaModulo>("ssmod", "scelta modulo"),
        tabella<RecTt>("tt", "tt"),
        tabella<RecSchemaDocumento>("sh", "schema documento"),
        tabella<RecBilancioCee>("ce", "bilancio cee"),
        tabella<RecLifo>("lf", "lifo"),
        tabella<RecModuloRb>("modrb", "modulo rb"),
        tabella<RecProdottoFinito>("pf", "prodotto finito"),
        tabella<RecComponente>("cp", "componente"),
        tabella<RecMovimentoComponenti>("mp", "movimento componenti"),
        tabella<RecFileFf>("ff", "file FF"),
    };
    for (const TabellaTipizzata& t : tabelle) {
        Folder dati;
        FakeUi ui;
        const std::vector<QString> fuori = t.corri(dati.path());
        EXPECT_TRUE(fuori.empty()) << t.cosa << ": " << QStringList(fuori.begin(), fuori.end()).join(q(", ")).toStdString();
        const QString archivio = q("\rArchivio: ") + q(t.nome) + q("\rPosizione:  1215");
        EXPECT_EQ(ui.messages(), (std::vector<QString>{q("Errore:  2\rOperazione: registrazione dati") + archivio,
                                                       q("Errore:  1\rOperazione: lettura dati") + archivio}))
            << t.cosa;
    }
}

}  // namespace
