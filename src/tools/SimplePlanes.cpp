/*
 * Models simple roof planes as triangles, quadrilaterals or a free face, and solves their missing
 * measures from the known ones. Vorgaben sets starting values, Ecken turns them into flat corners,
 * and flaecheAus builds the face from these and tilts it by Neigung. Berechne takes the row in
 * AktuelleWerte as the list of known values, reads them from the editor's fields, derives the
 * others and rebuilds the face. It works on copies, so fields and stored values change only after
 * a successful solve. Save and Load have to keep the same order of values.
 */
#include "tools/SimplePlanes.h"

#include "cad/Flaeche.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "input/EingabeFelder.h"

#include <QHash>
#include <cmath>
#include <numbers>

QIV_DEFINE_CLASS(TSimplePlane);
QIV_DEFINE_CLASS(TSimplePlaneDreieck);
QIV_DEFINE_CLASS(TSimplePlaneViereck);
QIV_DEFINE_CLASS(TSimplePlaneFrei);

namespace {

// The helpers below take and return degrees, as the fields show them.
constexpr double Grad = std::numbers::pi / 180.0;
double sinG(double x) { return std::sin(x * Grad); }
double cosG(double x) { return std::cos(x * Grad); }
double tanG(double x) { return std::tan(x * Grad); }
// An argument outside -1 to 1, from sides that cannot meet, gives NaN. TFeldLauf notices it when
// the result is written, so the solvers need no check of their own.
double asinG(double x) { return std::asin(x) / Grad; }
double acosG(double x) { return std::acos(x) / Grad; }
double atanG(double x) { return std::atan(x) / Grad; }

// Builds a set of value indices with one bit for each: B({a, c}) is 1 + 4 = 5. The indices have to
// stay below 16.
constexpr quint16 B(std::initializer_list<int> indizes)
{
    quint16 m = 0;
    for (int i : indizes)
        m |= quint16(1u << i);
    return m;
}

// Indices of the triangle values. They are at once bit numbers in the table rows, positions in
// Werte (except N, the slope) and positions in the name lists, so all of these have to keep one
// order.
enum : int { a = 0, b, c, al, be, ga, h, a1, a2, N };
// Indices of the quadrilateral values. Their order differs from the storage order in Werte, so
// access goes through Wert().
enum : int { qa = 0, qb, qc, qd, qal, qbe, qga, qde, qha, qhb, qf, qe, qa1, qa2 };

// A solve on a copy of the editor's texts: every result is written as text
// and read back, as the fields show it; the fields change only when every
// result is a number.
class TFeldLauf {
public:
    // Takes a copy of the texts at the start; without fields every text is empty.
    TFeldLauf(TEingabeFelder* felder, QString (*name)(int), int anzahl) : m_felder(felder), m_name(name)
    {
        for (int i = 0; i < anzahl; ++i)
            m_text.insert(i, felder ? felder->Text(name(i)) : QString());
    }
    double lies(int i) const { return StrToFloatAny(m_text.value(i)); }
    // Returns the value read back from its text, so later steps calculate with the number the
    // field will show. One result that is not finite marks the whole run as failed.
    double setze(int i, double x)
    {
        if (!std::isfinite(x))
            m_endlich = false;
        m_text.insert(i, FloatToStr(x));
        m_geaendert.insert(i);
        return lies(i);
    }
    bool Endlich() const { return m_endlich; }
    // Writes back the results and fixed values set during the run; the texts the user typed stay
    // untouched. To be called only after Endlich() has been checked.
    void Uebernehmen()
    {
        if (!m_felder)
            return;
        for (int i : m_geaendert)
            m_felder->SetText(m_name(i), m_text.value(i));
    }

private:
    TEingabeFelder* m_felder;
    QString (*m_name)(int);
    QHash<int, QString> m_text;
    QSet<int> m_geaendert;
    bool m_endlich = true;
};

} // namespace

// Names for display, in the order of the index enums. The names of the input fields come from
// FeldName and are spelled differently in places.
const char* const DreieckWertNamen[10] = {"a", "b", "c", "Alpha", "Beta", "Gamma", "h", "a1", "a2", "Dachneigung"};
const char* const ViereckWertNamen[15] = {"a",  "b",  "c", "d", "Alpha", "Beta", "Gamma",      "Delta",
                                          "ha", "hb", "f", "e", "a1",    "a2",   "Dachneigung"};

// Five rows for each of the four solvable triangle types fill the 20 places. Each row needs a
// matching branch in Berechne, which compares the known set exactly. N is in every known set
// because the slope is typed and not derived.
const std::array<TWertRec, 20> DreieckWertTabelle = [] {
    std::array<TWertRec, 20> t{};
    int n = 0;
    // Types 1 and 2 share their rows, as they differ only in which way the tip points.
    for (TSimplePlaneType typ : {sptDreieck1, sptDreieck2})
        for (quint16 bek : {B({h, a1, a2}), B({a, b, c}), B({a, b, ga}), B({b, c, al}), B({a, c, be})})
            t[size_t(n++)] = {typ, 0, 0, quint16(bek | B({N}))};
    // The right angle is Gamma here and Beta in the next block; Berechne sets it to 90 by itself.
    for (quint16 bek : {B({a, b}), B({b, c}), B({a, c}), B({a, al}), B({a, be})})
        t[size_t(n++)] = {sptDreieck3, B({ga}), B({h, a1, a2}), quint16(bek | B({N}))};
    for (quint16 bek : {B({a, c}), B({b, c}), B({a, b}), B({a, al}), B({a, ga})})
        t[size_t(n++)] = {sptDreieck4, B({be}), B({h, a1, a2}), quint16(bek | B({N}))};
    return t;
}();

// Three rectangle rows, eight for each of the two trapezoids and one each for the last two types
// make 21. The first row of a type is its default in Vorgaben.
const std::array<TWertRec, 21> ViereckWertTabelle = [] {
    std::array<TWertRec, 21> t{};
    int n = 0;
    const quint16 winkel = B({qal, qbe, qga, qde});
    t[size_t(n++)] = {sptRechteck, winkel, B({qha, qhb, qa1, qa2}), B({qa, qb})};
    t[size_t(n++)] = {sptRechteck, winkel, B({qb, qha, qhb, qa1, qa2}), B({qa, qf})};
    t[size_t(n++)] = {sptRechteck, winkel, B({qa, qha, qhb, qa1, qa2}), B({qb, qf})};
    for (TSimplePlaneType typ : {sptTrapez1, sptTrapez2})
        for (quint16 bek : {B({qa, qc, qha, qa1}), B({qa, qc, qha, qa2}), B({qa, qha, qa1, qa2}), B({qc, qha, qa1, qa2}),
                            B({qa, qc, qd, qha}), B({qa, qb, qc, qha}), B({qa, qb, qd, qha}), B({qb, qc, qd, qha})})
            t[size_t(n++)] = {typ, 0, B({qhb}), bek};
    t[size_t(n++)] = {sptRaute, 0, B({qha, qhb, qa1, qa2}), B({qa, qb, qc, qd, qal, qbe, qga, qde, qf, qe})};
    t[size_t(n++)] = {sptPara, 0, B({qa2}), B({qa, qb, qal, qbe, qha, qhb, qf, qe, qa1})};
    return t;
}();

// The list is indexed by the enum value, so it has to follow the order of TSimplePlaneType up to
// sptFreieFlaeche. Higher values give "res".
QString SimplePlaneTypName(TSimplePlaneType typ)
{
    static const char* const namen[] = {"unbekannt",
                                        "Dreieck Typ 1 (Spitze unten)",
                                        "Dreieck Typ 2 (Spitze oben)",
                                        "Dreieck Typ 3 (rechtwinklig links)",
                                        "Dreieck Typ 4 (rechtwinklig rechts)",
                                        "Dreieck Typ 5 (frei)",
                                        "Rechteck (Quadrat)",
                                        "Trapez Typ 1 (kurze Seite oben)",
                                        "Trapez Typ 2 (kurze Seite unten)",
                                        "Raute",
                                        "Parallelogramm",
                                        "Freie Fläche"};
    return QString::fromUtf8(typ <= sptFreieFlaeche ? namen[typ] : "res");
}

// The pointers lead into the constant tables and stay valid for the whole run of the program. A
// type without rows, such as sptDreieck5, gives an empty list.
std::vector<const TWertRec*> WertRecsFuer(TSimplePlaneType typ)
{
    std::vector<const TWertRec*> zeilen;
    for (const TWertRec& r : DreieckWertTabelle)
        if (r.Typ == typ)
            zeilen.push_back(&r);
    for (const TWertRec& r : ViereckWertTabelle)
        if (r.Typ == typ)
            zeilen.push_back(&r);
    return zeilen;
}

// Fixed values are listed with the known ones. The sptDreieck3 row with a and b known reads "a, b,
// Gamma, Dachneigung".
QString BekannteWerteText(const TWertRec& row)
{
    const bool dreieck = row.Typ >= sptDreieck1 && row.Typ <= sptDreieck5;
    const int n = dreieck ? 10 : 14;
    QStringList namen;
    for (int i = 0; i < n; ++i)
        if ((row.Fest | row.Bekannt) & (1u << i))
            namen << QString::fromLatin1(dreieck ? DreieckWertNamen[i] : ViereckWertNamen[i]);
    return namen.join(QStringLiteral(", "));
}

QString SimplePlaneNichtBerechenbar()
{
    return Translate(QStringLiteral("Mit diesen Werten lässt sich die Fläche nicht berechnen."));
}

// --- TSimplePlane ------------------------------------------------------------------------

TSimplePlane::TSimplePlane() { neueFlaeche(); }

TSimplePlane::~TSimplePlane() = default;

// Destroys the previous face, so pointers to it must not be kept across a rebuild.
void TSimplePlane::neueFlaeche()
{
    Flaeche = std::make_unique<TFlaeche>(0.0);
    Flaeche->Typ = ftDach;
}

// Reports the change even when the type stays the same. The values and the face are not adapted
// here.
void TSimplePlane::SetTyp(TSimplePlaneType typ)
{
    if (typ != Typ)
        Typ = typ;
    DoChange();
}

void TSimplePlane::DoChange()
{
    if (OnChange)
        OnChange(*this);
}

// A handler may supply another object as the result; without one the plane itself is returned.
TCADBase* TSimplePlane::CreateFlaeche() { return OnFlaecheErzeugt ? OnFlaecheErzeugt(*this) : this; }

// The corners arrive flat, with z = 0. They are tilted once all are added, and CalcLage comes last
// so that it works on the tilted points.
void TSimplePlane::flaecheAus(const std::vector<RPunkt>& ecken)
{
    neueFlaeche();
    for (const RPunkt& p : ecken)
        Flaeche->Add(new TPunkt(p, false));
    Flaeche->DrehenGradUmUrsprung(Neigung, 0, 0);
    Flaeche->CalcLage(false);
}

void TSimplePlane::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 version = GetClassVersion(StaticClass);
    const quint8 typ = reader.ReadByte();
    // A type byte beyond the known range becomes sptUnknown instead of an invalid enum value.
    Typ = typ <= sptReserved6 ? TSimplePlaneType(typ) : sptUnknown;
    std::unique_ptr<TQivPersistent> objekt(reader.ReadObject());
    // The face takes over the object only if it is a TFlaeche. Any other object is freed by the
    // unique_ptr, and the plane is left without a face.
    if (auto* f = dynamic_cast<TFlaeche*>(objekt.get())) {
        objekt.release();
        Flaeche.reset(f);
    } else {
        Flaeche.reset();
    }
    // Streams of version 0 carry no slope, so nothing may be read for it; 45 degrees is assumed.
    Neigung = version >= 1 ? reader.ReadDouble() : 45;
}

// The order of type, face and slope is the one Load expects. Derived classes append their values
// after it.
void TSimplePlane::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteByte(Typ);
    writer.WriteObject(Flaeche.get());
    writer.WriteDouble(Neigung);
}

// Builds an object of the matching class and lets Assign replace its defaults. The caller receives
// ownership.
TCADBase* TSimplePlane::Clone()
{
    TSimplePlane* kopie = nullptr;
    if (dynamic_cast<TSimplePlaneDreieck*>(this))
        kopie = TSimplePlaneDreieck::Create(Typ).release();
    else if (dynamic_cast<TSimplePlaneViereck*>(this))
        kopie = TSimplePlaneViereck::Create(Typ).release();
    else if (dynamic_cast<TSimplePlaneFrei*>(this))
        kopie = new TSimplePlaneFrei;
    else
        kopie = new TSimplePlane;
    // Only the triangle's Create can return null, namely when Typ is no triangle type.
    if (!kopie)
        kopie = new TSimplePlaneDreieck;
    kopie->Assign(*this);
    return kopie;
}

void TSimplePlane::Assign(TCADBase& source)
{
    inherited::Assign(source);
    auto* quelle = dynamic_cast<TSimplePlane*>(&source);
    if (!quelle || quelle == this)
        return;
    // The face is cloned, so the two planes never share one; a missing face stays missing.
    Flaeche.reset(quelle->Flaeche ? static_cast<TFlaeche*>(quelle->Flaeche->Clone()) : nullptr);
    Typ = quelle->Typ;
    Neigung = quelle->Neigung;
}

void TSimplePlane::Paint(const QRect& rect, Canvas& canvas)
{
    if (Flaeche)
        Flaeche->Paint(rect, canvas);
}

// --- triangles ----------------------------------------------------------------------------

QString TSimplePlaneDreieck::FeldName(int index)
{
    // These names address the editor's fields and have to match them. An index out of range gives
    // an empty name.
    static const char* const namen[10] = {"a", "b", "c", "alpha", "beta", "gamma", "h", "a1", "a2", "Neigung"};
    return index >= 0 && index < 10 ? QString::fromLatin1(namen[index]) : QString();
}

// Returns null for a type that is no triangle. Vorgaben has to come before CreateFlaeche, which
// builds from Typ and Werte.
std::unique_ptr<TSimplePlaneDreieck> TSimplePlaneDreieck::Create(TSimplePlaneType typ)
{
    if (typ < sptDreieck1 || typ > sptDreieck5)
        return nullptr;
    auto d = std::make_unique<TSimplePlaneDreieck>();
    d->Vorgaben(typ);
    d->CreateFlaeche();
    return d;
}

// Starts with an equilateral triangle of side 3: h is 3 * sin 60 = 2.598, and the foot of the
// height halves the base into 1.5 and 1.5.
void TSimplePlaneDreieck::Vorgaben(TSimplePlaneType typ)
{
    Typ = typ;
    auto& w = Werte;
    w = {3, 3, 3, 60, 60, 60, 3 * sinG(60), 1.5, 1.5};
    if (typ == sptDreieck3) {
        w[ga] = 90;
        w[c] = std::sqrt(w[a] * w[a] + w[b] * w[b]);
        w[al] = w[be] = 45;
    } else if (typ == sptDreieck4) {
        w[be] = 90;
        // Both legs are 3 at this point, as w[b] still holds its starting value. The hypotenuse b
        // becomes 4.243.
        w[b] = std::sqrt(w[a] * w[a] + w[b] * w[b]);
        w[al] = w[ga] = 45;
    }
    AktuelleWerte = &DreieckWertTabelle[0];
}

// Type 1 has its tip at y = 0 and type 2 at y = h. Types 3 and 4 are drawn from their two legs,
// with the right angle at the origin and at (a, 0).
std::vector<RPunkt> TSimplePlaneDreieck::Ecken() const
{
    const auto& w = Werte;
    switch (Typ) {
    case sptDreieck1: return {{0, w[h], 0}, {w[a1] + w[a2], w[h], 0}, {w[a1], 0, 0}};
    case sptDreieck2: return {{w[a1] + w[a2], 0, 0}, {0, 0, 0}, {w[a1], w[h], 0}};
    case sptDreieck3: return {{w[a], 0, 0}, {0, 0, 0}, {0, w[b], 0}};
    case sptDreieck4: return {{w[a], 0, 0}, {0, 0, 0}, {w[a], w[c], 0}};
    default: return {{0, 0, 0}, {1, 1, 0}, {1, 0.5, 0}}; // a fixed placeholder
    }
}

TCADBase* TSimplePlaneDreieck::CreateFlaeche()
{
    flaecheAus(Ecken());
    return TSimplePlane::CreateFlaeche();
}

// Returns false only if a result or the slope is not finite; with nothing to solve it returns
// true. AktuelleWerte has to be a row whose known set is handled for the current Typ, otherwise
// ESimplePlane is thrown.
bool TSimplePlaneDreieck::Berechne()
{
    if (!AktuelleWerte || WertRecsFuer(Typ).empty())
        return true;
    TFeldLauf f(Felder, &TSimplePlaneDreieck::FeldName, 10);
    // A copy, so that a failure or an exception leaves Werte as it was.
    std::array<double, 9> w = Werte;
    auto lies = [&](int i) { w[size_t(i)] = f.lies(i); };
    auto setze = [&](int i, double x) { w[size_t(i)] = f.setze(i, x); };
    const TWertRec& r = *AktuelleWerte;
    for (int i = 0; i < 9; ++i)
        if (r.Fest & (1u << i))
            setze(i, 90);
    // Read values do not pass the check in setze, so the slope gets its own test for a finite
    // number below.
    const double neigung = f.lies(N);
    const quint16 bek = quint16(r.Bekannt & ~B({N}));
    // Completes the height and its foot once all sides and angles are known. With a = 5, b = 4, c
    // = 3 the angles are Beta 53.13 and Gamma 36.87, so a1 = 5 - 3.2 = 1.8, a2 = 5 - 1.8 = 3.2 and
    // h = 1.8 * tan 53.13 = 2.4.
    auto tail = [&] {
        setze(a1, w[a] - w[b] * cosG(w[ga]));
        setze(a2, w[a] - w[c] * cosG(w[be]));
        setze(h, w[a1] * tanG(w[be]));
    };
    auto undefiniert = [&]() -> bool {
        throw ESimplePlane(QStringLiteral("Undefinierte Liste bekannter Werte in %1")
                               .arg(QStringLiteral("sptDreieck%1").arg(int(Typ))));
    };
    if (Typ == sptDreieck1 || Typ == sptDreieck2) {
        if (bek == B({h, a1, a2})) {
            lies(a1), lies(a2);
            // The height splits the triangle into two right-angled ones. With h = 2 and a1 = a2 =
            // 1.5, a is 3, Beta and Gamma are 53.13 and b and c are 2 / 0.8 = 2.5.
            setze(a, w[a1] + w[a2]);
            lies(h);
            setze(be, atanG(w[h] / w[a1]));
            setze(ga, atanG(w[h] / w[a2]));
            setze(al, 180 - w[ga] - w[be]);
            setze(b, w[h] / sinG(w[ga]));
            setze(c, w[h] / sinG(w[be]));
        } else if (bek == B({a, b, c})) {
            lies(a), lies(b), lies(c);
            // Law of cosines. Sides that do not close, such as a = 5, b = 1, c = 2, lead to
            // acos(-5), hence NaN and the message at the end.
            setze(al, acosG((w[b] * w[b] + w[c] * w[c] - w[a] * w[a]) / (2 * w[b] * w[c])));
            setze(be, asinG(w[b] * sinG(w[al]) / w[a]));
            setze(ga, 180 - w[al] - w[be]);
            tail();
        } else if (bek == B({b, c, al})) {
            lies(c), lies(b), lies(al);
            // Two sides and the angle between them give the third side, again by the law of
            // cosines. The two branches after this one do the same from Gamma and Beta.
            setze(a, std::sqrt(w[b] * w[b] + w[c] * w[c] - 2 * w[b] * w[c] * cosG(w[al])));
            setze(be, asinG(w[b] * sinG(w[al]) / w[a]));
            setze(ga, 180 - w[al] - w[be]);
            tail();
        } else if (bek == B({a, b, ga})) {
            lies(a), lies(b), lies(ga);
            setze(c, std::sqrt(w[a] * w[a] + w[b] * w[b] - 2 * w[a] * w[b] * cosG(w[ga])));
            setze(al, asinG(w[a] * sinG(w[ga]) / w[c]));
            setze(be, 180 - w[al] - w[ga]);
            tail();
        } else if (bek == B({a, c, be})) {
            lies(c), lies(a), lies(be);
            setze(b, std::sqrt(w[a] * w[a] + w[c] * w[c] - 2 * w[a] * w[c] * cosG(w[be])));
            setze(ga, asinG(w[c] * sinG(w[be]) / w[b]));
            setze(al, 180 - w[ga] - w[be]);
            tail();
        } else {
            undefiniert();
        }
    } else if (Typ == sptDreieck3) {
        // c is the hypotenuse in this type. With a = 3 and b = 4, c is 5, Alpha 36.87 and Beta
        // 53.13.
        if (bek == B({a, b})) {
            lies(b), lies(a);
            setze(c, std::sqrt(w[a] * w[a] + w[b] * w[b]));
            setze(al, atanG(w[a] / w[b]));
            setze(be, 90 - w[al]);
        } else if (bek == B({b, c})) {
            lies(b), lies(c);
            // A hypotenuse shorter than the leg makes the root NaN, which ends in the message
            // instead of a face.
            setze(a, std::sqrt(w[c] * w[c] - w[b] * w[b]));
            setze(al, atanG(w[a] / w[b]));
            setze(be, 90 - w[al]);
        } else if (bek == B({a, c})) {
            lies(a), lies(c);
            setze(b, std::sqrt(w[c] * w[c] - w[a] * w[a]));
            setze(al, atanG(w[a] / w[b]));
            setze(be, 90 - w[al]);
        } else if (bek == B({a, al})) {
            // Beta follows from Alpha directly. With a = 3 and Alpha = 30, c is 3 / 0.5 = 6 and b
            // the root of 27, 5.196.
            lies(al);
            setze(be, 90 - w[al]);
            lies(a);
            setze(c, w[a] / sinG(w[al]));
            setze(b, std::sqrt(w[c] * w[c] - w[a] * w[a]));
        } else if (bek == B({a, be})) {
            lies(be);
            setze(al, 90 - w[be]);
            lies(a);
            setze(c, w[a] / sinG(w[al]));
            setze(b, std::sqrt(w[c] * w[c] - w[a] * w[a]));
        } else {
            undefiniert();
        }
    } else if (Typ == sptDreieck4) {
        // Here b is the hypotenuse and a and c are the legs, so the formulas of type 3 return with
        // b and c exchanged.
        if (bek == B({a, c})) {
            lies(c), lies(a);
            setze(b, std::sqrt(w[a] * w[a] + w[c] * w[c]));
            setze(al, atanG(w[a] / w[c]));
            setze(ga, 90 - w[al]);
        } else if (bek == B({b, c})) {
            lies(c), lies(b);
            setze(a, std::sqrt(w[b] * w[b] - w[c] * w[c]));
            setze(al, atanG(w[a] / w[c]));
            setze(ga, 90 - w[al]);
        } else if (bek == B({a, b})) {
            lies(a), lies(b);
            setze(c, std::sqrt(w[b] * w[b] - w[a] * w[a]));
            setze(al, atanG(w[a] / w[c]));
            setze(ga, 90 - w[al]);
        } else if (bek == B({a, al})) {
            lies(a), lies(al);
            setze(b, w[a] / sinG(w[al]));
            setze(c, std::sqrt(w[b] * w[b] - w[a] * w[a]));
            setze(ga, 90 - w[al]);
        } else if (bek == B({a, ga})) {
            lies(a), lies(ga);
            // The angle Gamma lies next to a, hence the cosine: a = 3 and Gamma = 60 give b = 6.
            setze(b, w[a] / cosG(w[ga]));
            setze(c, std::sqrt(w[b] * w[b] - w[a] * w[a]));
            setze(al, 90 - w[ga]);
        } else {
            undefiniert();
        }
    } else {
        throw ESimplePlane(QStringLiteral("Ungültiger Typ in WertRec!"));
    }
    if (!f.Endlich() || !std::isfinite(neigung)) {
        JournalShowMessage(SimplePlaneNichtBerechenbar());
        return false;
    }
    // From here on the solve is accepted. Werte and Neigung have to be stored before
    // CreateFlaeche, which reads both, and the redraw needs the new face.
    f.Uebernehmen();
    Werte = w;
    Neigung = neigung;
    CreateFlaeche();
    if (NeuZeichnen)
        NeuZeichnen();
    return true;
}

void TSimplePlaneDreieck::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // The stream holds eight values; a2 is not among them and is recovered as the rest of a beside
    // a1. The count has to match Save.
    for (int i = 0; i < 8; ++i)
        Werte[size_t(i)] = reader.ReadDouble();
    Werte[a2] = Werte[a] - Werte[a1];
}

void TSimplePlaneDreieck::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    for (int i = 0; i < 8; ++i)
        writer.WriteDouble(Werte[size_t(i)]);
}

void TSimplePlaneDreieck::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* q = dynamic_cast<TSimplePlaneDreieck*>(&source); q && q != this) {
        Werte = q->Werte;
        AktuelleWerte = q->AktuelleWerte;
    }
}

// --- quadrilaterals ----------------------------------------------------------------------

QString TSimplePlaneViereck::FeldName(int index)
{
    static const char* const namen[14] = {"a",  "b",  "c", "d", "Alpha", "Beta", "Gamma",
                                          "Delta", "ha", "hb", "f", "e", "a1", "a2"};
    return index >= 0 && index < 14 ? QString::fromLatin1(namen[index]) : QString();
}

// An index outside 0 to 13 is clamped to the nearest end, so it reaches a wrong value but not
// memory beyond the array.
double& TSimplePlaneViereck::Wert(int index)
{
    // Index order ... ha, hb, f, e; storage order ... e, f, ha, hb.
    static const int speicher[14] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 9, 8, 12, 13};
    return Werte[size_t(speicher[std::clamp(index, 0, 13)])];
}

// Does not return null, unlike the triangle's Create. A type without corners gives an object
// without a face.
std::unique_ptr<TSimplePlaneViereck> TSimplePlaneViereck::Create(TSimplePlaneType typ)
{
    auto v = std::make_unique<TSimplePlaneViereck>();
    v->Vorgaben(typ);
    v->CreateFlaeche();
    return v;
}

void TSimplePlaneViereck::Vorgaben(TSimplePlaneType typ)
{
    Typ = typ;
    Werte.fill(0);
    Wert(qa) = 4, Wert(qb) = 2, Wert(qc) = 4, Wert(qd) = 2;
    const std::vector<const TWertRec*> zeilen = WertRecsFuer(typ);
    // A type without table rows gets no active row, and Berechne then returns at once.
    AktuelleWerte = zeilen.empty() ? nullptr : zeilen.front();
    if (typ == sptRechteck) {
        Wert(qal) = Wert(qbe) = Wert(qga) = Wert(qde) = 90;
        // Both diagonals of the 4 by 2 rectangle, 4.472.
        Wert(qf) = Wert(qe) = std::sqrt(16.0 + 4.0);
        Wert(qha) = 2, Wert(qhb) = 4;
    } else if (typ == sptTrapez1) {
        Wert(qc) = 2, Wert(qha) = 2, Wert(qa1) = 1, Wert(qa2) = 1;
    }
}

// In type 1 side a lies at y = 0, and c lies at y = ha, moved by a1: a = 4, c = 2, ha = 2, a1 = 1
// gives (0,0), (1,2), (3,2), (4,0). In type 2 c lies at y = 0 and the far side reaches from -a1 to
// c + a2.
std::vector<RPunkt> TSimplePlaneViereck::Ecken() const
{
    const double A = Wert(qa), Bw = Wert(qb), C = Wert(qc), ha = Wert(qha), A1 = Wert(qa1), A2 = Wert(qa2);
    switch (Typ) {
    case sptRechteck: return {{0, 0, 0}, {0, Bw, 0}, {A, Bw, 0}, {A, 0, 0}};
    case sptTrapez1: return {{0, 0, 0}, {A1, ha, 0}, {A1 + C, ha, 0}, {A, 0, 0}};
    case sptTrapez2: return {{0, 0, 0}, {-A1, ha, 0}, {C + A2, ha, 0}, {C, 0, 0}};
    default: return {}; // Raute and Parallelogramm build no face
    }
}

TCADBase* TSimplePlaneViereck::CreateFlaeche()
{
    const std::vector<RPunkt> ecken = Ecken();
    if (ecken.empty())
        Flaeche.reset();
    else
        flaecheAus(ecken);
    return TSimplePlane::CreateFlaeche();
}

// Unlike the triangles, the results are calculated in full precision and are turned into text only
// at the end. False means that a result was not finite and nothing was changed.
bool TSimplePlaneViereck::Berechne()
{
    if (!AktuelleWerte)
        return true;
    TFeldLauf f(Felder, &TSimplePlaneViereck::FeldName, 14);
    const TWertRec& r = *AktuelleWerte;
    // Held in index order, not in storage order, so that the q constants can address it directly.
    std::array<double, 14> w{};
    for (int i = 0; i < 14; ++i)
        w[size_t(i)] = Wert(i);
    for (int i = 0; i < 14; ++i)
        if (r.Fest & (1u << i))
            w[size_t(i)] = f.setze(i, 90);
    auto lies = [&](int i) { w[size_t(i)] = f.lies(i); };
    // The indices of the derived values to be written to the fields. It stays empty if no branch
    // matches the known set.
    std::vector<int> ausgabe;
    const quint16 bek = r.Bekannt;
    if (Typ == sptRechteck) {
        if (bek == B({qa, qb})) {
            lies(qa), lies(qb);
            w[qf] = std::sqrt(w[qa] * w[qa] + w[qb] * w[qb]);
            ausgabe = {qf};
        } else if (bek == B({qa, qf})) {
            lies(qa), lies(qf);
            // A diagonal shorter than the side gives NaN, which is caught before the fields are
            // touched.
            w[qb] = std::sqrt(w[qf] * w[qf] - w[qa] * w[qa]);
            ausgabe = {qb};
        } else if (bek == B({qb, qf})) {
            lies(qb), lies(qf);
            w[qa] = std::sqrt(w[qf] * w[qf] - w[qb] * w[qb]);
            ausgabe = {qa};
        }
        if (!ausgabe.empty()) {
            // Opposite sides and the two diagonals are equal in a rectangle, so these follow
            // without further calculation.
            w[qe] = w[qf], w[qc] = w[qa], w[qd] = w[qb];
            ausgabe.insert(ausgabe.end(), {qe, qc, qd});
        }
    } else if (Typ == sptTrapez1 || Typ == sptTrapez2) {
        // Each leg is the hypotenuse over its offset and the height: a2 belongs to Alpha and d, a1
        // to Beta and b. With a2 = 1 and ha = 2, Alpha is 63.43 and d 2.236.
        auto beine = [&] {
            // An upright leg needs its own case: with offset 0, dividing by the cosine would give
            // a length of 0 instead of the height.
            if (IsEqual(w[qa2], 0)) {
                w[qal] = 90, w[qd] = w[qha];
            } else {
                w[qal] = atanG(w[qha] / w[qa2]), w[qd] = w[qa2] / cosG(w[qal]);
            }
            if (IsEqual(w[qa1], 0)) {
                w[qbe] = 90, w[qb] = w[qha];
            } else {
                w[qbe] = atanG(w[qha] / w[qa1]), w[qb] = w[qa1] / cosG(w[qbe]);
            }
        };
        // Needs Alpha, Beta, c and both offsets, so it runs last in each branch. The angles along
        // a leg add up to 180. With c = 2, a1 = 1 and ha = 2 the diagonal f is the root of 4 + 9,
        // 3.606.
        auto schluss = [&] {
            w[qga] = 180 - w[qbe];
            w[qde] = 180 - w[qal];
            w[qf] = std::sqrt(w[qha] * w[qha] + (w[qc] + w[qa1]) * (w[qc] + w[qa1]));
            w[qe] = std::sqrt(w[qha] * w[qha] + (w[qc] + w[qa2]) * (w[qc] + w[qa2]));
        };
        if (bek == B({qa, qc, qha, qa1})) {
            lies(qa), lies(qha), lies(qa1), lies(qc);
            // Side a consists of c and the two offsets, so any one of the four follows from the
            // other three: 4 - 2 - 1 = 1.
            w[qa2] = w[qa] - w[qc] - w[qa1];
            beine(), schluss();
            ausgabe = {qa2, qb, qd};
        } else if (bek == B({qa, qc, qha, qa2})) {
            lies(qa), lies(qha), lies(qc), lies(qa2);
            w[qa1] = w[qa] - w[qc] - w[qa2];
            beine(), schluss();
            ausgabe = {qa1, qb, qd};
        } else if (bek == B({qa, qha, qa1, qa2})) {
            lies(qa), lies(qha), lies(qa1), lies(qa2);
            w[qc] = w[qa] - w[qa1] - w[qa2];
            beine(), schluss();
            ausgabe = {qc, qb, qd};
        } else if (bek == B({qc, qha, qa1, qa2})) {
            lies(qc), lies(qha), lies(qa1), lies(qa2);
            w[qa] = w[qc] + w[qa1] + w[qa2];
            beine(), schluss();
            ausgabe = {qa, qb, qd};
        } else if (bek == B({qa, qc, qd, qha})) {
            lies(qc), lies(qha), lies(qd), lies(qa);
            // The leg and the height give the angle and then the offset: d = 2.5 and ha = 2 make
            // Alpha 53.13 and a2 1.5. With a = 4 and c = 2, 0.5 is left for a1. A leg shorter than
            // the height gives NaN.
            w[qal] = asinG(w[qha] / w[qd]);
            w[qa2] = w[qd] * cosG(w[qal]);
            w[qa1] = w[qa] - w[qa2] - w[qc];
            w[qbe] = atanG(w[qha] / w[qa1]);
            w[qb] = w[qa1] / cosG(w[qbe]);
            schluss();
            ausgabe = {qa1, qa2, qb};
        } else if (bek == B({qa, qb, qc, qha})) {
            lies(qc), lies(qha), lies(qb), lies(qa);
            w[qbe] = asinG(w[qha] / w[qb]);
            w[qa1] = w[qb] * cosG(w[qbe]);
            w[qa2] = w[qa] - w[qa1] - w[qc];
            w[qal] = atanG(w[qha] / w[qa2]);
            w[qd] = w[qa2] / cosG(w[qal]);
            schluss();
            ausgabe = {qa1, qa2, qd};
        } else if (bek == B({qa, qb, qd, qha})) {
            lies(qd), lies(qha), lies(qb), lies(qa);
            w[qal] = asinG(w[qha] / w[qd]);
            // With both legs known, the two offsets come from the legs, and only a or c is left to
            // the sum along a.
            w[qbe] = asinG(w[qha] / w[qb]);
            w[qa1] = w[qb] * cosG(w[qbe]);
            w[qa2] = w[qd] * cosG(w[qal]);
            w[qc] = w[qa] - w[qa1] - w[qa2];
            schluss();
            ausgabe = {qc, qa1, qa2};
        } else if (bek == B({qb, qc, qd, qha})) {
            lies(qd), lies(qha), lies(qb), lies(qc);
            w[qal] = asinG(w[qha] / w[qd]);
            w[qbe] = asinG(w[qha] / w[qb]);
            w[qa1] = w[qb] * cosG(w[qbe]);
            w[qa2] = w[qd] * cosG(w[qal]);
            w[qa] = w[qc] + w[qa1] + w[qa2];
            schluss();
            ausgabe = {qa, qa1, qa2};
        }
        // Diagonals and angles are derived in every trapezoid branch, so they are added once here.
        if (!ausgabe.empty())
            ausgabe.insert(ausgabe.end(), {qf, qe, qal, qbe, qde, qga});
    }
    // The value read back by setze is not used, so w keeps its full precision.
    for (int i : ausgabe)
        f.setze(i, w[size_t(i)]);
    if (!f.Endlich()) {
        JournalShowMessage(SimplePlaneNichtBerechenbar());
        return false;
    }
    f.Uebernehmen();
    // The values read from the fields stay as typed; the derived ones in full precision.
    for (int i = 0; i < 14; ++i)
        Wert(i) = w[size_t(i)];
    CreateFlaeche();
    if (NeuZeichnen)
        NeuZeichnen();
    return true;
}

void TSimplePlaneViereck::Load(TQivWriteReader& reader)
{
    // The base class has already read the face, which is therefore not rebuilt from the values.
    inherited::Load(reader);
    for (double& w : Werte)
        w = reader.ReadDouble();
}

void TSimplePlaneViereck::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    // Written in storage order, not in the order of the q constants. Changing the layout of Werte
    // would change the stream.
    for (double w : Werte)
        writer.WriteDouble(w);
}

void TSimplePlaneViereck::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* q = dynamic_cast<TSimplePlaneViereck*>(&source); q && q != this) {
        Werte = q->Werte;
        AktuelleWerte = q->AktuelleWerte;
    }
}

// --- free face ---------------------------------------------------------------------------

TSimplePlaneFrei::TSimplePlaneFrei()
{
    Typ = sptFreieFlaeche;
    const RPunkt ecken[] = {{0, 0, 0}, {0, 1, 1}, {1, 1, 1}, {1, 0, 0}};
    // The base constructor has already created the face that is filled here. The corners form a
    // square in plan that rises from z = 0 to z = 1 over a depth of 1, a slope of 45 degrees.
    Flaeche->InitFromArray(ecken, ftDach, itNone);
}

void TSimplePlaneFrei::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* q = dynamic_cast<TSimplePlaneFrei*>(&source); q && q != this) {
        Flags = q->Flags;
        // A copy starts outside editing, whatever the state of its source.
        Editieren = false;
    }
}

// Makes the four classes known to the streaming under their StaticClass. A further plane class has
// to be added to this list.
void RegisterSimplePlanes()
{
    for (const TQivPersistentClass* c : {&TSimplePlane::StaticClass, &TSimplePlaneDreieck::StaticClass,
                                         &TSimplePlaneViereck::StaticClass, &TSimplePlaneFrei::StaticClass})
        RegisterStreamClass(*c);
}
