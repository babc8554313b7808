// Single planes: defaults, the solvers on the editor's field texts, the face
// and the stream form.
#include "CadTestSupport.h"

#include "cad/Flaeche.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "input/EingabeFelder.h"
#include "tools/SimplePlanes.h"
#include "support/TestSupport.h"

#include <cmath>

namespace {

// The editor's fields by name, in memory.
class Felder : public TEingabeFelder {
public:
    // A field that was never written reads as an empty text, because QHash::value returns a
    // default-constructed QString. Names match exactly, so the triangles' "alpha" and the
    // quadrilaterals' "Alpha" are two separate entries.
    QString Text(const QString& feld) const override { return text.value(feld); }
    void SetText(const QString& feld, const QString& t) override { text.insert(feld, t); }
    // Check marks, enabling and focus are stubs that keep no state, so the tests can observe a
    // solver's effect on the fields only through the texts.
    bool Checked(const QString&) const override { return false; }
    void SetChecked(const QString&, bool) override {}
    bool Enabled(const QString&) const override { return true; }
    void SetEnabled(const QString&, bool) override {}
    void Fokus(const QString&) override {}
    QHash<QString, QString> text;
};

class Einzelflaechen : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        // The field texts in these tests use the decimal comma, as in "36,8698976458298", so the
        // German settings must be in place before a test fills or reads a field.
        DefaultFormatSettings() = TFormatSettings::German();
        RegisterSimplePlanes();
    }
    // The combination of the kind whose label is given.
    static const TWertRec* kombination(TSimplePlaneType typ, const char* text)
    {
        // The record is found by its exact label, so rewording a label makes this return null.
        for (const TWertRec* r : WertRecsFuer(typ))
            if (BekannteWerteText(*r) == QString::fromUtf8(text))
                return r;
        return nullptr;
    }
    // The editor's fields filled from the plane, as the editor does.
    template <class P>
    void fuelle(P& plane, int n)
    {
        // n is 10 for triangles, the nine Werte followed by the pitch at index 9, and 14 for
        // quadrilaterals.
        for (int i = 0; i < n; ++i)
            felder.text.insert(P::FeldName(i), FloatToStr(i < 14 ? wertVon(plane, i) : 0));
        // The plane gets a plain pointer to the fixture's member. The planes are locals of the
        // test body, so they are gone before the fixture is.
        plane.Felder = &felder;
    }
    static double wertVon(TSimplePlaneDreieck& d, int i) { return i < 9 ? d.Werte[size_t(i)] : d.Neigung; }
    static double wertVon(TSimplePlaneViereck& v, int i) { return v.Wert(i); }
    // Reads back the text shown in the field, not the plane's own number, so checks through it
    // cover the calculation together with its formatting.
    double w(const char* feld) const { return StrToFloatAny(felder.text.value(feld)); }

    Felder felder;
};

TEST_F(Einzelflaechen, DefaultsOfTheKinds)
{
    auto d1 = TSimplePlaneDreieck::Create(sptDreieck1);
    ASSERT_TRUE(d1);
    // Index 6 is the height h. The default is an equilateral triangle of side 3, so h is 3 * sin
    // 60°, about 2.598.
    EXPECT_NEAR(d1->Werte[6], 3 * std::sin(M_PI / 3), 1e-12);
    ASSERT_EQ(d1->Flaeche->Count(), 3);
    EXPECT_EQ(TSimplePlaneDreieck::Create(sptRechteck), nullptr);
    auto d3 = TSimplePlaneDreieck::Create(sptDreieck3);
    // Index 2 is the hypotenuse c of a right triangle with both legs 3: sqrt(9 + 9), about 4.243.
    // Equal legs also give the 45 degrees at index 3.
    EXPECT_NEAR(d3->Werte[2], std::sqrt(18.0), 1e-12);
    EXPECT_EQ(d3->Werte[3], 45);
    auto t2 = TSimplePlaneViereck::Create(sptTrapez2);
    EXPECT_EQ(t2->Wert(spvwha), 0) << "zero height until values are entered";
    for (TSimplePlaneType typ : {sptRaute, sptPara})
        EXPECT_FALSE(TSimplePlaneViereck::Create(typ)->Flaeche) << SimplePlaneTypName(typ).toStdString();
    EXPECT_EQ(TSimplePlaneFrei().Flaeche->Count(), 4);
}

TEST_F(Einzelflaechen, CombinationLabelsAndTables)
{
    QStringList d3;
    for (const TWertRec* r : WertRecsFuer(sptDreieck3))
        d3 << BekannteWerteText(*r);
    // The list comparison is sensitive to order, so the sequence of the table is checked along
    // with the labels.
    EXPECT_EQ(d3, (QStringList{"a, b, Gamma, Dachneigung", "b, c, Gamma, Dachneigung", "a, c, Gamma, Dachneigung",
                               "a, Alpha, Gamma, Dachneigung", "a, Beta, Gamma, Dachneigung"}));
    QStringList r;
    for (const TWertRec* z : WertRecsFuer(sptRechteck))
        r << BekannteWerteText(*z);
    EXPECT_EQ(r, (QStringList{"a, b, Alpha, Beta, Gamma, Delta", "a, Alpha, Beta, Gamma, Delta, f",
                              "b, Alpha, Beta, Gamma, Delta, f"}));
    EXPECT_TRUE(WertRecsFuer(sptDreieck5).empty());
    EXPECT_EQ(WertRecsFuer(sptTrapez1).size(), 8u);
}

TEST_F(Einzelflaechen, TrianglesSolveFromTheirKnownValues)
{
    struct Fall {
        const char* kombination;
        std::vector<std::pair<const char*, const char*>> ein;
    };
    // Both cases describe the 3-4-5 triangle. In the second, a follows from the cosine rule: 16 +
    // 25 - 2 * 4 * 5 * 0.8 = 9, so a = 3. Alpha is given with many decimals because a is checked
    // to 1e-9; a rounded 36,87 would miss that by several 1e-6.
    for (const Fall& f : {Fall{"a, b, c, Dachneigung", {{"a", "3"}, {"b", "4"}, {"c", "5"}}},
                          Fall{"b, c, Alpha, Dachneigung", {{"b", "4"}, {"c", "5"}, {"alpha", "36,8698976458298"}}}}) {
        SCOPED_TRACE(f.kombination);
        auto d = TSimplePlaneDreieck::Create(sptDreieck1);
        fuelle(*d, 10);
        d->AktuelleWerte = kombination(sptDreieck1, f.kombination);
        ASSERT_NE(d->AktuelleWerte, nullptr);
        for (auto [feld, text] : f.ein)
            felder.text.insert(feld, text);
        ASSERT_TRUE(d->Berechne());
        EXPECT_NEAR(w("alpha"), 36.87, 0.005);
        EXPECT_NEAR(w("beta"), 53.13, 0.005);
        EXPECT_NEAR(w("gamma"), 90, 1e-9);
        // h stands on side a. With the right angle between a and b it equals b, which is 4.
        EXPECT_NEAR(w("h"), 4, 1e-9);
        EXPECT_NEAR(w("a"), 3, 1e-9);
        EXPECT_NEAR(d->Werte[6], 4, 1e-9) << "the plane keeps the values as shown";
        EXPECT_EQ(d->Flaeche->Count(), 3);
    }
}

TEST_F(Einzelflaechen, ValuesThatGiveNoPlaneChangeNothing)
{
    auto d = TSimplePlaneDreieck::Create(sptDreieck1);
    fuelle(*d, 10);
    d->AktuelleWerte = kombination(sptDreieck1, "a, b, c, Dachneigung");
    // 1 + 1 is less than 5, so these sides cannot close a triangle.
    felder.text.insert("a", "1");
    felder.text.insert("b", "1");
    felder.text.insert("c", "5");
    // Texts, values and the address of the face are taken before the call, so that a failed solve
    // can be shown to leave all three alone.
    const auto vorher = felder.text;
    const auto werte = d->Werte;
    TFlaeche* flaeche = d->Flaeche.get();
    EXPECT_FALSE(d->Berechne());
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0], "Mit diesen Werten lässt sich die Fläche nicht berechnen.");
    EXPECT_EQ(felder.text, vorher);
    EXPECT_EQ(d->Werte, werte);
    EXPECT_EQ(d->Flaeche.get(), flaeche) << "the face is not rebuilt";

    // A right triangle whose hypotenuse is shorter than a leg, a trapezoid
    // whose leg is shorter than its height.
    boxes.messages.clear();
    auto d3 = TSimplePlaneDreieck::Create(sptDreieck3);
    fuelle(*d3, 10);
    d3->AktuelleWerte = kombination(sptDreieck3, "b, c, Gamma, Dachneigung");
    felder.text.insert("b", "4");
    felder.text.insert("c", "2");
    EXPECT_FALSE(d3->Berechne());
    // Drops the triangle's texts so that the trapezoid starts from its own values only.
    felder.text.clear();
    auto t = TSimplePlaneViereck::Create(sptTrapez1);
    fuelle(*t, 14);
    t->AktuelleWerte = kombination(sptTrapez1, "a, b, c, ha");
    felder.text.insert("b", "1");
    EXPECT_FALSE(t->Berechne());
    EXPECT_EQ(boxes.messages.size(), 2);
}

TEST_F(Einzelflaechen, TrapezoidLegsAndDiagonals)
{
    auto t = TSimplePlaneViereck::Create(sptTrapez1);
    fuelle(*t, 14);
    // The base splits into a1 + c + a2, so a2 = 4 - 2 - 1 = 1. Each leg is sqrt(1 + 4) = 2.236,
    // the base angles are atan(2 / 1) = 63.43, the upper ones 180 - 63.43 = 116.57, and each
    // diagonal is sqrt(9 + 4) = 3.606.
    t->AktuelleWerte = kombination(sptTrapez1, "a, c, ha, a1");
    for (auto [feld, text] : {std::pair{"a", "4"}, {"c", "2"}, {"ha", "2"}, {"a1", "1"}})
        felder.text.insert(feld, text);
    ASSERT_TRUE(t->Berechne());
    EXPECT_NEAR(w("a2"), 1, 1e-12);
    EXPECT_NEAR(w("Alpha"), 63.43, 0.005);
    EXPECT_NEAR(w("Beta"), 63.43, 0.005);
    EXPECT_NEAR(w("Gamma"), 116.57, 0.005);
    EXPECT_NEAR(w("b"), 2.236, 0.0005);
    EXPECT_NEAR(w("d"), 2.236, 0.0005);
    EXPECT_NEAR(w("f"), 3.606, 0.0005);
    EXPECT_NEAR(w("e"), 3.606, 0.0005);
    EXPECT_EQ(t->Flaeche->Count(), 4);

    // Continues with the texts left by the first solve and replaces only a2. An offset of 0.00005
    // at height 2 would give an angle of about 89.9986, yet exactly 90 and a leg of exactly 2 are
    // expected.
    t->AktuelleWerte = kombination(sptTrapez1, "a, c, ha, a2");
    felder.text.insert("a2", "0,00005");
    ASSERT_TRUE(t->Berechne());
    EXPECT_EQ(w("Alpha"), 90);
    EXPECT_EQ(w("d"), 2);
}

TEST_F(Einzelflaechen, RectangleFromSideAndDiagonal)
{
    auto r = TSimplePlaneViereck::Create(sptRechteck);
    fuelle(*r, 14);
    // Only a and f are typed in; the angles keep the texts written by fuelle. b is sqrt(25 - 9) =
    // 4, and the other diagonal e equals f.
    r->AktuelleWerte = kombination(sptRechteck, "a, Alpha, Beta, Gamma, Delta, f");
    felder.text.insert("a", "3");
    felder.text.insert("f", "5");
    ASSERT_TRUE(r->Berechne());
    EXPECT_EQ(w("b"), 4);
    EXPECT_EQ(w("c"), 3);
    EXPECT_EQ(w("d"), 4);
    EXPECT_EQ(w("e"), 5);
    EXPECT_EQ(r->Wert(spvwb), 4);
}

TEST_F(Einzelflaechen, StreamRoundTripOldVersionAndClone)
{
    auto d = TSimplePlaneDreieck::Create(sptDreieck2);
    // The last value, a2 = 9, deliberately contradicts a - a1 = 3 - 2.5 = 0.5, so the check after
    // loading shows that a2 is derived and not read back.
    d->Werte = {3, 4, 5, 36.87, 53.13, 90, 4, 2.5, 9};
    d->Neigung = 30;
    const QByteArray bytes = cadtest::Saved(*d);
    TSimplePlaneDreieck gelesen;
    EXPECT_EQ(cadtest::LoadFrom(gelesen, bytes), bytes.size());
    EXPECT_EQ(gelesen.Typ, sptDreieck2);
    EXPECT_EQ(gelesen.Neigung, 30);
    EXPECT_EQ(gelesen.Werte[8], 0.5) << "a2 := a - a1";
    ASSERT_TRUE(gelesen.Flaeche);
    EXPECT_EQ(gelesen.Flaeche->Count(), 3);

    // Class version 0 of the plane level has no pitch: 45.
    QByteArray alt = bytes;
    bool kopfGefunden = false;
    // The middle version number is not fixed here, so values from 0 to 63 are tried until the
    // header matches the start of the bytes. Only the third number is then lowered from 1 to 0.
    for (quint8 cad = 0; cad < 64 && !kopfGefunden; ++cad)
        if (const QByteArray kopf = cadtest::Header({0, cad, 1}); alt.startsWith(kopf)) {
            alt = cadtest::Header({0, cad, 0}) + alt.mid(kopf.size());
            // The stream ends with eight doubles, the Werte without a2, and the pitch is the
            // double before them. Cutting 8 bytes at size - 72 removes just the pitch. A changed
            // stream tail needs a new offset here.
            alt.remove(alt.size() - 8 * 8 - 8, 8);
            kopfGefunden = true;
        }
    ASSERT_TRUE(kopfGefunden);
    TSimplePlaneDreieck v0;
    EXPECT_EQ(cadtest::LoadFrom(v0, alt), alt.size());
    EXPECT_EQ(v0.Neigung, 45);
    EXPECT_EQ(v0.Werte[0], 3);
    EXPECT_EQ(v0.Werte[8], 0.5);

    auto v = TSimplePlaneViereck::Create(sptTrapez1);
    v->Wert(spvwf) = 7;
    TSimplePlaneViereck v2;
    const QByteArray vb = cadtest::Saved(*v);
    EXPECT_EQ(cadtest::LoadFrom(v2, vb), vb.size());
    EXPECT_EQ(v2.Wert(spvwf), 7);

    // A seed for the stream fuzz target.
    if (const char* datei = std::getenv("EINZELFLAECHEN_SEED"))
        testsupport::WriteFileBytes(QString::fromLocal8Bit(datei), cadtest::Written([&](TQivWriteReader& w) {
                                        w.WriteObject(d.get());
                                        w.WriteObject(v.get());
                                    }));

    std::unique_ptr<TCADBase> kopie(d->Clone());
    auto* k = dynamic_cast<TSimplePlaneDreieck*>(kopie.get());
    ASSERT_NE(k, nullptr);
    // This includes the a2 of 9 set above, which a trip through the stream would have turned into
    // 0.5.
    EXPECT_EQ(k->Werte, d->Werte);
    EXPECT_NE(k->Flaeche.get(), d->Flaeche.get());
}

} // namespace
