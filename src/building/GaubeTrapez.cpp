// The trapezoid dormer: build, stream, fitting onto one or two roof faces,
// eaves cut, inside test and WETO element.

#include "building/GaubenDirekt.h"
#include "building/GaubenHilfen.h"

#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/cadfunctions.h"

#include <QTextStream>

using namespace gaubenhilfen;

// Builds a dormer with a middle roof face and two triangular side faces, and fits it onto the roof
// below. KalkDach leaves the front wall at index 0, left at 1, right at 2 and middle at 3, with a
// fixed corner order in each; FitToDachflaeche and traufschnittEcken rely on those numbers.
// Mittelflaeche and Seitenflaeche search by direction instead and serve the WETO output.
// BreiteDachbruch carries the wanted break width from the build through stream and clone to the
// fitting.
QIV_DEFINE_CLASS(TTrapezgaube);

namespace {

// The pitch of the plane the break is laid out against, above the middle face's.
constexpr double BruchNeigungsZugabe = 15;
// The build height of the side faces' eaves; the placement moves it.
constexpr double TrapezTraufhoehe = 4;

} // namespace

QString TTrapezgaube::ParameterHilfe()
{
    return hilfe({"Breite Gaubenfront", "Breite des Dachbruchs", "Ausstellung der linken Dachfläche",
                  "Ausstellung der rechten Dachfläche", "Traufüberstand", "Dachneigung",
                  "Rücksprung der Gaubenfront", "Abstand von links (Nur wenn 11 = 0)",
                  "Höhe der Traufe über der Hauptdachfläche",
                  "Gaube frei verschiebbar (0 = Nein, alles andere = Ja)", "Traufe freischneiden (Nur wenn 8 = 0)"});
}

// --- stream and copy ---------------------------------------------------------------------

void TTrapezgaube::Save(TQivWriteReader& writer)
{
    // The version is set before anything is written, as Load decides by it. BreiteDachbruch
    // follows the inherited data, and Load has to read it at the same place.
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteDouble(BreiteDachbruch);
}

void TTrapezgaube::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // Streams of class version 0 hold no break width; reading one there would swallow whatever
    // comes next, so 1.0 stands in.
    BreiteDachbruch = GetClassVersion(StaticClass) >= 1 ? reader.ReadDouble() : 1.0;
}

TCADBase* TTrapezgaube::Clone()
{
    auto kopie = std::make_unique<TTrapezgaube>();
    kopie->Assign(*this);
    kopie->BreiteDachbruch = BreiteDachbruch;
    return kopie.release();
}

// --- build -------------------------------------------------------------------------------

void TTrapezgaube::KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte, bool vorschau)
{
    inherited::KalkDach(ergebnis, werte, vorschau);
    // Must precede the reads below, which go up to werte[10]. More than eleven values are
    // accepted.
    if (werte.size() < 11) {
        // This count message is not translated.
        ergebnis.Status = 1;
        ergebnis.Wert = nullptr;
        ergebnis.Meldung = Format(QString::fromUtf8("Trapezgaube: ungültige Anzahl Parameter. Erwartet %d, bekommen %d"),
                                  {11, int(werte.size())});
        return;
    }
    FreiBeweglich = *werte[9] != 0;
    TraufeFreischneiden = *werte[10] != 0;
    Ausmittelbar = false;
    if (!pruefe(ergebnis, {werte[0], werte[1], werte[8]}, wbGroesserNull)
        || !pruefe(ergebnis, {werte[2], werte[3], werte[6]}, wbGroesserGleichNull)
        || !pruefe(ergebnis, {werte[5]}, wbWinkelUnter90))
        return;
    const double b = *werte[0], bd = *werte[1], al = *werte[2], ar = *werte[3], ue = *werte[4], n = *werte[5];
    const double th = *werte[8];
    // From 75 degrees on, the plane of the break no longer rises behind the
    // eaves: the break would lie in front of the dormer.
    if (n + BruchNeigungsZugabe >= 90) {
        ergebnis.Status = 2;
        ergebnis.Wert = werte[5];
        ergebnis.Meldung = Translate(QString::fromUtf8("Wert muß größer Null und kleiner 75 sein!"));
        return;
    }
    HoeheUeberDach = th;
    BreiteDachbruch = bd;
    // D is the depth at which a plane 15 degrees steeper, starting at z, catches up with the
    // middle face, which starts th higher. For n = 30 and th = 1 it is 1 / (1 - 0.577) = 2.366,
    // and on both planes the break then lies 2.366 above z.
    const double D = th / (tanGrad(n + BruchNeigungsZugabe) - tanGrad(n));
    const double z = TrapezTraufhoehe, zb = z + th + D * tanGrad(n);
    const RPunkt AL{-al, -ue, z}, TL{0, -ue, z + th}, KL{(b - bd) / 2, D - ue, zb};
    const RPunkt AR{b + ar, -ue, z}, TR{b, -ue, z + th}, KR{b - (b - bd) / 2, D - ue, zb};
    // Left, right and middle become 1, 2 and 3 once the front is inserted at 0. The corners run
    // foot, break, eaves on the left and foot, eaves, break on the right.
    Add(neueDachflaeche({AL, KL, TL}).release());
    Add(neueDachflaeche({AR, TR, KR}).release());
    Add(neueDachflaeche({TL, KL, KR, TR}).release());

    // The starting corners lie in the vertical plane of the eaves. The wall then moves back by the
    // overhang, and its corners are reset to where the edges of the roof faces pass through it.
    std::unique_ptr<TFlaeche> front = neueWand({0, -ue, 0}, 0);
    for (const RPunkt& p : {AR, AL, TL, TR})
        front->Add(new TPunkt(p, false));
    front->Verschieben(0, ue, 0);
    // The hits are stored as upper right, lower right, lower left, upper left. An edge that misses
    // the wall's plane leaves its corner where it was.
    const std::pair<RPunkt, RPunkt> linien[] = {{TR, KR}, {KR, AR}, {AL, KL}, {KL, TL}};
    for (int i = 0; i < 4; ++i) {
        RPunkt s;
        if (triffEbene(*front, linien[i].first, linien[i].second, s))
            front->Punkt(i)->SetPosition(s);
    }
    front->CalcLage(false);
    TFlaeche* wand = front.release();
    Insert(0, wand);
    // Bringing the last corner to the front twice turns the order into lower left, upper left,
    // upper right, lower right, the numbering FitToDachflaeche uses.
    for (int runde = 0; runde < 2; ++runde)
        wand->Insert(0, wand->Extract(wand->Count() - 1));

    for (int i = 0; i < Count(); ++i)
        flaeche(i)->CalcLage(false);
    Refresh();
    Bezugspunkte->Clear();
    addBezugspunkt(TL);
    addBezugspunkt(TR);
    LinkerAbstand = *werte[7];
    Ruecksprung = *werte[6];
    HoeheUeberDach = th;
    Gaubenpunkt->SetPosition(CalcMitte(KL, KR));
    Anschluesse.clear();
}

// --- fitting -----------------------------------------------------------------------------

void TTrapezgaube::FitToDachflaeche(TFlaeche* flaeche1, TFlaeche* flaeche2)
{
    TFlaeche* front = flaeche(0);
    TFlaeche* links = flaeche(1);
    TFlaeche* rechts = flaeche(2);
    TFlaeche* mitte = flaeche(3);
    if (!front || !links || !rechts || !mitte || front->Count() < 4 || links->Count() < 3 || rechts->Count() < 3
        || mitte->Count() < 4)
        return;
    // The ray's hit on the first of the faces whose plane it meets inside it.
    auto treffer = [&](const RPunkt& a, const RPunkt& b, RPunkt& h) -> TFlaeche* {
        for (TFlaeche* f : {flaeche1, flaeche2})
            if (f && triffEbene(*f, a, b, h) && haeltGaubenpunkt(*f, h))
                return f;
        return nullptr;
    };
    RPunkt h1, h2;
    // Nothing is changed until both edges of the middle face have hit a roof face, so a dormer
    // that misses the roof keeps its shape.
    TFlaeche* f1 = treffer(ecke(*mitte, 0), ecke(*mitte, 1), h1);
    if (!f1)
        return;
    TFlaeche* f2 = treffer(ecke(*mitte, 3), ecke(*mitte, 2), h2);
    if (!f2)
        return;
    Gaubenpunkt->SetPosition({(h1.X + h2.X) / 2, (h1.Y + h2.Y) / 2, h1.Z});
    // Both rays on one point: there is no break to narrow.
    RPunkt k1 = h1, k2 = h2;
    if (const double l = CalcAbstand(h1, h2); l > 1e-9) {
        // Moves both ends by an equal share. With hits 3 apart and a wanted width of 1, f is 1/3
        // and each end moves inwards by 1. A width larger than l makes f negative and pushes the
        // ends outwards.
        const double f = ((l - BreiteDachbruch) / 2) / l;
        const RPunkt d = CalcVektor(h1, h2);
        k1 = {h1.X + d.X * f, h1.Y + d.Y * f, h1.Z + d.Z * f};
        k2 = {h2.X - d.X * f, h2.Y - d.Y * f, h2.Z - d.Z * f};
    }
    mitte->Punkt(1)->SetPosition(k1);
    mitte->Punkt(2)->SetPosition(k2);
    links->Punkt(1)->SetPosition(k1);
    rechts->Punkt(2)->SetPosition(k2);
    for (TFlaeche* f : {mitte, links, rechts})
        f->CalcLage(false);
    const struct {
        int ecke;
        TFlaeche* f;
        int von, nach;
    } fuesse[] = {{0, links, 1, 0}, {1, links, 1, 2}, {front->Count() - 1, rechts, 2, 0}, {2, rechts, 2, 1}};
    // The side faces now start from the new break points, so their edges cross the front wall
    // elsewhere and its four corners have to follow.
    for (const auto& fuss : fuesse) {
        RPunkt s;
        if (triffEbene(*front, ecke(*fuss.f, fuss.von), ecke(*fuss.f, fuss.nach), s))
            front->Punkt(fuss.ecke)->SetPosition(s);
    }
    // Over a valley the middle face runs down to it between the two hits.
    if (f1 == f2)
        return;
    // Two different hits mean that both parameters are set, so neither is null here. The valley
    // meets the middle face at v, which goes in between the two break points; if an intersection
    // fails, the face keeps its corners.
    REbene e1, e2, em;
    flaeche1->GetEbene(e1);
    flaeche2->GetEbene(e2);
    mitte->GetEbene(em);
    RRaumgerade g1, g2;
    RPunkt v;
    if (IntersectEbenen(e1, e2, g1) && IntersectEbenen(e1, em, g2) && IntersectGeraden(g1, g2, v))
        mitte->Insert(2, new TPunkt(v, false));
}

// --- eaves cut and inside test -----------------------------------------------------------

std::vector<std::pair<int, int>> TTrapezgaube::traufschnittEcken() const
{
    // In the build's numbering {2, 2} is KR, {1, 1} is KL and {0, 0} is the front's lower left
    // corner.
    return {{0, -1}, {2, 2}, {1, 1}, {0, 0}};
}

// A point is inside when a roof face lies above it and it is neither on the front's edge nor
// behind its plane. Round4 on both heights keeps a point in the roof surface from counting as
// below it.
bool TTrapezgaube::ContainsPunkt(const RPunkt& p)
{
    TFlaeche* front = flaeche(0);
    if (!front)
        return false;
    bool unterDach = false;
    for (int i = 0; i < Count() && !unterDach; ++i)
        if (TFlaeche* f = flaeche(i); f && f->Typ == ftDach) {
            REbene e;
            f->GetEbene(e);
            RPunkt s;
            unterDach = IntersectGeradeEbene(MakeLotrechteGerade(p), e, s) && Round4(s.Z) > Round4(p.Z)
                        && f->PunktImInneren(s, true);
        }
    return unterDach && !front->PunktAufRand(p) && !front->PunktHinterEbene(p);
}

// --- WETO --------------------------------------------------------------------------------

TFlaeche* TTrapezgaube::Mittelflaeche() const
{
    TFlaeche* front = flaeche(0);
    if (!front)
        return nullptr;
    for (int i = 1; i < Count(); ++i)
        if (TFlaeche* f = flaeche(i); f && f->Typ == ftDach && IsSameWinkel(f->Gamma - front->Gamma, 0))
            return f;
    return nullptr;
}

TFlaeche* TTrapezgaube::Seitenflaeche(bool links) const
{
    // As built, the left face comes before the right one; each turns its
    // slope towards the middle, so a left face rises towards +x of the front.
    TFlaeche* front = flaeche(0);
    TFlaeche* mitte = Mittelflaeche();
    if (!front)
        return nullptr;
    for (int i = 1; i < Count(); ++i) {
        TFlaeche* f = flaeche(i);
        if (!f || f == mitte || f->Typ != ftDach)
            continue;
        // The bands leave out 0 and 180 degrees, where a face slopes square to the front and
        // belongs to neither side. A difference of 90 is a left face, 270 a right one.
        const double w = NormalizeWinkel(f->Gamma - front->Gamma);
        const bool nachLinks = w > 1e-4 && w < 180 - 1e-4;
        const bool nachRechts = w > 180 + 1e-4 && w < 360 - 1e-4;
        if (links ? nachLinks : nachRechts)
            return f;
    }
    return nullptr;
}

void TTrapezgaube::WriteWetoXML(QTextStream& datei)
{
    TFlaeche* front = flaeche(0);
    TFlaeche* mitte = Mittelflaeche();
    TFlaeche* links = Seitenflaeche(true);
    TFlaeche* rechts = Seitenflaeche(false);
    const std::pair<const char*, TFlaeche*> gesucht[] = {{"Mittelfläche", mitte}, {"linke Dachfläche", links},
                                                         {"rechte Dachfläche", rechts}};
    // A face that was not found is logged, but the element is still written, with null handed to
    // eavesHeight and pitch.
    for (const auto& [name, f] : gesucht)
        if (!f)
            WriteLog(Format(QStringLiteral("%s: WETO-Ausgabe ohne %s"), {ClassName(), QString::fromUtf8(name)}),
                     llWarnung);
    datei << startTag("DormerTrapezoidal", {{"EavesHeight", eavesHeight(mitte)}, {"Overhang", wert(5)},
                                            {"Width", wert(2)}, {"WidthTop", wert(1)}, {"Pitch", pitch(mitte)},
                                            {"PitchLeft", pitch(links)}, {"PitchRight", pitch(rechts)}})
          << '\n';
    if (front && front->Count() > 1) {
        const RPunkt p = ecke(*front, 1);
        // With exactly two corners the modulo wraps round to corner 0 as the end of the line.
        const RPunkt q = ecke(*front, 2 % front->Count());
        datei << Format(QStringLiteral("           <FrontLine x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\" />"),
                        {p.X, p.Y, q.X, q.Y})
              << '\n';
    }
    if (TraufeFreischneiden)
        datei << QStringLiteral("  <EavesBreak vergeDistance=\"0.0\" />") << '\n';
    datei << "        </DormerTrapezoidal>\n";
}

// --- registration ------------------------------------------------------------------------

void RegisterGaubenArtenDirekt()
{
    // The list holds addresses because a list of objects would copy them; this way
    // RegisterStreamClass gets the StaticClass objects themselves.
    for (const TQivPersistentClass* c : {&TTrapezgaube::StaticClass, &TTonnenGaube::StaticClass,
                                         &TSchweifgaube::StaticClass, &TFledermausGaube::StaticClass})
        RegisterStreamClass(*c);
}
