/*
 * Gives each test a current project with one flat roof. Ueberlauf records the wall of each
 * overflow in a map, from which the installed hook answers. SetUp keeps the previous hook and
 * project, and TearDown puts them back before freeing its own.
 */
#include "FlachdachTestSupport.h"

namespace cadtest {

void FlachdachProjekt::SetUp()
{
    CadFixture::SetUp();
    m_klasse = FindStreamClassByName(QLatin1String(NotueberlaufKlasse));
    ASSERT_TRUE(m_klasse) << "the roof-parts unit registers the overflow";
    m_alterHook = NotueberlaufAttikaHook;
    NotueberlaufAttikaHook = [this](TCADBase& teil, TCADBase& waende) -> TFlachdachwand* {
        // A recorded wall counts only if it is among the walls asked about; otherwise the answer
        // is null.
        auto it = sitzt.find(&teil);
        return it != sitzt.end() && waende.IndexOf(it->second) >= 0 ? it->second : nullptr;
    };
    projekt = std::make_unique<TProjekt>();
    dach = new TRechtEckFlachdach;
    projekt->Add(dach);
    m_alt = AktuellesProjekt;
    AktuellesProjekt = projekt.get();
}

void FlachdachProjekt::TearDown()
{
    AktuellesProjekt = m_alt;
    NotueberlaufAttikaHook = m_alterHook;
    projekt.reset();
    CadFixture::TearDown();
}

TCADBase* FlachdachProjekt::Ueberlauf(TFlachdachwand* wand)
{
    auto* teil = dynamic_cast<TCADBase*>(m_klasse->NewInstance());
    dach->GetDachsystemteile()->Add(teil);
    sitzt[teil] = wand;
    return teil;
}

} // namespace cadtest
