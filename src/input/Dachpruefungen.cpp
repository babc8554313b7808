/*
 * Fits verge overhangs to whole covering widths and judges a face's pitch against the rule pitch
 * of the covering. Both checks read the laying values in Datenpool and the layers of the user's
 * project, which they get from NutzerProjekt because a preview project may be current while they
 * run. Results go back into the page as field texts, a field colour and a picture on a button.
 * DachpruefungenAnmelden puts both behind the hooks of the calculator, so the calculator does not
 * depend on them.
 */
#include "input/Dachpruefungen.h"

#include "cad/Flaeche.h"
#include "cad/aufmasskonstanten.h"
#include "datapool/vubKalk.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPool.h"
#include "datapool/vubPoolParts.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"
#include "foundation/ui/HintDlgs.h"
#include "input/Dachrechner.h"
#include "input/Neigungsrechnerstart.h"
#include "project/Projekt.h"

#include <cmath>

std::function<void(const QString&, const QString&)> RegeldachneigungWarnung = [](const QString& schluessel,
                                                                               const QString& text) {
    ShowHintMessage(Translate(schluessel), text);
};

// --- verges -------------------------------------------------------------------------------

TOrtgangRechnung RechneOrtgaenge(double laenge, double links, double rechts, double ortLinks, double ortRechts,
                                 double deckbreiteMin, double deckbreiteMax, bool linksFrei, bool rechtsFrei)
{
    // Example: length 10, overhangs 0.3 each, no verge tiles, widths 0.30 to 0.34. The mean is
    // 0.32 and the net width 10.6, which gives 33 rows; 33 * 0.32 = 10.56, so Delta is -0.04. That
    // is beyond the play of 33 * 0.00004, and with both sides free each overhang becomes 0.28.
    TOrtgangRechnung r;
    if (!(deckbreiteMin > 0) || !(deckbreiteMax > 0))
        return r;
    const double mittel = (deckbreiteMin + deckbreiteMax) / 2;
    // A thousandth of the width range is taken as play.
    const double spiel = (deckbreiteMax - deckbreiteMin) / 1000;
    const double gesamt = laenge + links + rechts;
    const double netto = gesamt - ortLinks - ortRechts;
    // The added half leans towards the larger count; the next test steps back by one when one row
    // fewer brings the tile width closer to the mean. In the example 34 rows give 0.3118 and 33
    // give 0.3212, so 33 wins.
    int n = int(RoundDouble(netto / mittel + 0.5));
    if (n > 1 && std::fabs(mittel - netto / (n - 1)) < std::fabs(mittel - netto / n))
        n -= 1;
    // No room for one tile: nothing to fit.
    if (n < 1 || !(netto > 0))
        return r;
    r.Reihen = n;
    r.Delta = n * mittel + ortLinks + ortRechts - gesamt;
    r.Deckbreite = netto / n;
    r.Links = links;
    r.Rechts = rechts;
    // Within the play, or with both sides fixed further down, the row count and width are still
    // reported but Aendern stays false, so the caller writes nothing.
    if (std::fabs(r.Delta) <= std::fabs(n * spiel))
        return r;
    if (linksFrei && rechtsFrei) {
        r.Links += r.Delta / 2;
        r.Rechts += r.Delta / 2;
    } else if (linksFrei) {
        r.Links += r.Delta;
    } else if (rechtsFrei) {
        r.Rechts += r.Delta;
    } else {
        return r;
    }
    r.Aendern = true;
    return r;
}

namespace {

// The width of a verge tile of the covering layer; 0 without one.
double ortgangBreite(TVubPosition* position)
{
    const TVubKalk* kalk = position ? position->Kalk.get() : nullptr;
    return kalk && kalk->Deckbreite > 0 ? kalk->Deckbreite : 0.0;
}

} // namespace

// Works in three stages: leave early when there is nothing to fit to, settle with the user which
// sides may move, then calculate and write only the free sides. A return of 0 means that no
// overhang was touched. The answer is preset to KeineFrage, so the caller can tell an early exit
// or a skipped question from a "Nein".
double OrtgangOptimieren(TEingabeFelder& felder, double neigung, const QString& links, const QString& rechts,
                         const QString& laenge, bool linksFrei, bool rechtsFrei, bool fragen, TOrtgangAntwort* antwort)
{
    if (antwort)
        *antwort = TOrtgangAntwort::KeineFrage;
    TProjekt* projekt = NutzerProjekt();
    if (!UserSettings.poTraufeOrtgangAutomatisch || !projekt)
        return 0;
    TVubSchicht* eindeckung = projekt->GetEindeckungsSchicht();
    {
        // Whether the covering defines its laying values: a face of this pitch asks it.
        const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, projekt);
        TFlaeche probe;
        probe.Typ = ftDach;
        probe.Alpha = neigung;
        probe.CalcVerlegeParameter();
        if (!probe.VerlegeParameterDefiniert())
            return 0;
    }
    auto& w = Datenpool.Eindeckungswerte;
    // These are the values for the covering as a whole; the next call gets them together with the
    // pitch. Only the two widths are used afterwards, and both must be positive.
    double dlMin = w[0], dlMax = w[1], dbMin = w[5], dbMax = w[6];
    GetNeigungsbereichWerte(neigung, dlMin, dlMax, dbMin, dbMax);
    if (!(dbMin > 0) || !(dbMax > 0))
        return 0;

    // One field for both sides (the T building's hip side) is one overhang.
    const bool beide = !links.isEmpty() && !rechts.isEmpty() && links != rechts;
    if (beide && !(linksFrei && rechtsFrei) && fragen) {
        const bool ja = JournalMessageDlg(Translate(QStringLiteral("Sollen beide Ortgänge gleichmäßig optimiert werden?")),
                                          TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
        if (antwort)
            *antwort = ja ? TOrtgangAntwort::Ja : TOrtgangAntwort::Nein;
        // "Ja" first copies the typed overhang to the other side, so both start equal and then
        // take half of the change each. The fixed side is the typed one; with both sides fixed the
        // left text wins.
        if (ja) {
            if (!linksFrei)
                felder.SetText(rechts, felder.Text(links));
            else
                felder.SetText(links, felder.Text(rechts));
            linksFrei = rechtsFrei = true;
        } else {
            // "Nein" keeps both overhangs as typed: the other side was typed too.
            linksFrei = rechtsFrei = false;
        }
    }
    // An empty name means that the page has no such side: it counts as 0 wide and is marked as not
    // free, so nothing is written to a nameless field.
    const double l = links.isEmpty() ? 0.0 : StrToFloatAny(felder.Text(links));
    const double r = rechts.isEmpty() ? 0.0 : StrToFloatAny(felder.Text(rechts));
    linksFrei = linksFrei && !links.isEmpty();
    rechtsFrei = rechtsFrei && !rechts.isEmpty();
    const double w1 = eindeckung ? ortgangBreite(eindeckung->OrtgangLinks.get()) : 0.0;
    const double w2 = eindeckung ? ortgangBreite(eindeckung->OrtgangRechts.get()) : 0.0;
    const TOrtgangRechnung e =
        RechneOrtgaenge(StrToFloatAny(felder.Text(laenge)), l, r, w1, w2, dbMin, dbMax, linksFrei, rechtsFrei);
    if (e.Aendern) {
        // Three decimals as every field of the page shows them: "0,550", not "0,55".
        if (linksFrei)
            felder.SetText(links, Format(QStringLiteral("%.3f"), {e.Links}));
        if (rechtsFrei)
            felder.SetText(rechts, Format(QStringLiteral("%.3f"), {e.Rechts}));
    }
    return e.Deckbreite;
}

// --- rule pitch ---------------------------------------------------------------------------

int RegeldachneigungStufe(double neigung, double regel, double grenze1, double grenze2)
{
    // Expects regel >= grenze1 >= grenze2, since the first match wins. With 30, 22 and 18 a pitch
    // of 25 gives level 1, 18 gives level 2 and 17.9 gives level 3.
    if (neigung >= regel)
        return 0;
    if (neigung >= grenze1)
        return 1;
    if (neigung >= grenze2)
        return 2;
    return 3;
}

qint64 RegeldachneigungFarbe(int stufe)
{
    // Red is in the lowest byte here, so 0x0000FF is red and 0x00FFFF is red plus green.
    switch (stufe) {
    case 1: return 0x00FFFF; // yellow
    case 2: return 0xFF00FF; // fuchsia
    case 3: return 0x0000FF; // red
    default: return TEingabeFelder::KeineFarbe;
    }
}

QString RegeldachneigungText(int stufe, bool fachregel, double unterschreitung)
{
    const QString zeile1 =
        fachregel ? QStringLiteral("An der gewählten Dachfläche wurde laut Fachregel die Regeldachneigung für die "
                                   "gewählte Eindeckung\rum %0.f° unterschritten!")
                  : QStringLiteral("An der gewählten Dachfläche wurde laut Herstellerangabe die Regeldachneigung für "
                                   "die gewählte Eindeckung\rum %0f° unterschritten!");
    const QString zeile2 =
        stufe >= 3 ? QStringLiteral("Bitte beachte, daß diese Eindeckung nur noch mit wasserdichtem Unterdach\r"
                                    "verwendet werden kann!")
                   : QStringLiteral("Bitte beachte, daß zusätzliche Abdichtungsmaßnahmen erforderlich sind!");
    return Format(TranslateFormat(zeile1) + QStringLiteral("\r\r") + TranslateFormat(zeile2), {unterschreitung});
}

namespace {

// Eaves and a top edge: only then do batten rows exist.
bool hatTraufeUndOberkante(TFlaeche& flaeche)
{
    // Both edges must occur somewhere on the outline, in any order; children that are not points
    // are skipped.
    bool traufe = false, oben = false;
    for (int i = 0; i < flaeche.Count(); ++i) {
        auto* ecke = dynamic_cast<TPunkt*>(flaeche.Child(i));
        if (!ecke)
            continue;
        const TKantentyp typ = ecke->GetKantentyp();
        traufe = traufe || typ == ktTraufe;
        oben = oben || typ == ktFirst || typ == ktPult || typ == ktMansardKnick || typ == ktWandanschlussFirst
               || typ == ktBruch;
    }
    return traufe && oben;
}

} // namespace

// Colours the pitch field, warns when the pitch is too low and, if a button is named, shows there
// whether the batten spacing fits. Without a face, a project or layers, and for slate, it returns
// at once and leaves the earlier colour and picture as they are. The warning appears again on each
// call with a level above 0.
void CheckRegeldachneigung(TEingabeFelder& felder, const QString& feld, TFlaeche* flaeche, const QString& knopf)
{
    TProjekt* projekt = NutzerProjekt();
    TCADBase* aufbau = projekt ? projekt->NeueindeckungSchichten.get() : nullptr;
    if (!flaeche || !aufbau || aufbau->Count() == 0)
        return;
    // Slate has rules of its own.
    if (auto* letzte = dynamic_cast<TVubSchicht*>(aufbau->Items(aufbau->Count() - 1));
        letzte && letzte->GetSchichtDatei().toUpper().contains(QStringLiteral("SCHIEFER")))
        return;
    TVubSchicht* eindeckung = projekt->GetEindeckungsSchicht();
    // The limits below come from the pool, so the covering's data is loaded first if no file has
    // been loaded yet.
    if (eindeckung && Datenpool.GeladeneDatei.isEmpty())
        LoadPl2(eindeckung->GetSchichtDatei());

    const auto& w = Datenpool.Eindeckungswerte;
    const bool fachregel = projekt->Regeldachneigung;
    // The trade rule and the manufacturer each have their own rule pitch; the two lower limits are
    // shared.
    const double regel = fachregel ? w[7] : w[2];
    const double p = flaeche->Alpha;
    const int stufe = RegeldachneigungStufe(p, regel, w[3], w[4]);
    felder.SetFarbe(feld, RegeldachneigungFarbe(stufe));
    if (stufe > 0 && RegeldachneigungWarnung)
        RegeldachneigungWarnung(QString::fromLatin1(RegeldachneigungSchluessel),
                                RegeldachneigungText(stufe, fachregel, regel - p));

    if (knopf.isEmpty())
        return;
    // BildKeines is written too, so a picture from an earlier face disappears when this one has no
    // batten rows or CalcReihen gives a negative count.
    TEingabeFelder::TBild bild = TEingabeFelder::BildKeines;
    if (hatTraufeUndOberkante(*flaeche)) {
        // The face's laying values from the user's covering, not the preview's empty project.
        const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, projekt);
        flaeche->CalcVerlegeParameter();
        if (const int reihen = flaeche->CalcReihen(); reihen >= 0) {
            const auto& v = flaeche->VerlegeParameter;
            // The spacing the rows need; the face itself falls back to the
            // range's mean when it lies outside.
            double a = flaeche->Lattabstand;
            // The rows share the rafter length left after v[0] and v[1]: 6.0 less 0.4 in 17 rows
            // makes 5.6 / 16 = 0.35. At least two rows are needed, or the divisor would be 0.
            if (flaeche->Count() >= 4 && reihen > 1)
                a = (flaeche->GetSparrenlaenge() - v[1] - v[0]) / (reihen - 1);
            // The small tolerance keeps a spacing that lies exactly on a limit from failing
            // through rounding.
            bild = a >= v[6] - 1e-9 && a <= v[7] + 1e-9 ? TEingabeFelder::BildOk : TEingabeFelder::BildNichtOk;
        }
    }
    felder.SetBild(knopf, bild);
}

void DachpruefungenAnmelden(TDachrechner& rechner, TEingabeFelder& felder)
{
    // Both hooks hold a reference to felder, so the fields must live as long as the calculator may
    // call them.
    rechner.RegeldachneigungPruefen = [&felder](const QString& feld, TFlaeche* flaeche, const QString& knopf) {
        // The picture sits on the pitch field's own calculator button; the
        // calculators name the face's row of the page table, whose button
        // numbers are not the pages' buttons.
        const int tag = knopf.isEmpty() ? 0 : NeigungsrechnerKnopfTag(feld);
        CheckRegeldachneigung(felder, feld, flaeche, tag > 0 ? QStringLiteral("Button%1").arg(tag) : QString());
    };
    rechner.OrtgaengeOptimieren = [&felder](const QString& neigung, const QString& links, const QString& rechts,
                                            const QString& laenge, bool linksFrei, bool rechtsFrei, bool fragen) {
        // The calculator needs only the answer, to decide which overhangs to keep; the fitted
        // values are already in the fields by then.
        TOrtgangAntwort antwort = TOrtgangAntwort::KeineFrage;
        OrtgangOptimieren(felder, StrToFloatAny(felder.Text(neigung)), links, rechts, laenge, linksFrei, rechtsFrei,
                          fragen, &antwort);
        return antwort;
    };
}
