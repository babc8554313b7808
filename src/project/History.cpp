/*
 * Keeps history entries as pairs of texts, filled from XML or from the project stream, and
 * registers their stream classes together with the time items.
 */
#include "project/History.h"

#include "project/TimeItem.h"

#include <pugixml.hpp>

QIV_DEFINE_CLASS(THistoryItem);
QIV_DEFINE_CLASS(THistoryList);

THistoryItem::THistoryItem(const QString& belegart, const QString& text) : Belegart(belegart), Text(text) {}

void THistoryItem::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // Same order as in Save(), since the values carry no names.
    Belegart = reader.ReadString();
    Text = reader.ReadString();
}

void THistoryItem::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteString(Belegart);
    writer.WriteString(Text);
}

void THistoryList::AddFromXML(pugi::xml_node element)
{
    if (!element)
        return;
    // A missing attribute or child node gives an empty text, not an error.
    Add(new THistoryItem(QString::fromUtf8(element.attribute("Belegart").value()),
                         QString::fromUtf8(element.first_child().value())));
}

THistoryItem* THistoryList::GetItem(int index) const
{
    // Null when the child is not a history entry.
    return dynamic_cast<THistoryItem*>(Items(index));
}

void RegisterHistoryTypes()
{
    RegisterStreamClass(THistoryItem::StaticClass);
    RegisterStreamClass(THistoryList::StaticClass);
    RegisterStreamClass(TTimeItem::StaticClass);
    RegisterStreamClass(TTimeItemSeparator::StaticClass);
}
