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

#include "foundation/Quicksort.h"
#include "foundation/SysUtils.h"
#include "foundation/Win1252.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

class QBuffer;
class TQivPersistent;
class TQivWriteReader;

// The text of the last object-reading error; empty at start. Callers clear
// it before a read and test it afterwards to learn whether all of it worked.
extern QString LastStreamError;

// The format byte of every object header this system writes.
constexpr quint8 QivFormatByte = 20;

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
    quint32 ClassNumUpper() const
    {
        const quint32 n = m_numUpper.load(std::memory_order_relaxed);
        return n ? n : computeNumUpper();
    }
    // Steps from this class up to TQivPersistent (0 for TQivPersistent).
    int Level() const
    {
        const int level = m_level.load(std::memory_order_relaxed);
        return level >= 0 ? level : computeLevel();
    }
    bool InheritsFrom(const TQivPersistentClass& other) const;
    bool IsAbstract() const { return m_create == nullptr; }
    // A new default-constructed object; raises EReadError for an abstract class.
    TQivPersistent* NewInstance() const
    {
        if (!m_create) [[unlikely]]
            raiseAbstract();
        return m_create();
    }

private:
    [[noreturn]] void raiseAbstract() const;

    Factory m_create;
    // Computed on first use; 0 means "not yet" (a real 0 is just recomputed).
    mutable std::atomic<quint32> m_num{0};
    mutable std::atomic<quint32> m_numUpper{0};
    // Computed on first use as well (every header read and written asks).
    mutable std::atomic<int> m_level{-1};
    int computeLevel() const;
    quint32 computeNumUpper() const;
};

template <class T>
constexpr TQivPersistentClass::Factory QivFactory()
{
    if constexpr (std::is_abstract_v<T>) {
        return nullptr;
    } else {
        static_assert(std::is_default_constructible_v<T>, "a streamable class needs a default constructor");
        // Default-initialised: every member of a streamable class carries
        // its initialiser, and zeroing the whole object first would cost as
        // much as reading a small one.
        return []() -> TQivPersistent* { return new T; };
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

// The version bytes of an object header, one per class level. Every object
// read fills them, so class chains of up to 16 levels need no heap block.
class TClassVersionBytes {
public:
    using value_type = quint8;
    using size_type = size_t;
    using iterator = quint8*;
    using const_iterator = const quint8*;

    TClassVersionBytes() = default;
    TClassVersionBytes(std::initializer_list<quint8> bytes) { assign(bytes.begin(), bytes.end()); }
    TClassVersionBytes(const TClassVersionBytes& other) { assign(other.begin(), other.end()); }
    TClassVersionBytes& operator=(const TClassVersionBytes& other)
    {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    quint8* data() { return m_heap ? m_heap.get() : m_inline; }
    const quint8* data() const { return m_heap ? m_heap.get() : m_inline; }
    quint8* begin() { return data(); }
    quint8* end() { return data() + m_size; }
    const quint8* begin() const { return data(); }
    const quint8* end() const { return data() + m_size; }
    quint8& operator[](size_t index) { return data()[index]; }
    quint8 operator[](size_t index) const { return data()[index]; }

    void clear() { m_size = 0; }
    // New entries get value.
    void resize(size_t count, quint8 value = 0)
    {
        reserve(count);
        if (count > m_size)
            std::memset(data() + m_size, value, count - m_size);
        m_size = quint32(count);
    }
    // count entries whose new ones the caller sets.
    void resizeForOverwrite(size_t count)
    {
        reserve(count);
        m_size = quint32(count);
    }
    void assign(size_t count, quint8 value)
    {
        clear();
        resize(count, value);
    }
    template <class It>
    void assign(It first, It last)
    {
        clear();
        reserve(size_t(std::distance(first, last)));
        for (quint8* out = data(); first != last; ++first)
            out[m_size++] = quint8(*first);
    }
    // Room for count bytes; the bytes kept are unchanged.
    void reserve(size_t count);
    // count bytes (at most the inline 16) from source, which must hold 16
    // readable bytes: one fixed copy instead of a loop.
    void assignFrom16(const void* source, size_t count)
    {
        std::memcpy(data(), source, kInline);
        m_size = quint32(count);
    }
    static constexpr size_t InlineBytes() { return kInline; }

    friend bool operator==(const TClassVersionBytes& a, const TClassVersionBytes& b)
    {
        return a.m_size == b.m_size && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    static constexpr quint32 kInline = 16;
    quint32 m_size = 0;
    quint32 m_capacity = kInline;
    quint8 m_inline[kInline]; // only the first m_size bytes are set
    std::unique_ptr<quint8[]> m_heap;
};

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
    virtual void Load(TQivWriteReader& reader); // inline, below the reader
    // Writes the header; a descendant first calls SetClassVersion(StaticClass,
    // its version), then inherited::Save, then writes its own fields.
    virtual void Save(TQivWriteReader& writer);

    quint8 GetClassVersion(const TQivPersistentClass& cls) const
    {
        const size_t level = size_t(cls.Level());
        return level < ClassVersions.size() ? ClassVersions[level] : 0;
    }
    void SetClassVersion(const TQivPersistentClass& cls, quint8 version)
    {
        const size_t level = size_t(cls.Level());
        if (ClassVersions.size() < level + 1)
            ClassVersions.resize(level + 1, 0);
        ClassVersions[level] = version;
    }

    quint8 FormatByte = 20;
    TClassVersionBytes ClassVersions; // index 0: TQivPersistent, then one per level down

    // --- child list ---
    int Count() const { return int(m_items.size()); }
    TQivPersistent* Items(int index) const;
    // The children as they stand, for loops over many that must not pay a
    // call per child; invalid once the list changes.
    std::span<TQivPersistent* const> ItemsView() const { return m_items; }
    int IndexOf(const TQivPersistent* child) const;
    int Add(TQivPersistent* child);
    void Insert(int index, TQivPersistent* child);
    // Room for count children in all, so that adding them moves none.
    void Reserve(int count) { m_items.reserve(size_t(std::max(count, 0))); }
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
    // The order Sort gives with compare on the keys of the children, each
    // key taken once (keyOf(child)) instead of at every comparison.
    template <class KeyOf, class Compare>
    void SortNachSchluessel(KeyOf keyOf, Compare compare)
    {
        using Key = decltype(keyOf(m_items.front()));
        struct Eintrag {
            Key key;
            TQivPersistent* child;
        };
        std::vector<Eintrag> eintraege;
        eintraege.reserve(m_items.size());
        for (TQivPersistent* child : m_items)
            eintraege.push_back({keyOf(child), child});
        ListenQuicksort(eintraege, [&](const Eintrag& a, const Eintrag& b) { return compare(a.key, b.key); });
        for (size_t i = 0; i < eintraege.size(); ++i)
            m_items[i] = eintraege[i].child;
    }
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
    void loadHeaderSlow(TQivWriteReader& reader);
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
//
// While ReadObject or WriteObject runs, the reader works on a window of its
// own: a memory stream (QBuffer) is read in place, another device through a
// block buffer, and writes collect in a block. Position() and Size() stay
// exact throughout; the device itself is brought up to date when the
// outermost call returns. A primitive called outside them is a call of its
// own and leaves the device up to date as well, so a caller may seek or read
// the device between calls.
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
    // A read asked for more bytes than the stream had left since the last
    // reset: the data ends inside what was read (also when the error was
    // handled inside a nested object and reading went on).
    bool EndeErreicht() const { return m_endeErreicht; }
    void SetzeEndeZurueck() { m_endeErreicht = false; }

    qint64 Position() const
    {
        return m_mode == Mode::Reading ? m_windowStart + (m_readCur - m_readBase) : otherPosition();
    }
    qint64 Size() const { return m_mode == Mode::Reading ? m_size : otherSize(); }

    // Exactly count bytes; fewer raise EReadError / EWriteError.
    void ReadBuffer(void* buffer, qint64 count)
    {
        if (count <= 0)
            return;
        if (m_readEnd - m_readCur >= count) [[likely]] {
            std::memcpy(buffer, m_readCur, size_t(count));
            m_readCur += count;
            return;
        }
        readSlow(buffer, count);
    }
    void WriteBuffer(const void* buffer, qint64 count)
    {
        if (count <= 0)
            return;
        if (m_writeEnd - m_writeCur >= count) [[likely]] {
            std::memcpy(m_writeCur, buffer, size_t(count));
            m_writeCur += count;
            return;
        }
        writeSlow(buffer, count);
    }
    // count bytes, checked against the bytes left before anything is allocated.
    QByteArray ReadBytes(qint64 count);
    // A stored int32 count of records that take at least minItemBytes each;
    // a negative count or one the bytes left cannot hold raises EReadError
    // naming `owner`, before anything is allocated.
    qint32 ReadCount(qint64 minItemBytes, const QString& owner);
    // Raises the read error of ReadBytes when fewer than count bytes are
    // left; reads nothing.
    void RequireBytes(qint64 count)
    {
        if (m_readEnd - m_readCur < count)
            requireSlow(count);
    }

    void WriteInteger(qint32 value) { writeFixed<4>(&value); }
    qint32 ReadInteger()
    {
        qint32 value;
        readFixed<4>(&value);
        return value;
    }
    void WriteByte(quint8 value) { writeFixed<1>(&value); }
    quint8 ReadByte()
    {
        quint8 value;
        readFixed<1>(&value);
        return value;
    }
    void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
    bool ReadBoolean() { return ReadByte() != 0; }
    void WriteDouble(double value) { writeFixed<8>(&value); }
    double ReadDouble()
    {
        double value;
        readFixed<8>(&value);
        return value;
    }
    // The wider floating type is stored as a double, the same 8 bytes.
    void WriteExtended(double value) { WriteDouble(value); }
    double ReadExtended() { return ReadDouble(); }

    void WriteString(const QString& text)
    {
        // A text never takes more bytes than it has UTF-16 units.
        if (m_writeEnd - m_writeCur >= 4 + qint64(text.size())) [[likely]]
            return putBlockString(text);
        writeStringSlow(text);
    }
    QString ReadString()
    {
        QString text;
        if (takeWindowString(0, text)) [[likely]]
            return text;
        return readStringSlow();
    }
    QByteArray ReadRawString();
    // Always the marker 1 and a String; we never compress.
    //
    // Every field that is read with ReadStringOrPacked is written with
    // WritePackedString, never WriteString: a String of one byte begins
    // with the count 1, which the reader takes for the packed marker.
    void WritePackedString(const QString& text)
    {
        if (m_writeEnd - m_writeCur >= 8 + qint64(text.size())) [[likely]] {
            const qint32 marker = 1;
            std::memcpy(m_writeCur, &marker, 4);
            m_writeCur += 4;
            return putBlockString(text);
        }
        writePackedStringSlow(text);
    }
    QString ReadPackedString();
    QString ReadStringOrPacked()
    {
        // The packed marker of a String, what every writer gives, and the
        // String after it, all in the window.
        QString text;
        qint32 marker = 0;
        if (m_readEnd - m_readCur >= 4)
            std::memcpy(&marker, m_readCur, 4);
        if (marker == 1 && takeWindowString(4, text)) [[likely]]
            return text;
        return readStringOrPackedSlow();
    }

    // Class number (upper case) and the object's Save; none raises EWriteError.
    void WriteObject(TQivPersistent* object);
    // The object, or none for class number 0 and for a read that failed and
    // was handled (logged, shown once per top-level read, LastStreamError
    // set). A top-level read that cannot even get its class number is such a
    // failed read too; inside an object it fails that object.
    TQivPersistent* ReadObject();

private:
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the stream layout is little-endian, as the machine");
    friend class TQivPersistent; // its header is read in the window as well

    enum class Mode : quint8 { Idle, Reading, Writing };
    // Runs one public call; the outermost one brings the device up to date.
    template <class F>
    auto call(F&& body);

    // The fast paths: one bounds check against the window, then a copy.
    template <int N>
    void readFixed(void* value)
    {
        if (m_readEnd - m_readCur >= N) [[likely]] {
            std::memcpy(value, m_readCur, N);
            m_readCur += N;
        } else {
            readSlow(value, N);
        }
    }
    template <int N>
    void writeFixed(const void* value)
    {
        if (m_writeEnd - m_writeCur >= N) [[likely]] {
            std::memcpy(m_writeCur, value, N);
            m_writeCur += N;
        } else {
            writeSlow(value, N);
        }
    }

    // A String whose count stands offset bytes on, when count and text lie
    // in the window: decoded there, and the window passed over it.
    bool takeWindowString(qint64 offset, QString& text)
    {
        if (m_readEnd - m_readCur < offset + 4)
            return false;
        qint32 count;
        std::memcpy(&count, m_readCur + offset, 4);
        const char* bytes = m_readCur + offset + 4;
        if (count < 0 || m_readEnd - bytes < count)
            return false;
        text = FromWin1252(bytes, count);
        m_readCur = bytes + count;
        return true;
    }
    // The object header, when the window holds it and its version bytes
    // fit inline; false leaves the window as it was.
    bool takeWindowHeader(TClassVersionBytes& versions)
    {
        constexpr qint64 kInline = qint64(TClassVersionBytes::InlineBytes());
        if (m_readEnd - m_readCur < 5 + kInline || quint8(m_readCur[0]) != QivFormatByte)
            return false;
        qint32 count;
        std::memcpy(&count, m_readCur + 1, 4);
        if (count < 0 || count > kInline)
            return false;
        versions.assignFrom16(m_readCur + 5, size_t(count));
        m_readCur += 5 + count;
        return true;
    }
    // A String straight into the write block, which has room for it: the
    // count goes in front once it is known.
    void putBlockString(const QString& text)
    {
        char* countField = m_writeCur;
        const qint32 count = qint32(ToWin1252Into(text, countField + 4));
        std::memcpy(countField, &count, 4);
        m_writeCur = countField + 4 + count;
    }
    void writeStringSlow(const QString& text);
    void writePackedStringSlow(const QString& text);
    QString readStringSlow();
    QString readStringOrPackedSlow();
    void requireSlow(qint64 count);
    qint64 otherPosition() const;
    qint64 otherSize() const;
    void readSlow(void* buffer, qint64 count);
    void writeSlow(const void* buffer, qint64 count);
    void readInCall(void* buffer, qint64 count);
    void writeInCall(const void* buffer, qint64 count);
    void ensureReading();
    void ensureWriting();
    void beginReading();
    bool beginInPlace(qint64 position);
    void commitInPlace();
    // The end of the outermost call: commit, the in-place case inline.
    void endCall();
    void beginWriting();
    void flushWrites();
    // Brings the device to position; false when it cannot seek there.
    bool moveDeviceTo(qint64 position);
    // Brings the device up to date and drops the window.
    void commit();
    qint64 bytesLeft() const;
    void writeDevice(const char* data, qint64 count, qint64 position);
    QString readText(qint32 count);

    [[noreturn]] void raiseReadError(qint64 wanted, qint64 available, qint64 position) const;
    [[noreturn]] void raiseUnregistered(quint32 classNum, qint64 position) const;
    [[noreturn]] static void raiseTooDeep();
    qint32 readTextCount(const char* operation);
    void seekTo(qint64 position);
    void reportProgress();
    void handleReadError(const std::exception& error, qint64 position, quint32 classNum,
                         const TQivPersistentClass* cls);
    // Inline in ReadObject, in the .cpp: a top-level read pays no call for it.
    inline TQivPersistent* readObject();

    int m_nesting = 0;          // ReadObject calls in progress
    bool m_errorShown = false;  // a box was shown in this top-level read
    mutable bool m_endeErreicht = false;

    int m_calls = 0;            // public calls in progress (see Call)
    Mode m_mode = Mode::Idle;
    // Reading: the window [m_readBase, m_readEnd) holds the bytes from the
    // device position m_windowStart on; m_size is the stream's size.
    const char* m_readBase = nullptr;
    const char* m_readCur = nullptr;
    const char* m_readEnd = nullptr;
    qint64 m_windowStart = 0;
    qint64 m_size = 0;
    bool m_inPlace = false;     // the window is the memory stream's own bytes
    // Writing: [m_block, m_writeCur) waits for the device position
    // m_windowStart; with m_writeThrough every write goes straight to it.
    char* m_writeCur = nullptr;
    char* m_writeEnd = nullptr;
    bool m_writeThrough = false;
    std::unique_ptr<char[]> m_block;
    qint64 m_deviceAt = 0;      // the device's position while reading
    // A device that cannot be written keeps its bytes: the block read last
    // serves the next call too (the bytes from m_cacheStart on, m_cacheBytes
    // of them, of a stream of m_cacheSize bytes).
    const QIODevice* m_cacheDevice = nullptr;
    // Closing the device (to open it on another file) drops the block.
    QMetaObject::Connection m_closeWatch;
    const QIODevice* m_watched = nullptr;
    // The memory stream behind Stream, or none; looked up once per device.
    const QIODevice* m_castFor = nullptr;
    QBuffer* m_memory = nullptr;
    qint64 m_cacheStart = 0;
    qint64 m_cacheBytes = 0;
    qint64 m_cacheSize = 0;
};

// Inline: every Load of a descendant begins here, most often with a header
// that lies in the window.
inline void TQivPersistent::Load(TQivWriteReader& reader)
{
    if (reader.takeWindowHeader(ClassVersions)) [[likely]] {
        FormatByte = QivFormatByte;
        return;
    }
    loadHeaderSlow(reader);
}

// The three tries for compressed packed texts: raw deflate, zlib-wrapped
// deflate (each giving at most limit bytes), else the bytes unchanged.
QByteArray DecodePackedBytes(const QByteArray& packed, qint64 limit);

// gzip data (one member or several in a row) inflated into out, refused
// beyond limit bytes, so a small bomb cannot fill the memory.
enum class GunzipResult { Ok, TooLarge, Corrupt };
GunzipResult GunzipLimited(const QByteArray& gzip, qint64 limit, QByteArray& out);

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
