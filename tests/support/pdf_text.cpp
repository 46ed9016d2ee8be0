#include "support/pdf_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <climits>

namespace lumera::test {

namespace {

QString senzaCoda(QString r)
{
    while (r.endsWith(QLatin1Char(' ')))
        r.chop(1);
    return r;
}

QStringList paginaPulita(const QString& testo)
{
    QStringList righe = testo.split(QLatin1Char('\n'));
    for (QString& r : righe)
        r = senzaCoda(r);
    while (!righe.isEmpty() && righe.last().isEmpty())
        righe.removeLast();
    while (!righe.isEmpty() && righe.first().isEmpty())
        righe.removeFirst();
    int rientro = INT_MAX;
    for (const QString& r : righe) {
        if (r.isEmpty())
            continue;
        int n = 0;
        while (n < r.size() && r[n] == QLatin1Char(' '))
            ++n;
        rientro = std::min(rientro, n);
    }
    if (rientro != INT_MAX)
        for (QString& r : righe)
            r = r.mid(rientro);
    return righe;
}

}  // namespace

std::vector<QStringList> paginePdf(const QString& percorso, double passo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-fixed"), QString::number(passo, 'f', 4), QStringLiteral("-enc"),
                                         QStringLiteral("UTF-8"), percorso, QStringLiteral("-")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return {};
    QStringList pagine = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    while (!pagine.isEmpty() && pagine.last().trimmed().isEmpty())
        pagine.removeLast();
    std::vector<QStringList> out;
    for (const QString& pagina : pagine)
        out.push_back(paginaPulita(pagina));
    return out;
}

QStringList righeModello(const PaginaStampa& pagina)
{
    QStringList righe = pagina.righe();
    for (QString& r : righe)
        r = senzaCoda(r);
    while (!righe.isEmpty() && righe.last().isEmpty())
        righe.removeLast();
    return righe;
}

int contaPaginePdf(const QString& percorso)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {percorso});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

}  // namespace lumera::test
