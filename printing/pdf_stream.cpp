// A PDF written page by page on a thread of its own while the report
// composes the next pages; the costly compression on a few more.
#include "printing/pdf_stream.h"

#include "core/ui.h"

#include <QThread>
#include <algorithm>

namespace lumera {

namespace {
// Pages waiting for the writer's thread: enough to ride out a slow write,
// few enough to hold next to nothing.
constexpr size_t kPagineInCoda = 16;
// The writer is woken for a batch of pages, not for each one.
constexpr size_t kLotto = 8;
}  // namespace

FlussoPdf::FlussoPdf(const QString& percorso)
    : scrittore_(percorso), percorso_(percorso)
{
    aperto_ = scrittore_.apri();
    compressori_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 2, 1, 3));
    if (aperto_)
        scrittura_ = std::thread([this] { scriviInCoda(); });
}

FlussoPdf::~FlussoPdf()
{
    if (scrittura_.joinable())
        ferma(true);
}

void FlussoPdf::scriviCompressa()
{
    InCompressione p = std::move(inCompressione_.front());
    inCompressione_.pop_front();
    const QByteArray compresso = p.compresso.get();
    if (!fallito_ && !abbandonata_ && !scrittore_.scriviPagina(p.geometria, compresso))
        fallito_ = true;
}

void FlussoPdf::scriviInCoda()
{
    const size_t inVolo = size_t(compressori_.maxThreadCount()) * 2;
    std::deque<InCoda> lotto;
    for (;;) {
        std::unique_lock lock(mutex_);
        cambiata_.wait(lock, [this] { return coda_.size() >= kLotto || finita_; });
        if (coda_.empty())
            break;
        lotto.swap(coda_);
        lock.unlock();
        cambiata_.notify_all();
        for (InCoda& p : lotto) {
            if (abbandonata_ || fallito_)
                break;
            QByteArray contenuto;
            if (!scrittore_.contenutoPagina(p.geometria, p.pagina, p.scala, contenuto)) {
                fallito_ = true;
                break;
            }
            auto promessa = std::make_shared<std::promise<QByteArray>>();
            inCompressione_.push_back({p.geometria, promessa->get_future()});
            compressori_.start([promessa, contenuto = std::move(contenuto)] {
                promessa->set_value(ScrittorePdf::comprimiContenuto(contenuto));
            });
            while (inCompressione_.size() > inVolo)
                scriviCompressa();
        }
        lotto.clear();
    }
    while (!inCompressione_.empty())
        scriviCompressa();
}

void FlussoPdf::ferma(bool abbandona)
{
    {
        std::lock_guard lock(mutex_);
        finita_ = true;
        if (abbandona) {
            abbandonata_ = true;
            coda_.clear();
        }
    }
    cambiata_.notify_all();
    if (scrittura_.joinable())
        scrittura_.join();
}

bool FlussoPdf::pagina(const DocumentoStampa& documento, const PaginaStampa& pagina, double scala)
{
    if (fallito_ || !aperto_)
        return false;
    std::unique_lock lock(mutex_);
    cambiata_.wait(lock, [this] { return coda_.size() < kPagineInCoda || fallito_; });
    if (fallito_)
        return false;
    // Copying a page copies references to its texts, not the texts.
    coda_.push_back(InCoda{documento.geometria, pagina, scala});
    const bool sveglia = coda_.size() >= kLotto;
    lock.unlock();
    if (sveglia)
        cambiata_.notify_all();
    return true;
}

EsitoStampa FlussoPdf::chiudi(const DocumentoStampa& documento)
{
    ferma(false);
    if (!fallito_ && aperto_ && scrittore_.chiudi(documento.titolo))
        return EsitoStampa::SalvatoPdf;
    scrittore_.annulla();
    ui().message(QStringLiteral("Impossibile scrivere il file PDF \"%1\".").arg(percorso_), QStringLiteral("Errore"),
                 Icon::Exclamation);
    return EsitoStampa::Fallito;
}

void FlussoPdf::annulla()
{
    ferma(true);
    scrittore_.annulla();
}

}  // namespace lumera
