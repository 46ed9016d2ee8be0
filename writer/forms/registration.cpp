#include "writer/forms/registration.h"

#include "core/forms/registro.h"
#include "writer/campiunione.h"
#include "writer/forms/anteprima.h"
#include "writer/forms/circolare.h"
#include "writer/forms/editor.h"
#include "writer/forms/lmwrite.h"

#include <QTextCursor>
#include <functional>

namespace lumera {
namespace {

// The word-processor window the popup acts on; its popup only shows while it is open.
FinestraLumeraWrite* lumeraWrite()
{
    OspiteFinestre* o = ospiteFinestre();
    return o ? qobject_cast<FinestraLumeraWrite*>(o->finestraCaricata(QStringLiteral("LMWRITE"))) : nullptr;
}

void azione(const char* voce, std::function<void(FinestraLumeraWrite&)> f)
{
    registraAzione(QString::fromLatin1(voce), [f] {
        if (FinestraLumeraWrite* w = lumeraWrite())
            f(*w);
        return 0;
    });
}

}  // namespace

void registraFinestreWriter()
{
    registraFinestra(QStringLiteral("LMWRITE"), [](QWidget* p) -> QWidget* { return new FinestraLumeraWrite(p); });
    for (const SegnapostoUnione& s : segnapostiUnione()) {
        const QString testo = QString::fromUtf8(s.testo);
        azione(s.voce, [testo](FinestraLumeraWrite& w) { w.inserisciCampo(testo); });
    }
    azione("pop6b", [](FinestraLumeraWrite& w) { w.inserisciImmagine(); });
    azione("pop6c", [](FinestraLumeraWrite& w) { w.inserisciTesto(); });
    azione("pop6d", [](FinestraLumeraWrite& w) { w.editor()->setFocus(); w.editor()->taglia(); });
    azione("pop6e", [](FinestraLumeraWrite& w) { w.editor()->setFocus(); w.editor()->copia(); });
    azione("pop6f", [](FinestraLumeraWrite& w) { w.editor()->setFocus(); w.editor()->incolla(); });
    azione("pop6g", [](FinestraLumeraWrite& w) { w.editor()->setSelezione(0, int(w.editor()->testo().size())); });
    azione("pop6trova", [](FinestraLumeraWrite& w) { w.editor()->apriTrova(); });
    azione("pop6sost", [](FinestraLumeraWrite& w) { w.editor()->apriSostituisci(); });
    azione("pop6h", [](FinestraLumeraWrite& w) { w.formatoFoglio(); });
    // "Invia a": the criteria over the window, modal, without the window count.
    for (const auto& [voce, tipoinvio] : {std::pair{"pop66k1", 0}, std::pair{"pop66k2", 1}, std::pair{"pop66k3", 2}}) {
        const int tipo = tipoinvio;
        azione(voce, [tipo](FinestraLumeraWrite& w) {
            auto* d = new SelezioneCircolare(tipo, &w, w.window());
            d->adjustSize();
            const QRect r = w.window()->frameGeometry();
            d->move(r.center() - QPoint(d->width() / 2, d->height() / 2));
            d->exec();
        });
    }
    registraFinestra(QStringLiteral("WRITE1"), [](QWidget* p) -> QWidget* {
        const FinestraLumeraWrite* w = lumeraWrite();
        return new FinestraAnteprima(w ? w->editor() : nullptr, p);
    });
}

}  // namespace lumera
