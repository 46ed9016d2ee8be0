#pragma once
// An empty diary archive in a temporary data folder, used by the
// administrator, for the diary's tests with and without its window.

#include "core/context.h"
#include "shell/agenda.h"
#include "support/archive_support.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace lumera::test {

class ProvaAgenda : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        contesto().sessione.cartelladati = tmp.path() + "/";
        contesto().sessione.utente = "amministratore";
        name = creaArchivioCatalogo("gg", contesto().sessione.cartelladati);
        ASSERT_FALSE(name.isEmpty());
    }

    // Every note by key, as another reader sees them.
    std::map<QString, RecAgenda> note() const { return recordPerChiave<RecAgenda>(name); }

    ContestoProtetto contestoProtetto;
    FakeUi fake;
    QTemporaryDir tmp;
    QString name;
};

}  // namespace lumera::test
