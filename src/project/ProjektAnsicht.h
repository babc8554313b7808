#pragma once
// The views of a project: each remembers how the drawing looks at the
// model from one direction (angles, scale, zoom, pan offset, display mode)
// and holds its own dimension objects and texts. Activating a view copies
// its settings into the view state; the main window shows each view as a
// page button. A section view looks horizontally at the vertical slab
// between a section line and a parallel plane through a third point.

#include "cad/cadtypes.h"

#include <functional>

enum TProjektAnsichtsTyp : quint8 {
    paStandard = 0,
    paDraufsicht = 1,
    paAnsichtVorn = 2,
    paAnsichtHinten = 3,
    paAnsichtLinks = 4,
    paAnsichtRechts = 5,
    paSchnitt = 6,
    paDetail = 7,
};

// The (translated) name that a new view of the kind receives.
QString ProjektAnsichtsName(TProjektAnsichtsTyp typ);

class TProjektAnsicht : public TCADBase {
    QIV_CLASS(TProjektAnsicht, TCADBase)
public:
    // The stream's constructor: empty containers, nothing from the view state.
    TProjektAnsicht();
    // A new view of the kind: angles, zoom, offset and scale from the view
    // state, then the angles of the kind where it has them.
    explicit TProjektAnsicht(TProjektAnsichtsTyp typ);
    // Tells a linked page button first.
    ~TProjektAnsicht() override;

    TProjektAnsichtsTyp Typ = paStandard;
    double Reserviert = 0;
    QString Name;
    RPunkt ReserviertePosition1, ReserviertePosition2;
    qint32 Alpha = 0, Beta = 0, Gamma = 0; // whole degrees
    double Massstab = 0;                  // DrawFaktor
    double Zoom = 0;
    QPoint Offset;                         // pixels
    quint8 Darstellung = 0;               // display mode of the view state (Zeichenart)
    // Dimension lines and chains, and free texts; owned, never none.
    std::unique_ptr<TCADBase> Bemassungen;
    std::unique_ptr<TCADBase> Texte;
    // Set by the main window when a page button shows the view; called when
    // the view goes, so that the button drops it and releases itself.
    std::function<void(TProjektAnsicht* ansicht)> OnButtonLoesen;

    // Each stores the value and marks the view modified, unless it equals
    // the stored one. SetTyp also takes the angles of the kind.
    void SetTyp(TProjektAnsichtsTyp typ);
    void SetName(const QString& name);
    void SetMassstab(double massstab);
    void SetDarstellung(quint8 darstellung);
    void SetZoom(double zoom);
    void SetOffset(qint32 x, qint32 y);

    // The plane seen face-on: the plane z = 0 turned by -Alpha about X, then
    // by Gamma about Z.
    virtual REbene GetAnsichtsEbene();

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    // Level below 1: the name.
    void GetHint(QString& text, int level, bool kurz) override;
    // The inherited test, then the dimension objects, then the texts.
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra) override;
    // The view itself is the parent of its two containers.
    TCADBase* FindParent(const TCADBase* obj) override;

private:
    void setWinkelVonTyp();
};

class TSchnittAnsicht : public TProjektAnsicht {
    QIV_CLASS(TSchnittAnsicht, TProjektAnsicht)
public:
    TSchnittAnsicht();
    // The section line p1-p2; the slab reaches to the parallel plane through p3.
    TSchnittAnsicht(const RPunkt& p1, const RPunkt& p2, const RPunkt& p3);
    ~TSchnittAnsicht() override;

    std::unique_ptr<TPunkt> P1, P2, P3;
    // The six faces of the slab, rebuilt by Refresh; not stored.
    std::unique_ptr<TCADBase> Flaechen;

    // The vertical plane through the section line.
    REbene GetAnsichtsEbene() override;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    // Faces the section, rebuilds the slab (its top at the drawn extent's
    // top); marks nothing modified.
    void Refresh() override;
};
