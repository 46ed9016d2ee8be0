#include "core/keys.h"

#include "core/records/ledger.h"


namespace lumera {

namespace {

// At least `width` digits, zero-filled; a negative number keeps its sign in
// front.
QString formato(std::int64_t n, int width)
{
    if (n < 0)
        return QLatin1Char('-') + formato(-n, width);
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

}  // namespace

QString rtrim(const QString& s)
{
    int n = int(s.size());
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n);
}

QString chiaveNumerata(std::int64_t n)
{
    return formato(n, 8);
}

QString chiaveConto(std::int64_t n)
{
    return formato(n, 5);
}

QString chiaveRegistro(std::int64_t n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

std::int64_t numeroDaChiave(const QString& chiave)
{
    const QString t = chiave.trimmed();
    if (t.isEmpty())
        return -1;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    return ok ? n : -1;
}

QString codiceMagazzino(int magazzino)
{
    return formato(magazzino, 2);
}

QByteArrayView senzaBlanchiFinali(QByteArrayView testo)
{
    qsizetype n = testo.size();
    while (n > 0 && testo[n - 1] == ' ')
        --n;
    return testo.first(n);
}

QString chiaveArticolo(int magazzino, const QString& codice)
{
    return codiceMagazzino(magazzino) + rtrim(codice);
}

QString chiaveArticolo(const QString& codicemagazzino, const QString& codice)
{
    return codicemagazzino + rtrim(codice);
}

QString chiaveSlotIva(int slot)
{
    if (slot < 0 || slot >= kSlotIva)
        return QString();
    return slot == 0 ? QStringLiteral("0") : formato(slot, 2);
}

QString chiaveCondizionePagamento(int n)
{
    return formato(n, 4);
}

QString chiaveBilancioCee(int riga)
{
    return formato(riga, 3);
}

std::int64_t numeroGiorno(const QDate& giorno)
{
    return QDate(1899, 12, 30).daysTo(giorno);
}

QString chiaveAgenda(std::int64_t giorno, const QString& utente)
{
    return formato(giorno, 8) + utente;
}

QString chiaveAgenda(const QDate& giorno, const QString& utente)
{
    return chiaveAgenda(numeroGiorno(giorno), utente);
}

QString mastroFisso(const QString& tipo)
{
    if (tipo == u"c")
        return QString::fromLatin1(kMastroClienti);
    if (tipo == u"f" || tipo == u"ag")
        return QString::fromLatin1(kMastroFornitori);
    return QString();
}

QString contoFisso(const QString& tipo)
{
    if (tipo == u"c")
        return QString::fromLatin1(kContoClienti);
    if (tipo == u"f")
        return QString::fromLatin1(kContoFornitori);
    if (tipo == u"ag")
        return QString::fromLatin1(kContoAgenti);
    return QString();
}

QString letteraTipo(const QString& tipo)
{
    if (tipo == u"m" || tipo == u"cc")
        return QStringLiteral("x");
    if (tipo == u"s")
        return QStringLiteral("s");
    if (tipo == u"c")
        return QStringLiteral("c");
    if (tipo == u"f" || tipo == u"ag")
        return QStringLiteral("f");
    return QString();
}

QString prefissoGruppo(const QString& tipo)
{
    if (tipo == u"m" || tipo == u"cc" || tipo == u"s")
        return QStringLiteral("ss");
    if (tipo == u"c" || tipo == u"f" || tipo == u"ag")
        return QStringLiteral("cf");
    return QString();
}

QString chiavetipo(const QString& tipo, const QString& descrizione)
{
    return letteraTipo(tipo) + descrizione;
}

QString chiavegruppo(const QString& tipo, const QString& descrizione)
{
    return prefissoGruppo(tipo) + descrizione;
}

QString codicecompleto(const QString& tipo, const QString& mastro, const QString& conto, const QString& chiave)
{
    if (tipo == u"m")
        return chiave + QStringLiteral("0000000000");
    if (tipo == u"cc")
        return mastro + chiave + QStringLiteral("00000");
    return mastro + conto + chiave;
}

void impostaChiaviConto(RecPianoConti& r, const QString& chiave)
{
    if (r.tipo == u"m") {
        r.mastro = chiave;
        r.conto.clear();
    } else if (r.tipo == u"cc") {
        r.conto = chiave;
    } else if (!mastroFisso(r.tipo).isEmpty()) {
        r.mastro = mastroFisso(r.tipo);
        r.conto = contoFisso(r.tipo);
        r.natura = QStringLiteral("p");
    }
    r.codicecompleto = codicecompleto(r.tipo, r.mastro, r.conto, chiave);
    r.chiavetipo = chiavetipo(r.tipo, r.descrizione);
    r.chiavegruppo = chiavegruppo(r.tipo, r.descrizione);
}

QString partita(const QString& conto, const QString& datadocumento, const QString& numerodocumento)
{
    return conto + datadocumento + numerodocumento;
}

void accodaPartita(std::string& chiave, QByteArrayView conto, QByteArrayView datadocumento,
                   QByteArrayView numerodocumento)
{
    for (QByteArrayView parte : {conto, datadocumento, numerodocumento})
        chiave.append(parte.data(), size_t(parte.size()));
}

QString sottocontodata(const QString& conto, const QString& dataregistrazione)
{
    return conto + dataregistrazione;
}

QString datanumero(const QString& dataregistrazione, const QString& numerodocumento)
{
    return dataregistrazione + numerodocumento;
}

QString numeroRegistrazione(std::int64_t primaRiga)
{
    return QString::number(primaRiga);
}

QString registronumero(const QString& registro, const QString& numero)
{
    return registro + numero;
}

QString numeroDocumento(std::int64_t n)
{
    return formato(n, 5);
}

QString numeroConRegistro(const QString& registro, std::int64_t n)
{
    return registro + numeroDocumento(n);
}

QString chiaveFatt(const QString& registro, const QString& numero)
{
    return registro + numero.right(5);
}

QString clientescadenza(const QString& conto, const QString& datascadenza)
{
    return conto + datascadenza;
}

}  // namespace lumera
