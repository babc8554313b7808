#pragma once
// Roof windows `TDachFenster`, the additional elements `TZusatzElement` of
// window combinations, and the combinations `TDachfensterKombination` that
// the roof-window planner places on an area. All are building-like objects
// (`TDach`); a window's first child is its outline area.
//
// This holds the fields, the links between the elements of a combination
// and the stream form; placing, painting and the planner's operations
// follow with the roof-window units.
//
// The links between elements are references in memory. In a stream they
// are indices into the combination's element list (`Elemente`): the area
// that holds the combination turns them into indices before it writes the
// combination and back into references after it read it.

#include "building/Dach.h"

class TDachFenster : public TDach {
    QIV_CLASS(TDachFenster, TDach)
public:
    static constexpr quint8 ClassVersion = 6;

    TDachFenster();
    ~TDachFenster() override;

    quint8 Optionen = 0;        // bit 0: planned with a wedge frame
    qint32 Gruppennummer = -1;  // the planner's window group; -1 = none
    TDachFenster* Unten = nullptr; // the element below in a stack; not owned
    TDachFenster* Oben = nullptr;  // the element above; not owned
    QString Artikelnummer;
    // The links as the stream holds them: indices into the combination's
    // element list, -1 for none.
    qint32 UntenIndex = -1;
    qint32 ObenIndex = -1;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    // Keeps the class, also of the additional elements.
    [[nodiscard]] TCADBase* Clone() override { return TCADBase::Clone(); }
    void Assign(TCADBase& source) override;

    // The link indices from the references, and the references from the
    // indices; an index that points nowhere gives none and a log line.
    virtual void VerweiseZuIndizes(const TCADBase& elemente);
    virtual void IndizesZuVerweisen(const TCADBase& elemente);
    // The window's reference corner: corner 3 of its outline; none without it.
    virtual TPunkt* GetBezugspunkt();
    // The first area of the first other building of the current project
    // that holds the reference corner strictly inside; none when none does.
    TFlaeche* GetDachflaeche();

protected:
    // The element at the index, none for a negative index; an index outside
    // the list or at an entry that is no window is logged and gives none.
    static TDachFenster* Aufloesen(const TCADBase& elemente, qint32 index, const char* verweis);
};

class TZusatzElement : public TDachFenster {
    QIV_CLASS(TZusatzElement, TDachFenster)
public:
    TZusatzElement();
    ~TZusatzElement() override;

    quint8 Elementart = 0; // 0 top triangle, 1 top round, 2 top rectangle, 3 bottom, 4 bottom facade
    QString Typcode;       // not streamed
    double Hoehe = 1.0;    // not streamed
    double Breite = 1.0;   // not streamed
    TDachFenster* Bezug = nullptr; // the window of the combination the element belongs to
    qint32 BezugIndex = -1;
    qint32 Reserve = 0;

    // No class version of its own: the three values follow the window's part.
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void Assign(TCADBase& source) override;
    void VerweiseZuIndizes(const TCADBase& elemente) override;
    void IndizesZuVerweisen(const TCADBase& elemente) override;
};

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

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    // Keeps the class.
    [[nodiscard]] TCADBase* Clone() override { return TCADBase::Clone(); }
    // Clones of the elements and outlines, linked among themselves like the source's.
    void Assign(TCADBase& source) override;

private:
    void leereFlaechen();
};
