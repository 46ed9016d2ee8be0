#pragma once
// A window's control by its name, failing the test when it is missing.

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace lumera::test {

template <class W = QLineEdit>
W* controllo(QWidget* finestra, const char* nome)
{
    W* w = finestra->findChild<W*>(QLatin1String(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

}  // namespace lumera::test
