#pragma once
// What the generators of benchmark data share: a small deterministic random
// generator (the same numbers on every machine) and a writer that puts
// records in units of work of a few thousand records each.

#include "company/workarchive.h"
#include "core/archives.h"
#include "core/engine/record.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"

#include <QDir>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace lumera::bench {

// The folder the benchmarks keep their generated data in: `base`, else
// $LUMERA_BENCH_DATA, else "lumera-bench-data" in the current folder.
inline QString cartellaDatiProva(const QString& base = QString())
{
    QString radice = base;
    if (radice.isEmpty())
        radice = qEnvironmentVariable("LUMERA_BENCH_DATA");
    if (radice.isEmpty())
        radice = QDir::current().filePath(QStringLiteral("lumera-bench-data"));
    return radice;
}

struct Casuale {
    std::uint64_t s = 0x2005BEu;
    std::uint32_t operator()()
    {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return std::uint32_t(s >> 33);
    }
    int tra(int a, int b) { return a + int((*this)() % std::uint32_t(b - a + 1)); }
};

// Writes records in units of `perUnita`; the last unit lands with fine() or
// when the writer goes.
class Scrittore {
public:
    explicit Scrittore(long perUnita = 20000) : perUnita_(perUnita) {}
    ~Scrittore() { fine(); }
    Scrittore(const Scrittore&) = delete;
    Scrittore& operator=(const Scrittore&) = delete;

    void put(VmxHandle h, const QString& chiave, const Record& r)
    {
        if (!unita_)
            unita_ = std::make_unique<Unit>();
        if (VmxPut(h, chiave, r, VmxWrite) != VmxOk)
            std::fprintf(stderr, "benchmark data: write failed\n");
        if (++n_ % perUnita_ == 0)
            fine();
    }
    void fine()
    {
        if (unita_) {
            unita_->commit();
            unita_.reset();
        }
    }

private:
    std::unique_ptr<Unit> unita_;
    long perUnita_;
    long n_ = 0;
};

// A new archive of a benchmark company of its own, filled through a
// Scrittore: the last unit lands before the archive closes.
//
//   ScrittoreArchivio pc(cartella, QStringLiteral("pc"), anno, azienda);
//   pc.scrivi(chiave, voce);
class ScrittoreArchivio {
public:
    ScrittoreArchivio(const QString& cartella, const QString& codice, const QString& anno, const QString& azienda)
    {
        creaArchivio(cartella, codice, anno, azienda, 0);
        a_.apri(nomeArchivio(cartella, codice, anno, azienda));
    }
    void scrivi(const QString& chiave, const Record& r) { w_.put(a_.h, chiave, r); }

private:
    ArchivioAperto a_;
    Scrittore w_;
};

}  // namespace lumera::bench
