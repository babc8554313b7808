/*
 * Registers the data-pool classes with the stream registry and resets the pool's globals at unit
 * start and unit end. VubTypesInitialization runs the whole registration and then the reset, so it
 * belongs before any reading or writing of pool records. VubTypesFinalization repeats only the
 * reset. The calls hand over each class's StaticClass, and no pool object is created here.
 */
#include "datapool/vubTypes.h"

#include "foundation/Logfile.h"

// The list is written out by hand, so a new streamable class needs its own line here. The sequence
// follows the pool's class order, so lines should not be sorted or regrouped.
void RegisterVubTypes()
{
    // The pool's 58 classes in their order, then the saved-price records.
    RegisterStreamClass(TVubBase::StaticClass);
    RegisterStreamClass(TVubVariantList::StaticClass);
    RegisterStreamClass(TVubVariant::StaticClass);
    RegisterStreamClass(TVubGroup::StaticClass);
    RegisterStreamClass(TVubContainer::StaticClass);
    RegisterStreamClass(TVubHauptContainer::StaticClass);
    RegisterStreamClass(TVubExcludeList::StaticClass);
    RegisterStreamClass(TVubExcludeItem::StaticClass);
    RegisterStreamClass(TVubLeistung::StaticClass);
    RegisterStreamClass(TVubDachsystemteil::StaticClass);
    RegisterStreamClass(TVubKalk::StaticClass);
    // TVubAusfuehrungsliste derives from TVubVariantList, TVubAusfuehrung from TVubVariant, and
    // TVubLeistungsVariant from TVubAusfuehrung; each of them is registered after its base.
    RegisterStreamClass(TVubAusfuehrungsliste::StaticClass);
    RegisterStreamClass(TVubAusfuehrung::StaticClass);
    RegisterStreamClass(TVubLeistungsVariant::StaticClass);
    RegisterStreamClass(TVubKalkLink::StaticClass);
    RegisterStreamClass(TVubSchicht::StaticClass);
    RegisterStreamClass(TVubPosition::StaticClass);
    RegisterStreamClass(TVubTitel::StaticClass);
    // TArtikelItem, which derives from this class, has no line of its own because article-list
    // entries are never stored.
    RegisterStreamClass(TVubProjektKalkulation::StaticClass);
    RegisterStreamClass(TVubLeistungsAuswahl::StaticClass);
    RegisterStreamClass(TVubAustauschListe::StaticClass);
    RegisterStreamClass(TVubGlobalAustauschListe::StaticClass);
    RegisterStreamClass(TVubZuordnung::StaticClass);
    RegisterStreamClass(TVubScriptUnit::StaticClass);
    RegisterStreamClass(TVubTextObjekt::StaticClass);
    RegisterStreamClass(TVubPicture::StaticClass);
    RegisterStreamClass(TVubGUIDList::StaticClass);
    RegisterStreamClass(TVubGUID::StaticClass);
    RegisterStreamClass(TVubHerstellerArtikelnummer::StaticClass);
    RegisterStreamClass(TVubUmrechnung::StaticClass);
    RegisterStreamClass(TVubNeigungsBereich::StaticClass);
    RegisterStreamClass(TVubLeistungsPool::StaticClass);
    RegisterStreamClass(TVubLeistungsTreeLink::StaticClass);
    RegisterStreamClass(TVubExternalReference::StaticClass);
    RegisterStreamClass(TVubFilterItem::StaticClass);
    RegisterStreamClass(TVubFilterItemList::StaticClass);
    RegisterStreamClass(TVubCustomFilter::StaticClass);
    RegisterStreamClass(TVubFilter::StaticClass);
    RegisterStreamClass(TVubKaskadeFilter::StaticClass);
    RegisterStreamClass(TVubFilterList::StaticClass);
    RegisterStreamClass(TVubDocument::StaticClass);
    RegisterStreamClass(TVubDocumentLink::StaticClass);
    RegisterStreamClass(TVubDocumentList::StaticClass);
    RegisterStreamClass(TVubIFFieldDes::StaticClass);
    RegisterStreamClass(TVubIFFieldDesList::StaticClass);
    RegisterStreamClass(TVubIFDataField::StaticClass);
    RegisterStreamClass(TVubIndividualFeld::StaticClass);
    RegisterStreamClass(TVubFilterDataElementList::StaticClass);
    RegisterStreamClass(TVubFilterDataElement::StaticClass);
    RegisterStreamClass(TVubIndividualFeldListe::StaticClass);
    RegisterStreamClass(TVubMusterLVItem::StaticClass);
    RegisterStreamClass(TVubMusterLV::StaticClass);
    RegisterStreamClass(TVubExportSort::StaticClass);
    RegisterStreamClass(TVubSortOrderlist::StaticClass);
    RegisterStreamClass(TVubPicDef::StaticClass);
    RegisterStreamClass(TVubPicDefList::StaticClass);
    RegisterStreamClass(TVubTrenntext::StaticClass);
    RegisterStreamClass(TVubTrenntextList::StaticClass);
    // The 58 pool classes end with the line above; the four saved-price records follow from here.
    RegisterStreamClass(TVubLstKalkSave::StaticClass);
    RegisterStreamClass(TVubArtikelSave::StaticClass);
    RegisterStreamClass(TVubSaveArtikelList::StaticClass);
    RegisterStreamClass(TVubSaveLstKalkList::StaticClass);
}

// Registration comes first, then the globals are reset, so the pool starts from its reset state
// with its classes known.
void VubTypesInitialization()
{
    WriteLog(QStringLiteral("vubTypes Initialization"), llInfo);
    RegisterVubTypes();
    ResetDatenpoolGlobals();
}

// Only the globals are reset; the class registrations are not taken back here.
void VubTypesFinalization()
{
    WriteLog(QStringLiteral("vubTypes finalization"), llInfo);
    ResetDatenpoolGlobals();
}
