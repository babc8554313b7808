// The chimney: its walls from the planes of the head and the four sides, its
// placing over the roof, the inside test, the stream and the WETO line.

#include "building/Kamin.h"

#include "cad/Flaeche.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "project/Projekt.h"

#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>

// Builds a chimney stack as four walls, sets it over a roof and stores it. BaueKamin lays out five
// planes, SetzeGrundpunkte intersects them into wall corners, and the head plane is then dropped,
// leaving the order front, right, back, left that the WETO line and the placing rely on.
// PlaceOnDach starts from the original areas, finds the roof under the head, sets the height and
// runs the walls to the ground. ContainsPunkt judges by the same original areas, so a new shape
// counts there only once it is saved.
QIV_DEFINE_CLASS(TKamin);

namespace {

// The result may have Typ etWrong, which callers must check before they intersect it.
REbene ebeneVon(const TFlaeche& f)
{
    REbene e;
    f.GetEbene(e);
    return e;
}

// Each wall holds its own copy of a shared corner, so positions repeat; the maximum and the box in
// GetKopfmitte are unaffected.
std::vector<RPunkt> alleEcken(const TCADBase& dach)
{
    std::vector<RPunkt> ecken;
    for (TFlaeche* f : FlaechenIn(dach))
        for (int i = 0; i < f->Count(); ++i)
            if (TPunkt* p = f->Punkt(i))
                ecken.push_back(p->GetPosition());
    return ecken;
}

// The plane Z = 0, which the walls are cut down to.
REbene boden()
{
    REbene e;
    e.C = 1;
    e.Typ = etXY;
    return e;
}

// Corner `nach` moved along the line from corner `von` onto the ground;
// unchanged when the line does not reach it.
RPunkt aufBoden(TFlaeche& wand, int von, int nach)
{
    TPunkt* a = wand.Punkt(von);
    TPunkt* b = wand.Punkt(nach);
    RPunkt p = b->GetPosition();
    // Two equal points give no line, so a corner that already lies on its partner stays where it
    // is.
    if (!a->IsAt(p))
        IntersectGeradeEbene(CalcGerade(a->GetPosition(), p), boden(), p);
    b->SetPosition(p);
    return p;
}

} // namespace

std::optional<RPunkt> SchnittpunktDreierEbenen(const TFlaeche& a, const TFlaeche& b, const TFlaeche& c)
{
    const REbene ea = ebeneVon(a), eb = ebeneVon(b), ec = ebeneVon(c);
    if (ea.Typ == etWrong || eb.Typ == etWrong || ec.Typ == etWrong)
        return std::nullopt;
    RRaumgerade ab, ac, bc;
    if (!IntersectEbenen(ea, eb, ab) || !IntersectEbenen(ea, ec, ac) || !IntersectEbenen(eb, ec, bc))
        return std::nullopt;
    RPunkt p1, p2;
    if (!IntersectGeraden(ab, ac, p1) || !IntersectGeraden(ab, bc, p2))
        return std::nullopt;
    // Both points lie on the line ab; if they differ, c cuts that line elsewhere than the other
    // two lines suggest, and there is no common corner.
    if (!IsSamePunkt(p1, p2))
        return std::nullopt;
    return p1;
}

// --- creation, copy, stream ---------------------------------------------------------------

TKamin::TKamin() = default;

TKamin::TKamin(double kaminhoehe, double mindesthoeheUeberFirst, bool anTraufeAusrichten)
    : Kaminhoehe(kaminhoehe), MindesthoeheUeberFirst(mindesthoeheUeberFirst), AnTraufeAusrichten(anTraufeAusrichten)
{
}

void TKamin::Assign(TCADBase& source)
{
    inherited::Assign(source);
    // A source of another building kind hands over only the inherited part.
    if (auto* k = dynamic_cast<TKamin*>(&source)) {
        Kaminhoehe = k->Kaminhoehe;
        MindesthoeheUeberFirst = k->MindesthoeheUeberFirst;
        AnTraufeAusrichten = k->AnTraufeAusrichten;
    }
}

TCADBase* TKamin::Clone()
{
    auto kopie = std::make_unique<TKamin>(Kaminhoehe, MindesthoeheUeberFirst, AnTraufeAusrichten);
    kopie->Assign(*this);
    return kopie.release();
}

void TKamin::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    // Load must read these three in the same order. With no version number, a further field would
    // shift whatever follows in existing files.
    writer.WriteDouble(Kaminhoehe);
    writer.WriteDouble(MindesthoeheUeberFirst);
    writer.WriteBoolean(AnTraufeAusrichten);
}

void TKamin::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Kaminhoehe = reader.ReadDouble();
    MindesthoeheUeberFirst = reader.ReadDouble();
    AnTraufeAusrichten = reader.ReadBoolean();
}

TRaumliste* TKamin::GetRaumliste()
{
    // Created on the first call and kept by the chimney; the caller gets a pointer it must not
    // delete.
    if (!Raumliste)
        Raumliste = std::make_unique<TRaumliste>();
    return Raumliste.get();
}

void TKamin::WriteWetoXML(QTextStream& datei)
{
    std::vector<FormatArg> werte;
    for (int i = 0; i < 4; ++i) {
        auto* wand = dynamic_cast<TFlaeche*>(Child(i));
        // SetzeGrundpunkte adds foot, head, head, foot, so point 1 is a head corner. Over the
        // walls 0 to 3 this goes round the head: front left, front right, back right, back left. A
        // missing wall writes zeros, which keeps the twelve values in step with the format.
        TPunkt* kopf = wand && wand->Count() > 1 ? wand->Punkt(1) : nullptr;
        const RPunkt p = kopf ? kopf->GetPosition() : RPunkt{};
        werte.insert(werte.end(), {p.X, p.Y, p.Z});
    }
    datei << Format(QStringLiteral("<chimney x1=\"%g\" y1=\"%g\" z1=\"%g\" x2=\"%g\" y2=\"%g\" z2=\"%g\" x3=\"%g\" "
                                   "y3=\"%g\" z3=\"%g\" x4=\"%g\" y4=\"%g\" z4=\"%g\" />"),
                    werte.data(), int(werte.size()), DefaultFormatSettings())
          << '\n';
}

// --- geometry -----------------------------------------------------------------------------

void TKamin::SetzeGrundpunkte()
{
    std::array<TFlaeche*, 5> e{};
    for (int i = 0; i < 5; ++i) {
        e[size_t(i)] = dynamic_cast<TFlaeche*>(Child(i));
        if (!e[size_t(i)])
            return;
    }
    TFlaeche *kopf = e[0], *vorn = e[1], *rechts = e[2], *hinten = e[3], *links = e[4];
    // K and F share one numbering: 0 front left, 1 back left, 2 back right, 3 front right. F takes
    // X from a side wall and Y from the front or back wall, which holds only while the walls run
    // along the axes, so before any turn.
    const std::array<std::optional<RPunkt>, 4> K{
        SchnittpunktDreierEbenen(*kopf, *vorn, *links), SchnittpunktDreierEbenen(*kopf, *links, *hinten),
        SchnittpunktDreierEbenen(*kopf, *hinten, *rechts), SchnittpunktDreierEbenen(*kopf, *rechts, *vorn)};
    const std::array<RPunkt, 4> F{RPunkt{links->fpv.X, vorn->fpv.Y, 0}, RPunkt{links->fpv.X, hinten->fpv.Y, 0},
                                  RPunkt{rechts->fpv.X, hinten->fpv.Y, 0}, RPunkt{rechts->fpv.X, vorn->fpv.Y, 0}};
    auto setze = [](TFlaeche* wand, std::initializer_list<std::optional<RPunkt>> ecken) {
        for (const std::optional<RPunkt>& p : ecken)
            if (p)
                wand->Add(new TPunkt(*p, false));
    };
    setze(vorn, {F[0], K[0], K[3], F[3]});
    setze(links, {F[1], K[1], K[0], F[0]});
    setze(hinten, {F[2], K[2], K[1], F[1]});
    setze(rechts, {F[3], K[3], K[2], F[2]});
}

RPunkt TKamin::GetKopfmitte() const
{
    const std::vector<RPunkt> ecken = alleEcken(*this);
    if (ecken.empty())
        return {};
    double zMax = ecken.front().Z;
    for (const RPunkt& p : ecken)
        zMax = std::max(zMax, p.Z);
    // Only corners at the greatest height count, so a wider foot does not matter. The middle of
    // the box is also the centre of a rectangular head that has been turned.
    RPunkt min, max;
    InitMinMax(min, max);
    for (const RPunkt& p : ecken)
        if (IsEqual(p.Z, zMax)) {
            min = {std::min(min.X, p.X), std::min(min.Y, p.Y), 0};
            max = {std::max(max.X, p.X), std::max(max.Y, p.Y), 0};
        }
    return {(min.X + max.X) / 2, (min.Y + max.Y) / 2, zMax};
}

bool TKamin::ContainsPunkt(const RPunkt& p)
{
    const std::vector<TFlaeche*> flaechen = FlaechenIn(*OriginalFlaechen);
    if (flaechen.empty())
        return false;
    // A point on a wall itself counts as outside.
    for (TFlaeche* f : flaechen)
        if (f->PunktInFlaeche(p, false))
            return false;
    TFlaeche& erste = *flaechen.front();
    RPunkt F;
    if (!erste.ProjiziereAufEbene(F, p) || !erste.PunktInFlaeche(F, false))
        return false;
    RPunkt Q;
    erste.VektorEntlangNormale(Q, F, 0.001);
    // The test runs from just off the first wall, on its normal's side, to p. Meeting another
    // wall's plane on the way means p lies beyond that wall.
    const RRaumgerade strahl = CalcGerade(Q, p);
    for (size_t i = 1; i < flaechen.size(); ++i) {
        const REbene e = ebeneVon(*flaechen[i]);
        RPunkt x;
        if (e.Typ != etWrong && IntersectGeradeEbene(strahl, e, x) && IsPunktZwischen(x, Q, p))
            return false;
    }
    // The first wall must lie between Q and p, so p is on the side its normal points away from.
    return IsPunktZwischen(F, Q, p);
}

// --- placing ------------------------------------------------------------------------------

TFlaeche* TKamin::FlaecheUnterKopf(TDach& dach, RPunkt* schnitt) const
{
    const RPunkt P = GetKopfmitte();
    // The millimetre only gives the line its direction. The first area hit wins, even if another
    // lies higher.
    const RRaumgerade lot = CalcGerade(P, {P.X, P.Y, P.Z - 0.001});
    // The chimney's own walls are vertical and never meet the line.
    for (TFlaeche* f : FlaechenIn(dach)) {
        const REbene e = ebeneVon(*f);
        RPunkt x;
        if (e.Typ != etWrong && IntersectGeradeEbene(lot, e, x) && f->PunktInFlaeche(x, false)) {
            if (schnitt)
                *schnitt = x;
            return f;
        }
    }
    return nullptr;
}

void TKamin::PlaceOnDach()
{
    RestoreOriginalFlaechen();
    RPunkt P = GetKopfmitte();
    // The first area of the current project under the head's centre.
    TFlaeche* R = nullptr;
    RPunkt S;
    if (AktuellesProjekt)
        for (int i = 0; i < AktuellesProjekt->Count() && !R; ++i)
            if (auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->Child(i)))
                R = FlaecheUnterKopf(*dach, &S);
    if (!R)
        return;

    // Taking back the front wall's own Gamma first makes the result independent of earlier turns:
    // a wall at 30 under a roof at 90 turns by -30, then by 90. Heights do not change, so P.Z
    // remains usable below.
    if (AnTraufeAusrichten) {
        RPunkt min, max;
        InitMinMax(min, max);
        GetMinMax(min, max);
        const RPunkt achse{(min.X + max.X) / 2, (min.Y + max.Y) / 2, 0};
        if (auto* wand = dynamic_cast<TFlaeche*>(Child(0)))
            DrehenGrad(achse, 0, 0, -wand->Gamma);
        DrehenGrad(achse, 0, 0, R->Gamma);
    }

    // The ridge is the highest corner of the area found, not of the whole building.
    double first = -1;
    for (int i = 0; i < R->Count(); ++i)
        if (TPunkt* ecke = R->Punkt(i))
            first = std::max(first, ecke->Z);
    // Puts the head at the ridge plus the minimum height, converted from centimetres: a ridge at 8
    // m and 40 cm give 8.40 m.
    Verschieben(0, 0, -P.Z + MindesthoeheUeberFirst / 100 + first);
    P = GetKopfmitte();
    // Below the wanted height above the roof the ridge rule holds; the walls
    // keep their foot and the shape before this placing stays the original.
    if (P.Z - S.Z < Kaminhoehe)
        return;

    // The roof's rise over one metre, as the rule takes it.
    const double t = std::tan(DegToRad(R->Alpha));
    // With the head at 8.40 m, the roof met at 5 m and Kaminhoehe 1.5, a pitch of 40 degrees gives
    // t = 0.84 and the head moves to 6.50 m. At 60 degrees t = 1.73 is larger and the head moves
    // to 6.73 m.
    if (Kaminhoehe > t)
        Verschieben(0, 0, S.Z + Kaminhoehe - P.Z);
    else if (P.Z - S.Z > Kaminhoehe)
        Verschieben(0, 0, S.Z + t - P.Z);

    for (TFlaeche* wand : FlaechenIn(*this)) {
        if (wand->Count() < 4)
            continue;
        // Foot corners slide along the wall's side edges, so a taper keeps its slope while the
        // wall gets longer or shorter. The plane's reference point follows to the new foot.
        wand->fpv = aufBoden(*wand, 1, 0);
        aufBoden(*wand, 2, 3);
    }
    // The placed walls become the original areas, which the next placing restores first.
    SaveOriginalFlaechen();
}

// --- construction -------------------------------------------------------------------------

std::unique_ptr<TKamin> BaueKamin(double kopfbreiteCm, double kopftiefeCm, double kaminhoehe,
                                  double ausstellungCmProMeter, double mindesthoeheUeberFirstCm,
                                  bool anTraufeAusrichten)
{
    // Written as negated comparisons so that NaN is refused too.
    if (!(kopfbreiteCm > 0) || !(kopftiefeCm > 0) || !(kaminhoehe > 0) || !std::isfinite(ausstellungCmProMeter))
        return nullptr;
    const double B = kopfbreiteCm / 100, T = kopftiefeCm / 100, A = ausstellungCmProMeter;
    // A taper of 10 cm per metre gives atan(10), about 84.3 degrees; zero is caught before the
    // division.
    const double w = IsEqual(A, 0) ? 90 : RadToDeg(std::atan(100 / A));
    const double hoehe = kaminhoehe + KaminBauhoehenZuschlag;
    // How far the foot stands out on each side: 6.1 m of height at 10 cm per metre gives 0.61 m,
    // so the walls reach the wanted head size at the top.
    const double E = hoehe * A / 100;

    auto kamin = std::make_unique<TKamin>(kaminhoehe, mindesthoeheUeberFirstCm, anTraufeAusrichten);
    auto ebene = [&](const RPunkt& p, double neigung, double gamma) {
        auto f = std::make_unique<TFlaeche>(0.0);
        f->Init(ftDach, p, neigung, 0, gamma, 0, QString(), 0.2, itKamin);
        // The chimney owns the area from here on; the smart pointer lets go only after Add has
        // returned.
        kamin->Add(f.get());
        return f.release();
    };
    TFlaeche* kopf = ebene({0, 0, hoehe}, 0, 0);
    ebene({0, -E, 0}, w, 0);
    ebene({B + E, 0, 0}, w, -90);
    ebene({B, T + E, 0}, w, 180);
    ebene({-E, T, 0}, w, 90);
    kamin->SetzeGrundpunkte();
    // The head was needed only for the intersections. Removing it moves the front wall to index 0,
    // where PlaceOnDach looks for it.
    kamin->RemoveAndFree(kopf);
    for (TFlaeche* wand : FlaechenIn(*kamin)) {
        wand->Typ = ftWand;
        wand->SetOption0(false);
    }
    kamin->Name = Translate(QStringLiteral("Kamin"));
    kamin->SaveOriginalFlaechen();
    return kamin;
}

void RegisterKaminTypes()
{
    RegisterStreamClass(TKamin::StaticClass);
}
