#pragma once

// The warehouse prints' benchmark company: the bench year with its article
// catalogue (and its year of movements when asked), opened as the working
// year with three warehouses, "01" in use, 65 lines a page, each print into
// one PDF of the temporary folder.
//
//   struct Ambiente : AmbienteMagazzino {
//       Ambiente() : AmbienteMagazzino("liste-bench.pdf", Movimenti::Si) {}
//   };

#include "bench/ambiente.h"
#include "bench/article_catalogue.h"
#include "bench/print_bench_support.h"
#include "core/context.h"

#include <QDir>

namespace lumera::bench {

class AmbienteMagazzino : public AmbienteBench {
public:
    enum class Movimenti { No, Si };
    UscitaPdf uscita;

protected:
    AmbienteMagazzino(const char* pdf, Movimenti movimenti)
    {
        const AnnoProva& a = annoProva();
        catalogoArticoli(a);
        if (movimenti == Movimenti::Si)
            movimentiProva(a);
        apriAnno(a);
        contesto().sessione.numeromagazzini = 3;
        contesto().sessione.codicemagazzino = QStringLiteral("01");
        contesto().stampa.righepagina = 65;
        uscita.percorso = QDir::temp().filePath(QString::fromLatin1(pdf));
        impostaStampaBench(&uscita);
    }
};

}  // namespace lumera::bench
