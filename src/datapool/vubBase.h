#pragma once
// `TVubBase`: the base of every data-pool object (services, articles,
// variants, containers, positions, layers ...) and of a few records of other
// subsystems that want its stream and clone behaviour. It adds to the object
// list a byte of flags, an optional edit panel and the virtual operations
// every data-pool class overrides.
//
// Construction is creation: a constructor leaves the class defaults (what
// `Init` sets), so `new TVubVariant` is a ready object, born modified.
// `Init` sets them again and may refuse; `Create` builds an object of any
// registered class through it. Loading starts from a constructed object and
// reads every field the stored version holds.

#include "cad/aufmasskonstanten.h"
#include "foundation/GuidCompat.h"
#include "foundation/qivStreams.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <pugixml.hpp>

class QObject;
class TVubBase;

// Bits of TVubBase::Flags.
enum TVubBaseFlag : int {
    vbfStandard = 0, // the default entry among its siblings
    vbfSelected = 1, // the chosen entry among its siblings
    vbfModified = 2, // changed since loaded, saved or reset
    vbfShared = 3,   // from a shared pool file, only lent to the loaded pool
    vbfFree = 4,     // settable, read by nothing
};

// The edit panel control of an object; the user interface derives from it
// (core knows no widget). Freeing it frees the control.
class TVubEditorPanel {
public:
    virtual ~TVubEditorPanel();
};

// What an object keeps while it is edited in a panel.
class TVubEditor {
public:
    TVubEditor(std::unique_ptr<TVubEditorPanel> panel, TVubBase* objekt);
    ~TVubEditor();
    TVubEditor(const TVubEditor&) = delete;
    TVubEditor& operator=(const TVubEditor&) = delete;

    std::unique_ptr<TVubEditorPanel> Panel; // owned
    TVubBase* Objekt;                        // not owned
};

class TVubBase : public TQivPersistent {
    QIV_CLASS(TVubBase, TQivPersistent)
public:
    static constexpr quint8 ClassVersion = 2;

    TVubBase();
    ~TVubBase() override;

    // One byte of TVubBaseFlag bits.
    quint8 Flags = 0;
    // Only between ShowEditor and CloseEditor / FreeEditor; freed with the object.
    std::unique_ptr<TVubEditor> Editor;

    // A new object of the class through Init; none when Init refuses or
    // the class is no data-pool class.
    [[nodiscard]] static TVubBase* Create(const TQivPersistentClass& cls);

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;

    // --- the virtual operations, in their order ---
    // This object's modified bit or that of any object below it.
    virtual bool IsModified() const;
    // The modified bit of this object only.
    virtual void SetModified(bool value);
    // The class defaults; false when the object may not exist.
    virtual bool Init();
    // Appends the elements that describe the class's XML export.
    virtual void DescribeXML(pugi::xml_node node) const;
    // Appends the object's element to parent; the base lets the children
    // append theirs directly.
    virtual void SaveToXML(pugi::xml_node parent);
    // Fills the object from its XML element; the base reads nothing.
    virtual void CreateFromXML(pugi::xml_node node);
    // Frees every child in child order and empties the list.
    virtual void FreeChildren();
    // Empties every list of the subtree without freeing anything.
    virtual void ClearTree();
    // Empties the list of every direct child, then this one; frees nothing.
    virtual void ClearChildLists();
    // Display text of a list or grid column.
    virtual QString GetText(int index) const;
    virtual QString GetPropertyName(int index) const;
    virtual void SetPropertyValue(int index, const QString& value);
    // Deep copy: a new object of the class with its class versions and
    // clones of the children; subclasses add their fields. Born modified.
    [[nodiscard]] virtual TVubBase* Clone() const;
    // Builds the edit panel inside parent and keeps it in Editor; the base
    // has no panel.
    virtual void ShowEditor(QObject* parent);
    // Takes the values back from the panel and releases it.
    virtual void CloseEditor();
    virtual void FreeEditor();
    // This object and its direct children, one level only.
    virtual void SetModifiedAll(bool value);
    virtual void ResetModifiedAll();

    // Bits 0, 1, 3 and 4; any other index raises.
    bool GetFlag(int index) const;
    void SetFlag(int index, bool value);
    // The only child, else the first child flagged default; none otherwise.
    TVubBase* GetStandard() const;
    // The object whose child list holds item, depth first; none when item
    // is not in the subtree.
    TVubBase* FindOwnerOf(const TQivPersistent* item) const;

    // The child as a data-pool object; none for an empty entry or an object
    // of another kind.
    TVubBase* Child(int index) const;

protected:
    void Notify(TQivPersistent* child, TListNotification action) override;

    // Calls action on every child that is a data-pool object, in list order.
    template <class Action>
    void forEachChild(Action action) const
    {
        for (int i = 0; i < Count(); ++i)
            if (TVubBase* child = Child(i))
                action(child);
    }

private:
    void setDefaults();
};



// --- values that many data-pool records store ---

// The 16 GUID bytes in the Windows layout.
TGUID ReadGUID(TQivWriteReader& reader);
void WriteGUID(TQivWriteReader& writer, const TGUID& guid);
// A take-off type as one block of 5 bytes: the main kind as int32 (readers
// keep its low byte), then the sub-kind; the block is zeroed first.
TMengenTyp ReadMengenTyp(TQivWriteReader& reader);
void WriteMengenTyp(TQivWriteReader& writer, const TMengenTyp& typ);
// A set stored as int32 of which the first byte holds the bits.
quint8 ReadSetByte32(TQivWriteReader& reader);
// The stream's next object when it is of class T; anything else is read and
// dropped.
template <class T>
std::unique_ptr<T> ReadOwned(TQivWriteReader& reader)
{
    std::unique_ptr<TQivPersistent> object(reader.ReadObject());
    if (auto* typed = dynamic_cast<T*>(object.get())) {
        object.release();
        return std::unique_ptr<T>(typed);
    }
    return nullptr;
}
// A clone of the same class; none for none.
template <class T>
std::unique_ptr<T> CloneOwned(const T* object)
{
    return object ? std::unique_ptr<T>(static_cast<T*>(object->Clone())) : nullptr;
}
// A 16-bit set stored in `width` bytes (2, or 4 with the upper two ignored).
quint16 ReadSet16(TQivWriteReader& reader, int width);

// An object of the stream as a data-pool object of class T; an object of
// another class is dropped.
template <class T>
std::unique_ptr<T> ReadOwnedObject(TQivWriteReader& reader)
{
    std::unique_ptr<TQivPersistent> object(reader.ReadObject());
    if (auto* typed = dynamic_cast<T*>(object.get())) {
        object.release();
        return std::unique_ptr<T>(typed);
    }
    return nullptr;
}

// Owned sub-objects of records.
namespace vubio {

// "present" flag, then the object.
template <class T>
std::unique_ptr<T> readOptional(TQivWriteReader& reader)
{
    return reader.ReadBoolean() ? ReadOwned<T>(reader) : nullptr;
}

inline void writeOptional(TQivWriteReader& writer, TQivPersistent* object)
{
    writer.WriteBoolean(object != nullptr);
    if (object)
        writer.WriteObject(object);
}

// A list of strings: int32 count, then the strings.
void writeLines(TQivWriteReader& writer, const QStringList& lines);
QStringList readLines(TQivWriteReader& reader, const QString& owner);

// Lists written only when they have entries.
inline TQivPersistent* unlessEmpty(const std::unique_ptr<TVubBase>& list)
{
    return list && list->Count() > 0 ? list.get() : nullptr;
}

} // namespace vubio
