#include "support/incassi_fixture.h"

#include "core/archives.h"

namespace incassitest {

void Libri::SetUp()
{
    Books::SetUp();
    chiudiarchivio(QStringLiteral("pc"));
    chiudiarchivio(QStringLiteral("pr"));
    Sessione& s = contesto().sessione;
    s.annolavoro = QStringLiteral("2002");
    s.mascheradata = QStringLiteral("__/__/2002");
    s.dataoggi = QStringLiteral("20/03/2002");
    createArchives({"pc", "pr", "sd", "sf", "mc", "tt"});
    apriarchivio(QStringLiteral("pc"));
    ASSERT_EQ(contesto().archivi.statoarchivio, VmxOk);
    apriarchivio(QStringLiteral("pr"));
    ASSERT_EQ(contesto().archivi.statoarchivio, VmxOk);

    standardChart();
    putAccount(QStringLiteral("00030"), QStringLiteral("m"), QStringLiteral("00030"), QString());
    putAccount(QStringLiteral("00031"), QStringLiteral("cc"), QStringLiteral("00030"), QStringLiteral("00031"));
    putAccount(QStringLiteral("00050"), QStringLiteral("s"), QStringLiteral("00030"), QStringLiteral("00031"),
               QStringLiteral("Banca"));
    putAccount(QStringLiteral("00020"), QStringLiteral("s"), QStringLiteral("00003"), QStringLiteral("00008"),
               QStringLiteral("Abbuoni su vendite"));
    putAccount(QStringLiteral("00015"), QStringLiteral("s"), QStringLiteral("00003"), QStringLiteral("00008"),
               QStringLiteral("Abbuoni su acquisti"));
    putAccount(QStringLiteral("00101"), QStringLiteral("c"), QStringLiteral("00001"), QStringLiteral("00005"),
               QStringLiteral("Rossi Mario"));
    putAccount(QStringLiteral("00102"), QStringLiteral("f"), QStringLiteral("00002"), QStringLiteral("00006"),
               QStringLiteral("Alfa Srl"));
    putAccount(QStringLiteral("00103"), QStringLiteral("c"), QStringLiteral("00001"), QStringLiteral("00005"),
               QStringLiteral("Neri Luca"));
    putCounter(QStringLiteral("mc"), 41);
    putCounter(QStringLiteral("dati"), 10);
}

void Libri::putRata(LatoIncasso lato, const QString& chiave, const QString& riferimento, const QString& data,
                    const QString& conto, double importo, const QString& scadenza, const QString& marca,
                    const QString& registrazione)
{
    if (lato == LatoIncasso::Incasso) {
        RecScadClientiRd r;
        r.numerodocumento = riferimento;
        r.datadocumento = data;
        r.cliente = conto;
        r.importo = importo;
        r.datascadenza = scadenza;
        r.dataincasso = marca;
        r.clientescadenza = conto + scadenza;
        r.campo8 = registrazione;
        put(QStringLiteral("sd"), chiave, r);
    } else {
        RecScadFornitori r;
        r.numerodocumento = riferimento;
        r.datadocumento = data;
        r.fornitore = conto;
        r.importo = importo;
        r.datascadenza = scadenza;
        r.datapagamento = marca;
        r.fornitorescadenza = conto + scadenza;
        r.tipopagamento = QStringLiteral("rd");
        r.campo9 = registrazione;
        put(QStringLiteral("sf"), chiave, r);
    }
}

RataAperta Libri::rata(LatoIncasso lato, const QString& chiave)
{
    const VmxHandle h = bookstest::openArchive(QString::fromLatin1(regoleLato(lato).scadenzario));
    RataAperta r;
    EXPECT_EQ(leggiRata(lato, h, chiave, r), VmxOk) << qPrintable(chiave);
    VmxClose(h);
    return r;
}

Incasso Libri::esempio(LatoIncasso lato)
{
    Incasso i;
    i.lato = lato;
    i.annolavoro = QStringLiteral("2002");
    i.dataregistrazione = QStringLiteral("20/03/2002");
    i.numerodocumento = QStringLiteral("7");
    i.datadocumento = QStringLiteral("__/__/2002");
    i.descrizione = lato == LatoIncasso::Incasso ? QStringLiteral("Incasso fattura") : QStringLiteral("Pagamento fattura");
    i.parte = lato == LatoIncasso::Incasso ? QStringLiteral("Rossi Mario") : QStringLiteral("Alfa Srl");
    i.totale = {QStringLiteral("150,00"), 150};
    i.contropartita = QStringLiteral("Banca");
    i.righe[0] = {QStringLiteral("42"), QStringLiteral("15/01/2002"), {QStringLiteral("100,00"), 100},
                  QStringLiteral("28/02/2002"), {QStringLiteral("5,00"), 5}};
    i.righe[1] = {QStringLiteral("43"), QStringLiteral("20/01/2002"), {QStringLiteral("50,00"), 50},
                  QStringLiteral("31/03/2002"), {}};
    return i;
}

Libri::Stato Libri::stato()
{
    Stato s;
    s.mc = keysOf(QStringLiteral("mc"));
    s.tt = keysOf(QStringLiteral("tt"));
    s.contatoreMc = counter(QStringLiteral("mc")).numero;
    s.contatoreDati = counter(QStringLiteral("dati")).numero;
    for (const char* k : {"00001", "00002", "00003", "00005", "00006", "00008", "00015", "00020", "00030", "00031",
                          "00050", "00101", "00102", "00103", "00054"}) {
        const RecPianoConti r = account(QString::fromLatin1(k));
        s.progressivi[QString::fromLatin1(k)] = {r.progdare, r.progavere};
    }
    for (const auto& [k, r] : all<RecScadClientiRd>(QStringLiteral("sd")))
        s.marche.emplace_back(k, r.dataincasso + u'|' + r.campo8);
    for (const auto& [k, r] : all<RecScadFornitori>(QStringLiteral("sf")))
        s.marche.emplace_back(QStringLiteral("f") + k, r.datapagamento + u'|' + r.campo9);
    return s;
}

}  // namespace incassitest
