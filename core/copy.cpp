#include "core/copy.h"

namespace lumera {

namespace {

template <class R>
void copiaTutto(const R& lettura, R& scrittura)
{
    R::type().copy(lettura, scrittura);
}

}  // namespace

void copiaconto(const RecPianoConti& lettura, RecPianoConti& scrittura) { copiaTutto(lettura, scrittura); }
void copiaarticolo(const RecMagazzino& lettura, RecMagazzino& scrittura) { copiaTutto(lettura, scrittura); }
void copiadocumento(const RecDocumenti& lettura, RecDocumenti& scrittura) { copiaTutto(lettura, scrittura); }
void copiascadenzacliente(const RecScadClientiRd& lettura, RecScadClientiRd& scrittura) { copiaTutto(lettura, scrittura); }
void copiascadenzafornitore(const RecScadFornitori& lettura, RecScadFornitori& scrittura) { copiaTutto(lettura, scrittura); }
void copiaagente(const RecAgente& lettura, RecAgente& scrittura) { copiaTutto(lettura, scrittura); }
void copiacomponente(const RecComponente& lettura, RecComponente& scrittura) { copiaTutto(lettura, scrittura); }

void copiaparametri(const RecParametri& parametri, RecParametri& scrittura)
{
    if (&parametri == &scrittura)
        return;
    const RecordType& t = RecParametri::type();
    t.copy(parametri, scrittura);
    // The reserved fields are not carried: a save writes them empty.
    for (const FieldDesc& f : t.fields) {
        const bool riservato = (f.number >= 47 && f.number <= 54) || (f.number >= 56 && f.number <= 64) || f.number >= 67;
        if (!riservato)
            continue;
        switch (f.kind) {
        case FieldKind::String: *f.at<QString>(scrittura) = QString(); break;
        case FieldKind::Double: *f.at<double>(scrittura) = 0; break;
        case FieldKind::Integer: *f.at<std::int16_t>(scrittura) = 0; break;
        case FieldKind::Long: *f.at<std::int32_t>(scrittura) = 0; break;
        }
    }
    scrittura.testosollecito[0].clear();
}

void pulisciarticolo(RecMagazzino& scrittura)
{
    RecMagazzino::type().clear(scrittura);
}

}  // namespace lumera
