/*
 * Holds the rules and field contents of four slate dialogs, free of widgets: pitch and format
 * decide which sizes, laps and course rises are offered. Bearbeiten fills a model from the face's
 * stored settings and pitch, lets the hook show it, and writes the fields back and saves them once
 * confirmed. Order matters in it, since the pitch rules build the choice lists and a stored choice
 * can be selected only afterwards. The fields are texts, so rules parse them with StrToFloat and
 * format their results again.
 */
#include "modules/SchieferFormen.h"

#include "cad/Flaeche.h"
#include "foundation/Journal.h"
#include "foundation/PascalFormat.h"
#include "modules/SchieferInit.h"
#include "modules/Schiefertypes.h"
#include "modules/dllmgr.h"

#include <QtMath>
#include <cmath>

// Set by TOffen only while Bearbeiten of that model runs and null otherwise, so a reader has to
// check before use.
TSchuppenModell* SchuppenForm = nullptr;
TRechteckModell* Rechteckform = nullptr;
TSpitzwinkelModell* Spitzwinkelform = nullptr;
TBogenschnittModell* BogenschnittForm = nullptr;
TSchieferFormHooks SchieferFormHooks;

namespace {

// Keeps the module's reference to the dialog while it runs.
template <class Modell>
struct TOffen {
    Modell*& ref;
    Modell* vorher;
    // Remembers the earlier reference, so a nested run hands it back. The destructor does this on
    // every way out of Bearbeiten, the cancel included.
    TOffen(Modell*& r, Modell* m) : ref(r), vorher(r) { ref = m; }
    ~TOffen() { ref = vorher; }
};

// The entries of the set bits, in table order; the text field lists them
// each followed by one blank.
QStringList bits(const QStringList& alle, unsigned menge)
{
    QStringList l;
    for (int i = 0; i < alle.size(); ++i)
        if (menge & (1u << i))
            l << alle[i];
    return l;
}

QString liste(const QStringList& l)
{
    QString s;
    for (const QString& e : l)
        s += e + QLatin1Char(' ');
    return s;
}

} // namespace

// Accepts minimum <= neigung < 90 and tells the user why anything outside is refused. With a
// minimum of 25, 25 passes while 24.99 and 90 do not.
bool SchieferNeigungErlaubt(double neigung, int minimum)
{
    if (neigung < minimum) {
        JournalShowMessage(QStringLiteral("Die Dachneigung muß mindestens ") + QString::number(minimum)
                           + QStringLiteral("° betragen"));
        return false;
    }
    if (neigung >= 90) {
        JournalShowMessage(QStringLiteral("Die Dachneigung muß kleiner ") + QStringLiteral("90")
                           + QStringLiteral("° betragen"));
        return false;
    }
    return true;
}

// Both ends count: 1 to 5 gives 2 + 4 + 8 + 16 + 32 = 62. The result is empty when a is greater
// than b.
unsigned SchieferBitsVonBis(int a, int b)
{
    unsigned m = 0;
    for (int i = a; i <= b; ++i)
        m |= 1u << i;
    return m;
}

QString SchieferDreiStellen(double x)
{
    return Format(QStringLiteral("%.3f"), {x});
}

namespace {

// The recommended text and the list to choose from, with the pitch's
// preselection or else the first entry.
void setzeGroessen(const QStringList& alle, unsigned empfohlen, unsigned waehlbar, int vorwahl, QString& text,
                   TAuswahlFeld& feld)
{
    text = liste(bits(alle, empfohlen));
    feld.Eintraege = bits(alle, waehlbar);
    feld.Index = -1;
    // The preselection is a position in the full table, so it is looked up by text in the
    // shortened list. For rectangles above 50° entry 10, 30/20, ends up at Index 7. An empty list
    // keeps -1.
    if (!feld.Waehle(alle[vorwahl]) && !feld.Eintraege.isEmpty())
        feld.Index = 0;
}

TAltdeutschFlaechenInfo& einstellungenDer(TFlaeche& flaeche)
{
    return SchieferInfo(flaeche);
}

} // namespace

QString SchieferNeigungsText(double neigung)
{
    return Format(QStringLiteral("%.2f"), {neigung});
}

// Rounds to one decimal, with exact halves going to the even digit in the default rounding mode:
// 12.34 becomes 12.3 and 12.25 becomes 12.2.
QString SchieferAnteilText(double prozent)
{
    return FloatToStr(std::nearbyint(prozent * 10) / 10);
}

// Leaves Index untouched when the text is not offered; callers rely on this to keep a
// preselection.
bool TAuswahlFeld::Waehle(const QString& text)
{
    const int i = Eintraege.indexOf(text);
    if (i < 0)
        return false;
    Index = i;
    return true;
}

// --- Schuppen ---

TSchuppenModell::TSchuppenModell()
{
    // Settings store the position in these two lists, not the text. Reordering entries would
    // change the meaning of saved faces, and the range checks in Bearbeiten have to match the
    // counts.
    Schuppendeckung.Eintraege = {QStringLiteral("Varsin"), QStringLiteral("Talschiefer")};
    Deckrichtung.Eintraege = {QStringLiteral("Links"), QStringLiteral("Rechts")};
}

const QStringList& TSchuppenModell::Groessen()
{
    static const QStringList g = {"40x30", "36x28", "34x28", "32x28", "30x25",
                                  "28x23", "26x21", "24x19", "22x17", "20x15"};
    return g;
}

// Runs parallel to Groessen: the lap at a position belongs to the size at the same position, 24x19
// to 70 for example. Both tables have to change together.
const QStringList& TSchuppenModell::Ueberdeckungen()
{
    static const QStringList u = {"120", "105", "100", "95", "90", "85", "75", "70", "65", "60"};
    return u;
}

// Derives the lap from the chosen size and the course rises from the pitch. The upper rise is
// fixed at tan 37°, 0.754; the lower one is 1 - sin(pitch), 0.500 at 30°. A size not in the table
// leaves Hmin as it was.
void TSchuppenModell::SteinschuppenExit()
{
    const int i = Groessen().indexOf(Steinschuppen.Text());
    if (i >= 0)
        Hmin = Ueberdeckungen()[i];
    MaxGebh = SchieferDreiStellen(std::tan(qDegreesToRadians(37.0)));
    MinGebh = SchieferDreiStellen(1 - std::sin(qDegreesToRadians(StrToFloat(Dachneigung))));
}

void TSchuppenModell::DachneigungChange()
{
    SteinschuppenExit();
}

void TSchuppenModell::DachneigungEnter()
{
    m_gemerkteNeigung = Dachneigung;
}

void TSchuppenModell::groessenSetzen(unsigned empfohlen, unsigned waehlbar, int vorwahl)
{
    setzeGroessen(Groessen(), empfohlen, waehlbar, vorwahl, Zulaessig, Steinschuppen);
}

void TSchuppenModell::DachneigungExit()
{
    // Leaving the field with the same text must not rebuild the list, which would replace the
    // user's size by the preselection.
    if (Dachneigung == m_gemerkteNeigung)
        return;
    const double n = StrToFloat(Dachneigung);
    if (!SchieferNeigungErlaubt(n, 25))
        return;
    MinGebh = SchieferDreiStellen(1 - std::sin(qDegreesToRadians(n)));
    // Upper limits belong to their band. At 33° sizes 1 to 5 are recommended, 0 to 5 can be chosen
    // and entry 4, 30x25, is preselected.
    if (n <= 30)
        groessenSetzen(SchieferBitsVonBis(0, 3), SchieferBitsVonBis(0, 3), 2);
    else if (n <= 35)
        groessenSetzen(SchieferBitsVonBis(1, 5), SchieferBitsVonBis(0, 5), 4);
    else if (n <= 40)
        groessenSetzen(SchieferBitsVonBis(3, 7), SchieferBitsVonBis(0, 7), 5);
    else if (n <= 45)
        groessenSetzen(SchieferBitsVonBis(5, 8), SchieferBitsVonBis(0, 8), 6);
    else if (n <= 50)
        groessenSetzen(SchieferBitsVonBis(5, 8), SchieferBitsVonBis(0, 8), 7);
    else if (n <= 60)
        groessenSetzen(SchieferBitsVonBis(7, 9), SchieferBitsVonBis(0, 9), 8);
    else
        groessenSetzen(SchieferBitsVonBis(9, 9), SchieferBitsVonBis(0, 9), 9);
    // Needed after the new selection, as the lap follows from the size: 30x25 gives 90.
    SteinschuppenExit();
}

bool TSchuppenModell::Bearbeiten(TFlaeche& flaeche, const TZeigeForm<TSchuppenModell>& zeigen)
{
    TOffen<TSchuppenModell> offen(SchuppenForm, this);
    TAltdeutschFlaechenInfo& n = einstellungenDer(flaeche);
    Schuppendeckung.Index = n.SteinQualitaet >= 0 && n.SteinQualitaet < 2 ? n.SteinQualitaet : -1;
    Dachneigung = SchieferNeigungsText(flaeche.Alpha);
    DachneigungChange();
    DachneigungExit();
    // A stored size wins over the preselection only if the pitch still offers it: 20x15 is not
    // listed at 28°, so 34x28 stays.
    if (Steinschuppen.Waehle(n.Schuppengroesse))
        SteinschuppenExit();
    Deckrichtung.Index = n.Deckrichtung < 2 ? n.Deckrichtung : -1;
    // Without a hook the model counts as confirmed and the evaluated values are written. A cancel
    // returns before any setting is changed.
    if (zeigen && !zeigen(*this))
        return false;
    // Looked up anew, so that writing does not depend on a reference taken before the dialog ran.
    TAltdeutschFlaechenInfo& m = einstellungenDer(flaeche);
    // No selection, -1, is stored as the first entry.
    m.SteinQualitaet = std::max(Schuppendeckung.Index, 0);
    m.Schuppengroesse = Steinschuppen.Text();
    m.Deckrichtung = quint8(std::max(Deckrichtung.Index, 0));
    SaveModulDatenObjekt(flaeche);
    InitSchieferFlaechen();
    return true;
}

// --- Rechteck ---

TRechteckModell::TRechteckModell()
{
    // Stored by position as well; the limits 3 and 4 in Bearbeiten are the lengths of these lists.
    Steinformat.Eintraege = {QStringLiteral("Rechteck"), QStringLiteral("Coquettes"), QStringLiteral("Octogones")};
    Fugenbreite.Eintraege = {QStringLiteral("3 mm"), QStringLiteral("4 mm"), QStringLiteral("5 mm"),
                             QStringLiteral("6 mm")};
}

const QStringList& TRechteckModell::Groessen()
{
    static const QStringList g = {"60/30", "50/25", "50/30", "40/40", "40/25", "40/20",
                                  "35/35", "35/25", "35/20", "30/30", "30/20"};
    return g;
}

void TRechteckModell::SteinformatChange()
{
    Bild = std::max(Steinformat.Index, 0);
}

void TRechteckModell::groessenSetzen(unsigned groessen, int vorwahl)
{
    setzeGroessen(Groessen(), groessen, groessen, vorwahl, Zulaessig, Gewaehlte);
}

// Has no check for an unchanged pitch, so every accepted call resets the size to the preselection.
// A refused pitch leaves list and lap as they were.
void TRechteckModell::DachneigungExit()
{
    const double n = StrToFloat(Dachneigung);
    if (!SchieferNeigungErlaubt(n, 12))
        return;
    if (n <= 30) {
        groessenSetzen(SchieferBitsVonBis(0, 2), 1);
        Erforderlich = QStringLiteral("120");
    } else if (n <= 40) {
        // Within this band the preselection changes at 35°: 40/25 below it, 40/20 from there on.
        // The list stays the same.
        groessenSetzen(SchieferBitsVonBis(0, 5), n < 35 ? 4 : 5);
        Erforderlich = QStringLiteral("100");
    } else if (n <= 50) {
        groessenSetzen(SchieferBitsVonBis(0, 8), 7);
        Erforderlich = QStringLiteral("80");
    } else {
        groessenSetzen(SchieferBitsVonBis(3, 10), 10);
        Erforderlich = QStringLiteral("60");
    }
}

bool TRechteckModell::Bearbeiten(TFlaeche& flaeche, const TZeigeForm<TRechteckModell>& zeigen)
{
    TOffen<TRechteckModell> offen(Rechteckform, this);
    TAltdeutschFlaechenInfo& n = einstellungenDer(flaeche);
    Dachneigung = SchieferNeigungsText(flaeche.Alpha);
    DachneigungExit();
    Fugenbreite.Index = n.Fugenbreite >= 0 && n.Fugenbreite < 4 ? n.Fugenbreite : -1;
    Steinformat.Index = n.Steinformat >= 0 && n.Steinformat < 3 ? n.Steinformat : 0;
    SteinformatChange();
    // Only works after DachneigungExit has filled the list; a size no longer offered keeps the
    // preselection.
    if (!n.Steingroesse.isEmpty())
        Gewaehlte.Waehle(n.Steingroesse);
    if (zeigen && !zeigen(*this))
        return false;
    TAltdeutschFlaechenInfo& m = einstellungenDer(flaeche);
    m.Steinformat = std::max(Steinformat.Index, 0);
    // A pitch the rules refuse computes no lap; the stored one stays.
    if (!Erforderlich.isEmpty())
        m.ErforderlicheHoehenueberdeckung = StrToFloat(Erforderlich);
    m.Steingroesse = Gewaehlte.Text();
    m.Fugenbreite = std::max(Fugenbreite.Index, 0);
    SaveModulDatenObjekt(flaeche);
    // Without a hook the settings are only saved, and the pass over the faces is left to the
    // caller.
    if (zeigen)
        InitSchieferFlaechen();
    return true;
}

// --- Spitzwinkel ---

const QStringList& TSpitzwinkelModell::Formate()
{
    static const QStringList f = {"Nr. 1 (47 x 31)", "Nr. 2 (43 x 29)", "Nr. 3 (38 x 25)", "Nr. 4 (36 x 24)",
                                  "Nr. 5 (33 x 21)", "Nr. 6 (30 x 20)", "Nr. 7 (29 x 19)", "Nr. 8 (26 x 18)",
                                  "Nr. 9 (24 x 15)", "Nr.10 (21 x 13)"};
    return f;
}

// The lengths run parallel to Formate: "Nr. 4 (36 x 24)" gives 95. An unknown text gives 48, the
// value of the last format.
QString TSpitzwinkelModell::AbschnittVon(const QString& format)
{
    static const char* const laengen[] = {"107", "107", "107", "95", "73", "73", "73", "73", "60", "48"};
    const int i = Formate().indexOf(format);
    return QLatin1String(i >= 0 ? laengen[i] : "48");
}

void TSpitzwinkelModell::GewaehltesformatChange()
{
    Abschnitt = AbschnittVon(Gewaehltes.Text());
}

void TSpitzwinkelModell::DachneigungExit()
{
    const QString gemerkt = Gewaehltes.Text();
    const double n = StrToFloat(Dachneigung);
    // Only a warning: the evaluation goes on and offers the first three formats.
    if (n < 30)
        JournalMessageDlg(QStringLiteral("Bei Dachneigungen kleiner 30° ist laut Fachregel eine "
                                         "Spitzwinkeleindeckung nicht mehr möglich!"),
                          TMsgDlgType::mtWarning, mbIgnore);
    // The limits belong to the smaller set: 45° still offers three formats, 60° five.
    const int anzahl = n > 60 ? 10 : n > 45 ? 5 : 3;
    Gewaehltes.Eintraege = Formate().mid(0, anzahl);
    Gewaehltes.Index = -1;
    // Keeps the user's format while it is still offered. Nr. 7 chosen at 65° is missing at 50°,
    // where the list ends with Nr. 5, so Nr. 1 is taken.
    if (!Gewaehltes.Waehle(gemerkt))
        Gewaehltes.Index = 0;
    Zulaessig = liste(Gewaehltes.Eintraege);
}

bool TSpitzwinkelModell::Bearbeiten(TFlaeche& flaeche, const TZeigeForm<TSpitzwinkelModell>& zeigen)
{
    TOffen<TSpitzwinkelModell> offen(Spitzwinkelform, this);
    TAltdeutschFlaechenInfo& n = einstellungenDer(flaeche);
    Dachneigung = SchieferNeigungsText(flaeche.Alpha);
    DachneigungExit();
    if (!Gewaehltes.Waehle(n.Spitzwinkelformat))
        Gewaehltes.Index = 0;
    GewaehltesformatChange();
    // Unlike in the other models, a missing hook counts as a cancel here.
    if (!zeigen || !zeigen(*this))
        return false;
    einstellungenDer(flaeche).Spitzwinkelformat = Gewaehltes.Text();
    SaveModulDatenObjekt(flaeche);
    return true;
}

// --- Universal ---

TBogenschnittModell::TBogenschnittModell()
{
    Bogenschnitt.Eintraege = {QStringLiteral("30x30"), QStringLiteral("25x25")};
    Deckrichtung.Eintraege = {QStringLiteral("Links"), QStringLiteral("Rechts")};
}

// One table for both formats: positions 0 to 4 belong to 30x30, 5 to 7 to 25x25. Texts occur
// twice, so the rules select by position.
const QStringList& TBogenschnittModell::Hoehen()
{
    static const QStringList h = {"110 mm", "100 mm", "90 mm", "80 mm", "70 mm", "90 mm", "80 mm", "70 mm"};
    return h;
}

void TBogenschnittModell::auswerten(bool hinweisImmer)
{
    const double n = StrToFloat(Dachneigung);
    // Set before the pitch is checked, so it follows even a refused pitch, while the lists and
    // laps below keep their earlier values.
    Mingebh = SchieferDreiStellen(1 - std::sin(qDegreesToRadians(n)));
    const bool klein = Bogenschnitt.Index == 1;
    if (!SchieferNeigungErlaubt(n, klein ? 40 : 25))
        return;
    // r0 to r1 are the recommended positions in Hoehen, s0 to s1 those to choose from; eintrag
    // counts within the shortened list.
    auto setzen = [&](int r0, int r1, int s0, int s1, const char* minh, int eintrag) {
        Zulaessig = liste(bits(Hoehen(), SchieferBitsVonBis(r0, r1)));
        Gewaehlteh.Eintraege = bits(Hoehen(), SchieferBitsVonBis(s0, s1));
        Minh = QLatin1String(minh);
        Mins = QLatin1String(klein ? "80" : "90");
        Gewaehlteh.Index = std::min(eintrag, int(Gewaehlteh.Eintraege.size()) - 1);
    };
    if (klein) {
        const int eintrag = n <= 45 ? 0 : n <= 55 ? 1 : 2;
        if (n < 45)
            setzen(5, 5, 5, 5, "90", eintrag);
        else if (n < 55)
            setzen(5, 6, 5, 6, "80", eintrag);
        else
            setzen(5, 7, 5, 7, "70", eintrag);
    } else {
        // The preselection includes 45° and 55° in the lower band, the lists below do not: at
        // exactly 45° 80 mm is already offered, but 90 mm is preselected.
        const int eintrag = n <= 30 ? 0 : n <= 35 ? 1 : n <= 45 ? 2 : n <= 55 ? 3 : 4;
        if (n <= 30)
            setzen(0, 0, 0, 0, "110", eintrag);
        else if (n <= 35)
            setzen(1, 1, 0, 1, "100", eintrag);
        else if (n < 45)
            setzen(2, 2, 0, 2, "90", eintrag);
        else if (n < 55)
            setzen(2, 3, 0, 3, "80", eintrag);
        else
            setzen(2, 4, 0, 4, "70", eintrag);
        if (n > 40 && (AufDemBildschirm || hinweisImmer))
            JournalShowMessage(QStringLiteral("Bei Dachneigungen > 40° kann auch das Format 25x25 verwendet werden"));
    }
}

void TBogenschnittModell::BogenschnittChange()
{
    auswerten(false);
}

void TBogenschnittModell::DachneigungEnter()
{
    m_gemerkteNeigung = Dachneigung;
}

void TBogenschnittModell::DachneigungChange()
{
    if (Dachneigung != m_gemerkteNeigung)
        auswerten(true);
}

// Computes the rise from format, laps and heel offset, with millimetres divided by 10. For 30x30,
// 90 mm, side lap 90 and offset 0: d = 30 - 9 - 9 = 12, o = 9, so 12 / (30 - 9) = 0.571. An offset
// of 10 lowers it to 11 / 21 = 0.524.
void TBogenschnittModell::GewaehltehChange()
{
    // A side lap the pitch did not let the dialog compute leaves the
    // course rise of equal verges as it was.
    if (Mins.trimmed().isEmpty())
        return;
    const QString h = Gewaehlteh.Text();
    const bool klein = Bogenschnitt.Index == 1;
    const double c = klein ? 25 : 30;
    const double d = c - StrToFloat(Mins) / 10 - (klein ? 8 : 9);
    // 100 and 110 mm count only for 30x30; a height that matches nothing leaves o at 0.
    double b = 0;
    if (!klein)
        b = h == QStringLiteral("100 mm") ? 10 : h == QStringLiteral("110 mm") ? 11 : 0;
    const double o = h == QStringLiteral("70 mm") ? 7 : h == QStringLiteral("80 mm") ? 8 : h == QStringLiteral("90 mm") ? 9 : b;
    Gleichort = SchieferDreiStellen((d - StrToFloat(Fersenversatz) / 10) / (c - o));
}

bool TBogenschnittModell::Bearbeiten(TFlaeche& flaeche, const TZeigeForm<TBogenschnittModell>& zeigen)
{
    TOffen<TBogenschnittModell> offen(BogenschnittForm, this);
    TAltdeutschFlaechenInfo& n = SchieferInfo(flaeche);
    Bogenschnitt.Index = n.Bogenformat < 2 ? n.Bogenformat : -1;
    Dachneigung = SchieferNeigungsText(flaeche.Alpha);
    Mingebh = SchieferDreiStellen(n.Gebindesteigung);
    BogenschnittChange();
    // Repeated because BogenschnittChange has just overwritten the stored rise with the minimum
    // for the pitch.
    Mingebh = SchieferDreiStellen(n.Gebindesteigung);
    Fersenversatz = FloatToStr(n.Fersenversatz);
    GewaehltehChange();
    Deckrichtung.Index = n.Deckrichtung < 2 ? n.Deckrichtung : -1;
    // Matched by its rounded text, 89.6 as "90 mm". If the pitch does not offer it, the selection
    // is cleared instead of keeping the preselection.
    if (n.GewaehlteHoehenueberdeckung > -1) {
        if (!Gewaehlteh.Waehle(QString::number(qRound(n.GewaehlteHoehenueberdeckung)) + QStringLiteral(" mm")))
            Gewaehlteh.Index = -1;
        GewaehltehChange();
    }
    if (zeigen && !zeigen(*this))
        return false;
    TAltdeutschFlaechenInfo& m = SchieferInfo(flaeche);
    m.Bogenformat = quint8(std::max(Bogenschnitt.Index, 0));
    m.Fersenversatz = StrToFloat(Fersenversatz);
    m.Deckrichtung = quint8(std::max(Deckrichtung.Index, 0));
    m.Gebindesteigung = StrToFloat(Mingebh);
    const QString h = Gewaehlteh.Text();
    // Takes the number before the blank, 80 from "80 mm"; a text without a blank leaves the stored
    // lap alone.
    if (h.contains(QLatin1Char(' ')))
        m.GewaehlteHoehenueberdeckung = StrToFloat(h.section(QLatin1Char(' '), 0, 0));
    SaveModulDatenObjekt(flaeche);
    if (zeigen)
        InitSchieferFlaechen();
    return true;
}
