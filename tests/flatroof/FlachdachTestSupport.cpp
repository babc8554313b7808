#include "FlachdachTestSupport.h"

#include "cad/Dachsystem.h"

namespace cadtest {
namespace {

// Stands in for the roof-parts unit's overflow: only its class name counts.
class TNotueberlauf : public TDachsystem {
    QIV_CLASS(TNotueberlauf, TDachsystem)
};
QIV_DEFINE_CLASS(TNotueberlauf);

} // namespace

void FlachdachProjekt::SetUp()
{
    CadFixture::SetUp();
    m_klasse = FindStreamClassByName(QLatin1String(NotueberlaufKlasse));
    if (!m_klasse) {
        RegisterStreamClass(TNotueberlauf::StaticClass);
        m_klasse = &TNotueberlauf::StaticClass;
    }
    m_alterHook = NotueberlaufAttikaHook;
    NotueberlaufAttikaHook = [this](TCADBase& teil, TCADBase& waende) -> TFlachdachwand* {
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
