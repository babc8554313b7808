/*
 * Models an emergency overflow either as a flat circle or, at a parapet, as a duct body whose
 * faces carry its real position and direction. Placement picks a parapet wall, stores its width
 * and direction, and hands a base point on the wall's axis line to the geometry. Later operations
 * work backwards: they recover angle and base point from the two end caps, change a dimension,
 * then build again around that point. This depends on the face order of the body, outer cap first,
 * inner cap second, sides after them. Lengths are in metres, angles in degrees.
 */
#include "roofparts/Notueberlauf.h"

#include "building/Dach.h"
#include "cad/Flachdachwand.h"
#include "cad/aufmasskonstanten.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>

QIV_DEFINE_CLASS(TNotueberlauf);

namespace {

constexpr double Grad = std::numbers::pi / 180;

// The plan mean (and the mean height) of an area's corners.
std::optional<RPunkt> mitte(TCADBase* objekt)
{
    auto* f = dynamic_cast<TFlaeche*>(objekt);
    if (!f || f->Count() == 0)
        return std::nullopt;
    // Null corners are skipped and not counted, so the divisor is the number of corners actually
    // summed. This is the mean of the corners, not the centroid of the area; for the evenly spaced
    // circle and the rectangles built below, both coincide.
    RPunkt s{};
    int n = 0;
    for (int i = 0; i < f->Count(); ++i)
        if (TPunkt* p = f->Punkt(i)) {
            s.X += p->X;
            s.Y += p->Y;
            s.Z += p->Z;
            ++n;
        }
    if (n == 0)
        return std::nullopt;
    return RPunkt{s.X / n, s.Y / n, s.Z / n};
}

// A wall's axis line in plan with the range its corners cover along it.
struct Wandachse {
    TFlachdachwand* wand = nullptr;
    RPunkt a;
    double ex = 0, ey = 0;
    double von = 0, bis = 0;

    // Both measures need ex, ey to be a unit vector. For an axis from (0, 0) along X, the point
    // (2, 0.3) gives 2 along and 0.3 across; across is positive to the left of the axis direction.
    double entlang(const RPunkt& p) const { return (p.X - a.X) * ex + (p.Y - a.Y) * ey; }
    double quer(const RPunkt& p) const { return -(p.X - a.X) * ey + (p.Y - a.Y) * ex; }
    // One centimetre of tolerance at either end, so a point on the wall's very end still counts.
    bool imBereich(double t) const { return t >= von - 0.01 && t <= bis + 0.01; }
};

std::optional<Wandachse> achseVon(TCADBase* objekt, bool nurAttika)
{
    auto* w = dynamic_cast<TFlachdachwand*>(objekt);
    if (!w || w->Temp || (nurAttika && w->Wandtyp != fdwtAttika) || !w->pt1 || !w->pt2)
        return std::nullopt;
    Wandachse ach;
    ach.wand = w;
    ach.a = w->pt1->GetPosition();
    const RPunkt b = w->pt2->GetPosition();
    const double l = std::hypot(b.X - ach.a.X, b.Y - ach.a.Y);
    // Without a plan length there is no direction, and the division below would fail.
    if (l < 1e-9)
        return std::nullopt;
    ach.ex = (b.X - ach.a.X) / l;
    ach.ey = (b.Y - ach.a.Y) / l;
    if (w->Count() == 0) {
        ach.von = 0;
        ach.bis = l;
    } else {
        // Reversed limits, so that the first corner sets both. If no corner can be read they stay
        // reversed and imBereich rejects every position. Corners may reach beyond pt1 and pt2, so
        // von can be negative and bis greater than the axis length.
        ach.von = 1e300;
        ach.bis = -1e300;
        for (int i = 0; i < w->Count(); ++i)
            if (TPunkt* p = w->Punkt(i)) {
                const double s = ach.entlang(p->GetPosition());
                ach.von = std::min(ach.von, s);
                ach.bis = std::max(ach.bis, s);
            }
    }
    return ach;
}

// The wall of the list perpendicular to the duct direction whose axis line
// the point lies on, the nearest one.
std::optional<Wandachse> wandAmPunkt(TCADBase* liste, const RPunkt& p0, double ax, double ay, bool nurAttika,
                                     double* abstand = nullptr)
{
    std::optional<Wandachse> beste;
    double besterAbstand = 0;
    for (int i = 0; liste && i < liste->Count(); ++i) {
        std::optional<Wandachse> ach = achseVon(liste->Child(i), nurAttika);
        // The dot product of two unit vectors is the cosine of their angle: 0.05 admits walls up
        // to about 3 degrees off the perpendicular to the duct.
        if (!ach || std::fabs(ax * ach->ex + ay * ach->ey) > 0.05)
            continue;
        const double m = std::fabs(ach->quer(p0));
        // The point has to lie within 2 cm of the axis line and inside the wall's range; the line
        // alone would also match walls further along the same straight.
        if (m > 0.02 || !ach->imBereich(ach->entlang(p0)))
            continue;
        if (!beste || m < besterAbstand) {
            beste = ach;
            besterAbstand = m;
        }
    }
    if (abstand)
        *abstand = besterAbstand;
    return beste;
}

} // namespace

TNotueberlauf::TNotueberlauf(double groesseMm) : TFlachdachsystem(groesseMm)
{
    // AtParapet is still false here, so a newly constructed overflow starts as the flat circle
    // with Size as its diameter.
    BuildGeometrie();
}

void TNotueberlauf::rechteckPruefen()
{
    // A rectangle needs both dimensions; otherwise the form falls back to the square, which needs
    // Size only. The negated test also catches values that are not numbers.
    if (Form == nfRechteckig && !(Width > 0 && OpeningHeight > 0))
        Form = nfQuadratisch;
}

RPunkt TNotueberlauf::GetPosition() const
{
    const RPunkt p = TPunkt::GetPosition();
    if (!AtParapet || Count() < 2)
        return p;
    const std::optional<RPunkt> innen = mitte(Child(1));
    if (!innen)
        return p;
    // The base point lies at the opening's bottom edge, Height above the roof surface, so Height
    // is taken off again. The plan position comes from the inner cap, the second child.
    return {innen->X, innen->Y, p.Z - Height};
}

void TNotueberlauf::BuildGeometrie()
{
    if (!AtParapet) {
        Add(TeilKreis(Size / 2).release());
        return;
    }
    std::vector<std::pair<double, double>> profil;
    // The circle is raised by its radius so that its lowest point is at height 0, like the
    // rectangle's bottom edge. All forms therefore share the same origin: the bottom middle of the
    // opening.
    if (Form == nfRund) {
        const double r = Size / 2;
        for (int i = 0; i < 24; ++i) {
            const double w = 2 * std::numbers::pi * i / 24;
            profil.push_back({r * std::cos(w), r * std::sin(w) + r});
        }
    } else {
        const double b = Form == nfRechteckig ? Width : Size;
        const double h = Form == nfRechteckig ? OpeningHeight : Size;
        profil = {{-b / 2, 0}, {b / 2, 0}, {b / 2, h}, {-b / 2, h}};
    }
    const double c = std::cos(Angle * Grad), s = std::sin(Angle * Grad);
    // Here d runs along the duct from the outer face, the first profile value runs across it and
    // the second is the height. At Angle 90, d = 0.3 with profile (0.1, 0) gives the point (-0.1,
    // 0.3, 0).
    auto punkt = [&](double d, const std::pair<double, double>& ph) {
        return RPunkt{d * c - ph.first * s, d * s + ph.first * c, ph.second};
    };
    // The four stations along the duct. The inner two are the parapet's faces; a width of 0.30
    // gives -0.05, 0, 0.30 and 0.32. Code that reads the body back relies on the 0.05.
    const double tiefen[] = {-0.05, 0, ParapetWidth, ParapetWidth + 0.02};
    const size_t n = profil.size();
    PunkteArray kappe;
    for (size_t i = 0; i < n; ++i)
        kappe.push_back(punkt(tiefen[0], profil[i]));
    // The outer cap must be added first and the inner cap second: angle, position and dashed edges
    // are derived from children 0 and 1.
    Add(NeueTeilflaeche(kappe).release());
    kappe.clear();
    // The inner cap runs through the profile backwards, so the two caps have opposite winding.
    for (size_t i = n; i-- > 0;)
        kappe.push_back(punkt(tiefen[3], profil[i]));
    Add(NeueTeilflaeche(kappe).release());
    // Three strips per profile edge, split at the parapet's faces so that the part inside the wall
    // has edges of its own. A rectangle gets 2 + 4 * 3 = 14 faces, the round form 2 + 24 * 3 = 74.
    for (size_t i = 0; i < n; ++i) {
        const auto& p = profil[i];
        const auto& q = profil[(i + 1) % n];
        for (int j = 0; j < 3; ++j) {
            const RPunkt seite[] = {punkt(tiefen[j], p), punkt(tiefen[j + 1], p), punkt(tiefen[j + 1], q),
                                    punkt(tiefen[j], q)};
            Add(NeueTeilflaeche(seite).release());
        }
    }
}

void TNotueberlauf::WinkelAusKoerper()
{
    if (!AtParapet || Count() < 2)
        return;
    const std::optional<RPunkt> c0 = mitte(Child(0));
    const std::optional<RPunkt> c1 = mitte(Child(1));
    if (!c0 || !c1)
        return;
    const double dx = c1->X - c0->X, dy = c1->Y - c0->Y;
    // Caps that coincide in plan give no direction; the stored angle is kept.
    if (std::hypot(dx, dy) < 1e-6)
        return;
    Angle = RichtungGrad(dx, dy);
}

bool TNotueberlauf::unterkanteAussen(RPunkt& p0)
{
    if (!AtParapet || Count() < 1)
        return false;
    const std::optional<RPunkt> c = mitte(Child(0));
    if (!c)
        return false;
    // The angle has to be refreshed before it is used, since the body may have been turned or
    // mirrored after Angle was stored.
    WinkelAusKoerper();
    const double ax = std::cos(Angle * Grad), ay = std::sin(Angle * Grad);
    // From the centre of the outer cap, 5 cm along the duct to the outer face and half the opening
    // height down. The result is the origin from which BuildGeometrie constructs the body.
    p0 = {c->X + 0.05 * ax, c->Y + 0.05 * ay, c->Z - GetOeffnungshoehe() / 2};
    return true;
}

bool TNotueberlauf::PlatziereAnAttika(TCADBase* liste, const RPunkt& p, const RPunkt& richtung)
{
    const double l = std::hypot(richtung.X, richtung.Y);
    if (!liste || l < 1e-9)
        return false;
    const double ux = richtung.X / l, uy = richtung.Y / l;
    std::optional<Wandachse> beste;
    double besteWertung = 0, bestesT = 0, bestesNx = 0, bestesNy = 0;
    for (int i = 0; i < liste->Count(); ++i) {
        std::optional<Wandachse> ach = achseVon(liste->Child(i), true);
        // The cross product of the unit vectors is near 0 for parallel lines, so only parapets
        // running along the given edge remain.
        if (!ach || std::fabs(ach->ex * uy - ach->ey * ux) > 0.05)
            continue;
        double nx = -ach->ey, ny = ach->ex;
        double d = (p.X - ach->a.X) * nx + (p.Y - ach->a.Y) * ny;
        // The normal is turned towards the point, so that it leads from the wall's axis to the
        // roof side whichever way the wall was drawn. It becomes the duct direction.
        if (d < 0) {
            nx = -nx;
            ny = -ny;
            d = -d;
        }
        const double breite = ach->wand->Attikabreite;
        if (d > breite + 0.1)
            continue;
        const double t = ach->entlang(p);
        if (!ach->imBereich(t))
            continue;
        // The best wall is the one whose inner face is closest to the point. With d = 0.31, a
        // parapet 0.30 wide scores 0.01 and one 0.50 wide scores 0.19; on a tie the earlier wall
        // stays.
        const double wertung = std::fabs(d - breite);
        if (!beste || wertung < besteWertung) {
            beste = ach;
            besteWertung = wertung;
            bestesT = t;
            bestesNx = nx;
            bestesNy = ny;
        }
    }
    if (!beste)
        return false;
    // The fields change only once a wall is found. They are set before GeometrieNach because
    // BuildGeometrie takes its shape from them. The base point is the foot of p on the wall's
    // axis, raised by Height.
    AtParapet = true;
    ParapetWidth = beste->wand->Attikabreite;
    Angle = RichtungGrad(bestesNx, bestesNy);
    GeometrieNach({beste->a.X + bestesT * beste->ex, beste->a.Y + bestesT * beste->ey, p.Z + Height});
    return true;
}

bool TNotueberlauf::AnAttikaNachfuehren(TCADBase* liste)
{
    RPunkt p0;
    if (!unterkanteAussen(p0))
        return false;
    const double ax = std::cos(Angle * Grad), ay = std::sin(Angle * Grad);
    std::optional<Wandachse> ach = wandAmPunkt(liste, p0, ax, ay, true);
    if (!ach)
        return false;
    const double breite = ach->wand->Attikabreite;
    // Differences under half a millimetre count as unchanged. The corner distance is then not
    // applied either.
    if (std::fabs(breite - ParapetWidth) < 0.0005)
        return false;
    if (CornerDistanceGiven) {
        // The nearest edge along the parapet's inner face of a flat-roof area.
        const double t = ach->entlang(p0);
        bool gefunden = false;
        double besterAbstand = 0, sVon = 0, sBis = 0;
        for (int i = 0; i < liste->Count(); ++i) {
            auto* f = dynamic_cast<TFlaeche*>(liste->Child(i));
            if (!f || dynamic_cast<TFlachdachwand*>(f) || f->Typ != ftFlachdach)
                continue;
            const int n = f->Count();
            for (int k = 0; k < n; ++k) {
                TPunkt* a = f->Punkt(k);
                TPunkt* b = f->Punkt((k + 1) % n);
                if (!a || !b)
                    continue;
                const double kx = b->X - a->X, ky = b->Y - a->Y;
                const double kl = std::hypot(kx, ky);
                if (kl < 1e-6 || std::fabs(ach->ex * ky / kl - ach->ey * kx / kl) > 0.05)
                    continue;
                // The roof edge is looked for at the new width from the axis, within 2 cm. The
                // roof areas must therefore already follow the new parapet width when this runs;
                // otherwise no edge is found and the overflow keeps its place along the wall.
                if (std::fabs(std::fabs(ach->quer(a->GetPosition())) - breite) > 0.02)
                    continue;
                const double s1 = ach->entlang(a->GetPosition()), s2 = ach->entlang(b->GetPosition());
                const double lo = std::min(s1, s2), hi = std::max(s1, s2);
                // Zero while the overflow lies beside the edge, otherwise the gap to its nearer
                // end, so an edge containing t wins.
                const double abstand = t < lo ? lo - t : (t > hi ? t - hi : 0);
                if (!gefunden || abstand < besterAbstand) {
                    gefunden = true;
                    besterAbstand = abstand;
                    sVon = lo;
                    sBis = hi;
                }
            }
        }
        // The distance is measured from the nearer end of the edge. For an edge from 0 to 6 and a
        // distance of 0.5, t = 0.7 moves to 0.5 and t = 5.2 moves to 5.5. An edge shorter than the
        // distance leaves the position alone.
        if (gefunden && sBis - sVon >= CornerDistance) {
            const double neu =
                std::fabs(sBis - t) >= std::fabs(t - sVon) ? sVon + CornerDistance : sBis - CornerDistance;
            p0.X += (neu - t) * ach->ex;
            p0.Y += (neu - t) * ach->ey;
        }
    }
    ParapetWidth = breite;
    GeometrieNach(p0);
    return true;
}

int TNotueberlauf::AlleNachfuehren(TDach& flachdach)
{
    int n = 0;
    if (TCADBase* teile = flachdach.GetDachsystemteile())
        for (int i = 0; i < teile->Count(); ++i)
            if (auto* u = dynamic_cast<TNotueberlauf*>(teile->Child(i)); u && u->AnAttikaNachfuehren(&flachdach))
                ++n;
    return n;
}

TFlachdachwand* TNotueberlauf::FindAttika(TCADBase* liste)
{
    RPunkt p0;
    if (!unterkanteAussen(p0))
        return nullptr;
    const std::optional<Wandachse> ach =
        wandAmPunkt(liste, p0, std::cos(Angle * Grad), std::sin(Angle * Grad), false);
    return ach ? ach->wand : nullptr;
}

bool TNotueberlauf::SetMasse(double breite, double oeffnungshoehe, double hoehe)
{
    if (hoehe < 0)
        hoehe = 0;
    bool relevant = std::fabs(hoehe - Height) > 1e-9;
    if (Form == nfRechteckig) {
        // An incomplete pair of dimensions is replaced by the current one, so a rectangle keeps
        // its valid size while the height can still change.
        if (!(breite > 0 && oeffnungshoehe > 0)) {
            breite = Width;
            oeffnungshoehe = OpeningHeight;
        }
        relevant = relevant || std::fabs(breite - Width) > 1e-9 || std::fabs(oeffnungshoehe - OpeningHeight) > 1e-9;
    }
    if (!relevant)
        return false;
    RPunkt p0;
    // The base point must be read before the fields change, because it is computed with the
    // opening height of the existing body. Only its level is then shifted by the change in height.
    const bool koerper = unterkanteAussen(p0);
    p0.Z += hoehe - Height;
    if (Form == nfRechteckig) {
        Width = breite;
        OpeningHeight = oeffnungshoehe;
        Size = breite;
    }
    Height = hoehe;
    // Without a duct body the new values are stored all the same, but nothing is rebuilt and the
    // answer is false.
    if (!koerper)
        return false;
    GeometrieNach(p0);
    return true;
}

void TNotueberlauf::MarkiereVerdeckteKanten()
{
    if (!AtParapet || Count() <= 2)
        return;
    const std::optional<RPunkt> c0 = mitte(Child(0));
    const std::optional<RPunkt> c1 = mitte(Child(1));
    if (!c0 || !c1)
        return;
    const double dx = c1->X - c0->X, dy = c1->Y - c0->Y, dz = c1->Z - c0->Z;
    const double l = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (l < 1e-6)
        return;
    const double ux = dx / l, uy = dy / l, uz = dz / l;
    for (int i = 2; i < Count(); ++i) {
        auto* f = dynamic_cast<TFlaeche*>(Child(i));
        if (!f)
            continue;
        f->Strichkanten.reset();
        const int n = f->Count();
        std::vector<double> s(size_t(n), 0);
        // Distance of each corner along the duct, with 0 at the parapet's outer face: the outer
        // cap lies at -0.05, the inner face at ParapetWidth.
        for (int k = 0; k < n; ++k)
            if (TPunkt* p = f->Punkt(k))
                s[size_t(k)] = (p->X - c0->X) * ux + (p->Y - c0->Y) * uy + (p->Z - c0->Z) * uz - 0.05;
        for (int k = 0; k < n && k <= 255; ++k) {
            const double a = s[size_t(k)], b = s[size_t((k + 1) % n)];
            const double lo = std::min(a, b), hi = std::max(a, b);
            // An edge is dashed if it runs lengthwise and lies between the parapet's faces, with 1
            // mm of tolerance. At a width of 0.30, the edge from 0 to 0.30 qualifies; those from
            // -0.05 to 0 and from 0.30 to 0.32 do not, nor do the edges around the opening.
            if (hi - lo > 0.001 && lo >= -0.001 && hi <= ParapetWidth + 0.001)
                f->Strichkanten.set(size_t(k));
        }
    }
}

void TNotueberlauf::ReadProduktXML(pugi::xml_node node)
{
    auto zahl = [&](const char* name) { return XmlZahl(node, name); };
    const char* form = node.attribute("Form").value();
    Form = std::strcmp(form, "quadratisch") == 0 ? nfQuadratisch
         : std::strcmp(form, "rechteckig") == 0  ? nfRechteckig
                                                  : nfRund;
    Width = zahl("Width");
    OpeningHeight = zahl("OpeningHeight");
    // Needs Width and OpeningHeight, so it follows their reading.
    rechteckPruefen();
    Height = zahl("Height");
    AtParapet = std::strcmp(node.attribute("AtParapet").value(), "1") == 0;
    Angle = zahl("Angle");
    ParapetWidth = zahl("ParapetWidth");
    // A duct cannot be built without a parapet width; such an entry becomes the flat circle.
    if (!(ParapetWidth > 0))
        AtParapet = false;
    // The attribute's presence decides, so a distance of 0 can also be given.
    CornerDistanceGiven = bool(node.attribute("CornerDistance"));
    CornerDistance = zahl("CornerDistance");
    FlowRate = zahl("FlowRate");
    BackwaterHeight = zahl("BackwaterHeight");
}

void TNotueberlauf::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    // Everything is reset first, since data of a lower class version ends before the later fields
    // and these must not keep earlier values. The reads below have to stay in the order of Save.
    Form = nfRund;
    Height = Angle = ParapetWidth = CornerDistance = FlowRate = Width = OpeningHeight = BackwaterHeight = 0;
    AtParapet = CornerDistanceGiven = false;
    if (v >= 1) {
        const quint8 f = reader.ReadByte();
        // A form byte outside the enum is ignored and the overflow stays round.
        if (f <= nfRechteckig)
            Form = f;
        Height = reader.ReadDouble();
        AtParapet = reader.ReadBoolean();
        Angle = reader.ReadDouble();
        ParapetWidth = reader.ReadDouble();
    }
    if (v >= 2) {
        CornerDistanceGiven = reader.ReadBoolean();
        CornerDistance = reader.ReadDouble();
    }
    if (v >= 3)
        FlowRate = reader.ReadDouble();
    if (v >= 4) {
        Width = reader.ReadDouble();
        OpeningHeight = reader.ReadDouble();
    }
    if (v >= 5)
        BackwaterHeight = reader.ReadDouble();
    rechteckPruefen();
}

void TNotueberlauf::Save(TQivWriteReader& writer)
{
    // Brings the stored angle in line with the body before it is written.
    WinkelAusKoerper();
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteByte(Form);
    writer.WriteDouble(Height);
    writer.WriteBoolean(AtParapet);
    writer.WriteDouble(Angle);
    writer.WriteDouble(ParapetWidth);
    writer.WriteBoolean(CornerDistanceGiven);
    writer.WriteDouble(CornerDistance);
    writer.WriteDouble(FlowRate);
    writer.WriteDouble(Width);
    writer.WriteDouble(OpeningHeight);
    writer.WriteDouble(BackwaterHeight);
}

void TNotueberlauf::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* q = dynamic_cast<TNotueberlauf*>(&source)) {
        Size = q->Size;
        Form = q->Form;
        Width = q->Width;
        OpeningHeight = q->OpeningHeight;
        Height = q->Height;
        AtParapet = q->AtParapet;
        Angle = q->Angle;
        ParapetWidth = q->ParapetWidth;
        CornerDistance = q->CornerDistance;
        CornerDistanceGiven = q->CornerDistanceGiven;
        FlowRate = q->FlowRate;
        BackwaterHeight = q->BackwaterHeight;
    }
}

TCADBase* TNotueberlauf::Clone()
{
    return klonVon(*this);
}

void TNotueberlauf::GetHint(QString& text, int level, bool)
{
    text.clear();
    if (level <= 0) {
        text = Translate(QStringLiteral("Notüberlauf"));
        return;
    }
    if (level != 1 || !AtParapet)
        return;
    switch (Form) {
    case nfQuadratisch:
        text = Format(Translate(QStringLiteral("quadratisch %.0f mm, Unterkante %.1f cm")), {Size * 1000, Height * 100});
        break;
    case nfRechteckig:
        text = Format(Translate(QStringLiteral("rechteckig %.0f x %.0f mm, Unterkante %.1f cm")),
                      {Width * 1000, OpeningHeight * 1000, Height * 100});
        break;
    default:
        text = Format(Translate(QStringLiteral("rund %.0f mm, Unterkante %.1f cm")), {Size * 1000, Height * 100});
    }
    // The maker's flow rate is shown only together with its backwater height, and not for the
    // rectangular form.
    if (Form != nfRechteckig && FlowRate > 0 && BackwaterHeight > 0)
        text += Format(Translate(QStringLiteral(", Herstellerangabe %.2f l/s bei %.0f mm")),
                       {FlowRate, BackwaterHeight * 1000});
    if (CornerDistanceGiven)
        text += Format(Translate(QStringLiteral(", Abstand Innenecke %.1f cm")), {CornerDistance * 100});
}

TMengenTyp TNotueberlauf::GetMengenTyp()
{
    return {htdsfdEntwaesserung, dsfdewNotueberlaeufe};
}

void TNotueberlauf::Paint(const QRect& rect, Canvas& canvas)
{
    // The dashes are worked out afresh before each painting, so they match the current body and
    // parapet width.
    if (AtParapet)
        MarkiereVerdeckteKanten();
    inherited::Paint(rect, canvas);
}

void TNotueberlauf::PaintDetails(const QRect& rect, TDetailKanten& liste)
{
    if (AtParapet)
        MarkiereVerdeckteKanten();
    inherited::PaintDetails(rect, liste);
    if (!AtParapet && Count() > 0)
        KantenVon(dynamic_cast<TFlaeche*>(Child(0)), liste);
}

void TNotueberlauf::SaveToXML(pugi::xml_node node, qint32 width, qint32 height)
{
    WinkelAusKoerper();
    inherited::SaveToXML(node, width, height);
    pugi::xml_node e = eigenesElement(node);
    auto setze = [&e](const char* name, const QString& wert) { SetzeAttribut(e, name, wert); };
    e.append_attribute("Form") = Form == nfQuadratisch ? "quadratisch" : Form == nfRechteckig ? "rechteckig" : "rund";
    if (Form == nfRechteckig) {
        setze("Width", TeilZahl(Width));
        setze("OpeningHeight", TeilZahl(OpeningHeight));
    }
    setze("Height", TeilZahl(Height));
    e.append_attribute("AtParapet") = AtParapet ? "1" : "0";
    setze("Angle", TeilZahl(Angle, 4));
    setze("ParapetWidth", TeilZahl(ParapetWidth));
    // Left out when not given, because ReadProduktXML takes the mere presence of the attribute as
    // given.
    if (CornerDistanceGiven)
        setze("CornerDistance", TeilZahl(CornerDistance));
    if (FlowRate > 0)
        setze("FlowRate", TeilZahl(FlowRate));
    if (BackwaterHeight > 0)
        setze("BackwaterHeight", TeilZahl(BackwaterHeight));
}
