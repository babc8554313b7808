/*
 * Gives the flat-roof parts their binary stream, project XML, drawing and generated outline, with
 * the roof drain as a concrete part. In the stream the base handles the shared values before the
 * drain adds its own, so writing and reading must keep one order. An XML import fills the fields
 * first, then rebuilds the child areas around the origin and shifts them to the part's position.
 * Painting collects edges through PaintDetails and draws them as lines. The free functions supply
 * outlines, plan angles and number texts; the registration at the end lists the classes and
 * installs a hook.
 */
#include "roofparts/Flachdachsystem.h"

#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/Modellhilfen.h"
#include "cad/aufmasskonstanten.h"
#include "foundation/Canvas.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "roofparts/Durchdringung.h"
#include "roofparts/Lichtkuppel.h"
#include "roofparts/Notueberlauf.h"
#include "building/Flachdach.h"

#include <cmath>
#include <cstring>
#include <numbers>

QIV_DEFINE_CLASS(TFlachdachsystem);
QIV_DEFINE_CLASS(TGully);

namespace {

// Indexed by TFlachdachsystemStatus, so the order must follow the enum. These are the words in the
// XML, apart from the display texts; a changed word would make existing files fall back to
// fsGeplant on reading.
constexpr const char* StatusWoerter[] = {"geplant", "bestand", "gewuenscht", "zu_klaeren"};

} // namespace

void SetzeAttribut(pugi::xml_node e, const char* name, const QString& wert)
{
    e.append_attribute(name) = wert.toUtf8().constData();
}

double XmlZahl(pugi::xml_node node, const char* name, double vorgabe)
{
    pugi::xml_attribute a = node.attribute(name);
    // A present but empty attribute still goes through the number parser; vorgabe stands in for a
    // missing one alone.
    return a ? StrToFloatAny(QString::fromUtf8(a.value())) : vorgabe;
}

QString TeilZahl(double wert, int stellen)
{
    // With stellen = 3 the format becomes "%.3f", so 0.15 gives "0.150". The invariant settings
    // keep the point whatever the user's locale.
    return Format(QStringLiteral("%.") + QString::number(stellen) + QStringLiteral("f"), {wert},
                  TFormatSettings::Invariant());
}

QString FlachdachsystemStatusText(quint8 status)
{
    static constexpr const char16_t* texte[] = {u"geplant", u"Bestand", u"gewünscht", u"zu klären"};
    return status < 4 ? Translate(QString::fromUtf16(texte[status])) : QString();
}

double RichtungGrad(double dx, double dy)
{
    // Catches the vertical before the division by dx. A zero vector lands here too and gives 90.
    if (std::fabs(dx) < 1e-12)
        return dy >= 0 ? 90 : -90;
    double w = std::atan(dy / dx) * 180 / std::numbers::pi;
    // The arctangent covers just the right half plane, so the left half is turned by 180: (-1, -1)
    // gives 45 + 180 = 225. Results run from -90 up to, but not including, 270.
    if (dx < 0)
        w += 180;
    return w;
}

std::unique_ptr<TFlaeche> NeueTeilflaeche(std::span<const RPunkt> ecken)
{
    return CreateFromArray<TFlaeche>(ecken, TFlaechenTyp(0), TInternalType(0), 0);
}

std::unique_ptr<TFlaeche> TeilKreis(double radius)
{
    // The corners one after the other as the work point turns clockwise.
    PunkteArray ecken;
    for (int i = 0; i < 24; ++i) {
        const double w = i * 15 * std::numbers::pi / 180;
        ecken.push_back({radius * std::sin(w), radius * std::cos(w), 0});
    }
    return FlaecheAusEcken(ecken);
}

std::unique_ptr<TFlaeche> KreisOderRechteck(bool rund, double breite, double laenge, double winkel)
{
    PunkteArray ecken;
    if (rund) {
        // Here breite is the diameter, unlike the radius TeilKreis takes; laenge and winkel have
        // no effect on a round part.
        for (int i = 0; i < 24; ++i) {
            const double w = 2 * std::numbers::pi * i / 24;
            ecken.push_back({breite / 2 * std::cos(w), breite / 2 * std::sin(w), 0});
        }
    } else {
        if (laenge <= 0)
            laenge = breite;
        const double a = winkel * std::numbers::pi / 180;
        const double c = std::cos(a), s = std::sin(a);
        // Each corner is turned about the origin: with breite 2, laenge 4 and winkel 90 the first
        // corner (-1, -2) goes to (2, -1).
        for (auto [x, y] : {std::pair{-breite / 2, -laenge / 2}, std::pair{breite / 2, -laenge / 2},
                            std::pair{breite / 2, laenge / 2}, std::pair{-breite / 2, laenge / 2}})
            ecken.push_back({x * c - y * s, x * s + y * c, 0});
    }
    return FlaecheAusEcken(ecken);
}

bool FlaecheWinkel(const TFlaeche& flaeche, double& winkel)
{
    if (flaeche.Count() < 2)
        return false;
    const TPunkt* a = flaeche.Punkt(0);
    const TPunkt* b = flaeche.Punkt(1);
    if (!a || !b)
        return false;
    const double dx = b->X - a->X, dy = b->Y - a->Y;
    // Height is ignored, so an edge that rises straight up has no direction. On every false return
    // winkel keeps the caller's value.
    if (std::hypot(dx, dy) < 1e-9)
        return false;
    winkel = RichtungGrad(dx, dy);
    return true;
}

// --- TFlachdachsystem ----------------------------------------------------------------------

void TFlachdachsystem::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    Size = v >= 1 ? reader.ReadDouble() : 0;
    Status = fsGeplant;
    ImportId.clear();
    Product.clear();
    // Version 1 streams hold the size alone; the resets above make sure such a part does not keep
    // values from before the load.
    if (v >= 2) {
        const quint8 s = reader.ReadByte();
        // An unknown status byte leaves fsGeplant, but it has been consumed, so the two strings
        // after it are still read from the right place.
        if (s <= fsZuKlaeren)
            Status = TFlachdachsystemStatus(s);
        ImportId = reader.ReadString();
        Product = reader.ReadString();
    }
}

void TFlachdachsystem::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    // The order mirrors Load. A new field belongs at the end, with a higher ClassVersion and a
    // version test in Load, or older streams would be read out of step.
    writer.WriteDouble(Size);
    writer.WriteByte(Status);
    writer.WriteString(ImportId);
    writer.WriteString(Product);
}

// Size is not copied at this level: TGully copies it in its own Assign, and klonVon hands it to
// the constructor.
void TFlachdachsystem::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* q = dynamic_cast<TFlachdachsystem*>(&source)) {
        Status = q->Status;
        ImportId = q->ImportId;
        Product = q->Product;
    }
}

void TFlachdachsystem::Paint(const QRect& rect, Canvas& canvas)
{
    if (PlanseiteImDruck())
        return;
    {
        // The block limits the change of AllesZeichnen to the inherited painting; the detail edges
        // are collected after it has ended.
        ScopedChange alles(AllesZeichnen, true);
        inherited::Paint(rect, canvas);
    }
    TDetailKanten kanten;
    PaintDetails(rect, kanten);
    for (const auto& k : kanten)
        if (k && k->StartPunkt && k->EndPunkt)
            LinieZeichnen(rect, canvas, *k->StartPunkt, *k->EndPunkt);
}

void TFlachdachsystem::SaveToXML(pugi::xml_node node, qint32 width, qint32 height)
{
    inherited::SaveToXML(node, width, height);
    // Takes the last child of node, so nothing may be appended to node between the inherited call
    // and this line.
    pugi::xml_node e = eigenesElement(node);
    SetzeAttribut(e, "Size", TeilZahl(Size));
    // The default is left out because CreateFromXML assumes it for a missing attribute. The upper
    // bound keeps the index inside the word table.
    if (Status != fsGeplant && Status <= fsZuKlaeren)
        e.append_attribute("Status") = StatusWoerter[Status];
    if (!ImportId.isEmpty())
        SetzeAttribut(e, "ImportId", ImportId);
    if (!Product.isEmpty())
        SetzeAttribut(e, "Product", Product);
}

void TFlachdachsystem::CreateFromXML(pugi::xml_node node, qint32 width, qint32 height)
{
    inherited::CreateFromXML(node, width, height);
    if (pugi::xml_attribute a = node.attribute("Size"))
        Size = StrToFloat(QString::fromUtf8(a.value()), TFormatSettings::Invariant());
    Status = fsGeplant;
    // pugixml returns an empty string, not null, for a missing attribute, so the comparison is
    // valid; no word matches and fsGeplant stays.
    const char* wort = node.attribute("Status").value();
    for (quint8 i = 0; i < 4; ++i)
        if (std::strcmp(wort, StatusWoerter[i]) == 0)
            Status = TFlachdachsystemStatus(i);
    ImportId = QString::fromUtf8(node.attribute("ImportId").value());
    Product = QString::fromUtf8(node.attribute("Product").value());
    // Must come before the rebuild, since BuildGeometrie works from the fields this call fills.
    ReadProduktXML(node);
    GeometrieAmOrt();
    AufRasterAusrichten(0, 0);
}

void TFlachdachsystem::GeometrieAmOrt()
{
    // The part itself stays where it is and just its new children are shifted: for a part at (2,
    // 3, 0) a corner built at (0, 0.1, 0) ends at (2, 3.1, 0).
    const RPunkt p = TPunkt::GetPosition();
    Clear();
    BuildGeometrie();
    KinderVerschieben(p);
}

void TFlachdachsystem::GeometrieNach(const RPunkt& ziel)
{
    Clear();
    // The final move is an offset, so without this reset the old position would be added to the
    // target.
    SetPosition({0, 0, 0});
    BuildGeometrie();
    Verschieben(ziel.X, ziel.Y, ziel.Z);
}

// --- TGully --------------------------------------------------------------------------------

TGully::TGully(double groesseMm) : TFlachdachsystem(groesseMm)
{
    // The call stands here and not in the base constructor, where the override would not yet be
    // reachable and BuildGeometrie is pure virtual.
    BuildGeometrie();
    // Differs from the field's default of false. A clone passes through here as well, and Assign
    // then puts the source's value in its place.
    PerformanceInclGravelGuard = true;
}

void TGully::BuildGeometrie()
{
    // The radius is the size itself, as the placing dialog has always drawn it.
    Add(TeilKreis(Size).release());
    // A fixed square of half a metre, independent of Size and FlangeSize. PaintDetails draws the
    // first two children, so an area added ahead of these would push one out of the drawing.
    const RPunkt quadrat[] = {{-0.25, -0.25, 0}, {-0.25, 0.25, 0}, {0.25, 0.25, 0}, {0.25, -0.25, 0}};
    Add(NeueTeilflaeche(quadrat).release());
}

void TGully::ReadProduktXML(pugi::xml_node node)
{
    // Missing attributes read as 0 or false, which matches SaveToXML leaving such values out. The
    // flags accept "1" alone; a text such as "true" counts as false.
    FlowRate = XmlZahl(node, "FlowRate");
    BackwaterHeight = XmlZahl(node, "BackwaterHeight");
    FlangeSize = std::max(0.0, XmlZahl(node, "FlangeSize"));
    GravelGuard = std::strcmp(node.attribute("GravelGuard").value(), "1") == 0;
    PerformanceInclGravelGuard = std::strcmp(node.attribute("PerformanceInclGravelGuard").value(), "1") == 0;
    DN = std::max(0, SafeStrToInt(QString::fromUtf8(node.attribute("DN").value())));
}

void TGully::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    FlowRate = BackwaterHeight = FlangeSize = 0;
    GravelGuard = PerformanceInclGravelGuard = false;
    DN = 0;
    // Each version appended to the stream, so the tests run in rising order: a version 2 stream
    // ends after FlangeSize and keeps DN 0 and the last flag false.
    if (v >= 1) {
        FlowRate = reader.ReadDouble();
        BackwaterHeight = reader.ReadDouble();
        GravelGuard = reader.ReadBoolean();
    }
    if (v >= 2)
        FlangeSize = reader.ReadDouble();
    if (v >= 3)
        DN = std::max(0, reader.ReadInteger());
    if (v >= 4)
        PerformanceInclGravelGuard = reader.ReadBoolean();
}

void TGully::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteDouble(FlowRate);
    writer.WriteDouble(BackwaterHeight);
    writer.WriteBoolean(GravelGuard);
    writer.WriteDouble(FlangeSize);
    writer.WriteInteger(DN);
    writer.WriteBoolean(PerformanceInclGravelGuard);
}

void TGully::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* q = dynamic_cast<TGully*>(&source)) {
        Size = q->Size;
        FlowRate = q->FlowRate;
        BackwaterHeight = q->BackwaterHeight;
        GravelGuard = q->GravelGuard;
        FlangeSize = q->FlangeSize;
        DN = q->DN;
        PerformanceInclGravelGuard = q->PerformanceInclGravelGuard;
    }
}

TCADBase* TGully::Clone()
{
    // klonVon turns Size back into millimetres for the constructor, so a Size of 0.1 goes in as
    // 100.
    return klonVon(*this);
}

void TGully::GetHint(QString& text, int level, bool)
{
    text = level <= 0 ? Translate(QStringLiteral("Gully")) : QString();
}

TMengenTyp TGully::GetMengenTyp()
{
    return {htdsfdEntwaesserung, dsfdewGullys};
}

void TGully::PaintDetails(const QRect& rect, TDetailKanten& liste)
{
    inherited::PaintDetails(rect, liste);
    // Stops after the circle and the square; a drain without children contributes no edges.
    for (int i = 0; i < std::min(Count(), 2); ++i)
        KantenVon(dynamic_cast<TFlaeche*>(Child(i)), liste);
}

void TGully::SaveToXML(pugi::xml_node node, qint32 width, qint32 height)
{
    inherited::SaveToXML(node, width, height);
    pugi::xml_node e = eigenesElement(node);
    // Zero means not given, so such a value is omitted and comes back as 0 on reading.
    if (FlowRate > 0)
        SetzeAttribut(e, "FlowRate", TeilZahl(FlowRate));
    if (BackwaterHeight > 0)
        SetzeAttribut(e, "BackwaterHeight", TeilZahl(BackwaterHeight));
    if (GravelGuard)
        e.append_attribute("GravelGuard") = "1";
    if (FlangeSize > 0)
        SetzeAttribut(e, "FlangeSize", TeilZahl(FlangeSize));
    if (DN > 0)
        SetzeAttribut(e, "DN", QString::number(DN));
    if (PerformanceInclGravelGuard)
        e.append_attribute("PerformanceInclGravelGuard") = "1";
}

void RegisterFlachdachsystemTypes()
{
    // The abstract base TFlachdachsystem is not in the list, since no object of it can exist.
    RegisterStreamClass(TGully::StaticClass);
    RegisterStreamClass(TNotueberlauf::StaticClass);
    RegisterStreamClass(TDunstrohr::StaticClass);
    RegisterStreamClass(TLuefter::StaticClass);
    RegisterStreamClass(TFlachdachTieflinie::StaticClass);
    RegisterStreamClass(TFlachdachBewegungsfuge::StaticClass);
    RegisterStreamClass(TDurchdringung::StaticClass);
    RegisterStreamClass(TLichtkuppel::StaticClass);
    // The flat roof finds the overflows of a wall through this.
    NotueberlaufAttikaHook = [](TCADBase& teil, TCADBase& waende) -> TFlachdachwand* {
        auto* ueberlauf = dynamic_cast<TNotueberlauf*>(&teil);
        // A part of another class yields nullptr, so the caller may pass parts without sorting
        // them first.
        return ueberlauf ? ueberlauf->FindAttika(&waende) : nullptr;
    };
}
