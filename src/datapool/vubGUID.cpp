/*
 * Gives a record an identity: TVubGUID draws a new GUID when built or initialised, which Load,
 * Clone or SetGUIDString then overwrites with a given one, while GetText shows it as text.
 */
#include "datapool/vubGUID.h"

void ClearGUID(TGUID& guid)
{
    guid = TGUID();
}

int CompareGUIDStart(const TGUID& a, const TGUID& b)
{
    auto cmp = [](auto x, auto y) { return x < y ? -1 : (x > y ? 1 : 0); };
    if (int c = cmp(a.data1, b.data1))
        return c;
    if (int c = cmp(a.data2, b.data2))
        return c;
    // A result of 0 means equal leading fields, which two different GUIDs can share, so it is no
    // test for identity.
    return cmp(a.data3, b.data3);
}

QIV_DEFINE_CLASS(TVubGUID);
QIV_DEFINE_CLASS(TVubGUIDList);

TVubGUID::TVubGUID()
{
    setDefaults();
}

void TVubGUID::setDefaults()
{
    CreateGUIDCompat(GUID);
}

bool TVubGUID::Init()
{
    if (!inherited::Init())
        return false;
    setDefaults();
    return true;
}

void TVubGUID::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    GUID = ReadGUID(reader);
}

void TVubGUID::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    WriteGUID(writer, GUID);
}

QString TVubGUID::GetText(int index) const
{
    return index <= 0 ? GetGUIDString() : QString();
}

TVubBase* TVubGUID::Clone() const
{
    auto* copy = static_cast<TVubGUID*>(inherited::Clone());
    if (copy)
        copy->GUID = GUID;
    return copy;
}

QString TVubGUID::GetGUIDString() const
{
    return GUIDToText(GUID);
}

void TVubGUID::SetGUIDString(const QString& text)
{
    GUID = TextToGUID(text);
}
