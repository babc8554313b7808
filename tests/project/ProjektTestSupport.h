#pragma once
// The project tests' fixture: the CAD fixture with the project's
// surroundings (arguments, program file, today) under the test's control.

#include "../cad/CadTestSupport.h"
#include "project/Eindeckungsvorgaben.h"
#include "project/Projekt.h"

namespace projekttest {

class ProjektFixture : public cadtest::CadFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // What the next new project sees; the program file lies in tmp by default.
    RProjektUmgebung umgebung;
    // A ".std" file with one demolition layer container holding `abriss`
    // plain children and the given variant table.
    void SchreibeStd(const QString& datei, int abriss, const TWerteTabelle& varianten);
};

// The same with a new project that is the current one during the test.
class AktuellesProjektFixture : public ProjektFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<TProjekt> projekt;

private:
    TProjekt* m_alt = nullptr;
};

} // namespace projekttest
