/*
 * Keeps the remembered hints of a run in one global list and carries them between runs as an
 * object stream. Start-up registers the two stream classes, reads the file and leaves a list in
 * place even when the file is missing or damaged. During the run a text is reduced to its CRC and
 * looked up in that list, and a miss appends a new hint. At the end the list is serialised in
 * memory, swapped in for the old file and freed.
 */
#include "foundation/HintDlgs.h"

#include "foundation/Crc32.h"
#include "foundation/Logfile.h"
#include "foundation/SafeSave.h"
#include "foundation/platformPaths.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

QIV_DEFINE_CLASS(THintMessage);
QIV_DEFINE_CLASS(THintMessageList);

THintMessageList* HintMessages = nullptr;

namespace {

QString& HintFileOverride()
{
    // Built on first use, so a call during static initialisation already finds it.
    static QString path;
    return path;
}

} // namespace

quint32 HintTextCRC(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return Crc32Buffer(bytes.constData(), quint32(bytes.size()), 0xFFFFFFFFu);
}

// --- THintMessage ---------------------------------------------------------------

void THintMessage::SetText(const QString& text)
{
    // The empty text gets CRC 0 without a call of HintTextCRC. FindOrAddHintMessage makes the same
    // exception, so the two must change together.
    if (text.isEmpty()) {
        Reserved = 0;
        Compressed = false;
        Text.clear();
        TextLength = 0;
        TextCRC = 0;
        return;
    }
    Reserved = 0;
    Compressed = false;
    Text = text;
    // Counted in UTF-8 bytes, not characters: "für" has 3 characters but gives 4.
    TextLength = qint32(text.toUtf8().size());
    TextCRC = HintTextCRC(text);
}

QString THintMessage::GetText() const
{
    return Compressed ? QStringLiteral("Invalid compressed Data") : Text;
}

void THintMessage::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Reserved = reader.ReadInteger();
    Compressed = reader.ReadBoolean();
    Text = reader.ReadString();
    Anzeigen = reader.ReadBoolean();
    TextLength = reader.ReadInteger();
    // The CRC travels as a signed integer. 0xFFFFFFFF is written as -1, and the cast brings back
    // the same 32 bits.
    TextCRC = quint32(reader.ReadInteger());
}

void THintMessage::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteInteger(Reserved);
    writer.WriteBoolean(Compressed);
    writer.WriteString(Text);
    writer.WriteBoolean(Anzeigen);
    writer.WriteInteger(TextLength);
    writer.WriteInteger(qint32(TextCRC));
}

// --- THintMessageList -----------------------------------------------------------

void THintMessageList::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // With 20 bytes left a count of 5 passes and 6 throws; the 64-bit product keeps a huge count
    // from wrapping round.
    const qint32 count = reader.ReadInteger();
    // Every entry takes at least its 4-byte class number.
    if (count < 0 || qint64(count) * 4 > reader.Size() - reader.Position())
        throw EReadError(QStringLiteral("Ungültige Anzahl von Hinweisen: ") + QString::number(count));
    for (qint32 i = 0; i < count; ++i) {
        TQivPersistent* child = reader.ReadObject();
        // Only hints belong here; anything else counts as a damaged entry.
        if (child && !child->ClassType().InheritsFrom(THintMessage::StaticClass)) {
            delete child;
            child = nullptr;
        }
        // Null entries are added too, so code that walks the list must test what Hint returns. The
        // type check above is what makes the static_cast in Hint valid.
        Add(child);
    }
    // The switches were appended to the format one at a time. An older stream ends before them, so
    // each is read only from its version on.
    const quint8 version = GetClassVersion(StaticClass);
    ImmerAnzeigen = version >= 1 ? reader.ReadBoolean() : false;
    KeineAnzeigen = version >= 2 ? reader.ReadBoolean() : false;
}

void THintMessageList::Save(TQivWriteReader& writer)
{
    // Runs backwards so that an extraction does not shift the entries still to be visited.
    for (int i = Count() - 1; i >= 0; --i)
        if (!Items(i))
            Extract(i);
    // Must stay in step with the two switches written below, since Load reads both only from
    // version 2 on.
    SetClassVersion(StaticClass, 2);
    inherited::Save(writer);
    writer.WriteInteger(Count());
    for (int i = 0; i < Count(); ++i)
        writer.WriteObject(Items(i));
    writer.WriteBoolean(ImmerAnzeigen);
    writer.WriteBoolean(KeineAnzeigen);
}

void THintMessageList::ToggleImmerAnzeigen()
{
    ImmerAnzeigen = !ImmerAnzeigen;
    if (ImmerAnzeigen)
        KeineAnzeigen = false;
}

void THintMessageList::ToggleKeineAnzeigen()
{
    KeineAnzeigen = !KeineAnzeigen;
    if (KeineAnzeigen)
        ImmerAnzeigen = false;
}

// --- the store ------------------------------------------------------------------

THintMessage* FindOrAddHintMessage(const QString& text)
{
    // A list made here before the unit's start is deleted by HintDlgsInitialization, and the hints
    // handed out from it go with it.
    if (!HintMessages)
        HintMessages = new THintMessageList;
    const quint32 crc = text.isEmpty() ? 0 : HintTextCRC(text);
    for (int i = 0; i < HintMessages->Count(); ++i)
        if (THintMessage* hint = HintMessages->Hint(i); hint && hint->TextCRC == crc)
            return hint;
    auto* hint = new THintMessage;
    hint->SetText(text);
    HintMessages->Add(hint);
    return hint;
}

QString HintFilePath()
{
    if (!HintFileOverride().isEmpty())
        return HintFileOverride();
    return UserDataFolder() + QLatin1Char('/') + ProgramBaseName() + QStringLiteral(".hnt");
}

void SetHintFilePath(const QString& path)
{
    // Takes effect at the next read or write; the list in memory is not reloaded.
    HintFileOverride() = path;
}

namespace {

// The list of the file, or none when it holds none.
THintMessageList* ReadHintFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Die Hinweisdatei kann nicht geöffnet werden: ") + path);
    TQivWriteReader reader(&file, false);
    TQivPersistent* object = reader.ReadObject();
    if (auto* list = dynamic_cast<THintMessageList*>(object))
        return list;
    delete object;
    return nullptr;
}

// An unreadable file is kept beside as ".defekt"; every hint shows again.
void SetAsideDamagedFile(const QString& path)
{
    const QString aside = path + QStringLiteral(".defekt");
    // QFile::rename does not overwrite, so an earlier copy has to go first.
    QFile::remove(aside);
    if (!QFile::rename(path, aside))
        QFile::remove(path);
}

} // namespace

void HintDlgsInitialization()
{
    WriteLog(QStringLiteral("HintDlgs Initialization"), llInfo);
    RegisterStreamClass(THintMessage::StaticClass);
    RegisterStreamClass(THintMessageList::StaticClass);
    delete HintMessages;
    HintMessages = nullptr;
    const QString path = HintFilePath();
    if (QFileInfo::exists(path)) {
        try {
            HintMessages = ReadHintFile(path);
        } catch (const std::exception& e) {
            WriteLog(QStringLiteral("Hinweisdatei nicht lesbar: ") + ExceptionMessage(e), llWarnung);
        }
        // ReadHintFile has closed the file by now, which Windows needs before a rename.
        if (!HintMessages)
            SetAsideDamagedFile(path);
    }
    if (!HintMessages)
        HintMessages = new THintMessageList;
}

bool SaveHintMessages()
{
    if (!HintMessages)
        return false;
    const QString path = HintFilePath();
    try {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // Writing to memory first means that a failure while serialising leaves the old file
            // untouched.
            TQivWriteReader writer(&buffer, false);
            writer.WriteObject(HintMessages);
        }
        EnsureFolder(QFileInfo(path).absolutePath());
        SaveFileAtomically(path, buffer.data());
        return true;
    } catch (const std::exception& e) {
        // The run's changes are lost; nothing else is harmed.
        WriteLog(QStringLiteral("Hinweisdatei nicht geschrieben: ") + ExceptionMessage(e), llWarnung);
        return false;
    }
}

void HintDlgsFinalization()
{
    // Has to come before the delete; a failure is already logged there, so the result is not
    // needed.
    SaveHintMessages();
    delete HintMessages;
    HintMessages = nullptr;
    WriteLog(QStringLiteral("HintDlgs Finalization"), llInfo);
}
