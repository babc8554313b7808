/*
 * Gives each test private data and settings folders and puts the global hooks back afterwards.
 * SetUp redirects both environment variables before the base fixture starts, so whatever that
 * reads or writes already lands in the temporary folder. TearDown keeps the redirection until the
 * base fixture has finished and only then restores the old values.
 */
#include "OptionenTestSupport.h"

#include "app/Projektnummern.h"
#include "app/ProgrammOptionenUnit.h"
#include "app/projektoptionenunit.h"
#include "foundation/HintDlgs.h"
#include "project/Projekt.h"
#include "trade/Verwendungshistorie.h"

#include <QFile>

namespace optionentest {

namespace {
const char* const Variablen[2] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME"};
}

void OptionenFixture::SetUp()
{
    for (int i = 0; i < 2; ++i) {
        m_alt[i] = qgetenv(Variablen[i]);
        qputenv(Variablen[i], Pfad(QLatin1String(Variablen[i])).toUtf8());
    }
    MassenFixture::SetUp();
    if (HintMessages)
        HintMessages->KeineAnzeigen = true;
    ResetNummernAbsagen();
    ResetVerwendungsDienste();
}

void OptionenFixture::TearDown()
{
    ProjektoptionenExecHook = nullptr;
    Pl2OrEindeckExecHook = nullptr;
    WertAuswahlHook = nullptr;
    FarbwahlHook = nullptr;
    ProgrammoptionenExecHook = nullptr;
    SchichtseiteAnfordern = false;
    ResetNummernAbsagen();
    ResetVerwendungsDienste();
    MassenFixture::TearDown();
    for (int i = 0; i < 2; ++i)
        qputenv(Variablen[i], m_alt[i]);
}

QString OptionenFixture::ErsteZeile(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readLine()).trimmed();
}

TProjekt* OptionenFixture::NeuesProjekt()
{
    // The old project dies here, so a pointer from an earlier call must not be used after the next
    // one.
    delete AktuellesProjekt;
    AktuellesProjekt = new TProjekt;
    return AktuellesProjekt;
}

} // namespace optionentest
