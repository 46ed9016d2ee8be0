#include "company/parameters.h"

#include "core/archivi/archivio.h"
#include "core/context.h"
#include "core/copy.h"
#include "core/keys.h"
#include "core/status.h"
#include "core/ui.h"
#include "company/datafolder.h"

#include <algorithm>
#include <array>

namespace lumera {
namespace {

using Parametri = Archivio<RecParametri>;
constexpr int PosizioneScrittura = 1311;
constexpr int PosizioneRilettura = 1312;
constexpr int PosizioneLettura = 1316;

// One find of record "1" on the open "param"; the record only changes when found.
int trovaRecord(RecParametri& into)
{
    Contesto& c = contesto();
    const Letto<RecParametri> letto = Parametri::inUso().leggi(QStringLiteral("1"));
    c.archivi.statoarchivio = letto.stato;
    if (letto.trovato())
        RecParametri::type().copy(letto.record, into);
    return c.archivi.statoarchivio;
}

std::int16_t intero16(int v) { return std::int16_t(std::clamp(v, -32768, 32767)); }

// The stamp duty thresholds and amounts of the record, in the window's order.
constexpr std::array<double RecParametri::*, 6> kSoglieBollo = {
    &RecParametri::sogliabollo1, &RecParametri::sogliabollo2, &RecParametri::sogliabollo3,
    &RecParametri::sogliabollo4, &RecParametri::sogliabollo5, &RecParametri::sogliabollooltre};
constexpr std::array<double RecParametri::*, 6> kImportiBollo = {
    &RecParametri::importobollo1, &RecParametri::importobollo2, &RecParametri::importobollo3,
    &RecParametri::importobollo4, &RecParametri::importobollo5, &RecParametri::importobollooltre};

// The switches of the window and their record fields (1 on, 0 off).
struct Interruttore {
    std::int16_t RecParametri::*campo;
    bool ValoriParametri::*valore;
};
constexpr Interruttore kInterruttori[] = {
    {&RecParametri::calcoloponderato, &ValoriParametri::calcoloponderato},
    {&RecParametri::mostratoolbar, &ValoriParametri::mostratoolbar},
    {&RecParametri::mostrabarrastato, &ValoriParametri::mostrabarrastato},
    {&RecParametri::inserimentobarre, &ValoriParametri::inserimentobarre},
    {&RecParametri::quantitaautomatica, &ValoriParametri::quantitaautomatica},
    {&RecParametri::segnalascorta, &ValoriParametri::segnalascorta},
    {&RecParametri::segnalaesistenza, &ValoriParametri::segnalaesistenza},
    {&RecParametri::segnaladisponibilita, &ValoriParametri::segnaladisponibilita},
    {&RecParametri::mostrascheda, &ValoriParametri::mostrascheda},
    {&RecParametri::notacreditoscadenzario, &ValoriParametri::notacreditoscadenzario},
    {&RecParametri::mostraagenda, &ValoriParametri::mostraagenda},
    {&RecParametri::precaricaemissione, &ValoriParametri::precaricaemissione},
    {&RecParametri::resonotacredito, &ValoriParametri::resonotacredito},
    {&RecParametri::impostastampante, &ValoriParametri::impostastampante},
    {&RecParametri::descrizioniprecedenti, &ValoriParametri::descrizioniprecedenti},
};

}  // namespace

RecParametri& parametri()
{
    static RecParametri r;
    return r;
}

RecParametri& parametriscrittura()
{
    static RecParametri r;
    return r;
}

int leggiparametri(int posizione)
{
    apriparam();
    if (contesto().archivi.statoarchivio != 0)
        return contesto().archivi.statoarchivio;  // reported by the open; nothing to read
    const int stato = trovaRecord(parametri());
    controllaerrore(Operazione::lettura, Parametri::numero(), posizione);
    chiudiparam();
    return stato;
}

void regoleletturaparametri()
{
    RecParametri& p = parametri();
    if (p.maxdescrizioni == 0)
        p.maxdescrizioni = 50;
    // A size of 0 would print nothing readable and 0 lines one body line per
    // page: the save defaults hold for reading too.
    if (p.dimensionecarattere == 0)
        p.dimensionecarattere = 10;
    if (p.righepagina == 0)
        p.righepagina = 65;
}

void applicaparametri()
{
    const RecParametri& p = parametri();
    Contesto& c = contesto();
    c.stampa.caratterestampa = p.caratterestampa;
    c.stampa.dimensionecarattere = p.dimensionecarattere;
    c.stampa.righepagina = p.righepagina;
    c.stampa.zoomanteprima = p.zoomanteprima;
    c.sessione.fattorecambio = p.fattorecambio == 0 ? 1.0 : p.fattorecambio;
}

int caricaparametri(int posizione)
{
    const int stato = leggiparametri(posizione);
    regoleletturaparametri();
    applicaparametri();
    return stato;
}

std::uint32_t rgbDaColoreWindows(std::int32_t colore)
{
    const auto v = std::uint32_t(colore);
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

std::int32_t coloreWindowsDaRgb(std::uint32_t rgb)
{
    return std::int32_t(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

QString rigaVettore(const QString& nome, const QString& indirizzo)
{
    return nome.left(LunghezzaNomeVettore).leftJustified(LunghezzaNomeVettore + 1, u' ')
        + indirizzo.left(LunghezzaIndirizzoVettore);
}

QString nomeVettore(const QString& riga) { return rtrim(riga.left(LunghezzaNomeVettore)); }

QString indirizzoVettore(const QString& riga)
{
    return rtrim(riga.mid(LunghezzaNomeVettore + 1, LunghezzaIndirizzoVettore));
}

QString messaggioTroppiVettori()
{
    return QStringLiteral("Non si possono inserire più di %1 vettori").arg(MassimoElementiLista);
}

QString messaggioTroppiColli()
{
    return QStringLiteral("Non si possono inserire più di %1 descrizioni dei colli").arg(MassimoElementiLista);
}

QString rifiutoVettore(const QString& nome, const QString& indirizzo, int righe)
{
    if (nome.isEmpty())
        return QStringLiteral("Non è stato inserito il nominativo");
    if (indirizzo.isEmpty())
        return QStringLiteral("Non è stato inserito l'indirizzo");
    return righe >= MassimoElementiLista ? messaggioTroppiVettori() : QString();
}

QString rifiutoCollo(const QString& descrizione, int righe)
{
    if (descrizione.isEmpty())
        return QStringLiteral("Non è stata inserita la descrizione");
    return righe >= MassimoElementiLista ? messaggioTroppiColli() : QString();
}

ValoriParametri valoridaparametri(const RecParametri& r)
{
    ValoriParametri v;
    v.codivatrasporto = r.codivatrasporto;
    v.codivaimballo = r.codivaimballo;
    v.codivavarie = r.codivavarie;
    v.codivabollo = r.codivabollo;
    v.minimoivadebito = r.minimoivadebito;
    for (const Interruttore& i : kInterruttori)
        v.*i.valore = r.*i.campo == 1;
    v.fattorecambio = r.fattorecambio;
    for (std::size_t i = 0; i < kSoglieBollo.size(); ++i) {
        v.soglie[i] = r.*kSoglieBollo[i];
        v.importi[i] = r.*kImportiBollo[i];
    }
    for (int i = 0; i < MassimoElementiLista; ++i) {
        if (!r.vettore[i].isEmpty())
            v.vettori << rigaVettore(r.vettore[i], r.indirizzovettore[i]);
        if (!r.colli[i].isEmpty())
            v.colli << r.colli[i];
    }
    v.coloresfondo = r.coloresfondo;
    v.maxdescrizioni = r.maxdescrizioni;
    v.caratterestampa = r.caratterestampa;
    v.dimensionecarattere = r.dimensionecarattere;
    v.righepagina = r.righepagina;
    v.zoomanteprima = r.zoomanteprima;
    return v;
}

void riempiparametriscrittura(const ValoriParametri& v, RecParametri& s)
{
    // Cleared first: the lists, colour, texts, amounts and flags of the window.
    for (int i = 0; i < MassimoElementiLista; ++i) {
        s.colli[i].clear();
        s.vettore[i].clear();
        s.indirizzovettore[i].clear();
    }
    s.coloresfondo = 0;
    s.caratterestampa.clear();

    s.codivatrasporto = v.codivatrasporto;
    s.codivaimballo = v.codivaimballo;
    s.codivavarie = v.codivavarie;
    s.codivabollo = v.codivabollo;
    for (std::size_t i = 0; i < kSoglieBollo.size(); ++i) {
        s.*kSoglieBollo[i] = v.soglie[i];
        s.*kImportiBollo[i] = v.importi[i];
    }
    s.minimoivadebito = v.minimoivadebito;

    for (const Interruttore& i : kInterruttori)
        s.*i.campo = std::int16_t(v.*i.valore ? 1 : 0);
    s.campo32 = s.campo33 = s.campo34 = s.campo35 = s.campo36 = 0;
    // 43 (the reminder letter's blank lines) and 66 stay as copied.

    s.coloresfondo = v.coloresfondo;
    s.caratterestampa = v.caratterestampa.isEmpty() ? QStringLiteral("Courier New") : v.caratterestampa;
    s.dimensionecarattere = v.dimensionecarattere == 0 ? 10 : intero16(v.dimensionecarattere);
    s.righepagina = v.righepagina == 0 ? 65 : intero16(v.righepagina);
    s.maxdescrizioni = v.maxdescrizioni == 0 ? 2 : intero16(v.maxdescrizioni);
    s.fattorecambio = v.fattorecambio == 0 ? 1.0 : v.fattorecambio;
    s.zoomanteprima = v.zoomanteprima;

    for (int i = 0; i < std::min<int>(v.vettori.size(), MassimoElementiLista); ++i) {
        s.vettore[i] = nomeVettore(v.vettori[i]);
        s.indirizzovettore[i] = indirizzoVettore(v.vettori[i]);
    }
    for (int i = 0; i < std::min<int>(v.colli.size(), MassimoElementiLista); ++i)
        s.colli[i] = v.colli[i].left(LunghezzaCollo);
}

bool salvaparametri(const ValoriParametri& v, const QString& cartellaProgramma)
{
    Contesto& c = contesto();
    auto errore = [](const QString& testo) {
        ui().beep();
        ui().message(testo, QStringLiteral("Errore"), Icon::Exclamation);
        return false;
    };
    if (v.rete) {
        const QString msg = controllaCartellaRete(v.cartellarete);
        if (!msg.isEmpty())
            return errore(msg);
    }
    if (v.vettori.size() > MassimoElementiLista)
        return errore(messaggioTroppiVettori());
    if (v.colli.size() > MassimoElementiLista)
        return errore(messaggioTroppiColli());

    apriparam();
    if (c.archivi.statoarchivio != 0)
        return false;  // the open reported it; nothing written
    // What another writer saved since the window opened comes in now, so its
    // fields (the reminder letter's) are written back as they are stored.
    const int letto = trovaRecord(parametri());
    if (letto != 0 && letto != VmxNotFound) {
        controllaerrore(Operazione::lettura, Parametri::numero(), PosizioneLettura);
        chiudiparam();
        return false;  // never write from a stale copy
    }
    c.archivi.statoarchivio = 0;

    copiaparametri(parametri(), parametriscrittura());
    riempiparametriscrittura(v, parametriscrittura());

    const bool scritto = Parametri::inUso().scrivi(QStringLiteral("1"), parametriscrittura(), PosizioneScrittura) == 0;
    trovaRecord(parametri());
    controllaerrore(Operazione::lettura, Parametri::numero(), PosizioneRilettura);
    chiudiparam();
    regoleletturaparametri();
    applicaparametri();
    if (!scritto)
        return false;

    QString msg;
    if (!scriviRr(cartellaProgramma, v.rete ? v.cartellarete : QStringLiteral("mono"), &msg))
        return errore(msg);
    return true;
}

}  // namespace lumera
