/*
 * Reads and writes document lists, documents and links, and turns the GUIDs stored in links into
 * pointers. After loading, a link knows its target only by GUID; ResolveLink binds it against the
 * pool's article index and document tree, so both must be filled first. GetDokumentGruppen then
 * collects the bound links below a Leistung's filters and hands out copies grouped by document
 * list. Each Load reads its fields in the order the matching Save writes them.
 */
#include "datapool/vubDocument.h"

#include "datapool/vubFilter.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubPool.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"

QIV_DEFINE_CLASS(TVubDocumentList);
QIV_DEFINE_CLASS(TVubDocument);
QIV_DEFINE_CLASS(TVubDocumentLink);
QIV_DEFINE_CLASS(TVubTemporaryDocumentList);

namespace {

TVubDocument* findDocument(const TVubBase* node, const TGUID& guid)
{
    if (!node)
        return nullptr;
    if (auto* document = dynamic_cast<const TVubDocument*>(node); document && document->GUID->GUID == guid)
        return const_cast<TVubDocument*>(document);
    for (int i = 0; i < node->Count(); ++i)
        if (TVubDocument* found = findDocument(node->Child(i), guid))
            return found;
    return nullptr;
}

} // namespace

// --- document lists ------------------------------------------------------------

void TVubDocumentList::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const qint32 n = reader.ReadCount(4, ClassName());
    Texte.clear();
    for (qint32 i = 0; i < n; ++i)
        Texte.append(reader.ReadString());
    Name = reader.ReadString();
    // The back pointer is not in the stream, so it is set here once the documents exist;
    // GetDokumentGruppen groups by it.
    for (int i = 0; i < Count(); ++i)
        if (auto* document = dynamic_cast<TVubDocument*>(Items(i)))
            document->SetListe(this);
    SetModified(false);
}

void TVubDocumentList::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteInteger(qint32(Texte.size()));
    for (const QString& text : Texte)
        writer.WriteString(text);
    writer.WriteString(Name);
}

bool TVubDocumentList::Init()
{
    if (!inherited::Init())
        return false;
    Texte.clear();
    return true;
}

QString TVubDocumentList::GetText(int index) const
{
    if (index == -1 || index == 0)
        return Name;
    if (index == 1) {
        QString text;
        for (const QString& entry : Texte)
            text += QLatin1Char(' ') + entry;
        return text;
    }
    return {};
}

// --- documents -------------------------------------------------------------------

TVubDocument::TVubDocument() : GUID(std::make_unique<TVubGUID>())
{
}

TVubDocument::~TVubDocument() = default;

bool TVubDocument::Init()
{
    if (!inherited::Init())
        return false;
    GUID = std::make_unique<TVubGUID>();
    return true;
}

void TVubDocument::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // Without a GUID object in the stream the one from the constructor stays, because findDocument
    // and SetZiel dereference GUID without a check.
    if (auto guid = ReadOwned<TVubGUID>(reader))
        GUID = std::move(guid);
    Titel = reader.ReadPackedString();
    Verweis = reader.ReadPackedString();
    SetModified(false);
}

void TVubDocument::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteObject(GUID.get());
    writer.WritePackedString(Titel);
    writer.WritePackedString(Verweis);
}

QString TVubDocument::GetText(int index) const
{
    if (index == -1 || index == 0)
        return Titel;
    return index == 1 ? Verweis : QString();
}

// --- links -------------------------------------------------------------------------

void TVubDocumentLink::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    ZielGUID = ReadGUID(reader);
    Ziel = nullptr;
    SetModified(false);
}

void TVubDocumentLink::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    WriteGUID(writer, ZielGUID);
}

// SetZiel gives the copy of a bound link both pointer and GUID. The target itself is shared, not
// cloned.
TVubBase* TVubDocumentLink::Clone() const
{
    auto* copy = static_cast<TVubDocumentLink*>(inherited::Clone());
    if (copy)
        copy->SetZiel(Ziel);
    return copy;
}

// Keeps Ziel and ZielGUID in step. A rejected target raises before either is assigned, so the link
// keeps its former target.
void TVubDocumentLink::SetZiel(TVubBase* target)
{
    if (target == Ziel)
        return;
    if (!target) {
        Ziel = nullptr;
        ZielGUID = TGUID();
    } else if (auto* document = dynamic_cast<TVubDocument*>(target)) {
        ZielGUID = document->GUID->GUID;
        Ziel = target;
    } else if (auto* leistung = dynamic_cast<TVubLeistung*>(target)) {
        ZielGUID = leistung->GUID;
        Ziel = target;
    } else {
        throw Exception(Format(QStringLiteral("TVubDocumentLink kann nur auf Dokumente und andere Basisartikel "
                                              "verlinken! %s ist nicht möglich!"),
                               {target->ClassName()}));
    }
}

bool TVubDocumentLink::ResolveLink()
{
    // Cleared first so that a failed search leaves no stale pointer. ZielGUID stays as it is, so
    // the search can be repeated later and Save still writes the reference.
    Ziel = nullptr;
    for (TVubLeistung* leistung : Datenpool.ArtikelIndex)
        if (leistung && leistung->GUID == ZielGUID) {
            Ziel = leistung;
            break;
        }
    if (!Ziel)
        Ziel = FindDocumentByGUID(ZielGUID);
    return Ziel != nullptr;
}

QString TVubDocumentLink::GetText(int index) const
{
    if (!Ziel)
        return index == -1 || index == 0 ? Translate(QStringLiteral("Dokumentenlink ohne Verknüpfung")) : QString();
    if (index != -1 && index != 0)
        return Ziel->GetText(index);
    const QString prefix = dynamic_cast<const TVubLeistung*>(Ziel)
                               ? Translate(QStringLiteral("Verknüpfung zu Zubehörprodukt "))
                               : QStringLiteral("Verknüpfung zu Dokument ");
    return prefix + Ziel->GetText(index);
}

void ResolveLinks(const QList<TVubLeistung*>& list)
{
    // Null elements are skipped by the inner loop's condition. Links without a match stay unbound
    // and raise nothing.
    for (TVubLeistung* element : list)
        for (int i = 0; element && i < element->Count(); ++i)
            if (auto* link = dynamic_cast<TVubDocumentLink*>(element->Items(i)))
                link->ResolveLink();
}

TVubDocument* FindDocumentByGUID(const TGUID& guid)
{
    return findDocument(Datenpool.Dokumente.get(), guid);
}

// --- the Leistung's filters and document groups ------------------------------------------

bool TVubLeistung::HasFilter() const
{
    return Filter && Filter->Count() > 0;
}

// Creates the list on first use, so the result is not null and stays owned by the Leistung.
// HasFilter copes with a missing list and creates none.
TVubBase* TVubLeistung::GetFilterList()
{
    if (!Filter)
        Filter = std::make_unique<TVubFilterList>();
    return Filter.get();
}

// Groups appear in the order in which their lists first turn up. Links to a document of list A, to
// a Leistung and to another document of A give two groups: A with two links, and one without a
// list.
std::unique_ptr<TVubBase> TVubLeistung::GetDokumentGruppen()
{
    auto result = std::make_unique<TVubBase>();
    TVubBase* filters = GetFilterList();
    for (int i = 0; i < filters->Count(); ++i) {
        auto* filter = dynamic_cast<TVubCustomFilter*>(filters->Items(i));
        // As long as AllListsChosen is false no filter is tested and the links of all of them
        // count. Matches sets the index on the filter's Leistung, so it is given the current one.
        if (!filter || (AllListsChosen() && !filter->Matches(GetVariantenindex())))
            continue;
        for (int j = 0; j < filter->Count(); ++j) {
            auto* link = dynamic_cast<TVubDocumentLink*>(filter->Items(j));
            if (!link || !link->Ziel)
                continue;
            auto* document = dynamic_cast<TVubDocument*>(link->Ziel);
            TVubDocumentList* liste = document ? document->Liste : nullptr;
            TVubTemporaryDocumentList* group = nullptr;
            // The static_cast holds because result gets no children other than the groups made
            // below. Links to Leistungen and to documents without a list share the group whose
            // Liste is null.
            for (int g = 0; g < result->Count() && !group; ++g)
                if (auto* candidate = static_cast<TVubTemporaryDocumentList*>(result->Items(g));
                    candidate->Liste == liste)
                    group = candidate;
            if (!group) {
                group = new TVubTemporaryDocumentList;
                group->Liste = liste;
                result->Add(group);
            }
            // The filter keeps its own link, since a group owns what it holds. A document linked
            // from two filters that count appears twice.
            if (TVubBase* copy = link->Clone())
                group->Add(copy);
        }
    }
    return result;
}
