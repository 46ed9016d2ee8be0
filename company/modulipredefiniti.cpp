#include "company/modulipredefiniti.h"

#include <array>

namespace lumera {

namespace {

constexpr int kColonne = 96;
constexpr int kCorpo = 9;  // 96 columns of 9 points fill an A4 line
constexpr int kRigheCentrali = 30;

// One row of a layout: texts and field codes at their columns, each code's
// token followed by the blanks of its width, as the designer inserts it.
class Riga {
public:
    Riga& testo(int colonna, const QString& t)
    {
        porta(colonna);
        r_ += t;
        return *this;
    }
    Riga& campo(int colonna, int codice, int larghezza)
    {
        porta(colonna);
        r_ += QStringLiteral("[%1]").arg(codice, 3, 10, QLatin1Char('0')) + QString(larghezza - 5, QLatin1Char(' '));
        return *this;
    }
    // A text ending at column `fine`.
    Riga& destra(int fine, const QString& t) { return testo(fine + 1 - int(t.size()), t); }
    // A field ending at column `fine`.
    Riga& campoDestra(int fine, int codice, int larghezza) { return campo(fine + 1 - larghezza, codice, larghezza); }
    const QString& testo() const { return r_; }

private:
    void porta(int colonna)
    {
        if (colonna > r_.size())
            r_ += QString(colonna - r_.size(), QLatin1Char(' '));
    }
    QString r_;
};

struct Tipo {
    const char* codice;
    const char* nome;    // the layout's name, the kind as the editor calls it
    const char* titolo;  // what the page says it is
    bool registro;       // numbered with the register digit
    bool spedizione;     // the kind has shipping data
};

// In the order of the choice record.
const std::array<Tipo, 13> kTipi = {{
    {"of", "Offerta", "OFFERTA", false, true},
    {"co", "Conferma ordine", "CONFERMA D'ORDINE", false, true},
    {"bp", "Bolla proforma", "BOLLA PROFORMA", false, true},
    {"bv", "Bolla vendita", "DOCUMENTO DI TRASPORTO", false, true},
    {"bb", "Bolla non vendita", "DOCUMENTO DI TRASPORTO (NON VENDITA)", false, true},
    {"br", "Bolla reso", "BOLLA DI RESO", false, true},
    {"fp", "Fattura proforma", "FATTURA PROFORMA", false, true},
    {"fv", "Fattura immediata", "FATTURA", true, false},
    {"fa", "Fattura accompagnatoria", "FATTURA ACCOMPAGNATORIA", true, true},
    {"nc", "Nota credito", "NOTA DI CREDITO", true, false},
    {"or", "Ordine fornitore", "ORDINE A FORNITORE", false, true},
    {"bc", "Bolla carico", "BOLLA DI CARICO", false, false},
    {"rr", "Corrispettivo/ric.fiscale", "RICEVUTA FISCALE", true, false},
}};

// The codes of the amounts in one currency's patterns. A VAT line's next
// slot is 3 codes on, an instalment's 1.
struct Importi {
    int prezzo, larghezzaPrezzo, importo, larghezzaImporto;
    int merce, imponibile, iva, totale;  // 14 columns each
    int trasporto, imballo, varie, bollo, larghezzaSpese;
    int scontoCassa, larghezzaSconto;
    int imponibileIva, impostaIva;  // VAT line 1, 14 columns
    int rata;                       // instalment 1, 14 columns
};
constexpr Importi kConDecimali{67, 10, 75, 12, 94, 96, 98, 100, 80, 84, 88, 92, 13, 103, 14, 123, 138, 181};
constexpr Importi kSenzaDecimali{62, 11, 72, 11, 93, 95, 97, 99, 78, 82, 86, 90, 10, 102, 11, 121, 136, 177};

QString trattino() { return QString(kColonne, QLatin1Char('-')); }

struct Righe {
    std::vector<std::pair<QString, bool>> testa, coda;  // text, bold
    QString centro;
};

Righe componi(const Tipo& t, const Importi& imp, bool valuta)
{
    Righe r;
    auto testa = [&r](const Riga& riga, bool grassetto = false) { r.testa.emplace_back(riga.testo(), grassetto); };
    auto coda = [&r](const Riga& riga, bool grassetto = false) { r.coda.emplace_back(riga.testo(), grassetto); };

    // The company and what the document is.
    testa(Riga().campo(0, 1, 40).testo(56, QString::fromUtf8(t.titolo)), true);
    Riga numero;
    numero.campo(0, 2, 40).testo(56, QStringLiteral("Numero "));
    if (t.registro)
        numero.campo(63, 9, 7);
    else
        numero.campo(63, 6, 5);
    testa(numero.testo(71, QStringLiteral("del ")).campo(75, 7, 10));
    testa(Riga().campo(0, 3, 40).testo(56, QStringLiteral("Pagina ")).campo(63, 10, 5));
    testa(Riga().testo(0, QStringLiteral("Partita IVA ")).campo(12, 4, 16));
    testa(Riga());
    // Where the goods go, and to whom the document is made out.
    testa(Riga().testo(0, QStringLiteral("Destinazione merce:")).testo(50, QStringLiteral("Spett.le")));
    testa(Riga().campo(0, 20, 30).campo(50, 11, 30));
    testa(Riga().campo(0, 21, 30).campo(50, 12, 30));
    testa(Riga().campo(0, 22, 30).campo(50, 13, 30));
    testa(Riga().campo(50, 14, 5).campo(56, 15, 25).campo(82, 16, 5));
    testa(Riga().testo(50, QStringLiteral("P.IVA ")).campo(56, 17, 11).testo(68, QStringLiteral("C.F. ")).campo(73, 19, 16));
    testa(Riga());
    testa(Riga().testo(0, QStringLiteral("Pagamento: ")).campo(11, 26, 30).testo(50, QStringLiteral("Banca: ")).campo(57, 27, 30));
    testa(Riga()
              .testo(0, QStringLiteral("Agente: "))
              .campo(8, 24, 30)
              .testo(50, QStringLiteral("Rif. ordine "))
              .campo(62, 44, 8)
              .testo(71, QStringLiteral("del "))
              .campo(75, 43, 10));
    if (valuta)
        testa(Riga().testo(0, QStringLiteral("Valuta: ")).campo(8, 41, 5).testo(15, QStringLiteral("Cambio: ")).campo(23, 42, 10));

    // The lines: code, description, unit, quantity, price, discounts, amount, VAT code.
    const int prezzo = 60;
    const int sconti = prezzo + imp.larghezzaPrezzo + 1;
    const int importo = sconti + 7;
    const int codiva = importo + imp.larghezzaImporto + 1;
    testa(Riga().testo(0, trattino()));
    testa(Riga()
              .testo(0, QStringLiteral("Codice"))
              .testo(14, QStringLiteral("Descrizione"))
              .testo(44, QStringLiteral("U.M."))
              .destra(58, QStringLiteral("Quantità"))
              .destra(sconti - 2, QStringLiteral("Prezzo"))
              .testo(sconti, QStringLiteral("Sconti"))
              .destra(codiva - 2, QStringLiteral("Importo"))
              .testo(codiva, QStringLiteral("IVA")));
    testa(Riga().testo(0, trattino()));
    r.centro = Riga()
                   .campo(0, 45, 13)
                   .campo(14, 48, 30)
                   .campo(44, 56, 5)
                   .campo(50, 59, 9)
                   .campo(prezzo, imp.prezzo, imp.larghezzaPrezzo)
                   .campo(sconti, 68, 6)
                   .campo(importo, imp.importo, imp.larghezzaImporto)
                   .campo(codiva, 76, 5)
                   .testo();

    coda(Riga().testo(0, trattino()));
    if (t.spedizione) {
        coda(Riga()
                 .campo(0, 151, 16)
                 .testo(26, QStringLiteral("Trasporto a mezzo: "))
                 .campo(45, 152, 12)
                 .testo(60, QStringLiteral("Causale: "))
                 .campo(69, 157, 20));
        coda(Riga()
                 .testo(0, QStringLiteral("Aspetto dei beni: "))
                 .campo(18, 153, 20)
                 .testo(40, QStringLiteral("Colli: "))
                 .campo(47, 154, 5)
                 .testo(54, QStringLiteral("Peso netto: "))
                 .campo(66, 155, 7)
                 .testo(75, QStringLiteral("Peso lordo: "))
                 .campo(87, 156, 7));
        coda(Riga()
                 .testo(0, QStringLiteral("Inizio trasporto: "))
                 .campo(18, 158, 10)
                 .testo(29, QStringLiteral("ore "))
                 .campo(33, 159, 5)
                 .testo(40, QStringLiteral("Vettore: "))
                 .campo(49, 160, 30));
        coda(Riga().testo(40, QStringLiteral("Indirizzo: ")).campo(51, 161, 30));
        coda(Riga().testo(0, trattino()));
    }

    // The VAT breakdown on the left, the totals on the right.
    constexpr int fine = kColonne - 3;
    auto riepilogo = [&](Riga riga, int n) {
        const int k = n - 1;
        return riga.campo(0, 106 + k, 5)
            .campo(6, 111 + k, 5)
            .campo(12, 116 + k, 15)
            .campo(28, imp.imponibileIva + 3 * k, 14)
            .campo(43, imp.impostaIva + 3 * k, 14);
    };
    auto totale = [&](Riga riga, const char* voce, int codice, int larghezza) {
        return riga.testo(62, QString::fromUtf8(voce)).campoDestra(fine, codice, larghezza);
    };
    coda(totale(Riga()
                    .testo(0, QStringLiteral("Cod."))
                    .testo(6, QStringLiteral("Aliq."))
                    .testo(12, QStringLiteral("Descrizione IVA"))
                    .destra(41, QStringLiteral("Imponibile"))
                    .destra(56, QStringLiteral("Imposta")),
                "Totale merce", imp.merce, 14));
    const std::pair<const char*, std::pair<int, int>> destra[] = {
        {"Sconto cassa", {imp.scontoCassa, imp.larghezzaSconto}},
        {"Spese trasporto", {imp.trasporto, imp.larghezzaSpese}},
        {"Spese imballo", {imp.imballo, imp.larghezzaSpese}},
        {"Spese varie", {imp.varie, imp.larghezzaSpese}},
        {"Spese bollo", {imp.bollo, imp.larghezzaSpese}},
    };
    for (int n = 1; n <= 5; ++n) {
        const auto& [voce, campo] = destra[n - 1];
        coda(totale(riepilogo(Riga(), n), voce, campo.first, campo.second));
    }
    coda(totale(Riga(), "Totale imponibile", imp.imponibile, 14));
    coda(totale(Riga(), "Totale IVA", imp.iva, 14));
    coda(totale(Riga(), "TOTALE DOCUMENTO", imp.totale, 14), true);
    coda(Riga());
    coda(Riga()
             .testo(0, QStringLiteral("Scadenze: "))
             .campo(10, 173, 10)
             .campo(21, imp.rata, 14)
             .campo(40, 174, 10)
             .campo(51, imp.rata + 1, 14));
    coda(Riga().campo(10, 175, 10).campo(21, imp.rata + 2, 14).campo(40, 176, 10).campo(51, imp.rata + 3, 14));
    coda(Riga().testo(0, QStringLiteral("Note: ")).campo(6, 171, 50));
    return r;
}

RecModulo modulo(const Righe& r)
{
    RecModulo m;
    m.colonne = kColonne;
    m.righetesta = std::int16_t(r.testa.size());
    m.righecentrali = kRigheCentrali;
    m.righecoda = std::int16_t(r.coda.size());
    // Rows past the counts are stored as the designer stores an empty row.
    for (std::size_t i = 1; i <= 50; ++i)
        m.testa[i] = m.coda[i] = QStringLiteral(" ");
    auto riempi = [](const auto& righe, auto& testi, auto& dimensioni, auto& grassetti) {
        for (std::size_t i = 0; i < righe.size(); ++i) {
            const QString& t = righe[i].first;
            testi[i + 1] = t.isEmpty() ? QStringLiteral(" ") : t;
            dimensioni[i + 1] = kCorpo;
            grassetti[i + 1] = righe[i].second ? 1 : 0;
        }
    };
    riempi(r.testa, m.testa, m.dimensionetesta, m.grassettotesta);
    riempi(r.coda, m.coda, m.dimensionecoda, m.grassettocoda);
    m.rigacentro = r.centro;
    m.dimensionecentro = kCorpo;
    return m;
}

QString nomeValuta(const Tipo& t) { return QString::fromUtf8(t.nome) + QStringLiteral(" in valuta"); }

QString& lista(RecSceltaModulo& s, int i)
{
    return *RecSceltaModulo::type().fields[std::size_t(i)].at<QString>(s);
}

}  // namespace

std::vector<ModuloPredefinito> moduliPredefiniti(Edition edizione)
{
    std::vector<ModuloPredefinito> v;
    const Importi& casa = edizione == Edition::Lire ? kSenzaDecimali : kConDecimali;
    for (const Tipo& t : kTipi)
        v.push_back({QString::fromUtf8(t.nome), modulo(componi(t, casa, false))});
    // Receipts have no foreign-currency layout.
    for (std::size_t i = 0; i + 1 < kTipi.size(); ++i)
        v.push_back({nomeValuta(kTipi[i]), modulo(componi(kTipi[i], kConDecimali, true))});
    return v;
}

RecSceltaModulo sceltaPredefinita()
{
    RecSceltaModulo s;
    completaScelta(s);
    return s;
}

bool completaScelta(RecSceltaModulo& scelta)
{
    bool cambiata = false;
    auto metti = [&](int i, const QString& nome) {
        QString& l = lista(scelta, i);
        if (!l.trimmed().isEmpty())
            return;
        l = nome;
        cambiata = true;
    };
    for (std::size_t i = 0; i < kTipi.size(); ++i)
        metti(int(i), QString::fromUtf8(kTipi[i].nome));
    for (std::size_t i = 0; i + 1 < kTipi.size(); ++i)
        metti(int(kTipi.size() + i), nomeValuta(kTipi[i]));
    return cambiata;
}

int scriviModuliPredefiniti(VmxHandle h, Edition edizione, int* scritti)
{
    if (scritti)
        *scritti = 0;
    for (const ModuloPredefinito& m : moduliPredefiniti(edizione)) {
        RecModulo presente;
        QString iv, pk;
        const int letto = VmxGet(h, 0, VmxFind, m.nome, iv, pk, presente);
        if (letto == VmxOk)
            continue;
        if (letto != VmxNotFound)
            return letto;
        if (int st = VmxPut(h, m.nome, m.modulo, VmxWrite))
            return st;
        if (scritti)
            ++*scritti;
    }
    return 0;
}

}  // namespace lumera
