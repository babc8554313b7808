// The area side of the printed take-off: the classes of the areas, the class
// sections with their sums, the summary of the roof areas, the wall block,
// and one area's entry with its single areas and cut-outs.
#include "project/AufmassBerichtFlaechen.h"

#include "building/Dach.h"
#include "building/Flachdach.h"
#include "cad/Flachdachwand.h"
#include "cad/Polygon.h"
#include "cad/Schnittobjekte.h"
#include "cad/cadtypes.h"
#include "foundation/Canvas.h"
#include "foundation/Geometry.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PageWrt.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"
#include "project/AufmassBerichtUebersicht.h"
#include "project/ManuelleObjekte.h"
#include "project/Projekt.h"

#include <algorithm>
#include <cmath>

namespace {

// Below the height of the deck by more than this, a piece is no rising wall.
constexpr double AufgehendToleranz = 0.0001;
// Areas below this quantity (m²) get no entry; they still count in the sums.
constexpr double EintragMindestflaeche = 0.1;
// The wall sketches at the right margin, mm.
constexpr double SkizzeBreite = 50, SkizzeHoehe = 30;
// The wall labels of the wall overview plan: cell height and character width, mm.
constexpr double WandlabelHoehe = 3.5, WandlabelBreite = 2;
// The vertical room a single area takes at least, mm.
constexpr int EinzelflaecheHoehe = 35;

// Three decimals are what the report prints. Values are rounded before they are added, so a sum
// equals what a reader gets by adding the printed figures: 12.3456 counts as 12.346.
double gerundet(double wert)
{
    return RoundDecimals(wert, 3);
}

TAufmassSummenzeile zeile(const char* text, double wert)
{
    return {Translate(QString::fromUtf8(text)), wert, false};
}

// summenzeilen looks at the flag first, so the empty text and the 0 of this row are not printed.
TAufmassSummenzeile leerzeile()
{
    return {QString(), 0, true};
}

// Gross, deduction and net of one class: the first two only when something is deducted.
void klassenzeilen(std::vector<TAufmassSummenzeile>& zeilen, double brutto, double fehl, const char* bruttoText,
                   const char* fehlText, const char* nettoText)
{
    // With brutto 120.5 and fehl 8.25 three rows result: 120.5, -8.25 and 112.25. With fehl 0
    // there is just the net row, which then equals the gross.
    if (fehl > 0) {
        zeilen.push_back(zeile(bruttoText, brutto));
        zeilen.push_back(zeile(fehlText, -fehl));
    }
    zeilen.push_back(zeile(nettoText, brutto - fehl));
}

// Files an area in one class list and numbers it by its place there, counted from 1. The list
// stores the bare pointer, so the area must outlive its entry.
void hinzufuegen(TAufmassBericht& bericht, TAufmassFlaechenliste liste, TFlaeche* flaeche)
{
    auto& l = bericht.Flaechenlisten[liste];
    l.push_back(flaeche);
    // Taken after the push, so the first area gets 1. A later removal from the list does not
    // renumber the rest.
    flaeche->SetNummer(qint32(l.size()));
}

// The pieces of a rising wall at or above the deck, each as a copy of its own.
void aufgehendeWand(TAufmassBericht& bericht, TFlaeche& wand, double oberkanteTragdecke)
{
    // Cleaning the points and cutting happen on a copy, so the wall of the project keeps its
    // shape.
    std::unique_ptr<TFlaeche> kopie(static_cast<TFlaeche*>(wand.Clone()));
    kopie->BereinigePunkte(true);
    // The cutting line runs at deck height through the plan positions of the wall's two base
    // points.
    const RPunkt a{wand.pt1->X, wand.pt1->Y, oberkanteTragdecke};
    const RPunkt b{wand.pt2->X, wand.pt2->Y, oberkanteTragdecke};
    std::unique_ptr<TCADBase> stuecke;
    // With both points in one place there is no line to cut along; the wall then stays whole and
    // is judged as one piece below.
    if (!IsSamePunkt(a, b)) {
        TCADBase kanten;
        for (auto& kante : kopie->GetSchnittkanten(CalcGerade(a, b), false)) {
            // The edges come from the copy and are tied to it before the cut. release() passes
            // them from their smart pointers to the local list.
            kante->Flaeche1 = kopie.get();
            kanten.Add(kante.release());
        }
        if (kanten.Count() > 0)
            stuecke = kopie->SchneideMit(&kanten);
    }
    // Without a cut the copy itself is the single piece. The pointers in teile lead into stuecke
    // or kopie, both of which end with this function.
    const std::vector<TFlaeche*> teile = stuecke ? FlaechenIn(*stuecke) : std::vector<TFlaeche*>{kopie.get()};
    for (TFlaeche* teil : teile) {
        // One corner below the deck is enough to drop a piece. With the deck at 3.0, a piece from
        // 0 to 3.0 goes and one from 3.0 to 4.2 stays; a corner at 2.99995 still passes within the
        // tolerance.
        bool darunter = false;
        for (int i = 0; i < teil->Count() && !darunter; ++i)
            if (TPunkt* p = teil->Punkt(i))
                darunter = p->Z < oberkanteTragdecke - AufgehendToleranz;
        if (darunter)
            continue;
        // A clone of its own, because the piece found here dies with stuecke or kopie, while the
        // report needs it until its lists are emptied.
        std::unique_ptr<TFlaeche> stueck(static_cast<TFlaeche*>(teil->Clone()));
        // The raw pointer is filed before the move, since stueck is null afterwards. The move
        // changes the owner, not the address, so the list entry stays valid.
        hinzufuegen(bericht, aflAufgehendeWaende, stueck.get());
        bericht.AufgehendeWandstuecke.push_back(std::move(stueck));
    }
}

} // namespace

QString AufmassFormelText(const TPolygon& polygon)
{
    QString text;
    polygon.GetFormelText(text);
    return text;
}

QString AufmassFormelWerte(const TPolygon& polygon)
{
    QString text;
    polygon.GetFormelWerte(text);
    return text;
}

// A null list gives an empty result, and children of other types are skipped. The result can
// therefore be shorter than the list's Count().
std::vector<TPolygon*> AufmassPolygone(TCADBase* liste)
{
    std::vector<TPolygon*> polygone;
    for (int i = 0; liste && i < liste->Count(); ++i)
        if (auto* p = dynamic_cast<TPolygon*>(liste->Child(i)))
            polygone.push_back(p);
    return polygone;
}

// The text is found by position, so the table must keep the order of TAufmassFlaechenliste. The
// result is still untranslated; an index outside the enum gives an empty string.
QString AufmassListenUeberschrift(TAufmassFlaechenliste liste)
{
    static const char* const texte[AufmassFlaechenlistenAnzahl] = {
        "Standard Dachflächen", "Flachdach Dachflächen", "Gaubendachflächen", "Sichtschalungsflächen",
        "Schalungsflächen",     "Kleinflächen Dach",     "Fehlflächen (Dach)", "Dachfensterflächen",
        "Wände",                "Flachdachwände",        "Attika Innenwände", "Attika Kronen",
        "Aufgehende Wände",     "Gaubenwände",           "Kaminwände",        "Wandflächen klein",
        "Fehlflächen (Wände)",
    };
    return liste >= 0 && liste < AufmassFlaechenlistenAnzahl ? QString::fromUtf8(texte[liste]) : QString();
}

// Compares addresses, so a copy of a listed area is not found.
bool AufmassListeEnthaelt(const TAufmassBericht& bericht, TAufmassFlaechenliste liste, const TFlaeche* flaeche)
{
    const auto& l = bericht.Flaechenlisten[liste];
    return std::find(l.begin(), l.end(), flaeche) != l.end();
}

// Sheathing, roof windows and cut-outs are left out on purpose of this test: it decides which
// areas get the overview picture in DruckeFlaeche.
bool InDachflaechenliste(const TAufmassBericht& bericht, const TFlaeche* flaeche)
{
    for (TAufmassFlaechenliste liste : {aflStandardDach, aflGaubendach, aflFlachdach, aflKleinDach})
        if (AufmassListeEnthaelt(bericht, liste, flaeche))
            return true;
    return false;
}

// Unrounded, because it is compared with the small-area limits during classification and not
// printed.
double AufmassNettoflaeche(TFlaeche& flaeche)
{
    return flaeche.GetMenge(true) - flaeche.GetFehlflaechenSumme();
}

// --- classification ----------------------------------------------------------------------------

void TAufmassBericht::SammleAufmassFlaechen(TCADBase& gebaeude)
{
    // The deck height matters just for rising walls of flat roofs; any other building passes 0.
    auto* flachdach = dynamic_cast<TFlachDach*>(&gebaeude);
    const double oberkante = flachdach ? flachdach->OberkanteTragdecke : 0.0;
    for (TFlaeche* f : FlaechenIn(gebaeude))
        KlassifiziereFlaeche(*this, *f, oberkante);

    auto* dach = dynamic_cast<TDach*>(&gebaeude);
    // The sheathing below needs a roof with more than one part list; for everything else the
    // classification ends here.
    if (!dach || !dach->Teillisten || dach->Teillisten->Count() <= 1)
        return;
    // Called for its effect, the result is unused. It has to come before the part lists are read.
    dach->GetSichtschalungsflaechen();
    auto schalung = [&](int teilliste, TInternalType unterTyp) {
        TCADBase* liste = dach->GetTeilliste(teilliste);
        for (TFlaeche* f : liste ? FlaechenIn(*liste) : std::vector<TFlaeche*>{}) {
            // The sub-type must be set before classifying: KlassifiziereFlaeche chooses the
            // sheathing lists by it and would otherwise treat the face as a normal roof area. It
            // stays set on the face afterwards.
            f->SetUnterTyp(unterTyp);
            KlassifiziereFlaeche(*this, *f, oberkante);
        }
    };
    if (UserSettings.aoSichtSchalung)
        schalung(tlSichtschalung, itSichtSchalung);
    if (UserSettings.aoSchalung)
        schalung(tlNichtSichtschalung, itNichtSichtSchalung);
}

// Sorts one area into its list by type and sub-type, and its cut-outs by calling itself. A wall of
// type fdwtAufGWand is not filed itself; its pieces above the deck are.
void KlassifiziereFlaeche(TAufmassBericht& bericht, TFlaeche& flaeche, double oberkanteTragdecke)
{
    // An area refused here takes its cut-outs with it, because the recursion comes later.
    if (!flaeche.GetAufmassAusgabe() || (bericht.Aufnehmen && !bericht.Aufnehmen(flaeche)))
        return;
    // Each cut-out passes the same two conditions again. One of sub-type itFehl ends in a cut-out
    // list without going deeper.
    auto fehlflaechen = [&] {
        for (TFlaeche* f : FlaechenIn(*flaeche.Fehlflaechen))
            KlassifiziereFlaeche(bericht, *f, oberkanteTragdecke);
    };
    auto dazu = [&](TAufmassFlaechenliste liste) { hinzufuegen(bericht, liste, &flaeche); };
    const TInternalType unterTyp = flaeche.GetUnterTyp();
    switch (flaeche.Typ) {
    case ftWand: {
        if (unterTyp == itFehl) {
            dazu(aflFehlWaende);
            return;
        }
        // The cut-outs are filed before the wall's own class is known, so they are listed
        // whichever branch follows.
        fehlflaechen();
        auto* fdw = dynamic_cast<TFlachdachwand*>(&flaeche);
        // The order of the tests decides: chimney and dormer win over the flat-roof wall kinds,
        // and the size limit is asked last, for plain walls. The limit is inclusive and uses the
        // net area: with a limit of 1.0, a wall of 1.4 with 0.5 cut out has 0.9 and counts as
        // small.
        if (unterTyp == itKamin)
            dazu(aflKaminwaende);
        else if (unterTyp == itGaube)
            dazu(aflGaubenwaende);
        else if (fdw && unterTyp == itAttikaInnen)
            dazu(aflAttikaInnen);
        else if (fdw && unterTyp == itAttikaKrone)
            dazu(aflAttikaKronen);
        else if (fdw && fdw->Wandtyp != fdwtAufGWand)
            dazu(aflFlachdachwaende);
        else if (fdw)
            aufgehendeWand(bericht, flaeche, oberkanteTragdecke);
        else
            dazu(AufmassNettoflaeche(flaeche) <= UserSettings.aoKleinflaechenWand ? aflKleinWaende : aflWaende);
        return;
    }
    case ftDach:
        if (unterTyp == itFehl) {
            dazu(aflFehlDach);
            return;
        }
        // Sheathing faces do not add their cut-outs to the roof cut-out list.
        if (unterTyp != itSichtSchalung && unterTyp != itNichtSichtSchalung)
            fehlflaechen();
        // Dormer and sheathing faces keep their class however small they are; the small-area limit
        // applies to the remaining roof faces.
        if (unterTyp == itGaube)
            dazu(aflGaubendach);
        else if (unterTyp == itSichtSchalung)
            dazu(aflSichtschalung);
        else if (unterTyp == itNichtSichtSchalung)
            dazu(aflSchalung);
        else
            dazu(AufmassNettoflaeche(flaeche) <= UserSettings.aoKleinflaechenDach ? aflKleinDach : aflStandardDach);
        return;
    case ftFenster: dazu(aflDachfenster); return;
    case ftFlachdach: dazu(aflFlachdach); return;
    default: return;
    }
}

// Must run before a cut-out is freed, since the lists hold bare pointers. A cut-out that is in
// neither list changes nothing.
void EntferneAusFehlflaechenlisten(TAufmassBericht& bericht, const TFlaeche* fehlflaeche)
{
    for (TAufmassFlaechenliste liste : {aflFehlDach, aflFehlWaende}) {
        auto& l = bericht.Flaechenlisten[liste];
        l.erase(std::remove(l.begin(), l.end(), fehlflaeche), l.end());
    }
}

// --- sums --------------------------------------------------------------------------------------

void AddiereKlassensumme(TAufmassBericht& bericht, TAufmassFlaechenliste liste, TFlaeche& flaeche)
{
    // Rounded per area, not at the end: two areas of 1.2344 add up to 2.468, whereas the unrounded
    // sum would print as 2.469.
    const double g = gerundet(flaeche.GetMenge(true));
    // A cut-out counts with its full quantity and has no class sum; just the running total of its
    // section grows.
    if (liste == aflFehlDach || liste == aflFehlWaende) {
        bericht.Listensumme += g;
        return;
    }
    const double c = gerundet(flaeche.GetFehlflaechenSumme());
    // The running total is net, while the class sums below keep gross and deduction apart for
    // their separate rows.
    bericht.Listensumme += g - c;
    TAufmassKlassensummen& s = bericht.Klassensummen;
    switch (liste) {
    case aflStandardDach: s.StandardBrutto += g; s.StandardFehl += c; break;
    case aflFlachdach: s.FlachdachBrutto += g; s.FlachdachFehl += c; break;
    case aflGaubendach: s.GaubeBrutto += g; s.GaubeFehl += c; break;
    case aflKleinDach: s.KleinBrutto += g; s.KleinFehl += c; break;
    // The sheathing sums are gross; the deduction goes into the running total alone, which is not
    // printed for these two classes.
    case aflSichtschalung: s.Sichtschalung += g; break;
    case aflSchalung: s.Schalung += g; break;
    // Walls and roof windows have no class sums; their section prints the running total.
    default: break;
    }
}

// The closing rows of a class section. An empty result means the class has no sums of its own and
// tells DruckeFlaechenklasse to print the running total in one line instead.
std::vector<TAufmassSummenzeile> AufmassKlassensummenzeilen(TAufmassFlaechenliste liste,
                                                            const TAufmassKlassensummen& s)
{
    std::vector<TAufmassSummenzeile> zeilen;
    switch (liste) {
    case aflStandardDach:
        klassenzeilen(zeilen, s.StandardBrutto, s.StandardFehl, "Summe Dachflächen Standard",
                      "Summe Fehlflächen Dachflächen Standard", "Gesamt Dachflächen Standard");
        break;
    case aflFlachdach:
        // The net line has a text of its own, like every other class.
        klassenzeilen(zeilen, s.FlachdachBrutto, s.FlachdachFehl, "Summe Dachflächen Flachdach",
                      "Summe Fehlflächen Dachflächen Flachdach", "Gesamt Dachflächen Flachdach");
        break;
    case aflGaubendach:
        klassenzeilen(zeilen, s.GaubeBrutto, s.GaubeFehl, "Summe Gaubendachflächen", "Summe Fehlflächen Gauben",
                      "Gesamt Gaubendachflächen");
        break;
    case aflSichtschalung: zeilen.push_back(zeile("Summe Sichtschalungsflächen", s.Sichtschalung)); break;
    case aflSchalung: zeilen.push_back(zeile("Summe Schalungsflächen", s.Schalung)); break;
    case aflKleinDach:
        klassenzeilen(zeilen, s.KleinBrutto, s.KleinFehl, "Summe Kleindachflächen",
                      "Summe Fehlflächen Kleindachflächen", "Gesamt Kleindachflächen");
        break;
    default: break;
    }
    return zeilen;
}

QString AufmassListensumme(TAufmassFlaechenliste liste, double summe)
{
    return Format(TranslateFormat(QStringLiteral("Summe %s : %.3f qm")),
                  {Translate(AufmassListenUeberschrift(liste)), summe});
}

// The summary is worth a page once two of these classes have an area. Standard 120 and dormers 15
// give 2 and so true; standard alone gives 1, and its section already shows the total. Sheathing
// is not counted.
bool AufmassGesamtauflistungNoetig(const TAufmassKlassensummen& s)
{
    int klassen = 0;
    for (double brutto : {s.StandardBrutto, s.FlachdachBrutto, s.KleinBrutto, s.GaubeBrutto})
        klassen += brutto > 0 ? 1 : 0;
    return klassen > 1;
}

std::vector<TAufmassSummenzeile> AufmassGesamtauflistung(const TAufmassKlassensummen& s)
{
    struct Klasse {
        double Brutto, Fehl;
        const char *BruttoText, *NettoText;
    };
    const Klasse klassen[] = {
        {s.StandardBrutto, s.StandardFehl, "Dachflächen", "Gesamtsumme Dachflächen Standard"},
        {s.FlachdachBrutto, s.FlachdachFehl, "Dachflächen Flachdach", "Gesamtsumme Dachflächen Flachdach"},
        {s.KleinBrutto, s.KleinFehl, "Kleindachflächen", "Gesamtsumme Kleindachflächen"},
        {s.GaubeBrutto, s.GaubeFehl, "Gaubendachflächen", "Gesamtsumme Gaubendachflächen"},
    };
    std::vector<TAufmassSummenzeile> zeilen;
    for (const Klasse& k : klassen) {
        // A class without area leaves neither rows nor a blank line.
        if (!(k.Brutto > 0))
            continue;
        klassenzeilen(zeilen, k.Brutto, k.Fehl, k.BruttoText, "abzgl. Fehlflächen", k.NettoText);
        zeilen.push_back(leerzeile());
    }
    // The grand totals leave the flat roofs out.
    if (s.KleinBrutto + s.GaubeBrutto > 0) {
        // Reached when small or dormer roofs exist; with standard roofs alone the total would
        // repeat their own. Standard 100 with 5 cut out and dormers 20 give 120, -5 and 115.
        zeilen.push_back(leerzeile());
        klassenzeilen(zeilen, s.StandardBrutto + s.KleinBrutto + s.GaubeBrutto,
                      s.StandardFehl + s.KleinFehl + s.GaubeFehl, "Gesamtsumme aller Dachflächen",
                      "Gesamtsumme aller Fehlflächen", "Gesamtsumme");
    }
    return zeilen;
}

// Rounds like the sums do, so a printed quantity and its share in a total agree.
QString AufmassQm(double wert)
{
    return Format(TranslateFormat(QStringLiteral("%.3f qm")), {gerundet(wert)});
}

QString AufmassMeter(double wert)
{
    return Format(TranslateFormat(QStringLiteral("%.3f m")), {wert});
}

// --- sections ----------------------------------------------------------------------------------

namespace {

// Sets the global view angles for the plan view. They stay in force for later pictures until
// somebody sets others.
void draufsicht()
{
    SichtAlpha = 0;
    SichtBeta = -90;
    SichtGamma = 0;
}

// The middle is given in millimetres, the text width is measured in pixels with the current font,
// so the font must be set first. The y cursor does not move.
void textMittig(TAufmassBericht& bericht, double mitteMM, const QString& text)
{
    Canvas& c = bericht.Leinwand();
    c.TextOut(bericht.Drucker.MMToPixelX(mitteMM) - c.TextWidth(text) / 2, bericht.Drucker.MMToPixelY(bericht.Y), text);
}

void summenzeilen(TAufmassBericht& bericht, const std::vector<TAufmassSummenzeile>& zeilen)
{
    for (const TAufmassSummenzeile& z : zeilen)
        if (z.Leerzeile)
            bericht.AufmassNeueZeile();
        else
            bericht.AufmassSummenzeile(z.Text, z.Wert);
}

} // namespace

// Prints one class: heading, an entry per area, then the sums. It adds to Klassensummen without
// clearing them, so a class may run once per area block, or its sums would double.
void DruckeFlaechenklasse(TAufmassBericht& bericht, TAufmassFlaechenliste liste)
{
    const auto& l = bericht.Flaechenlisten[liste];
    // Without a single area marked for output no page is begun and no sum is added.
    if (std::none_of(l.begin(), l.end(), [](TFlaeche* f) { return f->GetAufmassAusgabe(); }))
        return;
    bericht.Abschnittsueberschrift(AufmassListenUeberschrift(liste));
    draufsicht();
    Zeichenart = 4;
    // By index: an entry may take duplicate cut-outs out of the cut-out lists.
    for (size_t i = 0; i < bericht.Flaechenlisten[liste].size(); ++i)
        DruckeFlaeche(bericht, *bericht.Flaechenlisten[liste][i]);
    bericht.AufmassNeueZeile();
    bericht.Schrift(12, fsBold);
    // The sums are formed after the entries on purpose: DruckeFlaeche takes duplicate cut-outs out
    // of the areas, and the deductions added here must no longer contain them.
    bericht.Listensumme = 0;
    for (TFlaeche* f : bericht.Flaechenlisten[liste])
        AddiereKlassensumme(bericht, liste, *f);
    const std::vector<TAufmassSummenzeile> zeilen = AufmassKlassensummenzeilen(liste, bericht.Klassensummen);
    if (zeilen.empty())
        bericht.TextRechts(bericht.SeitenRechts(), AufmassListensumme(liste, bericht.Listensumme));
    else
        summenzeilen(bericht, zeilen);
}

// Relies on the class sums, so the four roof sections have to be printed before it.
void DruckeGesamtauflistung(TAufmassBericht& bericht)
{
    bericht.NeueSeite();
    bericht.AufmassNeueZeile();
    bericht.AufmassNeueZeile();
    bericht.Schrift(14, fsBold | fsUnderline);
    textMittig(bericht, bericht.Drucker.GetPageWidth() * 0.5, Translate(QStringLiteral("Gesamtauflistung Dachflächen")));
    bericht.AufmassNeueZeile();
    bericht.AufmassNeueZeile();
    bericht.Schrift(12, fsBold);
    summenzeilen(bericht, AufmassGesamtauflistung(bericht.Klassensummen));
}

void TAufmassBericht::DruckeFlaechenblock()
{
    // The sections only add, so sums of an earlier run would be carried into this one.
    Klassensummen = TAufmassKlassensummen{};
    if (UserSettings.aoDachflaechen) {
        DruckeFlaechenklasse(*this, aflStandardDach);
        DruckeFlaechenklasse(*this, aflFlachdach);
    }
    if (UserSettings.aoDachgaubenFlaechen)
        DruckeFlaechenklasse(*this, aflGaubendach);
    if (UserSettings.aoSichtSchalung)
        DruckeFlaechenklasse(*this, aflSichtschalung);
    if (UserSettings.aoSchalung)
        DruckeFlaechenklasse(*this, aflSchalung);
    // Small roof areas have no setting of their own and are printed whenever there are some.
    DruckeFlaechenklasse(*this, aflKleinDach);
    AufmassNeueZeile();
    AufmassNeueZeile();
    // Comes after the sections that fill the sums. A class switched off in the settings was never
    // added up and is therefore missing from the summary too.
    if (AufmassGesamtauflistungNoetig(Klassensummen))
        DruckeGesamtauflistung(*this);
    // Roof windows and cut-outs do not enter the class sums, so they can follow the summary.
    DruckeFlaechenklasse(*this, aflDachfenster);
    // By now the roof sections printed above have removed their duplicate cut-outs from this list
    // as well.
    if (UserSettings.aoFehlflaechenDach)
        DruckeFlaechenklasse(*this, aflFehlDach);
}

// Prints the overview plan with labels and legend, then the wall classes. The scale set in between
// is global and is used by every wall sketch that follows, so the order of these steps matters.
void TAufmassBericht::DruckeWandblock()
{
    NeueSeite();
    Zeichenart = 4;
    AufmassDruckArt = 1;
    Schrift(14, fsBold | fsUnderline);
    textMittig(*this, Drucker.GetPageWidth() * 0.5, Translate(QStringLiteral("Wandübersichtsplan")));
    AufmassNeueZeile();
    AufmassNeueZeile();

    // The plan of the walls with their labels.
    Bildrechteck = Rect(Drucker.MMToPixelX(SeitenLinks()), Drucker.MMToPixelY(Y),
                        Drucker.MMToPixelX(SeitenRechts()),
                        Drucker.MMToPixelY(Drucker.GetPageHeight() - Drucker.MarginBottom));
    // ZeichneProjektbild does no fit itself, and BeschrifteWand places its labels by the same
    // rectangle and view. Both depend on what is set up here.
    FitViewScaleXY(Bildrechteck, &Projekt, 1.0);
    draufsicht();
    // Roof faces would cover the walls in a view from above, so they are switched off for this
    // picture and on again after the labels.
    DachflaechenZeichnen = false;
    WaendeZeichnen = true;
    FlaechenBeschriften = true;
    Zeichenart = 4;
    Schrift(8, 0);
    ZeichneProjektbild();
    // Labels come after the picture so that they lie on top of it. Children of the project that
    // are no TDach are passed over.
    for (int i = 0; i < Projekt.Count(); ++i)
        if (auto* dach = dynamic_cast<TDach*>(Projekt.Child(i)))
            for (TFlaeche* f : FlaechenIn(*dach))
                BeschrifteWand(*this, *f);
    // Leaves the plan view and takes back the two switches, so the sketches of the sections show
    // roof faces again and no labels.
    SichtAlpha = -90;
    Zeichenart = 4;
    DachflaechenZeichnen = true;
    FlaechenBeschriften = false;

    // The legend at the bottom left.
    Canvas& c = Leinwand();
    // The legend is placed in device pixels from the bottom margin, so the y cursor stays where it
    // is.
    const int links = Drucker.MMToPixelX(SeitenLinks());
    const int oben = Drucker.MMToPixelY(Drucker.GetPageHeight() - Drucker.MarginBottom - 20);
    const int zeile = c.TextHeight(QStringLiteral("W"));
    // The meanings start in a column of their own, four W widths to the right of the margin,
    // whatever the length of the short names.
    const int bedeutung = links + c.TextWidth(QStringLiteral("WWWW"));
    const std::pair<QString, QString> legende[] = {
        {Translate(QStringLiteral(" W")), Translate(QStringLiteral(" = Wand"))},
        {Translate(QStringLiteral(" GW")), Translate(QStringLiteral(" = Gaubenwand"))},
        {Translate(QStringLiteral(" KW")), Translate(QStringLiteral(" = Kaminwand"))},
        {Translate(QStringLiteral(" WKl.")),
         Format(TranslateFormat(QStringLiteral(" = Wand < %.3fqm")), {UserSettings.aoKleinflaechenWand})},
    };
    int y = oben;
    for (const auto& [kurz, text] : legende) {
        // Moved on before writing, so the first row sits one line below the computed top.
        y += zeile;
        c.TextOut(links, y, kurz);
        c.TextOut(bedeutung, y, text);
    }

    // One scale for every wall sketch: each wall fits 50 x 30 mm in any side view.
    const QRect skizze = Rect(0, 0, Drucker.MMToPixelX(SkizzeBreite), Drucker.MMToPixelY(SkizzeHoehe));
    FitViewScaleXZ(skizze, &Projekt);
    // The second fit overwrites the global factor, so the first is kept. The smaller one fits both
    // directions: 2.0 and 1.5 give 1.5. DruckeEinzelflaeche paints walls at this factor without a
    // new fit.
    const double xz = DrawFaktor;
    FitViewScaleYZ(skizze, &Projekt);
    DrawFaktor = std::min(xz, DrawFaktor);

    if (UserSettings.aoWandflaechen)
        for (TAufmassFlaechenliste liste :
             {aflWaende, aflFlachdachwaende, aflAttikaInnen, aflAttikaKronen, aflAufgehendeWaende})
            DruckeFlaechenklasse(*this, liste);
    if (UserSettings.aoWandgaubenFlaechen)
        DruckeFlaechenklasse(*this, aflGaubenwaende);
    if (UserSettings.aoKaminwaende)
        DruckeFlaechenklasse(*this, aflKaminwaende);
    if (UserSettings.aoWandflaechen)
        DruckeFlaechenklasse(*this, aflKleinWaende);
    if (UserSettings.aoFehlflaechenWand)
        DruckeFlaechenklasse(*this, aflFehlWaende);
}

// The label is centred on the wall along its reading direction on the
// paper; a label turned round moves 3 mm across the wall line.
void BeschrifteWand(TAufmassBericht& bericht, TFlaeche& flaeche)
{
    // Other faces and walls without a short name are left before the font is touched, so there is
    // nothing to restore on these ways out.
    if (flaeche.Typ != ftWand)
        return;
    QString label;
    flaeche.GetKurzname(label);
    if (label.isEmpty())
        return;
    const double winkel = AufmassLesewinkel(flaeche.Gamma);
    // The reading angle normally is the negated wall angle. If it differs, the label was turned to
    // stay readable. The comparison is tolerant because both are floating-point values.
    const bool gedreht = !IsEqual(winkel, -flaeche.Gamma);
    Canvas& c = bericht.Leinwand();
    // AufmassDrehschrift changes the font of the canvas; the old one is put back at the end for
    // the next output.
    const TFont alt = c.Font;
    // 3.5 mm cells: the 2 mm of old are a few pixels on screen and barely
    // legible on paper.
    AufmassDrehschrift(bericht, WandlabelHoehe, WandlabelBreite, winkel);
    RPunkt min, max;
    // The label is anchored at the middle of the wall's bounding box, converted to the device by
    // the current view and Bildrechteck.
    InitMinMax(min, max);
    flaeche.GetMinMax(min, max);
    TPunkt mitte;
    mitte.SetPosition(CalcMitte(min, max));
    QPointF p = mitte.ToScreen(bericht.Bildrechteck);
    const QPointF lesen = AufmassLeserichtung(winkel);
    // Goes back half the text width along the reading direction, since TextOut starts at the
    // beginning of the text. For a 40 pixel label read along (1, 0) the start lies 20 pixels to
    // the left.
    p -= lesen * (c.TextWidth(label) / 2.0);
    // The shift is at right angles to the reading direction: (1, 0) becomes (0, 1), which is down
    // the page in device pixels.
    if (gedreht)
        p += QPointF(-lesen.y(), lesen.x()) * double(bericht.Drucker.MMToPixelY(3));
    c.TextOut(int(RoundDouble(p.x())), int(RoundDouble(p.y())), label);
    c.Font = alt;
}

// --- one area entry ----------------------------------------------------------------------------

double AufmassFehlflaechenAbzug(TFlaeche& flaeche)
{
    // Cut-outs at or below the limit are not deducted. The limit is tested on the unrounded
    // quantity, exactly as in DruckeFehlflaeche, so the deduction covers the same cut-outs that
    // are listed under the area.
    double abzug = 0;
    for (TFlaeche* f : FlaechenIn(*flaeche.Fehlflaechen)) {
        const double m = f->GetMenge(true);
        if (m > FehlflaecheAbzugGrenze)
            abzug += gerundet(m);
    }
    return abzug;
}

namespace {

// Every corner of a at a corner of b.
bool eckenEnthalten(const TFlaeche& a, const TFlaeche& b)
{
    // The test goes one way. A triangle on three corners of a quadrilateral is contained in it,
    // but not the reverse. Null points are skipped, and an area without points counts as
    // contained.
    for (int i = 0; i < a.Count(); ++i) {
        TPunkt* p = a.Punkt(i);
        if (!p)
            continue;
        bool gefunden = false;
        for (int k = 0; k < b.Count() && !gefunden; ++k)
            if (TPunkt* q = b.Punkt(k))
                gefunden = p->SameAs(q);
        if (!gefunden)
            return false;
    }
    return true;
}

// The polygon of the area's corners in the rectangle.
void flaechenpolygon(TFlaeche& flaeche, const QRect& rechteck, Canvas& canvas)
{
    // Draws with whatever pen and brush the canvas has at the moment; without points nothing is
    // drawn.
    std::vector<QPoint> punkte;
    flaeche.GetPointArray(rechteck, punkte);
    if (!punkte.empty())
        canvas.Polygon(punkte.data(), int(punkte.size()));
}

void kreuzschraffur(Canvas& canvas)
{
    // Leaves the brush changed, so callers save and restore it.
    canvas.Brush.Style = bsDiagCross;
    canvas.Brush.Color = clBlack;
}

} // namespace

// Removes cut-outs whose corners all coincide with corners of another cut-out of the same area,
// and returns how many went. The objects are freed, so pointers to them must not be kept.
int EntferneDoppelteFehlflaechen(TFlaeche& flaeche, TAufmassBericht* bericht)
{
    TCADBase& liste = *flaeche.Fehlflaechen;
    int entfernt = 0;
    int i = 0;
    while (i < liste.Count()) {
        auto* fi = dynamic_cast<TFlaeche*>(liste.Child(i));
        bool doppelt = false;
        // Of two equal cut-outs the earlier one goes. With A, B equal to A, and C, the pass at 0
        // finds B and deletes A; B then moves to 0, finds no partner any more and stays.
        for (int j = 0; fi && j < liste.Count() && !doppelt; ++j) {
            auto* fj = dynamic_cast<TFlaeche*>(liste.Child(j));
            doppelt = j != i && fj && eckenEnthalten(*fi, *fj);
        }
        if (!doppelt) {
            // The index advances only when nothing was deleted, because a deletion moves the next
            // child to the same index.
            ++i;
            continue;
        }
        // Written before the deletion, so index and count describe the list as it was found.
        WriteLog(Format(QStringLiteral("AUFMASS doppelte Fehlflaeche entfernt: Flaeche %s Index %d von %d"),
                        {flaeche.Name, i, liste.Count()}),
                 llInfo);
        // The report's lists would otherwise point to freed memory. Without a report there are no
        // such lists to clean.
        if (bericht)
            EntferneAusFehlflaechenlisten(*bericht, fi);
        liste.DeleteAndFree(i);
        ++entfernt;
    }
    return entfernt;
}

QString AufmassFlaechenbeschriftung(TFlaeche& flaeche, TProjekt* projekt)
{
    // Without a project, or when the area's parent is no TDach, the plain name of the area is
    // used.
    auto* dach = projekt ? dynamic_cast<TDach*>(projekt->FindParent(&flaeche)) : nullptr;
    if (!dach)
        return flaeche.Name;
    QString gebaeude;
    dach->GetName(gebaeude);
    // A face of no name of its own (a window's) goes by its short name: the
    // windows of one combination are told apart, and no blank is left over.
    if (flaeche.Name.isEmpty()) {
        QString kurz;
        flaeche.GetKurzname(kurz);
        // "Satteldach" and a short name "F1" give "Satteldach F1"; with an empty short name
        // trimmed() removes the blank left at the end.
        return gebaeude.isEmpty() ? kurz : (gebaeude + QLatin1Char(' ') + kurz).trimmed();
    }
    // The standard buildings name their faces after themselves already
    // ("Satteldach Dachfläche hinten"): the building is named once.
    if (gebaeude.isEmpty() || flaeche.Name == gebaeude || flaeche.Name.startsWith(gebaeude + QLatin1Char(' ')))
        return flaeche.Name;
    // The blank in the prefix test matters: a face "Satteldachgaube" in the building "Satteldach"
    // is not taken as already named and becomes "Satteldach Satteldachgaube".
    return gebaeude + QLatin1Char(' ') + flaeche.Name;
}

// Measures with the current font of the canvas, so the caller must set the font of the later
// output first.
QString KuerzeAufmassBeschriftung(const QString& text, int breite, Canvas& canvas)
{
    if (canvas.TextWidth(text) <= breite)
        return text;
    const QString punkte = QStringLiteral("...");
    QString s = text;
    // At least one character is kept, so the loop also ends for a zero or negative width; the
    // result may then be wider than asked.
    while (s.size() > 1 && canvas.TextWidth(s + punkte) > breite)
        s.chop(1);
    return s + punkte;
}

// Prints one entry: quantity and deduction, the pictures and formulas of the single areas, then
// the cut-outs. It sets the view angles anew for every area, because the previous entry may have
// left others.
void DruckeFlaeche(TAufmassBericht& bericht, TFlaeche& flaeche)
{
    if (flaeche.GetMenge(true) < EintragMindestflaeche || !flaeche.GetAufmassAusgabe())
        return;
    TPagePrinter& d = bericht.Drucker;
    Canvas& c = bericht.Leinwand();
    const double links = bericht.SeitenLinks();

    // Printing changes no figure: a corner goes only where the area keeps its quantity.
    flaeche.BereinigePunkteMengentreu();
    // A cut-out printed as an entry of its own skips this step: the removal erases from the two
    // cut-out lists, and DruckeFlaechenklasse is walking one of them at that moment.
    if (!AufmassListeEnthaelt(bericht, aflFehlDach, &flaeche) && !AufmassListeEnthaelt(bericht, aflFehlWaende, &flaeche))
        EntferneDoppelteFehlflaechen(flaeche, &bericht);
    // Computed after the duplicates are gone, so a doubled cut-out is deducted once.
    const double abzug = AufmassFehlflaechenAbzug(flaeche);
    bericht.AufmassPlatzPruefen(40);

    // Heading: the label, cut to what the value leaves, and the area.
    const double menge = gerundet(flaeche.GetMenge(true));
    const QString wert = AufmassQm(menge);
    bericht.Schrift(12, fsBold);
    // Measured in the bold font in which the value is printed. With the right edge at 2000 pixels,
    // a value of 200, a gap of 60 and a left start at 150, the label may take 1590.
    const int breite = d.MMToPixelX(bericht.SeitenRechts()) - c.TextWidth(wert) - c.TextWidth(QStringLiteral("WW"))
                       - d.MMToPixelX(links + 5);
    // Has to be set before the label is shortened, since the shortening measures in this font.
    bericht.Schrift(12, fsBold | fsItalic);
    bericht.Text(links + 5, KuerzeAufmassBeschriftung(AufmassFlaechenbeschriftung(flaeche, &bericht.Projekt), breite, c));
    bericht.Schrift(12, fsBold);
    bericht.TextRechts(bericht.SeitenRechts(), wert);
    bericht.AufmassNeueZeile();
    // An area of 50 with 2.5 cut out shows three values below each other: 50, -2.5 and = 47.5.
    if (abzug > 0) {
        bericht.TextRechts(bericht.SeitenRechts(), Format(TranslateFormat(QStringLiteral("%.3f qm")), {-gerundet(abzug)}));
        bericht.AufmassNeueZeile();
        bericht.TextRechts(bericht.SeitenRechts(),
                           Format(TranslateFormat(QStringLiteral(" = %.3f qm")), {menge - gerundet(abzug)}));
        bericht.AufmassNeueZeile();
    }

    if (flaeche.Typ == ftWand) {
        // A wall is seen from the side, turned by its own angle; the angle is rounded to a whole
        // number for SichtGamma.
        SichtAlpha = -90;
        SichtGamma = qint32(RoundDouble(flaeche.Gamma));
    } else {
        draufsicht();
    }
    // Manually drawn roof areas get no overview picture, even when they are in one of the roof
    // lists.
    if (InDachflaechenliste(bericht, &flaeche) && (flaeche.Typ == ftDach || flaeche.Typ == ftFlachdach)
        && UserSettings.aoFlaechenLegende && !dynamic_cast<TManuelleDachflaeche*>(&flaeche))
        DruckeFlaechenuebersicht(bericht, flaeche);

    const std::vector<TPolygon*> einzelflaechen = AufmassPolygone(flaeche.GetEinzelflaechen());
    // One of three explanations may follow: the number of pieces, the calculation by the outline
    // rectangle, or the note that the area could not be split. An ordinary area with a single
    // piece gets none of them.
    if (einzelflaechen.size() > 1) {
        bericht.Schrift(10, 0);
        bericht.Text(links + 5, Format(TranslateFormat(QStringLiteral(
                                           "Die Fläche wurde in %d berechenbare Einzelflächen aufgeteilt")),
                                       {int(einzelflaechen.size())}));
        bericht.AufmassNeueZeile();
        bericht.AufmassNeueZeile();
    } else if (flaeche.IstUmrissBerechnung() && flaeche.Umriss && flaeche.Umriss->Count() >= 3) {
        TFlaeche& u = *flaeche.Umriss;
        bericht.Text(links + 5, Translate(QStringLiteral("Die Fläche wird über das Umrissrechteck abzgl. außen")));
        bericht.AufmassNeueZeile();
        bericht.Text(links + 5, UmrissrechteckFormel(u));
        bericht.AufmassNeueZeile();
        DruckeUmrissberechnung(bericht, flaeche);
    } else if (einzelflaechen.empty() && flaeche.Schlichtflaeche >= 0) {
        // The take-off says which area it could not measure by pieces.
        bericht.Schrift(10, 0);
        bericht.Text(links + 5, Format(TranslateFormat(QStringLiteral("Die Fläche lässt sich nicht in Einzelflächen "
                                                                      "zerlegen, ihre Menge ist ihr Flächeninhalt aus den "
                                                                      "Eckpunkten: %.3f qm")),
                                       {flaeche.Schlichtflaeche}));
        bericht.AufmassNeueZeile();
        bericht.AufmassNeueZeile();
    }
    for (size_t i = 0; i < einzelflaechen.size(); ++i)
        DruckeEinzelflaeche(bericht, flaeche, *einzelflaechen[i], i + 1 == einzelflaechen.size());

    if (abzug > 0) {
        // Counts the cut-outs really printed; DruckeFehlflaeche advances it through the reference.
        int laufnummer = 0;
        bericht.Schrift(12, fsBold | fsItalic);
        bericht.Text(links + 12, Translate(QStringLiteral("Fehlflächen")));
        bericht.Schrift(12, fsBold);
        bericht.AufmassNeueZeile();
        bericht.AufmassNeueZeile();
        for (TFlaeche* f : FlaechenIn(*flaeche.Fehlflaechen))
            DruckeFehlflaeche(bericht, flaeche, *f, laufnummer);
    }
}

void DruckeEinzelflaeche(TAufmassBericht& bericht, TFlaeche& flaeche, TPolygon& polygon, bool letzte)
{
    const double links = bericht.SeitenLinks();
    Canvas& c = bericht.Leinwand();
    bericht.AufmassPlatzPruefen(30);
    bericht.Schrift(10, 0);
    // Taken after the room check, because a page change there moves the cursor.
    int start = bericht.Y;
    bericht.Text(links + 10, AufmassFormelText(polygon));
    // The piece is selected just while its picture is made and released at the end, so it does not
    // stay selected for the next piece.
    polygon.SetSelected(true);
    // The box hangs on the y cursor, so it must be taken before the next new line to stand beside
    // the formula.
    bericht.Bildrechteck = bericht.Kleinplan();
    if (flaeche.Typ == ftWand) {
        // At the common scale of the wall sketches, without a fit of its own.
        flaeche.Paint(bericht.Bildrechteck, c);
    } else if (UserSettings.aoFlaechenLegende && flaeche.GetEinzelflaechen()->Count() == 1
               && InDachflaechenliste(bericht, &flaeche)) {
        // The overview picture shows it already.
        start -= EinzelflaecheHoehe;
    } else {
        // The small plan shows the whole project. Sheathing faces are painted over it in a
        // separate step.
        FitViewScaleXY(bericht.Bildrechteck, &bericht.Projekt, 1.0);
        bericht.ZeichneProjektbild();
        if (flaeche.GetUnterTyp() == itSichtSchalung || flaeche.GetUnterTyp() == itNichtSichtSchalung)
            flaeche.Paint(bericht.Bildrechteck, c);
    }
    bericht.AufmassNeueZeile();
    bericht.Text(links + 10, AufmassFormelWerte(polygon));
    bericht.AufmassNeueZeile();
    if (letzte)
        bericht.AufmassNeueZeile();
    // The text may be shorter than the picture beside it; the next piece starts below whichever
    // ends lower.
    bericht.Y = std::max(bericht.Y, start + EinzelflaecheHoehe);
    polygon.SetSelected(false);
}

void DruckeUmrissberechnung(TAufmassBericht& bericht, TFlaeche& flaeche)
{
    if (!flaeche.Umriss)
        return;
    TPagePrinter& d = bericht.Drucker;
    Canvas& c = bericht.Leinwand();
    const double links = bericht.SeitenLinks();
    bericht.AufmassNeueZeile();
    bericht.AufmassPlatzPruefen(80);
    bericht.Bildrechteck = Rect(d.MMToPixelX(links + 20), d.MMToPixelY(bericht.Y),
                                d.MMToPixelX(bericht.SeitenRechts() - 52), d.MMToPixelY(bericht.Y + 80));

    // Laying the outline flat changes its points, so it is done on a copy. The cut-outs used below
    // belong to that copy and live as long as it does.
    std::unique_ptr<TFlaeche> kopie(static_cast<TFlaeche*>(flaeche.Umriss->Clone()));
    RPunkt versatz;
    kopie->FlachlegenKopie(versatz);
    FitViewScaleXY(bericht.Bildrechteck, kopie.get(), 1.0);
    // Saved because the outline and the hatching change both; the text after the picture must not
    // inherit them.
    const TPen altStift = c.Pen;
    const TBrush altPinsel = c.Brush;
    c.Pen.Width = 2;
    flaechenpolygon(*kopie, bericht.Bildrechteck, c);
    // Set after the outline is drawn, so the hatching marks the parts to be deducted and not the
    // rectangle itself.
    kreuzschraffur(c);
    const std::vector<TFlaeche*> reste = FlaechenIn(*kopie->Fehlflaechen);
    for (TFlaeche* rest : reste)
        flaechenpolygon(*rest, bericht.Bildrechteck, c);
    c.Pen = altStift;
    c.Brush = altPinsel;

    // The picture does not move the cursor, so its height is added by hand.
    bericht.Y += 80;
    int laufnummer = 0;
    for (TFlaeche* rest : reste) {
        // Every remainder is numbered, without the minimum quantity that DruckeFehlflaeche asks
        // for.
        ++laufnummer;
        bericht.Schrift(10, fsBold);
        bericht.Text(links + 15, Format(TranslateFormat(QStringLiteral("Fehlfläche %d (%.3f qm)")),
                                        {laufnummer, gerundet(rest->GetMenge(true))}));
        bericht.AufmassNeueZeile();
        for (TPolygon* polygon : AufmassPolygone(rest->GetEinzelflaechen())) {
            bericht.AufmassPlatzPruefen(30);
            bericht.Schrift(10, 0);
            const int start = bericht.Y;
            bericht.Text(links + 20, AufmassFormelText(*polygon));
            polygon->SetSelected(true);
            bericht.Bildrechteck = bericht.Kleinplan();
            // Fitted again, because the small box needs another scale than the large picture
            // above.
            FitViewScaleXY(bericht.Bildrechteck, kopie.get(), 1.0);
            const TPen stift = c.Pen;
            const TBrush pinsel = c.Brush;
            c.Pen.Width = 2;
            // The outline is filled white first, then the hatching is set for the one piece
            // painted over it.
            c.Brush = TBrush{clWhite, bsSolid};
            flaechenpolygon(*kopie, bericht.Bildrechteck, c);
            kreuzschraffur(c);
            polygon->Paint(bericht.Bildrechteck, c);
            // Restored within each pass, so the formula text and the next piece start with the old
            // pen and brush.
            c.Pen = stift;
            c.Brush = pinsel;
            bericht.AufmassNeueZeile();
            bericht.Text(links + 20, AufmassFormelWerte(*polygon));
            bericht.Y = std::max(bericht.Y, start + EinzelflaecheHoehe);
            polygon->SetSelected(false);
        }
    }
}

void DruckeFehlflaeche(TAufmassBericht& bericht, TFlaeche& flaeche, TFlaeche& fehlflaeche, int& laufnummer)
{
    const double menge = fehlflaeche.GetMenge(true);
    // The same limit as in AufmassFehlflaechenAbzug. Leaving before the counter is raised keeps
    // the printed numbers without gaps.
    if (!(menge > FehlflaecheAbzugGrenze))
        return;
    const double links = bericht.SeitenLinks();
    ++laufnummer;
    bericht.Schrift(10, fsBold);
    bericht.Text(links + 15,
                 Format(TranslateFormat(QStringLiteral("Fehlfläche %d (%.3f qm)")), {laufnummer, gerundet(menge)}));
    bericht.AufmassNeueZeile();
    for (TPolygon* polygon : AufmassPolygone(fehlflaeche.GetEinzelflaechen())) {
        bericht.AufmassPlatzPruefen(30);
        bericht.Schrift(10, 0);
        const int start = bericht.Y;
        bericht.Text(links + 20, AufmassFormelText(*polygon));
        polygon->SetSelected(true);
        bericht.Bildrechteck = bericht.Kleinplan();
        {
            // The sketches of the walls after it keep their common scale.
            ViewStateGuard ansicht;
            FitViewScaleXY(bericht.Bildrechteck, &bericht.Projekt, 1.0);
            // Paints the area that contains the cut-out, while the piece of the cut-out is
            // selected.
            flaeche.Paint(bericht.Bildrechteck, bericht.Leinwand());
        }
        bericht.AufmassNeueZeile();
        bericht.Text(links + 20, AufmassFormelWerte(*polygon));
        // Keeps the next piece clear of the small plan, which is taller than the two lines of
        // text.
        bericht.Y = std::max(bericht.Y, start + EinzelflaecheHoehe);
        polygon->SetSelected(false);
    }
}

