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

QString aDestraTroncato(const QString& testo, int n) { return aDestra(testo, n).left(n); }

void accodaASinistra(QString& riga, QStringView testo, int n)
{
    if (n <= 0)
        return;
    riga += testo.left(n);
    if (testo.size() < n)
        riga.resize(riga.size() + n - testo.size(), QLatin1Char(' '));
}

void accodaADestra(QString& riga, QStringView testo, int n)
{
    if (testo.size() < n)
        riga.resize(riga.size() + n - testo.size(), QLatin1Char(' '));
    riga += testo;
}

namespace {

int larghezzaFissa(const std::vector<ColonnaRiga>& colonne)
{
    int n = 0;
    for (const ColonnaRiga& c : colonne)
        n += c.spazi + c.larghezza;
    return n;
}

}  // namespace

std::vector<ColonnaRiga> colonneSeparate(std::vector<ColonnaRiga> colonne, int larghezzaPagina)
{
    for (std::size_t i = 1; i < colonne.size(); ++i) {
        ColonnaRiga& prima = colonne[i - 1];
        ColonnaRiga& questa = colonne[i];
        if (questa.spazi > 0 || prima.larghezza == 0)
            continue;
        questa.spazi = 1;
        if (larghezzaFissa(colonne) <= larghezzaPagina)
            continue;
        if (prima.testo && prima.larghezza > 1)
            --prima.larghezza;
        else if (questa.testo && questa.larghezza > 1)
            --questa.larghezza;
    }
    return colonne;
}

void staccaDallaPrecedente(QString& riga, qsizetype inizio)
{
    if (inizio > 0 && inizio < riga.size() && riga.at(inizio - 1) != QLatin1Char(' ')
        && riga.at(inizio) != QLatin1Char(' '))
        riga.insert(inizio, QLatin1Char(' '));
}

void accodaColonna(QString& riga, const ColonnaRiga& c, QStringView v)
{
    if (c.spazi > 0)
        riga.resize(riga.size() + c.spazi, QLatin1Char(' '));
    const qsizetype inizio = riga.size();
    if (c.larghezza == 0) {
        riga += v;
    } else if (c.testo) {
        accodaASinistra(riga, v, c.larghezza);
    } else if (c.sinistra) {
        riga += v;
        if (v.size() < c.larghezza)
            riga.resize(riga.size() + c.larghezza - v.size(), QLatin1Char(' '));
    } else {
        accodaADestra(riga, v, c.larghezza);
    }
    staccaDallaPrecedente(riga, inizio);
}

QString rigaColonne(const std::vector<ColonnaRiga>& colonne, const QStringList& valori)
{
    QString riga;
    for (std::size_t i = 0; i < colonne.size(); ++i)
        accodaColonna(riga, colonne[i],
                      i < std::size_t(valori.size()) ? QStringView(valori[qsizetype(i)]) : QStringView());
    return riga;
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
    paginaNuova();
    if (totaliRiportati)
        for (const QString& r : totaliRiportati(pagina_))
            scrivi(r);
}

void CorniceStampa::paginaNuova()
{
    s_.nuovapagina();
    ++pagina_;
    stampaIntestazione();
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
