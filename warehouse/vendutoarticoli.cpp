#include "warehouse/vendutoarticoli.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/records/warehouse.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "printing/report_frame.h"
#include "warehouse/reports/selezione.h"
#include "warehouse/statistichemovimenti.h"

#include <QDate>

namespace lumera {

namespace {

constexpr int kPosAperturaMa = 26;
constexpr int kPosAperturaMm = 28;
// Fewer articles than this are read by key; more, in one pass of warehouse 01.
constexpr size_t kLettureSingole = 2000;

struct Descrizione {
    QString testo;
    bool esclusa = false;
};

// The warehouse-01 descriptions and categories of the summed articles.
int descrizioni(VmxHandle ma, const std::map<QString, SommeVenduto>& somme, std::map<QString, Descrizione>& out)
{
    if (somme.size() < kLettureSingole) {
        for (const auto& [codice, s] : somme) {
            RecMagazzino a;
            QString iv, pk;
            const int st = VmxGet(ma, 0, VmxFind, chiaveArticolo(QStringLiteral("01"), codice), iv, pk, a);
            if (st == VmxOk)
                out[codice] = {a.descrizione, a.categoria == kCategoriaEsclusa};
            else if (st != VmxNotFound)
                return st;
        }
        return VmxNotFound;
    }
    const QByteArray esclusa = kCategoriaEsclusa.toUtf8();
    const int st = vmxLeggiCampi(ma, 0, QStringLiteral("01"),
                                 {QStringLiteral("codice"), QStringLiteral("descrizione"), QStringLiteral("categoria")},
                                 [&](const VmxCampiLetti& r) {
        if (!r.primaryKeyBytes().startsWith("01"))
            return false;
        const QString codice = r.text(0);
        if (somme.count(codice))
            out[codice] = {r.text(1), r.bytes(2) == esclusa};
        return true;
    });
    return st == VmxOk ? int(VmxNotFound) : st;
}

}  // namespace

const DefinizioneVenduto& definizioneVenduto(VendutoPer per)
{
    static const DefinizioneVenduto tabella[] = {
        {"STAXCLI", "Venduto articoli per cliente", "Cliente:", 90, 3, "VENDUTO CLIENTE: ", 30, "  Dalla data: ", 26,
         "   Alla data: "},
        {"STAXAG", "Venduto articoli per agente", "Agente:", 87, 1, "VENDUTO AGENTE: ", 30, " Dalla data: ", 24,
         " Alla data: "},
        {"STAXPROV", "Venduto articoli per provincia", "Provincia:", 90, 3, "VENDUTO PROVINCIA: ", 26,
         "  Dalla data: ", 24, "   Alla data: "},
        {"STAXZONA", "Venduto articoli per zona", "Zona:", 87, 3, "VENDUTO ZONA: ", 30, "  Dalla data: ", 23,
         "   Alla data: "},
        {"STAXper", "Venduto articoli per periodo", "", 90, 3, "VENDUTO ARTICOLI MAGAZZINO ", 20, "  Dalla data: ", 26,
         "   Alla data: "},
    };
    return tabella[int(per)];
}

int sommeVenduto(VmxHandle mm, VendutoPer per, const QString& chiave, const QString& testo, const QString& dal,
                 const QString& al, std::map<QString, SommeVenduto>& somme)
{
    const QByteArray da = dal.toUtf8(), a = al.toUtf8(), k = chiave.toUtf8();
    const QString maiuscolo = testo.toUpper();
    const bool cliente = per == VendutoPer::Cliente;
    const int s = vmxLeggiCampi(mm, cliente ? 7 : 2, cliente ? chiave : dal,
                                {QStringLiteral("tipo"), QStringLiteral("datamovimento"),
                                 QStringLiteral("codicearticolo"), QStringLiteral("quantita"),
                                 QStringLiteral("valore"), QStringLiteral("codicecliente"),
                                 QStringLiteral("codiceagente1"), QStringLiteral("codiceagente2"),
                                 QStringLiteral("provincia"), QStringLiteral("zona")},
                                [&](const VmxCampiLetti& r) {
        const QByteArrayView data = r.bytes(1);
        if (cliente ? r.bytes(5) != k : data > a)
            return false;  // past the customer's entries, or past the range
        const QByteArrayView tipo = r.bytes(0);
        const bool vendita = tipo == "sc";
        if ((!vendita && tipo != "rc") || data < da || data > a)
            return true;
        switch (per) {
        case VendutoPer::Agente:
            if (r.bytes(6) != k && r.bytes(7) != k)
                return true;
            break;
        case VendutoPer::Provincia:
        case VendutoPer::Zona:
            if (r.text(per == VendutoPer::Provincia ? 8 : 9).toUpper() != maiuscolo)
                return true;
            break;
        default: break;
        }
        SommeVenduto& t = somme[r.text(2)];
        const Money q = Money::fromDouble(r.number(3)), v = Money::fromDouble(r.number(4));
        if (vendita) {
            t.quantita += q;
            t.valore += v;
        } else {
            t.quantita -= q;
            t.valore -= v;
        }
        return true;
    });
    return s == VmxOk ? int(VmxNotFound) : s;
}

QStringList intestazioneVenduto(VendutoPer per, const QString& data, const QString& selezione, const QString& dal,
                                const QString& al, const QString& azienda)
{
    const DefinizioneVenduto& d = definizioneVenduto(per);
    const QString testo = per == VendutoPer::Periodo ? QString() : selezione;
    return {QStringLiteral("Data: ") + data + QString(d.spaziTitolo, QLatin1Char(' ')) + QString::fromUtf8(d.titolo)
                + aSinistra(testo, d.larghezzaSelezione) + QString::fromUtf8(d.dalla) + dal,
            aSinistra(azienda, 40) + QString(d.spaziAlla, QLatin1Char(' ')) + QString::fromUtf8(d.alla) + al};
}

QString rigaVenduto(const QString& codice, const QString& descrizione, const SommeVenduto& s, bool lire)
{
    return colonneArticolo(codice, descrizione, s.quantita, s.valore, lire);
}

EsitoVenduto stampaVenduto(RichiestaVenduto& r, bool anteprima, SuperficieStampa& superficie)
{
    const DefinizioneVenduto& d = definizioneVenduto(r.per);
    EsitoVenduto e;
    if (r.per != VendutoPer::Periodo && r.selezione.isEmpty()) {
        ui().beep();
        e.esito = EsitoVenduto::SelezioneVuota;
        return e;
    }
    const QString maschera = QStringLiteral("%m"), barre = QStringLiteral("__/__/____");
    if (const int rifiutata = dateStatistica(r.dal, r.al, {maschera, barre}, {maschera, barre, QString()})) {
        e.esito = rifiutata == 1 ? EsitoVenduto::DataDal : EsitoVenduto::DataAl;
        return e;
    }
    QString chiave, nome = r.selezione;
    if (r.per == VendutoPer::Cliente || r.per == VendutoPer::Agente) {
        const RicercaConto c = cercaConto(r.selezione, r.per == VendutoPer::Cliente ? kCliente : kAgente);
        contesto().archivi.statoarchivio = c.stato;
        if (!c.accettata()) {
            ui().beep();
            e.esito = EsitoVenduto::NonTrovato;
            return e;
        }
        chiave = c.chiave;
        if (r.per == VendutoPer::Cliente)
            nome = c.voce.descrizione;
    }
    const Contesto& ctx = contesto();
    const bool lire = ctx.sessione.edizione == Edition::Lire;
    std::map<QString, SommeVenduto> somme;
    std::map<QString, Descrizione> nomi;
    {
        BusyScope clessidra;
        ArchivioAperto mm, ma;
        if (apriAnnoCorrente(mm, QStringLiteral("mm"), kArchivioMm, kPosAperturaMm) != VmxOk)
            return e;
        int s = sommeVenduto(mm.h, r.per, chiave, r.selezione, datainversa(r.dal), datainversa(r.al), somme);
        if (s != VmxNotFound) {
            controlla(s, 5, kArchivioMm, kPosLetturaVenduto);
            return e;
        }
        mm.chiudi();
        for (auto it = somme.begin(); it != somme.end();)
            it = it->second.quantita.isZero() && it->second.valore.isZero() ? somme.erase(it) : std::next(it);
        if (apriAnnoCorrente(ma, QStringLiteral("ma"), kArchivioMa, kPosAperturaMa) != VmxOk)
            return e;
        s = descrizioni(ma.h, somme, nomi);
        if (s != VmxNotFound) {
            controlla(s, 5, kArchivioMa, kPosLetturaArticoliVenduto);
            return e;
        }
    }

    CorniceStampa c(superficie);
    c.larghezza = d.regola;
    c.titoloReport = QString::fromUtf8(d.titolo).trimmed();
    c.limiteRighe = ctx.stampa.righepagina > 0 ? ctx.stampa.righepagina : 65;
    const QStringList righe2e3 = intestazioneVenduto(r.per, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                                                     nome, r.dal, r.al, ctx.sessione.ragionesocialeInUso);
    const QStringList testa{c.regola(), righe2e3[0], righe2e3[1], c.regola(),
                            QStringLiteral("Codice        Descrizione                         Quantità        Valore")};
    c.intestazione = [testa](int) { return testa; };
    e.esito = EsitoVenduto::Stampato;
    if (!c.inizia(anteprima)) {
        e.stampa = c.chiudi(QStringList());
        return e;
    }
    for (const auto& [codice, s] : somme) {
        const auto n = nomi.find(codice);
        if (n != nomi.end() && n->second.esclusa)
            continue;
        c.riga(rigaVenduto(codice, n != nomi.end() ? n->second.testo : QString(), s, lire));
        e.quantita += s.quantita;
        e.valore += s.valore;
        ++e.righe;
    }
    e.stampa = c.chiudi(QStringList{c.regola()} + totaliMovimenti(e.quantita, e.valore, lire) + QStringList{c.regola()});
    return e;
}

}  // namespace lumera
