// Windows set into house and dormer walls: the wall frame in which their
// measures are given, the insertion with its checks, and their removal.

#include "cad/Flaeche.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"

#include <cmath>

namespace {

// Places openings in a wall from measures along and above its base line. GetWandrahmen derives the
// frame of that line from the wall's corners; FensterEinsetzenMitMassen builds the window in this
// frame, checks it and adds it. KannFensterEinsetzen and FensterEinsetzen split check and
// insertion for an outline that already exists. Windows are entries of Fehlflaechen marked by an
// option, by which they are counted and removed.
RPunkt kreuz(const RPunkt& a, const RPunkt& b)
{
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

double laenge(const RPunkt& v)
{
    return std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
}

RPunkt mal(const RPunkt& v, double f)
{
    return {v.X * f, v.Y * f, v.Z * f};
}

double waagerecht(const RPunkt& a, const RPunkt& b)
{
    return std::hypot(b.X - a.X, b.Y - a.Y);
}

} // namespace

bool TFlaeche::GetWandrahmen(RPunkt& start, RPunkt& ende, RPunkt& richtung, RPunkt& oben, double& laengeOut) const
{
    start = ende = richtung = oben = RPunkt{};
    laengeOut = 0;
    PunkteArray e;
    GetPunkteArray(e);
    if (e.size() < 3)
        return false;
    double zmin = e[0].Z;
    for (const RPunkt& p : e)
        zmin = std::min(zmin, p.Z);
    auto unten = [&](const RPunkt& p) { return std::abs(p.Z - zmin) < 0.005; };
    RPunkt a = e.front(), b = e.back();
    // The edge between the last and the first corner is preferred as the base; if it is not at the
    // bottom or is too short, the widest pair of lowest corners serves. A failed return leaves all
    // outputs zero, as they are filled only at the end.
    if (!(unten(a) && unten(b) && waagerecht(a, b) > 0.01)) {
        double best = -1;
        for (size_t i = 0; i < e.size(); ++i)
            for (size_t j = i + 1; j < e.size(); ++j)
                if (unten(e[i]) && unten(e[j]) && waagerecht(e[i], e[j]) > best) {
                    best = waagerecht(e[i], e[j]);
                    a = e[i];
                    b = e[j];
                }
        if (!(best > 0.01))
            return false;
    }
    a.Z = b.Z = zmin;
    const double l = waagerecht(a, b);
    RPunkt r{(b.X - a.X) / l, (b.Y - a.Y) / l, 0};
    RPunkt w;
    double wl = 0;
    // r has length 1, so the length of the product is the distance of c from the base line. The
    // farthest corner gives the steadiest normal.
    for (const RPunkt& c : e) {
        const RPunkt k = kreuz(r, CalcVektor(a, c));
        if (laenge(k) > wl) {
            wl = laenge(k);
            w = k;
        }
    }
    if (wl < 1e-6)
        return false;
    RPunkt n = mal(w, 1 / wl);
    RPunkt o = kreuz(n, r);
    const double ol = laenge(o);
    if (ol < 1e-6)
        return false;
    o = mal(o, 1 / ol);
    if (o.Z < 0)
        o = mal(o, -1);
    // o.Z is the sine of the wall's slope, so 0.1 refuses slopes below about 5.7 degrees.
    // FensterEinsetzenMitMassen divides by this value and relies on the limit.
    if (o.Z < 0.1)
        return false; // lies too flat for a wall
    const RPunkt t{(a.X + b.X) * 0.5 + n.X, (a.Y + b.Y) * 0.5 + n.Y, zmin + 0.5 + n.Z};
    if (!PunktHinterEbene(t))
        n = mal(n, -1);
    // s is n turned a quarter to the right, seen from above. The base must run against it, which
    // puts start on the left for someone standing on the side n points to and facing the wall:
    // with n = (0, 1, 0) the run goes towards -X.
    const RPunkt s{n.Y, -n.X, 0};
    if ((b.X - a.X) * s.X + (b.Y - a.Y) * s.Y > 0) {
        start = b;
        ende = a;
        r = mal(r, -1);
    } else {
        start = a;
        ende = b;
    }
    richtung = r;
    oben = o;
    laengeOut = l;
    return true;
}

TFehlFlaeche* TFlaeche::FensterEinsetzenMitMassen(double abstand, double bruestung, double breite, double hoehe,
                                                  bool mittig, QString& meldung, bool nurPruefen)
{
    // A null result has two meanings: refused, with the reason in meldung, or passed by a mere
    // check, with meldung empty. Callers that set nurPruefen must look at meldung.
    meldung.clear();
    if (Typ != ftWand || dynamic_cast<TFehlFlaeche*>(this)) {
        meldung = Translate(QStringLiteral("Fenster lassen sich nur in Wandflächen einsetzen."));
        return nullptr;
    }
    // Written as negations so that NaN is refused as well.
    if (!(breite > 0) || !(hoehe > 0) || !(bruestung >= 0)) {
        meldung = Translate(QStringLiteral(
            "Breite und Höhe müssen größer als 0 sein, die Brüstungshöhe darf nicht negativ sein."));
        return nullptr;
    }
    RPunkt start, ende, richtung, oben;
    double l = 0;
    if (!GetWandrahmen(start, ende, richtung, oben, l)) {
        meldung = Translate(
            QStringLiteral("Die Lage dieser Wand lässt sich nicht bestimmen - es wurde kein Fenster eingesetzt."));
        return nullptr;
    }
    if (mittig)
        abstand = (l - breite) * 0.5;
    // h is a vertical height, not a length along a sloping wall: with oben.Z = 0.5 and h = 1, f is
    // 2 and the point rises by 1.
    auto punkt = [&](double a, double h) {
        const double f = h / oben.Z;
        return RPunkt{start.X + a * richtung.X + f * oben.X, start.Y + a * richtung.Y + f * oben.Y,
                      start.Z + a * richtung.Z + f * oben.Z};
    };
    const RPunkt ecken[] = {punkt(abstand, bruestung), punkt(abstand, bruestung + hoehe),
                            punkt(abstand + breite, bruestung + hoehe), punkt(abstand + breite, bruestung)};
    auto fenster = CreateFromArray<TFehlFlaeche>(ecken, ftWand, itFehl, 0);
    fenster->SetWandfenster(true);
    if (!EnthaeltAlle(*fenster)) {
        meldung = Format(TranslateFormat(QStringLiteral(
                             "Das Fenster (%.2f x %.2f m) liegt nicht komplett in der Wand (Breite %.2f m).")),
                         {breite, hoehe, l})
                  + QLatin1Char('\r')
                  + Translate(QStringLiteral(
                      "Bitte Breite, Höhe, Brüstung oder Lage ändern - es wurde kein Fenster eingesetzt."));
        return nullptr;
    }
    // A wall corner inside the window means that a recess cuts into it, even if the window's own
    // corners lie in the wall.
    for (int i = 0; i < Count(); ++i)
        if (const TPunkt* p = Punkt(i); p && fenster->PunktImInneren(p->GetPosition(), false)) {
            meldung = Translate(
                QStringLiteral("Das Fenster ragt über die Wandkante hinaus - es wurde kein Fenster eingesetzt."));
            return nullptr;
        }
    for (int i = 0; i < Fehlflaechen->Count(); ++i) {
        auto* f = dynamic_cast<TFlaeche*>(Fehlflaechen->Child(i));
        if (!f)
            continue;
        // Both directions are tested, because an opening smaller than the window may lie wholly
        // inside it without containing a corner of the window.
        bool schneidet = false;
        for (const RPunkt& e : ecken)
            schneidet = schneidet || f->PunktInFlaeche(e, false);
        for (int k = 0; k < f->Count() && !schneidet; ++k)
            if (const TPunkt* p = f->Punkt(k))
                schneidet = fenster->PunktInFlaeche(p->GetPosition(), false);
        if (schneidet) {
            meldung = Translate(QStringLiteral(
                "Das Fenster überschneidet eine vorhandene Öffnung dieser Wand - es wurde kein Fenster eingesetzt."));
            return nullptr;
        }
    }
    if (nurPruefen)
        return nullptr;
    fenster->Name = Format(Translate(QStringLiteral("Wandfenster %d")), {GetWandfensterAnzahl() + 1});
    // The pointer is kept before the list takes ownership; the caller only borrows the result.
    TFehlFlaeche* ergebnis = fenster.get();
    Fehlflaechen->Add(fenster.release());
    Einzelflaechen.reset();
    SetModified(true);
    return ergebnis;
}

void TFlaeche::SetWandfenster(bool value)
{
    setOption(foWandfenster, value);
}

int TFlaeche::GetWandfensterAnzahl() const
{
    int n = 0;
    for (int i = 0; i < Fehlflaechen->Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(Fehlflaechen->Child(i)); f && f->IstWandfenster())
            ++n;
    return n;
}

int TFlaeche::EntferneWandfenster()
{
    // Counted first, as nothing is left to count afterwards. Dropping Einzelflaechen and setting
    // the modified flag is left to the caller.
    const int n = GetWandfensterAnzahl();
    Fehlflaechen->FreeThat([](TQivPersistent* o) {
        auto* f = dynamic_cast<TFlaeche*>(o);
        return f && f->IstWandfenster();
    });
    return n;
}

bool TFlaeche::KannFensterEinsetzen(TFlaeche* fenster)
{
    if (!fenster || fenster == this || Typ != ftWand || dynamic_cast<TFehlFlaeche*>(this)
        || (UnterTyp != itNone && UnterTyp != itGaube) || Count() < 3 || fenster->Count() < 3)
        return false;
    PunkteArray e;
    GetPunkteArray(e);
    RPunkt n;
    // Sums a normal over all edges, so collinear corners do no harm. Its length is twice the area
    // of the outline and is divided out below, which makes 0.005 a true distance from the wall's
    // plane.
    for (size_t i = 0; i < e.size(); ++i) {
        const RPunkt& p = e[i];
        const RPunkt& q = e[(i + 1) % e.size()];
        n.X += (p.Z + q.Z) * (p.Y - q.Y);
        n.Y += (p.X + q.X) * (p.Z - q.Z);
        n.Z += (p.Y + q.Y) * (p.X - q.X);
    }
    const double nl = laenge(n);
    if (nl < 1e-9)
        return false;
    for (int i = 0; i < fenster->Count(); ++i)
        if (const TPunkt* p = fenster->Punkt(i)) {
            const RPunkt v = CalcVektor(e[0], p->GetPosition());
            if (std::abs(v.X * n.X + v.Y * n.Y + v.Z * n.Z) / nl > 0.005)
                return false;
        }
    return EnthaeltAlle(*fenster);
}

// Tests nothing but null, so KannFensterEinsetzen has to be asked first. The list takes over the
// window.
void TFlaeche::FensterEinsetzen(TFlaeche* fenster)
{
    if (!fenster)
        return;
    fenster->SetWandfenster(true);
    Fehlflaechen->Add(fenster);
    Einzelflaechen.reset();
    SetModified(true);
}
