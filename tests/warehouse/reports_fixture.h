#pragma once
// A company-year with an empty "ma" for the warehouse lists, articles
// written straight into it, and a recording printer.

#include "core/archives.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "printing/print_fixture.h"
#include "support/books_fixture.h"
#include "warehouse/lifo/strati.h"

#include <QDate>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace reporttest {

using namespace lumera;

inline QString q(const char* s) { return QString::fromUtf8(s); }
inline QString b(int n) { return QString(n, QLatin1Char(' ')); }
inline QString dx(const QString& t, int n) { return b(n - int(t.size())) + t; }
inline QString sx(const QString& t, int n) { return t + b(n - int(t.size())); }
inline QString oggi() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }

class Liste : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"ma"});
        Contesto& c = contesto();
        c.sessione.codicemagazzino = q("01");
        c.sessione.numeromagazzini = 3;
        c.sessione.ragionesocialeInUso = q("Ditta Prova S.r.l.");
        c.sessione.edizione = Edition::Euro;
        c.stampa.caratterestampa = q("Courier New");
        c.stampa.dimensionecarattere = 10;
        c.stampa.righepagina = 65;
        installaUscitaStampa(&uscita);
    }
    void TearDown() override
    {
        testhooks::setHook(nullptr);
        installaUscitaStampa(nullptr);
        Books::TearDown();
    }

    // Article `codice` of warehouse `magazzino`, changed by `cambia`.
    void articolo(int magazzino, const QString& codice, const std::function<void(RecMagazzino&)>& cambia = {})
    {
        RecMagazzino r;
        r.codice = codice;
        r.descrizione = q("Articolo ") + codice;
        if (cambia)
            cambia(r);
        put(q("ma"), chiaveArticolo(magazzino, codice), r);
    }

    QStringList righe() const { return uscita.righeStampate(); }
    std::vector<QStringList> pagine() const { return uscita.pagineStampate(); }

    test::UscitaProva uscita;
};

// The same with "cp" and "mp", today 15/03/2005: components (a "Bullone M6"
// of "VITI" in "PZ", changed by `cambia`) and their movements.
class ConComponenti : public Liste {
protected:
    void SetUp() override
    {
        Liste::SetUp();
        createArchives({"cp", "mp"});
        contesto().sessione.dataoggi = q("15/03/2005");
        contesto().sessione.mascheradata = q("__/__/2005");
    }
    void componente(const char* codice, const std::function<void(RecComponente&)>& cambia = {})
    {
        RecComponente c;
        c.descrizione = q("Bullone M6");
        c.unitamisura = q("PZ");
        c.categoria = q("VITI");
        if (cambia)
            cambia(c);
        put(q("cp"), q(codice), c);
    }
    void movimento(int n, const char* codice, const char* data, double carico, double valore, double scarico)
    {
        RecMovimentoComponenti m;
        m.codicecomponente = q(codice);
        m.datamovimento = q(data);
        m.carico = carico;
        m.valorecarico = valore;
        m.scarico = scarico;
        put(q("mp"), QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')), m);
    }
};

using Righe = std::vector<std::pair<double, double>>;

// Layers 1, 2, ... of (quantity, price).
inline StratiLifo strati(const Righe& righe)
{
    StratiLifo s;
    int i = 1;
    for (const auto& [quantita, prezzo] : righe)
        s.strato[size_t(i++)] = {Money::fromDouble(quantita), prezzo};
    return s;
}

// The same with the working year's "lf" and counter "mm".
class ConLifo : public Liste {
protected:
    void SetUp() override
    {
        Liste::SetUp();
        createArchives({"lf"});
        putCounter(q("mm"), 1);
    }
    static QString nomeCorrente()
    {
        const Sessione& s = contesto().sessione;
        return nomeArchivio(s.cartelladati, q("lf"), s.annolavoro, s.codiceazienda);
    }
    // Every record of an "lf" by name (none when it cannot be opened).
    static std::map<QString, RecLifo> lifo(const QString& nome)
    {
        std::map<QString, RecLifo> out;
        ArchivioAperto lf;
        if (lf.apri(nome) != VmxOk)
            return out;
        RecLifo r;
        scorri(lf.h, 0, r, [&](const QString&, const QString& k) {
            out[k] = r;
            return true;
        });
        return out;
    }
    static void scriviLifo(const QString& nome, const QString& chiave, const RecLifo& r)
    {
        ArchivioAperto lf;
        ASSERT_EQ(lf.apri(nome), VmxOk);
        ASSERT_EQ(VmxPut(lf.h, chiave, r, VmxWrite), VmxOk);
    }
};

}  // namespace reporttest
