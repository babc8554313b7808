// The model helpers other parts call: project texts and module list, the
// one-selected-area query, the module polygon fill, conversions, XML paths,
// value lists and the order of dormer faces.
#include "CadTestSupport.h"

#include "cad/Flaeche.h"
#include "cad/Modellhilfen.h"
#include "foundation/RecordingCanvas.h"
#include "project/Projekt.h"
#include "project/TimeItem.h"

#include <algorithm>

using namespace cadtest;

namespace {

class Modellhilfen : public CadFixture {};

// Makes an area with a single corner, so x alone stands for its position. It is allocated with
// new; the callers hand it to an owner through Add.
TFlaeche* Flaeche(TFlaechenTyp typ, double gamma, double x)
{
    auto* f = new TFlaeche(0.0);
    f->Typ = typ;
    f->Gamma = gamma;
    f->Add(new TPunkt(x, 0, 0, false));
    return f;
}

// Classes that carry a module class's name.
class TSperrflaeche : public TCADBase {
    QIV_CLASS(TSperrflaeche, TCADBase)
};
class TSolarModul : public TCADBase {
    QIV_CLASS(TSolarModul, TCADBase)
};
// Derives from TSolarModul rather than from TCADBase, so the fill test can show that the more
// derived class gets its own colour and not that of its base.
class TPhotovoltaikModul : public TSolarModul {
    QIV_CLASS(TPhotovoltaikModul, TSolarModul)
};

} // namespace

QIV_DEFINE_CLASS(TSperrflaeche);
QIV_DEFINE_CLASS(TSolarModul);
QIV_DEFINE_CLASS(TPhotovoltaikModul);

TEST_F(Modellhilfen, ProjectTextsAndTheModuleListOfTheDetailView)
{
    TProjekt p;
    p.SetKundeName1(QStringLiteral("Müller"));
    p.SetModified(false);
    // The same name again after the flag is cleared must leave the project unmodified; only a text
    // that differs, as in SetBetreff below, sets the flag.
    p.SetKundeName1(QStringLiteral("Müller"));
    EXPECT_FALSE(p.IsModified());
    p.SetBetreff(QStringLiteral("Neudeckung"));
    EXPECT_TRUE(p.IsModified());

    // Both objects live on the stack, so the module list must not delete its entries when it is
    // emptied.
    TCADBase a, b;
    p.AddModulObjekt(&a);
    p.AddModulObjekt(&b);
    ASSERT_EQ(p.ModulObjekte->Count(), 2);
    // Starts as &a and not as nullptr, so the check for nullptr at the end proves that the
    // callback really ran.
    TCADBase* gesehen = &a;
    p.OnDetailObjektGeaendert = [&](TCADBase* neu) { gesehen = neu; };
    // SetDetailObjekt works on the global project. The old pointer goes back directly after the
    // call, because p is a local and must not stay reachable through the global.
    TProjekt* vorher = AktuellesProjekt;
    AktuellesProjekt = &p;
    SetDetailObjekt(nullptr);
    AktuellesProjekt = vorher;
    EXPECT_EQ(p.ModulObjekte->Count(), 0); // emptied, the objects live on
    EXPECT_EQ(gesehen, nullptr);
}

TEST_F(Modellhilfen, ExactlyOneSelectedAreaBelowTheObject)
{
    TCADBase wurzel;
    auto* gebaeude = new TCADBase();
    wurzel.Add(gebaeude);
    auto* f1 = Flaeche(ftDach, 0, 0);
    auto* f2 = Flaeche(ftDach, 0, 1);
    gebaeude->Add(f1);
    gebaeude->Add(f2);
    EXPECT_FALSE(IstEinzelflaecheMarkiert(&wurzel));
    f1->Selected = true;
    EXPECT_TRUE(IstEinzelflaecheMarkiert(&wurzel)); // nested below a building
    gebaeude->Selected = true;                       // no area: not counted
    EXPECT_TRUE(IstEinzelflaecheMarkiert(&wurzel));
    f2->Selected = true;
    EXPECT_FALSE(IstEinzelflaecheMarkiert(&wurzel));
    EXPECT_FALSE(IstEinzelflaecheMarkiert(f1)); // the object itself does not count
}

TEST_F(Modellhilfen, ModulePolygonInTheColourOfItsClass)
{
    // The last argument of DrawModulPolygon is the index of the last point, not the number of
    // points: 2 draws these three points.
    const QPoint punkte[] = {{0, 0}, {10, 0}, {10, 10}};
    RecordingCanvas c;
    // Pen and brush get values that none of the cases below uses, so the checks after each call
    // can tell a restored canvas from one left in the module's colours.
    c.Pen.Color = 0x123456;
    c.Brush.Color = 0x654321;
    c.Brush.Style = bsClear;
    // Last index 1 means two points, which span no area, and there is no object either: nothing
    // may reach the canvas.
    DrawModulPolygon(c, nullptr, punkte, 1);
    EXPECT_TRUE(c.Calls.empty());

    TSperrflaeche sperr;
    TSolarModul solar;
    TPhotovoltaikModul pv;
    TCADBase anderes;
    struct Fall {
        const TQivPersistent* obj;
        TColor farbe;
        TBrushStyle stil;
    };
    // The expected colour hangs on the class of the object. The blocked area is the one with a
    // hatched brush, and an object of no module class falls back to grey 0xC0C0C0.
    for (const Fall& f : {Fall{&sperr, 255, bsDiagCross}, Fall{&pv, 0x803A1E, bsSolid},
                          Fall{&solar, 0xD09050, bsSolid}, Fall{&anderes, 0xC0C0C0, bsSolid}}) {
        c.Clear();
        DrawModulPolygon(c, f.obj, punkte, 2);
        ASSERT_EQ(c.Calls.size(), 1u);
        EXPECT_EQ(c.Calls[0].Op, QStringLiteral("Polygon"));
        EXPECT_EQ(c.Calls[0].Points.size(), 3u);
        // The recorded call holds the pen and brush as they were while drawing; c.Pen and c.Brush
        // further down are the state after the return, which must be the one set before the loop.
        EXPECT_EQ(c.Calls[0].Brush.Color, f.farbe);
        EXPECT_EQ(c.Calls[0].Brush.Style, f.stil);
        EXPECT_EQ(c.Calls[0].Pen.Color, 0u);
        EXPECT_EQ(c.Pen.Color, 0x123456u);
        EXPECT_EQ(c.Brush.Color, 0x654321u);
        EXPECT_EQ(c.Brush.Style, bsClear);
    }
}

TEST_F(Modellhilfen, ConversionsAndXmlPaths)
{
    EXPECT_EQ(SafeStrToInt(QStringLiteral("42")), 42);
    EXPECT_EQ(SafeStrToInt(QStringLiteral("-7")), -7);
    // Text that is no whole number gives 0 instead of an error, and so does 99999999999, which
    // does not fit into 32 bits. A caller cannot tell these from a real "0".
    for (const char* falsch : {"", "abc", "4,5", "99999999999"})
        EXPECT_EQ(SafeStrToInt(QString::fromLatin1(falsch)), 0) << falsch;
    EXPECT_EQ(SafeStrToInt64(QStringLiteral("123")), 123);
    // Each side moves outwards by 2: the corner (10, 10) becomes (8, 8) and (20, 30) becomes (22,
    // 32).
    EXPECT_EQ(InflateRectBy(QRect(QPoint(10, 10), QPoint(20, 30)), 2), QRect(QPoint(8, 8), QPoint(22, 32)));

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<a><b><c>Text</c><d/></b></a>"));
    EXPECT_EQ(GetXMLPathText(doc, {"a", "b", "c"}), QStringLiteral("Text"));
    // The element d exists but has no text, while the next path breaks off at x. Both give an
    // empty string; only FindXMLPath tells a missing element apart.
    EXPECT_EQ(GetXMLPathText(doc, {"a", "b", "d"}), QString());
    EXPECT_EQ(GetXMLPathText(doc, {"a", "x", "c"}), QString());
    EXPECT_FALSE(FindXMLPath(doc, {"a", "x", "c"}));
    // An empty path takes no step and gives back the start node itself.
    EXPECT_EQ(FindXMLPath(doc.child("a"), {}), doc.child("a"));
}

TEST_F(Modellhilfen, ValueListsEntriesAndRunningNumbers)
{
    double x = 1, y = 2;
    // The array holds the addresses of x and y, so a write through w changes the caller's
    // variable.
    TWerteArray w = MakeWerteArray({&x, &y});
    *w[1] = 5;
    EXPECT_EQ(y, 5);
    // Here the values come from temporaries, so the copy brings its own storage: Werte points into
    // Speicher, and a write through Werte[0] shows up in Speicher[0].
    TWerteArrayKopie k = MakeWerteArrayCopy({1.5, 2.5});
    ASSERT_EQ(k.Werte.size(), 2u);
    EXPECT_EQ(*k.Werte[1], 2.5);
    *k.Werte[0] = 9;
    EXPECT_EQ(*k.Speicher[0], 9);

    REintragWerte e;
    SetEintragWerte(e, 2, QStringLiteral("Neigung"), 45);
    EXPECT_EQ(e.Art, 2);
    EXPECT_EQ(e.Name, QStringLiteral("Neigung"));
    EXPECT_EQ(e.Wert, 45);
    // Only the step of one is checked, because the start value depends on the calls made before
    // this test.
    const qint32 n = NextLaufNummer();
    EXPECT_EQ(NextLaufNummer(), n + 1);
    int a = 1, b = 2;
    int *pa = &a, *pb = &b;
    TauscheReferenzen(pa, pb);
    EXPECT_EQ(*pa, 2);
}

TEST_F(Modellhilfen, DormerFacesWallsFirstThenByDirectionOrPosition)
{
    // The x values of the walls run against their directions: by position the walls would come as
    // 180, -30, 90. The two roof faces share direction 0 and are told apart by position, so flach
    // at -9 comes before dach at -5.
    TCADBase besitzer;
    TFlaeche* dach = Flaeche(ftDach, 0, -5);
    TFlaeche* flach = Flaeche(ftFlachdach, 0, -9);
    TFlaeche* wand90 = Flaeche(ftWand, 90, 7);
    TFlaeche* wandMinus30 = Flaeche(ftWand, -30, 3); // 360 - (-30) = 390
    TFlaeche* wand180 = Flaeche(ftWand, 180, 1);
    for (TFlaeche* f : {dach, flach, wand90, wandMinus30, wand180})
        besitzer.Add(f);
    std::vector<TFlaeche*> v{dach, flach, wandMinus30, wand90, wand180};
    // The comparison answers negative, zero or positive. Testing for < 0 makes it the strict order
    // that std::stable_sort needs, which also requires 0 for a face compared with itself.
    std::stable_sort(v.begin(), v.end(), [](TFlaeche* a, TFlaeche* b) { return VergleicheGaubenflaechen(a, b) < 0; });
    EXPECT_EQ(v, (std::vector<TFlaeche*>{wand90, wand180, wandMinus30, flach, dach}));
    EXPECT_EQ(VergleicheGaubenflaechen(wand90, dach), -1);
    EXPECT_EQ(VergleicheGaubenflaechen(flach, wand180), 1);
    EXPECT_EQ(VergleicheGaubenflaechen(wand90, wand90), 0);
}

TEST_F(Modellhilfen, TimeItemKeepsItsGuidKindDataAndNode)
{
    // A stand-alone node that answers nullptr to both questions; the test only compares its
    // address with what the item stores.
    struct Knoten : TZeitbaumKnoten {
        TZeitbaumKnoten* ElternKnoten() const override { return nullptr; }
        TTimeItem* ZeitItem() const override { return nullptr; }
    } knoten;
    TCADBase daten;
    const TGUID guid = TVubGUID().GUID;
    TTimeItem t(&knoten, 2, &daten, guid);
    EXPECT_EQ(t.GUID->GUID, guid);
    EXPECT_EQ(t.Art, 2);
    EXPECT_EQ(t.Daten, &daten);
    EXPECT_EQ(t.Knoten, &knoten);
    EXPECT_EQ(t.Minuten, 0);
    EXPECT_EQ(t.Stunden, 0);
    EXPECT_EQ(t.Quelle, 0);
}
