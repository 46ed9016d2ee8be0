#include "fake_ui.h"

namespace lumera::test {

namespace {
class FakeWait final : public WaitNotice {
public:
    explicit FakeWait(bool c) : c_(c) {}
    bool cancelled() override { return c_; }
private:
    bool c_;
};
}  // namespace

std::unique_ptr<WaitNotice> FakeUi::beginWait(const QString& text)
{
    events.push_back({UiEvent::Wait, text, {}, Icon::None});
    return std::make_unique<FakeWait>(cancelWaits);
}

std::vector<QString> FakeUi::messages() const
{
    std::vector<QString> out;
    for (const auto& e : events)
        if (e.kind == UiEvent::Message)
            out.push_back(e.text);
    return out;
}

QString FakeUi::lastMessage() const
{
    const std::vector<QString> m = messages();
    return m.empty() ? QString() : m.back();
}

int FakeUi::beeps() const
{
    int n = 0;
    for (const auto& e : events)
        n += e.kind == UiEvent::Beep;
    return n;
}

}  // namespace lumera::test
