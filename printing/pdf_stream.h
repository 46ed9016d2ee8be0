#pragma once
// A PDF file as an output's stream (flussoPdf()): pages handed over by the
// surface are written by the writer on a thread of its own.

#include "printing/pdf_writer.h"

#include <QThreadPool>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace lumera {

// The stream of a PDF file written page by page as the surface hands them
// over (for an output's flussoPdf()). The pages are written on a thread of
// their own while the report composes the next ones; a short queue between
// the two bounds what is held.
class FlussoPdf : public FlussoStampa {
public:
    explicit FlussoPdf(const QString& percorso);
    ~FlussoPdf() override;
    bool aperto() const override { return aperto_; }
    bool pagina(const DocumentoStampa& documento, const PaginaStampa& pagina, double scala) override;
    EsitoStampa chiudi(const DocumentoStampa& documento) override;
    void annulla() override;

private:
    struct InCoda {
        GeometriaPagina geometria;
        PaginaStampa pagina;
        double scala = 1;
    };
    void scriviInCoda();
    void ferma(bool abbandona);
    void scriviCompressa();

    ScrittorePdf scrittore_;
    QString percorso_;
    bool aperto_ = false;
    std::atomic<bool> fallito_{false};
    std::mutex mutex_;
    std::condition_variable cambiata_;
    std::deque<InCoda> coda_;
    bool finita_ = false;
    std::atomic<bool> abbandonata_{false};
    std::thread scrittura_;
    // Pages compressed on a few threads, written in their order.
    struct InCompressione {
        GeometriaPagina geometria;
        std::future<QByteArray> compresso;
    };
    std::deque<InCompressione> inCompressione_;
    QThreadPool compressori_;
};

}  // namespace lumera
