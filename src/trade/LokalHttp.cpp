/*
 * Turns the raw bytes of one HTTP request into method, path, headers and body, splits form bodies
 * into name/value pairs and builds the answer. Bytes go into Fuettere in pieces of whatever size;
 * it gathers them up to the blank line, lets LeseKopf check the headers and fix the body length,
 * then waits for that many bytes. Fertig and Fehler are final states. FormFelder works on the
 * finished request and picks the parser by its content type.
 */
#include "trade/LokalHttp.h"

#include "foundation/SettingsStore.h"
#include "foundation/globals.h"

#include <QUrl>

namespace {

QByteArray Gekuerzt(const QByteArray& text)
{
    return text.trimmed();
}

// The value of `name=...` among the "; "-separated parameters of a header.
QByteArray Parameter(const QByteArray& kopf, const QByteArray& name)
{
    // A piece without "=", such as the leading "form-data", is skipped. Only the header's side is
    // lower-cased, so `name` must be passed in lower case.
    for (const QByteArray& teil : kopf.split(';')) {
        const QByteArray t = Gekuerzt(teil);
        const qsizetype gleich = t.indexOf('=');
        if (gleich <= 0 || Gekuerzt(t.left(gleich)).toLower() != name)
            continue;
        QByteArray wert = Gekuerzt(t.mid(gleich + 1));
        if (wert.size() >= 2 && wert.startsWith('"') && wert.endsWith('"'))
            wert = wert.mid(1, wert.size() - 2);
        return wert;
    }
    return QByteArray();
}

} // namespace

qsizetype MaxHttpInhalt()
{
    TRegistry reg;
    // A missing key or value, zero and a negative number all lead to the default.
    if (reg.OpenKeyReadOnly(RegistryKey() + QStringLiteral("\\Preisanfrage")))
        if (const auto max = reg.ReadInteger(QStringLiteral("MaxEmpfangBytes")); max && *max > 0)
            return *max;
    return kStandardMaxHttpInhalt;
}

QByteArray THttpAnfrage::Feld(const QByteArray& name) const
{
    // LeseKopf stored the names in lower case and the comparison is exact. An absent header and an
    // empty one give the same result.
    for (const auto& [n, w] : Kopf)
        if (n == name)
            return w;
    return QByteArray();
}

THttpAnfrageLeser::TStand THttpAnfrageLeser::Scheitere(int status)
{
    m_status = status;
    // The gathered bytes have no more use; Fuettere turns away later ones because m_stand has left
    // Unvollstaendig.
    m_puffer.clear();
    return m_stand = Fehler;
}

THttpAnfrageLeser::TStand THttpAnfrageLeser::LeseKopf(qsizetype ende)
{
    // `ende` is the index of the closing CR LF CR LF. Splitting at LF leaves a CR on the lines,
    // which Gekuerzt takes off.
    const QList<QByteArray> zeilen = m_puffer.left(ende).split('\n');
    const QList<QByteArray> start = Gekuerzt(zeilen.value(0)).split(' ');
    // "GET /a?x=1 HTTP/1.1" gives three pieces and the path "/a"; a doubled blank gives a fourth,
    // empty piece and so 400.
    if (start.size() != 3 || start[0].isEmpty() || !start[2].startsWith("HTTP/1."))
        return Scheitere(400);
    m_anfrage.Methode = start[0].toUpper();
    QByteArray ziel = start[1];
    if (const qsizetype frage = ziel.indexOf('?'); frage >= 0)
        ziel.truncate(frage);
    m_anfrage.Pfad = ziel;
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const QByteArray z = Gekuerzt(zeilen[i]);
        if (z.isEmpty())
            continue;
        const qsizetype doppel = z.indexOf(':');
        if (doppel <= 0)
            return Scheitere(400);
        m_anfrage.Kopf.emplace_back(Gekuerzt(z.left(doppel)).toLower(), Gekuerzt(z.mid(doppel + 1)));
    }
    // Skips the CR LF CR LF too, so m_puffer now starts with the body and Fuettere can compare its
    // size with m_laenge.
    m_puffer.remove(0, ende + 4);
    m_kopfGelesen = true;
    // Transfer codings are not decoded. Tested before content-length, so a request with both
    // headers is refused as well.
    if (!m_anfrage.Feld("transfer-encoding").isEmpty())
        return Scheitere(411);
    const QByteArray laenge = m_anfrage.Feld("content-length");
    if (laenge.isEmpty()) {
        if (m_anfrage.Methode == "POST" || m_anfrage.Methode == "PUT")
            return Scheitere(411);
        m_laenge = 0;
    } else {
        bool ok = false;
        m_laenge = laenge.toLongLong(&ok);
        if (!ok || m_laenge < 0)
            return Scheitere(400);
        // Decided on the announced length, without waiting for the body.
        if (m_laenge > m_maxInhalt)
            return Scheitere(413);
    }
    return Unvollstaendig;
}

THttpAnfrageLeser::TStand THttpAnfrageLeser::Fuettere(const QByteArray& bytes)
{
    if (m_stand != Unvollstaendig)
        return m_stand;
    if (!m_kopfGelesen) {
        // Only the new bytes and the three before them can hold the end of
        // the headers.
        const qsizetype ab = std::max<qsizetype>(0, m_puffer.size() - 3);
        m_puffer += bytes;
        const qsizetype ende = m_puffer.indexOf("\r\n\r\n", ab);
        // The block may end at kMaxHttpKopf: until its last line end has
        // arrived whole, the three bytes after the bound may still be its start.
        if (ende < 0)
            return m_puffer.size() - 3 > kMaxHttpKopf ? Scheitere(431) : Unvollstaendig;
        // One large piece can bring headers and their end together, which the test above does not
        // see. An end at 16384 passes, one at 16385 gives 431.
        if (ende > kMaxHttpKopf)
            return Scheitere(431);
        if (LeseKopf(ende) == Fehler)
            return Fehler;
    } else {
        m_puffer += bytes;
    }
    // Also reached in the call that completed the headers, since that piece may hold the body
    // already; with m_laenge 0 the request is finished at once.
    if (m_puffer.size() < m_laenge)
        return Unvollstaendig;
    m_anfrage.Inhalt = m_puffer.left(m_laenge);
    m_puffer.clear();
    return m_stand = Fertig;
}

TFormFelder ParseUrlencoded(const QByteArray& body)
{
    TFormFelder felder;
    for (const QByteArray& paar : body.split('&')) {
        if (paar.isEmpty())
            continue;
        if (felder.size() >= size_t(kMaxFormTeile))
            break;
        const qsizetype gleich = paar.indexOf('=');
        auto dekodiert = [](QByteArray t) {
            // Must come before the %-decoding, or an escaped plus would turn into a blank:
            // "1%2B2+3" becomes "1+2 3".
            t.replace('+', ' ');
            return QString::fromUtf8(QByteArray::fromPercentEncoding(t));
        };
        felder.emplace_back(dekodiert(gleich < 0 ? paar : paar.left(gleich)),
                            gleich < 0 ? QString() : dekodiert(paar.mid(gleich + 1)));
    }
    return felder;
}

TFormFelder ParseMultipart(const QByteArray& body, const QByteArray& boundary)
{
    TFormFelder felder;
    if (boundary.isEmpty() || boundary.size() > 200)
        return felder;
    const QByteArray trenner = "--" + boundary;
    qsizetype pos = body.indexOf(trenner);
    while (pos >= 0 && felder.size() < size_t(kMaxFormTeile)) {
        pos += trenner.size();
        if (body.mid(pos, 2) == "--")
            break; // the closing delimiter
        const qsizetype kopfEnde = body.indexOf("\r\n\r\n", pos);
        if (kopfEnde < 0)
            break;
        // The CR LF before a delimiter belongs to the delimiter, not to the content. A part with
        // no delimiter after it is dropped.
        const qsizetype naechster = body.indexOf("\r\n" + trenner, kopfEnde + 4);
        if (naechster < 0)
            break;
        QByteArray name;
        for (const QByteArray& zeile : body.mid(pos, kopfEnde - pos).split('\n')) {
            const QByteArray z = Gekuerzt(zeile);
            if (z.toLower().startsWith("content-disposition:"))
                name = Parameter(z.mid(20), "name");
        }
        felder.emplace_back(QString::fromUtf8(name),
                            QString::fromUtf8(body.mid(kopfEnde + 4, naechster - kopfEnde - 4)));
        // Steps over that CR LF, so `pos` is at "--boundary" again, as the loop expects.
        pos = naechster + 2;
    }
    return felder;
}

TFormFelder FormFelder(const THttpAnfrage& anfrage)
{
    const QByteArray typ = anfrage.Feld("content-type");
    const QByteArray art = Gekuerzt(typ.split(';').value(0)).toLower();
    // Only the type is compared in lower case; the boundary comes from the untouched header
    // because its case counts.
    if (art == "multipart/form-data")
        return ParseMultipart(anfrage.Inhalt, Parameter(typ, "boundary"));
    if (art == "application/x-www-form-urlencoded")
        return ParseUrlencoded(anfrage.Inhalt);
    return {};
}

QByteArray HttpAntwort(int status, const QByteArray& html)
{
    const char* text = "OK";
    switch (status) {
    case 400: text = "Bad Request"; break;
    case 404: text = "Not Found"; break;
    case 408: text = "Request Timeout"; break;
    case 410: text = "Gone"; break;
    case 411: text = "Length Required"; break;
    case 413: text = "Payload Too Large"; break;
    case 431: text = "Request Header Fields Too Large"; break;
    default: break;
    }
    // Content-Length counts the bytes of `html`, which must already be UTF-8.
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + text +
           "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nConnection: close\r\n"
           "Content-Length: " +
           QByteArray::number(html.size()) + "\r\n\r\n" + html;
}
