/*
 * Loads a versioned pool file into the global Datenpool, together with the general file, the
 * roof-system file and an optional extra file beside it. The files have no directory: loadFiles
 * reads their parts in one fixed order, and version checks decide which parts exist, so a part
 * that is not kept must still be read to reach the next. The companion files are read in step with
 * the main file; their entries are marked shared and lent into its lists. Once everything is in,
 * fields, articles and links are resolved and the indexes built. LoadPl2 clears the pool first and
 * puts an empty one in place when the load fails.
 */
#include "datapool/vubLoader.h"

#include "datapool/vubContainer.h"
#include "datapool/vubDocument.h"
#include "datapool/vubFilter.h"
#include "datapool/vubIndividual.h"
#include "datapool/vubLanguage.h"
#include "datapool/vubKalk.h"
#include "datapool/vubText.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLookups.h"
#include "datapool/vubHersteller.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPoolParts.h"
#include "datapool/vubPool.h"
#include "datapool/vubVariants.h"
#include "foundation/IniFiles.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QRegularExpression>
#include <QSet>

#include <algorithm>


namespace {

const QString kLayerFolder = QString(SchichtenVerzeichnis).replace(u'\\', u'/');
const QString kAllgemein = QStringLiteral("allgemein.pl2");
const QString kDachsystemteile = QStringLiteral("dachsystemteile.pl2");
// The main file is refused when its version compares above this text. Raising it is only right
// together with reading code in loadFiles for the parts a newer version brings.
const QString kHoechsteVersion = QStringLiteral("2.28");

// The sub-containers of the main kinds that have any.
int subContainerCount(int haupt)
{
    // Several of these counts reappear as table lengths in readOrderTables and
    // coveringAndOrderBytes: 95, 115, 25, 6 and 2, and 26, 26, 28 and 23 in the byte count. Change
    // them together. Kinds not listed get a main container without sub-containers.
    switch (haupt) {
    case htDachflaechen: return 25;
    case htDachkanten: return 95;
    case htDachpunkte: return 115;
    case htWandflaechen: return 6;
    case htWandpunkte: return 2;
    case htEntwaesserungsPunkte: return 62;
    case htdsDachbegehung: return 26;
    case htdsSchneesicherung: return 26;
    case htdsFormsteine: return 28;
    case htdsSonstige: return 23;
    default: return 0;
    }
}

// Each sub-container carries the main kind and its own position as MengenTyp, so position and
// number agree from 0 to subs - 1. The number is stored in a quint8, which limits subs to 256. The
// caller receives a raw pointer and has to hand it to an owner.
TVubHauptContainer* newMainContainer(int haupt, int subs)
{
    auto* main = new TVubHauptContainer;
    main->MengenTyp = {TMengenHauptTyp(haupt), 0};
    for (int u = 0; u < subs; ++u) {
        auto* sub = new TVubContainer;
        sub->MengenTyp = {TMengenHauptTyp(haupt), quint8(u)};
        main->Add(sub);
    }
    return main;
}

// Both ends are included: 5 to 24 adds twenty containers, numbered 5 to 24. The numbers match the
// positions only if main already holds exactly the entries before from. A null main adds nothing.
void addSubContainers(TVubBase* main, int haupt, int from, int to)
{
    for (int u = from; main && u <= to; ++u) {
        auto* sub = new TVubContainer;
        sub->MengenTyp = {TMengenHauptTyp(haupt), quint8(u)};
        main->Add(sub);
    }
}

std::unique_ptr<TVubBase> newGroup(const QString& name = QString())
{
    auto group = std::make_unique<TVubGroup>();
    if (!name.isEmpty())
        group->Name = name;
    return group;
}

std::unique_ptr<TVubBase> newLeistungsPool()
{
    return std::make_unique<TVubLeistungsPool>();
}

// Marks the node and everything below it as coming from a companion file. Nodes of other types are
// passed through without a flag, but their children are still visited. addBuiltInFields reads the
// flag to tell shared descriptions from the pool's own.
void setSharedTree(TQivPersistent* node)
{
    if (auto* vub = dynamic_cast<TVubBase*>(node))
        vub->SetFlag(vbfShared, true);
    for (int i = 0; node && i < node->Count(); ++i)
        setSharedTree(node->Items(i));
}

// Moves the entries of source to the end of target; source keeps owning them.
void lendEntries(TVubBase* target, const TVubBase* source)
{
    // Nothing is extracted from source, so afterwards the same pointer stands in both lists.
    // Whoever deletes an entry must first take it out of the lender and the borrower, as
    // removeForeignParts does. Null entries are skipped.
    for (int i = 0; target && source && i < source->Count(); ++i)
        if (TQivPersistent* entry = source->Items(i))
            target->Add(entry);
}

// Appends the children of source to target and gives them to target.
void takeEntries(TVubBase* target, std::unique_ptr<TVubBase> source)
{
    if (!target || !source)
        return;
    // Taking index 0 each time keeps the order: A, B, C arrive behind the existing entries as A,
    // B, C. Null entries are dropped, and the emptied source is destroyed on return.
    while (source->Count() > 0)
        if (TQivPersistent* entry = source->Extract(0))
            target->Add(entry);
}

// Goes on below a Leistung as well, so nested ones are listed after their parent;
// collectTopLeistungen stops there instead. The result is appended to out, which the caller clears
// when it wants a fresh list.
void collectLeistungen(const TQivPersistent* node, QList<TVubLeistung*>& out)
{
    for (int i = 0; node && i < node->Count(); ++i) {
        TQivPersistent* child = node->Items(i);
        if (auto* leistung = dynamic_cast<TVubLeistung*>(child))
            out.append(leistung);
        collectLeistungen(child, out);
    }
}

// Merges the container tree source into target (target borrows).
void mergeContainers(TVubBase* target, const TVubBase* source, int depth = 0)
{
    // The top level only pairs: its entries are owned where they stand.
    if (!target || !source || depth > 64)
        return;
    // The first child alone decides whether target is treated as a level of containers; an empty
    // target is not, unless it is a main container.
    const bool containerChildren = target->Count() > 0 && dynamic_cast<TVubContainer*>(target->Items(0));
    // Levels are paired by position, and entries of source beyond target's count are not visited:
    // 14 against 16 pairs 0 to 13. If source is shorter, no pairing takes place; below the top its
    // entries are then lent as a whole to a container or pool, while at depth 0 nothing is merged.
    if ((dynamic_cast<TVubHauptContainer*>(target) || containerChildren) && source->Count() >= target->Count()) {
        for (int i = 0; i < target->Count(); ++i)
            mergeContainers(target->Child(i), source->Child(i), depth + 1);
    } else if (depth > 0 && source->Count() > 0 &&
               (dynamic_cast<TVubContainer*>(target) || dynamic_cast<TVubLeistungsPool*>(target))) {
        lendEntries(target, source);
    }
}

// One pool file being read.
struct Pl2File {
    // The reader works on a pointer to this file. Members are destroyed in reverse order, so with
    // file declared first the reader goes before the file it uses.
    QFile file;
    std::unique_ptr<TQivWriteReader> reader;
    QString version;

    bool open(const QString& path)
    {
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        reader = std::make_unique<TQivWriteReader>(&file, false);
        return true;
    }
    // The two tests differ only at the version named: above("2.14") is false for 2.14 and true for
    // 2.15, while atLeast("2.14") is true for both. Swapping them moves a part by one version and
    // shifts every read after it.
    bool atLeast(const char* v) const { return ComparePl2Version(version, QString::fromLatin1(v)) >= 0; }
    bool above(const char* v) const { return ComparePl2Version(version, QString::fromLatin1(v)) > 0; }
    bool hasData() const { return reader && reader->Position() < reader->Size(); }
    // An object the file ends in is a cut file, not a missing object; also
    // when a part of it that could not be read was passed over and reading
    // went on in the bytes that were left.
    std::unique_ptr<TVubBase> object()
    {
        // LastStreamError is shared by all reads. Without clearing it, an error left by an earlier
        // object would be charged to this one.
        LastStreamError.clear();
        reader->SetzeEndeZurueck();
        std::unique_ptr<TVubBase> o = ReadOwned<TVubBase>(*reader);
        // An error alone does not end the load. If bytes remain and the end was not hit, the
        // object is returned as it came, possibly null, and the callers cope with null through
        // ensureList or the null checks of the helpers.
        if (!LastStreamError.isEmpty() && (!hasData() || reader->EndeErreicht()))
            throw Exception(QStringLiteral("Datei endet vorzeitig: ") + LastStreamError);
        return o;
    }
    // Part 1: false without "V_"; part 2 when the version has it.
    bool readHead(QString& text, QString* title = nullptr)
    {
        // The text read is handed back even on failure: the callers put it into their message, and
        // openSideFile takes it as the version. With "V_2.24" the version becomes "2.24" and a
        // title string follows; with "V_2.00" no title is read.
        text = reader->ReadString();
        if (!text.startsWith(QStringLiteral("V_")))
            return false;
        version = text.mid(2);
        if (version != QStringLiteral("2.00") && atLeast("2.01")) {
            const QString t = reader->ReadString();
            if (title)
                *title = t;
        }
        return true;
    }
};

QString quoted(const QString& text)
{
    return QStringLiteral("\"") + text + QStringLiteral("\"");
}

QString baseName(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}

// The roof-system or extra file: parts 1 to 4 (shared), or none.
std::unique_ptr<Pl2File> openSideFile(const QString& path, bool& tooOld)
{
    // Null has two meanings, told apart by tooOld. A missing file leaves it unchanged and the load
    // goes on without that file; a version below 2.02 sets it, and loadFiles then gives up.
    auto side = std::make_unique<Pl2File>();
    if (path.isEmpty() || !side->open(path))
        return nullptr;
    // A head without "V_" is itself used as the version, so a file starting with plain "2.10" is
    // accepted as version 2.10, and no title is read for it.
    QString head;
    if (!side->readHead(head))
        side->version = head;
    if (!side->atLeast("2.02")) {
        tooOld = true;
        return nullptr;
    }
    if (side->atLeast("2.08")) {
        std::unique_ptr<TVubBase> bilder = side->object();
        // The tree is marked before takeEntries empties it; afterwards the pointer has been moved
        // away and the entries can no longer be told from those already in the target. The reader
        // stays open at this point, and loadFiles goes on reading from it later.
        setSharedTree(bilder.get());
        takeEntries(Datenpool.AllgemeinBilddefinitionen.get(), std::move(bilder));
        std::unique_ptr<TVubBase> listen = side->object();
        setSharedTree(listen.get());
        takeEntries(Datenpool.AllgemeinVariantenlisten.get(), std::move(listen));
    }
    return side;
}

// The tables are stored one byte per entry, without lengths, so the version alone says how many
// bytes each one takes. coveringAndOrderBytes adds up the same lengths to skip this block in a
// side file; a change here must be repeated there.
void readOrderTables(Pl2File& m)
{
    TQivWriteReader& r = *m.reader;
    // All count bytes are taken from the stream even when the table is shorter, which keeps the
    // next table aligned. Table entries from count on keep the value they had.
    const auto fill = [&](QByteArray& table, int count) {
        const QByteArray bytes = r.ReadBytes(count);
        for (int i = 0; i < count && i < table.size(); ++i)
            table[i] = bytes[i];
    };
    fill(Datenpool.Kantentypen, 95);
    fill(Datenpool.Punkttypen, m.atLeast("2.26") ? 115 : 55);
    // Read the chain from the oldest version up: 2.08 gives 14 bytes, 2.09 gives 15, 2.10 to 2.15
    // give 16, and 2.16 or later gives 41, one for each main kind from 0 to 40.
    fill(Datenpool.Haupttypen, !m.atLeast("2.09") ? 14 : !m.atLeast("2.10") ? 15 : !m.atLeast("2.16") ? 16 : 41);
    const int flaechen = !m.atLeast("2.14") ? 5 : !m.atLeast("2.25") ? 13 : !m.atLeast("2.27") ? 14 : 25;
    fill(Datenpool.Dachflaechenklassen, flaechen);
    // Such a file carries only classes 0 to 4. Entries 5 to 11 are set to their own index, meaning
    // no reordering, and entry 24 is treated the same way below 2.27.
    if (!m.atLeast("2.14"))
        for (int i = 5; i <= 11; ++i)
            Datenpool.Dachflaechenklassen[i] = char(i);
    if (!m.atLeast("2.27"))
        Datenpool.Dachflaechenklassen[24] = char(24);
    fill(Datenpool.Wandflaechenklassen, 6);
    fill(Datenpool.Wandpunkte, 2);
    if (m.above("2.15"))
        for (int f = 0; f < 4; ++f)
            fill(Datenpool.Dachsystemfamilien[f], int(Datenpool.Dachsystemfamilien[f].size()));
}

// Both ways consume the 27 doubles of this part when it is complete, but differ in what they keep.
// A file whose path contains "EINDECKUNG" in any case, folder names included, supplies the values
// directly; other files supply just four of them.
void readCoveringValues(Pl2File& m, const QString& fileName)
{
    TQivWriteReader& r = *m.reader;
    auto& werte = Datenpool.Eindeckungswerte;
    if (fileName.toUpper().contains(QStringLiteral("EINDECKUNG"))) {
        for (int i = 0; i < 5; ++i)
            werte[i] = r.ReadDouble();
        // The first five values may be all the file holds. In that case positions 5 to 26 keep
        // what they had instead of being read past the end.
        if (m.hasData())
            for (int i = 5; i < 27; ++i) {
                werte[i] = r.ReadDouble();
                // A negative value at position 9 is replaced by 10.0, so -1 becomes 10; zero is
                // kept.
                if (i == 9 && werte[i] < 0)
                    werte[i] = 10.0;
            }
        return;
    }
    // All 27 values are read although only four are used, because the order tables follow directly
    // behind them. Positions of Eindeckungswerte other than 14 to 17 are left alone.
    std::array<double, 27> read{};
    for (double& v : read)
        v = r.ReadDouble();
    werte[14] = read[9]; // value 10 goes to position 15
    werte[15] = read[15];
    werte[16] = read[16];
    werte[17] = read[17];
}

// Brings the main containers of older files to the positions later code indexes directly. It has
// to run before appendMainKinds16To40, which appends kind 16 and counts on 0 to 15 standing before
// it.
void completeContainers(const Pl2File& m)
{
    TVubBase* haupt = Datenpool.Hauptcontainer.get();
    // Empty containers of kind 0 pad the list up to 12 entries, so that index 11 exists for the
    // next step. A padded entry there has no children and therefore receives its 62
    // sub-containers, 0 to 61.
    while (haupt->Count() < 12)
        haupt->Add(newMainContainer(0, 0));
    if (TVubBase* entwaesserung = haupt->Child(11); entwaesserung && entwaesserung->Count() == 0)
        addSubContainers(entwaesserung, htEntwaesserungsPunkte, 0, 61);
    if (!m.atLeast("2.09"))
        haupt->Add(newMainContainer(14, 0));
    if (!m.atLeast("2.10"))
        haupt->Add(newMainContainer(15, 0));
}

void appendMainKinds16To40(const Pl2File& m)
{
    TVubBase* haupt = Datenpool.Hauptcontainer.get();
    // From 2.12 on the last entry is not a main container but the pool that loadFiles later
    // extracts from the end. It is lifted out while kinds 16 to 40 are appended and put back last;
    // otherwise it would sit among the kinds and the wrong entry would be extracted.
    TQivPersistent* pool = m.atLeast("2.12") && haupt->Count() > 0 ? haupt->Extract(haupt->Count() - 1) : nullptr;
    for (int k = 16; k <= 40; ++k)
        haupt->Add(newMainContainer(k, subContainerCount(k)));
    if (pool)
        haupt->Add(pool);
}

// The model list and the variant of the loaded file.
void findModel(const QString& fileName)
{
    // For the two shared files Modell and AktuellesModell are not set here. For others the base
    // name is the model: "abc.pl2" looks for a variant "abc" in any case, while the list name
    // "Modell" must match exactly.
    const QString name = baseName(fileName);
    if (name.compare(QStringLiteral("allgemein"), Qt::CaseInsensitive) == 0 ||
        name.compare(QStringLiteral("dachsystemteile"), Qt::CaseInsensitive) == 0)
        return;
    TVubBase* lists = Datenpool.GlobaleVariantenlisten.get();
    TVubVariantList* modell = nullptr;
    for (int i = 0; i < lists->Count() && !modell; ++i)
        if (auto* list = dynamic_cast<TVubVariantList*>(lists->Items(i)); list && list->Name == QStringLiteral("Modell"))
            modell = list;
    // A missing list or variant is created and added, so after this function both pointers refer
    // to nodes inside GlobaleVariantenlisten. They own nothing and last only as long as that tree.
    if (!modell) {
        modell = new TVubVariantList;
        modell->Name = QStringLiteral("Modell");
        lists->Add(modell);
    }
    Datenpool.Modell = modell;
    Datenpool.AktuellesModell = nullptr;
    for (int i = 0; i < modell->Count() && !Datenpool.AktuellesModell; ++i)
        if (auto* v = dynamic_cast<TVubVariant*>(modell->Items(i)); v && v->Name.compare(name, Qt::CaseInsensitive) == 0)
            Datenpool.AktuellesModell = v;
    if (!Datenpool.AktuellesModell) {
        auto* v = new TVubVariant;
        v->Name = name;
        modell->Add(v);
        Datenpool.AktuellesModell = v;
    }
}

// A part can be absent in the file's version or read as null. Filling the gap with an empty group
// lets the rest of the load use the list without a null check.
void ensureList(std::unique_ptr<TVubBase>& list, const QString& name = QString())
{
    if (!list)
        list = newGroup(name);
}

template <class Test>
TVubBase* findDepthFirst(TVubBase* node, Test test, int depth = 0)
{
    // A child is tested before its own descendants, and those before its next sibling, so the
    // first match in reading order wins. The start node itself is not tested. The depth limit ends
    // the descent in very deep trees.
    for (int i = 0; node && depth < 256 && i < node->Count(); ++i) {
        TVubBase* child = node->Child(i);
        if (!child)
            continue;
        if (test(child))
            return child;
        if (TVubBase* found = findDepthFirst(child, test, depth + 1))
            return found;
    }
    return nullptr;
}

// The execution links the article and keeps the article's identification, so
// that resolving it again (later in the load, or after a save) finds the same one.
void placeArticle(TVubAusfuehrung& target, TVubLeistung* artikel)
{
    target.SetArtikel(artikel);
    target.ArtikelId = -1;
    target.ArtikelGUID = artikel->GUID;
}

// Gives the external reference to the first target that takes it: global
// variant lists first, then the main containers.
void placeReference(TVubExternalReference& x)
{
    // The kind of Objekt decides the form of the reference. A TVubKalkLink goes below the Leistung
    // whose GUID is First, a TVubAusfuehrung below a matching list or execution, and without an
    // object First names an execution and Second the article to link. If no target is found, the
    // object is not taken and stays with x.
    const auto search = [&](auto test) -> TVubBase* {
        if (TVubBase* found = findDepthFirst(Datenpool.GlobaleVariantenlisten.get(), test))
            return found;
        return findDepthFirst(Datenpool.Hauptcontainer.get(), test);
    };
    const auto hasGuid = [&](TVubBase* node, auto* typed) { return typed && typed->GUID == x.First && node; };
    if (dynamic_cast<TVubKalkLink*>(x.Objekt)) {
        if (TVubBase* target = search([&](TVubBase* n) { return hasGuid(n, dynamic_cast<TVubLeistung*>(n)); }))
            target->Add(x.TakeObjekt());
    } else if (dynamic_cast<TVubAusfuehrung*>(x.Objekt)) {
        // Both trees are searched for a list before any execution is considered, so a list in the
        // main containers is preferred to an execution in the global variant lists.
        TVubBase* target = search([&](TVubBase* n) { return hasGuid(n, dynamic_cast<TVubAusfuehrungsliste*>(n)); });
        if (!target)
            target = search([&](TVubBase* n) { return hasGuid(n, dynamic_cast<TVubAusfuehrung*>(n)); });
        if (target)
            target->Add(x.TakeObjekt());
    } else if (!x.Objekt) {
        auto* target = dynamic_cast<TVubAusfuehrung*>(
            search([&](TVubBase* n) { return hasGuid(n, dynamic_cast<TVubAusfuehrung*>(n)); }));
        if (!target)
            return;
        // The index holds the main file's articles before the shared ones, so when a GUID occurs
        // in both, the main file's article is linked.
        for (TVubLeistung* artikel : Datenpool.ArtikelIndex)
            if (artikel->GUID == x.Second) {
                placeArticle(*target, artikel);
                break;
            }
    }
}

// Takes the list by value, so references that found no target end with it when the function
// returns. The article index, the variant lists and the main containers must be complete before
// the call, as each reference is tried just once.
void placeReferences(std::unique_ptr<TVubBase> list)
{
    for (int i = 0; list && i < list->Count(); ++i)
        if (auto* x = dynamic_cast<TVubExternalReference*>(list->Items(i)))
            placeReference(*x);
}

void resolveArticles(TVubBase* node, int depth = 0)
{
    for (int i = 0; node && depth < 256 && i < node->Count(); ++i)
        if (TVubBase* child = node->Child(i)) {
            if (auto* ausfuehrung = dynamic_cast<TVubAusfuehrung*>(child))
                ausfuehrung->ResolveArtikel();
            resolveArticles(child, depth + 1);
        }
}

void collectTextObjects(const TVubBase* node, QList<TVubTextObjekt*>& out, int depth = 0)
{
    for (int i = 0; node && depth < 256 && i < node->Count(); ++i)
        if (TVubBase* child = node->Child(i)) {
            if (auto* text = dynamic_cast<TVubTextObjekt*>(child))
                out.append(text);
            collectTextObjects(child, out, depth + 1);
        }
}

// Does not look below a Leistung, so one nested in another is left out; collectLeistungen would
// list both.
void collectTopLeistungen(const TVubBase* node, QList<TVubLeistung*>& out, int depth = 0)
{
    for (int i = 0; node && depth < 256 && i < node->Count(); ++i)
        if (TVubBase* child = node->Child(i)) {
            if (auto* leistung = dynamic_cast<TVubLeistung*>(child))
                out.append(leistung);
            else
                collectTopLeistungen(child, out, depth + 1);
        }
}

// A group for the container, holding the branches that lead to Leistungen;
// none when there is no Leistung below.
TVubGroup* treeOf(const TVubBase& container, int depth = 0)
{
    auto group = std::make_unique<TVubGroup>();
    // The group shows Leistungen that belong to the containers. If it owned them, they would be
    // deleted with the tree and again with their container.
    group->SetOwnsObjects(false);
    group->Name = container.GetText(0);
    for (int i = 0; depth < 256 && i < container.Count(); ++i) {
        TVubBase* child = container.Child(i);
        if (auto* leistung = dynamic_cast<TVubLeistung*>(child))
            group->Add(leistung);
        else if (dynamic_cast<TVubContainer*>(child))
            if (TVubGroup* sub = treeOf(*child, depth + 1))
                group->Add(sub);
    }
    // An empty group is freed here and null returned, which the caller one level up skips.
    // Branches without a Leistung thus vanish at every level, not just at the leaves.
    return group->Count() > 0 ? group.release() : nullptr;
}

// The tree holds plain pointers to Leistungen and is not among the roots that removeForeignParts
// clears, so it must be built after that step.
void buildArtikelBaum()
{
    Datenpool.ArtikelBaum = newGroup();
    Datenpool.ArtikelBaum->SetOwnsObjects(false);
    for (int k = 0; k < Datenpool.Hauptcontainer->Count(); ++k)
        if (const TVubBase* main = Datenpool.Hauptcontainer->Child(k))
            if (TVubGroup* group = treeOf(*main))
                Datenpool.ArtikelBaum->Add(group);
}

// The long texts named by the ini file beside the pool file. The named file
// must lie in the pool's folder or below it.
void loadLongTexts(const QString& fileName)
{
    // For "abc.pl2" the file "abc.ini" in the same folder is looked up in any case, and its
    // TextFile entry under "texte" names the long texts. Each missing piece ends the step quietly;
    // a pool without long texts still loads.
    const QFileInfo pool(fileName);
    const QString ini = FindFileNoCase(pool.path(), pool.completeBaseName() + QStringLiteral(".ini"));
    if (ini.isEmpty())
        return;
    const QString name = TIniFile(ini).ReadString(QStringLiteral("texte"), QStringLiteral("TextFile"), QString());
    if (name.isEmpty() || !IsSafeStoredPath(name))
        return;
    const QString path = SearchFile(pool.path(), name);
    if (!path.isEmpty() && QFileInfo(path).isFile())
        Datenpool.Langtexte = TOrviaLangtextListe::Create(path);
}

// Bytes of parts 12 and 13 in a file of that version.
int coveringAndOrderBytes(const Pl2File& f)
{
    // Must give exactly what readCoveringValues and readOrderTables consume, since readSideTail
    // skips this many bytes blindly. Version 2.05 gives 216. Version 2.28 gives 216 + 95 + 115 +
    // 41 + 25 + 8 + 103 = 603.
    if (!f.atLeast("2.05"))
        return 0;
    int bytes = 27 * 8;
    if (!f.atLeast("2.06"))
        return bytes;
    bytes += 95 + (f.atLeast("2.26") ? 115 : 55);
    bytes += !f.atLeast("2.09") ? 14 : !f.atLeast("2.10") ? 15 : !f.atLeast("2.16") ? 16 : 41;
    bytes += !f.atLeast("2.14") ? 5 : !f.atLeast("2.25") ? 13 : !f.atLeast("2.27") ? 14 : 25;
    bytes += 6 + 2;
    if (f.above("2.15"))
        bytes += 26 + 26 + 28 + 23;
    return bytes;
}

// Parts 7 to 17 of the roof-system or extra file: only its texts are kept.
void readSideTail(Pl2File& side)
{
    // The parts follow the order of the main file: title, texts, exchange lists, name and so on.
    // Results are thrown away, but each read moves the reader on. loadFiles calls this for
    // versions above 2.14 only, so parts that came in up to then need no version check.
    TQivWriteReader& r = *side.reader;
    (void)side.object(); // 7
    std::unique_ptr<TVubBase> texte = side.object();
    setSharedTree(texte.get());
    if (Datenpool.AllgemeinTexte)
        takeEntries(Datenpool.AllgemeinTexte.get(), std::move(texte));
    (void)side.object();   // 9
    (void)r.ReadString();  // 10
    (void)side.object();   // 11
    (void)r.ReadBytes(coveringAndOrderBytes(side));
    (void)side.object(); // 14
    (void)side.object(); // 15
    (void)r.ReadString(); // 16
    // These 16 bytes stand where the main file has its DatenpoolGUID, which also exists from 2.18
    // on.
    if (side.atLeast("2.18"))
        (void)r.ReadBytes(16);
}

// Parts 18 and 19 of the roof-system or extra file; documents only from the
// roof-system file.
void readSideFields(Pl2File& side, bool keepDocuments)
{
    // Goes on where readSideTail stopped, so that function must have run on the same file first.
    // Version 2.19 itself has documents but no field descriptions; those follow in later versions.
    if (!side.atLeast("2.19"))
        return;
    // The documents are read even when keepDocuments is false, because the field descriptions
    // stand behind them. Those of the extra file are then freed on return.
    std::unique_ptr<TVubBase> dokumente = side.object();
    if (keepDocuments && dokumente) {
        setSharedTree(dokumente.get());
        Datenpool.DachsystemteilDokumente = std::move(dokumente);
    }
    if (!side.above("2.19"))
        return;
    std::unique_ptr<TVubBase> felder = side.object();
    setSharedTree(felder.get());
    // Created by the first side file that gets here; a second one adds its descriptions behind
    // those of the first.
    if (!Datenpool.SeitenFeldDefinitionen)
        Datenpool.SeitenFeldDefinitionen = std::make_unique<TVubBase>();
    takeEntries(Datenpool.SeitenFeldDefinitionen.get(), std::move(felder));
}

template <class T, class Action>
void forEachInTree(TVubBase* node, Action action, int depth = 0)
{
    // Visits descendants only, not the node passed in, and runs the action on a child before going
    // below it. A node lent to several places is visited once for each place, so an action must
    // bear repeats.
    for (int i = 0; node && depth < 256 && i < node->Count(); ++i)
        if (TVubBase* child = node->Child(i)) {
            if (auto* typed = dynamic_cast<T*>(child))
                action(typed);
            forEachInTree<T>(child, action, depth + 1);
        }
}

void bindFields(TVubBase* tree)
{
    forEachInTree<TVubLeistung>(tree, [](TVubLeistung* l) { l->BindIndividualFields(); });
}

// The three texts are plain constants turned into QString when a description is created. Some
// names contain umlauts, so name is decoded as UTF-8, while guid and standard are read as Latin-1.
struct BuiltInField {
    const char* guid;
    const char* name;
    const char* standard;
};

// The descriptions every pool has, appended when the pool lacks them.
constexpr BuiltInField kBuiltInFields[] = {
    {"{B9C2A353-08F0-4EE4-BE67-780E25191B9E}", "Artikelnummer", ""},
    {"{9AFAB7E8-8A61-40BB-9D7F-FCA0E6AF6DC2}", "Kurztext Zeile 1", ""},
    {"{20441A70-78D1-41A2-A58E-0B6661415732}", "Kurztext Zeile 2", ""},
    {"{13E8E32A-10E9-4602-904F-30C0733C3AE9}", "Mengeneinheit", ""},
    {"{35BD0D76-3E56-4C05-BD7D-9D8A379CC7DA}", "Preiskennzeichen", "1"},
    {"{DDC07E69-34F9-4BE7-9B28-888B3016BD3F}", "Preiseinheit", ""},
    {"{94A87394-1907-4147-A2E0-4D3593AA1008}", "Preis", ""},
    {"{090B85B0-9074-4487-B5B4-5DD003BE95C1}", "Rabattgruppe", "000"},
    {"{926038D8-77EC-40FD-98E1-F7C3D3F52E64}", "Hauptwarengruppe", "000"},
    {"{442EB34A-4DF5-4DEC-A82B-D890C5D92EEA}", "Warengruppe", "000"},
    {"{82679D0B-B8DB-4CEB-9D65-6461B2AD1FF5}", "Matchcode", ""},
    {"{AC3EC6FD-5B60-4A96-BA43-0CC2AC2E2942}", "Kürzel Ersteller alternativ ArtikelNummer", ""},
    {"{91D9D889-2129-4873-BA4A-2E53A589E076}", "Alternativ Artikelnummer", ""},
    {"{1EF320ED-B803-4A62-91CD-1A59818C3CF1}", "Kürzel Ersteller Hersteller Artikelnummer", ""},
    {"{5AA85F5B-84BC-4EE8-BB3C-AFAAD81B63F9}", "Hersteller Artikelnummer", ""},
    {"{D24C59D9-20E8-42E6-BC2B-A47E0E9E7B61}", "Hersteller Type", ""},
    {"{B6682D35-09D8-43F9-9798-1A3E2E722CA5}", "EAN", ""},
    {"{7DCD4C58-8C0A-4D73-B4D6-C26ECBD65764}", "Grafik Anbindnummer", ""},
    {"{089DB38B-2286-4C73-A5E4-0D0C1ECA9B2E}", "Mindest Verpackungsmenge", ""},
    {"{1AC55FB4-30FD-478F-9F08-60922262100D}", "Katalogseite", ""},
    {"{6C822D40-728B-4E84-8C80-30699FCEB4CB}", "Textkennzeichen", "3"},
    {"{5AD5BB51-9D6D-45A6-A6E0-BFB542FC2664}", "Langtextnummer", ""},
    {"{291E3760-C058-4D79-9393-BD10BAE69ADA}", "Kostenart", ""},
    {"{28C73091-7E4A-4826-9D87-737BC5DA458D}", "Lagermerker", "2"},
    {"{4368CC6D-069B-4960-AE3A-F8D681799851}", "Kürzel Erst. Referenznummer", ""},
    {"{E42AF4B5-E0CF-4898-A17F-D48E136D663C}", "Referenznummer", ""},
    {"{0B6CF5C6-8921-49E5-8711-C7297245092A}", "Mehrwertsteuer Merker", "1"},
};
constexpr BuiltInField kDiscountFields[] = {
    {"{F5CDFA8C-6AAB-40D1-AF1A-B9B495949238}", "Rabattkennzeichen", ""},
    {"{4CD9228F-9EBD-49FF-9837-2879E278157F}", "Rabattgruppenbezeichnung", ""},
};

void addBuiltInFields()
{
    TVubBase* felder = Datenpool.FeldDefinitionen.get();
    const auto add = [&](const BuiltInField& f) {
        felder->Add(TVubIFFieldDes::CreateBuiltIn(TextToGUID(QString::fromLatin1(f.guid)), QString::fromUtf8(f.name),
                                                  QString::fromLatin1(f.standard)).release());
    };
    // A description known only from a companion file carries vbfShared and does not count as the
    // pool's own, so the built-in one is added beside it. The discount fields below are less
    // strict: any description with that GUID is enough.
    for (const BuiltInField& f : kBuiltInFields) {
        const TVubIFFieldDes* known = TVubIFFieldDes::FindByGUID(felder, TextToGUID(QString::fromLatin1(f.guid)));
        if (!known || known->GetFlag(vbfShared))
            add(f);
    }
    for (const BuiltInField& f : kDiscountFields)
        if (!TVubIFFieldDes::FindByGUID(felder, TextToGUID(QString::fromLatin1(f.guid))))
            add(f);
}

// Every filter of a Leistung finds the targets of its document links.
void resolveFilterLinks(TVubBase* tree)
{
    forEachInTree<TVubLeistung>(tree, [](TVubLeistung* l) {
        if (!l->HasFilter())
            return;
        TVubBase* filters = l->GetFilterList();
        for (int i = 0; i < filters->Count(); ++i)
            if (TVubBase* filter = filters->Child(i))
                for (int j = 0; j < filter->Count(); ++j)
                    if (auto* link = dynamic_cast<TVubDocumentLink*>(filter->Items(j)))
                        link->ResolveLink();
    });
}

// Takes the entries of the set out of the tree, children before their parents.
void extractAll(TQivPersistent* node, const QSet<TQivPersistent*>& gone, int depth = 0)
{
    // Runs from the end so that taking out an entry does not shift those still to be visited:
    // removing index 3 of 5 moves index 4 down, but that one is already done.
    for (int i = node ? node->Count() - 1 : -1; depth < 256 && i >= 0; --i) {
        TQivPersistent* child = node->Items(i);
        if (!child)
            continue;
        extractAll(child, gone, depth + 1);
        if (gone.contains(child))
            node->Extract(i);
    }
}

// The roof-system parts of other models leave every list and die once.
void removeForeignParts(const QString& fileName)
{
    // Works in a fixed order: collect the parts, clear the links to them, take them out of the
    // trees and indexes, and delete them last. Deleting earlier would leave pointers to freed
    // parts in lists that are still walked.
    QList<TVubDachsystemteil*> parts;
    QSet<TQivPersistent*> gone;
    const auto collect = [&](TVubDachsystemteil* part) {
        // The same part can be reached through more than one list, since Artikelliste also holds
        // the articles lent by AllgemeinArtikelliste. The set lets it into parts once, so
        // qDeleteAll deletes it once.
        if (!gone.contains(part) && !part->BelongsTo(fileName)) {
            gone.insert(part);
            parts.append(part);
        }
    };
    for (TVubBase* tree : {Datenpool.Hauptcontainer.get(), Datenpool.Artikelliste.get(), Datenpool.GlobaleVariantenlisten.get()})
        forEachInTree<TVubDachsystemteil>(tree, collect);
    if (parts.isEmpty())
        return;
    forEachInTree<TVubAusfuehrung>(Datenpool.GlobaleVariantenlisten.get(), [&](TVubAusfuehrung* a) {
        if (gone.contains(a->Artikel))
            a->SetArtikel(nullptr);
    });
    forEachInTree<TVubKalkLink>(Datenpool.Hauptcontainer.get(), [&](TVubKalkLink* k) {
        if (gone.contains(k->Artikel))
            k->SetArtikel(nullptr);
    });
    // Lenders and borrowers are both listed, because a lent entry stands in each. A new root that
    // can hold roof-system parts has to be added here.
    for (auto* root : {&Datenpool.Hauptcontainer, &Datenpool.Artikelliste, &Datenpool.GlobaleVariantenlisten,
                       &Datenpool.AllgemeinArtikelliste, &Datenpool.AllgemeinContainer, &Datenpool.SeitenContainer,
                       &Datenpool.AllgemeinVariantenlisten, &Datenpool.LeistungsPool, &Datenpool.Austauschlisten})
        extractAll(root->get(), gone);
    // The indexes hold plain pointers that extractAll does not reach, so they are cleaned
    // separately, before the parts are deleted.
    for (QList<TVubLeistung*>* index : {&Datenpool.ArtikelIndex, &Datenpool.LeistungsIndex})
        index->removeIf([&](TVubLeistung* l) { return gone.contains(l); });
    qDeleteAll(parts);
}

// The translation in "lang/<code>.csv" beside the loaded file, when there is one.
void applyLanguage(const QString& language)
{
    // The code becomes part of a file name, so it is limited to 1 to 32 letters, digits,
    // underscores or hyphens; dots and path separators do not match. "de-AT" passes, "../x" ends
    // the step.
    static const QRegularExpression code(QStringLiteral("^[A-Za-z0-9_-]{1,32}$"));
    if (language.isEmpty() || !code.match(language).hasMatch())
        return;
    const QString folder = QFileInfo(Datenpool.GeladeneDatei).path() + QStringLiteral("/lang");
    const QString file = FindFileNoCase(folder, language + QStringLiteral(".csv"));
    if (file.isEmpty())
        return;
    // Sprache is set only once a translation file has been found. Without one the pool stays in
    // the language it was loaded in and Sprache is not touched.
    Datenpool.Sprache = language;
    const TVubLanguageList list(file);
    for (TVubBase* tree : {Datenpool.GlobaleVariantenlisten.get(), Datenpool.Texte.get(), Datenpool.Hauptcontainer.get(),
                           Datenpool.Artikelliste.get()})
        ApplyLanguage(tree, list);
}

// The steps of the load that can fail; false ends the load.
bool loadFiles(const QString& fileName, const QString& extraFile, const TPl2Progress& progress,
               const QString& language)
{
    loadLongTexts(fileName);

    // General file.
    const QString layerDir = Datenpool.Basisverzeichnis + kLayerFolder;
    // The general file is required, unlike the roof-system and extra files: if it is missing,
    // unreadable or below 2.02, the load ends with a message.
    const QString g = FindFileNoCase(layerDir, kAllgemein);
    if (g.isEmpty()) {
        JournalShowMessage(Format(Translate(QStringLiteral("%s kann nicht geladen werden")), {layerDir + u'/' + kAllgemein}));
        return false;
    }
    auto general = std::make_unique<Pl2File>();
    if (!general->open(g)) {
        JournalShowMessage(Format(Translate(QStringLiteral("%s kann nicht geladen werden")), {g}));
        return false;
    }
    QString head;
    if (!general->readHead(head)) {
        JournalShowMessage(QStringLiteral("LoadPl2: allgemein.pl2 KEIN PL2 Format! vs=") + quoted(head));
        return false;
    }
    if (!general->atLeast("2.02")) {
        JournalShowMessage(QStringLiteral("LoadPl2: allgemein.pl2 Version zu alt: ") + quoted(general->version));
        return false;
    }
    // Pictures exist from 2.08 on and stand before the variant lists, so an older file must go
    // straight to the lists. Both targets are filled in before openSideFile runs, because that
    // function appends to them.
    Datenpool.AllgemeinBilddefinitionen = general->atLeast("2.08") ? general->object() : nullptr;
    ensureList(Datenpool.AllgemeinBilddefinitionen);
    Datenpool.AllgemeinVariantenlisten = general->object();
    ensureList(Datenpool.AllgemeinVariantenlisten);

    // Roof-system and extra file.
    const QString lowerName = QFileInfo(fileName).fileName().toLower();
    // When one of the two shared files is itself the one being loaded, the roof-system file is not
    // opened beside it; its contents would otherwise be taken in a second time.
    const bool mainIsShared = lowerName == kAllgemein || lowerName == kDachsystemteile;
    bool tooOld = false;
    std::unique_ptr<Pl2File> roof;
    if (!mainIsShared)
        roof = openSideFile(FindFileNoCase(QFileInfo(fileName).path(), kDachsystemteile), tooOld);
    std::unique_ptr<Pl2File> extra;
    if (!tooOld && !extraFile.isEmpty() && QFileInfo::exists(extraFile))
        extra = openSideFile(extraFile, tooOld);
    if (tooOld)
        return false;

    // The file must lie below the layer folder (the program used to end here).
    const QString d = layerDir.toLower();
    // The check passes if either the file or the program's first argument starts with the layer
    // folder, compared in lower case. arguments() needs an application object, so without one the
    // argument counts as empty.
    const QString argument = QCoreApplication::instance() ? QCoreApplication::arguments().value(1) : QString();
    if (!fileName.toLower().startsWith(d) && !argument.toLower().startsWith(d)) {
        JournalShowMessage(Format(Translate(QStringLiteral("falsches Basisverzeichnis!\rDie Datei muss unterhalb von \"%s\" liegen\rAktuell: %s")),
                                  {layerDir, fileName}));
        return false;
    }
    if (!QFileInfo::exists(fileName))
        return false;

    // The general file loaded on its own is the pool, not a shared source: its lists become the
    // main ones, unmarked, and the companion readers are closed. The main reader then starts at
    // the beginning of the file. With general null, the block for shared articles and containers
    // is skipped, and lending from the moved lists does nothing.
    const bool mainIsGeneral = lowerName == kAllgemein;
    if (mainIsGeneral) {
        general.reset();
        roof.reset();
        extra.reset();
        Datenpool.GlobaleVariantenlisten = std::move(Datenpool.AllgemeinVariantenlisten);
        Datenpool.Bilddefinitionen = std::move(Datenpool.AllgemeinBilddefinitionen);
    } else {
        setSharedTree(Datenpool.AllgemeinVariantenlisten.get());
        setSharedTree(Datenpool.AllgemeinBilddefinitionen.get());
    }

    // Main file.
    Pl2File m;
    if (!m.open(fileName))
        return false;
    Datenpool.GeladeneDatei = fileName;
    if (progress)
        m.reader->OnProgress = [progress](TQivWriteReader& r, quint8 percent) { progress(int(percent), int(r.Size())); };
    if (!m.readHead(head, &Datenpool.DatenpoolTitel)) {
        JournalShowMessage(QStringLiteral("LoadPl2: Hauptdatei KEIN PL2 Format! vs=") + quoted(head));
        return false;
    }
    if (m.above(kHoechsteVersion.toLatin1().constData())) {
        JournalShowMessage(QStringLiteral("LoadPl2: Version zu gross: ") + quoted(m.version));
        return false;
    }
    if (m.atLeast("2.08")) {
        std::unique_ptr<TVubBase> own = m.object();
        // Replaced only when something was read, so that the list moved over from the general file
        // survives a null part.
        if (own)
            Datenpool.Bilddefinitionen = std::move(own);
    }
    ensureList(Datenpool.Bilddefinitionen);
    // Lending comes before the rebuild, so the shared pictures already stand in the list when the
    // index is made.
    lendEntries(Datenpool.Bilddefinitionen.get(), Datenpool.AllgemeinBilddefinitionen.get());
    RebuildPictureIndex();
    if (std::unique_ptr<TVubBase> lists = m.object())
        Datenpool.GlobaleVariantenlisten = std::move(lists);
    ensureList(Datenpool.GlobaleVariantenlisten, QStringLiteral("Globale Variantenlisten"));
    lendEntries(Datenpool.GlobaleVariantenlisten.get(), Datenpool.AllgemeinVariantenlisten.get());
    Datenpool.Artikelliste = m.object();
    ensureList(Datenpool.Artikelliste, QStringLiteral("Artikelliste"));
    // The main file's articles are indexed before the shared ones are added below. placeReference
    // takes the first GUID match and relies on that order.
    Datenpool.ArtikelIndex.clear();
    collectLeistungen(Datenpool.Artikelliste.get(), Datenpool.ArtikelIndex);

    // Each companion reader now stands at its article list. General, roof-system and extra file
    // are read one part at a time, first articles and then containers; no reader may skip ahead of
    // its own next part.
    if (general) {
        Datenpool.AllgemeinArtikelliste = general->object();
        ensureList(Datenpool.AllgemeinArtikelliste);
        setSharedTree(Datenpool.AllgemeinArtikelliste.get());
        for (Pl2File* side : {roof.get(), extra.get()})
            if (side) {
                std::unique_ptr<TVubBase> artikel = side->object();
                setSharedTree(artikel.get());
                takeEntries(Datenpool.AllgemeinArtikelliste.get(), std::move(artikel));
            }
        collectLeistungen(Datenpool.AllgemeinArtikelliste.get(), Datenpool.ArtikelIndex);
        Datenpool.AllgemeinContainer = general->object();
        ensureList(Datenpool.AllgemeinContainer);
        // mergeContainers only lends the entries of a side file. Their containers are kept here so
        // that the lent pointers stay valid after this block.
        Datenpool.SeitenContainer = std::make_unique<TVubBase>();
        setSharedTree(Datenpool.AllgemeinContainer.get());
        for (Pl2File* side : {roof.get(), extra.get()})
            if (side) {
                std::unique_ptr<TVubBase> container = side->object();
                setSharedTree(container.get());
                mergeContainers(Datenpool.AllgemeinContainer.get(), container.get());
                if (container)
                    Datenpool.SeitenContainer->Add(container.release());
            }
        Datenpool.Titel = general->hasData() ? general->object() : nullptr;
        setSharedTree(Datenpool.Titel.get());
        Datenpool.AllgemeinTexte = general->above("2.14") && general->hasData() ? general->object() : nullptr;
        ensureList(Datenpool.AllgemeinTexte);
        setSharedTree(Datenpool.AllgemeinTexte.get());
        // Everything needed from the general file is now in Datenpool, so its reader is closed.
        // The roof-system and extra files stay open, as their later parts are read further down.
        general.reset();
    }

    Datenpool.Hauptcontainer = m.object();
    if (!Datenpool.Hauptcontainer || Datenpool.Hauptcontainer->Count() == 0)
        JournalShowMessage(QStringLiteral("LoadPl2: Daten nil oder leer!"));
    ensureList(Datenpool.Hauptcontainer);
    Datenpool.Zuordnungsindex.clear();
    // Keeps one entry for each child, null included, so index i here is child i of the first main
    // container. The list is filled for the next parts only and is cleared again before the
    // external references are placed.
    if (const TVubBase* first = Datenpool.Hauptcontainer->Child(0))
        for (int i = 0; i < first->Count(); ++i)
            Datenpool.Zuordnungsindex.append(first->Child(i));

    // The title is read in either case to reach the texts behind it, but kept only when the
    // general file is the main file; otherwise the one from the general file stands.
    std::unique_ptr<TVubBase> titel = m.hasData() ? m.object() : nullptr;
    if (mainIsGeneral)
        Datenpool.Titel = std::move(titel);
    ensureList(Datenpool.Titel, QStringLiteral("Titel"));
    Datenpool.Texte = m.above("2.14") ? m.object() : nullptr;
    ensureList(Datenpool.Texte, QStringLiteral("Texte"));
    // Must run after AllgemeinTexte has been created and before it is lent to Texte below, or the
    // side files' texts would be missing from the pool.
    for (Pl2File* side : {roof.get(), extra.get()})
        if (side && side->above("2.14"))
            readSideTail(*side);
    lendEntries(Datenpool.Texte.get(), Datenpool.AllgemeinTexte.get());

    Datenpool.Austauschlisten = m.atLeast("2.02") ? m.object() : nullptr;
    ensureList(Datenpool.Austauschlisten);
    Datenpool.DatenpoolName = m.atLeast("2.03") ? m.reader->ReadString() : baseName(fileName);
    Datenpool.Reserve204 = m.atLeast("2.04") ? m.object() : nullptr;
    ensureList(Datenpool.Reserve204);
    if (m.atLeast("2.05"))
        readCoveringValues(m, fileName);
    completeContainers(m);
    if (m.atLeast("2.06")) {
        readOrderTables(m);
        if (!m.atLeast("2.16"))
            appendMainKinds16To40(m);
    }
    Datenpool.ScriptUnits = m.atLeast("2.07") ? m.object() : nullptr;
    ensureList(Datenpool.ScriptUnits);
    Datenpool.Neigungsbereiche = m.atLeast("2.11") ? m.object() : nullptr;
    ensureList(Datenpool.Neigungsbereiche);
    if (Datenpool.AllgemeinContainer) {
        // forEachInTree leaves out the node it starts from, so the root is entered by hand before
        // its descendants.
        Datenpool.AllgemeinKnoten = {Datenpool.AllgemeinContainer.get()};
        forEachInTree<TVubBase>(Datenpool.AllgemeinContainer.get(),
                                [](TVubBase* node) { Datenpool.AllgemeinKnoten.append(node); });
        // Pairing goes by position, so the main containers must be complete by now. From 2.12 on
        // the pool is still the last entry, which lets it be paired with its shared counterpart
        // before the next step takes it out.
        mergeContainers(Datenpool.Hauptcontainer.get(), Datenpool.AllgemeinContainer.get());
    }
    if (m.atLeast("2.12") && Datenpool.Hauptcontainer->Count() > 0)
        Datenpool.LeistungsPool.reset(dynamic_cast<TVubBase*>(Datenpool.Hauptcontainer->Extract(Datenpool.Hauptcontainer->Count() - 1)));
    if (m.atLeast("2.13"))
        Datenpool.Hinweistexte += m.reader->ReadString();
    if (!m.atLeast("2.14"))
        addSubContainers(Datenpool.Hauptcontainer->Child(htDachflaechen), htDachflaechen, 5, 24);
    Datenpool.Zuordnungsindex.clear();
    if (m.above("2.16") && !mainIsShared)
        placeReferences(m.object());
    // A file without its own identification gets the default GUID, and later parts follow
    // directly.
    Datenpool.DatenpoolGUID = m.atLeast("2.18") ? ReadGUID(*m.reader) : TGUID();
    Datenpool.Dokumente = m.atLeast("2.19") ? m.object() : nullptr;
    ensureList(Datenpool.Dokumente, QStringLiteral("Dokumente"));
    if (roof && roof->atLeast("2.19"))
        readSideFields(*roof, true);
    if (extra && extra->atLeast("2.19"))
        readSideFields(*extra, false);
    lendEntries(Datenpool.Dokumente.get(), Datenpool.DachsystemteilDokumente.get());
    Datenpool.FeldDefinitionen = m.above("2.19") ? m.object() : nullptr;
    if (!Datenpool.FeldDefinitionen)
        Datenpool.FeldDefinitionen = std::make_unique<TVubIFFieldDesList>();
    // The articles are lent only now because ArtikelIndex was collected from both lists
    // separately. Lending before that would have put every shared article into the index twice.
    lendEntries(Datenpool.Artikelliste.get(), Datenpool.AllgemeinArtikelliste.get());
    lendEntries(Datenpool.FeldDefinitionen.get(), Datenpool.SeitenFeldDefinitionen.get());
    // The index is built from the finished list and once more after addBuiltInFields, because the
    // descriptions added there would otherwise be missing from it.
    RebuildFeldDefinitionenIndex();
    addBuiltInFields();
    RebuildFeldDefinitionenIndex();
    // The values find their descriptions once every description is there.
    bindFields(Datenpool.Artikelliste.get());
    bindFields(Datenpool.Hauptcontainer.get());
    if (m.atLeast("2.21")) {
        // The number selects the length of a block of strings: 1 means 30, 2 means 34, anything
        // else none. The strings are not kept, only passed over to reach the next part.
        const qint32 n = m.reader->ReadInteger();
        const int texts = n == 1 ? 30 : n == 2 ? 34 : 0;
        for (int i = 0; i < texts; ++i)
            (void)m.reader->ReadString();
    }
    Datenpool.Reserve223 = m.atLeast("2.23") ? m.object() : nullptr;
    ensureList(Datenpool.Reserve223);
    if (m.atLeast("2.24")) {
        Datenpool.Hersteller = m.reader->ReadString();
        Datenpool.DateiTitel = m.reader->ReadString();
    } else {
        // Older files do not name these, so they are derived from the path: "abc/xyz.pl2" gives
        // Hersteller "abc" and DateiTitel "xyz".
        Datenpool.Hersteller = QFileInfo(QFileInfo(fileName).path()).fileName();
        Datenpool.DateiTitel = baseName(fileName);
    }
    Datenpool.Trenntexte = m.atLeast("2.28") ? m.object() : nullptr;
    ensureList(Datenpool.Trenntexte);
    // Covers files below 2.12, which have no pool among their main containers, and a last entry
    // that was not a TVubBase.
    if (!Datenpool.LeistungsPool)
        Datenpool.LeistungsPool = newLeistungsPool();
    // Every file is in: the index of the whole pool is fresh for the lookups.
    RebuildLeistungIndex();
    for (TVubBase* tree : {Datenpool.GlobaleVariantenlisten.get(), Datenpool.Artikelliste.get(), Datenpool.Hauptcontainer.get()}) {
        resolveArticles(tree);
        resolveFilterLinks(tree);
    }
    findModel(fileName);
    removeForeignParts(fileName);
    // Built once the parts of other models are gone, so it names no freed record.
    RebuildHerstellerArtikelIndex();
    Datenpool.GeladeneDatei = fileName;
    collectTextObjects(Datenpool.Texte.get(), Datenpool.Textobjekte);
    // A stable sort keeps objects that CompareName treats as equal in the order they have in the
    // tree.
    std::stable_sort(Datenpool.Textobjekte.begin(), Datenpool.Textobjekte.end(),
                     [](const TVubTextObjekt* a, const TVubTextObjekt* b) { return CompareName(a, b) < 0; });
    collectTopLeistungen(Datenpool.AllgemeinArtikelliste.get(), Datenpool.AllgemeinArtikelIndex);
    buildArtikelBaum();
    if (progress)
        progress(0, 0);
    applyLanguage(language);
    // Every variant of a global list belongs to it.
    for (int i = 0; i < Datenpool.GlobaleVariantenlisten->Count(); ++i)
        if (auto* list = dynamic_cast<TVubVariantList*>(Datenpool.GlobaleVariantenlisten->Items(i)))
            for (int j = 0; j < list->Count(); ++j)
                if (auto* v = dynamic_cast<TVubVariant*>(list->Items(j)))
                    v->VariantList = list;
    return true;
}

} // namespace

// Returns the first unit whose name matches in any case, or null when there is none or no script
// units are present. The pointer belongs to the pool and ends with the next load or reset.
TVubScriptUnit* FindScriptUnit(const QString& name)
{
    const TVubBase* units = Datenpool.ScriptUnits.get();
    for (int i = 0; units && i < units->Count(); ++i)
        if (auto* unit = dynamic_cast<TVubScriptUnit*>(units->Items(i)); unit && unit->Name.compare(name, Qt::CaseInsensitive) == 0)
            return unit;
    return nullptr;
}

// Compares as text, not as numbers. This gives the right order as long as versions have two digits
// after the point: "2.09" is below "2.10", but "2.9" would come out above "2.28".
int ComparePl2Version(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseSensitive);
}

// The exact name is tried first; only then is the folder listed and compared without regard to
// case. The returned path uses the spelling found on disk. A missing folder or file gives an empty
// string.
QString FindFileNoCase(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return QString();
}

// Collects the records of the articles in both indexes. A Leistung that stands in both is handled
// once through seen, so its records are not listed twice. The result holds plain pointers and must
// be rebuilt after any of these articles is deleted.
void RebuildHerstellerArtikelIndex()
{
    Datenpool.HerstellerArtikelIndex.clear();
    QSet<const TVubLeistung*> seen;
    for (const QList<TVubLeistung*>* index : {&Datenpool.ArtikelIndex, &Datenpool.LeistungsIndex})
        for (TVubLeistung* leistung : *index) {
            if (!leistung || !leistung->Herstellerartikel || seen.contains(leistung))
                continue;
            seen.insert(leistung);
            for (int i = 0; i < leistung->Herstellerartikel->Count(); ++i)
                if (auto* record = dynamic_cast<TVubHerstellerArtikelnummer*>(leistung->Herstellerartikel->Items(i)))
                    Datenpool.HerstellerArtikelIndex.append(record);
        }
}

void RebuildFeldDefinitionenIndex()
{
    auto& index = Datenpool.FeldDefinitionenNachLaenge;
    index.clear();
    for (int i = 0; Datenpool.FeldDefinitionen && i < Datenpool.FeldDefinitionen->Count(); ++i)
        if (auto* des = dynamic_cast<TVubIFFieldDes*>(Datenpool.FeldDefinitionen->Items(i)))
            index.append(des);
    // Longer names come first, so "Preiseinheit" stands before "Preis", a name it begins with.
    // Names of equal length keep their list order, which puts the main file's descriptions before
    // lent ones.
    std::stable_sort(index.begin(), index.end(),
                     [](const TVubIFFieldDes* a, const TVubIFFieldDes* b) { return a->Name.size() > b->Name.size(); });
}

void FreeDatenpool()
{
    ResetDatenpoolLists();
}

// Builds a pool with the layout a loaded file has: main containers for kinds 0 to 40 with their
// sub-containers, empty lists, and a model list with one variant. LoadPl2 also falls back to it
// after a failed load, so callers find usable lists either way.
void NewDatenpool()
{
    FreeDatenpool();
    Datenpool.Bilddefinitionen = std::make_unique<TVubBase>();
    Datenpool.AllgemeinBilddefinitionen = std::make_unique<TVubBase>();
    Datenpool.AllgemeinVariantenlisten = newGroup();
    Datenpool.GlobaleVariantenlisten = newGroup(QStringLiteral("Globale Variantenlisten"));
    Datenpool.Artikelliste = newGroup(QStringLiteral("Artikelliste"));
    Datenpool.AllgemeinArtikelliste = newGroup();
    Datenpool.Reserve223 = std::make_unique<TVubBase>();
    Datenpool.Titel = newGroup(QStringLiteral("Titel"));
    Datenpool.Dokumente = newGroup(QStringLiteral("Dokumente"));
    Datenpool.Hauptcontainer = std::make_unique<TVubBase>();
    for (int k = 0; k <= 40; ++k)
        Datenpool.Hauptcontainer->Add(newMainContainer(k, subContainerCount(k)));
    Datenpool.Texte = newGroup(QStringLiteral("Texte"));
    Datenpool.Austauschlisten = std::make_unique<TVubBase>();
    Datenpool.DatenpoolName.clear();
    Datenpool.Reserve204 = std::make_unique<TVubBase>();
    Datenpool.LeistungsPool = newLeistungsPool();
    Datenpool.ScriptUnits = std::make_unique<TVubBase>();
    Datenpool.Neigungsbereiche = std::make_unique<TVubBase>();
    Datenpool.Trenntexte = std::make_unique<TVubBase>();
    Datenpool.FeldDefinitionen = std::make_unique<TVubIFFieldDesList>();
    auto* modell = new TVubVariantList;
    modell->Name = QStringLiteral("Modell");
    auto* aktuell = new TVubVariant;
    aktuell->Name = QStringLiteral("AktuellesModell");
    aktuell->VariantList = modell;
    modell->Add(aktuell);
    // From here on the variant tree owns the list and its variant. Modell and AktuellesModell only
    // point into it.
    Datenpool.GlobaleVariantenlisten->Add(modell);
    Datenpool.Modell = modell;
    Datenpool.AktuellesModell = aktuell;
    RebuildFeldDefinitionenIndex();
}

// Returns true at once when the same path is already loaded, without looking at extraFile or
// language; force is needed to apply a change of those. Otherwise the old pool is gone as soon as
// loading starts and does not come back on failure.
bool LoadPl2(const QString& fileName, const QString& extraFile, const TPl2Progress& progress, bool force,
             const QString& language)
{
    if (fileName == Datenpool.GeladeneDatei && !force && !fileName.isEmpty())
        return true;
    // Basisverzeichnis becomes the part of the path before the layer folder, found in any case.
    // loadFiles builds the layer folder's path from it, so it must be set first. If the path does
    // not contain the folder, the earlier value stays.
    if (const qsizetype at = fileName.toUpper().indexOf(kLayerFolder.toUpper()); at >= 0)
        Datenpool.Basisverzeichnis = fileName.left(at);
    FreeDatenpool();
    Datenpool.Langtexte.reset();
    bool ok = false;
    // A cut or unreadable file is reported by an exception from deep inside the reading. Caught
    // here, it is logged and treated like any other failed load.
    try {
        ok = loadFiles(fileName, extraFile, progress, language);
    } catch (const std::exception& e) {
        WriteLog(QStringLiteral("LoadPl2: ") + fileName + QStringLiteral(": ") + QString::fromUtf8(e.what()), llFehler);
    }
    // Repeated here because an exception can leave loadFiles before its own clearing, and the
    // entries would then point into containers that NewDatenpool replaces.
    Datenpool.Zuordnungsindex.clear();
    if (!ok)
        NewDatenpool(); // a load that ends early leaves the empty pool
    return ok;
}
