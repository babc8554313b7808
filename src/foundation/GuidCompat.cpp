#include "foundation/GuidCompat.h"

#include <QRandomGenerator>
#include <QtEndian>

QString GUIDToText(const TGUID& guid)
{
    // The braced form in capitals. Its letters are the hex digits a to f
    // only, so an ASCII pass does what a full case mapping would, and
    // the pool loader asks for the text of every record.
    QByteArray text = guid.toByteArray(QUuid::WithBraces);
    for (char& c : text)
        if (c >= 'a' && c <= 'f')
            c = char(c - 'a' + 'A');
    return QString::fromLatin1(text);
}

TGUID TextToGUID(const QString& text)
{
    return QUuid::fromString(text.trimmed());
}

bool SameGUID(const TGUID& a, const TGUID& b)
{
    return a == b;
}

bool IsNullGUID(const TGUID& guid)
{
    return guid.isNull();
}

int CreateGUIDCompat(TGUID& guid)
{
    // A random (version 4) GUID from the securely seeded global generator:
    // every area and point gets one, and asking the system's source each
    // time cost more than the rest of a copy.
    quint32 bits[4];
    QRandomGenerator::global()->fillRange(bits);
    guid = QUuid(bits[0], quint16(bits[1]), quint16(bits[1] >> 16), uchar(bits[2]), uchar(bits[2] >> 8),
                 uchar(bits[2] >> 16), uchar(bits[2] >> 24), uchar(bits[3]), uchar(bits[3] >> 8), uchar(bits[3] >> 16),
                 uchar(bits[3] >> 24));
    guid.data3 = quint16((guid.data3 & 0x0FFF) | 0x4000);
    guid.data4[0] = uchar((guid.data4[0] & 0x3F) | 0x80);
    return 0;
}

void GUIDToBytes(const TGUID& guid, char* out)
{
    qToLittleEndian<quint32>(guid.data1, out);
    qToLittleEndian<quint16>(guid.data2, out + 4);
    qToLittleEndian<quint16>(guid.data3, out + 6);
    for (int i = 0; i < 8; ++i)
        out[8 + i] = char(guid.data4[i]);
}

QByteArray GUIDToBytes(const TGUID& guid)
{
    QByteArray bytes(GUIDByteSize, '\0');
    GUIDToBytes(guid, bytes.data());
    return bytes;
}

TGUID GUIDFromBytes(const char* data)
{
    TGUID g;
    g.data1 = qFromLittleEndian<quint32>(data);
    g.data2 = qFromLittleEndian<quint16>(data + 4);
    g.data3 = qFromLittleEndian<quint16>(data + 6);
    for (int i = 0; i < 8; ++i)
        g.data4[i] = uchar(data[8 + i]);
    return g;
}

TGUID GUIDFromBytes(const QByteArray& bytes)
{
    return bytes.size() < GUIDByteSize ? TGUID() : GUIDFromBytes(bytes.constData());
}
