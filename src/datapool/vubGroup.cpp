/*
 * Streams a group's flag word after the fields of the variant it derives from, and exports the
 * group to XML with its children nested inside.
 */
#include "datapool/vubGroup.h"

#include "foundation/XmlHelpers.h"

QIV_DEFINE_CLASS(TVubGroup);

void TVubGroup::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    GroupFlags = 0;
    // Save writes the flags as a 32-bit integer, hence the 4; version 1 has 2, and version 0 none,
    // which leaves the flags 0.
    if (v >= 1)
        GroupFlags = ReadSet16(reader, v == 1 ? 2 : 4);
}

void TVubGroup::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteInteger(qint32(GroupFlags));
}

void TVubGroup::SaveToXML(pugi::xml_node parent)
{
    pugi::xml_node element =
        NewXMLElement(parent, QStringLiteral("Gruppe"), {QStringLiteral("Name"), QStringLiteral("GUID")},
                      {Name, GetGUIDString()});
    forEachChild([&](TVubBase* child) { child->SaveToXML(element); });
}

bool TVubGroup::GetGroupFlag(int bit) const
{
    // Bits outside 0 to 15 read as unset; GroupFlags 5 has bits 0 and 2 set.
    return bit >= 0 && bit < 16 && ((GroupFlags >> bit) & 1u);
}
