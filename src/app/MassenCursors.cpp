/*
 * Keeps a table from slot number to mouse cursor, filled from XPM pictures in the program's
 * resources. LoadCustomCursors walks a fixed list of slots and has LoadCursorResource build each
 * cursor, which takes its hot spot from the text of the picture file. ScreenCursor,
 * HasScreenCursor and SetScreenCursor work on the same table, so a cursor set later replaces the
 * loaded one.
 */
#include "app/MassenCursors.h"

#include <QFile>
#include <QHash>
#include <QPixmap>
#include <QRegularExpression>

namespace {

QHash<int, QCursor>& cursors()
{
    // Created on the first call, so no table exists before one is asked for.
    static QHash<int, QCursor> table;
    return table;
}

struct CursorSlot {
    int slot;
    const char* name;
    const char* alternative;
};

// Slot 34 is not loaded; 11 and 25 hold the same cursor.
const CursorSlot kSlots[] = {
    {1, "FADENKREUZ", nullptr}, {2, "DREHEN", nullptr}, {3, "GETZOOMRECT", nullptr},
    {4, "MOVEZOOMRECT", nullptr}, {5, "MESSEN", nullptr}, {6, "HPM2P", nullptr}, {7, "HPSF", nullptr},
    {8, "HPSS", nullptr}, {9, "F3PD", nullptr}, {10, "F3PW", nullptr}, {11, "HPINF", nullptr},
    {12, "MOVEPOINT", nullptr}, {13, "DREHEFLAECHE", nullptr}, {14, "HPRSP3F", nullptr}, {16, "HPLM", nullptr},
    {15, "PUNKTAUFKANTE", nullptr}, {17, "FREIERGRUNDRISS", nullptr}, {18, "HPREL", nullptr},
    {19, "HAUSDREHEN", nullptr}, {20, "GLBLICKPUNKT", nullptr}, {22, "RINNEABLAUF", nullptr},
    {23, "RINNEHOCHPUNKT", nullptr}, {21, "HPZ2P", nullptr}, {24, "HAUSSCHIEBEN", nullptr},
    {25, "HPINF", nullptr}, {26, "CRHLPARA", "CLHLPARA"}, {27, "CRHLWINK", nullptr}, {28, "HPL", nullptr},
    {29, "HPKOORD", nullptr}, {30, "CRHP", nullptr}, {31, "CRHL2F", nullptr}, {32, "CRPINEBENE", nullptr},
    {33, "CRRAEUME", nullptr}, {35, "MASSLINIE", nullptr}, {36, "MKWAAGERECHT", nullptr},
    {37, "MKSENKRECHT", nullptr}, {38, "MOVE", nullptr}, {39, "FINP", nullptr}, {40, "INSERTLINES2D", nullptr},
    {41, "TRAUFVERSATZ", nullptr},
};

// Looks in the first 4096 bytes for a quoted string of six numbers and takes the last two: "32 32
// 3 1 7 9" gives (7, 9). With four numbers nothing matches, and a 32 x 32 picture gets its centre,
// (16, 16).
QPoint HotSpot(const QString& fileName, const QPixmap& picture)
{
    QFile f(fileName);
    if (f.open(QIODevice::ReadOnly)) {
        static const QRegularExpression values(QStringLiteral("\"\\s*\\d+\\s+\\d+\\s+\\d+\\s+\\d+\\s+(\\d+)\\s+(\\d+)\\s*\""));
        const QRegularExpressionMatch m = values.match(QString::fromLatin1(f.read(4096)));
        if (m.hasMatch())
            return {m.captured(1).toInt(), m.captured(2).toInt()};
    }
    return {picture.width() / 2, picture.height() / 2};
}

} // namespace

QCursor LoadCursorResource(const QString& name, bool* found)
{
    const QString fileName = QStringLiteral(":/cursors/") + name + QStringLiteral(".xpm");
    QPixmap picture;
    const bool ok = QFile::exists(fileName) && picture.load(fileName);
    if (found)
        *found = ok;
    if (!ok)
        return QCursor(Qt::CrossCursor);
    const QPoint hot = HotSpot(fileName, picture);
    return QCursor(picture, hot.x(), hot.y());
}

void LoadCustomCursors()
{
    for (const CursorSlot& s : kSlots) {
        bool found = false;
        QCursor cursor = LoadCursorResource(QLatin1String(s.name), &found);
        // The second call overwrites found and cursor; if it fails too, the cross remains.
        if (!found && s.alternative)
            cursor = LoadCursorResource(QLatin1String(s.alternative), &found);
        // Stored even when no picture was found, so HasScreenCursor is true for every slot listed.
        cursors().insert(s.slot, cursor);
    }
}

QCursor ScreenCursor(int slot)
{
    return cursors().value(slot, QCursor(Qt::ArrowCursor));
}

bool HasScreenCursor(int slot)
{
    return cursors().contains(slot);
}

void SetScreenCursor(int slot, const QCursor& cursor)
{
    cursors().insert(slot, cursor);
}
