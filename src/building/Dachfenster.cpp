// Roof windows, openings, additional elements and window combinations: their
// construction, fields, streams, links and copies. Placing, picking, the
// context menu and the project XML are in DachfensterPlatzierung.cpp.

#include "building/Dachfenster.h"

#include "building/Solarmodule.h"
#include "cad/Flaeche.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "project/Projekt.h"

#include <cmath>

// Builds roof window pieces as an outline area and joins several of them into a combination that
// moves, streams and copies as one object. A window keeps its outline as child 0, and the
// measuring and reference point functions read it from there. A combination holds its windows in
// Elemente and the cutout outlines in Umrisse; its own child list merely refers to the windows'
// first areas, so it is emptied before inherited saving, copying and turning and rebuilt
// afterwards. Links between windows are pointers in memory and list positions in the stream,
// converted by VerweiseZuIndizes and IndizesZuVerweisen.
QIV_DEFINE_CLASS(TDachFenster);
QIV_DEFINE_CLASS(TDachOeffnung);
QIV_DEFINE_CLASS(TZusatzElement);
QIV_DEFINE_CLASS(TDachfensterKombination);

namespace {

// -1 stands for "no link"; Aufloesen turns a negative index back into null without a warning.
qint32 indexIn(const TCADBase& elemente, const TDachFenster* ziel)
{
    return ziel ? qint32(elemente.IndexOf(ziel)) : -1;
}

// A list object read from a stream: any CAD object serves; another object
// is freed and none is answered.
std::unique_ptr<TCADBase> alsListe(TQivPersistent* gelesen)
{
    std::unique_ptr<TQivPersistent> objekt(gelesen);
    if (auto* liste = dynamic_cast<TCADBase*>(objekt.get())) {
        objekt.release();
        return std::unique_ptr<TCADBase>(liste);
    }
    return nullptr;
}

// The outline is the first child, where CreateFromPunkte puts it. A window with no children, or
// whose first child is not an area, gives null, so callers have to check.
TFlaeche* umrissVon(const TCADBase& fenster)
{
    return fenster.Count() > 0 ? dynamic_cast<TFlaeche*>(fenster.Child(0)) : nullptr;
}

double eckenAbstand(const TCADBase& fenster, int a, int b)
{
    TFlaeche* umriss = umrissVon(fenster);
    // The higher corner number must exist: for corners 0 and 3 the outline needs at least four
    // corners, otherwise the distance is 0.
    if (!umriss || umriss->Count() <= std::max(a, b))
        return 0;
    TPunkt* p = umriss->Punkt(a);
    TPunkt* q = umriss->Punkt(b);
    return p && q ? CalcAbstand(p->GetPosition(), q->GetPosition()) : 0;
}

} // namespace

// --- TDachFenster ------------------------------------------------------------------

TDachFenster::TDachFenster() = default;

TDachFenster::~TDachFenster() = default;

// The corners run from the lower left up the left side, along the top and down the right side: w =
// 2 and h = 1 give (0,0), (0,1), (2,1), (2,0). The numbering matters elsewhere: GetBezugspunkt
// takes corner 3, and Dachausschnitte reads its axes from corners 0, 1 and 3.
std::vector<RPunkt> TDachFenster::Rechteckecken(double w, double h)
{
    return {{0, 0, 0}, {0, h, 0}, {w, h, 0}, {w, 0, 0}};
}

// Puts the corners into one new area, tilts the window by 45 degrees and resets its links and
// options. The area is added to the existing children, so the window must still be empty for it to
// become child 0.
void TDachFenster::CreateFromPunkte(std::span<const RPunkt> punkte)
{
    auto umriss = std::make_unique<TFlaeche>(0.0);
    umriss->Init(ftFenster, RPunkt{}, 0, 0, 0, 0, QString(), 1, itNone);
    // With this option off, the window's own outline does not pass TDachFenster::NimmtFlaecheAn,
    // which asks for it to be set.
    umriss->SetOption0(false);
    for (const RPunkt& p : punkte)
        umriss->Add(new TPunkt(p, false));
    // Up to here the unique_ptr frees the area if adding a corner throws; from Add on it belongs
    // to the child list.
    TFlaeche* f = umriss.release();
    Add(f);
    f->CalcLage(false);
    DrehenGradUmUrsprung(45, 0, 0);
    SaveOriginalFlaechen();
    PlanerPosition = nullptr;
    Gruppennummer = -1;
    Fensterdaten = nullptr;
    Kombination = nullptr;
    Zelle = nullptr;
    Oben = nullptr;
    Unten = nullptr;
    Optionen = 0;
}

void TDachFenster::SetAufkeilrahmen(bool value)
{
    // Changes bit 0 alone and keeps the other options: 0x06 becomes 0x07 when set and 0x06 again
    // when cleared.
    Optionen = value ? quint8(Optionen | 0x01) : quint8(Optionen & ~0x01);
}

void TDachFenster::SetArtikelnummer(const QString& s)
{
    // Setting the same number again returns early, so it does not mark the window as modified.
    if (s == Artikelnummer)
        return;
    Artikelnummer = s;
    SetModified(true);
}

// In the order of Rechteckecken, corner 3 is the lower right one. An outline with fewer than four
// corners has no reference point here.
TPunkt* TDachFenster::GetBezugspunkt()
{
    TFlaeche* umriss = umrissVon(*this);
    return umriss && umriss->Count() > 3 ? umriss->Punkt(3) : nullptr;
}

double TDachFenster::GetBreite()
{
    return eckenAbstand(*this, 0, 1);
}

double TDachFenster::GetHoehe()
{
    return eckenAbstand(*this, 0, 3);
}

// Tests the reference point against the areas of the project's roofs and returns the first hit in
// project order. Without a project, a reference point or a hit the answer is null.
TFlaeche* TDachFenster::GetDachflaeche()
{
    TPunkt* bezug = GetBezugspunkt();
    if (!bezug || !AktuellesProjekt)
        return nullptr;
    const RPunkt p = bezug->GetPosition();
    for (int i = 0; i < AktuellesProjekt->Count(); ++i) {
        auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->Child(i));
        // An object that passes the TDach cast but is a window is left out: the search is for the
        // roof beneath, and a window's outline must not be returned as one.
        if (!dach || dynamic_cast<TDachFenster*>(dach))
            continue;
        for (int k = 0; k < dach->Count(); ++k)
            if (auto* f = dynamic_cast<TFlaeche*>(dach->Child(k)); f && f->PunktImInneren(p, false))
                return f;
    }
    return nullptr;
}

// A negative index means "no link" and is silent. An index past the end, or an element that is not
// a window, is logged under the name given in verweis and becomes null, so a damaged file loses
// the link but still loads.
TDachFenster* TDachFenster::Aufloesen(const TCADBase& elemente, qint32 index, const char* verweis)
{
    if (index < 0)
        return nullptr;
    auto* ziel = index < elemente.Count() ? dynamic_cast<TDachFenster*>(elemente.Items(index)) : nullptr;
    if (!ziel)
        WriteLog(Format(QStringLiteral("Fensterkombination: Verweis %s auf Element %d von %d zeigt ins Leere und "
                                       "wird verworfen"),
                        {QString::fromLatin1(verweis), index, elemente.Count()}),
                 llWarnung);
    return ziel;
}

// Has to run before a linked window is saved or cloned, because Save writes the index fields and
// not the pointers. If Unten is element 0 of the list and Oben is null, it stores 0 and -1.
void TDachFenster::VerweiseZuIndizes(const TCADBase& elemente)
{
    UntenIndex = indexIn(elemente, Unten);
    ObenIndex = indexIn(elemente, Oben);
}

void TDachFenster::IndizesZuVerweisen(const TCADBase& elemente)
{
    Unten = Aufloesen(elemente, UntenIndex, "Unten");
    Oben = Aufloesen(elemente, ObenIndex, "Oben");
}

void TDachFenster::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // The class version tells which fields the stream holds; the later ones get defaults. A
    // version 3 stream supplies the group number, while both links become -1, the options 0 and
    // the article number empty.
    const quint8 v = GetClassVersion(StaticClass);
    // Version 1 has a flag here and, if it is set, an object. The object is read and deleted just
    // to bring the stream to the next field; the version test comes first so that other versions
    // do not consume a flag they lack.
    if (v == 1 && reader.ReadBoolean())
        delete reader.ReadObject();
    Gruppennummer = v >= 3 ? reader.ReadInteger() : -1;
    UntenIndex = v >= 4 ? WortAlsIndex(reader.ReadInteger()) : -1;
    ObenIndex = v >= 4 ? WortAlsIndex(reader.ReadInteger()) : -1;
    // The combination links the indices after it read all its elements.
    Unten = nullptr;
    Oben = nullptr;
    Optionen = v >= 5 ? reader.ReadByte() : 0;
    Artikelnummer = v >= 6 ? reader.ReadString() : QString();
    PlanerPosition = nullptr;
    Fensterdaten = nullptr;
    Kombination = nullptr;
    Zelle = nullptr;
}

void TDachFenster::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    // The order must match Load. A new field belongs after these, with a higher ClassVersion and a
    // version test in Load.
    writer.WriteInteger(Gruppennummer);
    writer.WriteInteger(IndexAlsWort(UntenIndex));
    writer.WriteInteger(IndexAlsWort(ObenIndex));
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
        // Source and copy refer to the same planner position and window data afterwards.
        // Kombination and Zelle are not taken over, so copying does not place the window in the
        // source's combination.
        PlanerPosition = f->PlanerPosition;
        Fensterdaten = f->Fensterdaten;
        // The references point into the source's combination; the copied
        // combination links its copies again through the indices.
        Unten = f->Unten;
        Oben = f->Oben;
        UntenIndex = f->UntenIndex;
        ObenIndex = f->ObenIndex;
    }
}

bool TDachFenster::NimmtFlaecheAn(const TFlaeche& flaeche) const
{
    return flaeche.GetOption0();
}

// --- TDachOeffnung ---------------------------------------------------------------------

void TDachOeffnung::CreateFromPunkte(std::span<const RPunkt> punkte)
{
    TDachFenster::CreateFromPunkte(punkte);
    if (TFlaeche* umriss = umrissVon(*this))
        umriss->Typ = ftOeffnung;
    // The base method made this call while the outline was still ftFenster, so it is repeated
    // after the type has changed.
    SaveOriginalFlaechen();
}

bool TDachOeffnung::NimmtFlaecheAn(const TFlaeche&) const
{
    return true;
}

// --- TZusatzElement ----------------------------------------------------------------

TZusatzElement::TZusatzElement() = default;

TZusatzElement::~TZusatzElement() = default;

// Upper and lower case are treated alike: "qid" gives 0 and "GIL" gives 3. 4 is both the facade
// piece and the fallback for an empty code, a wrong length or unknown letters.
quint8 TZusatzElement::ElementartFuer(const QString& typcode)
{
    // The codes are spelt with a leading "Q" or "G" (the planner's tables
    // use both); what follows decides.
    const QString code = typcode.toUpper();
    if (code.size() != 3 || (code[0] != QLatin1Char('Q') && code[0] != QLatin1Char('G')))
        return 4;
    const QStringView art = QStringView(code).mid(1);
    if (art == QLatin1String("ID"))
        return 0;
    if (art == QLatin1String("IV"))
        return 2;
    if (art == QLatin1String("IR"))
        return 1;
    if (art == QLatin1String("IU") || art == QLatin1String("IL"))
        return 3;
    return 4;
}

namespace {

// The round top of unit size: the cut line 1 m below the circle's top only
// touches it at its lowest point, so the element keeps the whole circle of
// 24 corners (15 degrees apart, turned the way areas turn, from the right
// end on), its box's lower left corner at the origin.
std::vector<RPunkt> rundeEcken(double w, double h)
{
    // Up to a width of 1.14 the shape is a true circle. A wider one keeps the height u and is
    // stretched sideways: for w = 2 the right end at 0.57 becomes 0.57 + 0.86 * 0.57 / 1.14 = 1. w
    // must be above 0, since u is a divisor.
    const double u = std::min(w, 1.14);
    std::vector<RPunkt> punkte;
    for (int s = 0; s < 360; s += 15) {
        const double x = u / 2 * std::cos(DegToRad(s));
        const double y = -u / 2 * std::sin(DegToRad(s));
        punkte.push_back({x + (w - u) * x / u, y, 0});
    }
    // Point 180 is the leftmost, point 270 the top.
    const RPunkt links = punkte[12];
    const double unten = punkte[18].Y - h;
    // links is a copy because this loop also moves corner 12 itself; a reference would turn to 0
    // halfway through. For w = h = 1, links.X and unten are both -0.5, which shifts the circle
    // into the box from 0 to 1.
    for (RPunkt& p : punkte) {
        p.X -= links.X;
        p.Y -= unten;
    }
    return punkte;
}

} // namespace

// Picks a shape of unit size by the type code, lets CreateFromPunkte build it and then takes back
// the tilt which that method applies.
TZusatzElement::TZusatzElement(const QString& typcode, const QString&)
{
    Reserve = 0;
    Bezug = nullptr;
    const QString code = typcode.toUpper();
    Elementart = ElementartFuer(code);
    const double w = 1.0;
    const double h = 1.0;
    std::vector<RPunkt> ecken;
    const char* name = "";
    switch (Elementart) {
    case 0:
        ecken = {{0, 0, 0}, {w / 2, h, 0}, {w, 0, 0}};
        name = "Zusatzelement oben Dreieck";
        break;
    case 1:
        ecken = rundeEcken(w, h);
        name = "Zusatzelement oben Rund";
        break;
    case 2:
        ecken = {{0, 0, 0}, {0, h, 0}, {w, h, 0}, {w, 0, 0}};
        name = "Zusatzelement oben Rechteck";
        break;
    case 3:
        // The lower piece hangs from the origin, from Y = -1 to 0, whereas the upper pieces stand
        // on Y = 0 and reach up to 1.
        ecken = {{0, -1, 0}, {0, 0, 0}, {w, 0, 0}, {w, -h, 0}};
        name = "Zusatzelement unten";
        break;
    default:
        ecken = {{0, 0, 0}, {0, h, 0}, {w, h, 0}, {w, 0, 0}};
        name = "Zusatzelement unten Fassade";
        break;
    }
    CreateFromPunkte(ecken);
    Name = Translate(QString::fromUtf8(name));
    // The turns share one axis, so their angles add up: 45 + 90 - 45 = 90 degrees for the facade
    // piece and 45 - 45 = 0 for the others.
    if (Elementart == 4)
        DrehenGradUmUrsprung(90, 0, 0);
    // Undoes the window's 45 degrees: the pieces lie flat, the facade piece stands.
    DrehenGradUmUrsprung(-45, 0, 0);
    SaveOriginalFlaechen();
    Hoehe = w;
    Breite = h;
    Typcode = code;
    if (Elementart == 4)
        Verschieben(0, 0, -h);
}

// Replaces the fixed corner 3 of the base class, which a triangle does not have. The lowest corner
// of the flattened outline wins, and among equally low ones the rightmost.
TPunkt* TZusatzElement::GetBezugspunkt()
{
    TFlaeche* umriss = umrissVon(*this);
    if (!umriss || umriss->Count() == 0)
        return nullptr;
    // The clone is laid flat so that the real outline stays where it is. Its corners have the same
    // numbers as the original's, so the loop remembers an index and the result is a point of the
    // real outline, not of the temporary clone.
    std::unique_ptr<TFlaeche> flach(static_cast<TFlaeche*>(umriss->Clone()));
    RPunkt versatz;
    flach->FlachlegenKopie(versatz);
    int beste = -1;
    double besteY = 0, besteX = 0;
    for (int i = 0; i < flach->Count() && i < umriss->Count(); ++i) {
        TPunkt* p = flach->Punkt(i);
        if (!p)
            continue;
        // Rounding lets corners on the same level compare as equal; otherwise tiny arithmetic
        // differences would decide before the larger X does.
        const double y = Round4(p->Y);
        if (beste < 0 || y < besteY || (y == besteY && p->X > besteX)) {
            beste = i;
            besteY = y;
            besteX = p->X;
        }
    }
    return beste >= 0 ? umriss->Punkt(beste) : nullptr;
}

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
    // These fields follow the window's own without a version test, so their order has to match
    // Save exactly. Bezug stays null until the combination resolves BezugIndex.
    BezugIndex = WortAlsIndex(reader.ReadInteger());
    Bezug = nullptr;
    Elementart = reader.ReadByte();
    Reserve = reader.ReadInteger();
}

void TZusatzElement::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteInteger(IndexAlsWort(BezugIndex));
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
    // The children are areas that belong to the windows in Elemente; an owning list would delete
    // them a second time.
    SetOwnsObjects(false);
}

TDachfensterKombination::~TDachfensterKombination()
{
    // Elemente is destroyed before the base class destructor runs, so references left in the child
    // list would point to freed areas by then.
    leereFlaechen();
}

void TDachfensterKombination::leereFlaechen()
{
    while (Count() > 0)
        Extract(0);
}

// The window itself goes into Elemente and its first area is entered as a child. A null window or
// one without an area still gets an empty entry here, and the position in the child list is
// returned.
int TDachfensterKombination::AddFenster(TDachFenster* element)
{
    Elemente->Add(element);
    return Add(element && element->Count() > 0 ? element->Child(0) : nullptr);
}

// Call this after the elements were replaced or the child list was emptied. Child positions need
// not match those in Elemente: of three windows with the second one lacking an area, two children
// result.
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

// True if the corners of all areas of the windows lie in the given area; the first one outside
// ends the search. A combination without windows fits everywhere.
bool TDachfensterKombination::CheckFenster(TFlaeche& flaeche)
{
    for (int i = 0; i < Elemente->Count(); ++i) {
        TCADBase* element = Elemente->Child(i);
        if (!element)
            continue;
        for (int k = 0; k < element->Count(); ++k)
            if (auto* f = dynamic_cast<TFlaeche*>(element->Child(k)))
                for (int e = 0; e < f->Count(); ++e)
                    if (TPunkt* p = f->Punkt(e); p && !flaeche.PunktInFlaeche(p->GetPosition(), false))
                        return false;
    }
    return true;
}

namespace {

// The window connection of an opening's edge by its direction along the
// first window: the outline runs up its left side and along its top to the
// right, as the planner traces it.
TKantentyp fensteranschluss(const RPunkt& von, const RPunkt& nach, const RPunkt& hoch, const RPunkt& rechts)
{
    const RPunkt d{nach.X - von.X, nach.Y - von.Y, nach.Z - von.Z};
    const auto anteil = [&d](const RPunkt& achse) {
        // Dividing by the axis length makes the two shares comparable, whatever the window's width
        // and height. An axis of length 0 counts as share 0 instead of dividing by it.
        const double laenge = std::sqrt(achse.X * achse.X + achse.Y * achse.Y + achse.Z * achse.Z);
        return laenge > 0 ? (d.X * achse.X + d.Y * achse.Y + d.Z * achse.Z) / laenge : 0.0;
    };
    const double h = anteil(hoch), r = anteil(rechts);
    // The axis with the larger share decides, and a tie goes to the upright one. With unit axes,
    // an edge 3 to the right and 1 up has h = 1 and r = 3 and becomes ktFensterOben; one straight
    // up becomes ktFensterLinks.
    if (std::fabs(h) >= std::fabs(r))
        return h > 0 ? ktFensterLinks : ktFensterRechts;
    return r > 0 ? ktFensterOben : ktFensterUnten;
}

} // namespace

std::vector<std::unique_ptr<TFlaeche>> TDachfensterKombination::Dachausschnitte()
{
    // The axes of the first window: up its left side and along its bottom.
    RPunkt hoch{0, 1, 0}, rechts{1, 0, 0};
    for (int i = 0; i < Elemente->Count(); ++i) {
        TCADBase* element = Elemente->Child(i);
        auto* f = element && element->Count() > 0 ? dynamic_cast<TFlaeche*>(element->Child(0)) : nullptr;
        // Corner 1 lies up the left side from corner 0 and corner 3 along the bottom. Windows
        // lacking these corners are passed over; if none has them, the Y and X axes above remain
        // in force.
        if (f && f->Count() >= 4 && f->Punkt(0) && f->Punkt(1) && f->Punkt(3)) {
            const RPunkt a = f->Punkt(0)->GetPosition(), b = f->Punkt(1)->GetPosition(), c = f->Punkt(3)->GetPosition();
            hoch = {b.X - a.X, b.Y - a.Y, b.Z - a.Z};
            rechts = {c.X - a.X, c.Y - a.Y, c.Z - a.Z};
            break;
        }
    }
    std::vector<std::unique_ptr<TFlaeche>> ausschnitte;
    for (TFlaeche* umriss : FlaechenIn(*Umrisse)) {
        PunkteArray ecken;
        umriss->GetPunkteArray(ecken);
        if (ecken.size() < 3)
            continue;
        std::unique_ptr<TFlaeche> fehl = CreateFromArray<TFehlFlaeche>(ecken, ftDach, itFehl, 0);
        const int n = fehl->Count();
        // Each point carries the type of the edge that starts at it. The modulo closes the
        // outline: with four corners, the edge from 3 leads back to 0.
        for (int k = 0; k < n; ++k)
            if (TPunkt *p = fehl->Punkt(k), *q = fehl->Punkt((k + 1) % n); p && q)
                p->SetAutoKantentyp(fensteranschluss(p->GetPosition(), q->GetPosition(), hoch, rechts));
        fehl->SetName(QString::fromUtf8("Fehlfläche ") + Name);
        ausschnitte.push_back(std::move(fehl));
    }
    return ausschnitte;
}

// Adds a copy to the area's cutouts, so the caller keeps ausschnitt and can insert it into several
// areas. A cutout of another subtype than itFehl is added unchanged.
void FuegeFensterausschnittEin(TFlaeche& flaeche, TFlaeche& ausschnitt)
{
    auto* neu = static_cast<TFlaeche*>(ausschnitt.Clone());
    flaeche.Fehlflaechen->Add(neu);
    if (neu->GetUnterTyp() != itFehl)
        return;
    neu->Typ = flaeche.Typ;
    // Counted after the insertion, so numbers start at 1: with two cutouts already there, the new
    // one gets 3.
    neu->SetNummer(flaeche.Fehlflaechen->Count());
    // The window connection types are kept on roof areas only; on other areas the edges go back to
    // ktUnbekannt.
    if (flaeche.Typ != ftDach)
        for (int k = 0; k < neu->Count(); ++k)
            if (TPunkt* p = neu->Punkt(k))
                p->SetAutoKantentyp(ktUnbekannt);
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
    Elemente = alsListe(reader.ReadObject());
    Umrisse = alsListe(reader.ReadObject());
    // An absent or unusable list is replaced by an empty one, because the other methods use both
    // lists without a null check.
    if (!Elemente)
        Elemente = std::make_unique<TCADBase>();
    if (!Umrisse)
        Umrisse = std::make_unique<TCADBase>();
    // Links are resolved once the whole list is there, since a window may refer to one that comes
    // later in it.
    IndizesZuVerweisen();
    ErneuereFlaechen();
    Kennzahl = GetClassVersion(StaticClass) >= 1 ? reader.ReadInteger() : 0;
}

void TDachfensterKombination::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    // Emptied so that the areas are not written as children here and again inside their windows in
    // Elemente.
    leereFlaechen();
    inherited::Save(writer);
    // Must come before Elemente is written, as the windows write their index fields and these may
    // be out of date.
    VerweiseZuIndizes();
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
    // Copying onto itself has to stop here: the lists are replaced below before the source's lists
    // are cloned, so the windows would be lost.
    if (quelle == this)
        return;
    // The references to the elements' areas are not copied as children:
    // the copied elements bring their own areas.
    quelle->leereFlaechen();
    leereFlaechen();
    inherited::Assign(source);
    quelle->ErneuereFlaechen();
    Kennzahl = quelle->Kennzahl;
    // Brings the source's indices up to date before cloning. The clones copy them, and
    // IndizesZuVerweisen then points the links at the clones in the new list instead of the
    // source's windows.
    quelle->VerweiseZuIndizes();
    Elemente = std::make_unique<TCADBase>();
    Umrisse = std::make_unique<TCADBase>();
    KloneListe(*Elemente, *quelle->Elemente);
    KloneListe(*Umrisse, *quelle->Umrisse);
    IndizesZuVerweisen();
    ErneuereFlaechen();
}

// The inherited method is not called: the children are areas of the windows and already move along
// with Elemente, so moving them here too would double the shift.
void TDachfensterKombination::Verschieben(double dx, double dy, double dz)
{
    Elemente->Verschieben(dx, dy, dz);
    Umrisse->Verschieben(dx, dy, dz);
}

// The child list is empty during the inherited call, otherwise the areas would turn once as
// children and once through Elemente, and 30 degrees would become 60. DrehenGrad and
// Transformieren follow the same order.
void TDachfensterKombination::Drehen(const RPunkt& zentrum, double ax, double ay, double az)
{
    leereFlaechen();
    inherited::Drehen(zentrum, ax, ay, az);
    Elemente->Drehen(zentrum, ax, ay, az);
    Umrisse->Drehen(zentrum, ax, ay, az);
    ErneuereFlaechen();
}

void TDachfensterKombination::DrehenGrad(const RPunkt& zentrum, double ax, double ay, double az)
{
    leereFlaechen();
    inherited::DrehenGrad(zentrum, ax, ay, az);
    Elemente->DrehenGrad(zentrum, ax, ay, az);
    Umrisse->DrehenGrad(zentrum, ax, ay, az);
    ErneuereFlaechen();
}

void TDachfensterKombination::Transformieren(const TMatrix4f& m)
{
    leereFlaechen();
    inherited::Transformieren(m);
    Elemente->Transformieren(m);
    Umrisse->Transformieren(m);
    // Puts the references back after the lists have been transformed; without it the combination
    // would be left with no visible children.
    ErneuereFlaechen();
}

// --- unit --------------------------------------------------------------------------------

void RegisterDachfensterTypes()
{
    // Registration has to precede the reading of streams that contain these classes. The solar
    // module types are registered along with them.
    RegisterStreamClass(TDachFenster::StaticClass);
    RegisterStreamClass(TDachOeffnung::StaticClass);
    RegisterStreamClass(TZusatzElement::StaticClass);
    RegisterStreamClass(TDachfensterKombination::StaticClass);
    RegisterSolarmodulTypes();
}
