#pragma once
// A node of the working-time tree of the bill of quantities: the project,
// an LV title or a position, with its minutes per unit and total hours,
// which the user edits in the tree. The tree nodes belong to the user
// interface; the model sees them through `TZeitbaumKnoten`.

#include "cad/cadtypes.h"
#include "datapool/vubGUID.h"

#include <memory>

class TTimeItem;

// A node of the time tree as the model needs it.
class TZeitbaumKnoten {
public:
    virtual ~TZeitbaumKnoten() = default;
    virtual TZeitbaumKnoten* ElternKnoten() const = 0;
    // The time item the node shows; none for a node without one.
    virtual TTimeItem* ZeitItem() const = 0;
};

class TTimeItem : public TCADBase {
    QIV_CLASS(TTimeItem, TCADBase)
public:
    enum : quint8 { artProjekt = 0, artTitel = 1, artPosition = 2 };
    enum : quint8 { quelleStueckliste = 0, quelleGrundzeit = 1, quelleHand = 2 };

    TTimeItem() = default;
    // Node and data are references, not owned.
    TTimeItem(TZeitbaumKnoten* knoten, quint8 art, TQivPersistent* daten, const TGUID& guid);

    std::unique_ptr<TVubGUID> GUID = std::make_unique<TVubGUID>();
    TZeitbaumKnoten* Knoten = nullptr;
    quint8 Art = artProjekt;
    TQivPersistent* Daten = nullptr;
    double Minuten = 0.0; // per unit
    double Stunden = 0.0; // in all
    quint8 Quelle = quelleStueckliste;

    // Stunden := the sum of the children's sums; an item without children yields 0.
    virtual double GetSumme();
    // "2 h 30 min", "3 h 05 min"; 60 rounded minutes carry into the hours
    // ("2 h 00 min").
    QString GetStundenText() const;
    // A number of hours, or hours and minutes around the letter H ("2H30",
    // "3h", "2 h 30 min").
    void ParseStunden(const QString& text);
    void SetQuelle(quint8 quelle);
    // The edit of a cell: column 0 the hours, 1 the minutes per unit.
    void SetText(int spalte, const QString& text);

    // The sums bottom-up; an item without children keeps its hours.
    static void Summiere(TTimeItem& item);
    // Hours and minutes of the item and all its descendants times the factor.
    static void Skaliere(TTimeItem& item, double faktor);
    // The first project item on the way from the node to the root.
    static TTimeItem* FindeWurzel(TZeitbaumKnoten* knoten);

private:
    // The quantity of the position the item stands for; 0 for anything else.
    double positionsmenge() const;
};

// A separator row of the time tree.
class TTimeItemSeparator : public TTimeItem {
    QIV_CLASS(TTimeItemSeparator, TTimeItem)
};
