// The current file name and the caption. The recent-file list joins here.
#include "app/massenermittlung.h"

void TMassen::SetProjektDatei(const QString& datei)
{
    if (datei == Dateiname)
        return;
    Dateiname = datei;
    setWindowTitle(datei.isEmpty() ? ProgramTitle() : ProgramTitle() + QStringLiteral(" [") + datei + QStringLiteral("]"));
}
