/*
 * Implements roof objects whose sizes are typed in, and the list nodes that total quantities for
 * the take-off. Setters go through one helper that marks changes, and cloning is built on
 * Assign(). Manual edges refer to areas by pointer while in memory but by list index in the
 * stream, so LoeseManuelleKantenAuf() has to run after loading, once the numbering list is filled.
 * The list nodes may only borrow their children, and they compute numbers and sums from them on
 * demand.
 */
#include "project/ManuelleObjekte.h"

#include "cad/dachortaliase.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "project/Projekt.h"

QIV_DEFINE_CLASS(TManuelleDachflaeche);
QIV_DEFINE_CLASS(TManuelleKante);
QIV_DEFINE_CLASS(TManuellerDachpunkt);
QIV_DEFINE_CLASS(TManuellesDach);
QIV_DEFINE_CLASS(TInspektorListe);
QIV_DEFINE_CLASS(TInspektorText);

namespace {

// Stores the value and marks the object modified only when it changes.
bool setzeWert(TCADBase& objekt, double& feld, double wert)
{
    // The result tells the caller whether dependent values need updating.
    if (feld == wert)
        return false;
    feld = wert;
    objekt.SetModified(true);
    return true;
}

template <class T>
TCADBase* kloneMit(T& quelle)
{
    // Copies exactly what Assign() copies, so a new field has to be added there to survive
    // cloning. The smart pointer frees the copy if Assign() throws.
    auto kopie = std::make_unique<T>();
    kopie->Assign(quelle);
    return kopie.release();
}

} // namespace

// --- manual roof area -----------------------------------------------------------------------

TManuelleDachflaeche::TManuelleDachflaeche() : TFlaeche(0.0)
{
    Typ = ftDach;
    Name = Translate(QStringLiteral("Dachfläche"));
    // Brings the angle of the base class in line with the default pitch; SetNeigung() does the
    // same on each change.
    SetAlpha(Neigung);
}

void TManuelleDachflaeche::SetMenge(double wert)
{
    setzeWert(*this, Menge, wert);
}

void TManuelleDachflaeche::SetNeigung(double wert)
{
    if (setzeWert(*this, Neigung, wert))
        SetAlpha(wert);
}

void TManuelleDachflaeche::SetSparrenlaenge(double wert)
{
    setzeWert(*this, Sparrenlaenge, wert);
}

void TManuelleDachflaeche::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // Pitch, rafter length, quantity: the same order as in Save(), not that of the members in
    // Assign().
    Neigung = reader.ReadDouble();
    Sparrenlaenge = reader.ReadDouble();
    Menge = reader.ReadDouble();
}

void TManuelleDachflaeche::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteDouble(Neigung);
    writer.WriteDouble(Sparrenlaenge);
    writer.WriteDouble(Menge);
}

TCADBase* TManuelleDachflaeche::Clone()
{
    return kloneMit(*this);
}

void TManuelleDachflaeche::Assign(TCADBase& source)
{
    inherited::Assign(source);
    // From an object of another class only the base part is taken over.
    if (auto* quelle = dynamic_cast<TManuelleDachflaeche*>(&source)) {
        Menge = quelle->Menge;
        Neigung = quelle->Neigung;
        Sparrenlaenge = quelle->Sparrenlaenge;
    }
}

// --- manual edge --------------------------------------------------------------------------------

TManuelleKante::TManuelleKante()
{
    // The edge gets its own two end points, so the type of the start point can be asked for
    // without a model.
    StartPunkt = std::make_unique<TPunkt>();
    EndPunkt = std::make_unique<TPunkt>();
}

void TManuelleKante::SetLaenge(double wert)
{
    setzeWert(*this, Laenge, wert);
}

void TManuelleKante::SetNeigung(double wert)
{
    setzeWert(*this, Neigung, wert);
}

void TManuelleKante::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    Laenge = reader.ReadDouble();
    Neigung = reader.ReadDouble();
    // -1 means no area. Records below class version 1 hold no indices, so the edge keeps -1 twice.
    Flaeche1Index = -1;
    Flaeche2Index = -1;
    if (v >= 1) {
        // The indices are only stored here; the pointers are set by LoeseManuelleKantenAuf().
        Flaeche1Index = reader.ReadInteger();
        Flaeche2Index = reader.ReadInteger();
    }
}

void TManuelleKante::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteDouble(Laenge);
    writer.WriteDouble(Neigung);
    // Indices refer to numbering list 0 of the current project, the same list used for resolving
    // them. Without a project, list or area, -1 is written.
    TCADBase* flaechen = AktuellesProjekt ? AktuellesProjekt->GetNummerierungsliste(0) : nullptr;
    auto index = [&](TFlaeche* f) { return f && flaechen ? flaechen->IndexOf(f) : -1; };
    writer.WriteInteger(index(Flaeche1));
    writer.WriteInteger(index(Flaeche2));
}

TCADBase* TManuelleKante::Clone()
{
    return kloneMit(*this);
}

void TManuelleKante::GetHint(QString& text, int level, bool)
{
    if (level == -1 || level == 0) {
        const TKantentyp typ = StartPunkt ? StartPunkt->GetKantentyp() : ktUnbekannt;
        text = Format(QStringLiteral("%s %d"), {GetKantentypAnzeigename(typ), Nummer});
    } else if (level == 1) {
        text = Format(QStringLiteral("%.3f"), {Laenge});
    } else {
        text.clear();
    }
}

void TManuelleKante::Assign(TCADBase& source)
{
    inherited::Assign(source);
    // Any edge can serve as the source, so a drawn edge can be turned into a manual one.
    auto* kante = dynamic_cast<TKante*>(&source);
    if (!kante || kante == this)
        return;
    Neigung = kante->GetNeigung();
    if (auto* manuell = dynamic_cast<TManuelleKante*>(kante)) {
        // The indices are copied but not the area pointers, which this method leaves alone.
        Laenge = manuell->Laenge;
        Flaeche1Index = manuell->Flaeche1Index;
        Flaeche2Index = manuell->Flaeche2Index;
    } else if (kante->StartPunkt && kante->EndPunkt) {
        // A drawn edge supplies the length computed by TKante, provided both end points exist;
        // otherwise Laenge stays as it was.
        Laenge = kante->TKante::Laenge();
    }
}

// Turns the loaded indices into area pointers for all manual edges below the project and in its
// numbering lists.
void LoeseManuelleKantenAuf(TProjekt& projekt)
{
    TCADBase* flaechen = projekt.GetNummerierungsliste(0);
    auto flaecheBei = [&](qint32 index) -> TFlaeche* {
        // An index out of range, including -1, gives no area; so does an entry that is not an
        // area.
        if (index < 0 || index >= flaechen->Count())
            return nullptr;
        return dynamic_cast<TFlaeche*>(flaechen->Child(index));
    };
    // Held in a std::function because the lambda calls itself for the children.
    std::function<void(TCADBase&)> durchlaufe = [&](TCADBase& objekt) {
        for (int i = 0; i < objekt.Count(); ++i) {
            TCADBase* kind = objekt.Child(i);
            if (!kind)
                continue;
            if (auto* kante = dynamic_cast<TManuelleKante*>(kind)) {
                kante->Flaeche1 = flaecheBei(kante->Flaeche1Index);
                kante->Flaeche2 = flaecheBei(kante->Flaeche2Index);
            }
            durchlaufe(*kind);
        }
    };
    durchlaufe(projekt);
    // The manual edges live in the numbering lists, not among the buildings.
    if (projekt.Nummerierungslisten)
        durchlaufe(*projekt.Nummerierungslisten);
}

// --- manual roof point ----------------------------------------------------------------------------

void TManuellerDachpunkt::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Anzahl = reader.ReadInteger();
}

void TManuellerDachpunkt::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteInteger(Anzahl);
}

TCADBase* TManuellerDachpunkt::Clone()
{
    return kloneMit(*this);
}

void TManuellerDachpunkt::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* quelle = dynamic_cast<TManuellerDachpunkt*>(&source))
        Anzahl = quelle->Anzahl;
}

// --- manual building ---------------------------------------------------------------------------

void TManuellesDach::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Wert1 = reader.ReadDouble();
    Wert2 = reader.ReadDouble();
    Wert3 = reader.ReadDouble();
}

void TManuellesDach::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteDouble(Wert1);
    writer.WriteDouble(Wert2);
    writer.WriteDouble(Wert3);
}

void TManuellesDach::GetName(QString& text)
{
    TRaumliste* raeume = GetRaumliste();
    // The use of the first room names the building; if there is none, the base class does.
    if (raeume && raeume->Count() > 0)
        if (auto* raum = dynamic_cast<TRaum*>(raeume->Child(0))) {
            text = GetRaumnutzungName(raum->Raumnutzung);
            return;
        }
    inherited::GetName(text);
}

TCADBase* TManuellesDach::Clone()
{
    return kloneMit(*this);
}

void TManuellesDach::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* quelle = dynamic_cast<TManuellesDach*>(&source)) {
        Wert1 = quelle->Wert1;
        Wert2 = quelle->Wert2;
        Wert3 = quelle->Wert3;
    }
}

// --- take-off tree nodes ------------------------------------------------------------------------

namespace {

bool istStueckeinheit(const QString& einheit)
{
    // The unit is compared with the translated words, so it has to be in the language now in use.
    for (const char* stueck : {"Stück", "Stk", "PCE"})
        if (einheit == Translate(QString::fromUtf8(stueck)))
            return true;
    return false;
}

} // namespace

TInspektorListe::TInspektorListe(const QString& name, quint8 ownsChildren, const QString& einheit)
    : Einheit(einheit), Name(name), OwnsChildren(ownsChildren)
{
}

TInspektorListe::~TInspektorListe()
{
    // Borrowed children are taken out before the base class destructor runs. Going from the end
    // avoids moving the others.
    if (OwnsChildren == 0)
        while (Count() > 0)
            Extract(Count() - 1);
}

void TInspektorListe::Refresh()
{
    qint32 zaehler = 1;
    forEachChild([&](TCADBase* kind) {
        kind->Refresh();
        kind->SetNummer(zaehler);
        // Sublists get a number but do not use it up: an item, a sublist and another item are
        // numbered 1, 2, 2.
        if (!dynamic_cast<TInspektorListe*>(kind))
            ++zaehler;
    });
}

void TInspektorListe::GetHint(QString& text, int level, bool)
{
    if (level == -1 || level == 0) {
        text = Name;
    } else if (level == 1) {
        // A list without a unit shows no quantity. Levels other than -1, 0 and 1 leave the text
        // untouched.
        if (Einheit.isEmpty())
            text.clear();
        else if (Einheit == Translate(QStringLiteral("Stk")))
            text = Format(QStringLiteral("(%.0f %s)"), {GetMenge(true), Einheit});
        else
            text = Format(QStringLiteral("(%.3f %s)"), {GetMenge(true), Einheit});
    }
}

double TInspektorListe::GetMenge(bool all)
{
    // For piece units the quantity is the number of direct children, whatever "all" says.
    if (istStueckeinheit(Einheit)) {
        int n = 0;
        forEachChild([&](TCADBase*) { ++n; });
        return n;
    }
    double summe = 0;
    forEachChild([&](TCADBase* kind) {
        // With "all" false, children not marked for output are skipped. This applies to the direct
        // children only, since they are asked with true.
        if (!all && !kind->GetAufmassAusgabe())
            return;
        summe += kind->GetMenge(true);
        // An area of 50 with 4 of deductible cut-outs adds 46.
        if (auto* flaeche = dynamic_cast<TFlaeche*>(kind))
            summe -= flaeche->GetFehlflaechenSumme(); // only the cut-outs the report deducts
    });
    return summe;
}

TInspektorText::TInspektorText(const QString& name, const QString& einheit, double wert, const QString& text)
    : TInspektorListe(name, 0, einheit), Wert(wert), Text(text)
{
}

void RegisterManuelleObjekte()
{
    // Only the manual objects are registered here; the list nodes are not.
    RegisterStreamClass(TManuelleDachflaeche::StaticClass);
    RegisterStreamClass(TManuelleKante::StaticClass);
    RegisterStreamClass(TManuellerDachpunkt::StaticClass);
    RegisterStreamClass(TManuellesDach::StaticClass);
}
