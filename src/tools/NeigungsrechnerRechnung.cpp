/*
 * Calculates a roof profile from the texts of a form: base measure, overhang, eaves and ridge
 * height, rafter length and pitch, and from these the batten rows. The field texts are the working
 * state, and numbers are read back from them when needed. Vorbereiten comes first; after that
 * Betreten has to precede Verlassen for a field, because it notes the value by which a change is
 * recognised. Leaving the rafter length or the pitch runs the chosen fix combination, leaving
 * another field runs Neuberechnung. When they succeed, both lead on to BerechneLattung.
 */
#include "tools/NeigungsrechnerRechnung.h"

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "cad/Verlegeraster.h"
#include "datapool/vubPool.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "project/Projekt.h"

#include <cmath>
#include <numbers>

// The last choices, kept outside the calculator so that they outlive it. They hold positions in
// the shown list, not item numbers. FixboxChange writes them and Betreten reads them.
int FixwahlSparren = 0;
int FixwahlNeigung = 0;

namespace {

// Multiplying turns degrees into radians, dividing turns them back: atan(1) / Grad is 45.
constexpr double Grad = std::numbers::pi / 180.0;

double sinG(double n) { return std::sin(n * Grad); }
double cosG(double n) { return std::cos(n * Grad); }
double tanG(double n) { return std::tan(n * Grad); }

// A value as a field would show it, read back.
double alsText(double x) { return std::isfinite(x) ? StrToFloatAny(FloatToStr(x)) : x; }

// Each text names the values that stay fixed. Its index also selects the picture in Bilder1 and
// the case in kombinationAusfuehren, so the three must keep the same order. Row 4 keeps pitch,
// ridge height and overhang; its case changes base measure and eaves height.
const char* const Liste1[] = {"Traufhöhe, Überstand und Firsthöhe",   "Traufhöhe, Grundmass und Firsthöhe",
                              "Traufhöhe, Überstand und Grundmass",   "Dachneigung, Traufhöhe und Überstand",
                              "Dachneigung, Firsthöhe und Überstand", "Grundmass, Firsthöhe und Überstand",
                              "Dachneigung, Traufhöhe und Grundmass", "Dachneigung, Firsthöhe und Grundmass"};
const int Bilder1[] = {1, 2, 4, 7, 11, 3, 8, 10};
// The same coupling for a change of pitch, with Bilder2 and the second pair of switches.
const char* const Liste2[] = {"Traufhöhe, Grundmass und Firsthöhe",    "Traufhöhe, Überstand und Grundmass",
                              "Sparrenlänge, Traufhöhe und Überstand", "Sparrenlänge, Traufhöhe und Grundmass",
                              "Sparrenlänge, Firsthöhe und Grundmass", "Grundmass, Firsthöhe und Überstand"};
const int Bilder2[] = {2, 4, 6, 9, 5, 3};

QStringList listenTexte(const char* key, const char* const* items, int n)
{
    QStringList standard;
    for (int i = 0; i < n; ++i)
        standard << QString::fromUtf8(items[i]);
    // The list is translated as one text under one key, with a line feed between the items, so
    // their order in a translation has to be the same.
    QStringList texte = TranslateDefault(QString::fromLatin1(key), standard.join(QLatin1Char('\n')))
                            .split(QLatin1Char('\n'));
    // A translation with another number of lines cannot be matched to the items.
    return texte.size() == n ? texte : standard;
}

// Lines split at "\r" by the hint dialog.
const char* const HinweisText =
    "Eine Änderung der %1 kann sich je nach den bekannten Werten\r"
    "auf verschiedene Weise auf das Dachprofil auswirken.\r"
    "Die bekannten Werte heißen \"Fixwerte\" und dürfen sich nicht ändern.\r\r"
    "Bitte wähle vor der Änderung der %1 im Feld \"Fixwertkombinationen\"\r"
    "die passende Kombination. Mit den Cursortasten hoch und runter kannst Du\r"
    "die Kombinationen durchgehen und ihre Wirkung sehen.";

} // namespace

bool NeigungsrechnerReduziert(int seite) { return seite == 2 || (seite >= 4 && seite <= 11); }

const std::vector<TNeigungsrechnerFeld>& NeigungsrechnerFelder()
{
    // Built at the first call and kept, so references to it stay valid. The tags 1 to 13 are
    // unique, while 50 to 52 are each shared by two fields. Betreten relies on 5 and 6 for the fix
    // combinations and uses tags up to 6 as picture numbers.
    static const std::vector<TNeigungsrechnerFeld> felder = {
        {"grundm", 1, "Grundmaß in m", "8"},
        {"traufueberstand", 2, "Traufüberstand in m", "0,6"},
        {"traufhoehe", 3, "Traufhöhe in m", "3"},
        {"firsthoehe", 4, "Firsthöhe in m", "11,3"},
        {"sparrenlaenge", 5, "Sparrenlänge in m", "11,3"},
        {"neigung", 6, "Dachneigung in °", "45"},
        {"decklmin", 7, "Decklänge min. in m", "0,33"},
        {"decklmax", 8, "Decklänge max. in m", "0,35"},
        {"deckl", 9, "Decklänge", "0,34"},
        {"laf", 10, "Lattabstand am First (LAF) in m", "0,05"},
        {"trauflatte", 11, "Lattabstand an der Traufe in m", "0,32"},
        {"decklfschieb", 12, "Decklänge First-Schiebezieg. in m", "0,0"},
        {"decklquerh", 13, "Decklänge Querhalbe in m", "0,0"},
        {"zrmin", 50, "min", ""},
        {"zrmax", 50, "max", ""},
        {"spvk", 51, "verkürzt", ""},
        {"spvl", 51, "verlängert", ""},
        {"spvkn", 52, "verkürzt", ""},
        {"spvln", 52, "verlängert", ""},
    };
    return felder;
}

int NeigungsrechnerTag(const QString& feld)
{
    for (const TNeigungsrechnerFeld& f : NeigungsrechnerFelder())
        if (feld == QLatin1String(f.Name))
            return f.Tag;
    // An unknown name is no error; Betreten shows picture 0 for it.
    return -1;
}

TNeigungsrechnerSpeicher::TNeigungsrechnerSpeicher()
{
    for (const TNeigungsrechnerFeld& f : NeigungsrechnerFelder())
        m_text.insert(QString::fromLatin1(f.Name), QString::fromUtf8(f.Start));
}

QString NeigungsrechnerAnzeige(const QString& feld, const QString& text)
{
    bool zahl = false;
    const double x = QString(text).trimmed().replace(u',', u'.').toDouble(&zahl);
    if (!zahl || !std::isfinite(x) || feld == QLatin1String("zrmin") || feld == QLatin1String("zrmax"))
        return text;
    // The pitch is rounded to three decimals without filling up zeros: 38.65981 becomes 38.66 and
    // 45 stays 45. Lengths get all three decimals.
    if (feld == QLatin1String("neigung"))
        return FloatToStr(std::nearbyint(x * 1000) / 1000);
    return Format(QStringLiteral("%.3f"), {x});
}

// Gives the full value as long as the display still shows what SetText put there, and the
// displayed text once it differs. A length of 11.31371 shown with three decimals is thus still
// read as 11.31371, and rounding does not build up over repeated calculations.
QString TGerundeteFelder::Text(const QString& feld) const
{
    const QString gezeigt = m_anzeige.Text(feld);
    const auto it = m_werte.constFind(feld);
    return it != m_werte.cend() && it->Gezeigt == gezeigt ? it->Voll : gezeigt;
}

void TGerundeteFelder::SetText(const QString& feld, const QString& text)
{
    const QString gezeigt = NeigungsrechnerAnzeige(feld, text);
    // The rounded text is kept beside the full one for the comparison in Text. Storing the pair
    // before the display changes means that a read during that change already finds the new value.
    m_werte.insert(feld, {text, gezeigt});
    m_anzeige.SetText(feld, gezeigt);
}

TLattungsErgebnis LattungAuswerten(double D, double g, double gMin, double gMax)
{
    TLattungsErgebnis e;
    // Round half to even, as the program has always proposed the rows.
    e.Q = g > 0 ? int(std::nearbyint(D / g + 0.5)) : 1;
    const int Q = e.Q;
    // The count whose gauge lies nearer to g wins, and a tie goes to Q. With 10.93, 32 rows give
    // 0.3416 and 33 rows give 0.3312, so 32 is taken. Q must be above 1, since Q - 1 is a divisor.
    if (Q > 1 && !(std::fabs(g - D / (Q - 1)) < std::fabs(g - D / Q))) {
        e.Reihen = Q;
        e.Deckl = D / Q;
    } else {
        e.Reihen = Q - 1;
        // -1 stands for no gauge when there is no row to divide by.
        e.Deckl = Q > 1 ? D / (Q - 1) : -1;
    }
    // It fails only when Q rows are too tight and Q - 1 rows too wide at once. For D = 1.2 and
    // gauges from 0.33 to 0.35, four rows give 0.30 and three give 0.40, so neither count fits.
    e.Passt = !(Q > 1 && D / Q < gMin && D / (Q - 1) > gMax);
    return e;
}

TNeigungsrechnerRechnung::TNeigungsrechnerRechnung(TEingabeFelder& felder) : F(felder) {}

double TNeigungsrechnerRechnung::wert(const char* feld) const { return StrToFloatAny(F.Text(QString::fromLatin1(feld))); }

// Writes the value even when it is not finite and merely reports that. kombinationAusfuehren uses
// the result to put the old texts back.
bool TNeigungsrechnerRechnung::setze(const char* feld, double x)
{
    F.SetText(QString::fromLatin1(feld), FloatToStr(x));
    return std::isfinite(x);
}

void TNeigungsrechnerRechnung::meldung(char key) const
{
    static const struct {
        char Key;
        const char* Zeilen[4];
    } texte[] = {
        {'A',
         {"Für die angegebene Sparrenlänge würde sich für die gegenüberliegende Dachseite",
          "eine Dachneigung über 90° ergeben!", "", "Bitte korrigiere Deine Eingabe."}},
        {'B',
         {"Für die angegebene Sparrenlänge würde sich für die gegenüberliegende Dachseite", "",
          "eine Dachneigung über 90° ergeben!", "Bitte korrigiere Deine Eingabe."}},
        {'C',
         {"Für die angegebene Dachneigung würde sich für die gegenüberliegende Dachseite", "",
          "eine Dachneigung über 90° ergeben!", "Bitte korrigiere Deine Eingabe."}},
        {'N', {"Für die angegebene Sparrenlänge würde sich ein negativer Dachüberstand ergeben!", "",
               "Bitte korrigiere Deine Eingabe."}},
        {'P', {"Für die angegebene Dachneigung würde sich ein negativer Dachüberstand ergeben!", "",
               "Bitte korrigiere Deine Eingabe."}},
        {'S', {"Die Sparrenlänge kann nicht kleiner sein als die Summe Grundmass + Traufüberstand", "",
               "Bitte korrigiere Deine Eingabe."}},
        {'K', {"Die Sparrenlänge kann nicht kleiner sein als das Grundmass!", "", "Bitte korrigiere Deine Eingabe."}},
        {'V', {"Die Sparrenlänge kann nicht negativ sein!", "", "Bitte korrigiere Deine Eingabe."}},
        {'H', {"Die Traufhöhe kann nicht negativ sein!", "", "Bitte korrigiere Deine Eingabe."}},
        {'Z', {"Der Wert für die Dachneigung muss zwischen 0° und 90° liegen!", "", "Bitte korrigiere Deine Eingabe."}},
    };
    for (const auto& t : texte)
        if (t.Key == key) {
            QStringList zeilen;
            // Entries with three strings leave the fourth pointer null, which is skipped. An empty
            // string is kept, as it makes the blank line.
            for (const char* z : t.Zeilen)
                if (z)
                    zeilen << QString::fromUtf8(z);
            JournalShowMessage(Translate(zeilen.join(QLatin1Char('\n'))));
        }
}

void TNeigungsrechnerRechnung::Vorbereiten(double neigung, double grundmass, double gegenNeigung,
                                           double gesamtbreite, double gegenTraufhoehe, double ueberstand,
                                           bool lattOptionen, double decklaenge, double laf, double trauflatte)
{
    StartGrundmass = grundmass;
    GegenNeigung = gegenNeigung;
    // Remembered because Neuberechnung may calculate the opposite pitch anew and must then set a
    // vertical face back to 90.
    GegenSenkrecht = IsEqual(gegenNeigung, 90);
    Gesamtbreite = gesamtbreite;
    GegenTraufhoehe = gegenTraufhoehe;
    LattOptionen = lattOptionen;
    setze("grundm", grundmass);
    setze("neigung", neigung);
    StartUeberstand = ueberstand;
    setze("traufueberstand", ueberstand);
    // Needs the fields written above; the eaves height is taken as it stands in its field. Pitch
    // 45, base 8, overhang 0.6 and eaves 3 give a ridge at 11.6.
    setze("firsthoehe", tanG(wert("neigung")) * (wert("grundm") + wert("traufueberstand")) + wert("traufhoehe"));
    // Notes whether the two slopes meet at the ridge on entry. With total width 17.2, opposite
    // eaves 3 and opposite pitch 45, the remaining width 17.2 - 8 - 0.6 equals the run (11.6 - 3)
    // / 1 = 8.6. Neuberechnung then keeps them meeting.
    Stimmig = IsEqual(Gesamtbreite - StartGrundmass - StartUeberstand,
                      (wert("firsthoehe") - GegenTraufhoehe) / tanG(GegenNeigung));
    setze("deckl", decklaenge);
    // Without a covering's gauges the form's own texts stay.
    if (Datenpool.Eindeckungswerte[0] > 0)
        setze("decklmin", Datenpool.Eindeckungswerte[0]);
    if (Datenpool.Eindeckungswerte[1] > 0)
        setze("decklmax", Datenpool.Eindeckungswerte[1]);
    setze("laf", laf);
    setze("trauflatte", trauflatte);
    // A value no base measure will have, so that the following Neuberechnung does not take the
    // field for unchanged and return.
    Eintrittswert = -1e13;
    Neuberechnung(QStringLiteral("grundm"));
}

void TNeigungsrechnerRechnung::Neuberechnung(const QString& feld)
{
    if (IsEqual(StrToFloatAny(F.Text(feld)), Eintrittswert))
        return;
    const double G = wert("grundm"), U = wert("traufueberstand"), T = wert("traufhoehe"), Fh = wert("firsthoehe");
    // The negated form also turns away a value that is no number. The focus goes to the ridge
    // height if that was edited, otherwise to the eaves height.
    if (!(Fh - T > 0)) {
        // Nothing changes: the batten rows and the opposite pitch stay as they are.
        JournalShowMessage(
            Translate(QStringLiteral("Die Firsthöhe muß größer sein als die Traufhöhe, bitte korrigiere Deine Eingabe")));
        F.Fokus(feld == QLatin1String("firsthoehe") ? QStringLiteral("firsthoehe") : QStringLiteral("traufhoehe"));
        return;
    }
    // The rise is spread over base and overhang together, as the eaves height belongs to the outer
    // end of the overhang. A rise of 8.6 over 8 + 0.6 gives 45° and a rafter of 12.162.
    const double a = std::atan((Fh - T) / (G + U));
    setze("neigung", a / Grad);
    setze("sparrenlaenge", (U + G) / std::cos(a));
    if (feld == QLatin1String("grundm") || feld == QLatin1String("traufhoehe") || feld == QLatin1String("firsthoehe")) {
        const double W = Gesamtbreite, T2 = GegenTraufhoehe, tg = tanG(GegenNeigung);
        if (W - tg * (Fh - T2) < G || W - G - (Fh - T2) / tg < 0 || Stimmig) {
            // The opposite face takes the width that is left. With W = 17.2, G = 8, U = 0.6 and T2
            // = 3, raising the ridge from 11.6 to 12.6 turns its pitch from 45 to about 48.1.
            const double n = std::atan((Fh - T2) / (W - G - U)) / Grad;
            // When rise and remaining width are both zero the quotient is no number, and the old
            // pitch stays.
            if (std::isfinite(n))
                GegenNeigung = n;
        }
        if (GegenSenkrecht)
            GegenNeigung = 90;
    }
    // Comes last because the battens are calculated from the pitch and rafter length written
    // above.
    BerechneLattung();
}

void TNeigungsrechnerRechnung::zeigeFixbild(int zeile)
{
    Fixbild = zeile;
    if (FixbildGezeigt)
        FixbildGezeigt(zeile);
}

// Translates the position in the shown list into the item number the switches use. In the reduced
// rafter list position 4 is item 6. -1 means there is no box or no valid choice.
int TNeigungsrechnerRechnung::GewaehlteKombination() const
{
    if (!FixSichtbar || FixPosition < 0 || FixPosition >= int(FixItems.size()))
        return -1;
    return FixItems[size_t(FixPosition)];
}

void TNeigungsrechnerRechnung::Betreten(const QString& feld)
{
    const int t = NeigungsrechnerTag(feld);
    if (t == 5 || t == 6) {
        const bool sparren = t == 5;
        FixSichtbar = true;
        const int n = sparren ? 8 : 6;
        const QStringList texte = sparren ? listenTexte("Neigungsrechner Comboboxitems 1", Liste1, n)
                                          : listenTexte("Neigungsrechner Comboboxitems 2", Liste2, n);
        FixTexte = texte;
        FixItems.clear();
        for (int i = 0; i < n; ++i)
            FixItems.push_back(i);
        if (Reduziert) {
            // Each position refers to the list as already shortened. For the rafter length 4, 4, 5
            // removes the items 4, 5 and 7 and leaves 0, 1, 2, 3, 6; for the pitch 4, 4 leaves 0
            // to 3. What is removed are the combinations that change the eaves height.
            const std::vector<int> weg = sparren ? std::vector<int>{4, 4, 5} : std::vector<int>{4, 4};
            for (int p : weg) {
                FixTexte.removeAt(p);
                FixItems.erase(FixItems.begin() + p);
            }
        }
        bool& gezeigt = sparren ? HinweisSparrenGezeigt : HinweisNeigungGezeigt;
        const QString erstes = Translate(QString::fromUtf8(sparren ? Liste1[0] : Liste2[0]));
        // The flag is not set here but in FixboxChange, so the hint comes back on each entry until
        // a combination has been chosen.
        if (!gezeigt && FixTexte.value(0) == erstes && Hinweis) {
            const QString wort = sparren ? QStringLiteral("Sparrenlänge") : QStringLiteral("Dachneigung");
            Hinweis(Translate(sparren ? QStringLiteral("Sparrenlänge ändern") : QStringLiteral("Dachneigung ändern")),
                    Translate(QString::fromUtf8(HinweisText)).arg(wort));
        }
        const int wahl = sparren ? FixwahlSparren : FixwahlNeigung;
        // A position remembered from the full list can lie beyond the reduced one, as 6 does with
        // five rows. Nothing is chosen then, and the picture stays.
        FixPosition = wahl >= 0 && wahl < int(FixItems.size()) ? wahl : -1;
        if (const int item = GewaehlteKombination(); item >= 0)
            zeigeFixbild(sparren ? Bilder1[item] : Bilder2[item]);
    } else {
        FixSichtbar = false;
        zeigeFixbild(t >= 0 && t <= 6 ? t : 0);
    }
    // The reference for Verlassen: without a difference from this value, leaving the field
    // normally calculates nothing.
    Eintrittswert = StrToFloatAny(F.Text(feld));
}

void TNeigungsrechnerRechnung::FixboxChange(int position)
{
    FixPosition = position;
    // The lists differ in their first row, and that row tells which of them is shown. It decides
    // which remembered choice and which hint flag are set.
    const bool sparren = FixTexte.value(0) == Translate(QString::fromUtf8(Liste1[0]));
    (sparren ? FixwahlSparren : FixwahlNeigung) = position;
    (sparren ? HinweisSparrenGezeigt : HinweisNeigungGezeigt) = true;
    if (const int item = GewaehlteKombination(); item >= 0)
        zeigeFixbild(sparren ? Bilder1[item] : Bilder2[item]);
}

// The batten fields also take the last branch, so a changed LAF passes through the profile
// calculation before it reaches the battens.
void TNeigungsrechnerRechnung::Verlassen(const QString& feld)
{
    if (feld == QLatin1String("sparrenlaenge"))
        sparrenlaengeExit();
    else if (feld == QLatin1String("neigung"))
        NeigungExit();
    else
        Neuberechnung(feld);
}

void TNeigungsrechnerRechnung::sparrenlaengeExit()
{
    // After a refused value the focus returns to the field, and Betreten may note that very value
    // as the entry value. Nachpruefen then forces the check although no difference is left.
    if (!(std::fabs(wert("sparrenlaenge") - Eintrittswert) >= 1e-4 || Nachpruefen))
        return;
    kombinationAusfuehren(true);
}

void TNeigungsrechnerRechnung::NeigungExit()
{
    // Nachpruefen is shared with the rafter length, so a refusal there makes this field check as
    // well.
    if (!(std::fabs(wert("neigung") - Eintrittswert) >= 1e-4 || Nachpruefen))
        return;
    kombinationAusfuehren(false);
}

// One fix combination of a rafter-length (sparren) or pitch change: its checks
// in order, then its assignments, each value read at that moment. Any value
// that is no finite number (a root or arc beyond its range, a division by
// zero) fails the combination like its range message and changes nothing.
void TNeigungsrechnerRechnung::kombinationAusfuehren(bool sparren)
{
    const int item = GewaehlteKombination();
    // Without a chosen combination it is open which values should give way, so the profile stays
    // and the battens alone are renewed.
    if (item < 0) {
        BerechneLattung();
        return;
    }
    const char* const feld = sparren ? "sparrenlaenge" : "neigung";
    const char unendlich = sparren ? 'S' : 'Z';
    // Base and overhang from before the assignments. The lambdas below read the fields anew on
    // each call, so after an assignment they give the new value.
    const double G0 = wert("grundm"), U0 = wert("traufueberstand");
    auto G = [&] { return wert("grundm"); };
    auto U = [&] { return wert("traufueberstand"); };
    auto T = [&] { return wert("traufhoehe"); };
    auto Fh = [&] { return wert("firsthoehe"); };
    auto L = [&] { return wert("sparrenlaenge"); };
    auto n = [&] { return wert("neigung"); };
    const double W = Gesamtbreite;

    char fehler = 0;
    // A check fails with its key; a check on a value that is no number fails
    // with the range message.
    auto pruefe = [&](double zwischen, bool faellt, char key) {
        // The first failed check decides the message; later ones cannot replace it.
        if (fehler)
            return;
        if (!std::isfinite(zwischen))
            fehler = unendlich;
        else if (faellt)
            fehler = key;
    };
    auto bereich = [&] { pruefe(0, n() <= 0 || n() >= 90, 'Z'); };
    auto asinG = [](double x) { return std::asin(x) / Grad; };
    auto acosG = [](double x) { return std::acos(x) / Grad; };

    if (sparren) {
        switch (item) {
        case 0: {
            // h is the horizontal run of the rafter: a rise of 3 and a length of 5 give 4. If the
            // rafter is shorter than the rise, asin has no value and pruefe answers with the range
            // message.
            const double h = std::cos(std::asin((Fh() - T()) / L())) * L();
            pruefe(h, h > W, 'A');
            break;
        }
        case 1: {
            const double h = std::cos(std::asin((Fh() - T()) / L())) * L();
            // The run must at least cover the base, because the remainder becomes the overhang. A
            // run of 4 on a base of 4.5 would leave -0.5.
            pruefe(h, h < G(), 'N');
            break;
        }
        case 2: {
            const double h = std::cos(std::asin((Fh() - T()) / L())) * L();
            pruefe(h, h < G0 + U0, 'S');
            break;
        }
        case 3:
            pruefe(cosG(n()) * L(), cosG(n()) * L() < 0, 'V');
            pruefe(cosG(n()) * L(), cosG(n()) * L() > W, 'B');
            break;
        case 4: {
            // Passed through text as the assignment will do it, so the check works with the value
            // that the field would give back.
            const double t = alsText(Fh() - sinG(n()) * L());
            const double h = std::cos(std::asin((Fh() - t) / L())) * L();
            pruefe(h, h > W, 'B');
            pruefe(t, Fh() - sinG(n()) * L() < 0, 'H');
            break;
        }
        case 5: pruefe(L(), L() < G0 + U0, 'S'); break;
        case 6: pruefe(cosG(n()) * L(), cosG(n()) * L() < G0, 'K'); break;
        case 7: pruefe(L(), Fh() - sinG(n()) * L() < 0, 'H'); break;
        }
    } else {
        switch (item) {
        case 0: {
            // A pitch of 0 makes the divisor zero. The result is not finite, so pruefe refuses it
            // without a separate range check.
            const double l = alsText((Fh() - T()) / sinG(n()));
            pruefe(l, cosG(n()) * l - G() < 0, 'P');
            break;
        }
        case 1: bereich(); break;
        case 2: pruefe(cosG(n()) * L(), cosG(n()) * L() >= W, 'C'); break;
        case 3: {
            bereich();
            const double f = alsText(T() + sinG(n()) * L());
            // As f is built from the present rafter length, l returns to it apart from the
            // conversion to text.
            const double l = alsText((f - T()) / sinG(n()));
            pruefe(l, cosG(n()) * l - G() < 0, 'P');
            break;
        }
        case 4: {
            bereich();
            const double t = alsText(Fh() - sinG(n()) * L());
            const double l = alsText((Fh() - t) / sinG(n()));
            pruefe(l, cosG(n()) * l - G() < 0, 'P');
            break;
        }
        case 5: {
            bereich();
            // The new pitch sets the rafter length for an unchanged run. Base 8 and overhang 0.6
            // at 60° give 17.2 with a rise of 14.896, so a ridge at 11.6 would put the eaves below
            // zero.
            const double l = alsText((G() + U0) / cosG(n()));
            pruefe(l, Fh() - sinG(n()) * l < 0, 'H');
            break;
        }
        }
    }

    // The assignments work on the field texts; a failure puts every text back.
    QHash<QString, QString> vorher;
    for (const TNeigungsrechnerFeld& f : NeigungsrechnerFelder())
        vorher.insert(QString::fromLatin1(f.Name), F.Text(QString::fromLatin1(f.Name)));
    double w = W;
    bool endlich = true;
    // setze stands on the left so that it is carried out even after an earlier value was not
    // finite.
    auto s = [&](const char* name, double x) { endlich = setze(name, x) && endlich; };
    // The opposite face's eaves edge moves with the overhang.
    auto ueberstandNeu = [&] {
        // Total width includes this side's overhang, so the old one is taken out and the new one
        // added: 17.2 with an overhang going from 0.6 to 1.0 becomes 17.6. The local w is used
        // because the combination can still fail.
        w -= U0;
        s("traufueberstand", cosG(n()) * L() - G());
        w += U();
    };
    // The field name handed to Neuberechnung. With grundm, traufhoehe or firsthoehe the opposite
    // pitch may follow; with traufueberstand it stays.
    const char* folge = nullptr;
    if (!fehler) {
        if (sparren) {
            switch (item) {
            // The pitch has to be written first, since the run is read from it. Rise 3 and length
            // 5 give 36.87° and a run of 4; with an overhang of 0.5 the base becomes 3.5.
            case 0: s("neigung", asinG((Fh() - T()) / L())); s("grundm", cosG(n()) * L() - U0); folge = "grundm"; break;
            case 1: s("neigung", asinG((Fh() - T()) / L())); ueberstandNeu(); folge = "firsthoehe"; break;
            // Here the run is fixed and the ridge gives way: 8.6 over a rafter of 17.2 gives 60°,
            // and from eaves at 3 the ridge rises to 17.896.
            case 2: s("neigung", acosG((G() + U0) / L())); s("firsthoehe", T() + sinG(n()) * L()); folge = "firsthoehe"; break;
            case 3: s("grundm", cosG(n()) * L() - U0); s("firsthoehe", T() + sinG(n()) * L()); folge = "firsthoehe"; break;
            case 4: s("grundm", cosG(n()) * L() - U0); s("traufhoehe", Fh() - sinG(n()) * L()); folge = "traufhoehe"; break;
            case 5: s("neigung", acosG((G() + U0) / L())); s("traufhoehe", Fh() - sinG(n()) * L()); folge = "traufhoehe"; break;
            case 6: ueberstandNeu(); s("firsthoehe", T() + sinG(n()) * L()); folge = "firsthoehe"; break;
            case 7: ueberstandNeu(); s("traufhoehe", Fh() - sinG(n()) * L()); folge = "traufhoehe"; break;
            }
        } else {
            switch (item) {
            // The rafter length comes first because ueberstandNeu calculates the new overhang from
            // it.
            case 0: s("sparrenlaenge", (Fh() - T()) / sinG(n())); ueberstandNeu(); folge = "traufueberstand"; break;
            case 1: s("sparrenlaenge", (G() + U0) / cosG(n())); s("firsthoehe", T() + sinG(n()) * L()); folge = "firsthoehe"; break;
            case 2: s("firsthoehe", T() + sinG(n()) * L()); s("grundm", cosG(n()) * L() - U0); folge = "grundm"; break;
            case 3: s("firsthoehe", T() + sinG(n()) * L()); ueberstandNeu(); folge = "firsthoehe"; break;
            case 4: s("traufhoehe", Fh() - sinG(n()) * L()); ueberstandNeu(); folge = "firsthoehe"; break;
            case 5: s("sparrenlaenge", (G() + U0) / cosG(n())); s("traufhoehe", Fh() - sinG(n()) * L()); folge = "traufhoehe"; break;
            }
        }
        if (!endlich || !std::isfinite(w)) {
            for (auto it = vorher.cbegin(); it != vorher.cend(); ++it)
                F.SetText(it.key(), it.value());
            fehler = unendlich;
        }
    }
    if (fehler) {
        // The typed value stays in its field for correction, as the saved texts already contained
        // it.
        meldung(fehler);
        F.Fokus(QString::fromLatin1(feld));
        Nachpruefen = true;
        return;
    }
    // Taken over only after success, and before Neuberechnung, which needs the new width for the
    // opposite pitch.
    Gesamtbreite = w;
    Neuberechnung(QString::fromLatin1(folge));
    Nachpruefen = false;
    BerechneLattung();
}

void TNeigungsrechnerRechnung::BerechneLattung()
{
    // The layer that covers, wherever it stands in the build-up: the face
    // below takes its laying values from it.
    if (!AktuellesProjekt || !AktuellesProjekt->GetEindeckungsSchicht())
        return;
    const double T = wert("traufhoehe"), n = wert("neigung"), U = wert("traufueberstand");
    // A face of its own that never joins the project.
    TFlaeche flaeche(0.0);
    flaeche.Init(ftDach, RPunkt{0, 0, T}, n, 0, 0, U, QString(), 0, itNone);
    flaeche.Nummer = 1;
    flaeche.CalcVerlegeParameter();
    // Without laying values there is no gauge to work with; all batten fields keep their texts.
    if (!flaeche.VerlegeParameterDefiniert())
        return;
    if (RegeldachneigungPruefen)
        RegeldachneigungPruefen(QStringLiteral("neigung"), &flaeche, QString());
    const double gMin = Datenpool.Eindeckungswerte[0], gMax = Datenpool.Eindeckungswerte[1];
    setze("decklmin", gMin);
    setze("decklmax", gMax);
    const double L = wert("sparrenlaenge"), LAF = wert("laf"), LAT = wert("trauflatte");
    // The length the rows have to fill, without the distances at ridge and eaves: 11.3 - 0.05 -
    // 0.32 = 10.93.
    const double D = L - LAF - LAT;
    flaeche.Clear();
    // A strip of width 1 along the whole rafter, running from the eaves up to the ridge and back.
    // The laying raster is made from these four corners, so they must be in place before it.
    for (RPunkt p : {RPunkt{0, 0, T}, RPunkt{0, L * cosG(n), L * sinG(n) + T}, RPunkt{1, L * cosG(n), L * sinG(n) + T},
                     RPunkt{1, 0, T}})
        flaeche.Add(new TPunkt(p, false));
    flaeche.SetVerlegeraster(TVerlegeraster::Erzeuge(flaeche));
    const double g = flaeche.Lattabstand;
    const TLattungsErgebnis e = LattungAuswerten(D, g, gMin, gMax);
    ReihenText = Format(TranslateFormat(QStringLiteral("Lattabstand bei %d Reihen")), {e.Reihen});
    setze("deckl", e.Deckl);
    // Otherwise the two flags keep their last state and no callback is made.
    if (LattOptionen && e.Q > 1) {
        DecklRot = !e.Passt;
        RadiosAktiv = !e.Passt;
        if (LattungGeaendert)
            LattungGeaendert();
    }
    const int Q = e.Q;
    F.SetText(QStringLiteral("zrmin"), IntToStr(Q - 1));
    F.SetText(QStringLiteral("zrmax"), IntToStr(Q));
    // Rafter lengths that would suit the gauge limits: shortened to Q - 1 rows at the maximum or
    // lengthened to Q rows at the minimum. For Q = 4, gauges 0.33 to 0.35, LAF 0.05 and LAT 0.32
    // these are 1.42 and 1.69, on either side of a rafter of 1.57 that fits neither count.
    F.SetText(QStringLiteral("spvk"), Format(QStringLiteral("%.3f"), {LAF + (Q - 1) * gMax + LAT}));
    F.SetText(QStringLiteral("spvl"), Format(QStringLiteral("%.3f"), {LAF + Q * gMin + LAT}));
    // The same two lengths with the face's own gauge g; 0.34 gives 1.39 and 1.73.
    F.SetText(QStringLiteral("spvkn"), Format(QStringLiteral("%.3f"), {LAF + (Q - 1) * g + LAT}));
    F.SetText(QStringLiteral("spvln"), Format(QStringLiteral("%.3f"), {LAF + Q * g + LAT}));
}
