#pragma once
// The one way the core reaches the user: messages, questions, beeps, the wait
// pointer and the cancellable wait. The program installs a Qt implementation,
// tests a recording fake.
//
//   ui().beep();
//   ui().message("La data inserita non è valida", "Errore", Icon::Exclamation);
//   if (ui().question(testo, "Lumera", Buttons::YesNo, Answer::No) == Answer::Yes) ...
//   BusyScope attesa;                    // the wait pointer until the scope ends
//
// Inside a unit of work the messages wait until the unit has ended.

#include <QString>
#include <functional>
#include <memory>

namespace lumera {

enum class Icon { None, Information, Exclamation, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// A wait shown while something outside our control (a record lock held by
// another workstation) keeps us waiting. Polled; cancelled() turns true once
// the user asked to stop.
class WaitNotice {
public:
    virtual ~WaitNotice() = default;
    virtual bool cancelled() = 0;
};

class Ui {
public:
    virtual ~Ui() = default;
    virtual void beep() = 0;
    virtual void message(const QString& text, const QString& title, Icon icon) = 0;
    virtual Answer question(const QString& text, const QString& title, Buttons buttons,
                            Answer defaultAnswer, Icon icon = Icon::Question) = 0;
    virtual void setBusy(bool busy) = 0;  // hourglass on / off
    virtual std::unique_ptr<WaitNotice> beginWait(const QString& text) = 0;
    // Called now and then by long steps (a print of thousands of pages), so
    // the windows keep painting; user input waits for the step to end.
    virtual void ridisegna() {}
    // Whether a user can cancel the wait shown by beginWait. Where nobody can
    // (no window), lock waits end after a bound instead.
    virtual bool waitsCanBeCancelled() const { return false; }
    // Why something was refused, said in the status bar until the next key
    // (where a window shows one; nowhere before).
    virtual void motivo(const QString& testo);
};

// The installed implementation. Before anything is installed a silent one
// answers every question with its default.
Ui& ui();
void setUi(Ui* impl);  // nullptr restores the silent one

// How a refusal is told: a beep, then `testo` titled "Errore" with the
// exclamation icon.
void avvisaErrore(const QString& testo);

// A refusal told by a beep: the beep, and the status bar says what was
// refused and how to go on ("Articolo non trovato: F5 per cercare"). The
// windows call it `rifiuto` (core/forms/registro.h).
void rifiutoConMotivo(const QString& motivo);
// Where the reasons of the refusals go (the main window's status bar).
void impostaDestinoMotivi(std::function<void(const QString&)> destino);

// Holds the wait pointer for a scope.
class BusyScope {
public:
    BusyScope() { ui().setBusy(true); }
    ~BusyScope() { ui().setBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

}  // namespace lumera
