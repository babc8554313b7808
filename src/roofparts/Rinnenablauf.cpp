/*
 * Decides how a gutter point changes when an outlet or a high point is set on it, and where a new
 * point lands on a segment. Two constant tables, one per mode, map a corner type to its successor;
 * RinnenpunktWandeln searches the one for the mode and returns the new type or a refusal text.
 * RinnenablaufPosition turns a distance, such as the one RinnenablaufVorgabe proposes, into
 * coordinates. The only lasting state is the hook set behind RinnenDimDienste, which has to be
 * filled before RinneIstDimensioniert can answer true.
 */
#include "roofparts/Rinnenablauf.h"

#include "cad/dachortaliase.h"
#include "foundation/PascalFormat.h"
#include "roofparts/Rinnen.h"

#include <cmath>
#include <utility>

namespace {

using Paar = std::pair<TEntwaesserungspunktTyp, TEntwaesserungspunktTyp>;

// from -> to; a type not listed has no variant in the mode.
constexpr Paar AblaufTabelle[] = {
    {epInnenwinkel, epInnenwinkelMitAblauf},
    {epInnenwinkelMitHochpunkt, epInnenwinkelMitAblauf},
    {epAussenwinkel, epAussenwinkelMitAblauf},
    {epAussenwinkelMitHochpunkt, epAussenwinkelMitAblauf},
    {epGehrungsInnenwinkel, epGehrungsInnenwinkelMitAblauf},
    {epGehrungsInnenwinkelMitHochpunkt, epGehrungsInnenwinkelMitAblauf},
    {epGehrungsAussenwinkel, epGehrungsAussenwinkelMitAblauf},
    {epGehrungsAussenwinkelMitHochpunkt, epGehrungsAussenwinkelMitAblauf},
    {epGehrungsInnenwinkelFallend, epGehrungsInnenwinkelFallendMitAblauf},
    {epGehrungsAussenwinkelFallend, epGehrungsAussenwinkelFallendMitAblauf},
    {epInnenwinkelMitAblauf, epInnenwinkel},
    {epAussenwinkelMitAblauf, epAussenwinkel},
    {epGehrungsInnenwinkelMitAblauf, epGehrungsInnenwinkel},
    {epGehrungsAussenwinkelMitAblauf, epGehrungsAussenwinkel},
    {epGehrungsInnenwinkelFallendMitAblauf, epGehrungsInnenwinkelFallend},
    {epGehrungsAussenwinkelFallendMitAblauf, epGehrungsAussenwinkelFallend},
};

// The first eight rows lead to a high point, the last four back to the plain corner. An outlet is
// not restored on the way back: epInnenwinkelMitAblauf becomes epInnenwinkelMitHochpunkt, then
// epInnenwinkel. The "Fallend" types have no row and are refused in this mode.
constexpr Paar HochpunktTabelle[] = {
    {epInnenwinkel, epInnenwinkelMitHochpunkt},
    {epInnenwinkelMitAblauf, epInnenwinkelMitHochpunkt},
    {epAussenwinkel, epAussenwinkelMitHochpunkt},
    {epAussenwinkelMitAblauf, epAussenwinkelMitHochpunkt},
    {epGehrungsInnenwinkel, epGehrungsInnenwinkelMitHochpunkt},
    {epGehrungsInnenwinkelMitAblauf, epGehrungsInnenwinkelMitHochpunkt},
    {epGehrungsAussenwinkel, epGehrungsAussenwinkelMitHochpunkt},
    {epGehrungsAussenwinkelMitAblauf, epGehrungsAussenwinkelMitHochpunkt},
    {epInnenwinkelMitHochpunkt, epInnenwinkel},
    {epAussenwinkelMitHochpunkt, epAussenwinkel},
    {epGehrungsInnenwinkelMitHochpunkt, epGehrungsInnenwinkel},
    {epGehrungsAussenwinkelMitHochpunkt, epGehrungsAussenwinkel},
};

} // namespace

TRinnenpunktWandlung RinnenpunktWandeln(TEntwaesserungspunktTyp alt, bool ablauf)
{
    TRinnenpunktWandlung w;
    // The lambda is generic because the tables have 16 and 12 rows and are therefore different
    // array types. Without a match w keeps Erlaubt false and Neu at epUnbekannt, so callers must
    // test Erlaubt before using Neu.
    auto suche = [&](const auto& tabelle) {
        for (const Paar& p : tabelle)
            if (p.first == alt) {
                w.Erlaubt = true;
                w.Neu = p.second;
                return;
            }
    };
    if (ablauf)
        suche(AblaufTabelle);
    else
        suche(HochpunktTabelle);
    if (w.Erlaubt)
        w.Meldung = RinnenpunktWandlungMeldung(alt, w.Neu);
    else
        w.Meldung = Format(ablauf ? QStringLiteral("Einem Rinnenpunkt des Typs %s kann kein Ablauf zugeordnet werden")
                                  : QStringLiteral("Einem Rinnenpunkt des Typs %s kann kein Hochpunkt zugeordnet werden"),
                           {GetEntwaesserungspunktAnzeigename(alt, false)});
    return w;
}

QString RinnenpunktWandlungMeldung(TEntwaesserungspunktTyp alt, TEntwaesserungspunktTyp neu)
{
    return Format(QStringLiteral("Der Typ des Rinnenpunktes wurde von %s nach %s gewandelt"),
                  {GetEntwaesserungspunktAnzeigename(alt, false), GetEntwaesserungspunktAnzeigename(neu, false)});
}

bool IstAblauffaehigerTyp(TEntwaesserungspunktTyp typ)
{
    // The corner kinds with an outlet; a plain outlet point is edited, not converted.
    return typ != epAblauf && IstProjektAblaufTyp(typ);
}

QString RinnenablaufVorgabe(double segmentlaenge)
{
    // A length of 1.5 gives 0.75. At exactly 2 the half is 1 as well, so the proposal does not
    // jump at the limit.
    if (segmentlaenge < 2.0)
        return FloatToStr(segmentlaenge * 0.5);
    return QStringLiteral("1");
}

RPunkt RinnenablaufPosition(const RPunkt& p1, const RPunkt& p2, double abstand)
{
    const double len = std::sqrt((p2.X - p1.X) * (p2.X - p1.X) + (p2.Y - p1.Y) * (p2.Y - p1.Y) +
                                 (p2.Z - p1.Z) * (p2.Z - p1.Z));
    // The negated comparison also catches a NaN length, which len <= 0 would let through to the
    // division.
    if (!(len > 0) || !std::isfinite(abstand))
        return p1;
    // The factor is not clamped. On a segment from (0,0,0) to (4,0,0) a distance of 1 gives
    // (1,0,0), 5 gives (5,0,0), and a negative one lands before p1.
    const double f = abstand / len;
    return {p1.X + (p2.X - p1.X) * f, p1.Y + (p2.Y - p1.Y) * f, p1.Z + (p2.Z - p1.Z) * f};
}

TRinnenDimDienste& RinnenDimDienste()
{
    // Created on the first call and shared by all callers; hooks are set through the returned
    // reference.
    static TRinnenDimDienste dienste;
    return dienste;
}

bool RinneIstDimensioniert(TRinne* rinne)
{
    const auto& d = RinnenDimDienste();
    // The hook is tested before the call because invoking an empty std::function throws.
    return rinne && d.IstDimensioniert && d.IstDimensioniert(rinne);
}
