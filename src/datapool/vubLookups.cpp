/*
 * Finds objects in the loaded pool by walking its trees depth first, and works out what a Leistung
 * needs from the pool or from its chosen variants: price, article number, open variants and
 * preview picture. The GUID searches walk the trees anew on every call, while the flat index is
 * kept in Datenpool and has to be rebuilt when the trees change. Price and number read
 * ChosenVariants, so the choice has to be made before they are asked for.
 */
#include "datapool/vubLookups.h"

#include "datapool/vubContainer.h"
#include "datapool/vubHersteller.h"
#include "datapool/vubKalk.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPool.h"
#include "datapool/vubVariants.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"

#include <QPainter>
#include <algorithm>

TMusterLVLookup MusterLVLookup;
TVariantDialogHook VariantDialogHook;

namespace {

// Node before children, children in order; stops at the first match.
template <class Match>
TVubBase* findDepthFirst(TVubBase* node, const Match& match)
{
    // A null node counts as no match, so a root that does not exist can be passed in and empty
    // child slots are skipped.
    if (!node)
        return nullptr;
    if (match(node))
        return node;
    for (int i = 0; i < node->Count(); ++i)
        if (TVubBase* found = findDepthFirst(node->Child(i), match))
            return found;
    return nullptr;
}

template <class Action>
void walkDepthFirst(TVubBase* node, const Action& action)
{
    if (!node)
        return;
    action(node);
    for (int i = 0; i < node->Count(); ++i)
        walkDepthFirst(node->Child(i), action);
}

bool containerMatches(const TVubBase* node, const TGUID& guid)
{
    auto* container = dynamic_cast<const TVubContainer*>(node);
    if (!container)
        return false;
    // GetDachortGUID signals a missing type by throwing. Turning that into "no match" lets the
    // search go on through the rest of the tree.
    try {
        TGUID own;
        container->GetDachortGUID(own);
        return own == guid;
    } catch (const Exception&) {
        return false; // no take-off type of its own
    }
}

// Whether one of the chosen variants is among the item's variants, or the
// item names none.
bool itemApplies(const TVubExcludeItem* item, const QList<TVubVariant*>& chosen)
{
    // Whatever the name suggests, ExcludedVariants is a list of alternatives here: an item naming
    // A and B applies to the choice (B, X) but not to (C, X).
    if (!item->ExcludedVariants || item->ExcludedVariants->Count() == 0)
        return true;
    for (const TVubVariant* variant : chosen)
        if (item->ExcludedVariants->IndexOf(variant) >= 0)
            return true;
    return false;
}

// The first price group whose items all apply to the choice.
TVubExcludeList* firstPriceRule(const TVubBase* rules, const QList<TVubVariant*>& chosen)
{
    for (int i = 0; rules && i < rules->Count(); ++i) {
        auto* rule = dynamic_cast<TVubExcludeList*>(rules->Items(i));
        // Only lists with a euro sign in their name are price rules; GetPreis relies on that sign
        // being there. A rule without items applies to every choice, so no rule after it is ever
        // reached.
        if (!rule || !rule->Name.contains(QStringLiteral("€")))
            continue;
        bool all = true;
        for (int j = 0; j < rule->Count() && all; ++j)
            if (auto* item = dynamic_cast<TVubExcludeItem*>(rule->Items(j)))
                all = itemApplies(item, chosen);
        if (all)
            return rule;
    }
    return nullptr;
}

} // namespace

QList<TVubVariantList*> GlobalVariantLists()
{
    QList<TVubVariantList*> lists;
    const TVubBase* all = Datenpool.GlobaleVariantenlisten.get();
    for (int i = 0; all && i < all->Count(); ++i)
        if (auto* list = dynamic_cast<TVubVariantList*>(all->Items(i)))
            lists.append(list);
    return lists;
}

QList<TVubVariantList*> ByNameLength(QList<TVubVariantList*> lists)
{
    // Null entries have to go before the sort, because the comparison reads the names of both
    // sides. Name lengths 3, 7, 3 come out as 7, 3, 3, the two threes in their old order.
    lists.removeAll(nullptr);
    std::stable_sort(lists.begin(), lists.end(),
                     [](const TVubVariantList* a, const TVubVariantList* b) { return a->Name.size() > b->Name.size(); });
    return lists;
}

TVubBase* LeistungsGruppen()
{
    return Datenpool.Artikelliste.get();
}

void RebuildLeistungIndex()
{
    // Emptied first, so that a repeated call does not list anything twice. Artikelliste is not
    // walked here: a Leistung that hangs only there is found by GUID but is not in this index.
    Datenpool.LeistungsIndex.clear();
    const auto collect = [](TVubBase* node) {
        if (auto* leistung = dynamic_cast<TVubLeistung*>(node))
            Datenpool.LeistungsIndex.append(leistung);
    };
    walkDepthFirst(Datenpool.Hauptcontainer.get(), collect);
    walkDepthFirst(Datenpool.LeistungsPool.get(), collect);
}

TVubLeistung* FindLeistungByGUID(const TGUID& guid)
{
    const auto match = [&guid](const TVubBase* node) {
        auto* leistung = dynamic_cast<const TVubLeistung*>(node);
        return leistung && leistung->GUID == guid;
    };
    // The article tree comes first, so its Leistung wins if a GUID occurs in both trees. The match
    // accepts nothing but a TVubLeistung, which is what makes the static_cast valid.
    for (TVubBase* root : {LeistungsGruppen(), Datenpool.Hauptcontainer.get()})
        if (TVubBase* found = findDepthFirst(root, match))
            return static_cast<TVubLeistung*>(found);
    return nullptr;
}

TVubBase* FindObjectByGUID(const TGUID& guid)
{
    // The first type that fits decides alone: a list, variant or Leistung with another GUID is
    // rejected at once, and only the remaining nodes are compared by take-off type.
    const auto match = [&guid](const TVubBase* node) {
        if (auto* list = dynamic_cast<const TVubVariantList*>(node))
            return list->GUID == guid;
        if (auto* variant = dynamic_cast<const TVubVariant*>(node))
            return variant->GUID == guid;
        if (auto* leistung = dynamic_cast<const TVubLeistung*>(node))
            return leistung->GUID == guid;
        return containerMatches(node, guid);
    };
    for (TVubBase* root : {Datenpool.GlobaleVariantenlisten.get(), LeistungsGruppen(), Datenpool.Hauptcontainer.get()})
        if (TVubBase* found = findDepthFirst(root, match))
            return found;
    return nullptr;
}

// --- the Leistung's lookups --------------------------------------------------------

void TVubLeistung::ResetVariantenlisten()
{
    WorkingLists = VariantLists;
}

TVubBase* TVubLeistung::GetPreisObjekt() const
{
    // An incomplete choice throws here, whereas GetPreis answers 0. A maker article goes before a
    // price rule; null means that neither was found.
    if (ChosenVariants.size() != VariantLists.size())
        throw EVariantError(Translate(QStringLiteral("Kann keinen Preis finden, ohne daß alle Varianten festgelegt wurden")));
    if (Herstellerartikel)
        if (TVubHerstellerArtikelnummer* article = FindHerstellerArtikel())
            return article;
    return firstPriceRule(Ausschluesse.get(), ChosenVariants);
}

double TVubLeistung::GetPreis()
{
    if (!AllListsChosen())
        return 0;
    // A maker article with price 0 does not settle the price; the rules and then Grundwert follow.
    if (Herstellerartikel)
        if (const TVubHerstellerArtikelnummer* article = FindHerstellerArtikel(); article && article->Preis != 0)
            return article->Preis;
    // The price is the text before the euro sign: a rule named "12,50 € Zuschlag" passes "12,50"
    // to StrToFloatAny.
    if (const TVubExcludeList* rule = firstPriceRule(Ausschluesse.get(), ChosenVariants))
        return StrToFloatAny(rule->Name.left(rule->Name.indexOf(QStringLiteral("€"))).trimmed());
    // An article without maker price or price rule sells at its own price;
    // without it every parts line of a pool like that would cost nothing.
    return Grundwert;
}

QString TVubLeistung::GetArtikelnummer() const
{
    if (FindHerstellerArtikel())
        return GetHerstellerArtikelnummer();
    // Without a maker article the number is put together in the order of ChosenVariants: "4711"
    // with the codes "A" and "02" gives "4711A02". Null entries add nothing.
    QString nummer = Artikelnummer;
    for (const TVubVariant* v : ChosenVariants)
        if (v)
            nummer += v->Code;
    return nummer;
}

bool TVubLeistung::ChooseVariants(QList<TVariantChoice>* choices)
{
    // A temporary list stands in when the caller passes none, so the hook always gets a list; what
    // is stored in the temporary one is gone on return.
    TVariantChoices own;
    TVariantChoices& used = choices ? *choices : own;
    ApplyVariantChoice(*this, used);
    // False also means that the remembered choices already settled every list and nothing had to
    // be asked. True can only come from the hook.
    if (ChosenVariants.size() == WorkingLists.size())
        return false;
    return VariantDialogHook ? VariantDialogHook(*this, &used, false, nullptr, false) : false;
}

TVubPicture* TVubLeistung::GetVorschaubild()
{
    // The flag is set even when nothing was found, so the pool is searched just once per Leistung.
    // FreeVorschaubild does not undo this.
    if (!VorschauGesucht) {
        VorschauAusPool = PictureGUID.isNull() ? nullptr : FindPictureByGUID(PictureGUID);
        VorschauGesucht = true;
    }
    if (VorschauAusPool)
        return VorschauAusPool;
    if (!Vorschaubild) {
        TVubPicture* picture = GetPicture();
        if (!picture)
            return nullptr;
        const TVubGrafik& grafik = picture->GetPicture();
        // Nothing is stored for an empty picture or a placeholder, so a later call tries again.
        if (grafik.Bild.isNull() || grafik.Platzhalter || grafik.Bild.width() <= 0 || grafik.Bild.height() <= 0)
            return nullptr;
        constexpr int kSize = 90;
        QImage image(kSize, kSize, QImage::Format_RGB888);
        image.fill(Qt::white);
        {
            // The painter has its own block so that painting has ended before the image is shared
            // with the preview.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(FitRectToAspect(QRect(0, 0, kSize, kSize), grafik.Bild.width(), grafik.Bild.height()),
                              grafik.Bild);
        }
        auto preview = std::make_unique<TVubPicture>();
        preview->Grafik = std::make_unique<TVubGrafik>();
        preview->Grafik->Art = TGrafikArt::Bitmap;
        preview->Grafik->Bild = image;
        Vorschaubild = std::move(preview);
    }
    return Vorschaubild.get();
}

void TVubLeistung::FreeVorschaubild()
{
    Vorschaubild.reset();
}

QString TVubLeistung::GetDatanormName()
{
    // GetName reads the member, so the suffix is put into Name for the length of the call and
    // taken out again on both ways out. Until then other readers of Name see the longer text.
    const QString kept = Name;
    Name = kept + DatanormZusatz;
    QString result;
    try {
        result = GetName();
    } catch (...) {
        Name = kept;
        throw;
    }
    Name = kept;
    return result;
}

void TVubLeistung::SetModifiedAll(bool value)
{
    inherited::SetModifiedAll(value);
    if (Kalk)
        Kalk->SetModifiedAll(value);
}
