#include "warehouse/forms/registration.h"

#include "core/forms/registro.h"
#include "warehouse/movimentimanuali.h"
#include "warehouse/forms/annullaarticolo.h"
#include "warehouse/forms/aperturamagazzino.h"
#include "warehouse/forms/articolo.h"
#include "warehouse/forms/componente.h"
#include "warehouse/forms/distinta.h"
#include "warehouse/forms/movimenticomponente.h"
#include "warehouse/forms/produzione.h"
#include "warehouse/forms/elencomovimenti.h"
#include "warehouse/forms/gestionelistini.h"
#include "warehouse/forms/lifo.h"
#include "warehouse/forms/listemagazzino.h"
#include "warehouse/forms/movimentimagazzino.h"
#include "warehouse/forms/quantitaarticolo.h"
#include "warehouse/forms/ricercaarticoli.h"
#include "warehouse/forms/schedamagazzino.h"
#include "warehouse/forms/stampecomponenti.h"
#include "warehouse/reports/stampecomponenti.h"
#include "warehouse/forms/stampamovimenti.h"
#include "warehouse/forms/stampaparametrica.h"
#include "warehouse/forms/stampalistino.h"
#include "warehouse/forms/statistichemovimenti.h"
#include "warehouse/statistichemovimenti.h"
#include "warehouse/forms/trasferimento.h"
#include "warehouse/forms/vendutoarticoli.h"
#include "warehouse/vendutoarticoli.h"

namespace lumera {

void registraFinestreMagazzino()
{
    registraFinestra(QStringLiteral("REGMAG"), [](QWidget* p) -> QWidget* { return new FinestraArticolo(false, p); });
    registraFinestra(QStringLiteral("VARMAG"), [](QWidget* p) -> QWidget* { return new FinestraArticolo(true, p); });
    registraFinestra(QStringLiteral("ANNMAG"), [](QWidget* p) -> QWidget* { return new FinestraAnnullaArticolo(p); });
    // The working warehouse's movements, initial and minimum stock, card.
    registraFinestra(QStringLiteral("REGMOVM"), [](QWidget* p) -> QWidget* { return new FinestraMovimentiMagazzino(p); });
    registraFinestra(QStringLiteral("REGES"), [](QWidget* p) -> QWidget* {
        return new FinestraQuantitaArticolo(QuantitaArticolo::EsistenzaIniziale, p);
    });
    registraFinestra(QStringLiteral("REGSM"), [](QWidget* p) -> QWidget* {
        return new FinestraQuantitaArticolo(QuantitaArticolo::ScortaMinima, p);
    });
    registraFinestra(QStringLiteral("VISMAG1"), [](QWidget* p) -> QWidget* { return new FinestraSchedaMagazzino(p); });
    // The movements of every warehouse: list, cancellation, rebuild of the totals.
    registraFinestra(QStringLiteral("VISMOVM"), [](QWidget* p) -> QWidget* { return new FinestraMovimenti(p); });
    registraFinestra(QStringLiteral("ANNMOVM"), [](QWidget* p) -> QWidget* { return new FinestraAnnullaMovimenti(p); });
    registraFinestra(QStringLiteral("RICMAG"),
                     [](QWidget* p) -> QWidget* { return new FinestraRicostruzioneMagazzino(p); });
    // Several warehouses: the card over all of them, transfers, a new one.
    registraFinestra(QStringLiteral("VISMAG"), [](QWidget* p) -> QWidget* {
        return new FinestraSchedaMagazzino(FinestraSchedaMagazzino::Ambito::Tutti, p);
    });
    registraFinestra(QStringLiteral("TRASMAG"), [](QWidget* p) -> QWidget* { return new FinestraTrasferimento(p); });
    registraFinestra(QStringLiteral("APMAG"), [](QWidget* p) -> QWidget* { return new FinestraAperturaMagazzino(p); });
    // The warehouse lists.
    registraFinestra(QStringLiteral("STAINV"), [](QWidget* p) -> QWidget* {
        return new FinestraListaMagazzino(FinestraListaMagazzino::Lista::Inventario, p);
    });
    registraFinestra(QStringLiteral("STASCOR"), [](QWidget* p) -> QWidget* {
        return new FinestraListaMagazzino(FinestraListaMagazzino::Lista::FuoriScorta, p);
    });
    registraFinestra(QStringLiteral("STAMOVM"), [](QWidget* p) -> QWidget* {
        return new FinestraStampaMovimenti(FinestraStampaMovimenti::Uscita::Stampa, p);
    });
    registraFinestra(QStringLiteral("STAMOVM2"), [](QWidget* p) -> QWidget* {
        return new FinestraStampaMovimenti(FinestraStampaMovimenti::Uscita::Foglio, p);
    });
    registraFinestra(QStringLiteral("STAPARM"), [](QWidget* p) -> QWidget* { return new FinestraStampaParametrica(p); });
    // The price lists: as stored and through the price rule.
    registraFinestra(QStringLiteral("STALIST"), [](QWidget* p) -> QWidget* { return new FinestraStampaListino(false, p); });
    registraFinestra(QStringLiteral("CALCLIST"), [](QWidget* p) -> QWidget* { return new FinestraStampaListino(true, p); });
    // The price-list changes: the rule over a list, one price, a copy.
    registraFinestra(QStringLiteral("AGGLIST"), [](QWidget* p) -> QWidget* { return new FinestraAggiornaListino(p); });
    registraFinestra(QStringLiteral("VARLIST"), [](QWidget* p) -> QWidget* { return new FinestraVariazionePrezzo(p); });
    registraFinestra(QStringLiteral("COPIALIS"), [](QWidget* p) -> QWidget* { return new FinestraCopiaListino(p); });
    // Sold and bought per article, customer or supplier.
    registraFinestra(QStringLiteral("STVXART"), [](QWidget* p) -> QWidget* {
        return new FinestraStatisticaMovimenti(StatisticaMovimenti::VendutoArticolo, p);
    });
    registraFinestra(QStringLiteral("STVXclix"), [](QWidget* p) -> QWidget* {
        return new FinestraStatisticaMovimenti(StatisticaMovimenti::VendutoCliente, p);
    });
    registraFinestra(QStringLiteral("STAQXART"), [](QWidget* p) -> QWidget* {
        return new FinestraStatisticaMovimenti(StatisticaMovimenti::AcquistatoArticolo, p);
    });
    registraFinestra(QStringLiteral("STAQXFOR"), [](QWidget* p) -> QWidget* {
        return new FinestraStatisticaMovimenti(StatisticaMovimenti::AcquistatoFornitore, p);
    });
    // Articles sold per customer, agent, province, zone or period.
    for (VendutoPer per : {VendutoPer::Cliente, VendutoPer::Agente, VendutoPer::Provincia, VendutoPer::Zona,
                           VendutoPer::Periodo})
        registraFinestra(QString::fromLatin1(definizioneVenduto(per).codice),
                         [per](QWidget* p) -> QWidget* { return new FinestraVendutoArticoli(per, p); });
    // The LIFO layers: computation, change, print, initial data.
    registraFinestra(QStringLiteral("LIFO1"), [](QWidget* p) -> QWidget* { return new FinestraCalcoloLifo(p); });
    registraFinestra(QStringLiteral("LIFO2"), [](QWidget* p) -> QWidget* {
        return new FinestraStratiLifo(AnnoLifo::Corrente, p);
    });
    registraFinestra(QStringLiteral("LIFO3"), [](QWidget* p) -> QWidget* { return new FinestraStampaLifo(p); });
    registraFinestra(QStringLiteral("LIFO4"), [](QWidget* p) -> QWidget* {
        return new FinestraStratiLifo(AnnoLifo::Precedente, p);
    });
    // The lists, for windows that show them through the host with the
    // hand-over of testoricerca and sceltaricerca.
    registraFinestra(QStringLiteral("ricercam"), [](QWidget* p) -> QWidget* {
        return new FinestraRicercaArticoli(ListaArticoli::PerDescrizione, p);
    });
    registraFinestra(QStringLiteral("ricercam2"), [](QWidget* p) -> QWidget* {
        return new FinestraRicercaArticoli(ListaArticoli::PerCodice, p);
    });
    registraFinestra(QStringLiteral("ricercac"), [](QWidget* p) -> QWidget* {
        return new FinestraRicercaArticoli(ListaArticoli::Componenti, p);
    });
    // Bill of materials and production: the components.
    registraFinestra(QStringLiteral("REGCOMPO"), [](QWidget* p) -> QWidget* { return new FinestraComponente(false, p); });
    registraFinestra(QStringLiteral("VARCOMPO"), [](QWidget* p) -> QWidget* { return new FinestraComponente(true, p); });
    registraFinestra(QStringLiteral("VISCOMPO"), [](QWidget* p) -> QWidget* { return new FinestraSchedaComponente(p); });
    // The bills of materials.
    registraFinestra(QStringLiteral("REGPROFI"), [](QWidget* p) -> QWidget* { return new FinestraDistinta(p); });
    registraFinestra(QStringLiteral("VISPROFI"), [](QWidget* p) -> QWidget* { return new FinestraVistaDistinta(p); });
    registraFinestra(QStringLiteral("ANNPROFI"), [](QWidget* p) -> QWidget* { return new FinestraAnnullaDistinta(p); });
    registraFinestra(QStringLiteral("RICCOMP"), [](QWidget* p) -> QWidget* { return new FinestraImpiegoComponente(p); });
    // Component loads and unloads, their cancellation.
    registraFinestra(QStringLiteral("REGCARCO"), [](QWidget* p) -> QWidget* {
        return new FinestraMovimentoComponente(TipoMovimentoComponente::Carico, p);
    });
    registraFinestra(QStringLiteral("REGscacc"), [](QWidget* p) -> QWidget* {
        return new FinestraMovimentoComponente(TipoMovimentoComponente::Scarico, p);
    });
    registraFinestra(QStringLiteral("ANNMOVCO"),
                     [](QWidget* p) -> QWidget* { return new FinestraAnnullaMovimentiComponenti(p); });
    // Production: a run, the check.
    registraFinestra(QStringLiteral("REGSCACO"), [](QWidget* p) -> QWidget* { return new FinestraProduzione(p); });
    registraFinestra(QStringLiteral("VERPROD"), [](QWidget* p) -> QWidget* { return new FinestraVerificaProduzione(p); });
    // The bill printed for one unit or for a quantity to produce.
    registraFinestra(QStringLiteral("STAPROFI"), [](QWidget* p) -> QWidget* { return new FinestraSchedaProdotto(false, p); });
    registraFinestra(QStringLiteral("COMMESSA"), [](QWidget* p) -> QWidget* { return new FinestraSchedaProdotto(true, p); });
    // The component prints.
    registraFinestra(QStringLiteral("STAMAGCO"), [](QWidget* p) -> QWidget* {
        return new FinestraStampaComponenti(StampaComponenti::Magazzino, p);
    });
    registraFinestra(QStringLiteral("STASCOCO"), [](QWidget* p) -> QWidget* {
        return new FinestraStampaComponenti(StampaComponenti::FuoriScorta, p);
    });
    registraFinestra(QStringLiteral("STAINVCO"), [](QWidget* p) -> QWidget* {
        return new FinestraStampaComponenti(StampaComponenti::Inventario, p);
    });
    registraFinestra(QStringLiteral("STAMOVCO"),
                     [](QWidget* p) -> QWidget* { return new FinestraStampaMovimentiComponenti(p); });
}

}  // namespace lumera
