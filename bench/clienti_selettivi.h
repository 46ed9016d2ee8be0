#pragma once
// The customers of the documents year given what the selective lists and the
// mail merge select on: 40 agents ("Agente clienti 00".."39", in Milano) and,
// for every customer, city, province, postcode, type, zone, agents, discounts,
// price list, credit, balance, turnovers, last invoice date and payment
// condition (the generator leaves them empty). With `campiLiberi` the two
// free fields too ("Libero n" of n % 7, "Altro n" of n % 11).
//
//   annoDocumenti(anno);
//   arricchisciClienti(archivioPianoConti());

#include "bench/generator_support.h"
#include "core/archives.h"
#include "core/engine/vmx.h"
#include "core/keys.h"
#include "core/records.h"

namespace lumera::bench {

inline constexpr int kAgentiClienti = 40;
inline constexpr int kPrimoAgenteClienti = 90001;

// Names of their own: the year's agents are "Agente 01" ..., and a name
// finds the first entry that bears it.
inline QString nomeAgenteClienti(int i) { return QStringLiteral("Agente clienti %1").arg(i, 2, 10, QLatin1Char('0')); }

inline void arricchisciClienti(VmxHandle pc, bool campiLiberi = false)
{
    Scrittore w;
    for (int i = 0; i < kAgentiClienti; ++i) {
        RecPianoConti r;
        r.tipo = QStringLiteral("ag");
        r.descrizione = nomeAgenteClienti(i);
        r.citta = QStringLiteral("Milano");
        w.put(pc, chiaveConto(kPrimoAgenteClienti + i), r);
    }
    w.fine();
    QStringList chiavi;
    vmxLeggiCampi(pc, 7, QStringLiteral("c"), {QStringLiteral("tipo")}, [&](const VmxCampiLetti& l) {
        if (l.bytes(0) != "c")
            return false;
        chiavi << l.primaryKey();
        return true;
    });
    Casuale c;
    int n = 0;
    for (const QString& k : chiavi) {
        RecPianoConti r;
        QString iv, pk;
        if (VmxGet(pc, 0, VmxFind, k, iv, pk, r) != VmxOk)
            continue;
        ++n;
        if (r.citta.isEmpty())
            r.citta = QStringLiteral("Citta %1").arg(n % 97);
        r.provincia = QStringLiteral("P%1").arg(QChar(u'A' + n % 26));
        r.cap = QStringLiteral("%1").arg(20100 + n % 900);
        r.tipologia = QStringLiteral("Tipo %1").arg(n % 5);
        r.zona = QStringLiteral("Zona %1").arg(n % 9);
        if (campiLiberi) {
            r.campolibero1 = QStringLiteral("Libero %1").arg(n % 7);
            r.campolibero2 = QStringLiteral("Altro %1").arg(n % 11);
        }
        r.agente1 = chiaveConto(kPrimoAgenteClienti + n % kAgentiClienti);
        r.agente2 = n % 3 == 0 ? chiaveConto(kPrimoAgenteClienti + (n + 7) % kAgentiClienti) : QString();
        r.sconto1 = std::int16_t(c.tra(0, 20));
        r.sconto2 = std::int16_t(c.tra(-5, 5));
        r.listino = std::int16_t(n % 51);
        r.fido = c.tra(0, 100) * 1000.0;
        r.saldo = c.tra(-500000, 2000000) / 100.0;
        r.fatturato = c.tra(0, 5000000) / 100.0;
        r.fatturatoannoprec = c.tra(0, 5000000) / 100.0;
        r.dataultimafattura = n % 4 == 0 ? QString()
                                         : QStringLiteral("2005%1%2")
                                               .arg(1 + n % 12, 2, 10, QLatin1Char('0'))
                                               .arg(1 + n % 28, 2, 10, QLatin1Char('0'));
        r.condizionepagamento = QStringLiteral("Rimessa diretta 30 gg.");
        w.put(pc, k, r);
    }
    w.fine();
}

}  // namespace lumera::bench
