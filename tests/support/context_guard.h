#pragma once
// The working context is one per program: a test that changes it keeps the
// change to itself by holding one of these (a fixture as a member, before
// anything that opens archives into the context). The context as it was is
// put back when the guard goes, after the fixture's TearDown.

#include "core/context.h"

namespace lumera::test {

class ContestoProtetto {
public:
    ContestoProtetto() : salvato_(contesto()) {}
    ~ContestoProtetto() { contesto() = salvato_; }
    ContestoProtetto(const ContestoProtetto&) = delete;
    ContestoProtetto& operator=(const ContestoProtetto&) = delete;

    const Contesto& salvato() const { return salvato_; }

private:
    Contesto salvato_;
};

}  // namespace lumera::test
