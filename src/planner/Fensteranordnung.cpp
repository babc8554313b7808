/*
 * Lets roof windows be proposed, moved and joined on a roof face laid flat in metres.
 * GewaehlteFensterPlatzieren fills Positionen with proposals and waiting windows, and
 * StarteAusPosition takes one in hand. Bewege shifts it, docks it or reports a reason, and
 * Druecken or Loslassen commits the result. After each commit BildeEindeckkombinationen rebuilds
 * the groups purely from the distances between corners, so geometry is the source of truth and
 * Kombination and Zelle are derived from it. UngueltigePosition links the steps: while it is set,
 * nothing can be put down.
 */
#include "planner/Fensteranordnung.h"

#include "building/Dachfenster.h"
#include "building/Raumliste.h"
#include "cad/Flaeche.h"
#include "cad/Verlegeraster.h"
#include "foundation/cadfunctions.h"
#include "planner/Positionen.h"
#include "planner/orvia.h"

#include <algorithm>
#include <cmath>

// Both distances are in metres and shared state: the menu and list handlers write them, and
// baueEindeckkombination reads them when it lays out a group. Set them before regrouping. The
// docking distance in PruefeKombinieren comes from the selected list index instead.
double BlendrahmenabstandNeben = 0.12;
double BlendrahmenabstandUeber = 0.10;

namespace {

// Tolerance of 0.1 mm, in metres, for corners that should lie on one line after shifts and
// rotations have left rounding residue.
constexpr double Gleich = 1e-4;
bool nahe(double a, double b)
{
    return std::abs(a - b) <= Gleich;
}
// Z is left out because the windows being compared lie in the flat system.
double abstand(const RPunkt& a, const RPunkt& b)
{
    return std::hypot(a.X - b.X, a.Y - b.Y);
}
// A null window gives false, as the cast of a null pointer stays null.
bool istElement(TDachFenster* f)
{
    return dynamic_cast<TZusatzElement*>(f) != nullptr;
}
bool istKleineGroesse(const QString& code)
{
    const QString c = code.toUpper();
    return c == QLatin1String("C02") || c == QLatin1String("C04");
}
// Gives an empty text when the window is null or its data is of another type, so callers can
// compare sizes without checking first.
QString groesseVon(TDachFenster* f)
{
    auto* daten = f ? dynamic_cast<TOrviaPosition*>(f->Fensterdaten) : nullptr;
    return daten ? daten->Groesse : QString();
}
// Rows from the bottom, then left to right; differences rounded to whole metres.
int vergleicheLage(const RPunkt& a, const RPunkt& b)
{
    // A difference of 0.3 m rounds to 0 and leaves the decision to X; 0.8 m rounds to 1 and puts
    // the two in different rows.
    const auto dy = RoundDouble(a.Y - b.Y);
    if (dy != 0)
        return dy < 0 ? -1 : 1;
    const auto dx = RoundDouble(a.X - b.X);
    return dx < 0 ? -1 : (dx > 0 ? 1 : 0);
}
// The value is in metres and the list in millimetres: 0.1203 becomes 120 and matches 120, while
// 0.1207 becomes 121 and does not.
bool imMm(double wert, std::initializer_list<int> erlaubt)
{
    const auto mm = RoundDouble(wert * 1000.0);
    return std::find(erlaubt.begin(), erlaubt.end(), int(mm)) != erlaubt.end();
}

} // namespace

// The position in this list is the index that HorzAbWert and HorzAbChange take, so texts and
// values must change together. Index 0 is the twin distance, which several checks treat as a
// special case.
QStringList HorzAbTexte()
{
    return {QStringLiteral("1,8 cm (Zwillinge)"), QStringLiteral("10 cm"), QStringLiteral("12 cm"),
            QStringLiteral("14 cm"), QStringLiteral("16 cm")};
}

// The order has to match VertAbWert: index 0 is 10 cm, index 1 is 25 cm.
QStringList VertAbTexte()
{
    return {QStringLiteral("10 cm - ohne Rollladen"), QStringLiteral("25 cm - mit Rollladen")};
}

double HorzAbWert(int index)
{
    // Metres, in the order of HorzAbTexte. An index outside 0 to 4, such as -1 for no selection,
    // falls back to 12 cm.
    constexpr double werte[] = {0.018, 0.10, 0.12, 0.14, 0.16};
    return index >= 0 && index < 5 ? werte[index] : 0.12;
}

double VertAbWert(int index)
{
    // Any index other than 0 gives 25 cm, including -1.
    return index == 0 ? 0.10 : 0.25;
}

QString Kombinationsname(int art)
{
    // Fensterhinweis passes the number of the combination type straight in, so the order here must
    // follow the enum. StarteAusPosition uses the same numbers in its switch.
    static const char* const namen[] = {"Einzelfenster",
                                        "Asymmetrische Kombination",
                                        "Zwilling",
                                        "zwei Fenster nebeneinander",
                                        "zwei Fenster übereinander",
                                        "drei Fenster nebeneinander",
                                        "drei Fenster übereinander",
                                        "vier Fenster nebeneinander",
                                        "4er Kassette",
                                        "6er Kassette",
                                        "8er Kassette",
                                        "9er Kassette",
                                        "12er Kassette",
                                        "ungültige asymmetrische Kombination"};
    // The names hold umlauts as UTF-8 bytes, hence fromUtf8. An unknown number gives an empty
    // text.
    return art >= 0 && art < 14 ? QString::fromUtf8(namen[art]) : QString();
}

QString Fensterhinweis(TDachFenster* fenster)
{
    auto* daten = fenster ? dynamic_cast<TOrviaPosition*>(fenster->Fensterdaten) : nullptr;
    if (!daten)
        return {};
    // With solar switched on, the hint describes the matching solar entry instead of the window.
    // If there is no such entry, or it has another type, the window's own data stays in use.
    if (fenster->PlanerPosition && fenster->PlanerPosition->MitSolar)
        if (auto* fw = dynamic_cast<TOrviaFenster*>(daten))
            if (auto* solar = dynamic_cast<TOrviaPosition*>(fw->PassenderEintrag))
                daten = solar;
    QString text = daten->Groesse + u' ' + daten->Name;
    if (fenster->Kombination)
        text += QStringLiteral(" als ") + Kombinationsname(fenster->Kombination->Kombityp());
    return text;
}

// Lists the arrangements that n windows can fill, larger ones ahead of smaller ones; this becomes
// the order of the proposals. With n = 4, kombi set and w not, the result is 4er Kassette, four
// beside, three beside, three above, two beside, two above, then the twin if allowed. With w set,
// cassettes and stacks drop out and the rows of four, three and two remain.
std::vector<TEindeckKombiType> Vorschlagsarten(int n, bool kombi, bool zwilling, bool w, const QString& groesse)
{
    std::vector<TEindeckKombiType> arten;
    if (kombi) {
        if (!w && n > 11)
            arten.push_back(kt12Kassette);
        if (!w && n > 8)
            arten.push_back(kt9Kassette);
        if (!w && n > 7)
            arten.push_back(kt8Kassette);
        if (!w && n > 5)
            arten.push_back(kt6Kassette);
        if (n > 3) {
            if (!w)
                arten.push_back(kt4Kassette);
            arten.push_back(kt4Neben);
        }
        if (n > 2) {
            arten.push_back(kt3Neben);
            if (!w)
                arten.push_back(kt3Ueber);
        }
    }
    if (n > 1) {
        if (kombi) {
            arten.push_back(kt2neben);
            if (!w)
                arten.push_back(kt2ueber);
        }
        // Size number above 1: not C02 or C04.
        if (zwilling && GroessennummerVonCode(groesse) > 1 && GroessennummerVonCode(groesse) != KeineGroesse)
            arten.push_back(ktZwilling);
    }
    return arten;
}

// Number of windows an arrangement needs. The asymmetric one has no fixed number, so it takes all
// n, as does any type not listed.
int FensterDerArt(TEindeckKombiType art, int n)
{
    switch (art) {
    case ktEinzelfenster: return 1;
    case ktAsymmetrisch: return n;
    case ktZwilling:
    case kt2neben:
    case kt2ueber: return 2;
    case kt3Neben:
    case kt3Ueber: return 3;
    case kt4Neben:
    case kt4Kassette: return 4;
    case kt6Kassette: return 6;
    case kt8Kassette: return 8;
    case kt9Kassette: return 9;
    case kt12Kassette: return 12;
    default: return n;
    }
}

// Quarters are numbered counter-clockwise from the upper right; 0 means outside. Corner a is lower
// left, b upper left and d lower right. The rim counts as inside, and a point on a centre line
// goes right or down: in a box from 0 to 2, (1.5, 1.5) gives 1 and the centre (1, 1) gives 4.
int Quadrant(const RPunkt& p, const RPunkt& a, const RPunkt& b, const RPunkt& d)
{
    if (p.X < a.X || p.X > d.X || p.Y < a.Y || p.Y > b.Y)
        return 0;
    const double cx = d.X - (d.X - a.X) / 2;
    const double cy = b.Y - (b.Y - a.Y) / 2;
    if (p.X >= cx)
        return p.Y > cy ? 1 : 4;
    return p.Y > cy ? 2 : 3;
}

// The outline is the window's first child. Every geometric test goes through here, so a window
// without one yields null rather than a failed cast.
TFlaeche* Umriss(TDachFenster* fenster)
{
    return fenster && fenster->Count() > 0 ? dynamic_cast<TFlaeche*>(fenster->Child(0)) : nullptr;
}

// Corner 0 is lower left, 1 upper left, 2 upper right and 3 lower right; docking, neighbour tests
// and cell sizes all depend on this order. A missing outline or corner gives a default point,
// which the caller cannot tell from a real one.
RPunkt Ecke(TDachFenster* fenster, int i)
{
    TFlaeche* u = Umriss(fenster);
    if (!u || i < 0 || i >= u->Count())
        return {};
    const TPunkt* p = u->Punkt(i);
    return p ? p->GetPosition() : RPunkt{};
}

TBox Umrissbox(TDachFenster* fenster)
{
    // Starts inverted so that the first corner sets all four sides. A window without an outline
    // keeps this box, with its minimum above its maximum.
    TBox b{1e300, 1e300, -1e300, -1e300};
    if (TFlaeche* u = Umriss(fenster))
        for (int i = 0; i < u->Count(); ++i)
            if (const TPunkt* p = u->Punkt(i)) {
                b.minX = std::min(b.minX, p->X);
                b.minY = std::min(b.minY, p->Y);
                b.maxX = std::max(b.maxX, p->X);
                b.maxY = std::max(b.maxY, p->Y);
            }
    return b;
}

// --- the faces laid flat --------------------------------------------------------------------

namespace {

// The clone gets a grid made for it through KopieFuer, so the grid belongs to the flat copy and
// not to the original face.
std::unique_ptr<TFlaeche> kopieMitRaster(TFlaeche& f)
{
    std::unique_ptr<TFlaeche> k(static_cast<TFlaeche*>(f.Clone()));
    if (f.HasVerlegeraster())
        if (TVerlegeraster* r = f.GetVerlegeraster())
            k->SetVerlegeraster(r->KopieFuer(k.get()));
    return k;
}

RPunkt pt1Von(const TFlaeche& f)
{
    return f.pt1 ? f.pt1->GetPosition() : RPunkt{};
}

} // namespace

// Takes one point through the same steps LegeFlach applies to a whole face: move pt1 to the
// origin, turn by the negative Gamma, Beta and Alpha in this order, then add the offset. Rotations
// do not commute, so a change of order in one place must be made in the other too.
RPunkt InsFlacheSystem(const TFlaeche& g, const RPunkt& versatz, const RPunkt& p)
{
    const RPunkt o = pt1Von(g);
    RPunkt r{p.X - o.X, p.Y - o.Y, p.Z - o.Z};
    r = DrehePosition(r, RPunkt{}, 0, 0, DegToRad(-g.Gamma));
    r = DrehePosition(r, RPunkt{}, 0, DegToRad(-g.Beta), 0);
    r = DrehePosition(r, RPunkt{}, DegToRad(-g.Alpha), 0, 0);
    return {r.X + versatz.X, r.Y + versatz.Y, r.Z + versatz.Z};
}

// Finds the building face that carries the room's roof face and returns copies of both in one flat
// system; the originals are not moved. Without a matching face, or with a null argument, the
// result stays empty.
TFlacheFlaechen LegeFlach(TFlaeche* raumflaeche, TCADBase* gebaeude)
{
    TFlacheFlaechen ergebnis;
    if (!raumflaeche || !gebaeude)
        return ergebnis;
    for (TFlaeche* g : FlaechenIn(*gebaeude)) {
        // A face without points must not match, since the loop below would have nothing to refute.
        // The first building face that contains all the corners wins.
        bool alle = raumflaeche->Count() > 0;
        for (int i = 0; i < raumflaeche->Count() && alle; ++i)
            if (const TPunkt* p = raumflaeche->Punkt(i))
                alle = g->PunktInFlaeche(p->GetPosition(), false);
        if (alle) {
            ergebnis.Gebaeudeflaeche = g;
            break;
        }
    }
    TFlaeche* g = ergebnis.Gebaeudeflaeche;
    if (!g)
        return ergebnis;
    ergebnis.Dachflaeche = kopieMitRaster(*raumflaeche);
    ergebnis.Gebaeude = kopieMitRaster(*g);
    // Origin and angles come from the building face for both copies. Using the room face's own
    // values would lay the two in different systems.
    const RPunkt o = pt1Von(*g);
    TFlaeche& d = *ergebnis.Dachflaeche;
    d.Verschieben(-o.X, -o.Y, -o.Z);
    d.DrehenGradUmUrsprung(0, 0, -g->Gamma);
    d.DrehenGradUmUrsprung(0, -g->Beta, 0);
    d.DrehenGradUmUrsprung(-g->Alpha, 0, 0);
    // Has to run before the last shift, which moves the room's face by the Versatz used here.
    ergebnis.Gebaeude->FlachlegenKopie(ergebnis.Versatz);
    d.VerschiebenVektor(ergebnis.Versatz);
    return ergebnis;
}

// Finds where a horizontal level cuts the roof: the floor outline is copied, raised by hoehe and
// its plane intersected with that of the roof face. Returns false without a floor of at least
// three points or without an intersection. Use y only after true, as it is already written when
// the final check for a finite number fails.
bool Bezugshoehe(TRaum& raum, TFlaeche& raumflaeche, const TFlaeche& g, const RPunkt& versatz, double hoehe,
                 double& y)
{
    if (!raum.Grundflaeche || raum.Grundflaeche->Count() < 3)
        return false;
    std::unique_ptr<TFlaeche> boden(static_cast<TFlaeche*>(raum.Grundflaeche->Clone()));
    boden->Verschieben(0, 0, hoehe);
    RRaumgerade linie;
    if (!IntersectEbenen(boden->Ebene(), raumflaeche.Ebene(), linie))
        return false;
    // The foot of the perpendicular from the origin picks one definite point on the endless line;
    // just its Y in the flat system is needed.
    const RPunkt fuss = CalcLotfusspunktGerade(linie, RPunkt{});
    y = InsFlacheSystem(g, versatz, fuss).Y;
    return std::isfinite(y);
}

double Bedienhoehe(int bedienungIndex)
{
    return bedienungIndex == 1 ? 0.9 : 1.2;
}

namespace {
// The pointer leads into the list itself, so it holds only as long as the list is not changed. An
// unknown tag gives null.
const TAbstandsmenue::TEintrag* eintragMitTag(const std::vector<TAbstandsmenue::TEintrag>& liste, int tag)
{
    const auto it = std::find_if(liste.begin(), liste.end(), [tag](const auto& e) { return e.Tag == tag; });
    return it == liste.end() ? nullptr : &*it;
}
} // namespace

const TAbstandsmenue::TEintrag* TAbstandsmenue::NebenEintrag(int tag) const
{
    return eintragMitTag(Neben, tag);
}

const TAbstandsmenue::TEintrag* TAbstandsmenue::UeberEintrag(int tag) const
{
    return eintragMitTag(Ueber, tag);
}

// --- the model ------------------------------------------------------------------------------

TAnordnung::TAnordnung()
    : Eindeckkombinationen(std::make_unique<TCADBase>())
    , m_ungesetzt(std::make_unique<TCADBase>())
    , m_vorschlagskombinationen(std::make_unique<TCADBase>())
{
}

TAnordnung::~TAnordnung()
{
    // The face's windows outlive the model: they keep no link to its items or combinations.
    for (TDachFenster* f : fensterDesGesichts()) {
        // A window may carry a position that is not among this model's articles; that link is left
        // alone.
        const bool unser = std::any_of(Artikel.begin(), Artikel.end(),
                                       [f](const auto& item) { return item.get() == f->PlanerPosition; });
        if (unser)
            f->PlanerPosition = nullptr;
        f->Kombination = nullptr;
        f->Zelle = nullptr;
    }
    // Must come before the combinations are freed. Their release callback holds this object and
    // would otherwise reach into lists that are being torn down.
    LoeseKombinationen();
    LeerePositionen();
}

void TAnordnung::SetzeObjekte(TCADBase* objekte)
{
    // Platziert still asks the old face here, so this has to precede the assignment of Objekte. A
    // placed window is let go with its face, while a waiting one stays in hand and can be set on
    // the new face.
    if (Platziert(BewegtesFenster)) {
        BewegtesFenster = nullptr;
        KombinationBewegen = false;
    }
    // The links are cut before the combinations they point to are replaced.
    for (TDachFenster* f : fensterDesGesichts()) {
        f->Kombination = nullptr;
        f->Zelle = nullptr;
    }
    Eindeckkombinationen = std::make_unique<TCADBase>();
    Objekte = objekte;
    UngueltigePosition = false;
    Meldung.clear();
    BildeEindeckkombinationen();
}

// Sets flag and text together. The flag blocks Druecken and Loslassen until a later step, such as
// the next Bewege, clears it.
void TAnordnung::melde(const char* text)
{
    UngueltigePosition = true;
    Meldung = QString::fromUtf8(text);
}

// Returns a fresh list each time, so callers may add to or regroup the face while they walk
// through it. Additional elements are included; callers that want real windows filter with
// istElement.
std::vector<TDachFenster*> TAnordnung::fensterDesGesichts() const
{
    std::vector<TDachFenster*> liste;
    if (Objekte)
        for (int i = 0; i < Objekte->Count(); ++i)
            if (auto* f = dynamic_cast<TDachFenster*>(Objekte->Child(i)))
                liste.push_back(f);
    return liste;
}

// Placed means being a child of Objekte. Waiting windows and the windows of proposals sit in
// m_ungesetzt instead.
bool TAnordnung::Platziert(TDachFenster* fenster) const
{
    return fenster && Objekte && Objekte->IndexOf(fenster) >= 0;
}

// Runs through BeimFreigeben when a combination is released, and clears the links of windows that
// still name it. The pointer k is compared but not followed.
void TAnordnung::vergiss(TEindeckKombination* k)
{
    std::erase(LebendeKombinationen, k);
    const auto loese = [k](TCADBase* liste) {
        if (!liste)
            return;
        for (int i = 0; i < liste->Count(); ++i)
            if (auto* f = dynamic_cast<TDachFenster*>(liste->Child(i)); f && f->Kombination == k) {
                f->Kombination = nullptr;
                f->Zelle = nullptr;
            }
    };
    loese(Objekte);
    loese(m_ungesetzt.get());
}

// Creates an item, parks its windows in m_ungesetzt and gives them a combination of their own,
// kept in m_vorschlagskombinationen. The caller must take over the returned pointer.
TSelItem* TAnordnung::NeuesSelItem(TOrviaFenster* w, int n, TEindeckKombiType art)
{
    TSelItem* item = TSelItem::Create(w, n, art, Aufkeilrahmen).release();
    for (int i = 0; i < item->Dachfensterliste->Count(); ++i)
        m_ungesetzt->Add(item->Dachfensterliste->Child(i));
    if (TEindeckKombination* k = BildeEindeckkombinationen(item->Dachfensterliste.get())) {
        m_vorschlagskombinationen->Add(k);
        // Additional elements in the list are passed over by the grouping, so the combination is
        // set on every entry here.
        for (int i = 0; i < item->Dachfensterliste->Count(); ++i)
            static_cast<TDachFenster*>(item->Dachfensterliste->Child(i))->Kombination = k;
    }
    return item;
}

// Enters the proposals first and then n single windows. With n = 3, combinations allowed and
// neither twin nor Aufkeilrahmen, that makes four proposals and three items for single windows. An
// entry of Positionen holds either a proposal or a window, and the other pointer is null.
void TAnordnung::GewaehlteFensterPlatzieren(TOrviaFenster* w, int n)
{
    if (!w || n <= 0)
        return;
    for (TEindeckKombiType art : Vorschlagsarten(n, KombiMoeglich, ZwillingMoeglich, Aufkeilrahmen, w->Groesse)) {
        m_vorschlaege.emplace_back(NeuesSelItem(w, n, art));
        Positionen.push_back({m_vorschlaege.back().get(), nullptr});
    }
    for (int i = 0; i < n; ++i) {
        Artikel.emplace_back(NeuesSelItem(w, 1, ktAsymmetrisch));
        TCADBase& liste = *Artikel.back()->Dachfensterliste;
        for (int j = 0; j < liste.Count(); ++j)
            Positionen.push_back({nullptr, static_cast<TDachFenster*>(liste.Child(j))});
    }
}

// Drops the proposals with their windows and combinations. The waiting windows themselves survive
// in m_ungesetzt and lose their entries, which is why SchlageKombinationenVor saves those
// beforehand.
void TAnordnung::LeerePositionen()
{
    // With a proposal in hand, the moved window is one of those deleted below. A single window in
    // hand stays valid and is kept.
    if (BewegteKombination)
        BewegtesFenster = nullptr;
    BewegteKombination = nullptr;
    Positionen.clear();
    // The waiting windows' own combinations go with the proposals' below.
    for (int i = 0; i < m_ungesetzt->Count(); ++i)
        if (auto* f = dynamic_cast<TDachFenster*>(m_ungesetzt->Child(i))) {
            f->Kombination = nullptr;
            f->Zelle = nullptr;
        }
    for (const auto& v : m_vorschlaege) {
        TCADBase& liste = *v->Dachfensterliste;
        // The window is taken out of m_ungesetzt before it is deleted, so that list keeps no
        // pointer to it.
        for (int i = 0; i < liste.Count(); ++i)
            if (TQivPersistent* f = m_ungesetzt->Extract(liste.Child(i)))
                delete f;
        liste.Clear();
    }
    m_vorschlaege.clear();
    // Comes last: the deleted windows have left m_ungesetzt by now, so vergiss does not meet them
    // when the combinations are released.
    m_vorschlagskombinationen->Clear();
}

void TAnordnung::entferneVorschlag(TSelItem* v)
{
    // The entry holds a plain pointer to the proposal and has to go before its owner in
    // m_vorschlaege does.
    std::erase_if(Positionen, [v](const TPosten& p) { return p.Vorschlag == v; });
    TCADBase& liste = *v->Dachfensterliste;
    for (int i = 0; i < liste.Count(); ++i)
        if (TQivPersistent* f = m_ungesetzt->Extract(liste.Child(i)))
            delete f;
    liste.Clear();
    std::erase_if(m_vorschlaege, [v](const auto& p) { return p.get() == v; });
}

void TAnordnung::entferneZuGrosseVorschlaege()
{
    // Proposals that need more windows than are left go.
    const int frei = ungesetzteFenster();
    // Collected first, because entferneVorschlag erases from Positionen and would upset the loop
    // over it. With three windows left, a proposal of four goes and one of three stays.
    std::vector<TSelItem*> weg;
    for (const TPosten& p : Positionen)
        if (p.Vorschlag && p.Vorschlag->Dachfensterliste->Count() > frei)
            weg.push_back(p.Vorschlag);
    for (TSelItem* v : weg)
        entferneVorschlag(v);
}

int TAnordnung::ungesetzteFenster() const
{
    return int(std::count_if(Positionen.begin(), Positionen.end(), [](const TPosten& p) { return p.Fenster; }));
}

// Rebuilds the proposals for the windows still waiting, after a distance has changed. The single
// windows now come ahead of the proposals in Positionen. With fewer than two windows, or without
// w, no proposals are made.
void TAnordnung::SchlageKombinationenVor(TOrviaFenster* w)
{
    std::vector<TPosten> fenster;
    for (const TPosten& p : Positionen)
        if (p.Fenster)
            fenster.push_back(p);
    LeerePositionen();
    Positionen = fenster;
    const int n = int(fenster.size());
    if (n < 2 || !w)
        return;
    // The twin distance allows twins only; the rule table's answer still holds.
    const bool kombi = KombiMoeglich && HorzAbIndex > 0;
    const auto arten = Vorschlagsarten(n, kombi, ZwillingMoeglich, Aufkeilrahmen, w->Groesse);
    for (TEindeckKombiType art : arten) {
        m_vorschlaege.emplace_back(NeuesSelItem(w, n, art));
        Positionen.push_back({m_vorschlaege.back().get(), nullptr});
    }
}

// --- placing and moving ---------------------------------------------------------------------

void TAnordnung::StarteAusPosition(int index)
{
    // Druecken passes -1 when nothing is left; the state then stays as it is.
    if (index < 0 || index >= int(Positionen.size()))
        return;
    const TPosten& p = Positionen[size_t(index)];
    if (p.Fenster) {
        BewegtesFenster = p.Fenster;
        KombinationBewegen = false;
        BewegteKombination = nullptr;
    } else if (p.Vorschlag) {
        TCADBase& liste = *p.Vorschlag->Dachfensterliste;
        auto* erstes = liste.Count() ? static_cast<TDachFenster*>(liste.Child(0)) : nullptr;
        const int art = erstes && erstes->Kombination ? int(erstes->Kombination->Kombityp()) : int(ktAsymmetrisch);
        // Picks the window that serves as the handle, by the numbers of Kombinationsname. The
        // index is the last place of the bottom row when the list starts with that row: 0 for
        // stacks, 1 for two beside each other or the 4er Kassette, 2 for rows of three, 3 for rows
        // of four. Its lower right corner is the reference point for docking.
        int griff = -1;
        switch (art) {
        case 0:
        case 4:
        case 6: griff = 0; break;
        case 2:
        case 3:
        case 8: griff = 1; break;
        case 5:
        case 9:
        case 11: griff = 2; break;
        case 7:
        case 10:
        case 12: griff = 3; break;
        default: break;
        }
        if (griff >= 0 && griff < liste.Count())
            BewegtesFenster = static_cast<TDachFenster*>(liste.Child(griff));
        KombinationBewegen = true;
        BewegteKombination = p.Vorschlag;
    }
    UngueltigePosition = false;
    Meldung.clear();
}

// Collects a window with the element above it and the chain below it, so attached parts move
// along. The limit of 64 steps ends the walk if the links form a ring.
void TAnordnung::fensterMitKette(TDachFenster* f, std::vector<TDachFenster*>& menge) const
{
    menge.push_back(f);
    if (f->Oben)
        menge.push_back(f->Oben);
    int schritte = 0;
    for (TDachFenster* u = f->Unten; u && schritte < 64; u = u->Unten, ++schritte)
        menge.push_back(u);
}

// Decides what moves together: the whole proposal, one window with its attached parts, or all
// members of the window's combination on the face. Bewege, PruefeKombinieren and PruefeAbstand all
// use it, so the set that is moved is also the set excluded from the checks.
std::vector<TDachFenster*> TAnordnung::Bewegungsmenge()
{
    std::vector<TDachFenster*> menge;
    TDachFenster* m = BewegtesFenster;
    if (!m)
        return menge;
    if (BewegteKombination) {
        TCADBase& liste = *BewegteKombination->Dachfensterliste;
        for (int i = 0; i < liste.Count(); ++i)
            menge.push_back(static_cast<TDachFenster*>(liste.Child(i)));
        return menge;
    }
    // One reason is enough to move the window alone: combination moving is off, the rules allow
    // neither combination nor twin, MoveOneWindow is set, or the window has no combination.
    if (!KombinationBewegen || !(KombiMoeglich || ZwillingMoeglich) || MoveOneWindow || !m->Kombination) {
        fensterMitKette(m, menge);
        return menge;
    }
    for (TDachFenster* f : fensterDesGesichts())
        if (f->Kombination == m->Kombination)
            menge.push_back(f);
    // A window that is not yet on the face is missed by the loop above and is added here.
    if (std::find(menge.begin(), menge.end(), m) == menge.end())
        menge.push_back(m);
    return menge;
}

void TAnordnung::verschiebeMenge(const std::vector<TDachFenster*>& menge, double dx, double dy)
{
    for (TDachFenster* f : menge)
        f->Verschieben(dx, dy, 0);
    // A proposal's combination is not regrouped while it is dragged, so its frame has to follow
    // the windows. Placed groups are rebuilt in Loslassen instead.
    if (BewegteKombination && !menge.empty())
        if (TEindeckKombination* k = static_cast<TDachFenster*>(menge.front())->Kombination)
            k->Verschieben(dx, dy, 0);
}

// Tests a window against the flat roof face. Elements with Elementart 4 are exempt, and without an
// outline or a face nothing counts as outside.
bool TAnordnung::Aussen(TDachFenster* e)
{
    auto* z = dynamic_cast<TZusatzElement*>(e);
    if (z && z->Elementart == 4)
        return false;
    TFlaeche* u = Umriss(e);
    if (!u || !FlacheDachflaeche)
        return false;
    for (int i = 0; i < u->Count(); ++i)
        if (const TPunkt* p = u->Punkt(i); p && !FlacheDachflaeche->PunktInFlaeche(p->GetPosition(), false))
            return true;
    // A window can have all its corners on the face and still cover an opening, so the corners of
    // each opening are tested against the outline as well.
    if (FlacheDachflaeche->Fehlflaechen)
        for (TFlaeche* loch : FlaechenIn(*FlacheDachflaeche->Fehlflaechen))
            for (int i = 0; i < loch->Count(); ++i)
                if (const TPunkt* p = loch->Punkt(i); p && u->PunktImInneren(p->GetPosition(), false))
                    return true;
    return false;
}

void TAnordnung::aussenTest(const std::vector<TDachFenster*>& menge)
{
    std::vector<TDachFenster*> pruefen = menge;
    if (pruefen.empty() && BewegteKombination) {
        TCADBase& liste = *BewegteKombination->Dachfensterliste;
        for (int i = 0; i < liste.Count(); ++i)
            pruefen.push_back(static_cast<TDachFenster*>(liste.Child(i)));
    }
    for (TDachFenster* e : pruefen)
        if (Aussen(e)) {
            // One report is enough. The text depends on the size of the moved set, so a window
            // with attached parts gets the wording for a combination.
            melde(menge.size() == 1 ? anordnungsmeldung::AussenEins : anordnungsmeldung::AussenKombi);
            return;
        }
}

void TAnordnung::pruefeAbstandEins(TDachFenster* a, TDachFenster* c)
{
    if (UngueltigePosition || c == BewegtesFenster)
        return;
    const TBox b1 = Umrissbox(a);
    TBox b2 = Umrissbox(c);
    // The neighbour's box grows by 0.4 m sideways and 0.5 m up and down. The check applies once a
    // corner of the moved box falls inside; windows further apart may have any distance.
    b2.minX -= 0.4, b2.maxX += 0.4, b2.minY -= 0.5, b2.maxY += 0.5;
    const auto zwischenX = [&](double x) { return x > b2.minX && x < b2.maxX; };
    const auto zwischenY = [&](double y) { return y > b2.minY && y < b2.maxY; };
    if (!((zwischenX(b1.maxX) || zwischenX(b1.minX)) && (zwischenY(b1.maxY) || zwischenY(b1.minY))))
        return;
    // One matching gap of the four is enough. Side by side, 0.12 m gives 120 and passes, while
    // 0.20 m gives 200 and is reported unless another gap matches. At the rim, 0.3998 m is still
    // inside the zone but rounds to 400 and passes.
    for (double wert : {std::abs(b1.maxX - b2.minX), std::abs(b2.maxX - b1.minX), std::abs(b1.maxY - b2.minY),
                        std::abs(b1.minY - b2.maxY)})
        if (imMm(wert, {18, 100, 120, 140, 160, 250, 400, 500}))
            return;
    melde(anordnungsmeldung::Abstand);
}

void TAnordnung::PruefeAbstand(TDachFenster* c)
{
    if (UngueltigePosition || !c)
        return;
    if (BewegteKombination) {
        TCADBase& liste = *BewegteKombination->Dachfensterliste;
        for (int i = 0; i < liste.Count(); ++i)
            pruefeAbstandEins(static_cast<TDachFenster*>(liste.Child(i)), c);
        return;
    }
    const auto menge = Bewegungsmenge();
    // Members of the moved set keep their distances to each other and are not measured.
    if (std::find(menge.begin(), menge.end(), c) != menge.end())
        return;
    for (TDachFenster* a : menge)
        pruefeAbstandEins(a, c);
    if (BewegtesFenster)
        pruefeAbstandEins(BewegtesFenster, c);
}

// Finds out which sides of w are occupied. The moved window and additional elements do not count
// as neighbours.
TAnordnung::TNachbarn TAnordnung::ZaehleNachbarn(TDachFenster* w)
{
    TNachbarn n;
    TBox b = Umrissbox(w);
    // Grown by the largest offered distances, 16 cm sideways and 25 cm up and down, so that each
    // regular neighbour reaches in.
    b.minX -= 0.16, b.maxX += 0.16, b.minY -= 0.25, b.maxY += 0.25;
    const auto drin = [&](const RPunkt& p) {
        return p.X >= b.minX && p.X <= b.maxX && p.Y >= b.minY && p.Y <= b.maxY;
    };
    TDachFenster* einziger = nullptr;
    for (TDachFenster* x : fensterDesGesichts()) {
        if (x == w || x == BewegtesFenster || istElement(x))
            continue;
        const RPunkt e[4] = {Ecke(x, 0), Ecke(x, 1), Ecke(x, 2), Ecke(x, 3)};
        bool nachbar = true;
        // A neighbour is recognised by the edge that lies inside the grown box: if its left edge,
        // corners 0 and 1, is inside, it stands to the right of w. The chain counts each window
        // once.
        if (drin(e[0]) && drin(e[1]))
            n.Rechts = true;
        else if (drin(e[1]) && drin(e[2]))
            n.Unten = true;
        else if (drin(e[2]) && drin(e[3]))
            n.Links = true;
        else if (drin(e[3]) && drin(e[0]))
            n.Oben = true;
        else
            nachbar = false;
        if (nachbar) {
            ++n.Anzahl;
            einziger = x;
        }
    }
    // A twin consists of exactly two windows, so the narrow gap is looked for when there is a
    // single neighbour, on either side of w.
    if (n.Anzahl == 1)
        n.Zwilling = nahe(abstand(Ecke(einziger, 0), Ecke(w, 3)), Zwillingsabstand)
                     || nahe(abstand(Ecke(einziger, 3), Ecke(w, 0)), Zwillingsabstand);
    return n;
}

// Tests whether the moved window can dock to the placed window w. True means that dx and dy hold
// the remaining shift. False means either no contact or a refusal, which UngueltigePosition tells
// apart.
bool TAnordnung::PruefeKombinieren(TDachFenster* w, double& dx, double& dy)
{
    using namespace anordnungsmeldung;
    dx = dy = 0;
    TDachFenster* m = BewegtesFenster;
    if (!m || !w || w == m || istElement(w))
        return false;
    const auto menge = Bewegungsmenge();
    if (std::find(menge.begin(), menge.end(), w) != menge.end())
        return false;
    // The boxes of the outlines: a building's own box would reach its reference point.
    const TBox bm = Umrissbox(m), bw = Umrissbox(w);
    if (BoxenUeberschneiden({bm.minX, bm.minY, 0}, {bm.maxX, bm.maxY, 0}, {bw.minX, bw.minY, 0},
                            {bw.maxX, bw.maxY, 0})) {
        melde(Ueberlagert);
        return false;
    }
    // Windows with Aufkeilrahmen have a fixed gap of 16 cm, whatever is selected in the list.
    const double dH = m->GetAufkeilrahmen() ? 0.16 : HorzAbWert(HorzAbIndex);
    const double dV = VertAbWert(VertAbIndex);
    const TNachbarn nachbarn = ZaehleNachbarn(w);
    const RPunkt a{bw.minX - 0.5, bw.minY - 0.5, 0}, b{bw.minX - 0.5, bw.maxY + 0.5, 0}, d{bw.maxX + 0.5, bw.minY - 0.5, 0};
    // The lower right corner of the moved window is sampled in a zone reaching 0.5 m around w.
    // Upper right docks above w and lower left docks to its left; the other two quarters do not
    // dock.
    const RPunkt r = Ecke(m, 3);
    const int q = Quadrant(r, a, b, d);
    if (q == 0)
        return false;
    // A twin takes no third window.
    if (nachbarn.Zwilling) {
        melde(ZwillingZwei);
        return false;
    }
    const QString gm = groesseVon(m), gw = groesseVon(w);
    bool gefangen = false;
    if (q == 1 && !nachbarn.Oben) {
        if (m->GetAufkeilrahmen() || w->GetAufkeilrahmen())
            melde(AufkeilUeber);
        else if (Breitenklasse(gm) != Breitenklasse(gw))
            melde(GleicheBreite);
        else {
            // Docks above with the right edges aligned. If w has its upper right corner at (1.0,
            // 1.4), dV is 0.10 and r is (0.9, 1.55), then dx is 0.10 and dy is 1.4 - 1.55 + 0.10 =
            // -0.05.
            dx = Ecke(w, 3).X - r.X;
            dy = Ecke(w, 2).Y - r.Y + dV;
            gefangen = true;
        }
    } else if (q == 3 && !nachbarn.Links) {
        const bool zwillingsabstand = nahe(BlendrahmenabstandNeben, Zwillingsabstand);
        if (istKleineGroesse(gm) && zwillingsabstand)
            melde(KleinerZwilling);
        else if (w->Kombination && w->Kombination->Fensteranzahl() > 1 && zwillingsabstand)
            melde(ZwillingZwei);
        else if (m->GetAufkeilrahmen() != w->GetAufkeilrahmen())
            melde(AufkeilGemischt);
        else if (Laengenklasse(gm) != Laengenklasse(gw))
            melde(GleicheLaenge);
        else {
            // Docks to the left with the lower edges aligned. If w starts at (0, 0), dH is 0.12
            // and r is (-0.2, 0.05), then dx is 0.08 and dy is -0.05, leaving a gap of 0.12.
            dx = Ecke(w, 0).X - r.X - dH;
            dy = Ecke(w, 0).Y - r.Y;
            gefangen = true;
        }
    }
    if (gefangen && !UngueltigePosition) {
        // Windows are joined when both or neither carry something above, and two additional
        // elements there must be of the same kind.
        auto* om = dynamic_cast<TZusatzElement*>(m->Oben);
        auto* ow = dynamic_cast<TZusatzElement*>(w->Oben);
        if ((bool(m->Oben) != bool(w->Oben)) || (om && ow && om->Elementart != ow->Elementart)) {
            melde(ZusatzOben);
            gefangen = false;
        }
    }
    if (gefangen && !UngueltigePosition && m->Kombination && m->Kombination->Kombityp() == ktZwilling) {
        melde(ZwillingAndere);
        gefangen = false;
    }
    return gefangen && !UngueltigePosition;
}

// Finds the shift that brings the lower right corner of the moved window to the same corner of the
// nearest tile. Returns false with a zero shift when there is no grid or no cell with four
// corners.
bool TAnordnung::Rasterfang(double& dx, double& dy)
{
    dx = dy = 0;
    if (!FlacheGebaeudeflaeche || !FlacheGebaeudeflaeche->HasVerlegeraster() || !BewegtesFenster)
        return false;
    TVerlegeraster* raster = FlacheGebaeudeflaeche->GetVerlegeraster();
    // The tiles: the list of the grid whose entries are cells with corners.
    TCADBase* zellen = raster ? raster->Liste(TVerlegeraster::Ziegel) : nullptr;
    if (!zellen)
        return false;
    const RPunkt r = Ecke(BewegtesFenster, 3);
    double best = 1e300;
    RPunkt ziel;
    for (TFlaeche* z : FlaechenIn(*zellen)) {
        if (z->Count() < 4 || !z->Punkt(3))
            continue;
        const RPunkt p = z->Punkt(3)->GetPosition();
        const double d = abstand(p, r);
        if (d < best) {
            best = d;
            ziel = p;
        }
    }
    if (best == 1e300)
        return false;
    dx = ziel.X - r.X;
    // Rasterversatz is in centimetres and positions are in metres: a value of 5 raises the window
    // by 0.05 m above the tile's corner.
    dy = ziel.Y - r.Y + Rasterversatz / 100.0;
    return true;
}

// Takes an absolute target for the lower right corner. Docking or the grid may then move the
// window on from there.
void TAnordnung::BewegeNach(const RPunkt& bezug)
{
    if (!BewegtesFenster)
        return;
    const RPunkt r = Ecke(BewegtesFenster, 3);
    Bewege(bezug.X - r.X, bezug.Y - r.Y);
}

// Moves the set first and judges it afterwards, so all checks see the new position. Docking is
// tried before the edge, distance and grid checks, because a docked window gets its distance from
// the docking itself.
void TAnordnung::Bewege(double dx, double dy)
{
    TDachFenster* m = BewegtesFenster;
    UngueltigePosition = false;
    Meldung.clear();
    if (!m)
        return;
    const auto menge = Bewegungsmenge();
    for (TDachFenster* f : menge)
        f->SetSelected(false);
    // Windows with a facade element keep their height, so a drag moves them sideways only.
    const bool fassade = HatFassadenelement(m);
    if (fassade)
        dy = 0;
    verschiebeMenge(menge, dx, dy);
    TDachFenster* partner = nullptr;
    double sx = 0, sy = 0;
    // The first window that accepts or refuses ends the search; its message is not overwritten by
    // a later one.
    for (TDachFenster* w : fensterDesGesichts()) {
        if (PruefeKombinieren(w, sx, sy)) {
            partner = w;
            break;
        }
        if (UngueltigePosition)
            break;
    }
    // A refused window stays where it was dragged. The next call clears the message and judges the
    // new position.
    if (UngueltigePosition)
        return;
    if (!partner || !(KombiMoeglich || ZwillingMoeglich)) {
        aussenTest(menge);
        for (TDachFenster* c : fensterDesGesichts()) {
            if (UngueltigePosition)
                break;
            PruefeAbstand(c);
        }
        double rx = 0, ry = 0;
        if (!UngueltigePosition && VRFang && Rasterfang(rx, ry))
            verschiebeMenge(menge, rx, fassade ? 0 : ry);
    } else {
        verschiebeMenge(menge, sx, sy);
        aussenTest(menge);
    }
}

// Puts down a waiting window or proposal and returns true; otherwise it takes the window that was
// hit in hand and returns false. An invalid position blocks both.
bool TAnordnung::Druecken(TDachFenster* getroffen)
{
    if (UngueltigePosition)
        return false;
    TDachFenster* m = BewegtesFenster;
    bool gesetzt = false;
    if (m && !Platziert(m) && Objekte) {
        if (BewegteKombination) {
            TCADBase& vorlagen = *BewegteKombination->Dachfensterliste;
            for (int i = 0; i < vorlagen.Count(); ++i) {
                auto* t = static_cast<TDachFenster*>(vorlagen.Child(i));
                // The windows of a proposal are templates and stay in it. For each, the next
                // waiting window moves to the template's lower left corner, so the proposal can be
                // offered again if enough windows remain.
                const auto it = std::find_if(Positionen.begin(), Positionen.end(),
                                             [](const TPosten& p) { return p.Fenster; });
                if (it == Positionen.end())
                    break;
                TDachFenster* x = it->Fenster;
                const RPunkt von = Ecke(x, 0), nach = Ecke(t, 0);
                x->Verschieben(nach.X - von.X, nach.Y - von.Y, 0);
                // Taken out of the waiting list before it joins the face, so a window sits in one
                // list at a time.
                m_ungesetzt->Extract(x);
                Objekte->Add(x);
                Positionen.erase(it);
            }
        } else {
            std::erase_if(Positionen, [m](const TPosten& p) { return p.Fenster == m; });
            m_ungesetzt->Extract(m);
            Objekte->Add(m);
        }
        gesetzt = true;
        // Both pointers are cleared before entferneZuGrosseVorschlaege runs, as it may delete the
        // proposal that was just in hand.
        BewegteKombination = nullptr;
        BewegtesFenster = nullptr;
        BildeEindeckkombinationen();
        entferneZuGrosseVorschlaege();
        // The next entry is taken in hand at once, so windows can be set one after another. If two
        // of three were placed, proposals for two go and the last window follows.
        StarteAusPosition(Positionen.empty() ? -1 : 0);
        if (Positionen.empty()) {
            BewegtesFenster = nullptr;
            BewegteKombination = nullptr;
        }
        return true;
    }
    BewegtesFenster = getroffen;
    BewegteKombination = nullptr;
    if (!MoveOneWindow)
        KombinationBewegen = true;
    if (gesetzt)
        BewegtesFenster = nullptr;
    // Dragging a combination uses its lower right window, whichever member was hit.
    if (BewegtesFenster && KombinationBewegen)
        BewegtesFenster = Griff(BewegtesFenster);
    return false;
}

// Returns the lowest member of the combination and, at equal height, the one furthest right, so
// that corner 3 of the result is the group's reference corner. A window without a combination is
// its own handle.
TDachFenster* TAnordnung::Griff(TDachFenster* fenster)
{
    if (!fenster || !fenster->Kombination)
        return fenster;
    TDachFenster* griff = fenster;
    for (TDachFenster* f : fensterDesGesichts()) {
        if (f->Kombination != fenster->Kombination)
            continue;
        const RPunkt p = Ecke(f, 3), g = Ecke(griff, 3);
        if (p.Y < g.Y - Gleich || (nahe(p.Y, g.Y) && p.X > g.X))
            griff = f;
    }
    return griff;
}

// Cancels a proposal in hand; its entry stays in Positionen. For a single window it returns false
// and changes nothing.
bool TAnordnung::RechtsDruecken()
{
    if (!BewegteKombination)
        return false;
    BewegtesFenster = nullptr;
    BewegteKombination = nullptr;
    UngueltigePosition = false;
    Meldung.clear();
    return true;
}

void TAnordnung::Loslassen()
{
    // While the position is invalid the window stays in hand, so it cannot be left in a forbidden
    // place.
    if (UngueltigePosition)
        return;
    BewegtesFenster = nullptr;
    KombinationBewegen = false;
    BewegteKombination = nullptr;
    // The move may have joined or parted windows, so all groups of the face are formed anew.
    BildeEindeckkombinationen();
}

// --- combinations ---------------------------------------------------------------------------

bool TAnordnung::SindBenachbart(TDachFenster* x, TDachFenster* p)
{
    const RPunkt x0 = Ecke(x, 0), x1 = Ecke(x, 1), x3 = Ecke(x, 3);
    const RPunkt p0 = Ecke(p, 0), p1 = Ecke(p, 1), p3 = Ecke(p, 3);
    // The four cases are p to the right, above, below and to the left of x. The limits are the
    // largest offered distances of 16 and 25 cm plus 1 mm for rounding. The edges must also line
    // up: with x ending at (1.0, 0), a window starting at (1.12, 0) is a neighbour, one at (1.12,
    // 0.05) is not.
    return (nahe(x3.Y, p0.Y) && abstand(x3, p0) <= 0.161) || (nahe(x1.X, p0.X) && abstand(x1, p0) <= 0.251)
           || (nahe(x0.X, p1.X) && abstand(x0, p1) <= 0.251) || (nahe(x0.Y, p3.Y) && abstand(x0, p3) <= 0.161);
}

// The column is the rank of the window's left edge among the distinct left edges of the group,
// counted from 1. Edges at 0, 0.9 and 1.8 give columns 1, 2 and 3.
int TAnordnung::Spaltennummer(const std::vector<TDachFenster*>& gruppe, TDachFenster* fenster)
{
    std::vector<double> werte;
    for (TDachFenster* f : gruppe) {
        const double x = Ecke(f, 0).X;
        if (std::none_of(werte.begin(), werte.end(), [x](double w) { return nahe(w, x); }))
            werte.push_back(x);
    }
    std::stable_sort(werte.begin(), werte.end(),
                     [](double a, double b) { return vergleicheLage({a, 0, 0}, {b, 0, 0}) < 0; });
    const double x = Ecke(fenster, 0).X;
    for (size_t i = 0; i < werte.size(); ++i)
        if (nahe(werte[i], x))
            return int(i) + 1;
    return 1;
}

// Turns one group of windows into a combination with rows and columns and links both ways. The
// group must not be empty. The caller adds the result to a list that keeps it.
TEindeckKombination* TAnordnung::baueEindeckkombination(std::vector<TDachFenster*> gruppe)
{
    std::stable_sort(gruppe.begin(), gruppe.end(), [](TDachFenster* a, TDachFenster* b) {
        return vergleicheLage(Ecke(a, 0), Ecke(b, 0)) < 0;
    });
    // After sorting, the left window of a pair comes first, so its lower right corner is compared
    // with the lower left corner of the second.
    const bool zwilling = gruppe.size() == 2 && nahe(abstand(Ecke(gruppe[0], 3), Ecke(gruppe[1], 0)), Zwillingsabstand);
    auto* k = new TEindeckKombination(zwilling ? Zwillingsabstand : BlendrahmenabstandNeben, BlendrahmenabstandUeber);
    LebendeKombinationen.push_back(k);
    // The combination reports its own release, so LebendeKombinationen and the windows hold no
    // stale pointers.
    k->BeimFreigeben = [this](TEindeckKombination* freigegeben) { vergiss(freigegeben); };
    int zeile = 1;
    for (size_t i = 0; i < gruppe.size(); ++i) {
        TDachFenster* f = gruppe[i];
        // Columns and rows beyond the fixed grid of the combination are held at its last cell.
        const int spalte = std::min(Spaltennummer(gruppe, f), TEindeckKombination::Raster);
        const int z = std::min(zeile, TEindeckKombination::Raster);
        k->SetzeSpaltenbreite(spalte, abstand(Ecke(f, 0), Ecke(f, 3)));
        k->SetzeZeilenhoehe(z, abstand(Ecke(f, 0), Ecke(f, 1)));
        // Laid out once all cells are in: rows and columns without a cell would take the standard size.
        if (TEindeckrahmen* zelle = k->SetzeFenster(spalte, z)) {
            zelle->Fenster = f;
            f->Zelle = zelle;
        }
        f->Kombination = k;
        // Attached parts get the same combination, which is how Bewegungsmenge finds them when the
        // group is dragged.
        if (f->Oben)
            f->Oben->Kombination = k;
        int schritte = 0;
        for (TDachFenster* u = f->Unten; u && schritte < 64; u = u->Unten, ++schritte)
            u->Kombination = k;
        // Relies on the sorting by rows: as soon as the next lower edge differs, a new row begins.
        if (i + 1 < gruppe.size() && !nahe(Ecke(f, 0).Y, Ecke(gruppe[i + 1], 0).Y))
            ++zeile;
    }
    k->Anordnen();
    const RPunkt ursprung = k->Kasten(1, 1)->Ursprung->GetPosition();
    const RPunkt erste = Ecke(gruppe.front(), 0);
    k->Berechne();
    // The layout was made in the combination's own coordinates; this brings it to the first window
    // of the group.
    k->VerschiebenVektor(RPunkt{erste.X - ursprung.X, erste.Y - ursprung.Y, 0});
    for (int i = 0; i < k->Count(); ++i)
        if (TEindeckrahmen* zelle = k->Rahmen(i); zelle && zelle->Fenster)
            for (int e = 0; e < 4 && e < zelle->Count(); ++e)
                zelle->Punkt(e)->SetPosition(Ecke(zelle->Fenster, e));
    k->Berechne();
    return k;
}

// Without a list it regroups the whole face, stores the groups in Eindeckkombinationen and returns
// null. With a list it leaves the face alone and returns the last group formed, which the caller
// has to store.
TEindeckKombination* TAnordnung::BildeEindeckkombinationen(TCADBase* liste)
{
    std::vector<TDachFenster*> offen;
    if (!liste) {
        for (TDachFenster* f : fensterDesGesichts()) {
            f->Kombination = nullptr;
            f->Zelle = nullptr;
        }
        Eindeckkombinationen = std::make_unique<TCADBase>();
        for (TDachFenster* f : fensterDesGesichts())
            if (!istElement(f))
                offen.push_back(f);
    } else {
        for (int i = 0; i < liste->Count(); ++i)
            if (auto* f = dynamic_cast<TDachFenster*>(liste->Child(i)); f && !istElement(f))
                offen.push_back(f);
    }
    TEindeckKombination* letzte = nullptr;
    while (!offen.empty()) {
        std::vector<TDachFenster*> gruppe{offen.front()};
        offen.erase(offen.begin());
        // The group grows until a pass finds no further neighbour. In a row A, B, C, where A and C
        // are too far apart, B joins through A and C then joins through B.
        for (bool weiter = true; weiter;) {
            weiter = false;
            for (auto it = offen.begin(); it != offen.end() && !weiter; ++it)
                for (TDachFenster* p : gruppe)
                    if (SindBenachbart(*it, p)) {
                        gruppe.push_back(*it);
                        offen.erase(it);
                        weiter = true;
                        break;
                    }
        }
        letzte = baueEindeckkombination(gruppe);
        if (!liste)
            Eindeckkombinationen->Add(letzte);
    }
    return liste ? letzte : nullptr;
}

// Returns the index really used, which can differ from the one asked for, so the selection can be
// brought into line.
int TAnordnung::HorzAbChange(int index, TOrviaFenster* w)
{
    const auto ersterVorschlag = [this]() -> TSelItem* {
        for (const TPosten& p : Positionen)
            if (p.Vorschlag)
                return p.Vorschlag;
        return nullptr;
    };
    if (index == 0) {
        TSelItem* v = ersterVorschlag();
        TOrviaFenster* fw = v ? v->Katalogfenster : nullptr;
        // The twin distance is replaced by 10 cm when twins are not allowed or the first proposal
        // has a small size: index 0 with C02 becomes 1.
        if (!ZwillingMoeglich || (fw && istKleineGroesse(fw->Groesse)))
            index = 1;
    }
    HorzAbIndex = index;
    if (index >= 0 && index < 5)
        BlendrahmenabstandNeben = HorzAbWert(index);
    // The distance must be set before this call, because the new proposals' combinations are built
    // with it. A proposal in hand is dropped on the way.
    SchlageKombinationenVor(w);
    return index;
}

void TAnordnung::VertAbChange(int index, TOrviaFenster* w)
{
    VertAbIndex = index;
    BlendrahmenabstandUeber = VertAbWert(index);
    SchlageKombinationenVor(w);
}

// Describes what can be changed at a window. The solar entries do not need a group; the distances
// need a cell with a neighbour above or to the right. Additional elements get the default menu.
TAbstandsmenue TAnordnung::Kontextmenue(TDachFenster* ziel)
{
    TAbstandsmenue menue;
    if (!ziel || istElement(ziel))
        return menue;
    auto* daten = dynamic_cast<TOrviaFenster*>(ziel->Fensterdaten);
    menue.SolarSichtbar = daten && daten->PassenderEintrag;
    menue.SolarAn = ziel->PlanerPosition && ziel->PlanerPosition->MitSolar;
    TEindeckKombination* k = ziel->Kombination;
    TEindeckrahmen* z = ziel->Zelle;
    if (!k || !z)
        return menue;
    menue.Uebereinander = k->HatZelleOben(z->Spalte, z->Zeile);
    menue.Nebeneinander = k->HatZelleRechts(z->Spalte, z->Zeile);
    menue.Blendrahmenabstaende = menue.Uebereinander || menue.Nebeneinander;
    if (menue.Uebereinander) {
        TDachFenster* oben = k->Zelle(z->Spalte, z->Zeile + 1)->Fenster;
        // The value -1 stands for no window there and lies far from any positive tag. Tags are
        // millimetres, so tag 250 is compared with 0.25 m.
        const double d = oben ? abstand(Ecke(ziel, 1), Ecke(oben, 0)) : -1;
        for (auto& e : menue.Ueber)
            e.Markiert = nahe(d, e.Tag / 1000.0);
    }
    if (menue.Nebeneinander) {
        TDachFenster* rechts = k->Zelle(z->Spalte + 1, z->Zeile)->Fenster;
        // With Aufkeilrahmen the gap is fixed: all entries are disabled and 160 is marked.
        if (ziel->GetAufkeilrahmen()) {
            for (auto& e : menue.Neben) {
                e.Aktiv = false;
                e.Markiert = e.Tag == 160;
            }
            return menue;
        }
        auto* unten = dynamic_cast<TZusatzElement*>(ziel->Unten);
        // The first entry is open to a pair of equal windows that are not of a small size and have
        // nothing above. The rules must allow twins, and an element with Elementart 3 below rules
        // it out.
        menue.Neben[0].Aktiv = !istKleineGroesse(groesseVon(ziel)) && k->Fensteranzahl() == 2 && !ziel->Oben
                               && rechts && groesseVon(rechts) == groesseVon(ziel) && ZwillingMoeglich
                               && !(unten && unten->Elementart == 3);
        const double d = rechts ? abstand(Ecke(ziel, 3), Ecke(rechts, 0)) : -1;
        for (auto& e : menue.Neben)
            e.Markiert = nahe(d, e.Tag / 1000.0);
    }
    return menue;
}

void TAnordnung::SetzeBlendrahmenabstandNebeneinander(TDachFenster* ziel, int tag)
{
    // The tag is in millimetres. The distance is remembered for later groups even if this window
    // has no neighbour to the right.
    BlendrahmenabstandNeben = tag / 1000.0;
    if (!ziel || !ziel->Kombination || !ziel->Zelle)
        return;
    TEindeckKombination* k = ziel->Kombination;
    const int i = ziel->Zelle->Spalte, r = ziel->Zelle->Zeile;
    TEindeckrahmen* rechts = k->Zelle(i + 1, r);
    if (!rechts || !rechts->Fenster)
        return;
    const double luecke = abstand(Ecke(ziel, 3), Ecke(rechts->Fenster, 0));
    // The difference is what has to be moved: a gap of 0.12 m and tag 160 give 0.04 m to the
    // right, and a smaller tag gives a negative shift.
    const double d = BlendrahmenabstandNeben - luecke;
    std::vector<TDachFenster*> menge;
    // All rows of every column to the right move, not just the neighbour, so that cassettes keep
    // their columns aligned.
    for (int c = i + 1; c <= TEindeckKombination::Raster; ++c)
        for (int z = 1; z <= TEindeckKombination::Raster; ++z)
            if (TEindeckrahmen* zelle = k->Zelle(c, z); zelle && zelle->Fenster)
                fensterMitKette(zelle->Fenster, menge);
    for (TDachFenster* f : menge)
        f->Verschieben(d, 0, 0);
    // Regrouping replaces the combination, so k and its cells must not be used after this.
    BildeEindeckkombinationen();
}

void TAnordnung::SetzeBlendrahmenabstandUebereinander(TDachFenster* ziel, int tag)
{
    BlendrahmenabstandUeber = tag / 1000.0;
    if (!ziel || !ziel->Kombination || !ziel->Zelle)
        return;
    TEindeckKombination* k = ziel->Kombination;
    const int i = ziel->Zelle->Spalte, r = ziel->Zelle->Zeile;
    TEindeckrahmen* oben = k->Zelle(i, r + 1);
    if (!oben || !oben->Fenster)
        return;
    const double d = BlendrahmenabstandUeber - abstand(Ecke(ziel, 1), Ecke(oben->Fenster, 0));
    std::vector<TDachFenster*> menge;
    // All columns of every row above move together. From 0.10 m to tag 250 they rise by 0.15 m.
    for (int z = r + 1; z <= TEindeckKombination::Raster; ++z)
        for (int c = 1; c <= TEindeckKombination::Raster; ++c)
            if (TEindeckrahmen* zelle = k->Zelle(c, z); zelle && zelle->Fenster) {
                menge.push_back(zelle->Fenster);
                if (zelle->Fenster->Oben)
                    menge.push_back(zelle->Fenster->Oben);
            }
    for (TDachFenster* f : menge)
        f->Verschieben(0, d, 0);
    BildeEindeckkombinationen();
}

// Detaches the model from its combinations without deleting them; the lists that hold them do
// that. After this, no release calls back into the model.
void TAnordnung::LoeseKombinationen()
{
    for (TEindeckKombination* k : LebendeKombinationen)
        k->BeimFreigeben = nullptr;
    LebendeKombinationen.clear();
}
