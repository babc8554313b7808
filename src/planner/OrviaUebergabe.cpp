/*
 * Hands the finished window planning over to the project: flashings and accessories are looked up
 * by article number, combinations become project combinations with cut-outs in roof and wall, and
 * the selection is stored in the room. Uebergeben runs the whole and keeps two phases apart:
 * look-ups that may throw fill local plans first, and only then do the project and the list
 * change. The later steps depend on their order, since windows move from the face's list into
 * combinations, whose outlines are then cut into the faces. SpeichereAuswahl finally numbers items
 * and windows alike, which ties them together when the room is opened again. LvPositionen reads
 * the stored selection and turns it into LV positions.
 */
#include "planner/OrviaUebergabe.h"

#include "building/Dachfenster.h"
#include "building/Raumliste.h"
#include "cad/Flaeche.h"
#include "cad/Verlegeraster.h"
#include "datapool/vubPosition.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/cadfunctions.h"
#include "planner/Fensteranordnung.h"
#include "planner/OrviaPlanung.h"
#include "planner/Positionen.h"
#include "planner/orvia.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace orviauebergabe {

// Owns the positions that Elementposition makes. Selection items are built from plain pointers to
// them; these stay valid while the vector grows, because only the unique_ptrs move, but not after
// an entry is removed.
std::vector<std::unique_ptr<TOrviaPosition>> Elementpositionen;

namespace {

int Zentimeter(double meter)
{
    // Rounds instead of cutting off: a distance that comes out as 0.1199999 m must give 12, not
    // 11, or GeheReihe1 would refuse it.
    return int(std::lround(meter * 100));
}

double Strecke(const RPunkt& a, const RPunkt& b)
{
    return std::hypot(b.X - a.X, b.Y - a.Y, b.Z - a.Z);
}

const TZusatzElement* AlsElement(const TDachFenster* f)
{
    return dynamic_cast<const TZusatzElement*>(f);
}

int Art(const TDachFenster* f)
{
    // Gives -1 for null as well as for a plain window, so callers can compare the kind without a
    // null check of their own.
    const TZusatzElement* z = AlsElement(f);
    return z ? z->Elementart : -1;
}

bool Haelt(const TSelItem& s, const TDachFenster* f)
{
    return s.Dachfensterliste->IndexOf(const_cast<TDachFenster*>(f)) >= 0;
}

QString Deckungskuerzel(int eindeckung, const char* w, const char* s, const char* l, const char* e)
{
    // A null text for l or e means that the caller has no code for that covering. It gives an
    // empty string, as an unknown covering does.
    switch (eindeckung) {
    case emZiegel:
    case emZiegelHoch:
        return QLatin1String(w);
    case emSchieferStehfalz:
        return QLatin1String(s);
    case emSchieferSchicht:
        return l ? QLatin1String(l) : QString();
    case emMetall:
        return e ? QLatin1String(e) : QString();
    default:
        return {};
    }
}

} // namespace

TBase* Zubehoerzweig()
{
    TBase* wurzel = Fensterdaten.get();
    // Follows fixed positions in the catalogue tree: first child, its third child, then that one's
    // first child. A gap on the way gives null, which SucheArtikel takes as nothing found.
    TBase* a = wurzel ? wurzel->Eintrag(0) : nullptr;
    TBase* b = a ? a->Eintrag(2) : nullptr;
    return b ? b->Eintrag(0) : nullptr;
}

int Materialnummer(const QString& aussenabdeckung)
{
    // The first match wins, so the order of the tests counts: "Alu Color" contains both "col" and
    // "alu" and gives 8, not 0. The number becomes a part of the article codes.
    const QString t = aussenabdeckung.toLower();
    if (t.contains(QLatin1String("col")))
        return 8;
    if (t.contains(QLatin1String("kup")))
        return 1;
    if (t.contains(QLatin1String("tit")))
        return 3;
    if (t.contains(QLatin1String("alu")))
        return 0;
    return -1;
}

TOrviaPosition* SucheArtikel(TBase* eintrag, const QString& code)
{
    if (!eintrag)
        return nullptr;
    if (auto* p = dynamic_cast<TOrviaPosition*>(eintrag)) {
        // One P at the end of the catalogue number is ignored, so "ABC 12P" is found by the code
        // "ABC 12". Apart from that the comparison is exact.
        QString nummer = p->ErsteArtikelnummer();
        if (nummer.endsWith(u'P') || nummer.endsWith(u'p'))
            nummer.chop(1);
        if (!nummer.isEmpty() && nummer == code)
            return p;
    }
    // An entry is tested before its children and the search goes depth first, so the first hit in
    // tree order is returned.
    for (int i = 0; i < eintrag->Count(); ++i)
        if (TOrviaPosition* p = SucheArtikel(eintrag->Eintrag(i), code))
            return p;
    return nullptr;
}

QString Elementnummer(const QString& rahmennummer, int element)
{
    QString n = rahmennummer;
    // The length checks leave a short number without the parts it cannot take. With twelve
    // characters, "ABC X12 3400" becomes "ABC W12 3494" for element 94. For 96 it is first "ABC
    // W12 3496", and then the last character but one goes: "ABC W12 346".
    if (n.size() >= 5)
        n[4] = u'W';
    if (n.size() >= 12)
        n.replace(10, 2, QString::number(element));
    if (element == 96 && n.size() >= 2)
        n.remove(n.size() - 2, 1);
    return n;
}

TReihe1 GeheReihe1(const TEindeckKombination& k)
{
    TReihe1 r;
    for (int spalte = 1; spalte <= TEindeckKombination::Raster; ++spalte) {
        TEindeckrahmen* zelle = k.Zelle(spalte, 1);
        if (!zelle) {
            // Empty slots before the first joint are passed over; once a joint was counted, a gap
            // ends the row.
            if (r.Fugen > 0)
                break;
            continue;
        }
        r.Letzte = zelle;
        TEindeckrahmen* rechts = k.Zelle(spalte + 1, 1);
        if (!rechts)
            continue;
        // A joint is a cell with a right neighbour. Three windows with gaps of 0.10 m and 0.14 m
        // give Fugen 2 and Klassen 1, 0, 1, 0.
        ++r.Fugen;
        r.Breiten += double(std::lround(Strecke(zelle->Ecke(0), zelle->Ecke(3))));
        const int cm = Zentimeter(Strecke(zelle->Ecke(3), rechts->Ecke(0)));
        if (cm < 2)
            throw Exception(Translate(QString::fromUtf8(UngueltigerAbstand)));
        // A gap of 2 cm is allowed and counts as a joint, but it belongs to no distance class.
        if (cm == 2)
            continue;
        if (cm != 10 && cm != 12 && cm != 14 && cm != 16)
            throw Exception(Translate(QString::fromUtf8(UngueltigerAbstand)));
        // Maps 10, 12, 14 and 16 cm to the indices 0 to 3; 14 gives (14 - 10) / 2 = 2. The test
        // above keeps other values away from the index.
        ++r.Klassen[size_t((cm - 10) / 2)];
    }
    return r;
}

std::vector<TDachFenster*> KetteUnten(const TDachFenster* fenster)
{
    std::vector<TDachFenster*> kette;
    // The window itself is not put in at the start. The search for repeats and the limit of 64 end
    // the walk even when the links run in a circle.
    for (TDachFenster* e = fenster ? fenster->Unten : nullptr; e && kette.size() < 64; e = e->Unten) {
        if (std::find(kette.begin(), kette.end(), e) != kette.end())
            break;
        kette.push_back(e);
    }
    return kette;
}

std::vector<TLvArtikel> Kombinationsartikel(const TEindeckKombination& k, int eindeckung, int m)
{
    std::vector<TLvArtikel> artikel;
    TBase* zweig = Zubehoerzweig();
    const auto nimm = [&](const QString& code, double menge) {
        if (code.isEmpty())
            return;
        // An accessory that the catalogue does not have is left out silently, unlike a missing
        // flashing, for which Uebergeben throws.
        if (TOrviaPosition* a = SucheArtikel(zweig, code))
            artikel.push_back({a, menge});
    };
    const QString mat = QString::number(m);
    const TReihe1 r = GeheReihe1(k);
    // Only a row with at least one joint gets these articles. The chain below its last cell stands
    // for the whole row.
    if (r.Fugen > 0 && r.Letzte) {
        const std::vector<TDachFenster*> kette = KetteUnten(r.Letzte->Fenster);
        // Bottom extensions: the chain's leading elements of kind 3.
        int unten = 0;
        while (unten < int(kette.size()) && Art(kette[size_t(unten)]) == 3)
            ++unten;
        if (unten > 0) {
            // With material 8 and tiles the full code is "JTW W34 0800". Its quantity is the
            // number of extensions in the chain.
            const QString vorsatz =
                eindeckung == emMetall ? QStringLiteral("JTE W34 0")
                                       : Deckungskuerzel(eindeckung, "JTW W34 0", "JTS W34 0", "JTL W34 0", nullptr);
            if (!vorsatz.isEmpty())
                nimm(vorsatz + mat + QStringLiteral("00"), unten);
            const QString fuge = QStringLiteral("JTX W34 ") + (eindeckung == emMetall ? u'E' : u'0') + mat;
            static const char* const klassen[] = {"00", "20", "40", "60"};
            // The index is the distance class of GeheReihe1, so the texts must stay in the order
            // 10, 12, 14, 16 cm. A 14 cm joint with material 8 and no metal covering gives "JTX
            // W34 0840".
            for (size_t i = 0; i < 4; ++i)
                if (r.Klassen[i] > 0)
                    nimm(fuge + QLatin1String(klassen[i]), r.Klassen[i]);
        }
        // The facade connection along row 1.
        if (!kette.empty() && Art(kette.back()) == 4) {
            // Metal has no code here, so the text is empty and no facade connection is added for
            // it.
            const QString vorsatz = Deckungskuerzel(eindeckung, "JRW X99 0", "JRS X99 0", "JRL X99 0", nullptr);
            if (!vorsatz.isEmpty())
                nimm(vorsatz + mat + QStringLiteral("00"),
                     16 * r.Klassen[3] + 14 * r.Klassen[2] + 12 * r.Klassen[1] + 10 * r.Klassen[0] + r.Breiten);
        }
    }
    // Top elements: the flashing of the element over the top cell of each column.
    for (int spalte = 1; spalte <= TEindeckKombination::Raster; ++spalte) {
        int zeile = 1;
        if (!k.Zelle(spalte, zeile))
            continue;
        // Climbs from row 1 to the highest cell reached without a gap. A column whose row 1 is
        // empty has been skipped, so the cell taken below exists.
        while (zeile < TEindeckKombination::Raster && k.HatZelleOben(spalte, zeile))
            ++zeile;
        TEindeckrahmen* oben = k.Zelle(spalte, zeile);
        TDachFenster* element = oben->Fenster ? oben->Fenster->Oben : nullptr;
        const int art = Art(element);
        // Only the kinds 0, 1 and 2 have a flashing here and become D, R and V in the code. No
        // element above, or a plain window, gives -1 and ends the column.
        if (art < 0 || art > 2)
            continue;
        QString code = Deckungskuerzel(eindeckung, "JKW ", "JKS ", nullptr, "JKE ");
        code += element->Fensterdaten ? element->Fensterdaten->Groesse : QString();
        code += u' ';
        code += QLatin1String(art == 0 ? "D" : art == 1 ? "R" : "V");
        code += mat + u'0';
        // The neighbours decide the end of the code: 7 for a cell that stands alone, 4 for the
        // left end, 5 for one in the middle, 6 for the right end. Only 4 and 5 have a neighbour on
        // the right and take the letter of the side distance as well.
        const bool links = k.HatZelleLinks(spalte, zeile), rechts = k.HatZelleRechts(spalte, zeile);
        if (!links && !rechts)
            code += u'7';
        else if (!links)
            code += u'4' + k.Seitenabstandsbuchstabe(spalte, zeile);
        else if (rechts)
            code += u'5' + k.Seitenabstandsbuchstabe(spalte, zeile);
        else
            code += u'6';
        nimm(code, 1);
    }
    return artikel;
}

void GruppiereEindeckrahmen(TEindeckKombination& k, int eindeckung, std::vector<std::unique_ptr<TSelItem>>& gruppen)
{
    // Two windows of a twin share one flashing, so a group that a twin opens starts with half a
    // piece for each window.
    const bool zwilling = k.Kombityp() == ktZwilling;
    for (int zeile = 1; zeile <= TEindeckKombination::Raster; ++zeile)
        for (int spalte = 1; spalte <= TEindeckKombination::Raster; ++spalte) {
            TEindeckrahmen* zelle = k.Zelle(spalte, zeile);
            if (!zelle)
                continue;
            const QString code = zelle->EindeckrahmenCode(eindeckung);
            // Groups are found by code, and the caller passes the same vector for all combinations
            // of a face. Equal flashings from different combinations therefore end up in one
            // group.
            auto it = std::find_if(gruppen.begin(), gruppen.end(),
                                   [&](const auto& g) { return g->Artikelnummer == code; });
            if (it == gruppen.end()) {
                gruppen.push_back(TSelItem::CreateLeer());
                gruppen.back()->Artikelnummer = code;
                if (zwilling)
                    gruppen.back()->Menge = 0.5;
                it = std::prev(gruppen.end());
            }
            // The group only refers to the windows. Uebergeben uses them to find the selection
            // items that the flashing belongs to.
            if (zelle->Fenster)
                (*it)->Dachfensterliste->Add(zelle->Fenster);
        }
}

TOrviaPosition* Elementposition(TOrviaPosition& rahmen, int element, qint32 teil)
{
    const QString nummer = Elementnummer(rahmen.ErsteArtikelnummer(), element);
    const QString name = Format(element == 94 ? QStringLiteral("94er Element zu Teil %s")
                                              : QStringLiteral("96er Element zu Teil %s"),
                                {QString::number(teil)});
    // A position with the same name and number is used again, so repeated hand-overs do not pile
    // up copies. The name carries the element and the part, as in "94er Element zu Teil 5".
    for (const auto& p : Elementpositionen)
        if (p->Name == name && p->ErsteArtikelnummer() == nummer)
            return p.get();
    auto p = std::make_unique<TOrviaPosition>(quint8(3));
    p->Name = name;
    p->Artikelnummer = rahmen.ErsteArtikelnummer();
    auto* zeile = new TKalk;
    zeile->Name = name;
    zeile->Preisbasis = 1;
    zeile->Mengeneinheit = element == 94 ? TranslateDefault(QStringLiteral("MengenEinheit_"), QStringLiteral("Stk"))
                                         : TranslateDefault(QStringLiteral("Mengeneinheit_Stk"), QStringLiteral("Stk"));
    zeile->Menge = 1;
    zeile->Verschnitt = 0;
    // The row gets the derived element number, while the position itself keeps the number of the
    // flashing it was made from.
    zeile->Artikelnummer = nummer;
    p->Kalkulation->Add(zeile);
    Elementpositionen.push_back(std::move(p));
    return Elementpositionen.back().get();
}

// --- project combinations -----------------------------------------------------------------

namespace {

RPunkt FensterEcke(const TDachFenster* f, int i)
{
    // The code below relies on this order of corners: 0 and 1 are the left edge from bottom to
    // top, 2 and 3 the right edge from top to bottom. The gap to the right neighbour thus runs
    // from corner 3 to its corner 0.
    return Ecke(const_cast<TDachFenster*>(f), i);
}

// The element below the window when it is a bottom extension.
TDachFenster* Verlaengerung(const TDachFenster* f)
{
    // A null window gives null, and Art copes with a window that has nothing below it.
    return f && Art(f->Unten) == 3 ? f->Unten : nullptr;
}

bool Gleich(const RPunkt& a, const RPunkt& b)
{
    return IsEqual(a.X, b.X) && IsEqual(a.Y, b.Y) && IsEqual(a.Z, b.Z);
}

// On the line through a and b: between them, or beyond one end (the tip
// of a spike the trace draws where it goes down and back up an edge).
bool AufGerade(const RPunkt& p, const RPunkt& a, const RPunkt& b)
{
    const double ux = b.X - a.X, uy = b.Y - a.Y, uz = b.Z - a.Z;
    const double vx = p.X - a.X, vy = p.Y - a.Y, vz = p.Z - a.Z;
    // The cross product of b - a and p - a is zero exactly when the three points lie on one line.
    // For a (0,0,0) and b (2,0,0), p (5,0,0) gives 0 and counts, while p (1,1,0) gives length 2
    // and does not.
    const double kx = uy * vz - uz * vy, ky = uz * vx - ux * vz, kz = ux * vy - uy * vx;
    return IsEqual(std::hypot(kx, ky, kz), 0);
}

// Drops every point that repeats a neighbour or lies on the straight line
// through them, until none is left to drop.
void Begradige(std::vector<RPunkt>& punkte)
{
    // Dropping a point makes new neighbours that may themselves be in line, so the passes repeat
    // until one changes nothing. Two points are always left alone.
    for (bool weiter = true; weiter && punkte.size() > 2;) {
        weiter = false;
        for (size_t i = 0; i < punkte.size() && punkte.size() > 2;) {
            const size_t n = punkte.size();
            const RPunkt& vor = punkte[(i + n - 1) % n];
            const RPunkt& nach = punkte[(i + 1) % n];
            // When both neighbours are the same point, the line between them has no direction and
            // the cross product would be zero for any point. That is why AufGerade is asked only
            // for different neighbours.
            if (Gleich(punkte[i], vor) || Gleich(punkte[i], nach) || (!Gleich(vor, nach) && AufGerade(punkte[i], vor, nach))) {
                // i stays where it is, because the next point has moved to this index and must be
                // tested too.
                punkte.erase(punkte.begin() + std::ptrdiff_t(i));
                weiter = true;
            } else
                ++i;
        }
    }
}

std::vector<RPunkt> Umrissrechteck(const TEindeckKombination& k)
{
    // The windows' rectangle in the plane of cell (1, 1)'s window: its
    // edges from corner 0 to 3 and from 0 to 1 give the directions.
    TEindeckrahmen* erste = k.Zelle(1, 1);
    if (!erste || !erste->Fenster)
        return {};
    const RPunkt o = FensterEcke(erste->Fenster, 0), a = FensterEcke(erste->Fenster, 3),
                 b = FensterEcke(erste->Fenster, 1);
    const double lu = Strecke(o, a), lv = Strecke(o, b);
    // An edge without length gives no direction, and the division below would fail.
    if (lu <= 0 || lv <= 0)
        return {};
    const RPunkt u{(a.X - o.X) / lu, (a.Y - o.Y) / lu, (a.Z - o.Z) / lu};
    const RPunkt v{(b.X - o.X) / lv, (b.Y - o.Y) / lv, (b.Z - o.Z) / lv};
    double minU = 1e13, maxU = -1e13, minV = 1e13, maxV = -1e13;
    for (int i = 0; i < k.Count(); ++i)
        if (TEindeckrahmen* z = k.Rahmen(i); z && z->Fenster)
            for (int e = 0; e < 4; ++e) {
                const RPunkt p = FensterEcke(z->Fenster, e);
                // The projections onto the two directions measure a corner along the width and the
                // height from o. Two windows from 0 to 0.8 and from 0.9 to 1.7 along u give a
                // rectangle 1.7 wide that covers the gap.
                const double du = (p.X - o.X) * u.X + (p.Y - o.Y) * u.Y + (p.Z - o.Z) * u.Z;
                const double dv = (p.X - o.X) * v.X + (p.Y - o.Y) * v.Y + (p.Z - o.Z) * v.Z;
                minU = std::min(minU, du);
                maxU = std::max(maxU, du);
                minV = std::min(minV, dv);
                maxV = std::max(maxV, dv);
            }
    const auto p = [&](double du, double dv) {
        return RPunkt{o.X + u.X * du + v.X * dv, o.Y + u.Y * du + v.Y * dv, o.Z + u.Z * du + v.Z * dv};
    };
    // The corners come in the order of a window's own corners 0 to 3, the same way round as the
    // traced outline.
    return {p(minU, minV), p(minU, maxV), p(maxU, maxV), p(maxU, minV)};
}

} // namespace

std::vector<RPunkt> Ausschnittsumriss(const TEindeckKombination& k)
{
    TEindeckrahmen* zelle = k.Zelle(1, 1);
    if (!zelle || !zelle->Fenster)
        return {};
    std::vector<RPunkt> punkte;
    const auto ecke = [](TEindeckrahmen* z, int i) { return FensterEcke(z->Fenster, i); };
    // A bottom extension lengthens the cut-out downwards, so its lower corner takes the place of
    // the window's. The same is done at the right end of the trace.
    const TDachFenster* v = Verlaengerung(zelle->Fenster);
    punkte.push_back(v ? FensterEcke(v, 0) : ecke(zelle, 0));
    punkte.push_back(ecke(zelle, 1));
    const auto oben = [](TEindeckrahmen* z) { return z->Fenster ? z->Fenster->Oben : nullptr; };
    // While the trace goes down a column, absteigend keeps it from climbing straight back into the
    // cell it came from.
    bool absteigend = false, fertig = false;
    // Bounds the walk for arrangements in which it finds no end; four cells allow 4 * 4 + 8 = 24
    // steps.
    const int grenze = 4 * k.Count() + 8;
    for (int schritt = 0; schritt < grenze && !fertig; ++schritt) {
        // From each cell the trace tries up, right, diagonally down to the right, and down, in
        // this order. In a block of two by two it goes from (1,1) to (1,2), (2,2) and (2,1), where
        // no cell lies below and it ends.
        const int s = zelle->Spalte, z = zelle->Zeile;
        // The element above the cell shapes the upper border, so the points of its first child
        // face go into the outline. The steps below leave out the window's upper left corner when
        // such an element is there.
        if (TDachFenster* e = oben(zelle))
            for (int i = 0; i < e->Count() && i < 1; ++i)
                if (auto* f = dynamic_cast<TFlaeche*>(e->Child(0)))
                    for (int j = 0; j < f->Count(); ++j)
                        if (const TPunkt* p = f->Punkt(j))
                            punkte.push_back(p->GetPosition());
        if (TEindeckrahmen* n = k.Zelle(s, z + 1); !absteigend && n) {
            zelle = n;
            if (!oben(zelle))
                punkte.push_back(ecke(zelle, 1));
        } else if (TEindeckrahmen* r = k.Zelle(s + 1, z)) {
            absteigend = false;
            zelle = r;
            if (!oben(zelle))
                punkte.push_back(ecke(zelle, 1));
        } else if (TEindeckrahmen* d = k.Zelle(s + 1, z - 1)) {
            // The row ends here but goes on one row lower, so the outline runs down the right edge
            // of this cell before it enters the lower one.
            punkte.push_back(ecke(zelle, 2));
            punkte.push_back(ecke(zelle, 3));
            // Without a cell straight below the trace steps to the diagonal one.
            if (TEindeckrahmen* u = k.Zelle(s, z - 1))
                punkte.push_back(ecke(u, 2));
            zelle = d;
            punkte.push_back(ecke(zelle, 1));
            absteigend = false;
        } else if (TEindeckrahmen* u = k.Zelle(s, z - 1); !u) {
            // No cell to the right and none below: this is the lower right end, and the outline
            // closes from here to its first point.
            punkte.push_back(ecke(zelle, 2));
            const TDachFenster* ext = Verlaengerung(zelle->Fenster);
            punkte.push_back(ext ? FensterEcke(ext, 3) : ecke(zelle, 3));
            fertig = true;
        } else {
            punkte.push_back(ecke(zelle, 2));
            zelle = u;
            punkte.push_back(ecke(zelle, 3));
            absteigend = true;
        }
        if (!zelle->Fenster)
            break;
    }
    if (!fertig) {
        WriteLog(QStringLiteral("Fensterkombination: der Umriss läuft nicht zum Ende, der Ausschnitt ist das "
                                "umschließende Rechteck der Fenster"));
        // An unfinished trace would give a border that is not closed properly, so the points
        // collected so far are dropped in favour of the rectangle.
        return Umrissrechteck(k);
    }
    // The trace sets points at each cell, also along straight sides. In an aligned block of two by
    // two without elements just the four outer corners remain.
    Begradige(punkte);
    return punkte;
}

namespace {

// Inserts the point after the start of the outline edge that holds `kante`; false when no edge does.
bool FuegeEin(TFlaeche& f, const RPunkt& kante, const std::vector<RPunkt>& neu, TPunkt** ohneAufmass = nullptr,
              int ohneAufmassIndex = -1)
{
    TPunkt* start = f.FindKantenstartBei(kante);
    if (!start)
        return false;
    // The new points go behind the start of the edge and stelle moves along, so they keep their
    // order: with the start at index 2, four points take the places 3 to 6.
    int stelle = f.IndexOf(start) + 1;
    for (size_t i = 0; i < neu.size(); ++i) {
        auto* p = new TPunkt(neu[i], false);
        if (int(i) == ohneAufmassIndex && ohneAufmass)
            *ohneAufmass = p;
        f.Insert(stelle++, p);
    }
    return true;
}

bool TiefsterSchnitt(TFlaeche& f, const RPunkt& a, const RPunkt& b, RPunkt& p)
{
    std::vector<RPunkt> punkte;
    f.SchnittpunkteMitGerade(punkte, CalcGerade(a, b), false);
    if (punkte.empty())
        return false;
    // A line can cross the outline more than once; the crossing with the smallest Z is taken.
    // Without a crossing p keeps its old value and the result is false.
    p = *std::min_element(punkte.begin(), punkte.end(), [](const RPunkt& x, const RPunkt& y) { return x.Z < y.Z; });
    return true;
}

} // namespace

void FassadenAusschnitte(const TEindeckKombination& k, TCADBase& gebaeudeliste)
{
    const TDachFenster *erste = nullptr, *letzte = nullptr, *ersterFenster = nullptr, *letzterFenster = nullptr;
    for (int spalte = 1; spalte <= TEindeckKombination::Raster; ++spalte) {
        const TEindeckrahmen* z = k.Zelle(spalte, 1);
        if (!z)
            break;
        const std::vector<TDachFenster*> kette = KetteUnten(z->Fenster);
        // Only a chain that ends in an element of kind 4 reaches the facade. The first one must be
        // in column 1; otherwise erste stays null and nothing is cut.
        if (kette.empty() || Art(kette.back()) != 4)
            continue;
        letzte = kette.back();
        letzterFenster = z->Fenster;
        if (spalte == 1) {
            erste = kette.back();
            ersterFenster = z->Fenster;
        }
    }
    if (!erste)
        return;
    auto* fensterbezug = const_cast<TDachFenster*>(ersterFenster)->GetBezugspunkt();
    auto* elementbezug = const_cast<TDachFenster*>(erste)->GetBezugspunkt();
    if (!fensterbezug || !elementbezug)
        return;
    TFlaeche *dach = nullptr, *wand = nullptr;
    for (int b = 0; b < gebaeudeliste.Count() && !(dach && wand); ++b) {
        TCADBase* g = gebaeudeliste.Child(b);
        // The list can hold windows and combinations beside the building parts; their child faces
        // must not be taken for roof or wall.
        if (!g || dynamic_cast<TDachFenster*>(g) || dynamic_cast<TDachfensterKombination*>(g))
            continue;
        for (int i = 0; i < g->Count() && !(dach && wand); ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(g->Child(i))) {
                // The roof is the face around the window's reference point, the wall the one
                // around the element's. Both must be found before anything is changed.
                if (f->Typ == ftDach && f->PunktImInneren(fensterbezug->GetPosition(), false))
                    dach = f;
                if (f->Typ == ftWand && f->PunktImInneren(elementbezug->GetPosition(), false))
                    wand = f;
            }
    }
    if (!dach || !wand)
        return;
    const auto e = [](const TDachFenster* x, int i) { return FensterEcke(x, i); };
    RPunkt a, b, c, d;
    const REbene ebene = dach->Ebene();
    // a and b are the points where the outer edges of the facade elements pierce the roof plane; c
    // and d are where the outer window edges cross the roof's border. All four are found before
    // the first insertion, so the roof never gets half a notch.
    if (IntersectGeradeEbene(CalcGerade(e(erste, 0), e(erste, 1)), ebene, a)
        && IntersectGeradeEbene(CalcGerade(e(letzte, 3), e(letzte, 2)), ebene, b)
        && TiefsterSchnitt(*dach, e(ersterFenster, 0), e(ersterFenster, 1), c)
        && TiefsterSchnitt(*dach, e(letzterFenster, 3), e(letzterFenster, 2), d)) {
        TPunkt* ohne = nullptr;
        // The border then runs from d on the right over b and a back to c on the left. Index 1 is
        // b, whose measure output is switched off.
        if (FuegeEin(*dach, c, {d, b, a, c}, &ohne, 1) && ohne)
            ohne->SetAufmassAusgabe(false);
    } else
        WriteLog(QStringLiteral("Fassadenelement: die Dachfläche wird von den Kanten nicht getroffen, kein Ausschnitt"));
    for (const auto& [p, q] : {std::pair{e(ersterFenster, 0), e(ersterFenster, 1)},
                               std::pair{e(letzterFenster, 3), e(letzterFenster, 2)}}) {
        std::vector<RPunkt> punkte;
        wand->SchnittpunkteMitGerade(punkte, CalcGerade(p, q), false);
        if (punkte.empty()) {
            WriteLog(QStringLiteral("Fassadenelement: die Wand wird von der Fensterkante nicht getroffen"));
            continue;
        }
        // The wall only gets a further corner where the window edge crosses it. The test avoids a
        // double point when a corner is already there, for instance after an earlier hand-over.
        if (!wand->IstEckpunkt(punkte.front()))
            FuegeEin(*wand, punkte.front(), {punkte.front()});
    }
}

std::unique_ptr<TDachfensterKombination> UebernimmKombination(TEindeckKombination& k, TCADBase* objekte)
{
    auto projekt = std::make_unique<TDachfensterKombination>();
    projekt->SetFixiert(true);
    projekt->Name = Kombinationsname(k.Kombityp());
    const auto nimm = [&](TDachFenster* f) {
        // The same element can be reached from more than one window; it is taken over only once.
        if (!f || projekt->Elemente->IndexOf(f) >= 0)
            return;
        // Taken out of the old list before it is added, so that the window does not hang in the
        // list and in the combination at the same time.
        if (objekte && objekte->IndexOf(f) >= 0)
            objekte->Extract(f);
        projekt->AddFenster(f);
    };
    // The outline is read from the cells and their windows before the first window is moved.
    std::vector<RPunkt> umriss = Ausschnittsumriss(k);
    for (int zeile = 1; zeile <= TEindeckKombination::Raster; ++zeile)
        for (int spalte = 1; spalte <= TEindeckKombination::Raster; ++spalte)
            if (TEindeckrahmen* zelle = k.Zelle(spalte, zeile); zelle && zelle->Fenster) {
                nimm(zelle->Fenster);
                nimm(zelle->Fenster->Oben);
                for (TDachFenster* e : KetteUnten(zelle->Fenster))
                    nimm(e);
            }
    // Fewer than three points enclose no area, so a combination without a usable outline stays
    // without a cut-out.
    if (umriss.size() >= 3)
        projekt->Umrisse->Add(CreateFromArray<TFehlFlaeche>(umriss, ftUnbekannt, itNone, 0).release());
    // The facade elements get an outline of their own beside the one of the windows.
    if (k.Zelle(1, 1) && k.HatFassadenelementUnten()) {
        TDachFenster *erste = nullptr, *letzte = nullptr;
        for (int spalte = 1; spalte <= TEindeckKombination::Raster; ++spalte)
            if (TEindeckrahmen* zelle = k.Zelle(spalte, 1); zelle && zelle->Fenster) {
                const std::vector<TDachFenster*> kette = KetteUnten(zelle->Fenster);
                if (!kette.empty() && Art(kette.back()) == 4) {
                    if (!erste)
                        erste = kette.back();
                    letzte = kette.back();
                }
            }
        if (erste && letzte) {
            // Takes the left edge of the first element and the right edge of the last, so that one
            // rectangle spans all columns between them.
            const RPunkt fassade[4] = {FensterEcke(erste, 0), FensterEcke(erste, 1), FensterEcke(letzte, 2),
                                       FensterEcke(letzte, 3)};
            projekt->Umrisse->Add(CreateFromArray<TFehlFlaeche>(fassade, ftUnbekannt, itNone, 0).release());
        }
    }
    return projekt;
}

// --- into the roof and the wall ------------------------------------------------------------

void RichteFassadenelementeAus(TCADBase& liste)
{
    // Looks at windows lying directly in the list, so it must run before UebernimmKombination
    // moves them into combinations. Elements are passed over here, because they are reached
    // through the chain of their window.
    for (int i = 0; i < liste.Count(); ++i) {
        auto* w = dynamic_cast<TDachFenster*>(liste.Child(i));
        if (!w || AlsElement(w))
            continue;
        const RPunkt a = FensterEcke(w, 0), b = FensterEcke(w, 1);
        // The normal of the upright plane through a and b.
        const double nx = b.Y - a.Y, ny = a.X - b.X, laenge = std::hypot(nx, ny);
        // A left edge that stands upright has no extent in plan, so it fixes no plane and the
        // division by the length would fail.
        if (IsEqual(laenge, 0))
            continue;
        for (TDachFenster* e : KetteUnten(w)) {
            if (Art(e) != 4)
                continue;
            const RPunkt p = FensterEcke(e, 1);
            // The signed distance of the element's corner 1 from that plane. With a (0,0) and b
            // (0,2) in plan the normal is (2,0); a corner at x = 0.3 gives 0.3, and the move by
            // -0.3 puts it on the plane. The height is kept.
            const double abstand = ((p.X - a.X) * nx + (p.Y - a.Y) * ny) / laenge;
            e->Verschieben(-abstand * nx / laenge, -abstand * ny / laenge, 0);
        }
    }
}

namespace {

bool HaeltAlleEcken(TFlaeche& f, TFlaeche& umriss)
{
    // Without points the loop would find nothing wrong and an empty outline would fit into any
    // face.
    if (umriss.Count() == 0)
        return false;
    for (int i = 0; i < umriss.Count(); ++i)
        if (const TPunkt* p = umriss.Punkt(i); !p || !f.PunktInFlaeche(p->GetPosition(), false))
            return false;
    return true;
}

int GleicherAusschnitt(TFlaeche& f, const TFlaeche& umriss)
{
    // Cut-outs are recognised by their points, as no link from a face to the combination is kept
    // here. The numbers of points are compared first.
    for (int i = 0; i < f.Fehlflaechen->Count(); ++i)
        if (auto* fehl = dynamic_cast<TFlaeche*>(f.Fehlflaechen->Child(i));
            fehl && fehl->Count() == umriss.Count() && fehl->GleichePunkte(umriss))
            return i;
    return -1;
}

// Every cut-out of the room's project combinations with the faces it goes
// into: its own roof face (when it holds it) and the building's faces;
// `gebaeudeflaeche` tells the two apart.
void FuerAusschnitte(TRaum& raum, TCADBase* gebaeude,
                     const std::function<void(TFlaeche& flaeche, TFlaeche& umriss, bool gebaeudeflaeche)>& tue)
{
    const std::vector<TFlaeche*> gebaeudeflaechen = gebaeude ? FlaechenIn(*gebaeude) : std::vector<TFlaeche*>{};
    orviaassistent::FuerDachflaechen(raum, [&](TFlaeche& dach) {
        TCADBase* liste = dach.GetFensterKombinationen();
        // Only project combinations are looked at, so the windows must have been taken over before
        // the cut-outs can be made.
        for (int i = 0; i < liste->Count(); ++i) {
            auto* k = dynamic_cast<TDachfensterKombination*>(liste->Child(i));
            if (!k || !k->Umrisse)
                continue;
            for (const auto& umriss : k->Dachausschnitte()) {
                // An outline with just one corner outside the face is not passed on for it. On the
                // building side it goes to all faces that hold it, not just to the first.
                if (HaeltAlleEcken(dach, *umriss))
                    tue(dach, *umriss, false);
                for (TFlaeche* f : gebaeudeflaechen)
                    if (HaeltAlleEcken(*f, *umriss))
                        tue(*f, *umriss, true);
            }
        }
    });
}

} // namespace

void SchneideAusschnitteEin(TRaum& raum, TCADBase* gebaeude)
{
    FuerAusschnitte(raum, gebaeude, [](TFlaeche& f, TFlaeche& umriss, bool gebaeudeflaeche) {
        // Makes a repeated call harmless: cut-outs still there from an earlier hand-over are not
        // cut a second time.
        if (GleicherAusschnitt(f, umriss) >= 0)
            return;
        FuegeFensterausschnittEin(f, umriss);
        // The laying grid belongs to the face without this cut-out, so it is dropped. The room's
        // own roof face is left as it is.
        if (gebaeudeflaeche)
            f.SetVerlegeraster(nullptr);
    });
}

void EntferneAusschnitte(TRaum& raum, TCADBase* gebaeude)
{
    FuerAusschnitte(raum, gebaeude, [](TFlaeche& f, TFlaeche& umriss, bool gebaeudeflaeche) {
        // Finds the cut-out by the outline that the combination still has. It must therefore run
        // while the combinations are in their lists and before their windows or outlines change.
        const int i = GleicherAusschnitt(f, umriss);
        if (i < 0)
            return;
        f.Fehlflaechen->DeleteAndFree(i);
        if (gebaeudeflaeche)
            f.SetVerlegeraster(nullptr);
    });
}

// --- storing ------------------------------------------------------------------------------

void SpeichereAuswahl(TVubBase& von, TVubBase& nach, int& nummer, const std::function<void(TSelItem&)>& beiPosten)
{
    // The children stay in the item (it is a list of its own) and are numbered before it.
    std::function<void(TVubBase&)> nummeriere = [&](TVubBase& eintrag) {
        // Numbers go to the children first: an item with two children without children of their
        // own gives them 1 and 2 and gets 3 itself, and the next entry goes on from there.
        for (int i = 0; i < eintrag.Count(); ++i)
            if (auto* kind = dynamic_cast<TVubBase*>(eintrag.Items(i)))
                nummeriere(*kind);
        ++nummer;
        if (auto* s = dynamic_cast<TSel2Item*>(&eintrag))
            s->Nummer = nummer;
        else if (auto* w = dynamic_cast<TSelItem*>(&eintrag)) {
            // The windows get the number of their item. HoleFruerePlanung later finds them again
            // by just this pair of numbers.
            w->Nummer = nummer;
            for (int j = 0; j < w->Dachfensterliste->Count(); ++j)
                if (auto* f = dynamic_cast<TDachFenster*>(w->Dachfensterliste->Child(j)))
                    f->Gruppennummer = nummer;
            // Called after the children were numbered, so positions that the callback adds to the
            // item get no number in this run.
            if (beiPosten)
                beiPosten(*w);
        }
    };
    while (von.Count() > 0) {
        TQivPersistent* p = von.Extract(0);
        auto* item = dynamic_cast<TVubBase*>(p);
        if (!item) {
            // Extract has taken the entry out of its list and nothing else takes it over, so it
            // must be deleted here.
            delete p;
            continue;
        }
        nach.Add(item);
        nummeriere(*item);
    }
}

// --- the hand-over ------------------------------------------------------------------------

void Uebergeben(const TUebergabe& u)
{
    if (!u.Raum || !u.Artikelliste)
        return;
    TBase* zweig = Zubehoerzweig();
    const int material = Materialnummer(u.Aussenabdeckung);
    std::vector<TSelItem*> posten;
    // Collected before flashings are added, and only as pointers; the list keeps the items until
    // SpeichereAuswahl moves them into the room.
    orviaassistent::SammleSelItems(*u.Artikelliste, posten);

    // Everything that can fail first, on the side.
    struct TAnhang {
        // One flashing that an item is to get, noted down until all look-ups have passed. The
        // element fields stay null when the window needs no 94 or 96 element.
        TSelItem* Posten;
        TOrviaPosition* Artikel;
        double Menge;
        TOrviaPosition* Element94Rahmen = nullptr; // the flashing an element position is made of
        qint32 Teil94 = 0;
        TOrviaPosition* Element96Rahmen = nullptr;
        qint32 Teil96 = 0;
    };
    struct TFlaechenplan {
        TFlaeche* Flaeche;
        std::vector<TEindeckKombination*> Kombinationen;
    };
    std::vector<TAnhang> anhaenge;
    std::vector<TFlaechenplan> flaechen;
    std::vector<std::pair<TDachFenster*, QString>> namen;
    std::map<const TEindeckKombination*, std::vector<TLvArtikel>> lvArtikel;
    // The windows' combinations as they are now: building the next face's may unhook them.
    std::map<const TDachFenster*, const TEindeckKombination*> kombinationVon;
    orviaassistent::FuerDachflaechen(*u.Raum, [&](TFlaeche& flaeche) {
        if (flaeche.GetFensterKombinationen()->Count() == 0)
            return;
        // Without combinations the face still gets its plan below, so its windows are also turned
        // back into the model.
        TCADBase* kombis = u.Kombinationen ? u.Kombinationen(flaeche) : nullptr;
        TFlaechenplan plan{&flaeche, {}};
        // The groups live for this face only, so the plans keep pointers to the catalogue article
        // and not to the group.
        std::vector<std::unique_ptr<TSelItem>> gruppen;
        for (int i = 0; kombis && i < kombis->Count(); ++i)
            if (auto* k = dynamic_cast<TEindeckKombination*>(kombis->Child(i))) {
                plan.Kombinationen.push_back(k);
                GruppiereEindeckrahmen(*k, u.Eindeckung, gruppen);
            }
        for (const auto& g : gruppen) {
            // A flashing that is not in the catalogue stops the hand-over here, while project and
            // list are still unchanged.
            TOrviaPosition* rahmen = SucheArtikel(zweig, g->Artikelnummer);
            if (!rahmen)
                throw Exception(Format(TranslateFormat(QString::fromUtf8(RahmenNichtGefunden)), {g->Artikelnummer}));
            // An item gets the flashing once for each group that holds at least one of its
            // windows. If its windows are in two groups, it gets two flashings.
            for (TSelItem* s : posten) {
                TDachFenster* erstes = nullptr;
                for (int i = 0; i < g->Dachfensterliste->Count() && !erstes; ++i)
                    if (auto* f = static_cast<TDachFenster*>(g->Dachfensterliste->Child(i)); Haelt(*s, f))
                        erstes = f;
                if (!erstes)
                    continue;
                TAnhang a{s, rahmen, g->Menge};
                // The first window that the group shares with the item decides about the elements.
                // Parts 5 and 6 without a left neighbour need element 94, parts 4 and 5 without a
                // right neighbour need 96; a part 5 with neither gets both.
                if (TEindeckrahmen* z = erstes->Zelle; z && z->Kombination) {
                    const TEindeckKombination& c = *z->Kombination;
                    if ((z->Teil == 5 || z->Teil == 6) && !c.HatZelleLinks(z->Spalte, z->Zeile)) {
                        a.Element94Rahmen = rahmen;
                        a.Teil94 = z->Teil;
                    }
                    if ((z->Teil == 4 || z->Teil == 5) && !c.HatZelleRechts(z->Spalte, z->Zeile)) {
                        a.Element96Rahmen = rahmen;
                        a.Teil96 = z->Teil;
                    }
                }
                anhaenge.push_back(a);
            }
        }
        for (TEindeckKombination* k : plan.Kombinationen) {
            // Worked out now because GeheReihe1 throws for a side distance that is not allowed;
            // later the project would already be changed.
            lvArtikel[k] = Kombinationsartikel(*k, u.Eindeckung, material);
            for (int i = 0; i < k->Count(); ++i)
                if (TEindeckrahmen* z = k->Rahmen(i); z && z->Fenster)
                    kombinationVon[z->Fenster] = k;
            for (int i = 0; i < k->Count(); ++i)
                if (TEindeckrahmen* z = k->Rahmen(i); z && z->Fenster && z->Fenster->Fensterdaten) {
                    auto* w = dynamic_cast<TOrviaFenster*>(z->Fenster->Fensterdaten);
                    // For a solar item the name comes from the matching entry of the window, if
                    // there is one; the size is always that of the window's own data.
                    TBase* anzeige = w && z->Fenster->PlanerPosition && z->Fenster->PlanerPosition->MitSolar
                                             && w->PassenderEintrag
                                         ? w->PassenderEintrag
                                         : z->Fenster->Fensterdaten;
                    namen.emplace_back(z->Fenster, anzeige->Name + u' ' + z->Fenster->Fensterdaten->Groesse);
                }
        }
        flaechen.push_back(std::move(plan));
    });

    // Every look-up passed: now the project and the list change.
    for (auto& [f, name] : namen)
        f->Name = name;
    for (const TAnhang& a : anhaenge) {
        auto* rahmen = new TSel2Item(a.Artikel);
        // Per piece of the item: a twin flashing counts half for each window.
        rahmen->Menge = a.Menge;
        a.Posten->Add(rahmen);
        if (a.Element94Rahmen)
            a.Posten->Add(new TSel2Item(Elementposition(*a.Element94Rahmen, 94, a.Teil94)));
        if (a.Element96Rahmen)
            a.Posten->Add(new TSel2Item(Elementposition(*a.Element96Rahmen, 96, a.Teil96)));
    }
    for (TFlaechenplan& plan : flaechen) {
        TCADBase* liste = plan.Flaeche->GetFensterKombinationen();
        // The windows must be back in the model first, because the steps that follow compare them
        // with the roof and wall faces of the building.
        if (u.Zurueck)
            u.Zurueck(*plan.Flaeche);
        // The elements are put in line before the cuts, since FassadenAusschnitte and the facade
        // outline are computed from their corners.
        RichteFassadenelementeAus(*liste);
        if (u.Gebaeudeliste)
            for (TEindeckKombination* k : plan.Kombinationen)
                FassadenAusschnitte(*k, *u.Gebaeudeliste);
        // The new combinations are held apart until all windows have left the list, and are then
        // added to that same list.
        std::vector<std::unique_ptr<TDachfensterKombination>> neu;
        for (TEindeckKombination* k : plan.Kombinationen)
            neu.push_back(UebernimmKombination(*k, liste));
        for (auto& k : neu)
            liste->Add(k.release());
    }
    // Reads the cut-outs from the project combinations, so it has to follow the loop that puts
    // them into the lists.
    SchneideAusschnitteEin(*u.Raum, u.Gebaeude);
    if (!u.Raum->Daten)
        u.Raum->Daten = std::make_unique<TVubBase>();
    // The earlier selection of the room is replaced as a whole; the items that were brought back
    // from it come in again from the assistant's list.
    u.Raum->Daten->Clear();
    // Notes the combinations whose LV articles were already given out, so that these are charged
    // once even when several items have windows in the combination.
    std::set<const TEindeckKombination*> erledigt;
    int nummer = 0;
    SpeichereAuswahl(*u.Artikelliste, *u.Raum->Daten, nummer, [&](TSelItem& s) {
        auto* f = s.Dachfensterliste->Count() > 0 ? dynamic_cast<TDachFenster*>(s.Dachfensterliste->Child(0)) : nullptr;
        // Only the item's first window is asked. An item without windows looks for null, which is
        // never entered in the map, and so gets no articles.
        const auto gefunden = kombinationVon.find(f);
        const TEindeckKombination* k = gefunden != kombinationVon.end() ? gefunden->second : nullptr;
        // insert reports false for a combination that is already in the set, so only the first
        // item to reach it goes on.
        if (!k || !erledigt.insert(k).second)
            return;
        if (auto it = lvArtikel.find(k); it != lvArtikel.end())
            for (const TLvArtikel& a : it->second)
                if (TVubPosition* p = a.Artikel->ToVubPosition()) {
                    p->Menge = a.Menge;
                    s.Add(p);
                }
    });
}

namespace {

void Zubehoerpositionen(TVubBase& eintrag, double faktor, const std::function<void(TVubPosition*)>& nimm)
{
    for (int i = 0; i < eintrag.Count(); ++i) {
        TQivPersistent* k = eintrag.Items(i);
        // An LV position in the list carries its total already and is passed on as a copy with its
        // quantity unchanged. The original stays in the room; the receiver has to take over the
        // copy.
        if (auto* p = dynamic_cast<TVubPosition*>(k))
            nimm(static_cast<TVubPosition*>(p->Clone()));
        else if (auto* a = dynamic_cast<TSel2Item*>(k)) {
            if (TOrviaPosition* artikel = a->GetArtikel())
                if (TVubPosition* p = artikel->ToVubPosition()) {
                    // The quantity of a TSel2Item is per piece: a twin flashing with 0.5 on an
                    // item of 2 windows gives 0.5 * 2 = 1.
                    p->Menge = a->Menge * faktor;
                    nimm(p);
                }
            // The factor is handed down unchanged, so deeper entries count by the item's quantity
            // and not by that of the accessory above them.
            Zubehoerpositionen(*a, faktor, nimm);
        }
    }
}

} // namespace

void LvPositionen(TVubBase& raumliste, const std::function<void(TVubPosition*)>& nimm)
{
    for (int i = 0; i < raumliste.Count(); ++i) {
        auto* s = dynamic_cast<TSelItem*>(raumliste.Items(i));
        if (!s)
            continue;
        TOrviaFenster* w = s->GetFenster();
        // A solar item is charged with the matching entry of its window in place of the window. If
        // that entry is missing or is no TOrviaPosition, the window itself is used.
        auto* solar = w && s->MitSolar ? dynamic_cast<TOrviaPosition*>(w->PassenderEintrag) : nullptr;
        if (TOrviaPosition* fenster = solar ? solar : w)
            if (TVubPosition* p = fenster->ToVubPosition()) {
                p->Menge = s->Menge;
                nimm(p);
            }
        // Runs also when the item has no window article, so its accessories are still listed.
        Zubehoerpositionen(*s, s->Menge, nimm);
    }
}

} // namespace orviauebergabe
