/*
 * Reads, locates, stores and deduplicates the pictures of the data pool, and holds the pool's
 * script units and name and GUID lookups. A picture comes either as bytes embedded in an old
 * record or as a stored name; GetPicture turns a name into a graphic on first use and keeps it in
 * Grafik. Resolving tries the stored name below the picture folder first, then searches from the
 * folder of the loaded pool file. The global Datenpool supplies these folders, the picture
 * definitions and the index that the GUID lookup walks, so the index must be rebuilt after the
 * definitions change. Saving writes only a file name, which is why a picture in memory is exported
 * before its record is written.
 */
#include "datapool/vubPicture.h"

#include "datapool/vubPool.h"
#include "datapool/vubVariants.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>
#include <QtEndian>

QIV_DEFINE_CLASS(TVubPicture);
QIV_DEFINE_CLASS(TVubScriptUnit);
QIV_DEFINE_CLASS(TVubTextObjekt);

namespace {

// The name handed to QImage to force one decoder. A null result, for a value outside the enum,
// leaves the choice to Qt.
const char* formatOf(TGrafikArt art)
{
    switch (art) {
    case TGrafikArt::Bitmap:
        return "BMP";
    case TGrafikArt::Icon:
        return "ICO";
    case TGrafikArt::Jpeg:
        return "JPG";
    }
    return nullptr;
}

std::unique_ptr<TVubGrafik> makeGrafik(TGrafikArt art, const QByteArray& bytes)
{
    auto grafik = std::make_unique<TVubGrafik>();
    grafik->Art = art;
    grafik->Daten = bytes;
    // A failed decode is not an error here: Bild stays null while Daten keeps the bytes, so the
    // graphic can still be exported and compared.
    grafik->Bild.loadFromData(bytes, formatOf(art));
    return grafik;
}

// The position in the message is where the reader stands when the check fails, which may be behind
// header bytes already read, not at the start of the picture.
[[noreturn]] void badPicture(TQivWriteReader& reader, const char* what)
{
    throw EReadError(Format(QStringLiteral("Ungültiges eingebettetes Bild (%s) @ Pos=%d/%d"),
                            {QString::fromLatin1(what), reader.Position(), reader.Size()}));
}

// A bitmap file: "BM", then its total length.
QByteArray readBitmap(TQivWriteReader& reader)
{
    // Measured before the header is read, so it can be compared directly with the total length in
    // the file, which counts the header too.
    const qint64 left = reader.Size() - reader.Position();
    if (left < 14)
        badPicture(reader, "Bitmap");
    const QByteArray head = reader.ReadBytes(6);
    const quint32 size = qFromLittleEndian<quint32>(head.constData() + 2);
    // The lower bound of 14 keeps size - 6 from wrapping around, as both are unsigned. With size
    // 70, the 6 bytes already read are followed by 64 more, and the reader ends exactly behind the
    // picture.
    if (head[0] != 'B' || head[1] != 'M' || size < 14 || size > quint64(left))
        badPicture(reader, "Bitmap");
    return head + reader.ReadBytes(size - 6);
}

// An icon file: the directory, then the images it points to.
QByteArray readIcon(TQivWriteReader& reader)
{
    const qint64 left = reader.Size() - reader.Position();
    if (left < 6)
        badPicture(reader, "Icon");
    QByteArray bytes = reader.ReadBytes(6);
    const quint16 reserved = qFromLittleEndian<quint16>(bytes.constData());
    const quint16 type = qFromLittleEndian<quint16>(bytes.constData() + 2);
    const quint16 count = qFromLittleEndian<quint16>(bytes.constData() + 4);
    // Six header bytes plus 16 per entry: two images give 38. The reader must hold the whole
    // directory before the entries are looked at.
    const qint64 dirEnd = 6 + qint64(count) * 16;
    if (reserved != 0 || type != 1 || dirEnd > left)
        badPicture(reader, "Icon");
    bytes += reader.ReadBytes(dirEnd - 6);
    // The icon has no total length, so it is taken from the image that ends last. With a directory
    // end of 38 and images at 38 (100 bytes) and 138 (50 bytes), end becomes 188 and 150 more
    // bytes are read. Images may stand in any order, and starting at dirEnd keeps the final read
    // from being negative.
    qint64 end = dirEnd;
    for (int i = 0; i < count; ++i) {
        const char* entry = bytes.constData() + 6 + i * 16;
        // Widened to 64 bits before the addition below, so that a huge offset and length cannot
        // wrap around to a small end and pass the check.
        const qint64 length = qFromLittleEndian<quint32>(entry + 8);
        const qint64 offset = qFromLittleEndian<quint32>(entry + 12);
        end = std::max(end, offset + length);
    }
    if (end > left)
        badPicture(reader, "Icon");
    return bytes + reader.ReadBytes(end - dirEnd);
}

// Stored names use backslashes on every platform; paths used for file access in this code use
// forward slashes.
QString toStored(QString path)
{
    return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

bool isFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// path lies in folder or below it.
bool isInside(const QString& path, const QString& folder)
{
    const QString p = QDir::cleanPath(path);
    const QString f = QDir::cleanPath(folder);
    // The added slash makes the match end at a folder boundary: "/a/bc" is not inside "/a/b".
    return p == f || p.startsWith(f + QLatin1Char('/'));
}

void collectPictures(const TVubBase* node, QList<TVubPicture*>& out)
{
    for (int i = 0; i < node->Count(); ++i) {
        TVubBase* child = node->Child(i);
        if (!child)
            continue;
        // A picture is listed before its own children, and the walk goes on below it, so nested
        // pictures are found as well.
        if (auto* picture = dynamic_cast<TVubPicture*>(child))
            out.append(picture);
        collectPictures(child, out);
    }
}

TVubGrafik placeholder(const QString& missing)
{
    const QString line1 = Translate(QStringLiteral("Kann die Datei nicht finden"));
    const QString line2 = Format(QStringLiteral("\"%s\"!"), {missing});
    TVubGrafik grafik;
    grafik.Art = TGrafikArt::Bitmap;
    grafik.Platzhalter = true;
    // Text needs the font database of a GUI application; without one the
    // placeholder is a plain white bitmap.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QFont font;
        const QFontMetrics metrics(font);
        const int h = std::max(1, metrics.height());
        const int w = std::max({1, metrics.horizontalAdvance(line1), metrics.horizontalAdvance(line2)});
        grafik.Bild = QImage(w, 2 * h, QImage::Format_RGB32);
        grafik.Bild.fill(Qt::white);
        // The painter lives only in this block, so painting has ended before the image is saved
        // below.
        QPainter painter(&grafik.Bild);
        painter.setFont(font);
        painter.setPen(Qt::red);
        painter.drawText(QRect(0, 0, w, h), Qt::AlignLeft | Qt::AlignTop, line1);
        painter.drawText(QRect(0, h, w, h), Qt::AlignLeft | Qt::AlignTop, line2);
    } else {
        grafik.Bild = QImage(16, 16, QImage::Format_RGB32);
        grafik.Bild.fill(Qt::white);
    }
    // Daten gets the BMP bytes of the drawn image, so a placeholder is not empty and reports
    // ".bmp". Only the Platzhalter flag tells it from a loaded picture.
    QBuffer buffer(&grafik.Daten);
    buffer.open(QIODevice::WriteOnly);
    grafik.Bild.save(&buffer, "BMP");
    return grafik;
}

} // namespace

QString TVubGrafik::Extension() const
{
    if (IsEmpty())
        return {};
    switch (Art) {
    case TGrafikArt::Bitmap:
        return QStringLiteral(".bmp");
    case TGrafikArt::Icon:
        return QStringLiteral(".ico");
    case TGrafikArt::Jpeg:
        return QStringLiteral(".jpg");
    }
    return {};
}

// Each branch must consume exactly the bytes of its record, because the caller goes on reading the
// next field from there. Kind 3 gives an empty graphic, whereas an unknown kind gives null and
// consumes nothing beyond the kind itself.
std::unique_ptr<TVubGrafik> ReadLegacyGrafik(TQivWriteReader& reader)
{
    switch (reader.ReadInteger()) {
    case 1:
        return makeGrafik(TGrafikArt::Bitmap, readBitmap(reader));
    case 2:
        return makeGrafik(TGrafikArt::Icon, readIcon(reader));
    case 3:
        return std::make_unique<TVubGrafik>();
    case 4: {
        const qint32 length = reader.ReadInteger();
        if (length < 0)
            badPicture(reader, "JPEG");
        return makeGrafik(TGrafikArt::Jpeg, reader.ReadBytes(length));
    }
    default:
        return nullptr;
    }
}

std::unique_ptr<TVubGrafik> GrafikFromBytes(const QByteArray& bytes, const QString& extension)
{
    const QString ext = extension.toLower();
    // Jpeg is also the kind for unknown extensions, and for a missing one unless the bytes start
    // with "BM".
    TGrafikArt art = TGrafikArt::Jpeg;
    if (ext == QLatin1String(".bmp") || (ext.isEmpty() && bytes.startsWith("BM")))
        art = TGrafikArt::Bitmap;
    else if (ext == QLatin1String(".ico"))
        art = TGrafikArt::Icon;
    auto grafik = makeGrafik(art, bytes);
    // The extension may not fit the content. A PNG named ".jpg" fails in the JPEG decoder and is
    // then recognised by its content; Art stays Jpeg, so Extension still answers ".jpg".
    if (grafik->Bild.isNull())
        grafik->Bild.loadFromData(bytes);
    return grafik;
}

// --- paths -----------------------------------------------------------------------

QString PictureFolderBase()
{
    // Without a base folder there is no picture folder (never the file-system root).
    if (Datenpool.Basisverzeichnis.isEmpty())
        return {};
    return QDir::cleanPath(JoinStoredPath(Datenpool.Basisverzeichnis, SchichtenVerzeichnis));
}

QString PoolFileFolder()
{
    // Without a loaded file the result must be empty, because absolutePath of an empty name would
    // give the current directory.
    if (Datenpool.GeladeneDatei.isEmpty())
        return {};
    return QFileInfo(QString(Datenpool.GeladeneDatei).replace(QLatin1Char('\\'), QLatin1Char('/'))).absolutePath();
}

bool IsSafeStoredPath(const QString& path)
{
    // A colon is refused anywhere in the name, not just after a drive letter. A single leading
    // separator passes, since JoinStoredPath and SearchFile strip it.
    if (path.contains(QLatin1Char(':')) || path.startsWith(QLatin1String("\\\\")) || path.startsWith(QLatin1String("//")))
        return false;
    const QStringList parts = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    // Whole components are compared, so a name such as "a..b.jpg" is accepted while
    // "Grafik\..\x.jpg" is refused.
    return !parts.contains(QStringLiteral(".."));
}

// Separators at the seam are collapsed: "D:/Pool/" and "\Grafik\Bild1.bmp" give
// "D:/Pool/Grafik/Bild1.bmp". With an empty folder the result is a relative path, so callers check
// for a missing folder themselves.
QString JoinStoredPath(const QString& folder, const QString& stored)
{
    QString rest = QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    QString base = folder;
    while (base.endsWith(QLatin1Char('/')) || base.endsWith(QLatin1Char('\\')))
        base.chop(1);
    if (base.isEmpty())
        return rest;
    return rest.isEmpty() ? base : base + QLatin1Char('/') + rest;
}

QString RealFileBelow(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return {};
    // Both sides are compared with links followed, so a link inside the folder that leads out of
    // it is rejected. canonicalFilePath is empty for something that does not exist, which covers a
    // missing folder and a missing file.
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    if (root.isEmpty() || real.isEmpty() || !real.startsWith(root + QLatin1Char('/')) || !info.isFile())
        return {};
    return real;
}

// Resolves one component per call: the first is matched against the entries of folder, and the
// remainder is searched below each matching directory.
QString SearchFile(const QString& folder, const QString& path)
{
    if (!IsSafeStoredPath(path))
        return {};
    QString rest = QString(path).replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (rest.startsWith(QLatin1Char('\\')))
        rest.remove(0, 1);
    const qsizetype cut = rest.indexOf(QLatin1Char('\\'));
    const QString first = cut < 0 ? rest : rest.left(cut);
    const QString remainder = cut < 0 ? QString() : rest.mid(cut + 1);
    if (first.isEmpty())
        return {};
    const QDir dir(folder);
    if (!remainder.isEmpty()) {
        for (const QString& entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
            if (entry.compare(first, Qt::CaseInsensitive) == 0) {
                // On a case-sensitive file system "Grafik" and "GRAFIK" can both match. A
                // directory without the remainder does not end the search; the next match is
                // tried.
                const QString found = SearchFile(folder + QLatin1Char('/') + entry, remainder);
                if (!found.isEmpty())
                    return found;
            }
        return {};
    }
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (entry.compare(first, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + entry;
    return {};
}

// --- TVubPicture -------------------------------------------------------------------

TVubPicture::TVubPicture()
{
    setDefaults();
}

void TVubPicture::setDefaults()
{
    // The default name is the translated word that SetDatei compares with to see whether the name
    // is still untouched.
    Name = Translate(QStringLiteral("Bild"));
    Datei.clear();
    Grafik.reset();
    CreateGUIDCompat(GUID);
}

bool TVubPicture::Init()
{
    if (!inherited::Init())
        return false;
    setDefaults();
    return true;
}

void TVubPicture::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    Name = reader.ReadString();
    Grafik.reset();
    Datei.clear();
    // Version 2 records hold a file name here, older ones the graphic itself. The GUID follows
    // from version 1 on; a version 0 picture gets a new one with every load, so references cannot
    // rely on it.
    if (v >= 2)
        Datei = reader.ReadString();
    else
        Grafik = ReadLegacyGrafik(reader);
    if (v >= 1)
        GUID = ReadGUID(reader);
    else
        CreateGUIDCompat(GUID);
    SetModified(false);
}

void TVubPicture::Save(TQivWriteReader& writer)
{
    // Must run before the fields are written, because a successful export fills Datei. If nothing
    // is exported, an empty name is written and the bytes are not in the record.
    if (Grafik && Datei.isEmpty())
        exportGrafik();
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteString(Name);
    writer.WriteString(Datei);
    WriteGUID(writer, GUID);
}

// Writes the graphic to the first free "BildN" name in the subfolder Grafik and points Datei
// there. Save calls it only with Grafik set and Datei empty, so the extension comes from the
// graphic.
void TVubPicture::exportGrafik()
{
    // Only the pool writer names a folder; a placeholder is never written.
    const QString poolFolder = Datenpool.BildExportOrdner;
    if (poolFolder.isEmpty() || Grafik->Platzhalter || Grafik->Daten.isEmpty())
        return;
    const QString folder = JoinStoredPath(poolFolder, QStringLiteral("Grafik"));
    if (!QDir().mkpath(folder))
        return;
    const QString extension = GetPictureExtension();
    // With Bild1.jpg and Bild2.jpg present, the next JPEG becomes Bild3.jpg; a Bild3.bmp would not
    // be in its way, as the extension is part of the name tested.
    for (int i = 1; i < 1000000; ++i) {
        const QString name = QStringLiteral("Bild") + QString::number(i) + extension;
        const QString path = folder + QLatin1Char('/') + name;
        if (QFileInfo::exists(path))
            continue;
        // QSaveFile puts the file in place only on commit, so a failed write leaves no partial
        // picture. Datei is set after that and thus names a complete file; a later Save then finds
        // it filled and does not export again.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(Grafik->Daten) != Grafik->Daten.size() || !file.commit())
            throw EWriteError(Format(QStringLiteral("Das Bild kann nicht nach %s geschrieben werden"), {path}));
        Datei = QStringLiteral("Grafik\\") + name;
        return;
    }
}

QString TVubPicture::GetText(int index) const
{
    return index <= 0 ? Name : QString();
}

TVubBase* TVubPicture::Clone() const
{
    // The cast is unchecked: the inherited Clone must give an object of this same class, or null.
    auto* copy = static_cast<TVubPicture*>(inherited::Clone());
    if (copy) {
        copy->Name = Name;
        copy->Datei = Datei;
    }
    return copy;
}

void TVubPicture::SetDatei(const QString& file)
{
    QString result = file;
    const QString folder = PoolFileFolder();
    if (!folder.isEmpty()) {
        const QString normal = QString(file).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (normal.startsWith(folder, Qt::CaseInsensitive))
            result = toStored(normal.mid(folder.size()));
    }
    // Setting the same file again keeps the loaded graphic and does not mark the picture as
    // modified.
    if (result == Datei)
        return;
    Datei = result;
    // The name follows the file only while it is still the default; a name given by the user of
    // the picture is kept.
    if (Name == Translate(QStringLiteral("Bild")))
        Name = QFileInfo(QString(Datei).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    // Dropped so that the next GetPicture loads the new file instead of returning the old graphic.
    Grafik.reset();
    SetModified(true);
}

// First takes Datei as it stands, then searches from the pool file's folder with ever shorter
// names. A search hit is written back to Datei, so this call can mark the picture as modified.
QString TVubPicture::ResolvePictureFile()
{
    if (Datei.isEmpty() || !IsSafeStoredPath(Datei))
        return {};
    const QString base = PictureFolderBase();
    if (base.isEmpty())
        return {};
    if (!RealFileBelow(JoinStoredPath(base, Datei), base).isEmpty())
        return Datei;
    const QString folder = PoolFileFolder();
    // The search never leaves the picture folder.
    if (folder.isEmpty() || !isInside(folder, base))
        return {};
    for (int attempt = 1; attempt <= 2; ++attempt) {
        QString rest = Datei;
        if (attempt == 2) {
            QString kept;
            for (QChar c : rest)
                if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-'
                    || c == u'.' || c == u'/' || c == u'\\' || c == u'_')
                    kept += c;
            rest = kept;
        }
        rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
        // Leading folders are dropped one at a time: "Alt\Grafik\a.jpg", then "Grafik\a.jpg", then
        // "a.jpg". The longest tail that exists wins; an empty rest means that this round found
        // nothing.
        while (!rest.isEmpty() && !isFile(SearchFile(folder, rest))) {
            const qsizetype cut = rest.indexOf(QLatin1Char('\\'));
            rest = cut < 0 ? QString() : rest.mid(cut + 1);
        }
        if (rest.isEmpty())
            continue;
        const QString found = SearchFile(folder, rest);
        // A hit that leads out of the picture folder through a link does not count, and the next
        // round is tried.
        if (!RealFileBelow(found, base).isEmpty()) {
            // Relative to the picture folder, as written on disk.
            const QString name = toStored(QDir::cleanPath(found).mid(base.size()));
            // The new name starts with a backslash: for base "/d/S" and the file "/d/S/P/a.jpg" it
            // is "\P\a.jpg". JoinStoredPath strips that separator when the name is used.
            if (Datei != name) {
                Datei = name;
                SetModified(true);
            }
            return name;
        }
    }
    return {};
}

// The returned reference is owned by this picture and ends when Grafik is replaced, as SetDatei,
// Load and Init do.
const TVubGrafik& TVubPicture::GetPicture()
{
    if (Grafik)
        return *Grafik;
    const QString name = ResolvePictureFile();
    const QString path = name.isEmpty() ? QString() : RealFileBelow(JoinStoredPath(PictureFolderBase(), name),
                                                                     PictureFolderBase());
    if (!path.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            Grafik = GrafikFromBytes(file.readAll(), QLatin1Char('.') + QFileInfo(path).suffix());
            return *Grafik;
        }
    }
    // The placeholder is kept like a loaded graphic, so a file that turns up later is not noticed
    // until Grafik is reset.
    Grafik = std::make_unique<TVubGrafik>(placeholder(toStored(PictureFolderBase()) + Datei));
    return *Grafik;
}

QString TVubPicture::GetPictureExtension() const
{
    // Looks only at the exact stored name, without the tolerant search, and so changes nothing. If
    // that file is not there, the loaded graphic decides; with neither, the result is empty.
    if (!Datei.isEmpty() && IsSafeStoredPath(Datei) && !PictureFolderBase().isEmpty()) {
        const QString path = JoinStoredPath(PictureFolderBase(), Datei);
        if (!RealFileBelow(path, PictureFolderBase()).isEmpty())
            return QLatin1Char('.') + QFileInfo(path).suffix();
    }
    return Grafik ? Grafik->Extension() : QString();
}

// --- pool routines ---------------------------------------------------------------

void RebuildPictureIndex()
{
    // The index holds plain pointers into the definitions and owns nothing. It is cleared even
    // when there are no definitions, so no old pointers remain.
    Datenpool.Bildindex.clear();
    if (Datenpool.Bilddefinitionen)
        collectPictures(Datenpool.Bilddefinitionen.get(), Datenpool.Bildindex);
}

void RegisterPicture(TVubPicture*& picture)
{
    if (!picture)
        return;
    // Rebuilt first so that the comparison below sees just the pictures now in the definitions.
    RebuildPictureIndex();
    const QByteArray bytes = picture->GetPicture().Daten;
    for (TVubPicture* known : Datenpool.Bildindex) {
        // Comparing bytes loads every known picture until one matches, which can mean many file
        // reads. The test for the same pointer keeps a picture that is already registered from
        // matching itself and being deleted.
        if (known != picture && known->GetPicture().Daten == bytes) {
            // The caller's pointer is redirected to the known picture. Other copies of the old
            // pointer are invalid from here on, and the GUID to refer to is the known picture's,
            // so it must be read after this call.
            delete picture;
            picture = known;
            return;
        }
    }
    if (!Datenpool.Bilddefinitionen)
        Datenpool.Bilddefinitionen = std::make_unique<TVubBase>();
    // A picture that already has an owner in the definitions is not added a second time, which
    // would give it two places in the tree.
    if (!Datenpool.Bilddefinitionen->FindOwnerOf(picture))
        Datenpool.Bilddefinitionen->Add(picture);
    if (!Datenpool.Bildindex.contains(picture))
        Datenpool.Bildindex.append(picture);
}

TVubPicture* FindPictureByGUID(const TGUID& guid)
{
    // Sees only what is in the index, and the first match wins if two pictures share a GUID.
    for (TVubPicture* picture : Datenpool.Bildindex)
        if (picture && picture->GUID == guid)
            return picture;
    return nullptr;
}

// --- script units ------------------------------------------------------------------

void TVubScriptUnit::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // The order and the packed form of Text must match Save. The fields are set directly rather
    // than through the setters, and the flag is cleared last, so a unit just loaded counts as
    // unmodified.
    Name = reader.ReadString();
    Text = reader.ReadPackedString();
    SetModified(false);
}

void TVubScriptUnit::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteString(Name);
    writer.WritePackedString(Text);
}

QString TVubScriptUnit::GetText(int index) const
{
    return index <= 0 ? Name : QString();
}

TVubBase* TVubScriptUnit::Clone() const
{
    auto* copy = static_cast<TVubScriptUnit*>(inherited::Clone());
    if (copy) {
        // The setters are virtual, so an override in a derived class also runs for the copy.
        copy->SetName(Name);
        copy->SetText(Text);
    }
    return copy;
}

void TVubScriptUnit::SetName(const QString& text)
{
    // Only a real change marks the unit as modified; setting the same text again has no effect.
    if (Name != text) {
        Name = text;
        SetModified(true);
    }
}

void TVubScriptUnit::SetText(const QString& text)
{
    if (Text != text) {
        Text = text;
        SetModified(true);
    }
}

// --- lookups -----------------------------------------------------------------------

namespace {

// Gives a reference so that the lookups need no null check of their own; the function name passed
// in goes into the message.
const TVubBase& globalLists(const char* function)
{
    if (!Datenpool.GlobaleVariantenlisten)
        throw Exception(Translate(QString::fromLatin1(function) + QStringLiteral(" can't get Variantlist cause gvl is NIL")));
    return *Datenpool.GlobaleVariantenlisten;
}

} // namespace

TVubVariantList* GetVariantlistByName(const QString& name)
{
    const TVubBase& lists = globalLists("GetVariantlistByName");
    // Only direct entries are looked at, not nested ones. Entries of other classes are skipped,
    // and of several lists with the same name the first is returned.
    for (int i = 0; i < lists.Count(); ++i)
        if (auto* list = dynamic_cast<TVubVariantList*>(lists.Items(i));
            list && list->Name.compare(name, Qt::CaseInsensitive) == 0)
            return list;
    return nullptr;
}

// Unlike a missing set of lists, which raises, an unknown GUID gives null, so callers must check
// the result.
TVubVariantList* GetVariantlistById(const TGUID& guid)
{
    const TVubBase& lists = globalLists("GetVariantlistById");
    for (int i = 0; i < lists.Count(); ++i)
        if (auto* list = dynamic_cast<TVubVariantList*>(lists.Items(i)); list && list->GUID == guid)
            return list;
    return nullptr;
}

TVubVariant* FindVariantByName(const TVubBase* list, const QString& name)
{
    // A missing list counts as one without a match, so the result of GetVariantlistByName can be
    // passed on unchecked.
    if (!list)
        return nullptr;
    for (int i = 0; i < list->Count(); ++i)
        if (auto* variant = dynamic_cast<TVubVariant*>(list->Items(i));
            variant && variant->Name.compare(name, Qt::CaseInsensitive) == 0)
            return variant;
    return nullptr;
}
