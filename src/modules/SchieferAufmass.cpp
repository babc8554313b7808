// The slate take-off on the page writer. The vertical layout, the plan and
// the side views are those of the program's own take-off report, so both
// printouts keep the same margins inside the page frame and the same scales.
#include "modules/SchieferAufmass.h"

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/Polygon.h"
#include "cad/aufmasskonstanten.h"
#include "cad/cadtypes.h"
#include "cad/dachortaliase.h"
#include "foundation/Languages.h"
#include "foundation/PageWrt.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"
#include "modules/Schiefertypes.h"
#include "modules/Vudureredi_Main.h"
#include "modules/dllmgr.h"
#include "project/AufmassBericht.h"
#include "project/AufmassBerichtFlaechen.h"
#include "project/Projekt.h"

#include <QtMath>
#include <array>
#include <cmath>

namespace {

// The ten lists of faces; only the first five are printed.
enum TSchieferListe : int {
    // The first five values index kListenTexte in this order, so a list that is to be printed
    // needs its texts at the same position there. slAnzahl is no list: it sizes m_listen.
    slStandard, slGaube, slKlein, slFehl, slFenster, slWand, slWandKlein, slWandGaube, slWandKamin, slWandFehl,
    slAnzahl,
};

// Titel heads a section and names its sum line; Eintrag stands before the number of a single face.
// Both are stored untranslated as UTF-8 and go through Translate where they are printed.
struct TListenText {
    const char* Titel;
    const char* Eintrag;
};
constexpr std::array<TListenText, 5> kListenTexte{{
    {"Standard Dachflächen", "Dachfläche"},
    {"Gaubendachflächen", "Gaubendachfläche"},
    {"Kleinflächen Dach", "Kleinfläche"},
    {"Fehlflächen (Dach)", "Fehlfläche"},
    {"Dachfensterflächen", "Dachfensterfläche"},
}};

// Cut-outs up to this area are neither deducted nor listed.
constexpr double kFehlflaecheGrenze = 2.5;
// Every single-area entry takes at least this height (mm), and starts
// only where this much room is left above the page foot.
constexpr int kEinzelflaecheHoehe = 35;
constexpr int kEinzelflaechePlatz = 30;

// The faces of these lists are cut-outs themselves, so abschnitt sums them gross and flaeche
// deducts nothing from them.
bool istFehlliste(int liste)
{
    return liste == slFehl || liste == slWandFehl;
}

// Decides in ordne between a normal and a small face and is what abschnitt adds up for faces that
// are not cut-outs.
double netto(TFlaeche& f)
{
    return f.GetMenge(true) - f.GetFehlflaechenSumme();
}

// The pieces as the module left them: item 1 of the face's slate data
// beside the settings in item 0.
TCADBase* teileVon(TFlaeche& flaeche, TAltdeutschFlaechenInfo*& info)
{
    // info is set before the first return, so the caller gets it even without pieces. A result
    // that is not null implies that info is not null either; flaeche relies on this when it passes
    // *info on.
    info = GetSchieferInfo(flaeche);
    TCADBase& daten = GetModulDatenObjekt(flaeche);
    if (!info || daten.Count() < 2)
        return nullptr;
    auto* teile = dynamic_cast<TCADBase*>(daten.Items(1));
    // A settings object in this place is not a list of pieces and counts as none.
    return teile && !dynamic_cast<TAltdeutschFlaechenInfo*>(teile) ? teile : nullptr;
}

// Climbs from the object through its parents to the nearest building. Null when no parent is one;
// the edge list then names its edges as of unknown type.
TDach* gebaeudeVon(TProjekt& projekt, TCADBase& objekt)
{
    for (TCADBase* p = projekt.FindParent(&objekt); p; p = projekt.FindParent(p))
        if (auto* dach = dynamic_cast<TDach*>(p))
            return dach;
    return nullptr;
}

// The pieces lie flat in the face's plane for their drawing and go back to
// their place however the drawing ends: the edge list reads the building's
// real geometry.
class TFlachgelegt {
public:
    // The shift comes first because the rotations turn about the origin: it brings the face's
    // reference point there. Then Gamma, Beta and Alpha are undone one by one in this order. The
    // position and angles are copied, so the way back uses the same numbers whatever happens to
    // the face meanwhile.
    TFlachgelegt(TCADBase& teile, const TFlaeche& flaeche)
        : m_teile(teile), m_o(flaeche.fpv), m_a(flaeche.Alpha), m_b(flaeche.Beta), m_g(flaeche.Gamma)
    {
        m_teile.Verschieben(-m_o.X, -m_o.Y, -m_o.Z);
        m_teile.DrehenGradUmUrsprung(0, 0, -m_g);
        m_teile.DrehenGradUmUrsprung(0, -m_b, 0);
        m_teile.DrehenGradUmUrsprung(-m_a, 0, 0);
    }
    ~TFlachgelegt() { Zurueck(); }
    // The exact reverse of the constructor: Alpha, Beta, Gamma, then the shift. Rotations do not
    // commute, so another order would leave the pieces in a wrong place. The flag makes a second
    // call do nothing, as when the destructor follows an explicit call.
    void Zurueck()
    {
        if (m_zurueck)
            return;
        m_zurueck = true;
        m_teile.DrehenGradUmUrsprung(m_a, 0, 0);
        m_teile.DrehenGradUmUrsprung(0, m_b, 0);
        m_teile.DrehenGradUmUrsprung(0, 0, m_g);
        m_teile.VerschiebenVektor(m_o);
    }
    // A copy would carry its own flag and move the same pieces back a second time.
    TFlachgelegt(const TFlachgelegt&) = delete;
    TFlachgelegt& operator=(const TFlachgelegt&) = delete;

private:
    TCADBase& m_teile;
    RPunkt m_o;
    double m_a, m_b, m_g;
    bool m_zurueck = false;
};

// One printout. Zeichnen sorts the faces into m_listen and then prints section by section:
// abschnitt calls flaeche, which calls einzelflaeche, fehlflaeche and teile. The lists are not
// emptied, so an object serves for one call of Zeichnen.
class TSchieferAufmass {
public:
    TSchieferAufmass(TProjekt& projekt, TPagePrinter& drucker) : P(projekt), D(drucker), B(projekt, drucker) {}

    void Zeichnen();

private:
    // Chooses the small picture beside a single area: the project or the wall, the face that holds
    // the cut-out, or the pieces laid flat.
    enum TVariante { vFlaeche, vFehlflaeche, vTeil };

    void titel();
    void ordne(TCADBase& objekt);
    void dazu(int liste, TFlaeche& f);
    void abschnitt(int liste);
    void flaeche(TFlaeche& f, int liste);
    void fehlflaeche(TFlaeche& c, TFlaeche& halter);
    // teile is needed for vTeil, which uses it without a check; the other variants ignore it.
    void einzelflaeche(TPolygon& a, TVariante variante, TFlaeche& halter, TCADBase* teile = nullptr);
    void teile(TFlaeche& f, TAltdeutschFlaechenInfo& info, TCADBase& liste);
    void zeichneTeil(TFlaeche& q, int nummer, TAltdeutschFlaechenInfo& info, int anzahl);
    void beschrifteKante(TPunkt& p, TPunkt& q);
    QString mittenText(TFlaeche& q, int nummer, TAltdeutschFlaechenInfo& info, int anzahl);

    // The room the pieces drawing asks for (mm): half the text width.
    int teileHoehe() const
    {
        // The width is taken in horizontal pixels and turned into vertical millimetres, because
        // the box in teile is half as high as wide in pixels. At equal resolution in both
        // directions, a text width of 170 mm asks for 85 mm.
        return int(RoundDouble(D.PixelToMMY(D.MMToPixelX(rechts()) - D.MMToPixelX(links())) * 0.5));
    }
    double links() const { return B.SeitenLinks(); }
    double rechts() const { return B.SeitenRechts(); }

    TProjekt& P;
    TPagePrinter& D;
    TAufmassBericht B;
    // Pointers to faces that belong to the project; the position in a list plus one is the face's
    // printed number.
    std::array<std::vector<TFlaeche*>, slAnzahl> m_listen;
    // Counts the printed cut-outs of one face; flaeche sets it back to 0 for the next.
    int m_fehlZaehler = 0;
};

void TSchieferAufmass::Zeichnen()
{
    // A guard object, so that the reset happens on each way out, including the early return when
    // no roof section is wanted.
    struct TUngueltig {
        TProjekt& p;
        // The screen's view geometry is not the last picture's.
        ~TUngueltig() { p.CacheAlpha = -999; }
    } ungueltig{P};
    // These are global view settings that the drawing code reads; they must stand before the first
    // picture. The angles give the view from above.
    Zeichenart = 4;
    AufmassDruckArt = 1;
    SichtAlpha = 0;
    SichtBeta = -90;
    SichtGamma = 0;
    Gesprengt = false;
    D.DeviceOffset = TDeviceOffset{};
    // The page inside its margins, in pixels. titel centres its heading in it, so it has to be set
    // first.
    B.Bildrechteck = Rect(D.MMToPixelX(D.MarginLeft), D.MMToPixelY(D.MarginTop),
                          D.MMToPixelX(D.GetPageWidth() - D.MarginRight),
                          D.MMToPixelY(D.GetPageHeight() - D.MarginBottom));
    titel();

    ZoomFaktor = 1.0;
    // The selection marks the single area in its small picture, so nothing else may still be
    // selected.
    P.SetSelected(false);
    B.DruckeDraufsicht();
    if (UserSettings.ao4Seiten) {
        B.NeueSeite();
        B.DruckeSeitenansichten();
    }

    for (int i = 0; i < P.Count(); ++i)
        if (auto* dach = dynamic_cast<TDach*>(P.Child(i)))
            for (int j = 0; j < dach->Count(); ++j)
                if (TCADBase* o = dach->Child(j))
                    ordne(*o);

    // Without roof faces and dormer faces, the sections for small faces, windows and cut-outs are
    // left out too, even if cut-outs are switched on.
    if (!UserSettings.aoDachflaechen && !UserSettings.aoDachgaubenFlaechen)
        return;
    if (UserSettings.aoDachflaechen)
        abschnitt(slStandard);
    if (UserSettings.aoDachgaubenFlaechen)
        abschnitt(slGaube);
    // Small faces and windows have no switch of their own here: they come as soon as one of the
    // two settings above is on.
    abschnitt(slKlein);
    abschnitt(slFenster);
    if (UserSettings.aoFehlflaechenDach)
        abschnitt(slFehl);
}

void TSchieferAufmass::titel()
{
    B.Schrift(30, fsBold);
    B.TextZentriert(B.Bildrechteck.left(), B.Bildrechteck.x() + B.Bildrechteck.width(), B.Bildrechteck.top() + 30,
                    Translate(QStringLiteral("Aufmaß")));
    B.Schrift(12, 0);
    // The title was placed by coordinates, so the row writer is stepped down past it by hand.
    for (int i = 0; i < 6; ++i)
        D.NewLine();
    D.TableFormat = QStringLiteral("^160");
    D.WriteRow({Translate(QStringLiteral("Projekt: ")) + P.Name});
    D.NewLine();
    if (!P.Bauherr.isEmpty()) {
        // One row: the client's lines side by side.
        QString bauherr = P.Bauherr;
        // The pair CR LF is replaced before the single LF. The other way round, each CR would stay
        // behind in the text.
        bauherr.replace(QStringLiteral("\r\n"), QStringLiteral(", ")).replace(QLatin1Char('\n'), QStringLiteral(", "));
        D.WriteRow({Translate(QStringLiteral("Bauherr: ")) + bauherr});
    }
    D.NewLine();
}

// Gives the face its number as it joins the list: the third face of a list becomes number 3. A
// number is therefore unique within its list, not in the whole project.
void TSchieferAufmass::dazu(int liste, TFlaeche& f)
{
    m_listen[liste].push_back(&f);
    f.SetNummer(qint32(m_listen[liste].size()));
}

void TSchieferAufmass::ordne(TCADBase& objekt)
{
    // Returning here also drops the object's cut-outs, since they are reached through it.
    if (!objekt.GetAufmassAusgabe())
        return;
    auto* f = dynamic_cast<TFlaeche*>(&objekt);
    if (!f)
        return;
    // Cut-outs are sorted by their own type and not by that of their face, so a window among a
    // roof's cut-outs lands in slFenster.
    auto fehlflaechen = [&] {
        for (TFlaeche* c : FlaechenIn(*f->Fehlflaechen))
            ordne(*c);
    };
    const TInternalType unterTyp = f->GetUnterTyp();
    switch (f->Typ) {
    case ftDach:
        // A cut-out returns before its own cut-outs are visited, so cut-outs nested in it are not
        // listed.
        if (unterTyp == itFehl)
            return dazu(slFehl, *f);
        fehlflaechen();
        if (unterTyp == itGaube)
            return dazu(slGaube, *f);
        // A net area equal to the limit counts as small.
        return dazu(netto(*f) > UserSettings.aoKleinflaechenDach ? slStandard : slKlein, *f);
    case ftWand:
        if (unterTyp == itFehl)
            return dazu(slWandFehl, *f);
        fehlflaechen();
        if (unterTyp == itKamin)
            return dazu(slWandKamin, *f);
        if (unterTyp == itGaube)
            return dazu(slWandGaube, *f);
        return dazu(netto(*f) > UserSettings.aoKleinflaechenWand ? slWand : slWandKlein, *f);
    case ftFenster:
        return dazu(slFenster, *f);
    default:
        return;
    }
}

void TSchieferAufmass::abschnitt(int liste)
{
    // An empty list prints neither heading nor sum.
    if (m_listen[liste].empty())
        return;
    const QString titel = QString::fromUtf8(kListenTexte[liste].Titel);
    // flaeche may have left a side view behind from the section before, so the view from above is
    // set again.
    SichtAlpha = 0;
    SichtBeta = -90;
    SichtGamma = 0;
    Zeichenart = 4;
    B.Abschnittsueberschrift(titel);
    double summe = 0;
    for (TFlaeche* f : m_listen[liste]) {
        flaeche(*f, liste);
        // Net for faces, gross for cut-outs: a face of 50 with 4 to deduct and one of 20 without
        // cut-outs give 66.
        summe += istFehlliste(liste) ? f->GetMenge(true) : netto(*f);
    }
    B.AufmassNeueZeile();
    B.Schrift(12, fsBold | fsUnderline);
    B.TextRechts(rechts(), Format(TranslateFormat(QStringLiteral("Summe %s : %.3f qm")), {Translate(titel), summe}));
}

void TSchieferAufmass::flaeche(TFlaeche& f, int liste)
{
    // Cut-outs of 2.0 and 3.0 give a deduction of 3.0, as the smaller one stays under the limit.
    // fehlflaeche uses the same test, so the amount deducted and the cut-outs listed agree.
    double abzug = 0;
    if (!istFehlliste(liste))
        for (TFlaeche* c : FlaechenIn(*f.Fehlflaechen))
            if (const double m = c->GetMenge(true); m > kFehlflaecheGrenze)
                abzug += m;
    const double menge = f.GetMenge(true);
    const std::vector<TPolygon*> einzelflaechen = AufmassPolygone(f.GetEinzelflaechen());
    TAltdeutschFlaechenInfo* info = nullptr;
    TCADBase* stuecke = teileVon(f, info);
    B.Schrift(12, fsBold | fsItalic);
    // The heading stays with its area lines and what comes first below
    // them: a single area, else the drawing of the pieces.
    const int danach = !einzelflaechen.empty() ? kEinzelflaechePlatz : stuecke ? teileHoehe() : 0;
    // Three lines when there is a deduction (gross, deduction, net), else one. With a line of 6 mm
    // and a single area to follow, that is 18 + 30 = 48 mm; without a deduction, 36 mm is raised
    // to the minimum of 40.
    B.AufmassPlatzPruefen(std::max(40, B.Zeilenhoehe() * (abzug > 0 ? 3 : 1) + danach));
    B.Text(links() + 5, Format(QStringLiteral("%s %d"),
                                {Translate(QString::fromUtf8(kListenTexte[liste].Eintrag)), f.Nummer}));
    B.Schrift(12, fsBold);
    B.TextRechts(rechts(), Format(QStringLiteral("%.3f qm"), {menge}));
    B.AufmassNeueZeile();
    if (abzug > 0) {
        B.TextRechts(rechts(), Format(QStringLiteral("%.3f qm"), {-abzug}));
        B.AufmassNeueZeile();
        B.TextRechts(rechts(), Format(QStringLiteral(" = %.3f qm"), {menge - abzug}));
        B.AufmassNeueZeile();
    }
    // A wall is looked at from the side and turned by its own angle, rounded to whole degrees
    // because the view angle is an integer.
    if (f.Typ == ftWand) {
        SichtAlpha = -90;
        SichtGamma = qint32(RoundDouble(f.Gamma));
    } else {
        SichtAlpha = 0;
        SichtBeta = -90;
        SichtGamma = 0;
    }
    for (TPolygon* a : einzelflaechen)
        einzelflaeche(*a, vFlaeche, f);
    // A deduction above 0 means at least one cut-out over the limit, so this heading does not
    // stand without entries.
    if (abzug > 0) {
        // The line height follows the current font. The 10-point font is set just to measure the
        // line that fehlflaeche will print, before the heading's font comes.
        B.Schrift(10, fsBold);
        const int fehlKopf = B.Zeilenhoehe();
        B.Schrift(12, fsBold | fsItalic);
        // "Fehlflächen", the first cut-out's line and its first single area.
        B.AufmassPlatzPruefen(2 * B.Zeilenhoehe() + fehlKopf + kEinzelflaechePlatz);
        B.Text(links() + 12, Translate(QStringLiteral("Fehlflächen")));
        B.Schrift(12, fsBold);
        B.AufmassNeueZeile();
        B.AufmassNeueZeile();
        m_fehlZaehler = 0;
        for (TFlaeche* c : FlaechenIn(*f.Fehlflaechen))
            fehlflaeche(*c, f);
    }
    if (stuecke)
        teile(f, *info, *stuecke);
}

void TSchieferAufmass::fehlflaeche(TFlaeche& c, TFlaeche& halter)
{
    const double menge = c.GetMenge(true);
    // Skipped cut-outs do not raise the counter, so the printed numbers have no gaps.
    if (!(menge > kFehlflaecheGrenze))
        return;
    ++m_fehlZaehler;
    B.Schrift(10, fsBold);
    B.AufmassPlatzPruefen(B.Zeilenhoehe() + kEinzelflaechePlatz);
    B.Text(links() + 15, Format(TranslateFormat(QStringLiteral("Fehlfläche %d (%.3f qm)")), {m_fehlZaehler, menge}));
    B.AufmassNeueZeile();
    // The holding face is handed on, not the cut-out, so that the picture shows where in the face
    // the cut-out lies.
    for (TPolygon* a : AufmassPolygone(c.GetEinzelflaechen()))
        einzelflaeche(*a, vFehlflaeche, halter);
}

void TSchieferAufmass::einzelflaeche(TPolygon& a, TVariante variante, TFlaeche& halter, TCADBase* teile)
{
    Canvas& c = B.Leinwand();
    B.AufmassPlatzPruefen(kEinzelflaechePlatz);
    // Read after the room check, which may have moved to a new page; an earlier value could belong
    // to the old one.
    const int y0 = B.Y;
    B.Schrift(10, 0);
    const double einzug = variante == vFehlflaeche ? 20 : 10;
    QString text;
    a.GetFormelText(text);
    B.Text(links() + einzug, text);
    B.Bildrechteck = B.Kleinplan();
    a.SetSelected(true);
    switch (variante) {
    case vFlaeche:
        // Scaled to the whole project even where one face is painted, so the face appears at its
        // place and size within the building.
        FitViewScaleXY(B.Bildrechteck, &P, 1.0);
        if (halter.Typ == ftWand && AufmassDruckArt == 1)
            halter.Paint(B.Bildrechteck, c);
        else
            B.ZeichneProjektbild();
        break;
    case vFehlflaeche:
        FitViewScaleXY(B.Bildrechteck, &P, 1.0);
        halter.Paint(B.Bildrechteck, c);
        break;
    case vTeil:
        // Clears the marks on the pieces, which can include this area's own; that is why it is
        // selected once more before painting.
        teile->SetSelected(false);
        FitViewScaleXY(B.Bildrechteck, teile, 1.0);
        a.SetSelected(true);
        teile->Paint(B.Bildrechteck, c);
        break;
    }
    B.AufmassNeueZeile();
    a.GetFormelWerte(text);
    B.Text(links() + einzug, text);
    // The text is shorter than the picture beside it. With y0 = 100 and the text ending at 110,
    // the next entry still starts at 135.
    B.Y = std::max(B.Y, y0 + kEinzelflaecheHoehe);
    // Otherwise the next picture would show this area marked as well.
    a.SetSelected(false);
}

void TSchieferAufmass::teile(TFlaeche& f, TAltdeutschFlaechenInfo& info, TCADBase& liste)
{
    const std::vector<TFlaeche*> stuecke = FlaechenIn(liste);
    const int l = D.MMToPixelX(links()), r = D.MMToPixelX(rechts());
    // Must come before the box is computed: a page change alters B.Y, from which the box takes its
    // top.
    B.AufmassPlatzPruefen(teileHoehe());
    const int oben = D.MMToPixelY(B.Y);
    const QRect box = Rect(l, oben, r, oben + (r - l) / 2);
    {
        // Everything that draws the pieces belongs in this block, and the scale is fitted after
        // the flattening, since it depends on where the pieces now lie.
        TFlachgelegt flach(liste, f);
        // Moves the text position below the box before anything is drawn into it, so the entries
        // that follow start under the drawing.
        B.Y = int(RoundDouble(D.PixelToMMY(box.y() + box.height())));
        B.Bildrechteck = box;
        FitViewScaleXY(box, &liste, 1.0);
        // Pieces are drawn whole, with their outlines, as a building draws its areas.
        const ScopedChange<bool> alles(AllesZeichnen, true);
        // The numbers run on through all pieces: two pieces of four corners get 1 to 4 and 5 to 8.
        // They must be set before the drawing, because an edge is labelled with the number of its
        // first corner and the edge list below refers to the same number.
        int ecke = 0;
        for (TFlaeche* q : stuecke)
            for (int i = 0; i < q->Count(); ++i)
                if (TPunkt* p = q->Punkt(i))
                    p->SetNummer(++ecke);
        for (std::size_t i = 0; i < stuecke.size(); ++i) {
            B.Bildrechteck = box;
            zeichneTeil(*stuecke[i], int(i) + 1, info, int(stuecke.size()));
        }
        if (stuecke.size() > 1)
            for (std::size_t i = 0; i < stuecke.size(); ++i) {
                // The heading goes with its first single area, which asks for 30 mm.
                B.AufmassPlatzPruefen(B.Zeilenhoehe() + kEinzelflaechePlatz);
                B.Text(links() + 12, Translate(QStringLiteral("Teilfläche ")) + QString::number(i + 1));
                B.AufmassNeueZeile();
                for (TPolygon* a : AufmassPolygone(stuecke[i]->GetEinzelflaechen()))
                    einzelflaeche(*a, vTeil, f, &liste);
            }
        flach.Zurueck();
    }
    B.AufmassNeueZeile();
    // From here on, the pieces are back in place and their corners can be compared with those of
    // the face and the building.
    TDach* gebaeude = gebaeudeVon(P, f);
    // The edge list in a fixed-pitch font, so that its columns line up.
    B.Schrift(10, 0);
    const QString altName = B.Leinwand().Font.Name;
    B.Leinwand().Font.Name = QStringLiteral("Courier New");
    for (TFlaeche* q : stuecke)
        for (int i = 0; i < q->Count(); ++i) {
            TPunkt* p = q->Punkt(i);
            // The modulo closes the outline: the last corner is joined to the first.
            TPunkt* n = q->Punkt((i + 1) % q->Count());
            if (!p || !n)
                continue;
            const QString typ = SchieferKantentext(gebaeude, *q, &f, info.Deckrichtung, p->GetPosition(), n->GetPosition());
            // The number takes two places and the length seven, three of them decimals: corner 3
            // with 4.25 gives " 3   4.250" before the edge type.
            B.Text(links(), Format(QStringLiteral("%2d %7.3f %s"), {p->Nummer, p->Distance(n), typ}));
            B.AufmassNeueZeile();
        }
    B.Leinwand().Font.Name = altName;
    B.AufmassNeueZeile();
}

void TSchieferAufmass::zeichneTeil(TFlaeche& q, int nummer, TAltdeutschFlaechenInfo& info, int anzahl)
{
    Canvas& c = B.Leinwand();
    const QRect box = B.Bildrechteck;
    q.Paint(box, c);
    for (int i = 0; i < q.Count(); ++i) {
        TPunkt* p = q.Punkt(i);
        TPunkt* n = q.Punkt((i + 1) % q.Count());
        if (p && n)
            beschrifteKante(*p, *n);
    }
    const QString text = mittenText(q, nummer, info, anzahl);
    if (text.isEmpty())
        return;
    RPunkt mitte;
    q.GetSchwerpunkt(mitte);
    const QPoint s = TPunkt(mitte, true).ToScreen(box);
    // Half the text width to the left, so that the text is centred on the centroid.
    c.TextOut(s.x() - c.TextWidth(text) / 2, s.y(), text);
}

QString TSchieferAufmass::mittenText(TFlaeche& q, int nummer, TAltdeutschFlaechenInfo& info, int anzahl)
{
    TAltdeutschFlaechenInfo* eigene = GetSchieferInfo(q);
    // A piece with slate settings of its own is labelled by those, otherwise by the settings of
    // the whole face.
    const TAltdeutschFlaechenInfo& n = eigene ? *eigene : info;
    if (Schieferart == saAltdeutsch) {
        QString sortierung = QStringLiteral("1/1");
        for (int b = 0; b < kSchieferSortierungen; ++b)
            if (n.Sortierungen & (1u << b)) {
                // The lowest set bit wins: with bits 1 and 2 set, the name at index 1 is used.
                // With no bit set, the preset text stays.
                sortierung = SortierungsNamen()[b];
                break;
            }
        return anzahl > 1 ? QStringLiteral("TF %1 %2").arg(nummer).arg(sortierung) : sortierung;
    }
    // A head lap not above 0 is not chosen yet: no label.
    return n.GewaehlteHoehenueberdeckung > 0 ? FloatToStr(n.GewaehlteHoehenueberdeckung) : QString();
}

// Writes the number of corner p along the edge from p to q. Position and width are worked out in
// drawing units and turned into pixels at the end, so the view scale must already be fitted.
void TSchieferAufmass::beschrifteKante(TPunkt& p, TPunkt& q)
{
    Canvas& c = B.Leinwand();
    const QRect box = B.Bildrechteck;
    const RPunkt a = p.GetPosition(), b = q.GetPosition();
    // A line alone has no orientation to read, so a strip is stood on it, reaching one unit down
    // at both ends. Its Gamma then gives the direction of the edge as seen from above.
    TFlaeche streifen(0.0);
    for (RPunkt e : {RPunkt{a.X, a.Y, a.Z - 1}, a, b, RPunkt{b.X, b.Y, b.Z - 1}})
        streifen.Add(new TPunkt(e, false));
    streifen.CalcLage(false);
    const double theta = streifen.Gamma;
    const double winkel = SchieferLabelwinkel(theta);
    // The exact comparison is sound: SchieferLabelwinkel returns -theta unchanged unless it turned
    // the text.
    const bool gedreht = winkel != -theta;

    const TFont alt = c.Font;
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Style = 0;
    c.Font.SetHeight(D.MMToPixelY(3));
    c.Font.Width = D.MMToPixelX(2);
    // The font takes its angle in tenths of a degree, so 45 degrees become 450.
    c.Font.Orientation = int(RoundDouble(winkel * 10));
    const QString text = QString::number(p.Nummer);
    const double massstab = DrawFaktor * ZoomFaktor;
    // Measured after the font is set, since the width depends on it. A scale that is not positive
    // gives width 0 instead of a division by zero.
    const double breite = massstab > 0 ? c.TextWidth(text) / massstab : 0;
    const double t = qDegreesToRadians(theta);
    const RPunkt richtung{std::cos(t), -std::sin(t), 0};
    // The middle of the strip. With heights 0 and 2 it reaches from -1 to 2, and -1 + (2 + 1) / 2
    // gives 0.5.
    RPunkt anker{(a.X + b.X) / 2, (a.Y + b.Y) / 2, std::min(a.Z, b.Z) - 1 + (std::abs(a.Z - b.Z) + 1) / 2};
    // Back by half the text width, so that the number is centred on the edge.
    anker.X -= richtung.X * breite / 2;
    anker.Y -= richtung.Y * breite / 2;
    // Turned text runs the other way, so it starts at the opposite end of its span: the middle
    // minus half the width becomes the middle plus half the width. It is also moved 3 mm along the
    // strip's normal, whose components are the cosines of the normal's angles.
    if (gedreht) {
        RPunkt normale{};
        streifen.GetNormalenwinkel(normale);
        const double abstand = massstab > 0 ? D.MMToPixelX(3) / massstab : 0;
        anker.X += richtung.X * breite + std::cos(normale.X) * abstand;
        anker.Y += richtung.Y * breite + std::cos(normale.Y) * abstand;
    }
    const QPoint s = TPunkt(anker, true).ToScreen(box);
    c.TextOut(s.x(), s.y(), text);
    c.Font = alt;
}

} // namespace

// Text angle in degrees for an edge of direction theta, kept from standing on its head. For theta
// = 120, -120 lies between -270 and -90 and becomes 60; for theta = 30, -30 stays. Exactly 90 or
// -90 is not turned. A result above 360 is possible: 200 becomes 380, which is the same as 20.
double SchieferLabelwinkel(double theta)
{
    double a = -theta;
    if ((a > 90 && a < 270) || (a > -270 && a < -90))
        a += 180;
    return a;
}

namespace {

// Whether x lies on the segment from u to v, ends included.
bool aufStrecke(const RPunkt& x, const RPunkt& u, const RPunkt& v)
{
    const RPunkt d{v.X - u.X, v.Y - u.Y, v.Z - u.Z}, w{x.X - u.X, x.Y - u.Y, x.Z - u.Z};
    const double l2 = d.X * d.X + d.Y * d.Y + d.Z * d.Z;
    // A segment shorter than about 0.000001 has no usable direction and contains no point; this
    // also keeps the divisions below from a zero.
    if (l2 < 1e-12)
        return false;
    // Position along the segment, 0 at u and 1 at v: for a segment of length 4 and a point 1 from
    // u, 4 / 16 = 0.25.
    const double t = (w.X * d.X + w.Y * d.Y + w.Z * d.Z) / l2;
    // The cross product's squared length divided by l2 is the squared distance from the line, so
    // the limit 1e-10 allows a distance of 0.00001.
    const RPunkt k{w.Y * d.Z - w.Z * d.Y, w.Z * d.X - w.X * d.Z, w.X * d.Y - w.Y * d.X};
    return t > -1e-9 && t < 1 + 1e-9 && (k.X * k.X + k.Y * k.Y + k.Z * k.Z) / l2 < 1e-10;
}

} // namespace

QString SchieferKantentext(TDach* gebaeude, TFlaeche& teil, const TFlaeche* flaeche, int deckrichtung, const RPunkt& p,
                           const RPunkt& q)
{
    RPunkt a = p, b = q;
    // A piece's edge may be just a part of a face edge. When both ends lie on the same face edge,
    // the building is asked about that whole edge: for a piece edge from 0 to 4 on a face edge
    // from 0 to 10, about 0 to 10. Without a match or a face, the piece's own points are used.
    for (int i = 0; flaeche && i < flaeche->Count(); ++i) {
        const TPunkt* u = flaeche->Punkt(i);
        const TPunkt* v = flaeche->Punkt((i + 1) % flaeche->Count());
        if (u && v && aufStrecke(p, u->GetPosition(), v->GetPosition()) && aufStrecke(q, u->GetPosition(), v->GetPosition())) {
            a = u->GetPosition();
            b = v->GetPosition();
            break;
        }
    }
    TKantentyp typ = gebaeude ? gebaeude->GetKantentyp(a, b) : ktUnbekannt;
    // A cut edge is named as a change of sorting.
    if (typ == ktSchnittKante)
        typ = ktSortierungswechsel;
    // A hip needs more than its name, because its role depends on the side and the slating
    // direction; other types are done here.
    if (typ != ktGrat)
        return GetKantentypAnzeigename(typ);
    // Uses the piece's own end points, not the face edge found above, since it is the piece that
    // is asked for the side.
    const TKantentyp c = teil.KlassifiziereStrecke(p, q);
    const bool links = c == ktOrtLinks || c == ktSteigPultLinks || c == ktInnenOrtLinks;
    QString rolle;
    // Direction 1 starts at the left: a left edge is the start and any other the end. For other
    // directions the roles are swapped.
    if (deckrichtung == 1)
        rolle = links ? QStringLiteral("Anfangsort bei Rechtsdeckung") : QStringLiteral("Endort bei Rechtsdeckung");
    else
        rolle = links ? QStringLiteral("Endort bei Linksdeckung") : QStringLiteral("Anfangsort bei Linksdeckung");
    return Translate(QStringLiteral("Grat als ")) + Translate(rolle);
}

void SchieferAufmassZeichnen(TPagePrinter& drucker)
{
    // Without an open project, nothing is drawn and the printer stays untouched.
    if (!AktuellesProjekt)
        return;
    TSchieferAufmass aufmass(*AktuellesProjekt, drucker);
    aufmass.Zeichnen();
}
