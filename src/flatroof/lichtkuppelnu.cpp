/*
 * Computes the opening that the insulation leaves around a roof light, and supplies the number
 * texts and the arc geometry of the flat dome. The input record selects one of three rules, which
 * start from the maker's list size, the entered outer size or the geometry of the curb wall. Each
 * rule checks its input, fills the result, collects the inputs as text on the way and finally
 * writes one protocol step with its notes. A small helper shared by the rules holds references to
 * result, input and protocol, so a failure is recorded in the result and in the protocol at once.
 * The text and dome functions keep no state and do not depend on the opening calculation.
 */
#include "flatroof/lichtkuppelnu.h"

#include "flatroof/fdprotokollu.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const EinbauartNamen[] = {"a) Kranz auf der Tragschale, Fußflansch unter der Dämmung",
                                      "b) Kranz mit wärmegedämmtem Anschlussflansch",
                                      "c) Kranz auf Holzbohlenrahmen"};
const char* const Buchstaben[] = {"a", "b", "c"};
const char* const KranzNamen[] = {"unbekannt", "gerade (/00)", "schräg (/20)", "schräg (/30)"};
const char* const HerkunftNamen[] = {"fehlt", "aus der Herstellerliste", "Anwender"};

const QString NormHersteller = QStringLiteral(
    "Herstellerangabe: Außenmaß in der Dämmebene = Listenmaß der Größe + 2 × Zuschlag der Einbauart (keine Normstelle)");
const QString NormVorgabe = QStringLiteral(
    "Vorgabe des Programms: Aussparung nach dem Außenmaß, die Wanddicke geht nicht ein (keine Normstelle)");
const QString NormVerband = QStringLiteral(
    "keine Normstelle – Hersteller- bzw. Verbandsangabe (FVLR Einbau Lichtkuppeln; DDH), Regel je Einbauart");

QString f(double x, int n) { return FDFloatToStr(x, n); }

// One rule's run: the result, its protocol and its norm reference.
struct Lauf {
    // Members are references: the helper writes straight into the caller's result and must not
    // outlive the rule that creates it.
    TLKAussparungEinbau& e;
    const TLKEinbauEingabe& in;
    TFDProtokoll* p;
    const QString& norm;

    void fehler(const QString& text)
    {
        // Only the flag and the reason are set; sizes stored before the failure stay in the
        // record, so a reader must test Berechnet first.
        e.Berechnet = false;
        e.Fehler = text;
        FDAddMeldung(p, fmWarnung,
                     QStringLiteral("Aussparung (") + LKEinbauartName(in.Einbauart) + QStringLiteral(") nicht berechnet: ")
                         + text,
                     norm);
    }
    // The flange of kind b: the one given, else the default; false without either.
    bool flansch(double& fl, QString& eingaben)
    {
        // A given flange of 0 is valid and wins over the default; only a negative width means "not
        // given".
        if (in.Flansch >= 0) {
            fl = in.Flansch;
        } else if (in.FlanschVorgabe >= 0) {
            fl = in.FlanschVorgabe;
            e.FlanschVorgabe = true;
        } else {
            fehler(QStringLiteral("Flanschbreite unbekannt und kein Vorgabewert eingestellt"));
            return false;
        }
        e.Flansch = fl;
        // The width and its origin are appended to the caller's input text, so this has to run
        // before that text goes into the protocol step.
        eingaben += QStringLiteral(", Anschlussflansch je Seite = ") + f(fl, 3) + QStringLiteral(" m");
        if (e.FlanschVorgabe)
            eingaben += QStringLiteral(" (Vorgabewert, Flansch unbekannt)");
        if (!in.FlanschHerkunft.isEmpty())
            eingaben += QStringLiteral(", Herkunft Flansch: ") + in.FlanschHerkunft;
        return true;
    }
    bool ergebnisPruefen()
    {
        // Catches sizes that cancel out, such as a wall thicker than half the curb, and also a
        // mounting kind without a formula, whose sizes are still 0.
        if (e.BreiteA <= 0 || e.LaengeA <= 0) {
            fehler(QStringLiteral("Ergebnis <= 0 (Eingaben prüfen)"));
            return false;
        }
        e.Berechnet = true;
        return true;
    }
    QString ergebnisText() const
    {
        QString t = QStringLiteral("B_A = ") + f(e.BreiteA, 3) + QStringLiteral(" m, L_A = ") + f(e.LaengeA, 3)
                    + QStringLiteral(" m");
        // Reads Markiert, so the rule has to set that flag before it asks for this text.
        if (e.Markiert)
            t += QStringLiteral(" (markiert: mit Vorgabewert gerechnet)");
        return t;
    }
    QString aussparungText() const
    {
        return QStringLiteral("Aussparung ") + f(e.BreiteA, 3) + QStringLiteral(" × ") + f(e.LaengeA, 3)
               + QStringLiteral(" m (Einbauart ") + LKEinbauartName(in.Einbauart) + QStringLiteral("): ");
    }
    void flanschHinweis() const
    {
        if (e.FlanschVorgabe)
            FDAddMeldung(p, fmHinweis,
                         QStringLiteral("Aussparung markiert: Anschlussflansch unbekannt, mit Vorgabe-Flansch ")
                             + f(e.Flansch, 3)
                             + QStringLiteral(" m je Seite gerechnet - Flanschbreite am Hersteller prüfen"),
                         norm);
    }
};

} // namespace

QString LKEinbauartName(int einbauart)
{
    // An index outside the table falls back to entry 0, so a damaged value cannot read past the
    // array. The three lookups below do the same.
    return QString::fromUtf8(EinbauartNamen[einbauart >= 0 && einbauart <= 2 ? einbauart : 0]);
}

QString LKEinbauartBuchstabe(int einbauart)
{
    return QLatin1String(Buchstaben[einbauart >= 0 && einbauart <= 2 ? einbauart : 0]);
}

QString LKKranzausfuehrungName(int ausfuehrung)
{
    return QString::fromUtf8(KranzNamen[ausfuehrung >= 0 && ausfuehrung <= 3 ? ausfuehrung : 0]);
}

QString LKHerkunftName(int herkunft)
{
    return QString::fromUtf8(HerkunftNamen[herkunft >= 0 && herkunft <= 2 ? herkunft : 0]);
}

void LKEinbauEingabeVorgabe(TLKEinbauEingabe& eingabe)
{
    // Assigning a fresh record restores the member initialisers, among them -1 for "not given" and
    // the 0.15 m default flange.
    eingabe = TLKEinbauEingabe{};
}

void LKAussparungHersteller(TLKAussparungEinbau& e, const TLKEinbauEingabe& in, TFDProtokoll* p)
{
    // Starts from an empty result, so nothing from an earlier calculation survives a failure.
    e = TLKAussparungEinbau{};
    e.Einbauart = in.Einbauart;
    Lauf lauf{e, in, p, NormHersteller};
    if (in.ListenB <= 0 || in.ListenL <= 0)
        return lauf.fehler(QStringLiteral("Listenmaß Breite und Länge > 0 erwartet"));
    // Tested before the allowance is read, because a missing allowance may still hold 0 and would
    // pass as a real one. MassFehlt lets the caller tell this case from wrong input.
    if (in.ZuschlagFehlt) {
        e.MassFehlt = true;
        return lauf.fehler(QStringLiteral("Maß fehlt - Aussparung nicht berechnet (Zuschlag je Seite für die Einbauart ")
                           + LKEinbauartBuchstabe(in.Einbauart)
                           + QStringLiteral(" weder in der Herstellerliste noch eingegeben)"));
    }
    const double z = in.Zuschlag;
    if (z < 0)
        return lauf.fehler(QStringLiteral("Zuschlag je Seite >= 0 erwartet"));
    // The allowance counts on both sides: a list size of 1.00 × 1.50 m with 0.15 m gives 1.30 ×
    // 1.80 m. Outer size and opening are the same under this rule.
    e.BreiteA = e.AussenB = in.ListenB + 2 * z;
    e.LaengeA = e.AussenL = in.ListenL + 2 * z;
    // Carried along for information only; it does not enter the sizes, since the allowance already
    // contains it.
    if (in.Flansch >= 0)
        e.Flansch = in.Flansch;
    // Set directly, because a list size above 0 plus an allowance of at least 0 cannot give a size
    // of 0 or less.
    e.Berechnet = true;

    QString eingaben = QStringLiteral("Listenmaß B = ") + f(in.ListenB, 3) + QStringLiteral(" m, L = ")
                       + f(in.ListenL, 3) + QStringLiteral(" m");
    if (in.Massbezug != 0)
        eingaben += QStringLiteral(" (Maßbezug ") + LKMassbezugName(in.Massbezug) + QStringLiteral(")");
    // Four decimals where the other lengths have three, so an allowance such as 0.0125 m is shown
    // in full.
    eingaben += QStringLiteral(", Zuschlag je Seite für die Einbauart ") + LKEinbauartBuchstabe(in.Einbauart)
                + QStringLiteral(" = ") + f(z, 4) + QStringLiteral(" m");
    if (!in.ZuschlagQuelle.isEmpty())
        eingaben += QStringLiteral(" (") + in.ZuschlagQuelle + QStringLiteral(")");
    if (in.Einbauart == 1 && in.Flansch >= 0)
        eingaben += QStringLiteral("; Anschlussflansch ") + f(in.Flansch, 3)
                    + QStringLiteral(" m je Seite (nur Auskunft, im Zuschlag enthalten)");
    // Plank width and height are only reported for kind c; neither changes the result.
    if (in.Einbauart == 2) {
        if (in.Bohlenbreite > 0)
            eingaben += QStringLiteral("; Bohlenbreite ") + f(in.Bohlenbreite, 3)
                        + QStringLiteral(" m (nur Auskunft, im Zuschlag enthalten)");
        if (in.Bohlenhoehe > 0)
            eingaben += QStringLiteral("; Bohlenhöhe ") + f(in.Bohlenhoehe, 3) + QStringLiteral(" m");
    }
    FDAddSchritt(p,
                 QStringLiteral("Aussparung in der Gefälledämmung aus Listenmaß und Zuschlag, Einbauart ")
                     + LKEinbauartName(in.Einbauart),
                 eingaben,
                 QStringLiteral("Außenmaß in der Dämmebene = Listenmaß + 2·Zuschlag der Einbauart; Aussparung = Außenmaß"),
                 NormHersteller, lauf.ergebnisText());
    QString hinweis = lauf.aussparungText() + QStringLiteral("Listenmaß + 2 × Zuschlag der Einbauart");
    if (!in.ZuschlagQuelle.isEmpty())
        hinweis += QStringLiteral(", Zuschlag ") + in.ZuschlagQuelle;
    FDAddMeldung(p, fmHinweis, hinweis + QLatin1Char('.'), NormHersteller);
}

void LKAussparungVorgabe(TLKAussparungEinbau& e, const TLKEinbauEingabe& in, TFDProtokoll* p)
{
    e = TLKAussparungEinbau{};
    e.Einbauart = in.Einbauart;
    Lauf lauf{e, in, p, NormVorgabe};
    if (in.ListenB <= 0 || in.ListenL <= 0)
        return lauf.fehler(QStringLiteral("Außenmaß Breite und Länge > 0 erwartet"));
    const double z = in.Zuschlag;
    if (z < 0)
        return lauf.fehler(QStringLiteral("Zuschlag je Seite >= 0 erwartet"));
    // The entered size is taken as the outer size without conversion, so the wall thickness and
    // the size reference do not influence the numbers.
    e.AussenB = in.ListenB;
    e.AussenL = in.ListenL;
    QString eingaben = QStringLiteral("Außenmaß B = ") + f(in.ListenB, 3) + QStringLiteral(" m, L = ")
                       + f(in.ListenL, 3)
                       + QStringLiteral(" m (eingegebenes Maß, gilt als Außenmaß; die Wanddicke geht nicht ein), "
                                        "Zuschlag je Seite = ")
                       + f(z, 3) + QStringLiteral(" m");
    QString formel;
    // Stays 0 for kinds a and c, so the one formula below serves all kinds.
    double fl = 0;
    if (in.Einbauart == 1) {
        // The helper has already recorded the reason, so leaving here is enough.
        if (!lauf.flansch(fl, eingaben))
            return;
        formel = QStringLiteral("b) B_A = Außenmaß + 2·Flansch + 2·Zuschlag (Außenmaß Anschlussflansch)");
    } else if (in.Einbauart == 2) {
        formel = QStringLiteral("c) B_A = Außenmaß + 2·Zuschlag (der Bohlenrahmen liegt unter dem Kranz innerhalb des "
                                "Außenmaßes und vergrößert die Aussparung nicht [ANNAHME])");
    } else {
        formel = QStringLiteral("a) B_A = Außenmaß + 2·Zuschlag (Fußflansch liegt unter der Dämmung und zählt nicht)");
    }
    // Example for kind b: 1.20 m outer size, 0.15 m flange and 0.01 m allowance give 1.20 + 0.30 +
    // 0.02 = 1.52 m. Kind a or c with the same input gives 1.22 m.
    e.BreiteA = in.ListenB + 2 * fl + 2 * z;
    e.LaengeA = in.ListenL + 2 * fl + 2 * z;
    if (!lauf.ergebnisPruefen())
        return;
    // The flange is the only value this rule can take from a default, so it alone decides the
    // mark.
    e.Markiert = e.FlanschVorgabe;
    FDAddSchritt(p,
                 QStringLiteral("Aussparung in der Gefälledämmung nach dem Außenmaß, Einbauart ")
                     + LKEinbauartName(in.Einbauart),
                 eingaben, formel, NormVorgabe, lauf.ergebnisText());
    FDAddMeldung(p, fmHinweis,
                 lauf.aussparungText()
                     + QStringLiteral("gerechnet aus dem eingegebenen Maß als Außenmaß, die Wanddicke geht nicht ein."),
                 NormVorgabe);
    // The size reference is not used for the calculation, so the user is told to check that an
    // outer size was entered.
    if (in.Massbezug != 0)
        FDAddMeldung(p, fmHinweis,
                     QStringLiteral("Maßbezug laut Herstellerangabe: ") + LKMassbezugName(in.Massbezug)
                         + QStringLiteral(". Das eingegebene Maß wird nicht umgerechnet, es gilt als Außenmaß [ANNAHME] "
                                          "- bitte prüfen, ob das Außenmaß eingetragen ist."),
                     NormVorgabe);
    lauf.flanschHinweis();
}

namespace {

// The rule after the curb geometry: it derives the opening at the foot and the outer size of the
// curb wall, then adds what the mounting kind needs. It does not clear the result itself; the
// caller must pass a fresh one with Einbauart set.
void nachKranz(TLKAussparungEinbau& e, const TLKEinbauEingabe& in, TFDProtokoll* p)
{
    Lauf lauf{e, in, p, NormVerband};
    // Both curb sizes are needed; with only one of them the calculation falls back to the list
    // size and its reference.
    const bool direkt = in.KranzB > 0 && in.KranzL > 0;
    if (!direkt && (in.ListenB <= 0 || in.ListenL <= 0))
        return lauf.fehler(QStringLiteral("Breite und Länge am Maßbezug > 0 erwartet"));
    const double z = in.Zuschlag;
    if (z < 0)
        return lauf.fehler(QStringLiteral("Zuschlag je Seite >= 0 erwartet"));
    double d = in.Wanddicke;
    // The wall thickness is required only where the formula uses it. From a given curb size, kind
    // c must work inwards to the opening; from a list size, kinds a and b must work outwards to
    // the curb wall.
    const bool noetig = direkt ? in.Einbauart == 2 : in.Einbauart <= 1;
    if (noetig && d < 0) {
        // The default is itself -1 until one is set, so without it the calculation stops instead
        // of using an invented thickness.
        if (in.WanddickeVorgabe < 0)
            return lauf.fehler(QStringLiteral("Wanddicke der Kranzwand fehlt, und es ist kein Vorgabewert eingestellt "
                                              "(keine Quelle für eine Zahl, [ANNAHME], noch zu klären)"));
        d = in.WanddickeVorgabe;
        e.WanddickeVorgabe = true;
    }
    // May still be negative when the thickness is neither known nor needed, which is why later
    // uses test d >= 0.
    e.Wanddicke = d;
    QString bezug;
    if (direkt) {
        bezug = QStringLiteral("Außenmaß Kranzwand direkt eingegeben");
        e.AussenB = in.KranzB;
        e.AussenL = in.KranzL;
        if (d >= 0) {
            // Inwards from the outer size: 1.30 m with a 0.05 m wall leaves an opening of 1.20 m.
            e.OeffnungB = in.KranzB - 2 * d;
            e.OeffnungL = in.KranzL - 2 * d;
        }
    } else {
        // Added to the list size to get the opening; only the slanted curbs of reference 4 make it
        // differ from 0.
        double s = 0;
        switch (in.Massbezug) {
        case 1:
            bezug = QStringLiteral("OKD (HELIOR) = Maß Oberkante Deckenöffnung, wie Deckenöffnung, Kranzwand bündig");
            break;
        case 2: bezug = QStringLiteral("ULW (untere lichte Weite Kranz) = Öffnung am Fuß"); break;
        case 3: bezug = QStringLiteral("Dachausschnitt bzw. Aussparung, Kranzwand bündig auf der Öffnung"); break;
        case 4:
            if (in.Kranzausfuehrung == 2)
                s = 0.20;
            else if (in.Kranzausfuehrung == 3)
                s = 0.30;
            else if (in.Kranzausfuehrung != 1)
                return lauf.fehler(QStringLiteral("Tagesmaß: Kranzausführung gerade (/00) oder schräg (/20, /30) "
                                                  "angeben (Lucentra, CSV LK021 Spalte Massbezug)"));
            bezug = QStringLiteral("Tagesmaß (Lucentra), Kranz ") + LKKranzausfuehrungName(in.Kranzausfuehrung)
                    + QStringLiteral(": Dachöffnung = Tagesmaß + ") + f(s, 2)
                    + QStringLiteral(" m je Maß [ANNAHME], Kranzwand bündig");
            break;
        case 5:
            bezug = QStringLiteral("Fenster-Nenngröße bzw. erforderliche Deckenöffnung, wie Deckenöffnung, Kranzwand "
                                   "bündig [ANNAHME]");
            break;
        default:
            // Reached only without a direct curb size, which needs no size reference at all.
            return lauf.fehler(QStringLiteral("Maßbezug unbekannt – Außenmaß der Kranzwand nicht ableitbar; bitte "
                                              "Außenmaß der Kranzwand eingeben"));
        }
        // Example for reference 4 with design 2: a list size of 1.00 m gives an opening of 1.20 m,
        // and a wall of 0.05 m gives an outer size of 1.30 m.
        e.OeffnungB = in.ListenB + s;
        e.OeffnungL = in.ListenL + s;
        if (d >= 0) {
            e.AussenB = e.OeffnungB + 2 * d;
            e.AussenL = e.OeffnungL + 2 * d;
        }
    }
    // The list size is printed even when the curb size was entered directly, so it may differ from
    // the size the result rests on.
    QString eingaben = bezug + QStringLiteral("; B = ") + f(in.ListenB, 3) + QStringLiteral(" m, L = ")
                       + f(in.ListenL, 3) + QStringLiteral(" m am Maßbezug ") + LKMassbezugName(in.Massbezug);
    if (d >= 0) {
        eingaben += QStringLiteral(", Wanddicke = ") + f(d, 3) + QStringLiteral(" m");
        if (e.WanddickeVorgabe)
            eingaben += QStringLiteral(" (Vorgabewert, Wanddicke nicht eingegeben)");
    }
    eingaben += QStringLiteral(", Zuschlag je Seite = ") + f(z, 3) + QStringLiteral(" m");
    QString formel;
    switch (in.Einbauart) {
    case 0:
        // Continuing with an outer size of 1.30 m and an allowance of 0.01 m, the opening in the
        // insulation becomes 1.32 m.
        e.BreiteA = e.AussenB + 2 * z;
        e.LaengeA = e.AussenL + 2 * z;
        formel = QStringLiteral("a) B_A = B_Kranzwand + 2·Zuschlag (Fußflansch liegt unter der Dämmung und zählt "
                                "nicht); B_Kranzwand = Öffnung + 2·Wanddicke");
        break;
    case 1: {
        double fl = 0;
        if (!lauf.flansch(fl, eingaben))
            return;
        // The flange lies outside the curb wall on both sides: 1.30 m with a flange of 0.15 m and
        // an allowance of 0.01 m gives 1.62 m.
        e.BreiteA = e.AussenB + 2 * fl + 2 * z;
        e.LaengeA = e.AussenL + 2 * fl + 2 * z;
        formel = QStringLiteral("b) B_A = B_Kranzwand + 2·Flansch + 2·Zuschlag (Außenmaß Anschlussflansch; die ANNAHME "
                                "Aussparung inkl. Flansch je Seite gilt nur hier); B_Kranzwand = Öffnung + 2·Wanddicke");
        break;
    }
    case 2:
        // There is no default for the plank width, so both "not given" (-1) and 0 end here.
        if (in.Bohlenbreite <= 0)
            return lauf.fehler(QStringLiteral("Bohlenbreite fehlt (Eingabe)"));
        // Built on the opening and not on the curb wall, so the wall thickness does not count
        // again: 1.20 m with planks of 0.08 m and an allowance of 0.01 m gives 1.38 m.
        e.BreiteA = e.OeffnungB + 2 * in.Bohlenbreite + 2 * z;
        e.LaengeA = e.OeffnungL + 2 * in.Bohlenbreite + 2 * z;
        eingaben += QStringLiteral(", Bohlenbreite = ") + f(in.Bohlenbreite, 3) + QStringLiteral(" m");
        formel = QStringLiteral("c) B_A = B_Bohlenrahmen + 2·Zuschlag; B_Bohlenrahmen = Öffnung am Kranzfuß + "
                                "2·Bohlenbreite [ANNAHME]");
        break;
    // Another kind leaves both sizes at 0, and the check that follows turns that into a failure.
    default: break;
    }
    if (!lauf.ergebnisPruefen())
        return;
    // Set before the step is written, because the result text carries the remark about default
    // values.
    e.Markiert = e.WanddickeVorgabe || e.FlanschVorgabe;
    FDAddSchritt(p, QStringLiteral("Aussparung in der Gefälledämmung, Einbauart ") + LKEinbauartName(in.Einbauart),
                 eingaben, formel, NormVerband, lauf.ergebnisText());
    FDAddMeldung(p, fmHinweis,
                 lauf.aussparungText() + QStringLiteral("Hersteller- bzw. Verbandsangabe, keine Normstelle."),
                 NormVerband);
    if (e.WanddickeVorgabe)
        FDAddMeldung(p, fmHinweis,
                     QStringLiteral("Aussparung markiert: Wanddicke der Kranzwand nicht eingegeben, mit Vorgabewert ")
                         + f(d, 3) + QStringLiteral(" m gerechnet - Wanddicke am Hersteller prüfen"),
                     NormVerband);
    lauf.flanschHinweis();
}

} // namespace

void LKAussparungBerechnen(TLKAussparungEinbau& ergebnis, const TLKEinbauEingabe& eingabe, TFDProtokoll* protokoll)
{
    // The maker rule wins when both switches are set; the curb geometry is used only when neither
    // is.
    if (eingabe.MitHerstellerangabe)
        return LKAussparungHersteller(ergebnis, eingabe, protokoll);
    if (eingabe.NachAussenmass)
        return LKAussparungVorgabe(ergebnis, eingabe, protokoll);
    // The other two rules clear the result themselves; this one relies on it being done here.
    ergebnis = TLKAussparungEinbau{};
    ergebnis.Einbauart = eingabe.Einbauart;
    nachKranz(ergebnis, eingabe, protokoll);
}

QString LKZahlText(double x)
{
    // NaN and negative as 0; a damaged file's huge value stays a number.
    if (!(x > 0))
        x = 0;
    // The cap also catches infinity and keeps the tenfold value at 1e16, well within the range of
    // long long.
    x = std::min(x, 1e15);
    // Rounds to whole tenths. In the default rounding mode nearbyint takes a tie to the even
    // neighbour, so 0.25 gives 2 tenths and 0.75 gives 8; llround then only converts.
    const long long n = std::llround(std::nearbyint(x * 10));
    QString text = QString::number(n / 10);
    // A zero decimal is left out together with the comma: 120 tenths print as "12", 125 as "12,5".
    if (n % 10 != 0)
        text += QLatin1Char(',') + QString::number(n % 10);
    return text;
}

QString LKMmText(double meter)
{
    return LKZahlText(meter * 1000);
}

QString LKCmText(double meter)
{
    return LKZahlText(meter * 100);
}

QString LKStandardKuppelform()
{
    return QStringLiteral("flache Kuppel");
}

double LKKuppelhoehe(double x)
{
    // The comparison also turns a NaN half span into 0.
    return x > 0 ? x / 2 : 0;
}

double LKKuppelradius(double a, double h)
{
    // Follows from r² = a² + (r - h)². A half span of 1 and a rise of 0.5 give 1.25 / 1 = 1.25.
    return a > 0 && h > 0 ? (a * a + h * h) / (2 * h) : 0;
}

double LKKuppelpunkt(double a, double h, double t, double& x, double& y)
{
    const double r = LKKuppelradius(a, h);
    // Without an arc the dome becomes a flat line, so a drawing still gets points across the span.
    if (r <= 0) {
        x = t * a;
        y = 0;
        return y;
    }
    // Keeps the point on the arc between the two rims.
    t = std::clamp(t, -1.0, 1.0);
    // The angle from the apex to the rim is 2·atan(h / a), and t takes its share of it, so equal
    // steps of t are equal steps along the arc. With a = 1 and h = 0.5 the rim has sine 0.8 and
    // cosine 0.6, which gives x = 1 and height 0.
    const double phi = 2 * t * std::atan(h / a);
    x = r * std::sin(phi);
    // The centre of the circle lies r - h below the rim line, so this measures the height from the
    // rims.
    const double roh = r * std::cos(phi) - (r - h);
    // Rounding can put a rim point slightly below 0; y is limited for drawing, while the unlimited
    // height is returned.
    y = roh < 0 ? 0 : roh;
    return roh;
}

void LKKuppelStuetzpunkt(double a, double h, int k, int n, double& x, double& y)
{
    // At least one step, otherwise the division below and the limits of the clamp would be
    // invalid.
    if (n < 1)
        n = 1;
    k = std::clamp(k, 0, n);
    // The apex is set directly, so it is exactly at x = 0 and full height without rounding from
    // sine and cosine.
    if (k == n) {
        x = 0;
        y = h < 0 ? 0 : h;
        return;
    }
    // Runs from the rim at positive x inwards: with n = 4, k = 0 gives t = 1 and k = 1 gives t =
    // 0.75.
    LKKuppelpunkt(a, h, 1 - double(k) / n, x, y);
}
