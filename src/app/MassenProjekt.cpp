/*
 * Keeps one replaceable table of project callbacks and answers the main window's questions through
 * it; an empty entry counts as "no" or as nothing to do.
 */
#include "app/MassenProjekt.h"

#include "project/Projekt.h"

namespace {

TMassenProjektDienste Defaults()
{
    TMassenProjektDienste d;
    // The project is looked up at each call, so the answer follows a project change and is false
    // without one.
    d.ProjektGeaendert = [] { return AktuellesProjekt && AktuellesProjekt->IsModified(); };
    // No save command yet: the project stays modified, so closing keeps it.
    d.ProjektSpeichern = [] {};
    d.RinnenAktiv = [] { return AktuellesProjekt && AktuellesProjekt->RinnenAktiv(); };
    return d;
}

} // namespace

TMassenProjektDienste& MassenProjektDienste()
{
    static TMassenProjektDienste dienste = Defaults();
    return dienste;
}

void ResetMassenProjektDienste()
{
    MassenProjektDienste() = Defaults();
}

bool IsProjektGeaendert()
{
    auto& f = MassenProjektDienste().ProjektGeaendert;
    return f && f();
}

void ProjektSpeichern()
{
    if (auto& f = MassenProjektDienste().ProjektSpeichern)
        f();
}

bool IsProjektRinnenAktiv()
{
    auto& f = MassenProjektDienste().RinnenAktiv;
    return f && f();
}
