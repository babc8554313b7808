// The catalogue nodes: folders that lead to pool files, the pool files with
// their descriptions and pictures, the containers or else the groups of the
// loaded file, the calculation link a listed Leistung gets once, and nodes
// that a later pool leaves empty.
#include "DatapoolTestSupport.h"
#include "../roofterms/PrintQString.h"

#include "datapool/NavigationObjectsU.h"
#include "datapool/ui/KatalogBaum.h"
#include "datapool/vubLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

using namespace cadtest;
using namespace pooltest;

namespace {

// Every node offered, kept in order.
struct Collected {
    // The callback moves offered nodes in here, so they live as long as this object, and pointers
    // handed out by at() end with it.
    std::vector<std::unique_ptr<TBaseNavigationObject>> nodes;
    // A negative value means no limit. A positive n makes the callback return false on the nth
    // node, which is still kept, so stopAfter 1 yields one node rather than none.
    int stopAfter = -1;

    // The callback captures this and may be called only while the object stays where it is;
    // childrenOf uses it up before it returns the result. The tag must arrive as the 7 that
    // childrenOf passes, which shows that EnumChildren hands it through unchanged.
    TNavAddChild add()
    {
        return [this](std::unique_ptr<TBaseNavigationObject>& node, qintptr tag) {
            EXPECT_EQ(tag, 7);
            nodes.push_back(std::move(node));
            return stopAfter < 0 || int(nodes.size()) < stopAfter;
        };
    }
    QStringList captions() const
    {
        QStringList result;
        for (const auto& node : nodes)
            result.append(node->GetText(0));
        return result;
    }
    // Gives nullptr for an index past the end as well as for a node of another type, so one null
    // check covers both.
    template <class T>
    T* at(size_t i) const
    {
        return i < nodes.size() ? dynamic_cast<T*>(nodes[i].get()) : nullptr;
    }
};

Collected childrenOf(TBaseNavigationObject& node, int stopAfter = -1)
{
    Collected collected;
    collected.stopAfter = stopAfter;
    node.EnumChildren(collected.add(), 7, {});
    return collected;
}

class Catalogue : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        NewDatenpool();
        layer = tmp.path() + QStringLiteral("/Tegmora/Schichten/Dach");
        // Three ways for a folder to lead nowhere or somewhere: "Leer" has only subfolders, "Nur
        // Geteilt" holds just the two file names that the listing leaves out, and "Tief" has its
        // pool file two folders further down. mkpath creates the missing parents, so "Leer/b/c"
        // also makes "Leer/b".
        for (const char* folder : {"Nur Geteilt", "Leer/a", "Leer/b/c", "Biber", "Tief/x/y"})
            QDir().mkpath(layer + QLatin1Char('/') + QLatin1String(folder));
        // The content is no readable pool. Listing folders needs only the names, and the test of a
        // file that does not load relies on exactly this content. The upper-case extension of
        // Flach.PL2 has to be accepted like the lower-case one.
        for (const char* f : {"Nur Geteilt/allgemein.pl2", "Nur Geteilt/ZIEGEL.PL2", "Biber/biber.pl2",
                              "Biber/Flach.PL2", "Biber/notiz.txt", "Tief/x/y/tief.pl2", "oben.pl2", "allgemein.pl2"})
            testsupport::WriteFileBytes(layer + QLatin1Char('/') + QLatin1String(f), "kein Pool");
        // The byte E4 is "ä" in Latin-1 but not valid UTF-8 at this place. The tests expect
        // "Biberschwanz ä", so the description has to be decoded as single-byte text.
        testsupport::WriteFileBytes(layer + QStringLiteral("/Biber.txt"), "Biberschwanz \xE4");
        testsupport::WriteFileBytes(layer + QStringLiteral("/Biber/biber.txt"), "Die Biber-Datei");
        // Width and height differ, so swapped sides would fail the later check for 6 by 3.
        QImage bild(6, 3, QImage::Format_RGB32);
        bild.fill(Qt::darkRed);
        ASSERT_TRUE(bild.save(layer + QStringLiteral("/Biber/biber.jpg")));
    }
    // The loaded pool stands for the file: a file node does not load it again.
    std::unique_ptr<TFileNavigationObject> loadedFile(const QString& name)
    {
        auto node = std::make_unique<TFileNavigationObject>();
        node->SetDatei(layer + QLatin1Char('/') + name);
        // Taken from the node and not from the path built above, so that both sides are equal
        // whatever SetDatei makes of the path.
        Datenpool.GeladeneDatei = node->Datei;
        return node;
    }
    // From Add on the parent holds the object. The returned pointer is good only until the
    // parent's children are freed or NewDatenpool replaces the pool.
    static TVubLeistung* leistung(TVubBase* parent, const char* name)
    {
        auto* l = new TVubLeistung;
        l->Name = QString::fromUtf8(name);
        parent->Add(l);
        return l;
    }
    static TVubGroup* group(TVubBase* parent, const char* name)
    {
        auto* g = new TVubGroup;
        g->Name = QString::fromUtf8(name);
        parent->Add(g);
        return g;
    }
    // Goes two levels down: haupt picks the main container and unter one of its children. A file
    // node offers the first level and its child nodes the second, so a test has to enumerate twice
    // before it reaches a Leistung put in here.
    static TVubBase* container(int haupt, int unter) { return Datenpool.Hauptcontainer->Child(haupt)->Child(unter); }

    QString layer;
};

TEST_F(Catalogue, FoldersLeadingToPoolFiles)
{
    // The root gets the base folder, not the layer folder, and still answers with "Dach": it finds
    // its way down through Tegmora/Schichten itself.
    auto root = CreateKatalogWurzel(tmp.path() + QLatin1Char('/'));
    EXPECT_EQ(root->Caption, QStringLiteral("Dach"));
    EXPECT_TRUE(root->HasChildren());
    Collected top = childrenOf(*root);
    // Folders come before files here, and file captions lose their extension. "Leer" and "Nur
    // Geteilt" are missing because no file beneath them would be offered, and the allgemein.pl2
    // lying beside oben.pl2 is left out by its name.
    EXPECT_EQ(top.captions(), (QStringList{QStringLiteral("Biber"), QStringLiteral("Tief"), QStringLiteral("oben")}));
    auto* biber = top.at<TDirNavigationObject>(0);
    ASSERT_NE(biber, nullptr);
    // The text comes from Biber.txt beside the folder. There is no picture beside it, and the
    // biber.jpg inside belongs to the file biber.pl2, so the folder's Bild has to stay null.
    EXPECT_EQ(biber->Beschreibung, QStringLiteral("Biberschwanz ä"));
    EXPECT_TRUE(biber->Bild.isNull());
    ASSERT_NE(top.at<TFileNavigationObject>(2), nullptr);

    Collected files = childrenOf(*biber);
    // "Flach" precedes "biber" since this order puts upper case first; the tree control sorts
    // differently. notiz.txt is no pool file and does not appear.
    EXPECT_EQ(files.captions(), (QStringList{QStringLiteral("Flach"), QStringLiteral("biber")}));
    auto* file = files.at<TFileNavigationObject>(1);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Beschreibung, QStringLiteral("Die Biber-Datei"));
    EXPECT_EQ(file->Bild.size(), QSize(6, 3));
    // True although the content is no pool: the question is answered without a successful load, so
    // a file can be offered for expansion before anything is read.
    EXPECT_TRUE(file->HasChildren());

    // "fehlt" does not exist on disk at all and has to behave like the folders without an offered
    // file, with no children and no error.
    for (const char* hidden : {"Nur Geteilt", "Leer", "fehlt"}) {
        TDirNavigationObject node;
        node.SetPfad(layer + QLatin1Char('/') + QLatin1String(hidden));
        EXPECT_FALSE(node.HasChildren()) << hidden;
        EXPECT_TRUE(childrenOf(node).nodes.empty()) << hidden;
    }
    // The callback stops the listing.
    EXPECT_EQ(childrenOf(*root, 1).captions(), QStringList{QStringLiteral("Biber")});
}

TEST_F(Catalogue, AFileShowsItsContainersOrElseItsGroups)
{
    auto file = loadedFile(QStringLiteral("oben.pl2"));
    TVubLeistung* ziegel = leistung(container(htDachflaechen, 0), "Ziegel");
    Collected containers = childrenOf(*file);
    // Only the main container that received a Leistung is offered; empty ones are skipped. The
    // same holds one level down, where child 1 exists but is empty, so a single node remains.
    ASSERT_EQ(containers.nodes.size(), 1u);
    auto* node = containers.at<TContainerNavigationObject>(0);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetContainer(), Datenpool.Hauptcontainer->Child(htDachflaechen));
    EXPECT_EQ(node->Caption, Datenpool.Hauptcontainer->Child(htDachflaechen)->GetText(0));
    Collected inside = childrenOf(*node);
    ASSERT_EQ(inside.nodes.size(), 1u);
    Collected leistungen = childrenOf(*inside.nodes[0]);
    ASSERT_EQ(leistungen.captions(), QStringList{QStringLiteral("Ziegel")});
    EXPECT_EQ(leistungen.at<TLeistungNavigationObject>(0)->GetLeistung(), ziegel);

    // With empty containers the groups show.
    container(htDachflaechen, 0)->FreeChildren();
    TVubGroup* sichtbar = group(Datenpool.Artikelliste.get(), "Sichtbar");
    leistung(sichtbar, "Latte");
    // A Description takes precedence over the name in the caption: this group is listed as "Holz",
    // not as "Sichtbar".
    sichtbar->Description = QStringLiteral("Holz");
    TVubGroup* versteckt = group(Datenpool.Artikelliste.get(), "Versteckt");
    leistung(versteckt, "Geheim");
    // This group and the next hold a Leistung, so emptiness cannot be why they are missing from
    // the list. Here GroupFlags hides the group, there vbfShared does.
    versteckt->GroupFlags = 1;
    TVubGroup* geteilt = group(Datenpool.Artikelliste.get(), "Geteilt");
    leistung(geteilt, "Fremd");
    geteilt->SetFlag(vbfShared, true);
    group(Datenpool.Artikelliste.get(), "Leer");
    leistung(Datenpool.Artikelliste.get(), "Nagel");
    Collected groups = childrenOf(*file);
    // Unlike an empty container, an empty group stays visible and merely reports no children.
    // "Nagel" lies directly in the Artikelliste and is listed beside the groups. The same file
    // node served the containers before, so it looks at the pool anew on each listing.
    EXPECT_EQ(groups.captions(), (QStringList{QStringLiteral("Holz"), QStringLiteral("Leer"), QStringLiteral("Nagel")}));
    EXPECT_TRUE(groups.at<TGroupNavigationObject>(0)->HasChildren());
    EXPECT_FALSE(groups.at<TGroupNavigationObject>(1)->HasChildren());
}

TEST_F(Catalogue, ListingAddsOneCalculationLink)
{
    TVubGroup* g = group(Datenpool.Artikelliste.get(), "Dachziegel");
    // Two starting points: this Leistung has no child, while "Falz" already has a link. Listing
    // has to add one to the first and leave the second at a count of 1.
    TVubLeistung* ohne = leistung(g, "Biber");
    TVubLeistung* mit = leistung(g, "Falz");
    mit->Add(new TVubKalkLink);
    // It has neither a name nor an Artikel, so its node falls back to the caption "Eigenschaft".
    auto* variante = new TVubLeistungsVariant;
    g->Add(variante);
    TVubGroup* sub = group(g, "Zubehör");
    leistung(sub, "Haken");
    TGroupNavigationObject node;
    node.SetGruppe(g);
    // The second pass lists the same group again. The count of "Biber" has to stay at 1, which
    // shows that the link added in the first pass is recognised and not doubled.
    for (int pass = 0; pass < 2; ++pass) {
        Collected children = childrenOf(node);
        EXPECT_EQ(children.captions(), (QStringList{QStringLiteral("Biber"), QStringLiteral("Falz"),
                                                    QStringLiteral("Eigenschaft"), QStringLiteral("Zubehör")}));
        ASSERT_EQ(ohne->Count(), 1) << pass;
        auto* link = dynamic_cast<TVubKalkLink*>(ohne->Items(0));
        ASSERT_NE(link, nullptr);
        // The added link points back to the Leistung it hangs under, with factor 1.0, so it stands
        // for the Leistung itself once.
        EXPECT_EQ(link->Artikel, ohne);
        EXPECT_EQ(link->Faktor, 1.0);
        EXPECT_EQ(mit->Count(), 1);
    }
    // The variant node's caption: its name, the linked Leistung's, or "Eigenschaft".
    const struct {
        const char* name;
        TVubLeistung* artikel;
        const char* caption;
    } cases[] = {{"Eigen", mit, "Eigen"}, {"", mit, "Falz"}, {"", nullptr, "Eigenschaft"}};
    for (const auto& c : cases) {
        TVubLeistungsVariant v;
        v.Name = QString::fromUtf8(c.name);
        v.Artikel = c.artikel;
        TLeistungsVariantNavigationObject vn;
        vn.SetVariante(&v);
        EXPECT_EQ(vn.Caption, QString::fromUtf8(c.caption));
    }
}

TEST_F(Catalogue, NodesOfAnEarlierPoolAreEmpty)
{
    // A node that never got a container behaves like one whose container is gone: placeholder text
    // and no children.
    TContainerNavigationObject ohne;
    EXPECT_EQ(ohne.GetText(0), QStringLiteral("<leer>"));
    EXPECT_FALSE(ohne.HasChildren());

    auto file = loadedFile(QStringLiteral("oben.pl2"));
    leistung(container(htDachflaechen, 1), "Ziegel");
    TVubGroup* g = group(Datenpool.Artikelliste.get(), "Gruppe");
    leistung(g, "Latte");
    Collected containers = childrenOf(*file);
    ASSERT_EQ(containers.nodes.size(), 1u);
    // This node is set directly, so the test covers a group node as well as the nodes that came
    // out of an enumeration.
    TGroupNavigationObject gruppe;
    gruppe.SetGruppe(g);
    Collected inGroup = childrenOf(gruppe);
    ASSERT_EQ(inGroup.nodes.size(), 1u);

    // Another file is loaded (here: the empty pool).
    NewDatenpool();
    // The nodes were collected from the earlier pool and outlive it. The getters have to notice
    // the change and give nullptr, because the objects they once pointed to belonged to that pool.
    auto* node = containers.at<TContainerNavigationObject>(0);
    EXPECT_EQ(node->GetContainer(), nullptr);
    EXPECT_EQ(node->GetText(0), QStringLiteral("<leer>"));
    EXPECT_FALSE(node->HasChildren());
    EXPECT_TRUE(childrenOf(*node).nodes.empty());
    EXPECT_EQ(gruppe.GetGruppe(), nullptr);
    EXPECT_TRUE(childrenOf(gruppe).nodes.empty());
    EXPECT_EQ(inGroup.at<TLeistungNavigationObject>(0)->GetLeistung(), nullptr);
    // A Leistung node without its Leistung shows empty text, whereas a container node shows
    // "<leer>".
    EXPECT_EQ(inGroup.at<TLeistungNavigationObject>(0)->GetText(0), QString());
}

TEST_F(Catalogue, AFileThatDoesNotLoadHasNoChildren)
{
    TFileNavigationObject file;
    // GeladeneDatei is not set beforehand, as loadedFile would do, so the enumeration really tries
    // to read the file.
    file.SetDatei(layer + QStringLiteral("/oben.pl2"));
    EXPECT_TRUE(childrenOf(file).nodes.empty());
    // The name has to stay empty after the failed load. Otherwise the empty pool in memory would
    // pass for this file's content on the next listing.
    EXPECT_TRUE(Datenpool.GeladeneDatei.isEmpty());
}

// --- the tree control --------------------------------------------------------------

QTreeWidgetItem* childNamed(QTreeWidgetItem* parent, const QString& text)
{
    // A null parent skips the loop and gives nullptr. The comparison is case-sensitive, and the
    // first match wins.
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == text)
            return parent->child(i);
    return nullptr;
}

QStringList childTexts(const QTreeWidgetItem* parent)
{
    QStringList texts;
    for (int i = 0; parent && i < parent->childCount(); ++i)
        texts.append(parent->child(i)->text(0));
    return texts;
}

TEST_F(Catalogue, TreeListsOnExpandAndCollapsesOtherBranches)
{
    TKatalogBaum tree;
    tree.resize(320, 260);
    tree.SetBasisverzeichnis(tmp.path());
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Dach"));
    EXPECT_TRUE(root->isExpanded());
    // The tree sorts folders and files together without regard to case, so "oben" stands between
    // "Biber" and "Tief", where EnumChildren puts it last.
    EXPECT_EQ(childTexts(root), (QStringList{QStringLiteral("Biber"), QStringLiteral("oben"), QStringLiteral("Tief")}));

    QTreeWidgetItem* biber = childNamed(root, QStringLiteral("Biber"));
    QTreeWidgetItem* tief = childNamed(root, QStringLiteral("Tief"));
    ASSERT_TRUE(biber && tief);
    EXPECT_EQ(biber->childCount(), 0) << "listed on demand";
    // With this policy Qt draws the expand arrow even though there are no child items yet. Without
    // it an unlisted branch could not be opened by mouse.
    EXPECT_EQ(biber->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    biber->setExpanded(true);
    EXPECT_EQ(childTexts(biber), (QStringList{QStringLiteral("biber"), QStringLiteral("Flach")}));
    EXPECT_EQ(biber->toolTip(0), QStringLiteral("Biberschwanz ä"));
    // Opening one branch closes its sibling. The child items of "Biber" stay in place, which is
    // why the file can still be looked up below it.
    tief->setExpanded(true);
    EXPECT_FALSE(biber->isExpanded());
    EXPECT_TRUE(tief->isExpanded());

    // The file "biber" stands for the pool held in memory.
    QTreeWidgetItem* file = childNamed(biber, QStringLiteral("biber"));
    ASSERT_NE(file, nullptr);
    // Has to be set before the file item is expanded. The expansion then shows the pool in memory
    // instead of trying to read the text in biber.pl2.
    Datenpool.GeladeneDatei = layer + QStringLiteral("/Biber/biber.pl2");
    leistung(container(htDachflaechen, 0), "Biberschwanzziegel");
    leistung(container(htDachflaechen, 0), "Ausgleichsziegel");
    biber->setExpanded(true);
    file->setExpanded(true);
    EXPECT_FALSE(tief->isExpanded());
    ASSERT_EQ(file->childCount(), 1);
    QTreeWidgetItem* haupt = file->child(0);
    haupt->setExpanded(true);
    ASSERT_EQ(haupt->childCount(), 1);
    haupt->child(0)->setExpanded(true);
    // The Leistungen were added the other way round, so this order comes from the sorting of the
    // tree.
    EXPECT_EQ(childTexts(haupt->child(0)),
              (QStringList{QStringLiteral("Ausgleichsziegel"), QStringLiteral("Biberschwanzziegel")}));
    tree.setCurrentItem(haupt->child(0)->child(1));
    const QImage image = tree.grab().toImage();
    // The picture is written only if HUBRIN_GRAB_DIR is set, for looking at it by eye; the size is
    // checked either way.
    if (const QString dir = qEnvironmentVariable("HUBRIN_GRAB_DIR"); !dir.isEmpty())
        image.save(dir + QStringLiteral("/katalogbaum.png"));
    // grab() delivers device pixels, so the equality with the widget size presumes a device pixel
    // ratio of 1.
    EXPECT_EQ(image.size(), QSize(320, 260));

    // Loading another file drops the children of the collapsed file node.
    QTreeWidgetItem* oben = childNamed(root, QStringLiteral("oben"));
    ASSERT_NE(oben, nullptr);
    // The attempt to load oben.pl2 replaces the pool although it fails. What hung below "biber"
    // showed the former pool and has to go, so haupt and its children must not be used from here
    // on.
    oben->setExpanded(true);
    EXPECT_EQ(oben->childCount(), 0) << "no pool in that file";
    EXPECT_FALSE(file->isExpanded());
    EXPECT_EQ(file->childCount(), 0);
    // The arrow stays, so the file can be expanded, and thereby loaded and listed, again.
    EXPECT_EQ(file->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
}

} // namespace
