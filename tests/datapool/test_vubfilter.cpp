// Variant filters (conditions, connectors, the wildcard match) and documents
// with their links and display groups.
#include "DatapoolTestSupport.h"

#include "foundation/SysUtils.h"

#include <QElapsedTimer>

using namespace cadtest;
using namespace pooltest;

namespace {

// Evaluates filter conditions against the variants chosen in a TVubLeistung, then checks
// documents, the links to them and the groups shown for a choice. A condition names its list by
// GUID until Bind replaces that with a pointer to one of the Leistung's lists, so binding comes
// before evaluation. Evaluate reads the current choice, while Matches first sets the choice from a
// combination number and so changes the Leistung. Links work alike: they store a GUID and get
// their target from SetZiel or ResolveLink.
class Filters : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        Datenpool.GlobaleVariantenlisten = std::make_unique<TVubGroup>();
        farbe = MakeList(QStringLiteral("Farbe"), {"ROT", "rotbraun", " 10 ", "10a", "10"});
        dicke = MakeList(QStringLiteral("Dicke"), {"0.5", "0.7"});
        for (TVubVariantList* list : {farbe, dicke}) {
            // Each Code is the variant's position and differs from its name. The variant named
            // "10" has Code "4", so "10 < 9" in the table comes out false only if the name is
            // compared.
            for (int i = 0; i < list->Count(); ++i)
                VariantOf(list, i)->Code = QString::number(i);
            Datenpool.GlobaleVariantenlisten->Add(list);
        }
        l.VariantLists = {farbe, dicke};
    }
    TVubFilterItem* cond(TVubVariantList* list, quint8 op, const QString& wert, quint16 optionen = 0,
                         quint8 verknuepfung = 1)
    {
        // Operators 0 to 7 are less, less or equal, equal, unequal, greater or equal, greater,
        // contains and contains not. The connector joins this condition to the one after it. A
        // null list gives a null GUID, which no list of the Leistung has.
        auto* item = new TVubFilterItem;
        item->StoredListGUID = list ? list->GUID : TGUID();
        item->Operator = op;
        item->Wert = wert;
        item->Optionen = optionen;
        item->Verknuepfung = verknuepfung;
        return item;
    }
    void choose(int f, int d = 0)
    {
        // Clears the earlier choice first, then picks one variant in both lists, so no test
        // depends on the choice before it.
        l.ResetVarianten();
        l.SelectVariant(VariantOf(farbe, f));
        l.SelectVariant(VariantOf(dicke, d));
    }
    // A bound filter of the conditions; the Leistung's choice is the test's.
    std::unique_ptr<TVubFilter> filter(std::initializer_list<TVubFilterItem*> items)
    {
        auto f = std::make_unique<TVubFilter>();
        for (TVubFilterItem* item : items)
            f->Bedingungen->Add(item);
        // Bind has to follow the Add calls, since it resolves the conditions the filter holds at
        // that moment. The filter then refers to the fixture's l.
        f->Bind(&l);
        return f;
    }
    TVubVariantList* farbe = nullptr;
    TVubVariantList* dicke = nullptr;
    TVubLeistung l;
};

// The fo names are bit positions, so each is shifted to make a mask for Optionen.
constexpr quint16 kCase = 1u << foIgnoreCase;
constexpr quint16 kLiteral = 1u << foLiteral;
constexpr quint16 kTrim = (1u << foTrimLeading) | (1u << foTrimTrailing);

TEST_F(Filters, ConditionTable)
{
    struct Case {
        const char* what;
        int variant;
        quint8 op;
        const char* wert;
        quint16 optionen;
        bool expected;
    };
    // Values compare as numbers only if both sides read as numbers. So 10 < 9 is false, but "10a"
    // < "9" is true as text, since '1' sorts before '9'. "10" >= "10.0" holds only as numbers. "
    // 10 " counts as text, and its leading blank sorts before '9', so > 9 fails. An unknown
    // operator lets the variant pass.
    const Case cases[] = {
        {"case-free equal", 0, 2, "rot", kCase, true},
        {"equal with case", 0, 2, "rot", 0, false},
        {"wildcard", 1, 2, "rot*", 0, true},
        {"wildcard ?", 1, 2, "rotbrau?", 0, true},
        {"literal keeps *", 1, 2, "rot*", kLiteral, false},
        {"literal case-free", 0, 2, "Rot", kLiteral | kCase, true},
        {"unequal", 0, 3, "ROT", 0, false},
        {"numbers 10 < 9", 4, 0, "9", 0, false},
        {"texts 10a < 9", 3, 0, "9", 0, true},
        {"10 <= 10", 4, 1, "10", 0, true},
        {"10 >= 10.0", 4, 4, "10.0", 0, true},
        {"10 > 9", 4, 5, "9", 0, true},
        {"blanks read no number", 2, 5, "9", 0, false},
        {"trimmed equal", 2, 2, "10", kTrim, true},
        {"untrimmed equal", 2, 2, "10", 0, false},
        {"contains", 1, 6, "braun", 0, true},
        {"contains case-free literal", 1, 6, "BRAUN", kLiteral | kCase, true},
        {"contains not", 1, 7, "braun", 0, false},
        {"unknown operator", 0, 9, "x", 0, true},
    };
    for (const Case& c : cases) {
        // The filter is bound before the choice is made, which shows that the choice is read at
        // evaluation and not at binding.
        auto f = filter({cond(farbe, c.op, QString::fromUtf8(c.wert), c.optionen)});
        choose(c.variant);
        EXPECT_EQ(f->Evaluate(), c.expected) << c.what;
    }
    EXPECT_TRUE(filter({})->Evaluate()) << "no conditions";
    auto unknown = std::make_unique<TVubFilter>();
    unknown->Bedingungen->Add(cond(nullptr, 2, QStringLiteral("nie")));
    unknown->Bind(&l);
    EXPECT_TRUE(unknown->Evaluate()) << "a list the Leistung lacks";
    // A list without a chosen variant compares the empty text.
    auto open = filter({cond(dicke, 2, QString())});
    // The loop left "0.5" chosen, and the empty text would not equal that.
    l.ResetVarianten();
    EXPECT_TRUE(open->Evaluate());
}

TEST_F(Filters, ConnectorsLeftToRight)
{
    // choose(0) picks "ROT", so operator 2 makes the condition true and operator 3 makes it false.
    auto truth = [&](bool value, quint8 connector) {
        return cond(farbe, value ? 2 : 3, QStringLiteral("ROT"), 0, connector);
    };
    struct Case {
        bool a, b, c;
        quint8 ca, cb;
        bool expected;
    };
    // A oder B und C = (A or B) and C; 3 "aber nicht"; 4 exclusive or; 0 skips.
    for (const Case& c : {Case{true, false, false, 2, 1, false}, Case{true, false, true, 2, 1, true},
                          Case{false, true, true, 2, 1, true}, Case{false, false, true, 2, 1, false},
                          Case{true, true, false, 3, 1, false}, Case{true, false, true, 3, 1, true},
                          Case{true, true, true, 4, 1, false}, Case{true, false, true, 4, 1, true},
                          Case{true, false, true, 0, 1, true}, Case{false, true, true, 0, 2, true}}) {
        // No connector binds tighter than another. For {true, false, false, 2, 1} the result is
        // (true or false) and false, which is false; with "und" first it would be true. In {true,
        // false, true, 0, 1} B has no say, which leaves A and C, true.
        auto f = filter({truth(c.a, c.ca), truth(c.b, c.cb), truth(c.c, 1)});
        choose(0);
        EXPECT_EQ(f->Evaluate(), c.expected) << c.a << c.b << c.c << " " << int(c.ca) << int(c.cb);
    }
    // A multi-level condition evaluates its sub-conditions.
    auto* group = new TVubFilterItem;
    // The sub-conditions give false or true, so the group is true. It has no list, operator or
    // value of its own, hence the general title and the empty operator text.
    group->Add(truth(false, 2));
    group->Add(truth(true, 1));
    auto f = filter({group});
    choose(0);
    EXPECT_TRUE(f->Evaluate());
    EXPECT_EQ(group->GetText(0), QStringLiteral("Mehrstufiger Filter"));
    EXPECT_EQ(group->GetText(3), QStringLiteral("und"));
    EXPECT_EQ(group->GetText(1), QString());
}

TEST_F(Filters, WildcardMatch)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool ignoreCase;
        bool expected;
    };
    // A star may match nothing, so "a" fits "a*", yet a second star at the end makes "a**" fail.
    // "abcabd" with "*ab?" needs a second try: the first "ab" leaves text over after the "?", and
    // the one at position 3 fits to the end.
    for (const Case& c : {Case{"a", "a*", false, true}, Case{"ab", "*b", false, true}, Case{"", "?", false, false},
                          Case{"", "*", false, true}, Case{"", "", false, true}, Case{"a", "a**", false, false},
                          Case{"ab", "a*b*", false, true}, Case{"ABC", "a?c", true, true},
                          Case{"ABC", "a?c", false, false}, Case{"abc", "*c", false, true},
                          Case{"abc", "*x", false, false}, Case{"abcabd", "*ab?", false, true},
                          Case{"Äpfel", "äpfel", true, true}}) {
        EXPECT_EQ(WildcardMatch(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern), c.ignoreCase), c.expected)
            << c.text << " ~ " << c.pattern;
    }
    // Trying each way of sharing sixty letters among forty stars would take practically for ever,
    // above all for the failing "b", where no early match ends the search.
    const QString text = QString(60, QLatin1Char('a'));
    const QString pattern = QString(40, QLatin1Char('*')) + QStringLiteral("b");
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(WildcardMatch(text, pattern, false));
    EXPECT_TRUE(WildcardMatch(text, QString(40, QLatin1Char('*')) + QStringLiteral("a"), false));
    EXPECT_LT(timer.elapsed(), 1000) << "forty stars return at once";
}

TEST_F(Filters, RecordsBindAndMatch)
{
    auto f = filter({cond(farbe, 2, QStringLiteral("rot*"), kCase, 2), cond(dicke, 2, QStringLiteral("0.7"))});
    f->Name = QStringLiteral("Rot oder dick");
    auto* item = static_cast<TVubFilterItem*>(f->Bedingungen->Items(0));
    EXPECT_EQ(item->Variantenliste, farbe);
    // Once bound, the item holds the list pointer and its stored GUID is emptied.
    EXPECT_FALSE(item->StoredListGUID);
    EXPECT_EQ(item->GetText(0), QStringLiteral("Farbe"));
    EXPECT_EQ(item->GetText(1), QStringLiteral("gleich"));
    EXPECT_EQ(item->GetText(2), QStringLiteral("rot*"));
    EXPECT_EQ(item->GetText(3), QStringLiteral("oder"));

    auto back = As<TVubFilter>(ReadOne(Stored(*f)));
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->LeistungGUID);
    EXPECT_EQ(*back->LeistungGUID, l.GUID);
    EXPECT_EQ(back->Name, QStringLiteral("Rot oder dick"));
    EXPECT_EQ(Stored(*back), Resaved(*back)) << "unbound, it writes what it read";
    // The last list counts fastest: number = Farbe * 2 + Dicke. 5 is thus Farbe 2 and Dicke 1,
    // where " 10 " fails "rot*" but 0.7 satisfies the second condition. Valid numbers are 0 to 9.
    back->Bind(&l);
    // Combination numbers: Farbe (5) times Dicke (2).
    EXPECT_TRUE(back->Matches(0));  // ROT, 0.5
    EXPECT_FALSE(back->Matches(4)); // " 10 ", 0.5
    EXPECT_TRUE(back->Matches(5));  // " 10 ", 0.7
    EXPECT_EQ(l.GetVariantenindex(), 5) << "Matches sets the choice";
    EXPECT_FALSE(back->Matches(99)) << "no such combination";

    std::unique_ptr<TVubFilter> copy(static_cast<TVubFilter*>(back->Clone()));
    back.reset();
    // Number 1 is "ROT" with 0.7. The clone keeps its binding to l and its own conditions after
    // the source is gone.
    EXPECT_TRUE(copy->Matches(1)) << "the copy stands alone";

    int changes = 0;
    item->OnChange = [&](TVubFilterItem*) { ++changes; };
    item->SetModified(false);
    // Setting the same value neither marks the item nor calls OnChange, so only the three real
    // changes below are counted.
    item->SetWert(QStringLiteral("rot*"));
    EXPECT_FALSE(item->IsModified());
    item->SetWert(QStringLiteral("braun"));
    item->SetOperator(6);
    item->SetVerknuepfung(1);
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(item->IsModified());

    // Version 0 stores the options in two bytes.
    QByteArray old = Bytes().classNum(TVubFilterItem::StaticClass).base({0, 2, 0}).byte(6).raw(QByteArray("\x03\x00", 2))
                         .guid(dicke->GUID).str(QStringLiteral("7")).byte(2);
    // A current record follows the old one, so two objects come back only if the old one ended at
    // the right byte. The option bytes were given the length 2 because a plain literal would end
    // at its zero byte.
    auto objects = ReadAll(old + Stored(*item));
    ASSERT_EQ(objects.size(), 2u) << LastStreamError.toStdString();
    auto* oldItem = dynamic_cast<TVubFilterItem*>(objects[0].get());
    ASSERT_TRUE(oldItem);
    EXPECT_EQ(oldItem->Optionen, 3);
    EXPECT_EQ(oldItem->Operator, 6);
    EXPECT_EQ(oldItem->Verknuepfung, 2);
    EXPECT_EQ(oldItem->StoredListGUID, dicke->GUID);
}

// Sets up one document in a list of the pool and one Leistung in the article index, the two kinds
// of target a link may have.
class Documents : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        Datenpool.Dokumente = std::make_unique<TVubGroup>();
        liste = new TVubDocumentList;
        liste->Name = QStringLiteral("Datenblätter");
        doc = new TVubDocument;
        doc->Titel = QStringLiteral("Verlegeanleitung");
        doc->Verweis = QStringLiteral("anleitung.pdf");
        // SetListe sets the back reference and Add makes the document a child; both are needed, as
        // display groups go by the document's Liste.
        doc->SetListe(liste);
        liste->Add(doc);
        Datenpool.Dokumente->Add(liste);
        zubehoer.Name = QStringLiteral("Firststein");
        // The index is where ResolveLink finds a Leistung by its GUID; it holds just a pointer to
        // the fixture's member.
        Datenpool.ArtikelIndex = {&zubehoer};
    }
    TVubDocumentList* liste = nullptr;
    TVubDocument* doc = nullptr;
    TVubLeistung zubehoer;
};

TEST_F(Documents, LinksAndTheirTexts)
{
    TVubDocumentLink link;
    EXPECT_EQ(link.GetText(0), QStringLiteral("Dokumentenlink ohne Verknüpfung"));
    EXPECT_EQ(link.GetText(1), QString());
    link.SetZiel(doc);
    EXPECT_EQ(link.ZielGUID, doc->GUID->GUID);
    EXPECT_EQ(link.GetText(0), QStringLiteral("Verknüpfung zu Dokument Verlegeanleitung"));
    EXPECT_EQ(link.GetText(1), QStringLiteral("anleitung.pdf"));
    link.SetZiel(&zubehoer);
    EXPECT_EQ(link.GetText(-1), QStringLiteral("Verknüpfung zu Zubehörprodukt Firststein"));
    TVubGroup wrong;
    try {
        link.SetZiel(&wrong);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TVubDocumentLink kann nur auf Dokumente und andere Basisartikel "
                                              "verlinken! TVubGroup ist nicht möglich!"));
    }
    // The type is checked before anything changes, so a refused target leaves the earlier one and
    // its GUID in place.
    EXPECT_EQ(link.Ziel, &zubehoer);
    EXPECT_EQ(link.ZielGUID, zubehoer.GUID);
    link.SetZiel(nullptr);
    EXPECT_TRUE(IsNullGUID(link.ZielGUID));

    // Only the GUID is set here, as in a link just loaded. Cloning such a link before ResolveLink
    // loses the GUID.
    TVubDocumentLink unbound;
    unbound.ZielGUID = doc->GUID->GUID;
    std::unique_ptr<TVubDocumentLink> copy(static_cast<TVubDocumentLink*>(unbound.Clone()));
    EXPECT_TRUE(IsNullGUID(copy->ZielGUID)) << "a clone takes its GUID only from a target";
}

TEST_F(Documents, ResolvePrefersLeistungen)
{
    TVubDocumentLink link;
    link.ZielGUID = doc->GUID->GUID;
    EXPECT_TRUE(link.ResolveLink());
    EXPECT_EQ(link.Ziel, doc);
    // Now document and Leistung share one GUID. The link already points at the document, yet a new
    // lookup moves it to the Leistung.
    zubehoer.GUID = doc->GUID->GUID;
    EXPECT_TRUE(link.ResolveLink());
    EXPECT_EQ(link.Ziel, &zubehoer);
    link.ZielGUID = QUuid::createUuid();
    EXPECT_FALSE(link.ResolveLink());
    // A failed lookup also clears the old target, so no outdated pointer stays behind.
    EXPECT_EQ(link.Ziel, nullptr);

    TVubLeistung owner;
    auto* child = new TVubDocumentLink;
    child->ZielGUID = doc->GUID->GUID;
    owner.Add(child);
    // ResolveLinks reaches links that are children of the given objects; the shared GUID still
    // leads to the Leistung.
    ResolveLinks({&owner});
    EXPECT_EQ(child->Ziel, &zubehoer);
}

TEST_F(Documents, Records)
{
    liste->Texte = {QStringLiteral("a"), QStringLiteral("b")};
    // Each text is preceded by a blank, which is why the result starts with one.
    EXPECT_EQ(liste->GetText(1), QStringLiteral(" a b"));
    EXPECT_EQ(liste->GetText(0), QStringLiteral("Datenblätter"));
    EXPECT_EQ(liste->GetText(-2), QString());
    auto back = As<TVubDocumentList>(ReadOne(Stored(*liste)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Texte, liste->Texte);
    ASSERT_EQ(back->Count(), 1);
    auto* read = dynamic_cast<TVubDocument*>(back->Items(0));
    ASSERT_TRUE(read);
    // The back reference must name the newly read list and not the one that was stored.
    EXPECT_EQ(read->Liste, back.get());
    EXPECT_EQ(read->GUID->GUID, doc->GUID->GUID);
    EXPECT_EQ(read->GetText(0), QStringLiteral("Verlegeanleitung"));
    EXPECT_EQ(Stored(*back), Resaved(*back));

    TVubDocumentLink link;
    link.SetZiel(doc);
    auto linkBack = As<TVubDocumentLink>(ReadOne(Stored(link)));
    ASSERT_TRUE(linkBack);
    EXPECT_EQ(linkBack->ZielGUID, doc->GUID->GUID);
    // Only the GUID is stored; the target stays null until ResolveLink runs.
    EXPECT_EQ(linkBack->Ziel, nullptr);
}

TEST_F(Documents, GroupsOfTheFittingFilters)
{
    auto* farbe = MakeList(QStringLiteral("Farbe"), {"rot", "blau"});
    // This list is not given to the pool, so it needs an owner. Declared before l, the owner is
    // destroyed after it, and l never holds a dangling pointer.
    std::unique_ptr<TVubVariantList> owner(farbe);
    TVubLeistung l;
    l.VariantLists = {farbe};
    l.WorkingLists = l.VariantLists;
    auto* zweite = new TVubDocumentList;
    auto* doc2 = new TVubDocument;
    doc2->SetListe(zweite);
    zweite->Add(doc2);
    Datenpool.Dokumente->Add(zweite);
    auto link = [](TVubBase* target) {
        auto* x = new TVubDocumentLink;
        x->SetZiel(target);
        return x;
    };
    auto* rot = new TVubFilter;
    auto* item = new TVubFilterItem;
    item->StoredListGUID = farbe->GUID;
    item->Wert = QStringLiteral("rot");
    rot->Bedingungen->Add(item);
    rot->Add(link(doc));
    rot->Add(link(&zubehoer));
    rot->Add(new TVubDocumentLink); // no target
    // Without conditions this filter fits any choice.
    auto* immer = new TVubFilter;
    immer->Add(link(doc2));
    immer->Add(link(doc));
    l.GetFilterList()->Add(rot);
    l.GetFilterList()->Add(immer);
    // The condition was built by hand with just a GUID and needs its list before the filters are
    // evaluated.
    BindFilters(l.GetFilterList(), &l);
    EXPECT_TRUE(l.HasFilter());

    // Incomplete choice: every filter takes part.
    auto groups = l.GetDokumentGruppen();
    // Groups appear in the order their list is first met: liste, then the null list for the
    // Leistung, then zweite. Both links to doc are kept, hence two entries in the first group, and
    // the link without a target adds no group.
    ASSERT_EQ(groups->Count(), 3);
    // The capture is by reference, so the same lambda reads the new result after groups is
    // assigned again.
    auto group = [&](int i) { return static_cast<TVubTemporaryDocumentList*>(groups->Items(i)); };
    EXPECT_EQ(group(0)->Liste, liste);
    EXPECT_EQ(group(0)->Count(), 2);
    EXPECT_EQ(group(1)->Liste, nullptr);
    EXPECT_EQ(group(2)->Liste, zweite);

    l.SelectVariant(VariantOf(farbe, 1));
    groups = l.GetDokumentGruppen();
    ASSERT_EQ(groups->Count(), 2) << "the red filter does not fit blue";
    // With the first filter out, the links of the second alone set the order, and doc2 comes
    // first.
    EXPECT_EQ(group(0)->Liste, zweite);
    EXPECT_EQ(group(1)->Liste, liste);
    EXPECT_EQ(static_cast<TVubDocumentLink*>(group(1)->Items(0))->Ziel, doc);
}

} // namespace

namespace {

TEST_F(Filters, LeistungCopyOwnsItsFilters)
{
    auto f = filter({cond(farbe, 2, QStringLiteral("rotbraun"))});
    // The filter list takes over the object, so the unique_ptr has to give it up or it would be
    // freed twice.
    l.GetFilterList()->Add(f.release());
    auto* fields = new TVubIndividualFeldListe(&l);
    fields->Add(new TVubIndividualFeld);
    l.IndividualFields.reset(fields);
    std::unique_ptr<TVubLeistung> copy(static_cast<TVubLeistung*>(l.Clone()));
    auto* copied = static_cast<TVubCustomFilter*>(copy->GetFilterList()->Items(0));
    // Filters and field list refer back to their Leistung. The clone must redirect both, or
    // matching in the copy would change the original's choice.
    EXPECT_EQ(copied->Leistung, copy.get());
    EXPECT_EQ(static_cast<TVubIndividualFeldListe*>(copy->IndividualFields.get())->Leistung, copy.get());
    copy->WorkingLists = copy->VariantLists;
    // Number 2 is Farbe 1 and Dicke 0, that is "rotbraun" with 0.5. The copy is asked with the
    // same farbe pointer, since the variant lists are shared and not cloned.
    EXPECT_TRUE(copied->Matches(2));
    EXPECT_EQ(copy->GetSelectedVariant(farbe), VariantOf(farbe, 1));
    EXPECT_EQ(l.GetSelectedVariant(farbe), nullptr) << "the original's choice is untouched";
}

} // namespace
