#include "warehouse/produzione.h"

#include "core/archivi/archivio.h"
#include "core/dates.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/records.h"
#include "core/ui.h"
#include "warehouse/articles.h"
#include "warehouse/componenti.h"
#include "warehouse/distinte.h"
#include "warehouse/movimenticomponenti.h"
#include "warehouse/stock.h"

namespace lumera {
namespace {

constexpr PosizioniArticolo kPosArticolo{3635, 3636};
constexpr int kPosVerifica = 3637;
constexpr int kPosLetturaDistinta = 3638;

Money m(double x) { return Money::fromDouble(x); }

// The bill of `codice`: 0, VmxNotFound, or a failed read (reported).
int leggiDistinta(const QString& codice, RecProdottoFinito& pf)
{
    ArchivioProprio<RecProdottoFinito> a;
    int s = apriArchivioDistinte(a);
    if (s != VmxOk)
        return s;
    Letto<RecProdottoFinito> l = a.leggi(codice);
    pf = std::move(l.record);
    s = l.stato;
    contesto().archivi.statoarchivio = s;
    if (s != VmxOk && s != VmxNotFound)
        controlla(s, Operazione::lettura, a.numero(), kPosLetturaDistinta);
    return s;
}

using Largo = __int128;

}  // namespace

bool quozienteMinore(Money a, Money b, Money c, Money d)
{
    // Denominators made positive, then cross-multiplied without overflow.
    Largo an = a.raw(), bd = b.raw(), cn = c.raw(), dd = d.raw();
    if (bd < 0)
        an = -an, bd = -bd;
    if (dd < 0)
        cn = -cn, dd = -dd;
    return an * dd < cn * bd;
}

long long parteIntera(Money a, Money b)
{
    Largo n = a.raw(), d = b.raw();
    if (d < 0)
        n = -n, d = -d;
    Largo q = n / d;
    if (n % d != 0 && n < 0)
        --q;
    return static_cast<long long>(q);
}

EsitoProduzione registraProduzione(const Produzione& p)
{
    EsitoProduzione e;
    QString data = p.data;
    if (!controlladata(data)) {
        e.esito = EsitoProduzione::DataRifiutata;
        return e;
    }
    if (p.codice.isEmpty() || !p.quantita || m(*p.quantita).isZero()) {
        rifiutoConMotivo(p.codice.isEmpty() ? QStringLiteral("Inserire il codice del prodotto finito")
                                   : QStringLiteral("Inserire la quantità da produrre"));
        e.esito = EsitoProduzione::Rifiutato;
        return e;
    }
    RecProdottoFinito pf;
    e.stato = leggiDistinta(p.codice, pf);
    if (e.stato == VmxNotFound) {
        rifiutoConMotivo(QStringLiteral("L'articolo \"%1\" non ha una distinta base").arg(p.codice));
        e.esito = EsitoProduzione::Rifiutato;
        return e;
    }
    if (e.stato != VmxOk)
        return e;
    const Money prodotta = m(*p.quantita);
    e.stato = inUnita([&] {
        ArchivioProprio<RecComponente> cp;
        ArchivioProprio<RecMovimentoComponenti> mp;
        int s = apriArchivioComponenti(cp);
        if (s == VmxOk)
            s = mp.apri(3005);
        if (s != VmxOk)
            return s;
        for (std::size_t i = 1; i <= std::size_t(kMassimoRigheDistinta); ++i) {
            if (pf.componente[i].isEmpty() || m(pf.quantita[i]).isZero())
                continue;
            const Money consumo = multiplyRound(prodotta, m(pf.quantita[i]), Rounding::Nearest);
            s = registramovimentocomponente(cp.handle(), mp.handle(), pf.componente[i], data, TipoMovimentoComponente::Scarico,
                                            consumo.toDouble(), 0, kPosizioniProduzione);
            if (s != VmxOk && s != VmxNotFound)
                return s;  // a component missing from "cp" has no stock to consume
        }
        if (!p.caricoAutomatico)
            return int(VmxOk);
        ArchivioProprio<RecMagazzino> ma;
        if ((s = apriArchivioArticoli(ma)) != VmxOk)
            return s;
        const QString magazzino = contesto().sessione.codicemagazzino;
        const Letto<RecMagazzino> letto = leggiArticolo(ma, magazzino, p.codice);
        s = letto.stato;
        if (s != VmxOk) {
            segnalaletturafallita(s, ma.numero(), kPosArticolo.lettura,
                                  nomeRecordArticolo(chiaveArticolo(magazzino, p.codice)));
            return s;
        }
        const RecMagazzino& articolo = letto.record;
        RecMovimMagazzino mov;
        mov.tipo = QStringLiteral("cp");
        mov.datamovimento = datainversa(data);
        mov.numerodocumento = QStringLiteral("0");
        mov.codicearticolo = p.codice;
        mov.quantita = prodotta.toDouble();
        mov.valore = 0;
        mov.codicecliente = QStringLiteral("0");
        mov.codiceagente1 = QStringLiteral("0");
        mov.codiceagente2 = QStringLiteral("0");
        mov.magazzino = magazzino;
        mov.categoria = articolo.categoria;
        // A load's last purchase date: only a later one, an empty one always.
        return registraMovimentoArticolo(ma.handle(), mov, kPosArticolo, nullptr, std::nullopt, [&](RecMagazzino& a) {
            if (mov.datamovimento > a.dataultimoacquisto)
                a.dataultimoacquisto = mov.datamovimento;
        });
    });
    e.esito = e.stato == VmxOk ? EsitoProduzione::Fatto : EsitoProduzione::Errore;
    return e;
}

VerificaProduzione verificaProduzione(const QString& codiceProdotto)
{
    VerificaProduzione v;
    RecProdottoFinito pf;
    if (leggiDistinta(codiceProdotto, pf) != VmxOk)
        return v;
    ArchivioProprio<RecComponente> cp;
    if (apriArchivioComponenti(cp) != VmxOk)
        return v;
    Money minNum = Money::fromUnits(9999999999LL), minDen = Money::fromUnits(1);
    for (std::size_t i = 1; i <= std::size_t(kMassimoRigheDistinta); ++i) {
        if (pf.componente[i].isEmpty())
            continue;
        const LetturaComponente l = leggiComponente(pf.componente[i], cp.handle());
        Money stock;
        if (l.stato == VmxNotFound) {
            segnalaComponenteMancante(pf.componente[i]);
        } else if (l.stato != VmxOk) {
            controlla(l.stato, Operazione::lettura, cp.numero(), kPosVerifica);
            return v;
        } else {
            stock = m(l.componente.esistenzafinale);
        }
        const Money perUnita = m(pf.quantita[i]);
        if (perUnita.isZero())
            continue;
        if (quozienteMinore(stock, perUnita, minNum, minDen)) {
            minNum = stock;
            minDen = perUnita;
            v.nome = rtrim(pf.componente[i]) + u' ' + l.componente.descrizione;
        }
    }
    v.risposta = true;
    v.unita = parteIntera(minNum, minDen);
    v.testo = QString::fromUtf8("La quantità massima di produzione è: ") + formatta(v.unita, QStringLiteral("#####0"))
        + QString::fromUtf8(". Il componente determinante è: ") + v.nome + u'.';
    ui().message(v.testo, QStringLiteral("Verifica produzione"), Icon::Information);
    return v;
}

}  // namespace lumera
