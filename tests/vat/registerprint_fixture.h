#pragma once
// The register prints' company-year: the standard chart, the VAT codes "20",
// "10", "4", "E" (exempt) and "N" (20%, not deductible), a request for a
// month of register 1 of 2005 and a recording printer.

#include "printing/print_fixture.h"
#include "vat/registerprint.h"
#include "vat_fixture.h"

namespace vattest {

inline QString rule(int n) { return QString(n, QChar(0x00AF)); }

class StampaRegistri : public RegistriIva {
protected:
    void SetUp() override
    {
        RegistriIva::SetUp();
        installaUscitaStampa(&uscita);
        contesto().stampa.caratterestampa = QStringLiteral("Courier New");
        contesto().stampa.dimensionecarattere = 10;
        contesto().stampa.righepagina = 65;
        standardChart();
        slot(0, QStringLiteral("20"), 20, QStringLiteral("Iva 20%"));
        slot(1, QStringLiteral("10"), 10, QStringLiteral("Iva 10%"));
        slot(2, QStringLiteral("4"), 4, QStringLiteral("Iva 4%"));
        slot(3, QStringLiteral("E"), 0, QStringLiteral("Esente art.10"));
        slot(4, QStringLiteral("N"), 20, QStringLiteral("Indetraibile"), 100);
    }
    void TearDown() override
    {
        installaUscitaStampa(nullptr);
        RegistriIva::TearDown();
    }

    RichiestaRegistroIva richiesta(RegistroIva tipo, int mese = 3)
    {
        RichiestaRegistroIva r;
        r.tipo = tipo;
        r.registro = QStringLiteral("1");
        r.mese = mese;
        r.nomeMese = contesto().sessione.nomimesi[size_t(mese)];
        r.anno = QStringLiteral("2005");
        r.azienda = DatiAzienda{QStringLiteral("Ditta Rossi S.r.l."), QStringLiteral("Via Roma 1"),
                                QStringLiteral("20100 Milano"), QStringLiteral("01234567890")};
        r.pr = contesto().archivi.archivio[kArchivioPr];
        return r;
    }
    EsitoRegistroIva stampa(const RichiestaRegistroIva& r)
    {
        const VmxHandle h = bookstest::openArchive(codiceRegistro(r.tipo));
        EsitoRegistroIva e = stampaRegistroIva(r, h, contesto().archivi.archivio[kArchivioPc], civa, s);
        VmxClose(h);
        return e;
    }
    QStringList tutte() const { return uscita.righeStampate(); }
    std::vector<QStringList> pagine() const { return uscita.pagineStampate(); }
    // The lines from the first page's column headings to its closing rule.
    QStringList corpo(int larghezza, int testa = 9) const
    {
        const QStringList p = pagine().at(0);
        QStringList out;
        for (int i = testa; i < p.size() && p[i] != rule(larghezza); ++i)
            out << p[i];
        return out;
    }

    test::UscitaProva uscita;
    SuperficieStampa s;
};

}  // namespace vattest
