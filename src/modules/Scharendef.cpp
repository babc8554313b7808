/*
 * Divides a face into panels and keeps, stores, draws and picks the result. A TScharenFeld lays a
 * copy of its face flat, cuts it to the range and at the division lines, and carries the pieces
 * back into space as TSchare children; its setters run this division again. The seams for the
 * detail view are derived from the panels on demand and dropped whenever the panels are replaced.
 * TScharenListe refers to panels that it does not own, and TScharenAdditionalData draws stored
 * entries with shared edges merged. Lengths here are in metres, while the seam systems use
 * millimetres.
 */
#include "modules/Scharendef.h"

#include "cad/DetailFaceFrame.h"
#include "cad/Kante.h"
#include "cad/Schnittobjekte.h"
#include "cad/Vektor3.h"
#include "foundation/Languages.h"
#include "foundation/UserIniU.h"
#include "project/Projekt.h"

#include <cmath>

RScharenDef AktuelleScharenDef;

QIV_DEFINE_CLASS(TSchare);
QIV_DEFINE_CLASS(TScharenFeld);
QIV_DEFINE_CLASS(TScharenListe);
QIV_DEFINE_CLASS(TScharenAdditionalData);

namespace {

// Toward zero with a tolerance: a width measured through rotations that is
// a whole number of panels (6.30 m / 0.63 m) counts as that number.
constexpr double kTeilungsToleranz = 1e-9;

qint64 abschneiden(double x)
{
    return qint64(std::trunc(x + kTeilungsToleranz));
}

// Takes a point of space into the coordinates of the flattened face copy: pt1 to the origin, then
// the face's turns undone in the order Gamma, Beta, Alpha, then the shift that FlachlegenKopie
// reported. The end of teilen runs the same way backwards, so a change to one needs the matching
// change to the other.
void flachlegen(TPunkt& p, const TFlaeche& f, const RPunkt& versatz)
{
    const RPunkt o = f.pt1->GetPosition();
    p.Verschieben(-o.X, -o.Y, -o.Z);
    p.DrehenGradUmUrsprung(0, 0, -f.Gamma);
    p.DrehenGradUmUrsprung(0, -f.Beta, 0);
    p.DrehenGradUmUrsprung(-f.Alpha, 0, 0);
    p.Verschieben(versatz.X, versatz.Y, 0);
}

// The prompt asks for "the edge for the panels' direction": the eaves,
// along which the range runs, or a verge, which runs across it and along
// the panels. A reference that runs across the range (more than 45°) is
// turned into the line square to it in the face through the foot of the
// range start, so that the range is measured across the panels either way.
RRaumgerade BezugsgeradeFuerBereich(const TFlaeche& flaeche, const RRaumgerade& kante, const RPunkt& p1,
                                    const RPunkt& p2)
{
    // The distance between the feet is the range's length times the cosine of its angle to the
    // edge, and sqrt(0.5) is the cosine of 45°. A range of 10 m at 60° has feet 5 m apart, less
    // than 7.07, and so the line is turned. Ranges of no length keep the edge as given.
    const RPunkt f1 = CalcLotfusspunktGerade(kante, p1), f2 = CalcLotfusspunktGerade(kante, p2);
    const double bereich = CalcAbstand(p1, p2);
    if (!(bereich > 1e-6) || CalcAbstand(f1, f2) >= bereich * std::sqrt(0.5))
        return kante;
    FlaechenRahmen rahmen;
    if (!BerechneFlaechenRahmen(flaeche, kante, p1, p2, rahmen))
        return kante;
    // The edge's direction: the feet of the face's corners lie along it.
    RPunkt weitester = f1;
    // The range's own feet may coincide when it runs square to the edge, so they can't supply a
    // direction. The corner foot farthest from f1 gives the longest and thus most exact one.
    double weit = 0;
    for (int i = 0; i < flaeche.Count(); ++i)
        if (const TPunkt* e = flaeche.Punkt(i)) {
            const RPunkt q = CalcLotfusspunktGerade(kante, e->GetPosition());
            if (const double d = CalcAbstand(q, f1); d > weit) {
                weit = d;
                weitester = q;
            }
        }
    if (!(weit > 1e-6))
        return kante;
    // r is the edge's direction with length 1; its cross product with the face normal lies in the
    // face and square to the edge.
    const RPunkt r{(weitester.X - f1.X) / weit, (weitester.Y - f1.Y) / weit, (weitester.Z - f1.Z) / weit};
    const RPunkt& n = rahmen.Normale;
    const RPunkt quer{n.Y * r.Z - n.Z * r.Y, n.Z * r.X - n.X * r.Z, n.X * r.Y - n.Y * r.X};
    return CalcGerade(f1, {f1.X + quer.X, f1.Y + quer.Y, f1.Z + quer.Z});
}

void box(TCADBase& objekt, RPunkt& min, RPunkt& max)
{
    InitMinMax(min, max);
    objekt.GetMinMax(min, max);
}

// A vertical line of the flattened face through x.
RRaumgerade senkrechte(double x, double z)
{
    return CalcGerade({x, 0, z}, {x, 1, z});
}

void kantenAnhaengen(TCADBase& liste, std::vector<std::unique_ptr<TSchnittkante>> kanten)
{
    // release hands each edge over to the list, so the vector's pointers are empty afterwards.
    for (auto& k : kanten)
        liste.Add(k.release());
}

// Calls the notification on the way out, also when the division fails.
class Benachrichtigung {
public:
    // As a local object of Einteilen it reports in its destructor, thus after the panels are in
    // place and the field is registered again. A destructor is noexcept by default, so an
    // exception leaving the OnAenderung handler would end the program.
    explicit Benachrichtigung(TScharenFeld& feld) : m_feld(feld) {}
    ~Benachrichtigung()
    {
        if (m_feld.OnAenderung)
            m_feld.OnAenderung(&m_feld);
    }
    Benachrichtigung(const Benachrichtigung&) = delete;
    Benachrichtigung& operator=(const Benachrichtigung&) = delete;

private:
    TScharenFeld& m_feld;
};

} // namespace

// --- TSchare ------------------------------------------------------------------------------

namespace {

// The positions of an object's corner points, in order.
std::vector<RPunkt> eckenVon(const TCADBase& objekt)
{
    // Children that are not points are passed over, so the result may be shorter than Count().
    std::vector<RPunkt> ecken;
    for (int i = 0; i < objekt.Count(); ++i)
        if (auto* p = dynamic_cast<TPunkt*>(objekt.Child(i)))
            ecken.push_back(p->GetPosition());
    return ecken;
}

} // namespace

std::vector<RPunkt> TSchare::Ecken() const
{
    return eckenVon(*this);
}

TCADBase* TSchare::Clone()
{
    // The copy still names the source's field. When a whole field is copied, TScharenFeld::Assign
    // points the panels to their new owner afterwards.
    auto* kopie = new TSchare(Feld);
    kopie->TCADBase::Assign(*this);
    return kopie;
}

double TSchare::GetMenge(bool)
{
    // Goes through a temporary roof face made of the panel's corners, so the figure comes from
    // TFlaeche's own quantity rules; the bool argument has no influence. Inhalt in contrast is
    // plain geometry.
    auto flaeche = CreateFromPunktliste(*this, ftDach, itNone, 0.0);
    return flaeche->GetMenge(true);
}

namespace {

// A plane polygon's area by its corners.
double polygonInhalt(const std::vector<RPunkt>& e)
{
    // The cross products of successive corners add up to a vector of twice the area. For a
    // rectangle of 2 by 1 with a corner at the origin they are 0, 2, 2 and 0, so the result is 4 /
    // 2 = 2. Taking the length makes the sense of rotation and the slope of the plane irrelevant;
    // no corners give 0.
    RPunkt summe{};
    for (size_t i = 0; i < e.size(); ++i) {
        const RPunkt k = Kreuzprodukt(e[i], e[(i + 1) % e.size()]);
        summe = {summe.X + k.X, summe.Y + k.Y, summe.Z + k.Z};
    }
    return std::sqrt(Skalarprodukt(summe, summe)) / 2;
}

} // namespace

double TSchare::Inhalt() const
{
    return polygonInhalt(Ecken());
}

TCADBase* TSchare::FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra)
{
    // The panel's own parts are tried first. Only for modes 0 and 8 does a click inside the panel
    // count as well, and then the panel itself is the hit.
    if (TCADBase* treffer = inherited::FindAt(mode, rect, x, y, extra))
        return treffer;
    if (mode != 0 && mode != 8)
        return nullptr;
    // The points are cloned so that the panel keeps its own children when this temporary face
    // goes. CalcLage has to follow the last point, as the position depends on all of them.
    TFlaeche flaeche(0.0);
    for (int i = 0; i < Count(); ++i)
        if (auto* p = dynamic_cast<TPunkt*>(Child(i)))
            flaeche.Add(p->Clone());
    flaeche.CalcLage(false);
    return flaeche.FindAt(mode, rect, x, y, extra) ? this : nullptr;
}

void TSchare::Paint(const QRect& rect, Canvas& canvas)
{
    std::vector<QPoint> punkte;
    for (int i = 0; i < Count(); ++i)
        if (auto* p = dynamic_cast<TPunkt*>(Child(i)))
            punkte.push_back(p->ToScreen(rect));
    canvas.Polygon(punkte, true);
}

// --- TScharenFeld -------------------------------------------------------------------------

TScharenFeld::TScharenFeld()
    : Bereichsanfang(std::make_unique<TPunkt>(false)), Bereichsende(std::make_unique<TPunkt>(false))
{
}

TScharenFeld::TScharenFeld(TFlaeche* flaeche, const RPunkt& p1, const RPunkt& p2, const RRaumgerade& gerade,
                           const RScharenDef& def)
    : TScharenFeld()
{
    // Both range points are first brought into the face's plane, because the choice of the
    // reference line and the division measure between them there. Line and Def must be set before
    // Einteilen reads them. Without a face the values are merely stored.
    Flaeche = flaeche;
    RPunkt a = p1, b = p2;
    if (flaeche) {
        flaeche->ProjiziereAufEbene(a, p1);
        flaeche->ProjiziereAufEbene(b, p2);
    }
    Bereichsanfang->SetPosition(a);
    Bereichsende->SetPosition(b);
    Bezugsgerade = flaeche ? BezugsgeradeFuerBereich(*flaeche, gerade, a, b) : gerade;
    Def = def;
    Einteilen();
}

TScharenFeld::~TScharenFeld()
{
    // The project lets go of the field first, while its panels and edges still exist. The face is
    // not owned, so its pointer is only cleared.
    if (AktuellesProjekt) {
        AktuellesProjekt->UnregisterDrawObject(this);
        AktuellesProjekt->RemoveModulObjekt(this);
    }
    DetailKanten.reset();
    Flaeche = nullptr;
    Clear();
}

std::vector<TSchare*> TScharenFeld::Scharen() const
{
    std::vector<TSchare*> scharen;
    for (int i = 0; i < Count(); ++i)
        if (auto* s = dynamic_cast<TSchare*>(Child(i)))
            scharen.push_back(s);
    return scharen;
}

double TScharenFeld::Inhalt() const
{
    double summe = 0;
    for (const TSchare* s : Scharen())
        summe += s->Inhalt();
    return summe;
}

// When the panels cover the whole net face, the face's own take-off figure is returned, so that
// both agree to the last digit. The tolerance is a ten-thousandth of the net area, at least
// 0.0001: with 50 net, panels of 49.998 yield the face's figure, panels of 49.9 yield 49.9.
double TScharenFeld::Aufmassflaeche() const
{
    const double inhalt = Inhalt();
    if (!Flaeche || Flaeche->Count() < 3)
        return inhalt;
    double netto = polygonInhalt(eckenVon(*Flaeche));
    if (Flaeche->Fehlflaechen)
        for (int i = 0; i < Flaeche->Fehlflaechen->Count(); ++i)
            if (const auto* loch = dynamic_cast<const TFlaeche*>(Flaeche->Fehlflaechen->Child(i)); loch && loch->Count() > 2)
                netto -= polygonInhalt(eckenVon(*loch));
    // A field over part of the face has no figure of the take-off to match.
    if (std::abs(inhalt - netto) > 1e-4 * std::max(1.0, netto))
        return inhalt;
    return Flaeche->GetMenge(true) - Flaeche->GetFehlflaechenSumme();
}

void TScharenFeld::Einteilen()
{
    // Without a face the existing panels stay and nobody is notified, since the notifying object
    // is created after this test.
    if (!Flaeche)
        return;
    Benachrichtigung benachrichtigung(*this);
    if (AktuellesProjekt)
        AktuellesProjekt->UnregisterDrawObject(this);
    Clear();
    DetailKanten.reset();
    // Stands outside the try block: an error in the division reaches the caller, while errors in
    // cutting the openings or checking leave the divided panels standing.
    teilen();
    try {
        OeffnungenAussparen();
        Pruefen();
    } catch (const std::exception&) {
        // The panels stay as they are; the messages may be stale.
    }
    if (AktuellesProjekt)
        AktuellesProjekt->RegisterDrawObject(this);
}

void TScharenFeld::teilen()
{
    // Works on a copy, so the real face stays in space. r1 and r2 are the range's ends, f1 and f2
    // their feet on the reference line; the latter give the direction in which the panels are
    // counted.
    std::unique_ptr<TFlaeche> x(static_cast<TFlaeche*>(Flaeche->Clone()));
    TPunkt r1(Bereichsanfang->GetPosition(), true), r2(Bereichsende->GetPosition(), true);
    TPunkt f1(CalcLotfusspunktGerade(Bezugsgerade, r1.GetPosition()), true);
    TPunkt f2(CalcLotfusspunktGerade(Bezugsgerade, r2.GetPosition()), true);

    // Filled by FlachlegenKopie; the four points below need it to follow the face, and the way
    // back needs it once more.
    RPunkt versatz;
    x->FlachlegenKopie(versatz);
    for (TPunkt* p : {&f1, &f2, &r1, &r2})
        flachlegen(*p, *Flaeche, versatz);
    // Only the range's ends are sorted by x, for the cutting; f1 and f2 keep their order, since it
    // tells where the range starts.
    TPunkt* links = &r1;
    TPunkt* rechts = &r2;
    if (links->X > rechts->X)
        std::swap(links, rechts);

    // The face cut along both range lines; pieces beside the range go.
    TCADBase bereichsKanten;
    kantenAnhaengen(bereichsKanten, x->GetSchnittkanten(senkrechte(links->X, links->Z), false));
    kantenAnhaengen(bereichsKanten, x->GetSchnittkanten(senkrechte(rechts->X, rechts->Z), false));
    std::unique_ptr<TCADBase> stuecke;
    {
        ScopedChange<bool> debug(CADDebugSchalter, true);
        stuecke = x->SchneideMit(&bereichsKanten);
    }
    // Runs backwards because a removal moves the later children up. A piece that merely touches a
    // range line has no width inside the range and goes too.
    for (int i = stuecke->Count() - 1; i >= 0; --i) {
        TCADBase* stueck = stuecke->Child(i);
        if (!stueck)
            continue;
        RPunkt min, max;
        box(*stueck, min, max);
        if (max.X <= links->X || min.X >= rechts->X)
            stuecke->RemoveAndFree(stueck);
    }

    // x along the reference edge from range start to range end.
    const double d = CalcWinkelXY(f1.GetPosition(), f2.GetPosition());
    stuecke->DrehenGradUmUrsprung(0, 0, -d);
    RPunkt min, max;
    box(*stuecke, min, max);
    // Nothing of the face lies within the range: the field stays empty, and the box, which no
    // corner has filled, is not used.
    if (stuecke->Count() == 0)
        return;
    const double w = max.X - min.X;
    stuecke->Verschieben(-min.X, -min.Y, 0);

    // A reference, not a copy: count, margins and width worked out below go back into Def, where
    // dialog and Save find them. A width near zero is replaced before it becomes a divisor.
    RScharenDef& def = Def;
    if (def.Scharenbreite < 0.01)
        def.Scharenbreite = 0.63;
    const double sb = def.Scharenbreite;
    // With Fixwert the panel width stands and the margins are worked out; without it the margins
    // stand and the width gives way.
    if (def.Fixwert) {
        if (def.Ausrichtung == 0) {
            // The remainder lies at the end. A width of 5 with panels of 0.63 holds 7 full ones,
            // so Anzahl is 8 and AbstandE is 5 - 7 * 0.63 = 0.59.
            def.Anzahl = qint32(abschneiden(w / sb) + 1);
            def.AbstandE = w - (def.Anzahl - 1) * sb;
            def.AbstandA = 0;
            def.TeilungsInfo.clear();
        } else if (def.Ausrichtung == 2) {
            // The mirror image: the same example gives AbstandA = 0.59, and the first full panel
            // begins there.
            def.Anzahl = qint32(abschneiden(w / sb) + 1);
            def.AbstandA = w - (def.Anzahl - 1) * sb;
            def.AbstandE = 0;
            def.TeilungsInfo.clear();
        } else if (def.Ausrichtung == 1) {
            // Full panels in the middle, two equal edge panels outside. For 5 / 0.63 = 7.94, n is
            // 8 and even, so Anzahl is 9 and each edge panel is (5 - 7 * 0.63) / 2 = 0.295 wide.
            const qint64 n = RoundDouble(w / sb + 0.00001);
            // Tests n for evenness without meeting an exact half: for n = 8 both 3.999999 and
            // 4.499999 round to 4, for n = 7 the values 3.499999 and 3.999999 round to 3 and 4.
            const bool gerade = IsEqual(double(RoundDouble(n * 0.5 - 0.000001)), double(RoundDouble(n * 0.5 + 0.499999)));
            def.Anzahl = qint32(gerade ? n + 1 : n);
            def.AbstandA = (w - (def.Anzahl - 2) * sb) * 0.5;
            // An edge panel may not be wider than a full one. A width of 4.5 gives n = 7 and edges
            // of 0.675, so two panels are added: 9 panels, with edges of 0.045.
            if (def.AbstandA > sb) {
                def.Anzahl += 2;
                def.AbstandA = (w - (def.Anzahl - 2) * sb) * 0.5;
            }
            def.AbstandE = def.AbstandA;
            // For the roofer: how many widths fit, and the panels that result.
            def.TeilungsInfo = QStringLiteral("Mittig geteilt: %1 Scharenbreiten (%2 Zahl), %3 Scharen")
                                   .arg(n)
                                   .arg(gerade ? QStringLiteral("gerade") : QStringLiteral("ungerade"))
                                   .arg(def.Anzahl);
        }
    } else {
        // The given width acts as an upper limit: one panel more than fits is taken and all are
        // narrowed to fill the rest. 5 without margins gives 8 panels of 0.625, and this width
        // replaces the given one in Def.
        const double rest = w - def.AbstandA - def.AbstandE;
        def.Anzahl = qint32(abschneiden(rest / sb) + 1);
        def.Scharenbreite = rest / def.Anzahl;
    }

    // The division lines cut every piece into panels.
    for (int i = 0; i < stuecke->Count(); ++i) {
        auto* stueck = dynamic_cast<TFlaeche*>(stuecke->Child(i));
        if (!stueck)
            continue;
        // The cutting lines are made anew for every piece, because GetSchnittkanten clips them to
        // the piece it is called on.
        TCADBase linien;
        for (qint32 k = 0; k < def.Anzahl; ++k)
            kantenAnhaengen(linien, stueck->GetSchnittkanten(senkrechte(def.AbstandA + k * def.Scharenbreite, 0),
                                                             false));
        std::unique_ptr<TCADBase> teile;
        {
            ScopedChange<bool> debug(CADDebugSchalter, true);
            teile = stueck->SchneideMit(&linien);
        }
        for (int j = 0; j < teile->Count(); ++j) {
            auto* teil = dynamic_cast<TFlaeche*>(teile->Child(j));
            if (!teil)
                continue;
            // The panel gets points of its own, since teile and its corners are gone at the end of
            // this pass.
            auto* schare = new TSchare(this);
            for (int e = 0; e < teil->Count(); ++e)
                if (TPunkt* p = teil->Punkt(e))
                    schare->Add(new TPunkt(p->GetPosition(), false));
            Add(schare);
        }
    }

    // Undoes the movements above in reverse order: shift to zero, turn by d, the shift from laying
    // flat, the face's angles, its origin. Applied to the field, each step moves all panels
    // together; a step added before the cutting needs its counterpart here.
    Verschieben(min.X, min.Y, 0);
    DrehenGradUmUrsprung(0, 0, d);
    Verschieben(-versatz.X, -versatz.Y, 0);
    DrehenGradUmUrsprung(Flaeche->Alpha, Flaeche->Beta, Flaeche->Gamma);
    const RPunkt o = Flaeche->pt1->GetPosition();
    Verschieben(o.X, o.Y, o.Z);
}

template <class T>
void TScharenFeld::setzen(T& feld, T wert)
{
    // An unchanged value causes no new division and no notification. feld has to be part of Def,
    // because Einteilen takes its input from there.
    if (wert == feld)
        return;
    feld = wert;
    Einteilen();
}

void TScharenFeld::SetAbstandA(double wert)
{
    // With Fixwert set, Einteilen works the margins out itself and replaces the value given here;
    // it lasts only in the mode with free width.
    setzen(Def.AbstandA, wert);
}

void TScharenFeld::SetAbstandE(double wert)
{
    setzen(Def.AbstandE, wert);
}

void TScharenFeld::SetAusrichtung(quint8 wert)
{
    setzen(Def.Ausrichtung, wert);
}

void TScharenFeld::SetFixwert(bool wert)
{
    setzen(Def.Fixwert, wert);
}

void TScharenFeld::SetScharenbreite(double wert)
{
    // The old count doesn't belong to the new width. Einteilen replaces the 0 when there is a face
    // to divide.
    if (wert != Def.Scharenbreite)
        Def.Anzahl = 0;
    setzen(Def.Scharenbreite, wert);
}

TCADBase* TScharenFeld::GetDetailKanten()
{
    // Built at the first request and kept until Einteilen, Load or Assign replaces it. The field
    // owns the result, so callers must not hold it across a new division.
    if (DetailKanten)
        return DetailKanten.get();
    DetailKanten = std::make_unique<TCADBase>();
    if (!Flaeche)
        return DetailKanten.get();
    const DetailFaceFrame rahmen(*Flaeche);
    for (TSchare* schare : Scharen()) {
        std::unique_ptr<TCADBase> kopie(schare->Clone());
        const int n = kopie->Count();
        int start = -1;
        // Looks for the panel's side that runs square to the reference line and ends on it: q must
        // be the foot of p. This has to happen before ZuFlach, because the reference line is given
        // in space. A panel without such a side contributes no seam, and one without points skips
        // the loop, so % n never divides by zero.
        for (int i = 0; i < n && start < 0; ++i) {
            auto* p = dynamic_cast<TPunkt*>(kopie->Child(i));
            auto* q = dynamic_cast<TPunkt*>(kopie->Child((i + 1) % n));
            if (p && q && q->IsAt(CalcLotfusspunktGerade(Bezugsgerade, p->GetPosition())))
                start = i;
        }
        // Laid flat as the detail view lays the face, its final shift
        // included: the seams lie on the face as it is drawn.
        rahmen.ZuFlach(*kopie);
        if (start < 0)
            continue;
        // The casts need no check: the search has already found points at these two indexes, and
        // laying flat keeps the order of the children.
        auto* p = static_cast<TPunkt*>(kopie->Child(start));
        auto* q = static_cast<TPunkt*>(kopie->Child((start + 1) % n));
        DetailKanten->Add(new TKante(p, q, Flaeche, nullptr));
    }
    return DetailKanten.get();
}

void TScharenFeld::Save(TQivWriteReader& writer)
{
    // The order of the writes is the file format and Load reads in the same order. New fields
    // belong at the end, together with a higher class version.
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteObject(Bereichsanfang.get());
    writer.WriteObject(Bereichsende.get());
    // The line as its record lay in memory: twelve doubles, the kind, seven bytes of padding.
    const RRaumgerade& g = Bezugsgerade;
    for (double v : {g.X0, g.Y0, g.Z0, g.DxDy, g.DyDx, g.DzDx, g.DzDy, g.Z0y, g.DxDz, g.X0z, g.DyDz, g.Y0z})
        writer.WriteDouble(v);
    writer.WriteByte(quint8(g.Typ));
    const char fuellung[7] = {};
    writer.WriteBuffer(fuellung, 7);
    writer.WriteByte(Def.Ausrichtung);
    writer.WriteDouble(Def.AbstandA);
    writer.WriteDouble(Def.AbstandE);
    writer.WriteDouble(Def.Scharenbreite);
    writer.WriteBoolean(Def.Fixwert);
    writer.WriteDouble(Def.Reserve);
    // The length counts UTF-8 bytes, not characters; an umlaut takes two.
    const QByteArray name = Def.Falzsystem.toUtf8();
    writer.WriteInteger(qint32(name.size()));
    writer.WriteBuffer(name.constData(), name.size());
    writer.WriteBoolean(Def.LinksNachRechts);
    writer.WriteInteger(Def.Anzahl);
}

namespace {

std::unique_ptr<TPunkt> lesePunkt(TQivWriteReader& reader)
{
    // The object is held by its base type until the cast succeeds, so one of a wrong type is freed
    // when the exception leaves. Only then does the ownership move to the point.
    std::unique_ptr<TQivPersistent> objekt(reader.ReadObject());
    auto* punkt = dynamic_cast<TPunkt*>(objekt.get());
    if (!punkt)
        throw EReadError(Translate(QStringLiteral("Scharenfeld ohne Bereichspunkt")));
    objekt.release();
    return std::unique_ptr<TPunkt>(punkt);
}

} // namespace

void TScharenFeld::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    Bereichsanfang = lesePunkt(reader);
    Bereichsende = lesePunkt(reader);
    RRaumgerade& g = Bezugsgerade;
    for (double* w : {&g.X0, &g.Y0, &g.Z0, &g.DxDy, &g.DyDx, &g.DzDx, &g.DzDy, &g.Z0y, &g.DxDz, &g.X0z, &g.DyDz,
                      &g.Y0z})
        *w = reader.ReadDouble();
    const quint8 typ = reader.ReadByte();
    // A byte beyond the known kinds becomes gtWrong, so that no value outside the enumeration gets
    // into the line.
    g.Typ = typ <= gtWrong ? TGeradenTyp(typ) : gtWrong;
    char fuellung[7];
    reader.ReadBuffer(fuellung, 7);
    Def.Ausrichtung = reader.ReadByte();
    Def.AbstandA = reader.ReadDouble();
    Def.AbstandE = reader.ReadDouble();
    Def.Scharenbreite = reader.ReadDouble();
    Def.Fixwert = reader.ReadBoolean();
    Def.Reserve = reader.ReadDouble();
    // Data of version 0 ends before these three values, so they are set to defaults and
    // overwritten from version 1 on.
    Def.Falzsystem.clear();
    Def.LinksNachRechts = true;
    Def.Anzahl = 0;
    if (v >= 1) {
        const qint32 laenge = reader.ReadInteger();
        // The bytes after a count like this are no name: the field is damaged.
        if (laenge < 0 || laenge > MaxFalzsystemBytes)
            throw EReadError(Translate(QStringLiteral("Scharenfeld: ungültige Länge des Falzsystems")));
        Def.Falzsystem = IniTextToUtf8(reader.ReadBytes(laenge));
        Def.LinksNachRechts = reader.ReadBoolean();
        Def.Anzahl = reader.ReadInteger();
    }
    const std::vector<TSchare*> scharen = Scharen();
    // The back pointers are set once the panels exist. The field is not divided here: the panels
    // stay as they were stored.
    for (TSchare* s : scharen)
        s->Feld = this;
    DetailKanten.reset();
    // Older data and a stored 0 get the number of panels actually loaded.
    if (Def.Anzahl == 0)
        Def.Anzahl = qint32(scharen.size());
}

TCADBase* TScharenFeld::Clone()
{
    // The constructor supplies face, reference line and range but also divides anew. Those panels
    // are thrown away and the source's own copied, so the copy matches even where a new division
    // would come out differently.
    auto* kopie = new TScharenFeld(Flaeche, Bereichsanfang->GetPosition(), Bereichsende->GetPosition(), Bezugsgerade,
                                   Def);
    kopie->Clear();
    kopie->Assign(*this);
    return kopie;
}

void TScharenFeld::Assign(TCADBase& source)
{
    inherited::Assign(source);
    // The copied panels still name the source's field. This comes before the type test, so it also
    // holds when the source is another kind of object.
    for (TSchare* s : Scharen())
        s->Feld = this;
    auto* quelle = dynamic_cast<TScharenFeld*>(&source);
    if (!quelle)
        return;
    Bereichsanfang->Assign(*quelle->Bereichsanfang);
    Bereichsende->Assign(*quelle->Bereichsende);
    // The edges are cloned because each field owns its own set; a source without them leaves the
    // copy to build its own on demand.
    DetailKanten.reset(quelle->DetailKanten ? quelle->DetailKanten->Clone() : nullptr);
    Def.Ausrichtung = quelle->Def.Ausrichtung;
    Def.AbstandA = quelle->Def.AbstandA;
    Def.AbstandE = quelle->Def.AbstandE;
    Def.Scharenbreite = quelle->Def.Scharenbreite;
    Def.Reserve = quelle->Def.Reserve;
    Def.Fixwert = quelle->Def.Fixwert;
    Def.Anzahl = quelle->Def.Anzahl;
    Def.Falzsystem = quelle->Def.Falzsystem;
    Def.LinksNachRechts = quelle->Def.LinksNachRechts;
}

// The detail view draws the face fitted into its own rectangle; the seams
// are drawn and picked in the same one.
TCADBase* TScharenFeld::FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra)
{
    // In the detail view the hit is a single seam, in the other views the field as a whole.
    if (DetailansichtAktiv)
        return GetDetailKanten()->FindAt(mode, DetailRechteck, x, y, extra);
    return inherited::FindAt(mode, rect, x, y, extra) ? this : nullptr;
}

void TScharenFeld::CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list)
{
    if (!DetailansichtAktiv)
        inherited::CollectAt(mode, rect, x, y, extra, list);
    else
        GetDetailKanten()->CollectAt(mode, DetailRechteck, x, y, extra, list);
}

void TScharenFeld::PaintDetails(const QRect&, TDetailKanten& liste)
{
    // A wall seen from behind shows no panels: the cosine is negative once view and wall are more
    // than 90° apart, as with 0 and 180, while 60° apart still draws. The view with Alpha 0 and
    // Beta -90 is exempt.
    if (Flaeche && Flaeche->Typ == ftWand && !(SichtAlpha == 0 && SichtBeta == -90)
        && std::cos((SichtGamma - Flaeche->Gamma) * M_PI / 180) < 0)
        return;
    for (TSchare* schare : Scharen()) {
        const int n = schare->Count();
        for (int i = 0; i < n; ++i) {
            auto* p = dynamic_cast<TPunkt*>(schare->Child(i));
            auto* q = dynamic_cast<TPunkt*>(schare->Child((i + 1) % n));
            if (!p || !q)
                continue;
            auto kante = std::make_unique<TKante>(p, q, Flaeche, nullptr);
            kante->Selected = Selected;
            liste.push_back(std::move(kante));
        }
    }
}

void TScharenFeld::PaintInRect(const QRect& rect, Canvas& canvas, bool)
{
    ScopedChange<bool> alle(AllesZeichnen, true);
    // A field under the edit tool stands out as its edges do in plan.
    ScopedChange<qint32> breite(Linienbreite, Selected ? LinienbreiteMarkiert : Linienbreite);
    GetDetailKanten()->Paint(DetailansichtAktiv ? DetailRechteck : rect, canvas);
}

// --- TScharenListe ------------------------------------------------------------------------

TScharenListe::TScharenListe()
{
    // The panels belong to their fields; this list only points to them and must not free them.
    SetOwnsObjects(false);
}

TScharenListe::TScharenListe(TFlaeche* flaeche) : TScharenListe()
{
    // A copy of the face, so that IstFuerFlaeche can compare corner points later without relying
    // on the original still existing. Once the face's points change, the list no longer matches
    // it.
    if (flaeche)
        Flaeche.reset(static_cast<TFlaeche*>(flaeche->Clone()));
}

TScharenListe::~TScharenListe()
{
    Flaeche.reset();
    // Takes the panels out without freeing them, from the end so that no entries have to move up.
    while (Count() > 0)
        Extract(Count() - 1);
}

bool TScharenListe::IstFuerFlaeche(const TFlaeche& flaeche) const
{
    return Flaeche && Flaeche->GleichePunkte(flaeche);
}

TSchare* TScharenListe::GetSchare(int i) const
{
    return dynamic_cast<TSchare*>(Items(i));
}

void TScharenListe::PaintDetails(const QRect&, TDetailKanten& liste)
{
    for (int s = 0; s < Count(); ++s) {
        TSchare* schare = GetSchare(s);
        if (!schare)
            continue;
        const int n = schare->Count();
        for (int i = 0; i < n; ++i) {
            auto* p = dynamic_cast<TPunkt*>(schare->Child(i));
            auto* q = dynamic_cast<TPunkt*>(schare->Child((i + 1) % n));
            if (!p || !q)
                continue;
            auto kante = std::make_unique<TKante>(p, q, schare->Feld ? schare->Feld->Flaeche : nullptr, nullptr);
            kante->Farbe = 255;
            liste.push_back(std::move(kante));
        }
    }
}

// --- TScharenAdditionalData -------------------------------------------------------------

TCADBase* TScharenAdditionalData::GetEintrag(int i)
{
    // Not a plain getter: missing entries are created up to i, so asking an empty object for index
    // 2 leaves it with three. A negative index gives null.
    if (i < 0)
        return nullptr;
    while (Count() <= i)
        Add(new TCADBase);
    return Child(i);
}

void TScharenAdditionalData::PaintDetails(const QRect& rect, TDetailKanten& liste)
{
    TCADBase* eintrag = GetEintrag(0);
    if (!eintrag)
        return;
    // The edges are collected apart first, because neighbouring panels both deliver the side they
    // share.
    TDetailKanten temp;
    eintrag->PaintDetails(rect, temp);
    // The sum of both ends is the same in either direction: (0,0,0) to (0,5,0) and the way back
    // both give (0,5,0). Rounding keeps tiny differences of calculation from separating such a
    // pair.
    auto summe = [](const TKante& k) {
        const RPunkt a = k.StartPunkt->GetPosition(), b = k.EndPunkt->GetPosition();
        return RPunkt{Round4(a.X + b.X), Round4(a.Y + b.Y), Round4(a.Z + b.Z)};
    };
    auto vergleich = [&](const std::unique_ptr<TKante>& a, const std::unique_ptr<TKante>& b) {
        const RPunkt sa = summe(*a), sb = summe(*b);
        if (!IsEqual(sa.X, sb.X))
            return sa.X < sb.X;
        if (!IsEqual(sa.Y, sb.Y))
            return sa.Y < sb.Y;
        if (!IsEqual(sa.Z, sb.Z))
            return sa.Z < sb.Z;
        return false;
    };
    // Sorting puts equal edges next to each other, which the loop relies on, as it compares each
    // edge with its successor only. The last of a run of equals is kept.
    std::stable_sort(temp.begin(), temp.end(), vergleich);
    for (size_t i = 0; i < temp.size(); ++i) {
        const bool gleichWieNaechste =
            i + 1 < temp.size() && !vergleich(temp[i], temp[i + 1]) && !vergleich(temp[i + 1], temp[i]);
        // Moved only after the comparison with its successor; later passes look forward, so they
        // never meet the emptied pointer.
        if (!gleichWieNaechste)
            liste.push_back(std::move(temp[i]));
    }
}

// --- unit ---------------------------------------------------------------------------------

RScharenDef ErsteScharenDef()
{
    RScharenDef d;
    // Takes the built-in table rather than the loaded one, so no ini file is read at program
    // start. The width is what the allowances leave of the band: 600 - 35 - 35 = 530 mm, divided
    // by 1000 is 0.53 m.
    const std::vector<RScharenSystem> systeme = EingebauteScharenSysteme();
    if (!systeme.empty()) {
        const RScharenSystem& s = systeme.front();
        d.Scharenbreite = (s.Bandbreite - s.ZugabeUeber - s.ZugabeUnter) / 1000.0;
    }
    return d;
}

void ScharendefInitialization()
{
    // The stream classes have to be registered before data containing them is loaded.
    RegisterStreamClass(TScharenAdditionalData::StaticClass);
    RegisterStreamClass(TSchare::StaticClass);
    RegisterStreamClass(TScharenFeld::StaticClass);
    AktuelleScharenDef = ErsteScharenDef();
}

void ScharendefFinalization()
{
    // Assigning a fresh value releases the texts held by the global; the reset then drops the
    // systems as well.
    AktuelleScharenDef = RScharenDef();
    ResetScharenSysteme();
}
