#pragma once
// A company-year with the three VAT registers, the counters of their keys
// and a VAT code table of the test's own standing as the program keeps it.

#include "company/workarchive.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/keys.h"
#include "support/books_fixture.h"
#include "vat/registers.h"

namespace vattest {

using namespace lumera;

class RegistriIva : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"iv", "ia", "ic"});
        const Contesto& c = contesto();
        ASSERT_EQ(creaArchivio(c.sessione.cartelladati, QStringLiteral("civa"), c.sessione.annolavoro,
                               c.sessione.codiceazienda, 0),
                  VmxOk);
        civa = bookstest::openArchive(QStringLiteral("civa"));
        contesto().archivi.archivio[kArchivioCiva] = civa;
        for (int n = 0; n < kSlotIva; ++n)
            slot(n, QString(), 0);
        for (const char* k : {"iv", "ia", "ic"})
            putCounter(QLatin1String(k), 0);
        contesto().sessione.mascheradata = QStringLiteral("__/__/2005");
    }
    void TearDown() override
    {
        VmxClose(civa);
        contesto().archivi.archivio[kArchivioCiva] = 0;
        Books::TearDown();
    }

    void slot(int n, const QString& codice, double aliquota, const QString& descrizione = {}, int indetraibile = 0)
    {
        RecCodiciIva r;
        r.codice = codice;
        r.aliquota = aliquota;
        r.indetraibile = static_cast<std::int16_t>(indetraibile);
        r.descrizione = descrizione;
        ASSERT_EQ(VmxPut(civa, chiaveSlotIva(n), r, VmxWrite), VmxOk);
    }

    // A sales line straight into "iv" under key Str(k).
    void vendita(int k, const QString& registro, const QString& mese, int numero, const QString& codiva,
                 double imponibile, double iva, const QString& cliente = QStringLiteral("00051"),
                 const QString& aliquota = QStringLiteral(" 20"))
    {
        RecIvaVendite r;
        r.mese = mese;
        r.numero = numeroRegistro(numero, 5);
        r.datadocumento = QStringLiteral("10/") + mese + QStringLiteral("/2005");
        r.dataregistrazione = r.datadocumento;
        r.cliente = cliente;
        r.imponibile = imponibile;
        r.importoiva = iva;
        r.codiva = codiva;
        r.aliquota = aliquota;
        r.registro = registro;
        r.registronumero = registro + r.numero;
        put(QStringLiteral("iv"), chiaveRegistro(k), r);
    }
    void acquisto(int k, const QString& registro, const QString& mese, int protocollo, int numerodoc,
                  const QString& codiva, double imponibile, double iva, const QString& aliquota = QStringLiteral(" 20"))
    {
        RecIvaAcquisti r;
        r.mese = mese;
        r.protocollo = numeroRegistro(protocollo, 5);
        r.numerodocumento = numeroRegistro(numerodoc, 6);
        r.datadocumento = QStringLiteral("05/") + mese + QStringLiteral("/2005");
        r.dataregistrazione = QStringLiteral("10/") + mese + QStringLiteral("/2005");
        r.fornitore = QStringLiteral("00052");
        r.imponibile = imponibile;
        r.importoiva = iva;
        r.codiva = codiva;
        r.aliquota = aliquota;
        r.registro = registro;
        r.registroprotocollo = registro + r.protocollo;
        put(QStringLiteral("ia"), chiaveRegistro(k), r);
    }
    void corrispettivo(int k, const QString& registro, const QString& mese, const QString& data, int numero,
                       const QString& codiva, double imponibile, double iva, const QString& aliquota = QStringLiteral(" 20"))
    {
        RecIvaCorrispettivi r;
        r.mese = mese;
        r.numero = numeroRegistro(numero, 5);
        r.datadocumento = data;
        r.imponibile = imponibile;
        r.importoiva = iva;
        r.codiva = codiva;
        r.aliquota = aliquota;
        r.registro = registro;
        r.registronumero = registro + r.numero;
        put(QStringLiteral("ic"), chiaveRegistro(k), r);
    }

    VmxHandle civa = 0;
};

}  // namespace vattest
