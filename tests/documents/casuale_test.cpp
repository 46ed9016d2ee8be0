// Random runs of document and stock operations, each from a fixed seed:
// documents of every kind issued, issued from previous ones, gathered into
// summary notes and invoices, revised and cancelled, with hand movements,
// their cancellation and transfers, in either warehouse. After every step
// the live totals must equal what the stock rebuild and the rebuild of
// balances compute, and no document may name a movement that is gone.
// A refused operation is a step like any other.

#include "documents/bollariepilogativa.h"
#include "documents/catena_fixture.h"
#include "documents/fatturariepilogativa.h"
#include "documents/vistadocumento.h"
#include "warehouse/magazzini.h"
#include "warehouse/movementlist.h"
#include "warehouse/movimentimanuali.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>

using namespace lumera;

namespace {

using documentstest::Catena;
using documentstest::RigaCatena;
using libritest::q;

constexpr int kPassi = 120;

// A stage of a stored document: its cancellation option, its revision kind
// and the number as typed with the register apart.
struct Stadio {
    int opzione = 0, tipo = 0;
    QString registro;
    int numero = 0;
};

// The revision kind of stage index `indice` of a record.
int tipoDelloStadio(int indice, const RecDocumenti& r)
{
    for (int tipo = 1; tipo <= kTipiDocumento; ++tipo)
        if (regoleDocumento(tipo).tipodocumento == indice)
            return indice == 6 && r.tipofattura == 1 ? 9 : tipo;
    return 0;
}

class Casuale : public Catena, public testing::WithParamInterface<std::uint32_t> {
protected:
    std::mt19937 caso;
    int numero = 100;
    std::ostringstream diario;

    int tra(int n) { return int(caso() % std::uint32_t(n)); }
    template <class T, std::size_t N>
    const T& uno(const T (&v)[N])
    {
        return v[tra(int(N))];
    }

    std::vector<RigaCatena> righe()
    {
        static const char* const codici[] = {"A", "B"};
        static const double prezzi[] = {10, 12.5, 7.3, 0.99};
        std::vector<RigaCatena> r;
        for (int n = 1 + tra(3); n > 0; --n)
            r.push_back({uno(codici), double(1 + tra(5)), uno(prezzi)});
        return r;
    }

    // Every stage of every stored document.
    std::vector<Stadio> stadi()
    {
        std::vector<Stadio> out;
        for (auto& [chiave, r] : all<RecDocumenti>(q("xx")))
            for (int opzione = 1; opzione <= kOpzioniDocumento; ++opzione) {
                const OpzioneDocumento& o = opzioneDocumento(opzione);
                const QString n = *campoNumeroDocumento(r, o.indice);
                if (n.isEmpty() || n == QLatin1String("riep."))
                    continue;
                Stadio s;
                s.opzione = opzione;
                s.tipo = tipoDelloStadio(o.indice, r);
                s.registro = o.conRegistro ? n.left(1) : QStringLiteral("1");
                s.numero = n.right(5).toInt();
                out.push_back(s);
            }
        return out;
    }

    void emissione()
    {
        const int tipo = 1 + tra(kTipiDocumento);
        const char* parte = "Bianchi Spa";
        if (tipo == 5 || tipo == 11 || tipo == 12)
            parte = "Alfa Srl";
        else if (tipo == 6)
            parte = tra(2) ? "Alfa Srl" : "Rossi Mario";
        else if (tipo == kTipoCorrispettivo)
            parte = "";
        else if (tra(3) == 0)
            parte = "Rossi Mario";
        const int n = ++numero;
        RegistrazioneDocumento r = nuovo(tipo, n, parte, righe());
        // Now and then in a foreign currency.
        if (tra(6) == 0) {
            r.estera = r.totali.estera = true;
            r.cambio = 1.5;
            r.siglavaluta = q("USD");
        }
        const EsitoDocumento e = registraDocumento(r);
        fake->clear();
        diario << "issue " << tipo << " " << n << (e.registrato() ? "" : " refused") << "\n";
    }

    void successivo()
    {
        static const int indici[] = {0, 1, 2, 3, 5, 4, 10};  // option 1..6 of the previous document
        std::vector<std::pair<int, int>> candidati;  // option, number
        for (const Stadio& s : stadi())
            for (int p = 1; p <= kTipiPrecedenti; ++p)
                if (opzioneDocumento(s.opzione).indice == indici[p])
                    candidati.push_back({p, s.numero});
        if (candidati.empty())
            return emissione();
        const auto [precedente, n] = candidati[std::size_t(tra(int(candidati.size())))];
        std::vector<int> seguenti;
        for (int s : tipoPrecedente(precedente).successivi)
            if (s)
                seguenti.push_back(s);
        const int succ = seguenti[std::size_t(tra(int(seguenti.size())))];
        const int nuovo = ++numero;
        const EsitoEmissione e = daPrecedente(precedente, n, succ, nuovo);
        diario << "from " << precedente << " " << n << " issue " << succ << " " << nuovo
               << (e.registrato() ? "" : " refused") << "\n";
    }

    void bollaRiepilogativa()
    {
        const SorgenteBolla tipo = tra(2) ? SorgenteBolla::Conferma : SorgenteBolla::Proforma;
        const ElencoSorgenti elenco = elencoSorgenti(q("00100"), tipo, Edition::Euro);
        BollaRiepilogativa b;
        caricaSlot(b.documento, civa, kPosizioneSlotBolla);
        b.documento.nomeparte = q("Bianchi Spa");
        b.documento.numero = QString::number(++numero);
        b.documento.data = q("15/03/2002");
        b.totali = regoleTotali(parametri(), Edition::Euro);
        for (const QString& r : elenco.righe)
            if (tra(3))
                b.chiavi.push_back(r.right(8));
        if (b.chiavi.empty())
            return successivo();
        const EsitoBolla e = registraBollaRiepilogativa(b);
        fake->clear();
        diario << "summary note " << numero << " of " << b.chiavi.size() << (e.registrato() ? "" : " refused") << "\n";
    }

    void fatturaRiepilogativa()
    {
        FatturaRiepilogativa f;
        caricaSlot(f.documento, civa, kPosizioneSlotFattura);
        f.documento.nomeparte = q(tra(2) ? "Bianchi Spa" : "Rossi Mario");
        f.documento.registro = q("1");
        f.documento.numero = QString::number(++numero);
        f.documento.data = q("15/03/2002");
        f.totali = regoleTotali(parametri(), Edition::Euro);
        const EsitoFattura e = registraFatturaRiepilogativa(f);
        fake->clear();
        diario << "summary invoice " << numero << (e.registrato() ? "" : " refused") << "\n";
    }

    void revisione()
    {
        const std::vector<Stadio> s = stadi();
        if (s.empty())
            return emissione();
        const Stadio& d = s[std::size_t(tra(int(s.size())))];
        const int cambio = tra(5);
        const RigaCatena nuova = righe().front();
        const EsitoDocumento e = rivedi(d.tipo, d.numero, [&](Documento& doc) {
            int ultima = 0;
            for (int n = 1; n <= kRigheDocumento; ++n)
                if (!doc.codici[std::size_t(n)].isEmpty())
                    ultima = n;
            const auto u = std::size_t(ultima);
            switch (cambio) {
            case 0:
                doc.quantitarighe[1] = nuova.quantita;
                break;
            case 1:
                doc.prezzi[1] = nuova.prezzo;
                break;
            case 2:
                documentstest::riga(doc, ultima + 1, nuova.codice, nuova.quantita, nuova.prezzo, "22",
                                    nuova.codice == std::string("A") ? "00040" : "00041");
                break;
            case 3:
                if (ultima > 1) {
                    doc.codici[u].clear();
                    doc.descrizioni[u].clear();
                    doc.codiciiva[u].clear();
                    doc.quantitarighe[u] = doc.prezzi[u] = doc.importi[u] = 0;
                }
                break;
            default:
                doc.descrizioni[1] = q("Riga cambiata");
                break;
            }
        });
        diario << "revise " << d.tipo << " " << d.numero << " change " << cambio << (e.registrato() ? "" : " refused")
               << "\n";
    }

    void annullamento()
    {
        const std::vector<Stadio> s = stadi();
        if (s.empty())
            return emissione();
        const Stadio& d = s[std::size_t(tra(int(s.size())))];
        const EsitoAnnullaDocumento e = annulla(d.opzione, d.numero, d.registro.toLatin1().constData());
        diario << "cancel " << d.opzione << " " << d.numero << (e == EsitoAnnullaDocumento::Annullato ? "" : " refused")
               << "\n";
    }

    void movimentoManuale()
    {
        MovimentoManuale m;
        m.tipo = TipoManuale(tra(5));
        m.conto = q(gruppoCarico(m.tipo) ? "Alfa Srl" : "Bianchi Spa");
        m.data = q("15/03/2002");
        m.numerodocumento = QString::number(++numero);
        m.articolo = q(tra(2) ? "A" : "B");
        m.quantita = double(1 + tra(4));
        m.prezzo = 3.25;
        m.valore = valoreMovimento(m.prezzo, *m.quantita, m.sconti);
        const EsitoMovimentoManuale e = registraMovimentoManuale(m);
        fake->clear();
        diario << "hand movement " << int(m.tipo) << (e.fatto() ? "" : " refused") << "\n";
    }

    void annullaMovimentoManuale()
    {
        std::set<QString> nominati;
        for (const auto& [k, r] : all<RecDocumenti>(q("xx")))
            for (const QString& m : r.movimentomagazzino)
                nominati.insert(m);
        QStringList liberi;
        for (const auto& [k, m] : all<RecMovimMagazzino>(q("mm")))
            if (!nominati.count(k))
                liberi << k;
        if (liberi.isEmpty())
            return movimentoManuale();
        const QString chiave = liberi[tra(int(liberi.size()))];
        const EsitoAnnullamentoMovimenti e = annullaMovimenti({chiave});
        fake->clear();
        diario << "hand cancellation " << chiave.toStdString() << (e.stato == VmxOk ? "" : " failed") << "\n";
    }

    void trasferimento()
    {
        const int da = 1 + tra(2);
        const EsitoMagazzini e = trasferisci({da, 3 - da, q(tra(2) ? "A" : "B"), double(1 + tra(4))});
        fake->clear();
        diario << "transfer from " << da << (e.esito == EsitoMagazzini::Fatto ? "" : " refused") << "\n";
    }

    void passo()
    {
        switch (tra(20)) {
        case 0: case 1: case 2: case 3: emissione(); break;
        case 4: case 5: case 6: case 7: successivo(); break;
        case 8: bollaRiepilogativa(); break;
        case 9: fatturaRiepilogativa(); break;
        case 10: case 11: case 12: revisione(); break;
        case 13: case 14: case 15: annullamento(); break;
        case 16: movimentoManuale(); break;
        case 17: annullaMovimentoManuale(); break;
        case 18: trasferimento(); break;
        default:
            inUso(tra(2) ? "01" : "02");
            diario << "warehouse " << contesto().sessione.codicemagazzino.toStdString() << "\n";
            break;
        }
    }
};

TEST_P(Casuale, LiveTotalsEqualTheRebuildsAfterEveryStep)
{
    caso.seed(GetParam());
    putCounter(q("bv"), 0);
    // Half the runs with credit notes that take no goods back.
    parametri().resonotacredito = GetParam() % 2 ? 1 : 0;
    for (int i = 0; i < kPassi && !HasFailure(); ++i) {
        passo();
        magazzinoCoerente(diario.str());
        contiCoerenti(diario.str());
    }
}
INSTANTIATE_TEST_SUITE_P(Semi, Casuale, testing::Values(1u, 2u, 3u, 20020315u));

}  // namespace
