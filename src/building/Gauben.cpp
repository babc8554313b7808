// The five dormer kinds made of intersected planes.

#include "building/Gauben.h"
#include "building/GaubenDirekt.h"
#include "building/GaubenHilfen.h"

#include "cad/Flaeche.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/cadfunctions.h"

#include <QTextStream>

#include <array>
#include <cmath>

// Builds the bodies of five dormer kinds by intersecting planes and writes each body as an XML
// element. In KalkDach the base class runs first, then the number and ranges of the values are
// checked, then Refresh and IntersectFlaechen turn the new planes into faces with corners, from
// which the placement points are read. Helper planes are removed afterwards, which renumbers the
// faces, and the tables in Anschluesse and traufschnittEcken address faces by such later numbers.
// The order of the planes, the removals and these tables therefore have to be changed together.
QIV_DEFINE_CLASS(TSchleppGaube);
QIV_DEFINE_CLASS(TSattelGaube);
QIV_DEFINE_CLASS(TWalmGaube);
QIV_DEFINE_CLASS(TKrueppelwalmGaube);
QIV_DEFINE_CLASS(TSpitzgaube);

using namespace gaubenhilfen;

namespace {

using Ebenen = std::array<TFlaeche*, 8>;

// A plane that the intersection must have left; a missing one fails the build.
TFlaeche& da(TFlaeche* ebene)
{
    if (!ebene)
        throw Exception(Translate(QStringLiteral("Die Gaube lässt sich mit diesen Werten nicht bilden.")));
    return *ebene;
}

// Returns the position by value, so it stays usable after the face or corner is removed. A
// negative index counts from the end: on a face with 4 corners, -1 gives 4 - 1 = corner 3. A
// missing face or corner throws the same message.
RPunkt ecke(TFlaeche* ebene, int index)
{
    TFlaeche& f = da(ebene);
    TPunkt* p = f.Punkt(index < 0 ? f.Count() + index : index);
    if (!p)
        throw Exception(Translate(QStringLiteral("Die Gaube lässt sich mit diesen Werten nicht bilden.")));
    return p->GetPosition();
}

constexpr int Letzte = -1;

// Deleting a corner moves the later ones down by one, so positions are read with ecke before this
// is called, and of two corners on one face the higher index goes first.
void loescheEcke(TFlaeche* ebene, int index)
{
    TFlaeche& f = da(ebene);
    f.DeleteAndFree(index < 0 ? f.Count() + index : index);
}

} // namespace

// --- shed dormer -------------------------------------------------------------------------

QString TSchleppGaube::ParameterHilfe()
{
    // The texts stand in the order of the value array but are counted from 1 when they refer to
    // each other: text n describes werte[n - 1]. KalkDach insists on the same count, here 11.
    return hilfe({"Breite der Gaubenfront", "Überstand Ortgang links", "Überstand Ortgang rechts",
                  "Überstand vorn (Traufüberstand)", "Dachneigung", "Rücksprung der Gaubenfront",
                  "seitliche Ausstellung der Gaubenwand", "Gaube frei verschiebbar (0 = Nein, Alles andere = Ja)",
                  "Traufe freischneiden (nur möglich wenn 7 = 0", "Abstand zur linken Wand (nur wenn 9 = 0)",
                  "Höhe der Traufe über der Hauptdachfläche"});
}

void TSchleppGaube::KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte, bool vorschau)
{
    inherited::KalkDach(ergebnis, werte, vorschau);
    // The last argument follows the order of the two %d in the message: false where the received
    // count comes first, true where the expected count does. A reworded message needs the matching
    // flag.
    if (!pruefeAnzahl(ergebnis, werte, 11, "TSchleppgaube: Falsche Anzahl Werte! Bekommen %d, erwartet %d", false))
        return;
    // Both flags are already taken over when a range check below ends the method, whereas
    // Ruecksprung, HoeheUeberDach and LinkerAbstand are set after the body has been built.
    FreiBeweglich = *werte[7] != 0;
    TraufeFreischneiden = *werte[8] != 0;
    if (!pruefe(ergebnis, {werte[0], werte[10]}, wbGroesserNull)
        || !pruefe(ergebnis, {werte[1], werte[2], werte[3], werte[5], werte[9]}, wbGroesserGleichNull)
        || !pruefe(ergebnis, {werte[4]}, wbWinkelUnter90))
        return;
    const double b = *werte[0], ul = *werte[1], ur = *werte[2], uv = *werte[3], n = *werte[4], a = *werte[6];
    const double h = *werte[10], t = tanGrad(a);
    // Wall and roof planes alternate: front, left, back and right, each wall followed by its roof
    // plane. Only e[1] gets the roof pitch n; e[3], e[5] and e[7] are vertical and merely limit
    // the roof at the left, back and right. With ur = 0.3 and b = 4, e[7] passes through x = 4.3
    // while the right wall e[6] passes through x = 4, which leaves the overhang.
    Ebenen e{neueEbene(ftWand, {0, 0, 0}, 90, 0, 0), neueEbene(ftDach, {0, -uv, h}, n, 0, uv),
             neueEbene(ftWand, {-1.5 * t, 1, 0}, 90, 90 - a, 0),
             neueEbene(ftDach, {-ul - 1.5 * t, 1, h}, 90, 90 - a, uv), neueEbene(ftWand, {b, 1, 0}, 90, 180, 0),
             neueEbene(ftDach, {b, 1, h}, 90, 180, uv), neueEbene(ftWand, {b, 0, 0}, 90, a - 90, 0),
             neueEbene(ftDach, {b + ur, 0, h}, 90, a - 90, uv)};
    // Reports a body that cannot be formed through the result record instead of an exception, with
    // Wert pointing at the width as the value concerned. The other kinds have no such handler, so
    // there an exception from the intersection or from ecke leaves KalkDach.
    auto fehlschlag = [&] {
        ergebnis.Status = 2;
        ergebnis.Meldung = Translate(QString::fromUtf8("Die Schleppgaube lässt sich mit diesen Werten nicht bilden. "
                                                       "Bitte Breite, Dachneigung, Ausstellung und Höhe der Traufe "
                                                       "prüfen."));
        ergebnis.Wert = werte[0];
    };
    try {
        Refresh();
        IntersectFlaechen(false, false);
    } catch (const Exception&) {
        fehlschlag();
        return;
    }
    // These are the five faces that stay in the body; the limiting planes 3, 5 and 7 are removed
    // below and need no test. nochDa is asked before Count, so a face that has gone is not
    // dereferenced. Three corners are also what the reads of corners 0, 1 and 2 of e[1] below
    // require.
    for (int i : {0, 1, 2, 4, 6})
        if (!nochDa(e[size_t(i)]) || e[size_t(i)]->Count() < 3) {
            fehlschlag();
            return;
        }
    addBezugspunkt(ecke(e[1], 0));
    addBezugspunkt(ecke(e[1], Letzte));
    const RPunkt p1 = ecke(e[1], 1), p2 = ecke(e[1], 2);
    // The dormer point is the middle of the roof edge between corners 1 and 2: from (0, 1, 3) and
    // (4, 1, 3) it becomes (2, 1, 3).
    Gaubenpunkt->SetPosition({(p1.X + p2.X) / 2, (p1.Y + p2.Y) / 2, (p1.Z + p2.Z) / 2});
    Ruecksprung = *werte[5];
    HoeheUeberDach = *werte[10];
    LinkerAbstand = *werte[9];
    entferne({e[3], e[5], e[7]});
    // Each entry names a face and two of its corners, with faces counted after the removal above:
    // 0 front, 1 roof, 2 left wall, 3 back wall, 4 right wall. Thus {4, 1, 2} is the edge between
    // corners 1 and 2 of the wall made as e[6].
    Anschluesse = {{1, 0, 1}, {1, 3, 2}, {2, 2, 1}, {2, 3, 0}, {4, 1, 2}, {4, 0, 3}};
}

void TSchleppGaube::WriteWetoXML(QTextStream& datei)
{
    TFlaeche* dach = dachflaecheBei(0);
    // Without a roof face in direction 0, the first face of roof type supplies the pitch, overhang
    // and eaves height.
    for (int i = 0; i < Count() && !dach; ++i)
        if (TFlaeche* f = flaeche(i); f && f->Typ == ftDach)
            dach = f;
    // wert counts from 1, unlike werte in KalkDach: wert(2) is the left overhang read there as
    // werte[1].
    datei << startTag("DormerShed", {{"Pitch", pitch(dach)}, {"OverhangLeft", wert(2)}, {"OverhangRight", wert(3)},
                                     {"Overhang", overhang(dach)}, {"EavesHeight", eavesHeight(dach)}})
          << '\n';
    inherited::WriteWetoXML(datei);
    datei << "        </DormerShed>\n";
}

// --- gable dormer ------------------------------------------------------------------------

QString TSattelGaube::ParameterHilfe()
{
    return hilfe({"Breite der Gaube", "Traufüberstand linke Seite", "Traufüberstand rechte Seite",
                  "Ortgangüberstand vorn", "Dachneigung (beide Seiten sind gleich geneigt)",
                  "Rücksprung der Gaubenfront zur Hauswand", "Ausstellung der Seitenwand",
                  "Gaube frei verschiebbar (0 = Nein, alles andere = Ja)", "Traufe freischneiden (Nur bei 8 = 0)",
                  "Höhe der Traufe über der Hauptdachfläche",
                  "Abstand der Gaube zur Linken Hauswand (nur bei 10 = 0)"});
}

void TSattelGaube::KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte, bool vorschau)
{
    inherited::KalkDach(ergebnis, werte, vorschau);
    if (!pruefeAnzahl(ergebnis, werte, 11, "TSattelgaube: Ungültige Anzahl Parameter! Bekommen %d erwartet %d",
                      false))
        return;
    FreiBeweglich = *werte[7] != 0;
    TraufeFreischneiden = *werte[8] != 0;
    // Height and left distance are swapped against the shed dormer: here werte[9] is the height
    // and werte[10] the distance. Value positions cannot be carried over from one kind to another.
    HoeheUeberDach = *werte[9];
    if (!pruefe(ergebnis, {werte[0], werte[9]}, wbGroesserNull)
        || !pruefe(ergebnis, {werte[1], werte[2], werte[3], werte[5], werte[6]}, wbGroesserGleichNull)
        || !pruefe(ergebnis, {werte[4]}, wbWinkelUnter90))
        return;
    LinkerAbstand = *werte[10];
    const double b = *werte[0], ul = *werte[1], ur = *werte[2], uv = *werte[3], n = *werte[4], a = *werte[6];
    const double h = *werte[9];
    // Just the first two slots are filled here, the other six start as null and are left to
    // seitenEbenen. e[1] is vertical and limits the roof at the front; it is removed again below,
    // so the gable stays open there.
    Ebenen e{neueEbene(ftWand, {0, 0, 0}, 90, 0, 0), neueEbene(ftDach, {0, -uv, h}, 90, 0, h)};
    seitenEbenen(e, b, ul, ur, n, a, h);
    Refresh();
    IntersectFlaechen(false, false);
    Bezugspunkte->Clear();
    // The three points are read before any removal, because e[1] and e[5] shape the corners during
    // the intersection and the preview branch renumbers corners of the side walls.
    addBezugspunkt(ecke(e[3], Letzte));
    addBezugspunkt(ecke(e[7], 1));
    Ruecksprung = *werte[5];
    Gaubenpunkt->SetPosition(ecke(e[7], 2));
    entferne({e[5], e[1]});
    // The preview drops the back wall and one corner of each side wall, the first on the left and
    // the last on the right, so a wall with four corners becomes a triangle.
    if (vorschau) {
        entferne({e[4]});
        loescheEcke(e[2], 0);
        loescheEcke(e[6], 3);
    }
    setzeAnsicht(vorschau, -90, -90, 45);
    // Faces are counted with e[1] and e[5] gone but the back wall still present: 1 left wall, 2
    // left roof, 3 back wall, 4 right wall, 5 right roof. A pair such as 3, 0 is the closing edge
    // of a face with four corners.
    Anschluesse = {{2, 3, 0}, {5, 0, 3}, {2, 2, 1}, {5, 1, 2}, {1, 2, 1}, {1, 3, 0}, {4, 1, 2}, {4, 0, 3}};
}

void TSattelGaube::WriteWetoXML(QTextStream& datei)
{
    TFlaeche* links = dachflaecheBei(90);
    TFlaeche* rechts = dachflaecheBei(-90);
    datei << startTag("DormerGable", {{"PitchLeft", pitch(links)}, {"VergeOverhangLeft", overhang(links)},
                                      {"PitchRight", pitch(rechts)}, {"VergeOverhangRight", overhang(rechts)},
                                      {"Overhang", wert(4)}, {"EavesHeight", eavesHeight(links)}})
          << '\n';
    inherited::WriteWetoXML(datei);
    datei << "        </DormerGable>\n";
}

// --- hipped and half-hipped dormers ------------------------------------------------------

namespace {

// Shared by the hipped and half-hipped dormers, which are written as the same element and differ
// only in the faces their bodies contain.
void schreibeWalmWeto(TGaube& g, QTextStream& datei, TFlaeche* vorn, TFlaeche* links, TFlaeche* rechts)
{
    datei << startTag("DormerHip", {{"EavesHeight", eavesHeight(vorn)}, {"Overhang", overhang(vorn)},
                                    {"Pitch", pitch(vorn)}, {"EavesHeightLeft", eavesHeight(links)},
                                    {"PitchLeft", pitch(links)}, {"OverhangLeft", overhang(links)},
                                    {"EavesHeightRight", eavesHeight(rechts)}, {"PitchRight", pitch(rechts)},
                                    {"OverhangRight", overhang(rechts)}})
          << '\n';
    // The qualified name bypasses virtual dispatch. A plain g.WriteWetoXML would reach the
    // override of the hipped dormer, which calls this function again without end.
    g.TGaube::WriteWetoXML(datei);
    datei << "        </DormerHip>\n";
}

} // namespace

QString TWalmGaube::ParameterHilfe()
{
    return hilfe({"Breite der Gaubenfront", "Traufüberstand linke Seite", "Traufüberstand rechte Seite",
                  "Traufüberstand vorn", "Dachneigung Dachfläche links und rechts", "Dachneigung Walm",
                  "Rücksprung der Gaubenfront an der Hauswand", "Ausstellung der Seitewände",
                  "Gaube frei verschiebbar (0 = Nein, alles andere = Ja)", "Traufe freischneiden (nur bei 9 = 0)",
                  "Abstand zur linken Hauswand (nur bei 11 = 0)", "Höhe der Traufe über der Hauptdachfläche"});
}

void TWalmGaube::KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte, bool vorschau)
{
    inherited::KalkDach(ergebnis, werte, vorschau);
    if (!pruefeAnzahl(ergebnis, werte, 12, "TWalmgaube: ungültige Anzahl Parameter! Bekommen %d, erwartet %d", false))
        return;
    FreiBeweglich = *werte[8] != 0;
    TraufeFreischneiden = *werte[9] != 0;
    LinkerAbstand = *werte[10];
    // The hip may reach 90 degrees, which makes it a vertical face, while the pitch of the side
    // roofs has to stay below that.
    if (!pruefe(ergebnis, {werte[0]}, wbGroesserNull)
        || !pruefe(ergebnis, {werte[1], werte[2], werte[3], werte[6]}, wbGroesserGleichNull)
        || !pruefe(ergebnis, {werte[4]}, wbWinkelUnter90) || !pruefe(ergebnis, {werte[5]}, wbWinkelBis90))
        return;
    const double b = *werte[0], ul = *werte[1], ur = *werte[2], uv = *werte[3], n = *werte[4], nw = *werte[5];
    const double a = *werte[7], h = *werte[11];
    Ebenen e{neueEbene(ftWand, {0, 0, 0}, 90, 0, 0), neueEbene(ftDach, {0, -uv, h}, nw, 0, uv)};
    seitenEbenen(e, b, ul, ur, n, a, h);
    Refresh();
    IntersectFlaechen(false, false);
    addBezugspunkt(ecke(e[7], 0));
    addBezugspunkt(ecke(e[3], Letzte));
    Gaubenpunkt->SetPosition(ecke(e[3], 1));
    Ruecksprung = *werte[6];
    HoeheUeberDach = *werte[11];
    entferne({e[5]});
    if (vorschau) {
        entferne({e[4]});
        loescheEcke(e[2], 0);
        loescheEcke(e[6], Letzte);
    }
    setzeAnsicht(vorschau, -90, -45, 0);
    // Removing e[5] does not shift the lower numbers, so face 1 is still the hip and face 2 the
    // left wall, in the preview as well.
    TFlaeche* walm = flaeche(1);
    TFlaeche* linkeWand = flaeche(2);
    // The corner numbers depend on how the planes met. A hip with four corners leaves the side
    // roofs as triangles, hence corners up to 2 on faces 3 and 6. Otherwise the side roofs have
    // four corners and the left wall decides: with four corners its closing edge is {2, 3, 0},
    // with five it is {2, 4, 0}.
    if (walm && walm->Count() == 4)
        Anschluesse = {{6, 0, 2}, {6, 0, 1}, {1, 3, 2}, {1, 0, 1}, {3, 2, 1},
                       {3, 2, 0}, {2, 2, 1}, {2, 4, 0}, {5, 2, 3}, {5, 0, 4}};
    else if (linkeWand && linkeWand->Count() == 4)
        Anschluesse = {{3, 3, 0}, {6, 0, 3}, {3, 2, 1}, {6, 1, 2}, {2, 2, 1}, {2, 3, 0}, {5, 1, 2}, {5, 0, 3}};
    else
        Anschluesse = {{3, 3, 0}, {6, 0, 3}, {3, 2, 1}, {6, 1, 2}, {2, 2, 1}, {2, 4, 0}, {5, 2, 3}, {5, 0, 4}};
}

void TWalmGaube::WriteWetoXML(QTextStream& datei)
{
    schreibeWalmWeto(*this, datei, dachflaecheBei(0), dachflaecheBei(90), dachflaecheBei(-90));
}

QString TKrueppelwalmGaube::ParameterHilfe()
{
    return hilfe({"Breite der Gaubenfront", "Traufüberstand Dachfläche links", "Traufüberstand Dachfläche rechts",
                  "Traufüberstand Krüppelwalmfläche", "initiale Traufhöhe", "Differenz Traufhöhe Krüppelwalm",
                  "Neigung der seitlichen Dachflächen", "Neigung der Krüppelwalmfläche",
                  "Rücksprung der Gaubenfront zur Gebäudemauer", "Ausstellung der Seitenwände",
                  "Höhe der Traufe über der Hauptdachfläche", "Gaube frei verschiebbar (0 = Nein, alles andere = Ja)",
                  "Traufe frei schneiden (Nur wenn 10 = 0)", "Abstand zur linken Hauswand (Nur bei 13 = 0)"});
}

QString TKrueppelwalmGaube::GetParameterKuerzel()
{
    // One short name per value, in the order of the 14 values. The dash holds the place of
    // werte[4], so that the names after it keep their positions.
    return QStringLiteral("kwgb;kwgueol;kwgueor;kwguet;-;kwgthw;kwgn;kwgwn;kwgabmw;kwgaust;kwgth;kwgFreiBeweglich;"
                          "kwgTraufeFreischneiden;kwgLinkerAbstand");
}

namespace {

constexpr char Krueppelwalmflaeche[] = "Krüppelwalmfläche";

// Walks the outline the other way round, starting at corner 2, when corner 0
// lies right of corner 2: a triangle P0 P1 P2 becomes P2 P1 P0, and a larger
// area keeps following its outline.
void ordneKrueppelwalm(TFlaeche& k)
{
    const int n = k.Count();
    // Corner 2 has to exist before it is compared. Equal x values leave the outline as it is.
    if (n < 3 || !(k.Punkt(0)->X > k.Punkt(2)->X))
        return;
    // The old positions are copied first, since the loop below overwrites corners it would
    // otherwise still have to read.
    std::vector<RPunkt> alt;
    for (int i = 0; i < n; ++i)
        alt.push_back(k.Punkt(i)->GetPosition());
    // Adding n keeps the remainder from going negative. For n = 4 the sources for corners 0 to 3
    // are 2, 1, 0 and 3, so P0 P1 P2 P3 becomes P2 P1 P0 P3, the same outline in the opposite
    // direction.
    for (int i = 0; i < n; ++i)
        k.Punkt(i)->SetPosition(alt[size_t((2 - i + n) % n)]);
    k.CalcLage(false);
}

} // namespace

void TKrueppelwalmGaube::KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte, bool vorschau)
{
    inherited::KalkDach(ergebnis, werte, vorschau);
    if (!pruefeAnzahl(ergebnis, werte, 14, "Krüppelwalmgaube: ungültige Anzahl Parameter. %d erwartet, %d bekommen",
                      true))
        return;
    FreiBeweglich = *werte[11] != 0;
    TraufeFreischneiden = *werte[12] != 0;
    Ruecksprung = *werte[8];
    LinkerAbstand = *werte[13];
    HoeheUeberDach = *werte[10];
    if (!pruefe(ergebnis, {werte[0], werte[4], werte[5], werte[10]}, wbGroesserNull)
        || !pruefe(ergebnis, {werte[1], werte[2], werte[3], werte[8], werte[9]}, wbGroesserGleichNull)
        || !pruefe(ergebnis, {werte[6]}, wbWinkelUnter90) || !pruefe(ergebnis, {werte[7]}, wbWinkelBis90))
        return;
    const double b = *werte[0], ul = *werte[1], ur = *werte[2], uv = *werte[3], h = *werte[4], dh = *werte[5];
    const double n = *werte[6], nw = *werte[7], a = *werte[9];
    // The hip's eaves lie higher than those of the side roofs: with h = 2.5 and dh = 0.5 the hip
    // passes through z = 3.0 and the sides are built with 2.5. h is the build height, while the
    // height above the main roof is the separate werte[10].
    Ebenen e{neueEbene(ftWand, {0, 0, 0}, 90, 0, 0),
             neueEbene(ftDach, {b / 2, -uv, h + dh}, nw, 0, uv, Krueppelwalmflaeche)};
    seitenEbenen(e, b, ul, ur, n, a, h);
    Refresh();
    IntersectFlaechen(false, false);
    // The hip is looked up by the name given to it when its plane was made, so both places have to
    // use the same constant. If no such face is found, the reordering is skipped.
    if (TFlaeche* k = FindFlaeche(Translate(QString::fromUtf8(Krueppelwalmflaeche)), false))
        ordneKrueppelwalm(*k);
    addBezugspunkt(ecke(e[3], Letzte));
    addBezugspunkt(ecke(e[7], 0));
    Gaubenpunkt->SetPosition(ecke(e[3], 1));
    entferne({e[5]});
    if (vorschau) {
        entferne({e[4]});
        loescheEcke(e[2], 0);
        loescheEcke(e[6], Letzte);
    }
    setzeAnsicht(vorschau, -90, -45, 0);
    Anschluesse = {{3, 4, 0}, {6, 0, 4}, {3, 2, 1}, {6, 2, 3}, {2, 2, 1}, {2, 3, 0}, {5, 1, 2}, {5, 0, 3}};
}

void TKrueppelwalmGaube::WriteWetoXML(QTextStream& datei)
{
    schreibeWalmWeto(*this, datei, dachflaecheBei(0), dachflaecheBei(90), dachflaecheBei(-90));
}

// --- pointed dormer ----------------------------------------------------------------------

namespace {
// The fixed build height of the pointed dormer's eaves; the placement moves it.
constexpr double SpitzgaubeTraufhoehe = 3.6;
} // namespace

QString TSpitzgaube::ParameterHilfe()
{
    return hilfe({"Breite der Gaube", "Traufüberstand", "Dachneigung", "Ausstellung der Dachflächen",
                  "Rücksprung der Gaubenfront",
                  "Traufe freischneiden (0=Nein, alles andere = Ja) (Nur wenn 5 = 0)",
                  "Gaube frei verschiebbar (0 = Nein, alles andere = Ja)", "Abstand von links (Nur wenn 7 = 0)",
                  "Höhe der Gaube"});
}

void TSpitzgaube::KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte, bool vorschau)
{
    inherited::KalkDach(ergebnis, werte, vorschau);
    if (!pruefeAnzahl(ergebnis, werte, 9, "Spitzgaube: Ungültige Anzahl Parameter! Erwartet %d, bekommen %d", true))
        return;
    if (!pruefe(ergebnis, {werte[0]}, wbGroesserNull)
        || !pruefe(ergebnis, {werte[1], werte[3], werte[4], werte[7]}, wbGroesserGleichNull)
        || !pruefe(ergebnis, {werte[2]}, wbWinkelUnter90))
        return;
    FreiBeweglich = *werte[6] != 0;
    LinkerAbstand = *werte[7];
    TraufeFreischneiden = *werte[5] != 0;
    const double b = *werte[0], u = *werte[1], n = *werte[2], a = *werte[3], th = *werte[8];
    // d sets the front wall in from the roof edge at each side: with u = 0.5, n = 45 and a = 0 it
    // is 0.5, so for b = 3 the wall planes pass through x = 0.5 and x = 2.5. As the tangent of 45
    // degrees is 1, the depth e equals the height th: 1.2 high gives a back plane at y = 1.2.
    const double t = tanGrad(a), d = u / tanGrad(n) - u * t, e = th / tanGrad(45), z = SpitzgaubeTraufhoehe;
    Ebenen p{neueEbene(ftWand, {d, 0, 0}, 90, 0, 0), neueEbene(ftDach, {b / 2, -u, z}, 90, 0, u),
             neueEbene(ftWand, {d - e * t, e, 0}, 90, 90 - a, 0), neueEbene(ftDach, {-e * t, e, z}, n, 90 - a, 0),
             neueEbene(ftWand, {b - d, e, 0}, 90, 180, 0), neueEbene(ftDach, {b, e, z}, 90, 180, 0),
             neueEbene(ftWand, {b - d, 0, 0}, 90, a - 90, 0), neueEbene(ftDach, {b, 0, z}, n, a - 90, 0)};
    Refresh();
    IntersectFlaechen(false, false);
    addBezugspunkt(ecke(p[7], 1));
    Ruecksprung = *werte[4];
    HoeheUeberDach = *werte[8];
    // Leaves three faces: 0 front wall, 1 left roof, 2 right roof. Anschluesse, FitToDachflaeche
    // and ContainsPunkt all rely on this numbering.
    entferne({p[5], p[1], p[2], p[4], p[6]});
    loescheEcke(p[3], 0);
    loescheEcke(p[7], 3);
    // Corner 4 has to go before corner 0, because removing corner 0 first would turn corner 4 into
    // corner 3. A front with five corners keeps its former corners 1, 2 and 3.
    loescheEcke(p[0], 4);
    loescheEcke(p[0], 0);
    Anschluesse = {{1, 0, 1}, {2, 1, 2}, {1, 1, 2}, {2, 0, 1}};
    setzeAnsicht(vorschau, -90, -90, 45);
}

void TSpitzgaube::WriteWetoXML(QTextStream& datei)
{
    datei << startTag("DormerTriangle", {{"Overhang", wert(2)}, {"PitchLeft", pitch(dachflaecheBei(90))},
                                         {"PitchRight", pitch(dachflaecheBei(-90))}})
          << '\n';
    inherited::WriteWetoXML(datei);
    datei << "        </DormerTriangle>\n";
}

// Extends the edges of both roof faces to the main roof, then derives the foot of the front wall
// from the moved corners. The two face arguments are not used; the target comes from
// FindDachTreffer. Where no hit is found, the corner concerned keeps its place.
void TSpitzgaube::FitToDachflaeche(TFlaeche*, TFlaeche*)
{
    // Each fit starts from the backed-up faces, so repeated calls do not build on corners moved by
    // the previous one.
    RestoreBackupFlaechen();
    TFlaeche* front = flaeche(0);
    TFlaeche* links = flaeche(1);
    TFlaeche* rechts = flaeche(2);
    if (!front || !links || !rechts || links->Count() < 3 || rechts->Count() < 3 || front->Count() < 1)
        return;
    auto pos = [](TFlaeche* f, int i) { return f->Punkt(i < 0 ? f->Count() + i : i)->GetPosition(); };
    RPunkt t;
    if (FindDachTreffer(pos(links, 1), pos(links, 0), t)) {
        // Corner 0 of the left roof and corner 2 of the right roof are the same end of the common
        // ridge. Both and the dormer point have to move together, or the roof would gape.
        links->Punkt(0)->SetPosition(t);
        rechts->Punkt(2)->SetPosition(t);
        Gaubenpunkt->SetPosition(t);
    }
    if (FindDachTreffer(pos(links, -2), pos(links, -1), t))
        links->Punkt(links->Count() - 1)->SetPosition(t);
    if (FindDachTreffer(pos(rechts, 1), pos(rechts, 0), t))
        rechts->Punkt(0)->SetPosition(t);
    REbene ebene;
    front->GetEbene(ebene);
    RPunkt s;
    // The lower edge of the left roof is cut with the plane of the front wall. With three corners,
    // -1 and -3 are corners 2 and 0, which were moved above, so this step has to follow the roof
    // hits.
    if (IntersectGeradeEbene(CalcGerade(pos(links, -1), pos(links, -3)), ebene, s))
        front->Punkt(0)->SetPosition(s);
    if (IntersectGeradeEbene(CalcGerade(pos(rechts, 0), pos(rechts, 2)), ebene, s))
        front->Punkt(front->Count() - 1)->SetPosition(s);
    SaveOriginalFlaechen();
}

// A vertical line through the point must meet the inside of a roof face, so the test works in plan
// and does not compare heights. Points on the outline of the front wall, or behind its plane by
// PunktHinterEbene, are excluded.
bool TSpitzgaube::ContainsPunkt(const RPunkt& p)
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
            unterDach = IntersectGeradeEbene(MakeLotrechteGerade(p), e, s) && f->PunktImInneren(s, true);
        }
    return unterDach && !front->PunktAufRand(p) && !front->PunktHinterEbene(p);
}

// --- eaves cut ------------------------------------------------------------------------
// The dormer corners the main roof's outline runs through at the dormer's
// foot, between the two eaves points.

int TSchleppGaube::traufschnittMindestflaechen() const { return 4; }
std::vector<std::pair<int, int>> TSchleppGaube::traufschnittEcken() const
{
    // Pairs of face and corner, where the faces are numbered as if the back wall were gone: the
    // right wall is face 3 here but face 4 in Anschluesse. The path runs from the right wall to
    // the left one, and Letzte stands for the last corner.
    return {{3, 0}, {3, Letzte}, {2, 1}, {2, 0}};
}
int TSattelGaube::traufschnittMindestflaechen() const { return 5; }
std::vector<std::pair<int, int>> TSattelGaube::traufschnittEcken() const
{
    // With e[1], e[4] and e[5] gone, the right wall is face 3 and the right roof face 4. The
    // middle entry {4, 2} is thus corner 2 of e[7], the corner KalkDach uses as the dormer point.
    return {{3, 0}, {3, 2}, {4, 2}, {1, 1}, {1, 0}};
}
int TWalmGaube::traufschnittMindestflaechen() const { return 0; }
std::vector<std::pair<int, int>> TWalmGaube::traufschnittEcken() const
{
    return {{4, 0}, {4, 2}, {5, 2}, {2, 1}, {2, 0}};
}
int TKrueppelwalmGaube::traufschnittMindestflaechen() const { return 0; }
std::vector<std::pair<int, int>> TKrueppelwalmGaube::traufschnittEcken() const
{
    return {{4, 0}, {4, 2}, {3, 1}, {2, 1}, {2, 0}}; // the third from the left roof face
}
int TSpitzgaube::traufschnittMindestflaechen() const { return 0; }
std::vector<std::pair<int, int>> TSpitzgaube::traufschnittEcken() const
{
    // Runs from the last corner of the front over the rear end of the ridge, corner 2 of the right
    // roof, to corner 0 of the front. These are corners that FitToDachflaeche places.
    return {{0, Letzte}, {2, 2}, {0, 0}};
}

// --- registration ------------------------------------------------------------------------

void RegisterGaubenArten()
{
    RegisterStreamClass(TGaube::StaticClass);
    // The list holds addresses, so the class objects themselves are registered and not copies. A
    // new kind made of planes needs an entry here besides its QIV_DEFINE_CLASS; the remaining
    // kinds are registered by the call below.
    for (const TQivPersistentClass* c : {&TSchleppGaube::StaticClass, &TSattelGaube::StaticClass,
                                         &TWalmGaube::StaticClass, &TKrueppelwalmGaube::StaticClass,
                                         &TSpitzgaube::StaticClass})
        RegisterStreamClass(*c);
    RegisterGaubenArtenDirekt();
}
