#pragma once
// The main-window fixture with the user's folders in a private place, so
// counters and ini files start empty, and hint boxes switched off.
#include "MassenTestSupport.h"

#include <QTemporaryDir>

class TProjekt;

namespace optionentest {

class OptionenFixture : public massentest::MassenFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    QString Pfad(const QString& name) const { return m_home.filePath(name); }
    // The first line of a file, trimmed; empty when it is missing.
    static QString ErsteZeile(const QString& datei);
    // A current project of its own.
    TProjekt* NeuesProjekt();

private:
    QTemporaryDir m_home;
    QByteArray m_alt[2];
};

} // namespace optionentest
