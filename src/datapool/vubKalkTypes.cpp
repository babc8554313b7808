/*
 * Keeps two sorted lists, saved times by GUID text and saved prices by article key, along with how
 * entries are stored and the globals that hold both lists. Lookup and insertion share one binary
 * search: a hit updates the existing entry in place, and a miss gives the index at which a new
 * entry keeps the order. Each entry must read its fields in the order it writes them. A stored
 * pair of lists is first read into locals, so a failed read leaves the globals alone.
 */
#include "datapool/vubKalkTypes.h"

#include "foundation/Logfile.h"

#include <QFile>

QIV_DEFINE_CLASS(TVubLstKalkSave);
QIV_DEFINE_CLASS(TVubArtikelSave);
QIV_DEFINE_CLASS(TVubSaveArtikelList);
QIV_DEFINE_CLASS(TVubSaveLstKalkList);

std::unique_ptr<TVubSaveLstKalkList> GespeicherteZeiten;
std::unique_ptr<TVubSaveArtikelList> GespeichertePreise;

namespace {

// A NaN on either side counts as a difference.
template <class T>
bool storeIfChanged(TVubBase& owner, T& field, const T& value)
{
    // Equal values return before SetModified, so setting the same price or text again does not
    // mark the owner as changed.
    if (field == value)
        return false;
    field = value;
    owner.SetModified(true);
    return true;
}

QString guidText(const TGUID& guid)
{
    // A temporary record does the formatting, so the search text has the same form as the
    // GetGUIDString of the stored entries it is compared with.
    TVubGUID record;
    record.GUID = guid;
    return record.GetGUIDString();
}

// The shared loop of both searches: compare(mid) < 0 goes left.
template <class Compare>
bool binarySearch(int count, Compare compare, int& index)
{
    // The entries must already stand in the order that compare assumes. With keys 10, 20, 30 and a
    // search for 25, mid 1 moves lo to 2, mid 2 moves hi to 1, and the result is false with index
    // 2, the place before 30. An empty list gives index 0.
    int lo = 0;
    int hi = count - 1;
    while (hi >= lo) {
        const int mid = (lo + hi) / 2;
        const qint64 c = compare(mid);
        if (c == 0) {
            index = mid;
            return true;
        }
        if (c > 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    index = lo;
    return false;
}

} // namespace

// --- TVubLstKalkSave -------------------------------------------------------------

TVubLstKalkSave::TVubLstKalkSave(const QString& name, const TGUID& guid, const QString& text, double baustellenzeit,
                                 double werkstattzeit)
{
    SetName(name);
    SetGUID(guid);
    SetText(text);
    SetBaustellenzeit(baustellenzeit);
    SetWerkstattzeit(werkstattzeit);
}

void TVubLstKalkSave::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Name = reader.ReadString();
    // Drops a GUID left from before, so a record stored without one also ends without one.
    GUID.reset();
    if (reader.ReadBoolean())
        GUID = ReadOwnedObject<TVubGUID>(reader);
    Text = reader.ReadString();
    Baustellenzeit = reader.ReadDouble();
    Werkstattzeit = reader.ReadDouble();
}

void TVubLstKalkSave::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteString(Name);
    // This flag tells Load whether a GUID object follows; one must not be written without the
    // other.
    writer.WriteBoolean(GUID != nullptr);
    if (GUID)
        writer.WriteObject(GUID.get());
    writer.WriteString(Text);
    writer.WriteDouble(Baustellenzeit);
    writer.WriteDouble(Werkstattzeit);
}

TGUID TVubLstKalkSave::GetGUID()
{
    if (!GUID)
        GUID = std::make_unique<TVubGUID>();
    return GUID->GUID;
}

void TVubLstKalkSave::SetGUID(const TGUID& guid)
{
    if (!GUID)
        GUID = std::make_unique<TVubGUID>();
    storeIfChanged(*this, GUID->GUID, guid);
}

void TVubLstKalkSave::SetName(const QString& text) { storeIfChanged(*this, Name, text); }
void TVubLstKalkSave::SetText(const QString& text) { storeIfChanged(*this, Text, text); }
void TVubLstKalkSave::SetBaustellenzeit(double value) { storeIfChanged(*this, Baustellenzeit, value); }
void TVubLstKalkSave::SetWerkstattzeit(double value) { storeIfChanged(*this, Werkstattzeit, value); }

// --- TVubArtikelSave -------------------------------------------------------------

TVubArtikelSave::TVubArtikelSave(quint32 schluessel, double preis) : Schluessel(schluessel)
{
    SetPreis(preis);
}

void TVubArtikelSave::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // The stream holds a signed 32-bit number. The casts here and in Save keep the bit pattern, so
    // key 4294967295 is stored as -1 and comes back unchanged.
    Schluessel = quint32(reader.ReadInteger());
    Preis = reader.ReadDouble();
}

void TVubArtikelSave::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteInteger(qint32(Schluessel));
    writer.WriteDouble(Preis);
}

void TVubArtikelSave::SetPreis(double value) { storeIfChanged(*this, Preis, value); }

// --- lists -----------------------------------------------------------------------

void TVubSaveLstKalkList::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // An entry without GUID has no key and could never be found again.
    for (int i = Count() - 1; i >= 0; --i) {
        auto* entry = dynamic_cast<TVubLstKalkSave*>(TQivPersistent::Items(i));
        if (entry && entry->GUID)
            continue;
        WriteLog(QStringLiteral("Gespeicherte Zeit ohne GUID verworfen: \"%1\"").arg(entry ? entry->Name : QString()),
                 llWarnung);
        // The loop runs from the back, so a removal does not shift the entries still to be
        // checked.
        DeleteAndFree(i);
    }
}

bool TVubSaveLstKalkList::Search(const QString& guidText, int& index) const
{
    return binarySearch(
        Count(),
        [&](int mid) -> qint64 {
            const TVubLstKalkSave* entry = Items(mid);
            // A missing entry or GUID counts as empty text, which sorts before every real GUID
            // text.
            const QString key = entry && entry->GUID ? entry->GUID->GetGUIDString() : QString();
            return guidText.compare(key, Qt::CaseInsensitive);
        },
        index);
}

int TVubSaveLstKalkList::AddOrUpdate(TVubLstKalkSave* entry)
{
    int index = 0;
    // GetGUID gives an entry without GUID a random one here, so such an entry is inserted under
    // that new key.
    if (Search(guidText(entry->GetGUID()), index)) {
        TVubLstKalkSave* old = Items(index);
        old->SetText(entry->Text);
        old->SetBaustellenzeit(entry->Baustellenzeit);
        old->SetWerkstattzeit(entry->Werkstattzeit);
        return -1;
    }
    Insert(index, entry);
    return index;
}

TVubLstKalkSave* TVubSaveLstKalkList::Find(const TGUID& guid) const
{
    int index = 0;
    return Search(guidText(guid), index) ? Items(index) : nullptr;
}

TVubLstKalkSave* TVubSaveLstKalkList::Items(int index) const
{
    return dynamic_cast<TVubLstKalkSave*>(TQivPersistent::Items(index));
}

void TVubSaveArtikelList::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    for (int i = Count() - 1; i >= 0; --i)
        if (!Items(i))
            DeleteAndFree(i);
}

bool TVubSaveArtikelList::Search(quint32 schluessel, int& index) const
{
    return binarySearch(
        Count(),
        [&](int mid) -> qint64 {
            const TVubArtikelSave* entry = Items(mid);
            // The difference is taken in 64 bits to keep its sign: 5 minus 4000000000 stays
            // negative, while in unsigned 32 bits it would wrap to 294967301 and send the search
            // the wrong way.
            return qint64(schluessel) - qint64(entry ? entry->Schluessel : 0);
        },
        index);
}

int TVubSaveArtikelList::AddOrUpdate(TVubArtikelSave* entry)
{
    int index = 0;
    if (Search(entry->Schluessel, index)) {
        Items(index)->SetPreis(entry->Preis);
        return -1;
    }
    Insert(index, entry);
    return index;
}

TVubArtikelSave* TVubSaveArtikelList::Find(quint32 schluessel) const
{
    int index = 0;
    return Search(schluessel, index) ? Items(index) : nullptr;
}

TVubArtikelSave* TVubSaveArtikelList::Items(int index) const
{
    return dynamic_cast<TVubArtikelSave*>(TQivPersistent::Items(index));
}

// --- the program's lists ---------------------------------------------------------------

void ErzeugeGespeicherteKalkulation()
{
    // Lists that exist are kept, so a call after a successful read does not discard what was read.
    if (!GespeicherteZeiten)
        GespeicherteZeiten = std::make_unique<TVubSaveLstKalkList>();
    if (!GespeichertePreise)
        GespeichertePreise = std::make_unique<TVubSaveArtikelList>();
}

bool LeseGespeicherteKalkulation(QIODevice& geraet)
{
    std::unique_ptr<TVubSaveArtikelList> preise;
    std::unique_ptr<TVubSaveLstKalkList> zeiten;
    try {
        TQivWriteReader reader(&geraet, false);
        reader.RaiseErrors = true;
        // The order is fixed by the stored data: prices first, then times. An exception from
        // either read ends in the catch below, with both globals untouched.
        preise = ReadOwnedObject<TVubSaveArtikelList>(reader);
        zeiten = ReadOwnedObject<TVubSaveLstKalkList>(reader);
    } catch (const std::exception&) {
        return false;
    }
    if (!preise || !zeiten)
        return false;
    // The assignments free the former lists, so entry pointers obtained earlier through Find or
    // Items must not be used after a successful read.
    GespeichertePreise = std::move(preise);
    GespeicherteZeiten = std::move(zeiten);
    return true;
}

bool LeseGespeicherteKalkulation(const QString& datei)
{
    QFile file(datei);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return LeseGespeicherteKalkulation(file);
}
