/*
 * Puts a project's surroundings under the test's control through ProjektUmgebungHook and, in the
 * second fixture, makes a fresh TProjekt the current one; each TearDown undoes its own part before
 * calling its base's.
 */
#include "ProjektTestSupport.h"

#include "project/Projekt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace projekttest {

void ProjektFixture::SetUp()
{
    CadFixture::SetUp();
    umgebung.ProgrammDatei = tmp.file(QStringLiteral("prog/Hubrin"));
    umgebung.Heute = QDate(2026, 3, 1);
    // Reads umgebung at the time of the call, so a test can still change it after SetUp.
    ProjektUmgebungHook = [this] { return umgebung; };
}

void ProjektFixture::TearDown()
{
    ProjektUmgebungHook = nullptr;
    ResetProjektVorgaben();
    CadFixture::TearDown();
}

void ProjektFixture::SchreibeStd(const QString& datei, int abriss, const TWerteTabelle& varianten)
{
    QDir().mkpath(QFileInfo(datei).path());
    QFile file(datei);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    TCADBase a, n;
    for (int i = 0; i < abriss; ++i)
        a.Add(new TCADBase());
    SchreibeEindeckungsvorgaben(file, a, n, varianten);
}

void AktuellesProjektFixture::SetUp()
{
    ProjektFixture::SetUp();
    projekt = std::make_unique<TProjekt>();
    m_alt = AktuellesProjekt;
    AktuellesProjekt = projekt.get();
}

void AktuellesProjektFixture::TearDown()
{
    // Restored first, so that the global does not point to a destroyed project.
    AktuellesProjekt = m_alt;
    projekt.reset();
    ProjektFixture::TearDown();
}

} // namespace projekttest
