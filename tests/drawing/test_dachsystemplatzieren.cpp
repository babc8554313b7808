// Placing roof-system parts on the detail face: the exact-placement tool with
// its grid, offset dialog, gully check and the offer of the next part, the
// Alt drag of placed parts and the snap onto a face corner, driven by the
// main window's mouse dispatchers as a click in the drawing would be.
#include "ZeichenTestSupport.h"

#include "app/MausFunktionen.h"
#include "app/ui/xyformu.h"
#include "building/StdFlachdach.h"
#include "cad/DetailFaceFrame.h"
#include "cad/Flaeche.h"
#include "foundation/PascalFormat.h"
#include "foundation/RecordingCanvas.h"
#include "roofparts/Flachdachsystem.h"
#include "roofparts/Notueberlauf.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <cmath>

using namespace massentest;

namespace {

// The four corners of a rectangle and where its area lies from each.
struct EckFall {
    const char* ecke;
    int sx, sy;
};
constexpr EckFall EckFaelle[] = {{"unten links", 1, 1}, {"unten rechts", -1, 1}, {"oben links", 1, -1}, {"oben rechts", -1, -1}};

class Dachsystemplatzieren : public ZeichenFixture {
protected:
    void SetUp() override
    {
        ZeichenFixture::SetUp();
        DefaultFormatSettings() = TFormatSettings::German();
        DialogeAufzeichnen();
        form->XYFormAusfuehren = [this](TXYForm& f) {
            versatz << f.edX->text() + QLatin1Char('|') + f.edY->text();
            if (eingabe.isEmpty())
                return int(QDialog::Rejected);
            const QStringList xy = eingabe.takeFirst().split(QLatin1Char('|'));
            f.edX->setText(xy.value(0));
            f.edY->setText(xy.value(1));
            return int(QDialog::Accepted);
        };
    }
    void TearDown() override
    {
        if (form) {
            while (form->FMouseFunctions.GetTop())
                form->PopMouseFunction();
            form->DSTeil = nullptr;
        }
        SetDetailObjekt(nullptr);
        ZeichenFixture::TearDown();
    }
    // A rectangular flat roof with parapets, its face in the detail view;
    // vorher runs once the face is known.
    void Flachdach(const std::function<void()>& vorher = {})
    {
        auto d = std::make_unique<TRechtEckFlachdach>();
        if (laengeX > 0) {
            d->Wand(3)->SetLaenge(laengeX);
            d->Wand(0)->SetLaenge(breiteY);
        }
        for (int i = 0; i < d->WandAnzahl(); ++i)
            d->Wand(i)->SetWandtyp(fdwtAttika);
        d->IntersectFlaechen(true, false);
        dach = d.release();
        AktuellesProjekt->Add(dach);
        for (int i = 0; i < dach->Count() && !flaeche; ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(dach->Child(i)); f && f->Typ == ftFlachdach && !f->Temp)
                flaeche = f;
        ASSERT_TRUE(flaeche);
        if (vorher)
            vorher();
        Detailansicht(flaeche);
        ASSERT_TRUE(flaeche->FlachKopie);
    }
    RPunkt FlachEcke(int i) { return flaeche->FlachKopie->Punkt(i)->GetPosition(); }
    // The flat corners with the least and the greatest x, each the lower one.
    RPunkt Links() { return Ecke([](const RPunkt& a, const RPunkt& b) { return a.X < b.X - 1e-6 || (std::fabs(a.X - b.X) <= 1e-6 && a.Y < b.Y); }); }
    RPunkt Rechts() { return Ecke([](const RPunkt& a, const RPunkt& b) { return a.X > b.X + 1e-6 || (std::fabs(a.X - b.X) <= 1e-6 && a.Y < b.Y); }); }
    // The flat corner from which the area lies towards +x or -x (sx) and +y or -y (sy).
    RPunkt EckeMitFlaeche(int sx, int sy)
    {
        return Ecke([&](const RPunkt& a, const RPunkt& b) { return -sx * a.X - sy * a.Y > -sx * b.X - sy * b.Y + 1e-6; });
    }
    template <class Besser>
    RPunkt Ecke(Besser besser)
    {
        RPunkt beste = FlachEcke(0);
        for (int i = 1; i < flaeche->FlachKopie->Count(); ++i)
            if (besser(FlachEcke(i), beste))
                beste = FlachEcke(i);
        return beste;
    }
    static QPoint Schirm(const RPunkt& flach)
    {
        const ScopedChange<qint32> a(SichtAlpha, 0), g(SichtGamma, 0);
        return TPunkt(flach, true).ToScreen(DetailRechteck);
    }
    RPunkt Flach(TDachsystem& teil) { return DetailFaceFrame(*teil.Dachflaeche).ZuFlach(teil.TPunkt::GetPosition()); }
    // A new gully at a point of the flat frame, bound to the face.
    template <class T = TGully>
    T* Teil(const RPunkt& flach)
    {
        auto* t = new T(100);
        t->VerschiebenVektor(DetailFaceFrame(*flaeche).ZuModell(flach));
        t->Dachflaeche = flaeche;
        return t;
    }
    template <class T = TGully>
    T* Gesetzt(const RPunkt& flach)
    {
        T* t = Teil<T>(flach);
        dach->GetDachsystemteile()->Add(t);
        form->Image1Paint();
        return t;
    }
    // A new gully in exact placement, with the corner ref clicked as its reference.
    TGully* NeuAnEcke(const RPunkt& ref, const EckFall& f)
    {
        TGully* neu = Teil({ref.X + f.sx * 2, ref.Y + f.sy * 2, 0});
        form->DSNeuesTeilPlatzieren(nullptr, neu);
        form->Image1Paint();
        Klick(Schirm(ref));
        return neu;
    }
    int Anzahl(TCADBase* teil)
    {
        int n = 0;
        for (int i = 0; i < dach->GetDachsystemteile()->Count(); ++i)
            n += dach->GetDachsystemteile()->Child(i) == teil;
        return n;
    }
    void Klick(QPoint p, int taste = mbLeft, int shift = 0)
    {
        form->HandleMouseDown(taste, shift, p.x(), p.y());
        form->FMausGedrueckt = true;
        form->HandleMouseUp(taste, shift, p.x(), p.y());
    }
    void Bewege(QPoint p, int shift = 0) { form->HandleMouseMove(shift, p.x(), p.y()); }
    bool Aktiv() { return form->WerkzeugOben(Methode(form.get(), &TMassen::MouseProcDachsystemPlatzierenDown)); }
    static double PixelJeMeter() { return DrawFaktor * ZoomFaktor; }
    // The texts the overlay writes now.
    QStringList Beschriftungen()
    {
        QImage bild(form->Image1->size(), QImage::Format_RGB32);
        QPainter painter(&bild);
        RecordingCanvas canvas;
        form->DachsystemUeberlagerung(painter, canvas);
        QStringList texte;
        for (const TCanvasCall& c : canvas.Calls)
            if (c.Op == QLatin1String("TextOut"))
                texte << c.Text;
        return texte;
    }

    // Where the overlay writes its texts now, each with its extent.
    QList<QRect> BeschriftungsOrte()
    {
        QImage bild(form->Image1->size(), QImage::Format_RGB32);
        QPainter painter(&bild);
        RecordingCanvas canvas;
        form->DachsystemUeberlagerung(painter, canvas);
        QList<QRect> orte;
        for (const TCanvasCall& c : canvas.Calls)
            if (c.Op == QLatin1String("TextOut"))
                orte << QRect(QPoint(c.Args[0], c.Args[1]), canvas.TextExtent(c.Text));
        return orte;
    }

    TRechtEckFlachdach* dach = nullptr;
    TFlaeche* flaeche = nullptr;
    QStringList versatz, eingabe;
    // The outer size of the next flat roof; 0: the template's.
    double laengeX = 0, breiteY = 0;
};

} // namespace

TEST_F(Dachsystemplatzieren, TypedOffsetsKeepThePartsSideOfTheReference)
{
    Flachdach();
    struct Fall {
        bool rechts; // the reference is the right corner, the part left of it
        const char* eingabe;
        double sollX, sollY; // from the reference, signed
    } faelle[] = {
        {false, "0.5|0,5", 0.5, 0.5},
        {false, "0,5|", 0.5, 0.5},     // empty: the mouse's distance stays
        {false, "abc|0,8", 0.34, 0.8}, // no number: likewise
        {true, "0,5|0.5", -0.5, 0.5},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        const RPunkt ref = f.rechts ? Rechts() : Links();
        TGully* g = Gesetzt({ref.X + (f.rechts ? -0.34 : 0.34), ref.Y + 0.5, 0});
        versatz.clear();
        eingabe = {QString::fromUtf8(f.eingabe)};
        form->sbDSMarkierenClick(nullptr);
        ASSERT_TRUE(Aktiv());
        // The reference first, then the part: its own place gives the distances.
        Klick(Schirm(ref));
        ASSERT_TRUE(form->DS.Bezugspunkt);
        Klick(Schirm(Flach(*g)));
        EXPECT_EQ(versatz, QStringList{QStringLiteral("0,340|0,500")});
        EXPECT_NEAR(Flach(*g).X - ref.X, f.sollX, 1e-9);
        EXPECT_NEAR(Flach(*g).Y - ref.Y, f.sollY, 1e-9);
        // A placed part is moved once and the tool ends.
        EXPECT_FALSE(Aktiv());
        EXPECT_EQ(form->DSTeil, nullptr);
        EXPECT_EQ(Anzahl(g), 1);
        dach->GetDachsystemteile()->RemoveAndFree(g);
    }
}

// An offset of zero has no side of its own: a typed distance on that axis
// goes from the reference towards the area, whichever corner it is.
TEST_F(Dachsystemplatzieren, AZeroOffsetTakesTheSideTowardsTheArea)
{
    Flachdach();
    for (const EckFall& f : EckFaelle) {
        SCOPED_TRACE(f.ecke);
        const RPunkt ref = EckeMitFlaeche(f.sx, f.sy);
        // Beside the corner along x only, clear of the corner's pick: the
        // dialog shows 0,400 and 0,000.
        TGully* g = Gesetzt({ref.X + f.sx * 0.4, ref.Y, 0});
        versatz.clear();
        eingabe = {QStringLiteral("1,5|1")};
        form->sbDSMarkierenClick(nullptr);
        Klick(Schirm(ref));
        ASSERT_TRUE(form->DS.Bezugspunkt);
        Klick(Schirm(Flach(*g)));
        EXPECT_EQ(versatz.join(u' ').toStdString(), "0,400|0,000");
        EXPECT_NEAR(Flach(*g).X - ref.X, f.sx * 1.5, 1e-9);
        EXPECT_NEAR(Flach(*g).Y - ref.Y, f.sy * 1.0, 1e-9);
        dach->GetDachsystemteile()->RemoveAndFree(g);
    }
}

// A new gully whose placing click lies a step outside the reference corner
// ("0,100 / 0,100"): the typed distances go towards the area from that
// corner, not to the side of the click, and the gully is set on the roof.
TEST_F(Dachsystemplatzieren, TypedOffsetsFromACornerGoTowardsTheAreaAlsoAfterAClickBesideIt)
{
    laengeX = 30;
    breiteY = 20;
    Flachdach();
    for (const EckFall& f : EckFaelle) {
        SCOPED_TRACE(f.ecke);
        const RPunkt ref = EckeMitFlaeche(f.sx, f.sy);
        TGully* neu = NeuAnEcke(ref, f);
        ASSERT_TRUE(form->DS.Bezugspunkt);
        // The mouse a step outside the corner, diagonally.
        Bewege(Schirm({ref.X - f.sx * 0.1, ref.Y - f.sy * 0.1, 0}));
        ASSERT_NEAR(Flach(*neu).X, ref.X - f.sx * 0.1, 1e-9);
        ASSERT_NEAR(Flach(*neu).Y, ref.Y - f.sy * 0.1, 1e-9);
        versatz.clear();
        meldungen.clear();
        eingabe = {QStringLiteral("7,5|5")};
        Klick(form->DS.LetzteMaus);
        EXPECT_EQ(versatz, QStringList{QStringLiteral("0,100|0,100")});
        EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u' ').toStdString();
        EXPECT_EQ(Anzahl(neu), 1) << "the gully is set";
        EXPECT_NEAR(Flach(*neu).X - ref.X, f.sx * 7.5, 1e-9);
        EXPECT_NEAR(Flach(*neu).Y - ref.Y, f.sy * 5.0, 1e-9);
        // The copy offered next goes with the tool.
        while (form->FMouseFunctions.GetTop())
            form->PopMouseFunction();
    }
}

// The detail view fits the face to the drawing: a step outside a lower
// corner the distances were written below the drawing's edge, cut off or
// not seen at all. They stay inside the drawing and clear of each other,
// at every corner, a step outside it or far inside the roof. A roof deeper
// than wide fills the drawing's height, as a 30 x 20 m roof does beside the
// tree on a 1366 screen.
TEST_F(Dachsystemplatzieren, TheDistancesStayReadableInsideTheDrawingAtEveryCorner)
{
    laengeX = 20;
    breiteY = 30;
    Flachdach();
    const QRect zeichnung = form->ZeichenRechteck();
    for (const EckFall& f : EckFaelle)
        for (const double schritt : {-0.1, 4.0}) {
            SCOPED_TRACE(std::string(f.ecke) + (schritt < 0 ? ", a step outside" : ", inside"));
            const RPunkt ref = EckeMitFlaeche(f.sx, f.sy);
            NeuAnEcke(ref, f);
            ASSERT_TRUE(form->DS.Bezugspunkt);
            Bewege(Schirm({ref.X + f.sx * schritt, ref.Y + f.sy * schritt, 0}));
            const QList<QRect> orte = BeschriftungsOrte();
            ASSERT_EQ(orte.size(), 2);
            for (const QRect& ort : orte)
                EXPECT_TRUE(zeichnung.contains(ort)) << ort.x() << "," << ort.y() << " in " << zeichnung.width()
                                                     << " x " << zeichnung.height();
            EXPECT_FALSE(orte[0].intersects(orte[1]));
            while (form->FMouseFunctions.GetTop())
                form->PopMouseFunction();
        }
}

TEST_F(Dachsystemplatzieren, APlacedPartStaysOnAHelpPointReferenceUntilTheMouseMoves)
{
    RPunkt hilfspunkt;
    Flachdach([&] {
        // The frame's corner with the least x and y, before the detail view lays the copy.
        const DetailFaceFrame rahmen(*flaeche);
        RPunkt ecke = rahmen.ZuFlach(flaeche->Punkt(0)->GetPosition());
        for (int i = 1; i < flaeche->Count(); ++i) {
            const RPunkt e = rahmen.ZuFlach(flaeche->Punkt(i)->GetPosition());
            if (e.X + e.Y < ecke.X + ecke.Y)
                ecke = e;
        }
        hilfspunkt = {ecke.X + 1.53, ecke.Y + 1.47, 0};
        if (!AktuellesProjekt->Hilfspunkte)
            AktuellesProjekt->Hilfspunkte = std::make_unique<TCADBase>();
        AktuellesProjekt->Hilfspunkte->Add(new TPunkt(rahmen.ZuModell(hilfspunkt), true));
    });
    TGully* g = Gesetzt({hilfspunkt.X + 1.0, hilfspunkt.Y + 1.0, 0});
    form->sbDSMarkierenClick(nullptr);
    Klick(Schirm(Flach(*g)));
    ASSERT_EQ(form->DSTeil, g);
    Klick(Schirm(hilfspunkt));
    ASSERT_TRUE(form->DS.Bezugspunkt);
    EXPECT_NEAR(form->DS.Bezugspunkt->X, hilfspunkt.X, 0.02);
    const RPunkt h = form->DS.Bezugspunkt->GetPosition();
    // Not a corner: the part stays where it is.
    EXPECT_NEAR(Flach(*g).X, hilfspunkt.X + 1.0, 1e-9);
    EXPECT_NEAR(Flach(*g).Y, hilfspunkt.Y + 1.0, 1e-9);
    // The first move snaps it to the grid around the help point.
    Bewege(Schirm(hilfspunkt) + QPoint(1, 0));
    EXPECT_NEAR(std::remainder(Flach(*g).X - h.X, 0.1), 0, 1e-9);
    EXPECT_NEAR(std::remainder(Flach(*g).Y - h.Y, 0.1), 0, 1e-9);
    EXPECT_NEAR(Flach(*g).X, hilfspunkt.X + 1.0, 0.06);
}

TEST_F(Dachsystemplatzieren, ANewPartFollowsTheGridFromItsReferenceAndTheNextOneIsOfferedAtOnce)
{
    Flachdach();
    const RPunkt ref = Links();
    TGully* neu = Teil({ref.X + 2, ref.Y + 2, 0});
    form->DSNeuesTeilPlatzieren(nullptr, neu);
    ASSERT_TRUE(Aktiv());
    ASSERT_TRUE(form->DS.Neu);
    // The new part jumps onto the reference.
    Klick(Schirm(ref));
    ASSERT_TRUE(form->DS.Bezugspunkt);
    EXPECT_NEAR(Flach(*neu).X, ref.X, 1e-9);
    EXPECT_NEAR(Flach(*neu).Y, ref.Y, 1e-9);
    EXPECT_TRUE(form->DS.Hintergrund);

    // Less than half a step twice: the first leaves it, the second adds up.
    const int k = int(std::floor(0.04 * PixelJeMeter()));
    ASSERT_GE(k, 2);
    ASSERT_LT((k + 1) / PixelJeMeter(), 0.05);
    const QPoint start = Schirm(ref);
    Bewege(start + QPoint(k, -k));
    EXPECT_NEAR(Flach(*neu).X, ref.X, 1e-9);
    EXPECT_NEAR(Flach(*neu).Y, ref.Y, 1e-9);
    Bewege(start + QPoint(2 * k, -2 * k));
    EXPECT_NEAR(Flach(*neu).X, ref.X + 0.1, 1e-9);
    EXPECT_NEAR(Flach(*neu).Y, ref.Y + 0.1, 1e-9);
    // On the grid line it stays.
    Bewege(form->DS.LetzteMaus);
    EXPECT_NEAR(Flach(*neu).X, ref.X + 0.1, 1e-9);
    EXPECT_EQ(form->Image1->toolTip(), QStringLiteral("Bitte platziere das Dachsystemteil"));
    EXPECT_EQ(Beschriftungen(), (QStringList{QStringLiteral("0,100 m"), QStringLiteral("0,100 m")}));

    // Cancel commits the mouse position; a copy is offered at once.
    Klick(form->DS.LetzteMaus);
    EXPECT_EQ(versatz, QStringList{QStringLiteral("0,100|0,100")});
    EXPECT_EQ(Anzahl(neu), 1);
    EXPECT_NEAR(Flach(*neu).X, ref.X + 0.1, 1e-9);
    ASSERT_TRUE(Aktiv());
    ASSERT_TRUE(form->DSTeil);
    EXPECT_NE(form->DSTeil, neu);
    EXPECT_TRUE(form->DS.Neu);
    EXPECT_TRUE(form->DS.Weiter);
    EXPECT_FALSE(form->DS.Bezugspunkt);
    EXPECT_EQ(form->DSTeil->Dachflaeche, flaeche);
    EXPECT_EQ(form->Image1->toolTip(), DachsystemteilPrompt(form->DSTeil));
    Bewege(start + QPoint(40, -40));
    EXPECT_EQ(form->Image1->toolTip(), DachsystemteilPrompt(form->DSTeil));

    // A right click discards only the unplaced copy.
    const int teile = dach->GetDachsystemteile()->Count();
    Klick(start, mbRight);
    EXPECT_FALSE(Aktiv());
    EXPECT_EQ(form->DSTeil, nullptr);
    EXPECT_FALSE(form->DS.Neu);
    EXPECT_FALSE(form->DS.Weiter);
    EXPECT_EQ(dach->GetDachsystemteile()->Count(), teile);
    EXPECT_EQ(Anzahl(neu), 1);
}

TEST_F(Dachsystemplatzieren, AGullyOutsideItsFlatRoofWarnsAndStaysPending)
{
    Flachdach();
    const RPunkt ref = Links();
    TGully* neu = Teil({ref.X + 1, ref.Y + 1, 0});
    form->DSNeuesTeilPlatzieren(nullptr, neu);
    Klick(Schirm(ref));
    const QPoint aussen = Schirm(ref) + QPoint(-int(0.5 * PixelJeMeter()), 0);
    Bewege(aussen);
    ASSERT_LT(Flach(*neu).X, ref.X - 0.3);
    meldungen.clear();
    Klick(form->DS.LetzteMaus);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0], QStringLiteral("Der Gully liegt außerhalb der Flachdachfläche und wird so nicht gesetzt.\r\n"
                                           "Bitte einen Bezugspunkt anklicken und den Gully innerhalb der Fläche "
                                           "platzieren."));
    EXPECT_TRUE(Aktiv());
    EXPECT_EQ(form->DSTeil, neu);
    EXPECT_TRUE(form->DS.Neu);
    EXPECT_FALSE(form->DS.Bezugspunkt);
    EXPECT_FALSE(form->DS.Hintergrund);
    EXPECT_EQ(Anzahl(neu), 0);
    // A new reference and a place inside: it is set.
    Klick(Schirm(ref));
    Bewege(Schirm(ref) + QPoint(int(0.5 * PixelJeMeter()), -int(0.5 * PixelJeMeter())));
    Klick(form->DS.LetzteMaus);
    EXPECT_EQ(Anzahl(neu), 1);
    EXPECT_NE(form->DSTeil, neu);
}

TEST_F(Dachsystemplatzieren, OverflowsReferencesWithoutAPartAndALostFaceEachSayWhy)
{
    Flachdach();
    const RPunkt ref = Links();
    auto* ueberlauf = Gesetzt<TNotueberlauf>({ref.X + 2, ref.Y + 2, 0});
    form->sbDSMarkierenClick(nullptr);
    Klick(Schirm(Flach(*ueberlauf)));
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Ein Notüberlauf ist nur an einer Attika möglich.\rEr kann nicht "
                                                    "frei verschoben werden - zum Versetzen bitte löschen und an der "
                                                    "Attika neu setzen.")});
    EXPECT_EQ(form->DSTeil, nullptr);
    EXPECT_TRUE(Aktiv());

    // A right click on a drainage part keeps the waiting tool for its dialog.
    form->HandleMouseDown(mbRight, 0, Schirm(Flach(*ueberlauf)).x(), Schirm(Flach(*ueberlauf)).y());
    EXPECT_TRUE(form->FEntwaesserungsteilKlick);
    EXPECT_TRUE(Aktiv());
    form->FEntwaesserungsteilKlick = false;
    form->FMausGedrueckt = false;

    // A free click while a part waits for its reference catches nothing.
    TGully* g = Gesetzt({ref.X + 1, ref.Y + 1, 0});
    Klick(Schirm(Flach(*g)));
    ASSERT_EQ(form->DSTeil, g);
    Klick(Schirm({ref.X + 3, ref.Y + 3, 0}));
    EXPECT_FALSE(form->DS.Bezugspunkt);
    EXPECT_EQ(form->StatusPanel0->text(), QStringLiteral("Bitte eine Ecke oder einen Hilfspunkt als Bezugspunkt "
                                                         "anklicken (ein Klick in die freie Fläche fängt nichts)"));

    // The face leaves the detail view: the next click ends the tool.
    SetDetailObjekt(nullptr);
    form->Image1MouseDown(mbLeft, 0, 10, 10);
    EXPECT_FALSE(Aktiv());
    EXPECT_EQ(form->StatusPanel0->text(),
              QStringLiteral("Das Platzieren wurde beendet, weil keine Fläche mehr in der Detailansicht gewählt ist."));
}

TEST_F(Dachsystemplatzieren, AltDragsAPlacedPartAsOneUndoStepButNeverAPendingOne)
{
    Flachdach();
    const RPunkt ref = Links();
    TGully* g = Gesetzt({ref.X + 1, ref.Y + 1, 0});
    const RPunkt vorher = Flach(*g);
    const qint32 undo = form->GetUndoIndex();

    // No part under the mouse: nothing happens.
    const QPoint frei = Schirm({ref.X + 3, ref.Y + 3, 0});
    form->HandleMouseDown(mbLeft, ssAlt, frei.x(), frei.y());
    form->FMausGedrueckt = true;
    Bewege(frei + QPoint(20, 0), ssAlt | ssLeft);
    form->HandleMouseUp(mbLeft, ssAlt, frei.x() + 20, frei.y());
    EXPECT_EQ(form->DSTeil, nullptr);
    EXPECT_EQ(form->GetUndoIndex(), undo);
    EXPECT_NEAR(Flach(*g).X, vorher.X, 1e-9);

    const QPoint p = Schirm(vorher);
    form->HandleMouseDown(mbLeft, ssAlt, p.x(), p.y());
    ASSERT_EQ(form->DSTeil, g);
    form->FMausGedrueckt = true;
    Bewege(p + QPoint(15, 0), ssAlt | ssLeft);
    Bewege(p + QPoint(30, -12), ssAlt | ssLeft);
    EXPECT_TRUE(form->DS.AltZiehen);
    form->HandleMouseUp(mbLeft, ssAlt, p.x() + 30, p.y() - 12);
    EXPECT_NEAR(Flach(*g).X, vorher.X + 30 / PixelJeMeter(), 1e-9);
    EXPECT_NEAR(Flach(*g).Y, vorher.Y + 12 / PixelJeMeter(), 1e-9);
    EXPECT_EQ(Anzahl(g), 1);
    EXPECT_EQ(form->GetUndoIndex(), undo + 1);
    EXPECT_EQ(form->DSTeil, nullptr);
    EXPECT_FALSE(form->DS.Hintergrund);
    EXPECT_FALSE(form->DS.AltZiehen);

    // With a new part pending, Alt picks nothing and moves nothing.
    TGully* neu = Teil({ref.X + 4, ref.Y + 2, 0});
    form->DSNeuesTeilPlatzieren(nullptr, neu);
    const RPunkt jetzt = Flach(*g), neuVorher = Flach(*neu);
    const QPoint q = Schirm(jetzt);
    form->HandleMouseDown(mbLeft, ssAlt, q.x(), q.y());
    form->FMausGedrueckt = true;
    Bewege(q + QPoint(25, 0), ssAlt | ssLeft);
    form->HandleMouseUp(mbLeft, ssAlt, q.x() + 25, q.y());
    EXPECT_EQ(form->DSTeil, neu);
    EXPECT_NEAR(Flach(*g).X, jetzt.X, 1e-9);
    EXPECT_NEAR(Flach(*neu).X, neuVorher.X, 1e-9);
    EXPECT_EQ(form->GetUndoIndex(), undo + 1);
}

TEST_F(Dachsystemplatzieren, ACornerSnapPutsThePartOnTheEdgesStartCornerInTheFacesPlane)
{
    TDach* haus = Haus();
    // A tilted face whose flat copy is shifted.
    TFlaeche* f = nullptr;
    for (int i = 0; i < haus->Count() && !f; ++i)
        if (auto* c = dynamic_cast<TFlaeche*>(haus->Child(i)); c && c->Typ == ftDach && c->Count() >= 4) {
            const DetailFaceFrame r(*c);
            if (std::hypot(r.Versatz().X, r.Versatz().Y) > 0.1 && c->Alpha != 0 && c->Gamma != 0)
                f = c;
        }
    ASSERT_TRUE(f);
    Detailansicht(f);
    ASSERT_TRUE(f->FlachKopie);
    flaeche = f;
    TDachsystem teil;
    teil.VerschiebenVektor(f->GetInnenpunkt());
    teil.Dachflaeche = f;
    form->DSTeil = &teil;
    REbene e;
    f->GetEbene(e);
    const double l = std::sqrt(e.A * e.A + e.B * e.B + e.C * e.C);
    const auto erwarteEcke = [&](int ecke) {
        const RPunkt soll = f->GetPunkt(ecke)->GetPosition(), ist = teil.GetPosition();
        EXPECT_NEAR(ist.X, soll.X, 1e-9);
        EXPECT_NEAR(ist.Y, soll.Y, 1e-9);
        EXPECT_NEAR(ist.Z, soll.Z, 1e-9);
        EXPECT_LT(std::fabs(e.A * ist.X + e.B * ist.Y + e.C * ist.Z + e.D) / l, 1e-9);
    };
    const RPunkt a = FlachEcke(2), b = FlachEcke(3);
    form->FKonstruktionspunkt = {(a.X + b.X) / 2, (a.Y + b.Y) / 2, (a.Z + b.Z) / 2};
    form->MouseProcDachsystemPunkt(nullptr);
    erwarteEcke(2);
    form->FKonstruktionspunkt = FlachEcke(3);
    form->MouseProcDachsystemPunkt(nullptr);
    erwarteEcke(3);
    form->FKonstruktionspunkt = FlachEcke(0);
    form->MouseProcDachsystemPunkt(nullptr);
    erwarteEcke(0);
    // A point on no edge leaves it.
    const RPunkt mitte = DetailFaceFrame(*f).ZuFlach(f->GetInnenpunkt());
    form->FKonstruktionspunkt = mitte;
    form->MouseProcDachsystemPunkt(nullptr);
    erwarteEcke(0);

    // Shown and picked where the detail view draws it, the frame's shift included.
    teil.VerschiebenVektor({f->GetInnenpunkt().X - teil.X, f->GetInnenpunkt().Y - teil.Y,
                            f->GetInnenpunkt().Z - teil.Z});
    form->DSTeil = nullptr;
    auto* gesetzt = static_cast<TDachsystem*>(teil.Clone());
    gesetzt->Dachflaeche = f;
    haus->GetDachsystemteile()->Add(gesetzt);
    form->Image1Paint();
    const QPoint s = Schirm(DetailFaceFrame(*f).ZuFlach(gesetzt->TPunkt::GetPosition()));
    EXPECT_EQ(f->FindAt(17, form->ZeichenRechteck(), s.x(), s.y(), TPickExtra{}), gesetzt);
}

TEST_F(Dachsystemplatzieren, APendingPartGoesWithTheBuildingOfItsFace)
{
    Flachdach();
    const RPunkt ref = Links();
    TGully* g = Gesetzt({ref.X + 1, ref.Y + 1, 0});
    form->DSNeuesTeilPlatzieren(nullptr, Teil({ref.X + 2, ref.Y + 2, 0}));
    Klick(Schirm(ref));
    ASSERT_TRUE(form->DS.Bezugspunkt);
    // Another building going leaves it.
    form->VerweiseLoesen(g);
    EXPECT_TRUE(form->DS.Neu);
    ASSERT_TRUE(form->DSTeil);
    form->VerweiseLoesen(dach);
    EXPECT_EQ(form->DSTeil, nullptr);
    EXPECT_FALSE(form->DS.Neu);
    EXPECT_FALSE(form->DS.Bezugspunkt);
    EXPECT_FALSE(form->DS.Hintergrund);
}

// A help point inside the flat roof has the area on every side: typed
// offsets go to the side the part stands on, in each of the four quadrants,
// 1 / 1,5 from it left of and below it at -1 / -1,5.
TEST_F(Dachsystemplatzieren, TypedOffsetsFromAHelpPointInsideTheRoofKeepThePartsQuadrant)
{
    laengeX = 20;
    breiteY = 16;
    RPunkt hilfspunkt;
    Flachdach([&] {
        // The middle of the face's flat frame, before the detail view lays the copy.
        const DetailFaceFrame rahmen(*flaeche);
        RPunkt min = rahmen.ZuFlach(flaeche->Punkt(0)->GetPosition()), max = min;
        for (int i = 1; i < flaeche->Count(); ++i) {
            const RPunkt e = rahmen.ZuFlach(flaeche->Punkt(i)->GetPosition());
            min = {std::min(min.X, e.X), std::min(min.Y, e.Y), 0};
            max = {std::max(max.X, e.X), std::max(max.Y, e.Y), 0};
        }
        hilfspunkt = {(min.X + max.X) / 2 + 0.03, (min.Y + max.Y) / 2 - 0.04, 0};
        if (!AktuellesProjekt->Hilfspunkte)
            AktuellesProjekt->Hilfspunkte = std::make_unique<TCADBase>();
        AktuellesProjekt->Hilfspunkte->Add(new TPunkt(rahmen.ZuModell(hilfspunkt), true));
    });
    constexpr int quadranten[][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (const auto [sx, sy] : quadranten) {
        SCOPED_TRACE(std::to_string(sx) + " / " + std::to_string(sy));
        TGully* g = Gesetzt({hilfspunkt.X + sx * 0.34, hilfspunkt.Y + sy * 0.5, 0});
        versatz.clear();
        eingabe = {QStringLiteral("1|1,5")};
        form->sbDSMarkierenClick(nullptr);
        Klick(Schirm(Flach(*g)));
        ASSERT_EQ(form->DSTeil, g);
        Klick(Schirm(hilfspunkt));
        ASSERT_TRUE(form->DS.Bezugspunkt);
        const RPunkt h = form->DS.Bezugspunkt->GetPosition();
        ASSERT_NEAR(h.X, hilfspunkt.X, 0.02) << "the help point, no corner";
        Klick(Schirm(Flach(*g)));
        EXPECT_EQ(versatz, QStringList{QStringLiteral("0,340|0,500")});
        EXPECT_NEAR(Flach(*g).X - h.X, sx * 1.0, 1e-9);
        EXPECT_NEAR(Flach(*g).Y - h.Y, sy * 1.5, 1e-9);
        EXPECT_FALSE(Aktiv());
        dach->GetDachsystemteile()->RemoveAndFree(g);
    }
}
