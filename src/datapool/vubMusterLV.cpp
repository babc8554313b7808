/*
 * Turns a project into a sample LV and back, and reads and writes sample LVs as files. Of a
 * position only the pool file, the GUID of its Leistung and the variant index are kept; on the way
 * back each item gets its pool loaded, looks up the Leistung, sets its variants and has a new
 * position made. That path runs through shared state, the loaded pool and AktuellesProjekt, so the
 * project has to be set before an item creates its position.
 */
#include "datapool/vubMusterLV.h"

#include "datapool/vubAustausch.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLeistungswahl.h"
#include "datapool/vubLoader.h"
#include "datapool/vubLookups.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPool.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "datapool/vubVariants.h"
#include "project/DatenpoolAnbindung.h"
#include "project/Projekt.h"

#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "foundation/SysUtils.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtEndian>

QIV_DEFINE_CLASS(TVubMusterLV);
QIV_DEFINE_CLASS(TVubMusterLVItem);

TMusterLVPositionHook MusterLVPositionHook;

namespace {

// The position of the Leistung with the project's remembered choices; what the
// variant dialog answers is remembered for the next items of the sample LV.
TVubPosition* positionMitGewaehltenVarianten(TVubLeistung& leistung, TWerteTabelle& gewaehlt)
{
    // CreatePos works on a list while the project keeps a table, so the choices are converted
    // before the call and stored back after it, even when no position came of it.
    TVariantChoices keys = ChoicesOf(gewaehlt);
    TVubPosition* position = leistung.CreatePos(&keys, nullptr, nullptr, false, false, false, false);
    StoreChoices(keys, gewaehlt);
    return position;
}

// The layer folder of the base folder, with '/' and a trailing '/'.
QString layerFolder()
{
    // Load and Save take an empty result as "no layer folder" and leave the paths as they are.
    if (::Datenpool.Basisverzeichnis.isEmpty())
        return {};
    QString folder = JoinStoredPath(::Datenpool.Basisverzeichnis, SchichtenVerzeichnis);
    folder.replace(u'\\', u'/');
    // The trailing slash keeps the prefix tests exact: without it "D:/P/S" would also match
    // "D:/P/S2/a.pl2".
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// The header data, the same in both directions.
template <class From, class To>
void copyHeader(const From& from, To& to)
{
    to.Name = from.Name;
    to.Bauherr = from.Bauherr;
    to.Briefanrede = from.Briefanrede;
    to.Infotext = from.Infotext;
    to.Projektnummer = from.Projektnummer;
    to.Baustellenanschrift = from.Baustellenanschrift;
    to.Windlastzone = from.Windlastzone;
    to.Schneelastzone = from.Schneelastzone;
    to.HoeheUeberNN = from.HoeheUeberNN;
    to.GebaeudeHoehe = from.GebaeudeHoehe;
}

// A copy of the title without its positions.
TVubBase* emptyTitle(const TVubBase& titel)
{
    // The caller has to hand the copy to a container, which then owns it. Both callers skip the
    // title when Clone gives null.
    TVubBase* copy = titel.Clone();
    if (copy)
        copy->FreeChildren();
    return copy;
}

} // namespace

std::unique_ptr<TVubMusterLV> TVubMusterLV::CreateFromProjekt(TProjekt& projekt)
{
    auto muster = std::make_unique<TVubMusterLV>();
    copyHeader(projekt, *muster);
    const auto hasEntries = [](const std::unique_ptr<TVubContainer>& c) { return c && c->Count() > 0; };
    // Without titles the result would be empty, so they are built first if the project has
    // positions in its other containers. The project passed in can therefore change.
    if (!hasEntries(projekt.LVTitel) && (hasEntries(projekt.Positionsgruppen) || hasEntries(projekt.AllgemeinePositionen)))
        projekt.BuildLVTitel();
    for (int i = 0; projekt.LVTitel && i < projekt.LVTitel->Count(); ++i) {
        const auto* titel = dynamic_cast<const TVubTitel*>(projekt.LVTitel->Items(i));
        if (!titel)
            continue;
        TVubBase* copy = emptyTitle(*titel);
        if (!copy)
            continue;
        // The copy is added before it is filled, so it already has an owner if a later step
        // throws.
        muster->Add(copy);
        for (int k = 0; k < titel->Count(); ++k)
            if (const auto* position = dynamic_cast<const TVubPosition*>(titel->Items(k)))
                copy->Add(TVubMusterLVItem::CreateFromPosition(*position).release());
    }
    return muster;
}

std::unique_ptr<TProjekt> TVubMusterLV::CreateProjekt() const
{
    auto projekt = std::make_unique<TProjekt>();
    // CreatePosition returns null without a current project and takes the remembered choices from
    // it, so this has to come before the loop. The pointer stays set on return, when the caller
    // owns the project.
    AktuellesProjekt = projekt.get();
    copyHeader(*this, *projekt);
    if (!projekt->Positionsgruppen)
        projekt->Positionsgruppen = NewVubContainer();
    for (int i = 0; i < Count(); ++i) {
        const auto* titel = dynamic_cast<const TVubTitel*>(Items(i));
        if (!titel)
            continue;
        TVubBase* copy = emptyTitle(*titel);
        if (!copy)
            continue;
        projekt->Positionsgruppen->Add(copy);
        // An item whose pool or Leistung cannot be found yields no position and is left out; its
        // title stays, even if it ends up empty.
        for (int k = 0; k < titel->Count(); ++k)
            if (const auto* item = dynamic_cast<const TVubMusterLVItem*>(titel->Items(k)))
                if (TVubPosition* position = item->CreatePosition())
                    copy->Add(position);
    }
    return projekt;
}

void TVubMusterLV::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 version = GetClassVersion(StaticClass);
    Name = reader.ReadString();
    if (version >= 1) {
        Bauherr = reader.ReadString();
        Briefanrede = reader.ReadString();
    } else {
        // Class version 0 holds four strings where later ones hold two. The first three are joined
        // without a separator ("A", "B", "C" give "ABC"); the fourth is read only to bring the
        // stream to Infotext.
        Bauherr = reader.ReadString();
        Bauherr += reader.ReadString();
        Bauherr += reader.ReadString();
        (void)reader.ReadString();
        Briefanrede.clear();
    }
    Infotext = reader.ReadString();
    Projektnummer = reader.ReadString();
    Baustellenanschrift = reader.ReadString();
    Windlastzone = reader.ReadInteger();
    Schneelastzone = reader.ReadInteger();
    HoeheUeberNN = reader.ReadInteger();
    GebaeudeHoehe = reader.ReadDouble();
}

void TVubMusterLV::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    // The order has to match the reading order in Load for version 1 and above. A new or moved
    // field needs a higher ClassVersion and a branch there, or existing files are read out of
    // step.
    for (const QString* text : {&Name, &Bauherr, &Briefanrede, &Infotext, &Projektnummer, &Baustellenanschrift})
        writer.WriteString(*text);
    writer.WriteInteger(Windlastzone);
    writer.WriteInteger(Schneelastzone);
    writer.WriteInteger(HoeheUeberNN);
    writer.WriteDouble(GebaeudeHoehe);
}

bool TVubMusterLVItem::Init()
{
    if (!inherited::Init())
        return false;
    // Inside this class Datenpool is the item's own file path and hides the global pool, which is
    // reached as ::Datenpool.
    Datenpool.clear();
    LeistungGUID = TGUID();
    Variantenindex = -1;
    return true;
}

void TVubMusterLVItem::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Datenpool = reader.ReadString();
    LeistungGUID = ReadGUID(reader);
    // The index is stored as eight bytes in little-endian order, whatever the machine, just as
    // Save writes it.
    const QByteArray bytes = reader.ReadBytes(8);
    Variantenindex = qFromLittleEndian<qint64>(bytes.constData());
    const QString folder = layerFolder();
    QString stored = Datenpool;
    stored.replace(u'\\', u'/');
    // The folder is put in front only of a relative path that IsSafeStoredPath accepts: with
    // "D:/P/S/" the stored "a\b.pl2" becomes "D:/P/S/a/b.pl2". Any other path stays exactly as it
    // was read, backslashes included.
    if (!folder.isEmpty() && !Datenpool.isEmpty() && !stored.startsWith(folder, Qt::CaseInsensitive) &&
        !QDir::isAbsolutePath(stored) && IsSafeStoredPath(stored))
        Datenpool = folder + stored;
}

void TVubMusterLVItem::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    const QString folder = layerFolder();
    QString stored = Datenpool;
    stored.replace(u'\\', u'/');
    // The reverse of Load: "D:/P/S/a/b.pl2" is written as "a/b.pl2", so the file still fits when
    // the base folder is a different one. A path outside the layer folder is written unchanged.
    writer.WriteString(!folder.isEmpty() && stored.startsWith(folder, Qt::CaseInsensitive) ? stored.mid(folder.size())
                                                                                             : Datenpool);
    WriteGUID(writer, LeistungGUID);
    char bytes[8];
    qToLittleEndian(Variantenindex, bytes);
    writer.WriteBuffer(bytes, 8);
}

std::unique_ptr<TVubMusterLVItem> TVubMusterLVItem::CreateFromPosition(const TVubPosition& position)
{
    auto item = std::make_unique<TVubMusterLVItem>();
    item->Datenpool = position.Datenpool;
    item->LeistungGUID = position.LeistungGUID;
    item->Variantenindex = position.Variantenindex;
    return item;
}

TVubPosition* TVubMusterLVItem::CreatePosition() const
{
    // Consecutive items of one pool load it once. An item from another file replaces the pool, so
    // no pointer to a Leistung may be kept from one item to the next.
    if (Datenpool != ::Datenpool.GeladeneDatei && !LoadPl2(Datenpool))
        return nullptr;
    TVubLeistung* leistung = FindLeistungByGUID(LeistungGUID);
    if (!leistung)
        return nullptr;
    // Items can share one Leistung object, so what an earlier item chose is cleared before the
    // stored index sets the variants.
    leistung->ResetVarianten();
    leistung->ResetVariantenlisten();
    leistung->SetVariantenindex(Variantenindex);
    // The selection flags sit on the variants themselves. All are cleared before the chosen ones
    // are set, otherwise the choice of an earlier item would stay marked beside the new one.
    for (TVubVariantList* list : leistung->VariantLists)
        for (int i = 0; list && i < list->Count(); ++i)
            if (auto* variant = dynamic_cast<TVubVariant*>(list->Items(i)))
                variant->SetFlag(vbfSelected, false);
    for (TVubVariant* variant : leistung->ChosenVariants)
        if (variant)
            variant->SetFlag(vbfSelected, true);
    if (!AktuellesProjekt)
        return nullptr;
    // An installed hook replaces the default way completely, including the storing of choices.
    // Both get the prepared Leistung and the project's table.
    TVubPosition* position = MusterLVPositionHook
                                 ? MusterLVPositionHook(*leistung, AktuellesProjekt->GewaehlteVarianten)
                                 : positionMitGewaehltenVarianten(*leistung, AktuellesProjekt->GewaehlteVarianten);
    // The item keeps no quantity, so every new position starts with 1.
    if (position)
        position->SetMenge(1);
    return position;
}

namespace {

// Being noreturn lets LoadMusterLVFile end its catch block without a return value.
[[noreturn]] void keinMusterLV(const QString& what)
{
    throw EReadError(Format(Translate(QStringLiteral("%s ist keine lesbare Muster LV Datei.")), {what}));
}

} // namespace

std::unique_ptr<TVubMusterLV> ReadMusterLV(QIODevice& device)
{
    std::unique_ptr<TVubMusterLV> lv;
    try {
        TQivWriteReader reader(&device, false);
        reader.RaiseErrors = true;
        lv = ReadOwnedObject<TVubMusterLV>(reader);
    } catch (const std::exception& e) {
        // The cause goes to the log only; the caller gets the same EReadError whether reading
        // threw or gave no object.
        WriteLog(QStringLiteral("ReadMusterLV: ") + QString::fromUtf8(e.what()));
        lv.reset();
    }
    if (!lv)
        keinMusterLV(Translate(QStringLiteral("Die Datei")));
    // Whatever is not a title, or not an item below a title, is removed here. The conversion to a
    // project would skip such objects, but a later save would write them out again.
    lv->FreeThat([](TQivPersistent* child) { return !dynamic_cast<TVubTitel*>(child); });
    for (int i = 0; i < lv->Count(); ++i)
        if (TQivPersistent* titel = lv->Items(i))
            titel->FreeThat([](TQivPersistent* child) { return !dynamic_cast<TVubMusterLVItem*>(child); });
    return lv;
}

std::unique_ptr<TVubMusterLV> LoadMusterLVFile(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw EReadError(Format(Translate(QStringLiteral("Die Muster LV Datei %s kann nicht geöffnet werden.")), {file}));
    // ReadMusterLV knows only the device, so its error is replaced by one that names the file.
    try {
        return ReadMusterLV(f);
    } catch (const EReadError&) {
        keinMusterLV(file);
    }
}

void SaveMusterLVFile(TVubMusterLV& lv, const QString& file)
{
    QByteArray bytes;
    {
        // The LV is written to memory first, so an exception while writing leaves the existing
        // file untouched. The block ends the writer and the buffer before the bytes are used.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TQivWriteReader writer(&buffer, false);
        writer.WriteObject(&lv);
    }
    SaveFileAtomically(file, bytes);
}
