/*
 * Implements flat-roof penetrations, the two older part classes that can be converted into them,
 * and line parts such as valleys and expansion joints. Each builds its children from stored
 * measures: a penetration an outline and possibly a flange, a line one strip along its direction.
 * As the children can be turned or moved later, angle and direction are read back from them before
 * saving. Stream and XML readers fill the fields with defaults wherever a value is absent.
 * Measures are held in metres, while the constructors take millimetres.
 */
#include "roofparts/Durchdringung.h"

#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/aufmasskonstanten.h"
#include "foundation/Canvas.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"

#include <cmath>
#include <cstring>

QIV_DEFINE_CLASS(TDurchdringung);
QIV_DEFINE_CLASS(TDunstrohr);
QIV_DEFINE_CLASS(TLuefter);
QIV_DEFINE_CLASS(TFlachdachLinie);
QIV_DEFINE_CLASS(TFlachdachTieflinie);
QIV_DEFINE_CLASS(TFlachdachBewegungsfuge);

namespace {

// The three tables share the order of the kind values, because KindIndex is the index into each.
// These words are written to the XML and compared on reading, so changing one makes existing files
// read as "sonstige"; only KindTexte is translated.
constexpr const char* KindWoerter[] = {"Dunstrohr", "Luefter", "sonstige"};
constexpr const char16_t* KindTexte[] = {u"Dunstrohr", u"Lüfter", u"sonstige Durchdringung"};
// The colours are in blue-green-red order: blue, green and teal.
constexpr TColor KindFarben[] = {0xFF0000, 0x00FF00, 0x808000};

// The index into the tables above: an unknown kind counts as "sonstige".
quint8 KindIndex(quint8 kind)
{
    return kind <= dkSonstige ? kind : quint8(dkSonstige);
}

} // namespace

// --- TDurchdringung ------------------------------------------------------------------------

TDurchdringung::TDurchdringung(double groesseMm) : TFlachdachsystem(groesseMm)
{
    // Called here and not left to the base constructor, because during that constructor a virtual
    // call would not reach this class's version.
    BuildGeometrie();
}

void TDurchdringung::BuildGeometrie()
{
    // Written as a negation so that NaN falls back to Size as well as zero and negative widths.
    // Afterwards Size follows Width, so the two agree.
    if (!(Width > 0))
        Width = Size;
    Size = Width;
    const bool rund = Form == dfRund;
    // The order of the children is fixed: the outline is child 0 and the flange child 1.
    // WinkelAktualisieren and PaintDetails rely on it.
    Add(KreisOderRechteck(rund, Width, Length, Angle).release());
    if (FlangeSize > 0)
        Add(KreisOderRechteck(rund, FlangeSize, FlangeLength > 0 ? FlangeLength : FlangeSize, Angle).release());
}

void TDurchdringung::NeuAufbauen()
{
    GeometrieAmOrt();
    SetModified(true);
}

// Turning the part changes its children but not the field, so the angle is read back from the
// outline. Round parts have no direction to read, and if the outline yields no angle the stored
// one stays.
void TDurchdringung::WinkelAktualisieren()
{
    if (Form != dfRechteckig || Count() == 0)
        return;
    double w = 0;
    if (auto* f = dynamic_cast<TFlaeche*>(Child(0)); f && FlaecheWinkel(*f, w))
        Angle = w;
}

// Makes a new penetration from an old vent pipe or ventilator and answers null for other parts.
// The old part is left unchanged, and the caller owns the new one.
std::unique_ptr<TDurchdringung> TDurchdringung::AusAltemTeil(TCADBase* teil)
{
    auto* alt = dynamic_cast<TFlachdachsystem*>(teil);
    const bool luefter = dynamic_cast<TLuefter*>(teil) != nullptr;
    if (!alt || !(luefter || dynamic_cast<TDunstrohr*>(teil)))
        return nullptr;
    // Size is in metres and the constructor takes millimetres: 0.1 is passed as 100.
    auto neu = std::make_unique<TDurchdringung>(alt->Size * 1000);
    neu->Kind = luefter ? dkLuefter : dkDunstrohr;
    neu->Form = dfRund;
    neu->Connection = dcBahn;
    neu->Status = alt->Status;
    neu->ImportId = alt->ImportId;
    neu->Product = alt->Product;
    // The new part is built at the origin, so the old position is at the same time the vector that
    // moves it there.
    const RPunkt p = alt->TPunkt::GetPosition();
    neu->Verschieben(p.X, p.Y, p.Z);
    neu->Dachflaeche = alt->Dachflaeche;
    neu->Dach = alt->Dach;
    return neu;
}

void TDurchdringung::ReadProduktXML(pugi::xml_node node)
{
    // pugixml gives an empty string for a missing attribute, so the comparisons need no null test.
    // Missing and unknown words end in the last choice: "sonstige", round, and below the
    // connection by "Bahn".
    const char* kind = node.attribute("Kind").value();
    Kind = std::strcmp(kind, KindWoerter[0]) == 0 ? dkDunstrohr
         : std::strcmp(kind, KindWoerter[1]) == 0 ? dkLuefter
                                                  : dkSonstige;
    Form = std::strcmp(node.attribute("Form").value(), "rechteckig") == 0 ? dfRechteckig : dfRund;
    // Size is the fallback, so it must have been read before this runs.
    Width = XmlZahl(node, "Width", Size);
    Length = XmlZahl(node, "Length");
    Angle = XmlZahl(node, "Angle");
    // Negative flange measures become 0, which BuildGeometrie takes as no flange.
    FlangeSize = std::max(0.0, XmlZahl(node, "FlangeSize"));
    FlangeLength = std::max(0.0, XmlZahl(node, "FlangeLength"));
    Connection =
        std::strcmp(node.attribute("Connection").value(), "fluessigkunststoff") == 0 ? dcFluessigkunststoff : dcBahn;
}

void TDurchdringung::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // The defaults come after the inherited part because Width takes over the Size just read.
    // Streams of class version 0 hold none of the fields below and keep these values.
    Form = dfRund;
    Width = Size;
    Length = FlangeSize = FlangeLength = Angle = 0;
    Connection = dcBahn;
    Kind = dkSonstige;
    if (GetClassVersion(StaticClass) >= 1) {
        // The byte is consumed even when its value is out of range. A 7 leaves the form round, and
        // the next read still starts at Width.
        if (const quint8 f = reader.ReadByte(); f < 2)
            Form = f;
        Width = reader.ReadDouble();
        Length = reader.ReadDouble();
        FlangeSize = reader.ReadDouble();
        FlangeLength = reader.ReadDouble();
        if (const quint8 c = reader.ReadByte(); c < 2)
            Connection = c;
        if (const quint8 k = reader.ReadByte(); k <= dkSonstige)
            Kind = k;
        Angle = reader.ReadDouble();
    }
}

void TDurchdringung::Save(TQivWriteReader& writer)
{
    WinkelAktualisieren();
    // Load asks for this version to decide whether the fields exist. They must be written in the
    // order in which Load reads them, and an additional field needs a higher version and a
    // matching test there.
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteByte(Form);
    writer.WriteDouble(Width);
    writer.WriteDouble(Length);
    writer.WriteDouble(FlangeSize);
    writer.WriteDouble(FlangeLength);
    writer.WriteByte(Connection);
    writer.WriteByte(Kind);
    writer.WriteDouble(Angle);
}

void TDurchdringung::Assign(TCADBase& source)
{
    inherited::Assign(source);
    // A source of another class gives only what the inherited Assign takes from it.
    if (auto* q = dynamic_cast<TDurchdringung*>(&source)) {
        Size = q->Size;
        Form = q->Form;
        Width = q->Width;
        Length = q->Length;
        FlangeSize = q->FlangeSize;
        FlangeLength = q->FlangeLength;
        Connection = q->Connection;
        Kind = q->Kind;
        Angle = q->Angle;
    }
}

TCADBase* TDurchdringung::Clone()
{
    return klonVon(*this);
}

// Level 0 names the kind, level 1 gives the measures, and deeper levels stay empty. A rectangle of
// 0.4 x 0.6 with FlangeSize 0.6 and no flange length reads "rechteckig 400 x 600 mm,
// Flansch/Manschette außen 600 x 600 mm, Anschluss mit Bahn", with the same square fallback as in
// BuildGeometrie.
void TDurchdringung::GetHint(QString& text, int level, bool)
{
    text.clear();
    const quint8 kind = KindIndex(Kind);
    if (level <= 0) {
        text = Translate(QString::fromUtf16(KindTexte[kind]));
        return;
    }
    if (level != 1)
        return;
    const bool rechteckig = Form == dfRechteckig;
    if (rechteckig)
        text = Format(Translate(QStringLiteral("rechteckig %.0f x %.0f mm")), {Width * 1000, Length * 1000});
    else
        text = Format(Translate(QStringLiteral("rund Ø %.0f mm")), {Width * 1000});
    if (FlangeSize > 0) {
        if (rechteckig)
            text += Format(Translate(QStringLiteral(", Flansch/Manschette außen %.0f x %.0f mm")),
                           {FlangeSize * 1000, (FlangeLength > 0 ? FlangeLength : FlangeSize) * 1000});
        else
            text += Format(Translate(QStringLiteral(", Flansch/Manschette außen Ø %.0f mm")), {FlangeSize * 1000});
    } else {
        text += Translate(QStringLiteral(", Flansch nicht angegeben"));
    }
    text += QStringLiteral(", ") + Translate(QStringLiteral("Anschluss")) + QLatin1Char(' ')
          + Translate(Connection == dcFluessigkunststoff ? QStringLiteral("mit Flüssigkunststoff")
                                                         : QStringLiteral("mit Bahn"));
    if (Status != fsGeplant)
        text += QStringLiteral(", ") + FlachdachsystemStatusText(Status);
}

TMengenTyp TDurchdringung::GetMengenTyp()
{
    // Follows the order of the kind values like the tables at the top, so a new kind needs an
    // entry here too.
    static constexpr TDachsystemeFDDachdurchdringung unter[] = {dsfdddDunstrohr, dsfdddLuefter, dsfdddsonstige};
    return {htdsfdDachdurchdringung, unter[KindIndex(Kind)]};
}

void TDurchdringung::PaintDetails(const QRect& rect, TDetailKanten& liste)
{
    inherited::PaintDetails(rect, liste);
    const TColor farbe = KindFarben[KindIndex(Kind)];
    // The outline is solid and the flange dashed. KantenVon accepts null, so a child that is not
    // an area simply adds no edges.
    if (Count() > 0)
        KantenVon(dynamic_cast<TFlaeche*>(Child(0)), liste, farbe, psSolid);
    if (Count() > 1)
        KantenVon(dynamic_cast<TFlaeche*>(Child(1)), liste, farbe, psDash);
}

void TDurchdringung::SaveToXML(pugi::xml_node node, qint32 width, qint32 height)
{
    // Must come before Angle is written below, or a part turned since it was built would be saved
    // with its old angle.
    WinkelAktualisieren();
    inherited::SaveToXML(node, width, height);
    pugi::xml_node e = eigenesElement(node);
    const bool rechteckig = Form == dfRechteckig;
    e.append_attribute("Kind") = KindWoerter[KindIndex(Kind)];
    e.append_attribute("Form") = rechteckig ? "rechteckig" : "rund";
    SetzeAttribut(e, "Width", TeilZahl(Width));
    // Round parts leave out Length and Angle, and absent flange measures are not written;
    // ReadProduktXML handles them as missing attributes.
    if (rechteckig) {
        SetzeAttribut(e, "Length", TeilZahl(Length));
        SetzeAttribut(e, "Angle", TeilZahl(Angle, 4));
    }
    if (FlangeSize > 0)
        SetzeAttribut(e, "FlangeSize", TeilZahl(FlangeSize));
    if (rechteckig && FlangeLength > 0)
        SetzeAttribut(e, "FlangeLength", TeilZahl(FlangeLength));
    e.append_attribute("Connection") = Connection == dcFluessigkunststoff ? "fluessigkunststoff" : "bahn";
}

void TDurchdringung::AufmassToXML(pugi::xml_node node)
{
    // The take-off still knows vent pipes and ventilators by their old names.
    static const QString namen[] = {QStringLiteral("TDunstrohr"), QStringLiteral("TLuefter")};
    // Kinds 0 and 1 pick their old name; everything above goes out under this class's own name.
    aufmassElement(node, Kind < 2 ? namen[Kind] : ClassName());
}

// --- the old parts -------------------------------------------------------------------------

template <class T>
TAltesDurchdringungsteil<T>::TAltesDurchdringungsteil(double groesseMm) : TFlachdachsystem(groesseMm)
{
    BuildGeometrie();
}

template <class T>
void TAltesDurchdringungsteil<T>::BuildGeometrie()
{
    Add(TeilKreis(Size).release());
}

template <class T>
TCADBase* TAltesDurchdringungsteil<T>::Clone()
{
    // The cast holds because each old class derives from the template instantiated with itself.
    return klonVon(static_cast<T&>(*this));
}

template <class T>
void TAltesDurchdringungsteil<T>::Assign(TCADBase& source)
{
    TFlachdachsystem::Assign(source);
    if (auto* q = dynamic_cast<T*>(&source))
        Size = q->Size;
}

// T supplies Kurzname, Mengentyp and Farbe as static members, which is all that distinguishes the
// old classes here.
template <class T>
void TAltesDurchdringungsteil<T>::GetHint(QString& text, int level, bool)
{
    text = level <= 0 ? T::Kurzname() : QString();
}

template <class T>
TMengenTyp TAltesDurchdringungsteil<T>::GetMengenTyp()
{
    return T::Mengentyp();
}

template <class T>
void TAltesDurchdringungsteil<T>::PaintDetails(const QRect& rect, TDetailKanten& liste)
{
    TFlachdachsystem::PaintDetails(rect, liste);
    if (Count() > 0)
        KantenVon(dynamic_cast<TFlaeche*>(Child(0)), liste, T::Farbe);
}

QString TDunstrohr::Kurzname()
{
    return Translate(QStringLiteral("Dunstrohr"));
}

// The same quantity type as a penetration of kind dkDunstrohr, so a part converted by AusAltemTeil
// stays in the same group.
TMengenTyp TDunstrohr::Mengentyp()
{
    return {htdsfdDachdurchdringung, dsfdddDunstrohr};
}

QString TLuefter::Kurzname()
{
    return Translate(QStringLiteral("Lüfter"));
}

TMengenTyp TLuefter::Mengentyp()
{
    return {htdsfdDachdurchdringung, dsfdddLuefter};
}

// The member templates are defined in this source file, so other units can link only against the
// instantiations listed here. A further class of this sort needs its own line.
template class TAltesDurchdringungsteil<TDunstrohr>;
template class TAltesDurchdringungsteil<TLuefter>;

// --- lines ---------------------------------------------------------------------------------

TFlachdachLinie::TFlachdachLinie(double groesseMm) : TFlachdachsystem(groesseMm)
{
    BuildGeometrie();
}

void TFlachdachLinie::BuildGeometrie()
{
    if (!(Size > 0))
        Size = 0.04;
    // (c, s) is the unit direction in plan. A line without extent in plan takes the X direction,
    // which avoids dividing by zero.
    const double l = std::hypot(DX, DY);
    const double c = l > 1e-9 ? DX / l : 1;
    const double s = l > 1e-9 ? DY / l : 0;
    const double b = Size / 2;
    // Corners run start-right, end-right, end-left, start-left; the reading back and both paint
    // methods depend on this order. With DX 3, DY 4 and Size 0.04, c is 0.6, s is 0.8 and b is
    // 0.02, so the first corner is (0.016, -0.012) and the second (3.016, 3.988). The height
    // changes only along the line, never across the strip.
    const RPunkt streifen[] = {
        {s * b, -c * b, 0}, {DX + s * b, DY - c * b, DZ}, {DX - s * b, DY + c * b, DZ}, {-s * b, c * b, 0}};
    Add(NeueTeilflaeche(streifen).release());
}

void TFlachdachLinie::SetStartEnde(const RPunkt& start, const RPunkt& ende)
{
    // The old strip must go first, since BuildGeometrie adds a child and does not replace one.
    Clear();
    SetPosition(start);
    DX = ende.X - start.X;
    DY = ende.Y - start.Y;
    DZ = ende.Z - start.Z;
    BuildGeometrie();
    // The strip was built about the origin, so only the children are moved. From (2, 1, 0) to (5,
    // 5, 0) the direction is (3, 4, 0), and the shift by the start brings the strip's end to (5,
    // 5, 0).
    KinderVerschieben(start);
    SetModified(true);
}

// Takes the direction from the strip, which may have been turned since it was built. The end is
// the middle between corners 1 and 2: (3.016, 3.988) and (2.984, 4.012) give (3, 4). Without a
// usable strip the stored direction stays.
void TFlachdachLinie::RichtungAktualisieren()
{
    auto* f = Count() > 0 ? dynamic_cast<TFlaeche*>(Child(0)) : nullptr;
    if (!f || f->Count() < 4 || !f->Punkt(1) || !f->Punkt(2))
        return;
    const RPunkt ende = f->Punkt(1)->GetMitte(f->Punkt(2));
    DX = ende.X - X;
    DY = ende.Y - Y;
    DZ = ende.Z - Z;
}

// Not a pure getter: it also brings DX, DY and DZ up to date.
RPunkt TFlachdachLinie::GetEndpunkt()
{
    RichtungAktualisieren();
    return {X + DX, Y + DY, Z + DZ};
}

double TFlachdachLinie::GetLaenge()
{
    const RPunkt e = GetEndpunkt();
    return std::sqrt((e.X - X) * (e.X - X) + (e.Y - Y) * (e.Y - Y) + (e.Z - Z) * (e.Z - Z));
}

void TFlachdachLinie::ReadProduktXML(pugi::xml_node node)
{
    DX = XmlZahl(node, "DX");
    DY = XmlZahl(node, "DY");
    DZ = XmlZahl(node, "DZ");
}

void TFlachdachLinie::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // A stream of class version 0 has no direction. The zeros last until RichtungAktualisieren
    // finds a strip to read it from.
    DX = DY = DZ = 0;
    if (GetClassVersion(StaticClass) >= 1) {
        DX = reader.ReadDouble();
        DY = reader.ReadDouble();
        DZ = reader.ReadDouble();
    }
}

void TFlachdachLinie::Save(TQivWriteReader& writer)
{
    // Refreshed before writing so that the stored vector matches the strip. The order DX, DY, DZ
    // is the one Load expects.
    RichtungAktualisieren();
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteDouble(DX);
    writer.WriteDouble(DY);
    writer.WriteDouble(DZ);
}

void TFlachdachLinie::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* q = dynamic_cast<TFlachdachLinie*>(&source)) {
        Size = q->Size;
        DX = q->DX;
        DY = q->DY;
        DZ = q->DZ;
    }
}

TMengenTyp TFlachdachLinie::GetMengenTyp()
{
    return {htdsfdEntwaesserung, 0};
}

void TFlachdachLinie::Paint(const QRect& rect, Canvas& canvas)
{
    if (PlanseiteImDruck())
        return;
    auto* f = Count() > 0 ? dynamic_cast<TFlaeche*>(Child(0)) : nullptr;
    if (!f || f->Count() < 4)
        return;
    // All four corners are tested before the pen is touched, so an incomplete strip returns with
    // the canvas unchanged.
    TPunkt* e[4] = {f->Punkt(0), f->Punkt(1), f->Punkt(2), f->Punkt(3)};
    for (TPunkt* p : e)
        if (!p)
            return;
    // On the canvas the strip shrinks to its centre line, from the middle of the start side to the
    // middle of the end side.
    TPunkt anfang(e[0]->GetMitte(e[3]), true);
    TPunkt ende(e[1]->GetMitte(e[2]), true);
    const TPen alt = canvas.Pen;
    const quint8 art = GetLinienArt();
    canvas.Pen.Color = Selected ? 0x0000FF : GetFarbe();
    // Line kind 0 is solid and 2 wide, kind 1 dashed and 1 wide, and other kinds are solid and 1
    // wide.
    canvas.Pen.Style = art == 1 ? psDash : psSolid;
    canvas.Pen.Width = art == 0 ? 2 : 1;
    LinieZeichnen(rect, canvas, anfang, ende);
    canvas.Pen.Color = alt.Color;
    canvas.Pen.Style = alt.Style;
    canvas.Pen.Width = alt.Width;
}

void TFlachdachLinie::PaintDetails(const QRect& rect, TDetailKanten& liste)
{
    inherited::PaintDetails(rect, liste);
    auto* f = Count() > 0 ? dynamic_cast<TFlaeche*>(Child(0)) : nullptr;
    if (!f || f->Count() < 4)
        return;
    // Both long sides of the strip: start-right to end-right, end-left to start-left.
    for (auto [i, j] : {std::pair{0, 1}, std::pair{2, 3}}) {
        TPunkt* a = f->Punkt(i);
        TPunkt* b = f->Punkt(j);
        if (!a || !b)
            continue;
        auto k = std::make_unique<TKante>(a, b, f, nullptr);
        k->Farbe = GetFarbe();
        k->Linienstil = GetLinienArt() == 1 ? psDash : psSolid;
        liste.push_back(std::move(k));
    }
}

void TFlachdachLinie::SaveToXML(pugi::xml_node node, qint32 width, qint32 height)
{
    // The three attributes below must describe the strip as it stands now, because ReadProduktXML
    // takes the direction from them.
    RichtungAktualisieren();
    inherited::SaveToXML(node, width, height);
    pugi::xml_node e = eigenesElement(node);
    SetzeAttribut(e, "DX", TeilZahl(DX, 4));
    SetzeAttribut(e, "DY", TeilZahl(DY, 4));
    SetzeAttribut(e, "DZ", TeilZahl(DZ, 4));
}

// The length is taken from the strip when the hint is asked for, so a turned or moved line shows
// its present value; a direction of (3, 4, 0) reads 5.00 m.
void TFlachdachTieflinie::GetHint(QString& text, int level, bool)
{
    text.clear();
    if (level <= 0)
        text = Translate(QStringLiteral("Kehle (Tieflinie)"));
    else if (level == 1)
        text = Format(Translate(QStringLiteral("Vorgabe des Planers, Länge %.2f m")), {GetLaenge()});
}

// Uses the same levels as the valley line: the name at 0, the length at 1 and nothing beyond.
void TFlachdachBewegungsfuge::GetHint(QString& text, int level, bool)
{
    text.clear();
    if (level <= 0)
        text = Translate(QStringLiteral("Bewegungsfuge"));
    else if (level == 1)
        text = Format(Translate(QStringLiteral("Länge %.2f m")), {GetLaenge()});
}
