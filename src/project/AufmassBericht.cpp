// The frame of the take-off report: drawing state, title and header, the
// top view and the four side views at standard scales, the saved views, and
// the order of the sections.
#include "project/AufmassBericht.h"

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/Dachpunkt.h"
#include "cad/cadtypes.h"
#include "foundation/Geometry.h"
#include "foundation/Languages.h"
#include "foundation/PageWrt.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"
#include "project/ProjektPaint.h"

#include <algorithm>
#include <cmath>

namespace {

// The built-in scales when the unit start has not filled the shared table.
const std::vector<double>& standardMassstaebe()
{
    // Both tables outlive the call, so a reference can be returned.
    static const std::vector<double> eingebaut{10.0, 25.0, 33.333, 50.0, 100.0, 200.0};
    return Massstaebe.empty() ? eingebaut : Massstaebe;
}

// The extent of the project; an empty project has none and gives an empty
// box at the origin, so that the pictures stay on the page.
void projektAusdehnung(TProjekt& projekt, RPunkt& min, RPunkt& max)
{
    InitMinMax(min, max);
    projekt.GetMinMax(min, max);
    // Written as a negated test so that a NaN coordinate, for which every comparison is false,
    // also ends in the empty box.
    if (!(min.X <= max.X && min.Y <= max.Y && min.Z <= max.Z))
        min = max = RPunkt{0, 0, 0};
}

} // namespace

// Takes the first table entry that is not below the need, so the table must ascend: with the
// built-in scales 60 gives 100 and 0 gives 10. A need above a shorter table but not above 200 is
// returned unrounded.
double AufmassMassstabFuer(double bedarf)
{
    double s = bedarf;
    for (double m : standardMassstaebe())
        if (m >= bedarf) {
            s = m;
            break;
        }
    // Rounds to a multiple of 50 that is never below the need: 210 gives 260 / 50 = 5.2, so 250,
    // and 230 gives 280 / 50 = 5.6, so 300.
    if (s > 200)
        s = std::nearbyint((s + 50) / 50) * 50; // in double: a damaged file's extent overflows any integer
    return s;
}

// Extent and available space must be in the same unit. The larger ratio decides, so both
// directions fit: 12000 on 170 needs 70.6 and 8000 on 100 needs 80, which gives 100 with the
// built-in scales. A direction without space counts as 0 instead of dividing by it.
double MassstabWaehlen(double ausdehnung1, double verfuegbar1, double ausdehnung2, double verfuegbar2)
{
    const double r1 = verfuegbar1 > 0 ? ausdehnung1 / verfuegbar1 : 0.0;
    const double r2 = verfuegbar2 > 0 ? ausdehnung2 / verfuegbar2 : 0.0;
    return AufmassMassstabFuer(std::max(r1, r2));
}

// The factor 1000 takes the model's metres to the millimetres of the page: 10 m on 180 mm needs
// 55.6.
double AufmassMassstab(double ex, double ey, double w, double h)
{
    return MassstabWaehlen(ex * 1000, w, ey * 1000, h);
}

// Project and printer are held by reference and must outlive the report. Y is the writing position
// in whole millimetres from the top of the page.
TAufmassBericht::TAufmassBericht(TProjekt& projekt, TPagePrinter& drucker) : Projekt(projekt), Drucker(drucker)
{
    Y = SeitenOben();
}

TAufmassBericht::~TAufmassBericht()
{
    FreigebenFlaechenlisten();
}

Canvas& TAufmassBericht::Leinwand()
{
    return Drucker.GetCanvas();
}

double TAufmassBericht::SeitenLinks() const
{
    return Drucker.MarginLeft + Innenrand;
}

double TAufmassBericht::SeitenRechts() const
{
    return Drucker.GetPageWidth() - Drucker.MarginRight - Innenrand;
}

int TAufmassBericht::SeitenOben() const
{
    return int(RoundDouble(Drucker.MarginTop + Innenrand));
}

// Measured with the font now set on the canvas, so a change through Schrift also changes the line
// advance.
int TAufmassBericht::Zeilenhoehe()
{
    return int(RoundDouble(Drucker.PixelToMMY(Leinwand().TextHeight(QStringLiteral("TTT")))));
}

void TAufmassBericht::AufmassNeueZeile()
{
    Y += Zeilenhoehe();
    AufmassPlatzPruefen(0);
}

// Starts a page when fewer than n mm are left above a reserve of 5 mm over the bottom margin. With
// a page of 297 mm, a margin of 20 and n = 0 the limit is 272: Y = 272 stays, 273 breaks.
void TAufmassBericht::AufmassPlatzPruefen(int n)
{
    if (RoundDouble(Drucker.GetPageHeight() - Drucker.MarginBottom - 5 - n) < Y)
        NeueSeite();
}

void TAufmassBericht::NeueSeite()
{
    // A page that holds only its header, footer and frame is used as it is:
    // a line break that just filled the page and the next section's own new
    // page would otherwise leave a blank page between them.
    const bool leer = Drucker.PageCount() == m_leereSeite && Drucker.GetCanvas().CurrentPage().size() == m_leereSeiteOps;
    if (!leer) {
        Drucker.NewPage();
        // Page number and operation count are noted straight after NewPage. Anything drawn later
        // raises the count, and the page no longer passes as empty.
        m_leereSeite = Drucker.PageCount();
        m_leereSeiteOps = Drucker.GetCanvas().CurrentPage().size();
    }
    // Y goes back to the top even when the page is kept.
    Y = SeitenOben();
}

void TAufmassBericht::LeereLetzteSeiteVerwerfen()
{
    auto& seiten = Drucker.GetCanvas().Pages;
    // Only a last page that still matches the noted number and count is dropped; a single page
    // always stays.
    if (seiten.size() > 1 && Drucker.PageCount() == m_leereSeite && seiten.back().size() == m_leereSeiteOps)
        seiten.pop_back();
}

// Changes the canvas font for everything drawn afterwards; nothing puts the former font back.
void TAufmassBericht::Schrift(int groesse, TFontStyles stil)
{
    TFont& f = Leinwand().Font;
    f.SetPixelsPerInch(Drucker.Dpi);
    f.SetSize(groesse);
    f.Style = stil;
}

// Writes at Y without moving it, so several texts can share a line, as in AufmassSummenzeile,
// until AufmassNeueZeile moves on.
void TAufmassBericht::Text(double xMM, const QString& text)
{
    Leinwand().TextOut(Drucker.MMToPixelX(xMM), Drucker.MMToPixelY(Y), text);
}

// The width is measured in the current font, so the font has to be set before the call.
void TAufmassBericht::TextRechts(double rechtsMM, const QString& text)
{
    Canvas& c = Leinwand();
    c.TextOut(Drucker.MMToPixelX(rechtsMM) - c.TextExtent(text).width(), Drucker.MMToPixelY(Y), text);
}

// Works in pixels and ignores Y, unlike Text. Between 100 and 500 a text 80 wide starts at 100 +
// 200 - 40 = 260.
void TAufmassBericht::TextZentriert(int links, int rechts, int yPx, const QString& text)
{
    Canvas& c = Leinwand();
    c.TextOut(links + (rechts - links) / 2 - c.TextExtent(text).width() / 2, yPx, text);
}

void TAufmassBericht::AufmassSummenzeile(const QString& text, double wert)
{
    Text(SeitenLinks(), text);
    TextRechts(SeitenRechts(), Format(QStringLiteral("%.3f"), {wert}));
    AufmassNeueZeile();
}

void TAufmassBericht::FreigebenFlaechenlisten()
{
    for (auto& liste : Flaechenlisten)
        liste.clear();
    AufgehendeWandstuecke.clear();
}

// --- title and header ---------------------------------------------------------------------

void TAufmassBericht::DruckeTitelUndKopf()
{
    Canvas& c = Leinwand();
    Schrift(30, fsBold);
    // The right edge is x plus width because QRect::right() lies one pixel before it: left 100 and
    // width 400 give 499.
    TextZentriert(Bildrechteck.left(), Bildrechteck.x() + Bildrechteck.width(), Bildrechteck.top() + 30,
                  Translate(QStringLiteral("Aufmaß")));
    Schrift(12, fsBold);
    // The title was placed by pixel; these line feeds, taken in the smaller font, bring the
    // printer's rows below it.
    for (int i = 0; i < 6; ++i)
        Drucker.NewLine();
    c.Font.Style = 0;

    Drucker.TableFormat = QStringLiteral("^160");
    Drucker.WriteRow({Translate(QStringLiteral("Projekt: ")) + Projekt.Name});
    Drucker.NewLine();
    auto zeilen = [](const QString& text) {
        QString t = text;
        // The pair is replaced first; otherwise a Windows line end would count as two breaks and
        // put an empty row between two lines.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return t.split(QLatin1Char('\n'));
    };
    if (!Projekt.Bauherr.isEmpty()) {
        Drucker.WriteRow({Translate(QStringLiteral("Bauherr: "))});
        Drucker.NewLine();
        for (const QString& zeile : zeilen(Projekt.Bauherr))
            Drucker.WriteRow({zeile});
    }
    Drucker.NewLine();
    if (!Projekt.Baustellenanschrift.isEmpty()) {
        Drucker.WriteRow({Translate(QStringLiteral("Baustellenanschrift: "))});
        Drucker.NewLine();
        for (const QString& zeile : zeilen(Projekt.Baustellenanschrift))
            Drucker.WriteRow({zeile});
    }
}

// --- drawings at scale --------------------------------------------------------------------

namespace {

// The covering textures of printed pictures follow the drawing's switch
// while one picture is painted.
struct TexturFuerBild {
    TexturFuerBild() { EindeckungImBildAnzeigen = EindeckungAnzeigen; }
    // Sets false and not the former value, so two of these must not be nested: the inner one would
    // switch the textures off for the rest of the outer picture.
    ~TexturFuerBild() { EindeckungImBildAnzeigen = false; }
};

} // namespace

// Bildrechteck and the view must be set beforehand; both are taken as they stand.
void TAufmassBericht::ZeichneProjektbild()
{
    TexturFuerBild textur;
    // The hidden-line geometry is computed afresh for every picture.
    Projekt.CacheAlpha = -999;
    Projekt.PaintView(Bildrechteck, Leinwand(), true, true, nullptr);
}

// Places the plan in the lower half of the title page. With 12 x 8 m on a 210 x 297 page and
// margins of 20, the space is 170 x 128.5 mm; the need of 70.6 gives 1:100 with the built-in
// scales, so a picture of 120 x 80 mm from x = 45 to 165.
void TAufmassBericht::DruckeDraufsicht()
{
    const double w0 = Drucker.GetPageWidth() - Drucker.MarginRight - Drucker.MarginLeft;
    const double h0 = Drucker.GetPageHeight() * 0.5 - Drucker.MarginBottom;
    RPunkt min, max;
    projektAusdehnung(Projekt, min, max);
    const double s = AufmassMassstab(max.X - min.X, max.Y - min.Y, w0, h0);
    const double w = (max.X - min.X) * 1000 / s, h = (max.Y - min.Y) * 1000 / s;
    const double mitte = Drucker.GetPageWidth() * 0.5, oben = Drucker.GetPageHeight() * 0.5;
    Bildrechteck = Rect(Drucker.MMToPixelX(mitte - w * 0.5), Drucker.MMToPixelY(oben), Drucker.MMToPixelX(mitte + w * 0.5),
                        Drucker.MMToPixelY(oben + h));
    // The rectangle already has the project's size at scale s, so fitting the project into it
    // yields the scale named in the caption. An empty project has a rectangle of no size.
    FitViewScaleXY(Bildrechteck, &Projekt, 1.0);
    ZeichneProjektbild();
    TextZentriert(Bildrechteck.left(), Bildrechteck.x() + Bildrechteck.width(),
                  Drucker.MMToPixelY(Drucker.GetPageHeight() - Drucker.MarginBottom - 10),
                  Format(TranslateFormat(QStringLiteral("Draufsicht 1:%f")), {s}));
}

void TAufmassBericht::DruckeSeitenansichten()
{
    RPunkt min, max;
    projektAusdehnung(Projekt, min, max);
    const double pb = Drucker.GetPageWidth(), ph = Drucker.GetPageHeight();
    const double ml = Drucker.MarginLeft, mt = Drucker.MarginTop, mr = Drucker.MarginRight, mb = Drucker.MarginBottom;
    struct Ansicht {
        qint32 alpha, gamma;
        double l, o, r, u;
        bool xz;
        const char* titel;
    };
    // Each row holds the view angles, its quarter of the page in millimetres, whether the
    // picture's width is the X or the Y extent, and the caption.
    const Ansicht ansichten[] = {
        {-90, 0, ml, mt, pb / 2, ph / 2, true, "Ansicht von vorn 1:%f"},
        {-90, 180, pb / 2, mt, pb - mr, ph / 2, true, "Ansicht von hinten 1:%f"},
        {-90, 90, ml, ph / 2, pb / 2, ph - mb, false, "Ansicht von links 1:%f"},
        {-90, -90, pb / 2, ph / 2, pb - mr, ph - mb, false, "Ansicht von rechts 1:%f"},
    };
    for (const Ansicht& a : ansichten) {
        // The angles are set before the fit and the painting that use them. They are not put back
        // here; Drucken does that for the whole report.
        SichtAlpha = a.alpha;
        SichtBeta = -90;
        SichtGamma = a.gamma;
        const double w0 = a.r - a.l, h0 = a.u - a.o;
        const double ex = a.xz ? max.X - min.X : max.Y - min.Y, ez = max.Z - min.Z;
        const double s = AufmassMassstab(ex, ez, w0, h0);
        const double w = ex * 1000 / s, h = ez * 1000 / s;
        // Centres the picture in its quarter: 60 mm in a width of 85 leaves 12.5 on either side.
        const double dx = (w0 - w) / 2, dy = (h0 - h) / 2;
        Bildrechteck = Rect(Drucker.MMToPixelX(a.l + dx), Drucker.MMToPixelY(a.o + dy), Drucker.MMToPixelX(a.r - dx),
                            Drucker.MMToPixelY(a.u - dy));
        if (a.xz)
            FitViewScaleXZ(Bildrechteck, &Projekt);
        else
            FitViewScaleYZ(Bildrechteck, &Projekt);
        ZeichneProjektbild();
        TextZentriert(Bildrechteck.left(), Bildrechteck.x() + Bildrechteck.width(), Drucker.MMToPixelY(a.u - 10),
                      Format(TranslateFormat(QLatin1String(a.titel)), {s}));
    }
}

// The view's own output flag is required. If the setting asks for content, at least one dimension
// or text must exist too, and a list that is null counts as empty.
bool TAufmassBericht::AnsichtQualifiziert(TProjektAnsicht& ansicht) const
{
    if (!ansicht.GetAufmassAusgabe())
        return false;
    if (!UserSettings.aoAnsichtenNurWennTextoderLinienDa)
        return true;
    return (ansicht.Bemassungen && ansicht.Bemassungen->Count() > 0) || (ansicht.Texte && ansicht.Texte->Count() > 0);
}

// Returns whether any view was printed. The views are gathered before the page is started, so a
// project without a suitable one costs no page.
bool TAufmassBericht::DruckeAnsichten()
{
    if (!Projekt.Ansichten)
        return false;
    std::vector<TProjektAnsicht*> ansichten;
    for (int i = 0; i < Projekt.Ansichten->Count(); ++i)
        if (auto* a = dynamic_cast<TProjektAnsicht*>(Projekt.Ansichten->Child(i)); a && AnsichtQualifiziert(*a))
            ansichten.push_back(a);
    if (ansichten.empty())
        return false;
    NeueSeite();
    const double w0 = Drucker.GetPageWidth() - Drucker.MarginRight - Drucker.MarginLeft;
    // Two bands share the writable height inside the frame.
    const double d = (Drucker.GetPageHeight() - Drucker.MarginBottom - Innenrand - SeitenOben()) * 0.5;
    for (std::size_t i = 0; i < ansichten.size(); ++i) {
        TProjektAnsicht* ansicht = ansichten[i];
        // This first fit only serves to obtain DrawFaktor, the pixels per metre at which the view
        // fills a band; the fitted rectangle itself is not painted.
        FitViewScaleInAnsicht(ansicht->GetAnsichtsEbene(), Rect(0, 0, Drucker.MMToPixelX(w0), Drucker.MMToPixelY(d)),
                              &Projekt, 1.0);
        // realX and realY are the real millimetres the band would cover. If a band 170 mm wide
        // covers 10200, the need is 60, the built-in scales give 100 and the picture becomes 102
        // mm wide. A factor of 0 leads to a picture without size instead of a division by zero.
        const double realX = DrawFaktor > 0 ? Drucker.MMToPixelX(w0) / DrawFaktor * 1000 : 0.0;
        const double realY = DrawFaktor > 0 ? Drucker.MMToPixelY(d) / DrawFaktor * 1000 : 0.0;
        const double s = AufmassMassstabFuer(realX / w0);
        const double w = realX / s, h = realY / s;
        // Centres the picture in the band that begins at Y; the bottom edge repeats the top offset
        // from the other side.
        Bildrechteck = Rect(Drucker.MMToPixelX(w0 * 0.5 - w * 0.5 + Drucker.MarginLeft),
                            Drucker.MMToPixelY(Y + d * 0.5 - h * 0.5),
                            Drucker.MMToPixelX(w0 * 0.5 + w * 0.5 + Drucker.MarginLeft),
                            Drucker.MMToPixelY(Y + d - (d * 0.5 - h * 0.5)));
        {
            TexturFuerBild textur;
            PaintAnsicht(Projekt, *ansicht, Bildrechteck, Leinwand(), true, 1.0);
        }
        const QString titel = Format(TranslateFormat(QStringLiteral("%s 1:%f")), {ansicht->Name, s});
        TextZentriert(Bildrechteck.left(), Bildrechteck.x() + Bildrechteck.width(),
                      Drucker.MMToPixelY(Y + d) - Leinwand().TextHeight(titel), titel);
        // The check that follows asks for d - 5 because AufmassPlatzPruefen adds its own 5 mm. The
        // limit then lies Innenrand below the start of the second band, which lets the second view
        // stay and sends the third to a new page.
        Y += int(RoundDouble(d));
        // At most two views share a page; after the last one no empty page
        // is started, as the next section opens its own.
        if (i + 1 < ansichten.size())
            AufmassPlatzPruefen(int(RoundDouble(d - 5)));
    }
    return true;
}

// --- the whole report ---------------------------------------------------------------------

void TAufmassBericht::DruckeTitelseite()
{
    Zeichenart = 4;
    AufmassDruckArt = 0;
    Gesprengt = false;
    Drucker.DeviceOffset = TDeviceOffset{};

    Bildrechteck = Rect(Drucker.MMToPixelX(Drucker.MarginLeft), Drucker.MMToPixelY(Drucker.MarginTop),
                        Drucker.MMToPixelX(Drucker.GetPageWidth() - Drucker.MarginRight),
                        Drucker.MMToPixelY(Drucker.GetPageHeight() - Drucker.MarginBottom));
    DruckeTitelUndKopf();

    ZoomFaktor = 1.0;
    Projekt.SetSelected(false);
}

void TAufmassBericht::Drucken()
{
    // The view angles are back at the end, also when a section fails; the
    // screen's view geometry is not the last picture's.
    ScopedChange<qint32> alpha(SichtAlpha, 0), beta(SichtBeta, -90), gamma(SichtGamma, 0);
    struct Ungueltig {
        TProjekt& p;
        ~Ungueltig() { p.CacheAlpha = -999; }
    } ungueltig{Projekt};
    // Both the marker above and the scoped angles act in their destructors, so an exception from
    // here on passes through them as well.
    DruckeTitelseite();

    if (Projekt.Massenermittlungsart == 0) {
        DruckeDraufsicht();
        if (UserSettings.ao4Seiten) {
            NeueSeite();
            DruckeSeitenansichten();
        }
    }

    AufmassDruckArt = 1;
    // The areas are collected once, before the sections that print from the lists; a second run
    // without clearing would start from filled lists.
    for (int i = 0; i < Projekt.Count(); ++i)
        if (auto* dach = dynamic_cast<TDach*>(Projekt.Child(i)))
            SammleAufmassFlaechen(*dach);
    if (TCADBase* manuell = Projekt.GetNummerierungsliste(0))
        SammleAufmassFlaechen(*manuell);

    if (UserSettings.aoAnsichten)
        DruckeAnsichten();

    if (UserSettings.aoDachflaechen || UserSettings.aoDachgaubenFlaechen)
        DruckeFlaechenblock();
    // Three conditions must hold: the user's setting, an existing list and the list's own output
    // flag. The pointer test stands before the call it protects.
    if (UserSettings.aoDachkanten && Projekt.TypKanten && Projekt.TypKanten->GetAufmassAusgabe())
        DruckeKantenTypen(false);
    if (UserSettings.aoDachpunkte && Projekt.TypPunkte && Projekt.TypPunkte->GetAufmassAusgabe())
        DruckeDachpunktTypen();
    if (UserSettings.aoDachsystemteile)
        DruckeDachsystemteile();

    AufmassDruckArt = 1;
    if (UserSettings.aoWandflaechen || UserSettings.aoWandgaubenFlaechen || UserSettings.aoKaminwaende)
        DruckeWandblock();
    // The lists are emptied here already, so the wall edges printed below cannot rely on them.
    FreigebenFlaechenlisten();

    if (UserSettings.aoWandkanten)
        DruckeKantenTypen(true);
}

// The report lives only for this call, and its destructor clears the lists even when a section
// throws.
void TProjekt::PrintAufmass(TPagePrinter& printer)
{
    TAufmassBericht bericht(*this, printer);
    bericht.Drucken();
}
