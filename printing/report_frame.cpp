#include "printing/report_frame.h"

#include "core/context.h"
#include "core/format.h"

#include <QDate>
#include <algorithm>

namespace lumera {

QString regola(int n, QChar c)
{
    return n > 0 ? QString(n, c) : QString();
}

QString aSinistra(const QString& testo, int n)
{
    if (n <= 0)
        return {};
    return testo.size() >= n ? testo.left(n) : testo + QString(n - testo.size(), QLatin1Char(' '));
}

QString aDestra(const QString& testo, int n)
{
    return testo.size() >= n ? testo : QString(n - testo.size(), QLatin1Char(' ')) + testo;
}

CorniceStampa::CorniceStampa(SuperficieStampa& superficie)
    : s_(superficie)
{
}

int CorniceStampa::limite() const
{
    if (limiteRighe > 0)
        return limiteRighe;
    return contesto().stampa.righepagina > 0 ? contesto().stampa.righepagina : 65;
}

QString CorniceStampa::rigaTitolo(int pagina) const
{
    const QString sinistra = QStringLiteral("Data: ") + dataStampa_;
    const QString destra = QStringLiteral("Pag. ") + Str(pagina);
    const int lt = int(titoloReport.size());
    int prima = spaziPrimaTitolo;
    if (prima < 0)
        prima = std::max(1, (larghezza - lt) / 2 - int(sinistra.size()));
    int dopo = spaziDopoTitolo;
    if (dopo < 0)
        dopo = std::max(1, larghezza - int(sinistra.size()) - prima - lt - int(destra.size()));
    return sinistra + QString(prima, QLatin1Char(' ')) + titoloReport + QString(dopo, QLatin1Char(' '))
           + destra;
}

QStringList CorniceStampa::intestazioneStandard(int pagina) const
{
    QStringList righe;
    righe << regola() << rigaTitolo(pagina)
          << (nomeAzienda.isEmpty() ? contesto().sessione.ragionesocialeInUso : nomeAzienda) << regola();
    righe << intestazioniColonne;
    return righe;
}

bool CorniceStampa::inizia(bool anteprima)
{
    anteprima_ = anteprima;
    pagina_ = 1;
    contatore_ = 0;
    if (!s_.iniziadocumento(anteprima, titoloReport.trimmed()))
        return false;
    s_.nomecarattere(carattereStampaCorrente());
    s_.corpocarattere(corpoStampaCorrente());
    s_.riservaColonne(larghezza);
    dataStampa_ = data;
    if (dataStampa_.isEmpty())
        dataStampa_ = contesto().sessione.dataoggi;
    if (dataStampa_.isEmpty())
        dataStampa_ = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    pagina_ = 1;
    stampaIntestazione();
    // A full page: the header, the lines the counter allows, what follows the
    // limit. A larger font than the sheet holds gets smaller pages, never a
    // page split in two.
    const int testa = int(s_.documento().pagine.front().righe().size());
    s_.riservaRighe(testa + std::max(0, limite() - contatore_ + 1) + righeDopoLimite);
    return true;
}

void CorniceStampa::stampaIntestazione()
{
    const QStringList righe = intestazione ? intestazione(pagina_) : intestazioneStandard(pagina_);
    for (const QString& r : righe)
        s_.scrivirigastampa(r);
    contatore_ = contatoreDopoIntestazione >= 0 ? contatoreDopoIntestazione : int(righe.size());
}

void CorniceStampa::scrivi(const QString& testo)
{
    s_.scrivirigastampa(testo);
    ++contatore_;
}

void CorniceStampa::rigaNonContata(const QString& testo) { s_.scrivirigastampa(testo); }

void CorniceStampa::riga(const QString& testo)
{
    scrivi(testo);
    controllaPagina();
}

bool CorniceStampa::controllaPagina()
{
    if (contatore_ <= limite())
        return false;
    voltaPagina();
    return true;
}

void CorniceStampa::voltaPagina()
{
    s_.scrivirigastampa(rigaChiusura.isEmpty() ? regola() : rigaChiusura);
    if (totaliAPiede)
        for (const QString& r : totaliAPiede(pagina_))
            s_.scrivirigastampa(r);
    s_.nuovapagina();
    ++pagina_;
    stampaIntestazione();
    if (totaliRiportati)
        for (const QString& r : totaliRiportati(pagina_))
            scrivi(r);
}

EsitoStampa CorniceStampa::chiudi() { return chiudi(QStringList{regola()}); }

EsitoStampa CorniceStampa::chiudi(const QStringList& righeFinali)
{
    for (const QString& r : righeFinali)
        s_.scrivirigastampa(r);
    EsitoStampa e = s_.finedocumento();
    if (anteprima_ && e == EsitoStampa::InAttesa)
        e = s_.mostraanteprima();
    return e;
}

}  // namespace lumera
