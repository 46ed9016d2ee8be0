// The template button of the document editor's lines page.
#include "documents/forms/editore.h"
#include "documents/schemi.h"

#include "core/context.h"
#include "core/forms/registro.h"

#include <QLabel>
#include <QSpinBox>

namespace lumera {

void EditoreDocumenti::caricaSchemaDoc()
{
    Consegne& c = contesto().consegne;
    c.schemascelto = 0;
    if (OspiteFinestre* o = ospiteFinestre())
        o->mostraFinestra(QStringLiteral("VISSH"), true);
    if (c.schemascelto != 1)
        return;
    RecSchemaDocumento schema;
    if (leggiSchema(c.nomeschema, schema) != 0)
        return;  // a failing read is told
    totaleMerce_->clear();
    totaleFattura_->clear();
    mostraGiacenza(nullptr);
    const CaricamentoSchema e = caricaSchema(doc_, schema, regole());
    if (e.righeCalcolate > 0) {
        totali_ = e.totali;
        mostraTotali();
    }
    if (pagina() != 0)
        paginaRighe_->setValue(0);
    visual();
}

}  // namespace lumera
