// Hand-entered take-off objects (typed values, setters, stream records,
// the areas of a manual edge found again after loading) and the nodes of
// the take-off tree (totals, hints, numbering, borrowed children).
#include "ProjektTestSupport.h"

#include "project/CadDatei.h"
#include "project/ManuelleObjekte.h"

using namespace cadtest;

namespace {

// Gives each test a project of its own as the global AktuellesProjekt, for code that reaches the
// project through that global. The pointer that was there before is put back afterwards.
class ManuelleObjekte : public projekttest::ProjektFixture {
protected:
    void SetUp() override
    {
        ProjektFixture::SetUp();
        projekt = std::make_unique<TProjekt>();
        m_alt = AktuellesProjekt;
        AktuellesProjekt = projekt.get();
    }
    void TearDown() override
    {
        // The global goes back before the project is freed. The project's destructor clears the
        // global only while it points at that project, so the restored pointer stays untouched.
        AktuellesProjekt = m_alt;
        projekt.reset();
        ProjektFixture::TearDown();
    }
    // A horizontal roof area of b x h at the origin.
    static TFlaeche* Rechteck(double b, double h, double x = 0)
    {
        // Rechteck(2, 5, 10) spans x 10 to 12 and y 0 to 5 at height 0, so its area is 10. The
        // caller gets a raw pointer and has to hand it to an owner or delete it.
        return CreateFromArray<TFlaeche>(std::vector<RPunkt>{{x, 0, 0}, {x + b, 0, 0}, {x + b, h, 0}, {x, h, 0}},
                                         ftDach, itNone, 0)
            .release();
    }
    // Writes the object to its stream record and reads that into a default-constructed T. A field
    // missing from either side comes back with its default, so the tests store values other than
    // the defaults.
    template <class T>
    std::unique_ptr<T> Kopie(T& quelle)
    {
        auto kopie = std::make_unique<T>();
        LoadFrom(*kopie, Saved(quelle));
        return kopie;
    }
    std::unique_ptr<TProjekt> projekt;

private:
    // Only remembered, not owned.
    TProjekt* m_alt = nullptr;
};

} // namespace

TEST_F(ManuelleObjekte, ANewManualRoofAreaIsAnEmptyRoofAreaOf45Degrees)
{
    TManuelleDachflaeche f;
    EXPECT_EQ(f.Typ, ftDach);
    EXPECT_EQ(f.Name, QStringLiteral("Dachfläche"));
    // The pitch exists twice, as the typed value and as the slope Alpha of the underlying area.
    // Both have to start at 45.
    EXPECT_DOUBLE_EQ(f.GetNeigung(), 45.0);
    EXPECT_DOUBLE_EQ(f.Alpha, 45.0);
    EXPECT_DOUBLE_EQ(f.GetMenge(true), 0.0);
    EXPECT_DOUBLE_EQ(f.Ueberstand, 0.0);
}

TEST_F(ManuelleObjekte, SettersMarkModifiedOnlyWhenTheValueChanges)
{
    TManuelleDachflaeche f;
    TManuelleKante k;
    // The object is held by reference and the lambdas capture f and k by reference, so setter,
    // getter and Modified flag all concern the same object.
    struct Fall {
        const char* name;
        TCADBase& objekt;
        std::function<void(double)> setze;
        std::function<double()> lies;
    };
    // An edge has no getter of its own name for the length here: SetLaenge is read back through
    // GetMenge.
    const Fall faelle[] = {
        {"area: quantity", f, [&](double v) { f.SetMenge(v); }, [&] { return f.GetMenge(false); }},
        {"area: pitch", f, [&](double v) { f.SetNeigung(v); }, [&] { return f.GetNeigung(); }},
        {"area: rafter length", f, [&](double v) { f.SetSparrenlaenge(v); }, [&] { return f.GetSparrenlaenge(); }},
        {"edge: length", k, [&](double v) { k.SetLaenge(v); }, [&] { return k.GetMenge(false); }},
        {"edge: pitch", k, [&](double v) { k.SetNeigung(v); }, [&] { return k.GetNeigung(); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Several rows share one object, so the mark left by the row before has to go first.
        fall.objekt.ResetModified();
        fall.setze(12.5);
        EXPECT_DOUBLE_EQ(fall.lies(), 12.5);
        EXPECT_TRUE(fall.objekt.Modified);
        // Without this second reset the mark of the first call would hide what the repeated call
        // does.
        fall.objekt.ResetModified();
        fall.setze(12.5);
        EXPECT_FALSE(fall.objekt.Modified);
    }
    EXPECT_DOUBLE_EQ(f.Alpha, 12.5) << "the pitch is also the area's own slope";
}

TEST_F(ManuelleObjekte, AManualEdgeShowsItsTypeAndNumberAndItsLength)
{
    // A manual edge brings its own start point from the constructor, and that point carries the
    // edge type.
    TManuelleKante k;
    k.StartPunkt->SetAutoKantentyp(ktFirst);
    k.SetNummer(3);
    k.SetLaenge(2.5);
    // The old content shows that GetHint replaces the text instead of appending to it.
    QString text = QStringLiteral("alt");
    k.GetHint(text, 0, false);
    EXPECT_EQ(text, GetKantentypAnzeigename(ktFirst) + QStringLiteral(" 3"));
    // Index -1 gives the same text as column 0.
    k.GetHint(text, -1, false);
    EXPECT_EQ(text, GetKantentypAnzeigename(ktFirst) + QStringLiteral(" 3"));
    // The length is printed with a decimal comma and three places: 2.5 becomes "2,500".
    k.GetHint(text, 1, false);
    EXPECT_EQ(text, QStringLiteral("2,500"));
    // A column the edge does not know empties the text. A tree node leaves it as it was, see
    // ANodeWithoutUnitShowsNoTotal.
    k.GetHint(text, 2, false);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_DOUBLE_EQ(k.GetMenge(false), 2.5);
}

TEST_F(ManuelleObjekte, AssigningAMeasuredEdgeTakesItsLengthAndPitch)
{
    // The edge runs 3 across and 4 up, so its length is the root of 9 + 16, which is 5.
    TPunkt a(RPunkt{0, 0, 0}, false), b(RPunkt{3, 0, 4}, false);
    TKante gemessen(&a, &b, nullptr, nullptr);
    TManuelleKante k;
    k.Assign(gemessen);
    EXPECT_DOUBLE_EQ(k.GetMenge(true), 5.0);
    EXPECT_NEAR(k.GetNeigung(), gemessen.GetNeigung(), 1e-12);
    std::unique_ptr<TCADBase> klon(k.Clone());
    // Clone returns the base type. The cast fails if the copy is a plain edge instead of a manual
    // one.
    auto* manuell = dynamic_cast<TManuelleKante*>(klon.get());
    ASSERT_TRUE(manuell);
    EXPECT_DOUBLE_EQ(manuell->GetMenge(true), 5.0);
}

TEST_F(ManuelleObjekte, ClonesKeepTheClassAndTheTypedValues)
{
    TManuelleDachflaeche f;
    f.SetMenge(7);
    f.SetSparrenlaenge(3);
    std::unique_ptr<TCADBase> fk(f.Clone());
    auto* fl = dynamic_cast<TManuelleDachflaeche*>(fk.get());
    ASSERT_TRUE(fl);
    EXPECT_DOUBLE_EQ(fl->GetMenge(true), 7);
    EXPECT_DOUBLE_EQ(fl->GetSparrenlaenge(), 3);

    TManuellerDachpunkt p;
    p.Anzahl = 4;
    std::unique_ptr<TCADBase> pk(p.Clone());
    ASSERT_TRUE(dynamic_cast<TManuellerDachpunkt*>(pk.get()));
    // The count is reported as the quantity, so the typed 4 can be read through the base class.
    EXPECT_DOUBLE_EQ(pk->GetMenge(false), 4);

    TManuellesDach d;
    // 9 differs from the default 4 of Wert2, so a clone that merely builds a new object would be
    // noticed.
    d.Wert2 = 9;
    std::unique_ptr<TCADBase> dk(d.Clone());
    ASSERT_TRUE(dynamic_cast<TManuellesDach*>(dk.get()));
    EXPECT_DOUBLE_EQ(static_cast<TManuellesDach*>(dk.get())->Wert2, 9);
}

TEST_F(ManuelleObjekte, StreamRecordsComeBack)
{
    TManuelleDachflaeche f;
    f.SetMenge(12.5);
    f.SetNeigung(30);
    f.SetSparrenlaenge(6.25);
    auto fk = Kopie(f);
    EXPECT_DOUBLE_EQ(fk->Menge, 12.5);
    EXPECT_DOUBLE_EQ(fk->Neigung, 30);
    EXPECT_DOUBLE_EQ(fk->Sparrenlaenge, 6.25);
    // The three doubles close the record in the order pitch, rafter length, area.
    const QByteArray bytes = Saved(f);
    // Three doubles of 8 bytes make the 24 compared here. What stands before them belongs to the
    // rest of the record and is left open.
    EXPECT_EQ(bytes.right(24), Double(30) + Double(6.25) + Double(12.5));

    TManuellerDachpunkt p;
    p.Anzahl = 7;
    EXPECT_EQ(Saved(p).right(4), Int32(7));
    EXPECT_EQ(Kopie(p)->Anzahl, 7);

    TManuellesDach d;
    d.Wert1 = 1;
    d.Wert3 = 3;
    // Wert2 was not set, so the 4 in the middle is its default, and it is written like a typed
    // value.
    EXPECT_EQ(Saved(d).right(24), Double(1) + Double(4) + Double(3));
    auto dk = Kopie(d);
    EXPECT_DOUBLE_EQ(dk->Wert1, 1);
    EXPECT_DOUBLE_EQ(dk->Wert2, 4);
    EXPECT_DOUBLE_EQ(dk->Wert3, 3);
}

TEST_F(ManuelleObjekte, AManualEdgeFindsItsAreasAgainThroughTheNumberingList)
{
    TFlaeche* a = Rechteck(2, 5);
    TFlaeche* b = Rechteck(2, 5, 10);
    TCADBase* liste = projekt->GetNummerierungsliste(0);
    // The areas are also added to the roof below. The list only refers to them, otherwise two
    // parents would free the same area.
    liste->SetOwnsObjects(false);
    liste->Add(a);
    liste->Add(b);
    auto* dach = new TDach();
    projekt->Add(dach);
    dach->Add(a);
    dach->Add(b);

    TManuelleKante k;
    k.SetLaenge(4);
    k.Flaeche1 = b;
    k.Flaeche2 = nullptr;
    const QByteArray bytes = Saved(k);
    // After length 4 and the default pitch 45 come two list indices of 4 bytes each: b is entry 1
    // of the numbering list, and -1 stands for no area.
    EXPECT_EQ(bytes.right(24), Double(4) + Double(45) + Int32(1) + Int32(-1));

    auto* gelesen = new TManuelleKante();
    LoadFrom(*gelesen, bytes);
    EXPECT_EQ(gelesen->Flaeche1, nullptr) << "the areas are resolved with the whole project";
    // The edge has to hang in the project before the call below, which is given only the project
    // and has to find the edge there.
    dach->Add(gelesen);
    LoeseManuelleKantenAuf(*projekt);
    EXPECT_EQ(gelesen->Flaeche1, b);
    EXPECT_EQ(gelesen->Flaeche2, nullptr);

    // An index that names nothing (a damaged or foreign file) gives none.
    gelesen->Flaeche1Index = 7;
    // Index 0 is a real entry, the first area, and must not be taken for "none".
    gelesen->Flaeche2Index = 0;
    // Resolving again replaces the earlier result: Flaeche1 still pointed at b and has to become
    // null because the list has no entry 7.
    LoeseManuelleKantenAuf(*projekt);
    EXPECT_EQ(gelesen->Flaeche1, nullptr);
    EXPECT_EQ(gelesen->Flaeche2, a);
}

TEST_F(ManuelleObjekte, AProjectReadFromItsFileGivesItsManualEdgesTheirAreas)
{
    auto* a = new TManuelleDachflaeche();
    auto* b = new TManuelleDachflaeche();
    projekt->GetNummerierungsliste(0)->Add(a);
    projekt->GetNummerierungsliste(0)->Add(b);
    auto* k = new TManuelleKante();
    // The areas are assigned crosswise, entry 1 first and entry 0 second, so mixing up the two
    // slots or always taking the first entry would show.
    k->Flaeche1 = b;
    k->Flaeche2 = a;
    projekt->GetNummerierungsliste(1)->Add(k);
    // An edge without areas has to come back without areas, not with entry 0.
    auto* ohne = new TManuelleKante();
    projekt->GetNummerierungsliste(1)->Add(ohne);

    // No call to LoeseManuelleKantenAuf follows: reading the file has to connect the edges itself.
    TCadLesung r = LeseCadDatei(BaueCadDatei(*projekt), QStringLiteral("p.cad"));
    ASSERT_TRUE(r.Ok()) << r.KlasseUndFehler().toStdString();
    TCADBase* flaechen = r.Projekt->GetNummerierungsliste(0);
    TCADBase* kanten = r.Projekt->GetNummerierungsliste(1);
    ASSERT_EQ(flaechen->Count(), 2);
    ASSERT_EQ(kanten->Count(), 2);
    auto* gelesen = dynamic_cast<TManuelleKante*>(kanten->Child(0));
    ASSERT_TRUE(gelesen);
    // The expected pointers are those of the project just read, not a and b of the project that
    // was saved.
    EXPECT_EQ(gelesen->Flaeche1, flaechen->Child(1));
    EXPECT_EQ(gelesen->Flaeche2, flaechen->Child(0));
    auto* leer = dynamic_cast<TManuelleKante*>(kanten->Child(1));
    ASSERT_TRUE(leer);
    EXPECT_EQ(leer->Flaeche1, nullptr);
    EXPECT_EQ(leer->Flaeche2, nullptr);
}

TEST_F(ManuelleObjekte, AManualBuildingIsNamedByItsFirstRoomAndHasNoMenu)
{
    TManuellesDach d;
    d.Name = QStringLiteral("Garage");
    QString name;
    d.GetName(name);
    EXPECT_EQ(name, QStringLiteral("Garage"));
    auto raum = std::make_unique<TRaum>();
    raum->Raumnutzung = TRaumnutzung(1);
    // Once a room exists, the name of its use takes precedence over the typed "Garage".
    d.GetRaumliste()->Add(raum.release());
    d.GetName(name);
    EXPECT_EQ(name, GetRaumnutzungName(TRaumnutzung(1)));
    EXPECT_EQ(d.GetPopupMenu(), nullptr);
}

// --- take-off tree nodes ------------------------------------------------------------------------

TEST_F(ManuelleObjekte, ACountNodeCountsItsChildren)
{
    for (const char* einheit : {"Stück", "Stk", "PCE"}) {
        SCOPED_TRACE(einheit);
        TInspektorListe knoten(QStringLiteral("Punkte"), 1, QString::fromUtf8(einheit));
        auto* p = new TManuellerDachpunkt();
        // The point's own count of 5 and the area of 10 play no part. With a count unit each child
        // adds 1, which makes 2.
        p->Anzahl = 5;
        knoten.Add(p);
        knoten.Add(Rechteck(2, 5));
        EXPECT_DOUBLE_EQ(knoten.GetMenge(false), 2);
    }
    TInspektorListe stk(QStringLiteral("Punkte"), 1, QStringLiteral("Stk"));
    stk.Add(new TPunkt());
    stk.Add(new TPunkt());
    QString text;
    // A count is shown without decimals, while the area node below prints "(27,000 m²)".
    stk.GetHint(text, 1, false);
    EXPECT_EQ(text, QStringLiteral("(2 Stk)"));
}

TEST_F(ManuelleObjekte, AnAreaNodeSumsNetAreasOfTheChildrenInTheTakeOff)
{
    // A cut-out of w x 2 m at x in area b; only those over 2.5 m² are deducted,
    // as in the printed take-off (a chimney or a roof window stays in the area).
    auto fehl = [](TFlaeche& flaeche, double x, double w) {
        // The cut-out is 2 m deep (y 1 to 3), so w = 1.5 gives 3 m² and w = 1 gives 2 m². The area
        // takes over the released object.
        flaeche.Fehlflaechen->Add(CreateFromArray<TFehlFlaeche>(std::vector<RPunkt>{{x, 1, 0}, {x + w, 1, 0},
                                                                                      {x + w, 3, 0}, {x, 3, 0}},
                                                                  ftDach, itFehl, 0)
                                      .release());
    };
    TFlaeche* a = Rechteck(2, 5);
    TFlaeche* b = Rechteck(4, 5, 10);
    fehl(*b, 10.5, 1.5);
    fehl(*b, 12.5, 1);
    // Both cut-outs are recorded in full, 3 + 2 = 5. The limit of 2.5 m² takes effect only in the
    // total of the node.
    ASSERT_NEAR(b->Fehlflaechen->GetMenge(true), 5.0, 1e-9);
    {
        TInspektorListe knoten(QStringLiteral("Dachflächen"), 0, QStringLiteral("m²"));
        knoten.Add(a);
        knoten.Add(b);
        // 10 for a, plus 20 for b, less the 3 m² cut-out.
        EXPECT_NEAR(knoten.GetMenge(false), 27.0, 1e-9) << "the 2 m² cut-out is not deducted, the 3 m² one is";
        QString text;
        knoten.GetHint(text, 1, false);
        EXPECT_EQ(text, QStringLiteral("(27,000 m²)"));
        knoten.GetHint(text, 0, false);
        EXPECT_EQ(text, QStringLiteral("Dachflächen"));

        b->SetAufmassAusgabe(false);
        EXPECT_NEAR(knoten.GetMenge(false), 10.0, 1e-9) << "an area left out of the take-off adds nothing";
        // With true the node also counts areas left out of the take-off, so b is back in the
        // total.
        EXPECT_NEAR(knoten.GetMenge(true), 27.0, 1e-9);
    }
    // The node borrowed the areas: they outlive it.
    EXPECT_NEAR(a->GetMenge(true), 10.0, 1e-9);
    // The node was built with 0 as its second argument and frees no children, so the test has to
    // delete the areas.
    delete a;
    delete b;
}

TEST_F(ManuelleObjekte, ANodeWithoutUnitShowsNoTotal)
{
    TInspektorListe knoten(QStringLiteral("Gruppe"), 1, QString());
    QString text = QStringLiteral("alt");
    knoten.GetHint(text, 1, false);
    EXPECT_TRUE(text.isEmpty());
    text = QStringLiteral("alt");
    // Only columns 0 and 1 are filled by the node. For column 2 the caller's text stays.
    knoten.GetHint(text, 2, false);
    EXPECT_EQ(text, QStringLiteral("alt"));
}

TEST_F(ManuelleObjekte, RefreshNumbersTheChildrenSubNodesTakeANumberWithoutCounting)
{
    TInspektorListe knoten(QStringLiteral("Wurzel"), 1, QString());
    TFlaeche* a = Rechteck(1, 1);
    TFlaeche* b = Rechteck(1, 1, 2);
    auto* n = new TInspektorListe(QStringLiteral("N"), 1, QString());
    TFlaeche* in = Rechteck(1, 1, 8);
    n->Add(in);
    TFlaeche* c = Rechteck(1, 1, 4);
    // The sub-node has to stand before c: only an area that follows it shows whether it used up a
    // number.
    for (TCADBase* kind : std::initializer_list<TCADBase*>{a, b, n, c})
        knoten.Add(kind);
    knoten.Refresh();
    EXPECT_EQ(a->Nummer, 1);
    EXPECT_EQ(b->Nummer, 2);
    // The node gets the next free number, 3, but the counter does not move on, so c gets 3 as
    // well.
    EXPECT_EQ(n->Nummer, 3);
    EXPECT_EQ(c->Nummer, 3);
    EXPECT_EQ(in->Nummer, 1) << "the sub-node numbers its own children";
}

TEST_F(ManuelleObjekte, ATextLeafReportsItsValue)
{
    auto* text = new TInspektorText(QStringLiteral("Zuschlag"), QStringLiteral("m"), 2.75, QStringLiteral("pauschal"));
    EXPECT_EQ(text->OwnsChildren, 0);
    EXPECT_DOUBLE_EQ(text->GetMenge(false), 2.75);
    TInspektorListe knoten(QStringLiteral("Summe"), 1, QStringLiteral("m"));
    knoten.Add(text);
    // With the unit "m" the node adds up the values of its children. A count unit would give 1
    // here.
    EXPECT_DOUBLE_EQ(knoten.GetMenge(false), 2.75);
}
