#include "core/windows.h"

#include <QSet>

namespace lumera {
namespace {

QSet<QString>& costruite()
{
    static QSet<QString> s;
    return s;
}

}  // namespace

void segnaFinestraCostruita(const QString& form) { costruite().insert(form); }
bool finestraCostruita(const QString& form) { return costruite().contains(form); }

}  // namespace lumera
