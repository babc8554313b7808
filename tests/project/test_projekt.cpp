// The project document: defaults of a new project, numbering lists, clone,
// destruction and the small operations.

#include "ProjektTestSupport.h"

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/Schnittobjekte.h"
#include "foundation/globals.h"
#include "modules/Metalldach.h"
#include "project/History.h"
#include "project/ManuelleMassen.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"
#include "project/ProjektService.h"

using namespace projekttest;

namespace {

class ProjektTest : public ProjektFixture {};

// Counts its destructions, to see that a shared entry is freed exactly once.
class Zaehler : public TQivPersistent {
public:
    // Keeps a reference to the test's counter, so the counter has to outlive every object built
    // with it.
    explicit Zaehler(int& freigaben) : m_freigaben(freigaben) {}
    ~Zaehler() override { ++m_freigaben; }

private:
    int& m_freigaben;
};

} // namespace

TEST_F(ProjektTest, NewProjectHasFiveViewsNoActiveViewAndAValidityOfThirtyDays)
{
    TProjekt p;
    ASSERT_EQ(p.Ansichten->Count(), 5);
    // The order is part of the check: a view's place in the list and its type have to agree.
    const TProjektAnsichtsTyp erwartet[] = {paDraufsicht, paAnsichtVorn, paAnsichtHinten, paAnsichtRechts,
                                            paAnsichtLinks};
    const char* namen[] = {"Draufsicht", "Ansicht von vorn", "Ansicht von hinten", "Ansicht von rechts",
                           "Ansicht von links"};
    for (int i = 0; i < 5; ++i) {
        auto* a = dynamic_cast<TProjektAnsicht*>(p.Ansichten->Items(i));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->Typ, erwartet[i]);
        EXPECT_EQ(a->Name, QString::fromUtf8(namen[i]));
    }
    // -1 means that no view is active, and the getter answers it with null instead of reading the
    // list.
    EXPECT_EQ(p.AktiveAnsicht, -1);
    EXPECT_EQ(p.GetAktiveAnsicht(), nullptr);
    EXPECT_EQ(TageAlsDatum(p.GueltigBis), QDate(2026, 3, 31));
    // The date is a count of days, so thirty days are simply added: 1 March plus 30 gives 31
    // March.
    EXPECT_DOUBLE_EQ(p.GueltigBis, DatumAlsTage(QDate(2026, 3, 1)) + 30.0);
}

TEST_F(ProjektTest, NewProjectHasTheDefaultsOfTheRecord)
{
    // Has to be set before the project is built, because the constructor takes the info text from
    // the user settings.
    UserSettings.poStdInfotext = QStringLiteral("Unser Angebot");
    TProjekt p;
    EXPECT_EQ(p.Name, QStringLiteral("Neues Projekt"));
    EXPECT_EQ(p.Briefanrede, QStringLiteral("Sehr geehrte Damen und Herren,"));
    EXPECT_EQ(p.Infotext, QStringLiteral("Unser Angebot"));
    EXPECT_TRUE(p.Bauherr.isEmpty());
    EXPECT_TRUE(p.Projektnummer.isEmpty());
    EXPECT_EQ(p.Eindeckrahmenmaterial, QStringLiteral("Titanzink"));
    EXPECT_EQ(p.Massenermittlungsart, 0);
    EXPECT_EQ(p.Entwaesserungsplanung, 1);
    EXPECT_EQ(p.SchneideModus, 0);
    EXPECT_FALSE(p.IsNeubau);
    EXPECT_TRUE(p.Regeldachneigung);
    EXPECT_TRUE(p.GebaeudeHoeheAutomatisch);
    EXPECT_TRUE(p.Zusatzschalter1);
    EXPECT_TRUE(p.Zusatzschalter2);
    EXPECT_EQ(p.CacheAlpha, -999);
    EXPECT_EQ(p.CacheGamma, -999);
    EXPECT_EQ(p.CacheZoomfaktor, -999.0);
    EXPECT_EQ(p.CacheDrawFaktor, 0.0);
    // The record counts as not set although its switches already carry their defaults. IstGesetzt
    // therefore tells nothing about the content.
    EXPECT_FALSE(p.Windsogoptionen.IstGesetzt());
    EXPECT_TRUE(p.Windsogoptionen.Schalter(TWindsogoptionen::wsoUseSmallestRect));
    EXPECT_TRUE(p.Windsogoptionen.Schalter(TWindsogoptionen::wsoStroemschicht));
    EXPECT_FALSE(p.Windsogoptionen.Schalter(TWindsogoptionen::wsoRoundUp));
    EXPECT_FALSE(p.Aktiv);
    EXPECT_EQ(p.Nennmass, 333);
    EXPECT_EQ(p.halbrund, 0);
    // A new project starts with one default entry, not with an empty list.
    ASSERT_EQ(p.Rinnendimensionierung.size(), 1u);
    EXPECT_EQ(p.Rinnendimensionierung[0], TRinnenDimTraufe{});
    EXPECT_EQ(p.Nummerierungslisten->Count(), 5);
    // These objects do not exist at first. GetDachortAliase, GetManuelleMassen and
    // RegisterDrawObject create theirs on first use, so code that reads the fields directly has to
    // expect null.
    EXPECT_EQ(p.DachortAliase, nullptr);
    EXPECT_EQ(p.ManuelleMassen, nullptr);
    EXPECT_EQ(p.DrawObjects, nullptr);
    EXPECT_EQ(p.ModulObjekte, nullptr);
    ASSERT_NE(p.Historie, nullptr);
    EXPECT_EQ(p.Historie->Count(), 0);
    EXPECT_TRUE(p.Koordinatensystem->AchsenAnzeigen);
    EXPECT_FALSE(p.Koordinatensystem->RasterAnzeigen);
    // These three lists only refer to objects that others own. The two after them own their
    // entries and free them.
    EXPECT_FALSE(p.NeuePunkte->OwnsObjects());
    EXPECT_FALSE(p.OffeneEntwaesserungsflaechen->OwnsObjects());
    EXPECT_FALSE(p.UeberdeckteFlaechen->OwnsObjects());
    EXPECT_TRUE(p.Rinnenfuehrungen->OwnsObjects());
    EXPECT_TRUE(p.Rinnen->OwnsObjects());
    EXPECT_EQ(p.AbrissSchichten->Count(), 0);
    EXPECT_EQ(p.NeueindeckungSchichten->Count(), 0);
    EXPECT_EQ(p.GewaehlteVarianten.Count(), 0);
    for (TQivPersistent* liste : {static_cast<TQivPersistent*>(p.Positionsgruppen.get()),
                                  static_cast<TQivPersistent*>(p.AllgemeinePositionen.get()),
                                  static_cast<TQivPersistent*>(p.LVTitel.get()),
                                  static_cast<TQivPersistent*>(p.Leistungsauswahl.get())})
        EXPECT_EQ(liste->Count(), 0);
}

TEST_F(ProjektTest, EveryNewProjectEmptiesTheSharedScriptValues)
{
    TProjekt erstes;
    ASSERT_NE(RegistrierteScriptWerte, nullptr);
    // The list is global and shared by all projects. This entry plays a value left over from the
    // first one.
    RegistrierteScriptWerte->Add(new TQivPersistent());
    TProjekt zweites;
    // The constructor emptied the list although the first project still exists, so values needed
    // later must not be left there while another project is created.
    EXPECT_EQ(RegistrierteScriptWerte->Count(), 0);
}

TEST_F(ProjektTest, TakeOffKindComesFromTheUserDefaultAndAChangeBecomesTheDefault)
{
    MassenermittlungsartVorgabe = 1;
    TProjekt p;
    EXPECT_EQ(p.Massenermittlungsart, 1);
    p.ResetModified();
    // Setting the value that is already there changes nothing and leaves no mark.
    p.SetMassenermittlungsart(1);
    EXPECT_FALSE(p.IsModified());
    p.SetMassenermittlungsart(0);
    // The change is written back to the global default, so the next new project would start with 0
    // as well.
    EXPECT_EQ(MassenermittlungsartVorgabe, 0);
    EXPECT_TRUE(p.IsModified());
}

TEST_F(ProjektTest, NumberingListsGrowOnDemandAndANegativeIndexGivesNone)
{
    TProjekt p;
    // An index within the five initial lists returns the existing list and adds none.
    TCADBase* zwei = p.GetNummerierungsliste(2);
    EXPECT_EQ(zwei, p.Nummerierungslisten->Child(2));
    EXPECT_EQ(p.Nummerierungslisten->Count(), 5);
    TCADBase* sieben = p.GetNummerierungsliste(7);
    // Index 7 needs eight lists, so 5, 6 and 7 are added in one go.
    EXPECT_EQ(p.Nummerierungslisten->Count(), 8);
    EXPECT_EQ(sieben, p.Nummerierungslisten->Child(7));
    EXPECT_EQ(p.GetNummerierungsliste(-1), nullptr);
    EXPECT_EQ(p.Nummerierungslisten->Count(), 8);
}

TEST_F(ProjektTest, ModifiedNumberingListsMarkTheProject)
{
    TProjekt p;
    p.ResetModified();
    // The lists are reset as well, so that the mark set below is the only one.
    p.Nummerierungslisten->ResetModified();
    ASSERT_FALSE(p.IsModified());
    // No field of the project changes here. A mark on one list has to be enough for the project to
    // count as modified.
    p.GetNummerierungsliste(1)->SetModified(true);
    EXPECT_TRUE(p.IsModified());
}

TEST_F(ProjektTest, CloneKeepsExactlyTheCopiedFields)
{
    TProjekt p;
    p.Add(new TDach());
    p.Name = QStringLiteral("Haus Meier");
    p.Bauherr = QStringLiteral("Meier\r\nBauamt");
    p.Briefanrede = QStringLiteral("Hallo");
    p.Infotext = QStringLiteral("Info");
    p.Projektnummer = QStringLiteral("2026-17");
    p.Eindeckrahmenmaterial = QStringLiteral("Kupfer");
    p.Regenspende5_5 = 1.5;
    p.BefestigerChi = 2.5;
    p.Gelaendekategorie = 3;
    p.Aktiv = true;
    p.Nennmass = 400;
    p.halbrund = 1;
    // The values differ from the defaults of a new project, so a field that the clone forgets is
    // noticed.
    p.Rinnendimensionierung = {{QStringLiteral("T1"), 280, 1, 12.5, 2, 80.0, 95.0, true}};
    p.GetDachortAliase()->SetAlias(QStringLiteral("Traufe"), QStringLiteral("Tropfkante"), QString());
    // Not copied:
    p.KundeName1 = QStringLiteral("Meier");
    p.Vorgangsart = QStringLiteral("Angebot");
    // The fields of this group are also set to something else than their defaults. If Clone begins
    // to copy one of them, its check below fails.
    p.Zusatzzahl = 7;
    p.Windlastzone = 2;
    p.SchneideModus = 1;
    p.XMLAnhang1 = QStringLiteral("<WETO/>");
    p.GewaehlteVarianten.Add(QStringLiteral("a|b"), {QStringLiteral("x")});
    p.AbrissSchichten->Add(new TCADBase());
    p.Windsogoptionen.SetByte(TWindsogoptionen::Gesetzt, 1);

    std::unique_ptr<TCADBase> kopie(p.Clone());
    auto* k = dynamic_cast<TProjekt*>(kopie.get());
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Count(), 1);
    EXPECT_EQ(k->Name, p.Name);
    EXPECT_EQ(k->Bauherr, p.Bauherr);
    EXPECT_EQ(k->Briefanrede, p.Briefanrede);
    EXPECT_EQ(k->Infotext, p.Infotext);
    EXPECT_EQ(k->Projektnummer, p.Projektnummer);
    EXPECT_EQ(k->Eindeckrahmenmaterial, p.Eindeckrahmenmaterial);
    EXPECT_EQ(k->Regenspende5_5, 1.5);
    EXPECT_EQ(k->BefestigerChi, 2.5);
    EXPECT_EQ(k->Gelaendekategorie, 3);
    EXPECT_TRUE(k->Aktiv);
    EXPECT_EQ(k->Nennmass, 400);
    EXPECT_EQ(k->halbrund, 1);
    EXPECT_EQ(k->Rinnendimensionierung, p.Rinnendimensionierung);
    ASSERT_NE(k->DachortAliase, nullptr);
    // The alias list is a separate object with equal content, so a change in the copy does not
    // reach the original.
    EXPECT_NE(k->DachortAliase.get(), p.DachortAliase.get());
    EXPECT_EQ(k->DachortAliase->Aliase, p.DachortAliase->Aliase);

    EXPECT_TRUE(k->KundeName1.isEmpty());
    EXPECT_TRUE(k->Vorgangsart.isEmpty());
    EXPECT_EQ(k->Zusatzzahl, 0);
    EXPECT_EQ(k->Windlastzone, 0);
    EXPECT_EQ(k->SchneideModus, 0);
    EXPECT_TRUE(k->XMLAnhang1.isEmpty());
    EXPECT_EQ(k->GewaehlteVarianten.Count(), 0);
    EXPECT_EQ(k->AbrissSchichten->Count(), 0);
    EXPECT_FALSE(k->Windsogoptionen.IstGesetzt());
    // The copy has the five views of any new project. Copying those of the source on top would
    // give ten.
    EXPECT_EQ(k->Ansichten->Count(), 5);
}

TEST_F(ProjektTest, FreeingTheCurrentProjectClearsTheGlobalAndTheModuleProject)
{
    auto* p = new TProjekt();
    AktuellesProjekt = p;
    MetalldachProjekt = p;
    // Both globals point at p. The destructor has to clear them, otherwise they would refer to
    // freed memory.
    delete p;
    EXPECT_EQ(AktuellesProjekt, nullptr);
    EXPECT_EQ(MetalldachProjekt, nullptr);
    EXPECT_TRUE(tmp.logText().contains(
        QStringLiteral("TProjekt.Destroy: Projekt der Schareneinteilung freigegeben, Aufrufer")));

    TProjekt anderes;
    {
        TProjekt kurz;
        AktuellesProjekt = &anderes;
    }
    // Freeing a project that is not the current one must leave the global alone.
    EXPECT_EQ(AktuellesProjekt, &anderes);
    AktuellesProjekt = nullptr;
}

TEST_F(ProjektTest, AnEntryOfBothPositionListsIsFreedOnce)
{
    // Declared outside the block, so it still exists when the project frees its entries at the end
    // of the block.
    int freigaben = 0;
    {
        TProjekt p;
        auto* gemeinsam = new Zaehler(freigaben);
        p.Positionsgruppen->Add(new Zaehler(freigaben));
        p.Positionsgruppen->Add(gemeinsam);
        // The same object now stands in both lists. Each list freeing its entries on its own would
        // destroy it twice.
        p.AllgemeinePositionen->Add(gemeinsam);
        p.AllgemeinePositionen->Add(new Zaehler(freigaben));
    }
    // Four additions but three objects: one only in the first list, one only in the second and the
    // shared one.
    EXPECT_EQ(freigaben, 3);
}

TEST_F(ProjektTest, OnlyCadObjectsRegisterToBeDrawnAndStayTheirOwners)
{
    // Declared before p and therefore destroyed after it, so the registered pointers stay valid
    // for the whole life of the project.
    TCADBase a, b; // outlive the project
    TProjekt p;
    TQivPersistent fremd;
    try {
        p.RegisterDrawObject(&fremd);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nur CAD-Objekte können sich per RegisterDrawObject registrieren!"));
    }
    // The refused object did not even cause the list to be created.
    EXPECT_EQ(p.DrawObjects, nullptr);

    p.RegisterDrawObject(&a);
    p.RegisterDrawObject(&b);
    ASSERT_NE(p.DrawObjects, nullptr);
    EXPECT_EQ(p.DrawObjects->Count(), 2);
    // Takes the pointer off the list without freeing the object, which lives on the stack.
    p.UnregisterDrawObject(&a);
    EXPECT_EQ(p.DrawObjects->Count(), 1);
    p.FreeDrawObjects();
    EXPECT_EQ(p.DrawObjects, nullptr);
    // Registered again so that the destructor meets a filled list.
    p.RegisterDrawObject(&b);
    // Destroying the project leaves b alone (the test owns it).
}

TEST_F(ProjektTest, AnEqualOfferDateMarksTheProjectModifiedOnce)
{
    TProjekt p;
    p.ResetModified();
    // The date the project already has leaves it unmodified. Only a different date marks it.
    p.SetProjektWert(p.GueltigBis);
    EXPECT_FALSE(p.IsModified());
    const double neu = DatumAlsTage(QDate(2026, 6, 30));
    p.SetProjektWert(neu);
    EXPECT_TRUE(p.IsModified());
    EXPECT_EQ(p.GueltigBis, neu);
    p.ResetModified();
    // The comparison is with the date set last, not with the one from the constructor.
    p.SetProjektWert(neu);
    EXPECT_FALSE(p.IsModified());
}

TEST_F(ProjektTest, ManualQuantitiesListIsTheSameListEmptiedOnEveryCall)
{
    TProjekt p;
    TManuelleMassenList* erste = p.GetManuelleMassen();
    erste->Add(new TManuelleMasse(QUuid::createUuid()));
    TManuelleMassenList* zweite = p.GetManuelleMassen();
    EXPECT_EQ(erste, zweite);
    // Fetching the list empties it. Fetch it once and then fill it, since a second call drops what
    // was added.
    EXPECT_EQ(zweite->Count(), 0);
}

TEST_F(ProjektTest, RoofAreasAreCountedAmongTheBuildingsAreas)
{
    cadtest::FixtureProjekt f;
    EXPECT_EQ(f.projekt.ZaehleDachflaechen(), 2);
    TFlaeche* wand = cadtest::MakeFlaeche({{0, 0}, {1, 0}, {1, 1}});
    // The wall becomes a child of the roof like the other areas, but the count goes by type and
    // stays at 2.
    wand->Typ = ftWand;
    f.dach->Add(wand);
    EXPECT_EQ(f.projekt.ZaehleDachflaechen(), 2);
}

TEST_F(ProjektTest, DrainageModeZeroDeletesTheGutterRuns)
{
    TProjekt p;
    p.Rinnen->Add(new TCADBase());
    p.SetRinnenAktiv(2);
    EXPECT_EQ(p.Entwaesserungsplanung, 2);
    // A mode other than 0 keeps the gutter runs. Switching to 0 removes them, and the mode alone
    // does not bring them back.
    EXPECT_EQ(p.Rinnen->Count(), 1);
    p.SetRinnenAktiv(0);
    EXPECT_EQ(p.Entwaesserungsplanung, 0);
    EXPECT_EQ(p.Rinnen->Count(), 0);
}

TEST_F(ProjektTest, ProjectFolderLiesBelowTheBaseFolder)
{
    const QString alt = BaseFolder;
    BaseFolder = QStringLiteral("/daten/");
    // The call works without a project. EXPECT carries on after a mismatch, so the global folder
    // is restored in any case.
    EXPECT_EQ(ReadVorgangsinformation(nullptr), QStringLiteral("/daten/CAD/Projekte"));
    BaseFolder = alt;
}

TEST_F(ProjektTest, PanelLayoutIconIsA32PixelPictureWithAlpha)
{
    QImage bild;
    ASSERT_TRUE(LoadSchareneinteilungIcon(bild));
    EXPECT_EQ(bild.size(), QSize(32, 32));
    EXPECT_TRUE(bild.hasAlphaChannel());
}

TEST_F(ProjektTest, WindSuctionRecordKeepsItsFieldsAtTheirOffsets)
{
    TWindsogoptionen o = TWindsogoptionen::Standard();
    // The fields are addressed by byte offset, so the raw data must have exactly the agreed size,
    // without padding.
    EXPECT_EQ(sizeof(o.Daten), size_t(TWindsogoptionen::Groesse));
    EXPECT_EQ(o.Byte(848), 1);
    EXPECT_EQ(o.Byte(1662), 1);
    o.Setze(TWindsogoptionen::wsoPLZ, QStringLiteral("12345678901234"));
    // The field holds 10 characters: the length stands in byte 1 and the text in bytes 2 to 11.
    // The 14 characters are cut to 10.
    EXPECT_EQ(o.Byte(1), 10);
    EXPECT_EQ(o.Lies(TWindsogoptionen::wsoPLZ), QStringLiteral("1234567890"));
    EXPECT_EQ(o.Byte(12), 0); // the next field is untouched
    o.Setze(TWindsogoptionen::wsoOrt, QStringLiteral("Münster"));
    // Seven letters give length 7 because each takes one byte. In UTF-8 the "ü" would need two and
    // the length would be 8.
    EXPECT_EQ(o.Byte(850), 7);
    EXPECT_EQ(o.Byte(851 + 1), 0xFC); // "ü" in Windows-1252
    o.Setze(TWindsogoptionen::wsoOrt, QStringLiteral("Ulm"));
    // "Ulm" fills bytes 851 to 853. Byte 854 held the "s" of "Münster" and has to be cleared, so
    // no rest of the longer text stays in the record.
    EXPECT_EQ(o.Byte(851 + 3), 0); // behind the text zero again
    o.SetInt32(TWindsogoptionen::wsoWindlastZone, 0x01020304);
    // The lowest byte comes first: 0x04 at offset 12, 0x01 at offset 15.
    EXPECT_EQ(o.Byte(12), 0x04);
    EXPECT_EQ(o.Byte(15), 0x01);
    o.SetDouble(TWindsogoptionen::wsoKlammerkraft, 1.0);
    // 1.0 is 0x3FF0000000000000 as a double, so with the lowest byte first the last two bytes are
    // F0 and 3F.
    EXPECT_EQ(o.Byte(1665 + 7), 0x3F);
    EXPECT_EQ(o.Byte(1665 + 6), 0xF0);
    EXPECT_EQ(o.Double(TWindsogoptionen::wsoKlammerkraft), 1.0);
    o.SetInt64(TWindsogoptionen::wsoEindeckungAbsIdx, -2);
    EXPECT_EQ(o.Int64(TWindsogoptionen::wsoEindeckungAbsIdx), -2);
    // -2 as a 64-bit number is FE followed by seven bytes FF. The high bytes have to be written
    // too, or a negative index would come back as a large positive one.
    EXPECT_EQ(o.Byte(140), 0xFF);
    // A damaged length byte reads no further than the field.
    o.SetByte(TWindsogoptionen::wsoKlammerbezeichnung.Offset, 200);
    // The length byte claims 200, but the field has room for 30, and the reader stops there.
    EXPECT_EQ(o.Lies(TWindsogoptionen::wsoKlammerbezeichnung).size(), 30);
    // Stands last on purpose of order: after all the writes above, none may have strayed into the
    // reserved tail.
    for (int i = TWindsogoptionen::Reserviert; i < TWindsogoptionen::Groesse; ++i)
        ASSERT_EQ(o.Byte(i), 0);
}
