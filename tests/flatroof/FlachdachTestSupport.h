#pragma once
// A project with one rectangular standard flat roof, and emergency
// overflows placed at its walls. The overflows are objects of the class
// registered as "TNotueberlauf"; where each one sits is the test's to say.

#include "CadTestSupport.h"

#include "building/StdFlachdach.h"

#include <map>

namespace cadtest {

class FlachdachProjekt : public CadFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new overflow in the building's roof-system parts, sitting in the wall.
    TCADBase* Ueberlauf(TFlachdachwand* wand);
    TStdFlachdachWand* Wand(int i) { return dach->Wand(i); }

    std::map<TCADBase*, TFlachdachwand*> sitzt;
    std::unique_ptr<TProjekt> projekt;
    TRechtEckFlachdach* dach = nullptr;

private:
    const TQivPersistentClass* m_klasse = nullptr;
    std::function<TFlachdachwand*(TCADBase&, TCADBase&)> m_alterHook;
    TProjekt* m_alt = nullptr;
};

} // namespace cadtest
