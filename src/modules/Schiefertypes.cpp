/*
 * Holds the slate settings of a face: the fixed lists of sortings and directions, the record's
 * streaming, copying and comparison, and access to it on the face. The record sits as the first
 * child of the face's module data object; one accessor only looks for it, the other creates it
 * when it is absent. Load, Save, Assign and GleicheEinstellungen each go through the same fields,
 * so a new field has to be added to all four.
 */
#include "modules/Schiefertypes.h"

#include "modules/dllmgr.h"

#include <memory>

QIV_DEFINE_CLASS(TAltdeutschFlaechenInfo);

const std::array<QString, kSchieferSortierungen>& SortierungsNamen()
{
    static const std::array<QString, kSchieferSortierungen> namen = {
        QStringLiteral("1/1"),  QStringLiteral("1/2"),  QStringLiteral("1/4"),  QStringLiteral("1/8"),
        QStringLiteral("1/12"), QStringLiteral("1/16"), QStringLiteral("1/32"), QStringLiteral("1/64")};
    return namen;
}

const std::array<TSortierungsGroesse, kSchieferSortierungen>& SortierungsGroessen()
{
    // Same order as SortierungsNamen, so one index serves both: index 1 is "1/2" with 39 by 33.
    static const std::array<TSortierungsGroesse, kSchieferSortierungen> groessen = {
        {{45, 37}, {39, 33}, {35, 29.5}, {31, 26.5}, {27, 23}, {23, 19.5}, {19, 15.5}, {14.5, 13.5}}};
    return groessen;
}

const std::array<QString, 2>& DeckrichtungsNamen()
{
    static const std::array<QString, 2> namen = {QStringLiteral("Links"), QStringLiteral("Rechts")};
    return namen;
}

void TAltdeutschFlaechenInfo::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // The stored version decides which fields the stream contains. Fields an older record lacks
    // get fixed values, so loading into a used object leaves no old settings behind.
    const quint8 v = GetClassVersion(StaticClass);
    Deckrichtung = reader.ReadByte();
    Gebindesteigung = reader.ReadDouble();
    Sortierungen = reader.ReadByte();
    AnteilSortierung1 = reader.ReadDouble();
    AnteilSortierung2 = reader.ReadDouble();
    if (v >= 1) {
        Fersenversatz = reader.ReadDouble();
        GewaehlteHoehenueberdeckung = reader.ReadDouble();
        Bogenformat = reader.ReadByte();
    } else {
        // Records before the Universal kind knew no "none chosen".
        Fersenversatz = 5.0;
        GewaehlteHoehenueberdeckung = 0.0;
        Bogenformat = 0;
    }
    SteinQualitaet = 0;
    Schuppengroesse.clear();
    if (v >= 2) {
        SteinQualitaet = reader.ReadInteger();
        // Versions 2 to 4 hold a number in this place. It has to be read although it is dropped,
        // or every later field would be taken from the wrong position in the stream.
        if (v >= 5)
            Schuppengroesse = reader.ReadString();
        else
            reader.ReadInteger(); // the size index of old records, replaced by its text
    }
    Steinformat = -1;
    ErforderlicheHoehenueberdeckung = -1.0;
    Steingroesse.clear();
    Fugenbreite = 1;
    if (v >= 3) {
        Steinformat = reader.ReadInteger();
        ErforderlicheHoehenueberdeckung = reader.ReadDouble();
        Steingroesse = reader.ReadString();
        Fugenbreite = reader.ReadInteger();
    }
    // Added with version 4 but read after the version 5 text above: the order follows the position
    // in the stream, not the version numbers.
    Spitzwinkelformat = v >= 4 ? reader.ReadString() : QStringLiteral("Nr.1 (47 x 31)");
}

void TAltdeutschFlaechenInfo::Save(TQivWriteReader& writer)
{
    // Every field is written without a version test, so the version noted here must be one for
    // which Load reads the full layout. A new field needs a higher ClassVersion and a matching
    // branch in Load, at the same position in the stream.
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteByte(Deckrichtung);
    writer.WriteDouble(Gebindesteigung);
    writer.WriteByte(Sortierungen);
    writer.WriteDouble(AnteilSortierung1);
    writer.WriteDouble(AnteilSortierung2);
    writer.WriteDouble(Fersenversatz);
    writer.WriteDouble(GewaehlteHoehenueberdeckung);
    writer.WriteByte(Bogenformat);
    writer.WriteInteger(SteinQualitaet);
    writer.WriteString(Schuppengroesse);
    writer.WriteInteger(Steinformat);
    writer.WriteDouble(ErforderlicheHoehenueberdeckung);
    writer.WriteString(Steingroesse);
    writer.WriteInteger(Fugenbreite);
    writer.WriteString(Spitzwinkelformat);
}

TCADBase* TAltdeutschFlaechenInfo::Clone()
{
    // The smart pointer frees the copy if Assign throws; on success the caller receives the bare
    // pointer.
    auto kopie = std::make_unique<TAltdeutschFlaechenInfo>();
    kopie->Assign(*this);
    return kopie.release();
}

void TAltdeutschFlaechenInfo::Assign(TCADBase& source)
{
    inherited::Assign(source);
    const auto* q = dynamic_cast<const TAltdeutschFlaechenInfo*>(&source);
    // A source of another class has passed on only what the base class copies; the slate settings
    // then stay as they are.
    if (!q || q == this)
        return;
    Deckrichtung = q->Deckrichtung;
    Gebindesteigung = q->Gebindesteigung;
    Sortierungen = q->Sortierungen;
    AnteilSortierung1 = q->AnteilSortierung1;
    AnteilSortierung2 = q->AnteilSortierung2;
    Fersenversatz = q->Fersenversatz;
    GewaehlteHoehenueberdeckung = q->GewaehlteHoehenueberdeckung;
    Bogenformat = q->Bogenformat;
    SteinQualitaet = q->SteinQualitaet;
    Schuppengroesse = q->Schuppengroesse;
    Steinformat = q->Steinformat;
    ErforderlicheHoehenueberdeckung = q->ErforderlicheHoehenueberdeckung;
    Steingroesse = q->Steingroesse;
    Fugenbreite = q->Fugenbreite;
    Spitzwinkelformat = q->Spitzwinkelformat;
}

bool TAltdeutschFlaechenInfo::GleicheEinstellungen(const TAltdeutschFlaechenInfo& o) const
{
    // Doubles are compared exactly, so settings that differ by a rounding error count as
    // different. Data of the base class takes no part.
    return Deckrichtung == o.Deckrichtung && Gebindesteigung == o.Gebindesteigung && Sortierungen == o.Sortierungen
           && AnteilSortierung1 == o.AnteilSortierung1 && AnteilSortierung2 == o.AnteilSortierung2
           && Fersenversatz == o.Fersenversatz && GewaehlteHoehenueberdeckung == o.GewaehlteHoehenueberdeckung
           && Bogenformat == o.Bogenformat && SteinQualitaet == o.SteinQualitaet
           && Schuppengroesse == o.Schuppengroesse && Steinformat == o.Steinformat
           && ErforderlicheHoehenueberdeckung == o.ErforderlicheHoehenueberdeckung && Steingroesse == o.Steingroesse
           && Fugenbreite == o.Fugenbreite && Spitzwinkelformat == o.Spitzwinkelformat;
}

TAltdeutschFlaechenInfo* GetSchieferInfo(TCADBase& flaeche)
{
    TCADBase& daten = GetModulDatenObjekt(flaeche);
    // Only the first child counts. The result is null when there is none or when it is of another
    // class, so callers must test it.
    return daten.Count() > 0 ? dynamic_cast<TAltdeutschFlaechenInfo*>(daten.Items(0)) : nullptr;
}

TAltdeutschFlaechenInfo& SchieferInfo(TCADBase& flaeche)
{
    if (TAltdeutschFlaechenInfo* info = GetSchieferInfo(flaeche))
        return *info;
    TCADBase& daten = GetModulDatenObjekt(flaeche);
    auto* info = new TAltdeutschFlaechenInfo;
    // The record must go to index 0, because GetSchieferInfo looks nowhere else. A child of
    // another class already there moves back one place, and the next call finds the new record
    // instead of creating a second one.
    daten.Insert(0, info);
    return *info;
}

void SchiefertypesInitialization()
{
    RegisterStreamClass(TAltdeutschFlaechenInfo::StaticClass);
}
