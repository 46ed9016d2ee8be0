#pragma once
// A data folder installed in a temporary folder with company "AB" and year
// 2002, worked on with its standing archives open, and closed at the end: the
// ground of the archive utilities' window tests.

#include "company/choice.h"
#include "company/install.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/engine/vmx.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumera::test {

class CartellaInstallata : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        cartella = dir.path() + "/dati/";
        QDir().mkpath(cartella);
        ASSERT_EQ(installaCartella(cartella, "2002"), 0);
        preparaCartella();
        if (HasFatalFailure())
            return;
        Contesto& c = contesto();
        c.sessione.cartelladati = cartella;
        c.sessione.annolavoro = "2002";
        c.sessione.codiceazienda = "AB";
        vmxCloseAll();
        riapriarchivifissi({112, 113, 1304, 1305, 1302});
        ASSERT_NE(c.archivi.archivio[kArchivioPc], 0);
    }
    void TearDown() override
    {
        chiudiarchivifissi({85, 86, 87, 88, 89});
        vmxCloseAll();
    }
    // What a test adds to the folder before its standing archives open.
    virtual void preparaCartella() {}

    ContestoProtetto protetto;
    FakeUi ui;
    QTemporaryDir dir;
    QString cartella;
};

}  // namespace lumera::test
