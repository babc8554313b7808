// The building object: defaults, stream, copying, moving and turning, the
// context menu and the drawing. The geometric queries are in DachGeometrie.cpp.

#include "building/Dach.h"
#include "building/Gauben.h"
#include "building/Flachdach.h"
#include "building/Kamin.h"
#include "building/StandardDach.h"

#include "building/Dachfenster.h"
#include "roofparts/Dachsystem.h"
#include "roofparts/Durchdringung.h"
#include "roofparts/Lichtkuppel.h"
#include "cad/Flaeche.h"
#include "cad/ModulDatenCache.h"
#include "cad/Schnittobjekte.h"
#include "datapool/vubGUID.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "project/Bemassungsseiten.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"

QIV_DEFINE_CLASS(TDach);

// Each of these hooks is tested before it is called, so the building works without a user
// interface behind it and an unset hook just drops that step.
std::function<void(const QString& caption)> SaveForUndoHook;
std::function<void()> InspektorLeerenHook;
std::function<void(const QString& text)> ApplicationHintHook;
std::function<bool()> DebugAnzeigeHook;
std::function<void(TDach* dach)> EigenschaftenStandardbautenHook;

void ResetDachHooks()
{
    SaveForUndoHook = nullptr;
    InspektorLeerenHook = nullptr;
    ApplicationHintHook = nullptr;
    DebugAnzeigeHook = nullptr;
    EigenschaftenStandardbautenHook = nullptr;
}

namespace {

// The caption is UTF-8 source text and is translated here, so callers pass it untranslated. With
// no hook set the action goes on without an undo step.
void saveForUndo(const char* caption)
{
    if (SaveForUndoHook)
        SaveForUndoHook(Translate(QString::fromUtf8(caption)));
}

// The menu actions call this last, after the building has changed. The building itself lives on.
void objektEntfernt(TDach* dach)
{
    if (ObjektEntferntHook)
        ObjektEntferntHook(dach);
}

// The outer list holds TeillistenAnzahl empty lists from the start, so an index below that number
// finds a list even in a new building.
std::unique_ptr<TCADBase> neueTeillisten()
{
    auto listen = std::make_unique<TCADBase>();
    for (int i = 0; i < TeillistenAnzahl; ++i)
        listen->Add(new TCADBase());
    return listen;
}

std::unique_ptr<TFlaeche> neuerGrundriss()
{
    return std::make_unique<TFlaeche>(0.0);
}

// A damaged stream that leaves an always-present object empty or of another
// class: the default takes its place, the log and LastStreamError say so.
void meldeErsatz(const TDach& dach, const char* feld, const TQivPersistent* gelesen)
{
    const QString text = Format(QStringLiteral("%s: %s fehlt im Datenstrom (%s); Standard eingesetzt"),
                                {dach.ClassName(), QString::fromLatin1(feld),
                                 gelesen ? gelesen->ClassName() : QStringLiteral("nil")});
    WriteLog(text, llWarnung);
    // The first message stays in LastStreamError, because later replacements are often a
    // consequence of the first. The log gets them all.
    if (LastStreamError.isEmpty())
        LastStreamError = text;
}

// The object is read whatever its class, so the stream moves past it in either case. On a match
// the ownership passes to the result. Otherwise the foreign object lives until the return, which
// lets meldeErsatz still name its class, and is then freed.
template <class T>
std::unique_ptr<T> readPflicht(TQivWriteReader& reader, const TDach& dach, const char* feld,
                               const std::function<std::unique_ptr<T>()>& standard)
{
    std::unique_ptr<TQivPersistent> objekt(reader.ReadObject());
    if (auto* passend = dynamic_cast<T*>(objekt.get())) {
        objekt.release();
        return std::unique_ptr<T>(passend);
    }
    meldeErsatz(dach, feld, objekt.get());
    return standard();
}

template <class T>
std::function<std::unique_ptr<T>()> neu()
{
    return [] { return std::make_unique<T>(); };
}

// A layer list the building may lack: none stays none; another kind of
// object is dropped with a log line.
std::unique_ptr<TCADBase> readOptional(TQivWriteReader& reader, const TDach& dach, const char* feld)
{
    if (!reader.ReadBoolean())
        return nullptr;
    std::unique_ptr<TQivPersistent> objekt(reader.ReadObject());
    // A set flag followed by nil counts as no list and is not logged.
    if (!objekt)
        return nullptr;
    if (auto* liste = dynamic_cast<TCADBase*>(objekt.get())) {
        objekt.release();
        return std::unique_ptr<TCADBase>(liste);
    }
    meldeErsatz(dach, feld, objekt.get());
    return nullptr;
}

void writeOptional(TQivWriteReader& writer, TCADBase* liste)
{
    // The flag goes ahead of the object so that readOptional knows whether one follows. Both
    // functions have to keep this order.
    writer.WriteBoolean(liste != nullptr);
    if (liste)
        writer.WriteObject(liste);
}

std::unique_ptr<TCADBase> klonListe(const TCADBase& quelle)
{
    auto liste = std::make_unique<TCADBase>();
    KloneListe(*liste, quelle);
    return liste;
}

// Takes the current areas out of the building for the time of writing its
// base part and puts them back in their order, also on an exception.
class OhneKinder {
public:
    // Extract hands the areas over without freeing them, so m_kinder holds the pointers until the
    // destructor adds them again. The building must not be used for its areas in between, since it
    // is empty.
    explicit OhneKinder(TDach& dach) : m_dach(dach)
    {
        // Empty entries are dropped, as the base's writing packs them away.
        while (m_dach.Count() > 0)
            if (TQivPersistent* kind = m_dach.Extract(0))
                m_kinder.push_back(kind);
    }
    ~OhneKinder()
    {
        for (TQivPersistent* kind : m_kinder)
            m_dach.Add(kind);
    }
    // A copied guard would add the same areas to the building a second time.
    OhneKinder(const OhneKinder&) = delete;
    OhneKinder& operator=(const OhneKinder&) = delete;

private:
    TDach& m_dach;
    std::vector<TQivPersistent*> m_kinder;
};

} // namespace

// --- construction ---------------------------------------------------------------------

TDach::TDach()
    : Name(Translate(QStringLiteral("Haus"))), GUID(std::make_unique<TVubGUID>()),
      RefPoint(std::make_unique<TPunkt>(false)), Raumliste(std::make_unique<TRaumliste>()),
      Teillisten(neueTeillisten()), Hilfsflaechen(std::make_unique<TCADBase>()),
      Schnittgeraden(std::make_unique<TCADBase>()), Schnittknoten(std::make_unique<TCADBase>()),
      OriginalFlaechen(std::make_unique<TCADBase>()), Grundriss(neuerGrundriss())
{
    // The building tracks its own changes; its GUID record is written as
    // reading leaves it, so a building reads and writes back the same bytes.
    GUID->SetModified(false);
}

TDach::~TDach()
{
    // Drawn objects are taken off the project's register while Teillisten still exists, as the
    // members are destroyed after this body. Otherwise the project would keep pointers to freed
    // objects.
    if (AktuellesProjekt)
        if (TCADBase* gezeichnet = GetTeilliste(tlZeichenobjekte))
            for (int i = 0; i < gezeichnet->Count(); ++i)
                if (TCADBase* obj = gezeichnet->Child(i))
                    AktuellesProjekt->UnregisterDrawObject(obj);
}

void TDach::Notify(TQivPersistent* child, TListNotification action)
{
    inherited::Notify(child, action);
    // By the class descriptor, as the area knows its corners.
    if (!child->ClassType().InheritsFrom(TFlaeche::StaticClass))
        return;
    auto* flaeche = static_cast<TFlaeche*>(child);
    // On leaving, the link is cleared only where it still points here, so an area already taken
    // over by another building keeps its new link.
    if (action == lnAdded)
        flaeche->Gebaeude = this;
    else if (flaeche->Gebaeude == this)
        flaeche->Gebaeude = nullptr;
}

void TDach::erstelleTeillisten()
{
    Teillisten = neueTeillisten();
}

// Null for an index outside the list, so callers test the result instead of the index.
TCADBase* TDach::GetTeilliste(int index) const
{
    return Teillisten && index >= 0 && index < Teillisten->Count() ? Teillisten->Child(index) : nullptr;
}

// Looks up the dimension sheets of the area now shown in detail by the area's GUID and creates
// them at the first request. The call can therefore lengthen the part list, which keeps the new
// object. Null when the detail object is no area.
TBemassungsseiten* TDach::GetBemassungsseiten()
{
    auto* flaeche = dynamic_cast<TFlaeche*>(GetDetailObjekt());
    TCADBase* liste = GetTeilliste(tlBemassungsseiten);
    if (!flaeche || !liste)
        return nullptr;
    for (int i = 0; i < liste->Count(); ++i)
        if (auto* seiten = dynamic_cast<TBemassungsseiten*>(liste->Child(i)); seiten && seiten->FlaechenGUID == flaeche->GUID)
            return seiten;
    auto* seiten = new TBemassungsseiten(flaeche->GUID, flaeche, this);
    liste->Add(seiten);
    return seiten;
}

// --- stream -----------------------------------------------------------------------------

void TDach::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    {
        // The base part is written with no areas in it, because they go to the stream as
        // OriginalFlaechen and Load clones them back from there. The inner block has to end before
        // the next steps, which need the areas in the building again.
        OhneKinder ohne(*this);
        inherited::Save(writer);
    }
    ErneuereWandfenster(QStringLiteral("Speichern"));
    // Items placed on the current areas are carried over to the originals just before those are
    // written. Without this step they would be missing after loading.
    FlaechendatenInOriginale();
    // From here on the order of the fields is the file format. Load reads them in the same order,
    // so a new field belongs at the end, together with a higher ClassVersion and a version test in
    // Load.
    writer.WriteObject(OriginalFlaechen.get());
    QString name;
    GetName(name);
    writer.WriteString(name);
    writer.WriteBoolean(Ausmittelbar);
    writer.WriteInteger(Typnummer);
    writer.WriteInteger(qint32(WerteArray.size()));
    for (double wert : WerteArray)
        writer.WriteDouble(wert);
    writer.WriteObject(RefPoint.get());
    writer.WriteObject(Raumliste.get());
    writer.WriteObject(Teillisten.get());
    writer.WriteDouble(Dachgeschosshoehe);
    writer.WriteDouble(Raumschnitthoehe);
    writeOptional(writer, AbrissSchichten.get());
    writeOptional(writer, NeueindeckungSchichten.get());
    writer.WriteDouble(Grundwinkel);
    writer.WriteObject(GUID.get());
    writer.WriteObject(Hilfsflaechen.get());
    writer.WriteString(WetoRoofData);
}

void TDach::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // The version decides which fields follow in the stream; a field that came later gets its
    // default. A record of version 6, for example, brings its part lists but gets 3.2 for
    // Dachgeschosshoehe and 0.6 for Raumschnitthoehe.
    const quint8 v = GetClassVersion(StaticClass);
    // These are not part of the stream, so whatever an earlier state of this object left in them
    // is dropped here.
    Schnittknoten = std::make_unique<TCADBase>();
    Schnittgeraden = std::make_unique<TCADBase>();
    Umriss.reset();
    Grundriss = neuerGrundriss();
    // A record without this level (no version byte) holds none of its fields.
    if (v == 0) {
        // The lists are created empty and not left null, since methods such as Verschieben and
        // Drehen use them without a test.
        OriginalFlaechen = std::make_unique<TCADBase>();
        RefPoint = std::make_unique<TPunkt>(false);
        Raumliste = std::make_unique<TRaumliste>();
        erstelleTeillisten();
        Hilfsflaechen = std::make_unique<TCADBase>();
        GUID = std::make_unique<TVubGUID>();
        return;
    }

    OriginalFlaechen = readPflicht<TCADBase>(reader, *this, "OriginalFlaechen", neu<TCADBase>());
    // The base part came without areas, so the working areas are made as clones of the originals.
    // Work on them leaves OriginalFlaechen as it was read.
    KloneListe(*this, *OriginalFlaechen);

    Name = reader.ReadString();
    // Versions 2 to 9 carry two more strings here. They are read and dropped so that the next
    // field starts at the right place.
    if (v >= 2 && v <= 9) {
        reader.ReadString();
        reader.ReadString();
    }
    Ausmittelbar = v >= 3 ? reader.ReadBoolean() : true;
    // A version below 4 has no type number. With -1 the context menu offers no entry for the
    // standard building properties, which asks for 0 or more.
    Typnummer = -1;
    WerteArray.clear();
    if (v >= 4) {
        Typnummer = reader.ReadInteger();
        const qint32 n = reader.ReadCount(8, ClassName());
        WerteArray.reserve(size_t(n));
        for (qint32 i = 0; i < n; ++i)
            WerteArray.push_back(reader.ReadDouble());
        RefPoint = readPflicht<TPunkt>(reader, *this, "RefPoint", [] { return std::make_unique<TPunkt>(false); });
    } else {
        RefPoint = std::make_unique<TPunkt>(false);
    }
    Traufumriss.reset();
    Raumliste = v >= 5 ? readPflicht<TRaumliste>(reader, *this, "Raumliste", neu<TRaumliste>())
                       : std::make_unique<TRaumliste>();
    if (v >= 6) {
        Teillisten = readPflicht<TCADBase>(reader, *this, "Teillisten", neueTeillisten);
        // Older buildings had fewer part lists; an entry that is no list is replaced.
        for (int i = 0; i < TeillistenAnzahl; ++i) {
            // A missing list is appended at exactly index i, because the passes before have filled
            // all the places below. With three lists stored, i = 3 meets a count of 3 and adds the
            // fourth.
            if (i >= Teillisten->Count()) {
                Teillisten->Add(new TCADBase());
            } else if (!Teillisten->Child(i)) {
                // The message comes before the deletion as it reads the class name of the entry.
                // Inserting at the same index keeps the lists behind it at their places.
                meldeErsatz(*this, "Teilliste", Teillisten->Items(i));
                Teillisten->DeleteAndFree(i);
                Teillisten->Insert(i, new TCADBase());
            }
        }
    } else {
        erstelleTeillisten();
    }
    Dachgeschosshoehe = v >= 7 ? reader.ReadDouble() : 3.2;
    Raumschnitthoehe = v >= 8 ? reader.ReadDouble() : 0.6;

    // Parts of older files are brought up to date, then the parts and
    // dimension sheets know their building and area.
    if (TCADBase* teile = GetDachsystemteile()) {
        ConvertToDurchdringungen(*teile);
        TLichtkuppel::AlteAufwerten(*teile);
    }
    // Has to follow the conversion, which replaces part objects and would lose links set earlier,
    // and the cloning of the areas, which are searched here.
    OrdneDachsystemteileZu();
    if (TCADBase* blaetter = GetTeilliste(tlBemassungsseiten))
        for (int i = 0; i < blaetter->Count(); ++i)
            if (auto* blatt = dynamic_cast<TBemassungsseiten*>(blaetter->Child(i))) {
                blatt->Dach = this;
                blatt->Flaeche = nullptr;
                // The first area with the sheet's GUID is taken, even if several parts of a
                // divided area share it. Without a match the link stays null.
                for (int k = 0; k < Count() && !blatt->Flaeche; ++k)
                    if (auto* f = dynamic_cast<TFlaeche*>(Child(k)); f && f->GUID == blatt->FlaechenGUID)
                        blatt->Flaeche = f;
            }

    AbrissSchichten.reset();
    NeueindeckungSchichten.reset();
    if (v >= 9) {
        AbrissSchichten = readOptional(reader, *this, "AbrissSchichten");
        NeueindeckungSchichten = readOptional(reader, *this, "NeueindeckungSchichten");
    }
    if (v >= 11) {
        Grundwinkel = reader.ReadDouble();
        GUID = readPflicht<TVubGUID>(reader, *this, "GUID", neu<TVubGUID>());
    } else {
        Grundwinkel = 0;
        GUID = std::make_unique<TVubGUID>();
    }
    Hilfsflaechen = v >= 12 ? readPflicht<TCADBase>(reader, *this, "Hilfsflaechen", neu<TCADBase>())
                            : std::make_unique<TCADBase>();
    WetoRoofData = v >= 13 ? reader.ReadString() : QString();
}

// Replaces old parts in place and returns how many were replaced. AusAltemTeil gives null for an
// entry that needs no conversion, and that entry stays.
int TDach::ConvertToDurchdringungen(TCADBase& teile)
{
    int n = 0;
    for (int i = 0; i < teile.Count(); ++i) {
        std::unique_ptr<TDurchdringung> neu = TDurchdringung::AusAltemTeil(teile.Child(i));
        if (!neu)
            continue;
        // The old part is freed only now that the new one has been made from it. Deleting and
        // inserting at the same index keeps the order and lets the loop go on with i + 1.
        teile.DeleteAndFree(i);
        teile.Insert(i, neu.release());
        ++n;
    }
    return n;
}

// Links every part to this building and to the first area that contains its position. A part that
// lies on no area has a null Dachflaeche afterwards, so users of the link must test it.
void TDach::OrdneDachsystemteileZu()
{
    if (TCADBase* teile = GetDachsystemteile())
        for (int i = 0; i < teile->Count(); ++i)
            if (auto* teil = dynamic_cast<TDachsystem*>(teile->Child(i))) {
                teil->Dach = this;
                teil->Dachflaeche = nullptr;
                for (int k = 0; k < Count() && !teil->Dachflaeche; ++k)
                    if (auto* f = dynamic_cast<TFlaeche*>(Child(k)); f && f->PunktInFlaeche(teil->GetPosition(), false))
                        teil->Dachflaeche = f;
            }
}

// --- copying ----------------------------------------------------------------------------

TCADBase* TDach::Clone()
{
    // Held by a smart pointer until the copy is complete, so an exception in Assign frees it. The
    // caller owns the returned object.
    auto kopie = std::make_unique<TDach>();
    kopie->Assign(*this);
    return kopie.release();
}

// A source that is no building hands over its base part only. GUID, Umriss and Grundriss are not
// copied here: a clone keeps the ones its constructor made.
void TDach::Assign(TCADBase& source)
{
    inherited::Assign(source);
    auto* quelle = dynamic_cast<TDach*>(&source);
    if (!quelle)
        return;
    if (quelle->AbrissSchichten)
        AbrissSchichten = klonListe(*quelle->AbrissSchichten);
    if (quelle->NeueindeckungSchichten)
        NeueindeckungSchichten = klonListe(*quelle->NeueindeckungSchichten);
    KloneListe(*OriginalFlaechen, *quelle->OriginalFlaechen);
    quelle->GetName(Name);
    Ausmittelbar = quelle->Ausmittelbar;
    Typnummer = quelle->Typnummer;
    // The position is copied into the existing point, so each building keeps a reference point of
    // its own.
    RefPoint->SetPosition(quelle->RefPoint->GetPosition());
    Dachgeschosshoehe = quelle->Dachgeschosshoehe;
    Raumschnitthoehe = quelle->Raumschnitthoehe;
    WetoRoofData = quelle->WetoRoofData;
    if (!quelle->WerteArray.empty())
        WerteArray = quelle->WerteArray;
    KloneListe(*Raumliste, *quelle->Raumliste);
    // Built aside first: assigning a building to itself copies its own lists.
    auto teillisten = std::make_unique<TCADBase>();
    KloneListe(*teillisten, *quelle->Teillisten);
    Teillisten = std::move(teillisten);
    KloneListe(*Hilfsflaechen, *quelle->Hilfsflaechen);
    Grundwinkel = quelle->Grundwinkel;
}

// --- small queries ---------------------------------------------------------------------

TRaumliste* TDach::GetRaumliste()
{
    // Rooms are derived at the first request and again at each request while the list is empty.
    // Code that must not start this work uses the Raumliste member directly.
    if (Raumliste->Count() == 0)
        ErstelleRaeume(*this);
    return Raumliste.get();
}

void TDach::GetName(QString& text)
{
    text = Name;
}

void TDach::GetHint(QString& text, int level, bool kurz)
{
    // Level 0 and below give the name alone, whatever kurz says.
    if (level <= 0)
        GetName(text);
    else
        inherited::GetHint(text, level, kurz);
}

QString TDach::GetParameterKuerzel()
{
    return {};
}

void TDach::SetSelected(bool value)
{
    inherited::SetSelected(value);
    Raumliste->SetSelected(value);
    Teillisten->SetSelected(value);
}

void TDach::FreeZusatzdaten()
{
    inherited::FreeZusatzdaten();
    // The originals carry such data too, and both Save and RestoreOriginalFlaechen would bring it
    // back from there.
    OriginalFlaechen->FreeZusatzdaten();
}

// The base search comes first. After it come the objects the building holds outside its own child
// list: originals, footprint, room list with its rooms, and roof-system parts. Null when the
// object belongs to none of them.
TCADBase* TDach::FindParent(const TCADBase* obj)
{
    if (TCADBase* parent = inherited::FindParent(obj))
        return parent;
    if (!obj)
        return nullptr;
    if (OriginalFlaechen->IndexOf(obj) >= 0 || obj == Grundriss.get() || obj == Raumliste.get())
        return this;
    if (TCADBase* parent = Raumliste->FindParent(obj))
        return parent;
    if (TCADBase* teile = GetDachsystemteile(); teile && teile->IndexOf(obj) >= 0)
        return this;
    return nullptr;
}

void TDach::CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list)
{
    if (mode == 0 || mode == 17) {
        // Only the roof-system parts answer these, collecting in mode 0; the
        // areas are not searched.
        if (TCADBase* teile = GetDachsystemteile())
            teile->CollectAt(0, rect, x, y, extra, list);
        return;
    }
    // Mode 11 asks for the building as a whole. The areas are searched in mode 8 into a local
    // list, and any hit there reports the building once in place of the areas.
    if (mode == 11) {
        TCADObjektListe gefunden;
        inherited::CollectAt(8, rect, x, y, extra, &gefunden);
        if (!gefunden.isEmpty() && list)
            list->append(this);
        return;
    }
    // Visible rooms are collected ahead of the areas. In the section view the rooms are the whole
    // answer and the areas are left out.
    if (RaeumeSichtbar()) {
        if (TRaumliste* raeume = GetRaumliste())
            for (int i = 0; i < raeume->Count(); ++i)
                if (TCADBase* raum = raeume->Child(i))
                    raum->CollectAt(mode, rect, x, y, extra, list);
        if (RaeumeInSchnittansicht())
            return;
    }
    inherited::CollectAt(mode, rect, x, y, extra, list);
}

// The name has to match exactly, including case, and the first match wins where names repeat.
TFlaeche* TDach::FindFlaeche(const QString& bezeichnung, bool inOriginalen)
{
    const TCADBase& liste = inOriginalen ? *OriginalFlaechen : *this;
    for (int i = 0; i < liste.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(liste.Child(i)); f && f->Name == bezeichnung)
            return f;
    return nullptr;
}

void TDach::AddKopienVon(TDach* anderes)
{
    // A building is not added to itself, as the cloning would then read from the list it is
    // filling.
    if (!anderes || anderes == this)
        return;
    KloneListe(*this, *anderes);
    // The rooms no longer fit the larger set of areas. An empty list makes GetRaumliste derive
    // them anew.
    Raumliste->Clear();
}

void TDach::AddSchnittpunkteMit(TDach* anderes)
{
    // Both buildings need their intersection areas beforehand; without them nothing happens. Every
    // own area is paired with every foreign one, so 3 own and 4 foreign areas make 12 calls.
    if (!anderes || !Verschneidungsflaechen || !anderes->Verschneidungsflaechen)
        return;
    for (int i = 0; i < Verschneidungsflaechen->Count(); ++i)
        if (auto* eigene = dynamic_cast<TFlaeche*>(Verschneidungsflaechen->Child(i)))
            for (int k = 0; k < anderes->Verschneidungsflaechen->Count(); ++k)
                if (auto* fremde = dynamic_cast<TFlaeche*>(anderes->Verschneidungsflaechen->Child(k)))
                    eigene->AddSchnittpunkteMit(*fremde);
}

// Makes the present areas the new originals. Areas set aside by a merge are put back among them,
// so that the originals hold the undivided state before the merge.
void TDach::SaveOriginalFlaechen()
{
    OriginalFlaechen->Clear();
    KloneListe(*OriginalFlaechen, *this);
    // Each merged area goes back before the clone of the area it stood before.
    std::vector<std::pair<TCADBase*, std::unique_ptr<TCADBase>>> zurueck;
    // Finds the clone that corresponds to vorDer. The counter k skips empty entries because the
    // clones are counted without them: in the list A, null, B the area B has k = 1.
    for (VereinigteFlaeche& v : m_vereinigteFlaechen) {
        int index = -1;
        for (int i = 0, k = 0; i < Count() && index < 0; ++i)
            if (TCADBase* kind = Child(i)) {
                if (kind == v.vorDer)
                    index = k;
                ++k;
            }
        // The neighbour is noted as a pointer and nothing is inserted yet, since each insertion
        // would shift the indexes that later passes work out.
        if (index >= 0)
            zurueck.emplace_back(OriginalFlaechen->Child(index), std::move(v.flaeche));
    }
    // Frees the merged areas whose neighbour is no longer in the building. The others have already
    // been moved to zurueck.
    m_vereinigteFlaechen.clear();
    for (auto& [vor, flaeche] : zurueck)
        OriginalFlaechen->Insert(OriginalFlaechen->IndexOf(vor), flaeche.release());
}

void TDach::RestoreOriginalFlaechen()
{
    // The merged areas belong to the state being thrown away. Kept, they would turn up among the
    // originals at the next SaveOriginalFlaechen.
    m_vereinigteFlaechen.clear();
    Clear();
    for (int i = 0; i < OriginalFlaechen->Count(); ++i)
        if (TCADBase* original = OriginalFlaechen->Child(i)) {
            // Reset on the original before it is cloned, so the new working area starts with the
            // option off as well.
            if (auto* f = dynamic_cast<TFlaeche*>(original))
                f->SetOption5(false);
            // A clone goes into the building and the original stays in its list, so the same state
            // can be restored again later.
            Add(original->Clone());
        }
}

namespace {

// The lists of an area that hold the user's items on it.
std::array<TCADBase*, 3> benutzerlisten(TFlaeche& f)
{
    // The order of the three lists is relied on: the callers pair source and target lists by this
    // index.
    return {f.Polylinien.get(), f.Solarmodule.get(), f.Sperrflaechen.get()};
}

// Solving may divide an original into several areas, which keep its GUID. That GUID is what ties
// the parts to their original here.
std::vector<TFlaeche*> teileVon(const std::vector<TFlaeche*>& flaechen, const TFlaeche& original)
{
    std::vector<TFlaeche*> teile;
    for (TFlaeche* f : flaechen)
        if (f != &original && f->GUID == original.GUID)
            teile.push_back(f);
    return teile;
}

} // namespace

// Gathers the items of all parts of a divided area back into its original. VerteileFlaechendaten
// goes the other way and shares them out among the parts.
void TDach::FlaechendatenInOriginale()
{
    if (!OriginalFlaechen || !OwnsObjects())
        return;
    // Taken once: filling the originals' lists leaves the building's own faces as they are.
    const std::vector<TFlaeche*> flaechen = FlaechenIn(*this);
    for (TFlaeche* original : FlaechenIn(*OriginalFlaechen)) {
        const std::vector<TFlaeche*> teile = teileVon(flaechen, *original);
        // A wholly hidden original keeps what it had.
        if (teile.empty())
            continue;
        const std::array<TCADBase*, 3> ziel = benutzerlisten(*original);
        // Emptied first because the cloning below appends. Parts with 2 and 3 modules give an
        // original with 5, and a second save gives 5 again and not 10.
        for (TCADBase* l : ziel)
            l->Clear();
        QByteArray daten;
        for (TFlaeche* teil : teile) {
            const std::array<TCADBase*, 3> quelle = benutzerlisten(*teil);
            for (size_t k = 0; k < ziel.size(); ++k)
                KloneListe(*ziel[k], *quelle[k]);
            // The first part with data that is not empty decides for the whole original.
            if (daten.isEmpty())
                daten = teil->Zusatzdaten;
        }
        // The cached module data of the area is dropped only when its data really changes, so
        // repeated saving leaves the cache in place.
        if (original->Zusatzdaten != daten) {
            original->Zusatzdaten = daten;
            DropCachedModulDaten(*original);
        }
    }
}

// The parts of a divided area each start with a full copy of its item lists. Afterwards each item
// is left in one part only, chosen by where its middle lies.
void TDach::VerteileFlaechendaten()
{
    // A building showing others' areas has none of its own to share out.
    if (!OwnsObjects())
        return;
    std::vector<TFlaeche*> flaechen = FlaechenIn(*this);
    for (size_t i = 0; i < flaechen.size(); ++i) {
        if (!flaechen[i])
            continue;
        // Collects all areas with the same GUID. Those found are set to null in flaechen so that
        // the outer loop does not treat the same group again.
        std::vector<TFlaeche*> teile{flaechen[i]};
        for (size_t k = i + 1; k < flaechen.size(); ++k)
            if (flaechen[k] && flaechen[k]->GUID == flaechen[i]->GUID) {
                teile.push_back(flaechen[k]);
                flaechen[k] = nullptr;
            }
        if (teile.size() < 2)
            continue;
        for (size_t liste = 0; liste < 3; ++liste) {
            TCADBase& erste = *benutzerlisten(*teile[0])[liste];
            // Parts that are not copies of one list are left as they are.
            bool gleich = true;
            // The deletion below goes by index, so item n must be the same item in every part.
            // Equal counts are the test for that.
            for (TFlaeche* teil : teile)
                gleich = gleich && benutzerlisten(*teil)[liste]->Count() == erste.Count();
            if (!gleich)
                continue;
            // One part number for each item, preset with 0. An item whose middle lies in no part
            // therefore stays with the first part and is not lost.
            std::vector<size_t> bei(size_t(erste.Count()), 0);
            for (int n = 0; n < erste.Count(); ++n)
                if (TCADBase* item = erste.Child(n)) {
                    RPunkt mn, mx;
                    InitMinMax(mn, mx);
                    item->GetMinMax(mn, mx);
                    // The middle of the bounding box stands for the item: one reaching from X = 2
                    // to X = 6 is looked up at X = 4. If parts touch there, the first one
                    // containing the point gets it.
                    const RPunkt mitte{(mn.X + mx.X) / 2, (mn.Y + mx.Y) / 2, (mn.Z + mx.Z) / 2};
                    for (size_t t = 0; t < teile.size(); ++t)
                        if (teile[t]->PunktInFlaeche(mitte, false)) {
                            bei[size_t(n)] = t;
                            break;
                        }
                }
            for (size_t t = 0; t < teile.size(); ++t) {
                TCADBase& l = *benutzerlisten(*teile[t])[liste];
                // Runs from the back so that a deletion does not shift the entries still to be
                // tested. Deleting entry 1 first would move entry 2 to its place, and bei would no
                // longer fit.
                for (int n = l.Count() - 1; n >= 0; --n)
                    if (bei[size_t(n)] != t)
                        l.DeleteAndFree(n);
            }
        }
        // Parts without data take over that of the first part. Data a part already has is not
        // overwritten.
        for (size_t t = 1; t < teile.size(); ++t)
            if (teile[t]->Zusatzdaten.isEmpty())
                teile[t]->Zusatzdaten = teile[0]->Zusatzdaten;
    }
}

// The first building that knows an edge between the two points decides; entries that are no
// buildings are passed over.
TKantentyp GetKantentypAusGebaeuden(const TCADBase& liste, const RPunkt& a, const RPunkt& b)
{
    for (int i = 0; i < liste.Count(); ++i)
        if (auto* dach = dynamic_cast<TDach*>(liste.Child(i)))
            if (const TKantentyp typ = dach->GetKantentyp(a, b); typ != ktUnbekannt)
                return typ;
    return ktUnbekannt;
}

// --- moving and turning ------------------------------------------------------------------

void TDach::Verschieben(double dx, double dy, double dz)
{
    // The merged areas are not moved along, so they would later be put back among the originals at
    // the old place. The turning methods drop them for the same reason.
    m_vereinigteFlaechen.clear();
    inherited::Verschieben(dx, dy, dz);
    OriginalFlaechen->Verschieben(dx, dy, dz);
    // The planes set aside bound the next solving where the building stands.
    Hilfsflaechen->Verschieben(dx, dy, dz);
    RefPoint->Verschieben(dx, dy, dz);
    if (Umriss)
        Umriss->Verschieben(dx, dy, dz);
    Grundriss->Verschieben(dx, dy, dz);
    Raumliste->Verschieben(dx, dy, dz);
    Teillisten->Verschieben(dx, dy, dz);
}

void TDach::Drehen(const RPunkt& zentrum, double ax, double ay, double az)
{
    m_vereinigteFlaechen.clear();
    inherited::Drehen(zentrum, ax, ay, az);
    OriginalFlaechen->Drehen(zentrum, ax, ay, az);
    Hilfsflaechen->Drehen(zentrum, ax, ay, az);
    // Turning rooms that were never derived would derive them first.
    Raumliste->Drehen(zentrum, ax, ay, az);
    RefPoint->Drehen(zentrum, ax, ay, az);
    Teillisten->Drehen(zentrum, ax, ay, az);
    // The footprint and outline built before the turn: the cut's hidden-area
    // test reads the footprint where the building stands.
    if (Umriss)
        Umriss->Drehen(zentrum, ax, ay, az);
    Grundriss->Drehen(zentrum, ax, ay, az);
    // The angles come in radians here while Grundwinkel is kept in degrees: a turn by pi/2 adds
    // 90. The sum is not reduced, so two turns by 270 degrees add 540.
    Grundwinkel += RadToDeg(az);
}

void TDach::DrehenGrad(const RPunkt& zentrum, double ax, double ay, double az)
{
    m_vereinigteFlaechen.clear();
    inherited::DrehenGrad(zentrum, ax, ay, az);
    OriginalFlaechen->DrehenGrad(zentrum, ax, ay, az);
    // The same chain as in Drehen with angles in degrees, which is why az is added to Grundwinkel
    // unconverted at the end. An object held by the building outside its child list has to be
    // turned in both methods.
    Hilfsflaechen->DrehenGrad(zentrum, ax, ay, az);
    RefPoint->DrehenGrad(zentrum, ax, ay, az);
    if (!dynamic_cast<TDachFenster*>(this) && Raumliste->Count() > 0)
        Raumliste->DrehenGrad(zentrum, ax, ay, az);
    Teillisten->DrehenGrad(zentrum, ax, ay, az);
    if (Umriss)
        Umriss->DrehenGrad(zentrum, ax, ay, az);
    Grundriss->DrehenGrad(zentrum, ax, ay, az);
    Grundwinkel += az;
}

// --- context menu ----------------------------------------------------------------------

namespace {

// Without a current project the mode counts as 0, so the menu entry is enabled.
bool schneidemodusNull()
{
    return !AktuellesProjekt || AktuellesProjekt->SchneideModus == 0;
}

} // namespace

TPopupMenu* TDach::GetPopupMenu()
{
    // A menu that exists is handed out again with only the enabled state renewed. Its set of
    // entries was settled when it was built, from Ausmittelbar and Typnummer at that time.
    if (PopupMenu) {
        if (MiEigenschaftenStandardbauten)
            MiEigenschaftenStandardbauten->Enabled = schneidemodusNull();
        return PopupMenu.get();
    }
    TPopupMenu* menu = inherited::GetPopupMenu();
    TMenuItem& items = menu->Items;
    // Adds an entry whose text is looked up by key, with the German text as default. The handler
    // keeps a pointer to this building, so the menu must not outlive it.
    auto eintrag = [&](const char* key, const char* text, void (TDach::*handler)()) {
        return items.Add(TranslateDefault(QString::fromLatin1(key), QString::fromUtf8(text)),
                         [this, handler](TMenuItem*) { (this->*handler)(); });
    };
    if (Ausmittelbar) {
        eintrag("C_TDach_PopUp_Dach_neu_ausmitteln_T", "Dach neu ausmitteln", &TDach::PopUpDachNeuAusmitteln);
        eintrag("C_TDach_PopUp_Dach_manuelle_ausmitteln_T", "Dach manuell ausmitteln",
                &TDach::PopUpDachManuellAusmitteln);
        eintrag("C_TDach_PopUp_Dach_manuell_ausmitteln_ohne_Automatik_T", "Dach ohne Automatik manuell ausmitteln",
                &TDach::PopUpDachOhneAutomatikAusmitteln);
    }
    eintrag("C_TDach_PopUp_Waende_berechnen_T", "Wände berechnen", &TDach::PopUpWaendeBerechnen);
    eintrag("C_TDach_PopUp_Umbenennen_T", "&Umbenennen ...", &TDach::PopUpUmbenennen);
    // Null means that the menu has no such entry, and the places that set its state test for it.
    MiEigenschaftenStandardbauten = nullptr;
    if (Typnummer >= 0) {
        MiEigenschaftenStandardbauten = eintrag("C_TDach_PopUp_Eigenschaften_Standardbauten_T",
                                                "Eigenschaften &Standardbauten",
                                                &TDach::PopUpEigenschaftenStandardbauten);
        MiEigenschaftenStandardbauten->Enabled = schneidemodusNull();
    }
    return menu;
}

void TDach::PopupMenuPopup(TPopupMenu* sender)
{
    inherited::PopupMenuPopup(sender);
    // The mode may have changed since the menu was built, so the state is fetched again each time
    // it opens.
    if (MiEigenschaftenStandardbauten)
        MiEigenschaftenStandardbauten->Enabled = schneidemodusNull();
}

namespace {

// Runs a solving step; its failure is shown, the hook runs all the same.
template <class Action>
void mitFehlermeldung(Action action)
{
    try {
        action();
    } catch (const std::exception& e) {
        JournalMessageDlg(Format(Translate(QStringLiteral("Es ist ein Fehler aufgetreten\rMeldung: %s")),
                                 {QString::fromUtf8(e.what())}),
                          TMsgDlgType::mtError, mbOK);
    }
}

} // namespace

void TDach::PopUpDachNeuAusmitteln()
{
    // The undo state has to be taken before the solving changes the areas. The other menu actions
    // keep the same order.
    saveForUndo("Dach ausmitteln");
    if (InspektorLeerenHook)
        InspektorLeerenHook();
    // A roof that cannot be solved is left as it was; the user is told why.
    mitFehlermeldung([this] { Ausmitteln(); });
    objektEntfernt(this);
}

void TDach::PopUpDachManuellAusmitteln()
{
    saveForUndo("Dach ausmitteln");
    mitFehlermeldung([this] { ManuellAusmitteln(); });
    objektEntfernt(this);
}

void TDach::PopUpDachOhneAutomatikAusmitteln()
{
    saveForUndo("Dach manuelle ohne Automatik ausmitteln");
    mitFehlermeldung([this] { AusmittelnOhneAutomatik(); });
    objektEntfernt(this);
}

void TDach::PopUpWaendeBerechnen()
{
    saveForUndo("Wände berechnen");
    // The wall windows are fetched before the walls are calculated anew and set into the new walls
    // afterwards. Taken in the other order, there would be no record of the windows in the old
    // walls.
    std::unique_ptr<TCADBase> fenster = GetWandfenster();
    CalcWaende(true);
    SetzeWandfensterEin(std::move(fenster), nullptr, QString::fromUtf8("Wände berechnen"));
    objektEntfernt(this);
}

void TDach::PopUpUmbenennen()
{
    QString text;
    GetName(text);
    if (!JournalInputQuery(Translate(QStringLiteral("Gebäude umbenennen")), Translate(QStringLiteral("Name")), text))
        return;
    text = text.trimmed();
    QString alt;
    GetName(alt);
    // An empty or unchanged name ends here, before an undo step is made or the project is marked
    // as changed.
    if (text.isEmpty() || text == alt)
        return;
    // Comes before the assignment so that the undo state still holds the old name.
    saveForUndo("Gebäude umbenennen");
    Name = text;
    if (AktuellesProjekt)
        AktuellesProjekt->SetModified(true);
    objektEntfernt(this);
    if (ApplicationHintHook)
        ApplicationHintHook(text);
}

void TDach::PopUpEigenschaftenStandardbauten()
{
    if (EigenschaftenStandardbautenHook)
        EigenschaftenStandardbautenHook(this);
}

// --- drawing -----------------------------------------------------------------------------

void TDach::paintSchnitt(const QRect& rect, Canvas& canvas)
{
    REbene ebene;
    ebene.A = 0;
    ebene.B = 0;
    ebene.C = 1;
    // The plane is A·x + B·y + C·z + D = 0, here z = -D, a level cut at the height of both values
    // together. With 3.2 and 0.6, D is -3.8 and the cut lies at z = 3.8.
    ebene.D = -(Dachgeschosshoehe + Raumschnitthoehe);
    ebene.Typ = etXY;
    std::unique_ptr<TCADBase> polygone = Schnitt(ebene);
    if (!polygone)
        return;
    // These shared points are created once and then reused by every drawing. They only carry a
    // position to ToScreen, so their content has no meaning after the loop.
    if (!TempPunkt1)
        TempPunkt1 = new TPunkt(false);
    if (!TempPunkt2)
        TempPunkt2 = new TPunkt(false);
    // Runs on across all polygons, so each number appears once in the drawing. Edges without an
    // end point are skipped and use up no number.
    int nummer = 0;
    canvas.Pen.Color = clRed;
    for (int i = 0; i < polygone->Count(); ++i)
        if (TCADBase* polygon = polygone->Child(i))
            for (int k = 0; k < polygon->Count(); ++k)
                if (auto* kante = dynamic_cast<TSchnittkante*>(polygon->Child(k)); kante && kante->Ende) {
                    TempPunkt1->SetPosition(kante->Anfang->GetPosition());
                    TempPunkt2->SetPosition(kante->Ende->GetPosition());
                    const QPoint a = TempPunkt1->ToScreen(rect);
                    const QPoint b = TempPunkt2->ToScreen(rect);
                    canvas.MoveTo(a.x(), a.y());
                    canvas.LineTo(b.x(), b.y());
                    canvas.TextOut((a.x() + b.x()) / 2, (a.y() + b.y()) / 2, QString::number(nummer++));
                }
}

void TDach::Paint(const QRect& rect, Canvas& canvas)
{
    // The shared scratch area is the drawing unit's; it lives for the run.
    if (!TempFlaeche)
        TempFlaeche = new TFlaeche(0.0);
    if (DebugAnzeigeHook && DebugAnzeigeHook())
        paintSchnitt(rect, canvas);
    if (RaeumeSichtbar()) {
        // In the section view all part lists are painted before the rooms and so lie beneath them.
        if (RaeumeInSchnittansicht()) {
            // The changed setting holds for this block only, so the areas painted further down by
            // the base see the former value.
            ScopedChange details(DetailsWieMarkiert, true);
            Teillisten->Paint(rect, canvas);
        }
        if (TRaumliste* raeume = GetRaumliste()) {
            ScopedChange details(DetailsWieMarkiert, true);
            raeume->Paint(rect, canvas);
        }
    }
    // What is painted later covers what came before: the areas lie over the rooms, and the
    // roof-system parts come last, on top of the areas.
    inherited::Paint(rect, canvas);
    if (TCADBase* teile = GetDachsystemteile())
        teile->Paint(rect, canvas);
}

void TDach::PaintOverlay(const QRect& rect, Canvas& canvas)
{
    // The footprint goes first, so the base overlay and the outline are drawn over it.
    if (TFlaeche* grundriss = GetGrundriss())
        grundriss->Paint(rect, canvas);
    inherited::PaintOverlay(rect, canvas);
    if (!Umriss || Umriss->Count() == 0)
        return;
    std::vector<QPoint> punkte;
    for (int i = 0; i < Umriss->Count(); ++i)
        if (auto* p = dynamic_cast<TPunkt*>(Umriss->Child(i)))
            punkte.push_back(p->ToScreen(rect));
    // The first point is repeated at the end to close the line: four corners make five points and
    // four drawn sides.
    if (!punkte.empty())
        punkte.push_back(punkte.front());
    canvas.Polyline(punkte);
    for (int i = 0; i < Umriss->Count(); ++i)
        if (TCADBase* p = Umriss->Child(i))
            p->Paint(rect, canvas);
}

// --- unit --------------------------------------------------------------------------------

void RegisterDachTypes()
{
    // The reader can only create objects of registered classes, so this has to run before the
    // first building is read from a stream.
    RegisterStreamClass(TDach::StaticClass);
    RegisterStreamClass(TRaumliste::StaticClass);
    RegisterStreamClass(TRaum::StaticClass);
    RegisterDachfensterTypes();
    RegisterStandardDachTypes();
    RegisterGaubenArten();
    RegisterFlachdachTypes();
    RegisterKaminTypes();
    RegisterDachsystemTypes();
}

void DachInitialization()
{
    RegisterDachTypes();
}

void DachFinalization()
{
    ResetDachHooks();
}

// --- value list --------------------------------------------------------------------------

bool TDach::IsTypendachWert(const QString& controlName)
{
    // The list starts and ends with a semicolon and the name is wrapped in semicolons too, so
    // whole names match only. "edGB" becomes ";edgb;" and is found, while "edg" becomes ";edg;"
    // and is not, although longer names begin with it. An empty name gives ";;" and is not found
    // either.
    static const QString angezeigt =
        QStringLiteral(";splaenge;firsth;edwh1;edfh;edwh2;edgb;edgb1;edgb2;kante;aradius;lo;bo;splum1;mol;mob;splu;");
    return angezeigt.contains(QLatin1Char(';') + controlName.toLower() + QLatin1Char(';'));
}
