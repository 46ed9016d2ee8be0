#include "core/catalogue.h"

#include <gtest/gtest.h>

using namespace lumera;

// The names of the archive numbers name the archives the catalogue holds
// under those numbers: a slip would open or report the wrong archive.
TEST(Catalogue, ArchiveNumbersByName)
{
    struct Case {
        int numero;
        const char* codice;
    };
    const Case cases[] = {
        {kArchivioPc, "pc"},     {kArchivioAzienda, "dataz"},        {kArchivioPr, "pr"},
        {kArchivioMc, "mc"},     {kArchivioCiva, "civa"},            {kArchivioSi, "si"},
        {kArchivioSd, "sd"},     {kArchivioSt, "st"},                {kArchivioSf, "sf"},
        {kArchivioCpag, "cpag"}, {kArchivioSceltaModulo, "ssmod"},  {kArchivioTt, "tt"},
        {kArchivioModrb, "modrb"}, {kArchivioFf, "ff"},
    };
    for (const Case& c : cases) {
        const ArchiveInfo* a = archiveByNumber(c.numero);
        ASSERT_NE(a, nullptr) << c.codice;
        EXPECT_EQ(a->code, QString::fromLatin1(c.codice)) << c.numero;
        EXPECT_EQ(archiveByCode(QString::fromLatin1(c.codice))->number, c.numero) << c.codice;
    }
}
