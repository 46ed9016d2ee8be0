#include "core/ui.h"

namespace lumera {
namespace {

class SilentWait final : public WaitNotice {
public:
    bool cancelled() override { return false; }
};

class SilentUi final : public Ui {
public:
    void beep() override {}
    void message(const QString&, const QString&, Icon) override {}
    Answer question(const QString&, const QString&, Buttons, Answer d, Icon) override { return d; }
    void setBusy(bool) override {}
    std::unique_ptr<WaitNotice> beginWait(const QString&) override { return std::make_unique<SilentWait>(); }
};

SilentUi silent;
Ui* current = &silent;

std::function<void(const QString&)>& destinoMotivi()
{
    static std::function<void(const QString&)> d;
    return d;
}

}  // namespace

Ui& ui() { return *current; }
void setUi(Ui* impl) { current = impl ? impl : &silent; }

void Ui::motivo(const QString& testo)
{
    if (destinoMotivi())
        destinoMotivi()(testo);
}

void rifiutoConMotivo(const QString& motivo)
{
    ui().beep();
    ui().motivo(motivo);
}

void impostaDestinoMotivi(std::function<void(const QString&)> destino) { destinoMotivi() = std::move(destino); }

void avvisaErrore(const QString& testo)
{
    ui().beep();
    ui().message(testo, QStringLiteral("Errore"), Icon::Exclamation);
}

}  // namespace lumera
