#include "datapool/vubPool.h"

#include "datapool/vubGroup.h"
#include "datapool/vubLeistung.h"
#include "foundation/globals.h"

#include <QSet>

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

void collectNodes(const TQivPersistent* node, QSet<const TQivPersistent*>& out)
{
    for (int i = 0; node && i < node->Count(); ++i)
        if (const TQivPersistent* child = node->Items(i); child && !out.contains(child)) {
            out.insert(child);
            collectNodes(child, out);
        }
}

// Takes the children that target borrows from the source tree out of
// target's subtree, at every level, without freeing them.
void clearBorrowed(TQivPersistent& target, const QSet<const TQivPersistent*>& source)
{
    for (int i = target.Count() - 1; i >= 0; --i) {
        TQivPersistent* child = target.Items(i);
        if (!child)
            continue;
        if (source.contains(child))
            target.Extract(i);
        else
            clearBorrowed(*child, source);
    }
}

void clearBorrowed(TQivPersistent& target, const TQivPersistent& source)
{
    QSet<const TQivPersistent*> nodes;
    collectNodes(&source, nodes);
    clearBorrowed(target, nodes);
}

// The groups of a borrowing tree, bottom-up; the other entries stay alive.
void freeGroupTree(TQivPersistent& node)
{
    while (node.Count() > 0) {
        TQivPersistent* child = node.Extract(node.Count() - 1);
        if (auto* group = dynamic_cast<TVubGroup*>(child)) {
            freeGroupTree(*group);
            delete group;
        }
    }
}

} // namespace

void ResetDatenpoolGlobals()
{
    // Borrowed entries leave the lists that stay before their owners die.
    ResetDatenpoolLists();
    // The layer tree is offered before any pool is loaded: its base is the
    // program's data tree until a load names the base of its own file.
    Datenpool.Basisverzeichnis = BaseFolder;
    Datenpool.BildExportOrdner.clear();
    Datenpool.ArtikelnummerVorlage.clear();
    Datenpool.Eindeckungswerte = TDatenpoolGlobals::defaultEindeckungswerte();
    Datenpool.Neigungsbereiche.reset();
    Datenpool.Dokumente.reset();
    Datenpool.FeldDefinitionen.reset();
    Datenpool.Trenntexte.reset();
    Datenpool.Titel.reset();
    Datenpool.Langtexte.reset();
    Datenpool.LeistungsPool.reset();
    Datenpool.DatenpoolTitel.clear();
    Datenpool.DatenpoolName.clear();
    Datenpool.Hersteller.clear();
    Datenpool.DateiTitel.clear();
    Datenpool.Hinweistexte.clear();
    Datenpool.Sprache.clear();
    Datenpool.DatenpoolGUID = TGUID();
    Datenpool.Kantentypen = QByteArray(95, 0);
    Datenpool.Punkttypen = QByteArray(115, 0);
    Datenpool.Haupttypen = QByteArray(41, 0);
    Datenpool.Dachflaechenklassen = QByteArray(25, 0);
    Datenpool.Wandflaechenklassen = QByteArray(6, 0);
    Datenpool.Wandpunkte = QByteArray(2, 0);
    Datenpool.Dachsystemfamilien = {QByteArray(26, 0), QByteArray(26, 0), QByteArray(28, 0), QByteArray(23, 0)};
}

quint64 DatenpoolGeneration = 0;
std::function<void()> DatenpoolFreigabeHook;

void ResetDatenpoolLists()
{
    if (DatenpoolFreigabeHook)
        DatenpoolFreigabeHook();
    ++DatenpoolGeneration;
    // Entries borrowed from the shared lists leave the main lists first.
    const auto dropShared = [](std::unique_ptr<TVubBase>& list, const std::unique_ptr<TVubBase>& lender) {
        if (list && lender)
            list->DeleteThat([&](TQivPersistent* entry) { return lender->IndexOf(entry) >= 0; });
    };
    Datenpool.LeistungsIndex.clear();
    Datenpool.ArtikelIndex.clear();
    Datenpool.Zuordnungsindex.clear();
    Datenpool.Bildindex.clear();
    Datenpool.Modell = nullptr;
    Datenpool.AktuellesModell = nullptr;
    Datenpool.Austauschlisten.reset();
    Datenpool.Textobjekte.clear();
    Datenpool.AllgemeinArtikelIndex.clear();
    Datenpool.HerstellerArtikelIndex.clear();
    if (Datenpool.ArtikelBaum)
        freeGroupTree(*Datenpool.ArtikelBaum);
    Datenpool.ArtikelBaum.reset();
    // Borrowed container entries leave the borrowers first: the main
    // containers borrow from both, the general ones from the side files.
    for (const auto* lender : {&Datenpool.AllgemeinContainer, &Datenpool.SeitenContainer}) {
        if (*lender && Datenpool.Hauptcontainer)
            clearBorrowed(*Datenpool.Hauptcontainer, **lender);
        // The Leistung pool left the main containers after the merge.
        if (*lender && Datenpool.LeistungsPool)
            clearBorrowed(*Datenpool.LeistungsPool, **lender);
    }
    if (Datenpool.AllgemeinContainer && Datenpool.SeitenContainer)
        clearBorrowed(*Datenpool.AllgemeinContainer, *Datenpool.SeitenContainer);
    Datenpool.Hauptcontainer.reset();
    Datenpool.AllgemeinContainer.reset();
    Datenpool.SeitenContainer.reset();
    dropShared(Datenpool.GlobaleVariantenlisten, Datenpool.AllgemeinVariantenlisten);
    dropShared(Datenpool.Artikelliste, Datenpool.AllgemeinArtikelliste);
    dropShared(Datenpool.Texte, Datenpool.AllgemeinTexte);
    dropShared(Datenpool.Bilddefinitionen, Datenpool.AllgemeinBilddefinitionen);
    dropShared(Datenpool.Dokumente, Datenpool.DachsystemteilDokumente);
    dropShared(Datenpool.FeldDefinitionen, Datenpool.SeitenFeldDefinitionen);
    Datenpool.FeldDefinitionenNachLaenge.clear();
    Datenpool.AllgemeinKnoten.clear();
    Datenpool.DachsystemteilDokumente.reset();
    Datenpool.SeitenFeldDefinitionen.reset();
    Datenpool.GlobaleVariantenlisten.reset();
    Datenpool.AllgemeinVariantenlisten.reset();
    Datenpool.Artikelliste.reset();
    Datenpool.AllgemeinArtikelliste.reset();
    Datenpool.Bilddefinitionen.reset();
    Datenpool.AllgemeinBilddefinitionen.reset();
    Datenpool.Texte.reset();
    Datenpool.AllgemeinTexte.reset();
    // Titles, pitch ranges and separator texts stay until the next load replaces them.
    for (auto* list : {&Datenpool.Reserve204, &Datenpool.ScriptUnits, &Datenpool.Dokumente, &Datenpool.FeldDefinitionen,
                       &Datenpool.Reserve223})
        list->reset();
    Datenpool.GeladeneDatei.clear();
}

QList<TVubLeistung*> AlleContainerLeistungen()
{
    QList<TVubLeistung*> result;
    collectLeistungen(Datenpool.Hauptcontainer.get(), result);
    collectLeistungen(Datenpool.LeistungsPool.get(), result);
    return result;
}
