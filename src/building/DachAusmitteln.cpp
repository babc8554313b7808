// Solving a building again from its original areas, manual solving, and
// carrying the inserted wall windows across every rebuild of the walls.

#include "building/Dach.h"

#include "cad/Flaeche.h"
#include "cad/Schnittobjekte.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/globals.h"

#include <algorithm>

namespace {

// Gives null for a missing entry, for an object that is no area and for an area of another type,
// so one pointer test at the call site covers all three.
TFlaeche* alsWand(TCADBase* obj)
{
    auto* f = dynamic_cast<TFlaeche*>(obj);
    return f && f->Typ == ftWand ? f : nullptr;
}

// Every original keeps its plane and eaves line; only its corners go.
void eckenLoeschen(TCADBase& liste)
{
    for (int i = 0; i < liste.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(liste.Child(i)))
            f->Clear();
}

// The cast is unchecked, so callers must pass a real TPunkt. ManuellAusmitteln uses it just for
// the entries of Treffer, which it fills with its own crossing points.
RPunkt position(const TCADBase* p)
{
    return static_cast<const TPunkt*>(p)->GetPosition();
}

} // namespace

// Needs the user setting as well as the angle: with the setting off, even an area at exactly 90
// degrees is not taken as a gable plane.
bool IstGiebelebene(double alpha)
{
    return UserSettings.anso_90GradAlsGiebel && IsEqual(alpha, 90);
}

// Solves on clones of the originals while the previous areas and originals wait in two locals.
// Success lets those locals die with the old state; a throw from the solving steps moves the very
// same objects back, so pointers to them stay valid, and passes the exception on to the caller.
void TDach::Ausmitteln()
{
    // A failed solve leaves the areas and originals as they were: a half-solved
    // roof would otherwise become the originals at the next save.
    std::unique_ptr<TCADBase> fenster = GetWandfenster();
    // The same originals cover the same plan: a roof that comes out smaller
    // or larger than the one they gave before lost an eaves edge.
    const double planVorher = Dachplanflaeche();
    // The areas are extracted rather than cleared because the catch block may need them again. The
    // window copies have to exist by now, since GetWandfenster reads the walls out of this
    // building, which is empty after the loop.
    auto alteFlaechen = std::make_unique<TCADBase>();
    while (Count() > 0)
        alteFlaechen->Add(Extract(0));
    // The move leaves OriginalFlaechen null, so a fresh list must be in place before the clones
    // are added.
    std::unique_ptr<TCADBase> alteOriginale = std::move(OriginalFlaechen);
    OriginalFlaechen = std::make_unique<TCADBase>();
    for (int i = 0; i < alteOriginale->Count(); ++i)
        if (TCADBase* o = alteOriginale->Child(i))
            OriginalFlaechen->Add(o->Clone());
    BegrenzungsebenenEinsetzen(*OriginalFlaechen, *Hilfsflaechen);
    try {
        eckenLoeschen(*OriginalFlaechen);
        RestoreOriginalFlaechen();
        IntersectFlaechen(true, false);
        // Compares with the value taken before the old areas were moved out; by now the building
        // holds the newly solved ones.
        PruefeGleicheDachplanflaeche(planVorher);
        // A null target means the building's current walls. The windows go in before the save, so
        // that the originals taken from these areas carry them too.
        SetzeWandfensterEin(std::move(fenster), nullptr, QStringLiteral("Ausmitteln"));
        SaveOriginalFlaechen();
    } catch (...) {
        m_vereinigteFlaechen.clear();
        Clear();
        // Taking from the front and adding at the back restores the former order of the areas.
        while (alteFlaechen->Count() > 0)
            Add(alteFlaechen->Extract(0));
        OriginalFlaechen = std::move(alteOriginale);
        throw;
    }
}

// A simpler solve than Ausmitteln: the plane of a roof area is cut with that of the next roof area
// in the list, the resulting lines are crossed in pairs, and the crossing nearest to a line's
// start becomes a new corner of both its areas. It works on the originals directly, and a
// std::exception ends in a log entry and a dialog instead of reaching the caller.
void TDach::ManuellAusmitteln()
{
    try {
        Schnittknoten->Clear();
        Clear();
        eckenLoeschen(*OriginalFlaechen);
        RestoreOriginalFlaechen();
        MinTraufhoehe = 9999999999999.0;
        Nachbarschnittgeraden = std::make_unique<TCADBase>();
        TCADBase& geraden = *Nachbarschnittgeraden;
        BerechneTraufecken(geraden, true);

        auto istDach = [](TCADBase* o) {
            auto* f = dynamic_cast<TFlaeche*>(o);
            return f && f->Typ == ftDach ? f : nullptr;
        };
        for (int i = 0; i < Count(); ++i) {
            TFlaeche* flaeche = istDach(Child(i));
            if (!flaeche)
                continue;
            // Walls and other areas in between are passed over: with roofs at 0 and 2 and a wall
            // at 1, roof 0 is paired with roof 2. Meeting the starting area again ends the search,
            // so no area is paired with itself.
            TFlaeche* nachbar = nullptr;
            for (TCADBase* o = GetNext(flaeche); o && o != flaeche && !nachbar; o = GetNext(o))
                nachbar = istDach(o);
            // A lone roof area has no neighbour to meet.
            if (!nachbar || flaeche->Count() == 0)
                continue;
            REbene a, b;
            flaeche->GetEbene(a);
            nachbar->GetEbene(b);
            auto linie = std::make_unique<TTempSchnittgerade>();
            if (!IntersectEbenen(a, b, linie->Gerade))
                continue;
            auto* start = new TTempRaumschnittpunkt();
            start->SetPosition(flaeche->Punkt(0)->GetPosition());
            start->Flaechen = {flaeche, nachbar};
            linie->Add(start);
            linie->Start = start;
            // The order matters: the area whose corner 0 is the start comes first, the neighbour
            // second. The corner insertion further down relies on it.
            linie->Flaechen = {flaeche, nachbar};
            geraden.Add(linie.release());
        }

        std::vector<TTempSchnittgerade*> linien;
        for (int i = 0; i < geraden.Count(); ++i)
            if (auto* g = dynamic_cast<TTempSchnittgerade*>(geraden.Child(i)))
                linien.push_back(g);
        for (size_t i = 0; i < linien.size(); ++i)
            for (size_t j = i + 1; j < linien.size(); ++j) {
                TTempSchnittgerade* g1 = linien[i];
                TTempSchnittgerade* g2 = linien[j];
                RPunkt q;
                if (!IntersectGeraden(g1->Gerade, g2->Gerade, q))
                    continue;
                // A crossing that lies lower than the start of either line is dropped. With a
                // start at 3.0, a crossing at 2.5 goes and one at 3.0 stays; a line without a
                // start sets no limit.
                if ((g1->Start && Round4(q.Z) < Round4(g1->Start->Z)) || (g2->Start && Round4(q.Z) < Round4(g2->Start->Z)))
                    continue;
                auto* knoten = new TTempRaumschnittpunkt();
                knoten->SetPosition(q);
                // Collects the areas of both lines without repeats: lines between areas 1/2 and
                // 2/3 give a point with 1, 2 and 3.
                for (TTempSchnittgerade* g : {g1, g2})
                    for (TFlaeche* f : g->Flaechen)
                        if (!knoten->Flaechen.contains(f))
                            knoten->Flaechen.append(f);
                // Both lines just refer to the point; Schnittknoten owns it. That is why Treffer
                // is emptied before Schnittknoten is cleared at the end.
                g1->Treffer.append(knoten);
                g2->Treffer.append(knoten);
                Schnittknoten->Add(knoten);
            }

        for (TTempSchnittgerade* g : linien) {
            if (!g->Start || g->Treffer.isEmpty() || g->Flaechen.size() < 2)
                continue;
            const RPunkt s = g->Start->GetPosition();
            // Equal distances (after rounding) keep the order in which the hits were found.
            std::stable_sort(g->Treffer.begin(), g->Treffer.end(), [&](TCADBase* x, TCADBase* y) {
                return Round4(CalcAbstand(s, position(x))) < Round4(CalcAbstand(s, position(y)));
            });
            const RPunkt naechster = position(g->Treffer.front());
            // The new corner goes directly behind corner 0 of the first area and directly before
            // the last corner of the second, so the two corner lists take it up from opposite
            // ends. In a second area with three corners it lands at index 2.
            TFlaeche* erste = g->Flaechen[0];
            TFlaeche* zweite = g->Flaechen[1];
            // An area that already has the point (the same line found twice) gets no repeated corner.
            if (erste->Count() > 0 && !erste->IstEckpunkt(naechster))
                erste->Insert(1, new TPunkt(naechster, false));
            if (zweite->Count() > 0 && !zweite->IstEckpunkt(naechster))
                zweite->Insert(zweite->Count() - 1, new TPunkt(naechster, false));
        }

        for (TTempSchnittgerade* g : linien)
            g->Treffer.clear();
        Nachbarschnittgeraden.reset();
        Schnittknoten->Clear();
    } catch (const std::exception& e) {
        Nachbarschnittgeraden.reset();
        Schnittknoten->Clear();
        const auto* ex = dynamic_cast<const Exception*>(&e);
        const QString klasse = ex ? ex->ClassName() : QStringLiteral("Exception");
        const QString text = ex ? ex->Message() : QString::fromUtf8(e.what());
        WriteLog(Format(QStringLiteral("Manuelle Ausmittlung: %s: %s"), {klasse, text}), llFehler);
        JournalMessageDlg(Format(TranslateFormat(QStringLiteral(
                                     "Bei der manuellen Ausmittlung ist ein Fehler aufgetreten!\r\rTyp : %s\rMeldung: %s")),
                                 {klasse, text}),
                          TMsgDlgType::mtError, mbOK);
    }
}

// Hands out copies, so the windows survive when their walls are deleted or rebuilt. They come from
// the building's current walls, not from the originals, and an outline with fewer than three
// corners is left out.
std::unique_ptr<TCADBase> TDach::GetWandfenster()
{
    auto liste = std::make_unique<TCADBase>();
    for (int i = 0; i < Count(); ++i) {
        TFlaeche* wand = alsWand(Child(i));
        if (!wand)
            continue;
        for (int k = 0; k < wand->Fehlflaechen->Count(); ++k)
            if (auto* f = dynamic_cast<TFlaeche*>(wand->Fehlflaechen->Child(k)); f && f->IstWandfenster()
                                                                                 && f->Count() > 2)
                liste->Add(f->Clone());
    }
    return liste;
}

// Consumes the list. Null changes nothing, whereas an empty list still strips the windows from the
// walls.
void TDach::SetzeWandfensterEin(std::unique_ptr<TCADBase> fenster, TCADBase* ziel, const QString& anlass)
{
    if (!fenster)
        return;
    TCADBase& waende = ziel ? *ziel : *this;
    // The old windows have to go first: the list usually holds copies of them, which would
    // otherwise stand in the walls twice.
    for (int i = 0; i < waende.Count(); ++i)
        if (TFlaeche* wand = alsWand(waende.Child(i)))
            wand->EntferneWandfenster();
    QString name;
    GetName(name);
    int entfallen = 0;
    while (fenster->Count() > 0) {
        // Holds the entry until a wall accepts it. An entry that is no area, or a window without a
        // fitting wall, is thereby freed at the end of its pass.
        std::unique_ptr<TQivPersistent> eintrag(fenster->Extract(0));
        auto* f = dynamic_cast<TFlaeche*>(eintrag.get());
        if (!f)
            continue;
        TFlaeche* passend = nullptr;
        // The first wall in list order that accepts the window gets it; later ones are not asked.
        for (int i = 0; i < waende.Count() && !passend; ++i)
            if (TFlaeche* wand = alsWand(waende.Child(i)); wand && wand->KannFensterEinsetzen(f))
                passend = wand;
        if (passend) {
            eintrag.release();
            passend->FensterEinsetzen(f);
            continue;
        }
        const TPunkt* ecke = f->Count() > 0 ? f->Punkt(0) : nullptr;
        const RPunkt p = ecke ? ecke->GetPosition() : RPunkt{};
        WriteLog(Format(QStringLiteral("Wunsch #140 Wandfenster: \"%s\" (Gebaeude \"%s\", %s) passt in keine Wand "
                                       "mehr - entfaellt (Eckpunkt %.3f/%.3f/%.3f)"),
                        {f->Name, name, anlass, p.X, p.Y, p.Z}),
                 llWarnung);
        ++entfallen;
    }
    if (entfallen > 0)
        WriteLog(Format(QStringLiteral("Wunsch #140 Wandfenster: Gebaeude \"%s\", %s: %d Fenster entfallen"),
                        {name, anlass, entfallen}),
                 llWarnung);
}

// Carries the windows from the current walls over to the originals, from which Ausmitteln makes
// its clones. The copies are complete before the originals lose their own windows.
void TDach::ErneuereWandfenster(const QString& anlass)
{
    if (OriginalFlaechen)
        SetzeWandfensterEin(GetWandfenster(), OriginalFlaechen.get(), anlass);
}
