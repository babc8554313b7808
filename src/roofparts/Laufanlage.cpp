/*
 * Builds, draws and stores roof walkways, tread steps and snow guards. Each part makes its child
 * areas flat at the origin from its fields, shifts them to its position and is then aligned to the
 * roof area Dachflaeche. The accessors find children by index, so the order in which the build
 * methods add them is binding. Grid lines and bars are not stored but computed while drawing, in
 * the area's own frame, and turned back into space. A snow guard whose own length is 0 takes its
 * extent from the laying cells its line crosses.
 */
#include "roofparts/Laufanlage.h"

#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/Kante.h"
#include "cad/Modellhilfen.h"
#include "cad/aufmasskonstanten.h"
#include "foundation/Canvas.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "roofparts/Flachdachsystem.h"

#include <algorithm>
#include <array>
#include <cmath>

QIV_DEFINE_CLASS(TLaufrostflaeche);
QIV_DEFINE_CLASS(TSteigTritt);
QIV_DEFINE_CLASS(TLaufrost);
QIV_DEFINE_CLASS(TSchneefanggitter);
QIV_DEFINE_CLASS(TSchneefangrundholz);

namespace {

using TStrecken = std::vector<std::pair<RPunkt, RPunkt>>;

// Grid lines and bars are 5 cm apart; a damaged file's huge part draws no
// more than this many in one direction.
constexpr double Rasterweite = 0.05;
// At 0.05 m apart this many lines reach 5 km, far beyond a real part, while the loop still ends
// for absurd sizes.
constexpr int MaxRasterlinien = 100000;

// The position in the area's own frame (laid flat) and back.
RPunkt flachgelegt(const TFlaeche& f, RPunkt p)
{
    // The exact reverse of zurueckgedreht: first the shift, then the turns undone singly, Gamma
    // before Beta before Alpha. One call with all three angles negated would undo them in the
    // wrong order.
    p = {p.X - f.fpv.X, p.Y - f.fpv.Y, p.Z - f.fpv.Z};
    p = DrehePosition(p, {}, 0, 0, DegToRad(-f.Gamma));
    p = DrehePosition(p, {}, 0, DegToRad(-f.Beta), 0);
    return DrehePosition(p, {}, DegToRad(-f.Alpha), 0, 0);
}

RPunkt zurueckgedreht(const TFlaeche& f, RPunkt p)
{
    // Turn first, then shift: the angles apply about the origin of the area's frame, so shifting
    // earlier would swing the point away.
    p = DrehePosition(p, {}, DegToRad(f.Alpha), DegToRad(f.Beta), DegToRad(f.Gamma));
    return {p.X + f.fpv.X, p.Y + f.fpv.Y, p.Z + f.fpv.Z};
}

RPunkt plus(RPunkt p, double dx, double dy, double dz) { return {p.X + dx, p.Y + dy, p.Z + dz}; }

// The flat segment a-b moved step by step along the axis (0 = X, 1 = Y)
// while its start stays below the limit, each copy turned back into place.
void schritte(const TFlaeche& f, RPunkt a, RPunkt b, int achse, double grenze, TStrecken& strecken)
{
    // Starts at 1 because the line at 0 is the area's own edge, which the outline already draws.
    for (int k = 1; k <= MaxRasterlinien; ++k) {
        // Multiplying anew for every line keeps rounding errors from adding up, as they would with
        // a running sum.
        const double d = k * Rasterweite;
        const double dx = achse == 0 ? d : 0, dy = achse == 1 ? d : 0;
        const RPunkt s = plus(a, dx, dy, 0);
        // The margin keeps a line from landing on the far edge: from 0 to a limit of 0.25 the
        // lines lie at 0.05, 0.10, 0.15 and 0.20, and k = 5 stops. The negated comparison also
        // stops on NaN.
        if (!((achse == 0 ? s.X : s.Y) < grenze - 1e-9))
            break;
        strecken.push_back({zurueckgedreht(f, s), zurueckgedreht(f, plus(b, dx, dy, 0))});
    }
}

std::array<RPunkt, 4> ecken4(const TFlaeche& f)
{
    std::array<RPunkt, 4> e;
    // Dereferences without a test, so callers must have passed hatVierEcken first.
    for (int i = 0; i < 4; ++i)
        e[i] = f.Punkt(i)->GetPosition();
    return e;
}

bool hatVierEcken(const TFlaeche* f)
{
    if (!f || f->Count() != 4)
        return false;
    for (int i = 0; i < 4; ++i)
        if (!f->Punkt(i))
            return false;
    return true;
}

// The 5 cm grid of a walking surface of four corners.
TStrecken laufgitter(const TFlaeche& f)
{
    TStrecken strecken;
    if (!hatVierEcken(&f))
        return strecken;
    std::array<RPunkt, 4> c = ecken4(f);
    for (RPunkt& p : c)
        p = flachgelegt(f, p);
    // Edge 0-3 is copied along Y, then edge 0-1 along X. A tread of 0.3 by 0.3 m gets five lines
    // each way, from 0.05 to 0.25.
    schritte(f, c[0], c[3], 1, c[1].Y, strecken);
    schritte(f, c[0], c[1], 0, c[3].X, strecken);
    return strecken;
}

bool mitGitter() { return TDachsystem::GetZoomstufe() > 2 && Zeichenmodus != 2 && Zeichenmodus != 4; }

void umrissZeichnen(const QRect& rect, Canvas& canvas, const TFlaeche& f)
{
    const int n = f.Count();
    for (int i = 0; i < n; ++i) {
        TPunkt* a = f.Punkt(i);
        // The modulo closes the outline from the last corner back to the first; with no corners
        // the loop body never runs, so there is no division by zero.
        TPunkt* b = f.Punkt((i + 1) % n);
        if (a && b)
            TDachsystem::LinieZeichnen(rect, canvas, *a, *b);
    }
}

// A decimal attribute with '.', kept as it was when missing, no number or
// not finite.
double xmlDezimal(pugi::xml_node node, const char* name, double vorgabe)
{
    const pugi::xml_attribute a = node.attribute(name);
    double wert = 0;
    // Differs from XmlZahl, which turns unreadable text into 0: here a bad value leaves the part's
    // present one, and a decimal comma does not count as a number.
    if (!a || !TryStrToFloat(QString::fromUtf8(a.value()), wert, TFormatSettings::Invariant()) || !std::isfinite(wert))
        return vorgabe;
    return wert;
}

// Appends the attribute unless the element has it already.
void ergaenzeAttribut(pugi::xml_node e, const char* name, const QString& wert)
{
    // append_attribute does not look for an existing name, and an element with the same attribute
    // twice is not well-formed XML. A value the inherited method wrote therefore wins.
    if (!e.attribute(name))
        SetzeAttribut(e, name, wert);
}

// The number of gaps between the supports of a walkway: one, the end plates
// alone, for a step that is no finite number above 0 or not below the
// plates' distance.
int laufrostFelder(double c, double schritt)
{
    // Both tests are negated so that NaN in either value also ends in a single gap.
    if (!(std::isfinite(schritt) && schritt > 0) || !(c > schritt))
        return 1;
    // Rounds a broken quotient up, so no gap is wider than the step: 2.4 m with a step of 1 gives
    // nearbyint(2.9) = 3 gaps of 0.8 m. At a whole quotient the half goes to the even number in
    // the default rounding mode: 2 stays 2, 3 becomes 4.
    const double n = std::nearbyint(c / schritt + 0.5);
    // The cap must come before the conversion, because casting a double beyond the range of int is
    // undefined. An infinite quotient ends here too.
    if (!(n <= LaufrostMaxFelder)) {
        WriteLog(Format(QStringLiteral("Laufrost: %.0f Felder zwischen den Stützen sind zu viele, auf %d begrenzt"),
                        {n, LaufrostMaxFelder}),
                 llWarnung);
        return LaufrostMaxFelder;
    }
    return int(n);
}

} // namespace

// --- TLaufrostflaeche -----------------------------------------------------------------------

TCADBase* TLaufrostflaeche::Clone()
{
    auto kopie = std::make_unique<TLaufrostflaeche>(0.0);
    kopie->Assign(*this);
    return kopie.release();
}

void TLaufrostflaeche::Paint(const QRect& rect, Canvas& canvas)
{
    // Colours are stored as blue, green, red from the high byte down, so 255 is red and marks the
    // selection.
    canvas.Pen.Color = Selected ? 255 : 0;
    if (TDachsystem::PlanseiteImDruck())
        return;
    // The grid needs exactly four corners; an area of another shape is painted as an ordinary one.
    if (!hatVierEcken(this)) {
        TFlaeche::Paint(rect, canvas);
        return;
    }
    umrissZeichnen(rect, canvas, *this);
    if (mitGitter())
        for (const auto& [a, b] : laufgitter(*this))
            TDachsystem::StreckeZeichnen(rect, canvas, a, b);
}

void TLaufrostflaeche::PaintDetails(const QRect&, TDetailKanten& liste)
{
    if (TDachsystem::PlanseiteImDruck())
        return;
    const TColor farbe = Selected ? 255 : 0;
    TDachsystem::KantenVon(this, liste, farbe);
    if (hatVierEcken(this) && mitGitter())
        for (const auto& [a, b] : laufgitter(*this))
            TDachsystem::KanteVon(a, b, this, liste, farbe);
}

// --- TSteigTritt ----------------------------------------------------------------------------

TSteigTritt::TSteigTritt(TMitGeometrie)
{
    baueGeometrie();
}

void TSteigTritt::baueGeometrie()
{
    // The foot goes in first and the tread second, because Fuss and Tritt look them up as children
    // 0 and 1.
    Add(NeueFussplatte().release());
    const RPunkt ecken[] = {{0, 0, 0}, {0, 0.3, 0}, {0.3, 0.3, 0}, {0.3, 0, 0}};
    auto tritt = FlaecheAusEcken<TLaufrostflaeche>(ecken);
    // Centres the square of 0.3 m over the origin, from -0.15 to 0.15 both ways, and lifts it 0.2
    // m above the foot.
    tritt->Verschieben(-0.15, -0.15, 0.2);
    tritt->CalcLage(false);
    Add(tritt.release());
}

TFlaeche* TSteigTritt::Fuss() const
{
    return KindFlaeche(0);
}

TFlaeche* TSteigTritt::Tritt() const
{
    return KindFlaeche(1);
}

void TSteigTritt::GetHint(QString& text, int level, bool)
{
    // Below -1 the caller's text stays untouched, whereas a level above 1, or an unnumbered step
    // at level 1, sets it to empty.
    if (level < -1)
        return;
    text = level <= 0                 ? Translate(QStringLiteral("Steigtritt"))
           : level == 1 && Nummer > 0 ? QString::number(Nummer)
                                      : QString();
}

TMengenTyp TSteigTritt::GetMengenTyp()
{
    return {htdsDachbegehung, dsdbStand};
}

void TSteigTritt::Paint(const QRect& rect, Canvas& canvas)
{
    if (!wirdGemalt())
        return;
    punktMalen(rect, canvas);
    // The strut needs both ends, so a step that lacks either child is drawn without it.
    if (TFlaeche* fuss = Fuss(); fuss && Tritt())
        ZeichneStuetze(*this, rect, canvas, *fuss, *Tritt());
}

void TSteigTritt::PaintDetails(const QRect& rect, TDetailKanten& liste)
{
    if (PlanseiteImDruck())
        return;
    inherited::PaintDetails(rect, liste);
    if (TFlaeche* fuss = Fuss(); fuss && Tritt())
        AddStuetzenKante(*this, liste, *fuss, *Tritt());
}

void TSteigTritt::AnFlaecheAusrichten(const QRect& rect, Canvas* canvas, QPoint position)
{
    inherited::AnFlaecheAusrichten(rect, canvas, position);
    mitFlaecheDrehen(Fuss());
}

void TSteigTritt::AufRasterAusrichten(qint32 a, qint32 b)
{
    inherited::AufRasterAusrichten(a, b);
    // Just the foot plate is fitted to the slope here; the tread stays as the inherited method
    // left it.
    if (TFlaeche* fuss = Fuss())
        AnNeigungAnpassen(*fuss, *this, Dachflaeche);
}

void TSteigTritt::CreateFromXML(pugi::xml_node node, qint32 width, qint32 height)
{
    inherited::CreateFromXML(node, width, height);
    // Without this the new areas would land behind the existing ones, and Fuss and Tritt would go
    // on finding the old pair.
    Clear();
    baueGeometrie();
    KinderVerschieben(TPunkt::GetPosition());
    // Comes last because it fits the foot plate to the slope, and that plate must already exist at
    // its final place.
    AufRasterAusrichten(0, 0);
}

// --- TLaufrost ------------------------------------------------------------------------------

TLaufrost::TLaufrost(const QString& name, double laenge, double schritt, quint8 art)
    : Name(name), Art(art), Laenge(laenge), Schritt(schritt)
{
    baueGeometrie();
}

void TLaufrost::baueGeometrie()
{
    const double l = Laenge;
    auto fuesse = std::make_unique<TCADBase>();
    auto erste = NeueFussplatte();
    auto letzte = NeueFussplatte(l - 0.225, -0.075);
    const RPunkt ecken[] = {{0, 0, 0}, {0, 0.25, 0}, {l, 0.25, 0}, {l, 0, 0}};
    auto lauf = FlaecheAusEcken<TLaufrostflaeche>(ecken);
    // The surface lies 0.2 m up, centred across the origin from -0.125 to 0.125. Along X it runs
    // from -0.075 to l - 0.075, so a 3 m walkway ends at 2.925.
    lauf->Verschieben(-0.075, -0.125, 0.2);

    // Measured between the same corner of both plates, so the width of a plate does not enter into
    // the spacing.
    const double c = CalcAbstand(erste->Punkt(0)->GetPosition(), letzte->Punkt(0)->GetPosition());
    const int n = laufrostFelder(c, Schritt);
    // The reference stays usable after release() empties the pointer, since the plate then lives
    // on in the group and serves as the pattern for the clones.
    TGrundflaeche& vorlage = *erste;
    fuesse->Add(erste.release());
    // n gaps need n - 1 supports between the end plates: for c = 2.4 and n = 3 the clones are
    // moved by 0.8 and 1.6. With n = 1 none is added.
    for (int k = 1; k < n; ++k) {
        TCADBase* stuetze = vorlage.Clone();
        stuetze->Verschieben(k * c / n, 0, 0);
        fuesse->Add(stuetze);
    }
    fuesse->Add(letzte.release());
    // The group of plates must be child 0 and the walking surface child 1, as Fuesse and Lauf
    // expect.
    Add(fuesse.release());
    Add(lauf.release());
}

TCADBase* TLaufrost::Fuesse() const
{
    return Count() > 0 ? Child(0) : nullptr;
}

TFlaeche* TLaufrost::Lauf() const
{
    return KindFlaeche(1);
}

std::vector<TFlaeche*> TLaufrost::Fussplatten() const
{
    TCADBase* fuesse = Fuesse();
    return fuesse ? FlaechenIn(*fuesse) : std::vector<TFlaeche*>{};
}

void TLaufrost::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // No version is tested for these values, so the four reads have to match Save exactly in order
    // and type; an added field would need a version check.
    Name = reader.ReadString();
    Laenge = reader.ReadDouble();
    Art = reader.ReadByte();
    Schritt = reader.ReadDouble();
}

void TLaufrost::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteString(Name);
    writer.WriteDouble(Laenge);
    writer.WriteByte(Art);
    writer.WriteDouble(Schritt);
}

void TLaufrost::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* q = dynamic_cast<TLaufrost*>(&source)) {
        Name = q->Name;
        Art = q->Art;
        Laenge = q->Laenge;
        Schritt = q->Schritt;
    }
}

void TLaufrost::GetHint(QString& text, int level, bool)
{
    if (level < -1)
        return;
    text = level <= 0 ? Name : level == 1 ? Format(QStringLiteral("%.3fm"), {Laenge}) : QString();
}

TMengenTyp TLaufrost::GetMengenTyp()
{
    return {htdsDachbegehung, Art};
}

void TLaufrost::Paint(const QRect& rect, Canvas& canvas)
{
    if (!wirdGemalt())
        return;
    ScopedChange alles(AllesZeichnen, true);
    TFlaeche* lauf = Lauf();
    for (TFlaeche* platte : Fussplatten()) {
        // Takes the selection off the corners before the plate is painted. This alters the model's
        // points themselves, not just the picture.
        for (int i = 0; i < platte->Count(); ++i)
            if (TPunkt* ecke = platte->Punkt(i))
                ecke->SetSelected(false);
        platte->Paint(rect, canvas);
        if (lauf)
            ZeichneStuetze(*this, rect, canvas, *platte, *lauf);
    }
    // Painted after the plates and struts so that its lines lie on top of them.
    if (lauf)
        lauf->Paint(rect, canvas);
}

void TLaufrost::PaintDetails(const QRect& rect, TDetailKanten& liste)
{
    if (PlanseiteImDruck())
        return;
    inherited::PaintDetails(rect, liste);
    if (TFlaeche* lauf = Lauf())
        for (TFlaeche* platte : Fussplatten())
            AddStuetzenKante(*this, liste, *platte, *lauf);
}

void TLaufrost::AnFlaecheAusrichten(const QRect& rect, Canvas* canvas, QPoint position)
{
    inherited::AnFlaecheAusrichten(rect, canvas, position);
    const std::vector<TFlaeche*> platten = Fussplatten();
    // front() is undefined on an empty vector, hence nullptr for a walkway without plates.
    mitFlaecheDrehen(platten.empty() ? nullptr : platten.front());
}

void TLaufrost::AufRasterAusrichten(qint32 a, qint32 b)
{
    inherited::AufRasterAusrichten(a, b);
    // Every plate is fitted on its own, as each stands at another spot of the roof area.
    for (TFlaeche* platte : Fussplatten())
        AnNeigungAnpassen(*platte, *this, Dachflaeche);
}

void TLaufrost::AufmassToXML(pugi::xml_node node)
{
    inherited::AufmassToXML(node);
    // The inherited call has just appended its element, so the last child is the one to complete;
    // a quantity already written there is kept.
    ergaenzeAttribut(node.last_child(), "Menge", TeilZahl(Laenge));
}

void TLaufrost::SaveToXML(pugi::xml_node node, qint32 width, qint32 height)
{
    inherited::SaveToXML(node, width, height);
    pugi::xml_node e = node.last_child();
    ergaenzeAttribut(e, "Name", Name);
    ergaenzeAttribut(e, "Length", TeilZahl(Laenge));
    ergaenzeAttribut(e, "Step", TeilZahl(Schritt));
}

void TLaufrost::CreateFromXML(pugi::xml_node node, qint32 width, qint32 height)
{
    inherited::CreateFromXML(node, width, height);
    if (pugi::xml_attribute a = node.attribute("Name"))
        Name = QString::fromUtf8(a.value());
    // The fields must be read before the rebuild below, which derives the surface and the number
    // of supports from them. An unreadable value leaves the current one.
    Laenge = xmlDezimal(node, "Length", Laenge);
    Schritt = xmlDezimal(node, "Step", Schritt);
    // Art is not taken from the XML, so an imported walkway always counts under subtype 0 in
    // GetMengenTyp.
    Art = 0;
    Clear();
    baueGeometrie();
    KinderVerschieben(TPunkt::GetPosition());
    AufRasterAusrichten(0, 0);
}

// --- snow guards ----------------------------------------------------------------------------

void TSchneesicherung::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* q = dynamic_cast<TSchneesicherung*>(&source)) {
        Laenge = q->Laenge;
        Reihe = q->Reihe;
    }
}

TMengenTyp TSchneesicherung::GetMengenTyp()
{
    return {htdsSchneesicherung, Untertyp()};
}

void TSchneesicherung::AnFlaecheAusrichten(const QRect& rect, Canvas* canvas, QPoint position)
{
    inherited::AnFlaecheAusrichten(rect, canvas, position);
    // Child 0 is the upright mesh of a TSchneefanggitter and the first strip of a
    // TSchneefangrundholz.
    mitFlaecheDrehen(KindFlaeche(0));
}

void TSchneesicherung::SaveToXML(pugi::xml_node node, qint32 width, qint32 height)
{
    inherited::SaveToXML(node, width, height);
    pugi::xml_node e = node.last_child();
    // The length it lies with, as the take-off and the LV count it: its own
    // is 0 for one fitted to the laying grid or opened from a project file.
    ergaenzeAttribut(e, "Length", TeilZahl(GetLaenge()));
    ergaenzeAttribut(e, "Row", QString::number(Reihe));
}

void TSchneesicherung::CreateFromXML(pugi::xml_node node, qint32 width, qint32 height)
{
    inherited::CreateFromXML(node, width, height);
    // A length other than 0 read here also turns off the fitting to the laying cells, since both
    // AufRasterAusrichten methods fit just parts whose Laenge is 0.
    Laenge = xmlDezimal(node, "Length", Laenge);
    if (pugi::xml_attribute a = node.attribute("Row"))
        Reihe = SafeStrToInt(QString::fromUtf8(a.value()));
    baueGeometrie(Laenge);
    KinderVerschieben(TPunkt::GetPosition());
}

namespace {

double kantenlaenge03(TFlaeche* flaeche)
{
    // Corners 0 and 3 span the length in both kinds of snow guard, because their build methods
    // list the corners in that order. The result 0 stands for not measurable.
    return flaeche && flaeche->Count() >= 4 && flaeche->Punkt(0) && flaeche->Punkt(3)
               ? flaeche->Punkt(0)->Distance(flaeche->Punkt(3))
               : 0;
}

} // namespace

QString TSchneesicherung::laengenHinweis(TFlaeche* flaeche) const
{
    // A part the take-off has not numbered shows its length alone: its
    // number 0 would mean nothing to the roofer.
    const QString laenge = Format(QStringLiteral("%.2fm"), {kantenlaenge03(flaeche)});
    return Nummer > 0 ? Format(QStringLiteral("%d (%s)"), {Nummer, laenge}) : laenge;
}

double TSchneesicherung::GetLaenge() const
{
    // The drawn geometry takes precedence over the field, which remains 0 after a fit to the
    // cells; the field serves when child 0 gives no length.
    const double gelegt = kantenlaenge03(KindFlaeche(0));
    return gelegt > 0 ? gelegt : Laenge;
}

std::vector<RPunkt> TSchneesicherung::zellgrenzen(const RRaumgerade& gerade) const
{
    std::vector<RPunkt> punkte;
    for (TFlaeche* zelle : RasterZellen(Dachflaeche, true)) {
        std::vector<RPunkt> schnitt;
        zelle->SchnittpunkteMitGerade(schnitt, gerade, false);
        // Keeps a crossing just when it lies in the cell itself.
        for (const RPunkt& p : schnitt)
            if (zelle->PunktInFlaeche(p, false))
                punkte.push_back(p);
    }
    // Ordering by X, then Y, then Z puts points of one straight line in sequence. Rounding makes
    // tiny differences equal, so 1.2 and 1.20000001 at a shared cell edge do not upset the order;
    // the removal of duplicates relies on equal points being neighbours.
    auto schluessel = [](const RPunkt& p) { return std::tuple{Round4(p.X), Round4(p.Y), Round4(p.Z)}; };
    std::stable_sort(punkte.begin(), punkte.end(),
                     [&](const RPunkt& a, const RPunkt& b) { return schluessel(a) < schluessel(b); });
    // A boundary between two cells is one place on the line.
    punkte.erase(std::unique(punkte.begin(), punkte.end(), IsSamePunkt), punkte.end());
    return punkte;
}

bool TSchneesicherung::innereGrenzen(const RRaumgerade& gerade, RPunkt& erster, RPunkt& letzter) const
{
    const std::vector<RPunkt> punkte = zellgrenzen(gerade);
    // The outermost boundaries are dropped, so crossings at 0, 0.3, 0.6, 0.9 and 1.2 give 0.3 and
    // 0.9. With fewer than three nothing would be left inside; then both output points stay
    // unchanged.
    if (punkte.size() < 3) {
        WriteLog(Format(QStringLiteral("%s: die Linie trifft nur %d Grenzen von Verlegezellen, nicht angepasst"),
                        {ClassName(), int(punkte.size())}),
                 llWarnung);
        return false;
    }
    erster = punkte[1];
    letzter = punkte[punkte.size() - 2];
    return true;
}

// --- TSchneefanggitter ----------------------------------------------------------------------

TSchneefanggitter::TSchneefanggitter(double laenge, qint32 reihe)
{
    Laenge = laenge;
    Reihe = reihe;
    baueGeometrie(laenge);
}

void TSchneefanggitter::baueGeometrie(double laenge)
{
    Clear();
    // A length of 0 is built as 1 m so that there is a line to cut the cells with. Laenge itself
    // keeps the 0, which marks the part for fitting.
    const double l = laenge == 0 ? 1 : laenge;
    // Stands upright, 0.2 m high. The bottom edge runs from corner 0 to corner 3, on which
    // GetLaenge and staebe depend.
    const RPunkt ecken[] = {{0, 0, 0}, {0, 0, 0.2}, {l, 0, 0.2}, {l, 0, 0}};
    Add(FlaecheAusEcken(ecken).release());
}

TFlaeche* TSchneefanggitter::Gitter() const
{
    return KindFlaeche(0);
}

void TSchneefanggitter::GetHint(QString& text, int level, bool)
{
    if (level < -1)
        return;
    text = level <= 0 ? Translate(QStringLiteral("Schneefanggitter")) : level == 1 ? laengenHinweis(Gitter()) : QString();
}

std::vector<std::pair<RPunkt, RPunkt>> TSchneefanggitter::staebe() const
{
    TStrecken strecken;
    const TFlaeche* g = Gitter();
    if (!hatVierEcken(g))
        return strecken;
    // Laid flat, the bars become copies of an end edge moved along X: a mesh 1 m long gets 19
    // bars, from 0.05 to 0.95.
    std::array<RPunkt, 4> c = ecken4(*g);
    for (RPunkt& p : c)
        p = flachgelegt(*g, p);
    // From the end with the smaller X, whichever way the corners run.
    if (c[0].X <= c[3].X)
        schritte(*g, c[0], c[1], 0, c[2].X, strecken);
    else
        schritte(*g, c[3], c[2], 0, c[1].X, strecken);
    return strecken;
}

void TSchneefanggitter::Paint(const QRect& rect, Canvas& canvas)
{
    TFlaeche* g = Gitter();
    if (!wirdGemalt() || !hatVierEcken(g))
        return;
    PenGuard stift(canvas);
    canvas.Pen.Color = Selected ? 255 : 0;
    umrissZeichnen(rect, canvas, *g);
    if (GetZoomstufe() >= 3)
        for (const auto& [a, b] : staebe())
            TDachsystem::StreckeZeichnen(rect, canvas, a, b);
}

void TSchneefanggitter::PaintDetails(const QRect&, TDetailKanten& liste)
{
    TFlaeche* g = Gitter();
    if (PlanseiteImDruck() || !hatVierEcken(g))
        return;
    constexpr TColor blau = 0xFF0000;
    KantenVon(g, liste, blau);
    if (GetZoomstufe() >= 3)
        for (const auto& [a, b] : staebe())
            KanteVon(a, b, g, liste, blau);
}

void TSchneefanggitter::AufRasterAusrichten(qint32 a, qint32 b)
{
    TDachsystem::AufRasterAusrichten(a, b);
    TFlaeche* g = Gitter();
    // A part with a length of its own keeps its shape, and without a roof area there are no cells
    // to fit to.
    if (Laenge != 0 || !Dachflaeche || !g)
        return;
    RPunkt erster, letzter;
    // Reads the line from the present corners, so it has to run before they are cleared; when the
    // fit fails the mesh stays as it was.
    if (!innereGrenzen(CalcGerade(g->pt1->GetPosition(), g->pt2->GetPosition()), erster, letzter))
        return;
    g->Clear();
    // Same corner order as in baueGeometrie, so edge 0-3 still gives the length. The top lies 0.2
    // m straight up in Z, whatever the roof slope.
    for (const RPunkt& p : {erster, plus(erster, 0, 0, 0.2), plus(letzter, 0, 0, 0.2), letzter})
        g->Add(new TPunkt(p, false));
}

// --- TSchneefangrundholz --------------------------------------------------------------------

TSchneefangrundholz::TSchneefangrundholz(double laenge)
{
    Laenge = laenge;
    baueGeometrie(laenge);
}

void TSchneefangrundholz::baueGeometrie(double laenge)
{
    Clear();
    const double l = IsEqual(laenge, 0) ? 1 : laenge;
    const RPunkt ecken[] = {{0, 0, 0}, {0, 0.025, 0}, {l, 0.025, 0}, {l, 0, 0}};
    std::vector<std::unique_ptr<TFlaeche>> streifen = GebogeneStreifen(24, ecken);
    PunkteArray ring;
    // The first corner of every strip together forms the outline of the end caps. It must be
    // collected before the strips are released below, which leaves their pointers empty.
    for (auto& s : streifen)
        ring.push_back(s->Punkt(0)->GetPosition());
    auto anfang = FlaecheAusEcken(ring);
    auto ende = FlaecheAusEcken(ring);
    ende->Verschieben(l, 0, 0);
    for (auto& s : streifen)
        Add(s.release());
    // The caps follow the 24 strips as children 24 and 25, the indices PaintDetails uses for them.
    Add(anfang.release());
    Add(ende.release());
}

void TSchneefangrundholz::GetHint(QString& text, int level, bool)
{
    if (level < -1)
        return;
    text = level <= 0   ? Translate(QStringLiteral("Schneefangrundholz"))
           : level == 1 ? laengenHinweis(KindFlaeche(0))
                        : QString();
}

void TSchneefangrundholz::Paint(const QRect& rect, Canvas& canvas)
{
    if (!wirdGemalt())
        return;
    TDetailKanten kanten;
    // Painting goes through the same edge list as the details, so both show the same lines at
    // every zoom step.
    PaintDetails(rect, kanten);
    for (auto& k : kanten) {
        k->SetSelected(true);
        k->Paint(rect, canvas);
    }
}

void TSchneefangrundholz::PaintDetails(const QRect&, TDetailKanten& liste)
{
    if (PlanseiteImDruck())
        return;
    if (GetZoomstufe() >= 4) {
        for (TFlaeche* f : FlaechenIn(*this))
            KantenVon(f, liste, 0);
        return;
    }
    // Far off: six lines along the log and both end caps.
    for (int i = 0; i < 24; i += 4)
        if (TFlaeche* f = KindFlaeche(i); f && f->Count() >= 4 && f->Punkt(0) && f->Punkt(3))
            KanteVon(f->Punkt(0)->GetPosition(), f->Punkt(3)->GetPosition(), f, liste, 0);
    KantenVon(KindFlaeche(24), liste, 0);
    KantenVon(KindFlaeche(25), liste, 0);
}

void TSchneefangrundholz::AufRasterAusrichten(qint32 a, qint32 b)
{
    TDachsystem::AufRasterAusrichten(a, b);
    double e = Laenge;
    RPunkt ziel = TPunkt::GetPosition();
    // Fitting applies just to a log without its own length; others are rebuilt with Laenge at
    // their present position.
    if (Laenge == 0 && Dachflaeche) {
        TFlaeche* f = KindFlaeche(0);
        if (!f || f->Count() < 4 || !f->Punkt(0) || !f->Punkt(3)) {
            WriteLog(QStringLiteral("TSchneefangrundholz: erste Facette ohne vier Ecken, nicht angepasst"), llWarnung);
            return;
        }
        RPunkt erster, letzter;
        if (!innereGrenzen(CalcGerade(f->Punkt(0)->GetPosition(), f->Punkt(3)->GetPosition()), erster, letzter))
            return;
        // The fitted length goes into e and not into Laenge, so the next alignment measures the
        // cells again.
        e = CalcAbstand(erster, letzter);
        const bool zumErsten = CalcAbstand(erster, ziel) < CalcAbstand(letzter, ziel);
        ziel = zumErsten ? erster : letzter;
        // The log runs from its start along the area's eaves; it starts at the
        // end from which that direction leads to the other end.
        const RPunkt richtung = DrehePosition({1, 0, 0}, {}, DegToRad(Dachflaeche->Alpha),
                                              DegToRad(Dachflaeche->Beta), DegToRad(Dachflaeche->Gamma));
        const RPunkt anderes = zumErsten ? letzter : erster;
        const RPunkt hin = CalcVektor(ziel, anderes);
        // On a flat area with the direction (1, 0, 0), boundaries at x = 0.3 and 0.9 and the part
        // at 0.9, the vector to the other end is (-0.6, 0, 0). The product is negative, so the
        // start moves to 0.3.
        if (hin.X * richtung.X + hin.Y * richtung.Y + hin.Z * richtung.Z < 0)
            ziel = anderes;
    }
    baueGeometrie(e);
    // The order matters: built at the origin, turned there to the roof's angles, then moved.
    // Turning after the move would swing the log around the origin, and a leftover position would
    // be added to the target.
    SetPosition({0, 0, 0});
    if (Dachflaeche)
        DrehenGradUmUrsprung(Dachflaeche->Alpha, Dachflaeche->Beta, Dachflaeche->Gamma);
    Verschieben(ziel.X, ziel.Y, ziel.Z);
}

void RegisterLaufanlageTypes()
{
    // This class is listed although it is no part of its own, but a child area of the step and the
    // walkway.
    RegisterStreamClass(TLaufrostflaeche::StaticClass);
    RegisterStreamClass(TSteigTritt::StaticClass);
    RegisterStreamClass(TLaufrost::StaticClass);
    RegisterStreamClass(TSchneefanggitter::StaticClass);
    RegisterStreamClass(TSchneefangrundholz::StaticClass);
}
