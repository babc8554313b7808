// Builds the sample pools the program ships from their JSON sources:
//   hubrin_datagen <source folder> <base folder>
// and the roof-window catalogue beside the program:
//   hubrin_datagen --orvia <source file> <catalogue file>
// The source folder mirrors the layer folder: every "*.json" becomes the pool
// file of that name, "_ordner.json" describes its folder. Beside every pool
// file and folder go a ".txt" with its description and a ".jpg" preview;
// "grafiken" of a source are drawn into "Grafiken". Any fault stops the build
// with the source and the JSON path.
#include "datagen/OrviaKatalogQuelle.h"
#include "datagen/SampleKeys.h"
#include "datagen/Texturen.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPool.h"
#include "datapool/vubPoolJson.h"
#include "datapool/vubProzessoren.h"
#include "datapool/vubVariants.h"
#include "foundation/Journal.h"
#include "foundation/SettingsStore.h"
#include "foundation/UnitStartup.h"
#include "startup/CoreUnits.h"

#include <QCoreApplication>
#include <QDir>
#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <cstdio>
#include <cstring>
#include <fstream>

using json = nlohmann::ordered_json;

namespace {

// Carries a finished message from any step up to `main`, which prints it and ends with 1. A
// thrower therefore puts the file or source name into the text itself.
struct Fehler {
    QString text;
};

json readJson(const QString& path)
{
    // `encodeName` converts the path into the encoding the system uses for file names, which a
    // standard stream expects.
    std::ifstream in(QFile::encodeName(path).toStdString());
    if (!in)
        throw Fehler{path + QStringLiteral(": kann nicht gelesen werden")};
    try {
        return json::parse(in);
    } catch (const std::exception& e) {
        // The parser's own text is kept because it names the position of the fault; the path in
        // front tells which source it was.
        throw Fehler{path + QStringLiteral(": ") + QString::fromUtf8(e.what())};
    }
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    // `QSaveFile` writes to a temporary file and replaces the target only on `commit`. A failed or
    // short write thus leaves an existing file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw Fehler{path + QStringLiteral(": kann nicht geschrieben werden")};
}

// An unreadable file gives the same empty array as an empty one, so the result suits a comparison
// but not a test for existence.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A missing "farbe" falls back to the default, while a text that is no colour stops the build.
// Also used for the single entries of "grafiken", each with a colour of its own.
QColor colour(const json& doc, const QString& source)
{
    const QColor c(QString::fromStdString(doc.value("farbe", std::string("#9a4a2f"))));
    if (!c.isValid())
        throw Fehler{source + QStringLiteral(": /farbe: keine Farbe")};
    return c;
}

// A preview: rows of tiles in the colour, drawn without fonts so that every
// machine draws the same bytes.
QImage drawPicture(const QColor& farbe, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(236, 240, 244));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const int rows = 6;
    // Must not become 0, or the inner loop would never advance, so the width has to be at least 8.
    // The callers pass 160 and 240, giving tiles of 20 and 30.
    const int tile = width / 8;
    for (int r = 0; r < rows; ++r) {
        // The rows fill the middle three fifths. At height 120 they start at 24 and follow every
        // 12 pixels, the last one at 84.
        const int y = height / 5 + r * (height * 3 / 5) / rows;
        // Even rows begin half a tile outside the picture and odd rows at 0, which staggers the
        // joints. With tiles of 20 the starts are -10 and 0.
        for (int x = (r % 2) * tile / 2 - tile / 2; x < width; x += tile) {
            p.setBrush(r % 2 ? farbe : farbe.darker(115));
            p.setPen(farbe.darker(160));
            // Two pixels higher than the row distance, so each row is overlapped by the next and
            // no gap shows between them.
            p.drawRoundedRect(QRect(x, y, tile - 2, (height * 3 / 5) / rows + 2), 4, 4);
        }
    }
    p.setPen(QPen(QColor(60, 60, 60), 3));
    // Two lines from the sides at the top of the rows to the middle near the upper edge form the
    // gable.
    p.drawLine(0, height / 5, width / 2, 4);
    p.drawLine(width / 2, 4, width, height / 5);
    p.end();
    return image;
}

// The picture is encoded in memory first, so a failing encoder is noticed before the target is
// touched.
void writeImage(const QString& path, const QImage& image, const char* format)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, format, 90))
            throw Fehler{path + QStringLiteral(": Bild kann nicht geschrieben werden")};
    }
    writeBytes(path, bytes);
}

// The description and preview beside a pool file or folder.
void writeCompanions(const json& doc, const QString& source, const QString& stem)
{
    // The description is a list of lines, joined with CR LF and closed by one more. Without the
    // key no text file is written, whereas the preview is always made.
    if (doc.contains("beschreibung")) {
        QStringList lines;
        for (const auto& line : doc["beschreibung"])
            lines << QString::fromStdString(line.get<std::string>());
        writeBytes(stem + QStringLiteral(".txt"), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }
    writeImage(stem + QStringLiteral(".jpg"), drawPicture(colour(doc, source), 160, 120), "JPG");
}

void writeGraphics(const json& doc, const QString& source, const QString& layer)
{
    if (!doc.contains("grafiken"))
        return;
    QDir().mkpath(layer + QStringLiteral("/Grafiken"));
    for (const auto& g : doc["grafiken"]) {
        const QString name = QString::fromStdString(g.value("datei", std::string()));
        // Only a bare name with the ending ".png" in lower case is accepted, so each drawing lands
        // directly in "Grafiken" and its name matches the format written.
        if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || !name.endsWith(QStringLiteral(".png")))
            throw Fehler{source + QStringLiteral(": /grafiken: Dateiname \"") + name + QStringLiteral("\" ungültig")};
        writeImage(layer + QStringLiteral("/Grafiken/") + name, drawPicture(colour(g, source), 240, 180), "PNG");
    }
}

// The shared files first: the others refer to their lists.
int rank(const QString& relative)
{
    // Only the file name counts, without its folder and without regard to case.
    const QString name = QFileInfo(relative).fileName().toLower();
    if (name == QStringLiteral("allgemein.json"))
        return 0;
    if (name == QStringLiteral("dachsystemteile.json"))
        return 1;
    return 2;
}

// Objects the sources give no GUID (groups, containers, titles) get one made
// from the source name and their place, so every build writes the same bytes.
void fixGuids(TVubBase* node, const QString& place, const QSet<QString>& seen, int depth = 0)
{
    // A version 5 UUID is a hash of this namespace and a name, so equal places give equal GUIDs in
    // every run. Another namespace would change all GUIDs derived here.
    static const QUuid space(QStringLiteral("{3b0f4d7e-2c1a-4e5b-9f60-7a8b9c0d1e2f}"));
    // Tolerates a null node and stops at 64 levels, which bounds the recursion.
    for (int i = 0; node && depth < 64 && i < node->Count(); ++i) {
        TVubBase* child = node->Child(i);
        // Shared objects are skipped together with everything below them, so this source does not
        // renumber them.
        if (!child || child->GetFlag(vbfShared))
            continue;
        // The place is a path of indexes such as "x.json/pool/2/0". Inserting an entry before
        // others therefore shifts the derived GUIDs of those after it.
        const QString here = place + u'/' + QString::number(i);
        const auto fix = [&](TGUID& guid) {
            // A GUID recorded in `seen` is kept; any other is replaced.
            if (!seen.contains(GUIDToText(guid)))
                guid = QUuid::createUuidV5(space, here);
        };
        if (auto* v = dynamic_cast<TVubVariant*>(child))
            fix(v->GUID);
        else if (auto* l = dynamic_cast<TVubVariantList*>(child))
            fix(l->GUID);
        else if (auto* leistung = dynamic_cast<TVubLeistung*>(child))
            fix(leistung->GUID);
        // Children of other types get no GUID here, but the walk still goes through them to what
        // they contain.
        fixGuids(child, here, seen, depth + 1);
    }
}

void fixAllGuids(const QString& relative, const QSet<QString>& seen)
{
    // The name of each root becomes part of the place, so the same index in two trees does not
    // lead to the same GUID.
    const std::pair<const char*, TVubBase*> roots[] = {
        {"listen", Datenpool.GlobaleVariantenlisten.get()}, {"artikel", Datenpool.Artikelliste.get()},
        {"container", Datenpool.Hauptcontainer.get()},      {"pool", Datenpool.LeistungsPool.get()},
        {"titel", Datenpool.Titel.get()},                   {"texte", Datenpool.Texte.get()},
        {"dokumente", Datenpool.Dokumente.get()},           {"bilder", Datenpool.Bilddefinitionen.get()}};
    for (const auto& [name, root] : roots)
        fixGuids(root, relative + u'/' + QLatin1String(name), seen);
    // `fixGuids` treats only what lies below a root, so the roots that are groups themselves
    // follow here. Their GUID comes from source and group name, with "#" instead of the "/" of the
    // index paths.
    for (TVubBase* root : {Datenpool.GlobaleVariantenlisten.get(), Datenpool.Artikelliste.get(), Datenpool.Titel.get(),
                           Datenpool.Texte.get(), Datenpool.Dokumente.get()})
        if (auto* group = dynamic_cast<TVubVariant*>(root); group && !group->GetFlag(vbfShared))
            group->GUID = QUuid::createUuidV5(QUuid(), relative + u'#' + group->Name);
}

// An empty file of the pool's version, so that the loader merges the shared
// files into the pool the source then fills.
void writeStub(const QString& target, const QString& version)
{
    NewDatenpool();
    // `Extract` takes the model out of its list before it is deleted, so the list keeps no pointer
    // to it. Both model pointers are then cleared for the same reason.
    if (Datenpool.Modell)
        delete Datenpool.GlobaleVariantenlisten->Extract(Datenpool.Modell);
    Datenpool.Modell = nullptr;
    Datenpool.AktuellesModell = nullptr;
    if (!SavePl2(target, version))
        throw Fehler{target + QStringLiteral(": kann nicht geschrieben werden")};
}

void generatePool(const QString& sourcePath, const QString& relative, const QString& layer, QSet<QString>& seen)
{
    const json doc = readJson(sourcePath);
    // Checked before anything is written: a misspelt key stops the build instead of being silently
    // ignored.
    if (const QString unknown = UnknownSampleKey(doc, relative, false); !unknown.isEmpty())
        throw Fehler{unknown};
    const QString version = QString::fromStdString(doc.value("version", std::string("2.28")));
    // Five characters are the ending ".json": "a/b.json" becomes "a/b.pl2" below the layer folder.
    const QString target = layer + u'/' + relative.chopped(5) + QStringLiteral(".pl2");
    QDir().mkpath(QFileInfo(target).path());
    writeStub(target, version);
    if (!LoadPl2(target, QString(), {}, true))
        throw Fehler{relative + QStringLiteral(": die gemeinsamen Dateien laden nicht")};
    // Fills the global pool that the load above has prepared and adds to `seen`; an empty text
    // means success.
    const QString fault = FillPoolFromJson(doc, relative, seen);
    if (!fault.isEmpty())
        throw Fehler{fault};
    // Has to come after the fill, which creates the objects, and before the save, which writes
    // their GUIDs.
    fixAllGuids(relative, seen);
    if (!SavePl2(target, version))
        throw Fehler{target + QStringLiteral(": kann nicht geschrieben werden")};
    // What was written must load back to the same file.
    if (!LoadPl2(target, QString(), {}, true))
        throw Fehler{relative + QStringLiteral(": die geschriebene Datei lädt nicht")};
    // (in a folder beside it: the writer takes its rules from path and name)
    const QString check = QFileInfo(target).path() + QStringLiteral("/.pruefung");
    QDir().mkpath(check);
    const QString again = check + u'/' + QFileInfo(target).fileName();
    // The second file is read only if saving it succeeded, so two unreadable files cannot pass as
    // equal through their empty contents alone.
    const bool same = SavePl2(again, version) && readBytes(again) == readBytes(target);
    // Removed before the result is judged, so the check folder is not left behind when the
    // comparison fails.
    QDir(check).removeRecursively();
    if (!same)
        throw Fehler{relative + QStringLiteral(": die geschriebene Datei lädt nicht zu denselben Daten")};
    writeCompanions(doc, relative, target.chopped(4));
    writeGraphics(doc, relative, layer);
    // The pool is global, so it is emptied before the next source.
    NewDatenpool();
}

void generate(const QString& sourceFolder, const QString& base)
{
    const QString source = QDir(sourceFolder).absolutePath();
    const QString layer = QDir(base).absolutePath() + QStringLiteral("/Tegmora/Schichten/Dach");
    QList<QString> files;
    QDirIterator it(source, {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(source).relativeFilePath(it.next()));
    // The order of a directory walk is not defined; rank and then path give the same sequence on
    // every run.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
    });
    // One set for all sources, passed on from file to file, so GUIDs of earlier sources remain
    // known to later ones.
    QSet<QString> seen;
    for (const QString& relative : files) {
        if (QFileInfo(relative).fileName() == QStringLiteral("_ordner.json")) {
            const QString folder = QFileInfo(relative).path();
            QDir().mkpath(layer + u'/' + folder);
            const json doc = readJson(source + u'/' + relative);
            if (const QString unknown = UnknownSampleKey(doc, relative, true); !unknown.isEmpty())
                throw Fehler{unknown};
            // The folder path itself is the stem, so text and preview lie beside the folder and
            // not in it.
            writeCompanions(doc, relative, layer + u'/' + folder);
            // A covering module's folder: the empty marker file it is found by.
            if (doc.value("prozessor", false))
                writeBytes(layer + u'/' + folder + u'/' + QString::fromLatin1(ProcDllName), QByteArray());
            continue;
        }
        generatePool(source + u'/' + relative, relative, layer, seen);
    }
    // Runs once, after all pools are written; a returned text is a fault and stops the build.
    if (const QString fehler = ErzeugeTexturen(layer); !fehler.isEmpty())
        throw Fehler{fehler};
}

// The catalogue from its source; what was written must read back to the
// same bytes.
void generateOrvia(const QString& sourcePath, const QString& target)
{
    TOrviaKatalogQuelle katalog;
    const QString fault = BaueOrviaKatalog(readJson(sourcePath), katalog);
    if (!fault.isEmpty())
        throw Fehler{sourcePath + QStringLiteral(": ") + fault};
    const QByteArray bytes = OrviaKatalogBytes(katalog);
    // The check takes place in memory, before the target is opened, so a catalogue that fails it
    // does not replace an existing one.
    QBuffer puffer;
    puffer.setData(bytes);
    puffer.open(QIODevice::ReadOnly);
    TQivWriteReader reader(&puffer, false);
    reader.RaiseErrors = true;
    QBuffer wieder;
    wieder.open(QIODevice::WriteOnly);
    {
        TQivWriteReader writer(&wieder, false);
        for (int i = 0; i < 4; ++i) {
            // The catalogue is read as a sequence of four objects, each written again at once in
            // the same order. The pointer frees each object after its turn.
            std::unique_ptr<TQivPersistent> objekt(reader.ReadObject());
            if (!objekt)
                throw Fehler{target + QStringLiteral(": das geschriebene Objekt %1 lädt nicht").arg(i + 1)};
            writer.WriteObject(objekt.get());
        }
    }
    // The inner block above has ended the writer by now, so the comparison sees its complete
    // output.
    if (wieder.data() != bytes)
        throw Fehler{target + QStringLiteral(": die geschriebene Datei lädt nicht zu denselben Daten")};
    QDir().mkpath(QFileInfo(target).path());
    writeBytes(target, bytes);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The option is recognised only with exactly two paths after it; otherwise the call must
    // consist of the two folders. A wrong call returns 2, a failed build 1.
    const bool orvia = argc == 4 && std::strcmp(argv[1], "--orvia") == 0;
    if (argc != 3 && !orvia) {
        std::fprintf(stderr, "Aufruf: hubrin_datagen <Quellordner> <Basisordner>\n"
                             "       hubrin_datagen --orvia <Quelldatei> <Katalogdatei>\n");
        return 2;
    }
    // Settings are held in memory for this run, so the result does not depend on the settings of
    // the user who builds. This has to happen before the units start.
    ReplaceCurrentUserSettings(std::make_unique<MemorySettingsStore>());
    MessageHandler messages;
    QStringList shown;
    // Messages are collected instead of shown, so the build does not wait for anyone. They are
    // printed only after a fault, below its text.
    messages.showMessage = [&](const QString& text) { shown << text; };
    SetMessageHandler(messages);
    // A named object, so the foundation units stay started until `main` returns; a temporary would
    // end them in the same line.
    UnitScope foundation(FoundationUnits());
    StartUnits(CoreUnits());
    try {
        if (orvia)
            generateOrvia(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        else
            generate(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    } catch (const Fehler& f) {
        std::fprintf(stderr, "hubrin_datagen: %s\n", qPrintable(f.text));
        for (const QString& text : shown)
            std::fprintf(stderr, "  %s\n", qPrintable(text));
        return 1;
    }
    return 0;
}
