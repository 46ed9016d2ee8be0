#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/status.h"

#include <gtest/gtest.h>
#include <set>

using namespace lumera;

namespace {

struct Riga {
    const char* tipo;
    NumeroArchivio nome;       // the named number the callers write
    NumeroArchivio numero;     // the typed archive's
    QString codice;            // the typed archive's
    const RecordType* riga;    // the record type of the catalogue row under that number
    const RecordType* proprio;
    const char* codiceAtteso;
    const char* messaggioAtteso;
};

template <class R>
Riga riga(const char* tipo, NumeroArchivio nome, const char* codice, const char* messaggio)
{
    const ArchiveInfo* a = archiveByNumber(Archivio<R>::numero());
    return {tipo,          nome, Archivio<R>::numero(), Archivio<R>::codice(), a ? &a->recordType() : nullptr,
            &R::type(), codice, messaggio};
}

}  // namespace

// Each record type names its archive: the typed archive of a type opens the
// archive of that code, stands in the slot of the named number and reports
// under the name the user has always read. A slip would open or report the
// wrong archive.
TEST(Catalogue, EachRecordTypeNamesItsArchive)
{
    const Riga righe[] = {
        riga<RecPianoConti>("RecPianoConti", kArchivioPc, "pc", "piano conti"),
        riga<RecCt>("RecCt", kArchivioCt, "ct", "ct"),
        riga<RecAzienda>("RecAzienda", kArchivioAzienda, "dataz", "azienda"),
        riga<RecProgressivi>("RecProgressivi", kArchivioPr, "pr", "progressivi"),
        riga<RecIvaVendite>("RecIvaVendite", kArchivioIv, "iv", "iva vendite"),
        riga<RecIvaAcquisti>("RecIvaAcquisti", kArchivioIa, "ia", "iva acquisti"),
        riga<RecIvaCorrispettivi>("RecIvaCorrispettivi", kArchivioIc, "ic", "iva corrisp."),
        riga<RecMovContabili>("RecMovContabili", kArchivioMc, "mc", "mov. contabili"),
        riga<RecCodiciIva>("RecCodiciIva", kArchivioCiva, "civa", "codici iva"),
        riga<RecAutoPrimaNota>("RecAutoPrimaNota", kArchivioAx, "ax", "auto prima nota"),
        riga<RecSaldiIva>("RecSaldiIva", kArchivioSi, "si", "saldi iva"),
        riga<RecDocumenti>("RecDocumenti", kArchivioXx, "xx", "documenti"),
        riga<RecFatt>("RecFatt", kArchivioFa, "fa", "fatt."),
        riga<RecMagazzino>("RecMagazzino", kArchivioMa, "ma", "magazzino"),
        riga<RecMovimMagazzino>("RecMovimMagazzino", kArchivioMm, "mm", "movim. magazzino"),
        riga<RecAgente>("RecAgente", kArchivioAg, "ag", "agente"),
        riga<RecScadClientiRd>("RecScadClientiRd", kArchivioSd, "sd", "scad. clienti rd"),
        riga<RecScadClientiRb>("RecScadClientiRb", kArchivioSt, "st", "scad. clienti rb"),
        riga<RecScadFornitori>("RecScadFornitori", kArchivioSf, "sf", "scad. fornitori"),
        riga<RecCodiciPag>("RecCodiciPag", kArchivioCpag, "cpag", "codici pag."),
        riga<RecAgenda>("RecAgenda", kArchivioGg, "gg", "agenda"),
        riga<RecParametri>("RecParametri", kArchivioParam, "param", "parametri"),
        riga<RecModulo>("RecModulo", kArchivioModulo, "modulo", "modulo"),
        riga<RecSceltaModulo>("RecSceltaModulo", kArchivioSceltaModulo, "ssmod", "scelta modulo"),
        riga<RecTt>("RecTt", kArchivioTt, "tt", "tt"),
        riga<RecSchemaDocumento>("RecSchemaDocumento", kArchivioSh, "sh", "schema documento"),
        riga<RecBilancioCee>("RecBilancioCee", kArchivioCe, "ce", "bilancio cee"),
        riga<RecLifo>("RecLifo", kArchivioLf, "lf", "lifo"),
        riga<RecModuloRb>("RecModuloRb", kArchivioModrb, "modrb", "modulo rb"),
        riga<RecProdottoFinito>("RecProdottoFinito", kArchivioPf, "pf", "prodotto finito"),
        riga<RecComponente>("RecComponente", kArchivioCp, "cp", "componente"),
        riga<RecMovimentoComponenti>("RecMovimentoComponenti", kArchivioMp, "mp", "movimento componenti"),
        riga<RecFileFf>("RecFileFf", kArchivioFf, "ff", "file FF"),
    };
    std::set<int> numeri;
    for (const Riga& r : righe) {
        SCOPED_TRACE(r.tipo);
        EXPECT_EQ(r.numero, r.nome);
        EXPECT_EQ(r.codice, QString::fromLatin1(r.codiceAtteso));
        EXPECT_EQ(r.riga, r.proprio);
        EXPECT_EQ(archiveByCode(r.codice), archiveByNumber(r.numero));
        EXPECT_TRUE(testoErrore(1, int(Operazione::lettura), r.numero, 7)
                        .contains(QStringLiteral("\rArchivio: ") + QString::fromUtf8(r.messaggioAtteso) + u'\r'));
        numeri.insert(r.numero);
    }
    EXPECT_EQ(numeri.size(), catalogue().size());  // every row, each once
}

// The named operations are the lines the messages and the log have always
// shown.
TEST(Catalogue, NamedOperationsReadAsBefore)
{
    struct Caso {
        Operazione op;
        const char* riga;
    };
    const Caso casi[] = {
        {Operazione::creazione, "creazione archivi"},    {Operazione::apertura, "apertura file"},
        {Operazione::chiusura, "chiusura file"},         {Operazione::scrittura, "registrazione dati"},
        {Operazione::lettura, "lettura dati"},           {Operazione::cancellazione, "cancellazione dati"},
        {Operazione::eliminazione, "cancellazione archivi"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(testoErrore(14, int(c.op), kArchivioMa, 1948),
                  QStringLiteral("Errore:  14\rOperazione: %1\rArchivio: magazzino\rPosizione:  1948")
                      .arg(QString::fromUtf8(c.riga)));
}
