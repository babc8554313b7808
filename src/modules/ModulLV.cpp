/*
 * Makes a module's project the current one for a call, and finds or creates the title that takes
 * the data pool's positions.
 */
#include "modules/ModulLV.h"

#include "datapool/vubContainer.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPool.h"
#include "datapool/vubTitel.h"
#include "project/Projekt.h"

TModulProjekt::TModulProjekt(std::unique_ptr<TProjekt> projekt) : m_projekt(std::move(projekt))
{
    AktuellesProjekt = m_projekt.get();
}

TModulProjekt::~TModulProjekt()
{
    FreeDatenpool();
    // Null after Freigeben, which leaves just the pool to free. If another project has become
    // current in the meantime, it stays so.
    if (m_projekt && AktuellesProjekt == m_projekt.get())
        AktuellesProjekt = nullptr;
}

TProjekt* TModulProjekt::Freigeben()
{
    AktuellesProjekt = nullptr;
    return m_projekt.release();
}

TVubTitel& DatenpoolTitelImProjekt(TProjekt& projekt, Qt::CaseSensitivity gross)
{
    const QString name = Datenpool.DatenpoolTitel.isEmpty() ? Datenpool.DatenpoolName : Datenpool.DatenpoolTitel;
    if (!projekt.Positionsgruppen)
        projekt.Positionsgruppen = std::make_unique<TVubContainer>();
    TVubContainer& gruppen = *projekt.Positionsgruppen;
    // Entries that are not titles are passed over.
    for (int i = 0; i < gruppen.Count(); ++i)
        if (auto* t = dynamic_cast<TVubTitel*>(gruppen.Items(i)); t && t->Name.compare(name, gross) == 0)
            return *t;
    auto* t = new TVubTitel;
    t->SetName(name);
    gruppen.Add(t);
    return *t;
}
