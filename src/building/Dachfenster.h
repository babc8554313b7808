#pragma once
// Roof windows `TDachFenster` and roof openings `TDachOeffnung`, the
// additional elements `TZusatzElement` of window combinations, and the
// combinations `TDachfensterKombination` that the roof-window planner lays
// out together. All are building-like objects (`TDach`) of the project's
// building list; a window's first child is its outline area, which after
// every move lies on the roof area below it.
//
// The links between elements are references in memory. In a stream they
// are words that name an element of the combination's element list: 0 for
// none, else its index + 1 (files of other writers hold 0 or a value that
// names nothing; both read as no link). The combination turns them into
// words before it writes its elements and back into references after it
// read them.

#include "building/Dach.h"

#include <QUrl>
#include <memory>
#include <span>
#include <vector>

class TEindeckKombination;
class TEindeckrahmen;
class TOrviaPosition;
class TSelItem;

class TDachFenster : public TDach {
    QIV_CLASS(TDachFenster, TDach)
public:
    static constexpr quint8 ClassVersion = 6;

    // The plain constructor: a building and nothing else.
    TDachFenster();
    ~TDachFenster() override;

    quint8 Optionen = 0;        // bit 0: planned with a wedge frame
    qint32 Gruppennummer = -1;  // the planner's window group; -1 = none
    // What the roof-window planner links, run time only, never owned: the
    // selection item the window stands for, its catalogue window (for an
    // element its catalogue article), its flashing combination and its cell.
    TSelItem* PlanerPosition = nullptr;
    TOrviaPosition* Fensterdaten = nullptr;
    TEindeckKombination* Kombination = nullptr;
    TEindeckrahmen* Zelle = nullptr;
    TDachFenster* Unten = nullptr; // the element below in a stack; not owned
    TDachFenster* Oben = nullptr;  // the element above; not owned
    QString Artikelnummer;
    // The links as indices into the combination's element list, -1 for none.
    qint32 UntenIndex = -1;
    qint32 ObenIndex = -1;

    // Builds the window on a new object from its outline corners (three or
    // more): one area of type ftFenster, turned by 45 degrees about the X
    // axis through the origin, kept as the original area.
    void CreateFromPunkte(std::span<const RPunkt> punkte);
    // The four corners of a window of width w and height h lying flat:
    // (0,0), (0,h), (w,h), (w,0); the edge from corner 0 to 1 runs along the height.
    static std::vector<RPunkt> Rechteckecken(double w, double h);

    bool GetAufkeilrahmen() const { return Optionen & 0x01; }
    // Changes only that bit; the window is not marked modified.
    void SetAufkeilrahmen(bool value);
    // Marks the window modified when the number changes.
    void SetArtikelnummer(const QString& s);

    // --- introduced, in slot order ---
    // Lays the window onto the single roof area below it; the vector from
    // the new position of corner 0 of the outline to its old one, (0,0,0)
    // when it stays where it was.
    virtual RPunkt PlaceOnDachflaeche();
    // The reference corner: corner 3 of the outline; none without it.
    virtual TPunkt* GetBezugspunkt();
    // The extent from corner 0 to corner 1 of the outline (the height edge).
    virtual double GetBreite();
    // The extent from corner 0 to corner 3 of the outline (the width edge).
    virtual double GetHoehe();

    // The first area of the first other building of the current project
    // that holds the reference corner strictly inside; none when none does.
    TFlaeche* GetDachflaeche();
    // Opens the shop page of the article number (see ShopAdresseFuer).
    void ShopaufrufClick();

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    // Keeps the class, also of openings and additional elements.
    [[nodiscard]] TCADBase* Clone() override { return TCADBase::Clone(); }
    void Assign(TCADBase& source) override;
    // Of the building's items only the take-off switch stays, then "Shopaufruf".
    TPopupMenu* GetPopupMenu() override;
    // In pick mode 14 the window answers for a hit on its outline.
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra) override;
    // The window once when the building's search in mode 0 finds anything.
    void CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list) override;
    // The element "Dachfenster" with its areas and original areas.
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
    void CreateFromXML(pugi::xml_node node, qint32 width, qint32 height) override;

    // The link indices from the references, and the references from the
    // indices; an index that points nowhere gives none and a log line.
    virtual void VerweiseZuIndizes(const TCADBase& elemente);
    virtual void IndizesZuVerweisen(const TCADBase& elemente);

    // The stream word of a link index and back (see the head of this file).
    static qint32 IndexAlsWort(qint32 index) { return index >= 0 ? index + 1 : 0; }
    static qint32 WortAlsIndex(qint32 wort) { return wort > 0 ? wort - 1 : -1; }

protected:
    // Whether the placement may lay the window onto the area.
    virtual bool NimmtFlaecheAn(const TFlaeche& flaeche) const;
    // The element at the index, none for a negative index; an index outside
    // the list or at an entry that is no window is logged and gives none.
    static TDachFenster* Aufloesen(const TCADBase& elemente, qint32 index, const char* verweis);

private:
    TMenuItem* m_miShopaufruf = nullptr; // owned by the context menu
};

// A roof opening: a window whose outline has type ftOpening and that the
// placement lays onto any roof area, not only onto those marked for windows.
class TDachOeffnung : public TDachFenster {
    QIV_CLASS(TDachOeffnung, TDachFenster)
public:
    TDachOeffnung() = default;
    // The window's construction, then the outline becomes an opening.
    void CreateFromPunkte(std::span<const RPunkt> punkte);

protected:
    bool NimmtFlaecheAn(const TFlaeche& flaeche) const override;
};

class TZusatzElement : public TDachFenster {
    QIV_CLASS(TZusatzElement, TDachFenster)
public:
    // An empty element (the stream's constructor).
    TZusatzElement();
    // The element of the product type code at unit size, its shape chosen
    // by the upper-cased code; the second text is not used.
    TZusatzElement(const QString& typcode, const QString& text);
    ~TZusatzElement() override;

    quint8 Elementart = 0; // 0 top triangle, 1 top round, 2 top rectangle, 3 bottom, 4 bottom facade
    QString Typcode;       // not streamed
    double Hoehe = 1.0;    // not streamed
    double Breite = 1.0;   // not streamed
    TDachFenster* Bezug = nullptr; // the window of the combination the element belongs to
    qint32 BezugIndex = -1;
    qint32 Reserve = 0;

    // The shape of a type code: "QID" 0, "QIR" 1, "QIV" 2, "QIU" and "QIL" 3
    // (each also with a leading "G"), any other 4.
    static quint8 ElementartFuer(const QString& typcode);

    // No class version of its own: the three values follow the window's part.
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void Assign(TCADBase& source) override;
    // The corner of the first area that is lowest (then rightmost) once it lies flat.
    TPunkt* GetBezugspunkt() override;
    double GetBreite() override { return Breite; }
    double GetHoehe() override { return Hoehe; }
    void VerweiseZuIndizes(const TCADBase& elemente) override;
    void IndizesZuVerweisen(const TCADBase& elemente) override;
};

// A copy of an opening joins the face's cut-outs; a cut-out of a
// combination (TDachfensterKombination::Dachausschnitte) becomes one of the
// face's kind, numbered by its place there, and only a roof face keeps the
// window connections of its edges.
void FuegeFensterausschnittEin(TFlaeche& flaeche, TFlaeche& ausschnitt);

class TDachfensterKombination : public TDach {
    QIV_CLASS(TDachfensterKombination, TDach)
public:
    static constexpr quint8 ClassVersion = 1;

    // The child list holds references to child 0 of every element; it owns nothing.
    TDachfensterKombination();
    ~TDachfensterKombination() override;

    qint32 Kennzahl = 0;
    // The windows and additional elements, owned.
    std::unique_ptr<TCADBase> Elemente;
    // The outline areas of the combination, owned.
    std::unique_ptr<TCADBase> Umrisse;

    // Appends the element (taken over) and a reference to its first area;
    // the index of the new child.
    int AddFenster(TDachFenster* element);
    // Child i becomes child 0 of element i again.
    void ErneuereFlaechen();
    // The links of every element as indices, and back.
    void VerweiseZuIndizes();
    void IndizesZuVerweisen();
    // Every corner of every area of every element lies in the area (on its
    // outline counts, cut-outs do not matter); true without elements.
    bool CheckFenster(TFlaeche& flaeche);
    // The cut-outs the combination makes in its roof face, one for each
    // outline: cut-outs of the roof named after the combination, each corner
    // carrying the window connection its edge is (where no window edge lies
    // along it, as over the gap between two windows, that type counts).
    std::vector<std::unique_ptr<TFlaeche>> Dachausschnitte();
    // Lays the combination onto the single roof area below its first area;
    // the vector from the new position of that area's corner 0 to its old
    // one. A combination without elements is not placed.
    RPunkt PlaceOnDachflaeche();

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    // Keeps the class.
    [[nodiscard]] TCADBase* Clone() override { return TCADBase::Clone(); }
    // Clones of the elements and outlines, linked among themselves like the source's.
    void Assign(TCADBase& source) override;
    // It keeps no original areas and is never solved.
    void SaveOriginalFlaechen() override {}
    void RestoreOriginalFlaechen() override {}
    // The elements and outlines; the building's reference point stays.
    void Verschieben(double dx, double dy, double dz) override;
    // The building's own parts, the elements and the outlines.
    void Drehen(const RPunkt& zentrum, double ax, double ay, double az) override;
    void DrehenGrad(const RPunkt& zentrum, double ax, double ay, double az) override;
    void Transformieren(const TMatrix4f& m) override;
    // The building's search, then in modes 0, 8 and 14 the combination once
    // for every element area hit.
    void CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list) override;

private:
    void leereFlaechen();
};

// --- the shop call ---------------------------------------------------------------------

// Where the shop address is kept: the value "Shopadresse" (an https
// address) of the key "Dachfenster" below the program's settings key.
QString DachfensterShopSchluessel();
inline constexpr char DachfensterShopWert[] = "Shopadresse";
// The shop page of an article: the address of the setting with the article
// number as its query (percent-encoded); an invalid address when the
// setting is missing or no https address, or the number is empty.
QUrl ShopAdresseFuer(const QString& artikelnummer);

// Registers the window classes; called by the building unit.
void RegisterDachfensterTypes();
