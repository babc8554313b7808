// The flat roof of the chosen face as the wind-suction calculation sees it.
#include "flatroof/fdwindsogu.h"

#include "building/Flachdach.h"
#include "cad/Flachdachwand.h"
#include "foundation/Languages.h"
#include "project/Projekt.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

// The index is the edge number that KantenZuordnen uses for the model's Kante arrays: 0 and 1 are
// the parallel edges of length b, 2 and 3 the cross edges of length d.
const QString WFDKantenName[WFDKanten] = {
    QStringLiteral("Kante y = 0 (Länge b)"), QStringLiteral("Kante y = d (Länge b)"),
    QStringLiteral("Kante x = 0 (Länge d)"), QStringLiteral("Kante x = b (Länge d)")};

namespace {

const QString kCrLf = QStringLiteral("\r\n");

constexpr double kTiefTol = 0.001;   // corners this close to the lowest count as low
constexpr double kMinLaenge = 0.01;  // a shorter base line locates nothing
constexpr double kEckTol = 0.02;     // wall ends this close meet
constexpr double kWinkelTol = 0.01;  // |cos| of the angle between touching walls

// The base of a wall in plan. ux() and uy() give its unit direction and divide by Laenge, so they
// may be called only on a line with Gueltig set, which means longer than kMinLaenge.
struct Basislinie {
    bool Gueltig = false;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, Laenge = 0;
    double ux() const { return (X2 - X1) / Laenge; }
    double uy() const { return (Y2 - Y1) / Laenge; }
};

// What one wall adds to the model. The heights and the width stay 0 unless its kind sets them: a
// parapet sets Attikahoehe and Attikabreite, a rising wall sets Wandhoehe.
struct Wand {
    TFlachdachWandTyp Art = fdwtAufGWand;
    double Attikahoehe = 0;
    double Wandhoehe = 0;
    double Attikabreite = 0;
    Basislinie Linie;
};

QString WandtypName(int art)
{
    switch (art) {
    case fdwtAttika: return QStringLiteral("Attika");
    case fdwtOrtgang: return QStringLiteral("Ortgang");
    case fdwtTraufe: return QStringLiteral("Traufe");
    // Any value besides the three named ones counts as a rising wall. BuildWFDModell and
    // KantenZuordnen apply the same rule, so a new kind must be added in all three places.
    default: return QStringLiteral("aufgehende Wand");
    }
}

// The longest horizontal pair of the lowest corners, first in point order.
Basislinie WandBasislinie(const TFlaeche& wand)
{
    PunkteArray p;
    wand.GetPunkteArray(p);
    Basislinie l;
    if (p.size() < 2)
        return l;
    double zMin = p[0].Z;
    for (const RPunkt& q : p)
        zMin = std::min(zMin, q.Z);
    // Starting at -1 lets even two coincident corners be taken; the length test at the end then
    // rejects them. The strict comparison keeps the first of equally long pairs. An upright wall
    // with corners (0,0,0), (8,0,0), (8,0,3), (0,0,3) leaves two low corners and a line of length
    // 8.
    double best = -1;
    for (size_t i = 0; i < p.size(); ++i) {
        // Negated so that a corner with a NaN height is skipped too.
        if (!(p[i].Z <= zMin + kTiefTol))
            continue;
        for (size_t j = i + 1; j < p.size(); ++j) {
            if (!(p[j].Z <= zMin + kTiefTol))
                continue;
            const double a = std::hypot(p[j].X - p[i].X, p[j].Y - p[i].Y);
            if (a > best) {
                best = a;
                l = {false, p[i].X, p[i].Y, p[j].X, p[j].Y, a};
            }
        }
    }
    l.Gueltig = l.Laenge > kMinLaenge; // NaN corners give none
    return l;
}

bool Nah(double x1, double y1, double x2, double y2)
{
    return std::hypot(x1 - x2, y1 - y2) <= kEckTol;
}

// Tests all four pairings of ends, because the direction of a base line depends on the point order
// of its wall.
bool Beruehren(const Basislinie& a, const Basislinie& b)
{
    return Nah(a.X1, a.Y1, b.X1, b.Y1) || Nah(a.X1, a.Y1, b.X2, b.Y2) || Nah(a.X2, a.Y2, b.X1, b.Y1) ||
           Nah(a.X2, a.Y2, b.X2, b.Y2);
}

// Accepts four walls, in any order, whose base lines close into four right-angled corners. Success
// sets LaengeB, LaengeD and Rechteckig; failure sets RechteckFehler to the first reason found. The
// lines must be valid, as the angle test uses their unit directions.
void PruefeRechteck(const std::vector<Wand>& waende, TWFDModell& m)
{
    static const QString offen = QStringLiteral("die Wände bilden keinen geschlossenen Umriss mit 4 Ecken");
    if (waende.size() != 4) {
        m.RechteckFehler = QString::number(waende.size()) + QStringLiteral(" Wände statt 4");
        return;
    }
    struct Ecke {
        double X, Y;
        int Anzahl;
    };
    // Each wall end joins a known corner within kEckTol or opens a new one. Four walls have eight
    // ends, so a closed outline has four corners with two ends each.
    std::vector<Ecke> ecken;
    for (const Wand& w : waende)
        for (const auto& [x, y] : {std::pair{w.Linie.X1, w.Linie.Y1}, std::pair{w.Linie.X2, w.Linie.Y2}}) {
            bool gefunden = false;
            for (Ecke& e : ecken)
                if (Nah(x, y, e.X, e.Y)) {
                    ++e.Anzahl;
                    gefunden = true;
                    break;
                }
            if (gefunden)
                continue;
            // A fifth corner means a gap: ends 0.05 apart exceed the tolerance of 0.02 and count
            // as two corners.
            if (ecken.size() == 4) {
                m.RechteckFehler = offen;
                return;
            }
            ecken.push_back({x, y, 1});
        }
    // Two ends at each corner also proves that there are four corners, since eight ends cannot
    // fill fewer at two each.
    for (const Ecke& e : ecken)
        if (e.Anzahl != 2) {
            m.RechteckFehler = offen;
            return;
        }
    int nachbar = -1;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            const Basislinie& a = waende[size_t(i)].Linie;
            const Basislinie& b = waende[size_t(j)].Linie;
            if (!Beruehren(a, b))
                continue;
            // The dot product of two unit directions is the cosine of their angle; the absolute
            // value ignores which way the lines run. The limit 0.01 allows about 0.57 degrees off
            // a right angle. Opposite walls do not touch and are not compared.
            if (std::abs(a.ux() * b.ux() + a.uy() * b.uy()) > kWinkelTol) {
                m.RechteckFehler = QStringLiteral("nicht alle Ecken sind rechtwinklig");
                return;
            }
            if (i == 0 && nachbar < 0)
                nachbar = j;
        }
    if (nachbar < 0) {
        m.RechteckFehler = offen;
        return;
    }
    // b runs along the first wall and d along its first neighbour, so the order of the walls in
    // the roof decides which side is b, not the longer length.
    m.LaengeB = waende[0].Linie.Laenge;
    m.LaengeD = waende[size_t(nachbar)].Linie.Laenge;
    m.Rechteckig = true;
}

// Gives each wall its edge number and derives the inner area. Call it only after PruefeRechteck
// has accepted the walls: two parallel and two cross walls are what fills each edge once. Walls of
// 10, 6, 10 and 6 m in turn get the edges 0, 2, 1 and 3, so KanteWandNr becomes 1, 3, 2, 4.
void KantenZuordnen(const std::vector<Wand>& waende, TWFDModell& m)
{
    const Basislinie& l0 = waende[0].Linie;
    double sPar = 0, sQuer = 0;
    int quer = 0;
    for (size_t j = 0; j < waende.size(); ++j) {
        const Wand& w = waende[j];
        // In an accepted rectangle the cosine is near 1 or near 0, so 0.5 separates the two cases
        // clearly.
        const bool parallel = std::abs(l0.ux() * w.Linie.ux() + l0.uy() * w.Linie.uy()) > 0.5;
        const int kante = j == 0 ? 0 : parallel ? 1 : (quer++ == 0 ? 2 : 3);
        m.KanteWandNr[size_t(kante)] = qint32(j + 1);
        m.KanteAufgehend[size_t(kante)] = w.Art != fdwtAttika && w.Art != fdwtOrtgang && w.Art != fdwtTraufe;
        m.KanteWandhoehe[size_t(kante)] = w.Wandhoehe;
        m.KanteAttikahoehe[size_t(kante)] = w.Attikahoehe;
        (parallel ? sPar : sQuer) += w.Attikabreite;
    }
    // Parapets on the walls parallel to b narrow d, those on the cross walls narrow b. With b =
    // 10, d = 6 and four parapets 0.30 wide this is 9.4 · 5.4 = 50.76 m². Holding each factor at 0
    // keeps two negative ones from giving a positive area.
    m.FlaecheInnen = std::max(0.0, m.LaengeB - sQuer) * std::max(0.0, m.LaengeD - sPar);
}

QString Zahl2(double x)
{
    return FDFloatToStr(x, 2);
}

bool MitInnenflaeche(const TWFDModell& m)
{
    return m.FlaecheInnen > 0 && m.FlaecheInnen < m.LaengeB * m.LaengeD - 0.005;
}

// The project's parent of the area: its building when the building is one
// of the project's and holds it as its own child, as the walk from the top
// finds it there; else that walk.
TCADBase* FlaecheEltern(TProjekt& projekt, TFlaeche& flaeche)
{
    // A face that is a direct child of the project is left to FindParent.
    if (BoxVorauswahl && flaeche.Gebaeude && projekt.IndexOf(&flaeche) < 0) {
        const std::span<TQivPersistent* const> kinder = projekt.ItemsView();
        // Compared before it is followed: the building may be one of another project.
        if (std::find(kinder.begin(), kinder.end(), static_cast<TQivPersistent*>(flaeche.Gebaeude)) != kinder.end()
            && flaeche.Gebaeude->IndexOf(&flaeche) >= 0)
            return flaeche.Gebaeude;
    }
    return projekt.FindParent(&flaeche);
}

} // namespace

bool WFDMitDachflaecheInnen(const TWFDModell& m)
{
    return MitInnenflaeche(m);
}

// Reports failure in two stages: Fehler, with Gefunden not set, when the face leads to no flat
// roof, and RechteckFehler when the roof was found but its outline cannot be used. The side
// lengths, the edge arrays and FlaecheInnen are filled only when Rechteckig is set.
TWFDModell BuildWFDModell(TFlaeche* flaeche)
{
    TWFDModell m;
    TProjekt* projekt = AktuellesProjekt;
    if (!projekt) {
        m.Fehler = QStringLiteral("kein Projekt");
        return m;
    }
    // A flat-roof wall is a TFlaeche as well, so it is ruled out by its class before the type is
    // compared.
    if (!flaeche || dynamic_cast<TFlachdachwand*>(flaeche) || flaeche->Typ != ftFlachdach) {
        m.Fehler = QStringLiteral("keine Flachdachfläche gewählt");
        return m;
    }
    auto* dach = dynamic_cast<TFlachDach*>(FlaecheEltern(*projekt, *flaeche));
    if (!dach) {
        m.Fehler = QStringLiteral("die Fläche gehört zu keinem Flachdach");
        return m;
    }
    // The model keeps a plain pointer, and the report later reads the roof's name through it, so
    // the roof must outlive the model.
    m.FlachDach = dach;
    m.Gefunden = true;
    m.HoeheTragdecke = dach->OberkanteTragdecke;

    std::vector<Wand> waende;
    for (int i = 0; i < dach->Count(); ++i) {
        auto* fw = dynamic_cast<TFlachdachwand*>(dach->Child(i));
        // Skipped children get no number, so "Wand 3" is the third wall counted here and not the
        // third child of the roof.
        if (!fw || fw->Temp)
            continue;
        Wand w;
        w.Art = fw->Wandtyp;
        const int n = int(waende.size()) + 1;
        ++m.WandAnzahl;
        QString hoehe;
        switch (w.Art) {
        case fdwtAttika:
            ++m.AttikaAnzahl;
            // The highest parapet gives the one h_p of the roof, while each wall keeps its own
            // height for its edge.
            m.AttikahoeheMax = std::max(m.AttikahoeheMax, fw->Attikahoehe);
            w.Attikahoehe = fw->Attikahoehe;
            w.Attikabreite = fw->Attikabreite;
            hoehe = QStringLiteral(" ") + Zahl2(m.HoeheTragdecke + fw->Attikahoehe) + QStringLiteral(" m");
            break;
        case fdwtOrtgang:
            ++m.OrtgangAnzahl;
            hoehe = QStringLiteral(" ") + Zahl2(m.HoeheTragdecke) + QStringLiteral(" m");
            break;
        case fdwtTraufe:
            ++m.TraufeAnzahl;
            hoehe = QStringLiteral(" ") + Zahl2(m.HoeheTragdecke) + QStringLiteral(" m");
            break;
        default:
            ++m.AufgehendAnzahl;
            w.Wandhoehe = fw->Wandhoehe;
            // A rising wall is listed with its height above the roof; a parapet is listed with the
            // deck height added, so 7.50 + 0.60 prints 8,10.
            hoehe = QStringLiteral(", Wandhöhe über Dach ") + Zahl2(fw->Wandhoehe) + QStringLiteral(" m");
            break;
        }
        if (!m.WandText.isEmpty())
            m.WandText += QStringLiteral("; ");
        m.WandText += QStringLiteral("Wand ") + QString::number(n) + QLatin1Char(' ') + WandtypName(w.Art) + hoehe;
        w.Linie = WandBasislinie(*fw);
        waende.push_back(w);
    }
    // Must come before PruefeRechteck, which divides by the line lengths. Counts and WandText are
    // complete by now, so the model text can still list the walls.
    for (const Wand& w : waende)
        if (!w.Linie.Gueltig) {
            m.RechteckFehler = QStringLiteral("die Lage einer Wand ist nicht bestimmbar");
            return m;
        }
    PruefeRechteck(waende, m);
    if (m.Rechteckig)
        KantenZuordnen(waende, m);
    return m;
}

QString WFDModellText(const TWFDModell& m)
{
    QStringList z;
    z << Translate(QStringLiteral("Übernommen aus dem Modell:"));
    z << QStringLiteral("  h = ") + Zahl2(m.HoeheTragdecke) + QStringLiteral(" m – ") +
             Translate(QStringLiteral("Oberkante Tragdecke des Flachdachs (Gebäudehöhe ohne Attika)"));
    if (m.AttikaAnzahl == 0)
        z << QStringLiteral("  h_p = 0,00 m – ") + Translate(QStringLiteral("keine Attika (scharfkantiger Dachrand)"));
    else
        z << QStringLiteral("  h_p = ") + Zahl2(m.AttikahoeheMax) + QStringLiteral(" m – ") +
                 Translate(QStringLiteral("größte Attikahöhe über Tragdecke")) + QStringLiteral(" (") +
                 QString::number(m.AttikaAnzahl) + QLatin1Char(' ') + Translate(QStringLiteral("Attika-Wände")) +
                 QStringLiteral("; ") +
                 Translate(QStringLiteral("für z_e, e und f – c_pe,1 je Wand mit ihrer eigenen Randart")) +
                 QLatin1Char(')');
    if (m.Rechteckig) {
        z << QStringLiteral("  b = ") + Zahl2(m.LaengeB) + QStringLiteral(" m, d = ") + Zahl2(m.LaengeD) +
                 QStringLiteral(" m – ") + Translate(QStringLiteral("Wandlängen des rechteckigen Grundrisses"));
        if (MitInnenflaeche(m))
            z << QStringLiteral("  ") + Translate(QStringLiteral("Dachfläche innen")) + QStringLiteral(" = ") +
                     Zahl2(m.FlaecheInnen) + QStringLiteral(" m² – ") +
                     Translate(QStringLiteral("Bezugsfläche der Befestiger; Randbereiche F, G, I nach Außenmaß, "
                                              "Bereich H um den Unterschied verkleinert"));
    } else {
        z << QStringLiteral("  b, d – ") + Translate(QStringLiteral("nicht bestimmt")) + QStringLiteral(" (") +
                 m.RechteckFehler + QLatin1Char(')');
    }
    z << QStringLiteral("  ") + Translate(QStringLiteral("Wände")) + QStringLiteral(": ") +
             QString::number(m.WandAnzahl) + QStringLiteral(" (") + QString::number(m.AttikaAnzahl) +
             QStringLiteral(" Attika, ") + QString::number(m.TraufeAnzahl) + QStringLiteral(" Traufe, ") +
             QString::number(m.OrtgangAnzahl) + QStringLiteral(" Ortgang, ") + QString::number(m.AufgehendAnzahl) +
             QLatin1Char(' ') + Translate(QStringLiteral("aufgehende Wand")) + QLatin1Char(')');
    z << QStringLiteral("  ") + Translate(QStringLiteral("Gebäudehöhe je Wand")) + QStringLiteral(": ") + m.WandText;
    // RechneFlachdach splits this text at CR LF again, so the separator must stay the same in both
    // places.
    return z.join(kCrLf);
}

QString WFDRechteckHinweis(const TWFDModell& m)
{
    // The empty string is the signal for a usable outline; RechneFlachdach calculates only when it
    // gets one.
    if (m.Rechteckig)
        return QString();
    return Translate(QStringLiteral("Stufe 1 rechnet nur rechteckige Flachdächer")) + QStringLiteral(" (") +
           Translate(m.RechteckFehler) + QLatin1Char(')');
}
