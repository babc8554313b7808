#include "foundation/GuidCompat.h"

#include <QtEndian>

QString GUIDToText(const TGUID& guid)
{
    return guid.toString(QUuid::WithBraces).toUpper();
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
    guid = QUuid::createUuid();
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
