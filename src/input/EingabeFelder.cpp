/*
 * Holds field texts in memory, seeded from the page table's start values without checkboxes, plus
 * a list of disabled fields.
 */
#include "input/EingabeFelder.h"

#include "input/Eingabeseiten.h"

TSpeicherFelder::TSpeicherFelder()
{
    for (const TEingabeSeiteDef& seite : EingabeSeiten())
        for (const TEingabeFeldDef& f : seite.Felder)
            if (!f.Checkbox)
                m_text.insert(QString::fromLatin1(f.Name), QString::fromUtf8(f.Start));
}

void TSpeicherFelder::SetEnabled(const QString& feld, bool enabled)
{
    // Removing first keeps each name listed at most once, however often it is disabled.
    m_disabled.removeAll(feld);
    if (!enabled)
        m_disabled.append(feld);
}
