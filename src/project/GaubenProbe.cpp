/*
 * Tries a dormer on the roof face last clicked and decides whether it can stand there. A click
 * goes through GaubeAufFlaecheKlicken, which records building index, face index and point in the
 * state shared through GaubenLive, builds the dormer on the face, places it and checks first its
 * edges, then its walls. The live trial finds the same face in a fresh project clone by those two
 * indices and keeps its result under a text key. During both, AktuellesProjekt points to the
 * clone. A dormer moved alone takes another path: GaubeVorher has to run before the move,
 * GaubeVersetztPruefen after it.
 */
#include "project/GaubenProbe.h"

#include "building/Dachfenster.h"
#include "building/Kamin.h"
#include "cad/Flaeche.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"
#include "project/Projekt.h"

#include <cmath>

namespace {

// False for null too, so callers can pass a child or a failed cast without checking it first.
bool IstDachflaeche(const TCADBase* obj)
{
    auto* f = dynamic_cast<const TFlaeche*>(obj);
    return f && f->Typ == ftDach;
}

// Only pitches of a real main roof are stored or used.
bool GueltigeNeigung(double neigung, double rand)
{
    // Both bounds are exclusive: with rand 0.5 a pitch of 0.6 passes while 0.5 and 89.5 fail; with
    // rand 0 just the flat 0 and the vertical 90 drop out at the ends.
    return neigung > rand && neigung < 90.0 - rand;
}

QString Zahl(double wert)
{
    // Fixed six decimals make equal inputs give equal text in the key; 1.0 and 1.0000001 both
    // become 1.000000.
    return QString::number(wert, 'f', 6);
}

// The face clicked last, in the given project, or none.
TFlaeche* KlickFlaecheIn(TProjekt& projekt)
{
    const TGaubenLiveZustand& z = GaubenLive();
    // The indices were taken from an earlier state of the project, which may have fewer buildings
    // or faces by now, so both are checked against the counts at hand.
    if (z.KlickHaus < 0 || z.KlickHaus >= projekt.Count())
        return nullptr;
    TCADBase* haus = projekt.Child(z.KlickHaus);
    if (!haus || z.KlickFlaeche < 0 || z.KlickFlaeche >= haus->Count())
        return nullptr;
    TCADBase* kind = haus->Child(z.KlickFlaeche);
    // The check has already proved the type and ruled out null, which is what permits the
    // static_cast.
    return IstDachflaeche(kind) ? static_cast<TFlaeche*>(kind) : nullptr;
}

// The dormer's walls that do not stand, seen from above, on the house of
// the face: a cheek beyond the gable wall stands on the overhang with
// nothing below it. A wall on the house's wall line stands on it. Without
// a footprint of the house nothing is counted.
int WaendeAusserhalb(TGaube& gaube, TDach* haus)
{
    TFlaeche* grundriss = haus ? haus->GetGrundriss() : nullptr;
    // boden only tells whether there is a usable footprint: at least three corners and a first
    // point that exists.
    const TPunkt* boden = grundriss && grundriss->Count() >= 3 ? grundriss->Punkt(0) : nullptr;
    if (!boden)
        return 0;
    int ausserhalb = 0;
    for (int i = 0; i < gaube.Count(); ++i) {
        auto* wand = dynamic_cast<TFlaeche*>(gaube.Child(i));
        if (!wand || wand->Typ != ftWand)
            continue;
        bool draussen = false;
        // One corner outside is enough, and the loop stops there. A cheek with two corners outside
        // and a front wall with one therefore count as 2 walls, not 3 corners.
        for (int k = 0; k < wand->Count() && !draussen; ++k)
            if (const TPunkt* p = wand->Punkt(k))
                draussen = !grundriss->PunktInFlaeche(AufGrundriss(*grundriss, p->GetPosition()), false);
        ausserhalb += draussen;
    }
    return ausserhalb;
}

void Verschneiden(TProjekt& projekt)
{
    // Only SchneideModus 0 intersects the project here; with any other value it is just refreshed.
    if (projekt.SchneideModus == 0)
        projekt.Verschneiden();
    else
        projekt.Refresh();
}

} // namespace

void TGaubenLiveZustand::ProbeVerwerfen()
{
    // Drops the result but leaves the click and ProbeSchluessel alone. GaubenProbeAktualisieren
    // relies on that: the key of a failed trial has to survive this call.
    ProbeFlaechen.reset();
    ProbeDachflaeche.reset();
    ProbeTreffer.clear();
    ProbeFehlend = -1;
}

TGaubenLiveZustand& GaubenLive()
{
    static TGaubenLiveZustand zustand;
    return zustand;
}

double GetHauptdachNeigung(QString& quelle)
{
    quelle.clear();
    const TGaubenLiveZustand& z = GaubenLive();
    // A KlickNeigung of 0, meaning no click yet, fails this test and leads on to the search
    // through the project.
    if (GueltigeNeigung(z.KlickNeigung, 0)) {
        quelle = QString::fromUtf8("angeklickte Dachfläche");
        return z.KlickNeigung;
    }
    if (!AktuellesProjekt)
        return 0;
    for (int i = 0; i < AktuellesProjekt->Count(); ++i) {
        TCADBase* haus = AktuellesProjekt->Child(i);
        auto* dach = dynamic_cast<TDach*>(haus);
        // Dormers, chimneys and roof windows are passed over so that their pitch is not taken for
        // that of the main roof.
        if (!dach || dynamic_cast<TGaube*>(haus) || dynamic_cast<TKamin*>(haus)
            || dynamic_cast<TDachFenster*>(haus) || dynamic_cast<TDachfensterKombination*>(haus))
            continue;
        for (int k = 0; k < haus->Count(); ++k) {
            auto* f = dynamic_cast<TFlaeche*>(haus->Child(k));
            // The margin of 0.5 degrees is stricter than for a clicked face: a face at 0.3 degrees
            // is skipped here but accepted after a click.
            if (!IstDachflaeche(f) || !GueltigeNeigung(f->Alpha, 0.5))
                continue;
            quelle = Format(QString::fromUtf8("angenommen: erste Dachfläche von %s, genau erst nach Klick auf die Dachfläche"),
                            {dach->Name});
            return f->Alpha;
        }
    }
    return 0;
}

QString GaubenProbeSchluessel(const TGaube& gaube)
{
    const TGaubenLiveZustand& z = GaubenLive();
    QString s = gaube.ClassName();
    // The serial number, not the address: a new project may reuse a freed one's address.
    if (AktuellesProjekt)
        s += QStringLiteral("|%1|%2").arg(AktuellesProjekt->Seriennummer).arg(AktuellesProjekt->Count());
    s += QStringLiteral("|%1|%2|%3|%4|%5")
             .arg(z.KlickHaus)
             .arg(z.KlickFlaeche)
             .arg(Zahl(z.KlickPunkt.X), Zahl(z.KlickPunkt.Y), Zahl(z.KlickPunkt.Z));
    // The separator keeps neighbouring values apart, and the order of WerteArray is part of the
    // key.
    for (double w : gaube.WerteArray)
        s += QLatin1Char('|') + Zahl(w);
    return s;
}

std::unique_ptr<TGaube> GaubeFuerFlaeche(const TGaube& vorlage, TFlaeche* flaeche)
{
    std::unique_ptr<TGaube> d(static_cast<TGaube*>(const_cast<TGaube&>(vorlage).Clone()));
    // The face is bound before KalkDach runs, and the areas, reference points and securing areas
    // copied from the template are cleared, so that the build starts from an empty dormer.
    d->FesteDachflaeche = flaeche;
    d->Traufflaeche = flaeche;
    d->FestZugeordnet = true;
    d->Clear();
    d->Bezugspunkte->Clear();
    d->Sicherungsflaechen->Clear();
    // KalkDach gets pointers to these cells. They are a local copy, so the template's values stay
    // as they are, and the vector must not be resized while refs is in use.
    std::vector<double> zellen = vorlage.WerteArray;
    TWerteArray refs;
    for (double& w : zellen)
        refs.push_back(&w);
    TStandardDachKalkRec ergebnis;
    d->KalkDach(ergebnis, refs, false);
    // A build that reports success but leaves no areas counts as failed as well.
    if (ergebnis.Status != 0 || d->Count() == 0)
        return nullptr;
    d->SaveOriginalFlaechen();
    d->BackupOriginalFlaechen();
    return d;
}

void GaubeAnPunktSetzen(TGaube* gaube, TCADBase& projekt, const RPunkt& w)
{
    // With the reference point at (2, 3) and w at (5, 7) the dormer shifts by (3, 4); its height
    // is left to the placing below.
    gaube->Verschieben(w.X - gaube->RefPoint->X, w.Y - gaube->RefPoint->Y, 0);
    // From here the dormer belongs to the project; both callers release their unique_ptr before
    // the call.
    projekt.Add(gaube);
    gaube->Gaubenpunkt->SetPosition(w);
    // The click decides where it stands; a dormer held at its distance from
    // the wall keeps the distance of that place.
    gaube->PlatziereAnOrt();
}

bool PlatziereGaubeProbeweise(TGaube& gaube)
{
    TGaubenLiveZustand& z = GaubenLive();
    // Clearing first means that each early return below leaves ProbeFehlend at -1, with nothing
    // left over from an earlier trial.
    z.ProbeVerwerfen();
    if (!z.KlickGueltig || !AktuellesProjekt || z.KlickHaus < 0 || z.KlickHaus >= AktuellesProjekt->Count())
        return false;
    std::unique_ptr<TProjekt> klon(static_cast<TProjekt*>(AktuellesProjekt->Clone()));
    // Declared after klon, so the real project is current again before the clone is destroyed.
    const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, klon.get());
    TFlaeche* flaeche = KlickFlaecheIn(*klon);
    if (!flaeche)
        return false;
    std::unique_ptr<TGaube> probe = GaubeFuerFlaeche(gaube, flaeche);
    if (!probe)
        return false;
    TGaube* gesetzt = probe.release();
    GaubeAnPunktSetzen(gesetzt, *klon, z.KlickPunkt);
    // Missing edges do not make the trial fail: with 2 edges off the face ProbeFehlend is 2 and
    // the result is kept for display. Only a negative count means there is none.
    z.ProbeFehlend = gesetzt->GetKantenTrefferFlaeche(flaeche, z.ProbeTreffer);
    if (z.ProbeFehlend < 0) {
        z.ProbeVerwerfen();
        return false;
    }
    // The clone and the dormer in it end with this function, so the areas to be shown are cloned
    // once more into the shared state.
    z.ProbeFlaechen = std::make_unique<TCADBase>();
    for (int i = 0; i < gesetzt->Count(); ++i)
        if (TCADBase* f = gesetzt->Child(i))
            z.ProbeFlaechen->Add(f->Clone());
    z.ProbeDachflaeche.reset(static_cast<TFlaeche*>(flaeche->Clone()));
    return true;
}

bool GaubenProbeAktualisieren(TGaube& gaube)
{
    TGaubenLiveZustand& z = GaubenLive();
    const QString schluessel = GaubenProbeSchluessel(gaube);
    if (schluessel != z.ProbeSchluessel) {
        // Stored also when the trial fails, so the same input is not tried again.
        z.ProbeSchluessel = schluessel;
        PlatziereGaubeProbeweise(gaube);
    }
    // Holds for a fresh trial and a remembered one alike, since a failed trial leaves -1 behind.
    return z.ProbeFehlend >= 0;
}

QString GaubeAbgelehntText(int fehlend, int kanten)
{
    return Format(QString::fromUtf8("Die Gaube wird nicht gesetzt: %d von %d Gaubenkanten treffen die angeklickte "
                                    "Dachfläche nicht (sie laufen über den First oder einen Grat hinaus)."),
                  {fehlend, kanten})
           + QStringLiteral("\r\r")
           + QString::fromUtf8("Gaubenneigung, Höhe der Traufe über der Dachfläche oder Ausstellung verringern - "
                               "oder die Gaube weiter vom Grat entfernt setzen.")
           + QStringLiteral("\r")
           + QString::fromUtf8("Die Ansichten \"von links\" und \"Prüfung 3D\" der Gaubenvorschau zeigen die "
                               "Schnittpunkte.");
}

QString GaubeAusserhalbText()
{
    return QString::fromUtf8("Die Gaube wird nicht gesetzt: sie reicht über die Giebelwand des Hauses hinaus, ihre "
                             "Wände stünden dort auf dem Dachüberstand statt auf dem Haus.")
           + QStringLiteral("\r\r")
           + QString::fromUtf8("Die Gaube weiter von der Giebelwand entfernt setzen oder schmaler eingeben.");
}

namespace {

TFlaeche* flaecheUnter(TGaube& gaube)
{
    // When several faces lie under the dormer, the first one listed stands for it.
    const std::vector<TFlaeche*> unter = gaube.SammleDachflaechenUnterGaube(false, 100);
    return unter.empty() ? nullptr : unter.front();
}

std::vector<std::vector<RPunkt>> eckenVon(TCADBase& liste)
{
    // Positions are copied, so they keep the old place once the dormer moves. Children that are
    // not areas are left out, hence an index here need not match the index in the list.
    std::vector<std::vector<RPunkt>> ecken;
    for (int i = 0; i < liste.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(liste.Child(i))) {
            ecken.emplace_back();
            for (int k = 0; k < f->Count(); ++k)
                if (const TPunkt* p = f->Punkt(k))
                    ecken.back().push_back(p->GetPosition());
        }
    return ecken;
}

} // namespace

TGaubeVorher GaubeVorher(TGaube& gaube)
{
    // The face is kept as a plain pointer and later only compared, so both calls must see the same
    // project objects.
    return {GaubenstandVon(gaube), flaecheUnter(gaube), eckenVon(*gaube.OriginalFlaechen)};
}

QString GaubeVersetztPruefen(TGaube& gaube, const TGaubeVorher& vorher, double dx, double dy, double& entlang)
{
    const QString nicht = QString::fromUtf8("Die Gaube wird nicht verschoben: ");
    // Refusals before the distance is worked out leave entlang at 0.
    entlang = 0;
    TFlaeche* flaeche = flaecheUnter(gaube);
    // No face, no current project and a face whose parent is not a TDach all end in the same
    // refusal.
    TDach* haus = flaeche && AktuellesProjekt ? dynamic_cast<TDach*>(AktuellesProjekt->FindParent(flaeche)) : nullptr;
    if (!haus)
        return nicht + QString::fromUtf8("dort stünde sie auf keiner Dachfläche, sie ginge über die Traufe oder den "
                                         "Ortgang hinaus.");
    if (TGaube::HasKantenPruefung(&gaube)) {
        TGaubenKantenTrefferArray treffer;
        if (const int fehlend = gaube.GetKantenTrefferFlaeche(flaeche, treffer); fehlend > 0)
            return nicht + Format(QString::fromUtf8("dort träfen %d von %d Gaubenkanten die Dachfläche nicht (sie "
                                                    "liefen über den First oder einen Grat hinaus)."),
                                  {fehlend, int(treffer.size())});
    }
    if (WaendeAusserhalb(gaube, haus) > 0)
        return nicht + QString::fromUtf8("dort reichte sie über die Giebelwand des Hauses hinaus, ihre Wände "
                                         "stünden auf dem Dachüberstand statt auf dem Haus.");
    const TGaubenstand jetzt = GaubenstandVon(gaube);
    // Without a valid stand before and after there is nothing to compare, so the move is accepted
    // with the full typed length.
    if (!vorher.Stand.Gueltig || !jetzt.Gueltig) {
        entlang = std::hypot(dx, dy);
        return {};
    }
    // On the same face the dormer is fitted as it was, only moved.
    const RPunkt weg{jetzt.A.X - vorher.Stand.A.X, jetzt.A.Y - vorher.Stand.A.Y, jetzt.A.Z - vorher.Stand.A.Z};
    // On another face the fit may differ, so the shape is compared only when the face is the same
    // one.
    if (flaeche == vorher.Flaeche) {
        const std::vector<std::vector<RPunkt>> koerper = eckenVon(*gaube.OriginalFlaechen);
        bool gleich = koerper.size() == vorher.Koerper.size();
        for (size_t i = 0; gleich && i < koerper.size(); ++i) {
            gleich = koerper[i].size() == vorher.Koerper[i].size();
            for (size_t k = 0; gleich && k < koerper[i].size(); ++k) {
                const RPunkt& a = vorher.Koerper[i][k];
                // Each corner must be its old position plus weg to within 1e-4: with weg (0.5, 0,
                // 0) a corner at (1, 2, 3) has to be found at (1.5, 2, 3). Number and order of
                // areas and corners must match too.
                gleich = CalcAbstand(koerper[i][k], {a.X + weg.X, a.Y + weg.Y, a.Z + weg.Z}) < 1e-4;
            }
        }
        if (!gleich)
            return nicht + QString::fromUtf8("dort reichte sie über einen Grat, eine Kehle oder den First in eine "
                                             "andere Dachfläche hinein.");
    }
    // Typed to the millimetre.
    constexpr double Genau = 1e-3;
    // Typed (3, 4) and moved (3, 4) gives 5. If the wall allowed only (3, 0), the difference of 4
    // exceeds Genau and entlang is the 3 really travelled.
    entlang = std::hypot(dx - weg.X, dy - weg.Y) <= Genau ? std::hypot(dx, dy) : std::hypot(weg.X, weg.Y);
    // Typed (0, 2) with no movement is refused; a typed offset of zero is not, as nothing was
    // asked for.
    if (entlang <= Genau && std::hypot(dx, dy) > Genau)
        return nicht + QString::fromUtf8("ihre Front steht an der Hauswand, sie lässt sich nur entlang der Wand "
                                         "verschieben, nicht die Dachfläche hinauf oder hinunter.");
    return {};
}

QString GaubeNurEntlangText(double entlang)
{
    return Format(QString::fromUtf8("Die Front der Gaube steht an der Hauswand: die Gaube ist nur entlang der Wand "
                                    "verschoben worden, um %.3f m."),
                  {entlang});
}

TGaubenKlick GaubeAufFlaecheKlicken(const TGaube& vorlage, std::unique_ptr<TProjekt> klon, TFlaeche* flaeche,
                                     const RPunkt& w)
{
    TGaubenKlick ergebnis;
    TGaubenLiveZustand& z = GaubenLive();
    if (!klon || !flaeche)
        return ergebnis;
    // Stored before anything can be refused, so GetHauptdachNeigung can use the pitch even when
    // the dormer does not fit. A flat or vertical face leaves the earlier pitch in place.
    if (IstDachflaeche(flaeche) && GueltigeNeigung(flaeche->Alpha, 0))
        z.KlickNeigung = flaeche->Alpha;
    const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, klon.get());

    // Invalid until both indices are found; a face that does not belong to klon leaves no valid
    // click behind.
    z.KlickGueltig = false;
    TCADBase* haus = klon->FindParent(flaeche);
    const int hausIndex = haus ? klon->IndexOf(haus) : -1;
    if (hausIndex >= 0) {
        z.KlickHaus = hausIndex;
        z.KlickFlaeche = haus->IndexOf(flaeche);
        z.KlickPunkt = w;
        z.KlickGueltig = z.KlickFlaeche >= 0;
    }
    // A key is never empty, so clearing it makes the next GaubenProbeAktualisieren run a new trial
    // even for the same point and values.
    z.ProbeSchluessel.clear();

    std::unique_ptr<TGaube> gaube = GaubeFuerFlaeche(vorlage, flaeche);
    if (!gaube)
        return ergebnis;
    // On the refusals below the dormer goes down with klon, which this function owns, and the
    // result keeps only the counts.
    TGaube* gesetzt = gaube.release();
    GaubeAnPunktSetzen(gesetzt, *klon, w);
    if (TGaube::HasKantenPruefung(gesetzt)) {
        TGaubenKantenTrefferArray treffer;
        const int n = gesetzt->GetKantenTrefferFlaeche(flaeche, treffer);
        ergebnis.Kanten = int(treffer.size());
        if (n > 0) {
            ergebnis.Fehlend = n;
            return ergebnis;
        }
    }
    ergebnis.Ausserhalb = WaendeAusserhalb(*gesetzt, dynamic_cast<TDach*>(haus));
    if (ergebnis.Ausserhalb > 0)
        return ergebnis;
    // Position and turn are read before the intersection runs, from the dormer as it was placed.
    ergebnis.Position = gesetzt->RefPoint->GetPosition();
    if (auto* erste = dynamic_cast<TFlaeche*>(gesetzt->Child(0)))
        ergebnis.Drehung = erste->Gamma;
    Verschneiden(*klon);
    ergebnis.Gesetzt = true;
    // A plain pointer into the project handed over next; it is valid only as long as the receiver
    // keeps that project.
    ergebnis.Gaube = gesetzt;
    ergebnis.Projekt = std::move(klon);
    return ergebnis;
}

TGaubenKlick GaubeAnGemerkteStelle(const TGaube& vorlage, TProjekt& projekt)
{
    const TGaubenLiveZustand& z = GaubenLive();
    if (!z.KlickGueltig)
        return {};
    std::unique_ptr<TProjekt> klon(static_cast<TProjekt*>(projekt.Clone()));
    klon->SetSelected(false);
    // The face has to come from this clone, not from projekt, because the call below looks it up
    // among klon's children. Moving the unique_ptr leaves the object and this pointer in place.
    TFlaeche* flaeche = KlickFlaecheIn(*klon);
    if (!flaeche)
        return {};
    // A copy, because the call takes w by reference and writes KlickPunkt itself.
    const RPunkt w = z.KlickPunkt;
    return GaubeAufFlaecheKlicken(vorlage, std::move(klon), flaeche, w);
}
