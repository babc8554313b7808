/*
 * Decides whether values changed on a single roof face can be written back into the stored input
 * values of its standard building. The building's exact class, and for roofs with several faces
 * the face's name or direction, lead to three field keys: overhang, eaves height and pitch.
 * PruefeTypendachUebernahme finds these fields in WerteArray, compares them with the face and
 * returns a state with either a reason or the new values. UebertrageInTypendach then hands keys
 * and values to the input object in TypendachEingabe, which has to be set from outside.
 */
#include "building/TypendachUebernahme.h"

#include "building/StandardDach.h"
#include "building/StandardDaecherZusammengesetzt.h"
#include "cad/Flaeche.h"
#include "foundation/Languages.h"
#include "foundation/SysUtils.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"

#include <cmath>
#include <span>
#include <typeinfo>

// May be null. TypendachWerteVollstaendig then answers false, which ends the check early, and
// UebertrageInTypendach throws.
TTypendachEingabe* TypendachEingabe = nullptr;

namespace {

// Compares the object's actual class, so a class derived from T does not match, as it would with
// dynamic_cast. A derived building could have other fields.
template <class T>
bool istGenau(const TDach& d)
{
    return typeid(d) == typeid(T);
}

// Class and type number must both fit before a building is given its page name.
struct TSeite {
    const std::type_info& Klasse;
    qint32 Typnummer;
    const char* Name;
};

const TSeite seiten[] = {
    {typeid(TPultDach), 8, "Pultdach"},          {typeid(TSattelDach), 9, "Satteldach"},
    {typeid(TWalmDach), 10, "Walmdach"},         {typeid(TKrueppelWalmDach), 11, "Krueppelwalmdach"},
    {typeid(TZeltDach), 12, "Zeltdach"},         {typeid(TTurmDach), 13, "Turm"},
};

// One face of the table: its generator name and its direction relative to
// the building, with the three field keys.
struct TFlaechenSchluessel {
    const char* Name;
    double Richtung;
    const char* Ueberstand;
    const char* Traufhoehe;
    const char* Neigung;
};

const TFlaechenSchluessel sattel[] = {
    {"Satteldach Dachfläche hinten", 180, "tue1satt", "th1satt", "neig1satt"},
    {"Satteldach Dachfläche vorne", 0, "tue2satt", "th2satt", "neig2satt"},
};
// The four faces share one eaves field, so a height taken over for one of them holds for all. The
// half-hipped roof below has one per face.
const TFlaechenSchluessel walm[] = {
    {"Walmdach Dachfläche hinten", 180, "tue1walm", "thwalm", "neig1walm"},
    {"Walmdach Dachfläche rechts", -90, "tue2walm", "thwalm", "neig2walm"},
    {"Walmdach Dachfläche vorne", 0, "tue3walm", "thwalm", "neig3walm"},
    {"Walmdach Dachfläche links", 90, "tue4walm", "thwalm", "neig4walm"},
};
const TFlaechenSchluessel kwalm[] = {
    {"Krüppelwalmdach Dachfläche hinten", 180, "tue1kwalm", "th1kwalm", "neig1kwalm"},
    {"Krüppelwalmdach Walmfläche rechts", -90, "tue2kwalm", "th2kwalm", "neig2kwalm"},
    {"Krüppelwalmdach Dachfläche vorne", 0, "tue3kwalm", "th3kwalm", "neig3kwalm"},
    {"Krüppelwalmdach Walmfläche links", 90, "tue4kwalm", "th4kwalm", "neig4kwalm"},
};

void setze(TTypendachSchluessel& s, const char* u, const char* t, const char* n)
{
    s.Ueberstand = QString::fromUtf8(u);
    s.Traufhoehe = QString::fromUtf8(t);
    s.Neigung = QString::fromUtf8(n);
}

// The difference reduced into (-180, 180].
double reduziert(double winkel)
{
    double r = winkel - 360.0 * std::round(winkel / 360.0);
    if (r <= -180)
        r += 360;
    else if (r > 180)
        r -= 360;
    return r;
}

// Names are tried over the whole table before any direction, so a named face is not caught by an
// earlier entry that happens to point its way. The original name goes before the current one.
bool ausTabelle(std::span<const TFlaechenSchluessel> tabelle, const TDach& gebaeude, const TFlaeche& flaeche,
                TTypendachSchluessel& s)
{
    const QString label = flaeche.Ursprungsname.isEmpty() ? flaeche.Name : flaeche.Ursprungsname;
    for (const TFlaechenSchluessel& e : tabelle)
        if (Translate(QString::fromUtf8(e.Name)).compare(label, Qt::CaseInsensitive) == 0) {
            setze(s, e.Ueberstand, e.Traufhoehe, e.Neigung);
            return true;
        }
    // Example: a building turned by 30 and a face with Gamma 300 give 270. Against the right-hand
    // entry at -90 the difference is 360, reduced to 0, so it matches. One degree of deviation is
    // no longer accepted.
    const double richtung = flaeche.Gamma - gebaeude.Grundwinkel;
    for (const TFlaechenSchluessel& e : tabelle)
        if (std::abs(reduziert(richtung - e.Richtung)) < 1) {
            setze(s, e.Ueberstand, e.Traufhoehe, e.Neigung);
            return true;
        }
    return false;
}

bool einzelflaechig(const TDach& g)
{
    return istGenau<TPultDach>(g) || istGenau<TZeltDach>(g) || istGenau<TTurmDach>(g);
}

} // namespace

bool IstZusammengesetzterStandardbau(const TDach* g)
{
    // Without a type number or stored values there is nothing to build the roof from again,
    // whatever its class.
    if (!g || g->Typnummer < 0 || g->WerteArray.empty())
        return false;
    return istGenau<TTonnendach>(*g) || istGenau<TMansarddachTyp1>(*g) || istGenau<TMansarddachTyp2>(*g)
        || istGenau<TWinkelbau>(*g) || istGenau<T3GiebelBau>(*g) || istGenau<TTBau>(*g);
}

QString TypendachSeitenname(const TDach& g)
{
    for (const TSeite& s : seiten)
        if (typeid(g) == s.Klasse && g.Typnummer == s.Typnummer)
            return QString::fromLatin1(s.Name);
    return {};
}

// The keys are emptied first, so a face that finds no entry leaves no old keys behind. The pitch
// key then tells the result for all branches, which is why the return value of ausTabelle is not
// needed.
bool GetTypendachSchluessel(const TDach& g, const TFlaeche& f, TTypendachSchluessel& s)
{
    s = {};
    if (f.Typ != ftDach)
        return false;
    if (istGenau<TPultDach>(g))
        setze(s, "tue", "th", "neig");
    else if (istGenau<TZeltDach>(g))
        setze(s, "tue1zelt", "thzelt", "neig1zelt");
    else if (istGenau<TTurmDach>(g))
        setze(s, "tueturm", "thturm", "neigturm");
    else if (istGenau<TSattelDach>(g))
        ausTabelle(sattel, g, f, s);
    else if (istGenau<TWalmDach>(g))
        ausTabelle(walm, g, f, s);
    else if (istGenau<TKrueppelWalmDach>(g))
        ausTabelle(kwalm, g, f, s);
    return !s.Neigung.isEmpty();
}

// The ranges are written as negated conditions, so a value that is not a number is refused too.
// Exactly 90 degrees passes only for buildings outside einzelflaechig.
bool PruefeTypendachNeigung(const TDach& g, double n, QString& meldung)
{
    meldung.clear();
    if (einzelflaechig(g)) {
        if (!(n > 0 && n < 90))
            meldung = Translate(QString::fromUtf8("Die Neigung muss größer als 0 und kleiner als 90 Grad sein."));
    } else if (!(n > 0 && n <= 90)) {
        meldung = Translate(QString::fromUtf8("Die Neigung muss größer als 0 und höchstens 90 Grad sein."));
    }
    return meldung.isEmpty();
}

// Mono-pitch and saddle roofs may have eaves at or below zero; the other buildings need a positive
// height.
bool PruefeTypendachTraufhoehe(const TDach& g, double h)
{
    return h > 0 || istGenau<TPultDach>(g) || istGenau<TSattelDach>(g);
}

// The field indexes are used directly on WerteArray, so the number of fields and of stored values
// must agree. Otherwise an index could point to another field's value.
bool TypendachWerteVollstaendig(const TDach& g)
{
    int anzahl = 0, index = -1;
    return TypendachEingabe && TypendachEingabe->ZaehleFelder(g, QString(), anzahl, index)
        && anzahl == int(g.WerteArray.size());
}

// The indexes come in the order overhang, eaves height, pitch, which PruefeTypendachUebernahme
// relies on. The input object is used without a further null test because the first check has
// already covered it. One index outside the array makes the whole result false.
bool FindeTypendachFelder(const TDach& g, const TFlaeche& f, TTypendachSchluessel& s, std::array<int, 3>& indizes)
{
    indizes = {-1, -1, -1};
    if (!TypendachWerteVollstaendig(g) || !GetTypendachSchluessel(g, f, s))
        return false;
    const QString* namen[3] = {&s.Ueberstand, &s.Traufhoehe, &s.Neigung};
    for (int i = 0; i < 3; ++i) {
        int anzahl = 0;
        TypendachEingabe->ZaehleFelder(g, *namen[i], anzahl, indizes[size_t(i)]);
    }
    const int n = int(g.WerteArray.size());
    for (int i : indizes)
        if (i < 0 || i >= n)
            return false;
    return true;
}

TTypendachPruefung PruefeTypendachUebernahme(const TDach& g, const TFlaeche& f, double n, double h, double u)
{
    TTypendachPruefung p;
    std::array<int, 3> idx{};
    if (!FindeTypendachFelder(g, f, p.Schluessel, idx))
        return p; // state 4: the building's own input opens
    // From here on each early return means state 3 with a reason in Grund, and only the end of the
    // function sets state 1.
    p.Zustand = 3;
    if (istGenau<TSattelDach>(g) && !EingabeDachneigungen) {
        p.Grund = Translate(QString::fromUtf8("Die Typendach-Eingabe erwartet Sparrenlängen statt Dachneigungen (Einstellung)."));
        return p;
    }
    const auto& w = g.WerteArray;
    // If the face's pitch has drifted from the stored one, the other stored values can no longer
    // be trusted to describe it. A face at 38.5 with 38 stored is refused; a difference of 0.005
    // passes.
    if (std::abs(f.Alpha - w[size_t(idx[2])]) > 0.01) {
        p.Grund = Translate(QString::fromUtf8("Die Fläche stimmt nicht mehr mit den gespeicherten Typendach-Werten überein."));
        return p;
    }
    if (!PruefeTypendachNeigung(g, n, p.Grund))
        return p;
    // An overhang left alone keeps its stored value, even a negative one. Only a changed value has
    // to be zero or more.
    const bool ueberstandGleich = IsEqual(u, f.Ueberstand);
    if (!ueberstandGleich && u < 0) {
        p.Grund = Translate(QString::fromUtf8("Der Traufüberstand darf nicht negativ sein."));
        return p;
    }
    const double ueberstand = ueberstandGleich ? w[size_t(idx[0])] : u;
    // The stored eaves height shifted by the change made to the face.
    const double traufhoehe = h - f.pt1->Z + w[size_t(idx[1])];
    // The check applies to the shifted stored height, not to h itself: with h = 3.2, the face's
    // eaves at 3.0 and 2.8 stored, it tests 3.0.
    if (!PruefeTypendachTraufhoehe(g, traufhoehe)) {
        p.Grund = Translate(QString::fromUtf8("Die Traufhöhe muss größer als 0 sein."));
        return p;
    }
    p.Zustand = 1;
    // The same order as the keys: overhang, eaves height, pitch. The building itself is still
    // unchanged at this point.
    p.Werte = {ueberstand, traufhoehe, n};
    return p;
}

QString TypendachSeiteFehltText()
{
    return Translate(QString::fromUtf8("Die Typendach-Eingabe zu diesem Gebäude wurde nicht gefunden."));
}

// Throws before anything is passed on if no input object is set or the building has no page name.
// The composite buildings are not in the page table and end here as well.
void UebertrageInTypendach(TDach& g, const TTypendachSchluessel& s, const std::array<double, 3>& werte)
{
    if (!TypendachEingabe || TypendachSeitenname(g).isEmpty())
        throw Exception(TypendachSeiteFehltText());
    TypendachEingabe->Uebertrage(g, s, werte);
}
