/*
 * Implements copying, drawing, picking and XML output for the helper objects of intersecting
 * areas, solving roofs and showing projected views. Areas and edges are held as plain pointers
 * that Assign passes on, while an intersection edge owns its two end points and clones them.
 * TSchnittkante and TKoordinatensystem project model positions at each paint. The view classes
 * instead carry finished screen coordinates and ignore the rectangle given to Paint, so a changed
 * view needs new coordinates. A view edge still asks its TKante for type, colour and selection
 * whenever it is drawn, so those changes show without a new projection.
 */
#include "cad/Schnittobjekte.h"

#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/XmlHelpers.h"
#include "project/Projekt.h"

QIV_DEFINE_CLASS(TSchnittpunkt);
QIV_DEFINE_CLASS(TSchnittkante);
QIV_DEFINE_CLASS(TTempRaumschnittpunkt);
QIV_DEFINE_CLASS(TTempSchnittgerade);
QIV_DEFINE_CLASS(TTypPunkt);
QIV_DEFINE_CLASS(TKoordinatensystem);
QIV_DEFINE_CLASS(TViewKante);
QIV_DEFINE_CLASS(TViewKantenSchnittpunkt);
QIV_DEFINE_CLASS(TViewPolygon);

namespace {

constexpr TColor SchnittkanteMarkiert = 0x8000; // green
constexpr TColor SchnittkanteFarbe = 0x800080;  // purple
constexpr TColor OffenesEnde = 255;             // red
// Red sits in the lowest byte of a TColor and blue in the third, so this is blue, just as 255 is
// red.
constexpr TColor RasterFarbe = 0xFF0000;
constexpr TColor KreuzungFarbe = 255;
constexpr TColor OhneFlaecheFarbe = 8421504; // grey

// The cast relies on Clone returning an object of the same class as p. Null stays null, which is
// how an open end survives copying.
std::unique_ptr<TSchnittpunkt> cloneSchnittpunkt(TSchnittpunkt* p)
{
    return std::unique_ptr<TSchnittpunkt>(p ? static_cast<TSchnittpunkt*>(p->Clone()) : nullptr);
}

bool istMarkiert(const TCADBase* object)
{
    return object && object->Selected;
}

} // namespace

// --- TSchnittpunkt ---------------------------------------------------------------------------

TCADBase* TSchnittpunkt::Clone()
{
    // Goes straight to TCADBase, past any override in TPunkt.
    return TCADBase::Clone();
}

void TSchnittpunkt::Assign(TCADBase& source)
{
    inherited::Assign(source);
    // A source that is only a plain point leaves the areas and the line of this object as they
    // were.
    if (auto* p = dynamic_cast<TSchnittpunkt*>(&source)) {
        Flaeche = p->Flaeche;
        AndereFlaeche = p->AndereFlaeche;
        Schnittgerade = p->Schnittgerade;
    }
}

void TSchnittpunkt::SaveToXML(pugi::xml_node node, qint32 width, qint32 height)
{
    inherited::SaveToXML(node, width, height);
    // The point's element is the one just appended.
    node.last_child().set_name("TPunkt");
}

// --- TSchnittkante ---------------------------------------------------------------------------

TSchnittkante::TSchnittkante()
    : Anfang(std::make_unique<TSchnittpunkt>(false)), Ende(std::make_unique<TSchnittpunkt>(false))
{
}

TSchnittkante::~TSchnittkante()
{
    Flaeche1 = nullptr;
    Flaeche2 = nullptr;
}

// Compares identity, not position, so the ends are told apart even where they coincide. The test
// of p matters for an open edge: a null p would otherwise equal the missing Ende and return
// Anfang.
TSchnittpunkt* TSchnittkante::GetAnderenPunkt(const TPunkt* p) const
{
    if (p && p == Anfang.get())
        return Ende.get();
    if (p && p == Ende.get())
        return Anfang.get();
    return nullptr;
}

void TSchnittkante::Assign(TCADBase& source)
{
    inherited::Assign(source);
    auto* kante = dynamic_cast<TSchnittkante*>(&source);
    if (!kante || kante == this)
        return;
    // A source without a start leaves the present start in place, whereas Ende is always replaced,
    // so that an open end is copied as open.
    if (kante->Anfang)
        Anfang = cloneSchnittpunkt(kante->Anfang.get());
    // Points at the edge copied from, not at that edge's own Quelle: a copy of a copy leads back
    // one step only. The pointer does not keep the source alive.
    Quelle = kante;
    Ende = cloneSchnittpunkt(kante->Ende.get());
    Flaeche1 = kante->Flaeche1;
    Flaeche2 = kante->Flaeche2;
}

void TSchnittkante::Paint(const QRect& rect, Canvas& canvas)
{
    if (!Anfang)
        return;
    PenGuard pen(canvas);
    canvas.Pen.Width = Selected ? 2 * Linienbreite : Linienbreite;
    canvas.Pen.Color = Selected ? SchnittkanteMarkiert : SchnittkanteFarbe;
    const QPoint a = Anfang->ToScreen(rect);
    canvas.MoveTo(a.x(), a.y());
    if (Ende) {
        const QPoint e = Ende->ToScreen(rect);
        canvas.LineTo(e.x(), e.y());
    } else {
        canvas.Pen.Color = OffenesEnde;
        canvas.Rectangle(a.x() - 5, a.y() - 5, a.x() + 5, a.y() + 5);
    }
}

// --- TTempRaumschnittpunkt --------------------------------------------------------------------

TTempRaumschnittpunkt::TTempRaumschnittpunkt()
{
    // Made as a bare object: the point fields stay zero.
    Lage = 0;
    Toleranz = 0;
    AutoKantentyp = ktStart;
    Kantentyp = ktStart;
}

TCADBase* TTempRaumschnittpunkt::Clone()
{
    return TCADBase::Clone();
}

// Levels -1 and 0 give the name, level 1 the coordinates and the areas meeting here, for instance
// "Wand 3" for a wall numbered 3. Other levels leave text untouched.
void TTempRaumschnittpunkt::GetHint(QString& text, int level, bool)
{
    if (level == -1 || level == 0) {
        text = Translate(QStringLiteral("Raumschnittpunkt"));
    } else if (level == 1) {
        text = Format(QStringLiteral("%f / %f / %f"), {X, Y, Z});
        for (TFlaeche* f : Flaechen) {
            if (!f)
                continue;
            text += Translate(f->Typ == ftWand   ? QStringLiteral("Wand ")
                              : f->Typ == ftDach ? QStringLiteral("Dachfläche ")
                                                 : QStringLiteral("Fläche "))
                    + Format(QStringLiteral("%d\r\n"), {f->Nummer});
        }
    }
}

void TTempRaumschnittpunkt::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* p = dynamic_cast<TTempRaumschnittpunkt*>(&source); p && p != this)
        Flaechen = p->Flaechen;
}

// --- TTempSchnittgerade -----------------------------------------------------------------------

TTempSchnittgerade::TTempSchnittgerade() : Punkte(std::make_unique<TCADBase>())
{
    // Set before any point is added: the points belong to others, and the Clear in the destructor
    // must not free them.
    Punkte->SetOwnsObjects(false);
}

TTempSchnittgerade::~TTempSchnittgerade()
{
    Treffer.clear();
    Punkte->Clear();
}

// Each call widens the same box. The line itself adds nothing, only its two areas and the points
// collected on it.
void TTempSchnittgerade::GetMinMax(RPunkt& min, RPunkt& max)
{
    inherited::GetMinMax(min, max);
    if (Flaeche1)
        Flaeche1->GetMinMax(min, max);
    if (Flaeche2)
        Flaeche2->GetMinMax(min, max);
    Punkte->GetMinMax(min, max);
}

void TTempSchnittgerade::Assign(TCADBase& source)
{
    inherited::Assign(source);
    auto* g = dynamic_cast<TTempSchnittgerade*>(&source);
    if (!g || g == this)
        return;
    Gerade = g->Gerade;
    // A source without a first area does not erase the one already set here.
    if (g->Flaeche1)
        Flaeche1 = g->Flaeche1;
    Anzahl = g->Anzahl;
    // Both containers then hold the same point objects, which works because neither owns them.
    // Assigning the same source twice lists its points twice.
    for (int i = 0; i < g->Punkte->Count(); ++i)
        Punkte->Add(g->Punkte->Items(i));
    Treffer += g->Treffer;
}

void TTempSchnittgerade::Paint(const QRect& rect, Canvas& canvas)
{
    inherited::Paint(rect, canvas);
    Punkte->SetSelected(true);
    Punkte->Paint(rect, canvas);
}

// --- TTypPunkt --------------------------------------------------------------------------------

TTypPunkt::TTypPunkt(const RPunkt& position, const RPunkt& nachfolger, double alpha, double beta, double gamma,
                     TKantentyp kantentyp)
    : TPunkt(false), Nachfolger(nachfolger), Alpha(alpha), Beta(beta), Gamma(gamma)
{
    SetPosition(position);
    // Only the automatic type is set from the argument; Kantentyp stays as the TPunkt constructor
    // left it.
    AutoKantentyp = kantentyp;
}

// --- TKoordinatensystem -----------------------------------------------------------------------

bool TKoordinatensystem::IsModified() const
{
    return false;
}

// Stores the flag but has no effect on IsModified, which answers false whatever was set.
void TKoordinatensystem::SetModified(bool value)
{
    Modified = value;
}

void TKoordinatensystem::Paint(const QRect& rect, Canvas& canvas)
{
    RPunkt min, max;
    // The box starts inside out, with max below min, and stays so if the project adds nothing; the
    // comparison further down recognises an empty project by that.
    InitMinMax(min, max);
    if (AktuellesProjekt)
        AktuellesProjekt->GetMinMax(min, max);
    // Nothing in the project yet: the axes start from the origin's box.
    if (max.X < min.X || max.Y < min.Y || max.Z < min.Z)
        max = {};
    // One point serves for every projection: bild moves it and asks for its screen position, so no
    // point object is made per line.
    TPunkt temp(true);
    auto bild = [&](double x, double y, double z) {
        temp.SetPosition({x, y, z});
        return temp.ToScreen(rect);
    };
    auto linie = [&](QPoint a, QPoint b) {
        canvas.MoveTo(a.x(), a.y());
        canvas.LineTo(b.x(), b.y());
    };

    AchsenAnzeigen = KoordinatenkreuzAnzeigen;
    if (AchsenAnzeigen) {
        const QPoint ursprung = bild(0, 0, 0);
        // Each axis ends one unit beyond the largest coordinate, and its letter stands 0.2 further
        // out: with max.X = 8 the line runs to 9 and the X is at 9.2. An empty project gives axes
        // of length 1.
        linie(ursprung, bild(max.X + 1, 0, 0));
        QPoint text = bild(max.X + 1.2, 0, 0);
        canvas.TextOut(text.x(), text.y(), QStringLiteral("X"));
        linie(ursprung, bild(0, max.Y + 1, 0));
        text = bild(0, max.Y + 1.2, 0);
        canvas.TextOut(text.x(), text.y(), QStringLiteral("Y"));
        linie(ursprung, bild(0, 0, max.Z + 1));
        text = bild(0, 0, max.Z + 1.2);
        canvas.TextOut(text.x(), text.y(), QStringLiteral("Z"));
    }
    if (RasterAnzeigen) {
        PenGuard pen(canvas);
        canvas.Pen.Color = RasterFarbe;
        canvas.Pen.Style = psDashDotDot;
        const int r = RasterHalbmesser;
        // From -100 to 100 inclusive this makes 201 lines in each direction, one metre apart at
        // height 0.
        for (int i = -r; i <= r; ++i)
            linie(bild(i, -r, 0), bild(i, r, 0));
        for (int j = -r; j <= r; ++j)
            linie(bild(-r, j, 0), bild(r, j, 0));
    }
}

// --- TViewKante -------------------------------------------------------------------------------

// The hidden-line pass makes thousands of pieces on every changed view;
// the crossings list comes with the first crossing.
TViewKante::TViewKante(TKante* kante) : Kante(kante) {}

// The line is built once from the end positions of that moment and then reused, so it does not
// follow later moves of the edge. Without an edge or one of its ends, a default line is returned,
// never null. The view edge keeps ownership.
TLinie* TViewKante::GetLinie()
{
    if (!m_linie) {
        if (Kante && Kante->StartPunkt && Kante->EndPunkt)
            m_linie = std::make_unique<TLinie>(Kante->StartPunkt->GetPosition(), Kante->EndPunkt->GetPosition());
        else
            m_linie = std::make_unique<TLinie>();
    }
    return m_linie.get();
}

TViewKante::~TViewKante() = default;

void TViewKante::CollectAt(quint8 mode, const QRect&, int x, int y, TPickExtra, TCADObjektListe* list)
{
    if (!Kante || !list)
        return;
    // A hidden edge can be picked only if it or one of its areas is selected, or if the options
    // show hidden edges.
    const bool flaecheMarkiert = istMarkiert(Kante->Flaeche1) || istMarkiert(Kante->Flaeche2);
    if (!SichtbareKante && !Kante->Selected && !UserSettings.ansoDrawInvisible && !flaecheMarkiert)
        return;
    if (mode != 0 && mode != 5 && mode != 6 && mode != 7)
        return;
    // Edges the user typed himself are picked through their own list.
    if (AktuellesProjekt && AktuellesProjekt->ManuelleKantentypen->IndexOf(Kante) >= 0)
        return;
    // Tests against the stored screen coordinates, so X1 to Y2 must belong to the view in which x
    // and y were clicked.
    if (TrifftBildschirmStrecke({X1, Y1}, {X2, Y2}, x, y))
        list->append(Kante);
}

void TViewKante::Paint(const QRect&, Canvas& canvas)
{
    if (!Kante)
        return;
    const TKantentyp typ = Kante->GetKantentyp();
    const bool eigeneFarbe = Kante->Farbe != clNone;
    // Edges of an area marked with option 5 stand out, except in saved pictures.
    bool breit = Kante->Selected
              || (Zeichenart != 4 && Kante->Flaeche1 && Kante->Flaeche1->GetOption5());
    // A gutter with its own colour is drawn wide even when it is not selected.
    if (typ == ktDachrinne && eigeneFarbe)
        breit = true;
    canvas.Pen.Width = breit ? LinienbreiteMarkiert : Linienbreite;

    // The edge's own colour goes before the type's. The type is checked against the table size
    // before indexing, and a type beyond it is drawn black.
    if (eigeneFarbe)
        canvas.Pen.Color = Kante->Farbe;
    else
        canvas.Pen.Color = KantenFarbig && typ < KantentypFarbenAnzahl ? TColor(KantentypFarben[typ]) : clBlack;

    // Hidden edges are drawn dotted where the options ask for it.
    canvas.Pen.Style = SichtbareKante || !UserSettings.ansoInvisibleDrawDotted ? psSolid : psDot;

    bool zeichnen = SichtbareKante || Kante->Selected || UserSettings.ansoDrawInvisible;
    // Overrides width and style chosen above: a selected hidden edge would be wide, but is drawn
    // thin and dotted, even with the options for hidden edges off.
    if (!SichtbareKante
        && (Kante->Selected || istMarkiert(Kante->Flaeche1) || istMarkiert(Kante->Flaeche2))) {
        canvas.Pen.Width = Linienbreite;
        canvas.Pen.Style = psDot;
        zeichnen = true;
    }
    // Has the last word on style and visibility: a nonzero value replaces the dotted pattern and
    // draws the edge even when hidden. 0 means that the edge has no style of its own.
    if (Kante->Linienstil != 0) {
        canvas.Pen.Style = TPenStyle(Kante->Linienstil);
        zeichnen = true;
    }
    if (zeichnen) {
        canvas.MoveTo(X1, Y1);
        canvas.LineTo(X2, Y2);
    }
}

void TViewKante::SaveToXML(pugi::xml_node node, qint32, qint32)
{
    TColor farbe = clBlack;
    if (Kante && KantenFarbig && Kante->GetKantentyp() < KantentypFarbenAnzahl)
        farbe = TColor(KantentypFarben[Kante->GetKantentyp()]);
    // Each component is padded to two hex digits: the value 0x8000 gives "#008000", where unpadded
    // digits would give "#0800". Red comes first here, although it is the lowest byte of the
    // TColor.
    const QString color = QStringLiteral("#%1%2%3")
                              .arg(GetRValue(farbe), 2, 16, QLatin1Char('0'))
                              .arg(GetGValue(farbe), 2, 16, QLatin1Char('0'))
                              .arg(GetBValue(farbe), 2, 16, QLatin1Char('0'))
                              .toUpper();
    NewXMLElement(node, QStringLiteral("LINE"),
                  {QStringLiteral("Color"), QStringLiteral("X1"), QStringLiteral("Y1"), QStringLiteral("X2"),
                   QStringLiteral("Y2")},
                  {color, QString::number(X1), QString::number(Y1), QString::number(X2), QString::number(Y2)});
}

// --- TViewKantenSchnittpunkt ------------------------------------------------------------------

void TViewKantenSchnittpunkt::Paint(const QRect&, Canvas& canvas)
{
    canvas.Pen.Width = LinienbreiteMarkiert;
    canvas.Pen.Color = KreuzungFarbe;
    canvas.Rectangle(X - 4, Y - 4, X + 4, Y + 4);
    canvas.Pen.Width = Linienbreite;
}

// --- TViewPolygon -----------------------------------------------------------------------------

TViewPolygon::TViewPolygon(TFlaeche* flaeche, const QRect& rect) : Flaeche(flaeche)
{
    if (!flaeche)
        return;
    PunkteX.reserve(size_t(flaeche->Count()));
    PunkteY.reserve(size_t(flaeche->Count()));
    // Corners are projected once, here. A missing corner is skipped in both lists, so equal
    // indices keep belonging to the same point.
    for (int i = 0; i < flaeche->Count(); ++i)
        if (TPunkt* p = flaeche->Punkt(i)) {
            const QPoint s = p->ToScreen(rect);
            PunkteX.push_back(float(s.x()));
            PunkteY.push_back(float(s.y()));
        }
}

void TViewPolygon::Paint(const QRect&, Canvas& canvas)
{
    const TColor farbe = Flaeche ? Flaeche->GetFlaechenfarbe() : OhneFlaecheFarbe;
    const TColor altBrush = canvas.Brush.Color, altPen = canvas.Pen.Color;
    // Pen and brush get the same colour, so the outline does not stand out from the filling.
    canvas.Brush.Color = farbe;
    canvas.Pen.Color = farbe;
    std::vector<QPoint> punkte;
    punkte.reserve(PunkteX.size());
    // Stops at the shorter list, since both are public and could be filled to different lengths,
    // and rounds the floats back to whole pixels.
    for (size_t i = 0; i < PunkteX.size() && i < PunkteY.size(); ++i)
        punkte.emplace_back(int(RoundDouble(PunkteX[i])), int(RoundDouble(PunkteY[i])));
    canvas.Polygon(punkte);
    canvas.Brush.Color = altBrush;
    canvas.Pen.Color = altPen;
}
