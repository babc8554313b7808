#include "datapool/vubTypes.h"

#include "foundation/Logfile.h"

void RegisterVubTypes()
{
    // In the order of the pool's class list; each class joins as it is built.
    RegisterStreamClass(TVubBase::StaticClass);
    RegisterStreamClass(TVubVariantList::StaticClass);
    RegisterStreamClass(TVubVariant::StaticClass);
    RegisterStreamClass(TVubGroup::StaticClass);
    RegisterStreamClass(TVubContainer::StaticClass);
    RegisterStreamClass(TVubHauptContainer::StaticClass);
    RegisterStreamClass(TVubExcludeList::StaticClass);
    RegisterStreamClass(TVubExcludeItem::StaticClass);
    RegisterStreamClass(TVubLeistung::StaticClass);
    RegisterStreamClass(TVubKalk::StaticClass);
    RegisterStreamClass(TVubAusfuehrungsliste::StaticClass);
    RegisterStreamClass(TVubAusfuehrung::StaticClass);
    RegisterStreamClass(TVubLeistungsVariant::StaticClass);
    RegisterStreamClass(TVubKalkLink::StaticClass);
    RegisterStreamClass(TVubScriptUnit::StaticClass);
    RegisterStreamClass(TVubTextObjekt::StaticClass);
    RegisterStreamClass(TVubPicture::StaticClass);
    RegisterStreamClass(TVubGUID::StaticClass);
    RegisterStreamClass(TVubExternalReference::StaticClass);
    RegisterStreamClass(TVubPicDef::StaticClass);
    RegisterStreamClass(TVubPicDefList::StaticClass);
}

void VubTypesInitialization()
{
    WriteLog(QStringLiteral("vubTypes Initialization"), llInfo);
    RegisterVubTypes();
    ResetDatenpoolGlobals();
}

void VubTypesFinalization()
{
    WriteLog(QStringLiteral("vubTypes finalization"), llInfo);
    ResetDatenpoolGlobals();
}
