// The object-stream form of plane areas: class version 20 and the gates of
// every older version.

#include "cad/Flaeche.h"
#include "cad/Verlegeraster.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"

#include <limits>

namespace {

// An object the area always has; a damaged stream that gives none or no
// CAD object leaves the default in its place.
template <class T>
std::unique_ptr<T> readPflicht(TQivWriteReader& reader, const TFlaeche& flaeche, const char* feld,
                               const std::function<std::unique_ptr<T>()>& standard)
{
    std::unique_ptr<TQivPersistent> objekt(reader.ReadObject());
    if (auto* passend = dynamic_cast<T*>(objekt.get())) {
        objekt.release();
        return std::unique_ptr<T>(passend);
    }
    WriteLog(Format(QStringLiteral("%s: %s fehlt im Datenstrom (%s); Standard eingesetzt"),
                    {flaeche.ClassName(), QString::fromLatin1(feld),
                     objekt ? objekt->ClassName() : QStringLiteral("nil")}),
             llWarnung);
    return standard();
}

std::unique_ptr<TCADBase> neueListe()
{
    return std::make_unique<TCADBase>();
}

// A list that the area may lack: none stays none; an object that is no
// CAD object is dropped.
std::unique_ptr<TCADBase> readOptional(TQivWriteReader& reader, const TFlaeche& flaeche, const char* feld)
{
    std::unique_ptr<TQivPersistent> objekt(reader.ReadObject());
    if (!objekt)
        return nullptr;
    if (auto* liste = dynamic_cast<TCADBase*>(objekt.get())) {
        objekt.release();
        return std::unique_ptr<TCADBase>(liste);
    }
    WriteLog(Format(QStringLiteral("%s: %s ist kein CAD-Objekt (%s) und wird verworfen"),
                    {flaeche.ClassName(), QString::fromLatin1(feld), objekt->ClassName()}),
             llWarnung);
    return nullptr;
}

void writeOptional(TQivWriteReader& writer, TCADBase* liste)
{
    writer.WriteBoolean(liste != nullptr);
    if (liste)
        writer.WriteObject(liste);
}

void writePunkt(TQivWriteReader& writer, const RPunkt& p)
{
    writer.WriteDouble(p.X);
    writer.WriteDouble(p.Y);
    writer.WriteDouble(p.Z);
}

RPunkt readPunkt(TQivWriteReader& reader)
{
    RPunkt p;
    p.X = reader.ReadDouble();
    p.Y = reader.ReadDouble();
    p.Z = reader.ReadDouble();
    return p;
}

std::function<std::unique_ptr<TPunkt>()> achsenpunkt(double x, double y)
{
    return [x, y] { return std::make_unique<TPunkt>(x, y, 0.0, false); };
}

} // namespace

void TFlaeche::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // The load starts from an empty area, not from the defaults of a new one.
    UpdateZaehler = 0;
    Schnittpunkte = neueListe();
    Fehlflaechen = neueListe();
    Bezugsobjekt.reset();
    Hilfsobjekte.reset();
    Umriss.reset();
    Fensterkombinationen.reset();
    AbrissSchichten.reset();
    NeueindeckungSchichten.reset();
    Verlegeraster.reset();
    // Not in the stream: unknown, as in a new area, not a length of 0.
    CoverageLength = -1;
    VerlegeParameterFehlen = false;
    VerlegeReserve = 0;
    VerlegeParameter.fill(0);
    Strichkanten.reset();

    fpv = readPunkt(reader);
    Alpha = reader.ReadDouble();
    Beta = reader.ReadDouble();
    Gamma = reader.ReadDouble();
    Typ = TFlaechenTyp(reader.ReadByte());
    pt1 = readPflicht<TPunkt>(reader, *this, "pt1", achsenpunkt(0, 0));
    pt2 = readPflicht<TPunkt>(reader, *this, "pt2", achsenpunkt(0.2, 0));
    ph1 = readPflicht<TPunkt>(reader, *this, "ph1", achsenpunkt(0, -0.2));
    ph2 = readPflicht<TPunkt>(reader, *this, "ph2", achsenpunkt(0.2, -0.2));
    Einzelflaechen.reset();
    Nummer = 0;
    FlachKopie.reset();

    const quint8 v = GetClassVersion(StaticClass);
    if (v >= 1 && v <= 3)
        for (int i = 0; i < 8; ++i)
            reader.ReadDouble();
    UnterTyp = v >= 2 ? TInternalType(reader.ReadByte()) : itNone;
    if (v >= 3 && v <= 11)
        reader.ReadString();
    if (v >= 4) {
        Lattabstand = reader.ReadDouble();
        for (int i = 0; i <= 3; ++i)
            VerlegeParameter[size_t(i)] = reader.ReadDouble();
        MittelwertVerlegung = reader.ReadDouble();
    } else {
        Lattabstand = -1;
        VerlegeParameter[0] = 0.04;
        VerlegeParameter[1] = 0.35;
        VerlegeParameter[2] = -1;
        VerlegeParameter[3] = -1;
        MittelwertVerlegung = -1;
    }
    Ursprungsname = v >= 5 ? reader.ReadString() : QString();
    if (v >= 6) {
        const qint32 anzahl = reader.ReadInteger();
        // Every cut-out takes at least its class number.
        if (anzahl < 0 || qint64(anzahl) > (reader.Size() - reader.Position()) / 4)
            throw EReadError(Format(QStringLiteral("%s: ungueltige Anzahl Fehlflaechen %d @ Pos=%d/%d"),
                                    {ClassName(), anzahl, reader.Position() - 4, reader.Size()}));
        for (qint32 i = 0; i < anzahl; ++i)
            if (TQivPersistent* fehlflaeche = reader.ReadObject())
                Fehlflaechen->Add(fehlflaeche);
    }
    Sparrenabstand = v >= 7 ? reader.ReadDouble() : UserSettings.poSparrenabstand;
    if (v >= 8 && reader.ReadBoolean()) {
        // Each combination links its elements again as it is read.
        Fensterkombinationen = readOptional(reader, *this, "Fensterkombinationen");
    }
    // The decomposition is not in the stream: the bits of the one the writer
    // had would claim pieces or an outline take-off this area does not have.
    Optionen = v >= 10 ? quint8(reader.ReadByte() & ~(foEinzelflaechenGueltig | foUmrissBerechnung | foZerlegt)) : 0;
    // Older streams: the laying parameters 4 to 11 come from the data pool's
    // pitch ranges, which the covering defaults fill in; until then they are
    // not defined.
    if (v >= 11) {
        for (int i = 4; i < VerlegeParameterAnzahl; ++i)
            VerlegeParameter[size_t(i)] = reader.ReadDouble();
        VerlegeReserve = reader.ReadDouble();
    }
    if (v >= 12) {
        if (reader.ReadBoolean())
            AbrissSchichten = readOptional(reader, *this, "AbrissSchichten");
        if (reader.ReadBoolean())
            NeueindeckungSchichten = readOptional(reader, *this, "NeueindeckungSchichten");
    }
    Traufabschnittswinkel = 0;
    Traufabschnittsart = 0;
    if (v >= 13) {
        const double winkel = reader.ReadDouble();
        // Never equal to the angle read: the setter checks it and derives
        // the kind also for 0.
        Traufabschnittswinkel = std::numeric_limits<double>::quiet_NaN();
        SetTraufabschnittswinkel(winkel);
    }
    Name = v >= 14 ? reader.ReadString() : QString();
    Ueberstand = v >= 15 ? reader.ReadDouble() : 0;
    if (v >= 16) {
        Sperrflaechen = readPflicht<TCADBase>(reader, *this, "Sperrflaechen", neueListe);
        Solarmodule = readPflicht<TCADBase>(reader, *this, "Solarmodule", neueListe);
    } else {
        Sperrflaechen = neueListe();
        Solarmodule = neueListe();
    }
    Sparrenbreite = v >= 17 ? reader.ReadDouble() : 0;
    Temp = v >= 18 ? reader.ReadByte() != 0 : false;
    if (v >= 19)
        GUID = GUIDFromBytes(reader.ReadBytes(GUIDByteSize));
    else
        CreateGUIDCompat(GUID);
    if (v >= 20) {
        std::unique_ptr<TQivPersistent> objekt(reader.ReadObject());
        if (objekt && !dynamic_cast<TCADBase*>(objekt.get()))
            throw EInvalidCast(Translate(QStringLiteral("Ungültige Typumwandlung")));
        Polylinien.reset(static_cast<TCADBase*>(objekt.release()));
        if (!Polylinien) {
            WriteLog(Format(QStringLiteral("%s: Polylinien fehlen im Datenstrom; Standard eingesetzt"), {ClassName()}),
                     llWarnung);
            Polylinien = neueListe();
        }
    } else {
        Polylinien = neueListe();
    }
    // The stored parameters may come from another pool: the current one's
    // hold (outside a project nothing changes).
    CalcVerlegeParameter();
    Modified = false;
}

void TFlaeche::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writePunkt(writer, fpv);
    writer.WriteDouble(Alpha);
    writer.WriteDouble(Beta);
    writer.WriteDouble(Gamma);
    writer.WriteByte(Typ);
    writer.WriteObject(pt1.get());
    writer.WriteObject(pt2.get());
    writer.WriteObject(ph1.get());
    writer.WriteObject(ph2.get());
    writer.WriteByte(UnterTyp);
    writer.WriteDouble(Lattabstand);
    for (int i = 0; i <= 3; ++i)
        writer.WriteDouble(VerlegeParameter[size_t(i)]);
    writer.WriteDouble(MittelwertVerlegung);
    writer.WriteString(Ursprungsname);
    Fehlflaechen->Pack();
    writer.WriteInteger(Fehlflaechen->Count());
    for (int i = 0; i < Fehlflaechen->Count(); ++i)
        writer.WriteObject(Fehlflaechen->Items(i));
    writer.WriteDouble(Sparrenabstand);
    if (Fensterkombinationen)
        Fensterkombinationen->Pack();
    const bool kombinationen = Fensterkombinationen && Fensterkombinationen->Count() > 0;
    writer.WriteBoolean(kombinationen);
    if (kombinationen)
        writer.WriteObject(Fensterkombinationen.get());
    writer.WriteByte(Optionen);
    for (int i = 4; i < VerlegeParameterAnzahl; ++i)
        writer.WriteDouble(VerlegeParameter[size_t(i)]);
    writer.WriteDouble(VerlegeReserve);
    writeOptional(writer, AbrissSchichten.get());
    writeOptional(writer, NeueindeckungSchichten.get());
    writer.WriteDouble(Traufabschnittswinkel);
    writer.WriteString(Name);
    writer.WriteDouble(Ueberstand);
    writer.WriteObject(Sperrflaechen.get());
    writer.WriteObject(Solarmodule.get());
    writer.WriteDouble(Sparrenbreite);
    writer.WriteByte(Temp ? 1 : 0);
    char guid[GUIDByteSize];
    GUIDToBytes(GUID, guid);
    writer.WriteBuffer(guid, GUIDByteSize);
    writer.WriteObject(Polylinien.get());
}
