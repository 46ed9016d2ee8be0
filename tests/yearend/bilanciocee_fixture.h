#pragma once
// A company-year (2024) with an empty "ce" for the EEC balance sheet's
// tests: accounts with a balance written into the chart, mapped lines
// written into "ce".

#include "core/catalogue.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "support/books_fixture.h"
#include "yearend/bilanciocee.h"

namespace yearendtest {

using namespace lumera;

class BilancioCeeProva : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"ce"});
        contesto().sessione.annolavoro = QStringLiteral("2024");
    }
    void TearDown() override
    {
        testhooks::setHook(nullptr);
        Books::TearDown();
    }
    void conto(const char* chiave, const char* descrizione, double saldo)
    {
        RecPianoConti r;
        r.tipo = QStringLiteral("s");
        r.descrizione = QString::fromUtf8(descrizione);
        r.saldo = saldo;
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], QString::fromLatin1(chiave), r, VmxWrite), VmxOk);
    }
    // Line `riga` mapped to `descrizione`, under its heading or `voce`.
    void mappa(int riga, const char* descrizione, const char* voce = nullptr)
    {
        RecBilancioCee r;
        r.voce = voce ? QString::fromUtf8(voce) : testoVoceCee(riga);
        r.descrizioneconto = QString::fromUtf8(descrizione);
        put(QStringLiteral("ce"), chiaveBilancioCee(riga), r);
    }
};

}  // namespace yearendtest
