#include "rifiuti/rifiuti.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using rifiuti::beepMuti;

TEST(Refusals, EveryBeepOfTheSecondHalfSaysWhy)
{
    const auto file = rifiuti::fileDellaSecondaParte(LUMERA_SOURCE_DIR);
    ASSERT_GT(file.size(), 100u);  // the areas were found
    std::string muti;
    for (const std::string& f : file) {
        std::ifstream in(std::string(LUMERA_SOURCE_DIR) + "/" + f);
        std::stringstream t;
        t << in.rdbuf();
        for (int riga : beepMuti(t.str()))
            muti += f + ":" + std::to_string(riga) + "\n";
    }
    EXPECT_TRUE(muti.empty()) << "beep senza motivo (rifiuto(motivo) o un messaggio):\n" << muti;
}

TEST(Refusals, FindsEachBeepThatSaysNothing)
{
    struct Caso {
        const char* nome;
        const char* testo;
        std::vector<int> righe;
    };
    const Caso casi[] = {
        {"a bare beep", "if (!a.trovato()) {\n    ui().beep();\n    tornaA(codice_);\n}\n", {2}},
        {"a beep then return", "if (x)\n{ ui().beep(); return; }\n", {2}},
        {"a beep through the application", "QApplication::beep();\n", {1}},
        {"a beep through a pointer", "u->beep();\n", {1}},
        {"a beep then a message", "ui().beep();\nui().message(t, QStringLiteral(\"Errore\"), Icon::Exclamation);\n", {}},
        {"a beep then a question", "ui().beep();\n  ui().question(t, QString(), Buttons::YesNo, Answer::No);\n", {}},
        {"a beep then the error box", "ui().beep(); avvisaErrore(t);\n", {}},
        {"a refusal with its reason", "rifiuto(QStringLiteral(\"Articolo non trovato\"));\n", {}},
        {"a beep in a line comment", "// ui().beep();\nx();\n", {}},
        {"a beep in a block comment", "/* the refusal:\n ui().beep();\n*/ x();\n", {}},
        {"a beep in a string", "const char* s = \"ui().beep();\";\n", {}},
        {"the message only under a condition", "ui().beep();\nif (!t.isEmpty())\n    ui().message(t, {}, Icon::None);\n", {1}},
        {"a flag named beep", "if (f.beep)\n    x();\n", {}},
        {"two bare beeps", "a();\nui().beep();\nb();\nui().beep();\n", {2, 4}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(beepMuti(c.testo), c.righe) << c.nome;
}
