/*
 * Builds the bytes of a project file around an object stream and reads such bytes back into a new
 * project. Writing computes both checksums from the finished stream, then puts magic, marker,
 * header and stream together. Reading goes through the same parts in order and stops at the first
 * that fails: magic, marker, program version, checksums, and only then the objects. Refusals and
 * exceptions alike come back as a TCadLesung, so callers look at its Art instead of catching.
 * Saving replaces the global CadHeader, while reading leaves it alone.
 */
#include "project/CadDatei.h"

#include "foundation/Crc32.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/Win1252.h"
#include "foundation/globals.h"
#include "foundation/qivStreams.h"
#include "project/ProjektStream.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstring>
#include <zlib.h>

TCadHeader CadHeader;

namespace {

constexpr char Magic[CadMagicBytes] = {'N', 'o', 'x'};
constexpr int ReserviertMax = 8;
constexpr int VersionMax = 15;

// A length-prefixed text of at most `max` characters in 1 + max bytes.
void schreibeKurztext(char* out, const QString& text, int max)
{
    // The cut is made after conversion, so `max` counts bytes in the file. Bytes behind a shorter
    // text are not written and keep the zeros the caller filled in.
    const QByteArray bytes = ToWin1252(text).left(max);
    out[0] = char(bytes.size());
    std::memcpy(out + 1, bytes.constData(), size_t(bytes.size()));
}

QString leseKurztext(const char* in, int max)
{
    // The length byte comes from the file and can be up to 255; limiting it to `max` keeps the
    // read inside the field.
    const int n = std::min(int(quint8(in[0])), max);
    return FromWin1252(in + 1, n);
}

bool sindAchtHexziffern(const QString& text)
{
    if (text.size() != 8)
        return false;
    for (QChar c : text)
        if (!c.isDigit() && !(c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F')))
            return false;
    return true;
}

// A file that ends inside magic, marker or header.
[[noreturn]] void kurzeDatei(qint64 bis, qint64 groesse)
{
    // The counts leave out the magic: a 20-byte file with marker 0 needs 37 bytes and reports 34
    // wanted, 17 present, at position 3 of 20.
    throw EReadError(Format(QStringLiteral("Stream-Lesefehler: %d Bytes verlangt, %d vorhanden @ Pos=%d/%d"),
                            {bis - CadMagicBytes, groesse - CadMagicBytes, qint64(CadMagicBytes), groesse}));
}

TCadLesung abgelehnt(TCadLesung::TArt art, const QString& meldung)
{
    TCadLesung r;
    r.Art = art;
    r.Klasse = QStringLiteral("Exception");
    r.Fehler = meldung;
    return r;
}

} // namespace

QByteArray TCadHeader::Bytes() const
{
    // Layout: version at 0, CRC at 1 to 4, reserved text at 5 to 13 (length byte plus 8), program
    // version at 14 to 29 (length byte plus 15). FromBytes uses the same offsets, so both must
    // change together.
    QByteArray out(CadHeaderBytes, '\0');
    char* p = out.data();
    p[0] = char(Version);
    qToLittleEndian(CRC, p + 1);
    schreibeKurztext(p + 5, Reserviert, ReserviertMax);
    schreibeKurztext(p + 14, Programmversion, VersionMax);
    return out;
}

TCadHeader TCadHeader::FromBytes(const char* data)
{
    TCadHeader h;
    h.Version = quint8(data[0]);
    h.CRC = qFromLittleEndian<qint32>(data + 1);
    h.Reserviert = leseKurztext(data + 5, ReserviertMax);
    h.Programmversion = leseKurztext(data + 14, VersionMax);
    return h;
}

void ResetCadHeader()
{
    CadHeader = TCadHeader();
}

quint32 CadStreamCRC(const QByteArray& stream)
{
    return Crc32Buffer(stream.constData(), quint32(stream.size()), 0xFFFFFFFFu);
}

QString CadVolleCRC(const QByteArray& stream)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(stream.constData()), size_t(stream.size()));
    // Padded with zeros, so 1A2Bh becomes "00001A2B"; the reader compares this value only if it
    // finds exactly eight hex digits.
    return QStringLiteral("%1").arg(quint32(crc), 8, 16, QLatin1Char('0')).toUpper();
}

QByteArray CadDateiAusStrom(const QByteArray& stream, const QString& version)
{
    TCadHeader header = CadHeader;
    header.Version = 1;
    header.CRC = qint32(CadStreamCRC(stream));
    header.Reserviert = CadVolleCRC(stream);
    header.Programmversion = version.left(VersionMax);

    QByteArray datei;
    datei.reserve(CadStreamOffset + stream.size());
    datei.append(Magic, CadMagicBytes);
    // The zero marker tells the reader that a header follows; any other value would be taken as
    // the CRC of an older file whose stream starts at offset 7.
    datei.append(4, '\0');
    datei.append(header.Bytes());
    datei.append(stream);
    // The global changes only once the file's bytes are complete.
    CadHeader = header;
    return datei;
}

QByteArray BaueCadDatei(TProjekt& projekt, const QString& version)
{
    return CadDateiAusStrom(SchreibeProjekt(projekt), version);
}

QByteArray BaueCadDatei(TProjekt& projekt)
{
    return BaueCadDatei(projekt, ProgramVersionText);
}

QString CadMeldungKeineCadDatei()
{
    return Translate(QStringLiteral("Diese Datei kann nicht geöffnet werden (Keine CAD Datei)"));
}

QString CadMeldungNeuereVersion(const QString& version)
{
    return Format(TranslateFormat(QStringLiteral("Dieses Projekt wurde mit einer neueren Programmversion "
                                                 "erstellt!\rMindestversion : %s")),
                  {version});
}

QString CadMeldungCrcFehler()
{
    return Translate(QStringLiteral("Die Datei ist beschädigt (CRC - Fehler)"));
}

TCadLesung LeseCadDatei(const QByteArray& bytes, const QString& dateiname)
{
    if (bytes.size() < CadMagicBytes || std::memcmp(bytes.constData(), Magic, CadMagicBytes) != 0)
        return abgelehnt(TCadLesung::KeineCadDatei, CadMeldungKeineCadDatei());
    TCadLesung r;
    try {
        if (bytes.size() < CadHeaderOffset)
            kurzeDatei(CadHeaderOffset, bytes.size());
        // Non-zero: the marker itself is the expected CRC and the stream starts at 7. Zero: a
        // header follows, the CRC comes from there and the stream starts at 37.
        const qint32 marker = qFromLittleEndian<qint32>(bytes.constData() + CadMagicBytes);
        qsizetype start = CadHeaderOffset;
        quint32 erwartet = quint32(marker);
        if (marker == 0) {
            if (bytes.size() < CadStreamOffset)
                kurzeDatei(CadStreamOffset, bytes.size());
            r.MitHeader = true;
            r.Header = TCadHeader::FromBytes(bytes.constData() + CadHeaderOffset);
            // Compared before the checksums and the objects, so a file from a newer program gets
            // the version message, with its header returned, and its stream is not touched.
            if (ParseVersion(r.Header.Programmversion) > ParseVersion(ProgramVersionText)) {
                TCadLesung n = abgelehnt(TCadLesung::NeuereVersion, CadMeldungNeuereVersion(r.Header.Programmversion));
                n.MitHeader = true;
                n.Header = r.Header;
                return n;
            }
            erwartet = quint32(r.Header.CRC);
            start = CadStreamOffset;
        }
        const QByteArray stream = bytes.mid(start);
        bool heil = CadStreamCRC(stream) == erwartet;
        // The header CRC misses damage behind the part it covers, which the full CRC finds. Files
        // with other text in the reserved field pass on the header CRC alone.
        if (heil && r.MitHeader && sindAchtHexziffern(r.Header.Reserviert))
            heil = r.Header.Reserviert.compare(CadVolleCRC(stream), Qt::CaseInsensitive) == 0;
        if (!heil)
            return abgelehnt(TCadLesung::CrcFehler, CadMeldungCrcFehler());

        QByteArray kopie = bytes;
        QBuffer puffer(&kopie);
        puffer.open(QIODevice::ReadOnly);
        // Reading starts at the stream's place within the whole file, so positions in the buffer
        // are file offsets.
        puffer.seek(start);
        // The project's load points the global to itself.
        const ScopedChange<TProjekt*> bleibt(AktuellesProjekt);
        // Emptied first, so that text found here afterwards stems from this read; it becomes
        // Teilfehler beside a project, or part of the message when there is none.
        LastStreamError.clear();
        std::unique_ptr<TQivPersistent> objekt;
        {
            TQivWriteReader reader(&puffer, false);
            objekt.reset(reader.ReadObject());
        }
        // Ownership moves only after the cast succeeds; an object of another class stays with
        // `objekt` and is destroyed below.
        if (auto* projekt = dynamic_cast<TProjekt*>(objekt.get())) {
            objekt.release();
            r.Projekt.reset(projekt);
            r.Art = TCadLesung::Gelesen;
            r.Teilfehler = LastStreamError;
            return r;
        }
        objekt.reset();
        TCadLesung n = abgelehnt(TCadLesung::NichtLesbar,
                                 Translate(QStringLiteral("Projekt nicht lesbar: ")) + dateiname + QStringLiteral("\r\n")
                                     + LastStreamError);
        n.MitHeader = r.MitHeader;
        n.Header = r.Header;
        // Header data stay in the result, although the file yielded no project.
        return n;
    } catch (const std::exception& e) {
        TCadLesung n;
        n.Art = TCadLesung::Ausnahme;
        n.Klasse = ExceptionClassName(e);
        n.Fehler = ExceptionMessage(e);
        return n;
    }
}

TCadLesung LeseCadDateiVon(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        TCadLesung r;
        r.Art = TCadLesung::Ausnahme;
        r.Klasse = QStringLiteral("EFOpenError");
        r.Fehler = Format(TranslateFormat(QStringLiteral("Die Datei \"%s\" kann nicht geöffnet werden: %s")),
                          {pfad, datei.errorString()});
        return r;
    }
    // Any other file is refused before it is read into memory.
    if (datei.peek(CadMagicBytes) != QByteArray(Magic, CadMagicBytes))
        return abgelehnt(TCadLesung::KeineCadDatei, CadMeldungKeineCadDatei());
    const QByteArray bytes = datei.readAll();
    // readAll can return part of the data after a device error; without this check that would be
    // reported as a damaged file instead of a read error.
    if (datei.error() != QFileDevice::NoError) {
        TCadLesung r;
        r.Art = TCadLesung::Ausnahme;
        r.Klasse = QStringLiteral("EReadError");
        r.Fehler = datei.errorString();
        return r;
    }
    return LeseCadDatei(bytes, QFileInfo(pfad).fileName());
}
