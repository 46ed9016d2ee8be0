#pragma once
// A company-year with "mc" and "ct" for the account cards and statements:
// journal lines and year status written straight into the archives, and the
// recording printer.

#include "company/workarchive.h"
#include "core/keys.h"
#include "printing/print_fixture.h"
#include "support/books_fixture.h"

namespace bookstest {

inline QString b(int n) { return QString(n, QLatin1Char(' ')); }
inline QString pad(const QString& t, int n) { return t + b(n - int(t.size())); }
inline QString dx(const QString& t, int n) { return b(n - int(t.size())) + t; }

struct Linea {
    Linea(const QString& c, const QString& d, double da, double av) : conto(c), data(d), dare(da), avere(av) {}
    QString conto, data;
    double dare = 0, avere = 0;
    QString numdoc = QStringLiteral("000012");
    QString datadoc;  // "" : the registration date
    QString descrizione = QStringLiteral("Fattura");
    QString protocollo;
    QString tipo = QStringLiteral("mg");
    bool partita = true;  // the open-item key of the account, date and number
};

class Cards : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        const Contesto& c = contesto();
        for (const char* code : {"mc", "ct"})
            ASSERT_EQ(creaArchivio(c.sessione.cartelladati, QString::fromLatin1(code), c.sessione.annolavoro,
                                   c.sessione.codiceazienda, 0),
                      VmxOk);
        mc = openArchive(QStringLiteral("mc"));
        ct = openArchive(QStringLiteral("ct"));
        contesto().archivi.archivio[kArchivioCt] = ct;
        installaUscitaStampa(&uscita);
        contesto().stampa.caratterestampa = QStringLiteral("Courier New");
        contesto().stampa.dimensionecarattere = 10;
        contesto().stampa.righepagina = 65;
        contesto().sessione.ragionesocialeInUso = QStringLiteral("Ditta Rossi S.r.l.");
        contesto().sessione.fattorecambio = 1936.27;
        putAccount(QStringLiteral("00001"), QStringLiteral("m"), QString(), QString(), QStringLiteral("Crediti"));
        putAccount(QStringLiteral("00005"), QStringLiteral("cc"), QStringLiteral("00001"), QString(),
                   QStringLiteral("Clienti"));
        conto(QStringLiteral("00051"), QStringLiteral("c"), QStringLiteral("Rossi"));
        conto(QStringLiteral("00052"), QStringLiteral("f"), QStringLiteral("Bianchi"));
        conto(QStringLiteral("00053"), QStringLiteral("s"), QStringLiteral("Spese"));
        conto(QStringLiteral("00054"), QStringLiteral("ag"), QStringLiteral("Verdi agente"));
        anno(QString(), QString());
    }
    void TearDown() override
    {
        VmxClose(mc);
        VmxClose(ct);
        contesto().archivi.archivio[kArchivioCt] = 0;
        installaUscitaStampa(nullptr);
        Books::TearDown();
    }

    void conto(const QString& key, const QString& tipo, const QString& descrizione, double saldoiniziale = 0,
               double progdare = 0, double progavere = 0)
    {
        RecPianoConti r;
        r.tipo = tipo;
        r.descrizione = descrizione;
        r.saldoiniziale = saldoiniziale;
        r.progdare = progdare;
        r.progavere = progavere;
        r.saldo = saldoiniziale + progdare - progavere;
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], key, r, VmxWrite), VmxOk);
    }

    void anno(const QString& bilancioapertura, const QString& dataapertura)
    {
        RecCt r;
        r.bilancioapertura = bilancioapertura;
        r.dataapertura = dataapertura;
        ASSERT_EQ(VmxPut(ct, QStringLiteral("1"), r, VmxWrite), VmxOk);
    }

    void linea(const Linea& l)
    {
        RecMovContabili m;
        m.dataregistrazione = l.data;
        m.numerodocumento = l.numdoc;
        m.datadocumento = l.datadoc.isEmpty() ? l.data : l.datadoc;
        m.protocollo = l.protocollo;
        m.sottoconto = l.conto;
        m.dare = l.dare;
        m.avere = l.avere;
        m.numeroregistrazione = QString::number(++numero);
        m.descrizione = l.descrizione;
        m.partita = l.partita ? l.conto + m.datadocumento + l.numdoc : QString();
        m.sottocontodata = l.conto + l.data;
        m.datanumero = l.data + l.numdoc;
        m.tiporegistrazione = l.tipo;
        ASSERT_EQ(VmxPut(mc, chiaveNumerata(numero), m, VmxWrite), VmxOk);
    }

    std::vector<QStringList> pagine() const { return uscita.pagineStampate(); }
    QStringList tutte() const { return uscita.righeStampate(); }

    VmxHandle mc = 0, ct = 0;
    int numero = 0;
    test::UscitaProva uscita;
    SuperficieStampa s;
};

}  // namespace bookstest
