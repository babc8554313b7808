#pragma once
// The settings store that stands in for the registry of the current user:
// keys and sub-keys addressed by backslash paths ("\Software\Nox\Tegmora\1.0"),
// each holding typed values (32-bit integer, binary, string). Key and value
// names match without regard to case, as in the registry; a name keeps the
// spelling it was created with.
//
// The program's store is one readable JSON file in the per-user config
// folder, written atomically. Tests install a `MemorySettingsStore`.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <variant>

enum class TRegDataType { rdUnknown, rdString, rdInteger, rdBinary };

using SettingsValue = std::variant<qint32, QByteArray, QString>;
TRegDataType DataTypeOf(const SettingsValue& value);

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // Paths are relative to the root; a leading or doubled backslash is ignored.
    virtual bool KeyExists(const QString& key) const = 0;
    // Creates the key and its parents; true when it exists afterwards.
    virtual bool CreateKey(const QString& key) = 0;
    // Removes the key with its sub-keys and values; false when it is missing.
    virtual bool DeleteKey(const QString& key) = 0;
    virtual QStringList SubKeyNames(const QString& key) const = 0;
    virtual QStringList ValueNames(const QString& key) const = 0;
    virtual std::optional<SettingsValue> Value(const QString& key, const QString& name) const = 0;
    // Creates the key when missing.
    virtual bool SetValue(const QString& key, const QString& name, const SettingsValue& value) = 0;
    virtual bool DeleteValue(const QString& key, const QString& name) = 0;
    // Makes the changes so far durable; true when nothing is left unsaved.
    virtual bool Flush() { return true; }
};

class MemorySettingsStore : public SettingsStore {
public:
    MemorySettingsStore();
    ~MemorySettingsStore() override;
    MemorySettingsStore(const MemorySettingsStore& other);
    MemorySettingsStore& operator=(const MemorySettingsStore& other);

    bool KeyExists(const QString& key) const override;
    bool CreateKey(const QString& key) override;
    bool DeleteKey(const QString& key) override;
    QStringList SubKeyNames(const QString& key) const override;
    QStringList ValueNames(const QString& key) const override;
    std::optional<SettingsValue> Value(const QString& key, const QString& name) const override;
    bool SetValue(const QString& key, const QString& name, const SettingsValue& value) override;
    bool DeleteValue(const QString& key, const QString& name) override;

    // The file form: one JSON object whose members are the key paths, each
    // an object of values {"integer": n} / {"binary": "0A 1B"} / {"string": s}.
    QByteArray ToJson() const;
    // False (and the store left empty) when the text is not such a document.
    // Single values of an unknown shape are skipped.
    bool FromJson(const QByteArray& json, QString* error = nullptr);
    void Clear();

    struct Node;
private:
    std::unique_ptr<Node> m_root;
};

// The store persisted in one file. Changes are kept in memory and written by
// `Flush` (the registry wrapper flushes when it closes a key). When another
// program changed the file in the meantime, it is read again and this
// store's unsaved changes are applied on top, so two running programs do not
// undo each other's settings.
class FileSettingsStore : public SettingsStore {
public:
    explicit FileSettingsStore(const QString& fileName);
    ~FileSettingsStore() override; // flushes

    bool KeyExists(const QString& key) const override;
    bool CreateKey(const QString& key) override;
    bool DeleteKey(const QString& key) override;
    QStringList SubKeyNames(const QString& key) const override;
    QStringList ValueNames(const QString& key) const override;
    std::optional<SettingsValue> Value(const QString& key, const QString& name) const override;
    bool SetValue(const QString& key, const QString& name, const SettingsValue& value) override;
    bool DeleteValue(const QString& key, const QString& name) override;
    bool Flush() override;

    const QString& FileName() const { return m_fileName; }

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QString m_fileName;
};

// The store of the current user; created on first use as the file store at
// `SettingsStoreFilePath()`.
SettingsStore& CurrentUserSettings();
QString SettingsStoreFilePath();
// Installs another store (tests); null restores the file store on next use.
// Returns the store that was installed.
std::unique_ptr<SettingsStore> ReplaceCurrentUserSettings(std::unique_ptr<SettingsStore> store);

// The registry access the option code is written against: open a key, read
// and write typed values, close. A value of another kind or size than asked
// for reads as absent, so a damaged setting never stops the program.
class TRegistry {
public:
    // Null: the current user's store.
    explicit TRegistry(SettingsStore* store = nullptr);
    ~TRegistry(); // closes the key
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // A key starting with a backslash is absolute, any other relative to the
    // open key. `canCreate` creates a missing key.
    bool OpenKey(const QString& key, bool canCreate);
    // Opens an existing key for reading; a missing key is not created.
    bool OpenKeyReadOnly(const QString& key);
    // Flushes what was written.
    void CloseKey();
    bool HasOpenKey() const { return m_open; }
    const QString& CurrentPath() const { return m_path; }

    bool KeyExists(const QString& key) const;
    bool DeleteKey(const QString& key);
    QStringList GetKeyNames() const;
    QStringList GetValueNames() const;
    bool ValueExists(const QString& name) const;
    TRegDataType GetDataType(const QString& name) const;
    bool DeleteValue(const QString& name);

    std::optional<qint32> ReadInteger(const QString& name) const;
    // Any non-zero integer reads as true.
    std::optional<bool> ReadBool(const QString& name) const;
    // A binary value of exactly the 8 bytes of an IEEE 754 binary64.
    std::optional<double> ReadFloat(const QString& name) const;
    std::optional<QString> ReadString(const QString& name) const;
    std::optional<QByteArray> ReadBinaryData(const QString& name) const;

    // False when no key is open for writing or the store refused.
    bool WriteInteger(const QString& name, qint32 value);
    bool WriteBool(const QString& name, bool value);
    bool WriteFloat(const QString& name, double value);
    bool WriteString(const QString& name, const QString& value);
    bool WriteBinaryData(const QString& name, const QByteArray& value);

private:
    QString resolve(const QString& key) const;
    std::optional<SettingsValue> read(const QString& name) const;
    template <typename T>
    std::optional<T> readAs(const QString& name) const;
    bool write(const QString& name, const SettingsValue& value);

    SettingsStore* m_store;
    QString m_path;
    bool m_open = false;
    bool m_readOnly = false;
    bool m_written = false;
};
