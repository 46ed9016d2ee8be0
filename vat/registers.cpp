#include "vat/registers.h"

#include "core/archivi/archivio.h"
#include "core/context.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/status.h"
#include "core/ui.h"

#include <vector>

namespace lumera {
namespace {

// Positions of the removal: a failed read of the walk, a failed delete.
constexpr int kPosizioneLetturaAnnullo = 1910;
constexpr int kPosizioneCancellazione = 1911;

QString mese(const QString& data) { return data.mid(3, 2); }

// The rate as the registers keep it: Str() of the table's rate, " 20".
QString testoAliquota(double aliquota) { return Str(aliquota); }

}  // namespace

QString codiceRegistro(RegistroIva tipo)
{
    switch (tipo) {
    case RegistroIva::Acquisti: return QStringLiteral("ia");
    case RegistroIva::Vendite: return QStringLiteral("iv");
    case RegistroIva::Corrispettivi: return QStringLiteral("ic");
    }
    return {};
}

NumeroArchivio archivioRegistro(RegistroIva tipo)
{
    switch (tipo) {
    case RegistroIva::Acquisti: return kArchivioIa;
    case RegistroIva::Vendite: return kArchivioIv;
    case RegistroIva::Corrispettivi: return kArchivioIc;
    }
    return NumeroArchivio(0);
}

VmxHandle handleRegistro(RegistroIva tipo) { return contesto().archivi.archivio[archivioRegistro(tipo)]; }

int apriRegistro(RegistroIva tipo)
{
    apriarchivio(codiceRegistro(tipo));
    return contesto().archivi.statoarchivio;
}

void chiudiRegistro(RegistroIva tipo)
{
    // A close keeps the status of what went before it.
    const int prima = contesto().archivi.statoarchivio;
    chiudiarchivio(codiceRegistro(tipo));
    if (contesto().archivi.statoarchivio == VmxOk)
        contesto().archivi.statoarchivio = prima;
}

QString numeroRegistro(std::int64_t numero, int cifre)
{
    return QString::number(numero).rightJustified(cifre, QLatin1Char('0'));
}

namespace {

// What a line of every register takes alike from its parts.
template <class Riga>
Riga rigaComune(const RigaIva& r)
{
    Riga riga;
    riga.mese = mese(r.dataMese);
    riga.imponibile = r.imponibile.toDouble();
    riga.codiva = r.codiva;
    riga.aliquota = r.testoAliquota.isEmpty() ? testoAliquota(r.aliquota) : r.testoAliquota;
    riga.importoiva = r.importoiva.toDouble();
    riga.registro = r.registro;
    return riga;
}

}  // namespace

RecIvaVendite rigaVendite(const RigaIva& r)
{
    auto v = rigaComune<RecIvaVendite>(r);
    v.numero = numeroRegistro(r.numero, 5);
    v.datadocumento = r.datadocumento;
    v.cliente = r.conto;
    v.registronumero = r.registro + v.numero;
    v.dataregistrazione = r.dataregistrazione;
    return v;
}

RecIvaAcquisti rigaAcquisti(const RigaIva& r)
{
    auto a = rigaComune<RecIvaAcquisti>(r);
    a.protocollo = numeroRegistro(r.protocollo, 5);
    a.numerodocumento = numeroRegistro(r.numero, 6);
    a.datadocumento = r.datadocumento;
    a.fornitore = r.conto;
    a.registroprotocollo = r.registro + a.protocollo;
    a.dataregistrazione = r.dataregistrazione;
    return a;
}

RecIvaCorrispettivi rigaCorrispettivi(const RigaIva& r)
{
    auto c = rigaComune<RecIvaCorrispettivi>(r);
    c.numero = numeroRegistro(r.numero, 5);
    c.datadocumento = datainversa(r.datadocumento);
    c.registronumero = r.registro + c.numero;
    return c;
}

PosizioniRigaIva posizioniManuali(RegistroIva tipo)
{
    switch (tipo) {
    case RegistroIva::Acquisti: return {1901, 1902, 1903};
    case RegistroIva::Vendite: return {1904, 1905, 1906};
    case RegistroIva::Corrispettivi: return {1907, 1908, 1909};
    }
    return {};
}

int scriviRigaIva(const RigaIva& riga, VmxHandle archivio, QString& chiave)
{
    return scriviRigaIva(riga, archivio, chiave, posizioniManuali(riga.tipo));
}

namespace {
Numerazione numerazioneRegistro(RegistroIva tipo, const PosizioniRigaIva& p)
{
    return {codiceRegistro(tipo), archivioRegistro(tipo), p.lettura, p.scrittura, p.inserimento, chiaveRegistro,
            kMassimaChiaveRegistro};
}

// The line's record for its register, handed to `inserisci`.
template <class Inserisci>
int conRiga(const RigaIva& riga, Inserisci inserisci)
{
    switch (riga.tipo) {
    case RegistroIva::Acquisti: return inserisci(rigaAcquisti(riga));
    case RegistroIva::Vendite: return inserisci(rigaVendite(riga));
    case RegistroIva::Corrispettivi: return inserisci(rigaCorrispettivi(riga));
    }
    return VmxBadValue;
}
}  // namespace

int scriviRigaIva(const RigaIva& riga, VmxHandle archivio, QString& chiave, const PosizioniRigaIva& p)
{
    const Numerazione n = numerazioneRegistro(riga.tipo, p);
    return conRiga(riga, [&](const Record& r) { return registranumerato(n, archivio, r, chiave); });
}

NumeratoreInBlocco numeratoreRegistro(RegistroIva tipo, const PosizioniRigaIva& p)
{
    return NumeratoreInBlocco(numerazioneRegistro(tipo, p), true);
}

int scriviRigaIva(const RigaIva& riga, VmxHandle archivio, QString& chiave, const PosizioniRigaIva& p,
                  NumeratoreInBlocco& numeratore)
{
    return conRiga(riga, [&](const Record& r) { return numeratore.inserisci(archivio, r, chiave, p.inserimento); });
}

// ---- One document's lines ---------------------------------------------------

namespace {

// The primary keys of the document's lines. Its number index (protocol for
// purchases) holds them together; the register is matched on its own field.
int righeDocumento(VmxHandle archivio, const DocumentoRegistro& d, std::vector<QString>& chiavi)
{
    const QString numero = numeroRegistro(d.numero, 5);
    const QByteArray numeroUtf8 = numero.toUtf8(), registro = d.registro.toUtf8();
    const QString campo = d.tipo == RegistroIva::Acquisti ? QStringLiteral("protocollo") : QStringLiteral("numero");
    int s = vmxLeggiCampi(archivio, 2, numero, {campo, QStringLiteral("registro")}, [&](const VmxCampiLetti& r) {
        const QByteArrayView n = r.bytes(0);
        // The index does not tell trailing blanks apart: walk while it could match.
        if (rtrim(QString::fromUtf8(n)) != numero)
            return false;
        if (n == numeroUtf8 && r.bytes(1) == registro)
            chiavi.push_back(r.primaryKey());
        return true;
    });
    if (s == VmxNotFound)
        s = VmxOk;
    if (s != VmxOk)
        controlla(s, Operazione::lettura, archivioRegistro(d.tipo), kPosizioneLetturaAnnullo);
    return s;
}

}  // namespace

int contaRigheDocumento(VmxHandle archivio, const DocumentoRegistro& d, int& trovate)
{
    std::vector<QString> chiavi;
    const int s = righeDocumento(archivio, d, chiavi);
    trovate = s == VmxOk ? int(chiavi.size()) : 0;
    return s;
}

int annullaRigheDocumento(VmxHandle archivio, const DocumentoRegistro& d, int& cancellate)
{
    cancellate = 0;
    const int s = inUnita([&] {
        return conRegistro(d.tipo, archivio, [&](const auto& registro) {
            // Found again inside the unit: what matches now goes.
            std::vector<QString> chiavi;
            int s = righeDocumento(archivio, d, chiavi);
            for (size_t i = 0; s == VmxOk && i < chiavi.size(); ++i) {
                s = registro.cancella(chiavi[i], kPosizioneCancellazione);
                if (s == VmxOk)
                    ++cancellate;
            }
            return s == VmxOk ? registro.scriviSuDisco() : s;
        });
    });
    if (s != VmxOk)
        cancellate = 0;
    return s;
}

EsitoAnnullo annullaDocumentoInUso(const DocumentoRegistro& d)
{
    if (apriRegistro(d.tipo) != VmxOk)
        return EsitoAnnullo::Errore;
    const VmxHandle h = handleRegistro(d.tipo);
    int trovate = 0;
    EsitoAnnullo esito = EsitoAnnullo::Annullato;
    if (contaRigheDocumento(h, d, trovate) != VmxOk) {
        esito = EsitoAnnullo::Errore;
    } else if (trovate == 0) {
        ui().beep();
        ui().message(QStringLiteral("Non è stata trovata nessuna registrazione corrispondente"),
                     QStringLiteral("Attenzione"), Icon::Exclamation);
        esito = EsitoAnnullo::NessunaRiga;
    } else if (ui().question(QStringLiteral("Sono state trovate n.") + Str(double(trovate))
                                 + QStringLiteral(" registrazione/i. Si vogliono annullare?"),
                             QStringLiteral("Attenzione"), Buttons::YesNo, Answer::No, Icon::Question)
               != Answer::Yes) {
        esito = EsitoAnnullo::NonConfermato;
    } else {
        int cancellate = 0;
        if (annullaRigheDocumento(h, d, cancellate) != VmxOk)
            esito = EsitoAnnullo::Errore;
    }
    chiudiRegistro(d.tipo);
    return esito;
}

// ---- The month of the last final print -------------------------------------

QString chiaveMeseStampato(RegistroIva tipo, const QString& registro)
{
    if (registro.size() != 1 || registro[0] < QLatin1Char('1') || registro[0] > QLatin1Char('9'))
        return {};
    switch (tipo) {
    case RegistroIva::Vendite: return QStringLiteral("regiv") + registro;
    case RegistroIva::Acquisti: return QStringLiteral("regia") + registro;
    case RegistroIva::Corrispettivi: return {};
    }
    return {};
}

QString leggiMeseStampato(VmxHandle pr, const QString& chiave, int posizione)
{
    if (chiave.isEmpty())
        return {};
    const Letto<RecProgressivi> l = Archivio<RecProgressivi>(pr).leggi(chiave, mancanteAmmesso(posizione));
    if (l.trovato())
        return l.record.data;
    contesto().archivi.statoarchivio = l.stato;
    return {};
}

EsitoDefinitivo registraMeseStampato(VmxHandle pr, const QString& chiave, const QString& mese, int posizione)
{
    if (chiave.isEmpty())
        return EsitoDefinitivo::NonRichiesto;
    return esitoDefinitivo(riscriviprogressivo(pr, chiave, posizione, posizione, true, [&](RecProgressivi& p) {
        // Moved back, the purchase registrations would stop warning about a
        // month already printed.
        if (!p.data.isEmpty() && mese < p.data)
            return false;
        p.data = mese;
        return true;
    }));
}

}  // namespace lumera
