/*
 * Runs the roof pitch calculator for one face of a roof page and brings its answer back into the
 * page. A button's tag selects a row of a fixed table, and the row names the page, the face, the
 * input fields and the fields to fill afterwards. neigrech builds the call from those fields and
 * the preview's face, hands it to the installed opener, then writes the face's laying parameters
 * and the page fields and has the page recalculate. The short codes in the table are understood
 * only by neigrech, so table and function have to change together. Dormer pitch fields share the
 * numbering with tags 38 to 47 but end before the calculator.
 */
#include "input/Neigungsrechnerstart.h"

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "input/Dachrechner.h"
#include "input/EingabeFelder.h"

#include <cmath>
#include <limits>
#include <numbers>

// Must be installed before neigrech can do its work; while it is empty, a button press ends
// without a change. An empty optional as the answer also leaves page and face as they were.
std::function<std::optional<TNeigungsrechnerErgebnis>(const TNeigungsrechnerAufruf&)> NeigungsrechnerOeffnen;
// Optional. When set, it runs at the start of every neigrech call, even for a dormer tag or a tag
// without a row.
std::function<void()> NeigungsrechnerHinweis;

// The rows are filled by position, so the order of the values is the order of the members. A face
// is given by name, or by child index where the name is null. The first return pair must be the
// pitch field, because NeigungsrechnerKnopfTag and the "regel" step read it from there. The list
// of eaves height fields may be empty only with kind 2, as the other kinds read it. An empty width
// list means that nothing is passed about the opposite side.
const std::vector<TNeigungsrechnerZeile>& NeigungsrechnerZeilen()
{
    using V = std::vector<const char*>;
    // Rows 24, 27 and 29: the widths the program has always used for the hip
    // faces and the leftmost front face.
    static const std::vector<TNeigungsrechnerZeile> zeilen = {
        {2, 1, "Satteldach Dachfläche hinten", -1, false, nullptr, "neig2satt", "tue1satt", V{"th1satt"}, 0,
         V{"bsatt", "tue1satt", "tue2satt"}, V{"th2satt"},
         {{"neig1satt", "n"}, {"tue1satt", "U"}, {"th1satt", "T"}, {"", "regel"}, {"neig2satt", "opp"}}, "neig1satt"},
        {3, 1, "Satteldach Dachfläche vorne", -1, false, nullptr, "neig1satt", "tue2satt", V{"th2satt"}, 0,
         V{"bsatt", "tue1satt", "tue2satt"}, V{"th1satt"},
         {{"neig2satt", "n"}, {"tue2satt", "U"}, {"th2satt", "T"}, {"", "regel"}, {"neig1satt", "opp"}}, "neig2satt"},
        {4, 2, "Walmdach Dachfläche hinten", -1, false, "Walmdach Dachfläche vorne", nullptr, "tue1walm", V{"thwalm"},
         0, V{"bwalm", "tue1walm", "tue3walm"}, V{"thwalm"},
         {{"neig1walm", "n"}, {"tue1walm", "U"}, {"thwalm", "T"}, {"", "regel"}, {"neig3walm", "opp"}}, "neig1walm"},
        {5, 2, "Walmdach Dachfläche rechts", -1, false, "Walmdach Dachfläche links", nullptr, "tue2walm", V{"thwalm"},
         0, V{"lwalm", "tue2walm", "tue4walm"}, V{"thwalm"},
         {{"neig2walm", "n"}, {"tue2walm", "U"}, {"thwalm", "T"}, {"", "regel"}, {"neig4walm", "opp"}}, "neig2walm"},
        {6, 2, "Walmdach Dachfläche vorne", -1, false, "Walmdach Dachfläche hinten", nullptr, "tue3walm", V{"thwalm"},
         0, V{"bwalm", "tue3walm", "tue1walm"}, V{"thwalm"},
         {{"neig3walm", "n"}, {"tue3walm", "U"}, {"thwalm", "T"}, {"", "regel"}, {"neig1walm", "opp"}}, "neig3walm"},
        {7, 2, "Walmdach Dachfläche links", -1, false, "Walmdach Dachfläche rechts", nullptr, "tue4walm", V{"thwalm"},
         0, V{"lwalm", "tue4walm", "tue2walm"}, V{"thwalm"},
         {{"neig4walm", "n"}, {"tue4walm", "U"}, {"thwalm", "T"}, {"", "regel"}, {"neig2walm", "opp"}}, "neig4walm"},
        {8, 3, "Krüppelwalmdach Dachfläche hinten", -1, false, "Krüppelwalmdach Dachfläche vorne", nullptr,
         "tue1kwalm", V{"th1kwalm"}, 0, V{"bkwalm", "tue1kwalm", "tue3kwalm"}, V{"th3kwalm"},
         {{"neig1kwalm", "n"}, {"tue1kwalm", "U"}, {"th1kwalm", "T"}, {"neig3kwalm", "opp"}}, "neig1kwalm"},
        {9, 3, "Krüppelwalmdach Walmfläche rechts", -1, false, "Krüppelwalmdach Walmfläche links", nullptr,
         "tue2kwalm", V{"th2kwalm"}, 0, V{"lkwalm", "tue2kwalm", "tue4kwalm"}, V{"th4kwalm"},
         {{"neig2kwalm", "n"}, {"tue2kwalm", "U"}, {"th2kwalm", "T"}, {"neig4kwalm", "opp"}}, "neig2kwalm"},
        {10, 3, "Krüppelwalmdach Dachfläche vorne", -1, false, "Krüppelwalmdach Dachfläche hinten", nullptr,
         "tue3kwalm", V{"th3kwalm"}, 0, V{"bkwalm", "tue3kwalm", "tue1kwalm"}, V{"th1kwalm"},
         {{"neig3kwalm", "n"}, {"tue3kwalm", "U"}, {"th3kwalm", "T"}, {"neig1kwalm", "opp"}}, "neig3kwalm"},
        {11, 3, "Krüppelwalmdach Walmfläche links", -1, false, "Krüppelwalmdach Walmfläche rechts", nullptr,
         "tue4kwalm", V{"th4kwalm"}, 0, V{"lkwalm", "tue4kwalm", "tue2kwalm"}, V{"th2kwalm"},
         {{"neig4kwalm", "n"}, {"tue4kwalm", "U"}, {"th4kwalm", "T"}, {"neig2kwalm", "opp"}}, "neig4kwalm"},
        {12, 4, nullptr, 0, false, nullptr, nullptr, "tue1zelt", V{"Thzelt"}, 0, V{}, V{},
         {{"neig1zelt", "n"}, {"tue1zelt", "U"}, {"Thzelt", "T"}, {"lzelt", "2G"}}, "neig1zelt"},
        {13, 5, nullptr, 0, false, nullptr, nullptr, "tueturm", V{"thturm"}, 0, V{}, V{},
         {{"neigturm", "n"}, {"tueturm", "U"}, {"thturm", "T"}, {"iradius", "G"}}, "iradius"},
        {14, 6, "Dachfläche hinten unten", -1, false, "Dachfläche vorn unten", nullptr, "uel", V{"traufhoehe"}, 0,
         V{"bu", "uel"}, V{"traufhoehe"},
         {{"neiglu", "n"}, {"uel", "U"}, {"traufhoehek", "F-T"}, {"traufhoehe", "T"}}, "neiglu"},
        {15, 6, "Dachfläche rechts unten", -1, false, "Dachfläche links unten", nullptr, "ues", V{"traufhoehe"}, 0,
         V{"lu", "ues"}, V{"traufhoehe"},
         {{"neigsu", "n"}, {"ues", "U"}, {"traufhoehek", "F-T"}, {"traufhoehe", "T"}}, "neigsu"},
        {16, 6, "Dachfläche vorn oben", -1, false, "Dachfläche hinten oben", nullptr, nullptr,
         V{"traufhoehek", "traufhoehe"}, 1, V{"bo"}, V{"traufhoehe", "traufhoehek"},
         {{"neiglo", "n"}, {"traufhoehek", "T-traufhoehe"}}, "neiglo"},
        {17, 6, "Dachfläche links oben", -1, false, "Dachfläche rechts oben", nullptr, nullptr,
         V{"traufhoehek", "traufhoehe"}, 1, V{"lo"}, V{"traufhoehe", "traufhoehek"},
         {{"neigso", "n"}, {"traufhoehek", "T-traufhoehe"}}, "neigso"},
        {18, 7, "Dachfläche hinten unten", -1, false, nullptr, nullptr, "muel", V{"mtraufhoehe"}, 0, V{}, V{},
         {{"mneiglu", "n"}, {"muel", "U"}, {"mtraufhoehe", "T"}}, "mneiglu"},
        {19, 7, "Dachfläche rechts unten", -1, false, nullptr, nullptr, "mues", V{"mtraufhoehe"}, 0, V{}, V{},
         {{"mneigsu", "n"}, {"mues", "U"}, {"mtraufhoehe", "T"}}, "mneigsu"},
        {20, 7, "Dachfläche hinten oben", -1, false, nullptr, nullptr, "mueol", V{}, 2, V{}, V{},
         {{"mneiglo", "n"}, {"mueol", "U"}, {"mtraufhoehek", "mans2"}}, "mneiglo"},
        {21, 7, "Dachfläche rechts oben", -1, false, nullptr, nullptr, "mueos", V{}, 2, V{}, V{},
         {{"mneigso", "n"}, {"mueos", "U"}, {"mtraufhoehek", "mans2"}}, "mneigso"},
        {22, 8, "Winkelbau DF hinten", -1, false, "Winkelbau DF vorne", nullptr, "w1uelw", V{"w1th"}, 0,
         V{"w1bw", "w1uelw", "w1uesw"}, V{"w1th"},
         {{"w1nlw", "n"}, {"w1uelw", "U"}, {"w1th", "T"}, {"w1nsw", "opp"}}, "w1nlw"},
        {23, 8, "Winkelbau DF vorne", -1, false, "Winkelbau DF hinten", nullptr, "w1uesw", V{"w1th"}, 0,
         V{"w1bw", "w1uesw", "w1uelw"}, V{"w1th"},
         {{"w1nsw", "n"}, {"w1uesw", "U"}, {"w1th", "T"}, {"w1nlw", "opp"}}, "w1nsw"},
        {24, 8, "Winkelbau WF links", -1, false, "Winkelbau DF rechts", nullptr, "w1ueww", V{"w1th"}, 0,
         V{"w1lss", "w1uews", "w1uelw"}, V{"w1th"},
         {{"w1nww", "n"}, {"w1ueww", "U"}, {"w1th", "T"}, {"w1nls", "opp"}}, "w1nww"},
        {25, 8, "Winkelbau DF rechts", -1, false, "Winkelbau DF links", nullptr, "w1uels", V{"w1th"}, 0,
         V{"w1bs", "w1uels", "w1uess"}, V{"w1th"},
         {{"w1nls", "n"}, {"w1uels", "U"}, {"w1th", "T"}, {"w1nss", "opp"}}, "w1nls"},
        {26, 8, "Winkelbau DF links", -1, false, "Winkelbau DF rechts", nullptr, "w1uess", V{"w1th"}, 0,
         V{"w1bs", "w1uess", "w1uels"}, V{"w1th"},
         {{"w1nss", "n"}, {"w1uess", "U"}, {"w1th", "T"}, {"w1nls", "opp"}}, "w1nss"},
        {27, 8, "Winkelbau WF vorne", -1, false, "Winkelbau DF hinten", nullptr, "w1uews", V{"w1th"}, 0,
         V{"w1lss", "w1uesw", "w1uels"}, V{"w1th"},
         {{"w1nws", "n"}, {"w1uews", "U"}, {"w1th", "T"}, {"w1nlw", "opp"}}, "w1nws"},
        {28, 9, "Winkelbau Typ II DF hinten", -1, false, nullptr, nullptr, "w2uelw", V{"w2th"}, 0, V{}, V{},
         {{"w2nlw", "n"}, {"w2uelw", "U"}, {"w2th", "T"}}, "w2nlw"},
        {29, 9, "Winkelbau Typ II DF vorne", -1, true, "Winkelbau Typ II DF hinten", nullptr, "w2uesw", V{"w2th"}, 0,
         V{"w2lss", "w2uels", "w2uels"}, V{"w2th"}, {{"w2nsw", "n"}, {"w2uesw", "U"}, {"w2th", "T"}}, "w2nsw"},
        {30, 9, "Winkelbau Typ II WF links", -1, false, nullptr, nullptr, "w2ueww", V{"w2th"}, 0, V{}, V{},
         {{"w2nww", "n"}, {"w2ueww", "U"}, {"w2th", "T"}}, "w2nww"},
        {31, 9, "Winkelbau Typ II DF rechts", -1, false, nullptr, nullptr, "w2uels", V{"w2ths"}, 0, V{}, V{},
         {{"w2nls", "n"}, {"w2uels", "U"}, {"w2ths", "T"}}, "w2nls"},
        {32, 9, "Winkelbau Typ II DF links unten", -1, false, nullptr, nullptr, "w2uess", V{"w2ths"}, 0, V{}, V{},
         {{"w2nss", "n"}, {"w2uess", "U"}, {"w2ths", "T"}}, "w2nss"},
        {33, 9, "Winkelbau Typ II WF vorne", -1, false, nullptr, nullptr, "w2uews", V{"w2ths"}, 0, V{}, V{},
         {{"w2nws", "n"}, {"w2uews", "U"}, {"w2ths", "T"}}, "w2nws"},
        {34, 10, nullptr, 0, false, nullptr, nullptr, "tbue1w", V{"tbth"}, 0, V{}, V{},
         {{"tbn1w", "n"}, {"tbue1w", "U"}, {"tbth", "T"}}, "tbn1w"},
        {35, 10, nullptr, 2, false, nullptr, nullptr, "tbue2w", V{"tbth"}, 0, V{}, V{},
         {{"tbn2w", "n"}, {"tbue2w", "U"}, {"tbth", "T"}}, "tbn2w"},
        {36, 10, nullptr, 10, false, nullptr, nullptr, "tbue1s", V{"tbtha"}, 0, V{}, V{},
         {{"tbn1s", "n"}, {"tbue1s", "U"}, {"tbtha", "T"}}, "tbn1s"},
        {37, 10, nullptr, 14, false, nullptr, nullptr, "tbue2s", V{"tbtha"}, 0, V{}, V{},
         {{"tbn2s", "n"}, {"tbue2s", "U"}, {"tbtha", "T"}}, "tbn2s"},
    };
    // The table is built on the first call and never changes, so pointers to its rows stay valid
    // after NeigungsrechnerZeile hands them out.
    return zeilen;
}

// Tags are unique, so the first match is the only one. Dormer tags and unknown tags give null,
// which the caller has to test.
const TNeigungsrechnerZeile* NeigungsrechnerZeile(int tag)
{
    for (const TNeigungsrechnerZeile& z : NeigungsrechnerZeilen())
        if (z.Tag == tag)
            return &z;
    return nullptr;
}

// The tag minus 38 is the index into the ten names: 40 gives "wgn". The range test keeps other
// tags out of the array and makes null the sign for "not a dormer".
const char* GaubenNeigungsfeld(int tag)
{
    static const char* const felder[] = {"sgn", "sagn", "wgn", "wgwn", "kwgn", "kwgwn", "spgn", "tgn", "swgn", "fgn"};
    return tag >= 38 && tag <= 47 ? felder[tag - 38] : nullptr;
}

// The way back from a pitch field to its button. Only the first return pair of a row counts:
// "neig3walm" also appears in row 4 as the opposite pitch, but the answer is 6, the row it leads.
// The comparison is exact, including upper and lower case.
int NeigungsrechnerKnopfTag(const QString& feld)
{
    for (const TNeigungsrechnerZeile& z : NeigungsrechnerZeilen())
        if (feld == QLatin1String(z.Zurueck.front().first))
            return z.Tag;
    // The loop keeps to the range in which GaubenNeigungsfeld gives a name, so no null reaches the
    // comparison.
    for (int tag = 38; tag <= 47; ++tag)
        if (feld == QLatin1String(GaubenNeigungsfeld(tag)))
            return tag;
    // No row has tag 0, so 0 can stand for a field without a calculator button.
    return 0;
}

namespace {

// Finds a face by name or, without a name, by its place among the roof's children. The result
// belongs to the roof and is null when nothing fits.
TFlaeche* findeFlaeche(TDach& dach, const char* name, int objekt, bool linkeste)
{
    // Without a name the index decides. An index of -1 or one past the end gives null, and so does
    // a child that is not a face.
    if (!name) {
        if (objekt < 0 || objekt >= dach.Count())
            return nullptr;
        return dynamic_cast<TFlaeche*>(dach.Child(objekt));
    }
    // The table holds the German names as UTF-8 text, while the faces are compared by their
    // translated name, so the name is translated first.
    const QString gesucht = Translate(QString::fromUtf8(name));
    if (!linkeste)
        return dach.FindFlaeche(gesucht, false);
    // Several faces can carry the same name; row 29 wants the one that reaches farthest left. The
    // smallest X of each face's extent decides, and on a tie the earlier child stays.
    TFlaeche* beste = nullptr;
    double bestesX = std::numeric_limits<double>::max();
    for (int i = 0; i < dach.Count(); ++i) {
        auto* f = dynamic_cast<TFlaeche*>(dach.Child(i));
        if (!f || f->Name != gesucht)
            continue;
        RPunkt min, max;
        InitMinMax(min, max);
        f->GetMinMax(min, max);
        if (min.X < bestesX) {
            bestesX = min.X;
            beste = f;
        }
    }
    return beste;
}

} // namespace

// Each early return, be it for a dormer tag, an unknown tag, no opener, no preview roof, no
// matching face or a cancelled calculator, comes before the first write. Past the opener call the
// steps run through to the recalculation.
void neigrech(TDachrechner& rechner, TEingabeFelder& F, int tag)
{
    if (NeigungsrechnerHinweis)
        NeigungsrechnerHinweis();
    auto wert = [&](const char* feld) { return StrToFloatAny(F.Text(QString::fromLatin1(feld))); };
    // Adds up the current numbers of several page fields; an empty list gives 0.
    auto summe = [&](const std::vector<const char*>& felder) {
        double s = 0;
        for (const char* f : felder)
            s += wert(f);
        return s;
    };
    auto drei = [](double x) { return Format(QStringLiteral("%.3f"), {x}); };

    if (const char* gaube = GaubenNeigungsfeld(tag)) {
        // No dormer face is looked up: the typed pitch stays (the calculator's
        // default would overwrite it).
        (void)gaube;
        return;
    }
    const TNeigungsrechnerZeile* z = NeigungsrechnerZeile(tag);
    if (!z || !NeigungsrechnerOeffnen)
        return;
    TDach* dach = rechner.VorschauObjekt(z->Seite);
    // The pointer leads into the preview's roof and is used again after the calculator returns, so
    // the opener must not rebuild that roof while it runs.
    TFlaeche* flaeche = dach ? findeFlaeche(*dach, z->Flaeche, z->Objekt, z->Linkeste) : nullptr;
    if (!flaeche)
        return;

    TNeigungsrechnerAufruf a;
    // Rows without an overhang field, such as 16 and 17 for the upper faces, calculate with 0.
    const double OV0 = z->Ueberstand ? wert(z->Ueberstand) : 0;
    const double p = flaeche->GetNeigung();
    // The pitch is in degrees. This value comes from the face as it was before the calculator and
    // is used again for "mans2" on the way back.
    const double tanP = std::tan(p * std::numbers::pi / 180);
    // Kind 2 adds three page heights and goes down by the overhang's drop. Heights of 3, 2 and 0.2
    // with a 45 degree pitch and an overhang of 0.5 give 5.2 - 0.5 = 4.7. Kind 1 adds the listed
    // fields. The remaining rows pass the field's text on as typed, without rounding it.
    if (z->TArt == 2)
        a.Traufhoehe = drei(wert("mtraufhoehe") + wert("mtraufhoehek") + wert("shoehe") - tanP * OV0);
    else if (z->TArt == 1)
        a.Traufhoehe = drei(summe(z->T));
    else
        a.Traufhoehe = F.Text(QString::fromLatin1(z->T.front()));
    if (!z->W.empty()) {
        // A typed opposite pitch goes before the face's own; in the table only the two gable roof
        // rows use it. Otherwise the opposite face is looked up, and 90 degrees is passed when it
        // is not found.
        if (z->GegenFeld) {
            a.GegenNeigung = wert(z->GegenFeld);
        } else {
            TFlaeche* gegen = findeFlaeche(*dach, z->Gegen, -1, false);
            a.GegenNeigung = gegen ? gegen->GetNeigung() : 90;
        }
        // The total width is the building plus the overhangs of both sides: for row 2 a width of 8
        // with overhangs of 0.5 and 0.5 gives 9.
        a.Gesamtbreite = summe(z->W);
        a.GegenTraufhoehe = summe(z->T2);
    }
    a.Neigung = p;
    // The face's depth in plan includes the overhang, which the calculator gets separately. A
    // depth of 4.5 with an overhang of 0.5 leaves 4.
    a.Grundmass = flaeche->GetGrundrissTiefe() - OV0;
    a.Ueberstand = OV0;
    // A face with exactly three children is offered without the batten options.
    a.LattOptionen = flaeche->Count() != 3;
    a.Decklaenge = flaeche->Lattabstand;
    // Index 0 and 1 are the same two places that the calculator's laf and trauflatte are written
    // back to below.
    a.LAF = flaeche->VerlegeParameter[0];
    a.Trauflatte = flaeche->VerlegeParameter[1];
    a.Seite = z->Seite;
    a.RegeldachneigungPruefen = rechner.RegeldachneigungPruefen;

    const std::optional<TNeigungsrechnerErgebnis> e = NeigungsrechnerOeffnen(a);
    if (!e)
        return;
    // The face's laying parameters from the covering (the insertion leaves
    // this to the calculator), then the calculator's batten distances at
    // ridge and eaves over them.
    flaeche->CalcVerlegeParameter();
    // These two have to follow CalcVerlegeParameter, which would otherwise replace the
    // calculator's values with its own.
    flaeche->SetVerlegeParameter(0, StrToFloatAny(e->laf));
    flaeche->SetVerlegeParameter(1, StrToFloatAny(e->trauflatte));
    // Parsed once for the derived fields; the plain results are passed on as the calculator's
    // text.
    const double G = StrToFloatAny(e->grundm), T = StrToFloatAny(e->traufhoehe), Fh = StrToFloatAny(e->firsthoehe);
    QString letztesFeld;
    // The pairs run in table order, and that order counts. Where "regel" is listed, the pitch,
    // overhang and eaves height are already in the page and the opposite pitch is not. The codes
    // that subtract a page field read it at their turn, so an earlier pair that wrote this field
    // would change the result.
    for (const auto& [ziel, quelle] : z->Zurueck) {
        const QString q = QString::fromLatin1(quelle);
        const QString feld = QString::fromLatin1(ziel);
        // This code fills no field. It hands the pitch field's name, the face and a button name
        // such as "Button4" for tag 4 to the check, if one is installed.
        if (q == QLatin1String("regel")) {
            if (rechner.RegeldachneigungPruefen)
                rechner.RegeldachneigungPruefen(QString::fromLatin1(z->Zurueck.front().first), flaeche,
                                                QStringLiteral("Button%1").arg(tag));
            // The pair has an empty target name, so it must not reach SetText.
            continue;
        }
        // Stays empty for a code without a branch, and SetText would then blank the target field,
        // so a new code in the table needs its branch here. The differences undo the sums made for
        // the call. "T-traufhoehe" with an eaves height of 5.5 over a lower one of 3 gives 2.5.
        // "mans2" turns the 4.7 from above back into 4.7 - 3 - 0.2 + 0.5 = 2. "2G" gives the full
        // side for half of it, 6 for 3.
        QString text;
        if (q == QLatin1String("n"))
            text = e->neigung;
        else if (q == QLatin1String("U"))
            text = e->traufueberstand;
        else if (q == QLatin1String("T"))
            text = e->traufhoehe;
        else if (q == QLatin1String("G"))
            text = e->grundm;
        else if (q == QLatin1String("2G"))
            text = FloatToStr(2 * G);
        else if (q == QLatin1String("opp"))
            text = drei(e->GegenNeigung);
        else if (q == QLatin1String("F-T"))
            text = drei(Fh - T);
        else if (q == QLatin1String("T-traufhoehe"))
            text = drei(T - wert("traufhoehe"));
        else if (q == QLatin1String("mans2"))
            text = drei(T - wert("mtraufhoehe") - wert("shoehe") + tanP * OV0);
        F.SetText(feld, text);
    }
    // The page recalculates as if its field had been edited.
    rechner.EingangsWert = QStringLiteral("\x01");
    // Called once, after all fields are filled, so the page does not calculate with a mix of old
    // and new values. The field named here is the row's pitch field, except for row 13, where it
    // is "iradius".
    rechner.Verlassen(QString::fromLatin1(z->Ausloeser));
}
