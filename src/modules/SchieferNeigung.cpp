/*
 * Maps a roof pitch to the laying data of a covering by looking it up in one fixed table per kind.
 * The row functions only read a table, while the functions returning just the range text also
 * write the row's values into the project variables, where the scripts of the calculation lines
 * find them. Both go through the same lookup, so they agree on every bound.
 */
#include "modules/SchieferNeigung.h"

#include "foundation/cadfunctions.h"
#include "modules/SchieferScript.h"

#include <span>

namespace {

struct TZeile {
    double Ab; // lower bound, inclusive; unused for the first row
    const char16_t* Bereich;
    const char16_t* Sortierung;
    const char16_t* Ueberdeckung;
    const char16_t* Spaltstaerke;
    double Hoehe, Breite;
};

// clang-format off
constexpr TZeile kAltdeutsch[] = {
    {0,  u"<22°",     u"", u"", u"6,3", 0, 0},
    {22, u"22°-<25°", u"", u"", u"6,3", 0, 0},
    {25, u"25°-<30°", u"", u"", u"6,3", 0, 0},
    {30, u"30°-<35°", u"", u"", u"5,9", 0, 0},
    {35, u"35°-<40°", u"", u"", u"5,9", 0, 0},
    {40, u"40°-<50°", u"", u"", u"5,9", 0, 0},
    {50, u"50°-<60°", u"", u"", u"5,5", 0, 0},
    {60, u">60°",     u"", u"", u"5,5", 0, 0},
};
// The last two columns repeat the stone size of the row's sorting from SortierungsGroessen, in
// metres: "1/2" is 39 by 33 there and 0.39 by 0.33 here. A change to one has to be made in the
// other.
constexpr TZeile kUniversal[] = {
    {0,  u"<25°",     u"1/2",  u"110", u"6,3", 0.39, 0.33},
    {25, u"25°-<30°", u"1/2",  u"110", u"6,3", 0.39, 0.33},
    {30, u"30°-<35°", u"1/4",  u"100", u"5,9", 0.35, 0.295},
    {35, u"35°-<40°", u"1/8",  u"90",  u"5,9", 0.31, 0.265},
    {40, u"40°-<45°", u"1/8",  u"90",  u"5,9", 0.31, 0.265},
    {45, u"45°-<55°", u"1/12", u"80",  u"5,9", 0.27, 0.23},
    {55, u">55°",     u"1/16", u"70",  u"5,5", 0.23, 0.195},
};
constexpr TZeile kSchuppen[] = {
    {0,  u"<25°",     u"1/2",  u"", u"6,3", 0.39, 0.33},
    {25, u"25°-<30°", u"1/2",  u"", u"6,3", 0.39, 0.33},
    {30, u"30°-<35°", u"1/4",  u"", u"5,9", 0.35, 0.295},
    {35, u"35°-<40°", u"1/8",  u"", u"5,9", 0.31, 0.265},
    {40, u"40°-<45°", u"1/8",  u"", u"5,9", 0.31, 0.265},
    {45, u"45°-<50°", u"1/12", u"", u"5,5", 0.27, 0.23},
    {50, u"50°-<60°", u"1/16", u"", u"5,5", 0.23, 0.195},
    {60, u">60°",     u"1/32", u"", u"5,5", 0.19, 0.155},
};
// clang-format on

// The last row whose lower bound the pitch reaches within the model's
// tolerance; the first row takes everything below the second's bound.
TNeigungsbereich zeile(std::span<const TZeile> tabelle, double neigung)
{
    // The rows must stand in ascending order of Ab, since the search stops at the first bound not
    // reached. In the Universal table 29.9 stops at the 25° row and 30 moves on to the next. The
    // last row has no upper limit.
    size_t i = 0;
    while (i + 1 < tabelle.size() && VergleicheNeigung(neigung, tabelle[i + 1].Ab) >= 0)
        ++i;
    const TZeile& z = tabelle[i];
    return {QString::fromUtf16(z.Bereich), QString::fromUtf16(z.Sortierung), QString::fromUtf16(z.Ueberdeckung),
            QString::fromUtf16(z.Spaltstaerke), z.Hoehe, z.Breite};
}

const QString& sortierungVar()
{
    static const QString name = QStringLiteral("Sortierungen Altdeutsch");
    return name;
}

const QString& spaltstaerkeVar()
{
    static const QString name = QStringLiteral("Spaltstärke in mm");
    return name;
}

} // namespace

TNeigungsbereich NeigungsbereichAltdeutschZeile(double neigung)
{
    return zeile(kAltdeutsch, neigung);
}

TNeigungsbereich NeigungsbereichUniversalZeile(double neigung)
{
    return zeile(kUniversal, neigung);
}

TNeigungsbereich NeigungsbereichSchuppenZeile(double neigung)
{
    return zeile(kSchuppen, neigung);
}

QString NeigungsbereichAltdeutsch(double neigung)
{
    const TNeigungsbereich z = NeigungsbereichAltdeutschZeile(neigung);
    // The row has no sorting of its own, so the project's sorting variable keeps its value.
    SetProjektVariable(spaltstaerkeVar(), z.Spaltstaerke);
    return z.Bereich;
}

QString NeigungsbereichUniversal(double neigung)
{
    const TNeigungsbereich z = NeigungsbereichUniversalZeile(neigung);
    SetProjektVariable(sortierungVar(), z.Sortierung);
    SetProjektVariable(QStringLiteral("Überdeckung in mm"), z.Ueberdeckung);
    SetProjektVariable(spaltstaerkeVar(), z.Spaltstaerke);
    return z.Bereich;
}

QString NeigungsbereichSchuppen(double neigung)
{
    const TNeigungsbereich z = NeigungsbereichSchuppenZeile(neigung);
    // The head lap is not written for this kind; a value set earlier stays in the project.
    SetProjektVariable(sortierungVar(), z.Sortierung);
    SetProjektVariable(spaltstaerkeVar(), z.Spaltstaerke);
    return z.Bereich;
}

QString SpaltstaerkeAltdeutsch(int sortierung)
{
    // The index counts as in SortierungsNamen: 0 to 2 are "1/1" to "1/4", 3 and 4 are "1/8" and
    // "1/12", and higher ones fall through to the thinnest value.
    if (sortierung <= 2)
        return QStringLiteral("6,3");
    if (sortierung <= 4)
        return QStringLiteral("5,9");
    return QStringLiteral("5,5");
}
