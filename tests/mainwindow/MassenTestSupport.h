#pragma once
// A main window for a test: settings in memory, the log in a private
// folder, the units started, message boxes answered from a list.
#include "app/massenermittlung.h"
#include "foundation/SettingsStore.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QList>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>


namespace massentest {

class MassenFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Answers the next message boxes in order; mrNone: the default button.
    void Answers(std::initializer_list<TModalResult> answers) { m_answers = answers; }
    void Answers(const QList<TModalResult>& answers) { m_answers = answers; }
    std::unique_ptr<TMassen> NewForm();
    // A new window at 1400 x 1000, shown, its events processed.
    std::unique_ptr<TMassen> ShownForm();
    QString LogText() const { return m_temp.logText(); }

    QStringList questions;
    // The keys of the explanations shown on opening an input page.
    QStringList seitenhinweise;
    // The keys of the intersection hints shown (a test may take the hook over).
    QStringList verschneidungshinweise;
    int monitors = 1;
    // The arguments a shown window starts with, and how often it opened the
    // project options.
    QStringList startargumente{QStringLiteral("Hubrin")};
    int projektoptionen = 0;

private:
    testsupport::TempFolder m_temp;
    std::unique_ptr<SettingsStore> m_oldStore;
    QList<TModalResult> m_answers;
    MessageHandler m_oldHandler;
};

void PrintTo(const QString& s, std::ostream* os);

// Input boxes answered from the list in order, Cancel once it is empty;
// the other messages go where they went.
void EingabenAusListe(QStringList& eingaben);

// The take-off tree as text: column 0 and, when not empty, column 1 of
// every node, two blanks per level.
QString BaumText(TMassen& form);

// A double click on the cell as a user makes it: press and release, then
// the double click (QTest sends a widget the double click alone).
void DoppelKlick(QAbstractItemView& baum, const QModelIndex& zelle);

// Fields of the input pages typed and left, so that their page's building
// follows them.
void Tippen(TMassen& form, std::initializer_list<std::pair<const char*, const char*>> werte);

// Runs the building's popup item "Eigenschaften Standardbauten"; false
// without it.
bool EigenschaftenKlicken(TDach& d);

// A 12 x 9 m gable at 45 degrees with 0,6 m overhangs, added to the current
// project; a failed calculation fails the test.
TDach* SatteldachImProjekt();

} // namespace massentest
