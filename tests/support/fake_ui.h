#pragma once
// Recording stand-in for the user: keeps every beep, message, question and
// refusal's reason, answers questions from a script (default answer when the
// script is empty).

#include "core/ui.h"

#include <QString>
#include <deque>
#include <vector>

namespace lumera::test {

struct UiEvent {
    enum Kind { Beep, Message, Question, Wait } kind;
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;        // questions only
    Answer defaultAnswer = Answer::Ok;   // questions only
};

class FakeUi : public Ui {
public:
    FakeUi() { setUi(this); }
    ~FakeUi() override { setUi(nullptr); }

    void beep() override { events.push_back({UiEvent::Beep, {}, {}, Icon::None}); }
    void message(const QString& text, const QString& title, Icon icon) override
    {
        events.push_back({UiEvent::Message, text, title, icon});
    }
    Answer question(const QString& text, const QString& title, Buttons buttons, Answer def, Icon icon) override
    {
        events.push_back({UiEvent::Question, text, title, icon, buttons, def});
        if (answers.empty())
            return def;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void motivo(const QString& testo) override
    {
        motivi.push_back(testo);
        Ui::motivo(testo);
    }
    void setBusy(bool b) override { busy = b; }
    void ridisegna() override { ++ridisegni; }
    std::unique_ptr<WaitNotice> beginWait(const QString& text) override;

    std::vector<QString> messages() const;  // texts of the messages, in order
    QString lastMessage() const;            // empty if there is none
    int beeps() const;
    void clear()
    {
        events.clear();
        motivi.clear();
    }

    std::vector<UiEvent> events;
    std::vector<QString> motivi;  // the reasons of the refusals, in order
    std::deque<Answer> answers;
    bool busy = false;
    int ridisegni = 0;
    bool cancelWaits = false;  // a wait notice reports cancel at once
};

}  // namespace lumera::test
