#include "BenchHausreihe.h"
#include "BenchUmgebung.h"

#include "DachTestSupport.h"

#include "app/Zeichenflaeche.h"
#include "app/projektoptionenunit.h"
#include "app/ui/GebaeudePlatzierungU.h"
#include "foundation/ui/SpeedButton.h"
#include "cad/cadtypes.h"
#include "foundation/Logfile.h"
#include "foundation/SettingsStore.h"
#include "foundation/UnitStartup.h"
#include "project/Projekt.h"
#include "startup/CoreUnits.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

struct Umgebung : BenchUmgebung {
    Umgebung()
    {
        StartUnits(AppUnits());
        // Showing the window opens the project options of the new project:
        // left as they are, else the benchmark waits for a click.
        ProjektoptionenExecHook = [](TProjektoptionen&) { return int(QDialog::Rejected); };
    }
};

} // namespace

std::unique_ptr<TMassen> HausreiheFenster(int haeuser, bool eingefuegt)
{
    static Umgebung umgebung;
    delete AktuellesProjekt; // the window starts with a new empty project
    AktuellesProjekt = nullptr;
    auto form = std::make_unique<TMassen>();
    if (eingefuegt) {
        HaeuserEinfuegen(*form, haeuser);
        return form;
    }
    for (int i = 0; i < haeuser; ++i) {
        const double x = i * 12.0;
        auto dach = dachtest::DachAusGrundriss({{x, 0}, {x + 10, 0}, {x + 10, 8}, {x, 8}}, {{45, 3}}, 0.5, true);
        dach->IntersectFlaechen(true, false);
        AktuellesProjekt->Add(dach.release());
    }
    return form;
}

void HaeuserEinfuegen(TMassen& form, int haeuser)
{
    // The proposed X, no shift along y, no turn.
    GebaeudePlatzierungExecHook = [](TGebaeudePlatzierung&) { return int(QDialog::Accepted); };
    VerschneidungsHinweisHook = [](const QString&, const QString&) {};
    const int vorher = AktuellesProjekt->Count();
    form.PageControl2->setCurrentWidget(form.TabSheet3);
    form.SpeedButton18Click(form.TabSheet3->findChild<QObject*>(QStringLiteral("Dachtyp2")));
    form.PageControl1->findChild<QLineEdit*>(QStringLiteral("lwalm"))->setText(QStringLiteral("10"));
    form.PageControl1->findChild<QLineEdit*>(QStringLiteral("bwalm"))->setText(QStringLiteral("8"));
    for (int i = 0; i < haeuser; ++i) {
        form.PageControl1->setCurrentIndex(2);
        form.SpeedButton22Click(form.SpeedButton22);
    }
    GebaeudePlatzierungExecHook = nullptr;
    VerschneidungsHinweisHook = nullptr;
    if (AktuellesProjekt->Count() != vorher + haeuser)
        std::abort();
}

std::unique_ptr<TMassen> HausreiheZeichnung(int haeuser, bool eingefuegt)
{
    auto form = HausreiheFenster(haeuser, eingefuegt);
    form->Image1->setFixedSize(1200, 800);
    form->resize(1600, 1100);
    form->show();
    // The window starts on an input page; the drawing is painted only when shown.
    form->PageControl1->setCurrentWidget(form->Testvyk);
    QApplication::processEvents();
    if (!form->Image1->isVisible())
        std::abort();
    return form;
}
