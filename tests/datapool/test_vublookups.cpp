// Lookups of the loaded pool and of a Leistung: the search orders by GUID,
// the Leistung index, the record that prices a choice, the choice of
// variants with the dialog hook, the preview picture and the picture that
// the individual field "Bild001" names.
#include "DatapoolTestSupport.h"
#include "../roofterms/PrintQString.h"

#include "datapool/vubLoader.h"
#include "datapool/vubLookups.h"

#include <QDir>
#include <QImage>

using namespace cadtest;
using namespace pooltest;

namespace {

// Both lists go into the pool's global lists and into l.VariantLists, so a complete choice takes
// one variant from each. With three colours and two forms there are six complete choices.
class Lookups : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        NewDatenpool();
        farbe = MakeList(QStringLiteral("Farbe"), {"Rot", "Grün", "Blau"});
        form = MakeList(QStringLiteral("Form"), {"Eck", "Rund"});
        // A choice is later matched by its joined codes. The colours get "0" to "2" and the forms
        // "A" and "B", so colour 1 with form 1 reads "1B", the text that the maker article in
        // PriceGroupsAndMakerArticles carries.
        for (int i = 0; i < 3; ++i)
            VariantOf(farbe, i)->Code = QString::number(i);
        for (int i = 0; i < 2; ++i)
            VariantOf(form, i)->Code = QString(QChar(u'A' + i));
        Datenpool.GlobaleVariantenlisten->Add(farbe);
        Datenpool.GlobaleVariantenlisten->Add(form);
        l.Name = QStringLiteral("Ziegel");
        l.VariantLists = {farbe, form};
        l.ResetVariantenlisten();
    }
    // Drops the earlier choice before selecting, so calls can follow one another in any order. A
    // negative g leaves the form open, which is how the tests get an incomplete choice.
    void choose(int f, int g)
    {
        l.ResetVarianten();
        l.ResetVariantenlisten();
        l.SelectVariant(VariantOf(farbe, f));
        if (g >= 0)
            l.SelectVariant(VariantOf(form, g));
    }
    // Adds a price group to l: the name holds the price as German text ("12,50 €" is read as 12.5)
    // and farben are the indexes of the colours it applies to. Without farben the rule has no item
    // and fits whatever is chosen. Rules stand in the order of the calls, and the first fitting
    // one sets the price.
    TVubExcludeList* priceRule(const QString& name, std::initializer_list<int> farben = {})
    {
        auto* rule = new TVubExcludeList;
        rule->Name = name;
        if (farben.size() > 0) {
            auto* item = new TVubExcludeItem;
            item->VariantList = farbe;
            for (int f : farben)
                item->ExcludedVariants->Add(VariantOf(farbe, f));
            rule->Add(item);
        }
        l.Ausschluesse->Add(rule);
        return rule;
    }
    // The GUID is handed in because the search test needs several objects with the same identity.
    static TVubLeistung* leistung(const TGUID& guid, const char* name)
    {
        auto* result = new TVubLeistung;
        result->GUID = guid;
        result->Name = QString::fromUtf8(name);
        return result;
    }

    TVubVariantList* farbe = nullptr;
    TVubVariantList* form = nullptr;
    TVubLeistung l;
};

TEST_F(Lookups, SearchOrdersByGUID)
{
    TGUID guid;
    CreateGUIDCompat(guid);
    auto* inGroup = leistung(guid, "in der Gruppe");
    auto* group = new TVubGroup;
    group->Add(inGroup);
    Datenpool.Artikelliste->Add(group);
    auto* inContainer = leistung(guid, "im Container");
    Datenpool.Hauptcontainer->Child(1)->Child(0)->Add(inContainer);
    // This one has a different GUID from the two above, so the searches by guid pass it by. It
    // matters for the rebuilt index at the end.
    auto* inPool = leistung(TGUID(), "im Pool");
    Datenpool.LeistungsPool->Add(inPool);

    // The same guid sits in the article group and in a container; the article group wins.
    EXPECT_EQ(FindLeistungByGUID(guid), inGroup);
    EXPECT_EQ(FindObjectByGUID(guid), inGroup);
    // The global variant lists come first.
    VariantOf(form, 1)->GUID = guid;
    EXPECT_EQ(FindObjectByGUID(guid), VariantOf(form, 1));
    // Now the list, a variant of the other list and two Leistungen share the guid. The list is met
    // first.
    farbe->GUID = guid;
    EXPECT_EQ(FindObjectByGUID(guid), farbe);
    // Extract takes the Leistung out of the group and leaves it to the caller, so it has to be
    // deleted here. With it gone, the search goes on to the container.
    group->Extract(0);
    delete inGroup;
    EXPECT_EQ(FindLeistungByGUID(guid), inContainer);
    // A container is found by the identity of its take-off type.
    auto* container = dynamic_cast<TVubContainer*>(FindObjectByGUID(HauptContainerGUID(2)));
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container, Datenpool.Hauptcontainer->Child(2));
    TGUID unknown;
    CreateGUIDCompat(unknown);
    EXPECT_EQ(FindObjectByGUID(unknown), nullptr);
    EXPECT_EQ(FindLeistungByGUID(unknown), nullptr);

    RebuildLeistungIndex();
    // The index lists containers before the pool. The emptied article group adds nothing, and
    // entries need no particular GUID to be listed.
    EXPECT_EQ(Datenpool.LeistungsIndex, (QList<TVubLeistung*>{inContainer, inPool}));
}

TEST_F(Lookups, PriceObjectNeedsACompleteChoice)
{
    // This rule would fit every choice, so the error below comes from the open form alone.
    priceRule(QStringLiteral("12,50 €"));
    choose(0, -1);
    try {
        l.GetPreisObjekt();
        ADD_FAILURE() << "no error";
    } catch (const EVariantError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Kann keinen Preis finden, ohne daß alle Varianten festgelegt wurden"));
        EXPECT_EQ(e.ClassName(), QStringLiteral("EVariantError"));
    }
    // GetPreisObjekt throws for an incomplete choice, while GetPreis answers 0 for the same state.
    // Callers that must tell "no price" from "not chosen yet" need the first.
    EXPECT_EQ(l.GetPreis(), 0.0);
}

TEST_F(Lookups, PriceGroupsAndMakerArticles)
{
    auto* rotOderBlau = priceRule(QStringLiteral("9,90 €"), {0, 2});
    // A rule whose name is no price is passed over. It has no item and stands before the 12,50
    // rule, so it would otherwise win for colour 1.
    auto* ohneRegel = priceRule(QStringLiteral("Nur ein Ausschluss"));
    auto* immer = priceRule(QStringLiteral("12,50 €"));
    (void)ohneRegel;
    // Colours 0 and 2 fit both the 9,90 rule and the 12,50 rule and take the earlier one. Colour 1
    // is not in the first rule and ends at 12.5.
    const struct {
        int farbe;
        TVubExcludeList* expected;
        double preis;
    } cases[] = {{0, rotOderBlau, 9.9}, {1, immer, 12.5}, {2, rotOderBlau, 9.9}};
    for (const auto& c : cases) {
        choose(c.farbe, 1);
        EXPECT_EQ(l.GetPreisObjekt(), c.expected) << c.farbe;
        EXPECT_DOUBLE_EQ(l.GetPreis(), c.preis) << c.farbe;
    }
    auto* article = new TVubHerstellerArtikelnummer;
    article->Variantencode = QStringLiteral("1B");
    article->Preis = 7.25;
    // A maker article whose code equals the choice goes before every price group: colour 1 and
    // form 1 give "1B" and 7.25 instead of 12.5.
    l.GetHerstellerArtikelListe()->Add(article);
    choose(1, 1);
    EXPECT_EQ(l.GetPreisObjekt(), article);
    EXPECT_DOUBLE_EQ(l.GetPreis(), 7.25);
    // Another choice falls back on the groups.
    choose(1, 0);
    EXPECT_EQ(l.GetPreisObjekt(), immer);
    // The choice is still colour 1 with form 0. Its code "1A" fits no maker article and the rules
    // are gone, so there is no record to name.
    l.Ausschluesse->FreeChildren();
    EXPECT_EQ(l.GetPreisObjekt(), nullptr);
    EXPECT_EQ(l.GetPreis(), 0.0);
    // Without maker price or rule the article sells at its own price, but
    // still only once every list is chosen.
    l.Grundwert = 1.2;
    EXPECT_DOUBLE_EQ(l.GetPreis(), 1.2);
    article->Preis = 0;
    choose(1, 1);
    EXPECT_DOUBLE_EQ(l.GetPreis(), 1.2) << "a maker record without price";
    choose(1, -1);
    EXPECT_EQ(l.GetPreis(), 0.0);
}

TEST_F(Lookups, ChooseVariantsAsksOnlyForWhatStaysOpen)
{
    int asked = 0;
    // The lambda holds references to the local counter, so the hook must not outlive this test; it
    // is set to nullptr further down. Its result is what ChooseVariants returns after asking.
    VariantDialogHook = [&](TVubLeistung& leistung, TVariantChoices*, bool, TCADBase*, bool) {
        ++asked;
        return &leistung == &l;
    };
    VariantOf(farbe, 1)->SetFlag(vbfStandard, true);
    VariantOf(form, 0)->SetFlag(vbfStandard, true);
    // False here does not mean that nothing was chosen: both lists have a standard variant, which
    // is taken without asking, and ChosenVariants is complete.
    EXPECT_FALSE(l.ChooseVariants(nullptr));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(l.ChosenVariants, (QList<TVubVariant*>{VariantOf(farbe, 1), VariantOf(form, 0)}));

    // Without its standard variant the form stays open, so the dialog is asked once.
    VariantOf(form, 0)->SetFlag(vbfStandard, false);
    TVariantChoices choices;
    EXPECT_TRUE(l.ChooseVariants(&choices));
    EXPECT_EQ(asked, 1);
    VariantDialogHook = nullptr;
    EXPECT_FALSE(l.ChooseVariants(&choices)) << "without a dialog nothing is asked";
}

TEST_F(Lookups, PreviewIsCentredInAWhiteSquare)
{
    // The 180 x 90 picture shrinks by half to 90 x 45 and sits in the middle of a 90 x 90 square,
    // which leaves about 22 white rows above and below. The checks at rows 20 and 25, and at 65
    // and 70, keep clear of the edge so that rounding does not matter.
    QImage wide(180, 90, QImage::Format_RGB32);
    wide.fill(Qt::red);
    l.OwnPicture = std::make_unique<TVubPicture>();
    l.OwnPicture->Grafik = std::make_unique<TVubGrafik>();
    l.OwnPicture->Grafik->Bild = wide;
    l.Picture = l.OwnPicture.get();
    TVubPicture* preview = l.GetVorschaubild();
    ASSERT_NE(preview, nullptr);
    const QImage& image = preview->Grafik->Bild;
    ASSERT_EQ(image.size(), QSize(90, 90));
    const struct {
        int x, y;
        QColor colour;
    } pixels[] = {{45, 5, Qt::white}, {45, 20, Qt::white}, {45, 25, Qt::red}, {0, 45, Qt::red},
                  {89, 45, Qt::red}, {45, 65, Qt::red}, {45, 70, Qt::white}, {45, 85, Qt::white}};
    for (const auto& p : pixels)
        EXPECT_EQ(image.pixelColor(p.x, p.y), p.colour) << p.x << "," << p.y;
    EXPECT_EQ(l.GetVorschaubild(), preview) << "made once";
    // The preview belongs to the Leistung and is gone after this call, so preview and image must
    // not be used below.
    l.FreeVorschaubild();
    EXPECT_EQ(l.Vorschaubild, nullptr);

    // A picture of the pool's index stands for itself.
    auto* pooled = new TVubPicture;
    CreateGUIDCompat(pooled->GUID);
    Datenpool.Bilddefinitionen->Add(pooled);
    Datenpool.Bildindex.append(pooled);
    TVubLeistung other;
    other.PictureGUID = pooled->GUID;
    // The pool's own object comes back, not a scaled copy, so the caller must not free or change
    // it as if it were a private preview.
    EXPECT_EQ(other.GetVorschaubild(), pooled);
    TVubLeistung none;
    EXPECT_EQ(none.GetVorschaubild(), nullptr);
}

TEST_F(Lookups, PictureFromTheFieldBild001StaysInGrafiken)
{
    const QString folder = tmp.path() + QStringLiteral("/pool");
    QDir().mkpath(folder + QStringLiteral("/Grafiken"));
    QImage blue(8, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(folder + QStringLiteral("/Grafiken/Ziegel.png")));
    ASSERT_TRUE(blue.save(folder + QStringLiteral("/aussen.png")));
    Datenpool.GeladeneDatei = folder + QStringLiteral("/pool.pl2");
    TGUID guid;
    CreateGUIDCompat(guid);
    // The field says "ziegel.PNG" and the file is "Ziegel.png": the name is matched without regard
    // to case inside Grafiken, the folder beside the loaded pool file.
    auto des = TVubIFFieldDes::CreateBuiltIn(guid, QStringLiteral("Bild001"), QStringLiteral("ziegel.PNG"));
    TVubIFFieldDes* bild = des.get();
    // The definitions take over the object; bild stays as a plain pointer for changing the default
    // text below.
    Datenpool.FeldDefinitionen->Add(des.release());

    choose(0, -1);
    EXPECT_EQ(l.GetPicture(), nullptr) << "incomplete choice";
    choose(0, 0);
    TVubPicture* picture = l.GetPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture, l.OwnPicture.get());
    EXPECT_EQ(picture->GetPicture().Bild.size(), QSize(8, 4));
    // The first name leads to a file that was written above, so null there is a refusal and not a
    // missing file. OwnPicture was already filled by the earlier call, so the field has to be
    // looked at anew each time.
    for (const char* outside : {"../aussen.png", "/etc/passwd", "fehlt.png"}) {
        bild->Standardwert->Text = QString::fromUtf8(outside);
        EXPECT_EQ(l.GetPicture(), nullptr) << outside;
    }
}

TEST_F(Lookups, ModifiedAllReachesTheCalculation)
{
    // The calculation is marked first; if SetModifiedAll stopped at the Leistung itself, the mark
    // would survive.
    l.GetKalk()->SetModified(true);
    l.SetModifiedAll(false);
    EXPECT_FALSE(l.Kalk->IsModified());
    EXPECT_FALSE(l.IsModified());
}

} // namespace
