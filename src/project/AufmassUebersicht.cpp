/*
 * Prints the take-off overview in one pass: DruckeAufmassUebersicht prepares the writer and opens
 * the document, and a short-lived Uebersicht draws the sections the user settings ask for. Face
 * sections walk the roofs of the project and add up their own sums, while edges and points are
 * read from the totals the project keeps per type. All drawing shares the cursor Y, in pixels,
 * which Vor moves on and which also starts new pages. Text is measured with the font in force, so
 * bold has to be switched before a text is placed.
 */
#include "project/AufmassUebersicht.h"

#include "building/Dach.h"
#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/aufmasskonstanten.h"
#include "cad/dachortaliase.h"
#include "foundation/Geometry.h"
#include "foundation/Languages.h"
#include "foundation/PageWrt.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"
#include "project/Projekt.h"

namespace {

// Kanten uses this to leave out wall edges when their option is off. A wall type missing from the
// list would be printed regardless of that option.
bool IstWandanschlusstyp(int t)
{
    switch (t) {
    case ktWandVerb:
    case ktWand:
    case ktWandanschlussLinks:
    case ktWandanschlussRechts:
    case ktWandanschlussFirst:
    case ktWandanschlussschraegLinks:
    case ktWandAnschlussSchraegRechts:
    case ktWandabschlussoben:
    case ktWandanschlussLinksanschluss:
    case ktWandanschlussRechtsAnschluss:
    case ktWandkehlanschluss:
    case ktWandanschlussAnschlussLinks:
    case ktWandanschlussAnschlussRechts:
    case ktWandkehleLinks:
    case ktWandKehleRechts:
    case ktWandlagerkehle:
        return true;
    default:
        return false;
    }
}

// Holds references to writer, project and canvas, so it must not outlive them. One object serves
// one print, as Y runs on from section to section.
class Uebersicht {
public:
    Uebersicht(TPagePrinter& drucker, TProjekt& projekt) : D(drucker), P(projekt), C(drucker.GetCanvas()) {}

    void Schreiben()
    {
        const RAnwender& o = UserSettings;
        Y = D.MMToPixelY(20);
        // Stays on for the first face title as well: Flaechen does not switch bold on for its
        // title and relies on finding it set. It leaves bold on at its end, which serves the next
        // title.
        Fett(true);
        Mitte(Translate(QStringLiteral("Aufmaßübersicht")));
        Vor(3);
        if (o.aoDachflaechen) {
            Flaechen(Translate(QStringLiteral("Dachflächen")), 1);
            Vor(2);
        }
        if (o.aoWandflaechen) {
            Flaechen(Translate(QStringLiteral("Wandflächen")), 2);
            Vor(2);
        }
        if (o.aoDachkanten)
            Kanten();
        if (o.aoDachpunkte)
            Punkte();
    }

private:
    void Fett(bool an)
    {
        if (an)
            C.Font.Style |= fsBold;
        else
            C.Font.Style &= ~TFontStyles(fsBold);
    }
    int X0() const { return D.MMToPixelX(20); }
    int Rechts() const { return D.MMToPixelX(D.GetPrintWidth() - 10); }
    void Links(const QString& text) { C.TextOut(X0(), Y, text); }
    // Returns where the text starts.
    int RechtsBuendig(const QString& text)
    {
        const int x = Rechts() - C.TextExtent(text).width();
        C.TextOut(x, Y, text);
        return x;
    }
    void Mitte(const QString& text)
    {
        C.TextOut(D.MMToPixelX(D.GetPrintWidth() / 2) - C.TextExtent(text).width() / 2, Y, text);
    }
    void Vor(int zeilen)
    {
        // The page end is checked after each single line. If the second of three lines crosses it,
        // Y restarts at 20 mm and the third line is added there. On a page 297 mm high the break
        // comes once Y passes 277 mm.
        for (int i = 0; i < zeilen; ++i) {
            Y += C.TextExtent(QStringLiteral("W")).height() + D.MMToPixelY(1);
            if (Y > D.MMToPixelY(D.GetPrintHeight() - 20)) {
                D.NewPage();
                Y = D.MMToPixelY(20);
            }
        }
    }
    static QString Qm(double wert) { return Format(QStringLiteral("%.3f m²"), {wert}); }

    // Art 1 stands for roof faces, any other value for wall faces. Subtypes without an option of
    // their own are listed whenever their section is printed.
    bool Gelistet(TFlaeche& f, int art) const
    {
        const RAnwender& o = UserSettings;
        const int unter = f.GetUnterTyp();
        if (art == 1) {
            if (f.Typ != ftDach)
                return false;
            return unter == 0 ? o.aoDachflaechen : unter == 1 ? o.aoDachgaubenFlaechen : true;
        }
        if (f.Typ != ftWand)
            return false;
        switch (unter) {
        case 0:
            return o.aoWandflaechen;
        case 1:
            return o.aoWandgaubenFlaechen;
        case 2:
            return o.aoKaminwaende;
        default:
            return true;
        }
    }

    // Expects a title that is already translated, unlike Typen. Y ends on the last line written or
    // just below it, and the caller adds the space after the section.
    void Flaechen(const QString& titel, int art)
    {
        Links(titel);
        Fett(false);
        Vor(2);
        double summe = 0, fehl = 0;
        for (int b = 0; b < P.Count(); ++b) {
            auto* dach = dynamic_cast<TDach*>(P.Child(b));
            // A building taken out of the take-off drops all its faces, whatever the setting of
            // the single face.
            if (!dach || !dach->GetAufmassAusgabe())
                continue;
            for (int i = 0; i < dach->Count(); ++i) {
                auto* f = dynamic_cast<TFlaeche*>(dach->Child(i));
                if (!f || !f->GetAufmassAusgabe() || !Gelistet(*f, art))
                    continue;
                QString name = f->Name;
                if (name.isEmpty())
                    f->GetTypName(name);
                Links(name);
                // Rounded before printing, and the sum adds the printed figures, so a reader
                // adding up the column gets the same total. Two faces of 1.0004 are printed as
                // 1.000 each and give 2.000, where the raw values would give 2.001.
                const double flaeche = RoundDecimals(f->GetMenge(true), 3);
                RechtsBuendig(Qm(flaeche));
                // The sum is that of the printed values.
                summe += QString::number(flaeche, 'f', 3).toDouble();
                fehl += RoundDecimals(f->GetFehlflaechenAbzug(), 3);
                Vor(1);
            }
        }
        Fett(true);
        const QString summeText = Qm(summe);
        // The rule above the sum is as wide as the sum's text, hence the measuring after bold is
        // on.
        const int links = Rechts() - C.TextExtent(summeText).width();
        C.Line(links, Y, Rechts(), Y);
        Vor(1);
        Links(Translate(QStringLiteral("Summe")));
        RechtsBuendig(summeText);
        Vor(1);
        // The sum above is without deductions; the missing areas follow only if there are some. A
        // sum of 100 with 4 missing is followed by -4 and = 96.
        if (fehl > 0) {
            Links(Translate(QStringLiteral("abzüglich Fehlflächen")));
            RechtsBuendig(Qm(-fehl));
            Vor(1);
            RechtsBuendig(QStringLiteral("= ") + Qm(summe - fehl));
        }
    }

    // One line per type whose total is above 0 and in the take-off.
    template <class Info, class Name, class Wert>
    void Typen(const QString& titel, int anzahl, Info info, Name name, Wert wert)
    {
        Fett(true);
        Links(Translate(titel));
        Vor(2);
        Fett(false);
        for (int t = 0; t < anzahl; ++t) {
            // A null from info means that the type is left out, which is how the callers filter
            // single types.
            TCADBase* summe = info(t);
            if (!summe || !summe->GetAufmassAusgabe())
                continue;
            const double menge = summe->GetMenge(true);
            // Written as a negation so that a total that is not a number is skipped too.
            if (!(menge > 0))
                continue;
            Links(name(t));
            RechtsBuendig(wert(menge));
            Vor(1);
        }
    }

    void Kanten()
    {
        // Without a list the count is 0: the heading is still printed, and the lambda that uses
        // the pointer is never called.
        TKantenListe* typen = P.TypKanten.get();
        Typen(
            QStringLiteral("Dachkanten"), typen ? KantentypAnzahl : 0,
            [typen](int t) -> TCADBase* {
                if (IstWandanschlusstyp(t) && !UserSettings.aoWandkanten)
                    return nullptr;
                return typen->Info(TKantentyp(t));
            },
            [](int t) { return GetKantentypAnzeigenamePlural(TKantentyp(t)); },
            [](double menge) { return Format(QStringLiteral("%.3f m"), {menge}); });
        Vor(2);
    }

    // Totals are floating-point values even for points, so they are rounded to whole numbers
    // before they are formatted with %d.
    void Punkte()
    {
        TDachpunktListe* typen = P.TypPunkte.get();
        Typen(
            QStringLiteral("Dachpunkte"), typen ? DachpunktTypAnzahl : 0,
            // Points of no kind (a window's corners) are no roof points, as
            // the tree and the take-off never show them.
            [typen](int t) -> TCADBase* { return t == ptStart ? nullptr : typen->Info(TDachPunktTyp(t)); },
            [](int t) { return GetDachpunktTypAnzeigenamePlural(TDachPunktTyp(t)); },
            [](double menge) { return Format(QStringLiteral("%d Stk."), {qint64(RoundDouble(menge))}); });
    }

    TPagePrinter& D;
    TProjekt& P;
    Canvas& C;
    int Y = 0;
};

} // namespace

// The margins are zero because Uebersicht measures from the page edge and keeps its own: 20 mm
// left, top and bottom, 10 mm right. The setup comes before BeginDoc so that it already holds for
// the first page.
void DruckeAufmassUebersicht(TPagePrinter& drucker, TProjekt& projekt)
{
    drucker.MarginLeft = drucker.MarginTop = drucker.MarginRight = drucker.MarginBottom = 0.0;
    drucker.FrameLines = false;
    drucker.Header.clear();
    drucker.Footer.clear();
    drucker.Title = QStringLiteral("Lirbo Aufmaßübersicht");
    drucker.BeginDoc();
    Uebersicht(drucker, projekt).Schreiben();
    drucker.EndDoc();
}
