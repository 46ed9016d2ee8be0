#include "support/engine_support.h"

#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "support/fake_ui.h"

#include <QThread>
#include <gtest/gtest.h>
#include <optional>

using namespace lumera;
using namespace enginetest;
using lumera::test::FakeUi;
using lumera::test::UiEvent;

namespace {

class FolderHold : public ::testing::Test {
protected:
    void SetUp() override
    {
        name = folder.archive(QStringLiteral("2004ABt"));
        ASSERT_EQ(createT(name, 2), VmxOk);
        ASSERT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);
        ASSERT_EQ(VmxPut(h, "01", makeT("Rossi", "20040101"), VmxWrite), VmxOk);
    }
    void TearDown() override { VmxClose(h); }

    QString nome(const char* pk)
    {
        RecT r;
        QString iv, k;
        return VmxGet(h, 0, VmxFind, QString::fromLatin1(pk), iv, k, r) == VmxOk ? r.nome : QStringLiteral("?");
    }

    FakeUi ui;
    Folder folder;
    QString name;
    VmxHandle h = 0;
};

TEST_F(FolderHold, WritesOfAnotherProcessWaitUntilTheLastHoldGoes)
{
    std::optional<VmxFolderReadHold> first, second;
    first.emplace(folder.path());
    ASSERT_EQ(first->acquire(), VmxOk);
    second.emplace(folder.path());
    ASSERT_EQ(second->acquire(), VmxOk) << "readers do not exclude each other";
    Child writer("put", {name.toStdString(), "01", "Verdi"});
    QThread::msleep(400);
    EXPECT_EQ(nome("01"), "Rossi") << "the write waits";
    first.reset();
    QThread::msleep(200);
    EXPECT_EQ(nome("01"), "Rossi") << "still held by the second reader";
    second.reset();
    EXPECT_EQ(writer.readLine(), "0") << "released: the write goes through";
    EXPECT_EQ(writer.wait(), 0);
    EXPECT_EQ(nome("01"), "Verdi");
}

TEST_F(FolderHold, WaitsForAWriteUnderWayAndCanBeCancelled)
{
    Unit unit;
    ASSERT_EQ(VmxPut(h, "02", makeT("Bianchi", "20040101"), VmxWrite), VmxOk);  // the unit holds the folder
    VmxFolderReadHold hold(folder.path());
    ui.cancelWaits = true;
    EXPECT_EQ(hold.acquire(), VmxCancelled);
    ASSERT_FALSE(ui.events.empty());
    EXPECT_EQ(ui.events.back().kind, UiEvent::Wait);
    EXPECT_EQ(ui.events.back().text, "Archivi in aggiornamento da un'altra postazione: attendere");
    ui.cancelWaits = false;
    ASSERT_EQ(unit.commit(), VmxOk);
    EXPECT_EQ(hold.acquire(), VmxOk) << "the write is over";
    EXPECT_EQ(nome("02"), "Bianchi");
}

TEST_F(FolderHold, AFolderThatCannotHoldTheLockFileFails)
{
    VmxFolderReadHold hold(folder.path() + QStringLiteral("manca/"));
    EXPECT_EQ(hold.acquire(), VmxIoError);
}

}  // namespace
