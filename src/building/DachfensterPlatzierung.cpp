// Roof windows and combinations on the roof: laying them onto the roof area
// below them, picking, the window's context menu with the shop call, and
// the window's element in the project XML.

#include "building/Dachfenster.h"

#include "cad/Flaeche.h"
#include "datapool/vubGUID.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SettingsStore.h"
#include "foundation/XmlHelpers.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"
#include "foundation/platformShell.h"
#include "project/Projekt.h"

#include <QUrlQuery>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

using FlaechenFilter = std::function<bool(const TFlaeche&)>;

// The area that the ray straight down from the corner meets first, among
// the areas of the project's buildings other than `selbst` that the filter
// lets through; a point on an outline counts, cut-outs do not exclude it.
TFlaeche* flaecheUnter(const RPunkt& ecke, const TCADBase* selbst, const FlaechenFilter& nimmt)
{
    // Without a current project nothing can be hit, so the caller counts no corner and puts the
    // object back.
    if (!AktuellesProjekt)
        return nullptr;
    // The second point only gives the direction. Hits above the corner are dropped further down by
    // the test on s.Z, while a hit at exactly the corner's height still counts.
    const RRaumgerade strahl = CalcGerade(ecke, {ecke.X, ecke.Y, ecke.Z - 0.1});
    TFlaeche* naechste = nullptr;
    double abstand = 0;
    for (int i = 0; i < AktuellesProjekt->Count(); ++i) {
        auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->Child(i));
        // The object being placed is itself a building of the project. Its own areas contain the
        // casting corners and would win at distance 0.
        if (!dach || dach == selbst)
            continue;
        for (int k = 0; k < dach->Count(); ++k) {
            auto* f = dynamic_cast<TFlaeche*>(dach->Child(k));
            if (!f || !nimmt(*f))
                continue;
            REbene ebene;
            f->GetEbene(ebene);
            RPunkt s;
            if (ebene.Typ == etWrong || !IntersectGeradeEbene(strahl, ebene, s) || s.Z > ecke.Z
                || !f->PunktInFlaeche(s, false))
                continue;
            // Of equally near points the first found wins.
            const double d = CalcAbstand(ecke, s);
            if (!naechste || d < abstand) {
                naechste = f;
                abstand = d;
            }
        }
    }
    return naechste;
}

// The placement that windows and combinations share: `a` is the area whose
// corner 0 is the reference and whose corners must all count, `strahlen`
// the areas whose corners cast the rays, `box` what the turn is centred on.
RPunkt legeAufDachflaeche(TDach& objekt, TFlaeche& a, const std::vector<TFlaeche*>& strahlen, TCADBase& box,
                          const FlaechenFilter& nimmt)
{
    TPunkt* bezug = a.Count() > 0 ? a.Punkt(0) : nullptr;
    if (!bezug)
        return {};
    const RPunkt alt = bezug->GetPosition();
    // The lift lets the rays, which accept only hits at or below their corner, find a roof the
    // object lies in or has sunk into. A corner at Z 250 under a roof at Z 300 casts from 350 and
    // hits at 300. The failure branch at the end takes the 100 back.
    objekt.Verschieben(0, 0, 100);
    std::vector<TFlaeche*> dachflaechen;
    int gezaehlt = 0;
    for (TFlaeche* f : strahlen)
        for (int i = 0; i < f->Count(); ++i) {
            TPunkt* ecke = f->Punkt(i);
            if (!ecke)
                continue;
            // Only the nearest accepted area decides. If that one is not of type ftDach, the
            // corner does not count, even when a roof lies further down.
            TFlaeche* treffer = flaecheUnter(ecke->GetPosition(), &objekt, nimmt);
            if (!treffer || treffer->Typ != ftDach)
                continue;
            ++gezaehlt;
            if (std::find(dachflaechen.begin(), dachflaechen.end(), treffer) == dachflaechen.end())
                dachflaechen.push_back(treffer);
        }
    // All hits must be on the same roof area, and their number must equal the corners of `a`. When
    // `a` alone casts the rays and one of its four corners hangs over the eaves, the count is 3
    // and the object goes back.
    if (dachflaechen.size() == 1 && gezaehlt == a.Count()) {
        TFlaeche& r = *dachflaechen.front();
        RPunkt min, max;
        InitMinMax(min, max);
        // The centre is taken once, before the first turn, and stays fixed for all four, so they
        // act as one turn about a single point.
        box.GetMinMax(min, max);
        const RPunkt mitte = CalcMitte(min, max);
        // Both angles are copied before turning, because the turns below change the position of
        // the very area they are read from.
        const double alpha = a.Alpha;
        const double gamma = a.Gamma;
        // Turns about Z and X cannot be swapped. The object's own turn is undone in reverse order
        // (Z, then X), which lays it flat, and the roof's is applied as X, then Z. With Alpha 45
        // and Gamma 90 on a roof of 30 and 180 the steps are -90 about Z, -45 about X, 30 about X
        // and 180 about Z.
        objekt.DrehenGrad(mitte, 0, 0, -gamma);
        objekt.DrehenGrad(mitte, -alpha, 0, 0);
        objekt.DrehenGrad(mitte, r.Alpha, 0, 0);
        objekt.DrehenGrad(mitte, 0, 0, r.Gamma);
        REbene ebene;
        r.GetEbene(ebene);
        // The object is now parallel to the roof, so bringing one corner into the plane brings the
        // whole outline there. The shift is vertical only and keeps X and Y as the turns left
        // them: with the corner at Z 410 and the plane below it at 305 it is -105.
        const RPunkt p = bezug->GetPosition();
        RPunkt s;
        if (ebene.Typ != etWrong && IntersectGeradeEbene(MakeLotrechteGerade(p), ebene, s))
            objekt.Verschieben(0, 0, s.Z - p.Z);
    } else {
        objekt.Verschieben(0, 0, -100);
    }
    const RPunkt neu = bezug->GetPosition();
    return {alt.X - neu.X, alt.Y - neu.Y, alt.Z - neu.Z};
}

QString zahl(double wert)
{
    return Format(QStringLiteral("%g"), {wert});
}

QString text(pugi::xml_attribute a)
{
    return QString::fromUtf8(a.value());
}

// The pointer owns the area while it is being read, so an exception there frees it. The callers
// release it into the list that takes it over.
std::unique_ptr<TFlaeche> leseFlaeche(pugi::xml_node node)
{
    auto f = std::make_unique<TFlaeche>(0.0);
    f->CreateFromXML(node, 300, 200);
    return f;
}

} // namespace

// --- placing -------------------------------------------------------------------------------

RPunkt TDachFenster::PlaceOnDachflaeche()
{
    TFlaeche* umriss = Count() > 0 ? dynamic_cast<TFlaeche*>(Child(0)) : nullptr;
    if (!umriss)
        return {};
    // Every area of the window casts rays and the box spans the whole window. The filter goes
    // through the virtual NimmtFlaecheAn, so a roof opening gets its own rule here without
    // overriding the placement.
    return legeAufDachflaeche(*this, *umriss, FlaechenIn(*this), *this,
                              [this](const TFlaeche& f) { return NimmtFlaecheAn(f); });
}

RPunkt TDachfensterKombination::PlaceOnDachflaeche()
{
    // Without elements there is no first area to place by.
    TFlaeche* a = Count() > 0 ? dynamic_cast<TFlaeche*>(Child(0)) : nullptr;
    if (!a)
        return {};
    // Only the first area casts rays and gives the centre, yet the moves go through the
    // combination's own overrides and carry all elements along. The filter lets everything pass;
    // the ftDach test in the shared function still applies.
    return legeAufDachflaeche(*this, *a, {a}, *a, [](const TFlaeche&) { return true; });
}

// --- picking -------------------------------------------------------------------------------

TCADBase* TDachFenster::FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra)
{
    // A hit of the inherited search has precedence. Only when it finds nothing does mode 14 test
    // the outline, with mode 8, and the window is returned instead of the area.
    if (TCADBase* treffer = inherited::FindAt(mode, rect, x, y, extra))
        return treffer;
    if (mode == 14)
        if (TCADBase* umriss = Count() > 0 ? Child(0) : nullptr; umriss && umriss->FindAt(8, rect, x, y, extra))
            return this;
    return nullptr;
}

void TDachFenster::CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list)
{
    (void)mode;
    // The hits go into a local list, so single areas or corners never reach the caller's list;
    // they only decide whether the window itself is added.
    TCADObjektListe gefunden;
    inherited::CollectAt(0, rect, x, y, extra, &gefunden);
    if (!gefunden.isEmpty() && list && !list->contains(this))
        list->append(this);
}

void TDachfensterKombination::CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra,
                                        TCADObjektListe* list)
{
    inherited::CollectAt(mode, rect, x, y, extra, list);
    if (!list || (mode != 0 && mode != 8 && mode != 14))
        return;
    // There is no check for duplicates here, unlike in the window's version: a click that hits two
    // element areas lists the combination twice.
    for (int i = 0; i < Count(); ++i)
        if (TCADBase* flaeche = Child(i); flaeche && flaeche->FindAt(8, rect, x, y, extra))
            list->append(this);
}

// --- context menu and shop call ----------------------------------------------------------

TPopupMenu* TDachFenster::GetPopupMenu()
{
    // An existing menu already has the shop entry; running on would append a second one.
    if (PopupMenu)
        return inherited::GetPopupMenu();
    TPopupMenu* menu = inherited::GetPopupMenu();
    TMenuItem& items = menu->Items;
    // The items are chosen by their caption, so changing a caption in the building's menu can hide
    // it here. The loop must run before the shop entry is added, since that caption matches
    // neither text and would be hidden too.
    for (int i = 0; i < items.Count(); ++i) {
        TMenuItem* item = items.Items(i);
        item->Visible = item->Caption.contains(QStringLiteral("Löschen")) || item->Caption.contains(QStringLiteral("Aufma"));
    }
    m_miShopaufruf = items.Add(TranslateDefault(QStringLiteral("C_TDachFenster_PopUp_Shopaufruf_T"),
                                                QStringLiteral("Shopaufruf")),
                               [this](TMenuItem*) { ShopaufrufClick(); });
    return menu;
}

QString DachfensterShopSchluessel()
{
    return RegistryKey() + QStringLiteral("\\Dachfenster");
}

QUrl ShopAdresseFuer(const QString& artikelnummer)
{
    if (artikelnummer.isEmpty())
        return {};
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(DachfensterShopSchluessel()))
        return {};
    const std::optional<QString> adresse = reg.ReadString(QString::fromLatin1(DachfensterShopWert));
    if (!adresse)
        return {};
    // Strict mode makes a malformed address invalid instead of repairing it, so it fails the check
    // that follows.
    QUrl url(adresse->trimmed(), QUrl::StrictMode);
    if (!IsWebAddress(url, true))
        return {};
    // The number is the query as a whole, every reserved character encoded:
    // it can neither end the query nor add items of its own.
    QUrlQuery query;
    // For example, "A&B#1" becomes "A%26B%231".
    query.setQuery(QString::fromLatin1(QUrl::toPercentEncoding(artikelnummer)));
    // This replaces a query the stored address already has; the next line drops its fragment.
    url.setQuery(query);
    url.setFragment(QString());
    return url;
}

void TDachFenster::ShopaufrufClick()
{
    const QUrl url = ShopAdresseFuer(Artikelnummer);
    if (!url.isValid() || url.isEmpty()) {
        WriteLog(Format(QStringLiteral("Shopaufruf: keine https-Shopadresse unter %s\\%s oder keine Artikelnummer"),
                        {DachfensterShopSchluessel(), QString::fromLatin1(DachfensterShopWert)}),
                 llWarnung);
        return;
    }
    OpenUrlChecked(url, true);
}

// --- project XML ---------------------------------------------------------------------------

void TDachFenster::SaveToXML(pugi::xml_node node, qint32 width, qint32 height)
{
    QString name;
    GetName(name);
    // Names and values are paired by position, eight of each, so an attribute must be added or
    // moved in both lists alike.
    pugi::xml_node e = NewXMLElement(
        node, QStringLiteral("Dachfenster"),
        {QStringLiteral("Name"), QStringLiteral("GUID"), QStringLiteral("RefPointX"), QStringLiteral("RefPointY"),
         QStringLiteral("Grundwinkel"), QStringLiteral("Tag"), QStringLiteral("AufmassAusgabe"),
         QStringLiteral("Artikelnummer")},
        {name, GUID->GetGUIDString(), zahl(RefPoint->X), zahl(RefPoint->Y), zahl(Grundwinkel),
         QString::number(Typnummer), Format(QStringLiteral("%d"), {GetAufmassAusgabe() ? 1 : 0}), Artikelnummer});
    TCADBase::SaveToXML(e, width, height);
    // The original areas get an element of their own, because the reader takes loose area elements
    // for the window's current areas.
    OriginalFlaechen->SaveToXML(NewXMLElement(e, QStringLiteral("Standardflaechen")), width, height);
}

void TDachFenster::CreateFromXML(pugi::xml_node node, qint32 width, qint32 height)
{
    // The take-off switch; the building's reader is not used, it refuses
    // the window's children.
    TCADBase::CreateFromXML(node, width, height);
    LeseXMLKopf(node);
    // Written by the window: read back so that a reopened project keeps it.
    if (pugi::xml_attribute a = node.attribute("Artikelnummer"))
        Artikelnummer = text(a);
    // Any element other than the two named ones is read as an area of the window. A new kind of
    // child element therefore needs its own branch here, or it would turn up as an area.
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        if (std::strcmp(c.name(), "Standardwerte") == 0) {
            LeseStandardwerte(c);
        } else if (std::strcmp(c.name(), "Standardflaechen") == 0) {
            for (pugi::xml_node f = c.first_child(); f; f = f.next_sibling())
                if (f.type() == pugi::node_element && std::strcmp(f.name(), "_Flaeche_") == 0)
                    OriginalFlaechen->Add(leseFlaeche(f).release());
        } else {
            Add(leseFlaeche(c).release());
        }
    }
}
