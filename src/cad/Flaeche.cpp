/*
 * Implements the roof area: its ring of corners, four axis points, slope angles, cut-outs, blocked
 * areas, modules, layers and laying parameters. Corners come and go through Notify, which links
 * each corner to the area and drops the derived data, so that the decomposition and the laying
 * grid are worked out anew when next needed. Moves, rotations and matrix transforms run inside one
 * update bracket and take the owned parts along. Clone creates a new area and lets Assign copy
 * into it. The row and column counts depend on laying parameters that CalcVerlegeParameter fills
 * from the data pool.
 */
#include "cad/Flaeche.h"
#include "cad/FlaecheIntern.h"

#include "building/Dach.h"
#include "cad/Kante.h"
#include "cad/Schnittobjekte.h"
#include "cad/Verlegeraster.h"
#include "datapool/vubKalk.h"
#include "foundation/Blockliste.h"
#include "datapool/vubPool.h"
#include "datapool/vubPoolParts.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "project/Projekt.h"

#include <QBuffer>
#include <algorithm>
#include <cmath>

QIV_DEFINE_CLASS(TFlaeche);
QIV_DEFINE_CLASS(TFehlFlaeche);

namespace {

// Shared by all areas of the process. It is raised before use, so the first number after a reset
// is 1.
qint32 g_flaechenNummer = 0;

// A copy of a data-pool object: through its own stream, which every class
// that a stream can hold writes and reads completely.
TQivPersistent* kopieUeberStream(TQivPersistent& objekt)
{
    // The object is written and read back within one memory buffer; the seek to 0 is needed
    // because writing leaves the position at the end. With RaiseErrors set, failures are meant to
    // arrive in the catch below, which logs them and returns null.
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TQivWriteReader stream(&buffer, false);
    stream.RaiseErrors = true;
    try {
        stream.WriteObject(&objekt);
        buffer.seek(0);
        return stream.ReadObject();
    } catch (const std::exception& e) {
        WriteLog(Format(QStringLiteral("TFlaeche: Schicht %s nicht kopiert: %s"),
                        {objekt.ClassName(), ExceptionMessage(e)}),
                 llFehler);
        return nullptr;
    }
}

// A new list of copies of every object of the layer list.
std::unique_ptr<TCADBase> kopiereSchichten(const TCADBase& quelle)
{
    auto liste = std::make_unique<TCADBase>();
    for (int i = 0; i < quelle.Count(); ++i) {
        TQivPersistent* objekt = quelle.Items(i);
        if (!objekt)
            continue;
        auto* cad = dynamic_cast<TCADBase*>(objekt);
        // An entry that could not be copied is left out, so the copy can be shorter than the
        // source and positions need not match.
        if (TQivPersistent* kopie = cad ? cad->Clone() : kopieUeberStream(*objekt))
            liste->Add(kopie);
    }
    return liste;
}

} // namespace

std::vector<TFlaeche*> FlaechenIn(const TCADBase& liste)
{
    std::vector<TFlaeche*> flaechen;
    for (int i = 0; i < liste.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(liste.Child(i)))
            flaechen.push_back(f);
    return flaechen;
}

void KloneListe(TCADBase& ziel, const TCADBase& quelle)
{
    // Appends to the target; a caller that wants a replacement clears it first. Empty slots are
    // skipped.
    for (int i = 0; i < quelle.Count(); ++i)
        if (TCADBase* objekt = quelle.Child(i))
            ziel.Add(objekt->Clone());
}

qint32 NaechsteFlaechennummer()
{
    return ++g_flaechenNummer;
}

void ResetFlaechennummer()
{
    g_flaechenNummer = 0;
}

// --- creation and destruction ----------------------------------------------------------

TFlaeche::TFlaeche(double ueberstand)
    : Fehlflaechen(std::make_unique<TCADBase>()), Sperrflaechen(std::make_unique<TCADBase>()),
      Solarmodule(std::make_unique<TCADBase>()), Sparrenabstand(UserSettings.poSparrenabstand),
      Ueberstand(ueberstand), Polylinien(std::make_unique<TCADBase>()), Hilfsobjekte(std::make_unique<TCADBase>()),
      Schnittpunkte(std::make_unique<TCADBase>())
{
    CreateGUIDCompat(GUID);
    // Without corners the area still has an extent: GetMinMax falls back on these four axis
    // points.
    pt1 = std::make_unique<TPunkt>(0.0, 0.0, 0.0, false);
    pt2 = std::make_unique<TPunkt>(0.2, 0.0, 0.0, false);
    ph1 = std::make_unique<TPunkt>(0.0, -0.2, 0.0, false);
    ph2 = std::make_unique<TPunkt>(0.2, -0.2, 0.0, false);
    // From no kind at all: the angle follows the slope, the new area counts as changed.
    Traufabschnittsart = 0;
    SetTraufabschnittsart(1);
}

void* TFlaeche::operator new(std::size_t size)
{
    // Derived areas without operators of their own use this pool too, so the size passed in
    // counts, not sizeof(TFlaeche).
    return TGroessenliste::Hole(size);
}

void TFlaeche::operator delete(void* objekt, std::size_t size)
{
    TGroessenliste::Gib(objekt, size);
}

TFlaeche::~TFlaeche()
{
    // The global pointer to the detail object must not outlive the area.
    if (GetDetailObjekt() == this)
        SetDetailObjekt(nullptr);
    Umriss.reset();
    AbrissSchichten.reset();
    NeueindeckungSchichten.reset();
    pt1.reset();
    pt2.reset();
    ph1.reset();
    ph2.reset();
    Einzelflaechen.reset();
    Bezugsobjekt.reset();
    Fehlflaechen.reset();
    Sperrflaechen.reset();
    Solarmodule.reset();
    Schnittpunkte.reset();
    Verlegeraster.reset();
    FlachKopie.reset();
    // The combinations are also entries of the project's list: they leave it first.
    if (Fensterkombinationen && AktuellesProjekt)
        for (int i = 0; i < Fensterkombinationen->Count(); ++i)
            if (TQivPersistent* kombination = Fensterkombinationen->Items(i))
                AktuellesProjekt->Extract(kombination);
    Fensterkombinationen.reset();
    Polylinien.reset();
    Hilfsobjekte.reset();
    // Here, not in the base destructor: the corners must leave their
    // dependents lists through Notify.
    Clear();
}

void TFlaeche::Init(TFlaechenTyp typ, const RPunkt& position, double alpha, double beta, double gamma,
                    double ueberstand, const QString& name, double breite, TInternalType unterTyp)
{
    Ueberstand = ueberstand;
    Ursprungsname = name;
    SetName(name);
    Typ = typ;
    UnterTyp = unterTyp;
    if (typ == ftFenster)
        SetUnterTyp(itFenster);
    Clear();
    if (alpha != 0) {
        ph1->SetPosition({ph1->X, 0.2, 0});
        ph2->SetPosition({ph2->X, ph1->Y, 0});
    }
    pt2->SetX(breite);
    // The turn is about the origin, so it has to come before the move; the other way round it
    // would swing the area away from the wanted position.
    DrehenGradUmUrsprung(alpha, beta, gamma);
    SetFpv(position);
    Nummer = NaechsteFlaechennummer();
}

void TFlaeche::InitFromArray(std::span<const RPunkt> punkte, TFlaechenTyp typ, TInternalType unterTyp)
{
    Optionen = foOption0;
    for (const RPunkt& p : punkte)
        Add(new TPunkt(p, false));
    CalcLage(false);
    Typ = typ;
    UnterTyp = unterTyp;
}

TCADBase* TFlaeche::Clone()
{
    auto kopie = std::make_unique<TFlaeche>(0.0);
    kopie->Assign(*this);
    return kopie.release();
}

TCADBase* TFehlFlaeche::Clone()
{
    auto kopie = std::make_unique<TFehlFlaeche>(0.0);
    kopie->Assign(*this);
    return kopie.release();
}

void TFlaeche::Assign(TCADBase& source)
{
    inherited::Assign(source);
    auto* q = dynamic_cast<TFlaeche*>(&source);
    // Copying an area onto itself would clear the cut-out lists before reading them.
    if (!q || q == this)
        return;
    // The copy carries the same identity as its source, not the one its constructor made.
    GUID = q->GUID;
    if (q->AbrissSchichten)
        AbrissSchichten = kopiereSchichten(*q->AbrissSchichten);
    if (q->NeueindeckungSchichten)
        NeueindeckungSchichten = kopiereSchichten(*q->NeueindeckungSchichten);
    if (q->Hilfsobjekte) {
        if (!Hilfsobjekte)
            Hilfsobjekte = std::make_unique<TCADBase>();
        Hilfsobjekte->Assign(*q->Hilfsobjekte);
    }
    Polylinien->Assign(*q->Polylinien);
    Ueberstand = q->Ueberstand;
    VersatzArt = q->VersatzArt;
    VersatzWinkel = q->VersatzWinkel;
    Traufabschnittswinkel = q->Traufabschnittswinkel;
    Traufabschnittsart = q->Traufabschnittsart;
    UnterTyp = q->UnterTyp;
    // The decomposition state stays with the source; the copy decomposes anew.
    Optionen = q->Optionen & ~(foEinzelflaechenGueltig | foUmrissBerechnung | foZerlegt);
    fpv = q->fpv;
    Alpha = q->Alpha;
    Beta = q->Beta;
    Gamma = q->Gamma;
    Typ = q->Typ;
    pt1->SetPosition(q->pt1->GetPosition());
    pt2->SetPosition(q->pt2->GetPosition());
    ph1->SetPosition(q->ph1->GetPosition());
    ph2->SetPosition(q->ph2->GetPosition());
    Fehlflaechen->Clear();
    KloneListe(*Schnittpunkte, *q->Schnittpunkte);
    KloneListe(*Fehlflaechen, *q->Fehlflaechen);
    Sperrflaechen->Clear();
    KloneListe(*Sperrflaechen, *q->Sperrflaechen);
    Solarmodule->Clear();
    KloneListe(*Solarmodule, *q->Solarmodule);
    Temp = q->Temp;
    Lattabstand = q->Lattabstand;
    MittelwertVerlegung = q->MittelwertVerlegung;
    for (int i = 0; i <= 7; ++i)
        VerlegeParameter[size_t(i)] = q->VerlegeParameter[size_t(i)];
    SetVerlegeParameter(8, q->VerlegeParameter[8]);
    SetVerlegeParameter(9, q->VerlegeParameter[9]);
    VerlegeParameter[10] = q->VerlegeParameter[10];
    VerlegeParameter[11] = q->VerlegeParameter[11];
    VerlegeParameterFehlen = q->VerlegeParameterFehlen;
    Ursprungsname = q->Ursprungsname;
    Name = q->Name;
    if (q->Fensterkombinationen) {
        Fensterkombinationen = std::make_unique<TCADBase>();
        KloneListe(*Fensterkombinationen, *q->Fensterkombinationen);
    }
    CoverageLength = q->CoverageLength;
}

// --- options, names, frame -------------------------------------------------------------

void TFlaeche::setOption(quint8 bit, bool value)
{
    if (value)
        Optionen |= bit;
    else
        Optionen &= quint8(~bit);
}

void TFlaeche::SetUnterTyp(TInternalType value)
{
    if (UnterTyp == value)
        return;
    UnterTyp = value;
    SetModified(true);
}

void TFlaeche::SetName(const QString& text)
{
    if (Name == text)
        return;
    Name = text;
    SetModified(true);
}

void TFlaeche::SetAlpha(double value)
{
    // Option 0 can be lost here but not gained: with it set, 12 keeps it and 9 clears it, and a
    // later 45 does not bring it back.
    Alpha = value;
    if (GetOption0())
        SetOption0(value >= 10);
}

void TFlaeche::SetFpv(const RPunkt& p)
{
    // Moves the whole area by the difference: from (1, 1, 0) to (4, 1, 0) is a move by 3 in X.
    // Verschieben already adds that to fpv; the assignment after it removes rounding.
    Verschieben(p.X - fpv.X, p.Y - fpv.Y, p.Z - fpv.Z);
    fpv = p;
}

TCADBase* TFlaeche::GetFensterKombinationen()
{
    if (!Fensterkombinationen)
        Fensterkombinationen = std::make_unique<TCADBase>();
    return Fensterkombinationen.get();
}

TCADBase* TFlaeche::GetBezugsobjekt()
{
    return Bezugsobjekt.get();
}

double TFlaeche::GetGrundflaeche() const
{
    // The take-off of a copy pressed onto the ground: every corner and axis
    // point at height 0, no slope. The cut-outs take no part in it.
    std::unique_ptr<TFlaeche> kopie = KloneOhneFehlflaechen(const_cast<TFlaeche&>(*this));
    for (int i = 0; i < kopie->Count(); ++i)
        if (TPunkt* p = kopie->Punkt(i))
            p->SetZ(0);
    for (TPunkt* achse : {kopie->pt1.get(), kopie->pt2.get(), kopie->ph1.get(), kopie->ph2.get()})
        if (achse)
            achse->SetZ(0);
    // The reference point with them: the point tests of the decomposition
    // lay the copy flat about it.
    kopie->fpv.Z = 0;
    // Written directly, because SetAlpha would also clear option 0 for a value below 10.
    kopie->Alpha = 0;
    // The flag returns to its old value at the end of the scope, also when GetMenge raises.
    ScopedChange<bool> still(ZerlegungOhneMeldung, true);
    return kopie->GetMenge(true);
}

// --- corners and edges -------------------------------------------------------------------

TPunkt* TFlaeche::Punkt(int index) const
{
    // By the class descriptor: the point tests ask this for every corner,
    // and a dynamic_cast would cost more than the test itself.
    TQivPersistent* objekt = Items(index);
    return objekt && objekt->ClassType().InheritsFrom(TPunkt::StaticClass) ? static_cast<TPunkt*>(objekt) : nullptr;
}

void TFlaeche::GetKante(int index, RRaumgerade& gerade) const
{
    // If a corner is missing, the caller's line stays untouched, so it needs a defined value
    // beforehand.
    const TPunkt* ecke = Punkt(index);
    const auto* naechste = dynamic_cast<const TPunkt*>(GetNext(ecke));
    if (ecke && naechste)
        gerade = CalcGerade(ecke->GetPosition(), naechste->GetPosition());
}

int TFlaeche::BereinigePunkte(bool erzwingen)
{
    // Repeated positions: the earlier corner goes.
    int i = 0;
    while (i < Count()) {
        TPunkt* ecke = Punkt(i);
        bool spaeter = false;
        for (int j = i + 1; ecke && j < Count() && !spaeter; ++j)
            spaeter = ecke->SameAs(Punkt(j));
        // After a removal the index stays, because the next corner has moved into the gap. For A B
        // C A the first A goes and B C A remains, the same ring with another start.
        if (spaeter)
            RemoveAndFree(ecke);
        else
            ++i;
    }
    // Corners on the straight line between their neighbours.
    i = 0;
    while (i < Count()) {
        TPunkt* ecke = Punkt(i);
        auto* vor = dynamic_cast<TPunkt*>(GetPrevious(ecke));
        auto* nach = dynamic_cast<TPunkt*>(GetNext(ecke));
        // The edge type sits on the corner where the edge starts. Removing a corner gives its edge
        // to the corner before it, so without erzwingen both types must match; otherwise a change
        // of type along a straight side would be lost.
        if (ecke && vor && nach && ecke->IsBetween(vor, nach)
            && (erzwingen || vor->GetKantentyp() == ecke->GetKantentyp()))
            RemoveAndFree(ecke);
        else
            ++i;
    }
    return Count();
}

int TFlaeche::EntferneSpitzen()
{
    // Each removal restarts the scan, since it can expose another spike at a corner already
    // passed. Below three corners there is no area left to trim.
    for (bool weiter = true; weiter && Count() >= 3;) {
        weiter = false;
        for (int i = 0; i < Count() && !weiter; ++i) {
            TPunkt* b = Punkt(i);
            auto* a = dynamic_cast<TPunkt*>(GetPrevious(b));
            auto* c = dynamic_cast<TPunkt*>(GetNext(b));
            if (!b || !a || !c || a == c)
                continue;
            // The outline runs to b and straight back. From (0,0) (4,0) (4,2) (4,0) (0,4) the
            // corner (4,2) goes, then the second (4,0), which would repeat the first; a triangle
            // remains.
            if (a->SameAs(c)) {
                RemoveAndFree(b);
                if (Count() >= 3)
                    RemoveAndFree(c);
                weiter = true;
            } else if (a->IsBetween(b, c) || c->IsBetween(b, a)) {
                // One stretch overshoots the other here, so only the tip goes: its two neighbours
                // are different points and both are still needed.
                RemoveAndFree(b);
                weiter = true;
            }
        }
    }
    return Count();
}

void TFlaeche::EntferneDoppelteEckpunkte()
{
    // Looks for the same corner object listed twice, not for equal positions. Extract takes
    // corners out without freeing them, so the pointers kept here remain valid until they are
    // added again in their old order.
    std::vector<TQivPersistent*> ecken;
    for (int i = 0; i < Count(); ++i) {
        TQivPersistent* ecke = Items(i);
        if (std::find(ecken.begin(), ecken.end(), ecke) == ecken.end())
            ecken.push_back(ecke);
    }
    while (Count() > 0)
        Extract(0);
    for (TQivPersistent* ecke : ecken)
        Add(ecke);
}

void TFlaeche::GetPointArray(const QRect& ansicht, std::vector<QPoint>& punkte)
{
    punkte.clear();
    for (int i = 0; i < Count(); ++i)
        if (TPunkt* ecke = Punkt(i))
            punkte.push_back(ecke->ToScreen(ansicht));
}

double TFlaeche::GetMinZ() const
{
    const TPunkt* tiefste = nullptr;
    for (int i = 0; i < Count(); ++i)
        if (const TPunkt* ecke = Punkt(i); ecke && (!tiefste || ecke->Z < tiefste->Z))
            tiefste = ecke;
    // -1 means no corners; a real lowest height of -1 looks the same to the caller.
    return tiefste ? tiefste->Z : -1;
}

void TFlaeche::GetPunkteArray(PunkteArray& punkte) const
{
    punkte.clear();
    for (int i = 0; i < Count(); ++i)
        if (const TPunkt* ecke = Punkt(i))
            punkte.push_back(ecke->GetPosition());
}

TPunkt* TFlaeche::FindEckpunkt(const RPunkt& p) const
{
    for (int i = 0; i < Count(); ++i)
        if (TPunkt* ecke = Punkt(i); ecke && ecke->IsAt(p))
            return ecke;
    return nullptr;
}

void TFlaeche::EntferneSchnittpunkte()
{
    Schnittpunkte->Clear();
    // By the class descriptor, and most areas hold none: a look first.
    const auto istSchnittpunkt = [](const TQivPersistent* ecke) {
        return ecke && ecke->ClassType().InheritsFrom(TSchnittpunkt::StaticClass);
    };
    const auto ecken = ItemsView();
    if (std::none_of(ecken.begin(), ecken.end(), istSchnittpunkt))
        return;
    FreeThat(istSchnittpunkt);
}

void EntferneSchnittpunkteInListe(TCADBase& liste)
{
    for (int i = 0; i < liste.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(liste.Child(i)))
            f->EntferneSchnittpunkte();
}

bool TFlaeche::FindFehlflaeche(const TKante& kante, TFlaeche*& fehlflaeche) const
{
    fehlflaeche = nullptr;
    if (!kante.StartPunkt || !kante.EndPunkt)
        return false;
    for (int i = 0; i < Fehlflaechen->Count(); ++i) {
        auto* fehl = dynamic_cast<TFlaeche*>(Fehlflaechen->Child(i));
        if (!fehl)
            continue;
        TPunkt* a = fehl->FindKantenstartBei(kante.StartPunkt->GetPosition());
        TPunkt* b = fehl->FindKantenstartBei(kante.EndPunkt->GetPosition());
        // The edge may run either way along the cut-out, so both neighbours are tried. Two corners
        // that are not adjacent do not match, even if both lie on the outline.
        if (a && b && (fehl->GetNext(a) == b || fehl->GetPrevious(a) == b)) {
            fehlflaeche = fehl;
            return true;
        }
    }
    return false;
}

bool TFlaeche::GleichePunkte(const TFlaeche& andere) const
{
    // Order and start do not matter: A B C D equals C D A B. The equal counts keep a larger
    // outline that contains these corners from passing.
    if (Count() != andere.Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (const TPunkt* ecke = Punkt(i); ecke && !andere.FindEckpunkt(ecke->GetPosition()))
            return false;
    return true;
}

bool TFlaeche::EnthaeltAlle(const TFlaeche& andere)
{
    // Tests corners alone, so an edge may still cross a recess of this area. An area without
    // corners counts as contained.
    for (int i = 0; i < andere.Count(); ++i)
        if (const TPunkt* ecke = andere.Punkt(i); ecke && !PunktImInneren(ecke->GetPosition(), false))
            return false;
    return true;
}

// --- laying parameters ---------------------------------------------------------------------

void TFlaeche::SetVerlegeParameter(int index, double wert)
{
    if (index < 0 || index >= VerlegeParameterAnzahl)
        return;
    double& parameter = VerlegeParameter[size_t(index)];
    if (parameter == wert)
        return;
    parameter = wert;
    Geaendert();
}

void TFlaeche::CalcVerlegeParameter()
{
    if (AktuellesProjekt)
        CalcVerlegeParameter(AktuellesProjekt->GetEindeckungsSchicht());
}

void TFlaeche::CalcVerlegeParameter(TVubSchicht* eindeckung)
{
    if (!AktuellesProjekt)
        return;
    // The pool's own defaults take the range's values: they are the
    // covering's current batten gauges until the next pool load.
    auto& vorgaben = Datenpool.Eindeckungswerte;
    // Overwrites pool entries 0, 1, 5 and 6 for the slope Alpha; the assignments below must come
    // after it.
    GetNeigungsbereichWerte(Alpha, vorgaben[0], vorgaben[1], vorgaben[5], vorgaben[6]);
    SetVerlegeParameter(10, vorgaben[10]);
    SetVerlegeParameter(11, vorgaben[11]);
    SetVerlegeParameter(6, vorgaben[0]);
    SetVerlegeParameter(7, vorgaben[1]);
    SetVerlegeParameter(8, vorgaben[5]);
    SetVerlegeParameter(9, vorgaben[6]);
    // Starting values in the middle of the limits: 0.30 and 0.34 give 0.32. CalcSpalten and
    // CalcReihen fit them to the area later.
    MittelwertVerlegung = (VerlegeParameter[8] + VerlegeParameter[9]) * 0.5;
    Lattabstand = (VerlegeParameter[6] + VerlegeParameter[7]) * 0.5;
    // -1 marks the verge values as not given. Unless both verge elements supply them below,
    // VerlegeParameterDefiniert fails and no rows or columns are calculated.
    for (int i = 2; i <= 5; ++i)
        VerlegeParameter[size_t(i)] = -1;
    // Uses the two parameters set above: 0.05 and 30 give 0.05 - 30 / 1000 = 0.02.
    VerlegeParameter[1] = VerlegeParameter[10] - VerlegeParameter[11] / 1000;
    if (eindeckung) {
        // Left verge element: parameters 5 and 3; right one: 4 and 2.
        auto ortgang = [this](TVubPosition* position, int laenge, int breite) {
            if (TVubKalk* kalk = position ? position->GetKalk() : nullptr) {
                SetVerlegeParameter(laenge, kalk->KalkWert1);
                SetVerlegeParameter(breite, kalk->Deckbreite);
            }
        };
        ortgang(eindeckung->OrtgangLinks.get(), 5, 3);
        ortgang(eindeckung->OrtgangRechts.get(), 4, 2);
    }
    VerlegeParameterFehlen = !VerlegeParameterDefiniert();
}

bool TFlaeche::VerlegeParameterDefiniert() const
{
    // Every parameter has to be positive. Written as !(p > 0), the test also rejects NaN.
    for (double p : VerlegeParameter)
        if (!(p > 0))
            return false;
    return true;
}

void TFlaeche::flachBox(RPunkt& min, RPunkt& max)
{
    std::unique_ptr<TFlaeche> kopie(static_cast<TFlaeche*>(Clone()));
    RPunkt versatz;
    kopie->FlachlegenKopie(versatz);
    InitMinMax(min, max);
    kopie->GetMinMax(min, max);
}

double TFlaeche::GetSparrenlaenge()
{
    RPunkt min, max;
    flachBox(min, max);
    // The flattened copy starts at y = 0, so its upper edge is the length itself.
    return max.Y;
}

int TFlaeche::CalcReihen()
{
    if (!VerlegeParameterDefiniert())
        return -1;
    const auto& p = VerlegeParameter;
    // Say l is 9.5 and the limits are 0.30 and 0.34, so m is 0.32. Then l / m is 29.7 and n is 30.
    // Of the spacings 9.5 / 29 = 0.328 and 9.5 / 30 = 0.317 the second is closer to 0.32, so 30
    // spaces are taken and 31 rows returned.
    const double l = GetSparrenlaenge() - p[1] - p[0];
    double m = (p[6] + p[7]) * 0.5;
    int n = m > 0 ? int(RoundDouble(l / m + 0.5)) : 1;
    int ergebnis = n;
    // A triangle (a hip end) is fitted as every other face: its rows run up
    // the same rafter length, and a mean spacing would price it at another gauge.
    if (n > 1) {
        if (std::fabs(m - l / (n - 1)) >= std::fabs(m - l / n)) {
            m = l / n;
            ergebnis = n + 1;
        } else {
            m = l / (n - 1);
        }
    }
    if (m < p[6] || m > p[7])
        m = (p[6] + p[7]) * 0.5;
    // The fitted value is kept in the area, so counting the rows also changes the batten spacing.
    if (!IsEqual(Lattabstand, m))
        Lattabstand = m;
    return ergebnis;
}

int TFlaeche::CalcSpalten()
{
    if (!VerlegeParameterDefiniert())
        return -1;
    const auto& p = VerlegeParameter;
    RPunkt min, max;
    flachBox(min, max);
    const double l = max.X - min.X - p[5] - p[4];
    // The result counts spaces, without the extra one of CalcReihen. For l = 9.8 and a mean of
    // 0.30, n is 33; 9.8 / 33 = 0.297 is closer than 9.8 / 32 = 0.306, so 33 stays. With n = 1 the
    // division by zero gives infinity for a positive l, and the single column stays.
    int n = int(RoundDouble(l / MittelwertVerlegung + 0.5));
    // Also when the two differences cannot be compared.
    if (!(std::fabs(MittelwertVerlegung - l / (n - 1)) >= std::fabs(MittelwertVerlegung - l / n)))
        n -= 1;
    // The next call starts from this fitted value, unless it falls outside the limits and returns
    // to their middle.
    MittelwertVerlegung = l / n;
    if (MittelwertVerlegung < p[8] || MittelwertVerlegung > p[9])
        MittelwertVerlegung = (p[8] + p[9]) * 0.5;
    return n;
}

void TFlaeche::SetVerlegeraster(std::unique_ptr<TVerlegeraster> raster)
{
    Verlegeraster = std::move(raster);
}

TCADBase* TFlaeche::GetNeueindeckungSchichten()
{
    if (NeueindeckungSchichten)
        return NeueindeckungSchichten.get();
    auto* dach = AktuellesProjekt ? dynamic_cast<TDach*>(AktuellesProjekt->FindParent(this)) : nullptr;
    return dach ? dach->NeueindeckungSchichten.get() : nullptr;
}

TCADBase* TFlaeche::GetDatenpoolObjektA(TDach* gebaeude)
{
    if (NeueindeckungSchichten)
        return NeueindeckungSchichten.get();
    if (!gebaeude && AktuellesProjekt)
        gebaeude = dynamic_cast<TDach*>(AktuellesProjekt->FindParent(this));
    if (gebaeude)
        return gebaeude->GetNeueindeckungSchichten();
    // Last step of the chain area, building, project; GetNeueindeckungSchichten stops at the
    // building.
    return AktuellesProjekt ? AktuellesProjekt->NeueindeckungSchichten.get() : nullptr;
}

double TFlaeche::GetSchichtstaerke(TDach* gebaeude)
{
    return SchichtstaerkeSumme(GetDatenpoolObjektA(gebaeude));
}

TCADBase* TFlaeche::GetAbrissSchichten()
{
    if (AbrissSchichten)
        return AbrissSchichten.get();
    auto* dach = AktuellesProjekt ? dynamic_cast<TDach*>(AktuellesProjekt->FindParent(this)) : nullptr;
    return dach ? dach->AbrissSchichten.get() : nullptr;
}

// --- eaves section -----------------------------------------------------------------------

void TFlaeche::SetTraufabschnittsart(quint8 art)
{
    if (art == Traufabschnittsart)
        return;
    Traufabschnittsart = art;
    // Kind 1 follows the slope, 0 and 2 begin at 0, and another kind leaves the angle as it is.
    // SetTraufabschnittswinkel works in the other direction and derives the kind.
    if (art == 1)
        Traufabschnittswinkel = Alpha;
    else if (art == 0 || art == 2)
        Traufabschnittswinkel = 0;
    SetModified(true);
}

void TFlaeche::SetTraufabschnittswinkel(double winkel)
{
    if (winkel == Traufabschnittswinkel)
        return;
    if (winkel < 0)
        throw Exception(Translate(QStringLiteral("Der Traufabschnittswinkel darf nicht kleiner als 0 sein!")));
    Traufabschnittswinkel = winkel;
    // At a slope of 35 an angle of 35 gives kind 1, 0 gives kind 0 and 20 gives kind 2. On a flat
    // area 0 matches the slope first and gives kind 1.
    Traufabschnittsart = IsEqual(winkel, Alpha) ? 1 : IsEqual(winkel, 0) ? 0 : 2;
    SetModified(true);
}

// --- change protocol -----------------------------------------------------------------------

void TFlaeche::dropCaches()
{
    // A change: the next reader decomposes the area anew.
    Optionen &= quint8(~foZerlegt);
    Einzelflaechen.reset();
    Verlegeraster.reset();
    EckenabbildVerwerfen();
}

void TFlaeche::Geaendert()
{
    // Inside an update bracket nothing is dropped; whoever opens one has to see to the derived
    // data at its end, as Bewegungsklammer does.
    if (UpdateZaehler != 0)
        return;
    dropCaches();
    if (Traufabschnittsart == 1 && Alpha > 0)
        Traufabschnittswinkel = Alpha;
}

void TFlaeche::Notify(TQivPersistent* child, TListNotification action)
{
    inherited::Notify(child, action);
    // By the class descriptor, as Punkt: every corner of every copy passes here.
    if (child->ClassType().InheritsFrom(TPunkt::StaticClass)) {
        auto* punkt = static_cast<TPunkt*>(child);
        if (action == lnAdded) {
            if (!punkt->Abhaengige.contains(this))
                punkt->Abhaengige.append(this);
            eckenabbildVorhalten();
        } else {
            // Without this the corner would keep a pointer to an area it no longer belongs to.
            punkt->Abhaengige.removeAll(this);
        }
    }
    dropCaches();
}

void TFlaeche::FreeTempData()
{
    inherited::FreeTempData();
    FlachKopie.reset();
    const bool hatteRaster = bool(Verlegeraster);
    Verlegeraster.reset();
    if (hatteRaster)
        GetVerlegeraster();
}

void TFlaeche::Refresh()
{
    inherited::Refresh();
    Schnittpunkte = std::make_unique<TCADBase>();
    // fpv is set to the first corner without moving anything, unlike SetFpv. It has to come before
    // the cut-out test, since the point tests lay the area flat about it.
    if (TPunkt* erste = Count() > 0 ? Punkt(0) : nullptr)
        fpv = erste->GetPosition();
    Fehlflaechen->FreeThat([this](TQivPersistent* objekt) {
        auto* fehlflaeche = dynamic_cast<TFlaeche*>(objekt);
        return fehlflaeche && fehlflaecheAusserhalb(*fehlflaeche);
    });
}

bool TFlaeche::fehlflaecheAusserhalb(TFlaeche& fehlflaeche)
{
    // With fewer than three corners there is no outline to test a wall window against, so it is
    // kept.
    if (fehlflaeche.IstWandfenster() && Count() < 3)
        return false;
    // One inner point decides: a cut-out that crosses the outline stays if that point lies inside.
    return !PunktImInneren(fehlflaeche.GetInnenpunkt(), false);
}

// --- box, moves and rotations ------------------------------------------------------------------

void TFlaeche::GetMinMax(RPunkt& min, RPunkt& max)
{
    // The corners, as the base walks its children.
    for (int i = 0; i < Count(); ++i) {
        TQivPersistent* objekt = Items(i);
        if (objekt && objekt->ClassType().InheritsFrom(TCADBase::StaticClass))
            static_cast<TCADBase*>(objekt)->GetMinMax(min, max);
    }
    // The axis points count only for an area without corners; otherwise they could widen the box
    // beyond the outline. The box passed in is only widened, so the caller starts it with
    // InitMinMax, as flachBox does.
    if (Count() == 0)
        for (TPunkt* p : {pt1.get(), pt2.get(), ph1.get(), ph2.get()})
            p->GetMinMax(min, max);
    Polylinien->GetMinMax(min, max);
    if (Hilfsobjekte)
        Hilfsobjekte->GetMinMax(min, max);
}

template <class Action>
void TFlaeche::forEachOwnedPart(Action action)
{
    // Polylines and help objects are not included; the callers treat them separately. A new owned
    // part with a position belongs here, or it stays behind when the area moves.
    for (TPunkt* p : {pt1.get(), pt2.get(), ph1.get(), ph2.get()})
        action(*p);
    action(*Fehlflaechen);
    action(*Sperrflaechen);
    action(*Solarmodule);
    if (Verlegeraster)
        action(*Verlegeraster);
    if (Fensterkombinationen)
        action(*Fensterkombinationen);
}

// Moves and rotations of the whole area run inside one update bracket,
// which ends also when a step raises; then the data derived from the old
// position go, so that nothing shows it.
class TFlaeche::Bewegungsklammer {
public:
    explicit Bewegungsklammer(TFlaeche& f) : m_f(f) { m_f.BeginUpdate(); }
    ~Bewegungsklammer()
    {
        // The drop comes last, so that nothing EndUpdate triggers can leave old data behind.
        m_f.EndUpdate();
        m_f.dropLagedaten();
    }
    // A copy would end the same bracket twice.
    Bewegungsklammer(const Bewegungsklammer&) = delete;
    Bewegungsklammer& operator=(const Bewegungsklammer&) = delete;

private:
    TFlaeche& m_f;
};

void TFlaeche::dropLagedaten()
{
    // Unlike dropCaches this leaves the laying grid, which has moved along with the area.
    Optionen &= quint8(~foZerlegt);
    Einzelflaechen.reset();
    FlachKopie.reset();
    Umriss.reset();
    Schnittpunkte->Clear();
}

void TFlaeche::Verschieben(double dx, double dy, double dz)
{
    Bewegungsklammer klammer(*this);
    inherited::Verschieben(dx, dy, dz);
    if (Hilfsobjekte)
        Hilfsobjekte->Verschieben(dx, dy, dz);
    Polylinien->Verschieben(dx, dy, dz);
    // The reference point goes along, otherwise the next SetFpv would compute its shift from the
    // old place.
    fpv = {fpv.X + dx, fpv.Y + dy, fpv.Z + dz};
    forEachOwnedPart([&](TCADBase& teil) { teil.Verschieben(dx, dy, dz); });
}

void TFlaeche::drehenImpl(const RPunkt& zentrum, double ax, double ay, double az, bool grad)
{
    Bewegungsklammer klammer(*this);
    auto drehe = [&](TCADBase& teil) {
        if (grad)
            teil.DrehenGrad(zentrum, ax, ay, az);
        else
            teil.Drehen(zentrum, ax, ay, az);
    };
    if (Hilfsobjekte)
        drehe(*Hilfsobjekte);
    drehe(*Polylinien);
    // The angles are kept in degrees: for radians f is 57.2958, so a turn by 1.5708 adds 90.
    const double f = grad ? 1.0 : RadToDeg(1.0);
    SetAlpha(Alpha + ax * f);
    SetBeta(Beta + ay * f);
    SetGamma(Gamma + az * f);
    forEachOwnedPart(drehe);
    if (grad)
        inherited::DrehenGrad(zentrum, ax, ay, az);
    else
        inherited::Drehen(zentrum, ax, ay, az);
}

// What a move takes along goes along here too: the cut-outs, the blocked
// areas, modules, laying grid, window combinations and help objects.
void TFlaeche::Transformieren(const TMatrix4f& m)
{
    {
        // The inner block ends the bracket before CalcLage, which then works on the final corners.
        // No angles are added here, unlike in drehenImpl.
        Bewegungsklammer klammer(*this);
        TCADBase::Transformieren(m);
        if (Hilfsobjekte)
            Hilfsobjekte->Transformieren(m);
        Polylinien->Transformieren(m);
        forEachOwnedPart([&](TCADBase& teil) { teil.Transformieren(m); });
    }
    CalcLage(false);
}

void TFlaeche::Drehen(const RPunkt& zentrum, double ax, double ay, double az)
{
    // Angles in radians; DrehenGrad takes degrees.
    drehenImpl(zentrum, ax, ay, az, false);
}

void TFlaeche::DrehenGrad(const RPunkt& zentrum, double ax, double ay, double az)
{
    drehenImpl(zentrum, ax, ay, az, true);
}
