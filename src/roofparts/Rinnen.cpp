/*
 * Models the gutters of pitched roofs and works out how much roof water reaches each gutter point.
 * A point adds the plan area of its linked drainage areas to its share of each routing that feeds
 * it; a routing gathers its own areas and upstream routings in the same way, and a run sums its
 * points. These links sit in non-owning lists which are neither streamed nor copied for points, so
 * the amounts are complete only once the lists have been filled again. Painting temporarily
 * changes the global view state and puts it back, because other drawing code reads the same
 * globals. Registration adds the classes to the stream registry and installs the hooks through
 * which project code queries runs and points.
 */
#include "roofparts/Rinnen.h"

#include "cad/Kante.h"
#include "cad/dachortaliase.h"
#include "foundation/Geometry.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "project/Entwaesserungsstuecke.h"
#include "project/Projekt.h"
#include "project/ProjektRefresh.h"
#include "roofparts/Zufluesse.h"

#include <cmath>
#include <set>

QIV_DEFINE_CLASS(TRinnenPunkt);
QIV_DEFINE_CLASS(TRinne);
QIV_DEFINE_CLASS(TRinnenfuehrung);
QIV_DEFINE_CLASS(TEntwaesserungsflaeche);

// Empty until the gutter dimensioning installs it. Calling an empty std::function throws
// std::bad_function_call, so test it before each call.
std::function<qint32(TRinnenPunkt& punkt)> FallleitungDiHook;

namespace {

std::unique_ptr<TCADBase> nichtBesitzendeListe()
{
    auto liste = std::make_unique<TCADBase>();
    // The entries belong to other objects. An owning list would delete them on Clear, which Load
    // calls, or when the holder is destroyed.
    liste->SetOwnsObjects(false);
    return liste;
}

// The projected take-off amount of the drainage areas in the list and of
// those draining onto them.
double grundrissMenge(const TCADBase& flaechen)
{
    double summe = 0;
    // Alpha is the pitch in degrees, and the cosine turns the sloped area into its plan area: 100
    // at 60 degrees counts as 50. The helper lists an area once even if it is reached by several
    // paths, so nothing is added twice within one call.
    for (TFlaeche* f : MitZufliessendenFlaechen(flaechen))
        summe += f->GetMenge(true) * std::cos(DegToRad(f->Alpha));
    return summe;
}

// The number of gutter points in all runs of the current project that
// receive the routing's water.
int anzahlZielpunkte(const TCADBase* fuehrung)
{
    // Counts over all runs, not just one, because a routing may end at points of different runs.
    // TRinnenPunkt::GetMenge divides by this number so that the shares add up to the whole.
    // Without a current project the result is 0, which the caller must not divide by.
    int n = 0;
    if (!AktuellesProjekt || !AktuellesProjekt->Rinnen)
        return 0;
    TCADBase& rinnen = *AktuellesProjekt->Rinnen;
    for (int i = 0; i < rinnen.Count(); ++i)
        if (TCADBase* rinne = rinnen.Child(i))
            for (int j = 0; j < rinne->Count(); ++j)
                if (auto* p = dynamic_cast<TRinnenPunkt*>(rinne->Child(j)); p && p->Zufluesse->IndexOf(fuehrung) >= 0)
                    ++n;
    return n;
}

// A point is matched to its run by searching the current project, so the result is null for a
// point that is not in one of its runs, such as a fresh clone. GetHint relies on that case.
TRinne* rinneMitPunkt(const TRinnenPunkt* punkt)
{
    if (!AktuellesProjekt || !AktuellesProjekt->Rinnen)
        return nullptr;
    TCADBase& rinnen = *AktuellesProjekt->Rinnen;
    for (int i = 0; i < rinnen.Count(); ++i)
        if (auto* r = dynamic_cast<TRinne*>(rinnen.Child(i)); r && r->IndexOf(punkt) >= 0)
            return r;
    return nullptr;
}

bool rinnenAktiv()
{
    return AktuellesProjekt && AktuellesProjekt->RinnenAktiv();
}

// Shared by the points and by TRinne::FindAt. In these modes the run hands the search to its
// points, in the others it tests its own segments; a mode added here moves from one behaviour to
// the other.
bool istPickModusPunkt(quint8 mode)
{
    return mode == 0 || mode == 1 || mode == 19;
}

// Decides in TRinnenPunkt::Paint between the triangle and the circle. A new high-point type
// missing here would be drawn as a circle if it is marked at all.
bool istHochpunktTyp(TEntwaesserungspunktTyp t)
{
    return t == epHochpunkt || t == epInnenwinkelMitHochpunkt || t == epAussenwinkelMitHochpunkt ||
           t == epGehrungsInnenwinkelMitHochpunkt || t == epGehrungsAussenwinkelMitHochpunkt;
}

void paintListe(TCADBase& liste, const QRect& rect, Canvas& canvas)
{
    liste.Paint(rect, canvas);
}

// Paints the lists with every child drawn, in drawing pass 5, and puts the
// view state back afterwards.
template <class Fn>
void alleZeichnen(Fn fn)
{
    const bool altAlles = AllesZeichnen;
    const quint8 altArt = Zeichenart;
    AllesZeichnen = true;
    Zeichenart = 5;
    try {
        // An exception from drawing must not leave the two globals changed, as everything painted
        // later would then run in pass 5 with all children shown. Hence the restore on both ways
        // out.
        fn();
    } catch (...) {
        AllesZeichnen = altAlles;
        Zeichenart = altArt;
        throw;
    }
    AllesZeichnen = altAlles;
    Zeichenart = altArt;
}

// The owner for one of its two lists, else the search inside the first
// list, then the second.
TCADBase* inZweiListen(TCADBase* besitzer, const TCADBase* obj, TCADBase& erste, TCADBase& zweite)
{
    // The lists are members of the owner, so a search within them looks at their contents; the
    // lists themselves have to be compared by address first.
    if (obj && (obj == &erste || obj == &zweite))
        return besitzer;
    if (TCADBase* p = erste.FindParent(obj))
        return p;
    return zweite.FindParent(obj);
}

constexpr double KantenToleranz = 0.0001;

bool gleichAufKante(const RPunkt& a, const TPunkt& b)
{
    // The tolerance applies per axis, not to the distance: points that differ by 0.00009 on all
    // three axes still match, while 0.0002 on one axis alone does not.
    return std::abs(a.X - b.X) <= KantenToleranz && std::abs(a.Y - b.Y) <= KantenToleranz &&
           std::abs(a.Z - b.Z) <= KantenToleranz;
}

} // namespace

bool IstAblaufTyp(TEntwaesserungspunktTyp typ)
{
    return typ == epFlaechenAuslauf || IstProjektAblaufTyp(typ);
}

// Kept as an explicit list instead of an enum range, so that the area outlet stays out and
// reordering the enum does no harm. IstAblaufTyp builds on it, so an outlet type added here counts
// in both checks.
bool IstProjektAblaufTyp(TEntwaesserungspunktTyp typ)
{
    switch (typ) {
    case epAblauf:
    case epInnenwinkelMitAblauf:
    case epAussenwinkelMitAblauf:
    case epGehrungsInnenwinkelMitAblauf:
    case epGehrungsAussenwinkelMitAblauf:
    case epGehrungsInnenwinkelFallendMitAblauf:
    case epGehrungsAussenwinkelFallendMitAblauf:
        return true;
    default:
        return false;
    }
}

int RinnenTeilung(qint32 groesse)
{
    // The range test also catches -1, the value of a size that is not set, which therefore yields
    // 0.
    static constexpr int teile[] = {4, 5, 6, 7, 8, 10};
    return groesse >= 0 && groesse < 6 ? teile[groesse] : 0;
}

// Paint puts the name into a resource path, so each string returned here has to match an image
// file name. Several types share one picture; types not listed, including epUnbekannt, fall to the
// last name.
QString RinnenSymbolName(TEntwaesserungspunktTyp typ)
{
    switch (typ) {
    case epInnenwinkel:
    case epAussenwinkel:
    case epGehrungsInnenwinkel:
    case epGehrungsAussenwinkel:
    case epGehrungsInnenwinkelFallend:
    case epGehrungsAussenwinkelFallend:
        return QStringLiteral("RINNE_WINKEL");
    case epAblauf:
    case epFlaechenAuslauf:
        return QStringLiteral("RINNE_ABLAUF");
    case epHochpunkt:
        return QStringLiteral("RINNE_HOCHPUNKT");
    case epBodenlinks:
    case epBodenrechts:
        return QStringLiteral("RINNE_BODEN");
    case epInnenwinkelMitHochpunkt:
    case epAussenwinkelMitHochpunkt:
    case epGehrungsInnenwinkelMitHochpunkt:
    case epGehrungsAussenwinkelMitHochpunkt:
        return QStringLiteral("RINNE_WINKEL_HOCHPUNKT");
    case epInnenwinkelMitAblauf:
    case epAussenwinkelMitAblauf:
    case epGehrungsInnenwinkelMitAblauf:
    case epGehrungsAussenwinkelMitAblauf:
    case epGehrungsInnenwinkelFallendMitAblauf:
    case epGehrungsAussenwinkelFallendMitAblauf:
        return QStringLiteral("RINNE_WINKEL_ABLAUF");
    default:
        return QStringLiteral("RINNE_UNKNOWN");
    }
}

// --- TRinnenPunkt ---------------------------------------------------------------------

TRinnenPunkt::TRinnenPunkt()
    : TPunkt(false), Flaechen(nichtBesitzendeListe()), Zufluesse(nichtBesitzendeListe())
{
    SelColor = 65280;
}

// Delegates to the default constructor first, so that both lists exist and the selection colour is
// set before the position is filled in.
TRinnenPunkt::TRinnenPunkt(const RPunkt& position, TEntwaesserungspunktTyp typ) : TRinnenPunkt()
{
    X = position.X;
    Y = position.Y;
    Z = position.Z;
    Typ = typ;
}

TRinnenPunkt::~TRinnenPunkt() = default;

void TRinnenPunkt::SetRinnenprofil(qint32 profil, qint32 groesse)
{
    Profil = profil;
    Groesse = groesse;
}

QString TRinnenPunkt::GetProfilText() const
{
    if (!HasRinnenprofil())
        return {};
    // Any profile index above 1 shows as a question mark instead of being hidden, since
    // HasRinnenprofil only asks for values of at least 0.
    QString wort = Profil == 0   ? Translate(QStringLiteral("halbrund"))
                   : Profil == 1 ? Translate(QStringLiteral("kastenförmig"))
                                 : QStringLiteral("?");
    // Size index 2 gives 6 parts and thus "halbrund, 6-teilig" for profile 0. A size above 5 gives
    // 0 parts, and the profile word stands alone.
    const int teile = RinnenTeilung(Groesse);
    if (teile >= 1)
        return Format(TranslateFormat(QStringLiteral("%s, %d-teilig")), {wort, teile});
    return wort;
}

void TRinnenPunkt::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    const quint8 typ = reader.ReadByte();
    // A byte beyond the types (a damaged file) reads as unknown.
    Typ = typ <= epEnde ? TEntwaesserungspunktTyp(typ) : epUnbekannt;
    // Profile and size are not part of the stream, so a loaded point starts without them and
    // whoever loads it has to call SetRinnenprofil afterwards.
    Profil = -1;
    Groesse = -1;
    Ablauf = {};
    // Streams of version 0 end after the type byte, so the outlet data keep their defaults. The
    // reads must follow the exact order of the writes in Save, otherwise all later data shift.
    if (v >= 1) {
        Ablauf.HatAblauf = reader.ReadBoolean();
        Ablauf.Nennmass = reader.ReadInteger();
        Ablauf.Di = reader.ReadInteger();
        Ablauf.Ausfuehrung = reader.ReadInteger();
        Ablauf.Laubfangkorb = reader.ReadBoolean();
        Ablauf.Herstellerwert = reader.ReadDouble();
        Ablauf.HerstellerQuelle = reader.ReadString();
        Ablauf.FallleitungDi = reader.ReadInteger();
        Ablauf.FallleitungLaenge = reader.ReadDouble();
        Ablauf.ZielSchluessel = reader.ReadString();
    }
    // Links to the eaves edge, areas and routings are not streamed. Those of an object that is
    // loaded again would point at its former surroundings, so they are dropped; the symbol goes
    // too because the type may have changed.
    Kante = nullptr;
    Symbol.reset();
    Flaechen->Clear();
    Zufluesse->Clear();
}

void TRinnenPunkt::Save(TQivWriteReader& writer)
{
    // Load decides by this version whether the outlet data follow. A further field needs a higher
    // ClassVersion and its own branch in Load, or existing streams would be read out of step.
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteByte(Typ);
    writer.WriteBoolean(Ablauf.HatAblauf);
    writer.WriteInteger(Ablauf.Nennmass);
    writer.WriteInteger(Ablauf.Di);
    writer.WriteInteger(Ablauf.Ausfuehrung);
    writer.WriteBoolean(Ablauf.Laubfangkorb);
    writer.WriteDouble(Ablauf.Herstellerwert);
    writer.WriteString(Ablauf.HerstellerQuelle);
    writer.WriteInteger(Ablauf.FallleitungDi);
    writer.WriteDouble(Ablauf.FallleitungLaenge);
    writer.WriteString(Ablauf.ZielSchluessel);
}

TCADBase* TRinnenPunkt::Clone()
{
    // The smart pointer frees the copy if Assign throws; on success ownership passes to the
    // caller.
    auto kopie = std::make_unique<TRinnenPunkt>();
    kopie->Assign(*this);
    return kopie.release();
}

void TRinnenPunkt::Assign(TCADBase& source)
{
    inherited::Assign(source);
    // Copies only the point's own data. Edge and lists are left alone, so a fresh clone has no
    // inflow of its own and GetMenge returns 0 for it until it is linked. A source of another
    // class gives just what the base class takes over.
    if (auto* p = dynamic_cast<TRinnenPunkt*>(&source)) {
        Typ = p->Typ;
        Profil = p->Profil;
        Groesse = p->Groesse;
        Ablauf = p->Ablauf;
    }
}

double TRinnenPunkt::GetMenge(bool all)
{
    // With all unset, a point excluded from the take-off output counts as 0. The nested calls pass
    // true, so the output flags of the contributing areas and routings do not reduce the sum.
    if (!all && !GetAufmassAusgabe())
        return 0;
    double summe = grundrissMenge(*Flaechen);
    // Each routing is split evenly among the points it reaches: 30 arriving at 2 points adds 15
    // here. If no point is found in the current project, the routing is skipped, which also avoids
    // dividing by zero.
    for (int i = 0; i < Zufluesse->Count(); ++i)
        if (TCADBase* f = Zufluesse->Child(i))
            if (const int n = anzahlZielpunkte(f); n > 0)
                summe += f->GetMenge(true) / n;
    return summe;
}

void TRinnenPunkt::GetHint(QString& text, int level, bool)
{
    // Deeper levels leave the text as it came in, so the caller's value stays.
    if (level > 0)
        return;
    const QString name = GetEntwaesserungspunktAnzeigename(Typ, false);
    TRinne* rinne = rinneMitPunkt(this);
    if (!rinne) {
        text = name;
        return;
    }
    const int index = rinne->IndexOf(this);
    // The last point of an open run starts no segment, so it shows only its name and the run
    // number. In a closed run the last point does start one and goes on to the section text.
    if (rinne->Geschlossen == 0 && index == rinne->Count() - 1) {
        text = Format(TranslateFormat(QStringLiteral("%s in Rinne %d")), {name, rinne->Nummer});
        return;
    }
    // Stays 0 if there is no next point to measure to.
    double abstand = 0;
    if (auto* naechster = dynamic_cast<TPunkt*>(rinne->GetNext(this)))
        abstand = DistanceTo(naechster->GetPosition());
    text = Format(TranslateFormat(QStringLiteral("Rinnenabschnitt %s (%.3fm) (%.3f qm EF)")),
                  {name, abstand, GetMenge(true)});
    if (HasRinnenprofil())
        text += QStringLiteral(" (") + GetProfilText() + QStringLiteral(")");
}

TMengenTyp TRinnenPunkt::GetMengenTyp()
{
    return {htEntwaesserungsPunkte, quint8(Typ)};
}

void TRinnenPunkt::GetTypName(QString& text)
{
    text = GetEntwaesserungspunktName(Typ);
}

TCADBase* TRinnenPunkt::FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra)
{
    // All accepted modes are passed on as mode 1, so the base class sees a single point mode. Null
    // in the other modes keeps a point from hiding the run beneath it.
    return istPickModusPunkt(mode) ? inherited::FindAt(1, rect, x, y, extra) : nullptr;
}

void TRinnenPunkt::CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list)
{
    if (istPickModusPunkt(mode))
        inherited::CollectAt(1, rect, x, y, extra, list);
}

void TRinnenPunkt::SetSelected(bool value)
{
    // Hands the selection on to the lists, so that the roof feeding the point is marked with it.
    // The entries are shared objects, not copies.
    inherited::SetSelected(value);
    Flaechen->SetSelected(value);
    Zufluesse->SetSelected(value);
}

TCADBase* TRinnenPunkt::FindParent(const TCADBase* obj)
{
    if (TCADBase* p = inherited::FindParent(obj))
        return p;
    return inZweiListen(this, obj, *Zufluesse, *Flaechen);
}

void TRinnenPunkt::Paint(const QRect& rect, Canvas& canvas)
{
    // A selected point is drawn even while the gutters are switched off; an unselected one only
    // while they are active.
    if (!Selected && !rinnenAktiv())
        return;
    if (Selected) {
        const int altBreite = canvas.Pen.Width;
        // The linked areas use the normal width here, and the former width returns before the
        // point itself is drawn.
        canvas.Pen.Width = StiftbreiteNormal;
        alleZeichnen([&] {
            paintListe(*Flaechen, rect, canvas);
            paintListe(*Zufluesse, rect, canvas);
        });
        canvas.Pen.Width = altBreite;
    } else {
        paintListe(*Flaechen, rect, canvas);
        paintListe(*Zufluesse, rect, canvas);
    }
    const int stufe = GetZoomstufe();
    const QPoint s = ToScreen(rect);
    // Below zoom level 4 only outlets and high points get a small vector mark, at levels 4 and 5
    // each type has its symbol, and above that just the base class paints.
    if (stufe < 4) {
        // The second half compares enum positions, so inserting or moving types between these two
        // ends changes which points are marked.
        const bool markiert = Typ == epAblauf || Typ == epHochpunkt || (Typ >= epFlaechenAuslauf &&
                                                                       Typ <= epGehrungsAussenwinkelFallendMitAblauf);
        if (markiert) {
            const TPen altPen = canvas.Pen;
            const TBrush altBrush = canvas.Brush;
            canvas.Pen.Width = 1;
            canvas.Brush.Style = bsSolid;
            if (istHochpunktTyp(Typ)) {
                canvas.Pen.Color = 128;
                canvas.Brush.Color = 255;
                const QPoint ecken[3] = {{s.x(), s.y() - 7}, {s.x() - 6, s.y() + 5}, {s.x() + 6, s.y() + 5}};
                canvas.Polygon(ecken, 3);
            } else {
                canvas.Pen.Color = 0x800000;
                canvas.Brush.Color = 0xFF0000;
                canvas.Ellipse(s.x() - 5, s.y() - 5, s.x() + 6, s.y() + 6);
            }
            canvas.Pen = altPen;
            canvas.Brush = altBrush;
        }
    } else if (stufe <= 5) {
        // Loaded once and then kept, even when the image is null, so a missing resource is not
        // looked up at each repaint.
        if (!Symbol) {
            QImage bild(QStringLiteral(":/rinnen/") + RinnenSymbolName(Typ) + QStringLiteral(".xpm"));
            // Transparency needs an alpha channel, so the format is converted before pixels are
            // changed. A null image is kept as it is; its height of 0 means that the loop below
            // does nothing.
            Symbol = std::make_unique<QImage>(bild.isNull() ? bild : bild.convertToFormat(QImage::Format_ARGB32));
            // White is transparent.
            for (int yy = 0; yy < Symbol->height(); ++yy)
                for (int xx = 0; xx < Symbol->width(); ++xx)
                    if ((Symbol->pixel(xx, yy) & 0xFFFFFF) == 0xFFFFFF)
                        Symbol->setPixel(xx, yy, 0);
        }
        if (!Symbol->isNull())
            canvas.Draw(s.x(), s.y(), *Symbol);
    }
    inherited::Paint(rect, canvas);
}

void TRinnenPunkt::SaveToXML(pugi::xml_node, qint32, qint32) {}

// --- TRinne ---------------------------------------------------------------------------

TRinnenPunkt* TRinne::Punkt(int index) const
{
    // Null for a child that is not a gutter point, so callers test the result.
    return dynamic_cast<TRinnenPunkt*>(Child(index));
}

void TRinne::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // Version 0 has no flag byte; such a run counts as open, and nothing may be read for it.
    Geschlossen = GetClassVersion(StaticClass) >= 1 ? reader.ReadByte() : 0;
}

void TRinne::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteByte(Geschlossen);
}

TCADBase* TRinne::Clone()
{
    auto kopie = std::make_unique<TRinne>();
    kopie->Assign(*this);
    return kopie.release();
}

void TRinne::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* r = dynamic_cast<TRinne*>(&source))
        Geschlossen = r->Geschlossen;
}

double TRinne::GetMenge(bool all)
{
    if (!all && !GetAufmassAusgabe())
        return 0;
    // Adds the distances between successive points and skips children of other classes. Four
    // corners with sides of 10, 8, 10 and 8 give 28 for an open run and 36 for a closed one. A
    // single point gives 0 even if closed, because first and last are then the same object.
    double laenge = 0;
    TPunkt *vorher = nullptr, *erster = nullptr;
    for (int i = 0; i < Count(); ++i) {
        auto* p = dynamic_cast<TPunkt*>(Child(i));
        if (!p)
            continue;
        if (vorher)
            laenge += vorher->DistanceTo(p->GetPosition());
        else
            erster = p;
        vorher = p;
    }
    // A run round a hipped roof closes on its first point: that side is gutter too.
    if (Geschlossen && erster && vorher && vorher != erster)
        laenge += vorher->DistanceTo(erster->GetPosition());
    return laenge;
}

std::vector<TFlaeche*> MitZufliessendenFlaechen(const TCADBase& flaechen)
{
    std::vector<TFlaeche*> ergebnis;
    // Remembers what was already taken: an area that drains onto two listed areas appears once, at
    // the place where it was first met. This holds for one call only; separate lists are not
    // compared with each other.
    std::set<const TFlaeche*> gesehen;
    auto nimm = [&](TFlaeche* f) {
        if (gesehen.insert(f).second)
            ergebnis.push_back(f);
    };
    for (int i = 0; i < flaechen.Count(); ++i) {
        // Must be tested before TFlaeche, its base class. The other way round a drainage area
        // would pass as a plain area and the areas draining onto it would be lost.
        if (auto* d = dynamic_cast<TEntwaesserungsflaeche*>(flaechen.Child(i))) {
            for (TEntwaesserungsflaeche* z : MitAllenZufluessen(std::vector<TEntwaesserungsflaeche*>{d}))
                nimm(z);
        } else if (auto* f = dynamic_cast<TFlaeche*>(flaechen.Child(i))) {
            nimm(f);
        }
    }
    return ergebnis;
}

double TRinne::GetEinzugsflaeche()
{
    // Routing shares add up per point: a routing of 30 that reaches two points here and one in
    // another run contributes 20 to this sum.
    double summe = 0;
    for (int i = 0; i < Count(); ++i)
        if (TRinnenPunkt* p = Punkt(i))
            summe += p->GetMenge(true);
    return summe;
}

int TRinne::GetAnzahlAblaeufe() const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (TRinnenPunkt* p = Punkt(i); p && IstAblaufTyp(p->Typ))
            ++n;
    return n;
}

void TRinne::GetHint(QString& text, int level, bool)
{
    if (level > 0)
        return;
    text = Format(TranslateFormat(QStringLiteral("Rinne %d (%.3fm) (%.3f qm EWF)")),
                  {Nummer, GetMenge(true), GetEinzugsflaeche()});
    // The first point that has a profile speaks for the whole run.
    for (int i = 0; i < Count(); ++i)
        if (TRinnenPunkt* p = Punkt(i); p && p->HasRinnenprofil()) {
            text += QStringLiteral(" (") + p->GetProfilText() + QStringLiteral(")");
            break;
        }
}

TCADBase* TRinne::FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra)
{
    if (!rinnenAktiv())
        return nullptr;
    // In point modes the answer is a point or nothing, never the run itself. CollectAt depends on
    // this.
    if (istPickModusPunkt(mode)) {
        for (int i = 0; i < Count(); ++i)
            if (TCADBase* p = Child(i))
                if (TCADBase* hit = p->FindAt(mode, rect, x, y, extra))
                    return hit;
        return nullptr;
    }
    for (int i = 0; i < Count(); ++i) {
        auto* p = dynamic_cast<TPunkt*>(Child(i));
        auto* q = p ? dynamic_cast<TPunkt*>(GetNext(p)) : nullptr;
        if (!q)
            continue;
        // Segments are not stored as edges, so a temporary one is built between each point and its
        // successor just for the hit test. Any segment that is hit selects the whole run.
        TKante kante(p, q, nullptr, nullptr);
        if (kante.FindAt(5, rect, x, y, extra))
            return this;
    }
    return nullptr;
}

void TRinne::CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list)
{
    inherited::CollectAt(mode, rect, x, y, extra, list);
    // FindAt returns this object only for a hit on a segment, so in point modes the run does not
    // add itself to the list.
    if (list && FindAt(mode, rect, x, y, extra) == this)
        list->append(this);
}

void TRinne::PaintDetails(const QRect&, TDetailKanten&) {}

TRinnenPunkt* TRinne::FindPunktAufKante(const RPunkt& position) const
{
    for (int i = 0; i < Count(); ++i) {
        TRinnenPunkt* p = Punkt(i);
        // Points without an eaves edge, as they are right after loading, cannot match and are
        // skipped.
        if (!p || !p->Kante || !p->Kante->StartPunkt || !p->Kante->EndPunkt)
            continue;
        const TPunkt& a = *p->Kante->StartPunkt;
        const TPunkt& b = *p->Kante->EndPunkt;
        // Corners are compared with the tolerance first, before the test for lying between them.
        // At a corner shared by two edges the point that comes earlier in the run wins.
        if (gleichAufKante(position, a) || gleichAufKante(position, b))
            return p;
        TPunkt ort(position, true);
        if (ort.IsBetween(&a, &b))
            return p;
    }
    return nullptr;
}

// --- TRinnenfuehrung --------------------------------------------------------------------

TRinnenfuehrung::TRinnenfuehrung()
    : Zufluesse(nichtBesitzendeListe()), Ziele(nichtBesitzendeListe()), Flaechen(nichtBesitzendeListe())
{
}

TRinnenfuehrung::~TRinnenfuehrung() = default;

double TRinnenfuehrung::GetMenge(bool all)
{
    if (!all && !GetAufmassAusgabe())
        return 0;
    double summe = grundrissMenge(*Flaechen);
    // An upstream routing is divided by its own number of targets: own areas of 20 plus an inflow
    // of 30 with 2 targets give 35. One without targets adds nothing. The calls recurse without
    // remembering visited routings, so the inflow links must not form a loop.
    for (int i = 0; i < Zufluesse->Count(); ++i)
        if (auto* u = dynamic_cast<TRinnenfuehrung*>(Zufluesse->Child(i)); u && u->Ziele->Count() > 0)
            summe += u->GetMenge(true) / u->Ziele->Count();
    return summe;
}

void TRinnenfuehrung::Paint(const QRect& rect, Canvas& canvas)
{
    inherited::Paint(rect, canvas);
    // Both branches paint in pass 5, but only a selected routing also forces every child to be
    // drawn. The former pass is restored on the exception path as well.
    const quint8 altArt = Zeichenart;
    Zeichenart = 5;
    try {
        if (Selected) {
            alleZeichnen([&] {
                paintListe(*Flaechen, rect, canvas);
                paintListe(*Zufluesse, rect, canvas);
            });
            // The connecting line needs both ends; either may be unset, and then just the areas
            // and inflows show.
            if (Hochpunkt && Tiefpunkt) {
                const TPen altPen = canvas.Pen;
                canvas.Pen.Color = 0xFF0000;
                canvas.Pen.Width = StiftbreiteDick;
                const QPoint h = Hochpunkt->ToScreen(rect);
                const QPoint t = Tiefpunkt->ToScreen(rect);
                canvas.MoveTo(h.x(), h.y());
                canvas.LineTo(t.x(), t.y());
                canvas.Pen.Color = altPen.Color;
                canvas.Pen.Width = altPen.Width;
            }
        } else {
            paintListe(*Flaechen, rect, canvas);
            paintListe(*Zufluesse, rect, canvas);
        }
    } catch (...) {
        Zeichenart = altArt;
        throw;
    }
    Zeichenart = altArt;
}

void TRinnenfuehrung::SetSelected(bool value)
{
    inherited::SetSelected(value);
    // Ziele is left out on purpose of direction: the selection goes to what feeds the routing, not
    // on to the points it drains to.
    Zufluesse->SetSelected(value);
    Flaechen->SetSelected(value);
}

TCADBase* TRinnenfuehrung::FindParent(const TCADBase* obj)
{
    if (TCADBase* p = inherited::FindParent(obj))
        return p;
    return Zufluesse->FindParent(obj);
}

// --- TEntwaesserungsflaeche -------------------------------------------------------------

TEntwaesserungsflaeche::TEntwaesserungsflaeche()
    : TFlaeche(0.0), Schnittkanten(std::make_unique<TCADBase>()), Zufluesse(nichtBesitzendeListe())
{
}

std::unique_ptr<TEntwaesserungsflaeche> TEntwaesserungsflaeche::CreateKopie(TFlaeche& flaeche)
{
    auto ef = std::make_unique<TEntwaesserungsflaeche>();
    // Takes over what the roof area's class assigns. Flags, cut edges, inflows and Abfluss keep
    // their initial values, so the copy is not yet connected to any drainage.
    ef->Assign(flaeche);
    return ef;
}

TEntwaesserungsflaeche::~TEntwaesserungsflaeche() = default;

TCADBase* TEntwaesserungsflaeche::GetZufluss(int index) const
{
    if (index < 0 || index >= Zufluesse->Count())
        throw EListError(Format(QStringLiteral("List index (%d) out of bounds"), {index}));
    return Zufluesse->Child(index);
}

void TEntwaesserungsflaeche::SetFlag(int bit, bool value)
{
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined in C++, so such
    // bits are ignored here and read as false in GetFlag. Setting bit 3 alone gives EFlags 8.
    if (bit < 0 || bit > 31)
        return;
    if (value)
        EFlags |= quint32(1) << bit;
    else
        EFlags &= ~(quint32(1) << bit);
}

bool TEntwaesserungsflaeche::GetFlag(int bit) const
{
    return bit >= 0 && bit <= 31 && (EFlags >> bit) & 1;
}

void TEntwaesserungsflaeche::Paint(const QRect& rect, Canvas& canvas)
{
    // 65535 equals the 0x00FFFF that GetFuellfarbe returns for the same bit, so both colours of a
    // covered area agree. It is set before the base class paints.
    if (GetFlag(efUeberdeckt))
        SelColor = 65535;
    inherited::Paint(rect, canvas);
    Schnittkanten->Paint(rect, canvas);
    Zufluesse->Paint(rect, canvas);
}

void TEntwaesserungsflaeche::SetSelected(bool value)
{
    inherited::SetSelected(value);
    Schnittkanten->SetSelected(value);
    Zufluesse->SetSelected(value);
}

TCADBase* TEntwaesserungsflaeche::FindParent(const TCADBase* obj)
{
    if (TCADBase* p = inherited::FindParent(obj))
        return p;
    // Cut edges are searched before inflows; for either list itself the area is the parent.
    return inZweiListen(this, obj, *Schnittkanten, *Zufluesse);
}

void InstallRinnenHooks()
{
    // The hook receives a general object, and one that is not a run gets the default state. The
    // second value is true when outlets are lacking: with one required, a run with 0 outlets
    // reports true and a run with 1 reports false.
    RinnenlaufZustandHook = [](TCADBase& lauf) {
        auto* rinne = dynamic_cast<TRinne*>(&lauf);
        if (!rinne)
            return RRinnenlaufZustand{};
        return RRinnenlaufZustand{rinne->Geschlossen != 0, rinne->GetAnzahlAblaeufe() < NoetigeAblaeufe};
    };
    RinnenpunktTraufkanteHook = [](TCADBase& punkt) -> TKante* {
        auto* p = dynamic_cast<TRinnenPunkt*>(&punkt);
        // Null covers both an object of another class and a point without an eaves edge, so
        // callers cannot tell the two apart.
        return p ? p->Kante : nullptr;
    };
}

void RegisterRinnenTypes()
{
    // Call this before reading a stream that contains these classes. A new streamable class of
    // this module needs its own entry here.
    RegisterStreamClass(TRinnenPunkt::StaticClass);
    RegisterStreamClass(TRinne::StaticClass);
    RegisterStreamClass(TRinnenfuehrung::StaticClass);
    RegisterStreamClass(TEntwaesserungsflaeche::StaticClass);
    InstallRinnenHooks();
}
