// The settings menu's generated part: one entry per roof layer of the
// project whose covering module offers settings.

#include "app/massenermittlung.h"
#include "building/Dach.h"
#include "datapool/vubProzessoren.h"
#include "datapool/vubSchicht.h"
#include "foundation/Languages.h"
#include "project/Projekt.h"

#include <QFileInfo>
#include <QIcon>
#include <QAction>
#include <QMenu>

namespace {

// Buildings are looked for among the project's children; failing that, a non-empty numbering list
// 0 is enough. A null list counts as empty.
bool HatDachOderFlaechen(TProjekt& projekt)
{
    for (int i = 0; i < projekt.Count(); ++i)
        if (dynamic_cast<TDach*>(projekt.Child(i)))
            return true;
    TCADBase* flaechen = projekt.GetNummerierungsliste(0);
    return flaechen && flaechen->Count() > 0;
}

} // namespace

void TMassen::Einstellungen1Click()
{
    if (Hintergrundgrafik1)
        Hintergrundgrafik1->setChecked(!FHintergrundBild.isNull());
    if (!Dachschichten1)
        return;
    // QMenu::clear deletes the actions the menu owns and with them their connections, so repeated
    // calls do not pile up entries.
    Dachschichten1->clear();
    TProjekt* projekt = AktuellesProjekt;
    if (projekt && projekt->NeueindeckungSchichten && HatDachOderFlaechen(*projekt)) {
        TCADBase& schichten = *projekt->NeueindeckungSchichten;
        for (int i = 0; i < schichten.Count(); ++i) {
            auto* schicht = dynamic_cast<TVubSchicht*>(schichten.Items(i));
            if (!schicht)
                continue;
            const QString proc = FindProzessorDll(schicht->GetSchichtDatei());
            const TEingebauterProzessor* prozessor = FindEingebauterProzessor(proc);
            // Filled by Describe, which stands last in the condition and so runs only for a module
            // that passed the other tests.
            QString caption, hint;
            // A module without its window offers no command that would do nothing.
            if (!prozessor || !prozessor->Run || (prozessor->HatFenster && !prozessor->HatFenster())
                || !prozessor->Describe || !prozessor->Describe(caption, hint))
                continue;
            QAction* eintrag = Dachschichten1->addAction(caption);
            eintrag->setStatusTip(hint);
            // The icon is looked for in the module's own folder: a proc of a/b/x.dll gives
            // a/b/proc.bmp.
            const QString bild = QFileInfo(proc).path() + QStringLiteral("/proc.bmp");
            if (QFileInfo::exists(bild))
                eintrag->setIcon(QIcon(bild));
            // The layer is looked up again: the project may have changed since.
            const QString datei = schicht->GetSchichtDatei();
            // Captures index and file name by value, not the layer pointer, which could dangle by
            // the time of the click.
            connect(eintrag, &QAction::triggered, this, [i, datei] {
                TCADBase* liste = AktuellesProjekt ? AktuellesProjekt->NeueindeckungSchichten.get() : nullptr;
                // With i = 2 and a list shrunk to two layers, 2 < 2 fails, s is null and the click
                // does nothing.
                auto* s = liste && i < liste->Count() ? dynamic_cast<TVubSchicht*>(liste->Items(i)) : nullptr;
                if (s && s->GetSchichtDatei() == datei)
                    RunSchichtProzessor(*s);
            });
        }
    }
    // Also hides the submenu when there is no project, as it was cleared before that test.
    Dachschichten1->menuAction()->setVisible(!Dachschichten1->isEmpty());
}
