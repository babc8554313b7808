// The standard buildings built in more than one pass: the mansard kinds, the
// L-shaped, three-gable and T-shaped buildings and the barrel roof.

#include "building/StandardDaecherZusammengesetzt.h"

#include "cad/Flaeche.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "project/Projekt.h"

#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

// Builds the roofs that one solving of planes cannot give. The mansard kinds solve a lower body,
// cut it at the kink and add copies of a separately solved upper roof; the three-gable and
// T-shaped buildings solve main house and wing apart and join them in a temporary project; the
// barrel computes its strips directly, and the L-shape needs one pass only. Values are refused
// through verweigere, and a face needed after a solving is followed by address and GUID, since
// solving may free it. During a build at the top of the layers the sloped planes are raised
// through Heben before they are solved.
QIV_DEFINE_CLASS(TMansarddachTyp1);
QIV_DEFINE_CLASS(TMansarddachTyp2);
QIV_DEFINE_CLASS(TWinkelbau);
QIV_DEFINE_CLASS(T3GiebelBau);
QIV_DEFINE_CLASS(TTBau);
QIV_DEFINE_CLASS(TTonnendach);

namespace {

// The help text: the lines joined with line feeds, a final one only on request.
QString hilfe(std::initializer_list<const char*> zeilen, bool mitSchluss = false)
{
    QStringList text;
    for (const char* zeile : zeilen)
        text << QString::fromUtf8(zeile);
    return text.join(QLatin1Char('\n')) + (mitSchluss ? QStringLiteral("\n") : QString());
}

constexpr char MeldungAnzahlMansard1[] = "Falsche Parameteranzahl! Erwartet %d, bekommen %d";
constexpr char MeldungAnzahl[] = "Die Anzahl der übergebenen Parameter ist falsch! Erwartet %d, bekommen %d";

constexpr char MeldungTraufeUeberKnick[] = "Die Traufhöhe der unteren Dachflächen müssen kleiner der Knickhöhe sein!";
constexpr char MeldungKnickVornHinten[] =
    "Die Knickhöhe liegt oberhalb der Schnittgeraden der unteren Dachflächen vorn und hinten!";
constexpr char MeldungKnickLinksRechts[] =
    "Die Knickhöhe liegt oberhalb der Schnittgeraden der unteren Dachflächen links und rechts!";
constexpr char MeldungNichtBerechenbar[] = "Mit den angegebenen Werten läßt sich das Dach nicht berechnen";
// The two values that give no usable roof, refused in the style of the conditions.
constexpr char MeldungObereTraufe[] = "Wert muß größer als die Knickhöhe sein!";
constexpr char MeldungAusstellung[] = "Wert muß größer -90 und kleiner 90 sein!";
// The splay of the barrel's side walls stays strictly inside this bound (degrees).
constexpr double MaxAusstellung = 90;

// The height given to two planes that do not meet.
constexpr double KeinSchnitt = 1e13;

// Only fills the answer; whether the building is emptied is up to the caller. It returns void so
// that a KalkDach can write "return verweigere(...)". A null wert says that the message concerns
// no single value.
void verweigere(TStandardDachKalkRec& ergebnis, const char* meldung, double* wert)
{
    ergebnis.Status = 2;
    ergebnis.Meldung = Translate(QString::fromUtf8(meldung));
    ergebnis.Wert = wert;
}

// The point nearest to nahe of the line where the planes of two faces
// meet; none when they do not.
std::optional<RPunkt> schnittgeradenPunkt(const TFlaeche& a, const TFlaeche& b, const RPunkt& nahe = {0, 0, 0})
{
    // Planes that could not be set up are sorted out before the intersection. Parallel planes,
    // such as two opposite faces at 90 degrees, give no line and so no point either.
    REbene ea, eb;
    a.GetEbene(ea);
    b.GetEbene(eb);
    RRaumgerade g;
    if (ea.Typ == etWrong || eb.Typ == etWrong || !IntersectEbenen(ea, eb, g))
        return std::nullopt;
    return CalcLotfusspunktGerade(g, nahe);
}

// The height of that line (the lines compared here are horizontal).
double schnitthoehe(const TFlaeche& a, const TFlaeche& b)
{
    // Without a common line the height counts as practically infinite. A test such as "meets below
    // the kink" then fails for two vertical faces, which is right, as they limit no height.
    const std::optional<RPunkt> p = schnittgeradenPunkt(a, b);
    return p ? p->Z : KeinSchnitt;
}

// The face when the solving kept it (the same object with the same GUID).
TFlaeche* nochDa(const TCADBase& dach, const TFlaeche* flaeche, const TGUID& guid)
{
    // Walks the faces that are in the building now and compares addresses, so the remembered
    // pointer itself is not dereferenced and may be dangling. The GUID rules out a new face that
    // was created at the address of a freed one.
    for (int i = 0; i < dach.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(dach.Child(i)); f && f == flaeche && f->GUID == guid)
            return f;
    return nullptr;
}

// A face of the building followed across the solving.
struct Gemerkt {
    // Has to be made before the solving, because the constructor reads the GUID from the living
    // face. Afterwards the face should be fetched through in(), which gives null once it is gone.
    TFlaeche* Flaeche = nullptr;
    TGUID Guid;
    explicit Gemerkt(TFlaeche* f) : Flaeche(f), Guid(f->GUID) {}
    TFlaeche* in(const TCADBase& dach) const { return nochDa(dach, Flaeche, Guid); }
};

TFlaeche* anfuegen(TCADBase& dach, std::unique_ptr<TFlaeche> f)
{
    // The face is released only after Add has returned, so an exception from Add does not leak it.
    // From then on the building owns it and the returned pointer is only a reference.
    dach.Add(f.get());
    return f.release();
}

// A face or wall of a temporary building, added to it.
TFlaeche* neu(TCADBase& dach, TFlaechenTyp typ, const RPunkt& position, double alpha, double gamma, double ueberstand,
              const char* name, bool mit90GradRegel = false)
{
    return anfuegen(dach, NeueStandardFlaeche(typ, position, alpha, 0, gamma, ueberstand, name, mit90GradRegel));
}

// The face, raised by the building's layers during a build at their top.
TFlaeche* gehoben(const TStandardDach& dach, TFlaeche* f)
{
    // Hands the same face back so that raising can be wrapped around the call that creates it.
    // Outside a build at the top of the layers Heben moves nothing, so the callers need no test of
    // their own.
    dach.Heben(*f);
    return f;
}

// Corner i of a solved face, or none.
std::optional<RPunkt> ecke(const TFlaeche* f, int i)
{
    // Accepts null, so the result of Gemerkt::in can be passed straight in. A face that was
    // removed and a corner that does not exist give the same empty answer.
    if (!f || i >= f->Count())
        return std::nullopt;
    TPunkt* p = f->Punkt(i);
    if (!p)
        return std::nullopt;
    return p->GetPosition();
}

// Solves the building. An error of the solving refuses the values with
// the general message and leaves the building empty.
bool loese(TDach& dach, TStandardDachKalkRec& ergebnis)
{
    // Only the building passed in is emptied on failure. A KalkDach that solves a temporary
    // building has to clear its own faces as well.
    try {
        dach.IntersectFlaechen(false, false);
        return true;
    } catch (const Exception& e) {
        WriteLog(Format(QStringLiteral("%s: %s"), {dach.ClassName(), e.Message()}), llWarnung);
    }
    dach.Clear();
    verweigere(ergebnis, MeldungNichtBerechenbar, nullptr);
    return false;
}

// Every area of the solved building is a closed polygon; otherwise the
// values are refused and the building emptied, so that no open area stays.
bool pruefeGeschlossen(TDach& dach, TStandardDachKalkRec& ergebnis)
{
    // Clear frees the faces this list points to, so the function has to return at once instead of
    // going on with the loop.
    for (TFlaeche* f : FlaechenIn(dach))
        if (f->Count() < 3) {
            dach.Clear();
            verweigere(ergebnis, MeldungNichtBerechenbar, nullptr);
            return false;
        }
    return true;
}

// The lower body of both mansard kinds cut at the kink: the building holds
// the solved lower faces and walls afterwards, and knick the kink rectangle
// (front-left, back-left, back-right, front-right). False with the refusal
// in ergebnis.
struct MansardWerte {
    // The kink height is kept as a pointer because a refusal names it as the offending value; the
    // other entries are plain copies.
    double L, B, UL, US, TH, DLu, DSu;
    double* HK;
    // At the top of the layers: the building that raises the lower faces,
    // and the height of the kink plane that cuts them.
    const TStandardDach* Hebt = nullptr;
    // Read only when Hebt is set; otherwise the cut lies at *HK.
    double KnickZ = 0;
};

// Shared by baueUnterbau and gehobenerKnick, so that the kink height is measured on exactly the
// face that is built later.
std::unique_ptr<TFlaeche> vornUnten(const MansardWerte& w)
{
    return NeueStandardFlaeche(ftDach, {-w.US, -w.UL, w.TH}, w.DLu, 0, 0, w.UL, "Dachfläche vorn unten", true);
}

// The kink of the raised lower body: where its front face, raised by the
// layers, meets the plane of the upper roof's front (an upper face, or the
// front board).
double gehobenerKnick(const TStandardDach& dach, const MansardWerte& w, const TFlaeche& obenVorn)
{
    // Works on a copy of the front face that belongs to no building and is freed on return. For an
    // unraised face the result would simply be the kink height itself.
    std::unique_ptr<TFlaeche> unten = vornUnten(w);
    dach.Heben(*unten);
    return schnitthoehe(*unten, obenVorn);
}

// Checks that the kink lies below both ridges, adds four faces, the kink plane and four walls,
// solves them and reads the kink rectangle from the solved plane. With L = 12, B = 8, overhangs of
// 0.5, TH = 3, HK = 5 and pitches of 45, each face has moved in by 2 at the kink, so the rectangle
// runs from (1.5, 1.5) to (10.5, 6.5).
bool baueUnterbau(TDach& dach, TStandardDachKalkRec& ergebnis, const MansardWerte& w, std::array<RPunkt, 4>& knick)
{
    const double HK = w.Hebt ? w.KnickZ : *w.HK;
    auto heben = [&](TFlaeche& f) {
        if (w.Hebt)
            w.Hebt->Heben(f);
    };
    auto hintenUnten = NeueStandardFlaeche(ftDach, {w.L + w.US, w.B + w.UL, w.TH}, w.DLu, 0, 180, w.UL,
                                           "Dachfläche hinten unten", true);
    auto vorn = vornUnten(w);
    heben(*hintenUnten);
    heben(*vorn);
    // Front and back would meet in a ridge at this height. With B = 8, UL = 0.5, TH = 3 and 45
    // degrees that is 3 + 4.5 = 7.5, so a kink at 8 would leave nothing to cut and is refused.
    // Nothing has been added to the building yet at this point.
    if (schnitthoehe(*vorn, *hintenUnten) < HK) {
        verweigere(ergebnis, MeldungKnickVornHinten, w.HK);
        return false;
    }
    auto rechtsUnten = NeueStandardFlaeche(ftDach, {w.L + w.US, -w.UL, w.TH}, w.DSu, 0, -90, w.US,
                                           "Dachfläche rechts unten", true);
    auto linksUnten = NeueStandardFlaeche(ftDach, {-w.US, w.B + w.UL, w.TH}, w.DSu, 0, 90, w.US,
                                          "Dachfläche links unten", true);
    heben(*rechtsUnten);
    heben(*linksUnten);
    if (schnitthoehe(*rechtsUnten, *linksUnten) < HK) {
        verweigere(ergebnis, MeldungKnickLinksRechts, w.HK);
        return false;
    }
    // A horizontal plane that ends the lower faces at the kink. Its Y is where the unraised front
    // face reaches the kink, in the example 2 / tan(45) - 0.5 = 1.5. As the plane is level, only
    // its height HK decides the cut, also in a raised build.
    auto knickebene = NeueStandardFlaeche(
        ftDach, {w.L / 2 - 0.5, (*w.HK - w.TH) / std::tan(DegToRad(w.DLu)) - w.UL, HK}, 0, 0, 0, 0, nullptr);

    anfuegen(dach, std::move(hintenUnten));
    anfuegen(dach, std::move(rechtsUnten));
    anfuegen(dach, std::move(vorn));
    anfuegen(dach, std::move(linksUnten));
    // Followed by address and GUID, because the solved kink plane carries the rectangle needed
    // below.
    const Gemerkt ebene(anfuegen(dach, std::move(knickebene)));
    neu(dach, ftWand, {w.L, w.B, 0}, 90, 180, 0, "Wand hinten");
    neu(dach, ftWand, {w.L, 0, 0}, 90, -90, 0, "Wand rechts");
    neu(dach, ftWand, {0, 0, 0}, 90, 0, 0, "Wand vorn");
    neu(dach, ftWand, {0, w.B, 0}, 90, 90, 0, "Wand links");

    if (!loese(dach, ergebnis))
        return false;
    TFlaeche* k = ebene.in(dach);
    const std::vector<TFlaeche*> flaechen = FlaechenIn(dach);
    // Faces with one or two corners are open and mean a failed solving. A face without any corner
    // is not counted here.
    const bool offen =
        std::any_of(flaechen.begin(), flaechen.end(), [](TFlaeche* f) { return f->Count() == 1 || f->Count() == 2; });
    if (offen || !k || k->Count() < 4) {
        // The solved lower body stays for the user to see what failed.
        verweigere(ergebnis, MeldungNichtBerechenbar, nullptr);
        return false;
    }

    std::vector<RPunkt> ecken;
    for (int i = 0; i < k->Count(); ++i)
        if (TPunkt* p = k->Punkt(i))
            ecken.push_back(p->GetPosition());
    // Sorts by X, then Y, then Z. Rounding to four places makes corners on the same side equal in
    // X despite small differences from the solving, so that Y decides between them.
    std::sort(ecken.begin(), ecken.end(), [](const RPunkt& a, const RPunkt& b) {
        const std::array<double, 3> x{Round4(a.X), Round4(a.Y), Round4(a.Z)};
        const std::array<double, 3> y{Round4(b.X), Round4(b.Y), Round4(b.Z)};
        return x < y;
    });
    // Sorting gives front-left, back-left, front-right, back-right. The swap turns this into a
    // walk around the rectangle, which the indices used by the mansard kinds depend on.
    std::swap(ecken[2], ecken[3]);
    std::copy_n(ecken.begin(), 4, knick.begin());
    // The plane served only as a knife; the upper roof takes its place. Its corners have been
    // copied out before it is freed.
    dach.RemoveAndFree(k);
    return true;
}

// The WETO roof element of the mansard kinds, with its kind's spelling of
// the name attribute and of the closing line.
void schreibeMansardWeto(TStandardDach& dach, QTextStream& datei, const char* kopf, const char* schluss)
{
    QString name;
    dach.GetName(name);
    datei << Format(QString::fromUtf8(kopf), {WetoAttributText(name), dach.Dachgeschosshoehe}) << '\n';
    // A face found without corners counts as missing.
    auto original = [&](const char* bezeichnung) -> TFlaeche* {
        // Faces are found by name, and the names were translated when the faces were created, so
        // the search text has to be translated the same way. The names in the table below must
        // match those used in the build.
        TFlaeche* f = dach.FindFlaeche(Translate(QString::fromUtf8(bezeichnung)), true);
        return f && f->Count() > 0 ? f : nullptr;
    };
    const char* const seiten[4][3] = {
        {"Wand hinten", "Dachfläche hinten unten", "Dachfläche hinten oben"},
        {"Wand links", "Dachfläche links unten", "Dachfläche links oben"},
        {"Wand vorn", "Dachfläche vorn unten", "Dachfläche vorn oben"},
        {"Wand rechts", "Dachfläche rechts unten", "Dachfläche rechts oben"},
    };
    for (const auto& seite : seiten)
        dach.WriteWetoSeite(datei, original(seite[0]), original(seite[1]), original(seite[2]));
    datei << schluss << '\n';
}

// The faces with corners of their own at the top of the layers: each plane
// raised by its layers; a corner two faces share where both raised planes
// meet the end wall through it (the barrel's ends stand across Y), a corner
// of one face raised with it.
void hebeMitEcken(TStandardDach& dach)
{
    // The corners are stored before any face is raised, because afterwards neighbours no longer
    // share equal points and could not be matched.
    const std::vector<TFlaeche*> flaechen = FlaechenIn(dach);
    std::vector<std::vector<RPunkt>> vorher;
    for (TFlaeche* f : flaechen) {
        vorher.emplace_back();
        for (int k = 0; k < f->Count(); ++k)
            vorher.back().push_back(f->Punkt(k)->GetPosition());
        dach.Heben(*f);
    }
    // The planes are read only after all faces have been raised, since a corner needs the raised
    // plane of its neighbour as well.
    std::vector<REbene> ebenen(flaechen.size());
    for (size_t i = 0; i < flaechen.size(); ++i)
        flaechen[i]->GetEbene(ebenen[i]);
    for (size_t i = 0; i < flaechen.size(); ++i) {
        if (flaechen[i]->Typ != ftDach)
            continue;
        for (size_t k = 0; k < vorher[i].size(); ++k) {
            const RPunkt& p = vorher[i][k];
            for (size_t j = 0; j < flaechen.size(); ++j) {
                const auto& ecken = vorher[j];
                if (j == i || flaechen[j]->Typ != ftDach
                    || std::none_of(ecken.begin(), ecken.end(), [&](const RPunkt& q) { return IsSamePunkt(p, q); }))
                    continue;
                // The plane through p spanned by the X and Z directions, so the new corner keeps
                // its Y. Both neighbours compute it from the same two planes, and the strips stay
                // joined without a gap.
                REbene ende;
                RRaumgerade g;
                RPunkt q;
                if (!CalcEbene(p, {p.X + 1, p.Y, p.Z}, {p.X, p.Y, p.Z + 1}, ende)
                    && IntersectEbenen(ebenen[i], ebenen[j], g) && IntersectGeradeEbene(g, ende, q))
                    flaechen[i]->Punkt(int(k))->SetPosition(q);
                // The first neighbour that shares the corner settles it, even when no crossing was
                // found; the corner then stays as raised with its own face.
                break;
            }
        }
        // The corners may have been moved one by one, so the position data of the face is computed
        // anew from them.
        flaechen[i]->CalcLage(false);
    }
}

// Takes the building out of the temporary project however the join ends.
class ProjektEntnahme {
public:
    ProjektEntnahme(TProjekt& projekt, TDach& dach) : m_projekt(projekt), m_dach(dach) {}
    // The building belongs to the caller. Without this the temporary project would still hold it
    // when it is destroyed.
    ~ProjektEntnahme() { m_projekt.Extract(&m_dach); }
    ProjektEntnahme(const ProjektEntnahme&) = delete;
    ProjektEntnahme& operator=(const ProjektEntnahme&) = delete;

private:
    TProjekt& m_projekt;
    TDach& m_dach;
};

} // namespace

// --- joining ------------------------------------------------------------------------------

void VerschneideGebaeude(TDach& gebaeude, std::unique_ptr<TDach> partner, bool gebaeudeZuerst)
{
    // Declared first, so that the old project is current again only after
    // the temporary one is gone.
    const ScopedChange<TProjekt*> aktuell(AktuellesProjekt);
    // Locals are destroyed in reverse order: first the building is taken out, then the project
    // goes with the partner in it, and last the former project becomes current again. This also
    // holds when Verschneiden throws.
    auto projekt = std::make_unique<TProjekt>();
    AktuellesProjekt = projekt.get();
    // Kept as a plain pointer, because partner gives up its ownership below.
    TDach* anderes = partner.get();
    const ProjektEntnahme entnahme(*projekt, gebaeude);
    if (gebaeudeZuerst) {
        projekt->Add(&gebaeude);
        projekt->Add(partner.release());
    } else {
        projekt->Add(partner.release());
        projekt->Add(&gebaeude);
    }
    projekt->Verschneiden();
    // The pointer is only looked up, as the join may have removed the partner. If it is still
    // there, its faces are copied, because the originals are destroyed with the project.
    if (projekt->IndexOf(anderes) >= 0)
        gebaeude.AddKopienVon(anderes);
}

// Turns heights given as differences into heights above the ground. With an eaves height of 3, a
// kink difference of 2 and an upper difference of 0.5, the kink becomes 5 and the upper eaves 5.5.
// The kink has to be summed first, since the upper eaves build on it.
void MansardHoehenVonSeite(double& traufhoehe, double& knick, double* obereTraufe)
{
    knick += traufhoehe;
    if (obereTraufe)
        *obereTraufe += knick;
}

namespace {
// Works on its own copy, so WerteArray stays unchanged. A list too short for the indices used here
// is passed on as it is, and the count check in KalkDach answers it.
std::vector<double> mansardBauwerte(std::vector<double> werte, bool mitObererTraufe)
{
    if (werte.size() > (mitObererTraufe ? 8u : 5u))
        MansardHoehenVonSeite(werte[4], werte[5], mitObererTraufe ? &werte[8] : nullptr);
    return werte;
}
} // namespace

// --- mansard roof, kind 1 -----------------------------------------------------------------

QString TMansarddachTyp1::ParameterHilfe()
{
    return hilfe({"1  = Länge des Gebäudes   - die Länge und Breite oben ergibt sich durch die Ausmittlung unten",
                  "2  = Breite des Gebäudes", "3  = Traufüberstand lange Seite", "4  = Traufüberstand schmale Seite",
                  "5  = Traufhöhe", "6  = Knickhöhe Differenz", "7  = Dachneigung lange Seite unten",
                  "8  = Dachneigung schmale Seite unten", "9  = Dachneigung lange Seite oben",
                  "10 = Dachneigung schmale Seite oben"});
}

// The lower body is built into this building and the upper roof into a temporary one, whose solved
// faces are then copied in. Solving them apart keeps the upper planes from cutting the lower
// faces. Kink and eaves heights are both measured from the ground here.
void TMansarddachTyp1::KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte)
{
    inherited::KalkDach(ergebnis, werte);
    if (!pruefeAnzahl(ergebnis, werte, 10, MeldungAnzahlMansard1, true))
        return;
    double *L = werte[0], *B = werte[1], *UL = werte[2], *US = werte[3], *TH = werte[4], *HK = werte[5];
    double *DLu = werte[6], *DSu = werte[7], *DLo = werte[8], *DSo = werte[9];
    if (!pruefe(ergebnis, {L, B, TH, HK}, wbGroesserNull) || !pruefe(ergebnis, {UL, US}, wbGroesserGleichNull)
        || !pruefe(ergebnis, {DLu, DSu, DLo, DSo}, wbWinkelBis90))
        return;
    // Written as a negated comparison, so equal heights are refused too; the lower faces need some
    // height to rise through.
    if (!(*TH < *HK))
        return verweigere(ergebnis, MeldungTraufeUeberKnick, TH);
    const MansardWerte unterbau{*L, *B, *UL, *US, *TH, *DLu, *DSu, HK};
    std::array<RPunkt, 4> knick;
    // The upper faces with their eaves on the kink rectangle's corners.
    const struct {
        // Index into the kink rectangle: each eaves line starts at the corner where its side
        // begins. The front face has to stay the third entry, because the raised build takes
        // ebenen[2] as the front.
        int ecke;
        double alpha, gamma;
        const char* name;
    } obere[] = {{2, *DLo, 180, "Dachfläche hinten oben"},
                 {3, *DSo, -90, "Dachfläche rechts oben"},
                 {0, *DLo, 0, "Dachfläche vorn oben"},
                 {1, *DSo, 90, "Dachfläche links oben"}};
    TDach oben;
    if (!Angehoben()) {
        if (!baueUnterbau(*this, ergebnis, unterbau, knick))
            return;
        for (const auto& o : obere)
            neu(oben, ftDach, knick[o.ecke], o.alpha, o.gamma, 0, o.name, true);
    } else {
        // The upper planes as built without layers, raised; the raised lower
        // body is cut where its front meets the upper front, and each upper
        // face's eaves lie where its plane meets that cut.
        TDach ohne;
        // A first pass without layers, in a building that is thrown away; only its kink rectangle
        // is wanted, to place the upper planes before they are raised.
        if (!baueUnterbau(ohne, ergebnis, unterbau, knick))
            return;
        std::vector<std::unique_ptr<TFlaeche>> ebenen;
        for (const auto& o : obere) {
            ebenen.push_back(NeueStandardFlaeche(ftDach, knick[o.ecke], o.alpha, 0, o.gamma, 0, o.name, true));
            Heben(*ebenen.back());
        }
        // The second pass raises the lower faces and cuts them at the new height. It also
        // overwrites knick with the raised rectangle.
        MansardWerte gehobenerUnterbau = unterbau;
        gehobenerUnterbau.Hebt = this;
        gehobenerUnterbau.KnickZ = gehobenerKnick(*this, unterbau, *ebenen[2]);
        if (!baueUnterbau(*this, ergebnis, gehobenerUnterbau, knick))
            return;
        // A level plane at the height of the new cut. Where it meets a raised upper plane lies the
        // eaves line of that face, and the point nearest to the rectangle's corner becomes its
        // anchor.
        const auto schnitt = NeueStandardFlaeche(ftDach, knick[0], 0, 0, 0, 0, nullptr);
        for (size_t i = 0; i < ebenen.size(); ++i) {
            const std::optional<RPunkt> traufe = schnittgeradenPunkt(*ebenen[i], *schnitt, knick[obere[i].ecke]);
            if (!traufe) {
                Clear();
                return verweigere(ergebnis, MeldungNichtBerechenbar, nullptr);
            }
            // Not raised again, since the anchor already lies on the raised plane and the angles
            // are unchanged.
            neu(oben, ftDach, *traufe, obere[i].alpha, obere[i].gamma, 0, obere[i].name, true);
        }
    }
    // A failure here has emptied only the temporary upper roof, so the lower body already in this
    // building is cleared separately.
    if (!loese(oben, ergebnis) || !pruefeGeschlossen(oben, ergebnis)) {
        Clear();
        return;
    }
    AddKopienVon(&oben);
    CalcWaende(false);
    Refresh();
}

std::vector<double> TMansarddachTyp1::Bauwerte() const
{
    return mansardBauwerte(WerteArray, false);
}

void TMansarddachTyp1::WriteWetoXML(QTextStream& datei)
{
    schreibeMansardWeto(*this, datei, " <roof Name=\"%s\" atticfloorlevel=\"%.3f\">", "  </roof>");
}

// --- mansard roof, kind 2 -----------------------------------------------------------------

QString TMansarddachTyp2::ParameterHilfe()
{
    return hilfe({"1  = Länge des Gebäudes   - die Länge und Breite oben ergibt sich durch die Ausmittlung unten",
                  "2  = Breite des Gebäudes", "3  = Traufüberstand lange Seite unten",
                  "4  = Traufüberstand schmale Seite unten", "5  = Traufhöhe unten",
                  "6  = Höhe des Mansardknickes (Differenz)", "7  = Traufüberstand Dachfläche lange Seite oben",
                  "8  = Traufüberstand Dachfläche schmale Seite oben", "9 = Differenz Stellbrettfuß zu Traufhöhe oben",
                  "10 = Dachneigung lange Seite unten", "11 = Dachneigung schmale Seite unten",
                  "12 = Dachneigung lange Seite oben", "13 = Dachneigung schmale Seite oben"});
}

// Unlike kind 1, the upper roof stands on four upright boards and has overhangs of its own. It is
// built in local coordinates with the kink's front-left corner as origin and moved into place at
// the end.
void TMansarddachTyp2::KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte)
{
    inherited::KalkDach(ergebnis, werte);
    if (!pruefeAnzahl(ergebnis, werte, 13, MeldungAnzahl, true))
        return;
    double *L = werte[0], *B = werte[1], *UL = werte[2], *US = werte[3], *TH = werte[4], *HK = werte[5];
    double *ULo = werte[6], *USo = werte[7], *HO = werte[8];
    double *DLu = werte[9], *DSu = werte[10], *DLo = werte[11], *DSo = werte[12];
    if (!pruefe(ergebnis, {L, B, HK, TH, HO}, wbGroesserNull)
        || !pruefe(ergebnis, {UL, US, ULo, USo}, wbGroesserGleichNull)
        || !pruefe(ergebnis, {DLu, DSu, DLo, DSo}, wbWinkelBis90))
        return;
    if (!(*TH < *HK))
        return verweigere(ergebnis, MeldungTraufeUeberKnick, TH);
    // Upper eaves at or below the kink would put the upper roof under it.
    if (!(*HO > *HK))
        return verweigere(ergebnis, MeldungObereTraufe, HO);
    const MansardWerte unterbau{*L, *B, *UL, *US, *TH, *DLu, *DSu, HK};
    std::array<RPunkt, 4> knick;
    // This pass is built without layers even in a raised build, because the boards take their
    // place from this rectangle.
    if (!baueUnterbau(*this, ergebnis, unterbau, knick))
        return;
    if (Angehoben()) {
        // The boards stand on the kink as built without layers; the raised
        // lower body ends where its front meets the front board.
        MansardWerte gehobenerUnterbau = unterbau;
        gehobenerUnterbau.Hebt = this;
        // The temporary front board lives until the end of this statement, long enough for the
        // height to be measured against it.
        gehobenerUnterbau.KnickZ =
            gehobenerKnick(*this, unterbau, *NeueStandardFlaeche(ftWand, knick[0], 90, 0, 0, 0, nullptr));
        // Removes the unraised body before the raised one is built into the same building. The
        // rectangle of the second pass is not used further, and knick keeps the unraised one for
        // the boards.
        Clear();
        std::array<RPunkt, 4> gehobenerKnickRahmen;
        if (!baueUnterbau(*this, ergebnis, gehobenerUnterbau, gehobenerKnickRahmen))
            return;
    }

    // W runs from front-left to front-right and D from front-left to back-left, which needs the
    // corner order set by baueUnterbau. A rectangle from (1.5, 1.5) to (10.5, 6.5) gives W = 9 and
    // D = 5.
    const double W = CalcAbstand(knick[0], knick[3]);
    const double D = CalcAbstand(knick[0], knick[1]);
    // The boards stand on height 0 here. With HO = 5.5 and HK = 5 the upper eaves lie at 0.5 and
    // come back to 5.5 once the roof is moved up by the kink height.
    const double Z0 = *HO - *HK;
    TDach oben;
    gehoben(*this, neu(oben, ftDach, {W, D + *ULo, Z0}, *DLo, 180, *ULo, "Dachfläche hinten oben", true));
    gehoben(*this, neu(oben, ftDach, {W + *USo, -*ULo, Z0}, *DSo, -90, *USo, "Dachfläche rechts oben", true));
    gehoben(*this, neu(oben, ftDach, {-*USo, -*ULo, Z0}, *DLo, 0, *ULo, "Dachfläche vorn oben", true));
    gehoben(*this, neu(oben, ftDach, {-*USo, D + *ULo, Z0}, *DSo, 90, *USo, "Dachfläche links oben", true));
    neu(oben, ftWand, {W, D, 0}, 90, 180, 0, "Stellbrett hinten");
    neu(oben, ftWand, {W, 0, 0}, 90, -90, 0, "Stellbrett rechts");
    neu(oben, ftWand, {0, 0, 0}, 90, 0, 0, "Stellbrett vorn");
    neu(oben, ftWand, {0, D, 0}, 90, 90, 0, "Stellbrett links");
    if (!loese(oben, ergebnis) || !pruefeGeschlossen(oben, ergebnis)) {
        Clear();
        return;
    }
    // The move has to come after the solving and before the copying, so that the copies land on
    // the lower body.
    oben.VerschiebenVektor(knick[0]);
    AddKopienVon(&oben);
    Refresh();
}

std::vector<double> TMansarddachTyp2::Bauwerte() const
{
    return mansardBauwerte(WerteArray, true);
}

void TMansarddachTyp2::WriteWetoXML(QTextStream& datei)
{
    schreibeMansardWeto(*this, datei, " <roof name=\"%s\" atticfloorlevel=\"%.3f\">", "</roof>");
}

// --- L-shaped building --------------------------------------------------------------------

QString TWinkelbau::ParameterHilfe()
{
    return hilfe({" 1 Länge waagerecht", " 2 Länge senkrecht", " 3 Breite waagerecht", " 4 Breite senkrecht",
                  " 5 Überstand lange Seite waagerecht", " 6 Überstand lange Seite senkrecht",
                  " 7 Überstand schmale Seite waagerecht", " 8 Überstand schmale Seite senkrecht",
                  " 9 Überstand Walmseite waagerecht", "10 Überstand Walmseite senkrecht", "11 Traufhöhe",
                  "12 Dachneigung lange Seite waagerecht", "13 Dachneidung lange Seite senkrecht",
                  "14 Dachneigung schmale Seite waagerecht", "15 Dachneigung schmale Seite senkrecht",
                  "16 Dachneigung Walmseite waagerecht", "17 Dachneigung Walmseite senkrecht"});
}

// One eaves height for all six sides lets a single solving find ridges, hips and the valley. The
// plan is an lw by ls rectangle with its front-left part left out: with lw = 10, ls = 12, bw = 5
// and bs = 4 the inner corner lies at (6, 7). Walls and roof faces are added in pairs around the
// plan.
void TWinkelbau::KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte)
{
    inherited::KalkDach(ergebnis, werte);
    if (!pruefeAnzahl(ergebnis, werte, 17, MeldungAnzahl, true))
        return;
    double *LW = werte[0], *LS = werte[1], *BW = werte[2], *BS = werte[3];
    double *ULW = werte[4], *ULS = werte[5], *USW = werte[6], *USS = werte[7], *UWW = werte[8], *UWS = werte[9];
    double* TH = werte[10];
    double *DLW = werte[11], *DLS = werte[12], *DSW = werte[13], *DSS = werte[14], *DWW = werte[15], *DWS = werte[16];
    if (!pruefe(ergebnis, {LW, BW, LS, BS, TH}, wbGroesserNull)
        || !pruefe(ergebnis, {ULW, ULS, UWS, USS, USW, UWW}, wbGroesserGleichNull)
        || !pruefe(ergebnis, {DLW, DLS, DWS, DSS, DSW, DWW}, wbWinkelBis90))
        return;
    const double lw = *LW, ls = *LS, bw = *BW, bs = *BS, th = *TH;
    neueFlaeche(ftWand, {lw, ls, 0}, 90, 180, 0, "Winkelbau Wand hinten");
    neueFlaeche(ftDach, {lw, ls + *ULW, th}, *DLW, 180, *ULW, "Winkelbau DF hinten", true);
    neueFlaeche(ftWand, {lw, 0, 0}, 90, -90, 0, "Winkelbau Wand rechts");
    neueFlaeche(ftDach, {lw + *ULS, 0, th}, *DLS, -90, *ULS, "Winkelbau DF rechts", true);
    neueFlaeche(ftWand, {lw - bs, 0, 0}, 90, 0, 0, "Winkelbau Wand Walm vorne");
    neueFlaeche(ftDach, {lw - bs, -*UWS, th}, *DWS, 0, *UWS, "Winkelbau WF vorne", true);
    neueFlaeche(ftWand, {lw - bs, ls - bw, 0}, 90, 90, 0, "Winkelbau Wand links");
    neueFlaeche(ftDach, {lw - bs - *USS, ls - bw, th}, *DSS, 90, *USS, "Winkelbau DF links", true);
    neueFlaeche(ftWand, {0, ls - bw, 0}, 90, 0, 0, "Winkelbau Wand vorne");
    neueFlaeche(ftDach, {0, ls - bw - *USW, th}, *DSW, 0, *USW, "Winkelbau DF vorne", true);
    neueFlaeche(ftWand, {0, ls, 0}, 90, 90, 0, "Winkelbau Wand Walm links");
    neueFlaeche(ftDach, {-*UWW, ls, th}, *DWW, 90, *UWW, "Winkelbau WF links", true);
    // Either step empties the building itself when it refuses, so a plain return is enough here.
    if (!loese(*this, ergebnis) || !pruefeGeschlossen(*this, ergebnis))
        return;
    Refresh();
}

// --- three-gable building -----------------------------------------------------------------

QString T3GiebelBau::ParameterHilfe()
{
    return hilfe({" 1 Länge lange Seite waagerecht", " 2 Länge lange Seite senkrecht", " 3 Länge schmale Seite waagerecht",
                  " 4 Länge schmale Seite senkrecht", " 5 Überstand lange Seite waagerecht",
                  " 6 Überstand lange Seite senkrecht", " 7 Überstand schmale Seite waagerecht",
                  " 8 Überstand schmale Seite senkrecht", " 9 Überstand Walmseite waagerecht",
                  "10 Überstand Walmseite senkrecht", "11 Traufhöhe waagerecht", "12 Traufhöhe senkrecht",
                  "13 Dachneigung lange Seite waagerecht", "14 Dachneigung lange Seite senkrecht",
                  "15 Dachneigung schmale Seite waagerecht", "16 Dachneigung schmale Seite senkrecht",
                  "17 Dachneigung Walmseite waagerecht", "18 Dachneigung Walmseite senkrecht"});
}

// The two arms may have different eaves heights, so they are solved as separate buildings and
// joined afterwards. The main house lies along the back over the full length lw with a gable on
// the right; the wing of width bs runs to the front.
void T3GiebelBau::KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte)
{
    inherited::KalkDach(ergebnis, werte);
    if (!pruefeAnzahl(ergebnis, werte, 18, MeldungAnzahl, true))
        return;
    double *LW = werte[0], *LS = werte[1], *BW = werte[2], *BS = werte[3];
    double *ULW = werte[4], *ULS = werte[5], *USW = werte[6], *USS = werte[7], *UWW = werte[8], *UWS = werte[9];
    double *THW = werte[10], *THS = werte[11];
    double *DLW = werte[12], *DLS = werte[13], *DSW = werte[14], *DSS = werte[15], *DWW = werte[16], *DWS = werte[17];
    if (!pruefe(ergebnis, {LW, BW, LS, BS, THW, THS}, wbGroesserNull)
        || !pruefe(ergebnis, {ULW, ULS, UWS, USS, USW, UWW}, wbGroesserGleichNull)
        || !pruefe(ergebnis, {DLW, DLS, DWS, DSS, DSW, DWW}, wbWinkelBis90))
        return;
    Clear();
    Name = Translate(QStringLiteral("Haupthaus"));
    const double lw = *LW, ls = *LS, bw = *BW, bs = *BS, thw = *THW, ths = *THS;

    // At the top of the layers every sloped plane is raised; the faces
    // placed from solved points lie on raised planes already.
    gehoben(*this, neueFlaeche(ftDach, {lw, ls + *ULW, thw}, *DLW, 180, *ULW, "Winkelbau Typ II DF hinten"));
    neueFlaeche(ftWand, {lw, ls, 0}, 90, 180, 0, "Winkelbau Typ II WF hinten");
    // A vertical roof plane at the verge ends the main roof on the right. Unlike the helper planes
    // of the shed and gable roofs it keeps its name and is not removed after the solving.
    neueFlaeche(ftDach, {lw + *ULS, ls - bw, ths}, 90, -90, *ULS, "Winkelbau Typ II Giebel");
    neueFlaeche(ftWand, {lw, ls - bw, 0}, 90, -90, 0, "Winkelbau Typ II Giebelwand");
    const Gemerkt vorne(
        gehoben(*this, neueFlaeche(ftDach, {0, ls - bw - *USW, thw}, *DSW, 0, *USW, "Winkelbau Typ II DF vorne")));
    neueFlaeche(ftWand, {0, ls - bw, 0}, 90, 0, 0, "Winkelbau Typ II WF vorne");
    gehoben(*this, neueFlaeche(ftDach, {-*UWW, ls, thw}, *DWW, 90, *UWW, "Winkelbau Typ II DF links", true));
    neueFlaeche(ftWand, {0, ls, 0}, 90, 90, 0, "Winkelbau Typ II WF links");
    if (!loese(*this, ergebnis))
        return;
    // Corner 1 of the solved front face is taken as a point of the main ridge; its Y and Z place
    // the end of the wing. Without it the wing cannot be built.
    const std::optional<RPunkt> Pv = ecke(vorne.in(*this), 1);
    if (!Pv) {
        Clear();
        return verweigere(ergebnis, MeldungNichtBerechenbar, nullptr);
    }

    // The wing is solved on its own, so its faces do not disturb the finished main house.
    auto fluegel = std::make_unique<TDach>();
    const Gemerkt rechts(gehoben(
        *this, neu(*fluegel, ftDach, {lw + *ULS, 0, ths}, *DLS, -90, *ULS, "Winkelbau Typ II DF rechts")));
    neu(*fluegel, ftWand, {lw, 0, 0}, 90, -90, 0, "Winkelbau Typ II WF rechts");
    gehoben(*this, neu(*fluegel, ftDach, {lw - bs, -*UWS, ths}, *DWS, 0, *UWS, "Winkelbau Typ II DF unten", true));
    neu(*fluegel, ftWand, {lw - bs, 0, 0}, 90, 0, 0, "Winkelbau Typ II WF unten");
    gehoben(*this,
            neu(*fluegel, ftDach, {lw - bs - *USS, ls - bw, ths}, *DSS, 90, *USS, "Winkelbau Typ II DF links unten"));
    neu(*fluegel, ftWand, {lw - bs, ls - bw, 0}, 90, 90, 0, "Winkelbau Typ II WF links");
    // Closes the wing with a vertical plane below the main ridge, so that it reaches far enough
    // into the main house for the join.
    neu(*fluegel, ftDach, {lw, Pv->Y, ths}, 90, 180, 0, "Winkelbau Typ II Hilfsfläche");
    neu(*fluegel, ftWand, {lw, Pv->Y, 0}, 90, 180, 0, "Winkelbau Typ II Hilfswand");
    if (!loese(*fluegel, ergebnis)) {
        Clear();
        return;
    }
    const std::optional<RPunkt> Pr = ecke(rechts.in(*fluegel), 1);
    // Rounded to four places, so ridges of equal height do not count as higher because of tiny
    // differences. If the right face has no such corner, the first wing is kept.
    if (Pr && Round4(Pv->Z) < Round4(Pr->Z)) {
        // The wing's ridge rises above the main house's: the wing runs on
        // under the main house's back face instead.
        const double xr = Pr->X;
        // Frees the first wing with its faces, so the pointer remembered in rechts is no longer
        // valid from here on.
        fluegel = std::make_unique<TDach>();
        gehoben(*this,
                neu(*fluegel, ftDach, {lw - bs - *USS, ls - bw, ths}, *DSS, 90, *USS, "Winkelbau Typ II DF links"));
        neu(*fluegel, ftWand, {lw - bs, ls - bw, 0}, 90, 90, 0, nullptr);
        // Passes through the main ridge with the pitch of the main back face and rises on towards
        // the front, where it ends the higher wing. Pv was read from solved, already raised faces,
        // so the plane is not raised again.
        neu(*fluegel, ftDach, {xr, Pv->Y, Pv->Z}, *DLW, 180, 0, "Winkelbau Typ II DF hinten");
        neu(*fluegel, ftWand, {lw, Pv->Y, 0}, 90, 180, 0, nullptr);
        gehoben(*this, neu(*fluegel, ftDach, {lw + *ULS, 0, ths}, *DLS, -90, *ULS, "Winkelbau Typ II DF rechts"));
        neu(*fluegel, ftWand, {lw, 0, 0}, 90, -90, 0, nullptr);
        gehoben(*this, neu(*fluegel, ftDach, {lw - bs, -*UWS, ths}, *DWS, 0, *UWS, "Winkelbau Typ II DF unten", true));
        neu(*fluegel, ftWand, {lw - bs, 0, 0}, 90, 0, 0, nullptr);
        if (!loese(*fluegel, ergebnis)) {
            Clear();
            return;
        }
    }

    // Saved before the join, so the originals of both buildings hold the complete faces and not
    // the ones cut by it.
    SaveOriginalFlaechen();
    fluegel->SaveOriginalFlaechen();
    try {
        // The building with the lower eaves goes into the project first; at equal height it is the
        // main house. The wing is handed over and must not be touched afterwards.
        VerschneideGebaeude(*this, std::move(fluegel), !(thw > ths));
    } catch (const Exception& e) {
        WriteLog(Format(QStringLiteral("%s: %s"), {ClassName(), e.Message()}), llWarnung);
        Clear();
        return verweigere(ergebnis, MeldungNichtBerechenbar, nullptr);
    }
    Refresh();
}

// --- T-shaped building --------------------------------------------------------------------

QString TTBau::ParameterHilfe()
{
    return hilfe({" 1 = Länge des HauptBaues", " 2 = Breite des Hauptbaues", " 3 = Länge des Anbaues",
                  " 4 = Breite des Anbaues", " 5 = TraufÜberstand lange Seiten waagerecht",
                  " 6 = TraufÜberstand Walmseiten waagerecht", " 7 = TraufÜberstand lange Seiten senkrecht",
                  " 8 = TraufÜberstand Walmseite senkrecht", " 9 = Traufhöhe waagerecht", "10 = Traufhöhe senkrecht",
                  "11 = Dachneigung lange Seiten waagerecht", "12 = Dachneigung Walmseiten waagerecht",
                  "13 = Dachneigung lange Seiten senkrecht", "14 = Dachneigung Walmseite senkrecht",
                  "15 = Abstand von links"},
                 true);
}

// The main house lies behind the annex: with la = 5 and bh = 8 it covers Y from 5 to 13 and the
// annex Y from 0 to 5, starting at X = a. Both are solved apart and joined, as their eaves heights
// may differ.
void TTBau::KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte)
{
    inherited::KalkDach(ergebnis, werte);
    if (!pruefeAnzahl(ergebnis, werte, 15, MeldungAnzahl, true))
        return;
    double *LH = werte[0], *BH = werte[1], *LA = werte[2], *BA = werte[3];
    double *UH = werte[4], *UHW = werte[5], *UA = werte[6], *UAW = werte[7], *THH = werte[8], *THA = werte[9];
    double *DH = werte[10], *DHW = werte[11], *DA = werte[12], *DAW = werte[13], *A = werte[14];
    if (!pruefe(ergebnis, {LH, BH, LA, BA, THH, THA}, wbGroesserNull)
        || !pruefe(ergebnis, {UH, UHW, UA, UAW, A}, wbGroesserGleichNull)
        || !pruefe(ergebnis, {DH, DHW, DA, DAW}, wbWinkelBis90))
        return;
    const double lh = *LH, bh = *BH, la = *LA, ba = *BA, thh = *THH, tha = *THA, a = *A;

    // At the top of the layers every sloped plane is raised; the annex's
    // continuation of the main back face is placed from raised points.
    const Gemerkt hinten(
        gehoben(*this, neueFlaeche(ftDach, {lh, la + bh + *UH, thh}, *DH, 180, *UH, "T-Bau DF hinten")));
    neueFlaeche(ftWand, {lh, la + bh, 0}, 90, 180, 0, "T-Bau WF hinten");
    gehoben(*this, neueFlaeche(ftDach, {lh + *UHW, la, thh}, *DHW, -90, *UHW, "T-Bau DF rechts", true));
    neueFlaeche(ftWand, {lh, la, 0}, 90, -90, 0, "T-Bau WF rechts");
    const Gemerkt vorne(gehoben(*this, neueFlaeche(ftDach, {0, la - *UH, thh}, *DH, 0, *UH, "T-Bau DF vorne")));
    neueFlaeche(ftWand, {0, la, 0}, 90, 0, 0, "T-Bau WF vorne");
    gehoben(*this, neueFlaeche(ftDach, {-*UHW, la + bh, thh}, *DHW, 90, *UHW, "T-Bau DF links", true));
    neueFlaeche(ftWand, {0, la + bh, 0}, 90, 90, 0, "T-Bau WF links");
    if (!loese(*this, ergebnis))
        return;
    // Fetched again after the solving. Both pointers stay valid while the annex is measured below,
    // because this building is not solved again before the join.
    TFlaeche* hauptHinten = hinten.in(*this);
    TFlaeche* hauptVorne = vorne.in(*this);
    const std::optional<RPunkt> Pv = ecke(hauptVorne, 1);
    if (!Pv || !hauptHinten) {
        Clear();
        return verweigere(ergebnis, MeldungNichtBerechenbar, nullptr);
    }

    auto anbau = std::make_unique<TDach>();
    TFlaeche* links = gehoben(*this, neu(*anbau, ftDach, {a - *UA, la, tha}, *DA, 90, *UA, "T-Bau DF Anbau links"));
    neu(*anbau, ftWand, {a, la, 0}, 90, 90, 0, "T-Bau WF Anbau links");
    // A vertical plane below the main ridge that ends the annex at the back. It is remembered
    // because it is taken out again, either before the solving or after it.
    const Gemerkt abschluss(neu(*anbau, ftDach, {a + ba, Pv->Y, tha}, 90, 180, 0, "T-Bau DF Anbau hinten"));
    neu(*anbau, ftWand, {a + ba, Pv->Y, 0}, 90, 180, 0, "T-Bau WF Anbau hinten");
    TFlaeche* rechts =
        gehoben(*this, neu(*anbau, ftDach, {a + ba + *UA, la, tha}, *DA, -90, *UA, "T-Bau DF Anbau rechts"));
    neu(*anbau, ftWand, {a + ba, la, 0}, 90, -90, 0, "T-Bau WF Anbau rechts");
    TFlaeche* anbauVorne =
        gehoben(*this, neu(*anbau, ftDach, {a + ba, -*UAW, tha}, *DAW, 0, *UAW, "T-Bau DF Anbau vorne", true));
    neu(*anbau, ftWand, {a + ba, 0, 0}, 90, 0, 0, "T-Bau WF Anbau vorne");

    // The ridge runs along X, so only the Y and Z of the point are used; which point of the line
    // was found makes no difference.
    const std::optional<RPunkt> first = schnittgeradenPunkt(*hauptVorne, *hauptHinten);
    const double zM = first ? first->Z : KeinSchnitt;
    const double yM = first ? first->Y : KeinSchnitt;
    // Measured on the planes before the annex is solved, while rechts, links and anbauVorne surely
    // still exist.
    const double zA = Round4(schnitthoehe(*rechts, *links));
    const double zK = Round4(schnitthoehe(*anbauVorne, *hauptHinten));
    // With la = 5, bh = 8, UH = 0.5, thh = 3 and 45 degrees the main ridge lies at Y = 9 and
    // height 7.5. An annex with ba = 10, UA = 0.5, tha = 3 and 45 degrees has its ridge at 8.5, so
    // it gets the sloped plane. With ba = 4 the ridge is at 5.5 and the vertical plane may stay.
    if (Round4(zM) < zA || zA > zK) {
        // The annex's ridge would stand above the main house's: it runs on
        // under the continuation of the main house's back face.
        anbau->Insert(2, NeueStandardFlaeche(ftDach, {a + ba, yM, zM}, *DH, 0, 180, 0, "T-Bau DF Anbau Hilfsfläche")
                             .release());
        // The sloped plane took index 2 and pushed the vertical one back, so removing that one
        // leaves the order of the faces as it was. No solving has run yet, which makes the stored
        // pointer safe to use directly.
        anbau->RemoveAndFree(abschluss.Flaeche);
    }
    if (!loese(*anbau, ergebnis)) {
        Clear();
        return;
    }
    // If the vertical plane was replaced above or dropped by the solving, in() gives null and
    // nothing happens. Otherwise it has done its work as a boundary and must not take part in the
    // join.
    if (TFlaeche* f = abschluss.in(*anbau))
        anbau->RemoveAndFree(f);

    SaveOriginalFlaechen();
    anbau->SaveOriginalFlaechen();
    try {
        // As with the three-gable building, the part with the lower eaves comes first, and the
        // main house at equal height.
        VerschneideGebaeude(*this, std::move(anbau), !(thh > tha));
    } catch (const Exception& e) {
        WriteLog(Format(QStringLiteral("%s: %s"), {ClassName(), e.Message()}), llWarnung);
        Clear();
        return verweigere(ergebnis, MeldungNichtBerechenbar, nullptr);
    }
    // Saves the originals a second time, now from the joined building, which replaces the state
    // taken before the join.
    SaveOriginalFlaechen();
    Refresh();
}

// --- barrel roof --------------------------------------------------------------------------

QString TTonnendach::ParameterHilfe()
{
    return hilfe({"1 = Länge des Gebäudes", "2 = Breite des Gebäudes", "3 = Traufhöhe", "4 = Stichhöhe",
                  "5 = Ausstellung der Seitenwand in Grad"});
}

// Approximates the arc by six flat strips on each side of the ridge and gives every strip its four
// corners directly, without solving. A splay widens the building towards the back, or narrows it
// when the angle is negative.
void TTonnendach::KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte)
{
    inherited::KalkDach(ergebnis, werte);
    if (!pruefeAnzahl(ergebnis, werte, 5, MeldungAnzahl, true))
        return;
    double *L = werte[0], *B = werte[1], *TH = werte[2], *F = werte[3], *W = werte[4];
    if (!pruefe(ergebnis, {L, B, TH, F}, wbGroesserNull))
        return;
    // At a right angle the side walls run parallel to the back wall and close nothing.
    if (!(std::abs(*W) < MaxAusstellung))
        return verweigere(ergebnis, MeldungAusstellung, W);
    const double l = *L, b = *B, th = *TH, f = *F, w = *W;

    // Radius of the circle through both eaves and the crown. With b = 8 and f = 2 it is 64 / 16 +
    // 1 = 5.
    const double R = b * b / (8 * f) + f / 2;
    // Half the opening angle of the arc, measured from the vertical. In the example it is 90 -
    // atan(3 / 4) = 53.13 degrees, split into six steps of about 8.86.
    const double theta = 90 - RadToDeg(std::atan((R - f) / (b / 2)));
    const double delta = theta / 6;
    // How far the splay shifts a side wall at the back end. With l = 10 and w = 10 it is about
    // 1.76.
    const double S = l * std::tan(DegToRad(w));

    neueFlaeche(ftWand, {0, 0, 0}, 90, 0, 0, nullptr);
    neueFlaeche(ftWand, {-S, l, 0}, 90, 90 - w, 0, nullptr);
    neueFlaeche(ftWand, {b, l, 0}, 90, 180, 0, nullptr);
    neueFlaeche(ftWand, {b, 0, 0}, 90, -90 + w, 0, nullptr);

    // Angle of arc point k from the vertical: theta at the eaves and 0 at the crown, so the sixth
    // strip ends exactly at the ridge.
    auto phi = [&](int k) { return DegToRad(theta - k * delta); };
    auto mitEcken = [&](std::unique_ptr<TFlaeche> flaeche, std::initializer_list<RPunkt> ecken) {
        for (const RPunkt& p : ecken)
            flaeche->Add(new TPunkt(p, false));
        flaeche->CalcLage(false);
        anfuegen(*this, std::move(flaeche));
    };
    double x0 = 0, z0 = th;
    for (int i = 1; i <= 6; ++i) {
        // The first strip of the example ends at x1 = 0.51 and 0.58 above the eaves, which gives a
        // pitch of about 48.7 degrees. After six strips x1 is b / 2 and z1 is th + f.
        const double x1 = x0 + R * (std::sin(phi(i - 1)) - std::sin(phi(i)));
        const double z1 = z0 + R * (std::cos(phi(i)) - std::cos(phi(i - 1)));
        const double alpha = RadToDeg(std::atan((z1 - z0) / (x1 - x0)));
        // The back end is an arc about the same centre with the radius enlarged by S, so each
        // point moves outwards by S * sin and upwards by S * cos of its angle.
        const double s0 = S * std::sin(phi(i - 1)), c0 = S * std::cos(phi(i - 1));
        const double s1 = S * std::sin(phi(i)), c1 = S * std::cos(phi(i));
        mitEcken(NeueStandardFlaeche(ftDach, {x0, l, z0}, alpha, w, 90, 0, nullptr),
                 {{x0 - s0, l, z0 + c0}, {x1 - s1, l, z1 + c1}, {x1, 0, z1}, {x0, 0, z0}});
        mitEcken(NeueStandardFlaeche(ftDach, {b - x0, 0, z0}, alpha, 0, -90, 0, nullptr),
                 {{b - x0, 0, z0}, {b - x1, 0, z1}, {b - x1 + s1, l, z1 + c1}, {b - x0 + s0, l, z0 + c0}});
        // The end of this strip is the start of the next, so neighbours share exactly equal
        // corners. hebeMitEcken finds its pairs by that.
        x0 = x1;
        z0 = z1;
    }
    // Has to run before CalcWaende, so that the walls are worked out against the raised roof.
    if (Angehoben())
        hebeMitEcken(*this);
    CalcWaende(false);
    Refresh();
}

// Called from RegisterStandardDachTypes, so the kinds of this group need no registration call of
// their own elsewhere.
void RegisterZusammengesetzteDaecher()
{
    RegisterStreamClass(TMansarddachTyp1::StaticClass);
    RegisterStreamClass(TMansarddachTyp2::StaticClass);
    RegisterStreamClass(TWinkelbau::StaticClass);
    RegisterStreamClass(T3GiebelBau::StaticClass);
    RegisterStreamClass(TTBau::StaticClass);
    RegisterStreamClass(TTonnendach::StaticClass);
}
