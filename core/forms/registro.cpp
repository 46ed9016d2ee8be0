#include "core/forms/registro.h"

#include "core/ui.h"
#include "core/windows.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <map>

namespace lumera {
namespace {

std::map<QString, FabbricaFinestra>& fabbriche()
{
    static std::map<QString, FabbricaFinestra> m;
    return m;
}

std::map<QString, AzioneMenu>& azioni()
{
    static std::map<QString, AzioneMenu> m;
    return m;
}

OspiteFinestre* ospite = nullptr;
// Panel 2 holds a text until the next key: the search hint of the box the
// focus comes back to does not cover it.
bool testoInVista = false;

// Clears panel 2 at the next key, when it still shows the text it was given.
class CancellaAlTasto : public QObject {
public:
    CancellaAlTasto() : QObject(qApp) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            if (ospite && attivo_ == this) {
                ospite->impostaPannello(2, QString());
                testoInVista = false;
            }
            deleteLater();
            qApp->removeEventFilter(this);
        }
        return QObject::eventFilter(o, e);
    }
    static inline QPointer<CancellaAlTasto> attivo_;
};

void testoFinoAlTasto(const QString& testo)
{
    if (!ospite)
        return;
    ospite->impostaPannello(2, testo);
    testoInVista = !testo.isEmpty();
    // Posted, so the key that caused it does not clear it at once.
    QTimer::singleShot(0, qApp, [] { CancellaAlTasto::attivo_ = new CancellaAlTasto; });
}

}  // namespace

QEvent::Type eventoMostrataDalMenu()
{
    static const auto tipo = static_cast<QEvent::Type>(QEvent::registerEventType());
    return tipo;
}

void registraFinestra(const QString& form, FabbricaFinestra fabbrica)
{
    fabbriche()[form] = std::move(fabbrica);
    segnaFinestraCostruita(form);
}

void registraAzione(const QString& item, AzioneMenu azione) { azioni()[item] = std::move(azione); }
bool finestraRegistrata(const QString& form) { return fabbriche().count(form) > 0; }

FabbricaFinestra fabbricaFinestra(const QString& form)
{
    auto it = fabbriche().find(form);
    return it == fabbriche().end() ? FabbricaFinestra() : it->second;
}

QStringList finestreRegistrate()
{
    QStringList nomi;
    for (const auto& [nome, fabbrica] : fabbriche())
        nomi << nome;
    return nomi;
}

AzioneMenu azioneRegistrata(const QString& item)
{
    auto it = azioni().find(item);
    return it == azioni().end() ? AzioneMenu() : it->second;
}

OspiteFinestre* ospiteFinestre() { return ospite; }
void impostaOspiteFinestre(OspiteFinestre* o)
{
    ospite = o;
    impostaDestinoMotivi(o ? std::function<void(const QString&)>(testoFinoAlTasto) : nullptr);
}

void suggerimentoricerca()
{
    if (ospite && !testoInVista)
        ospite->impostaPannello(2, QStringLiteral("F5 ricerca facilitata"));
}

void cancellasuggerimento()
{
    if (ospite && !testoInVista)
        ospite->impostaPannello(2, QString());
}

}  // namespace lumera

namespace lumera {

void avvisoStato(const QString& testo) { testoFinoAlTasto(testo); }

}  // namespace lumera
