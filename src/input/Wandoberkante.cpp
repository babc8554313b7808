/*
 * Converts between the eaves height and the height where the roof plane meets the wall, by adding
 * or subtracting the plane's rise over the overhang. The text versions parse the fields, call the
 * number versions and give an empty string when there is no result.
 */
#include "input/Wandoberkante.h"

#include "foundation/cadfunctions.h"
#include "input/Dachrechner.h"

#include <cmath>

namespace {

// |overhang| * tan pitch: the rise of the roof plane over the overhang,
// exact where the root of the old form loses digits.
double Anstieg(double ueberstand, double neigung)
{
    // Signs are dropped, so the rise is never negative: overhang 50 at 45 degrees gives 50.
    return std::abs(ueberstand) * std::tan(std::abs(neigung) * M_PI / 180.0);
}

} // namespace

bool HatWandoberkante(double neigung)
{
    // The tangent grows without bound towards 90 degrees; 89.9 itself, NaN and infinity are
    // refused too.
    return std::isfinite(neigung) && std::abs(neigung) < 89.9;
}

std::optional<double> Wandoberkante(double traufhoehe, double ueberstand, double neigung)
{
    if (!HatWandoberkante(neigung))
        return std::nullopt;
    return traufhoehe + Anstieg(ueberstand, neigung);
}

std::optional<double> TraufhoeheAusWandoberkante(double wandoberkante, double ueberstand, double neigung)
{
    if (!HatWandoberkante(neigung))
        return std::nullopt;
    return wandoberkante - Anstieg(ueberstand, neigung);
}

QString WandoberkanteText(const QString& traufhoehe, const QString& ueberstand, const QString& neigung)
{
    const auto w = Wandoberkante(StrToFloatAny(traufhoehe), StrToFloatAny(ueberstand), StrToFloatAny(neigung));
    return w ? FeldZahl(*w) : QString();
}

QString TraufhoeheText(const QString& wandoberkante, const QString& ueberstand, const QString& neigung)
{
    const auto t =
        TraufhoeheAusWandoberkante(StrToFloatAny(wandoberkante), StrToFloatAny(ueberstand), StrToFloatAny(neigung));
    return t ? FeldZahl(*t) : QString();
}
