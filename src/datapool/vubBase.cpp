/*
 * Implements what data-pool objects share: creation through a class reference, streaming, deep
 * copies, clearing of lists and the flag byte. Children sit in the inherited object list, and a
 * change reported to Notify sets the modified bit, which is why Load clears that bit as its last
 * step. Load and Save have to mirror each other in order: inherited part, child count, children,
 * flags. The free functions at the end read and write the small fixed-size values that other
 * records store.
 */
#include "datapool/vubBase.h"

#include "datapool/vubPool.h"

#include "foundation/Languages.h"
#include "foundation/SysUtils.h"

#include <QtEndian>

namespace {

constexpr quint8 kBitMask(int index) { return quint8(1u << index); }

// Bit 2, the modified bit, is left out: it goes through IsModified and SetModified, and SetFlag
// sets it as a side effect.
bool IsPublicFlag(int index) { return index == vbfStandard || index == vbfSelected || index == vbfShared || index == vbfFree; }

} // namespace

TVubEditorPanel::~TVubEditorPanel() = default;

TVubEditor::TVubEditor(std::unique_ptr<TVubEditorPanel> panel, TVubBase* objekt)
    : Panel(std::move(panel)), Objekt(objekt)
{
}

TVubEditor::~TVubEditor() = default;

QIV_DEFINE_CLASS(TVubBase);

TVubBase::TVubBase()
{
    // A virtual Init called from a constructor would run just this class's version, so the
    // defaults come from a plain private method.
    setDefaults();
}

TVubBase::~TVubBase() = default;

void TVubBase::setDefaults()
{
    // The shared and free bits keep their value. A new object starts from 0 and ends with 4, the
    // modified bit alone.
    Flags = quint8((Flags | kBitMask(vbfModified)) & ~(kBitMask(vbfStandard) | kBitMask(vbfSelected)));
}

TVubBase* TVubBase::Create(const TQivPersistentClass& cls)
{
    if (!cls.InheritsFrom(StaticClass) || cls.IsAbstract())
        return nullptr;
    // The smart pointer holds the object until Init has accepted it, so a failed cast or a refusal
    // frees it on return.
    std::unique_ptr<TQivPersistent> object(cls.NewInstance());
    auto* vub = dynamic_cast<TVubBase*>(object.get());
    if (!vub || !vub->Init())
        return nullptr;
    object.release();
    return vub;
}

void TVubBase::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    // Every child takes at least its class number.
    const qint32 count = reader.ReadCount(4, ClassName());
    for (qint32 i = 0; i < count; ++i)
        Add(reader.ReadObject());
    // The flags have three stored forms: version 0 holds one boolean for the default bit, version
    // 1 one byte, and later versions a four-byte set of which the first byte counts.
    if (v == 0) {
        if (reader.ReadBoolean())
            Flags |= kBitMask(vbfStandard);
        else
            Flags &= quint8(~kBitMask(vbfStandard));
    } else if (v == 1) {
        Flags = reader.ReadByte();
    } else {
        Flags = ReadSetByte32(reader);
    }
    // Must stay last: adding children can set the bit through Notify, and the stored byte may
    // carry it too.
    SetModified(false);
}

void TVubBase::Save(TQivWriteReader& writer)
{
    // Whatever version was loaded, the object is written in the current form, which is what the
    // four-byte flags at the end require.
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    // Empty entries are never written, so the count matches what follows.
    qint32 count = 0;
    for (int i = 0; i < Count(); ++i)
        if (Items(i))
            ++count;
    writer.WriteInteger(count);
    for (int i = 0; i < Count(); ++i)
        if (TQivPersistent* child = Items(i))
            writer.WriteObject(child);
    // A pool file gets the flags without the modified bit. The member itself is not changed, so
    // saving alone does not reset the modified state.
    const quint8 stored = Datenpool.SchreibtPoolDatei ? quint8(Flags & ~kBitMask(vbfModified)) : Flags;
    writer.WriteInteger(qint32(stored));
}

bool TVubBase::IsModified() const
{
    if (Flags & kBitMask(vbfModified))
        return true;
    for (int i = 0; i < Count(); ++i)
        if (const TVubBase* child = Child(i); child && child->IsModified())
            return true;
    return false;
}

void TVubBase::SetModified(bool value)
{
    if (value)
        Flags |= kBitMask(vbfModified);
    else
        Flags &= quint8(~kBitMask(vbfModified));
}

bool TVubBase::Init()
{
    SetModified(true);
    SetFlag(vbfStandard, false);
    SetFlag(vbfSelected, false);
    return true;
}

void TVubBase::DescribeXML(pugi::xml_node) const
{
}

void TVubBase::SaveToXML(pugi::xml_node parent)
{
    forEachChild([&](TVubBase* child) { child->SaveToXML(parent); });
}

void TVubBase::CreateFromXML(pugi::xml_node)
{
}

void TVubBase::FreeChildren()
{
    // The list shrinks with each call, so index 0 is the next child and the child order is kept.
    while (Count() > 0)
        DeleteAndFree(0);
}

void TVubBase::ClearTree()
{
    // The children go first: once this list is empty they can no longer be reached from here. The
    // caller needs other pointers to the objects, since none is freed.
    forEachChild([](TVubBase* child) { child->ClearTree(); });
    while (Count() > 0)
        Extract(Count() - 1);
}

void TVubBase::ClearChildLists()
{
    // Works on the raw entries, so children of other kinds are emptied as well. Lists two levels
    // down keep their entries.
    for (int i = 0; i < Count(); ++i)
        if (TQivPersistent* child = Items(i))
            while (child->Count() > 0)
                child->Extract(child->Count() - 1);
    while (Count() > 0)
        Extract(Count() - 1);
}

QString TVubBase::GetText(int index) const
{
    return index <= 0 ? Translate(QStringLiteral("Basisobjekt")) : QString();
}

QString TVubBase::GetPropertyName(int) const
{
    return {};
}

void TVubBase::SetPropertyValue(int, const QString&)
{
}

TVubBase* TVubBase::Clone() const
{
    // The flag byte is not copied; the copy has what Create leaves, so default and selected marks
    // are not taken over.
    TVubBase* copy = Create(ClassType());
    if (!copy)
        return nullptr;
    if (!ClassVersions.empty())
        copy->ClassVersions = ClassVersions;
    forEachChild([&](TVubBase* child) {
        // A child whose Clone returns none is left out, so the copy can have fewer children than
        // the original.
        if (TVubBase* c = child->Clone())
            copy->Add(c);
    });
    return copy;
}

void TVubBase::ShowEditor(QObject*)
{
}

void TVubBase::CloseEditor()
{
    FreeEditor();
}

void TVubBase::FreeEditor()
{
    Editor.reset();
}

void TVubBase::SetModifiedAll(bool value)
{
    SetModified(value);
    // Calls SetModified, not SetModifiedAll, on the children. After a reset IsModified can
    // therefore still answer true because of a grandchild.
    forEachChild([value](TVubBase* child) { child->SetModified(value); });
}

void TVubBase::ResetModifiedAll()
{
    SetModifiedAll(false);
}

bool TVubBase::GetFlag(int index) const
{
    if (!IsPublicFlag(index))
        throw Exception(QStringLiteral("Undefinierter Index in TVubBase.GetFlag"));
    return Flags & kBitMask(index);
}

void TVubBase::SetFlag(int index, bool value)
{
    if (!IsPublicFlag(index))
        throw Exception(QStringLiteral("Ungültiger Index in TVubBase.SetFlag"));
    const quint8 changed = value ? quint8(Flags | kBitMask(index)) : quint8(Flags & ~kBitMask(index));
    // Setting a flag to the value it has does not mark the object as modified. Setting vbfShared
    // on flags 0 gives 8, then 12 with the modified bit.
    if (changed != Flags) {
        Flags = changed;
        SetModified(true);
    }
}

TVubBase* TVubBase::GetStandard() const
{
    // A single entry counts as the default without its flag; the result is still none when that
    // entry is no data-pool object.
    if (Count() == 1)
        return Child(0);
    for (int i = 0; i < Count(); ++i)
        if (TVubBase* child = Child(i); child && (child->Flags & kBitMask(vbfStandard)))
            return child;
    return nullptr;
}

TVubBase* TVubBase::FindOwnerOf(const TQivPersistent* item) const
{
    if (!item)
        return nullptr;
    if (IndexOf(item) >= 0)
        return const_cast<TVubBase*>(this);
    for (int i = 0; i < Count(); ++i)
        if (const TVubBase* child = Child(i))
            if (TVubBase* owner = child->FindOwnerOf(item))
                return owner;
    return nullptr;
}

TVubBase* TVubBase::Child(int index) const
{
    return dynamic_cast<TVubBase*>(Items(index));
}

void TVubBase::Notify(TQivPersistent* child, TListNotification action)
{
    inherited::Notify(child, action);
    // Marks this object, not its owner. IsModified finds the change from above by walking down.
    SetModified(true);
}

// --- stored values -------------------------------------------------------------

TGUID ReadGUID(TQivWriteReader& reader)
{
    char bytes[GUIDByteSize];
    reader.ReadBuffer(bytes, GUIDByteSize);
    return GUIDFromBytes(bytes);
}

void WriteGUID(TQivWriteReader& writer, const TGUID& guid)
{
    char bytes[GUIDByteSize];
    GUIDToBytes(guid, bytes);
    writer.WriteBuffer(bytes, GUIDByteSize);
}

TMengenTyp ReadMengenTyp(TQivWriteReader& reader)
{
    quint8 bytes[5];
    reader.ReadBuffer(bytes, 5);
    return {TMengenHauptTyp(bytes[0]), bytes[4]};
}

void WriteMengenTyp(TQivWriteReader& writer, const TMengenTyp& typ)
{
    quint8 bytes[5] = {0, 0, 0, 0, 0};
    // The fixed byte order puts the low byte first on every platform, where ReadMengenTyp looks
    // for it. Main kind 3 with sub-kind 2 becomes 3, 0, 0, 0, 2.
    qToLittleEndian<quint32>(quint32(typ.HauptTyp), bytes);
    bytes[4] = typ.UnterTyp;
    writer.WriteBuffer(bytes, 5);
}

quint8 ReadSetByte32(TQivWriteReader& reader)
{
    quint8 bytes[4];
    reader.ReadBuffer(bytes, 4);
    return bytes[0];
}

quint16 ReadSet16(TQivWriteReader& reader, int width)
{
    quint8 bytes[4] = {0, 0, 0, 0};
    // A width other than 2 reads four bytes. The low byte comes first: bytes 5 and 1 give 261.
    reader.ReadBuffer(bytes, width == 2 ? 2 : 4);
    return quint16(bytes[0] | (bytes[1] << 8));
}

namespace vubio {

void writeLines(TQivWriteReader& writer, const QStringList& lines)
{
    writer.WriteInteger(qint32(lines.size()));
    for (const QString& line : lines)
        writer.WriteString(line);
}

QStringList readLines(TQivWriteReader& reader, const QString& owner)
{
    // Every string takes at least its length byte.
    const qint32 n = reader.ReadCount(1, owner);
    QStringList lines;
    lines.reserve(n);
    for (qint32 i = 0; i < n; ++i)
        lines.append(reader.ReadString());
    return lines;
}

} // namespace vubio
