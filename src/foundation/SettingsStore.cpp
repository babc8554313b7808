/*
 * Keeps settings as a registry-like tree of keys with typed values and stores it as JSON.
 * MemorySettingsStore is the tree itself. FileSettingsStore wraps such a tree, reads the file
 * again when its stamp has changed, and queues changes until Flush writes the whole tree.
 * TRegistry works on a store through one open key at a time and flushes when it closes after a
 * successful change.
 */
#include "foundation/SettingsStore.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "foundation/SysUtils.h"
#include "foundation/platformPaths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <nlohmann/json.hpp>

#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <vector>

// The case numbers follow the order of the alternatives in SettingsValue and must change with it.
TRegDataType DataTypeOf(const SettingsValue& value)
{
    switch (value.index()) {
    case 0: return TRegDataType::rdInteger;
    case 1: return TRegDataType::rdBinary;
    case 2: return TRegDataType::rdString;
    }
    return TRegDataType::rdUnknown;
}

// ---------------------------------------------------------------------------
// The key tree

struct MemorySettingsStore::Node {
    // The spelling used when the key was first created; the root has none.
    QString name;
    // Keyed by the case-folded name; each entry keeps its own spelling.
    std::map<QString, std::pair<QString, SettingsValue>> values;
    // Keyed by the folded name like the values, so listings come out in the order of the folded
    // names.
    std::map<QString, std::unique_ptr<Node>> children;

    // Copies the whole subtree, because each node owns its children and can't share them.
    std::unique_ptr<Node> clone() const
    {
        auto n = std::make_unique<Node>();
        n->name = name;
        n->values = values;
        for (const auto& [k, c] : children)
            n->children.emplace(k, c->clone());
        return n;
    }
};

namespace {

using Node = MemorySettingsStore::Node;

// Makes lookups ignore case: "Colors" and "COLORS" are one entry.
QString fold(const QString& name)
{
    return name.toCaseFolded();
}

// Empty parts are dropped, so leading, trailing and doubled backslashes don't matter and an empty
// key means the root. TRegistry relies on this for keys that start with a backslash.
QStringList keyParts(const QString& key)
{
    return key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// A template so that it serves const and non-const trees alike. Returns null at the first part
// that is missing.
template <typename N>
N* findNode(N* root, const QString& key)
{
    N* n = root;
    for (const QString& part : keyParts(key)) {
        auto it = n->children.find(fold(part));
        if (it == n->children.end())
            return nullptr;
        n = it->second.get();
    }
    return n;
}

// Creates the missing parts on the way down. A part that exists keeps its old spelling.
Node* findOrCreateNode(Node* root, const QString& key)
{
    Node* n = root;
    for (const QString& part : keyParts(key)) {
        auto& slot = n->children[fold(part)];
        if (!slot) {
            slot = std::make_unique<Node>();
            slot->name = part;
        }
        n = slot.get();
    }
    return n;
}

// --- JSON form --------------------------------------------------------------

using nlohmann::json;

std::string utf8(const QString& s)
{
    return s.toStdString();
}

QString fromUtf8(const std::string& s)
{
    return QString::fromStdString(s);
}

// Each value becomes an object whose one member names the type, so the integer 5, {"integer": 5},
// stays distinct from the string "5". Bytes are written as hex pairs, such as "0A FF".
json valueToJson(const SettingsValue& v)
{
    json j = json::object();
    switch (DataTypeOf(v)) {
    case TRegDataType::rdInteger: j["integer"] = std::get<qint32>(v); break;
    case TRegDataType::rdBinary:
        j["binary"] = std::get<QByteArray>(v).toHex(' ').toUpper().toStdString();
        break;
    case TRegDataType::rdString: j["string"] = utf8(std::get<QString>(v)); break;
    case TRegDataType::rdUnknown: break;
    }
    return j;
}

// Checks every digit itself, because QByteArray::fromHex skips invalid characters instead of
// failing. Blanks may stand anywhere; an odd number of digits is refused.
std::optional<QByteArray> parseHex(const std::string& text)
{
    QByteArray digits;
    for (char c : text) {
        if (c == ' ')
            continue;
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        digits.append(c);
    }
    if (digits.size() % 2 != 0)
        return std::nullopt;
    return QByteArray::fromHex(digits);
}

// Accepts exactly one member with a known type name and a fitting value; anything else gives no
// value.
std::optional<SettingsValue> valueFromJson(const json& j)
{
    if (!j.is_object() || j.size() != 1)
        return std::nullopt;
    auto it = j.begin();
    const json& v = it.value();
    if (it.key() == "integer" && v.is_number_integer()) {
        // Tested before the signed conversion, where 18446744073709551615 would turn into -1 and
        // pass the range check below.
        if (v.is_number_unsigned() && v.get<quint64>() > quint64(std::numeric_limits<qint32>::max()))
            return std::nullopt;
        const qint64 n = v.get<qint64>();
        if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return SettingsValue(qint32(n));
    }
    if (it.key() == "binary" && v.is_string()) {
        if (auto bytes = parseHex(v.get<std::string>()))
            return SettingsValue(*bytes);
        return std::nullopt;
    }
    if (it.key() == "string" && v.is_string())
        return SettingsValue(fromUtf8(v.get<std::string>()));
    return std::nullopt;
}

// Writes a flat object with one member per key, named by its full path. A key without values is
// written only if it has no sub-keys, as {}, so that it still exists after reading. With a value
// only in A\B, the output holds "A\B" and no entry for A.
void nodeToJson(const Node& n, const QString& path, bool isRoot, json& out)
{
    // Intermediate keys appear through their sub-keys' paths.
    if (!n.values.empty() || (n.children.empty() && !isRoot)) {
        json values = json::object();
        for (const auto& [k, entry] : n.values)
            values[utf8(entry.first)] = valueToJson(entry.second);
        out[utf8(path)] = std::move(values);
    }
    // Children of the root get no leading backslash.
    for (const auto& [k, child] : n.children)
        nodeToJson(*child, isRoot ? child->name : path + QLatin1Char('\\') + child->name, false, out);
}

} // namespace

// ---------------------------------------------------------------------------
// MemorySettingsStore

MemorySettingsStore::MemorySettingsStore() : m_root(std::make_unique<Node>()) {}
MemorySettingsStore::~MemorySettingsStore() = default;

MemorySettingsStore::MemorySettingsStore(const MemorySettingsStore& other) : m_root(other.m_root->clone()) {}

MemorySettingsStore& MemorySettingsStore::operator=(const MemorySettingsStore& other)
{
    if (this != &other)
        m_root = other.m_root->clone();
    return *this;
}

void MemorySettingsStore::Clear()
{
    m_root = std::make_unique<Node>();
}

bool MemorySettingsStore::KeyExists(const QString& key) const
{
    return findNode(m_root.get(), key) != nullptr;
}

bool MemorySettingsStore::CreateKey(const QString& key)
{
    findOrCreateNode(m_root.get(), key);
    return true;
}

// Removes the key with everything below it. For a top-level key the remaining path is empty and
// the parent is the root.
bool MemorySettingsStore::DeleteKey(const QString& key)
{
    QStringList parts = keyParts(key);
    if (parts.isEmpty())
        return false; // the root stays
    const QString last = parts.takeLast();
    Node* parent = findNode(m_root.get(), parts.join(QLatin1Char('\\')));
    return parent && parent->children.erase(fold(last)) > 0;
}

QStringList MemorySettingsStore::SubKeyNames(const QString& key) const
{
    QStringList names;
    if (const Node* n = findNode(m_root.get(), key))
        for (const auto& [k, child] : n->children)
            names << child->name;
    return names;
}

QStringList MemorySettingsStore::ValueNames(const QString& key) const
{
    QStringList names;
    if (const Node* n = findNode(m_root.get(), key))
        for (const auto& [k, entry] : n->values)
            names << entry.first;
    return names;
}

std::optional<SettingsValue> MemorySettingsStore::Value(const QString& key, const QString& name) const
{
    const Node* n = findNode(m_root.get(), key);
    if (!n)
        return std::nullopt;
    auto it = n->values.find(fold(name));
    if (it == n->values.end())
        return std::nullopt;
    return it->second.second;
}

bool MemorySettingsStore::SetValue(const QString& key, const QString& name, const SettingsValue& value)
{
    Node* n = findOrCreateNode(m_root.get(), key);
    auto& entry = n->values[fold(name)];
    // The first write fixes the spelling; a later one in other case changes only the value.
    if (entry.first.isEmpty())
        entry.first = name;
    entry.second = value;
    return true;
}

bool MemorySettingsStore::DeleteValue(const QString& key, const QString& name)
{
    Node* n = findNode(m_root.get(), key);
    return n && n->values.erase(fold(name)) > 0;
}

QByteArray MemorySettingsStore::ToJson() const
{
    json out = json::object();
    nodeToJson(*m_root, QString(), true, out);
    return QByteArray::fromStdString(out.dump(2)) + '\n';
}

// Replaces the whole content, and since the tree is cleared first, a failure leaves it empty.
// Members that aren't objects and values of unknown form are skipped without an error.
bool MemorySettingsStore::FromJson(const QByteArray& text, QString* error)
{
    Clear();
    // The last argument turns exceptions off; a syntax error gives a discarded document instead.
    json doc = json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (error)
            *error = doc.is_discarded() ? QStringLiteral("kein gültiges JSON") : QStringLiteral("kein JSON-Objekt");
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it.value().is_object())
            continue;
        const QString key = fromUtf8(it.key());
        Node* n = findOrCreateNode(m_root.get(), key);
        // The key already exists at this point, so an empty object still creates it. If two names
        // differ only in case, the later one wins.
        for (auto v = it.value().begin(); v != it.value().end(); ++v)
            if (auto value = valueFromJson(v.value()))
                n->values[fold(fromUtf8(v.key()))] = {fromUtf8(v.key()), *value};
    }
    return true;
}

// ---------------------------------------------------------------------------
// FileSettingsStore

namespace {

// What is compared to notice that the file was changed from outside. Two stamps of a missing file
// are equal.
struct FileStamp {
    bool exists = false;
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& fileName)
{
    QFileInfo fi(fileName);
    FileStamp s;
    s.exists = fi.exists();
    if (s.exists) {
        s.size = fi.size();
        s.modified = fi.lastModified();
    }
    return s;
}

} // namespace

struct FileSettingsStore::Impl {
    MemorySettingsStore tree;
    // Changes not yet written, replayed when the file is read again.
    std::vector<std::function<void(SettingsStore&)>> pending;
    // Needed for the first sync: the initial stamp equals that of a missing file and alone would
    // look up to date.
    bool loaded = false;
    FileStamp stamp;
    bool failureLogged = false;

    // Brings the tree in line with the file before each access. After reading again, the queued
    // changes go on top: if another program saved A=1 and B=1 while A=2 is pending here, the tree
    // holds A=2 and B=1.
    void sync(const QString& fileName)
    {
        const FileStamp now = stampOf(fileName);
        if (loaded && now == stamp)
            return;
        loaded = true;
        // Set before load, which takes a new stamp itself when it moves a damaged file away.
        stamp = now;
        tree.Clear();
        if (now.exists)
            load(fileName);
        for (const auto& change : pending)
            change(tree);
    }

    // Expects an empty tree and leaves it empty when the file can't be opened or parsed.
    void load(const QString& fileName)
    {
        QFile f(fileName);
        if (!f.open(QIODevice::ReadOnly)) {
            WriteLog(Format(QStringLiteral("Einstellungen %s nicht lesbar: %s"), {fileName, f.errorString()}),
                     llWarnung);
            return;
        }
        const QByteArray bytes = f.readAll();
        f.close();
        QString error;
        if (tree.FromJson(bytes, &error))
            return;
        // Keep the damaged file for inspection and start from the defaults.
        const QString broken = fileName + QStringLiteral(".defekt");
        // QFile::rename doesn't overwrite, so an earlier damaged copy has to go first.
        QFile::remove(broken);
        QFile::rename(fileName, broken);
        // The file has just been moved, so the stamp taken before would make the next sync read
        // again.
        stamp = stampOf(fileName);
        WriteLog(Format(QStringLiteral("Einstellungen %s unlesbar (%s), verschoben nach %s"),
                        {fileName, error, broken}),
                 llWarnung);
    }

    // Applies the change to the tree at once and queues a copy of it for replay. Only a successful
    // change is queued, so deleting something that doesn't exist causes no write.
    template <typename F>
    bool change(const QString& fileName, F&& f)
    {
        sync(fileName);
        const bool ok = f(tree);
        if (ok)
            pending.emplace_back([f](SettingsStore& s) { f(s); });
        return ok;
    }
};

FileSettingsStore::FileSettingsStore(const QString& fileName) : d(std::make_unique<Impl>()), m_fileName(fileName) {}

// The last attempt to save; changes that can't be written now are lost with the object.
FileSettingsStore::~FileSettingsStore()
{
    Flush();
}

// Even a const read may reload the file, since the tree sits behind a pointer.
bool FileSettingsStore::KeyExists(const QString& key) const
{
    d->sync(m_fileName);
    return d->tree.KeyExists(key);
}

QStringList FileSettingsStore::SubKeyNames(const QString& key) const
{
    d->sync(m_fileName);
    return d->tree.SubKeyNames(key);
}

QStringList FileSettingsStore::ValueNames(const QString& key) const
{
    d->sync(m_fileName);
    return d->tree.ValueNames(key);
}

std::optional<SettingsValue> FileSettingsStore::Value(const QString& key, const QString& name) const
{
    d->sync(m_fileName);
    return d->tree.Value(key, name);
}

bool FileSettingsStore::CreateKey(const QString& key)
{
    // Here and below the arguments are captured by value, because the change may be replayed long
    // after the call has returned.
    return d->change(m_fileName, [key](SettingsStore& s) { return s.CreateKey(key); });
}

bool FileSettingsStore::DeleteKey(const QString& key)
{
    return d->change(m_fileName, [key](SettingsStore& s) { return s.DeleteKey(key); });
}

bool FileSettingsStore::SetValue(const QString& key, const QString& name, const SettingsValue& value)
{
    return d->change(m_fileName, [key, name, value](SettingsStore& s) { return s.SetValue(key, name, value); });
}

bool FileSettingsStore::DeleteValue(const QString& key, const QString& name)
{
    return d->change(m_fileName, [key, name](SettingsStore& s) { return s.DeleteValue(key, name); });
}

bool FileSettingsStore::Flush()
{
    // With nothing queued the file isn't touched.
    if (d->pending.empty())
        return true;
    // Picks up what others have saved in the meantime; the whole tree is written next and would
    // otherwise overwrite it.
    d->sync(m_fileName);
    // SaveFileAtomically needs an existing folder.
    EnsureFolder(QFileInfo(m_fileName).absolutePath());
    try {
        SaveFileAtomically(m_fileName, d->tree.ToJson());
    } catch (const Exception& e) {
        // Logged once; the changes stay for the next flush.
        if (!d->failureLogged)
            WriteLog(Format(QStringLiteral("Einstellungen nicht gespeichert: %s"), {e.Message()}), llFehler);
        d->failureLogged = true;
        return false;
    }
    // Only after a successful save, so a failed one can be repeated with the same changes.
    d->pending.clear();
    // Our own write changed the file; without a new stamp the next access would read it all again.
    d->stamp = stampOf(m_fileName);
    d->failureLogged = false;
    return true;
}

// ---------------------------------------------------------------------------
// The current user's store

namespace {

std::unique_ptr<SettingsStore>& currentStore()
{
    static std::unique_ptr<SettingsStore> store;
    return store;
}

} // namespace

QString SettingsStoreFilePath()
{
    return UserConfigFolder() + QStringLiteral("/settings.json");
}

// Creates the file store on first use. The reference holds as long as that store isn't replaced
// and destroyed.
SettingsStore& CurrentUserSettings()
{
    auto& s = currentStore();
    if (!s)
        s = std::make_unique<FileSettingsStore>(SettingsStoreFilePath());
    return *s;
}

// After installing null, the next CurrentUserSettings() creates the file store anew. A TRegistry
// made earlier still points to the old store, so the returned pointer must outlive it.
std::unique_ptr<SettingsStore> ReplaceCurrentUserSettings(std::unique_ptr<SettingsStore> store)
{
    std::swap(currentStore(), store);
    return store;
}

// ---------------------------------------------------------------------------
// TRegistry

TRegistry::TRegistry(SettingsStore* store) : m_store(store ? store : &CurrentUserSettings()) {}

TRegistry::~TRegistry()
{
    CloseKey();
}

// Relative keys continue the open one: with "Software\App" open, "Colors" means
// "Software\App\Colors". A leading backslash, or no open key, starts at the root. An empty key
// stands for the open key itself.
QString TRegistry::resolve(const QString& key) const
{
    if (!m_open || key.startsWith(QLatin1Char('\\')))
        return key;
    return m_path + QLatin1Char('\\') + key;
}

bool TRegistry::OpenKey(const QString& key, bool canCreate)
{
    // Must come before CloseKey, which clears the path that relative keys build on.
    const QString path = resolve(key);
    CloseKey();
    if (canCreate) {
        if (!m_store->CreateKey(path))
            return false;
        // Set even if the key was there before, since CreateKey doesn't tell the difference;
        // closing will therefore flush.
        m_written = true;
    } else if (!m_store->KeyExists(path)) {
        // The previous key is closed by now, so after a failure none is open.
        return false;
    }
    m_path = path;
    m_open = true;
    m_readOnly = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString& key)
{
    const QString path = resolve(key);
    CloseKey();
    if (!m_store->KeyExists(path))
        return false;
    m_path = path;
    m_open = true;
    m_readOnly = true;
    return true;
}

// Flushes only if a change succeeded since the last close. The result of the flush isn't passed
// on.
void TRegistry::CloseKey()
{
    if (m_written)
        m_store->Flush();
    m_written = false;
    m_open = false;
    m_readOnly = false;
    m_path.clear();
}

bool TRegistry::KeyExists(const QString& key) const
{
    return m_store->KeyExists(resolve(key));
}

// Works without an open key, unlike DeleteValue; only a key opened read-only blocks it.
bool TRegistry::DeleteKey(const QString& key)
{
    if (m_readOnly)
        return false;
    const bool ok = m_store->DeleteKey(resolve(key));
    // Stays set once a change has succeeded, even if later ones fail.
    m_written = m_written || ok;
    return ok;
}

QStringList TRegistry::GetKeyNames() const
{
    return m_open ? m_store->SubKeyNames(m_path) : QStringList();
}

QStringList TRegistry::GetValueNames() const
{
    return m_open ? m_store->ValueNames(m_path) : QStringList();
}

// The typed reads all pass through here and so give nothing while no key is open.
std::optional<SettingsValue> TRegistry::read(const QString& name) const
{
    if (!m_open)
        return std::nullopt;
    return m_store->Value(m_path, name);
}

bool TRegistry::ValueExists(const QString& name) const
{
    return read(name).has_value();
}

TRegDataType TRegistry::GetDataType(const QString& name) const
{
    auto v = read(name);
    return v ? DataTypeOf(*v) : TRegDataType::rdUnknown;
}

bool TRegistry::DeleteValue(const QString& name)
{
    if (!m_open || m_readOnly)
        return false;
    const bool ok = m_store->DeleteValue(m_path, name);
    m_written = m_written || ok;
    return ok;
}

// Doesn't convert: a value stored as the string "5" isn't found when read as an integer.
template <typename T>
std::optional<T> TRegistry::readAs(const QString& name) const
{
    auto v = read(name);
    if (!v || !std::holds_alternative<T>(*v))
        return std::nullopt;
    return std::get<T>(*v);
}

std::optional<qint32> TRegistry::ReadInteger(const QString& name) const
{
    return readAs<qint32>(name);
}

std::optional<bool> TRegistry::ReadBool(const QString& name) const
{
    auto v = ReadInteger(name);
    if (!v)
        return std::nullopt;
    // Any number except 0 counts as true.
    return *v != 0;
}

std::optional<double> TRegistry::ReadFloat(const QString& name) const
{
    auto v = ReadBinaryData(name);
    // Binary data of any other length than 8 bytes is no number.
    if (!v || v->size() != qsizetype(sizeof(double)))
        return std::nullopt;
    return std::bit_cast<double>(qFromLittleEndian<quint64>(v->constData()));
}

std::optional<QString> TRegistry::ReadString(const QString& name) const
{
    return readAs<QString>(name);
}

std::optional<QByteArray> TRegistry::ReadBinaryData(const QString& name) const
{
    return readAs<QByteArray>(name);
}

// The typed writes all pass through here, which refuses them without an open key or with a
// read-only one.
bool TRegistry::write(const QString& name, const SettingsValue& value)
{
    if (!m_open || m_readOnly)
        return false;
    const bool ok = m_store->SetValue(m_path, name, value);
    m_written = m_written || ok;
    return ok;
}

bool TRegistry::WriteInteger(const QString& name, qint32 value)
{
    return write(name, value);
}

bool TRegistry::WriteBool(const QString& name, bool value)
{
    // There is no type for booleans, so GetDataType reports rdInteger for them.
    return write(name, qint32(value ? 1 : 0));
}

bool TRegistry::WriteFloat(const QString& name, double value)
{
    QByteArray bytes(sizeof(double), '\0');
    // The byte order is fixed, so the file reads the same on every machine: 1.0 is stored as 00 00
    // 00 00 00 00 F0 3F.
    qToLittleEndian<quint64>(std::bit_cast<quint64>(value), bytes.data());
    return write(name, bytes);
}

bool TRegistry::WriteString(const QString& name, const QString& value)
{
    return write(name, value);
}

bool TRegistry::WriteBinaryData(const QString& name, const QByteArray& value)
{
    return write(name, value);
}
