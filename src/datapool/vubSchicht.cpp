/*
 * Implements a roof layer that knows its pool file, and the keys that tie a named variant list to
 * such a file. A path below Datenpool.Basisverzeichnis is stored without that folder and made full
 * again on reading, so stored paths and keys do not depend on where the pool lies. Keys come as
 * "pool|name", as "*|name" for shared objects or as a bare name, and LeistungKeyMatches accepts
 * all three. GetPoolKey and its callers depend on the pool file loaded at that moment.
 */
#include "datapool/vubSchicht.h"

#include "datapool/vubIndividual.h"
#include "datapool/vubPool.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchichtenAufbau.h"
#include "datapool/vubText.h"
#include "foundation/cadfunctions.h"

#include <algorithm>

QIV_DEFINE_CLASS(TVubSchicht);

namespace {

// The flag tells whether an object follows; writePosition must write the same pair.
std::unique_ptr<TVubPosition> readPosition(TQivWriteReader& reader)
{
    return reader.ReadBoolean() ? ReadOwnedObject<TVubPosition>(reader) : nullptr;
}

void writePosition(TQivWriteReader& writer, TVubPosition* position)
{
    writer.WriteBoolean(position != nullptr);
    if (position)
        writer.WriteObject(position);
}

std::unique_ptr<TVubPosition> clonePosition(const std::unique_ptr<TVubPosition>& position)
{
    return position ? std::unique_ptr<TVubPosition>(static_cast<TVubPosition*>(position->Clone())) : nullptr;
}

// Drive letter, network path or root: a stored path that was not made relative.
bool isAbsolute(const QString& path)
{
    if (path.startsWith(u'/') || path.startsWith(u'\\'))
        return true;
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter();
}

} // namespace

TVubSchicht::TVubSchicht() = default;
// Defined here, where TVubPosition is complete, because unique_ptr needs the full type to delete
// it.
TVubSchicht::~TVubSchicht() = default;

void TVubSchicht::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Bezeichnung = reader.ReadString();
    Position = readPosition(reader);
    const quint8 v = GetClassVersion(StaticClass);
    // Cleared first, so an object loaded from an older stream keeps no file or verge positions
    // from before.
    SchichtDatei.clear();
    OrtgangLinks.reset();
    OrtgangRechts.reset();
    // Each later field is guarded by the version that added it: in a version 1 stream the layer
    // ends after the file, in version 2 after the verge positions.
    if (v >= 1)
        SchichtDatei = OhneBasisverzeichnis(reader.ReadString());
    if (v >= 2) {
        OrtgangLinks = readPosition(reader);
        OrtgangRechts = readPosition(reader);
    }
    Schichtstaerke = v >= 3 ? reader.ReadDouble() : 0;
}

void TVubSchicht::Save(TQivWriteReader& writer)
{
    // Only the newest format is written. A new field goes at the end, with a higher ClassVersion
    // and a guarded read in Load.
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteString(Bezeichnung);
    writePosition(writer, Position.get());
    writer.WriteString(SchichtDatei);
    writePosition(writer, OrtgangLinks.get());
    writePosition(writer, OrtgangRechts.get());
    writer.WriteDouble(Schichtstaerke);
}

bool TVubSchicht::Init()
{
    const bool ok = inherited::Init();
    Bezeichnung.clear();
    Position.reset();
    OrtgangLinks.reset();
    OrtgangRechts.reset();
    SchichtDatei.clear();
    Schichtstaerke = 0;
    return ok;
}

TVubBase* TVubSchicht::Clone() const
{
    auto* copy = static_cast<TVubSchicht*>(inherited::Clone());
    copy->Bezeichnung = Bezeichnung;
    copy->Position = clonePosition(Position);
    copy->OrtgangLinks = clonePosition(OrtgangLinks);
    copy->OrtgangRechts = clonePosition(OrtgangRechts);
    copy->SchichtDatei = SchichtDatei;
    copy->Schichtstaerke = Schichtstaerke;
    return copy;
}

void TVubSchicht::SetSchichtstaerke(double cm)
{
    if (cm == Schichtstaerke)
        return;
    Schichtstaerke = cm;
    SetModified(true);
}

double SchichtstaerkeAusDatenpool()
{
    // A pool without field definitions gives 0, and so does a negative default such as "-2".
    const TVubBase* felder = Datenpool.FeldDefinitionen.get();
    for (int i = 0; felder && i < felder->Count(); ++i)
        if (auto* des = dynamic_cast<const TVubIFFieldDes*>(felder->Items(i));
            des && des->Standardwert
            && des->Name.compare(QStringLiteral("Schichtstärke in cm"), Qt::CaseInsensitive) == 0)
            return std::max(0.0, StrToFloatAny(des->Standardwert->AsText()));
    return 0;
}

TVubSchicht* FindEindeckungsSchicht(const TQivPersistent* aufbau)
{
    for (int i = aufbau ? aufbau->Count() - 1 : -1; i >= 0; --i)
        if (auto* schicht = dynamic_cast<TVubSchicht*>(aufbau->Items(i));
            schicht && IsEindeckungsSchicht(schicht->GetSchichtDatei()))
            return schicht;
    return nullptr;
}

double SchichtstaerkeSumme(const TQivPersistent* aufbau)
{
    double summe = 0;
    for (int i = 0; aufbau && i < aufbau->Count(); ++i)
        if (const auto* schicht = dynamic_cast<const TVubSchicht*>(aufbau->Items(i)))
            summe += schicht->Schichtstaerke;
    return summe;
}

void TVubSchicht::SetBezeichnung(const QString& text)
{
    if (text == Bezeichnung)
        return;
    Bezeichnung = text;
    SetModified(true);
}

void TVubSchicht::SetPosition(TVubPosition* position)
{
    // Resetting to the pointer already held would delete the position and keep a dangling pointer.
    // The layer is marked modified either way.
    if (Position.get() != position)
        Position.reset(position);
    SetModified(true);
}

void TVubSchicht::SetOrtgangLinks(TVubPosition* position)
{
    if (OrtgangLinks.get() != position)
        OrtgangLinks.reset(position);
    SetModified(true);
}

void TVubSchicht::SetOrtgangRechts(TVubPosition* position)
{
    if (OrtgangRechts.get() != position)
        OrtgangRechts.reset(position);
    SetModified(true);
}

void TVubSchicht::SetSchichtDatei(const QString& path)
{
    if (path == SchichtDatei)
        return;
    SchichtDatei = OhneBasisverzeichnis(path);
    SetModified(true);
}

QString TVubSchicht::GetSchichtDatei() const
{
    // A path outside the base folder was kept absolute; prefixing it would
    // name no file.
    if (SchichtDatei.isEmpty() || isAbsolute(SchichtDatei))
        return SchichtDatei;
    // Joined without a separator, so the base folder has to end in one. With "/pool/" the stored
    // "dach/a.pl2" gives "/pool/dach/a.pl2"; with "/pool" the stored rest would be "/dach/a.pl2"
    // and pass for absolute.
    return Datenpool.Basisverzeichnis + SchichtDatei;
}

// --- Leistung keys ---------------------------------------------------------------

QString OhneBasisverzeichnis(const QString& path)
{
    const QString& basis = Datenpool.Basisverzeichnis;
    if (!basis.isEmpty() && path.startsWith(basis, Qt::CaseInsensitive))
        return path.mid(basis.size());
    return path;
}

QString PoolKeyOf(const QString& file)
{
    return OhneBasisverzeichnis(file).toLower();
}

QString GetPoolKey()
{
    return PoolKeyOf(Datenpool.GeladeneDatei);
}

QString MakeLeistungKey(const QString& file, const QString& name)
{
    const QString pool = PoolKeyOf(file);
    // With the base "/pool/", the file "/pool/Dach/A.pl2" and the name "Farbe" give
    // "dach/a.pl2|Farbe": the name keeps its case. An empty file leaves the bare name.
    return pool.isEmpty() ? name : pool + u'|' + name;
}

namespace {

bool isShared(const TVubBase* object)
{
    return object->GetFlag(vbfShared);
}

QString qualified(const QString& name)
{
    const QString pool = GetPoolKey();
    return pool.isEmpty() ? name : pool + u'|' + name;
}

} // namespace

QString GetLeistungKey(const TVubBase* object)
{
    if (!object)
        return {};
    const QString name = VubObjectName(object);
    // A shared object gets "*" in place of the pool, so its key stays the same whichever pool is
    // loaded.
    return isShared(object) ? QStringLiteral("*|") + name : qualified(name);
}

QString GetKeyId(const QString& key)
{
    // Only the first bar separates: "dach/a.pl2|Farbe|rot" gives "Farbe|rot".
    const qsizetype bar = key.indexOf(u'|');
    return bar < 0 ? key : key.mid(bar + 1);
}

bool IsLocalLeistungKey(const QString& key)
{
    const qsizetype bar = key.indexOf(u'|');
    if (bar < 0)
        return true;
    const QString pool = key.left(bar);
    return pool == QStringLiteral("*") || pool == GetPoolKey();
}

bool LeistungKeyMatches(const QString& key, const QString& file, const QString& name)
{
    // The comparison is exact, so the pool part of key must be lower-case, as MakeLeistungKey
    // writes it.
    return key == name || key == QStringLiteral("*|") + name || key == MakeLeistungKey(file, name);
}

int IndexOfLeistungKey(const std::function<int(const QString&)>& find, const TVubBase* object)
{
    if (!object)
        return -1;
    int index = find(GetLeistungKey(object));
    // Only shared objects go on to the fallbacks, which find entries stored under the loaded pool
    // or without one.
    if (index >= 0 || !isShared(object))
        return index;
    const QString name = VubObjectName(object);
    // Without a loaded pool the search would be for "|name", a form the key functions here do not
    // build.
    if (!GetPoolKey().isEmpty())
        index = find(GetPoolKey() + u'|' + name);
    if (index < 0)
        index = find(name);
    return index;
}
