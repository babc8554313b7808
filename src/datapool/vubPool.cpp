#include "datapool/vubPool.h"

#include "datapool/vubLeistung.h"

TDatenpoolGlobals Datenpool;

namespace {

void collectLeistungen(const TVubBase* node, QList<TVubLeistung*>& out)
{
    if (!node)
        return;
    for (int i = 0; i < node->Count(); ++i) {
        TVubBase* child = node->Child(i);
        if (auto* leistung = dynamic_cast<TVubLeistung*>(child))
            out.append(leistung);
        else if (child)
            collectLeistungen(child, out);
    }
}

} // namespace

void ResetDatenpoolGlobals()
{
    Datenpool.LeistungsIndex.clear();
    Datenpool.ArtikelIndex.clear();
    Datenpool.Bildindex.clear();
    Datenpool.Bilddefinitionen.reset();
    Datenpool.Modell = nullptr;
    Datenpool.AktuellesModell = nullptr;
    Datenpool.GeladeneDatei.clear();
    Datenpool.Basisverzeichnis.clear();
    Datenpool.BildExportOrdner.clear();
    Datenpool.ArtikelnummerVorlage.clear();
    Datenpool.LeistungsPool.reset();
    Datenpool.Hauptcontainer.reset();
    if (Datenpool.GlobaleVariantenlisten)
        Datenpool.GlobaleVariantenlisten->DeleteThat([](TQivPersistent* entry) {
            auto* vub = dynamic_cast<TVubBase*>(entry);
            return vub && vub->GetFlag(vbfShared);
        });
    Datenpool.GlobaleVariantenlisten.reset();
    Datenpool.AllgemeinVariantenlisten.reset();
}

QList<TVubLeistung*> AlleContainerLeistungen()
{
    QList<TVubLeistung*> result;
    collectLeistungen(Datenpool.Hauptcontainer.get(), result);
    collectLeistungen(Datenpool.LeistungsPool.get(), result);
    return result;
}
