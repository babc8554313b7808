/*
 * Keeps the hours of a tree of time items in step while single cells are edited. An edit changes
 * one item or scales its whole subtree, then climbs the interface nodes to the project item and
 * sums again from there down the item children. Hours of an item with children are therefore
 * results that the next summing overwrites.
 */
#include "project/TimeItem.h"

#include "datapool/vubPosition.h"
#include "foundation/cadfunctions.h"

#include <cmath>

QIV_DEFINE_CLASS(TTimeItem);
QIV_DEFINE_CLASS(TTimeItemSeparator);

namespace {

template <class Action>
void forEachItem(TTimeItem& item, Action action)
{
    for (int i = 0; i < item.Count(); ++i)
        if (auto* kind = dynamic_cast<TTimeItem*>(item.Child(i)))
            action(*kind);
}

} // namespace

TTimeItem::TTimeItem(TZeitbaumKnoten* knoten, quint8 art, TQivPersistent* daten, const TGUID& guid)
    : Knoten(knoten), Art(art), Daten(daten)
{
    GUID->GUID = guid;
}

// Stores the sum at every level it passes, so an item without children loses the hours it held,
// unlike in Summiere.
double TTimeItem::GetSumme()
{
    double summe = 0.0;
    forEachItem(*this, [&](TTimeItem& kind) { summe += kind.GetSumme(); });
    Stunden = summe;
    return Stunden;
}

QString TTimeItem::GetStundenText() const
{
    // Hours and minutes as a roofer reads them: "6 h 07 min", not "6h7".
    qint64 stunden = qint64(std::trunc(Stunden));
    // For 2.9999 hours the rest gives 59.994, rounded to 60, which the branch below turns into "3
    // h 00 min".
    qint64 minuten = qint64(std::nearbyint((Stunden - std::trunc(Stunden)) * 60));
    if (minuten == 60) {
        stunden = qint64(std::nearbyint(std::trunc(Stunden))) + 1;
        minuten = 0;
    }
    return QString::number(stunden) + QStringLiteral(" h ") + QString::number(std::abs(minuten)).rightJustified(2, u'0')
           + QStringLiteral(" min");
}

void TTimeItem::ParseStunden(const QString& text)
{
    const QString t = text.trimmed();
    // The first H splits the text: "2 h 30 min" gives 2 + 30 / 60 = 2.5. Without one the whole
    // text is a decimal number of hours.
    const int h = t.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
    if (h < 0) {
        Stunden = StrToFloatAny(t);
        return;
    }
    QString nachH = t.mid(h + 1).trimmed();
    // The shown text ends in "min".
    if (nachH.endsWith(QLatin1String("min"), Qt::CaseInsensitive))
        nachH = nachH.chopped(3).trimmed();
    const double minuten = nachH.isEmpty() ? 0.0 : StrToFloatAny(nachH);
    Stunden = StrToFloatAny(t.left(h).trimmed()) + minuten / 60.0;
}

void TTimeItem::SetQuelle(quint8 quelle)
{
    if (quelle != Quelle)
        Quelle = quelle;
}

double TTimeItem::positionsmenge() const
{
    auto* position = Art == artPosition ? dynamic_cast<TVubPosition*>(Daten) : nullptr;
    return position ? position->Menge : 0.0;
}

void TTimeItem::SetText(int spalte, const QString& text)
{
    SetQuelle(quelleHand);
    const double menge = positionsmenge();
    if (spalte == 0) {
        // Hours near zero give no base for a ratio, so a position takes the text directly: 5 h for
        // a quantity of 20 make 15 minutes per unit.
        if (std::abs(Stunden) < 1e-4 && Art == artPosition) {
            ParseStunden(text);
            // Without a quantity the minutes per unit have nothing to divide by.
            if (menge != 0.0)
                Minuten = Stunden / menge * 60.0;
        } else {
            double faktor = 0.0;
            if (Stunden != 0.0) {
                const double alt = Stunden;
                ParseStunden(text);
                const double neu = Stunden;
                // Skaliere multiplies this item too, so the old hours must be back first: 4 h
                // edited to 6 h give the factor 1.5 for the whole subtree.
                Stunden = alt;
                faktor = neu / alt;
            }
            Skaliere(*this, faktor);
        }
    } else if (spalte == 1) {
        Minuten = StrToFloatAny(text);
        Stunden = menge * Minuten / 60.0;
    }
    if (TTimeItem* wurzel = FindeWurzel(Knoten))
        Summiere(*wurzel);
}

void TTimeItem::Summiere(TTimeItem& item)
{
    double summe = 0.0;
    forEachItem(item, [&](TTimeItem& kind) {
        // The child comes first, since its hours are read right after.
        Summiere(kind);
        summe += kind.Stunden;
    });
    if (item.Count() > 0)
        item.Stunden = summe;
}

void TTimeItem::Skaliere(TTimeItem& item, double faktor)
{
    item.Stunden *= faktor;
    item.Minuten *= faktor;
    forEachItem(item, [&](TTimeItem& kind) { Skaliere(kind, faktor); });
}

TTimeItem* TTimeItem::FindeWurzel(TZeitbaumKnoten* knoten)
{
    // The search starts at the given node itself, and nodes without an item are passed over.
    for (; knoten; knoten = knoten->ElternKnoten())
        if (TTimeItem* item = knoten->ZeitItem(); item && item->Art == artProjekt)
            return item;
    return nullptr;
}
