#pragma once
// Units of work: a registration lands whole or not at all.
//
//   Unit unit;            // begins a unit, or joins the one already open
//   ... engine calls ...
//   if (unit.commit() != 0) ...   // outcome already told to the user
//
// A Unit that goes out of scope without commit rolls back. Messages raised
// while a unit is open are queued and shown after it ends.

#include <functional>

namespace lumera {

class Unit {
public:
    Unit();
    ~Unit();
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;

    // 0 when the unit's writes are durable; otherwise the status that stopped
    // it, with every write undone. A joined unit commits with its outermost one.
    int commit();
    void rollback();
    bool failed() const;  // a reported failure has doomed the unit

private:
    bool outermost_ = false;
    bool done_ = false;
};

bool inUnit();
// A failure reported inside a unit dooms it: its commit rolls back.
void failUnit(int status);

// A whole piece of work as one unit:
//
//   return inUnita([&] {
//       int s = scrivi(...);        // 0, a status, or < 0 for a refusal already told
//       ...
//       return s;
//   });
//
// 0 commits; a negative status rolls back quietly; any other fails the unit,
// which rolls back and tells. The work's status, else the commit's.
int inUnita(const std::function<int()>& lavoro);

// Runs fn once the open unit has committed (dropped if it rolls back); at
// once when no unit is open. Operation notes for the log go through here.
void afterCommit(std::function<void()> fn);

}  // namespace lumera
