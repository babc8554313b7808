/*
 * Streams, copies and links roof windows, their additional elements and the combinations that own
 * both. In memory the elements point at each other; in a stream and while copying, these links
 * travel as indices into the combination's element list. VerweiseZuIndizes has to run before a
 * save or a clone, and IndizesZuVerweisen once all elements are there. A combination's child list
 * only borrows the areas of its elements, so it is emptied before the base class writes, copies or
 * destroys children, and ErneuereFlaechen rebuilds it after the first two.
 */
#include "cad/Dachfenster.h"

#include "cad/Flaeche.h"
#include "project/Projekt.h"

#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"

QIV_DEFINE_CLASS(TDachFenster);
QIV_DEFINE_CLASS(TZusatzElement);
QIV_DEFINE_CLASS(TDachfensterKombination);

namespace {

qint32 indexIn(const TCADBase& elemente, const TDachFenster* ziel)
{
    return ziel ? qint32(elemente.IndexOf(ziel)) : -1;
}

// A list object read from a stream: any CAD object serves; another object
// is freed and none is answered.
std::unique_ptr<TCADBase> alsListe(TQivPersistent* gelesen)
{
    // The object is held from the start so that it is freed when the cast fails; release comes
    // only after a successful cast, so exactly one owner remains.
    std::unique_ptr<TQivPersistent> objekt(gelesen);
    if (auto* liste = dynamic_cast<TCADBase*>(objekt.get())) {
        objekt.release();
        return std::unique_ptr<TCADBase>(liste);
    }
    return nullptr;
}

} // namespace

// --- TDachFenster ------------------------------------------------------------------

TDachFenster::TDachFenster() = default;

TDachFenster::~TDachFenster() = default;

TDachFenster* TDachFenster::Aufloesen(const TCADBase& elemente, qint32 index, const char* verweis)
{
    if (index < 0)
        return nullptr;
    // A negative index means no link and stays silent; with 5 elements, index 7 or an entry of
    // another class gives none and a warning.
    auto* ziel = index < elemente.Count() ? dynamic_cast<TDachFenster*>(elemente.Items(index)) : nullptr;
    if (!ziel)
        WriteLog(Format(QStringLiteral("Fensterkombination: Verweis %s auf Element %d von %d zeigt ins Leere und "
                                       "wird verworfen"),
                        {QString::fromLatin1(verweis), index, elemente.Count()}),
                 llWarnung);
    return ziel;
}

void TDachFenster::VerweiseZuIndizes(const TCADBase& elemente)
{
    UntenIndex = indexIn(elemente, Unten);
    ObenIndex = indexIn(elemente, Oben);
}

TPunkt* TDachFenster::GetBezugspunkt()
{
    auto* umriss = dynamic_cast<TFlaeche*>(Child(0));
    return umriss ? dynamic_cast<TPunkt*>(umriss->Child(3)) : nullptr;
}

TFlaeche* TDachFenster::GetDachflaeche()
{
    TPunkt* bezug = GetBezugspunkt();
    if (!bezug || !AktuellesProjekt)
        return nullptr;
    const RPunkt p = bezug->GetPosition();
    for (int i = 0; i < AktuellesProjekt->Count(); ++i) {
        auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->Child(i));
        // Windows are buildings too; without this skip the search could answer another window's
        // outline instead of a roof area.
        if (!dach || dynamic_cast<TDachFenster*>(dach))
            continue;
        for (int k = 0; k < dach->Count(); ++k)
            if (auto* f = dynamic_cast<TFlaeche*>(dach->Child(k)); f && f->PunktImInneren(p, false))
                return f;
    }
    return nullptr;
}

void TDachFenster::IndizesZuVerweisen(const TCADBase& elemente)
{
    Unten = Aufloesen(elemente, UntenIndex, "Unten");
    Oben = Aufloesen(elemente, ObenIndex, "Oben");
}

void TDachFenster::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // The version is known only after the inherited part was read. A version 4 stream, for
    // example, gives the group number and both links, while Optionen becomes 0 and Artikelnummer
    // empty.
    const quint8 v = GetClassVersion(StaticClass);
    // Version 1 could carry one more object here; it is read and dropped so that the stream stands
    // at the next value.
    if (v == 1 && reader.ReadBoolean())
        delete reader.ReadObject();
    Gruppennummer = v >= 3 ? reader.ReadInteger() : -1;
    UntenIndex = v >= 4 ? reader.ReadInteger() : -1;
    ObenIndex = v >= 4 ? reader.ReadInteger() : -1;
    // The combination's area links the indices after it read all elements.
    Unten = nullptr;
    Oben = nullptr;
    Optionen = v >= 5 ? reader.ReadByte() : 0;
    Artikelnummer = v >= 6 ? reader.ReadString() : QString();
}

void TDachFenster::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    // The order of the writes must match the reads in Load; a further value needs a higher
    // ClassVersion and a fallback there for older streams. The indices go out as they stand, so
    // VerweiseZuIndizes must have run.
    writer.WriteInteger(Gruppennummer);
    writer.WriteInteger(UntenIndex);
    writer.WriteInteger(ObenIndex);
    writer.WriteByte(Optionen);
    writer.WriteString(Artikelnummer);
}

void TDachFenster::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* f = dynamic_cast<TDachFenster*>(&source)) {
        Optionen = f->Optionen;
        Gruppennummer = f->Gruppennummer;
        Artikelnummer = f->Artikelnummer;
        // The references point into the source's combination; the copied
        // combination links its copies again through the indices.
        Unten = f->Unten;
        Oben = f->Oben;
        UntenIndex = f->UntenIndex;
        ObenIndex = f->ObenIndex;
    }
}

// --- TZusatzElement ----------------------------------------------------------------

TZusatzElement::TZusatzElement() = default;

TZusatzElement::~TZusatzElement() = default;

void TZusatzElement::VerweiseZuIndizes(const TCADBase& elemente)
{
    inherited::VerweiseZuIndizes(elemente);
    BezugIndex = indexIn(elemente, Bezug);
}

void TZusatzElement::IndizesZuVerweisen(const TCADBase& elemente)
{
    inherited::IndizesZuVerweisen(elemente);
    Bezug = Aufloesen(elemente, BezugIndex, "Bezug");
}

void TZusatzElement::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    BezugIndex = reader.ReadInteger();
    // The element this index means may not be read yet, so the reference stays empty until
    // IndizesZuVerweisen.
    Bezug = nullptr;
    Elementart = reader.ReadByte();
    Reserve = reader.ReadInteger();
}

void TZusatzElement::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteInteger(BezugIndex);
    writer.WriteByte(Elementart);
    writer.WriteInteger(Reserve);
}

void TZusatzElement::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* z = dynamic_cast<TZusatzElement*>(&source)) {
        Elementart = z->Elementart;
        Typcode = z->Typcode;
        Hoehe = z->Hoehe;
        Breite = z->Breite;
        Bezug = z->Bezug;
        BezugIndex = z->BezugIndex;
        Reserve = z->Reserve;
    }
}

// --- TDachfensterKombination -------------------------------------------------------

TDachfensterKombination::TDachfensterKombination()
    : Elemente(std::make_unique<TCADBase>()), Umrisse(std::make_unique<TCADBase>())
{
    // The areas belong to the windows in Elemente; an owning child list would free them a second
    // time.
    SetOwnsObjects(false);
}

TDachfensterKombination::~TDachfensterKombination()
{
    // Elemente is destroyed before the base class part, so the borrowed areas leave the child list
    // while they still exist.
    leereFlaechen();
}

void TDachfensterKombination::leereFlaechen()
{
    while (Count() > 0)
        Extract(0);
}

int TDachfensterKombination::AddFenster(TDachFenster* element)
{
    Elemente->Add(element);
    return Add(element ? element->Child(0) : nullptr);
}

void TDachfensterKombination::ErneuereFlaechen()
{
    leereFlaechen();
    // A window without its area (a damaged file) adds none: saving packs
    // its empty entry away, and the next rebuild must not fail on it.
    for (int i = 0; i < Elemente->Count(); ++i)
        if (TCADBase* element = Elemente->Child(i); element && element->Count() > 0)
            Add(element->Child(0));
}

void TDachfensterKombination::VerweiseZuIndizes()
{
    for (int i = 0; i < Elemente->Count(); ++i)
        if (auto* f = dynamic_cast<TDachFenster*>(Elemente->Child(i)))
            f->VerweiseZuIndizes(*Elemente);
}

void TDachfensterKombination::IndizesZuVerweisen()
{
    for (int i = 0; i < Elemente->Count(); ++i)
        if (auto* f = dynamic_cast<TDachFenster*>(Elemente->Child(i)))
            f->IndizesZuVerweisen(*Elemente);
}

void TDachfensterKombination::Load(TQivWriteReader& reader)
{
    // The stream holds no areas here; a damaged one that does must not
    // leave them to a list that owns nothing, also when it fails later.
    auto freeReadChildren = [this] {
        while (Count() > 0)
            delete Extract(0);
    };
    try {
        inherited::Load(reader);
    } catch (...) {
        freeReadChildren();
        throw;
    }
    freeReadChildren();
    // Reading replaces both lists whole, in the order in which Save writes them. The links remain
    // indices until the area that holds the combination calls IndizesZuVerweisen.
    Elemente = alsListe(reader.ReadObject());
    Umrisse = alsListe(reader.ReadObject());
    if (!Elemente)
        Elemente = std::make_unique<TCADBase>();
    if (!Umrisse)
        Umrisse = std::make_unique<TCADBase>();
    ErneuereFlaechen();
    Kennzahl = GetClassVersion(StaticClass) >= 1 ? reader.ReadInteger() : 0;
}

void TDachfensterKombination::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    // With the child list empty the base class writes no areas; they reach the stream once,
    // through the elements in Elemente.
    leereFlaechen();
    inherited::Save(writer);
    writer.WriteObject(Elemente.get());
    writer.WriteObject(Umrisse.get());
    ErneuereFlaechen();
    writer.WriteInteger(Kennzahl);
}

void TDachfensterKombination::Assign(TCADBase& source)
{
    auto* quelle = dynamic_cast<TDachfensterKombination*>(&source);
    if (!quelle) {
        inherited::Assign(source);
        return;
    }
    if (quelle == this)
        return;
    // The references to the elements' areas are not copied as children:
    // the copied elements bring their own areas.
    quelle->leereFlaechen();
    leereFlaechen();
    inherited::Assign(source);
    quelle->ErneuereFlaechen();
    Kennzahl = quelle->Kennzahl;
    // The source's indices are brought up to date first because the clones carry them over. If
    // element 2 has element 0 as Unten, its index is 0, and after IndizesZuVerweisen copy 2 points
    // at copy 0, not at the source's element. KloneListe must keep the order for this.
    quelle->VerweiseZuIndizes();
    Elemente = std::make_unique<TCADBase>();
    Umrisse = std::make_unique<TCADBase>();
    KloneListe(*Elemente, *quelle->Elemente);
    KloneListe(*Umrisse, *quelle->Umrisse);
    IndizesZuVerweisen();
    ErneuereFlaechen();
}
