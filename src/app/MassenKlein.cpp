// Small routines of the main window other parts call.
#include "app/massenermittlung.h"
#include "foundation/Logfile.h"
#include "foundation/UserIniU.h"

#include <exception>

// Ends the current mouse function and reads user settings for other parts. A failure while popping
// the mouse function is logged, so no exception reaches the caller; each settings read builds its
// own TUserIniFile.
void TMassen::EndMouseFunction()
{
    try {
        PopMouseFunction();
    } catch (const std::exception& e) {
        WriteLog(QStringLiteral("EndMouseFunction: ") + QString::fromUtf8(e.what()), llFehler);
    } catch (...) {
        WriteLog(QStringLiteral("EndMouseFunction: unbekannter Fehler"), llFehler);
    }
}

QString TMassen::GetIniValue(const QString& section, const QString& key, const QString& def)
{
    const TUserIniFile ini;
    return ini.ReadString(section, key, def);
}
