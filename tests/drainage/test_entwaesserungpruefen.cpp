// The flat-roof drainage check on a roof built from the 10 × 10 m template:
// the input collected from the model, the fingerprint, the check with its
// status and release, the partition at movement joints and the gutter proof
// of the eaves edges.
#include "E3TestSupport.h"
#include "FDTestSupport.h"

#include "building/StdFlachdach.h"
#include "cad/Flachdachwand.h"
#include "cad/Tiefpunktmarke.h"
#include "flatroof/entwaesserungpruefenu.h"
#include "roofparts/Durchdringung.h"
#include "roofparts/Flachdachsystem.h"
#include "roofparts/Lichtkuppel.h"
#include "roofparts/Notueberlauf.h"

#include <array>
#include <cmath>

using namespace cadtest;

namespace {

// Order matters in this setup. An overflow is placed along a wall while that wall is still a
// parapet, and Loesen then rebuilds the area with the final wall types. Whatever reads flaeche has
// to come after that call, because the old area is gone by then.
TEST_F(Entwaesserung, TheInputCollectsEveryPartOfTheArea)
{
    // Parapets along x = 0 and x = max, the Ortgang along y = max, the eaves
    // along y = 0. The Ortgang overflow is placed while its wall is a
    // parapet; then that wall becomes the Ortgang.
    Dach();
    UeberlaufBei(5, y1, {1, 0, 0});
    Loesen({fdwtAttika, fdwtOrtgang, fdwtAttika, fdwtTraufe});
    // This overflow stands free in the middle of the area, away from every edge. It shows that an
    // overflow without a parapet still counts, whereas one at an Ortgang does not.
    auto* frei = new TNotueberlauf(100);
    frei->Verschieben(2, 7, flaeche->GetPunkt(0)->Z);
    dach->GetDachsystemteile()->Add(frei);
    UeberlaufBei(x0, 5, {0, 1, 0}); // at the parapet along x = 0
    Gully(5, 5);
    // The two gullies outside the outline bracket the catch distance: 0,04 m is still collected,
    // 0,2 m is not. Only two of the three gullies may therefore appear in the input.
    Gully(x1 + 0.04, 3); // 0,04 m outside the outline
    Gully(x1 + 0.2, 3);  // outside, and placed on no area
    Linie(new TFlachdachTieflinie(100), 2, 2, 8, 2);
    Linie(new TFlachdachBewegungsfuge(100), 5, 1, 5, 9);
    auto* lk = new TLichtkuppel(1000);
    lk->Verschieben(7, 7, flaeche->GetPunkt(0)->Z);
    dach->GetDachsystemteile()->Add(lk);
    auto* dd = new TDurchdringung(160);
    dd->Form = dfRund;
    dd->Width = 0.16;
    dd->Verschieben(3, 7, flaeche->GetPunkt(0)->Z);
    dach->GetDachsystemteile()->Add(dd);

    const TE3Eingabe e = Eingabe(true);
    ASSERT_TRUE(e.Gueltig) << e.Fehlertext.toStdString();
    EXPECT_EQ(e.Flachdach, dach);
    // The sizes are checked with ASSERT because the lines below index into the lists; a wrong size
    // has to end the test before an element is read that does not exist.
    ASSERT_EQ(e.Gullys.size(), 2u);
    EXPECT_EQ(e.Gullys[0].Name, U("Gully 1 (5,00; 5,00)"));
    EXPECT_EQ(e.Gullys[1].Name, QStringLiteral("Gully 2 (") + FDFloatToStr(x1 + 0.04, 2) + QStringLiteral("; 3,00)"));
    // Overflows at a wall that is no parapet go into a list of their own and take no number. The
    // counted ones are therefore numbered 1 and 2 without a gap, although the Ortgang overflow was
    // placed first.
    ASSERT_EQ(e.NotueberlaeufeOhneAttika.size(), 1u);
    EXPECT_TRUE(e.NotueberlaeufeOhneAttika[0].Name.startsWith(U("Notüberlauf (")))
        << e.NotueberlaeufeOhneAttika[0].Name.toStdString();
    EXPECT_EQ(e.NotueberlaeufeOhneAttika[0].Wandtyp, fdwtOrtgang);
    ASSERT_EQ(e.Notueberlaeufe.size(), 2u) << "the free one and the one at the parapet count";
    EXPECT_EQ(e.Notueberlaeufe[0].Name, U("Notüberlauf 1 (2,00; 7,00)"));
    EXPECT_FALSE(e.Notueberlaeufe[0].AnAttika);
    EXPECT_TRUE(e.Notueberlaeufe[1].Name.startsWith(U("Notüberlauf 2 (")));
    EXPECT_TRUE(e.Notueberlaeufe[1].AnAttika);
    EXPECT_TRUE(e.Notueberlaeufe[1].HatWand);
    EXPECT_NEAR(e.Notueberlaeufe[1].Breite, 0.3, 1e-12);
    ASSERT_EQ(e.Kehlen.size(), 1u);
    EXPECT_EQ(e.Kehlen[0].Bezeichnung, QStringLiteral("Kehle 1"));
    ASSERT_EQ(e.Bewegungsfugen.size(), 1u);
    EXPECT_EQ(e.Bewegungsfugen[0].Bezeichnung, QStringLiteral("Bewegungsfuge 1"));
    EXPECT_EQ(e.Waende.size(), 4u) << "the parapet bodies' faces are no walls of the record";
    ASSERT_EQ(e.Traufkanten.size(), 1u);
    const TE3Traufkante& t = e.Traufkanten[0];
    EXPECT_EQ(t.Linie.Bezeichnung, QStringLiteral("Traufe 1"));
    EXPECT_NEAR(t.Linie.Y1, 0, 1e-9);
    EXPECT_NEAR(t.Linie.Y2, 0, 1e-9);
    EXPECT_TRUE(t.HatTraufwand);
    // Type 0 is the half-round gutter, and the size is an index rather than a dimension: 2 stands
    // for the 6-part gutter of nominal size 333.
    EXPECT_EQ(t.RinnenTyp, 0);
    EXPECT_EQ(t.RinnenGroesse, 2);
    EXPECT_EQ(E3RinnenText(e, 0), U("Rinne halbrund, 6-teilig = Nennmaß 333"));
    ASSERT_EQ(e.Durchdringungen.size(), 1u);
    EXPECT_EQ(e.Durchdringungen[0].Name, QStringLiteral("Durchdringung 1"));
    // A round penetration is kept as a single outline point plus a radius, so the width of 0,16 m
    // becomes a radius of 0,08 m.
    EXPECT_NEAR(e.Durchdringungen[0].Radius, 0.08, 1e-12);
    EXPECT_EQ(e.Durchdringungen[0].Umriss.size(), 1u);
    // The dome lands either in the list or in the counter of domes without a cut-out. The sum
    // holds in both cases, so the test only demands that it is not lost or counted twice.
    EXPECT_EQ(e.Lichtkuppeln.size() + size_t(e.AnzahlLKOhneAussparung), 1u);

    // The flag decides whether penetrations and domes are collected. Without it the lists and the
    // counter stay empty, even though the parts are still on the roof.
    const TE3Eingabe ohne = Eingabe(false);
    EXPECT_TRUE(ohne.Durchdringungen.empty());
    EXPECT_TRUE(ohne.Lichtkuppeln.empty());
    EXPECT_EQ(ohne.AnzahlLKOhneAussparung, 0);
}

// Each refusal has its own text, and the same input object is reused throughout, so every call
// must also overwrite what the call before it left there.
TEST_F(Entwaesserung, OnlyAFlatRoofAreaGivesAnInput)
{
    Dach();
    TE3Eingabe e;
    GetE3Eingabe(e, dach->Wand(0), false);
    EXPECT_FALSE(e.Gueltig);
    EXPECT_EQ(e.Fehlertext, U("keine Flachdachfläche gewählt"));
    GetE3Eingabe(e, nullptr, false);
    EXPECT_EQ(e.Fehlertext, U("keine Flachdachfläche gewählt"));
    auto* steil = new TDach;
    projekt->Add(steil);
    // The same triangle is refused for two different reasons: first because its type is a pitched
    // roof area, then, with the flat roof type, because its parent is no flat roof.
    TFlaeche* f = MakeFlaeche({{0, 0}, {4, 0}, {4, 3}});
    f->Typ = ftDach;
    steil->Add(f);
    GetE3Eingabe(e, f, false);
    EXPECT_EQ(e.Fehlertext, U("keine Flachdachfläche gewählt"));
    f->Typ = ftFlachdach;
    GetE3Eingabe(e, f, false);
    EXPECT_EQ(e.Fehlertext, U("die Fläche gehört zu keinem Flachdach"));
    AktuellesProjekt = nullptr;
    GetE3Eingabe(e, flaeche, false);
    EXPECT_EQ(e.Fehlertext, QStringLiteral("kein Projekt"));
    // The area is entered even when the input is refused for want of a project, so a caller can
    // still tell which area the error belongs to.
    EXPECT_EQ(e.Flachdachflaeche, flaeche);
}

// The fingerprint is a text with one line per part, numbers written with six decimals and lines
// ended by CR LF. Two inputs count as the same state exactly when these texts are equal, so its
// format is fixed here down to the character.
TEST_F(Entwaesserung, TheFingerprintFollowsWhatTheCheckDependsOn)
{
    TGully* g = Freigegeben();
    const TE3Eingabe e = Eingabe();
    const QString f = E3Fingerabdruck(e);
    EXPECT_TRUE(f.startsWith(QStringLiteral("E3/1\r\nP 300,000000 500,000000 1,000000 1,000000 0,100000\r\nK ")))
        << f.toStdString();
    EXPECT_TRUE(f.endsWith(QStringLiteral("\r\n")));
    EXPECT_FALSE(f.contains(QStringLiteral("-0,000000")));
    // The leading line break anchors the search at the start of a line, so that the G must be the
    // line's own letter and not part of another entry.
    EXPECT_TRUE(f.contains(QStringLiteral("\r\nG ") + FDFloatToStr(mx(), 6) + QLatin1Char(',') + FDFloatToStr(my(), 6) +
                           QStringLiteral(" 10,000000 0,035000 0 0,320000 1\r\n")))
        << f.toStdString();
    EXPECT_TRUE(f.contains(QStringLiteral("\r\nW 0\r\nW 0\r\nW 0\r\nW 0\r\n")));

    TE3Eingabe umbenannt = e;
    umbenannt.Gullys[0].Name = QStringLiteral("Hofablauf");
    umbenannt.PlattenLaenge = 1.2;
    EXPECT_EQ(E3Fingerabdruck(umbenannt), f) << "names and boards do not count";

    // One millimetre shows up in the third decimal and must change the text. The move back leaves
    // an offset of 0,0000004 m, less than half of the last written decimal, so the text is the old
    // one again.
    g->Verschieben(0.001, 0, 0);
    EXPECT_NE(E3Fingerabdruck(Eingabe()), f);
    g->Verschieben(-0.001 + 0.0000004, 0, 0);
    EXPECT_EQ(E3Fingerabdruck(Eingabe()), f) << "six decimals";

    TE3Eingabe negativ = e;
    // A value of -0,0000001 rounds to zero but would keep its minus sign when printed. The sign
    // has to be dropped, or the same geometry could give two different fingerprints.
    negativ.Kontur[0].X = -0.0000001;
    EXPECT_FALSE(E3Fingerabdruck(negativ).contains(QStringLiteral("-0,000000")));
}

// The release is not a flag that a change clears. The query compares the fingerprint of the
// current state with the one stored by the check, which is why going back to the checked state
// brings the release back without a new check.
TEST_F(Entwaesserung, APassedCheckReleasesUntilSomethingThatMattersChanges)
{
    TGully* g = Freigegeben();
    TE3Ergebnis r = Pruefen();
    EXPECT_EQ(r.Status, e3Bestanden) << Texte(protokoll, fmWarnung).join(QLatin1Char('\n')).toStdString()
                                     << Texte(protokoll, fmFehler).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.TeilBGerechnet);
    EXPECT_TRUE(r.TeilB.Freigegeben);
    EXPECT_TRUE(r.Freigegeben);
    EXPECT_EQ(r.AnzahlTeilflaechen, 1);
    EXPECT_TRUE(IsGefaelledaemmungFreigegeben(flaeche));

    g->Verschieben(0.001, 0, 0);
    EXPECT_FALSE(IsGefaelledaemmungFreigegeben(flaeche));
    g->Verschieben(-0.001, 0, 0);
    EXPECT_TRUE(IsGefaelledaemmungFreigegeben(flaeche)) << "back in the checked state";
    projekt->Regenspende5_5 = 301;
    EXPECT_FALSE(IsGefaelledaemmungFreigegeben(flaeche));
    projekt->Regenspende5_5 = 300;
    EXPECT_TRUE(IsGefaelledaemmungFreigegeben(flaeche));
    projekt->PlattenLaenge = 1.2;
    EXPECT_TRUE(IsGefaelledaemmungFreigegeben(flaeche)) << "the board system is no part of it";

    // A missing r(5,5) fails the check and withdraws the release.
    projekt->Regenspende5_5 = 0;
    // A failed check replaces the stored result.
    r = Pruefen();
    EXPECT_EQ(r.Status, e3Fehler);
    EXPECT_FALSE(r.Freigegeben);
    EXPECT_TRUE(protokoll.HasMeldung(fmFehler, U("Pflichtangabe fehlt: Regenspende r(5,5)")));
    projekt->Regenspende5_5 = 300;
    // Restoring the rainfall is not enough this time: the last check failed and took the release
    // with it, so only another passing check can grant one. Compare the change from 301 back to
    // 300 above, where no check ran in between.
    EXPECT_FALSE(IsGefaelledaemmungFreigegeben(flaeche));
    EXPECT_FALSE(IsGefaelledaemmungFreigegeben(nullptr));
}

// Stamps are tied to the serial number of an object, since an address can be handed out again
// after the object is freed.
TEST_F(Entwaesserung, ANewAreaWhereAFreedOneWasInheritsNoRelease)
{
    Freigegeben();
    ASSERT_TRUE(Pruefen().Freigegeben);
    // The number has to be copied now, because the next Loesen frees the area it belongs to.
    const quint64 alteNummer = flaeche->Seriennummer;
    // Solving again frees the area and builds a new one, often at the same address.
    Loesen(VierAttiken);
    EXPECT_NE(flaeche->Seriennummer, alteNummer);
    EXPECT_EQ(FindeE3Stempel(flaeche), -1);
    EXPECT_FALSE(IsGefaelledaemmungFreigegeben(flaeche));
    // Many objects in a row: each its own serial, never one of before.
    std::vector<quint64> nummern;
    // Each object is destroyed at the end of its pass, so the allocator may return the same
    // address again and again while the serial numbers must keep differing.
    for (int i = 0; i < 100; ++i) {
        auto f = std::make_unique<TFlaeche>();
        nummern.push_back(f->Seriennummer);
    }
    // Sorting puts equal numbers side by side, where adjacent_find sees them, and brings the
    // smallest to the front. If even that one is above the old area's number, so are all the
    // others.
    std::sort(nummern.begin(), nummern.end());
    EXPECT_EQ(std::adjacent_find(nummern.begin(), nummern.end()), nummern.end());
    EXPECT_GT(nummern.front(), alteNummer);
    // A clone is an object of its own: with a copied serial number it would inherit the release of
    // its source.
    std::unique_ptr<TCADBase> kopie(flaeche->Clone());
    EXPECT_NE(kopie->Seriennummer, flaeche->Seriennummer);
}

TEST_F(Entwaesserung, AReleaseDiesWithItsAreaEvenWhenTheAddressIsTakenAgain)
{
    Freigegeben();
    ASSERT_TRUE(Pruefen().Freigegeben);
    // A released area of its own, freed; new areas come until one takes its address.
    auto* frei = static_cast<TFlaeche*>(flaeche->Clone());
    TE3Ergebnis r;
    // The result is filled in by hand, because only a stamp that grants a release can show that
    // the release is not passed on.
    r.Freigegeben = true;
    r.Fingerabdruck = E3Fingerabdruck(Eingabe());
    SetzeE3Stempel(frei, r);
    ASSERT_GE(FindeE3Stempel(frei), 0);
    // The address is kept only for comparison and is never dereferenced after the delete.
    const void* adresse = frei;
    delete frei;
    // The new areas stay alive in the vector, so each one takes a different address and the search
    // moves on until the freed one is handed out. After 1000 attempts it gives up and the test is
    // skipped.
    std::vector<std::unique_ptr<TFlaeche>> neue;
    for (int i = 0; i < 1000 && (neue.empty() || neue.back().get() != adresse); ++i)
        neue.push_back(std::make_unique<TFlaeche>());
    // AddressSanitizer keeps freed memory back: there the case cannot arise.
    if (neue.back().get() != adresse)
        GTEST_SKIP() << "the allocator did not give the address back";
    EXPECT_EQ(FindeE3Stempel(neue.back().get()), -1);
    EXPECT_FALSE(IsGefaelledaemmungFreigegeben(neue.back().get()));
}

// Status and release are separate answers. A result without a single error can still be refused,
// because Teil B carries its own release and that one has to be given too.
TEST_F(Entwaesserung, ShortfallsOfTeilBThatAreWarningsWithholdTheRelease)
{
    Freigegeben();
    // The limit is stored in metres and reported in millimetres: 0,05 becomes 50,0 mm, which the
    // computed 61,7 mm exceeds.
    projekt->Ueberflutungshoehe = 0.05;
    TE3Ergebnis r = Pruefen();
    EXPECT_EQ(r.Status, e3Warnungen);
    EXPECT_EQ(r.AnzahlFehler, 0);
    EXPECT_TRUE(r.TeilBGerechnet);
    EXPECT_FALSE(r.TeilB.Freigegeben);
    EXPECT_FALSE(r.Freigegeben) << "a flooding height above the limit is a warning, and releases nothing";
    EXPECT_TRUE(protokoll.HasMeldung(fmWarnung, U("Überflutungshöhe 61,7 mm überschreitet den Statikwert 50,0 mm.")));
    EXPECT_FALSE(IsGefaelledaemmungFreigegeben(flaeche));

    // Zero means that no limit was given, not a limit of zero. The message therefore names a
    // missing entry instead of an exceeded height, and the check of x_oben is reported as not
    // done.
    projekt->Ueberflutungshoehe = 0;
    r = Pruefen();
    EXPECT_EQ(r.Status, e3Warnungen);
    EXPECT_FALSE(r.Freigegeben) << "no limit given";
    EXPECT_TRUE(protokoll.HasMeldung(fmWarnung, U("Pflichtangabe fehlt: zulässige Überflutungshöhe")));
    bool xOben = false;
    for (int i = 0; i < protokoll.SchrittCount(); ++i)
        xOben = xOben || protokoll.GetSchritt(i).Ergebnis.contains(
                             U("x_oben nicht geprüft: die zulässige Überflutungshöhe laut Statik fehlt"));
    EXPECT_TRUE(xOben);

    // The rule itself, on hand-set results.
    TE3Ergebnis h;
    // The cases run through the rule one condition at a time. Teil B matters only once it has run,
    // a false second argument refuses an otherwise clean result, and one error refuses even when
    // Teil B has released.
    EXPECT_TRUE(E3Freigabe(h, true)) << "Teil B not run";
    EXPECT_FALSE(E3Freigabe(h, false));
    h.TeilBGerechnet = true;
    EXPECT_FALSE(E3Freigabe(h, true));
    h.TeilB.Freigegeben = true;
    EXPECT_TRUE(E3Freigabe(h, true));
    h.AnzahlFehler = 1;
    EXPECT_FALSE(E3Freigabe(h, true));
}

TEST_F(Entwaesserung, SmallerFindingsOfTheCheck)
{
    // Only the safety factor missing: a note, and still passed.
    Freigegeben();
    projekt->Sicherheitsfaktor = 0;
    TE3Ergebnis r = Pruefen();
    EXPECT_EQ(r.Status, e3Bestanden);
    EXPECT_TRUE(protokoll.HasMeldung(fmHinweis, QStringLiteral("Sicherheitsfaktor nicht angegeben.")));

    // A square overflow counts as a rectangular one of its edge length.
    Dach();
    // The overflow keeps its width of 0,3 m and only changes its form, so the calculation must
    // show L_W = 300 mm.
    Gully(mx(), my());
    TNotueberlauf* q = Ueberlauf(mx());
    q->Form = nfQuadratisch;
    r = Pruefen();
    EXPECT_TRUE(protokoll.HasMeldung(
        fmHinweis, U(" ist quadratisch: gerechnet als rechteckiger Notüberlauf mit L_W = Kantenlänge 300 mm.")));
    bool lw = false;
    // Title and input are looked for in the same step, since L_W = 300 mm in some other step would
    // prove nothing about this formula.
    for (int i = 0; i < protokoll.SchrittCount(); ++i)
        lw = lw || (protokoll.GetSchritt(i).Titel == U("Überlaufhöhe rechteckiger Notüberlauf") &&
                    protokoll.GetSchritt(i).Eingaben.contains(QStringLiteral("L_W = 300 mm")));
    EXPECT_TRUE(lw);

    // No gully and no eaves edge: Teil B runs and misses the gully capacity.
    Dach();
    Ueberlauf(mx());
    r = Pruefen();
    // Without gullies Teil B is skipped only if an eaves edge can take the water. This roof has
    // parapets all round, so it runs and reports the missing capacity as an error.
    EXPECT_TRUE(r.TeilBGerechnet);
    EXPECT_EQ(r.Status, e3Fehler);
    EXPECT_TRUE(protokoll.HasMeldung(fmFehler, QStringLiteral("Hauptentwässerung nicht berechenbar")));
}

TEST_F(Entwaesserung, HeightOfTheOverflowAgainstTheGullies)
{
    Freigegeben();
    TE3Ergebnis r = Pruefen();
    ASSERT_GT(protokoll.SchrittCount(), 0);
    // The height comparison is the last step the check writes, hence the index from the end; a
    // step added after it would break this test.
    const TFDRechenschritt s = protokoll.GetSchritt(protokoll.SchrittCount() - 1);
    EXPECT_EQ(s.Titel, U("Höhenlage der Notüberläufe (Hinweis)"));
    EXPECT_TRUE(s.Ergebnis.contains(U("; Unterkante 40 mm > Anstauhöhe der Gullys 35 mm: eingehalten")))
        << s.Ergebnis.toStdString();
    EXPECT_TRUE(s.Ergebnis.contains(U("≤ x_oben: eingehalten")));
    EXPECT_TRUE(s.Ergebnis.endsWith(U(". Notüberläufe mit Unterkante über x_oben: 0; mit Unterkante nicht über der "
                                      "Anstauhöhe der Gullys: 0")));
    // Child 1 is the overflow, because the gully was added to the roof first. The cast and the
    // assertion after it catch a change of that order.
    auto* u = dynamic_cast<TNotueberlauf*>(dach->GetDachsystemteile()->Child(1));
    ASSERT_NE(u, nullptr);
    // With the lower edge at 35 mm, the overflow is level with the gullies' 35 mm of water. Level
    // is not above: the comparison is strict, and the note must appear at equality already.
    u->Height = 0.035;
    r = Pruefen();
    EXPECT_TRUE(protokoll.HasMeldung(fmHinweis, U("der Notüberlauf läuft dann schon bei normalem Regen mit")));
}

TEST_F(Entwaesserung, AnOverflowAtTheOrtgangIsAnErrorAndCountsNot)
{
    Dach();
    UeberlaufBei(5, y1, {1, 0, 0});
    Loesen({fdwtAttika, fdwtOrtgang, fdwtAttika, fdwtAttika});
    Gully(mx(), my());
    // A second overflow at a parapet covers the emergency drainage. Without it, leaving out the
    // Ortgang overflow could cause further errors, and the test expects exactly one.
    Ueberlauf(mx());
    Werte();
    const TE3Ergebnis r = Pruefen();
    EXPECT_EQ(r.Status, e3Fehler);
    EXPECT_FALSE(r.Freigegeben);
    const QStringList fehler = Texte(protokoll, fmFehler);
    ASSERT_EQ(fehler.size(), 1) << fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(fehler[0].startsWith(U("Notüberlauf (")));
    EXPECT_TRUE(fehler[0].contains(U(" an Ortgang - nur an einer Attika möglich, bitte entfernen oder versetzen. Er "
                                     "zählt nicht zur Notentwässerung.")));
}

// Teil B takes the worst value of each kind instead of one average gully: the smallest effective
// capacity together with the largest water height.
TEST_F(Entwaesserung, TheWeakestGullyGovernsTeilB)
{
    Dach();
    Gully(3, my(), 6);
    TGully* kies = Gully(7, my(), 6);
    // The stated capacity of this gully does not include its gravel guard, so it is halved from 6
    // to 3 l/s. The minimum of 6 and 3 then governs, and the note names gully 2 as the cause.
    kies->GravelGuard = true;
    kies->PerformanceInclGravelGuard = false;
    Ueberlauf(mx());
    Werte();
    const TE3Ergebnis r = Pruefen();
    EXPECT_TRUE(r.TeilBGerechnet);
    EXPECT_DOUBLE_EQ(r.TeilB.QDAWirksam, 3.0);
    EXPECT_TRUE(protokoll.HasMeldung(fmHinweis, U("Die Gullys haben verschiedene Angaben. Teil B rechnet mit der "
                                                   "kleinsten wirksamen Leistung (Gully 2 (7,00; ")));
    EXPECT_TRUE(protokoll.HasMeldung(fmHinweis, U(") und der größten Anstauhöhe (35,0 mm).")));
}

TEST_F(Entwaesserung, MovementJointsCutTheAreaIntoSubAreas)
{
    Dach();
    Gully(3, my());
    Gully(7, my());
    Ueberlauf(3);
    Ueberlauf(7);
    // The joint runs 1 m past the outline at both ends, so that it cuts the area completely.
    Linie(new TFlachdachBewegungsfuge(100), 5, y0 - 1, 5, y1 + 1);
    Werte();
    TE3Teilung t;
    E3Teilflaechen(t, Eingabe());
    ASSERT_EQ(t.Anzahl, 2);
    // Both lists run parallel to the gullies and overflows of the input and hold the index of the
    // sub-area each one lies in.
    EXPECT_EQ(t.GullyTeil, (std::vector<qint32>{0, 1}));
    EXPECT_EQ(t.NotTeil, (std::vector<qint32>{0, 1}));
    // The tolerance of 0,6 m² allows for the grid: one column of 0,05 m cells along a joint of
    // about 10 m is roughly 0,5 m².
    const double halb = (x1 - x0) * (y1 - y0) / 2;
    EXPECT_NEAR(t.Flaechen[0], halb, 0.6);
    EXPECT_NEAR(t.Flaechen[1], halb, 0.6);
    const TE3Ergebnis r = Pruefen();
    EXPECT_EQ(r.AnzahlTeilflaechen, 2);
    EXPECT_TRUE(protokoll.HasMeldung(fmHinweis, U("Die Bewegungsfugen teilen die Fläche in 2 Teilflächen (Raster 0,05 m).")));

    // A sliver cut off in a corner that holds nothing is no sub-area.
    Linie(new TFlachdachBewegungsfuge(100), x0 - 0.1, y0 + 0.6, x0 + 0.6, y0 - 0.1);
    // The joint cuts off a triangle with legs of 0,5 m, that is 0,125 m², with neither gully nor
    // overflow in it. The count therefore stays at two.
    E3Teilflaechen(t, Eingabe());
    EXPECT_EQ(t.Anzahl, 2);
}

// The cell size is limited by the number of cells, so that time and memory stay bounded on large
// roofs. The input is built by hand because the partition needs only the outline, the joints and
// the parts.
TEST_F(Entwaesserung, ALargeAreaGetsACoarserPartitionGrid)
{
    TE3Eingabe e;
    e.Gueltig = true;
    e.Kontur = {PRPunkt(0, 0), PRPunkt(100, 0), PRPunkt(100, 60), PRPunkt(0, 60)};
    e.Bewegungsfugen.push_back({50, -1, 50, 61, QStringLiteral("Bewegungsfuge 1")});
    TE3Gully g;
    g.X = 10;
    g.Y = 10;
    e.Gullys = {g};
    TE3Teilung t;
    E3Teilflaechen(t, e);
    ASSERT_EQ(t.Anzahl, 2);
    // 6000 m² at 0,05 m would be 2 400 000 cells: the cell grows to sqrt(6000 / 2 000 000).
    const double h = std::sqrt(6000.0 / 2000000.0);
    // Here h is about 0,0548 m. The allowance of 2 % covers cells lost along the joint and the
    // edges.
    EXPECT_NEAR(t.Flaechen[0] + t.Flaechen[1], 6000, 6000 * 0.02);
    // A sub-area is a whole number of cells times h², so dividing by h² leaves no remainder. With
    // cells of 0,05 m the quotient would be five sixths of the cell count, which is generally not
    // whole.
    EXPECT_NEAR(std::fmod(t.Flaechen[0] / (h * h), 1.0), 0, 1e-6);
}

TEST_F(Entwaesserung, NoGullyAndTwoEavesDrainIntoTheGutters)
{
    // With two opposite eaves and no gully the gutter proof takes the place of Teil B, and the
    // area can be released on that proof alone.
    Dach({fdwtAttika, fdwtTraufe, fdwtAttika, fdwtTraufe});
    Werte();
    TE3Ergebnis r = Pruefen();
    EXPECT_FALSE(r.TeilBGerechnet);
    EXPECT_TRUE(protokoll.HasMeldung(fmHinweis, U("Keine Gullys: die Fläche entwässert über die Traufe(n) in die Rinne.")));
    EXPECT_TRUE(protokoll.HasMeldung(fmHinweis, U("[ANNAHME, noch zu klären].")));
    EXPECT_TRUE(r.RinnenGerechnet);
    ASSERT_EQ(r.Traufen.size(), 2u);
    EXPECT_GT(r.TraufeFlaeche, 0);
    EXPECT_TRUE(r.Freigegeben) << Texte(protokoll, fmFehler).join(QLatin1Char('\n')).toStdString();

    // A valley in the middle without gully collects water nobody drains.
    Linie(new TFlachdachTieflinie(100), x0 + 1, my(), x1 - 1, my());
    // The valley ends 1 m short of the outline on both sides, so its water reaches neither a gully
    // nor an eaves edge. The same roof that was released before is now blocked.
    r = Pruefen();
    EXPECT_FALSE(r.TeilBGerechnet);
    EXPECT_TRUE(protokoll.HasMeldung(fmFehler, U("Entwässerungsnachweis gesperrt – nicht freigegeben: ")));
    EXPECT_FALSE(r.Freigegeben);
}

// Collecting the parts is more tolerant than the slope model: a gully 0,04 m outside is accepted
// into the input, but no catchment can be assigned to it. The error must name that gully.
TEST_F(Entwaesserung, AGullyJustOutsideCountsButFailsTheSlopeModel)
{
    Dach();
    TGully* g = Gully(x1 + 0.04, my());
    Ueberlauf(mx());
    Werte();
    const TE3Eingabe e = Eingabe();
    ASSERT_EQ(e.Gullys.size(), 1u);
    Pruefen();
    bool genannt = false;
    // section takes the first two words of the name, here "Gully 1", so the match does not depend
    // on how the coordinates are written.
    for (const QString& t : Texte(protokoll, fmFehler))
        genannt = genannt || (t.startsWith(U("Zuordnung der Einzugsflächen nicht möglich: ")) &&
                              t.contains(e.Gullys[0].Name.section(QLatin1Char(' '), 0, 1)));
    EXPECT_TRUE(genannt) << Texte(protokoll, fmFehler).join(QLatin1Char('\n')).toStdString();
    (void)g;
}

TEST_F(Entwaesserung, AnInvalidInputIsOneErrorAndNoFurtherStep)
{
    TE3Eingabe e;
    GetE3Eingabe(e, nullptr, false);
    TE3Ergebnis r;
    TFDProtokoll p;
    E3Pruefung(r, e, &p);
    EXPECT_EQ(r.Status, e3Fehler);
    EXPECT_EQ(r.AnzahlFehler, 1);
    EXPECT_EQ(p.SchrittCount(), 0);
    EXPECT_EQ(Texte(p, fmFehler), QStringList{U("Entwässerung nicht prüfbar: keine Flachdachfläche gewählt.")});
    // The same result object is passed again and the count is still 1, so each run starts from
    // zero instead of adding to the previous one. Without a protocol from the caller the errors
    // are counted all the same.
    E3Pruefung(r, e, nullptr);
    EXPECT_EQ(r.AnzahlFehler, 1) << "a private protocol counts as well";
}

// Counts only the low point marks among the auxiliary objects; other kinds are passed over. An
// area without a container gives 0, because the loop condition tests the pointer first.
int Marken(const TFlaeche& f)
{
    int n = 0;
    for (int i = 0; f.Hilfsobjekte && i < f.Hilfsobjekte->Count(); ++i)
        n += dynamic_cast<TTiefpunktMarke*>(f.Hilfsobjekte->Child(i)) != nullptr;
    return n;
}

TEST_F(Entwaesserung, LowPointMarksAreRecomputed)
{
    Dach();
    flaeche->Hilfsobjekte = std::make_unique<TCADBase>();
    // The values are read in pairs of x and y, so four numbers make two marks.
    const double alt[] = {1, 1, 2, 2};
    flaeche->SetzeTiefpunktMarken(alt);
    ASSERT_EQ(Marken(*flaeche), 2);
    // A null area is accepted and does nothing.
    UpdateTiefpunkteOhneGully(nullptr);
    // Without gullies, valleys and eaves there is nothing to model: the old marks go.
    UpdateTiefpunkteOhneGully(flaeche);
    EXPECT_EQ(Marken(*flaeche), 0);
    // The old marks are set again so that the second update has something to remove; otherwise the
    // zero below would only repeat the result above.
    flaeche->SetzeTiefpunktMarken(alt);
    Gully(mx(), my());
    UpdateTiefpunkteOhneGully(flaeche);
    EXPECT_EQ(Marken(*flaeche), 0) << "the one low point has its gully";
}

// --- the eaves gutter proof on a fed model result ------------------------------------

TE3Eingabe EineTraufe(double laenge, qint32 groesse, bool wand = true, qint32 typ = 0)
{
    // Builds an input by hand with one straight eaves edge along the x axis, holding just what the
    // gutter proof needs. Without an eaves wall, type and size become -1 and the values passed in
    // are ignored.
    TE3Eingabe e;
    e.Gueltig = true;
    e.Regenspende5_5 = 300;
    e.Abflussbeiwert = 1;
    TE3Traufkante k;
    k.Linie = {0, 0, laenge, 0, QStringLiteral("Traufe 1")};
    k.HatTraufwand = wand;
    k.RinnenTyp = wand ? typ : -1;
    k.RinnenGroesse = wand ? groesse : -1;
    e.Traufkanten = {k};
    return e;
}

TGAErgebnis Modell(std::vector<double> flaechen)
{
    // The areas correspond by index to the eaves edges of the input. An empty list means that the
    // model assigned no water to the edge.
    TGAErgebnis m;
    m.Ok = true;
    m.FlaecheJeTraufe = std::move(flaechen);
    return m;
}

// The proof tries more and more evenly spaced outlets until each gutter section carries its share.
// 200 m² at 300 l/(s·ha) give 6 l/s. One outlet leaves 3 l/s per section, more than 2,44; two
// outlets make four sections of 1,5 l/s, which suffices.
TEST(E3Traufe, TheSmallestNumberOfOutletsThatSuffices)
{
    const TE3Eingabe e = EineTraufe(20, 2);
    // One outlet: two sections of 10 m and 3 l/s each, over the gutter's 2,44 l/s.
    TESTraufe t;
    // The failing case with one outlet is computed directly with the gutter core, to show that the
    // 2 found below is really the smallest number and not just one that works.
    E3BaueTraufe(t, e, 0, 200, 1);
    TESAnlage a;
    InitESAnlage(a, 300);
    AddESTraufe(a, t);
    TESAnlageErgebnis ae;
    BerechneESAnlage(ae, a, nullptr);
    ASSERT_EQ(ae.Traufen.size(), 1u);
    EXPECT_FALSE(ae.Traufen[0].Gruen);
    ASSERT_FALSE(ae.Traufen[0].Abschnitte.empty());
    EXPECT_EQ(FDFloatToStr(ae.Traufen[0].Abschnitte[0].Leistung.QRinne, 2), QStringLiteral("2,44"));
    EXPECT_EQ(FDFloatToStr(ae.Traufen[0].Abschnitte[0].QGesamt, 2), QStringLiteral("3,00"));

    TFDProtokoll p;
    std::vector<TE3TraufeErgebnis> r;
    bool gerechnet = false;
    E3TraufenNachweis(e, Modell({200}), true, &p, r, gerechnet);
    EXPECT_TRUE(gerechnet);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].AnzahlAblaeufe, 2);
    EXPECT_TRUE(r[0].Nachgewiesen);
    EXPECT_EQ(r[0].Nennmass, 333);
    EXPECT_EQ(r[0].Text, U("Traufe 1: 200,00 m², Q = 6,00 l/s, Rinne halbrund, 6-teilig = Nennmaß 333, 2 "
                           "Ablauf/Abläufe (d_i 80 mm): nachgewiesen"));
    ASSERT_GT(p.SchrittCount(), 0);
    const TFDRechenschritt s = p.GetSchritt(p.SchrittCount() - 1);
    EXPECT_EQ(s.Titel, U("Entwässerung über die Traufe: Rinnennachweis"));
    EXPECT_EQ(s.Ergebnis, r[0].Text);
    EXPECT_TRUE(s.Eingaben.startsWith(U("Traufe 1 L = 20,00 m, A = 200,00 m², Rinne halbrund, 6-teilig = Nennmaß 333; "
                                        "r(5,5) = 300,0 l/(s·ha), C = 1,00 (Projektangabe)")));
    EXPECT_TRUE(p.HasMeldung(fmHinweis, U("Gerechnet mit 2 gleichmäßig verteilten Abläufen (Nennmaß 333, d_i 80 mm, mit "
                                          "Rinneneinhangstutzen")));
    EXPECT_TRUE(p.HasMeldung(fmHinweis, U("Liegt eine Rinne über einem sensiblen Bereich")));

    // Three outlets sit at L/6, L/2 and 5L/6.
    E3BaueTraufe(t, e, 0, 200, 3);
    // Outlet i of n, counted from 0, sits at (i + 0,5) · L / n. Each one thus drains the same
    // length on both sides: with L = 20 m the stations are 3,33, 10 and 16,67 m.
    ASSERT_EQ(t.Ablaeufe.size(), 3u);
    EXPECT_EQ(t.Ablaeufe[2].Name, QStringLiteral("A3"));
    EXPECT_NEAR(t.Ablaeufe[0].Station, 20.0 / 6, 1e-9);
    EXPECT_NEAR(t.Ablaeufe[1].Station, 10, 1e-9);
    EXPECT_NEAR(t.Ablaeufe[2].Station, 100.0 / 6, 1e-9);
}

TEST(E3Traufe, EdgesThatAreNotProved)
{
    // One row per reason an edge stays unproved. The text is compared only as a beginning, and the
    // two flags at the end say whether a calculation step and a warning are expected.
    struct Fall {
        const char* name;
        TE3Eingabe e;
        TGAErgebnis m;
        bool brauchbar;
        const char* text;
        bool schritt;
        bool warnung;
    };
    // Missing rainfall or a missing model yields just the text. The box gutter row has no area,
    // which shows that the gutter type is tested first. In the last row 200000 m² bring 6000 l/s,
    // too much even for 50 outlets, and the text then falls back to a single outlet.
    TE3Eingabe ohneRegen = EineTraufe(20, 2);
    ohneRegen.Regenspende5_5 = 0;
    const Fall faelle[] = {
        {"no r(5,5)", ohneRegen, Modell({200}), true, "Traufe 1: nicht nachgewiesen (Regenspende r(5,5) fehlt)", false,
         false},
        {"no model", EineTraufe(20, 2), Modell({200}), false,
         "Traufe 1: nicht nachgewiesen (Einzugsfläche nicht ermittelt)", false, false},
        {"box gutter, also without area", EineTraufe(20, 2, true, 1), Modell({0}), true,
         "Traufe 1: 0,00 m², kastenförmige Rinne – nicht nachgewiesen (der Rinnenkern rechnet nur halbrunde Rinnen)",
         true, true},
        {"no area", EineTraufe(20, 2), Modell({}), true,
         "Traufe 1: keine Einzugsfläche (das Wasser läuft zu anderen Tiefelementen)", true, false},
        {"no outlet for the nominal size", EineTraufe(20, 5), Modell({200}), true,
         "Traufe 1: 200,00 m², Rinne halbrund, 10-teilig = Nennmaß 200 – nicht nachgewiesen (für Nennmaß 200 nennt DIN "
         "1986-100 keinen Ablauf)",
         true, true},
        {"too much for 50 outlets", EineTraufe(20, 0), Modell({200000}), true,
         "Traufe 1: 200000,00 m², Q = 6000,00 l/s, Rinne halbrund, 4-teilig = Nennmaß 500, 1 Ablauf/Abläufe (d_i ",
         true, true},
    };
    for (const Fall& f : faelle) {
        TFDProtokoll p;
        std::vector<TE3TraufeErgebnis> r;
        bool gerechnet = true;
        E3TraufenNachweis(f.e, f.m, f.brauchbar, &p, r, gerechnet);
        ASSERT_EQ(r.size(), 1u) << f.name;
        EXPECT_TRUE(r[0].Text.startsWith(U(f.text))) << f.name << ": " << r[0].Text.toStdString();
        EXPECT_EQ(p.SchrittCount() > 0, f.schritt) << f.name;
        EXPECT_EQ(p.HasMeldung(fmWarnung), f.warnung) << f.name;
    }
    // Without eaves wall the program's default gutter.
    const TE3Eingabe ohneWand = EineTraufe(20, 2, false);
    EXPECT_EQ(E3RinnenText(ohneWand, 0), U("Rinne halbrund, Nennmaß 333 (Vorgabe, keine Traufwand gefunden)"));
    // Size 9 is not in the gutter table. The default of 333 is used as for a missing wall, but the
    // text gives a different reason, so the user can tell a wrong entry from an absent one.
    const TE3Eingabe ungueltig = EineTraufe(20, 9);
    EXPECT_EQ(E3RinnenText(ungueltig, 0), U("Rinne halbrund, Nennmaß 333 (Größe an der Wand ungültig, Vorgabe)"));
}

TEST(E3Hilfen, SmallFormatters)
{
    // 1,005 has no exact binary form, so how it rounds to two decimals is left to FDFloatToStr;
    // the test only fixes the layout of the pair.
    EXPECT_EQ(E3PunktText(1.005, -2), QStringLiteral("(1,01; -2,00)").replace(QStringLiteral("1,01"), FDFloatToStr(1.005, 2)));
    // Metres become millimetres with at most one decimal, and a zero after the comma is dropped:
    // 35,04 is shown as 35, while 35,5 keeps its decimal.
    EXPECT_EQ(E3MMText(0.035), QStringLiteral("35"));
    EXPECT_EQ(E3MMText(0.0355), QStringLiteral("35,5"));
    EXPECT_EQ(E3MMText(0.03504), QStringLiteral("35"));
    EXPECT_EQ(E3WandtypText(3), QStringLiteral("aufgehender Wand"));
    EXPECT_EQ(E3WandtypText(7), QStringLiteral("einer Kante ohne Attika"));
    TPRPolygon r;
    // The rectangle is centred on (1; 1) and turned by 90 degrees, so its width of 2 runs along y
    // and its 4 along x. The corner (-1; -2) from the centre turns to (2; -1) and ends at (3; 0).
    E3Rechteck(r, PRPunkt(1, 1), 2, 4, 90);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_NEAR(r[0].X, 3, 1e-12);
    EXPECT_NEAR(r[0].Y, 0, 1e-12);
    EXPECT_NEAR(E3KonturFlaeche(r), 8, 1e-12);
    TE3Notueberlauf n;
    n.Form = 1;
    n.Leistung = 5;
    n.Stauhoehe = 0.03;
    EXPECT_TRUE(E3HatHerstellerangabe(n));
    // The same capacity and water height no longer count as manufacturer's data once the form is
    // 2, so the form decides as well as the numbers.
    n.Form = 2;
    EXPECT_FALSE(E3HatHerstellerangabe(n));
}

// Clipping must also adjust the height at the new end, in proportion to the length that is left;
// keeping the old height would change the slope of the line.
TEST(E3Hilfen, LinesAreClippedWhereTheyLeaveTheOutline)
{
    const TPRPolygon k = {PRPunkt(0, 0), PRPunkt(10, 0), PRPunkt(10, 10), PRPunkt(0, 10)};
    TPRKehlenListe in = {
        {PRPunkt(5, 5), PRPunkt(15, 5), 0, 1},  // leaves at x = 10
        {PRPunkt(12, 5), PRPunkt(15, 5), 0, 1}, // outside
        {PRPunkt(1, 1), PRPunkt(2, 2), 0, 0},   // inside
        {PRPunkt(-5, 5), PRPunkt(5, 5), 2, 0},  // enters at x = 0
    };
    TPRKehlenListe out;
    E3LinienInKontur(out, in, k);
    // The outside line is dropped and the others keep their order. The first is cut halfway, so
    // its end height is 0,5 between 0 and 1. The last enters halfway from 2 down to 0 and starts
    // at 1.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_NEAR(out[0].B.X, 10, 1e-9);
    EXPECT_NEAR(out[0].HoeheB, 0.5, 1e-9);
    EXPECT_NEAR(out[2].A.X, 0, 1e-9);
    EXPECT_NEAR(out[2].HoeheA, 1, 1e-9);
}

} // namespace
