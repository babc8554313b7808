/*
 * Builds, owns and takes apart the project: the buildings are its children, while views,
 * positions, gutters, edges and roof points sit in member lists beside them. The typed edges and
 * roof points are derived data. BaueKantenUndDachpunkte gathers the outlines of the areas into
 * edges, the edge ends into points, and then applies the edge types set by hand. The ends of
 * left-out dormer seams pass from the edge step to the point step in m_nahtenden. Several lists
 * only refer to objects owned elsewhere, and the order in the destructor depends on that. The
 * remaining methods set fields, switch the view, copy the project and register the stream classes.
 */
#include "project/Projekt.h"

#include "building/Dach.h"
#include "building/GaubenDirekt.h"
#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/Schnittobjekte.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/globals.h"
#include "foundation/platformDebug.h"
#include "modules/Metalldach.h"
#include "project/Bemassung.h"
#include "project/Bemassungsseiten.h"
#include "project/Eindeckungsvorgaben.h"
#include "project/History.h"
#include "project/Kundenanschrift.h"
#include "project/ManuelleMassen.h"
#include "project/ManuelleObjekte.h"
#include "project/ProjektAnsicht.h"
#include "project/ProjektVerschneiden.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

QIV_DEFINE_CLASS(TProjekt);

// Does not own the project. Besides the destructor, SammleTypPunkte depends on it: two of its
// lookup aids are used only when this is the project being worked on.
TProjekt* AktuellesProjekt = nullptr;

// Taken over by each new project in its constructor; SetMassenermittlungsart writes a changed
// choice back here.
quint8 MassenermittlungsartVorgabe = 0;
quint8 EntwaesserungsplanungVorgabe = 1;

// Repeats the initial values of the two variables above, so a changed default has to be changed in
// both places.
void ResetProjektVorgaben()
{
    MassenermittlungsartVorgabe = 0;
    EntwaesserungsplanungVorgabe = 1;
}

namespace {

// Day zero of the day counts: 31 December 1899 is day 1 and 1 January 1900 is day 2.
const QDate TageNull(1899, 12, 30);

// A list that only refers to its objects: clearing or freeing it leaves them alive. It serves
// wherever the objects belong to another list or to a building.
std::unique_ptr<TCADBase> nichtBesitzend()
{
    auto liste = std::make_unique<TCADBase>();
    liste->SetOwnsObjects(false);
    return liste;
}

// The five views of a new project, in their order.
constexpr TProjektAnsichtsTyp StandardAnsichten[] = {paDraufsicht, paAnsichtVorn, paAnsichtHinten, paAnsichtRechts,
                                                     paAnsichtLinks};

} // namespace

double DatumAlsTage(const QDate& datum)
{
    return double(TageNull.daysTo(datum));
}

// The fraction, a time of day, is dropped by rounding down, not towards zero: 2.75 gives 1 January
// 1900, and -1.25 gives day -2, which is 28 December 1899.
QDate TageAlsDatum(double tage)
{
    return TageNull.addDays(qint64(std::floor(tage)));
}

// A project tells itself from one at the address of a freed one by the
// serial number every CAD object gets (TCADBase::Seriennummer).
TProjekt::TProjekt()
{
    const RProjektUmgebung umgebung = ProjektUmgebung();
    Historie = std::make_unique<THistoryList>();
    // Thirty days from today, held as a day count like every value SetProjektWert receives.
    GueltigBis = DatumAlsTage(umgebung.Heute) + 30.0;

    LeereRegistrierteScriptWerte();

    Ansichten = std::make_unique<TCADBase>();
    for (TProjektAnsichtsTyp typ : StandardAnsichten)
        Ansichten->Add(new TProjektAnsicht(typ));

    Massenermittlungsart = MassenermittlungsartVorgabe;
    ManuelleKantentypen = std::make_unique<TCADBase>();

    SichtbareKanten = std::make_unique<TCADBase>();
    DetailKanten = std::make_unique<TCADBase>();
    VerdeckteKanten = std::make_unique<TCADBase>();
    ViewPolygone = std::make_unique<TCADBase>();
    Leistungsauswahl = NewVubContainer();
    Markierte = std::make_unique<TCADBase>();

    REindeckungsvorgaben vorgaben;
    // The lists are moved out of the local struct, as a unique_ptr has only one owner. Without
    // readable defaults the project starts with empty layer lists instead of null ones.
    if (LeseNeueProjektvorgaben(umgebung, vorgaben)) {
        AbrissSchichten = std::move(vorgaben.AbrissSchichten);
        NeueindeckungSchichten = std::move(vorgaben.NeueindeckungSchichten);
        GewaehlteVarianten = std::move(vorgaben.GewaehlteVarianten);
    } else {
        AbrissSchichten = std::make_unique<TCADBase>();
        NeueindeckungSchichten = std::make_unique<TCADBase>();
    }

    Positionsgruppen = NewVubContainer();
    AllgemeinePositionen = NewVubContainer();
    LVTitel = NewVubContainer();
    Koordinatensystem = std::make_unique<TKoordinatensystem>();
    Koordinatensystem->AchsenAnzeigen = true;
    Koordinatensystem->RasterAnzeigen = false;

    Name = Translate(QStringLiteral("Neues Projekt"));
    // Without a customer yet: the salutation of a firm, with its comma.
    Briefanrede = KundenBriefanrede(*this);
    Infotext = UserSettings.poStdInfotext;

    Schnittkanten = std::make_unique<TCADBase>();
    TypKanten = std::make_unique<TKantenListe>();
    TypPunkte = std::make_unique<TDachpunktListe>();
    Hilfspunkte = std::make_unique<TCADBase>();
    Hilfslinien = std::make_unique<TCADBase>();
    NeuePunkte = nichtBesitzend();
    Rinnenpunkte = std::make_unique<TCADBase>();
    Rinnen = std::make_unique<TCADBase>();
    Rinnenfuehrungen = std::make_unique<TCADBase>();
    OffeneEntwaesserungsflaechen = nichtBesitzend();
    UeberdeckteFlaechen = nichtBesitzend();
    Entwaesserungsflaechen = std::make_unique<TCADBase>();

    Regeldachneigung = !IsEqual(RegeldachneigungAusVorgabe(), 1.0);

    Nummerierungslisten = std::make_unique<TCADBase>();
    // Five lists exist from the start; GetNummerierungsliste appends further ones when a higher
    // index is asked for.
    for (int i = 0; i < 5; ++i)
        Nummerierungslisten->Add(new TCADBase());
}

// Resets the members one by one instead of leaving them to the reverse order of declaration,
// because some steps below need lists that a later step frees. A new owning member that refers to
// another list needs its place chosen here.
TProjekt::~TProjekt()
{
    // First: the buildings are freed after this body, and nothing may reach
    // a project half taken apart through the global.
    if (AktuellesProjekt == this)
        AktuellesProjekt = nullptr;
    // Owned by their room areas, freed with their buildings.
    GehalteneFensterAusListe(*this);

    FreeDrawObjects();

    Markierte.reset();
    Koordinatensystem.reset();
    DachortAliase.reset();
    Schnittkanten.reset();
    TypKanten.reset();
    TypPunkte.reset();
    ManuelleMassen.reset();
    Hilfspunkte.reset();
    Hilfslinien.reset();
    NeuePunkte.reset();
    AbrissSchichten.reset();
    NeueindeckungSchichten.reset();
    DetailKanten.reset();
    SichtbareKanten.reset();
    VerdeckteKanten.reset();
    ViewPolygone.reset();

    // A group that is also a general position is freed once, with the general ones.
    if (Positionsgruppen && AllgemeinePositionen) {
        // Extract takes the entry out without freeing it, and counting down keeps the indices
        // still to be visited valid.
        for (int i = Positionsgruppen->Count() - 1; i >= 0; --i)
            if (TQivPersistent* eintrag = Positionsgruppen->Items(i); eintrag && AllgemeinePositionen->IndexOf(eintrag) >= 0)
                Positionsgruppen->Extract(i);
    }
    Positionsgruppen.reset();
    AllgemeinePositionen.reset();
    LVAnsichtAblage.reset();

    GewaehlteVarianten.Clear();
    Leistungsauswahl.reset();

    // LoescheRinnen runs while the three lists still exist, so this call has to stay above their
    // resets.
    if (Rinnen && Rinnenpunkte && Entwaesserungsflaechen)
        LoescheRinnen();
    OffeneEntwaesserungsflaechen.reset();
    UeberdeckteFlaechen.reset();
    Rinnenfuehrungen.reset();
    Rinnen.reset();
    Rinnenpunkte.reset();
    Entwaesserungsflaechen.reset();

    Schluesselwerte.Clear();
    LVTitel.reset();
    Nummerierungslisten.reset();
    ManuelleKantentypen.reset();
    Ansichten.reset();

    // The global would otherwise keep the address of a freed project. Up to eight lines of the
    // call stack go to the log as an error, to show who freed the project while the metal roof
    // layout still pointed to it.
    if (MetalldachProjekt == this) {
        MetalldachProjekt = nullptr;
        QString aufrufer;
        const QStringList rahmen = CurrentBacktrace().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (int i = 0; i < rahmen.size() && i < 8; ++i)
            aufrufer += QStringLiteral(" $") + rahmen[i].trimmed();
        WriteLog(QStringLiteral("TProjekt.Destroy: Projekt der Schareneinteilung freigegeben, Aufrufer") + aufrufer,
                 llFehler);
    }
}

// Made on the first request. Code that reads the member directly instead of calling this may find
// it null.
TDachortAliasZuordnung* TProjekt::GetDachortAliase()
{
    if (!DachortAliase)
        DachortAliase = std::make_unique<TDachortAliasZuordnung>();
    return DachortAliase.get();
}

// Helper points and lines are members and not children, so they have to widen the same box
// separately after the inherited call.
void TProjekt::GetMinMax(RPunkt& min, RPunkt& max)
{
    inherited::GetMinMax(min, max);
    Hilfspunkte->GetMinMax(min, max);
    Hilfslinien->GetMinMax(min, max);
}

void TProjekt::ensureModulObjekte()
{
    if (!ModulObjekte)
        ModulObjekte = nichtBesitzend();
}

// The list only refers to the object, which stays with its owner. It has to be taken out with
// RemoveModulObjekt before it is freed, or the list keeps a dangling pointer.
void TProjekt::AddModulObjekt(TCADBase* obj)
{
    ensureModulObjekte();
    ModulObjekte->Add(obj);
}

void TProjekt::RemoveModulObjekt(TCADBase* obj)
{
    if (ModulObjekte)
        ModulObjekte->Extract(obj);
}

// The module objects belong to the previous detail object, so they are dropped before the handler
// runs; the handler can then register new ones without losing them again.
void TProjekt::DetailObjektGeaendert()
{
    ensureModulObjekte();
    ModulObjekte->Clear();
    if (OnDetailObjektGeaendert)
        OnDetailObjektGeaendert(GetDetailObjekt());
}

// Grows the numbering lists up to the index: with five lists, index 7 appends three and returns
// the last of them. A negative index gives null.
TCADBase* TProjekt::GetNummerierungsliste(int index)
{
    if (index < 0)
        return nullptr;
    while (Nummerierungslisten->Count() <= index)
        Nummerierungslisten->Add(new TCADBase());
    return Nummerierungslisten->Child(index);
}

// A new choice also becomes the default for later projects, and the user data is written only when
// that default really changes. Setting the present value again does nothing and leaves Modified as
// it was.
void TProjekt::SetMassenermittlungsart(quint8 value)
{
    if (value == Massenermittlungsart)
        return;
    Massenermittlungsart = value;
    if (value != MassenermittlungsartVorgabe) {
        MassenermittlungsartVorgabe = value;
        WriteUserData();
    }
    Modified = true;
}

// Mode 0 removes the gutters even when the mode was 0 already, as that test stands outside the
// comparison.
void TProjekt::SetRinnenAktiv(quint8 mode)
{
    if (mode != Entwaesserungsplanung)
        Entwaesserungsplanung = mode;
    if (mode == 0)
        LoescheRinnen();
}

// Looks exactly two levels down, at the direct children of each child of the project, and counts
// only areas of type ftDach. Null children are skipped.
int TProjekt::ZaehleDachflaechen() const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TCADBase* gebaeude = Child(i))
            for (int j = 0; j < gebaeude->Count(); ++j)
                if (auto* flaeche = dynamic_cast<const TFlaeche*>(gebaeude->Child(j)); flaeche && flaeche->Typ == ftDach)
                    ++n;
    return n;
}

// Throws for anything that is not a TCADBase. The list is made with the first registration and
// does not own its entries, so an object that dies earlier than the list has to unregister.
void TProjekt::RegisterDrawObject(TQivPersistent* object)
{
    auto* cad = dynamic_cast<TCADBase*>(object);
    if (!cad)
        throw Exception(Translate(QStringLiteral("Nur CAD-Objekte können sich per RegisterDrawObject registrieren!")));
    if (!DrawObjects)
        DrawObjects = nichtBesitzend();
    DrawObjects->Add(cad);
}

// Without a list there is nothing to do, so an object may still unregister after FreeDrawObjects
// has run.
void TProjekt::UnregisterDrawObject(TCADBase* object)
{
    if (DrawObjects)
        DrawObjects->Extract(object);
}

void TProjekt::FreeDrawObjects()
{
    if (DrawObjects) {
        DrawObjects->Clear();
        DrawObjects.reset();
    }
}

// Null for an index outside the list, such as the -1 that stands for no active view, and for an
// entry of another class.
TProjektAnsicht* TProjekt::GetAktiveAnsicht() const
{
    if (AktiveAnsicht < 0 || AktiveAnsicht >= Ansichten->Count())
        return nullptr;
    return dynamic_cast<TProjektAnsicht*>(Ansichten->Items(AktiveAnsicht));
}

// Copies the display, angles, zoom, scale and offset of the view into the project. With null or a
// view that is not in the list the index becomes -1 and the project keeps the values it had.
void TProjekt::SetAktiveAnsicht(TProjektAnsicht* ansicht)
{
    AktiveAnsicht = ansicht ? Ansichten->IndexOf(ansicht) : -1;
    if (AktiveAnsicht < 0)
        return;
    Zeichenart = ansicht->Darstellung;
    SichtAlpha = ansicht->Alpha;
    SichtBeta = ansicht->Beta;
    SichtGamma = ansicht->Gamma;
    ZoomFaktor = ansicht->Zoom;
    DrawFaktor = ansicht->Massstab;
    PanOffset = ansicht->Offset;
}

// Empties the list on each call before handing it out, so whatever an earlier caller filled in is
// gone. Callers fill it anew and must not hold on to its former entries.
TManuelleMassenList* TProjekt::GetManuelleMassen()
{
    if (!ManuelleMassen)
        ManuelleMassen = std::make_unique<TManuelleMassenList>();
    ManuelleMassen->Clear();
    return ManuelleMassen.get();
}

// Common path of the text setters: only a real change writes the field and marks the project
// modified.
void TProjekt::SetzeText(QString& feld, const QString& v)
{
    if (feld == v)
        return;
    feld = v;
    Modified = true;
}

// The group and field numbers index the table in ProjektAdressFeld directly, so both must lie
// within its bounds.
void TProjekt::SetAdresse(int gruppe, int feld, const QString& v)
{
    SetzeText(this->*ProjektAdressFeld(gruppe, feld), v);
}

const QString& TProjekt::Adresse(int gruppe, int feld) const
{
    return this->*ProjektAdressFeld(gruppe, feld);
}

QString AdressGruppenName(int gruppe)
{
    static const char* const namen[AdressGruppenAnzahl] = {"Kunde", "Lieferung", "Architekt"};
    return QLatin1String(namen[gruppe]);
}

// The order must match the columns of ProjektAdressFeld, or a name would stand for another field's
// value. Name2 comes last in both, apart from Name1 and Name3.
QString AdressFeldName(int feld)
{
    static const char* const namen[AdressFelderAnzahl] = {"Anrede", "Titel", "Vorname", "Name1", "Name3",
        "Strasse", "LKZ", "PLZ", "Ort", "Ortsteil", "Name2"};
    return QLatin1String(namen[feld]);
}

// Rows are the groups in the order of AdressGruppenName, columns the fields in the order of
// AdressFeldName. Group 1 with field 7 gives LieferungPLZ, for example, matching the names
// "Lieferung" and "PLZ".
QString TProjekt::*ProjektAdressFeld(int gruppe, int feld)
{
    using P = QString TProjekt::*;
    static const P felder[AdressGruppenAnzahl][AdressFelderAnzahl] = {
        {&TProjekt::KundeAnrede, &TProjekt::KundeTitel, &TProjekt::KundeVorname, &TProjekt::KundeName1,
         &TProjekt::KundeName3, &TProjekt::KundeStrasse, &TProjekt::KundeLKZ, &TProjekt::KundePLZ,
         &TProjekt::KundeOrt, &TProjekt::KundeOrtsteil, &TProjekt::KundeName2},
        {&TProjekt::LieferungAnrede, &TProjekt::LieferungTitel, &TProjekt::LieferungVorname,
         &TProjekt::LieferungName1, &TProjekt::LieferungName3, &TProjekt::LieferungStrasse,
         &TProjekt::LieferungLKZ, &TProjekt::LieferungPLZ, &TProjekt::LieferungOrt,
         &TProjekt::LieferungOrtsteil, &TProjekt::LieferungName2},
        {&TProjekt::ArchitektAnrede, &TProjekt::ArchitektTitel, &TProjekt::ArchitektVorname,
         &TProjekt::ArchitektName1, &TProjekt::ArchitektName3, &TProjekt::ArchitektStrasse,
         &TProjekt::ArchitektLKZ, &TProjekt::ArchitektPLZ, &TProjekt::ArchitektOrt,
         &TProjekt::ArchitektOrtsteil, &TProjekt::ArchitektName2},
    };
    return felder[gruppe][feld];
}

void TProjekt::SetProjektWert(double datum)
{
    if (datum == GueltigBis)
        return;
    GueltigBis = datum;
    Modified = true;
}

// The numbering lists are members and not children, so they are asked on their own, as is the LV.
bool TProjekt::IsModified() const
{
    return inherited::IsModified() || Nummerierungslisten->IsModified() || LVBearbeitet();
}

// The inherited copy has to be a TProjekt, since the result of the cast is used directly. The
// unique_ptr holds the copy until the end, so an exception in between frees it. A field added to
// the project and not copied by the inherited method needs a line here.
TCADBase* TProjekt::Clone()
{
    std::unique_ptr<TCADBase> kopie(inherited::Clone());
    auto* projekt = dynamic_cast<TProjekt*>(kopie.get());
    projekt->Name = Name;
    projekt->Bauherr = Bauherr;
    projekt->Briefanrede = Briefanrede;
    projekt->Infotext = Infotext;
    projekt->Projektnummer = Projektnummer;
    projekt->Eindeckrahmenmaterial = Eindeckrahmenmaterial;
    projekt->Regenspende5_5 = Regenspende5_5;
    projekt->Regenspende5_100 = Regenspende5_100;
    projekt->Abflussbeiwert = Abflussbeiwert;
    projekt->Sicherheitsfaktor = Sicherheitsfaktor;
    projekt->Ueberflutungshoehe = Ueberflutungshoehe;
    projekt->PlattenLaenge = PlattenLaenge;
    projekt->PlattenBreite = PlattenBreite;
    projekt->PlattenGefaelle = PlattenGefaelle;
    projekt->PlattenLambda = PlattenLambda;
    projekt->BefestigerFd = BefestigerFd;
    projekt->BefestigerChi = BefestigerChi;
    projekt->Gelaendekategorie = Gelaendekategorie;
    projekt->Aktiv = Aktiv;
    projekt->Nennmass = Nennmass;
    projekt->halbrund = halbrund;
    projekt->Rinnendimensionierung = Rinnendimensionierung;
    // The getter makes the copy's own alias table first, so the two projects do not share one.
    projekt->GetDachortAliase()->Assign(DachortAliase.get());
    return kopie.release();
}

// The typed edges and roof points hang on members, which the inherited search through the children
// does not reach.
void TProjekt::CollectByTypGUID(const QUuid& guid, TCADObjektListe& list)
{
    inherited::CollectByTypGUID(guid, list);
    if (TypKanten)
        TypKanten->CollectByTypGUID(guid, list);
    if (TypPunkte)
        TypPunkte->CollectByTypGUID(guid, list);
}

// Visits the areas of whatever Typ that are direct children of a building. As the template is
// defined here, only code in this source file can use it.
template <class Action>
void TProjekt::forEachFlaeche(Action action)
{
    for (int i = 0; i < Count(); ++i)
        if (auto* dach = dynamic_cast<TDach*>(Child(i)))
            for (int j = 0; j < dach->Count(); ++j)
                if (auto* flaeche = dynamic_cast<TFlaeche*>(dach->Child(j)))
                    action(*flaeche);
}

// Only the contents go; the list objects stay, so pointers to the lists themselves remain valid.
void TProjekt::VerwirfAnsichtsgeometrie()
{
    for (TCADBase* liste : {Schnittkanten.get(), SichtbareKanten.get(), VerdeckteKanten.get(), ViewPolygone.get(),
                            DetailKanten.get()})
        if (liste)
            liste->Clear();
}

// Turns each side of each area into a draft, unites the drafts so that a side shared by two areas
// becomes one with both in f1 and f2, and files the result by edge type. The list is replaced, so
// pointers to earlier edges are invalid afterwards.
void TProjekt::SammleTypKanten()
{
    VerwirfAnsichtsgeometrie();
    TypKanten = std::make_unique<TKantenListe>();
    TKantenEntwuerfe entwuerfe;
    // The remainder closes the outline: with four points the last side runs from point 3 back to
    // point 0. An area without points adds nothing.
    forEachFlaeche([&](TFlaeche& flaeche) {
        const int n = flaeche.Count();
        for (int i = 0; i < n; ++i)
            entwuerfe.Add(&flaeche, flaeche.Punkt(i), flaeche.Punkt((i + 1) % n));
    });
    entwuerfe.Vereinigen();
    // The strips of a curved dormer's roof, each with its dormer: two strips
    // of one dormer meet in a seam of its curve, no edge of the roof.
    std::unordered_map<const TFlaeche*, const TDach*> streifen;
    for (int i = 0; i < Count(); ++i)
        if (auto* dach = dynamic_cast<TDach*>(Child(i)); dach && IstGeschwungeneGaube(*dach))
            for (TFlaeche* f : FlaechenIn(*dach))
                if (f->Typ == ftDach)
                    streifen.emplace(f, dach);
    // Null for a missing area, as at an edge with only one, and for an area that is no strip of a
    // curved dormer.
    auto dormerVon = [&](const TFlaeche* f) -> const TDach* {
        const auto it = f ? streifen.find(f) : streifen.end();
        return it == streifen.end() ? nullptr : it->second;
    };
    // Emptied on each run, as the ends kept here are valid only for the edges of this run;
    // SammleTypPunkte reads them afterwards.
    m_nahtenden.clear();
    // Returning true leaves the draft out of the list. A strip that meets the main roof stays in,
    // because dormerVon gives null for the main roof and the dormers differ.
    entwuerfe.InListe(*TypKanten, [&](TKantentyp typ, const TKantenEntwuerfe::Entwurf& k) {
        if (const TDach* gaube = dormerVon(k.f1); gaube && k.f2 != k.f1 && dormerVon(k.f2) == gaube) {
            m_nahtenden.push_back(k.s);
            m_nahtenden.push_back(k.e);
            return true;
        }
        // Two pieces of one area (a notch reaching its outline at a point
        // leaves it in two) meet along a line that is no edge of the roof.
        return typ == ktUnbekannt && k.f1 && k.f2 && k.f1 != k.f2 && k.f1->GUID == k.f2->GUID;
    });
    for (const auto& info : TypKanten->Infos)
        info->Refresh();
}

// Works in four passes: find the distinct points and note each edge end with its point, group the
// ends by point, classify and file the points, then number them. It relies on the edges and seam
// ends of a preceding SammleTypKanten.
void TProjekt::SammleTypPunkte()
{
    if (!TypKanten)
        TypKanten = std::make_unique<TKantenListe>();
    if (!TypPunkte)
        TypPunkte = std::make_unique<TDachpunktListe>();
    TDachpunktListe& liste = *TypPunkte;
    for (const auto& info : liste.Infos)
        info->Clear();
    liste.Clear();
    size_t kanten = 0;
    for (const auto& info : TypKanten->Infos)
        kanten += size_t(info->Count());
    // The points in the order they are found, until each is filed; every
    // edge end met with the index of its point.
    std::vector<std::unique_ptr<TDachpunkt>> punkte;
    struct Treffer {
        quint32 punkt;
        TKantenende ende;
    };
    std::vector<Treffer> treffer;
    treffer.reserve(2 * kanten);
    TDachpunktZellen zellen;
    // Most points are the ends of two edges or more.
    zellen.reservieren(kanten);
    // Gives the index in punkte of the point at the position and adds one if there is none. With
    // BoxVorauswahl the cells are asked, otherwise all points are compared in turn, which takes
    // longer the more points there are.
    auto dachpunktAn = [&](const RPunkt& position) -> size_t {
        if (BoxVorauswahl) {
            if (const std::optional<quint64> i = zellen.ersterRang(position))
                return size_t(*i);
        } else {
            for (size_t i = 0; i < punkte.size(); ++i)
                if (punkte[i]->IsAt(position))
                    return i;
        }
        auto neu = std::make_unique<TDachpunkt>(position);
        neu->SetVisible(false);
        // The size before the push is the index the point is about to get. The raw pointer stays
        // valid, as moving the unique_ptr does not move the point.
        zellen.eintragen(neu.get(), punkte.size());
        punkte.push_back(std::move(neu));
        return punkte.size() - 1;
    };
    TypKanten->FuerJedeKante([&](TKante& kante) {
        if (!kante.StartPunkt || !kante.EndPunkt)
            return;
        // Both ends are noted with their own automatic type below, so the end point first takes
        // over that of the start point.
        kante.EndPunkt->SetAutoKantentyp(kante.StartPunkt->AutoKantentyp);
        const bool sichtbar = (kante.Flaeche1 && kante.Flaeche1->GetVisible())
                              || (kante.Flaeche2 && kante.Flaeche2->GetVisible());
        // A new point starts hidden and becomes visible as soon as one of its edges touches a
        // visible area; a later hidden edge does not hide it again.
        for (TPunkt* ende : {kante.StartPunkt.get(), kante.EndPunkt.get()}) {
            const size_t i = dachpunktAn(ende->GetPosition());
            treffer.push_back({quint32(i), {ende->AutoKantentyp, &kante}});
            if (sichtbar)
                punkte[i]->SetVisible(true);
        }
    });
    // The edge ends point by point, in the order they were met.
    std::vector<quint32> beginn(punkte.size() + 1, 0);
    // Counts are kept one place further on, so that the running sum gives start positions. Three
    // points with 2, 1 and 3 ends give 0, 2, 1, 3 and then 0, 2, 3, 6: the ends of point 1 begin
    // at 2 and stop before 3.
    for (const Treffer& t : treffer)
        ++beginn[t.punkt + 1];
    for (size_t i = 1; i < beginn.size(); ++i)
        beginn[i] += beginn[i - 1];
    std::vector<TKantenende> enden(treffer.size());
    {
        // Next free slot per point. It is a copy because beginn is still needed unchanged to cut
        // out the spans below; going forward through treffer keeps the order of the ends.
        std::vector<quint32> frei(beginn.begin(), beginn.end() - 1);
        for (const Treffer& t : treffer)
            enden[frei[t.punkt]++] = t.ende;
    }
    // The classification asks for the type of points filed before.
    TDachpunktZellen abgelegt;
    abgelegt.reservieren(punkte.size());
    // The list is lent pointers to locals of this method, which must not outlast them. Each
    // ScopedChange is declared after its target and is therefore destroyed before it.
    ScopedChange<TDachpunktZellen*> suche(liste.Abgelegte, BoxVorauswahl ? &abgelegt : nullptr);
    const TKantenendenZellen kantenenden(*TypKanten);
    // The classification reads the current project's edges.
    ScopedChange<const TKantenendenZellen*> kantenendenSuche(
        liste.Kantenenden, BoxVorauswahl && AktuellesProjekt == this ? &kantenenden : nullptr);
    const TGebaeudeflaechen gebaeudeflaechen(*this);
    ScopedChange<const TGebaeudeflaechen*> gebaeudeSuche(
        liste.Gebaeudeflaechen, BoxVorauswahl && AktuellesProjekt == this ? &gebaeudeflaechen : nullptr);
    quint64 abgelegte = 0;
    // Where a left-out seam ended between two pieces of one curve (its
    // verge, eaves or valley), the curve runs on: no roof point.
    auto amNahtende = [&](const TDachpunkt& p) {
        return std::any_of(m_nahtenden.begin(), m_nahtenden.end(), [&](const RPunkt& e) { return p.IsAt(e); });
    };
    for (size_t i = 0; i < punkte.size(); ++i) {
        TDachpunkt& p = *punkte[i];
        // Exactly two ends mean that only the two pieces of the curve meet here. With three or
        // more another edge joins in, and the point is classified as usual. A skipped point stays
        // in punkte and is freed with it.
        if (beginn[i + 1] - beginn[i] == 2 && amNahtende(p))
            continue;
        KlassifiziereDachpunkte(
            p, std::span<const TKantenende>(enden.data() + beginn[i], beginn[i + 1] - beginn[i]), liste);
        const TDachPunktTyp typ = p.Dachpunkttyp;
        // The type's list takes over the point. The reference p stays usable, since only the owner
        // changes and not the object.
        liste.Info(typ)->Add(punkte[i].release());
        // The rank holds the type in the upper 32 bits and a running number in the lower, so it
        // orders by type first and by time of filing second. Type value 2 with running number 4
        // gives 2 * 4294967296 + 4 = 8589934596.
        abgelegt.eintragen(&p, (quint64(typ) << 32) | abgelegte++);
    }
    // Numbered per type as the edges are, so a point is named as "Firstanfang 2".
    for (const auto& info : liste.Infos)
        for (int i = 0; i < info->Count(); ++i)
            info->Child(i)->SetNummer(i + 1);
}

void TProjekt::KlassifiziereDachpunkte(TDachpunkt& punkt, std::span<const TKantenende> enden, TDachpunktListe& liste)
{
    KlassifiziereDachpunkt(punkt, enden, liste);
}

// Looks for each entry's edge among the freshly collected ones and moves it to the list of the
// type set by hand. The entries are compared by their end points, because the edges are new
// objects after each rebuild.
void TProjekt::UebernimmManuelleKantentypen()
{
    if (!TypKanten || !ManuelleKantentypen)
        return;
    // Direction does not matter: an edge from A to B also matches an entry from B to A.
    auto gleicheEnden = [](const TKante& a, const TKante& b) {
        return (a.StartPunkt->SameAs(b.StartPunkt.get()) && a.EndPunkt->SameAs(b.EndPunkt.get()))
               || (a.StartPunkt->SameAs(b.EndPunkt.get()) && a.EndPunkt->SameAs(b.StartPunkt.get()));
    };
    for (int m = 0; m < ManuelleKantentypen->Count(); ++m) {
        auto* eintrag = dynamic_cast<TKante*>(ManuelleKantentypen->Child(m));
        TKantenTypInfo* gefundenIn = nullptr;
        int index = -1;
        for (const auto& info : TypKanten->Infos) {
            // A null entry or one without both ends never enters the loop, so its index stays -1
            // and it is dropped like one whose edge no longer exists.
            for (int i = 0; eintrag && eintrag->StartPunkt && eintrag->EndPunkt && i < info->Count() && index < 0; ++i)
                if (TKante* k = info->Kante(i); k && k->StartPunkt && k->EndPunkt && gleicheEnden(*k, *eintrag))
                    index = i;
            if (index >= 0) {
                gefundenIn = info.get();
                break;
            }
        }
        if (!gefundenIn) {
            // The next entry moves up into the freed place, so m steps back: after deleting entry
            // 2 the loop's increment returns to 2.
            ManuelleKantentypen->DeleteAndFree(m--);
            continue;
        }
        // Extract hands the edge over without freeing it. Its type is set before it is added
        // again, as the receiving list is chosen by GetKantentyp.
        auto* kante = static_cast<TKante*>(gefundenIn->Extract(index));
        kante->StartPunkt->Kantentyp = eintrag->GetKantentyp();
        TypKanten->Info(kante->GetKantentyp())->Add(kante);
    }
}

// The order is fixed: the points need the edges and the seam ends, and the types set by hand come
// last, so the points are classified with the automatic types.
void TProjekt::BaueKantenUndDachpunkte()
{
    SammleTypKanten();
    SammleTypPunkte();
    UebernimmManuelleKantentypen();
}

// Registers the classes by which a stream names its objects, so this has to run before a project
// is read. A new streamed class of the project belongs here too.
void RegisterProjektTypes()
{
    RegisterStreamClass(TProjekt::StaticClass);
    RegisterHistoryTypes();
    RegisterStreamClass(TProjektAnsicht::StaticClass);
    RegisterStreamClass(TSchnittAnsicht::StaticClass);
    RegisterStreamClass(TMassLinie::StaticClass);
    RegisterStreamClass(TMassKette::StaticClass);
    RegisterStreamClass(TCADText::StaticClass);
    RegisterStreamClass(TManuelleMasse::StaticClass);
    RegisterStreamClass(TManuelleMassenList::StaticClass);
    RegisterStreamClass(TBemassungsseiten::StaticClass);
    RegisterStreamClass(TBemassungsseite::StaticClass);
    RegisterManuelleObjekte();
}

void ProjektInitialization()
{
    RegisterProjektTypes();
}

// Counterpart to ProjektInitialization at the end of the program; the hook is cleared so that no
// later text measurement calls through it.
void ProjektFinalization()
{
    FreeRegistrierteScriptWerte();
    TextMessCanvasHook = nullptr;
}
