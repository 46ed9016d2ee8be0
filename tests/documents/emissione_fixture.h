#pragma once
// The books of the document editor's tests (year 2002, libritest::Libri with
// the sales set-up): "xx" created, the VAT table with all 25 records.

#include "company/parameters.h"
#include "core/keys.h"
#include "documents/tipidocumento.h"
#include "support/libri_fixture.h"

namespace documentstest {

using namespace lumera;

class LibriDocumenti : public libritest::Libri {
protected:
    void SetUp() override
    {
        Libri::SetUp();
        libriVendite();
        createArchives({"xx"});
        // The table holds all 25 records, those without a code too.
        for (int n = 6; n < kSlotIva; ++n)
            slot(n, QString(), 0);
    }
    // Rossi Mario (00101) is charged the stamp duty: up to 100 -> 1, over 100
    // -> 2 (the parameters are the caller's to restore).
    void bolloAlCliente()
    {
        RecPianoConti c = account(QStringLiteral("00101"));
        c.addebitobollo = 1;
        put(QStringLiteral("pc"), QStringLiteral("00101"), c);
        RecParametri& p = parametri();
        p.sogliabollo1 = 100;
        p.importobollo1 = 1;
        p.sogliabollooltre = 100;
        p.importobollooltre = 2;
    }
    // The summary documents' parameters: charges on "22", stamp duty on
    // "ES", 1,81 over 77,47 (the parameters are the caller's to restore).
    static void parametriRiepilogo()
    {
        RecParametri& p = parametri();
        p.calcoloponderato = 0;
        p.codivatrasporto = p.codivaimballo = p.codivavarie = QStringLiteral("22");
        p.codivabollo = QStringLiteral("ES");
        p.sogliabollo1 = p.sogliabollo2 = p.sogliabollo3 = p.sogliabollo4 = p.sogliabollo5 = 77.47;
        p.importobollo1 = p.importobollo2 = p.importobollo3 = p.importobollo4 = p.importobollo5 = 0;
        p.sogliabollooltre = 77.47;
        p.importobollooltre = 1.81;
    }
    // Line n of a stored record.
    static void rigaRecord(RecDocumenti& r, int n, const char* codice, double quantita, double prezzo, double importo,
                           const char* codiva)
    {
        const auto i = std::size_t(n);
        r.codicearticolo[i] = QString::fromUtf8(codice);
        r.descrizione[i] = QStringLiteral("Riga");
        r.quantita[i] = quantita;
        r.prezzo[i] = prezzo;
        r.importo[i] = importo;
        r.codiva[i] = QString::fromUtf8(codiva);
    }
    // A document "xx" `chiave` holding `numero` in its stage number field `indice` (1..12).
    void documento(int chiave, int indice, const QString& numero)
    {
        RecDocumenti r;
        *campoNumeroDocumento(r, indice) = numero;
        put(QStringLiteral("xx"), chiaveNumerata(chiave), r);
    }
};

}  // namespace documentstest
