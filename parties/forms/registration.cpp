#include "parties/forms/registration.h"

#include "core/forms/registro.h"
#include "parties/forms/provvigioni.h"
#include "parties/forms/scheda.h"
#include "parties/forms/selettiva.h"
#include "parties/forms/stampeagenti.h"
#include "parties/forms/vistascheda.h"
#include "printing/forms/grafico.h"

namespace lumera {

void registraFinestreAnagrafiche()
{
    registraFinestra(QStringLiteral("RCLIENTE"),
                     [](QWidget* p) -> QWidget* { return new FinestraScheda(Genere::Cliente, false, p); });
    registraFinestra(QStringLiteral("VARCLI"),
                     [](QWidget* p) -> QWidget* { return new FinestraScheda(Genere::Cliente, true, p); });
    registraFinestra(QStringLiteral("RFORN"),
                     [](QWidget* p) -> QWidget* { return new FinestraScheda(Genere::Fornitore, false, p); });
    registraFinestra(QStringLiteral("VARFORN"),
                     [](QWidget* p) -> QWidget* { return new FinestraScheda(Genere::Fornitore, true, p); });
    registraFinestra(QStringLiteral("VISCLI"), [](QWidget* p) -> QWidget* { return new VistaScheda(true, p); });
    registraFinestra(QStringLiteral("VISFORN"), [](QWidget* p) -> QWidget* { return new VistaScheda(false, p); });
    registraFinestra(QStringLiteral("VISAGEN"),
                     [](QWidget* p) -> QWidget* { return new VistaScheda(TipoScheda::Agente, p); });
    registraFinestra(QStringLiteral("SPS"), [](QWidget* p) -> QWidget* { return new StampaSelettivaClienti(p); });
    registraFinestra(QStringLiteral("SPSFORN"), [](QWidget* p) -> QWidget* { return new StampaSelettivaFornitori(p); });
    registraFinestra(QStringLiteral("TROVA"), [](QWidget* p) -> QWidget* { return new Trova(p); });
    registraFinestra(QStringLiteral("REGPROVV"), [](QWidget* p) -> QWidget* { return new RegistrazioneProvvigione(p); });
    registraFinestra(QStringLiteral("VARPROVV"), [](QWidget* p) -> QWidget* { return new ProvvigioniAgente(true, p); });
    registraFinestra(QStringLiteral("VISPROVV"), [](QWidget* p) -> QWidget* { return new ProvvigioniAgente(false, p); });
    registraFinestra(QStringLiteral("STAPROVV"),
                     [](QWidget* p) -> QWidget* { return new FinestraStampaAgenti(ReportAgente::Provvigioni, p); });
    registraFinestra(QStringLiteral("STAPBF"),
                     [](QWidget* p) -> QWidget* { return new FinestraStampaAgenti(ReportAgente::BuonFine, p); });
    registraFinestra(QStringLiteral("STAFAD"),
                     [](QWidget* p) -> QWidget* { return new FinestraStampaAgenti(ReportAgente::Fatturato, p); });
    registraFinestra(QStringLiteral("staordag"), [](QWidget* p) -> QWidget* { return new FinestraOrdiniAgenti(p); });
    registraAzioniGrafico();
}

}  // namespace lumera
