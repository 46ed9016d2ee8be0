// Power cuts: the harness itself on plain files, then units of work of
// several shapes cut at every kind of step.

#include "support/power_cut.h"

#include "core/catalogue.h"
#include "core/engine/archive_files.h"
#include "core/engine/unit.h"
#include "core/records.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <unistd.h>

using namespace lumera;
using namespace enginetest;

namespace {

// ---- the harness on plain files ----

std::map<std::string, std::string> contents(const QString& folder)
{
    std::map<std::string, std::string> out;
    for (const QString& f : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(folder + f);
        if (file.open(QIODevice::ReadOnly))
            out[f.toStdString()] = file.readAll().toStdString();
    }
    return out;
}

TEST(PowerCut, OnlyWhatWasSyncedSurvivesTheCut)
{
    using Files = std::map<std::string, std::string>;
    const Files old{{"kept", "old"}};
    const struct {
        const char* steps;  // what the child does (roleFiles)
        long at;            // the step the power goes before; 0 after the last
        long made;          // the steps the child made
        Files after;
    } table[] = {
        {"written, never synced", 0, 3, old},
        {"synced", 0, 6, {{"kept", "NEW"}, {"new", "abc"}}},
        {"synced", 4, 3, old},  // its data synced, its name not
        {"synced", 5, 4, {{"kept", "old"}, {"new", "abc"}}},
        {"synced", 6, 5, {{"kept", "old"}, {"new", "abc"}}},  // the write is there, its sync never came
        {"named, its data never synced", 0, 3, {{"kept", "old"}, {"new", ""}}},
        {"renamed", 0, 1, old},
        {"renamed and the folder synced", 0, 2, {{"moved", "old"}}},
        {"renamed and the folder synced", 2, 1, old},
        {"removed", 0, 1, old},
        {"removed and the folder synced", 0, 2, {}},
        {"rewritten twice", 2, 1, old},
        {"rewritten twice", 3, 2, {{"kept", "one"}}},
        {"rewritten twice", 4, 3, {{"kept", "one"}}},
        {"rewritten twice", 0, 4, {{"kept", "two"}}},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(::testing::Message() << t.steps << ", cut before step " << t.at);
        Folder folder;
        {
            QFile kept(folder.path() + "kept");
            ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
            kept.write("old");
        }
        const PowerCut cut = cutPower(folder.path(), "cutfiles", {t.steps}, t.at);
        EXPECT_TRUE(cut.imaged);
        EXPECT_EQ(cut.status, t.at == 0 ? 0 : 128 + 9);
        EXPECT_EQ(cut.steps, t.made);
        EXPECT_EQ(contents(folder.path()), t.after);
    }
}

// Child: the steps of one row of the table above, in the folder a[0].
int roleFiles(const Args& a)
{
    const std::string dir = a.at(0);
    const std::string what = a.at(1);
    const std::string kept = dir + "kept", made = dir + "new";
    const int k = ::open(kept.c_str(), O_RDWR);
    const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (k < 0 || d < 0)
        return 1;
    auto put = [](int fd, const char* text) { return ::pwrite(fd, text, 3, 0) == 3; };
    bool ok = true;
    if (what == "written, never synced" || what == "synced" || what == "named, its data never synced") {
        const int n = ::open(made.c_str(), O_RDWR | O_CREAT, 0644);
        ok = n >= 0 && put(n, "abc");
        if (what == "written, never synced") {
            ok = ok && put(k, "NEW");
        } else if (what == "synced") {
            ok = ok && ::fsync(n) == 0 && ::fsync(d) == 0 && put(k, "NEW") && ::fdatasync(k) == 0;
        } else {
            ok = ok && ::fsync(d) == 0;
        }
        ::close(n);
    } else if (what.rfind("renamed", 0) == 0) {
        ok = ::rename(kept.c_str(), (dir + "moved").c_str()) == 0;
        if (what != "renamed")
            ok = ok && ::fsync(d) == 0;
    } else if (what.rfind("removed", 0) == 0) {
        ok = ::unlink(kept.c_str()) == 0;
        if (what != "removed")
            ok = ok && ::fsync(d) == 0;
    } else if (what == "rewritten twice") {
        ok = put(k, "one") && ::fdatasync(k) == 0 && put(k, "two") && ::fdatasync(k) == 0;
    } else {
        return 2;
    }
    ::close(k);
    ::close(d);
    return ok ? 0 : 3;
}

// ---- units of work of several shapes ----

const char* const kChains[3][3] = {{"00100", "00001", "00010"}, {"00200", "00002", "00020"},
                                   {"00300", "00003", "00030"}};

QString catalogueName(const QString& folder, const char* code)
{
    return folder + QStringLiteral("2004AB") + QString::fromLatin1(code);
}

VmxHandle openCatalogue(const QString& folder, const char* code, bool create)
{
    const ArchiveInfo* a = archiveByCode(QString::fromLatin1(code));
    const QString name = catalogueName(folder, code);
    if (create) {
        EXPECT_EQ(VmxCreate(name, a->keyLength, a->flags, 0, 0, a->schema, a->recordType()), VmxOk);
    }
    VmxHandle h = 0;
    EXPECT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);
    return h;
}

QString dieci(int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }

// A 3-line sales invoice over 5 archives: 3 journal lines, 9 balances, 3
// counters, a VAT line and 3 "tt" rows.
struct Fattura {
    VmxHandle mc = 0, pc = 0, pr = 0, iv = 0, tt = 0;
    explicit Fattura(const QString& folder, bool create = false)
    {
        mc = openCatalogue(folder, "mc", create);
        pc = openCatalogue(folder, "pc", create);
        pr = openCatalogue(folder, "pr", create);
        iv = openCatalogue(folder, "iv", create);
        tt = openCatalogue(folder, "tt", create);
        if (!create)
            return;
        for (const auto& chain : kChains)
            for (const char* k : chain)
                VmxPut(pc, QString::fromLatin1(k), RecPianoConti{}, VmxWrite);
        for (const char* k : {"mc", "iv", "dati"})
            VmxPut(pr, QString::fromLatin1(k), RecProgressivi{}, VmxWrite);
    }
    ~Fattura()
    {
        for (VmxHandle h : {mc, pc, pr, iv, tt})
            VmxClose(h);
    }
    int counter(const QString& name)
    {
        RecProgressivi p;
        QString iv_, pk;
        if (int st = VmxGet(pr, 0, VmxFind, name, iv_, pk, p))
            return -st;
        ++p.numero;
        return VmxPut(pr, name, p, VmxWrite) == VmxOk ? p.numero : -1;
    }
    int post(const QString& key, double amount)
    {
        RecPianoConti c;
        QString iv_, pk;
        int st = lockWithWait(pc, key);
        if (st == VmxOk)
            st = VmxGet(pc, 0, VmxFind, key, iv_, pk, c);
        c.progdare += amount;
        if (st == VmxOk)
            st = VmxPut(pc, key, c, VmxRewrite);
        VmxUnlock(pc, key);
        return st;
    }
    int registra(int unit)
    {
        Unit u;
        int st = lockWithWait(pr, QStringLiteral("mc"));
        for (int l = 0; st == VmxOk && l < 3; ++l) {
            RecMovContabili m;
            m.sottoconto = QString::fromLatin1(kChains[l][0]);
            m.dare = unit * 10 + l + 0.25;
            const int line = counter(QStringLiteral("mc"));
            st = line > 0 ? VmxPut(mc, dieci(line), m, VmxInsert) : VmxIoError;
            for (int k = 0; st == VmxOk && k < 3; ++k)
                st = post(QString::fromLatin1(kChains[l][k]), m.dare);
        }
        if (st == VmxOk) {
            const int n = counter(QStringLiteral("iv"));
            st = n > 0 ? VmxPut(iv, QStringLiteral(" %1").arg(n), RecIvaVendite{}, VmxInsert) : VmxIoError;
        }
        const int dati = st == VmxOk ? counter(QStringLiteral("dati")) : -1;
        for (int i = 0; st == VmxOk && i < 3; ++i)
            st = dati > 0 ? VmxPut(tt, QStringLiteral(" %1").arg(dati * 3 + i), RecTt{}, VmxInsert) : VmxIoError;
        VmxUnlock(pr, QStringLiteral("mc"));
        if (st != VmxOk)
            u.rollback();
        return st != VmxOk ? st : u.commit();
    }
};

// The invoices' books agree: counters with the rows they numbered, every
// balance with its journal lines.
std::string fattureInOrdine(const QString& folder)
{
    Fattura f(folder);
    std::string problems;
    QString iv_, pk;
    std::map<QString, double> sums;
    int lines = 0;
    RecMovContabili m;
    while (VmxGet(f.mc, 0, VmxNext, QString(), iv_, pk, m) == VmxOk) {
        ++lines;
        for (const auto& chain : kChains)
            if (m.sottoconto == QLatin1String(chain[0]))
                for (const char* k : chain)
                    sums[QString::fromLatin1(k)] += m.dare;
    }
    RecPianoConti c;
    while (VmxGet(f.pc, 0, VmxNext, QString(), iv_, pk, c) == VmxOk)
        if (c.progdare != sums[pk])
            problems += "balance of " + pk.toStdString() + "; ";
    auto rows = [&](VmxHandle h, auto rec) {
        int n = 0;
        while (VmxGet(h, 0, VmxNext, QString(), iv_, pk, rec) == VmxOk)
            ++n;
        return n;
    };
    const int vat = rows(f.iv, RecIvaVendite{}), texts = rows(f.tt, RecTt{});
    RecProgressivi p;
    auto numero = [&](const char* k) {
        return VmxGet(f.pr, 0, VmxFind, QString::fromLatin1(k), iv_, pk, p) == VmxOk ? p.numero : -1;
    };
    if (numero("mc") != lines)
        problems += "counter mc; ";
    if (numero("iv") != vat || vat * 3 != lines)
        problems += "counter iv; ";
    if (numero("dati") * 3 != texts || texts != lines)
        problems += "counter dati; ";
    return problems;
}

// A document over 11 archives: its counter in the first, its total in the
// second, a row in each of the others.
constexpr int kDocumentArchives = 11;
QString documentArchive(const QString& folder, int a) { return folder + QStringLiteral("doc%1").arg(a); }

int registraDocumento(const QString& folder, int unit)
{
    VmxHandle h[kDocumentArchives]{};
    int st = VmxOk;
    for (int a = 0; st == VmxOk && a < kDocumentArchives; ++a)
        st = VmxOpen(documentArchive(folder, a), 0, 3, h[a], QString());
    Unit u;
    QString iv, pk;
    RecT counter, total;
    if (st == VmxOk)
        st = lockWithWait(h[0], QStringLiteral("n"));
    if (st == VmxOk)
        st = VmxGet(h[0], 0, VmxFind, QStringLiteral("n"), iv, pk, counter);
    ++counter.l;
    if (st == VmxOk)
        st = VmxPut(h[0], QStringLiteral("n"), counter, VmxRewrite);
    if (st == VmxOk)
        st = VmxGet(h[1], 0, VmxFind, QStringLiteral("tot"), iv, pk, total);
    total.importo += unit;
    if (st == VmxOk)
        st = VmxPut(h[1], QStringLiteral("tot"), total, VmxRewrite);
    for (int a = 2; st == VmxOk && a < kDocumentArchives; ++a)
        st = VmxPut(h[a], QString::number(counter.l), makeT(QStringLiteral("doc"), QString::number(unit), {}, unit),
                    VmxInsert);
    VmxUnlock(h[0], QStringLiteral("n"));
    if (st != VmxOk)
        u.rollback();
    const int done = st != VmxOk ? st : u.commit();
    for (VmxHandle x : h)
        VmxClose(x);
    return done;
}

std::string documentiInOrdine(const QString& folder)
{
    std::string problems;
    QString iv, pk;
    RecT r;
    VmxHandle h = 0;
    std::vector<std::vector<QString>> keys(kDocumentArchives);
    double sum = 0, total = 0;
    int counter = 0;
    for (int a = 0; a < kDocumentArchives; ++a) {
        if (VmxOpen(documentArchive(folder, a), 0, 3, h, QString()) != VmxOk)
            return "archive " + std::to_string(a) + " cannot be opened";
        while (VmxGet(h, 0, VmxNext, QString(), iv, pk, r) == VmxOk) {
            if (a == 0)
                counter = r.l;
            else if (a == 1)
                total = r.importo;
            else
                keys[size_t(a)].push_back(pk);
            if (a == 2)
                sum += r.importo;
        }
        VmxClose(h);
    }
    for (int a = 3; a < kDocumentArchives; ++a)
        if (keys[size_t(a)] != keys[2])
            problems += "rows of archive " + std::to_string(a) + "; ";
    if (int(keys[2].size()) != counter)
        problems += "counter; ";
    if (sum != total)
        problems += "total; ";
    return problems;
}

// One archive: a row and the running total.
int registraUno(const QString& folder, int unit)
{
    VmxHandle h = 0;
    int st = VmxOpen(folder + "solo", 0, 3, h, QString());
    Unit u;
    RecT total;
    QString iv, pk;
    if (st == VmxOk)
        st = VmxGet(h, 0, VmxFind, QStringLiteral("tot"), iv, pk, total);
    total.importo += unit;
    if (st == VmxOk)
        st = VmxPut(h, QStringLiteral("tot"), total, VmxRewrite);
    if (st == VmxOk)
        st = VmxPut(h, QString::number(unit), makeT(QStringLiteral("uno"), {}, {}, unit), VmxInsert);
    if (st != VmxOk)
        u.rollback();
    const int done = st != VmxOk ? st : u.commit();
    VmxClose(h);
    return done;
}

std::string unoInOrdine(const QString& folder)
{
    VmxHandle h = 0;
    if (VmxOpen(folder + "solo", 0, 3, h, QString()) != VmxOk)
        return "cannot open";
    QString iv, pk;
    RecT r;
    double sum = 0, total = 0;
    while (VmxGet(h, 0, VmxNext, QString(), iv, pk, r) == VmxOk)
        (pk == "tot" ? total : sum) += r.importo;
    VmxClose(h);
    return sum == total ? "" : "total";
}

// An archive made in the unit that writes it and a register of its own.
int registraNuovo(const QString& folder, int unit)
{
    VmxHandle reg = 0, made = 0;
    int st = VmxOpen(folder + "registro", 0, 3, reg, QString());
    Unit u;
    const QString name = folder + QStringLiteral("nuovo%1").arg(unit);
    if (st == VmxOk)
        st = createT(name);
    if (st == VmxOk)
        st = VmxOpen(name, 0, 3, made, QString());
    if (st == VmxOk)
        st = VmxPut(made, QStringLiteral("1"), makeT(QStringLiteral("nuovo"), QString::number(unit)), VmxInsert);
    if (st == VmxOk)
        st = VmxPut(reg, QString::number(unit), makeT(QStringLiteral("registro"), QString::number(unit)), VmxInsert);
    if (st != VmxOk)
        u.rollback();
    const int done = st != VmxOk ? st : u.commit();
    VmxClose(made);
    VmxClose(reg);
    return done;
}

std::string nuoviInOrdine(const QString& folder)
{
    std::string problems;
    VmxHandle reg = 0;
    if (VmxOpen(folder + "registro", 0, 3, reg, QString()) != VmxOk)
        return "cannot open the register";
    QString iv, pk;
    RecT r;
    std::set<QString> registered;
    while (VmxGet(reg, 0, VmxNext, QString(), iv, pk, r) == VmxOk)
        registered.insert(pk);
    VmxClose(reg);
    for (int unit = 1; unit <= 9; ++unit) {
        const QString name = folder + QStringLiteral("nuovo%1").arg(unit);
        int rows = 0;
        VmxHandle h = 0;
        if (QFile::exists(name + ".isd") && VmxOpen(name, 0, 3, h, QString()) == VmxOk) {
            while (VmxGet(h, 0, VmxNext, QString(), iv, pk, r) == VmxOk)
                ++rows;
            VmxClose(h);
        }
        if ((rows == 1) != (registered.count(QString::number(unit)) > 0))
            problems += "unit " + std::to_string(unit) + " in part; ";
    }
    return problems;
}

// A unit over two archives, the first deleted and made anew (as a year
// deleted and made again), then a unit of the second alone: what the first
// unit left in the commit log never reaches the new file.
int registraRifatto(const QString& folder, int step)
{
    const QString rifatto = folder + "rifatto", altro = folder + "altro";
    if (step == 2) {
        const int st = VmxKill(rifatto);
        return st != VmxOk ? st : createT(rifatto);
    }
    VmxHandle a = 0, b = 0;
    int st = VmxOpen(rifatto, 0, 3, a, QString());
    if (st == VmxOk)
        st = VmxOpen(altro, 0, 3, b, QString());
    Unit u;
    if (st == VmxOk && step == 1)
        st = VmxPut(a, QStringLiteral("1"), makeT(QStringLiteral("prima"), {}), VmxInsert);
    if (st == VmxOk)
        st = VmxPut(b, QString::number(step), makeT(QStringLiteral("altro"), {}), VmxInsert);
    if (st != VmxOk)
        u.rollback();
    const int done = st != VmxOk ? st : u.commit();
    VmxClose(a);
    VmxClose(b);
    return done;
}

// The same with the first archive put back from a copy (a restore) in
// between: a copy of one record, staged in the folder beside it.
int registraRipristinato(const QString& folder, int step)
{
    if (step != 2)
        return registraRifatto(folder, step);
    QStringList inUse;
    return vmxReplaceArchives(folder, {{folder + "ripristino.isd", "rifatto.isd"}}, inUse);
}

struct Shape {
    const char* name;
    int units;
    std::function<void(const QString&)> make;
    std::function<int(const QString&, int)> registra;
    std::function<std::string(const QString&)> check;
};

const std::vector<Shape>& shapes()
{
    static const std::vector<Shape> all{
        {"invoice", 4, [](const QString& f) { Fattura make(f, true); },
         [](const QString& f, int unit) { return Fattura(f).registra(unit); }, fattureInOrdine},
        {"document", 3,
         [](const QString& f) {
             for (int a = 0; a < kDocumentArchives; ++a)
                 ASSERT_EQ(createT(documentArchive(f, a)), VmxOk);
             VmxHandle h = 0;
             ASSERT_EQ(VmxOpen(documentArchive(f, 0), 0, 3, h, QString()), VmxOk);
             VmxPut(h, QStringLiteral("n"), RecT{}, VmxInsert);
             VmxClose(h);
             ASSERT_EQ(VmxOpen(documentArchive(f, 1), 0, 3, h, QString()), VmxOk);
             VmxPut(h, QStringLiteral("tot"), RecT{}, VmxInsert);
             VmxClose(h);
         },
         registraDocumento, documentiInOrdine},
        {"one archive", 6,
         [](const QString& f) {
             ASSERT_EQ(createT(f + "solo"), VmxOk);
             VmxHandle h = 0;
             ASSERT_EQ(VmxOpen(f + "solo", 0, 3, h, QString()), VmxOk);
             VmxPut(h, QStringLiteral("tot"), RecT{}, VmxInsert);
             VmxClose(h);
         },
         registraUno, unoInOrdine},
        {"archive made in the unit", 3, [](const QString& f) { ASSERT_EQ(createT(f + "registro"), VmxOk); },
         registraNuovo, nuoviInOrdine},
        {"archive made anew after a unit", 3,
         [](const QString& f) {
             ASSERT_EQ(createT(f + "rifatto"), VmxOk);
             ASSERT_EQ(createT(f + "altro"), VmxOk);
         },
         registraRifatto, nullptr},
        {"archive restored after a unit", 3,
         [](const QString& f) {
             ASSERT_EQ(createT(f + "rifatto"), VmxOk);
             ASSERT_EQ(createT(f + "altro"), VmxOk);
             Folder copia;
             ASSERT_EQ(createT(copia.archive("rifatto")), VmxOk);
             VmxHandle h = 0;
             ASSERT_EQ(VmxOpen(copia.archive("rifatto"), 0, 3, h, QString()), VmxOk);
             ASSERT_EQ(VmxPut(h, QStringLiteral("9"), makeT(QStringLiteral("copia"), {}), VmxInsert), VmxOk);
             VmxClose(h);
             ASSERT_EQ(vmxExportArchive(copia.archive("rifatto"), f + "ripristino.isd"), VmxOk);
             vmxReleaseIdle();
         },
         registraRipristinato, nullptr},
    };
    return all;
}

const Shape& shapeNamed(const std::string& name)
{
    for (const Shape& s : shapes())
        if (name == s.name)
            return s;
    return shapes().front();
}

// Child: the units of one shape in folder a[0], told one by one.
int roleShape(const Args& a)
{
    const QString folder = QString::fromStdString(a.at(0));
    const Shape& shape = shapeNamed(a.at(1));
    cutStart(folder);
    for (int unit = 1; unit <= shape.units; ++unit) {
        if (shape.registra(folder, unit) != VmxOk)
            return 2;
        cutUnitDone(folder);
    }
    return 0;
}

class UnitShapesCut : public ::testing::TestWithParam<const char*> {};

TEST_P(UnitShapesCut, EveryUnitReportedDoneOutlivesAPowerCutWholeAndNoneIsLeftInPart)
{
    const Shape& shape = shapeNamed(GetParam());
    Folder fixture;
    shape.make(fixture.path());
    vmxReleaseIdle();
    const CutReport r = runCutCampaign({fixture.path(), "cutshape", {shape.name}, 80, shape.check});
    EXPECT_GT(r.runs, 20);
    EXPECT_EQ(int(r.cutAfter.size()), shape.units + 1);  // cuts before, between and after every unit
}

INSTANTIATE_TEST_SUITE_P(Shapes, UnitShapesCut,
                         ::testing::Values("invoice", "document", "one archive", "archive made in the unit",
                                           "archive made anew after a unit", "archive restored after a unit"),
                         [](const auto& info) {
                             std::string n = info.param;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

const ChildRole files("cutfiles", roleFiles);
const ChildRole shape("cutshape", roleShape);

}  // namespace
