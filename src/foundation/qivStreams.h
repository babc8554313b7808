#pragma once
// Object streams: the binary reader and writer (`TQivWriteReader`), the base
// of every streamable object with its child list (`TQivPersistent`) and the
// class registry that re-creates objects from their class numbers.
//
// A streamable class declares itself in a few lines:
//
//   class TPunkt : public TCADBase {
//       QIV_CLASS(TPunkt, TCADBase)
//   public:
//       void Load(TQivWriteReader& reader) override;   // inherited::Load first
//       void Save(TQivWriteReader& writer) override;   // SetClassVersion, inherited::Save, fields
//   };
//   QIV_DEFINE_CLASS(TPunkt);                          // in the .cpp
//
// and registers itself with RegisterStreamClass(TPunkt::StaticClass) at its
// unit's start. Reading creates the object with its default constructor and
// then calls the virtual Load on the finished object, so Load sees the
// object's real class (old one-byte headers need its depth) and every
// virtual call made while loading (Notify of the children added) reaches the
// most derived class. Keep default constructors cheap; one that already adds
// children or state that the stream holds again resets it in its Load.

#include "foundation/SysUtils.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

class TQivPersistent;
class TQivWriteReader;

// The text of the last object-reading error; empty at start. Callers clear
// it before a read and test it afterwards to learn whether all of it worked.
extern QString LastStreamError;

// Outside files are untrusted: nesting and inflation are bounded.
constexpr int MaxObjectNesting = 512;
constexpr qint64 MaxPackedTextBytes = qint64(256) * 1024 * 1024;

// The class descriptor of a streamable class ("class of TQivPersistent"):
// its Pascal name as spelled, its parent's descriptor and its factory. The
// class numbers come from the name, so they stay the same on every build.
class TQivPersistentClass {
public:
    using Factory = TQivPersistent* (*)();

    constexpr TQivPersistentClass(const char* name, const TQivPersistentClass* parent, Factory create)
        : Name(name), Parent(parent), m_create(create) {}
    TQivPersistentClass(const TQivPersistentClass&) = delete;
    TQivPersistentClass& operator=(const TQivPersistentClass&) = delete;

    const char* const Name;
    const TQivPersistentClass* const Parent; // none for TQivPersistent

    QString ClassName() const { return QLatin1String(Name); }
    // CRC-32 register of the name as spelled, and of its ASCII upper case
    // (the number written to streams).
    quint32 ClassNum() const;
    quint32 ClassNumUpper() const;
    // Steps from this class up to TQivPersistent (0 for TQivPersistent).
    int Level() const;
    bool InheritsFrom(const TQivPersistentClass& other) const;
    bool IsAbstract() const { return m_create == nullptr; }
    // A new default-constructed object; raises EReadError for an abstract class.
    TQivPersistent* NewInstance() const;

private:
    Factory m_create;
    // Computed on first use; 0 means "not yet" (a real 0 is just recomputed).
    mutable std::atomic<quint32> m_num{0};
    mutable std::atomic<quint32> m_numUpper{0};
};

template <class T>
constexpr TQivPersistentClass::Factory QivFactory()
{
    if constexpr (std::is_abstract_v<T>) {
        return nullptr;
    } else {
        static_assert(std::is_default_constructible_v<T>, "a streamable class needs a default constructor");
        return []() -> TQivPersistent* { return new T(); };
    }
}

// In the class body: the descriptor, its virtual accessor and `inherited`.
#define QIV_CLASS(Class, ParentClass)                                                   \
public:                                                                                 \
    using inherited = ParentClass;                                                      \
    static const TQivPersistentClass StaticClass;                                       \
    const TQivPersistentClass& ClassType() const override { return StaticClass; }       \
                                                                                        \
private:

// In one .cpp, in the namespace of the class. The descriptor is constant
// initialised: no work happens before the units start.
#define QIV_DEFINE_CLASS(Class)                                                         \
    static_assert(std::is_base_of_v<Class::inherited, Class>, #Class " must derive from its parent"); \
    constinit const TQivPersistentClass Class::StaticClass { #Class, &Class::inherited::StaticClass, QivFactory<Class>() }

enum TListNotification { lnAdded, lnExtracted, lnDeleted };

// The base of every streamable object: a list of child objects with the
// object header (one version byte per class level).
//
// The list owns its children unless SetOwnsObjects(false). Null entries are
// allowed (a child that failed to load leaves one) and every operation below
// skips them unless it says otherwise. Notify sees every non-null child that
// is added (lnAdded), taken out without being destroyed (lnExtracted) or
// removed to be destroyed (lnDeleted; an owning list destroys it right after
// the call). The destructor cannot reach a derived Notify: a class that must
// see those removals calls Clear() in its own destructor.
class TQivPersistent {
public:
    static const TQivPersistentClass StaticClass;

    TQivPersistent() = default;
    virtual ~TQivPersistent();
    TQivPersistent(const TQivPersistent&) = delete;
    TQivPersistent& operator=(const TQivPersistent&) = delete;

    virtual const TQivPersistentClass& ClassType() const { return StaticClass; }
    QString ClassName() const { return ClassType().ClassName(); }

    // Reads the header; a descendant calls inherited::Load first, then reads
    // its own fields by GetClassVersion(StaticClass).
    virtual void Load(TQivWriteReader& reader);
    // Writes the header; a descendant first calls SetClassVersion(StaticClass,
    // its version), then inherited::Save, then writes its own fields.
    virtual void Save(TQivWriteReader& writer);

    quint8 GetClassVersion(const TQivPersistentClass& cls) const;
    void SetClassVersion(const TQivPersistentClass& cls, quint8 version);

    quint8 FormatByte = 20;
    std::vector<quint8> ClassVersions; // index 0: TQivPersistent, then one per level down

    // --- child list ---
    int Count() const { return int(m_items.size()); }
    TQivPersistent* Items(int index) const;
    // The children as they stand, for loops over many that must not pay a
    // call per child; invalid once the list changes.
    std::span<TQivPersistent* const> ItemsView() const { return m_items; }
    int IndexOf(const TQivPersistent* child) const;
    int Add(TQivPersistent* child);
    void Insert(int index, TQivPersistent* child);
    // Takes a child out without destroying it; the caller owns it then.
    TQivPersistent* Extract(int index);
    TQivPersistent* Extract(TQivPersistent* child); // none when not in the list
    // Removes the child at index and destroys it, owning list or not.
    void DeleteAndFree(int index);
    void Exchange(int index1, int index2);
    // Removes every child, last first; an owning list destroys them.
    void Clear();
    bool OwnsObjects() const { return m_ownsObjects; }
    void SetOwnsObjects(bool owns) { m_ownsObjects = owns; }

    // The count is read again at every step, so the callable may change the
    // list: backward, the action may delete the child it is given.
    void ForEach(const std::function<void(TQivPersistent*)>& action, bool forward = true);
    TQivPersistent* FirstThat(const std::function<bool(TQivPersistent*)>& test) const;
    TQivPersistent* LastThat(const std::function<bool(TQivPersistent*)>& test) const;
    void ForEachPair(const std::function<void(TQivPersistent*, TQivPersistent*)>& action) const;
    // Takes out (without destroying) every child the test accepts.
    void DeleteThat(const std::function<bool(TQivPersistent*)>& test);
    // The same, and destroys them.
    void FreeThat(const std::function<bool(TQivPersistent*)>& test);
    // Quicksort, not stable; compare(a, b) < 0 puts a first.
    void Sort(const std::function<int(TQivPersistent*, TQivPersistent*)>& compare);
    // Binary search of a list kept in compare order; compare(child, key) is
    // the sign of key minus child.
    template <class Compare, class Key>
    TQivPersistent* Search(Compare compare, const Key& key) const
    {
        int index = 0;
        return SearchIndexBy([&](TQivPersistent* child) { return int(compare(child, key)); }, index)
                   ? m_items[size_t(index)]
                   : nullptr;
    }
    // Found flag; index is the match, else where the key would be inserted.
    template <class Compare, class Key>
    bool SearchIndex(Compare compare, const Key& key, int& index) const
    {
        return SearchIndexBy([&](TQivPersistent* child) { return int(compare(child, key)); }, index);
    }
    bool SearchIndexBy(const std::function<int(TQivPersistent*)>& compareWithKey, int& index) const;
    // Appends every child, null entries too; clear empties the target first.
    // A missing target raises EListError "Can't fill NIL List".
    void FillList(QList<TQivPersistent*>* list, bool clear) const;

protected:
    virtual void Notify(TQivPersistent* child, TListNotification action);

private:
    void checkIndex(int index) const;
    TQivPersistent* takeAt(int index, TListNotification action);

    std::vector<TQivPersistent*> m_items;
    bool m_ownsObjects = true;
};

// EListError for an index outside a list.
[[noreturn]] void RaiseListIndexError(int index);

// Removes the item at index from a list of owned objects and destroys it.
void DeleteAndFreeItem(TQivPersistent& list, int index);
template <class T>
void DeleteAndFreeItem(QList<T*>& list, int index)
{
    if (index < 0 || index >= list.size())
        RaiseListIndexError(index);
    delete list.takeAt(index);
}

// Creates a T and loads it from the reader (the Pascal "T.Load(reader)").
template <class T>
std::unique_ptr<T> QivLoad(TQivWriteReader& reader)
{
    auto object = std::make_unique<T>();
    object->Load(reader);
    return object;
}

// The binary reader and writer of object streams on a random-access device
// (QFile, QBuffer). All values are little-endian without padding; texts are
// Windows-1252 in the stream.
class TQivWriteReader {
public:
    using ProgressEvent = std::function<void(TQivWriteReader& reader, quint8 percent)>;

    // The device must be open; with ownsStream the reader deletes it.
    TQivWriteReader(QIODevice* stream, bool ownsStream);
    ~TQivWriteReader();
    TQivWriteReader(const TQivWriteReader&) = delete;
    TQivWriteReader& operator=(const TQivWriteReader&) = delete;

    bool OwnsStream;
    QIODevice* Stream;
    quint8 LastPercent = 0;
    ProgressEvent OnProgress;
    // When set, ReadObject passes every error on instead of handling it.
    bool RaiseErrors = false;

    qint64 Position() const;
    qint64 Size() const;

    // Exactly count bytes; fewer raise EReadError / EWriteError.
    void ReadBuffer(void* buffer, qint64 count);
    void WriteBuffer(const void* buffer, qint64 count);
    // count bytes, checked against the bytes left before anything is allocated.
    QByteArray ReadBytes(qint64 count);
    // A stored int32 count of records that take at least minItemBytes each;
    // a negative count or one the bytes left cannot hold raises EReadError
    // naming `owner`, before anything is allocated.
    qint32 ReadCount(qint64 minItemBytes, const QString& owner);

    void WriteInteger(qint32 value);
    qint32 ReadInteger();
    void WriteByte(quint8 value);
    quint8 ReadByte();
    void WriteBoolean(bool value);
    bool ReadBoolean();
    void WriteDouble(double value);
    double ReadDouble();
    // The wider floating type is stored as a double, the same 8 bytes.
    void WriteExtended(double value) { WriteDouble(value); }
    double ReadExtended() { return ReadDouble(); }

    void WriteString(const QString& text);
    QString ReadString();
    QByteArray ReadRawString();
    // Always the marker 1 and a String; we never compress.
    //
    // Every field that is read with ReadStringOrPacked is written with
    // WritePackedString, never WriteString: a String of one byte begins
    // with the count 1, which the reader takes for the packed marker.
    void WritePackedString(const QString& text);
    QString ReadPackedString();
    QString ReadStringOrPacked();

    // Class number (upper case) and the object's Save; none raises EWriteError.
    void WriteObject(TQivPersistent* object);
    // The object, or none for class number 0 and for a read that failed and
    // was handled (logged, shown once per top-level read, LastStreamError set).
    TQivPersistent* ReadObject();

private:
    [[noreturn]] void raiseReadError(qint64 wanted, qint64 available, qint64 position) const;
    qint32 readTextCount(const char* operation);
    void seekTo(qint64 position);
    void reportProgress();
    void handleReadError(const std::exception& error, qint64 position, quint32 classNum,
                         const TQivPersistentClass* cls);

    int m_nesting = 0;          // ReadObject calls in progress
    bool m_errorShown = false;  // a box was shown in this top-level read
};

// The three tries for compressed packed texts: raw deflate, zlib-wrapped
// deflate (each giving at most limit bytes), else the bytes unchanged.
QByteArray DecodePackedBytes(const QByteArray& packed, qint64 limit);

// --- class registry ---
struct TClassListItem {
    const TQivPersistentClass* ClassRef;
    quint32 Num;
    quint32 NumUpper;
};

// Registers the class and its ancestors. A different class under a name
// that is already registered (ignoring ASCII case) raises EAbort.
void RegisterStreamClass(const TQivPersistentClass& cls);
const TQivPersistentClass* FindStreamClassByName(const QString& name);
const TQivPersistentClass* FindStreamClassByNumLinear(quint32 number);
const TQivPersistentClass* FindStreamClassByNum(quint32 number);
const TQivPersistentClass* GetStreamClassOf(const TQivPersistent& object);

const std::vector<const TQivPersistentClass*>& RegisteredClasses();
const std::vector<TClassListItem*>& ClassesByNum();
const std::vector<TClassListItem*>& ClassesByNumUpper();

// Unit start and end: begins the log, creates and frees the registry.
void QivStreamsInitialization();
void QivStreamsFinalization();
