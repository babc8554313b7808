/*
 * The catalogue tree is built on demand, from folders over pool files down to containers, groups,
 * Leistungen and their variants. CreateKatalogWurzel makes the root; EnumChildren of a node
 * creates its child nodes and hands them to a callback, which ends that enumeration by returning
 * false. Enumerating a file node loads its pool into the global Datenpool, and the nodes below it
 * keep pointers to objects in there. They also keep the DatenpoolGeneration of their binding, and
 * their getters return null once that number has changed.
 */
#include "datapool/NavigationObjectsU.h"

#include "datapool/vubContainer.h"
#include "datapool/vubGroup.h"
#include "datapool/vubKalk.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLookups.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPool.h"
#include "datapool/vubVariants.h"
#include "foundation/Languages.h"
#include "foundation/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QIV_DEFINE_CLASS(TBaseNavigationObject);
QIV_DEFINE_CLASS(TNavigationObject);
QIV_DEFINE_CLASS(TDirNavigationObject);
QIV_DEFINE_CLASS(TFileNavigationObject);
QIV_DEFINE_CLASS(TContainerNavigationObject);
QIV_DEFINE_CLASS(TGroupNavigationObject);
QIV_DEFINE_CLASS(TLeistungNavigationObject);
QIV_DEFINE_CLASS(TLeistungsVariantNavigationObject);

namespace {

// Folder links may point back up; the search for content stops this deep.
constexpr int kMaxFolderDepth = 32;

// These two names are left out of the catalogue whatever their case, "Ziegel.PL2" included.
bool isSharedPoolFile(const QString& name)
{
    return name.compare(QLatin1String("allgemein.pl2"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String("ziegel.pl2"), Qt::CaseInsensitive) == 0;
}

// Bare names in sorted order. Leaving out "." and ".." matters, as hasContent would otherwise
// descend into the folder itself or its parent.
QStringList subFolders(const QString& folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The pool files of the folder that the catalogue shows.
QStringList poolFiles(const QString& folder)
{
    QStringList files;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
        if (name.endsWith(QLatin1String(".pl2"), Qt::CaseInsensitive) && !isSharedPoolFile(name))
            files.append(name);
    return files;
}

// Searches depth first and ends at the first pool file found. The start folder has depth 0, so
// levels 0 to 32 are looked at; anything deeper counts as empty, which ends the descent in a
// circle of links.
bool hasContent(const QString& folder, int depth)
{
    if (depth > kMaxFolderDepth)
        return false;
    if (!poolFiles(folder).isEmpty())
        return true;
    for (const QString& sub : subFolders(folder))
        if (hasContent(folder + QLatin1Char('/') + sub, depth + 1))
            return true;
    return false;
}

bool isShared(const TVubBase* node)
{
    return node->GetFlag(vbfShared);
}

bool isHidden(const TVubGroup* group)
{
    return group->GetGroupFlag(0);
}

// Walks the whole subtree and ends at the first hit. The HasChildren methods of containers and
// groups use it to keep branches without Leistungen out of the tree.
bool holdsLeistung(const TVubBase* node)
{
    for (int i = 0; i < node->Count(); ++i)
        if (const TVubBase* child = node->Child(i)) {
            if (dynamic_cast<const TVubLeistung*>(child) || dynamic_cast<const TVubLeistungsVariant*>(child))
                return true;
            if (holdsLeistung(child))
                return true;
        }
    return false;
}

// Exchanges the last extension only: "Dach.Rot.pl2" with ".txt" gives "Dach.Rot.txt" in the same
// folder.
QString withSuffix(const QString& file, const char* suffix)
{
    const QFileInfo info(file);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1String(suffix);
}

// Offers the node; false when the enumeration is to stop.
bool offer(const TNavAddChild& addChild, std::unique_ptr<TBaseNavigationObject> node, qintptr tag)
{
    // An empty callback also counts as a stop. A node that the callback does not take over is
    // destroyed on return.
    return addChild && addChild(node, tag);
}

// Creates the node and binds it through the given setter before it is handed on, so caption and
// generation are in place when the callback sees it.
template <class Node, class Object>
std::unique_ptr<TBaseNavigationObject> nodeFor(Object* object, void (Node::*bind)(Object*))
{
    auto node = std::make_unique<Node>();
    (node.get()->*bind)(object);
    return node;
}

std::unique_ptr<TBaseNavigationObject> leistungNode(TVubLeistung* leistung)
{
    // Done before the node exists, so a Leistung reached through the tree has at least one child.
    // This changes the pool object itself.
    EnsureKalkLinkToSelf(leistung);
    return nodeFor(leistung, &TLeistungNavigationObject::SetLeistung);
}

// The children of a container (its sub-containers) or of a group (its
// visible sub-groups) that lead to Leistungen, its Leistungen and Leistung
// variants; shared entries are skipped.
void enumPoolChildren(const TVubBase* parent, bool inContainer, const TNavAddChild& addChild, qintptr tag)
{
    // A null parent, as the getter of an outdated node returns it, simply gives no children.
    for (int i = 0; parent && i < parent->Count(); ++i) {
        TVubBase* child = parent->Child(i);
        if (!child || isShared(child))
            continue;
        std::unique_ptr<TBaseNavigationObject> node;
        // One of the two casts is tried, depending on the mode. A group inside a container
        // therefore passes the later checks as well and is skipped by the last branch.
        auto* group = inContainer ? nullptr : dynamic_cast<TVubGroup*>(child);
        auto* container = inContainer ? dynamic_cast<TVubContainer*>(child) : nullptr;
        if (container || group) {
            if (group && isHidden(group))
                continue;
            node = container ? nodeFor(container, &TContainerNavigationObject::SetContainer)
                             : nodeFor(group, &TGroupNavigationObject::SetGruppe);
            // Asked after binding, because HasChildren looks at the bound object; a branch without
            // Leistungen is skipped, but the loop goes on.
            if (!node->HasChildren())
                continue;
        } else if (auto* leistung = dynamic_cast<TVubLeistung*>(child)) {
            node = leistungNode(leistung);
        } else if (auto* variante = dynamic_cast<TVubLeistungsVariant*>(child)) {
            node = nodeFor(variante, &TLeistungsVariantNavigationObject::SetVariante);
        } else {
            continue;
        }
        // A refusal ends the whole enumeration, unlike the skipped entries above.
        if (!offer(addChild, std::move(node), tag))
            return;
    }
}

} // namespace

// A Leistung without children gets one link to itself with the factor 1. A second call finds that
// link, so Count() is 1 and nothing is added again.
void EnsureKalkLinkToSelf(TVubLeistung* leistung)
{
    if (!leistung || leistung->Count() > 0)
        return;
    auto* link = new TVubKalkLink;
    link->Artikel = leistung;
    link->Faktor = 1.0;
    leistung->Add(link);
}

std::unique_ptr<TDirNavigationObject> CreateKatalogWurzel(const QString& basisverzeichnis)
{
    QString base = basisverzeichnis;
    // Trailing separators are cut so that the join below adds exactly one: "Daten//" becomes
    // "Daten".
    while (base.endsWith(QLatin1Char('/')) || base.endsWith(QLatin1Char('\\')))
        base.chop(1);
    auto root = std::make_unique<TDirNavigationObject>();
    // The replacement works on a copy of SchichtenVerzeichnis. If the folder does not exist, the
    // root is returned all the same and reports no children.
    root->SetPfad(base + QLatin1Char('/') + QString(SchichtenVerzeichnis).replace(QLatin1Char('\\'), QLatin1Char('/')));
    return root;
}

// --- TBaseNavigationObject ---------------------------------------------------------

bool TBaseNavigationObject::Init()
{
    if (!inherited::Init())
        return false;
    Caption.clear();
    Bild = QImage();
    return true;
}

QString TBaseNavigationObject::GetText(int column) const
{
    return column <= 0 ? Caption : QString();
}

// An equal text returns early and so does not mark the node modified.
void TBaseNavigationObject::SetCaption(const QString& text)
{
    if (text == Caption)
        return;
    Caption = text;
    SetModified(true);
}

void TBaseNavigationObject::SetBeschreibung(const QString& text)
{
    if (text == Beschreibung)
        return;
    Beschreibung = text;
    SetModified(true);
}

// False when the file is missing or cannot be opened; the description then stays as it was.
bool TBaseNavigationObject::LoadBeschreibung(const QString& file)
{
    QFile source(file);
    if (!QFileInfo(file).isFile() || !source.open(QIODevice::ReadOnly))
        return false;
    // Descriptions beside the pools are Windows texts.
    SetBeschreibung(FromWin1252(source.readAll()));
    return true;
}

// The result tells whether the file exists, not whether the picture could be decoded. Without a
// file Bild keeps its content.
bool TBaseNavigationObject::LoadBild(const QString& file)
{
    if (!QFileInfo(file).isFile())
        return false;
    Bild.load(file);
    return true;
}

// Default for nodes without children; Leistung and variant nodes keep it.
void TBaseNavigationObject::EnumChildren(const TNavAddChild&, qintptr, const TPl2Progress&)
{
}

bool TBaseNavigationObject::HasChildren()
{
    return false;
}

// True as long as the pool the node was bound in is still the loaded one. The pointers of the pool
// nodes may be used only while this holds.
bool TNavigationObject::current() const
{
    return m_generation == DatenpoolGeneration;
}

// --- folders and files ---------------------------------------------------------------

void TDirNavigationObject::SetPfad(const QString& folder)
{
    if (folder == Pfad)
        return;
    // Stored before the check, so Pfad also names a folder that does not exist. Such a node gets
    // no caption, and HasChildren answers false.
    Pfad = folder;
    const QFileInfo info(folder);
    if (!info.isDir())
        return;
    SetCaption(info.fileName());
    // Description and picture lie next to the folder, not in it: for "Dach/Ziegel" they are
    // "Dach/Ziegel.txt" and "Dach/Ziegel.jpg". The full folder name is used, so a dot in it is not
    // taken for an extension.
    const QString beside = info.path() + QLatin1Char('/') + info.fileName();
    LoadBeschreibung(beside + QStringLiteral(".txt"));
    LoadBild(beside + QStringLiteral(".jpg"));
}

// Subfolders come first, then the pool files, both sorted by name. File nodes are offered without
// loading their pools.
void TDirNavigationObject::EnumChildren(const TNavAddChild& addChild, qintptr tag, const TPl2Progress&)
{
    for (const QString& sub : subFolders(Pfad)) {
        auto node = std::make_unique<TDirNavigationObject>();
        node->SetPfad(Pfad + QLatin1Char('/') + sub);
        // A folder without content fails the first condition and is passed over; the return is
        // reached only when the callback refuses a node.
        if (node->HasChildren() && !offer(addChild, std::move(node), tag))
            return;
    }
    for (const QString& name : poolFiles(Pfad)) {
        auto node = std::make_unique<TFileNavigationObject>();
        node->SetDatei(Pfad + QLatin1Char('/') + name);
        if (!offer(addChild, std::move(node), tag))
            return;
    }
}

bool TDirNavigationObject::HasChildren()
{
    return QFileInfo(Pfad).isDir() && hasContent(Pfad, 0);
}

void TFileNavigationObject::SetDatei(const QString& file)
{
    if (file == Datei)
        return;
    Datei = file;
    SetCaption(QFileInfo(file).completeBaseName());
    LoadBeschreibung(withSuffix(file, ".txt"));
    LoadBild(withSuffix(file, ".jpg"));
}

void TFileNavigationObject::EnumChildren(const TNavAddChild& addChild, qintptr tag, const TPl2Progress& progress)
{
    // Has to come before any access to Datenpool, which is read right below. When loading fails,
    // the file shows no children.
    if (!LoadPl2(Datei, QString(), progress))
        return;
    bool contentFound = false;
    const TVubBase* main = Datenpool.Hauptcontainer.get();
    for (int i = 0; main && i < main->Count(); ++i) {
        auto* container = dynamic_cast<TVubContainer*>(main->Child(i));
        if (!container)
            continue;
        auto node = std::make_unique<TContainerNavigationObject>();
        node->SetContainer(container);
        if (!node->HasChildren())
            continue;
        contentFound = true;
        if (!offer(addChild, std::move(node), tag))
            return;
    }
    // The groups are a fallback for pools in which no container leads to a Leistung. A pool with
    // two containers but no Leistung in them shows its groups here.
    if (contentFound)
        return;
    const TVubBase* groups = LeistungsGruppen();
    for (int i = 0; groups && i < groups->Count(); ++i) {
        TVubBase* entry = groups->Child(i);
        if (!entry || isShared(entry))
            continue;
        std::unique_ptr<TBaseNavigationObject> node;
        if (auto* group = dynamic_cast<TVubGroup*>(entry)) {
            // A hidden group leaves the node null, and the check below then passes over it.
            if (!isHidden(group))
                node = nodeFor(group, &TGroupNavigationObject::SetGruppe);
        } else if (auto* leistung = dynamic_cast<TVubLeistung*>(entry)) {
            node = leistungNode(leistung);
        }
        if (node && !offer(addChild, std::move(node), tag))
            return;
    }
}

// --- objects of the loaded pool ------------------------------------------------------

void TContainerNavigationObject::SetContainer(TVubContainer* container)
{
    // The same address alone is not enough: after another pool is loaded, a new container may lie
    // where the old one was. The generation has to match too, otherwise the node is bound anew.
    if (container == m_container && current())
        return;
    m_container = container;
    // Must be set before the caption, since GetText goes through GetContainer, which returns null
    // for an outdated generation; the caption would then be "<leer>".
    m_generation = DatenpoolGeneration;
    SetCaption(GetText(0));
}

// The methods here reach the container through this getter, so an outdated pointer is not
// followed.
TVubContainer* TContainerNavigationObject::GetContainer() const
{
    return current() ? m_container : nullptr;
}

QString TContainerNavigationObject::GetText(int column) const
{
    const TVubContainer* container = GetContainer();
    return container ? container->GetText(column) : QStringLiteral("<leer>");
}

void TContainerNavigationObject::EnumChildren(const TNavAddChild& addChild, qintptr tag, const TPl2Progress&)
{
    enumPoolChildren(GetContainer(), true, addChild, tag);
}

bool TContainerNavigationObject::HasChildren()
{
    const TVubContainer* container = GetContainer();
    return container && holdsLeistung(container);
}

void TGroupNavigationObject::SetGruppe(TVubGroup* gruppe)
{
    if (gruppe == m_gruppe && current())
        return;
    m_gruppe = gruppe;
    // As with containers, this has to precede the caption, or GetText would answer with an empty
    // text.
    m_generation = DatenpoolGeneration;
    SetCaption(GetText(0));
}

TVubGroup* TGroupNavigationObject::GetGruppe() const
{
    return current() ? m_gruppe : nullptr;
}

QString TGroupNavigationObject::GetText(int column) const
{
    const TVubGroup* gruppe = GetGruppe();
    if (!gruppe)
        return {};
    // A description takes precedence over the group's own text, and does so for any column asked
    // for.
    return gruppe->Description.isEmpty() ? gruppe->GetText(column) : gruppe->Description;
}

void TGroupNavigationObject::EnumChildren(const TNavAddChild& addChild, qintptr tag, const TPl2Progress&)
{
    enumPoolChildren(GetGruppe(), false, addChild, tag);
}

// A hidden group reports no children even if it holds Leistungen.
bool TGroupNavigationObject::HasChildren()
{
    const TVubGroup* gruppe = GetGruppe();
    return gruppe && !isHidden(gruppe) && holdsLeistung(gruppe);
}

void TLeistungNavigationObject::SetLeistung(TVubLeistung* leistung)
{
    if (leistung == m_leistung && current())
        return;
    m_leistung = leistung;
    m_generation = DatenpoolGeneration;
    if (!leistung)
        return;
    SetCaption(leistung->Name);
    // A placeholder or a null image is not taken over, so Bild stays as it was in that case.
    if (TVubPicture* picture = leistung->GetPicture()) {
        const TVubGrafik& grafik = picture->GetPicture();
        if (!grafik.Platzhalter && !grafik.Bild.isNull())
            Bild = grafik.Bild;
    }
}

TVubLeistung* TLeistungNavigationObject::GetLeistung() const
{
    return current() ? m_leistung : nullptr;
}

// Reads the pool object afresh. Once the node is outdated the text is empty, while the caption set
// at binding remains.
QString TLeistungNavigationObject::GetText(int column) const
{
    const TVubLeistung* leistung = GetLeistung();
    return leistung ? leistung->GetText(column) : QString();
}

void TLeistungsVariantNavigationObject::SetVariante(TVubLeistungsVariant* variante)
{
    if (variante == m_variante && current())
        return;
    m_variante = variante;
    m_generation = DatenpoolGeneration;
    if (!variante)
        return;
    // The caption is the variant's own name, else the name of its Artikel, else the translated
    // word "Eigenschaft". A variant without a name whose Artikel is called "Dachlatte" is shown as
    // "Dachlatte".
    if (!variante->Name.isEmpty())
        SetCaption(variante->Name);
    else if (variante->Artikel)
        SetCaption(variante->Artikel->Name);
    else
        SetCaption(Translate(QStringLiteral("Eigenschaft")));
}

// Null after a change of generation, which makes GetText below return an empty text.
TVubLeistungsVariant* TLeistungsVariantNavigationObject::GetVariante() const
{
    return current() ? m_variante : nullptr;
}

QString TLeistungsVariantNavigationObject::GetText(int column) const
{
    const TVubLeistungsVariant* variante = GetVariante();
    return variante ? variante->GetText(column) : QString();
}
