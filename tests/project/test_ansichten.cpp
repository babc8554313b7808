// Project views: kinds and their angles, setters, the active view, the view
// plane, the section slab and the stream record.

#include "ProjektTestSupport.h"

#include "cad/Flaeche.h"
#include "project/Bemassung.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"

using namespace projekttest;

namespace {

class AnsichtTest : public ProjektFixture {};

// Writes the object together with its class and lets the reader create a new one from the stream,
// so the test also covers finding the class again. The stream must be used up to the last byte,
// which shows a field that is written but not read.
template <class T>
std::unique_ptr<T> RoundTrip(T& objekt)
{
    const QByteArray bytes = cadtest::Written([&](TQivWriteReader& w) { w.WriteObject(&objekt); });
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TQivWriteReader reader(&buffer, false);
    reader.RaiseErrors = true;
    std::unique_ptr<TQivPersistent> gelesen(reader.ReadObject());
    EXPECT_EQ(buffer.pos(), bytes.size());
    auto* t = dynamic_cast<T*>(gelesen.get());
    EXPECT_NE(t, nullptr);
    // Ownership passes from the base pointer to the typed one. Without the release both would
    // delete the same object.
    gelesen.release();
    return std::unique_ptr<T>(t);
}

} // namespace

TEST_F(AnsichtTest, KindsSetTheirAnglesAndFreeKindsKeepTheDrawing)
{
    // Angles that none of the fixed kinds uses. The free kinds, paStandard, paSchnitt and
    // paDetail, must come out with exactly these, while the others must ignore them.
    SichtAlpha = 12;
    SichtBeta = -34;
    SichtGamma = 56;
    struct Fall {
        TProjektAnsichtsTyp typ;
        qint32 alpha, beta, gamma;
        const char* name;
    };
    const Fall faelle[] = {
        {paStandard, 12, -34, 56, "Freie Ansicht"},
        {paDraufsicht, 0, -90, 0, "Draufsicht"},
        {paAnsichtVorn, -90, -90, 0, "Ansicht von vorn"},
        {paAnsichtHinten, -90, -90, 180, "Ansicht von hinten"},
        {paAnsichtLinks, -90, -90, 90, "Ansicht von links"},
        {paAnsichtRechts, -90, -90, -90, "Ansicht von rechts"},
        {paSchnitt, 12, -34, 56, "Schnittansicht"},
        {paDetail, 12, -34, 56, "Detailbemassungen"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TProjektAnsicht a(f.typ);
        EXPECT_EQ(a.Alpha, f.alpha);
        EXPECT_EQ(a.Beta, f.beta);
        EXPECT_EQ(a.Gamma, f.gamma);
        EXPECT_EQ(a.Name, QString::fromUtf8(f.name));
    }
}

TEST_F(AnsichtTest, NewViewTakesZoomOffsetAndScaleFromTheDrawing)
{
    // Set before the view is built, because the constructor reads the globals at that moment.
    ZoomFaktor = 2.5;
    PanOffset = QPoint(7, -3);
    DrawFaktor = 42.0;
    TProjektAnsicht a(paDraufsicht);
    EXPECT_EQ(a.Zoom, 2.5);
    EXPECT_EQ(a.Offset, QPoint(7, -3));
    EXPECT_EQ(a.Massstab, 42.0);
    EXPECT_EQ(a.Darstellung, 0);
    EXPECT_EQ(a.Bemassungen->Count(), 0);
    EXPECT_EQ(a.Texte->Count(), 0);
}

TEST_F(AnsichtTest, EqualValuesLeaveTheViewUnmodifiedOthersMarkIt)
{
    // The setters first bring the view to known values, so that the calls in gleich repeat them
    // and those in anders change them. Typ has its value from the constructor already.
    TProjektAnsicht a(paDraufsicht);
    a.SetName(QStringLiteral("Süd"));
    a.SetMassstab(10);
    a.SetZoom(2);
    a.SetDarstellung(1);
    a.SetOffset(3, 4);
    const std::vector<std::pair<const char*, std::function<void()>>> gleich = {
        {"Typ", [&] { a.SetTyp(paDraufsicht); }},     {"Name", [&] { a.SetName(QStringLiteral("Süd")); }},
        {"Massstab", [&] { a.SetMassstab(10); }},      {"Zoom", [&] { a.SetZoom(2); }},
        {"Darstellung", [&] { a.SetDarstellung(1); }}, {"Offset", [&] { a.SetOffset(3, 4); }},
    };
    const std::vector<std::pair<const char*, std::function<void()>>> anders = {
        {"Typ", [&] { a.SetTyp(paAnsichtVorn); }},     {"Name", [&] { a.SetName(QStringLiteral("Nord")); }},
        {"Massstab", [&] { a.SetMassstab(11); }},      {"Zoom", [&] { a.SetZoom(3); }},
        {"Darstellung", [&] { a.SetDarstellung(2); }}, {"Offset", [&] { a.SetOffset(3, 5); }},
    };
    for (const auto& [name, setze] : gleich) {
        SCOPED_TRACE(name);
        // The preparing setters have left the view marked, so the flag is cleared before each call
        // and then speaks for that call alone.
        a.ResetModified();
        setze();
        EXPECT_FALSE(a.IsModified());
    }
    for (const auto& [name, setze] : anders) {
        SCOPED_TRACE(name);
        // Without the reset the first change would keep the flag set and hide a setter that fails
        // to mark the view.
        a.ResetModified();
        setze();
        EXPECT_TRUE(a.IsModified());
    }
    EXPECT_EQ(a.Alpha, -90); // SetTyp took the angles of the front view
}

TEST_F(AnsichtTest, ActivatingAViewCopiesItsSettingsIntoTheDrawing)
{
    TProjekt p;
    // In a new project the back view stands at index 2, which is why the active index and a Gamma
    // of 180 are expected below.
    auto* hinten = dynamic_cast<TProjektAnsicht*>(p.Ansichten->Items(2));
    hinten->SetZoom(3.0);
    hinten->SetMassstab(25.0);
    hinten->SetOffset(10, 20);
    hinten->SetDarstellung(4);
    // SichtMax is not one of the settings a view hands over, so activating the view must leave it
    // alone.
    SichtMax = {1, 2, 3};
    p.SetAktiveAnsicht(hinten);
    EXPECT_EQ(p.AktiveAnsicht, 2);
    EXPECT_EQ(p.GetAktiveAnsicht(), hinten);
    EXPECT_EQ(SichtAlpha, -90);
    EXPECT_EQ(SichtBeta, -90);
    EXPECT_EQ(SichtGamma, 180);
    EXPECT_EQ(ZoomFaktor, 3.0);
    EXPECT_EQ(DrawFaktor, 25.0);
    EXPECT_EQ(PanOffset, QPoint(10, 20));
    EXPECT_EQ(Zeichenart, 4);
    EXPECT_EQ(SichtMax.Z, 3.0);
}

TEST_F(AnsichtTest, AForeignViewOrNoneGivesNoActiveViewAndLeavesTheDrawing)
{
    TProjekt p, anderes;
    p.SetAktiveAnsicht(dynamic_cast<TProjektAnsicht*>(p.Ansichten->Items(1)));
    // Moves the globals away from what view 1 has put there. If a view were copied again in the
    // loop, SichtAlpha would not stay at 5.
    SichtAlpha = 5;
    DrawFaktor = 7;
    // The foreign view comes from a valid index of another project, so membership must be decided
    // by the object and not by its position. Null is handled the same way: the index becomes -1
    // and the drawing stays as it is.
    for (TProjektAnsicht* fremd : {dynamic_cast<TProjektAnsicht*>(anderes.Ansichten->Items(3)),
                                   static_cast<TProjektAnsicht*>(nullptr)}) {
        p.SetAktiveAnsicht(fremd);
        EXPECT_EQ(p.AktiveAnsicht, -1);
        EXPECT_EQ(p.GetAktiveAnsicht(), nullptr);
        EXPECT_EQ(SichtAlpha, 5);
        EXPECT_EQ(DrawFaktor, 7);
    }
}

TEST_F(AnsichtTest, ViewPlaneIsTheFaceOnPlane)
{
    // The coefficients of a plane are fixed only up to a factor. Scaling the normal to length 1
    // and dropping the signs makes them comparable, so (0, 0, -2) and (0, 0, 1) count as the same
    // direction.
    auto normal = [](const REbene& e) {
        const double l = std::sqrt(e.A * e.A + e.B * e.B + e.C * e.C);
        return RPunkt{std::abs(e.A / l), std::abs(e.B / l), std::abs(e.C / l)};
    };
    struct Fall {
        TProjektAnsichtsTyp typ;
        RPunkt normale;
    };
    const Fall faelle[] = {{paDraufsicht, {0, 0, 1}}, {paAnsichtVorn, {0, 1, 0}}, {paAnsichtLinks, {1, 0, 0}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.typ));
        TProjektAnsicht a(f.typ);
        const RPunkt n = normal(a.GetAnsichtsEbene());
        EXPECT_NEAR(n.X, f.normale.X, 1e-9);
        EXPECT_NEAR(n.Y, f.normale.Y, 1e-9);
        EXPECT_NEAR(n.Z, f.normale.Z, 1e-9);
    }
}

TEST_F(AnsichtTest, SectionSlabHasSixFacesBetweenTheLineAndTheThirdPoint)
{
    // The height of the slab comes from SichtMax.Z, so it has to be set before the constructor
    // builds the faces; the upper corners are then expected at z = 8.
    SichtMax = {0, 0, 8};
    TSchnittAnsicht s({0, 0, 0}, {10, 0, 0}, {4, 3, 0});
    EXPECT_EQ(s.Alpha, -90);
    EXPECT_EQ(s.Beta, -90);
    EXPECT_EQ(s.Gamma, 360); // the direction angle 270 from the foot (4,0) to P3, plus 90
    ASSERT_EQ(s.Flaechen->Count(), 6);
    auto ecke = [&](int f, int i) { return dynamic_cast<TPunkt*>(s.Flaechen->Child(f)->Child(i))->GetPosition(); };
    auto gleich = [](RPunkt a, RPunkt b) { return IsSamePunkt(a, b); };
    // The section plane A C D B, the far plane B' D' C' A' moved by (0, 3, 0).
    EXPECT_TRUE(gleich(ecke(0, 0), {0, 0, 0}));
    EXPECT_TRUE(gleich(ecke(0, 1), {0, 0, 8}));
    EXPECT_TRUE(gleich(ecke(0, 2), {10, 0, 8}));
    EXPECT_TRUE(gleich(ecke(0, 3), {10, 0, 0}));
    // The far face runs the opposite way, from B' to A', so its corner 0 is at x = 10 and its
    // corner 3 at x = 0. The depth of 3 is the distance of the third point from the line; its x of
    // 4 does not show in the corners.
    EXPECT_TRUE(gleich(ecke(1, 0), {10, 3, 0}));
    EXPECT_TRUE(gleich(ecke(1, 3), {0, 3, 0}));
    EXPECT_TRUE(gleich(ecke(4, 1), {0, 3, 8})); // the top C C' D' D
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(dynamic_cast<TFlaeche*>(s.Flaechen->Child(f))->Typ, ftWand);

    // The view plane is that of the section line, here y = 0. The second point lies within the
    // slab but 1 m behind that plane, so it must be rejected.
    const REbene e = s.GetAnsichtsEbene();
    EXPECT_TRUE(IsPunktInEbene(e, {5, 0, 2}));
    EXPECT_FALSE(IsPunktInEbene(e, {5, 1, 2}));
}

TEST_F(AnsichtTest, SectionOnOneSpotBuildsWithoutFailing)
{
    // With all three points equal the line has no direction and the slab no depth; the constructor
    // must cope with both and still make its six faces.
    TSchnittAnsicht s({1, 1, 0}, {1, 1, 0}, {1, 1, 0});
    EXPECT_EQ(s.Flaechen->Count(), 6);
}

TEST_F(AnsichtTest, RoundTripKeepsEveryStoredFieldAndTheAnnotations)
{
    TProjektAnsicht a(paAnsichtLinks);
    a.SetName(QStringLiteral("Giebel Ost"));
    a.SetMassstab(12.5);
    a.SetZoom(1.75);
    a.SetOffset(-4, 9);
    a.SetDarstellung(2);
    // The reserved fields get values of their own as well, since they belong to the record and a
    // slip there would shift what is read after them.
    a.Reserviert = 3.25;
    a.ReserviertePosition2 = {1, 2, 3};
    TPunkt p1(0, 0, 0, false), p2(3, 4, 0, false);
    a.Bemassungen->Add(new TMassLinie(&p1, &p2));
    auto* text = new TCADText();
    text->Text = QStringLiteral("Traufe");
    a.Texte->Add(text);

    auto b = RoundTrip(a);
    EXPECT_EQ(b->Typ, paAnsichtLinks);
    EXPECT_EQ(b->Name, QStringLiteral("Giebel Ost"));
    EXPECT_EQ(b->Alpha, -90);
    EXPECT_EQ(b->Beta, -90);
    EXPECT_EQ(b->Gamma, 90);
    EXPECT_EQ(b->Massstab, 12.5);
    EXPECT_EQ(b->Zoom, 1.75);
    EXPECT_EQ(b->Offset, QPoint(-4, 9));
    EXPECT_EQ(b->Darstellung, 2);
    EXPECT_EQ(b->Reserviert, 3.25);
    EXPECT_EQ(b->ReserviertePosition2.Z, 3.0);
    ASSERT_EQ(b->Bemassungen->Count(), 1);
    EXPECT_NE(dynamic_cast<TMassLinie*>(b->Bemassungen->Items(0)), nullptr);
    ASSERT_EQ(b->Texte->Count(), 1);
    EXPECT_EQ(dynamic_cast<TCADText*>(b->Texte->Items(0))->Text, QStringLiteral("Traufe"));
    // Filling the fields from the stream must not count as a change by the user.
    EXPECT_FALSE(b->IsModified());
}

TEST_F(AnsichtTest, SectionViewRoundTripKeepsItsPointsAndRebuildsItsFaces)
{
    SichtMax = {0, 0, 5};
    TSchnittAnsicht s({0, 0, 0}, {0, 6, 0}, {-2, 1, 0});
    s.SetName(QStringLiteral("Schnitt A-A"));
    auto t = RoundTrip(s);
    EXPECT_EQ(t->Name, QStringLiteral("Schnitt A-A"));
    // The points are held by pointer, so the test stops here if one is missing instead of
    // dereferencing null below.
    ASSERT_TRUE(t->P1 && t->P2 && t->P3);
    EXPECT_EQ(t->P2->Y, 6.0);
    EXPECT_EQ(t->P3->X, -2.0);
    EXPECT_EQ(t->Flaechen->Count(), 6);
    EXPECT_EQ(t->Gamma, s.Gamma);
}

TEST_F(AnsichtTest, AContainerReadBackAsNoneBecomesAnEmptyOne)
{
    TProjektAnsicht a(paDraufsicht);
    QByteArray bytes = cadtest::Saved(a);
    // The two containers are the last two objects: class number, header,
    // count 0, no extra data, flags. Replace the last one by class number 0.
    const QByteArray leer = cadtest::Saved(*a.Texte);
    ASSERT_TRUE(bytes.endsWith(leer));
    // leer holds the container without its class number. Four more bytes are cut to remove that
    // number too, and a 32-bit zero takes its place.
    bytes.chop(leer.size() + 4);
    bytes += cadtest::Int32(0);
    TProjektAnsicht b;
    EXPECT_EQ(cadtest::LoadFrom(b, bytes), bytes.size());
    // The stream said there is no container, yet one must exist: the lines below use Texte without
    // a check, and FindAt has to run on the view as loaded.
    ASSERT_NE(b.Texte, nullptr);
    EXPECT_EQ(b.Texte->Count(), 0);
    EXPECT_EQ(b.FindAt(0, QRect(0, 0, 100, 100), 5, 5, nullptr), nullptr);
}

TEST_F(AnsichtTest, FindParentAnswersTheViewForItsContainersAndSearchesThem)
{
    TProjektAnsicht a(paDraufsicht);
    auto* text = new TCADText();
    a.Texte->Add(text);
    EXPECT_EQ(a.FindParent(a.Bemassungen.get()), &a);
    EXPECT_EQ(a.FindParent(a.Texte.get()), &a);
    // The search goes down one level: the parent of the text is the container, not the view.
    EXPECT_EQ(a.FindParent(text), a.Texte.get());
    TCADBase fremd;
    EXPECT_EQ(a.FindParent(&fremd), nullptr);
    QString hint;
    a.GetHint(hint, 0, false);
    EXPECT_EQ(hint, QStringLiteral("Draufsicht"));
    // hint still holds the name from the call before, so level 1 has to clear it and not merely
    // leave it untouched.
    a.GetHint(hint, 1, false);
    EXPECT_TRUE(hint.isEmpty());
}

TEST_F(AnsichtTest, ALinkedPageButtonIsToldWhenItsViewGoes)
{
    // Both live outside the inner block because the callback writes to them by reference and could
    // run again while the project is being destroyed. The count is checked after that point, so a
    // second notice would be caught.
    TProjektAnsicht* gesehen = nullptr;
    int aufrufe = 0;
    {
        TProjekt p;
        auto* vorn = dynamic_cast<TProjektAnsicht*>(p.Ansichten->Items(1));
        vorn->OnButtonLoesen = [&](TProjektAnsicht* a) {
            gesehen = a;
            ++aufrufe;
        };
        p.Ansichten->RemoveAndFree(vorn);
        // vorn has been freed by now; only the addresses are compared and nothing is read through
        // them.
        EXPECT_EQ(gesehen, vorn);
    }
    EXPECT_EQ(aufrufe, 1);
}
