#pragma once
// Objects of the take-off whose quantities the user types in: a roof area
// with a given area, pitch and rafter length, an edge with a given length
// and pitch, a roof point with a count and a building entered by hand. They
// answer the common quantity, pitch and hint operations with the typed
// values, so the take-off tree, its output and the LV treat them like
// measured objects.
//
// Also the two node classes of the take-off tree: `TInspektorListe`, a
// titled group of model objects (or further nodes) with their total in a
// unit, and `TInspektorText`, a leaf with a fixed value and a text. The
// tree is rebuilt from the model, so neither is ever stored.

#include "building/Dach.h"
#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"

class TProjekt;

class TManuelleDachflaeche : public TFlaeche {
    QIV_CLASS(TManuelleDachflaeche, TFlaeche)
public:
    // A roof area "Dachfläche" without overhang, area 0, pitch 45.
    TManuelleDachflaeche();

    double Menge = 0;          // m²
    double Neigung = 45.0;     // degrees; also the area's own slope (Alpha)
    double Sparrenlaenge = 0;  // m

    // Each marks the area modified only when the value changes.
    void SetMenge(double wert);
    void SetNeigung(double wert);
    void SetSparrenlaenge(double wert);

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    double GetNeigung() override { return Neigung; }
    double GetMenge(bool) override { return Menge; }
    double GetSparrenlaenge() override { return Sparrenlaenge; }
    // Keeps the class and the typed values (an area's clone would be a plain area).
    [[nodiscard]] TCADBase* Clone() override;
    void Assign(TCADBase& source) override;
};

class TManuelleKante : public TKante {
    QIV_CLASS(TManuelleKante, TKante)
public:
    static constexpr quint8 ClassVersion = 1;

    // Between two points at the origin, without areas; length 1, pitch 45.
    TManuelleKante();

    double Laenge = 1.0;   // m; hides the geometric length of TKante
    double Neigung = 45.0; // degrees
    // The areas' indexes in the project's numbering list of areas as read
    // from a stream, until LoeseManuelleKantenAuf turns them into areas.
    qint32 Flaeche1Index = -1;
    qint32 Flaeche2Index = -1;

    void SetLaenge(double wert);
    void SetNeigung(double wert);

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    double GetNeigung() override { return Neigung; }
    [[nodiscard]] TCADBase* Clone() override;
    // Level -1 and 0: the edge type's name and the number; 1: the length.
    void GetHint(QString& text, int level, bool kurz) override;
    // The edge, then pitch and length of the other edge (its typed values
    // when it is a manual edge too).
    void Assign(TCADBase& source) override;
    double GetMenge(bool) override { return Laenge; }
};

class TManuellerDachpunkt : public TDachpunkt {
    QIV_CLASS(TManuellerDachpunkt, TDachpunkt)
public:
    TManuellerDachpunkt() = default;

    qint32 Anzahl = 1;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    double GetMenge(bool) override { return Anzahl; }
    [[nodiscard]] TCADBase* Clone() override;
    void Assign(TCADBase& source) override;
};

class TManuellesDach : public TDach {
    QIV_CLASS(TManuellesDach, TDach)
public:
    TManuellesDach() = default;

    // Stored and restored with the building; nothing reads them.
    double Wert1 = 5.0;
    double Wert2 = 4.0;
    double Wert3 = 45.0;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    // A manual building has no context menu.
    TPopupMenu* GetPopupMenu() override { return nullptr; }
    // The use of its first attic room, else the building's name.
    void GetName(QString& text) override;
    [[nodiscard]] TCADBase* Clone() override;
    void Assign(TCADBase& source) override;
};

// Every manual edge of the project (buildings and numbering lists) gets the
// areas its stream named by their indexes in numbering list 0; an index that
// names nothing leaves none.
void LoeseManuelleKantenAuf(TProjekt& projekt);

// --- take-off tree nodes ------------------------------------------------------------------

class TInspektorListe : public TCADBase {
    QIV_CLASS(TInspektorListe, TCADBase)
public:
    TInspektorListe() = default;
    // ownsChildren 0: the children are the model's objects, only referenced.
    TInspektorListe(const QString& name, quint8 ownsChildren, const QString& einheit);
    // A node that does not own its children lets them go before the list is freed.
    ~TInspektorListe() override;

    QString Einheit; // empty: the node shows no total
    QString Name;
    quint8 OwnsChildren = 1;

    // The children numbered 1, 2, ...; a sub-node takes a number but does
    // not advance the count.
    void Refresh() override;
    // Level -1 and 0: the name; 1: the total in parentheses with the unit.
    void GetHint(QString& text, int level, bool kurz) override;
    // The number of children for a count unit, else the children's sum.
    double GetMenge(bool all) override;
};

class TInspektorText : public TInspektorListe {
    QIV_CLASS(TInspektorText, TInspektorListe)
public:
    TInspektorText() = default;
    TInspektorText(const QString& name, const QString& einheit, double wert, const QString& text);

    double Wert = 0;
    QString Text;

    double GetMenge(bool) override { return Wert; }
};

void RegisterManuelleObjekte();
