#pragma once
// A company-year with its two VAT registers, the VAT table and the company
// registry, lines written straight into the registers, and a recording
// printer.

#include "company/workarchive.h"
#include "core/archives.h"
#include "core/keys.h"
#include "core/records.h"
#include "printing/print_fixture.h"
#include "support/books_fixture.h"

namespace vattest {

using namespace lumera;

inline QString b(int n) { return QString(n, QLatin1Char(' ')); }
// Right-aligned in n.
inline QString dx(const QString& t, int n) { return b(n - int(t.size())) + t; }
// Padded to n.
inline QString sx(const QString& t, int n) { return t + b(n - int(t.size())); }

class Registri : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"ia", "iv", "civa", "dataz"});
        Contesto& c = contesto();
        apriarchivio(QStringLiteral("civa"));
        apriarchivio(QStringLiteral("dataz"));
        RecAzienda azienda;
        azienda.ragionesociale = QStringLiteral("Dichiarante S.p.A.");
        azienda.partitaiva = QStringLiteral("09876543210");
        ASSERT_EQ(VmxPut(c.archivi.archivio[kArchivioAzienda], c.sessione.codiceazienda, azienda, VmxWrite), VmxOk);
        c.sessione.ragionesocialeInUso = azienda.ragionesociale;
        c.stampa.caratterestampa = QStringLiteral("Courier New");
        c.stampa.dimensionecarattere = 10;
        c.stampa.righepagina = 65;
        installaUscitaStampa(&uscita);
    }
    void TearDown() override
    {
        installaUscitaStampa(nullptr);
        chiudiarchivio(QStringLiteral("civa"));
        chiudiarchivio(QStringLiteral("dataz"));
        Books::TearDown();
    }

    // A supplier or customer with its name, address and VAT numbers.
    void anagrafica(const QString& chiave, const QString& tipo, const QString& nome, const QString& indirizzo = {},
                    const QString& citta = {}, const QString& partitaiva = {}, const QString& nome2 = {},
                    const QString& partitaivaestero = {})
    {
        RecPianoConti r;
        r.tipo = tipo;
        r.descrizione = nome;
        r.descrizione2 = nome2;
        r.indirizzo = indirizzo;
        r.citta = citta;
        r.partitaiva = partitaiva;
        r.partitaivaestero = partitaivaestero;
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], chiave, r, VmxWrite), VmxOk);
    }

    void acquisto(const QString& fornitore, const QString& numero, const QString& data, const QString& codiva,
                  const QString& aliquota, double imponibile, double iva, const QString& mese = QStringLiteral("01"))
    {
        RecIvaAcquisti r;
        r.mese = mese;
        r.protocollo = QString::number(++righeIa);
        r.numerodocumento = numero;
        r.datadocumento = data;
        r.fornitore = fornitore;
        r.imponibile = imponibile;
        r.codiva = codiva;
        r.aliquota = aliquota;
        r.importoiva = iva;
        r.registro = QStringLiteral("1");
        put(QStringLiteral("ia"), chiaveRegistro(righeIa), r);
    }

    void vendita(const QString& cliente, const QString& numero, const QString& data, const QString& codiva,
                 const QString& aliquota, double imponibile, double iva, const QString& mese = QStringLiteral("01"),
                 const QString& registro = QStringLiteral("1"))
    {
        RecIvaVendite r;
        r.mese = mese;
        r.numero = numero;
        r.datadocumento = data;
        r.cliente = cliente;
        r.imponibile = imponibile;
        r.codiva = codiva;
        r.aliquota = aliquota;
        r.importoiva = iva;
        r.registro = registro;
        put(QStringLiteral("iv"), chiaveRegistro(++righeIv), r);
    }

    // The register emptied, as a new year has it.
    void svuota(const QString& codice)
    {
        const Contesto& c = contesto();
        ASSERT_EQ(VmxKill(nomeArchivio(c.sessione.cartelladati, codice, c.sessione.annolavoro, c.sessione.codiceazienda)),
                  VmxOk);
        createArchives({codice == QLatin1String("ia") ? "ia" : "iv"});
    }

    // Every printed page's lines, of the last document printed.
    std::vector<QStringList> pagine() const { return uscita.pagineStampate(); }
    QStringList righe() const { return uscita.righeStampate(); }

    test::UscitaProva uscita;
    int righeIa = 0, righeIv = 0;
};

}  // namespace vattest
