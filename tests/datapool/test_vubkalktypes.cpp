// Saved article prices and Leistung times: key order, insert-or-update,
// search, the records, the reading of "savekalk.dat" and the diagnostic form.
#include "DatapoolTestSupport.h"

#include "datapool/ui/Form2U.h"

#include <QBuffer>
#include <QListWidget>

using namespace cadtest;
using namespace pooltest;

namespace {

// The tests share two global holders, GespeicherteZeiten and GespeichertePreise, so this fixture
// empties them after each test. Lists built by hand inside a test stay local and reach the globals
// through their stored bytes and Lies.
class Gespeichert : public PoolFixture {
protected:
    void TearDown() override
    {
        // Both holders are emptied before the base fixture tears down its own state, so a list
        // left behind by one test cannot be seen by the next.
        GespeicherteZeiten.reset();
        GespeichertePreise.reset();
        PoolFixture::TearDown();
    }
};

// The order is part of the format: prices first, then times. The reader is later given the price
// part alone and has to refuse it.
QByteArray SaveKalk(TVubSaveArtikelList& preise, TVubSaveLstKalkList& zeiten)
{
    return Stored(preise) + Stored(zeiten);
}

bool Lies(const QByteArray& bytes)
{
    QBuffer b;
    // QBuffer ignores setData once it is open, so the bytes go in before open.
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    return LeseGespeicherteKalkulation(b);
}

} // namespace

TEST_F(Gespeichert, PricesKeepOneEntryPerKeyInUnsignedOrder)
{
    TVubSaveArtikelList preise;
    // The column neu says whether the key is new at that step. 19 and 5 come twice, and the second
    // time only their price changes.
    const struct {
        quint32 key;
        double preis;
        bool neu;
    } cases[] = {{5, 10.2, true}, {1, 10.2, true}, {19, 10.2, true}, {19, 19.0, false}, {5, 5.0, false}};
    for (const auto& c : cases) {
        auto* e = new TVubArtikelSave(c.key, c.preis);
        const int index = preise.AddOrUpdate(e);
        EXPECT_EQ(index >= 0, c.neu) << c.key;
        // A negative index means an existing entry took over the values. The list did not keep the
        // passed object, so it still belongs to the caller and must be deleted here.
        if (index < 0)
            delete e;
    }
    ASSERT_EQ(preise.Count(), 3);
    // Sorted by key, not by the insertion order 5, 1, 19. Key 1 keeps 10.2, while 5 and 19 show
    // the price of their second call.
    const std::pair<quint32, double> expected[] = {{1, 10.2}, {5, 5.0}, {19, 19.0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(preise.Items(i)->Schluessel, expected[i].first);
        EXPECT_EQ(preise.Items(i)->Preis, expected[i].second);
    }

    // The keys lie on both sides of 2^31. Compared as signed numbers, 0x80000000 and 0xFFFFFFFF
    // would be negative and come before 0x7FFFFFFF.
    TVubSaveArtikelList gross;
    gross.AddOrUpdate(new TVubArtikelSave(0x80000000u, 2));
    gross.AddOrUpdate(new TVubArtikelSave(0x7FFFFFFFu, 1));
    gross.AddOrUpdate(new TVubArtikelSave(0xFFFFFFFFu, 3));
    EXPECT_EQ(gross.Items(0)->Schluessel, 0x7FFFFFFFu);
    EXPECT_EQ(gross.Items(1)->Schluessel, 0x80000000u);
    ASSERT_TRUE(gross.Find(0x80000000u));
    EXPECT_EQ(gross.Find(0x80000000u)->Preis, 2.0);
    EXPECT_EQ(gross.Find(7), nullptr);
    int index = -1;
    // A failed search still sets the index, to the place where the key would be inserted:
    // 0x90000000 belongs between entry 1 (0x80000000) and entry 2 (0xFFFFFFFF), so 2.
    EXPECT_FALSE(gross.Search(0x90000000u, index));
    EXPECT_EQ(index, 2);

    // An equal price leaves the entry unmodified.
    TVubArtikelSave* e = gross.Items(0);
    e->SetModified(false);
    e->SetPreis(1);
    EXPECT_FALSE(e->IsModified());
    e->SetPreis(1.5);
    EXPECT_TRUE(e->IsModified());
}

TEST_F(Gespeichert, TimesAreFoundByGuidTextWithoutCaseAndAnUpdateKeepsTheName)
{
    TVubSaveLstKalkList zeiten;
    const TGUID g = QUuid::createUuid();
    ASSERT_GE(zeiten.AddOrUpdate(new TVubLstKalkSave(QStringLiteral("a.pl2"), g, QStringLiteral("eins"), 10, 12)), 0);
    // Five random GUIDs surround the known one, so its place in the sorted list differs from run
    // to run.
    for (int i = 0; i < 5; ++i)
        zeiten.AddOrUpdate(new TVubLstKalkSave(QString(), QUuid::createUuid(), QString(), i, 0));
    auto* update = new TVubLstKalkSave(QStringLiteral("b.pl2"), g, QStringLiteral("zwei"), 5, 0);
    EXPECT_EQ(zeiten.AddOrUpdate(update), -1);
    delete update;
    ASSERT_EQ(zeiten.Count(), 6);
    // Strictly ascending neighbours prove the order and also that no GUID is held twice.
    for (int i = 1; i < zeiten.Count(); ++i)
        EXPECT_LT(zeiten.Items(i - 1)->GUID->GetGUIDString(), zeiten.Items(i)->GUID->GetGUIDString());

    TVubLstKalkSave* e = zeiten.Find(g);
    ASSERT_TRUE(e);
    // The update carried "b.pl2", but the name of the first entry stays. Text and both times are
    // taken over, and the 0 for Werkstattzeit replaces the 12.
    EXPECT_EQ(e->Name, QStringLiteral("a.pl2"));
    EXPECT_EQ(e->Text, QStringLiteral("zwei"));
    EXPECT_EQ(e->Baustellenzeit, 5.0);
    EXPECT_EQ(e->Werkstattzeit, 0.0);
    int index = -1;
    TVubGUID text;
    text.GUID = g;
    EXPECT_TRUE(zeiten.Search(text.GetGUIDString().toLower(), index));
    EXPECT_EQ(zeiten.Items(index), e);
    EXPECT_EQ(zeiten.Find(QUuid::createUuid()), nullptr);
}

TEST_F(Gespeichert, SavekalkReplacesBothListsOnlyWhenBothWereRead)
{
    TVubSaveArtikelList preise;
    preise.AddOrUpdate(new TVubArtikelSave(7, 1.25));
    TVubSaveLstKalkList zeiten;
    const TGUID g = QUuid::createUuid();
    zeiten.AddOrUpdate(new TVubLstKalkSave(QStringLiteral("a.pl2"), g, QStringLiteral("t"), 3, 4));
    auto* ohne = new TVubLstKalkSave;
    ohne->Name = QStringLiteral("ohne GUID");
    // Add is used instead of AddOrUpdate, so the entry without a GUID reaches the stored bytes as
    // it is.
    zeiten.Add(ohne);
    const QByteArray bytes = SaveKalk(preise, zeiten);

    ErzeugeGespeicherteKalkulation();
    // The raw pointer is kept for comparison: as long as the holder returns the same address, a
    // failed read has not exchanged the list.
    TVubSaveArtikelList* vorher = GespeichertePreise.get();
    vorher->AddOrUpdate(new TVubArtikelSave(99, 9));
    // Cuts at nothing, three bytes, half and all but the last byte. The later cuts may leave the
    // price list complete, yet the global one must still not change.
    for (qsizetype n : {qsizetype(0), qsizetype(3), bytes.size() / 2, bytes.size() - 1}) {
        EXPECT_FALSE(Lies(bytes.left(n))) << n;
        EXPECT_EQ(GespeichertePreise.get(), vorher);
        EXPECT_EQ(GespeichertePreise->Count(), 1);
    }
    EXPECT_FALSE(Lies(Stored(preise))); // the time list is missing
    EXPECT_EQ(GespeichertePreise.get(), vorher);

    ASSERT_TRUE(Lies(bytes));
    ASSERT_TRUE(GespeichertePreise->Find(7));
    EXPECT_EQ(GespeichertePreise->Find(7)->Preis, 1.25);
    // Values that come from the file do not count as edits.
    EXPECT_FALSE(GespeichertePreise->Find(7)->IsModified());
    ASSERT_EQ(GespeicherteZeiten->Count(), 1); // the entry without GUID is dropped
    ASSERT_TRUE(GespeicherteZeiten->Find(g));
    EXPECT_EQ(GespeicherteZeiten->Find(g)->Werkstattzeit, 4.0);

    // A record without GUID gets a random one on first ask, and keeps it.
    TVubLstKalkSave leer;
    const TGUID erst = leer.GetGUID();
    EXPECT_FALSE(erst.isNull());
    EXPECT_EQ(leer.GetGUID(), erst);
}

TEST_F(Gespeichert, TheDiagnosticFormListsItsLines)
{
    TForm2 form;
    form.ArtikelSaveTestClick();
    // Three price lines come first, in key order, followed by two time lines.
    ASSERT_EQ(form.ListBox1->count(), 5);
    EXPECT_TRUE(form.ListBox1->item(0)->text().startsWith(QStringLiteral("ID 1, Preis = 10")));
    EXPECT_TRUE(form.ListBox1->item(2)->text().startsWith(QStringLiteral("ID 19, Preis = 19")));
    // The order of the two time lines is not relied on: the part after " Text : " is collected
    // from both and sorted before the comparison.
    QStringList texte;
    for (int i = 3; i < 5; ++i)
        texte << form.ListBox1->item(i)->text().section(QStringLiteral(" Text : "), 1);
    texte.sort();
    EXPECT_EQ(texte, QStringList({QStringLiteral("a further Changed Text"), QStringLiteral("a simply changed Text")}));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Form2"));
}
