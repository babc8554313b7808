/*
 * Finds the drainage layer's pool file below BaseFolder and appends one layer for it to the
 * project, with the file name as the mark by which an existing layer is recognised, so a repeated
 * call adds no second one.
 */
#include "lv/Entwaesserungsschicht.h"

#include "datapool/vubSchicht.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"
#include "project/Projekt.h"

#include <QFileInfo>

#include <memory>

namespace {

const QString DateiName = QStringLiteral("Dachentwasserung.pl2");

QString Pooldatei()
{
    QString pfad = BaseFolder;
    for (const char* ordner : {"Tegmora", "Schichten", "Dach", "Entwasserung", "Valzink"}) {
        // Each step looks up the real spelling of one folder inside the path found so far; the
        // first one missing ends the search with an empty path.
        pfad = EintragOhneFall(pfad, QLatin1String(ordner), QDir::Dirs);
        if (pfad.isEmpty())
            return QString();
    }
    return EintragOhneFall(pfad, DateiName, QDir::Files);
}

} // namespace

bool IstEntwaesserungsSchicht(const TVubSchicht& schicht)
{
    return QFileInfo(schicht.SchichtDatei).fileName().compare(DateiName, Qt::CaseInsensitive) == 0;
}

bool EnsureEntwaesserungsSchicht(TProjekt& projekt)
{
    if (!projekt.RinnenAktiv() || !projekt.NeueindeckungSchichten)
        return false;
    TCADBase& liste = *projekt.NeueindeckungSchichten;
    for (int i = 0; i < liste.Count(); ++i)
        if (auto* s = dynamic_cast<TVubSchicht*>(liste.Items(i)); s && IstEntwaesserungsSchicht(*s))
            return false;
    const QString datei = Pooldatei();
    if (datei.isEmpty())
        return false;
    auto schicht = std::make_unique<TVubSchicht>();
    schicht->SetBezeichnung(QStringLiteral("Dachentwässerung"));
    schicht->Name = QStringLiteral("Entwasserung/Valzink/Dachentwasserung");
    schicht->SetSchichtDatei(datei);
    // The list takes over ownership of the layer from here.
    liste.Add(schicht.release());
    return true;
}
