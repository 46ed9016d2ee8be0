#include "ledger/forms/registration.h"

#include "core/forms/registro.h"
#include "ledger/forms/amc.h"
#include "ledger/forms/anpc.h"
#include "ledger/forms/listapc.h"
#include "ledger/forms/mcmg.h"
#include "ledger/forms/mcxx.h"
#include "ledger/forms/regfacil.h"
#include "ledger/forms/regxx.h"
#include "ledger/forms/rico.h"
#include "ledger/forms/ricerca.h"
#include "ledger/forms/rpc.h"
#include "ledger/forms/stpc.h"
#include "ledger/forms/varrifp.h"
#include "ledger/forms/varpc.h"
#include "ledger/forms/verpn.h"
#include "ledger/forms/vispc.h"
#include "ledger/forms/vmc.h"
#include "ledger/forms/progres.h"
#include "ledger/forms/stampagiornale.h"
#include "ledger/forms/stec.h"
#include "ledger/forms/stsched.h"
#include "ledger/forms/vec.h"
#include "ledger/forms/visched.h"

namespace lumera {

void registraFinestreContabilita()
{
    registraFinestra(QStringLiteral("RPC"), [](QWidget* p) -> QWidget* { return new Rpc(p); });
    registraFinestra(QStringLiteral("VARPC"), [](QWidget* p) -> QWidget* { return new Varpc(p); });
    registraFinestra(QStringLiteral("VISPC"), [](QWidget* p) -> QWidget* { return new Vispc(p); });
    registraFinestra(QStringLiteral("anpc"), [](QWidget* p) -> QWidget* { return new Anpc(p); });
    registraFinestra(QStringLiteral("STPC"), [](QWidget* p) -> QWidget* { return new Stpc(p); });
    registraFinestra(QStringLiteral("REGFACIL"), [](QWidget* p) -> QWidget* { return new Regfacil(p); });
    registraFinestra(QStringLiteral("LISTAPC"), [](QWidget* p) -> QWidget* { return new Listapc(p); });
    // The pickers, for windows that show them through the host with the
    // hand-over of testoricerca and sceltaricerca.
    for (int n = 1; n <= 8; ++n)
        registraFinestra(QStringLiteral("ricerca%1").arg(n),
                         [n](QWidget* p) -> QWidget* { return new FinestraRicerca(n, p); });
    registraFinestra(QStringLiteral("RICERCAF"), [](QWidget* p) -> QWidget* { return new FinestraPiuUsati(p); });
    registraFinestra(QStringLiteral("STMC"),
                     [](QWidget* p) -> QWidget* { return new FinestraStampaGiornale(kStampaPrimaNota, p); });
    registraFinestra(QStringLiteral("STMC1"),
                     [](QWidget* p) -> QWidget* { return new FinestraStampaGiornale(kControlloPrimaNota, p); });
    registraFinestra(QStringLiteral("STGC"),
                     [](QWidget* p) -> QWidget* { return new FinestraStampaGiornale(kGiornaleContabilita, p); });
    registraFinestra(QStringLiteral("PROGRES"), [](QWidget* p) -> QWidget* { return new Progres(p); });
    registraFinestra(QStringLiteral("MCMG"), [](QWidget* p) -> QWidget* { return new FinestraMovimento(false, p); });
    registraFinestra(QStringLiteral("MCMG3"), [](QWidget* p) -> QWidget* { return new FinestraMovimento(true, p); });
    registraFinestra(QStringLiteral("MCMG2"), [](QWidget* p) -> QWidget* {
        auto* f = new FinestraMovimento(false, p);
        f->apriRevisione(contesto().consegne.numeroregistrazione);
        return f;
    });
    registraFinestra(QStringLiteral("AMC"), [](QWidget* p) -> QWidget* { return new Amc(p); });
    registraFinestra(QStringLiteral("annsr"), [](QWidget* p) -> QWidget* { return new Annsr(p); });
    registraFinestra(QStringLiteral("VMC"), [](QWidget* p) -> QWidget* { return new Vmc(p); });
    registraFinestra(QStringLiteral("VERPN"), [](QWidget* p) -> QWidget* { return new Verpn(p); });
    registraFinestra(QStringLiteral("VARRIFP"), [](QWidget* p) -> QWidget* { return new Varrifp(p); });
    registraFinestra(QStringLiteral("RICO"), [](QWidget* p) -> QWidget* { return new Rico(p); });
    registraFinestra(QStringLiteral("regxx"), [](QWidget* p) -> QWidget* { return new Regxx(p); });
    registraFinestra(QStringLiteral("MCXX"), [](QWidget* p) -> QWidget* { return new Mcxx(p); });
    // Account cards and statements; visched1 is the journal view's card.
    registraFinestra(QStringLiteral("visched"), [](QWidget* p) -> QWidget* { return new Visched(false, p); });
    registraFinestra(QStringLiteral("visched1"), [](QWidget* p) -> QWidget* { return new Visched(true, p); });
    registraFinestra(QStringLiteral("STSCHED"), [](QWidget* p) -> QWidget* { return new Stsched(p); });
    registraFinestra(QStringLiteral("vec"), [](QWidget* p) -> QWidget* { return new Vec(p); });
    registraFinestra(QStringLiteral("STEC"), [](QWidget* p) -> QWidget* { return new Stec(p); });
}

}  // namespace lumera
