/*
 * Reads the discount store from a binary stream, brings its owners and groups in line with an XML
 * catalogue, and answers which discount applies to a Leistung of the loaded pool. The store holds
 * suppliers, makers and dealers; an owner holds groups, and a maker's group holds links with a
 * discount per supplier. The stream carries such a link only as a GUID, so the pointers are
 * resolved once suppliers and makers are both read. A lookup loads the store on demand for the
 * current base folder, picks the maker or dealer list by mode, finds the owner by the loaded
 * file's path and asks its group. AktuellerLieferant points into the store and has to be cleared
 * before the store is replaced.
 */
#include "datapool/RabattgruppentypesU.h"

#include "datapool/vubLeistung.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPool.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QIV_DEFINE_CLASS(TVubLieferant);
QIV_DEFINE_CLASS(TVubLieferantenListe);
QIV_DEFINE_CLASS(TVubLieferantenLink);
QIV_DEFINE_CLASS(TVubSimpleRabattgruppe);
QIV_DEFINE_CLASS(TVubHerstellerRabattGruppe);
QIV_DEFINE_CLASS(TVubRabattgruppenOwner);
QIV_DEFINE_CLASS(TVubHersteller);
QIV_DEFINE_CLASS(TVubRabattgruppenOwnerList);
QIV_DEFINE_CLASS(TVubHerstellerList);
QIV_DEFINE_CLASS(TVubRabattgruppen);

std::unique_ptr<TVubRabattgruppen> Rabattgruppen;
// Not owning: the supplier belongs to Rabattgruppen->Lieferanten and dies with the store.
TVubLieferant* AktuellerLieferant = nullptr;

namespace {

// The base folder the store was last loaded for; empty before any load.
QString gGeladenFuer;
// Set even when reading failed, so that a damaged file is not read and logged again at every
// lookup.
bool gGeladen = false;

// The stream is read whole; a store of discount groups is small.
constexpr qint64 kMaxDatBytes = qint64(64) * 1024 * 1024;

// Marks the object as modified only when the value really changes; writing back an equal value
// leaves the flag alone.
template <class T>
void setField(TVubBase& object, T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    object.SetModified(true);
}

QString percent(double value) { return Format(QStringLiteral("%.3f"), {value}); }

// Children of another class are skipped. The count is read again on each pass, but an action that
// removes children would make the loop miss the one that moves up.
template <class T, class F>
void forEachOf(const TVubBase& list, F action)
{
    for (int i = 0; i < list.Count(); ++i)
        if (auto* item = dynamic_cast<T*>(list.Items(i)))
            action(item);
}

// Path and name of an owner as pool files name them: '/' as separator.
QString normalisedPath(QString path) { return path.replace(u'\\', u'/'); }

} // namespace

// --- TVubLieferant ---

TVubLieferant::TVubLieferant() : GUID(std::make_unique<TVubGUID>()) {}

bool TVubLieferant::Init()
{
    if (!inherited::Init())
        return false;
    GUID = std::make_unique<TVubGUID>();
    return true;
}

// Name and GUID object must be read in the order in which Save writes them.
void TVubLieferant::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Name = reader.ReadString();
    GUID = ReadOwned<TVubGUID>(reader);
    if (!GUID) {
        // A supplier without its GUID object cannot be linked to.
        GUID = std::make_unique<TVubGUID>();
        GUID->GUID = TGUID{};
    }
    // The setters and reads before this may have touched the flag; an object fresh from the stream
    // counts as unmodified.
    SetModified(false);
}

void TVubLieferant::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteString(Name);
    writer.WriteObject(GUID.get());
}

// Column -1 gives the same text as column 0; other columns are empty for a supplier.
QString TVubLieferant::GetText(int index) const { return index <= 0 ? Name : QString(); }

void TVubLieferant::SetPropertyValue(int index, const QString& value)
{
    if (index <= 0)
        setField(*this, Name, value);
}

QString TVubLieferantenListe::GetText(int index) const
{
    return index <= 0 ? Translate(QStringLiteral("Lieferanten")) : QString();
}

// --- TVubLieferantenLink ---

bool TVubLieferantenLink::Init()
{
    if (!inherited::Init())
        return false;
    LieferantGUID = TGUID{};
    Lieferant = nullptr;
    Rabatt = 0;
    return true;
}

void TVubLieferantenLink::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Rabatt = reader.ReadDouble();
    LieferantGUID = ReadGUID(reader);
    // The stream holds no pointer. Until ResolveLinks has run, the link knows its supplier only by
    // LieferantGUID.
    Lieferant = nullptr;
    SetModified(false);
}

void TVubLieferantenLink::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteDouble(Rabatt);
    // The GUID is taken from the resolved supplier and not from LieferantGUID, so links have to be
    // resolved before the store is saved.
    WriteGUID(writer, Lieferant ? Lieferant->GUID->GUID : TGUID{});
}

QString TVubLieferantenLink::GetText(int index) const
{
    // The columns match those of the groups above the links: the name in -1 and 0, the discount in
    // 3.
    if (index == -1 || index == 0)
        return Lieferant ? Lieferant->GetText(0) : QString();
    return index == 3 ? percent(Rabatt) : QString();
}

void TVubLieferantenLink::SetPropertyValue(int index, const QString& value)
{
    if (index == 3)
        setField(*this, Rabatt, StrToFloat(value));
}

// --- discount groups ---

void TVubSimpleRabattgruppe::Load(TQivWriteReader& reader)
{
    // The three texts have the same type, so a changed order would not fail but silently swap
    // them; keep it equal to the order in Save.
    inherited::Load(reader);
    Rabattgruppenbezeichnung = reader.ReadString();
    Rabattkennzeichen = reader.ReadString();
    Rabattgruppe = reader.ReadString();
    Rabatt = reader.ReadDouble();
    SetModified(false);
}

void TVubSimpleRabattgruppe::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteString(Rabattgruppenbezeichnung);
    writer.WriteString(Rabattkennzeichen);
    writer.WriteString(Rabattgruppe);
    writer.WriteDouble(Rabatt);
}

QString TVubSimpleRabattgruppe::GetText(int index) const
{
    switch (index) {
    case -1:
    case 0:
        return Rabattgruppenbezeichnung.isEmpty() ? Translate(QStringLiteral("(leer)")) : Rabattgruppenbezeichnung;
    case 1:
        return Rabattgruppe;
    case 2:
        return Rabattkennzeichen;
    case 3:
        // Goes through the virtual GetRabatt, so a maker's group answers with its own override
        // here.
        return percent(GetRabatt(nullptr));
    default:
        return {};
    }
}

void TVubSimpleRabattgruppe::SetPropertyValue(int index, const QString& value)
{
    // Only the discount can be edited; name, code and mark come from the catalogue and are
    // refreshed by MergeXml.
    if (index == 3)
        SetRabatt(nullptr, StrToFloat(value));
}

double TVubSimpleRabattgruppe::GetRabatt(const TVubLieferant*) const { return Rabatt; }

void TVubSimpleRabattgruppe::SetRabatt(TVubLieferant*, double wert) { setField(*this, Rabatt, wert); }

// The first link to the supplier wins, otherwise the group's own discount counts. With Rabatt 10
// and one link of 15 to supplier A, A gets 15 and a supplier B without a link gets 10. Suppliers
// are compared by pointer, so the argument must come from the same store and the links must be
// resolved.
double TVubHerstellerRabattGruppe::GetRabatt(const TVubLieferant* lieferant) const
{
    for (int i = 0; i < Count(); ++i)
        if (auto* link = dynamic_cast<TVubLieferantenLink*>(Items(i)); link && link->Lieferant == lieferant)
            return link->Rabatt;
    return Rabatt;
}

// Without a supplier the group's own discount is set. With one, only that supplier's link is
// changed or created: in a group with Rabatt 10, setting 15 for A leaves 10 for suppliers that
// have no link.
void TVubHerstellerRabattGruppe::SetRabatt(TVubLieferant* lieferant, double wert)
{
    if (!lieferant) {
        inherited::SetRabatt(nullptr, wert);
        return;
    }
    for (int i = 0; i < Count(); ++i)
        if (auto* link = dynamic_cast<TVubLieferantenLink*>(Items(i)); link && link->Lieferant == lieferant) {
            // The flag is set on the link that changed, not on the group.
            setField(*link, link->Rabatt, wert);
            return;
        }
    auto* link = new TVubLieferantenLink;
    link->Lieferant = lieferant;
    // Kept beside the pointer so that a later ResolveLinks finds the same supplier again.
    link->LieferantGUID = lieferant->GUID->GUID;
    link->Rabatt = wert;
    Add(link);
    SetModified(true);
}

void TVubHerstellerRabattGruppe::ResolveLinks(const TVubBase& lieferanten)
{
    forEachOf<TVubLieferantenLink>(*this, [&](TVubLieferantenLink* link) {
        // Cleared first, so a link whose GUID matches no supplier ends up with none instead of an
        // old pointer. It also lets the loop stop at the first match.
        link->Lieferant = nullptr;
        for (int i = 0; i < lieferanten.Count() && !link->Lieferant; ++i)
            if (auto* l = dynamic_cast<TVubLieferant*>(lieferanten.Items(i)); l && l->GUID->GUID == link->LieferantGUID)
                link->Lieferant = l;
    });
}

// --- owners ---

void TVubRabattgruppenOwner::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Path = reader.ReadString();
    PL2Name = reader.ReadString();
    Name = reader.ReadString();
    SetModified(false);
}

void TVubRabattgruppenOwner::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteString(Path);
    writer.WriteString(PL2Name);
    writer.WriteString(Name);
}

QString TVubRabattgruppenOwner::GetText(int index) const { return index <= 0 ? Name : QString(); }

// The code is compared without regard to case and the first match in list order decides, even when
// its discount is 0. An unknown code gives 0 as well, so the caller cannot tell the two apart.
double TVubRabattgruppenOwner::GetRabatt(const QString& gruppe, const TVubLieferant* lieferant) const
{
    for (int i = 0; i < Count(); ++i)
        if (auto* g = dynamic_cast<TVubSimpleRabattgruppe*>(Items(i));
            g && g->Rabattgruppe.compare(gruppe, Qt::CaseInsensitive) == 0)
            return g->GetRabatt(lieferant);
    return 0;
}

// Exact, unlike GetRabatt, because merging treats codes that differ only in case as separate
// groups.
TVubSimpleRabattgruppe* TVubRabattgruppenOwner::FindGruppe(const QString& gruppe) const
{
    for (int i = 0; i < Count(); ++i)
        if (auto* g = dynamic_cast<TVubSimpleRabattgruppe*>(Items(i)); g && g->Rabattgruppe == gruppe)
            return g;
    return nullptr;
}

QString TVubRabattgruppenOwnerList::GetText(int index) const
{
    return index <= 0 ? Translate(QStringLiteral("Händler")) : QString();
}

TVubRabattgruppenOwner* TVubRabattgruppenOwnerList::FindOwner(const QString& path, const QString& pl2Name) const
{
    for (int i = 0; i < Count(); ++i)
        if (auto* o = dynamic_cast<TVubRabattgruppenOwner*>(Items(i)); o && o->Path == path && o->PL2Name == pl2Name)
            return o;
    return nullptr;
}

QString TVubHerstellerList::GetText(int index) const
{
    return index <= 0 ? Translate(QStringLiteral("Hersteller")) : QString();
}

// --- the store ---

TVubRabattgruppen::TVubRabattgruppen() { setDefaults(); }

// Also frees the lists held before. Pointers to their suppliers, AktuellerLieferant among them,
// must not be used after Init.
void TVubRabattgruppen::setDefaults()
{
    Hersteller = std::make_unique<TVubHerstellerList>();
    Haendler = std::make_unique<TVubRabattgruppenOwnerList>();
    Lieferanten = std::make_unique<TVubLieferantenListe>();
}

bool TVubRabattgruppen::Init()
{
    if (!inherited::Init())
        return false;
    setDefaults();
    return true;
}

void TVubRabattgruppen::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Lieferanten = ReadOwned<TVubLieferantenListe>(reader);
    Hersteller = ReadOwned<TVubHerstellerList>(reader);
    Haendler = ReadOwned<TVubRabattgruppenOwnerList>(reader);
    // A list of another class is dropped; the store keeps an empty one.
    if (!Lieferanten)
        Lieferanten = std::make_unique<TVubLieferantenListe>();
    if (!Hersteller)
        Hersteller = std::make_unique<TVubHerstellerList>();
    if (!Haendler)
        Haendler = std::make_unique<TVubRabattgruppenOwnerList>();
    // Needs suppliers and makers both in place, hence after the three reads and their
    // replacements. Dealers are left out: their groups, as MergeXml creates them, have one
    // discount and no supplier links.
    forEachOf<TVubRabattgruppenOwner>(*Hersteller, [&](TVubRabattgruppenOwner* owner) {
        forEachOf<TVubHerstellerRabattGruppe>(*owner, [&](TVubHerstellerRabattGruppe* g) { g->ResolveLinks(*Lieferanten); });
    });
    SetModified(false);
}

void TVubRabattgruppen::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteObject(Lieferanten.get());
    writer.WriteObject(Hersteller.get());
    writer.WriteObject(Haendler.get());
}

namespace {

// A missing attribute reads as an empty text, so it compares equal to an empty field.
QString attr(pugi::xml_node node, const char* name) { return QString::fromUtf8(node.attribute(name).as_string()); }

// Frees the owners that the element does not name, and in the remaining ones the groups whose code
// is gone. The predicates return true for what is to be freed; children of an unexpected class are
// kept.
void removeMissing(TVubRabattgruppenOwnerList& list, pugi::xml_node element)
{
    list.FreeThat([&](TQivPersistent* item) {
        auto* owner = dynamic_cast<TVubRabattgruppenOwner*>(item);
        if (!owner)
            return false;
        pugi::xml_node match;
        for (pugi::xml_node e : element.children())
            if (e.type() == pugi::node_element && attr(e, "Path") == owner->Path && attr(e, "PL2Name") == owner->PL2Name) {
                match = e;
                break;
            }
        // A default-constructed node counts as false, which here means that no element had this
        // path and name.
        if (!match)
            return true;
        // The owner stays, so its groups are checked one by one. With groups A and B in the store
        // and B and C in the catalogue, A goes here, B keeps its discount, and C is added later by
        // addAndUpdate.
        owner->FreeThat([&](TQivPersistent* groupItem) {
            auto* g = dynamic_cast<TVubSimpleRabattgruppe*>(groupItem);
            if (!g)
                return false;
            for (pugi::xml_node ge : match.children())
                if (ge.type() == pugi::node_element && attr(ge, "Rabattgruppe") == g->Rabattgruppe)
                    return false;
            return true;
        });
        return false;
    });
}

// The flag makers selects the classes to create, since only a maker's group can hold supplier
// links. Two elements with the same path and file name end up in one owner, because the second
// finds what the first added.
void addAndUpdate(TVubRabattgruppenOwnerList& list, pugi::xml_node element, bool makers)
{
    for (pugi::xml_node e : element.children()) {
        if (e.type() != pugi::node_element)
            continue;
        const QString path = attr(e, "Path");
        const QString pl2Name = attr(e, "PL2Name");
        TVubRabattgruppenOwner* owner = list.FindOwner(path, pl2Name);
        if (!owner) {
            owner = makers ? new TVubHersteller : new TVubRabattgruppenOwner;
            owner->Path = path;
            owner->PL2Name = pl2Name;
            // Set only on creation; an owner already in the store keeps its name.
            owner->Name = attr(e, "Name");
            list.Add(owner);
        }
        for (pugi::xml_node ge : e.children()) {
            if (ge.type() != pugi::node_element)
                continue;
            const QString code = attr(ge, "Rabattgruppe");
            TVubSimpleRabattgruppe* g = owner->FindGruppe(code);
            if (!g) {
                g = makers ? new TVubHerstellerRabattGruppe : new TVubSimpleRabattgruppe;
                owner->Add(g);
            }
            // Rabatt is deliberately absent from these assignments: a known group keeps the
            // discount from the store, a new one starts at 0. The fields are written directly and
            // not through setField, so refreshing them does not itself mark the group as modified.
            g->Rabattgruppe = code;
            g->Rabattkennzeichen = attr(ge, "Rabattkennzeichen");
            g->Rabattgruppenbezeichnung = attr(ge, "Rabattgruppenbezeichnung");
        }
    }
}

} // namespace

// A section missing from the catalogue leaves its list untouched, whereas a section that is
// present but empty removes the owners of that list. A removed group takes its discount and its
// supplier links with it.
void TVubRabattgruppen::MergeXml(pugi::xml_node root)
{
    const pugi::xml_node hersteller = root.child("Hersteller");
    const pugi::xml_node haendler = root.child("Haendler");
    if (hersteller)
        removeMissing(*Hersteller, hersteller);
    if (haendler)
        removeMissing(*Haendler, haendler);
    if (hersteller)
        addAndUpdate(*Hersteller, hersteller, true);
    if (haendler)
        addAndUpdate(*Haendler, haendler, false);
}

// --- loading and lookup ---

std::unique_ptr<TVubRabattgruppen> ReadRabattgruppen(QIODevice& device, const QString& name)
{
    // Checked before the reader is created, so an oversized file costs no memory.
    if (device.size() > kMaxDatBytes) {
        WriteLog(QStringLiteral("Rabattgruppen: ") + name + QStringLiteral(": Datei zu groß"), llFehler);
        return nullptr;
    }
    try {
        TQivWriteReader reader(&device, false);
        // Read errors then arrive as exceptions and end in the handler below, which logs them and
        // gives no store.
        reader.RaiseErrors = true;
        std::unique_ptr<TQivPersistent> object(reader.ReadObject());
        // Ownership moves only after the cast has succeeded; an object of another class is freed
        // by its unique_ptr.
        if (auto* store = dynamic_cast<TVubRabattgruppen*>(object.get())) {
            object.release();
            return std::unique_ptr<TVubRabattgruppen>(store);
        }
        WriteLog(QStringLiteral("Rabattgruppen: ") + name + QStringLiteral(": keine Rabattgruppen"), llFehler);
    } catch (const std::exception& e) {
        WriteLog(QStringLiteral("Rabattgruppen: ") + name + QStringLiteral(": ") + QString::fromUtf8(e.what()), llFehler);
    }
    return nullptr;
}

namespace {

// The layer folder of the base folder, with '/'; empty without a base folder.
QString layerFolder()
{
    if (Datenpool.Basisverzeichnis.isEmpty())
        return {};
    return QDir::cleanPath(normalisedPath(JoinStoredPath(Datenpool.Basisverzeichnis, SchichtenVerzeichnis)));
}

// The file of that name in the folder, found without regard to case.
QString findInFolder(const QString& folder, const QString& name)
{
    // QDir matches name filters without regard to case unless told otherwise. If several names
    // differ only in case, the first in QDir's sort order is taken.
    const QStringList found = QDir(folder).entryList({name}, QDir::Files);
    return found.isEmpty() ? QString() : QDir(folder).filePath(found.first());
}

std::unique_ptr<TVubRabattgruppen> readStore(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        WriteLog(QStringLiteral("Rabattgruppen: ") + file + QStringLiteral(": Datei nicht lesbar"), llFehler);
        return nullptr;
    }
    return ReadRabattgruppen(f, file);
}

} // namespace

// Reloads unconditionally. The stream comes first and the catalogue is merged over it, so
// discounts come from the former and the set of owners and groups from the latter.
void LoadRabattgruppen()
{
    // The supplier in use points into the old store.
    if (AktuellerLieferant)
        WriteLog(QStringLiteral("Rabattgruppen: neu geladen, Lieferant \"") + AktuellerLieferant->Name
                     + QStringLiteral("\" nicht mehr in Gebrauch"),
                 llInfo);
    // Must precede the reset, which frees the supplier it points to; the name for the log is read
    // before both.
    AktuellerLieferant = nullptr;
    Rabattgruppen.reset();
    // Both marks are set before any early return, so every outcome counts as loaded for this
    // folder.
    gGeladen = true;
    gGeladenFuer = Datenpool.Basisverzeichnis;
    const QString folder = layerFolder();
    if (folder.isEmpty()) {
        Rabattgruppen = std::make_unique<TVubRabattgruppen>();
        return;
    }
    const QString dat = findInFolder(folder, QStringLiteral("Rabattgruppen.dat"));
    if (!dat.isEmpty())
        Rabattgruppen = readStore(dat);
    // An empty store replaces a missing or damaged one, so the catalogue can still be merged; its
    // groups then all start with discount 0.
    if (!Rabattgruppen)
        Rabattgruppen = std::make_unique<TVubRabattgruppen>();
    const QString xml = findInFolder(folder, QStringLiteral("Rabattgruppen.xml"));
    if (xml.isEmpty())
        return;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(QFile::encodeName(xml).constData());
    if (!parsed) {
        WriteLog(QStringLiteral("Rabattgruppen: ") + xml + QStringLiteral(": kein gültiges XML: ")
                     + QString::fromUtf8(parsed.description()),
                 llFehler);
        // The store stays as the stream gave it, without any merge.
        return;
    }
    Rabattgruppen->MergeXml(doc.document_element());
}

void EnsureRabattgruppen()
{
    // Without a base folder a store loaded earlier stays as it is, and before the first load there
    // is none; callers have to check for that.
    if (Datenpool.Basisverzeichnis.isEmpty())
        return;
    if (!gGeladen || gGeladenFuer != Datenpool.Basisverzeichnis)
        LoadRabattgruppen();
}

// Besides returning the discount this may load the store and change AktuellerLieferant. It gives 0
// when there is no store, no owner for the loaded file or no group with the code.
double GetRabattFuerLeistung(TVubLeistung& leistung)
{
    EnsureRabattgruppen();
    if (!Rabattgruppen)
        return 0;
    const bool haendlerModus = Datenpool.Eindeckungswerte[17] == 1.0;
    if (haendlerModus) {
        // Dealer groups of the simple class ignore the supplier, so none is in use in this mode.
        AktuellerLieferant = nullptr;
    } else if (Rabattgruppen->Lieferanten->Count() == 1) {
        // A single supplier is chosen automatically. With none or several, the choice made earlier
        // stays in force.
        AktuellerLieferant = dynamic_cast<TVubLieferant*>(Rabattgruppen->Lieferanten->Items(0));
    }
    const QString gruppe = leistung.GetFeldwert(QStringLiteral("IF.Rabattgruppe"), false, false, false);

    // The folder of the loaded file below the layer folder, with '/'.
    const QString datei = normalisedPath(Datenpool.GeladeneDatei);
    // The prefix is cut by length, not compared, so the loaded path has to begin with these two
    // texts. If they have 7 and 10 characters and the last '/' is at index 25, left(26).mid(17)
    // leaves 9 characters, the closing '/' included. An owner's Path must therefore end with a
    // separator too.
    const qsizetype cut = Datenpool.Basisverzeichnis.size() + SchichtenVerzeichnis.size();
    const qsizetype slash = datei.lastIndexOf(u'/');
    const QString pfad = datei.left(slash + 1).mid(cut);
    const QString name = datei.mid(slash + 1);
    // Both branches are lvalues of the common base class, so the reference binds to the list
    // itself and nothing is copied.
    const TVubRabattgruppenOwnerList& owners =
        haendlerModus ? *Rabattgruppen->Haendler : static_cast<const TVubRabattgruppenOwnerList&>(*Rabattgruppen->Hersteller);
    // More lenient than FindOwner: case and the kind of separator do not matter, so "Dach\Nord\"
    // matches "dach/nord/". The first matching owner answers, even if it lacks the group.
    for (int i = 0; i < owners.Count(); ++i)
        if (auto* o = dynamic_cast<TVubRabattgruppenOwner*>(owners.Items(i));
            o && normalisedPath(o->Path).compare(pfad, Qt::CaseInsensitive) == 0
            && o->PL2Name.compare(name, Qt::CaseInsensitive) == 0)
            return o->GetRabatt(gruppe, AktuellerLieferant);
    return 0;
}

// Does not load the store itself; EnsureRabattgruppen has to run first. An entry of another class
// also gives none.
TVubLieferant* GetLieferant(int index)
{
    if (!Rabattgruppen || index < 0 || index >= Rabattgruppen->Lieferanten->Count())
        return nullptr;
    return dynamic_cast<TVubLieferant*>(Rabattgruppen->Lieferanten->Items(index));
}

QString AktuellerLieferantName() { return AktuellerLieferant ? AktuellerLieferant->Name : QString(); }

// Must run before a store is read, since the reader creates objects from the registered classes. A
// new class that can occur in the stream belongs in this list.
void RabattgruppentypesInitialization()
{
    RegisterStreamClass(TVubHersteller::StaticClass);
    RegisterStreamClass(TVubHerstellerRabattGruppe::StaticClass);
    RegisterStreamClass(TVubLieferant::StaticClass);
    RegisterStreamClass(TVubLieferantenLink::StaticClass);
    RegisterStreamClass(TVubLieferantenListe::StaticClass);
    RegisterStreamClass(TVubRabattgruppen::StaticClass);
    RegisterStreamClass(TVubRabattgruppenOwner::StaticClass);
    RegisterStreamClass(TVubRabattgruppenOwnerList::StaticClass);
    RegisterStreamClass(TVubHerstellerList::StaticClass);
    RegisterStreamClass(TVubSimpleRabattgruppe::StaticClass);
    // Puts the globals into their unloaded state, so initialising again also drops a store that is
    // still held.
    RabattgruppentypesFinalization();
}

void RabattgruppentypesFinalization()
{
    // Cleared before the store that owns the supplier is freed. With the marks reset as well, the
    // next EnsureRabattgruppen with a base folder loads again.
    AktuellerLieferant = nullptr;
    Rabattgruppen.reset();
    gGeladen = false;
    gGeladenFuer.clear();
}
