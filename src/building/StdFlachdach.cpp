/*
 * Builds flat roofs from lists of wall lengths and turns, and keeps the outline closed when one
 * wall's length changes. CreateVorlage walks the list, makes a four-cornered wall for each entry
 * and stores the walls in reverse order, so neighbours in the list share a joint. A new length
 * runs from SetLaenge through the template's BuildUmriss to verschiebeStoss, which moves two
 * joints and the wall between them, or refuses. Walls point back to their template without owning
 * it and do not save that pointer, so loading, XML reading and copying set it again. The shapes at
 * the end differ in their wall lists, and the rectangle also in which joint may move.
 */
#include "building/StdFlachdach.h"

#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"

#include <pugixml.hpp>

#include <cmath>
#include <memory>

QIV_DEFINE_CLASS(TStdFlachdachWand);
QIV_DEFINE_CLASS(TStdFlachdach);

namespace {

constexpr double Pi = 3.14159265358979323846;

// Corners follow the order in which CreateVorlage adds them: 0 is the foot and 1 the top at the
// wall's start, 2 the top and 3 the foot at its end. The outline code relies on this order,
// reading 0 and 3 for the plan and moving 0/1 or 2/3 as pairs.
RPunkt ecke(TFlaeche& f, int i)
{
    return f.Punkt(i)->GetPosition();
}

// Shifts the upright edge at one end, foot and top together, so the wall stays upright when v has
// no height. CalcLage has to follow, because behaeltRichtung reads Gamma right after this call.
void verschiebeEcken(TFlaeche& f, bool vorne, const RPunkt& v)
{
    for (int i : vorne ? std::array<int, 2>{0, 1} : std::array<int, 2>{2, 3}) {
        const RPunkt p = ecke(f, i);
        f.Punkt(i)->SetPosition({p.X + v.X, p.Y + v.Y, p.Z + v.Z});
    }
    f.CalcLage(false);
}

// Tries the move on a copy, so the real wall stays untouched when the answer is no. A 10 m wall
// shortened by 12 m would point the other way, its Gamma would be half a turn off, and the move is
// refused.
bool behaeltRichtung(TFlaeche& f, bool vorne, const RPunkt& v)
{
    std::unique_ptr<TCADBase> kopie(f.Clone());
    auto& k = static_cast<TFlaeche&>(*kopie);
    const double gamma = f.Gamma;
    verschiebeEcken(k, vorne, v);
    // A wall of no length has no direction: it has turned round as well.
    const RPunkt a = ecke(k, 0), b = ecke(k, 3);
    return std::hypot(b.X - a.X, b.Y - a.Y) > 1e-9 && std::fabs(k.Gamma - gamma) < 1e-4;
}

} // namespace

TStdFlachdachWand::TStdFlachdachWand(TStdFlachdach* vorlage, double laenge, double winkel)
    : Laenge(laenge), Winkel(winkel), Vorlage(vorlage)
{
}

// Reads in the order Save writes: base data, length, turn. The template pointer is left null here
// and set by TStdFlachdach::Load once all walls are read.
void TStdFlachdachWand::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Laenge = reader.ReadDouble();
    Winkel = reader.ReadDouble();
    Vorlage = nullptr;
}

void TStdFlachdachWand::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteDouble(Laenge);
    writer.WriteDouble(Winkel);
}

void TStdFlachdachWand::SaveToXML(pugi::xml_node node, qint32 width, qint32 height)
{
    inherited::SaveToXML(node, width, height);
    // The attributes go to the last child, so the inherited call must come first and must have
    // appended the wall's element there.
    pugi::xml_node e = node.last_child();
    e.append_attribute("Laenge") = Format(QStringLiteral("%g"), {Laenge}).toUtf8().constData();
    e.append_attribute("Winkel") = Format(QStringLiteral("%g"), {Winkel}).toUtf8().constData();
}

TCADBase* TStdFlachdachWand::Clone()
{
    auto kopie = std::make_unique<TStdFlachdachWand>();
    kopie->Assign(*this);
    return kopie.release();
}

// Copies length and turn only from another template wall; from a plain wall they keep their
// values, which alsVorlagenwaende then fills from the XML. Vorlage is not copied, so a clone
// belongs to no template until one claims it.
void TStdFlachdachWand::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* q = dynamic_cast<TStdFlachdachWand*>(&source)) {
        Laenge = q->Laenge;
        Winkel = q->Winkel;
    }
}

void TStdFlachdachWand::SetLaenge(double value)
{
    // While the template is busy moving walls, a length set from within that work is dropped, so
    // the outline is not changed a second time.
    if (value == Laenge || (Vorlage && Vorlage->Beschaeftigt))
        return;
    // A wall without a template takes the value unchecked. With one, BuildUmriss gets the old
    // length as well, because it moves the outline by the difference; a refusal leaves Laenge as
    // it was.
    if (!Vorlage || Vorlage->BuildUmriss(*this, Laenge, value))
        Laenge = value;
}

void TStdFlachdachWand::SetzeLaengeAnzeige(double value)
{
    LaengeWirdGesetzt = true;
    Laenge = value;
    LaengeWirdGesetzt = false;
}

void TStdFlachdach::Load(TQivWriteReader& reader)
{
    // A shape is made with its default walls; the stream's replace them.
    Clear();
    OriginalFlaechen->Clear();
    inherited::Load(reader);
    Vorlagenname = reader.ReadString();
    Beschaeftigt = false;
    // The walls were read with a null template. Without this loop a later length change would
    // alter only the number and not the outline.
    for (int i = 0; i < WandAnzahl(); ++i)
        Wand(i)->Vorlage = this;
}

void TStdFlachdach::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteString(Vorlagenname);
}

void TStdFlachdach::SaveToXML(pugi::xml_node node, qint32 width, qint32 height)
{
    inherited::SaveToXML(node, width, height);
    pugi::xml_node e = node.last_child();
    e.append_attribute("Vorlage") = ClassName().toUtf8().constData();
    e.append_attribute("Vorlagenname") = Vorlagenname.toUtf8().constData();
}

namespace {

// The walls read as plain flat-roof walls, in the order of their elements
// under `eltern`; those with a length are the shape's walls again (the
// parapet parts stay plain walls).
void alsVorlagenwaende(TCADBase& liste, pugi::xml_node eltern, TStdFlachdach* vorlage)
{
    pugi::xml_node e = eltern.child("_Flachdachwand_");
    // Walls and elements are paired by position, so e advances for every flat-roof wall, also for
    // those without a length. Advancing only on replaced walls would give later walls the lengths
    // of others.
    for (int i = 0; i < liste.Count() && e; ++i) {
        auto* wand = dynamic_cast<TFlachdachwand*>(liste.Child(i));
        if (!wand)
            continue;
        const pugi::xml_node element = e;
        e = e.next_sibling("_Flachdachwand_");
        if (!element.attribute("Laenge"))
            continue;
        auto neu = std::make_unique<TStdFlachdachWand>();
        // The copy must be taken before the plain wall is deleted. The new wall goes in at the
        // same index, which keeps the order of the outline and lets the loop go on counting.
        neu->Assign(*wand);
        neu->Laenge = StrToFloatAny(QString::fromUtf8(element.attribute("Laenge").value()));
        neu->Winkel = StrToFloatAny(QString::fromUtf8(element.attribute("Winkel").value()));
        neu->Vorlage = vorlage;
        delete liste.Extract(i);
        liste.Insert(i, neu.release());
    }
}

} // namespace

void TStdFlachdach::CreateFromXML(pugi::xml_node node, qint32 width, qint32 height)
{
    // A shape is made with its default walls; the file's replace them.
    Clear();
    OriginalFlaechen->Clear();
    inherited::CreateFromXML(node, width, height);
    Vorlagenname = QString::fromUtf8(node.attribute("Vorlagenname").value());
    Beschaeftigt = false;
    // Both lists need the conversion, since the original faces are kept apart from the walls in
    // use. If the file has no "Standardflaechen", pugixml gives an empty node and the second call
    // changes nothing.
    alsVorlagenwaende(*this, node, this);
    alsVorlagenwaende(*OriginalFlaechen, node.child("Standardflaechen"), this);
}

void TStdFlachdach::Assign(TCADBase& source)
{
    Clear();
    OriginalFlaechen->Clear();
    inherited::Assign(source);
    if (auto* q = dynamic_cast<TStdFlachdach*>(&source))
        Vorlagenname = q->Vorlagenname;
    // Assign of a wall leaves Vorlage alone, so the copied walls must be tied to this template and
    // not to the source's.
    for (int i = 0; i < Count(); ++i)
        if (auto* w = dynamic_cast<TStdFlachdachWand*>(Child(i)))
            w->Vorlage = this;
}

// Counts only template walls, so other children such as parapet parts do not shift the index. Past
// the last wall the result is null. The index is a place in the reversed list: in a rectangle wall
// 0 is the last one defined.
TStdFlachdachWand* TStdFlachdach::Wand(int index)
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (auto* w = dynamic_cast<TStdFlachdachWand*>(Child(i)); w && n++ == index)
            return w;
    return nullptr;
}

int TStdFlachdach::WandAnzahl()
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        n += dynamic_cast<TStdFlachdachWand*>(Child(i)) ? 1 : 0;
    return n;
}

// Directions add up from wall to wall, beginning along X. In the rectangle the first wall runs
// from (0,0) to (10,0); the second turns by -90, sin is -1, and so it ends at (10,10). The third
// reaches (0,10) and the fourth returns to the origin.
void TStdFlachdach::CreateVorlage(const QString& vorlagenname, const QString& name, double deckhoehe,
                                  const std::vector<TStdFlachdachWandDef>& waende)
{
    Clear();
    OriginalFlaechen->Clear();
    Beschaeftigt = false;
    SetOberkanteTragdecke(deckhoehe);
    Vorlagenname = vorlagenname;
    Name = name;
    RPunkt start{0, 0, 0};
    double richtung = 0;
    std::vector<TStdFlachdachWand*> neu;
    for (const TStdFlachdachWandDef& def : waende) {
        auto w = std::make_unique<TStdFlachdachWand>(this, def.Laenge, def.Winkel);
        w->Typ = ftWand;
        w->SetWandtyp(def.Wandtyp);
        richtung += def.Winkel;
        // Clockwise positive seen from above.
        const double r = richtung * Pi / 180;
        const RPunkt ende{start.X + def.Laenge * std::cos(r), start.Y - def.Laenge * std::sin(r), 0};
        for (const RPunkt& p : {start, RPunkt{start.X, start.Y, deckhoehe}, RPunkt{ende.X, ende.Y, deckhoehe}, ende})
            w->Add(new TPunkt(p.X, p.Y, p.Z, false));
        w->CalcLage(false);
        // The next wall starts exactly where this one ends, so both share the joint's coordinates
        // without sharing point objects. That is why later moves must shift the corners of both
        // walls.
        start = ende;
        neu.push_back(w.release());
    }
    // Last wall first: the chain then runs clockwise seen from above.
    for (auto it = neu.rbegin(); it != neu.rend(); ++it)
        Add(*it);
    SaveOriginalFlaechen();
}

// The third wall is shifted whole and keeps its length and direction, while the outer two stretch
// or shrink along themselves.
bool TStdFlachdach::verschiebeStoss(TStdFlachdachWand& wand, bool wandVorne, TStdFlachdachWand& dritte,
                                    TStdFlachdachWand& wand2, const RPunkt& v)
{
    // Both checks come before the first move, so a refusal leaves the outline as it was. The
    // second one also refuses when v would turn wand2, which happens if it is not parallel to v.
    if (!behaeltRichtung(wand, wandVorne, v) || !behaeltRichtung(wand2, !wandVorne, v))
        return false;
    verschiebeEcken(wand, wandVorne, v);
    verschiebeEcken(wand2, !wandVorne, v);
    dritte.Verschieben(v.X, v.Y, v.Z);
    const RPunkt a = ecke(wand2, 0), b = ecke(wand2, 3);
    // Only the stored number is updated here; SetLaenge would start another outline change. The
    // length of wand itself is stored by its own SetLaenge after success.
    wand2.SetzeLaengeAnzeige(std::hypot(b.X - a.X, b.Y - a.Y));
    return true;
}

// Turns a length difference into a shift along wall k, pointing from the fixed end to the joint
// that moves. Lengthening wall 0 of the rectangle from 10 to 12 gives v = (0,2): wall 1 moves from
// Y = 10 to Y = 12 and wall 2 grows to 12.
bool TStdFlachdach::verschiebe(int k, double delta, bool zumNaechsten)
{
    const int n = WandAnzahl();
    // With fewer than three walls, the wall two places on would be wall k itself or its other
    // neighbour's double.
    if (n < 3)
        return false;
    TStdFlachdachWand* w = Wand(k);
    if (!w || w->Count() < 4)
        return false;
    // The next wall in the list was defined before this one, so it meets this wall at corner 0;
    // the previous one meets it at corner 3.
    const RPunkt von = ecke(*w, zumNaechsten ? 3 : 0), nach = ecke(*w, zumNaechsten ? 0 : 3);
    const double len = std::hypot(nach.X - von.X, nach.Y - von.Y);
    if (len < 1e-9)
        return false;
    const RPunkt v{(nach.X - von.X) / len * delta, (nach.Y - von.Y) / len * delta, 0};
    const int s = zumNaechsten ? 1 : -1;
    // The remainder is taken twice because it can be negative in C++: for k = 0, s = -1 and n = 4
    // it gives -1, and adding 4 leads to wall 3.
    TStdFlachdachWand* dritte = Wand(((k + s) % n + n) % n);
    TStdFlachdachWand* wand2 = Wand(((k + 2 * s) % n + n) % n);
    if (!dritte || !wand2 || wand2->Count() < 4)
        return false;
    return verschiebeStoss(*w, zumNaechsten, *dritte, *wand2, v);
}

// A wall that is not among this template's walls leaves k at -1 and is refused. Beschaeftigt is
// set for the whole move and cleared on refusal as well.
bool TStdFlachdach::BuildUmriss(TStdFlachdachWand& wand, double alt, double neu)
{
    Beschaeftigt = true;
    int k = -1;
    for (int i = 0; i < WandAnzahl(); ++i)
        if (Wand(i) == &wand)
            k = i;
    const bool ok = k >= 0 && verschiebe(k, neu - alt, StossZumNaechsten(k));
    Beschaeftigt = false;
    return ok;
}

// Treats each wall as an endless line in plan, pushes the parapet lines inwards by their width and
// measures the polygon between the new intersections. A 10 by 10 rectangle with parapets 0.5 wide
// on all sides gives 9 by 9, so 81. Fewer than three usable walls, a wall of no length or an
// outline without area give 0.
double TStdFlachdach::BerechneInnenflaeche()
{
    struct Linie {
        RPunkt p, d;
        double versatz;
    };
    std::vector<Linie> linien;
    for (int i = 0; i < WandAnzahl(); ++i) {
        TStdFlachdachWand* w = Wand(i);
        if (w->Count() < 4)
            continue;
        const RPunkt a = ecke(*w, 0), b = ecke(*w, 3);
        linien.push_back({{a.X, a.Y, 0}, {b.X - a.X, b.Y - a.Y, 0}, w->Wandtyp == fdwtAttika ? w->Attikabreite : 0});
    }
    const size_t n = linien.size();
    if (n < 3)
        return 0;
    for (Linie& l : linien) {
        const double len = std::hypot(l.d.X, l.d.Y);
        if (len < 1e-9)
            return 0;
        l.d = {l.d.X / len, l.d.Y / len, 0};
    }
    auto ecken = [&] {
        std::vector<RPunkt> e(n);
        for (size_t j = 0; j < n; ++j) {
            const Linie& a = linien[(j + n - 1) % n];
            const Linie& b = linien[j];
            // With directions of length 1 this is the sine of the angle between the two lines.
            // Near zero they are parallel, and dividing by it would throw the corner far away.
            const double det = a.d.X * b.d.Y - a.d.Y * b.d.X;
            if (std::fabs(det) < 1e-12) {
                e[j] = b.p;
                continue;
            }
            const double t = ((b.p.X - a.p.X) * b.d.Y - (b.p.Y - a.p.Y) * b.d.X) / det;
            e[j] = {a.p.X + t * a.d.X, a.p.Y + t * a.d.Y, 0};
        }
        return e;
    };
    // Gives twice the area with a sign: positive for a counter-clockwise outline, negative for a
    // clockwise one. The sign picks the inner side below.
    auto shoelace = [&](const std::vector<RPunkt>& e) {
        double s = 0;
        for (size_t j = 0; j < n; ++j)
            s += e[j].X * e[(j + 1) % n].Y - e[(j + 1) % n].X * e[j].Y;
        return s;
    };
    const std::vector<RPunkt> e = ecken();
    const double s = shoelace(e);
    if (std::fabs(s) < 1e-12)
        return 0;
    for (size_t j = 0; j < n; ++j) {
        Linie& l = linien[j];
        // The walls' own direction from corner 0 to 3 runs against the list order in a built
        // template, so the direction is taken from the outline corners. Only then does the sign of
        // s tell on which side the inside lies. The corners in e were fixed beforehand, so
        // shifting one line does not disturb the next.
        RPunkt d = l.d;
        const RPunkt a = e[j], b = e[(j + 1) % n];
        if (const double len = std::hypot(b.X - a.X, b.Y - a.Y); len >= 1e-9)
            d = {(b.X - a.X) / len, (b.Y - a.Y) / len, 0};
        const RPunkt normale = s > 0 ? RPunkt{-d.Y, d.X, 0} : RPunkt{d.Y, -d.X, 0};
        l.p = {l.p.X + normale.X * l.versatz, l.p.Y + normale.Y * l.versatz, 0};
    }
    return std::fabs(shoelace(ecken())) / 2;
}

// --- the nine shapes ---------------------------------------------------------------

namespace {

struct Form {
    const char* vorlagenname;
    const char* name;
    std::vector<std::pair<double, double>> waende;
};

// All walls start as eaves without a parapet, so a fresh shape's inner area equals its outline.
std::vector<TStdFlachdachWandDef> traufen(const Form& f)
{
    std::vector<TStdFlachdachWandDef> defs;
    for (const auto& [laenge, winkel] : f.waende)
        defs.push_back({laenge, winkel, fdwtTraufe});
    return defs;
}

void baue(TStdFlachdach& d, const Form& f)
{
    d.CreateVorlage(Translate(QString::fromUtf8(f.vorlagenname)), Translate(QString::fromUtf8(f.name)), 3.0,
                    traufen(f));
}

} // namespace

// The constructor already builds the default walls, so Clone's new object is full until Assign
// clears it. The wall list has to come through the variadic part, because the preprocessor splits
// it at the commas inside the braces.
#define HUBRIN_STD_FLACHDACH_DEF(Klasse, ...)                                           \
    QIV_DEFINE_CLASS(Klasse);                                                           \
    Klasse::Klasse() { CreateDefault(); }                                               \
    TCADBase* Klasse::Clone()                                                           \
    {                                                                                   \
        auto kopie = std::make_unique<Klasse>();                                        \
        kopie->Assign(*this);                                                           \
        return kopie.release();                                                         \
    }                                                                                   \
    void Klasse::CreateDefault() { baue(*this, Form{__VA_ARGS__}); }

// Each list must close by itself, since nothing here adds a closing wall: the steps in X and in Y
// must each add up to zero. In the rectangle they are +10, -10 in X and +10, -10 in Y.
HUBRIN_STD_FLACHDACH_DEF(TRechtEckFlachdach, "Rechteck Flachdach", "Rechteck Flachdach",
                         {{10, 0}, {10, -90}, {10, -90}, {10, -90}})
HUBRIN_STD_FLACHDACH_DEF(THFlachdach, "Flachdach H Typ", "H - Flachdach",
                         {{4, 0}, {4, -90}, {4, 90}, {4, 90}, {4, -90}, {10, -90}, {4, -90}, {4, -90}, {4, 90},
                          {4, 90}, {4, -90}, {10, -90}})
HUBRIN_STD_FLACHDACH_DEF(TPFlachdach, "Flachdach Plus Typ", "Plus - Flachdach",
                         {{4, 0}, {7, -90}, {15, 90}, {5, -90}, {6, -90}, {8, 90}, {7, -90}, {5, -90}, {11, 90},
                          {9, -90}, {5, -90}, {6, 90}})
HUBRIN_STD_FLACHDACH_DEF(TFFlachdach, "Flachdach F Typ", "F - Flachdach",
                         {{14, 0}, {4, -90}, {8, 90}, {5, -90}, {11, -90}, {4, 90}, {5, 90}, {7, -90}, {16, -90},
                          {20, -90}})
HUBRIN_STD_FLACHDACH_DEF(TEFlachdach, "Flachdach E Typ", "E - Flachdach",
                         {{15, 0}, {8, -90}, {7, -90}, {2, 90}, {6, 90}, {3, -90}, {8, -90}, {3, 90}, {4, 90},
                          {4, -90}, {10, -90}, {20, -90}})
HUBRIN_STD_FLACHDACH_DEF(TZFlachdach, "Flachdach Z Typ", "Z - Flachdach",
                         {{10, 0}, {5, -90}, {8, -90}, {8, 90}, {10, -90}, {5, -90}, {8, -90}, {8, 90}})
HUBRIN_STD_FLACHDACH_DEF(TTFlachdach, "Flachdach T Typ", "T - Flachdach",
                         {{4, 0}, {6, -90}, {4, 90}, {4, -90}, {12, -90}, {4, -90}, {4, -90}, {6, 90}})
HUBRIN_STD_FLACHDACH_DEF(TUFlachdach, "Flachdach U Typ", "U - Flachdach",
                         {{10, 0}, {10, -90}, {4, -90}, {5, -90}, {2, 90}, {5, 90}, {4, -90}, {10, -90}})
HUBRIN_STD_FLACHDACH_DEF(TLFlachdach, "Flachdach L Typ", "L - Flachdach",
                         {{10, 0}, {4, -90}, {6, -90}, {6, 90}, {4, -90}, {10, -90}})

#define HUBRIN_STD_FLACHDACH_UMRISS(Klasse)                                             \
    bool Klasse::BuildUmriss(TStdFlachdachWand& wand, double alt, double neu)           \
    {                                                                                   \
        return TStdFlachdach::BuildUmriss(wand, alt, neu);                              \
    }
HUBRIN_STD_FLACHDACH_UMRISS(THFlachdach)
HUBRIN_STD_FLACHDACH_UMRISS(TPFlachdach)
HUBRIN_STD_FLACHDACH_UMRISS(TFFlachdach)
HUBRIN_STD_FLACHDACH_UMRISS(TEFlachdach)
HUBRIN_STD_FLACHDACH_UMRISS(TZFlachdach)
HUBRIN_STD_FLACHDACH_UMRISS(TTFlachdach)
HUBRIN_STD_FLACHDACH_UMRISS(TUFlachdach)
HUBRIN_STD_FLACHDACH_UMRISS(TLFlachdach)

// The joint between walls 3 and 0 of the rectangle stays where it is.
HUBRIN_STD_FLACHDACH_UMRISS(TRechtEckFlachdach)
bool TRechtEckFlachdach::StossZumNaechsten(int k) const
{
    // Walls 0 and 1 push the joint after them, walls 2 and 3 the one before them. If wall 3 moved
    // its next joint, the corner at the origin would shift.
    return k < 2;
}

// Lists the plain flat roof, the template wall and the template base along with the shapes; a new
// shape needs its own line here.
void RegisterFlachdachTypes()
{
    RegisterStreamClass(TFlachDach::StaticClass);
    RegisterStreamClass(TStdFlachdachWand::StaticClass);
    RegisterStreamClass(TStdFlachdach::StaticClass);
    RegisterStreamClass(TRechtEckFlachdach::StaticClass);
    RegisterStreamClass(THFlachdach::StaticClass);
    RegisterStreamClass(TPFlachdach::StaticClass);
    RegisterStreamClass(TFFlachdach::StaticClass);
    RegisterStreamClass(TEFlachdach::StaticClass);
    RegisterStreamClass(TZFlachdach::StaticClass);
    RegisterStreamClass(TTFlachdach::StaticClass);
    RegisterStreamClass(TUFlachdach::StaticClass);
    RegisterStreamClass(TLFlachdach::StaticClass);
}
