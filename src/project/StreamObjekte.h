#pragma once
// Reading and writing the owned sub-objects of project records.

#include "foundation/PascalFormat.h"
#include "foundation/qivStreams.h"

#include <memory>

// The next object of the stream as a T; none for an empty entry. An object
// of another class is refused, so a damaged file cannot put a foreign
// object where a T belongs.
template <class T>
std::unique_ptr<T> LeseObjekt(TQivWriteReader& reader, const TQivPersistent& owner)
{
    std::unique_ptr<TQivPersistent> object(reader.ReadObject());
    if (!object)
        return nullptr;
    if (auto* t = dynamic_cast<T*>(object.get())) {
        object.release();
        return std::unique_ptr<T>(t);
    }
    throw EReadError(Format(QStringLiteral("%s: %s erwartet, %s gelesen @ Pos=%d/%d"),
                            {owner.ClassName(), T::StaticClass.ClassName(), object->ClassName(),
                             reader.Position(), reader.Size()}));
}

// The object, or the class number 0 that reads back as none.
inline void SchreibeObjekt(TQivWriteReader& writer, TQivPersistent* object)
{
    if (object)
        writer.WriteObject(object);
    else
        writer.WriteInteger(0);
}

#include "foundation/GuidCompat.h"

// A GUID as its 16 raw bytes.
inline TGUID LeseGUID(TQivWriteReader& reader)
{
    char bytes[16];
    reader.ReadBuffer(bytes, 16);
    return GUIDFromBytes(bytes);
}

inline void SchreibeGUID(TQivWriteReader& writer, const TGUID& guid)
{
    char bytes[16];
    GUIDToBytes(guid, bytes);
    writer.WriteBuffer(bytes, 16);
}

#include "foundation/cadfunctions.h"

// A position as three doubles x, y, z.
inline RPunkt LesePosition(TQivWriteReader& reader)
{
    RPunkt p;
    p.X = reader.ReadDouble();
    p.Y = reader.ReadDouble();
    p.Z = reader.ReadDouble();
    return p;
}

inline void SchreibePosition(TQivWriteReader& writer, const RPunkt& p)
{
    writer.WriteDouble(p.X);
    writer.WriteDouble(p.Y);
    writer.WriteDouble(p.Z);
}
