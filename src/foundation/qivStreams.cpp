/*
 * Reads and writes objects in a binary stream, each as a class number followed by what its Save or
 * Load handles. RegisterStreamClass fills a registry that turns the number back into a class, so
 * classes must be registered before a stream that holds them is read. TQivPersistent carries the
 * version bytes and a list of children. TQivWriteReader works on a window of bytes: the outermost
 * call opens it, nested calls share it, and the end of that call brings the device to the logical
 * position. Other users of the device must therefore wait until the outermost call is over.
 */
#include "foundation/qivStreams.h"

#include "foundation/Crc32.h"
#include "foundation/Journal.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/Quicksort.h"
#include "foundation/Win1252.h"
#include "foundation/platformDebug.h"

#include <QBuffer>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <zlib.h>

// Holds the text of the latest read error that was reported instead of thrown. A later successful
// ReadObject does not clear it, so it is no test of success.
QString LastStreamError;

namespace {

char asciiUpper(char c)
{
    // Changes ASCII letters alone, whatever the locale. Class numbers are computed from names
    // folded this way, so another folding would no longer match the stored numbers.
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

bool sameAsciiText(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (asciiUpper(*a) != asciiUpper(*b))
            return false;
    // True when both texts end together: "Abc" against "Abcd" compares the end mark with "d" and
    // fails.
    return *a == *b;
}

QString hex8(quint32 value)
{
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

int compareUnsigned(quint32 a, quint32 b)
{
    // Compared instead of subtracted: 0 minus 0xFFFFFFFF wraps to 1 and would sort the wrong way
    // round.
    return a < b ? -1 : (a > b ? 1 : 0);
}

// --- registry ---------------------------------------------------------------

struct Registry {
    // `classes` and `classUpperNums` run in parallel, so whatever adds to one must add to the
    // other at the same index.
    std::vector<const TQivPersistentClass*> classes;  // registration order
    std::vector<quint32> classUpperNums;              // beside `classes`
    // The upper-case numbers ascending, equal ones in registration order,
    // and the class of each: the first class registered with a number.
    std::vector<quint32> upperKeys;
    std::vector<const TQivPersistentClass*> upperClasses;
    // Where the numbers of each top byte begin in upperKeys (and end, at
    // the next entry): the search starts on a few numbers instead of all.
    std::array<quint32, 257> topByteStart{};
    // Owns the entries that byNum and byNumUpper point to. The pointers survive growth of this
    // vector because the entries themselves stay where they are on the heap.
    std::vector<std::unique_ptr<TClassListItem>> items;
    std::vector<TClassListItem*> byNum;
    std::vector<TClassListItem*> byNumUpper;

    // Rebuilds the lookup tables from the registration lists. It must run after the last class is
    // added, otherwise findClassForRead searches the old tables.
    void sortLists()
    {
        std::vector<std::pair<quint32, quint32>> inOrder; // (number, registration index)
        for (size_t i = 0; i < classUpperNums.size(); ++i)
            inOrder.emplace_back(classUpperNums[i], quint32(i));
        // std::sort is not stable, but the registration index as second key keeps equal numbers in
        // registration order, so the first registered class comes first.
        std::sort(inOrder.begin(), inOrder.end());
        upperKeys.clear();
        upperClasses.clear();
        for (const auto& [number, index] : inOrder) {
            upperKeys.push_back(number);
            upperClasses.push_back(classes[index]);
        }
        // With the keys 0x01000005, 0x01000009 and 0x03000000 the starts are 0 for top bytes 0 and
        // 1, 2 for 2 and 3, and 3 from 4 on. A top byte without keys has equal start and end.
        size_t at = 0;
        for (quint32 top = 0; top < 256; ++top) {
            topByteStart[top] = quint32(at);
            while (at < upperKeys.size() && upperKeys[at] >> 24 == top)
                ++at;
        }
        topByteStart[256] = quint32(at);
        ListenQuicksort(byNum,
                  [](const TClassListItem* a, const TClassListItem* b) { return compareUnsigned(a->Num, b->Num); });
        ListenQuicksort(byNumUpper, [](const TClassListItem* a, const TClassListItem* b) {
            return compareUnsigned(a->NumUpper, b->NumUpper);
        });
    }
};

// Constant initialised: the read path reaches it without a guard.
constinit std::unique_ptr<Registry> g_registry;

std::unique_ptr<Registry>& registryPtr()
{
    return g_registry;
}

// Created by the unit start; a registration before it creates it as well.
Registry& registry()
{
    auto& r = registryPtr();
    if (!r)
        r = std::make_unique<Registry>();
    return *r;
}

// Binary search over a list sorted ascending by the given field. With several equal numbers it
// returns the one it meets first, not necessarily the first registered.
const TQivPersistentClass* searchSorted(const std::vector<TClassListItem*>& list, quint32 number,
                                        quint32 TClassListItem::*field)
{
    const int count = int(list.size());
    int lo = 0;
    int hi = count - 1;
    // An empty entry counts as greater than every number.
    auto compareAt = [&](int index) {
        const TClassListItem* item = list[size_t(index)];
        return item ? compareUnsigned(number, item->*field) : -1;
    };
    while (hi > lo) {
        const int mid = lo + (hi - lo) / 2;
        const int c = compareAt(mid);
        if (c == 0)
            return list[size_t(mid)]->ClassRef;
        if (c < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    // One entry is left untested when lo meets hi. An empty list starts with hi at -1 and ends
    // here with nullptr.
    if (hi == lo && lo < count && compareAt(lo) == 0)
        return list[size_t(lo)]->ClassRef;
    return nullptr;
}

// What the reader creates for a class number: the first registered class
// with that upper-case number, else the sorted search of both numbers.
[[gnu::always_inline]] inline const TQivPersistentClass* findClassForRead(quint32 number)
{
    const Registry& r = g_registry ? *g_registry : registry();
    // Lower bound over the numbers alone, among those with the same top
    // byte: the same place as over all of them, in a step or two.
    const quint32 top = number >> 24;
    const quint32* first = r.upperKeys.data() + r.topByteStart[top];
    size_t count = r.topByteStart[top + 1] - r.topByteStart[top];
    // Halves the range without an early exit. For 10, 20, 30, 40 and number 30: half is 2 and 20
    // is smaller, so first moves to 30; then half is 1 and 30 is not smaller, so it stays.
    while (count > 1) {
        const size_t half = count / 2;
        first += first[half - 1] < number ? half : 0;
        count -= half;
    }
    if (count == 1 && *first < number)
        ++first;
    // `first` may stand one past the last key, hence the size test before it is read. For a top
    // byte without keys it stands on a key of a higher top byte, which cannot equal the number.
    const size_t at = size_t(first - r.upperKeys.data());
    if (at < r.upperKeys.size() && *first == number)
        return r.upperClasses[at];
    // Reached when no upper-case number matches: the stream may hold the number of the name as it
    // is spelled.
    return FindStreamClassByNum(number);
}

// --- packed texts -----------------------------------------------------------

// Inflates at most limit bytes. False when zlib reports an error; input
// that ends early gives what it yielded.
bool inflateLimited(const QByteArray& packed, int windowBits, qint64 limit, QByteArray& out)
{
    out.clear();
    // The zeroed structure makes zlib use its own default allocator.
    z_stream zs{};
    if (inflateInit2(&zs, windowBits) != Z_OK)
        return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    zs.avail_in = uInt(packed.size());
    qint64 produced = 0;
    bool ok = true;
    while (produced < limit) {
        // The output grows on demand and is capped at the limit. For 1000 packed bytes it starts
        // at 4096, since four times the input is just 4000, and then doubles to 8192.
        if (produced == out.size()) {
            const qint64 grown = std::max<qint64>({produced * 2, qint64(packed.size()) * 4, 4096});
            out.resize(qsizetype(std::min(limit, grown)));
        }
        // zlib counts in 32 bits, so one round offers at most 1 GiB of room.
        const uInt room = uInt(std::min<qint64>(out.size() - produced, qint64(1) << 30));
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        zs.avail_out = room;
        const int rc = inflate(&zs, Z_NO_FLUSH);
        produced += room - zs.avail_out;
        // Z_BUF_ERROR means no progress is possible, here because the input is used up; what came
        // out so far is kept and counts as success.
        if (rc == Z_STREAM_END || rc == Z_BUF_ERROR)
            break;
        if (rc != Z_OK) {
            ok = false;
            break;
        }
    }
    inflateEnd(&zs);
    // Cuts off the part of the buffer that was grown but not filled.
    out.resize(qsizetype(produced));
    return ok;
}

} // namespace

void RaiseListIndexError(int index)
{
    throw EListError(Format(QStringLiteral("Listenindex (%d) außerhalb des gültigen Bereichs"), {index}));
}

// Tries raw deflate first, then deflate with a zlib header, and gives the input unchanged when
// both report an error. Output beyond the limit is cut off without an error. inflateLimited
// empties `out` at its start, so nothing of a failed first try remains.
QByteArray DecodePackedBytes(const QByteArray& packed, qint64 limit)
{
    QByteArray out;
    if (inflateLimited(packed, -MAX_WBITS, limit, out))
        return out;
    if (inflateLimited(packed, MAX_WBITS, limit, out))
        return out;
    return packed;
}

GunzipResult GunzipLimited(const QByteArray& gzip, qint64 limit, QByteArray& out)
{
    out.clear();
    z_stream zs{};
    // Adding 16 to the window bits makes zlib accept the gzip format and nothing else.
    if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK)
        return GunzipResult::Corrupt;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.constData()));
    zs.avail_in = uInt(gzip.size());
    GunzipResult result = GunzipResult::Ok;
    char piece[65536];
    for (;;) {
        zs.next_out = reinterpret_cast<Bytef*>(piece);
        zs.avail_out = sizeof piece;
        const int rc = inflate(&zs, Z_NO_FLUSH);
        const qint64 produced = qint64(sizeof piece) - zs.avail_out;
        // Tested before the bytes are appended, so `out` does not grow past the limit; a result of
        // exactly `limit` bytes is still Ok.
        if (out.size() + produced > limit) {
            result = GunzipResult::TooLarge;
            break;
        }
        out.append(piece, qsizetype(produced));
        if (rc == Z_STREAM_END) {
            if (zs.avail_in == 0)
                break;
            // A gzip file may consist of several members in a row. The reset starts the next one
            // on the remaining input, and trailing bytes that form no member end as Corrupt.
            if (inflateReset(&zs) != Z_OK) {
                result = GunzipResult::Corrupt;
                break;
            }
        } else if (rc != Z_OK) {
            // Z_BUF_ERROR here: the data ends before its member does.
            result = GunzipResult::Corrupt;
            break;
        }
    }
    inflateEnd(&zs);
    // The caller sees either the complete data or none of it.
    if (result != GunzipResult::Ok)
        out.clear();
    return result;
}

// --- TQivPersistentClass ------------------------------------------------------

quint32 TQivPersistentClass::ClassNum() const
{
    // 0 means not computed yet. Relaxed order is enough, because threads that race here compute
    // the same value from the same name. A name whose checksum is 0 is simply computed again.
    quint32 n = m_num.load(std::memory_order_relaxed);
    if (n == 0) {
        n = AsciiCRC32(Name);
        m_num.store(n, std::memory_order_relaxed);
    }
    return n;
}

// The number of the upper-case name, so that "TFoo" and "TFOO" get the same one. WriteObject
// stores this number in the stream.
quint32 TQivPersistentClass::computeNumUpper() const
{
    QByteArray upper(Name);
    for (char& c : upper)
        c = asciiUpper(c);
    const quint32 n = AsciiCRC32(upper.constData());
    m_numUpper.store(n, std::memory_order_relaxed);
    return n;
}

int TQivPersistentClass::computeLevel() const
{
    // The root has level 0 and its direct child level 1. loadHeaderSlow adds 1 to get the number
    // of classes in the chain.
    int level = 0;
    for (const TQivPersistentClass* c = Parent; c; c = c->Parent)
        ++level;
    m_level.store(level, std::memory_order_relaxed);
    return level;
}

bool TQivPersistentClass::InheritsFrom(const TQivPersistentClass& other) const
{
    // A class counts as inheriting from itself. Descriptions are compared by address, so each
    // class must have a single one.
    for (const TQivPersistentClass* c = this; c; c = c->Parent)
        if (c == &other)
            return true;
    return false;
}

void TQivPersistentClass::raiseAbstract() const
{
    throw EReadError(Format(QStringLiteral("Die Klasse %s ist abstrakt und kann nicht gelesen werden"),
                                {ClassName()}));
}

constinit const TQivPersistentClass TQivPersistent::StaticClass{"TQivPersistent", nullptr,
                                                                QivFactory<TQivPersistent>()};

// --- TQivPersistent -----------------------------------------------------------

TQivPersistent::~TQivPersistent()
{
    if (!m_items.empty())
        Clear();
    ClassVersions.clear();
}

// Reads the version bytes at the start of an object, in the present form (format byte, count, one
// byte per class) or the older form of one byte.
void TQivPersistent::loadHeaderSlow(TQivWriteReader& reader)
{
    const quint8 format = reader.ReadByte();
    if (format == QivFormatByte) {
        const qint32 count = reader.ReadInteger();
        ClassVersions.clear();
        if (count > 0) {
            // Tested before the memory is requested, so a damaged count raises a read error
            // instead of a huge allocation. A negative count leaves the list empty.
            reader.RequireBytes(count);
            ClassVersions.resizeForOverwrite(size_t(count));
            // A few bytes, all there: one at a time beats a copy call.
            quint8* versions = ClassVersions.data();
            for (qint32 i = 0; i < count; ++i)
                versions[i] = reader.ReadByte();
        }
    } else {
        // Older streams: a single byte, the version of the object's own class.
        const TQivPersistentClass* cls = GetStreamClassOf(*this);
        if (!cls)
            throw EReadError(Format(QStringLiteral("Nicht registrierte Klasse! %s"), {ClassName()}));
        // A class of level 2 with the stored byte 7 gets the versions 0, 0, 7: its ancestors count
        // as version 0.
        const int depth = cls->Level() + 1;
        ClassVersions.assign(size_t(depth), 0);
        ClassVersions[size_t(depth - 1)] = format;
    }
    // Set for the older form too, since Save writes the present form whatever was read.
    FormatByte = QivFormatByte;
}

// Writes the version header and nothing else; the children are not written here.
void TQivPersistent::Save(TQivWriteReader& writer)
{
    writer.WriteByte(QivFormatByte);
    writer.WriteInteger(qint32(ClassVersions.size()));
    if (!ClassVersions.empty())
        writer.WriteBuffer(ClassVersions.data(), qint64(ClassVersions.size()));
}

void TClassVersionBytes::reserve(size_t count)
{
    if (count <= m_capacity)
        return;
    auto grown = std::make_unique_for_overwrite<quint8[]>(count);
    // data() still refers to the old storage here, so the copy must come before m_heap is
    // replaced.
    std::memcpy(grown.get(), data(), m_size);
    m_heap = std::move(grown);
    m_capacity = quint32(count);
}

void TQivPersistent::checkIndex(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
}

TQivPersistent* TQivPersistent::Items(int index) const
{
    checkIndex(index);
    return m_items[size_t(index)];
}

int TQivPersistent::IndexOf(const TQivPersistent* child) const
{
    auto it = std::find(m_items.begin(), m_items.end(), child);
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

int TQivPersistent::Add(TQivPersistent* child)
{
    Insert(Count(), child);
    return Count() - 1;
}

void TQivPersistent::Insert(int index, TQivPersistent* child)
{
    // An index equal to Count() is allowed and appends.
    if (index < 0 || index > Count()) {
        // The list takes over an owned child at the call, not at success: it is freed when the
        // insert fails, so the caller must not free it after the exception.
        if (m_ownsObjects)
            delete child;
        RaiseListIndexError(index);
    }
    try {
        // Room for four at the first child: an area's corners arrive one by
        // one, and growing from one slot took three allocations for them.
        if (m_items.capacity() == 0)
            m_items.reserve(4);
        m_items.insert(m_items.begin() + index, child);
    } catch (...) {
        if (m_ownsObjects)
            delete child;
        throw;
    }
    // Null entries may be stored but are not announced.
    if (child)
        Notify(child, lnAdded);
}

// The common way out of the list. The entry is gone before Notify runs, so a handler sees the list
// without it. Nothing is freed here; that is up to the caller.
TQivPersistent* TQivPersistent::takeAt(int index, TListNotification action)
{
    checkIndex(index);
    TQivPersistent* child = m_items[size_t(index)];
    m_items.erase(m_items.begin() + index);
    if (child)
        Notify(child, action);
    return child;
}

TQivPersistent* TQivPersistent::Extract(int index)
{
    return takeAt(index, lnExtracted);
}

TQivPersistent* TQivPersistent::Extract(TQivPersistent* child)
{
    // A null pointer gives nullptr even if the list holds null entries. A child that is not in the
    // list also gives nullptr, whereas the index form throws for a wrong index.
    const int index = child ? IndexOf(child) : -1;
    return index < 0 ? nullptr : takeAt(index, lnExtracted);
}

void TQivPersistent::DeleteAndFree(int index)
{
    // Frees the child even when the list does not own its objects, unlike Clear.
    delete takeAt(index, lnDeleted);
}

void TQivPersistent::Exchange(int index1, int index2)
{
    checkIndex(index1);
    checkIndex(index2);
    std::swap(m_items[size_t(index1)], m_items[size_t(index2)]);
}

void TQivPersistent::Clear()
{
    // Goes from the back, where erasing moves no other entry, and tests the list afresh each round
    // because Notify may change it. Children of a list that does not own them are dropped and
    // announced, but stay alive.
    while (!m_items.empty()) {
        TQivPersistent* child = takeAt(Count() - 1, lnDeleted);
        if (m_ownsObjects)
            delete child;
    }
}

void TQivPersistent::Notify(TQivPersistent*, TListNotification)
{
}

void TQivPersistent::ForEach(const std::function<void(TQivPersistent*)>& action, bool forward)
{
    // The count is read anew at each step, so the action may change the list. Going forward,
    // removing the current child moves the next one into its place and that one is passed over;
    // going backward avoids this.
    if (forward) {
        for (int i = 0; i < Count(); ++i)
            if (TQivPersistent* child = m_items[size_t(i)])
                action(child);
    } else {
        // The action may have removed several entries, so the index is tested again before it is
        // used.
        for (int i = Count() - 1; i >= 0; --i)
            if (i < Count())
                if (TQivPersistent* child = m_items[size_t(i)])
                    action(child);
    }
}

TQivPersistent* TQivPersistent::FirstThat(const std::function<bool(TQivPersistent*)>& test) const
{
    for (int i = 0; i < Count(); ++i)
        if (TQivPersistent* child = m_items[size_t(i)]; child && test(child))
            return child;
    return nullptr;
}

TQivPersistent* TQivPersistent::LastThat(const std::function<bool(TQivPersistent*)>& test) const
{
    for (int i = Count() - 1; i >= 0; --i) {
        // The test function may have shortened the list; the search then goes on down to the
        // entries that are left.
        if (i >= Count())
            continue;
        if (TQivPersistent* child = m_items[size_t(i)]; child && test(child))
            return child;
    }
    return nullptr;
}

// Visits each unordered pair once: for a, b, c the calls are (a,b), (a,c) and (b,c).
void TQivPersistent::ForEachPair(const std::function<void(TQivPersistent*, TQivPersistent*)>& action) const
{
    for (int i = 0; i < Count(); ++i)
        for (int j = i + 1; j < Count(); ++j) {
            TQivPersistent* a = m_items[size_t(i)];
            TQivPersistent* b = m_items[size_t(j)];
            if (a && b)
                action(a, b);
        }
}

// Takes the matching children out without freeing them, even when the list owns its objects;
// Notify gets lnExtracted. Whoever holds the pointers must free them.
void TQivPersistent::DeleteThat(const std::function<bool(TQivPersistent*)>& test)
{
    int i = 0;
    while (i < Count()) {
        TQivPersistent* child = m_items[size_t(i)];
        // The index stays after a removal, because the next child has moved into this place.
        if (child && test(child))
            takeAt(i, lnExtracted);
        else
            ++i;
    }
}

// The freeing counterpart of DeleteThat: matching children are deleted whether or not the list
// owns them, and Notify gets lnDeleted.
void TQivPersistent::FreeThat(const std::function<bool(TQivPersistent*)>& test)
{
    int i = 0;
    while (i < Count()) {
        TQivPersistent* child = m_items[size_t(i)];
        if (child && test(child))
            delete takeAt(i, lnDeleted);
        else
            ++i;
    }
}

void TQivPersistent::Sort(const std::function<int(TQivPersistent*, TQivPersistent*)>& compare)
{
    ListenQuicksort(m_items, compare);
}

// Binary search in a list already sorted by the same order. The callback compares the key with the
// child: negative when the key belongs before it. On a miss `index` is the place to insert. For
// children 10, 20, 30 and key 25, 20 sends lo to 2, where 30 is greater, so the result is false
// with index 2.
bool TQivPersistent::SearchIndexBy(const std::function<int(TQivPersistent*)>& compareWithKey, int& index) const
{
    auto compareAt = [&](int i) {
        TQivPersistent* child = m_items[size_t(i)];
        // A null entry counts as smaller than the key, the opposite of searchSorted.
        return child ? compareWithKey(child) : 1;
    };
    int lo = 0;
    int hi = Count() - 1;
    // For an empty list hi is -1 and this value is meaningless, but the loop does not run and the
    // result is index 0.
    int mid = int(unsigned(hi) / 2u);
    while (lo < hi) {
        const int c = compareAt(mid);
        if (c == 0) {
            index = mid;
            return true;
        }
        if (c < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
        mid = lo + (hi - lo) / 2;
    }
    // The loop can only leave lo above hi after a negative comparison at
    // lo, so lo is then the insertion point.
    if (lo == hi) {
        const int c = compareAt(lo);
        if (c == 0) {
            index = lo;
            return true;
        }
        index = c > 0 ? lo + 1 : lo;
        return false;
    }
    index = lo;
    return false;
}

// Copies the pointers, null entries included; ownership does not change. Without `clear` the
// children are appended to what the list holds.
void TQivPersistent::FillList(QList<TQivPersistent*>* list, bool clear) const
{
    if (!list)
        throw EListError(QStringLiteral("Can't fill NIL List"));
    if (clear && !list->isEmpty())
        list->clear();
    for (TQivPersistent* child : m_items)
        list->append(child);
}

void DeleteAndFreeItem(TQivPersistent& list, int index)
{
    list.DeleteAndFree(index);
}

// --- TQivWriteReader ----------------------------------------------------------

namespace {

// The read-ahead and write block of devices that are not read in place.
constexpr qint64 kBlockBytes = 64 * 1024;

} // namespace

TQivWriteReader::TQivWriteReader(QIODevice* stream, bool ownsStream)
    : OwnsStream(ownsStream), Stream(stream)
{
    if (!Stream)
        throw EStreamError(QStringLiteral("TQivWriteReader ohne Stream"));
}

TQivWriteReader::~TQivWriteReader()
{
    // The watch calls back into this reader, so it must go first: a stream that outlives the
    // reader would otherwise reach a dead object when it closes.
    QObject::disconnect(m_closeWatch);
    if (OwnsStream)
        delete Stream;
}

// Runs the body as one call on the device. The outermost call ends with endCall, which writes out
// the block or moves the device to the logical position; inner ones leave the window open.
template <class F>
auto TQivWriteReader::call(F&& body)
{
    ++m_calls;
    // Tells the handler below whether the count is still raised. endCall can throw after it was
    // lowered, and lowering it twice would spoil the count for later calls.
    bool counted = true;
    try {
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            counted = false;
            if (--m_calls == 0)
                endCall();
        } else {
            auto result = body();
            counted = false;
            if (--m_calls == 0)
                endCall();
            return result;
        }
    } catch (...) {
        // What was read or written so far counts, as it would on the device.
        if (counted && --m_calls == 0) {
            // A second error while committing is dropped so that the first one reaches the caller.
            try {
                commit();
            } catch (...) {
            }
        }
        throw;
    }
}

qint64 TQivWriteReader::otherPosition() const
{
    // The device lags behind while bytes wait in the block: with the block starting at 1000 and 24
    // bytes in it, the position is 1024.
    if (m_mode == Mode::Writing && !m_writeThrough)
        return m_windowStart + (m_writeCur - m_block.get());
    return Stream->pos();
}

qint64 TQivWriteReader::otherSize() const
{
    if (m_mode == Mode::Writing && !m_writeThrough)
        return std::max(Stream->size(), otherPosition()); // the device holds every flushed block
    return Stream->size();
}

qint64 TQivWriteReader::bytesLeft() const
{
    return Size() - Position();
}

// The memory stream's own bytes as the window, when the device is one and
// can be read from position on.
[[gnu::always_inline]] inline bool TQivWriteReader::beginInPlace(qint64 position)
{
    // The cast is done once per stream and remembered, as this runs at the start of outermost
    // reads.
    if (m_castFor != Stream) {
        m_memory = qobject_cast<QBuffer*>(Stream);
        m_castFor = Stream;
    }
    if (!m_memory)
        return false;
    // In text mode the device translates line ends, so its raw bytes are not what a read would
    // give.
    const QIODevice::OpenMode mode = m_memory->openMode();
    if (!(mode & QIODevice::ReadOnly) || (mode & QIODevice::Text))
        return false;
    const QByteArray& bytes = m_memory->data();
    if (position < 0 || position > bytes.size())
        return false;
    // The write block pointers are none outside writing already.
    m_inPlace = true;
    // These pointers go straight into the buffer's own array. They hold as long as nothing changes
    // that array, which is why they are dropped at the end of the call and taken anew by the next.
    m_readBase = bytes.constData();
    m_readCur = m_readBase + position;
    m_readEnd = m_readBase + bytes.size();
    m_windowStart = 0;
    m_size = bytes.size();
    m_deviceAt = position;
    m_cacheDevice = nullptr;
    m_mode = Mode::Reading;
    return true;
}

// Read in place, the device still stands where the call began: one seek.
[[gnu::always_inline]] inline void TQivWriteReader::commitInPlace()
{
    // Taken before the mode changes: in Idle the position is the device's own, which still stands
    // where the call began.
    const qint64 position = Position();
    m_mode = Mode::Idle;
    m_readBase = m_readCur = m_readEnd = nullptr;
    // QBuffer's own seek only adds what lies beyond the end (filling a gap,
    // refusing); the window ends at the end, so the plain seek says the same.
    if (position != m_deviceAt || m_memory->pos() != position)
        m_memory->QIODevice::seek(position);
}

[[gnu::always_inline]] inline void TQivWriteReader::endCall()
{
    if (m_mode == Mode::Reading && m_inPlace)
        commitInPlace();
    else
        commit();
}

void TQivWriteReader::beginReading()
{
    const qint64 position = Stream->pos();
    if (beginInPlace(position))
        return;
    m_writeCur = m_writeEnd = nullptr;
    m_inPlace = false;
    if (!m_block)
        m_block = std::make_unique_for_overwrite<char[]>(size_t(kBlockBytes));
    m_readBase = m_block.get();
    m_deviceAt = position;
    // The block of the previous call is used again when the device stands inside it, its end
    // included. With a cache from 1000 and the device at 1500, reading goes on at byte 500 of the
    // block.
    if (m_cacheDevice == Stream && position >= m_cacheStart && position <= m_cacheStart + m_cacheBytes) {
        m_windowStart = m_cacheStart;
        m_readCur = m_readBase + (position - m_cacheStart);
        m_readEnd = m_readBase + m_cacheBytes;
        m_size = m_cacheSize;
    } else {
        m_windowStart = position;
        // An empty window at the device's position; the first read fills it.
        m_readCur = m_readEnd = m_readBase;
        m_size = Stream->size();
    }
    // The cache entry is given up while the block serves as the window, because reads overwrite
    // it. commit sets it again.
    m_cacheDevice = nullptr;
    m_mode = Mode::Reading;
}

void TQivWriteReader::beginWriting()
{
    m_readBase = m_readCur = m_readEnd = nullptr;
    m_cacheDevice = nullptr;
    m_mode = Mode::Writing;
    // A device that refuses writes gets each one, so its error is exact.
    m_writeThrough = !Stream->isWritable();
    if (m_writeThrough) {
        m_writeCur = m_writeEnd = nullptr;
        return;
    }
    if (!m_block)
        m_block = std::make_unique_for_overwrite<char[]>(size_t(kBlockBytes));
    m_writeCur = m_block.get();
    m_writeEnd = m_block.get() + kBlockBytes;
    m_windowStart = Stream->pos();
}

void TQivWriteReader::ensureReading()
{
    if (m_mode == Mode::Reading)
        return;
    // Waiting bytes must reach the device before its position is taken as the start of the reading
    // window.
    if (m_mode == Mode::Writing)
        commit();
    beginReading();
}

void TQivWriteReader::ensureWriting()
{
    if (m_mode == Mode::Writing)
        return;
    // Brings the device to the logical position, where the write block then begins.
    if (m_mode == Mode::Reading)
        commit();
    beginWriting();
}

void TQivWriteReader::writeDevice(const char* data, qint64 count, qint64 position)
{
    const qint64 written = Stream->write(data, count);
    // A device's -1 is shown as 0 bytes written. The position serves the message alone and does
    // not steer the write.
    if (written != count)
        throw EWriteError(Format(QStringLiteral("Stream-Schreibfehler: %d Bytes verlangt, %d geschrieben @ Pos=%d"),
                                 {count, std::max<qint64>(written, 0), position}));
}

void TQivWriteReader::flushWrites()
{
    const qint64 count = m_writeCur - m_block.get();
    if (count <= 0)
        return;
    // The block counts as written before the device is asked. If the write throws, the commit that
    // follows in `call` finds an empty block and does not write the same bytes again.
    const qint64 position = m_windowStart;
    m_writeCur = m_block.get();
    m_windowStart += count;
    writeDevice(m_block.get(), count, position);
}

void TQivWriteReader::commit()
{
    const Mode mode = m_mode;
    if (mode == Mode::Reading) {
        if (m_inPlace)
            return commitInPlace();
        const qint64 position = Position();
        m_mode = Mode::Idle;
        const qint64 windowBytes = m_readEnd - m_readBase;
        m_readBase = m_readCur = m_readEnd = nullptr;
        if (m_deviceAt != position)
            moveDeviceTo(position);
        // The block is kept for the next call on read-only devices with random access. On a
        // writable device its bytes could change in between, and a sequential one cannot go back.
        if (!Stream->isWritable() && !Stream->isSequential()) {
            // Closing the device makes the cached bytes worthless, as it may be opened again with
            // other content. The connection is made once per stream.
            if (m_watched != Stream) {
                QObject::disconnect(m_closeWatch);
                m_closeWatch = QObject::connect(Stream, &QIODevice::aboutToClose, [this] { m_cacheDevice = nullptr; });
                m_watched = Stream;
            }
            m_cacheDevice = Stream;
            m_cacheStart = m_windowStart;
            m_cacheBytes = windowBytes;
            m_cacheSize = m_size;
        }
    } else if (mode == Mode::Writing) {
        // Its destructor puts the reader back to Idle even when the flush throws.
        struct Idle {
            TQivWriteReader& r;
            ~Idle()
            {
                r.m_mode = Mode::Idle;
                r.m_writeCur = r.m_writeEnd = nullptr;
            }
        } idle{*this};
        if (!m_writeThrough)
            flushWrites();
    }
}

bool TQivWriteReader::moveDeviceTo(qint64 position)
{
    // Forward over bytes the device's buffer holds costs no system call;
    // anything else is a seek (an unbuffered device would seek anyway).
    if (position > m_deviceAt && !Stream->isSequential() && !(Stream->openMode() & QIODevice::Unbuffered)) {
        // The skip may stop short. m_deviceAt takes in what was skipped, and the seek below does
        // the rest with an absolute position.
        const qint64 skipped = Stream->skip(position - m_deviceAt);
        if (skipped > 0)
            m_deviceAt += skipped;
        if (m_deviceAt == position)
            return true;
    }
    if (!Stream->seek(position))
        return false;
    m_deviceAt = position;
    return true;
}

void TQivWriteReader::raiseReadError(qint64 wanted, qint64 available, qint64 position) const
{
    // Marks that the data ended too early, before the exception leaves.
    m_endeErreicht = true;
    throw EReadError(Format(QStringLiteral("Stream-Lesefehler: %d Bytes verlangt, %d vorhanden @ Pos=%d/%d"),
                            {wanted, std::max<qint64>(available, 0), position, Size()}));
}

void TQivWriteReader::seekTo(qint64 position)
{
    ensureReading();
    const qint64 windowBytes = m_readEnd - m_readBase;
    // Inside the window, its end included, just the read pointer moves and the device is not
    // touched.
    if (position >= m_windowStart && position <= m_windowStart + windowBytes) {
        m_readCur = m_readBase + (position - m_windowStart);
        return;
    }
    // Read in place, the window is the whole buffer, so a position outside it does not exist.
    if (m_inPlace || !Stream->seek(position))
        raiseReadError(0, 0, position);
    m_windowStart = position;
    m_deviceAt = position;
    // Leaves an empty window at the new position; its old bytes belong to another place.
    m_readBase = m_readCur = m_readEnd = m_block.get();
}

void TQivWriteReader::readSlow(void* buffer, qint64 count)
{
    // A single read outside a call becomes a call of its own, so the device is brought up to date
    // afterwards.
    if (m_calls == 0)
        call([&] { readInCall(buffer, count); });
    else
        readInCall(buffer, count);
}

void TQivWriteReader::writeSlow(const void* buffer, qint64 count)
{
    if (m_calls == 0)
        call([&] { writeInCall(buffer, count); });
    else
        writeInCall(buffer, count);
}

// Takes what the window still holds and fetches the rest. With 10 bytes left and 100 wanted, 10
// come from the window, a new block is looked at, and 90 come from its start.
void TQivWriteReader::readInCall(void* buffer, qint64 count)
{
    ensureReading();
    const qint64 position = Position();
    char* out = static_cast<char*>(buffer);
    qint64 got = std::min<qint64>(count, m_readEnd - m_readCur);
    std::memcpy(out, m_readCur, size_t(got));
    m_readCur += got;
    // The window is used up: go on from the device, which stands at its end.
    while (got < count && !m_inPlace) {
        // Moves the start past the used window before the window is emptied, so that the logical
        // position stays the same.
        m_windowStart += m_readEnd - m_readBase;
        m_readBase = m_readCur = m_readEnd = m_block.get();
        // The block was looked at, not read: the device stands at its start.
        if (m_deviceAt != m_windowStart && !moveDeviceTo(m_windowStart))
            break;
        const qint64 wanted = count - got;
        // Large reads go straight to the caller's memory without the detour through the block. A
        // sequential device is asked for no more than is wanted, as bytes read ahead could not be
        // given back.
        if (wanted >= kBlockBytes || Stream->isSequential()) {
            const qint64 n = Stream->read(out + got, wanted);
            if (n <= 0)
                break;
            got += n;
            m_windowStart += n;
            m_deviceAt += n;
        } else {
            // Peeked: the device keeps its position (and, when it buffers,
            // the bytes), so bringing it up to date later is a skip.
            const qint64 n = Stream->peek(m_block.get(), kBlockBytes);
            if (n <= 0)
                break;
            m_readEnd = m_readBase + n;
            const qint64 take = std::min(wanted, n);
            std::memcpy(out + got, m_readCur, size_t(take));
            m_readCur += take;
            got += take;
        }
    }
    // The bytes got so far are used up at this point; the message gives the position where the
    // read began.
    if (got != count)
        raiseReadError(count, got, position);
}

void TQivWriteReader::writeInCall(const void* buffer, qint64 count)
{
    ensureWriting();
    const char* data = static_cast<const char*>(buffer);
    // The device gets even a refused write directly, so the exception names this write's own count
    // and position.
    if (m_writeThrough) {
        writeDevice(data, count, Stream->pos());
        return;
    }
    if (count <= m_writeEnd - m_writeCur) {
        std::memcpy(m_writeCur, data, size_t(count));
        m_writeCur += count;
        return;
    }
    // The earlier bytes must go out first, also before a large write that passes the block by.
    flushWrites();
    if (count >= kBlockBytes) {
        const qint64 position = m_windowStart;
        // Moved on before the write, as in flushWrites, so that a failed write is not counted
        // again at its old place.
        m_windowStart += count;
        writeDevice(data, count, position);
        return;
    }
    std::memcpy(m_writeCur, data, size_t(count));
    m_writeCur += count;
}

// Throws when fewer than `count` bytes are left and takes nothing from the stream, so the caller
// can test before it allocates.
void TQivWriteReader::requireSlow(qint64 count)
{
    if (m_calls == 0)
        return call([&] { requireSlow(count); });
    ensureReading();
    const qint64 left = bytesLeft();
    if (count > left)
        raiseReadError(count, left, Position());
}

QByteArray TQivWriteReader::ReadBytes(qint64 count)
{
    if (count <= 0)
        return QByteArray();
    if (m_calls == 0)
        return call([&] { return ReadBytes(count); });
    // A damaged length fails here and not as an allocation of that size.
    RequireBytes(count);
    QByteArray bytes(qsizetype(count), Qt::Uninitialized);
    ReadBuffer(bytes.data(), count);
    return bytes;
}

// Reads an item count and refuses one that the rest of the stream cannot hold at minItemBytes per
// item. With minItemBytes 0 just negative counts are refused.
qint32 TQivWriteReader::ReadCount(qint64 minItemBytes, const QString& owner)
{
    const qint32 count = ReadInteger();
    const qint64 left = Size() - Position();
    // Divides instead of multiplying, which cannot overflow. With 100 bytes left and 8 per item,
    // 100 / 8 is 12, so a count of 13 is refused.
    if (count < 0 || (minItemBytes > 0 && qint64(count) > left / minItemBytes)) {
        // The rest cannot hold the items: the stream ends before them, and
        // nothing after this count is read as if it followed.
        const qint64 at = Position() - 4;
        if (count > 0)
            seekTo(Size());
        throw EReadError(Format(QStringLiteral("%s: ungueltige Anzahl %d @ Pos=%d/%d"), {owner, count, at, Size()}));
    }
    return count;
}

void TQivWriteReader::writeStringSlow(const QString& text)
{
    if (m_calls == 0)
        return call([&] { WriteString(text); });
    ensureWriting();
    // Windows-1252 needs one byte per character, and the length field takes 4: a text of 10
    // characters goes straight into the block when 14 bytes are free.
    if (!m_writeThrough && m_writeEnd - m_writeCur >= 4 + qint64(text.size()))
        return putBlockString(text);
    const QByteArray bytes = ToWin1252(text);
    WriteInteger(qint32(bytes.size()));
    WriteBuffer(bytes.constData(), bytes.size());
}

qint32 TQivWriteReader::readTextCount(const char* operation)
{
    const qint32 count = ReadInteger();
    const qint64 position = Position();
    const qint64 size = Size();
    // The limit counts from the count field itself, as stored files expect;
    // a count up to 4 bytes too large fails with the read error.
    if (count > size - position)
        m_endeErreicht = true;
    // With size 100 and position 40 there are 60 bytes left: a count of 64 passes here and fails
    // in the read that follows, 65 is refused at once.
    if (count < 0 || count > size - position + 4)
        throw EReadError(Format(QStringLiteral("%s: ungueltige Laenge %d @ Pos=%d/%d"),
                                {operation, count, position - 4, size}));
    return count;
}

QString TQivWriteReader::readText(qint32 count)
{
    // Decoded where the bytes lie, when the window holds them all.
    if (m_readEnd - m_readCur >= count) {
        QString text = FromWin1252(m_readCur, count);
        m_readCur += count;
        return text;
    }
    return FromWin1252(ReadBytes(count));
}

QString TQivWriteReader::readStringSlow()
{
    if (m_calls == 0)
        return call([&] { return ReadString(); });
    return readText(readTextCount("ReadString"));
}

QByteArray TQivWriteReader::ReadRawString()
{
    if (m_calls == 0)
        return call([&] { return ReadRawString(); });
    // Gives the bytes undecoded, for content that is not text, such as compressed data.
    return ReadBytes(readTextCount("ReadRawString"));
}

void TQivWriteReader::writePackedStringSlow(const QString& text)
{
    if (m_calls == 0)
        return call([&] { WritePackedString(text); });
    // Marker 1 announces an ordinary string, so this writer compresses nothing; ReadPackedString
    // still reads the compressed form.
    WriteInteger(1);
    WriteString(text);
}

QString TQivWriteReader::ReadPackedString()
{
    if (m_calls == 0)
        return call([&] { return ReadPackedString(); });
    // 0 stands for an empty text without further data and 1 for an ordinary string. A greater
    // value is the largest unpacked length, followed by the compressed bytes.
    const qint32 marker = ReadInteger();
    if (marker == 0)
        return QString();
    if (marker == 1)
        return ReadString();
    // Read before the negative marker is judged, so that the stream stands behind the text even
    // when the result is empty.
    const QByteArray packed = ReadRawString();
    if (marker < 0)
        return QString();
    if (marker > MaxPackedTextBytes)
        WriteLog(Format(QStringLiteral("ReadPackedString: Länge %d über der Grenze, höchstens %d Bytes entpackt"),
                        {marker, MaxPackedTextBytes}),
                 llWarnung);
    // The marker comes from the stream, so it limits the output just up to MaxPackedTextBytes; a
    // longer text is cut there.
    return FromWin1252(DecodePackedBytes(packed, std::min<qint64>(marker, MaxPackedTextBytes)));
}

// Tells an ordinary string from a packed text by the first two numbers, then lets the matching
// reader start at the beginning.
QString TQivWriteReader::readStringOrPackedSlow()
{
    if (m_calls == 0)
        return call([&] { return ReadStringOrPacked(); });
    const qint64 start = Position();
    // The two Int32 looked at in the window, else read and stepped back.
    auto peek = [&](qint64 offset) {
        qint32 value;
        if (m_readEnd - m_readCur >= offset + 4) {
            std::memcpy(&value, m_readCur + offset, 4);
            return value;
        }
        // The way for a window that does not hold the bytes. It steps back to the start, so
        // looking uses up nothing.
        seekTo(start + offset);
        value = ReadInteger();
        seekTo(start);
        return value;
    };
    const qint32 first = peek(0);
    if (first == 1 && m_readEnd - m_readCur >= 4) {
        m_readCur += 4; // the packed marker of a String, what every writer gives
        return ReadString();
    }
    if (first <= 1)
        return ReadPackedString();
    // A compressed packed text holds its compressed byte count second; in a
    // String these are the first text bytes.
    const qint32 second = peek(4);
    // Example: a string of 20 characters starting with "Hall" shows 20 and then about 1.8 billion,
    // far more than the rest can hold, so it is a string. The 8 are the two numbers themselves.
    if (second < 0 || second > Size() - start - 8)
        return ReadString();
    return ReadPackedString();
}

void TQivWriteReader::WriteObject(TQivPersistent* object)
{
    // Opens one call around the whole object, so that the nested writes of its Save share one
    // block.
    if (m_calls == 0)
        return call([&] {
            ensureWriting();
            WriteObject(object);
        });
    // The reader takes class number 0 for "no object", but this writer refuses a null pointer
    // instead of storing that number.
    if (!object)
        throw EWriteError(QStringLiteral("Versuch ein NIL Objekt im Stream zu speichern"));
    WriteInteger(qint32(object->ClassType().ClassNumUpper()));
    object->Save(*this);
}

void TQivWriteReader::reportProgress()
{
    const qint64 size = Size();
    // An empty stream has no percentage and would lead to a division by zero.
    if (size <= 0)
        return;
    // At position 50 of 200 this is 50 / 2, so 25. OnProgress is called when the rounded value
    // changes, not for each object.
    const double percent = std::nearbyint(double(Position()) / (double(size) / 100.0));
    const quint8 value = quint8(std::clamp(percent, 0.0, 255.0));
    if (value != LastPercent) {
        LastPercent = value;
        OnProgress(*this, value);
    }
}

// Records an error that ReadObject answers with nullptr instead of an exception. `cls` is null
// when the class is unknown or its number could not be read.
void TQivWriteReader::handleReadError(const std::exception& error, qint64 position, quint32 classNum,
                                      const TQivPersistentClass* cls)
{
    LastStreamError = QStringLiteral("Qiv.Get ERROR @ Pos=") + QString::number(position) + QLatin1Char('/')
                    + QString::number(Size()) + QStringLiteral(" ClassNum=$") + hex8(classNum)
                    + (cls ? QStringLiteral(" Class=") + cls->ClassName() : QStringLiteral(" (unregistered)"))
                    + QStringLiteral("\r\n") + ExceptionClassName(error) + QStringLiteral(": ")
                    + ExceptionMessage(error);
    WriteLog(LastStreamError + QStringLiteral("\r\n--- Backtrace Qiv.Get ---\r\n") + CurrentBacktrace(), llFehler);
    // A damaged stream can raise a chain of errors; one box per top-level
    // read is enough, the log has them all.
    if (!m_errorShown) {
        m_errorShown = true;
        JournalShowMessage(LastStreamError);
    }
}

// Out of the read path, which then needs no room for building texts.
[[gnu::noinline]] void TQivWriteReader::raiseUnregistered(quint32 classNum, qint64 position) const
{
    throw EReadError(Format(QStringLiteral("Nicht registrierte Klasse! %s"),
                            {QStringLiteral("ClassNum=$") + hex8(classNum) + QStringLiteral(" Pos=")
                             + QString::number(position) + QLatin1Char('/') + QString::number(Size())}));
}

[[gnu::noinline]] void TQivWriteReader::raiseTooDeep()
{
    throw EReadError(Format(QStringLiteral("Objekte zu tief verschachtelt (mehr als %d Ebenen)"), {MaxObjectNesting}));
}

[[gnu::always_inline]] inline TQivPersistent* TQivWriteReader::readObject()
{
    // The outermost read starts afresh and may show one message box again.
    if (m_nesting == 0)
        m_errorShown = false;
    if (OnProgress)
        reportProgress();
    const qint64 position = Position();
    quint32 classNum = 0;
    if (m_nesting == 0 && !RaiseErrors) {
        // A top-level caller gets a failed read, never the read error of a
        // stream too short for the class number.
        try {
            classNum = quint32(ReadInteger());
        } catch (const std::exception& error) {
            handleReadError(error, position, 0, nullptr);
            return nullptr;
        }
    } else {
        // In a nested read this error leaves at once, and the enclosing object's handler below
        // deals with it.
        classNum = quint32(ReadInteger());
    }
    if (classNum == 0)
        return nullptr;
    const TQivPersistentClass* cls = findClassForRead(classNum);

    // Counts the level down on each way out, exceptions included; otherwise one failed read would
    // use up depth for later ones.
    struct NestingGuard {
        int& n;
        explicit NestingGuard(int& counter) : n(++counter) {}
        ~NestingGuard() { --n; }
    } nesting(m_nesting);

    try {
        if (!cls) [[unlikely]]
            raiseUnregistered(classNum, position);
        // The counter already includes this object, so exactly MaxObjectNesting levels are
        // allowed. The limit keeps a damaged stream from exhausting the stack.
        if (m_nesting > MaxObjectNesting) [[unlikely]]
            raiseTooDeep();
        // Frees the half-loaded object when Load throws.
        std::unique_ptr<TQivPersistent> object(cls->NewInstance());
        object->Load(*this);
        return object.release();
    } catch (const std::exception& error) {
        // Without RaiseErrors the failure ends here. The caller gets nullptr, as for a stored null
        // object, and the stream stays where the failure happened.
        if (RaiseErrors)
            throw;
        handleReadError(error, position, classNum, cls);
        return nullptr;
    }
}

TQivPersistent* TQivWriteReader::ReadObject()
{
    if (m_calls == 0)
        return call([&] {
            // The window first: the header and the class number read on the fast path.
            if (m_mode != Mode::Idle || !beginInPlace(Stream->pos()))
                ensureReading();
            return readObject();
        });
    return readObject();
}

// --- registry -----------------------------------------------------------------

void RegisterStreamClass(const TQivPersistentClass& cls)
{
    Registry& r = registry();
    const TQivPersistentClass* c = &cls;
    // Stops at the first registered ancestor, because its own ancestors were added together with
    // it.
    while (std::find(r.classes.begin(), r.classes.end(), c) == r.classes.end()) {
        // Names are compared without regard to ASCII case, as the upper-case numbers of such names
        // would be equal too.
        if (FindStreamClassByName(c->ClassName())) {
            // A programming error: two classes under one name. Keep what is
            // registered searchable, then stop silently.
            r.sortLists();
            const QString text = Format(QStringLiteral("RegisterStreamClass: Klasse %s doppelt registriert"),
                                        {c->ClassName()});
            WriteLog(text, llFehler);
            throw EAbort(text);
        }
        r.classes.push_back(c);
        r.classUpperNums.push_back(c->ClassNumUpper());
        r.items.push_back(std::make_unique<TClassListItem>(TClassListItem{c, c->ClassNum(), c->ClassNumUpper()}));
        r.byNum.push_back(r.items.back().get());
        r.byNumUpper.push_back(r.items.back().get());
        if (c == &TQivPersistent::StaticClass || !c->Parent)
            break;
        c = c->Parent;
    }
    r.sortLists();
}

const TQivPersistentClass* FindStreamClassByName(const QString& name)
{
    // Class names are compared as Latin-1 bytes; a null result means that no such class is
    // registered.
    const QByteArray latin = name.toLatin1();
    for (const TQivPersistentClass* c : registry().classes)
        if (sameAsciiText(c->Name, latin.constData()))
            return c;
    return nullptr;
}

// Searches the upper-case numbers in registration order, one by one. It gives the class that the
// sorted tables give, the first registered, without depending on sortLists.
const TQivPersistentClass* FindStreamClassByNumLinear(quint32 number)
{
    const Registry& r = registry();
    for (size_t i = 0; i < r.classUpperNums.size(); ++i)
        if (r.classUpperNums[i] == number)
            return r.classes[i];
    return nullptr;
}

// The number of the name as spelled is tried before the upper-case number. findClassForRead tries
// the upper-case numbers first and comes here afterwards.
const TQivPersistentClass* FindStreamClassByNum(quint32 number)
{
    const Registry& r = registry();
    if (const TQivPersistentClass* c = searchSorted(r.byNum, number, &TClassListItem::Num))
        return c;
    return searchSorted(r.byNumUpper, number, &TClassListItem::NumUpper);
}

// Looks the object's class up by name; nullptr means its class was not registered.
const TQivPersistentClass* GetStreamClassOf(const TQivPersistent& object)
{
    return FindStreamClassByName(object.ClassName());
}

const std::vector<const TQivPersistentClass*>& RegisteredClasses()
{
    return registry().classes;
}

const std::vector<TClassListItem*>& ClassesByNum()
{
    return registry().byNum;
}

const std::vector<TClassListItem*>& ClassesByNumUpper()
{
    return registry().byNumUpper;
}

// --- unit start and end -------------------------------------------------------

void QivStreamsInitialization()
{
    // Rotated before the first line is written, so the messages of this start go to the new log.
    RotateLogFile();
    WriteLog(QStringLiteral("qivstreams initialization"), llInfo);
    try {
        // Creates the registry if no earlier registration has done so; classes already in it stay.
        registry();
    } catch (const std::exception& e) {
        WriteLog(QStringLiteral("Exception Class=") + ExceptionClassName(e) + QStringLiteral(", Message=")
                     + ExceptionMessage(e),
                 llFehler);
    }
    WriteLog(QStringLiteral("qivstreams initialization done"), llInfo);
}

void QivStreamsFinalization()
{
    WriteLog(QStringLiteral("qivstreams finalization"), llInfo);
    // Frees the list entries too, so pointers taken from ClassesByNum or ClassesByNumUpper are
    // dead from here on. A later lookup would build a new, empty registry.
    registryPtr().reset();
    WriteLog(QStringLiteral("qivstreams finalization done"), llInfo);
}
