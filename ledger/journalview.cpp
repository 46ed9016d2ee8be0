#include "ledger/journalview.h"

#include "core/archivi/archivio.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/records.h"
#include "core/status.h"
#include "ledger/chart.h"

namespace lumera {
namespace {
constexpr int kIndiceDataNumero = 12;
constexpr int kIndiceData = 1;

}  // namespace

QString colonnaSinistra(const QString& testo, int larghezza)
{
    return testo.left(larghezza).leftJustified(larghezza, u' ');
}

QString colonnaDestra(const QString& testo, int larghezza)
{
    return testo.size() > larghezza ? QString(larghezza, u'*') : testo.rightJustified(larghezza, u' ');
}

QString colonnaImporto(double valore, Edition edizione)
{
    const Money m = Money::fromDouble(valore);
    if (m.isZero())
        return QString(11, u' ');
    return colonnaDestra(formatta(m, profiloEdizione(edizione).maschera(QStringLiteral("0.00"))), 11);
}

QString rigaPrimaNota(const RecMovContabili& l, const QString& descrizioneConto, Edition edizione)
{
    const QString& d = l.dataregistrazione;
    QString r = d.mid(6, 2) + u'/' + d.mid(4, 2);
    r += colonnaDestra(Str(double(std::int64_t(Val(l.numerodocumento)))), 7);
    r += u' ';
    r += colonnaSinistra(mostradata(l.datadocumento), 10);
    const double protocollo = Val(l.protocollo);
    r += protocollo == 0 ? QString(6, u' ') : colonnaSinistra(Str(protocollo), 6);
    r += u' ';
    r += colonnaSinistra(l.descrizione, 27);
    r += u' ';
    r += colonnaSinistra(descrizioneConto, 28);
    r += colonnaImporto(l.dare, edizione);
    r += colonnaImporto(l.avere, edizione);
    r += QString(14, u' ');
    r += colonnaSinistra(l.sottoconto, 5);
    return r;
}

QString contoDellaRiga(const QString& riga)
{
    return riga.size() < 127 ? QString() : riga.right(5);
}

std::vector<QString> righePrimaNota(VmxHandle mc, VmxHandle pc, const RichiestaPrimaNota& q, int* stato)
{
    std::vector<QString> righe;
    // The from date sorts before every key of its day; what the find lands on is read by the scan.
    Archivio<RecMovContabili>(mc).trova(kIndiceDataNumero, q.dallaData);
    RecMovContabili linea;
    int elencate = 0;
    QString precedente = QStringLiteral("0");
    const bool tutti = q.tipo == QLatin1String("tt");
    int s = VmxOk;
    if (elencate < q.massimo)
        s = scorri(
            mc, kIndiceDataNumero, linea,
            [&](const QString&, const QString&) {
                if (linea.dataregistrazione > q.allaData)
                    return false;
                if (!tutti && linea.tiporegistrazione != q.tipo)
                    return true;
                if (linea.numeroregistrazione != precedente) {
                    righe.push_back(QStringLiteral(" "));
                    precedente = linea.numeroregistrazione;
                }
                RecPianoConti conto;
                if (leggiConto(linea.sottoconto, 364, conto, pc) != VmxOk)
                    conto.descrizione.clear();
                righe.push_back(rigaPrimaNota(linea, conto.descrizione, q.edizione));
                return ++elencate < q.massimo;
            },
            kArchivioMc, 363);
    if (stato)
        *stato = (s == VmxNotFound) ? VmxOk : s;
    return righe;
}

int dateVistaPrimaNota(QString& dalla, QString& alla, const QString& maschera, const QString& oggi)
{
    if (dalla == maschera)
        dalla = oggi;
    if (!controlladata(dalla))
        return 1;
    if (alla == maschera || datainversa(alla) < datainversa(dalla))
        alla = dalla;
    if (!controlladata(alla))
        return 2;
    return 0;
}

EsitoVerifica verificaPrimaNota(VmxHandle mc, const QString& anno,
                                const std::function<void(const QString&, std::int64_t)>& avanzamento)
{
    EsitoVerifica esito;
    QByteArray giorno;
    Money totale;
    std::int64_t letti = 0;
    auto chiudiGiorno = [&] {
        ++esito.giorniLetti;
        if (!totale.isZero())
            esito.giorni.push_back({QString::fromLatin1(giorno), totale});
    };
    const int s = vmxLeggiCampi(
        mc, kIndiceData, anno, {QStringLiteral("dataregistrazione"), QStringLiteral("dare"), QStringLiteral("avere")},
        [&](const VmxCampiLetti& r) {
            const QByteArrayView data = r.bytes(0);
            if (data != giorno) {
                if (!giorno.isNull())
                    chiudiGiorno();
                giorno = data.toByteArray();
                totale = Money();
            }
            const Money dare = Money::fromDouble(r.number(1));
            totale += dare;
            totale -= Money::fromDouble(r.number(2));
            esito.dare += dare;
            if (avanzamento && (++letti & 1023) == 0)
                avanzamento(QString::fromLatin1(giorno), numeroDaChiave(r.primaryKey()));
            return true;
        });
    if (s != VmxNotFound) {
        esito.stato = controlla(s, Operazione::lettura, kArchivioMc, 365);
        esito.giorni.clear();
        esito.giorniLetti = 0;
        esito.dare = Money();
        return esito;
    }
    if (!giorno.isNull())
        chiudiGiorno();
    return esito;
}

QString messaggioSbilancio(const SbilancioGiorno& g, Edition edizione)
{
    return QStringLiteral("Sbilancio di %1 il giorno %2")
        .arg(formatta(g.importo, profiloEdizione(edizione).maschera(QStringLiteral("0.00"))),
             mostradata(g.data));
}

}  // namespace lumera
