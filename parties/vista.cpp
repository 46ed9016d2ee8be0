#include "parties/vista.h"

#include "core/archivi/archivio.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/format.h"
#include "parties/scheda.h"

namespace lumera {

namespace {

constexpr int kIndiceCliente = 26;            // "xx": the counterpart
constexpr int kIndiceFattCliente = 2;         // "fa": the customer
constexpr int kIndiceRimesseCliente = 7;      // "sd": customer and due date
constexpr int kIndiceRicevuteCliente = 3;     // "st": customer
constexpr int kIndiceFornitoreScadenza = 7;   // "sf": supplier and due date
constexpr int kIndiceTipo = 7;                // "pc": kind

// A value kept whole when it is wider than its column: the row grows.
QString aSinistra(const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' ')); }
QString aDestra(const QString& s, int n) { return s.rightJustified(n, QLatin1Char(' ')); }

Money denaro(double d) { return Money::fromDouble(d); }

// A stored "yyyymmdd" as dd/mm/yy; 8 blanks when empty.
QString dataBreve(const QString& memorizzata)
{
    if (memorizzata.trimmed().isEmpty() || Val(memorizzata) == 0)
        return QString(8, QLatin1Char(' '));
    return formattadatabreve(datadiritta(memorizzata));
}

QString dataLunga(const QString& memorizzata) { return mostradata(memorizzata); }

// The invoice reference read as a number (its leading number, 0 when none).
QString riferimento(const QString& numero) { return QString::number(static_cast<long long>(Val(numero))); }

// Positions on `chiave` in `index` and calls fn on each record of the walk
// until it returns false; a record with exactly that key comes first.
template <class R>
void percorri(VmxHandle h, int index, const QString& chiave, const std::function<bool(const R&)>& fn)
{
    Archivio<R>(h).scorri({index, chiave}, [&](const Letto<R>& l) { return fn(l.record); });
}

}  // namespace

FormatiVista FormatiVista::per(Edition e)
{
    const ProfiloEdizione& p = profiloEdizione(e);
    const QString euro = QStringLiteral("###,###,##0.00");
    return {p.mascheraConZero(euro), p.maschera(euro), p.scalaGrafico};
}

QString etichettaIva(const RecPianoConti& v, const std::function<QString(const QString&)>& descrizioneIva)
{
    QString s = QStringLiteral(" Iva normale");
    if (v.esenteiva == 1) {
        const QString d = descrizioneIva ? descrizioneIva(v.codiva) : QString();
        s = d.isEmpty() ? v.codiva : d;
    }
    if (v.sospensioneiva == 1)
        s = QStringLiteral(" Iva in sospensione");
    return s;
}

VistaCliente etichetteCliente(const RecPianoConti& v, const FormatiVista& f,
                              const std::function<QString(const QString&)>& nomeAgente,
                              const std::function<QString(const QString&)>& descrizioneIva)
{
    VistaCliente e;
    e.ragionesociale = v.descrizione;
    e.ragionesociale2 = v.descrizione2;
    e.indirizzo = v.indirizzo;
    e.cap = v.cap;
    e.citta = v.citta;
    e.provincia = v.provincia;
    e.partitaiva = v.partitaiva;
    e.partitaivaestero = v.partitaivaestero;
    e.codicefiscale = v.codicefiscale;
    e.banca = v.banca;
    e.abi = v.abi;
    e.cab = v.cab;
    e.telefono = v.telefono;
    e.fax = v.fax;
    e.pagamento = v.condizionepagamento;
    e.scontocassa = formatta(v.scontocassa, QStringLiteral("0.0"));
    e.iva = etichettaIva(v, descrizioneIva);
    e.sconti = {testoSconto(v.sconto1), testoSconto(v.sconto2), testoSconto(v.sconto3)};
    e.listino = QStringLiteral("Listino prezzi ") + QString::number(v.listino);
    e.tipologia = v.tipologia;
    e.zona = v.zona;
    e.campolibero1 = v.campolibero1;
    e.campolibero2 = v.campolibero2;
    const auto agente = [&](const QString& k) { return k.trimmed().isEmpty() || !nomeAgente ? QString() : nomeAgente(k); };
    e.agenti = {agente(v.agente1), agente(v.agente2)};
    e.provvigioni = {formatta(v.provvigione1, QStringLiteral("#0.0")), formatta(v.provvigione2, QStringLiteral("#0.0"))};
    e.saldoiniziale = formatta(denaro(v.saldoiniziale), f.saldi);
    e.progdare = formatta(denaro(v.progdare), f.saldi);
    e.progavere = formatta(denaro(v.progavere), f.saldi);
    e.saldo = formatta(denaro(v.saldo), f.saldi);
    e.dataultimafattura = v.dataultimafattura.trimmed().isEmpty() ? QString() : dataLunga(v.dataultimafattura);
    e.fatturato = formatta(denaro(v.fatturato), f.saldi);
    e.fatturatoannoprec = formatta(denaro(v.fatturatoannoprec), f.saldi);
    e.fido = formatta(denaro(v.fido), f.saldi);
    e.note = v.note;
    return e;
}

QString numeroFase(const QString& numero)
{
    const QString t = numero.trimmed();
    if (t.isEmpty())
        return {};
    for (QChar c : t)
        if (!c.isDigit())
            return t;
    return formatta(static_cast<long long>(t.toLongLong()), QStringLiteral("#####"));
}

std::vector<QString> righeDocumenti(VmxHandle xx, const QString& cliente)
{
    static const QStringList campi = {
        QStringLiteral("cliente"),           QStringLiteral("numeronotacredito"),
        QStringLiteral("numeroordine"),      QStringLiteral("numeroofferta"),
        QStringLiteral("numeroconferma"),    QStringLiteral("numerobollaproforma"),
        QStringLiteral("numerobollanonvendita"), QStringLiteral("numerofatturaproforma"),
        QStringLiteral("numerobollavendita"), QStringLiteral("numerofattura"),
        QStringLiteral("dataordine"),        QStringLiteral("dataofferta"),
        QStringLiteral("dataconferma"),      QStringLiteral("databollaproforma"),
        QStringLiteral("databollanonvendita"), QStringLiteral("datafatturaproforma"),
        QStringLiteral("databollavendita"),  QStringLiteral("datafattura"),
    };
    std::vector<QString> righe;
    if (cliente.trimmed().isEmpty())
        return righe;
    const QString rigaVuota(10, QLatin1Char(' '));
    vmxLeggiCampi(xx, kIndiceCliente, cliente, campi, [&](const VmxCampiLetti& r) {
        if (r.text(0).trimmed() != cliente.trimmed())
            return false;
        if (!r.text(1).trimmed().isEmpty())
            return true;  // a credit note
        const QString chiave = r.primaryKey();
        QString numeri = aSinistra(r.text(2).trimmed(), 9);
        for (int i = 3; i <= 9; ++i) {
            QString n = r.text(i);
            if (i == 9)
                n = n.trimmed().right(5);
            numeri += aDestra(numeroFase(n), 6);
            if (i < 9)
                numeri += QStringLiteral("   ");
        }
        QString date;
        for (int i = 10; i <= 17; ++i) {
            if (i > 10)
                date += QLatin1Char(' ');
            date += dataBreve(r.text(i));
        }
        righe.push_back(numeri + rigaVuota + chiave);
        righe.push_back(date + rigaVuota + chiave);
        righe.push_back(QString(71, QLatin1Char('-')));
        return true;
    });
    return righe;
}

QString chiaveDiRiga(const QString& riga)
{
    const QString k = riga.right(8);
    bool ok = false;
    const long long n = k.trimmed().toLongLong(&ok);
    return ok && n != 0 ? k : QString();
}

namespace {

QString rigaScadenza(const QString& numero, int larghezza, const QString& datadoc, Money importo,
                     const QString& scadenza, const FormatiVista& f)
{
    return aSinistra(riferimento(numero), larghezza) + QLatin1Char(' ') + dataLunga(datadoc) + QLatin1Char(' ') +
           aDestra(formatta(importo, f.importi), 14) + QLatin1Char(' ') + dataLunga(scadenza);
}

void chiudiTotale(ElencoScadenze& e, const FormatiVista& f) { e.testoTotale = formatta(e.totale, f.importi); }

}  // namespace

ElencoScadenze scadenzeRimesse(VmxHandle sd, const QString& cliente, const FormatiVista& f)
{
    ElencoScadenze e;
    percorri<RecScadClientiRd>(sd, kIndiceRimesseCliente, cliente, [&](const RecScadClientiRd& r) {
        if (r.cliente.trimmed() != cliente.trimmed())
            return false;
        if (r.dataincasso.trimmed().isEmpty()) {
            e.righe.push_back(rigaScadenza(r.numerodocumento, 7, r.datadocumento, denaro(r.importo), r.datascadenza, f));
            e.totale += denaro(r.importo);
        }
        return true;
    });
    chiudiTotale(e, f);
    return e;
}

ElencoScadenze scadenzeRicevute(VmxHandle st, const QString& cliente, const QString& oggi, const FormatiVista& f)
{
    ElencoScadenze e;
    percorri<RecScadClientiRb>(st, kIndiceRicevuteCliente, cliente, [&](const RecScadClientiRb& r) {
        if (r.cliente.trimmed() != cliente.trimmed())
            return false;
        if (r.datascadenza >= oggi) {
            e.righe.push_back(rigaScadenza(r.numerodocumento, 7, r.datadocumento, denaro(r.importo), r.datascadenza, f));
            e.totale += denaro(r.importo);
        }
        return true;
    });
    chiudiTotale(e, f);
    return e;
}

ElencoScadenze scadenzeFornitore(VmxHandle sf, const QString& fornitore, const FormatiVista& f)
{
    ElencoScadenze e;
    percorri<RecScadFornitori>(sf, kIndiceFornitoreScadenza, fornitore, [&](const RecScadFornitori& r) {
        if (r.fornitore.trimmed() != fornitore.trimmed())
            return false;
        if (r.datapagamento.trimmed().isEmpty()) {
            e.righe.push_back(rigaScadenza(r.numerodocumento, 6, r.datadocumento, denaro(r.importo), r.datascadenza, f));
            e.totale += denaro(r.importo);
        }
        return true;
    });
    chiudiTotale(e, f);
    return e;
}

std::vector<QString> righeOrdini(VmxHandle xx, const QString& fornitore, const FormatiVista& f)
{
    static const QStringList campi = {
        QStringLiteral("cliente"),          QStringLiteral("numeroordinefornitore"), QStringLiteral("dataordinefornitore"),
        QStringLiteral("numerobollacarico"), QStringLiteral("databollacarico"),      QStringLiteral("totalemerce"),
        QStringLiteral("valutaestera"),     QStringLiteral("cambio"),
    };
    std::vector<QString> righe;
    if (fornitore.trimmed().isEmpty())
        return righe;
    vmxLeggiCampi(xx, kIndiceCliente, fornitore, campi, [&](const VmxCampiLetti& r) {
        if (r.text(0).trimmed() != fornitore.trimmed())
            return false;
        const QString ordine = r.text(1).trimmed(), bolla = r.text(3).trimmed();
        if (ordine.isEmpty() && bolla.isEmpty())
            return true;
        Money importo = denaro(r.number(5));
        if (static_cast<int>(r.number(6)) == 1)
            importo = multiplyRound(importo, denaro(r.number(7)), Rounding::Nearest);
        const QString o = aDestra(numeroFase(ordine), 5), b = aDestra(numeroFase(bolla), 5);
        righe.push_back(o + QLatin1Char(' ') + dataBreve(r.text(2)) + QLatin1Char(' ') + b + QLatin1Char(' ') +
                        dataBreve(r.text(4)) + aDestra(formatta(importo, f.importi), 14) + QLatin1Char(' ') + b +
                        QString(5, QLatin1Char(' ')) + o + QString(10, QLatin1Char(' ')) + r.primaryKey());
        return true;
    });
    return righe;
}

Mesi fatturatoMensile(VmxHandle fa, const QString& cliente)
{
    Mesi m{};
    if (cliente.trimmed().isEmpty())
        return m;
    vmxLeggiCampi(fa, kIndiceFattCliente, cliente,
                  {QStringLiteral("cliente"), QStringLiteral("datadocumento"), QStringLiteral("totalemerce")},
                  [&](const VmxCampiLetti& r) {
                      if (r.text(0).trimmed() != cliente.trimmed())
                          return false;
                      const int mese = r.text(1).mid(4, 2).toInt();
                      if (mese >= 1 && mese <= 12)
                          m[size_t(mese - 1)] += denaro(r.number(2));
                      return true;
                  });
    return m;
}

AnnoFatturato annoFatturato(const QString& anno, const std::optional<Mesi>& mesi, const FormatiVista& f)
{
    AnnoFatturato a;
    a.anno = anno;
    if (!mesi)
        return a;
    a.presente = true;
    const auto etichetta = [&](Money v) { return v.isZero() ? QString() : formatta(v, f.importi); };
    Money totale;
    for (size_t i = 0; i < 12; ++i) {
        const Money v = (*mesi)[i];
        totale += v;
        a.etichette[i] = etichetta(v);
        a.grafico[i] = static_cast<double>(v.raw()) / (static_cast<double>(Money::Scale) * f.unitaGrafico);
    }
    a.etichette[12] = etichetta(totale);
    return a;
}

std::array<AnnoFatturato, 3> fatturatoTreAnni(const QString& cartella, const QString& azienda, const QString& anno,
                                              const QString& cliente, const FormatiVista& f)
{
    return fatturatoTreAnni(cartella, azienda, anno, [&](VmxHandle fa) { return fatturatoMensile(fa, cliente); }, f);
}

std::array<AnnoFatturato, 3> fatturatoTreAnni(const QString& cartella, const QString& azienda, const QString& anno,
                                              const std::function<Mesi(VmxHandle fa)>& mesiDi, const FormatiVista& f)
{
    std::array<AnnoFatturato, 3> anni;
    for (int i = 0; i < 3; ++i) {
        const QString a = QString::number(anno.toInt() - i);
        std::optional<Mesi> mesi;
        ArchivioAperto fa;
        if (fa.apri(nomeArchivio(cartella, QStringLiteral("fa"), a, azienda)) == VmxOk)
            mesi = mesiDi(fa.h);
        anni[size_t(i)] = annoFatturato(a, mesi, f);
    }
    return anni;
}

std::array<QString, 12> categorieMesi()
{
    std::array<QString, 12> c;
    for (int m = 1; m <= 12; ++m)
        c[size_t(m - 1)] = nomeMese(m).left(3);
    return c;
}

// ---- Finder -------------------------------------------------------------------

namespace {

// One bracketed list at p (just after "["): whether c is in it; p moves past "]".
// An unclosed "[" is taken as the character itself.
bool inLista(const QString& m, qsizetype& p, QChar c, bool& valida)
{
    qsizetype q = p;
    bool nega = false;
    if (q < m.size() && m[q] == QLatin1Char('!')) {
        nega = true;
        ++q;
    }
    bool dentro = false;
    bool primo = true;
    while (q < m.size() && (primo || m[q] != QLatin1Char(']'))) {
        primo = false;
        const QChar a = m[q];
        if (q + 2 < m.size() && m[q + 1] == QLatin1Char('-') && m[q + 2] != QLatin1Char(']')) {
            if (c >= a && c <= m[q + 2])
                dentro = true;
            q += 3;
        } else {
            if (c == a)
                dentro = true;
            ++q;
        }
    }
    if (q >= m.size()) {
        valida = false;
        return false;
    }
    valida = true;
    p = q + 1;
    return dentro != nega;
}

bool corrisponde(const QString& t, qsizetype i, const QString& m, qsizetype p)
{
    while (p < m.size()) {
        const QChar c = m[p];
        if (c == QLatin1Char('*')) {
            while (p < m.size() && m[p] == QLatin1Char('*'))
                ++p;
            if (p == m.size())
                return true;
            for (qsizetype k = i; k <= t.size(); ++k)
                if (corrisponde(t, k, m, p))
                    return true;
            return false;
        }
        if (i >= t.size())
            return false;
        if (c == QLatin1Char('?')) {
            ++p;
        } else if (c == QLatin1Char('#')) {
            if (!t[i].isDigit())
                return false;
            ++p;
        } else if (c == QLatin1Char('[')) {
            qsizetype q = p + 1;
            bool valida = false;
            const bool dentro = inLista(m, q, t[i], valida);
            if (!valida) {
                if (t[i] != c)
                    return false;
                ++p;
            } else {
                if (!dentro)
                    return false;
                p = q;
            }
        } else {
            if (t[i] != c)
                return false;
            ++p;
        }
        ++i;
    }
    return i == t.size();
}

}  // namespace

bool corrispondeModello(const QString& testo, const QString& modello) { return corrisponde(testo, 0, modello, 0); }

std::vector<QString> cercaAnagrafiche(VmxHandle pc, const QString& tipo, const QString& testo)
{
    std::vector<QString> righe;
    if (testo.isEmpty())
        return righe;
    const QString modello = testo.toUpper();
    vmxLeggiCampi(pc, kIndiceTipo, tipo,
                  {QStringLiteral("tipo"), QStringLiteral("descrizione"), QStringLiteral("descrizione2"),
                   QStringLiteral("indirizzo"), QStringLiteral("citta")},
                  [&](const VmxCampiLetti& r) {
                      if (r.text(0).trimmed() != tipo)
                          return false;
                      bool trovato = false;
                      for (int i = 1; i <= 4 && !trovato; ++i)
                          trovato = corrispondeModello(r.text(i).toUpper(), modello);
                      if (trovato)
                          righe.push_back(aSinistra(r.text(1), 31) + aSinistra(r.text(3), 31) + aSinistra(r.text(4), 26));
                      return true;
                  });
    return righe;
}

QString nomeDaRiga(const QString& riga) { return riga.left(30); }

}  // namespace lumera
