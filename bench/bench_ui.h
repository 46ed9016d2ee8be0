#pragma once
// The user of the benchmarks: shows nothing (messages go to stderr, so a
// failure is seen) and answers every question with the given answer.

#include "core/ui.h"

#include <cstdio>

namespace lumera::bench {

class UiMuta : public Ui {
public:
    explicit UiMuta(Answer risposta = Answer::Yes) : risposta_(risposta) {}
    void beep() override {}
    void message(const QString& t, const QString&, Icon) override { std::fprintf(stderr, "%s\n", qPrintable(t)); }
    Answer question(const QString&, const QString&, Buttons, Answer, Icon) override { return risposta_; }
    void setBusy(bool) override {}
    std::unique_ptr<WaitNotice> beginWait(const QString&) override { return nullptr; }

private:
    Answer risposta_;
};

}  // namespace lumera::bench
