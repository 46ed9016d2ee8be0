#pragma once
// An empty "modulo" archive in a temporary data folder, for the tests of the
// layout store and of the designer.

#include "core/archives.h"
#include "core/context.h"
#include "printing/layouts.h"
#include "support/archive_support.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumera::test {

class LayoutStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        contesto().sessione.cartelladati = dir.path() + QLatin1Char('/');
        archivio = test::creaArchivioCatalogo(QStringLiteral("modulo"), contesto().sessione.cartelladati);
        ASSERT_FALSE(archivio.isEmpty());
    }

    static RecModulo modulo(int colonne)
    {
        RecModulo m;
        m.colonne = std::int16_t(colonne);
        m.righetesta = 3;
        m.righecentrali = 20;
        m.righecoda = 2;
        m.testa[1] = QStringLiteral("[001]");
        m.testa[2] = QStringLiteral("Fattura n. [006]");
        m.coda[1] = QStringLiteral("Totale [100]");
        m.rigacentro = QStringLiteral("[045]        [048]");
        return m;
    }

    ContestoProtetto contestoProtetto;
    test::FakeUi fakeUi;
    QTemporaryDir dir;
    QString archivio;
};

}  // namespace lumera::test
