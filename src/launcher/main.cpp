// Dedirevuvor: starts Hubrin with an insulation maker's data pool.
#include "launcher/hauptunit.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dedirevuvor"));
    TForm1 form(QCoreApplication::applicationDirPath());
    form.show();
    // Automated runs (the tests, a desktop entry for one maker) name the
    // maker instead of clicking its logo; only an available one starts.
    const QString wahl = qEnvironmentVariable("DEDIREVUVOR_WAHL");
    if (!wahl.isEmpty())
        QTimer::singleShot(0, &form, [&form, wahl] {
            for (int i = 0; TBild* bild = form.Bild(i); ++i)
                if (bild->isEnabled() && bild->toolTip() == wahl && bild->Klick)
                    bild->Klick();
        });
    return app.exec();
}
