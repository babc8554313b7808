// The gutter proof of the eaves edges of a flat roof: each edge is one
// straight half-round gutter with the area the slope model gives it, spread
// evenly; the smallest number of evenly spaced outlets that makes gutter,
// outlets and downpipes suffice is an assumption of the program, since
// outlet positions are no input on flat roofs.
#include "flatroof/entwaesserungpruefenu.h"
#include "flatroof/entwaesserungpruefenintern.h"

#include <array>

using namespace e3intern;

namespace {

// Fallback size for an edge without an eaves wall or with a size index outside 0 to 5;
// E3RinnenText tells the two cases apart in the protocol.
constexpr qint32 NennmassVorgabe = 333;
// Last outlet count the search tries. If 50 outlets still fail, the edge is calculated once more
// with a single outlet, so that the result carries a reason.
constexpr qint32 MaxAblaeufe = 50;
// Nominal size and parts by the wall's gutter size index 0 to 5.
constexpr std::array<qint32, 6> Nennmasse{500, 400, 333, 280, 250, 200};
// Runs parallel to Nennmasse and shares its index: index 2 means 6 parts and nominal size 333.
// Both arrays must change together.
constexpr std::array<qint32, 6> Teile{4, 5, 6, 7, 8, 10};

// Must hold before RinnenGroesse is used as an index, because a negative value cast to size_t
// would become a huge one.
bool GroesseGueltig(const TE3Traufkante& k)
{
    return k.RinnenGroesse >= 0 && k.RinnenGroesse < qint32(Nennmasse.size());
}

// The outlet of an edge: the first d_i of Tabelle 13, else of Tabelle 14.
struct Ablaufwahl {
    // Stays 0 when neither table has an outlet for the nominal size; E3TraufenNachweis takes that
    // as "cannot be proved".
    qint32 Di = 0;
    TESAblaufart Art = eaRinneneinhangstutzen;
};

// The order of the two kinds decides the result. For 333 the first kind already has a row and
// gives d_i 80; for 500 it has none, so the second kind gives d_i 100; for 200 both are empty and
// Di stays 0.
Ablaufwahl WaehleAblauf(qint32 nennmass)
{
    // Receives the diameters in table order. Only di[0] is used, and only after a count above 0,
    // so the smallest listed diameter wins.
    std::array<qint32, 8> di{};
    for (TESAblaufart art : {eaRinneneinhangstutzen, eaOhneEinlauftrichter})
        if (NormAblaufDurchmesser(art, nennmass, di) > 0)
            return {di[0], art};
    return {};
}

double Kantenlaenge(const TGATieflinie& l)
{
    return PRAbstand(PRPunkt(l.X1, l.Y1), PRPunkt(l.X2, l.Y2));
}

} // namespace

// Yields a usable size for every input: the wall's size only if a wall was found and its index is
// valid, otherwise 333. The wall check comes first, so the index of an edge without a wall is not
// looked at.
qint32 E3Nennmass(const TE3Traufkante& k)
{
    return k.HatTraufwand && GroesseGueltig(k) ? Nennmasse[size_t(k.RinnenGroesse)] : NennmassVorgabe;
}

// The two fallback cases return before Teile is indexed, so the last return can rely on a valid
// index. The order matches E3Nennmass, which keeps the text and the calculated size in step.
QString E3RinnenText(const TE3Eingabe& e, int kante)
{
    const TE3Traufkante& k = e.Traufkanten.at(size_t(kante));
    const qint32 nm = E3Nennmass(k);
    if (!k.HatTraufwand)
        return QStringLiteral("Rinne halbrund, Nennmaß ") + I(nm) + QStringLiteral(" (Vorgabe, keine Traufwand gefunden)");
    if (!GroesseGueltig(k))
        return QStringLiteral("Rinne halbrund, Nennmaß ") + I(nm) +
               QStringLiteral(" (Größe an der Wand ungültig, Vorgabe)");
    return QStringLiteral("Rinne halbrund, ") + I(Teile[size_t(k.RinnenGroesse)]) + QStringLiteral("-teilig = Nennmaß ") +
           I(nm);
}

// Translates one edge into the input of the gutter calculation. The trial runs and the final run
// both go through here, so they differ only in the outlet count and cannot drift apart in geometry
// or sizes.
void E3BaueTraufe(TESTraufe& t, const TE3Eingabe& e, int kante, double flaeche, qint32 anzahl)
{
    const TE3Traufkante& k = e.Traufkanten.at(size_t(kante));
    const double l = Kantenlaenge(k.Linie);
    // Resets the gutter, the nominal size and the outlet list, so it has to come before the lines
    // that fill them. With the same height 0 for all edges, none can pass water to another.
    InitESTraufe(t, k.Linie.Bezeichnung, 0);
    // The depth is chosen so that the rectangle has the given area: 50 m² on a 10 m edge becomes
    // 10 m by 5 m. A zero length gives depth 0 instead of a division by zero.
    ESRechteckRinne(t.Rinne, l, l > 0 ? flaeche / l : 0);
    t.Nennmass = E3Nennmass(k);
    const Ablaufwahl wahl = WaehleAblauf(t.Nennmass);
    TESDoubleArray stationen;
    GleichverteilteStationen(stationen, l, anzahl);
    for (size_t i = 0; i < stationen.size(); ++i) {
        TESTraufenAblauf a;
        // Outlet and gutter get the same nominal size, so the warning about differing sizes in the
        // gutter calculation does not arise.
        InitESTraufenAblauf(a, QStringLiteral("A") + I(qint64(i) + 1), stationen[i], t.Nennmass, wahl.Di);
        // Has to follow InitESTraufenAblauf, which resets the whole outlet including its kind.
        a.Art = wahl.Art;
        AddESTraufenAblauf(t, a);
    }
}

// Fills one result per edge in three stages: a default text for all, then the outlet search for
// each edge that can be calculated, then one joint run whose results are written back. gerechnet
// becomes true only if that joint run took place.
void E3TraufenNachweis(const TE3Eingabe& e, const TGAErgebnis& modell, bool brauchbar, TFDProtokoll* p,
                       std::vector<TE3TraufeErgebnis>& traufen, bool& gerechnet)
{
    gerechnet = false;
    traufen.clear();
    const size_t n = e.Traufkanten.size();
    // Creates the entries up front in edge order, so that traufen, wahl and index can all be
    // addressed with the edge number i, and edges skipped later still have an entry.
    for (const TE3Traufkante& k : e.Traufkanten) {
        TE3TraufeErgebnis r;
        r.Name = k.Linie.Bezeichnung;
        r.Laenge = Kantenlaenge(k.Linie);
        r.Text = r.Name + QStringLiteral(": nicht nachgewiesen");
        traufen.push_back(r);
    }
    // The negated comparison also catches a rain intensity that is not a number. Without areas or
    // rain there is nothing to calculate, so the reason goes into each text and the function ends
    // without a protocol step.
    if (!brauchbar || !(e.Regenspende5_5 > 0)) {
        const QString grund = !brauchbar ? QStringLiteral(" (Einzugsfläche nicht ermittelt)")
                                         : QStringLiteral(" (Regenspende r(5,5) fehlt)");
        for (TE3TraufeErgebnis& r : traufen)
            r.Text = r.Name + QStringLiteral(": nicht nachgewiesen") + grund;
        return;
    }

    TESAnlage anlage;
    InitESAnlage(anlage, e.Regenspende5_5);
    anlage.Abflussbeiwert = e.Abflussbeiwert;
    // Maps edge number to position in anlage; -1 marks an edge that was not handed over.
    std::vector<qint32> index(n, -1);
    std::vector<Ablaufwahl> wahl(n);
    QString s;
    for (size_t i = 0; i < n; ++i) {
        const TE3Traufkante& k = e.Traufkanten[i];
        TE3TraufeErgebnis& r = traufen[i];
        const QString& N = r.Name;
        const double a = i < modell.FlaecheJeTraufe.size() ? modell.FlaecheJeTraufe[i] : 0;
        r.Flaeche = a;
        if (!s.isEmpty())
            s += QStringLiteral("; ");
        s += N + QStringLiteral(" L = ") + F(r.Laenge, 2) + QStringLiteral(" m, A = ") + F(a, 2) + QStringLiteral(" m²");
        // A box gutter leaves the loop before a half-round nominal size is assigned to it. Its
        // area is named in a warning so that it is not lost from the proof.
        if (k.HatTraufwand && k.RinnenTyp == 1) {
            s += QStringLiteral(", kastenförmige Rinne");
            r.Text = N + QStringLiteral(": ") + F(a, 2) +
                     QStringLiteral(" m², kastenförmige Rinne – nicht nachgewiesen (der Rinnenkern rechnet nur "
                                    "halbrunde Rinnen)");
            FDAddMeldung(p, fmWarnung,
                         QStringLiteral("Entwässerung nicht vollständig nachgewiesen - ") + N +
                             QStringLiteral(": kastenförmige Rinne. Der Rinnenkern rechnet nur halbrunde Rinnen; der "
                                            "Anteil ") +
                             F(a, 2) + QStringLiteral(" m², der über diese Traufe entwässert, ist nicht nachgewiesen."),
                         NormRinne());
            continue;
        }
        const qint32 nm = E3Nennmass(k);
        r.Nennmass = nm;
        s += QStringLiteral(", ") + E3RinnenText(e, int(i));
        // An edge without area counts as proved, since no water reaches its gutter; it needs no
        // outlet and stays out of the joint run.
        if (a <= 1e-9) {
            r.Nachgewiesen = true;
            r.Text = N + QStringLiteral(": keine Einzugsfläche (das Wasser läuft zu anderen Tiefelementen)");
            continue;
        }
        wahl[i] = WaehleAblauf(nm);
        if (wahl[i].Di <= 0) {
            r.Text = N + QStringLiteral(": ") + F(a, 2) + QStringLiteral(" m², ") + E3RinnenText(e, int(i)) +
                     QStringLiteral(" – nicht nachgewiesen (für Nennmaß ") + I(nm) +
                     QStringLiteral(" nennt DIN 1986-100 keinen Ablauf)");
            FDAddMeldung(p, fmWarnung,
                         QStringLiteral("Entwässerung nicht vollständig nachgewiesen - ") + N +
                             QStringLiteral(": Rinne Nennmaß ") + I(nm) +
                             QStringLiteral(". Tabelle 13 und 14 der DIN 1986-100 nennen für dieses Nennmaß keinen "
                                            "Ablauf; der Anteil ") +
                             F(a, 2) +
                             QStringLiteral(" m², der über diese Traufe entwässert, ist nicht nachgewiesen. Größere "
                                            "Rinne an der Traufwand wählen."),
                         NormRinne());
            continue;
        }
        bool gefunden = false;
        // Counts upwards and stops at the first success, which makes the result the smallest
        // number. On a 12 m edge one outlet sits at 6 m with two 6 m sections; two outlets sit at
        // 3 m and 9 m with four 3 m sections, so less water and length fall to each.
        for (qint32 z = 1; z <= MaxAblaeufe && !gefunden; ++z) {
            // Each trial starts from a new system holding just this edge, because AddESTraufe
            // appends. The null protocol keeps the failed trials out of the printed proof.
            TESAnlage probe;
            InitESAnlage(probe, e.Regenspende5_5);
            probe.Abflussbeiwert = e.Abflussbeiwert;
            TESTraufe t;
            E3BaueTraufe(t, e, int(i), a, z);
            AddESTraufe(probe, t);
            TESAnlageErgebnis pe;
            BerechneESAnlage(pe, probe, nullptr);
            if (!pe.Traufen.empty() && pe.Traufen[0].Gruen) {
                gefunden = true;
                r.AnzahlAblaeufe = z;
            }
        }
        if (!gefunden)
            r.AnzahlAblaeufe = 1;
        TESTraufe t;
        E3BaueTraufe(t, e, int(i), a, r.AnzahlAblaeufe);
        // The position can differ from i: if edge 0 has a box gutter, edge 1 lands at position 0.
        index[i] = AddESTraufe(anlage, t);
        FDAddMeldung(
            p, fmHinweis,
            N + QStringLiteral(": Ablaufstellen sind an der Flachdach-Traufe keine Eingabe. Gerechnet mit ") +
                I(r.AnzahlAblaeufe) + QStringLiteral(" gleichmäßig verteilten Abläufen (Nennmaß ") + I(nm) +
                QStringLiteral(", d_i ") + I(wahl[i].Di) + QStringLiteral(" mm, ") +
                (wahl[i].Art == eaOhneEinlauftrichter ? QStringLiteral("ohne Einlauftrichter")
                                                      : QStringLiteral("mit Rinneneinhangstutzen")) +
                QStringLiteral(", ohne Laubfangkorb, Ziel Grundleitung) - ") +
                (gefunden ? QStringLiteral("die kleinste Zahl, mit der Rinne, Ablauf und Fallleitung reichen")
                          : QStringLiteral("auch mit ") + I(MaxAblaeufe) + QStringLiteral(" Abläufen reicht es nicht")) +
                QStringLiteral(" [ANNAHME]. Das ist die rechnerische Mindestzahl bei gleichmäßiger Verteilung "
                               "(Rinnenhochpunkte mittig zwischen den Abläufen). Die Lage der Fallrohre ist nicht "
                               "geplant; bei ungleichmäßiger Verteilung neu nachweisen."),
            NormTraufeAnnahme);
    }

    if (!anlage.Traufen.empty()) {
        TESAnlageErgebnis ae;
        // Repeats the calculation for all accepted edges together, this time with the protocol, so
        // each edge appears there once with its final outlet count.
        BerechneESAnlage(ae, anlage, p);
        gerechnet = true;
        for (size_t i = 0; i < n; ++i) {
            // Leaves the texts of the skipped edges as the loop above wrote them.
            if (index[i] < 0 || size_t(index[i]) >= ae.Traufen.size())
                continue;
            const TESTraufenErgebnis& te = ae.Traufen[size_t(index[i])];
            TE3TraufeErgebnis& r = traufen[i];
            r.Q = te.QGesamt;
            r.Nachgewiesen = te.Gruen;
            r.Text = r.Name + QStringLiteral(": ") + F(r.Flaeche, 2) + QStringLiteral(" m², Q = ") + F(r.Q, 2) +
                     QStringLiteral(" l/s, ") + E3RinnenText(e, int(i)) + QStringLiteral(", ") + I(r.AnzahlAblaeufe) +
                     QStringLiteral(" Ablauf/Abläufe (d_i ") + I(wahl[i].Di) + QStringLiteral(" mm): ") +
                     (te.Gruen ? QStringLiteral("nachgewiesen")
                               : QStringLiteral("NICHT nachgewiesen (") + te.Grund + QLatin1Char(')'));
            if (!te.Gruen)
                FDAddMeldung(p, fmWarnung,
                             r.Name + QStringLiteral(": Rinnennachweis nicht erfüllt (") + te.Grund +
                                 QStringLiteral("). Größere Rinne an der Traufwand wählen."),
                             NormRinne());
        }
    }
    if (gerechnet)
        FDAddMeldung(p, fmHinweis,
                     QStringLiteral("Liegt eine Rinne über einem sensiblen Bereich (z. B. Eingang), ist sie mit dem "
                                    "Jahrhundertregen r(5,100) zu bemessen; die Notentwässerung über die "
                                    "Rinnenvorderkante setzt eine vorgehängte Rinne voraus (eine Rinne hinter einer "
                                    "Attika gilt als innenliegend)."),
                     NormRinne());

    QString ergebnis;
    for (const TE3TraufeErgebnis& r : traufen) {
        if (!ergebnis.isEmpty())
            ergebnis += QStringLiteral("; ");
        ergebnis += r.Text;
    }
    FDAddSchritt(p, QStringLiteral("Entwässerung über die Traufe: Rinnennachweis"),
                 (s.isEmpty() ? QStringLiteral("keine Traufkante") : s) + QStringLiteral("; r(5,5) = ") +
                     F(e.Regenspende5_5, 1) + QStringLiteral(" l/(s·ha), C = ") + F(e.Abflussbeiwert, 2) +
                     QStringLiteral(" (Projektangabe)"),
                 QStringLiteral("je Traufkante eine gerade Rinne mit der Einzugsfläche aus der Gefälleausmittlung "
                                "(gleichmäßig über die Kante); Q = r(5,5) · C · A / 10 000; Rinne, Ablauf und "
                                "Fallleitung je Abschnitt (Rinnenkern Steildach); Abläufe: kleinste Zahl gleichmäßig "
                                "verteilter Vorgabe-Abläufe, mit der alle Abschnitte reichen"),
                 NormRinne() + QStringLiteral("; ") + NormTraufeAnnahme, ergebnis);
}
