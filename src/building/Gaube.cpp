// The dormer base: fields, copy, stream, build helpers, backup of the
// unfitted areas, the live edge checks, the value XML and the WETO front line.

#include "building/Gaube.h"

#include "cad/Flaeche.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>

QIV_DEFINE_CLASS(TGaube);

// Receives the view angles from setzeAnsicht; while unset, the view is left alone.
std::function<void(double ax, double ay, double az)> GaubenAnsichtHook;

namespace {

// Size of one connection record in the stream: three little-endian int32.
constexpr qint64 AnschlussBytes = 12;

// A list read where one must be; another object or none gives a new empty one.
std::unique_ptr<TCADBase> liesListe(TQivWriteReader& reader, const TGaube& gaube, const char* feld)
{
    // The unique_ptr owns whatever was read, so an object of the wrong class is freed on the way
    // out. For a list, ownership moves to the result, and release prevents a second delete.
    std::unique_ptr<TQivPersistent> objekt(reader.ReadObject());
    if (auto* liste = dynamic_cast<TCADBase*>(objekt.get())) {
        objekt.release();
        return std::unique_ptr<TCADBase>(liste);
    }
    WriteLog(Format(QStringLiteral("%s: %s fehlt im Datenstrom; leere Liste eingesetzt"),
                    {gaube.ClassName(), QString::fromLatin1(feld)}),
             llWarnung);
    return std::make_unique<TCADBase>();
}

// The objects a dormer holds beside its children. Each move, turn or scaling has to reach them
// too, or the backup and the reference points would no longer match the visible areas.
void anAllen(TGaube& g, const std::function<void(TCADBase&)>& tue)
{
    tue(*g.Bezugspunkte);
    tue(*g.Gaubenpunkt);
    tue(*g.Sicherungsflaechen);
}

} // namespace

// The three held objects exist from the start, and the other methods use them without a null
// check. Load therefore puts in an empty list or a point at the origin where the stream has none.
TGaube::TGaube()
    : Gaubenpunkt(std::make_unique<TPunkt>(0, 0, 0, false)), Bezugspunkte(std::make_unique<TCADBase>()),
      Sicherungsflaechen(std::make_unique<TCADBase>())
{
    benenne();
}

TGaube::~TGaube() = default;

void TGaube::benenne()
{
    // Drops the first letter: "TSpitzgaube" becomes "Spitzgaube".
    Name = ClassName().mid(1);
}

void TGaube::Assign(TCADBase& source)
{
    inherited::Assign(source);
    auto* q = dynamic_cast<TGaube*>(&source);
    // A source that is no dormer gives only the base part. Self-assignment stops here, before the
    // lists would be cloned into themselves.
    if (!q || q == this)
        return;
    KloneListe(*Bezugspunkte, *q->Bezugspunkte);
    HoeheUeberDach = q->HoeheUeberDach;
    Ruecksprung = q->Ruecksprung;
    Gaubenpunkt->SetPosition(q->Gaubenpunkt->GetPosition());
    FreiBeweglich = q->FreiBeweglich;
    LinkerAbstand = q->LinkerAbstand;
    TraufeFreischneiden = q->TraufeFreischneiden;
    Anschluesse = q->Anschluesse;
    KloneListe(*Sicherungsflaechen, *q->Sicherungsflaechen);
}

// --- stream ------------------------------------------------------------------------------

void TGaube::Save(TQivWriteReader& writer)
{
    // The writes must keep the order in which Load reads them. Newer fields such as FestZugeordnet
    // belong at the end, behind a version check.
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteObject(Bezugspunkte.get());
    writer.WriteDouble(HoeheUeberDach);
    writer.WriteDouble(Ruecksprung);
    writer.WriteObject(Gaubenpunkt.get());
    writer.WriteBoolean(FreiBeweglich);
    writer.WriteDouble(LinkerAbstand);
    writer.WriteBoolean(TraufeFreischneiden);
    writer.WriteObject(Sicherungsflaechen.get());
    // The count stands before the records because Load sizes the array from it.
    writer.WriteInteger(qint32(Anschluesse.size()));
    for (const TGaubenAnschluss& a : Anschluesse) {
        writer.WriteInteger(a.Flaeche);
        writer.WriteInteger(a.StartPunkt);
        writer.WriteInteger(a.EndPunkt);
    }
    writer.WriteBoolean(FestZugeordnet);
}

void TGaube::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // Neither pointer is in the stream, and what they pointed at belongs to the state before
    // loading.
    FesteDachflaeche = nullptr;
    Traufflaeche = nullptr;
    const quint8 v = GetClassVersion(StaticClass);
    Bezugspunkte = liesListe(reader, *this, "Bezugspunkte");
    HoeheUeberDach = reader.ReadDouble();
    Ruecksprung = reader.ReadDouble();
    {
        // Same handover as in liesListe: a point is taken over, anything else is freed and
        // replaced by a point at the origin.
        std::unique_ptr<TQivPersistent> objekt(reader.ReadObject());
        if (auto* p = dynamic_cast<TPunkt*>(objekt.get())) {
            objekt.release();
            Gaubenpunkt.reset(p);
        } else {
            Gaubenpunkt = std::make_unique<TPunkt>(0, 0, 0, false);
        }
    }
    // A stream of version 0 holds neither field; such a dormer counts as freely movable with
    // distance 0.
    if (v >= 1) {
        FreiBeweglich = reader.ReadBoolean();
        LinkerAbstand = reader.ReadDouble();
    } else {
        FreiBeweglich = true;
        LinkerAbstand = 0;
    }
    Drehzustand = 0;
    TraufeFreischneiden = v >= 2 ? reader.ReadBoolean() : false;
    Anschluesse.clear();
    if (v >= 3) {
        Sicherungsflaechen = liesListe(reader, *this, "Sicherungsflaechen");
        // A damaged count can never make us allocate beyond the bytes left.
        const qint32 n = reader.ReadCount(AnschlussBytes, ClassName());
        Anschluesse.resize(size_t(n));
        for (TGaubenAnschluss& a : Anschluesse) {
            a.Flaeche = reader.ReadInteger();
            a.StartPunkt = reader.ReadInteger();
            a.EndPunkt = reader.ReadInteger();
        }
    } else {
        // Before version 3 there is no backup in the stream, so it is cloned from
        // OriginalFlaechen. Anschluesse stays empty, and the live edge check then has no edges to
        // report.
        Sicherungsflaechen = std::make_unique<TCADBase>();
        BackupOriginalFlaechen();
    }
    FestZugeordnet = v >= 4 ? reader.ReadBoolean() : false;
}

void TGaube::CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list)
{
    // Mode 12 is handed to the base class as mode 11; all others pass unchanged.
    inherited::CollectAt(mode == 12 ? 11 : mode, rect, x, y, extra, list);
}

TRaumliste* TGaube::GetRaumliste()
{
    // Created on first use; the dormer keeps ownership of the returned list.
    if (!Raumliste)
        Raumliste = std::make_unique<TRaumliste>();
    return Raumliste.get();
}

// --- moving and turning ------------------------------------------------------------------

void TGaube::Verschieben(double dx, double dy, double dz)
{
    // The base class moves the dormer itself, then anAllen applies the same offset to the objects
    // held beside it. The methods below follow the same pattern.
    inherited::Verschieben(dx, dy, dz);
    anAllen(*this, [&](TCADBase& o) { o.Verschieben(dx, dy, dz); });
}

void TGaube::Drehen(const RPunkt& zentrum, double ax, double ay, double az)
{
    // Both calls get the same centre, so the held objects keep their position relative to the
    // areas.
    inherited::Drehen(zentrum, ax, ay, az);
    anAllen(*this, [&](TCADBase& o) { o.Drehen(zentrum, ax, ay, az); });
}

void TGaube::DrehenUmUrsprung(double ax, double ay, double az)
{
    inherited::DrehenUmUrsprung(ax, ay, az);
    anAllen(*this, [&](TCADBase& o) { o.DrehenUmUrsprung(ax, ay, az); });
}

void TGaube::DrehenGrad(const RPunkt& zentrum, double ax, double ay, double az)
{
    inherited::DrehenGrad(zentrum, ax, ay, az);
    anAllen(*this, [&](TCADBase& o) { o.DrehenGrad(zentrum, ax, ay, az); });
}

void TGaube::DrehenGradUmUrsprung(double ax, double ay, double az)
{
    inherited::DrehenGradUmUrsprung(ax, ay, az);
    anAllen(*this, [&](TCADBase& o) { o.DrehenGradUmUrsprung(ax, ay, az); });
}

void TGaube::Transformieren(const TMatrix4f& m)
{
    inherited::Transformieren(m);
    anAllen(*this, [&](TCADBase& o) { o.Transformieren(m); });
}

void TGaube::Skalieren(const RPunkt& zentrum, double fx, double fy, double fz)
{
    inherited::Skalieren(zentrum, fx, fy, fz);
    anAllen(*this, [&](TCADBase& o) { o.Skalieren(zentrum, fx, fy, fz); });
}

// --- backup ------------------------------------------------------------------------------

void TGaube::BackupOriginalFlaechen()
{
    // Works on clones, so later changes to the originals do not reach the backup.
    Sicherungsflaechen->Clear();
    KloneListe(*Sicherungsflaechen, *OriginalFlaechen);
}

void TGaube::RestoreBackupFlaechen()
{
    // Originals and children each get their own clones, so cutting the children leaves the
    // originals whole. Pointers to earlier children must not be used afterwards.
    OriginalFlaechen->Clear();
    Clear();
    KloneListe(*OriginalFlaechen, *Sicherungsflaechen);
    KloneListe(*this, *Sicherungsflaechen);
}

// --- build frame -------------------------------------------------------------------------

void TGaube::KalkDach(TStandardDachKalkRec&, const TWerteArray& werte, bool)
{
    // Stores the numbers behind the pointers, so wert and SaveToXML can use them after the
    // caller's variables are gone. No pointer in werte may be null.
    WerteArray.resize(werte.size());
    std::transform(werte.begin(), werte.end(), WerteArray.begin(), [](const double* w) { return *w; });
}

bool TGaube::pruefeAnzahl(TStandardDachKalkRec& ergebnis, const TWerteArray& werte, size_t erwartet,
                          const char* meldung, bool erwartetZuerst)
{
    // More values than needed are accepted; the extra ones are ignored.
    return werte.size() >= erwartet || TStandardDach::PruefeAnzahl(ergebnis, werte, erwartet, meldung, erwartetZuerst);
}

bool TGaube::pruefe(TStandardDachKalkRec& ergebnis, std::initializer_list<double*> werte, TWertBedingung bedingung)
{
    return TStandardDach::PruefeGruppe(ergebnis, werte, bedingung);
}

TFlaeche* TGaube::neueEbene(TFlaechenTyp typ, const RPunkt& position, double alpha, double gamma,
                            double ueberstand, const char* name)
{
    // The unique_ptr holds the plane until Add has returned. Afterwards the dormer owns it and the
    // caller gets a pointer only for further work.
    auto f = std::make_unique<TFlaeche>(0.0);
    const QString text = name && *name ? Translate(QString::fromUtf8(name)) : QString();
    f->Init(typ, position, alpha, 0, gamma, ueberstand, text, 0.2, itGaube);
    Add(f.get());
    return f.release();
}

void TGaube::seitenEbenen(std::array<TFlaeche*, 8>& e, double b, double ul, double ur, double n, double a, double h)
{
    // The left side planes start at y = 2.5, where a flare of a degrees shifts them by 2.5 *
    // tan(a). For a = 10 that is x = -0.441 with directions 80 and -80 left and right; for a = 0
    // the sides stand straight at x = 0. Slots 0 and 1 stay untouched, and a has to keep clear of
    // 90, where the tangent grows without limit.
    const double t = std::tan(a * M_PI / 180);
    e[2] = neueEbene(ftWand, {-2.5 * t, 2.5, 0}, 90, 90 - a, 0);
    e[3] = neueEbene(ftDach, {-ul - 2.5 * t, 2.5, h}, n, 90 - a, ul);
    e[4] = neueEbene(ftWand, {b, 2.5, 0}, 90, 180, 0);
    e[5] = neueEbene(ftDach, {b, 2.5, h}, 90, 180, 0);
    e[6] = neueEbene(ftWand, {b, 0, 0}, 90, a - 90, 0);
    e[7] = neueEbene(ftDach, {b + ur, 0, h}, n, a - 90, ur);
}

TFlaeche* TGaube::nochDa(TFlaeche* ebene) const
{
    // Only addresses are compared, so a pointer to a plane that has already been freed can be
    // asked about.
    for (int i = 0; i < Count(); ++i)
        if (Child(i) == ebene)
            return ebene;
    return nullptr;
}

void TGaube::entferne(std::initializer_list<TFlaeche*> ebenen)
{
    // A null, a plane already gone or one named twice is skipped, because each is looked up again
    // just before removal.
    for (TFlaeche* e : ebenen)
        if (nochDa(e))
            RemoveAndFree(e);
}

void TGaube::addBezugspunkt(const RPunkt& p)
{
    // GetKantenTrefferNeigung later measures the depth of the dormer from these points.
    Bezugspunkte->Add(new TPunkt(p, false));
}

void TGaube::setzeAnsicht(bool vorschau, double ax, double ay, double az)
{
    // A preview gets the caller's angles; otherwise the view goes to the fixed 0, -90, 0.
    if (!GaubenAnsichtHook)
        return;
    if (vorschau)
        GaubenAnsichtHook(ax, ay, az);
    else
        GaubenAnsichtHook(0, -90, 0);
}

TFlaeche* TGaube::flaeche(int i) const
{
    // Null for an index out of range as well as for a child that is no area, so callers need just
    // one check.
    return i >= 0 && i < Count() ? dynamic_cast<TFlaeche*>(Child(i)) : nullptr;
}

TFlaeche* TGaube::dachflaecheBei(double w) const
{
    // w is measured from the direction of the first child, whatever its type.
    TFlaeche* erste = flaeche(0);
    if (!erste)
        return nullptr;
    // With opened side walls the faces turn by the flare angle: the nearest
    // direction counts, within less than half a right angle.
    constexpr double Spielraum = 45;
    TFlaeche* beste = nullptr;
    double besteAbweichung = Spielraum;
    for (int i = 0; i < Count(); ++i)
        if (TFlaeche* f = flaeche(i); f && f->Typ == ftDach) {
            // The difference is folded into 0 to 180: 350 degrees counts as 10. With the first
            // area at 0 and w = 90, a roof face at 80 deviates by 10 and qualifies.
            double d = std::fmod(std::abs(f->Gamma - erste->Gamma - w), 360.0);
            d = std::min(d, 360 - d);
            // The small margin lets the earlier face win a tie, and a deviation of 45 itself no
            // longer qualifies.
            if (d < besteAbweichung - 1e-9) {
                beste = f;
                besteAbweichung = d;
            }
        }
    return beste;
}

double TGaube::wert(int n) const
{
    // n counts from 1: wert(1) is WerteArray[0]. A number outside the array gives 0.
    return n >= 1 && size_t(n) <= WerteArray.size() ? WerteArray[size_t(n - 1)] : 0.0;
}

// --- live edge checks --------------------------------------------------------------------

bool TGaube::HasKantenPruefung(const TGaube* gaube)
{
    if (!gaube)
        return false;
    // The exact class name is compared, so a class derived from one of these four under another
    // name is not excluded.
    static const QStringList ohne = {QStringLiteral("TTrapezgaube"), QStringLiteral("TSchweifgaube"),
                                     QStringLiteral("TSpitzgaube"), QStringLiteral("TFledermausGaube")};
    return !ohne.contains(gaube->ClassName());
}

TGaubenKantenTrefferArray TGaube::GueltigeKanten()
{
    TGaubenKantenTrefferArray kanten;
    for (const TGaubenAnschluss& a : Anschluesse) {
        // The stored indexes refer to the present children and corners, which may have changed
        // since, so each one is tested before use. The result can be shorter than Anschluesse, and
        // positions in the two do not correspond.
        TFlaeche* f = flaeche(a.Flaeche);
        const bool gueltig = f && f->Typ == ftDach && a.StartPunkt >= 0 && a.StartPunkt < f->Count()
                             && a.EndPunkt >= 0 && a.EndPunkt < f->Count() && f->Punkt(a.StartPunkt)
                             && f->Punkt(a.EndPunkt);
        if (!gueltig) {
            WriteLog(Format(QStringLiteral("%s: Anschluss %d/%d/%d ungültig, übersprungen"),
                            {ClassName(), a.Flaeche, a.StartPunkt, a.EndPunkt}),
                     llInfo);
            continue;
        }
        TGaubenKantenTreffer t;
        t.Start = f->Punkt(a.StartPunkt)->GetPosition();
        t.Ende = f->Punkt(a.EndPunkt)->GetPosition();
        // Until a hit is computed, the edge's end serves as the hit point.
        t.Treffer = t.Ende;
        kanten.push_back(t);
    }
    return kanten;
}

int TGaube::GetKantenTrefferNeigung(double neigung, TGaubenKantenTrefferArray& treffer, double& tiefe)
{
    treffer.clear();
    tiefe = 0;
    // -1 means that nothing could be checked, in contrast to 0 for no open edge. Written as a
    // negation, the test also refuses NaN.
    if (Bezugspunkte->Count() == 0 || Count() == 0 || !(neigung > 0 && neigung < 90))
        return -1;
    const double t = std::tan(neigung * M_PI / 180);
    double minimum = std::numeric_limits<double>::max();
    // Each reference point is projected along the slope to y = 0, and the lowest result counts. At
    // 45 degrees (t = 1) a point with Y = 2 and Z = 5 gives 3; with HoeheUeberDach = 1 tiefe
    // becomes 2.
    for (int i = 0; i < Bezugspunkte->Count(); ++i)
        if (auto* p = dynamic_cast<TPunkt*>(Bezugspunkte->Child(i)))
            minimum = std::min(minimum, p->Z - p->Y * t);
    tiefe = minimum - HoeheUeberDach;
    treffer = GueltigeKanten();
    int offen = 0;
    for (TGaubenKantenTreffer& k : treffer) {
        // Heights of both ends above the roof plane. With t = 1 and tiefe = 2, an edge from Y = 0
        // to Y = 4 at Z = 4 gives 2 and -2, so s = 0.5 and the hit is at Y = 2, where the plane is
        // also at height 4.
        const double uA = k.Start.Z - tiefe - k.Start.Y * t;
        const double uB = k.Ende.Z - tiefe - k.Ende.Y * t;
        // An edge parallel to the plane has no single hit and stays open.
        if (std::abs(uA - uB) > 1e-9) {
            const double s = uA / (uA - uB);
            // The hit must lie ahead of Start. There is no upper limit, so with s above 1 the edge
            // is extended beyond Ende.
            if (s > 1e-6) {
                k.Treffer = {k.Start.X + (k.Ende.X - k.Start.X) * s, k.Start.Y + (k.Ende.Y - k.Start.Y) * s,
                             k.Start.Z + (k.Ende.Z - k.Start.Z) * s};
                k.Getroffen = true;
            }
        }
        if (!k.Getroffen)
            ++offen;
    }
    return offen;
}

void TGaube::FestZuordnenClick()
{
    FestZugeordnet = !FestZugeordnet;
    // Releasing the dormer also forgets the fixed roof area; switching on does not choose one
    // here.
    if (!FestZugeordnet)
        FesteDachflaeche = nullptr;
}

// --- XML and WETO ------------------------------------------------------------------------

void TGaube::SaveToXML(pugi::xml_node node, qint32 width, qint32 height)
{
    // Beside the common roof element, the build values from WerteArray go into the file, from
    // which CreateFromXML can build the dormer again.
    SchreibeStandardwerte(SaveDachElement(node, width, height), ClassName(), GetParameterHilfe(), WerteArray);
}

void TGaube::CreateFromXML(pugi::xml_node node, qint32 width, qint32 height)
{
    inherited::CreateFromXML(node, width, height);
    const double x = StrToFloatAny(QString::fromUtf8(node.attribute("RefPointX").value()));
    const double y = StrToFloatAny(QString::fromUtf8(node.attribute("RefPointY").value()));
    // The file's areas are the dormer as it was placed and cut: they stay,
    // with their identities. The build from the values gives the backup
    // that a later move places again; a file of values only is built.
    TCADBase gelesen, gelesenOriginal;
    // Extract hands the read areas over without freeing or copying them. They must be out of the
    // way before the lists are cleared and KalkDach fills them anew.
    while (Count() > 0)
        gelesen.Add(Extract(0));
    while (OriginalFlaechen->Count() > 0)
        gelesenOriginal.Add(OriginalFlaechen->Extract(0));
    Clear();
    OriginalFlaechen->Clear();
    Sicherungsflaechen->Clear();
    Bezugspunkte->Clear();
    // KalkDach rewrites WerteArray while it reads through these pointers, so they point into a
    // separate copy.
    std::vector<double> kopie = WerteArray;
    TWerteArray refs;
    for (double& w : kopie)
        refs.push_back(&w);
    TStandardDachKalkRec ergebnis;
    KalkDach(ergebnis, refs, false);
    // The order counts: the backup is cloned from OriginalFlaechen, which must hold the new build
    // by then.
    SaveOriginalFlaechen();
    BackupOriginalFlaechen();
    // The build stands at the origin, so the move by x and y and the turn by Grundwinkel place it.
    // Both calls take Sicherungsflaechen along, so the backup ends up placed too.
    RefPoint->SetPosition({0, 0, 0});
    Verschieben(x, y, 0);
    DrehenGrad(RefPoint->GetPosition(), 0, 0, Grundwinkel);
    // Both lists are needed; if one is empty, the areas just built stay in use.
    FlaechenAusXML = gelesen.Count() > 0 && gelesenOriginal.Count() > 0;
    if (!FlaechenAusXML)
        return;
    // The built areas go, while the backup made from them remains. Taking from the front keeps the
    // read areas in their order.
    Clear();
    OriginalFlaechen->Clear();
    while (gelesen.Count() > 0)
        Add(gelesen.Extract(0));
    while (gelesenOriginal.Count() > 0)
        OriginalFlaechen->Add(gelesenOriginal.Extract(0));
}

void TGaube::WriteWetoXML(QTextStream& datei)
{
    TFlaeche* f = flaeche(0);
    // Without a first area that has corners nothing is written, not even the eaves element below.
    if (!f || f->Count() == 0)
        return;
    const RPunkt p = f->Punkt(0)->GetPosition();
    // The front line runs between the first and the last corner of the first area, with X and Y
    // only.
    const RPunkt q = f->Punkt(f->Count() - 1)->GetPosition();
    datei << Format(QStringLiteral("           <FrontLine x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\" />"),
                    {p.X, p.Y, q.X, q.Y})
          << '\n';
    if (TraufeFreischneiden)
        datei << QStringLiteral("  <EavesBreak vergeDistance=\"0.0\" />") << '\n';
}
