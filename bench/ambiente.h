#pragma once
// What every benchmark's set-up starts from: a user that shows nothing and
// answers Yes, and the benchmark year - the shared one opened as the working
// year, or for a benchmark that writes a copy of it in a temporary folder
// that lives as long as the set-up. Each benchmark adds its own data and
// state in a struct of its own, made once on first use:
//
//   struct Ambiente : AmbienteBench {
//       UscitaInMemoria uscita;
//       Ambiente() { apriAnno(); impostaStampaBench(&uscita); }
//   };
//   Ambiente& a = ambienteBench<Ambiente>();   // a.anno->cartella, ...

#include "bench/bench_ui.h"
#include "bench/year_generator.h"
#include "core/archives.h"
#include "core/engine/vmx.h"

#include <QTemporaryDir>

namespace lumera::bench {

class AmbienteBench {
public:
    UiMuta ui;
    QTemporaryDir dir;
    const AnnoProva* anno = nullptr;  // the year worked on

    // The name of archive `codice` of that year, and its file (for bare SQLite).
    QString archivio(const QString& codice) const
    {
        return nomeArchivio(anno->cartella, codice, anno->anno, anno->azienda);
    }
    QByteArray file(const char* codice) const { return vmxFileName(archivio(QLatin1String(codice))).toUtf8(); }

protected:
    AmbienteBench() { setUi(&ui); }
    AmbienteBench(const AmbienteBench&) = delete;
    AmbienteBench& operator=(const AmbienteBench&) = delete;

    // `a` (the shared year unless given) opened as the working year.
    const AnnoProva& apriAnno(const AnnoProva& a = annoProva())
    {
        anno = &a;
        apriAnnoProva(a);
        return a;
    }
    // `base` copied into the temporary folder and worked on; not opened.
    const AnnoProva& copiaAnno(const AnnoProva& base = annoProva())
    {
        copia_ = copiaAnnoProva(base, dir.path() + QLatin1Char('/'));
        anno = &copia_;
        return copia_;
    }

private:
    AnnoProva copia_;
};

// The benchmark's set-up of type A, made on first use and kept for the run.
template <class A>
A& ambienteBench()
{
    static A a;
    return a;
}

}  // namespace lumera::bench
