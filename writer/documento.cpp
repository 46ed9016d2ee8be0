#include "writer/documento.h"

#include "core/rtf/codepage.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QtEndian>

namespace lumera {
namespace {

bool finisceCon(const QString& percorso, const char* fine)
{
    return percorso.toUpper().endsWith(QLatin1String(fine));
}

std::int32_t int32a(const QByteArray& dati, int pos)
{
    return qFromLittleEndian<qint32>(dati.constData() + pos);
}

void aggiungi32(QByteArray& out, std::int32_t v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    out.append(b, 4);
}

bool iniziaRtf(const QByteArray& dati, qsizetype da)
{
    return dati.size() >= da + 5 && dati.mid(da, 5) == "{\\rtf";
}

}  // namespace

QString messaggioApertura(const QString& p) { return QStringLiteral("Impossibile aprire il file: ") + p; }
QString messaggioTipo(const QString& p) { return QStringLiteral("Wrong file type: ") + p; }
QString messaggioCaricamento(const QString& p) { return QStringLiteral("Impossibile caricare il file: ") + p; }
QString messaggioSalvataggio(const QString& p) { return QStringLiteral("Impossibile salvare il file: ") + p; }

FormatoFile formatoApertura(const QString& percorso)
{
    if (finisceCon(percorso, "LMW"))
        return FormatoFile::Proprio;
    if (finisceCon(percorso, "RTF"))
        return FormatoFile::Rtf;
    if (finisceCon(percorso, "HTM") || finisceCon(percorso, "HTML"))
        return FormatoFile::Html;
    return FormatoFile::Testo;
}

FormatoFile formatoSalvataggio(const QString& percorso)
{
    if (finisceCon(percorso, "RTF"))
        return FormatoFile::Rtf;
    if (finisceCon(percorso, "HTM") || finisceCon(percorso, "HTML"))
        return FormatoFile::Html;
    if (finisceCon(percorso, "TXT"))
        return FormatoFile::Testo;
    return FormatoFile::Proprio;
}

FormatoFile formatoDaFile(const QString& percorso)
{
    const FormatoFile perNome = formatoApertura(percorso);
    if (perNome == FormatoFile::Proprio)
        return perNome;
    // Our save writes "testo.doc" in the own format: it must open as such.
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return perNome;
    const QByteArray inizio = f.read(kInizioCorpo + 5);
    if (inizio.size() < 4)
        return perNome;
    const std::int32_t marca = int32a(inizio, 0);
    if ((marca == kMarcaLmw && iniziaRtf(inizio, kInizioCorpo)) || (marca == kMarcaLmwVecchia && iniziaRtf(inizio, 4)))
        return FormatoFile::Proprio;
    return perNome;
}

QString senzaVirgolette(const QString& percorso)
{
    if (percorso.size() >= 2 && percorso.startsWith(QLatin1Char('"')) && percorso.endsWith(QLatin1Char('"')))
        return percorso.mid(1, percorso.size() - 2);
    return percorso;
}

QString conEstensione(const QString& nome)
{
    if (nome.isEmpty() || !QFileInfo(nome).suffix().isEmpty())
        return nome;
    return nome + QStringLiteral(".lmw");
}

rtf::Page paginaDaFormato(const FormatoPagina& f)
{
    rtf::Page p;
    p.width = f.larghezza;
    p.height = f.altezza;
    p.left = f.sinistro;
    p.top = f.superiore;
    p.right = f.destro;
    p.bottom = f.inferiore;
    return p;
}

FormatoPagina formatoDaPagina(const rtf::Page& p)
{
    FormatoPagina f;
    f.larghezza = p.width;
    f.altezza = p.height;
    f.sinistro = p.left;
    f.superiore = p.top;
    f.destro = p.right;
    f.inferiore = p.bottom;
    f.carta = sceltaformato(p.width, p.height);
    return f;
}

rtf::Page unisci(const rtf::Page& inVigore, const rtf::Page& letta)
{
    rtf::Page p = inVigore;
    for (int rtf::Page::*m : {&rtf::Page::width, &rtf::Page::height, &rtf::Page::left, &rtf::Page::top,
                              &rtf::Page::right, &rtf::Page::bottom})
        if (letta.*m > 0)
            p.*m = letta.*m;
    return p;
}

QByteArray fileLmw(const rtf::Document& documento)
{
    const FormatoPagina f = formatoDaPagina(documento.page);
    QByteArray out;
    aggiungi32(out, kMarcaLmw);
    for (std::int32_t v : {f.sinistro, f.superiore, f.destro, f.inferiore, f.altezza, f.larghezza})
        aggiungi32(out, v);
    char carta[2];
    qToLittleEndian<qint16>(f.carta, carta);
    out.append(carta, 2);
    out += rtf::write(documento);
    return out;
}

DocumentoCaricato leggiLmw(const QByteArray& dati, const QString& percorso)
{
    DocumentoCaricato r;
    if (dati.size() < 4) {
        r.messaggio = messaggioTipo(percorso);
        return r;
    }
    const std::int32_t marca = int32a(dati, 0);
    if (marca != kMarcaLmw && marca != kMarcaLmwVecchia) {
        r.messaggio = messaggioTipo(percorso);
        return r;
    }
    qsizetype inizio = 4;
    rtf::Page pagina;
    if (marca == kMarcaLmw) {
        if (dati.size() < kInizioCorpo) {
            r.messaggio = messaggioCaricamento(percorso);
            return r;
        }
        FormatoPagina f;
        f.sinistro = int32a(dati, 4);
        f.superiore = int32a(dati, 8);
        f.destro = int32a(dati, 12);
        f.inferiore = int32a(dati, 16);
        f.altezza = int32a(dati, 20);
        f.larghezza = int32a(dati, 24);
        f.carta = qFromLittleEndian<qint16>(dati.constData() + 28);
        if (f.carta < 0 || f.carta > kCartaPersonalizzata)
            f.carta = kCartaPersonalizzata;
        r.record = f;
        pagina = paginaDaFormato(f);
        inizio = kInizioCorpo;
    } else {
        pagina = paginaDaFormato(paginaNuova());
    }
    rtf::ReadResult corpo = rtf::read(dati.mid(inizio));
    if (!corpo.ok) {
        r.record.reset();
        r.messaggio = messaggioCaricamento(percorso);
        return r;
    }
    r.documento = std::move(corpo.document);
    r.documento.page = pagina;  // the header's page, not the body's
    r.ok = true;
    return r;
}

QString testoDaFile(const QByteArray& dati)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString testo = utf8.decode(dati);
    if (!utf8.hasError()) {
        if (testo.startsWith(QChar(0xFEFF)))
            testo.remove(0, 1);
        return testo;
    }
    testo.clear();
    testo.reserve(dati.size());
    for (char c : dati)
        testo += QChar(rtf::fromCp1252(static_cast<unsigned char>(c)));
    return testo;
}

DocumentoCaricato leggiDocumento(const QString& percorso, FormatoFile formato)
{
    DocumentoCaricato r;
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        r.messaggio = formato == FormatoFile::Proprio ? messaggioApertura(percorso) : messaggioCaricamento(percorso);
        return r;
    }
    const QByteArray dati = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        r.messaggio = messaggioCaricamento(percorso);
        return r;
    }
    switch (formato) {
    case FormatoFile::Proprio:
        return leggiLmw(dati, percorso);
    case FormatoFile::Rtf: {
        rtf::ReadResult letto = rtf::read(dati);
        if (!letto.ok) {
            r.messaggio = messaggioCaricamento(percorso);
            return r;
        }
        r.documento = std::move(letto.document);
        break;
    }
    case FormatoFile::Testo:
        r.documento = rtf::Document::fromPlainText(testoDaFile(dati));
        break;
    case FormatoFile::Html:
        r.messaggio = messaggioCaricamento(percorso);  // the editor reads HTML
        return r;
    }
    r.ok = true;
    return r;
}

QString salvaFile(const QString& percorso, const QByteArray& dati)
{
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly))
        return messaggioApertura(percorso);
    // A short write (disk full, file size limit) can pass unreported: the
    // size on disk decides before the new file takes the old one's place.
    if (f.write(dati) != dati.size() || !f.flush() || f.size() != dati.size()) {
        f.cancelWriting();
        f.commit();
        return messaggioSalvataggio(percorso);
    }
    if (!f.commit())
        return messaggioSalvataggio(percorso);
    return QString();
}

QString scriviDocumento(const QString& percorso, FormatoFile formato, const rtf::Document& documento)
{
    switch (formato) {
    case FormatoFile::Proprio:
        return salvaFile(percorso, fileLmw(documento));
    case FormatoFile::Rtf: {
        const QString e = salvaFile(percorso, rtf::write(documento));
        return e.isEmpty() ? e : messaggioSalvataggio(percorso);
    }
    case FormatoFile::Testo: {
        QString testo = documento.plainText();
        testo.remove(QChar::ObjectReplacementCharacter);
        const QString e = salvaFile(percorso, testo.toUtf8());
        return e.isEmpty() ? e : messaggioSalvataggio(percorso);
    }
    case FormatoFile::Html:
        break;
    }
    return messaggioSalvataggio(percorso);  // the editor writes HTML
}

}  // namespace lumera
