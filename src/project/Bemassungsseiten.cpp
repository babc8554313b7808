/*
 * Keeps the dimension sheets of an area and passes streaming, copying, hit tests and painting on
 * to what lies on them. A sheet does its inherited work first and then hands over to its own
 * container, which must therefore exist at all times. The list picks its current sheet lazily and
 * refers to its area by GUID in the stream, so its plain pointers are empty after loading.
 */
#include "project/Bemassungsseiten.h"

#include "foundation/Languages.h"
#include "project/StreamObjekte.h"

QIV_DEFINE_CLASS(TBemassungsseite);
QIV_DEFINE_CLASS(TBemassungsseiten);

// --- TBemassungsseite ---------------------------------------------------------------------------

TBemassungsseite::TBemassungsseite() : Name(QStringLiteral("Seite")), Objekte(std::make_unique<TCADBase>()) {}

TBemassungsseite::~TBemassungsseite() = default;

void TBemassungsseite::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Name = reader.ReadString();
    // Same order as in Save: name, then container. When no container comes back an empty one takes
    // its place, because FindAt, Paint and Assign use Objekte without a check.
    auto objekte = LeseObjekt<TCADBase>(reader, *this);
    Objekte = objekte ? std::move(objekte) : std::make_unique<TCADBase>();
}

void TBemassungsseite::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteString(Name);
    writer.WriteObject(Objekte.get());
}

void TBemassungsseite::Assign(TCADBase& source)
{
    inherited::Assign(source);
    // A source of another class leaves name and objects untouched; otherwise the objects are
    // cloned, so the two sheets share none.
    if (auto* quelle = dynamic_cast<TBemassungsseite*>(&source); quelle && quelle != this) {
        Name = quelle->Name;
        Objekte.reset(quelle->Objekte->Clone());
    }
}

TCADBase* TBemassungsseite::FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra)
{
    if (TCADBase* hit = inherited::FindAt(mode, rect, x, y, extra))
        return hit;
    return Objekte->FindAt(mode, rect, x, y, extra);
}

void TBemassungsseite::Paint(const QRect& rect, Canvas& canvas)
{
    inherited::Paint(rect, canvas);
    Objekte->Paint(rect, canvas);
}

// --- TBemassungsseiten --------------------------------------------------------------------------

TBemassungsseiten::TBemassungsseiten(const QUuid& flaechenGUID, TFlaeche* flaeche, TDach* dach)
    : FlaechenGUID(flaechenGUID), Flaeche(flaeche), Dach(dach)
{
}

TBemassungsseite* TBemassungsseiten::AddSeite()
{
    auto* seite = new TBemassungsseite();
    Add(seite);
    AktuelleSeite = seite;
    return seite;
}

TBemassungsseite* TBemassungsseiten::GetSeite(int i) const
{
    return dynamic_cast<TBemassungsseite*>(Items(i));
}

TBemassungsseite* TBemassungsseiten::GetAktuelleSeite()
{
    // After loading three sheets none is current, so the first call picks sheet 0; with no sheets
    // AddSeite creates one and makes it current itself.
    if (!AktuelleSeite) {
        if (Count() == 0)
            AddSeite();
        else
            AktuelleSeite = GetSeite(0);
    }
    return AktuelleSeite;
}

void TBemassungsseiten::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    FlaechenGUID = LeseGUID(reader);
    Flaeche = nullptr;
    Dach = nullptr;
    AktuelleSeite = nullptr;
}

void TBemassungsseiten::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    SchreibeGUID(writer, FlaechenGUID);
}

void TBemassungsseiten::Assign(TCADBase& source)
{
    inherited::Assign(source);
    Flaeche = nullptr;
    if (auto* quelle = dynamic_cast<TBemassungsseiten*>(&source))
        FlaechenGUID = quelle->FlaechenGUID;
}

void TBemassungsseiten::Notify(TQivPersistent* child, TListNotification action)
{
    inherited::Notify(child, action);
    // AktuelleSeite does not own its sheet, so it would dangle once the sheet is gone. Cleared
    // here, the next GetAktuelleSeite falls back to the first remaining sheet.
    if (action != lnAdded && child == AktuelleSeite)
        AktuelleSeite = nullptr;
}
