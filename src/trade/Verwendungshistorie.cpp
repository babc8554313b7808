/*
 * Keeps one process-wide set of replaceable routines and forwards each call to it. While a slot is
 * empty, the lookup returns an empty string and the other calls do nothing.
 */
#include "trade/Verwendungshistorie.h"

TVerwendungsDienste& VerwendungsDienste()
{
    static TVerwendungsDienste dienste;
    return dienste;
}

void ResetVerwendungsDienste()
{
    // Assigned in place, so references to the set stay valid.
    VerwendungsDienste() = TVerwendungsDienste{};
}

QString FindGleichnamigesProjekt(const QString& name, const QString& nummer)
{
    auto& f = VerwendungsDienste().FindGleichnamigesProjekt;
    return f ? f(name, nummer) : QString();
}

void SetVerwendungProjekt(const QString& name, const QString& nummer)
{
    if (auto& f = VerwendungsDienste().SetVerwendungProjekt)
        f(name, nummer);
}

void VergissVerwendungProjekt(const QString& name, const QString& nummer)
{
    if (auto& f = VerwendungsDienste().VergissVerwendungProjekt)
        f(name, nummer);
}

void SetVerwendungProjektDatei(const QString& datei)
{
    if (auto& f = VerwendungsDienste().SetVerwendungProjektDatei)
        f(datei);
}
