// The panel kinds and allowances of a seam field, the checks against the
// seam system's limits and the cut text.
#include "modules/Scharendef.h"

#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

RPunkt minus(const RPunkt& a, const RPunkt& b)
{
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}

double punkt(const RPunkt& a, const RPunkt& b)
{
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

double laenge(const RPunkt& a)
{
    return std::sqrt(punkt(a, a));
}

RPunkt kreuz(const RPunkt& a, const RPunkt& b)
{
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

// The zero vector comes back unchanged instead of being divided by zero.
RPunkt einheit(const RPunkt& a)
{
    const double l = laenge(a);
    return l > 0 ? RPunkt{a.X / l, a.Y / l, a.Z / l} : a;
}

RPunkt mitte(const RPunkt& a, const RPunkt& b)
{
    return CalcMitte(a, b);
}

// Distance from the point to the segment, the foot held on the segment.
double abstandZurStrecke(const RPunkt& p, const RPunkt& a, const RPunkt& b)
{
    const RPunkt ab = minus(b, a);
    const double l2 = punkt(ab, ab);
    // A segment without length is treated as its point a. The clamp matters beyond the ends: for a
    // = (0,0,0), b = (1,0,0) and p = (3,0,0), t drops from 3 to 1 and the distance is 2, not 0.
    double t = l2 > 0 ? punkt(minus(p, a), ab) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const RPunkt fuss{a.X + t * ab.X, a.Y + t * ab.Y, a.Z + t * ab.Z};
    return laenge(minus(p, fuss));
}

double abstandZurStrecke2D(const RP2& p, const RP2& a, const RP2& b)
{
    return abstandZurStrecke({p.x, p.y, 0}, {a.x, a.y, 0}, {b.x, b.y, 0});
}

// The pointers still belong to the face and are valid only as long as it keeps these children.
// Other kinds of children are skipped, so an index here need not be the child index.
std::vector<TPunkt*> eckpunkte(const TFlaeche& f)
{
    std::vector<TPunkt*> e;
    for (int i = 0; i < f.Count(); ++i)
        if (auto* p = dynamic_cast<TPunkt*>(f.Child(i)))
            e.push_back(p);
    return e;
}

// --- edge-type groups -----------------------------------------------------------------------

bool inGruppe(TKantentyp typ, std::initializer_list<TKantentyp> gruppe)
{
    // The four groups below share no edge type. One that is in none of them, such as ktUnbekannt,
    // gets no allowance in Klassifizieren.
    return std::find(gruppe.begin(), gruppe.end(), typ) != gruppe.end();
}

bool istAnschluss(TKantentyp t)
{
    return inGruppe(t, {ktWandVerb, ktWand, ktWandanschlussLinks, ktWandanschlussRechts, ktWandanschlussFirst,
                        ktWandanschlussschraegLinks, ktWandAnschlussSchraegRechts, ktWandabschlussoben,
                        ktWandkehleLinks, ktWandKehleRechts, ktAttikaAussen, ktAttikaInnen});
}

bool istTraufe(TKantentyp t)
{
    return inGruppe(t, {ktTraufe, ktDachrinne, ktSteigTraufeLinks, ktSteigTraufeRechts});
}

bool istFirst(TKantentyp t)
{
    return inGruppe(t, {ktPult, ktFirst, ktGrat, ktSteigfirst, ktSteigPultLinks, ktSteigPultRechts});
}

bool istOrtgang(TKantentyp t)
{
    return inGruppe(t, {ktOrtgang, ktOrtLinks, ktOrtRechts, ktOldSteigOrt, ktSteigOrtLinks, ktSteigOrtRechts,
                        ktInnenOrtLinks, ktInnenortRechts});
}

struct Kante {
    RPunkt a, b;
    // The scope operator is needed: inside the struct the bare name finds the member, which hides
    // the free function.
    double laenge() const { return ::laenge(minus(b, a)); }
    RPunkt vektor() const { return minus(b, a); }
};

// Tells whether the panel's lower or upper end along t is formed by an opening. It first finds the
// outermost corner value in that direction, then looks for a cross edge that reaches it within
// 0.002 and lies on an opening edge.
bool endeAnOeffnung(const std::vector<RPunkt>& ecken, RPunkt t, bool unten, const TScharenPruefKontext& k)
{
    if (!k.MitOeffnungen || laenge(t) < 1e-9)
        return false;
    t = einheit(t);
    double e = unten ? 1e300 : -1e300;
    for (const RPunkt& p : ecken)
        e = unten ? std::min(e, punkt(p, t)) : std::max(e, punkt(p, t));
    const size_t n = ecken.size();
    for (size_t i = 0; i < n; ++i) {
        const Kante kante{ecken[i], ecken[(i + 1) % n]};
        const double l = kante.laenge();
        // Edges running almost along the panel are sides, not ends. The limit is 5 % of their
        // length: an edge of 4 m must extend at least 0.2 m in k.Richtung to count.
        if (l < 0.001 || std::fabs(punkt(kante.vektor(), k.Richtung)) < 0.05 * l)
            continue;
        const double u = punkt(kante.a, t), v = punkt(kante.b, t);
        const bool reicht = unten ? std::min(u, v) <= e + 0.002 : std::max(u, v) >= e - 0.002;
        if (reicht && AnOeffnungskante(kante.a, kante.b, k))
            return true;
    }
    return false;
}

QString zahl(const char* muster, double wert)
{
    return FormatFloat(QLatin1String(muster), wert);
}

} // namespace

bool KantentypAnKante(const RPunkt& p1, const RPunkt& p2, const TScharenPruefKontext& kontext, TKantentyp& typ)
{
    if (!kontext.Flaeche)
        return false;
    const std::vector<TPunkt*> e = eckpunkte(*kontext.Flaeche);
    for (size_t i = 0; i < e.size(); ++i) {
        const RPunkt a = e[i]->GetPosition(), b = e[(i + 1) % e.size()]->GetPosition();
        // Both ends must lie within 0.003 of the same face edge, and the first such edge wins.
        // Without a match typ is not touched, so callers set it beforehand.
        if (abstandZurStrecke(p1, a, b) <= 0.003 && abstandZurStrecke(p2, a, b) <= 0.003) {
            typ = kontext.Flaeche->GetKantentypZwischen(a, b);
            return true;
        }
    }
    return false;
}

bool AnOeffnungskante(const RPunkt& p1, const RPunkt& p2, const TScharenPruefKontext& kontext)
{
    if (!kontext.MitOeffnungen)
        return false;
    // Compared in the 2-D frame, so a panel lying at some height above the face still matches the
    // opening's edge.
    const RP2 q1 = kontext.Rahmen.In2D(p1), q2 = kontext.Rahmen.In2D(p2);
    for (const TP2Arr& o : kontext.Oeffnungen)
        for (size_t i = 0; i < o.size(); ++i) {
            const RP2& a = o[i];
            const RP2& b = o[(i + 1) % o.size()];
            if (abstandZurStrecke2D(q1, a, b) <= 0.003 && abstandZurStrecke2D(q2, a, b) <= 0.003)
                return true;
        }
    return false;
}

// Slope in degrees against the horizontal, or -1 when the face has no area to measure; callers
// must test for the negative value. Triangles from the first corner are tried until one has a
// usable normal.
double ScharenDachneigung(const TFlaeche& flaeche)
{
    const std::vector<TPunkt*> e = eckpunkte(flaeche);
    if (e.size() < 3)
        return -1;
    const RPunkt o = e[0]->GetPosition();
    for (size_t i = 1; i + 1 < e.size(); ++i) {
        const RPunkt n = kreuz(minus(e[i]->GetPosition(), o), minus(e[i + 1]->GetPosition(), o));
        const double l = laenge(n);
        // The absolute value makes the winding irrelevant, and the cap at 1.0 keeps rounding from
        // pushing acos out of its range. A normal of (0, -1, 1) gives acos(0.707), a slope of 45
        // degrees.
        if (l > 1e-9)
            return std::acos(std::min(1.0, std::fabs(n.Z) / l)) * 180 / M_PI;
    }
    return -1;
}

// --- one panel -------------------------------------------------------------------------------

void TSchare::Klassifizieren(const TScharenPruefKontext& k)
{
    // Everything is cleared first, so a panel that cannot be measured does not keep old values.
    // GetZuschnittText leaves out panels whose cut length stayed 0.
    Art.clear();
    Breite = MinBreite = ZuschnittBreite = ZuschnittLaenge = 0;
    const std::vector<RPunkt> ecken = Ecken();
    const size_t n = ecken.size();
    if (n < 3)
        return;
    const RPunkt& r = k.Richtung;
    double minR = 1e300, maxR = -1e300;
    for (const RPunkt& p : ecken) {
        minR = std::min(minR, punkt(p, r));
        maxR = std::max(maxR, punkt(p, r));
    }
    // k.Richtung has unit length, so the difference of the projections is a true width across the
    // panel.
    Breite = maxR - minR;
    const double mittel = (minR + maxR) / 2;

    std::optional<Kante> links, rechts;
    std::vector<Kante> quer;
    for (size_t i = 0; i < n; ++i) {
        const Kante kante{ecken[i], ecken[(i + 1) % n]};
        const double l = kante.laenge();
        if (l < 0.001)
            continue;
        const double c = std::fabs(punkt(kante.vektor(), r)) / l;
        // c is the cosine of the angle between the edge and the width direction. Below 0.5, at
        // more than 60 degrees, the edge counts as a side, otherwise as a cross edge: one at 45
        // degrees has 0.71 and is a cross edge.
        if (c < 0.5) {
            // The edge's middle decides between left and right. A side may consist of several
            // edges, for instance after an opening was cut out; the longest represents it.
            std::optional<Kante>& seite = punkt(mitte(kante.a, kante.b), r) < mittel ? links : rechts;
            if (!seite || l > seite->laenge())
                seite = kante;
        } else {
            quer.push_back(kante);
        }
    }
    if (!links && !rechts)
        return;

    // The longest side supplies both the panel's length and its direction; at equal length the
    // left one is taken.
    const Kante& laengste = !rechts || (links && links->laenge() >= rechts->laenge()) ? *links : *rechts;
    const double lg = laengste.laenge();
    RPunkt t = laengste.vektor();
    // Turned to point up the slope, so that unten and oben below mean the lower and the upper end.
    if (t.Z < 0)
        t = {-t.X, -t.Y, -t.Z};

    // These point into quer, which must not grow from here on.
    const Kante* unten = nullptr;
    const Kante* oben = nullptr;
    for (const Kante& q : quer) {
        const double p = punkt(mitte(q.a, q.b), t);
        if (!unten || p < punkt(mitte(unten->a, unten->b), t))
            unten = &q;
        if (!oben || p > punkt(mitte(oben->a, oben->b), t))
            oben = &q;
    }
    // With a single cross edge both pointers hit the same one. It is then counted as the lower end
    // only, so that its allowance is not added twice.
    if (oben && unten && !(punkt(mitte(oben->a, oben->b), t) > punkt(mitte(unten->a, unten->b), t) + 0.001))
        oben = nullptr;

    // The cross product of two unit vectors has the sine of their angle as its length, whichever
    // way the edges run. 0.005 corresponds to sides that converge by 5 mm per metre.
    const bool konisch =
        links && rechts && laenge(kreuz(einheit(rechts->vektor()), einheit(links->vektor()))) > 0.005;

    const RScharenSystem& sys = k.System;
    const RScharenVorgaben& v = k.Vorgaben;
    // Allowances are in millimetres, the panel's dimensions in metres; the division by 1000
    // follows when they are added.
    const double anschluss = v.Anschlusshoehe + v.Wasserfalz;
    // Allowance and kind of one side. The codes steer Art further down: 0 seam to the next panel
    // or no such side, 1 verge, 2 wall connection, 3 other face edge, 4 opening. The face's edges
    // are asked before the openings, so an edge that lies on both counts as a face edge.
    auto seite = [&](const std::optional<Kante>& kante, bool istLinks, int& code) {
        code = 0;
        if (!kante)
            return 0.0;
        TKantentyp typ = ktUnbekannt;
        if (KantentypAnKante(kante->a, kante->b, k, typ)) {
            if (istAnschluss(typ)) {
                code = 2;
                return anschluss;
            }
            if (istOrtgang(typ)) {
                code = 1;
                return v.ZugabeOrtgang;
            }
            code = 3;
            return 0.0;
        }
        if (AnOeffnungskante(kante->a, kante->b, k)) {
            code = 4;
            return v.ZumassOeffnung;
        }
        // An inner seam. Laid left to right, the left side gets ZugabeUeber and the right one
        // ZugabeUnter; in the other direction they swap.
        return istLinks == v.Verlegerichtung ? sys.ZugabeUeber : sys.ZugabeUnter;
    };
    int codeLinks = 0, codeRechts = 0;
    const double zugabeLinks = seite(links, true, codeLinks);
    const double zugabeRechts = seite(rechts, false, codeRechts);

    TKantentyp typ = ktUnbekannt;
    const bool untenAnRand = unten && KantentypAnKante(unten->a, unten->b, k, typ);
    const TKantentyp untenTyp = typ;
    // Must be reset, because a failed search would leave the lower end's type in place.
    typ = ktUnbekannt;
    const bool obenAnRand = oben && KantentypAnKante(oben->a, oben->b, k, typ);
    const TKantentyp obenTyp = typ;
    double zugabeUnten = 0, zugabeOben = 0;
    if (untenAnRand)
        zugabeUnten = istAnschluss(untenTyp) ? anschluss : istTraufe(untenTyp) ? v.ZugabeTraufe : 0;
    if (obenAnRand)
        zugabeOben = istAnschluss(obenTyp) ? anschluss : istFirst(obenTyp) ? v.ZugabeFirst : 0;

    bool oeffnung = false;
    if (k.MitOeffnungen)
        for (size_t i = 0; i < n && !oeffnung; ++i)
            oeffnung = AnOeffnungskante(ecken[i], ecken[(i + 1) % n], k);
    // An end on a face edge keeps the allowance of that edge; the opening's applies only to an end
    // that lies inside the face.
    if (oeffnung) {
        if (endeAnOeffnung(ecken, t, true, k) && !untenAnRand)
            zugabeUnten = v.ZumassOeffnung;
        if (endeAnOeffnung(ecken, t, false, k) && !obenAnRand)
            zugabeOben = v.ZumassOeffnung;
    }

    MinBreite = Breite;
    // The narrower of the two ends, measured across the panel: 0.6 below and 0.4 above give 0.4.
    // Without two distinct ends the full width stands.
    if (unten && oben)
        MinBreite = std::min(std::fabs(punkt(unten->vektor(), r)), std::fabs(punkt(oben->vektor(), r)));
    ZuschnittBreite = (zugabeLinks + zugabeRechts) / 1000 + Breite;
    // Panels that fit are reported with the whole strip width, since they are cut from that strip.
    // With allowances of 40 and 30 mm, a width of 0.3 gives 0.37 and is raised to a strip of 0.6.
    // Only a value more than 0.0005 above the strip keeps its own size, and pruefeSystemgrenzen
    // counts it.
    if (k.BandBedarf > 0 && ZuschnittBreite <= k.BandBedarf + 0.0005)
        ZuschnittBreite = k.BandBedarf;
    ZuschnittLaenge = (zugabeUnten + zugabeOben) / 1000 + lg;

    const double sb = Feld ? Feld->Def.Scharenbreite : 0;
    // The order sets the priority: one side at a wall or an opening outweighs a face edge on the
    // other, and the width is compared only when both sides are seams. Regel then means within
    // 0.005 of the field's panel width.
    if (codeLinks == 2 || codeLinks == 4 || codeRechts == 2 || codeRechts == 4)
        Art = QStringLiteral("Anschluss");
    else if (codeLinks == 1 || codeLinks == 3 || codeRechts == 1 || codeRechts == 3)
        Art = QStringLiteral("Rand");
    else if (std::fabs(Breite - sb) < 0.005)
        Art = QStringLiteral("Regel");
    else
        Art = QStringLiteral("Pass");
    // These suffixes are read back: GetZuschnittText searches Art for "Öffnung" and
    // pruefeSystemgrenzen for "konisch". A change of wording has to be made there too.
    if (oeffnung)
        Art += QStringLiteral(", Öffnung");
    if (konisch)
        Art += QStringLiteral(", konisch");
}

// --- the field -------------------------------------------------------------------------------

void TScharenFeld::Pruefen()
{
    Hinweise.clear();
    if (!Flaeche)
        return;
    TScharenPruefKontext k;
    GetScharenVorgaben(k.Vorgaben);
    // A field without a seam system takes over the default system and laying direction for good,
    // as both are written to Def. From then on the field's own direction replaces the default one
    // in the context.
    if (Def.Falzsystem.isEmpty()) {
        Def.Falzsystem = k.Vorgaben.System;
        Def.LinksNachRechts = k.Vorgaben.Verlegerichtung;
    }
    k.Vorgaben.Verlegerichtung = Def.LinksNachRechts;
    GetScharenSystem(k.System, Def.Falzsystem);
    // Strip width needed for a regular panel, rounded to whole millimetres and kept in metres:
    // 0.53 with allowances of 40 and 30 mm gives 0.6.
    k.BandBedarf =
        double(RoundDouble(Def.Scharenbreite * 1000 + k.System.ZugabeUeber + k.System.ZugabeUnter)) / 1000;
    k.Feld = this;
    k.Flaeche = Flaeche;
    const RPunkt f1 = CalcLotfusspunktGerade(Bezugsgerade, Bereichsanfang->GetPosition());
    const RPunkt f2 = CalcLotfusspunktGerade(Bezugsgerade, Bereichsende->GetPosition());
    const RPunkt d = minus(f2, f1);
    // Without a distance between start and end there is no width direction. The panels then keep
    // their earlier values and Hinweise stays empty.
    if (!(laenge(d) >= 1e-6))
        return;
    k.Richtung = einheit(d);
    if (Flaeche->Fehlflaechen && Flaeche->Fehlflaechen->Count() > 0
        && BerechneFlaechenRahmen(*Flaeche, Bezugsgerade, Bereichsanfang->GetPosition(), Bereichsende->GetPosition(),
                                  k.Rahmen)) {
        OeffnungenIn2D(*Flaeche, k.Rahmen, k.Oeffnungen);
        k.MitOeffnungen = !k.Oeffnungen.empty();
    }
    // Has to come before the limit checks, which read the widths, lengths and Art set here.
    for (TSchare* s : Scharen())
        s->Klassifizieren(k);
    pruefeSystemgrenzen(k);
}

void TScharenFeld::pruefeSystemgrenzen(const TScharenPruefKontext& k)
{
    const RScharenSystem& sys = k.System;
    const double sb = Def.Scharenbreite;
    const double neigung = ScharenDachneigung(*Flaeche);
    QStringList meldungen;
    // A slope of -1 means unknown and skips both checks. The sealing strip is mentioned only if
    // the minimum slope is met, so one panel field never gets both messages.
    if (neigung >= 0 && neigung < sys.MinDN - 0.05)
        meldungen << Format(QStringLiteral("Dachneigung %s Grad liegt unter der Mindestneigung %s Grad von %s."),
                            {zahl("0.0", neigung), FloatToStr(sys.MinDN), sys.Name});
    else if (neigung >= 0 && sys.DichtbandBisDN > 0 && VergleicheNeigung(neigung, sys.DichtbandBisDN) < 0)
        meldungen << Format(QStringLiteral("Dachneigung %s Grad: Falzdichtband vorsehen (bis %s Grad)."),
                            {zahl("0.0", neigung), FloatToStr(sys.DichtbandBisDN)});

    bool pult = false;
    const std::vector<TPunkt*> e = eckpunkte(*Flaeche);
    for (size_t i = 0; i < e.size() && !pult; ++i) {
        const TKantentyp t = Flaeche->GetKantentypZwischen(e[i]->GetPosition(), e[(i + 1) % e.size()]->GetPosition());
        pult = t == ktPult || t == ktSteigPultLinks || t == ktSteigPultRechts;
    }
    // The system's width limits are in millimetres and the field's in metres; the half millimetre
    // absorbs rounding.
    if (pult && sb * 1000 > sys.MaxPultdach + 0.5)
        meldungen << Format(QStringLiteral("Pultdach: Scharenbreite %s mm über %s mm - Windgeräusche möglich."),
                            {zahl("0", sb * 1000), FloatToStr(sys.MaxPultdach)});
    // A Bandbreite of 0 means no check against the strip.
    if (sys.Bandbreite > 0 && sys.Bandbreite + 0.5 < k.BandBedarf * 1000)
        meldungen << Format(QStringLiteral("Scharenbreite %s mm braucht Band %s mm - %s hat %s mm."),
                            {zahl("0", sb * 1000), zahl("0", k.BandBedarf * 1000), sys.Name,
                             FloatToStr(sys.Bandbreite)});
    if (FehlerAussparen > 0)
        meldungen << Format(
            QStringLiteral("%d Schare(n) ließen sich nicht an einer Öffnung aussparen - bitte prüfen."),
            {FehlerAussparen});

    int zuBreit = 0, zuSchmalKonisch = 0, zuBreitKonisch = 0, zuLang = 0;
    for (const TSchare* s : Scharen()) {
        // The same tolerance as in Klassifizieren, so a panel whose width was set to the strip's
        // is not counted.
        if (k.BandBedarf > 0 && s->ZuschnittBreite > k.BandBedarf + 0.0005)
            ++zuBreit;
        const bool konisch = s->Art.contains(QLatin1String("konisch"));
        if (konisch && s->MinBreite * 1000 < sys.MinKonisch)
            ++zuSchmalKonisch;
        if (konisch && s->Breite * 1000 > sys.MaxKonisch)
            ++zuBreitKonisch;
        // MaxLaenge, unlike the width limits, is compared in metres; 0 switches the check off.
        if (sys.MaxLaenge > 0 && s->ZuschnittLaenge > sys.MaxLaenge)
            ++zuLang;
    }
    if (zuBreit > 0)
        meldungen << Format(QStringLiteral("%d Schare(n) brauchen mit Zugaben mehr als %s mm Band."),
                            {zuBreit, zahl("0", k.BandBedarf * 1000)});
    if (zuSchmalKonisch > 0)
        meldungen << Format(QStringLiteral("%d konische Schare(n) schmaler als %s mm."),
                            {zuSchmalKonisch, FloatToStr(sys.MinKonisch)});
    if (zuBreitKonisch > 0)
        meldungen << Format(QStringLiteral("%d konische Schare(n) breiter als %s mm."),
                            {zuBreitKonisch, FloatToStr(sys.MaxKonisch)});
    if (zuLang > 0) {
        const auto unter = [neigung](double grenze) { return VergleicheNeigung(neigung, grenze) < 0; };
        // The first limit above the slope decides on the kind of cross seam: 20 degrees is not
        // under 10 but under 25, hence the text with the additional fold. An unknown slope must be
        // tested first, because -1 would otherwise pass as under 10.
        const char* quernaht = neigung < 0  ? "%d Schare(n) länger als %s m: Quernaht vorsehen."
                               : unter(10) ? "%d Schare(n) länger als %s m: Quernaht als Gefällestufe (Stufe mind. 60 mm)."
                               : unter(25) ? "%d Schare(n) länger als %s m: Quernaht als Einfachfalz mit Zusatzfalz."
                               : unter(35) ? "%d Schare(n) länger als %s m: Quernaht als einfacher Querfalz."
                                           : "%d Schare(n) länger als %s m: Quernaht als Einfachfalz (Überlappung 40-50 mm).";
        // The texts are plain character arrays with umlauts, which is why they are converted as
        // UTF-8.
        meldungen << Format(QString::fromUtf8(quernaht), {zuLang, FloatToStr(sys.MaxLaenge)});
    }
    Hinweise = PascalTrim(meldungen.join(QStringLiteral("\r\n")));
}

void TScharenFeld::GetZuschnittText(QString& text)
{
    // Builds the text from what Pruefen stored in the panels and in Hinweise; nothing is measured
    // again here, so Pruefen has to run first after a change.
    RScharenVorgaben v;
    GetScharenVorgaben(v);
    RScharenSystem sys;
    GetScharenSystem(sys, Def.Falzsystem);
    const QString crlf = QStringLiteral("\r\n");
    double summe = 0;
    bool mitOeffnung = false;
    QStringList zeilen;
    std::vector<int> anzahl;
    for (const TSchare* s : Scharen()) {
        if (!(s->ZuschnittLaenge > 0))
            continue;
        summe += s->ZuschnittLaenge;
        if (s->Art.contains(QStringLiteral("Öffnung")))
            mitOeffnung = true;
        // The finished line is also the key for grouping. Panels that differ only beyond the third
        // decimal, such as lengths of 5.0001 and 5.0004, fall into the same line.
        const QString zeile = Format(QStringLiteral("%s: Achse %s / Zuschnitt %s x %s m"),
                                     {s->Art, zahl("0.000", s->Breite), zahl("0.000", s->ZuschnittBreite),
                                      zahl("0.000", s->ZuschnittLaenge)});
        // zeilen and anzahl run in parallel, one counter per distinct line, in the order in which
        // the lines first appear.
        const qsizetype i = zeilen.indexOf(zeile);
        if (i < 0) {
            zeilen << zeile;
            anzahl.push_back(1);
        } else {
            ++anzahl[size_t(i)];
        }
    }
    text = Format(QStringLiteral("%s (%s)"), {sys.Name, sys.Status}) + crlf;
    text += Format(QStringLiteral("Zugaben: Überdecker %s / Unterdecker %s mm, Traufe %s / First %s mm"),
                   {FloatToStr(sys.ZugabeUeber), FloatToStr(sys.ZugabeUnter), FloatToStr(v.ZugabeTraufe),
                    FloatToStr(v.ZugabeFirst)})
          + crlf;
    if (mitOeffnung)
        text += Format(QStringLiteral("Öffnungen ausgespart: Zumaß Anschluss %s mm je Schnittkante am "
                                      "Scharenende/-rand"),
                       {FloatToStr(v.ZumassOeffnung)})
              + crlf;
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        text += Format(QStringLiteral("%d x %s"), {anzahl[size_t(i)], zeilen[i]}) + crlf;
    // The total is the sum of the cut lengths of all listed panels, in running metres; a narrow
    // panel counts with its full length.
    if (summe > 0)
        text += Format(QStringLiteral("Bandbedarf ca. %s lfm bei Bandbreite %d mm (vorläufig)"),
                       {zahl("0.00", summe),
                        qint64(RoundDouble(Def.Scharenbreite * 1000 + sys.ZugabeUeber + sys.ZugabeUnter))});
    text += crlf;
    text += Def.LinksNachRechts ? QStringLiteral("Verlegung links nach rechts (rechter Rand wird überdeckt)")
                                : QStringLiteral("Verlegung rechts nach links (linker Rand wird überdeckt)");
    if (!Hinweise.isEmpty())
        text += crlf + QStringLiteral("HINWEISE:") + crlf + Hinweise;
}
