#pragma once
// Fills a new archive of a benchmark company in units of 20,000 records, the
// way the companies of their own are built once and kept between runs.
//
//   ScrittoreArchivio pc(cartella, QStringLiteral("pc"), anno, azienda);
//   pc.scrivi(chiave, voce);   // the last unit lands when it goes

#include "company/workarchive.h"
#include "core/archives.h"
#include "core/engine/unit.h"

#include <memory>

namespace lumera::bench {

class ScrittoreArchivio {
public:
    ScrittoreArchivio(const QString& cartella, const QString& codice, const QString& anno, const QString& azienda)
    {
        creaArchivio(cartella, codice, anno, azienda, 0);
        a_.apri(nomeArchivio(cartella, codice, anno, azienda));
    }
    ~ScrittoreArchivio()
    {
        if (u_)
            u_->commit();
    }
    void scrivi(const QString& chiave, const Record& r)
    {
        if (!u_)
            u_ = std::make_unique<Unit>();
        VmxPut(a_.h, chiave, r, VmxWrite);
        if (++n_ % 20000 == 0) {
            u_->commit();
            u_.reset();
        }
    }

private:
    ArchivioAperto a_;
    std::unique_ptr<Unit> u_;
    int n_ = 0;
};

}  // namespace lumera::bench
