/*
 * Gives typed access to the byte record at the offsets named in the class. Numbers pass through a
 * little-endian conversion, so the bytes are the same on any machine. The offsets are not checked
 * here, so a caller must pass one that matches the type.
 */
#include "project/Windsogoptionen.h"

#include "foundation/Win1252.h"

#include <QtEndian>
#include <cstring>

TWindsogoptionen TWindsogoptionen::Standard()
{
    TWindsogoptionen o;
    o.SetSchalter(wsoUseSmallestRect, true);
    o.SetSchalter(wsoStroemschicht, true);
    return o;
}

qint32 TWindsogoptionen::Int32(int offset) const
{
    return qFromLittleEndian<qint32>(Daten.data() + offset);
}

void TWindsogoptionen::SetInt32(int offset, qint32 value)
{
    qToLittleEndian(value, Daten.data() + offset);
}

qint64 TWindsogoptionen::Int64(int offset) const
{
    return qFromLittleEndian<qint64>(Daten.data() + offset);
}

void TWindsogoptionen::SetInt64(int offset, qint64 value)
{
    qToLittleEndian(value, Daten.data() + offset);
}

double TWindsogoptionen::Double(int offset) const
{
    // The byte order is settled on an integer first; memcpy then moves the bit pattern without
    // converting the value.
    const quint64 bits = qFromLittleEndian<quint64>(Daten.data() + offset);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void TWindsogoptionen::SetDouble(int offset, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, Daten.data() + offset);
}

QString TWindsogoptionen::Lies(Text feld) const
{
    // A length byte of 200 in wsoPLZ reads 10 characters.
    const int n = qMin(int(Daten[size_t(feld.Offset)]), feld.Laenge);
    return FromWin1252(reinterpret_cast<const char*>(Daten.data() + feld.Offset + 1), n);
}

void TWindsogoptionen::Setze(Text feld, const QString& text)
{
    const QByteArray bytes = ToWin1252(text).left(feld.Laenge);
    // Clearing the whole field keeps the tail of a longer old text out of the record, which
    // operator== compares byte by byte.
    std::memset(Daten.data() + feld.Offset, 0, size_t(feld.Laenge) + 1);
    Daten[size_t(feld.Offset)] = quint8(bytes.size());
    std::memcpy(Daten.data() + feld.Offset + 1, bytes.constData(), size_t(bytes.size()));
}
