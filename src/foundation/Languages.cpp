/*
 * Keeps one current translation table, loads it on the first lookup and writes it back as an
 * object stream when something in it changed. The free functions pass their work to that table,
 * whose lookups are a binary search; new entries therefore go in at the index the failed search
 * returned, and loading sorts what it read. A change sets a bit only on the object it touches, and
 * IsModified finds it by descending through the children. Saving and switching languages both
 * depend on that bit, so code that changes a table has to go through the setters.
 */
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "foundation/platformPaths.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <memory>

QIV_DEFINE_CLASS(TLangBase);
QIV_DEFINE_CLASS(TLangItem);
QIV_DEFINE_CLASS(TLangFile);

namespace {

constexpr quint16 kModifiedBit = 1;

// --- TLangBase ---------------------------------------------------------------

void forEachLangChild(const TQivPersistent& list, const std::function<void(TLangBase&)>& f)
{
    for (int i = 0; i < list.Count(); ++i)
        if (auto* child = dynamic_cast<TLangBase*>(list.Items(i)))
            f(*child);
}

} // namespace

void TLangBase::Clear()
{
    Flags = 0;
}

// Unlike MarkModified(true), this also sets the bit on the children, and it calls each child's
// virtual SetModified, so a derived class can join in.
void TLangBase::SetModified(bool flag)
{
    if (flag)
        Flags |= kModifiedBit;
    else
        Flags &= quint16(~kModifiedBit);
    forEachLangChild(*this, [flag](TLangBase& child) { child.SetModified(flag); });
}

bool TLangBase::IsModified() const
{
    if (Flags & kModifiedBit)
        return true;
    bool modified = false;
    forEachLangChild(*this, [&modified](TLangBase& child) { modified = modified || child.IsModified(); });
    return modified;
}

// Setting needs only the own bit, because IsModified on a parent looks down into its children.
// Clearing has to descend: one child left marked would keep the whole table modified.
void TLangBase::MarkModified(bool flag)
{
    if (flag) {
        Flags |= kModifiedBit;
        return;
    }
    Flags &= quint16(~kModifiedBit);
    forEachLangChild(*this, [](TLangBase& child) { child.MarkModified(false); });
}

void TLangBase::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // The low byte comes first, so the bytes 03 01 give 0x0103. It is read in a statement of its
    // own because C++ does not fix the order in which the two operands of | are evaluated.
    const quint8 low = reader.ReadByte();
    Flags = quint16(low | reader.ReadByte() << 8);
    const qint32 count = reader.ReadInteger();
    // Every child takes at least its class number.
    const qint64 left = reader.Size() - reader.Position();
    // A damaged count is refused before the loop starts: with 40 bytes left, at most 10 children
    // are accepted. The comparison is done in 64 bits.
    if (count < 0 || qint64(count) > left / 4)
        throw EReadError(Format(QStringLiteral("%s: ungueltige Anzahl %d @ Pos=%d/%d"),
                                {ClassName(), count, reader.Position(), reader.Size()}));
    for (qint32 i = 0; i < count; ++i)
        Add(reader.ReadObject());
}

void TLangBase::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteByte(quint8(Flags & 0xFF));
    writer.WriteByte(quint8(Flags >> 8));
    // Null slots are not written, so the count must leave them out too; otherwise Load would read
    // past the last child into the fields that follow.
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        count += Items(i) ? 1 : 0;
    writer.WriteInteger(count);
    for (int i = 0; i < Count(); ++i)
        if (Items(i))
            writer.WriteObject(Items(i));
}

// --- TLangItem ---------------------------------------------------------------

void TLangItem::Clear()
{
    inherited::Clear();
    Key.clear();
    Text.clear();
}

// Changing the key of an item that is already in a TLangFile does not move it. The binary search
// needs the sorted order, so the key is set before the item is inserted.
void TLangItem::SetKey(const QString& key)
{
    if (key != Key) {
        Key = key;
        MarkModified(true);
    }
}

void TLangItem::SetText(const QString& text)
{
    if (text != Text) {
        Text = text;
        MarkModified(true);
    }
}

void TLangItem::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Key = reader.ReadString();
    Text = reader.ReadString();
}

void TLangItem::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteString(Key);
    writer.WriteString(Text);
}

// --- TLangFile ---------------------------------------------------------------

int CompareLangKeys(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

void TLangFile::Clear()
{
    inherited::Clear();
    Name = QStringLiteral("Default");
    Info.clear();
    Option = 1;
}

void TLangFile::SetName(const QString& name)
{
    if (name != Name) {
        Name = name;
        MarkModified(true);
    }
}

TLangItem* TLangFile::GetItem(int index) const
{
    return static_cast<TLangItem*>(Items(index));
}

// Halves the range lo..hi until the key matches or one candidate is left; the last comparison then
// tells whether the key belongs before or after it. With the keys b, d, f, a search for "e"
// compares d, then f, and returns index 2. With b, d, a search for "a" ends with hi = -1 and mid =
// 0 + (-1) / 2 = 0, still a valid index. Keys differing only in case are the same entry. An empty
// table gives index 0.
TLangItem* TLangFile::FindItem(const QString& key, int& index) const
{
    index = 0;
    if (Count() == 0)
        return nullptr;
    int lo = 0;
    int hi = Count() - 1;
    int mid = hi / 2;
    int c = CompareLangKeys(key, GetItem(mid)->Key);
    while (c != 0 && lo < hi) {
        if (c < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
        // Truncating division keeps mid a valid index when hi < lo.
        mid = lo + (hi - lo) / 2;
        c = CompareLangKeys(key, GetItem(mid)->Key);
    }
    if (c == 0) {
        index = mid;
        return GetItem(mid);
    }
    index = c > 0 ? mid + 1 : mid;
    return nullptr;
}

TLangItem* TLangFile::FindItem(const QString& key) const
{
    int index = 0;
    return FindItem(key, index);
}

// A new entry starts with its key as translation, so an untranslated text shows as written. The
// setters mark the new item, which makes the table count as modified without touching the table's
// own bit.
TLangItem* TLangFile::FindOrAddItem(const QString& key)
{
    int index = 0;
    if (TLangItem* item = FindItem(key, index))
        return item;
    auto* item = new TLangItem;
    item->SetKey(key);
    item->SetText(key);
    Insert(index, item);
    return item;
}

// In the automatic mode a lookup can change the table. Outside it a missing text is returned
// unchanged and nothing is stored.
QString TLangFile::Translate(const QString& text)
{
    if (IsAutoTranslate())
        return FindOrAddItem(text)->Text;
    const TLangItem* item = FindItem(text);
    return item ? item->Text : text;
}

QString TLangFile::TranslateDefault(const QString& key, const QString& def)
{
    if (const TLangItem* item = FindItem(key))
        return item->Text;
    if (IsAutoTranslate())
        SetTranslation(key, def);
    return def;
}

void TLangFile::SetTranslation(const QString& key, const QString& text)
{
    int index = 0;
    TLangItem* item = FindItem(key, index);
    if (!item) {
        item = new TLangItem;
        item->SetKey(key);
        Insert(index, item);
    }
    item->SetText(text);
}

// The base class reads the flags and children first, then come the three fields, in the order Save
// writes them.
void TLangFile::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Name = reader.ReadString();
    Info = reader.ReadString();
    Option = reader.ReadByte();
    // A damaged entry leaves a null; anything but an item has no place here.
    FreeThat([](TQivPersistent* child) { return !dynamic_cast<TLangItem*>(child); });
    // Nulls have to go before the sort, whose comparison reads Key through an unchecked cast;
    // GetItem relies on the same cleaning. Going backwards keeps a removal from shifting slots
    // still to be visited.
    for (int i = Count() - 1; i >= 0; --i)
        if (!Items(i))
            Extract(i);
    Sort([](TQivPersistent* a, TQivPersistent* b) {
        return CompareLangKeys(static_cast<TLangItem*>(a)->Key, static_cast<TLangItem*>(b)->Key);
    });
}

void TLangFile::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteString(Name);
    writer.WriteString(Info);
    writer.WriteByte(Option);
}

// --- The current language ----------------------------------------------------

namespace {

std::unique_ptr<TLangFile>& current()
{
    static std::unique_ptr<TLangFile> lang;
    return lang;
}

enum class AutoTranslate { Unknown, Yes, No };

AutoTranslate& autoTranslateCache()
{
    static AutoTranslate cache = AutoTranslate::Unknown;
    return cache;
}

const QString kAutoTranslateSwitch = QStringLiteral("--auto_translate");

// The file is written whole or not at all; a missing folder is not created.
void writeLanguageFile(TLangFile& lang)
{
    const QString path = LanguageFilePath(lang.Name);
    if (path.isEmpty())
        throw CreateFileError(lang.Name, QStringLiteral("ungültiger Sprachname"));
    // The stream is built in memory first, so an exception while the objects are written leaves
    // the existing file untouched. The inner block ends the writer before the bytes are taken.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        TQivWriteReader writer(&buffer, false);
        writer.WriteObject(&lang);
    }
    SaveFileAtomically(path, buffer.data());
}

std::unique_ptr<TLangFile> readLanguageFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        WriteLog(Format(QStringLiteral("Sprachdatei %s nicht lesbar: %s"), {path, file.errorString()}), llFehler);
        return nullptr;
    }
    TQivWriteReader reader(&file, false);
    // The pointer owns whatever was read: an object of another class is destroyed on return, while
    // a TLangFile is handed over by release. A null result fails the cast and is logged as well.
    std::unique_ptr<TQivPersistent> object(reader.ReadObject());
    if (auto* lang = dynamic_cast<TLangFile*>(object.get())) {
        object.release();
        return std::unique_ptr<TLangFile>(lang);
    }
    WriteLog(Format(QStringLiteral("Sprachdatei %s unlesbar, die Sprache bleibt leer"), {path}), llFehler);
    return nullptr;
}

TLangFile& currentOrDefault()
{
    if (!current())
        LoadLanguage(QStringLiteral("Default"), true);
    return *current();
}

} // namespace

// Refusing '/', '\' and '.' keeps the name from leading out of the language folder: "../x" fails
// at its first character. The test runs per UTF-16 unit, so letters stored as surrogate pairs are
// refused too.
bool IsValidLanguageName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-'))
            return false;
    return true;
}

QString LanguageFolder()
{
    return QFileInfo(ProgramFilePath()).absolutePath() + QStringLiteral("/lang/");
}

QString LanguageFilePath(const QString& name)
{
    return IsValidLanguageName(name) ? LanguageFolder() + name + QStringLiteral(".lng") : QString();
}

TLangFile* CurrentLanguage()
{
    return current().get();
}

QString Translate(const QString& text)
{
    return currentOrDefault().Translate(text);
}

QString TranslateDefault(const QString& key, const QString& def)
{
    return currentOrDefault().TranslateDefault(key, def);
}

QString TranslateFormat(const QString& format)
{
    const QString translated = Translate(format);
    return SameFormatPlaceholders(translated, format) ? translated : format;
}

void SetTranslation(const QString& key, const QString& text)
{
    currentOrDefault().SetTranslation(key, text);
}

void LoadLanguage(const QString& requested, bool saveCurrent)
{
    // Writing comes before the reset, so an exception from it leaves the current table in place
    // with its changes.
    if (current()) {
        if (saveCurrent && current()->IsModified())
            writeLanguageFile(*current());
        current().reset();
    }
    QString name = requested;
    if (!IsValidLanguageName(name)) {
        WriteLog(Format(QStringLiteral("Ungültiger Sprachname \"%s\", es gilt \"Default\""), {requested}), llWarnung);
        name = QStringLiteral("Default");
    }
    const QString path = LanguageFilePath(name);
    std::unique_ptr<TLangFile> lang;
    if (QFileInfo::exists(path))
        lang = readLanguageFile(path);
    if (!lang) {
        lang = std::make_unique<TLangFile>();
        lang->SetName(name);
    } else if (!IsValidLanguageName(lang->Name)) {
        // The stored name becomes a file name when the table is saved.
        WriteLog(Format(QStringLiteral("Sprachdatei %s nennt den ungültigen Namen \"%s\""), {path, lang->Name}),
                 llWarnung);
        lang->Name = name;
    }
    // A new table was just marked by SetName, and a file written while switching languages carries
    // its modified bits along, since only SaveLanguage clears them before writing. Without this
    // line a freshly loaded table could count as changed.
    lang->MarkModified(false);
    current() = std::move(lang);
}

void SaveLanguage()
{
    TLangFile* lang = current().get();
    if (!lang || !lang->IsModified())
        return;
    // The flags are part of the stream, so they are cleared before writing. After a failure the
    // table's own bit is enough to make IsModified true again.
    lang->SetModified(false);
    try {
        writeLanguageFile(*lang);
    } catch (...) {
        lang->MarkModified(true); // still to be saved
        throw;
    }
}

bool AutoTranslateRequested(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (arguments[i].compare(kAutoTranslateSwitch, Qt::CaseInsensitive) == 0)
            return true;
    // The variable has the same name as the switch, dashes included, and any non-empty value turns
    // the mode on, even "0".
    return !qEnvironmentVariable(kAutoTranslateSwitch.toLatin1().constData()).isEmpty();
}

bool IsAutoTranslate()
{
    AutoTranslate& cache = autoTranslateCache();
    if (cache == AutoTranslate::Unknown) {
        // Without an application object only the environment is asked, and that answer too is kept
        // until ResetAutoTranslate.
        const QStringList arguments = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
        cache = AutoTranslateRequested(arguments) ? AutoTranslate::Yes : AutoTranslate::No;
    }
    return cache == AutoTranslate::Yes;
}

void ResetAutoTranslate()
{
    autoTranslateCache() = AutoTranslate::Unknown;
}

void LanguagesUnitStart()
{
    WriteLog(QStringLiteral("Languages initialization"), llInfo);
    RegisterStreamClass(TLangBase::StaticClass);
    RegisterStreamClass(TLangItem::StaticClass);
    RegisterStreamClass(TLangFile::StaticClass);
}

void LanguagesUnitStop()
{
    WriteLog(QStringLiteral("Languages finalization"), llInfo);
    current().reset(); // not saved: the main window asks before it closes
}
