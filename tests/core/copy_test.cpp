// Record copies: the write copy becomes the read copy and the two share
// nothing afterwards; the parameter copy keeps the carriers' element 0; the
// article clear empties every price list.

#include "core/copy.h"

#include "../company/record_values.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace lumera;
using lumera::test::riempiRecord;

namespace {

struct Caso {
    const char* nome;
    std::function<std::unique_ptr<Record>()> nuovo;
    std::function<void(const Record&, Record&)> copia;
};

template <class R>
Caso caso(const char* nome, void (*fn)(const R&, R&))
{
    return {nome, [] { return std::unique_ptr<Record>(new R); },
            [fn](const Record& a, Record& b) { fn(static_cast<const R&>(a), static_cast<R&>(b)); }};
}

// Changes every field and element of a record in place.
void altera(Record& r)
{
    for (const FieldDesc& f : r.recordType().fields) {
        for (int i = 0; i < f.count; ++i) {
            switch (f.kind) {
            case FieldKind::String: f.at<QString>(r)[i].append(QLatin1Char('!')); break;
            case FieldKind::Double: f.at<double>(r)[i] += 1; break;
            case FieldKind::Integer: f.at<std::int16_t>(r)[i] += 1; break;
            case FieldKind::Long: f.at<std::int32_t>(r)[i] += 1; break;
            }
        }
    }
}

}  // namespace

TEST(Copy, WholeRecordCopiesShareNothing)
{
    const Caso casi[] = {
        caso<RecPianoConti>("copiaconto", copiaconto),
        caso<RecMagazzino>("copiaarticolo", copiaarticolo),
        caso<RecDocumenti>("copiadocumento", copiadocumento),
        caso<RecScadClientiRd>("copiascadenzacliente", copiascadenzacliente),
        caso<RecScadFornitori>("copiascadenzafornitore", copiascadenzafornitore),
        caso<RecAgente>("copiaagente", copiaagente),
        caso<RecComponente>("copiacomponente", copiacomponente),
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto lettura = c.nuovo();
        auto scrittura = c.nuovo();
        auto originale = c.nuovo();
        riempiRecord(*lettura, 1);
        riempiRecord(*originale, 1);
        riempiRecord(*scrittura, 2);  // left over from another record
        const RecordType& t = lettura->recordType();

        c.copia(*lettura, *scrittura);
        EXPECT_TRUE(t.equal(*lettura, *scrittura));

        // Changing the read copy afterwards leaves the write copy alone...
        altera(*lettura);
        EXPECT_TRUE(t.equal(*scrittura, *originale));
        // ...and changing the write copy leaves the read copy alone.
        riempiRecord(*lettura, 1);
        altera(*scrittura);
        EXPECT_TRUE(t.equal(*lettura, *originale));
    }
}

TEST(Copy, AgentPaidChangesOnlyTheMark)
{
    RecAgente lettura, scrittura;
    riempiRecord(lettura, 3);
    copiaagente(lettura, scrittura);
    scrittura.pagata = QStringLiteral("p");
    for (const FieldDesc& f : RecAgente::type().fields) {
        if (f.name == u"pagata")
            continue;
        if (f.kind == FieldKind::String)
            EXPECT_EQ(*f.at<QString>(scrittura), *f.at<QString>(lettura)) << f.name.toStdString();
        else
            EXPECT_EQ(*f.at<double>(scrittura), *f.at<double>(lettura)) << f.name.toStdString();
    }
}

TEST(Copy, ParametersKeepCarriersElementZeroAndWriteReservedFieldsEmpty)
{
    RecParametri parametri, scrittura;
    riempiRecord(parametri, 4);
    parametri.vettore[0] = QStringLiteral("Bartolini");
    parametri.indirizzovettore[0] = QStringLiteral("Via Emilia 1");
    parametri.colli[0] = QStringLiteral("Scatole");
    riempiRecord(scrittura, 5);  // stale edit copy

    copiaparametri(parametri, scrittura);

    const RecordType& t = RecParametri::type();
    for (const FieldDesc& f : t.fields) {
        SCOPED_TRACE(f.name.toStdString());
        const int n = f.number;
        const bool riservato = (n >= 47 && n <= 54) || (n >= 56 && n <= 64) || n >= 67;
        for (int i = 0; i < f.count; ++i) {
            const bool vuoto = riservato || (n == 66 && i == 0);
            switch (f.kind) {
            case FieldKind::String:
                EXPECT_EQ(f.at<QString>(scrittura)[i], vuoto ? QString() : f.at<QString>(parametri)[i]) << i;
                break;
            case FieldKind::Double:
                EXPECT_EQ(f.at<double>(scrittura)[i], vuoto ? 0.0 : f.at<double>(parametri)[i]);
                break;
            case FieldKind::Integer:
                EXPECT_EQ(f.at<std::int16_t>(scrittura)[i], vuoto ? 0 : f.at<std::int16_t>(parametri)[i]);
                break;
            case FieldKind::Long:
                EXPECT_EQ(f.at<std::int32_t>(scrittura)[i], vuoto ? 0 : f.at<std::int32_t>(parametri)[i]);
                break;
            }
        }
    }

    // The reminder letter changes only its own fields: the first carrier and
    // package description are still there when it writes the record back.
    scrittura.saltorighe = 3;
    scrittura.testosollecito[1] = QStringLiteral("Egregio cliente,");
    EXPECT_EQ(scrittura.vettore[0], QStringLiteral("Bartolini"));
    EXPECT_EQ(scrittura.indirizzovettore[0], QStringLiteral("Via Emilia 1"));
    EXPECT_EQ(scrittura.colli[0], QStringLiteral("Scatole"));
    EXPECT_EQ(parametri.testosollecito[1], QStringLiteral("4 testosollecito.1 à€"));

    // No sharing either way.
    parametri.vettore[50] = QStringLiteral("X");
    EXPECT_NE(scrittura.vettore[50], QStringLiteral("X"));
}

TEST(Copy, ArticleClearEmptiesEveryPriceList)
{
    RecMagazzino articolo;
    riempiRecord(articolo, 6);
    pulisciarticolo(articolo);
    const RecMagazzino vuoto;
    EXPECT_TRUE(RecMagazzino::type().equal(articolo, vuoto));
    for (int i = 1; i <= 50; ++i)
        EXPECT_EQ(articolo.listino[std::size_t(i)], 0.0) << i;
    EXPECT_TRUE(articolo.codice.isEmpty());
    EXPECT_TRUE(articolo.descrizione.isEmpty());
    EXPECT_EQ(articolo.esistenza, 0.0);
}
