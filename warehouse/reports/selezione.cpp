#include "warehouse/reports/selezione.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/edition.h"
#include "core/ui.h"
#include "printing/report_frame.h"

#include <QDate>
#include <optional>

namespace lumera {

namespace {

constexpr int kPosizioneChiusuraMa = 45;
constexpr int kPosizioneAperturaMa = 26;

bool uguale(const QString& testo, const QString& campo) { return testo.isEmpty() || testo.toUpper() == campo.toUpper(); }

// The selection as the scan tests it: the texts upper-cased once.
struct Filtro {
    explicit Filtro(const SelezioneMagazzino& s)
        : testi{s.categoria.toUpper(), s.campolibero1.toUpper(), s.campolibero2.toUpper()}, escludi(s.escludi)
    {
    }
    bool operator()(const VmxCampiLetti& r) const
    {
        static const QByteArray esclusa = kCategoriaEsclusa.toUtf8();
        if (escludi && r.bytes(kCampoCategoria) == esclusa)
            return false;
        for (int i = 0; i < 3; ++i)
            if (!testi[i].isEmpty() && QString::fromUtf8(r.bytes(kCampoCategoria + i)).toUpper() != testi[i])
                return false;
        return true;
    }
    QString testi[3];
    bool escludi;
};

QStringList campiScansione()
{
    return {QStringLiteral("codice"), QStringLiteral("descrizione"), QStringLiteral("categoria"),
            QStringLiteral("campolibero1"), QStringLiteral("campolibero2")};
}

}  // namespace

bool articoloselezionato(const QString& categoria, const QString& campolibero1, const QString& campolibero2,
                         const SelezioneMagazzino& s)
{
    if (s.escludi && categoria == kCategoriaEsclusa)
        return false;
    return uguale(s.categoria, categoria) && uguale(s.campolibero1, campolibero1) && uguale(s.campolibero2, campolibero2);
}

bool articoloselezionato(const RecMagazzino& a, const SelezioneMagazzino& s)
{
    return articoloselezionato(a.categoria, a.campolibero1, a.campolibero2, s);
}

int scorrimagazzino(VmxHandle ma, const SelezioneMagazzino& selezione, const QString& codicemagazzino,
                    const QStringList& campi, const std::function<void(const VmxCampiLetti&)>& record,
                    const std::function<void(bool)>& gruppo)
{
    const QStringList tutti = campiScansione() + campi;
    if (!selezione.generale)
        return scorrimagazzinounico(ma, selezione, codicemagazzino, 0, campi, record);
    const Filtro selezionato(selezione);
    QByteArray codice;
    bool aperto = false;
    const int s = vmxLeggiCampi(ma, 1, QString(), tutti, [&](const VmxCampiLetti& r) {
        if (!selezionato(r))
            return true;
        const QByteArrayView c = r.bytes(kCampoCodice);
        if (aperto && c != codice)
            gruppo(false);
        if (!aperto || c != codice)
            codice = c.toByteArray();
        aperto = true;
        record(r);
        return true;
    });
    if (s != VmxNotFound)
        return s;
    if (aperto)
        gruppo(true);
    return s;
}

int scorrimagazzinounico(VmxHandle ma, const SelezioneMagazzino& selezione, const QString& codicemagazzino, int indice,
                         const QStringList& campi, const std::function<void(const VmxCampiLetti&)>& record)
{
    const Filtro selezionato(selezione);
    const QStringList tutti = campiScansione() + campi;
    const QByteArray magazzino = codicemagazzino.toUtf8();
    if (indice == 0) {
        // The warehouse's records stand together at the start of its keys.
        const int s = vmxLeggiCampi(ma, 0, codicemagazzino, tutti, [&](const VmxCampiLetti& r) {
            if (!r.primaryKeyBytes().startsWith(magazzino))
                return false;
            if (selezionato(r))
                record(r);
            return true;
        });
        return s == VmxOk ? int(VmxNotFound) : s;
    }
    return vmxLeggiCampi(ma, indice, QString(), tutti, [&](const VmxCampiLetti& r) {
        if (r.primaryKeyBytes().startsWith(magazzino) && selezionato(r))
            record(r);
        return true;
    });
}

AmbienteStampaMagazzino AmbienteStampaMagazzino::dalContesto(bool anteprima)
{
    const Contesto& ctx = contesto();
    AmbienteStampaMagazzino a;
    a.codicemagazzino = ctx.sessione.codicemagazzino;
    a.data = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    a.azienda = ctx.sessione.ragionesocialeInUso;
    a.righePagina = ctx.stampa.righepagina > 0 ? ctx.stampa.righepagina : 65;
    a.lire = profiloEdizione(ctx.sessione.edizione).lire();
    a.anteprima = anteprima;
    return a;
}

QString formatoImporto(bool lire)
{
    return profiloValuta(lire).mascheraConZero(QStringLiteral("###,###,##0.00"));
}

QString inizioRigaArticolo(QStringView codice, QStringView descrizione, int larghezza)
{
    QString riga;
    riga.reserve(100);
    accodaColonna(riga, colonnaTesto(0, 14), codice);
    accodaColonna(riga, colonnaTesto(0, larghezza), descrizione);
    return riga;
}

QString rigaArticoloECifra(QStringView codice, QStringView descrizione, const QString& cifra)
{
    QString riga = inizioRigaArticolo(codice, descrizione);
    accodaColonna(riga, colonnaCifra(0, 14), cifra);
    return riga;
}

const FormatoNumero& formatoQuantita()
{
    static const FormatoNumero f(kFormatoQuantita);
    return f;
}

const FormatoNumero& formatoImporti(bool lire)
{
    static const FormatoNumero euro(formatoImporto(false)), lireIntere(formatoImporto(true));
    return lire ? lireIntere : euro;
}

void intestazioneLista(CorniceStampa& c, const AmbienteStampaMagazzino& ambiente, int larghezza, const QString& titolo,
                       const QStringList& colonne)
{
    c.larghezza = larghezza;
    c.titoloReport = titolo.trimmed();
    c.limiteRighe = ambiente.righePagina;
    const QStringList testa =
        QStringList{c.regola(), QStringLiteral("Data: ") + ambiente.data + titolo, ambiente.azienda, c.regola()} +
        colonne;
    c.intestazione = [testa](int) { return testa; };
}

EsitoStampaMagazzino stampaInCornice(CorniceStampa& c, bool anteprima, NumeroArchivio archivio, int posizione,
                                     const std::function<void()>& chiudiArchivi,
                                     const std::function<int(CorniceStampa&)>& corpo,
                                     const std::function<QStringList()>& fine)
{
    EsitoStampaMagazzino esito;
    if (!c.inizia(anteprima)) {
        chiudiArchivi();
        esito.esito = c.chiudi(QStringList());
        return esito;
    }
    std::optional<BusyScope> clessidra(std::in_place);
    const int stato = corpo(c);
    chiudiArchivi();
    if (stato != VmxOk && stato != VmxNotFound) {
        // A list missing lines would pass for the whole one: give it up.
        if (stato > 0)
            controlla(stato, Operazione::lettura, archivio, posizione);
        c.superficie().scarta();
        esito.letturaFallita = true;
        return esito;
    }
    clessidra.reset();
    esito.esito = c.chiudi(fine());
    return esito;
}

EsitoStampaMagazzino stampaListaMagazzino(const AmbienteStampaMagazzino& ambiente, int larghezza, const QString& titolo,
                                          const QString& colonne, int posizione, ArchivioAperto& ma,
                                          SuperficieStampa& superficie, const std::function<int(CorniceStampa&, VmxHandle ma)>& corpo,
                                          const std::function<QStringList()>& totali)
{
    CorniceStampa c(superficie);
    intestazioneLista(c, ambiente, larghezza, titolo, {colonne});
    // The last line of "Generale", the closing rule and the totals go out
    // without the page test.
    c.righeDopoLimite = 2;
    return stampaInCornice(
        c, ambiente.anteprima, kArchivioMa, posizione, [&] { chiudiMagazzinoPerLista(ma); },
        [&](CorniceStampa& cornice) { return corpo(cornice, ma.h); },
        [&] { return QStringList{c.regola()} + totali(); });
}

void rigaLista(CorniceStampa& cornice, const QString& testo, bool controllo)
{
    if (controllo)
        cornice.riga(testo);
    else
        cornice.scrivi(testo);
}

void chiudiMagazzinoPerLista(ArchivioAperto& ma)
{
    controlla(ma.chiudi(), Operazione::chiusura, kArchivioMa, kPosizioneChiusuraMa);
}

bool apriMagazzinoPerLista(ArchivioAperto& ma)
{
    return apriAnnoCorrente(ma, kArchivioMa, kPosizioneAperturaMa) == VmxOk;
}

}  // namespace lumera
