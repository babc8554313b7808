/*
 * Holds typed-in quantities as a tree in which leaves carry a number and groups derive theirs.
 * ManuelleMassenVorlage() builds the full set of groups with zero quantities, and
 * UebernimmManuelleMassen() copies what was filled in to the project's list. The given items are
 * not changed by that.
 */
#include "project/ManuelleMassen.h"

#include "cad/aufmasskonstanten.h"
#include "cad/dachortaliase.h"
#include "foundation/Languages.h"
#include "project/StreamObjekte.h"

QIV_DEFINE_CLASS(TManuelleMasse);
QIV_DEFINE_CLASS(TManuelleMassenList);

TManuelleMasse::TManuelleMasse(const QUuid& dachortGUID) : DachortGUID(dachortGUID) {}

void TManuelleMasse::SetMenge(double menge)
{
    if (Count() > 0)
        throw Exception(Translate(QStringLiteral("ManuelleMasse: Menge kann nur kinderlosen Objekten zugewiesen werden!")));
    Menge = menge;
}

double TManuelleMasse::GetSumme() const
{
    // A childless item ends the recursion. A group's own Menge is ignored, as are children of
    // other classes.
    if (Count() == 0)
        return Menge;
    double summe = 0;
    for (int i = 0; i < Count(); ++i)
        if (auto* m = dynamic_cast<const TManuelleMasse*>(Child(i)))
            summe += m->GetSumme();
    return summe;
}

void TManuelleMasse::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // The order has to match Save().
    DachortGUID = LeseGUID(reader);
    Menge = reader.ReadDouble();
}

void TManuelleMasse::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    SchreibeGUID(writer, DachortGUID);
    writer.WriteDouble(Menge);
}

TCADBase* TManuelleMasse::Clone()
{
    auto* kopie = new TManuelleMasse(DachortGUID);
    // SetMenge() throws once there are children, so the quantity is set only on a childless copy;
    // members are cloned recursively.
    if (Count() == 0)
        kopie->SetMenge(GetSumme());
    else
        for (int i = 0; i < Count(); ++i)
            if (TCADBase* kind = Child(i))
                kopie->Add(kind->Clone());
    return kopie;
}

void TManuelleMasse::GetHint(QString& text, int level, bool)
{
    if (level == -1 || level == 0)
        text = GetDachortAnzeigenameFromGUID(DachortGUID);
    else if (level == 1)
        text = Format(QStringLiteral("%.3f"), {GetSumme()});
    else
        text.clear();
}

namespace {

// A roof location worth typing a quantity for.
bool IstAngeboten(QStringView name)
{
    // Filters by the name in the type table: placeholders, reserved and outdated entries are not
    // offered.
    return !name.isEmpty() && name != u"Jede" && name != u"Ende" && !name.startsWith(u"unbekannt")
           && !name.startsWith(u"reserviert") && !name.startsWith(u"Res") && !name.contains(u"(alt)");
}

} // namespace

std::vector<std::unique_ptr<TManuelleMasse>> ManuelleMassenVorlage()
{
    std::vector<std::unique_ptr<TManuelleMasse>> gruppen;
    for (TMengenHauptTyp haupt : {htDachflaechen, htDachkanten, htDachpunkte}) {
        const TMengenTypFamilie* familie = UnterTypFamilie(haupt);
        if (!familie)
            continue;
        auto gruppe = std::make_unique<TManuelleMasse>(MengenTypGUIDs[size_t(haupt)]);
        // The index is also the subtype in the GUID, so skipped entries must not shift the
        // numbering.
        for (int i = 0; i < familie->Anzahl; ++i)
            if (IstAngeboten(familie->Namen[i].Singular))
                gruppe->Add(new TManuelleMasse(GetMengenTypGUID({haupt, uint8_t(i)})));
        gruppen.push_back(std::move(gruppe));
    }
    return gruppen;
}

void UebernimmManuelleMassen(TManuelleMassenList& ziel, const std::vector<TManuelleMasse*>& oberste)
{
    for (TManuelleMasse* masse : oberste) {
        // The sum decides: a group with 3 and -3 is left out as well.
        if (!masse || masse->GetSumme() == 0)
            continue;
        auto* kopie = static_cast<TManuelleMasse*>(masse->Clone());
        // Runs backwards because each removal moves up the children behind it. Only direct members
        // are checked, and only those of the clone.
        for (int i = kopie->Count() - 1; i >= 0; --i)
            if (auto* kind = dynamic_cast<TManuelleMasse*>(kopie->Child(i)); kind && kind->GetSumme() == 0)
                kopie->RemoveAndFree(kind);
        ziel.Add(kopie);
    }
}
