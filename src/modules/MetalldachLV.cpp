/*
 * Turns a serialized project into one that holds the positions for a layer. The project is read,
 * the layer's data pool loaded, the positions created under the title that matches the pool, and
 * the project then given out as the result block. LVAbbruchStatus is the answer on every path.
 */
#include "modules/MetalldachLV.h"

#include "datapool/vubContainer.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPool.h"
#include "datapool/vubProzessoren.h"
#include "datapool/vubTitel.h"
#include "lv/LVErzeugung.h"
#include "lv/LVPositionen.h"
#include "lv/LVStatus.h"
#include "modules/ModulLV.h"
#include "modules/metalldach_main.h"
#include "project/Projekt.h"

#include <memory>


quint8 MetalldachDoCreateLV(const char* data, qint32 size, const char*& resultData, qint32& resultSize,
                            const QString& layerFile)
{
    MetalldachErgebnisFreigeben();
    // Cleared up front, so each early return leaves the caller without a result block.
    resultData = nullptr;
    resultSize = 0;
    LVAbbruchStatus = lvaLaeuft;
    std::unique_ptr<TProjekt> gelesen = ReadProzessorProjekt(data, size);
    if (!gelesen)
        return LVAbbruchStatus;
    // From here on an early return frees the project through projekt.
    TModulProjekt projekt(std::move(gelesen));
    (*projekt).Refresh();
    FreeDatenpool();
    if (!LoadPl2(layerFile))
        return LVAbbruchStatus;
    {
        // Ends before the project is handed out: what a stopped run made
        // and no title took goes with the run, the rest with the project.
        TLVSchichtlauf lauf(DatenpoolTitelImProjekt(*projekt, Qt::CaseSensitive), layerFile);
        if (!SchichtPositionenErstellen(lauf, TSchichtLaufArt::Metalldach))
            return LVAbbruchStatus;
    }
    FreeDatenpool();
    MetalldachErgebnisAusgeben(projekt.Freigeben(), resultData, resultSize);
    return LVAbbruchStatus;
}
