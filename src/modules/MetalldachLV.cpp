#include "modules/MetalldachLV.h"

#include "datapool/vubContainer.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPool.h"
#include "datapool/vubProzessoren.h"
#include "datapool/vubTitel.h"
#include "lv/LVErzeugung.h"
#include "lv/LVPositionen.h"
#include "lv/LVStatus.h"
#include "modules/metalldach_main.h"
#include "project/Projekt.h"

#include <memory>

namespace {

// The title named like the loaded data pool; a new one at the end.
TVubTitel& poolTitel(TProjekt& projekt)
{
    const QString name = Datenpool.DatenpoolTitel.isEmpty() ? Datenpool.DatenpoolName : Datenpool.DatenpoolTitel;
    if (!projekt.Positionsgruppen)
        projekt.Positionsgruppen = std::make_unique<TVubContainer>();
    TVubContainer& gruppen = *projekt.Positionsgruppen;
    for (int i = 0; i < gruppen.Count(); ++i)
        if (auto* t = dynamic_cast<TVubTitel*>(gruppen.Items(i)); t && t->Name == name)
            return *t;
    auto* t = new TVubTitel;
    t->SetName(name);
    gruppen.Add(t);
    return *t;
}

// The module's project is the current one only while the entry runs; the
// pool it loaded goes with it, on every path.
class TModulProjekt {
public:
    explicit TModulProjekt(std::unique_ptr<TProjekt> projekt) : m_projekt(std::move(projekt))
    {
        AktuellesProjekt = m_projekt.get();
    }
    ~TModulProjekt()
    {
        FreeDatenpool();
        if (m_projekt && AktuellesProjekt == m_projekt.get())
            AktuellesProjekt = nullptr;
    }
    TModulProjekt(const TModulProjekt&) = delete;
    TModulProjekt& operator=(const TModulProjekt&) = delete;

    TProjekt& operator*() const { return *m_projekt; }
    // The result hand-out frees it.
    TProjekt* Freigeben()
    {
        AktuellesProjekt = nullptr;
        return m_projekt.release();
    }

private:
    std::unique_ptr<TProjekt> m_projekt;
};

} // namespace

quint8 MetalldachDoCreateLV(const char* data, qint32 size, const char*& resultData, qint32& resultSize,
                            const QString& layerFile)
{
    MetalldachErgebnisFreigeben();
    resultData = nullptr;
    resultSize = 0;
    LVAbbruchStatus = lvaLaeuft;
    std::unique_ptr<TProjekt> gelesen = ReadProzessorProjekt(data, size);
    if (!gelesen)
        return LVAbbruchStatus;
    TModulProjekt projekt(std::move(gelesen));
    (*projekt).Refresh();
    FreeDatenpool();
    if (!LoadPl2(layerFile))
        return LVAbbruchStatus;
    {
        // Ends before the project is handed out: what a stopped run made
        // and no title took goes with the run, the rest with the project.
        TLVSchichtlauf lauf(poolTitel(*projekt), layerFile);
        if (!SchichtPositionenErstellen(lauf, TSchichtLaufArt::Metalldach))
            return LVAbbruchStatus;
    }
    FreeDatenpool();
    MetalldachErgebnisAusgeben(projekt.Freigeben(), resultData, resultSize);
    return LVAbbruchStatus;
}
