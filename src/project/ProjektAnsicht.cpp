/*
 * Holds the stored views of a project: viewing angles, zoom, pan offset and scale, with the
 * dimensions and texts that belong to a view. A new view copies the current global view state,
 * after which its type may put fixed angles in place of the copied ones. The setters mark a view
 * modified on a real change, while loading fills the fields directly, in the order saving wrote
 * them. A section view is defined by three points; its refresh derives the angles and a box of six
 * faces from them and has to run once the points are set or read.
 */
#include "project/ProjektAnsicht.h"

#include "cad/Flaeche.h"
#include "foundation/Languages.h"
#include "project/StreamObjekte.h"

#include <array>

QIV_DEFINE_CLASS(TProjektAnsicht);
QIV_DEFINE_CLASS(TSchnittAnsicht);

namespace {

// The three angles count only with `mitWinkeln`; the zeros in the other rows are never applied.
struct AnsichtsTypDaten {
    const char* name;
    bool mitWinkeln;
    qint32 alpha, beta, gamma;
};

// Indexed by TProjektAnsichtsTyp.
constexpr std::array<AnsichtsTypDaten, 8> AnsichtsTypen{{
    {"Freie Ansicht", false, 0, 0, 0},
    {"Draufsicht", true, 0, -90, 0},
    {"Ansicht von vorn", true, -90, -90, 0},
    {"Ansicht von hinten", true, -90, -90, 180},
    {"Ansicht von links", true, -90, -90, 90},
    {"Ansicht von rechts", true, -90, -90, -90},
    {"Schnittansicht", false, 0, 0, 0},
    {"Detailbemassungen", false, 0, 0, 0},
}};

const AnsichtsTypDaten* typDaten(TProjektAnsichtsTyp typ)
{
    // A type byte read from a stream is not checked there, so a number past the table is caught
    // here: with eight rows, 7 is the last valid index and 8 gives none.
    return typ < AnsichtsTypen.size() ? &AnsichtsTypen[typ] : nullptr;
}

// A container that could not be read becomes an empty one: hit tests,
// parent search and painting rely on both.
std::unique_ptr<TCADBase> leseContainer(TQivWriteReader& reader, const TCADBase& owner)
{
    auto container = LeseObjekt<TCADBase>(reader, owner);
    return container ? std::move(container) : std::make_unique<TCADBase>();
}

} // namespace

QString ProjektAnsichtsName(TProjektAnsichtsTyp typ)
{
    // The German name is the text handed to Translate; an unknown type gives an empty name.
    const AnsichtsTypDaten* d = typDaten(typ);
    return d ? Translate(QString::fromUtf8(d->name)) : QString();
}

// --- TProjektAnsicht ---------------------------------------------------------------------------

TProjektAnsicht::TProjektAnsicht()
    : Bemassungen(std::make_unique<TCADBase>()), Texte(std::make_unique<TCADBase>())
{
}

TProjektAnsicht::TProjektAnsicht(TProjektAnsichtsTyp typ) : TProjektAnsicht()
{
    // The global angles come first: SetTyp overwrites them for a type with fixed angles, and a
    // free view keeps them.
    Alpha = SichtAlpha;
    Beta = SichtBeta;
    Gamma = SichtGamma;
    SetTyp(typ);
    Darstellung = 0;
    Zoom = ZoomFaktor;
    Offset = PanOffset;
    Massstab = DrawFaktor;
    Name = ProjektAnsichtsName(typ);
}

TProjektAnsicht::~TProjektAnsicht()
{
    if (OnButtonLoesen) {
        // Moved into a local, so the running function stays alive even if the callee resets the
        // member.
        auto loesen = std::move(OnButtonLoesen);
        loesen(this);
    }
}

void TProjektAnsicht::setWinkelVonTyp()
{
    const AnsichtsTypDaten* d = typDaten(Typ);
    if (d && d->mitWinkeln) {
        Alpha = d->alpha;
        Beta = d->beta;
        Gamma = d->gamma;
    }
}

void TProjektAnsicht::SetTyp(TProjektAnsichtsTyp typ)
{
    // Setting the same type again returns early and so does not put changed angles back to the
    // type's own.
    if (typ == Typ)
        return;
    Typ = typ;
    setWinkelVonTyp();
    SetModified(true);
}

void TProjektAnsicht::SetName(const QString& name)
{
    if (name == Name)
        return;
    Name = name;
    SetModified(true);
}

void TProjektAnsicht::SetMassstab(double massstab)
{
    // An exact comparison: the smallest difference counts as a change.
    if (massstab == Massstab)
        return;
    Massstab = massstab;
    SetModified(true);
}

void TProjektAnsicht::SetDarstellung(quint8 darstellung)
{
    if (darstellung == Darstellung)
        return;
    Darstellung = darstellung;
    SetModified(true);
}

void TProjektAnsicht::SetZoom(double zoom)
{
    if (zoom == Zoom)
        return;
    Zoom = zoom;
    SetModified(true);
}

void TProjektAnsicht::SetOffset(qint32 x, qint32 y)
{
    if (Offset == QPoint(x, y))
        return;
    Offset = QPoint(x, y);
    SetModified(true);
}

// Turns a horizontal unit square into the view's position and takes its plane, which runs through
// the origin; Beta plays no part. The tilt by Alpha must come before the turn by Gamma: in the
// other order Gamma would only turn the square within its own plane, and every elevation would get
// the same plane. From the left (Alpha -90, Gamma 90) the square is first set upright, then turned
// a quarter.
REbene TProjektAnsicht::GetAnsichtsEbene()
{
    const std::array<RPunkt, 4> quadrat{{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}};
    auto flaeche = CreateFromArray<TFlaeche>(quadrat, ftDach, itNone, 0);
    flaeche->DrehenGradUmUrsprung(-Alpha, 0, 0);
    flaeche->DrehenGradUmUrsprung(0, 0, Gamma);
    REbene ebene;
    flaeche->GetEbene(ebene);
    return ebene;
}

void TProjektAnsicht::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // Assigned without SetTyp, so the stored angles below are kept as saved.
    Typ = TProjektAnsichtsTyp(reader.ReadByte());
    Reserviert = reader.ReadDouble();
    Name = reader.ReadString();
    ReserviertePosition1 = LesePosition(reader);
    ReserviertePosition2 = LesePosition(reader);
    Alpha = reader.ReadInteger();
    Beta = reader.ReadInteger();
    Gamma = reader.ReadInteger();
    Massstab = reader.ReadDouble();
    Zoom = reader.ReadDouble();
    // Two statements, because the order in which arguments of one call are evaluated is not fixed,
    // and x comes first in the stream.
    const qint32 x = reader.ReadInteger();
    const qint32 y = reader.ReadInteger();
    Offset = QPoint(x, y);
    Darstellung = reader.ReadByte();
    Bemassungen = leseContainer(reader, *this);
    Texte = leseContainer(reader, *this);
}

void TProjektAnsicht::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteByte(Typ);
    writer.WriteDouble(Reserviert);
    writer.WriteString(Name);
    SchreibePosition(writer, ReserviertePosition1);
    SchreibePosition(writer, ReserviertePosition2);
    writer.WriteInteger(Alpha);
    writer.WriteInteger(Beta);
    writer.WriteInteger(Gamma);
    writer.WriteDouble(Massstab);
    writer.WriteDouble(Zoom);
    writer.WriteInteger(Offset.x());
    writer.WriteInteger(Offset.y());
    writer.WriteByte(Darstellung);
    writer.WriteObject(Bemassungen.get());
    writer.WriteObject(Texte.get());
}

void TProjektAnsicht::GetHint(QString& text, int level, bool)
{
    text = level < 1 ? Name : QString();
}

// The first hit wins: the view's own objects, then dimensions, then texts.
TCADBase* TProjektAnsicht::FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra)
{
    if (TCADBase* hit = inherited::FindAt(mode, rect, x, y, extra))
        return hit;
    if (TCADBase* hit = Bemassungen->FindAt(mode, rect, x, y, extra))
        return hit;
    return Texte->FindAt(mode, rect, x, y, extra);
}

TCADBase* TProjektAnsicht::FindParent(const TCADBase* obj)
{
    if (TCADBase* parent = inherited::FindParent(obj))
        return parent;
    if (!obj)
        return nullptr;
    // For the containers themselves the view answers, so a search upwards from one of their items
    // can go on past the container.
    if (obj == Bemassungen.get() || obj == Texte.get())
        return this;
    if (TCADBase* parent = Bemassungen->FindParent(obj))
        return parent;
    return Texte->FindParent(obj);
}

// --- TSchnittAnsicht ---------------------------------------------------------------------------

TSchnittAnsicht::TSchnittAnsicht() : Flaechen(std::make_unique<TCADBase>())
{
    // Set directly, so an empty section view is not marked modified; its points stay null until
    // Load.
    Typ = paSchnitt;
}

TSchnittAnsicht::TSchnittAnsicht(const RPunkt& p1, const RPunkt& p2, const RPunkt& p3)
    : TProjektAnsicht(paSchnitt), P1(std::make_unique<TPunkt>(p1, false)), P2(std::make_unique<TPunkt>(p2, false)),
      P3(std::make_unique<TPunkt>(p3, false)), Flaechen(std::make_unique<TCADBase>())
{
    Refresh();
}

// Points and faces are gone before the base destructor calls `OnButtonLoesen`, so that callback
// must not use the view as a section.
TSchnittAnsicht::~TSchnittAnsicht()
{
    P1.reset();
    P2.reset();
    P3.reset();
    Flaechen.reset();
}

// The third point lies 1 above P1, which makes the plane vertical whatever the height of P2. P2
// must not stand straight above P1, as all three would then be on one line. Without P1 or P2 the
// plane stays `etWrong`.
REbene TSchnittAnsicht::GetAnsichtsEbene()
{
    REbene ebene;
    ebene.Typ = etWrong;
    if (P1 && P2) {
        const RPunkt a = P1->GetPosition();
        CalcEbene(a, P2->GetPosition(), {a.X, a.Y, a.Z + 1}, ebene);
    }
    return ebene;
}

void TSchnittAnsicht::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    P1 = LeseObjekt<TPunkt>(reader, *this);
    P2 = LeseObjekt<TPunkt>(reader, *this);
    P3 = LeseObjekt<TPunkt>(reader, *this);
    // The faces are not streamed and are built here from the points.
    Refresh();
    // Comes last, so that nothing marked during the refresh makes a view just read count as
    // edited.
    Modified = false;
}

void TSchnittAnsicht::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    SchreibeObjekt(writer, P1.get());
    SchreibeObjekt(writer, P2.get());
    SchreibeObjekt(writer, P3.get());
}

void TSchnittAnsicht::Refresh()
{
    inherited::Refresh();
    // Emptied before the check, so a section lacking a point has no faces and a repeated refresh
    // does not add six more.
    Flaechen->Clear();
    if (!P1 || !P2 || !P3)
        return;
    const RPunkt p3 = P3->GetPosition();
    // The foot of the perpendicular from P3 to the line P1-P2, which needs P1 and P2 to be apart.
    // The direction from there to P3 sets Gamma in whole degrees: an angle of 44.6 becomes 45, and
    // Gamma 135.
    const RPunkt f = CalcLotfusspunktGerade(CalcGerade(P1->GetPosition(), P2->GetPosition()), p3);
    Gamma = qint32(RoundDouble(CalcWinkelXY(f, p3))) + 90;

    const RPunkt a = P1->GetPosition();
    const RPunkt b = P2->GetPosition();
    // The box reaches from the height of P1 and P2 up to the global `SichtMax.Z` as it is now; a
    // later change of that value shows only after another refresh.
    const RPunkt c{a.X, a.Y, SichtMax.Z};
    const RPunkt d{b.X, b.Y, SichtMax.Z};
    // P3 sets the depth of the box. With P1 (0,0,0), P2 (4,0,0), P3 (2,3,0) and `SichtMax.Z` 5,
    // the foot is (2,0,0) and the shift (0,3,0), giving a box 4 wide, 3 deep and 5 high.
    const RPunkt tiefe = CalcVektor(f, p3);
    auto verschoben = [&](const RPunkt& p) { return RPunkt{p.X + tiefe.X, p.Y + tiefe.Y, p.Z + tiefe.Z}; };
    const RPunkt a2 = verschoben(a), b2 = verschoben(b), c2 = verschoben(c), d2 = verschoben(d);
    // The type table has no fixed angles for sections, so the upright pair of the elevations is
    // set here.
    Alpha = -90;
    Beta = -90;

    const std::array<std::array<RPunkt, 4>, 6> seiten{{
        {a, c, d, b},     // the section plane
        {b2, d2, c2, a2}, // the far plane
        {a2, c2, c, a},   // the end at P1
        {b, d, d2, b2},   // the end at P2
        {c, c2, d2, d},   // the top
        {a, a2, b2, b},   // the bottom
    }};
    for (const auto& ecken : seiten)
        Flaechen->Add(CreateFromArray<TFlaeche>(ecken, ftWand, itNone, 0).release());
}
