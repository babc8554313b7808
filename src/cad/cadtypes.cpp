/*
 * Implements the base object of the model tree, the corner point, and the global view settings by
 * which points are projected to the screen. Operations such as moving, painting, picking and
 * saving run from a TCADBase down through its children, and TPunkt applies the geometric ones to
 * its coordinates. Its setters and transformations end in TPunkt::SetPosition, which informs the
 * dependent areas and marks the point as modified. An object's owner is looked up by searching
 * down from AktuellesProjekt with FindParent. CADtypesInitialization has to run before the two
 * temporary points are used, and CADtypesFinalization releases them.
 */
#include "cad/cadtypes.h"
#include "roofparts/Rinnen.h"
#include "cad/FlaechenEditorDaten.h"
#include "cad/Flachdachflaeche.h"
#include "cad/Flachdachwand.h"

#include "building/Dach.h"
#include "building/Dachfenster.h"
#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/FlaecheIntern.h"
#include "cad/Polygon.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/polylinesu.h"
#include "cad/Kante.h"
#include "cad/ModulDatenCache.h"
#include "cad/Schnittobjekte.h"
#include "cad/Wandfensterdaten.h"
#include "cad/dachortaliase.h"
#include "foundation/Blockliste.h"
#include "roofparts/Dachsystem.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/XmlHelpers.h"
#include "foundation/platformFloat.h"
#include "project/Projekt.h"

#include <atomic>
#include <QTextStream>
#include <cmath>
#include <limits>
#include <cstring>
#include <utility>

QIV_DEFINE_CLASS(TCADBase);
QIV_DEFINE_CLASS(TPunkt);

// --- globals -----------------------------------------------------------------------

qint32 SichtAlpha = 0;
// Whole degrees. At -90, with the other two angles at 0, ToScreen puts X to the right and Y
// upwards and gives a higher Z less depth, so the default is a view straight down.
qint32 SichtBeta = -90;
qint32 SichtGamma = 0;
RPunkt SichtMin;
RPunkt SichtMax;
// Pixels per metre before zooming. At 0 ToScreen maps every point to the middle of the rectangle,
// so it has to be set before anything is drawn or picked.
double DrawFaktor = 0;
double ZoomFaktor = 1.0;
QPoint PanOffset;
// Distance of the viewer in pixels, as ToScreen compares it with a depth that is already scaled.
// The large default makes the projection almost parallel: a depth of 1000 gives the factor
// 10000000 / 10001000, about 0.9999.
qint32 PerspektivAbstand = 10000000;
quint8 Zeichenmodus = 0;
quint8 Planart = 0;
bool Gesprengt = false;
quint8 Zeichenart = 0;
bool DetailansichtAktiv = false;
quint8 VorschauZeichnen = 0;
QRect DetailRechteck;
bool KantenPickbar = true;
bool AllesZeichnen = false;
bool CADDebugSchalter = false;
qint32 StiftbreiteNormal = 1;
qint32 StiftbreiteDick = 3;
bool WandkantenPickbar = true;
bool EindeckungAnzeigen = false;
bool EindeckungImBildAnzeigen = false;
bool GefaelleAnzeige = false;
bool KantenFarbig = false;
bool HilfspunkteAnzeigen = true;
bool KoordinatenkreuzAnzeigen = false;
bool DachflaechenZeichnen = true;
bool WaendeZeichnen = true;
bool DetailsWieMarkiert = false;
bool FlaechenBeschriften = false;
bool AchsmarkenAnzeigen = false;
quint8 EckpunkteAusblenden = 0;
quint8 AufmassDruckArt = 1;
TKantentyp AufmassKantentyp = ktUnbekannt;

TKantentypFarben KantentypFarbenStandard = KantentypStandardFarben();
std::vector<double> Massstaebe;
TPunkt* TempPunkt1 = nullptr;
TPunkt* TempPunkt2 = nullptr;
TFlaeche* TempFlaeche = nullptr;
qint32 Linienbreite = 1;
qint32 LinienbreiteMarkiert = 2;

// Calling an empty std::function throws, so the hooks used below are tested before each call.
std::function<void(TCADBase*)> ObjektEntferntHook;
std::function<void()> NeuZeichnenHook;
std::function<void(TFlaeche*, pugi::xml_node)> EindeckungXMLHook;
std::function<void(const QRect&, Canvas&)> EindeckungZeichnenHook;
std::function<void(const QRect&, Canvas&)> GefaelleUeberlagerungHook;
std::function<void(TFlaeche*, const QRect&, Canvas&)> GefaelleWandHook;
std::function<void(QString&, int, int)> GefaelleInfoHook;
std::function<TDachortAliasZuordnung*()> DachortAliaseHook;
std::function<void(bool)> SetSelectedAufmassAusgabeHook;
std::function<void(bool)> SetSelectedWindsogAusgabeHook;
std::function<void(bool)> SetSelectedSchneesicherungHook;
std::function<bool(int, int, QString&, QString&, QString&)> KoordinatenDialogHook;

namespace {

// Refers to the object without owning it. The destructor of TCADBase clears it when that object
// dies.
TCADBase* g_detailObjekt = nullptr;

// The right and bottom of a Pascal rectangle held in a QRect (both outside).
int pascalRight(const QRect& r) { return r.x() + r.width(); }
// One more than QRect::bottom(), which returns y + height - 1: for y 0 and height 100 this gives
// 100, not 99.
int pascalBottom(const QRect& r) { return r.y() + r.height(); }

// One step of the point rotation each, by the step's cosine and sine; the
// two new values both come from the position before the step.
RPunkt rotX(RPunkt p, const RPunkt& c, double cs, double sn)
{
    const double dy = p.Y - c.Y, dz = p.Z - c.Z;
    p.Y = cs * dy - sn * dz + c.Y;
    p.Z = cs * dz + sn * dy + c.Z;
    return p;
}

RPunkt rotY(RPunkt p, const RPunkt& c, double cs, double sn)
{
    const double dx = p.X - c.X, dz = p.Z - c.Z;
    p.X = cs * dx + sn * dz + c.X;
    p.Z = cs * dz - sn * dx + c.Z;
    return p;
}

// A positive angle turns X towards -Y: with cs 0 and sn 1, (1, 0, 0) becomes (0, -1, 0) about the
// origin. That is the opposite sense to rotX and rotY, which follow the right-hand rule.
RPunkt rotZ(RPunkt p, const RPunkt& c, double cs, double sn)
{
    const double dx = p.X - c.X, dy = p.Y - c.Y;
    p.Y = cs * dy - sn * dx + c.Y;
    p.X = cs * dx + sn * dy + c.X;
    return p;
}


// The first original area of the building that holds every corner of the
// area; none for an area without corners (it would match any area).
TFlaeche* findOriginalFlaeche(TDach& dach, TFlaeche& flaeche)
{
    QList<RPunkt> ecken;
    for (int i = 0; i < flaeche.Count(); ++i)
        if (TPunkt* p = flaeche.Punkt(i))
            ecken.append(p->GetPosition());
    if (ecken.isEmpty())
        return nullptr;
    TCADBase& originale = *dach.OriginalFlaechen;
    for (int i = 0; i < originale.Count(); ++i) {
        auto* original = dynamic_cast<TFlaeche*>(originale.Child(i));
        if (!original)
            continue;
        // One corner outside rules the candidate out, so an original that merely overlaps the area
        // does not match.
        bool alle = true;
        for (const RPunkt& e : ecken)
            if (!original->PunktInFlaeche(e, false)) {
                alle = false;
                break;
            }
        if (alle)
            return original;
    }
    return nullptr;
}

} // namespace

// The box starts inside out, so the first point given to ErweitereMinMax sets both ends: after (3,
// 4, 5) min and max are both (3, 4, 5). If no point follows, min stays greater than max, by which
// an empty box can be recognised.
void InitMinMax(RPunkt& min, RPunkt& max)
{
    min = {9999999999999.0, 9999999999999.0, 9999999999999.0};
    max = {-9999999999999.0, -9999999999999.0, -9999999999999.0};
}

// Lower and upper limits are tested independently, without else, because the first point after
// InitMinMax has to set both. A NaN coordinate changes nothing, since its comparisons are false.
void ErweitereMinMax(const RPunkt& p, RPunkt& min, RPunkt& max)
{
    if (p.X < min.X)
        min.X = p.X;
    if (p.Y < min.Y)
        min.Y = p.Y;
    if (p.Z < min.Z)
        min.Z = p.Z;
    if (p.X > max.X)
        max.X = p.X;
    if (p.Y > max.Y)
        max.Y = p.Y;
    if (p.Z > max.Z)
        max.Z = p.Z;
}

// Angles are in radians. To turn many points alike, build one TPositionsdrehung and apply it to
// each, so that sines and cosines are calculated once.
RPunkt DrehePosition(const RPunkt& p, const RPunkt& zentrum, double a, double b, double c)
{
    return TPositionsdrehung(zentrum, a, b, c)(p);
}

// Stores the cosine and sine of each turn for repeated use. Skipping a zero angle also keeps
// coordinates exact: taking the centre off and adding it again could change their last digits even
// with a cosine of 1.
TPositionsdrehung::TPositionsdrehung(const RPunkt& zentrum, double a, double b, double c) : m_zentrum(zentrum)
{
    // A step of no angle is left out, as the point's own turn leaves it out.
    for (auto [schritt, winkel] : {std::pair{&m_x, a}, std::pair{&m_y, b}, std::pair{&m_z, c}})
        if (winkel != 0)
            *schritt = {true, std::cos(winkel), std::sin(winkel)};
}

// The order X, Y, Z is part of the result, since each turn starts from the outcome of the one
// before and turns about different axes cannot be swapped. TPunkt::Drehen uses the same order.
RPunkt TPositionsdrehung::operator()(const RPunkt& p) const
{
    RPunkt r = p;
    if (m_x.aktiv)
        r = rotX(r, m_zentrum, m_x.cos, m_x.sin);
    if (m_y.aktiv)
        r = rotY(r, m_zentrum, m_y.cos, m_y.sin);
    if (m_z.aktiv)
        r = rotZ(r, m_zentrum, m_z.cos, m_z.sin);
    return r;
}

// n is the scale 1:n at which the model appears on the screen. With DrawFaktor 100 and ZoomFaktor
// 1 it is about 37.8, and the first limit above that is 70, giving step 3. From 200 upwards the
// step is 0, and so it is while DrawFaktor is 0, as the division then yields infinity.
int GetZoomstufe()
{
    // 3779.52 screen pixels make one metre.
    const double n = 3779.52 / DrawFaktor / ZoomFaktor;
    struct Stufe {
        double unter;
        int stufe;
    };
    // The limits have to stay in ascending order, because the first one greater than n decides.
    static constexpr Stufe stufen[] = {{10, 5}, {30, 4}, {70, 3}, {100, 2}, {200, 1}};
    for (const Stufe& s : stufen)
        if (n < s.unter)
            return s.stufe;
    return 0;
}

// These values repeat the initialisers at the top and have to be changed together with them.
// Linienbreite and LinienbreiteMarkiert are not part of the reset and keep their values.
void ResetViewState()
{
    StiftbreiteNormal = 1;
    StiftbreiteDick = 3;
    SichtAlpha = 0;
    SichtBeta = -90;
    SichtGamma = 0;
    SichtMin = {};
    SichtMax = {};
    DrawFaktor = 0;
    ZoomFaktor = 1.0;
    PanOffset = {};
    PerspektivAbstand = 10000000;
    Zeichenmodus = 0;
    Planart = 0;
    Gesprengt = false;
    Zeichenart = 0;
    DetailansichtAktiv = false;
    VorschauZeichnen = 0;
    DetailRechteck = {};
    KantenPickbar = true;
    AllesZeichnen = false;
    CADDebugSchalter = false;
    WandkantenPickbar = true;
    EindeckungAnzeigen = false;
    EindeckungImBildAnzeigen = false;
    GefaelleAnzeige = false;
    KantenFarbig = false;
    HilfspunkteAnzeigen = true;
    KoordinatenkreuzAnzeigen = false;
    DachflaechenZeichnen = true;
    WaendeZeichnen = true;
    DetailsWieMarkiert = false;
    FlaechenBeschriften = false;
    AchsmarkenAnzeigen = false;
    EckpunkteAusblenden = 0;
    AufmassDruckArt = 1;
    AufmassKantentyp = ktUnbekannt;
}

// Copies part of the view state, which the destructor puts back. Planart, VorschauZeichnen and
// switches such as KantenFarbig are not covered, so changes made to them while the guard lives
// remain.
ViewStateGuard::ViewStateGuard()
    : m_alpha(SichtAlpha), m_beta(SichtBeta), m_gamma(SichtGamma), m_min(SichtMin), m_max(SichtMax),
      m_drawFaktor(DrawFaktor), m_zoomFaktor(ZoomFaktor), m_pan(PanOffset), m_perspektive(PerspektivAbstand),
      m_zeichenmodus(Zeichenmodus), m_zeichenart(Zeichenart), m_aufmassDruckArt(AufmassDruckArt),
      m_gesprengt(Gesprengt), m_detail(DetailansichtAktiv),
      m_detailRechteck(DetailRechteck)
{
}

// Runs on every way out of the scope, exceptions included. Nested guards unwind in reverse order,
// so each restores the state it found.
ViewStateGuard::~ViewStateGuard()
{
    SichtAlpha = m_alpha;
    SichtBeta = m_beta;
    SichtGamma = m_gamma;
    SichtMin = m_min;
    SichtMax = m_max;
    DrawFaktor = m_drawFaktor;
    ZoomFaktor = m_zoomFaktor;
    PanOffset = m_pan;
    PerspektivAbstand = m_perspektive;
    Zeichenmodus = m_zeichenmodus;
    Zeichenart = m_zeichenart;
    AufmassDruckArt = m_aufmassDruckArt;
    Gesprengt = m_gesprengt;
    DetailansichtAktiv = m_detail;
    DetailRechteck = m_detailRechteck;
}

TCADBase* GetDetailObjekt()
{
    return g_detailObjekt;
}

// The project is told after the change, so that it already reads the new object, which may be
// null. The destructor of TCADBase clears the reference directly, and no notification goes out
// from there.
void SetDetailObjekt(TCADBase* obj)
{
    g_detailObjekt = obj;
    if (AktuellesProjekt)
        AktuellesProjekt->DetailObjektGeaendert();
}

// DachortAliaseHook is not in this list: CADtypesInitialization sets it and CADtypesFinalization
// clears it.
void ResetModelHooks()
{
    ObjektEntferntHook = nullptr;
    NeuZeichnenHook = nullptr;
    EindeckungXMLHook = nullptr;
    EindeckungZeichnenHook = nullptr;
    GefaelleUeberlagerungHook = nullptr;
    GefaelleWandHook = nullptr;
    GefaelleInfoHook = nullptr;
    SetSelectedAufmassAusgabeHook = nullptr;
    SetSelectedWindsogAusgabeHook = nullptr;
    SetSelectedSchneesicherungHook = nullptr;
    KoordinatenDialogHook = nullptr;
    FensterDialogHook = nullptr;
    FlaechenEditorHook = nullptr;
    SetupInspektorHook = nullptr;
    ResetDachHooks();
}

// Target of DachortAliaseHook. The project is looked up at each call, so changing projects needs
// no new registration; without a project the result is null.
TDachortAliasZuordnung* GetProjektAliasTabelle()
{
    return AktuellesProjekt ? AktuellesProjekt->GetDachortAliase() : nullptr;
}

// --- TCADBase ----------------------------------------------------------------------

namespace {
// Atomic, so objects created on several threads at once get different numbers. Counting starts at
// 1, which leaves 0 free for "no object". Assign does not copy the number, so a clone has its own.
std::atomic<quint64> NaechsteCADSeriennummer{1};
}

TCADBase::TCADBase() : Seriennummer(NaechsteCADSeriennummer++) {}

void* TCADBase::operator new(std::size_t size)
{
    return TGroessenliste::Hole(size);
}

// Memory obtained from Hole goes back through Gib with the same size. This needs a virtual
// destructor, by which delete on a base pointer passes the size of the actual class.
void TCADBase::operator delete(void* objekt, std::size_t size)
{
    TGroessenliste::Gib(objekt, size);
}

TCADBase::~TCADBase()
{
    DropCachedModulDaten(*this);
    // The user interface may still hold the menu: it must not reach us.
    if (PopupMenu)
        PopupMenu->Release();
    // Areas tell the project themselves; no other object may leave the
    // reference dangling either.
    if (g_detailObjekt == this)
        g_detailObjekt = nullptr;
}

// The order of the reads has to mirror Save: inherited data, number of children, children, then
// the fields of this class.
void TCADBase::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // Every child takes at least its class number.
    const qint32 count = reader.ReadCount(4, ClassName());
    for (qint32 i = 0; i < count; ++i)
        Add(reader.ReadObject());

    // Assigned directly and not through the setters, so OnSelect is not called and the children
    // just read are not walked again. Nummer stays 0 until the owner's Refresh numbers its
    // children.
    Modified = false;
    Selected = false;
    SelColor = 255;
    Color = 0;
    Nummer = 0;
    // The stored version decides which fields follow: from 1 the additional bytes, from 2 the flag
    // byte, and in version 3 alone one more boolean. For version 0 the default flags apply;
    // SetVisible then finds nothing to change, while SetWindsog sets its bit and marks the object
    // as modified.
    const quint8 v = GetClassVersion(StaticClass);
    Zusatzdaten.clear();
    DropCachedModulDaten(*this);
    if (v >= 1) {
        const qint32 laenge = reader.ReadInteger();
        // A negative length is refused before any bytes are requested. Position() - 4 gives the
        // start of the length just read, so the message points to the faulty value.
        if (laenge < 0)
            throw EReadError(Format(QStringLiteral("%s: ungueltige Laenge %d @ Pos=%d/%d"),
                                    {ClassName(), laenge, reader.Position() - 4, reader.Size()}));
        Zusatzdaten = reader.ReadBytes(laenge);
    }
    Flags = v >= 2 ? reader.ReadByte() : quint8(cfAufmassAusgabe | cfSichtbar);
    // Older versions: through the setters, so a changed object counts as modified.
    if (v == 3)
        SetAufmassAusgabe(reader.ReadBoolean());
    if (v < 5)
        SetVisible(true);
    if (v < 6)
        SetWindsog(true);
}

void TCADBase::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    // Closes empty places before the count is written: [A, null, B] is stored as two objects. The
    // children behind a gap therefore get lower indices merely by saving.
    Pack();
    writer.WriteInteger(Count());
    for (int i = 0; i < Count(); ++i)
        writer.WriteObject(Items(i));
    Modified = false;
    // Written even when it is 0, since Load expects a length from version 1 onwards.
    writer.WriteInteger(ZusatzdatenLaenge());
    if (!Zusatzdaten.isEmpty())
        writer.WriteBuffer(Zusatzdaten.constData(), Zusatzdaten.size());
    writer.WriteByte(Flags);
}

// Searches downwards, so a changed child need not inform its owners. The search stops at the first
// modified object.
bool TCADBase::IsModified() const
{
    if (Modified)
        return true;
    for (int i = 0; i < Count(); ++i)
        if (const TCADBase* child = Child(i); child && child->IsModified())
            return true;
    return false;
}

// Applies to the whole subtree in both directions, so marking an object as modified also marks
// everything below it.
void TCADBase::SetModified(bool value)
{
    Modified = value;
    forEachChild([value](TCADBase* c) { c->SetModified(value); });
}

// The menu is built at the first request and then kept, so its texts stay in the language of that
// moment. Its handlers capture this, which is why the destructor releases the menu.
TPopupMenu* TCADBase::GetPopupMenu()
{
    if (PopupMenu)
        return PopupMenu.get();
    auto menu = std::make_shared<TPopupMenu>();
    menu->OnPopup = [this](TPopupMenu* sender) { PopupMenuPopup(sender); };
    TMenuItem& items = menu->Items;
    MiAufmassAusgabe = items.Add(TranslateDefault(QStringLiteral("C_TCADBase_PopUp_AufmassAusgabe_T"),
                                                  QStringLiteral("Im &Aufmaß ausgeben")),
                                 [this](TMenuItem* s) { AufmassAusgabeClick(s); });
    MiWindsog = items.Add(TranslateDefault(QStringLiteral("C_TCADBase_PopUp_WindsogAusgabe_T"),
                                           QStringLiteral("Bei der &Windsogberechnung berücksichtigen")),
                          [this](TMenuItem* s) { WindsogClick(s); });
    MiSchneesicherung = nullptr;
    if (IsOneOfClasses<TFlaeche, TDach>(this))
        MiSchneesicherung = items.Add(
            TranslateDefault(QStringLiteral("C_TCADBase_PopUp_Schneesicherung_T"),
                             QStringLiteral("Bei der automatischen &Schneesicherung berücksichtigen")),
            [this](TMenuItem* s) { SchneesicherungClick(s); });
    // Classes that take part in these calculations show them in their own menus.
    MiWindsog->Visible = false;
    if (MiSchneesicherung)
        MiSchneesicherung->Visible = false;
    MiSichtbar = items.Add(TranslateDefault(QStringLiteral("C_TCADBase_PopUp_Visible_T"), QStringLiteral("Sichtbar")),
                           [this](TMenuItem* s) { SichtbarClick(s); });
    PopupMenu = std::move(menu);
    return PopupMenu.get();
}

// The children come first, so an OnSelect handler already finds the whole subtree in the new
// state. It is called even if the value did not change.
void TCADBase::SetSelected(bool value)
{
    Selected = value;
    forEachChild([value](TCADBase* c) { c->SetSelected(value); });
    if (OnSelect)
        OnSelect(this);
}

double TCADBase::GetNeigung()
{
    return 0;
}

// Common path of the three calculation switches: own bit, then the children, then the matching
// original area. The setter is passed along so that children and original go through the same
// public method.
void TCADBase::setCalculationFlag(quint8 bit, bool value, void (TCADBase::*setter)(bool))
{
    // Only a real change marks the object as modified; as the bit is known to differ there, XOR
    // sets or clears it. The children are told in any case, because their bits may differ from
    // this one.
    if (bool(Flags & bit) != value) {
        Flags ^= bit;
        SetModified(true);
    }
    forEachChild([&](TCADBase* c) { (c->*setter)(value); });
    // An intersected roof area passes the choice on to the building's
    // original area that holds it, so that solving the roof again keeps it.
    auto* flaeche = dynamic_cast<TFlaeche*>(this);
    if (!flaeche || !AktuellesProjekt)
        return;
    auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->FindParent(this));
    // Ends the chain: the original called below enters this method again and must not search for
    // an original itself, as it could find itself and recurse without end.
    if (!dach || dach->OriginalFlaechen->IndexOf(this) >= 0)
        return;
    if (TFlaeche* original = findOriginalFlaeche(*dach, *flaeche))
        (original->*setter)(value);
}

void TCADBase::SetAufmassAusgabe(bool value)
{
    setCalculationFlag(cfAufmassAusgabe, value, &TCADBase::SetAufmassAusgabe);
}

void TCADBase::SetWindsog(bool value)
{
    setCalculationFlag(cfWindsog, value, &TCADBase::SetWindsog);
}

bool TCADBase::GetWindsog() const
{
    return Flags & cfWindsog;
}

void TCADBase::SetSchneesicherung(bool value)
{
    setCalculationFlag(cfSchneesicherung, value, &TCADBase::SetSchneesicherung);
}

bool TCADBase::GetSchneesicherung() const
{
    return Flags & cfSchneesicherung;
}

// The hook receives the state after the change, not a request to toggle, so it can give other
// objects the same value whatever they had before.
void TCADBase::AufmassAusgabeClick(TMenuItem*)
{
    SetAufmassAusgabe(!GetAufmassAusgabe());
    if (SetSelectedAufmassAusgabeHook)
        SetSelectedAufmassAusgabeHook(GetAufmassAusgabe());
}

void TCADBase::WindsogClick(TMenuItem*)
{
    SetWindsog(!GetWindsog());
    if (SetSelectedWindsogAusgabeHook)
        SetSelectedWindsogAusgabeHook(GetWindsog());
}

void TCADBase::SchneesicherungClick(TMenuItem*)
{
    SetSchneesicherung(!GetSchneesicherung());
    if (SetSelectedSchneesicherungHook)
        SetSelectedSchneesicherungHook(GetSchneesicherung());
}

// ObjektEntferntHook is called here for showing as well as hiding, while the object itself goes on
// existing.
void TCADBase::SichtbarClick(TMenuItem*)
{
    SetVisible(!GetVisible());
    if (ObjektEntferntHook)
        ObjektEntferntHook(this);
}

// The menu is kept between uses and the flags can change meanwhile, so the check marks are renewed
// each time it opens. MiSchneesicherung is null for classes other than areas and roofs.
void TCADBase::PopupMenuPopup(TPopupMenu*)
{
    if (MiAufmassAusgabe)
        MiAufmassAusgabe->Checked = GetAufmassAusgabe();
    if (MiWindsog)
        MiWindsog->Checked = GetWindsog();
    if (MiSichtbar)
        MiSichtbar->Checked = GetVisible();
    if (MiSchneesicherung)
        MiSchneesicherung->Checked = GetSchneesicherung();
}

void TCADBase::WriteWetoXML(QTextStream& datei)
{
    forEachChild([&](TCADBase* c) { c->WriteWetoXML(datei); });
}

// Each child leaves the list before it is deleted, so its destructor never runs while it is still
// listed here. A list that does not own its objects only lets go of them.
void TCADBase::Clear()
{
    while (Count() > 0) {
        TQivPersistent* child = Extract(0);
        if (OwnsObjects())
            delete child;
    }
}

// Only widens the box it is given. The caller starts with InitMinMax and may then collect several
// objects into the same box.
void TCADBase::GetMinMax(RPunkt& min, RPunkt& max)
{
    forEachChild([&](TCADBase* c) { c->GetMinMax(min, max); });
}

void TCADBase::GetMinMaxInAnsicht(const REbene& ebene, RPunkt& min, RPunkt& max)
{
    forEachChild([&](TCADBase* c) { c->GetMinMaxInAnsicht(ebene, min, max); });
}

// Each child is numbered after its own refresh, counting from 1 in list order, so three children
// get 1, 2 and 3 whatever they had before.
void TCADBase::Refresh()
{
    qint32 n = 0;
    forEachChild([&n](TCADBase* c) {
        c->Refresh();
        c->SetNummer(++n);
    });
}

void TCADBase::FreeTempData()
{
    forEachChild([](TCADBase* c) { c->FreeTempData(); });
}

// The class descriptor creates an object of the same class as this one, so a derived class needs
// no Clone of its own as long as its Assign copies its fields. If Assign throws, the unfinished
// copy is freed.
TCADBase* TCADBase::Clone()
{
    std::unique_ptr<TQivPersistent> created(ClassType().NewInstance());
    auto* copy = dynamic_cast<TCADBase*>(created.get());
    copy->Assign(*this);
    created.release();
    return copy;
}

void TCADBase::GetHint(QString& text, int level, bool)
{
    if (level <= 0)
        text = Translate(QStringLiteral("CAD Objekt ")) + ClassName();
}

// Children of the source are cloned and added to those already here, not put in their place: a
// target with two and a source with three ends with five. For an equal copy the target has to be
// empty. Empty places in the source are passed over.
void TCADBase::Assign(TCADBase& source)
{
    SetSelected(source.Selected);
    Nummer = source.Nummer;
    Flags = source.Flags;
    Zusatzdaten = source.Zusatzdaten;
    // Counted first: assigning an object to itself doubles its children once.
    const int n = source.Count();
    Reserve(Count() + n);
    for (int i = 0; i < n; ++i)
        if (TCADBase* child = source.Child(i))
            Add(child->Clone());
}

// The flag decides only about direct children. A child that is chosen is asked with true, so
// everything below it counts: a group with its flag set and two points, one of them switched off,
// still adds 2.
double TCADBase::GetMenge(bool all)
{
    double sum = 0;
    forEachChild([&](TCADBase* c) {
        if (all || c->GetAufmassAusgabe())
            sum += c->GetMenge(true);
    });
    return sum;
}

// The cached data is dropped together with the bytes, as in Load, and the same then happens for
// the whole subtree.
void TCADBase::FreeZusatzdaten()
{
    Zusatzdaten.clear();
    DropCachedModulDaten(*this);
    forEachChild([](TCADBase* c) { c->FreeZusatzdaten(); });
}

// An object without coordinates only passes the movement on; TPunkt moves itself after its own
// children. Turning, scaling and transforming work the same way. Drehen takes radians, DrehenGrad
// degrees, which stay degrees on the way down until TPunkt converts them.
void TCADBase::Verschieben(double dx, double dy, double dz)
{
    forEachChild([&](TCADBase* c) { c->Verschieben(dx, dy, dz); });
}

void TCADBase::VerschiebenVektor(const RPunkt& v)
{
    Verschieben(v.X, v.Y, v.Z);
}

void TCADBase::AufRasterAusrichten(qint32 a, qint32 b)
{
    forEachChild([&](TCADBase* c) { c->AufRasterAusrichten(a, b); });
}

// Compares only the boxes parallel to the axes. True means that the objects may meet, while false
// rules it out within the rounding.
bool TCADBase::Ueberschneidet(TCADBase* other)
{
    if (!other)
        return false;
    RPunkt min1, max1, min2, max2;
    InitMinMax(min1, max1);
    InitMinMax(min2, max2);
    GetMinMax(min1, max1);
    other->GetMinMax(min2, max2);
    return BoxenUeberschneiden(min1, max1, min2, max2);
}

bool BoxVorauswahl = true;

// Boxes overlap unless a gap separates them on at least one axis. The strict comparison makes
// touching count as overlap: 0 to 1 and 1 to 2 are not apart.
bool BoxenUeberschneiden(const RPunkt& min1, const RPunkt& max1, const RPunkt& min2, const RPunkt& max2)
{
    auto apart = [](double lo1, double hi1, double lo2, double hi2) {
        return Round4(lo1) > Round4(hi2) || Round4(lo2) > Round4(hi1);
    };
    return !(apart(min1.X, max1.X, min2.X, max2.X) || apart(min1.Y, max1.Y, min2.Y, max2.Y)
             || apart(min1.Z, max1.Z, min2.Z, max2.Z));
}

void TCADBase::Drehen(const RPunkt& zentrum, double ax, double ay, double az)
{
    forEachChild([&](TCADBase* c) { c->Drehen(zentrum, ax, ay, az); });
}

void TCADBase::DrehenUmUrsprung(double ax, double ay, double az)
{
    Drehen(RPunkt{}, ax, ay, az);
}

void TCADBase::DrehenGrad(const RPunkt& zentrum, double ax, double ay, double az)
{
    forEachChild([&](TCADBase* c) { c->DrehenGrad(zentrum, ax, ay, az); });
}

void TCADBase::DrehenGradUmUrsprung(double ax, double ay, double az)
{
    DrehenGrad(RPunkt{}, ax, ay, az);
}

void TCADBase::Transformieren(const TMatrix4f& m)
{
    forEachChild([&](TCADBase* c) { c->Transformieren(m); });
}

void TCADBase::PaintOverlay(const QRect& rect, Canvas& canvas)
{
    if (GetVisible())
        forEachChild([&](TCADBase* c) { c->PaintOverlay(rect, canvas); });
}

// Clears the whole subtree before the children choose. Each child clears only its own branch, so
// siblings selected earlier stay selected.
void TCADBase::SelectByKind(TMengenTyp kind)
{
    SetSelected(false);
    forEachChild([&](TCADBase* c) { c->SelectByKind(kind); });
}

// A hidden object also hides its subtree from picking. Among several hits the first child in list
// order wins.
TCADBase* TCADBase::FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra)
{
    if (!GetVisible())
        return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (TCADBase* child = Child(i))
            if (TCADBase* hit = child->FindAt(mode, rect, x, y, extra))
                return hit;
    return nullptr;
}

void TCADBase::CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list)
{
    if (GetVisible())
        forEachChild([&](TCADBase* c) { c->CollectAt(mode, rect, x, y, extra, list); });
}

void TCADBase::AnFlaecheAusrichten(const QRect& rect, Canvas* canvas, QPoint position)
{
    forEachChild([&](TCADBase* c) { c->AnFlaecheAusrichten(rect, canvas, position); });
}

// Tests the direct children before descending, and returns the immediate holder, not the topmost
// one. The result is null for an object outside this tree and for the root itself. Each call may
// walk the whole model, so avoid it in inner loops.
TCADBase* TCADBase::FindParent(const TCADBase* obj)
{
    if (!obj)
        return nullptr;
    if (IndexOf(obj) >= 0)
        return this;
    for (int i = 0; i < Count(); ++i)
        if (TCADBase* child = Child(i))
            if (TCADBase* parent = child->FindParent(obj))
                return parent;
    return nullptr;
}

void TCADBase::PrintAufmass(TPagePrinter& printer)
{
    forEachChild([&](TCADBase* c) { c->PrintAufmass(printer); });
}

void TCADBase::PaintDetails(const QRect& rect, TDetailKanten& liste)
{
    if (GetVisible())
        forEachChild([&](TCADBase* c) { c->PaintDetails(rect, liste); });
}

void TCADBase::Paint(const QRect& rect, Canvas& canvas)
{
    if (!GetVisible())
        return;
    canvas.Pen.Color = Selected ? SelColor : Color;
    forEachChild([&](TCADBase* c) { c->Paint(rect, canvas); });
}

void TCADBase::PaintInRect(const QRect& rect, Canvas& canvas, bool value)
{
    if (GetVisible())
        forEachChild([&](TCADBase* c) { c->PaintInRect(rect, canvas, value); });
}

void TCADBase::WriteHaustext(QTextStream& datei)
{
    forEachChild([&](TCADBase* c) { c->WriteHaustext(datei); });
}

void TCADBase::ResetModified()
{
    SetModified(false);
    forEachChild([](TCADBase* c) { c->SetModified(false); });
}

void TCADBase::Skalieren(const RPunkt& zentrum, double fx, double fy, double fz)
{
    forEachChild([&](TCADBase* c) { c->Skalieren(zentrum, fx, fy, fz); });
}

void TCADBase::SkalierenUmUrsprung(double fx, double fy, double fz)
{
    Skalieren(RPunkt{}, fx, fy, fz);
}

TMengenTyp TCADBase::GetMengenTyp()
{
    return {};
}

void TCADBase::GetTypName(QString& text)
{
    text = Translate(QStringLiteral("CAD Basisobjekt"));
}

// An object comes before its children in the list, and a match does not end the descent, so
// matching objects inside a matching one are added too.
void TCADBase::CollectByTypGUID(const QUuid& guid, TCADObjektListe& list)
{
    if (GetMengenTypGUID(GetMengenTyp()) == guid)
        list.append(this);
    forEachChild([&](TCADBase* c) { c->CollectByTypGUID(guid, list); });
}

void TCADBase::DescribeXML(pugi::xml_node)
{
}

void TCADBase::SaveToXML(pugi::xml_node node, qint32 width, qint32 height)
{
    forEachChild([&](TCADBase* c) { c->SaveToXML(node, width, height); });
}

void TCADBase::AufmassToXML(pugi::xml_node node)
{
    forEachChild([&](TCADBase* c) { c->AufmassToXML(node); });
}

// Only the value "0" has an effect, clearing the flag. A missing attribute or any other text
// leaves it as it was.
void TCADBase::CreateFromXML(pugi::xml_node node, qint32, qint32)
{
    // Points write "Aufmassausgabe": both spellings are read, so their flag
    // comes back.
    pugi::xml_attribute flag = node.attribute("AufmassAusgabe");
    if (!flag)
        flag = node.attribute("Aufmassausgabe");
    if (flag && std::strcmp(flag.value(), "0") == 0)
        SetAufmassAusgabe(false);
}

void TCADBase::WriteDreiecke(QTextStream& datei)
{
    forEachChild([&](TCADBase* c) { c->WriteDreiecke(datei); });
}

// If this object already has the state, its children are not touched: showing a visible parent
// leaves a hidden child hidden. Hiding the parent and showing it again, however, makes that child
// visible too, because its earlier state is not remembered.
void TCADBase::SetVisible(bool value)
{
    if (GetVisible() == value)
        return;
    Flags ^= cfSichtbar;
    forEachChild([value](TCADBase* c) { c->SetVisible(value); });
    SetModified(true);
}

// An object is fixed if it or any of its owners is. SetFixiert therefore leaves the children
// alone, and the question climbs from owner to owner until FindParent finds none.
bool TCADBase::IsFixiert()
{
    if (Flags & cfFixiert)
        return true;
    if (!AktuellesProjekt)
        return false;
    TCADBase* parent = AktuellesProjekt->FindParent(this);
    return parent && parent->IsFixiert();
}

void TCADBase::SetFixiert(bool value)
{
    if (bool(Flags & cfFixiert) == value)
        return;
    Flags ^= cfFixiert;
    SetModified(true);
}

TCADBase* TCADBase::Child(int index) const
{
    // By the class descriptor, as the corner access of the areas: every
    // walk over a model asks this, and a dynamic_cast costs more than most
    // of what the walk then does with the child.
    TQivPersistent* objekt = Items(index);
    // The descriptor test is what makes the static_cast valid. An empty place and an object of a
    // foreign class both give null, so callers have to test the result.
    return objekt && objekt->ClassType().InheritsFrom(TCADBase::StaticClass) ? static_cast<TCADBase*>(objekt) : nullptr;
}

// The children form a ring: after index 3 of 4 comes index 0, and a single child is its own
// neighbour. Null or an object that is not a child gives null, which also prevents a modulo by
// zero for an empty list.
TCADBase* TCADBase::GetNext(const TCADBase* child) const
{
    const int index = child ? IndexOf(child) : -1;
    return index < 0 ? nullptr : Child((index + 1) % Count());
}

// Count() is added because % keeps a negative sign in C++: for index 0 of 4, (0 + 4 - 1) % 4 gives
// 3.
TCADBase* TCADBase::GetPrevious(const TCADBase* child) const
{
    const int index = child ? IndexOf(child) : -1;
    return index < 0 ? nullptr : Child((index + Count() - 1) % Count());
}

// Returns the index the child had, or -1 if it is not in this list, in which case nothing is
// freed.
int TCADBase::RemoveAndFree(TCADBase* child)
{
    const int index = child ? IndexOf(child) : -1;
    if (index >= 0)
        DeleteAndFree(index);
    return index;
}

// Runs from the end, so that taking an entry out shifts only places already examined.
void TCADBase::Pack()
{
    for (int i = Count() - 1; i >= 0; --i)
        if (!Items(i))
            Extract(i);
}

// The children are taken out and added again, not copied, so pointers to them stay valid. Empty
// places move along with the others.
void TCADBase::Umkehren()
{
    std::vector<TQivPersistent*> children;
    while (Count() > 0)
        children.push_back(Extract(0));
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        Add(*it);
}

// The point has to reach the maximum on all three axes at once. For the triangle (0, 0), (4, 0),
// (0, 3) that corner would be (4, 3), so the result is null. Only direct children are considered.
TPunkt* TCADBase::GetPunktAnMaxEcke()
{
    RPunkt min, max;
    InitMinMax(min, max);
    GetMinMax(min, max);
    for (int i = 0; i < Count(); ++i)
        if (auto* p = dynamic_cast<TPunkt*>(Child(i)); p && p->IsAt(max))
            return p;
    return nullptr;
}

// --- TPunkt ------------------------------------------------------------------------

TPunkt::TPunkt() : TPunkt(false) {}

void* TPunkt::operator new(std::size_t size)
{
    return TGroessenliste::Hole(size);
}

void TPunkt::operator delete(void* objekt, std::size_t size)
{
    TGroessenliste::Gib(objekt, size);
}

TPunkt::TPunkt(bool temp)
{
    if (temp)
        PunktFlags |= pfTemp;
}

// Goes through SetPosition, so a point created with coordinates starts out as modified.
TPunkt::TPunkt(const RPunkt& position, bool temp) : TPunkt(temp)
{
    SetPosition(position);
}

TPunkt::TPunkt(double x, double y, double z, bool temp) : TPunkt(RPunkt{x, y, z}, temp) {}

TPunkt::~TPunkt()
{
    // The areas belong to their own owners.
    Abhaengige.clear();
}

// The areas are told only after all three values are set, so they never see a position half
// changed by this call. Nothing compares old and new, so setting the same position again also
// informs them and marks the point.
void TPunkt::SetPosition(const RPunkt& position)
{
    X = position.X;
    Y = position.Y;
    Z = position.Z;
    // A copy: an area may change the list while it is told.
    const QList<TFlaeche*> abhaengige = Abhaengige;
    for (TFlaeche* f : abhaengige)
        f->Geaendert();
    SetModified(true);
}

// A change in the children leaves the position as it is, so the areas only discard their
// Eckenabbild and are not told through Geaendert.
void TPunkt::Notify(TQivPersistent* child, TListNotification action)
{
    inherited::Notify(child, action);
    // Read only: a mutable walk would give an empty list storage of its own.
    for (TFlaeche* f : std::as_const(Abhaengige))
        f->EckenabbildVerwerfen();
}

// Each single setter is a complete SetPosition. Changing three coordinates one after the other
// informs the areas three times, twice with an intermediate position, so use SetPosition when all
// values are known.
void TPunkt::SetX(double v)
{
    SetPosition({v, Y, Z});
}

void TPunkt::SetY(double v)
{
    SetPosition({X, v, Z});
}

void TPunkt::SetZ(double v)
{
    SetPosition({X, Y, v});
}

void TPunkt::SetLage(quint8 v)
{
    if (v == Lage)
        return;
    Lage = v;
    SetModified(true);
}

void TPunkt::SetTemp(bool v)
{
    if (IsTemp() == v)
        return;
    PunktFlags ^= pfTemp;
    SetModified(true);
}

double TPunkt::DistanceTo(const RPunkt& position) const
{
    return CalcAbstand(GetPosition(), position);
}

// -1 stands for a missing point, as no real distance is negative.
double TPunkt::Distance(const TPunkt* other) const
{
    return other ? DistanceTo(other->GetPosition()) : -1;
}

bool TPunkt::IsAt(const RPunkt& position) const
{
    return IsSamePunkt(GetPosition(), position);
}

bool TPunkt::SameAs(const TPunkt* other) const
{
    return other && IsAt(other->GetPosition());
}

bool TPunkt::IsBetween(const TPunkt* a, const TPunkt* b) const
{
    return a && b && IsPunktZwischen(GetPosition(), a->GetPosition(), b->GetPosition());
}

// The ends are tested separately, so they count however IsPunktZwischen treats them. If one end is
// null, the point can still match the other.
bool TPunkt::AufStrecke(const TPunkt* a, const TPunkt* b) const
{
    return IsBetween(a, b) || SameAs(a) || SameAs(b);
}

// The other point must not be null, and neither may a or b in GetLotfusspunkt: they are
// dereferenced without a test, unlike in Distance.
RPunkt TPunkt::GetMitte(const TPunkt* other) const
{
    return {(other->X - X) * 0.5 + X, (other->Y - Y) * 0.5 + Y, (other->Z - Z) * 0.5 + Z};
}

RPunkt TPunkt::GetLotfusspunkt(const TPunkt* a, const TPunkt* b) const
{
    return CalcLotfusspunkt(GetPosition(), a->GetPosition(), b->GetPosition());
}

RPunkt TPunkt::GetLotfusspunktGerade(const RRaumgerade& g) const
{
    return CalcLotfusspunktGerade(g, GetPosition());
}

bool PunktZwischen(const TPunkt* punkt, const RPunkt& p1, const RPunkt& p2)
{
    return punkt && IsPunktZwischen(punkt->GetPosition(), p1, p2);
}

void TPunkt::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // Read again in place, the point stays registered with the areas that
    // still hold it as a corner, so moves and children keep reaching them.
    Abhaengige.removeIf([this](TFlaeche* f) { return !f || f->IndexOf(this) < 0; });
    // A point is visible after loading whatever its stored flag says, as it is after Refresh.
    SetVisible(true);
    const double x = reader.ReadDouble();
    const double y = reader.ReadDouble();
    const double z = reader.ReadDouble();
    // All three values are read first, so the areas hear of one move only. SetPosition also marks
    // the point as modified, and that stays so until Save or SetModified(false) clears it.
    SetPosition({x, y, z});
    const quint8 v = GetClassVersion(StaticClass);
    VerdeckterRand = false;
    if (v >= 1) {
        // The stored byte combines two members: the pfVerdeckterRand bit goes to VerdeckterRand
        // and is masked out of PunktFlags. Save joins them again, so the bit must not remain in
        // PunktFlags, or it could never be cleared.
        const quint8 flags = reader.ReadByte();
        PunktFlags = flags & quint8(~pfVerdeckterRand);
        VerdeckterRand = (flags & pfVerdeckterRand) != 0;
    }
    Toleranz = v >= 2 ? reader.ReadDouble() : 0;
    Kantentyp = ktUnbekannt;
    if (v >= 3) {
        // A byte beyond the edge types (a damaged file) reads as not set.
        const quint8 typ = reader.ReadByte();
        if (typ < KantentypAnzahl)
            Kantentyp = TKantentyp(typ);
    }
    Lage = v >= 4 ? reader.ReadByte() : 0;
    AutoKantentyp = ktStart; // set again by the edge classification or Refresh
}

// The fields follow in the order in which versions added them, and Load relies on that order.
// AutoKantentyp is not stored, as it is determined anew.
void TPunkt::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteDouble(X);
    writer.WriteDouble(Y);
    writer.WriteDouble(Z);
    writer.WriteByte(PunktFlags | (VerdeckterRand ? pfVerdeckterRand : 0));
    writer.WriteDouble(Toleranz);
    writer.WriteByte(Kantentyp);
    writer.WriteByte(Lage);
}

// Hidden points do not widen the box, but their children are still asked first.
void TPunkt::GetMinMax(RPunkt& min, RPunkt& max)
{
    inherited::GetMinMax(min, max);
    if (GetVisible())
        ErweitereMinMax(GetPosition(), min, max);
}

// The box is taken over the feet of the perpendiculars on the plane, not over the points
// themselves. A point for which no foot can be calculated is left out; visibility plays no part
// here.
void TPunkt::GetMinMaxInAnsicht(const REbene& ebene, RPunkt& min, RPunkt& max)
{
    inherited::GetMinMaxInAnsicht(ebene, min, max);
    RPunkt fuss;
    if (CalcLotfusspunktEbene(ebene, GetPosition(), fuss))
        ErweitereMinMax(fuss, min, max);
}

// Discards the automatic edge type, so a classification has to run after the refresh for its
// result to last.
void TPunkt::Refresh()
{
    inherited::Refresh();
    SetVisible(true);
    AutoKantentyp = ktUnbekannt;
}

// Creates a plain TPunkt without asking the class descriptor. A derived class has to override
// Clone again, otherwise its copies lose their class.
TCADBase* TPunkt::Clone()
{
    auto copy = std::make_unique<TPunkt>(false);
    copy->Assign(*this);
    return copy.release();
}

// A corner also stands for the edge that runs from it to the next corner of its owner. With an
// owner, the levels -1 and 0 give the edge type and level 1 the length of that edge; without one
// they give the word for a point and its coordinates. Other levels leave the text unchanged.
void TPunkt::GetHint(QString& text, int level, bool)
{
    if (level < -1)
        return;
    TCADBase* parent = AktuellesProjekt ? AktuellesProjekt->FindParent(this) : nullptr;
    if (parent) {
        if (level <= 0)
            text = GetKantentypAnzeigename(GetKantentyp());
        else if (level == 1)
            text = Format(QStringLiteral("%.3fm"), {Distance(dynamic_cast<TPunkt*>(parent->GetNext(this)))});
    } else if (level < 1) {
        text = Translate(QStringLiteral("Punkt"));
    } else if (level == 1) {
        text = QStringLiteral("X=") + FloatToStr(X) + QStringLiteral(" Y=") + FloatToStr(Y) + QStringLiteral(" Z=")
               + FloatToStr(Z);
    }
}

// Abhaengige is not copied: the target keeps its own areas, which SetPosition informs, and does
// not become a corner of the source's areas. From a source that is not a point only the inherited
// part is taken.
void TPunkt::Assign(TCADBase& source)
{
    inherited::Assign(source);
    // By the class descriptor: every corner of every copy passes here.
    if (source.ClassType().InheritsFrom(TPunkt::StaticClass)) {
        const auto* p = static_cast<const TPunkt*>(&source);
        SetPosition(p->GetPosition());
        AutoKantentyp = p->AutoKantentyp;
        SetTemp(p->IsTemp());
        Kantentyp = p->Kantentyp;
        VerdeckterRand = p->VerdeckterRand;
    }
}

// The condition covers the whole || expression, so a point counts as one piece or none. Its
// children do not add to it.
double TPunkt::GetMenge(bool all)
{
    return all || GetAufmassAusgabe() ? 1 : 0;
}

void TPunkt::Verschieben(double dx, double dy, double dz)
{
    inherited::Verschieben(dx, dy, dz);
    SetPosition({X + dx, Y + dy, Z + dz});
}

void TPunkt::Drehen(const RPunkt& zentrum, double ax, double ay, double az)
{
    inherited::Drehen(zentrum, ax, ay, az);
    // Every coordinate goes through its setter, so the areas hear each one.
    if (ax != 0) {
        // p is complete before SetY runs, because SetY alone already moves the point. The next
        // turn reads the position again and so builds on this one.
        const RPunkt p = rotX(GetPosition(), zentrum, std::cos(ax), std::sin(ax));
        SetY(p.Y);
        SetZ(p.Z);
    }
    if (ay != 0) {
        const RPunkt p = rotY(GetPosition(), zentrum, std::cos(ay), std::sin(ay));
        SetX(p.X);
        SetZ(p.Z);
    }
    if (az != 0) {
        const RPunkt p = rotZ(GetPosition(), zentrum, std::cos(az), std::sin(az));
        SetY(p.Y);
        SetX(p.X);
    }
}

void TPunkt::DrehenGrad(const RPunkt& zentrum, double ax, double ay, double az)
{
    Drehen(zentrum, DegToRad(ax), DegToRad(ay), DegToRad(az));
}

// The three sums are formed from the old coordinates before SetPosition stores them. The fourth
// column is not used, so the matrix may turn, scale, shear and shift, but not project.
void TPunkt::Transformieren(const TMatrix4f& m)
{
    inherited::Transformieren(m);
    // The point is a row vector multiplied from the left; row 3 is the translation.
    SetPosition({m(0, 0) * X + m(1, 0) * Y + m(2, 0) * Z + m(3, 0),
                 m(0, 1) * X + m(1, 1) * Y + m(2, 1) * Z + m(3, 1),
                 m(0, 2) * X + m(1, 2) * Y + m(2, 2) * Z + m(3, 2)});
}

// Children are asked first, but a hit on the point itself takes precedence over theirs. From mode
// 2 upwards only the children's answer counts.
TCADBase* TPunkt::FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra)
{
    TCADBase* answer = inherited::FindAt(mode, rect, x, y, extra);
    if (!GetVisible() || mode >= 2)
        return answer;
    const QPoint s = ToScreen(rect);
    // The catch area is a square including its border: with a range of 5 and x at 100, points from
    // 95 to 105 match, likewise in y.
    const int t = UserSettings.poFangbereich;
    if (x - t <= s.x() && s.x() <= x + t && y - t <= s.y() && s.y() <= y + t)
        return this;
    return answer;
}

void TPunkt::CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list)
{
    inherited::CollectAt(mode, rect, x, y, extra, list);
    if (!GetVisible() || !(mode == 0 || mode == 1 || mode == 3 || mode == 4))
        return;
    // Comparing with this keeps out a hit on a child, since inherited::CollectAt has already given
    // the children their turn.
    if (list && FindAt(mode, rect, x, y, extra) == this)
        list->append(this);
}

// Only selected points are drawn, as a small frame reaching 3 pixels to each side. The test
// concerns the centre alone, so a frame may stick out over the edge of the rectangle.
void TPunkt::Paint(const QRect& rect, Canvas& canvas)
{
    inherited::Paint(rect, canvas);
    if (Zeichenmodus == 2 || !GetVisible() || !Selected)
        return;
    const QPoint s = ToScreen(rect);
    if (s.x() >= rect.x() && s.x() <= pascalRight(rect) && s.y() >= rect.y() && s.y() <= pascalBottom(rect))
        canvas.Rectangle(s.x() - 3, s.y() - 3, s.x() + 3, s.y() + 3);
}

void TPunkt::WriteHaustext(QTextStream& datei)
{
    inherited::WriteHaustext(datei);
    datei << Format(QStringLiteral("%g;%g;%g;"), {X, Y, Z});
}

// Moves the centre to the origin, scales and moves back: with centre 10 and factor 3, X = 12
// becomes 2, then 6, then 16. The dependent areas are informed at each intermediate position.
void TPunkt::Skalieren(const RPunkt& zentrum, double fx, double fy, double fz)
{
    inherited::Skalieren(zentrum, fx, fy, fz);
    Verschieben(-zentrum.X, -zentrum.Y, -zentrum.Z);
    SetX(X * fx);
    SetY(Y * fy);
    SetZ(Z * fz);
    VerschiebenVektor(zentrum);
}

void TPunkt::DescribeXML(pugi::xml_node node)
{
    const QString d = QStringLiteral("Double");
    NewXMLElement(node, ClassName(), {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")}, {d, d, d});
}

// An edge type outside the table is written as ktUnbekannt, as it would otherwise index
// KantentypBezeichner beyond its end.
void TPunkt::SaveToXML(pugi::xml_node node, qint32, qint32)
{
    // The project's XML writer sets '.' as the decimal separator for the run.
    const TKantentyp typ = Kantentyp < KantentypAnzahl ? Kantentyp : ktUnbekannt;
    NewXMLElement(node, ClassName(),
                  {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"), QStringLiteral("Kantentyp"),
                   QStringLiteral("Aufmassausgabe")},
                  {Format(QStringLiteral("%g"), {X}), Format(QStringLiteral("%g"), {Y}),
                   Format(QStringLiteral("%g"), {Z}), KantentypBezeichner[typ].toString(),
                   Format(QStringLiteral("%d"), {GetAufmassAusgabe() ? 1 : 0})});
}

void TPunkt::CreateFromXML(pugi::xml_node node, qint32 width, qint32 height)
{
    inherited::CreateFromXML(node, width, height);
    // The text is replaced only if the attribute exists, and the result says whether it did. A
    // missing attribute therefore leaves the point's present value alone.
    auto attribute = [&node](const char* name, QString& value) {
        const pugi::xml_attribute a = node.attribute(name);
        if (a)
            value = QString::fromUtf8(a.value());
        return bool(a);
    };
    QString text;
    if (attribute("X", text))
        SetX(StrToFloatAny(text));
    if (attribute("Y", text))
        SetY(StrToFloatAny(text));
    if (attribute("Z", text))
        SetZ(StrToFloatAny(text));
    if (attribute("Kantentyp", text))
        Kantentyp = KantentypAusBezeichner(text);
}

void TPunkt::EditKoordinaten(int screenX, int screenY)
{
    if (!KoordinatenDialogHook)
        return;
    // The point's owner stays highlighted while the dialog is open.
    TCADBase* parent = AktuellesProjekt ? AktuellesProjekt->FindParent(this) : nullptr;
    // The destructor removes the highlight on every way out, also when the dialog is cancelled or
    // throws. The owner may be null.
    struct Highlight {
        TCADBase* object;
        explicit Highlight(TCADBase* o) : object(o) { if (object) object->SetSelected(true); }
        ~Highlight() { if (object) object->SetSelected(false); }
    } highlight(parent);
    QString x = FloatToStr(X), y = FloatToStr(Y), z = FloatToStr(Z);
    if (KoordinatenDialogHook(screenX, screenY, x, y, z)) {
        SetX(StrToFloatAny(x));
        SetY(StrToFloatAny(y));
        SetZ(StrToFloatAny(z));
    }
}

// Centres the point on the middle of SichtMin and SichtMax, scales it to pixels, turns it by the
// view angles and projects it. With the default angles, an X range of 0 to 10, 20 pixels per metre
// and a rectangle 400 wide from 0, X = 7.5 at middle height gives (7.5 - 5) * 20 = 50 and lands at
// 200 + 50 = 250.
QPoint TPunkt::ToScreen(const QRect& rect)
{
    RPunkt p = GetPosition();
    // Exploded view: one metre against the normal of the area that holds the point.
    if (Gesprengt && AktuellesProjekt && !dynamic_cast<TDachpunkt*>(this)) {
        if (auto* flaeche = dynamic_cast<TFlaeche*>(AktuellesProjekt->FindParent(this))) {
            REbene e;
            flaeche->GetEbene(e);
            if (e.Typ != etWrong) {
                // Dividing by the length gives the unit normal, and cos(acos(v)) returns v again.
                // A normal of (0, 0, 2) has l = 2, so the point moves by -1 in Z. Planes marked
                // etWrong are excluded before, so no direction is derived from them.
                const double l = std::sqrt(e.A * e.A + e.B * e.B + e.C * e.C);
                p.X += std::cos(std::acos(-e.A / l)) * 1.0;
                p.Y += std::cos(std::acos(-e.B / l)) * 1.0;
                p.Z += std::cos(std::acos(-e.C / l)) * 1.0;
            }
        }
    }
    const double f = DrawFaktor * ZoomFaktor;
    const double x = (p.X - (SichtMax.X - (SichtMax.X - SichtMin.X) * 0.5)) * f;
    const double y = (p.Y - (SichtMax.Y - (SichtMax.Y - SichtMin.Y) * 0.5)) * f;
    const double z = (p.Z - (SichtMax.Z - (SichtMax.Z - SichtMin.Z) * 0.5)) * f;
    const int mx = pascalRight(rect) - (pascalRight(rect) - rect.x()) / 2;
    const int my = pascalBottom(rect) - (pascalBottom(rect) - rect.y()) / 2;

    // The view angles change seldom; their sines are kept (the same values).
    struct Winkel {
        // A value that no view angle takes, so the first call always calculates.
        qint32 grad = std::numeric_limits<qint32>::min();
        double s = 0, c = 1;
        void Setze(qint32 g)
        {
            if (g != grad) {
                const double r = DegToRad(g);
                s = std::sin(r);
                c = std::cos(r);
                grad = g;
            }
        }
    };
    // Each thread keeps its own values, so drawing on several threads needs no lock for them. One
    // cache per angle is needed, as a shared one would be recalculated at each change between the
    // three.
    static thread_local Winkel wg, wa, wb;
    wg.Setze(SichtGamma);
    wa.Setze(SichtAlpha);
    wb.Setze(SichtBeta);
    // Gamma turns about the vertical axis, then Alpha tilts, then Beta turns once more. Afterwards
    // x2 points right, y2 up, and z2 is the depth, growing away from the viewer. SichtAugpunkt
    // reverses these steps and has to be changed along with them.
    const double x1 = wg.c * x - wg.s * y;
    const double y1 = wg.s * x + wg.c * y;
    const double y2 = wa.c * y1 - wa.s * z;
    const double z1 = wa.s * y1 + wa.c * z;
    const double x2 = wb.c * z1 - wb.s * x1;
    const double z2 = wb.c * x1 + wb.s * z1;

    // A point behind the middle has a positive z2 and moves towards the middle of the picture, one
    // in front moves outwards. The factor is undefined where d + z2 is 0, so d has to stay well
    // above the depth of the model in pixels.
    const double d = PerspektivAbstand;
    int sx = int(RoundDouble(mx + x2 * d / (d + z2)));
    int sy = int(RoundDouble(my - y2 * d / (d + z2)));
    // f already contains the zoom, so only the position is shifted here. A PanOffset of mx *
    // ZoomFaktor and my * ZoomFaktor leaves the picture centred: with mx 200, zoom 2 and sx 250,
    // 400 + 250 - 400 is 250 again.
    if (Zeichenmodus == 1 && ZoomFaktor > 1.0) {
        sx = int(RoundDouble(mx * ZoomFaktor + sx - PanOffset.x()));
        sy = int(RoundDouble(my * ZoomFaktor + sy - PanOffset.y()));
    }
    return {sx, sy};
}

// The result depends on the view angles only, not on zoom, pan or PerspektivAbstand.
RPunkt SichtAugpunkt(const RPunkt& mitte)
{
    // ToScreen turned back: the point of screen depth -10000 m straight
    // before the middle. With Beta = -90 this is the middle lifted by
    // 10000 m and turned by -Alpha about X and Gamma about Z.
    constexpr double abstand = 10000.0;
    const double sa = std::sin(DegToRad(SichtAlpha)), ca = std::cos(DegToRad(SichtAlpha));
    const double sb = std::sin(DegToRad(SichtBeta)), cb = std::cos(DegToRad(SichtBeta));
    const double sg = std::sin(DegToRad(SichtGamma)), cg = std::cos(DegToRad(SichtGamma));
    // The turns are undone in reverse order: Beta, Alpha, Gamma. As screen x and y are 0, only the
    // depth terms remain. With Beta -90 and Alpha -90, z1 is 10000, y1 is -10000 and z is 0, so
    // the viewer stands 10000 m from the middle towards -Y.
    const double x1 = -cb * abstand, z1 = -sb * abstand;
    const double y1 = sa * z1, z = ca * z1;
    return {mitte.X + cg * x1 + sg * y1, mitte.Y - sg * x1 + cg * y1, mitte.Z + z};
}

// --- registration and unit -----------------------------------------------------------

void RegisterCADTypes()
{
    // In the order of the model's class list; each class joins as it is built.
    RegisterStreamClass(TCADBase::StaticClass);
    RegisterStreamClass(TDachFenster::StaticClass);
    RegisterStreamClass(TZusatzElement::StaticClass);
    RegisterStreamClass(TDachfensterKombination::StaticClass);
    RegisterStreamClass(TPunkt::StaticClass);
    RegisterStreamClass(TKante::StaticClass);
    RegisterStreamClass(TDachpunkt::StaticClass);
    RegisterStreamClass(THilfsPunkt::StaticClass);
    RegisterStreamClass(TFlaeche::StaticClass);
    RegisterStreamClass(TGrundflaeche::StaticClass);
    RegisterStreamClass(TFehlFlaeche::StaticClass);
    RegisterStreamClass(TFlachdachwand::StaticClass);
    RegisterStreamClass(TFlachdachflaeche::StaticClass);
    RegisterStreamClass(TPolygon::StaticClass);
    RegisterStreamClass(TSchnittpunkt::StaticClass);
    RegisterStreamClass(TLinie::StaticClass);
    RegisterStreamClass(THilfslinie::StaticClass);
    RegisterStreamClass(TSpline::StaticClass);
    RegisterStreamClass(TArc::StaticClass);
    RegisterStreamClass(TPolyLine::StaticClass);
    RegisterRinnenTypes();
}

namespace {

// Exceptions must stay masked and rounding to nearest, as the model's
// arithmetic assumes; that is the platform's default, so only a foreign
// library could have changed it.
void checkFloatingPoint()
{
    // Read once and kept, so the message shows the state found and not the one after restoring.
    const int traps = EnabledFloatingPointTraps();
    if (traps == 0 && RoundsToNearest())
        return;
    WriteLog(Format(QStringLiteral("CADtypes: Gleitkomma-Ausnahmen nicht maskiert ($%x) oder Rundung nicht "
                                   "zum Nächsten; Standard wiederhergestellt"),
                    {traps}),
             llFehler);
    RestoreDefaultFloatingPoint();
}

} // namespace

// Can be called again: the temporary points are replaced, and the tables and the hook are simply
// set anew.
void CADtypesInitialization()
{
    WriteLog(QStringLiteral("CADtypes Initialization"), llInfo);
    checkFloatingPoint();
    // The built-in table: the options read before this unit may already
    // have changed the working table.
    KantentypFarbenStandard = KantentypStandardFarben();
    RegisterCADTypes();
    DachortAliaseHook = GetProjektAliasTabelle;
    // Deleting null has no effect, so the first call passes through here as well; a repeated call
    // frees the points of the one before.
    delete TempPunkt1;
    delete TempPunkt2;
    TempPunkt1 = new TPunkt(false);
    TempPunkt2 = new TPunkt(false);
    Massstaebe = {10.0, 25.0, 33.333, 50.0, 100.0, 200.0};
}

// The pointers are set to null after deleting, so a second call, or a new initialization, does not
// free anything twice.
void CADtypesFinalization()
{
    WriteLog(QStringLiteral("CADtypes Finalization"), llInfo);
    DachortAliaseHook = nullptr;
    delete TempPunkt1;
    delete TempPunkt2;
    // Whoever stores an area in TempFlaeche hands over its ownership, because it is deleted here.
    delete TempFlaeche;
    TempPunkt1 = nullptr;
    TempPunkt2 = nullptr;
    TempFlaeche = nullptr;
    Massstaebe = {};
}
