#include "yearend/bilanciocee.h"

#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/edition.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "core/records.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "spreadsheet/foglio.h"

#include <cmath>

namespace lumera {

namespace {

constexpr int kPosAperturaCe = 2322;

// The statutory scheme, blanks kept: the texts line up in a fixed-pitch font.
const VoceCee kVoci[kRigheBilancioCee] = {
    {"A)         Crediti v/soci per. vers. ancora dovuti", false},
    {"B)         Immobilizzazioni                       ", true},
    {"  I        Immateriali                            ", true},
    {"     1)    Costi d'impianto e di ampliamento      ", false},
    {"           meno: fondo ammortamento               ", false},
    {"     2)    Costi di ricerca, di sviluppo e pubbl.", false},
    {"     3)    Diritti di brevetto ind. e utilizzazione", false},
    {"     4)    Concessioni, licenze, marchi e diritti ", false},
    {"     5)    Avviamento                             ", false},
    {"     6)    Immobilizzazioni in corso e acconti    ", false},
    {"", true},
    {"  II       Materiali                              ", true},
    {"     1)    Terreni e fabbricati                   ", false},
    {"           meno: fondo di ammortamento             ", false},
    {"     2)    Impianti e macchinari                  ", false},
    {"           meno: fondo di ammortamento             ", false},
    {"     3)    Attrezzature industriali e commerciali ", false},
    {"           meno: fondo di ammortamento            ", false},
    {"     4)    Altri beni                            ", false},
    {"           meno: fondo di ammortamento            ", false},
    {"     5)    Immobilizzazioni in corso e acconti    ", false},
    {"", true},
    {"  III      Finanziarie                            ", true},
    {"     1)    Partecipazioni in:         ", true},
    {"       a)  Imprese controllate                    ", false},
    {"       b)  Imprese collegate                      ", false},
    {"       c)  Altre imprese                          ", false},
    {"           meno: fondo svalutazione partecipazioni", false},
    {"     2)    Crediti:                               ", true},
    {"       a)  Verso imprese controllate              ", false},
    {"       b)  Verso imprese collegate                ", false},
    {"       c)  Verso controllanti                     ", false},
    {"       d)  Verso altri                            ", false},
    {"     3)    Altri titoli                           ", false},
    {"     4)    Azioni proprie                         ", false},
    {"           Totale immobilizzazioni", true},
    {"C)         Attivo circolante                      ", true},
    {"  I        Rimanenze                              ", true},
    {"     1)    Materie prime, sussidiarie e di consumo", false},
    {"     2)    Prodotti in corso di lavoraz. e semil.", false},
    {"     3)    Lavori in corso su ordinazione         ", false},
    {"     4)    Prodotti finiti e merci                ", false},
    {"     5)    Acconti                                ", false},
    {"", true},
    {"  II       Crediti                                ", true},
    {"     1)    Verso clienti                          ", false},
    {"           meno: sfondo svalutazione crediti      ", false},
    {"     2)    Verso imprese controllate       ", false},
    {"     3)    Verso imprese collegate                ", false},
    {"     4)    Verso controllanti                     ", false},
    {"     5)    Verso altri                            ", false},
    {"", true},
    {"  III      Attività finanziarie che non cost. immob.", true},
    {"     1)    Partecipazioni in imprese controllate  ", false},
    {"     2)    Partecipazioni in imprese collegate    ", false},
    {"     3)    Altre partecipazioni                   ", false},
    {"     4)    Azioni proprie                         ", false},
    {"     5)    Altri titoli                           ", false},
    {"", true},
    {"  IV       Disponibilità liquide                  ", true},
    {"     1)    Depositi bancari e postali             ", false},
    {"     2)    Assegni                                ", false},
    {"     3)    Denaro e valori in cassa               ", false},
    {"", true},
    {"D)         Ratei e risconti                      ", true},
    {"           Ratei attivi                           ", false},
    {"           Risconti attivi                        ", false},
    {"", true},
    {"", true},
    {"           Totale attivo", true},
    {"", true},
    {"", true},
    {"A)         Patrimonio netto                       ", true},
    {"  I        Capitale                               ", false},
    {"  II       Riserva da sovrapprezzo delle azioni   ", false},
    {"  III      Riserva di rivalutazione               ", false},
    {"  IV       Riserva legale                         ", false},
    {"  V        Riserva per azioni proprie in portafogl.", false},
    {"  VI       Riserve statutarie                     ", false},
    {"  VII      Altre riserve                          ", false},
    {"  VIII     Utili (perdite) portati a nuovo        ", true},
    {"  IX       Utile (perdita) d'esercizio            ", true},
    {"           Totale", true},
    {"B)         Fondi per rischi ed oneri              ", true},
    {"      1)   Fondi di trattamento di quiescienza    ", false},
    {"      2)   Fondi per imposte                      ", false},
    {"      3)   Altri accantonamenti                   ", false},
    {"           Totale", true},
    {"C)         Trattamento di fine rapporto di lavoro ", false},
    {"", true},
    {"D)         Debiti                                 ", true},
    {"      1)   Obbligazioni                           ", false},
    {"      2)   Obbligazioni convertibili              ", false},
    {"      3)   Debiti verso banche                    ", false},
    {"      4)   Debiti verso altri finanziatori        ", false},
    {"      5)   Acconti                                ", false},
    {"      6)   Debiti verso fornitori                 ", false},
    {"      7)   Debiti rappresentanti da titoli credito", false},
    {"      8)   Debiti verso imprese controllate       ", false},
    {"      9)   Debiti verso imprese collegate         ", false},
    {"     10)   Debiti verso controllanti              ", false},
    {"     11)   Debiti tributari                       ", false},
    {"     12)   Debiti verso ist.prev.sicur.sociale    ", false},
    {"     13)   Altri debiti                           ", false},
    {"           Totale", true},
    {"E)         Ratei e risconti                       ", true},
    {"           Ratei passivi                          ", false},
    {"           Risconti passivi                       ", false},
    {"", true},
    {"", true},
    {"           Totale passivo ", true},
    {"", true},
    {"", true},
    {"A)         Valore della produzione                ", true},
    {"   1)      Ricavi delle vendite e delle prestazioni", false},
    {"   2)      Variaz.delle riman.prodotti in c/lavoraz.", false},
    {"   3)      Variazione dei lavori in corso su ordin.", false},
    {"   4)      Incrementi di immob. per lavori interni", false},
    {"   5)      Altri ricavi e proventi                ", false},
    {"           Totale valore della produzione (A)", true},
    {"B)         Costi della produzione                 ", true},
    {"   6)      Per materie prima, suss., consumo e merci", false},
    {"   7)      Per servizi                            ", false},
    {"   8)      Per godimento di beni di terzi         ", false},
    {"   9)      Per il personale                       ", true},
    {"     a)    Salari e stipendi                      ", false},
    {"     b)    Oneri sociali                          ", false},
    {"     c)    Trattamento di fine rapporto           ", false},
    {"     d)    Trattamento di quescienza e simili     ", false},
    {"     e)    Altri costi                            ", false},
    {"  10)      Ammortamenti e svalutazioni            ", true},
    {"     a)    Ammortamento delle immobil. immateriali  ", false},
    {"     b)    Ammortamento delle immobil. materiali  ", false},
    {"     c)    Altre svalutazioni delle immobilizzaz. ", false},
    {"     d)    Svalutazioni dei crediti               ", false},
    {"  11)      Variaz. rimanenze materie prime, suss.", false},
    {"  12)      Accantonamento per rischi              ", false},
    {"  13)      Altri accantonamenti                   ", false},
    {"  14)      Oneri diversi di gestione              ", false},
    {"           Totale", true},
    {"C)         Proventi e oneri finanziari            ", true},
    {"  15)      Proventi da partecipazioni             ", false},
    {"  16)      Altri proventi finanziari:             ", false},
    {"     a)    da crediti iscritti nelle immobilizzaz.", false},
    {"     b)    da titoli iscritti nelle immobilizzaz. ", false},
    {"     c)    da titoli iscritti nell'attivo circol. ", false},
    {"     d)    proventi diversi dai precedenti        ", false},
    {"  17)      Interessi e altri oneri finanziari     ", false},
    {"           Totale proventi e oneri finanziari", true},
    {"D)         Rettifiche di valore di att. finanziarie", true},
    {"  18)      Rivalutazioni:                         ", false},
    {"     a)    di partecipazioni                      ", false},
    {"     b)    di immobilizzazioni finanziarie        ", false},
    {"     c)    di titoli iscritti nell'attivo circol. ", false},
    {"  19)      Svalutazioni:                          ", true},
    {"     a)    di partecipazioni                      ", false},
    {"     b)    di immobilizzazioni finanziarie        ", false},
    {"     c)    di titoli iscritti nell'attivo circol.", false},
    {"           Totale rettifiche di valore att. dinanz.", true},
    {"E)         Proventi e oneri straordinari          ", true},
    {"  20)      Proventi con separata indicazione      ", false},
    {"  21)      Oneri con separata indicazione         ", false},
    {"           Totale delle partite straordinarie", true},
    {"Risultato prima delle imposte (A-B+C+D+E)", true},
    {"  22)      Imposte sul reddito dell'esercizio     ", true},
    {"", true},
    {"  23)      Risultato d'esercizio                  ", true},
    {"  24)      Rettifiche di valore                   ", true},
    {"  25)      Accantonamenti                         ", true},
    {"  26)      Utile (perdita) dell'esercizio         ", true},
};

}  // namespace

const VoceCee& voceCee(int riga) { return kVoci[riga - 1]; }

QString testoVoceCee(int riga) { return QString::fromUtf8(kVoci[riga - 1].testo); }

MappaturaCee leggiMappaturaCee()
{
    MappaturaCee m;
    ArchivioProprio<RecBilancioCee> ce;
    if (ce.apri(kPosAperturaCe) != VmxOk)
        return m;
    for (int n = 1; n <= kRigheBilancioCee; ++n)
        if (const Letto<RecBilancioCee> r = ce.leggi(chiaveBilancioCee(n)); r.trovato())
            m[size_t(n - 1)] = r.record.descrizioneconto;
    return m;
}

int primaVoceSconosciuta(const MappaturaCee& m)
{
    for (int n = 1; n <= kRigheBilancioCee; ++n) {
        const QString& t = m[size_t(n - 1)];
        if (!t.isEmpty() && !cercaConto(t).trovata())
            return n;
    }
    return 0;
}

bool registraMappaturaCee(const MappaturaCee& m)
{
    ArchivioProprio<RecBilancioCee> ce;
    if (ce.apri(kPosAperturaCe) != VmxOk)
        return false;
    return inUnita([&] {
        for (int n = 1; n <= kRigheBilancioCee; ++n) {
            RecBilancioCee r;
            r.voce = testoVoceCee(n);
            r.descrizioneconto = m[size_t(n - 1)];
            if (const int s = ce.scrivi(chiaveBilancioCee(n), r, kPosScritturaCee); s != VmxOk)
                return s;
        }
        return int(VmxOk);
    }) == VmxOk;
}

// ---- The build ------------------------------------------------------------------

namespace {

constexpr int kGiallo = 8454143;
constexpr int kC = 3, kD = 4, kE = 5;

// Lines whose amount is a gross value or its fund, in column C.
bool inColonnaC(int n)
{
    return n == 4 || n == 5 || (n >= 12 && n <= 20) || n == 27 || n == 28 || n == 46 || n == 47;
}

void titolo(ModelloFoglio& f, int riga, const QString& testo)
{
    f.CellText(riga, 1, testo);
    f.GoToCell(riga, 1);
    f.ApplyFont(QStringLiteral("Arial"), 10, true, false, false, false, kBlu, false, false);
}

void riga(ModelloFoglio& f, int r)
{
    f.GoToCell(r, 1);
    f.InsertCells(3);
}

void bordoSotto(ModelloFoglio& f, int r, int c, int stile)
{
    f.GoToCell(r, c);
    f.ApplyBorder(-1, -1, -1, -1, stile, 0, -1, 4, 4, 4, 4);
}

}  // namespace

void costruisciBilancioCee(ModelloFoglio& f)
{
    const Sessione& s = contesto().sessione;
    const QString nome = QStringLiteral("Bilancio ") + s.annolavoro;
    f.WorkbookTitle(nome);
    f.SheetLabel(1, nome);
    f.SelectCells(1, 1, 300, 5);
    f.ApplyFont(QStringLiteral("Courier New"), 9, false, false, false, false, 0, false, false);
    f.SetColumnWidths(1, 1, 13535);
    f.SetColumnWidths(2, 2, 7865);
    f.SetColumnWidths(3, 5, 3915);
    const QString formato = profiloEdizione(s.edizione).mascheraTotaleFoglio(QStringLiteral("#.##0,00"));
    auto formati = [&](int r) {
        for (int c = kC; c <= kE; ++c) {
            f.GoToCell(r, c);
            f.SelectionNumberFormat(formato);
        }
    };

    // Fill pass: ce line n on sheet row n.
    {
        ArchivioProprio<RecBilancioCee> ce;
        const bool aperto = ce.apri(kPosAperturaCe) == VmxOk;
        for (int n = 1; n <= kRigheBilancioCee; ++n) {
            const Letto<RecBilancioCee> letto = aperto ? ce.leggi(chiaveBilancioCee(n)) : Letto<RecBilancioCee>{};
            const RecBilancioCee& r = letto.record;
            if (letto.trovato()) {
                f.CellText(n, 1, testoVoceCee(n));
                f.CellText(n, 2, r.descrizioneconto);
                const RicercaConto conto = cercaConto(r.descrizioneconto);
                double saldo = conto.trovata() ? conto.voce.saldo : 0;
                if (!conto.trovata() && !r.descrizioneconto.isEmpty()) {
                    ui().beep();
                    ui().message(QStringLiteral("La voce ") + r.descrizioneconto
                                     + QStringLiteral(" non è registrata nel piano dei conti"),
                                 QStringLiteral("Attenzione"), Icon::Exclamation);
                }
                // The statutory form shows each heading's amount as a positive figure.
                saldo = std::abs(saldo);
                if (n == 1) {
                    f.CellNumber(n, kD, 0);
                    f.CellNumber(n, kE, saldo);
                } else {
                    f.CellNumber(n, inColonnaC(n) ? kC : kD, saldo);
                }
            }
            formati(n);
        }
    }

    // Rows that space the sections out, each counted as the ones before left the sheet.
    for (const int r : {1, 12, 24, 40, 41, 49, 58, 67, 73, 93, 99, 117, 133, 154, 164, 175, 180, 182, 188})
        riga(f, r);
    for (const int c : {kD, kE})
        for (const int r : {11, 23, 38, 48, 57, 65, 71, 76, 91, 97, 115, 120, 131, 152, 162, 173, 178})
            bordoSotto(f, r, c, 2);
    for (const int r : {79, 123, 189})
        bordoSotto(f, r, kE, 6);
    riga(f, 1);
    titolo(f, 1, QStringLiteral("STATO PATRIMONIALE"));
    riga(f, 125);
    titolo(f, 127, QStringLiteral("CONTO ECONOMICO"));
    f.CellText(2, kD, QStringLiteral("Tot. intermedio"));
    f.CellText(2, kE, QStringLiteral("      Totale"));
    riga(f, 156);
    riga(f, 156);
    f.CellText(157, 1, QStringLiteral("Diff. tra valore e costi della produzione (A-B)"));
    // The added rows show their totals like every other.
    for (const int r : {2, 13, 25, 41, 42, 50, 59, 68, 74, 94, 100, 118, 125, 135, 156, 157, 158, 168, 179, 184, 186, 192})
        formati(r);

    // The severance indemnity stands among the totals; the charges are negated.
    f.CellNumber(101, kE, f.CellNumber(101, kD));
    f.CellNumber(101, kD, 0);
    for (const int r : {166, 175, 176, 177, 182})
        f.CellNumber(r, kD, f.CellNumber(r, kD) * -1);
    const std::pair<int, int> gialle[] = {{91, kD}, {92, kD}, {187, kE}, {190, kE}, {191, kE}};
    for (const auto& [r, c] : gialle) {
        f.GoToCell(r, c);
        f.ApplyFill(1, kGiallo, 0);
    }

    // B.III's total stands on its last row, so that the fixed assets' row
    // holds the total of B and the total assets count each part once.
    const std::pair<const char*, const char*> formule[] = {
        {"D7", "c6-c7"},
        {"D17", "c16-c17"},
        {"D19", "c18-c19"},
        {"D21", "c20-c21"},
        {"D23", "c22-c23"},
        {"D32", "c31-c32"},
        {"D54", "c53-c54"},
        {"E13", "sum(d3:d12)"},
        {"E25", "sum(d16:d24)"},
        {"E39", "sum(d29:d39)"},
        {"E40", "e13+e25+e39"},
        {"E50", "sum(d45:d49)"},
        {"E59", "sum(d53:d58)"},
        {"E67", "sum(d62:d66)"},
        {"E73", "sum(d70:d72)"},
        {"E78", "sum(d76:d77)"},
        {"E80", "e3+e40+e50+e59+e67+e73+e78"},
        {"E93", "sum(d84:d92)"},
        {"E99", "sum(d96:d98)"},
        {"E117", "sum(d104:d116)"},
        {"E122", "sum(d120:d121)"},
        {"E124", "sum(e84:e122)"},
        {"E134", "sum(d129:d133)"},
        {"E155", "sum(d137:d154)"},
        {"E157", "e134-e155"},
        {"E167", "sum(d160:d166)"},
        {"E178", "sum(d170:d177)"},
        {"E183", "sum(d181:d182)"},
        {"E185", "e134-e155+e167+e178+e183"},
        {"E189", "e185-e187"},
        {"E193", "e189+e190+e191"},
    };
    for (const auto& [cella, formula] : formule) {
        AreaCelle a;
        ModelloFoglio::leggiRiferimento(QString::fromLatin1(cella), a);
        f.CellFormula(a.primaRiga, a.primaColonna, QString::fromLatin1(formula));
    }
    f.GoToCell(1, 2);
}

}  // namespace lumera
