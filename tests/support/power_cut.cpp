#include "support/power_cut.h"

#include "core/engine/vmx.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <sqlite3.h>

namespace enginetest {

namespace {

QStringList filesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A copy of a folder's files, as a copy of the disk would take them (the
// shared memory file of SQLite is not of the disk: left out). Made by
// another process: the archives this one may hold open are never opened
// beside SQLite here.
void copyFolder(const QString& from, const QString& to)
{
    QStringList args{QStringLiteral("--")};
    for (const QString& f : filesOf(from))
        if (!f.endsWith(QStringLiteral("-shm")))
            args << from + u'/' + f;
    args << to + u'/';
    EXPECT_EQ(QProcess::execute(QStringLiteral("cp"), args), 0);
}

bool digestAsked() { return !qEnvironmentVariableIsEmpty("LUMERA_CUT_DIGEST"); }

}  // namespace

PowerCut cutPower(const QString& folder, const std::string& role, const Args& args, long at, bool digests)
{
    PowerCut cut;
    QTemporaryDir work;
    const QString image = work.path() + QStringLiteral("/image");
    const QString steps = work.path() + QStringLiteral("/steps");
    QDir().mkpath(image);
    std::string preload = LUMERA_POWER_CUT_LIB;
    if (const char* other = std::getenv("LD_PRELOAD"); other && *other)
        preload += std::string(":") + other;
    std::map<std::string, std::string> env{{"LD_PRELOAD", preload},
                                           {"LUMERA_CUT_DIR", folder.toStdString()},
                                           {"LUMERA_CUT_AT", std::to_string(at)},
                                           {"LUMERA_CUT_OUT", image.toStdString()},
                                           {"LUMERA_CUT_STEPS", steps.toStdString()}};
    if (digests)
        env["LUMERA_CUT_DIGEST"] = "1";
    Args all{folder.toStdString()};
    all.insert(all.end(), args.begin(), args.end());
    {
        Child child(role, all, env);
        for (std::string line; !(line = child.readLine()).empty();)
            cut.told.push_back(line);
        cut.status = child.wait();
    }
    QFile stepsFile(steps);
    if (!stepsFile.open(QIODevice::ReadOnly))
        return cut;  // died some other way: the folder is as it left it
    cut.steps = stepsFile.readAll().trimmed().toLong();
    cut.imaged = true;
    for (const QString& f : filesOf(folder))
        QFile::remove(folder + u'/' + f);
    for (const QString& f : filesOf(image))
        EXPECT_TRUE(QFile::rename(image + u'/' + f, folder + u'/' + f)) << f.toStdString();
    return cut;
}

PowerCut cutPower(const QString& folder, const std::string& role, const Args& args, long at)
{
    return cutPower(folder, role, args, at, false);
}

void cutStart(const QString& folder)
{
    tellParent(digestAsked() ? "start " + folderDigest(folder) : "start");
}

void cutUnitDone(const QString& folder)
{
    tellParent(digestAsked() ? "unit " + folderDigest(folder) : "unit");
}

std::string folderDigest(const QString& folder, std::string* problems)
{
    QCryptographicHash all(QCryptographicHash::Sha1);
    for (const QString& f : filesOf(folder)) {
        if (!f.endsWith(QStringLiteral(".isd")))
            continue;
        sqlite3* db = nullptr;
        const QByteArray path = QFile::encodeName(folder + u'/' + f);
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            if (problems)
                *problems += f.toStdString() + " cannot be opened; ";
            sqlite3_close(db);
            continue;
        }
        sqlite3_stmt* st = nullptr;
        if (problems) {
            std::string found;
            if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK)
                while (sqlite3_step(st) == SQLITE_ROW)
                    found += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
            if (found != "ok")
                *problems += f.toStdString() + ": " + found + "; ";
        }
        QCryptographicHash one(QCryptographicHash::Sha1);
        int rows = 0;
        if (sqlite3_prepare_v2(db, "SELECT * FROM records ORDER BY _k", -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                ++rows;
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    const char kind = char('0' + sqlite3_column_type(st, c));
                    one.addData(QByteArrayView(&kind, 1));
                    one.addData(QByteArrayView(static_cast<const char*>(sqlite3_column_blob(st, c)),
                                               sqlite3_column_bytes(st, c)));
                    const char end = 0;
                    one.addData(QByteArrayView(&end, 1));
                }
            }
        } else if (problems) {
            *problems += f.toStdString() + " has no records table; ";
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        if (rows > 0) {
            all.addData(f.toUtf8());
            all.addData(one.result());
        }
    }
    return all.result().toHex().toStdString();
}

int openAsAtStart(const QString& folder)
{
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.isd")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        return VmxOk;
    VmxHandle h = 0;
    const int st = VmxOpen(folder + u'/' + files.front().chopped(4), 0, 3, h, QString());
    if (st == VmxOk)
        VmxClose(h);
    vmxReleaseIdle();
    return st;
}

CutReport runCutCampaign(const CutCampaign& c)
{
    CutReport report;
    // A whole run: the state after every unit.
    std::vector<std::string> states;
    {
        QTemporaryDir dir;
        copyFolder(c.fixture, dir.path());
        const PowerCut whole = cutPower(dir.path() + u'/', c.role, c.args, 0, true);
        EXPECT_EQ(whole.status, 0);
        EXPECT_TRUE(whole.imaged);
        for (const std::string& line : whole.told)
            if (line.rfind("start ", 0) == 0 || line.rfind("unit ", 0) == 0)
                states.push_back(line.substr(line.find(' ') + 1));
        EXPECT_GE(states.size(), 2u) << "the workload told no units";
        for (size_t i = 1; i < states.size(); ++i)
            EXPECT_NE(states[i], states[i - 1]) << "unit " << i << " changed nothing";
        if (states.size() < 2)
            return report;
    }
    {
        // Without the states read in between: the steps of the runs cut.
        QTemporaryDir dir;
        copyFolder(c.fixture, dir.path());
        const PowerCut whole = cutPower(dir.path() + u'/', c.role, c.args, 0);
        EXPECT_EQ(whole.status, 0);
        report.steps = whole.steps;
        if (whole.steps == 0)
            return report;
    }
    // The cut points: every step when the rounds reach that far, else a sample.
    std::vector<long> points;
    if (report.steps < c.rounds) {
        for (long at = 1; at <= report.steps; ++at)
            points.push_back(at);
    } else {
        std::set<long> chosen;
        auto* rng = QRandomGenerator::global();
        while (int(chosen.size()) < c.rounds - 1)
            chosen.insert(1 + long(rng->bounded(quint64(report.steps))));
        points.assign(chosen.begin(), chosen.end());
    }
    points.push_back(0);  // after the last step
    const int units = int(states.size()) - 1;
    for (long at : points) {
        SCOPED_TRACE(::testing::Message() << c.role << ": power cut before step " << at << " of " << report.steps);
        QTemporaryDir dir;
        copyFolder(c.fixture, dir.path());
        const QString folder = dir.path() + u'/';
        const PowerCut cut = cutPower(folder, c.role, c.args, at);
        ++report.runs;
        EXPECT_TRUE(cut.imaged);
        EXPECT_EQ(cut.status, at == 0 ? 0 : 128 + 9);
        const int reported = int(std::count(cut.told.begin(), cut.told.end(), std::string("unit")));
        report.unitsReported += reported;
        report.cutAfter.insert(reported);
        EXPECT_EQ(openAsAtStart(folder), VmxOk);
        std::string problems;
        const std::string got = folderDigest(folder, &problems);
        EXPECT_EQ(problems, "");
        if (c.check) {
            EXPECT_EQ(c.check(folder), "");
        }
        // Exactly the units reported, or those and the one under way.
        const bool asReported = reported <= units && got == states[size_t(reported)];
        const bool withNext = reported < units && got == states[size_t(reported) + 1];
        report.inFlightLanded += withNext && !asReported;
        EXPECT_TRUE(asReported || withNext) << reported << " of " << units << " units reported done";
        vmxReleaseIdle();
    }
    return report;
}

}  // namespace enginetest
