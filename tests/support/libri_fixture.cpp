#include "support/libri_fixture.h"

#include "core/archives.h"

namespace libritest {

namespace {

// "1.000,00" as typed into an amount box.
ImportoDigitato digitato(const char* testo)
{
    const QString t = q(testo);
    if (t.isEmpty())
        return {};
    QString numero = t;
    numero.remove(u'.').replace(u',', u'.');
    return {t, numero.toDouble()};
}

}  // namespace

Campione& Campione::con(const std::vector<Riga>& righe)
{
    this->righe = {};
    Money somma;
    size_t n = 0;
    for (const Riga& r : righe) {
        RigaVendita& v = this->righe[n++];
        v = {q(r.conto), digitato(r.imponibile), q(r.codice), digitato(r.iva)};
        somma += Money::fromDouble(v.imponibile.valore) + Money::fromDouble(v.importoiva.valore);
    }
    totale = {formatta(somma, QStringLiteral("#,##0.00")), somma.toDouble()};
    return *this;
}

Campione campione(const Testata& t, const std::vector<Riga>& righe)
{
    Campione v;
    v.tipo = t.tipo;
    v.annolavoro = q("2002");
    v.dataregistrazione = q(t.data);
    v.numerodocumento = q(t.numero);
    v.datadocumento = q(t.documento);
    v.descrizione = q(t.descrizione);
    v.parte = q(t.parte);
    v.registro = q(t.registro);
    v.protocollo = q(t.protocollo);
    v.numeroriferimento = q(t.riferimento);
    v.datariferimento = q(t.dataRiferimento);
    v.con(righe);
    return v;
}

// ---- Set-up ----------------------------------------------------------------------

void Libri::SetUp()
{
    Books::SetUp();
    chiudiarchivio(q("pc"));
    chiudiarchivio(q("pr"));
    Sessione& s = contesto().sessione;
    s.annolavoro = q("2002");
    s.mascheradata = q("__/__/2002");
    s.dataoggi = q("20/03/2002");
    createArchives({"pc", "pr", "sd", "sf", "mc", "tt"});
    apriarchivio(q("pc"));
    ASSERT_EQ(contesto().archivi.statoarchivio, VmxOk);
    apriarchivio(q("pr"));
    ASSERT_EQ(contesto().archivi.statoarchivio, VmxOk);

    standardChart();
    putAccount(q("00030"), q("m"), q("00030"), QString());
    putAccount(q("00031"), q("cc"), q("00030"), q("00031"));
    struct Conto {
        const char *chiave, *tipo, *mastro, *conto, *nome;
    };
    for (const Conto& c : {Conto{"00050", "s", "00030", "00031", "Banca"},
                           Conto{"00020", "s", "00003", "00008", "Abbuoni su vendite"},
                           Conto{"00015", "s", "00003", "00008", "Abbuoni su acquisti"},
                           Conto{"00101", "c", "00001", "00005", "Rossi Mario"},
                           Conto{"00102", "f", "00002", "00006", "Alfa Srl"},
                           Conto{"00103", "c", "00001", "00005", "Neri Luca"}})
        putAccount(q(c.chiave), q(c.tipo), q(c.mastro), q(c.conto), q(c.nome));
    putCounter(q("mc"), 41);
    putCounter(q("dati"), 10);
}

void Libri::TearDown()
{
    if (civa) {
        VmxClose(civa);
        contesto().archivi.archivio[kArchivioCiva] = 0;
        civa = 0;
    }
    Books::TearDown();
}

void Libri::libriVendite()
{
    createArchives({"iv", "ic", "st"});
    const Contesto& c = contesto();
    ASSERT_EQ(creaArchivio(c.sessione.cartelladati, q("civa"), c.sessione.annolavoro, c.sessione.codiceazienda, 0),
              VmxOk);
    civa = bookstest::openArchive(q("civa"));
    contesto().archivi.archivio[kArchivioCiva] = civa;
    slot(0, q("22"), 22);
    slot(1, q("10"), 10);
    slot(2, q("4"), 4);
    slot(3, q("E"), 0, q("Esente art. 10"));
    slot(4, q("RC"), 0, q("Inversione cont"));
    slot(5, q("IN"), 22, {}, 1);
    for (const char* k : {"iv", "ic", "scaclird", "scaclitr"})
        putCounter(q(k), 0);
    putCounter(q("co2"), 41);
    for (auto [k, d] : {std::pair{"00060", "Ricavi A"}, {"00061", "Ricavi B"}, {"00062", "Cassa"},
                        {"00012", "Iva su vendite"}, {"00013", "Iva corrispettivi"}})
        putAccount(q(k), q("s"), q("00003"), q("00008"), q(d));
    putCondition(q("0001"), q("Ricevuta bancaria 30/60 gg. f.m."), q("rb"), 2, 1, 30);
}

void Libri::libriAcquisti()
{
    createArchives({"ia"});
    for (const char* k : {"ia", "scafornrd", "regia1", "regia2"})
        putCounter(q(k), 0);
    putCounter(q("prot1"), 11, q("keep"));
    for (auto [k, d] : {std::pair{"00070", "Costi A"}, {"00071", "Costi B"}, {"00011", "Iva acquisti"},
                        {"00014", "Iva indetraibile"}})
        putAccount(q(k), q("s"), q("00003"), q("00008"), q(d));
    putCondition(q("0002"), q("Rimessa diretta 30 gg. f.m."), q("rd"), 1, 1, 30);
}

// ---- Collections and payments ------------------------------------------------------

void Libri::putRata(LatoIncasso lato, const QString& chiave, const QString& riferimento, const QString& data,
                    const QString& conto, double importo, const QString& scadenza, const QString& marca,
                    const QString& registrazione)
{
    if (lato == LatoIncasso::Incasso) {
        RecScadClientiRd r;
        r.numerodocumento = riferimento;
        r.datadocumento = data;
        r.cliente = conto;
        r.importo = importo;
        r.datascadenza = scadenza;
        r.dataincasso = marca;
        r.clientescadenza = conto + scadenza;
        r.campo8 = registrazione;
        put(q("sd"), chiave, r);
    } else {
        RecScadFornitori r;
        r.numerodocumento = riferimento;
        r.datadocumento = data;
        r.fornitore = conto;
        r.importo = importo;
        r.datascadenza = scadenza;
        r.datapagamento = marca;
        r.fornitorescadenza = conto + scadenza;
        r.tipopagamento = q("rd");
        r.campo9 = registrazione;
        put(q("sf"), chiave, r);
    }
}

RataAperta Libri::rata(LatoIncasso lato, const QString& chiave)
{
    const VmxHandle h = bookstest::openArchive(QString::fromLatin1(regoleLato(lato).scadenzario));
    RataAperta r;
    EXPECT_EQ(leggiRata(lato, h, chiave, r), VmxOk) << qPrintable(chiave);
    VmxClose(h);
    return r;
}

Incasso Libri::esempio(LatoIncasso lato)
{
    Incasso i;
    i.lato = lato;
    i.annolavoro = q("2002");
    i.dataregistrazione = q("20/03/2002");
    i.numerodocumento = q("7");
    i.datadocumento = q("__/__/2002");
    i.descrizione = lato == LatoIncasso::Incasso ? q("Incasso fattura") : q("Pagamento fattura");
    i.parte = lato == LatoIncasso::Incasso ? q("Rossi Mario") : q("Alfa Srl");
    i.totale = imp("150,00", 150);
    i.contropartita = q("Banca");
    i.righe[0] = {q("42"), q("15/01/2002"), imp("100,00", 100), q("28/02/2002"), imp("5,00", 5)};
    i.righe[1] = {q("43"), q("20/01/2002"), imp("50,00", 50), q("31/03/2002"), {}};
    return i;
}

Libri::Stato Libri::stato()
{
    Stato s;
    s.mc = keysOf(q("mc"));
    s.tt = keysOf(q("tt"));
    s.contatoreMc = counter(q("mc")).numero;
    s.contatoreDati = counter(q("dati")).numero;
    for (const char* k : {"00001", "00002", "00003", "00005", "00006", "00008", "00015", "00020", "00030", "00031",
                          "00050", "00101", "00102", "00103", "00054"}) {
        const RecPianoConti r = account(q(k));
        s.progressivi[q(k)] = {r.progdare, r.progavere};
    }
    for (const auto& [k, r] : all<RecScadClientiRd>(q("sd")))
        s.marche.emplace_back(k, r.dataincasso + u'|' + r.campo8);
    for (const auto& [k, r] : all<RecScadFornitori>(q("sf")))
        s.marche.emplace_back(q("f") + k, r.datapagamento + u'|' + r.campo9);
    return s;
}

void Libri::registrazioneScritta(int numero, const char* tipo, std::initializer_list<LineaScritta> linee,
                                 std::initializer_list<ImmagineScritta> immagini)
{
    const QString n = QString::number(numero);
    int chiave = numero;
    for (const LineaScritta& s : linee) {
        RecMovContabili l;
        l.dataregistrazione = q(s.dataregistrazione);
        l.numerodocumento = q(s.numerodocumento);
        l.datadocumento = q(s.datadocumento);
        l.protocollo = q(s.protocollo);
        l.sottoconto = q(s.conto);
        l.dare = s.dare;
        l.avere = s.avere;
        l.numeroregistrazione = n;
        l.partita = q(s.partita);
        l.descrizione = q(s.descrizione);
        l.tiporegistrazione = q(tipo);
        l.registroiva = q(s.registro);
        put(q("mc"), chiaveNumerata(chiave++), l);
    }
    for (const ImmagineScritta& i : immagini) {
        RecTt t;
        t.numeroregistrazione = n;
        t.colonna1 = q(i.colonna1);
        t.colonna2 = q(i.colonna2);
        t.colonna3 = q(i.colonna3);
        t.colonna4 = q(i.colonna4);
        // Above the numbers the registrations of a test take.
        put(q("tt"), chiaveRegistro(1000 + immaginiScritte_++), t);
    }
}

// ---- Sales -------------------------------------------------------------------------

void Libri::slot(int n, const QString& codice, double aliquota, const QString& descrizione, int indetraibile)
{
    RecCodiciIva r;
    r.codice = codice;
    r.aliquota = aliquota;
    r.descrizione = descrizione;
    r.indetraibile = static_cast<std::int16_t>(indetraibile);
    ASSERT_EQ(VmxPut(civa, chiaveSlotIva(n), r, VmxWrite), VmxOk);
}

void Libri::condizione(const QString& chiave, const QString& descrizione)
{
    RecPianoConti r = account(chiave);
    r.condizionepagamento = descrizione;
    ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], chiave, r, VmxWrite), VmxOk);
}

template <class R>
void Libri::rigaRegistro(const char* archivio, int chiave, const QString& registro, int numero)
{
    R r;
    r.numero = numeroRegistro(numero, 5);
    r.registro = registro;
    r.registronumero = registro + r.numero;
    put(q(archivio), chiaveRegistro(chiave), r);
}

void Libri::ricevuta(int chiave, const QString& registro, int numero)
{
    rigaRegistro<RecIvaCorrispettivi>("ic", chiave, registro, numero);
}

void Libri::fattura(int chiave, const QString& registro, int numero)
{
    rigaRegistro<RecIvaVendite>("iv", chiave, registro, numero);
}

void Libri::protocollo(int chiave, const QString& registro, int numero)
{
    RecIvaAcquisti r;
    r.protocollo = numeroRegistro(numero, 5);
    r.registro = registro;
    r.registroprotocollo = registro + r.protocollo;
    put(q("ia"), chiaveRegistro(chiave), r);
}

std::vector<RecMovContabili> Libri::lineeDi(const QString& numero)
{
    std::vector<RecMovContabili> out;
    for (const auto& [k, l] : all<RecMovContabili>(q("mc")))
        if (l.numeroregistrazione == numero)
            out.push_back(l);
    return out;
}

// The samples: the header's boxes, then the grid.
Campione Libri::fatturaEsempio()
{
    return campione({TipoVendita::Fattura, "15/03/2002", "12", "15/03/2002", "Fattura vendita", "Rossi Mario"},
                    {{"Ricavi A", "1.000,00", "22", "220,00"},
                     {"Ricavi B", "500,00", "22", "110,00"},
                     {"Ricavi A", "500,00", "22", "110,00"}});
}

Campione Libri::notaEsempio()
{
    return campione({TipoVendita::NotaCredito, "20/03/2002", "3", "__/__/2002", "Nota credito", "Rossi Mario", "1", "",
                     "123", "05/03/2002"},
                    {{"Ricavi A", "100,00", "22", "22,00"}});
}

Campione Libri::ricevutaEsempio()
{
    return campione({TipoVendita::Corrispettivo, "20/03/2002", "42", "18/03/2002", "Corrispettivo", "Cassa", "2"},
                    {{"Ricavi A", "100,00", "22", "22,00"}});
}

Campione Libri::fatturaAcquisto()
{
    return campione(
        {TipoVendita::FatturaAcquisto, "15/03/2002", "123", "10/03/2002", "Fattura acquisto", "Alfa Srl", "1", "12"},
        {{"Costi A", "1.000,00", "22", "220,00"}, {"Costi B", "100,00", "IN", "22,00"}, {"Costi A", "200,00", "RC"}});
}

Campione Libri::notaFornitore()
{
    return campione({TipoVendita::NotaCreditoFornitore, "20/03/2002", "7", "18/03/2002", "Nota credito", "Alfa Srl",
                     "1", "12", "45", "10/03/2002"},
                    {{"Costi A", "100,00", "22", "22,00"}});
}

std::vector<Libri::Linea> Libri::linee()
{
    std::vector<Linea> out;
    for (const auto& [k, r] : all<RecMovContabili>(q("mc")))
        out.push_back({k, r.sottoconto, r.dare, r.avere});
    return out;
}

RecMovContabili Libri::linea(const QString& chiave)
{
    for (const auto& [k, r] : all<RecMovContabili>(q("mc")))
        if (k == chiave)
            return r;
    ADD_FAILURE() << qPrintable(chiave);
    return {};
}

Libri::Tutto Libri::tutto()
{
    Tutto t;
    t.base = stato();
    t.iv = keysOf(q("iv"));
    t.ic = keysOf(q("ic"));
    t.sd = keysOf(q("sd"));
    t.st = keysOf(q("st"));
    t.co2 = counter(q("co2")).numero;
    t.contatoreIv = counter(q("iv")).numero;
    t.contatoreIc = counter(q("ic")).numero;
    for (const char* k : {"00060", "00061", "00062", "00012", "00013"}) {
        const RecPianoConti r = account(q(k));
        t.iva[q(k)] = {r.progdare, r.progavere};
    }
    return t;
}

Libri::TuttoAcquisti Libri::tuttoAcquisti()
{
    TuttoAcquisti t;
    t.vendite = tutto();
    t.ia = keysOf(q("ia"));
    t.sf = keysOf(q("sf"));
    const RecProgressivi p = counter(q("prot1"));
    t.prot1 = p.numero;
    t.dataProt1 = p.data;
    t.contatoreIa = counter(q("ia")).numero;
    t.contatoreSf = counter(q("scafornrd")).numero;
    for (const char* k : {"00070", "00071", "00011", "00014"}) {
        const RecPianoConti r = account(q(k));
        t.conti[q(k)] = {r.progdare, r.progavere};
    }
    return t;
}

void confrontaLinee(const std::vector<Libri::Linea>& got, const std::vector<Libri::Linea>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].chiave, want[i].chiave);
        EXPECT_EQ(got[i].conto, want[i].conto);
        EXPECT_EQ(got[i].dare, want[i].dare);
        EXPECT_EQ(got[i].avere, want[i].avere);
    }
}

}  // namespace libritest
