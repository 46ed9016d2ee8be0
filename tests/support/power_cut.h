#pragma once
// Power cuts. A child run under the cut library (tests/power_cut/preload.cpp)
// has every write, sync, creation, rename and removal it makes in one data
// folder counted as a step, and each file kept as of its last sync (its name
// as of the folder's last sync). The power goes before a chosen step, or after
// the child's last: the child dies and the folder holds only what was synced,
// as the next start finds it. A kill -9 keeps the system's cache; this does not.
//
// A workload is a child role of the test program: it takes the folder as its
// first argument, calls cutStart once its archives are open and cutUnitDone
// after each unit reported done. A campaign runs it once whole for the state
// of the folder after every unit, then cut at chosen steps; after each cut the
// folder, opened as at the next start, must hold exactly the units reported
// done, or those and the one under way, whole in every archive, and every
// archive must pass integrity_check.

#include "support/engine_support.h"

#include <QString>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace enginetest {

struct PowerCut {
    std::vector<std::string> told;  // the child's lines before the power went
    long steps = 0;                 // the steps it made in the folder
    int status = -1;                // its exit status (128 + 9 when cut before its end)
    bool imaged = false;            // the folder was left as synced
};

// Runs `role` (folder first, then args) cut before step `at` (0: after its
// last) and leaves `folder` as the cut left it. The test process must not
// have the folder open in the engine.
PowerCut cutPower(const QString& folder, const std::string& role, const Args& args, long at);

// Child side: tells the parent where the workload stands (with the state
// of the folder when the parent asks for it).
void cutStart(const QString& folder);
void cutUnitDone(const QString& folder);

// Every record of every archive of the folder that holds any, in file and
// key order, as a digest (an archive made and left empty is no change);
// what fails integrity_check goes to `problems`.
std::string folderDigest(const QString& folder, std::string* problems = nullptr);

// The first open of the next start: one archive of the folder opened and
// closed through the engine, then every connection to it closed.
int openAsAtStart(const QString& folder);

struct CutCampaign {
    QString fixture;  // made ready, nothing written meanwhile: copied for every run
    std::string role;
    Args args;
    int rounds = 100;  // cut points; every step when there are no more
    // Checks of the folder after each cut (opened as at the next start):
    // "" or what is wrong. Optional.
    std::function<std::string(const QString& folder)> check;
};

// What the cuts found: the runs made and the number of steps of a whole run.
struct CutReport {
    int runs = 0;
    long steps = 0;
    int unitsReported = 0;     // over every run
    int inFlightLanded = 0;    // runs where the unit under way at the cut was there whole
    std::set<int> cutAfter;    // how many units were reported done when the power went
};
CutReport runCutCampaign(const CutCampaign& c);

}  // namespace enginetest
