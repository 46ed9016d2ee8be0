#include "support/engine_support.h"

#include <QApplication>
#include <gtest/gtest.h>

// Window tests need one application object for the whole run.
int main(int argc, char** argv)
{
    enginetest::runChildRole(argc, argv);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
