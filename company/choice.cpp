#include "company/choice.h"

#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/records.h"
#include "company/registry.h"
#include "company/workarchive.h"
#include "core/context.h"
#include "core/status.h"
#include "core/ui.h"

#include <QDate>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>

namespace lumera {

TestiScelta testiScelta(const SceltaIniziale& s, const QString& dataoggi)
{
    TestiScelta t;
    t.pannello4 = dataoggi.right(4) == s.anno ? QString() : s.anno;
    t.pannello6 = s.magazzino;
    t.pannello8 = s.ragionesociale;
    t.menuMagazzino = QStringLiteral("Magazzino ") + QString::number(s.magazzino.toInt());
    return t;
}

QString annoDiOggi(const QString& dataoggi)
{
    return dataoggi.size() == 10 ? dataoggi.right(4) : QString::number(QDate::currentDate().year());
}

QString leggiUltimaAzienda(const QString& cartella, bool* trovato)
{
    if (trovato)
        *trovato = false;
    QFile f(cartella + QStringLiteral("www"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString riga = QString::fromUtf8(f.readLine());
    while (riga.endsWith(QLatin1Char('\n')) || riga.endsWith(QLatin1Char('\r')))
        riga.chop(1);
    // The first item: leading blanks skipped, up to the first comma.
    int i = 0;
    while (i < riga.size() && riga[i] == QLatin1Char(' '))
        ++i;
    const QString voce = riga.mid(i).section(QLatin1Char(','), 0, 0);
    if (voce.isEmpty())
        return {};
    if (trovato)
        *trovato = true;
    return voce;
}

bool scriviUltimaAzienda(const QString& cartella, const QString& nome)
{
    QSaveFile f(cartella + QStringLiteral("www"));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(nome.toUtf8() + "\r\n");
    return f.commit();
}

int confermaScelta(VmxHandle dataz, const QString& nome, const QString& anno, const QString& magazzino,
                   SceltaIniziale& esito)
{
    Contesto& c = contesto();
    auto nonAperti = [] {
        ui().beep();
        ui().message(QStringLiteral("Archivi azienda non aperti"), QStringLiteral("Errore"), Icon::Exclamation);
        return VmxNoFile;
    };
    QString codice;
    RecAzienda rec;
    if (trovaAzienda(dataz, nome, codice, rec) != 0 || !annoValido(anno))
        return nonAperti();
    {
        ArchivioAperto prova;
        if (prova.apri(nomeArchivio(c.sessione.cartelladati, QStringLiteral("ct"), anno, codice)) != 0)
            return nonAperti();
    }
    // Open the three first: a failure leaves the company in use untouched.
    VmxHandle pr = 0, ct = 0, pc = 0;
    const QString pw = passwordArchivi();
    int st = VmxOpen(nomeArchivio(c.sessione.cartelladati, QStringLiteral("pr"), anno, codice), 0, 3, pr, pw);
    if (st == 0)
        st = VmxOpen(nomeArchivio(c.sessione.cartelladati, QStringLiteral("ct"), anno, codice), 0, 3, ct, pw);
    if (st == 0)
        st = VmxOpen(nomeArchivio(c.sessione.cartelladati, QStringLiteral("pc"), anno, codice), 0, 3, pc, pw);
    if (st != 0) {
        for (VmxHandle h : {pr, ct, pc})
            if (h)
                VmxClose(h);
        controlla(st, Operazione::apertura, pr == 0 ? kArchivioPr : ct == 0 ? kArchivioCt : kArchivioPc,
                  pr == 0 ? 1302 : ct == 0 ? 1304 : 1305);
        return nonAperti();
    }
    const Letto<RecProgressivi> magaz =
        Archivio<RecProgressivi>(pr).leggi(QStringLiteral("magaz"), mancanteAmmesso(1303));
    const std::int16_t numero =
        magaz.trovato() ? std::int16_t(std::clamp<std::int32_t>(magaz.record.numero, 0, 32767)) : 0;

    // Standing archives a caller left open are closed, never lost.
    for (int n : {kArchivioPc, kArchivioCt, kArchivioPr})
        if (c.archivi.archivio[n] != 0)
            VmxClose(c.archivi.archivio[n]);
    c.archivi.archivio[kArchivioPr] = pr;
    c.archivi.archivio[kArchivioCt] = ct;
    c.archivi.archivio[kArchivioPc] = pc;
    c.sessione.numeromagazzini = numero;
    c.sessione.codiceazienda = codice;
    c.sessione.codicemagazzino = magazzino.isEmpty() ? QStringLiteral("01") : magazzino;
    c.sessione.annolavoro = anno;
    c.sessione.mascheradata = QStringLiteral("__/__/") + anno;
    c.sessione.inizioanno = QStringLiteral("01/01/") + anno;
    c.sessione.ragionesocialeInUso = rec.ragionesociale;

    esito.ragionesociale = rec.ragionesociale;
    esito.codice = codice;
    esito.anno = anno;
    esito.magazzino = c.sessione.codicemagazzino;
    esito.numeromagazzini = numero;
    return 0;
}

void chiudiArchiviAzienda()
{
    Contesto& c = contesto();
    const struct { int numero; int posizione; } chiusure[] = {{1, 106}, {4, 107}, {2, 108}};
    for (const auto& ch : chiusure) {
        if (c.archivi.archivio[ch.numero] == 0)
            continue;
        controlla(VmxClose(c.archivi.archivio[ch.numero]), Operazione::chiusura, NumeroArchivio(ch.numero),
                  ch.posizione);
        c.archivi.archivio[ch.numero] = 0;
    }
}

void chiudiarchivifissi(const std::array<int, 5>& posizioni)
{
    Contesto& c = contesto();
    const int numeri[] = {kArchivioAzienda, kArchivioCiva, kArchivioCt, kArchivioPc, kArchivioPr};
    for (int i = 0; i < 5; ++i) {
        if (c.archivi.archivio[numeri[i]] == 0)
            continue;
        controlla(VmxClose(c.archivi.archivio[numeri[i]]), Operazione::chiusura, NumeroArchivio(numeri[i]),
                  posizioni[size_t(i)]);
        c.archivi.archivio[numeri[i]] = 0;
    }
}

void riapriarchivifissi(const std::array<int, 5>& posizioni)
{
    Contesto& c = contesto();
    const QString& cartella = c.sessione.cartelladati;
    const QString anno = c.sessione.annolavoro + c.sessione.codiceazienda;
    const struct {
        int numero;
        QString nome;
    } aperture[] = {{kArchivioCiva, cartella + QStringLiteral("civa")},
                    {kArchivioAzienda, cartella + QStringLiteral("dataz")},
                    {kArchivioCt, cartella + anno + QStringLiteral("ct")},
                    {kArchivioPc, cartella + anno + QStringLiteral("pc")},
                    {kArchivioPr, cartella + anno + QStringLiteral("pr")}};
    for (int i = 0; i < 5; ++i) {
        VmxHandle& h = c.archivi.archivio[aperture[i].numero];
        if (h != 0)
            continue;  // still open
        if (controlla(VmxOpen(aperture[i].nome, 0, 3, h, passwordArchivi()), Operazione::apertura,
                      NumeroArchivio(aperture[i].numero), posizioni[size_t(i)])
            != 0)
            h = 0;
    }
}

void chiudiarchivi()
{
    BusyScope busy;
    chiudiarchivifissi({85, 86, 87, 88, 89});
    // The company in use, kept apart from any registry record other windows read.
    Contesto& c = contesto();
    if (!c.sessione.ragionesocialeInUso.isEmpty())
        scriviUltimaAzienda(c.sessione.cartelladati, c.sessione.ragionesocialeInUso);
}

}  // namespace lumera
