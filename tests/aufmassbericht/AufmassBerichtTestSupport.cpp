/*
 * Gives each test German number formatting and cleared section switches, prints the current
 * project through a fresh page writer, and answers questions about the operations recorded there.
 * Drucke has to run before Anzahl, which uses the printer unchecked, while Texte and Finde simply
 * come back empty without one.
 */
#include "AufmassBerichtTestSupport.h"

#include "foundation/PascalFormat.h"
#include "foundation/globals.h"

namespace berichttest {

void BerichtFixture::SetUp()
{
    AktuellesProjektFixture::SetUp();
    DefaultFormatSettings() = TFormatSettings::German();
    Abschnitte(false);
}

void BerichtFixture::TearDown()
{
    // The printer goes while the project of the base fixture still exists.
    drucker.reset();
    ResetDefaultFormatSettings();
    AktuellesProjektFixture::TearDown();
}

void BerichtFixture::Abschnitte(bool an)
{
    RAnwender& a = UserSettings;
    for (bool* b : {&a.ao4Seiten, &a.aoDachflaechen, &a.aoDachgaubenFlaechen, &a.aoSichtSchalung, &a.aoSchalung,
                    &a.aoDachkanten, &a.aoDachpunkte, &a.aoDachsystemteile, &a.aoWandflaechen,
                    &a.aoWandgaubenFlaechen, &a.aoKaminwaende, &a.aoWandkanten, &a.aoAnsichten})
        *b = an;
}

void BerichtFixture::Drucke()
{
    drucker = std::make_unique<TPagePrinter>();
    drucker->BeginDoc();
    projekt->PrintAufmass(*drucker);
    drucker->EndDoc();
}

std::vector<Text> BerichtFixture::Texte() const
{
    std::vector<Text> texte;
    if (!drucker)
        return texte;
    // Pages in order, operations in the order of recording, so Finde returns the earliest match.
    for (int s = 0; s < drucker->PageCount(); ++s)
        for (const auto& op : drucker->Canvas->Pages[s])
            if (op->Kind == pwText)
                texte.push_back({s, op->Points.at(0), op->Text, op.get()});
    return texte;
}

std::optional<Text> BerichtFixture::Finde(const QString& inhalt) const
{
    for (const Text& t : Texte())
        if (t.Inhalt == inhalt)
            return t;
    return std::nullopt;
}

int BerichtFixture::Anzahl(int seite, TPWOpKind art) const
{
    int n = 0;
    // The comparison adds 1 for a match, 0 otherwise.
    for (const auto& op : drucker->Canvas->Pages.at(seite))
        n += op->Kind == art;
    return n;
}

} // namespace berichttest
