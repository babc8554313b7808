/*
 * Turns the boards of a computed slope plan into an order list and prints it together with the
 * volume and U-value figures. CalcSchnittliste reduces each board to a rounded key, counts equal
 * keys as one position, sorts and names the positions and then has BerechneSummen derive areas,
 * volumes and the order volume. CalcBauphysik takes that finished list, because weight depends on
 * the order volume. The Schreibe functions only format stored results, so the calculations must
 * run first. Lengths are held in metres and turned into millimetres for output. Board heights
 * count from the top of the base insulation, which is totalled separately.
 */
#include "flatroof/gefaelleschnittlisteu.h"

#include "flatroof/fdprotokollu.h"
#include "flatroof/gefaelleausmittlungu.h"

#include <algorithm>
#include <cmath>

// Indexed by the TGSPositionsArt value, as is the prefix table below, so both must keep the order
// of that enum. The same order decides the sequence of the blocks in the printed list.
const QString GSPositionsArtText[GSPositionsArtAnzahl] = {QStringLiteral("Null"), QStringLiteral("Gefälle"),
                                                          QStringLiteral("Kehle"), QStringLiteral("Grat"),
                                                          QStringLiteral("Sonder")};
// The prefix goes straight before the number: "K" and number 3 give K3.
const QString GSPositionsPraefix[GSPositionsArtAnzahl] = {QStringLiteral("N"), QString(), QStringLiteral("K"),
                                                          QStringLiteral("G"), QStringLiteral("S")};

namespace {

// Half of the 0.0001 m step used by RundeHoehe, so two rounded heights match only when they fall
// on the same step. A wider value would merge neighbouring heights into one position.
constexpr double GSHoehenToleranz = 0.00005;
// Absorbs only floating-point noise from subtracting coordinates. It lies far below the 0.000001 m
// step of RundeFormat, so lengths that differ after rounding stay separate.
constexpr double GSFormatToleranz = 0.000000001;

// Rounds halves to even in the default floating-point mode.
double RundeAuf(double x, double schritt)
{
    return std::rint(x / schritt) * schritt;
}

// Everything that makes two boards interchangeable for ordering. Heights are above the base
// insulation and, like the formats, already rounded. The members have no defaults, so whoever
// creates a key must fill all of them.
struct TGSSchluessel {
    TGSPositionsArt Art;
    qint32 Nummer;
    double H1, H2, L, B;
};

// Linear search for the first position that agrees in kind, number, both heights and both side
// lengths; -1 if there is none. The name is not compared, so the search still works after the
// suffixes have been added.
int FindePosition(const TGSPositionListe& liste, const TGSSchluessel& k)
{
    for (size_t i = 0; i < liste.size(); ++i) {
        const TGSPosition& p = liste[i];
        if (p.Art == k.Art && p.Nummer == k.Nummer && std::fabs(p.Hoehe1 - k.H1) < GSHoehenToleranz &&
            std::fabs(p.Hoehe2 - k.H2) < GSHoehenToleranz && std::fabs(p.Laenge - k.L) < GSFormatToleranz &&
            std::fabs(p.Breite - k.B) < GSFormatToleranz)
            return int(i);
    }
    return -1;
}

// Starts a position with a single board. Area and volume are valid for that one piece only;
// CalcSchnittliste later raises just the count, and BerechneSummen brings both values up to date.
TGSPosition InitPosition(const TGSSchluessel& k)
{
    TGSPosition p;
    p.Art = k.Art;
    p.Nummer = k.Nummer;
    p.Name = GetPositionsName(k.Art, k.Nummer);
    p.Anzahl = 1;
    p.Hoehe1 = k.H1;
    p.Hoehe2 = k.H2;
    p.Laenge = k.L;
    p.Breite = k.B;
    p.Flaeche = p.Anzahl * p.Laenge * p.Breite;
    p.Volumen = GetPositionsVolumen(p);
    return p;
}

void AddPosition(TGSPositionListe& liste, const TGSSchluessel& k)
{
    liste.push_back(InitPosition(k));
}

// Volume over area, which weights each board by its size. An empty sum gives 0 instead of a
// division by zero that would end up in the printed text.
double MittlereDicke(const TGSSumme& s)
{
    return s.Flaeche > 0 ? s.Volumen / s.Flaeche : 0.0;
}

// One decimal of a millimetre matches the rounding step of the heights: 0.0234 m becomes 23.4.
QString MMText(double meter)
{
    return FDFloatToStr(meter * 1000.0, 1);
}

// Counts a surrogate pair as one character by skipping its second half; size() would count two and
// make the padding one blank short. Combining marks still count separately.
int Zeichen(const QString& s)
{
    int n = 0;
    for (int i = 0; i < s.size(); ++i)
        if (!s.at(i).isLowSurrogate())
            ++n;
    return n;
}

void SchreibeSummenzeile(QStringList& zeilen, const QString& titel, const TGSSumme& s,
                         const QString& anhang = QString())
{
    zeilen << QStringLiteral("  ") + GSLinks(titel, 18) + QStringLiteral(" mittlere Dicke ") +
                  GSRechts(MMText(s.MittlereDicke), 6) + QStringLiteral(" mm  ") +
                  GSRechts(FDFloatToStr(s.Flaeche, 2), 8) + QStringLiteral(" m²  ") +
                  GSRechts(FDFloatToStr(s.Volumen, 3), 8) + QStringLiteral(" m³") + anhang;
}

} // namespace

// Pads on the right up to the given width. Longer text is returned whole, never cut, so an
// oversized entry pushes the following columns to the right rather than losing content.
QString GSLinks(const QString& s, int breite)
{
    const int n = Zeichen(s);
    return n >= breite ? s : s + QString(breite - n, QLatin1Char(' '));
}

QString GSRechts(const QString& s, int breite)
{
    const int n = Zeichen(s);
    return n >= breite ? s : QString(breite - n, QLatin1Char(' ')) + s;
}

// The switch has no default, so a compiler can warn when a new board type is not handled. Normal
// boards, and values outside the enum, come out as slope boards.
TGSPositionsArt GetPositionsArt(TGDPlattentyp typ)
{
    switch (typ) {
    case ptNull:
        return gsNull;
    case ptKehle:
        return gsKehle;
    case ptGrat:
        return gsGrat;
    case ptSonder:
        return gsSonder;
    case ptNormal:
        break;
    }
    return gsGefaelle;
}

QString GetPositionsName(TGSPositionsArt art, qint32 nummer)
{
    return GSPositionsPraefix[art] + QString::number(nummer);
}

// A slope board counts with the mean of its heights, the other kinds with the greater one, as if
// cut from a full block. Ten boards of 1.2 by 0.6 m with heights 0.02 and 0.04 m cover 7.2 m²:
// 0.216 m³ as slope boards, 0.288 m³ as valley boards. The printed rule names Höhe 2, which agrees
// as long as that is the greater height.
double GetPositionsVolumen(const TGSPosition& p)
{
    const double a = p.Anzahl * p.Laenge * p.Breite;
    if (p.Art == gsGefaelle)
        return a * (p.Hoehe1 + p.Hoehe2) * 0.5;
    return a * std::max(p.Hoehe1, p.Hoehe2);
}

// Orders by kind, number, lower height and then upper height. Format is not compared, so boards
// that differ only in length or width tie. Kind and number must stay the leading criteria, because
// the naming step relies on equal pairs standing side by side.
bool PositionVor(const TGSPosition& a, const TGSPosition& b)
{
    if (a.Art != b.Art)
        return a.Art < b.Art;
    if (a.Nummer != b.Nummer)
        return a.Nummer < b.Nummer;
    if (std::fabs(a.Hoehe1 - b.Hoehe1) > GSHoehenToleranz)
        return a.Hoehe1 < b.Hoehe1;
    return a.Hoehe2 < b.Hoehe2 - GSHoehenToleranz;
}

// Steps of 0.1 mm: 0.02344 m becomes 0.0234 m. Without it, tiny differences in the thickness
// calculation would split one board into several positions.
double RundeHoehe(double x)
{
    return RundeAuf(x, 0.0001);
}

// A side that equals the full board format within the tolerance takes the exact input value, so
// whole boards share one format. Other sides go to steps of 0.000001 m: 0.4500004 becomes 0.45.
double RundeFormat(double laenge, double format)
{
    if (std::fabs(laenge - format) < GSFormatToleranz)
        return format;
    return RundeAuf(laenge, 0.000001);
}

// Needs the positions, the roof area and the base thickness to be set. Totals are cleared first,
// so a second call does not add up twice.
void BerechneSummen(TGSSchnittliste& liste)
{
    liste.Summen.fill(TGSSumme());
    liste.Gesamt = TGSSumme();
    for (TGSPosition& p : liste.Positionsliste) {
        // Recomputed here because the count may have grown since the position was created.
        p.Flaeche = p.Anzahl * p.Laenge * p.Breite;
        p.Volumen = GetPositionsVolumen(p);
        // Feeding the kind's sum and the grand total in one pass keeps the total equal to the sum
        // over the kinds.
        for (TGSSumme* s : {&liste.Summen[p.Art], &liste.Gesamt}) {
            s->Anzahl += p.Anzahl;
            s->Flaeche += p.Flaeche;
            s->Volumen += p.Volumen;
        }
    }
    for (TGSSumme& s : liste.Summen)
        s.MittlereDicke = MittlereDicke(s);
    liste.Gesamt.MittlereDicke = MittlereDicke(liste.Gesamt);
    // The base layer is taken over the roof area, without offcuts, whereas the tapered layer
    // counts whole boards. The mean thickness in Gesamt therefore covers the tapered layer alone.
    liste.GrunddaemmungVolumen = liste.Dachflaeche * liste.Grunddaemmung;
    liste.Bestellvolumen = liste.Gesamt.Volumen + liste.GrunddaemmungVolumen;
}

// The mean is formed anew from the joint volume and area, since averaging the two means would
// ignore their sizes. 2 m² at 0.1 m and 6 m² at 0.2 m give 1.4 m³ over 8 m², so 0.175 m and not
// 0.15 m.
TGSSumme GetSummeKehlGrat(const TGSSchnittliste& liste)
{
    TGSSumme s;
    for (TGSPositionsArt a : {gsKehle, gsGrat}) {
        s.Anzahl += liste.Summen[a].Anzahl;
        s.Flaeche += liste.Summen[a].Flaeche;
        s.Volumen += liste.Summen[a].Volumen;
    }
    s.MittlereDicke = MittlereDicke(s);
    return s;
}

TGSSchnittliste InitSchnittliste()
{
    return TGSSchnittliste();
}

// Builds the complete list from the slope result. If that result is not Ok, only base thickness,
// roof area and geometric volume are carried over; no positions are built, no sums computed and no
// step is logged.
TGSSchnittliste CalcSchnittliste(const TGAEingabe& eingabe, const TGAErgebnis& ergebnis, TFDProtokoll* protokoll)
{
    TGSSchnittliste liste;
    liste.Grunddaemmung = ergebnis.Grunddaemmung;
    liste.Dachflaeche = ergebnis.Dachflaeche;
    liste.VolumenGeometrisch = ergebnis.Volumen;
    if (!ergebnis.Ok)
        return liste;

    // One key per board, in board order. They are kept until after sorting, when they are needed
    // to link each board to its final position.
    std::vector<TGSSchluessel> schluessel;
    schluessel.reserve(ergebnis.Platten.size());
    for (const TGAPlatte& pl : ergebnis.Platten) {
        TGSSchluessel k;
        k.Art = GetPositionsArt(pl.Typ);
        k.Nummer = pl.StufeVoll;
        // The base layer is taken off because it enters the order volume on its own; leaving it in
        // would count it twice. A board from 0.14 to 0.16 m on a 0.12 m base gets heights 0.02 and
        // 0.04 m. The clamp stops a board thinner than the base from getting a negative height.
        k.H1 = RundeHoehe(std::max(0.0, pl.DickeMinVoll - liste.Grunddaemmung));
        k.H2 = RundeHoehe(std::max(0.0, pl.DickeMaxVoll - liste.Grunddaemmung));
        k.L = RundeFormat(pl.X1 - pl.X0, eingabe.PlattenLaenge);
        k.B = RundeFormat(pl.Y1 - pl.Y0, eingabe.PlattenBreite);
        schluessel.push_back(k);
        const int i = FindePosition(liste.Positionsliste, k);
        if (i >= 0)
            ++liste.Positionsliste[size_t(i)].Anzahl;
        else
            AddPosition(liste.Positionsliste, k);
    }

    // Insertion sort: positions that compare equal keep their order of
    // first appearance, also where the height tolerance is not transitive.
    TGSPositionListe& pos = liste.Positionsliste;
    for (size_t i = 1; i < pos.size(); ++i) {
        TGSPosition p = std::move(pos[i]);
        size_t j = i;
        for (; j > 0 && PositionVor(p, pos[j - 1]); --j)
            pos[j] = std::move(pos[j - 1]);
        pos[j] = std::move(p);
    }

    // Each run of equal kind and number shares one base name, which the first position keeps while
    // the others get .2, .3 and so on: K3, K3.2, K3.3. This depends on the sorted order and has to
    // come before the names are read.
    for (size_t i = 0; i < pos.size();) {
        size_t j = i + 1;
        while (j < pos.size() && pos[j].Art == pos[i].Art && pos[j].Nummer == pos[i].Nummer)
            ++j;
        for (size_t k = i + 1; k < j; ++k)
            pos[k].Name += QLatin1Char('.') + QString::number(k - i + 1);
        i = j;
    }

    // Filled only now, because sorting moved the positions and indices from the counting loop
    // would no longer fit. Entry n belongs to board n of the slope result, which GetPlattenName
    // relies on.
    liste.PlattePosition.reserve(schluessel.size());
    for (const TGSSchluessel& k : schluessel)
        liste.PlattePosition.push_back(FindePosition(pos, k));

    BerechneSummen(liste);

    // The list is complete at this point; what follows only composes the log entry.
    if (!protokoll)
        return liste;
    QString teile;
    for (int a = 0; a < GSPositionsArtAnzahl; ++a) {
        const TGSSumme& s = liste.Summen[size_t(a)];
        if (s.Anzahl <= 0)
            continue;
        if (!teile.isEmpty())
            teile += QStringLiteral("; ");
        teile += GSPositionsArtText[a] + QLatin1Char(' ') + QString::number(s.Anzahl) + QStringLiteral(" Stk ") +
                 FDFloatToStr(s.Volumen, 3) + QStringLiteral(" m³");
    }
    FDAddSchritt(protokoll, QStringLiteral("Schnittliste und Bestellvolumen (ganze Platten)"),
                 QString::number(ergebnis.Platten.size()) + QStringLiteral(" Platten ") +
                     GetFormatText(eingabe.PlattenLaenge, eingabe.PlattenBreite) +
                     QStringLiteral(" mm, Grunddämmung ") + MMText(liste.Grunddaemmung) +
                     QStringLiteral(" mm, Dachfläche ") + FDFloatToStr(liste.Dachflaeche, 2) + QStringLiteral(" m²"),
                 QStringLiteral("Gefälleplatte V = Stk · L · B · (h1 + h2)/2; Kehl-, Grat-, Sonder-, Nullplatte V = "
                                "Stk · L · B · h2; d_m = ΣV / ΣA_Platten; Grunddämmung V = A_Dach · d_Grund"),
                 QStringLiteral("Schnittliste in ganzen Platten nach Flachdachpraxis (Gefälleplatte mittlere Höhe, "
                                "Kehl-, Grat-, Sonder- und Nullplatte Höhe 2)"),
                 teile + QStringLiteral("; Gefällelage ") + FDFloatToStr(liste.Gesamt.Volumen, 3) +
                     QStringLiteral(" m³, d_m ") + MMText(liste.Gesamt.MittlereDicke) +
                     QStringLiteral(" mm; Bestellvolumen ") + FDFloatToStr(liste.Bestellvolumen, 3) +
                     QStringLiteral(" m³; geometrisch ") + FDFloatToStr(liste.VolumenGeometrisch, 3) +
                     QStringLiteral(" m³"));
    return liste;
}

// Collects the figures for the report. The Mit flags record which values were computed, and the
// output checks them before printing. The order volume is copied from the list, so BerechneSummen
// must have run.
TGSBauphysik CalcBauphysik(const TGSSchnittliste& liste, const TGDAufbau& aufbau, bool uGewuenscht,
                           double dickeMin, double dickeMax, bool uVorhanden, double uWert, double rohdichte,
                           TFDProtokoll* protokoll)
{
    TGSBauphysik b;
    b.Dachflaeche = liste.Dachflaeche;
    // A positive λ is required because the thickness is divided by it.
    b.MitU = uGewuenscht && aufbau.Lambda > 0;
    b.R0 = aufbau.Rsi + aufbau.Rse + aufbau.RUebrige;
    b.Lambda = aufbau.Lambda;
    b.DickeMin = dickeMin;
    b.DickeMax = dickeMax;
    if (b.MitU) {
        // The thickest point has the lowest U-value, hence the crossed arguments. By the logged
        // formula, with R_0 = 0.14 and λ = 0.035, 0.14 m gives 1/4.14 ≈ 0.242 and 0.07 m gives
        // 1/2.14 ≈ 0.467 W/(m²K).
        b.UMin = GetGDUBeiDicke(aufbau, dickeMax);
        b.UMax = GetGDUBeiDicke(aufbau, dickeMin);
    }
    // A supplied U-value is used only if MitU holds too, since the equivalent thickness is derived
    // from the same build-up and λ.
    b.MitUISO = uVorhanden && b.MitU;
    if (b.MitUISO) {
        b.UISO = uWert;
        b.DickeEff = GetGDDickeEff(aufbau, uWert);
    }
    b.Rohdichte = rohdichte;
    b.Bestellvolumen = liste.Bestellvolumen;
    // A density of zero or less means not given. Otherwise the weight covers the whole order
    // volume, base insulation included: 4.5 m³ at 30 kg/m³ weigh 135 kg.
    b.MitGewicht = rohdichte > 0;
    b.Gewicht = b.MitGewicht ? b.Bestellvolumen * rohdichte : 0.0;

    if (b.MitU)
        FDAddSchritt(protokoll, QStringLiteral("U min und U max (ebene Schicht an der dicksten bzw. dünnsten Stelle)"),
                     QStringLiteral("R_0 = R_si + R_se + R übrige = ") + FDFloatToStr(b.R0, 3) +
                         QStringLiteral(" m²K/W, λ = ") + FDFloatToStr(b.Lambda, 3) +
                         QStringLiteral(" W/(mK), d_min = ") + MMText(b.DickeMin) + QStringLiteral(" mm, d_max = ") +
                         MMText(b.DickeMax) + QStringLiteral(" mm"),
                     QStringLiteral("U = 1/(R_0 + d/λ)"),
                     QStringLiteral("U = 1/(R_0 + d/λ) an der dünnsten bzw. dicksten Stelle, ebene Schicht "
                                    "(Flachdachpraxis)"),
                     QStringLiteral("U min = ") + FDFloatToStr(b.UMin, 3) + QStringLiteral(" W/(m²K), U max = ") +
                         FDFloatToStr(b.UMax, 3) + QStringLiteral(" W/(m²K)"));
    if (b.MitGewicht)
        FDAddSchritt(protokoll, QStringLiteral("Gewicht der Gefälledämmung"),
                     QStringLiteral("Bestellvolumen ") + FDFloatToStr(b.Bestellvolumen, 3) +
                         QStringLiteral(" m³, Rohdichte ") + FDFloatToStr(b.Rohdichte, 1) + QStringLiteral(" kg/m³"),
                     QStringLiteral("G = V_Bestellung · ρ"),
                     QStringLiteral("Eingabe Rohdichte (Vorgabe 30 kg/m³ für EPS)"),
                     QStringLiteral("G = ") + FDFloatToStr(b.Gewicht, 1) + QStringLiteral(" kg"));
    return b;
}

// Takes the index of a board in the slope result. Both steps are range-checked, so an unknown
// board, an empty list or a -1 left by FindePosition yields an empty name instead of an invalid
// access.
QString GetPlattenName(const TGSSchnittliste& liste, int platte)
{
    if (platte < 0 || size_t(platte) >= liste.PlattePosition.size())
        return QString();
    const qint32 i = liste.PlattePosition[size_t(platte)];
    if (i < 0 || size_t(i) >= liste.Positionsliste.size())
        return QString();
    return liste.Positionsliste[size_t(i)].Name;
}

// Rounds to whole millimetres, so 1.2 by 0.6 m reads 1200*600. Positions whose formats differ by
// less than that can show the same text.
QString GetFormatText(double laenge, double breite)
{
    return FDFloatToStr(std::rint(laenge * 1000.0), 0) + QLatin1Char('*') + FDFloatToStr(std::rint(breite * 1000.0), 0);
}

// Mean thickness and volume of the geometric thickness field, related to the roof area;
// counterpart to GetVolumenPlattenflaeche.
TGSVolumenbezug GetVolumenDachflaeche(const TGAErgebnis& ergebnis)
{
    TGSVolumenbezug v;
    v.Flaeche = ergebnis.Dachflaeche;
    v.Volumen = ergebnis.Volumen;
    // Over the area the line names; the model's own mean is over its grid's area.
    v.DickeMittel = v.Flaeche > 0 ? v.Volumen / v.Flaeche : 0.0;
    v.Grunddaemmung = ergebnis.Grunddaemmung;
    return v;
}

TGSVolumenbezug GetVolumenPlattenflaeche(const TGSSchnittliste& liste)
{
    TGSVolumenbezug v;
    v.Flaeche = liste.Gesamt.Flaeche;
    v.Grunddaemmung = liste.Grunddaemmung;
    v.Volumen = liste.Grunddaemmung * liste.Gesamt.Flaeche + liste.Gesamt.Volumen;
    v.DickeMittel = v.Flaeche > 0 ? v.Volumen / v.Flaeche : 0.0;
    return v;
}

// Prints one block per kind with a sum row after it. Reads the stored names, volumes and sums and
// computes none of them.
void SchreibeSchnittliste(QStringList& zeilen, const TGSSchnittliste& liste)
{
    zeilen << QStringLiteral("SCHNITTLISTE GEFÄLLELAGE (Bestellung in ganzen Platten)");
    if (liste.Positionsliste.empty()) {
        zeilen << QStringLiteral("  keine Platten");
        return;
    }
    zeilen << QStringLiteral("  ") + GSLinks(QStringLiteral("Art"), 9) + GSLinks(QStringLiteral("Name"), 7) +
                  GSRechts(QStringLiteral("Stk"), 5) + GSRechts(QStringLiteral("Höhe 1"), 9) +
                  GSRechts(QStringLiteral("Höhe 2"), 9) + GSRechts(QStringLiteral("Format L*B"), 13) +
                  GSRechts(QStringLiteral("Volumen"), 10);
    // The 21 blanks span the first three columns, 9 + 7 + 5, so the units stand below their
    // headings. A changed column width has to be changed here as well.
    zeilen << QStringLiteral("  ") + QString(21, QLatin1Char(' ')) + GSRechts(QStringLiteral("mm"), 9) +
                  GSRechts(QStringLiteral("mm"), 9) + GSRechts(QStringLiteral("mm*mm"), 13) +
                  GSRechts(QStringLiteral("m³"), 10);
    for (int a = 0; a < GSPositionsArtAnzahl; ++a) {
        const TGSSumme& s = liste.Summen[size_t(a)];
        if (s.Anzahl == 0)
            continue;
        // The kind is named only in the first row of its block; later rows leave that column
        // blank.
        bool erste = true;
        for (const TGSPosition& p : liste.Positionsliste) {
            if (p.Art != a)
                continue;
            zeilen << QStringLiteral("  ") + GSLinks(erste ? GSPositionsArtText[a] : QString(), 9) +
                          GSLinks(p.Name, 7) + GSRechts(QString::number(p.Anzahl), 5) +
                          GSRechts(MMText(p.Hoehe1), 9) + GSRechts(MMText(p.Hoehe2), 9) +
                          GSRechts(GetFormatText(p.Laenge, p.Breite), 13) + GSRechts(FDFloatToStr(p.Volumen, 3), 10);
            erste = false;
        }
        // The mean thickness fills 31 characters, the width of the two height columns and the
        // format column (9 + 9 + 13), which keeps the volume in its own column.
        zeilen << QStringLiteral("  ") + GSLinks(GSPositionsArtText[a], 9) + GSLinks(QStringLiteral("Summe"), 7) +
                      GSRechts(QString::number(s.Anzahl), 5) +
                      GSLinks(QStringLiteral("   mittlere Dicke ") + MMText(s.MittlereDicke) + QStringLiteral(" mm"),
                              31) +
                      GSRechts(FDFloatToStr(s.Volumen, 3), 10);
    }
    zeilen << QStringLiteral("  Volumenregel: Gefälleplatte Stk · Fläche · (Höhe 1 + Höhe 2)/2; Kehl-, Grat-, "
                             "Sonder- und Nullplatte Stk · Fläche · Höhe 2 (ganze Platte).");
}

// Kinds without boards are left out, but the grand total is printed even when it is zero. The
// order differs from the cut list, and valley and ridge boards share one line.
void SchreibeZusammenfassung(QStringList& zeilen, const TGSSchnittliste& liste)
{
    zeilen << QStringLiteral("ZUSAMMENFASSUNG");
    if (liste.Summen[gsNull].Anzahl > 0)
        SchreibeSummenzeile(zeilen, QStringLiteral("Gesamt Null"), liste.Summen[gsNull]);
    if (liste.Summen[gsSonder].Anzahl > 0)
        SchreibeSummenzeile(zeilen, QStringLiteral("Gesamt Sonder"), liste.Summen[gsSonder]);
    if (liste.Summen[gsGefaelle].Anzahl > 0)
        SchreibeSummenzeile(zeilen, QStringLiteral("Gesamt Gefälle"), liste.Summen[gsGefaelle]);
    const TGSSumme kg = GetSummeKehlGrat(liste);
    if (kg.Anzahl > 0)
        SchreibeSummenzeile(zeilen, QStringLiteral("Gesamt Kehl/Grat"), kg);
    SchreibeSummenzeile(zeilen, QStringLiteral("Gesamt"), liste.Gesamt,
                        QStringLiteral("  (") + QString::number(liste.Gesamt.Anzahl) + QStringLiteral(" Platten)"));
    // With no base insulation this line and its mention in the order volume below both disappear,
    // so the text matches what was added up.
    if (liste.Grunddaemmung > 0)
        zeilen << QStringLiteral("  Grunddämmung (eben, eigene Lage): ") + MMText(liste.Grunddaemmung) +
                      QStringLiteral(" mm × ") + FDFloatToStr(liste.Dachflaeche, 2) + QStringLiteral(" m² = ") +
                      FDFloatToStr(liste.GrunddaemmungVolumen, 3) + QStringLiteral(" m³ (Dachfläche ohne Verschnitt)");
    zeilen << QStringLiteral("  Bestellvolumen:        ") + FDFloatToStr(liste.Bestellvolumen, 3) +
                  QStringLiteral(" m³ (ganze Platten") +
                  (liste.Grunddaemmung > 0 ? QStringLiteral(" und Grunddämmung") : QString()) + QLatin1Char(')');
    zeilen << QStringLiteral("  geometrisches Volumen: ") + FDFloatToStr(liste.VolumenGeometrisch, 3) +
                  QStringLiteral(" m³ (Dickenfeld über die Dachfläche ") + FDFloatToStr(liste.Dachflaeche, 2) +
                  QStringLiteral(" m²)");
}

// Each value is printed only if its Mit flag is set; otherwise a line says it was not calculated,
// so a zero is not mistaken for a result.
void SchreibeBauphysik(QStringList& zeilen, const TGSBauphysik& b)
{
    zeilen << QStringLiteral("BAUPHYSIK");
    zeilen << QStringLiteral("  Dachfläche:  ") + FDFloatToStr(b.Dachflaeche, 2) + QStringLiteral(" m²");
    if (b.MitGewicht)
        zeilen << QStringLiteral("  Gewicht:     ") + FDFloatToStr(b.Gewicht, 0) + QStringLiteral(" kg  (Bestellvolumen ") +
                      FDFloatToStr(b.Bestellvolumen, 3) + QStringLiteral(" m³ × Rohdichte ") +
                      FDFloatToStr(b.Rohdichte, 1) + QStringLiteral(" kg/m³)");
    else
        zeilen << QStringLiteral("  Gewicht:     nicht berechnet (Rohdichte nicht angegeben)");
    // Leaves early because all later lines, the one with R_0 included, belong to the U-value
    // calculation.
    if (!b.MitU) {
        zeilen << QStringLiteral("  U min / U max / U nach DIN EN ISO 6946: nicht berechnet (λ oder R der übrigen "
                                 "Schichten fehlt)");
        return;
    }
    zeilen << QStringLiteral("  U min:       ") + FDFloatToStr(b.UMin, 2) + QStringLiteral(" W/(m²K)  (dickste Stelle ") +
                  MMText(b.DickeMax) + QStringLiteral(" mm)");
    zeilen << QStringLiteral("  U max:       ") + FDFloatToStr(b.UMax, 2) +
                  QStringLiteral(" W/(m²K)  (dünnste Stelle ") + MMText(b.DickeMin) + QStringLiteral(" mm)");
    if (b.MitUISO) {
        zeilen << QStringLiteral("  U [DIN EN ISO 6946]: ") + FDFloatToStr(b.UISO, 2) +
                      QStringLiteral(" W/(m²K)  (Anhang C, keilweise, flächengewichtet)");
        // DickeEff is in metres and is shown in whole millimetres.
        zeilen << QStringLiteral("  Der U-Wert von ") + FDFloatToStr(b.UISO, 2) +
                      QStringLiteral(" W/(m²K) entspricht einer durchgehend ebenen Dämmstoffdicke von ") +
                      FDFloatToStr(b.DickeEff * 1000.0, 0) + QStringLiteral(" mm mit λ = ") +
                      FDFloatToStr(b.Lambda, 3) + QStringLiteral(" W/(mK).");
    } else {
        zeilen << QStringLiteral("  U [DIN EN ISO 6946]: nicht berechnet");
    }
    zeilen << QStringLiteral("  Basiswiderstand R_0 = R_si + R_se + R übrige = ") + FDFloatToStr(b.R0, 3) +
                  QStringLiteral(" m²K/W; U = 1/(R_0 + d/λ)");
}

// Sets the two mean thicknesses side by side, since they refer to different areas and volumes and
// would otherwise seem to contradict each other. The prefix goes before every line, so the caller
// controls the indentation.
void SchreibeVolumenZeilen(QStringList& zeilen, const TGAErgebnis& ergebnis, const TGSSchnittliste& liste,
                           const QString& praefix)
{
    const TGSVolumenbezug d = GetVolumenDachflaeche(ergebnis);
    const TGSVolumenbezug p = GetVolumenPlattenflaeche(liste);
    zeilen << praefix + QStringLiteral("bezogen auf Dachfläche ") + FDFloatToStr(d.Flaeche, 2) +
                  QStringLiteral(" m²: mittlere Dicke ") + MMText(d.DickeMittel) + QStringLiteral(" mm, Volumen ") +
                  FDFloatToStr(d.Volumen, 3) + QStringLiteral(" m³ (Dickenfeld)");
    zeilen << praefix + QStringLiteral("bezogen auf Plattenfläche ") + FDFloatToStr(p.Flaeche, 2) +
                  QStringLiteral(" m²: mittlere Dicke ") + MMText(p.DickeMittel) + QStringLiteral(" mm, Volumen ") +
                  FDFloatToStr(p.Volumen, 3) + QStringLiteral(" m³ (ganze Platten, wie bestellt)");
    if (p.Grunddaemmung > 0)
        zeilen << praefix + QStringLiteral("  beide einschließlich Grunddämmung ") + MMText(p.Grunddaemmung) +
                      QStringLiteral(" mm (im Bezug Plattenfläche auf der Plattenfläche gerechnet)");
    zeilen << praefix + QStringLiteral("  Plattenfläche = alle ") + QString::number(liste.Gesamt.Anzahl) +
                  QStringLiteral(" Platten des Plattenplans als ganze Platten, auch angeschnittene. Einen Überstand "
                                 "über die Dachkante kennt der Plattenplan nicht - er ist nicht enthalten.");
}
