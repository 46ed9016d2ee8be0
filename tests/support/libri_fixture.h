#pragma once
// The books of the registration tests (year 2002), one fixture whose set-up
// is composed of steps:
//   SetUp()          the collections and payments: customer "Rossi Mario"
//                    (00101), supplier "Alfa Srl" (00102), customer "Neri
//                    Luca" (00103), agent "Verdi" (00054), "Banca" (00050),
//                    the allowance accounts 00020 and 00015; "mc" at 41,
//                    "dati" at 10;
//   libriVendite()   the sales registrations: "Ricavi A" (00060), "Ricavi B"
//                    (00061), "Cassa" (00062), the VAT accounts 00012 and
//                    00013, the VAT codes ("22", "10", "4", "E", "RC" of rate
//                    0, "IN" non-deductible), the register counters, "co2" at
//                    41, the terms "Ricevuta bancaria 30/60 gg. f.m.";
//   libriAcquisti()  the purchase registrations (after libriVendite): "Costi
//                    A" (00070), "Costi B" (00071), the VAT accounts 00011 and
//                    00014, the register "ia", "prot1" at 11, the terms
//                    "Rimessa diretta 30 gg. f.m.".
//
//   class MieiTest : public libritest::Libri {
//       void SetUp() override { Libri::SetUp(); libriVendite(); }
//   };
//   registraVendita(fatturaEsempio().con(&Vendita::numerodocumento, q("20")));
//   registraVendita(ricevutaEsempio().con({{"Ricavi A", "100,00", "22", "22,00"}, {"Ricavi B", "10,00", "E"}}));
//   registrazioneScritta(60, "fv", {{.conto = "00101", .dare = 1}}, {{"", "1,00"}, {"Ricavi B", "3,50"}});

#include "company/workarchive.h"
#include "core/format.h"
#include "core/keys.h"
#include "registrations/incassi.h"
#include "registrations/vendite.h"
#include "support/books_fixture.h"

#include <initializer_list>
#include <map>
#include <vector>

namespace libritest {

using namespace lumera;

inline QString q(const char* s) { return QString::fromUtf8(s); }

inline ImportoDigitato imp(const char* testo, double valore) { return {q(testo), valore}; }

// A grid row as typed: counter-account, taxable, VAT code and VAT ("" none).
struct Riga {
    const char* conto;
    const char* imponibile;
    const char* codice = "";
    const char* iva = "";
};

// A sample registration; `con` changes it and gives it back, so that a test
// names only what differs from the example.
struct Campione : Vendita {
    // The grid replaced by `righe`, the total set to their sum.
    Campione& con(const std::vector<Riga>& righe);
    Campione& con(QString Vendita::*campo, const QString& valore)
    {
        this->*campo = valore;
        return *this;
    }
    Campione& con(ImportoDigitato Vendita::*campo, const ImportoDigitato& valore)
    {
        this->*campo = valore;
        return *this;
    }
};

// The boxes of a sample's header.
struct Testata {
    TipoVendita tipo;
    const char* data;       // registration
    const char* numero;     // document
    const char* documento;  // document date
    const char* descrizione;
    const char* parte;
    const char* registro = "1";
    const char* protocollo = "";
    const char* riferimento = "";
    const char* dataRiferimento = "";
};
// A sample of year 2002: the header and the grid, the total their sum.
Campione campione(const Testata& t, const std::vector<Riga>& righe);

// A journal line written straight into "mc" (registrazioneScritta).
struct LineaScritta {
    const char* conto;
    double dare = 0, avere = 0;
    const char* numerodocumento = "000012";
    const char* dataregistrazione = "20020320";
    const char* datadocumento = "20020315";
    const char* registro = "1";
    const char* partita = "";
    const char* protocollo = "";
    const char* descrizione = "";
};
// An input-image row: the four columns as the grid showed them.
struct ImmagineScritta {
    const char* colonna1;
    const char* colonna2 = "";
    const char* colonna3 = "";
    const char* colonna4 = "";
};

class Libri : public bookstest::Books {
protected:
    void SetUp() override;
    void TearDown() override;

    // The set-up steps after SetUp (see the top of the file).
    void libriVendite();
    void libriAcquisti();

    // ---- Collections and payments ----
    // An instalment of "sd" (collection) or "sf" (payment).
    void putRata(LatoIncasso lato, const QString& chiave, const QString& riferimento, const QString& data,
                 const QString& conto, double importo, const QString& scadenza, const QString& marca = {},
                 const QString& registrazione = {});
    RataAperta rata(LatoIncasso lato, const QString& chiave);
    // The first example: collection from Rossi Mario through Banca.
    static Incasso esempio(LatoIncasso lato = LatoIncasso::Incasso);

    // Everything a registration may touch, to compare before and after.
    struct Stato {
        std::vector<QString> mc, tt;
        std::int32_t contatoreMc = 0, contatoreDati = 0;
        std::map<QString, std::pair<double, double>> progressivi;
        std::vector<std::pair<QString, QString>> marche;  // instalment key -> mark + number
        bool operator==(const Stato&) const = default;
    };
    Stato stato();

    // Registration `numero` of type `tipo` written straight into "mc" (its
    // lines under the keys from `numero` on) and "tt" (after every image row
    // written so far), as a registration another program left.
    void registrazioneScritta(int numero, const char* tipo, std::initializer_list<LineaScritta> linee,
                              std::initializer_list<ImmagineScritta> immagini = {});

    // ---- Sales (libriVendite) ----
    void slot(int n, const QString& codice, double aliquota, const QString& descrizione = {}, int indetraibile = 0);
    void condizione(const QString& chiave, const QString& descrizione);
    // A register line straight into "ic", "iv" or "ia".
    void ricevuta(int chiave, const QString& registro, int numero);
    void fattura(int chiave, const QString& registro, int numero);
    void protocollo(int chiave, const QString& registro, int numero);
    // The journal lines of registration `numero`.
    std::vector<RecMovContabili> lineeDi(const QString& numero);

    // The first acceptance invoice: register 1, number 12, 15/03, three rows.
    static Campione fatturaEsempio();
    // A credit note of 122,00 crediting invoice 123 of 05/03.
    static Campione notaEsempio();
    // A receipt of register 2, number 42, 122,00 on "Cassa".
    static Campione ricevutaEsempio();
    // Purchases: Alfa Srl, register 1, protocol 12, document 123 of 10/03,
    // registered 15/03; 1.542,00 over three rows.
    static Campione fatturaAcquisto();
    // The purchase credit note: 122,00 crediting invoice 45 of 10/03.
    static Campione notaFornitore();

public:
    struct Linea {
        QString chiave, conto;
        double dare, avere;
    };

protected:
    std::vector<Linea> linee();
    RecMovContabili linea(const QString& chiave);

    // Everything a sales registration may touch.
    struct Tutto {
        Stato base;
        std::vector<QString> iv, ic, sd, st;
        std::int32_t co2 = 0, contatoreIv = 0, contatoreIc = 0;
        std::map<QString, std::pair<double, double>> iva;
        bool operator==(const Tutto&) const = default;
    };
    Tutto tutto();

    // Everything a purchase registration may touch.
    struct TuttoAcquisti {
        Tutto vendite;
        std::vector<QString> ia, sf;
        std::int32_t prot1 = 0, contatoreIa = 0, contatoreSf = 0;
        QString dataProt1;
        std::map<QString, std::pair<double, double>> conti;
        bool operator==(const TuttoAcquisti&) const = default;
    };
    TuttoAcquisti tuttoAcquisti();

    VmxHandle civa = 0;

private:
    template <class R>
    void rigaRegistro(const char* archivio, int chiave, const QString& registro, int numero);
    int immaginiScritte_ = 0;
};

// The suites of the sales and of the purchase registrations.
class Vendite : public Libri {
protected:
    void SetUp() override
    {
        Libri::SetUp();
        libriVendite();
    }
};
class Acquisti : public Libri {
protected:
    void SetUp() override
    {
        Libri::SetUp();
        libriVendite();
        libriAcquisti();
    }
};

// The journal lines written against those expected, line by line.
void confrontaLinee(const std::vector<Libri::Linea>& got, const std::vector<Libri::Linea>& want);

}  // namespace libritest
